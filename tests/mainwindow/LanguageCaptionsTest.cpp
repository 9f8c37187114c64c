// Captions that come from the language file fit their controls wherever they are set, not only when the
// texts are loaded: a caption wider than its control is shortened, "…" marking the cut, never sliced at
// both ends or cut mid-letter. Each row of the table brings the real windows on the demo family, whose
// language file has long caption lines, into a state a user reaches, and names the captions that state set
// with the whole text each one stands for.
#include "charts/PedWindowO.h"
#include "info/InfoWindow.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/WindowScenes.h"
#include "mainwindow/Window1.h"
#include "base/Encoding.h"
#include "startup/LanguageFile.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

// What a language of long words and phrases adds to a caption line.
const std::string kLonger = " en zo verder, een veel langere regel van deze taal dan het ontwerp verwachtte";

// The lines of the language file that become captions of buttons and labels.
bool isCaptionLine(int line)
{
    const bool heading = line == 25 || line == 26; // the ancestor chart's partner and children headings
    const bool control = line >= 52 && line <= 57; // Next, the detail list's title, Voice, Back, BACK, Clear
    const int phrase = line - 58;
    const bool indexTitle = phrase == 18 || phrase == 19 || phrase == 20 || phrase == 22 || phrase == 57;
    const bool infoHint = phrase >= 44 && phrase <= 56;
    const bool button = phrase == 65 || phrase == 66; // NEW, and the Voice button's caption for a film
    return heading || control || indexTitle || infoHint || button;
}

// A caption a state set: the control and the whole text it stands for.
struct Caption {
    QWidget* control;
    std::string whole;
};

// The room a control gives one line of its caption, as the style draws it.
int captionRoom(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    const auto* button = qobject_cast<const QPushButton*>(&control);
    if (!button)
        return control.width();
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

QString shownCaption(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        QString text = button->text();
        return text.replace(QLatin1String("&&"), QLatin1String("&"));
    }
    return {};
}

// The caption fits its control; one whose whole text does not is that text's beginning and "…".
void expectFitted(const Caption& caption)
{
    ASSERT_NE(caption.control, nullptr);
    const QWidget& control = *caption.control;
    const QString whole = toQStringOneLine(caption.whole);
    const QString shown = shownCaption(control);
    const QFontMetrics metrics(control.font());
    const int room = captionRoom(control);
    const std::string where = control.objectName().toStdString() + ": \"" + shown.toStdString() + "\"";
    EXPECT_LE(metrics.horizontalAdvance(shown), room) << where << " in " << room << " px";
    if (metrics.horizontalAdvance(whole) <= room) {
        EXPECT_EQ(shown, whole) << where;
        return;
    }
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << where;
    EXPECT_TRUE(shown.size() > 1 && whole.startsWith(shown.chopped(1)))
        << where << " is not the beginning of \"" << whole.toStdString() << "\"";
}

class LanguageCaptionsTest : public test::WindowScenes
{
public:
    void SetUp() override
    {
        WindowScenes::SetUp();
        const std::string file = dir.file("KalvPhoto/T1.oms");
        const std::vector<std::string> lines = readTextLines(test::readFile(file));
        std::string longer;
        for (size_t i = 0; i < lines.size(); ++i)
            longer += lines[i] + (isCaptionLine(static_cast<int>(i) + 1) ? kLonger : std::string()) + "\r\n";
        ASSERT_TRUE(test::writeFile(file, longer));
        texts = parseLanguageFile(longer);
    }

    // The main window showing `member`, with the new-members list open as the start-up leaves it.
    Window1& showing(int64_t member)
    {
        Window1& w = main();
        Module1& m = Module1::instance();
        m.recnr = member;
        w.Lijsten(m.Drukker);
        m.NewUp = true;
        return w;
    }
    // The media button of the member shown whose companion file is of `kind`; 0 when there is none.
    static int withCompanion(const char* kind)
    {
        const Module1& m = Module1::instance();
        for (int k = 1; k <= 30; ++k) {
            if (m.wav[static_cast<size_t>(k)].ends_with(kind))
                return k;
        }
        return 0;
    }

    LanguageTexts texts;
};

TEST_F(LanguageCaptionsTest, EveryCaptionFromTheLanguageFitsWhereverItIsSet)
{
    struct Scene {
        const char* name;
        std::function<std::vector<Caption>(LanguageCaptionsTest&)> show;
    };
    const Module1& m = Module1::instance();
    const auto phrase = [&m](int k) { return m.PL[static_cast<size_t>(k)]; };
    const auto indexMode = [&m, phrase](bool (Window1::*action)(), int title, bool branch) {
        return [&m, phrase, action, title, branch](LanguageCaptionsTest& t) {
            Window1& w = t.after(action);
            return std::vector<Caption> { { w.List1Label1, phrase(title) + (branch ? m.BranchLabel : " Index") } };
        };
    };
    const Scene scenes[] = {
        { "main window as it starts",
            [&m, phrase](LanguageCaptionsTest& t) {
                Window1& w = t.main();
                const bool total = m.indsize == "T";
                return std::vector<Caption> {
                    { w.PushButton2, phrase(65) },
                    { w.List1Label1, phrase(total ? 19 : 20) + m.BranchLabel },
                    { w.PushButton1, t.texts.line(52) },
                    { w.List2Label1, t.texts.line(53) },
                    { w.Command24, t.texts.line(54) },
                    { w.Command1, t.texts.line(55) },
                    { w.CommandStat, t.texts.line(56) },
                    { w.Command2, t.texts.line(57) },
                };
            } },
        { "new-members list opened and closed with its button",
            [phrase](LanguageCaptionsTest& t) {
                Window1& w = t.main();
                w.PushButton2_Action(w.PushButton2);
                EXPECT_TRUE(w.Listbox3->isVisible());
                expectFitted({ w.PushButton2, "STOP" });
                w.PushButton2_Action(w.PushButton2);
                EXPECT_FALSE(w.Listbox3->isVisible());
                return std::vector<Caption> { { w.PushButton2, phrase(65) } };
            } },
        { "a member picked in the detail list while the new members are listed",
            [phrase](LanguageCaptionsTest& t) {
                Window1& w = t.showing(102);
                w.PushButton2_Action(w.PushButton2);
                EXPECT_TRUE(w.Listbox3->isVisible());
                w.Listbox2_CellClick(w.Listbox2, 1, 0, 10, 5);
                EXPECT_FALSE(w.Listbox3->isVisible());
                return std::vector<Caption> { { w.PushButton2, phrase(65) } };
            } },
        { "a film companion played while the new members are listed",
            [phrase](LanguageCaptionsTest& t) {
                Window1& w = t.showing(102);
                const int film = withCompanion("mp4");
                EXPECT_GT(film, 0);
                w.mediaButton(film)->click();
                w.PushButton2_Action(w.PushButton2);
                EXPECT_TRUE(w.Listbox3->isVisible());
                EXPECT_EQ(w.C3, film);
                w.Command24->click();
                EXPECT_FALSE(w.Listbox3->isVisible());
                EXPECT_TRUE(w.MoviePlayer1->isVisible());
                return std::vector<Caption> { { w.PushButton2, phrase(65) } };
            } },
        { "a sound companion on the Voice button",
            [](LanguageCaptionsTest& t) {
                Window1& w = t.showing(102);
                const int sound = withCompanion("wav");
                EXPECT_GT(sound, 0);
                w.mediaButton(sound)->click();
                EXPECT_TRUE(w.Command24->isVisible());
                return std::vector<Caption> { { w.Command24, w.C24 } };
            } },
        { "a wide film companion on the Voice button",
            [phrase](LanguageCaptionsTest& t) {
                Window1& w = t.showing(155);
                const int film = withCompanion(".qt");
                EXPECT_GT(film, 0);
                w.mediaButton(film)->click();
                EXPECT_TRUE(w.Command24->isVisible());
                return std::vector<Caption> { { w.Command24, phrase(66) } };
            } },
        { "photograph index", indexMode(&Window1::_PhotoInd_Action, 22, false) },
        { "gravestone index", indexMode(&Window1::_GraveSInd_Action, 18, false) },
        { "document index", indexMode(&Window1::_DocuInd_Action, 57, false) },
        { "total index", indexMode(&Window1::_IndexTotal_Action, 19, true) },
        { "normal index", indexMode(&Window1::_IndexNormal_Action, 20, true) },
        { "branch 1 only", indexMode(&Window1::_IndexZavek_Action, 20, true) },
        { "ancestor chart",
            [&m](LanguageCaptionsTest& t) {
                auto* chart = static_cast<PedWindowO*>(t.ancestorChart());
                return std::vector<Caption> { { chart->StaticText1(), m.beschrijf[25] },
                    { chart->StaticText2(), m.beschrijf[26] } };
            } },
        { "info window",
            [phrase](LanguageCaptionsTest& t) {
                t.main()._HelpInfo_Action();
                InfoWindow* info = InfoWindow::existing();
                std::vector<Caption> captions { { info->Command1, t.texts.line(56) } };
                int k = 44;
                for (QLabel* hint : { info->StaticText1, info->StaticText2, info->Label13, info->Label1, info->Label1a,
                         info->Label2, info->Label2a, info->Label11, info->Label12, info->Label14, info->Label3,
                         info->Label3a, info->Label4 })
                    captions.push_back({ hint, phrase(k++) });
                return captions;
            } },
    };

    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        for (const Caption& caption : scene.show(*this))
            expectFitted(caption);
    }
}

// A caption shortened for its control is fitted again from its whole text when the control grows.
TEST_F(LanguageCaptionsTest, AShortenedCaptionShowsItsWholeTextOnceThereIsRoom)
{
    Window1& w = main();
    w._PhotoInd_Action();
    const QString whole = toQStringOneLine(Module1::instance().PL[22] + " Index");
    ASSERT_TRUE(w.List1Label1->text().endsWith(QChar(0x2026)));
    w.List1Label1->resize(QFontMetrics(w.List1Label1->font()).horizontalAdvance(whole) + 20, w.List1Label1->height());
    EXPECT_EQ(w.List1Label1->text(), whole);
    const QString caption = toQStringOneLine(Module1::instance().PL[65]);
    ASSERT_TRUE(w.PushButton2->text().endsWith(QChar(0x2026)));
    w.PushButton2->resize(QFontMetrics(w.PushButton2->font()).horizontalAdvance(caption) + 60, w.PushButton2->height());
    EXPECT_EQ(w.PushButton2->text(), caption);
}

} // namespace
} // namespace kalv
