// Every text the windows show fits the visible width of its control, at the fonts in use. Each row of
// the table brings a window into one of its states (the real windows, on the demo family as a local
// installation starts it); one check then walks every visible label, button, field, popup and list
// row of that window. Add a row for each window and state a user can reach.
#include "cipher/Window11.h"
#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "reports/Window2.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "members/Window11Entry.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

struct Overflow {
    std::string control;
    std::string text;
    int needed;
    int room;
};

std::ostream& operator<<(std::ostream& out, const Overflow& o)
{
    return out << o.control << ": \"" << o.text << "\" needs " << o.needed << " px, has " << o.room;
}

// How the style lays out each kind of control: the room its text is drawn in, measured as Qt paints it.
class OverflowFinder
{
public:
    std::vector<Overflow> found;

    void check(QWidget& window)
    {
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisible() || control->window() != &window)
                continue;
            if (auto* label = qobject_cast<QLabel*>(control))
                checkLabel(*label);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                checkButton(*button);
            else if (auto* field = qobject_cast<QLineEdit*>(control))
                checkField(*field);
            else if (auto* combo = qobject_cast<QComboBox*>(control))
                checkCombo(*combo);
            else if (auto* tree = qobject_cast<QTreeWidget*>(control))
                checkTree(*tree);
            else if (auto* list = qobject_cast<QListWidget*>(control))
                checkList(*list);
        }
    }

private:
    void note(const QWidget& control, QString text, const QFont& font, int room)
    {
        // Blanks at the end of a fixed-width row show nothing: only what is seen has to fit.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        const int needed = QFontMetrics(font).horizontalAdvance(text);
        if (needed > room)
            found.push_back({ control.objectName().toStdString(), text.toStdString(), needed, room });
    }

    void checkLabel(const QLabel& label)
    {
        if (label.wordWrap() || label.text().isEmpty())
            return;
        const int room = label.contentsRect().width() - 2 * label.margin() - std::max(0, label.indent());
        for (const QString& line : label.text().split(QLatin1Char('\n')))
            note(label, line, label.font(), room);
    }

    void checkButton(const QPushButton& button)
    {
        QString text = button.text();
        text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        note(button, text, button.font(), contents.width());
    }

    void checkField(const QLineEdit& field)
    {
        QStyleOptionFrame option;
        option.initFrom(&field);
        option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
        const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
        const QMargins margins = field.textMargins();
        // A line edit keeps two pixels clear on either side of its text.
        note(field, field.displayText(), field.font(), contents.width() - margins.left() - margins.right() - 4);
    }

    void checkCombo(const QComboBox& combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        option.frame = combo.hasFrame();
        const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        note(combo, combo.currentText(), combo.font(), field.width());
    }

    static int itemMargin(const QWidget& view)
    {
        // A view item's text keeps the focus frame's margin and one pixel clear on either side.
        return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    }

    void checkTree(const QTreeWidget& tree)
    {
        const int visible = tree.viewport()->width();
        for (int column = 0; column < tree.columnCount(); ++column) {
            const int from = tree.header()->sectionViewportPosition(column);
            const int room = std::min(tree.columnWidth(column), visible - from) - itemMargin(tree);
            if (tree.columnWidth(column) < 8)
                continue; // a column kept out of sight on purpose
            for (int row = 0; row < tree.topLevelItemCount(); ++row) {
                const QTreeWidgetItem* item = tree.topLevelItem(row);
                note(tree, item->text(column), item->font(column).resolve(tree.font()), room);
            }
        }
    }

    void checkList(const QListWidget& list)
    {
        const int room = list.viewport()->width() - itemMargin(list);
        for (int row = 0; row < list.count(); ++row)
            note(list, list.item(row)->text(), list.item(row)->font().resolve(list.font()), room);
    }
};

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

class QuietSounds : public SoundPlayer
{
public:
    QuietSounds() { m_previous = SoundPlayer::install(this); }
    ~QuietSounds() override { SoundPlayer::install(m_previous); }
    void playOnce(const std::string&) override { }

private:
    SoundPlayer* m_previous = nullptr;
};

// The scenes of the table reach the windows through the fixture.
class TextFitTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        test::ensureApplication();
        Module1::reset();
        setProgramFolderOverride(dir.path());
        ASSERT_TRUE(copyTree(QString::fromStdString(test::sourceDir() + "/demo"), QString::fromStdString(dir.path())));
    }
    void TearDown() override
    {
        if (Window11* tool = Window11::existing()) {
            (void)QTest::qWaitFor([tool] { return !tool->running(); }, 60000);
            tool->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete Window1::existing();
        delete Calendar::existing();
        setProgramFolderOverride({});
        Module1::reset();
    }

    Window1& main()
    {
        Window1& window = Window1::instance();
        window.Timer1->stop();
        window.Timer2->stop();
        window.Timer3->stop();
        return window;
    }
    Window11& tool(const std::string& path)
    {
        Module1::instance().isfile = path;
        showWindow11();
        Window11* window = Window11::existing();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    test::ScratchDir dir;
    test::RecordingPlatform platform;
    QuietSounds sounds;
};

TEST_F(TextFitTest, EveryRowAndLabelFitsItsControl)
{
    struct Scene {
        const char* name;
        std::function<QWidget*(TextFitTest&)> show;
    };
    const auto indexMode = [](bool (Window1::*action)()) {
        return [action](TextFitTest& t) -> QWidget* {
            Window1& w = t.main();
            (w.*action)();
            return &w;
        };
    };
    const Scene scenes[] = {
        { "main window as it starts", [](TextFitTest& t) -> QWidget* { return &t.main(); } },
        { "total index", indexMode(&Window1::_IndexTotal_Action) },
        { "branch 1 only", indexMode(&Window1::_IndexZavek_Action) },
        { "photograph index", indexMode(&Window1::_PhotoInd_Action) },
        { "gravestone index", indexMode(&Window1::_GraveSInd_Action) },
        { "document index", indexMode(&Window1::_DocuInd_Action) },
        { "normal index", indexMode(&Window1::_IndexNormal_Action) },
        { "new-members list",
            [](TextFitTest& t) -> QWidget* {
                Window1& w = t.main();
                w.PushButton2_Action(w.PushButton2);
                EXPECT_TRUE(w.Listbox3->isVisible());
                EXPECT_GT(w.Listbox3->rowCount(), 0);
                return &w;
            } },
        { "detail list with a long block and its scroll bar",
            [](TextFitTest& t) -> QWidget* {
                Window1& w = t.main();
                if (w.Listbox3->isVisible())
                    w.PushButton2_Action(w.PushButton2);
                // Every member in turn, so that every kind of row (weekdays, references) is shown.
                Module1& m = Module1::instance();
                for (int64_t r = m.start; r <= m.recmax; ++r) {
                    if (m.om(r) != 1)
                        continue;
                    m.recnr = r;
                    w.Lijsten(m.Drukker);
                }
                QCoreApplication::processEvents();
                EXPECT_TRUE(w.Listbox2->verticalScrollBar()->isVisible());
                return &w;
            } },
        { "statistics", indexMode(&Window1::_ViewStat_Action) },
        { "ancestor chart",
            [](TextFitTest& t) -> QWidget* {
                t.main()._ViewPedO_Action();
                return PedWindowO::existing();
            } },
        { "descendant chart",
            [](TextFitTest& t) -> QWidget* {
                t.main()._ViewPedK_Action();
                return PedWindowK::existing();
            } },
        { "text window with the ancestry list",
            [](TextFitTest& t) -> QWidget* {
                t.main()._ViewAncestryList_Action();
                return Window2::existing();
            } },
        { "cipher tool on a plain file",
            [](TextFitTest& t) -> QWidget* {
                const std::string path = t.dir.file("Wide letters and a long name of a file.txt");
                test::writeFile(path, std::string(640, 'W') + std::string(64, '\x01'));
                return &t.tool(path);
            } },
        { "cipher tool on an encoded file",
            [](TextFitTest& t) -> QWidget* {
                const std::string path = t.dir.file("Wide letters and a long name of a file.txt");
                Window11& encoder = t.tool(path);
                encoder.ATextField1->setText(
                    QString::number(readKalvoranIni(Module1::instance().photo).cipherNumber));
                encoder.AText3->setText(QStringLiteral("99"));
                encoder.ACommand1C->click();
                EXPECT_TRUE(QTest::qWaitFor([&encoder] { return !encoder.running(); }, 60000));
                OverflowFinder afterRun;
                afterRun.check(encoder);
                for (const Overflow& o : afterRun.found)
                    ADD_FAILURE() << "after encoding: " << o;
                return &t.tool(t.dir.file("Wide letters and a long name of a file.rvk"));
            } },
    };

    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        QWidget* window = scene.show(*this);
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        OverflowFinder finder;
        finder.check(*window);
        for (const Overflow& o : finder.found)
            ADD_FAILURE() << o;
    }
}

} // namespace
} // namespace kalv
