// A process killed while it saves never leaves a store file that does not load: a child saves in
// a loop and is killed at random moments, and the parent checks what is on disk each time.

#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

#include "storage/SaveStore.h"
#include "tests/storage/SaveStoreTestSupport.h"

namespace {

using Platform::LogLevel;
using namespace StorageTest;

// Every saved state is consistent in itself, so a mixed or cut file would show.
std::string PayloadOf(int counter) { return std::string(static_cast<std::size_t>(counter % 300), 'a' + counter % 26); }
int CheckOf(int counter) { return counter * 7 + 3; }

void WriteState(int counter) {
    SaveStore::SetInt("counter", counter);
    SaveStore::SetString("payload", PayloadOf(counter));
    SaveStore::SetInt("check", CheckOf(counter));
    if (counter % 2 == 0)
        SaveStore::SetString("sometimes", "here");
    else
        SaveStore::DeleteKey("sometimes");
}

[[noreturn]] void SaveForever() {
    try {
        SaveStore::ResetForTests();
        for (int counter = SaveStore::GetInt("counter");;) {
            WriteState(++counter);
            SaveStore::Save();
        }
    } catch (...) {
        // Nothing of the test framework is safe to use in the copy of the process.
        _exit(3);
    }
}

class SaveStoreCrashTest : public SaveStoreFixture {};

TEST_F(SaveStoreCrashTest, KilledAtRandomMomentsWhileSavingTheFileAlwaysLoadsWhole) {
    WriteState(0);
    SaveStore::Save();

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int lastCounter = 0;
    int roundsThatSaved = 0;
    for (int round = 0; round < 50; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) SaveForever();

        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with status " << WEXITSTATUS(status);

        Restart();
        log.Clear();
        const int counter = SaveStore::GetInt("counter", -1);
        ASSERT_EQ(log.Count(LogLevel::Error), 0) << "round " << round << ": the file did not load";
        ASSERT_GE(counter, lastCounter) << "round " << round;
        EXPECT_EQ(SaveStore::GetString("payload"), PayloadOf(counter)) << "round " << round;
        EXPECT_EQ(SaveStore::GetInt("check"), CheckOf(counter)) << "round " << round;
        EXPECT_EQ(SaveStore::HasKey("sometimes"), counter % 2 == 0) << "round " << round;
        if (counter > lastCounter) ++roundsThatSaved;
        lastCounter = counter;
    }
    EXPECT_GT(roundsThatSaved, 10) << "the child should have finished saves in most rounds";
}

}  // namespace
