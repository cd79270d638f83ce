#pragma once
// Shared by the tests of the store and of its users (play data, the save editor): a fixture
// with its own data folder, test keys and a fresh store, and readers of store files that do not
// go through the store's statics. Header-only, so other test executables can use it.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/Preferences.h"
#include "storage/FileManager.h"
#include "storage/SaveStore.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace StorageTest {

// Key and value text of every entry, in file order.
using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries of a store file read with the test keys; fails the test when it does not load.
inline Entries EntriesOf(const std::string& path, bool isEncrypt = true) {
    SaveStore::SaveStoreData data;
    Entries entries;
    try {
        std::string why;
        if (!data.Load(path, isEncrypt, why)) {
            ADD_FAILURE() << "no store file at " << path << ": " << why;
            return entries;
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the store file does not load: " << e.what();
        return entries;
    }
    for (int i = 0; i < data.GetCount(); ++i)
        entries.emplace_back(data.Keys()[static_cast<std::size_t>(i)],
                             std::get<std::string>(data.Values()[static_cast<std::size_t>(i)]));
    return entries;
}

// Writes a store file with these entries under the keys in force, as the game would.
inline void WriteStore(const std::string& path, const Entries& entries) {
    SaveStore::SaveStoreData data;
    for (const auto& [key, value] : entries) data.Set(key, value);
    std::string why;
    if (!data.Save(path, true, why)) ADD_FAILURE() << "cannot write " << path << ": " << why;
}

// Writes a store file record by record, as given: the count, then the texts (key, value, ...).
// Files the store itself would never write (a key twice, a count that does not match).
inline void WriteRecords(const std::string& path, std::int32_t count, const std::vector<std::string>& texts) {
    Talvo::Engine::FileManager file;
    if (!file.Open(path, Talvo::Engine::FileManager::Mode::Write, true)) {
        ADD_FAILURE() << "cannot write " << path << ": " << file.OpenError();
        return;
    }
    file.WriteInt(count);
    for (const std::string& text : texts) file.WriteString(text);
}

// Reads the string records of a file one by one (7-bit length, then the bytes).
class RecordReader {
public:
    explicit RecordReader(const Bytes& bytes) : _bytes(bytes) {}
    // The next record's text; throws at the end of the bytes or for a cut record.
    std::string Next() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (_position >= _bytes.size()) throw std::runtime_error("end of the records");
            const std::uint8_t group = _bytes[_position++];
            length |= static_cast<std::uint32_t>(group & 0x7F) << shift;
            if ((group & 0x80) == 0) break;
        }
        if (_bytes.size() - _position < length) throw std::runtime_error("a cut record");
        std::string text(_bytes.begin() + static_cast<std::ptrdiff_t>(_position),
                         _bytes.begin() + static_cast<std::ptrdiff_t>(_position + length));
        _position += length;
        return text;
    }
    std::size_t Position() const { return _position; }
    bool AtEnd() const { return _position == _bytes.size(); }

private:
    const Bytes& _bytes;
    std::size_t _position = 0;
};

// The byte offset just past each record of an encrypted store file.
inline std::vector<std::size_t> RecordEnds(const Bytes& file) {
    RecordReader reader(file);
    std::vector<std::size_t> ends;
    while (!reader.AtEnd()) {
        reader.Next();
        ends.push_back(reader.Position());
    }
    return ends;
}

// Each test starts with no store in memory, its own data folder, the test keys and a log capture.
class SaveStoreFixture : public ::testing::Test {
protected:
    SaveStoreFixture() { SaveStore::ResetForTests(); }
    ~SaveStoreFixture() override {
        Talvo::Engine::FileManager::SetWriteFaultAfter(-1);
        SaveStore::ResetForTests();
    }

    // Where the store keeps its file.
    std::string StorePath() const { return folder.Path() + "/BaseSystemSaveStore.dat"; }
    // The entries in the store's file now.
    Entries EntriesOnDisk() const { return EntriesOf(StorePath()); }
    // The next run of the game: memory forgotten, the file and the preferences read anew.
    static void Restart() {
        SaveStore::ResetForTests();
        Platform::Preferences::Reload();
    }

    QuiverTest::TempDataFolder folder;
    QuiverTest::LogCapture log;
    ScopedTestKeys keys;
};

}  // namespace StorageTest
