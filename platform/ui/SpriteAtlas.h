#pragma once
// A set of sprites packed into textures, looked up by name.

#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace Platform {

class SpriteAtlas {
public:
    virtual ~SpriteAtlas() = default;

    // The sprite of that name, or null when the atlas has none.
    virtual std::shared_ptr<const Sprite> GetSprite(const std::string& name) = 0;
};

}  // namespace Platform
