#pragma once
// Moving through a clip's time and collecting the events passed on the way.
//
// An event fires exactly once per pass of its time: a step covers (old time, new time], and the
// first step of a pass also covers its start, so an event at time 0 fires too. A step that runs
// off the end of a one-shot clip stops there (firing what lies before the end) and reports the
// time left over. A step that runs off the end of a looping clip fires the events up to the end,
// wraps, and goes on from the start; a step longer than the whole clip covers several passes and
// fires each event once per pass (at most MaxPassesPerStep passes; a step beyond that skips the
// extra passes without their events, so an absurd speed cannot stall the frame).

#include <vector>

#include "platform/animation/AnimationClip.h"

namespace Platform {

// Where playback stands in a clip.
struct ClipCursor {
    // Seconds into the clip, 0..length.
    float time = 0;
    // Playback has not moved yet in this pass, so the next step also covers the pass's start.
    bool atPassStart = true;
};

// What one step did.
struct ClipStepResult {
    // A one-shot clip got to its end in this step (reported once).
    bool reachedEnd = false;
    // The part of the step beyond that end, for whatever plays next.
    float leftover = 0;
};

class ClipPlayback {
public:
    // Passes of a looping clip one step may cover with events.
    static constexpr int MaxPassesPerStep = 64;

    // Moves the cursor delta seconds on (nothing happens unless delta is above zero) and appends
    // every event passed to fired, in the order passed.
    static ClipStepResult Advance(const AnimationClip& clip, ClipCursor& cursor, float delta,
                                  std::vector<const AnimationEvent*>& fired);
    // Moves the cursor without events (the state a cross-fade leaves keeps moving, silently).
    static void Skip(const AnimationClip& clip, ClipCursor& cursor, float delta);
};

}  // namespace Platform
