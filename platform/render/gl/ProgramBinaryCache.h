#pragma once
// Linked shader programs kept on disk, so a later launch on the same device hands the driver its
// own binary instead of compiling and linking every program again (a first frame on a phone
// otherwise waits for all of them). A program's file is named by a key made of the driver's
// vendor, renderer and version strings and the program's sources and attribute bindings, so a
// driver update or a changed shader never meets an old binary. A driver that refuses a binary
// (or a damaged file) gets the program built from source again, and the file rewritten.
//
//   ProgramBinaryCache cache(DataFolder::Path() + "/programs");
//   const std::uint64_t key = ProgramBinaryCache::KeyOf(name, vertex, fragment, attributes);
//   if (!cache.Load(program, key)) { /* compile, link */ cache.Store(program, key); }

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/render/gl/GlFunctions.h"

namespace Platform {

class ProgramBinaryCache {
public:
    // A cache in that folder (made on the first store). An empty folder caches nothing.
    explicit ProgramBinaryCache(std::string folder);

    // The key of a program on the current context's driver: its sources, attribute bindings and
    // the driver's vendor, renderer and version strings. Needs a current context.
    static std::uint64_t KeyOf(const std::string& name, const char* vertexSource, const char* fragmentSource,
                               std::initializer_list<const char*> attributes);

    // True when the driver has any binary format to hand out (some have none: a browser's WebGL).
    bool Usable() const;
    // Gives program (created, nothing attached) the binary kept for key; true when the driver
    // accepted it and the program is linked. A file the driver refuses, or one that is damaged,
    // is removed, and program is left unlinked (delete it and build from source).
    bool Load(GLuint program, std::uint64_t key);
    // Keeps the binary of a linked program (linked with GL_PROGRAM_BINARY_RETRIEVABLE_HINT set)
    // under key. A file that cannot be written is skipped: the cache only ever saves time.
    void Store(GLuint program, std::uint64_t key);

    // Counts since the cache was made, for logs and tests.
    int Loaded() const { return _loaded; }
    int Stored() const { return _stored; }
    int Refused() const { return _refused; }

private:
    std::string FileOf(std::uint64_t key) const;

    std::string _folder;
    bool _usable = false;
    int _loaded = 0;
    int _stored = 0;
    int _refused = 0;
};

}  // namespace Platform
