// The framework sound manager: clip cache, path formats, the pool and duplicate refusal.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "framework/sound/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/framework/sound/SoundTestSupport.h"

using namespace SoundTest;
using Orvik::Sound;
using Orvik::SoundManager;
using Platform::AudioSource;
using Platform::LogLevel;

namespace {

// Destruction is only requested at first and a component can stay on its object for a while, so
// sources already marked for it are left out of the count.
int SourcesOn(const Platform::SceneObject& object) {
    int count = 0;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        count +=
            dynamic_cast<AudioSource*>(&object.ComponentAt(i)) && !object.ComponentAt(i).IsDestroyRequested() ? 1 : 0;
    return count;
}

using SoundManagerTest = SoundFixture;

// The fixture has already initialised the manager. The four voices exist before any sound is
// played, and all of them are free.
TEST_F(SoundManagerTest, InitializeBecomesInstanceAndReservesFourSources) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(manager->AudioSourcePool().size(), 4u);
    EXPECT_EQ(SourcesOn(*object), 4);
    for (const auto& sound : manager->AudioSourcePool()) EXPECT_FALSE(sound->Used());
}

TEST_F(SoundManagerTest, SecondInitializeStartsOverWithoutLeavingVoicesBehind) {
    auto playing = manager->PlaySound(Se, 1, true, 1, 1, 0);
    ASSERT_NE(playing, nullptr);
    AudioSource* oldSource = playing->Source();
    manager->Initialize({"Common/SE/SE{0:D3}", "Common/BGM/BGM{0:D3}"});
    EXPECT_FALSE(playing->Used());
    // The old voice is freed and silenced inside the Initialize call. Its raw pointer is read
    // before the next frame, since a destroyed component would leave it dangling.
    EXPECT_FALSE(oldSource->IsPlaying());
    Run(1);
    EXPECT_EQ(SourcesOn(*object), 4);
    EXPECT_EQ(manager->AudioSourcePool().size(), 4u);
}

TEST_F(SoundManagerTest, InstanceTurnsEmptyWhenItsObjectIsDestroyed) {
    Platform::SceneObject::Destroy(object);
    Run(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

struct PathCase {
    const char* name;
    int category;
    int id;
    const char* path;
};
// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class SoundManagerPathTest : public SoundFixture, public ::testing::WithParamInterface<PathCase> {};

// The category picks the format and the id fills it. Padding counts digits without the sign, so -5
// becomes -005, and longer ids are not cut. A category outside the formats, on either side, gives
// an empty path.
TEST_P(SoundManagerPathTest, IdIsWrittenWithAtLeastThreeDigits) {
    EXPECT_EQ(manager->ResourcePathOf(GetParam().category, GetParam().id), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundManagerPathTest,
                         ::testing::Values(PathCase{"PaddedToThree", Se, 1, "Common/SE/SE001"},
                                           PathCase{"OtherCategory", Bgm, 12, "Common/BGM/BGM012"},
                                           PathCase{"FourDigitsKept", Se, 1234, "Common/SE/SE1234"},
                                           PathCase{"Zero", Se, 0, "Common/SE/SE000"},
                                           PathCase{"NegativeAfterItsSign", Se, -5, "Common/SE/SE-005"},
                                           PathCase{"CategoryPastTheFormats", 2, 1, ""},
                                           PathCase{"NegativeCategory", -1, 1, ""}),
                         QuiverTest::CaseName());

TEST_F(SoundManagerTest, PreloadCachesTheClipForTheRun) {
    auto clip = manager->Preload(Se, 1);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    // With the file deleted and the resource cache emptied, the same clip can only come from the
    // manager's own cache.
    std::filesystem::remove(clips.File("Common/SE/SE001", ".wav"));
    Platform::Resources::ClearCache();
    EXPECT_EQ(manager->Preload(Se, 1), clip);
}

TEST_F(SoundManagerTest, MissingClipIsNoneAndLookedForAgainNextTime) {
    QuiverTest::LogCapture log;
    EXPECT_EQ(manager->Preload(Se, 9), nullptr);
    EXPECT_EQ(manager->PlaySound(Se, 9, false, 1, 1, 0), nullptr);
    // A missing clip is reported by the null result alone, without a log line, and it takes no
    // voice from the pool. The miss is not remembered either, so the clip is found once its file
    // exists.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(UsedCount(), 0);
    clips.Add("Common/SE/SE009", 0.5);
    EXPECT_NE(manager->Preload(Se, 9), nullptr);
}

TEST_F(SoundManagerTest, UnknownCategoryIsAnErrorNotACrash) {
    QuiverTest::LogCapture log;
    EXPECT_EQ(manager->PlaySound(7, 1, false, 1, 1, 0), nullptr);
    // Unlike a missing clip, a category without a path format is logged as an error, with the
    // number of categories known: 2.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sound 1 of category 7 cannot be loaded: the sound manager knows 2"));
}

TEST_F(SoundManagerTest, SameSoundWithinATenthOfASecondIsRefused) {
    auto first = manager->PlaySound(Se, 1, false, 1, 1, 0);
    ASSERT_NE(first, nullptr);
    Run(1);
    // A frame lasts 0.05 s. After one frame the repeat is refused with null, not answered with the
    // first handle; after two, at 0.10 s, it is accepted on a voice of its own while the first
    // plays on.
    EXPECT_EQ(manager->PlaySound(Se, 1, false, 1, 1, 0), nullptr);
    Run(1);
    auto second = manager->PlaySound(Se, 1, false, 1, 1, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(second->Source(), first->Source());
    EXPECT_TRUE(first->Source()->IsPlaying());
    EXPECT_TRUE(second->Source()->IsPlaying());
}

TEST_F(SoundManagerTest, AnEffectDoesNotBlockTheMusicTrackOfTheSameNumber) {
    // The refusal of repeats compares category and id together, so effect 1 and music 1 can start
    // in the same frame.
    ASSERT_NE(manager->PlaySound(Se, 1, false, 1, 1, 0), nullptr);
    EXPECT_NE(manager->PlaySound(Bgm, 1, true, 1, 1, 0), nullptr);
}

TEST_F(SoundManagerTest, FreeSourcesAreTakenInPoolOrder) {
    auto a = manager->PlaySound(Se, 2, false, 1, 1, 0);
    auto b = manager->PlaySound(Se, 3, false, 1, 1, 0);
    EXPECT_EQ(a, manager->AudioSourcePool()[0]);
    EXPECT_EQ(b, manager->AudioSourcePool()[1]);
    // The freed first voice is taken again before the untouched third and fourth. The ids differ
    // so that no call is refused as a repeat.
    a->Release();
    EXPECT_EQ(manager->PlaySound(Se, 4, false, 1, 1, 0), manager->AudioSourcePool()[0]);
}

TEST_F(SoundManagerTest, FiveSoundsAtOnceGrowThePoolToFiveAndNoFurther) {
    // Four voices are reserved, so the fifth sound has to add one. Different ids keep the repeat
    // rule out of the way.
    for (int id = 1; id <= 5; ++id) ASSERT_NE(manager->PlaySound(Se, id, false, 1, 1, 0), nullptr) << id;
    EXPECT_EQ(manager->AudioSourcePool().size(), 5u);
    EXPECT_EQ(SourcesOn(*object), 5);
    EXPECT_TRUE(manager->AudioSourcePool()[4]->Source()->IsPlaying());
    // Everything is released 1 s after its clip; then five more fit in the same pool.
    Run(61);
    EXPECT_EQ(UsedCount(), 0);
    for (int id = 1; id <= 5; ++id) ASSERT_NE(manager->PlaySound(Se, id, false, 1, 1, 0), nullptr) << id;
    EXPECT_EQ(manager->AudioSourcePool().size(), 5u);
    EXPECT_EQ(SourcesOn(*object), 5);
}

TEST_F(SoundManagerTest, PlaySoundStartsTheSourceWithTheGivenSettings) {
    auto sound = manager->PlaySound(Bgm, 2, true, 0.8f, 1.25f, 0);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->Used());
    EXPECT_EQ(sound->Id(), 2);
    EXPECT_EQ(sound->Category(), Bgm);
    AudioSource* source = sound->Source();
    // Preload returns the cached clip, so comparing pointers shows that the source plays that very
    // object.
    EXPECT_EQ(source->Clip(), manager->Preload(Bgm, 2));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.25f);
}

TEST_F(SoundManagerTest, OnlySoundsInUseAreUpdated) {
    auto sound = manager->PlaySound(Se, 2, false, 1, 1, 0);
    sound->Release();
    sound->Stop(0.5f);  // a fade on a free sound
    // Twenty frames are 1 s, twice the length of the fade. Had the free sound been updated, its
    // volume would have reached 0 instead of staying at 1.
    Run(20);
    EXPECT_FALSE(sound->Used());
    EXPECT_FLOAT_EQ(sound->Source()->Volume(), 1.0f);
}

}  // namespace
