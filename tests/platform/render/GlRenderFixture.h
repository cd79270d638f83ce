#pragma once
// Render tests: an offscreen GL ES 3.0 surface with a world and its renderer, helpers that build
// scene pieces in code, and the comparison with committed golden images.
//
// The tests run without a display through the offscreen video driver, with Mesa held to ES 3.0
// so any 3.1+ call fails. A machine with no GL at all fails them with the reason; setting
// QUIVER_NO_GL=1 skips them instead.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/RgbaImage.h"
#include "tests/support/TestSupport.h"

namespace GlRenderTest {

using namespace Platform;

// Portrait, a quarter of the phone's reference size per side: small enough to stay quick.
constexpr int SurfaceWidth = 270;
constexpr int SurfaceHeight = 480;

// True when QUIVER_NO_GL=1 asks to skip everything that needs GL.
bool GlSkipRequested();

// The fixture: surface, world with one scene, renderer. SetUp fails the test when no context
// can be had (or skips it under QUIVER_NO_GL=1).
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws one frame of the world (0 s long, so nothing moves) and reads it back.
    RgbaImage RenderFrame();

    // A camera at position looking at target.
    Camera* MakeCamera(const Vec3& position, const Vec3& target, float depth = 0);
    // An object at position carrying a mesh renderer of that primitive, size and colour.
    MeshRenderer* MakeMesh(const std::string& name, MeshRenderer::Primitive primitive, const Vec3& position,
                           const Vec3& size, const Rgba& color, SceneObject* parent = nullptr);

    QuiverTest::TempDataFolder _data;
    std::unique_ptr<Window> _window;
    std::unique_ptr<World> _world;
    std::unique_ptr<Renderer> _renderer;
};

// The colour of the pixel at column x, row y (0 is the top row).
Rgba PixelAt(const RgbaImage& image, int x, int y);
// True when every channel of the pixel is within tolerance (0-255 units) of the colour.
bool PixelNear(const RgbaImage& image, int x, int y, const Rgba& color, int tolerance);

// Compares image with tests/data/golden/<name>.png, every channel within 2. On a mismatch the
// actual, expected and difference images are written to golden-diff/ under the working
// directory and the failure names them. With QUIVER_UPDATE_GOLDEN=1 the golden file is
// rewritten from image instead (and the comparison passes).
::testing::AssertionResult MatchesGolden(const RgbaImage& image, const std::string& name);

}  // namespace GlRenderTest
