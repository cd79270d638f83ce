#pragma once
// The spot for kinds of resources beyond text and templates (audio clips, textures): a loader
// per C++ type reads files of its extensions, and Resources::Load<T> finds, loads and caches.
//
//   class WavLoader : public ResourceLoader<AudioClip> { ... };
//   Resources::SetLoader<AudioClip>(std::make_unique<WavLoader>());
//   std::shared_ptr<const AudioClip> clip = Resources::Load<AudioClip>("Common/SE/SE001");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class ResourceLoaderBase {
public:
    virtual ~ResourceLoaderBase() = default;
    // The file extensions this loader reads, with the dot (".wav"), in the order they are tried.
    virtual std::vector<std::string_view> Extensions() const = 0;
};

template <class T>
class ResourceLoader : public ResourceLoaderBase {
public:
    // Reads one file; null with error filled in (what is wrong, without the file name) on failure.
    virtual std::shared_ptr<const T> Load(const std::string& file, std::string& error) = 0;
};

}  // namespace Platform
