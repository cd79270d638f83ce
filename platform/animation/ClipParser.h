#pragma once
// Reads an animation clip file. The shape (rotations are Euler angles in degrees, in the
// engine's convention; positions are local, in the parent bone's space):
//   { "length": 1.0, "loop": true,
//     "tracks": [ { "bone": "Shoulder/Elbow",
//                   "rotation": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0, 60] } ],
//                   "position": [ { "time": 0, "value": [0, -0.3, 0] } ] } ],
//     "events": [ { "time": 0.5, "name": "OnWave" } ] }
// "length" is required; "loop" defaults to false; "tracks" and "events" may be left out. A track
// names its bone once and has at least one of "rotation" and "position". Key and event times lie
// within 0..length, keys in time order (two keys at one time make a step). Unknown keys are
// errors, so a misspelt name cannot be silently ignored.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/AnimationClip.h"

namespace Platform {

class ClipParser {
public:
    // Checks a clip file's document and fills out (file names its source); false with error
    // "<json path>: <what is wrong>" (the caller adds the file's name) and out untouched.
    static bool Read(const nlohmann::json& json, const std::string& file, AnimationClip& out, std::string& error);
};

}  // namespace Platform
