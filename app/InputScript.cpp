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

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    error.clear();
    std::string text;
    Platform::FileReadError why;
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
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", file, number, what);
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");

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
            if (!id->is_number_unsigned() || id->get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX))
                return fail(fmt::format("\"id\" {} is outside the finger ids 0 to {}", id->dump(), INT_MAX));
            scripted.event.id = id->get<int>();
        }
        script._events.push_back(scripted);
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::QueueFrame(std::uint64_t frame, Platform::Input& input) {
    while (_next < _events.size() && _events[_next].frame <= frame) input.Queue(_events[_next++].event);
}

}  // namespace QuiverApp
