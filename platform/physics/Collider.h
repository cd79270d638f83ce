#pragma once
// The base of every collider component; the physics back end gives it a shape and a body.

#include "platform/core/Component.h"

namespace Platform {

class Collider : public Component {
public:
    Collider() = default;

    // True when the collider only reports overlaps (trigger notifications) and pushes nothing.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

private:
    bool _isTrigger = false;
};

}  // namespace Platform
