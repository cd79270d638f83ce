// PNG files: what is written reads back exactly, and bad files are errors naming them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/resources/PngFile.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// An image of that size whose every byte differs from the one before by step (mod 256), so any
// byte a codec drops or moves shows.
RgbaImage Patterned(int width, int height, int step) {
    RgbaImage image;
    image.Resize(width, height);
    // With an odd step all 256 values occur before the pattern repeats. For step 11 the bytes run
    // 0, 11, 22 and so on; the 24 bytes of a 3 x 2 image end at 23 * 11 = 253, so no two are
    // equal.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * step);
    return image;
}

TEST(PngFileTest, WrittenPixelsReadBackExactly) {
    QuiverTest::TempDataFolder folder;
    // Width and height differ, so swapping them would show in the checks below.
    const RgbaImage image = Patterned(3, 2, 11);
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
    // The eight signature bytes are right and only what follows is not PNG data, so a check of the
    // signature alone would let this through. The unnamed stream is destroyed at the end of the
    // statement, which puts the bytes on disk before the read.
    std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\n then nothing useful";
    const std::string empty = folder.Path() + "/empty.png";
    std::ofstream(empty, std::ios::binary).close();
    const std::string missing = folder.Path() + "/missing.png";
    for (const std::string& path : {damaged, empty, missing}) {
        std::string error;
        EXPECT_FALSE(PngFile::Read(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }

    // The size is set by hand because Resize would keep the pixels in step with it: 4 x 4 RGBA
    // pixels take 64 bytes, and only 10 are there.
    RgbaImage wrongSize;
    wrongSize.width = 4;
    wrongSize.height = 4;
    wrongSize.pixels.resize(10);
    std::string error;
    EXPECT_FALSE(PngFile::Write(folder.Path() + "/bad.png", wrongSize, error));
    EXPECT_FALSE(PngFile::Write(folder.Path() + "/no/such/folder.png", RgbaImage{}, error));
    // A well-formed image, so the missing folder is the only reason left for the write to fail.
    RgbaImage fine;
    fine.Resize(1, 1);
    const std::string unwritable = folder.Path() + "/no/such/folder.png";
    EXPECT_FALSE(PngFile::Write(unwritable, fine, error));
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;
}

TEST(PngFileTest, AFailedWriteLeavesNoCutFileAndKeepsTheOldOne) {
    QuiverTest::TempDataFolder folder;
    // Has to encode to more than the 100 bytes allowed below, or the writes would succeed.
    const RgbaImage image = Patterned(64, 64, 37);
    const std::string fresh = folder.Path() + "/fresh.png";
    const std::string existing = folder.Path() + "/existing.png";
    // One pixel against 64 x 64, so the width read back at the end tells which image survived. It
    // is written before the limit applies.
    RgbaImage old;
    old.Resize(1, 1);
    std::string error;
    ASSERT_TRUE(PngFile::Write(existing, old, error)) << error;
    {
        // As on a full disk: no file may grow past 100 bytes.
        const QuiverTest::ScopedFileSizeLimit full(100);
        EXPECT_FALSE(PngFile::Write(fresh, image, error));
        EXPECT_NE(error.find("cannot write '" + fresh + "': "), std::string::npos) << error;
        // The system's own text for a file that hits its size limit, so the message gives the
        // cause as well as the path.
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
        EXPECT_FALSE(PngFile::Write(existing, image, error));
    }
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "a cut or empty PNG was left behind";
    const auto kept = PngFile::Read(existing, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->width, 1);
    // The folder may hold existing.png and nothing else, which also catches a leftover under a
    // name this test does not know.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a temporary was left";
}

// PNG stores sizes with the high byte first: 00 00 27 10 is 0x27 * 256 + 0x10 = 9984 + 16 = 10000,
// above the limit of 8192 on both sides.
TEST(PngFileTest, AnImageClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // A valid header of 10000 x 10000 pixels (400 MB of RGBA), then nothing.
    std::vector<std::uint8_t> bytes = {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                       'R',  0x00, 0x00, 0x27, 0x10, 0x00, 0x00, 0x27, 0x10, 8, 6, 0,  0,   0};
    const std::uint8_t crc[] = {0, 0, 0, 0};
    bytes.insert(bytes.end(), crc, crc + 4);
    std::string error;
    // Decode gets bytes without a path, so the caller supplies the name that the error shows.
    EXPECT_FALSE(PngFile::Decode(bytes, "'huge.png'", error));
    EXPECT_NE(error.find("'huge.png' is 10000 x 10000 pixels; images are read up to 8192 x 8192"), std::string::npos)
        << error;
}

TEST(PngFileTest, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    // A real image whose pixel data chunk claims 3.8 GB: the decoder would reserve all of it.
    RgbaImage image;
    image.Resize(4, 4);
    QuiverTest::TempDataFolder folder;
    const std::string path = folder.Path() + "/small.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write(path, image, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::begin("IDAT") + 4);
    ASSERT_NE(idat, bytes.end());
    // A chunk starts with a four-byte length followed by its four-byte type, so the length sits
    // just before the letters found.
    const auto length = idat - 4;
    // High byte first, these four make 0xE3E80000 = 58344 * 65536 = 3823632384, the number
    // expected in the message.
    length[0] = 0xE3;
    length[1] = 0xE8;
    length[2] = 0x00;
    length[3] = 0x00;
    EXPECT_FALSE(PngFile::Decode(bytes, "'small.png'", error));
    // Byte 33 is where the second chunk starts: 8 signature bytes, then the header chunk's 4 for
    // length, 4 for type, 13 of data and 4 of checksum. The position reported is that of the
    // length field, not of the letters IDAT at byte 37.
    EXPECT_NE(error.find("'small.png' has a chunk at byte 33 stating 3823632384 bytes, more than the file holds"),
              std::string::npos)
        << error;
}

}  // namespace
