#pragma once
// Helpers shared by the storage tests: crypt settings per test, raw file bytes, and the openssl
// command-line tool as an independent implementation to check our encryption against.

#include <cstdint>
#include <string>
#include <vector>

namespace StorageTest {

using Bytes = std::vector<std::uint8_t>;

// Test-only key texts, so no test needs the game's own keys.
inline const std::string TestSecretKey = "TestSecret01";
inline const std::string TestKeyBase = "TestKeyBase1";

// Puts the test keys in force for the test's lifetime, then forgets all settings.
class ScopedTestKeys {
public:
    ScopedTestKeys();
    ~ScopedTestKeys();
    ScopedTestKeys(const ScopedTestKeys&) = delete;
    ScopedTestKeys& operator=(const ScopedTestKeys&) = delete;
};

// The game's shipped settings file.
std::string ShippedSettingsPath();

// The whole file, or an empty vector when it cannot be read.
Bytes ReadFileBytes(const std::string& path);
// Replaces the file with the bytes.
void WriteFileBytes(const std::string& path, const Bytes& bytes);
// The bytes of a text, without a terminator.
Bytes BytesOf(const std::string& text);

// Upper-case hexadecimal of the bytes.
std::string Hex(const Bytes& bytes);
// Bytes of a hexadecimal text (either case).
Bytes FromHex(const std::string& hex);

// True when the openssl command-line tool can be run.
bool OpensslAvailable();
// Runs "openssl <arguments>"; returns its exit status and puts its standard output in *output.
int RunOpenssl(const std::string& arguments, const std::string& workFolder, std::string* output = nullptr);

}  // namespace StorageTest
