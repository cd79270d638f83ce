/*
 * Turns each pointer event queued on the world's input into one JSON line of a script file. Start
 * opens the file and installs a listener that holds this object's address; from then on Write
 * stamps each event with a frame number and has ScriptLine format it. The destructor uses the
 * world again, so the recorder must be destroyed before the world and must stay at one address
 * while it records.
 */
#include "app/InputRecorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace QuiverApp {
namespace {

const char* DeviceName(Platform::PointerEvent::Device device) {
    return device == Platform::PointerEvent::Device::Finger ? "finger" : "mouse";
}

const char* ActionName(Platform::PointerEvent::Action action) {
    switch (action) {
        case Platform::PointerEvent::Action::Down:
            return "down";
        case Platform::PointerEvent::Action::Move:
            return "move";
        case Platform::PointerEvent::Action::Up:
            return "up";
        case Platform::PointerEvent::Action::Cancel:
            return "cancel";
    }
    return "cancel";
}

}  // namespace

bool InputRecorder::Start(Platform::World& world, const std::string& path, std::string& error) {
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = fmt::format("cannot write the input recording '{}': {}", path, std::strerror(errno));
        return false;
    }
    // Set only once the file is open: after a failed Start both pointers are null and the
    // destructor does nothing.
    _world = &world;
    _path = path;
    // The leading '#' makes InputScript::Parse skip this line, so the file replays unedited.
    std::fputs("# Recorded input: replay with --input and the same --seed, --dt and --stage.\n", _file);
    world.GetInput().SetQueueListener([this](const Platform::PointerEvent& event) { Write(event); });
    return true;
}

InputRecorder::~InputRecorder() {
    // The listener goes first, or an event queued later would be written to a closed file.
    if (_world) _world->GetInput().SetQueueListener({});
    if (_file && std::fclose(_file) != 0)
        Platform::Log::Errorf("the input recording '{}' may be incomplete: {}", _path, std::strerror(errno));
}

std::string InputRecorder::ScriptLine(std::uint64_t frame, const Platform::PointerEvent& event) {
    // Positions keep every bit of the float, so a replay presses exactly where the run did.
    nlohmann::json line = {{"frame", frame},
                           {"device", DeviceName(event.device)},
                           {"action", ActionName(event.action)},
                           {"position", {event.position.x, event.position.y}}};
    if (event.device == Platform::PointerEvent::Device::Finger && event.id != 0) line["id"] = event.id;
    return line.dump();
}

// Needs the world and file that Start sets before it installs the listener. With 29 frames
// counted, an event is written as frame 30.
void InputRecorder::Write(const Platform::PointerEvent& event) {
    // Events queued between frames arrive at the start of the next one.
    const std::uint64_t frame = _world->GetClock().FrameCount() + 1;
    const std::string line = ScriptLine(frame, event);
    std::fputs(line.c_str(), _file);
    std::fputc('\n', _file);
}

}  // namespace QuiverApp
