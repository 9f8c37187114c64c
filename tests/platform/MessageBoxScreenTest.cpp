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

#include <algorithm>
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

// A box stands centred over the window in front, as Qt places its own boxes, moved just enough to lie
// wholly on the screen where it would stand out; a box made wider or taller for a long text keeps the size
// the screen allows wherever the window stands, and its OK button stays on the screen to be pressed.
TEST(MessageBoxScreen, ABoxStandsCentredOverTheWindowInFrontAndOnTheScreen)
{
    ensureScreen1400x1000();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize windowSize(1044, 620);
    const QPoint middle((screen.width() - windowSize.width()) / 2, (screen.height() - windowSize.height()) / 2);
    const QPoint places[] = { middle, QPoint(20, 100), QPoint(screen.width() - windowSize.width() - 20, 360) };
    for (const size_t bytes : { size_t { 200 }, size_t { 3000 }, size_t { 5000 }, size_t { 40000 } }) {
        QSize sizeInTheMiddle;
        for (const QPoint place : places) {
            SCOPED_TRACE(std::to_string(bytes) + " bytes, window at " + std::to_string(place.x()) + ","
                + std::to_string(place.y()));
            QWidget window;
            window.setGeometry(QRect(place, windowSize));
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            const test::ShownMessageBox seen = test::showAndLook(words(bytes));
            ASSERT_TRUE(seen.found);
            if (place == middle)
                sizeInTheMiddle = seen.box.size();
            EXPECT_EQ(seen.box.width(), sizeInTheMiddle.width());
            EXPECT_EQ(seen.box.height(), sizeInTheMiddle.height());
            // Centred over the window, then moved onto the screen.
            const QPoint centred = window.geometry().center() - QPoint(seen.box.width() / 2, seen.box.height() / 2);
            const QPoint expected(std::clamp(centred.x(), screen.left(), screen.right() + 1 - seen.box.width()),
                std::clamp(centred.y(), screen.top(), screen.bottom() + 1 - seen.box.height()));
            EXPECT_LE((seen.box.topLeft() - expected).manhattanLength(), 4)
                << seen.box.x() << "," << seen.box.y() << " " << seen.box.width() << "x" << seen.box.height();
            EXPECT_TRUE(screen.contains(seen.box));
            EXPECT_TRUE(screen.contains(seen.ok));
            EXPECT_TRUE(seen.okOnTop);
        }
    }
}

} // namespace
} // namespace kalv
