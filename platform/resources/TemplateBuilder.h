#pragma once
// Makes objects from a checked template or scene file: builds the hierarchy with its components,
// then writes field values and resolves references in each file's copy, then applies the
// overrides of placed templates (outer files last, so they win). Nothing goes live here.

#include <string>

#include "platform/resources/ObjectTemplate.h"

namespace Platform {

class Scene;
class SceneObject;
class World;

class TemplateBuilder {
public:
    explicit TemplateBuilder(World& world) : _world(world) {}

    // A copy of the template under parent, or a root of scene (null: the active scene). On
    // failure returns false with error filled in; root is the part already built (or null),
    // which the caller destroys.
    bool BuildTemplate(const ObjectTemplate& source, SceneObject* parent, Scene* scene, SceneObject*& root,
                       std::string& error);
    // Every object of a scene file as a root of scene. On failure returns false with error filled
    // in; the roots already built stay in the scene for the caller to discard.
    bool BuildScene(const TemplateDocument& document, Scene& scene, std::string& error);

private:
    class Copy;

    World& _world;
};

}  // namespace Platform
