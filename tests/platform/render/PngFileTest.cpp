// PNG files: what is written reads back exactly, and bad files are errors naming them.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// Checks PngFile by round trip and by failure: an image written to a temporary folder must read
// back with the same size and bytes, and input that cannot be read or written must return failure
// with a message naming the path.
TEST(PngFileTest, WrittenPixelsReadBackExactly) {
    QuiverTest::TempDataFolder folder;
    RgbaImage image;
    image.Resize(3, 2);
    // The 3 x 2 image has 24 bytes, so values run from 0 to 23 * 11 = 253, all different and
    // without wrapping. Any swapped channel, row or pixel would show, and so would a change to
    // colours under partial alpha.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 11);
    const std::string path = folder.Path() + "/image.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write(path, image, error)) << error;
    const auto read = PngFile::Read(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->pixels, image.pixels);
}

TEST(PngFileTest, BadFilesAndImagesAreErrorsNamingThem) {
    QuiverTest::TempDataFolder folder;
    const std::string damaged = folder.Path() + "/damaged.png";
    // Starts with the real PNG signature, so the failure has to come from decoding what follows
    // it.
    std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\n then nothing useful";
    const std::string empty = folder.Path() + "/empty.png";
    std::ofstream(empty, std::ios::binary).close();
    const std::string missing = folder.Path() + "/missing.png";
    for (const std::string& path : {damaged, empty, missing}) {
        std::string error;
        EXPECT_FALSE(PngFile::Read(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }

    RgbaImage wrongSize;
    wrongSize.width = 4;
    wrongSize.height = 4;
    // A 4 x 4 image needs 4 * 4 * 4 = 64 bytes, so size and buffer disagree.
    wrongSize.pixels.resize(10);
    std::string error;
    EXPECT_FALSE(PngFile::Write(folder.Path() + "/bad.png", wrongSize, error));
    EXPECT_FALSE(PngFile::Write(folder.Path() + "/no/such/folder.png", RgbaImage{}, error));
    // A valid image this time, leaving the missing folder as the only reason to fail.
    RgbaImage fine;
    fine.Resize(1, 1);
    const std::string unwritable = folder.Path() + "/no/such/folder.png";
    EXPECT_FALSE(PngFile::Write(unwritable, fine, error));
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;
}

}  // namespace
