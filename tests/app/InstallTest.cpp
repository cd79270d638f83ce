// Installs this build into a temporary prefix and plays the installed game from elsewhere, as a
// player's machine would: nothing may come from the source tree or the build folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

int RunShell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(InstallTest, TheInstalledGameRunsFromAnotherFolderWithItsOwnAssets) {
    QuiverTest::TempDataFolder folder;
    const std::string prefix = folder.Path() + "/prefix";
    const std::string log = folder.Path() + "/install.txt";
    ASSERT_EQ(RunShell(std::string(QUIVER_CMAKE) + " --install " + QUIVER_BUILD_DIR + " --prefix " + prefix + " >" +
                       log + " 2>&1"),
              0)
        << ReadFile(log);

    for (const char* file :
         {"bin/quiver", "bin/quiver-save-editor", "bin/quiver-make-ui-atlas", "share/quiver/scenes/scenes.json",
          "share/quiver/config/crypt.json", "share/quiver/config/physics-layers.json",
          "share/quiver/fonts/DejaVuSans.ttf", "share/quiver/fonts/LICENSE.txt", "share/quiver/icons/quiver.png",
          "share/applications/quiver.desktop", "share/icons/hicolor/256x256/apps/quiver.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file << " not installed";
    const std::string entry = ReadFile(prefix + "/share/applications/quiver.desktop");
    EXPECT_NE(entry.find("Exec=quiver"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=quiver"), std::string::npos) << entry;

    // The program holds no path into the source tree's assets: it finds them from its own folder.
    const std::string sourceAssets = fs::path(QUIVER_TEST_ASSET_DIR).lexically_normal().string();
    EXPECT_EQ(ReadFile(prefix + "/bin/quiver").find(sourceAssets), std::string::npos);

    // From an unrelated working folder, with no variable pointing anywhere, it plays headless.
    const std::string elsewhere = folder.Path() + "/elsewhere";
    fs::create_directories(elsewhere);
    const std::string said = folder.Path() + "/said.txt";
    const std::string events = folder.Path() + "/events.jsonl";
    ASSERT_EQ(RunShell("cd " + elsewhere + " && env -u QUIVER_ASSETS -u QUIVER_DATA_DIR " + prefix +
                       "/bin/quiver --headless --frames 5 --verbose --data-dir " + folder.Path() + "/data --events " +
                       events + " >" + said + " 2>&1"),
              0)
        << ReadFile(said);
    EXPECT_NE(ReadFile(said).find("assets from '" + prefix + "/share/quiver'"), std::string::npos) << ReadFile(said);
    EXPECT_NE(ReadFile(events).find("\"runEnded\""), std::string::npos);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is written to the working folder";

    // Unpacked: the program with an assets folder beside it, and no share folder anywhere.
    const std::string unpacked = folder.Path() + "/unpacked";
    fs::create_directories(unpacked);
    fs::copy(prefix + "/bin/quiver", unpacked + "/quiver");
    fs::copy(prefix + "/share/quiver", unpacked + "/assets", fs::copy_options::recursive);
    fs::remove_all(prefix);
    ASSERT_EQ(
        RunShell("cd " + elsewhere + " && env -u QUIVER_ASSETS " + unpacked +
                 "/quiver --headless --frames 5 --verbose --data-dir " + folder.Path() + "/data >" + said + " 2>&1"),
        0)
        << ReadFile(said);
    EXPECT_NE(ReadFile(said).find("assets from '" + unpacked + "/assets'"), std::string::npos) << ReadFile(said);
}

}  // namespace
