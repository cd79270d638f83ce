/*
 * Checks how an Animator gets its controller and clips from JSON resources. Each test writes the
 * files it needs, builds an arm or instantiates a template, runs frames, and then reads the
 * shoulder's transform, the current state and the captured log. A controller refers to clips by
 * resource path, so a fault in a clip also surfaces as an error of the controller and of the
 * animator that uses it. The last test plays the shipped arm instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"
#include "tests/platform/animation/AnimatorTestSupport.h"

using namespace Platform;
using AnimationTest::AnimatorFixture;

namespace {

// The shoulder slides from x = 0 to x = 1 in one second, so in the first pass its local x equals
// the clip time played. The position checks below rely on that.
constexpr const char* GoodClip = R"({ "length": 1, "loop": true,
    "tracks": [ { "bone": "Shoulder", "position": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [1, 0, 0] } ] } ] })";

class AnimatorLoadingTest : public AnimatorFixture {};

// Errors are expected at each level a fault passes through. The broken clip is reported for the
// clip file, again for the controller that names it, and finally for the animator, which is left
// without a controller.
TEST_F(AnimatorLoadingTest, ABrokenOrMissingFileIsAnErrorNamingTheFileTheJsonPathAndTheFault) {
    const struct {
        const char* name;
        const char* clip;        // text of Test/Clip, or null for none
        const char* controller;  // text of Test/Controller, or null for none
        std::vector<std::string> errors;
    } cases[] = {
        {"a clip with a key past its end",
         R"({ "length": 1, "tracks": [ { "bone": "Shoulder", "rotation": [
              { "time": 0, "value": [0, 0, 0] }, { "time": 1.5, "value": [0, 0, 90] } ] } ] })",
         R"({ "states": [ { "name": "A", "clip": "Test/Clip" } ] })",
         {"@Test/Clip: /tracks/0/rotation/1/time: 1.5 is past the clip's length 1",
          "@Test/Controller: /states/0/clip: clip 'Test/Clip' cannot be used: the clip file is malformed",
          "animator on 'Arm': controller 'Test/Controller' cannot be used; it plays nothing"}},
        {"a controller that is not JSON", GoodClip, R"({ "states": [ )", {"@Test/Controller: parse error at line 1"}},
        {"a controller naming a clip that does not exist",
         nullptr,
         R"({ "states": [ { "name": "A", "clip": "Test/Clip" } ] })",
         {"@Test/Controller: /states/0/clip: no clip at resource path 'Test/Clip'"}},
        {"no controller file",
         GoodClip,
         nullptr,
         {"animator on 'Arm': no controller at resource path 'Test/Controller'; it plays nothing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a file read for the previous case could be served from the cache instead of
        // the one written now.
        Resources::ClearCache();
        // Files of the previous case must go as well, because a null entry means that the file
        // does not exist.
        std::filesystem::remove_all(folder.Path() + "/resources");
        if (c.clip) WriteResource("Test/Clip", c.clip);
        if (c.controller) WriteResource("Test/Controller", c.controller);
        log.Clear();

        Animator* animator = MakeArm("Test/Controller");
        world.Frame(0.1f);
        EXPECT_FALSE(animator->HasController());
        EXPECT_EQ(animator->CurrentStateName(), "");
        // Taken by value, because the text is rewritten below before it is searched for.
        for (std::string expected : c.errors) {
            // "@<resource path>" stands for the file the message must name.
            if (expected[0] == '@') {
                // For "@Test/Clip: /tracks/0" the colon is at index 10, so the 9 characters after
                // the @ give "Test/Clip". FileOf turns that into the file's name, and the rest is
                // appended from the colon on. Only the first colon counts, as later ones belong to
                // the message.
                const std::size_t colon = expected.find(':');
                expected = FileOf(expected.substr(1, colon - 1)) + expected.substr(colon);
            }
            EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << "missing error: " << expected;
        }
        SceneObject::Destroy(arm);
        world.Frame(0.1f);
    }
}

// The cache is not cleared between the two tries, so this also shows that a failed load is not
// remembered. Setting the same controller path again is enough to read the files afresh.
TEST_F(AnimatorLoadingTest, AFixedFileLoadsOnTheNextTry) {
    WriteResource("Test/Clip", R"({ "length": 1, "loop": "yes" })");
    WriteResource("Test/Controller", R"({ "states": [ { "name": "A", "clip": "Test/Clip" } ] })");
    Animator* animator = MakeArm("Test/Controller");
    EXPECT_FALSE(animator->HasController());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/loop: expected true or false"));

    WriteResource("Test/Clip", GoodClip);
    animator->SetController("Test/Controller");
    ASSERT_TRUE(animator->HasController());
    world.Frame(0.5f);  // capped at 1/3 s
    // Half a second was asked for, but the capped step moves the clip, and with it the shoulder,
    // only to 1/3.
    EXPECT_NEAR(shoulder->GetTransform().LocalPosition().x, 1.0f / 3.0f, 1e-4f);
}

TEST_F(AnimatorLoadingTest, TemplatesPlaceAnimatorsWithTheirFields) {
    RegisterAnimationComponents();
    // The second registration is deliberate: it must do no harm, and the check for zero errors at
    // the end covers it.
    RegisterAnimationComponents();
    WriteResource("Test/Clip", GoodClip);
    WriteResource("Test/Controller", R"({ "states": [ { "name": "Slide", "clip": "Test/Clip" } ] })");
    WriteResource("Test/ArmTemplate", R"({ "name": "Arm",
        "components": [ { "type": "Animator", "controller": "Test/Controller", "speed": 2 } ],
        "children": [ { "name": "Shoulder" } ] })");
    WriteResource("Test/StillArm", R"({ "name": "StillArm",
        "components": [ { "type": "Animator", "controller": "Test/Controller", "enabled": false } ],
        "children": [ { "name": "Shoulder" } ] })");

    SceneObject* placed = Resources::Instantiate("Test/ArmTemplate");
    SceneObject* still = Resources::Instantiate("Test/StillArm");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(still, nullptr);
    Animator* animator = placed->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Controller(), "Test/Controller");
    EXPECT_EQ(animator->Speed(), 2);
    // The first state is already current before any frame has run.
    EXPECT_EQ(animator->CurrentStateName(), "Slide");
    EXPECT_FALSE(still->GetComponent<Animator>()->Enabled());

    world.Frame(0.125f);
    // At speed 2 a step of 0.125 s plays 0.25 s of the clip, which puts the shoulder at 0.25.
    EXPECT_NEAR(placed->Find("Shoulder")->GetTransform().LocalPosition().x, 0.25f, 1e-5f);
    // The disabled animator went through the same frame and must not have moved its arm.
    EXPECT_EQ(still->Find("Shoulder")->GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A refused speed does not spoil the template: the object is still placed, and its animator runs
// at speed 1.
TEST_F(AnimatorLoadingTest, AStoredNegativeSpeedIsRefused) {
    RegisterAnimationComponents();
    WriteResource("Test/Clip", GoodClip);
    WriteResource("Test/Controller", R"({ "states": [ { "name": "Slide", "clip": "Test/Clip" } ] })");
    WriteResource("Test/Backwards",
                  R"({ "components": [ { "type": "Animator", "controller": "Test/Controller", "speed": -3 } ] })");
    SceneObject* placed = Resources::Instantiate("Test/Backwards");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetComponent<Animator>()->Speed(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animator on 'Backwards': speed -3 is refused"));
}

TEST_F(AnimatorLoadingTest, TheShippedArmWavesOnceAndGoesBackToIdle) {
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    Animator* animator = MakeArm("Common/Animation/ArmController");
    ASSERT_TRUE(animator->HasController());
    world.Frame(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetTrigger("Wave");
    float raised = 0;
    // Two seconds in steps of 0.1 s, long enough for the wave to play and blend back into Idle.
    // Each step stays below the 1/3 s cap, so no time is lost.
    for (int i = 0; i < 20; ++i) {
        world.Frame(0.1f);
        // Keeps the highest angle seen, since the arm is down again by the time the loop ends.
        raised = std::max(raised, shoulder->GetTransform().LocalEulerAngles().z);
    }
    // Exactly one event shows that the trigger was used up by the first wave and did not start
    // another.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnWave"}));
    EXPECT_GT(raised, 100.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
