#pragma once

#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace kalv::test
{

// Tests on the real windows over a copy of the demo family in a folder of their own, with messages
// recorded and sounds kept quiet.
class DemoWindowTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ensureApplication();
        Module1::reset();
        setProgramFolderOverride(dir.path());
        ASSERT_TRUE(copyTree(QString::fromStdString(sourceDir() + "/demo"), QString::fromStdString(dir.path())));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete Window1::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setProgramFolderOverride({});
        Module1::reset();
    }

    // The main window as the program starts it on the demo, its timers stopped.
    Window1& main()
    {
        Window1& window = Window1::instance();
        window.Timer1->stop();
        window.Timer2->stop();
        window.Timer3->stop();
        return window;
    }

    ScratchDir dir;
    RecordingPlatform platform;
    QuietSounds sounds;
};

} // namespace kalv::test
