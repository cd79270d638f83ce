// The audio source's play state on the game clock, on the default device (OpenAL, silent in
// tests) and on the null back end: both must give the same answers frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "tests/platform/audio/AudioTestFiles.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using VoiceState = AudioBackend::VoiceState;

namespace {

// Selects the back end for a run of the suite: the device's own default, or the null one installed
// in SetUp.
enum class Backend { Device, Null };
const char* NameOf(Backend backend) { return backend == Backend::Device ? "Device" : "Null"; }
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of raw bytes.
void PrintTo(Backend backend, std::ostream* out) { *out << NameOf(backend); }

// Gives each test a playing field of one world with one source, "Speaker", that already has a
// two-second clip. The object and source pointers refer to things living in the world, so they
// must not be used once it has been reset.
class AudioSourceTest : public ::testing::TestWithParam<Backend> {
protected:
    QuiverTest::TempDataFolder data;
    AudioTest::ClipFolder clips{data.Path()};
    std::optional<World> world;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> twoSeconds;

    void SetUp() override {
        RegisterAudioComponents();
        // The back end is swapped before any source exists, since an open voice would make the
        // replacement fail. The Device run leaves the device as it is.
        if (GetParam() == Backend::Null) {
            ASSERT_TRUE(AudioDevice::Replace(std::make_unique<NullAudioBackend>()));
        }
        clips.Add("Test/TwoSeconds", 2.0);
        twoSeconds = Resources::Load<AudioClip>("Test/TwoSeconds");
        ASSERT_NE(twoSeconds, nullptr);
        world.emplace();
        world->CreateScene("Main");
        object = SceneObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
        source->SetClip(twoSeconds);
    }

    void TearDown() override {
        // The world goes first so that its sources give up their voices; otherwise the replacement
        // below would be refused.
        world.reset();
        twoSeconds.reset();
        if (GetParam() == Backend::Null) {
            EXPECT_TRUE(AudioDevice::Replace(nullptr));
        }
    }

    // Runs frames of dt seconds.
    void Run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) world->Frame(dt);
    }

    // Asks the back end about the source's voice, so a test can compare it with what the component
    // itself reports.
    VoiceState Voice() const { return AudioDevice::Backend().QueryState(source->Voice()); }
};

TEST_P(AudioSourceTest, PlayRunsOnTheGameClockAndEndsAtTheClipsEnd) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Voice(), VoiceState::Playing);
    // Four frames of 0.25 s reach 1.0 and three more reach 1.75. The eighth arrives at 2.0, the
    // clip's end, where the source stops and its time returns to 0.
    Run(4);
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
    Run(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 1.75f);
    Run(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(Voice(), VoiceState::Stopped);
}

TEST_P(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    source->Play();
    Run(2);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_EQ(Voice(), VoiceState::Paused);
    // Ten seconds pass, five times the clip's length, so a pause that let the clock run on would
    // show in the time below.
    Run(40);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Voice(), VoiceState::Playing);
    // From the held 0.5, five frames give 1.75 and the next one reaches the end. Had the pause
    // lost the position, the clip would still be playing then.
    Run(5);
    EXPECT_FLOAT_EQ(source->Time(), 1.75f);
    Run(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, PauseAndUnPauseOutOfTurnChangeNothing) {
    // On a stopped source UnPause must not start playback, and Pause must not leave it marked as
    // paused.
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPaused());
    source->Play();
    // Unpausing a source that is already playing neither restarts it nor moves it: one frame later
    // the time is 0.25.
    source->UnPause();
    Run(1);
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
}

TEST_P(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    source->SetLoop(true);
    source->Play();
    // Ten frames add up to 2.5 s; taking off one round of 2.0 leaves 0.5.
    Run(10);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    // Turning the loop off mid-way plays the current round to its end.
    source->SetLoop(false);
    // 0.5 plus five frames of 0.25 is 1.75, still inside the round. The frame after that reaches
    // 2.0 and, with the loop off, ends playback.
    Run(5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 1.75f);
    Run(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, PitchScalesHowFastThePositionRuns) {
    source->SetPitch(2.0f);
    source->Play();
    // Two frames at double pitch advance 2 x 0.25 x 2 = 1.0.
    Run(2);
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
    source->SetPitch(0.5f);
    // The new pitch applies from here on and does not rescale the time already played: 1.0 + 2 x
    // 0.25 x 0.5 = 1.25.
    Run(2);
    EXPECT_FLOAT_EQ(source->Time(), 1.25f);
    // Pitch zero freezes the position, but the source still counts as playing, which sets it apart
    // from a pause.
    source->SetPitch(0.0f);
    Run(8);
    EXPECT_FLOAT_EQ(source->Time(), 1.25f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_P(AudioSourceTest, StopAndANewClipRewind) {
    source->Play();
    Run(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(Voice(), VoiceState::Stopped);
    source->Play();
    Run(1);
    // Setting the same clip again still stops and rewinds the source; the 0.25 s already played is
    // gone when it starts anew.
    source->SetClip(twoSeconds);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_P(AudioSourceTest, SetTimeSeeksAPlayingOrPausedClipOnly) {
    // A stopped source ignores the seek, so its time stays 0.
    source->SetTime(1.0f);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    source->Play();
    source->SetTime(1.5f);
    Run(1);
    EXPECT_FLOAT_EQ(source->Time(), 1.75f);
    source->Pause();
    // A paused source accepts a seek, and a time past the end is limited to the clip's length of
    // 2.0.
    source->SetTime(9.0f);
    EXPECT_FLOAT_EQ(source->Time(), 2.0f);
}

TEST_P(AudioSourceTest, PlayWithoutAClipWarnsAndStaysStopped) {
    source->SetClip(nullptr);
    // Capturing begins after the clip is cleared, so the warning has to come from Play.
    QuiverTest::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio source on 'Speaker' has no clip to play"));
}

TEST_P(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

TEST_P(AudioSourceTest, DestroyedSourceFreesItsVoice) {
    source->Play();
    // Counted while the source holds its voice. Comparing with this number, rather than with zero,
    // keeps the test independent of other open voices.
    const std::size_t open = AudioDevice::OpenVoiceCount();
    ASSERT_GE(open, 1u);
    Component::Destroy(source);
    // The voice count is checked after a frame has run, not straight after Destroy.
    world->Frame(0.25f);
    EXPECT_EQ(AudioDevice::OpenVoiceCount(), open - 1);
}

TEST_P(AudioSourceTest, BackEndCannotChangeUnderAnOpenVoice) {
    source->Play();
    QuiverTest::LogCapture log;
    // This refusal is why the fixtures end their world before they replace the back end. The
    // running source must be left undisturbed by the attempt.
    EXPECT_FALSE(AudioDevice::Replace(std::make_unique<NullAudioBackend>()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot change while 1 audio source voice(s) are open"));
    EXPECT_TRUE(source->IsPlaying());
}

// Runs the whole suite once per back end. The name function ends each test's name in Device or
// Null instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(Backend::Device, Backend::Null),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Asset files set the source's fields; the clip is named by its resource path.
struct AudioSourceFieldsTest : ::testing::Test {
    // Members are destroyed in reverse order: the world ends first, then the asset root is reset,
    // and last the temporary folder goes.
    QuiverTest::TempDataFolder data;
    AudioTest::ClipFolder clips{data.Path()};
    World world;
    AudioSourceFieldsTest() {
        RegisterAudioComponents();
        world.CreateScene("Main");
        clips.Add("Common/SE/SE001", 0.5);
    }
    // Writes the JSON beside the clips under the asset root, so Instantiate can find it by the
    // same kind of resource path.
    void WriteTemplate(const std::string& path, const std::string& json) {
        const std::string text = json;
        AudioTest::WriteFile(clips.File(path, ".json"), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(AudioSourceFieldsTest, TemplateSetsClipLoopVolumeAndPlayOnCreate) {
    // The volume of 2 is out of range on purpose: the field is limited to 1.0, just as SetVolume
    // limits it.
    WriteTemplate("Test/Speaker", R"({ "name": "Speaker", "components": [
        { "type": "AudioSource", "clip": "Common/SE/SE001", "loop": true, "volume": 2,
          "pitch": 1.5, "spatial": true, "playOnCreate": true } ] })");
    SceneObject* speaker = Resources::Instantiate("Test/Speaker");
    ASSERT_NE(speaker, nullptr);
    auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Equal pointers show that the template's clip and a direct load share one object.
    EXPECT_EQ(source->Clip(), Resources::Load<AudioClip>("Common/SE/SE001"));
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->Spatial());
    // No frame has run yet, so playOnCreate must already have taken effect when Instantiate
    // returns.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceFieldsTest, UnknownClipPathIsAnErrorNamingThePath) {
    WriteTemplate("Test/Broken", R"({ "name": "Broken", "components": [
        { "type": "AudioSource", "clip": "Common/SE/SE999" } ] })");
    QuiverTest::LogCapture log;
    // Loading a missing clip directly is silent, but a template that names one fails as a whole.
    // The log must give both the clip's path and the template's file, so the mistake can be found.
    EXPECT_EQ(Resources::Instantiate("Test/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no readable audio clip at resource path 'Common/SE/SE999'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json"));
}

// A back end that remembers where the listener was put.
class ListenerRecorder : public NullAudioBackend {
public:
    Vec3 position{0}, forward{0}, up{0};
    int calls = 0;
    void SetListener(const Vec3& p, const Vec3& f, const Vec3& u) override {
        position = p, forward = f, up = u;
        ++calls;
    }
};

TEST(AudioListenerTest, OutputFollowsTheListenersPose) {
    auto owned = std::make_unique<ListenerRecorder>();
    // Kept for reading the recorded pose after ownership passes to the device. It is last used
    // before the closing Replace.
    ListenerRecorder* recorder = owned.get();
    ASSERT_TRUE(AudioDevice::Replace(std::move(owned)));
    {
        // The inner block ends the world before the back end is replaced again.
        World world;
        world.CreateScene("Main");
        SceneObject* ears = SceneObject::Create("Ears");
        ears->GetTransform().SetPosition(Vec3(1, 2, 3));
        ears->GetTransform().SetEulerAngles(Vec3(0, 90, 0));
        ears->AddComponent<AudioListener>();
        EXPECT_EQ(recorder->calls, 1);  // at once, for sounds started before the first frame
        EXPECT_NEAR(recorder->position.x, 1.0f, 1e-5f);
        // A yaw of 90 degrees turns forward from positive z to positive x and leaves up along y.
        EXPECT_NEAR(recorder->forward.x, 1.0f, 1e-5f);
        EXPECT_NEAR(recorder->up.y, 1.0f, 1e-5f);
        ears->GetTransform().SetPosition(Vec3(-4, 0, 0));
        // A later move reaches the back end through the frame, not through SetPosition alone.
        world.Frame(0.1f);
        EXPECT_NEAR(recorder->position.x, -4.0f, 1e-5f);
    }
    EXPECT_TRUE(AudioDevice::Replace(nullptr));
}

}  // namespace
