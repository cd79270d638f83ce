// The cost of the storage layer: one value through the encryption each way, and the whole store
// saved and loaded: the game's 3 entries of play data, and 1,000 entries for headroom. Saves go
// to a real data folder and are flushed to disk, as the game's are.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "platform/device/DataFolder.h"
#include "storage/Crypt.h"
#include "storage/CryptSettings.h"
#include "storage/SaveStore.h"

using Talvo::Engine::Crypt;
using Talvo::Engine::CryptSettings;

namespace {

// The game's own settings, so the numbers are those of real save files.
bool LoadShippedSettings(benchmark::State& state) {
    std::string error;
    if (CryptSettings::IsLoaded() || CryptSettings::LoadFromAssetFolder(QUIVER_BENCH_ASSET_DIR, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(QuiverBench::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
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

// A data folder of the benchmarks' own (empty when none can be made), removed at the end.
const std::string& BenchDataFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quiver-bench-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    return folder;
}

void RemoveBenchDataFolder() {
    std::error_code ignored;
    if (!BenchDataFolder().empty()) std::filesystem::remove_all(BenchDataFolder(), ignored);
}

// Points the store at the benchmarks' folder; never at the player's own data folder.
bool UseOwnDataFolder(benchmark::State& state) {
    static const bool registered = [] { return BenchDataFolder(), std::atexit(RemoveBenchDataFolder) == 0; }();
    if (!registered || BenchDataFolder().empty()) {
        state.SkipWithError("no temporary data folder");
        return false;
    }
    Platform::DataFolder::SetPath(BenchDataFolder());
    return true;
}

// A store of that many entries in memory and on disk: the play data for 3, else ints and texts.
void FillStore(int entries) {
    SaveStore::ResetForTests();
    SaveStore::DeleteAll();
    if (entries == 3) {
        SaveStore::SetInt("isSoundOn", 1);
        SaveStore::SetInt("isVibrationOn", 1);
        SaveStore::SetInt("stageId", 5);
    } else {
        for (int i = 0; i < entries; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (i % 2 == 0)
                SaveStore::SetInt(key, i);
            else
                SaveStore::SetString(key, "value of entry " + std::to_string(i));
        }
    }
    SaveStore::Save();
}

void BM_SaveStoreSave(benchmark::State& state) {
    if (!LoadShippedSettings(state) || !UseOwnDataFolder(state)) return;
    FillStore(static_cast<int>(state.range(0)));
    std::int32_t value = 0;
    const std::size_t before = QuiverBench::AllocationCount();
    for (auto _ : state) {
        SaveStore::SetInt("stageId", ++value);  // a change, or Save would write nothing
        SaveStore::Save();
    }
    ReportAllocations(state, before);
    SaveStore::ResetForTests();
}
BENCHMARK(BM_SaveStoreSave)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreLoad(benchmark::State& state) {
    if (!LoadShippedSettings(state) || !UseOwnDataFolder(state)) return;
    FillStore(static_cast<int>(state.range(0)));
    const std::size_t before = QuiverBench::AllocationCount();
    for (auto _ : state) {
        SaveStore::ResetForTests();
        benchmark::DoNotOptimize(SaveStore::HasKey("stageId"));  // the first use loads the file
    }
    ReportAllocations(state, before);
    SaveStore::ResetForTests();
}
BENCHMARK(BM_SaveStoreLoad)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
