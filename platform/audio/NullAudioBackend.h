#pragma once
// The back end of last resort: no sound, but voices exist and remember their state, so game
// logic and tests behave as with a device.

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace Platform {

class NullAudioBackend : public AudioBackend {
public:
    const char* Describe() const override { return "no output"; }
    bool HasOutput() const override { return false; }
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void SetClip(SourceId source, const AudioClip* clip) override;
    void SetLoop(SourceId, bool) override {}
    void SetVolume(SourceId, float) override {}
    void SetPitch(SourceId, float) override {}
    void SetPlacement(SourceId, bool, const Vec3&) override {}
    void Play(SourceId source, float offset) override;
    void Pause(SourceId source) override;
    void Stop(SourceId source) override;
    VoiceState QueryState(SourceId source) const override;
    void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}
    void ForgetClip(const AudioClip&) override {}

private:
    std::unordered_map<SourceId, VoiceState> _voices;
    SourceId _next = 1;
};

}  // namespace Platform
