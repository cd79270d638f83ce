#include "app/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace QuiverApp {

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("input script '{}' cannot be opened", path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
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
        if (frame == json.end() || !frame->is_number_integer() || frame->get<long long>() < 1)
            return fail("\"frame\" must be a whole number of at least 1");
        scripted.frame = frame->get<std::uint64_t>();

        const std::string device = json.value("device", "");
        if (device == "finger")
            scripted.event.device = Platform::PointerEvent::Device::Finger;
        else if (device == "mouse")
            scripted.event.device = Platform::PointerEvent::Device::Mouse;
        else
            return fail("\"device\" must be \"finger\" or \"mouse\"");

        const std::string action = json.value("action", "");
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
        if (position == json.end() || !position->is_array() || position->size() != 2 || !(*position)[0].is_number() ||
            !(*position)[1].is_number())
            return fail("\"position\" must be [x, y] in pixels");
        scripted.event.position = {(*position)[0].get<float>(), (*position)[1].get<float>()};

        const auto id = json.find("id");
        if (id != json.end()) {
            if (!id->is_number_integer()) return fail("\"id\" must be a whole number");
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
