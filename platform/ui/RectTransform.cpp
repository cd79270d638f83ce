/*
 * Turns anchors, pivot, size delta and anchored position into a local position on the object's
 * Transform and a cached rectangle measured from the pivot. Queries that depend on the layout run
 * it themselves: UpdateLayout climbs to a canvas-driven element or to the topmost rect transform,
 * then lays out each level against its parent's finished rectangle. The Transform is an input too,
 * because a local x, y that differs from the last one written becomes the new anchored position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Canvas.h"

namespace Platform {

void RectTransform::Describe(ComponentType<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition);
}

void RectTransform::OnCreate() { UpdateLayout(); }

// Each setter first takes over any local position set from outside, so the change applies to
// where the element is now.
void RectTransform::SetAnchorMin(Vec2 anchor) {
    UpdateLayout();
    _anchorMin = anchor;
    UpdateLayout();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    UpdateLayout();
    _anchorMax = anchor;
    UpdateLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
    UpdateLayout();
    _pivot = pivot;
    UpdateLayout();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    UpdateLayout();
    _sizeDelta = sizeDelta;
    UpdateLayout();
}

Vec2 RectTransform::AnchoredPosition() const {
    // The stored value may be stale: a local position set on the Transform since the last layout
    // is only turned into an anchored position here.
    UpdateLayout();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    UpdateLayout();
    _anchoredPosition = position;
    UpdateLayout();
}

UiRect RectTransform::Rect() const {
    UpdateLayout();
    return _rect;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    UpdateLayout();
    const Transform& transform = GetTransform();
    const Vec2 lo = _rect.min;
    const Vec2 hi = _rect.Max();
    return {transform.TransformPoint(Vec3(lo.x, lo.y, 0)), transform.TransformPoint(Vec3(lo.x, hi.y, 0)),
            transform.TransformPoint(Vec3(hi.x, hi.y, 0)), transform.TransformPoint(Vec3(hi.x, lo.y, 0))};
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

void RectTransform::UpdateLayout() const {
    // A canvas-driven element takes its rectangle from the canvas, so the climb stops here and
    // nothing above it is laid out.
    if (DrivingCanvas()) {
        ApplyLayout(nullptr);
        return;
    }
    // Parents first: the chain up to the canvas is short, a handful of objects.
    if (RectTransform* parent = ParentRectTransform()) {
        parent->UpdateLayout();
        ApplyLayout(&parent->_rect);
    } else {
        ApplyLayout(nullptr);
    }
}

const UiRect& RectTransform::ApplyLayout(const UiRect* parentRect) const {
    if (Canvas* canvas = DrivingCanvas()) {
        _rect = canvas->ApplyScreenLayout(GetTransform());
        // Whatever local position the canvas left is not an outside move. Clearing the flag stops
        // a later layout in a parent from turning it into an anchored position.
        _laidOut = false;
        return _rect;
    }
    return ApplyLayoutInParent(parentRect);
}

const UiRect& RectTransform::ApplyLayoutInParent(const UiRect* parentRect) const {
    Transform& transform = GetTransform();
    const Vec2 parentMin = parentRect ? parentRect->min : Vec2(0, 0);
    const Vec2 parentSize = parentRect ? parentRect->size : Vec2(0, 0);
    const Vec2 anchorLow = parentMin + _anchorMin * parentSize;
    const Vec2 anchorHigh = parentMin + _anchorMax * parentSize;
    // On one axis, with parent min -400 and size 800, anchors 0 and 1, pivot 0.25 and size delta
    // -20: the anchors land at -400 and 400, the reference at -200, the size is 780 and the
    // rectangle starts at -195.
    const Vec2 reference = anchorLow + (anchorHigh - anchorLow) * _pivot;
    const Vec2 size = anchorHigh - anchorLow + _sizeDelta;

    const Vec3 local = transform.LocalPosition();
    // The old reference is subtracted because the outside position was set against the last
    // layout. With reference 100 and offset 20 the layout wrote 120; if 150 is found now, the
    // offset becomes 50. When only the parent changed, local still equals the written value and
    // the offset is kept.
    if (_laidOut && Vec2(local) != _writtenLocal) _anchoredPosition = Vec2(local) - _writtenReference;
    const Vec2 wanted = reference + _anchoredPosition;
    // Unchanged values are not written again, so the transform's version only moves on change.
    if (Vec2(local) != wanted) transform.SetLocalPosition(Vec3(wanted, local.z));
    _writtenLocal = wanted;
    _writtenReference = reference;
    _laidOut = true;
    _rect = UiRect{-_pivot * size, size};
    return _rect;
}

}  // namespace Platform
