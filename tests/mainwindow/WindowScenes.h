#pragma once

#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "cipher/Window11.h"
#include "mainwindow/DemoWindowTest.h"
#include "mainwindow/Window1.h"
#include "members/Window11Entry.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

namespace kalv::test
{

// Tables of scenes over the real windows on the demo family: each scene brings a window into a state a
// user reaches and hands it to one check. The scenes reach the windows through this fixture.
class WindowScenes : public DemoWindowTest
{
public:
    static constexpr int kRunLimitMs = 60000;

    void TearDown() override
    {
        if (Window11* tool = Window11::existing()) {
            (void)QTest::qWaitFor([tool] { return !tool->running(); }, kRunLimitMs);
            tool->Close();
        }
        delete Calendar::existing();
        DemoWindowTest::TearDown();
    }

    // The main window after one of its actions (an index mode, a view).
    Window1& after(bool (Window1::*action)())
    {
        Window1& w = main();
        (w.*action)();
        return w;
    }
    QWidget* ancestorChart()
    {
        main()._ViewPedO_Action();
        return PedWindowO::existing();
    }
    QWidget* descendantChart()
    {
        main()._ViewPedK_Action();
        return PedWindowK::existing();
    }

    // The cipher tool opened from the search field on `path`.
    Window11& tool(const std::string& path)
    {
        Module1::instance().isfile = path;
        showWindow11();
        Window11* window = Window11::existing();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The cipher tool once it has encoded `path` at `level`.
    Window11& encoded(const std::string& path, const QString& level = QStringLiteral("60"))
    {
        Window11& encoder = tool(path);
        encoder.ATextField1->setText(QString::number(readKalvoranIni(Module1::instance().photo).cipherNumber));
        encoder.AText3->setText(level);
        encoder.ACommand1C->click();
        EXPECT_TRUE(QTest::qWaitFor([&encoder] { return !encoder.running(); }, kRunLimitMs));
        return encoder;
    }
};

} // namespace kalv::test
