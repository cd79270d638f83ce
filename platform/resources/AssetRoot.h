#pragma once
// The folder the game's assets live in (scenes/ and resources/ below it).

#include <string>

namespace Platform {

class AssetRoot {
public:
    // The environment variable that names the asset folder when nothing sets it.
    static constexpr const char* EnvironmentVariable = "QUIVER_ASSETS";

    // The folder in force: the one set by Set, else $QUIVER_ASSETS, else the one AssetSearch
    // finds from the program's folder, else "assets" in the working folder.
    static const std::string& Path();
    // Uses this folder from now on (the --assets flag; tests give a fixture tree). An empty path
    // goes back to the default lookup.
    static void Set(std::string path);
};

}  // namespace Platform
