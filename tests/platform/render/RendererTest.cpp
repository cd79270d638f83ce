// The renderer's behaviour, read back from small frames: clearing and camera order, which
// renderers draw, where ground shadows fall, blending, orientation of captures, screenshots.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/render/GlRenderFixture.h"

namespace GlRenderTest {
namespace {

// Renders small offscreen frames and checks the pixels read back, the counts kept for the last
// frame, or the messages logged. A test sets the lighting, puts cameras and objects into the
// fixture's world and calls RenderFrame; the stats then describe that frame, so they have to be
// read before the next one. Several tests change the scene or the light and render again to
// compare two states. Expected pixels follow from the camera's 60 degree vertical view and the
// distance of what it sees.
constexpr int CentreX = SurfaceWidth / 2;
constexpr int CentreY = SurfaceHeight / 2;
const Rgba Red{1, 0, 0, 1};
const Rgba Black{0, 0, 0, 1};

// No direct light and full white ambient: a mesh shows exactly its colour.
Lighting FlatLighting() {
    Lighting flat;
    // Black removes the directional part, and equal ambient from sky and ground makes the way a
    // face is turned irrelevant. The light's direction is left alone, so tests can still set one
    // to throw shadows.
    flat.lightColor = Black;
    flat.skyAmbient = {1, 1, 1, 1};
    flat.groundAmbient = {1, 1, 1, 1};
    return flat;
}

// The sum of red, green and blue, from 0 to 765; alpha is left out. Callers comparing with one
// channel have to divide by 3.
int Brightness(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return p[0] + p[1] + p[2];
}

using RendererTest = RenderFixture;

TEST_F(RendererTest, WithoutACameraTheFrameIsTheBackground) {
    _renderer->SetBackground({0.2f, 0.4f, 0.6f, 1});
    MakeMesh("Unseen", MeshRenderer::Primitive::Box, {0, 0, 5}, {1, 1, 1}, Red);
    const RgbaImage frame = RenderFrame();
    ASSERT_EQ(frame.width, SurfaceWidth);
    ASSERT_EQ(frame.height, SurfaceHeight);
    // The box stands straight ahead at z = 5, but with no camera there is no view to draw it in,
    // so the centre shows the same background as the corner.
    EXPECT_TRUE(PixelNear(frame, 0, 0, {0.2f, 0.4f, 0.6f, 1}, 1));
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {0.2f, 0.4f, 0.6f, 1}, 1));
    EXPECT_EQ(_renderer->LastFrameStats().cameras, 0);
    EXPECT_EQ(_renderer->LastFrameStats().meshes, 0);
}

TEST_F(RendererTest, AMeshShowsItsColourUnderFlatLight) {
    _renderer->SetLighting(FlatLighting());
    MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
    MakeMesh("Box", MeshRenderer::Primitive::Box, {0, 0, 5}, {1, 1, 1}, {0.2f, 0.8f, 0.4f, 1});
    const RgbaImage frame = RenderFrame();
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {0.2f, 0.8f, 0.4f, 1}, 2));
    // The box's front is 4.5 m away, where the view is about 2.6 m from the centre to its top
    // edge. Half a metre of box covers a fifth of that, so the corner keeps the camera's
    // background.
    EXPECT_TRUE(PixelNear(frame, 2, 2, Black, 0));
}

TEST_F(RendererTest, TheLightBrightensFacesTurnedToIt) {
    Lighting light;
    light.direction = {0, 0, 1};  // shining along the view, onto the faces the camera sees
    light.lightColor = {0.5f, 0.5f, 0.5f, 1};
    light.skyAmbient = light.groundAmbient = {0.3f, 0.3f, 0.3f, 1};
    _renderer->SetLighting(light);
    MakeCamera({0, 0, 0}, {0, 0, 1});
    MakeMesh("Box", MeshRenderer::Primitive::Box, {0, 0, 5}, {1, 1, 1}, {1, 1, 1, 1});
    const RgbaImage lit = RenderFrame();
    // The face looks straight back along the light, so its cosine is 1: 0.3 ambient + 0.5 light =
    // 0.8.
    EXPECT_TRUE(PixelNear(lit, CentreX, CentreY, {0.8f, 0.8f, 0.8f, 1}, 2));

    light.direction = {0, 0, -1};  // from behind the box: only ambient reaches its front
    _renderer->SetLighting(light);
    const RgbaImage unlit = RenderFrame();
    // The cosine is now -1 and counts as 0. Taken as it is, it would pull the ambient down to 0.3
    // - 0.5, below black.
    EXPECT_TRUE(PixelNear(unlit, CentreX, CentreY, {0.3f, 0.3f, 0.3f, 1}, 2));
}

TEST_F(RendererTest, TurnedAndStretchedMeshesAreLitAsTheirFacesTrulyFace) {
    Lighting light;
    light.direction = {0, 0, 1};  // along the view
    light.lightColor = {0.5f, 0.5f, 0.5f, 1};
    light.skyAmbient = light.groundAmbient = {0.3f, 0.3f, 0.3f, 1};
    _renderer->SetLighting(light);
    MakeCamera({0, 0, 0}, {0, 0, 1});
    struct Case {
        const char* what;
        Vec3 eulerAngles;
        Vec3 size;
        float brightness;  // 0.3 ambient + 0.5 times the cosine between the face seen and the light
    };
    // The quarter turns bring other sides of the box to the camera, yet the face seen still looks
    // straight into the light. Stretching a box along its own axes alters the length of a
    // transformed normal, not its direction, so a normal left at the wrong length would show as a
    // wrong brightness. In the last case x and z are equal, which puts an edge on the centre
    // pixel; both faces beside it have a cosine of 0.7071, so either gives 0.3 + 0.354 = 0.654.
    const Case cases[] = {
        {"turned a quarter about y", {0, 90, 0}, {1, 1, 1}, 0.8f},
        {"turned the other way and stretched", {0, -90, 0}, {2, 0.5f, 1.5f}, 0.8f},
        {"tipped forward and stretched", {90, 0, 0}, {1, 2, 1}, 0.8f},
        {"turned by 45 degrees: faces at 45 degrees to the light", {0, 45, 0}, {1.5f, 1, 1.5f}, 0.3f + 0.5f * 0.7071f},
    };
    MeshRenderer* box = MakeMesh("Box", MeshRenderer::Primitive::Box, {0, 0, 5}, {1, 1, 1}, {1, 1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same box serves all cases, so size and turn are both set anew and nothing carries
        // over from the case before.
        box->SetSize(c.size);
        box->GetTransform().SetEulerAngles(c.eulerAngles);
        const RgbaImage frame = RenderFrame();
        EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {c.brightness, c.brightness, c.brightness, 1}, 2))
            << "got " << Brightness(frame, CentreX, CentreY) / 3;
    }
}

TEST_F(RendererTest, HiddenRenderersAreNotDrawn) {
    _renderer->SetLighting(FlatLighting());
    MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
    // The three boxes stand one behind another on the view's axis, so whichever was drawn by
    // mistake would turn the centre red.
    MeshRenderer* disabled = MakeMesh("Disabled", MeshRenderer::Primitive::Box, {0, 0, 5}, {1, 1, 1}, Red);
    disabled->SetEnabled(false);
    MeshRenderer* inactive = MakeMesh("Inactive", MeshRenderer::Primitive::Box, {0, 0, 6}, {1, 1, 1}, Red);
    inactive->GetSceneObject().SetActive(false);
    SceneObject* parent = SceneObject::Create("Parent");
    MakeMesh("Child", MeshRenderer::Primitive::Box, {0, 0, 7}, {1, 1, 1}, Red, parent);
    // The child's own switches stay on; it is hidden through its parent.
    parent->SetActive(false);
    const RgbaImage frame = RenderFrame();
    EXPECT_EQ(_renderer->LastFrameStats().meshes, 0);
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, Black, 0));

    disabled->SetEnabled(true);
    RenderFrame();
    // Just the first box comes back. The other two are still hidden by an inactive object, which
    // the component's flag does not override.
    EXPECT_EQ(_renderer->LastFrameStats().meshes, 1);
}

TEST_F(RendererTest, OnlyWhatIsInViewIsDrawnAndOnlyShadowsThatFallInView) {
    Lighting light = FlatLighting();
    light.direction = {0, -1, 1};  // 45 degrees: a shadow lands as far along z as its caster is high
    _renderer->SetLighting(light);
    // 6 m above the floor looking down: the view covers about 3.5 m around the origin.
    MakeCamera({0, 6, 0}, {0, 0, 0.001f})->SetBackgroundColor(Black);
    MakeMesh("Floor", MeshRenderer::Primitive::Plane, {0, 0, 0}, {20, 1, 20}, {1, 1, 1, 1});
    // Its shadow falls 1 m further along z than the box, around z = 0, so both the box and its
    // shadow are in view.
    MakeMesh("InView", MeshRenderer::Primitive::Box, {0, 1, -1}, {0.5f, 0.5f, 0.5f}, Red);
    MakeMesh("BehindTheCamera", MeshRenderer::Primitive::Box, {0, 9, 0}, {0.5f, 0.5f, 0.5f}, Red);
    MakeMesh("FarToTheSide", MeshRenderer::Primitive::Box, {40, 1, 0}, {0.5f, 0.5f, 0.5f}, Red);
    // Half of it over the right edge of the view (270 / 480 of 3.46 m = 1.95 m out).
    MakeMesh("PartlyInView", MeshRenderer::Primitive::Box, {1.9f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, Red);
    // Above the ground 5 m behind the view, out of it: its shadow lands 4 m along z, at z = -1.
    MakeMesh("ShadowInView", MeshRenderer::Primitive::Box, {0, 4, -5}, {0.5f, 0.5f, 0.5f}, Red);
    RenderFrame();
    // The floor, InView and PartlyInView; the shadows of InView, PartlyInView and ShadowInView
    // (BehindTheCamera's lands at z = 9, FarToTheSide's at x = 40).
    EXPECT_EQ(_renderer->LastFrameStats().meshes, 3);
    // Casters are judged by where their shadow falls, apart from whether they are in view
    // themselves: ShadowInView adds to this count but not to the meshes. Dropping the shadow of
    // every mesh out of view would give 2.
    EXPECT_EQ(_renderer->LastFrameStats().shadows, 3);
}

TEST_F(RendererTest, BackFacesAreCulledAndDepthHidesWhatIsBehind) {
    _renderer->SetLighting(FlatLighting());
    MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
    // The camera inside a big box sees only its inner (back) faces: nothing.
    MakeMesh("Around", MeshRenderer::Primitive::Box, {0, 0, 0}, {3, 3, 3}, Red);
    // Sphere and box both cover the centre of the view, so what shows there depends on depth.
    MakeMesh("Far", MeshRenderer::Primitive::Sphere, {0, 0, 9}, {2, 2, 2}, {0, 0, 1, 1});
    MakeMesh("Near", MeshRenderer::Primitive::Box, {0, 0, 6}, {1, 1, 1}, {0, 1, 0, 1});
    const RgbaImage frame = RenderFrame();
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {0, 1, 0, 1}, 2)) << "the nearer box hides the sphere";
    // The camera stands inside the 3 m box, so a ray through any pixel meets an inner face before
    // anything else. Were those faces drawn, the whole frame would be red, this corner included.
    EXPECT_TRUE(PixelNear(frame, 5, 5, Black, 0)) << "the surrounding box's inside is culled";
}

TEST_F(RendererTest, TheFirstCameraClearsAndLaterOnesOnlyClearDepth) {
    _renderer->SetLighting(FlatLighting());
    // The scene camera looks at a red wall far ahead.
    MakeCamera({0, 0, 0}, {0, 0, 1}, 0)->SetBackgroundColor(Black);
    MakeMesh("Wall", MeshRenderer::Primitive::Box, {0, 0, 20}, {12, 12, 1}, Red);
    // An overlay camera (higher depth, its own background never shown) sees a small green box
    // placed where the scene camera does not look; the wall lies behind the overlay camera.
    Camera* overlay = MakeCamera({0, 50, 0}, {0, 50, -1}, 1);
    // White is there as a telltale: if the second camera cleared the colour too, the red and black
    // checked below would be white.
    overlay->SetBackgroundColor({1, 1, 1, 1});
    MakeMesh("Badge", MeshRenderer::Primitive::Box, {0, 50, -5}, {0.5f, 0.5f, 0.5f}, {0, 1, 0, 1});
    const RgbaImage frame = RenderFrame();
    EXPECT_EQ(_renderer->LastFrameStats().cameras, 2);
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {0, 1, 0, 1}, 2)) << "the overlay draws over the scene";
    // The wall's front, 19.5 m away, reaches about 128 pixels from the centre, and the badge's,
    // 4.75 m away, about 22. So 60 pixels up is past the badge and still on the wall, while the
    // pixel at (2, 2) is past both.
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY - 60, Red, 2)) << "the scene camera's picture stays around it";
    EXPECT_TRUE(PixelNear(frame, 2, 2, Black, 0)) << "only the first camera's background clears the screen";
}

TEST_F(RendererTest, ShadowsFallOnTheFloorAlongTheLight) {
    Lighting light = FlatLighting();
    light.direction = {0, -1, 0};  // straight down: the shadow lies right under the caster
    light.shadowOpacity = 0.5f;
    _renderer->SetLighting(light);
    // The target lies a millimetre along z instead of straight below: looking exactly down the
    // vertical would leave the picture's upward direction undecided.
    MakeCamera({0, 6, 0}, {0, 0, 0.001f})->SetBackgroundColor(Black);  // looking down at the floor
    MakeMesh("Floor", MeshRenderer::Primitive::Plane, {0, 0, 0}, {20, 1, 20}, {1, 1, 1, 1});
    MakeMesh("Caster", MeshRenderer::Primitive::Box, {0, 2, 0}, {3, 0.2f, 0.2f}, Red);
    // The white floor at 1 with a shadow of opacity 0.5 over it: 1 * (1 - 0.5) = 0.5. The red
    // caster and the lit floor are too far from this grey to be counted.
    const Rgba shaded{0.5f, 0.5f, 0.5f, 1};
    const auto shadedPixels = [&](const RgbaImage& frame) {
        int count = 0;
        for (int y = 0; y < SurfaceHeight; ++y)
            for (int x = 0; x < SurfaceWidth; ++x) count += PixelNear(frame, x, y, shaded, 3) ? 1 : 0;
        return count;
    };
    const RgbaImage below = RenderFrame();
    EXPECT_EQ(_renderer->LastFrameStats().shadows, 1);
    // The shadow is drawn, as the count above says, but no pixel of it shows. The caster's top is
    // 3.9 m from the camera and the floor 6 m, so the caster looks about 1.5 times as large as its
    // shadow and covers it whole.
    EXPECT_EQ(shadedPixels(below), 0) << "seen from above, the caster hides the shadow right under it";

    // A light slanted 45 degrees lays the shadow 2 m beside the caster: 3 m long, and as wide as
    // the caster's depth plus its height (0.2 + 0.2 m).
    light.direction = {0, -1, 1};
    _renderer->SetLighting(light);
    const RgbaImage slanted = RenderFrame();
    const int band = shadedPixels(slanted);
    // The view spans 2 * 6 * tan 30 = 6.93 m of floor over the frame's height of 480 pixels, about
    // 69 pixels per metre.
    const float pixelsPerMetre = SurfaceHeight / (2 * 6 * std::tan(glm::radians(30.0f)));
    // 3 m by 0.4 m is 1.2 square metres at 4800 pixels each, about 5760. The tenth allowed covers
    // pixels cut by the shadow's edges.
    EXPECT_NEAR(band, 3 * 0.4f * pixelsPerMetre * pixelsPerMetre, 0.1f * band);
    EXPECT_TRUE(PixelNear(slanted, 5, 5, {1, 1, 1, 1}, 1)) << "the floor away from the shadow stays lit";
}

TEST_F(RendererTest, RoundCastersThrowTheirShadowsFromCoarserStandIns) {
    Lighting light = FlatLighting();
    light.direction = {0, -1, 1};
    _renderer->SetLighting(light);
    MakeCamera({0, 6, 0}, {0, 0, 0.001f})->SetBackgroundColor(Black);
    MakeMesh("Floor", MeshRenderer::Primitive::Plane, {0, 0, 0}, {20, 1, 20}, {1, 1, 1, 1});
    MakeMesh("Ball", MeshRenderer::Primitive::Sphere, {0, 1, -1}, {0.6f, 0.6f, 0.6f}, Red);
    RenderFrame();
    // The counts come from the geometry builder, not from fixed numbers, so the test still holds
    // when the detail levels change.
    const std::size_t lit = BuildPrimitiveGeometry(MeshRenderer::Primitive::Sphere, LitDetail).indices.size() / 3;
    const std::size_t shadow = BuildPrimitiveGeometry(MeshRenderer::Primitive::Sphere, ShadowDetail).indices.size() / 3;
    // If both meshes had the same number of triangles, the checks below could not tell which of
    // them threw the shadow.
    ASSERT_LT(shadow, lit);
    const RenderStats& stats = _renderer->LastFrameStats();
    EXPECT_EQ(stats.shadows, 1);
    EXPECT_EQ(stats.shadowTriangles, static_cast<int>(shadow));
    EXPECT_EQ(stats.triangles, static_cast<int>(2 + lit + shadow));  // the floor's two, the ball, its shadow
}

TEST_F(RendererTest, NoFloorNoShadowAndOverlappingShadowsDarkenOnce) {
    Lighting light = FlatLighting();
    light.direction = {0, -1, 0.5f};
    light.shadowOpacity = 0.5f;
    _renderer->SetLighting(light);
    MakeCamera({0, 8, 0}, {0, 0, 0.001f})->SetBackgroundColor(Black);
    MakeMesh("A", MeshRenderer::Primitive::Box, {0, 1, 0}, {1, 1, 1}, Red);
    MakeMesh("B", MeshRenderer::Primitive::Box, {0.3f, 1.2f, 0}, {1, 1, 1}, Red);
    RenderFrame();
    EXPECT_EQ(_renderer->LastFrameStats().shadows, 0) << "nothing to fall on";

    // A box serves as the floor as well as a plane does. It is 1 m high and centred at -0.5, which
    // puts its top at y = 0, below both casters.
    MakeMesh("Floor", MeshRenderer::Primitive::Box, {0, -0.5f, 0}, {20, 1, 20}, {1, 1, 1, 1});
    const RgbaImage frame = RenderFrame();
    EXPECT_EQ(_renderer->LastFrameStats().shadows, 2);
    // Starts at the brightest possible sum, so the first floor pixel replaces it or equals it.
    int darkest = 255 * 3;
    for (int y = 0; y < SurfaceHeight; ++y)
        for (int x = 0; x < SurfaceWidth; ++x) {
            const std::uint8_t* p = frame.At(x, y);
            // Casters and background have no green at all, while the floor keeps about 128 even in
            // shadow, so green alone picks out the floor.
            if (p[1] > 0) darkest = std::min(darkest, Brightness(frame, x, y));  // floor pixels (not red)
        }
    // One darkening leaves about 128 per channel, 384 in sum. Two on top of each other would leave
    // 64, or 192 in sum, far outside the margin of 9.
    EXPECT_NEAR(darkest, 3 * 128, 9) << "where the two shadows overlap the floor is still half dark";
}

TEST_F(RendererTest, TranslucentMeshesBlendOverWhatIsBehind) {
    _renderer->SetLighting(FlatLighting());
    MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
    MakeMesh("Wall", MeshRenderer::Primitive::Box, {0, 0, 10}, {10, 10, 1}, Red);
    // With alpha 0.5 the blue covers half of the red: {0.5, 0, 0.5}. The box must count once, by
    // its front face; blending its back face as well would give 0.75 blue and 0.25 red.
    MakeMesh("Glass", MeshRenderer::Primitive::Box, {0, 0, 5}, {1, 1, 1}, {0, 0, 1, 0.5f});
    const RgbaImage frame = RenderFrame();
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {0.5f, 0, 0.5f, 1}, 2));
}

TEST_F(RendererTest, LinesRunFromTheStartColourToTheEndColour) {
    _renderer->SetLighting(FlatLighting());
    MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
    LineRenderer* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 4}, {1, 0, 4}});
    line->SetWidth(0.3f);
    line->SetStartColor(Red);
    line->SetEndColor({0, 0, 1, 1});
    const RgbaImage frame = RenderFrame();
    const auto at = [&](float worldX) {
        // x = worldX at distance 4 with a 60 degree vertical view.
        const float halfWidth = 4 * std::tan(glm::radians(30.0f)) * SurfaceWidth / SurfaceHeight;
        // Maps -halfWidth..halfWidth to 0..SurfaceWidth. At 4 m halfWidth is about 1.3 m, so 0.95
        // lands on pixel 233 and -0.95 on 36. Above, the multiplication by the width has to come
        // before the division by the height: the two sizes divided first, as whole numbers, would
        // give 0.
        return static_cast<int>((worldX / halfWidth * 0.5f + 0.5f) * SurfaceWidth);
    };
    const std::uint8_t* left = frame.At(at(-0.95f), CentreY);
    const std::uint8_t* right = frame.At(at(0.95f), CentreY);
    // The sample is 0.05 m into a line of 2 m, 2.5 percent along, where red is still near 249 and
    // blue near 6. The limits leave room for that and for rounding.
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[2], 25);
    EXPECT_GT(right[2], 230);
    EXPECT_LT(right[0], 25);
    // Half the width, 0.15 m at 4 m, is about 16 pixels, so 30 pixels up is clear of the line.
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY - 30, Black, 0)) << "0.3 m wide, the line is thin";
}

TEST_F(RendererTest, CapturesRunTopDownWithTheUiOverEverything) {
    _renderer->SetLighting(FlatLighting());
    MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
    MakeMesh("Box", MeshRenderer::Primitive::Box, {0, 0, 2}, {5, 5, 1}, Red);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* corner = SceneObject::Create("Corner", canvas)->AddComponent<RectTransform>();
    // Canvas coordinates run upwards, so {0, 1} is the top left. Both anchors and the pivot are
    // put there, which hangs the square from that corner of the screen.
    corner->SetAnchorMin({0, 1});
    corner->SetAnchorMax({0, 1});
    corner->SetPivot({0, 1});
    corner->SetSizeDelta({200, 200});  // canvas units; 50 pixels on this screen
    corner->GetSceneObject().AddComponent<Image>()->SetColor({0, 1, 0, 1});
    const RgbaImage frame = RenderFrame();
    EXPECT_TRUE(PixelNear(frame, 10, 10, {0, 1, 0, 1}, 1)) << "the top-left corner of the capture is the top-left";
    // The bottom left. A capture with its rows upside down would show the green square here and
    // red at the top.
    EXPECT_TRUE(PixelNear(frame, 10, SurfaceHeight - 10, Red, 2));
    // Ten pixels past the square's right edge at 50, which checks the scale from canvas units to
    // pixels.
    EXPECT_TRUE(PixelNear(frame, 60, 10, Red, 2));
}

TEST_F(RendererTest, ImagesDrawTheirSpriteOrSayWhyNot) {
    _renderer->SetLighting(FlatLighting());
    MakeCamera({0, 0, 0}, {0, 0, 1})->SetBackgroundColor(Black);
    // A sprite image of one colour, in an asset folder of the test's own.
    const std::string assets = _data.Path() + "/assets";
    std::filesystem::create_directories(assets + "/resources/Ui");
    RgbaImage blue;
    blue.Resize(8, 8);
    // Steps one pixel of four bytes at a time and fills just the third and fourth, blue and alpha.
    for (std::size_t i = 0; i < blue.pixels.size(); i += 4) blue.pixels[i + 2] = blue.pixels[i + 3] = 255;
    std::string error;
    ASSERT_TRUE(PngFile::Write(assets + "/resources/Ui/Blue.png", blue, error)) << error;
    // Set after the last ASSERT, which leaves the test when it fails. The root belongs to
    // Resources and not to the fixture, so from here on nothing may return before it is put back.
    Resources::SetAssetRoot(assets);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Positions count from the middle of the canvas, and 4 units make a pixel here: 300 units are
    // the 75 pixels checked below. The squares are 50 pixels wide, so they do not touch.
    const auto place = [&](const std::string& name, Vec2 position) {
        RectTransform* rect = SceneObject::Create(name, canvas)->AddComponent<RectTransform>();
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition(position);
        return rect->GetSceneObject().AddComponent<Image>();
    };
    place("Sprite", {-300, 0})->SetSprite(std::make_shared<const Sprite>(Sprite{"blue", "Ui/Blue", {0, 0}, {8, 8}}));
    place("Missing", {0, 0})->SetSprite(std::make_shared<const Sprite>(Sprite{"gone", "Ui/Gone", {0, 0}, {8, 8}}));
    // Given by name, and no such atlas was written, so the sprite stays unresolved. That is a
    // warning, whereas the missing texture of the sprite before it is an error.
    place("Named", {300, 0})->SetSprite("Ui/Atlas", "icon");
    QuiverTest::LogCapture log;
    const RgbaImage frame = RenderFrame();
    // The second frame meets the same two problems again; the counts of 1 below show that they are
    // not reported once per frame.
    RenderFrame();
    Resources::SetAssetRoot("");
    EXPECT_TRUE(PixelNear(frame, CentreX - 75, CentreY, {0, 0, 1, 1}, 1)) << "the sprite's picture";
    EXPECT_TRUE(PixelNear(frame, CentreX, CentreY, {1, 1, 1, 1}, 1)) << "no picture: the white rectangle";
    EXPECT_TRUE(PixelNear(frame, CentreX + 75, CentreY, {1, 1, 1, 1}, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the missing texture, once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Ui/Gone"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the unresolved sprite, once";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "icon"));
}

TEST_F(RendererTest, ADisabledRendererDrawsNothingUntilAskedTo) {
    _renderer->SetEnabled(false);
    // The world runs its frame, but the disabled renderer takes no part in it, so there is no
    // picture to capture or save.
    _world->Frame(0);
    RgbaImage image;
    EXPECT_FALSE(_renderer->Capture(image)) << "nothing has been drawn";
    std::string error;
    EXPECT_FALSE(_renderer->SaveScreenshot(_data.Path() + "/none.png", error));
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
    // Draws although the renderer is still disabled: the switch holds back the drawing done by the
    // world's frame, not a direct call.
    _renderer->Draw();
    EXPECT_TRUE(_renderer->Capture(image));
}

TEST_F(RendererTest, ScreenshotsAreWrittenAsPngOrSayWhyNot) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    // A frame has to be drawn first, as a screenshot saves the picture already there; without one
    // it fails, as the test above shows.
    _world->Frame(0);
    const std::string path = _data.Path() + "/shot.png";
    std::string error;
    ASSERT_TRUE(_renderer->SaveScreenshot(path, error)) << error;
    // Reading the file back proves it a whole PNG, not merely that something was written.
    const auto image = PngFile::Read(path, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, SurfaceWidth);
    EXPECT_EQ(image->height, SurfaceHeight);

    // The folder does not exist and is not created for the caller; the error has to name the full
    // path.
    const std::string unwritable = _data.Path() + "/no-such-folder/shot.png";
    EXPECT_FALSE(_renderer->SaveScreenshot(unwritable, error));
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;
}

TEST_F(RendererTest, TheOffscreenSurfaceSetsTheScreenSize) {
    // Opening the window is what sets these sizes: no test code here writes to Screen.
    EXPECT_EQ(Screen::Width(), SurfaceWidth);
    EXPECT_EQ(Screen::Height(), SurfaceHeight);
    EXPECT_EQ(_window->DrawableSize(), Vec2(SurfaceWidth, SurfaceHeight));
    EXPECT_TRUE(_window->IsOffscreen());
}

TEST(OffscreenWindowTest, RefusesAnEmptySize) {
    std::string error;
    // One side of 0 is enough to be refused, even though the other is valid. The result is an
    // empty pointer and the reason is in error.
    EXPECT_FALSE(Window::OpenOffscreen(0, 480, error));
    EXPECT_NE(error.find("at least 1 x 1"), std::string::npos) << error;
}

}  // namespace
}  // namespace GlRenderTest
