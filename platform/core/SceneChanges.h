#pragma once
// A running count of the changes that systems mirroring the scene must follow: any object's pose,
// parent, layer, or a component's enabled flag. A mirror (physics) that noted the count when it
// last caught up, and finds it unchanged, has nothing to catch up on and skips the walk over
// everything it mirrors.
//
//   if (SceneChanges::Count() != _caughtUpAt) CatchUp();   // then _caughtUpAt = Count()

#include <cstdint>

namespace Platform {

class SceneChanges {
public:
    // Changes noted so far in this process. One count serves every world: a change in another
    // world only costs a mirror one needless catch-up, never a missed one.
    static std::uint64_t Count() { return s_count; }
    // Called by whatever makes such a change, after making it. The engine runs its scenes on one
    // thread, so a plain counter suffices.
    static void Note() {
        ++s_count;
        ++s_besidesPoses;
    }
    // A pose change alone (Transform notes these): a mirror that hears of moved transforms
    // directly (Transform::SetPoseWatcher) follows those and skips its walk over the rest.
    static void NotePose() { ++s_count; }
    // Changes other than poses noted so far.
    static std::uint64_t CountBesidesPoses() { return s_besidesPoses; }

private:
    static inline std::uint64_t s_count = 0;
    static inline std::uint64_t s_besidesPoses = 0;
};

}  // namespace Platform
