#pragma once
// A hinge: the body turns about Axis() only (elbows, knees of a ragdoll).

#include "platform/physics/Joint.h"

namespace Platform {

class HingeJoint : public Joint {
public:
    // Registers the fields asset files may set (the joint's, then its own).
    static void Describe(ComponentType<HingeJoint>& type);

    // Whether the angle is held between LowerLimit() and UpperLimit().
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool useLimits);
    // Limits in degrees of rotation about Axis(), from the pose the joint started in (-180 to 180).
    float LowerLimit() const { return _lowerLimit; }
    void SetLowerLimit(float degrees);
    float UpperLimit() const { return _upperLimit; }
    void SetUpperLimit(float degrees);

private:
    bool _useLimits = true;
    float _lowerLimit = -90.0f;
    float _upperLimit = 0.0f;
};

}  // namespace Platform
