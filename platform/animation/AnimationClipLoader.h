#pragma once
// Loads animation clip resources (.json files; format in ClipParser.h) for Resources::Load.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/resources/ResourceLoader.h"

namespace Platform {

class AnimationClipLoader : public ResourceLoader<AnimationClip> {
public:
    // ".json".
    std::vector<std::string_view> Extensions() const override;
    // Reads and checks the clip; null with error "<json path>: <what is wrong>" on failure.
    std::shared_ptr<const AnimationClip> Load(const std::string& file, std::string& error) override;
};

}  // namespace Platform
