#pragma once
// Loads animator controller resources (.json files; format in ControllerParser.h) for
// Resources::Load, with their clips through Resources::Load<AnimationClip>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/resources/ResourceLoader.h"

namespace Platform {

class AnimatorControllerLoader : public ResourceLoader<AnimatorController> {
public:
    // ".json".
    std::vector<std::string_view> Extensions() const override;
    // Reads and checks the controller and loads its clips; null with error "<json path>: <what is
    // wrong>" on failure (a broken clip is named through the state that uses it).
    std::shared_ptr<const AnimatorController> Load(const std::string& file, std::string& error) override;
};

// Makes Resources::Load read clips and controllers with the loaders above. Animators call it
// before their first load, so no set-up is needed; calling again changes nothing.
void InstallAnimationLoaders();

}  // namespace Platform
