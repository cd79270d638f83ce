// Two worlds in one process, each with a scene of its own: their physics, cameras, UI ray casts
// and screen sizes never see each other, and one going leaves the other whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "tests/support/CodeSceneSource.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

using Names = std::vector<std::string>;

// A world whose scene "Stage" holds, each name ending in the world's label: a ground slab with
// its top at y = 0, a ball dropped from 10 m above ballX, a camera, a dispatcher, and a canvas
// with a 200 x 200 panel at its centre.
struct StageWorld {
    explicit StageWorld(const std::string& label, float ballX) : label(label) {
        auto source = std::make_unique<QuiverTest::CodeSceneSource>();
        source->Add("Stage", [label, ballX](ObjectConstruction& build, Scene& scene) {
            SceneObject* ground = build.Create("Ground" + label, nullptr, &scene);
            ground->GetTransform().SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
            SceneObject* ball = build.Create("Ball" + label, nullptr, &scene);
            ball->GetTransform().SetPosition({ballX, 10, 0});
            ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
            ball->AddComponent<RigidBody>();
            build.Create("Camera" + label, nullptr, &scene)->AddComponent<Camera>();
            SceneObject* dispatcher = build.Create("EventSystem" + label, nullptr, &scene);
            dispatcher->AddComponent<EventSystem>();
            dispatcher->AddComponent<StandaloneInputModule>();
            SceneObject* canvas = build.Create("Canvas" + label, nullptr, &scene);
            canvas->AddComponent<Canvas>();
            SceneObject* panel = build.Create("Panel" + label, canvas, nullptr);
            panel->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
            panel->AddComponent<Image>();
        });
        world->SetSceneSource(std::move(source));
    }

    SceneObject& Object(const std::string& name) { return *world->SceneByName("Stage")->FindRoot(name + label); }

    // The objects a ray straight down from 20 m above x hits, nearest first.
    Names RayDown(float x) {
        world->MakeCurrent();
        std::vector<RayHit> hits = Physics::RaycastAll({x, 20, 0}, {0, -1, 0});
        std::sort(hits.begin(), hits.end(),
                  [](const RayHit& a, const RayHit& b) { return a.Distance() < b.Distance(); });
        Names names;
        for (const RayHit& hit : hits) names.push_back(hit.GetSceneObject()->Name());
        return names;
    }

    // The UI objects under a screen point, front-most first, as this world's dispatcher sees them.
    Names UiHits(Vec2 screenPoint) {
        EventSystem* dispatcher = EventSystem::Current(*world);
        if (!dispatcher) return {"<no dispatcher>"};
        std::vector<UiHit> hits;
        PointerEventData pointer;
        pointer.position = screenPoint;
        dispatcher->RaycastAll(pointer, hits);
        Names names;
        for (const UiHit& hit : hits) names.push_back(hit.sceneObject->Name());
        return names;
    }

    std::string label;
    std::unique_ptr<World> world = std::make_unique<World>();
};

struct SideBySideWorldsTest : ::testing::Test {
    SideBySideWorldsTest() {
        EXPECT_TRUE(a.world->OpenScene("Stage"));
        EXPECT_TRUE(b.world->OpenScene("Stage"));
        // A on a full-size portrait screen, B on the default half-size one.
        Screen::SetSize(*a.world, 1080, 1920);
    }

    QuiverTest::TempDataFolder dataFolder;
    StageWorld a{"A", 0};
    StageWorld b{"B", 5};
};

TEST_F(SideBySideWorldsTest, EachWorldSimulatesAndCountsOnlyItsOwnBodies) {
    PhysicsWorld& physicsA = PhysicsWorld::Of(*a.world);
    PhysicsWorld& physicsB = PhysicsWorld::Of(*b.world);
    ASSERT_NE(&physicsA, &physicsB);
    EXPECT_EQ(physicsA.ColliderCount(), 2u);
    EXPECT_EQ(physicsB.ColliderCount(), 2u);
    EXPECT_EQ(physicsA.BodyCount(), 1u);
    EXPECT_EQ(physicsB.BodyCount(), 1u);

    // A's gravity is a tenth of B's; after five fixed steps each ball falls at its own world's.
    a.world->MakeCurrent();
    Physics::SetGravity({0, -0.981f, 0});
    EXPECT_EQ(physicsB.Gravity(), Vec3(0, -9.81f, 0));
    a.world->Frame(0.1f);  // five fixed steps of 0.02 s
    b.world->Frame(0.1f);
    const float fallA = 10 - a.Object("Ball").GetTransform().Position().y;
    const float fallB = 10 - b.Object("Ball").GetTransform().Position().y;
    EXPECT_GT(fallA, 0.0f);
    EXPECT_NEAR(fallB / fallA, 10.0f, 0.01f);

    // Stepping only B moves only B's ball.
    const Vec3 restingA = a.Object("Ball").GetTransform().Position();
    b.world->Frame(0.1f);
    EXPECT_EQ(a.Object("Ball").GetTransform().Position(), restingA);
}

TEST_F(SideBySideWorldsTest, ARayCastSeesOnlyTheCollidersOfTheCurrentWorld) {
    // B's ball is at x = 5, A's at x = 0.
    EXPECT_EQ(a.RayDown(5), (Names{"GroundA"}));
    EXPECT_EQ(b.RayDown(5), (Names{"BallB", "GroundB"}));
    EXPECT_EQ(a.RayDown(0), (Names{"BallA", "GroundA"}));
    EXPECT_EQ(b.RayDown(0), (Names{"GroundB"}));
}

TEST_F(SideBySideWorldsTest, UiHitsCamerasAndScreensAreEachWorldsOwn) {
    // Each dispatcher asks only its own world's canvas; each centre is its own screen's.
    EXPECT_EQ(a.UiHits({540, 960}), (Names{"PanelA"}));
    EXPECT_EQ(b.UiHits({270, 480}), (Names{"PanelB"}));
    EXPECT_EQ(b.UiHits({540, 960}), Names{}) << "the corner of B's smaller screen";
    EXPECT_EQ(Screen::Size(*a.world), Vec2(1080, 1920));
    EXPECT_EQ(Screen::Size(*b.world), Vec2(540, 960));

    Camera* cameraA = Camera::Main(*a.world);
    Camera* cameraB = Camera::Main(*b.world);
    ASSERT_TRUE(cameraA && cameraB);
    EXPECT_EQ(cameraA->GetSceneObject().Name(), "CameraA");
    EXPECT_EQ(cameraB->GetSceneObject().Name(), "CameraB");
    a.world->MakeCurrent();
    EXPECT_EQ(Camera::Main(), cameraA);
    EXPECT_EQ(EventSystem::Current(), EventSystem::Current(*a.world));
    EXPECT_EQ(Screen::Width(), 1080);
    b.world->MakeCurrent();
    EXPECT_EQ(Camera::Main(), cameraB);
    EXPECT_EQ(Screen::Width(), 540);
    // The world a camera projects for is its own, whichever is current.
    EXPECT_EQ(cameraA->Aspect(), 1080.0f / 1920.0f);
    EXPECT_EQ(cameraA->WorldToScreenPoint({0, 0, 10}), Vec3(540, 960, 10));
}

TEST_F(SideBySideWorldsTest, OneWorldGoingLeavesTheOtherWhole) {
    a.world.reset();
    EXPECT_EQ(World::CurrentOrNull(), b.world.get()) << "B opened its scene last and stays current";
    b.world->Frame(0.1f);
    EXPECT_LT(b.Object("Ball").GetTransform().Position().y, 10.0f);
    EXPECT_EQ(b.RayDown(0), (Names{"GroundB"}));
    EXPECT_EQ(b.UiHits({270, 480}), (Names{"PanelB"}));
    ASSERT_NE(Camera::Main(*b.world), nullptr);
    EXPECT_EQ(PhysicsWorld::Of(*b.world).ColliderCount(), 2u);
}

}  // namespace
