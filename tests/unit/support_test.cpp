/*
 * Checks the helpers for text conversion, splitting, whole-file reading and SHA-256 at the lengths
 * where their handling changes. The fake platform supplies the files, the conversion failures and
 * the report of SHA instructions, so each test sets those before it calls the helper. Results are
 * compared in full, including what a failed read leaves in the buffer.
 */
#include "fixtures.h"

#include "support/sha256.h"
#include "support/text.h"
#include "support/whole_file.h"

using namespace std::string_literals;

namespace {

using TextConversion = OnFakePlatform;
using WholeFile = OnFakePlatform;

TEST_F(TextConversion, WidestCharactersFitOnBothSidesOfTheStackLimit) {
    // A euro sign is one UTF-16 unit but three UTF-8 bytes, the most that one unit can need: 1023
    // units become 3069 bytes. An output buffer sized by the input length would be too small.
    for (const std::size_t length : {0U, 1U, 1023U, 1024U, 5000U}) {
        std::string euros;
        for (std::size_t i = 0; i < length; ++i) {
            euros += "€";
        }
        EXPECT_EQ(toUtf8(std::u16string(length, u'€')), euros);
        EXPECT_EQ(toUtf16(std::string(length, 'a')), std::u16string(length, u'a'));
    }
}

TEST_F(TextConversion, StopsAtTheFirstNul) {
    // The s suffix keeps the NUL and the text after it in the string, so the cut at "ab" is made
    // by the conversion and not by the literal.
    EXPECT_EQ(toUtf8(u"ab\0cd"s), "ab");
    EXPECT_EQ(toUtf16("ab\0"s + std::string(2000, 'x')), u"ab");
}

TEST_F(TextConversion, FailureGivesTheErrorTextForItsLength) {
    system.conversionsFail = true;
    EXPECT_EQ(toUtf8(std::u16string(1023, u'a')), "TRVSConv_ERROR1");
    EXPECT_EQ(toUtf8(std::u16string(1024, u'a')), "TRVSConv_ERROR2");
    EXPECT_EQ(toUtf16(std::string(1023, 'a')), u"TRVSConv_ERROR3");
    EXPECT_EQ(toUtf16(std::string(1024, 'a')), u"TRVSConv_ERROR4");
    // Empty input gives empty text even while conversions fail.
    EXPECT_EQ(toUtf8({}), "");
}

TEST(SplitString, KeepsEmptyItems) {
    EXPECT_EQ(splitString("", "|"), Texts{""});
    EXPECT_EQ(splitString("a", "|"), Texts{"a"});
    // Four separators give five items, as the ends count too.
    EXPECT_EQ(splitString("|a||b|", "|"), (Texts{"", "a", "", "b", ""}));
}

TEST_F(WholeFile, IsTrueOnlyWhenEveryByteWasRead) {
    const struct {
        fake::File file;
        bool result;
        std::string buffer;
    } cases[] = {
        {{.bytes = "a\r\n\0b"s}, true, "a\r\n\0b"s},
        {{}, true, ""},
        {{.bytes = "abc", .opens = false}, false, "?"},
        {{.bytes = "abc", .tellsPosition = false}, false, "?"},
        {{.bytes = "abcd", .readableBytes = 2}, false, "ab\0\0"s},
    };
    for (const auto& [file, result, expected] : cases) {
        system.files["file"] = file;
        // The '?' shows whether the buffer was touched. It survives a failed open or position
        // query, but a short read leaves the full size: 2 of 4 bytes, then two zeros.
        std::vector<char> buffer{'?'};
        EXPECT_EQ(readWholeFile(u"file", buffer), result);
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
    }
}

// With the processor's SHA instructions and without.
class Sha256 : public OnFakePlatform, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(ShaInstructions, Sha256, testing::Bool());

bool processorHasShaInstructions() {
#ifdef __x86_64__
    return __builtin_cpu_supports("sha");
#else
    return false;
#endif
}

TEST_P(Sha256, MatchesKnownDigestsAroundThePaddingLimits) {
    // The flag set below only changes what the platform reports. The instructions themselves need
    // a real processor that has them.
    if (GetParam() && !processorHasShaInstructions()) {
        GTEST_SKIP() << "this processor has no SHA instructions";
    }
    system.hasShaInstructions = GetParam();
    // Padding adds one marker byte and an 8-byte length: 55 + 1 + 8 fills a 64-byte block exactly,
    // while 56 bytes already need a second block.
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {55, "4360c08f65b8587805be341bb5578175f084778be8516ca7d454bb777c392817"},
        {56, "122c3722de62b26d87b9c9052858242407aa9bf046f765b4f068b91aac77810d"},
        {64, "c474a957abb73dee49898fdd83f1c6bbee90ea6044f30087a106653afd613297"},
        {100000, "9d2fb1da5fb3f30998b7610243857ac530769bf698335e4a20f53141495e8c70"},
    };
    for (const auto& [length, digest] : cases) {
        EXPECT_EQ(sha256Hex(std::string(length, '\xE9').data(), length), "0x" + digest) << length;
    }
    // Bytes that differ, from an odd address on.
    EXPECT_EQ(sha256Hex(pattern(1001).data() + 1, 1000),
              "0x8ffab31806fb1daf24cd5f368a2e545c8de85594d05282f4e140ce3a5f4aaedb");
}

} // namespace
