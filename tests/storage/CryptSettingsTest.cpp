/*
 * Checks how the two key settings are read from a JSON file, which contents are refused and what
 * the caller is told. The settings are one static state for the whole process, so every test ends
 * by resetting them. Tests that need a particular file write it into their own temporary folder,
 * load it by path, then read back the keys or the error text.
 */
#include <gtest/gtest.h>

#include "storage/CryptSettings.h"
#include "storage/StorageError.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Talvo::Engine::CryptSettings;
using Talvo::Engine::StorageError;
using namespace StorageTest;

class CryptSettingsTest : public ::testing::Test {
protected:
    // Without this, keys loaded or overridden by one test would still be in force in the next, and
    // the checks that nothing is loaded would depend on test order.
    void TearDown() override { CryptSettings::Reset(); }

    // The file name is the same on each call; the returned path serves both to load the file and
    // to look for its name in the error.
    std::string WriteSettings(const std::string& content) {
        const std::string path = folder.Path() + "/crypt.json";
        WriteFileBytes(path, BytesOf(content));
        return path;
    }

    QuiverTest::TempDataFolder folder;
    QuiverTest::LogCapture log;
};

TEST_F(CryptSettingsTest, NothingIsInForceBeforeLoading) {
    EXPECT_FALSE(CryptSettings::IsLoaded());
    EXPECT_THROW(CryptSettings::SecretKey(), StorageError);
    EXPECT_THROW(CryptSettings::KeyBase(), StorageError);
}

TEST_F(CryptSettingsTest, TheShippedFileLoadsFromTheAssetFolder) {
    std::string error;
    ASSERT_TRUE(CryptSettings::LoadFromAssetFolder(QUIVER_TEST_ASSET_DIR, error)) << error;
    EXPECT_TRUE(CryptSettings::IsLoaded());
    // Only the lengths are checked: 12 is what the loader demands of either key.
    EXPECT_EQ(CryptSettings::SecretKey().size(), 12u);
    EXPECT_EQ(CryptSettings::KeyBase().size(), 12u);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(CryptSettingsTest, AValidFileIsTakenAsWritten) {
    std::string error;
    ASSERT_TRUE(CryptSettings::LoadFromFile(
        WriteSettings(R"({"secretKey": "Abc123Def456", "keyBase": "Zyx987Wvu654"})"), error))
        << error;
    // The two texts differ, so keys stored the wrong way round would show.
    EXPECT_EQ(CryptSettings::SecretKey(), "Abc123Def456");
    EXPECT_EQ(CryptSettings::KeyBase(), "Zyx987Wvu654");
}

TEST_F(CryptSettingsTest, BadFilesAreNamedWithoutQuotingTheirContent) {
    // Each file holds a key-like text that must not appear in the error.
    struct Case {
        const char* content;
        const char* errorMentions;
    };
    // "Secret4Error" has 12 letters and digits and would be accepted as a key. "Secret4Erro" has
    // 11, "Secret4Error1" has 13, and "Secret-Error" has 12 characters but one is a hyphen.
    const Case cases[] = {
        {R"({"secretKey": "Secret4Error", "keyBase": )", "not valid JSON"},
        {R"({"secretKey": "Secret4Error" "keyBase": "Secret4Error"})", "not valid JSON"},
        // the parser's own words would quote the text it last read, the key; the column is the
        // one just past it (13 + 14 characters)
        {R"({"secretKey" "Secret4Error"})", "parse error at line 1, column 27: not valid JSON"},
        {R"(["Secret4Error"])", "top level must be an object"},
        {R"({"keyBase": "Secret4Error"})", "\"secretKey\" is missing"},
        {R"({"secretKey": "Secret4Error"})", "\"keyBase\" is missing"},
        {R"({"secretKey": 12, "keyBase": "Secret4Error"})", "/secretKey: must be a text of 12 ASCII letters or digits"},
        {R"({"secretKey": "Secret4Error", "keyBase": "Secret4Erro"})", "/keyBase: must be a text of 12"},
        {R"({"secretKey": "Secret4Error", "keyBase": "Secret4Error1"})", "/keyBase: must be a text of 12"},
        {R"({"secretKey": "Secret-Error", "keyBase": "Secret4Error"})", "/secretKey: must be a text of 12"},
        {"", "not valid JSON"},
    };
    // Known keys are put in force first, so that each failed load has something it could wrongly
    // replace.
    CryptSettings::Override(TestSecretKey, TestKeyBase);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const std::string path = WriteSettings(c.content);
        std::string error;
        EXPECT_FALSE(CryptSettings::LoadFromFile(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
        EXPECT_EQ(error.find("Secret4Error"), std::string::npos) << error;
        EXPECT_EQ(error.find("Secret4Erro"), std::string::npos) << error;
        // A failed load keeps what was in force.
        EXPECT_EQ(CryptSettings::SecretKey(), TestSecretKey);
    }
    // Failures reach the caller through the error text alone.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(CryptSettingsTest, AMissingFileIsNamed) {
    // The config folder is never created, so opening the file must fail.
    const std::string path = folder.Path() + "/config/crypt.json";
    std::string error;
    EXPECT_FALSE(CryptSettings::LoadFromFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    EXPECT_FALSE(CryptSettings::IsLoaded());
    EXPECT_FALSE(CryptSettings::LoadFromAssetFolder(folder.Path(), error));
}

}  // namespace
