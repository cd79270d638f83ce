/*
 * Answers screen size questions from a ScreenSize record kept among a world's services, falling
 * back to the default when there is no world or no record. Reads go through Find, so asking leaves
 * the services as they were; an accepted SetSize makes the record and Reset drops it. The calls
 * without a world pick the current one first, then share the same helpers.
 */
#include "platform/core/Screen.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Platform {
namespace {

// A world's screen size, made the first time it is set; until then the world has the default.
struct ScreenSize {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
};

ScreenSize SizeOf(World& world) {
    const ScreenSize* size = world.Services().Find<ScreenSize>();
    return size ? *size : ScreenSize{};
}

ScreenSize CurrentSize() {
    World* world = World::CurrentOrNull();
    return world ? SizeOf(*world) : ScreenSize{};
}

Vec2 AsVector(const ScreenSize& size) { return {static_cast<float>(size.width), static_cast<float>(size.height)}; }

// Casts before dividing: 540 by 960 gives 0.5625, where integer division would give 0.
float AspectOf(const ScreenSize& size) { return static_cast<float>(size.width) / static_cast<float>(size.height); }

}  // namespace

int Screen::Width() { return CurrentSize().width; }
int Screen::Width(World& world) { return SizeOf(world).width; }
int Screen::Height() { return CurrentSize().height; }
int Screen::Height(World& world) { return SizeOf(world).height; }
Vec2 Screen::Size() { return AsVector(CurrentSize()); }
Vec2 Screen::Size(World& world) { return AsVector(SizeOf(world)); }
float Screen::Aspect() { return AspectOf(CurrentSize()); }
float Screen::Aspect(World& world) { return AspectOf(SizeOf(world)); }

void Screen::SetSize(int width, int height) {
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Errorf("screen size {} x {} is refused: there is no world to draw to", width, height);
        return;
    }
    SetSize(*world, width, height);
}

void Screen::SetSize(World& world, int width, int height) {
    // Refused before Get, so a bad size makes no record, and a stored height stays at least 1 for
    // AspectOf to divide by.
    if (width < 1 || height < 1) {
        const ScreenSize now = SizeOf(world);
        Log::Errorf("screen size {} x {} is refused: both sides must be at least 1 pixel; it stays {} x {}", width,
                    height, now.width, now.height);
        return;
    }
    ScreenSize& size = world.Services().Get<ScreenSize>();
    size.width = width;
    size.height = height;
}

void Screen::Reset() {
    // Releasing the record is enough: SizeOf then finds none and gives the default.
    if (World* world = World::CurrentOrNull()) world->Services().Release<ScreenSize>();
}

}  // namespace Platform
