#pragma once
// Scripted touches and clicks for headless runs, one JSON object per line:
//   {"frame": 30, "device": "finger", "action": "down", "position": [540, 960], "id": 0}
// frame: the frame (1 = the first) at whose start the event arrives; device: "finger" or "mouse";
// action: "down", "move", "up" or "cancel"; position: pixels from the bottom-left corner;
// id: the finger (optional, 0). Blank lines and lines starting with '#' are skipped.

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
    // Reads a script file; on failure returns none with error naming the file, line and problem.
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
