#include "platform/resources/AssetRoot.h"

#include <utility>

#include "platform/core/FolderChoice.h"
#include "platform/resources/AssetSearch.h"

namespace Platform {
namespace {

// With no flag or variable: the folder found from the program's own folder, else "assets" in the
// working folder (the last guess, named in the error when it is wrong too).
std::string DefaultAssetFolder() {
    std::string found = AssetSearch::Find();
    return found.empty() ? std::string("assets") : found;
}

FolderChoice& Choice() {
    static FolderChoice choice(AssetRoot::EnvironmentVariable, &DefaultAssetFolder);
    return choice;
}

}  // namespace

const std::string& AssetRoot::Path() { return Choice().Path(); }

void AssetRoot::Set(std::string path) { Choice().Set(std::move(path)); }

}  // namespace Platform
