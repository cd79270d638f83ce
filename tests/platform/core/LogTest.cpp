// The log's own lines on standard error: a tool's name in front of each, and a line written once.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace {

using Platform::Log;

// Standard error as written while the default sink is in force (no test sink installed).
class LogOnStandardErrorTest : public ::testing::Test {
protected:
    LogOnStandardErrorTest() : _previous(Log::SetSink({})) {}
    ~LogOnStandardErrorTest() override {
        Log::SetProgramName("");
        Log::SetSink(std::move(_previous));
    }

private:
    Log::Sink _previous;
};

TEST_F(LogOnStandardErrorTest, AToolsNameStartsEachLineAndTheGameWritesNone) {
    ::testing::internal::CaptureStderr();
    Log::Warning("the game's own warning, seen once in this test");
    Log::SetProgramName("stage-check");
    Log::Error("a tool's error,\nseen once in this test");
    Log::Warning("a tool's warning, seen once in this test");
    Log::Warning("a tool's warning, seen once in this test");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: the game's own warning, seen once in this test\n"
              "stage-check: error: a tool's error, seen once in this test\n"
              "stage-check: warning: a tool's warning, seen once in this test\n");
}

}  // namespace
