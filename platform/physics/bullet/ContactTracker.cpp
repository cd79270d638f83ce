/*
 * Each Process call collects the touching points under address-ordered collider pairs, sorts and
 * groups them, then merges the sorted pairs with the previous step's into events, which are
 * delivered last. The merge works only because both lists follow the order Before defines. Pairs
 * and events hold index ranges into _points, so that array must stay unchanged from gathering
 * until the last event is delivered. Raw pointers serve to order and match pairs, while handles
 * tell whether a collider from an earlier moment is still there.
 */
#include "platform/physics/bullet/ContactTracker.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsRecords.h"

namespace Platform::PhysicsDetail {
namespace {

// Bullet keeps points up to 2 cm apart in a manifold; closer than this counts as touching, which
// keeps a body resting on the ground in contact while the solver lets it bob by a hair.
constexpr float TouchingDistance = 0.005f;

// Orders pairs by first collider, then second. std::less gives a total order even for pointers to
// unrelated objects, which the built-in < does not promise.
bool Before(const Collider* a1, const Collider* b1, const Collider* a2, const Collider* b2) {
    const std::less<const Collider*> less;
    if (a1 != a2) return less(a1, a2);
    return less(b1, b2);
}

}  // namespace

ContactTracker::ContactTracker() {
    _points.reserve(256);
    _current.reserve(128);
    _previous.reserve(128);
    _events.reserve(128);
    _collision.contacts.reserve(16);
}

void ContactTracker::Process(btDispatcher& dispatcher) {
    GatherPoints(dispatcher);
    GroupPairs();
    CompareWithLastStep();
    // Swapping before delivery means PairCount already describes this step when a notification
    // asks for it. The old pairs stay in _current until GroupPairs clears it, and both vectors
    // keep their capacity.
    std::swap(_previous, _current);
    // Notifications may change the world (deactivate, add or destroy things); every target is
    // checked through its handle as it is reached.
    for (std::size_t i = 0; i < _events.size(); ++i) Deliver(_events[i]);
    _events.clear();
}

void ContactTracker::GatherPoints(btDispatcher& dispatcher) {
    _points.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The distance is negative when shapes overlap, so only gaps are dropped here. A pair
            // whose points are all dropped leaves no entry and counts as not touching.
            if (point.getDistance() > TouchingDistance) continue;
            Collider* a = ColliderOf(*manifold->getBody0(), point.m_index0);
            Collider* b = ColliderOf(*manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            // Bullet's normal lies on body 1 and points towards body 0.
            Vec3 normal = ToEngine(point.m_normalWorldOnB);
            // The lower address becomes a, so a pair has one key whichever way round Bullet holds
            // its bodies. The normal flips with the swap and so still points towards a.
            if (std::less<const Collider*>()(b, a)) {
                std::swap(a, b);
                normal = -normal;
            }
            PointEntry entry;
            entry.a = a;
            entry.b = b;
            entry.point.point = ToEngine((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
            entry.point.normal = normal;
            _points.push_back(entry);
        }
    }
    // Points of one pair can come from several manifolds; sorting makes them adjacent, as
    // GroupPairs needs. Their order within a pair is not fixed.
    std::sort(_points.begin(), _points.end(),
              [](const PointEntry& x, const PointEntry& y) { return Before(x.a, x.b, y.a, y.b); });
}

void ContactTracker::GroupPairs() {
    _current.clear();
    // Each pass consumes one run of equal pairs. Points keyed (A,B), (A,B), (A,C) give one pair
    // with firstPoint 0 and pointCount 2, then one with firstPoint 2 and pointCount 1.
    for (std::size_t i = 0; i < _points.size();) {
        std::size_t end = i + 1;
        while (end < _points.size() && _points[end].a == _points[i].a && _points[end].b == _points[i].b) ++end;
        Pair pair;
        pair.a = _points[i].a;
        pair.b = _points[i].b;
        // Handles are taken now, while the colliders are known to exist. By the next step a and b
        // may dangle, so there they are only compared, not dereferenced; the trigger flag is
        // stored for the same reason.
        pair.handleA = pair.a;
        pair.handleB = pair.b;
        pair.trigger = pair.a->IsTrigger() || pair.b->IsTrigger();
        pair.firstPoint = i;
        pair.pointCount = end - i;
        _current.push_back(std::move(pair));
        i = end;
    }
}

void ContactTracker::CompareWithLastStep() {
    _events.clear();
    std::size_t p = 0, c = 0;
    // Walks both sorted lists at once. With addresses A < B < C < D, previous (A,B), (A,D) and
    // current (A,B), (A,C) yield Stay for (A,B), Enter for (A,C), then Exit for (A,D). An
    // exhausted list lets the other one drain.
    while (p < _previous.size() || c < _current.size()) {
        const bool takePrevious =
            c >= _current.size() ||
            (p < _previous.size() && Before(_previous[p].a, _previous[p].b, _current[c].a, _current[c].b));
        const bool takeCurrent =
            p >= _previous.size() ||
            (c < _current.size() && Before(_current[c].a, _current[c].b, _previous[p].a, _previous[p].b));
        if (takePrevious) {
            AddEvent(Phase::Exit, _previous[p++], false);
        } else if (takeCurrent) {
            AddEvent(Phase::Enter, _current[c++], true);
        } else {
            const Pair& before = _previous[p++];
            const Pair& now = _current[c++];
            // The same addresses may belong to new colliders, or a collider may have turned into
            // a trigger: then the old contact ends and a new one begins.
            const bool same =
                before.handleA.Get() == now.a && before.handleB.Get() == now.b && before.trigger == now.trigger;
            if (same) {
                AddEvent(Phase::Stay, now, true);
            } else {
                AddEvent(Phase::Exit, before, false);
                AddEvent(Phase::Enter, now, true);
            }
        }
    }
}

void ContactTracker::AddEvent(Phase phase, const Pair& pair, bool withPoints) {
    Event event;
    event.phase = phase;
    event.trigger = pair.trigger;
    event.a = pair.handleA;
    event.b = pair.handleB;
    // Exit events keep a point count of zero: the old pair's range refers to last step's _points,
    // which GatherPoints has already replaced.
    if (withPoints) {
        event.firstPoint = pair.firstPoint;
        event.pointCount = pair.pointCount;
    }
    _events.push_back(std::move(event));
}

void ContactTracker::Deliver(const Event& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) return;
    DeliverTo(event, *a, *b, 1.0f);
    // The first delivery may have destroyed either collider, so both handles are read again before
    // the other side is told.
    a = event.a.Get();
    b = event.b.Get();
    if (!a || !b) return;
    // Stored normals point towards a, so the sign of -1 gives b normals that point towards b.
    DeliverTo(event, *b, *a, -1.0f);
}

void ContactTracker::DeliverTo(const Event& event, Collider& receiver, Collider& other, float normalSign) {
    const Handle<SceneObject> object(&receiver.GetSceneObject());
    if (!object->ActiveInHierarchy()) return;
    // _collision is one buffer refilled for each receiver, so its contents last only until the
    // next collision delivery. On exit its contact list is empty.
    if (!event.trigger) {
        _collision.collider = &other;
        _collision.contacts.clear();
        for (std::size_t i = 0; i < event.pointCount; ++i) {
            ContactPoint point = _points[event.firstPoint + i].point;
            point.normal *= normalSign;
            _collision.contacts.push_back(point);
        }
    }
    const Handle<Collider> otherHandle(&other);
    // A callback may add or remove components or destroy either side, so the count and both
    // handles are checked again before each component.
    for (std::size_t i = 0; object && otherHandle && i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        if (component.IsDestroyRequested()) continue;
        if (event.trigger) {
            switch (event.phase) {
                case Phase::Enter:
                    component.OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    component.OnTriggerStay(other);
                    break;
                case Phase::Exit:
                    component.OnTriggerExit(other);
                    break;
            }
        } else {
            switch (event.phase) {
                case Phase::Enter:
                    component.OnCollisionEnter(_collision);
                    break;
                case Phase::Stay:
                    component.OnCollisionStay(_collision);
                    break;
                case Phase::Exit:
                    component.OnCollisionExit(_collision);
                    break;
            }
        }
    }
}

}  // namespace Platform::PhysicsDetail
