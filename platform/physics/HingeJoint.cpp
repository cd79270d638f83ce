/*
 * Stores the hinge's limits and reports each change without asking for new frames, so the starting
 * pose is kept.
 */
#include "platform/physics/HingeJoint.h"

namespace Platform {

void HingeJoint::SetUseLimits(bool useLimits) {
    _useLimits = useLimits;
    SettingsChanged();
}

void HingeJoint::SetLowerLimit(float degrees) {
    _lowerLimit = degrees;
    SettingsChanged();
}

void HingeJoint::SetUpperLimit(float degrees) {
    _upperLimit = degrees;
    SettingsChanged();
}

}  // namespace Platform
