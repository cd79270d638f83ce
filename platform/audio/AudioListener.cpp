#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Transform.h"

namespace Platform {
namespace {
// The listener's frame in which the output opens: the second, after the first has been drawn.
constexpr int OpeningFrame = 2;
}  // namespace

void AudioListener::OnCreate() { Follow(); }

void AudioListener::OnFrame() {
    if (_framesSeen < OpeningFrame && ++_framesSeen == OpeningFrame) AudioDevice::Backend();
    Follow();
}

void AudioListener::Follow() {
    const Transform& transform = GetTransform();
    AudioDevice::SetListener(transform.Position(), transform.Forward(), transform.Up());
}

}  // namespace Platform
