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
    // old file is untouched, the temporary is removed, false is returned and error says
    // why. Writers running at once each replace the file whole; the last rename wins.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
    // Removes the temporary files a Write of path left when its program was killed mid-write:
    // the regular files (never links or folders) beside path named exactly "<name>.tmp-" and 16
    // lowercase hex digits. Only for a caller that knows no Write of path is under way (it holds
    // the file's lock). Returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& path);
};

}  // namespace Platform
