#include "platform/MessageBox.h"

#include "MessageBoxProbe.h"

#include "platform/TestApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace kalv
{
namespace
{

TEST(MessageBox, AShortTextIsShownWhole)
{
    test::ensureApplication();
    const test::ShownMessageBox seen = test::showAndLook("Reset OK !");
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, QStringLiteral("Reset OK !"));
}

// A site once sent a message of 290 KB: the box grew taller than the screen, its OK out of reach.
TEST(MessageBox, ATextLongerThanTheScreenIsCutSoOkStaysOnScreen)
{
    test::ensureApplication();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string lines;
    for (int i = 0; lines.size() < 290 * 1024; ++i)
        lines += "Line " + std::to_string(i) + " of the news from the family site\r";
    const std::string word(290 * 1024, 'w');
    for (const std::string& text : { lines, word }) {
        const test::ShownMessageBox seen = test::showAndLook(text);
        ASSERT_TRUE(seen.found);
        EXPECT_TRUE(screen.contains(seen.ok)) << seen.ok.x() << "," << seen.ok.y();
        EXPECT_LE(seen.box.height(), screen.height());
        EXPECT_LE(seen.box.width(), screen.width());
        EXPECT_TRUE(seen.text.endsWith(QChar(0x2026)));
        EXPECT_TRUE(seen.text.startsWith(QString::fromStdString(text.substr(0, 4))));
        EXPECT_GT(seen.text.size(), 10);
    }
}

// A box about something is closed when that something withdraws it, and by nothing else; a plain
// message stands until its OK. Each box is looked at as it comes up: withdrawn for another thing, then
// for the thing it speaks of, with what each withdrawal left of it.
TEST(MessageBox, AWithdrawnBoxClosesAndNoOtherDoes)
{
    test::ensureApplication();
    MessageBoxes* previous = MessageBoxes::install(nullptr);
    QObject run;
    QObject otherRun;
    struct Seen {
        QString text;
        bool standsAfterOther = false;
        bool standsAfterOwn = false;
    };
    std::vector<Seen> seen;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Seen now { box->text() };
        MessageBoxes::current().withdraw(&otherRun);
        now.standsAfterOther = box->isVisible();
        MessageBoxes::current().withdraw(&run);
        now.standsAfterOwn = box->isVisible();
        seen.push_back(now);
        if (box->isVisible())
            box->button(QMessageBox::Ok)->click();
    });
    look.start();
    MessageBoxes::current().showUntilWithdrawn("The run is still going on.", &run);
    msgBox("A message of its own.");
    look.stop();
    MessageBoxes::install(previous);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, QStringLiteral("The run is still going on."));
    EXPECT_TRUE(seen[0].standsAfterOther) << "withdrawn for another run";
    EXPECT_FALSE(seen[0].standsAfterOwn) << "still standing once its run withdrew it";
    EXPECT_EQ(seen[1].text, QStringLiteral("A message of its own."));
    EXPECT_TRUE(seen[1].standsAfterOther);
    EXPECT_TRUE(seen[1].standsAfterOwn) << "a plain message closed by a withdrawal";
}

} // namespace
} // namespace kalv
