// Every row and label of the chart windows and of the main window's report views fits the visible
// width of its control at the fonts in use. Each row of the table brings a window into a state a
// user reaches on the demo family; one check then measures every visible label, button, field and
// list row of that window as the style lays it out.
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/DemoWindowTest.h"
#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "platform/OverflowFinder.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

using test::copyTree;
using test::Overflow;
using test::OverflowFinder;
using test::QuietSounds;

// The ancestor chart's children rows carry the child's member number past the list's right edge,
// as the chart was designed; the name before it is what has to show.
QString shownPart(const QTreeWidget& list, const QString& row)
{
    if (list.objectName() != QLatin1String("List1") || list.window()->objectName() != QLatin1String("PedWindowO"))
        return row;
    static const QRegularExpression trailingNumber(QStringLiteral("\\s*-?[0-9]+$"));
    return QString(row).remove(trailingNumber);
}

std::vector<Overflow> overflows(QWidget& window)
{
    OverflowFinder finder;
    finder.shownPart = shownPart;
    finder.check(window);
    return finder.found;
}

class ChartAndReportFitTest : public test::DemoWindowTest
{
public:
    // The main window showing `member`, in the language `taal` (1 Dutch, 2 English).
    Window1& showing(int64_t member, int64_t taal)
    {
        Window1& window = main();
        Module1& m = Module1::instance();
        if (m.Taal != taal)
            taal == 1 ? window._TaalDutch_Action() : window._TaalEnglish_Action();
        m.mbrrec = member;
        return window;
    }
};

TEST_F(ChartAndReportFitTest, EveryRowAndLabelFitsItsControl)
{
    struct Scene {
        const char* name;
        std::function<QWidget*(ChartAndReportFitTest&)> show;
    };
    const auto ancestors = [](int64_t member, int64_t taal) {
        return [member, taal](ChartAndReportFitTest& t) -> QWidget* {
            t.showing(member, taal)._ViewPedO_Action();
            return PedWindowO::existing();
        };
    };
    const auto descendants = [](int64_t member, int64_t taal) {
        return [member, taal](ChartAndReportFitTest& t) -> QWidget* {
            t.showing(member, taal)._ViewPedK_Action();
            return PedWindowK::existing();
        };
    };
    const Scene scenes[] = {
        { "ancestor chart of the member with every ancestor", ancestors(102, 1) },
        { "ancestor chart of a member with thirteen children", ancestors(155, 1) },
        { "ancestor chart in English", ancestors(155, 2) },
        { "descendant chart of the start member", descendants(102, 1) },
        { "descendant chart of the couple with thirteen children", descendants(155, 1) },
        { "descendant chart in English", descendants(155, 2) },
        { "statistics view",
            [](ChartAndReportFitTest& t) -> QWidget* {
                Window1& w = t.main();
                w._ViewStat_Action();
                return &w;
            } },
        { "birthday list",
            [](ChartAndReportFitTest& t) -> QWidget* {
                Window1& w = t.main();
                w._ViewBirth_Action();
                return &w;
            } },
    };

    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        QWidget* window = scene.show(*this);
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        for (const Overflow& o : overflows(*window))
            ADD_FAILURE() << o;
    }
}

} // namespace
} // namespace kalv
