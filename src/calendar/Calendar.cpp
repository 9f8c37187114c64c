/*
 * Builds the perpetual calendar window and turns a typed month and year into a drawn month. The
 * controls are laid out at fixed pixel positions, and their fonts shrink until their text fits.
 * Every button and field handler runs through guarded. PushButton1_Action reads the two fields
 * into the shared Module1 state (maand, jaar, jaarmaand, DatumReturn). It then uses the month key
 * to choose the Julian or Gregorian drawing, and showMonth writes the resulting layout into the
 * six week rows and the SHOW button's caption.
 */
#include "Calendar.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "calendar/MonthLayout.h"
#include "mainwindow/Controls.h"
#include "platform/Fonts.h"
#include "reports/Window2.h"
#include "startup/Module1.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace kalv
{
namespace
{

const QColor kPaleCyan(0xB2, 0xFB, 0xFF);
// Design pixel size of the SHOW button's caption; fitFont may go smaller for a long date text.
constexpr int kCaptionPixels = 18;
// Days stand in the first 44 characters of a week row; the rest are blanks.
constexpr int kVisibleRowCharacters = 44;

// Runs a handler for the event loop: nothing it throws may cross into Qt.
template <class F> auto guarded(F&& run) -> decltype(run())
{
    try {
        return run();
    } catch (const std::exception& error) {
        qWarning("Kalvoran: a calendar handler stopped: %s", error.what());
    } catch (...) {
        qWarning("Kalvoran: a calendar handler stopped");
    }
    // Reached only after a catch, so a handler that returns a value gives its default after an
    // exception, for example false for the bool field handlers.
    if constexpr (!std::is_void_v<decltype(run())>)
        return decltype(run())();
}

QFont designFont(const char* name, int pixels, bool bold)
{
    QFont font = programFont(name, 0, bold);
    // A pixel size rather than a point size, so text keeps to the same scale as the fixed pixel
    // geometry of the controls.
    font.setPixelSize(pixels);
    return font;
}

void setBackground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    control->setPalette(palette);
}

QLineEdit* textField(QWidget* window, const char* name, QRect place, const char* text, const QFont& font,
    Qt::Alignment alignment, const QColor& background, bool readOnly)
{
    // Editable fields are made as EditField, which the static_casts in CreateControls rely on;
    // they pass readOnly false for exactly those two fields.
    auto* field = readOnly ? new QLineEdit(window) : new EditField(window);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(place);
    field->setText(QString::fromLatin1(text));
    field->setFont(font);
    field->setAlignment(alignment | Qt::AlignVCenter);
    field->setReadOnly(readOnly);
    field->setFrame(true);
    setBackground(field, background);
    return field;
}

QPushButton* pushButton(QWidget* window, const char* name, QRect place, const char* text, const QFont& font)
{
    auto* button = new QPushButton(QString::fromLatin1(text), window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setFont(font);
    // Return is handled by the fields' keyDown handlers, so the buttons are kept from acting as an
    // auto-default button.
    button->setAutoDefault(false);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
    return button;
}

// The room a text has inside a field or on a button, with the style's frame and margins taken off.
int textRoom(const QWidget* control)
{
    const QStyle* style = control->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    // For example, with a frame of 1 and a button margin of 6, the 322-pixel SHOW button leaves
    // 322 - 2 * 7 = 308 pixels.
    if (qobject_cast<const QPushButton*>(control))
        return control->width() - 2 * (frame + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control));
    // A line edit keeps two more pixels on each side of its text.
    return control->width() - 2 * (frame + 2);
}

// Gives `control` its design font, or a smaller size of it when `text` would not fit in it otherwise.
void fitFont(QWidget* control, const QString& text, int designPixels)
{
    QFont font = control->font();
    int pixels = designPixels;
    font.setPixelSize(pixels);
    // Shrinks one pixel at a time and stops at 6 pixels even if the text still does not fit.
    while (pixels > 6 && QFontMetrics(font).horizontalAdvance(text) > textRoom(control))
        font.setPixelSize(--pixels);
    control->setFont(font);
}

void setFieldText(QLineEdit* field, const std::string& text)
{
    field->setText(toQString(text));
    // A row longer than its field shows its beginning.
    field->setCursorPosition(0);
}

} // namespace

Calendar::Calendar(QWidget* parent)
    : SingleWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral(" Calendar"));
    // Fixed to match the controls' fixed geometry; weekdagen alone spans 673 of the 675 pixels.
    setFixedSize(675, 358);
    CreateControls();
    // Created hidden; callers place and show it, as View > Calendar does.
    hide();
}

void Calendar::CreateControls()
{
    const QColor white(Qt::white);
    const QFont system20 = designFont("System", 20, true);
    const QFont courier20 = designFont("Courier New", 20, true);
    const QFont row = designFont("Courier New", 24, true);

    TextField1
        = textField(this, "TextField1", { 159, 9, 109, 32 }, "Month nr.", system20, Qt::AlignHCenter, kPaleCyan, true);
    TextField2 = textField(this, "TextField2", { 339, 9, 56, 32 }, "Year", system20, Qt::AlignHCenter, kPaleCyan, true);
    weekdagen = textField(this, "weekdagen", { 0, 87, 673, 30 },
        "Sunday Monday Tuesday Wednesd.Thursday Friday Saturday", courier20, Qt::AlignHCenter, kPaleCyan, true);
    week1 = textField(this, "week1", { 14, 123, 645, 33 }, "", row, Qt::AlignLeft, kPaleCyan, true);
    PushButton1 = pushButton(this, "PushButton1", { 159, 50, 322, 30 }, "SHOW", designFont("Courier New", 18, false));
    week2 = textField(this, "week2", { 14, 159, 645, 33 }, "", row, Qt::AlignLeft, kPaleCyan, true);
    week3 = textField(this, "week3", { 14, 195, 645, 33 }, "", row, Qt::AlignLeft, kPaleCyan, true);
    week4 = textField(this, "week4", { 14, 231, 645, 33 }, "", row, Qt::AlignLeft, kPaleCyan, true);
    week5 = textField(this, "week5", { 14, 268, 645, 33 }, "", row, Qt::AlignLeft, kPaleCyan, true);
    week6 = textField(this, "week6", { 14, 305, 645, 33 }, "", row, Qt::AlignLeft, kPaleCyan, true);
    Maandnr = static_cast<EditField*>(
        textField(this, "Maandnr", { 277, 9, 41, 33 }, "", courier20, Qt::AlignLeft, white, false));
    jaartal = static_cast<EditField*>(
        textField(this, "jaartal", { 407, 9, 67, 33 }, "", courier20, Qt::AlignLeft, white, false));
    PushButton2 = pushButton(this, "PushButton2", { 582, 13, 73, 25 }, "Info", designFont("Courier New", 16, false));

    for (QLineEdit* week : { week1, week2, week3, week4, week5, week6 }) {
        week->setAttribute(Qt::WA_MacShowFocusRect, false);
        // Measured with 44 zeros, the widest digit sample for the columns where days stand. A
        // row's trailing blanks may therefore run past the field's visible width.
        fitFont(week, QString(kVisibleRowCharacters, QLatin1Char('0')), 24);
    }
    for (QLineEdit* label : { TextField1, TextField2, weekdagen })
        fitFont(label, label->text(), 20);

    QWidget* tabOrder[] = { PushButton1, Maandnr, jaartal, weekdagen, week1, week2, week3, week4, week5, week6,
        TextField1, TextField2, PushButton2 };
    // Each control is chained to the next, giving Tab the order listed above.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(PushButton1, &QPushButton::clicked, this, [this] { guarded([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { guarded([this] { PushButton2_Action(); }); });
    // The field callbacks return the handler's bool; if the handler throws, guarded makes that
    // false.
    Maandnr->mouseDown = [this](int x, int y) { return guarded([&] { return Maandnr_MouseDown(x, y); }); };
    Maandnr->keyDown = [this](const std::string& key) { return guarded([&] { return Maandnr_KeyDown(key); }); };
    jaartal->mouseDown = [this](int x, int y) { return guarded([&] { return jaartal_MouseDown(x, y); }); };
    jaartal->keyDown = [this](const std::string& key) { return guarded([&] { return jaartal_KeyDown(key); }); };
}

void Calendar::PushButton1_Action()
{
    Module1& m = Module1::instance();
    m.maand = leadingNumber(Maandnr->textBytes());
    m.jaar = leadingNumber(jaartal->textBytes());
    // A month or year of zero or below (which includes text with no leading number) does nothing,
    // and the grid keeps what it shows.
    if (m.maand <= 0 || m.jaar <= 0)
        return;
    // Only the month field is cleared for 13 or more. Out-of-range years are left to the drawing
    // functions, which then draw nothing.
    if (m.maand >= 13) {
        Maandnr->clear();
        return;
    }
    // For example, 9 and 1582 give "158209", which is Julian; 3 and 2024 give "202403", which is
    // Gregorian; year 99 gives the shorter key "9905", which is also Julian.
    m.jaarmaand = monthKey(m.jaar, m.maand);
    // Cleared so that MakeCal captions the month with its long date rather than keeping an earlier
    // override such as today's date from View > Calendar.
    m.DatumReturn = "";
    if (isJulianKey(m.jaarmaand))
        Juliaan();
    else
        MakeCal();
}

bool Calendar::Maandnr_MouseDown(int, int)
{
    // A click in either field puts SHOW back on the button and empties all six rows before a new
    // month is typed.
    setCaption("SHOW");
    Leeg();
    return false;
}

bool Calendar::Maandnr_KeyDown(const std::string& key)
{
    // Only a key that is exactly a carriage return draws the month.
    if (key.size() == 1 && key[0] == '\r')
        PushButton1_Action();
    return false;
}

bool Calendar::jaartal_MouseDown(int x, int y)
{
    return Maandnr_MouseDown(x, y);
}

bool Calendar::jaartal_KeyDown(const std::string& key)
{
    return Maandnr_KeyDown(key);
}

void Calendar::PushButton2_Action()
{
    const Module1& m = Module1::instance();
    const bool dutch = m.Taal == 1;
    Window2& text = Window2::instance();
    // Taal 1 selects the Dutch texts, which need a taller window.
    text.resize(585, dutch ? 540 : 515);
    // The help window's text area is widened only when a child with that name exists.
    if (auto* area = text.findChild<QWidget*>(QStringLiteral("TextArea1")))
        area->resize(570, area->height());
    text.setWindowTitle(dutch ? QStringLiteral("Kalender info") : QStringLiteral("Calendar Info"));
    text.MakeTekst(m.photo + (dutch ? "CalendarN.oms" : "CalendarE.oms"));
}

void Calendar::Event_Open()
{
    // Only Dutch relabels the window; other languages keep the English texts from CreateControls.
    // The labels are then refitted because the new texts differ in length.
    if (Module1::instance().Taal != 1)
        return;
    setWindowTitle(QStringLiteral("Kalender"));
    TextField1->setText(QStringLiteral("Maand nr.:"));
    TextField2->setText(QStringLiteral("Jaar :"));
    weekdagen->setText(QStringLiteral("Zondag Maandag  Dinsdag Woensd. Donderd. Vrijdag Zaterd."));
    for (QLineEdit* label : { TextField1, TextField2, weekdagen })
        fitFont(label, label->text(), 20);
}

void Calendar::Event_Close()
{
    Module1& m = Module1::instance();
    // Stores the content area's position, the same one restorePosition sets, so closing and
    // reopening puts the window in the same place.
    m.WindowCT = geometry().y();
    m.WindowCL = geometry().x();
    // The calendar's help text goes with it; a text window that does not exist is not made for this.
    if (Window2* text = Window2::existing())
        text->hide();
}

void Calendar::restorePosition()
{
    // Top and left are the content area's screen position, as the settings line keeps them.
    const Module1& m = Module1::instance();
    // Clamped before narrowing to int, so a damaged settings value such as 5000000000 becomes
    // 100000 instead of wrapping.
    const auto coordinate = [](int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -100000, 100000)); };
    setGeometry(QRect(QPoint(coordinate(m.WindowCL), coordinate(m.WindowCT)), size()));
}

void Calendar::setCaption(const std::string& caption)
{
    const QString text = toQString(caption);
    PushButton1->setText(text);
    fitFont(PushButton1, text, kCaptionPixels);
}

void Calendar::MakeCal()
{
    Module1& m = Module1::instance();
    // DatumReturn is passed as the caption override, so it replaces the long date only when it is
    // not empty.
    const auto drawn = gregorianMonth(m.jaar, m.maand, m.jaarmaand, m.DatumReturn);
    // A year beyond the date library's reach has no weekdays to draw: the last month stays.
    if (!drawn)
        return;
    // The typed year is kept in jaar2, because jaar now takes the computed year. For example, May
    // 1590 (key "159005", which sorts before "160001") leaves jaar at 1990.
    m.jaar2 = m.jaar;
    m.jaar = drawn->shiftedYear;
    PushButton1->setFocus();
    showMonth(drawn->layout);
}

void Calendar::Juliaan()
{
    const Module1& m = Module1::instance();
    // The Julian drawing takes its weekday and month-name tables from Module1. If those tables
    // lack a needed digit, nothing is shown and the grid is left as it was.
    if (const auto drawn = julianMonth(m.jaar, m.maand, m.jaarmaand, { m.dagmaand, m.Julia, m.maanden }))
        showMonth(*drawn);
}

void Calendar::Leeg()
{
    for (QLineEdit* week : { week1, week2, week3, week4, week5, week6 })
        week->clear();
}

void Calendar::showMonth(const MonthLayout& layout)
{
    QLineEdit* const weeks[] = { week1, week2, week3, week4, week5, week6 };
    // weeks is a fixed array of six, so each index matches one of the six row fields.
    for (size_t i = 0; i < layout.weeks.size(); ++i)
        setFieldText(weeks[i], layout.weeks[i]);
    // The caption is set last and refitted to the button, because a long date can be wider than
    // SHOW.
    setCaption(layout.caption);
}

} // namespace kalv
