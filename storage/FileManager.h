#pragma once
// Reads and writes one file as a sequence of typed records, each encrypted on its own when the
// file is opened with encryption. One object serves one file operation and is disposed at its end.
//
// Writing is all or nothing: records collect in memory and replace the file in one atomic step
// when the object is closed, so a save that fails half-way (or a crash) leaves the old file
// whole. An object destroyed while an exception is in flight, or closed after one of its writes
// failed, keeps the old file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/device/FileRead.h"
#include "storage/Crypt.h"
#include "storage/FileObject.h"

namespace Talvo::Engine {

class FileManager {
public:
    // How Open treats the file; the numbers are those of the platform's file-open modes.
    enum class Mode : std::int32_t {
        Write = 2,   // create, or replace an existing file's content
        Read = 3,    // open an existing file; fails if it does not exist
        Append = 6,  // open or create, writing after the existing content
    };
    // Splits a path into directory part and file name.
    using FileObject = Engine::FileObject;
    // Raw record bytes.
    using Bytes = std::vector<std::uint8_t>;
    // The largest file Open reads (Read and Append): larger ones are refused before any byte is
    // read, like a file that is no regular file. Far above any real store (a few hundred bytes;
    // a thousand long entries stay under 1 MiB), and small enough that loading one costs little.
    static constexpr std::uint64_t MaxReadBytes = 16ull << 20;

    // Nothing open.
    FileManager() = default;
    // Closes the file (see Close); a commit failure here can only be logged as an error.
    ~FileManager();
    // One object stands for one open file, so it is neither copied nor moved.
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Splits path at its last "/" and opens it; false when it has no "/" or cannot be opened.
    bool Open(const std::string& path, Mode fileMode, bool isEncrypt = false);
    // Closes what is open, creates the missing directories of filePath and opens filePath +
    // fileName; false, silently (OpenError says why), when that fails, when the file is already
    // open elsewhere, or, to read, when it is anything but a regular file (a FIFO or a device is
    // refused without blocking). Throws
    // StorageError only when encryption is asked for and the crypt settings were never loaded.
    bool Open(const std::string& filePath, const std::string& fileName, Mode fileMode, bool isEncrypt = false);
    // Releases the file; in Write and Append mode first replaces it with what was written, and
    // throws StorageError when that fails (the old file then stays). Closing twice is harmless.
    void Close();
    // Close.
    void Dispose() { Close(); }

    // Why the last Open returned false ("it is a FIFO, not a regular file", "its folder cannot be
    // written: Read-only file system", ...); empty after an Open that succeeded.
    const std::string& OpenError() const { return openError; }
    // After an Open with encryption: the warnings of values that do not encrypt or decrypt are
    // kept for the caller rather than logged (see Crypt::KeepFailures); CryptFailures gives them.
    void KeepCryptFailures() {
        if (crypt) crypt->KeepFailures();
    }
    std::string CryptFailures() const { return crypt ? crypt->KeptFailures() : std::string(); }

    // Length of the open file in bytes (in a writing mode, what it will hold when closed).
    std::int64_t Size() const;
    // Where the next record is read or written, in bytes from the start of the file.
    std::int64_t Position() const { return static_cast<std::int64_t>(position); }
    // Moves the position by offset from the current position; throws StorageError before byte 0.
    void Seek(std::int64_t offset);

    // Splits path and asks the two-part Exists; throws StorageError when path has no "/".
    static bool Exists(const std::string& path);
    // With an empty fileName whether the directory filePath exists, else whether the file does.
    static bool Exists(const std::string& filePath, const std::string& fileName);
    // Splits path and asks the two-part Delete; throws StorageError when path has no "/".
    static void Delete(const std::string& path);
    // Removes the file, or with an empty fileName the directory and everything in it; nothing
    // when it does not exist. Throws StorageError on failure and for a file system root.
    static void Delete(const std::string& filePath, const std::string& fileName);
    // Creates the directory and its missing parents; throws StorageError on failure.
    static void CreateDirectory(const std::string& path);

    // One byte; encrypted: int32 length, then the encrypted one-byte value.
    void WriteByte(std::uint8_t value);
    // int32 length, then the bytes (encrypted: the encrypted bytes and their length).
    void WriteBytes(std::span<const std::uint8_t> buffer);
    // The bytes alone: no length, never encrypted.
    void WriteOriginalBytes(std::span<const std::uint8_t> buffer);
    // One byte, 1 or 0; encrypted: a string record of the Base64 encrypted value.
    void WriteBool(bool value);
    // 7-bit-encoded UTF-8 length, then the bytes; encrypted: the same of the Base64 encrypted text.
    void WriteString(const std::string& data);
    // Two bytes little-endian; encrypted: a string record of the Base64 encrypted value.
    void WriteShort(std::int16_t value);
    // Four bytes little-endian; encrypted: a string record of the Base64 encrypted value.
    void WriteInt(std::int32_t value);
    // Eight bytes little-endian; encrypted: a string record of the Base64 encrypted value.
    void WriteLong(std::int64_t value);
    // IEEE 754 binary32 little-endian; encrypted: a string record of the Base64 encrypted value.
    void WriteFloat(float value);
    // IEEE 754 binary64 little-endian; encrypted: a string record of the Base64 encrypted value.
    void WriteDouble(double value);

    // Reads a WriteByte record; every reader throws StorageError naming the file and the byte
    // position for a missing, truncated, damaged or undecryptable record, or the wrong mode.
    std::uint8_t ReadByte();
    // Reads a WriteBytes record; encrypted, the zero tail of the decryption is kept.
    Bytes ReadBytes();
    // Reads a WriteBool record; any non-zero byte is true.
    bool ReadBool();
    // Reads a WriteString record.
    std::string ReadString();
    // Reads a WriteShort record.
    std::int16_t ReadShort();
    // Reads a WriteInt record.
    std::int32_t ReadInt();
    // Reads a WriteLong record.
    std::int64_t ReadLong();
    // Reads a WriteFloat record.
    float ReadFloat();
    // Reads a WriteDouble record.
    double ReadDouble();

    // The full path given to the last Open: directory part ending in "/", then the file name.
    const std::string& GetFilePath() const { return filePath; }
    // The application's persistent data folder.
    static std::string GetPersistentDataPath();

    // Closes the binary file, then writes text (and a line feed when isWriteLine) as UTF-8 with a
    // byte-order mark on an empty file: appending in Append mode, replacing in Write mode. In any
    // other mode logs "## write file error." and returns false. Throws StorageError when writing fails.
    bool WriteFile(const std::string& text, bool isWriteLine = true);
    // Closes the binary file, then returns the whole file as text, a leading byte-order mark
    // skipped. Logs "## read file error(A)." outside Read mode and "## read file error(B)." when
    // the file cannot be read, and returns none.
    std::optional<std::string> ReadFile();

    // TEST SEAM: lets the next `records` record writes succeed and makes the one after fail with
    // a StorageError, as a full disk would. Fires once, then disarms; a negative count disarms.
    static void SetWriteFaultAfter(int records);

private:
    Mode GetMode() const { return mode; }
    bool IsWriting() const;
    void RequireWriting(const char* what) const;
    void RequireReading(const char* what) const;
    template <class Body>
    void WriteRecord(const char* what, Body&& body);
    template <class Body>
    auto ReadRecord(const char* what, Body&& body);
    void PutBytes(std::span<const std::uint8_t> bytes);
    void PutInt32(std::int32_t value);
    void PutStringRecord(const std::string& text);
    void PutEncryptedBytes(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> TakeBytes(std::size_t count);
    std::int32_t TakeLength();
    std::string TakeStringRecord();
    Bytes TakeEncryptedBytes();
    template <class T>
    T TakeValue();
    [[noreturn]] void Fail(const std::string& message) const;
    void CloseQuietly();
    void Release();

    bool isEncrypt = false;
    std::string filePath;
    Mode mode{};
    std::optional<Crypt> crypt;

    bool isOpen = false;
    Bytes content;                // the file's bytes: read at Open, or collected until Close
    std::size_t position = 0;     // where the next record is read or written
    std::size_t appendStart = 0;  // Append mode never moves back over what the file held before
    bool writeFailed = false;     // a failed write leaves the old file in place
    int exceptionsAtOpen = 0;
    std::string openKey;    // this file's entry among the files open in this process
    std::string openError;  // why the last Open failed
};

}  // namespace Talvo::Engine
