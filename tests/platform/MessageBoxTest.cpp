#include "platform/MessageBox.h"

#include "MessageBoxProbe.h"

#include "platform/TestApplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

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

} // namespace
} // namespace kalv
