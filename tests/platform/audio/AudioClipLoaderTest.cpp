// Audio clips as resources: WAV and Ogg Vorbis files found by resource path, cached, and a
// malformed file reported with its name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/resources/Resources.h"
#include "tests/platform/audio/AudioTestFiles.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// The member order matters: the clip folder takes its path from the temporary folder, so it is
// built after it and destroyed before it, resetting the asset root while the folder still exists.
struct AudioClipLoaderTest : ::testing::Test {
    QuiverTest::TempDataFolder data;
    AudioTest::ClipFolder clips{data.Path()};
    AudioClipLoaderTest() { RegisterAudioComponents(); }

    // Writes an Ogg Vorbis file with sox; false when sox cannot.
    bool MakeOgg(const std::string& resourcePath, const std::string& soxArguments) {
        const auto file = clips.File(resourcePath, ".ogg");
        std::filesystem::create_directories(file.parent_path());
        // The -n option gives sox no input file, so the sound comes from the synth effect: half a
        // second of a 440 Hz sine. The caller's arguments stand just before the output file and so
        // set its format, such as the sample rate and channel count.
        const std::string command =
            "sox -R -n " + soxArguments + " '" + file.string() + "' synth 0.5 sine 440 2>/dev/null";
        return std::system(command.c_str()) == 0 && std::filesystem::exists(file);
    }
};

TEST_F(AudioClipLoaderTest, WavClipIsLoadedOnceAndShared) {
    clips.Add("Common/SE/SE001", 0.25);
    auto clip = Resources::Load<AudioClip>("Common/SE/SE001");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 8000);
    // 0.25 seconds at the test files' default rate of 8000 Hz makes 2000 frames.
    EXPECT_EQ(clip->FrameCount(), 2000u);
    EXPECT_NE(clip->Name().find("SE001.wav"), std::string::npos);
    // Comparing the pointers, not the contents, shows that the second load returns the same
    // object.
    EXPECT_EQ(Resources::Load<AudioClip>("Common/SE/SE001"), clip);
}

TEST_F(AudioClipLoaderTest, MissingClipYieldsNoneSilently) {
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Common/SE/SE404"), nullptr);
    // A path with no file is an ordinary answer for the loader, unlike a file that exists but
    // cannot be read.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipLoaderTest, MalformedWavIsAnErrorNamingTheFileAndTheFault) {
    auto bytes = AudioTest::MakeWav(AudioTest::WavLayout{});
    // Byte 20 is the low byte of the format field: 12 bytes of RIFF header come first, then 8 for
    // the "fmt " tag and its size.
    bytes[20] = 3;  // float samples
    AudioTest::WriteFile(clips.File("Common/SE/SE002", ".wav"), bytes);
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Common/SE/SE002"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SE002.wav: stores its samples in format 3"));
}

TEST_F(AudioClipLoaderTest, WavIsPreferredOverOggOfTheSamePath) {
    clips.Add("Common/BGM/BGM001", 0.5);
    // These bytes are no valid Ogg file, so the load could not succeed from them; a clip coming
    // back already shows that the WAV was chosen.
    AudioTest::WriteFile(clips.File("Common/BGM/BGM001", ".ogg"), {'n', 'o', 't'});
    auto clip = Resources::Load<AudioClip>("Common/BGM/BGM001");
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->Name().find(".wav"), std::string::npos);
}

TEST_F(AudioClipLoaderTest, OggVorbisClipIsDecoded) {
    if (!AudioTest::SoxWritesOgg()) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    ASSERT_TRUE(MakeOgg("Common/BGM/BGM002", "-r 22050 -c 2"));
    auto clip = Resources::Load<AudioClip>("Common/BGM/BGM002");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    // A sine at 440 Hz is not silence.
    int loudest = 0;
    // Widening to int first gives -32768 a magnitude that fits and makes both arguments of
    // std::max the same type.
    for (auto s : clip->Pcm().samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_GT(loudest, 8000);
}

TEST_F(AudioClipLoaderTest, DamagedOggIsAnErrorNamingTheFile) {
    if (!AudioTest::SoxWritesOgg()) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    ASSERT_TRUE(MakeOgg("Common/BGM/BGM003", "-r 22050 -c 1"));
    const auto file = clips.File("Common/BGM/BGM003", ".ogg");
    auto bytes = AudioTest::ReadFile(file);
    // Keep the first page only: the setup headers that follow are gone.
    bytes.resize(60);
    AudioTest::WriteFile(file, bytes);
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Common/BGM/BGM003"), nullptr);
    // The log may be empty when this check fails, so its first line is read only after testing for
    // that.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BGM003.ogg: ")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

TEST(OggVorbisReaderTest, BytesThatAreNotOggAreRefused) {
    // WAV bytes begin with RIFF, not with the OggS mark of an Ogg page. The reader is called
    // directly, so this test needs no asset folder or fixture.
    const std::vector<std::uint8_t> bytes = AudioTest::MakeWav(AudioTest::WavLayout{});
    PcmSamples pcm;
    std::string error;
    EXPECT_FALSE(OggVorbisReader::Read(bytes, pcm, error));
    EXPECT_NE(error.find("Vorbis decoder error"), std::string::npos) << error;
}

TEST(AudioClipAssetTest, TapSoundOfTheGameIsAShortMonoClip) {
    RegisterAudioComponents();
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    auto clip = Resources::Load<AudioClip>("Common/SE/SE001");
    // The root is put back before the assertion, which leaves the test at once when it fails and
    // would otherwise leak the root into later tests. The clip stays usable because the shared
    // pointer holds it.
    Resources::SetAssetRoot("");
    ASSERT_NE(clip, nullptr) << "run tools/make-sounds.sh";
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_NEAR(clip->Length(), 0.06f, 0.001f);
}

}  // namespace
