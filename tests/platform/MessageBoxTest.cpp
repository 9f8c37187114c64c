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
// message stands until its OK.
TEST(MessageBox, AWithdrawnBoxClosesAndNoOtherDoes)
{
    test::ensureApplication();
    MessageBoxes* previous = MessageBoxes::install(nullptr);
    QObject run;
    QObject otherRun;
    std::vector<QString> texts;
    int withdrawn = 0;
    QTimer withdraw;
    withdraw.setInterval(5);
    QObject::connect(&withdraw, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (texts.empty() || texts.back() != box->text()) {
            texts.push_back(box->text());
            MessageBoxes::current().withdraw(&otherRun);
            MessageBoxes::current().withdraw(&run);
            ++withdrawn;
            return;
        }
        // Still standing after both were withdrawn: only its OK closes it.
        box->button(QMessageBox::Ok)->click();
    });
    withdraw.start();
    MessageBoxes::current().showUntilWithdrawn("The run is still going on.", &run);
    msgBox("A message of its own.");
    withdraw.stop();
    MessageBoxes::install(previous);

    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], QStringLiteral("The run is still going on."));
    EXPECT_EQ(texts[1], QStringLiteral("A message of its own."));
    EXPECT_EQ(withdrawn, 2);
}

} // namespace
} // namespace kalv
