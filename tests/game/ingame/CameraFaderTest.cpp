// The camera fader: jumps, eased blends on the game clock, destinations moved mid-blend, and
// durations of zero or less.

#include <gtest/gtest.h>

#include "framework/helpers/TransformDataPR.h"
#include "game/ingame/CameraFader.h"
#include "platform/core/Log.h"
#include "tests/game/ingame/IngameCanvasRig.h"

namespace IngameViewTest {
namespace {

using Orvik::TransformDataPR;
using Project::CameraFader;

struct CameraFaderTest : ::testing::Test {
    World world;
    CameraFader* fader = nullptr;
    Transform* cameraTransform = nullptr;
    // Start: at the origin facing +z. Destinations: 16 units along x, turned a quarter right.
    const TransformDataPR start{{0, 0, 0}, EulerToQuat({0, 0, 0})};
    const TransformDataPR d1{{16, 0, 0}, EulerToQuat({0, 90, 0})};
    const TransformDataPR d2{{0, 32, 0}, EulerToQuat({-90, 0, 0})};

    CameraFaderTest() {
        Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
        Project::RegisterGameComponents();
        world.CreateScene("Ingame");
        SceneObject* object = InstantiateText(R"({ "name": "MainCamera", "components": [
            { "type": "Camera" }, { "type": "CameraFader", "camera": "#Camera" } ] })");
        if (!object) return;
        fader = object->GetComponent<CameraFader>();
        cameraTransform = &object->GetTransform();
        world.Frame(0);  // past the first frame
    }
    ~CameraFaderTest() override { Resources::SetAssetRoot(""); }

    // The camera is at the pose between a and b at weight w (linear position, normalised rotation).
    void ExpectAt(const TransformDataPR& a, const TransformDataPR& b, float w) const {
        const TransformDataPR expected = TransformDataPR::Lerp(a, b, w);
        const Vec3 p = cameraTransform->Position();
        EXPECT_NEAR(p.x, expected.position.x, 1e-4f);
        EXPECT_NEAR(p.y, expected.position.y, 1e-4f);
        EXPECT_NEAR(p.z, expected.position.z, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(cameraTransform->Rotation(), expected.rotation)), 1.0f, 1e-5f);
    }
};

TEST_F(CameraFaderTest, ABlendEasesOutAndStopsOnTheDestination) {
    ASSERT_NE(fader, nullptr);
    start.ToTransformWorld(*cameraTransform);
    fader->PlayCameraFade(1.0f, d1);
    ExpectAt(start, d1, 0);  // a blend starts where the camera is
    // Frames of 0.25 s: p = 0.25, 0.5, 0.75, 1 and w = 1 - (1 - p)^2.
    const float weights[] = {0.4375f, 0.75f, 0.9375f, 1.0f};
    for (float w : weights) {
        world.Frame(0.25f);
        SCOPED_TRACE(w);
        ExpectAt(start, d1, w);
    }
    EXPECT_FALSE(fader->IsFading());
    // Idle now: a camera moved by hand stays where it was put.
    cameraTransform->SetPosition({5, 5, 5});
    world.Frame(0.25f);
    EXPECT_EQ(cameraTransform->Position(), Vec3(5, 5, 5));
}

TEST_F(CameraFaderTest, AFrameLongerThanTheTimeLeftLandsExactlyOnTheDestination) {
    ASSERT_NE(fader, nullptr);
    start.ToTransformWorld(*cameraTransform);
    fader->PlayCameraFade(1.0f, d1);
    world.Frame(0.3f);  // 0.7 s left
    world.Frame(0.3f);  // 0.4 s left
    world.Frame(0.3f);  // 0.1 s left
    world.Frame(0.3f);  // clamped to 0: p = 1
    EXPECT_EQ(cameraTransform->Position(), d1.position);
    EXPECT_FALSE(fader->IsFading());
}

TEST_F(CameraFaderTest, ADestinationMovedMidBlendKeepsTheSourceAndTheTiming) {
    ASSERT_NE(fader, nullptr);
    start.ToTransformWorld(*cameraTransform);
    fader->PlayCameraFade(1.0f, d1);
    world.Frame(0.25f);
    world.Frame(0.25f);
    ExpectAt(start, d1, 0.75f);
    fader->SetCameraFadeDestination(d2);
    ExpectAt(start, d1, 0.75f);  // nothing moves inside the call while a blend runs
    world.Frame(0.25f);
    ExpectAt(start, d2, 0.9375f);  // same source, weights going on from where they were
    world.Frame(0.25f);
    ExpectAt(start, d2, 1.0f);
    EXPECT_EQ(fader->SrcTransData().position, start.position);
    EXPECT_EQ(fader->DstTransData().position, d2.position);
}

TEST_F(CameraFaderTest, PlayingAgainMidBlendRestartsFromThePartlyBlendedPose) {
    ASSERT_NE(fader, nullptr);
    start.ToTransformWorld(*cameraTransform);
    fader->PlayCameraFade(1.0f, d1);
    world.Frame(0.5f);  // w = 0.75: 12 units along x
    const TransformDataPR midway = TransformDataPR::FromTransformWorld(*cameraTransform);
    fader->PlayCameraFade(0.5f, d2);
    EXPECT_EQ(fader->SrcTransData().position, midway.position);
    world.Frame(0.25f);  // p = 0.5 of the new half-second blend
    ExpectAt(midway, d2, 0.75f);
}

TEST_F(CameraFaderTest, IdleDestinationsAndDurationsOfZeroOrLessJumpInsideTheCall) {
    ASSERT_NE(fader, nullptr);
    struct Case {
        const char* what;
        bool play;       // PlayCameraFade (with duration) instead of SetCameraFadeDestination
        float duration;  // for PlayCameraFade
    };
    const Case cases[] = {
        {"destination while idle", false, 0},
        {"zero duration", true, 0},
        {"negative duration", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start.ToTransformWorld(*cameraTransform);
        const Vec3 before = cameraTransform->Position();
        const TransformDataPR srcBefore = fader->SrcTransData();
        if (c.play)
            fader->PlayCameraFade(c.duration, d1);
        else
            fader->SetCameraFadeDestination(d1);
        ExpectAt(start, d1, 1.0f);
        EXPECT_FALSE(fader->IsFading());
        // Only PlayCameraFade records the pose it started from.
        EXPECT_EQ(fader->SrcTransData().position, c.play ? before : srcBefore.position);
        // Later frames change nothing and never divide by the zero or negative duration.
        cameraTransform->SetPosition({1, 2, 3});
        world.Frame(0.25f);
        EXPECT_EQ(cameraTransform->Position(), Vec3(1, 2, 3));
        // With no blend running a new destination is a jump again.
        fader->SetCameraFadeDestination(d2);
        ExpectAt(start, d2, 1.0f);
    }
}

TEST(CameraFaderSetUpTest, AFaderWithoutACameraSaysSoAndMovesNothing) {
    World world;
    QuiverTest::LogCapture log;
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    Project::RegisterGameComponents();
    world.CreateScene("Ingame");
    SceneObject* object = InstantiateText(R"({ "name": "Camera", "components": [ { "type": "CameraFader" } ] })");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CameraFader on 'Camera' has no camera"));
    CameraFader* fader = object->GetComponent<CameraFader>();
    fader->PlayCameraFade(0.5f, {{1, 2, 3}, EulerToQuat({0, 0, 0})});
    world.Frame(0.25f);
    EXPECT_EQ(object->GetTransform().Position(), Vec3(0, 0, 0));
    Resources::SetAssetRoot("");
}

}  // namespace
}  // namespace IngameViewTest
