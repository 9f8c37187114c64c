#pragma once

#include "calendar/Calendar.h"
#include "info/DefaultWindow.h"
#include "info/InfoWindow.h"
#include "mainwindow/Window1.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace kalv::test
{

// The demo family laid out in a scratch folder, as the build lays it beside the program, with the
// program started on it. Every window of the run goes with the object.
class DemoInstallation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        Module1::reset();
        setNetworkStatusFunction([] { return true; });
        setProgramFolderOverride(dir.path());
        const QString from = QString::fromStdString(sourceDir() + "/demo");
        QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = QString::fromStdString(dir.path()) + QDir(from).relativeFilePath(source);
            if (it.fileInfo().isDir())
                QDir().mkpath(target);
            else
                ASSERT_TRUE(QFile::copy(source, target));
        }
    }
    void TearDown() override
    {
        delete InfoWindow::existing();
        delete DefaultWindow::existing();
        delete Window1::existing();
        delete Calendar::existing();
        setNetworkStatusFunction({});
        setProgramFolderOverride({});
        Module1::reset();
    }

    std::string data() const { return dir.path() + "KalvPhoto/"; }
    Window1& start()
    {
        Window1& w = Window1::instance();
        w.Timer1->stop();
        w.Timer2->stop();
        w.Timer3->stop();
        return w;
    }
    // Ends this run as a restart would see it: windows gone, state fresh, files kept.
    void stop()
    {
        delete InfoWindow::existing();
        delete DefaultWindow::existing();
        delete Window1::existing();
        delete Calendar::existing();
        Module1::reset();
    }
    Module1& m() { return Module1::instance(); }
    static std::string text(const QLabel* label) { return label->text().toStdString(); }

    ScratchDir dir;
    RecordingPlatform platform;
};

} // namespace kalv::test
