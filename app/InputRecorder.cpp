/*
 * Turns a live run into text lines that InputScript::Parse can read back. Start opens the file and
 * hooks the world's input, so pointer events are written as they are queued, while the game loop
 * itself reports time steps, sizes and pauses. Lines about a frame carry the number of the next
 * one, the world's frame count plus one. The first failed write sets _failed, which silences all
 * later writes and becomes the result of Finish. Finish needs the world Start was given, so it
 * must run, at the latest from the destructor, while that world exists.
 */
#include "app/InputRecorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace QuiverApp {
namespace {

const char* DeviceName(Platform::PointerEvent::Device device) {
    return device == Platform::PointerEvent::Device::Finger ? "finger" : "mouse";
}

// InputScript::Parse compares against these exact words, so a spelling changed here must change
// there too or new recordings are refused.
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
    // From zeros, a first frame of 1/60 s on a 417 by 743 screen differs in both, so BeginFrame
    // writes a size line and a dt line for it.
    _lastDeltaTime = 0;
    _lastWidth = _lastHeight = 0;
    WriteLine("# Recorded input: replay with quiver --headless --input FILE (docs/headless.md).");
    // The listener holds this, so the recorder must stay at the same address until Finish removes
    // it.
    world.GetInput().SetQueueListener([this](const Platform::PointerEvent& event) { Write(event); });
    return true;
}

// An unset seed or stage is left out of the line. Parse refuses a second header, so this may be
// called once per file.
void InputRecorder::WriteHeader(const RecordingHeader& header) {
    nlohmann::json fields = {{"build", header.build}};
    if (header.seed) fields["seed"] = *header.seed;
    if (header.stage) fields["stage"] = *header.stage;
    WriteLine(nlohmann::json{{"recording", fields}}.dump());
}

void InputRecorder::BeginFrame(float deltaTime) {
    if (!_world || _failed) return;
    const std::uint64_t frame = _world->GetClock().FrameCount() + 1;
    const int width = Platform::Screen::Width(), height = Platform::Screen::Height();
    if (width != _lastWidth || height != _lastHeight) {
        _lastWidth = width;
        _lastHeight = height;
        fmt::format_to(std::back_inserter(_line), "{{\"frame\":{},\"size\":[{},{}]}}", frame, width, height);
        WriteBuiltLine();
    }
    // Compared bit for bit: a replay must step exactly the same float.
    if (std::memcmp(&deltaTime, &_lastDeltaTime, sizeof deltaTime) != 0) {
        _lastDeltaTime = deltaTime;
        // The shortest text that reads back as the same float.
        fmt::format_to(std::back_inserter(_line), "{{\"frame\":{},\"dt\":{}}}", frame, deltaTime);
        WriteBuiltLine();
    }
}

void InputRecorder::NoteAppPause(bool paused) {
    if (!_world || _failed) return;
    fmt::format_to(std::back_inserter(_line), "{{\"frame\":{},\"pause\":{}}}", _world->GetClock().FrameCount() + 1,
                   paused);
    WriteBuiltLine();
}

void InputRecorder::WriteBuiltLine() {
    _line.push_back('\n');
    if (_file && !_failed &&
        (std::fwrite(_line.data(), 1, _line.size(), _file) != _line.size() || std::fflush(_file) != 0))
        Fail(errno);
    // Cleared even when the write failed or was skipped, or the next line would be appended to
    // this one.
    _line.clear();
}

bool InputRecorder::Finish() {
    // Parse refuses a "frames" below 1, so a run that ended before its first frame gets no such
    // line.
    if (_world && _file && !_failed && _world->GetClock().FrameCount() > 0)
        WriteLine(nlohmann::json{{"frames", _world->GetClock().FrameCount()}}.dump());
    if (_world) _world->GetInput().SetQueueListener({});
    // With _world and _file both null, a later call, the destructor's included, touches nothing
    // and only repeats the result.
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
