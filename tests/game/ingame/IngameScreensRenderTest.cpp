// The in-game screens as a player sees them, drawn by the game's renderer offscreen at 540 x 960
// over a stage built like the game's: the home screen, the catch (hand markers, count-down,
// caption, the hand under the finger, arrows on their way), the clear and the lose result.
// Compared with committed golden images (scripts/update-golden.sh rewrites them on purpose);
// with QUIVER_DOCS_SCREENSHOTS=<folder> the frames are also saved there for the docs
// (scripts/screenshots.sh does that for docs/screenshots).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/ingame/StageDataLoader.h"
#include "game/ingame/StageLabel.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/PngFile.h"
#include "tests/game/ingame/IngameCanvasRig.h"
#include "tests/platform/render/GlRenderFixture.h"

namespace IngameViewTest {
namespace {

using Project::CharacterPart;

// A standing figure made of primitives, feet at its origin, facing +z: the stand-in for a
// character, built here so these pictures depend on nothing but the canvas and the renderer.
std::string FigureJson(const std::string& name, const Vec3& at, const Vec3& euler, const std::string& tunic) {
    return R"({ "name": ")" + name + R"(", "position": )" + Json(at) + R"(, "rotation": )" + Json(euler) + R"(,
        "children": [
          { "name": "LeftLeg", "position": [-0.1, 0.45, 0], "components": [ { "type": "MeshRenderer", "mesh": "capsule", "color": "#3b3f4a", "size": [0.15, 0.9, 0.15] } ] },
          { "name": "RightLeg", "position": [0.1, 0.45, 0], "components": [ { "type": "MeshRenderer", "mesh": "capsule", "color": "#3b3f4a", "size": [0.15, 0.9, 0.15] } ] },
          { "name": "Torso", "position": [0, 1.2, 0], "components": [ { "type": "MeshRenderer", "mesh": "box", "color": ")" +
           tunic + R"(", "size": [0.42, 0.62, 0.24] } ] },
          { "name": "LeftArm", "position": [-0.28, 1.18, 0], "rotation": [0, 0, -8], "components": [ { "type": "MeshRenderer", "mesh": "capsule", "color": ")" +
           tunic + R"(", "size": [0.11, 0.62, 0.11] } ] },
          { "name": "RightArm", "position": [0.28, 1.18, 0], "rotation": [0, 0, 8], "components": [ { "type": "MeshRenderer", "mesh": "capsule", "color": ")" +
           tunic + R"(", "size": [0.11, 0.62, 0.11] } ] },
          { "name": "Head", "position": [0, 1.68, 0], "components": [ { "type": "MeshRenderer", "mesh": "sphere", "color": "#e6c19c", "size": [0.26, 0.28, 0.26] } ] } ] })";
}

// The stage around the player as the in-game scene lays it out: ground and path, rocks and a
// tree, and three archers down the path.
constexpr const char* Backdrop = R"({ "name": "Backdrop", "children": [
    { "name": "Ground", "components": [ { "type": "MeshRenderer", "mesh": "plane", "color": [0.55, 0.68, 0.42, 1], "size": [30, 1, 40] } ] },
    { "name": "Path", "position": [0, 0.01, 6], "components": [ { "type": "MeshRenderer", "mesh": "plane", "color": [0.8, 0.72, 0.54, 1], "size": [2.6, 1, 18] } ] },
    { "name": "Rock", "position": [-3.2, 0.4, 6], "rotation": [0, 30, 0], "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [0.6, 0.6, 0.62, 1], "size": [1.2, 0.8, 1] } ] },
    { "name": "Cliff", "position": [-6, 1.5, 14], "rotation": [0, 20, 0], "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [0.72, 0.5, 0.36, 1], "size": [4, 3, 3] } ] },
    { "name": "CliffRight", "position": [6.5, 2, 16], "rotation": [0, -25, 0], "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [0.68, 0.46, 0.33, 1], "size": [4, 4, 3] } ] },
    { "name": "Tree", "position": [3.4, 0, 7], "children": [
        { "name": "Trunk", "position": [0, 0.8, 0], "components": [ { "type": "MeshRenderer", "mesh": "cylinder", "color": [0.45, 0.32, 0.2, 1], "size": [0.3, 1.6, 0.3] } ] },
        { "name": "Crown", "position": [0, 2.2, 0], "components": [ { "type": "MeshRenderer", "mesh": "cone", "color": [0.2, 0.5, 0.28, 1], "size": [1.6, 2.2, 1.6] } ] } ] },
    { "name": "Archers" } ] })";

// An arrow in flight towards the player: shaft, head and fletching along its +z.
std::string ArrowJson(const std::string& name, const Vec3& at, const Vec3& euler) {
    return R"({ "name": ")" + name + R"(", "position": )" + Json(at) + R"(, "rotation": )" + Json(euler) + R"(,
        "children": [
          { "name": "Shaft", "rotation": [90, 0, 0], "components": [ { "type": "MeshRenderer", "mesh": "cylinder", "color": "#8a5a2b", "size": [0.05, 0.9, 0.05] } ] },
          { "name": "Head", "position": [0, 0, 0.43], "rotation": [90, 0, 0], "components": [ { "type": "MeshRenderer", "mesh": "cone", "color": "#9aa0a8", "size": [0.11, 0.14, 0.11] } ] },
          { "name": "Fletching", "position": [0, 0, -0.36], "components": [ { "type": "MeshRenderer", "mesh": "box", "color": "#e8e2d0", "size": [0.12, 0.01, 0.14] } ] } ] })";
}

// A first-person hand at its anchor: palm, fingers and thumb in skin tone, seen from the back.
constexpr const char* HandMeshes = R"({ "name": "Mesh", "children": [
    { "name": "Palm", "components": [ { "type": "MeshRenderer", "mesh": "box", "color": "#e8b894", "size": [0.055, 0.06, 0.02] } ] },
    { "name": "Fingers", "position": [0, 0.05, 0], "components": [ { "type": "MeshRenderer", "mesh": "box", "color": "#e3b08a", "size": [0.055, 0.045, 0.018] } ] },
    { "name": "Sleeve", "position": [0, -0.065, -0.01], "components": [ { "type": "MeshRenderer", "mesh": "cylinder", "color": "#34507a", "size": [0.05, 0.07, 0.05] } ] } ] })";

class IngameScreensRenderTest : public IngameCanvasRig {
protected:
    void SetUp() override {
        if (GlRenderTest::GlSkipRequested()) GTEST_SKIP() << "QUIVER_NO_GL=1: render tests need OpenGL ES 3.0";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
        std::string error;
        _window = Window::OpenOffscreen(540, 960, error);
        ASSERT_TRUE(_window) << "render tests need an offscreen OpenGL ES 3.0 context: " << error;
        _renderer = Renderer::Create(world, *_window, error);
        ASSERT_TRUE(_renderer) << error;
        ASSERT_NE(view, nullptr);
        Random::Seed(7);
        SceneObject* backdrop = InstantiateText(Backdrop);
        ASSERT_NE(backdrop, nullptr);
        const std::tuple<const char*, Vec3> archers[] = {
            {"Archer_1", {-1.5f, 0, 9}}, {"Archer_2", {1.5f, 0, 9.5f}}, {"Archer_3", {0, 0, 12}}};
        for (const auto& [name, at] : archers) {
            SceneObject* archer = InstantiateText(FigureJson(name, at, {0, 180, 0}, "#b2433a"));
            ASSERT_NE(archer, nullptr);
            archer->SetParent(backdrop->Find("Archers"), true);
        }
        for (SceneObject* hand : {leftHand, rightHand}) {
            SceneObject* mesh = InstantiateText(HandMeshes);
            ASSERT_NE(mesh, nullptr);
            mesh->SetParent(hand, false);
        }
        _table.Load();
        Load();
        StageLine("HomeView/StageBand/StageName");
        StageLine("ClearResultView/Banner");
    }
    void TearDown() override {
        _renderer.reset();
        _window.reset();
    }

    // Shows stage 3 of the shipped table on a stage line of the canvas.
    void StageLine(const std::string& path) {
        SceneObject* line = root->Find("IngameCanvas/" + path);
        ASSERT_NE(line, nullptr) << path;
        line->GetComponent<Project::StageLabel>()->Show(3, &_table);
    }
    // The player character at the stage's start, held still; upright, or fallen on its back.
    void PlacePlayer(bool fallen) {
        SceneObject* player = InstantiateText(FigureJson("PlayerCharacter", {0, 0, 0}, {0, 0, 0}, "#2f6fb5"));
        ASSERT_NE(player, nullptr);
        if (fallen) {
            player->GetTransform().SetPosition({0.6f, 0.14f, 0.5f});
            player->GetTransform().SetEulerAngles({-88, 70, 0});
        }
    }
    // The orbiting camera of the result screens, at an angle on its 3 m circle round the player.
    void OrbitCamera(float degrees) {
        const float a = glm::radians(degrees);
        Transform& t = camera->GetTransform();
        t.SetPosition({3 * std::cos(a), 2, 3 * std::sin(a)});
        t.LookAt({0, 1.2f, 0});
    }

    // Draws the frame, compares it with its golden image and saves it for the docs when asked.
    void Check(const std::string& name) {
        _renderer->Draw();
        RgbaImage image;
        ASSERT_TRUE(_renderer->Capture(image));
        EXPECT_TRUE(GlRenderTest::MatchesGolden(image, "ingame-" + name));
        if (const char* folder = std::getenv("QUIVER_DOCS_SCREENSHOTS")) {
            std::string error;
            EXPECT_TRUE(PngFile::Write(std::string(folder) + "/" + name + ".png", image, error)) << error;
        }
    }

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    Project::StageDataLoader _table;
};

TEST_F(IngameScreensRenderTest, HomeScreen) {
    Frame(0);
    Check("home");
}

TEST_F(IngameScreensRenderTest, CatchWithMarkersCountDownCaptionAndHand) {
    root->Find("Hands")->SetActive(true);
    for (const auto& [name, at, euler] :
         {std::tuple<const char*, Vec3, Vec3>{"Arrow_1", {-1.0f, 1.55f, 4.2f}, {4, 158, 0}},
          std::tuple<const char*, Vec3, Vec3>{"Arrow_2", {1.0f, 1.5f, 5.6f}, {3, 200, 0}}})
        ASSERT_NE(InstantiateText(ArrowJson(name, at, euler)), nullptr);
    view->SetPlayingLayout();
    view->ShowTimeCounter(2, true);
    view->ShowCatchMarker();
    Frame(0);
    // The finger is on the right hand marker and has dragged it up and out towards an arrow.
    const Vec2 down = UiScreenOf(*Marker(CharacterPart::RightCatch));
    view->StartDrag(CharacterPart::RightCatch, down, camera->GetTransform().Rotation());
    const Vec2 now = down + Vec2(-40, 70);
    view->UpdateDrag(now);
    view->ShowHand(now);
    Frame(0);
    Check("catch");
}

TEST_F(IngameScreensRenderTest, ClearResultWithItsCelebration) {
    PlacePlayer(false);
    root->Find("Hands")->SetActive(false);
    OrbitCamera(-70);
    view->SetPlayingLayout();
    view->SetClearResultLayout({});
    // 1.6 s: the confetti is in the air and the tap line back at the top of its swing.
    for (int i = 0; i < 48; ++i) Frame(1.0f / 30);
    Check("clear");
}

TEST_F(IngameScreensRenderTest, LoseResult) {
    PlacePlayer(true);
    root->Find("Hands")->SetActive(false);
    OrbitCamera(-86);
    view->SetPlayingLayout();
    view->SetLoseResultLayout({});
    Frame(0);
    Check("lose");
}

}  // namespace
}  // namespace IngameViewTest
