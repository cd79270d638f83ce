#pragma once
// Reads back an event log file the game wrote (one JSON object a line), for tests that check
// what a run did by its events.
//
//   const auto caught = QuiverTest::EventsNamed(QuiverTest::ReadEventLog(path), "arrowCaught");

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace QuiverTest {

// Every event of the file in file order, blank lines passed over; none when it cannot be read.
inline std::vector<nlohmann::json> ReadEventLog(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

// The events whose "event" field is that name, in their order.
inline std::vector<nlohmann::json> EventsNamed(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& e : events)
        if (e.at("event") == name) found.push_back(e);
    return found;
}

}  // namespace QuiverTest
