// The in-game view on the shipped canvas template: layouts, the count-down and its caption, the
// result screens' taps, the hand picture and the stage line.

#include <gtest/gtest.h>

#include <functional>

#include "game/FeelSettings.h"
#include "game/ingame/PulsingAlpha.h"
#include "game/ingame/ScreenView.h"
#include "game/ingame/StageDataLoader.h"
#include "game/ingame/StageLabel.h"
#include "game/ingame/TimeCounter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/ingame/IngameCanvasRig.h"

namespace IngameViewTest {
namespace {

using Project::CharacterPart;

// A null component counts as not shown, so an EXPECT_FALSE on a missing part passes too; only the
// EXPECT_TRUE checks prove that the part exists. Activity is read through the hierarchy, so a part
// whose parent is switched off is not shown either, whatever its own flag says.
bool Shown(const Component* component) { return component && component->GetSceneObject().ActiveInHierarchy(); }

struct IngameViewTest : IngameCanvasRig {
    Text* CounterText() const { return view->GetTimeCounter()->GetSceneObject().GetComponent<Text>(); }
};

// The wiring is checked on the template as it was instantiated, before Load() runs, so an error
// logged while the parts were connected fails the first checks and its text is printed. What is
// visible is only looked at after Load().
TEST_F(IngameViewTest, TheTemplateWiresEveryPartAndTheLoadShowsOnlyTheHomeScreen) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_NE(view->GameCamera(), nullptr);
    EXPECT_NE(view->ClearResultEffect(), nullptr);
    // The values 0 to 7 are cast straight to CharacterPart, so each of these eight needs a marker
    // of its own. A new part in the enum is not covered until this bound and the one at the end of
    // the test grow with it.
    for (int i = 0; i < 8; ++i) EXPECT_NE(Marker(static_cast<CharacterPart>(i)), nullptr) << i;
    Load();
    EXPECT_TRUE(Shown(view->GetHomeView()));
    EXPECT_FALSE(Shown(group));
    for (const Component* hidden : std::initializer_list<const Component*>{
             view->GetClearResultView(), view->GetLoseResultView(), view->ClearResultEffect(), view->GetTimeCounter(),
             view->CatchTheArrowText(), view->CatchHandImage()})
        EXPECT_FALSE(Shown(hidden)) << hidden->GetSceneObject().Name();
    view->SetPlayingLayout();
    EXPECT_FALSE(Shown(view->GetHomeView()));
    EXPECT_TRUE(Shown(group));
    // Showing the playing group must not bring the markers along: they wait for ShowCatchMarker(),
    // so this loop would fail if the playing layout switched them on.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Shown(Marker(static_cast<CharacterPart>(i)))) << "markers start hidden";
}

TEST_F(IngameViewTest, TheCounterWritesOnlyOnChangeAndKeepsItsCaptionUntilHidden) {
    ASSERT_NE(view, nullptr);
    Load();
    view->SetPlayingLayout();
    Text* counter = CounterText();
    ASSERT_NE(counter, nullptr);
    // The template shows "2"; make it show 0 to see that the first 0 is still written.
    counter->SetText("0");
    struct Step {
        int value;
        const char* shown;  // the label after SetTimeCounter(value)
        bool written;       // whether the text was rebuilt
    };
    // Each step depends on the one before it: 0 is written, the second 0 is skipped and leaves
    // "marker" in the label, -3 is written with its sign and not clamped, 12 is written and its
    // repeat is skipped. Reordering the rows changes which of them count as a change.
    const Step steps[] = {{0, "0", true}, {0, "0", false}, {-3, "-3", true}, {12, "12", true}, {12, "12", false}};
    // 7 is none of the step values, so the first step is a change. The true also puts up the
    // caption, which the checks after the loop expect to be still there.
    view->ShowTimeCounter(7, true);
    for (const Step& s : steps) {
        counter->SetText("marker");  // a rebuild overwrites this, a skipped one leaves it
        view->SetTimeCounter(s.value);
        EXPECT_EQ(counter->GetText(), s.written ? s.shown : "marker") << s.value;
    }
    EXPECT_TRUE(Shown(view->CatchTheArrowText()));
    view->ShowTimeCounter(2, false);  // the dodge phase: leaves the caption as it is
    EXPECT_TRUE(Shown(view->CatchTheArrowText()));
    EXPECT_TRUE(Shown(view->GetTimeCounter()));
    view->HideTimeCounter();
    EXPECT_FALSE(Shown(view->CatchTheArrowText()));
    EXPECT_FALSE(Shown(view->GetTimeCounter()));
    // The last value survives hiding: showing 2 again rebuilds, as the last value was 12.
    view->ShowTimeCounter(2, false);
    EXPECT_EQ(counter->GetText(), "2");
    // Together with the check after the first call with false, this pins down what false means:
    // the caption is neither shown nor hidden. It was up then and stayed up; here
    // HideTimeCounter() had taken it down and it stays down.
    EXPECT_FALSE(Shown(view->CatchTheArrowText()));
}

// Showing a screen has to replace its tap callback, not add to it. Otherwise a screen shown in two
// matches would run the action of the earlier match as well.
TEST_F(IngameViewTest, AScreenShownTwiceRunsOnlyTheSecondCallbackAndNoneWithoutOne) {
    ASSERT_NE(view, nullptr);
    Load();
    // Pairs the layout call that takes a callback with the screen whose background button should
    // run it, so the same steps can be run on the home, clear and lose screens.
    struct Screen {
        const char* name;
        std::function<void(Callback)> show;
        Project::ScreenView* screen;
    };
    const Screen screens[] = {
        {"home", [&](Callback c) { view->SetHomeLayout(std::move(c)); }, view->GetHomeView()},
        {"clear", [&](Callback c) { view->SetClearResultLayout(std::move(c)); }, view->GetClearResultView()},
        {"lose", [&](Callback c) { view->SetLoseResultLayout(std::move(c)); }, view->GetLoseResultView()},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        int first = 0, second = 0;
        s.show([&] { ++first; });
        s.show([&] { ++second; });
        ASSERT_NE(s.screen->BgButton(), nullptr);
        // The click goes to the button itself and not through a finger on the screen, so whatever
        // lies above it on the canvas plays no part. With both callbacks set, one click must leave
        // first at 0 and second at 1.
        s.screen->BgButton()->Click();
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        // An empty callback also replaces the one before it. If it were ignored, the next click
        // would run the second callback again and the count would be 2.
        s.show({});
        s.screen->BgButton()->Click();
        EXPECT_EQ(second, 1) << "no callback: the tap does nothing";
    }
}

TEST_F(IngameViewTest, TheLoseLayoutHidesThePlayTheClearLayoutLeavesIt) {
    ASSERT_NE(view, nullptr);
    Load();
    view->SetPlayingLayout();
    // Puts up everything the two result layouts may touch: markers, counter with caption, and the
    // hand. It runs before each layout, so the lose half starts with all of it visible whatever
    // the clear half did.
    const auto play = [&] {
        view->ShowCatchMarker();
        view->ShowTimeCounter(2, true);
        view->ShowHand({270, 480});
    };
    play();
    view->SetClearResultLayout({});
    EXPECT_TRUE(Shown(view->GetClearResultView()));
    EXPECT_TRUE(Shown(view->ClearResultEffect()));
    EXPECT_TRUE(view->ClearResultEffect()->IsPlaying()) << "the celebration plays as it appears";
    EXPECT_TRUE(Shown(Marker(CharacterPart::LeftCatch)));
    EXPECT_TRUE(Shown(view->GetTimeCounter()));
    EXPECT_TRUE(Shown(view->CatchTheArrowText()));
    EXPECT_TRUE(Shown(view->CatchHandImage()));

    play();
    view->SetLoseResultLayout({});
    EXPECT_TRUE(Shown(view->GetLoseResultView()));
    EXPECT_FALSE(Shown(Marker(CharacterPart::LeftCatch)));
    EXPECT_FALSE(Shown(Marker(CharacterPart::RightCatch)));
    EXPECT_FALSE(Shown(view->GetTimeCounter()));
    EXPECT_FALSE(Shown(view->CatchTheArrowText()));
    EXPECT_FALSE(Shown(view->CatchHandImage()));
}

// The finger comes in screen pixels from a corner, the hand is placed in canvas units from the
// centre, and y keeps its direction. For 360 x 640 the scale is 360 / 1080 = 1/3, so the finger at
// (90, 480) is (90 - 180) * 3 = -270 and (480 - 320) * 3 = 480.
TEST_F(IngameViewTest, TheHandFollowsTheFingerInCanvasUnits) {
    ASSERT_NE(view, nullptr);
    Load();
    view->SetPlayingLayout();
    struct Case {
        int width, height;
        Vec2 finger;  // screen pixels
        Vec2 local;   // canvas units from the centre: pixels / scale (width / 1080 here)
    };
    // All the sizes are 9:16, so width / 1080 and height / 1920 give the same scale. A size of
    // another shape would need its expected values worked out from the canvas's own scaling rule.
    const Case cases[] = {
        {540, 960, {270, 480}, {0, 0}},
        {540, 960, {540, 0}, {540, -960}},
        {1080, 1920, {1080, 1920}, {540, 960}},
        {360, 640, {90, 480}, {-270, 480}},
    };
    for (const Case& c : cases) {
        // The size has to be set before ShowHand(), since the conversion depends on the screen as
        // it is at that moment.
        Screen::SetSize(c.width, c.height);
        view->ShowHand(c.finger);
        const Vec3 at = view->CatchHandImage()->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, c.local.x, 1e-2f) << c.width << " at " << c.finger.x;
        EXPECT_NEAR(at.y, c.local.y, 1e-2f) << c.height << " at " << c.finger.y;
        EXPECT_EQ(at.z, 0);
        EXPECT_TRUE(Shown(view->CatchHandImage()));
    }
    view->HideHand();
    EXPECT_FALSE(Shown(view->CatchHandImage()));
}

// The hand under the finger hangs below the finger point as an outline, so the ring's top half and
// the arrows coming down stay in sight; the shipped switch brings back the filled hand over it.
TEST_F(IngameViewTest, TheHandHangsBelowTheFingerAsAnOutline) {
    ASSERT_NE(view, nullptr);
    Load();
    const auto* rect = view->CatchHandImage()->GetSceneObject().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_GE(rect->Pivot().y, 1.0f) << "the picture's top edge sits at the finger, all of it below";
    EXPECT_EQ(view->CatchHandImage()->SpriteName(), "PointerOutline");
}

// The base fixture is fully constructed before this body runs, so the switch changes after that
// and before the Load() in the test. The look of the hand must therefore be settled no earlier
// than Load().
struct HandOverFingerTest : IngameViewTest {
    HandOverFingerTest() {
        Project::FeelSettings off;
        off.handBesideFinger = false;
        Project::FeelSettings::SetCurrent(off);
    }
    // The current settings are shared by the whole process. Reloading in the destructor puts the
    // file's values back even when an ASSERT ends the test early.
    ~HandOverFingerTest() override { Project::FeelSettings::Reload(); }
};

TEST_F(HandOverFingerTest, TheShippedSwitchBringsBackTheFilledHandOverTheFinger) {
    ASSERT_NE(view, nullptr);
    Load();
    const auto* rect = view->CatchHandImage()->GetSceneObject().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->Pivot().y, Project::IngameView::HAND_OVER_FINGER_PIVOT_Y);
    EXPECT_EQ(view->CatchHandImage()->SpriteName(), Project::IngameView::HAND_OVER_FINGER_SPRITE);
}

TEST(StageLabelTest, NamesTheStageFromTheTableAndSaysClearedPlainly) {
    // The reader handed to the table ignores the path and returns this text, so no file is needed.
    // Row 2 has an empty name on purpose, for the caption that shows the number alone.
    Project::StageDataLoader table([](const std::string&) -> std::optional<std::string> {
        return "id,name\n1,Training Yard\n2,\n3,Canyon Pass\n";
    });
    ASSERT_TRUE(table.Load());
    using Style = Project::StageLabel::Style;
    struct Case {
        int stageId;
        const Project::StageDataLoader* table;
        Style style;
        const char* caption;
    };
    // Stage 6 on three rows gives (6 - 1) % 3 + 1 = 3, so it takes the name of row 3 but keeps its
    // own number. The table may be null, which leaves just the number, and the cleared style drops
    // the name even when there is one. The escaped bytes are the UTF-8 middle dot.
    const Case cases[] = {
        {3, &table, Style::StageName, "Stage 3 \xC2\xB7 Canyon Pass"},
        {6, &table, Style::StageName, "Stage 6 \xC2\xB7 Canyon Pass"},  // past the table: wraps to row 3
        {2, &table, Style::StageName, "Stage 2"},                       // a row without a name
        {0, &table, Style::StageName, "Stage 0"},                       // no row for 0
        {4, nullptr, Style::StageName, "Stage 4"},
        {3, &table, Style::Cleared, "Stage 3 cleared"},
    };
    for (const Case& c : cases) EXPECT_EQ(Project::StageLabel::Caption(c.stageId, c.table, c.style), c.caption);
}

}  // namespace
}  // namespace IngameViewTest

namespace IngameViewTest {
namespace {

TEST(PulsingAlphaTest, SwingsFromFullToTheLowShareAndBackEachPeriod) {
    struct Case {
        float time, period, minAlpha, share;
    };
    // The expected shares follow minAlpha + (1 - minAlpha) * (1 + cos(360 degrees * time /
    // period)) / 2. At 0.4 s of 1.6 s that is 0.45 + 0.55 * 0.5 = 0.725. A zero or negative period
    // must give 1 and never reach the division.
    const Case cases[] = {
        {0, 1.6f, 0.45f, 1},          // starts full
        {0.4f, 1.6f, 0.45f, 0.725f},  // a quarter in: half way down (cos 90 degrees = 0)
        {0.8f, 1.6f, 0.45f, 0.45f},   // half way: the low share
        {1.6f, 1.6f, 0.45f, 1},       // a whole period: full again
        {2.4f, 1.6f, 0.45f, 0.45f},   // one and a half periods
        {0.8f, 0, 0.45f, 1},          // no period: steady
        {0.8f, -1, 0.45f, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Project::PulsingAlpha::Share(c.time, c.period, c.minAlpha), c.share, 1e-5f)
            << c.time << " s of " << c.period;
}

TEST_F(IngameViewTest, TheTapLinesOfTheScreensBreathe) {
    ASSERT_NE(view, nullptr);
    Load();
    Text* tap = root->Find("IngameCanvas/HomeView/TapToStart")->GetComponent<Text>();
    // Read before the first frame, while the swing has not touched it yet. The share multiplies
    // the colour's own alpha, so the checks compare with own * 0.45 and not with 0.45.
    const float own = tap->Color().a;
    for (int i = 0; i < 4; ++i) Frame(0.2f);  // half of the 1.6 s swing
    EXPECT_NEAR(tap->Color().a, own * 0.45f, 1e-4f);
    for (int i = 0; i < 4; ++i) Frame(0.2f);
    EXPECT_NEAR(tap->Color().a, own, 1e-4f);
}

}  // namespace
}  // namespace IngameViewTest
