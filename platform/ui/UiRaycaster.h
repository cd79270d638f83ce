#pragma once
// Something that can say which of its UI elements lie under a screen point (a canvas).

#include <vector>

#include "platform/ui/UiHit.h"

namespace Platform {

class UiRaycaster {
public:
    virtual ~UiRaycaster() = default;
    // Appends every ray-cast target under the point, in any order (the dispatcher sorts).
    virtual void Raycast(const PointerEventData& pointer, std::vector<UiHit>& hits) = 0;
};

}  // namespace Platform
