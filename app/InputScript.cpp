/*
 * Reads a script or recording into four lists, for pointer events, time steps, screen sizes and
 * pauses, and plays them back frame by frame. Load fetches the text and Parse checks it line by
 * line; the first bad line rejects the whole script with an error naming file and line. Parse then
 * sorts each list by frame, which the playback methods rely on. Each list has its own cursor that
 * only moves forward, so a script can be played once, with frames asked for in rising order.
 */
#include "app/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/FileRead.h"

namespace QuiverApp {
namespace {

// The text of an optional string key: "" when absent, none when present and not a string.
std::optional<std::string> TextOf(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::string();
    if (!found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// True when value is a whole number from low to high.
bool IsWholeNumber(const nlohmann::json& value, std::uint64_t low, std::uint64_t high) {
    // The kind is tested before the value is read: -1 is stored as signed and 3.0 as floating
    // point, so both are refused rather than converted.
    return value.is_number_unsigned() && value.get<std::uint64_t>() >= low && value.get<std::uint64_t>() <= high;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    error.clear();
    std::string text;
    Platform::FileReadError why;
    // The size limit is handed to the reader, so an oversized file is reported from here and never
    // reaches Parse.
    if (!Platform::ReadWholeFile(path, MaxFileBytes, text, why)) {
        switch (why.fault) {
            case Platform::FileReadFault::Missing:
                error = fmt::format("input script '{}' cannot be opened: {}", path, why.why);
                break;
            case Platform::FileReadFault::Directory:
                error = fmt::format("input script '{}' is a folder, not a file", path);
                break;
            case Platform::FileReadFault::NotAFile:
                error = fmt::format("input script '{}' is not a regular file (a device, FIFO or socket)", path);
                break;
            case Platform::FileReadFault::TooLarge:
                error =
                    fmt::format("input script '{}' is {} bytes; the limit is {} bytes", path, why.bytes, MaxFileBytes);
                break;
            case Platform::FileReadFault::Unreadable:
                error = fmt::format("input script '{}' cannot be read: {}", path, why.why);
                break;
        }
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    // Counts blank and comment lines as well, so the number in an error is the one a text editor
    // shows.
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", file, number, what);
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Skipping "\r" makes an empty line of a file with Windows line ends count as blank. A '#'
        // after leading spaces still starts a comment.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // The last argument turns exceptions off, so malformed text comes back as a discarded
        // value. Valid JSON such as [1, 2] is refused too, because the lookups below need an
        // object.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");

        // The first key found in the order recording, frames, dt, pause, size decides what a line
        // is, and the other kinds' keys on it are ignored. That is why a size and a time step for
        // the same frame need two lines.
        if (const auto header = json.find("recording"); header != json.end()) {
            if (!header->is_object()) return fail("\"recording\" must be an object");
            if (script._header) return fail("a second \"recording\" line");
            RecordingHeader read;
            if (const auto build = header->find("build"); build != header->end()) {
                if (!build->is_string()) return fail("\"build\" must be a text");
                read.build = build->get<std::string>();
            }
            if (const auto seed = header->find("seed"); seed != header->end()) {
                // The range is checked before the conversion: with a 32-bit unsigned, 4294967296
                // would otherwise wrap to seed 0.
                if (!IsWholeNumber(*seed, 0, UINT_MAX))
                    return fail(fmt::format("\"seed\" must be a whole number from 0 to {}", UINT_MAX));
                read.seed = seed->get<unsigned>();
            }
            if (const auto stage = header->find("stage"); stage != header->end()) {
                if (!IsWholeNumber(*stage, 1, INT_MAX))
                    return fail(fmt::format("\"stage\" must be a whole number from 1 to {}", INT_MAX));
                read.stage = stage->get<int>();
            }
            script._header = read;
            continue;
        }
        if (const auto frames = json.find("frames"); frames != json.end()) {
            if (!IsWholeNumber(*frames, 1, MaxFrame))
                return fail(fmt::format("\"frames\" must be a whole number from 1 to {}", MaxFrame));
            // A repeated "frames" line is accepted, and the last one in the file counts.
            script._frames = frames->get<std::uint64_t>();
            continue;
        }

        // Every kind of line from here on belongs to a frame, so the frame is checked once for all
        // of them.
        ScriptedEvent scripted;
        const auto frame = json.find("frame");
        // The parser keeps non-negative numbers unsigned and negative ones signed; checking the
        // kind before converting keeps a huge frame from wrapping to a small one.
        if (frame == json.end() || !frame->is_number_unsigned() || frame->get<std::uint64_t>() < 1)
            return fail("\"frame\" must be a whole number of at least 1");
        if (frame->get<std::uint64_t>() > MaxFrame)
            return fail(
                fmt::format("\"frame\" {} is past the last frame a script may name, {}", frame->dump(), MaxFrame));
        scripted.frame = frame->get<std::uint64_t>();

        if (const auto dt = json.find("dt"); dt != json.end()) {
            // Compared as a double, before narrowing to float. A whole 1 is accepted as one
            // second; 1.5 is refused.
            if (!dt->is_number() || !(dt->get<double>() > 0) || dt->get<double>() > MaxFrameTime)
                return fail(fmt::format("\"dt\" must be a number of seconds above 0 and at most {:g}", MaxFrameTime));
            script._frameTimes.push_back({scripted.frame, dt->get<float>()});
            continue;
        }
        if (const auto pause = json.find("pause"); pause != json.end()) {
            if (!pause->is_boolean()) return fail("\"pause\" must be true or false");
            script._pauses.push_back({scripted.frame, pause->get<bool>()});
            continue;
        }
        if (const auto size = json.find("size"); size != json.end()) {
            // The length is tested before the elements are read, since indexing a constant JSON
            // array past its end is undefined.
            if (!size->is_array() || size->size() != 2 || !IsWholeNumber((*size)[0], 1, MaxScreenSide) ||
                !IsWholeNumber((*size)[1], 1, MaxScreenSide))
                return fail(
                    fmt::format("\"size\" must be [width, height] in whole pixels from 1 to {}", MaxScreenSide));
            script._sizes.push_back({scripted.frame, {(*size)[0].get<int>(), (*size)[1].get<int>()}});
            continue;
        }

        // A missing key gives "" and a value that is not a string gives none. Neither equals an
        // accepted word, so both end in the same error; "action" below works alike.
        const auto device = TextOf(json, "device");
        if (device == "finger")
            scripted.event.device = Platform::PointerEvent::Device::Finger;
        else if (device == "mouse")
            scripted.event.device = Platform::PointerEvent::Device::Mouse;
        else
            return fail("\"device\" must be \"finger\" or \"mouse\"");

        const auto action = TextOf(json, "action");
        if (action == "down")
            scripted.event.action = Platform::PointerEvent::Action::Down;
        else if (action == "move")
            scripted.event.action = Platform::PointerEvent::Action::Move;
        else if (action == "up")
            scripted.event.action = Platform::PointerEvent::Action::Up;
        else if (action == "cancel")
            scripted.event.action = Platform::PointerEvent::Action::Cancel;
        else
            return fail("\"action\" must be \"down\", \"move\", \"up\" or \"cancel\"");

        const auto position = json.find("position");
        // The limit is the largest float, about 3.4e38: a coordinate of 1e39 fits a double but not
        // the float it is stored in.
        auto isCoordinate = [](const nlohmann::json& value) {
            return value.is_number() && std::fabs(value.get<double>()) <= FLT_MAX;
        };
        if (position == json.end() || !position->is_array() || position->size() != 2 || !isCoordinate((*position)[0]) ||
            !isCoordinate((*position)[1]))
            return fail("\"position\" must be [x, y] in pixels");
        scripted.event.position = {(*position)[0].get<float>(), (*position)[1].get<float>()};

        const auto id = json.find("id");
        if (id != json.end()) {
            if (!id->is_number_integer()) return fail("\"id\" must be a whole number");
            // Two steps give two messages: 1.5 is not a whole number, while -1 and 3000000000 are
            // whole but out of range. The unsigned test comes first so that -1 is not read as a
            // huge id.
            if (!id->is_number_unsigned() || id->get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX))
                return fail(fmt::format("\"id\" {} is outside the finger ids 0 to {}", id->dump(), INT_MAX));
            scripted.event.id = id->get<int>();
        }
        script._events.push_back(scripted);
    }
    // Lines may stand in any frame order. Stability matters within a frame: a down and an up both
    // at frame 30 must stay in that order, or the press would end before it began.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    // For time steps and sizes, stability means that of two lines for the same frame the later one
    // in the file wins.
    std::stable_sort(script._frameTimes.begin(), script._frameTimes.end(), byFrame);
    std::stable_sort(script._sizes.begin(), script._sizes.end(), byFrame);
    std::stable_sort(script._pauses.begin(), script._pauses.end(), byFrame);
    // Text with only blank and comment lines also arrives here and gives an empty script, not an
    // error.
    return script;
}

std::optional<float> InputScript::OnlyFrameTime() const {
    if (_frameTimes.empty()) return std::nullopt;
    // Repeated lines with an equal value still count as one frame time; a single differing line
    // gives none.
    for (const auto& line : _frameTimes)
        if (line.value != _frameTimes.front().value) return std::nullopt;
    return _frameTimes.front().value;
}

std::optional<ScreenSize> InputScript::OnlySize() const {
    if (_sizes.empty()) return std::nullopt;
    for (const auto& line : _sizes)
        if (line.value.width != _sizes.front().value.width || line.value.height != _sizes.front().value.height)
            return std::nullopt;
    return _sizes.front().value;
}

FrameConditions InputScript::ConditionsAt(std::uint64_t frame, float fallback) {
    // The last line at or before the frame wins, as the recorder wrote them in order.
    while (_nextFrameTime < _frameTimes.size() && _frameTimes[_nextFrameTime].frame <= frame) {
        _frameTime = _frameTimes[_nextFrameTime++].value;
        _frameTimeSet = true;
    }
    FrameConditions conditions;
    conditions.deltaTime = _frameTimeSet ? _frameTime : fallback;
    while (_nextSize < _sizes.size() && _sizes[_nextSize].frame <= frame) conditions.size = _sizes[_nextSize++].value;
    return conditions;
}

// Testing for "at or before" delivers events of a frame that was passed over late instead of
// letting them block the ones behind them. The cursor moves past each event, so asking twice for a
// frame queues nothing the second time.
void InputScript::QueueFrame(std::uint64_t frame, Platform::Input& input) {
    while (_next < _events.size() && _events[_next].frame <= frame) input.Queue(_events[_next++].event);
}

}  // namespace QuiverApp
