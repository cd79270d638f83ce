// Sprite atlas files: how rectangles become sprites, what a broken file reports, lookups by
// name, and the atlas the game ships.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources/PngFile.h"
#include "platform/resources/Resources.h"
#include "platform/ui/SpriteAtlasLoader.h"
#include "platform/ui/SpriteAtlasResource.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Platform;

// Resource paths leave out both the "resources/" folder and the extension: this one stands for
// resources/UI/Atlas/Sheet.json when an atlas is loaded, and the same path names Sheet.png as its
// texture.
constexpr const char* AtlasPath = "UI/Atlas/Sheet";
// Fits the fixture's 16 x 8 sheet: Top takes the full width of the upper four rows, Cell covers
// columns 4 to 5 and rows 4 to 6, counted from the top.
constexpr const char* ValidAtlas =
    R"({ "texture": "Sheet.png", "sprites": { "Top": [0, 0, 16, 4], "Cell": [4, 4, 2, 3] } })";

// A 16 x 8 sheet under UI/Atlas in an asset folder of the test's own.
class SpriteAtlasTest : public ::testing::Test {
protected:
    // Writes a real PNG because the loader needs the texture's size to flip and bound the
    // rectangles. The write is checked with EXPECT, as googletest's ASSERT macros cannot be used
    // in a constructor.
    SpriteAtlasTest() : _root(_data.Path() + "/assets") {
        std::filesystem::create_directories(_root + "/resources/UI/Atlas");
        RgbaImage sheet;
        sheet.Resize(16, 8);
        std::string error;
        EXPECT_TRUE(PngFile::Write(_root + "/resources/UI/Atlas/Sheet.png", sheet, error)) << error;
        Resources::SetAssetRoot(_root);
        InstallSpriteAtlasLoader();
    }
    // The asset root is global, so it is reset here, before _data and its folder go, and the next
    // test does not inherit it.
    ~SpriteAtlasTest() override { Resources::SetAssetRoot(""); }

    // Takes a path below resources/, with its extension. The temporary stream closes at the end of
    // its statement, so the text is on disk before a test loads it.
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = _root + "/resources/" + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        // Lets a test rewrite the same file and load it again; without this a later Load could
        // answer with the atlas from the earlier text.
        Resources::ClearCache();
    }

    // Must stay declared above _root: members are initialised in declaration order, and _root is
    // built from _data.Path().
    QuiverTest::TempDataFolder _data;
    std::string _root;
};

// File rectangles measure y downwards from the top edge, regions upwards from the bottom, so the
// origin is texture height - y - height. On the 8-pixel-high sheet Top gives 8 - 0 - 4 = 4 and
// Cell gives 8 - 4 - 3 = 1; x and the size carry over unchanged.
TEST_F(SpriteAtlasTest, RectanglesCountFromTheTopLeftAndBecomeLowerLeftRegions) {
    Write("UI/Atlas/Sheet.json", ValidAtlas);
    const auto atlas = Resources::Load<SpriteAtlasResource>(AtlasPath);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Texture(), "UI/Atlas/Sheet") << "the file name next to the atlas, as a resource path";
    EXPECT_EQ(atlas->TextureSize(), Vec2(16, 8));
    EXPECT_EQ(atlas->SpriteCount(), 2u);

    const auto top = atlas->FindSprite("Top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name, "Top");
    EXPECT_EQ(top->texture, "UI/Atlas/Sheet");
    EXPECT_EQ(top->regionOrigin, Vec2(0, 4)) << "the PNG's top rows are the texture's upper half";
    EXPECT_EQ(top->regionSize, Vec2(16, 4));
    const auto cell = atlas->FindSprite("Cell");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->regionOrigin, Vec2(4, 1));
    EXPECT_EQ(cell->regionSize, Vec2(2, 3));
}

TEST_F(SpriteAtlasTest, TheTextureIsAFileNextToTheAtlasOrAResourcePath) {
    // A second page in a subfolder shows that both ways of writing a texture work with folders in
    // them.
    std::filesystem::create_directories(_root + "/resources/UI/Atlas/Pages");
    std::filesystem::copy_file(_root + "/resources/UI/Atlas/Sheet.png", _root + "/resources/UI/Atlas/Pages/One.png");
    // A name ending in .png is looked up relative to the atlas's folder; one without the extension
    // is a full resource path. Both end up as the same kind of path, without an extension.
    const struct {
        const char* texture;
        const char* resourcePath;
    } cases[] = {
        {"Sheet.png", "UI/Atlas/Sheet"},
        {"Pages/One.png", "UI/Atlas/Pages/One"},
        {"UI/Atlas/Sheet", "UI/Atlas/Sheet"},
        {"UI/Atlas/Pages/One", "UI/Atlas/Pages/One"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        // The same atlas file is rewritten on each pass, which works because Write clears the
        // cache.
        Write("UI/Atlas/Sheet.json",
              std::string(R"({ "texture": ")") + c.texture + R"(", "sprites": { "All": [0, 0, 16, 8] } })");
        const auto atlas = Resources::Load<SpriteAtlasResource>(AtlasPath);
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->Texture(), c.resourcePath);
        EXPECT_EQ(atlas->FindSprite("All")->texture, c.resourcePath);
    }
}

TEST_F(SpriteAtlasTest, GetSpriteAnswersTheSameSpriteOrNull) {
    Write("UI/Atlas/Sheet.json", ValidAtlas);
    const auto loaded = Resources::Load<SpriteAtlasResource>(AtlasPath);
    ASSERT_TRUE(loaded);
    // A copy, used to show below that copying an atlas shares its sprites instead of duplicating
    // them.
    SpriteAtlasResource atlas = *loaded;
    SpriteAtlas& asInterface = atlas;
    const auto first = asInterface.GetSprite("Top");
    ASSERT_TRUE(first);
    EXPECT_EQ(asInterface.GetSprite("Top"), first) << "one shared sprite per name";
    // Compares pointers, not contents: the copy and the loaded atlas hand out the very same sprite
    // object.
    EXPECT_EQ(loaded->FindSprite("Top"), first);
    EXPECT_EQ(asInterface.GetSprite("Missing"), nullptr);
    EXPECT_EQ(asInterface.GetSprite("top"), nullptr) << "names are matched exactly";
    EXPECT_EQ(asInterface.GetSprite(""), nullptr);
}

// One broken file and the message it should cause. The what text doubles as the test's name, so it
// must be unique and made of letters and digits.
struct BrokenAtlas {
    const char* what;
    std::string text;
    const char* jsonPath;  // where the message says the problem is ("" for the whole document)
    const char* problem;
};
// googletest finds this by argument-dependent lookup and prints the short name for a parameter
// instead of its raw bytes, so it has to stay in the same namespace as BrokenAtlas.
void PrintTo(const BrokenAtlas& c, std::ostream* out) { *out << c.what; }

class SpriteAtlasErrorTest : public SpriteAtlasTest, public ::testing::WithParamInterface<BrokenAtlas> {};

TEST_P(SpriteAtlasErrorTest, NamesTheFileTheJsonPathAndTheProblem) {
    const BrokenAtlas& broken = GetParam();
    // Written for every case, though only TextureNotAPng refers to it: a file that exists under a
    // .png name but cannot be read as one.
    std::ofstream(_root + "/resources/UI/Atlas/NotAPicture.png", std::ios::binary) << "not a png";
    Write("UI/Atlas/Broken.json", broken.text);
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::Load<SpriteAtlasResource>("UI/Atlas/Broken"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& message = log.Lines().front().text;
    EXPECT_NE(message.find("UI/Atlas/Broken.json: "), std::string::npos) << message;
    // An empty jsonPath means the problem concerns the document as a whole, so there is no place
    // to look for.
    if (*broken.jsonPath) {
        // The added ": " pins the end of the path: an expected "/sprites/A" does not match a
        // message about "/sprites/A/2".
        EXPECT_NE(message.find(std::string(broken.jsonPath) + ": "), std::string::npos) << message;
    }
    EXPECT_NE(message.find(broken.problem), std::string::npos) << message;
}

// A valid sprites member, a 1 x 1 rectangle inside the sheet, so that the cases using it fail for
// their texture or extra key and not for their sprites.
const std::string Sprites = R"("sprites": { "A": [0, 0, 1, 1] })";
// Pastes the rectangle in as raw JSON, so a case can pass a string or a short array as well as
// four numbers.
std::string WithRect(const std::string& rect) {
    return R"({ "texture": "Sheet.png", "sprites": { "A": )" + rect + " } }";
}

// The bounds cases pass the 16 x 8 sheet's edge by one: 10 + 7 = 17 across and 5 + 4 = 9 down.
// RectOverflowing guards the sum itself: 2147483647 twice does not fit in 32 bits, and a wrapped
// result of -2 would look as if it were inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteAtlasErrorTest,
    ::testing::Values(
        BrokenAtlas{"SyntaxError", "{ \"texture\": ", "", "parse error"},
        BrokenAtlas{"NotAnObject", "[1, 2]", "", "expected an atlas object"},
        BrokenAtlas{"UnknownKey", R"({ "texture": "Sheet.png", )" + Sprites + R"(, "pivot": [0.5, 0.5] })", "/pivot",
                    "is not a key of an atlas"},
        BrokenAtlas{"NoTexture", "{ " + Sprites + " }", "", "'texture' is required"},
        BrokenAtlas{"NoSprites", R"({ "texture": "Sheet.png" })", "", "'sprites' is required"},
        BrokenAtlas{"TextureNotText", "{ \"texture\": 7, " + Sprites + " }", "/texture", "expected a string"},
        BrokenAtlas{"TextureEmpty", "{ \"texture\": \"\", " + Sprites + " }", "/texture", "the texture is empty"},
        BrokenAtlas{"TextureFileMissing", "{ \"texture\": \"Gone.png\", " + Sprites + " }", "/texture",
                    "'Gone.png' does not exist next to the atlas"},
        BrokenAtlas{"TextureResourceMissing", "{ \"texture\": \"UI/Gone\", " + Sprites + " }", "/texture",
                    "resource 'UI/Gone' has no .png file"},
        BrokenAtlas{"TextureOutsideTheFolder", "{ \"texture\": \"../Sheet.png\", " + Sprites + " }", "/texture",
                    "contains '..'"},
        BrokenAtlas{"TextureNotAPng", "{ \"texture\": \"NotAPicture.png\", " + Sprites + " }", "/texture",
                    "NotAPicture.png"},
        BrokenAtlas{"SpritesNotAnObject", R"({ "texture": "Sheet.png", "sprites": [[0, 0, 1, 1]] })", "/sprites",
                    "expected an object of sprite names"},
        BrokenAtlas{"SpritesEmpty", R"({ "texture": "Sheet.png", "sprites": {} })", "/sprites", "has no sprites"},
        BrokenAtlas{"DuplicateName",
                    R"({ "texture": "Sheet.png", "sprites": { "A": [0, 0, 1, 1], "A": [1, 0, 1, 1] } })", "/sprites/A",
                    "given twice"},
        BrokenAtlas{"EmptyName", R"({ "texture": "Sheet.png", "sprites": { "": [0, 0, 1, 1] } })", "/sprites/",
                    "name is empty"},
        BrokenAtlas{"RectNotAnArray", WithRect(R"("0 0 1 1")"), "/sprites/A", "expected [x, y, width, height]"},
        BrokenAtlas{"RectTooShort", WithRect("[0, 0, 1]"), "/sprites/A", "expected [x, y, width, height]"},
        BrokenAtlas{"RectFraction", WithRect("[0, 0, 1.5, 1]"), "/sprites/A/2", "expected a whole number"},
        BrokenAtlas{"RectText", WithRect(R"([0, "0", 1, 1])"), "/sprites/A/1", "expected a whole number"},
        BrokenAtlas{"RectNegative", WithRect("[-1, 0, 1, 1]"), "/sprites/A", "starts left of or above"},
        BrokenAtlas{"RectEmpty", WithRect("[0, 0, 0, 1]"), "/sprites/A", "is empty"},
        BrokenAtlas{"RectPastTheRight", WithRect("[10, 0, 7, 1]"), "/sprites/A",
                    "[10, 0, 7, 1] reaches outside the texture, which is 16 x 8"},
        BrokenAtlas{"RectPastTheBottom", WithRect("[0, 5, 1, 4]"), "/sprites/A", "reaches outside the texture"},
        BrokenAtlas{"RectOverflowing", WithRect("[2147483647, 0, 2147483647, 1]"), "/sprites/A",
                    "reaches outside the texture"}),
    [](const ::testing::TestParamInfo<BrokenAtlas>& info) { return std::string(info.param.what); });

TEST(ShippedSpriteAtlasTest, TheHudAtlasHoldsTheMarkerRingAndBadge) {
    QuiverTest::TempDataFolder data;
    // Reads the real asset folder, not a made-up one, so renaming one of these sprites in the
    // shipped atlas fails here.
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    InstallSpriteAtlasLoader();
    QuiverTest::LogCapture log;
    const auto atlas = Resources::Load<SpriteAtlasResource>("Common/UI/Atlas/Hud");
    // Reset before the first ASSERT, which would leave the test early and let the shipped root
    // leak into later tests. The loaded atlas stays usable without it.
    Resources::SetAssetRoot("");
    ASSERT_TRUE(atlas) << (log.Lines().empty() ? "no file" : log.Lines().front().text);
    EXPECT_EQ(atlas->Texture(), "Common/UI/Atlas/Hud");
    for (const char* name : {"HandMarker", "Ring", "CountdownBadge"}) {
        const auto sprite = atlas->FindSprite(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_GT(sprite->regionSize.x, 0) << name;
    }
}

}  // namespace
