#include "platform/device/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#if defined(__EMSCRIPTEN__)
#include "platform/device/web/WebStorage.h"
#endif

namespace Platform {
namespace {

bool Fail(std::string& error, const std::string& what, int code) {
    error = what + ": " + std::strerror(code);
    return false;
}

// The folder part of path, "." for a bare name.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new file beside path under a name no one else uses: O_EXCL fails rather than open
// anything already there, and O_NOFOLLOW refuses a planted link, so nothing outside the folder
// is ever written. Returns the descriptor, or -1 with errno set.
int CreateUniqueBeside(const std::string& path, std::string& temporary) {
    static std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = fmt::format("{}.tmp-{:08x}{:08x}", path, entropy(), entropy());
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself durable: until the folder is flushed, a power cut may bring back the
// old name. A failure here is not reported: the file has been replaced, and saying "the previous
// file stays" would be false. (The browser's file system has no power cut to survive.)
void FlushFolder(const std::string& folder) {
#ifndef __EMSCRIPTEN__
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

// Whether name is prefix followed by exactly the 16 lowercase hex digits CreateUniqueBeside
// writes.
bool IsTemporaryName(std::string_view name, const std::string& prefix) {
    constexpr std::size_t Digits = 16;
    if (name.size() != prefix.size() + Digits || name.substr(0, prefix.size()) != prefix) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

int AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp-";
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (!IsTemporaryName(name, prefix)) continue;
        const std::string full = folder + "/" + std::string(name);
        struct stat info {};
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    std::string temporary;
    const int fd = CreateUniqueBeside(path, temporary);
    if (fd < 0) return Fail(error, "cannot create a temporary file beside " + path, errno);
    auto abandon = [&](const std::string& what, int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(error, what, code);
    };
    // The replacement keeps the permissions the player or the system gave the old file.
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon("cannot keep the permissions of " + path, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write " + temporary, errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon("cannot flush " + temporary, errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "cannot write " + temporary, code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "cannot replace " + path, code);
    }
    FlushFolder(FolderOf(path));
#if defined(__EMSCRIPTEN__)
    // The browser keeps files in memory: the save is safe only once it reaches IndexedDB.
    WebStorage::ScheduleSync();
#endif
    return true;
}

}  // namespace Platform
