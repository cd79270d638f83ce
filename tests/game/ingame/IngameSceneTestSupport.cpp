/*
 * Plays the in-game scene the way a person would: it boots to the home screen, queues finger
 * events and steps the world in frames of Dt until a condition holds. Touches and frames go
 * together, since a queued event needs a following frame to be acted on. BootToHome comes first,
 * because the later steps dereference Scene() unchecked. From there a tap leads to the catch
 * window, where CatchEveryArrow steers the marker by reading marker and arrow positions back in
 * screen pixels.
 */
#include "tests/game/ingame/IngameSceneTestSupport.h"

#include <cmath>
#include <vector>

#include "game/ingame/Arrow.h"
#include "game/ingame/Character.h"
#include "game/ingame/CharacterPart.h"
#include "game/ingame/LayerId.h"
#include "game/ingame/TargetMarker.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace IngameTest {

using Platform::PointerEvent;
using Platform::Vec2;

namespace {

template <class T>
std::vector<T*> InLoadedScenes(Platform::World& world) {
    std::vector<T*> found;
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        Platform::Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) scene.Root(r).GetComponentsInChildren<T>(found);
    }
    return found;
}

}  // namespace

GameFixture::GameFixture() {
    SaveStore::ResetForTests();
    Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    Project::RegisterGameComponents();
    world.SetSceneSource(std::make_unique<Platform::JsonSceneSource>());
}

GameFixture::~GameFixture() {
    SaveStore::ResetForTests();
    Platform::Resources::SetAssetRoot("");
}

// The ASSERTs return only from this function, so after a failed boot the calling test still runs
// on.
void GameFixture::BootToHome(int stageId) {
    ASSERT_TRUE(world.OpenScene("Boot"));
    // As --stage does: the boot reads the saved number again before it asks for the game.
    Data().SetStageId(stageId);
    Data().SavePlayData();
    ASSERT_TRUE(RunUntil([&] { return Scene() && Access::GetState(*Scene()) == State::Home; }, 5));
    // The loading screen's fade has cleared.
    ASSERT_TRUE(RunUntil([&] { return world.SceneCount() == 1; }, 2));
}

// Null while the scene is absent, as during a load, so a predicate that spans a reload must test
// the result before using it.
Project::IngameScene* GameFixture::Scene() const {
    Platform::Scene* scene = world.SceneByName("Ingame");
    Platform::SceneObject* root = scene ? scene->FindRoot("Ingame") : nullptr;
    return root ? root->GetComponent<Project::IngameScene>() : nullptr;
}

void GameFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(Dt);
}

// Steps before it checks, so a condition that already holds still costs one frame. The limit
// rounds up to whole frames; a limit of zero runs none and returns false.
bool GameFixture::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    const int frames = static_cast<int>(std::ceil(maxSeconds / Dt));
    for (int i = 0; i < frames; ++i) {
        world.Frame(Dt);
        if (pred()) return true;
    }
    return false;
}

void GameFixture::FingerDown(Vec2 at) {
    world.GetInput().Queue({PointerEvent::Device::Finger, PointerEvent::Action::Down, 0, at});
}
void GameFixture::FingerMove(Vec2 at) {
    world.GetInput().Queue({PointerEvent::Device::Finger, PointerEvent::Action::Move, 0, at});
}
void GameFixture::FingerUp(Vec2 at) {
    world.GetInput().Queue({PointerEvent::Device::Finger, PointerEvent::Action::Up, 0, at});
}

// Press and release fall in separate frames, so the game has moved on two frames by the return.
void GameFixture::Tap(Vec2 at) {
    FingerDown(at);
    Frames(1);
    FingerUp(at);
    Frames(1);
}

bool GameFixture::StartAndWaitForCatchWindow(float maxSeconds) {
    Tap();
    return RunUntil([&] { return Access::GetPhase(*Scene()) == Phase::CatchControl; }, maxSeconds);
}

// Gives (-1, -1) when no marker has the wanted part.
Vec2 GameFixture::CatchMarkerOnScreen(bool left) const {
    const auto wanted = left ? Project::CharacterPart::LeftCatch : Project::CharacterPart::RightCatch;
    for (const Project::TargetMarker* marker :
         InLoadedScenes<Project::TargetMarker>(const_cast<Platform::World&>(world)))
        if (marker->Part() == wanted) {
            // The canvas is drawn over the screen: its objects' world positions are pixels.
            const Platform::Vec3 p = marker->GetTransform().Position();
            return {p.x, p.y};
        }
    return {-1, -1};
}

std::vector<Vec2> GameFixture::ArrowsOnScreen() const {
    std::vector<Vec2> out;
    const Platform::Camera* camera = Platform::Camera::Main();
    for (const Project::Arrow* arrow : InLoadedScenes<Project::Arrow>(const_cast<Platform::World&>(world))) {
        const Project::Character* shooter = arrow->Character();
        // Arrows not yet shot, without a shooter or shot from another layer are no targets for the
        // marker.
        if (!arrow->IsShooted() || !shooter || shooter->GetSceneObject().Layer() != Project::LayerId::ENEMY) continue;
        const Platform::Vec3 s = camera->WorldToScreenPoint(arrow->GetTransform().Position());
        out.push_back({s.x, s.y});
    }
    return out;
}

bool GameFixture::CatchEveryArrow() {
    Project::IngameScene& scene = *Scene();
    Vec2 finger = CatchMarkerOnScreen(false);
    FingerDown(finger);
    Frames(1);
    // Closed loop, as a person's eye and hand: move the finger by what the marker still misses.
    for (int frame = 0; frame < 200 && Access::GetPhase(scene) == Phase::CatchControl; ++frame) {
        // The state can leave Playing while the phase still reads CatchControl, so the loop
        // condition alone would not stop here.
        if (Access::GetState(scene) != State::Playing) break;
        const std::vector<Vec2> arrows = ArrowsOnScreen();
        if (arrows.empty()) {
            // Waiting frames count towards the 200 as well.
            Frames(1);
            continue;
        }
        const Vec2 marker = CatchMarkerOnScreen(false);
        // Half the remaining gap is added to the finger's own position, so the finger need not sit
        // exactly on the marker. With the marker at 100 and the arrow at 180 the finger moves 40;
        // if the marker follows one to one, the next step is 20.
        finger += (arrows.front() - marker) * 0.5f;
        FingerMove(finger);
        Frames(1);
    }
    FingerUp(finger);
    Frames(1);
    // Leaving the window counts as a catch only while still Playing; a lost stage or 200 frames
    // used up inside the window gives false.
    return Access::GetState(scene) == State::Playing && Access::GetPhase(scene) != Phase::CatchControl;
}

}  // namespace IngameTest
