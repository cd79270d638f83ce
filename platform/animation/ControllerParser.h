#pragma once
// Reads an animator controller file. The shape (fades are cross-fade seconds):
//   { "defaultState": "Idle", "fade": 0.1,
//     "states": [ { "name": "Idle", "clip": "Common/Animation/ArmIdle" },
//                 { "name": "Wave", "clip": "Common/Animation/ArmWave", "next": "Idle", "nextFade": 0.2 } ],
//     "transitions": [ { "trigger": "Wave", "to": "Wave" },
//                      { "trigger": "Stop", "from": ["Wave"], "to": "Idle", "fade": 0.05 } ] }
// "states" needs at least one state; "defaultState" defaults to the first. "fade" (default 0) is
// the fade of every transition and every "next" that gives none of its own. A transition without
// "from" leaves any state (the one playing included, which restarts it). "next" is the state a
// one-shot clip goes to when it ends; without it the clip holds its last frame; a looping clip
// never ends, so it cannot have one. Unknown keys are errors.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace Platform {

class ControllerParser {
public:
    // Loads the clip at a resource path: null with error empty when there is none, null with
    // error filled in when it is refused or malformed.
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& path, std::string& error)>;

    // Checks a controller file's document and fills out (file names its source), loading its clips
    // through loadClip; false with error "<json path>: <what is wrong>" (the caller adds the file's
    // name) and out untouched.
    static bool Read(const nlohmann::json& json, const std::string& file, const ClipLoader& loadClip,
                     AnimatorController& out, std::string& error);
};

}  // namespace Platform
