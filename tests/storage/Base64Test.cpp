/*
 * Checks Base64 encoding and decoding against known pairs, the standard alphabet and output
 * without line breaks, and a list of malformed texts for which Decode must return an empty
 * optional.
 */
#include <gtest/gtest.h>

#include "storage/Base64.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using namespace Talvo::Engine;
using StorageTest::BytesOf;

TEST(Base64Test, MatchesThePublishedVectorsBothWays) {
    // RFC 4648, section 10.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), text);
        const auto decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, BytesOf(plain));
    }
}

TEST(Base64Test, UsesTheStandardAlphabetWithoutLineBreaks) {
    // The 24 bits regroup as 62, 63, 62, 63, the two values whose characters differ in the
    // URL-safe alphabet.
    const StorageTest::Bytes bytes{0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::Encode(bytes), "+/+/");
    // 100 bytes give 136 characters, well past the 76 at which MIME encoders break lines.
    const StorageTest::Bytes long_input(100, 0);
    EXPECT_EQ(Base64::Encode(long_input).find('\n'), std::string::npos);
    EXPECT_EQ(*Base64::Decode(Base64::Encode(long_input)), long_input);
}

TEST(Base64Test, RejectsEverythingThatIsNotOneText) {
    for (const char* bad : {"Z", "Zg", "Zg=", "Zg===", "=Zg=", "Z=g=", "Zg=a", "====", "Zm9v\n", " Zm9v", "Zm 9",
                            "Zm9-", "Zm9_", "Zm9\xC3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::Decode(bad).has_value());
    }
}

}  // namespace
