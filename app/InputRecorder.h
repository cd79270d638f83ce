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
    // Stops listening and closes the file; false when a line or the close failed (the recording
    // is incomplete; the first failure was logged as an error). Later calls return the same.
    bool Finish();
    // Finishes, if Finish was not called.
    ~InputRecorder();
    // True when a line could not be written (the first failure was logged as an error, and
    // nothing more is written).
    bool HasFailed() const { return _failed; }

    // The script line for an event that arrives at the start of frame (no line feed).
    static std::string ScriptLine(std::uint64_t frame, const Platform::PointerEvent& event);

private:
    void Write(const Platform::PointerEvent& event);
    // Writes one line and flushes it, so a full disk is found on the line it cuts.
    void WriteLine(const std::string& line);
    // Logs the first failure and stops writing.
    void Fail(int code);

    Platform::World* _world = nullptr;
    std::FILE* _file = nullptr;
    std::string _path;
    bool _failed = false;
};

}  // namespace QuiverApp
