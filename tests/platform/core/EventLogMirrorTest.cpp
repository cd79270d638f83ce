/*
 * Checks that event log lines reach a mirror callback, with or without a file open. Collect
 * appends each line to a list that lives as long as the process, and the log's own state is global
 * too. Each test therefore starts with a MirrorGuard, which empties the list and, on leaving,
 * detaches the mirror and closes the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/EventLog.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string>& Mirrored() {
    static std::vector<std::string> lines;
    return lines;
}
void Collect(const std::string& line) { Mirrored().push_back(line); }

// Clears the mirror and the file however a test ends.
struct MirrorGuard {
    MirrorGuard() { Mirrored().clear(); }
    ~MirrorGuard() {
        Platform::EventLog::SetMirror(nullptr);
        Platform::EventLog::Close();
    }
};

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(EventLogMirrorTest, AMirrorAloneReceivesEveryLineAndCountsAsOpen) {
    MirrorGuard guard;
    ASSERT_FALSE(Platform::EventLog::IsOpen());
    Platform::EventLog::SetMirror(&Collect);
    EXPECT_TRUE(Platform::EventLog::IsOpen());  // callers build their fields for it
    Platform::EventLog::Record("first", {{"n", 1}});
    Platform::EventLog::Record("second");
    ASSERT_EQ(Mirrored().size(), 2u);
    // Parsed before comparing, so the order of the keys in the line does not matter.
    EXPECT_EQ(nlohmann::json::parse(Mirrored()[0]), (nlohmann::json{{"event", "first"}, {"n", 1}}));
    EXPECT_EQ(nlohmann::json::parse(Mirrored()[1])["event"], "second");
    Platform::EventLog::SetMirror(nullptr);
    EXPECT_FALSE(Platform::EventLog::IsOpen());
    // Recording with neither a file nor a mirror is allowed and reaches nobody.
    Platform::EventLog::Record("unseen");
    EXPECT_EQ(Mirrored().size(), 2u);
}

TEST(EventLogMirrorTest, TheFileAndTheMirrorGetTheSameLines) {
    MirrorGuard guard;
    QuiverTest::TempDataFolder folder;
    const std::string path = folder.Path() + "/events.jsonl";
    ASSERT_TRUE(Platform::EventLog::Open(path));
    Platform::EventLog::SetMirror(&Collect);
    Platform::EventLog::Record("vibrate", {{"durationMs", 50}});
    Platform::EventLog::Record("sceneLoaded", {{"scene", "Boot"}});
    Platform::EventLog::Close();
    // getline strips the line ends, so the match also shows that the mirror gets its lines without
    // a newline.
    EXPECT_EQ(ReadLines(path), Mirrored());
    EXPECT_TRUE(Platform::EventLog::IsOpen()) << "closing the file leaves the mirror in force";
}

}  // namespace
