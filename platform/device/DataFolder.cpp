#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace Platform {
namespace {

std::string& Override() {
    static std::string path;
    return path;
}

std::string& Resolved() {
    static std::string path;
    return path;
}

std::string DefaultPath() {
    if (const char* dir = std::getenv(DataFolder::EnvironmentVariable); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quiver";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quiver";
    return "./quiver-data";
}

}  // namespace

const std::string& DataFolder::Path() {
    std::string& resolved = Resolved();
    if (resolved.empty()) {
        resolved = Override().empty() ? DefaultPath() : Override();
        std::error_code error;
        std::filesystem::create_directories(resolved, error);
        if (error) Log::Errorf("data folder '{}' cannot be created: {}", resolved, error.message());
    }
    return resolved;
}

void DataFolder::SetPath(std::string path) {
    Override() = std::move(path);
    Resolved().clear();
}

}  // namespace Platform
