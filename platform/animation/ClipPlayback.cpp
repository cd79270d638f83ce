/*
 * Moves a clip cursor through time and gathers the events it passes. Advance splits a step into
 * passes over the clip and hands each stretch to Collect, while Skip moves the cursor without
 * events. The cursor's atPassStart carries over between steps, so that an event exactly where a
 * pass begins is still picked up by the next step.
 */
#include "platform/animation/ClipPlayback.h"

#include <cmath>

namespace Platform {
namespace {

// Appends the events in (from, to], or in [from, to] when the interval opens a pass.
void Collect(const AnimationClip& clip, float from, float to, bool includeFrom,
             std::vector<const AnimationEvent*>& fired) {
    for (const AnimationEvent& event : clip.events) {
        if (event.time > to) break;  // events are in time order
        if (event.time > from || (includeFrom && event.time == from)) fired.push_back(&event);
    }
}

}  // namespace

ClipStepResult ClipPlayback::Advance(const AnimationClip& clip, ClipCursor& cursor, float delta,
                                     std::vector<const AnimationEvent*>& fired) {
    ClipStepResult result;
    // Written as a negation so that a NaN delta is turned away along with zero and negative ones.
    if (!(delta > 0)) return result;
    const float length = clip.length;

    if (!clip.loop) {
        if (cursor.time >= length) return result;  // ended in an earlier step
        const float unclamped = cursor.time + delta;
        const bool ends = unclamped >= length;
        const float to = ends ? length : unclamped;
        Collect(clip, cursor.time, to, cursor.atPassStart, fired);
        cursor.time = to;
        cursor.atPassStart = false;
        if (ends) {
            result.reachedEnd = true;
            // From 0.9, a delta of 0.3 in a clip of length 1 stops at 1 and leaves 0.2.
            result.leftover = unclamped - length;
        }
        return result;
    }

    float remaining = delta;
    // With length 1, a step of 2.5 from 0 covers two full passes and then 0 to 0.5, if the pass
    // limit allows.
    for (int pass = 1;; ++pass) {
        const float to = cursor.time + remaining;
        if (to < length) {
            Collect(clip, cursor.time, to, cursor.atPassStart, fired);
            cursor.time = to;
            cursor.atPassStart = false;
            return result;
        }
        Collect(clip, cursor.time, length, cursor.atPassStart, fired);
        remaining = to - length;
        cursor.time = 0;
        cursor.atPassStart = true;
        // Landing exactly on the end: the next pass begins with the next step.
        if (!(remaining > 0)) return result;
        // At the limit, fmod drops the whole passes still left without collecting their events,
        // which bounds the work a huge delta can cause.
        if (pass == MaxPassesPerStep) {
            cursor.time = std::fmod(remaining, length);
            cursor.atPassStart = cursor.time == 0;
            return result;
        }
    }
}

void ClipPlayback::Skip(const AnimationClip& clip, ClipCursor& cursor, float delta) {
    if (!(delta > 0)) return;
    cursor.atPassStart = false;
    if (clip.loop)
        cursor.time = std::fmod(cursor.time + delta, clip.length);
    else
        cursor.time = std::fmin(cursor.time + delta, clip.length);
}

}  // namespace Platform
