#pragma once

#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/Window1.h"
#include "platform/Download.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/HttpsServerTest.h"
#include "support/TestSupport.h"

#include <QDir>

#include <string>

namespace kalv::test
{

// Start-up tests over an installation folder of their own (with its KalvPhoto and KalvPhotoN folders),
// the loopback site at hand, the network up and messages recorded. Each test's fixture puts the files.
class StartupFolderTest : public HttpsServerTest
{
protected:
    void SetUp() override
    {
        HttpsServerTest::SetUp();
        ensureApplication();
        Module1::reset();
        setNetworkStatusFunction([] { return true; });
        setDownloadSettings({});
        setProgramFolderOverride(dir.path());
        QDir().mkpath(QString::fromStdString(data()));
        QDir().mkpath(QString::fromStdString(dir.path() + "KalvPhotoN"));
    }

    void TearDown() override
    {
        delete Window1::existing();
        delete Calendar::existing();
        delete PedWindowO::existing();
        delete PedWindowK::existing();
        setNetworkStatusFunction({});
        setDownloadSettings({});
        setProgramFolderOverride({});
        Module1::reset();
    }

    std::string data() const { return dir.path() + "KalvPhoto/"; }
    void put(const std::string& file, const std::string& bytes) { ASSERT_TRUE(writeFile(file, bytes)); }
    Module1& m() { return Module1::instance(); }

    ScratchDir dir;
    RecordingPlatform platform;
};

} // namespace kalv::test
