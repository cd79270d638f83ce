#pragma once
// The framework's service for visual effects. An effect is an object template named by an
// integer id. The manager loads each template once and keeps it, makes free-standing copies on
// request (Play), and keeps fixed-size pools of ready, inactive copies that are lent out and
// given back (StartPlayPool / EndPlayPool), so frequent effects create no objects during play.
//
// It lives on the persistent "EffectManager" object under "Root" for the whole run. Copies made
// by Play belong to the caller; pooled copies belong to the manager. A lent-out handle stays
// valid until its pool is rebuilt or removed; an out-of-date handle given back changes nothing.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/effects/EffectPoolElement.h"
#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class ObjectTemplate;
class SceneObject;
class Transform;
}  // namespace Platform

namespace Orvik {

class EffectManager : public Platform::Component {
public:
    // A loaded effect template; none when it does not exist.
    using Template = std::shared_ptr<const Platform::ObjectTemplate>;
    // Loads the template of an effect id, or gives none.
    using OnLoadTemplateCallback = std::function<Template(int effectId)>;

    // The resource path format of effect templates; "{0:D3}" is the zero-padded id.
    static constexpr const char* TemplatePathFormat = "Common/Effects/EF_{0:D3}/EF_{0:D3}";

    // The initialised manager; null before Initialize and after the manager is removed.
    static EffectManager* Instance();

    // Makes this the manager, with no templates, the default loader and no pools. Called again,
    // it first destroys the pools it had, so no pooled copy is left behind unowned.
    void Initialize();

    // The loader used for templates not loaded yet.
    const OnLoadTemplateCallback& OnLoadTemplate() const { return _onLoadTemplate; }
    void SetOnLoadTemplate(OnLoadTemplateCallback loader) { _onLoadTemplate = std::move(loader); }

    // Forgets every loaded template; the next request for an id loads it again. Pools stay.
    void UnloadAll();
    // The template of the id, loaded if needed; none (nothing logged, nothing kept) if missing.
    Template Preload(int effectId);
    // The template stored in the resources under TemplatePathFormat for the id, or none.
    static Template DefaultOnLoadTemplate(int effectId);

    // A new copy of the effect under parent (null: a root of the active scene), placed at the
    // template's own position relative to parent; none when the effect has no template.
    Platform::SceneObject* Play(int effectId, Platform::Transform* parent);
    // The same, then placed at localPosition relative to parent.
    Platform::SceneObject* Play(int effectId, Platform::Transform* parent, const Platform::Vec3& localPosition);

    // Builds (or rebuilds) the id's pool of `number` inactive copies under the manager; the old
    // pool goes first, lent-out copies included. A number below 0 is refused with an error and
    // changes nothing; an effect without a template is left with no pool (with a warning).
    void AddToPool(int effectId, int number);
    // Destroys the id's pool and its copies, if there is one.
    void RemoveFromPool(int effectId);
    // Lends the first free copy of the id's pool, active, under parent (keeping its relative
    // pose); none when there is no pool or every copy is lent out.
    std::shared_ptr<EffectPoolElement> StartPlayPool(int effectId, Platform::Transform* parent);
    // Gives a lent-out copy back at once: inactive, under the manager again, free to lend. A
    // handle of a removed or rebuilt pool is refused with a warning and changes nothing.
    void EndPlayPool(const std::shared_ptr<EffectPoolElement>& effectPoolElement);
    // The same after delay seconds of game time (at once, within the call, for 0 or less).
    void EndPlayPool(const std::shared_ptr<EffectPoolElement>& effectPoolElement, float delay);

    // Whether the id has a pool (possibly of zero copies).
    bool HasPool(int effectId) const { return _pools.count(effectId) != 0; }
    // The number of copies in the id's pool; 0 without one.
    int PoolSize(int effectId) const;
    // Whether the id's template is loaded and kept.
    bool IsLoaded(int effectId) const { return _preloadedTemplates.count(effectId) != 0; }

protected:
    // Forgets the templates, destroys every pooled copy and stops being the instance.
    void OnRemoved() override;

private:
    // A pooled copy with the manager's own bookkeeping.
    class EffectPoolInnerElement : public EffectPoolElement {
    public:
        using EffectPoolElement::EffectPoolElement;
        // True while the copy is lent out.
        bool isUsed = false;
    };
    using Pool = std::vector<std::shared_ptr<EffectPoolInnerElement>>;

    Platform::FrameTask CoEndPlayPool(std::shared_ptr<EffectPoolElement> effectPoolElement, float delay);
    void DestroyPoolObjects(const Pool& pool);
    void DestroyEveryPool();

    std::map<int, Template> _preloadedTemplates;
    OnLoadTemplateCallback _onLoadTemplate;
    std::map<int, Pool> _pools;
};

}  // namespace Orvik
