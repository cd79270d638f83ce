#pragma once
// Encryption of single values for save files: each value carries its own random initialisation
// vector, so values decrypt alone and in any order, and equal values never look alike. The AES
// key is never stored: it is derived from the secret key and a key base.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Talvo::Engine {

class Crypt {
public:
    // Raw bytes: plaintexts and encrypted layouts.
    using Bytes = std::vector<std::uint8_t>;

    // The secret key used when none is given (a setting read at start-up).
    static const std::string& DefaultSecretKey();
    // The key base of every typed operation, and of the byte operations when none is given.
    static const std::string& DefaultKeyBase();

    // Uses the default secret key; throws StorageError when the settings were never loaded.
    Crypt();
    // Uses the given secret key.
    explicit Crypt(const std::string& secretKey);
    // Wipes the secret key and the derived key from memory.
    ~Crypt();
    // Movable, not copyable: it owns its OpenSSL contexts; a moved-from object is unusable.
    Crypt(Crypt&&) noexcept;
    // See the move constructor.
    Crypt& operator=(Crypt&&) noexcept;
    Crypt(const Crypt&) = delete;
    Crypt& operator=(const Crypt&) = delete;

    // The secret key this object was built with.
    const std::string& secretKey() const { return secretKeyText; }

    // From now on a failed Encrypt or Decrypt keeps its warning for the owner instead of logging
    // it, so the owner can report it inside its own message (a store load gives one warning for
    // one damaged file). KeptFailures gives what was kept, joined by "; " ("" when none).
    void KeepFailures() { keepFailures = true; }
    const std::string& KeptFailures() const { return keptFailures; }

    // The 32-byte HMAC-SHA256 of data's UTF-8 bytes under key's UTF-8 bytes.
    Bytes GenerateSHA256Byte(const std::string& data, const std::string& key);

    // Initialisation vector followed by the AES-256-CBC (PKCS#7) ciphertext of data; none, after
    // logging the failure as a warning, when encryption fails.
    std::optional<Bytes> Encrypt(std::span<const std::uint8_t> data, const std::string& keyBaseString);
    // Encrypt with the default key base (throws StorageError when the settings were never loaded).
    std::optional<Bytes> Encrypt(std::span<const std::uint8_t> data);
    // The plaintext followed by zero bytes up to the ciphertext's length; none, after logging the
    // failure as a warning, when data is too short, not whole blocks, or does not decrypt.
    std::optional<Bytes> Decrypt(std::span<const std::uint8_t> data, const std::string& keyBaseString);
    // Decrypt with the default key base (throws StorageError when the settings were never loaded).
    std::optional<Bytes> Decrypt(std::span<const std::uint8_t> data);

    // Base64 text of the encrypted UTF-8 bytes; throws StorageError when encryption fails.
    std::string Encrypt(const std::string& src);
    // As Encrypt(std::string); keeps a literal from being taken for a bool.
    std::string Encrypt(const char* src);
    // Base64 text of the encrypted one-byte image (1 or 0); throws StorageError on failure.
    std::string Encrypt(bool value);
    // Base64 text of the encrypted two-byte UTF-16 code unit; throws StorageError on failure.
    std::string Encrypt(char16_t value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(double value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(float value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(std::int32_t value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(std::int64_t value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(std::int16_t value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(std::uint32_t value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(std::uint64_t value);
    // Base64 text of the encrypted little-endian image; throws StorageError on failure.
    std::string Encrypt(std::uint16_t value);

    // The text, trailing U+0000 removed; throws StorageError for bad Base64 or no decryption.
    std::string DecryptString(const std::string& encrypted);
    // The text from the encrypted bytes, trailing U+0000 removed; throws StorageError on failure.
    std::string DecryptString(std::span<const std::uint8_t> encrypted);
    // Byte 0 of the plaintext, any non-zero value true; throws StorageError on failure.
    bool DecryptBool(const std::string& encrypted);
    // Byte 0 of the plaintext, any non-zero value true; throws StorageError on failure.
    bool DecryptBool(std::span<const std::uint8_t> encrypted);
    // The UTF-16 code unit in plaintext bytes 0-1; throws StorageError on failure.
    char16_t DecryptChar(const std::string& encrypted);
    // The UTF-16 code unit in plaintext bytes 0-1; throws StorageError on failure.
    char16_t DecryptChar(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-7; throws StorageError on failure.
    double DecryptDouble(const std::string& encrypted);
    // The value in plaintext bytes 0-7; throws StorageError on failure.
    double DecryptDouble(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-3; throws StorageError on failure.
    float DecryptFloat(const std::string& encrypted);
    // The value in plaintext bytes 0-3; throws StorageError on failure.
    float DecryptFloat(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-3; throws StorageError on failure.
    std::int32_t DecryptInt(const std::string& encrypted);
    // The value in plaintext bytes 0-3; throws StorageError on failure.
    std::int32_t DecryptInt(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-7; throws StorageError on failure.
    std::int64_t DecryptLong(const std::string& encrypted);
    // The value in plaintext bytes 0-7; throws StorageError on failure.
    std::int64_t DecryptLong(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-1; throws StorageError on failure.
    std::int16_t DecryptShort(const std::string& encrypted);
    // The value in plaintext bytes 0-1; throws StorageError on failure.
    std::int16_t DecryptShort(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-3; throws StorageError on failure.
    std::uint32_t DecryptUInt(const std::string& encrypted);
    // The value in plaintext bytes 0-3; throws StorageError on failure.
    std::uint32_t DecryptUInt(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-7; throws StorageError on failure.
    std::uint64_t DecryptULong(const std::string& encrypted);
    // The value in plaintext bytes 0-7; throws StorageError on failure.
    std::uint64_t DecryptULong(std::span<const std::uint8_t> encrypted);
    // The value in plaintext bytes 0-1; throws StorageError on failure.
    std::uint16_t DecryptUShort(const std::string& encrypted);
    // The value in plaintext bytes 0-1; throws StorageError on failure.
    std::uint16_t DecryptUShort(std::span<const std::uint8_t> encrypted);

private:
    // Length in bytes of the initialisation vector in front of every encrypted value.
    static constexpr int IVSize = 16;

    struct OpenSslState;

    template <class T>
    std::string EncryptValue(T value);
    template <class T>
    T DecryptValue(std::span<const std::uint8_t> encrypted);
    Bytes DecryptOrThrow(std::span<const std::uint8_t> encrypted, const char* what);
    Bytes DecodeOrThrow(const std::string& encrypted, const char* what);
    std::string EncodeOrThrow(std::span<const std::uint8_t> plain, const char* what);
    // Logs the failure as a warning, or keeps it after KeepFailures.
    void ReportFailure(const std::string& message);

    std::string secretKeyText;
    std::unique_ptr<OpenSslState> openssl;
    bool keepFailures = false;
    std::string keptFailures;
};

}  // namespace Talvo::Engine
