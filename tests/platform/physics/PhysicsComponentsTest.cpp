// The physics components as asset files name them: fields read from a template reach the
// simulation, and bad values are refused with the file's own error.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

// Gives each test an asset root of its own in a temporary folder, so a template written as JSON
// text can be loaded through Resources like any other asset.
class PhysicsComponentsTest : public PhysicsFixture {
protected:
    QuiverTest::TempDataFolder folder;
    // Declared after folder because members are initialised in that order and this one reads
    // folder's path.
    std::string assets = folder.Path() + "/assets";

    void SetUp() override {
        RegisterPhysicsComponents();
        std::filesystem::create_directories(assets + "/resources/Test");
        std::filesystem::create_directories(assets + "/scenes");
        Resources::SetAssetRoot(assets);
    }
    // The asset root is shared by the whole process, so it is reset before the fixture and its
    // folder member are destroyed.
    void TearDown() override { Resources::SetAssetRoot(""); }

    // Turns a bare name into a file under resources/Test: "Arrow" becomes Arrow.json there and is
    // loaded as "Test/Arrow".
    void WriteTemplate(const std::string& name, const std::string& json) {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before Instantiate reads it.
        std::ofstream(assets + "/resources/Test/" + name + ".json", std::ios::binary) << json;
    }
};

TEST_F(PhysicsComponentsTest, EveryTypeIsRegisteredOnceWithItsFields) {
    const ComponentRegistry& registry = ComponentRegistry::Global();
    // SetUp has registered the types already, so the call below is a second one and the count must
    // not move.
    const std::size_t count = registry.Count();
    RegisterPhysicsComponents();
    EXPECT_EQ(registry.Count(), count) << "registering again changes nothing";
    for (const char* name :
         {"BoxCollider", "SphereCollider", "CapsuleCollider", "RigidBody", "ConeTwistJoint", "HingeJoint"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    EXPECT_EQ(registry.Find("BoxCollider")->FieldNames(),
              "center, isTrigger, size");  // the collider's fields, then the box's
    EXPECT_EQ(registry.Find("CapsuleCollider")->FieldNames(), "center, isTrigger, radius, height, direction");
}

TEST_F(PhysicsComponentsTest, ATemplatesFieldsReachTheSimulation) {
    WriteTemplate("Arrow", R"({ "name": "Arrow", "layer": 11, "position": [0, 0, 4],
        "components": [ { "type": "BoxCollider", "center": [0, 0, 0.35], "size": [0.1, 0.1, 0.8], "isTrigger": true } ] })");
    WriteTemplate("Limb", R"({ "name": "Upper", "position": [3, 2, 0],
        "components": [
          { "type": "CapsuleCollider", "center": [0, -0.2, 0], "radius": 0.08, "height": 0.4, "direction": "Y" },
          { "type": "RigidBody", "mass": 2.5, "useGravity": false, "isKinematic": true } ],
        "children": [ { "name": "Lower", "position": [0, -0.4, 0],
          "components": [
            { "type": "SphereCollider", "radius": 0.1 },
            { "type": "RigidBody", "mass": 0.5, "angularDamping": 0.5, "sleepLinearThreshold": 0.4,
              "sleepAngularThreshold": 2, "sleepDelay": 0.3 },
            { "type": "ConeTwistJoint", "connectedBody": "#RigidBody", "axis": [0, -1, 0], "swing1Limit": 30 } ] } ] })");

    SceneObject* arrow = Resources::Instantiate("Test/Arrow");
    // The pointer is dereferenced further down, so a failed load has to end the test here.
    ASSERT_NE(arrow, nullptr);
    // The mask lets through layer 11 alone, so a hit also proves that the file's layer was
    // applied. The box is a trigger, and the ray still finds it.
    const std::vector<RayHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::Unlimited, 1u << 11);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetSceneObject(), arrow);
    // The box centre lies at 4 + 0.35 = 4.35 and half its depth is 0.4, so the ray meets the near
    // face at 3.95.
    EXPECT_NEAR(hits[0].Distance(), 4.35f - 0.4f, 2e-3f);
    EXPECT_TRUE(arrow->GetComponent<BoxCollider>()->IsTrigger());

    SceneObject* upper = Resources::Instantiate("Test/Limb");
    ASSERT_NE(upper, nullptr);
    auto* upperBody = upper->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(upperBody->Mass(), 2.5f);
    EXPECT_TRUE(upperBody->IsKinematic());
    EXPECT_FALSE(upperBody->UseGravity());
    SceneObject* lower = upper->Find("Lower");
    ASSERT_NE(lower, nullptr);
    auto* joint = lower->GetComponent<ConeTwistJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->ConnectedBody(), upperBody) << "\"#RigidBody\" is the template root's body";
    // Both bodies and the joint are in the simulation as soon as Instantiate returns, without a
    // step.
    EXPECT_TRUE(joint->IsInEffect());
    EXPECT_FLOAT_EQ(joint->Swing1Limit(), 30.0f);
    const auto* lowerBody = lower->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(lowerBody->AngularDamping(), 0.5f);
    EXPECT_FLOAT_EQ(lowerBody->SleepLinearThreshold(), 0.4f);
    EXPECT_FLOAT_EQ(lowerBody->SleepAngularThreshold(), 2.0f);
    EXPECT_FLOAT_EQ(lowerBody->SleepDelay(), 0.3f);
}

TEST_F(PhysicsComponentsTest, AJointReferenceNamesTheConnectedBody) {
    // The text before # names an object in the template. The anchor, 1 above Bottom at y = 2,
    // falls on Top's centre at y = 3.
    WriteTemplate("Pair", R"({ "name": "Pair",
        "children": [
          { "name": "Top", "position": [0, 3, 0],
            "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "RigidBody", "isKinematic": true } ] },
          { "name": "Bottom", "position": [0, 2, 0],
            "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "RigidBody" },
              { "type": "HingeJoint", "connectedBody": "Top#RigidBody", "anchor": [0, 1, 0], "axis": [0, 0, 1],
                "useLimits": false } ] } ] })");
    SceneObject* pair = Resources::Instantiate("Test/Pair");
    ASSERT_NE(pair, nullptr);
    auto* hinge = pair->Find("Bottom")->GetComponent<HingeJoint>();
    EXPECT_EQ(hinge->ConnectedBody(), pair->Find("Top")->GetComponent<RigidBody>());
    EXPECT_FALSE(hinge->UseLimits());
    EXPECT_TRUE(hinge->IsInEffect());
    // Long enough for an unheld body to fall far out of the tolerance; Top is kinematic and stays
    // put.
    Step(50);
    EXPECT_NEAR(pair->Find("Bottom")->GetTransform().Position().y, 2.0f, 0.02f) << "it hangs from Top";
}

TEST_F(PhysicsComponentsTest, AMisspelledDirectionIsAnErrorNamingTheField) {
    // Set up first so that it catches what Instantiate logs.
    QuiverTest::LogCapture log;
    WriteTemplate("Bad", R"({ "components": [ { "type": "CapsuleCollider", "direction": "W" } ] })");
    // A bad value refuses the whole template: the caller gets null, not an object with a default
    // direction.
    EXPECT_EQ(Resources::Instantiate("Test/Bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "direction"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'W' is not one of X (0), Y (1), Z (2)"));
}

}  // namespace
}  // namespace PhysicsTest
