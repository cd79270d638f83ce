#pragma once
// Where the game finds its own assets when neither --assets nor QUIVER_ASSETS names a folder.
// Looked for from the program's own folder, never at a path built into the program, so an
// installed copy, an unpacked folder and a build all find theirs wherever they are:
//   1. "assets" beside the program (an unpacked folder: quiver and assets/ side by side);
//   2. the install prefix's share folder, seen from the program's folder ("../share/quiver" from
//      "bin"), where `cmake --install` puts them;
//   3. the source tree's assets, for a program run from a build folder: the build leaves a note
//      (BuildNoteFile) naming them at the top of the build folder.
// A folder counts when it holds the scene list, scenes/scenes.json.

#include <string>
#include <vector>

namespace Platform {

class AssetSearch {
public:
    // The note a build folder holds: one line, the absolute path of the source tree's assets.
    static constexpr const char* BuildNoteFile = "quiver-source-assets.txt";

    // The folders looked at, in order (the build note's folder only when a note was found).
    static std::vector<std::string> Candidates();
    // The first candidate that counts, or empty when none does.
    static std::string Find();
};

}  // namespace Platform
