#pragma once
// Remembers every sprite an atlas has handed out, so each name is asked of the atlas once and
// every later request for it returns the same sprite (or the same empty answer).

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/Sprite.h"

namespace Platform {
class SpriteAtlas;
}

namespace Orvik {

class SpriteCache {
public:
    // Uses the atlas, which must outlive the cache; the cache does not own it.
    explicit SpriteCache(Platform::SpriteAtlas& spriteAtlas);

    // The sprite of that name, from the cache or, the first time, from the atlas; null when the
    // atlas has none, and that answer is remembered too.
    std::shared_ptr<const Platform::Sprite> GetSprite(const std::string& spriteName);

private:
    Platform::SpriteAtlas* _spriteAtlas;
    std::unordered_map<std::string, std::shared_ptr<const Platform::Sprite>> _spriteDic;
};

}  // namespace Orvik
