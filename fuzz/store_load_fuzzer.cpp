// Arbitrary bytes as the store's file, read with and without encryption. Loading must end in
// success or a StorageError, never anything else; whatever was loaded (all of it, or the entries
// before the damage) must save and load back unchanged; and every loaded entry must convert
// through the store's getters or fail with a StorageError.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include "fuzz/FuzzKeys.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "storage/CryptSettings.h"
#include "storage/SaveStore.h"
#include "storage/StorageError.h"

namespace {

using Talvo::Engine::StorageError;
using StoreData = SaveStore::SaveStoreData;

std::string& Folder() {
    static std::string folder;
    return folder;
}

std::string StorePath() { return Folder() + "/BaseSystemSaveStore.dat"; }

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "store_load_fuzzer: %s\n", what);
    std::abort();
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fault("cannot write the input file");
    if (size != 0 && std::fwrite(data, 1, size, file) != size) Fault("cannot write the input file");
    std::fclose(file);
}

void ExpectRoundTrip(const StoreData& loaded, bool isEncrypt) {
    const std::string copy = Folder() + "/copy.dat";
    std::string why;
    if (!loaded.Save(copy, isEncrypt, why)) Fault("a loaded store cannot be saved");
    StoreData again;
    if (!again.Load(copy, isEncrypt, why)) Fault("a saved store cannot be opened");
    if (again.Keys() != loaded.Keys()) Fault("the keys changed on the way through a save");
    if (again.Values() != loaded.Values()) Fault("the values changed on the way through a save");
    for (std::size_t i = 0; i < loaded.Keys().size(); ++i)
        for (std::size_t j = i + 1; j < loaded.Keys().size(); ++j)
            if (loaded.Keys()[i] == loaded.Keys()[j]) Fault("a key loaded twice");
}

// Everything from a file is a text; the getters turn it into numbers or fail cleanly.
void ReadThroughTheStore(const StoreData& loaded) {
    SaveStore::ResetForTests();
    for (const std::string& key : loaded.Keys()) {
        if (!SaveStore::HasKey(key)) Fault("a loaded key is missing from the store");
        try {
            SaveStore::GetInt(key);
        } catch (const StorageError&) {
        }
        try {
            SaveStore::GetFloat(key);
        } catch (const StorageError&) {
        }
        if (key != "uuid" && !SaveStore::GetString(key)) Fault("a loaded key has no text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Talvo::Engine::CryptSettings::Override(QuiverFuzz::SecretKey, QuiverFuzz::KeyBase);
    // Damaged files are the point here; their log lines would drown the fuzzer's own output.
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    // Every save flushes to disk; in memory that costs nothing, so the fuzzer runs far faster.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quiver-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) Fault("cannot create a work folder");
    Folder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    });
    Platform::DataFolder::SetPath(Folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteFile(StorePath(), data, size);
    for (const bool isEncrypt : {true, false}) {
        StoreData loaded;
        try {
            std::string why;
            if (!loaded.Load(StorePath(), isEncrypt, why)) Fault("an existing file cannot be opened");
        } catch (const StorageError&) {
            // A damaged file: what was read before the damage must still be whole.
        }
        ExpectRoundTrip(loaded, isEncrypt);
        if (isEncrypt) ReadThroughTheStore(loaded);
    }
    return 0;
}
