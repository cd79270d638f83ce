// The mannequin rig the characters are built on: its bones, its size and facing, its limb meshes,
// and the ragdoll bodies and joints that hold together once instantiated.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/EngineComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// Relative to the asset root that the fixture's constructor sets.
constexpr const char* RigPath = "Common/Character/Mannequin";

// The world and its scene are members with initialisers, so they exist before the constructor body
// runs. The body then registers the component types and sets the asset root, both of which must be
// done before a test calls Instantiate.
struct MannequinRigTest : ::testing::Test {
    MannequinRigTest() {
        RegisterEngineComponents();
        RegisterPhysicsComponents();
        Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    }
    ~MannequinRigTest() override { Resources::SetAssetRoot(""); }

    // Each line logged while the rig loads becomes a test failure, so a warning about the asset
    // cannot go unnoticed. These failures do not stop the test, and the result may be null, so
    // callers assert on it before use.
    SceneObject* Instantiate() {
        QuiverTest::LogCapture log;
        SceneObject* rig = Resources::Instantiate(RigPath);
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
        return rig;
    }
    // The world-space corners of every mesh's box.
    static void MeshExtent(const SceneObject& rig, Vec3& low, Vec3& high) {
        std::vector<MeshRenderer*> meshes;
        rig.GetComponentsInChildren(meshes);
        // The limits start inside out so that the first corner replaces both. A rig without meshes
        // would leave them that way and fail the height checks.
        low = Vec3(1e9f);
        high = Vec3(-1e9f);
        for (const MeshRenderer* mesh : meshes)
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of corner choose the sign on each axis: 5 is binary 101, giving
                // (0.5, -0.5, 0.5). The final 1 lets the matrix apply its translation as well.
                const Vec4 unit((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f, 1);
                const Vec3 p(mesh->ModelMatrix() * unit);
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
    }

    World world;
    // Members are initialised in the order they are declared, so this has to stay below world.
    Scene& scene = world.CreateScene("Test");
};

TEST_F(MannequinRigTest, HasEveryBoneAndAnchorTheCharactersUse) {
    SceneObject* rig = Instantiate();
    ASSERT_NE(rig, nullptr);
    const char* paths[] = {"Hips",
                           "Hips/Spine",
                           "Hips/Spine/Chest",
                           "Hips/Spine/Chest/Neck",
                           "Hips/Spine/Chest/Neck/Head",
                           "Hips/Spine/Chest/BackWeapon",
                           "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand/LeftWeapon",
                           "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/RightWeapon",
                           "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
                           "Hips/RightUpperLeg/RightLowerLeg/RightFoot"};
    // Expecting rather than asserting lets one run list every path that is missing.
    for (const char* path : paths) EXPECT_NE(rig->Find(path), nullptr) << path;
}

TEST_F(MannequinRigTest, StandsAboutOnePointEightMetresOnItsOriginFacingForward) {
    SceneObject* rig = Instantiate();
    ASSERT_NE(rig, nullptr);
    Vec3 low, high;
    MeshExtent(*rig, low, high);
    EXPECT_NEAR(low.y, 0, 0.01f) << "the soles are at the origin";
    EXPECT_NEAR(high.y, 1.8f, 0.03f);
    // The extremes cancel only when the rig is centred: a shift of 0.01 along x would make the sum
    // 0.02.
    EXPECT_NEAR(low.x + high.x, 0, 1e-4f) << "symmetric about x = 0";

    const Transform& head = rig->Find("Hips/Spine/Chest/Neck/Head")->GetTransform();
    const Transform& face = rig->Find("Hips/Spine/Chest/Neck/Head/Face")->GetTransform();
    EXPECT_GT(face.Position().z, head.Position().z) << "the face looks along +z";
    const Transform& toes = rig->Find("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot")->GetTransform();
    // Compares the centre of the foot's mesh, taken into world space, with the foot's own origin:
    // the mesh has to reach forward of the joint.
    EXPECT_GT(toes.TransformPoint(
                      rig->Find("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot")->GetComponent<MeshRenderer>()->Center())
                  .z,
              toes.Position().z);
    EXPECT_LT(rig->Find("Hips/Spine/Chest/LeftUpperArm")->GetTransform().Position().x, 0) << "left is -x";
    EXPECT_GT(rig->Find("Hips/Spine/Chest/RightUpperArm")->GetTransform().Position().x, 0);
}

TEST_F(MannequinRigTest, EveryBodyPartHasAColliderAndEveryJointHoldsAnotherPart) {
    SceneObject* rig = Instantiate();
    ASSERT_NE(rig, nullptr);
    std::vector<RigidBody*> bodies;
    rig->GetComponentsInChildren(bodies);
    // Three central parts and six on each side make 3 + 2 x 6 = 15. Bones such as the spine and
    // the neck are not among the parts listed.
    EXPECT_EQ(bodies.size(), 15u) << "hips, chest, head, and upper limb, lower limb and hand or foot on each side";
    for (RigidBody* body : bodies) {
        SceneObject& part = body->GetSceneObject();
        // Adds the part's name to any failure in this pass of the loop, which would otherwise not
        // say which body was at fault.
        SCOPED_TRACE(part.Name());
        EXPECT_NE(part.GetComponent<Collider>(), nullptr);
        EXPECT_NE(part.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_GT(body->Mass(), 0);
        Joint* joint = part.GetComponent<Joint>();
        if (part.Name() == "Hips") {
            EXPECT_EQ(joint, nullptr) << "the root part hangs on nothing";
            continue;
        }
        // Asserted because the joint is dereferenced on the next line.
        ASSERT_NE(joint, nullptr);
        RigidBody* other = joint->ConnectedBody();
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, body);
        // The other body must belong to this same rig, not merely exist.
        EXPECT_TRUE(std::find(bodies.begin(), bodies.end(), other) != bodies.end());
        // A part hangs on a part above it in the hierarchy.
        bool isAncestor = false;
        // Walks all the way up instead of testing the direct parent, since a bone that is not a
        // listed part can lie between two that are: the head's parent is the neck.
        for (SceneObject* p = part.Parent(); p; p = p->Parent())
            isAncestor = isAncestor || p == &other->GetSceneObject();
        EXPECT_TRUE(isAncestor);
    }
    float mass = 0;
    for (RigidBody* body : bodies) mass += body->Mass();
    // Accepts a total from 64 to 74.
    EXPECT_NEAR(mass, 69, 5) << "about an adult's weight";
}

TEST_F(MannequinRigTest, TheRagdollHoldsTogetherWhenItFalls) {
    SceneObject* rig = Instantiate();
    ASSERT_NE(rig, nullptr);
    const Transform& hips = rig->Find("Hips")->GetTransform();
    const Transform& head = rig->Find("Hips/Spine/Chest/Neck/Head")->GetTransform();
    // Measured in the rest pose, before any frame runs, to compare with the distance after the
    // fall.
    const float neckToHips = glm::length(head.Position() - hips.Position());
    // Fifty steps of 0.02 s simulate one second.
    for (int i = 0; i < 50; ++i) world.Frame(0.02f);
    // The hips are taken to start at a height of about 0.95 and must have dropped below 0.85.
    EXPECT_LT(hips.Position().y, 0.95f - 0.1f) << "nothing holds it up";
    // The spine and neck may bend as the body falls, which changes this straight-line distance
    // even with sound joints, so 0.15 of change is allowed.
    EXPECT_NEAR(glm::length(head.Position() - hips.Position()), neckToHips, 0.15f)
        << "the joints keep the parts together";
}

}  // namespace
