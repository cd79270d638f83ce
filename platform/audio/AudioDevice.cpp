#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

struct DeviceState;
// Set while the state exists: clips freed during exit find it gone and skip the back end.
DeviceState* g_state = nullptr;

struct DeviceState {
    std::unique_ptr<AudioBackend> backend;
    std::size_t openVoices = 0;
    DeviceState() { g_state = this; }
    ~DeviceState() { g_state = nullptr; }
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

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

}  // namespace

AudioBackend& AudioDevice::Backend() {
    DeviceState& state = State();
    if (!state.backend) state.backend = OpenDefault();
    return *state.backend;
}

AudioBackend::SourceId AudioDevice::OpenVoice() {
    const AudioBackend::SourceId voice = Backend().CreateSource();
    if (voice != 0) ++State().openVoices;
    return voice;
}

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
    state.backend = std::move(backend);
    return true;
}

void AudioDevice::ClipDestroyed(const AudioClip& clip) {
    if (g_state && g_state->backend) g_state->backend->ForgetClip(clip);
}

}  // namespace Platform
