/*
 * Builds the application object and checks what it carries: version fields and version string, a
 * window icon, and a single menubar of six menus that Window1 adopts. It then points Module1 at a
 * 70-byte settings file in a scratch folder. Closing the main window from inside the event loop
 * must make exec return 0, with the line rewritten at the same length.
 */
#include "mainwindow/Menu.h"
#include "mainwindow/Window1.h"
#include "startup/App.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"
#include "support/TestSupport.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace kalv;

TEST(App, CarriesVersionDataIconAndMenubarAndQuitsWithZeroWhenTheWindowCloses)
{
    App::prepare();
    int argc = 1;
    char name[] = "Kalvoran";
    char* argv[] = { name, nullptr };
    App app(argc, argv);
    EXPECT_EQ(App::instance(), &app);
    EXPECT_EQ(app.MajorVersion, 1);
    EXPECT_EQ(app.MinorVersion, 0);
    EXPECT_EQ(app.BugVersion, 0);
    EXPECT_EQ(app.StageCode, 0);
    EXPECT_EQ(app.NonReleaseVersion, 0);
    EXPECT_TRUE(app.LongVersion.empty());
    EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    ASSERT_NE(app.menubar(), nullptr);
    EXPECT_EQ(app.menubar(), Menu::instance());
    EXPECT_EQ(app.menubar()->actions().size(), 6);
    // The main window installs the menubar the application built, not a second one.
    Window1 window;
    EXPECT_EQ(window.menuBar(), app.menubar());

    // Closing the main window saves the settings line and ends the event loop with status 0.
    test::ScratchDir scratch;
    const std::string file = scratch.file("T0.oms");
    // Seventy blanks make an existing line, so the check after exec can tell it was rewritten in
    // place at the same length.
    test::writeFile(file, std::string(70, ' '));
    Module1& m = Module1::instance();
    m.bestandnaam1 = file;
    m.default_ = 102;
    // Timers are stopped so only the queued close acts once the event loop runs.
    window.Timer1->stop();
    window.Timer2->stop();
    window.Timer3->stop();
    window.show();
    // A zero-delay single shot runs only after exec has started the loop.
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    EXPECT_EQ(app.exec(), 0);
    const std::string line = test::readFile(file);
    ASSERT_EQ(line.size(), 70u);
    // The line must begin with default_ (102) followed by further fields; the rest of it is not
    // checked.
    EXPECT_EQ(line.substr(0, 14), "102   N0620   ");
}
