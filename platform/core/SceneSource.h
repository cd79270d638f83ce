#pragma once
// Where scenes come from: the engine asks it whether a scene exists and to fill one by name.

#include <string>
#include <vector>

namespace Platform {

class Scene;

class SceneSource {
public:
    virtual ~SceneSource() = default;
    // The scene names in list order; the first is the one the game opens.
    virtual const std::vector<std::string>& SceneNames() const = 0;
    // True when a scene of that name is in the list.
    virtual bool HasScene(const std::string& name) const = 0;
    // Builds the scene's objects (not yet live). On failure returns false with error filled in;
    // whatever was built is discarded by the caller.
    virtual bool Populate(Scene& scene, std::string& error) = 0;
};

}  // namespace Platform
