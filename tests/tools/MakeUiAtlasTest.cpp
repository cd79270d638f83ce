// Runs the atlas tool as a level designer would and checks it still makes the shipped atlases.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/resources/PngFile.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the atlas tool through the shell and compares its JSON and PNG files with the ones in the
// assets, then checks its answers to help and to bad arguments. RunTool sends both output streams
// to one file, which the next run with that name overwrites, and ReadFile gets the text back. A
// run that did not exit normally counts as -1, which matches none of the statuses the tests
// expect.
int RunTool(const std::string& arguments, const std::string& output) {
    const int raw =
        std::system((std::string(QUIVER_MAKE_UI_ATLAS) + " " + arguments + " >" + output + " 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MakeUiAtlasTest, WritesTheShippedAtlasesAsJsonAndPng) {
    QuiverTest::TempDataFolder folder;
    ASSERT_EQ(RunTool(folder.Path(), folder.Path() + "/said.txt"), 0) << ReadFile(folder.Path() + "/said.txt");

    const std::string shipped = QUIVER_TEST_ASSET_DIR "/resources/Common/UI/Atlas";
    struct Case {
        std::string atlas;
        std::string firstSprite;  // sprites are listed left to right
    };
    for (const Case& c : {Case{"Hud", "HandMarker"}, Case{"Ingame", "PartMarker"}}) {
        const std::string madeText = ReadFile(folder.Path() + "/" + c.atlas + ".json");
        EXPECT_EQ(nlohmann::json::parse(madeText), nlohmann::json::parse(ReadFile(shipped + "/" + c.atlas + ".json")))
            << "the shipped " << c.atlas << " atlas file differs from what the tool makes: run make-ui-atlas";
        // The comparison above ignores key order, because nlohmann::json sorts object keys.
        // ordered_json keeps the order of the file, so begin() is the sprite the tool wrote first.
        EXPECT_EQ(nlohmann::ordered_json::parse(madeText).at("sprites").begin().key(), c.firstSprite);

        std::string error;
        const auto madeImage = Platform::PngFile::Read(folder.Path() + "/" + c.atlas + ".png", error);
        ASSERT_TRUE(madeImage) << error;
        const auto shippedImage = Platform::PngFile::Read(shipped + "/" + c.atlas + ".png", error);
        ASSERT_TRUE(shippedImage) << error;
        EXPECT_EQ(madeImage->width, shippedImage->width);
        EXPECT_EQ(madeImage->height, shippedImage->height);
        EXPECT_TRUE(madeImage->pixels == shippedImage->pixels)
            << "the shipped " << c.atlas << " picture differs: run make-ui-atlas";
    }
}

TEST(MakeUiAtlasTest, AnswersHelpAndRefusesBadArgumentsInOneLine) {
    QuiverTest::TempDataFolder folder;
    const std::string said = folder.Path() + "/said.txt";
    EXPECT_EQ(RunTool("--help", said), 0);
    EXPECT_NE(ReadFile(said).find("usage: make-ui-atlas [options] [FOLDER]"), std::string::npos) << ReadFile(said);
    // A bad command line gives 2, while a folder that cannot be written to gives 1. The exact text
    // below also proves that no usage listing follows the error.
    EXPECT_EQ(RunTool("--bogus", said), 2);
    EXPECT_EQ(ReadFile(said), "make-ui-atlas: unknown option '--bogus' (see make-ui-atlas --help)\n");
    // The folder does not exist and the tool is expected not to create it; the message must name
    // the file it could not write.
    EXPECT_EQ(RunTool(folder.Path() + "/missing", said), 1);
    EXPECT_NE(ReadFile(said).find(folder.Path() + "/missing/Hud.png"), std::string::npos) << ReadFile(said);
}

}  // namespace
