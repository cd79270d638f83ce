/*
 * Walks the object trees of the loaded scenes to find which screen is up, where the catch markers
 * are and where enemy arrows appear, and puts it all in screen pixels. BotDriver::Step chains the
 * whole path: it fills the sight, lets the player decide, and queues the resulting events into the
 * world's input. The scratch lists hold plain pointers to scene components, so they are collected
 * anew for each look and mean nothing between looks.
 */
#include "app/BotSightReader.h"

#include <vector>

#include "game/LoadingScene.h"
#include "game/Transition.h"
#include "game/ingame/Arrow.h"
#include "game/ingame/Character.h"
#include "game/ingame/CharacterPart.h"
#include "game/ingame/LayerId.h"
#include "game/ingame/ScreenView.h"
#include "game/ingame/TargetMarker.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace QuiverApp {
namespace {

template <class T>
bool IsShown(Platform::World& world) {
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        Platform::Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
            if (scene.Root(r).GetComponentInChildren<T>()) return true;
    }
    return false;
}

// The list is emptied once and each root then adds to it, so the result spans all loaded scenes.
template <class T>
void Collect(Platform::World& world, std::vector<T*>& out) {
    out.clear();
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        Platform::Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) scene.Root(r).GetComponentsInChildren<T>(out);
    }
}

// True while the loading screen is up or the black fade is drawn: nothing behind them is seen.
bool IsScreenCovered(Platform::World& world, std::vector<Project::Transition*>& faders) {
    if (IsShown<Project::LoadingScene>(world)) return true;
    // The fader lives under the persistent root, outside the loaded scenes.
    faders.clear();
    Platform::Scene& persistent = world.PersistentScene();
    for (std::size_t r = 0; r < persistent.RootCount(); ++r)
        persistent.Root(r).GetComponentsInChildren<Project::Transition>(faders);
    for (const Project::Transition* fader : faders)
        if (fader->IsCovering()) return true;
    return false;
}

}  // namespace

// If several views exist at once the first match decides the screen: a cover, then lose, clear and
// home.
void ReadBotSight(Platform::World& world, BotSight& sight, BotSightScratch& scratch) {
    sight.catchMarkers.clear();
    sight.incomingArrows.clear();
    sight.screenSize = Platform::Screen::Size(world);
    // Only the width sets the scale: 540 pixels across a 1080-pixel reference gives 0.5.
    sight.pixelsPerReferencePixel = sight.screenSize.x / Platform::Canvas::DefaultReferenceWidth;

    // A screen appears once the loading screen and the fade are gone from in front of it.
    if (IsScreenCovered(world, scratch.faders))
        sight.screen = BotSight::Screen::Other;
    else if (IsShown<Project::LoseResultView>(world))
        sight.screen = BotSight::Screen::LoseResult;
    else if (IsShown<Project::ClearResultView>(world))
        sight.screen = BotSight::Screen::ClearResult;
    else if (IsShown<Project::HomeView>(world))
        sight.screen = BotSight::Screen::Home;
    else
        sight.screen = BotSight::Screen::Other;

    Collect(world, scratch.markers);
    for (const Project::TargetMarker* marker : scratch.markers) {
        const Project::CharacterPart part = marker->Part();
        if (part != Project::CharacterPart::LeftCatch && part != Project::CharacterPart::RightCatch) continue;
        // The canvas is drawn over the screen: a UI object's world position is in screen pixels.
        const Platform::Vec3 p = marker->GetTransform().Position();
        sight.catchMarkers.push_back({part == Project::CharacterPart::LeftCatch, {p.x, p.y}});
    }

    // Markers need no camera and are already filled in; without one the arrow list just stays
    // empty.
    const Platform::Camera* camera = Platform::Camera::Main(world);
    if (!camera) return;
    Collect(world, scratch.arrows);
    for (const Project::Arrow* arrow : scratch.arrows) {
        const Project::Character* shooter = arrow->Character();
        // Arrows not yet shot, those without a shooter and those shot by anyone outside the enemy
        // layer are left out. The null test has to come before the shooter's layer is read.
        if (!arrow->IsShooted() || !shooter || shooter->GetSceneObject().Layer() != Project::LayerId::ENEMY) continue;
        const Platform::Vec3 s = camera->WorldToScreenPoint(arrow->GetTransform().Position());
        // A point behind the camera can still project to believable x and y, so depth has to rule
        // it out.
        if (s.z <= 0) continue;  // behind the camera
        sight.incomingArrows.push_back({s.x, s.y});
    }
}

void BotDriver::Step(Platform::World& world) {
    ReadBotSight(world, _sight, _sightScratch);
    // Act only appends, so without this the events of earlier frames would be queued again.
    _events.clear();
    _player.Act(_sight, static_cast<float>(world.GetClock().GameTime()), world.GetClock().DeltaTime(), _events);
    for (const Platform::PointerEvent& event : _events) world.GetInput().Queue(event);
}

}  // namespace QuiverApp
