/*
 * Converts the JSON of a template or scene into a TemplateDocument in two passes. The first reads
 * structure: names, properties, component types, placed templates and override targets, with field
 * values kept as raw JSON. The second checks those values through a DocumentResolver that looks
 * references up in the finished node tree, so it must not start before the first has read the
 * entire file. Reader carries both passes and records the first error in its ctx; ParseTemplate
 * and ParseScene put the file name in front of it.
 */
#include "platform/resources/TemplateParser.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldCodecs.h"
#include "platform/resources/ReadContext.h"
#include "platform/resources/ResourcePath.h"

namespace Platform {
namespace {

using json = nlohmann::json;

// These lists appear only in error messages. What is accepted is decided by the branches in
// Object, Placement and Overrides, so a new key has to be added in both places.
constexpr const char* ObjectKeys = "name, active, layer, position, rotation, scale, components, children, template";
constexpr const char* PlacementKeys = "template, name, active, layer, position, rotation, scale, override";
constexpr const char* PropertyKeys = "active, layer, position, rotation, scale";

bool IsPropertyKey(const std::string& key) {
    return key == "active" || key == "layer" || key == "position" || key == "rotation" || key == "scale";
}

// Callers must filter keys with IsPropertyKey first, since the last branch takes whatever is left
// as a rotation. A key added to that filter without a branch here would be read as one. Each
// property is set only after its value was read successfully, so the builder can take a set
// property as given by the file.
bool ReadProperty(const std::string& key, const json& value, ObjectProperties& properties, ReadContext& ctx) {
    JsonPath::Step step(ctx.Path(), key);
    if (key == "active") {
        bool active = true;
        if (!FieldReaders::ReadBool(value, active, ctx)) return false;
        properties.active = active;
    } else if (key == "layer") {
        int layer = 0;
        if (!FieldReaders::ReadInt(value, layer, ctx)) return false;
        // Valid layers run from 0 to LayerCount - 1. The message spells out the upper bound, so it
        // has to change along with LayerCount.
        if (layer < 0 || layer >= SceneObject::LayerCount)
            return ctx.Fail("layer " + std::to_string(layer) + " is outside 0..31");
        properties.layer = layer;
    } else if (key == "position" || key == "scale") {
        Vec3 vector(0);
        if (!FieldReaders::ReadVec3(value, vector, ctx)) return false;
        (key == "position" ? properties.position : properties.scale) = vector;
    } else {
        Quat rotation = IdentityQuat();
        if (!FieldReaders::ReadRotation(value, rotation, ctx)) return false;
        properties.rotation = rotation;
    }
    return true;
}

bool ReadName(const json& value, std::string& name, ReadContext& ctx) {
    JsonPath::Step step(ctx.Path(), "name");
    if (!FieldReaders::ReadString(value, name, ctx)) return false;
    if (name.empty()) return ctx.Fail("an object name cannot be empty");
    // References and override keys split at these characters, so such a name could never be named.
    if (name.find('/') != std::string::npos || name.find('#') != std::string::npos)
        return ctx.Fail("the object name '" + name + "' contains '/' or '#'");
    return true;
}

// Resolves references against the structure of the file being read: it only checks that the
// object and component exist; the built objects come later.
class DocumentResolver : public ReferenceResolver {
public:
    DocumentResolver(const TemplateDocument& document, const ComponentRegistry& registry)
        : _document(document), _registry(registry) {}

    // Success leaves out empty, as no built objects exist during parsing; the result is only the
    // yes or no and the error text.
    bool Resolve(const ObjectReference& reference, ReferenceTarget& out, std::string& error) const override {
        out = {};
        const TemplateNode* node = nullptr;
        if (!_document.isScene) {
            // The path is searched from the root, so the root's own name is not part of a template
            // reference. This needs roots to hold one element, which ParseTemplate ensures before
            // any reading starts.
            node = _document.roots.front().FindPath(reference.path);
        } else {
            if (reference.path.empty()) {
                error = "'" + reference.Text() +
                        "' names no object: in a scene a reference starts with a root object's name";
                return false;
            }
            // For "Lamp/Bulb", first is "Lamp" and FindPath gets "Bulb"; for "Lamp" alone, slash
            // is npos and the root itself is the node. The search stops at the first root with
            // that name, even if the rest of the path is missing under it, which matches the root
            // the builder picks.
            const std::size_t slash = reference.path.find('/');
            const std::string first = reference.path.substr(0, slash);
            for (const TemplateNode& root : _document.roots)
                if (root.name == first) {
                    node = slash == std::string::npos
                               ? &root
                               : root.FindPath(std::string_view(reference.path).substr(slash + 1));
                    break;
                }
        }
        if (!node) {
            error = "there is no object '" + reference.path + "' in this file";
            return false;
        }
        if (reference.NamesComponent()) {
            // Asked before HasComponent so that a misspelled type is reported as unknown rather
            // than as absent from the object.
            if (!_registry.Find(reference.component)) {
                error = "'" + reference.Text() + "': unknown component type '" + reference.component + "'";
                return false;
            }
            if (!node->HasComponent(reference.component)) {
                error = "the object '" + reference.path + "' has no " + reference.component + " component";
                return false;
            }
        }
        return true;
    }

private:
    const TemplateDocument& _document;
    const ComponentRegistry& _registry;
};

}  // namespace

class TemplateParser::Reader {
public:
    // Both arguments are kept by reference, so a Reader must not outlive the parser that supplies
    // them.
    Reader(const ComponentRegistry& registry, const PlaceFunction& place) : _registry(registry), _place(place) {}

    ReadContext ctx;

    // Pass one for a node and its subtree. defaultName is given only for a template's root, which
    // may take its name from the file; children and scene roots get null and must name themselves.
    bool Object(const json& value, TemplateNode& node, int depth, const std::string* defaultName) {
        // Saved as text because ctx's path moves on with the reading, while pass two and the
        // builder still need this location for their messages.
        node.jsonPath = ctx.Path().Text();
        if (!value.is_object()) return ctx.Fail("expected an object, got " + ReadContext::Describe(value));
        if (depth > MaxDepth) return ctx.Fail("objects nest deeper than " + std::to_string(MaxDepth) + " levels");
        // Decided before the loop because "template" changes which keys are legal, and
        // nlohmann::json visits keys in sorted order, so "components" would come up before it.
        // Depth is not passed on: a placed file counts its own levels from 0.
        if (value.contains("template")) return Placement(value, node);

        bool named = false;
        for (const auto& [key, item] : value.items()) {
            if (key == "name") {
                if (!ReadName(item, node.name, ctx)) return false;
                named = true;
            } else if (IsPropertyKey(key)) {
                if (!ReadProperty(key, item, node.properties, ctx)) return false;
            } else if (key == "components") {
                JsonPath::Step step(ctx.Path(), key);
                if (!item.is_array())
                    return ctx.Fail("expected an array of components, got " + ReadContext::Describe(item));
                node.components.resize(item.size());
                for (std::size_t i = 0; i < item.size(); ++i) {
                    JsonPath::Step at(ctx.Path(), i);
                    if (!ReadComponent(item[i], node.components[i])) return false;
                }
            } else if (key == "children") {
                JsonPath::Step step(ctx.Path(), key);
                if (!item.is_array())
                    return ctx.Fail("expected an array of objects, got " + ReadContext::Describe(item));
                // Sized once before the recursion, so the reference to node.children[i] stays
                // valid while that child is being filled.
                node.children.resize(item.size());
                for (std::size_t i = 0; i < item.size(); ++i) {
                    JsonPath::Step at(ctx.Path(), i);
                    if (!Object(item[i], node.children[i], depth + 1, nullptr)) return false;
                }
            } else {
                return UnknownKey(key, ObjectKeys);
            }
        }
        if (!named) {
            if (!defaultName) return ctx.Fail("the object has no \"name\"");
            node.name = *defaultName;
        }
        return true;
    }

    // Pass two: field values, now that every object the file's references may name is known.
    bool Fields(const TemplateNode& node, const ReferenceResolver& resolver) {
        for (const ComponentEntry& component : node.components)
            if (!FieldValues(component, component.jsonPath, resolver)) return false;
        // Overrides without a component type hold object properties, which pass one has already
        // read in full.
        for (const OverrideEntry& override : node.overrides)
            if (override.component.type && !FieldValues(override.component, override.jsonPath, resolver)) return false;
        for (const TemplateNode& child : node.children)
            if (!Fields(child, resolver)) return false;
        return true;
    }

private:
    bool UnknownKey(const std::string& key, const char* allowed) {
        JsonPath::Step step(ctx.Path(), key);
        return ctx.Fail("unknown key '" + key + "' (allowed: " + allowed + ")");
    }

    bool ReadComponent(const json& value, ComponentEntry& entry) {
        entry.jsonPath = ctx.Path().Text();
        if (!value.is_object()) return ctx.Fail("expected a component object, got " + ReadContext::Describe(value));
        const auto typeKey = value.find(ComponentTypeInfo::TypeKey);
        if (typeKey == value.end()) return ctx.Fail("the component has no \"type\"");
        {
            JsonPath::Step step(ctx.Path(), ComponentTypeInfo::TypeKey);
            std::string typeName;
            if (!FieldReaders::ReadString(*typeKey, typeName, ctx)) return false;
            entry.type = _registry.Find(typeName);
            if (!entry.type) return ctx.Fail("unknown component type '" + typeName + "'");
        }
        // The type must be known by now, because ComponentKeys checks each key against that type's
        // fields.
        return ComponentKeys(value, entry, /*typeAllowed=*/true);
    }

    // Shared by component entries and component overrides. A component's "type" was consumed by
    // ReadComponent and is skipped here; in an override it is an error, because the part of the
    // key after '#' already fixes the type.
    bool ComponentKeys(const json& value, ComponentEntry& entry, bool typeAllowed) {
        for (const auto& [key, item] : value.items()) {
            if (key == ComponentTypeInfo::TypeKey) {
                if (typeAllowed) continue;
                JsonPath::Step step(ctx.Path(), key);
                return ctx.Fail("an override takes its component type from its key, not from \"type\"");
            }
            JsonPath::Step step(ctx.Path(), key);
            if (key == ComponentTypeInfo::EnabledKey) {
                bool enabled = true;
                if (!FieldReaders::ReadBool(item, enabled, ctx)) return false;
                entry.enabled = enabled;
            } else if (!entry.type->FindField(key)) {
                return ctx.Fail(entry.type->Name() + " has no field '" + key +
                                "' (its fields: " + entry.type->FieldNames() + ", and enabled)");
            } else {
                // Only the field's existence is checked so far. The value waits for pass two,
                // since it may refer to an object further on in the file.
                entry.fields[key] = item;
            }
        }
        return true;
    }

    // Uses a fresh context for each field, starting at the recorded location, because ctx has left
    // that part of the file by now. The message is then copied into ctx, where the Parse functions
    // look for it.
    bool FieldValues(const ComponentEntry& entry, const std::string& at, const ReferenceResolver& resolver) {
        for (const auto& [key, value] : entry.fields.items()) {
            ReadContext fieldCtx(&resolver, at);
            JsonPath::Step step(fieldCtx.Path(), key);
            // The lookup needs no null check: ComponentKeys stored only keys that FindField knows.
            if (!entry.type->FindField(key)->Check(value, fieldCtx)) {
                ctx.Fail(fieldCtx.Error());
                return false;
            }
        }
        return true;
    }

    // Reads a node that stands for another template. The placed template is fetched before the
    // other keys are read, since both the default name and the override targets come from its
    // root.
    bool Placement(const json& value, TemplateNode& node) {
        std::string path;
        {
            JsonPath::Step step(ctx.Path(), "template");
            if (!FieldReaders::ReadString(value["template"], path, ctx)) return false;
            if (std::string problem = ResourcePath::Problem(path); !problem.empty())
                return ctx.Fail("the template path '" + path + "' is refused: " + problem);
            std::string error;
            // This can parse the placed file in full, including the templates it places in turn. A
            // null result with an empty error means there is no such file; otherwise error says
            // why it was refused.
            node.placed = _place(path, error);
            if (!node.placed)
                return ctx.Fail(error.empty() ? "there is no template '" + path + "'"
                                              : "cannot place '" + path + "': " + error);
        }
        // Set before the loop so that a "name" key replaces it. The builder writes node.name to
        // the copy in either case.
        node.name = node.placed->Root().name;
        for (const auto& [key, item] : value.items()) {
            if (key == "template") continue;
            if (key == "name") {
                if (!ReadName(item, node.name, ctx)) return false;
            } else if (IsPropertyKey(key)) {
                if (!ReadProperty(key, item, node.properties, ctx)) return false;
            } else if (key == "override") {
                if (!Overrides(item, node)) return false;
            } else if (key == "components" || key == "children") {
                JsonPath::Step step(ctx.Path(), key);
                return ctx.Fail("a placed template takes no \"" + key +
                                "\"; change the placed copy through \"override\"");
            } else {
                return UnknownKey(key, PlacementKeys);
            }
        }
        return true;
    }

    // Each key picks a target in the placed template: "Arm/Hand#Light" addresses the Light
    // component of that object, while "Arm/Hand" addresses the object's own properties. Targets
    // are checked against the placed file's node tree, so a wrong path or component fails at parse
    // time rather than during a build.
    bool Overrides(const json& value, TemplateNode& node) {
        JsonPath::Step step(ctx.Path(), "override");
        if (!value.is_object())
            return ctx.Fail("expected an object of \"path#Component\": { values }, got " +
                            ReadContext::Describe(value));
        const TemplateNode& placedRoot = node.placed->Root();
        for (const auto& [key, item] : value.items()) {
            JsonPath::Step at(ctx.Path(), key);
            OverrideEntry entry;
            entry.jsonPath = ctx.Path().Text();
            ObjectReference target;
            std::string error;
            if (!ObjectReference::Parse(key, target, error)) return ctx.Fail(error);
            entry.target = target.path;
            const TemplateNode* targetNode = placedRoot.FindPath(target.path);
            if (!targetNode)
                return ctx.Fail("the placed template '" + node.placed->ResourcePath() + "' has no object '" +
                                target.path + "'");
            if (!item.is_object()) return ctx.Fail("expected an object of values, got " + ReadContext::Describe(item));
            if (target.NamesComponent()) {
                entry.component.type = _registry.Find(target.component);
                if (!entry.component.type) return ctx.Fail("unknown component type '" + target.component + "'");
                if (!targetNode->HasComponent(target.component))
                    return ctx.Fail("the object '" + target.path + "' of the placed template has no " +
                                    target.component + " component");
                // The builder's WriteValues receives only the component entry and starts its error
                // path from this field, so the location has to be stored here as well.
                entry.component.jsonPath = entry.jsonPath;
                if (!ComponentKeys(item, entry.component, /*typeAllowed=*/false)) return false;
            } else {
                for (const auto& [property, propertyValue] : item.items()) {
                    if (property == "name") {
                        JsonPath::Step named(ctx.Path(), property);
                        return ctx.Fail("an override cannot rename an object: references to it would break");
                    }
                    // The filter that ReadProperty depends on; without it, any unknown key would
                    // be read as a rotation.
                    if (!IsPropertyKey(property)) return UnknownKey(property, PropertyKeys);
                    if (!ReadProperty(property, propertyValue, entry.properties, ctx)) return false;
                }
            }
            node.overrides.push_back(std::move(entry));
        }
        return true;
    }

    const ComponentRegistry& _registry;
    const PlaceFunction& _place;
};

namespace {

std::string FileError(const std::string& file, const std::string& error) { return file + ": " + error; }

}  // namespace

// Resets out and fills it in place; after a failure it holds whatever was read up to the error and
// should not be used.
bool TemplateParser::ParseTemplate(const json& value, const std::string& file, const std::string& defaultName,
                                   TemplateDocument& out, std::string& error) {
    out = TemplateDocument{};
    out.file = file;
    out.roots.resize(1);
    Reader reader(_registry, _place);
    // Can be made before the file is read because it refers to out rather than copying it. The ||
    // runs Fields only after Object has succeeded, so references are checked against a complete
    // tree.
    DocumentResolver resolver(out, _registry);
    if (!reader.Object(value, out.roots.front(), 0, &defaultName) || !reader.Fields(out.roots.front(), resolver)) {
        error = FileError(file, reader.ctx.Error());
        return false;
    }
    return true;
}

bool TemplateParser::ParseScene(const json& value, const std::string& file, const std::string& sceneName,
                                TemplateDocument& out, std::string& error) {
    out = TemplateDocument{};
    out.file = file;
    // Must be set before pass two, as it makes the resolver take the first part of a path as a
    // root's name.
    out.isScene = true;
    Reader reader(_registry, _place);
    ReadContext& ctx = reader.ctx;
    auto fail = [&] {
        error = FileError(file, ctx.Error());
        return false;
    };
    if (!value.is_object()) {
        ctx.Fail("expected a scene object { \"name\", \"objects\" }, got " + ReadContext::Describe(value));
        return fail();
    }
    // Both keys are optional: without "name" the file is accepted as sceneName, and without
    // "objects" the scene has no roots. A name that is present must match exactly.
    for (const auto& [key, item] : value.items()) {
        JsonPath::Step step(ctx.Path(), key);
        if (key == "name") {
            std::string name;
            if (!FieldReaders::ReadString(item, name, ctx)) return fail();
            if (name != sceneName) {
                ctx.Fail("the file is the scene '" + sceneName + "' but names itself '" + name + "'");
                return fail();
            }
        } else if (key == "objects") {
            if (!item.is_array()) {
                ctx.Fail("expected an array of objects, got " + ReadContext::Describe(item));
                return fail();
            }
            out.roots.resize(item.size());
            for (std::size_t i = 0; i < item.size(); ++i) {
                JsonPath::Step at(ctx.Path(), i);
                // Scene roots start at depth 1, where a template's root starts at 0, so the same
                // MaxDepth allows one level less below a scene root.
                if (!reader.Object(item[i], out.roots[i], 1, nullptr)) return fail();
            }
        } else {
            ctx.Fail("unknown key '" + key + "' (allowed: name, objects)");
            return fail();
        }
    }
    DocumentResolver resolver(out, _registry);
    // Runs after every root has been read, so a value under the first root may refer to an object
    // under the last.
    for (const TemplateNode& root : out.roots)
        if (!reader.Fields(root, resolver)) return fail();
    return true;
}

}  // namespace Platform
