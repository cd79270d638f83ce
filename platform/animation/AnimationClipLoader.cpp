/*
 * Turns a clip file into a shared, read-only AnimationClip: the JSON is read first, then checked
 * and copied into the clip.
 */
#include "platform/animation/AnimationClipLoader.h"

#include <nlohmann/json.hpp>

#include "platform/animation/ClipParser.h"
#include "platform/resources/AssetFile.h"

namespace Platform {

std::vector<std::string_view> AnimationClipLoader::Extensions() const { return {".json"}; }

std::shared_ptr<const AnimationClip> AnimationClipLoader::Load(const std::string& file, std::string& error) {
    nlohmann::json json;
    if (!AssetFile::ReadJson(file, json, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    // A clip that fails partway is dropped here, so callers do not receive a half-filled one.
    if (!ClipParser::Read(json, file, *clip, error)) return nullptr;
    return clip;
}

}  // namespace Platform
