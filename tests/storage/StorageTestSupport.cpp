#include "tests/storage/StorageTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "storage/CryptSettings.h"

namespace StorageTest {

ScopedTestKeys::ScopedTestKeys() { Talvo::Engine::CryptSettings::Override(TestSecretKey, TestKeyBase); }
ScopedTestKeys::~ScopedTestKeys() { Talvo::Engine::CryptSettings::Reset(); }

std::string ShippedSettingsPath() { return std::string(QUIVER_TEST_ASSET_DIR) + "/config/crypt.json"; }

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return hex;
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

bool OpensslAvailable() { return std::system("openssl version >/dev/null 2>&1") == 0; }

int RunOpenssl(const std::string& arguments, const std::string& workFolder, std::string* output) {
    const std::string outputPath = workFolder + "/openssl-stdout.txt";
    const std::string command = "openssl " + arguments + " >" + outputPath + " 2>/dev/null";
    const int status = std::system(command.c_str());
    if (output) {
        const Bytes bytes = ReadFileBytes(outputPath);
        output->assign(bytes.begin(), bytes.end());
        while (!output->empty() && (output->back() == '\n' || output->back() == '\r')) output->pop_back();
    }
    std::remove(outputPath.c_str());
    return status;
}

}  // namespace StorageTest
