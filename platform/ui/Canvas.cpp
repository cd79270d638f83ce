/*
 * Turns a hierarchy of UI objects into placed rectangles and, for a pointer, into hits with
 * integer depths. Values from the asset file are checked once at creation; after that the scale is
 * computed from the current screen size whenever it is needed and not stored. Layout walks the
 * tree with parents first, each frame and again before a ray cast tests anything. The ray cast
 * gathers the graphics back to front into a scratch list, walks it backwards and packs sorting
 * order, hierarchy rank and list position into one depth, so the dispatcher can merge hits of
 * several canvases by comparing numbers.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform {
namespace {

// Lays out the rect transforms below object, parents before children.
void LayoutChildren(const SceneObject& object, const UiRect* parentRect,
                    const UiRect& (*apply)(const RectTransform&, const UiRect*)) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        const RectTransform* rect = child.GetComponent<RectTransform>();
        // The rectangle argument is evaluated before the call, so a child is placed before
        // anything below it. A child without a RectTransform passes null down: its own children do
        // not see the rectangle of an object further up.
        LayoutChildren(child, rect ? &apply(*rect, parentRect) : nullptr, apply);
    }
}

// An inactive or dying object cuts off its whole subtree. An object's graphics are appended
// together and before those of its children, which gives draw order and keeps them adjacent for
// Raycast's duplicate check.
void CollectGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic && graphic->Enabled() && !graphic->IsDestroyRequested()) out.push_back(graphic);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectGraphics(object.Child(i), out);
}

// Counts the top canvases met before target, depth first; true once target is met.
bool CountCanvasesBefore(const SceneObject& object, const Canvas& target, int& count) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas == &target) return true;
        ++count;
        return false;  // canvases below are part of this one
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (CountCanvasesBefore(object.Child(i), target, count)) return true;
    return false;
}

}  // namespace

void Canvas::Describe(ComponentType<Canvas>& type) {
    // The fields are bound straight to the members, past the limits in the setters, so OnCreate
    // has to run CheckFields before the values are used.
    type.Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::_sortingOrder);
}

Canvas::Canvas() { _drawList.reserve(64); }

void Canvas::SetReferenceResolution(Vec2 resolution) {
    // Written as a negated "greater than zero" so that NaN is refused too. A refused size leaves
    // the old one in place; zero would end up as a divisor in ScaleFactor.
    if (!(resolution.x > 0 && resolution.y > 0 && std::isfinite(resolution.x) && std::isfinite(resolution.y))) {
        Log::Errorf("canvas '{}': reference resolution {} x {} refused; it must be positive", GetSceneObject().Name(),
                    resolution.x, resolution.y);
        return;
    }
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // Finiteness is tested first because clamp would let NaN through. Infinity also becomes the
    // default, not 1.
    _matchWidthOrHeight = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : DefaultMatchWidthOrHeight;
}

void Canvas::SetSortingOrder(int order) { _sortingOrder = std::clamp(order, -SortingOrderLimit, SortingOrderLimit); }

void Canvas::CheckFields() {
    // Values from a file arrive unchecked; a bad one is reported once and replaced.
    const std::string& name = GetSceneObject().Name();
    const Vec2 resolution = _referenceResolution;
    if (!(resolution.x > 0 && resolution.y > 0 && std::isfinite(resolution.x) && std::isfinite(resolution.y))) {
        Log::Errorf("canvas '{}': referenceResolution [{}, {}] must be positive; using [{}, {}]", name, resolution.x,
                    resolution.y, DefaultReferenceWidth, DefaultReferenceHeight);
        _referenceResolution = Vec2(DefaultReferenceWidth, DefaultReferenceHeight);
    }
    // The negated range test also catches NaN. The setter then picks the replacement: 1.5 becomes
    // 1, NaN becomes 0.5.
    if (!(_matchWidthOrHeight >= 0 && _matchWidthOrHeight <= 1)) {
        Log::Errorf("canvas '{}': matchWidthOrHeight {} must be within 0..1", name, _matchWidthOrHeight);
        SetMatchWidthOrHeight(_matchWidthOrHeight);
    }
    if (_sortingOrder < -SortingOrderLimit || _sortingOrder > SortingOrderLimit) {
        Log::Errorf("canvas '{}': sortingOrder {} must be within -{}..{}", name, _sortingOrder, SortingOrderLimit,
                    SortingOrderLimit);
        SetSortingOrder(_sortingOrder);
    }
}

// Blending logarithms makes opposite ratios cancel out. A 2160 x 1920 screen with the default
// reference and match 0.5 gives logs 1 and 0, a blend of 0.5 and a factor of about 1.41; Size is
// then about 1527 x 1358 units.
float Canvas::ScaleFactor() const {
    const Vec2 screen = Screen::Size(GetWorld());
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

Vec2 Canvas::Size() const { return Screen::Size(GetWorld()) / ScaleFactor(); }

RectTransform* Canvas::GetRectTransform() const { return GetSceneObject().GetComponent<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

UiRect Canvas::ApplyScreenLayout(Transform& transform) const {
    const float scale = ScaleFactor();
    const Vec2 screen = Screen::Size(GetWorld());
    const Vec3 centre(screen * 0.5f, 0.0f);
    if (const Transform* parent = transform.Parent()) {
        // Under a plain object (the persistent root): the world pose is what must match.
        transform.SetPosition(centre);
        transform.SetRotation(IdentityQuat());
        // Dividing by the parent's world scale cancels it, leaving the canvas at the wanted pixel
        // scale. The lower bound prevents a division by zero under a parent scaled to nothing.
        transform.SetLocalScale(Vec3(scale) / glm::max(parent->LossyScale(), Vec3(1e-6f)));
    } else {
        // Without a parent, local and world pose are the same. Each value is written only when it
        // differs, so an unchanged screen causes no writes.
        if (transform.LocalPosition() != centre) transform.SetLocalPosition(centre);
        if (transform.LocalRotation() != IdentityQuat()) transform.SetLocalRotation(IdentityQuat());
        if (transform.LocalScale() != Vec3(scale)) transform.SetLocalScale(Vec3(scale));
    }
    const Vec2 size = screen / scale;
    return UiRect{-0.5f * size, size};
}

// The count runs on from scene to scene: with two top canvases in the first scene and this one
// second in the next, the rank is 3. The persistent scene is searched last, only when no other
// scene holds the canvas.
int Canvas::HierarchyRank() const {
    // The renderer draws canvases of one sorting order in this same walk's order.
    World& world = GetWorld();
    int count = 0;
    const auto walk = [&](const Scene& scene) {
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
            if (CountCanvasesBefore(scene.Root(r), *this, count)) return true;
        return false;
    };
    bool found = false;
    for (std::size_t s = 0; s < world.SceneCount() && !found; ++s) found = walk(world.SceneAt(s));
    if (!found) walk(world.PersistentScene());
    // A rank of 256 would spill into the depths of the next sorting order, so canvases from there
    // on share 255.
    return std::min(count, CanvasRankLimit - 1);
}

void Canvas::UpdateLayout() {
    const auto applyBelowLiveCanvas = [](const RectTransform& rect, const UiRect* parentRect) -> const UiRect& {
        return rect.ApplyLayoutInParent(parentRect);
    };
    // A canvas being removed no longer makes the canvases below it nested, so they may drive.
    const auto applyAnywhere = [](const RectTransform& rect, const UiRect* parentRect) -> const UiRect& {
        return rect.ApplyLayout(parentRect);
    };
    const RectTransform* rect = GetRectTransform();
    if (rect) rect->UpdateLayout();
    // The unary plus turns each captureless lambda into a plain function pointer, giving both
    // branches the one type that LayoutChildren takes. The canvas's own rectangle was updated just
    // above, because the elements below are placed against it.
    LayoutChildren(GetSceneObject(), rect ? &rect->_rect : nullptr,
                   IsDestroyRequested() ? +applyAnywhere : +applyBelowLiveCanvas);
}

void Canvas::GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const { CollectGraphics(GetSceneObject(), out); }

void Canvas::Raycast(const PointerEventData& pointer, std::vector<UiHit>& hits) {
    // A nested canvas's elements are hit through the outer canvas.
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    UpdateLayout();
    // GetGraphicsInDrawOrder only appends, so the previous query's pointers must go first.
    _drawList.clear();
    GetGraphicsInDrawOrder(_drawList);
    // Order 1, rank 2 and list position 5 give (1 * 256 + 2) * 4096 + 5 = 1056773. With all three
    // parts at their limits the depth is 1073741823, which still fits a 32-bit int.
    const int base = (_sortingOrder * CanvasRankLimit + HierarchyRank()) * GraphicLimit;
    const SceneObject* lastHit = nullptr;
    // Front to back, so hits that share a capped depth still come front-most first.
    for (std::size_t i = _drawList.size(); i-- > 0;) {
        Graphic& graphic = *_drawList[i];
        if (!graphic.RaycastTarget()) continue;
        const RectTransform* rect = graphic.GetRectTransform();
        if (!rect) continue;
        Vec2 local;
        if (!RectTransformUtility::ScreenPointToLocalPoint(rect->GetTransform(), pointer.position, local)) continue;
        if (!rect->_rect.Contains(local)) continue;
        // Two graphics on one object make one hit, at the front one's depth.
        SceneObject& object = graphic.GetSceneObject();
        // Comparing with the last hit alone is enough, since graphics of one object are neighbours
        // in the list and share one rectangle.
        if (lastHit == &object) continue;
        lastHit = &object;
        // The position counts every drawn graphic, including those that are not ray-cast targets.
        // Capping it at 4095 keeps the depth below the next canvas rank.
        hits.push_back({&object, base + static_cast<int>(std::min<std::size_t>(i, GraphicLimit - 1))});
    }
}

void Canvas::OnCreate() {
    // The order matters: layout divides by the checked resolution and needs the rectangle added
    // here.
    CheckFields();
    if (!GetRectTransform()) GetSceneObject().AddComponent<RectTransform>();
    EventSystem::AddGlobalRaycaster(GetWorld(), *this);
    _registered = true;
    UpdateLayout();
}

void Canvas::OnFrame() { UpdateLayout(); }

void Canvas::OnRemoved() {
    // The flag limits this to a canvas whose OnCreate registered it, and makes a second call do
    // nothing.
    if (_registered) EventSystem::RemoveGlobalRaycaster(GetWorld(), *this);
    _registered = false;
}

}  // namespace Platform
