#pragma once
// Which pairs of overlapping collision objects Bullet works out contacts for.
//
// Bullet runs its narrow phase on every overlapping pair with an awake side, and a kinematic body
// never sleeps: every animated bone of every character would be tested, shape against shape,
// against the stage and against the other bones it overlaps, each fixed step, for contacts that
// push nothing (neither side moves in response). This filter leaves such pairs out in the broad
// phase, before any of that work.
//
// A pair is kept when at least one side is simulated (a dynamic body), or when either side is a
// trigger (kinematic and static objects still enter and leave triggers). So two objects neither
// of which is simulated - kinematic against static, kinematic against kinematic - never touch and
// report no collision; the layers' group and mask test still applies to every pair.
//
// The decision holds for a pair's whole life in the pair cache: the scene rebuilds an object's
// Bullet objects (taking them out of the broad phase and back) whenever its kinematic or trigger
// flag changes, so no pair outlives the flags it was judged by.

#include <btBulletCollisionCommon.h>

namespace Platform::PhysicsDetail {

class PairFilter : public btOverlapFilterCallback {
public:
    // True when Bullet should keep the pair and test it for contacts.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace Platform::PhysicsDetail
