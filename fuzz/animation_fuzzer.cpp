// Arbitrary bytes as an animation clip file and as an animator controller file. Reading must end
// in a checked clip or controller, or in an error that says why; the clips a controller names
// come from the shipped assets.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/animation/ClipParser.h"
#include "platform/animation/ControllerParser.h"

namespace {

void ExpectReason(bool read, const std::string& error) {
    if (!read && error.empty()) QuiverFuzz::Fault("animation_fuzzer", "a refusal without a reason");
}

std::shared_ptr<const Platform::AnimationClip> ShippedClip(const std::string& path, std::string& error) {
    auto clip = Platform::Resources::Load<Platform::AnimationClip>(path);
    if (!clip) error = "no clip '" + path + "'";
    return clip;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    Platform::InstallAnimationLoaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    Platform::AnimationClip clip;
    std::string error;
    ExpectReason(Platform::ClipParser::Read(json, "clip.json", clip, error), error);
    Platform::AnimatorController controller;
    error.clear();
    ExpectReason(Platform::ControllerParser::Read(json, "controller.json", ShippedClip, controller, error), error);
    return 0;
}
