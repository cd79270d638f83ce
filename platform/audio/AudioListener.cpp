#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Transform.h"

namespace Platform {

void AudioListener::OnCreate() { Follow(); }

void AudioListener::OnFrame() { Follow(); }

void AudioListener::Follow() {
    const Transform& transform = GetTransform();
    AudioDevice::Backend().SetListener(transform.Position(), transform.Forward(), transform.Up());
}

}  // namespace Platform
