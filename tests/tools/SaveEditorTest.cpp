// Runs the save editor executable on store files written by the game's own code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "storage/CryptSettings.h"
#include "storage/SaveStore.h"
#include "tests/storage/SaveStoreTestSupport.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RunningGame.h"
#include "tests/tools/SaveEditorTestSupport.h"

namespace {

using namespace StorageTest;
using Talvo::Engine::CryptSettings;
namespace fs = std::filesystem;

using QuiverTest::ProgramRun;

// Puts store files on disk from the test process, runs the save editor on them as a separate
// program, and checks its exit status, its output and what the file holds afterwards. EntriesOf
// decrypts the result with the keys in force in the test, while refused commands are checked by
// comparing raw bytes taken before the run. The expected statuses are 0 for success, 1 when the
// store or the entry cannot be used, and 2 for a bad command line or bad settings. Tests that call
// RunRaw spell out the key options themselves.
class SaveEditorTest : public ToolsTest::SaveEditorFixture {
protected:
    static std::string ReadText(const std::string& path) { return QuiverTest::ReadWholeFile(path); }
};

TEST_F(SaveEditorTest, ShowListsTheEntriesDecryptedInFileOrder) {
    // The note holds quotes and a tab. The editor must print them as backslash escapes, so that a
    // value cannot break the one-line-per-entry listing.
    WriteStore(store, {{"isSoundOn", "1"}, {"stageId", "5"}, {"note", "a \"quoted\"\ttext"}});
    const ProgramRun run = Run(store + " show");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, store +
                           ": 3 entries\n"
                           "\"isSoundOn\" = \"1\"\n"
                           "\"stageId\" = \"5\"\n"
                           "\"note\" = \"a \\\"quoted\\\"\\ttext\"\n");
    EXPECT_EQ(Run(store).out, run.out) << "show is the default";
}

TEST_F(SaveEditorTest, SetAndDeleteRewriteTheFileAsTheGameReadsIt) {
    WriteStore(store, {{"isSoundOn", "1"}, {"stageId", "5"}});
    // The runs build on each other's file. Setting a key that exists keeps its place in the order,
    // and a new key goes to the end, which the entry list below depends on.
    ProgramRun run = Run(store + " set stageId 8");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "set \"stageId\" = \"8\"\n");
    run = Run(store + " set isVibrationOn 0");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "added \"isVibrationOn\" = \"0\"\n");
    // The -- ends the options. Without it the value would look like an unknown option because of
    // its leading dashes.
    run = Run(store + " -- set note --not-an-option");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EntriesOf(store),
              (Entries{{"isSoundOn", "1"}, {"stageId", "8"}, {"isVibrationOn", "0"}, {"note", "--not-an-option"}}));

    run = Run(store + " delete isSoundOn");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EntriesOf(store), (Entries{{"stageId", "8"}, {"isVibrationOn", "0"}, {"note", "--not-an-option"}}));

    // Deleting a key that is not there is an error, not a silent success, and must leave the
    // file's bytes as they were.
    const Bytes before = ReadFileBytes(store);
    run = Run(store + " delete missing");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no entry \"missing\""), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(store), before);
}

TEST_F(SaveEditorTest, TheGameReadsWhatTheToolWrote) {
    WriteStore(store, {{"stageId", "2"}});
    ASSERT_EQ(Run(store + " set stageId 7").status, 0);
    // Moves the edited file to where the game's store looks for it. The default passed to GetInt
    // is 1, so getting 7 proves that the file was loaded, and the empty log proves that loading it
    // raised no complaint.
    fs::rename(store, StorePath());
    EXPECT_EQ(SaveStore::GetInt("stageId", 1), 7);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveEditorTest, ResetWritesAnEmptyStoreEvenOverADamagedFile) {
    // This text cannot be read as a store, so reset must work without loading the old content
    // first.
    WriteFileBytes(store, BytesOf("garbage"));
    const ProgramRun run = Run(store + " reset");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EntriesOf(store), Entries{});
    // An empty store is one record: a length byte and 44 bytes of encrypted text. A length below
    // 128 fits in a single 7-bit group, which gives 1 + 44 = 45.
    EXPECT_EQ(ReadFileBytes(store).size(), 45u) << "just the count";

    fs::remove(store);
    EXPECT_EQ(Run(store + " reset").status, 0) << "also where there was none";
    EXPECT_EQ(EntriesOf(store), Entries{});
}

TEST_F(SaveEditorTest, AnUnreadableFileIsReportedAndNeverWritten) {
    WriteStore(store, {{"stageId", "3"}, {"isSoundOn", "0"}});
    const Bytes whole = ReadFileBytes(store);
    // Writes one store under a different secret, then puts the test keys back. The keys are shared
    // by the whole process, so anything encrypted or read later in this test would otherwise use
    // the wrong secret. The editor is a separate process and is not affected by either call.
    CryptSettings::Override("OtherSecret1", TestKeyBase);
    WriteStore(folder.Path() + "/foreign.dat", {{"stageId", "3"}});
    CryptSettings::Override(TestSecretKey, TestKeyBase);
    const Bytes foreign = ReadFileBytes(folder.Path() + "/foreign.dat");

    // Different ways to be unreadable. In the JSON text the first byte, 0x7B, reads as a record
    // length of 123 with only 13 bytes behind it. The last case is a length alone: four groups of
    // 0x7F and a final 7 shifted by 28 make 0x7FFFFFFF, about 2 GB, with no data following, so the
    // length has to be checked against the file.
    const std::pair<const char*, Bytes> files[] = {
        {"truncated", Bytes(whole.begin(), whole.begin() + 60)},
        {"empty", Bytes{}},
        {"not a store", BytesOf("{\"stageId\": 3}")},
        {"other keys", foreign},
        {"huge length", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
    };
    for (const auto& [what, bytes] : files) {
        for (const char* command : {"show", "set stageId 9", "delete stageId"}) {
            // The damaged bytes are written anew for each command, so a command that did change
            // the file cannot influence the next one.
            WriteFileBytes(store, bytes);
            const ProgramRun run = Run(store + " " + command);
            EXPECT_EQ(run.status, 1) << what << ", " << command << ": " << run.err;
            EXPECT_NE(run.err.find("is not a readable store file"), std::string::npos) << what << ": " << run.err;
            EXPECT_NE(run.err.find(store), std::string::npos) << what << ": " << run.err;
            EXPECT_EQ(ReadFileBytes(store), bytes) << what << ", " << command << " must not write";
        }
    }
}

TEST_F(SaveEditorTest, AMissingFileOrAFolderIsReportedWithoutCreatingAnything) {
    const std::string missing = folder.Path() + "/nowhere/BaseSystemSaveStore.dat";
    // The parent folder is missing as well. The check below makes sure that the editor does not
    // create it on the way to failing.
    ProgramRun run = Run(missing + " set stageId 2");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no store file at " + missing), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder.Path() + "/nowhere"));

    run = Run(folder.Path() + "/saves show");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
}

TEST_F(SaveEditorTest, BytesAfterTheLastEntryAreReportedAndKeptUnlessForced) {
    WriteStore(store, {{"stageId", "3"}, {"isSoundOn", "1"}});
    Bytes bytes = ReadFileBytes(store);
    // Five bytes after the last whole record; the entries still decrypt, and the 5 in the messages
    // below is this count.
    bytes.insert(bytes.end(), {'e', 'x', 't', 'r', 'a'});
    WriteFileBytes(store, bytes);

    ProgramRun run = Run(store + " show");
    // The entries are printed, yet the status is 1, so a script can tell that the file has a
    // problem.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\"stageId\" = \"3\""), std::string::npos) << "the entries still show: " << run.out;
    EXPECT_NE(run.err.find(store + " has 5 bytes after its last entry"), std::string::npos) << run.err;

    for (const char* command : {"set stageId 4", "delete isSoundOn"}) {
        run = Run(store + " " + command);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.err.find("has 5 bytes after its last entry (damaged, or not written by the game); nothing "
                               "was changed. '--force' rewrites it without them."),
                  std::string::npos)
            << command << ": " << run.err;
        EXPECT_EQ(ReadFileBytes(store), bytes) << command;
    }

    // With --force the file is rewritten from its entries alone, so the extra bytes disappear and
    // a plain show succeeds afterwards.
    run = Run("--force " + store + " set stageId 4");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EntriesOf(store), (Entries{{"stageId", "4"}, {"isSoundOn", "1"}}));
    EXPECT_EQ(Run(store + " show").status, 0) << "the rewrite dropped them";
}

TEST_F(SaveEditorTest, AFileThatCannotBeWrittenSaysWhy) {
    WriteStore(store, {{"stageId", "3"}});
    const Bytes before = ReadFileBytes(store);
    // No file may grow past 0 bytes, as on a full disk; SIGXFSZ ignored so the write fails
    // instead. The limit would stop the error line going to a file too, so it goes through a pipe.
    const std::string command = "bash -c \"set -o pipefail; (trap '' XFSZ; ulimit -f 0; exec " +
                                std::string(QUIVER_SAVE_EDITOR) + " --settings " + settings + " " + store +
                                " set stageId 9) 2>&1 | cat >" + folder.Path() + "/err.txt\"";
    // pipefail hands on the editor's status; without it the pipeline would report that of cat,
    // which is 0. The parentheses confine the size limit and the trap to the editor, so cat can
    // still write err.txt.
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    const std::string err = ReadText(folder.Path() + "/err.txt");
    EXPECT_NE(err.find("cannot write " + store), std::string::npos) << err;
    EXPECT_NE(err.find("File too large"), std::string::npos) << err;
    // A failed write must leave the old store whole, not cut short or emptied.
    EXPECT_EQ(ReadFileBytes(store), before);
}

TEST_F(SaveEditorTest, DotDotAfterALinkIsResolvedAsTheSystemDoes) {
    // saves/deep/inner is reached through the link "shortcut"; shortcut/.. is saves/deep, not
    // the folder the link sits in.
    fs::create_directories(folder.Path() + "/saves/deep/inner");
    fs::create_directory_symlink(folder.Path() + "/saves/deep/inner", folder.Path() + "/shortcut");
    const std::string real = folder.Path() + "/saves/deep/BaseSystemSaveStore.dat";
    // Shortening shortcut/.. as text would lead to this file. It exists and is a valid store, so
    // an editor that resolved the path that way would report success, and only the comparison of
    // the two files would show the mistake.
    const std::string decoy = folder.Path() + "/BaseSystemSaveStore.dat";
    WriteStore(real, {{"stageId", "1"}});
    WriteStore(decoy, {{"stageId", "2"}});
    const Bytes decoyBytes = ReadFileBytes(decoy);

    const ProgramRun run = Run(folder.Path() + "/shortcut/../BaseSystemSaveStore.dat set stageId 7");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EntriesOf(real), (Entries{{"stageId", "7"}}));
    EXPECT_EQ(ReadFileBytes(decoy), decoyBytes) << "the editor changed a different file";
}

TEST_F(SaveEditorTest, WhileTheGameRunsWithTheStoreEditsAreRefused) {
    WriteStore(StorePath(), {{"stageId", "3"}});
    const Bytes before = ReadFileBytes(StorePath());
    {
        QuiverTest::RunningGame game;
        // The test process plays the game here. This read makes it load the store, and the editor,
        // started as another process, has to notice that the store is in use.
        EXPECT_EQ(SaveStore::GetInt("stageId"), 3);
        for (const char* command : {" set stageId 9", " delete stageId", " reset"}) {
            const ProgramRun run = Run(StorePath() + command);
            EXPECT_EQ(run.status, 1) << command;
            EXPECT_EQ(run.err, "save-editor: the game is running with this store; close it first\n") << command;
            EXPECT_EQ(ReadFileBytes(StorePath()), before) << command;
        }
        EXPECT_EQ(Run(StorePath() + " show").status, 0) << "reading is harmless";
        SaveStore::ResetForTests();  // the game ends
    }
    // The edit that was refused above now goes through, so nothing may keep the store marked as in
    // use once the game has let go of it.
    EXPECT_EQ(Run(StorePath() + " set stageId 9").status, 0);
    EXPECT_EQ(EntriesOf(StorePath()), (Entries{{"stageId", "9"}}));
}

TEST_F(SaveEditorTest, TwoEditorsAtOnceLoseNoUpdate) {
    WriteStore(store, {});
    // 25 pairs of editors, each pair started together, each editor adding its own key.
    const std::string editor = std::string(QUIVER_SAVE_EDITOR) + " --settings " + settings + " " + store;
    // Both editors of a pair run in the background and wait holds the loop until they finish. If
    // both loaded the same entries before either saved, the later save would drop the other's key.
    const std::string script = "for i in $(seq 1 25); do " + editor + " set a$i 1 >/dev/null & " + editor +
                               " set b$i 2 >/dev/null & wait; done";
    // The single quotes keep the outer shell from expanding $i before the loop runs. A plain wait
    // returns 0 whatever the editors returned, so this only shows that the script ran; a failed
    // edit shows up as a lost key below.
    ASSERT_EQ(std::system(("sh -c '" + script + "' 2>" + folder.Path() + "/err.txt").c_str()), 0);
    const Entries entries = EntriesOf(store);
    int lost = 0;
    for (int i = 1; i <= 25; ++i)
        for (const char* key : {"a", "b"}) {
            const std::string name = key + std::to_string(i);
            if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; })) ++lost;
        }
    EXPECT_EQ(lost, 0) << ReadText(folder.Path() + "/err.txt");
    // 25 rounds with two keys each make 50. Together with no lost key, this rules out duplicates
    // and stray entries.
    EXPECT_EQ(entries.size(), 50u);
}

TEST_F(SaveEditorTest, BadCommandLinesAndSettingsStopWithStatusTwo) {
    WriteStore(store, {{"stageId", "2"}});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // editor reads it. The secret is a number where a text is required.
    std::ofstream(folder.Path() + "/bad.json") << "{\"secretKey\": 5}";
    // Pairs of arguments and a piece of the expected message. Naming both a settings file and an
    // asset folder is refused instead of one silently winning over the other.
    const std::pair<std::string, std::string> cases[] = {
        {"", "no store file given"},
        {"--settings " + settings + " " + store + " frobnicate", "unknown command 'frobnicate'"},
        {"--settings " + settings + " " + store + " set onlyakey", "'set' takes 2 arguments"},
        {"--settings " + settings + " --assets /x " + store, "not both"},
        {"--bogus " + store, "unknown option '--bogus'"},
        {"--settings", "--settings needs a path"},
        {"--settings " + folder.Path() + "/none.json " + store, "cannot be opened"},
        {"--settings " + folder.Path() + "/bad.json " + store, "/secretKey: must be"},
        {"--assets " + folder.Path() + " " + store, "config/crypt.json"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramRun run = RunRaw(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments << " said: " << run.err;
    }
    const ProgramRun help = RunRaw("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: save-editor"), std::string::npos);
}

TEST_F(SaveEditorTest, FlagsTakeAnEqualsSignAndABadOneIsOneLine) {
    WriteStore(store, {{"stageId", "2"}});
    const ProgramRun shown = RunRaw("--settings=" + settings + " " + store + " show");
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"stageId\" = \"2\""), std::string::npos) << shown.out;

    const ProgramRun bad = RunRaw("--bogus " + store);
    EXPECT_EQ(bad.status, 2);
    // Comparing the whole of standard error proves that it is a single line.
    EXPECT_EQ(bad.err, "save-editor: unknown option '--bogus' (see save-editor --help)\n");

    const ProgramRun version = RunRaw("--version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the version free.
    EXPECT_EQ(version.out.rfind("save-editor 0.", 0), 0u) << version.out;
}

TEST_F(SaveEditorTest, TheGameAssetFolderServesAsSettings) {
    // The shipped settings, as support staff would use them on a player's file.
    std::string error;
    // Replaces the test keys in this process, so WriteStore encrypts with the shipped ones. The
    // editor gets the same folder through --assets and can show the entry only if it derives the
    // same keys from it.
    ASSERT_TRUE(CryptSettings::LoadFromAssetFolder(QUIVER_TEST_ASSET_DIR, error)) << error;
    WriteStore(store, {{"stageId", "4"}});
    const ProgramRun run = RunRaw(std::string("--assets ") + QUIVER_TEST_ASSET_DIR + " " + store + " show");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"stageId\" = \"4\""), std::string::npos) << run.out;
}

TEST_F(SaveEditorTest, ARelativePathWorks) {
    WriteStore(store, {{"stageId", "4"}});
    // Run from the folder of the file, as with a bare file name on the command line.
    const std::string command = "cd " + folder.Path() + "/saves && " + std::string(QUIVER_SAVE_EDITOR) +
                                " --settings " + settings + " BaseSystemSaveStore.dat show >" + folder.Path() +
                                "/rel.txt 2>&1";
    // The store is given as a bare file name, so its path has no folder part for the editor to
    // work with. Both output streams go to rel.txt, which therefore holds the listing or the
    // reason for a failure.
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << ReadText(folder.Path() + "/rel.txt");
    EXPECT_NE(ReadText(folder.Path() + "/rel.txt").find("\"stageId\" = \"4\""), std::string::npos);
}

}  // namespace
