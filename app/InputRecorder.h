#pragma once
// Writes every input event the game receives (from the window, an input script or the bot) to a
// file as an input script (docs/headless.md), with what a replay needs besides: the build, the
// seed and the stage in a header, each frame's time step and the screen's size whenever they
// change, the app's pauses and resumes, and the number of frames at the end. `quiver --headless --input FILE` then
// replays the run exactly, a window's run as well as a headless one.

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "app/InputScript.h"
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
    // Writes the header line once the game is set up (its seed and first stage known).
    void WriteHeader(const RecordingHeader& header);
    // Called before each frame is run with its time step: writes the time step and the screen's
    // size when they differ from the last ones written. Allocates nothing.
    void BeginFrame(float deltaTime);
    // The app went to the background (true) or came back (false): written for the next frame,
    // which delivers it.
    void NoteAppPause(bool paused);
    // Writes how many frames ran, stops listening and closes the file; false when a line or the
    // close failed (the recording is incomplete; the first failure was logged as an error).
    // Later calls return the same.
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
    // Writes the line being built in _line (its line feed added here) and clears it.
    void WriteBuiltLine();
    // Logs the first failure and stops writing.
    void Fail(int code);

    Platform::World* _world = nullptr;
    std::FILE* _file = nullptr;
    std::string _path;
    bool _failed = false;
    fmt::memory_buffer _line;  // a frame's line, built without the heap
    float _lastDeltaTime = 0;
    int _lastWidth = 0;
    int _lastHeight = 0;
};

}  // namespace QuiverApp
