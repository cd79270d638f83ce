/*
 * Reads the list of scenes once, at construction, and later fills a scene from its own JSON file
 * on request. The list is checked whole before it is stored, so one bad entry leaves no scenes
 * instead of a partial list. Populate consults that stored list, then reads the file, parses it
 * into a TemplateDocument and builds that into the current world, stopping at the first failure.
 * Problems with the list go to the log, while Populate hands its errors to the caller.
 */
#include "platform/resources/JsonSceneSource.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ReadContext.h"
#include "platform/resources/TemplateBuilder.h"
#include "platform/resources/TemplateLibrary.h"
#include "platform/resources/TemplateParser.h"

namespace Platform {
namespace {

// Scene names become file names, so they must stay inside the scenes folder.
std::string NameProblem(const std::string& name) {
    if (name.empty()) return "a scene name cannot be empty";
    if (name == "." || name == "..") return "'" + name + "' is not a scene name";
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61, below 0x20, and an
    // accented name would be refused as holding a control character.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return "the scene name '" + name + "' contains '/', '\\', ':' or a control character";
    return {};
}

}  // namespace

JsonSceneSource::JsonSceneSource() : JsonSceneSource(AssetRoot::Path() + "/scenes") {}

// _folder must be set before ReadList runs, because the list's file path is built from it.
JsonSceneSource::JsonSceneSource(std::string scenesFolder) : _folder(std::move(scenesFolder)) { ReadList(); }

void JsonSceneSource::ReadList() {
    const std::string file = _folder + "/" + ListFile;
    // Passing an error_code keeps the check from throwing; a path that cannot be examined then
    // counts as missing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        Log::Errorf("{}: the scene list is missing", file);
        return;
    }
    nlohmann::json list;
    std::string error;
    if (!AssetFile::ReadJson(file, list, error)) {
        Log::Errorf("{}: {}", file, error);
        return;
    }
    if (!list.is_array()) {
        Log::Errorf("{}: expected an array of scene names, got {}", file, ReadContext::Describe(list));
        return;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            Log::Errorf("{}: /{}: expected a scene name, got {}", file, i, ReadContext::Describe(list[i]));
            return;
        }
        std::string name = list[i].get<std::string>();
        if (std::string problem = NameProblem(name); !problem.empty()) {
            Log::Errorf("{}: /{}: {}", file, i, problem);
            return;
        }
        // The index in the message counts from zero: for ["A", "B", "A"] the entry reported is /2.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            Log::Errorf("{}: /{}: the scene '{}' is listed twice", file, i, name);
            return;
        }
        names.push_back(std::move(name));
    }
    // Stored only after the last entry has passed, so each early return above leaves _names empty.
    _names = std::move(names);
}

bool JsonSceneSource::HasScene(const std::string& name) const {
    return std::find(_names.begin(), _names.end(), name) != _names.end();
}

bool JsonSceneSource::Populate(Scene& scene, std::string& error) {
    // A listed name has also passed NameProblem, which is what allows it to be joined into a file
    // path below.
    if (!HasScene(scene.Name())) {
        error = "it is not in the scene list";
        return false;
    }
    const std::string file = _folder + "/" + scene.Name() + ".json";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        error = file + ": the scene file is missing";
        return false;
    }
    nlohmann::json json;
    std::string readError;
    if (!AssetFile::ReadJson(file, json, readError)) {
        error = file + ": " + readError;
        return false;
    }
    // Templates placed in the scene are fetched through this callback, from the same library that
    // Resources::LoadTemplate uses.
    TemplateParser parser(ComponentRegistry::Global(), [](const std::string& path, std::string& placeError) {
        return TemplateLibrary::Instance()->Load(path, placeError);
    });
    TemplateDocument document;
    if (!parser.ParseScene(json, file, scene.Name(), document, error)) return false;
    World* world = World::CurrentOrNull();
    if (!world) {
        error = "there is no world";
        return false;
    }
    return TemplateBuilder(*world).BuildScene(document, scene, error);
}

}  // namespace Platform
