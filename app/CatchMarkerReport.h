#pragma once
// What a player sees to catch with, written to the event log as "webMarkers" (the web page's
// verbose log): the screen's size, the left and right catch markers' rectangles and the enemy
// arrows in flight, all in the game's pixels (origin bottom left). A browser test presses a ring
// where the game drew it and drags it onto an arrow from these, never from fixed numbers.
//
//   CatchMarkerReport report;
//   report.Record(world);  // after each frame: one event per frame with markers on screen

#include <vector>

#include "app/Bot.h"
#include "app/BotSightReader.h"

namespace Platform {
class World;
}
namespace Project {
class TargetMarker;
}

namespace QuiverApp {

class CatchMarkerReport {
public:
    // Records the frame's event while catch markers are on screen, and one with no markers in
    // the first frame after they left; nothing otherwise, or when no log is open.
    void Record(Platform::World& world);

private:
    BotSight _sight;
    BotSightScratch _sightScratch;
    std::vector<Project::TargetMarker*> _markers;
    bool _wasShown = false;
};

}  // namespace QuiverApp
