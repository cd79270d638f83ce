#pragma once
// Whole-file replacement that never leaves a half-written file behind.

#include <string>
#include <string_view>

namespace Platform {

class AtomicFile {
public:
    // Writes the bytes to a temporary file beside path, flushes it to disk and renames it over
    // path. On failure the old file is untouched, the temporary is removed, false is returned
    // and *error (when given) says why.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
};

}  // namespace Platform
