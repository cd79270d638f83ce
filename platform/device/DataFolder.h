#pragma once
// The application's persistent data folder, where saves and preferences live.

#include <string>

namespace Platform {

class DataFolder {
public:
    // The environment variable that names the data folder when no flag does.
    static constexpr const char* EnvironmentVariable = "QUIVER_DATA_DIR";

    // The folder in force: the one set by SetPath, else $QUIVER_DATA_DIR, else
    // $XDG_DATA_HOME/quiver, else $HOME/.local/share/quiver. Created on first use.
    static const std::string& Path();
    // Uses this folder for the rest of the run (the --data-dir flag; tests give a temporary one).
    // An empty path goes back to the default lookup.
    static void SetPath(std::string path);
};

}  // namespace Platform
