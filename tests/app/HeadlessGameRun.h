#pragma once
// Runs the real game executable headless, as a player's machine would, and reads back what the
// run left: its exit status, its error output and its event log.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/EventLogFile.h"
#include "tests/support/ProgramRun.h"

namespace AppTest {

// What one headless run of the game left.
struct GameRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::string eventText;  // the event log as the game wrote it
    std::string errors;
};

// Runs the game headless with its data folder and event log at those paths, then the arguments;
// its output goes to files in `folder` named after `name`.
inline GameRun RunHeadlessGame(const std::string& folder, const std::string& dataDir, const std::string& eventsPath,
                               const std::string& arguments, const std::string& name = "run") {
    const QuiverTest::ProgramRun program =
        QuiverTest::RunProgram(std::string(QUIVER_EXECUTABLE) + " --headless --data-dir " + dataDir + " --events " +
                                   eventsPath + " " + arguments,
                               folder, name);
    GameRun run;
    run.status = program.status;
    run.errors = program.err;
    run.eventText = QuiverTest::ReadWholeFile(eventsPath);
    run.events = QuiverTest::ReadEventLog(eventsPath);
    return run;
}

// The run's events with that name, in order.
inline std::vector<nlohmann::json> Named(const GameRun& run, const std::string& name) {
    return QuiverTest::EventsNamed(run.events, name);
}

}  // namespace AppTest
