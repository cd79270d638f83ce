// Copies of templates: hierarchy and poses, every field kind, references, placed templates with
// overrides, OnCreate order, parents, and clean failure.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestComponents.h"

using namespace Platform;
using namespace ResourcesTest;

namespace {

// Sets up what the copy tests share. TestEnemy's records are static and outlive a test, so they
// are cleared before each one; otherwise the exact counts below would include earlier copies. The
// member order matters too: scene is initialised by a call on world, so world has to be declared
// first, and both exist before SetUp runs.
struct InstantiateTest : ::testing::Test {
    void SetUp() override {
        RegisterTestComponents();
        Resources::SetAssetRoot(FixtureAssets());
        TestEnemy::created.clear();
        TestEnemy::removed = 0;
    }
    // The asset root is static state shared with other tests in the process, so it does not stay
    // pointed at the fixtures.
    void TearDown() override { Resources::SetAssetRoot(""); }

    World world;
    Scene& scene = world.CreateScene("Test");
};

TEST_F(InstantiateTest, HierarchyPosesLayersAndActiveFlags) {
    // Templates written into this tree are found by their path without a further SetAssetRoot
    // call, although SetUp pointed the root at the fixtures.
    AssetTree tree;
    tree.Template("Pose/Rig", R"({
        "name": "Rig", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "children": [
          { "name": "Front", "position": [0, 0, 1] },
          { "name": "Down", "rotation": [90, 0, 0], "layer": 9 },
          { "name": "Off", "active": false, "children": [ { "name": "Below" } ] } ] })");
    SceneObject* rig = Resources::Instantiate("Pose/Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(&rig->GetScene(), &scene);
    EXPECT_EQ(rig->Parent(), nullptr);
    EXPECT_EQ(rig->Name(), "Rig");
    EXPECT_EQ(rig->Layer(), 8);
    ASSERT_EQ(rig->ChildCount(), 3u);
    // Euler(0, 90, 0) turns forward (0, 0, 1) into (1, 0, 0); Euler(90, 0, 0) into (0, -1, 0).
    ExpectNear(rig->GetTransform().Forward(), Vec3(1, 0, 0));
    ExpectNear(rig->GetTransform().LocalScale(), Vec3(2, 2, 2));
    SceneObject* front = rig->Find("Front");
    ASSERT_NE(front, nullptr);
    ExpectNear(front->GetTransform().LocalPosition(), Vec3(0, 0, 1));
    // The world position goes through the rig's whole pose. Local (0, 0, 1) scaled by 2 is (0, 0,
    // 2), turned by 90 degrees about Y it is (2, 0, 0), and adding the rig's (1, 2, 3) gives (3,
    // 2, 3).
    ExpectNear(front->GetTransform().Position(), Vec3(3, 2, 3));
    SceneObject* down = rig->Find("Down");
    ASSERT_NE(down, nullptr);
    ExpectNear(down->GetTransform().LocalRotation() * Vec3(0, 0, 1), Vec3(0, -1, 0));
    EXPECT_EQ(down->Layer(), 9);
    // A layer is not handed down: the rig has 8, but a child without a 'layer' key gets 0.
    EXPECT_EQ(front->Layer(), 0);
    SceneObject* off = rig->Find("Off");
    SceneObject* below = rig->Find("Off/Below");
    ASSERT_TRUE(off && below);
    EXPECT_FALSE(off->ActiveSelf());
    // The object's own flag and its state in the hierarchy are separate. Below was never switched
    // off itself, yet it is inactive because its parent Off is.
    EXPECT_TRUE(below->ActiveSelf());
    EXPECT_FALSE(below->ActiveInHierarchy());
    EXPECT_TRUE(front->ActiveInHierarchy());
}

TEST_F(InstantiateTest, EveryFieldKindReachesTheComponent) {
    SceneObject* object = Resources::Instantiate("Test/Kinds/AllKinds");
    ASSERT_NE(object, nullptr);
    auto* kinds = object->GetComponent<TestKinds>();
    ASSERT_NE(kinds, nullptr);
    SceneObject* muzzle = object->Find("Muzzle");
    ASSERT_NE(muzzle, nullptr);

    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -42);
    EXPECT_FLOAT_EQ(kinds->speed, 2.5f);
    EXPECT_EQ(kinds->label, "arrow");
    EXPECT_EQ(kinds->size2, Vec2(3, 4));
    EXPECT_EQ(kinds->offset, Vec3(1, 2, 3));
    // Compared by what it does to the forward vector, not by its components: (0, 0, 1) ends on (1,
    // 0, 0), the same quarter turn about Y as in the pose test.
    ExpectNear(kinds->turn * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // Colour bytes are divided by 255: 0x33 is 51, so red is 0.2, and 0x66 and 0x99 give 0.4 and
    // 0.6. The alpha of tint comes out as 1, while tintAlpha has 0x80, which is 128 / 255 or about
    // 0.502.
    EXPECT_NEAR(kinds->tint.r, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(kinds->tint.g, 0x66 / 255.0f, 1e-6f);
    EXPECT_NEAR(kinds->tint.b, 0x99 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(kinds->tint.a, 1.0f);
    EXPECT_NEAR(kinds->tintAlpha.a, 0x80 / 255.0f, 1e-6f);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(kinds->tintArray, (Rgba{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(kinds->mode, Mode::Jump);
    EXPECT_EQ(kinds->modeNumber, Mode::Run);
    EXPECT_EQ(kinds->ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kinds->weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(kinds->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(kinds->points, (std::vector<Vec3>{Vec3(0, 0, 1), Vec3(1, 0, 0)}));
    EXPECT_EQ(kinds->modes, (std::vector<Mode>{Mode::Run, Mode::Idle}));
    EXPECT_EQ(kinds->palette, (std::vector<Rgba>{Rgba{1, 1, 1, 1}, Rgba{0, 0, 0, 0.5f}}));
    EXPECT_EQ(kinds->switches, (std::vector<bool>{true, false, true}));

    // References resolve to live objects of this very copy: the Muzzle child, the root itself, or
    // a component on either of them.
    EXPECT_EQ(kinds->target.Get(), muzzle);
    EXPECT_EQ(kinds->self.Get(), object);
    EXPECT_EQ(kinds->collider.Get(), muzzle->GetComponent<TestCollider>());
    auto* ownRenderer = object->GetComponent<TestMeshRenderer>();
    EXPECT_EQ(kinds->renderer.Get(), ownRenderer);
    ASSERT_EQ(kinds->targets.size(), 3u);
    EXPECT_EQ(kinds->targets[0].Get(), muzzle);
    EXPECT_EQ(kinds->targets[1].Get(), object);
    // An empty reference keeps its place in the list, so the size is still 3 and the entries
    // before it keep their indices.
    EXPECT_FALSE(kinds->targets[2]);
    ASSERT_EQ(kinds->renderers.size(), 2u);
    EXPECT_EQ(kinds->renderers[0].Get(), ownRenderer);
    EXPECT_EQ(kinds->renderers[1].Get(), muzzle->GetComponent<TestMeshRenderer>());

    // The generic flag, and a component with no fields given keeps its defaults.
    ASSERT_NE(ownRenderer, nullptr);
    EXPECT_FALSE(ownRenderer->Enabled());
    EXPECT_EQ(ownRenderer->mesh, "box");
    EXPECT_TRUE(muzzle->GetComponent<TestCollider>()->Enabled());
    EXPECT_EQ(muzzle->GetComponent<TestCollider>()->size, Vec3(1));
}

TEST_F(InstantiateTest, PlacedTemplatesWithOverridesAtEveryLevel) {
    // The stage places Enemy_1 directly, and Leader and Follower through a placed Squad. Overrides
    // can therefore come from the stage file and from the squad file, and the checks below tell
    // the two levels apart.
    SceneObject* stage = Resources::Instantiate("Test/Stage/Stage_001");
    ASSERT_NE(stage, nullptr);
    SceneObject* enemy1 = stage->Find("Enemy_1");
    SceneObject* leader = stage->Find("Squad/Leader");
    SceneObject* follower = stage->Find("Squad/Follower");
    ASSERT_TRUE(enemy1 && leader && follower);

    // Placement keys replace the template root's own.
    ExpectNear(enemy1->GetTransform().LocalPosition(), Vec3(1.5f, 0, 9));
    // Half a turn away from the default forward (0, 0, 1).
    ExpectNear(enemy1->GetTransform().Forward(), Vec3(0, 0, -1));
    EXPECT_EQ(enemy1->Layer(), 13);  // kept from the template
    EXPECT_EQ(stage->Find("Squad")->Layer(), 3);
    ExpectNear(follower->GetTransform().LocalPosition(), Vec3(2, 0, -1));  // outer override
    ExpectNear(leader->GetTransform().LocalPosition(), Vec3(0, 0, 1));     // inner placement

    // Overrides of the direct placement.
    EXPECT_EQ(enemy1->GetComponent<TestEnemy>()->GroupId(), 1);
    EXPECT_FALSE(enemy1->Find("Body")->ActiveSelf());
    auto* arm1 = enemy1->Find("Body/Arm")->GetComponent<TestMeshRenderer>();
    EXPECT_EQ(arm1->color, (Rgba{0, 1, 0, 1}));
    EXPECT_EQ(arm1->mesh, "capsule");
    EXPECT_FALSE(enemy1->Find("Body/Arm")->GetComponent<TestCollider>()->Enabled());
    // The template's own references point into each copy.
    EXPECT_EQ(enemy1->GetComponent<TestEnemy>()->Body(), enemy1->Find("Body"));
    EXPECT_EQ(enemy1->GetComponent<TestEnemy>()->Arm(), arm1);

    // Two levels deep: the outer file's override wins over the inner one; the inner one's
    // reference resolved against the inner file (Squad), so Leader's body is Follower's.
    auto* leaderEnemy = leader->GetComponent<TestEnemy>();
    EXPECT_EQ(leaderEnemy->GroupId(), 3);
    EXPECT_EQ(leaderEnemy->Body(), follower->Find("Body"));
    // Follower is the contrast to Leader: its body points into itself, and the group number set
    // for Leader has not reached it.
    EXPECT_EQ(follower->GetComponent<TestEnemy>()->GroupId(), 0);
    EXPECT_EQ(follower->GetComponent<TestEnemy>()->Body(), follower->Find("Body"));
    // Leader's arm keeps the template's red. The green given to Enemy_1's arm belongs to that one
    // placement and does not leak into other copies of the same template.
    EXPECT_EQ(leader->Find("Body/Arm")->GetComponent<TestMeshRenderer>()->color, (Rgba{1, 0, 0, 1}));

    // The outer file's references reach into placed copies.
    auto* stageComponent = stage->GetComponent<TestStage>();
    ASSERT_EQ(stageComponent->enemies.size(), 3u);
    EXPECT_EQ(stageComponent->enemies[0].Get(), enemy1->GetComponent<TestEnemy>());
    EXPECT_EQ(stageComponent->enemies[1].Get(), leaderEnemy);
    // The last entry refers to nothing but still counts towards the size of 3.
    EXPECT_FALSE(stageComponent->enemies[2]);
    EXPECT_EQ(stageComponent->leaderArm.Get(), leader->Find("Body/Arm")->GetComponent<TestMeshRenderer>());
}

TEST_F(InstantiateTest, CopiesAreIndependent) {
    auto source = Resources::LoadTemplate("Test/Character/Enemy");
    ASSERT_NE(source, nullptr);
    // Both copies come from the one loaded template, so anything written back into it, or shared
    // between the copies, would show up in the second.
    SceneObject* first = Resources::Instantiate(*source);
    SceneObject* second = Resources::Instantiate(*source);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetComponent<TestEnemy>()->Body(), second->Find("Body"));
    // Painting the first arm blue must leave the second at the template's red.
    first->Find("Body/Arm")->GetComponent<TestMeshRenderer>()->color = Rgba{0, 0, 1, 1};
    EXPECT_EQ(second->Find("Body/Arm")->GetComponent<TestMeshRenderer>()->color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(scene.RootCount(), 2u);
}

TEST_F(InstantiateTest, OnCreateRunsAfterReferencesAndOverridesAreInPlace) {
    SceneObject* stage = Resources::Instantiate("Test/Stage/Stage_001");
    ASSERT_NE(stage, nullptr);
    // Enemy_1's Body is inactive, but the enemy itself (on the active root) is created.
    ASSERT_EQ(TestEnemy::created.size(), 3u);
    // The entries in created are records taken when an enemy was created. Looking at them, and not
    // at the finished component, is what shows that the overrides were in place before OnCreate
    // ran.
    const auto& enemy1 = TestEnemy::created[0];
    EXPECT_EQ(enemy1.object, "Enemy_1");
    EXPECT_EQ(enemy1.groupId, 1);
    EXPECT_EQ(enemy1.body, "Enemy_1/Body");
    EXPECT_TRUE(enemy1.armSet);
    EXPECT_EQ(enemy1.armColor, (Rgba{0, 1, 0, 1}));  // the override, not the template's red
    // Enemies are created in hierarchy order, so Leader comes before Follower. Its body already
    // points into Follower at that moment, which means that references are bound over the whole
    // copy before the first OnCreate.
    const auto& leader = TestEnemy::created[1];
    EXPECT_EQ(leader.object, "Leader");
    EXPECT_EQ(leader.groupId, 3);
    EXPECT_EQ(leader.body, "Follower/Body");
}

TEST_F(InstantiateTest, InstantiatesUnderAParent) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->GetTransform().SetLocalPosition(Vec3(10, 0, 0));
    SceneObject* enemy = Resources::Instantiate("Test/Character/Enemy", holder);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Parent(), holder);
    EXPECT_EQ(holder->ChildCount(), 1u);
    // Holder is the only root: a copy with a parent is not listed as a root of the scene as well.
    EXPECT_EQ(scene.RootCount(), 1u);
    // The template's pose is kept relative to the parent: Holder's (10, 0, 0) plus the body's (0,
    // 1, 0) gives (10, 1, 0).
    ExpectNear(enemy->Find("Body")->GetTransform().Position(), Vec3(10, 1, 0));
    EXPECT_EQ(TestEnemy::created.size(), 1u);

    // Under an inactive parent the copy waits for activation to be created.
    SceneObject* sleeping = SceneObject::Create("Sleeping");
    sleeping->SetActive(false);
    SceneObject* later = Resources::Instantiate("Test/Character/Enemy", sleeping);
    ASSERT_NE(later, nullptr);
    // Still the one enemy under Holder; the new copy exists but has not been created yet.
    EXPECT_EQ(TestEnemy::created.size(), 1u);
    // The delayed creation happens within this call. No frame is run before the count is checked
    // again.
    sleeping->SetActive(true);
    ASSERT_EQ(TestEnemy::created.size(), 2u);
    EXPECT_EQ(TestEnemy::created[1].body, "Enemy/Body");
}

TEST_F(InstantiateTest, FailedCopyLeavesNothingBehind) {
    AssetTree tree;
    // The reference names a component that exists, of a kind the field cannot hold: found only
    // when the copy is made.
    tree.Template("Bad/WrongKind", R"({
        "name": "WrongKind",
        "components": [ { "type": "TestEnemy", "groupId": 4 }, { "type": "TestKinds", "collider": "Part#TestRenderer" } ],
        "children": [ { "name": "Part", "components": [ { "type": "TestRenderer" } ] },
                      { "template": "Bad/Part" } ] })");
    tree.Template("Bad/Part", R"({ "components": [ { "type": "TestEnemy" } ], "children": [ { "name": "Inner" } ] })");
    tree.Template("Bad/Holder", R"({ "children": [ { "template": "Bad/WrongKind" } ] })");
    // Resources keeps what it has loaded, so the cache is dropped to make sure the files written
    // above are the ones read.
    Resources::ClearCache();
    // The baseline is taken before Holder is made, and the count must match it at the end, so a
    // plain SceneObject adds nothing to it.
    const std::size_t components = world.LiveComponentCount();
    SceneObject* holder = SceneObject::Create("Holder");
    QuiverTest::LogCapture log;
    auto source = Resources::LoadTemplate("Bad/Holder");
    ASSERT_NE(source, nullptr);
    // Tried under a parent and then as a root; each attempt logs one error, which makes the 2
    // expected below. The TestEnemy beside the bad reference has nothing wrong with it, yet it
    // goes too: a copy is made whole or not at all.
    EXPECT_EQ(Resources::Instantiate(*source, holder), nullptr);
    EXPECT_EQ(Resources::Instantiate(*source), nullptr);
    EXPECT_EQ(holder->ChildCount(), 0u);
    // The one root left is Holder itself, so the attempt without a parent has added none.
    EXPECT_EQ(scene.RootCount(), 1u);
    EXPECT_EQ(world.LiveComponentCount(), components);
    EXPECT_TRUE(TestEnemy::created.empty());
    EXPECT_EQ(TestEnemy::removed, 0);  // never created, so never removed
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Bad/Holder' cannot be instantiated"));
    // The text names the file that holds the reference, WrongKind.json, although Bad/Holder was
    // the one asked for. Indices count from 0, so /components/1 is the TestKinds entry.
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "WrongKind.json: /components/1/collider: 'Part#TestRenderer' names a component of a kind"));
}

TEST_F(InstantiateTest, InstantiateComponentGivesTheRootsComponentOrOneLineNamingPathAndType) {
    SceneObject* holder = SceneObject::Create("Holder");
    auto* enemy = Resources::InstantiateComponent<TestEnemy>("Test/Character/Enemy", holder);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetSceneObject().Parent(), holder);
    EXPECT_EQ(TestEnemy::created.size(), 1u);

    AssetTree tree;
    tree.Template("Typed/Painted", R"({ "name": "Painted", "components": [ { "type": "TestMeshRenderer" } ] })");
    tree.Template("Typed/Broken",
                  R"({ "name": "Broken", "components": [ { "type": "TestMeshRenderer", "mesh": 3 } ] })");
    tree.Template(
        "Typed/OnChild",
        R"({ "name": "Holder", "children": [ { "name": "Part", "components": [ { "type": "TestRenderer" } ] } ] })");
    Resources::ClearCache();
    // Made without a parent, so this copy does not change Holder's child count, which the cases
    // below compare.
    EXPECT_NE(Resources::InstantiateComponent<TestRenderer>("Typed/Painted"), nullptr) << "a derived type counts";

    // A template path with a piece of the single error line that asking for it must log.
    struct Case {
        std::string path;
        std::string expectedLine;
    };
    // Three ways to end with null: a copy whose root lacks the component, a path with no template,
    // and a file that cannot be read. The last one reports only the fault in the file, without a
    // second line about the component.
    const std::vector<Case> cases = {
        // The renderer is on a child, not on the root: the copy goes again.
        {"Typed/OnChild", "'Typed/OnChild' has no TestRenderer component on its root object 'Holder'"},
        {"Typed/Missing", "'Typed/Missing' cannot be instantiated for its TestRenderer: there is no such template"},
        {"Typed/Broken", "Broken.json: /components/0/mesh: expected a string"},
    };
    for (const auto& c : cases) {
        // Captured anew for each case, so that the count of 1 covers this call alone.
        QuiverTest::LogCapture log;
        // Holder already has the enemy made at the start as a child, so the check is for no change
        // and not for zero.
        const std::size_t children = holder->ChildCount();
        EXPECT_EQ(Resources::InstantiateComponent<TestRenderer>(c.path, holder), nullptr) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expectedLine))
            << c.path << ": " << (log.Lines().empty() ? std::string("nothing logged") : log.Lines()[0].text);
        world.Frame(0.1f);  // a stray copy is destroyed at the end of the frame
        EXPECT_EQ(holder->ChildCount(), children) << c.path;
    }
}

TEST_F(InstantiateTest, WithoutAnyLoadedSceneACopyGoesToThePersistentScene) {
    // A second World made while the fixture's is still alive. The copy lands in this newer one,
    // although the older has a loaded scene.
    World empty;
    QuiverTest::LogCapture log;
    SceneObject* enemy = Resources::Instantiate("Test/Character/Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(&enemy->GetScene(), &empty.PersistentScene());
}

}  // namespace
