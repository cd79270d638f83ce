#include "platform/render/gl/ProgramBinaryCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Platform {
namespace {

// A kept program: this header, then the driver's bytes.
struct FileHeader {
    char magic[4];
    std::uint32_t format;  // the driver's binary format enum
    std::uint64_t key;     // the key again: a file renamed or copied over another is refused
    std::uint64_t length;  // bytes of binary after the header
};
constexpr char Magic[4] = {'Q', 'P', 'B', '1'};
// No driver's program comes near this; a larger length is a damaged file, not a reason to allocate.
constexpr std::uint64_t MaxBinaryLength = 64u << 20;

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
void Mix(std::uint64_t& hash, const char* text) {
    if (!text) text = "";
    for (const char* c = text;; ++c) {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 1099511628211ull;
        if (*c == '\0') break;  // the terminator too, so "ab"+"c" and "a"+"bc" differ
    }
}

const char* GlText(GLenum name) {
    const GLubyte* text = Gl().GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Drops errors a refused binary raised, so the renderer's own check after set-up sees none.
void ClearGlErrors() {
    for (int i = 0; i < 16 && Gl().GetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(std::string folder) : _folder(std::move(folder)) {
    GLint formats = 0;
    Gl().GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    ClearGlErrors();
    _usable = !_folder.empty() && formats > 0 && Gl().GetProgramBinary && Gl().ProgramBinary && Gl().ProgramParameteri;
}

std::uint64_t ProgramBinaryCache::KeyOf(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                        std::initializer_list<const char*> attributes) {
    std::uint64_t hash = 14695981039346656037ull;
    Mix(hash, GlText(GL_VENDOR));
    Mix(hash, GlText(GL_RENDERER));
    Mix(hash, GlText(GL_VERSION));
    Mix(hash, GlText(GL_SHADING_LANGUAGE_VERSION));
    Mix(hash, name.c_str());
    Mix(hash, vertexSource);
    Mix(hash, fragmentSource);
    for (const char* attribute : attributes) Mix(hash, attribute);
    return hash;
}

bool ProgramBinaryCache::Usable() const { return _usable; }

std::string ProgramBinaryCache::FileOf(std::uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return (std::filesystem::path(_folder) / name).string();
}

bool ProgramBinaryCache::Load(GLuint program, std::uint64_t key) {
    if (!_usable) return false;
    const std::string path = FileOf(key);
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;  // never kept: the usual first launch
    FileHeader header{};
    std::vector<char> binary;
    bool intact = static_cast<bool>(file.read(reinterpret_cast<char*>(&header), sizeof header)) &&
                  std::memcmp(header.magic, Magic, sizeof Magic) == 0 && header.key == key && header.length > 0 &&
                  header.length <= MaxBinaryLength;
    if (intact) {
        binary.resize(static_cast<std::size_t>(header.length));
        intact = static_cast<bool>(file.read(binary.data(), static_cast<std::streamsize>(binary.size())));
    }
    file.close();
    GLint linked = GL_FALSE;
    if (intact) {
        Gl().ProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
        Gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
        ClearGlErrors();
    }
    if (linked == GL_TRUE) {
        ++_loaded;
        return true;
    }
    // Refused (a driver update that kept its version string, a damaged file): built anew by the
    // caller, and stored again.
    ++_refused;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
}

void ProgramBinaryCache::Store(GLuint program, std::uint64_t key) {
    if (!_usable) return;
    GLint length = 0;
    Gl().GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint64_t>(length) > MaxBinaryLength) {
        ClearGlErrors();
        return;
    }
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    Gl().GetProgramBinary(program, length, &written, &format, binary.data());
    if (Gl().GetError() != GL_NO_ERROR || written <= 0) {
        ClearGlErrors();
        return;
    }
    std::error_code failed;
    std::filesystem::create_directories(_folder, failed);
    if (failed) return;
    // Written beside and renamed over, so a launch that stops halfway never leaves half a file.
    const std::string path = FileOf(key);
    const std::string partial = path + ".partial";
    FileHeader header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.format = format;
    header.key = key;
    header.length = static_cast<std::uint64_t>(written);
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(binary.data(), written);
        if (!file.flush()) {
            file.close();
            std::filesystem::remove(partial, failed);
            return;
        }
    }
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        std::filesystem::remove(partial, failed);
        return;
    }
    ++_stored;
}

}  // namespace Platform
