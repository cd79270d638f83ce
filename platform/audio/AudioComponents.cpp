/*
 * Makes the two audio components known by name to the global registry on each call, but installs
 * the clip loader only on the first, guarded by a flag that lasts as long as the process.
 */
#include "platform/audio/AudioComponents.h"

#include <memory>

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace Platform {

void RegisterAudioComponents() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    // Setting a loader again would drop every clip already loaded.
    static bool loaderSet = false;
    if (!loaderSet) {
        Resources::SetLoader<AudioClip>(std::make_unique<AudioClipLoader>());
        loaderSet = true;
    }
}

}  // namespace Platform
