#pragma once
// The bot's eyes: reads from the running game what a person would see on the screen after the
// last frame, and nothing of the game's inner state: which screen is up, the catch markers on
// screen and the enemy arrows in flight, projected by the game camera.

#include <vector>

#include "app/Bot.h"

namespace Platform {
class World;
}
namespace Project {
class Arrow;
class TargetMarker;
class Transition;
}  // namespace Project

namespace QuiverApp {

// The lists ReadBotSight goes through, kept by its caller so that a look allocates nothing once
// they have grown.
struct BotSightScratch {
    std::vector<Project::TargetMarker*> markers;
    std::vector<Project::Arrow*> arrows;
    std::vector<Project::Transition*> faders;
};

// Fills sight from the world's loaded scenes (its lists are cleared first, their storage kept),
// going through scratch's lists.
void ReadBotSight(Platform::World& world, BotSight& sight, BotSightScratch& scratch);

// One frame of the bot: look, decide, and queue its finger events like a touch screen would.
class BotDriver {
public:
    explicit BotDriver(const BotProfile& profile = BotProfile::Expert()) : _player(profile) {}
    void Step(Platform::World& world);

private:
    BotPlayer _player;
    BotSight _sight;
    BotSightScratch _sightScratch;
    std::vector<Platform::PointerEvent> _events;
};

}  // namespace QuiverApp
