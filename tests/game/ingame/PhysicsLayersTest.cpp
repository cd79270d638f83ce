// The physics layer settings file: what a malformed one is told, and what the shipped one and a
// bad one put in force in the running world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "game/ingame/LayerId.h"
#include "game/ingame/PhysicsLayerSettings.h"
#include "game/ingame/PhysicsLayers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Platform::Physics;
using Project::LayerId;
using Project::PhysicsLayers;
using Project::PhysicsLayerSettings;

// The pair counts worked out below, 63 and 32 + 2, hold for 32 layers, which also matches the
// range 0 to 31 named in the messages.
constexpr int LayerCount = Platform::SceneObject::LayerCount;

struct Malformed {
    const char* name;
    const char* text;
    const char* message;  // what follows "physics layer settings <path>: "
};
// GoogleTest finds this through the argument's type, so it must stay in the namespace of
// Malformed. Without it a failing case would be printed as raw bytes and not by its name.
void PrintTo(const Malformed& c, std::ostream* out) { *out << c.name; }

class MalformedLayerSettings : public ::testing::TestWithParam<Malformed> {};

// The settings start with layer 4 in one list, which is not the default, so a loader that cleared
// or half filled them before failing would show. The path is only a label here; the text is parsed
// from memory.
TEST_P(MalformedLayerSettings, IsOneLineNamingTheFileAndTheFaultAndKeepsNothing) {
    PhysicsLayerSettings kept;
    kept.layersThatTouchNothing = {4};
    std::string error;
    EXPECT_FALSE(PhysicsLayerSettings::LoadFromText(GetParam().text, "assets/config/physics-layers.json", kept, error));
    EXPECT_EQ(error, std::string("physics layer settings assets/config/physics-layers.json: ") + GetParam().message);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(kept.layersThatTouchNothing, std::vector<int>{4}) << "what was there stays";
    EXPECT_TRUE(kept.layerPairsThatDoNotTouch.empty());
}

// The first three messages carry the JSON parser's own wording and change if the parser does. The
// later ones mostly lead to the fault by a path of keys and positions counted from 0: in [[8, 40]]
// the 40 is the second number of the first pair, hence /layerPairsThatDoNotTouch/0/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLayerSettings,
    ::testing::Values(
        // nothing at all: the fault is at the first column
        Malformed{"Empty", "",
                  "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                  "expected '[', '{', or a literal"},
        // 33 characters, the fault found where the 34th would be
        Malformed{"Unclosed", R"({"layersThatTouchNothing": [9, 11)",
                  "parse error at line 1, column 34: syntax error while parsing array - unexpected end of input; "
                  "expected ']'"},
        // the column is the one the parser stands on after the token it could not take: on the
        // second line, "  [9 9" is 6 characters
        Malformed{"FaultOnLine2", "{\"layersThatTouchNothing\":\n  [9 9]}",
                  "parse error at line 2, column 6: syntax error while parsing array - unexpected number literal; "
                  "expected ']'"},
        Malformed{"TopLevelList", "[9, 11]", "the top level must be an object, not an array of 2"},
        Malformed{"NoTouchNothing", R"({"layerPairsThatDoNotTouch": []})", "\"layersThatTouchNothing\" is missing"},
        Malformed{"NoPairs", R"({"layersThatTouchNothing": []})", "\"layerPairsThatDoNotTouch\" is missing"},
        Malformed{"TouchNothingNotAList", R"({"layersThatTouchNothing": 9, "layerPairsThatDoNotTouch": []})",
                  "/layersThatTouchNothing: must be a list, not the number 9"},
        Malformed{"PairsNotAList", R"({"layersThatTouchNothing": [], "layerPairsThatDoNotTouch": {}})",
                  "/layerPairsThatDoNotTouch: must be a list, not an object"},
        // items count from 0: the third of [9, 11, 32] is /2
        Malformed{"LayerTooHigh", R"({"layersThatTouchNothing": [9, 11, 32], "layerPairsThatDoNotTouch": []})",
                  "/layersThatTouchNothing/2: the number 32 is not a layer number from 0 to 31"},
        Malformed{"LayerNegative", R"({"layersThatTouchNothing": [-1], "layerPairsThatDoNotTouch": []})",
                  "/layersThatTouchNothing/0: the number -1 is not a layer number from 0 to 31"},
        Malformed{"LayerFraction", R"({"layersThatTouchNothing": [9.5], "layerPairsThatDoNotTouch": []})",
                  "/layersThatTouchNothing/0: the number 9.5 is not a layer number from 0 to 31"},
        Malformed{"LayerAsText", R"({"layersThatTouchNothing": ["9"], "layerPairsThatDoNotTouch": []})",
                  "/layersThatTouchNothing/0: a string is not a layer number from 0 to 31"},
        Malformed{"PairOfThree", R"({"layersThatTouchNothing": [], "layerPairsThatDoNotTouch": [[8, 13], [1, 2, 3]]})",
                  "/layerPairsThatDoNotTouch/1: must be a pair of layer numbers [a, b], not an array of 3"},
        Malformed{"PairNotAList", R"({"layersThatTouchNothing": [], "layerPairsThatDoNotTouch": [8]})",
                  "/layerPairsThatDoNotTouch/0: must be a pair of layer numbers [a, b], not the number 8"},
        Malformed{"PairLayerTooHigh", R"({"layersThatTouchNothing": [], "layerPairsThatDoNotTouch": [[8, 40]]})",
                  "/layerPairsThatDoNotTouch/0/1: the number 40 is not a layer number from 0 to 31"},
        // a later fault leaves out the good list before it too
        Malformed{"GoodListThenBadPairs",
                  R"({"layersThatTouchNothing": [9, 11], "layerPairsThatDoNotTouch": [[null, 1]]})",
                  "/layerPairsThatDoNotTouch/0/0: null is not a layer number from 0 to 31"}),
    QuiverTest::CaseName());

TEST(PhysicsLayerSettingsTest, AMissingFileIsNamedAndAGoodOneReadsBothLists) {
    QuiverTest::TempDataFolder folder;
    PhysicsLayerSettings settings;
    std::string error;
    const std::string path = folder.Path() + "/physics-layers.json";
    // The folder exists but nothing has been written into it yet, so this is the case of a missing
    // file. The end of the message is the system's own text for that error.
    EXPECT_FALSE(PhysicsLayerSettings::LoadFromFile(path, settings, error));
    EXPECT_EQ(error, "physics layer settings " + path + ": cannot be opened: No such file or directory");

    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load below. 0 and 31 are the two ends of the allowed range, [4, 4] is a layer
    // paired with itself, and the extra "note" key must be ignored.
    std::ofstream(path) << R"({"layersThatTouchNothing": [0, 31], "layerPairsThatDoNotTouch": [[8, 13], [4, 4]],
                               "note": "other keys are the designers' own"})";
    ASSERT_TRUE(PhysicsLayerSettings::LoadFromFile(path, settings, error)) << error;
    EXPECT_EQ(settings.layersThatTouchNothing, (std::vector<int>{0, 31}));
    EXPECT_EQ(settings.layerPairsThatDoNotTouch, (std::vector<std::pair<int, int>>{{8, 13}, {4, 4}}));
}

// The running world's layers with an asset folder of the test's own.
class PhysicsLayersTest : public ::testing::Test {
protected:
    PhysicsLayersTest() { world.CreateScene("Layers"); }
    // The destructor body runs before the members are destroyed, so the asset root no longer
    // points into the temporary folder when that folder object goes.
    ~PhysicsLayersTest() override { Platform::Resources::SetAssetRoot(""); }

    // An asset folder whose config/physics-layers.json holds the text.
    void UseSettingsText(const std::string& text) {
        // Can be called again in one test: existing directories are no error, and opening the file
        // anew replaces the earlier text.
        fs::create_directories(folder.Path() + "/assets/config");
        std::ofstream(folder.Path() + "/assets/config/physics-layers.json") << text;
        Platform::Resources::SetAssetRoot(folder.Path() + "/assets");
    }
    // Starts b at a, so each unordered pair counts once and a layer with itself counts too. With
    // 32 layers that makes 32 * 33 / 2 = 528 pairs in all. GetIgnoreLayerCollision() is true for a
    // pair that does not touch.
    static int IgnoredPairCount() {
        int count = 0;
        for (int a = 0; a < LayerCount; ++a)
            for (int b = a; b < LayerCount; ++b) count += Physics::GetIgnoreLayerCollision(a, b) ? 1 : 0;
        return count;
    }

    QuiverTest::TempDataFolder folder;
    Platform::World world;
};

TEST_F(PhysicsLayersTest, TheShippedFileMakesArrowsAndThePlayerPlaneTouchNothing) {
    Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    QuiverTest::LogCapture log;
    PhysicsLayers::Apply();
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    // The arrow is given as the first argument and the plane as the second, so the answer has to
    // hold in either order. The loop includes each layer with itself.
    for (int layer = 0; layer < LayerCount; ++layer) {
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerId::ARROW, layer)) << "arrow and layer " << layer;
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(layer, LayerId::PLAYER_PLANE)) << "plane and layer " << layer;
    }
    // Samples of pairs that must still collide. The total below then shows that the file switches
    // off nothing beyond the arrow and the plane.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerId::PLAYER, LayerId::DEFAULT));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerId::ENEMY, LayerId::PLAYER));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerId::ENEMY, LayerId::ENEMY));
    // 31 pairs of the arrow with another layer + 31 of the plane with another (one of them shared:
    // arrow and plane) + each with itself = 31 + 30 + 2 = 63
    EXPECT_EQ(IgnoredPairCount(), 63);
}

TEST_F(PhysicsLayersTest, PairsStopTouchingBothWaysAndAReloadPutsInForceOnlyTheNewFile) {
    UseSettingsText(R"({"layersThatTouchNothing": [11], "layerPairsThatDoNotTouch": [[8, 13], [4, 4]]})");
    PhysicsLayers::Apply();
    // The file says [8, 13] and the question is asked as (13, 8), so the setting must work both
    // ways. [4, 4] concerns layer 4 with itself alone, which is why 4 and 5 still touch.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 4));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 5));
    EXPECT_EQ(IgnoredPairCount(), 32 + 2);  // the arrow with each of 32 layers, and the two pairs

    // Leaves out both layer 11 and [4, 4]. Apply() has to clear what was in force before it sets
    // the new pairs; if it only added, the count would stay at 34 and not fall to 1.
    UseSettingsText(R"({"layersThatTouchNothing": [], "layerPairsThatDoNotTouch": [[8, 13]]})");
    PhysicsLayers::Apply();
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 13));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerId::ARROW, 0)) << "nothing of the earlier file lingers";
    EXPECT_EQ(IgnoredPairCount(), 1);
}

// Begins with the shipped layers in force and checks that some pairs are ignored. Otherwise a
// count of 0 after the bad file could simply be the world's starting state.
TEST_F(PhysicsLayersTest, ABadFileIsOneErrorNamingItAndEveryLayerTouches) {
    Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    PhysicsLayers::Apply();
    ASSERT_GT(IgnoredPairCount(), 0);

    UseSettingsText(R"({"layersThatTouchNothing": [9, 11, 99], "layerPairsThatDoNotTouch": []})");
    // Created after the first Apply(), so it captures only what the bad file causes, and the count
    // of one error belongs to that file.
    QuiverTest::LogCapture log;
    PhysicsLayers::Apply();
    ASSERT_EQ(log.Count(Platform::LogLevel::Error), 1);
    // Only the end of the path is compared, as the front is the test's temporary folder. The 99 is
    // the third item of the list, so it is named /2.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "config/physics-layers.json: /layersThatTouchNothing/2: the number 99"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "every layer touches every other"));
    EXPECT_EQ(IgnoredPairCount(), 0) << "not even the good layers before the fault";

    // A missing file must end like a malformed one: an error that names it, and no ignored pairs.
    // The capture still holds the earlier error, so this part looks for the text and does not
    // count.
    fs::remove(folder.Path() + "/assets/config/physics-layers.json");
    PhysicsLayers::Apply();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "config/physics-layers.json: cannot be opened"));
    EXPECT_EQ(IgnoredPairCount(), 0);
}

}  // namespace
