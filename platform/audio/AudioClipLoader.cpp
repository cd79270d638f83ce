/*
 * Turns a sound file into a shared clip: the whole file is read into memory, the reader chosen by
 * its extension decodes the bytes, and the samples move into the clip. Any step that fails leaves
 * its reason in error and yields null.
 */
#include "platform/audio/AudioClipLoader.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/audio/OggVorbisReader.h"
#include "platform/audio/WavReader.h"
#include "platform/device/FileRead.h"

namespace Platform {
namespace {

// The size check comes first because the subtraction is unsigned and would wrap for a text shorter
// than the suffix. Case matters: "a.WAV" does not match ".wav".
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadBytes(const std::string& file, std::vector<std::uint8_t>& out, std::string& error) {
    std::string bytes;
    FileReadError why;
    if (!ReadWholeFile(file, FileReadLimits::Asset, bytes, why)) {
        // Only a missing file gets the fixed wording; other faults carry the reader's own reason.
        error = why.fault == FileReadFault::Missing ? std::string("cannot be opened") : "cannot be read: " + why.why;
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

std::vector<std::string_view> AudioClipLoader::Extensions() const { return {".wav", ".ogg"}; }

std::shared_ptr<const AudioClip> AudioClipLoader::Load(const std::string& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(file, bytes, error)) return nullptr;
    PcmSamples pcm;
    bool read = false;
    if (EndsWith(file, ".wav")) {
        read = WavReader::Read(bytes, pcm, error);
    } else if (EndsWith(file, ".ogg")) {
        read = OggVorbisReader::Read(bytes, pcm, error);
    } else {
        // read is still false here, so this message goes out with a null clip.
        error = "has an extension no audio reader knows (use .wav or .ogg)";
    }
    if (!read) return nullptr;
    return std::make_shared<const AudioClip>(file, std::move(pcm));
}

}  // namespace Platform
