#include "SoundPlayer.h"

#include "base/Encoding.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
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
        const QString path = toQString(file);
        if (!QFileInfo(path).isFile() || !QCoreApplication::instance())
            return;
        // Owned by the application object, so it outlives every window and plays to its end.
        if (!m_player) {
            m_player = new QMediaPlayer(QCoreApplication::instance());
            m_player->setAudioOutput(new QAudioOutput(m_player));
        }
        m_player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        m_player->play();
    }

private:
    QPointer<QMediaPlayer> m_player;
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
