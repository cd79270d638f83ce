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
    _world = &world;
    _path = path;
    _failed = false;
    WriteLine("# Recorded input: replay with --input and the same --seed, --dt and --stage.");
    world.GetInput().SetQueueListener([this](const Platform::PointerEvent& event) { Write(event); });
    return true;
}

bool InputRecorder::Finish() {
    if (_world) _world->GetInput().SetQueueListener({});
    _world = nullptr;
    if (_file) {
        const bool closed = std::fclose(_file) == 0;
        _file = nullptr;
        if (!closed && !_failed) Fail(errno);
    }
    return !_failed;
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::Fail(int code) {
    _failed = true;
    Platform::Log::Errorf("input recording '{}' cannot be written: {}; the lines from here on are lost", _path,
                          std::strerror(code));
}

void InputRecorder::WriteLine(const std::string& line) {
    if (_failed || !_file) return;
    if (std::fputs(line.c_str(), _file) < 0 || std::fputc('\n', _file) == EOF || std::fflush(_file) != 0) Fail(errno);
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

void InputRecorder::Write(const Platform::PointerEvent& event) {
    // Events queued between frames arrive at the start of the next one.
    const std::uint64_t frame = _world->GetClock().FrameCount() + 1;
    WriteLine(ScriptLine(frame, event));
}

}  // namespace QuiverApp
