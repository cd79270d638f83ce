/*
 * Keeps the sprites in a map by name and hands out shared pointers to them, so a sprite that a
 * caller holds can outlive the atlas.
 */
#include "platform/ui/SpriteAtlasResource.h"

#include <utility>

namespace Platform {

SpriteAtlasResource::SpriteAtlasResource(std::string texture, Vec2 textureSize,
                                         std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites)
    : _texture(std::move(texture)), _textureSize(textureSize), _sprites(std::move(sprites)) {}

std::shared_ptr<const Sprite> SpriteAtlasResource::FindSprite(const std::string& name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

}  // namespace Platform
