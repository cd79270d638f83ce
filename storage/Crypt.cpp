#include "storage/Crypt.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/Log.h"
#include "storage/Base64.h"
#include "storage/CryptSettings.h"
#include "storage/LittleEndian.h"
#include "storage/StorageError.h"

namespace Talvo::Engine {
namespace {

constexpr std::size_t KeySize = 32;
constexpr std::size_t BlockSize = 16;

// A failure inside one byte operation; its text is what the warning says.
struct CryptFailure {
    std::string message;
};

// OpenSSL's reason for the most recent failure, or the fallback when it left none.
std::string OpenSslReason(const char* fallback) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return fallback;
    const char* reason = ERR_reason_error_string(code);
    return reason ? std::string(reason) : std::string(fallback);
}

// Fetching an algorithm searches the providers; doing it once per process instead of once per
// value is most of the cost of a small value.
const EVP_CIPHER* Aes256Cbc() {
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr), &EVP_CIPHER_free);
    return cipher.get();
}

EVP_MAC* HmacAlgorithm() {
    static const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                                       &EVP_MAC_free);
    return mac.get();
}

// Holds a derived key and wipes it from memory when it goes.
struct KeyBuffer {
    std::array<std::uint8_t, KeySize> bytes{};
    ~KeyBuffer() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

}  // namespace

// The reusable OpenSSL contexts, and what was last set on them.
struct Crypt::OpenSslState {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> aes{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> hmac{nullptr, &EVP_MAC_CTX_free};

    // The AES key depends only on the two texts, so the last one derived is kept: deriving it
    // costs more than encrypting a small value.
    std::string keyBase;
    KeyBuffer key;
    bool hasKey = false;
    // Which direction the key schedule in `aes` was built for (-1: none), so a further value
    // under the same key only sets the vector.
    int aesKeyedFor = -1;

    OpenSslState() {
        if (EVP_MAC* algorithm = HmacAlgorithm()) {
            hmac.reset(EVP_MAC_CTX_new(algorithm));
            char digest[] = "SHA256";
            const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                         OSSL_PARAM_construct_end()};
            if (hmac && EVP_MAC_CTX_set_params(hmac.get(), params) != 1) hmac.reset();
        }
        ERR_clear_error();
    }

    // HMAC-SHA256 of data under key into out; false when OpenSSL fails.
    bool Mac(const std::string& data, const std::string& macKey, std::uint8_t* out) {
        if (!hmac) return false;
        size_t length = 0;
        // An empty key is legal for HMAC, but OpenSSL wants a non-null pointer for it.
        static const unsigned char noKey = 0;
        const auto* keyBytes = macKey.empty() ? &noKey : reinterpret_cast<const unsigned char*>(macKey.data());
        return EVP_MAC_init(hmac.get(), keyBytes, macKey.size(), nullptr) == 1 &&
               EVP_MAC_update(hmac.get(), reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1 &&
               EVP_MAC_final(hmac.get(), out, &length, KeySize) == 1 && length == KeySize;
    }

    // Readies `aes` to encrypt (1) or decrypt (0) under the key of keyBaseString with the vector.
    void StartAes(int encrypt, const std::string& keyBaseString, const std::string& secretKey, const std::uint8_t* iv) {
        const EVP_CIPHER* cipher = Aes256Cbc();
        if (!aes || !cipher) throw CryptFailure{"AES-256-CBC is not available: " + OpenSslReason("no provider")};
        if (!hasKey || keyBase != keyBaseString) {
            hasKey = false;
            aesKeyedFor = -1;
            if (!Mac(keyBaseString, secretKey, key.bytes.data()))
                throw CryptFailure{"key derivation failed: " + OpenSslReason("HMAC-SHA256 failed")};
            keyBase = keyBaseString;
            hasKey = true;
        }
        const bool keyed = aesKeyedFor == encrypt;
        aesKeyedFor = -1;
        if (EVP_CipherInit_ex2(aes.get(), keyed ? nullptr : cipher, keyed ? nullptr : key.bytes.data(), iv, encrypt,
                               nullptr) != 1)
            throw CryptFailure{"cannot start AES-256-CBC: " + OpenSslReason("initialisation failed")};
        aesKeyedFor = encrypt;
    }
};

const std::string& Crypt::DefaultSecretKey() { return CryptSettings::SecretKey(); }
const std::string& Crypt::DefaultKeyBase() { return CryptSettings::KeyBase(); }

Crypt::Crypt() : Crypt(DefaultSecretKey()) {}

Crypt::Crypt(const std::string& secretKey) : secretKeyText(secretKey), openssl(std::make_unique<OpenSslState>()) {}

Crypt::~Crypt() {
    if (!secretKeyText.empty()) OPENSSL_cleanse(secretKeyText.data(), secretKeyText.size());
}

Crypt::Crypt(Crypt&&) noexcept = default;
Crypt& Crypt::operator=(Crypt&&) noexcept = default;

Crypt::Bytes Crypt::GenerateSHA256Byte(const std::string& data, const std::string& key) {
    Bytes out(KeySize);
    if (!openssl->Mac(data, key, out.data()))
        throw StorageError("Crypt: HMAC-SHA256 failed: " + OpenSslReason("no HMAC-SHA256 in this OpenSSL"));
    return out;
}

std::optional<Crypt::Bytes> Crypt::Encrypt(std::span<const std::uint8_t> data) {
    return Encrypt(data, DefaultKeyBase());
}

std::optional<Crypt::Bytes> Crypt::Encrypt(std::span<const std::uint8_t> data, const std::string& keyBaseString) {
    try {
        if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 2 * BlockSize)
            throw CryptFailure{"value of " + std::to_string(data.size()) + " bytes is too long to encrypt"};
        Bytes out(IVSize + (data.size() / BlockSize + 1) * BlockSize);
        // A fresh vector per value from the system's cryptographic generator: the engine's own
        // generator is seeded for repeatable runs and would repeat vectors (and saving would shift
        // every random number after it). Readers take the vector from the data, so any vector reads.
        if (RAND_bytes(out.data(), IVSize) != 1)
            throw CryptFailure{"no initialisation vector: " + OpenSslReason("the random generator failed")};
        openssl->StartAes(1, keyBaseString, secretKeyText, out.data());
        EVP_CIPHER_CTX* aes = openssl->aes.get();

        int written = 0;
        int finalWritten = 0;
        // An empty input still needs a valid pointer for the update call.
        static const std::uint8_t nothing = 0;
        const std::uint8_t* plain = data.empty() ? &nothing : data.data();
        if (EVP_EncryptUpdate(aes, out.data() + IVSize, &written, plain, static_cast<int>(data.size())) != 1 ||
            EVP_EncryptFinal_ex(aes, out.data() + IVSize + written, &finalWritten) != 1)
            throw CryptFailure{"encryption failed: " + OpenSslReason("AES-256-CBC failed")};
        if (static_cast<std::size_t>(IVSize + written + finalWritten) != out.size())
            throw CryptFailure{"encryption produced an unexpected length"};
        return out;
    } catch (const CryptFailure& failure) {
        ReportFailure(failure.message);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
    // After a failure the context's state is unknown: the next value starts it from scratch.
    openssl->aesKeyedFor = -1;
    return std::nullopt;
}

std::optional<Crypt::Bytes> Crypt::Decrypt(std::span<const std::uint8_t> data) {
    return Decrypt(data, DefaultKeyBase());
}

std::optional<Crypt::Bytes> Crypt::Decrypt(std::span<const std::uint8_t> data, const std::string& keyBaseString) {
    try {
        if (data.size() < static_cast<std::size_t>(IVSize))
            throw CryptFailure{"encrypted value of " + std::to_string(data.size()) +
                               " bytes is shorter than its 16-byte initialisation vector"};
        const std::size_t cipherLength = data.size() - IVSize;
        if (cipherLength == 0 || cipherLength % BlockSize != 0)
            throw CryptFailure{"encrypted value has " + std::to_string(cipherLength) +
                               " ciphertext bytes, not a whole number of 16-byte blocks"};
        if (cipherLength > static_cast<std::size_t>(std::numeric_limits<int>::max()) - BlockSize)
            throw CryptFailure{"encrypted value of " + std::to_string(data.size()) + " bytes is too long"};
        openssl->StartAes(0, keyBaseString, secretKeyText, data.data());
        EVP_CIPHER_CTX* aes = openssl->aes.get();

        // OpenSSL may write up to one block beyond the input while it holds back the last block.
        Bytes out(cipherLength + BlockSize, 0);
        int written = 0;
        int finalWritten = 0;
        if (EVP_DecryptUpdate(aes, out.data(), &written, data.data() + IVSize, static_cast<int>(cipherLength)) != 1)
            throw CryptFailure{"decryption failed: " + OpenSslReason("AES-256-CBC failed")};
        if (EVP_DecryptFinal_ex(aes, out.data() + written, &finalWritten) != 1)
            throw CryptFailure{"decryption failed: " + OpenSslReason("bad padding") + " (wrong key or damaged value)"};
        // The places of the removed padding read as zeros, so readers see a fixed-length result.
        const std::size_t plainLength = static_cast<std::size_t>(written + finalWritten);
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(plainLength), out.end(), std::uint8_t{0});
        out.resize(cipherLength);
        return out;
    } catch (const CryptFailure& failure) {
        ReportFailure(failure.message);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
    // After a failure the context's state is unknown: the next value starts it from scratch.
    openssl->aesKeyedFor = -1;
    return std::nullopt;
}

std::string Crypt::EncodeOrThrow(std::span<const std::uint8_t> plain, const char* what) {
    auto encrypted = Encrypt(plain);
    if (!encrypted) throw StorageError(std::string("Crypt: cannot encrypt ") + what);
    return Base64::Encode(*encrypted);
}

void Crypt::ReportFailure(const std::string& message) {
    if (!keepFailures) {
        Platform::Log::Warning(message);
        return;
    }
    keptFailures += (keptFailures.empty() ? "" : "; ") + message;
}

Crypt::Bytes Crypt::DecodeOrThrow(const std::string& encrypted, const char* what) {
    auto bytes = Base64::Decode(encrypted);
    if (!bytes)
        throw StorageError(std::string("Crypt: cannot decrypt ") + what + ": a text of " +
                           std::to_string(encrypted.size()) + " characters that is not Base64");
    return std::move(*bytes);
}

Crypt::Bytes Crypt::DecryptOrThrow(std::span<const std::uint8_t> encrypted, const char* what) {
    auto plain = Decrypt(encrypted);
    if (!plain)
        throw StorageError(std::string("Crypt: cannot decrypt ") + what + " from " + std::to_string(encrypted.size()) +
                           " bytes");
    return std::move(*plain);
}

namespace {

template <class T>
constexpr const char* ValueName() {
    if constexpr (std::is_same_v<T, char16_t>)
        return "a char";
    else if constexpr (std::is_same_v<T, double>)
        return "a double";
    else if constexpr (std::is_same_v<T, float>)
        return "a float";
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return "a short";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "a ushort";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "an int";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "a uint";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "a long";
    else
        return "a ulong";
}

}  // namespace

template <class T>
std::string Crypt::EncryptValue(T value) {
    std::array<std::uint8_t, sizeof(T)> image{};
    LittleEndian::Store(value, image.data());
    return EncodeOrThrow(image, ValueName<T>());
}

template <class T>
T Crypt::DecryptValue(std::span<const std::uint8_t> encrypted) {
    const Bytes plain = DecryptOrThrow(encrypted, ValueName<T>());
    // A successful decryption yields at least one block, more than any value's image.
    return LittleEndian::Load<T>(plain.data());
}

std::string Crypt::Encrypt(const std::string& src) {
    return EncodeOrThrow({reinterpret_cast<const std::uint8_t*>(src.data()), src.size()}, "a text");
}

std::string Crypt::Encrypt(const char* src) {
    if (!src) throw StorageError("Crypt: cannot encrypt a missing text");
    return Encrypt(std::string(src));
}

std::string Crypt::Encrypt(bool value) {
    const std::uint8_t image = value ? 1 : 0;
    return EncodeOrThrow({&image, 1}, "a bool");
}

std::string Crypt::Encrypt(char16_t value) { return EncryptValue(value); }
std::string Crypt::Encrypt(double value) { return EncryptValue(value); }
std::string Crypt::Encrypt(float value) { return EncryptValue(value); }
std::string Crypt::Encrypt(std::int32_t value) { return EncryptValue(value); }
std::string Crypt::Encrypt(std::int64_t value) { return EncryptValue(value); }
std::string Crypt::Encrypt(std::int16_t value) { return EncryptValue(value); }
std::string Crypt::Encrypt(std::uint32_t value) { return EncryptValue(value); }
std::string Crypt::Encrypt(std::uint64_t value) { return EncryptValue(value); }
std::string Crypt::Encrypt(std::uint16_t value) { return EncryptValue(value); }

std::string Crypt::DecryptString(const std::string& encrypted) {
    return DecryptString(DecodeOrThrow(encrypted, "a text"));
}

std::string Crypt::DecryptString(std::span<const std::uint8_t> encrypted) {
    const Bytes plain = DecryptOrThrow(encrypted, "a text");
    // The zero tail, and any U+0000 the text itself ended in, are not part of the text.
    std::size_t length = plain.size();
    while (length > 0 && plain[length - 1] == 0) --length;
    return std::string(reinterpret_cast<const char*>(plain.data()), length);
}

bool Crypt::DecryptBool(const std::string& encrypted) { return DecryptBool(DecodeOrThrow(encrypted, "a bool")); }
bool Crypt::DecryptBool(std::span<const std::uint8_t> encrypted) { return DecryptOrThrow(encrypted, "a bool")[0] != 0; }

char16_t Crypt::DecryptChar(const std::string& encrypted) { return DecryptChar(DecodeOrThrow(encrypted, "a char")); }
char16_t Crypt::DecryptChar(std::span<const std::uint8_t> encrypted) { return DecryptValue<char16_t>(encrypted); }

double Crypt::DecryptDouble(const std::string& encrypted) {
    return DecryptDouble(DecodeOrThrow(encrypted, "a double"));
}
double Crypt::DecryptDouble(std::span<const std::uint8_t> encrypted) { return DecryptValue<double>(encrypted); }

float Crypt::DecryptFloat(const std::string& encrypted) { return DecryptFloat(DecodeOrThrow(encrypted, "a float")); }
float Crypt::DecryptFloat(std::span<const std::uint8_t> encrypted) { return DecryptValue<float>(encrypted); }

std::int32_t Crypt::DecryptInt(const std::string& encrypted) { return DecryptInt(DecodeOrThrow(encrypted, "an int")); }
std::int32_t Crypt::DecryptInt(std::span<const std::uint8_t> encrypted) {
    return DecryptValue<std::int32_t>(encrypted);
}

std::int64_t Crypt::DecryptLong(const std::string& encrypted) {
    return DecryptLong(DecodeOrThrow(encrypted, "a long"));
}
std::int64_t Crypt::DecryptLong(std::span<const std::uint8_t> encrypted) {
    return DecryptValue<std::int64_t>(encrypted);
}

std::int16_t Crypt::DecryptShort(const std::string& encrypted) {
    return DecryptShort(DecodeOrThrow(encrypted, "a short"));
}
std::int16_t Crypt::DecryptShort(std::span<const std::uint8_t> encrypted) {
    return DecryptValue<std::int16_t>(encrypted);
}

std::uint32_t Crypt::DecryptUInt(const std::string& encrypted) {
    return DecryptUInt(DecodeOrThrow(encrypted, "a uint"));
}
std::uint32_t Crypt::DecryptUInt(std::span<const std::uint8_t> encrypted) {
    return DecryptValue<std::uint32_t>(encrypted);
}

std::uint64_t Crypt::DecryptULong(const std::string& encrypted) {
    return DecryptULong(DecodeOrThrow(encrypted, "a ulong"));
}
std::uint64_t Crypt::DecryptULong(std::span<const std::uint8_t> encrypted) {
    return DecryptValue<std::uint64_t>(encrypted);
}

std::uint16_t Crypt::DecryptUShort(const std::string& encrypted) {
    return DecryptUShort(DecodeOrThrow(encrypted, "a ushort"));
}
std::uint16_t Crypt::DecryptUShort(std::span<const std::uint8_t> encrypted) {
    return DecryptValue<std::uint16_t>(encrypted);
}

}  // namespace Talvo::Engine
