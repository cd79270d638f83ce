// Writes the seed corpus of the fuzzers with the game's own code: store files as the store
// saves them (encrypted under the fuzz keys, and plain), and the game's stage table with a few
// variants of it. Usage: make_fuzz_seeds STORE_CORPUS_DIR CSV_CORPUS_DIR STAGE_TABLE_CSV

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzKeys.h"
#include "storage/CryptSettings.h"
#include "storage/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, SaveStore::Value>>;

// Fills a fresh store in entry order and saves it; a failed save prints its reason and returns
// false, so the caller can go on with the other seeds.
bool WriteStore(const std::string& path, const Entries& entries, bool isEncrypt) {
    SaveStore::SaveStoreData data;
    for (const auto& [key, value] : entries) data.Set(key, value);
    std::string why;
    if (data.Save(path, isEncrypt, why)) return true;
    std::fprintf(stderr, "make_fuzz_seeds: cannot write %s: %s\n", path.c_str(), why.c_str());
    return false;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A file that could not be opened also leaves the stream false, so this one test covers that
    // case too.
    if (out) return true;
    std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_fuzz_seeds STORE_CORPUS_DIR CSV_CORPUS_DIR STAGE_TABLE_CSV\n");
        return 2;
    }
    const std::string storeDir = argv[1];
    const std::string csvDir = argv[2];
    fs::create_directories(storeDir);
    fs::create_directories(csvDir);
    // Must come before the first encrypted save: store_load_fuzzer installs the same key pair, and
    // under other keys these seeds would not decrypt there.
    Talvo::Engine::CryptSettings::Override(QuiverFuzz::SecretKey, QuiverFuzz::KeyBase);

    const std::pair<const char*, Entries> stores[] = {
        {"empty", {}},
        {"play-data",
         {{"isSoundOn", std::int32_t{1}}, {"isVibrationOn", std::int32_t{0}}, {"stageId", std::int32_t{5}}}},
        {"mixed",
         {{"volume", 0.5f}, {"tiny", 0.00001f}, {"uuid", std::string("3f2a-77c1")}, {"list", std::string("3,1,2")}}},
        {"long-text", {{"note", std::string(300, 'x')}, {"unicode", std::string("\xC3\xA9t\xC3\xA9 \xE2\x9C\x93")}}},
        {"numbers-as-text", {{"a", std::string(" -12 ")}, {"b", std::string("1E+08")}, {"c", std::string("NaN")}}},
    };
    bool ok = true;
    for (const auto& [name, entries] : stores) {
        // The write stands left of &&, so an earlier failure never skips it, yet still makes the
        // exit code 1. "mixed" gives mixed.dat and mixed-plain.dat.
        ok = WriteStore(storeDir + "/" + name + ".dat", entries, true) && ok;
        ok = WriteStore(storeDir + "/" + name + "-plain.dat", entries, false) && ok;
    }

    std::ifstream table(argv[3], std::ios::binary);
    const std::string stageTable((std::istreambuf_iterator<char>(table)), {});
    // An unopened stream yields no characters, so a missing table and an empty one both end here,
    // after the store seeds are written.
    if (stageTable.empty()) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot read the stage table %s\n", argv[3]);
        return 1;
    }
    std::string crlf;
    for (const char c : stageTable) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ok = WriteText(csvDir + "/stage-table.csv", stageTable) && ok;
    ok = WriteText(csvDir + "/stage-table-crlf.csv", crlf) && ok;
    // Split at commas, the third line's first cell is "!", which csv_fuzzer's loader refuses; the
    // row "3,c" must then never arrive.
    ok = WriteText(csvDir + "/refused-row.csv", "id,name\n1,a\n!,stop\n3,c\n") && ok;
    // Exercises trimming and blank lines: split at commas, "  +2 \t" must arrive as "+2".
    ok = WriteText(csvDir + "/spaces.csv", "id\n\n  +2 \t\n\n-3\n") && ok;
    return ok ? 0 : 1;
}
