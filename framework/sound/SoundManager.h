#pragma once
// The framework's sound service: clips loaded by category and id from the resources and cached,
// played on a pool of audio sources on the manager's own object that grows as needed, with
// fades, recycling of finished voices and refusal of the same sound started twice at once.

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/Sound.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Orvik {

class SoundManager : public Platform::Component {
public:
    // Key of the clip cache.
    struct AudioClipKey {
        // Index into the category path formats.
        int category = 0;
        // Sound id within the category.
        int id = 0;
        // Equal when both fields are equal.
        friend bool operator==(const AudioClipKey&, const AudioClipKey&) = default;
        // Category first, then id, for the ordered cache.
        friend auto operator<=>(const AudioClipKey&, const AudioClipKey&) = default;
    };

    // Audio sources Initialize creates; a variable so a game may reserve more before start-up.
    static inline int RESERVE_AUDIO_SOURCE_NUM = 4;
    // Seconds within which a second start of the same sound is refused.
    static constexpr float DuplicatePlayDelta = 0.1f;

    // The manager set up by Initialize; null before that or once its object is destroyed.
    static SoundManager* Instance();

    // Becomes Instance, forgets cached clips and pooled sounds (their voices are stopped and
    // removed), keeps the resource path format of each category ("Common/SE/SE{0:D3}", indexed by
    // category) and adds RESERVE_AUDIO_SOURCE_NUM audio sources to its object.
    void Initialize(std::vector<std::string> categoryPathFormats);
    // The clip of (category, id), loaded and cached on first use; null when there is no such
    // resource (not cached, so it is looked for again next time) or the category is unknown.
    std::shared_ptr<const Platform::AudioClip> Preload(int category, int id);
    // Starts the clip of (category, id) on the first free pooled source (a new one when all are
    // in use) and returns its handle; null when the clip is missing or the same sound was started
    // less than DuplicatePlayDelta seconds ago.
    std::shared_ptr<Sound> PlaySound(int category, int id, bool loop, float volume, float pitch, float fadeTime);

    // The pool in creation order; it only grows.
    const std::vector<std::shared_ptr<Sound>>& AudioSourcePool() const { return _audioSourcePool; }
    // The resource path of (category, id); empty when the category has no format.
    std::string ResourcePathOf(int category, int id) const;

protected:
    // Advances every sound in use by the frame's time, in pool order.
    void OnFrame() override;

private:
    std::shared_ptr<Sound> AddPooledSound();

    std::vector<std::string> _categoryPathFormats;
    std::map<AudioClipKey, std::shared_ptr<const Platform::AudioClip>> _audioClips;
    std::vector<std::shared_ptr<Sound>> _audioSourcePool;
};

}  // namespace Orvik
