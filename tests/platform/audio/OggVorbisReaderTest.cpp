// The Ogg Vorbis reader on damaged files: every copy of a real clip with a few bytes changed is
// either decoded or refused with one line, never a crash, a leak or a huge allocation.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/OggVorbisReader.h"
#include "tests/platform/audio/AudioTestFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using Platform::OggVorbisReader;
using Platform::PcmSamples;
using Bytes = std::vector<std::uint8_t>;

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, no reflection, starting at 0.
std::uint32_t OggCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Recomputes the checksum of every page that still parses, so a damaged byte reaches the Vorbis
// decoder instead of being dropped with its page by the Ogg layer.
void ResealPages(Bytes& file) {
    std::size_t page = 0;
    while (page + 27 <= file.size() && std::equal(file.begin() + page, file.begin() + page + 4, "OggS")) {
        const std::size_t segments = file[page + 26];
        if (page + 27 + segments > file.size()) return;
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) body += file[page + 27 + s];
        const std::size_t length = 27 + segments + body;
        if (page + length > file.size()) return;
        std::fill(file.begin() + page + 22, file.begin() + page + 26, 0);
        const std::uint32_t crc = OggCrc(file.data() + page, length);
        for (int i = 0; i < 4; ++i) file[page + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        page += length;
    }
}

// The game's tap sound as Ogg Vorbis, converted by sox as a shipped clip would be.
Bytes ShippedClipAsOgg(const std::string& folder) {
    const std::string ogg = folder + "/SE001.ogg";
    const std::string command =
        "sox '" QUIVER_TEST_ASSET_DIR "/resources/Common/SE/SE001.wav' '" + ogg + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return AudioTest::ReadFile(ogg);
}

TEST(OggVorbisReaderTest, DamagedCopiesOfAShippedClipDecodeOrFailWithOneLine) {
    if (!AudioTest::SoxWritesOgg()) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    QuiverTest::TempDataFolder folder;
    const Bytes original = ShippedClipAsOgg(folder.Path());
    ASSERT_GT(original.size(), 200u);
    PcmSamples pcm;
    std::string error;
    ASSERT_TRUE(OggVorbisReader::Read(original, pcm, error)) << error;

    // A fixed seed, so a failure names a mutant that can be made again.
    std::mt19937 random(12);
    int refused = 0;
    for (int mutant = 0; mutant < 1000; ++mutant) {
        Bytes damaged = original;
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int c = 0; c < changes; ++c) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        ResealPages(damaged);
        error.clear();
        if (OggVorbisReader::Read(damaged, pcm, error)) {
            EXPECT_LE(pcm.samples.size(), 16 * damaged.size()) << "mutant " << mutant;
            continue;
        }
        ++refused;
        EXPECT_FALSE(error.empty()) << "mutant " << mutant;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "mutant " << mutant << ": " << error;
    }
    // Most single-byte damage lands in audio packets, which decode to noise; headers refuse.
    EXPECT_GT(refused, 0);
}

TEST(OggVorbisReaderTest, ACutShortOrEmptyFileIsRefused) {
    if (!AudioTest::SoxWritesOgg()) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    QuiverTest::TempDataFolder folder;
    const Bytes original = ShippedClipAsOgg(folder.Path());
    ASSERT_GT(original.size(), 200u);
    for (std::size_t length : {std::size_t{0}, std::size_t{4}, std::size_t{27}, std::size_t{100}}) {
        const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
        PcmSamples pcm;
        std::string error;
        EXPECT_FALSE(OggVorbisReader::Read(cut, pcm, error)) << length;
        EXPECT_NE(error.find("Vorbis decoder error"), std::string::npos) << length << ": " << error;
    }
}

}  // namespace
