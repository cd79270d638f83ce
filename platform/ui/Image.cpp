/*
 * Switches an image between a sprite named in an atlas and one set directly, keeping the state
 * that tells whether a lookup is due.
 */
#include "platform/ui/Image.h"

#include "platform/resources/ComponentType.h"

namespace Platform {

void Image::Describe(ComponentType<Image>& type) {
    type.Field("color", &Image::_color)
        .Field("raycastTarget", &Image::_raycastTarget)
        .Field("sprite", &Image::_sprite)
        .Field("atlas", &Image::_atlas);
}

void Image::SetSprite(const std::string& atlasPath, const std::string& spriteName) {
    _atlas = atlasPath;
    _sprite = spriteName;
    // Clearing both makes NeedsSpriteLookup true again when the new name is not empty.
    _resolved.reset();
    _lookupFailed = false;
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // The name is read before the move below empties the pointer.
    _sprite = sprite ? sprite->name : std::string();
    _resolved = std::move(sprite);
    _lookupFailed = false;
}

void Image::ResolveSprite(std::shared_ptr<const Sprite> sprite) {
    _lookupFailed = !sprite;
    _resolved = std::move(sprite);
}

}  // namespace Platform
