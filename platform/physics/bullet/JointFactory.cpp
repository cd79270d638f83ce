/*
 * Turns a joint component's axis, anchor and limits into a Bullet constraint in two stages: a
 * frame on the object first, then the constraint built from two such frames. Both functions branch
 * on the joint type and must agree on which frame axis carries the joint's axis, since the limits
 * are applied about those axes.
 */
#include "platform/physics/bullet/JointFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"

namespace Platform::PhysicsDetail {
namespace {

// A zero, tiny, infinite or NaN vector yields the fallback, so no division by a bad length takes
// place.
Vec3 UnitOr(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    return (std::isfinite(length) && length > 1e-6f) ? v / length : fallback;
}

// Some unit vector at right angles to axis, preferring the hint's direction.
Vec3 Perpendicular(const Vec3& axis, const Vec3& hint) {
    // Removes the part of the hint along axis, which must be unit length. If almost nothing
    // remains, the hint was parallel, and a coordinate axis well away from axis replaces it: for
    // axis (1,0,0) that is (0,1,0).
    Vec3 p = hint - axis * glm::dot(axis, hint);
    if (glm::length(p) < 1e-4f) {
        const Vec3 other = std::fabs(axis.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        p = other - axis * glm::dot(axis, other);
    }
    return glm::normalize(p);
}

// btMatrix3x3 takes its elements row by row, so the vectors are interleaved to end up as columns.
btMatrix3x3 Columns(const Vec3& x, const Vec3& y, const Vec3& z) {
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Non-finite input becomes 0, as clamping would let NaN through. With a range of -180 to 180, 270
// degrees becomes 180, or pi.
btScalar Radians(float degrees, float lowest, float highest) {
    const float clamped = std::isfinite(degrees) ? std::clamp(degrees, lowest, highest) : 0.0f;
    return btScalar(glm::radians(clamped));
}

}  // namespace

btTransform JointFrameOnObject(const Joint& joint, const Vec3& scale) {
    const Vec3 axis = UnitOr(joint.Axis(), Vec3(1, 0, 0));
    btMatrix3x3 basis;
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        // Bullet twists about the frame's x axis; its first swing turns about z, its second about y.
        const Vec3 swing = Perpendicular(axis, UnitOr(cone->SwingAxis(), Vec3(0, 1, 0)));
        basis = Columns(axis, swing, glm::cross(axis, swing));
    } else {
        // A hinge turns about the frame's z axis.
        const Vec3 x = Perpendicular(axis, Vec3(1, 0, 0));
        basis = Columns(x, glm::cross(axis, x), axis);
    }
    // Scale moves the anchor only; the basis stays a pure rotation.
    return btTransform(basis, ToBullet(joint.Anchor() * scale));
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& a, btRigidBody* b,
                                                  const btTransform& frameA, const btTransform& frameB,
                                                  const Vec3& centerOfMassA, const Vec3& centerOfMassB) {
    // The bodies' own frames sit at their centres of mass.
    const btTransform inBodyA = btTransform(btQuaternion::getIdentity(), ToBullet(-centerOfMassA)) * frameA;
    // An anchor at height 1 on an object whose centre of mass is at height 0.25 lands at 0.75 in
    // the body's frame. Without b, frameB is already in world space and is not shifted.
    const btTransform inBodyB =
        b ? btTransform(btQuaternion::getIdentity(), ToBullet(-centerOfMassB)) * frameB : frameB;
    btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();

    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        auto constraint = std::make_unique<btConeTwistConstraint>(a, other, inBodyA, inBodyB);
        // The second swing limit goes first because Bullet's first span turns about z, while the
        // joint's swing axis is the frame's y.
        constraint->setLimit(Radians(cone->Swing2Limit(), 0, 180), Radians(cone->Swing1Limit(), 0, 180),
                             Radians(cone->TwistLimit(), 0, 180));
        return constraint;
    }
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        auto constraint = std::make_unique<btHingeConstraint>(a, other, inBodyA, inBodyB, false);
        // Sorting the limits matters: 30 and -10 become -10 to 30, whereas passing them reversed
        // would free the hinge.
        if (hinge->UseLimits())
            constraint->setLimit(Radians(std::min(hinge->LowerLimit(), hinge->UpperLimit()), -180, 180),
                                 Radians(std::max(hinge->LowerLimit(), hinge->UpperLimit()), -180, 180));
        else
            constraint->setLimit(1, -1);  // a lower limit above the upper one leaves the hinge free
        return constraint;
    }
    return nullptr;
}

}  // namespace Platform::PhysicsDetail
