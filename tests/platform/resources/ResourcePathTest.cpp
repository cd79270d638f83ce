/*
 * Checks how a resource path is judged and then turned into a file. ResourcePath::Problem answers
 * with a text that is empty for an acceptable path, so the first two tests need no asset folder.
 * The others go through the loaders, which treat a refused path as an error and a missing file as
 * an ordinary empty result. They set the asset root, which is shared by the whole process, either
 * through an AssetTree that resets it on destruction or by hand, ending with an empty root.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/resources/AssetRoot.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestComponents.h"

using namespace Platform;
using namespace ResourcesTest;

namespace {

struct RefusedCase {
    const char* path;
    const char* reason;
};

TEST(ResourcePathTest, RefusesPathsThatCouldLeaveTheResourcesFolder) {
    const RefusedCase cases[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"Ingame/../../secret", "'..'"},
        {"..", "'..'"},
        {"Ingame/Weapon/..", "'..'"},
        {"Ingame\\Weapon", "backslash"},
        {"C:/Windows", "drive letter"},
        {"Ingame//Weapon", "empty part"},
        {"Ingame/Weapon/", "empty part"},
        {"./Ingame", "'.'"},
        {"Ingame/Weapon/Weapon_001_arrow.json", "extension"},
        {"Common/SE/SE001.wav", "extension"},
        {"Ingame/\nWeapon", "control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The reason only has to occur somewhere in the message. A path that was accepted fails
        // here, because its message is empty and find returns npos.
        EXPECT_NE(ResourcePath::Problem(c.path).find(c.reason), std::string::npos) << ResourcePath::Problem(c.path);
    }
}

TEST(ResourcePathTest, AcceptsPlainResourcePaths) {
    // The last two show that dots inside a part are allowed: "c..d" is not the part "..", and
    // ".v2" does not count as a file extension the way ".json" and ".wav" do.
    for (const char* path : {"Ingame/Weapon/Weapon_001_arrow", "Common/SE/SE001", "Root",
                             "Ingame/StageMesh/StageMesh_003", "a.b/c..d", "Effects/EF_001.v2"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ResourcePath::Problem(path), "");
    }
}

TEST(ResourcePathTest, RefusedPathLogsAnErrorNamingItAndYieldsNone) {
    AssetTree tree;
    // Lies beside the resources folder, just where "../secret" plus .txt would lead, so an empty
    // result comes from the refusal and not from a missing file.
    tree.Write("secret.txt", "not a resource");
    QuiverTest::LogCapture log;
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'../secret'"));
    EXPECT_FALSE(Resources::LoadTemplate("/abs/Thing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'/abs/Thing'"));
    EXPECT_EQ(Resources::Instantiate("A\\B"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'A\\B'"));
}

TEST(ResourcePathTest, MissingResourceYieldsNoneWithoutAMessage) {
    AssetTree tree;
    tree.Write("resources/Common/Sound.wav", "RIFF");  // a file of another kind at the same path
    QuiverTest::LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Common/Nothing"));
    EXPECT_FALSE(Resources::LoadText("Common/Sound"));
    EXPECT_FALSE(Resources::LoadTemplate("Common/Nothing"));
    EXPECT_EQ(Resources::Instantiate("Common/Nothing"), nullptr);
    // Looks at the whole log and not only at errors, so even a warning would fail the test.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ResourcePathTest, LoadTextReadsTheWholeFileWithoutAByteOrderMark) {
    Resources::SetAssetRoot(FixtureAssets());
    EXPECT_EQ(Resources::LoadText("Test/Text/Table"), std::optional<std::string>("id,speed\n1,2.5\n"));
    EXPECT_EQ(Resources::LoadText("Test/Text/Note"), std::optional<std::string>("plain text\n"));
    // A template is text too.
    const auto json = Resources::LoadText("Test/Character/Enemy");
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"TestEnemy\""), std::string::npos);
    Resources::SetAssetRoot("");
}

TEST(ResourcePathTest, TextExtensionsAreTriedInOrder) {
    AssetTree tree;
    tree.Write("resources/Data/Both.csv", "csv");
    tree.Write("resources/Data/Both.txt", "txt");
    // The .csv file was written first and also sorts first by name, so "txt" can only come from
    // the loader's own order.
    EXPECT_EQ(Resources::LoadText("Data/Both"), std::optional<std::string>("txt"));
}

TEST(ResourcePathTest, AssetRootComesFromTheSetterThenTheEnvironmentThenTheBuild) {
    ::setenv(AssetRoot::EnvironmentVariable, "/from/environment", 1);
    // An empty string counts as not set, so the lookup goes on to the environment variable.
    Resources::SetAssetRoot("");
    EXPECT_EQ(Resources::AssetRoot(), "/from/environment");
    Resources::SetAssetRoot("/from/setter");
    EXPECT_EQ(Resources::AssetRoot(), "/from/setter");
    ::unsetenv(AssetRoot::EnvironmentVariable);
    Resources::SetAssetRoot("");
    // With the setter and the variable both out of the way, the value left depends on the build,
    // so only its presence is checked and not its text.
    EXPECT_NE(Resources::AssetRoot(), "/from/environment");
    EXPECT_FALSE(Resources::AssetRoot().empty());
}

}  // namespace
