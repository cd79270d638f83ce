/*
 * Checks how scene objects form a tree and what follows from a place in it: world pose, active
 * state, lookups by component type or path, and the identity that handles check. The fixture
 * builds a world with one scene, and objects made without a parent land there as roots. The tests
 * change the tree through parents, active flags and transforms and read the result back without
 * running a frame, so these effects have to show at once. Refused calls are checked by the
 * unchanged state and by the errors logged.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Derived reaches Component through Base, so a lookup for Base can be met by a Derived; Other
// shares only Component with them and must not match.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};

struct SceneObjectTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Test");
};

TEST_F(SceneObjectTest, WorldPoseFollowsTheParentChain) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
    parent->GetTransform().SetPosition({1, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // Scale, then turn, then move: the local (0,0,1) doubles to (0,0,2), the 90 degree turn takes
    // it to (2,0,0), and the parent's position makes it (3,0,0).
    ExpectNear(child->GetTransform().Position(), {3, 0, 0});
    ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
    // A world write is converted back through the parent: (1,0,-2) less (1,0,0) is (0,0,-2),
    // turned back it is (2,0,0), and halved it is the local (1,0,0).
    child->GetTransform().SetPosition({1, 0, -2});
    ExpectNear(child->GetTransform().LocalPosition(), {1, 0, 0});
    ExpectNear(parent->GetTransform().InverseTransformPoint(child->GetTransform().Position()), {1, 0, 0});
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesOnRequest) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    b->GetTransform().SetPosition({0, 5, 0});
    b->GetTransform().SetEulerAngles({0, 90, 0});
    SceneObject* keepWorld = SceneObject::Create("KeepWorld");
    keepWorld->GetTransform().SetPosition({1, 2, 3});
    SceneObject* keepLocal = SceneObject::Create("KeepLocal");
    keepLocal->GetTransform().SetPosition({1, 2, 3});

    keepWorld->SetParent(b, true);
    keepLocal->SetParent(b, false);
    ExpectNear(keepWorld->GetTransform().Position(), {1, 2, 3});
    ExpectNear(keepLocal->GetTransform().LocalPosition(), {1, 2, 3});
    // The same numbers now count from B: its turn takes (1,2,3) to (3,2,-1), and its position adds
    // 5 to y.
    ExpectNear(keepLocal->GetTransform().Position(), {3, 7, -1});
    EXPECT_EQ(b->ChildCount(), 2u);
    EXPECT_EQ(keepLocal->SiblingIndex(), 1u);

    keepWorld->SetParent(nullptr);
    EXPECT_EQ(keepWorld->Parent(), nullptr);
    ExpectNear(keepWorld->GetTransform().Position(), {1, 2, 3});
    EXPECT_EQ(scene.RootCount(), 3u) << "A, B, and KeepWorld back as a root";
    (void)a;
}

TEST_F(SceneObjectTest, AnObjectCannotBecomeItsOwnDescendant) {
    QuiverTest::LogCapture log;
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    // B is already below A, so this would close a loop; the call is refused and both parent links
    // stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "own descendant"));
}

TEST_F(SceneObjectTest, ActiveInHierarchyNeedsEveryAncestor) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    b->SetActive(false);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    c->SetParent(a);
    EXPECT_TRUE(c->ActiveInHierarchy()) << "moving out from under the inactive parent activates it";
    c->SetParent(b);
    EXPECT_FALSE(c->ActiveInHierarchy());
    b->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(SceneObjectTest, LayersOutsideTheRangeAreRefused) {
    QuiverTest::LogCapture log;
    SceneObject* a = SceneObject::Create("A");
    a->SetLayer(31);
    // Layers run from 0 to 31, so this call and the next are refused with one error apiece and 31
    // stays.
    a->SetLayer(32);
    a->SetLayer(-1);
    EXPECT_EQ(a->Layer(), 31);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SceneObjectTest, ComponentLookupsMatchDerivedTypesAndSkipInactiveChildrenUnlessAsked) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    auto* derived = b->AddComponent<Derived>();
    auto* other = c->AddComponent<Other>();
    EXPECT_EQ(b->GetComponent<Base>(), derived);
    EXPECT_EQ(b->GetComponent<Other>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Base>(), derived);
    EXPECT_EQ(a->GetComponentInChildren<Other>(), other);
    c->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Other>(true), other);
    std::vector<Component*> all;
    a->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(a->Find("B/C"), c);
    EXPECT_EQ(a->Find("B/X"), nullptr);
    EXPECT_EQ(a->Find(""), a);
}

}  // namespace

namespace {

TEST_F(SceneObjectTest, ARenewedObjectIsOutOfReachOfOldHandlesAndKeepsItsPartsReachable) {
    SceneObject* object = SceneObject::Create("Kept");
    auto* part = object->AddComponent<Other>();
    const Handle<SceneObject> before(object);
    const Handle<Other> partHandle(part);
    object->RenewIdentity();
    EXPECT_FALSE(before) << "as if destroyed";
    EXPECT_EQ(partHandle.Get(), part) << "its components keep theirs";
    const Handle<SceneObject> after(object);
    EXPECT_EQ(after.Get(), object);
    // A second renewal must give a third identity: were the first one reused, the handle taken at
    // the start would come back to life and point at the object.
    object->RenewIdentity();
    EXPECT_FALSE(after);
    EXPECT_FALSE(before) << "an identity a handle still holds is never handed out again";
}

}  // namespace
