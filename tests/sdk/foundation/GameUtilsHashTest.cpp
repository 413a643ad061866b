#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/data/GameUtilsHash.h"
#include "sdk/foundation/components/Utf16.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
namespace Utf16 = Quorvin::SDK::Utilities::Utf16;
using Quorvin::SDK::FormatException;

namespace {

TEST(KnuthHashTest, WorkedTextsAreBitExactOverUtf16CodeUnits) {
    struct Row {
        const char* name;
        std::string text;
        uint64_t hash;
    };
    const Row rows[] = {
        {"empty", "", 3074457345618258791ULL},
        {"abc", "abc", 5237964368772089671ULL},
        // U+1F600 is hashed as its two surrogates D83D DE00, not as one code point or four bytes.
        {"outside the basic plane", "a\xF0\x9F\x98\x80", 16510974638180232853ULL},
        // U+00E9 is one code unit, not its two UTF-8 bytes.
        {"accented", "\xC3\xA9t\xC3\xA9", 14802942778392198059ULL},
        {"long group name", "GroupNameLongerThanSixteen", 3526844520397622111ULL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GameUtils::KnuthHash(row.text), row.hash);
        EXPECT_EQ(GameUtils::KnuthHash(std::u16string_view(Utf16::FromUtf8(row.text))), row.hash);
    }
    // The analytics funnel keeps the first two digits of the unsigned decimal text.
    EXPECT_EQ(std::to_string(GameUtils::KnuthHash("GroupNameLongerThanSixteen")).substr(0, 2), "35");
}

TEST(KnuthHashTest, HashIsTheUrlSafeBase64OfTheDecimalDigits) {
    EXPECT_EQ(GameUtils::Hash("abc"), "NTIzNzk2NDM2ODc3MjA4OTY3MQ");
    EXPECT_EQ(GameUtils::Base64UriSafeDecode(GameUtils::Hash("")),
              (std::vector<uint8_t>{'3', '0', '7', '4', '4', '5', '7', '3', '4', '5', '6', '1', '8', '2', '5', '8', '7',
                                    '9', '1'}));
}

TEST(Base64Test, EncodingForms) {
    const std::vector<uint8_t> fbff = {0xFB, 0xFF};
    EXPECT_EQ(GameUtils::Base64EncodeBytes(fbff), "+/8=");
    EXPECT_EQ(GameUtils::Base64UriSafeEncode(fbff), "-_8");
    EXPECT_EQ(GameUtils::Base64UriSafeEncode({}), "");
    EXPECT_EQ(GameUtils::Base64Encode("h\xC3\xA9llo?>"), "aMOpbGxvPz4=");
    // The no-slash form replaces only "/": "+" and the padding stay.
    EXPECT_EQ(GameUtils::Base64Encode("<<\?\?\?>>"), "PDw/Pz8+Pg==");
    EXPECT_EQ(GameUtils::Base64NoSlashEncode("<<\?\?\?>>"), "PDw_Pz8+Pg==");
    EXPECT_EQ(GameUtils::Base64NoSlashDecode("PDw_Pz8+Pg=="), "<<\?\?\?>>");
}

TEST(Base64Test, UriSafeDecodeRestoresPaddingFromTheLength) {
    struct Row {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    const Row rows[] = {
        {"-_8", {0xFB, 0xFF}},                  // 3 mod 4: one "="
        {"YWJjZA", {'a', 'b', 'c', 'd'}},       // 6 (2 mod 4): two "="
        {"YWJjZGU", {'a', 'b', 'c', 'd', 'e'}},  // 7 (3 mod 4): one "="
        {"YWJj", {'a', 'b', 'c'}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(GameUtils::Base64UriSafeDecode(row.text), row.bytes);
    }
}

TEST(Base64Test, MalformedTextRaisesFormatException) {
    const char* bad[] = {"YWJjZ", "YW=j", "Y===", "YW*j", "a"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(GameUtils::Base64DecodeBytes(text), FormatException);
    }
    EXPECT_THROW(GameUtils::Base64UriSafeDecode("YWJjZ"), FormatException);  // 1 mod 4 gets no padding
    EXPECT_THROW(GameUtils::Base64Decode("@@@@"), FormatException);
    // White space inside the text is skipped, as the platform's decoder does.
    EXPECT_EQ(GameUtils::Base64Decode("YW Jj\r\nZA=="), "abcd");
}

TEST(Base64Test, DecodedIllFormedUtf8BecomesReplacementCharacters) {
    // c3 bb ff: a valid U+00FB, then a byte that can start nothing.
    EXPECT_EQ(GameUtils::Base64Decode("w7v/"), "\xC3\xBB\xEF\xBF\xBD");
    EXPECT_EQ(GameUtils::Base64Decode(GameUtils::Base64Encode("\xE2\x82\xAC ok")), "\xE2\x82\xAC ok");
}

TEST(Utf16Test, IllFormedUtf8AndLoneSurrogates) {
    // A truncated three-byte sequence is one U+FFFD; the next character survives.
    EXPECT_EQ(Utf16::FromUtf8("\xE2\x82x"), (std::u16string{0xFFFD, u'x'}));
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{0xD83D, u'a'}), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8("a\xF0\x9F\x98\x80")), "a\xF0\x9F\x98\x80");
}

}  // namespace
