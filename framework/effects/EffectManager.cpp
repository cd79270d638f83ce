/*
 * Creates effect objects from templates by effect id, either as fresh copies or on loan from pools
 * of fixed size. Both ways start in Preload, which asks the loader for a template once and then
 * serves it from a cache; Play copies that template, and AddToPool fills a pool by calling Play.
 * StartPlayPool lends a copy by setting its isUsed flag, and EndPlayPool clears the flag once the
 * copy is inactive and back under the manager. Initialize comes first, as it publishes the
 * instance and sets the loader.
 */
#include "framework/effects/EffectManager.h"

#include "framework/helpers/ObjectExtensionMethods.h"
#include "framework/helpers/ResourcePathFormat.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/resources/Resources.h"

namespace Orvik {

using Platform::SceneObject;

namespace {

// The position a template gives its root: its own, or that of the template it places.
Platform::Vec3 StoredRootPosition(const Platform::ObjectTemplate& source) {
    // Follows the chain of placed templates from the outside in, and the first stored position
    // wins. An outer root without one that places a template stored at (0, 1, 0) yields (0, 1, 0);
    // a chain with none yields zero.
    const Platform::TemplateNode* node = &source.Root();
    while (node) {
        if (node->properties.position) return *node->properties.position;
        node = node->placed ? &node->placed->Root() : nullptr;
    }
    return Platform::Vec3(0);
}

SceneObject* ObjectOf(Platform::Transform* transform) { return transform ? &transform->GetSceneObject() : nullptr; }

// A handle, so Instance turns null by itself when the manager's object is destroyed.
Platform::Handle<EffectManager>& TheInstance() {
    static Platform::Handle<EffectManager> instance;
    return instance;
}

}  // namespace

EffectManager* EffectManager::Instance() { return TheInstance().Get(); }

// The last manager to call this becomes the instance. Calling it again destroys pooled copies even
// while they are lent out, and elements still held by borrowers are then refused by EndPlayPool.
void EffectManager::Initialize() {
    TheInstance() = this;
    DestroyEveryPool();
    _preloadedTemplates.clear();
    _onLoadTemplate = &EffectManager::DefaultOnLoadTemplate;
    _pools.clear();
}

// Empties only the template cache: pools keep their copies, and the next Preload of an id goes to
// the loader again.
void EffectManager::UnloadAll() { _preloadedTemplates.clear(); }

// The cache is asked before the loader is checked, so an effect loaded earlier is still found when
// no loader is set.
EffectManager::Template EffectManager::Preload(int effectId) {
    if (const auto found = _preloadedTemplates.find(effectId); found != _preloadedTemplates.end()) return found->second;
    if (!_onLoadTemplate) {
        Platform::Log::Errorf("effect {} cannot be loaded: the effect manager has no template loader", effectId);
        return nullptr;
    }
    Template loaded = _onLoadTemplate(effectId);
    if (!loaded) return nullptr;  // a later request tries again
    _preloadedTemplates.emplace(effectId, loaded);
    return loaded;
}

EffectManager::Template EffectManager::DefaultOnLoadTemplate(int effectId) {
    return Platform::Resources::LoadTemplate(FormatResourcePath(TemplatePathFormat, effectId));
}

// Returns null when the template cannot be loaded or copied. The manager keeps no record of the
// copy, so removing it is up to the caller; AddToPool does so for its own copies.
SceneObject* EffectManager::Play(int effectId, Platform::Transform* parent) {
    const Template source = Preload(effectId);
    if (!source) return nullptr;
    SceneObject* instance = Platform::Resources::Instantiate(*source, ObjectOf(parent));
    if (!instance) return nullptr;
    // The template's offset always applies relative to the parent, whatever a creation hook did.
    instance->GetTransform().SetLocalPosition(StoredRootPosition(*source));
    return instance;
}

// The given position replaces the template's offset and is not added to it: an offset of (0, 1, 0)
// with localPosition (2, 0, 0) ends at (2, 0, 0).
SceneObject* EffectManager::Play(int effectId, Platform::Transform* parent, const Platform::Vec3& localPosition) {
    SceneObject* instance = Play(effectId, parent);
    if (instance) instance->GetTransform().SetLocalPosition(localPosition);
    return instance;
}

// Counts lent and destroyed copies as well as free ones, so a positive size does not promise that
// StartPlayPool will find one.
int EffectManager::PoolSize(int effectId) const {
    const auto found = _pools.find(effectId);
    return found == _pools.end() ? 0 : static_cast<int>(found->second.size());
}

void EffectManager::AddToPool(int effectId, int number) {
    if (number < 0) {
        Platform::Log::Errorf("the pool of effect {} cannot have {} copies; the pool is left as it was", effectId,
                              number);
        return;
    }
    // The old pool goes first, along with any copies still lent out, so a failure further down
    // leaves the effect with no pool at all.
    RemoveFromPool(effectId);
    Pool pool;
    pool.reserve(static_cast<std::size_t>(number));
    for (int i = 0; i < number; ++i) {
        SceneObject* instance = Play(effectId, &GetTransform());
        if (!instance) {
            Platform::Log::Warningf("effect {} has no template that can be copied; it gets no pool", effectId);
            // These copies are not in _pools yet, so no later clean-up would find them.
            DestroyPoolObjects(pool);
            return;
        }
        SetActiveSafe(*instance, false);
        // The index i must equal the element's place in the vector, since EndPlayPool uses it to
        // find the element again.
        pool.push_back(std::make_shared<EffectPoolInnerElement>(effectId, i, instance));
    }
    _pools[effectId] = std::move(pool);
}

void EffectManager::RemoveFromPool(int effectId) {
    const auto found = _pools.find(effectId);
    if (found == _pools.end()) return;
    DestroyPoolObjects(found->second);
    _pools.erase(found);
}

// Lends the first free copy in index order. In a pool of 3 with copies 0 and 1 out, the next call
// gives copy 2 and the one after that null.
std::shared_ptr<EffectPoolElement> EffectManager::StartPlayPool(int effectId, Platform::Transform* parent) {
    const auto found = _pools.find(effectId);
    if (found == _pools.end()) return nullptr;
    for (const auto& element : found->second) {
        // A copy someone destroyed cannot be lent again; the pool is one copy short from then on.
        SceneObject* object = element->SceneObject();
        if (element->isUsed || !object || object->IsDestroyRequested()) continue;
        element->isUsed = true;
        SetActiveSafe(*object, true);
        object->SetParent(ObjectOf(parent), false);
        return element;
    }
    return nullptr;  // a pool never grows
}

void EffectManager::EndPlayPool(const std::shared_ptr<EffectPoolElement>& effectPoolElement) {
    if (!effectPoolElement) {
        Platform::Log::Warning("an empty pool element cannot be given back");
        return;
    }
    const int effectId = effectPoolElement->EffectId();
    const int index = effectPoolElement->PoolIndex();
    const auto found = _pools.find(effectId);
    // Only the manager's own record of the current pool counts: after a rebuild the same index
    // names another copy, which must not be taken from whoever borrowed it.
    if (found == _pools.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size() ||
        found->second[static_cast<std::size_t>(index)] != effectPoolElement) {
        Platform::Log::Warningf(
            "pool element {} of effect {} belongs to a pool that was removed or rebuilt; it is not taken back", index,
            effectId);
        return;
    }
    // This is the same object the caller passed, reached through the pool for its
    // EffectPoolInnerElement type.
    EffectPoolInnerElement& element = *found->second[static_cast<std::size_t>(index)];
    SceneObject* object = element.SceneObject();
    if (!object || object->IsDestroyRequested()) {
        Platform::Log::Warningf("pool element {} of effect {} was destroyed while lent out; the pool is one copy short",
                                index, effectId);
        return;
    }
    SetActiveSafe(*object, false);
    object->SetParent(&GetSceneObject(), false);
    // Cleared last, so the copy cannot be lent again while it is still being deactivated and
    // moved.
    element.isUsed = false;
}

// The test is written as !(delay > 0) so that NaN, like zero and negative delays, takes the
// immediate path.
void EffectManager::EndPlayPool(const std::shared_ptr<EffectPoolElement>& effectPoolElement, float delay) {
    // Without a wait the hand-back is immediate, as the task's first step would be.
    if (!(delay > 0)) {
        EndPlayPool(effectPoolElement);
        return;
    }
    StartTask(CoEndPlayPool(effectPoolElement, delay));
}

// The element is taken by value because the coroutine outlives the call that started it; a
// reference could dangle by the time the wait ends.
Platform::FrameTask EffectManager::CoEndPlayPool(std::shared_ptr<EffectPoolElement> effectPoolElement, float delay) {
    co_await Platform::WaitSeconds{delay};
    // The pool is looked up only now, so one removed or rebuilt during the wait leads to a warning
    // and the new copies are left alone.
    EndPlayPool(effectPoolElement);
}

// Leaves the elements in place; callers drop or erase the pool afterwards.
void EffectManager::DestroyPoolObjects(const Pool& pool) {
    for (const auto& element : pool) SceneObject::Destroy(element->SceneObject());
}

void EffectManager::DestroyEveryPool() {
    for (const auto& [effectId, pool] : _pools) DestroyPoolObjects(pool);
    _pools.clear();
}

void EffectManager::OnRemoved() {
    UnloadAll();
    DestroyEveryPool();
    _preloadedTemplates.clear();
    // Another manager may have taken over through Initialize since; removing the older one must
    // not clear the newer one's registration.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

}  // namespace Orvik
