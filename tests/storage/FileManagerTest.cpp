/*
 * Checks a file class that writes and reads typed records, plain or encrypted, as well as whole
 * text files and simple file and folder operations. A FileManager is opened with a path and a
 * mode, used for records in a fixed order, and closed explicitly, by opening again or by its
 * destructor. What was written replaces the old file at closing, and a failed write or an
 * exception in flight leaves the old file as it was. The fixture supplies a temporary folder, test
 * keys and a log capture, and the tests compare the exact bytes on disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "storage/CryptSettings.h"
#include "storage/FileManager.h"
#include "storage/StorageError.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Talvo::Engine::CryptSettings;
using Talvo::Engine::FileManager;
using Talvo::Engine::StorageError;
using Mode = FileManager::Mode;
using Platform::LogLevel;
using namespace StorageTest;
namespace fs = std::filesystem;

// The int 7 encrypted under the test keys, made with the openssl tool.
const std::string SevenUnderTestKeys = "Dx4tPEtaaXiHlqW0w9Lh8PPATxMAG+YT42oHr3QFJ6A=";

class FileManagerTest : public ::testing::Test {
protected:
    // The injected fault is static, so one that has not fired would hit a write in the next test;
    // -1 switches it off.
    void TearDown() override { FileManager::SetWriteFaultAfter(-1); }

    std::string PathOf(const std::string& name) const { return folder.Path() + "/" + name; }
    std::string HexOf(const std::string& name) const { return Hex(ReadFileBytes(PathOf(name))); }

    // Writes a file through one FileManager, as the store does: open, records, dispose.
    void WriteWith(const std::string& name, bool encrypt, const std::function<void(FileManager&)>& records) {
        // The destructor at the end of this function closes the file, so callers can look at the
        // bytes on disk as soon as it returns.
        FileManager file;
        ASSERT_TRUE(file.Open(PathOf(name), Mode::Write, encrypt));
        records(file);
    }

    // Expects the reader to fail with a StorageError whose message names the file and the cause.
    void ExpectReadError(const std::string& name, bool encrypt, const std::function<void(FileManager&)>& read,
                         const std::string& cause) {
        FileManager file;
        // The open itself has to succeed, because the damage is meant to show up in the read.
        // Another kind of exception is not caught here and fails the test.
        ASSERT_TRUE(file.Open(PathOf(name), Mode::Read, encrypt));
        try {
            read(file);
            ADD_FAILURE() << "no error; expected " << cause;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(PathOf(name)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(cause), std::string::npos) << e.what();
        }
    }

    QuiverTest::TempDataFolder folder;
    QuiverTest::LogCapture log;
    ScopedTestKeys keys;
};

// Every record kind in one sequence, and the reads that check it back.
void WriteEveryKind(FileManager& file) {
    // Records carry no type mark, so a change to this order needs the same change in
    // ExpectEveryKind and in the expected hex of the plain test.
    file.WriteByte(0xAB);
    file.WriteBytes(Bytes{1, 2, 3});
    file.WriteOriginalBytes(Bytes{9, 8});
    file.WriteBool(true);
    file.WriteString("abc");
    file.WriteShort(-2);
    file.WriteInt(5);
    file.WriteLong(0x0102030405060708);
    file.WriteFloat(1.5f);
    file.WriteDouble(-2.0);
}

void ExpectEveryKind(FileManager& file, bool encrypted) {
    EXPECT_EQ(file.ReadByte(), 0xAB);
    Bytes bytes{1, 2, 3};
    if (encrypted) bytes.resize(16, 0);  // the zero tail of the decryption stays
    EXPECT_EQ(file.ReadBytes(), bytes);
    // Original bytes are stored as given even in an encrypted file, so the step is 2 in both
    // cases.
    file.Seek(2);  // the original bytes carry no length to read them by
    EXPECT_TRUE(file.ReadBool());
    EXPECT_EQ(file.ReadString(), "abc");
    EXPECT_EQ(file.ReadShort(), -2);
    EXPECT_EQ(file.ReadInt(), 5);
    EXPECT_EQ(file.ReadLong(), 0x0102030405060708);
    EXPECT_EQ(file.ReadFloat(), 1.5f);
    EXPECT_EQ(file.ReadDouble(), -2.0);
    // The end of the file must be reached exactly here; a read that took too few bytes earlier
    // would leave some over.
    EXPECT_THROW(file.ReadByte(), StorageError);
}

// ---- opening -------------------------------------------------------------------------------

TEST_F(FileManagerTest, APathWithoutSlashDoesNotOpen) {
    FileManager file;
    EXPECT_FALSE(file.Open("a.dat", Mode::Write));
    EXPECT_FALSE(file.Open("", "a.dat", Mode::Write));
    // Nothing may appear in the working directory, which is where a bare name would lead.
    EXPECT_FALSE(fs::exists("a.dat"));
}

TEST_F(FileManagerTest, ReadingAMissingFileFailsButLeavesItsFolder) {
    FileManager file;
    EXPECT_FALSE(file.Open(PathOf("sub/deeper/save.dat"), Mode::Read));
    // Missing parent folders are created before the open is tried, even in read mode; the file
    // itself is not.
    EXPECT_TRUE(fs::is_directory(PathOf("sub/deeper")));
    EXPECT_FALSE(fs::exists(PathOf("sub/deeper/save.dat")));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(FileManagerTest, WritingIntoMissingFoldersCreatesThem) {
    WriteWith("a/b/c/save.dat", false, [](FileManager& file) { file.WriteInt(1); });
    EXPECT_EQ(HexOf("a/b/c/save.dat"), "01000000");
}

TEST_F(FileManagerTest, TheTwoPartFormAddsTheSlash) {
    FileManager file;
    ASSERT_TRUE(file.Open(folder.Path(), "save.dat", Mode::Write));
    EXPECT_EQ(file.GetFilePath(), PathOf("save.dat"));
}

TEST_F(FileManagerTest, WriteModeEmptiesAnExistingFile) {
    WriteFileBytes(PathOf("save.dat"), Bytes(100, 7));
    {
        // The inner scope makes the destructor run before the size on disk is checked. Size is
        // already 0 after opening, but the old file is replaced at closing.
        FileManager file;
        ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Write));
        EXPECT_EQ(file.Size(), 0);
    }
    EXPECT_EQ(fs::file_size(PathOf("save.dat")), 0u);
}

TEST_F(FileManagerTest, OtherModeNumbersDoNotOpenNorTouchTheFile) {
    WriteFileBytes(PathOf("save.dat"), Bytes{1, 2});
    // None of these numbers stands for reading, writing or appending, so Open must refuse them
    // before it creates or empties anything.
    for (const int number : {0, 1, 4, 5, 7}) {
        SCOPED_TRACE(number);
        FileManager file;
        EXPECT_FALSE(file.Open(PathOf("save.dat"), static_cast<Mode>(number)));
        EXPECT_FALSE(file.Open(PathOf("new.dat"), static_cast<Mode>(number)));
        // A refused Open leaves the object closed, so a record write throws.
        EXPECT_THROW(file.WriteInt(1), StorageError);
    }
    EXPECT_EQ(HexOf("save.dat"), "0102");
    EXPECT_FALSE(fs::exists(PathOf("new.dat")));
}

TEST_F(FileManagerTest, ADirectoryIsNotAFile) {
    fs::create_directories(PathOf("dir"));
    FileManager file;
    // The trailing slash gets the path past the rule that it must contain one; the refusal then
    // comes from the target being a directory.
    EXPECT_FALSE(file.Open(PathOf("dir/"), Mode::Read));
    EXPECT_FALSE(file.Open(PathOf("dir/"), Mode::Write));
    EXPECT_FALSE(file.Open(folder.Path(), "dir", Mode::Append));
    EXPECT_TRUE(fs::is_directory(PathOf("dir")));
}

TEST_F(FileManagerTest, AFifoOrADeviceIsRefusedWithoutBlocking) {
    const std::string fifo = PathOf("fifo.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened for reading on its own thread: a reader that blocks waits for a writer forever.
    auto opened = std::async(std::launch::async, [&] {
        FileManager file;
        const bool open = file.Open(fifo, Mode::Read);
        return std::make_pair(open, file.OpenError());
    });
    // The future of std::async waits for its thread when it is destroyed. Returning with the
    // reader still blocked would hang the whole test run, so a writer is opened first to release
    // it.
    if (opened.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        // Let the blocked open finish, so the test can end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << "opening a FIFO blocked";
        opened.wait();
        ::close(writer);
        return;
    }
    // The open flag and the reason were both taken inside the thread, because the FileManager
    // there is gone by now.
    const auto [open, why] = opened.get();
    EXPECT_FALSE(open);
    EXPECT_EQ(why, "it is a FIFO, not a regular file");

    FileManager device;
    EXPECT_FALSE(device.Open("/dev/", "zero", Mode::Read));
    EXPECT_EQ(device.OpenError(), "it is a device, not a regular file");
    EXPECT_FALSE(device.Open(PathOf("missing.dat"), Mode::Read));
    EXPECT_EQ(device.OpenError(), "No such file or directory");
    EXPECT_TRUE(device.Open(PathOf("fine.dat"), Mode::Write));
    // A successful open clears the reason left by the failed one before it.
    EXPECT_EQ(device.OpenError(), "");
}

TEST_F(FileManagerTest, AFileOpenInOneObjectDoesNotOpenInAnother) {
    WriteFileBytes(PathOf("save.dat"), Bytes{1});
    FileManager first;
    ASSERT_TRUE(first.Open(PathOf("save.dat"), Mode::Read));
    FileManager second;
    // The lock is exclusive whatever the mode: a second reader is refused just like a writer.
    EXPECT_FALSE(second.Open(PathOf("save.dat"), Mode::Write));
    // The extra "/./" spells the same file differently, so comparing the path texts as given would
    // not be enough to find the clash.
    EXPECT_FALSE(second.Open(folder.Path() + "/./save.dat", Mode::Read));
    first.Close();
    // Closing the first object releases the file, and the refused attempts have not spoiled the
    // second object.
    EXPECT_TRUE(second.Open(PathOf("save.dat"), Mode::Read));
}

TEST_F(FileManagerTest, OpeningAgainClosesAndKeepsWhatWasWritten) {
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("first.dat"), Mode::Write));
    file.WriteInt(3);
    // Opening again must finish the pending write first; otherwise the read would not find the 3.
    ASSERT_TRUE(file.Open(PathOf("first.dat"), Mode::Read));
    EXPECT_EQ(file.ReadInt(), 3);
    file.Close();
    // Closing or disposing of an object that is already closed does nothing.
    file.Close();
    file.Dispose();
}

// ---- record formats ------------------------------------------------------------------------

TEST_F(FileManagerTest, PlainRecordsHaveTheirExactBytes) {
    WriteWith("save.dat", false, WriteEveryKind);
    // Numbers are stored lowest byte first. The float 1.5 has the bits 3FC00000 and becomes 00 00
    // C0 3F; -2 as a short is FFFE and becomes FE FF.
    EXPECT_EQ(HexOf("save.dat"),
              "AB"  // byte
              "03000000"
              "010203"  // bytes: int32 length, then the bytes
              "0908"    // original bytes
              "01"      // bool
              "03"
              "616263"              // string: 7-bit length, then UTF-8
              "FEFF"                // short -2
              "05000000"            // int 5
              "0807060504030201"    // long
              "0000C03F"            // float 1.5
              "00000000000000C0");  // double -2
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Read));
    ExpectEveryKind(file, false);
}

TEST_F(FileManagerTest, LongTextsGetAMultiByteLength) {
    const std::string text(200, 'z');
    WriteWith("save.dat", false, [&](FileManager& file) { file.WriteString(text); });
    // 200 does not fit in seven bits: the low seven are 0x48, written with the continue bit as C8,
    // and the remaining 1 follows as 01. 7A is the first "z".
    EXPECT_EQ(HexOf("save.dat").substr(0, 6), "C8017A");
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Read));
    EXPECT_EQ(file.ReadString(), text);
}

TEST_F(FileManagerTest, EncryptedRecordsRoundTrip) {
    WriteWith("save.dat", true, WriteEveryKind);
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Read, true));
    ExpectEveryKind(file, true);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(FileManagerTest, EncryptedRecordsHaveTheirSizes) {
    struct Case {
        const char* name;
        std::function<void(FileManager&)> write;
        std::size_t size;
        const char* startsWith;
    };
    // Numbers, bools and texts are stored as Base64 text: 32 encrypted bytes become 44 characters,
    // and the length byte 2C makes 45. Bytes are stored raw after an int32 length: 4 + 32 = 36, or
    // 4 + 48 = 52 when 16 bytes need a second block. The 100-byte text gives 128 encrypted bytes
    // and 172 characters, and a length of 172 takes two bytes, AC 01.
    const Case cases[] = {
        {"int", [](FileManager& f) { f.WriteInt(5); }, 45, "2C"},
        {"bool", [](FileManager& f) { f.WriteBool(false); }, 45, "2C"},
        {"short", [](FileManager& f) { f.WriteShort(1); }, 45, "2C"},
        {"long", [](FileManager& f) { f.WriteLong(1); }, 45, "2C"},
        {"float", [](FileManager& f) { f.WriteFloat(1); }, 45, "2C"},
        {"double", [](FileManager& f) { f.WriteDouble(1); }, 45, "2C"},
        {"byte", [](FileManager& f) { f.WriteByte(1); }, 36, "20000000"},
        {"3 bytes",
         [](FileManager& f) {
             f.WriteBytes(Bytes{1, 2, 3});
         },
         36, "20000000"},
        {"16 bytes", [](FileManager& f) { f.WriteBytes(Bytes(16, 1)); }, 52, "30000000"},
        {"original bytes",
         [](FileManager& f) {
             f.WriteOriginalBytes(Bytes{1, 2, 3});
         },
         3, "010203"},
        // 4 * ceil((32 + 16 * floor(n / 16)) / 3) Base64 characters after the length.
        {"empty text", [](FileManager& f) { f.WriteString(""); }, 1 + 44, "2C"},
        {"15-byte text", [](FileManager& f) { f.WriteString(std::string(15, 'a')); }, 1 + 44, "2C"},
        {"16-byte text", [](FileManager& f) { f.WriteString(std::string(16, 'a')); }, 1 + 64, "40"},
        {"100-byte text", [](FileManager& f) { f.WriteString(std::string(100, 'a')); }, 2 + 172, "AC01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same record goes into two files, so that their bytes can be compared below.
        WriteWith("first.dat", true, c.write);
        WriteWith("second.dat", true, c.write);
        const std::string first = HexOf("first.dat");
        // Hex has two digits for each byte, hence the factor of two.
        EXPECT_EQ(first.size(), 2 * c.size);
        EXPECT_EQ(first.rfind(c.startsWith, 0), 0u) << first;
        // Fresh vectors: the same value never writes the same bytes twice.
        if (std::string(c.name) != "original bytes") {
            EXPECT_NE(first, HexOf("second.dat"));
        }
    }
}

// ---- position and size ---------------------------------------------------------------------

TEST_F(FileManagerTest, SeekMovesFromTheCurrentPosition) {
    WriteWith("save.dat", false, [](FileManager& f) {
        f.WriteInt(1);
        f.WriteInt(2);
        f.WriteInt(3);
    });
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Read));
    EXPECT_EQ(file.Size(), 12);
    EXPECT_EQ(file.ReadInt(), 1);
    // The first read ended at 4, so this moves to 8, where the 3 lies. That read ends at 12, and
    // going back 8 reaches the 2 at offset 4.
    file.Seek(4);
    EXPECT_EQ(file.ReadInt(), 3);
    file.Seek(-8);
    EXPECT_EQ(file.ReadInt(), 2);
    // A position before the start of the file is refused, while one past its end is accepted and
    // fails at the next read.
    EXPECT_THROW(file.Seek(-100), StorageError);
    file.Seek(100);
    EXPECT_THROW(file.ReadInt(), StorageError);
}

TEST_F(FileManagerTest, WritingAfterASeekOverwritesOrFillsWithZeros) {
    WriteWith("save.dat", false, [](FileManager& f) {
        f.WriteInt(1);
        f.WriteInt(2);
        // From 8 back to 0, so the 3 replaces the 1 and the position is 4. Moving on by 10 gives
        // 14, where EE is written; bytes 8 to 13 are the gap that is filled with zeros, and the
        // size becomes 15.
        f.Seek(-8);
        f.WriteInt(3);
        f.Seek(10);
        f.WriteByte(0xEE);
        EXPECT_EQ(f.Size(), 15);
    });
    EXPECT_EQ(HexOf("save.dat"),
              "03000000"
              "02000000"
              "000000000000"
              "EE");
}

TEST_F(FileManagerTest, AppendWritesAfterTheExistingContent) {
    WriteFileBytes(PathOf("save.dat"), Bytes{0xAA, 0xBB});
    {
        FileManager file;
        ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Append));
        EXPECT_EQ(file.Size(), 2);
        file.WriteInt(5);
        // The position is 6 after the int, and 5 back would be 1, inside the two bytes that were
        // there before; append mode refuses that. The exact bytes below show that the refused move
        // did not cost the int already written.
        EXPECT_THROW(file.Seek(-5), StorageError);
    }
    EXPECT_EQ(HexOf("save.dat"), "AABB05000000");
    {
        FileManager file;
        // Append also creates a missing folder and file, and then behaves like a fresh write.
        ASSERT_TRUE(file.Open(PathOf("new/log.dat"), Mode::Append));
        file.WriteBool(true);
    }
    EXPECT_EQ(HexOf("new/log.dat"), "01");
}

// ---- damaged files and misuse --------------------------------------------------------------

TEST_F(FileManagerTest, DamagedRecordsAreErrorsNamingTheFile) {
    struct Case {
        const char* name;
        Bytes content;
        bool encrypt;
        std::function<void(FileManager&)> read;
        const char* cause;
    };
    const Bytes sevenRecord = [] {
        // 2C is 44, the length of the Base64 text that follows, so this is an encrypted int record
        // as it lies on disk.
        Bytes record{0x2C};
        record.insert(record.end(), SevenUnderTestKeys.begin(), SevenUnderTestKeys.end());
        return record;
    }();
    // Most cases announce more than they hold: a text length of 5 with two characters, a byte
    // length of 16 with one byte, an encrypted length of 32 with three. Four FF bytes read as the
    // length -1. The 7-bit length goes on into a sixth byte, though five are enough for 32 bits.
    // The last case holds its four bytes, but they are shorter than a vector.
    const Case cases[] = {
        {"empty file", {}, false, [](FileManager& f) { f.ReadInt(); }, "end of file"},
        {"short int", {1, 2}, false, [](FileManager& f) { f.ReadInt(); }, "end of file"},
        {"short text", {5, 'a', 'b'}, false, [](FileManager& f) { f.ReadString(); }, "end of file"},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF}, false, [](FileManager& f) { f.ReadBytes(); }, "negative length"},
        {"long length", {0x10, 0, 0, 0, 1}, false, [](FileManager& f) { f.ReadBytes(); }, "end of file"},
        {"endless 7-bit length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         false,
         [](FileManager& f) { f.ReadString(); },
         "length"},
        {"cut encrypted int", Bytes(sevenRecord.begin(), sevenRecord.begin() + 20), true,
         [](FileManager& f) { f.ReadInt(); }, "end of file"},
        {"not Base64",
         [] {
             // 11 is the number of characters in the text, so the record is complete and the
             // failure comes from its content.
             Bytes b{11};
             for (char c : std::string("not base64!")) b.push_back(static_cast<std::uint8_t>(c));
             return b;
         }(),
         true, [](FileManager& f) { f.ReadInt(); }, "not Base64"},
        {"cut encrypted byte", {0x20, 0, 0, 0, 1, 2, 3}, true, [](FileManager& f) { f.ReadByte(); }, "end of file"},
        {"short encrypted bytes",
         {0x04, 0, 0, 0, 1, 2, 3, 4},
         true,
         [](FileManager& f) { f.ReadBytes(); },
         "does not decrypt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(PathOf("save.dat"), c.content);
        ExpectReadError("save.dat", c.encrypt, c.read, c.cause);
    }
}

TEST_F(FileManagerTest, AFileOfOtherKeysDoesNotDecrypt) {
    // A plain text record has the same layout as an encrypted int, a length and then Base64 text,
    // so this builds one from the fixed value.
    WriteWith("save.dat", false, [](FileManager& f) { f.WriteString(SevenUnderTestKeys); });
    {
        FileManager file;
        ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Read, true));
        EXPECT_EQ(file.ReadInt(), 7);
    }
    // Changes the secret before the next FileManager is opened, while the key base stays the same;
    // the file itself is untouched.
    CryptSettings::Override("OtherSecret2", TestKeyBase);
    ExpectReadError(
        "save.dat", true, [](FileManager& f) { f.ReadInt(); }, "cannot decrypt an int");
    // The warning comes from the failed decryption, and the caller gets the exception besides.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(FileManagerTest, RecordsNeedTheRightMode) {
    WriteFileBytes(PathOf("save.dat"), Bytes(8, 0));
    FileManager file;
    // Goes through the states of one object in turn: not yet opened, open for reading, open for
    // writing, and closed. A record call that does not fit the state throws.
    EXPECT_THROW(file.WriteInt(1), StorageError);
    EXPECT_THROW(file.ReadInt(), StorageError);
    EXPECT_THROW(file.Size(), StorageError);
    ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Read));
    EXPECT_THROW(file.WriteInt(1), StorageError);
    ASSERT_TRUE(file.Open(PathOf("other.dat"), Mode::Write));
    EXPECT_THROW(file.ReadInt(), StorageError);
    file.Close();
    EXPECT_THROW(file.WriteInt(1), StorageError);
}

// ---- all-or-nothing writing ----------------------------------------------------------------

// What the store writes: a count, then key and value texts.
void WriteStoreLike(FileManager& file, int generation) {
    // Five records in all, which is the number of fault positions that
    // AFailedWriteAtAnyRecordKeepsTheOldFile goes through; change both together.
    file.WriteInt(2);
    file.WriteString("stageId");
    file.WriteString(std::to_string(generation));
    file.WriteString("isSoundOn");
    file.WriteString("1");
}

TEST_F(FileManagerTest, AFailedWriteAtAnyRecordKeepsTheOldFile) {
    WriteWith("save.dat", true, [](FileManager& f) { WriteStoreLike(f, 1); });
    const Bytes old = ReadFileBytes(PathOf("save.dat"));
    for (int record = 0; record < 5; ++record) {
        SCOPED_TRACE(record);
        // The fault lets this many record writes pass and fails the next, so 0 hits the count and
        // 4 the last text.
        FileManager::SetWriteFaultAfter(record);
        try {
            // Declared inside the try block so that it is destroyed on the way to the handler; the
            // file is then compared after its disposal.
            FileManager file;
            ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Write, true));
            WriteStoreLike(file, 2);
            ADD_FAILURE() << "the injected fault did not fire";
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(PathOf("save.dat")), std::string::npos) << e.what();
        }
        // The comparison is strict, because a new save would differ in nearly all its bytes even
        // for equal values: its vectors are fresh.
        EXPECT_EQ(ReadFileBytes(PathOf("save.dat")), old);
    }
    // The fault fires once: the next save goes through.
    WriteWith("save.dat", true, [](FileManager& f) { WriteStoreLike(f, 3); });
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Read, true));
    EXPECT_EQ(file.ReadInt(), 2);
    EXPECT_EQ(file.ReadString(), "stageId");
    // Generation 3 is the save made after the loop; none of the attempts at generation 2 reached
    // the file.
    EXPECT_EQ(file.ReadString(), "3");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(FileManagerTest, ClosingAfterAFailedWriteKeepsTheOldFile) {
    WriteFileBytes(PathOf("save.dat"), Bytes{1, 2, 3});
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Write));
    file.WriteInt(1);
    // The first int has been accepted, and 0 makes the very next write fail.
    FileManager::SetWriteFaultAfter(0);
    EXPECT_THROW(file.WriteInt(2), StorageError);
    // Closing must not throw again or save the one int that went through; the whole write is given
    // up.
    file.Close();
    EXPECT_EQ(HexOf("save.dat"), "010203");
}

TEST_F(FileManagerTest, AnExceptionInFlightKeepsTheOldFile) {
    WriteFileBytes(PathOf("save.dat"), Bytes{1, 2, 3});
    try {
        FileManager file;
        ASSERT_TRUE(file.Open(PathOf("save.dat"), Mode::Write));
        // This write succeeds. What keeps it from the file is that the destructor runs while an
        // exception is being thrown.
        file.WriteInt(9);
        throw std::runtime_error("the caller gave up half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(HexOf("save.dat"), "010203");
    // Without one, disposal writes the file.
    WriteWith("save.dat", false, [](FileManager& f) { f.WriteInt(9); });
    EXPECT_EQ(HexOf("save.dat"), "09000000");
}

TEST_F(FileManagerTest, AFailedReplacementIsReported) {
    {
        FileManager file;
        ASSERT_TRUE(file.Open(PathOf("gone/save.dat"), Mode::Write));
        file.WriteInt(1);
        // Open made the folder, and removing it now leaves the closing step no place to put the
        // finished file.
        fs::remove_all(PathOf("gone"));
        try {
            file.Close();
            ADD_FAILURE() << "closing into a removed folder succeeded";
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(PathOf("gone/save.dat")), std::string::npos) << e.what();
        }
    }
    {
        // Disposal cannot throw, so it logs.
        FileManager file;
        // Opening creates the folder again, so this part starts like the first one.
        ASSERT_TRUE(file.Open(PathOf("gone/save.dat"), Mode::Write));
        file.WriteInt(1);
        fs::remove_all(PathOf("gone"));
    }
    // Checked after the inner scope, because the destructor is what writes the log line.
    EXPECT_TRUE(log.Contains(LogLevel::Error, PathOf("gone/save.dat")));
}

// ---- text files ----------------------------------------------------------------------------

TEST_F(FileManagerTest, TextFilesCarryAByteOrderMark) {
    {
        FileManager file;
        ASSERT_TRUE(file.Open(PathOf("text.txt"), Mode::Write));
        EXPECT_TRUE(file.WriteFile("x"));
    }
    // EF BB BF is the UTF-8 mark, 78 is the "x", and 0A is the line end that WriteFile adds by
    // default.
    EXPECT_EQ(HexOf("text.txt"), "EFBBBF780A");
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("text.txt"), Mode::Read));
    // The mark is removed on reading, but the line end stays part of the text.
    EXPECT_EQ(file.ReadFile(), "x\n");
    // Reading closed the binary file.
    EXPECT_THROW(file.ReadInt(), StorageError);

    ASSERT_TRUE(file.Open(PathOf("text.txt"), Mode::Write));
    EXPECT_TRUE(file.WriteFile("no line", false));
    // The file object is still alive here, so WriteFile itself must have put the text on disk.
    EXPECT_EQ(HexOf("text.txt"), "EFBBBF" + Hex(BytesOf("no line")));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(FileManagerTest, AppendedTextGetsTheMarkOnlyOnAnEmptyFile) {
    FileManager file;
    ASSERT_TRUE(file.Open(PathOf("text.txt"), Mode::Append));
    EXPECT_TRUE(file.WriteFile("a"));
    // A second text needs no new Open: the path and the append mode are kept. The file now has
    // content, so no second mark is written.
    EXPECT_TRUE(file.WriteFile("b"));
    EXPECT_EQ(HexOf("text.txt"), "EFBBBF" + Hex(BytesOf("a\nb\n")));

    // What was written as records before stays, and the text follows it without a mark.
    ASSERT_TRUE(file.Open(PathOf("mixed.dat"), Mode::Append));
    file.WriteInt(5);
    // The int still pending has to reach the file before the text, or the order would be wrong and
    // the file would look empty and get a mark.
    EXPECT_TRUE(file.WriteFile("x"));
    EXPECT_EQ(HexOf("mixed.dat"), "05000000780A");

    WriteFileBytes(PathOf("plain.txt"), BytesOf("no mark\n"));
    ASSERT_TRUE(file.Open(PathOf("plain.txt"), Mode::Read));
    // Reading does not depend on the mark; a text without one comes back whole.
    EXPECT_EQ(file.ReadFile(), "no mark\n");
}

TEST_F(FileManagerTest, TextInTheWrongModeLogsItsMessage) {
    struct Case {
        const char* name;
        std::function<void(FileManager&)> open;
        bool write;
        const char* message;
    };
    // Message A means that the object was not opened for reading, which includes never having been
    // opened. Message B means that the mode was right but the file could not be read. In both
    // cases the result is empty and nothing is thrown.
    const Case cases[] = {
        {"write after opening to read",
         [&](FileManager& f) {
             WriteFileBytes(PathOf("t.txt"), {});
             ASSERT_TRUE(f.Open(PathOf("t.txt"), Mode::Read));
         },
         true, "## write file error."},
        {"write with nothing opened", [](FileManager&) {}, true, "## write file error."},
        {"read after opening to write", [&](FileManager& f) { ASSERT_TRUE(f.Open(PathOf("t.txt"), Mode::Write)); },
         false, "## read file error(A)."},
        {"read with nothing opened", [](FileManager&) {}, false, "## read file error(A)."},
        {"read of a missing file", [&](FileManager& f) { ASSERT_FALSE(f.Open(PathOf("missing.txt"), Mode::Read)); },
         false, "## read file error(B)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        FileManager file;
        c.open(file);
        if (c.write)
            EXPECT_FALSE(file.WriteFile("text"));
        else
            EXPECT_FALSE(file.ReadFile().has_value());
        // Exactly one line, so a failure must not be logged a second time at a lower level.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.message);
    }
}

// ---- files and folders ---------------------------------------------------------------------

TEST_F(FileManagerTest, ExistsTellsFilesAndFoldersApart) {
    WriteFileBytes(PathOf("save.dat"), Bytes{1});
    fs::create_directories(PathOf("dir"));
    EXPECT_TRUE(FileManager::Exists(PathOf("save.dat")));
    EXPECT_FALSE(FileManager::Exists(PathOf("other.dat")));
    // The end of the path decides what is looked for: a slash asks for a folder, a name asks for a
    // file. An empty second part has the same effect, as the slash is added to the first.
    EXPECT_TRUE(FileManager::Exists(PathOf("dir/")));
    EXPECT_TRUE(FileManager::Exists(PathOf("dir"), ""));
    EXPECT_FALSE(FileManager::Exists(PathOf("dir")));  // a folder is not a file
    EXPECT_FALSE(FileManager::Exists(PathOf("none/")));
    EXPECT_TRUE(FileManager::Exists(folder.Path(), "save.dat"));
    // A path without a slash is a mistake of the caller and throws, where Open would return false.
    EXPECT_THROW(FileManager::Exists("save.dat"), StorageError);
    EXPECT_THROW(FileManager::Exists("", "save.dat"), StorageError);
}

TEST_F(FileManagerTest, DeleteRemovesAFileOrAWholeTree) {
    WriteFileBytes(PathOf("save.dat"), Bytes{1});
    FileManager::CreateDirectory(PathOf("tree/a/b"));
    WriteFileBytes(PathOf("tree/a/b/deep.dat"), Bytes{1});
    EXPECT_TRUE(fs::is_directory(PathOf("tree/a/b")));

    FileManager::Delete(PathOf("save.dat"));
    EXPECT_FALSE(fs::exists(PathOf("save.dat")));
    FileManager::Delete(PathOf("save.dat"));  // nothing to do
    FileManager::Delete(PathOf("tree"));      // a folder named like a file is left alone
    EXPECT_TRUE(fs::exists(PathOf("tree/a/b/deep.dat")));
    // With the slash the same name means the folder, and everything below it is removed.
    FileManager::Delete(PathOf("tree/"));
    EXPECT_FALSE(fs::exists(PathOf("tree")));
    // The parent folder survives; the deletion goes down from the given folder and not up.
    EXPECT_TRUE(fs::is_directory(folder.Path()));

    EXPECT_THROW(FileManager::Delete("save.dat"), StorageError);
    EXPECT_THROW(FileManager::Delete("", ""), StorageError);
    // The root folder is refused outright, since a deletion of whole trees would otherwise start
    // there.
    EXPECT_THROW(FileManager::Delete("/"), StorageError);
}

TEST_F(FileManagerTest, ThePersistentDataPathIsTheDataFolder) {
    EXPECT_EQ(FileManager::GetPersistentDataPath(), folder.Path());
}

}  // namespace
