#include "platform/resources/AssetRoot.h"

#include <cstdlib>

#include "platform/resources/AssetSearch.h"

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
        else if (std::string found = AssetSearch::Find(); !found.empty())
            resolved = std::move(found);
        else
            resolved = "assets";  // in the working folder: the last guess, named in the error if wrong
    }
    return resolved;
}

void AssetRoot::Set(std::string path) {
    Override() = std::move(path);
    Resolved().clear();
}

}  // namespace Platform
