#include "SoundPlayer.h"

#include "base/Encoding.h"
#include "base/FileRead.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace kalv
{
namespace
{

class SystemSoundPlayer : public SoundPlayer
{
public:
    void playOnce(const std::string& file) override
    {
        // The player opens the file by name itself: only what the regular-file reader would read is
        // handed on, never a FIFO or a device to wait on.
        if (!isRegularFile(file) || !QCoreApplication::instance())
            return;
        const QString path = pathToQString(file);
        // A player of its own for every sound, owned by the application object: a sound started
        // while another still plays leaves that one to play to its end, and each goes away when
        // it has ended or cannot be played.
        auto* player = new QMediaPlayer(QCoreApplication::instance());
        player->setAudioOutput(new QAudioOutput(player));
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                player->deleteLater();
        });
        QObject::connect(player, &QMediaPlayer::errorOccurred, player, [player] { player->deleteLater(); });
        player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        player->play();
    }
};

SoundPlayer*& installed()
{
    static SoundPlayer* replacement = nullptr;
    return replacement;
}

} // namespace

SoundPlayer& SoundPlayer::current()
{
    static SystemSoundPlayer system;
    return installed() ? *installed() : system;
}

SoundPlayer* SoundPlayer::install(SoundPlayer* replacement)
{
    SoundPlayer* previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace kalv
