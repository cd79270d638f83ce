#include "platform/animation/AnimatorControllerLoader.h"

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClipLoader.h"
#include "platform/animation/ControllerParser.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

// Resources says only "none"; the reason decides the message: no such clip, a refused path, or
// a malformed file (whose own error Resources has logged already, with its file and JSON path).
std::shared_ptr<const AnimationClip> LoadClip(const std::string& path, std::string& error) {
    std::shared_ptr<const AnimationClip> clip = Resources::Load<AnimationClip>(path);
    if (clip) return clip;
    if (std::string problem = ResourcePath::Problem(path); !problem.empty())
        error = "the resource path is refused: " + problem;
    else if (ResourcePath::Locate(Resources::AssetRoot(), path, ResourcePath::TemplateExtensions))
        error = "the clip file is malformed (its error is logged above)";
    return nullptr;
}

}  // namespace

std::vector<std::string_view> AnimatorControllerLoader::Extensions() const { return {".json"}; }

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Load(const std::string& file, std::string& error) {
    nlohmann::json json;
    if (!AssetFile::ReadJson(file, json, error)) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    if (!ControllerParser::Read(json, file, LoadClip, *controller, error)) return nullptr;
    return controller;
}

void InstallAnimationLoaders() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Resources::SetLoader<AnimationClip>(std::make_unique<AnimationClipLoader>());
    Resources::SetLoader<AnimatorController>(std::make_unique<AnimatorControllerLoader>());
}

}  // namespace Platform
