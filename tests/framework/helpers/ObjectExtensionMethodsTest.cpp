/*
 * Checks small helpers that switch an object's active flag, switch a component's enabled flag, and
 * set a layer on a whole object tree. The flag tests include calls that ask for the state already
 * in place, which must change nothing. The layer tests build small trees and look at both who is
 * reached and who is left alone.
 */
#include <gtest/gtest.h>

#include "framework/helpers/ObjectExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/support/TestSupport.h"

using Orvik::EnableSafe;
using Orvik::SetActiveSafe;
using Orvik::SetLayerRecursively;
using Platform::SceneObject;

namespace {

// Counts frames through a task, which dies if its object is ever deactivated.
class Ticker : public Platform::Component {
public:
    int ticks = 0;
    // Counts before it waits, so starting the task gives the first tick and each following frame
    // adds one.
    Platform::FrameTask CoTick() {
        for (;;) {
            ++ticks;
            co_await Platform::NextFrame{};
        }
    }
};

class ObjectExtensionMethodsTest : public ::testing::Test {
protected:
    Platform::World world;
    Platform::Scene& scene = world.CreateScene("Test");
};

TEST_F(ObjectExtensionMethodsTest, SetActiveSafeSwitchesTheOwnFlag) {
    SceneObject* object = SceneObject::Create("Object");
    SetActiveSafe(*object, false);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(object->ActiveInHierarchy());
    SetActiveSafe(*object, true);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(object->ActiveInHierarchy());
}

TEST_F(ObjectExtensionMethodsTest, SetActiveSafeOnAnAlreadyActiveObjectKeepsItsTasks) {
    SceneObject* object = SceneObject::Create("Object");
    auto* ticker = object->AddComponent<Ticker>();
    ticker->StartTask(ticker->CoTick());
    // The object is already active, so nothing may happen. Switching it off and on again would end
    // the task and leave the count at 1. The expected 2 is one tick from the start and one from
    // the frame.
    SetActiveSafe(*object, true);
    world.Frame(0.02f);
    EXPECT_EQ(ticker->ticks, 2);
}

TEST_F(ObjectExtensionMethodsTest, SetActiveSafeUnderAnInactiveParentLooksAtTheOwnFlagOnly) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
    parent->SetActive(false);
    ASSERT_TRUE(child->ActiveSelf());

    // The child's own flag is already true, and it is inactive only through its parent. The call
    // must neither change that nor activate the parent.
    SetActiveSafe(*child, true);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(parent->ActiveSelf());
}

TEST_F(ObjectExtensionMethodsTest, EnableSafeSwitchesTheEnabledFlag) {
    SceneObject* object = SceneObject::Create("Object");
    auto* ticker = object->AddComponent<Ticker>();
    EnableSafe(*ticker, true);
    EXPECT_TRUE(ticker->Enabled());
    EnableSafe(*ticker, false);
    EXPECT_FALSE(ticker->Enabled());
    // Repeats the state already set, as the first call in this test does with true. The flag must
    // stay as it is and not toggle.
    EnableSafe(*ticker, false);
    EXPECT_FALSE(ticker->Enabled());
    EnableSafe(*ticker, true);
    EXPECT_TRUE(ticker->Enabled());
}

TEST_F(ObjectExtensionMethodsTest, SetLayerRecursivelyReachesGrandchildrenAndInactiveChildren) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* inactiveChild = SceneObject::Create("Inactive", root);
    SceneObject* grandchild = SceneObject::Create("Grandchild", inactiveChild);
    SceneObject* sibling = SceneObject::Create("Sibling", root);
    SceneObject* outsider = SceneObject::Create("Outsider");
    // The grandchild sits below this inactive object, so a walk that visited only active children
    // would miss both.
    inactiveChild->SetActive(false);

    SetLayerRecursively(*root, 13);
    for (SceneObject* object : {root, inactiveChild, grandchild, sibling})
        EXPECT_EQ(object->Layer(), 13) << object->Name();
    EXPECT_EQ(outsider->Layer(), 0);
}

TEST_F(ObjectExtensionMethodsTest, SetLayerRecursivelyRefusesALayerOutOfRangeOnce) {
    QuiverTest::LogCapture log;
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root);
    // Starts from a layer other than the default 0, so a refused change can be told apart from a
    // reset.
    SetLayerRecursively(*root, 9);

    // The two values just outside the accepted range of 0 to 31.
    for (int bad : {-1, 32}) {
        log.Clear();
        SetLayerRecursively(*root, bad);
        EXPECT_EQ(root->Layer(), 9);
        EXPECT_EQ(child->Layer(), 9);
        // The tree has two objects but only one error is expected, naming the root. The range
        // check therefore has to come before the recursion, not in each visited object.
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1) << bad;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "'Root'")) << bad;
    }
}

}  // namespace
