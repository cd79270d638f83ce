#include "platform/physics/bullet/ContactRehearsal.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Platform::PhysicsDetail {

RehearsedContacts RehearseContacts(const std::vector<const btCollisionShape*>& shapes) {
    RehearsedContacts found;
    const int count = std::min<int>(static_cast<int>(shapes.size()), MaxRehearsedBodies);
    if (count == 0) return found;
    // Every object here is destroyed before the function returns, and its blocks with it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);

    // A square of cells on the floor, each a little smaller than the largest body, so every body
    // overlaps its eight neighbours and the floor: as a heap of fallen ragdolls lies.
    btScalar cell = 0;
    for (int i = 0; i < count; ++i) {
        btVector3 min, max;
        shapes[static_cast<std::size_t>(i)]->getAabb(btTransform::getIdentity(), min, max);
        cell = std::max(cell, std::max((max - min).x(), (max - min).z()));
    }
    cell = std::max<btScalar>(cell * 0.75f, 0.01f);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const btScalar half = cell * static_cast<btScalar>(side) * 0.5f;

    btBoxShape floorShape(btVector3(half + cell, 0.5f, half + cell));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&floor);

    std::vector<std::unique_ptr<btCollisionObject>> bodies;
    bodies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto body = std::make_unique<btCollisionObject>();
        // The shape is only read: a collision object never changes the shape it carries.
        body->setCollisionShape(const_cast<btCollisionShape*>(shapes[static_cast<std::size_t>(i)]));
        // The shape's box centred on its cell, its bottom just into the floor.
        btVector3 min, max;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btScalar x = static_cast<btScalar>(i % side) * cell - half - (min.x() + max.x()) * 0.5f;
        const btScalar z = static_cast<btScalar>(i / side) * cell - half - (min.z() + max.z()) * 0.5f;
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, -0.02f - min.y(), z)));
        world.addCollisionObject(body.get());
        bodies.push_back(std::move(body));
    }
    // Pairs form in the broad phase, and each pair's algorithm finds its contacts.
    world.performDiscreteCollisionDetection();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const int points = dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        found.manifolds += points > 0;
        found.contactPoints += points;
    }
    for (auto& body : bodies) world.removeCollisionObject(body.get());
    world.removeCollisionObject(&floor);
    return found;
}

}  // namespace Platform::PhysicsDetail
