#include "platform/resources/AssetRoot.h"

#include <utility>

#include "platform/core/FolderChoice.h"

#ifndef QUIVER_DEFAULT_ASSET_DIR
#define QUIVER_DEFAULT_ASSET_DIR "assets"
#endif

namespace Platform {
namespace {

FolderChoice& Choice() {
    static FolderChoice choice(AssetRoot::EnvironmentVariable, [] { return std::string(QUIVER_DEFAULT_ASSET_DIR); });
    return choice;
}

}  // namespace

const std::string& AssetRoot::Path() { return Choice().Path(); }

void AssetRoot::Set(std::string path) { Choice().Set(std::move(path)); }

}  // namespace Platform
