// The one reader of whole files: only regular files, never blocking on a FIFO, never reading a
// device for ever, and no more than the reader's limit, checked before reading.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/device/FileRead.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

struct ReadOutcome {
    bool read = false;
    std::string text;
    FileReadError error;
};

// Reads on its own thread, so a read that blocks fails the test instead of hanging it.
ReadOutcome ReadWithin(const std::string& path, std::uint64_t limit) {
    auto reading = std::async(std::launch::async, [=] {
        ReadOutcome outcome;
        outcome.read = ReadWholeFile(path, limit, outcome.text, outcome.error);
        return outcome;
    });
    if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading " << path << " blocked";
        std::ofstream unblock(path);  // a writer lets a blocked FIFO open return
        return reading.get();
    }
    return reading.get();
}

TEST(FileReadTest, OnlyARegularFileWithinTheLimitIsRead) {
    QuiverTest::TempDataFolder folder;
    const std::string dir = folder.Path();
    std::ofstream(dir + "/small.txt") << "hello";
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "/zero-link");
    std::filesystem::create_symlink(dir + "/small.txt", dir + "/good-link");
    // 4 GiB and one byte that take no disk: sparse.
    std::ofstream(dir + "/huge.bin").close();
    ASSERT_EQ(::truncate((dir + "/huge.bin").c_str(), (4ll << 30) + 1), 0);

    struct Case {
        const char* name;
        std::string path;
        std::uint64_t limit;
        bool read;
        FileReadFault fault;
        const char* why;
    };
    const Case cases[] = {
        {"a small file", dir + "/small.txt", 100, true, {}, ""},
        {"exactly the limit", dir + "/small.txt", 5, true, {}, ""},
        {"one byte over the limit", dir + "/small.txt", 4, false, FileReadFault::TooLarge,
         "it is 5 bytes; the limit is 4 bytes"},
        {"a link to a file", dir + "/good-link", 100, true, {}, ""},
        {"missing", dir + "/missing.txt", 100, false, FileReadFault::Missing, "No such file or directory"},
        {"below a file", dir + "/small.txt/inner", 100, false, FileReadFault::Missing, "Not a directory"},
        {"a directory", dir, 100, false, FileReadFault::Directory, "it is a directory, not a regular file"},
        {"a FIFO", dir + "/fifo", 100, false, FileReadFault::NotAFile, "it is a FIFO, not a regular file"},
        {"a device", "/dev/zero", 1 << 20, false, FileReadFault::NotAFile, "it is a device, not a regular file"},
        {"a link to a device", dir + "/zero-link", 1 << 20, false, FileReadFault::NotAFile,
         "it is a device, not a regular file"},
        {"a 4 GiB sparse file", dir + "/huge.bin", 1 << 20, false, FileReadFault::TooLarge,
         "it is 4294967297 bytes; the limit is 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadOutcome outcome = ReadWithin(c.path, c.limit);
        EXPECT_EQ(outcome.read, c.read);
        if (c.read) {
            EXPECT_EQ(outcome.text, "hello");
            continue;
        }
        EXPECT_TRUE(outcome.text.empty());
        EXPECT_EQ(outcome.error.fault, c.fault);
        EXPECT_EQ(outcome.error.why, c.why);
    }
}

}  // namespace
