#include "platform/physics/bullet/OrderedDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace Platform::PhysicsDetail {
namespace {

// Simulated and not asleep: what the solver moves.
bool AwakeAndSimulated(const btCollisionObject* object) {
    return object && !object->isStaticOrKinematicObject() && object->getActivationState() != ISLAND_SLEEPING &&
           object->getActivationState() != DISABLE_SIMULATION;
}

}  // namespace

OrderedDynamicsWorld::OrderedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Enough for a stage with a few groups of ragdolls before any step has to make room.
    _bodies.reserve(256);
    _ordered.reserve(1024);
    _manifolds.reserve(1024);
    _constraints.reserve(256);
}

void OrderedDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    btDispatcher* dispatcher = getDispatcher();
    // Bullet's own islands still decide who sleeps: this wakes every body in an island with an
    // awake one, as the stock step does before solving.
    m_islandManager->buildIslands(dispatcher, this);

    // Room for everything there is and more (contacts multiply as a group falls), so a step
    // allocates only when the world grows past any earlier size.
    const auto makeRoom = [](auto& list, int needed) {
        if (list.capacity() < static_cast<std::size_t>(needed)) list.reserve(4 * static_cast<std::size_t>(needed));
    };
    makeRoom(_bodies, getNumCollisionObjects());
    makeRoom(_ordered, dispatcher->getNumManifolds());
    makeRoom(_manifolds, dispatcher->getNumManifolds());
    makeRoom(_constraints, getNumConstraints());

    _bodies.clear();
    for (int i = 0; i < getNumCollisionObjects(); ++i) {
        btCollisionObject* object = getCollisionObjectArray()[i];
        if (AwakeAndSimulated(object) && btRigidBody::upcast(object)) _bodies.push_back(object);
    }
    std::sort(_bodies.begin(), _bodies.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getUserIndex2() < b->getUserIndex2();
    });

    _ordered.clear();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!AwakeAndSimulated(a) && !AwakeAndSimulated(b)) continue;
        if (!dispatcher->needsResponse(a, b)) continue;
        const int sa = a->getUserIndex2(), sb = b->getUserIndex2();
        _ordered.push_back({std::min(sa, sb), std::max(sa, sb), i, manifold});
    }
    std::sort(_ordered.begin(), _ordered.end(), [](const OrderedManifold& x, const OrderedManifold& y) {
        if (x.lower != y.lower) return x.lower < y.lower;
        if (x.higher != y.higher) return x.higher < y.higher;
        return x.index < y.index;
    });
    _manifolds.clear();
    for (const OrderedManifold& entry : _ordered) _manifolds.push_back(entry.manifold);

    _constraints.clear();
    for (int i = 0; i < getNumConstraints(); ++i) {
        btTypedConstraint* constraint = getConstraint(i);
        if (AwakeAndSimulated(&constraint->getRigidBodyA()) || AwakeAndSimulated(&constraint->getRigidBodyB()))
            _constraints.push_back(constraint);
    }

    m_constraintSolver->prepareSolve(getNumCollisionObjects(), dispatcher->getNumManifolds());
    if (!_bodies.empty())
        m_constraintSolver->solveGroup(
            _bodies.data(), static_cast<int>(_bodies.size()), _manifolds.empty() ? nullptr : _manifolds.data(),
            static_cast<int>(_manifolds.size()), _constraints.empty() ? nullptr : _constraints.data(),
            static_cast<int>(_constraints.size()), solverInfo, getDebugDrawer(), dispatcher);
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

}  // namespace Platform::PhysicsDetail
