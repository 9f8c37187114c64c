/*
 * Shows a whole text file in a window of its own with a monospaced, word-wrapped text area. The
 * constructor builds the window hidden, with the text area at a fixed place in dark blue on white;
 * the size setters pass the callers' values straight to resize. MakeTekst hides the window, reads
 * the file, turns CR and CR LF into LF, puts the caret at the start, moves the window beside the
 * main window when there is one and shows it in front.
 */
#include "Window2.h"

#include "base/Encoding.h"
#include "mainwindow/Window1.h"
#include "platform/MessageBox.h"
#include "reports/TextFile.h"
#include "startup/Module1.h"

#include <QFont>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kalv
{
namespace
{

// Line ends as the file has them, shown as line breaks.
std::string withNewlines(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // Each CR becomes one LF and a CR LF pair counts once, so a\r\nb\rc gives three lines; bare LF
    // bytes pass unchanged.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(bytes[i]);
        }
    }
    return out;
}

} // namespace

Window2::Window2(QWidget* parent)
    : SingleWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Window2"));
    setWindowTitle(QStringLiteral("Calendar Info"));
    resize(585, 540);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextArea1"));
    // Anchored to the left and top: it neither moves nor grows with the window.
    m_text->setGeometry(7, 0, 570, 530);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setTabChangesFocus(true);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x54));
    palette.setColor(QPalette::Base, Qt::white);
    m_text->setPalette(palette);
    // Stays hidden until MakeTekst has a text for it.
    hide();
}

void Window2::setWidth(int width)
{
    resize(width, height());
}

void Window2::setHeight(int height)
{
    resize(width(), height);
}

void Window2::setTextAreaWidth(int width)
{
    m_text->resize(width, m_text->height());
}

void Window2::MakeTekst(const std::string& path)
{
    hide();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(12);
    m_text->setFont(font);

    // Read first: a file that cannot be read leaves the former text in place.
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) {
        const bool dutch = Module1::instance().Taal == 1;
        msgBoxNaming(
            dutch ? "Het bestand " : "The file ", path, dutch ? " kan niet gelezen worden." : " cannot be read.");
        return;
    }
    m_text->setPlainText(toQString(withNewlines(*bytes)));
    // The caret goes to the start so the view opens at the first line.
    QTextCursor cursor = m_text->textCursor();
    cursor.movePosition(QTextCursor::Start);
    m_text->setTextCursor(cursor);

    // With no main window, the text window keeps its former place.
    if (Window1* main = Window1::existing()) {
        QRect frame = geometry();
        frame.moveTopLeft(QPoint(static_cast<int>(main->windowLeft() + 400), static_cast<int>(main->windowTop() + 60)));
        setGeometry(frame);
    }
    show();
    raise();
    activateWindow();
}

} // namespace kalv
