/*
 * Brings up an offscreen GL window, a world and a renderer for each test, offers shortcuts for
 * placing cameras and meshes, and judges the finished frame by single pixels or against a stored
 * PNG. A test builds its scene, RenderFrame draws it and copies the pixels into an RgbaImage, and
 * the comparisons then work on that copy alone. The builders take no world as an argument, so they
 * can run only after SetUp has made one.
 */
#include "tests/platform/render/GlRenderFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/resources/PngFile.h"

namespace GlRenderTest {
namespace {

// The largest channel difference, in steps of 0-255, that still matches: 100 against 102 passes,
// 100 against 103 does not.
constexpr int GoldenTolerance = 2;

// An unset variable counts as false, and the null test has to come before the std::string is
// built. The whole value must match, so "true" does not pass for "1".
bool EnvironmentSays(const char* name, const char* value) {
    const char* actual = std::getenv(name);
    return actual && std::string(actual) == value;
}

// Clamps first, because converting an out-of-range float to a byte is undefined, then adds a half
// so that the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

}  // namespace

bool GlSkipRequested() { return EnvironmentSays("QUIVER_NO_GL", "1"); }

void RenderFixture::SetUp() {
    if (GlSkipRequested()) GTEST_SKIP() << "QUIVER_NO_GL=1: render tests need an OpenGL ES 3.0 context";
    // The test environment names the dummy driver, which has no GL; and Mesa would offer 3.2.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Both variables must be set before OpenOffscreen starts video. The final 1 overwrites any
    // value inherited from the shell.
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
    std::string error;
    // The world first: the surface sets the size of the current world's screen.
    _world = std::make_unique<World>();
    _window = Window::OpenOffscreen(SurfaceWidth, SurfaceHeight, error);
    ASSERT_TRUE(_window) << "render tests need an offscreen OpenGL ES 3.0 context, and " << error
                         << "\n(render tests need Mesa's EGL; set QUIVER_NO_GL=1 to skip them on a machine without GL)";
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: a description starting "OpenGL ES 3.2" yields npos and fails.
    ASSERT_EQ(_window->ContextDescription().rfind("OpenGL ES 3.0", 0), 0u) << _window->ContextDescription();
    _world->CreateScene("Render");
    _renderer = Renderer::Create(*_world, *_window, error);
    ASSERT_TRUE(_renderer) << error;
}

void RenderFixture::TearDown() {
    // The renderer was created from references to the world and the window, so it goes first,
    // while both still exist. After a skip or a failed SetUp some pointers are null, and resetting
    // those does nothing.
    _renderer.reset();
    _world.reset();
    _window.reset();
    Screen::Reset();
}

RgbaImage RenderFixture::RenderFrame() {
    _world->Frame(0);
    RgbaImage image;
    // ASSERT_TRUE needs a function returning void, so a failed readback marks the test as failed
    // and the image is still returned.
    EXPECT_TRUE(_renderer->Capture(image)) << "the frame could not be read back";
    return image;
}

Camera* RenderFixture::MakeCamera(const Vec3& position, const Vec3& target, float depth) {
    SceneObject* object = SceneObject::Create("Camera");
    object->GetTransform().SetPosition(position);
    // LookAt aims from where the object stands, so the position has to be set before it.
    object->GetTransform().LookAt(target);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetDepth(depth);
    return camera;
}

MeshRenderer* RenderFixture::MakeMesh(const std::string& name, MeshRenderer::Primitive primitive, const Vec3& position,
                                      const Vec3& size, const Rgba& color, SceneObject* parent) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform().SetPosition(position);
    MeshRenderer* mesh = object->AddComponent<MeshRenderer>();
    mesh->SetMesh(primitive);
    mesh->SetSize(size);
    mesh->SetColor(color);
    return mesh;
}

Rgba PixelAt(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Alpha is not compared. The colour is rounded to bytes first, so 0.5 with a tolerance of 2
// accepts stored values from 126 to 130.
bool PixelNear(const RgbaImage& image, int x, int y, const Rgba& color, int tolerance) {
    const std::uint8_t* p = image.At(x, y);
    const std::uint8_t expected[3] = {Byte(color.r), Byte(color.g), Byte(color.b)};
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(expected[c])) > tolerance) return false;
    return true;
}

::testing::AssertionResult MatchesGolden(const RgbaImage& image, const std::string& name) {
    const std::string goldenPath = std::string(QUIVER_TEST_DATA_DIR) + "/golden/" + name + ".png";
    std::string error;
    // Update mode returns before the read below, so it can also create a golden image that does
    // not exist yet.
    if (EnvironmentSays("QUIVER_UPDATE_GOLDEN", "1")) {
        if (!Platform::PngFile::Write(goldenPath, image, error)) return ::testing::AssertionFailure() << error;
        std::printf("updated golden image %s\n", goldenPath.c_str());
        return ::testing::AssertionSuccess();
    }
    const auto golden = Platform::PngFile::Read(goldenPath, error);
    if (!golden)
        return ::testing::AssertionFailure()
               << "golden image missing or unreadable: " << error << " (scripts/update-golden.sh makes it)";
    // The loop below uses the same x and y for both images, so unequal sizes have to be turned
    // away first.
    if (golden->width != image.width || golden->height != image.height)
        return ::testing::AssertionFailure()
               << "golden image " << goldenPath << " is " << golden->width << " x " << golden->height << ", the frame "
               << image.width << " x " << image.height;

    RgbaImage difference;
    difference.Resize(image.width, image.height);
    int worst = 0;
    long mismatched = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* a = image.At(x, y);
            const std::uint8_t* b = golden->At(x, y);
            std::uint8_t* d = difference.At(x, y);
            int pixelWorst = 0;
            // A pixel is judged by its worst colour channel: differences of 1, 3 and 0 give 3,
            // which is a mismatch.
            for (int c = 0; c < 3; ++c) pixelWorst = std::max(pixelWorst, std::abs(int(a[c]) - int(b[c])));
            worst = std::max(worst, pixelWorst);
            // Mismatches glow red over a faded copy of the expected frame.
            const bool bad = pixelWorst > GoldenTolerance;
            mismatched += bad ? 1 : 0;
            // A quarter of 255 is at most 63, so matching pixels stay dark and the red ones stand
            // out.
            d[0] = bad ? 255 : static_cast<std::uint8_t>(b[0] / 4);
            d[1] = bad ? 0 : static_cast<std::uint8_t>(b[1] / 4);
            d[2] = bad ? 0 : static_cast<std::uint8_t>(b[2] / 4);
            d[3] = 255;
        }
    if (mismatched == 0) return ::testing::AssertionSuccess();

    const std::filesystem::path folder = std::filesystem::absolute("golden-diff");
    // With an error code the call reports trouble instead of throwing, so the mismatch below is
    // still what the test reports.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string base = (folder / name).string();
    Platform::PngFile::Write(base + ".actual.png", image, error);
    Platform::PngFile::Write(base + ".expected.png", *golden, error);
    Platform::PngFile::Write(base + ".diff.png", difference, error);
    return ::testing::AssertionFailure() << mismatched << " pixels differ from " << goldenPath << " by more than "
                                         << GoldenTolerance << " (worst " << worst << "); see " << base
                                         << ".diff.png (and .actual.png, .expected.png)";
}

}  // namespace GlRenderTest
