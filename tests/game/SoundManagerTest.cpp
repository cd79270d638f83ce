// The game's sound front: effects at their fixed volume, one music track with fades, and the
// player's sound switch.

#include <gtest/gtest.h>

#include <memory>

#include "game/CommonData.h"
#include "game/GameComponents.h"
#include "game/SceneBase.h"
#include "game/SceneManager.h"
#include "game/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "tests/framework/sound/SoundTestSupport.h"
#include "tests/support/CodeSceneSource.h"

using namespace SoundTest;
using Project::SoundId;
using GameSound = Project::SoundManager;

namespace {

struct GameSoundManagerTest : SoundFixture {
    bool soundOn = true;
    GameSound& game = *GameSound::Instance();

    GameSoundManagerTest() {
        // The singleton outlives each test's world: start from no track.
        game.StopBgm(false);
        game.SetSoundOnQuery([this] { return soundOn; });
    }
    // Runs before the base destructor drops the world, so the track is released while the
    // framework manager still exists. The query captures this fixture, so it must be cleared, or
    // the singleton would call into a destroyed object.
    ~GameSoundManagerTest() override {
        game.StopBgm(false);
        game.SetSoundOnQuery({});
    }
};

TEST_F(GameSoundManagerTest, ConstantsAreTheGamesTuning) {
    EXPECT_FLOAT_EQ(GameSound::BGM_FADE_TIME, 0.75f);
    EXPECT_FLOAT_EQ(GameSound::SE_VOLUME_DEFAULT, 0.5f);
    // The literal is the float nearest to 0.35, which is why the other tests can write 0.35f.
    EXPECT_EQ(GameSound::BGM_VOLUME_DEFAULT, 0.3499999940395355f);
    EXPECT_EQ(GameSound::Instance(), &game);
}

TEST_F(GameSoundManagerTest, EffectPlaysAtHalfVolumeWithoutFade) {
    game.PreloadSe(SoundId::Tap);
    auto tap = game.PlaySe(SoundId::Tap, true, 1.5f);
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->Used());
    EXPECT_EQ(tap->Id(), 1);
    EXPECT_TRUE(tap->Source()->IsPlaying());
    EXPECT_TRUE(tap->Source()->Loop());
    EXPECT_FLOAT_EQ(tap->Source()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(tap->Source()->Pitch(), 1.5f);
    // A second tap in the same instant is refused.
    EXPECT_EQ(game.PlaySe(SoundId::Tap), nullptr);
}

TEST_F(GameSoundManagerTest, EffectWithSoundOffIsAnInertHandle) {
    soundOn = false;
    auto tap = game.PlaySe(SoundId::Tap);
    // With sound off the caller still gets a handle, so it can call Play on it without a check.
    // The handle has no source and takes nothing from the pool. Null is kept for other cases, such
    // as a missing clip or a refused repeat.
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->Used());
    EXPECT_EQ(tap->Source(), nullptr);
    tap->Play(false, 1, 1, 0);
    EXPECT_FALSE(tap->Used());
    EXPECT_EQ(UsedCount(), 0);
}

TEST_F(GameSoundManagerTest, MissingEffectClipIsNone) { EXPECT_EQ(game.PlaySe(static_cast<SoundId>(42)), nullptr); }

TEST_F(GameSoundManagerTest, SameTrackTwiceIsNotRestarted) {
    game.PlayBgm(2);
    auto track = game.Bgm();
    ASSERT_NE(track, nullptr);
    Run(10);
    game.PlayBgm(2);
    EXPECT_EQ(game.Bgm(), track);
    EXPECT_FLOAT_EQ(track->StartTime(), 0.0f);
    // Ten frames make 0.5 s. The clip's position has reached it without a jump back to zero, so
    // the second PlayBgm left the running track alone.
    EXPECT_NEAR(track->Source()->Time(), 0.5f, 1e-5f);
    EXPECT_EQ(UsedCount(), 1);
}

TEST_F(GameSoundManagerTest, NewTrackStopsTheOldAtOnceAndFadesIn) {
    game.PlayBgm(2);
    auto two = game.Bgm();
    Run(20);
    EXPECT_NEAR(two->Source()->Volume(), 0.35f, 1e-6f);
    game.PlayBgm(3);
    auto three = game.Bgm();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Id(), 3);
    EXPECT_EQ(three->Source()->Clip(), manager->Preload(Bgm, 3));
    EXPECT_EQ(game.BgmId(), 3);
    // Only the new track is in use right after the change, so the old one was released without a
    // fade; only the incoming track fades.
    EXPECT_EQ(UsedCount(), 1);
    EXPECT_TRUE(three->Source()->Loop());
    EXPECT_FLOAT_EQ(three->Source()->Volume(), 0.0f);
    Run(5);
    // Five frames are 0.25 s, a third of the fade, so a third of the full volume is reached; ten
    // more complete it.
    EXPECT_NEAR(three->Source()->Volume(), 0.35f / 3, 1e-5f);
    Run(10);
    EXPECT_NEAR(three->Source()->Volume(), 0.35f, 1e-6f);
}

TEST_F(GameSoundManagerTest, TrackStartedWithSoundOffWaitsPausedAndFadesInOnResume) {
    soundOn = false;
    game.PlayBgm(2);
    auto track = game.Bgm();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->Used());
    EXPECT_TRUE(track->Source()->IsPaused());
    // These two seconds are longer than the whole fade, yet the volume stays at 0: the fade stands
    // still while the track is paused and starts from its beginning on resume.
    Run(40);
    EXPECT_FLOAT_EQ(track->Source()->Volume(), 0.0f);
    soundOn = true;
    game.PauseBgm(false);
    EXPECT_TRUE(track->Source()->IsPlaying());
    Run(5);
    EXPECT_NEAR(track->Source()->Volume(), 0.35f / 3, 1e-5f);
    game.PauseBgm(true);
    EXPECT_TRUE(track->Source()->IsPaused());
}

TEST_F(GameSoundManagerTest, StopWithFadeFadesOutAndTheSameTrackCanStartAgain) {
    game.PlayBgm(2);
    Run(20);
    auto old = game.Bgm();
    game.StopBgm(true);
    // The track is forgotten as soon as the fade-out starts, although its sound still plays. That
    // is what lets the same number start again below: the id is already -1, so it does not count
    // as the running track.
    EXPECT_EQ(game.Bgm(), nullptr);
    EXPECT_EQ(game.BgmId(), -1);
    Run(5);
    EXPECT_NEAR(old->Source()->Volume(), 0.35f * 2 / 3, 1e-5f);
    game.PlayBgm(2);
    auto again = game.Bgm();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, old);
    // The old sound is still fading out while the new one fades in, so two are in use. Ten more
    // frames complete the old one's 15, and it is released.
    EXPECT_EQ(UsedCount(), 2);
    Run(10);
    EXPECT_FALSE(old->Used());
    EXPECT_TRUE(again->Used());
}

TEST_F(GameSoundManagerTest, StopWithoutFadeReleasesAtOnce) {
    game.PlayBgm(2);
    auto track = game.Bgm();
    game.StopBgm(false);
    EXPECT_FALSE(track->Used());
    EXPECT_EQ(game.BgmId(), -1);
    game.StopBgm(false);  // nothing playing: nothing happens
    game.PauseBgm(true);
    EXPECT_EQ(UsedCount(), 0);
}

TEST_F(GameSoundManagerTest, MissingTrackIsRememberedSoAskingAgainDoesNothing) {
    QuiverTest::LogCapture log;
    game.PlayBgm(77);
    EXPECT_EQ(game.Bgm(), nullptr);
    // The number is kept although no track plays, so the second request is taken for the current
    // track and ends early. Neither request logs anything.
    EXPECT_EQ(game.BgmId(), 77);
    game.PlayBgm(77);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameSoundManagerTest, WithoutTheFrameworkManagerNothingPlaysAndItSaysSo) {
    Platform::SceneObject::Destroy(object);
    // A frame runs so that the destruction is complete before the calls. From here on the
    // fixture's object and manager pointers must not be used, which also rules out UsedCount.
    Run(1);
    QuiverTest::LogCapture log;
    EXPECT_EQ(game.PlaySe(SoundId::Tap), nullptr);
    game.PlayBgm(2);
    EXPECT_EQ(game.Bgm(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "PlaySe: the framework sound manager is not set up"));
}

TEST_F(GameSoundManagerTest, UnsetSwitchCountsAsOn) {
    game.SetSoundOnQuery({});
    auto tap = game.PlaySe(SoundId::Tap);
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->Used());
}

// With no query set, the switch is the play data's, reached through the game's scene manager
// that the first scene builds.
class QuietScene : public Project::SceneBase {};

TEST(GameSoundSwitchTest, WithoutAQueryTheSwitchIsThePlayDatas) {
    QuiverTest::TempDataFolder data;
    Project::RegisterGameComponents();
    Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    {
        // The world lives in its own block so that it is gone before the asset root is reset
        // below.
        Platform::World world;
        auto scenes = std::make_unique<QuiverTest::CodeSceneSource>();
        scenes->Add("Boot", QuiverTest::SceneWithRoot<QuietScene>());
        world.SetSceneSource(std::move(scenes));
        ASSERT_TRUE(world.OpenScene("Boot"));
        Project::CommonData* playData = Project::SceneManager::Instance()->CommonData();
        ASSERT_NE(playData, nullptr);
        GameSound& game = *GameSound::Instance();
        game.SetSoundOnQuery({});

        playData->SetIsSoundOn(false);
        EXPECT_FALSE(game.IsSoundOn());
        EXPECT_FALSE(game.PlaySe(SoundId::Tap)->Used());
        playData->SetIsSoundOn(true);
        // No frame has run since the silent request above, yet this one is not refused as a
        // repeat: a tap asked for with sound off does not count as played.
        auto tap = game.PlaySe(SoundId::Tap);
        ASSERT_NE(tap, nullptr) << "the game's tap sound is missing; run tools/make-sounds.sh";
        EXPECT_TRUE(tap->Used());
        EXPECT_TRUE(tap->Source()->IsPlaying());
    }
    Platform::Resources::SetAssetRoot("");
}

}  // namespace
