#pragma once

#include "calendar/Calendar.h"
#include "info/DefaultWindow.h"
#include "info/InfoWindow.h"
#include "mainwindow/DemoWindowTest.h"
#include "platform/NetworkStatus.h"

#include <QLabel>

#include <string>

namespace kalv::test
{

// The demo family laid out in a scratch folder, as the build lays it beside the program, with the
// network up. Every window of the run goes with the object.
class DemoInstallation : public DemoWindowTest
{
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        setNetworkStatusFunction([] { return true; });
    }
    void TearDown() override
    {
        closeInfoWindows();
        setNetworkStatusFunction({});
        DemoWindowTest::TearDown();
    }

    std::string data() const { return dir.path() + "KalvPhoto/"; }
    // Ends this run as a restart would see it: windows gone, state fresh, files kept.
    void stop()
    {
        closeInfoWindows();
        delete Window1::existing();
        Module1::reset();
    }
    Module1& m() { return Module1::instance(); }
    static std::string text(const QLabel* label) { return label->text().toStdString(); }

private:
    static void closeInfoWindows()
    {
        delete InfoWindow::existing();
        delete DefaultWindow::existing();
        delete Calendar::existing();
    }
};

} // namespace kalv::test
