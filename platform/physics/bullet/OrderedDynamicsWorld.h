#pragma once
// Bullet's dynamics world with the constraint solver fed in an order of the scene's own.
//
// Bullet solves contacts in the order of its manifold array, which shifts whenever any pair is
// made or dropped anywhere in the world, and groups them by island numbers that hang on the order
// pairs were found in. A ragdoll's fall is chaotic, so a contact that pushes nothing coming or
// going (a trigger, a kinematic bone against the stage) used to change how every fall played out.
// Here the awake bodies, their joints and their contacts go to the solver in one group, contacts
// sorted by the creation order of their two objects (each object's serial, set by the scene), so
// the solver sees the same rows in the same order whatever else exists.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Platform::PhysicsDetail {

class OrderedDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    OrderedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration);

    // The serial that orders an object's contacts; every object added to the world needs one.
    static void SetSerial(btCollisionObject& object, int serial) { object.setUserIndex2(serial); }

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    // A contact manifold with what orders it: its objects' serials, lower first, then its place
    // in Bullet's array (so several manifolds of one pair keep Bullet's order among them).
    struct OrderedManifold {
        int lower = 0, higher = 0, index = 0;
        btPersistentManifold* manifold = nullptr;
    };

    std::vector<btCollisionObject*> _bodies;
    std::vector<OrderedManifold> _ordered;
    std::vector<btPersistentManifold*> _manifolds;
    std::vector<btTypedConstraint*> _constraints;
};

}  // namespace Platform::PhysicsDetail
