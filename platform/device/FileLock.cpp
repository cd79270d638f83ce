#include "platform/device/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace Platform {

std::optional<FileLock> FileLock::Acquire(const std::string& path, std::chrono::milliseconds wait, std::string& error,
                                          Failure* failure) {
    auto fail = [&](Failure why, std::string what) -> std::optional<FileLock> {
        if (failure) *failure = why;
        error = std::move(what);
        return std::nullopt;
    };
    const std::string lockPath = LockPathOf(path);
    // Never through a planted link; the lock file holds nothing, so 0644 gives nothing away.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(Failure::Unavailable, "cannot create the lock file " + lockPath + ": " + std::strerror(errno));
#ifdef __EMSCRIPTEN__
    // One page holds the store in a browser; there is no second program to keep out.
    (void)wait;
#else
    // How often a held lock is tried again while waiting: short against a save editor's
    // read-modify-write (milliseconds), long enough not to spin.
    constexpr std::chrono::milliseconds RetryEvery{10};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EINTR) continue;
        if (code != EWOULDBLOCK) {
            ::close(fd);
            return fail(Failure::Unavailable, "cannot lock " + lockPath + ": " + std::strerror(code));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return fail(Failure::Held, "another program holds the lock " + lockPath);
        }
        std::this_thread::sleep_for(RetryEvery);
    }
#endif
    if (failure) *failure = Failure::None;
    error.clear();
    return FileLock(fd);
}

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

void FileLock::Release() {
    // Closing the only descriptor of the open file releases its lock.
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

}  // namespace Platform
