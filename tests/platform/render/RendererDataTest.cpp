// Line and mesh renderer data: what files set, spaces, colours along a line, refused input.

#include <gtest/gtest.h>

#include "platform/EngineComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using RenderTest::ExpectNear;

namespace {

// Checks the values line and mesh renderers hold, without drawing a frame. A test either writes a
// JSON template into the private asset folder and instantiates it, or adds the component in code,
// then reads it back through its getters. The constructor registers the engine components first,
// since templates name them by type. Where input is refused, a log capture opened just before
// shows the message, and the getters show what was left in place.
struct RendererDataTest : ::testing::Test {
    RendererDataTest() { RegisterEngineComponents(); }
    World world;
    // Members are built in the order they are declared, so world has to stay above scene, whose
    // initialiser calls it.
    Scene& scene = world.CreateScene("Test");
    RenderTest::AssetFolder assets;
};

TEST_F(RendererDataTest, LineFieldsFromAFile) {
    assets.Template("Line/Aim", R"({ "name": "Aim", "components": [ { "type": "LineRenderer",
        "positions": [[0, 1, 0], [0, 1, 20]], "width": 0.006, "startColor": "#ff0000",
        "endColor": [1, 0, 0, 0.25], "useWorldSpace": false } ] })");
    SceneObject* aim = Resources::Instantiate("Line/Aim");
    ASSERT_NE(aim, nullptr);
    const LineRenderer* line = aim->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Positions(), (std::vector<Vec3>{{0, 1, 0}, {0, 1, 20}}));
    EXPECT_FLOAT_EQ(line->Width(), 0.006f);
    // Six hex digits give no alpha, which then reads as 1. The end colour uses the array form,
    // whose fourth number is the alpha.
    EXPECT_EQ(line->StartColor(), (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(line->EndColor(), (Rgba{1, 0, 0, 0.25f}));
    EXPECT_FALSE(line->UseWorldSpace());
    EXPECT_TRUE(line->IsVisible());
}

TEST_F(RendererDataTest, ANegativeLineWidthInAFileIsReportedAndReplaced) {
    assets.Template("Line/Bad", R"({ "name": "Bad", "components": [ { "type": "LineRenderer", "width": -1 } ] })");
    QuiverTest::LogCapture log;
    SceneObject* bad = Resources::Instantiate("Line/Bad");
    ASSERT_NE(bad, nullptr);
    // A bad width does not cost the object: it is still made, with 0.1 in place of -1. An unknown
    // mesh name, by contrast, fails the whole template.
    EXPECT_FLOAT_EQ(bad->GetComponent<LineRenderer>()->Width(), 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "width -1 is below 0"));
}

TEST_F(RendererDataTest, LinePointsInLocalSpaceFollowTheObject) {
    SceneObject* object = SceneObject::Create("Enemy");
    object->GetTransform().SetPosition({1, 0, 5});
    object->GetTransform().SetEulerAngles({0, 90, 0});
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 2}});

    EXPECT_TRUE(line->UseWorldSpace()) << "world space unless a file or code says otherwise";
    // In world space the object's position and turn play no part: the point comes back as it was
    // set.
    ExpectNear(line->WorldPosition(1), {0, 0, 2});
    // The stored points stay the same and are now read as local ones. Point 1, {0, 0, 2}, is
    // turned to {2, 0, 0} and then moved by {1, 0, 5}.
    line->SetUseWorldSpace(false);
    ExpectNear(line->WorldPosition(0), {1, 0, 5});
    // Euler(0, 90, 0) turns +z into +x.
    ExpectNear(line->WorldPosition(1), {3, 0, 5});
}

TEST_F(RendererDataTest, LineColourRunsByDistanceAlongTheLine) {
    auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetStartColor({1, 0, 0, 1});
    line->SetEndColor({0, 0, 1, 0});
    // The uneven segments, 1 and 3 units, tell distance from index: the middle point is a quarter
    // of the way by distance, but would be half way if points were merely counted.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    ExpectNear(line->ColorAtPoint(0), {1, 0, 0, 1});
    // 1 of 4 units along.
    ExpectNear(line->ColorAtPoint(1), {0.75f, 0, 0.25f, 0.75f});
    ExpectNear(line->ColorAtPoint(2), {0, 0, 1, 0});
    ExpectNear(line->ColorAt(0.5f), {0.5f, 0, 0.5f, 0.5f});
    // Fractions are clamped.
    ExpectNear(line->ColorAt(3), {0, 0, 1, 0});

    // A line folded onto one point counts its points evenly.
    line->SetPositions({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
    // The line's length is 0 here, so there is no distance to divide by; point 1 of 0 to 2 is
    // taken as half way.
    ExpectNear(line->ColorAtPoint(1), {0.5f, 0, 0.5f, 0.5f});
}

TEST_F(RendererDataTest, LineRefusesPointsPastTheEndAndNegativeWidths) {
    auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 20});
    EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 20));

    QuiverTest::LogCapture log;
    // With two points the last index is 1, so 2 is the first one refused. Setting it does not make
    // the line longer.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line->PositionCount(), 2u);
    // Reading past the end gives a zero vector instead of touching memory outside the points.
    EXPECT_EQ(line->GetPosition(5), Vec3(0));
    line->SetWidth(-1);
    // The refused calls are SetPosition(2), GetPosition(5) and SetWidth(-1).
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line on 'Line' has 2 points; point 2 cannot be set"));
    EXPECT_FLOAT_EQ(line->Width(), 0.1f);
}

TEST_F(RendererDataTest, LineVisibilityNeedsTwoPointsAndTheEnabledFlag) {
    auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    EXPECT_FALSE(line->IsVisible());
    line->SetPositions({{0, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(line->IsVisible());
    // The two points are still there, so the flag alone hides the line.
    line->SetEnabled(false);
    EXPECT_FALSE(line->IsVisible());
}

TEST_F(RendererDataTest, MeshFieldsFromAFileAndTheEnabledFlag) {
    assets.Template("Mesh/Limb", R"({ "name": "Limb", "components": [
        { "type": "MeshRenderer", "mesh": "capsule", "color": "#336699", "center": [0, -0.15, 0], "size": [0.1, 0.3, 0.1] },
        { "type": "MeshRenderer", "enabled": false } ] })");
    SceneObject* limb = Resources::Instantiate("Mesh/Limb");
    ASSERT_NE(limb, nullptr);
    ASSERT_EQ(limb->ComponentCount(), 2u);
    // Both components have the same type, so they are taken by their place in the file. The cast
    // is not checked at run time: the template's order and these indices must change together.
    const auto& capsule = static_cast<const MeshRenderer&>(limb->ComponentAt(0));
    const auto& hidden = static_cast<const MeshRenderer&>(limb->ComponentAt(1));
    EXPECT_EQ(capsule.Mesh(), MeshRenderer::Primitive::Capsule);
    // The middle pair of #336699 is 0x66, 102 of 255, or 0.4.
    EXPECT_NEAR(capsule.Color().g, 0x66 / 255.0f, 1e-6f);
    EXPECT_EQ(capsule.Center(), Vec3(0, -0.15f, 0));
    EXPECT_EQ(capsule.Size(), Vec3(0.1f, 0.3f, 0.1f));
    EXPECT_TRUE(capsule.IsVisible());
    EXPECT_EQ(hidden.Mesh(), MeshRenderer::Primitive::Box) << "defaults: a white unit box";
    EXPECT_EQ(hidden.Color(), (Rgba{1, 1, 1, 1}));
    EXPECT_FALSE(hidden.IsVisible());

    // The capsule's own flag stays on; the object's state is a further condition for being
    // visible.
    limb->SetActive(false);
    EXPECT_FALSE(capsule.IsVisible()) << "an inactive object shows nothing";
}

TEST_F(RendererDataTest, EveryPrimitiveNameIsKnownAndOthersAreErrors) {
    const std::pair<const char*, MeshRenderer::Primitive> names[] = {
        {"box", MeshRenderer::Primitive::Box},         {"sphere", MeshRenderer::Primitive::Sphere},
        {"capsule", MeshRenderer::Primitive::Capsule}, {"cylinder", MeshRenderer::Primitive::Cylinder},
        {"cone", MeshRenderer::Primitive::Cone},       {"plane", MeshRenderer::Primitive::Plane}};
    for (const auto& [name, primitive] : names) {
        const std::string path = std::string("Mesh/") + name;
        // The first piece stops inside the quotes of the mesh value and the last one closes them,
        // so the name lands between: "mesh": "box".
        assets.Template(path, std::string(R"({ "name": "M", "components": [ { "type": "MeshRenderer", "mesh": ")") +
                                  name + R"(" } ] })");
        SceneObject* object = Resources::Instantiate(path);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetComponent<MeshRenderer>()->Mesh(), primitive) << name;
    }
    assets.Template("Mesh/Torus", R"({ "name": "M", "components": [ { "type": "MeshRenderer", "mesh": "torus" } ] })");
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::Instantiate("Mesh/Torus"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Torus.json"));
    // The message gives the place within the JSON as well as the file: the mesh field of the first
    // component.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/components/0/mesh"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'torus' is not one of"));
}

TEST_F(RendererDataTest, MeshModelMatrixPlacesTheUnitBox) {
    SceneObject* bone = SceneObject::Create("Bone");
    bone->GetTransform().SetPosition({1, 2, 3});
    bone->GetTransform().SetEulerAngles({0, 90, 0});
    auto* mesh = bone->AddComponent<MeshRenderer>();
    mesh->SetCenter({0, 0, 0.5f});
    mesh->SetSize({0.2f, 0.2f, 1});
    // Size scales the unit box, the centre then shifts it in the bone's space, and the bone's turn
    // and position come last. The centre {0, 0, 0.5} turns to {0.5, 0, 0} and lands at {1.5, 2,
    // 3}.
    const Mat4 model = mesh->ModelMatrix();
    // The centre, turned with the bone.
    ExpectNear(Vec3(model * Vec4(0, 0, 0, 1)), {1.5f, 2, 3});
    // The far face, a whole unit along the bone.
    ExpectNear(Vec3(model * Vec4(0, 0, 0.5f, 1)), {2, 2, 3});
    // Half the width of 0.2 is 0.1, and the turn that takes +z to +x takes +x to -z: 3 - 0.1 =
    // 2.9.
    ExpectNear(Vec3(model * Vec4(0.5f, 0, 0, 1)), {1.5f, 2, 2.9f});
}

}  // namespace
