#pragma once
// The bot's eyes: reads from the running game what a person would see on the screen after the
// last frame, and nothing of the game's inner state: which screen is up, the catch markers on
// screen and the enemy arrows in flight, projected by the game camera.

#include "app/Bot.h"

namespace Platform {
class World;
}

namespace QuiverApp {

// Fills sight from the world's loaded scenes (its lists are cleared first, their storage kept).
void ReadBotSight(Platform::World& world, BotSight& sight);

// One frame of the bot: look, decide, and queue its finger events like a touch screen would.
class BotDriver {
public:
    explicit BotDriver(const BotProfile& profile = BotProfile::Expert()) : _player(profile) {}
    void Step(Platform::World& world);

private:
    BotPlayer _player;
    BotSight _sight;
    std::vector<Platform::PointerEvent> _events;
};

}  // namespace QuiverApp
