/*
 * Tests how a cursor moves through a clip, with no animator, bones or world involved. Advance
 * moves the cursor by a step, collects the events passed and reports when a one-shot clip ends;
 * Skip moves it without events. The main test runs a table of cases, each a series of steps on one
 * cursor, so what a step leaves behind affects the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/ClipPlayback.h"

using namespace Platform;

namespace {

// Events are stored in the order given and not sorted, so callers list the times in ascending
// order.
AnimationClip MakeClip(float length, bool loop, const std::vector<float>& eventTimes) {
    AnimationClip clip;
    clip.length = length;
    clip.loop = loop;
    for (float time : eventTimes) clip.events.push_back({time, "At" + std::to_string(time)});
    return clip;
}

struct PlaybackCase {
    const char* name;
    float length;
    bool loop;
    std::vector<float> events;
    // The flag after the time says that the start of the pass is still to be covered. With {0,
    // true} an event at time 0 fires on the next step that moves; with false, events at the
    // cursor's own time count as already fired.
    ClipCursor start;
    std::vector<float> deltas;      // one step each
    std::vector<float> firedTimes;  // every event fired over all steps, in order
    float endTime;
    int endReachedAtStep;  // -1: never
    // The part of the step not used when the clip ended: two steps of 0.7 make 1.4, which is 0.4
    // past a length of 1.
    float leftover;
};

// A step covers the times after the old one up to and including the new one. From 0.02, a step of
// 0.25 through a 0.1 s loop ends at 0.27 in all, passing 0.05, 0.15 and 0.25: three events, with
// the cursor at 0.07.
TEST(ClipPlaybackTest, EachEventFiresOncePerPassOfItsTime) {
    const PlaybackCase cases[] = {
        {"the first step of a pass covers its start", 1, true, {0, 0.5f}, {0, true}, {0.25f}, {0}, 0.25f, -1, 0},
        {"an event at the new time fires, at the old time it does not",
         1,
         true,
         {0.25f, 0.5f},
         {0.25f, false},
         {0.25f, 0.25f},
         {0.5f},
         0.75f,
         -1,
         0},
        {"a wrap fires up to the end, then from the start",
         1,
         true,
         {0.1f, 0.9f},
         {0.8f, false},
         {0.4f},
         {0.9f, 0.1f},
         0.2f,
         -1,
         0},
        {"a step longer than the clip fires once per pass covered",
         0.1f,
         true,
         {0.05f},
         {0.02f, false},
         {0.25f},
         {0.05f, 0.05f, 0.05f},
         0.07f,
         -1,
         0},
        {"landing on the end fires the end now and the start with the next step",
         1,
         true,
         {0, 1},
         {0.5f, false},
         {0.5f, 0.1f},
         {1, 0},
         0.1f,
         -1,
         0},
        {"a one-shot clip fires up to its end once and reports it once",
         1,
         false,
         {0.5f, 1},
         {0, true},
         {0.7f, 0.7f, 0.7f},
         {0.5f, 1},
         1,
         1,
         0.4f},
        {"a one-shot step longer than the clip fires each event once",
         0.1f,
         false,
         {0, 0.05f},
         {0, true},
         {0.3f},
         {0, 0.05f},
         0.1f,
         0,
         0.2f},
        {"a zero step moves nothing and keeps the start for later",
         1,
         true,
         {0},
         {0, true},
         {0, 0.1f},
         {0},
         0.1f,
         -1,
         0},
    };
    for (const PlaybackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationClip clip = MakeClip(c.length, c.loop, c.events);
        ClipCursor cursor = c.start;
        // Advance adds to this list and does not clear it, so it gathers the events of all steps.
        // The pointers lead into the clip, which has to stay alive and unchanged while they are
        // used.
        std::vector<const AnimationEvent*> fired;
        int endReachedAt = -1;
        float leftover = 0;
        for (std::size_t step = 0; step < c.deltas.size(); ++step) {
            const ClipStepResult result = ClipPlayback::Advance(clip, cursor, c.deltas[step], fired);
            if (result.reachedEnd) {
                EXPECT_EQ(endReachedAt, -1) << "the end is reported once";
                endReachedAt = static_cast<int>(step);
                leftover = result.leftover;
            }
        }
        std::vector<float> firedTimes;
        for (const AnimationEvent* event : fired) firedTimes.push_back(event->time);
        // Exact comparison works because these times are copied from the clip unchanged. The
        // cursor's time is a sum of steps and needs a tolerance.
        EXPECT_EQ(firedTimes, c.firedTimes);
        EXPECT_NEAR(cursor.time, c.endTime, 1e-5f);
        EXPECT_EQ(endReachedAt, c.endReachedAtStep);
        EXPECT_NEAR(leftover, c.leftover, 1e-5f);
    }
}

TEST(ClipPlaybackTest, AStepCoveringMorePassesThanTheBoundFiresOnlyUpToTheBound) {
    const AnimationClip clip = MakeClip(0.001f, true, {0.0005f});
    ClipCursor cursor;
    std::vector<const AnimationEvent*> fired;
    // One second is about 1000 passes of this clip, with one event in each. The bound limits the
    // events fired, yet the cursor must still end up inside the clip.
    ClipPlayback::Advance(clip, cursor, 1.0f, fired);
    EXPECT_EQ(fired.size(), static_cast<std::size_t>(ClipPlayback::MaxPassesPerStep));
    EXPECT_GE(cursor.time, 0);
    EXPECT_LT(cursor.time, clip.length);
}

TEST(ClipPlaybackTest, SkippingFiresNothingAndWrapsOrStops) {
    const AnimationClip loop = MakeClip(1, true, {0.5f});
    const AnimationClip once = MakeClip(1, false, {0.5f});
    ClipCursor a{0.75f, false}, b{0.75f, false};
    // Both would reach 1.25: the loop wraps to 0.25, while the one-shot stops at its length of 1.
    // Skip is given no list, so it has nowhere to report an event, though the loop comes round
    // towards 0.5.
    ClipPlayback::Skip(loop, a, 0.5f);
    ClipPlayback::Skip(once, b, 0.5f);
    EXPECT_NEAR(a.time, 0.25f, 1e-6f);
    EXPECT_EQ(b.time, 1);
}

}  // namespace
