#pragma once
// Whole-file replacement that never leaves a half-written file behind.

#include <string>
#include <string_view>

namespace Platform {

class AtomicFile {
public:
    // Writes the bytes to a new temporary file beside path (a fresh name, created exclusively and
    // never through a link), flushes it to disk, renames it over path and flushes the folder, so
    // the new file survives a power cut. An existing file's permissions are kept. On failure the
    // old file is untouched, the temporary is removed, false is returned and *error (when given)
    // says why. Writers running at once each replace the file whole; the last rename wins.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
};

}  // namespace Platform
