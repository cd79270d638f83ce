#pragma once
// A UI picture: a sprite (named in an atlas, or set directly) tinted by the colour, stretched
// over the element's rectangle. With no sprite it is a plain rectangle of the colour (the black
// fader). The renderer resolves a named sprite through the atlas on first draw.
//
// File fields: color, raycastTarget, sprite (the sprite's name), atlas (the atlas's resource
// path); "enabled" as for every component.

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Platform {

template <class T>
class ComponentType;

class Image : public Graphic {
public:
    // Registers the file fields.
    static void Describe(ComponentType<Image>& type);

    // The sprite's name inside its atlas; empty for a plain rectangle.
    const std::string& SpriteName() const { return _sprite; }
    // The resource path of the atlas holding the named sprite; may be empty.
    const std::string& AtlasPath() const { return _atlas; }
    // Names a sprite of an atlas; forgets any sprite set directly.
    void SetSprite(const std::string& atlasPath, const std::string& spriteName);

    // The sprite in use: set directly or resolved by the renderer; null until then.
    const std::shared_ptr<const Sprite>& GetSprite() const { return _resolved; }
    // Uses this sprite (null: a plain rectangle); its name becomes SpriteName().
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    // True while a named sprite waits to be looked up in its atlas (never tried since it was
    // named, and no sprite set directly).
    bool NeedsSpriteLookup() const { return !_resolved && !_lookupFailed && !_sprite.empty(); }
    // The renderer's answer for the named sprite, keeping its name and atlas: the sprite found,
    // or null when the atlas or the name is missing (then it is not looked up again until the
    // image is given a sprite anew).
    void ResolveSprite(std::shared_ptr<const Sprite> sprite);

private:
    std::string _sprite;
    std::string _atlas;
    std::shared_ptr<const Sprite> _resolved;
    bool _lookupFailed = false;
};

}  // namespace Platform
