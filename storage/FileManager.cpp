#include "storage/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolder.h"
#include "storage/LittleEndian.h"
#include "storage/StorageError.h"

namespace Talvo::Engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Files are opened without sharing: a second object cannot open a file this process holds open.
std::set<std::string>& OpenFiles() {
    static std::set<std::string> files;
    return files;
}

// Record writes left before the injected fault; negative when no fault is armed.
int& WriteFaultCountdown() {
    static int countdown = -1;
    return countdown;
}

// Reduces different spellings of a path to one key, so "a/../b" and "b" count as the same open
// file when "a" is a plain directory. weakly_canonical also resolves symbolic links and accepts a
// file that does not exist yet, which a first write needs. If resolving fails, a less exact form
// of the path serves as the key.
std::string OpenKeyOf(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return path;
    fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal().string() : canonical.string();
}

std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Reads a whole regular file; false with why set when it is missing, not a file, too large or
// unreadable (a FIFO or a device is refused without blocking).
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& why) {
    std::string bytes;
    Platform::FileReadError error;
    if (!Platform::ReadWholeFile(path, FileManager::MaxReadBytes, bytes, error)) {
        why = error.why;
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// Whether the file can be written in the directory: it must not be a directory itself, and the
// atomic replacement needs to create a file beside it. False with why set when it cannot.
bool CanWriteFile(const std::string& directory, const std::string& path, std::string& why) {
    std::error_code error;
    // For a path that does not exist yet this is false and the error code is ignored, so a new
    // file passes.
    if (fs::is_directory(path, error)) {
        why = "it is a directory";
        return false;
    }
    // Creating an entry in a directory needs both write and search permission on it. The target's
    // own permission bits are not consulted, because the file is replaced and not written in
    // place.
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        why = std::string("its folder cannot be written: ") + std::strerror(errno);
        return false;
    }
    return true;
}

[[noreturn]] void NoDirectoryPart(const char* operation, const std::string& path) {
    throw StorageError(std::string("FileManager: ") + operation + " of \"" + path +
                       "\": the path has no directory part");
}

}  // namespace

FileManager::~FileManager() {
    // Leaving by an exception means the caller's sequence of records did not finish.
    if (isOpen && IsWriting() && std::uncaught_exceptions() > exceptionsAtOpen) writeFailed = true;
    CloseQuietly();
}

bool FileManager::Open(const std::string& path, Mode fileMode, bool isEncryptFile) {
    const FileObject parts(path);
    if (!parts.Path()) {
        CloseQuietly();
        openError = "the path has no directory part";
        return false;
    }
    return Open(*parts.Path(), parts.Name(), fileMode, isEncryptFile);
}

bool FileManager::Open(const std::string& directoryPath, const std::string& fileName, Mode fileMode,
                       bool isEncryptFile) {
    // Reopening commits the previous file first. A failure of that commit is only logged and does
    // not stop the new Open.
    CloseQuietly();
    openError.clear();
    auto refuse = [this](std::string why) {
        openError = std::move(why);
        return false;
    };
    // An empty directory part would become "/", the file system root.
    if (directoryPath.empty()) return refuse("the path has no directory part");
    const std::string directory = WithTrailingSlash(directoryPath);
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        fs::create_directories(directory, error);
        if (error) return refuse("its folder cannot be created: " + error.message());
    }
    // Path and mode are stored before the remaining checks, so GetFilePath gives the last path
    // tried even when one of them refuses it.
    filePath = directory + fileName;
    mode = fileMode;
    isEncrypt = isEncryptFile;
    // Runs before the path is registered, so an exception from here leaves the object closed with
    // nothing to undo.
    if (isEncrypt) crypt.emplace();

    if (fileMode != Mode::Write && fileMode != Mode::Read && fileMode != Mode::Append)
        return refuse("unknown file mode " + std::to_string(static_cast<int>(fileMode)));
    std::string key = OpenKeyOf(filePath);
    // Tested before any content is loaded. The key is inserted only after the last check has
    // passed, so a refusal never has to take it out again.
    if (OpenFiles().count(key) != 0) return refuse("it is already open in this program");

    std::string why;
    content.clear();
    position = 0;
    appendStart = 0;
    if (fileMode == Mode::Read) {
        if (!ReadWholeFile(filePath, content, why)) return refuse(why);
    } else {
        // Checked now so that an unwritable target is reported by Open, before the caller has
        // produced records that Close could not store.
        if (!CanWriteFile(directory, filePath, why)) return refuse(why);
        // A missing file is no error when appending: the buffer starts empty and the file first
        // appears at Close.
        if (fileMode == Mode::Append && fs::exists(filePath, error)) {
            if (!ReadWholeFile(filePath, content, why)) return refuse(why);
            // The old content stays in the buffer because Close replaces the whole file, not just
            // its tail. With 100 old bytes the first new record starts at byte 100.
            position = appendStart = content.size();
        }
    }
    openKey = std::move(key);
    OpenFiles().insert(openKey);
    isOpen = true;
    writeFailed = false;
    // The baseline that the destructor compares against.
    exceptionsAtOpen = std::uncaught_exceptions();
    return true;
}

void FileManager::Close() {
    if (!isOpen) return;
    const bool commit = IsWriting() && !writeFailed;
    Bytes written = std::move(content);
    Release();
    if (!commit) return;
    std::string why;
    const std::string_view bytes(reinterpret_cast<const char*>(written.data()), written.size());
    if (!Platform::AtomicFile::Write(filePath, bytes, why))
        throw StorageError("FileManager: cannot write " + filePath + " (the previous file stays): " + why);
}

// For the destructor and for Open, where a failed commit must not escape as a StorageError. Close
// has already released the file by the time it throws, so only the logging is left to do.
void FileManager::CloseQuietly() {
    try {
        Close();
    } catch (const StorageError& e) {
        Platform::Log::Error(e.what());
    }
}

// Leaves filePath, mode and the encryption state alone: Close still needs the path for its commit,
// and WriteFile and ReadFile use path and mode after closing.
void FileManager::Release() {
    OpenFiles().erase(openKey);
    openKey.clear();
    content.clear();
    position = 0;
    appendStart = 0;
    isOpen = false;
    writeFailed = false;
}

std::int64_t FileManager::Size() const {
    if (!isOpen) throw StorageError("FileManager: Size with no file open");
    return static_cast<std::int64_t>(content.size());
}

// Moving past the end is allowed and changes no content: a later write fills the gap, while a
// later read fails for lack of bytes.
void FileManager::Seek(std::int64_t offset) {
    if (!isOpen) throw StorageError("FileManager: Seek with no file open");
    const auto target = static_cast<std::int64_t>(position) + offset;
    if (target < 0) Fail("cannot seek " + std::to_string(offset) + " bytes: before the start of the file");
    // appendStart is 0 in the other modes, so this only limits Append. With appendStart 100 and
    // position 120, an offset of -20 is accepted and -21 is refused. The cast is valid because
    // negative targets were rejected above.
    if (static_cast<std::uint64_t>(target) < appendStart)
        Fail("cannot seek back over the content that was there before appending");
    position = static_cast<std::size_t>(target);
}

bool FileManager::Exists(const std::string& path) {
    const FileObject parts(path);
    if (!parts.Path()) NoDirectoryPart("Exists", path);
    return Exists(*parts.Path(), parts.Name());
}

bool FileManager::Exists(const std::string& directoryPath, const std::string& fileName) {
    if (directoryPath.empty()) NoDirectoryPart("Exists", fileName);
    const std::string directory = WithTrailingSlash(directoryPath);
    std::error_code error;
    if (fileName.empty()) return fs::is_directory(directory, error);
    // Links are followed, so a link to nothing counts as missing, and a status that cannot be read
    // also gives false. A FIFO or device counts as existing here although Open refuses to read it.
    const fs::file_status status = fs::status(directory + fileName, error);
    return fs::exists(status) && !fs::is_directory(status);
}

void FileManager::Delete(const std::string& path) {
    const FileObject parts(path);
    if (!parts.Path()) NoDirectoryPart("Delete", path);
    Delete(*parts.Path(), parts.Name());
}

void FileManager::Delete(const std::string& directoryPath, const std::string& fileName) {
    if (directoryPath.empty()) NoDirectoryPart("Delete", fileName);
    const std::string directory = WithTrailingSlash(directoryPath);
    // Makes deleting something absent a silent no-op, for files and directories alike.
    if (!Exists(directory, fileName)) return;
    std::error_code error;
    if (!fileName.empty()) {
        fs::remove(directory + fileName, error);
        if (error) throw StorageError("FileManager: cannot delete " + directory + fileName + ": " + error.message());
        return;
    }
    // With the slash removed, a symbolic link to a directory is itself what gets deleted, not the
    // tree behind it. The result is empty exactly when the directory is "/".
    const std::string tree = directory.substr(0, directory.size() - 1);
    // Comparing the resolved path catches indirect spellings of the root, such as "/tmp/..", which
    // the empty test misses. A path that cannot be resolved is refused too, since it cannot be
    // told apart from the root.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(directory, error), error);
    if (tree.empty() || error || resolved == resolved.root_path())
        throw StorageError("FileManager: refusing to delete the file system root \"" + directory + "\"");
    fs::remove_all(tree, error);
    if (error) throw StorageError("FileManager: cannot delete the directory " + tree + ": " + error.message());
}

void FileManager::CreateDirectory(const std::string& path) {
    if (path.empty()) throw StorageError("FileManager: CreateDirectory of an empty path");
    std::error_code error;
    // A directory that already exists is not an error, so repeated calls are harmless.
    fs::create_directories(path, error);
    if (error) throw StorageError("FileManager: cannot create the directory " + path + ": " + error.message());
}

std::string FileManager::GetPersistentDataPath() { return Platform::DataFolder::Path(); }

// The countdown is shared by all FileManager objects. With 2, two record writes bring it to 1 and
// then 0, the third one fails, and it returns to -1.
void FileManager::SetWriteFaultAfter(int records) { WriteFaultCountdown() = records < 0 ? -1 : records; }

bool FileManager::IsWriting() const { return mode == Mode::Write || mode == Mode::Append; }

[[noreturn]] void FileManager::Fail(const std::string& message) const {
    throw StorageError("FileManager: " + filePath + ": " + message);
}

void FileManager::RequireWriting(const char* what) const {
    if (!isOpen) throw StorageError(std::string("FileManager: cannot write ") + what + ": no file is open");
    if (!IsWriting()) Fail(std::string("cannot write ") + what + ": the file is open for reading");
}

void FileManager::RequireReading(const char* what) const {
    if (!isOpen) throw StorageError(std::string("FileManager: cannot read ") + what + ": no file is open");
    if (mode != Mode::Read) Fail(std::string("cannot read ") + what + ": the file is open for writing");
}

// Common frame for each record write. A failure inside the body sets writeFailed, which makes
// Close discard the whole buffer, so a half-written record in it does no harm. Calling it with no
// file open or in Read mode throws before that flag is touched.
template <class Body>
void FileManager::WriteRecord(const char* what, Body&& body) {
    RequireWriting(what);
    int& countdown = WriteFaultCountdown();
    if (countdown == 0) {
        countdown = -1;
        writeFailed = true;
        Fail(std::string("cannot write ") + what + ": injected write fault");
    }
    if (countdown > 0) --countdown;
    try {
        body();
    } catch (const StorageError& e) {
        writeFailed = true;
        Fail(std::string("cannot write ") + what + " at byte " + std::to_string(position) + ": " + e.what());
    } catch (...) {
        writeFailed = true;
        throw;
    }
}

// Common frame for each record read. The start is saved because the body may already have consumed
// a length when it fails, and the message should point at the beginning of the record. The
// position is not moved back after a failure.
template <class Body>
auto FileManager::ReadRecord(const char* what, Body&& body) {
    RequireReading(what);
    const std::size_t start = position;
    try {
        return body();
    } catch (const StorageError& e) {
        Fail(std::string("cannot read ") + what + " at byte " + std::to_string(start) + ": " + e.what());
    }
}

void FileManager::PutBytes(std::span<const std::uint8_t> bytes) {
    // A write after a seek past the end fills the gap with zeros.
    if (position > content.size()) content.resize(position, 0);
    // Splits the write into a part that overwrites existing bytes and a part that extends the
    // buffer. With 10 bytes held, position 8 and 5 bytes to write, 2 are overwritten, 3 are
    // appended and the position becomes 13.
    const std::size_t overlap = std::min(bytes.size(), content.size() - position);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(overlap),
              content.begin() + static_cast<std::ptrdiff_t>(position));
    content.insert(content.end(), bytes.begin() + static_cast<std::ptrdiff_t>(overlap), bytes.end());
    position += bytes.size();
}

void FileManager::PutInt32(std::int32_t value) {
    std::array<std::uint8_t, 4> image{};
    LittleEndian::Store(value, image.data());
    PutBytes(image);
}

void FileManager::PutStringRecord(const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw StorageError("a text of " + std::to_string(text.size()) + " bytes is too long for a record");
    // The length goes in 7-bit groups, least significant first, the high bit marking "more".
    std::array<std::uint8_t, 5> length{};
    std::size_t used = 0;
    auto remaining = static_cast<std::uint32_t>(text.size());
    // The test comes last so that an empty text still writes one length byte, 0.
    do {
        auto group = static_cast<std::uint8_t>(remaining & 0x7Fu);
        remaining >>= 7;
        if (remaining != 0) group = static_cast<std::uint8_t>(group | 0x80u);
        length[used++] = group;
    } while (remaining != 0);
    PutBytes({length.data(), used});
    PutBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Encrypts and checks everything before the first Put, so a value that is refused adds nothing to
// the buffer. The stored length is that of the encrypted bytes, which is what TakeEncryptedBytes
// needs to find the end of the record.
void FileManager::PutEncryptedBytes(std::span<const std::uint8_t> bytes) {
    auto encrypted = crypt->Encrypt(bytes);
    if (!encrypted) throw StorageError("the value does not encrypt");
    if (encrypted->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw StorageError("the encrypted value is too long for a record");
    PutInt32(static_cast<std::int32_t>(encrypted->size()));
    PutBytes(*encrypted);
}

// Returns a view into the buffer, not a copy, so it must be used before Close or another Open
// empties the buffer. The position advances only on success.
std::span<const std::uint8_t> FileManager::TakeBytes(std::size_t count) {
    // Comparing count with what is left, instead of adding it to the position, cannot overflow for
    // a huge count. A position past the end counts as 0 bytes left.
    const std::size_t left = position < content.size() ? content.size() - position : 0;
    if (count > left)
        throw StorageError("end of file (needs " + std::to_string(count) + " bytes, " + std::to_string(left) +
                           " left)");
    std::span<const std::uint8_t> bytes(content.data() + position, count);
    position += count;
    return bytes;
}

std::int32_t FileManager::TakeLength() {
    const std::int32_t length = LittleEndian::Load<std::int32_t>(TakeBytes(4).data());
    // A negative value cast to std::size_t by the callers would become an enormous count.
    if (length < 0) throw StorageError("negative length " + std::to_string(length));
    return length;
}

// Reverses PutStringRecord: each byte adds 7 bits above the previous ones. The bytes 0xAC 0x02
// give 44 + (2 << 7) = 300.
std::string FileManager::TakeStringRecord() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) throw StorageError("a text length of more than 5 bytes");
        const std::uint8_t group = TakeBytes(1)[0];
        // At shift 28 only 4 bits still fit in 32, so the upper half of the fifth byte, including
        // its "more" bit, must be zero.
        if (shift == 28 && (group & 0xF0u) != 0) throw StorageError("a text length beyond 32 bits");
        length |= static_cast<std::uint32_t>(group & 0x7Fu) << shift;
        if ((group & 0x80u) == 0) break;
    }
    // The same upper limit as in PutStringRecord, so both directions accept the same range.
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        throw StorageError("negative text length");
    // A damaged length larger than the rest of the file is refused here, before a string of that
    // size is allocated.
    const auto bytes = TakeBytes(length);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

FileManager::Bytes FileManager::TakeEncryptedBytes() {
    const auto encrypted = TakeBytes(static_cast<std::size_t>(TakeLength()));
    auto plain = crypt->Decrypt(encrypted);
    if (!plain) throw StorageError("the record does not decrypt");
    return std::move(*plain);
}

// Takes exactly sizeof(T) bytes, the counterpart of ImageOf. Reading with another type than was
// written goes unnoticed here and shifts the records that follow.
template <class T>
T FileManager::TakeValue() {
    return LittleEndian::Load<T>(TakeBytes(sizeof(T)).data());
}

void FileManager::WriteByte(std::uint8_t value) {
    WriteRecord("a byte", [&] {
        if (isEncrypt)
            PutEncryptedBytes({&value, 1});
        else
            PutBytes({&value, 1});
    });
}

void FileManager::WriteBytes(std::span<const std::uint8_t> buffer) {
    WriteRecord("bytes", [&] {
        if (isEncrypt) {
            PutEncryptedBytes(buffer);
            return;
        }
        // The length field is a signed 32-bit number, so a larger size would turn negative in the
        // cast. PutEncryptedBytes makes the same check on the encrypted size.
        if (buffer.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw StorageError("a buffer of " + std::to_string(buffer.size()) + " bytes is too long for a record");
        PutInt32(static_cast<std::int32_t>(buffer.size()));
        PutBytes(buffer);
    });
}

// Ignores isEncrypt and stores no length, so the reader has to know the size from elsewhere:
// ReadBytes would take the first four of these bytes for a length.
void FileManager::WriteOriginalBytes(std::span<const std::uint8_t> buffer) {
    WriteRecord("original bytes", [&] { PutBytes(buffer); });
}

void FileManager::WriteBool(bool value) {
    WriteRecord("a bool", [&] {
        if (isEncrypt) {
            PutStringRecord(crypt->Encrypt(value));
            return;
        }
        const std::uint8_t image = value ? 1 : 0;
        PutBytes({&image, 1});
    });
}

void FileManager::WriteString(const std::string& data) {
    WriteRecord("a text", [&] { PutStringRecord(isEncrypt ? crypt->Encrypt(data) : data); });
}

namespace {

// The array size follows the argument's type, so the parameter types of the callers fix the record
// widths: changing one changes the file format.
template <class T>
std::array<std::uint8_t, sizeof(T)> ImageOf(T value) {
    std::array<std::uint8_t, sizeof(T)> image{};
    LittleEndian::Store(value, image.data());
    return image;
}

}  // namespace

void FileManager::WriteShort(std::int16_t value) {
    WriteRecord("a short", [&] {
        if (isEncrypt)
            PutStringRecord(crypt->Encrypt(value));
        else
            PutBytes(ImageOf(value));
    });
}

void FileManager::WriteInt(std::int32_t value) {
    WriteRecord("an int", [&] {
        if (isEncrypt)
            PutStringRecord(crypt->Encrypt(value));
        else
            PutBytes(ImageOf(value));
    });
}

void FileManager::WriteLong(std::int64_t value) {
    WriteRecord("a long", [&] {
        if (isEncrypt)
            PutStringRecord(crypt->Encrypt(value));
        else
            PutBytes(ImageOf(value));
    });
}

void FileManager::WriteFloat(float value) {
    WriteRecord("a float", [&] {
        if (isEncrypt)
            PutStringRecord(crypt->Encrypt(value));
        else
            PutBytes(ImageOf(value));
    });
}

void FileManager::WriteDouble(double value) {
    WriteRecord("a double", [&] {
        if (isEncrypt)
            PutStringRecord(crypt->Encrypt(value));
        else
            PutBytes(ImageOf(value));
    });
}

std::uint8_t FileManager::ReadByte() {
    return ReadRecord("a byte", [&] { return isEncrypt ? TakeEncryptedBytes()[0] : TakeBytes(1)[0]; });
}

FileManager::Bytes FileManager::ReadBytes() {
    return ReadRecord("bytes", [&] {
        if (isEncrypt) return TakeEncryptedBytes();
        const auto bytes = TakeBytes(static_cast<std::size_t>(TakeLength()));
        return Bytes(bytes.begin(), bytes.end());
    });
}

bool FileManager::ReadBool() {
    return ReadRecord("a bool",
                      [&] { return isEncrypt ? crypt->DecryptBool(TakeStringRecord()) : TakeBytes(1)[0] != 0; });
}

// The record is taken from the buffer before decryption, so its length prefix counts the stored
// encrypted text, not the text returned.
std::string FileManager::ReadString() {
    return ReadRecord("a text", [&] {
        std::string record = TakeStringRecord();
        return isEncrypt ? crypt->DecryptString(record) : record;
    });
}

std::int16_t FileManager::ReadShort() {
    return ReadRecord("a short",
                      [&] { return isEncrypt ? crypt->DecryptShort(TakeStringRecord()) : TakeValue<std::int16_t>(); });
}

std::int32_t FileManager::ReadInt() {
    return ReadRecord("an int",
                      [&] { return isEncrypt ? crypt->DecryptInt(TakeStringRecord()) : TakeValue<std::int32_t>(); });
}

std::int64_t FileManager::ReadLong() {
    return ReadRecord("a long",
                      [&] { return isEncrypt ? crypt->DecryptLong(TakeStringRecord()) : TakeValue<std::int64_t>(); });
}

float FileManager::ReadFloat() {
    return ReadRecord("a float",
                      [&] { return isEncrypt ? crypt->DecryptFloat(TakeStringRecord()) : TakeValue<float>(); });
}

double FileManager::ReadDouble() {
    return ReadRecord("a double",
                      [&] { return isEncrypt ? crypt->DecryptDouble(TakeStringRecord()) : TakeValue<double>(); });
}

bool FileManager::WriteFile(const std::string& text, bool isWriteLine) {
    Close();
    if (GetMode() != Mode::Write && GetMode() != Mode::Append) {
        Platform::Log::Error("## write file error.");
        return false;
    }
    const std::string_view lineEnd = isWriteLine ? "\n" : "";
    if (GetMode() == Mode::Write) {
        std::string whole;
        whole.reserve(ByteOrderMark.size() + text.size() + lineEnd.size());
        whole.append(ByteOrderMark).append(text).append(lineEnd);
        std::string why;
        if (!Platform::AtomicFile::Write(filePath, whole, why))
            throw StorageError("FileManager: cannot write the text file " + filePath + ": " + why);
        return true;
    }
    const int fd = ::open(filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw StorageError("FileManager: cannot open the text file " + filePath + ": " + std::strerror(errno));
    struct stat info {};
    std::string whole;
    if (::fstat(fd, &info) == 0 && info.st_size == 0) whole.append(ByteOrderMark);
    whole.append(text).append(lineEnd);
    std::size_t written = 0;
    while (written < whole.size()) {
        const ssize_t n = ::write(fd, whole.data() + written, whole.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            throw StorageError("FileManager: cannot append to the text file " + filePath + ": " + std::strerror(code));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        throw StorageError("FileManager: cannot append to the text file " + filePath + ": " + std::strerror(errno));
    return true;
}

std::optional<std::string> FileManager::ReadFile() {
    // Drops the records loaded by Open; the text is read afresh from disk below.
    Close();
    if (GetMode() != Mode::Read) {
        Platform::Log::Error("## read file error(A).");
        return std::nullopt;
    }
    Bytes bytes;
    std::string why;
    if (filePath.empty() || !ReadWholeFile(filePath, bytes, why)) {
        Platform::Log::Error("## read file error(B).");
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // For a text shorter than the mark, compare sees only what is there and reports a difference,
    // so no length check is needed.
    if (text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0) text.erase(0, ByteOrderMark.size());
    return text;
}

}  // namespace Talvo::Engine
