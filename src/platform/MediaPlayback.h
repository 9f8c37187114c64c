#pragma once

#include <QObject>
#include <QPointer>

#include <string>

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoSink;
class QWidget;

namespace kalv
{

class VideoView;

// Real playback for one player area of a window: video shown in the area above a bar of
// controls, sound through the system's audio output. The media back-end is started only when the
// first file is given, so a player that never plays costs nothing.
class MediaPlayback : public QObject
{
    Q_OBJECT
public:
    explicit MediaPlayback(QWidget* area);
    ~MediaPlayback() override;

    // A native path; an empty one unloads. The same path given again is loaded anew (its file
    // may have been replaced meanwhile).
    void setSource(const std::string& file);
    void play();
    void stop();
    // The bar under the video: the full controls, or the volume control alone.
    void setControls(bool controller, bool volume);

    // The back-end's player, nullptr until a file was given.
    QMediaPlayer* player() const { return m_player; }
    QVideoSink* videoSink() const;
    // Video frames that reached the view since the last file was given.
    int framesShown() const;

private:
    void start();
    void updateBar();

    QWidget* m_area;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QPointer<VideoView> m_view;
    QPointer<QWidget> m_bar;
    QPointer<QToolButton> m_playButton;
    QPointer<QSlider> m_position;
    QPointer<QSlider> m_volume;
    bool m_controller = true;
    bool m_volumeShown = true;
};

} // namespace kalv
