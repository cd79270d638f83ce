#include "platform/resources/AssetRoot.h"

#include <cstdlib>

#ifndef QUIVER_DEFAULT_ASSET_DIR
#define QUIVER_DEFAULT_ASSET_DIR "assets"
#endif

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

}  // namespace

const std::string& AssetRoot::Path() {
    std::string& resolved = Resolved();
    if (resolved.empty()) {
        if (!Override().empty())
            resolved = Override();
        else if (const char* dir = std::getenv(EnvironmentVariable); dir && *dir)
            resolved = dir;
        else
            resolved = QUIVER_DEFAULT_ASSET_DIR;
    }
    return resolved;
}

void AssetRoot::Set(std::string path) {
    Override() = std::move(path);
    Resolved().clear();
}

}  // namespace Platform
