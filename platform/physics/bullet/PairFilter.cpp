#include "platform/physics/bullet/PairFilter.h"

namespace Platform::PhysicsDetail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Bullet's own test first: each side's group in the other's mask.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // Proxies of Bullet's own (none in this scene today) are left to Bullet.
    if (!a || !b) return true;
    // A simulated body needs its contacts to be pushed by them.
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    // Triggers report overlaps with anything; contacts between two unsimulated solids push nothing.
    return !a->hasContactResponse() || !b->hasContactResponse();
}

}  // namespace Platform::PhysicsDetail
