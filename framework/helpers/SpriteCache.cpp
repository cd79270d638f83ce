/*
 * Looks each name up in a map first and asks the atlas only on a miss.
 */
#include "framework/helpers/SpriteCache.h"

#include "platform/ui/SpriteAtlas.h"

namespace Orvik {

SpriteCache::SpriteCache(Platform::SpriteAtlas& spriteAtlas) : _spriteAtlas(&spriteAtlas) {}

std::shared_ptr<const Platform::Sprite> SpriteCache::GetSprite(const std::string& spriteName) {
    if (auto found = _spriteDic.find(spriteName); found != _spriteDic.end()) return found->second;
    auto sprite = _spriteAtlas->GetSprite(spriteName);
    // Stored without a null check, so the lookup above also hits for names the atlas lacks.
    _spriteDic.emplace(spriteName, sprite);
    return sprite;
}

}  // namespace Orvik
