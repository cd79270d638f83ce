#pragma once
// The one way the game and its tools read a whole file they did not write this run: only a
// regular file, opened without blocking (a FIFO or a device at the path is refused at once
// instead of waiting for a writer or reading for ever) and no larger than the reader's limit,
// checked before any byte is read.

#include <cstdint>
#include <string>

namespace Platform {

// Limits for the kinds of file read; docs/reliability.md gives the reasons.
namespace FileReadLimits {
// Asset files: scenes, templates, tables, images, fonts and sounds (the largest shipped one is
// well under 2 MiB).
inline constexpr std::uint64_t Asset = 64ull << 20;
// Small settings files: preferences, the encryption and physics-layer settings.
inline constexpr std::uint64_t Settings = 1ull << 20;
}  // namespace FileReadLimits

// Why a read failed.
enum class FileReadFault {
    Missing,     // nothing at the path (or a part of it is no folder)
    Directory,   // a directory
    NotAFile,    // a FIFO, device or socket
    TooLarge,    // larger than the limit
    Unreadable,  // the system refused to open or read it
};

struct FileReadError {
    FileReadFault fault = FileReadFault::Unreadable;
    // What is wrong, for a message after the file's name: "it is a FIFO, not a regular file",
    // "it is 5000000 bytes; the limit is 1048576 bytes", "No such file or directory".
    std::string why;
    // For TooLarge, the size found.
    std::uint64_t bytes = 0;
};

// Reads the whole file at path into out. False, with error set and out empty, when it is
// missing, not a regular file, larger than maxBytes (also when it grows past it while read) or
// cannot be read. Links are followed; what they lead to must pass the same checks.
bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& out, FileReadError& error);

}  // namespace Platform
