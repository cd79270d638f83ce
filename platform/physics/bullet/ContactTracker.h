#pragma once
// Turns the touching pairs Bullet reports after each step into enter / stay / exit notifications
// for the components of the objects involved.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Platform::PhysicsDetail {

class ContactTracker {
public:
    ContactTracker();

    // Reads this step's touching pairs from the dispatcher, compares them with the last step's
    // and notifies: enter for new pairs, stay for lasting ones, exit for ended ones. A pair with
    // a trigger in it gets trigger notifications, any other pair collision notifications. Only
    // objects active in the hierarchy are notified; a pair whose other side was destroyed ends
    // without a notification.
    void Process(btDispatcher& dispatcher);

    // Pairs touching after the last step.
    std::size_t PairCount() const { return _previous.size(); }

private:
    enum class Phase { Enter, Stay, Exit };
    struct PointEntry {
        Collider* a = nullptr;
        Collider* b = nullptr;
        ContactPoint point;  // normal as seen by a
    };
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Handle<Collider> handleA;
        Handle<Collider> handleB;
        bool trigger = false;
        std::size_t firstPoint = 0;
        std::size_t pointCount = 0;
    };
    struct Event {
        Phase phase = Phase::Enter;
        bool trigger = false;
        Handle<Collider> a;
        Handle<Collider> b;
        std::size_t firstPoint = 0;
        std::size_t pointCount = 0;
    };

    void GatherPoints(btDispatcher& dispatcher);
    void GroupPairs();
    void CompareWithLastStep();
    void AddEvent(Phase phase, const Pair& pair, bool withPoints);
    void Deliver(const Event& event);
    void DeliverTo(const Event& event, Collider& receiver, Collider& other, float normalSign);

    std::vector<PointEntry> _points;
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<Event> _events;
    Collision _collision;
};

}  // namespace Platform::PhysicsDetail
