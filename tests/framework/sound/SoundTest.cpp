// One pooled sound: fades, pause, release after the clip and what an inert handle does.

#include <gtest/gtest.h>

#include "framework/sound/Sound.h"
#include "platform/audio/AudioSource.h"
#include "tests/framework/sound/SoundTestSupport.h"

using namespace SoundTest;
using Orvik::Sound;

namespace {

using PooledSoundTest = SoundFixture;

TEST_F(PooledSoundTest, NonLoopingClipIsReleasedOneSecondAfterItsLength) {
    auto sound = manager->PlaySound(Se, 1, false, 1, 1, 0);  // a 2.0 s clip
    // At 0.05 s a frame, 58 frames are 2.9 s, just short of the 3 s limit, and two more reach it.
    // The voice stays in use for the second after its clip has ended, and the release also takes
    // the clip off the source.
    Run(58);
    EXPECT_TRUE(sound->Used());
    EXPECT_FALSE(sound->Source()->IsPlaying());  // the clip itself has ended
    Run(2);
    EXPECT_FALSE(sound->Used());
    EXPECT_EQ(sound->Source()->Clip(), nullptr);
}

TEST_F(PooledSoundTest, PausingDelaysTheReleaseByThePause) {
    auto sound = manager->PlaySound(Se, 1, false, 1, 1, 0);
    Run(20);
    sound->Pause();
    Run(200);  // 10 s held
    EXPECT_TRUE(sound->Used());
    EXPECT_FLOAT_EQ(sound->Source()->Time(), 1.0f);
    sound->Unpause();
    // Paused time does not count: 20 frames before the pause and 38 after it make 2.9 s, and two
    // more frames reach the 3 s limit.
    Run(38);
    EXPECT_TRUE(sound->Used());
    Run(2);
    EXPECT_FALSE(sound->Used());
}

TEST_F(PooledSoundTest, LoopingClipIsNeverReleasedByTime) {
    auto sound = manager->PlaySound(Se, 1, true, 1, 1, 0);
    // That is 10 s, well past the 3 s at which the same clip would be released without looping.
    Run(200);
    EXPECT_TRUE(sound->Used());
    EXPECT_TRUE(sound->Source()->IsPlaying());
}

TEST_F(PooledSoundTest, FadeInRisesLinearlyToTheVolumeAndStays) {
    auto sound = manager->PlaySound(Bgm, 1, true, 0.35f, 1, 0.75f);
    EXPECT_FLOAT_EQ(sound->Source()->Volume(), 0.0f);
    Run(5);
    // Five frames are 0.25 s of a 0.75 s fade, so a third of the volume is reached. Fifteen frames
    // complete it, and the later ones must not push it higher.
    EXPECT_NEAR(sound->Source()->Volume(), 0.35f / 3, 1e-5f);
    Run(10);
    EXPECT_NEAR(sound->Source()->Volume(), 0.35f, 1e-6f);
    Run(20);
    EXPECT_NEAR(sound->Source()->Volume(), 0.35f, 1e-6f);
}

TEST_F(PooledSoundTest, FadeInWaitsWhilePaused) {
    auto sound = manager->PlaySound(Bgm, 1, true, 0.6f, 1, 1.0f);
    Run(10);
    sound->Pause();
    Run(40);
    // Ten frames are half of the 1 s fade, so the volume is half of 0.6. The 40 paused frames do
    // not move it, and the fade goes on from there afterwards.
    EXPECT_NEAR(sound->Source()->Volume(), 0.3f, 1e-5f);
    sound->Unpause();
    Run(10);
    EXPECT_NEAR(sound->Source()->Volume(), 0.6f, 1e-5f);
}

TEST_F(PooledSoundTest, StopWithFadeFallsLinearlyThenReleases) {
    auto sound = manager->PlaySound(Bgm, 1, true, 0.8f, 1, 0);
    Run(2);
    sound->Stop(0.75f);
    Run(5);
    // After 0.25 s of 0.75 s, two thirds of the volume remain. After 14 frames, 0.70 s, a
    // fifteenth remains and the voice is still in use; the 15th frame ends the fade and releases
    // it.
    EXPECT_NEAR(sound->Source()->Volume(), 0.8f * 2 / 3, 1e-5f);
    EXPECT_TRUE(sound->Used());
    Run(9);
    EXPECT_NEAR(sound->Source()->Volume(), 0.8f / 15, 1e-5f);
    EXPECT_TRUE(sound->Used());
    Run(1);
    EXPECT_FALSE(sound->Used());
    EXPECT_FALSE(sound->Source()->IsPlaying());
}

TEST_F(PooledSoundTest, FadeOutDuringAFadeInWins) {
    auto sound = manager->PlaySound(Bgm, 1, true, 1.0f, 1, 1.0f);
    Run(4);
    sound->Stop(0.5f);
    Run(3);
    // The fade-in says 0.35; the fade-out, written last, says 1 - 0.15 / 0.5.
    EXPECT_NEAR(sound->Source()->Volume(), 0.7f, 1e-5f);
}

TEST_F(PooledSoundTest, StopWithoutTimeReleasesInTheCall) {
    for (float time : {0.0f, -1.0f}) {
        auto sound = manager->PlaySound(Se, 2, true, 1, 1, 0);
        ASSERT_NE(sound, nullptr);
        // A time of zero or less skips the fade, so the voice is free and silent before any
        // further frame.
        sound->Stop(time);
        EXPECT_FALSE(sound->Used()) << time;
        EXPECT_FALSE(sound->Source()->IsPlaying()) << time;
        // Three frames, 0.15 s, separate the two rounds; without them the second PlaySound of the
        // same id would be refused as a repeat.
        Run(3);
    }
}

TEST_F(PooledSoundTest, VolumeIsClampedAndPitchIsPassedAsGiven) {
    auto loud = manager->PlaySound(Se, 2, false, 1.5f, 3.0f, 0);
    auto quiet = manager->PlaySound(Se, 3, false, -1.0f, 0.5f, 0);
    EXPECT_FLOAT_EQ(loud->Source()->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(loud->Source()->Pitch(), 3.0f);
    EXPECT_FLOAT_EQ(quiet->Source()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(quiet->Source()->Pitch(), 0.5f);
}

TEST_F(PooledSoundTest, AReusedSoundDoesNotInheritAPendingFadeOut) {
    auto sound = manager->PlaySound(Se, 2, false, 1, 1, 0);  // a 0.5 s clip
    sound->Stop(5.0f);
    // The clip's 0.5 s plus 1 s make 1.5 s, which is 30 frames, while the fade was set to take 5
    // s.
    Run(30);  // released by the end-of-clip rule long before the fade would end
    ASSERT_FALSE(sound->Used());
    auto next = manager->PlaySound(Bgm, 1, true, 0.7f, 1, 0);
    ASSERT_EQ(next, sound);
    // The new sound loops, so time alone cannot release it. A fade-out left over from the earlier
    // use would still be running after these 2 s and would show as a volume below 0.7.
    Run(40);
    EXPECT_TRUE(next->Used());
    EXPECT_FLOAT_EQ(next->Source()->Volume(), 0.7f);
}

TEST_F(PooledSoundTest, ASoundWhoseSourceIsGoneDoesNothingButCanBeReleased) {
    auto sound = manager->PlaySound(Se, 1, false, 1, 1, 0);
    Platform::Component::Destroy(sound->Source());
    Run(1);
    // Once its source is destroyed, the handle returns null instead of a stale pointer. The voice
    // still counts as used until someone calls Release.
    ASSERT_EQ(sound->Source(), nullptr);
    sound->Pause();
    sound->Unpause();
    sound->Play(true, 1, 1, 0);
    Run(100);  // no release by time without a source
    EXPECT_TRUE(sound->Used());
    sound->Release();
    EXPECT_FALSE(sound->Used());
}

TEST(InertSoundTest, EveryOperationDoesNothing) {
    // A sound built without a source never becomes used. Stop is tried with a fade and without
    // one, since the two take different paths.
    Sound sound(nullptr);
    sound.Play(true, 1, 1, 0);
    sound.Pause();
    sound.Unpause();
    sound.Stop(1.0f);
    sound.OnUpdate(5.0f);
    EXPECT_FALSE(sound.Used());
    EXPECT_EQ(sound.Source(), nullptr);
    sound.Stop(0);
    EXPECT_FALSE(sound.Used());
}

}  // namespace
