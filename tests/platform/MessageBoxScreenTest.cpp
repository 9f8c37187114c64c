// The program's message box on a screen of a known size, as a user's desktop has it: the offscreen
// screen of this test is 1400 x 1000.
#include "platform/MessageBox.h"

#include "MessageBoxProbe.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kalv
{
namespace
{

void ensureScreen1400x1000()
{
    if (QApplication::instance())
        return;
    static test::ScratchDir dir;
    const std::string config = dir.file("screen.json");
    test::writeFile(config,
        R"({ "screens": [ { "name": "Screen1400", "x": 0, "y": 0, "width": 1400, "height": 1000,)"
        R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    static std::string platform = "offscreen:configfile=" + config;
    static int argc = 3;
    static char name[] = "kalvoran-test";
    static char option[] = "-platform";
    static char* argv[] = { name, option, platform.data(), nullptr };
    // Kept to the end of the process, as the other tests' application is.
    static QApplication* application = new QApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false);
}

// Words without a line break, as a site's message comes.
std::string words(size_t bytes)
{
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "word" + std::to_string(i % 97) + (i % 11 == 10 ? ", " : " ");
    return text.substr(0, bytes);
}

TEST(MessageBoxScreen, AMessageTheScreenCanHoldIsShownWhole)
{
    ensureScreen1400x1000();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1400, 1000));
    // 4,000 and 5,000 bytes are more than Qt's own 500-pixel box holds: the box is wider for them.
    for (const size_t bytes : { 200, 2086, 3000, 4000, 5000 }) {
        const std::string text = words(bytes);
        const test::ShownMessageBox seen = test::showAndLook(text);
        ASSERT_TRUE(seen.found) << bytes;
        EXPECT_EQ(seen.text.size(), static_cast<qsizetype>(bytes));
        EXPECT_EQ(seen.text.toStdString(), text);
        EXPECT_TRUE(screen.contains(seen.box)) << bytes;
        EXPECT_TRUE(screen.contains(seen.ok)) << bytes;
    }
}

TEST(MessageBoxScreen, AMessageTooLongForTheScreenIsCutToTheScreenNotShorter)
{
    ensureScreen1400x1000();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const size_t bytes : { size_t { 40000 }, size_t { 4 } * 1024 * 1024 }) {
        const test::ShownMessageBox seen = test::showAndLook(words(bytes));
        ASSERT_TRUE(seen.found) << bytes;
        EXPECT_TRUE(seen.text.endsWith(QChar(0x2026))) << bytes;
        EXPECT_TRUE(screen.contains(seen.box)) << bytes;
        EXPECT_TRUE(screen.contains(seen.ok)) << bytes;
        // What is cut is what the screen cannot hold: the box takes most of its height.
        EXPECT_GT(seen.box.height(), screen.height() * 3 / 4) << bytes;
        EXPECT_GT(seen.text.size(), 5000) << bytes;
        // Widened to the screen before anything is cut.
        EXPECT_GT(seen.box.width(), screen.width() * 3 / 4) << bytes;
    }
}

// A message Qt's own box holds keeps Qt's look: the box is not widened for it.
TEST(MessageBoxScreen, AMessageQtsOwnBoxHoldsKeepsItsSize)
{
    ensureScreen1400x1000();
    for (const size_t bytes : { size_t { 20 }, size_t { 600 }, size_t { 3000 } }) {
        const std::string text = words(bytes);
        const test::ShownMessageBox seen = test::showAndLook(text);
        ASSERT_TRUE(seen.found) << bytes;
        QMessageBox plain;
        plain.setWindowTitle(QApplication::applicationName());
        plain.setTextFormat(Qt::PlainText);
        plain.setStandardButtons(QMessageBox::Ok);
        plain.setText(QString::fromStdString(text));
        QTimer::singleShot(0, &plain, [&plain] { plain.button(QMessageBox::Ok)->click(); });
        QSize qtSize;
        QObject::connect(&plain, &QMessageBox::buttonClicked, [&] { qtSize = plain.frameGeometry().size(); });
        plain.exec();
        EXPECT_EQ(seen.box.size(), qtSize) << bytes;
    }
}

// A box stands centred over the window in front, as Qt places its own boxes, also a box made wider or
// taller for a long text: with the window near the screen's left edge, a box as wide as the screen would
// be pushed to that edge, and one as high as the screen to its top.
TEST(MessageBoxScreen, ABoxStandsCentredOverTheWindowInFront)
{
    ensureScreen1400x1000();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(20, 100, 1044, 620);
    window.show();
    const QPoint centre = window.geometry().center();
    for (const size_t bytes : { size_t { 200 }, size_t { 3000 }, size_t { 5000 }, size_t { 40000 } }) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const test::ShownMessageBox seen = test::showAndLook(words(bytes));
        ASSERT_TRUE(seen.found) << bytes;
        EXPECT_LE((seen.box.center() - centre).manhattanLength(), 4)
            << bytes << " bytes: " << seen.box.x() << "," << seen.box.y() << " " << seen.box.width() << "x"
            << seen.box.height();
        EXPECT_TRUE(screen.contains(seen.box)) << bytes;
    }
}

} // namespace
} // namespace kalv
