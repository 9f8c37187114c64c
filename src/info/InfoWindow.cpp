/*
 * Builds the info window from a fixed layout of labels and two buttons, and fills it each time
 * Event_Open runs. CreateControls places every label through makeLabel, taking the site host from
 * Kalvoran.ini and the contact address once, at construction. Event_Open then writes the five
 * InfoLines and thirteen hint phrases from PL, centres the window over its parent, copies the main
 * window's status caption onto OUT and enables UPDATE from Module1. OUT closes the window, UPDATE
 * hands over to Window1::UpdateNow, and Return or Enter hides it.
 */
#include "info/InfoWindow.h"

#include "base/Encoding.h"
#include "info/InfoTexts.h"
#include "mainwindow/Window1.h"
#include "platform/Fonts.h"
#include "platform/TextFit.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace kalv
{
namespace
{

const QColor Background(0xB2, 0xFB, 0xFF);

// A handler's failure ends the handler, never the program.
template <typename F> void guarded(F handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        qWarning("Kalvoran: the info window stopped: %s", error.what());
    }
}

// The design's text sizes are pixels, like its positions.
QFont designFont(const char* name, int pixels, bool bold = false)
{
    QFont font = programFont(name, 0, bold);
    // A size of 0, as the UPDATE button asks, leaves the pixel size that programFont chose.
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

// One row of the design: the object name, the geometry in pixels, the font name and pixel size,
// the horizontal alignment, and the design text used when no text is passed.
struct LabelLayout {
    const char* name;
    int left, top, width, height;
    const char* font;
    int size;
    Qt::Alignment align;
    const char* text;
};

QLabel* makeLabel(QWidget* window, const LabelLayout& layout, const std::string& text = {})
{
    auto* label = new QLabel(window);
    label->setObjectName(QString::fromLatin1(layout.name));
    label->setGeometry(layout.left, layout.top, layout.width, layout.height);
    label->setFont(designFont(layout.font, layout.size));
    // Vertical centring is always added, so the layouts give only the horizontal part.
    label->setAlignment(layout.align | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    // An empty passed text falls back to the design text, so Label6, with both empty, stays blank
    // until Event_Open.
    label->setText(toQStringOneLine(text.empty() ? std::string(layout.text) : text));
    return label;
}

void setColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void setPlain(QLabel* label, const std::string& bytes)
{
    // Unlike makeLabel, this goes through setFittedCaption; Event_Open uses it for every text it
    // rewrites at each opening.
    setFittedCaption(*label, toQStringOneLine(bytes));
}

} // namespace

InfoWindow::InfoWindow(QWidget* parent)
    : SingleWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InfoWindow"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(400, 560);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    setPalette(palette);
    setAutoFillBackground(true);
    CreateControls();
    hide();
}

void InfoWindow::CreateControls()
{
    const Qt::Alignment C = Qt::AlignHCenter;
    const Qt::Alignment L = Qt::AlignLeft;
    // Kalvoran.ini is read once here, so a changed site address shows only in a newly created
    // window.
    const std::string host = siteHost(readKalvoranIni(Module1::instance().photo).siteAddress);
    const std::string contact = contactAddress;

    Label8 = makeLabel(this, { "Label8", 20, 5, 329, 20, "System", 12, C, "" }, " Emails:  " + contact);
    StaticText3 = makeLabel(this, { "StaticText3", 100, 25, 30, 20, "System", 12, L, "Site:" });
    Label9 = makeLabel(this, { "Label9", 130, 25, 144, 20, "System", 12, L, "" }, host);
    // Copies the font that makeLabel set and adds the underline, so its size and family stay as
    // designed.
    QFont underlined = Label9->font();
    underlined.setUnderline(true);
    Label9->setFont(underlined);
    Label6 = makeLabel(this, { "Label6", 7, 55, 380, 20, "Courier", 12, C, "" });
    Label6a = makeLabel(this, { "Label6a", 25, 75, 360, 20, "Courier", 12, L, "6a" });
    Label7 = makeLabel(this, { "Label7", 25, 95, 360, 20, "Courier", 12, L, "7" });
    Label7a = makeLabel(this, { "Label7a", 25, 115, 360, 20, "Courier", 12, L, "7a" });
    Label10 = makeLabel(this, { "Label10", 25, 135, 360, 20, "Courier", 12, L, "10" });
    StaticText1 = makeLabel(this, { "StaticText1", 7, 160, 386, 20, "System", 12, C, "Find Member" });
    StaticText2 = makeLabel(this, { "StaticText2", 7, 180, 386, 20, "System", 12, C, "typing Member" });
    Label13 = makeLabel(this, { "Label13", 7, 200, 385, 22, "System", 12, C, "For out of" });
    Label1 = makeLabel(this, { "Label1", 7, 240, 386, 20, "System", 12, C, "After displaying" });
    Label1a = makeLabel(this, { "Label1a", 7, 260, 386, 20, "System", 12, C, "button with text" });
    Label2 = makeLabel(this, { "Label2", 7, 280, 386, 20, "System", 12, C, "Clicking the following" });
    Label2a = makeLabel(this, { "Label2a", 7, 300, 386, 20, "System", 12, C, "photograph or video" });
    Label11 = makeLabel(this, { "Label11", 7, 320, 386, 20, "System", 12, C, "Stop is back" });
    Label12 = makeLabel(this, { "Label12", 30, 340, 338, 20, "System", 12, C, "explaning" });
    setColor(Label12, QColor(0x00, 0x00, 0xFE));
    Label14 = makeLabel(this, { "Label14", 20, 409, 365, 20, "System", 11, C, "warning: Don't move" });
    // Replaces the 11-pixel font with a bold one of the same size.
    Label14->setFont(designFont("System", 11, true));
    Label3 = makeLabel(this, { "Label3", 7, 429, 386, 20, "System", 12, C, "Do you have better" });
    Label3a = makeLabel(this, { "Label3a", 7, 450, 386, 20, "System", 12, C, "documents or video" });
    Label4 = makeLabel(this, { "Label4", 7, 470, 386, 20, "System", 12, C, "Please send these" });
    Label5 = makeLabel(this, { "Label5", 1, 489, 400, 20, "System", 14, C, "" }, contact);
    QFont italic = Label5->font();
    italic.setItalic(true);
    Label5->setFont(italic);
    setColor(Label5, QColor(0x00, 0x00, 0xFF));

    Command2 = new QPushButton(QStringLiteral("UPDATE"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(30, 519, 81, 30);
    Command2->setFont(designFont("System", 0));
    // Starts disabled; Event_Open enables it from m.Update.
    Command2->setEnabled(false);
    Command1 = new QPushButton(QStringLiteral("OUT"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(279, 519, 81, 30);
    Command1->setFont(designFont("System", 14));
    for (QPushButton* button : { Command1, Command2 }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { Command1_Action(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guarded([this] { Command2_Action(); }); });
}

void InfoWindow::Event_Open()
{
    const Module1& m = Module1::instance();
    const InfoLines lines = infoLines(m);
    setPlain(Label6, lines.dataSet);
    setPlain(Label6a, lines.started);
    setPlain(Label7, lines.dataDate);
    setPlain(Label7a, lines.photoDate);
    setPlain(Label10, lines.version);
    // Phrases 44 to 56 go to these labels in this order, so the array order must match the phrase
    // numbering.
    QLabel* const hints[] = { StaticText1, StaticText2, Label13, Label1, Label1a, Label2, Label2a, Label11, Label12,
        Label14, Label3, Label3a, Label4 };
    size_t phrase = 44;
    for (QLabel* hint : hints)
        setPlain(hint, m.PL[phrase++]);

    // Centred over the window in front, the main window when opened from there.
    if (QWidget* parent = parentWidget())
        move(parent->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    if (const Window1* main = Window1::existing())
        setFittedCaption(*Command1, wholeCaption(*main->CommandStat));
    Command2->setEnabled(m.Update);
}

void InfoWindow::Command1_Action()
{
    Close();
}

void InfoWindow::Command2_Action()
{
    if (Window1* main = Window1::existing())
        main->UpdateNow();
}

bool InfoWindow::Event_KeyDown(const std::string& key)
{
    // Return and Enter arrive here as a carriage return, translated by keyPressEvent.
    if (key == "\r" || key == "\x03")
        hide();
    return false;
}

void InfoWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Other keys pass their typed text, which is empty for keys such as the arrows.
    const std::string key = enter ? std::string(1, '\r') : fromQString(event->text());
    guarded([&] { Event_KeyDown(key); });
    // The base class sees every key after the handler has run, even once the window is hidden.
    SingleWindow::keyPressEvent(event);
}

} // namespace kalv
