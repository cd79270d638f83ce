/*
 * Finds a graphic's rectangle on its own object, afresh at each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

RectTransform* Graphic::GetRectTransform() const { return GetSceneObject().GetComponent<RectTransform>(); }

}  // namespace Platform
