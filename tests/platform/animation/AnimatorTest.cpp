/*
 * Runs an Animator through whole world frames and checks what reaches the bones, the recorded
 * events and the log. A test writes its clips and controllers as JSON resources, builds the arm
 * with MakeArm, then alternates calls such as SetTrigger and SetSpeed with world.Frame(seconds)
 * and reads the transforms and the state name and time. Frame is what moves time on, so a trigger
 * shows its effect after the next frame, not at the call. The expected poses follow from linear
 * interpolation between the keys, which makes them easy to work out from the JSON. The small
 * components at the top act from inside a frame, where the test body itself cannot.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/animation/AnimatorTestSupport.h"

using namespace Platform;
using AnimationTest::AnimatorFixture;

namespace {

// Compares axis by axis, so a failure shows which one is off. The failure is reported at these
// lines and not at the caller's, which is why some callers add a SCOPED_TRACE first.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The z angle of a rotation about z alone, in degrees.
float ZAngle(const Quat& rotation) {
    // Turning the x axis and measuring where it lands gives the signed angle, from -180 to 180: a
    // 45 degree turn gives about (0.71, 0.71, 0), and atan2 of those is 45.
    const Vec3 right = rotation * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.y, right.x));
}

// Sets a trigger from its OnFrame, as the game's characters do.
class TriggerOnFrame : public Component {
public:
    // Not owned; it must be set before trigger is given a name, because OnFrame uses it unchecked.
    Animator* animator = nullptr;
    std::string trigger;
    void OnFrame() override {
        if (!trigger.empty()) animator->SetTrigger(trigger);
        // Cleared after use, so one assignment by the test sends one trigger and later frames send
        // none.
        trigger.clear();
    }
};

// Copies the animation events it hears into a list that outlives it.
class ForwardEvents : public Component {
public:
    // Must be set before the first event arrives. The list belongs to the test, so it can still be
    // read after this component is gone.
    std::vector<std::string>* into = nullptr;
    void OnAnimationEvent(const std::string& name) override { into->push_back(name); }
};

// Destroys its object at the first animation event it hears.
class DestroyOnEvent : public Component {
public:
    // The call comes while the animator is still delivering events, so the object goes away under
    // a running delivery.
    void OnAnimationEvent(const std::string&) override { SceneObject::Destroy(&GetSceneObject()); }
};

// Holds the clips and the controller that most tests here share. GoogleTest builds a new fixture
// for each test, so the files are written afresh and a test may add its own beside them.
class AnimatorTest : public AnimatorFixture {
protected:
    AnimatorTest() {
        // Swing: the shoulder slides 1 along x per second and swings up to 90 degrees and back.
        WriteResource("Test/Swing", R"({ "length": 1, "loop": true,
            "tracks": [ { "bone": "Shoulder",
                          "position": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [1, 0, 0] } ],
                          "rotation": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0, 90] },
                                        { "time": 1, "value": [0, 0, 0] } ] } ],
            "events": [ { "time": 0.25, "name": "Quarter" } ] })");
        // Poke: a one-shot that pushes the elbow up 2 in half a second.
        WriteResource("Test/Poke", R"({ "length": 0.5,
            "tracks": [ { "bone": "Shoulder/Elbow",
                          "position": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 2, 0] } ] } ],
            "events": [ { "time": 0.2, "name": "Poke" }, { "time": 0.5, "name": "PokeEnd" } ] })");
        // A single key holds its value for the whole clip, so the shoulder is at y = 5 whatever
        // the state time. That makes it plain which state is posing the arm.
        WriteResource("Test/Hold", R"({ "length": 1, "loop": true,
            "tracks": [ { "bone": "Shoulder", "position": [ { "time": 0, "value": [0, 5, 0] } ] } ] })");
        // Poke and Stay play the same one-shot clip and differ in "next": Poke goes on to Swing,
        // Stay has nowhere to go. Of the transitions, Poke's is the one limited by "from"; the
        // others apply in any state. No fade is given, and the tests expect the new state's pose
        // in full at once.
        WriteResource("Test/Arm", R"({ "defaultState": "Swing",
            "states": [ { "name": "Swing", "clip": "Test/Swing" },
                        { "name": "Poke", "clip": "Test/Poke", "next": "Swing" },
                        { "name": "Stay", "clip": "Test/Poke" },
                        { "name": "Hold", "clip": "Test/Hold" } ],
            "transitions": [ { "trigger": "Poke", "from": ["Swing"], "to": "Poke" },
                             { "trigger": "Stay", "to": "Stay" },
                             { "trigger": "Hold", "to": "Hold" },
                             { "trigger": "Swing", "to": "Swing" } ] })");
    }
};

TEST_F(AnimatorTest, PlaysTheDefaultStateOnTheBonesAndWrapsTheLoop) {
    Animator* animator = MakeArm("Test/Arm");
    ASSERT_TRUE(animator->HasController());
    EXPECT_EQ(animator->CurrentStateName(), "Swing");

    // A quarter second is halfway to the 90 degree key at 0.5 s, hence 45 degrees, and a quarter
    // of the slide, hence x = 0.25.
    world.Frame(0.25f);
    ExpectNear(shoulder->GetTransform().LocalPosition(), {0.25f, 0, 0});
    EXPECT_NEAR(ZAngle(shoulder->GetTransform().LocalRotation()), 45, 1e-3f);
    world.Frame(0.25f);
    world.Frame(0.25f);
    EXPECT_NEAR(ZAngle(shoulder->GetTransform().LocalRotation()), 45, 1e-3f) << "on the way back at 0.75 s";
    world.Frame(0.25f);
    // The fifth frame brings the total to 1.25 s, one full pass and 0.25 s of the next. Quarter
    // lies exactly where the first and fifth frames end, so an event at the end of a step must
    // count as reached.
    world.Frame(0.25f);
    SCOPED_TRACE("the loop wrapped to 0.25 s");
    ExpectNear(shoulder->GetTransform().LocalPosition(), {0.25f, 0, 0});
    EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-5f);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Quarter", "Quarter"})) << "once per pass";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, AnEventFiresOncePerPassAlsoWhenAFrameIsLongerThanTheClip) {
    // Times in binary fractions, so where a pass ends is exact.
    WriteResource("Test/Blink",
                  R"({ "length": 0.125, "loop": true, "events": [ { "time": 0.0625, "name": "Blink" } ] })");
    WriteResource("Test/Flash", R"({ "length": 0.125, "events": [ { "time": 0.125, "name": "FlashEnd" } ] })");
    // Without a "defaultState", play begins in Blink, the first state listed, as the events
    // expected below show.
    WriteResource("Test/Fast", R"({ "states": [ { "name": "Blink", "clip": "Test/Blink" },
                                                { "name": "Flash", "clip": "Test/Flash", "next": "Blink" } ],
                                    "transitions": [ { "trigger": "Flash", "to": "Flash" } ] })");
    Animator* animator = MakeArm("Test/Fast");

    // 0.3125 s reaches Blink at 0.0625, 0.1875 and exactly 0.3125, so three events fire. After two
    // full passes, 0.0625 s is left as the state time.
    world.Frame(0.3125f);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Blink", "Blink", "Blink"})) << "2.5 passes in one frame";
    EXPECT_EQ(animator->StateTime(), 0.0625f);

    recorder->events.clear();
    animator->SetTrigger("Flash");
    // Flash uses up the first 0.125 s. The remaining 0.1875 s are one and a half passes of Blink,
    // which gives two events and again a state time of 0.0625.
    world.Frame(0.3125f);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"FlashEnd", "Blink", "Blink"}))
        << "the one-shot ends once and the rest of the frame plays on in the state after it";
    EXPECT_EQ(animator->CurrentStateName(), "Blink");
    EXPECT_EQ(animator->StateTime(), 0.0625f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezesThePose) {
    Animator* animator = MakeArm("Test/Arm");
    world.Frame(0.25f);
    animator->SetSpeed(0);
    const Vec3 position = shoulder->GetTransform().LocalPosition();
    // An equal position would not reveal that the same value had been written again, so the
    // version is compared too.
    const unsigned version = shoulder->GetTransform().Version();
    for (int i = 0; i < 5; ++i) world.Frame(0.25f);
    EXPECT_EQ(shoulder->GetTransform().LocalPosition(), position);
    EXPECT_EQ(shoulder->GetTransform().Version(), version) << "a frozen pose is not even rewritten";
    EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-6f);
    // The clip stands exactly on Quarter at 0.25 s. The five frozen frames must not fire it again.
    EXPECT_EQ(recorder->events.size(), 1u);

    animator->SetSpeed(2);
    // At double speed 0.125 s count as 0.25, which takes the clip from 0.25 to 0.5.
    world.Frame(0.125f);
    ExpectNear(shoulder->GetTransform().LocalPosition(), {0.5f, 0, 0});

    // A refused speed leaves the old one in force and logs an error.
    animator->SetSpeed(-1);
    EXPECT_EQ(animator->Speed(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "speed -1 is refused"));
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsLastPoseStateAndPendingTriggers) {
    Animator* animator = MakeArm("Test/Arm");
    world.Frame(0.25f);
    // The game's pause: speed 0, then disabled.
    animator->SetSpeed(0);
    animator->SetEnabled(false);
    // Moves the bone by hand to a place no clip puts it, so any write by the disabled animator
    // would show.
    shoulder->GetTransform().SetLocalPosition({9, 9, 9});
    animator->SetTrigger("Poke");
    for (int i = 0; i < 4; ++i) world.Frame(0.25f);
    ExpectNear(shoulder->GetTransform().LocalPosition(), {9, 9, 9});
    EXPECT_EQ(animator->CurrentStateName(), "Swing");
    EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-6f);

    // The game's resume: enabled, then speed 1.
    animator->SetEnabled(true);
    animator->SetSpeed(1);
    // The waiting trigger is applied before time moves on, so this frame's 0.1 s belong to Poke.
    // Had Swing been stepped first, its time would have gone on from 0.25.
    world.Frame(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Poke") << "the trigger waited";
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-6f);
}

TEST_F(AnimatorTest, TriggersFireFromAnyStateOrOnlyFromTheirGivenStates) {
    Animator* animator = MakeArm("Test/Arm");
    auto* driver = arm->AddComponent<TriggerOnFrame>();
    driver->animator = animator;
    world.Frame(0.1f);

    driver->trigger = "Hold";
    // This relies on the order within a frame: OnFrame runs before the animators take their step,
    // or Hold would start a frame later.
    world.Frame(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Hold") << "a trigger set in OnFrame is consumed the same frame";
    ExpectNear(shoulder->GetTransform().LocalPosition(), {0, 5, 0});

    animator->SetTrigger("Poke");
    world.Frame(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Hold") << "Poke leaves only Swing";

    // Lets Hold run past 0.1 s, so that the 0.1 read after the next trigger can come only from a
    // restart. Without one the time would be 0.4 by then.
    world.Frame(0.1f);
    animator->SetTrigger("Hold");
    world.Frame(0.1f);
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-6f) << "an any-state transition restarts the state playing";

    // Poke can be entered only from Swing, so ending in Poke proves that Swing was applied first.
    // In the reverse order the arm would end in Swing.
    animator->SetTrigger("Swing");
    animator->SetTrigger("Poke");
    world.Frame(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Poke") << "triggers of one step apply in order";

    // The warning is expected straight from SetTrigger, with no frame run in between.
    animator->SetTrigger("Nope");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "controller 'Test/Arm' has no transition for trigger 'Nope'"));
}

TEST_F(AnimatorTest, AOneShotClipGoesToItsNextStateWhenItEndsOrHoldsItsLastFrame) {
    Animator* animator = MakeArm("Test/Arm");
    world.Frame(0.1f);
    recorder->events.clear();
    animator->SetTrigger("Poke");
    world.Frame(0.2f);
    // 0.4 s into the 0.5 s clip is four fifths of the way to y = 2, hence 1.6.
    world.Frame(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Poke");
    ExpectNear(elbow->GetTransform().LocalPosition(), {0, 1.6f, 0});
    // The first 0.1 s finish Poke and the other 0.1 s go to Swing. PokeEnd, which lies right on
    // the clip's end, must still fire on the way out.
    world.Frame(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Swing");
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5f);
    {
        SCOPED_TRACE("a bone the new clip does not key goes back to rest");
        ExpectNear(elbow->GetTransform().LocalPosition(), {0, 0, 0});
    }
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Poke", "PokeEnd"}));

    animator->SetTrigger("Stay");
    // 1.25 s are far more than the clip's 0.5. The time stops at the length itself, which allows
    // the exact comparison below.
    for (int i = 0; i < 5; ++i) world.Frame(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Stay");
    EXPECT_EQ(animator->StateTime(), 0.5f);
    ExpectNear(elbow->GetTransform().LocalPosition(), {0, 2, 0});
}

TEST_F(AnimatorTest, ACrossFadeBlendsAndAnInterruptedOneStartsFromThePoseReached) {
    // Both clips hold a constant pose, so any movement seen in this test comes from the fade and
    // not from the clips.
    WriteResource("Test/AtZero", R"({ "length": 1, "loop": true, "tracks": [ { "bone": "Shoulder",
        "position": [ { "time": 0, "value": [0, 0, 0] } ], "rotation": [ { "time": 0, "value": [0, 0, 0] } ] } ] })");
    WriteResource("Test/AtTen", R"({ "length": 1, "loop": true, "tracks": [ { "bone": "Shoulder",
        "position": [ { "time": 0, "value": [10, 0, 0] } ], "rotation": [ { "time": 0, "value": [0, 0, 90] } ] } ] })");
    WriteResource("Test/Blend", R"({ "fade": 1,
        "states": [ { "name": "A", "clip": "Test/AtZero" }, { "name": "B", "clip": "Test/AtTen" } ],
        "transitions": [ { "trigger": "ToB", "to": "B" }, { "trigger": "ToA", "to": "A" } ] })");
    Animator* animator = MakeArm("Test/Blend");
    world.Frame(0.1f);

    animator->SetTrigger("ToB");
    // A quarter of the 1 s fade gives a quarter of the way from 0 to 10 and from 0 to 90 degrees.
    // The state name already gives the target while the fade runs.
    world.Frame(0.25f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "B");
    ExpectNear(shoulder->GetTransform().LocalPosition(), {2.5f, 0, 0});
    EXPECT_NEAR(ZAngle(shoulder->GetTransform().LocalRotation()), 22.5f, 1e-3f);
    world.Frame(0.25f);
    ExpectNear(shoulder->GetTransform().LocalPosition(), {5, 0, 0});

    animator->SetTrigger("ToA");
    // The new fade starts from the blended x = 5, and a quarter of the way to 0 leaves 3.75.
    // Starting from B's full pose would give 7.5, a visible jump.
    world.Frame(0.25f);
    ExpectNear(shoulder->GetTransform().LocalPosition(), {3.75f, 0, 0});
    // Together with the frame above these make up the full second of the fade, so it ends here.
    for (int i = 0; i < 3; ++i) world.Frame(0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    ExpectNear(shoulder->GetTransform().LocalPosition(), {0, 0, 0});
}

TEST_F(AnimatorTest, AMissingBoneIsReportedOnceAndTheOthersStillMove) {
    WriteResource("Test/Wrist", R"({ "length": 1, "loop": true, "tracks": [
        { "bone": "Shoulder/Wrist", "position": [ { "time": 0, "value": [0, 1, 0] } ] },
        { "bone": "Shoulder", "position": [ { "time": 0, "value": [0, 3, 0] } ] } ] })");
    WriteResource("Test/WristArm", R"({ "states": [ { "name": "A", "clip": "Test/Wrist" } ] })");
    MakeArm("Test/WristArm");
    // The arm has no Wrist. Several frames are run because a warning repeated per frame would show
    // up in the count.
    for (int i = 0; i < 3; ++i) world.Frame(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "bone 'Shoulder/Wrist'"));
    ExpectNear(shoulder->GetTransform().LocalPosition(), {0, 3, 0});
}

TEST_F(AnimatorTest, EventsStopWhenAHandlerDestroysTheAnimatorsObject) {
    WriteResource("Test/Blink", R"({ "length": 0.1, "loop": true, "events": [ { "time": 0.05, "name": "Blink" } ] })");
    WriteResource("Test/Blinker", R"({ "states": [ { "name": "Blink", "clip": "Test/Blink" } ] })");
    // The fixture's recorder goes away with the arm, so what was heard is kept in the test.
    std::vector<std::string> heard;
    MakeArm("Test/Blinker");
    // The order of adding matters, since events reach components in that order. The first
    // forwarder hears Blink before the object is destroyed; the second, added after the destroyer,
    // must hear nothing.
    arm->AddComponent<ForwardEvents>()->into = &heard;
    arm->AddComponent<DestroyOnEvent>();
    arm->AddComponent<ForwardEvents>()->into = &heard;
    Handle<SceneObject> handle(arm);
    // 0.3 s cover the events at 0.05, 0.15 and 0.25 s, so two more were still due when the first
    // handler destroyed the object.
    world.Frame(0.3f);
    EXPECT_FALSE(handle) << "destroyed at the end of the frame";
    EXPECT_EQ(heard, (std::vector<std::string>{"Blink"}))
        << "of three events in the frame, only the first reached the components before the handler";
}

TEST_F(AnimatorTest, TheSystemJoinsTheWorldWithTheFirstAnimatorAndLeavesWithTheLast) {
    EXPECT_EQ(AnimationSystem::Find(world), nullptr);
    MakeArm("Test/Arm");
    SceneObject* other = SceneObject::Create("Other");
    // An animator counts from the moment it is added, even with no controller set.
    other->AddComponent<Animator>();
    ASSERT_NE(AnimationSystem::Find(world), nullptr);
    EXPECT_EQ(AnimationSystem::Find(world)->AnimatorCount(), 2u);
    SceneObject::Destroy(arm);
    // Destroyed objects are gone by the end of the frame, so a frame has to pass before the count
    // is read.
    world.Frame(0.1f);
    EXPECT_EQ(AnimationSystem::Find(world)->AnimatorCount(), 1u);
    SceneObject::Destroy(other);
    world.Frame(0.1f);
    EXPECT_EQ(AnimationSystem::Find(world), nullptr);
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerDoesNothing) {
    SceneObject* object = SceneObject::Create("Plain");
    Animator* animator = object->AddComponent<Animator>();
    world.Frame(0.1f);
    EXPECT_FALSE(animator->HasController());
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no controller yet is not an error";
    // A trigger is not kept for a controller that might be set later; it is dropped with a
    // warning.
    animator->SetTrigger("Throw");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animator on 'Plain' has no controller; trigger 'Throw' is dropped"));
}

}  // namespace
