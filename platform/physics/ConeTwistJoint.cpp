/*
 * Stores the cone-twist settings and reports each change to the joint base; only a new swing axis
 * asks for fresh joint frames.
 */
#include "platform/physics/ConeTwistJoint.h"

namespace Platform {

void ConeTwistJoint::SetSwingAxis(const Vec3& axis) {
    _swingAxis = axis;
    SettingsChanged(true);
}

void ConeTwistJoint::SetTwistLimit(float degrees) {
    _twistLimit = degrees;
    SettingsChanged();
}

void ConeTwistJoint::SetSwing1Limit(float degrees) {
    _swing1Limit = degrees;
    SettingsChanged();
}

void ConeTwistJoint::SetSwing2Limit(float degrees) {
    _swing2Limit = degrees;
    SettingsChanged();
}

}  // namespace Platform
