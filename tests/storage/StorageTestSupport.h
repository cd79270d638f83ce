#pragma once
// Helpers shared by the storage tests: crypt settings per test, raw file bytes, and the openssl
// command-line tool as an independent implementation to check our encryption against. The
// inline ones also serve the tests of the store's users in other test executables.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/CryptSettings.h"

namespace StorageTest {

using Bytes = std::vector<std::uint8_t>;

// Test-only key texts, so no test needs the game's own keys.
inline const std::string TestSecretKey = "TestSecret01";
inline const std::string TestKeyBase = "TestKeyBase1";

// Puts the test keys in force for the test's lifetime, then forgets all settings.
class ScopedTestKeys {
public:
    ScopedTestKeys() { Talvo::Engine::CryptSettings::Override(TestSecretKey, TestKeyBase); }
    ~ScopedTestKeys() { Talvo::Engine::CryptSettings::Reset(); }
    ScopedTestKeys(const ScopedTestKeys&) = delete;
    ScopedTestKeys& operator=(const ScopedTestKeys&) = delete;
};

// The game's shipped settings file.
std::string ShippedSettingsPath();

// The whole file, or an empty vector when it cannot be read.
inline Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces the file with the bytes.
inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a text, without a terminator.
inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Upper-case hexadecimal of the bytes.
inline std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return hex;
}

// Bytes of a hexadecimal text (either case).
inline Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// True when the openssl command-line tool can be run.
bool OpensslAvailable();
// Runs "openssl <arguments>"; returns its exit status and puts its standard output in *output.
int RunOpenssl(const std::string& arguments, const std::string& workFolder, std::string* output = nullptr);

}  // namespace StorageTest
