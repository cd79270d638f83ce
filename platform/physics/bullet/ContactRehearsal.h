#pragma once
// Readies Bullet's kept heap blocks for the contacts a scene's bodies will make, before play
// needs them. Each new pair of touching bodies makes Bullet allocate its collision algorithm's
// lists and tables; once freed they stay in BulletBlockPool for the next pair, but the first
// time as many pairs exist at once (the first group of ragdolls falling in a heap) every one of
// them is a heap call in a frame of play. A rehearsal lays the same shapes side by side on a
// floor in a scratch collision world of its own, lets their pairs form and their contacts be
// found, and takes the world down, so every block it used is kept.
//
//   RehearseContacts(shapesOfTheBodies);  // as a level loads; the scene's own world is untouched

#include <vector>

class btCollisionShape;

namespace Platform::PhysicsDetail {

// What the rehearsal's heap held at once: a measure of the room a solver step over it needs.
struct RehearsedContacts {
    int manifolds = 0;      // touching pairs
    int contactPoints = 0;  // their contact points
};

// Lays copies of the shapes (the compound shapes of a scene's bodies, borrowed; at most
// MaxRehearsedBodies of them) edge to edge, overlapping their neighbours, on a floor box, and
// runs one pass of collision detection over them. Changes nothing but the kept blocks.
RehearsedContacts RehearseContacts(const std::vector<const btCollisionShape*>& shapes);

// More bodies than a level holds; past it the rehearsal's own cost would outgrow what it saves.
constexpr int MaxRehearsedBodies = 1024;

}  // namespace Platform::PhysicsDetail
