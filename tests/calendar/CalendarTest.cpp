/*
 * Drives the calendar window, a singleton from Calendar::instance(), as a user would: the month
 * and year fields are filled, then SHOW, Return, a click or the main window's menu item runs. The
 * caption, the six week rows and the shared Module1 fields jaarmaand, jaar, jaar2, dag and
 * DatumReturn are then checked. Each test starts from a reset Module1 with English labels, a
 * remembered place and calendar tables set, and a new main window. Layout tests measure each text
 * in its control's font against the room its style leaves.
 */
#include "calendar/Calendar.h"
#include "mainwindow/Controls.h"
#include "mainwindow/Window1.h"
#include "members/FixedLongDate.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "reports/Window2.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/TestSupport.h"

#include <QFontMetrics>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kalv;

namespace
{

// Each test gets its own RecordingPlatform and FixedLongDate, made before SetUp and kept until the
// fixture ends, and a main window that TearDown releases.
class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object must exist before any widget is made, and Module1 is reset before
        // its fields are set.
        test::ensureApplication();
        Module1::reset();
        Module1& m = Module1::instance();
        m.Taal = 2;
        // Taal 2 gives the English labels; the menu test shows WindowCT becoming the window's top
        // and WindowCL its left.
        m.WindowCT = 138;
        m.WindowCL = 56;
        // A photo folder that does not exist; only the Info test points it at the demo folder.
        m.photo = "/nonexistent/KalvPhoto/";
        setCalendarTables(m);
        window = std::make_unique<Window1>();
        // The main window's three timers are stopped, so none of them fires while a test drives
        // the calendar.
        window->Timer1->stop();
        window->Timer2->stop();
        window->Timer3->stop();
    }
    void TearDown() override { window.reset(); }

    // Reads the six week fields top to bottom, so a whole month compares as one vector; a blank
    // grid is six empty strings.
    static std::vector<std::string> rows(const Calendar& calendar)
    {
        std::vector<std::string> texts;
        for (const QLineEdit* week :
            { calendar.week1, calendar.week2, calendar.week3, calendar.week4, calendar.week5, calendar.week6 })
            texts.push_back(week->text().toStdString());
        return texts;
    }

    // Sets the text directly, with no key events; the Return test uses QTest for the keys it
    // needs.
    static void type(QLineEdit* field, const char* text) { field->setText(QString::fromLatin1(text)); }

    test::RecordingPlatform platform;
    // The test of the system's long dates swaps this out with LongDate::install and puts it back.
    test::FixedLongDate longDate;
    std::unique_ptr<Window1> window;
};

// The room a field or button leaves its text, as the style draws it.
int room(const QWidget* control)
{
    const QStyle* style = control->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    // A button loses the frame and the button margin on each side, any other control the frame and
    // 2 pixels: with a frame of 2, a 645-wide week field leaves 645 - 2 * (2 + 2) = 637.
    if (qobject_cast<const QPushButton*>(control))
        return control->width() - 2 * (frame + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control));
    return control->width() - 2 * (frame + 2);
}

int textWidth(const QWidget* control, const QString& text)
{
    // Measured in the control's current font, so a font that a caption changes counts too.
    return QFontMetrics(control->font()).horizontalAdvance(text);
}

} // namespace

TEST_F(CalendarTest, CreatedHiddenWithItsThirteenControlsInPlace)
{
    // The first call makes the window, which stays hidden until the menu shows it.
    Calendar& calendar = Calendar::instance();
    EXPECT_FALSE(calendar.Visible());
    EXPECT_EQ(calendar.size(), QSize(675, 358));
    EXPECT_EQ(calendar.windowTitle(), QStringLiteral(" Calendar"));
    struct Case {
        const char* name;
        QRect place;
        const char* text;
        bool readOnly;
    };
    const Case cases[] = {
        { "TextField1", { 159, 9, 109, 32 }, "Month nr.", true },
        { "TextField2", { 339, 9, 56, 32 }, "Year", true },
        { "weekdagen", { 0, 87, 673, 30 }, "Sunday Monday Tuesday Wednesd.Thursday Friday Saturday", true },
        { "week1", { 14, 123, 645, 33 }, "", true },
        { "PushButton1", { 159, 50, 322, 30 }, "SHOW", false },
        { "week2", { 14, 159, 645, 33 }, "", true },
        { "week3", { 14, 195, 645, 33 }, "", true },
        { "week4", { 14, 231, 645, 33 }, "", true },
        { "week5", { 14, 268, 645, 33 }, "", true },
        { "week6", { 14, 305, 645, 33 }, "", true },
        { "Maandnr", { 277, 9, 41, 33 }, "", false },
        { "jaartal", { 407, 9, 67, 33 }, "", false },
        { "PushButton2", { 582, 13, 73, 25 }, "Info", false },
    };
    for (const Case& c : cases) {
        // Controls are found by object name, so a renamed one fails here instead of going
        // unchecked.
        const auto* control = calendar.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
        if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
            EXPECT_EQ(field->text(), QString::fromLatin1(c.text)) << c.name;
            EXPECT_EQ(field->isReadOnly(), c.readOnly) << c.name;
        } else {
            // Anything that is not a line edit is taken as a push button, and its text is checked.
            EXPECT_EQ(qobject_cast<const QPushButton*>(control)->text(), QString::fromLatin1(c.text)) << c.name;
        }
    }
    // The count keeps any field or button beyond the thirteen listed from slipping in.
    EXPECT_EQ(calendar.findChildren<QLineEdit*>().size() + calendar.findChildren<QPushButton*>().size(), 13);
}

TEST_F(CalendarTest, DutchLabelsFollowTheLanguageAtCreation)
{
    // Taal is set before the first instance() call, since the labels follow the language only when
    // the window is made.
    Module1::instance().Taal = 1;
    Calendar& calendar = Calendar::instance();
    EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Kalender"));
    EXPECT_EQ(calendar.TextField1->text(), QStringLiteral("Maand nr.:"));
    EXPECT_EQ(calendar.TextField2->text(), QStringLiteral("Jaar :"));
    EXPECT_EQ(calendar.weekdagen->text(), QStringLiteral("Zondag Maandag  Dinsdag Woensd. Donderd. Vrijdag Zaterd."));
    // A later switch leaves the labels alone.
    Module1::instance().Taal = 2;
    // Run with Taal 2, the menu item turns the title English but leaves the Dutch labels.
    window->_ViewCal_Action();
    EXPECT_EQ(calendar.TextField1->text(), QStringLiteral("Maand nr.:"));
    EXPECT_EQ(calendar.windowTitle(), QStringLiteral("From jear 1 (Julian) to (Gregorian) all eternity (?)"));
}

TEST_F(CalendarTest, EveryTextFitsItsControl)
{
    for (int64_t taal : { 1, 2 }) {
        Module1::instance().Taal = taal;
        // After the Close at the end of each pass, this makes a new window whose labels follow the
        // Taal just set.
        Calendar& calendar = Calendar::instance();
        for (const QLineEdit* label : { calendar.TextField1, calendar.TextField2, calendar.weekdagen })
            EXPECT_LE(textWidth(label, label->text()), room(label)) << label->objectName().toStdString();
        EXPECT_LE(textWidth(calendar.PushButton2, calendar.PushButton2->text()), room(calendar.PushButton2));

        // The widest month rows: 31 days from a Friday and from a Saturday (July 2023), and the changeover.
        for (const auto& [month, year] : { std::pair("12", "2023"), std::pair("7", "2023"), std::pair("10", "1582") }) {
            type(calendar.Maandnr, month);
            type(calendar.jaartal, year);
            calendar.PushButton1_Action();
            for (const QLineEdit* week :
                { calendar.week1, calendar.week2, calendar.week3, calendar.week4, calendar.week5, calendar.week6 }) {
                // The field shows the row's beginning; what follows the last day number is blanks.
                QString shown = week->text().left(49);
                // Trailing blanks are dropped, so only the drawn part of the row must fit the
                // field.
                while (shown.endsWith(QLatin1Char(' ')))
                    shown.chop(1);
                EXPECT_LE(textWidth(week, shown), room(week)) << week->objectName().toStdString() << " " << year;
            }
        }
        // Long date captions, the longest the system's formats give, and one of a far year.
        for (const char* caption : { "Wednesday, 30 September 2026", "Wednesday, September 30, 2026",
                 "woensdag 30 september 2026", "Wednesday, 1 January 2147483647" }) {
            // Each caption goes on the SHOW button, which must fit it, the far year included.
            calendar.setCaption(caption);
            EXPECT_LE(textWidth(calendar.PushButton1, calendar.PushButton1->text()), room(calendar.PushButton1))
                << caption;
        }
        calendar.setCaption("SHOW");
        // After the long captions, the plain SHOW caption must bring the button's font back to 18
        // pixels.
        EXPECT_EQ(calendar.PushButton1->font().pixelSize(), 18);
        // Closing lets the next pass's instance() make a window in the other language.
        calendar.Close();
    }
}

TEST_F(CalendarTest, ReturnInEitherFieldDrawsTheMonthTyped)
{
    Calendar& calendar = Calendar::instance();
    for (EditField* field : { calendar.Maandnr, calendar.jaartal }) {
        // Each pass starts with Leeg, so the caption, rows and key below come only from the Return
        // pressed in that pass's field.
        calendar.Leeg();
        type(calendar.Maandnr, "10");
        type(calendar.jaartal, "1582");
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(calendar.PushButton1->text(), QStringLiteral("OCT 1582"));
        // The second row of October 1582 holds the changeover text before the 15th, and the sixth
        // row stays empty.
        EXPECT_EQ(rows(calendar)[1], "                     Gregorian ->  15     16");
        EXPECT_EQ(rows(calendar)[5], "");
        // The key is the year followed by the month in two digits: 1582 and 10 give 158210.
        EXPECT_EQ(Module1::instance().jaarmaand, "158210");
    }

    // Any other key only types.
    type(calendar.Maandnr, "");
    // Typing 3 into the emptied month field only shows the digit, and the caption of October 1582
    // stays.
    QTest::keyClick(calendar.Maandnr, Qt::Key_3);
    EXPECT_EQ(calendar.Maandnr->text(), QStringLiteral("3"));
    EXPECT_EQ(calendar.PushButton1->text(), QStringLiteral("OCT 1582"));
}

TEST_F(CalendarTest, ShowChoosesTheCalendarByTheMonthKey)
{
    Module1& m = Module1::instance();
    Calendar& calendar = Calendar::instance();
    struct Case {
        const char* month;
        const char* year;
        const char* caption;
        const char* key;
        int64_t jaar;
        int64_t jaar2;
    };
    // Up to September 1582 the caption is the month's short name and the year, and from November
    // 1582 it is the long date of the 1st. From November 1582 through December 1599, jaar is the
    // typed year plus 400 (1582 gives 1982, 1599 gives 1999) and jaar2 keeps the typed year; from
    // 1600 both are the year. Fractions are cut, so 3.9 and 2024.7 draw March 2024.
    const Case cases[] = {
        { "1", "1", "JAN 1", "101", 1, 0 },
        { "9", "1582", "SEP 1582", "158209", 1582, 0 },
        { "11", "1582", "date 1582-11-1", "158211", 1982, 1582 },
        { "12", "1599", "date 1599-12-1", "159912", 1999, 1599 },
        { "1", "1600", "date 1600-1-1", "160001", 1600, 1600 },
        { "3.9", "2024.7", "date 2024-3-1", "202403", 2024, 2024 },
    };
    for (const Case& c : cases) {
        // jaar2 is zeroed before each case, so cases that never set it read 0.
        m.jaar2 = 0;
        type(calendar.Maandnr, c.month);
        type(calendar.jaartal, c.year);
        calendar.PushButton1_Action();
        EXPECT_EQ(calendar.PushButton1->text().toStdString(), c.caption);
        EXPECT_EQ(m.jaarmaand, c.key);
        EXPECT_EQ(m.jaar, c.jaar) << c.caption;
        EXPECT_EQ(m.jaar2, c.jaar2) << c.caption;
        // SHOW leaves DatumReturn empty; only the menu fills it, as the menu test shows.
        EXPECT_EQ(m.DatumReturn, "");
    }
    // January of year 1 began on a Saturday.
    type(calendar.Maandnr, "1");
    type(calendar.jaartal, "1");
    calendar.PushButton1_Action();
    // The 1 stands in the Saturday column, 43 blanks in, and five blanks follow it, making the row
    // 49 characters, the part the layout test measures.
    EXPECT_EQ(rows(calendar)[0], std::string(43, ' ') + "1     ");
}

TEST_F(CalendarTest, InputThatIsNoMonthLeavesTheDrawing)
{
    Module1& m = Module1::instance();
    Calendar& calendar = Calendar::instance();
    type(calendar.Maandnr, "7");
    type(calendar.jaartal, "2023");
    calendar.PushButton1_Action();
    // The rows of July 2023 are the drawing that each bad input must leave untouched.
    const std::vector<std::string> july = rows(calendar);
    struct Case {
        const char* month;
        const char* year;
        const char* monthAfter;
    };
    // A month of 13 empties the month field, and every other bad input leaves both fields as
    // typed.
    const Case cases[] = {
        { "13", "2000", "" }, // only the month field is emptied
        { "0", "2000", "0" },
        { "5", "-3", "5" },
        { "", "2000", "" },
        { "mei", "2000", "mei" },
        { "5", "", "5" },
        // Beyond the date library's reach: no weekday, so nothing is drawn.
        { "5", "99999999999", "5" },
    };
    for (const Case& c : cases) {
        type(calendar.Maandnr, c.month);
        type(calendar.jaartal, c.year);
        calendar.PushButton1_Action();
        EXPECT_EQ(rows(calendar), july) << c.month << " " << c.year;
        EXPECT_EQ(calendar.PushButton1->text(), QStringLiteral("date 2023-7-1")) << c.month << " " << c.year;
        EXPECT_EQ(calendar.Maandnr->text().toStdString(), c.monthAfter);
    }
    // The last case's key is stored although nothing was drawn: 99999999999 and month 5 give
    // 9999999999905.
    EXPECT_EQ(m.jaarmaand,
        "99999999999"
        "05");
}

TEST_F(CalendarTest, AClickIntoAFieldBlanksTheGridAndPutsShowBack)
{
    Calendar& calendar = Calendar::instance();
    type(calendar.Maandnr, "2");
    type(calendar.jaartal, "2015");
    calendar.PushButton1_Action();
    ASSERT_NE(rows(calendar)[0], "");
    // A left click into the year field blanks all six rows and puts SHOW back, but keeps the typed
    // 2015.
    QTest::mouseClick(calendar.jaartal, Qt::LeftButton);
    EXPECT_EQ(rows(calendar), std::vector<std::string>(6));
    EXPECT_EQ(calendar.PushButton1->text(), QStringLiteral("SHOW"));
    EXPECT_EQ(calendar.jaartal->text(), QStringLiteral("2015"));
}

TEST_F(CalendarTest, MenuShowsTodaysMonthAtTheRememberedPlace)
{
    Module1& m = Module1::instance();
    m.Taal = 1;
    m.WindowCT = 150;
    m.WindowCL = 70;
    Calendar& calendar = Calendar::instance();
    type(calendar.Maandnr, "4");
    type(calendar.jaartal, "1300");
    // Run from the menu, the action returns false here and shows the window with the Dutch title,
    // at left 70 and top 150 from WindowCL and WindowCT.
    EXPECT_FALSE(window->_ViewCal_Action());
    EXPECT_TRUE(calendar.Visible());
    EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Van jaar 1 (Julian) tot (Gregorian) in de eeuwigheid (?)"));
    EXPECT_EQ(calendar.geometry().topLeft(), QPoint(70, 150));
    // The recording platform's clock reads 12 December 2026, a Saturday; December began on a Tuesday.
    EXPECT_EQ(calendar.PushButton1->text(), QStringLiteral("date 2026-12-12"));
    EXPECT_EQ(m.DatumReturn, "date 2026-12-12");
    // dag, jaar2 and DatumReturn come from the clock's date, 12 December 2026.
    EXPECT_EQ(m.dag, 12);
    EXPECT_EQ(m.jaar2, 2026);
    EXPECT_EQ(m.jaar, 2426); // no month was shown yet, so the empty key shifts the drawing
    // The Saturday 1 of January in year 1 sits at index 43 and the columns lie 7 apart, so
    // Tuesday's 1 sits at 43 - 4 * 7 = 15.
    EXPECT_EQ(rows(calendar)[0].substr(0, 16), std::string(15, ' ') + "1");
    // The menu draws today's month without touching the typed 4 and 1300.
    EXPECT_EQ(calendar.Maandnr->text(), QStringLiteral("4"));
    EXPECT_EQ(calendar.jaartal->text(), QStringLiteral("1300"));

    // Moved while open, it goes back to the remembered place on the next choice of the item.
    calendar.move(300, 300);
    // Choosing the menu item again moves the open window back to the remembered place.
    window->_ViewCal_Action();
    EXPECT_EQ(calendar.geometry().topLeft(), QPoint(70, 150));

    // Closed, it remembers where it was; the next choice makes a fresh window there.
    calendar.setGeometry(QRect(QPoint(90, 160), calendar.size()));
    // Close stores the window's top in WindowCT and its left in WindowCL, 160 and 90 here.
    calendar.Close();
    EXPECT_EQ(m.WindowCT, 160);
    EXPECT_EQ(m.WindowCL, 90);
    window->_ViewCal_Action();
    Calendar& fresh = Calendar::instance();
    EXPECT_EQ(fresh.geometry().topLeft(), QPoint(90, 160));
    // The new window starts with an empty month field, not the closed one's text.
    EXPECT_EQ(fresh.Maandnr->text(), QString());
}

TEST_F(CalendarTest, ALongDateWithLettersTheProgramCannotHoldIsShownInEnglish)
{
    // The system's own long date, in the locale the program takes as the user's.
    LongDate* const fixed = LongDate::install(nullptr);
    const QLocale before;
    struct Case {
        const char* locale;
        const char* november; // 1 November 2024, drawn with SHOW
        const char* today; // the recording platform's 12 December 2026, from the menu
    };
    const Case cases[] = {
        { "ru_RU", "Friday, November 1, 2024", "Saturday, December 12, 2026" },
        { "ja_JP", "Friday, November 1, 2024", "Saturday, December 12, 2026" },
        { "ar_EG", "Friday, November 1, 2024", "Saturday, December 12, 2026" },
        { "el_GR", "Friday, November 1, 2024", "Saturday, December 12, 2026" },
        // Long dates Windows-1252 holds stay in the user's language.
        { "de_DE", "Freitag, 1. November 2024", "Samstag, 12. Dezember 2026" },
        { "fr_FR", "vendredi 1 novembre 2024", "samedi 12 d\u00e9cembre 2026" },
        { "en_US", "Friday, November 1, 2024", "Saturday, December 12, 2026" },
    };
    Calendar& calendar = Calendar::instance();
    for (const Case& c : cases) {
        // Each case sets the default locale, which the program takes as the user's, then draws
        // with SHOW and with the menu.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        type(calendar.Maandnr, "11");
        type(calendar.jaartal, "2024");
        calendar.PushButton1_Action();
        EXPECT_EQ(calendar.PushButton1->text().toStdString(), c.november) << c.locale;
        window->_ViewCal_Action();
        EXPECT_EQ(calendar.PushButton1->text().toStdString(), c.today) << c.locale;
    }
    // The default locale and the long date are restored so later tests see neither change.
    QLocale::setDefault(before);
    LongDate::install(fixed);
}

TEST_F(CalendarTest, InfoOpensTheHelpTextInTheTextWindow)
{
    struct Case {
        int64_t taal;
        const char* title;
        int height;
        const char* firstLine;
    };
    // The demo folder holds the help texts that Info opens.
    Module1::instance().photo = test::sourceDir() + "/demo/KalvPhoto/";
    for (const Case& c : { Case { 1, "Kalender info", 540, "De eeuwigdurende kalender" },
             Case { 2, "Calendar Info", 515, "The perpetual calendar" } }) {
        Module1::instance().Taal = c.taal;
        Calendar::instance().PushButton2_Action();
        Window2* text = Window2::existing();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->windowTitle().toStdString(), c.title);
        // The Dutch and English help windows differ in height, 540 and 515, and have a 570-wide
        // text area in both.
        EXPECT_EQ(text->size(), QSize(585, c.height));
        EXPECT_EQ(text->TextArea1()->width(), 570);
        EXPECT_TRUE(text->TextArea1()->toPlainText().startsWith(QString::fromLatin1(c.firstLine)));
    }
    // Opening the help in both languages passes no message through the recording platform.
    EXPECT_TRUE(platform.messages.empty());
}
