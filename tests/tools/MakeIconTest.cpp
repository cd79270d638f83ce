// The icon tool makes the shipped icon, so the picture in the assets can always be redrawn.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/resources/PngFile.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the icon tool through the shell, once with its default size and once asked for 48 pixels,
// and reads the PNG back to check that it is square at that size. The default result must also
// match the icon in the assets pixel for pixel, so a change to the drawing needs a redrawn asset.
TEST(MakeIconTest, DrawsTheShippedIconAndOtherSizes) {
    QuiverTest::TempDataFolder folder;
    struct Case {
        std::string arguments;
        int size;
    };
    const Case cases[] = {{"", 256}, {"--size=48", 48}};
    for (const Case& c : cases) {
        const std::string file = folder.Path() + "/icon.png";
        const int raw =
            std::system((std::string(QUIVER_MAKE_ICON) + " " + c.arguments + " " + file + " >/dev/null").c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << c.arguments;
        std::string error;
        const auto made = Platform::PngFile::Read(file, error);
        ASSERT_TRUE(made) << error;
        EXPECT_EQ(made->width, c.size);
        EXPECT_EQ(made->height, c.size);
        // The asset icon is 256 pixels wide, so the 48-pixel run has nothing to be compared with.
        if (c.size != 256) continue;
        const auto shipped = Platform::PngFile::Read(QUIVER_TEST_ASSET_DIR "/icons/quiver.png", error);
        ASSERT_TRUE(shipped) << error;
        EXPECT_TRUE(made->pixels == shipped->pixels) << "the shipped icon differs from what make-icon draws: run it";
    }
}

}  // namespace
