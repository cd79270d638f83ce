/*
 * Turns a checked document into scene objects in two stages: the hierarchy is built first and
 * values are written afterwards, because a value may refer to an object created later. Each public
 * call makes one Copy, which queues component entries and placements while it builds and works
 * through both queues in Finish. A placed template gets a nested Copy that runs both stages before
 * the outer one goes on, so references resolve within the file that wrote them. The first failure
 * stops the work and travels outward as false plus a message.
 */
#include "platform/resources/TemplateBuilder.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectConstruction.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ReadContext.h"

namespace Platform {
namespace {

// Writes just the properties the file gave; an unset one keeps the object's current value. A
// placement that gives position alone therefore keeps the rotation and scale set by its template.
void ApplyProperties(const ObjectProperties& properties, SceneObject& object) {
    if (properties.layer) object.SetLayer(*properties.layer);
    Transform& transform = object.GetTransform();
    if (properties.position) transform.SetLocalPosition(*properties.position);
    if (properties.rotation) transform.SetLocalRotation(*properties.rotation);
    if (properties.scale) transform.SetLocalScale(*properties.scale);
    if (properties.active) object.SetActive(*properties.active);
}

// The first component of exactly that registered type, as the file's checks assumed.
Component* FindComponent(SceneObject& object, const ComponentTypeInfo& type) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (type.IsTypeOf(object.ComponentAt(i))) return &object.ComponentAt(i);
    return nullptr;
}

}  // namespace

// One file's copy: its objects as built, the components whose values it still has to write,
// and the placed copies whose overrides it applies.
class TemplateBuilder::Copy : public ReferenceResolver {
public:
    // The queues hold pointers into document, so it must outlive the Copy and stay unchanged until
    // Finish returns.
    Copy(World& world, const TemplateDocument& document) : _world(world), _document(document) {}

    std::string error;

    bool BuildRoot(const TemplateNode& node, SceneObject* parent, Scene* scene, SceneObject*& built) {
        if (!Build(node, parent, scene, built)) return false;
        _roots.push_back(built);
        return true;
    }

    // Own values go first, then overrides. If a placed template sets a field to 5 and this file
    // overrides it with 7, the nested Copy has already written 5 during Build, and the loop over
    // _placements writes 7 last.
    bool Finish() {
        for (const auto& [component, entry] : _values)
            if (!WriteValues(*component, *entry)) return false;
        for (const auto& [object, node] : _placements)
            for (const OverrideEntry& override : node->overrides)
                if (!ApplyOverride(*object, override)) return false;
        return true;
    }

    // Template paths start below the single root, scene paths with a root's name. DocumentResolver
    // in the parser splits paths the same way, so the two must change together.
    bool Resolve(const ObjectReference& reference, ReferenceTarget& out, std::string& message) const override {
        out = {};
        SceneObject* object = nullptr;
        if (!_document.isScene) {
            object = _roots.empty() ? nullptr : _roots.front()->Find(reference.path);
        } else {
            // "Lamp/Bulb" gives first = "Lamp" and searches that root for "Bulb"; plain "Lamp" has
            // no slash, so first is the whole path and the root itself is the target. If two roots
            // share a name, the earlier one is used.
            const std::size_t slash = reference.path.find('/');
            const std::string first = reference.path.substr(0, slash);
            for (SceneObject* root : _roots)
                if (root->Name() == first) {
                    object = slash == std::string::npos ? root : root->Find(reference.path.substr(slash + 1));
                    break;
                }
        }
        if (!object) {
            message = "there is no object '" + reference.path + "' in the copy";
            return false;
        }
        out.object = object;
        if (reference.NamesComponent()) {
            const ComponentTypeInfo* type = ComponentRegistry::Global().Find(reference.component);
            out.component = type ? FindComponent(*object, *type) : nullptr;
            if (!out.component) {
                message = "the object '" + reference.path + "' has no " + reference.component + " component";
                return false;
            }
        }
        return true;
    }

private:
    // Creates a node and its subtree depth first, leaving field values for Finish. built is set as
    // soon as the object exists, so after a failure further down the caller still holds the
    // partial tree.
    bool Build(const TemplateNode& node, SceneObject* parent, Scene* scene, SceneObject*& built) {
        built = nullptr;
        if (node.placed) {
            // The placed file's copy is complete (values, its own overrides) before this file's
            // values and overrides are written over it.
            Copy inner(_world, node.placed->Document());
            if (!inner.BuildRoot(node.placed->Root(), parent, scene, built) || !inner.Finish()) {
                // The nested message already starts with the placed file's name, so it passes
                // through without this file's prefix.
                error = inner.error;
                return false;
            }
            built->SetName(node.name);
            ApplyProperties(node.properties, *built);
            // Queued rather than applied now, because an override's values may refer to objects of
            // this file that are not built yet.
            _placements.emplace_back(built, &node);
            return true;
        }
        SceneObject* object = ObjectConstruction(_world).Create(node.name, parent, scene);
        built = object;
        ApplyProperties(node.properties, *object);
        for (const ComponentEntry& entry : node.components) {
            Component& component = entry.type->AddTo(*object);
            if (entry.enabled) component.SetEnabled(*entry.enabled);
            if (!entry.fields.empty()) _values.emplace_back(&component, &entry);
        }
        for (const TemplateNode& child : node.children) {
            SceneObject* builtChild = nullptr;
            if (!Build(child, object, nullptr, builtChild)) return false;
        }
        return true;
    }

    // Serves both a file's own components and its overrides. With this as the resolver, a
    // reference inside an override is looked up in the file that wrote the override, not in the
    // placed template.
    bool WriteValues(Component& component, const ComponentEntry& entry) {
        for (const auto& [key, value] : entry.fields.items()) {
            const FieldInfo* field = entry.type->FindField(key);
            ReadContext ctx(this, entry.jsonPath);
            JsonPath::Step step(ctx.Path(), key);
            if (!field) {
                ctx.Fail(entry.type->Name() + " has no field '" + key + "'");
            } else if (field->Apply(component, value, ctx)) {
                continue;
            }
            error = _document.file + ": " + ctx.Error();
            return false;
        }
        return true;
    }

    bool ApplyOverride(SceneObject& placedRoot, const OverrideEntry& override) {
        SceneObject* target = placedRoot.Find(override.target);
        if (!target) {
            error =
                _document.file + ": " + override.jsonPath + ": the placed copy has no object '" + override.target + "'";
            return false;
        }
        if (!override.component.type) {
            ApplyProperties(override.properties, *target);
            return true;
        }
        Component* component = FindComponent(*target, *override.component.type);
        if (!component) {
            error = _document.file + ": " + override.jsonPath + ": the object '" + override.target + "' has no " +
                    override.component.type->Name() + " component";
            return false;
        }
        if (override.component.enabled) component->SetEnabled(*override.component.enabled);
        return WriteValues(*component, override.component);
    }

    World& _world;
    const TemplateDocument& _document;
    std::vector<SceneObject*> _roots;
    std::vector<std::pair<Component*, const ComponentEntry*>> _values;
    std::vector<std::pair<SceneObject*, const TemplateNode*>> _placements;
};

bool TemplateBuilder::BuildTemplate(const ObjectTemplate& source, SceneObject* parent, Scene* scene, SceneObject*& root,
                                    std::string& error) {
    Copy copy(_world, source.Document());
    if (copy.BuildRoot(source.Root(), parent, scene, root) && copy.Finish()) return true;
    error = copy.error;
    return false;
}

// One Copy spans all the roots, so an object under the first root may refer to one under the last.
// Finish has to wait until the loop is done.
bool TemplateBuilder::BuildScene(const TemplateDocument& document, Scene& scene, std::string& error) {
    Copy copy(_world, document);
    for (const TemplateNode& node : document.roots) {
        SceneObject* built = nullptr;
        if (!copy.BuildRoot(node, nullptr, &scene, built)) {
            error = copy.error;
            return false;
        }
    }
    if (copy.Finish()) return true;
    error = copy.error;
    return false;
}

}  // namespace Platform
