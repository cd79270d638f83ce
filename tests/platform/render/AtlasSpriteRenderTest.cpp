// Images that name a sprite of an atlas: the renderer looks the sprite up on first draw, draws
// its rectangle of the texture the right way up, and says once per image why it cannot.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlasResource.h"
#include "tests/platform/render/GlRenderFixture.h"

namespace GlRenderTest {
namespace {

constexpr int CentreX = SurfaceWidth / 2;
constexpr int CentreY = SurfaceHeight / 2;
const Rgba Black{0, 0, 0, 1};
const Rgba White{1, 1, 1, 1};
const Rgba Red{1, 0, 0, 1};
const Rgba Green{0, 1, 0, 1};
const Rgba Blue{0, 0, 1, 1};

// Each test gets a camera clearing to black and an empty canvas, so a pixel no image covers reads
// black and one under an unresolved image reads white.
class AtlasSpriteRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before anything is built on a surface that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
        _canvas = SceneObject::Create("Canvas");
        _canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The asset root is static state that outlives the fixture, so the root a test has set
        // must not carry over into the next one.
        Resources::SetAssetRoot("");
        RenderFixture::TearDown();
    }

    // A 200 x 200 image (50 pixels on this surface) centred at position, in canvas units.
    Image* Place(const std::string& name, Vec2 position) {
        RectTransform* rect = SceneObject::Create(name, _canvas)->AddComponent<RectTransform>();
        rect->SetSizeDelta({200, 200});
        // Four canvas units make one pixel here and canvas y points up, while rows of a rendered
        // frame count downwards. Position (-300, 200) is thus centred 75 pixels left of the middle
        // and 50 pixels above it.
        rect->SetAnchoredPosition(position);
        return rect->GetSceneObject().AddComponent<Image>();
    }

    SceneObject* _canvas = nullptr;
};

TEST_F(AtlasSpriteRenderTest, ANamedSpriteDrawsItsRectangleOfTheSheet) {
    // A 16 x 8 sheet: red top rows, green bottom rows, except a blue 4 x 4 square at the
    // bottom-right; rectangles in the atlas count from the top-left like the PNG.
    const std::string assets = _data.Path() + "/assets";
    std::filesystem::create_directories(assets + "/resources/Ui");
    RgbaImage sheet;
    sheet.Resize(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = sheet.At(x, y);
            // The corner is columns 12 to 15 of rows 4 to 7. Pixel (13, 5) comes out blue and (3,
            // 5) green, so each atlas rectangle below holds a single colour and a wrong offset
            // shows as a wrong one.
            const bool corner = x >= 12 && y >= 4;
            p[0] = y < 4 ? 255 : 0;
            p[1] = y >= 4 && !corner ? 255 : 0;
            p[2] = corner ? 255 : 0;
            p[3] = 255;
        }
    std::string error;
    ASSERT_TRUE(PngFile::Write(assets + "/resources/Ui/Sheet.png", sheet, error)) << error;
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before anything loads it.
    std::ofstream(assets + "/resources/Ui/Sheet.json", std::ios::binary)
        << R"({ "texture": "Sheet.png", "sprites": { "Top": [0, 0, 12, 4], "Bottom": [0, 4, 12, 4], "Corner": [12, 4, 4, 4] } })";
    Resources::SetAssetRoot(assets);

    Image* top = Place("Top", {-300, 200});
    top->SetSprite("Ui/Sheet", "Top");
    Image* bottom = Place("Bottom", {0, 200});
    bottom->SetSprite("Ui/Sheet", "Bottom");
    Image* corner = Place("Corner", {300, 200});
    corner->SetSprite("Ui/Sheet", "Corner");
    // These two fail at different stages: here the atlas loads but lacks the name, while the next
    // has no atlas at all.
    Place("MissingName", {-300, -200})->SetSprite("Ui/Sheet", "Gone");
    Place("MissingAtlas", {0, -200})->SetSprite("Ui/Nowhere", "Top");

    // Capturing may start after the SetSprite calls because the lookup, and with it any warning,
    // waits for the first draw.
    QuiverTest::LogCapture log;
    const RgbaImage frame = RenderFrame();
    // A second frame shows that a resolved sprite is kept and that failed lookups are not reported
    // again.
    const RgbaImage again = RenderFrame();
    const int upper = CentreY - 50, lower = CentreY + 50;
    // Were the rectangle read upside down, Top would take rows 4 to 7 and come out green.
    EXPECT_TRUE(PixelNear(frame, CentreX - 75, upper, Red, 2)) << "the top rows of the PNG";
    EXPECT_TRUE(PixelNear(frame, CentreX, upper, Green, 2)) << "the bottom rows of the PNG";
    EXPECT_TRUE(PixelNear(frame, CentreX + 75, upper, Blue, 2)) << "the bottom-right square";
    EXPECT_TRUE(PixelNear(frame, CentreX - 75, lower, White, 1)) << "a missing name: the plain rectangle";
    EXPECT_TRUE(PixelNear(frame, CentreX, lower, White, 1)) << "a missing atlas: the plain rectangle";
    EXPECT_TRUE(PixelNear(again, CentreX - 75, upper, Red, 2)) << "the resolved sprite stays";

    const auto atlas = Resources::Load<SpriteAtlasResource>("Ui/Sheet");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(top->GetSprite(), atlas->FindSprite("Top")) << "the atlas's sprite is kept on the image";
    EXPECT_EQ(top->SpriteName(), "Top");
    EXPECT_EQ(top->AtlasPath(), "Ui/Sheet");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Two images fail in each of two frames, so a warning per draw would make four.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one per image that cannot be resolved, over both frames";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'MissingName': sprite 'Gone'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no sprite of that name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "atlas 'Ui/Nowhere' has no .json file"));

    // Naming another sprite looks it up anew.
    top->SetSprite("Ui/Sheet", "Corner");
    EXPECT_TRUE(PixelNear(RenderFrame(), CentreX - 75, upper, Blue, 2));
}

TEST_F(AtlasSpriteRenderTest, AMalformedAtlasIsReportedAndDrawsPlain) {
    const std::string assets = _data.Path() + "/assets";
    std::filesystem::create_directories(assets + "/resources/Ui");
    // The JSON itself parses; what makes the atlas malformed is a texture that was never written
    // to the folder.
    std::ofstream(assets + "/resources/Ui/Broken.json", std::ios::binary)
        << R"({ "texture": "Gone.png", "sprites": {} })";
    Resources::SetAssetRoot(assets);
    Place("Image", {0, 0})->SetSprite("Ui/Broken", "Any");
    QuiverTest::LogCapture log;
    const RgbaImage frame = RenderFrame();
    RenderFrame();
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, White, 1));
    // The file's error and the image's warning are separate messages, and two frames must give one
    // of each.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the file's own error, once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json: /texture: "));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is malformed"));
}

TEST_F(AtlasSpriteRenderTest, TheShippedHandMarkerIsARoundDisc) {
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    Image* marker = Place("Marker", {0, 0});
    marker->SetSprite("Common/UI/Atlas/Hud", "HandMarker");
    marker->SetColor({1, 0.5f, 0, 1});
    QuiverTest::LogCapture log;
    const RgbaImage frame = RenderFrame();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {1, 0.5f, 0, 1}, 2)) << "the disc, tinted";
    EXPECT_TRUE(PixelNear(frame, CentreX + 15, CentreY, {1, 0.5f, 0, 1}, 2));
    // The image reaches 25 pixels from its centre each way. This point lies inside that square but
    // about 34 pixels from the centre, beyond any disc that fits, so it shows the background only
    // if the sprite's corners are transparent.
    EXPECT_TRUE(PixelNear(frame, CentreX - 24, CentreY - 24, Black, 2)) << "clear outside the disc";
}

}  // namespace
}  // namespace GlRenderTest
