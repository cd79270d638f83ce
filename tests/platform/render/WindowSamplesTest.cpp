// Multisampling is the window's setting (on by default, as every render test's surface has it):
// asked to go without, the context really has no samples.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/Window.h"
#include "platform/render/gl/GlFunctions.h"
#include "tests/platform/render/GlRenderFixture.h"

namespace GlRenderTest {
namespace {

int ContextSamples() {
    GLint samples = -1;
    Gl().GetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

TEST(WindowSamplesTest, MultisamplingIsOffWhenAskedFor) {
    if (GlSkipRequested()) GTEST_SKIP() << "QUIVER_NO_GL=1: this test needs an OpenGL ES 3.0 context";
    QuiverTest::TempDataFolder data;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
    std::string error;
    auto plain = Window::OpenOffscreen(64, 64, error, 0);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->Samples(), 0);
    EXPECT_EQ(ContextSamples(), 0);
}

}  // namespace
}  // namespace GlRenderTest
