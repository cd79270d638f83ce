#pragma once
// The event log of a headless run: one JSON line per event, with frame and game time.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform {

class EventLog {
public:
    // Starts writing to a file (replacing it); false with a message on the log, the reason
    // included, when it cannot.
    static bool Open(const std::string& path);
    // Stops writing and closes the file (a failure to do so counts as a write failure).
    static void Close();
    // True while a file is open or a mirror is set; callers may skip building fields when not.
    static bool IsOpen();
    // Writes {"frame":F,"time":T,"event":name, ...fields} and flushes it, and hands the line to
    // the mirror when one is set; nothing when neither is there. The first line that cannot be
    // written (a full disk) logs one error, and nothing more goes to the file until the next Open.
    static void Record(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());
    // True when a line or the close failed since the last Open: the log on disk is incomplete.
    static bool HasFailed();
    // The error line of that first failure, or empty.
    static const std::string& Failure();

    // Receives each line (without its line break) besides the file; the web build's console.
    using Mirror = void (*)(const std::string& line);
    // Sends every later line to mirror as well (null stops it); IsOpen is true while one is set.
    static void SetMirror(Mirror mirror);
};

}  // namespace Platform
