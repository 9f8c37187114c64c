/*
 * Builds the start-up default dialog from six fixed-position controls and runs its two buttons.
 * Window1's menu action fills the two X labels with the current and offered member names and shows
 * it; OK copies the offered setting and name over the start-up ones and has the main window save
 * them, while Cancel and the close box only hide it. Each handler runs inside guarded, so a
 * std::exception is logged and ends only that handler.
 */
#include "info/DefaultWindow.h"

#include "mainwindow/Window1.h"
#include "platform/Fonts.h"
#include "startup/Module1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace kalv
{
namespace
{

// Exceptions not derived from std::exception are not caught here and still propagate.
template <typename F> void guarded(F handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        qWarning("Kalvoran: the start-up default dialog stopped: %s", error.what());
    }
}

QFont systemFont()
{
    // The 12-pixel size set afterwards overrides whatever size programFont chose.
    QFont font = programFont("System", 0);
    font.setPixelSize(12);
    return font;
}

// Returns the control with its own type, so label and button can go on configuring it.
template <typename W> W* place(W* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    control->setFont(systemFont());
    return control;
}

QLabel* label(QWidget* window, const char* name, const char* text, int left, int top, int width, int height)
{
    auto* made = place(new QLabel(window), name, left, top, width, height);
    made->setTextFormat(Qt::PlainText);
    made->setText(QString::fromLatin1(text));
    return made;
}

QPushButton* button(QWidget* window, const char* name, const char* text, int left, int top, int width, int height)
{
    auto* made = place(new QPushButton(QString::fromLatin1(text), window), name, left, top, width, height);
    // Neither button is made a default, so Return does not press OK or Cancel of its own.
    made->setAutoDefault(false);
    made->setDefault(false);
    return made;
}

} // namespace

DefaultWindow::DefaultWindow(QWidget* parent)
    : SingleWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("DefaultWindow"));
    setWindowTitle(QStringLiteral("Default listing start-up"));
    // Wider than first designed: a record text of 27 characters and its member number must fit.
    setFixedSize(300, 174);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xB2, 0xFB, 0xFF));
    setPalette(palette);
    setAutoFillBackground(true);
    CreateControls();
    hide();
}

void DefaultWindow::CreateControls()
{
    LabelDef1 = label(this, "LabelDef1", "The Default setting now is:", 20, 14, 200, 20);
    // The X is a placeholder; _ViewDefault_Action sets this label to DefaultNaam and LabelDef4 to
    // DefNaam before each showing.
    LabelDef2 = label(this, "LabelDef2", "X", 10, 46, 280, 20);
    LabelDef3 = label(this, "LabelDef3", "New  Default setting will be:", 20, 84, 200, 20);
    LabelDef4 = label(this, "LabelDef4", "X", 10, 116, 280, 20);
    CommandDef1 = button(this, "CommandDef1", "OK", 20, 148, 69, 20);
    CommandDef2 = button(this, "CommandDef2", "Cancel", 211, 148, 69, 20);
    connect(CommandDef1, &QPushButton::clicked, this, [this] { guarded([this] { CommandDef1_Action(); }); });
    connect(CommandDef2, &QPushButton::clicked, this, [this] { guarded([this] { CommandDef2_Action(); }); });
}

void DefaultWindow::CommandDef1_Action()
{
    Module1& m = Module1::instance();
    // The settings change before Remember below, so the saved line already holds the new start-up
    // member.
    m.default_ = m.def;
    m.DefaultNaam = m.DefNaam;
    m.DefaultEnable = false;
    hide();
    // With no main window the change stays in memory only.
    if (Window1* main = Window1::existing())
        main->Remember();
}

void DefaultWindow::CommandDef2_Action()
{
    hide();
}

void DefaultWindow::Event_Close()
{
    hide();
}

void DefaultWindow::closeEvent(QCloseEvent* event)
{
    // The dialog is kept for its next use; closing it only hides it.
    guarded([this] { Event_Close(); });
    // Ignoring the event keeps the widget alive, since Event_Close has already hidden it.
    event->ignore();
}

} // namespace kalv
