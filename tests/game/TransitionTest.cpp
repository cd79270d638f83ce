/*
 * Drives the fader with chosen frame times and reads back its image's alpha, enabled flag and
 * callback counts. A test starts a fade with Show or Hide, steps the world with Frame, and
 * compares what it sees after each step. The expected numbers rest on a fade time of 0.2 s, so a
 * frame of 0.05 s moves alpha by 0.25. The fixture loads the template and holds pointers into the
 * world, and the callbacks add to its two counters.
 */
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "game/Transition.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using Project::Transition;

namespace {

// The shipped black fader, made from its template.
struct TransitionTest : ::testing::Test {
    World world;
    // Stays null when the template can't be made. The constructor can then only record a failure
    // and return, so tests assert on this pointer before using it.
    Transition* fader = nullptr;
    Image* image = nullptr;
    int shownCalls = 0;
    int hiddenCalls = 0;

    TransitionTest() {
        Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
        Project::RegisterGameComponents();
        world.CreateScene("Test");
        SceneObject* object = Resources::Instantiate("Common/System/BlackFader");
        EXPECT_NE(object, nullptr);
        if (!object) return;
        fader = object->GetComponent<Transition>();
        image = object->GetComponentInChildren<Image>(true);
        world.Frame(0.0f);  // past the first frame, as under "Root"
    }
    ~TransitionTest() override { Resources::SetAssetRoot(""); }

    // The callback captures the fixture, so it must not run after the fixture is gone.
    Callback CountShown() {
        return [this] { ++shownCalls; };
    }
    Callback CountHidden() {
        return [this] { ++hiddenCalls; };
    }
};

TEST_F(TransitionTest, TheFaderStartsInvisibleSoTheFirstSceneShows) {
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(image, nullptr);
    // Either a disabled image or an alpha of zero counts as invisible.
    EXPECT_FALSE(image->Enabled() && image->Color().a > 0);
}

TEST_F(TransitionTest, ShowRampsToBlackOverTheFadeTimeAndStaysEnabled) {
    ASSERT_NE(fader, nullptr);
    fader->Show(CountShown());
    EXPECT_TRUE(image->Enabled());
    // Show enables the image inside the call, but alpha does not move until a frame runs.
    EXPECT_FLOAT_EQ(image->Color().a, 0.0f);
    const float expected[] = {0.25f, 0.5f, 0.75f};
    for (float alpha : expected) {
        world.Frame(0.05f);
        EXPECT_NEAR(image->Color().a, alpha, 1e-5f);
        EXPECT_EQ(shownCalls, 0);
    }
    // 0.15 s have passed, so this frame brings the total to 0.21 s, just over the fade time.
    world.Frame(0.06f);  // past the end: the ramp stops at black
    EXPECT_NEAR(image->Color().a, 1.0f, 1e-5f);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_TRUE(image->Enabled());
    EXPECT_FLOAT_EQ(image->Color().r, 0.0f) << "only alpha changes";
    for (int i = 0; i < 10; ++i) world.Frame(0.05f);
    EXPECT_EQ(shownCalls, 1) << "the callback is not called again";
}

TEST_F(TransitionTest, HideChangesNothingUntilTheNextFrameThenClearsAndDisables) {
    ASSERT_NE(fader, nullptr);
    fader->Show(CountShown());
    // One frame of the whole fade time ends Show, so Hide starts from full black.
    world.Frame(0.2f);
    fader->Hide(CountHidden());
    EXPECT_FLOAT_EQ(image->Color().a, 1.0f);
    world.Frame(0.1f);
    EXPECT_NEAR(image->Color().a, 0.5f, 1e-5f);
    EXPECT_TRUE(image->Enabled());
    world.Frame(0.1f);
    EXPECT_NEAR(image->Color().a, 0.0f, 1e-5f);
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(hiddenCalls, 1);
}

TEST_F(TransitionTest, AFadeStartedDuringAnotherReplacesItsCallback) {
    ASSERT_NE(fader, nullptr);
    fader->Show(CountShown());
    // No frame runs between the two calls, so Show is still pending when Hide takes over and its
    // callback is dropped.
    fader->Hide(CountHidden());
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_EQ(shownCalls, 0);
    EXPECT_EQ(hiddenCalls, 1);
}

TEST_F(TransitionTest, AFrameLongerThanTheFadeEndsItInThatFrame) {
    ASSERT_NE(fader, nullptr);
    fader->Show(CountShown());
    world.Frame(0.3f);
    EXPECT_FLOAT_EQ(image->Color().a, 1.0f);
    EXPECT_EQ(shownCalls, 1);
}

TEST_F(TransitionTest, AFadeLastsTheFramesThatAddUpToItsTimeAtCommonFrameRates) {
    ASSERT_NE(fader, nullptr);
    // Frames of 1/N s summed in float fall short of 0.2 s by a few 1e-8 s; the fade must still end
    // in the frame that completes 0.2 s, not one later.
    struct Case {
        int framesPerSecond;
        int framesOfFade;
    };
    const Case cases[] = {
        {30, 6},    // 0.2 * 30
        {60, 12},   // 0.2 * 60
        {90, 18},   // 0.2 * 90
        {120, 24},  // 0.2 * 120
        {144, 29},  // 0.2 * 144 = 28.8: the 29th frame completes it
        {240, 48},  // 0.2 * 240
    };
    for (const Case& c : cases) {
        const float dt = 1.0f / static_cast<float>(c.framesPerSecond);
        // Show comes first so that each fade starts from the end state of the one before: clear,
        // black, clear.
        for (bool show : {true, false}) {
            const int callsBefore = shownCalls + hiddenCalls;
            if (show)
                fader->Show(CountShown());
            else
                fader->Hide(CountHidden());
            int frames = 0;
            // Either counter moving ends the loop. The cap of 100, above the longest expected fade
            // of 48 frames, turns a callback that never comes into a failure instead of a hang.
            while (shownCalls + hiddenCalls == callsBefore && frames < 100) {
                world.Frame(dt);
                ++frames;
            }
            EXPECT_EQ(frames, c.framesOfFade) << c.framesPerSecond << " frames a second, " << (show ? "Show" : "Hide");
            EXPECT_NEAR(image->Color().a, show ? 1.0f : 0.0f, 1e-6f);
        }
    }
}

TEST_F(TransitionTest, ACallbackMayStartTheNextFade) {
    ASSERT_NE(fader, nullptr);
    // Hide is called while Show is still reporting its end. If the fader cleared its stored
    // callback after calling it, Hide's callback would be lost and hiddenCalls would stay 0.
    fader->Show([this] {
        ++shownCalls;
        fader->Hide(CountHidden());
    });
    world.Frame(0.2f);
    world.Frame(0.2f);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_FALSE(image->Enabled());
}

}  // namespace
