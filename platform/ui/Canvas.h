#pragma once
// A screen-space canvas: the root of a UI hierarchy, laid out in canvas units at a reference
// resolution of 1080 x 1920 (portrait) and scaled to the screen.
//
// Scaling: scale factor = 2 ^ lerp(log2(screen width / reference width),
// log2(screen height / reference height), matchWidthOrHeight), with matchWidthOrHeight 0.5 by
// default: a screen of the reference's shape scales exactly, other shapes get the geometric
// mean of the two ratios. The canvas rectangle is the screen divided by that factor, with its
// pivot at the screen's centre, so canvas units map to pixels through the object's Transform.
//
// Draw order is hierarchy order, depth first: a child draws over its parent, a later sibling
// over an earlier one. Between canvases the higher sortingOrder draws on top; among equal
// orders, the later canvas in the hierarchy (scenes in load order, then the persistent scene)
// draws on top. Ray casts report hits in exactly that order, front-most first. The canvas is a
// UI ray caster for every event dispatcher of its world while it exists. A canvas below another canvas is
// simply part of the outer one (laid out and hit as its element).
//
// File fields: referenceResolution ([w, h], both > 0), matchWidthOrHeight (0..1),
// sortingOrder (-1023..1023).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiRect.h"

namespace Platform {

template <class T>
class ComponentType;
class Camera;
class Graphic;
class RectTransform;
class Transform;

class Canvas : public Component, public UiRaycaster {
public:
    // The portrait design size every layout is made for, and the even blend of the two ratios.
    static constexpr float DefaultReferenceWidth = 1080;
    static constexpr float DefaultReferenceHeight = 1920;
    static constexpr float DefaultMatchWidthOrHeight = 0.5f;
    // Sorting orders are kept within this bound so hit depths stay comparable across canvases.
    static constexpr int SortingOrderLimit = 1023;
    // Hit depths tell apart this many canvases of one sorting order and this many graphics of
    // one canvas; beyond them, ties keep the front-most first.
    static constexpr int CanvasRankLimit = 256;
    static constexpr int GraphicLimit = 4096;

    // Registers the file fields.
    static void Describe(ComponentType<Canvas>& type);

    // A canvas with the default reference resolution and blend.
    Canvas();

    // The layout's design size in canvas units.
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    // Refuses a size that is not positive, with an error.
    void SetReferenceResolution(Vec2 resolution);
    // 0 scales by the width ratio, 1 by the height ratio, between them a blend.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    // Canvases with a higher order draw over (and are hit before) lower ones.
    int SortingOrder() const { return _sortingOrder; }
    // Clamped to +-SortingOrderLimit.
    void SetSortingOrder(int order);

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units: the screen divided by the scale factor.
    Vec2 Size() const;
    // The camera the canvas is drawn with: none, as a screen-space canvas covers the screen.
    Camera* WorldCamera() const { return nullptr; }
    // The canvas's own rectangle (the canvas adds one when its object has none).
    RectTransform* GetRectTransform() const;
    // True when no ancestor carries a canvas; only such a canvas fills the screen.
    bool IsRootCanvas() const;

    // Lays out every element below the canvas against the current screen size. Runs each frame
    // and before each ray cast; the renderer calls it before drawing.
    void UpdateLayout();
    // Appends the graphics that draw (active objects, enabled graphics) back to front.
    void GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const;

    // Every ray-cast target under the point, with depths that put later-drawn ones in front.
    void Raycast(const PointerEventData& pointer, std::vector<UiHit>& hits) override;

    // Checks the file's values, adds a missing rectangle and joins every dispatcher's ray casts.
    void OnCreate() override;
    // Keeps the elements' transforms laid out for readers of world positions.
    void OnFrame() override;
    // Leaves the dispatchers' ray casts.
    void OnRemoved() override;

private:
    friend class RectTransform;

    // Places the canvas object at the screen's centre, scaled to pixels, and returns the canvas
    // rectangle in canvas units.
    UiRect ApplyScreenLayout(Transform& transform) const;
    void CheckFields();
    // How many top canvases come before this one in the hierarchy, capped below CanvasRankLimit.
    int HierarchyRank() const;

    Vec2 _referenceResolution{DefaultReferenceWidth, DefaultReferenceHeight};
    float _matchWidthOrHeight = DefaultMatchWidthOrHeight;
    int _sortingOrder = 0;
    bool _registered = false;
    std::vector<Graphic*> _drawList;  // scratch of Raycast, kept to avoid allocating per query
};

}  // namespace Platform
