// The tools as they are installed (quiver-<tool> in a bin folder) and run from a folder that is
// not the game's source tree: they name themselves as they were run, and a tool whose default
// output lies in the source tree asks for a path in one line instead of failing to write it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A copy of a built tool under its installed name in <folder>/bin, and an empty working folder.
struct InstalledTool {
    InstalledTool(const QuiverTest::TempDataFolder& folder, const std::string& built, const std::string& name)
        : path(folder.Path() + "/bin/" + name), elsewhere(folder.Path() + "/elsewhere") {
        fs::create_directories(folder.Path() + "/bin");
        fs::create_directories(elsewhere);
        fs::copy_file(built, path);
    }
    // Runs the tool from the working folder.
    QuiverTest::ProgramRun Run(const std::string& arguments, const std::string& caught,
                               const std::string& name = "run") const {
        return QuiverTest::RunProgram("cd " + elsewhere + " && " + path + " " + arguments, caught, name);
    }
    std::string path;
    std::string elsewhere;
};

TEST(ToolsOutsideTheSourceTreeTest, TheSaveEditorNamesItselfAsItWasRun) {
    QuiverTest::TempDataFolder folder;
    const InstalledTool tool(folder, QUIVER_SAVE_EDITOR, "quiver-save-editor");
    const auto none = tool.Run("", folder.Path());
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "quiver-save-editor: no store file given (see quiver-save-editor --help)\n");
    const auto missing = tool.Run(
        "--assets " + std::string(QUIVER_TEST_ASSET_DIR) + " " + folder.Path() + "/nothing.dat", folder.Path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("quiver-save-editor: no store file at ", 0), 0u) << missing.err;
    const auto help = tool.Run("--help", folder.Path());
    EXPECT_NE(help.out.find("usage: quiver-save-editor "), std::string::npos) << help.out;
    EXPECT_EQ(tool.Run("--version", folder.Path()).out.rfind("quiver-save-editor ", 0), 0u);
}

TEST(ToolsOutsideTheSourceTreeTest, ThePictureToolsAskForAnOutputPathInOneLine) {
    struct Case {
        const char* built;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {QUIVER_MAKE_ICON, "quiver-make-icon",
         "quiver-make-icon: give the FILE to write to: there is no assets/icons folder here (see quiver-make-icon "
         "--help)\n"},
        {QUIVER_MAKE_UI_ATLAS, "quiver-make-ui-atlas",
         "quiver-make-ui-atlas: give the FOLDER to write to: there is no assets/resources/Common/UI/Atlas here (see "
         "quiver-make-ui-atlas --help)\n"},
    };
    for (const Case& c : cases) {
        QuiverTest::TempDataFolder folder;
        const InstalledTool tool(folder, c.built, c.name);
        const auto run = tool.Run("", folder.Path());
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.err, c.expected);
        EXPECT_TRUE(fs::is_empty(tool.elsewhere)) << c.name << " wrote into the working folder";
        // Given a path, it writes there, from any folder.
        const bool icon = std::string(c.name) == "quiver-make-icon";
        const std::string out = tool.elsewhere + (icon ? "/out.png" : "/out");
        if (!icon) fs::create_directories(out);
        const auto given = tool.Run(out, folder.Path(), "given");
        EXPECT_EQ(given.status, 0) << given.err;
        EXPECT_TRUE(fs::exists(icon ? out : out + "/Hud.json")) << c.name;
    }
}

TEST(ToolsOutsideTheSourceTreeTest, AFullDiskLeavesTheAtlasFilesAsTheyWere) {
    QuiverTest::TempDataFolder folder;
    const std::string atlas = folder.Path() + "/atlas";
    fs::create_directories(atlas);
    for (const char* file : {"/Hud.json", "/Hud.png", "/Ingame.json", "/Ingame.png"})
        std::ofstream(atlas + file) << "the old file";
    // No byte may be written to a file (a full disk); the signal a shell would die of is ignored,
    // so the writes fail with an error the tool reports. What it says goes through a pipe, which
    // the limit leaves alone, and its status after it.
    const auto run = QuiverTest::RunProgram("(trap '' XFSZ; ulimit -f 0; " + std::string(QUIVER_MAKE_UI_ATLAS) + " " +
                                                atlas + "; echo \"status $?\") 2>&1 | cat",
                                            folder.Path());
    const auto status = run.out.rfind("status ");
    ASSERT_NE(status, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(status), "status 1\n") << run.out;
    const std::string said = run.out.substr(0, status);
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_NE(said.find("Hud.png"), std::string::npos) << said;
    for (const char* file : {"/Hud.json", "/Hud.png", "/Ingame.json", "/Ingame.png"})
        EXPECT_EQ(QuiverTest::ReadWholeFile(atlas + file), "the old file") << file;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(atlas)) ++files;
    EXPECT_EQ(files, 4u) << "no temporary file is left behind";
}

}  // namespace
