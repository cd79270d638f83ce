#pragma once
// Bullet's sequential impulse solver, with room made ahead in its working arrays. The solver
// keeps those arrays from step to step and grows them (a heap call each) the first time a step
// has more bodies, contacts or joint rows than any step before: the first heap of ragdolls. A
// level that knows its bodies makes the room as it loads.

#include <btBulletDynamicsCommon.h>

namespace Platform::PhysicsDetail {

class ReservingSolver : public btSequentialImpulseConstraintSolver {
public:
    // Room for a step of that many bodies, contact points, touching pairs (manifolds) and joint
    // rows; arrays already as large stay as they are. Changes no result of any step.
    void Reserve(int bodies, int contactPoints, int manifolds, int jointRows) {
        m_tmpSolverBodyPool.reserve(bodies);
        m_tmpSolverContactConstraintPool.reserve(contactPoints);
        m_orderTmpConstraintPool.reserve(contactPoints);
        // One friction row a point (the solver's default mode), spinning and rolling rows at most
        // three a touching pair.
        m_tmpSolverContactFrictionConstraintPool.reserve(contactPoints);
        m_orderFrictionConstraintPool.reserve(contactPoints);
        m_tmpSolverContactRollingFrictionConstraintPool.reserve(manifolds * 3);
        m_tmpSolverNonContactConstraintPool.reserve(jointRows);
        m_orderNonContactConstraintPool.reserve(jointRows);
        m_tmpConstraintSizesPool.reserve(jointRows);
    }
};

}  // namespace Platform::PhysicsDetail
