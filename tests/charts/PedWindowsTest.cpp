#include "members/FamilyBuilder.h"
#include "members/QuietWindow.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/RecordTables.h"
#include "charts/ChartControls.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/Controls.h"
#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kalv
{
namespace
{

using test::FamilyBuilder;

// Counts the events of one type an object receives.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type)
        : m_type(type)
    {
    }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

class PedWindowsTest : public ::testing::Test
{
protected:
    PedWindowsTest()
    {
        test::ensureApplication();
        // A pedigree of five generations above `centre`, each ancestor with a date.
        for (int slot = 1; slot <= 31; ++slot) {
            head[slot] = family.addHead("Slot " + std::to_string(slot), slot % 2 ? -2 : -1);
            family.addDetail(3, "01 JAN 1900");
        }
        for (int slot = 1; slot <= 15; ++slot)
            family.addDetailTo(head[slot], 24, FamilyBuilder::listText(2, { head[2 * slot], head[2 * slot + 1] }));
        centre = head[1];
        partner = family.addHead("Partner", -2);
        family.addDetail(3, "02 FEB 1902");
        // Children: one named by its kind-2 record, one by its head record.
        named = family.addHead("Named child");
        namedAlias = family.addDetail(2, "Named child alias");
        family.addDetail(3, "03 MAR 1930");
        byHead = family.addHead("Head child", -4);
        family.addDetail(3, "04 APR 1932");
        grandchild = family.addHead("Grandchild");
        grandchildAlias = family.addDetail(2, "Grandchild alias");
        family.addDetailTo(named, 26, FamilyBuilder::listText(1, { grandchildAlias }));
        family.addDetailTo(centre, 25, FamilyBuilder::listText(1, { partner }));
        family.addDetailTo(centre, 26, FamilyBuilder::listText(2, { namedAlias, byHead }));
        family.addDetailTo(named, 24, FamilyBuilder::listText(2, { centre, partner }));
        lone = family.addHead("Lone");
        m.WindowPT = 120;
        m.WindowPL = 130;
        m.mbrrec = centre;
        window = test::quietMainWindow(m);
    }

    PedWindowO& openAncestors()
    {
        EXPECT_FALSE(window->_ViewPedO_Action());
        PedWindowO* chart = PedWindowO::existing();
        Q_ASSERT(chart);
        return *chart;
    }
    PedWindowK& openDescendants()
    {
        EXPECT_FALSE(window->_ViewPedK_Action());
        PedWindowK* chart = PedWindowK::existing();
        Q_ASSERT(chart);
        return *chart;
    }
    static std::string firstRow(const ChartList* list) { return list->rowCount() ? list->text(0) : "(none)"; }

    // What a chart window shows: every list's rows (and chosen row), every field's and button's text.
    static std::string shown(const QWidget& chart, bool choices = true)
    {
        std::string seen;
        for (const ChartList* list : chart.findChildren<ChartList*>()) {
            seen += list->objectName().toStdString() + ":";
            for (int row = 0; row < list->rowCount(); ++row)
                seen += " [" + list->text(row) + "]";
            if (choices)
                seen += " chosen " + std::to_string(list->selectedRow()) + (list->currentItem() ? "*" : "");
            seen += "\n";
        }
        for (const EditField* field : chart.findChildren<EditField*>())
            seen += field->objectName().toStdString() + ": " + field->textBytes() + "\n";
        for (const QPushButton* button : chart.findChildren<QPushButton*>())
            seen += button->objectName().toStdString() + ": " + button->text().toStdString() + "\n";
        return seen;
    }

    // The places on the two charts a press re-centres from, or chooses a row at.
    struct PressPlace {
        const char* what;
        bool ancestors;
        std::function<QWidget*(PedWindowO&, PedWindowK&)> target;
        QPoint at;
        bool reCentres;
    };
    static std::vector<PressPlace> pressPlaces()
    {
        return {
            // The named child's own child stands in the new first row: a second press would go on to it.
            { "ancestor children list", true, [](PedWindowO& o, PedWindowK&) { return o.List1()->viewport(); },
                QPoint(10, 5), true },
            // Slot 2's box then shows slot 4.
            { "ancestor box 2", true, [](PedWindowO& o, PedWindowK&) { return o.Field(2)->viewport(); }, QPoint(20, 5),
                true },
            { "partner box", true, [](PedWindowO& o, PedWindowK&) { return o.Field(16)->viewport(); }, QPoint(20, 5),
                true },
            { "fifth-generation field", true, [](PedWindowO& o, PedWindowK&) { return o.TextField(5); }, QPoint(5, 5),
                true },
            { "descendant children list", false, [](PedWindowO&, PedWindowK& k) { return k.List2()->viewport(); },
                QPoint(10, 5), true },
            { "grandchildren list", false, [](PedWindowO&, PedWindowK& k) { return k.List3()->viewport(); },
                QPoint(10, 5), true },
            // Rows that name nobody: the head-record row ends in its code, a couple row in the name's blanks.
            // Their presses are the list's own, and so are the double-clicks.
            { "descendant row naming nobody", false, [](PedWindowO&, PedWindowK& k) { return k.List2()->viewport(); },
                QPoint(10, 11 + 5), false },
            { "couple list, partner row", false, [](PedWindowO&, PedWindowK& k) { return k.List1()->viewport(); },
                QPoint(10, 16 + 5), false },
        };
    }
    static void pressRow(ChartList* list, int y, int x = 10)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    }

    test::FreshState fresh;
    Module1& m = Module1::instance();
    FamilyBuilder family { m };
    test::RecordingPlatform platform;
    std::array<int64_t, 32> head {};
    int64_t centre = 0, partner = 0, named = 0, namedAlias = 0, byHead = 0, grandchild = 0, grandchildAlias = 0,
            lone = 0;
    std::unique_ptr<Window1> window;
};

TEST_F(PedWindowsTest, AncestorChartOpensAtTheRememberedPlaceWithTitleAndHeadings)
{
    window->ViewPedO()->setText(QStringLiteral("Stamboom && Oud"));
    PedWindowO& chart = openAncestors();
    EXPECT_TRUE(chart.isVisible());
    EXPECT_EQ(chart.geometry().topLeft(), QPoint(130, 120));
    EXPECT_EQ(chart.size(), QSize(935, 402));
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("Stamboom & Oud"));
    EXPECT_EQ(chart.StaticText1()->text(), QStringLiteral("Lbl25"));
    EXPECT_EQ(chart.StaticText2()->text(), QStringLiteral("Lbl26"));
    EXPECT_EQ(firstRow(chart.Field(1)), "Slot 1  " + fitLeft("01 JAN 1900", 27));
    EXPECT_EQ(firstRow(chart.Field(16)), fitLeft("Partner", 27));
    EXPECT_EQ(chart.TextField(16)->textBytes(), "+ M " + str(head[31]));

    // Language and menu text change while it exists: title and headings stay until it is reopened.
    window->ViewPedO()->setText(QStringLiteral("FamilyTree>Old"));
    m.beschrijf[25] = "Partners";
    openAncestors();
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("Stamboom & Oud"));
    EXPECT_EQ(chart.StaticText1()->text(), QStringLiteral("Lbl25"));
}

TEST_F(PedWindowsTest, ChartPositionIsOnePairSharedByBothChartsAndDoesNotDrift)
{
    PedWindowO& ancestors = openAncestors();
    ancestors.setGeometry(QRect(QPoint(300, 310), ancestors.size()));
    ancestors.Close();
    EXPECT_EQ(m.WindowPT, 310);
    EXPECT_EQ(m.WindowPL, 300);
    EXPECT_EQ(PedWindowO::existing(), nullptr);
    for (int round = 0; round < 3; ++round) {
        PedWindowK& descendants = openDescendants();
        EXPECT_EQ(descendants.geometry().topLeft(), QPoint(300, 310)) << round;
        descendants.Close();
        PedWindowO& again = openAncestors();
        EXPECT_EQ(again.geometry().topLeft(), QPoint(300, 310)) << round;
        again.Close();
    }
    EXPECT_EQ(m.WindowPT, 310);
    EXPECT_EQ(m.WindowPL, 300);
}

TEST_F(PedWindowsTest, RowHeightsAreTheDesignedOnes)
{
    PedWindowO& ancestors = openAncestors();
    ASSERT_EQ(ancestors.List1()->rowCount(), 2);
    EXPECT_EQ(ancestors.List1()->visualItemRect(ancestors.List1()->topLevelItem(1)).height(), 11);
    EXPECT_EQ(ancestors.List1()->visualItemRect(ancestors.List1()->topLevelItem(1)).top(), 11);
    PedWindowK& descendants = openDescendants();
    struct Case {
        int list;
        int height;
    };
    for (const Case c : { Case { 1, 16 }, Case { 2, 11 }, Case { 3, 11 } }) {
        ChartList* list = descendants.List(c.list);
        ASSERT_GT(list->rowCount(), 0) << c.list;
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), c.height) << c.list;
        EXPECT_EQ(list->rowHeight(), c.height);
    }
    for (int list = 4; list <= 5; ++list)
        EXPECT_EQ(descendants.List(list)->rowHeight(), 11);
}

TEST_F(PedWindowsTest, ConnectorLinesAndControlsStandWhereDesigned)
{
    PedWindowO& chart = openAncestors();
    struct Case {
        int line, left, top, width, height;
    };
    const Case cases[] = {
        { 1, 112, 111, 1, 77 },
        { 2, 112, 211, 1, 79 },
        { 15, 44, 61, 1, 131 },
        { 19, 431, 110, 3, 30 },
        { 22, 431, 259, 2, 30 },
        { 23, 431, 260, 2, 30 },
        { 33, 44, 210, 2, 93 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart.Line(c.line)->geometry(), QRect(c.left, c.top, c.width, c.height)) << c.line;
    int thin = 0, thick = 0;
    for (int line = 1; line <= 33; ++line) {
        ChartLine* drawn = chart.findChild<ChartLine*>(QStringLiteral("Line%1").arg(line));
        ASSERT_EQ(drawn, chart.Line(line));
        (drawn->thickness() == 1 ? thin : thick)++;
        EXPECT_EQ(drawn->parentWidget(), &chart);
    }
    EXPECT_EQ(thin, 16);
    EXPECT_EQ(thick, 17);
    EXPECT_EQ(chart.TextField(1)->geometry(), QRect(755, 10, 80, 22));
    EXPECT_EQ(chart.TextField(16)->geometry(), QRect(835, 368, 80, 22));
    int controls = 0;
    for (QWidget* control : chart.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        ++controls;
        EXPECT_TRUE(QRect(0, 0, 935, 402).contains(control->geometry())) << control->objectName().toStdString();
    }
    EXPECT_EQ(controls, 68);
}

TEST_F(PedWindowsTest, PressesReCentreTheAncestorChart)
{
    PedWindowO& chart = openAncestors();
    auto centreText = [&] { return firstRow(chart.Field(1)); };

    QTest::mouseClick(chart.Field(1)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(centreText().substr(0, 8), "Slot 1  ");

    QTest::mouseClick(chart.Field(2)->viewport(), Qt::LeftButton, {}, QPoint(200, 15));
    EXPECT_EQ(centreText().substr(0, 8), "Slot 2  ");
    EXPECT_EQ(chart.chart().Fieldnr[2], head[4]);
    EXPECT_EQ(m.mbrrec, centre); // the main window's member stays

    // An empty box changes nothing: slot 2's chart has no fifth generation in its last boxes.
    QTest::mouseClick(chart.TextField(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(centreText().substr(0, 8), "Slot 2  ");

    EXPECT_FALSE(window->_ViewPedO_Action());
    QTest::mouseClick(chart.TextField(5), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(centreText().substr(0, 9), "Slot 20  ");

    EXPECT_FALSE(window->_ViewPedO_Action());
    QTest::mouseClick(chart.Field(16)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(centreText(), "Partner  " + fitLeft("02 FEB 1902", 27));

    EXPECT_FALSE(window->_ViewPedO_Action());
    pressRow(chart.List1(), 5, 145); // beside the rows: ignored
    EXPECT_EQ(centreText().substr(0, 8), "Slot 1  ");
    pressRow(chart.List1(), 5);
    EXPECT_EQ(m.aantal, 0);
    EXPECT_EQ(centreText(), "Named child  " + fitLeft("03 MAR 1930", 27));

    // A row of a head record ends in its gender/branch code; the press still finds the child.
    EXPECT_FALSE(window->_ViewPedO_Action());
    ASSERT_EQ(chart.List1()->text(1), fitLeft("Head child", 27) + "-4");
    pressRow(chart.List1(), 11 + 5);
    EXPECT_EQ(m.aantal, 1);
    EXPECT_EQ(centreText(), "Head child  " + fitLeft("04 APR 1932", 27));

    EXPECT_FALSE(window->_ViewPedO_Action());
    pressRow(chart.List1(), 2 * 11 + 5); // under the last row
    EXPECT_EQ(m.aantal, 2);
    EXPECT_EQ(centreText().substr(0, 8), "Slot 1  ");
}

TEST_F(PedWindowsTest, NumbersNamingNoRecordLeaveTheAncestorChart)
{
    PedWindowO& chart = openAncestors();
    for (const int64_t centre : { int64_t { -5 }, int64_t { 0 }, m.recmax + 1, int64_t { 70000 } }) {
        chart.PedMaken(centre);
        EXPECT_EQ(firstRow(chart.Field(1)).substr(0, 8), "Slot 1  ") << centre;
    }
}

TEST_F(PedWindowsTest, DescendantChartIsBuiltBeforeItComesOnTheScreen)
{
    // Clear makes the window to hide it: it never shows.
    window->Command2_Action(window->Command2);
    PedWindowK* made = PedWindowK::existing();
    ASSERT_NE(made, nullptr);
    EventCounter counter(QEvent::Show);
    made->installEventFilter(&counter);
    QApplication::processEvents();
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(counter.count, 0);

    PedWindowK& chart = openDescendants();
    EXPECT_EQ(&chart, made);
    EXPECT_TRUE(chart.isVisible());
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(chart.List2()->rowCount(), 2);
}

TEST_F(PedWindowsTest, DescendantChartHeadingsFollowTheLanguageItOpensIn)
{
    m.Taal = 1;
    PedWindowK& chart = openDescendants();
    EXPECT_EQ(chart.Label("Label6a")->text(), QStringLiteral("AchterAchterKleinKinderen"));
    EXPECT_EQ(chart.Label("Label1")->text(), QStringLiteral("Ouders"));
    m.Taal = 2;
    openDescendants();
    EXPECT_EQ(chart.Label("Label2")->text(), QStringLiteral("GrootVader"));
    chart.Close();
    EXPECT_EQ(openDescendants().Label("Label2")->text(), QStringLiteral("GrandDad"));
}

TEST_F(PedWindowsTest, PressesReCentreTheDescendantChart)
{
    PedWindowK& chart = openDescendants();
    ASSERT_EQ(chart.List2()->rowCount(), 2);
    EXPECT_EQ(chart.List2()->text(0), "A " + fitLeft("Named child alias", 21) + fitRight(str(named), 5));
    EXPECT_EQ(chart.List3()->text(0), "AA " + fitLeft("Grandchild alias", 19) + fitRight(str(grandchild), 5));
    EXPECT_EQ(chart.Label("Label3")->text(), QStringLiteral("2"));
    EXPECT_EQ(chart.PushButton1()->text().toStdString(), fitLeft("Slot 2", 24) + "  " + str(head[2]));

    pressRow(chart.List2(), 5, 150); // beside the rows: ignored
    EXPECT_EQ(chart.List1()->text(0), fitLeft("Slot 1", 20));
    pressRow(chart.List2(), 11 + 5); // the head-record row: its code names nobody
    EXPECT_EQ(m.aantal, 1);
    EXPECT_EQ(chart.List1()->text(0), fitLeft("Slot 1", 20));

    const std::string pressed = chart.List2()->text(0);
    pressRow(chart.List2(), 5);
    EXPECT_EQ(m.gegevens, pressed);
    EXPECT_EQ(chart.List1()->text(0), fitLeft("Named child", 20));
    EXPECT_EQ(chart.List2()->text(0), "A " + fitLeft("Grandchild alias", 21) + fitRight(str(grandchild), 5));
    // The parent is "Slot 1" with its number: the press goes back up through the kept number.
    EXPECT_EQ(chart.PushButton1()->text().toStdString(), fitLeft("Slot 1", 24) + "  " + str(centre));
    QTest::mouseClick(chart.PushButton1(), Qt::LeftButton);
    EXPECT_EQ(chart.List1()->text(0), fitLeft("Slot 1", 20));
    EXPECT_EQ(chart.List2()->rowCount(), 2);
}

TEST_F(PedWindowsTest, ReCentringPressesLeaveNoRowChosen)
{
    // The lists a chart is built anew in: the names of those with a selected or current row.
    const auto chosen = [](const QWidget& chart) {
        std::string names;
        for (const ChartList* list : chart.findChildren<ChartList*>())
            if (list->selectedRow() != -1 || list->currentItem())
                names += list->objectName().toStdString() + " ";
        return names;
    };
    const auto drag = [](ChartList* list, QPoint from, QPoint to) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &move);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    };

    PedWindowO& ancestors = openAncestors();
    // The named child has one child of its own, whose row then stands under the press.
    pressRow(ancestors.List1(), 5);
    ASSERT_EQ(firstRow(ancestors.Field(1)), "Named child  " + fitLeft("03 MAR 1930", 27));
    ASSERT_EQ(ancestors.List1()->rowCount(), 1);
    EXPECT_EQ(chosen(ancestors), "");
    QTest::mouseClick(ancestors.Field(2)->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    ASSERT_EQ(firstRow(ancestors.Field(1)).substr(0, 8), "Slot 1  ");
    ASSERT_EQ(ancestors.Field(2)->rowCount(), 1);
    EXPECT_EQ(chosen(ancestors), "");

    PedWindowK& descendants = openDescendants();
    pressRow(descendants.List2(), 5);
    ASSERT_EQ(descendants.List1()->text(0), fitLeft("Named child", 20));
    ASSERT_EQ(descendants.List2()->rowCount(), 1);
    EXPECT_EQ(chosen(descendants), "");
    // Held down and moved over the new first row before it is let go.
    EXPECT_FALSE(window->_ViewPedK_Action());
    drag(descendants.List2(), QPoint(10, 5), QPoint(40, 8));
    ASSERT_EQ(descendants.List1()->text(0), fitLeft("Named child", 20));
    EXPECT_EQ(chosen(descendants), "");

    // A press that builds nothing is the list's own: it chooses the row under it.
    EXPECT_FALSE(window->_ViewPedK_Action());
    pressRow(descendants.List2(), 11 + 5); // the head-record row: its code names nobody
    ASSERT_EQ(descendants.List1()->text(0), fitLeft("Slot 1", 20));
    EXPECT_EQ(descendants.List2()->selectedRow(), 1);
}

// A double-click comes to a control as press, release, double-click and release. The second click belongs
// to the press that re-centred the chart: the chart ends where a single press leaves it, and on the lists
// the new first rows, under the pointer when the second click comes, are neither a new centre nor chosen.
TEST_F(PedWindowsTest, ADoubleClickReCentresAsASinglePressDoes)
{
    for (const PressPlace& c : pressPlaces()) {
        SCOPED_TRACE(c.what);
        PedWindowO& ancestors = openAncestors();
        PedWindowK& descendants = openDescendants();
        QWidget& chart = c.ancestors ? static_cast<QWidget&>(ancestors) : static_cast<QWidget&>(descendants);
        const std::string before = shown(chart);
        const std::string rowsBefore = shown(chart, false);

        QTest::mouseClick(c.target(ancestors, descendants), Qt::LeftButton, {}, c.at);
        const std::string pressed = shown(chart);
        EXPECT_EQ(shown(chart, false) != rowsBefore, c.reCentres);

        if (c.ancestors)
            openAncestors();
        else
            openDescendants();
        ASSERT_EQ(shown(chart), before);
        QWidget* target = c.target(ancestors, descendants);
        QTest::mousePress(target, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, c.at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(shown(chart), pressed);
    }
}

// Qt pairs clicks into double-clicks per window: a double-click on a chart row whose first click was not
// that list's latest press is a press, and moves the chart as a single press does. Here its first click
// went to the window's background just beside the row, or came before the chart was opened anew.
TEST_F(PedWindowsTest, ADoubleClickAfterAClickElsewhereIsAPress)
{
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    for (const PressPlace& c : pressPlaces()) {
        SCOPED_TRACE(c.what);
        const auto open = [&]() -> QWidget& {
            PedWindowO& ancestors = openAncestors();
            PedWindowK& descendants = openDescendants();
            return c.ancestors ? static_cast<QWidget&>(ancestors) : static_cast<QWidget&>(descendants);
        };
        const auto target = [&] { return c.target(*PedWindowO::existing(), *PedWindowK::existing()); };
        // At the target's left edge, as a hurried click comes; the near miss falls on the background beside it.
        const QPoint at(1, c.at.y());
        QWidget& chart = open();
        const QPoint onChart = target()->mapTo(&chart, at);
        QPoint beside = onChart;
        while (beside.x() > 0 && chart.childAt(beside))
            beside.rx() -= 1;
        ASSERT_EQ(chart.childAt(beside), nullptr);
        ASSERT_LE(onChart.x() - beside.x(), distance) << "no background within the double-click distance";
        const auto doubleClickEvent = [&] {
            QTest::mouseDClick(target(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(target(), Qt::LeftButton, {}, at);
        };

        // What single presses show: one from the chart as opened, and a second one after it.
        QTest::mouseClick(target(), Qt::LeftButton, {}, at);
        const std::string once = shown(chart);
        QTest::mouseClick(target(), Qt::LeftButton, {}, at);
        const std::string twice = shown(chart);

        // (a) The chart opened again from the View menu after a press that re-centred it.
        open();
        QTest::mouseClick(target(), Qt::LeftButton, {}, at);
        open();
        doubleClickEvent();
        EXPECT_EQ(shown(chart), once) << "after the chart was opened again";

        // (b) A near miss on the window's background after a press that re-centred the chart.
        open();
        QTest::mouseClick(target(), Qt::LeftButton, {}, at);
        QTest::mousePress(&chart, Qt::LeftButton, {}, beside);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, beside);
        doubleClickEvent();
        EXPECT_EQ(shown(chart), twice) << "after a near miss";

        // (c) Clicks as the window system brings them, paired into double-clicks by Qt itself: a double-click
        // on the row, and a near miss followed at once by a click on the row. They are measured against single
        // clicks brought the same way, which also make the window active and give its list the focus.
        const auto systemClick = [&](QWidget* on, QPoint point, bool soon) {
            QWindow* window = chart.windowHandle();
            // QTest leaves the double-click time after every release, so that clicks are never paired.
            if (soon)
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(on->mapToGlobal(point)));
        };
        EventCounter doubleClicks(QEvent::MouseButtonDblClick);
        target()->installEventFilter(&doubleClicks);
        open();
        systemClick(target(), at, false);
        const std::string onceBySystem = shown(chart);
        systemClick(target(), at, false);
        const std::string twiceBySystem = shown(chart);
        EXPECT_EQ(doubleClicks.count, 0);
        open();
        systemClick(target(), at, false);
        systemClick(target(), at, true);
        EXPECT_EQ(shown(chart), onceBySystem) << "after a double-click";
        open();
        systemClick(target(), at, false);
        systemClick(&chart, beside, false);
        systemClick(target(), at, true);
        EXPECT_EQ(shown(chart), twiceBySystem) << "after a near miss paired by Qt";
        EXPECT_EQ(doubleClicks.count, 2) << "Qt paired the clicks";
    }
}

TEST_F(PedWindowsTest, ParentButtonKeepsItsNumberBesideALongName)
{
    // A one-digit record number: the caption's last five characters hold the end of the name,
    // but the button still leads to the parent.
    ASSERT_LT(centre, 10);
    m.gegeven.set(centre, fitLeft("A parent with a long namexx", 27));
    m.mbrrec = named;
    PedWindowK& chart = openDescendants();
    EXPECT_EQ(chart.PushButton1()->text().toStdString(), "A parent with a long nam  " + str(centre));
    QTest::mouseClick(chart.PushButton1(), Qt::LeftButton);
    EXPECT_EQ(chart.List1()->text(0), "A parent with a long");
    EXPECT_EQ(chart.List2()->rowCount(), 2);
}

TEST_F(PedWindowsTest, ChainsThatComeBackToTheirStartReachTheStart)
{
    // Damaged chains that lead back to the record they start from: the walk tests that record
    // when it comes round, as it tests any other.
    const int64_t remark = family.addRaw(20, fitLeft("remark", 27), centre, 0);
    const int64_t parents = family.addRaw(24, FamilyBuilder::listText(2, { head[2], head[3] }), centre, remark);
    family.setNext(remark, parents);
    const int64_t aside = family.addRaw(20, fitLeft("aside", 27), centre, 0);
    const int64_t date = family.addRaw(3, fitLeft("05 MAY 1905", 27), centre, aside);
    family.setNext(aside, date);
    const int64_t children = family.addRaw(26, FamilyBuilder::listText(2, { namedAlias, byHead }), centre, 0);
    family.setNext(children, children);

    struct AncestorCase {
        const char* name;
        int64_t centre;
        std::string box1;
        int boxes; // boxes 2..15 with a row
        int fields; // fifth-generation fields with a number
        int children;
    };
    const AncestorCase ancestorCases[] = {
        { "date starting a loop of two", date, "05 MAY 1905  " + fitLeft("05 MAY 1905", 27), 0, 0, 0 },
        { "children list following itself", children, trim(m.gegeven(children)) + "  ", 0, 0, 2 },
        { "parents list in a loop of two", parents, trim(m.gegeven(parents)) + "  ", 14, 16, 0 },
    };
    PedWindowO& ancestors = openAncestors();
    for (const AncestorCase& c : ancestorCases) {
        ancestors.PedMaken(c.centre);
        EXPECT_EQ(firstRow(ancestors.Field(1)), c.box1) << c.name;
        int boxes = 0, fields = 0;
        for (int box = 2; box <= 15; ++box)
            boxes += ancestors.Field(box)->rowCount();
        for (int field = 1; field <= 16; ++field)
            fields += ancestors.TextField(field)->textBytes().empty() ? 0 : 1;
        EXPECT_EQ(boxes, c.boxes) << c.name;
        EXPECT_EQ(fields, c.fields) << c.name;
        EXPECT_EQ(ancestors.List1()->rowCount(), c.children) << c.name;
    }
    // The last case's tree, to its far corner.
    EXPECT_EQ(firstRow(ancestors.Field(15)).substr(0, 9), "Slot 15  ");
    EXPECT_EQ(ancestors.TextField(16)->textBytes(), "+ M " + str(head[31]));

    struct DescendantCase {
        const char* name;
        int64_t centre;
        std::string caption;
        int children;
    };
    const DescendantCase descendantCases[] = {
        { "children list following itself", children, fitLeft("Slot 1", 24) + "  " + str(centre), 2 },
        { "parents list in a loop of two", parents, fitLeft("Slot 2", 24) + "  " + str(head[2]), 0 },
    };
    for (const DescendantCase& c : descendantCases) {
        m.mbrrec = named; // its parent is Slot 1
        PedWindowK& descendants = openDescendants();
        descendants.PedMakenK(c.centre);
        ASSERT_EQ(PedWindowK::existing(), &descendants) << c.name;
        EXPECT_TRUE(platform.messages.empty()) << c.name;
        EXPECT_EQ(descendants.PushButton1()->text().toStdString(), c.caption) << c.name;
        EXPECT_EQ(descendants.List2()->rowCount(), c.children) << c.name;
    }
}

TEST_F(PedWindowsTest, ParentButtonNeverKeepsTheParentOfAnEarlierChart)
{
    // Parents lists whose first entry names no loaded record: the button names nobody and a
    // press on it leaves the chart as it is.
    struct Case {
        const char* name;
        std::string parents;
    };
    const Case cases[] = {
        { "first entry 0", FamilyBuilder::listText(2, { 0, head[3] }) },
        { "first entry past the last record", FamilyBuilder::listText(2, { 16000, head[3] }) },
        { "first entry past the tables", FamilyBuilder::listText(1, { 65535 }) },
        { "no entry counted, none in bytes 2 and 3", FamilyBuilder::listText(0, { 0, head[2] }) },
    };
    for (const Case& c : cases) {
        const int64_t orphan = family.addHead(std::string("Orphan ") + c.name);
        family.addRefList(26, { grandchildAlias });
        family.addDetail(24, c.parents);
        m.mbrrec = centre; // its parent is Slot 2
        PedWindowK& chart = openDescendants();
        chart.PedMakenK(orphan);
        EXPECT_EQ(chart.PushButton1()->text().toStdString(), std::string(26, ' ') + "0") << c.name;
        QTest::mouseClick(chart.PushButton1(), Qt::LeftButton);
        EXPECT_EQ(firstRow(chart.List1()), fitLeft(std::string("Orphan ") + c.name, 20)) << c.name;
        EXPECT_EQ(chart.List2()->rowCount(), 1) << c.name;
    }
}

TEST_F(PedWindowsTest, DescendantChartOfListLinksThatMultiplyOpensWithBoundedRows)
{
    // Thirteen links to one list that names the member thirteen times, in a family at the
    // record capacity: without a bound the great-great-grandchildren would number 815 million.
    const int64_t member = family.addHead("Member");
    const int64_t alias = family.addDetail(2, "Member again");
    const std::string thirteen = FamilyBuilder::listText(
        13, { alias, alias, alias, alias, alias, alias, alias, alias, alias, alias, alias, alias, alias });
    const int64_t named = family.addRaw(25, thirteen, 0, 0);
    family.addDetailTo(member, 26,
        FamilyBuilder::listText(
            13, { named, named, named, named, named, named, named, named, named, named, named, named, named }));
    while (m.recmax < kRecordCapacity)
        family.addRaw(20, "filler", 0, 0);
    m.mbrrec = member;
    PedWindowK& chart = openDescendants();
    EXPECT_TRUE(chart.isVisible());
    EXPECT_EQ(chart.List2()->rowCount(), 169);
    for (ChartList* list : { chart.List3(), chart.List4(), chart.List5() })
        EXPECT_EQ(list->rowCount(), kExpansionLimit) << list->objectName().toStdString();
}

TEST_F(PedWindowsTest, ListsCountingNoEntryStillNamePartnerAndParent)
{
    const int64_t member = family.addHead("Counted none");
    family.addRefList(26, { grandchildAlias });
    family.addDetail(25, FamilyBuilder::listText(0, { partner }));
    family.addDetail(24, FamilyBuilder::listText(0, { head[2] }));
    m.mbrrec = member;
    PedWindowK& chart = openDescendants();
    ASSERT_EQ(chart.List1()->rowCount(), 2);
    EXPECT_EQ(chart.List1()->text(1), fitLeft("Partner", 20));
    EXPECT_EQ(chart.PushButton1()->text().toStdString(), fitLeft("Slot 2", 24) + "  " + str(head[2]));
    QTest::mouseClick(chart.PushButton1(), Qt::LeftButton);
    EXPECT_EQ(chart.PushButton1()->text().toStdString(), fitLeft("Slot 4", 24) + "  " + str(head[4]));
}

TEST_F(PedWindowsTest, ChartChosenAgainComesInFrontOfTheMainWindow)
{
    // An open chart that the main window covers comes to the front, active, as a new one does;
    // so does a minimised one. The charts are the main window's own windows, so each asks whether
    // it is the application's active window rather than whether it shares the activation.
    window->show();
    const auto becomesActive
        = [](QWidget* w) { return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000); };
    struct Case {
        const char* name;
        std::function<QWidget*()> choose;
    };
    const Case cases[] = {
        { "ancestors", [this]() -> QWidget* { return &openAncestors(); } },
        { "descendants", [this]() -> QWidget* { return &openDescendants(); } },
    };
    for (const Case& c : cases) {
        QWidget* chart = c.choose();
        EXPECT_TRUE(becomesActive(chart)) << c.name << ": a new window";
        window->activateWindow();
        ASSERT_TRUE(becomesActive(window.get())) << c.name;
        EXPECT_EQ(c.choose(), chart) << c.name;
        EXPECT_TRUE(becomesActive(chart)) << c.name << ": covered";

        chart->showMinimized();
        window->activateWindow();
        ASSERT_TRUE(becomesActive(window.get())) << c.name;
        EXPECT_EQ(c.choose(), chart) << c.name;
        EXPECT_FALSE(chart->isMinimized()) << c.name;
        EXPECT_TRUE(becomesActive(chart)) << c.name << ": minimised";
        chart->hide();
    }
}

TEST_F(PedWindowsTest, NothingFollowingTheMemberClosesTheDescendantChart)
{
    PedWindowK& chart = openDescendants();
    chart.setGeometry(QRect(QPoint(222, 233), chart.size()));
    chart.PedMakenK(lone);
    EXPECT_EQ(platform.messages,
        std::vector<std::string> { "No childeren (with offspring) Knowed.\nGeen kinderen (met nakomelingen) Bekend." });
    EXPECT_EQ(PedWindowK::existing(), nullptr); // never handed out again while it goes
    EXPECT_EQ(m.WindowPT, 233);
    QPointer<PedWindowK> dying(&chart);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dying.isNull());

    // Opened on that member, the window never comes on the screen.
    m.mbrrec = lone;
    platform.messages.clear();
    EXPECT_FALSE(window->_ViewPedK_Action());
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(PedWindowK::existing(), nullptr);
}

} // namespace
} // namespace kalv

namespace kalv
{
namespace
{

int textWidth(const QWidget* control, const QString& text)
{
    return QFontMetrics(control->font()).horizontalAdvance(text);
}

TEST_F(PedWindowsTest, CaptionsHeadingsAndCoupleRowsFitTheirControls)
{
    m.gegeven.set(head[2], fitLeft("Wilhelmina Bartholomeus van der Meulen", 27));
    m.gegeven.set(partner, fitLeft("Wilhelmina Bartholomeus van der Meulen", 27));
    for (const int64_t taal : { 1, 2 }) {
        m.Taal = taal;
        PedWindowK& chart = openDescendants();
        QPushButton* button = chart.PushButton1();
        EXPECT_LE(textWidth(button, button->text()), button->width() - 8) << taal;
        for (int row = 0; row < chart.List1()->rowCount(); ++row)
            EXPECT_LE(
                textWidth(chart.List1(), toQString(chart.List1()->text(row))), chart.List1()->viewport()->width() - 6);
        for (QLabel* label : chart.findChildren<QLabel*>())
            EXPECT_LE(textWidth(label, label->text()), label->width()) << label->objectName().toStdString();
        chart.Close();
    }
    PedWindowO& ancestors = openAncestors();
    for (QLabel* label : { ancestors.StaticText1(), ancestors.StaticText2() })
        EXPECT_LE(textWidth(label, label->text()), label->width());
}

// What a list shows of one row: the pixels of its viewport.
QImage shownRow(ChartList* list, const std::string& text)
{
    list->deleteAllRows();
    list->addRow(text, 1);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    return list->viewport()->grab().toImage();
}

TEST_F(PedWindowsTest, RowsLowerThanTheirFontStillShowAccentsAndDots)
{
    // The children list and the descendant lists have 11-pixel rows for a 10-pixel Courier: an
    // accent cut off at the top of a row shows "Zoë" as "Zoe".
    PedWindowO& ancestors = openAncestors();
    PedWindowK& descendants = openDescendants();
    struct Case {
        const char* name;
        ChartList* list;
    };
    const Case cases[] = {
        { "ancestor children", ancestors.List1() },
        { "couple", descendants.List(1) },
        { "children", descendants.List(2) },
        { "grandchildren", descendants.List(3) },
        { "great-grandchildren", descendants.List(4) },
        { "great-great-grandchildren", descendants.List(5) },
    };
    for (const Case& c : cases) {
        const QImage accented = shownRow(c.list, "A Zo\xEB \xC9mile 1548");
        const QImage plain = shownRow(c.list, "A Zoe Emile 1548");
        EXPECT_NE(accented, plain) << c.name;
    }
}

} // namespace
} // namespace kalv

namespace kalv
{
namespace
{

TEST(ChartListTest, NumbersFollowTheirRows)
{
    test::ensureApplication();
    ChartList list(11, nullptr);
    list.addRows(std::vector<ChartRow> { { "first", 11 }, { "second", 22 } });
    list.addRow("third", 33);
    EXPECT_EQ(list.rowNumber(2), 33);
    list.removeRow(0);
    EXPECT_EQ(list.text(0), "second");
    EXPECT_EQ(list.rowNumber(0), 22);
    EXPECT_EQ(list.rowNumber(1), 33);
    EXPECT_EQ(list.rowNumber(2), 0);
    list.deleteAllRows();
    list.addRow("fresh", 44);
    EXPECT_EQ(list.rowNumber(0), 44);
    EXPECT_EQ(list.rowNumber(-1), 0);
}

} // namespace
} // namespace kalv
