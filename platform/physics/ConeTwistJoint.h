#pragma once
// A ball joint with limits: the body twists about Axis() and swings within a cone around it
// (shoulders, hips, the neck of a ragdoll).

#include "platform/physics/Joint.h"

namespace Platform {

class ConeTwistJoint : public Joint {
public:
    // Registers the fields asset files may set (the joint's, then its own).
    static void Describe(ComponentType<ConeTwistJoint>& type);

    // The axis, perpendicular to Axis() (made so if it is not), that Swing1Limit() turns about.
    const Vec3& SwingAxis() const { return _swingAxis; }
    void SetSwingAxis(const Vec3& axis);

    // Largest twist about Axis() either way, in degrees (0 to 180).
    float TwistLimit() const { return _twistLimit; }
    void SetTwistLimit(float degrees);
    // Largest swing about SwingAxis() either way, in degrees (0 to 180).
    float Swing1Limit() const { return _swing1Limit; }
    void SetSwing1Limit(float degrees);
    // Largest swing about the third axis (Axis() x SwingAxis()) either way, in degrees (0 to 180).
    float Swing2Limit() const { return _swing2Limit; }
    void SetSwing2Limit(float degrees);

private:
    Vec3 _swingAxis{0, 1, 0};
    float _twistLimit = 20.0f;
    float _swing1Limit = 45.0f;
    float _swing2Limit = 45.0f;
};

}  // namespace Platform
