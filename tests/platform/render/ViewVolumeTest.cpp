// What the renderer counts as in view: boxes against a camera's view volume, worked out by hand
// for the camera's real projection, and where a box's ground shadow can fall.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ViewVolume.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using RenderTest::ExpectNear;

namespace {

struct BoxCase {
    const char* name;
    Vec3 min, max;
    bool inView;
};
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

// A camera at the origin looking along +z with the default 60 degree field of view on the
// 540 x 960 screen: at 10 m ahead the view reaches 10 * tan(30) = 5.77 m up and down and
// 5.77 * 540 / 960 = 3.25 m to either side.
const BoxCase BoxCases[] = {
    {"Ahead", {-0.5f, -0.5f, 9.5f}, {0.5f, 0.5f, 10.5f}, true},
    {"BehindTheCamera", {-0.5f, -0.5f, -10.5f}, {0.5f, 0.5f, -9.5f}, false},
    {"FarToTheSide", {49.5f, -0.5f, 9.5f}, {50.5f, 0.5f, 10.5f}, false},
    {"FarAbove", {-0.5f, 40, 9.5f}, {0.5f, 41, 10.5f}, false},
    // x from 3 to 5 at 10 m: its left edge is 0.25 m inside the right side of the view.
    {"PartlyInViewAtTheSide", {3, -0.5f, 9.9f}, {5, 0.5f, 10}, true},
    // x from 3.5: 0.25 m past the right side at 10 m (and further out nearer the camera).
    {"JustPastTheSide", {3.5f, -0.5f, 9.9f}, {5, 0.5f, 10}, false},
    // Around the camera itself: part of it is ahead.
    {"AroundTheCamera", {-1, -1, -1}, {1, 1, 1}, true},
};

class ViewVolumeTest : public ::testing::TestWithParam<BoxCase> {
protected:
    QuiverTest::TempDataFolder data;
    World world;
    Scene& scene = world.CreateScene("Test");
    ~ViewVolumeTest() override { Screen::Reset(); }
};

TEST_P(ViewVolumeTest, ABoxIsInViewWhenAnyPartOfItIs) {
    Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const ViewVolume volume(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
    EXPECT_EQ(volume.Overlaps(GetParam().min, GetParam().max), GetParam().inView);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ViewVolumeTest, ::testing::ValuesIn(BoxCases), QuiverTest::CaseName());

TEST(ViewVolumeShadowTest, AShadowFallsAlongTheLightOntoTheGround) {
    // Light at 45 degrees along +z: a point h metres above the ground lands h metres further
    // along z. The box from y = 1 to 2 lands from z = 0 + 1 to z = 1 + 2.
    Vec3 shadowMin, shadowMax;
    ViewVolume::GroundShadowBounds({0, 1, 0}, {1, 2, 1}, {0, -1, 1}, 0, shadowMin, shadowMax);
    ExpectNear(shadowMin, {0, 0, 1});
    ExpectNear(shadowMax, {1, 0, 3});
    // Straight down onto a ground at y = 0.5: the footprint, lifted to the ground.
    ViewVolume::GroundShadowBounds({-1, 1, -2}, {1, 3, 2}, {0, -1, 0}, 0.5f, shadowMin, shadowMax);
    ExpectNear(shadowMin, {-1, 0.5f, -2});
    ExpectNear(shadowMax, {1, 0.5f, 2});
}

}  // namespace
