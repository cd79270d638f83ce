#pragma once
// A parsed and checked object template (or scene file): a tree of objects with their keys,
// components and field values, and templates placed inside it with their overrides. Loaded
// once through Resources::LoadTemplate and shared; instantiation never changes it.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

class ComponentTypeInfo;
class ObjectTemplate;

// The keys an object may set; unset ones keep the object's current value.
struct ObjectProperties {
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
};

// One component entry, or the component part of an override.
struct ComponentEntry {
    const ComponentTypeInfo* type = nullptr;
    std::optional<bool> enabled;
    nlohmann::json fields = nlohmann::json::object();  // field name -> value, already checked
    std::string jsonPath;                              // where the entry stands in its file
};

// One key of a placement's "override": an object of the placed copy, or one of its components.
struct OverrideEntry {
    std::string target;           // object path inside the placed copy; "" is its root
    ObjectProperties properties;  // when component.type is null
    ComponentEntry component;     // when component.type is set
    std::string jsonPath;
};

struct TemplateNode {
    std::string name;  // the name the built object gets
    ObjectProperties properties;
    std::vector<ComponentEntry> components;
    std::vector<TemplateNode> children;
    std::shared_ptr<const ObjectTemplate> placed;  // set when this entry places a template
    std::vector<OverrideEntry> overrides;          // of the placed copy, applied after its own values
    std::string jsonPath;

    // The children the built object will have: a placed template's, or this entry's own.
    const std::vector<TemplateNode>& BuiltChildren() const;
    // The components the built object will have.
    const std::vector<ComponentEntry>& BuiltComponents() const;
    // The first child with that name among BuiltChildren, or null.
    const TemplateNode* FindChild(std::string_view childName) const;
    // The descendant at a path of names separated by '/', or null; "" is this node.
    const TemplateNode* FindPath(std::string_view path) const;
    // True when the built object will have a component registered under that name.
    bool HasComponent(std::string_view typeName) const;
};

// A whole file: a template has one root node, a scene has its objects as roots.
struct TemplateDocument {
    std::string file;      // the file on disk, for messages
    bool isScene = false;  // references start at one of the roots instead of at the one root
    std::vector<TemplateNode> roots;
};

class ObjectTemplate {
public:
    ObjectTemplate(std::string resourcePath, TemplateDocument document)
        : _resourcePath(std::move(resourcePath)), _document(std::move(document)) {}

    // The resource path it was loaded from.
    const std::string& ResourcePath() const { return _resourcePath; }
    // The file it was read from.
    const std::string& File() const { return _document.file; }
    // The root object.
    const TemplateNode& Root() const { return _document.roots.front(); }
    // The whole parsed file.
    const TemplateDocument& Document() const { return _document; }

private:
    std::string _resourcePath;
    TemplateDocument _document;
};

}  // namespace Platform
