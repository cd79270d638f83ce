#pragma once
// What every fuzz target shares: a fault that stops the run with a reason, a silenced log (the
// damaged inputs are the point, and their log lines would drown libFuzzer's output) and the
// shipped asset folder as the asset root, so references inside an input can resolve.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace QuiverFuzz {

// Ends the run as a crash, so libFuzzer keeps the input that broke a promise of the code.
[[noreturn]] inline void Fault(const char* target, const char* what) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

// The usual start of a target: no log output, the shipped assets as the asset root.
inline void QuietWithShippedAssets() {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    Platform::Resources::SetAssetRoot(QUIVER_FUZZ_ASSET_DIR);
}

}  // namespace QuiverFuzz
