#pragma once
// The shipped in-game canvas template placed the way the in-game scene places it: a game camera
// at the counter-attack anchor with the camera fader and the clear celebration on it, the two
// first-person hand anchors where the scene holds them during the catch, a dummy body with the
// six dodge parts, and the canvas with its view wired to the camera and the celebration.
//
// The camera and hand placement is the one proposed for the in-game scene (see kCameraPosition
// below): at that distance the drag scale of the markers (0.002 world units per reference pixel)
// keeps a dragged catch marker under the finger.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/GameComponents.h"
#include "game/ingame/CameraFader.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/MarkerAnchors.h"
#include "game/ingame/TargetMarker.h"
#include "game/ingame/TargetMarkerGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TemplateLibrary.h"
#include "platform/resources/TemplateParser.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"
#include "tests/support/TestSupport.h"

namespace IngameViewTest {

using namespace Platform;

// The counter-attack camera anchor: 3.2 m behind the player and 2 m up, pitched 8 degrees down,
// with a 60 degree vertical field of view.
inline const Vec3 kCameraPosition{0, 2.0f, -3.2f};
inline const Vec3 kCameraEuler{8, 0, 0};
constexpr float kCameraFieldOfView = 60;
// The hands' object sits on the same anchor, scaled up about the camera's eye: the hands look
// exactly as they would 0.55 m in front of the camera, yet stand 0.55 x 6.05 = 3.33 m away, the
// depth at which 0.002 world units span one reference pixel on screen (3.33 m x 2 tan 30 degrees
// = 3.84 m of view height over 1920 pixels). The marker of a dragged hand then stays under the
// finger.
constexpr float kHandsScale = 6.05f;
inline const Vec3 kLeftHandLocal{-0.11f, -0.2f, 0.55f};
inline const Vec3 kRightHandLocal{0.11f, -0.2f, 0.55f};

// A template made from text, instantiated under the active scene with the real asset folder.
inline SceneObject* InstantiateText(const std::string& text) {
    TemplateParser parser(ComponentRegistry::Global(), [](const std::string& path, std::string& error) {
        return TemplateLibrary::Instance()->Load(path, error);
    });
    TemplateDocument document;
    std::string error;
    if (!parser.ParseTemplate(nlohmann::json::parse(text), "rig", "Rig", document, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    const ObjectTemplate rig("Test/Rig", std::move(document));
    return Resources::Instantiate(rig);
}

// [x, y, z] for a template's text.
inline std::string Json(const Vec3& v) { return nlohmann::json{v.x, v.y, v.z}.dump(); }

struct IngameCanvasRig : ::testing::Test {
    World world;
    QuiverTest::LogCapture log;
    SceneObject* root = nullptr;
    Camera* camera = nullptr;
    Project::CameraFader* fader = nullptr;
    Project::IngameView* view = nullptr;
    Project::TargetMarkerGroup* group = nullptr;
    SceneObject* leftHand = nullptr;
    SceneObject* rightHand = nullptr;
    Vec3 leftHandStart{0};  // world positions of the hands as placed
    Vec3 rightHandStart{0};
    Project::MarkerAnchors anchors;

    IngameCanvasRig() {
        Screen::Reset();
        Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
        Project::RegisterGameComponents();
        world.CreateScene("Ingame");
        SceneObject* events = SceneObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
        using nlohmann::json;
        const auto vec = [](const Vec3& v) { return json{v.x, v.y, v.z}; };
        json rig = json::parse(R"({ "name": "Rig", "children": [
            { "name": "GameCamera",
              "components": [ { "type": "Camera", "backgroundColor": [0.53, 0.72, 0.86, 1] },
                              { "type": "CameraFader", "camera": "GameCamera#Camera" } ],
              "children": [ { "template": "Ingame/UI/ClearCelebration", "position": [0, -0.6, 4] } ] },
            { "name": "Hands", "children": [ { "name": "LeftFPHand" }, { "name": "RightFPHand" } ] },
            { "name": "Player", "children": [
                { "name": "Head", "position": [0, 1.7, 0] }, { "name": "Body", "position": [0, 1.1, 0] },
                { "name": "LeftHand", "position": [-0.45, 1.1, 0] }, { "name": "RightHand", "position": [0.45, 1.1, 0] },
                { "name": "LeftFoot", "position": [-0.15, 0.1, 0] }, { "name": "RightFoot", "position": [0.15, 0.1, 0] } ] },
            { "template": "Ingame/UI/IngameCanvas",
              "override": { "#IngameView": { "gameCamera": "GameCamera#Camera",
                                             "clearResultEffect": "GameCamera/ClearCelebration#ParticleSystem" } } } ] })");
        json& cameraObject = rig["children"][0];
        cameraObject["position"] = vec(kCameraPosition);
        cameraObject["rotation"] = vec(kCameraEuler);
        cameraObject["components"][0]["fieldOfView"] = kCameraFieldOfView;
        json& hands = rig["children"][1];
        hands["position"] = vec(kCameraPosition);
        hands["rotation"] = vec(kCameraEuler);
        hands["scale"] = vec(Vec3(kHandsScale));
        hands["children"][0]["position"] = vec(kLeftHandLocal);
        hands["children"][1]["position"] = vec(kRightHandLocal);
        const std::string text = rig.dump();
        root = InstantiateText(text);
        if (!root) return;
        camera = root->Find("GameCamera")->GetComponent<Camera>();
        fader = root->Find("GameCamera")->GetComponent<Project::CameraFader>();
        view = root->Find("IngameCanvas")->GetComponent<Project::IngameView>();
        group = view ? view->GetTargetMarkerGroup() : nullptr;
        leftHand = root->Find("Hands/LeftFPHand");
        rightHand = root->Find("Hands/RightFPHand");
        leftHandStart = leftHand->GetTransform().Position();
        rightHandStart = rightHand->GetTransform().Position();
        const char* parts[] = {"Head", "Body", "LeftHand", "RightHand", "LeftFoot", "RightFoot"};
        for (int i = 0; i < 6; ++i) {
            Transform& part = root->Find(std::string("Player/") + parts[i])->GetTransform();
            anchors.anchors[i] = {&part, &part};
        }
        // The catch parts are the first-person hands themselves, as Character::SetFPHand makes them.
        anchors[Project::CharacterPart::LeftCatch] = {&leftHand->GetTransform(), &leftHand->GetTransform()};
        anchors[Project::CharacterPart::RightCatch] = {&rightHand->GetTransform(), &rightHand->GetTransform()};
    }
    ~IngameCanvasRig() override {
        Resources::SetAssetRoot("");
        Screen::Reset();
    }

    // The in-game scene's load: bind and hide, playing layout, then the home layout.
    void Load(Callback onHomeTap = {}) {
        ASSERT_NE(view, nullptr) << "the canvas template did not load";
        view->Initialize(anchors);
        view->SetPlayingLayout();
        view->SetHomeLayout(std::move(onHomeTap));
    }

    void Frame(float seconds = 1.0f / 60.0f) { world.Frame(seconds); }

    Project::TargetMarker* Marker(Project::CharacterPart part) const { return group->MarkerOf(part); }

    // Where an object's world position lands on the screen, in pixels.
    Vec2 ScreenOf(const Transform& transform) const {
        const Vec3 s = camera->WorldToScreenPoint(transform.Position());
        return {s.x, s.y};
    }
    // Where a UI element's centre is on the screen (world positions under the canvas are pixels).
    static Vec2 UiScreenOf(const Component& element) {
        const Vec3 p = element.GetTransform().Position();
        return {p.x, p.y};
    }
};

}  // namespace IngameViewTest
