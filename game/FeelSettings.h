#pragma once
// Switches for the parts of the game that make a match felt and taught but are not part of its
// rules: the teaching hint, the sounds and music, the catch burst, vibration, the settings
// buttons on the home screen and the hand picture beside the finger. Level designers and testers
// turn each off in <assets>/config/feel.json; every switch left out of the file stays on:
//   { "teachingHint": true, "sounds": true, "music": true, "catchBurst": true,
//     "vibration": true, "settingsButtons": true, "handBesideFinger": true }
// None of them changes a state, a phase, a timing or a saved value of the match.

#include <string>

namespace Project {

struct FeelSettings {
    // Where the switches live inside the asset folder.
    static constexpr const char* AssetFile = "config/feel.json";

    bool teachingHint = true;      // the animated drag hint in the first catch window
    bool sounds = true;            // sound effects of actions and screens
    bool music = true;             // the music loop under the match
    bool catchBurst = true;        // the burst effect at the hand on each catch
    bool vibration = true;         // the buzz on a catch and on being hit
    bool settingsButtons = true;   // the sound and vibration buttons on the home screen
    bool handBesideFinger = true;  // the hand picture drawn below the finger, not over the ring

    // The switches read from the asset folder's file once and kept for the run; a missing file
    // leaves everything on, a malformed one is reported once (naming the file and the key) and
    // also leaves everything on.
    static const FeelSettings& Current();
    // Replaces the kept switches (tests and tools); Reload reads the file again.
    static void SetCurrent(const FeelSettings& settings);
    static void Reload();

    // Reads text into out; false with error one line naming path and what is wrong, out as it was.
    static bool LoadFromText(const std::string& text, const std::string& path, FeelSettings& out, std::string& error);
};

}  // namespace Project
