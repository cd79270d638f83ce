/*
 * Settles the folder for persistent files through one shared FolderChoice, which SetPath feeds and
 * Path reads, creating the folder on the call that reports a fresh choice.
 */
#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/FolderChoice.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

// An empty variable counts as unset. With neither set, the result is relative, so it depends on
// the working directory.
std::string DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quiver";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quiver";
    return "./quiver-data";
}

FolderChoice& Choice() {
    static FolderChoice choice(DataFolder::EnvironmentVariable, &DefaultPath);
    return choice;
}

}  // namespace

const std::string& DataFolder::Path() {
    bool justChosen = false;
    const std::string& path = Choice().Path(&justChosen);
    if (justChosen) {
        // The error_code form reports failure without throwing, so the path is returned even when
        // creation failed.
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) Log::Errorf("data folder '{}' cannot be created: {}", path, error.message());
    }
    return path;
}

void DataFolder::SetPath(std::string path) { Choice().Set(std::move(path)); }

}  // namespace Platform
