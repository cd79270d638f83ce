// The sound output opens when the first voice needs it or in the listener's second frame, never
// before the first frame is out: opening it starts the driver's mixing thread, which start-up
// should not pay for.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

// Silent, and remembers where it was told the listener is.
class ListenerRecordingBackend : public NullAudioBackend {
public:
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3&) override {
        ++listenerCalls;
        listenerPosition = position;
        listenerForward = forward;
    }
    // The zero forward vector below cannot be mistaken for a real pose, so a test can tell a value
    // that was handed over from the initial one.
    int listenerCalls = 0;
    Vec3 listenerPosition{0, 0, 0};
    Vec3 listenerForward{0, 0, 0};
};

// The world is optional so that the destructor can end it at a chosen moment. Sources in it may
// hold voices, and the back end cannot be replaced while a voice is open, so the world must go
// first. Replacing with null on both sides starts each test with the output closed.
struct AudioDeviceTest : ::testing::Test {
    std::optional<World> world;

    AudioDeviceTest() {
        RegisterAudioComponents();
        EXPECT_TRUE(AudioDevice::Replace(nullptr)) << "no voices are open between tests";
        world.emplace();
        world->CreateScene("Main");
    }
    ~AudioDeviceTest() override {
        world.reset();
        EXPECT_TRUE(AudioDevice::Replace(nullptr));
    }
};

TEST_F(AudioDeviceTest, TheListenerOpensTheOutputInItsSecondFrameNotBefore) {
    SceneObject* ears = SceneObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    SceneObject* speaker = SceneObject::Create("Speaker");
    speaker->AddComponent<AudioSource>();  // silent: it needs no voice
    EXPECT_FALSE(AudioDevice::IsOpen()) << "created";
    world->Frame(1.0f / 60);
    EXPECT_FALSE(AudioDevice::IsOpen()) << "the first frame";
    world->Frame(1.0f / 60);
    EXPECT_TRUE(AudioDevice::IsOpen()) << "the second frame";
}

TEST_F(AudioDeviceTest, ABackEndThatOpensLateHearsFromWhereTheListenerIsAndFollowsIt) {
    SceneObject* ears = SceneObject::Create("Ears");
    ears->GetTransform().SetPosition({1, 2, 3});
    ears->AddComponent<AudioListener>();
    world->Frame(1.0f / 60);
    // One frame has run, one short of the listener opening the output itself, so the back end
    // installed below is the first one in use.
    ASSERT_FALSE(AudioDevice::IsOpen());

    auto owned = std::make_unique<ListenerRecordingBackend>();
    // Replace takes ownership, so this pointer is kept for looking inside. It stays valid until
    // the fixture's destructor replaces the back end.
    ListenerRecordingBackend* backend = owned.get();
    ASSERT_TRUE(AudioDevice::Replace(std::move(owned)));
    EXPECT_TRUE(AudioDevice::IsOpen());
    // No frame has run since the replacement, so this one call must come from Replace itself.
    EXPECT_EQ(backend->listenerCalls, 1) << "the pose is handed over as the back end comes into use";
    EXPECT_EQ(backend->listenerPosition, Vec3(1, 2, 3));
    // A listener that has not been turned faces along positive z.
    EXPECT_EQ(backend->listenerForward, Vec3(0, 0, 1));

    ears->GetTransform().SetPosition({4, 5, 6});
    world->Frame(1.0f / 60);
    EXPECT_EQ(backend->listenerPosition, Vec3(4, 5, 6));
}

TEST_F(AudioDeviceTest, TheFirstVoiceOpensTheDevice) {
    SceneObject* ears = SceneObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    world->Frame(1.0f / 60);
    ASSERT_FALSE(AudioDevice::IsOpen());
    // With one frame run, the listener has not yet opened the output, so the opening seen next is
    // due to this voice.
    const AudioBackend::SourceId voice = AudioDevice::OpenVoice();
    EXPECT_TRUE(AudioDevice::IsOpen());
    // A voice left open would make the fixture's closing Replace fail.
    AudioDevice::CloseVoice(voice);
}

}  // namespace
