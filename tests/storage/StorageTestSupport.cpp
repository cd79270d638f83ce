/*
 * Runs the openssl tool through the shell, catching its standard output in a work-folder file
 * because std::system hands back only a status.
 */
#include "tests/storage/StorageTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace StorageTest {

std::string ShippedSettingsPath() { return std::string(QUIVER_TEST_ASSET_DIR) + "/config/crypt.json"; }

bool OpensslAvailable() { return std::system("openssl version >/dev/null 2>&1") == 0; }

int RunOpenssl(const std::string& arguments, const std::string& workFolder, std::string* output) {
    const std::string outputPath = workFolder + "/openssl-stdout.txt";
    const std::string command = "openssl " + arguments + " >" + outputPath + " 2>/dev/null";
    const int status = std::system(command.c_str());
    if (output) {
        // An unreadable file gives empty text; trailing line ends then go, so "ab\r\n" becomes
        // "ab".
        const Bytes bytes = ReadFileBytes(outputPath);
        output->assign(bytes.begin(), bytes.end());
        while (!output->empty() && (output->back() == '\n' || output->back() == '\r')) output->pop_back();
    }
    std::remove(outputPath.c_str());
    // Zero is success; on POSIX this is a wait status, so exit code 1 arrives as 256.
    return status;
}

}  // namespace StorageTest
