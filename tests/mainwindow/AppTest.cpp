#include "mainwindow/Menu.h"
#include "mainwindow/Window1.h"
#include "startup/App.h"

#include <gtest/gtest.h>

using namespace kalv;

TEST(App, CarriesVersionDataIconAndTheSingleMenubar)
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
}
