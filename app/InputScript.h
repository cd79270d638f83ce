#pragma once
// Scripted touches and clicks for headless runs, one JSON object per line:
//   {"frame": 30, "device": "finger", "action": "down", "position": [540, 960], "id": 0}
// frame: the frame (1 = the first) at whose start the event arrives; device: "finger" or "mouse";
// action: "down", "move", "up" or "cancel"; position: pixels from the bottom-left corner;
// id: the finger (optional, 0). Blank lines and lines starting with '#' are skipped.
// Limits (refused with a line that says them): frame at most MaxFrame, id from 0 to INT_MAX, a
// file of at most MaxFileBytes.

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

class InputScript {
public:
    // The last frame a script may name: over 19 days at 60 frames a second, and far enough below
    // the frame counter's range that the frames run after the script cannot wrap it.
    static constexpr std::uint64_t MaxFrame = 100'000'000;
    // The largest script file read: 16 MiB is some 200,000 events.
    static constexpr std::uint64_t MaxFileBytes = 16u << 20;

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

private:
    std::vector<ScriptedEvent> _events;  // sorted by frame, file order within a frame
    std::size_t _next = 0;
};

}  // namespace QuiverApp
