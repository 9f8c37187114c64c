/*
 * Plays a media file inside a given widget area with Qt Multimedia, drawing video itself through a
 * VideoView that converts frames on the processor. MediaPlayback builds the player, audio output,
 * view and control bar lazily in start(), which setSource calls. play, stop and the queries do
 * nothing before that. setControls stores which parts of the bar show, and updateBar applies it
 * again on each playback state change.
 */
#include "MediaPlayback.h"

#include "base/Encoding.h"
#include "base/FileRead.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace kalv
{

namespace
{

int clampByte(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// A frame as a picture, converted on the processor: the toolkit's own conversion may look for a
// graphics context first, which on a plain X server can stall the pipeline.
QImage frameImage(QVideoFrame frame)
{
    // A frame that cannot be mapped gives a null image, which the view paints as black.
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    const int width = frame.width();
    const int height = frame.height();
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    QImage image;
    const QImage::Format direct = QVideoFrameFormat::imageFormatFromPixelFormat(format);
    if (direct != QImage::Format_Invalid) {
        // copy() is needed because this QImage only wraps the mapped memory that unmap releases.
        image = QImage(frame.bits(0), width, height, frame.bytesPerLine(0), direct).copy();
    } else if (format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12
        || format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21) {
        image = QImage(width, height, QImage::Format_RGB32);
        const bool interleaved = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
        // YV12 stores V before U, and NV21 interleaves V first.
        const bool vFirst = format == QVideoFrameFormat::Format_YV12 || format == QVideoFrameFormat::Format_NV21;
        for (int y = 0; y < height; ++y) {
            const uchar* luma = frame.bits(0) + y * frame.bytesPerLine(0);
            const uchar* c1 = frame.bits(1) + (y / 2) * frame.bytesPerLine(1);
            // NV12 and NV21 alternate U and V in plane 1, so the second component sits one byte
            // after the first.
            const uchar* c2 = interleaved ? c1 + 1 : frame.bits(2) + (y / 2) * frame.bytesPerLine(2);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // For x = 5, planar data reads index 2; interleaved data reads the pair starting
                // at byte 4.
                const int chroma = interleaved ? (x / 2) * 2 : x / 2;
                const int u = (vFirst ? c2 : c1)[chroma] - 128;
                const int v = (vFirst ? c1 : c2)[chroma] - 128;
                // BT.601 limited-range coefficients scaled by 256, with +128 rounding before >>8.
                // Example: luma 235 with u = v = 0 gives 298 * 219 = 65262, and (65262 + 128) >> 8
                // = 255, which is white.
                const int l = 298 * (luma[x] - 16);
                out[x] = qRgb(clampByte((l + 409 * v + 128) >> 8), clampByte((l - 100 * u - 208 * v + 128) >> 8),
                    clampByte((l + 516 * u + 128) >> 8));
            }
        }
    }
    frame.unmap();
    return image;
}

} // namespace

// Paints the last frame its sink received, scaled to fit and centred on black. Painting the
// frames ourselves works on every platform plugin, also without a GPU or a window system.
class VideoView : public QWidget
{
public:
    explicit VideoView(QWidget* parent)
        : QWidget(parent)
        , m_sink(new QVideoSink(this))
    {
        // paintEvent fills the whole rect first, so Qt need not clear the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Invalid frames are skipped, so the last picture stays; m_count counts only frames that
        // were shown.
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (!frame.isValid())
                return;
            m_frame = frameImage(frame);
            ++m_count;
            update();
        });
    }

    QVideoSink* sink() const { return m_sink; }
    int count() const { return m_count; }
    // Drops the last picture so a new source does not start under the old one.
    void reset()
    {
        m_count = 0;
        m_frame = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (m_frame.isNull())
            return;
        // Example: a 1920x1080 frame in a 400x300 view becomes 400x225, centred with black bands
        // above and below.
        const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    }

private:
    QVideoSink* m_sink;
    QImage m_frame;
    int m_count = 0;
};

MediaPlayback::MediaPlayback(QWidget* area)
    : QObject(area)
    , m_area(area)
{
}

MediaPlayback::~MediaPlayback() = default;

void MediaPlayback::start()
{
    // Runs once; every object is parented, so it is destroyed with this object or the area.
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);

    // The area gets a column layout: the view takes all spare height, and the bar sits below it.
    auto* column = new QVBoxLayout(m_area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_view = new VideoView(m_area);
    column->addWidget(m_view, 1);
    m_player->setVideoSink(m_view->sink());

    m_bar = new QWidget(m_area);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(2, 1, 2, 1);
    m_playButton = new QToolButton(m_bar);
    m_playButton->setAutoRaise(true);
    m_position = new QSlider(Qt::Horizontal, m_bar);
    m_volume = new QSlider(Qt::Horizontal, m_bar);
    m_volume->setRange(0, 100);
    m_volume->setValue(100);
    m_volume->setMaximumWidth(70);
    row->addWidget(m_playButton);
    row->addWidget(m_position, 1);
    row->addWidget(m_volume);
    column->addWidget(m_bar);

    connect(m_playButton, &QToolButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { updateBar(); });
    // Durations and positions are both in milliseconds, so the slider maps one to one.
    connect(m_player, &QMediaPlayer::durationChanged, this,
        [this](qint64 duration) { m_position->setRange(0, static_cast<int>(duration)); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // While the user drags, playback updates leave the slider where the user holds it.
        if (!m_position->isSliderDown())
            m_position->setValue(static_cast<int>(position));
    });
    // sliderMoved comes only from user drags, so setValue above does not cause a seek.
    connect(m_position, &QSlider::sliderMoved, this, [this](int position) { m_player->setPosition(position); });
    // Slider 0..100 becomes a volume of 0.0..1.0.
    connect(m_volume, &QSlider::valueChanged, this, [this](int value) { m_audio->setVolume(value / 100.0f); });
    updateBar();
}

void MediaPlayback::updateBar()
{
    // Before start() there is no bar; the stored choices are applied when start() calls this.
    if (!m_bar)
        return;
    // The volume slider shows in either mode; the play button and position slider show only with
    // the controller.
    m_bar->setVisible(m_controller || m_volumeShown);
    m_playButton->setVisible(m_controller);
    m_position->setVisible(m_controller);
    m_volume->setVisible(m_volumeShown || m_controller);
    const bool playing = m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
    m_playButton->setIcon(m_area->style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void MediaPlayback::setSource(const std::string& file)
{
    // An empty source before any playback does not create the player.
    if (file.empty() && !m_player)
        return;
    start();
    m_player->stop();
    // An empty source first: the same name given again is read anew.
    m_player->setSource(QUrl());
    if (m_view)
        m_view->reset();
    // The player opens the file by name itself, on this thread: a FIFO or a device in its place
    // would hold the window up, so only what the regular-file reader would read is handed on.
    if (file.empty() || !isRegularFile(file))
        return;
    const QFileInfo info(pathToQString(file));
    // Made absolute so that fromLocalFile gives a full file URL.
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void MediaPlayback::play()
{
    // Ignored when the last source was empty or refused.
    if (m_player && !m_player->source().isEmpty())
        m_player->play();
}

void MediaPlayback::stop()
{
    if (m_player)
        m_player->stop();
}

void MediaPlayback::setControls(bool controller, bool volume)
{
    m_controller = controller;
    m_volumeShown = volume;
    updateBar();
}

int MediaPlayback::framesShown() const
{
    // Counts the frames since the last setSource, because setSource resets the view.
    return m_view ? m_view->count() : 0;
}

QVideoSink* MediaPlayback::videoSink() const
{
    return m_view ? m_view->sink() : nullptr;
}

} // namespace kalv
