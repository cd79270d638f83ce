#pragma once
// Sound through OpenAL: the system's default output device, or, where there is none (no sound
// card), OpenAL's loopback device, which takes every call and mixes nothing.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace Platform {

class OpenAlBackend : public AudioBackend {
public:
    // Opens the default device, else the loopback device; null when OpenAL offers neither.
    static std::unique_ptr<OpenAlBackend> Open();
    // Frees every voice and buffer and closes the device.
    ~OpenAlBackend() override;

    const char* Describe() const override { return _description.c_str(); }
    bool HasOutput() const override { return _hasOutput; }
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void SetClip(SourceId source, const AudioClip* clip) override;
    void SetLoop(SourceId source, bool loop) override;
    void SetVolume(SourceId source, float volume) override;
    void SetPitch(SourceId source, float pitch) override;
    void SetPlacement(SourceId source, bool spatial, const Vec3& position) override;
    void Play(SourceId source, float offset) override;
    void Pause(SourceId source) override;
    void Stop(SourceId source) override;
    VoiceState QueryState(SourceId source) const override;
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
    void ForgetClip(const AudioClip& clip) override;

private:
    // Kept opaque so no OpenAL header reaches this one.
    struct Device;
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    // The buffer holding the clip's samples, made on first use; 0 when OpenAL refuses.
    unsigned BufferFor(const AudioClip& clip);
    // Logs the pending OpenAL error, if any, naming what was being done; after a few, stays quiet.
    void CheckError(const char* what);
    // Logs an audio error; after a few, stays quiet.
    void ReportError(const std::string& message);

    std::unique_ptr<Device> _device;
    std::string _description;
    bool _hasOutput = false;
    std::unordered_map<const AudioClip*, unsigned> _buffers;
    std::unordered_map<unsigned, const AudioClip*> _clipOfSource;
    int _errorsLogged = 0;
};

}  // namespace Platform
