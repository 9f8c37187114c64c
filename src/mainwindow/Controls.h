#pragma once

#include "platform/PressPairing.h"

#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace kalv
{

class MediaPlayback;

// The search field: a one-line text field that reports each key press, and each mouse
// press with x, y inside the field, before its own handling; a report that returns true consumes the event.
// With mouseDown set, a double-click whose first click went elsewhere is reported as the press it is.
class EditField : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditField(QWidget* parent);

    // The key as a one-character Windows-1252 text; Enter and Return come as character 13.
    std::function<bool(const std::string& key)> keyDown;
    std::function<bool(int x, int y)> mouseDown;

    // The field's text as Windows-1252 bytes: those the program set, while the field still shows them.
    std::string textBytes() const;
    // Shows the text on its one line, a control byte as a blank, as the list boxes show it.
    void setTextBytes(const std::string& text);

    // The most characters the user can type or paste (what goes past them is left out); texts the
    // program sets are shown whole. 0: no limit.
    void setTypingLimit(int characters);
    int typingLimit() const { return m_typingLimit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_typingLimit = 0;
    uint64_t m_textsSet = 0; // times the program set the field's text
    PressPairing m_pairing;
    std::optional<QFont> m_designFont;
    std::string m_setBytes;
    QString m_setText; // m_setBytes as shown
};

// A drawing area whose backdrop picture is drawn at its top left corner, unscaled.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent);

    const QPixmap& backdrop() const { return m_backdrop; }
    void setBackdrop(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
};

// A movie or sound player on a window: keeps the player's settings and the file it was given,
// and plays it through the platform's media playback (video inside the control's area).
class MoviePlayer : public QWidget
{
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget* parent);

    bool autoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool on) { m_autoPlay = on; }
    bool controllerVisible() const { return m_controllerVisible; }
    void setControllerVisible(bool on);
    bool volumeControlVisible() const { return m_volumeControlVisible; }
    void setVolumeControlVisible(bool on);

    // The file the player was given (a native path), empty when none.
    const std::string& movie() const { return m_movie; }
    void setMovie(const std::string& file);
    bool isPlaying() const { return m_playing; }
    void play();
    void stop();

    // The real playback behind the control.
    MediaPlayback* playback() const { return m_playback; }

    // Hooks tests install to watch the player; playback goes on as well.
    std::function<void(const std::string& file)> onMovieSet;
    std::function<void()> onPlay;
    std::function<void()> onStop;

private:
    MediaPlayback* m_playback;
    std::string m_movie;
    bool m_autoPlay = false;
    bool m_controllerVisible = true;
    bool m_volumeControlVisible = true;
    bool m_playing = false;
};

} // namespace kalv
