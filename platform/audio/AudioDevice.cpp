/*
 * Keeps the process's one back end, the count of open voices and the last listener pose in a
 * single state object built on first use. Asking for the back end or a voice opens the output,
 * while setting the listener only stores the pose until there is a back end to take it. Voices are
 * counted on opening and closing, because the back end may be replaced only when none is open.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

struct DeviceState;
// Set while the state exists: clips freed during exit find it gone and skip the back end.
DeviceState* g_state = nullptr;

struct ListenerPose {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
};

struct DeviceState {
    std::unique_ptr<AudioBackend> backend;
    std::size_t openVoices = 0;
    bool hasListener = false;  // a listener has given its pose
    ListenerPose listener;
    DeviceState() { g_state = this; }
    // This body runs before the members are destroyed, so g_state is already null while the back
    // end is being torn down.
    ~DeviceState() { g_state = nullptr; }
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Never returns null: when OpenAL gives nothing at all, the null back end stands in.
std::unique_ptr<AudioBackend> OpenDefault() {
    if (auto openAl = OpenAlBackend::Open()) {
        if (openAl->HasOutput())
            Log::Info(std::string("audio: ") + openAl->Describe());
        else
            Log::Warningf("audio: no sound device could be opened; using the {}", openAl->Describe());
        return openAl;
    }
    Log::Warning("audio: OpenAL could not open any device; sound plays silently");
    return std::make_unique<NullAudioBackend>();
}

// A back end that comes into use hears from where the listener last was.
void TakeListener(DeviceState& state) {
    if (state.backend && state.hasListener)
        state.backend->SetListener(state.listener.position, state.listener.forward, state.listener.up);
}

}  // namespace

AudioBackend& AudioDevice::Backend() {
    DeviceState& state = State();
    if (!state.backend) {
        state.backend = OpenDefault();
        TakeListener(state);
    }
    return *state.backend;
}

bool AudioDevice::IsOpen() { return State().backend != nullptr; }

void AudioDevice::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    DeviceState& state = State();
    state.hasListener = true;
    state.listener = {position, forward, up};
    if (state.backend) state.backend->SetListener(position, forward, up);
}

// A voice of 0 is a failed open and is not counted, which matches CloseVoice ignoring 0.
AudioBackend::SourceId AudioDevice::OpenVoice() {
    const AudioBackend::SourceId voice = Backend().CreateSource();
    if (voice != 0) ++State().openVoices;
    return voice;
}

// Goes through g_state instead of State(), so a source destroyed late in exit does not touch a
// state that is already gone.
void AudioDevice::CloseVoice(AudioBackend::SourceId voice) {
    if (voice == 0 || !g_state || !g_state->backend) return;
    g_state->backend->DestroySource(voice);
    if (g_state->openVoices > 0) --g_state->openVoices;
}

std::size_t AudioDevice::OpenVoiceCount() { return State().openVoices; }

bool AudioDevice::Replace(std::unique_ptr<AudioBackend> backend) {
    DeviceState& state = State();
    if (state.openVoices > 0) {
        Log::Errorf("the audio back end cannot change while {} audio source voice(s) are open", state.openVoices);
        return false;
    }
    // The old back end goes first: OpenAL allows one current context at a time.
    state.backend.reset();
    // A null back end leaves the slot empty, and the next call to Backend opens the default one.
    state.backend = std::move(backend);
    TakeListener(state);
    return true;
}

void AudioDevice::ClipDestroyed(const AudioClip& clip) {
    if (g_state && g_state->backend) g_state->backend->ForgetClip(clip);
}

}  // namespace Platform
