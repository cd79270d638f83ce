#pragma once
// The base of UI elements that draw: a colour and whether the element takes part in UI ray
// casts. A graphic is drawn and hit only while enabled on an active object with a RectTransform.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class RectTransform;

class Graphic : public Component {
public:
    // The tint the element draws with (alpha included).
    const Rgba& Color() const { return _color; }
    void SetColor(const Rgba& color) { _color = color; }
    // Whether pointer ray casts can find the element (and so whether it blocks those behind it).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }
    // The element's rectangle, or null when its object has none.
    RectTransform* GetRectTransform() const;

protected:
    Rgba _color{1, 1, 1, 1};
    bool _raycastTarget = true;
};

}  // namespace Platform
