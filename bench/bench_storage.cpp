// The cost of the storage layer: one value through the encryption each way. Save and load of
// the whole store belong here too.

#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "storage/Crypt.h"
#include "storage/CryptSettings.h"

using Talvo::Engine::Crypt;
using Talvo::Engine::CryptSettings;

namespace {

// The game's own settings, so the numbers are those of real save files.
bool LoadShippedSettings(benchmark::State& state) {
    std::string error;
    if (CryptSettings::IsLoaded() || CryptSettings::LoadFromAssetFolder(QUIVER_BENCH_ASSET_DIR, &error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(QuiverBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_EncryptInt(benchmark::State& state) {
    if (!LoadShippedSettings(state)) return;
    Crypt crypt;
    int value = 0;
    const std::size_t before = QuiverBench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(crypt.Encrypt(++value));
    ReportAllocations(state, before);
}
BENCHMARK(BM_EncryptInt);

void BM_DecryptInt(benchmark::State& state) {
    if (!LoadShippedSettings(state)) return;
    Crypt crypt;
    const std::string encrypted = crypt.Encrypt(12345);
    const std::size_t before = QuiverBench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(crypt.DecryptInt(encrypted));
    ReportAllocations(state, before);
}
BENCHMARK(BM_DecryptInt);

}  // namespace

BENCHMARK_MAIN();
