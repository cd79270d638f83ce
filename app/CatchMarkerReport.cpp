/*
 * Logs the catch markers' rectangles and the arrows in flight for each frame worth reporting. The
 * bot's reader decides whether markers are showing and supplies the screen size and arrows; a
 * second walk over the scenes then fetches the markers' rectangles, since the sight holds only one
 * point for each. One flag carries over between calls to tell when the markers have just gone.
 */
#include "app/CatchMarkerReport.h"

#include <algorithm>

#include "app/BotSightReader.h"
#include "game/ingame/CharacterPart.h"
#include "game/ingame/TargetMarker.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace QuiverApp {

void CatchMarkerReport::Record(Platform::World& world) {
    if (!Platform::EventLog::IsOpen()) return;
    ReadBotSight(world, _sight, _sightScratch);
    const bool shown = !_sight.catchMarkers.empty();
    if (!shown && !_wasShown) return;
    _wasShown = shown;

    _markers.clear();
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        Platform::Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) scene.Root(r).GetComponentsInChildren(_markers);
    }
    nlohmann::json markers = nlohmann::json::array();
    for (const Project::TargetMarker* marker : _markers) {
        const Project::CharacterPart part = marker->Part();
        if (part != Project::CharacterPart::LeftCatch && part != Project::CharacterPart::RightCatch) continue;
        // A marker without a rectangle is left out of the list, but the event is still recorded.
        const auto* rect = marker->GetSceneObject().GetComponent<Platform::RectTransform>();
        if (!rect) continue;
        // Under a screen-space canvas the corners are screen pixels: lower left and upper right.
        const auto corners = rect->WorldCorners();
        // Taking the smaller and larger of opposite corners keeps width and height from going
        // negative when a rectangle is mirrored: x values of 300 and 200 give left 200 and width
        // 100.
        const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
        const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
        markers.push_back({{"hand", part == Project::CharacterPart::LeftCatch ? "left" : "right"},
                           {"rect", {left, bottom, right - left, top - bottom}}});
    }
    nlohmann::json arrows = nlohmann::json::array();
    for (const Platform::Vec2& arrow : _sight.incomingArrows) arrows.push_back({arrow.x, arrow.y});
    Platform::EventLog::Record("webMarkers", {{"screen", {_sight.screenSize.x, _sight.screenSize.y}},
                                              {"markers", std::move(markers)},
                                              {"arrows", std::move(arrows)}});
}

}  // namespace QuiverApp
