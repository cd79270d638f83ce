/*
 * Checks that values, texts and raw bytes survive encryption, that the stored layout stays fixed
 * and that unreadable input is refused. A value becomes a little-endian byte image, is encrypted
 * with AES-256-CBC and stored behind its 16-byte vector; the text form is Base64 of the whole. The
 * AES key is the HMAC-SHA256 of a key base under a secret key, both taken from the static settings
 * unless given. The typed decrypts build on the raw one: where that gives none and warns, they
 * throw. The last group compares both directions with the openssl command-line tool and is skipped
 * where the tool is not installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "platform/core/Random.h"
#include "storage/Base64.h"
#include "storage/Crypt.h"
#include "storage/CryptSettings.h"
#include "storage/StorageError.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Platform::LogLevel;
using Talvo::Engine::Crypt;
using Talvo::Engine::CryptSettings;
using Talvo::Engine::StorageError;
using Talvo::Engine::Base64::Decode;
using Talvo::Engine::Base64::Encode;
using namespace StorageTest;

// The int 7 encrypted under the test keys with the vector 0F1E..F0, made with the openssl tool.
const std::string SevenUnderTestKeys = "Dx4tPEtaaXiHlqW0w9Lh8PPATxMAG+YT42oHr3QFJ6A=";

// GoogleTest builds a new fixture for each test, so a key base switched or a warning logged in one
// test does not reach another.
class CryptTest : public ::testing::Test {
protected:
    QuiverTest::TempDataFolder folder;
    QuiverTest::LogCapture log;
    // Must stay declared before crypt. Members are built in this order, and a default Crypt throws
    // when no settings are in force.
    ScopedTestKeys keys;
    Crypt crypt;

    // Gives the raw plaintext with its zero tail, or an empty image when decryption fails, so that
    // a comparison fails instead of reading an empty optional. The text must be valid Base64.
    Bytes DecryptedImage(const std::string& encrypted) {
        auto plain = crypt.Decrypt(*Decode(encrypted));
        return plain ? *plain : Bytes{};
    }
};

// ---- key derivation ------------------------------------------------------------------------

TEST_F(CryptTest, HmacMatchesPublishedVectors) {
    // RFC 4231 test case 2, and the HMAC of nothing under an empty key.
    EXPECT_EQ(Hex(crypt.GenerateSHA256Byte("what do ya want for nothing?", "Jefe")),
              "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
    // The message is the first argument and the key the second. With both empty this call cannot
    // tell them apart; the one above can.
    EXPECT_EQ(Hex(crypt.GenerateSHA256Byte("", "")),
              "B613679A0814D9EC772F95D778C35FC5FF1697C493715653C6C712144292C5AD");
}

TEST_F(CryptTest, DefaultsComeFromTheSettings) {
    EXPECT_EQ(crypt.secretKey(), TestSecretKey);
    EXPECT_EQ(Crypt::DefaultKeyBase(), TestKeyBase);
    CryptSettings::Reset();
    EXPECT_THROW(Crypt(), StorageError);
    // This object was built while keys were in force, yet it throws too: the settings are needed
    // when encrypting with the default key base, not only at construction.
    EXPECT_THROW(crypt.Encrypt(1), StorageError);
}

TEST_F(CryptTest, DecryptsAFixedValueMadeByTheOpensslTool) {
    EXPECT_EQ(crypt.DecryptInt(SevenUnderTestKeys), 7);
    EXPECT_EQ(crypt.DecryptInt(*Decode(SevenUnderTestKeys)), 7);
    // Another object with the same secret derives the same key: nothing random goes into it.
    Crypt other(TestSecretKey);
    EXPECT_EQ(other.DecryptInt(SevenUnderTestKeys), 7);
}

TEST_F(CryptTest, ShippedKeysReadValuesWrittenByEarlierBuilds) {
    std::string error;
    ASSERT_TRUE(CryptSettings::LoadFromFile(ShippedSettingsPath(), error)) << error;
    // Built after the load on purpose: the fixture's crypt already holds the test secret and could
    // not read these values.
    Crypt shipped;
    // The int 42 and the text "stageId", encrypted with the game's keys by the openssl tool.
    EXPECT_EQ(shipped.DecryptInt("ABEiM0RVZneImaq7zN3u/wxgSrnHgJyivx/XIB/wuWI="), 42);
    EXPECT_EQ(shipped.DecryptString("ABEiM0RVZneImaq7zN3u/whKaYl5P3R4zfwwisYDymw="), "stageId");
    EXPECT_EQ(log.Lines().size(), 0u);
}

// ---- typed values --------------------------------------------------------------------------

template <class T>
struct TypedCase;

// Ties a value type to its sample values and to the pair of decrypt functions for it: Name is
// pasted onto Decrypt, so Bool gives DecryptBool. The span cast selects the overload for bytes
// rather than the one for text. The samples are the variable arguments because they contain
// commas.
#define TYPED_CASE(T, Name, ...)                                                                                   \
    template <>                                                                                                    \
    struct TypedCase<T> {                                                                                          \
        static std::vector<T> Values() { return {__VA_ARGS__}; }                                                   \
        static T FromText(Crypt& c, const std::string& s) { return c.Decrypt##Name(s); }                           \
        static T FromBytes(Crypt& c, const Bytes& b) { return c.Decrypt##Name(std::span<const std::uint8_t>(b)); } \
    }

using Limits16 = std::numeric_limits<std::int16_t>;
using Limits32 = std::numeric_limits<std::int32_t>;
using Limits64 = std::numeric_limits<std::int64_t>;
TYPED_CASE(bool, Bool, false, true);
// One UTF-16 unit is stored as two bytes: U+00E9 gives E9 00, not its UTF-8 form.
TYPED_CASE(char16_t, Char, u'\0', u'A', u'\u00E9', u'\uFFFF');
// 0x0102 has two different bytes, so a swapped order would show: its image is 02 01. Zero and -1
// look the same either way round.
TYPED_CASE(std::int16_t, Short, 0, -1, Limits16::min(), Limits16::max(), 0x0102);
TYPED_CASE(std::uint16_t, UShort, 0, 1, 0xFFFF, 0x0102);
TYPED_CASE(std::int32_t, Int, 0, 1, -1, Limits32::min(), Limits32::max(), 0x01020304);
TYPED_CASE(std::uint32_t, UInt, 0u, 1u, 0xFFFFFFFFu, 0x01020304u);
TYPED_CASE(std::int64_t, Long, 0, -1, Limits64::min(), Limits64::max(), 0x0102030405060708);
TYPED_CASE(std::uint64_t, ULong, 0u, 0xFFFFFFFFFFFFFFFFu, 0x0102030405060708u);
// Includes values that == cannot judge: NaN differs from itself, and -0.0 equals 0.0. The round
// trip therefore compares byte images.
TYPED_CASE(float, Float, 0.0f, -0.0f, 1.5f, -3.25e-20f, std::numeric_limits<float>::infinity(),
           std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min());
TYPED_CASE(double, Double, 0.0, -0.0, 0.1, -1e300, std::numeric_limits<double>::infinity(),
           std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min());
#undef TYPED_CASE

// The little-endian image the value must be encrypted as.
template <class T>
Bytes ImageOf(T value) {
    // A bool is handled apart because the choice of Bits below has no one-byte type; a size of 1
    // would fall through to the 64-bit one.
    if constexpr (std::is_same_v<T, bool>) {
        return {static_cast<std::uint8_t>(value ? 1 : 0)};
    } else {
        using Bits = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        Bits bits;
        // Copies the bit pattern unconverted, which keeps the sign of -0.0 and the payload of a
        // NaN.
        std::memcpy(&bits, &value, sizeof(T));
        Bytes image;
        // Takes the lowest byte first by shifting, so the image is the same on a host of either
        // byte order: 0x01020304 gives 04 03 02 01. The cast is there because a 16-bit value is
        // widened to int by the shift.
        for (std::size_t i = 0; i < sizeof(T); ++i, bits = static_cast<Bits>(bits >> 8))
            image.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        return image;
    }
}

// Adds nothing to the fixture; it exists because a typed suite needs a class template to
// instantiate once per value type.
template <class T>
class CryptTypedTest : public CryptTest {};
using ValueTypes = ::testing::Types<bool, char16_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                                    std::int64_t, std::uint64_t, float, double>;
TYPED_TEST_SUITE(CryptTypedTest, ValueTypes);

TYPED_TEST(CryptTypedTest, RoundTripsThroughTextAndBytesWithItsLittleEndianImage) {
    using T = TypeParam;
    for (const T value : TypedCase<T>::Values()) {
        SCOPED_TRACE(Hex(ImageOf(value)));
        // The explicit this-> is required: the base class depends on the type parameter, so its
        // members are not found by plain name.
        const std::string encrypted = this->crypt.Encrypt(value);
        // Every value image fits in one block: 32 bytes, 44 Base64 characters ending in one "=".
        ASSERT_EQ(encrypted.size(), 44u);
        EXPECT_EQ(encrypted.back(), '=');
        // 32 bytes are ten groups of three with two left over. Those two give three characters and
        // a single "=", so index 42, the last but one, is still data.
        EXPECT_NE(encrypted[42], '=');

        const Bytes image = ImageOf(value);
        Bytes expected = image;
        // The raw decrypt keeps the length of the ciphertext, so an int's four bytes come back
        // followed by twelve zeros.
        expected.resize(16, 0);
        EXPECT_EQ(Hex(this->DecryptedImage(encrypted)), Hex(expected));

        EXPECT_EQ(ImageOf(TypedCase<T>::FromText(this->crypt, encrypted)), image);
        EXPECT_EQ(ImageOf(TypedCase<T>::FromBytes(this->crypt, *Decode(encrypted))), image);
    }
    EXPECT_EQ(this->log.Lines().size(), 0u);
}

TEST_F(CryptTest, AnyNonZeroByteDecryptsAsTrue) {
    // Encrypting a bool yields only 0 or 1, so a 2 has to be put in as raw bytes.
    const Bytes two{2};
    const auto encrypted = crypt.Encrypt(std::span<const std::uint8_t>(two));
    ASSERT_TRUE(encrypted);
    EXPECT_TRUE(crypt.DecryptBool(std::span<const std::uint8_t>(*encrypted)));
    EXPECT_TRUE(crypt.DecryptBool(Encode(*encrypted)));
}

TEST_F(CryptTest, NumbersIgnoreTheZeroTailAndTrailingBytes) {
    // A long plaintext read as an int gives its first four bytes.
    const Bytes long_plain{0x2A, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // 2A 00 00 00, low byte first, is 42. The FF bytes behind it would change the result if more
    // than four were read.
    EXPECT_EQ(crypt.DecryptInt(std::span<const std::uint8_t>(*crypt.Encrypt(long_plain))), 42);
}

// ---- texts and lengths ---------------------------------------------------------------------

TEST_F(CryptTest, TextsRoundTripAndLoseOnlyTrailingNuls) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Padding comes back as zeros, so NULs at the end of a text cannot be told from it and are
    // dropped, while one in the middle stays. Sixteen NULs fill a block and gain a whole block of
    // padding: 32 zeros, read as an empty text. The explicit lengths are needed because a plain
    // literal would end at its first NUL.
    const Case cases[] = {
        {"", ""},
        {"stageId", "stageId"},
        {"Grüße, \xE7\x9F\xA2 and \xF0\x9F\x8F\xB9", "Grüße, \xE7\x9F\xA2 and \xF0\x9F\x8F\xB9"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {std::string("abc\0\0", 5), "abc"},
        {std::string(16, '\0'), ""},
        {std::string(100, 'x'), std::string(100, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(BytesOf(c.in)));
        const std::string encrypted = crypt.Encrypt(c.in);
        EXPECT_EQ(crypt.DecryptString(encrypted), c.out);
        EXPECT_EQ(crypt.DecryptString(std::span<const std::uint8_t>(*Decode(encrypted))), c.out);
    }
    // A literal is a char pointer, which C++ converts to bool more readily than to std::string.
    // This check makes sure it is encrypted as text.
    EXPECT_EQ(crypt.DecryptString(crypt.Encrypt("literal")), "literal");
}

TEST_F(CryptTest, EncryptedLengthIsVectorPlusPaddedBlocks) {
    for (const std::size_t n : {0u, 1u, 4u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        SCOPED_TRACE(n);
        // The filler is not zero, so the end of the plaintext can be told from the zeros behind
        // it.
        const Bytes plain(n, 0xAB);
        const auto encrypted = crypt.Encrypt(plain);
        ASSERT_TRUE(encrypted);
        // At least one byte of padding is added, so a full block gains another: 15 bytes give 16 +
        // 16 = 32, but 16 bytes give 16 + 32 = 48. Empty input still takes one block.
        EXPECT_EQ(encrypted->size(), 16 + 16 * (n / 16 + 1));
        // The result is as long as the ciphertext: the plaintext, then zeros where padding was.
        const auto decrypted = crypt.Decrypt(*encrypted);
        ASSERT_TRUE(decrypted);
        Bytes expected = plain;
        expected.resize(16 * (n / 16 + 1), 0);
        EXPECT_EQ(*decrypted, expected);
    }
}

TEST_F(CryptTest, EqualValuesNeverEncryptAlike) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(crypt.Encrypt(5));
    // A set drops duplicates, so it reaches 200 only if all the results differ.
    EXPECT_EQ(seen.size(), 200u);
    for (const std::string& encrypted : seen) EXPECT_EQ(crypt.DecryptInt(encrypted), 5);
}

// 40,100 vectors of 128 random bits: the chance of any repeat is about 40100^2 / 2^129, nil;
// a vector made from 24 random bits would repeat about 40100^2 / 2^25 = 48 times.
TEST_F(CryptTest, VectorsNeverRepeatAndDoNotFollowTheEngineSeed) {
    const Bytes plain = BytesOf("v");
    std::set<Bytes> vectors;
    for (int i = 0; i < 40100; ++i) {
        const auto encrypted = crypt.Encrypt(plain);
        ASSERT_TRUE(encrypted);
        // Only the first 16 bytes, the vector, are collected, so the count shows repeated vectors
        // directly.
        vectors.insert(Bytes(encrypted->begin(), encrypted->begin() + 16));
    }
    EXPECT_EQ(vectors.size(), 40100u);

    // Two runs with one seed write different vectors: the seed is for gameplay, not secrets.
    Platform::Random::Seed(99);
    const auto first = crypt.Encrypt(plain);
    // Seeding again puts the engine's generator back to the same state; a vector drawn from it
    // would now equal the first one.
    Platform::Random::Seed(99);
    const auto second = crypt.Encrypt(plain);
    ASSERT_TRUE(first && second);
    EXPECT_NE(Bytes(first->begin(), first->begin() + 16), Bytes(second->begin(), second->begin() + 16));
}

TEST_F(CryptTest, EncryptingLeavesTheSeededRandomSequenceAlone) {
    // A seeded run repeats exactly whether or not it saves in between.
    auto draws = [&](bool encryptInBetween) {
        // Draws three values, optionally encrypts five times, then draws three more. If encrypting
        // took even one number from the engine's generator, the last three would shift and the two
        // runs would differ.
        Platform::Random::Seed(2024);
        std::vector<float> values;
        for (int i = 0; i < 3; ++i) values.push_back(Platform::Random::Value());
        if (encryptInBetween) {
            for (int i = 0; i < 5; ++i) EXPECT_FALSE(crypt.Encrypt(std::int32_t{i}).empty());
        }
        for (int i = 0; i < 3; ++i) values.push_back(Platform::Random::Value());
        return values;
    };
    EXPECT_EQ(draws(true), draws(false));
}

TEST_F(CryptTest, AnExplicitKeyBaseIsUsedBothWays) {
    EXPECT_EQ(crypt.DecryptInt(SevenUnderTestKeys), 7);
    const Bytes plain = BytesOf("key base");
    const auto encrypted = crypt.Encrypt(plain, "OtherKeyBas2");
    ASSERT_TRUE(encrypted);
    auto decrypted = crypt.Decrypt(*encrypted, "OtherKeyBas2");
    ASSERT_TRUE(decrypted);
    // "key base" is 8 bytes, and the decrypted block has 16 with zeros at the end; the tail is cut
    // before comparing.
    decrypted->resize(plain.size());
    EXPECT_EQ(*decrypted, plain);
    // Switching key bases, and a failure in between, leave the object working.
    EXPECT_FALSE(crypt.Decrypt(*Decode(SevenUnderTestKeys), "OtherKeyBas2").has_value());
    // The call just above used another key base and failed. The default one must be back in use
    // here, for reading and then for writing.
    EXPECT_EQ(crypt.DecryptInt(SevenUnderTestKeys), 7);
    EXPECT_EQ(crypt.DecryptInt(crypt.Encrypt(8)), 8);
    // The one warning belongs to the single failed decrypt; none of the others may add to it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// ---- damaged and foreign input -------------------------------------------------------------

TEST_F(CryptTest, DamagedOrForeignBytesGiveNoneAndOneWarning) {
    // A fixed value rather than a fresh encryption: whether the bytes produced by a wrong key pass
    // the padding check depends on the data, and this way the outcome is the same in each run.
    const Bytes seven = *Decode(SevenUnderTestKeys);
    Bytes flippedPadding = seven;
    // Changing one bit of a ciphertext block scrambles the whole block it decrypts to, padding
    // included. The same change in the vector would alter a single plaintext bit.
    flippedPadding.back() ^= 0x01;
    struct Case {
        const char* name;
        Bytes data;
        std::string keyBase;
        std::string secret;
        const char* warningMentions;
    };
    // The length rows sit around the limits: 15 bytes is one short of a vector, 31 and 33 leave a
    // part block. The vector alone is refused as well, since even an empty plaintext has one block
    // of ciphertext.
    const Case cases[] = {
        {"empty", {}, TestKeyBase, TestSecretKey, "shorter than its 16-byte initialisation vector"},
        {"15 bytes", Bytes(15, 1), TestKeyBase, TestSecretKey, "shorter than its 16-byte initialisation vector"},
        {"vector only", Bytes(seven.begin(), seven.begin() + 16), TestKeyBase, TestSecretKey, "whole number"},
        {"part block", Bytes(seven.begin(), seven.end() - 1), TestKeyBase, TestSecretKey, "whole number"},
        {"extra byte",
         [&] {
             Bytes b = seven;
             b.push_back(0);
             return b;
         }(),
         TestKeyBase, TestSecretKey, "whole number"},
        {"bad padding", flippedPadding, TestKeyBase, TestSecretKey, "bad decrypt"},
        {"other key base", seven, "OtherKeyBas2", TestSecretKey, "bad decrypt"},
        {"other secret key", seven, TestKeyBase, "OtherSecret2", "bad decrypt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all rows, so it is emptied before each to make the count of one
        // hold for that row.
        log.Clear();
        Crypt reader(c.secret);
        EXPECT_FALSE(reader.Decrypt(c.data, c.keyBase).has_value());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(c.warningMentions), std::string::npos) << log.Lines()[0].text;
        // A warning must give away neither the test secret nor the key base that was tried.
        EXPECT_EQ(log.Lines()[0].text.find(TestSecretKey), std::string::npos);
        EXPECT_EQ(log.Lines()[0].text.find(c.keyBase), std::string::npos);
    }
}

TEST_F(CryptTest, TypedDecryptsThrowOnBadBase64WithoutDecrypting) {
    // Decoding is strict: wrong lengths, a misplaced or surplus "=", white space and characters
    // outside the alphabet are all refused. The last entry is a good value without its final "=",
    // 43 characters instead of 44.
    for (const std::string& bad : std::vector<std::string>{"A", "ABC", "ABCD=", "AB=D", "A===", "Zm9v\n", "Zm 9v",
                                                           "Zm9v!!!!", SevenUnderTestKeys.substr(0, 43)}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(crypt.DecryptInt(bad), StorageError);
        EXPECT_THROW(crypt.DecryptString(bad), StorageError);
    }
    // The raw decrypt warns about bytes it cannot read, and a lenient decoder would have passed it
    // some, such as the three bytes of "Zm9v". A quiet log shows it was not reached.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(CryptTest, TypedDecryptsThrowWhenTheBytesDoNotDecrypt) {
    Crypt foreign("OtherSecret2");
    try {
        foreign.DecryptInt(SevenUnderTestKeys);
        // Without this line the test would also pass if the decrypt returned a number.
        FAIL() << "a foreign value decrypted";
    } catch (const StorageError& e) {
        // The error names the type that was asked for, which tells the reader of a log which read
        // went wrong.
        EXPECT_NE(std::string(e.what()).find("an int"), std::string::npos) << e.what();
    }
    EXPECT_THROW(foreign.DecryptString(std::span<const std::uint8_t>(Bytes(10, 0))), StorageError);
    // One warning for each failed decrypt: the raw decrypt logs it, then the typed one throws.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(CryptTest, KeptFailuresAreHandedToTheOwnerInsteadOfLogged) {
    Crypt foreign("OtherSecret2");
    // Must come before the failures it is to collect. From here on they are stored in this object,
    // and the log stays empty.
    foreign.KeepFailures();
    EXPECT_THROW(foreign.DecryptInt(SevenUnderTestKeys), StorageError);
    EXPECT_FALSE(foreign.Decrypt(Bytes(15, 1), TestKeyBase).has_value());
    EXPECT_EQ(log.Lines().size(), 0u);
    const std::string kept = foreign.KeptFailures();
    // the two failures in order, one "; " between them
    const std::size_t between = kept.find("; ");
    ASSERT_NE(between, std::string::npos) << kept;
    EXPECT_NE(kept.find("bad decrypt"), std::string::npos) << kept;
    EXPECT_LT(kept.find("bad decrypt"), between) << kept;
    // Searching from the separator onwards proves the order: the failed int comes before it, the
    // 15 bytes after it.
    EXPECT_NE(kept.find("shorter than its 16-byte initialisation vector", between), std::string::npos) << kept;
    EXPECT_EQ(kept.find(TestSecretKey), std::string::npos);

    // Kept failures belong to one object, so those of foreign do not appear here.
    Crypt fresh;
    EXPECT_EQ(fresh.KeptFailures(), "") << "an object that keeps nothing has nothing kept";
}

// ---- against an implementation we did not write ---------------------------------------------

class CryptOpensslToolTest : public CryptTest {
protected:
    // Skipping in SetUp keeps the test body from running, so no test tries to start a tool that is
    // not there.
    void SetUp() override {
        if (!OpensslAvailable()) GTEST_SKIP() << "the openssl command-line tool is not installed";
    }

    // The AES key as the tool derives it: HMAC-SHA256 of the key base under the secret key.
    std::string ToolKeyHex() {
        // The tool hashes the file byte for byte, so it must hold the key base alone; a line break
        // at the end would give a different key.
        WriteFileBytes(folder.Path() + "/keybase.txt", BytesOf(TestKeyBase));
        std::string hex;
        EXPECT_EQ(RunOpenssl(
                      "mac -digest SHA256 -macopt key:" + TestSecretKey + " -in " + folder.Path() + "/keybase.txt HMAC",
                      folder.Path(), &hex),
                  0);
        return hex;
    }

    // Decrypts our encrypted value with the tool; the plaintext, or nothing when it refuses.
    Bytes ToolDecrypt(const Bytes& encrypted) {
        // Needs at least the 16 bytes of the vector. The tool takes the vector as an argument and
        // only the ciphertext as a file, so our layout is split here.
        const Bytes iv(encrypted.begin(), encrypted.begin() + 16);
        WriteFileBytes(folder.Path() + "/cipher.bin", Bytes(encrypted.begin() + 16, encrypted.end()));
        const int status = RunOpenssl("enc -d -aes-256-cbc -K " + ToolKeyHex() + " -iv " + Hex(iv) + " -in " +
                                          folder.Path() + "/cipher.bin -out " + folder.Path() + "/plain.bin",
                                      folder.Path());
        return status == 0 ? ReadFileBytes(folder.Path() + "/plain.bin") : Bytes{};
    }

    // Encrypts with the tool under the given vector; our layout: vector, then ciphertext.
    Bytes ToolEncrypt(const Bytes& plain, const Bytes& iv) {
        WriteFileBytes(folder.Path() + "/plain.bin", plain);
        // A failure here is recorded but does not stop the helper; the caller goes on with
        // whatever the cipher file holds.
        EXPECT_EQ(RunOpenssl("enc -aes-256-cbc -K " + ToolKeyHex() + " -iv " + Hex(iv) + " -in " + folder.Path() +
                                 "/plain.bin -out " + folder.Path() + "/cipher.bin",
                             folder.Path()),
                  0);
        Bytes layout = iv;
        const Bytes cipher = ReadFileBytes(folder.Path() + "/cipher.bin");
        layout.insert(layout.end(), cipher.begin(), cipher.end());
        return layout;
    }
};

TEST_F(CryptOpensslToolTest, DerivesTheSameKey) {
    EXPECT_EQ(Hex(crypt.GenerateSHA256Byte(TestKeyBase, TestSecretKey)), ToolKeyHex());
}

TEST_F(CryptOpensslToolTest, ToolDecryptsWhatWeEncrypt) {
    // The tool removes the padding itself, so the four bytes of the int come back without the zero
    // tail that our own decrypt leaves.
    EXPECT_EQ(Hex(ToolDecrypt(*Decode(crypt.Encrypt(5)))), "05000000");
    const std::string text = "a text that spans three AES blocks, 45 bytes";
    EXPECT_EQ(ToolDecrypt(*Decode(crypt.Encrypt(text))), BytesOf(text));
    EXPECT_EQ(ToolDecrypt(*Decode(crypt.Encrypt(std::string()))), Bytes{});
}

TEST_F(CryptOpensslToolTest, WeDecryptWhatTheToolEncrypts) {
    const Bytes iv = FromHex("00112233445566778899AABBCCDDEEFF");
    // D2 04 00 00, low byte first, is 0xD2 + 4 * 256 = 210 + 1024 = 1234.
    EXPECT_EQ(crypt.DecryptInt(std::span<const std::uint8_t>(ToolEncrypt({0xD2, 0x04, 0, 0}, iv))), 1234);
    const std::string text = "sixteen bytes!!!";
    const Bytes layout = ToolEncrypt(BytesOf(text), iv);
    // The text fills one block exactly, so the tool adds a full block of padding: 16 for the
    // vector, 16 for the text and 16 more make 48.
    EXPECT_EQ(layout.size(), 48u);
    EXPECT_EQ(crypt.DecryptString(Encode(layout)), text);
    EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
