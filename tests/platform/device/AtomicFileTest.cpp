// Whole-file replacement against what a hostile folder or a second writer can do to it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/AtomicFile.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Platform::AtomicFile;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the concurrent reader below relies on.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Directory iteration has no set order, so the names are sorted to compare with a fixed list.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct AtomicFileTest : ::testing::Test {
    QuiverTest::TempDataFolder folder;
    std::string File() const { return folder.Path() + "/store.dat"; }
};

TEST_F(AtomicFileTest, APlantedLinkBesideTheFileIsNeverFollowed) {
    // Links at the names a writer might pick for its temporary, pointing at an unrelated file.
    const std::string victim = folder.Path() + "/victim.txt";
    // The temporary stream closes at the end of the statement, so the text is on file before Write
    // runs.
    std::ofstream(victim) << "unrelated";
    for (const char* suffix : {".tmp", ".tmp-0", ".new", "~"}) fs::create_symlink(victim, File() + suffix);
    std::ofstream(File()) << "old";

    std::string error;
    ASSERT_TRUE(AtomicFile::Write(File(), "new", error)) << error;
    EXPECT_EQ(Contents(victim), "unrelated");
    // is_symlink looks at the path itself, while Contents would follow a link and could not tell
    // the difference.
    EXPECT_FALSE(fs::is_symlink(File())) << "the store turned into a link";
    EXPECT_EQ(Contents(File()), "new");
}

TEST_F(AtomicFileTest, TheOldFilesPermissionsAreKept) {
    std::ofstream(File()) << "old";
    // Owner-only access differs from the 0644 a new file gets under the common umask of 022, so
    // permissions that were not carried over would show.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(File(), "new", error)) << error;
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileTest, NoTemporaryIsLeftAfterASuccessOrAFailure) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(File(), "one", error)) << error;
    // Comparing the whole listing catches a leftover temporary whatever its name.
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"store.dat"});

    // A folder at the path cannot be replaced by a file.
    const std::string blocked = folder.Path() + "/blocked";
    fs::create_directory(blocked);
    EXPECT_FALSE(AtomicFile::Write(blocked, "two", error));
    EXPECT_NE(error.find("cannot replace " + blocked + ": Is a directory"), std::string::npos) << error;
    // The failed write left the folder in place and added nothing beside it; store.dat is from the
    // first write.
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"blocked", "store.dat"}));

    EXPECT_FALSE(AtomicFile::Write(folder.Path() + "/missing/file", "three", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, WritersAtTheSameTimeEachReplaceTheFileWhole) {
    // Two writers, 200 replacements each: every one succeeds, and the file always holds one
    // writer's whole text, never a mix or a cut.
    const std::string a(5000, 'a');
    // Different letters and lengths make damage visible: 5000 bytes of 'a' followed by 2000 of 'b'
    // equals neither text.
    const std::string b(7000, 'b');
    std::atomic<int> failures{0};
    std::atomic<int> torn{0};
    std::atomic<bool> done{false};
    // Captures by reference, so the locals must outlive the threads; the joins below ensure that.
    // Each writer has its own error string.
    auto writer = [&](const std::string& text) {
        std::string error;
        for (int i = 0; i < 200; ++i)
            if (!AtomicFile::Write(File(), text, error)) ++failures;
    };
    std::thread reader([&] {
        while (!done) {
            // The reader starts before the first write, when there is no file yet and this is
            // empty; that is not counted as torn.
            const std::string seen = Contents(File());
            if (!seen.empty() && seen != a && seen != b) ++torn;
        }
    });
    std::thread first(writer, a);
    std::thread second(writer, b);
    first.join();
    second.join();
    // Set only once both writers have finished, so reading spans all 400 writes. Joining the
    // reader before this would wait for ever.
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"store.dat"});
}

}  // namespace
