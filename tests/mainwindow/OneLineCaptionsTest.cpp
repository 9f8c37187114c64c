// Every caption of one line that shows a text of the family data, a file or the site shows it on that one
// line: a control byte in the text (CR, LF, NUL, TAB, 0x14-0x1F) shows as a blank, as it does in the list
// boxes, never as a line break, a tab or a box glyph. Each row of the table brings a window into a state a
// user reaches on the demo family, whose names, title and language file hold such bytes; one check then
// reads every caption of that window: its title, menus, labels, buttons, fields, popups and list rows.
#include "info/DefaultWindow.h"
#include "info/InfoWindow.h"
#include "mainwindow/WindowScenes.h"
#include "mainwindow/Window1.h"
#include "startup/LanguageFile.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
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

// The bytes that break a caption's one line, or draw nothing sensible in it.
const std::string kControlBytes = std::string("\r\n") + '\0' + "\t\x14\x1F";

// `text` with the control bytes put in after its first `keep` bytes, at the same length.
std::string withControlBytes(const std::string& text, size_t keep)
{
    return (text.substr(0, keep) + kControlBytes + text.substr(keep)).substr(0, text.size());
}

// Every caption of `window` that shows a control character, named by the control that shows it.
std::vector<std::string> controlCharacters(QWidget& window)
{
    std::vector<std::string> found;
    const auto check = [&found](const QString& where, const QString& text) {
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
            return;
        QString shown;
        for (const QChar c : text)
            shown
                += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
        found.push_back(where.toStdString() + ": \"" + shown.toStdString() + "\"");
    };
    check(QStringLiteral("title"), window.windowTitle());
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        for (const QAction* item : main->menuBar()->findChildren<QAction*>())
            check(QStringLiteral("menu item ") + item->objectName(), item->text());
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue;
        const QString name = control->objectName();
        if (auto* label = qobject_cast<QLabel*>(control))
            check(name, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            check(name, button->text());
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            check(name, field->text());
        else if (auto* popup = qobject_cast<QComboBox*>(control)) {
            for (int i = 0; i < popup->count(); ++i)
                check(name, popup->itemText(i));
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            for (int i = 0; i < list->count(); ++i)
                check(name, list->item(i)->text());
        } else if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                for (int column = 0; column < tree->columnCount(); ++column)
                    check(name, tree->topLevelItem(i)->text(column));
        }
    }
    return found;
}

class OneLineCaptionsTest : public test::WindowScenes
{
public:
    void SetUp() override
    {
        WindowScenes::SetUp();
        // The data: the set's title and every name (head and alias records) hold the bytes.
        const std::string data = dir.file("Kalvoran.dat");
        std::string records = test::readFile(data);
        ASSERT_GT(records.size(), 38u * 200);
        records.replace(2, 14, withControlBytes(records.substr(2, 14), 2));
        for (size_t at = 38; at + 38 <= records.size(); at += 38) {
            if (records[at] == 'A' || records[at] == 'B')
                records.replace(at + 1, 27, withControlBytes(records.substr(at + 1, 27), 3));
        }
        ASSERT_TRUE(test::writeFile(data, records));
        // The language file: every caption, label and phrase of the Dutch texts.
        const std::string texts = dir.file("KalvPhoto/T1.oms");
        std::string lines;
        for (const std::string& line : readTextLines(test::readFile(texts)))
            lines += (line.size() > 1 ? line.substr(0, 1) + '\0' + "\t\x14" + line.substr(1) : line) + "\r\n";
        ASSERT_TRUE(test::writeFile(texts, lines));
        // The installation's update number, shown in the main window's title.
        const std::string update = dir.file("KalvPhoto/1LastUpdate.txt");
        std::string number = test::readFile(update);
        ASSERT_GE(number.size(), 23u);
        number.replace(18, 5, std::string("0\t\x14\x1F") + '2');
        ASSERT_TRUE(test::writeFile(update, number));
    }
};

TEST_F(OneLineCaptionsTest, ControlBytesShowAsBlanksOnOneLine)
{
    struct Scene {
        const char* name;
        std::function<QWidget*(OneLineCaptionsTest&)> show;
    };
    const Scene scenes[] = {
        { "main window as it starts", [](OneLineCaptionsTest& t) -> QWidget* { return &t.main(); } },
        { "total index", [](OneLineCaptionsTest& t) -> QWidget* { return &t.after(&Window1::_IndexTotal_Action); } },
        { "photograph index", [](OneLineCaptionsTest& t) -> QWidget* { return &t.after(&Window1::_PhotoInd_Action); } },
        { "ancestor chart", [](OneLineCaptionsTest& t) { return t.ancestorChart(); } },
        { "descendant chart with its parent button",
            [](OneLineCaptionsTest& t) {
                QWidget* chart = t.descendantChart();
                // The parent's name: its first three letters, a blank for each of the bytes, the rest.
                const QString caption = chart->findChild<QAbstractButton*>(QStringLiteral("PushButton1"))->text();
                EXPECT_EQ(caption.mid(3, 6), QString(6, QLatin1Char(' '))) << caption.toStdString();
                EXPECT_NE(caption.at(9), QLatin1Char(' ')) << caption.toStdString();
                return chart;
            } },
        { "start-up default dialog",
            [](OneLineCaptionsTest& t) -> QWidget* {
                Window1& w = t.main();
                Module1& m = Module1::instance();
                // Another member shown: the dialog offers it beside the start-up member.
                for (int64_t r = m.start; r <= m.recmax && !m.DefaultEnable; ++r) {
                    if (m.om(r) == 1 && r > 11 && r != m.default_) {
                        m.recnr = r;
                        w.Lijsten(m.Drukker);
                    }
                }
                EXPECT_TRUE(m.DefaultEnable);
                w._ViewDefault_Action();
                return DefaultWindow::existing();
            } },
        { "info window",
            [](OneLineCaptionsTest& t) -> QWidget* {
                t.main()._HelpInfo_Action();
                return InfoWindow::existing();
            } },
        { "cipher tool on a file of every byte",
            [](OneLineCaptionsTest& t) -> QWidget* {
                std::string bytes;
                for (int i = 0; i < 640; ++i)
                    bytes += static_cast<char>(i % 256);
                const std::string path = t.dir.file("every byte.bin");
                test::writeFile(path, bytes);
                return &t.tool(path);
            } },
        { "cipher tool after Encode",
            [](OneLineCaptionsTest& t) -> QWidget* {
                const std::string path = t.dir.file("letter.txt");
                test::writeFile(path, test::randomBytes(2000, 26));
                return &t.encoded(path);
            } },
        { "cipher tool on an encoded file whose names hold control bytes",
            [](OneLineCaptionsTest& t) -> QWidget* {
                const std::string path = t.dir.file("note.txt");
                test::writeFile(path, test::randomBytes(2000, 27));
                t.encoded(path).Close();
                const std::string rvk = t.dir.file("note.rvk");
                std::string file = test::readFile(rvk);
                // "To:" and the recipient from byte 4, "From:" and the sender from byte 37.
                file.replace(3, 28, withControlBytes(file.substr(3, 28), 2));
                file.replace(36, 28, withControlBytes(file.substr(36, 28), 2));
                test::writeFile(rvk, file);
                return &t.tool(rvk);
            } },
    };

    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        QWidget* window = scene.show(*this);
        ASSERT_NE(window, nullptr);
        for (const std::string& shown : controlCharacters(*window))
            ADD_FAILURE() << shown;
    }
}

} // namespace
} // namespace kalv
