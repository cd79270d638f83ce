// What a match sounds and feels like, read from the event log of the real game: every action has
// its sound, the music runs under the match, the catches and the hit buzz, a catch bursts at the
// hand, and the player's switches and the shipped ones each silence what they name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "framework/effects/EffectId.h"
#include "framework/effects/EffectManager.h"
#include "game/FeelSettings.h"
#include "game/SoundId.h"
#include "game/SoundManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "tests/game/ingame/IngameSceneTestSupport.h"
#include "tests/support/EventLogFile.h"

using namespace IngameTest;
using Project::FeelSettings;
using Project::SoundId;

namespace {

// Reads the whole file again on each call, so it serves after a match and also while the log is
// still open, as the catch loop further down uses it.
std::vector<nlohmann::json> Read(const std::string& path, const std::string& name) {
    return QuiverTest::EventsNamed(QuiverTest::ReadEventLog(path), name);
}

// A set drops order and repeats: these checks say which sounds were heard, not how often or when.
// An event without "category" or "id" throws and fails the test.
std::set<int> SoundIds(const std::vector<nlohmann::json>& played, const std::string& category) {
    std::set<int> ids;
    for (const auto& e : played)
        if (e.at("category") == category) ids.insert(e.at("id").get<int>());
    return ids;
}

// One match with the switches given: stage 1 won (a catch, the throw, the hit, the clear screen
// and its tap), or stage 5 lost (the crash and the lose screen).
struct MatchFeedbackTest : GameFixture {
    std::string events = data.Path() + "/events.jsonl";

    // The sound manager is a singleton that outlives each test, so music still running from an
    // earlier one is stopped before this match starts, and again in the destructor.
    MatchFeedbackTest() { Project::SoundManager::Instance()->StopBgm(false); }
    // Closing here covers the tests that open the log themselves and those left early by a failed
    // ASSERT. Reload() undoes any switches a test has put in force.
    ~MatchFeedbackTest() override {
        Platform::EventLog::Close();
        FeelSettings::Reload();
        Project::SoundManager::Instance()->StopBgm(false);
    }

    // Plays from boot to the tap on the result screen with the log open throughout. A failed
    // ASSERT only leaves this helper, not the calling test, which then goes on with whatever was
    // logged so far.
    void Play(bool win, bool soundOn, bool vibrationOn) {
        ASSERT_TRUE(Platform::EventLog::Open(events));
        BootToHome(win ? 1 : 5);
        // The switches are set before the match is started, so they already govern the starting
        // tap. The sound-off case relies on this, as it expects no soundPlayed event at all.
        Data().SetIsSoundOn(soundOn);
        Data().SetIsVibrationOn(vibrationOn);
        ASSERT_TRUE(StartAndWaitForCatchWindow());
        if (win) {
            ASSERT_TRUE(CatchEveryArrow());
            ASSERT_TRUE(RunUntil([&] { return Access::GetState(*Scene()) == State::ClearResult; }, 8));
        } else {
            // The lost match needs no input: no arrow is caught, and the test just waits for the
            // lose screen to come up.
            ASSERT_TRUE(RunUntil([&] { return Access::GetState(*Scene()) == State::LoseResult; }, 8));
        }
        Frames(40);  // the result screen is seen before its tap
        Tap();
        Frames(2);
        // Closed before the caller reads the file, so the checks work on a finished log.
        Platform::EventLog::Close();
    }
};

TEST_F(MatchFeedbackTest, AWonMatchSoundsEveryActionBuzzesEachCatchAndPlaysTheMusicUnderIt) {
    Play(true, true, true);
    const auto played = Read(events, "soundPlayed");
    const std::set<int> expected = {static_cast<int>(SoundId::Tap),      static_cast<int>(SoundId::Shot),
                                    static_cast<int>(SoundId::Catch),    static_cast<int>(SoundId::Throw),
                                    static_cast<int>(SoundId::EnemyHit), static_cast<int>(SoundId::Clear)};
    // Compared as a whole set, so a sound missing from the won match fails and so does one that
    // does not belong there.
    EXPECT_EQ(SoundIds(played, "Se"), expected);
    EXPECT_EQ(SoundIds(played, "Bgm"), std::set<int>{Project::MATCH_BGM_ID});

    const auto caught = Read(events, "arrowCaught");
    const auto buzzes = Read(events, "vibrate");
    // Without a catch the size check below would hold as 0 == 0 and prove nothing. The size check
    // is an ASSERT because the loop indexes both lists with the same i.
    ASSERT_FALSE(caught.empty());
    ASSERT_EQ(buzzes.size(), caught.size()) << "one buzz per catch";
    for (std::size_t i = 0; i < buzzes.size(); ++i) {
        EXPECT_EQ(buzzes[i].at("pattern"), "Short");
        EXPECT_EQ(buzzes[i].at("frame"), caught[i].at("frame")) << "in the frame of the catch";
    }
    // The music began with the match's start and stopped (fading) at the clear screen.
    EXPECT_EQ(Project::SoundManager::Instance()->BgmId(), -1);
}

// The sounds are tested one by one and not as a full set, so others heard on the way to the loss
// are allowed. Only the clear sound must be absent.
TEST_F(MatchFeedbackTest, ALostMatchSoundsTheCrashAndTheLoseScreenAndBuzzesTheHitHard) {
    Play(false, true, true);
    const std::set<int> se = SoundIds(Read(events, "soundPlayed"), "Se");
    EXPECT_TRUE(se.count(static_cast<int>(SoundId::PlayerCrash)));
    EXPECT_TRUE(se.count(static_cast<int>(SoundId::Lose)));
    EXPECT_FALSE(se.count(static_cast<int>(SoundId::Clear)));
    const auto buzzes = Read(events, "vibrate");
    // Exactly one buzz: it must be the hit's, since nothing was caught. This has to stop the test
    // on failure, as the next lines read the first entry.
    ASSERT_EQ(buzzes.size(), 1u);
    EXPECT_EQ(buzzes[0].at("pattern"), "Medium");
    EXPECT_EQ(buzzes[0].at("frame"), Read(events, "playerCrashed").at(0).at("frame"));
}

// The player's switches: each silences only what it names.
struct SwitchCase {
    const char* name;
    bool soundOn, vibrationOn;
};
// WithParamInterface only adds GetParam(), so the fixture keeps MatchFeedbackTest as its single
// test base and can call Play().
struct PlayerSwitchTest : MatchFeedbackTest, ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PlayerSwitchTest, TheSoundAndVibrationSwitchesHold) {
    const SwitchCase c = GetParam();
    Play(true, c.soundOn, c.vibrationOn);
    // Checks both directions: with SoundOff the list must be empty, and with VibrationOff it must
    // not be, so one switch cannot silence the other's events. The catch check at the end shows
    // that a quiet log does not come from a match in which nothing happened.
    EXPECT_EQ(Read(events, "soundPlayed").empty(), !c.soundOn);
    EXPECT_EQ(Read(events, "vibrate").empty(), !c.vibrationOn);
    EXPECT_FALSE(Read(events, "arrowCaught").empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, PlayerSwitchTest,
                         ::testing::Values(SwitchCase{"SoundOff", false, true}, SwitchCase{"VibrationOff", true, false},
                                           SwitchCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFeedbackTest, TheShippedSwitchesTurnEachAdditionOffWithThePlayersOn) {
    FeelSettings off;
    off.sounds = false;
    off.music = false;
    off.vibration = false;
    off.catchBurst = false;
    // Put in force before Play() boots the game. The player's own switches are all on in that
    // call, so the silence can only come from these.
    FeelSettings::SetCurrent(off);
    Play(true, true, true);
    EXPECT_TRUE(Read(events, "soundPlayed").empty());
    EXPECT_TRUE(Read(events, "vibrate").empty());
    EXPECT_FALSE(Read(events, "arrowCaught").empty()) << "the match itself plays on";
}

TEST_F(MatchFeedbackTest, ACatchBurstsAtTheGrippingHand) {
    ASSERT_TRUE(Platform::EventLog::Open(events));
    BootToHome(1);
    Orvik::EffectManager* effects = Orvik::EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->PoolSize(Project::EffectId::CATCH), Project::IngameScene::CATCH_BURST_POOL_SIZE);
    ASSERT_TRUE(StartAndWaitForCatchWindow());
    Project::FirstPersonHand* right = Access::Hand(*Scene(), false);
    // Pressing the ring and following the arrows, until the first catch.
    Platform::Vec2 finger = CatchMarkerOnScreen(false);
    FingerDown(finger);
    Frames(1);
    // Ends at the first catch in the log, or after 200 frames, so a miss fails the check below and
    // does not hang. The finger moves by half the gap between marker and arrow: with the arrow 40
    // pixels to the right it goes 20 in this frame. The marker has to meet the arrow, not the
    // finger.
    for (int frame = 0; frame < 200 && Read(events, "arrowCaught").empty(); ++frame) {
        const std::vector<Platform::Vec2> arrows = ArrowsOnScreen();
        if (!arrows.empty()) finger += (arrows.front() - CatchMarkerOnScreen(false)) * 0.5f;
        FingerMove(finger);
        Frames(1);
    }
    ASSERT_FALSE(Read(events, "arrowCaught").empty());
    ASSERT_NE(right->WeaponTrans(), nullptr);
    const Platform::SceneObject& grip = right->WeaponTrans()->GetSceneObject();
    // Counts direct children that are active and whose name starts with "EF_004"; rfind with
    // position 0 is a prefix test, so a suffix on the name does not matter.
    const auto burstsAt = [](const Platform::SceneObject& object) {
        int count = 0;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            count += object.Child(i).ActiveSelf() && object.Child(i).Name().rfind("EF_004", 0) == 0;
        return count;
    };
    EXPECT_EQ(burstsAt(grip), 1) << "one burst lent out at the right hand's grip";
    FingerUp(finger);
    // Given back to the pool after its time.
    Frames(static_cast<int>(Project::IngameScene::CATCH_BURST_TIME / Dt) + 3);
    // The wait was the burst time in whole frames plus 3, which makes up for the fraction the cast
    // drops. The burst may have been switched off or moved elsewhere; either way it no longer
    // counts here.
    EXPECT_EQ(burstsAt(grip), 0);
}

TEST(FeelSettingsTest, TheFileTurnsNamedSwitchesOffAndRefusesWhatItDoesNotKnow) {
    FeelSettings read;
    std::string error;
    ASSERT_TRUE(FeelSettings::LoadFromText(R"({"sounds": false, "vibration": false})", "feel.json", read, error));
    EXPECT_FALSE(read.sounds);
    EXPECT_FALSE(read.vibration);
    EXPECT_TRUE(read.music) << "a switch left out stays on";
    EXPECT_TRUE(read.teachingHint);

    struct Bad {
        const char* text;
        const char* message;
    };
    // The file name passed in is only a label for the message, and no file is opened. An unknown
    // key is refused, not skipped, so a misspelt switch such as "sound" is reported.
    for (const Bad& bad :
         {Bad{"{", "feel settings feel.json: not valid JSON"},
          Bad{"[true]", "feel settings feel.json: must be an object of switches"},
          Bad{R"({"sounds": 0})", "feel settings feel.json: \"sounds\" must be true or false, not 0"},
          Bad{R"({"sound": false})", "feel settings feel.json: \"sound\" is not a switch this game knows"}}) {
        FeelSettings kept;
        // Set away from its default, so a loader that reset the object before failing would be
        // noticed. The sounds check does the same for a value taken over from the refused text.
        kept.music = false;
        EXPECT_FALSE(FeelSettings::LoadFromText(bad.text, "feel.json", kept, error)) << bad.text;
        EXPECT_EQ(error, bad.message);
        EXPECT_FALSE(kept.music) << "a refused file changes nothing";
        EXPECT_TRUE(kept.sounds);
    }
}

TEST(FeelSettingsTest, TheShippedFileHasEverySwitchOn) {
    Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    FeelSettings::Reload();
    const FeelSettings& shipped = FeelSettings::Current();
    // The switches are listed by hand, so a new one is not checked until it is added here.
    for (const bool on : {shipped.teachingHint, shipped.sounds, shipped.music, shipped.catchBurst, shipped.vibration,
                          shipped.settingsButtons, shipped.handBesideFinger})
        EXPECT_TRUE(on);
    Platform::Resources::SetAssetRoot("");
}

}  // namespace
