// One switch for a figure of many meshes: which meshes belong to a group, and what its switch
// reaches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/EngineComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererGroup.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Platform;

class RendererGroupTest : public ::testing::Test {
protected:
    RendererGroupTest() { RegisterEngineComponents(); }

    // A figure from a file: the group on the root, an arm and a leg, and a headgear slot switched
    // off in the file.
    SceneObject* Figure(bool groupEnabled = true, SceneObject* parent = nullptr) {
        const std::string name = groupEnabled ? "Figure" : "HiddenFigure";
        std::filesystem::create_directories(folder.Path() + "/resources");
        std::ofstream(folder.Path() + "/resources/" + name + ".json")
            << R"({"components": [{"type": "RendererGroup", "enabled": )" << (groupEnabled ? "true" : "false") << R"(}],
            "children": [
              {"name": "Arm", "components": [{"type": "MeshRenderer"}],
               "children": [{"name": "Hand", "components": [{"type": "MeshRenderer"}]}]},
              {"name": "Headgear", "components": [{"type": "MeshRenderer", "enabled": false}]}]})";
        Resources::SetAssetRoot(folder.Path());
        SceneObject* figure = Resources::Instantiate(name, parent);
        Resources::SetAssetRoot("");
        return figure;
    }
    static MeshRenderer* Mesh(SceneObject* root, const char* path) {
        return root->Find(path)->GetComponent<MeshRenderer>();
    }

    QuiverTest::TempDataFolder folder;
    World world;
    Scene& scene = world.CreateScene("Test");
};

TEST_F(RendererGroupTest, TheSwitchReachesTheMeshesEnabledAtCreationAndNoOthers) {
    SceneObject* figure = Figure();
    ASSERT_NE(figure, nullptr);
    auto* group = figure->GetComponent<RendererGroup>();
    EXPECT_EQ(group->Members().size(), 2u) << "arm and hand; the switched-off slot is no member";

    // A weapon put into the hand later is not a member either.
    SceneObject* weapon = SceneObject::Create("Weapon", figure->Find("Arm/Hand"));
    auto* weaponMesh = weapon->AddComponent<MeshRenderer>();

    group->SetEnabled(false);
    EXPECT_FALSE(group->Enabled());
    EXPECT_FALSE(Mesh(figure, "Arm")->Enabled());
    EXPECT_FALSE(Mesh(figure, "Arm/Hand")->Enabled());
    EXPECT_TRUE(weaponMesh->Enabled()) << "follows its own switch";

    group->SetEnabled(true);
    EXPECT_TRUE(Mesh(figure, "Arm/Hand")->Enabled());
    EXPECT_FALSE(Mesh(figure, "Headgear")->Enabled()) << "showing the figure does not switch the slot on";
}

TEST_F(RendererGroupTest, AGroupSwitchedOffInTheFileHidesItsMembersFromTheStart) {
    SceneObject* figure = Figure(false);
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(Mesh(figure, "Arm")->Enabled());
    EXPECT_FALSE(Mesh(figure, "Arm/Hand")->Enabled());
    figure->GetComponent<RendererGroup>()->SetEnabled(true);
    EXPECT_TRUE(Mesh(figure, "Arm")->Enabled()) << "members are the meshes the file had on";
}

TEST_F(RendererGroupTest, MembersTakenAheadUnderAnInactiveParentAreTheOnesKeptWhenTheFigureGoesLive) {
    SceneObject* hold = SceneObject::Create("Hold");
    hold->SetActive(false);
    SceneObject* figure = Figure(true, hold);
    ASSERT_NE(figure, nullptr);
    auto* group = figure->GetComponent<RendererGroup>();
    group->CollectMembersNow();
    EXPECT_EQ(group->Members().size(), 2u) << "arm and hand, as at creation";

    // The slot switched on after the members were taken stays out of the group when the
    // figure comes to life.
    Mesh(figure, "Headgear")->SetEnabled(true);
    figure->SetParent(nullptr, false);
    ASSERT_TRUE(figure->ActiveInHierarchy());
    EXPECT_EQ(group->Members().size(), 2u);
    group->SetEnabled(false);
    EXPECT_FALSE(Mesh(figure, "Arm/Hand")->Enabled());
    EXPECT_TRUE(Mesh(figure, "Headgear")->Enabled()) << "no member";
}

}  // namespace
