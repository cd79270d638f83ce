#pragma once
// An advisory lock that programs sharing a file agree on: the game holds one on its store while
// it runs, and the save editor takes it around a read-modify-write, so neither overwrites the
// other's update. The lock lives in a file of its own beside the locked one ("<file>.lock"),
// because saving replaces the locked file by a new one, which a lock on the file itself would
// not cover. The lock file is left in place: removing it would let a third program lock a new
// file while the first still holds the old one.
//
//   std::string error;
//   auto lock = Platform::FileLock::Acquire(storePath, std::chrono::seconds(2), error);
//   if (!lock) { ... error says who holds it or why it could not be taken ... }
//   ... read, change, write; the lock goes with the object ...

#include <chrono>
#include <optional>
#include <string>

namespace Platform {

class FileLock {
public:
    // Why Acquire gave no lock.
    enum class Failure {
        None,
        Held,         // another process holds it (for the whole wait)
        Unavailable,  // the lock file cannot be created or locked (a read-only folder, say)
    };

    // Takes the lock of path, trying for up to wait; none with error filled in (and failure,
    // when given, saying which case) when it cannot. A lock this process already holds through
    // another object counts as held.
    static std::optional<FileLock> Acquire(const std::string& path, std::chrono::milliseconds wait, std::string& error,
                                           Failure* failure = nullptr);
    // The lock file of path.
    static std::string LockPathOf(const std::string& path) { return path + ".lock"; }

    // Releases the lock.
    ~FileLock();
    // Movable: the lock goes with the object; a moved-from object holds nothing.
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : _fd(fd) {}
    void Release();

    int _fd = -1;
};

}  // namespace Platform
