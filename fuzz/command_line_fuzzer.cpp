// Arbitrary bytes as the game's command line, the arguments split at NUL bytes: parsing must give
// options or an error that says why, never anything else.

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuiverFuzz::QuietWithShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size != 0) args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    const auto options = QuiverApp::ParseCommandLine(args, error);
    if (!options && error.empty()) QuiverFuzz::Fault("command_line_fuzzer", "a refusal without a reason");
    return 0;
}
