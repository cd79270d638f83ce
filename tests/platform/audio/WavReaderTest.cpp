// The WAV reader: the sample layouts it supports, and a clear message for each way a file can be
// broken.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/WavReader.h"
#include "tests/platform/audio/AudioTestFiles.h"

using namespace Platform;
using AudioTest::MakeWav;
using AudioTest::WavLayout;

namespace {

struct ValidCase {
    const char* name;
    WavLayout layout;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name when a case
// fails; without it the parameter would be dumped as raw bytes.
void PrintTo(const ValidCase& c, std::ostream* out) { *out << c.name; }

class WavReaderValidTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(WavReaderValidTest, DecodesEveryFrameOfEveryChannel) {
    const WavLayout& layout = GetParam().layout;
    PcmSamples pcm;
    std::string error;
    ASSERT_TRUE(WavReader::Read(MakeWav(layout), pcm, error)) << error;
    EXPECT_EQ(pcm.channels, layout.channels);
    EXPECT_EQ(pcm.sampleRate, static_cast<int>(layout.sampleRate));
    // Asserted rather than expected, because the loop below indexes by the layout's counts and
    // would run past the end of a shorter result. With zero frames that loop checks nothing.
    ASSERT_EQ(pcm.samples.size(), static_cast<std::size_t>(layout.frames) * layout.channels);
    for (std::uint32_t i = 0; i < layout.frames; ++i)
        for (std::uint16_t c = 0; c < layout.channels; ++c) {
            // For 8-bit files the shift below rounds down, so 1000 becomes 3 * 256 = 768 and -1000
            // becomes -4 * 256 = -1024.
            const std::int16_t written = AudioTest::SampleAt(i, c);
            // 8-bit files keep only the top byte of each sample.
            const std::int16_t expected =
                layout.bitsPerSample == 8 ? static_cast<std::int16_t>((written >> 8) * 256) : written;
            // Samples are interleaved by frame: in stereo, channel 1 of frame 2 is at index 2 * 2
            // + 1 = 5.
            ASSERT_EQ(pcm.samples[i * layout.channels + c], expected) << "frame " << i << " channel " << c;
        }
}

// Applies a change to a default layout, so a case spells out only what differs. The default is
// mono 16-bit with 160 data bytes, which makes 80 frames.
WavLayout With(std::function<void(WavLayout&)> change) {
    WavLayout layout;
    change(layout);
    return layout;
}

// The 81-frame case holds an odd 81 bytes of 8-bit mono, which RIFF follows with a pad byte. The
// lambda at the end supplies the test names, which GoogleTest needs to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WavReaderValidTest,
    ::testing::Values(ValidCase{"Mono16", WavLayout{}},
                      ValidCase{"Stereo16", With([](WavLayout& s) { s.channels = 2; })},
                      ValidCase{"Mono8", With([](WavLayout& s) { s.bitsPerSample = 8; })},
                      ValidCase{"Stereo8", With([](WavLayout& s) { s.channels = 2, s.bitsPerSample = 8; })},
                      ValidCase{"OddFramesOf8BitArePadded",
                                With([](WavLayout& s) { s.bitsPerSample = 8, s.frames = 81; })},
                      ValidCase{"UnknownChunkIsSkipped", With([](WavLayout& s) { s.extraChunk = true; })},
                      ValidCase{"LongerFmtChunk", With([](WavLayout& s) { s.fmtChunkSize = 18; })},
                      ValidCase{"NoSamples", With([](WavLayout& s) { s.frames = 0; })},
                      ValidCase{"HighRate", With([](WavLayout& s) { s.sampleRate = 48000; })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavReaderTest, ExtensibleFormatWithPcmSubformatIsRead) {
    WavLayout layout;
    // Forty bytes make room for the sub-format. With a 16-byte chunk the samples would start at
    // byte 44, and the edit below would overwrite the first of them.
    layout.fmtChunkSize = 40;
    auto bytes = MakeWav(layout);
    // Format tag 0xFFFE at byte 20; the sub-format's first two bytes (PCM = 1) at 20 + 24.
    bytes[20] = 0xFE, bytes[21] = 0xFF;
    bytes[44] = 1, bytes[45] = 0;
    PcmSamples pcm;
    std::string error;
    EXPECT_TRUE(WavReader::Read(bytes, pcm, error)) << error;
    EXPECT_EQ(pcm.samples.size(), layout.frames);
}

TEST(WavReaderTest, BytesAfterTheRiffFormAreIgnored) {
    auto bytes = MakeWav(WavLayout{});
    // The size in the RIFF header stays as it was, so these seven bytes lie outside the form. The
    // StrayBytes case below raises that size and is refused.
    bytes.insert(bytes.end(), {'I', 'D', '3', 0, 1, 2, 3});
    PcmSamples pcm;
    std::string error;
    EXPECT_TRUE(WavReader::Read(bytes, pcm, error)) << error;
}

struct MalformedCase {
    const char* name;
    // Called inside the test body, so a file is built when its test runs and not while the cases
    // are registered.
    std::function<std::vector<std::uint8_t>()> bytes;
    const char* message;
};
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class WavReaderMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(WavReaderMalformedTest, FailsSayingWhatIsWrong) {
    PcmSamples pcm;
    std::string error;
    EXPECT_FALSE(WavReader::Read(GetParam().bytes(), pcm, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << "message was: " << error;
}

// Changes the layout before the file is written. The change is captured by value because the
// returned function runs after this parameter is gone.
std::function<std::vector<std::uint8_t>()> WavWith(std::function<void(WavLayout&)> change) {
    return [change] { return MakeWav(With(change)); };
}

// Damages a finished default file at fixed offsets: RIFF size at byte 4, form type at 8, the data
// chunk's tag at 36, its size at 40 and its samples from 44. These hold only while the default
// format chunk is 16 bytes long.
std::function<std::vector<std::uint8_t>()> Edited(std::function<void(std::vector<std::uint8_t>&)> edit) {
    return [edit] {
        auto bytes = MakeWav(WavLayout{});
        edit(bytes);
        return bytes;
    };
}

// Sizes are little-endian: in ChunkPastTheEnd, 0xFF at bytes 40 and 41 claims 65535, while 204 -
// 44 = 160 bytes remain. CutShort drops ten bytes but leaves the sizes, so the file claims more
// than it holds.
INSTANTIATE_TEST_SUITE_P(
    Files, WavReaderMalformedTest,
    ::testing::Values(
        MalformedCase{"Empty", [] { return std::vector<std::uint8_t>{}; }, "is 0 bytes long, too short for a WAV file"},
        MalformedCase{"NotRiff", Edited([](auto& b) { b[0] = 'O', b[1] = 'g', b[2] = 'g', b[3] = 'S'; }),
                      "does not start with 'RIFF' (found 'OggS')"},
        MalformedCase{"NotWave", Edited([](auto& b) { b[8] = 'A', b[9] = 'V', b[10] = 'I', b[11] = ' '; }),
                      "RIFF file of type 'AVI ', not 'WAVE'"},
        MalformedCase{"CutShort", Edited([](auto& b) { b.resize(b.size() - 10); }), "(cut short?)"},
        MalformedCase{"ChunkPastTheEnd", Edited([](auto& b) { b[40] = 0xFF, b[41] = 0xFF; }),
                      "'data' chunk at byte 36 claiming 65535 bytes when only 160 remain"},
        MalformedCase{"NoFmt", WavWith([](WavLayout& s) { s.writeFmt = false; }), "has no 'fmt ' chunk"},
        MalformedCase{"NoData", WavWith([](WavLayout& s) { s.writeData = false; }), "has no 'data' chunk"},
        MalformedCase{"ShortFmt", WavWith([](WavLayout& s) { s.fmtChunkSize = 14; }),
                      "'fmt ' chunk at byte 12 of 14 bytes, fewer than the 16 it needs"},
        MalformedCase{"FloatSamples", WavWith([](WavLayout& s) { s.format = 3; }), "format 3 (only plain PCM"},
        MalformedCase{"SixChannels", WavWith([](WavLayout& s) { s.channels = 6; }), "has 6 channels"},
        MalformedCase{"NoChannels", WavWith([](WavLayout& s) { s.channels = 0; }), "has 0 channels"},
        MalformedCase{"TwentyFourBit", WavWith([](WavLayout& s) { s.bitsPerSample = 24; }), "has 24-bit samples"},
        MalformedCase{"ZeroRate", WavWith([](WavLayout& s) { s.sampleRate = 0; }), "sample rate of 0 Hz"},
        MalformedCase{"WrongBlockAlign", WavWith([](WavLayout& s) { s.blockAlign = 3; }),
                      "block align of 3 bytes, which does not match 1 channel(s) of 16-bit samples (2 bytes)"},
        MalformedCase{"TwoFmtChunks", Edited([](auto& b) {
                          // Turn the data chunk's tag into a second format chunk.
                          b[36] = 'f', b[37] = 'm', b[38] = 't', b[39] = ' ';
                      }),
                      "second 'fmt ' chunk at byte 36"},
        MalformedCase{"StrayBytes", Edited([](auto& b) {
                          b.insert(b.end(), {1, 2, 3});
                          // Brings the three bytes inside the RIFF form, where they are too few
                          // for an eight-byte chunk header. The size goes from 196 to 199, so the
                          // low byte does not overflow.
                          b[4] = static_cast<std::uint8_t>(b[4] + 3);
                      }),
                      "ends with 3 stray bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavReaderTest, DataThatIsNotWholeFramesIsRefused) {
    auto bytes = MakeWav(With([](WavLayout& s) { s.channels = 2; }));
    // Drop one byte of samples and fix both sizes, leaving 319 bytes of 4-byte frames.
    bytes.pop_back();
    // Changing the low bytes is enough, since neither borrows: the data size goes from 320 (0x140)
    // to 319 (0x13F), the RIFF size from 356 (0x164) to 355 (0x163). Both then agree with the
    // file, and what is left to refuse is 79 frames with 3 bytes over.
    bytes[40] = static_cast<std::uint8_t>(bytes[40] - 1);
    bytes[4] = static_cast<std::uint8_t>(bytes[4] - 1);
    PcmSamples pcm;
    std::string error;
    EXPECT_FALSE(WavReader::Read(bytes, pcm, error));
    EXPECT_NE(error.find("'data' chunk of 319 bytes, not a whole number of 4-byte sample frames"), std::string::npos)
        << error;
}

}  // namespace
