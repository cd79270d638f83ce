#pragma once
// Loads audio clip resources from .wav and .ogg files (in that order of preference).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/resources/ResourceLoader.h"

namespace Platform {

class AudioClipLoader : public ResourceLoader<AudioClip> {
public:
    // The extensions tried for a resource path: ".wav", then ".ogg".
    std::vector<std::string_view> Extensions() const override;
    // Decodes the file by its extension; null with error saying what is wrong on failure.
    std::shared_ptr<const AudioClip> Load(const std::string& file, std::string& error) override;
};

}  // namespace Platform
