/*
 * Checks a component that hands trigger and collision notifications on to callables, one for each
 * kind of notification. The tests call the notification methods directly, so no physics step is
 * involved. Callables made by the fixture append to one shared list, which shows the order of the
 * calls and what each was handed. Callables arrive either in a param at attachment or through
 * setters afterwards, and the last test changes them while they are running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/helpers/CollisionListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

using Orvik::CollisionListener;
using Platform::Collider;
using Platform::Collision;
using Platform::SceneObject;

namespace {

// One received notification: which callable, and what it was handed.
struct Call {
    // The slot is the label chosen when the callable was made, not something the listener reports.
    // The two pointers are compared by address, so handing over a copy of the collider or
    // collision would be noticed.
    std::string slot;
    const CollisionListener* listener = nullptr;
    const void* argument = nullptr;
};

class CollisionListenerTest : public ::testing::Test {
protected:
    // The order of these members matters, as they are initialised from top to bottom: the scene
    // comes from the world, and the collision refers to the collider created just before it.
    Platform::World world;
    Platform::Scene& scene = world.CreateScene("Test");
    SceneObject* object = SceneObject::Create("Receiver");
    Collider* other = SceneObject::Create("Other")->AddComponent<Collider>();
    Collision collision{other, {{{1, 2, 3}, {0, 1, 0}}}};
    std::vector<Call> calls;

    // The label is captured by value because the callable outlives the argument it was made from.
    // The fixture is captured by pointer, so the callable may run only while the test object
    // exists.
    CollisionListener::TriggerCallback RecordTrigger(const std::string& slot) {
        return [this, slot](CollisionListener& listener, Collider& collider) {
            calls.push_back({slot, &listener, &collider});
        };
    }
    CollisionListener::CollisionCallback RecordCollision(const std::string& slot) {
        return [this, slot](CollisionListener& listener, const Collision& record) {
            calls.push_back({slot, &listener, &record});
        };
    }

    // Sends every kind of notification once, in a fixed order.
    void NotifyAll(CollisionListener& listener) {
        // The expected lists in the tests depend on this order: triggers before collisions, and
        // enter, stay, exit within each group.
        listener.OnTriggerEnter(*other);
        listener.OnTriggerStay(*other);
        listener.OnTriggerExit(*other);
        listener.OnCollisionEnter(collision);
        listener.OnCollisionStay(collision);
        listener.OnCollisionExit(collision);
    }
};

TEST_F(CollisionListenerTest, AttachWithoutParamLeavesEveryCallbackEmpty) {
    CollisionListener* listener = CollisionListener::AttachToObject(*object, nullptr);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(object->GetComponent<CollisionListener>(), listener);
    EXPECT_FALSE(listener->TriggerEnterCallback());
    EXPECT_FALSE(listener->TriggerExitCallback());
    EXPECT_FALSE(listener->TriggerStayCallback());
    EXPECT_FALSE(listener->CollisionEnterCallback());
    EXPECT_FALSE(listener->CollisionExitCallback());
    EXPECT_FALSE(listener->CollisionStayCallback());
    NotifyAll(*listener);  // nothing set: nothing happens, nothing fails
    EXPECT_TRUE(calls.empty());
}

TEST_F(CollisionListenerTest, CallbacksSetLaterReceiveTheirNotifications) {
    CollisionListener* listener = CollisionListener::AttachToObject(*object);
    listener->SetTriggerEnterCallback(RecordTrigger("triggerEnter"));
    listener->SetCollisionStayCallback(RecordCollision("collisionStay"));
    // Six notifications go out but only two slots are filled. The other four must pass without
    // effect, which leaves two entries in sending order.
    NotifyAll(*listener);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].slot, "triggerEnter");
    EXPECT_EQ(calls[0].listener, listener);
    EXPECT_EQ(calls[0].argument, other);
    EXPECT_EQ(calls[1].slot, "collisionStay");
    EXPECT_EQ(calls[1].argument, &collision);
}

TEST_F(CollisionListenerTest, ParamCallbacksGoToThePropertiesOfTheSameName) {
    CollisionListener::Param param;
    param.triggerEnterCallback = RecordTrigger("triggerEnter");
    param.triggerStayCallback = RecordTrigger("triggerStay");
    param.triggerExitCallback = RecordTrigger("triggerExit");
    param.collisionEnterCallback = RecordCollision("collisionEnter");
    param.collisionStayCallback = RecordCollision("collisionStay");
    param.collisionExitCallback = RecordCollision("collisionExit");
    CollisionListener* listener = CollisionListener::AttachToObject(*object, &param);

    NotifyAll(*listener);
    // This is the sending order of NotifyAll. A param callable stored under the wrong property
    // would show up as a label in the wrong position.
    const std::vector<std::string> expected{"triggerEnter",   "triggerStay",   "triggerExit",
                                            "collisionEnter", "collisionStay", "collisionExit"};
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].slot, expected[i]);
        EXPECT_EQ(calls[i].listener, listener);
    }
    // The param was copied: it still holds its own callables.
    EXPECT_TRUE(param.triggerEnterCallback);
}

TEST_F(CollisionListenerTest, ACallbackMayClearOrReplaceItselfWhileRunning) {
    CollisionListener* listener = CollisionListener::AttachToObject(*object);
    int oneShotRuns = 0;
    const std::string capturedText(64, 'x');  // large enough to live outside the callable's own buffer
    // The callable empties its own slot and then reads its captured text. The listener therefore
    // has to keep the running callable alive until it returns, or the text would be gone. Each run
    // adds 64 / 64 = 1, and the second notification finds the slot empty, so the count stays at 1.
    listener->SetTriggerEnterCallback([&oneShotRuns, capturedText](CollisionListener& self, Collider&) {
        self.SetTriggerEnterCallback(nullptr);
        oneShotRuns += static_cast<int>(capturedText.size() / 64);  // reads a capture after clearing
    });
    listener->OnTriggerEnter(*other);
    listener->OnTriggerEnter(*other);
    EXPECT_EQ(oneShotRuns, 1);
    EXPECT_FALSE(listener->TriggerEnterCallback());

    int replacementRuns = 0;
    // The first exit runs the original, which installs a replacement and adds 1. The second exit
    // runs the replacement, which adds 10, giving 11. Had the replacement already run during the
    // first notification, the sum would be 21.
    listener->SetTriggerExitCallback([&replacementRuns](CollisionListener& self, Collider&) {
        self.SetTriggerExitCallback([&replacementRuns](CollisionListener&, Collider&) { replacementRuns += 10; });
        replacementRuns += 1;
    });
    listener->OnTriggerExit(*other);
    listener->OnTriggerExit(*other);
    EXPECT_EQ(replacementRuns, 11);

    // The opposite case: a callable that leaves its slot alone must still be there after it has
    // run, so keeping it alive during the call must not empty the slot.
    int keptRuns = 0;
    listener->SetCollisionEnterCallback([&keptRuns](CollisionListener&, const Collision&) { ++keptRuns; });
    listener->OnCollisionEnter(collision);
    listener->OnCollisionEnter(collision);
    EXPECT_EQ(keptRuns, 2);
    EXPECT_TRUE(listener->CollisionEnterCallback());
}

}  // namespace
