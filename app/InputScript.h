#pragma once
// Scripted touches and clicks for headless runs, one JSON object per line:
//   {"frame": 30, "device": "finger", "action": "down", "position": [540, 960], "id": 0}
// frame: the frame (1 = the first) at whose start the event arrives; device: "finger" or "mouse";
// action: "down", "move", "up" or "cancel"; position: pixels from the bottom-left corner;
// id: the finger (optional, 0). Blank lines and lines starting with '#' are skipped.
// Limits (refused with a line that says them): frame at most MaxFrame, id from 0 to INT_MAX, a
// file of at most MaxFileBytes.
//
// A recording (--record, app/InputRecorder.h) adds what a replay needs beside the events:
//   {"recording": {"build": "quiver 0.1.0 (commit ...)", "seed": 7, "stage": 3}}   once, first
//   {"frame": 1, "dt": 0.016666668}      frame 1 and the frames after it last this many seconds
//   {"frame": 1, "size": [417, 743]}     the screen has this size from frame 1 on
//   {"frame": 90, "pause": true}         the app went to the background (false: came back) before frame 90
//   {"frames": 1800}                     the run lasted 1800 frames (last)
// dt: more than 0 and at most MaxFrameTime; size: whole pixels from 1 to MaxScreenSide.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace QuiverApp {

struct ScriptedEvent {
    std::uint64_t frame = 1;
    Platform::PointerEvent event;
};

// What a recording says about the run it was made of.
struct RecordingHeader {
    std::string build;             // the recording build's version line (empty: not said)
    std::optional<unsigned> seed;  // the random numbers' seed
    std::optional<int> stage;      // the stage number the run started at
};

// The screen's size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// How a frame of a replay is run.
struct FrameConditions {
    float deltaTime = 0;             // its time step
    std::optional<ScreenSize> size;  // the screen's new size when it changes at this frame
};

class InputScript {
public:
    // The last frame a script may name: over 19 days at 60 frames a second, and far enough below
    // the frame counter's range that the frames run after the script cannot wrap it.
    static constexpr std::uint64_t MaxFrame = 100'000'000;
    // The largest script file read: 16 MiB is some 200,000 events.
    static constexpr std::uint64_t MaxFileBytes = 16u << 20;
    // The longest frame a recording may give: a second.
    static constexpr double MaxFrameTime = 1.0;
    // The largest screen side a recording may give, in pixels.
    static constexpr int MaxScreenSide = 16384;

    // Reads a script file; on failure returns none with error naming the file, line and problem.
    // Only a regular file of at most MaxFileBytes is read: a folder, a FIFO or a device is
    // refused without blocking.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    // Parses script text; file names the source in errors.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& file, std::string& error);

    // Queues the events of this frame into input.
    void QueueFrame(std::uint64_t frame, Platform::Input& input);
    // The frame of the last event, or 0 for an empty script.
    std::uint64_t LastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

    // The recording's header, when the script is a recording that has one.
    const std::optional<RecordingHeader>& Header() const { return _header; }
    // How many frames the recorded run lasted, when the recording says.
    std::optional<std::uint64_t> RecordedFrames() const { return _frames; }
    // True when the script gives frame times (dt lines) / screen sizes (size lines).
    bool HasFrameTimes() const { return !_frameTimes.empty(); }
    bool HasSizes() const { return !_sizes.empty(); }
    // The one frame time / screen size all its lines give, or none when it has none or several.
    std::optional<float> OnlyFrameTime() const;
    std::optional<ScreenSize> OnlySize() const;
    // The time step of frame and whether the screen changes size at it; fallback is the step of
    // the frames before the first dt line. Frames are asked for in order, 1 up.
    FrameConditions ConditionsAt(std::uint64_t frame, float fallback);
    // Hands deliver each pause (true) and resume (false) recorded up to frame, in file order.
    template <class Deliver>
    void PausesAt(std::uint64_t frame, Deliver&& deliver) {
        while (_nextPause < _pauses.size() && _pauses[_nextPause].frame <= frame) deliver(_pauses[_nextPause++].value);
    }

private:
    template <class T>
    struct FromFrame {
        std::uint64_t frame;
        T value;
    };

    std::vector<ScriptedEvent> _events;  // sorted by frame, file order within a frame
    std::size_t _next = 0;
    std::optional<RecordingHeader> _header;
    std::optional<std::uint64_t> _frames;
    std::vector<FromFrame<float>> _frameTimes;  // sorted by frame
    std::vector<FromFrame<ScreenSize>> _sizes;  // sorted by frame
    std::vector<FromFrame<bool>> _pauses;       // sorted by frame, file order within a frame
    std::size_t _nextPause = 0;
    std::size_t _nextFrameTime = 0;
    std::size_t _nextSize = 0;
    float _frameTime = 0;
    bool _frameTimeSet = false;
};

}  // namespace QuiverApp
