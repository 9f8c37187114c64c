#include "Controls.h"

#include "base/Encoding.h"
#include "platform/MediaPlayback.h"
#include "platform/TextFit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>

namespace kalv
{
namespace
{

// A line edit checks its validator on what the user types and pastes, never on setText, so a
// length limit here leaves the program's own texts whole (maxLength would cut them too).
class TypingLimit : public QValidator
{
public:
    TypingLimit(int characters, QObject* parent)
        : QValidator(parent)
        , m_characters(characters)
    {
    }
    State validate(QString& input, int&) const override
    {
        return input.size() <= m_characters ? Acceptable : Invalid;
    }

private:
    int m_characters;
};

} // namespace

EditField::EditField(QWidget* parent)
    : QLineEdit(parent)
{
}

std::string EditField::textBytes() const
{
    return fromQString(text());
}

void EditField::setTextBytes(const std::string& text)
{
    // The program's own texts (its phrases) are shown whole: smaller where the design size would cut
    // them, at the design size again for what the user types after them.
    if (!m_designFont)
        m_designFont = font();
    setFont(*m_designFont);
    setText(toQString(text));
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
        if (mouseDown(position.x(), position.y()))
            return;
    }
    QLineEdit::mousePressEvent(event);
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
