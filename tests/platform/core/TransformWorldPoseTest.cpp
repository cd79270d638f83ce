// The world pose a transform keeps between changes: after any change anywhere above or at an
// object, its world figures are exactly (bit for bit) those of a fresh walk up the chain of
// parents, and WorldVersion moves; with nothing changed, it stays.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

// The world matrix worked out afresh from the local values, the way the chain defines it.
Mat4 WalkedMatrix(const Transform& t) {
    // Applied right to left: scale, then turn, then move. The comparisons are exact, so the order
    // of the multiplications matters here; a regrouping that is equal on paper can differ in the
    // last bit.
    const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                       glm::scale(Mat4(1.0f), t.LocalScale());
    return t.Parent() ? WalkedMatrix(*t.Parent()) * local : local;
}
// The parent's matrix is applied to the local position as a point (w = 1), so the parent's own
// translation counts; a root has its local position as its world one.
Vec3 WalkedPosition(const Transform& t) {
    return t.Parent() ? Vec3(WalkedMatrix(*t.Parent()) * Vec4(t.LocalPosition(), 1.0f)) : t.LocalPosition();
}
// Normalised at each step down from the root, so rounding does not build up in the length; a
// root's rotation is taken as it stands.
Quat WalkedRotation(const Transform& t) {
    return t.Parent() ? glm::normalize(WalkedRotation(*t.Parent()) * t.LocalRotation()) : t.LocalRotation();
}
// A product per axis that leaves rotation out, so under a turned parent with uneven scale it is
// not the scale the matrix really applies.
Vec3 WalkedScale(const Transform& t) { return t.Parent() ? WalkedScale(*t.Parent()) * t.LocalScale() : t.LocalScale(); }

struct TransformWorldPoseTest : ::testing::Test {
    // Members are initialised in order of declaration, so the scene exists before the objects and
    // a parent before its child.
    World world;
    Scene& scene = world.CreateScene("Test");
    // Root > Middle > Leaf, and a second root to move things under.
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* middle = SceneObject::Create("Middle", root);
    SceneObject* leaf = SceneObject::Create("Leaf", middle);
    SceneObject* other = SceneObject::Create("Other");

    // The root has a position, a turn and a scale all away from the defaults, so a world figure of
    // the leaf that skipped it would not match the walk.
    TransformWorldPoseTest() {
        root->GetTransform().SetLocalPosition({1, 2, 3});
        root->GetTransform().SetLocalEulerAngles({10, 20, 30});
        root->GetTransform().SetLocalScale({2, 2, 2});
        middle->GetTransform().SetLocalPosition({0, 1, 0});
        middle->GetTransform().SetLocalEulerAngles({0, 45, 0});
        leaf->GetTransform().SetLocalPosition({0.3f, 0, 0.7f});
        other->GetTransform().SetLocalPosition({-5, 0, 0});
        other->GetTransform().SetLocalEulerAngles({0, 0, 90});
    }

    void ExpectExactlyTheWalk(const Transform& t, const std::string& why) {
        EXPECT_EQ(t.LocalToWorldMatrix(), WalkedMatrix(t)) << why;
        EXPECT_EQ(t.Position(), WalkedPosition(t)) << why;
        EXPECT_EQ(t.Rotation(), WalkedRotation(t)) << why;
        EXPECT_EQ(t.LossyScale(), WalkedScale(t)) << why;
    }
};

TEST_F(TransformWorldPoseTest, EveryChangeAboveOrAtAnObjectReachesItsKeptWorldPose) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up: a later one starts from the tree the earlier ones left, ending with the
    // leaf back under the middle, so their order matters.
    const std::vector<Change> changes{
        {"the root moves",
         [&] {
             root->GetTransform().SetLocalPosition({4, 0, -1});
         }},
        {"the root turns",
         [&] {
             root->GetTransform().SetRotation(EulerToQuat({0, 90, 0}));
         }},
        {"the root scales",
         [&] {
             root->GetTransform().SetLocalScale({1, 3, 1});
         }},
        {"the middle turns",
         [&] {
             middle->GetTransform().SetLocalEulerAngles({30, 0, 0});
         }},
        {"the leaf moves in the world",
         [&] {
             leaf->GetTransform().SetPosition({0, 0, 0});
         }},
        {"the root moves twice before a read",
         [&] {
             root->GetTransform().SetLocalPosition({1, 1, 1});
             // The second write lands on poses already out of date, and must not be lost for that.
             root->GetTransform().SetLocalPosition({2, 2, 2});
         }},
        {"the middle moves under another root, keeping its world pose", [&] { middle->SetParent(other, true); }},
        {"the middle moves back, keeping its local values", [&] { middle->SetParent(root, false); }},
        {"the leaf becomes a root", [&] { leaf->SetParent(nullptr, false); }},
        {"the leaf goes under the middle again", [&] { leaf->SetParent(middle, false); }},
    };
    for (const Change& change : changes) {
        // Read first, so the kept poses are fresh before the change.
        ExpectExactlyTheWalk(leaf->GetTransform(), std::string("before: ") + change.what);
        const unsigned version = leaf->GetTransform().WorldVersion();
        change.make();
        // Read before any world figure, so the version has to show the change by itself. The check
        // is for a different value, not a larger one.
        EXPECT_NE(leaf->GetTransform().WorldVersion(), version) << change.what;
        ExpectExactlyTheWalk(leaf->GetTransform(), change.what);
        ExpectExactlyTheWalk(middle->GetTransform(), change.what);
    }
}

TEST_F(TransformWorldPoseTest, WorldVersionStaysWhileNothingAboveMovesAndIgnoresOtherBranches) {
    SceneObject* sibling = SceneObject::Create("Sibling", root);
    const unsigned version = leaf->GetTransform().WorldVersion();
    EXPECT_EQ(leaf->GetTransform().WorldVersion(), version) << "reading changes nothing";
    sibling->GetTransform().SetLocalPosition({9, 9, 9});
    other->GetTransform().SetLocalPosition({7, 7, 7});
    leaf->GetTransform().SetLocalScale(leaf->GetTransform().LocalScale());
    EXPECT_NE(leaf->GetTransform().WorldVersion(), version) << "a write of the same value still counts";
    // Taken again because the leaf's own write moved the version; from here on the writes are to
    // other branches alone.
    const unsigned after = leaf->GetTransform().WorldVersion();
    sibling->GetTransform().SetLocalPosition({1, 0, 0});
    other->GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(leaf->GetTransform().WorldVersion(), after) << "a sibling's or another root's change is not ours";
}

TEST_F(TransformWorldPoseTest, AChildCreatedUnderAMovedParentSeesTheMove) {
    root->GetTransform().SetLocalPosition({10, 0, 0});  // the root is stale now, unread
    SceneObject* late = SceneObject::Create("Late", root);
    late->GetTransform().SetLocalPosition({1, 0, 0});
    ExpectExactlyTheWalk(late->GetTransform(), "created under a stale parent");
    // The child's pose was read just above and is fresh, so this move has to reach a child that
    // joined after the fixture built the tree.
    root->GetTransform().SetLocalPosition({20, 0, 0});
    ExpectExactlyTheWalk(late->GetTransform(), "the parent moved after the child was read");
}

}  // namespace
