#pragma once
// Scenes from JSON files: <assets>/scenes/scenes.json lists the scene names (the first is the
// one the game opens) and <assets>/scenes/<Name>.json holds each scene's objects.

#include <string>
#include <vector>

#include "platform/core/SceneSource.h"

namespace Platform {

class JsonSceneSource : public SceneSource {
public:
    // The file that lists the scenes, inside the scenes folder.
    static constexpr const char* ListFile = "scenes.json";

    // Reads the scene list of the asset folder in force; a missing or malformed list logs an
    // error and leaves the source with no scenes.
    JsonSceneSource();
    // Reads the scene list of this scenes folder.
    explicit JsonSceneSource(std::string scenesFolder);

    // The names of scenes.json in order.
    const std::vector<std::string>& SceneNames() const override { return _names; }
    // True when scenes.json lists the name.
    bool HasScene(const std::string& name) const override;
    // Reads <Name>.json and builds its objects into the scene (not yet live); on failure the error
    // names the file, the JSON path and what is wrong.
    bool Populate(Scene& scene, std::string& error) override;

private:
    void ReadList();

    std::string _folder;
    std::vector<std::string> _names;
};

}  // namespace Platform
