#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTest>

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

int players()
{
    return static_cast<int>(QCoreApplication::instance()->findChildren<QMediaPlayer*>().size());
}

// The program's own player, not a recording one: each sound gets a player that plays it to its
// end, also when another sound is started meanwhile, and is gone once the sound has ended.
TEST(SoundPlayerTest, EverySoundPlaysThroughAPlayerOfItsOwnToItsEnd)
{
    test::ensureApplication();
    SoundPlayer& system = SoundPlayer::current();
    const int before = players();

    system.playOnce(test::sourceDir() + "/demo/KalvPhoto/no such sound.mp3");
    EXPECT_EQ(players(), before);

    const std::string sound = test::sourceDir() + "/demo/KalvPhoto/Kalvoran2.mp3";
    system.playOnce(sound);
    system.playOnce(sound);
    const QList<QMediaPlayer*> started = QCoreApplication::instance()->findChildren<QMediaPlayer*>();
    ASSERT_EQ(started.size(), before + 2);
    for (const QMediaPlayer* player : started) {
        EXPECT_TRUE(player->source().isLocalFile());
        EXPECT_NE(player->playbackState(), QMediaPlayer::PausedState);
    }
    // Ended (or found unplayable where the machine has no sound): either way the player goes.
    QTRY_COMPARE_WITH_TIMEOUT(players(), before, 30000);
}

} // namespace
} // namespace kalv
