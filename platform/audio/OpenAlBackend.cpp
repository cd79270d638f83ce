/*
 * Turns the engine's audio requests into OpenAL calls on one context, which Open makes current.
 * Two maps hold the shared state: one keeps a buffer per clip, keyed by the clip's address, the
 * other records the clip each voice holds, null when it has none. SetClip fills both, Play and
 * QueryState consult the second, and ForgetClip clears a clip from both. A voice therefore needs
 * CreateSource and a successful SetClip before Play does anything. Id 0 means no voice and is
 * ignored throughout, and failures after opening are logged instead of returned.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__)
#include <AL/alext.h>  // the loopback device; the web's OpenAL has neither
#endif
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

constexpr int MaxErrorsLogged = 8;
#if !defined(__EMSCRIPTEN__)
// A loopback device has no hardware to take a mixing rate from, so its context must be told one.
constexpr ALCint LoopbackFrequency = 44100;
#endif
// OpenAL wants a pitch above 0; slower than this is silence anyway.
constexpr float MinPitch = 1.0f / 1024.0f;

// OpenAL's space has z pointing backwards; the engine's points forward.
void ToOpenAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis converts between the two spaces: (1, 2, 3) becomes (1, 2, -3).
    out[2] = -v.z;
}

// While alive, and unless the log is verbose, sends standard error to /dev/null. Opening a device
// makes the sound system's lower layers (ALSA's library, say, on a machine with no sound card)
// print their own complaints there, which no variable of theirs turns off; the game reports the
// outcome itself, in one line.
class QuietStandardError {
public:
    QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        if (Log::IsVerbose()) return;
        // Text already buffered belongs to the real standard error, so it goes out before the
        // descriptor is switched.
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Both descriptors are needed: without a saved copy the original could not be restored, so
        // standard error then stays as it is.
        if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        // After dup2 the standard error descriptor refers to /dev/null by itself, so this extra
        // one can go.
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        if (_saved < 0) return;
        // Flushed while still redirected, so text buffered in the meantime does not surface after
        // the restore.
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    int _saved = -1;  // the standard error put aside while quiet; -1 when it was left alone
#endif
};

}  // namespace

// Has no destructor: the failure paths in Open and the back end's destructor release both handles
// by hand.
struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
    auto device = std::make_unique<Device>();
    bool hasOutput = true;
    {
        // The inner scope ends the silence right after the attempt, before anything below can log.
        const QuietStandardError quiet;
        device->device = alcOpenDevice(nullptr);
        if (device->device) device->context = alcCreateContext(device->device, nullptr);
    }
    if (device->device) {
        if (!device->context) {
            alcCloseDevice(device->device);
            // A device without a context is useless; nulling it lets the loopback attempt below
            // run as if no device had been found.
            device->device = nullptr;
        }
    }
#if !defined(__EMSCRIPTEN__)
    if (!device->device && alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        // No sound card: the loopback device only mixes when asked to, and nothing asks.
        hasOutput = false;
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (openLoopback) device->device = openLoopback(nullptr);
        if (device->device) {
            // Pairs of attribute and value, ended by a single 0.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT,
                                         ALC_FREQUENCY,
                                         LoopbackFrequency,
                                         0};
            device->context = alcCreateContext(device->device, attributes);
            if (!device->context) {
                alcCloseDevice(device->device);
                device->device = nullptr;
            }
        }
    }
#endif
    // From here on a device implies a context, since both branches above null the device when its
    // context fails.
    if (!device->device) return nullptr;
    if (alcMakeContextCurrent(device->context) != ALC_TRUE) {
        alcDestroyContext(device->context);
        alcCloseDevice(device->device);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. The local device pointer is
    // empty after the move, hence the access through backend below.
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(std::move(device)));
    backend->_hasOutput = hasOutput;
    const ALCchar* name = alcGetString(backend->_device->device, ALC_DEVICE_SPECIFIER);
    backend->_description = hasOutput ? fmt::format("OpenAL device '{}'", name ? name : "?")
                                      : std::string("OpenAL loopback device (no sound card: nothing is heard)");
    return backend;
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : _device(std::move(device)) {}

OpenAlBackend::~OpenAlBackend() {
    // Voices go before buffers, because an attached buffer cannot be deleted. Voices without a
    // clip are in this map too, so none is missed.
    for (const auto& [source, clip] : _clipOfSource) {
        ALuint id = source;
        alDeleteSources(1, &id);
    }
    for (const auto& [clip, buffer] : _buffers) {
        ALuint id = buffer;
        alDeleteBuffers(1, &id);
    }
    // The context must stop being current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
}

void OpenAlBackend::CheckError(const char* what) {
    // Reading the error also clears it. OpenAL keeps the first error until it is read, so one left
    // by an earlier unchecked call would be reported under this label.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    const ALchar* text = alGetString(error);
    ReportError(fmt::format("OpenAL failed to {}: {}", what, text ? text : "?"));
}

void OpenAlBackend::ReportError(const std::string& message) {
    // A broken driver fails every frame; a few lines say enough.
    if (_errorsLogged > MaxErrorsLogged) return;
    // With a limit of 8, messages 1 to 8 are logged plainly, the ninth carries the closing notice,
    // and from the tenth on the test above returns.
    ++_errorsLogged;
    if (_errorsLogged > MaxErrorsLogged)
        Log::Errorf("{} (further audio errors are not logged)", message);
    else
        Log::Error(message);
}

AudioBackend::SourceId OpenAlBackend::CreateSource() {
    // Drops any older error, so the check below judges only the new voice.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        ReportError(fmt::format("OpenAL has no voice left for another audio source ({} in use); it stays silent",
                                _clipOfSource.size()));
        return 0;
    }
    // A new voice sits relative to the listener until SetPlacement says otherwise.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    CheckError("set up a voice");
    // Registers the voice even without a clip: QueryState and the destructor know voices by this
    // map.
    _clipOfSource[id] = nullptr;
    return id;
}

void OpenAlBackend::DestroySource(SourceId source) {
    if (source == 0) return;
    ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
    CheckError("free a voice");
    _clipOfSource.erase(source);
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    if (auto found = _buffers.find(&clip); found != _buffers.end()) return found->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& pcm = clip.Pcm();
    const ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: one second of 44100 Hz stereo is 88200 samples, so 176400 bytes.
    alBufferData(buffer, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)),
                 pcm.sampleRate);
    // One check covers both creating and filling the buffer. A refused clip is not cached, so the
    // next SetClip with it tries again.
    if (alGetError() != AL_NO_ERROR) {
        ReportError(fmt::format("OpenAL refused the samples of '{}'; sources playing it stay silent", clip.Name()));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    _buffers.emplace(&clip, buffer);
    return buffer;
}

void OpenAlBackend::SetClip(SourceId source, const AudioClip* clip) {
    if (source == 0) return;
    const ALuint id = source;
    // OpenAL refuses to change the buffer of a voice that is playing or paused.
    alSourceStop(id);
    const unsigned buffer = clip ? BufferFor(*clip) : 0;
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    CheckError("give a voice its clip");
    // A clip whose buffer was refused is recorded as null, so Play skips the voice.
    _clipOfSource[source] = buffer ? clip : nullptr;
}

void OpenAlBackend::SetLoop(SourceId source, bool loop) {
    if (source == 0) return;
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    CheckError("set a voice's loop flag");
}

void OpenAlBackend::SetVolume(SourceId source, float volume) {
    if (source == 0) return;
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    CheckError("set a voice's volume");
}

void OpenAlBackend::SetPitch(SourceId source, float pitch) {
    if (source == 0) return;
    // A pitch of 0 or less becomes 1/1024, so the voice creeps forward instead of standing still.
    alSourcef(source, AL_PITCH, std::max(pitch, MinPitch));
    CheckError("set a voice's pitch");
}

void OpenAlBackend::SetPlacement(SourceId source, bool spatial, const Vec3& position) {
    if (source == 0) return;
    // For a sound that is not spatial, a zero offset relative to the listener puts it at the
    // listener.
    ALfloat at[3] = {0, 0, 0};
    if (spatial) ToOpenAl(position, at);
    alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, at);
    CheckError("place a voice");
}

void OpenAlBackend::Play(SourceId source, float offset) {
    if (source == 0) return;
    const auto clip = _clipOfSource.find(source);
    if (clip == _clipOfSource.end() || !clip->second) return;
    // An offset at or past the end is refused by OpenAL; such a voice has nothing left to play.
    if (offset >= clip->second->Length()) {
        alSourceStop(source);
        return;
    }
    // Set before starting, so a stopped voice begins at the offset; negative offsets count as 0.
    alSourcef(source, AL_SEC_OFFSET, std::max(offset, 0.0f));
    alSourcePlay(source);
    CheckError("start a voice");
}

void OpenAlBackend::Pause(SourceId source) {
    if (source == 0) return;
    alSourcePause(source);
    CheckError("pause a voice");
}

void OpenAlBackend::Stop(SourceId source) {
    if (source == 0) return;
    alSourceStop(source);
    // Rewinding returns the voice to its initial state, which QueryState also reports as Stopped.
    alSourceRewind(source);
    CheckError("stop a voice");
}

AudioBackend::VoiceState OpenAlBackend::QueryState(SourceId source) const {
    if (source == 0 || _clipOfSource.find(source) == _clipOfSource.end()) return VoiceState::Unknown;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state) {
        case AL_PLAYING:
            return VoiceState::Playing;
        case AL_PAUSED:
            return VoiceState::Paused;
        case AL_INITIAL:
        case AL_STOPPED:
            return VoiceState::Stopped;
        default:
            return VoiceState::Unknown;
    }
}

void OpenAlBackend::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    ALfloat at[3];
    ToOpenAl(position, at);
    // OpenAL takes the forward vector in the first three values and the up vector in the last
    // three.
    ALfloat orientation[6];
    ToOpenAl(forward, orientation);
    ToOpenAl(up, orientation + 3);
    alListenerfv(AL_POSITION, at);
    alListenerfv(AL_ORIENTATION, orientation);
    CheckError("place the listener");
}

// Must run while the clip's address is still its own: a later clip at the same address would
// otherwise find the old samples in the cache.
void OpenAlBackend::ForgetClip(const AudioClip& clip) {
    const auto found = _buffers.find(&clip);
    if (found == _buffers.end()) return;
    // A buffer still attached to a voice cannot be deleted.
    for (auto& [source, playing] : _clipOfSource) {
        if (playing != &clip) continue;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        // The voice itself stays registered and can be given another clip.
        playing = nullptr;
    }
    ALuint buffer = found->second;
    alDeleteBuffers(1, &buffer);
    CheckError("free a clip's samples");
    _buffers.erase(found);
}

}  // namespace Platform
