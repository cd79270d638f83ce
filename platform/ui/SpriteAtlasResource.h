#pragma once
// A sprite atlas read from a resource file (format in SpriteAtlasFile.h): one texture and the
// named rectangles cut from it. Loaded through Resources::Load<SpriteAtlasResource>(path) and
// shared, so every caller gets the same Sprite object for a name.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/SpriteAtlas.h"

namespace Platform {

class SpriteAtlasResource : public SpriteAtlas {
public:
    // An atlas over the texture (a resource path) of that size in pixels, holding these sprites.
    SpriteAtlasResource(std::string texture, Vec2 textureSize,
                        std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites);

    // The resource path of the PNG every sprite of the atlas is cut from.
    const std::string& Texture() const { return _texture; }
    // The texture's width and height in pixels.
    Vec2 TextureSize() const { return _textureSize; }
    // How many sprites the atlas holds.
    std::size_t SpriteCount() const { return _sprites.size(); }

    // The sprite of that name, or null when the atlas has none; the same object on every call.
    std::shared_ptr<const Sprite> FindSprite(const std::string& name) const;
    // FindSprite, for users of the SpriteAtlas interface.
    std::shared_ptr<const Sprite> GetSprite(const std::string& name) override { return FindSprite(name); }

private:
    std::string _texture;
    Vec2 _textureSize;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
};

}  // namespace Platform
