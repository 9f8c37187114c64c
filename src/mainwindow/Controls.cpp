#include "Controls.h"

#include "base/Encoding.h"
#include "platform/MediaPlayback.h"
#include "platform/TextFit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>

#include <algorithm>

namespace kalv
{
namespace
{

// What the user types, pastes or drops ends at the most characters the field takes: what goes past
// them is left out, as typing leaves it out. The program's own texts (setText, which leaves the field
// unmodified) are shown whole, and an edit that does not lengthen the text (Backspace or Delete
// inside such a text) is taken as it is. maxLength would cut the program's texts too, and would
// refuse a long paste whole.
class TypingLimit : public QValidator
{
public:
    TypingLimit(int characters, QLineEdit* field)
        : QValidator(field)
        , m_characters(characters)
        , m_field(field)
        , m_shown(field->text())
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }
    State validate(QString& input, int& cursor) const override
    {
        if (input.size() <= m_characters || input.size() <= m_shown.size() || !m_field->isModified())
            return Acceptable;
        // The new characters end at the cursor; the text after it is the end of the text shown before.
        if (cursor < 0 || cursor > input.size() || !m_shown.endsWith(QStringView(input).mid(cursor)))
            return Invalid;
        const qsizetype kept = input.size() - cursor;
        qsizetype start = 0;
        const qsizetype latestStart = std::min<qsizetype>(cursor, m_shown.size() - kept);
        while (start < latestStart && input[start] == m_shown[start])
            ++start;
        const qsizetype excess = input.size() - m_characters;
        if (excess > cursor - start)
            return Invalid; // nothing new fits (a full field, or a longer text of the program's)
        input.remove(cursor - excess, excess);
        cursor -= static_cast<int>(excess);
        return Acceptable;
    }

private:
    int m_characters;
    QLineEdit* m_field;
    QString m_shown; // the text as it was before the edit being checked
};

} // namespace

EditField::EditField(QWidget* parent)
    : QLineEdit(parent)
{
}

std::string EditField::textBytes() const
{
    return text() == m_setText ? m_setBytes : fromQString(text());
}

void EditField::setTextBytes(const std::string& text)
{
    // The program's own texts (its phrases) are shown whole: smaller where the design size would cut
    // them, at the design size again for what the user types after them.
    if (!m_designFont)
        m_designFont = font();
    setFont(*m_designFont);
    ++m_textsSet;
    m_setBytes = text;
    m_setText = toQStringOneLine(text);
    setText(m_setText);
    fitFont(*this, { QLineEdit::text() });
}

void EditField::setTypingLimit(int characters)
{
    m_typingLimit = characters;
    setValidator(characters > 0 ? new TypingLimit(characters, this) : nullptr);
}

void EditField::keyPressEvent(QKeyEvent* event)
{
    if (keyDown) {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        std::string key = fromQString(event->text());
        if (enter)
            key.assign(1, '\r');
        if (!key.empty() && keyDown(key))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditField::mousePressEvent(QMouseEvent* event)
{
    if (mouseDown) {
        const QPoint position = event->position().toPoint();
        const bool consumed = mouseDown(position.x(), position.y());
        m_pairing.pressed(m_textsSet);
        if (consumed)
            return;
    }
    QLineEdit::mousePressEvent(event);
}

void EditField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (mouseDown && !m_pairing.secondClick(m_textsSet)) {
        handleAsPress(event, [this](QMouseEvent* press) { mousePressEvent(press); });
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    // An empty canvas lies over the lists without taking their clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void Canvas::setBackdrop(const QPixmap& picture)
{
    m_backdrop = picture;
    setAttribute(Qt::WA_TransparentForMouseEvents, m_backdrop.isNull());
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}

MoviePlayer::MoviePlayer(QWidget* parent)
    : QWidget(parent)
    , m_playback(new MediaPlayback(this))
{
    setFocusPolicy(Qt::StrongFocus);
}

void MoviePlayer::setControllerVisible(bool on)
{
    m_controllerVisible = on;
    m_playback->setControls(m_controllerVisible, m_volumeControlVisible);
}

void MoviePlayer::setVolumeControlVisible(bool on)
{
    m_volumeControlVisible = on;
    m_playback->setControls(m_controllerVisible, m_volumeControlVisible);
}

void MoviePlayer::setMovie(const std::string& file)
{
    m_movie = file;
    m_playing = false;
    m_playback->setSource(file);
    if (onMovieSet)
        onMovieSet(file);
    if (m_autoPlay && !file.empty())
        play();
}

void MoviePlayer::play()
{
    m_playing = !m_movie.empty();
    m_playback->play();
    if (onPlay)
        onPlay();
}

void MoviePlayer::stop()
{
    m_playing = false;
    m_playback->stop();
    if (onStop)
        onStop();
}

} // namespace kalv
