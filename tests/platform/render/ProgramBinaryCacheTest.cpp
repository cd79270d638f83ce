// Linked programs kept between launches: a second build of the same program on the same driver
// takes the kept binary, and a kept file that is damaged, cut short or copied from another
// program is refused, removed and replaced by a program built from source, which still works.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/DataFolder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/gl/ProgramBinaryCache.h"
#include "platform/render/gl/ShaderProgram.h"
#include "tests/platform/render/GlRenderFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Platform;

const char* const Vertex = R"(#version 300 es
in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";
const char* const Fragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

class ProgramBinaryCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (GlRenderTest::GlSkipRequested())
            GTEST_SKIP() << "QUIVER_NO_GL=1: these tests need an OpenGL ES 3.0 context";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
        std::string error;
        _window = Window::OpenOffscreen(16, 16, error);
        ASSERT_TRUE(_window) << error;
        if (!ProgramBinaryCache(Folder()).Usable()) GTEST_SKIP() << "this driver hands out no program binaries";
    }

    std::string Folder() const { return _data.Path() + "/programs"; }

    // Builds the test's program with a fresh cache (as a launch would); the cache's counts after it.
    struct Built {
        bool ok = false;
        int loaded = 0, stored = 0, refused = 0;
        GLint colorLocation = -1;
    };
    Built Build(const char* fragment = Fragment) {
        ProgramBinaryCache cache(Folder());
        ShaderProgram program;
        std::string error;
        Built built;
        built.ok = program.Build("test", Vertex, fragment, {"aPosition"}, error, &cache);
        EXPECT_TRUE(built.ok) << error;
        built.loaded = cache.Loaded();
        built.stored = cache.Stored();
        built.refused = cache.Refused();
        built.colorLocation = program.Uniform("uColor");
        return built;
    }

    std::vector<std::filesystem::path> KeptFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) files.push_back(entry.path());
        return files;
    }

    QuiverTest::TempDataFolder _data;
    std::unique_ptr<Window> _window;
};

TEST_F(ProgramBinaryCacheTest, TheSecondBuildTakesTheKeptBinary) {
    const Built first = Build();
    EXPECT_EQ(first.loaded, 0);
    EXPECT_EQ(first.stored, 1);
    ASSERT_EQ(KeptFiles().size(), 1u);
    const Built second = Build();
    EXPECT_EQ(second.loaded, 1);
    EXPECT_EQ(second.stored, 0);
    EXPECT_EQ(second.refused, 0);
    // The kept program is the linked one: its uniforms are where the compiled one had them.
    EXPECT_GE(second.colorLocation, 0);
    EXPECT_EQ(second.colorLocation, first.colorLocation);
}

TEST_F(ProgramBinaryCacheTest, AChangedSourceIsBuiltAndKeptBesideTheOld) {
    Build();
    const std::string changed = std::string(Fragment) + "// changed\n";
    const Built other = Build(changed.c_str());
    EXPECT_EQ(other.loaded, 0);
    EXPECT_EQ(other.stored, 1);
    EXPECT_EQ(KeptFiles().size(), 2u);
}

// What is done to the kept file before the next launch.
struct Damage {
    std::string name;
    void (*apply)(const std::filesystem::path& file, const std::filesystem::path& other);
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void FlipBytesPastTheHeader(const std::filesystem::path& file, const std::filesystem::path&) {
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    for (std::size_t i = 24; i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    stream.seekp(0);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
void CutInHalf(const std::filesystem::path& file, const std::filesystem::path&) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}
void Empty(const std::filesystem::path& file, const std::filesystem::path&) { std::filesystem::resize_file(file, 0); }
void CopiedFromAnotherProgram(const std::filesystem::path& file, const std::filesystem::path& other) {
    std::filesystem::copy_file(other, file, std::filesystem::copy_options::overwrite_existing);
}

class DamagedProgramFileTest : public ProgramBinaryCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedProgramFileTest, IsRefusedAndTheProgramBuiltAndKeptAgain) {
    // Another program's file, for the copy; then the file of the program under test.
    const std::string changed = std::string(Fragment) + "// another program\n";
    Build(changed.c_str());
    const std::vector<std::filesystem::path> before = KeptFiles();
    ASSERT_EQ(before.size(), 1u);
    Build();
    std::filesystem::path file;
    for (const auto& kept : KeptFiles())
        if (kept != before[0]) file = kept;
    ASSERT_FALSE(file.empty());
    GetParam().apply(file, before[0]);

    const Built rebuilt = Build();
    EXPECT_TRUE(rebuilt.ok);
    EXPECT_EQ(rebuilt.loaded, 0);
    EXPECT_EQ(rebuilt.refused, 1);
    EXPECT_EQ(rebuilt.stored, 1);
    EXPECT_GE(rebuilt.colorLocation, 0);
    // The file written anew serves the next launch.
    EXPECT_EQ(Build().loaded, 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedProgramFileTest,
                         ::testing::Values(Damage{"BytesFlipped", FlipBytesPastTheHeader},
                                           Damage{"CutInHalf", CutInHalf}, Damage{"Empty", Empty},
                                           Damage{"CopiedFromAnotherProgram", CopiedFromAnotherProgram}),
                         QuiverTest::CaseName());

TEST_F(ProgramBinaryCacheTest, ARendererKeepsItsProgramsInTheDataFolder) {
    Platform::World world;
    world.CreateScene("Programs");
    std::string error;
    ASSERT_TRUE(Renderer::Create(world, *_window, error)) << error;
    const auto kept = std::filesystem::path(Platform::DataFolder::Path()) / Renderer::ProgramFolder;
    std::size_t files = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(kept, ignored)) files += entry.is_regular_file();
    EXPECT_GT(files, 0u);
    // A second renderer on the same driver takes them and sets up as well.
    ASSERT_TRUE(Renderer::Create(world, *_window, error)) << error;
}

}  // namespace
