#include "game/ingame/ArrowPool.h"

#include <vector>

#include "game/ingame/Arrow.h"
#include "game/ingame/Character.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"

namespace Project {
namespace {

// What a fresh copy of the template has, object by object in hierarchy order (each object,
// then its children).
struct FreshObject {
    bool active = true;
    int layer = 0;
    Platform::Vec3 position{0, 0, 0};
    Platform::Quat rotation{1, 0, 0, 0};
    Platform::Vec3 scale{1, 1, 1};
    std::size_t firstComponent = 0;  // into FreshCopy::componentsEnabled
    std::size_t componentCount = 0;
    std::size_t childCount = 0;
};
struct FreshCopy {
    bool known = false;
    std::vector<FreshObject> objects;
    std::vector<bool> componentsEnabled;
};

FreshCopy& Fresh() {
    static FreshCopy fresh;
    return fresh;
}

void Note(const Platform::SceneObject& object, FreshCopy& into) {
    FreshObject entry;
    entry.active = object.ActiveSelf();
    entry.layer = object.Layer();
    const Platform::Transform& t = object.GetTransform();
    entry.position = t.LocalPosition();
    entry.rotation = t.LocalRotation();
    entry.scale = t.LocalScale();
    entry.firstComponent = into.componentsEnabled.size();
    entry.componentCount = object.ComponentCount();
    entry.childCount = object.ChildCount();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        into.componentsEnabled.push_back(object.ComponentAt(i).Enabled());
    into.objects.push_back(entry);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Note(object.Child(i), into);
}

// Whether the object still has the fresh copy's objects and components; next walks the list.
bool SameShape(const Platform::SceneObject& object, const FreshCopy& fresh, std::size_t& next) {
    if (next >= fresh.objects.size()) return false;
    const FreshObject& entry = fresh.objects[next++];
    if (object.ComponentCount() != entry.componentCount || object.ChildCount() != entry.childCount) return false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (!SameShape(object.Child(i), fresh, next)) return false;
    return true;
}

void Restore(Platform::SceneObject& object, const FreshCopy& fresh, std::size_t& next) {
    const FreshObject& entry = fresh.objects[next++];
    if (object.Layer() != entry.layer) object.SetLayer(entry.layer);
    Platform::Transform& t = object.GetTransform();
    // Only what changed is written: a rotation written again would be normalised again.
    if (t.LocalPosition() != entry.position) t.SetLocalPosition(entry.position);
    if (t.LocalRotation() != entry.rotation) t.SetLocalRotation(entry.rotation);
    if (t.LocalScale() != entry.scale) t.SetLocalScale(entry.scale);
    for (std::size_t i = 0; i < entry.componentCount; ++i)
        if (object.ComponentAt(i).Enabled() != fresh.componentsEnabled[entry.firstComponent + i])
            object.ComponentAt(i).SetEnabled(fresh.componentsEnabled[entry.firstComponent + i]);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Restore(object.Child(i), fresh, next);
    // Last, so the object's own activation comes with everything below it set.
    object.SetActive(entry.active);
}

// The scene's pool object: an inactive child of the scene's first root object, where it adds no
// root of its own to the scene and searches for active objects never reach it.
Platform::SceneObject* PoolRoot(Platform::Scene* scene, bool create) {
    if (!scene || scene->RootCount() == 0) return nullptr;
    Platform::SceneObject& first = scene->Root(0);
    for (std::size_t i = 0; i < first.ChildCount(); ++i)
        if (first.Child(i).Name() == ArrowPool::ROOT_NAME) return &first.Child(i);
    if (!create) return nullptr;
    Platform::SceneObject* root = Platform::SceneObject::Create(ArrowPool::ROOT_NAME, &first);
    root->SetActive(false);
    return root;
}

Platform::Scene* SceneOf(Platform::SceneObject* parent) {
    return parent ? &parent->GetScene() : Platform::World::Current().ActiveScene();
}

}  // namespace

Arrow* ArrowPool::Take(Platform::SceneObject* parent) {
    Platform::SceneObject* root = PoolRoot(SceneOf(parent), false);
    if (root && root->ChildCount() > 0) {
        Platform::SceneObject& object = root->Child(root->ChildCount() - 1);
        Arrow* arrow = object.GetComponent<Arrow>();
        // Still under the inactive pool: restoring the flags wakes nothing yet.
        std::size_t next = 0;
        Restore(object, Fresh(), next);
        arrow->ResetForReuse();
        // Last in the frame order, as a new copy would be.
        object.MoveToEndOfFrameOrder();
        object.SetParent(parent, false);
        return arrow;
    }
    Arrow* arrow = Platform::Resources::InstantiateComponent<Arrow>(Character::ARROW_PATH, parent);
    if (arrow && !Fresh().known) {
        Note(arrow->GetSceneObject(), Fresh());
        Fresh().known = true;
    }
    return arrow;
}

void ArrowPool::Give(Arrow& arrow) {
    Platform::SceneObject& object = arrow.GetSceneObject();
    if (object.IsDestroyRequested() || arrow.IsDestroyRequested()) return;
    std::size_t next = 0;
    Platform::SceneObject* root = PoolRoot(&object.GetScene(), true);
    if (!Fresh().known || !root || !SameShape(object, Fresh(), next) || next != Fresh().objects.size()) {
        Platform::SceneObject::Destroy(&object);
        return;
    }
    object.SetParent(root, false);
    arrow.OnRemoved();
    // Gone for whoever still holds the arrow, as a destroyed one is.
    object.RenewIdentity();
    arrow.RenewIdentity();
}

void ArrowPool::Fill(Platform::Scene& scene, std::size_t count) {
    Platform::SceneObject* root = PoolRoot(&scene, true);
    if (!root) return;
    while (root->ChildCount() < count) {
        // Made under the inactive pool, a copy comes to life (its creation hooks run) only when
        // taken, as a new copy would.
        Arrow* arrow = Platform::Resources::InstantiateComponent<Arrow>(Character::ARROW_PATH, root);
        if (!arrow) return;
        arrow->PrepareForPool();
        if (!Fresh().known) {
            Note(arrow->GetSceneObject(), Fresh());
            Fresh().known = true;
        }
    }
}

std::size_t ArrowPool::KeptCount(Platform::Scene& scene) {
    const Platform::SceneObject* root = PoolRoot(&scene, false);
    return root ? root->ChildCount() : 0;
}

}  // namespace Project
