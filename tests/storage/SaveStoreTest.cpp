/*
 * Drives the store through its static calls and compares the results with three things outside it:
 * the bytes at StorePath(), the lines in the captured log and the mirrored "uuid" preference. The
 * store loads on first use and keeps its entries in memory, so a test either puts a file in place
 * before its first call or uses Restart() or ResetForTests() to have the file read again. A change
 * only marks the store; Save() or a pause of the running game then writes it. Files are built and
 * checked with the support helpers or with FileManager directly, which keeps the expected layout
 * independent of the store's own load and save. Tests that need the lock, the clean-up or the
 * scene object create a RunningGame, as the store leaves those out without one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/device/FileLock.h"
#include "platform/device/Preferences.h"
#include "storage/Base64.h"
#include "storage/Crypt.h"
#include "storage/CryptSettings.h"
#include "storage/FileManager.h"
#include "storage/SaveStore.h"
#include "storage/StorageError.h"
#include "tests/storage/SaveStoreTestSupport.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/RunningGame.h"
#include "tests/support/TestSupport.h"

namespace {

using Platform::LogLevel;
using Talvo::Engine::Crypt;
using Talvo::Engine::CryptSettings;
using Talvo::Engine::FileManager;
using Talvo::Engine::StorageError;
using namespace StorageTest;
namespace fs = std::filesystem;

// Adds nothing to the fixture, which SaveStoreCrashTest uses as well; the separate class only
// gives these tests their own suite name.
class SaveStoreTest : public SaveStoreFixture {};

// --- first use and the file ----------------------------------------------------------------

TEST_F(SaveStoreTest, AFirstStartWithNoFileGivesDefaultsAndWritesNothingUntilAChange) {
    // The default is handed back but not stored: HasKey stays false and the save that follows has
    // nothing to write. Reading "uuid" with a default behaves differently, as a later test shows.
    EXPECT_EQ(SaveStore::GetInt("stageId", 1), 1);
    EXPECT_FALSE(SaveStore::HasKey("stageId"));
    SaveStore::Save();
    EXPECT_FALSE(fs::exists(StorePath())) << "nothing changed, so nothing is written";
    EXPECT_TRUE(log.Lines().empty());

    // The value equals the default read above, yet setting it counts as a change, so this time the
    // save creates the file.
    SaveStore::SetInt("stageId", 1);
    SaveStore::Save();
    EXPECT_TRUE(fs::exists(StorePath()));
}

TEST_F(SaveStoreTest, AValueSavedComesBackAfterARestartAsText) {
    SaveStore::SetInt("stageId", 2);
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"stageId", "2"}}));

    // From here the value comes from the file, where it is the text "2". All three getters have to
    // work from that text, although it was set as an int.
    Restart();
    EXPECT_EQ(SaveStore::GetInt("stageId", 1), 2);
    EXPECT_EQ(SaveStore::GetString("stageId"), "2");
    EXPECT_FLOAT_EQ(SaveStore::GetFloat("stageId"), 2.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, AnExistingKeyKeepsItsPlaceAndANewOneGoesLast) {
    SaveStore::SetInt("a", 1);
    SaveStore::SetInt("b", 2);
    SaveStore::SetInt("c", 3);
    // The entry turns from an int into a text without moving: b stays between a and c. The order
    // in the file is the order of first insertion, and the second half checks that it survives a
    // reload.
    SaveStore::SetString("b", "two");
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "1"}, {"b", "two"}, {"c", "3"}}));

    Restart();
    SaveStore::SetInt("d", 4);
    SaveStore::SetInt("a", 10);
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "10"}, {"b", "two"}, {"c", "3"}, {"d", "4"}}));
}

// A delete marks the store as changed whether or not the key was there. The entries are the same
// before and after, so the rewrite can be seen only because encryption uses a new vector for each
// save and the bytes differ.
TEST_F(SaveStoreTest, DeletingAMissingKeyStillRewritesTheFile) {
    SaveStore::SetInt("stageId", 3);
    SaveStore::Save();
    const Bytes before = ReadFileBytes(StorePath());

    Restart();
    SaveStore::DeleteKey("missing");
    SaveStore::Save();
    const Bytes after = ReadFileBytes(StorePath());
    EXPECT_NE(after, before) << "the file was written again";
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"stageId", "3"}}));
}

TEST_F(SaveStoreTest, DeleteKeyAndDeleteAllRemoveEntries) {
    SaveStore::SetInt("a", 1);
    SaveStore::SetInt("b", 2);
    SaveStore::SetInt("c", 3);
    SaveStore::DeleteKey("b");
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "1"}, {"c", "3"}}));

    SaveStore::DeleteAll();
    EXPECT_FALSE(SaveStore::HasKey("a"));
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), Entries{});
}

TEST_F(SaveStoreTest, KeysAreComparedExactly) {
    SaveStore::SetInt("stageId", 4);
    EXPECT_FALSE(SaveStore::HasKey("StageId"));
    EXPECT_FALSE(SaveStore::HasKey("stageId "));
    EXPECT_EQ(SaveStore::GetInt("StageID", -1), -1);
}

// --- the file layout ---------------------------------------------------------------------

TEST_F(SaveStoreTest, TheEncryptedFileIsTheCountThenKeyAndValueTexts) {
    // Three values of different kinds give seven records: the count, then a key and a value for
    // each entry. A long text is included so that the length of a record is seen to grow with its
    // content.
    SaveStore::SetInt("stageId", 2);
    SaveStore::SetFloat("volume", 0.5f);
    SaveStore::SetString("name", std::string(20, 'n'));  // more than one cipher block
    SaveStore::Save();

    const Bytes file = ReadFileBytes(StorePath());
    RecordReader reader(file);
    Crypt crypt;

    ASSERT_GE(file.size(), 45u);
    // In front of each text stands its length, here the single byte 0x2C = 44. One length byte and
    // 44 characters put the reader at position 45 after the first record.
    EXPECT_EQ(file[0], 0x2C) << "the count record is 44 Base64 characters";
    const std::string count = reader.Next();
    EXPECT_EQ(reader.Position(), 45u);
    ASSERT_EQ(count.size(), 44u);
    EXPECT_EQ(crypt.DecryptInt(count), 3);
    auto plain = crypt.Decrypt(*Talvo::Engine::Base64::Decode(count));
    ASSERT_TRUE(plain);
    // Decrypting gives the whole 16-byte block: the four bytes of the number 3, then twelve zeros.
    // DecryptInt above reads the same record as 3.
    EXPECT_EQ(*plain, (Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "a little-endian int32";

    // Each short text fits one 16-byte block and takes 44 characters, whatever its own length. The
    // 20-byte name needs a second block; 64 characters hold 48 bytes, while 44 could hold no more
    // than 33.
    const std::vector<std::pair<std::string, std::size_t>> texts = {
        {"stageId", 44}, {"2", 44}, {"volume", 44}, {"0.5", 44}, {"name", 44}, {std::string(20, 'n'), 64}};
    for (const auto& [text, base64Length] : texts) {
        const std::string record = reader.Next();
        EXPECT_EQ(record.size(), base64Length) << text;
        EXPECT_EQ(crypt.DecryptString(record), text);
    }
    EXPECT_TRUE(reader.AtEnd()) << "nothing follows the last value";
}

TEST_F(SaveStoreTest, WithoutEncryptionTheSameSequenceIsWrittenPlain) {
    SaveStore::SetInt("stageId", 2);
    // The switch is turned off after the first value has been set, and the whole file still comes
    // out plain: it matters when the file is written, not when a value is set.
    SaveStore::IsEncrypt = false;
    SaveStore::SetInt("n", -7);
    SaveStore::Save();
    // Reads as follows: the count 2 as a bare little-endian int32 with no length byte; then length
    // 7 and "stageId"; length 1 and "2"; length 1 and "n"; length 2 and "-7". Numbers are texts
    // here too, apart from the count.
    EXPECT_EQ(Hex(ReadFileBytes(StorePath())),
              "02000000"
              "077374616765496401"
              "32"
              "016E"
              "022D37");
}

TEST_F(SaveStoreTest, EverySaveUsesFreshInitialisationVectors) {
    SaveStore::SetInt("stageId", 5);
    SaveStore::SetString("uuid", "player-1");
    SaveStore::Save();
    const Bytes first = ReadFileBytes(StorePath());
    // Setting the same value again is needed to mark the store as changed; without it the second
    // save would write nothing and the two files would be equal for the wrong reason.
    SaveStore::SetInt("stageId", 5);
    SaveStore::Save();
    const Bytes second = ReadFileBytes(StorePath());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"stageId", "5"}, {"uuid", "player-1"}}));
}

// --- damaged and foreign files ---------------------------------------------------------------

TEST_F(SaveStoreTest, AFileOfOtherKeysLoadsNothingWithOneWarningAndTheLoadError) {
    // Each pair differs from the test keys in one half only, so a wrong secret and a wrong key
    // base are both shown to be enough to make the file unreadable.
    const std::pair<std::string, std::string> otherKeys[] = {{"OtherSecret1", TestKeyBase},
                                                             {TestSecretKey, "OtherKeyBas1"}};
    for (const auto& [secret, base] : otherKeys) {
        CryptSettings::Override(secret, base);
        WriteStore(StorePath(), {{"stageId", "6"}});
        // The test keys must be back before the store reads, or it would open the file with the
        // very keys that wrote it and load stageId 6.
        CryptSettings::Override(TestSecretKey, TestKeyBase);

        Restart();
        log.Clear();
        EXPECT_EQ(SaveStore::GetInt("stageId", 1), 1) << secret << "/" << base;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error."));
    }
}

TEST_F(SaveStoreTest, ADamagedFileGivesTheLoadErrorAndOneWarningWithTheDetail) {
    WriteStore(StorePath(), {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    Bytes bytes = ReadFileBytes(StorePath());
    // The count, the entries a and b and the key c are still whole; only the value of c is
    // damaged. A key without its value is dropped, which is why the warning speaks of 2 entries
    // and not 3.
    bytes.resize(bytes.size() - 3);  // the last value cut short
    WriteFileBytes(StorePath(), bytes);
    Restart();
    log.Clear();
    EXPECT_EQ(SaveStore::GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error."));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1) << "the detail shows without --verbose";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, StorePath() + ": cannot read a text at byte "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept the 2 entries read before it"));
}

TEST_F(SaveStoreTest, AFifoAtTheStorePathIsRefusedAtStartUp) {
    ASSERT_EQ(::mkfifo(StorePath().c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits until a writer appears. The first use therefore
    // runs on another thread, and a start-up that blocks shows as a timeout after five seconds.
    auto started = std::async(std::launch::async, [] { return SaveStore::GetInt("a", 5); });
    if (started.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        const int writer = ::open(StorePath().c_str(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << "start-up blocked on the FIFO";
        started.wait();
        ::close(writer);
        return;
    }
    EXPECT_EQ(started.get(), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, StorePath() + " cannot be opened (it is a FIFO, not a regular file)"));
}

// A store of gigabytes (a damaged file system, a sparse file planted there) used to abort start-up
// with bad_alloc, and one of a gigabyte loaded at 1 GB resident. Past 16 MiB it is the load error,
// without a byte read.
TEST_F(SaveStoreTest, AStoreLargerThanTheLimitIsTheLoadErrorWithoutBeingRead) {
    // The first size is 16777217, one byte past the limit, since the shift binds tighter than the
    // bitwise or. The second is 4 GiB, which no longer fits in 32 bits and so also checks the size
    // arithmetic and the number in the message.
    for (const std::uint64_t size : {std::uint64_t{16} << 20 | 1, std::uint64_t{4} << 30}) {
        SCOPED_TRACE(size);
        SaveStore::ResetForTests();
        log.Clear();
        // The file starts as a valid store with a = 1 and is then stretched. Getting the default 5
        // instead of 1 shows that it was turned down for its size, although its first records are
        // readable.
        WriteStore(StorePath(), {{"a", "1"}});
        ASSERT_EQ(::truncate(StorePath().c_str(), static_cast<off_t>(size)), 0);  // sparse: takes no disk
        EXPECT_EQ(SaveStore::GetInt("a", 5), 5);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error."));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, StorePath() + " cannot be opened (it is " + std::to_string(size) +
                                                        " bytes; the limit is 16777216 bytes)"));
    }
}

TEST_F(SaveStoreTest, ATruncatedFileKeepsTheEntriesReadWhole) {
    WriteStore(StorePath(), {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    const Bytes whole = ReadFileBytes(StorePath());
    const std::vector<std::size_t> ends = RecordEnds(whole);
    // One record for the count and two for each of the three entries: 1 + 2 * 3 = 7.
    ASSERT_EQ(ends.size(), 7u);

    // Cut at every record boundary and inside every record.
    for (std::size_t record = 0; record < ends.size(); ++record) {
        // A record starts where the one before it ends. Cutting at start + 1 leaves just its first
        // byte, the length, with no text behind it; cutting at its end leaves it whole.
        const std::size_t start = record == 0 ? 0 : ends[record - 1];
        for (const std::size_t cut : {start + 1, ends[record]}) {
            // The end of the last record is the end of the file, so this cut would leave an
            // undamaged store, which loads without the error expected below.
            if (cut == whole.size()) continue;
            WriteFileBytes(StorePath(), Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
            Restart();
            // The log collects lines across the rounds, so it is emptied before the first lookup
            // triggers the load; the count of one error below then belongs to this cut alone.
            log.Clear();
            // Entries are pairs of records 2-3, 4-5, 6-7; an entry counts once both are whole.
            const std::size_t wholeRecords = cut == ends[record] ? record + 1 : record;
            // With 3 whole records, (3 - 1) / 2 = 1 and only a is kept; with 4, 3 / 2 is still 1,
            // because the key b came without its value. Zero whole records are handled first, as
            // the unsigned 0 - 1 would wrap to a huge number.
            const int keptEntries = wholeRecords < 1 ? 0 : static_cast<int>((wholeRecords - 1) / 2);
            const std::string keys[] = {"a", "b", "c"};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(SaveStore::HasKey(keys[i]), i < keptEntries) << "cut at byte " << cut << ", key " << keys[i];
            EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error.")) << "cut at byte " << cut;
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
        }
    }
}

// The third record is the value of the first entry, so the cut falls exactly between two entries.
// Every record left is whole, and it is the count of 2 that tells the store something is gone.
TEST_F(SaveStoreTest, AFileCutAfterItsThirdRecordKeepsTheFirstEntry) {
    WriteStore(StorePath(), {{"stageId", "4"}, {"isSoundOn", "0"}});
    const Bytes whole = ReadFileBytes(StorePath());
    WriteFileBytes(StorePath(),
                   Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(RecordEnds(whole)[2])));
    EXPECT_EQ(SaveStore::GetInt("stageId", 1), 4);
    EXPECT_EQ(SaveStore::GetInt("isSoundOn", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error."));

    // The bad file stays until a save after a change replaces it.
    SaveStore::Save();
    // A failed load does not mark the store as changed, so this save leaves the damaged file as it
    // was, with its three records. Only the set below permits a rewrite, which then also carries
    // over the entry that was recovered.
    EXPECT_EQ(ReadFileBytes(StorePath()).size(), RecordEnds(whole)[2]);
    SaveStore::SetInt("isSoundOn", 0);
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"stageId", "4"}, {"isSoundOn", "0"}}));
}

TEST_F(SaveStoreTest, GarbageFilesNeverCrashAndLoadNothing) {
    // 45 bytes of 0x2C read as a length of 44 followed by 44 commas, so the length fits the file
    // and the failure comes from the text itself. The last case fails earlier, at the length.
    const Bytes garbage[] = {
        {},                                         // empty
        BytesOf("not a save file at all"),          // text
        Bytes(45, 0x2C),                            // a length byte, then no Base64
        Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},  // a length far past the end
    };
    for (const Bytes& bytes : garbage) {
        WriteFileBytes(StorePath(), bytes);
        Restart();
        log.Clear();
        EXPECT_FALSE(SaveStore::HasKey("stageId")) << Hex(bytes);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error.")) << Hex(bytes);
    }
}

// A count of 0 is an empty store. A store never writes a negative count: one is damage, or a
// file of other keys whose padding happened to check out (about once in 256, and then the count
// is noise, below zero half the time). The store stays empty either way, but a negative count is
// the load error, not a silent empty store that the next save replaces.
TEST_F(SaveStoreTest, ACountOfZeroIsAnEmptyStoreAndANegativeCountTheLoadError) {
    struct Case {
        int count;
        bool loadError;
    };
    for (const Case& c : {Case{0, false}, Case{-1, true}, Case{-1000, true}}) {
        {
            // The inner scope ends the writer's life before the store is made to load the file.
            FileManager file;
            ASSERT_TRUE(file.Open(StorePath(), FileManager::Mode::Write, true));
            file.WriteInt(c.count);
            // The file goes on after a count of 0. The key must not turn up, and the empty log
            // checked below shows that the bytes left over after the counted entries are not
            // reported as damage.
            file.WriteString("ignored");
        }
        Restart();
        log.Clear();
        EXPECT_FALSE(SaveStore::HasKey("ignored")) << c.count;
        if (!c.loadError) {
            EXPECT_TRUE(log.Lines().empty()) << c.count;
            continue;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.count;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore Load Error.")) << c.count;
        ASSERT_EQ(log.Count(LogLevel::Warning), 1) << c.count;
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "the entry count reads " + std::to_string(c.count) + ", below zero"))
            << c.count;
    }
}

// Lookups search from the first entry, so the first value of a key is the one the game uses (a
// file with stageId 5, then stageId 2, is stage 5); the file is named with the key, once.
TEST_F(SaveStoreTest, AKeyTwiceInTheFileKeepsItsFirstValueWithOneWarningNamingTheKey) {
    {
        FileManager file;
        ASSERT_TRUE(file.Open(StorePath(), FileManager::Mode::Write, true));
        // The count covers all four pairs: a = 1, b = 2, a = 3, a = 4. The key a is repeated
        // twice, yet a single warning is expected, so the report is made per key and not per extra
        // copy.
        file.WriteInt(4);
        for (const char* text : {"a", "1", "b", "2", "a", "3", "a", "4"}) file.WriteString(text);
    }
    EXPECT_EQ(SaveStore::GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveStore: " + StorePath() + " holds the key \"a\" more than once"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "SaveStore Load Error.")) << "every entry was read whole";
    // If the later copies had been kept in memory, removing the first would bring a = 3 to light.
    // They have to be dropped at load, and the file saved afterwards holds b alone.
    SaveStore::DeleteKey("a");
    EXPECT_FALSE(SaveStore::HasKey("a")) << "no second copy comes back after a delete";
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"b", "2"}}));
}

// --- conversions ---------------------------------------------------------------------------

TEST_F(SaveStoreTest, GetIntOfAFloatRoundsHalvesToEven) {
    // A tie goes to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4, and 0.5 becomes 0
    // while 1.5 becomes 2. Values off the tie, such as 2.4 and 2.6, go to the nearest integer.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0},
                                           {1.5f, 2}, {2.4f, 2}, {2.6f, 3},   {-0.4f, 0}};
    for (const auto& [value, expected] : cases) {
        SaveStore::SetFloat("f", value);
        EXPECT_EQ(SaveStore::GetInt("f"), expected) << value;
    }
    // None of these has an int32 value; 3e9 lies beyond 2147483647. SetFloat accepts them, and the
    // error comes only when the value is asked for as an int.
    for (const float outside :
         {3e9f, -3e9f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SaveStore::SetFloat("f", outside);
        EXPECT_THROW(SaveStore::GetInt("f"), StorageError) << outside;
    }
}

TEST_F(SaveStoreTest, ValuesReadAsTextInTheirDefaultForm) {
    // Floats show at most seven significant digits: 1234567 is printed in full, while 12345678 is
    // rounded to 1.234568E+07. Very small and very large values use an exponent of at least two
    // digits, as in 1E-05. Texts keep their outer spaces.
    const std::pair<SaveStore::Value, std::string> cases[] = {{std::int32_t{-5}, "-5"},
                                                              {std::int32_t{0}, "0"},
                                                              {0.5f, "0.5"},
                                                              {0.00001f, "1E-05"},
                                                              {1e8f, "1E+08"},
                                                              {123.456f, "123.456"},
                                                              {-2.0f, "-2"},
                                                              {1234567.0f, "1234567"},
                                                              {12345678.0f, "1.234568E+07"},
                                                              {std::string(" as is "), " as is "}};
    for (const auto& [value, text] : cases) {
        // The visit picks the setter that matches the type held by the value, so one table covers
        // all three kinds and GetString has to do the conversion.
        std::visit(
            [](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    SaveStore::SetInt("v", v);
                else if constexpr (std::is_same_v<T, float>)
                    SaveStore::SetFloat("v", v);
                else
                    SaveStore::SetString("v", v);
            },
            value);
        EXPECT_EQ(SaveStore::GetString("v"), text);
    }
}

TEST_F(SaveStoreTest, StoredTextsAreParsedAtReadTime) {
    struct Case {
        std::string text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    // An int takes outer spaces and a sign but no fraction or exponent, so "1.5" fails as an int
    // and works as a float. 2147483648 is one past the largest int32 and fits only a float; 1e39
    // is beyond the float range of about 3.4e38 and fits neither. A comma is not a decimal point,
    // and a space after the sign is refused.
    const Case cases[] = {
        {"42", 42, 42.0f},
        {" -12 ", -12, -12.0f},
        {"+7", 7, 7.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"-2147483648", -2147483648, -2147483648.0f},
        {"2147483648", std::nullopt, 2147483648.0f},
        {"1.5", std::nullopt, 1.5f},
        {"1E-05", std::nullopt, 0.00001f},
        {"-2.5e3", std::nullopt, -2500.0f},
        {".5", std::nullopt, 0.5f},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e39", std::nullopt, std::nullopt},
        {"- 1", std::nullopt, std::nullopt},
    };
    // A missing expectation means that the getter must throw: a key that exists with an unusable
    // text is an error and does not fall back to a default.
    for (const Case& c : cases) {
        SaveStore::SetString("t", c.text);
        if (c.asInt)
            EXPECT_EQ(SaveStore::GetInt("t"), *c.asInt) << '"' << c.text << '"';
        else
            EXPECT_THROW(SaveStore::GetInt("t"), StorageError) << '"' << c.text << '"';
        if (c.asFloat)
            EXPECT_FLOAT_EQ(SaveStore::GetFloat("t"), *c.asFloat) << '"' << c.text << '"';
        else
            EXPECT_THROW(SaveStore::GetFloat("t"), StorageError) << '"' << c.text << '"';
    }
}

TEST_F(SaveStoreTest, TheErrorOfANonNumberNamesTheKey) {
    SaveStore::SetString("stageId", "seven");
    // The exception is caught by hand because its message matters: it has to name the key.
    try {
        SaveStore::GetInt("stageId");
        FAIL() << "no error";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("\"stageId\""), std::string::npos) << e.what();
    }
}

// The kind of a value lives only in memory, since the file holds texts. The same GetInt that
// rounds the float 2.5 to 2 before the restart meets the text "2.5" after it and throws. Code that
// sets a float and reads an int therefore depends on whether a reload came between.
TEST_F(SaveStoreTest, AValueKeepsItsKindUntilTheFileIsReadAgain) {
    SaveStore::SetFloat("f", 2.5f);
    EXPECT_EQ(SaveStore::GetInt("f"), 2);
    SaveStore::Save();
    Restart();
    EXPECT_EQ(SaveStore::GetString("f"), "2.5");
    EXPECT_FLOAT_EQ(SaveStore::GetFloat("f"), 2.5f);
    EXPECT_THROW(SaveStore::GetInt("f"), StorageError) << "the text 2.5 is no decimal integer";
}

TEST_F(SaveStoreTest, FloatTextsIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    SaveStore::SetFloat("f", 0.25f);
    const auto text = SaveStore::GetString("f");
    SaveStore::SetString("t", "1.75");
    const float parsed = SaveStore::GetFloat("t");
    // The locale belongs to the whole process, so it is put back before the results are compared
    // and before other tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "0.25");
    EXPECT_FLOAT_EQ(parsed, 1.75f);
}

// --- "uuid" and the engine's preferences -------------------------------------------------------

TEST_F(SaveStoreTest, TheUuidIsMirroredEncryptedIntoThePreferences) {
    SaveStore::SetString("uuid", "player-7");
    ASSERT_TRUE(Platform::Preferences::HasKey("uuid"));
    const std::string mirrored = Platform::Preferences::GetString("uuid");
    EXPECT_EQ(mirrored.find("player-7"), std::string::npos) << "never in the clear";
    EXPECT_EQ(Crypt().DecryptString(mirrored), "player-7");

    // The empty text leaves the mirror alone, and since GetString asks the preferences before the
    // entries, the old id is still the answer. Setting "" is thus no way to clear the uuid;
    // DeleteKey and DeleteAll are.
    SaveStore::SetString("uuid", "");
    EXPECT_EQ(Crypt().DecryptString(Platform::Preferences::GetString("uuid")), "player-7")
        << "an empty text is not mirrored";
    EXPECT_EQ(SaveStore::GetString("uuid"), "player-7") << "the preferences answer first";
}

TEST_F(SaveStoreTest, HasKeyOfTheUuidLooksAtThePreferencesTooAndDeleteAllClearsThem) {
    // The preference is set directly, with no entry in the store, so whatever finds the uuid here
    // must have looked at the preferences. GetInt looks at the entries alone and gives its
    // default.
    Platform::Preferences::SetString("uuid", Crypt().Encrypt(std::string("from-prefs")));
    EXPECT_TRUE(SaveStore::HasKey("uuid"));
    EXPECT_EQ(SaveStore::GetString("uuid"), "from-prefs");
    EXPECT_EQ(SaveStore::GetInt("uuid", 9), 9) << "no entry to convert: the default";

    SaveStore::DeleteAll();
    EXPECT_FALSE(Platform::Preferences::HasKey("uuid"));
    EXPECT_FALSE(SaveStore::HasKey("uuid"));
}

TEST_F(SaveStoreTest, DeleteKeyOfTheUuidRemovesItInBothPlaces) {
    SaveStore::SetString("uuid", "u");
    SaveStore::SetInt("keep", 1);
    SaveStore::DeleteKey("uuid");
    EXPECT_FALSE(Platform::Preferences::HasKey("uuid"));
    EXPECT_FALSE(SaveStore::HasKey("uuid"));
    EXPECT_TRUE(SaveStore::HasKey("keep"));
}

TEST_F(SaveStoreTest, ReadingTheUuidWithADefaultStoresTheDefaultInBothPlaces) {
    // For this key a read can write: the default becomes the stored value in the entries and in
    // the preferences, and the store is marked as changed, as the save below shows. Later reads
    // then give the same id.
    EXPECT_EQ(SaveStore::GetString("uuid", std::string("fresh-id")), "fresh-id");
    EXPECT_EQ(Crypt().DecryptString(Platform::Preferences::GetString("uuid")), "fresh-id");
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"uuid", "fresh-id"}}));

    SaveStore::DeleteAll();
    EXPECT_EQ(SaveStore::GetString("uuid"), std::nullopt) << "no default, nothing stored";
    EXPECT_FALSE(Platform::Preferences::HasKey("uuid"));
}

TEST_F(SaveStoreTest, AnUndecryptablePreferenceFallsBackToTheStoreAndIsRepaired) {
    SaveStore::SetString("uuid", "kept");
    SaveStore::Save();
    // The text is not valid Base64, so decrypting it fails. The entry loaded from the file answers
    // instead, and the read also writes a freshly encrypted mirror, which the check after it
    // decrypts.
    Platform::Preferences::SetString("uuid", "not base64!");
    Restart();
    EXPECT_EQ(SaveStore::GetString("uuid"), "kept");
    EXPECT_EQ(Crypt().DecryptString(Platform::Preferences::GetString("uuid")), "kept");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"uuid\" cannot be decrypted"));
}

// --- failed saves ----------------------------------------------------------------------------

TEST_F(SaveStoreTest, AWriteFailureAtAnyRecordKeepsTheOldFileAndTheNextSaveWrites) {
    const Entries oldEntries = {{"a", "1"}, {"b", "old"}, {"c", "0.5"}};
    WriteStore(StorePath(), oldEntries);
    const Bytes oldFile = ReadFileBytes(StorePath());
    // The count plus a key and a value for each of three entries makes 7 records, and the loop
    // places the fault at each of them in turn, from 0 to 6.
    const int records = 1 + 2 * 3;

    for (int failing = 0; failing < records; ++failing) {
        // The previous round ended with a successful save, so the old file has to be put back and
        // read again before the next fault.
        WriteFileBytes(StorePath(), oldFile);
        Restart();
        SaveStore::SetInt("a", 2);
        SaveStore::SetString("b", "new");
        SaveStore::SetFloat("c", 1.5f);

        // The fault spoils one save only: the second Save() of the round goes through without
        // anything being reset in between.
        FileManager::SetWriteFaultAfter(failing);
        EXPECT_THROW(SaveStore::Save(), StorageError) << "record " << failing;
        EXPECT_EQ(ReadFileBytes(StorePath()), oldFile) << "record " << failing;
        EXPECT_EQ(EntriesOnDisk(), oldEntries) << "record " << failing;

        SaveStore::Save();  // still marked changed, so this writes
        EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "2"}, {"b", "new"}, {"c", "1.5"}})) << "record " << failing;
    }
}

TEST_F(SaveStoreTest, AFailedReplacementOfTheFileReachesTheCaller) {
    WriteStore(StorePath(), {{"a", "1"}});
    const Bytes oldFile = ReadFileBytes(StorePath());
    {
        // The atomic replacement writes beside the file first; a file size limit makes that
        // write fail as a full disk would (even for root, who ignores permissions).
        const QuiverTest::ScopedFileSizeLimit tiny(8);
        // The limit of 8 bytes is smaller than a single encrypted record, so the new file cannot
        // be completed. It ends with this scope, and the save after it succeeds because the change
        // is still marked.
        SaveStore::SetInt("a", 2);
        EXPECT_THROW(SaveStore::Save(), StorageError);
        EXPECT_EQ(ReadFileBytes(StorePath()), oldFile);
    }
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "2"}}));
}

TEST_F(SaveStoreTest, ADiskThatFillsUpAtAnyByteKeepsTheOldFile) {
    WriteStore(StorePath(), {{"a", "1"}, {"b", "old"}});
    const Bytes oldFile = ReadFileBytes(StorePath());
    SaveStore::SetInt("a", 2);
    SaveStore::SetString("b", std::string(200, 'n'));
    SaveStore::SetFloat("c", 1.5f);
    // The new file is some 400 bytes; the disk fills up after each possible byte of it.
    int failed = 0;
    // Every seventh size from 0 to 399 is tried. Even the largest is too small: six short records
    // of 45 bytes make 270, and the text of 200 characters adds more than 200.
    for (rlim_t room = 0; room < 400; room += 7) {
        const QuiverTest::ScopedFileSizeLimit full(room);
        try {
            SaveStore::Save();
        } catch (const StorageError&) {
            ++failed;
        }
        ASSERT_EQ(ReadFileBytes(StorePath()), oldFile) << "with room for " << room << " bytes";
    }
    // 0, 7, 14 and so on up to 399 = 57 * 7 makes 58 rounds. A lower number would mean that a save
    // returned normally without having replaced the file.
    EXPECT_EQ(failed, 58) << "every save failed and said so";
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "2"}, {"b", std::string(200, 'n')}, {"c", "1.5"}}));
}

TEST_F(SaveStoreTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
    const std::string victim = folder.Path() + "/unrelated.txt";
    WriteFileBytes(victim, BytesOf("unrelated"));
    // Saves use names that begin with ".tmp-" and end in 16 hex digits, so the plain ".tmp" is not
    // one of them. Had the link been written through and then renamed, the unrelated file would
    // hold the store and the store path would be a link.
    fs::create_symlink(victim, StorePath() + ".tmp");
    SaveStore::SetInt("a", 1);
    SaveStore::Save();
    EXPECT_EQ(ReadFileBytes(victim), BytesOf("unrelated"));
    EXPECT_FALSE(fs::is_symlink(StorePath()));
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "1"}}));
}

TEST_F(SaveStoreTest, AFileThatCannotBeOpenedIsReportedAndTheChangesStayMarked) {
    fs::create_directory(StorePath());  // a directory where the file should be
    SaveStore::SetInt("a", 1);
    // This failure is logged and not thrown, unlike a write that breaks off half-way, so a caller
    // cannot tell from a normal return that the file was written.
    SaveStore::Save();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open " + StorePath() + " for writing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open " + StorePath() + " for writing: it is a directory;"));

    fs::remove(StorePath());
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "1"}}));
}

// --- the component and the running game ---------------------------------------------------------

TEST_F(SaveStoreTest, ARunningGameHoldsTheStoresLockUntilItEnds) {
    std::string error;
    Platform::FileLock::Failure failure{};
    {
        QuiverTest::RunningGame game;
        // A lookup is enough to take the lock; it does not wait for the first change or save.
        SaveStore::HasKey("x");
        // Another program (the save editor) cannot take it, however long it tries here.
        EXPECT_FALSE(Platform::FileLock::Acquire(StorePath(), std::chrono::milliseconds(50), error, &failure));
        EXPECT_EQ(failure, Platform::FileLock::Failure::Held);
        SaveStore::SetInt("a", 1);
        SaveStore::Save();
        // A save puts a new file at the store path, and the lock has to outlast that exchange.
        EXPECT_FALSE(Platform::FileLock::Acquire(StorePath(), std::chrono::milliseconds(0), error));
        SaveStore::ResetForTests();  // as at the end of the run
    }
    EXPECT_TRUE(Platform::FileLock::Acquire(StorePath(), std::chrono::milliseconds(0), error)) << error;

    // Without a running game (tools, tests) the store takes no lock.
    SaveStore::HasKey("x");
    // The lock won by the check above was a temporary and is gone by now, so if this attempt
    // failed, the store itself would be the holder.
    EXPECT_TRUE(Platform::FileLock::Acquire(StorePath(), std::chrono::milliseconds(0), error)) << error;
}

// Saves killed before their rename leave their temporary files behind; a game that holds the
// lock removes them at start, and nothing else: only regular files named exactly as a save names
// them, beside the store.
TEST_F(SaveStoreTest, AtStartTheGameRemovesTheTemporaryFilesOfCutOffSavesAndNothingElse) {
    // Hides the fixture's member of the same name for the rest of this test; here it is a plain
    // string with the directory of the store.
    const std::string folder = fs::path(StorePath()).parent_path().string();
    const std::string prefix = StorePath() + ".tmp-";
    // A save names its temporary file with the store path, ".tmp-" and exactly 16 lower-case hex
    // digits. The names to be kept further down each break one part of that pattern.
    const std::vector<std::string> stale = {prefix + "0123456789abcdef", prefix + "ffffffff00000000",
                                            prefix + "a1b2c3d4e5f60718"};
    for (const std::string& path : stale) std::ofstream(path) << "cut";
    // Lies one level above the store's directory, with the process id in its name so that test
    // runs side by side do not share it. It is the target of the link below and must be removed by
    // hand at the end.
    const std::string outside = folder + "/../outside-" + std::to_string(::getpid());
    std::ofstream(outside) << "not ours";
    const std::vector<std::string> kept = {
        prefix + "0123456789abcde",                  // 15 digits
        prefix + "0123456789abcdef0",                // 17 digits
        prefix + "0123456789ABCDEF",                 // not as a save writes it
        prefix + "0123456789abcdeg",                 // not hex
        folder + "/other.dat.tmp-0123456789abcdef",  // another file's
        folder + "/notes.txt",
    };
    for (const std::string& path : kept) std::ofstream(path) << "keep";
    // The names of this directory and of the link below fit the pattern exactly, so only the check
    // for a regular file can spare them.
    const std::string folderNamed = prefix + "00000000deadbeef";
    fs::create_directory(folderNamed);
    const std::string linkNamed = prefix + "11111111deadbeef";
    fs::create_symlink(outside, linkNamed);

    {
        QuiverTest::RunningGame game;
        SaveStore::HasKey("x");
        // Drops the loaded store while the game still exists, so that the first use in the second
        // game below starts afresh and looks for leftovers again.
        SaveStore::ResetForTests();
    }
    // symlink_status looks at the name itself and does not follow a link, so a dangling link would
    // still count as present.
    for (const std::string& path : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::is_directory(folderNamed));
    EXPECT_TRUE(fs::is_symlink(linkNamed));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveStore: removed 3 temporary files of cut-off saves"));
    fs::remove(outside);

    // Without leftovers, nothing is said.
    log.Clear();
    {
        QuiverTest::RunningGame game;
        SaveStore::HasKey("x");
        SaveStore::ResetForTests();
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "temporary"));
}

TEST_F(SaveStoreTest, AGameThatFindsTheLockHeldSaysSoAndGoesOn) {
    std::string error;
    // The result is kept in a variable because the lock lasts only as long as that object; it
    // stays held while the game below starts, changes a value and saves.
    auto other = Platform::FileLock::Acquire(StorePath(), std::chrono::milliseconds(0), error);
    ASSERT_TRUE(other) << error;
    QuiverTest::RunningGame game;
    SaveStore::SetInt("a", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another program is using " + StorePath()));
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "1"}}));
    SaveStore::ResetForTests();
}

TEST_F(SaveStoreTest, InARunningGameTheFirstUseMakesTheSaveStoreObjectUnderRoot) {
    QuiverTest::RunningGame game;
    // The first use creates the object and its component under the game's root. The second use
    // must find the existing one, so the root still has a single child at the end.
    SaveStore::HasKey("x");
    Platform::SceneObject* object = game.root->Find("SaveStore");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<SaveStore>(), nullptr);
    SaveStore::HasKey("y");
    EXPECT_EQ(game.root->ChildCount(), 1u) << "made once";
}

TEST_F(SaveStoreTest, WithoutARunningGameNoObjectIsMade) {
    {
        // A world alone does not count as a running game, so the set works purely in memory and no
        // component comes to life.
        Platform::World world;  // a world, but no scene manager yet
        world.CreateScene("Boot");
        SaveStore::SetInt("a", 1);
        EXPECT_EQ(world.LiveComponentCount(), 0u);
    }
    // Forgets the store used inside the world, so the next set is a first use again, this time
    // with no world around it.
    SaveStore::ResetForTests();
    SaveStore::SetInt("a", 1);  // no world at all
    SaveStore::Save();
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"a", "1"}}));
}

TEST_F(SaveStoreTest, GoingToTheBackgroundSavesAndComingBackDoesNot) {
    QuiverTest::RunningGame game;
    SaveStore::SetInt("stageId", 3);
    // Pause(false) is the return to the foreground. The change is still waiting at this point and
    // stays unsaved until Pause(true).
    game.Pause(false);
    EXPECT_FALSE(fs::exists(StorePath()));
    game.Pause(true);
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"stageId", "3"}}));
}

TEST_F(SaveStoreTest, AFailedSaveOnPauseIsLoggedNotThrownAndTriedAgainLater) {
    QuiverTest::RunningGame game;
    SaveStore::SetInt("stageId", 3);
    // The save breaks off after its first record. The pause has no caller that could handle an
    // exception, so the error goes to the log; the change stays marked and the next pause writes
    // the file, as the fault is used up by then.
    FileManager::SetWriteFaultAfter(1);
    EXPECT_NO_THROW(game.Pause(true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the save on pause failed"));
    EXPECT_FALSE(fs::exists(StorePath()));
    game.Pause(true);
    EXPECT_EQ(EntriesOnDisk(), (Entries{{"stageId", "3"}}));
}

}  // namespace
