#pragma once
// Reads a template or scene file's JSON into a checked TemplateDocument: every key, component
// type, field value and reference is checked here, so a copy of a loaded template can be made
// without surprises. Errors read "<file>: <json path>: <what is wrong>".

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/resources/ObjectTemplate.h"

namespace Platform {

class ComponentRegistry;

class TemplateParser {
public:
    // Loads a template that the file places; null with error filled in when it cannot be placed.
    using PlaceFunction =
        std::function<std::shared_ptr<const ObjectTemplate>(const std::string& path, std::string& error)>;

    // Objects may nest at most this deep, so a hostile file cannot exhaust the stack.
    static constexpr int MaxDepth = 64;

    TemplateParser(const ComponentRegistry& registry, PlaceFunction place)
        : _registry(registry), _place(std::move(place)) {}

    // A template file: one root object, named defaultName unless it says otherwise.
    bool ParseTemplate(const nlohmann::json& json, const std::string& file, const std::string& defaultName,
                       TemplateDocument& out, std::string& error);
    // A scene file: { "name": sceneName, "objects": [...] }.
    bool ParseScene(const nlohmann::json& json, const std::string& file, const std::string& sceneName,
                    TemplateDocument& out, std::string& error);

private:
    class Reader;

    const ComponentRegistry& _registry;
    PlaceFunction _place;
};

}  // namespace Platform
