#pragma once
// Sound files made by the tests themselves: WAV bytes built field by field (so a test can break
// any one field), and an asset folder of clips inside the test's temporary data folder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"

namespace AudioTest {

// The fields of a WAV file's header; each can be set to a wrong value on purpose.
struct WavLayout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    std::uint16_t blockAlign = 0;  // 0: channels * bits / 8
    std::uint32_t frames = 80;
    std::uint32_t fmtChunkSize = 16;
    bool writeFmt = true;
    bool writeData = true;
    // A chunk before "fmt " that readers must skip; odd-sized, so it is padded.
    bool extraChunk = false;
};

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Sample value of frame i, channel c: a ramp that tells channels and frames apart.
inline std::int16_t SampleAt(std::uint32_t i, std::uint16_t c) {
    return static_cast<std::int16_t>((static_cast<int>(i % 200) - 100) * 300 + c * 7);
}

// A whole WAV file laid out as described, with the RIFF size set right.
inline std::vector<std::uint8_t> MakeWav(const WavLayout& layout) {
    const std::uint16_t align =
        layout.blockAlign ? layout.blockAlign : static_cast<std::uint16_t>(layout.channels * layout.bitsPerSample / 8);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);
    PutTag(out, "WAVE");
    if (layout.extraChunk) {
        PutTag(out, "LIST");
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});
    }
    if (layout.writeFmt) {
        PutTag(out, "fmt ");
        Put32(out, layout.fmtChunkSize);
        const std::size_t start = out.size();
        Put16(out, layout.format);
        Put16(out, layout.channels);
        Put32(out, layout.sampleRate);
        Put32(out, layout.sampleRate * align);
        Put16(out, align);
        Put16(out, layout.bitsPerSample);
        while (out.size() - start < layout.fmtChunkSize) out.push_back(0);
    }
    if (layout.writeData) {
        PutTag(out, "data");
        const std::size_t sizeAt = out.size();
        Put32(out, 0);
        const std::size_t start = out.size();
        for (std::uint32_t i = 0; i < layout.frames; ++i)
            for (std::uint16_t c = 0; c < layout.channels; ++c) {
                const std::int16_t s = SampleAt(i, c);
                if (layout.bitsPerSample == 8)
                    out.push_back(static_cast<std::uint8_t>((s >> 8) + 128));
                else
                    Put16(out, static_cast<std::uint16_t>(s));
            }
        const auto size = static_cast<std::uint32_t>(out.size() - start);
        for (int b = 0; b < 4; ++b) out[sizeAt + b] = static_cast<std::uint8_t>((size >> (8 * b)) & 0xFF);
    }
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int b = 0; b < 4; ++b) out[4 + b] = static_cast<std::uint8_t>((riff >> (8 * b)) & 0xFF);
    return out;
}

// A mono 16-bit 8 kHz WAV file of the given length.
inline std::vector<std::uint8_t> MakeWavOfLength(double seconds) {
    WavLayout layout;
    layout.frames = static_cast<std::uint32_t>(std::lround(seconds * layout.sampleRate));
    return MakeWav(layout);
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes folder the asset root for the object's lifetime; clips go to folder/resources/.
class ClipFolder {
public:
    explicit ClipFolder(std::string folder) : _folder(std::move(folder)) { Platform::Resources::SetAssetRoot(_folder); }
    ~ClipFolder() { Platform::Resources::SetAssetRoot(""); }
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;

    // Writes a clip of that length at the resource path (".wav" added).
    void Add(const std::string& resourcePath, double seconds) const {
        WriteFile(File(resourcePath, ".wav"), MakeWavOfLength(seconds));
    }
    // The file of a resource path with an extension.
    std::filesystem::path File(const std::string& resourcePath, const std::string& extension) const {
        return std::filesystem::path(_folder) / "resources" / (resourcePath + extension);
    }
    const std::string& Folder() const { return _folder; }

private:
    std::string _folder;
};

// True when sox can write Ogg Vorbis here (tests that need it skip otherwise).
inline bool SoxWritesOgg() { return std::system("sox -h 2>/dev/null | grep -q 'AUDIO FILE FORMATS:.* vorbis'") == 0; }

}  // namespace AudioTest
