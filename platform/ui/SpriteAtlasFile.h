#pragma once
// Reads a sprite atlas file (.json). The shape:
//   { "texture": "Hud.png",
//     "sprites": { "HandMarker": [0, 0, 96, 96], "Ring": [96, 0, 96, 96] } }
// "texture" is either a PNG file name relative to the atlas file's folder (it ends with ".png";
// it may step into subfolders but not out with "..") or the resource path of a PNG
// ("Common/UI/Atlas/Hud", no extension). Each sprite is [x, y, width, height] in whole pixels,
// measured from the top-left corner of the PNG as image editors show it, y growing downwards;
// the rectangle must lie inside the texture and be at least 1 x 1. Names are unique (a name given
// twice is an error) and not empty. Unknown keys are errors, so a misspelt one cannot be missed.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/ui/SpriteAtlasResource.h"

namespace Platform {

class SpriteAtlasFile {
public:
    // Reads the atlas file at file, which must lie in the resources folder of the asset root in
    // force; null with error "<json path>: <what is wrong>" (the caller adds the file's name).
    static std::shared_ptr<SpriteAtlasResource> Read(const std::string& file, std::string& error);
    // Checks an atlas document whose file lies in the resource folder resourceFolder ("" for the
    // top of resources/) and reads its texture; null with error as for Read.
    static std::shared_ptr<SpriteAtlasResource> Read(const nlohmann::json& json, const std::string& resourceFolder,
                                                     std::string& error);
};

}  // namespace Platform
