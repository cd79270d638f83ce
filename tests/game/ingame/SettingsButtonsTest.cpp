// The home screen's sound and vibration buttons in the real game: big enough for a thumb, clear of
// the tap that starts the match, a tap flips and saves the switch (and the sound switch holds the
// music at once), the picture tells on from off, and the shipped switch can take them away.

#include <gtest/gtest.h>

#include "game/CommonData.h"
#include "game/FeelSettings.h"
#include "game/SoundId.h"
#include "game/SoundManager.h"
#include "game/ingame/ScreenView.h"
#include "game/ingame/SettingsButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "storage/SaveStore.h"
#include "tests/game/ingame/IngameSceneTestSupport.h"

using namespace IngameTest;
using Project::SettingsButtons;

namespace {

struct SettingsButtonsTest : GameFixture {
    ~SettingsButtonsTest() override {
        Project::FeelSettings::Reload();
        Project::SoundManager::Instance()->StopBgm(false);
    }
    SettingsButtons* Buttons() const {
        Project::HomeView* home = Access::View(*Scene())->GetHomeView();
        return home ? home->GetSceneObject().GetComponent<SettingsButtons>() : nullptr;
    }
    // The centre of a button on the screen (the canvas draws in screen pixels).
    static Platform::Vec2 CentreOf(const Platform::Button& button) {
        const Platform::Vec3 p = button.GetTransform().Position();
        return {p.x, p.y};
    }
    // The switch as the store file holds it, read back as a restart would.
    static int StoredSwitch(const char* key) {
        SaveStore::ResetForTests();
        return SaveStore::GetInt(key, -1);
    }
};

struct SwitchCase {
    const char* name;
    bool sound;  // the sound button, else the vibration button
};
struct SwitchButtonTest : SettingsButtonsTest, ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchButtonTest, ATapFlipsTheSwitchSavesItAndShowsItsPictureWithoutStartingTheMatch) {
    const SwitchCase c = GetParam();
    BootToHome(3);
    SettingsButtons* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    Platform::Button* button = c.sound ? buttons->SoundButton() : buttons->VibrationButton();
    Platform::Image* image = c.sound ? buttons->SoundImage() : buttons->VibrationImage();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(image, nullptr);
    const auto isOn = [&] { return c.sound ? Data().IsSoundOn() : Data().IsVibrationOn(); };
    const char* key = c.sound ? "isSoundOn" : "isVibrationOn";
    const std::string onSprite = c.sound ? "SoundOn" : "VibrationOn";
    const std::string offSprite = c.sound ? "SoundOff" : "VibrationOff";
    ASSERT_TRUE(isOn()) << "a fresh install has both switches on";
    EXPECT_EQ(image->SpriteName(), onSprite);

    Tap(CentreOf(*button));
    Frames(30);
    EXPECT_EQ(Access::GetState(*Scene()), State::Home) << "the button is not the tap that starts the match";
    EXPECT_FALSE(isOn());
    EXPECT_EQ(image->SpriteName(), offSprite);
    EXPECT_EQ(StoredSwitch(key), 0) << "saved at once";

    Tap(CentreOf(*button));
    Frames(2);
    EXPECT_TRUE(isOn());
    EXPECT_EQ(image->SpriteName(), onSprite);
    EXPECT_EQ(StoredSwitch(key), 1);
    EXPECT_EQ(Data().StageId(), 3) << "the stage is untouched";

    // A tap anywhere else on the home screen still starts the match.
    Tap();
    Frames(2);
    EXPECT_EQ(Access::GetState(*Scene()), State::Playing);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SwitchButtonTest,
                         ::testing::Values(SwitchCase{"Sound", true}, SwitchCase{"Vibration", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsButtonsTest, TheButtonsAreThumbSizedAndOnTopOfTheStartTap) {
    BootToHome();
    SettingsButtons* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    for (Platform::Button* button : {buttons->SoundButton(), buttons->VibrationButton()}) {
        ASSERT_NE(button, nullptr);
        const auto* rect = button->GetSceneObject().GetComponent<Platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_GE(rect->SizeDelta().x, 120.0f) << "reference pixels across";
        EXPECT_GE(rect->SizeDelta().y, 120.0f);
        EXPECT_TRUE(button->GetSceneObject().ActiveInHierarchy());
    }
}

TEST_F(SettingsButtonsTest, TheSoundSwitchHoldsTheMusicAtOnceAndContinuesIt) {
    BootToHome();
    Project::SoundManager& sound = *Project::SoundManager::Instance();
    sound.PlayBgm(Project::MATCH_BGM_ID);
    ASSERT_NE(sound.Bgm(), nullptr);
    ASSERT_NE(sound.Bgm()->Source(), nullptr);
    Frames(2);
    EXPECT_TRUE(sound.Bgm()->Source()->IsPlaying());
    Buttons()->ToggleSound();
    EXPECT_TRUE(sound.Bgm()->Source()->IsPaused()) << "in the same call";
    Buttons()->ToggleSound();
    EXPECT_TRUE(sound.Bgm()->Source()->IsPlaying());
}

TEST_F(SettingsButtonsTest, TheShippedSwitchTakesTheButtonsAway) {
    Project::FeelSettings off;
    off.settingsButtons = false;
    Project::FeelSettings::SetCurrent(off);
    BootToHome();
    SettingsButtons* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->SoundButton()->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(buttons->VibrationButton()->GetSceneObject().ActiveInHierarchy());
}

}  // namespace
