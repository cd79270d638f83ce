#pragma once
// Writes every input event the game receives (from the window, an input script or the bot) to a
// file as an input script (docs/headless.md): running that file with --input, the same --seed,
// --dt and --stage replays the run event for event.

#include <cstdio>
#include <string>

#include "platform/input/Input.h"

namespace Platform {
class World;
}

namespace QuiverApp {

class InputRecorder {
public:
    // Starts recording the world's input into path (replacing the file); false with error filled
    // in when the file cannot be written.
    bool Start(Platform::World& world, const std::string& path, std::string& error);
    // Stops listening and closes the file; nothing is lost of what was received.
    ~InputRecorder();

    // The script line for an event that arrives at the start of frame (no line feed).
    static std::string ScriptLine(std::uint64_t frame, const Platform::PointerEvent& event);

private:
    void Write(const Platform::PointerEvent& event);

    Platform::World* _world = nullptr;
    std::FILE* _file = nullptr;
    std::string _path;
};

}  // namespace QuiverApp
