#pragma once
// Loads sprite atlas resources (.json files; format in SpriteAtlasFile.h) for Resources::Load.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ResourceLoader.h"
#include "platform/ui/SpriteAtlasResource.h"

namespace Platform {

class SpriteAtlasLoader : public ResourceLoader<SpriteAtlasResource> {
public:
    // ".json".
    std::vector<std::string_view> Extensions() const override;
    // Reads and checks the atlas and its texture; null with error "<json path>: <what is wrong>".
    std::shared_ptr<const SpriteAtlasResource> Load(const std::string& file, std::string& error) override;
};

// Makes Resources::Load read sprite atlases with the loader above. The UI pass calls it before
// its first atlas, so no set-up is needed; calling again changes nothing.
void InstallSpriteAtlasLoader();

}  // namespace Platform
