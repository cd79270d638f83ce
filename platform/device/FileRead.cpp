/*
 * Loads a regular file into a string under a byte limit. The path is opened first and judged by
 * fstat on the open descriptor, so the file that was checked is the file that is read, even if the
 * path is replaced in between. Failures leave through Fail, which empties the output, so a caller
 * gets the whole contents or nothing.
 */
#include "platform/device/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

// Leaves error.bytes as it was: tooLarge sets it beforehand, and it means nothing for the other
// faults.
bool Fail(FileReadFault fault, std::string why, std::string& out, FileReadError& error) {
    out.clear();
    error.fault = fault;
    error.why = std::move(why);
    return false;
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& out, FileReadError& error) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        const int code = errno;
        return Fail(code == ENOENT || code == ENOTDIR ? FileReadFault::Missing : FileReadFault::Unreadable,
                    std::strerror(code), out, error);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return Fail(FileReadFault::Unreadable, std::strerror(errno), out, error);
    if (!S_ISREG(info.st_mode))
        return Fail(S_ISDIR(info.st_mode) ? FileReadFault::Directory : FileReadFault::NotAFile,
                    std::string("it is ") + KindOf(info.st_mode) + ", not a regular file", out, error);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const auto tooLarge = [&](std::uint64_t bytes) {
        error.bytes = bytes;
        return Fail(FileReadFault::TooLarge,
                    "it is " + std::to_string(bytes) + " bytes; the limit is " + std::to_string(maxBytes) + " bytes",
                    out, error);
    };
    if (size > maxBytes) return tooLarge(size);
    out.clear();
    // The size is already within maxBytes here, which bounds this allocation. It is only a hint:
    // the loop reads until end of file, whatever fstat reported.
    out.reserve(static_cast<std::size_t>(size));
    char chunk[8192];  // small: the browser build's stack is 64 KiB
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(FileReadFault::Unreadable, std::strerror(errno), out, error);
        }
        // A file that grows while read (someone appending) is held to the same limit.
        const std::uint64_t total = out.size() + static_cast<std::uint64_t>(n);
        // Checked before appending, so out stays within the limit. With a limit of 10000, reads of
        // 8192 and 1808 bytes pass; 8192 and 1809 make 10001 and are refused.
        if (total > maxBytes) return tooLarge(total);
        out.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace Platform
