#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors, a pivot, a
// size delta and an anchored position. The object's Transform stays the geometry: layout writes
// its local position (relative to the parent's pivot), so world positions under a screen-space
// canvas are screen pixels. A local position set on the Transform directly (a marker following
// a body part) is taken over as the new anchored position at the next layout. The first layout
// ignores whatever local x and y the Transform had: UI elements are placed by anchoredPosition.
//
// File fields: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition (all [x, y]).

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace Platform {

template <class T>
class ComponentType;
class Canvas;

class RectTransform : public Component {
public:
    // Registers the file fields.
    static void Describe(ComponentType<RectTransform>& type);

    // Lower-left anchor as a fraction of the parent's rectangle.
    Vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 anchor);
    // Upper-right anchor as a fraction of the parent's rectangle.
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 anchor);
    // The point the element is placed by and turns about, as a fraction of its own rectangle.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    // Size beyond the distance between the anchors, in the parent's units.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    // The pivot's offset from the anchors' reference point, in the parent's units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The element's rectangle in its own space (origin at the pivot), laid out now.
    UiRect Rect() const;
    // The rectangle's corners in world space (screen pixels under a screen-space canvas):
    // lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners() const;
    // Brings this element's local position and rectangle up to date with its anchors and its
    // parents' rectangles; every query above does it itself.
    void UpdateLayout() const;
    // The rect transform of the parent object, or null when the parent has none (or no parent).
    RectTransform* ParentRectTransform() const;

    // Lays the element out at once, so its pose is right from its first frame.
    void OnCreate() override;

private:
    friend class Canvas;

    // Lays this element out in a parent rectangle already laid out (null: no parent rectangle)
    // and returns its own rectangle.
    const UiRect& ApplyLayout(const UiRect* parentRect) const;
    // The same for an element no top canvas can drive, one below a live canvas: it skips the
    // look for a canvas on its object, the layout pass's main cost.
    const UiRect& ApplyLayoutInParent(const UiRect* parentRect) const;
    // The canvas that sizes this element to the screen: a top canvas on the same object.
    Canvas* DrivingCanvas() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    // Layout is a cache of derived values, refreshed by const queries.
    mutable Vec2 _anchoredPosition{0, 0};
    mutable UiRect _rect;
    mutable Vec2 _writtenLocal{0, 0};      // the local x, y the last layout wrote
    mutable Vec2 _writtenReference{0, 0};  // the anchors' reference point of that layout
    mutable bool _laidOut = false;
};

}  // namespace Platform
