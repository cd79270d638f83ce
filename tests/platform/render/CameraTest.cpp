// Camera projection against values worked out by hand, the screen facade, the main camera, and
// the camera's fields in files.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/EngineComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using RenderTest::ExpectNear;

namespace {

// tan(30 degrees): half the view height at distance 1 for a 60 degree field of view.
constexpr float Tan30 = 0.57735027f;
// 540 / 960.
constexpr float PortraitAspect = 0.5625f;

// Gives each test a fresh world with one scene for its objects. The screen size is not part of
// that world: it is static, and tests that don't set it count on the default of 540 x 960.
struct CameraTest : ::testing::Test {
    World world;
    // This initialiser uses world, so it has to stay declared after it. Creating the scene here
    // also means there is one before a test makes its first object.
    Scene& scene = world.CreateScene("Test");

    // Without this, a test that ends at 1920 x 1080 would pass that size on to the next one.
    ~CameraTest() override { Screen::Reset(); }

    Camera* MakeCamera(const Vec3& position = Vec3(0), const Vec3& euler = Vec3(0), const char* name = "Camera") {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
};

// One point and where it should land: screen x and y are pixels from the bottom-left corner, and
// screen z is the distance along the view, not a normalised depth.
struct ProjectionCase {
    const char* what;
    float fieldOfView;
    int width, height;
    Vec3 world;
    Vec3 screen;
};

TEST_F(CameraTest, WorldToScreenPointMatchesHandWorkedValues) {
    // About 5.77 high and 3.25 wide: the field of view is vertical, and the width follows from it
    // through the aspect.
    const float h = 10 * Tan30;                   // half height at distance 10
    const float w = 10 * Tan30 * PortraitAspect;  // half width at distance 10
    // The last row by hand: at 90 degrees the half extent at distance 4 is 4, so x is 2 / 4 = 0.5
    // of the way to the right edge and y is 1 / 4. On 100 pixels that gives (0.5 + 1) / 2 * 100 =
    // 75 and (0.25 + 1) / 2 * 100 = 62.5.
    const ProjectionCase cases[] = {
        {"straight ahead is the centre", 60, 540, 960, {0, 0, 10}, {270, 480, 10}},
        {"top edge of the view", 60, 540, 960, {0, h, 10}, {270, 960, 10}},
        {"right edge uses the aspect", 60, 540, 960, {w, 0, 10}, {540, 480, 10}},
        {"bottom-left corner is the origin", 60, 540, 960, {-w, -h, 10}, {0, 0, 10}},
        {"half-way to the top-right corner", 60, 540, 960, {w / 2, h / 2, 10}, {405, 720, 10}},
        {"90 degrees on a square screen: corner", 90, 100, 100, {10, 10, 10}, {100, 100, 10}},
        {"90 degrees: left edge nearer", 90, 100, 100, {-5, 0, 5}, {0, 50, 5}},
        {"90 degrees: inside", 90, 100, 100, {2, 1, 4}, {75, 62.5f, 4}},
    };
    Camera* camera = MakeCamera();
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One camera serves all rows, so both the size and the field of view are set anew for
        // each; neither may linger from the row before.
        Screen::SetSize(c.width, c.height);
        camera->SetFieldOfView(c.fieldOfView);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f);
    }
}

TEST_F(CameraTest, ProjectionFollowsTheCameraPose) {
    // Turned to look along +x: right is -z, up stays +y.
    Camera* side = MakeCamera({0, 1, -10}, {0, 90, 0}, "Side");
    // The camera stands at z = -10, so this point is 5 straight ahead of it along +x.
    ExpectNear(side->WorldToScreenPoint({5, 1, -10}), {270, 480, 5}, 1e-3f);
    ExpectNear(side->WorldToScreenPoint({5, 1 + 5 * Tan30, -10}), {270, 960, 5}, 1e-3f);
    ExpectNear(side->WorldToScreenPoint({5, 1, -10 - 5 * Tan30 * PortraitAspect}), {540, 480, 5}, 1e-3f);

    // Looking straight down: forward is -y and the screen's up is +z.
    Camera* down = MakeCamera({0, 0, 0}, {90, 0, 0}, "Down");
    ExpectNear(down->WorldToScreenPoint({0, -5, 0}), {270, 480, 5}, 1e-3f);
    ExpectNear(down->WorldToScreenPoint({0, -5, 5 * Tan30}), {270, 960, 5}, 1e-3f);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera* camera = MakeCamera();
    // Only the depth is checked, as x and y of a point behind the camera name no place in the
    // view.
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 0, -10}).z, -10);
    // On the camera's own plane: finite, not a division by zero.
    const Vec3 onPlane = camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST_F(CameraTest, RayThroughTheCentreIsTheCameraForward) {
    Camera* camera = MakeCamera({1, 2, 3}, {0, 90, 0});
    // A near plane other than the default shows that the ray's origin follows the setting: half a
    // unit along +x from (1, 2, 3) is (1.5, 2, 3).
    camera->SetNearClipPlane(0.5f);
    const Ray ray = camera->ScreenPointToRay({270, 480});
    ExpectNear(ray.direction, camera->GetTransform().Forward());
    ExpectNear(ray.origin, Vec3(1, 2, 3) + camera->GetTransform().Forward() * 0.5f);
}

TEST_F(CameraTest, RayThroughACornerOfASquareNinetyDegreeView) {
    Screen::SetSize(100, 100);
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(90);
    // Pixel (0, 0) is the bottom-left corner. At 90 degrees on a square screen the view reaches as
    // far sideways and down as it does forward, hence (-1, -1, 1) before normalising.
    const Ray ray = camera->ScreenPointToRay({0, 0});
    ExpectNear(ray.direction, glm::normalize(Vec3(-1, -1, 1)));
    EXPECT_NEAR(ray.origin.z, camera->NearClipPlane(), 1e-5f) << "the ray starts on the near plane";
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    Camera* camera = MakeCamera({-2, 1.5f, -4}, {12, -35, 0});
    camera->SetFieldOfView(47);
    // Two opposite corners, the centre and two uneven points, one with a fractional pixel, so that
    // a mirrored axis or rounding would show.
    const Vec2 points[] = {{0, 0}, {540, 960}, {270, 480}, {33, 801}, {512.5f, 7}};
    for (const Vec2& s : points) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        const Ray ray = camera->ScreenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // Every point along the ray must land on the pixel it was cast through, however far out it
        // lies.
        for (float t : {1.0f, 7.5f, 40.0f}) {
            const Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(t));
            EXPECT_NEAR(back.x, s.x, 2e-3f);
            EXPECT_NEAR(back.y, s.y, 2e-3f);
            EXPECT_GT(back.z, 0);
        }
        // The 12 is a distance along the view, not along the ray; the two differ away from the
        // centre.
        const Vec3 world = camera->ScreenToWorldPoint({s.x, s.y, 12});
        ExpectNear(camera->WorldToScreenPoint(world), {s.x, s.y, 12}, 2e-3f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithThePointProjection) {
    Camera* camera = MakeCamera({3, -1, 2}, {-20, 150, 10});
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(50);
    const Mat4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const Transform& t = camera->GetTransform();
    for (const Vec3& offset : {Vec3(0, 0, 3), Vec3(1.5f, -2, 8), Vec3(-3, 0.5f, 20)}) {
        // Building the point from the camera's own axes makes offset.z the expected depth whatever
        // the pose, here one with pitch, yaw and roll.
        const Vec3 p = t.Position() + t.Right() * offset.x + t.Up() * offset.y + t.Forward() * offset.z;
        const Vec3 screen = camera->WorldToScreenPoint(p);
        EXPECT_NEAR(screen.z, offset.z, 1e-4f);
        const Vec4 clip = viewProjection * Vec4(p, 1);
        // Dividing by w gives -1 to 1 across the view, which is then mapped to pixels: 0 becomes
        // 0.5 * 540 = 270, the centre.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 540, screen.x, 1e-2f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 960, screen.y, 1e-2f);
        EXPECT_NEAR(clip.w, screen.z, 1e-4f) << "w is the distance along the view";
    }
    // Depth runs from -1 at the near plane to 1 at the far plane.
    const Vec4 nearClip = viewProjection * Vec4(t.Position() + t.Forward() * 0.5f, 1);
    const Vec4 farClip = viewProjection * Vec4(t.Position() + t.Forward() * 50.0f, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1, 1e-4f);
}

TEST_F(CameraTest, AspectComesFromTheScreen) {
    Camera* camera = MakeCamera();
    EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::DefaultHeight);
    EXPECT_FLOAT_EQ(camera->Aspect(), PortraitAspect);
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1920.0f / 1080.0f);
    // The camera was made before the size changed, so the new centre shows that it reads the
    // screen at each call.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 3}), {960, 540, 3}, 1e-3f);

    QuiverTest::LogCapture log;
    // The height alone would be valid; one bad side refuses both.
    Screen::SetSize(0, 600);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0 x 600"));
    EXPECT_EQ(Screen::Width(), 1920) << "a refused size changes nothing";
}

TEST_F(CameraTest, BadSettingsAreRefused) {
    Camera* camera = MakeCamera();
    QuiverTest::LogCapture log;
    // Both ends of the range are refused, as 0 degrees shows nothing and the tangent of half of
    // 180 has no finite value.
    camera->SetFieldOfView(0);
    camera->SetFieldOfView(180);
    camera->SetNearClipPlane(0);
    // Each plane is checked against the other's current value: 2000 lies beyond the far plane at
    // 1000, and 0.1 on the next line lies before the near plane at 0.3.
    camera->SetNearClipPlane(2000);
    camera->SetFarClipPlane(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 1000);
}

TEST_F(CameraTest, MainIsTheActiveEnabledCameraOfTheLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* overlay = MakeCamera({}, {}, "Overlay");
    overlay->SetDepth(1);
    Camera* game = MakeCamera({}, {}, "Game");
    game->SetDepth(-1);
    Camera* twin = MakeCamera({}, {}, "Twin");
    twin->SetDepth(-1);
    EXPECT_EQ(Camera::Main(), game) << "the first created wins a tie";

    game->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), twin);
    twin->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), overlay);
    // Made active again first, so that the pending destruction is the only thing that can rule
    // this camera out.
    twin->GetSceneObject().SetActive(true);
    SceneObject::Destroy(&twin->GetSceneObject());
    EXPECT_EQ(Camera::Main(), overlay) << "a camera about to be destroyed is not the main one";
    // The frame gives the destruction time to be carried out; the answer must be the same before
    // and after it.
    world.Frame(0.02f);
    EXPECT_EQ(Camera::Main(), overlay);
}

TEST_F(CameraTest, FieldsFromAFileAndBadValuesFallBack) {
    // The templates name their component by the string "Camera", so the engine's types have to be
    // registered before one is instantiated.
    RegisterEngineComponents();
    RenderTest::AssetFolder assets;
    assets.Template("Cam/Good", R"({ "name": "Good", "components": [ { "type": "Camera", "fieldOfView": 40,
        "nearClipPlane": 0.1, "farClipPlane": 200, "depth": -1, "backgroundColor": "#000000" } ] })");
    // Two independent faults: a field of view beyond 180, and planes that are each positive but in
    // the wrong order.
    assets.Template("Cam/Bad", R"({ "name": "Bad", "components": [ { "type": "Camera", "fieldOfView": 200,
        "nearClipPlane": 5, "farClipPlane": 1 } ] })");
    SceneObject* good = Resources::Instantiate("Cam/Good");
    ASSERT_NE(good, nullptr);
    const Camera* camera = good->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 200);
    EXPECT_FLOAT_EQ(camera->Depth(), -1);
    EXPECT_EQ(camera->BackgroundColor(), (Rgba{0, 0, 0, 1}));

    QuiverTest::LogCapture log;
    SceneObject* bad = Resources::Instantiate("Cam/Bad");
    // Bad values do not stop the object from being made; it comes with the defaults in their
    // place.
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "camera on 'Bad': field of view 200"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "camera on 'Bad': clipping planes near 5 and far 1"));
    EXPECT_FLOAT_EQ(bad->GetComponent<Camera>()->FieldOfView(), 60);
    // A near plane of 5 would be fine with the default far plane, yet it is dropped too: the
    // planes are judged as a pair.
    EXPECT_FLOAT_EQ(bad->GetComponent<Camera>()->NearClipPlane(), 0.3f);
}

}  // namespace
