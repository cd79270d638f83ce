/*
 * Turns a category and id into a playing voice. PlaySound first refuses a near-simultaneous
 * repeat, then gets the clip through Preload, takes a free pooled sound or adds one, and starts
 * it. OnFrame then advances the sounds in use until they release themselves, which makes them
 * available to PlaySound again. Initialize must run first, since it supplies the path formats by
 * which categories are known.
 */
#include "framework/sound/SoundManager.h"

#include <utility>

#include "framework/helpers/ResourcePathFormat.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"

namespace Orvik {
namespace {

// A handle, so Instance turns null by itself when the manager's object is destroyed.
Platform::Handle<SoundManager>& TheInstance() {
    static Platform::Handle<SoundManager> instance;
    return instance;
}

}  // namespace

SoundManager* SoundManager::Instance() { return TheInstance().Get(); }

void SoundManager::Initialize(std::vector<std::string> categoryPathFormats) {
    TheInstance() = this;
    // A second set-up must not leave the first one's voices playing where nothing tracks them.
    for (const auto& sound : _audioSourcePool) {
        // The source is stopped and its clip detached first; callers may still share this Sound
        // after the pool forgets it.
        sound->Release();
        Platform::Component::Destroy(sound->Source());
    }
    _audioClips.clear();
    _audioSourcePool.clear();
    _categoryPathFormats = std::move(categoryPathFormats);
    for (int i = 0; i < RESERVE_AUDIO_SOURCE_NUM; ++i) AddPooledSound();
}

std::shared_ptr<Sound> SoundManager::AddPooledSound() {
    // The source is added to the manager's own object, so its voices belong to the same object as
    // the manager.
    auto sound = std::make_shared<Sound>(GetSceneObject().AddComponent<Platform::AudioSource>());
    _audioSourcePool.push_back(sound);
    return sound;
}

std::string SoundManager::ResourcePathOf(int category, int id) const {
    // The negative test comes first, because the cast would turn -1 into a huge index. With two
    // formats, categories 0 and 1 pass and 2 gives an empty path.
    if (category < 0 || static_cast<std::size_t>(category) >= _categoryPathFormats.size()) return {};
    return FormatResourcePath(_categoryPathFormats[static_cast<std::size_t>(category)], id);
}

std::shared_ptr<const Platform::AudioClip> SoundManager::Preload(int category, int id) {
    const AudioClipKey key{category, id};
    // Only clips that loaded are in the map, so a hit is never null.
    if (auto cached = _audioClips.find(key); cached != _audioClips.end()) return cached->second;
    const std::string path = ResourcePathOf(category, id);
    // An unknown category is logged here, whereas a known category whose resource is missing
    // returns null without a log from this method.
    if (path.empty()) {
        Platform::Log::Errorf("sound {} of category {} cannot be loaded: the sound manager knows {} categories", id,
                              category, _categoryPathFormats.size());
        return nullptr;
    }
    auto clip = Platform::Resources::Load<Platform::AudioClip>(path);
    if (clip) _audioClips.emplace(key, clip);
    return clip;
}

std::shared_ptr<Sound> SoundManager::PlaySound(int category, int id, bool loop, float volume, float pitch,
                                               float fadeTime) {
    // One reading serves both the repeat check and the new start time. A sound started at 10.0 is
    // refused again at 10.05 but allowed at 10.2, and a sound already released does not count.
    const float now = Platform::Time::GameTime();
    // The category takes part: an effect must not block the music track of the same number.
    for (const auto& sound : _audioSourcePool)
        if (sound->Used() && sound->Category() == category && sound->Id() == id &&
            now - sound->StartTime() < DuplicatePlayDelta)
            return nullptr;

    // Fetched before a voice is chosen, so a missing clip neither occupies a pooled sound nor
    // grows the pool.
    auto clip = Preload(category, id);
    if (!clip) return nullptr;

    std::shared_ptr<Sound> chosen;
    for (const auto& sound : _audioSourcePool)
        if (!sound->Used()) {
            chosen = sound;
            break;
        }
    if (chosen) {
        chosen->OnInitialize(category, id, std::move(clip), now);
    } else {
        // The new sound is assigned in its constructor and then joins the pool, so it is reused
        // like the reserved ones after its release.
        chosen = std::make_shared<Sound>(GetSceneObject().AddComponent<Platform::AudioSource>(), category, id,
                                         std::move(clip), now);
        _audioSourcePool.push_back(chosen);
    }
    chosen->Play(loop, volume, pitch, fadeTime);
    // The caller shares the pooled object itself: once released, the same handle can come to stand
    // for a later clip.
    return chosen;
}

void SoundManager::OnFrame() {
    const float deltaTime = Platform::Time::DeltaTime();
    // An update may release a sound but does not add or remove pool entries, so the loop's range
    // stays valid.
    for (const auto& sound : _audioSourcePool)
        if (sound->Used()) sound->OnUpdate(deltaTime);
}

}  // namespace Orvik
