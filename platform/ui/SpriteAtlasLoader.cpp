/*
 * Connects sprite atlas files to Resources: the loader offers the .json extension and hands each
 * file to the atlas file reader, and the install function registers one loader on its first call.
 */
#include "platform/ui/SpriteAtlasLoader.h"

#include "platform/resources/Resources.h"
#include "platform/ui/SpriteAtlasFile.h"

namespace Platform {

std::vector<std::string_view> SpriteAtlasLoader::Extensions() const { return {".json"}; }

std::shared_ptr<const SpriteAtlasResource> SpriteAtlasLoader::Load(const std::string& file, std::string& error) {
    return SpriteAtlasFile::Read(file, error);
}

void InstallSpriteAtlasLoader() {
    // Setting the loader again would drop every atlas already loaded.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Resources::SetLoader<SpriteAtlasResource>(std::make_unique<SpriteAtlasLoader>());
}

}  // namespace Platform
