#pragma once
// The event log of a headless run: one JSON line per event, with frame and game time.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform {

class EventLog {
public:
    // Starts writing to a file (replacing it); false with a message on the log when it cannot.
    static bool Open(const std::string& path);
    // Stops writing and closes the file.
    static void Close();
    // True while a file is open or a mirror is set; callers may skip building fields when not.
    static bool IsOpen();
    // Writes {"frame":F,"time":T,"event":name, ...fields}; nothing when no file is open and no
    // mirror is set.
    static void Record(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

    // Receives each line (without its line break) besides the file; the web build's console.
    using Mirror = void (*)(const std::string& line);
    // Sends every later line to mirror as well (null stops it); IsOpen is true while one is set.
    static void SetMirror(Mirror mirror);
};

}  // namespace Platform
