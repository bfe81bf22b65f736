/*
 * Checks how parameter values become text, for each way of display and for format strings that
 * come from the engine. The local format() calls formatParamValue() on a marked buffer, so a
 * refusal can be told from an empty text. Format strings fit for a single floating-point value
 * must read as with printf, and the others give way to the plain value.
 */
#include "fixtures.h"

#include "clap/value_text.h"

#include <cstdio>

namespace {

const std::string unwritten = "unwritten";

std::string format(const EngineParamInfo& info, float v, std::size_t capacity = 2000) {
    std::string buffer = unwritten;
    // Growing the string fills it with NULs behind the marker. An untouched buffer therefore reads
    // "unwritten", and the search for the end finds a NUL.
    buffer.resize(2000);
    const bool written = formatParamValue(info, buffer.data(), v, capacity);
    buffer.resize(buffer.find('\0'));
    // The return value has to agree with the buffer: true exactly when the marker is gone.
    EXPECT_EQ(written, buffer != unwritten);
    return buffer;
}

TEST(ValueText, EachKindWritesItsOwnWay) {
    // With displayKind left at 0, valueType decides. Type 1 rounds halves upwards: 2.5 gives 3,
    // -0.5 gives 0. For 0.49999997 a float sum with 0.5 would round up to 1, but 0 is expected.
    // Kind 1 adds offValue before scaling, (0.5 + 2) * 10 = 25, and kind 11 after it, 0.5 * 10 + 2
    // = 7.
    const struct {
        EngineParamInfo info;
        std::vector<std::pair<float, std::string>> texts;
    } cases[] = {
        {{.valueType = 0}, {{-1.5F, "-1.500000"}, {-notANumber, "nan"}}},
        {{.valueType = 4}, {{2, "2.000000"}}},
        {{.valueType = 5}, {{2, "2.000000"}}},
        {{.valueType = 1},
         {{2.5F, "3"},
          {-0.5F, "0"},
          {-0.6F, "-1"},
          {0.49999997F, "0"},
          {3e9F, "-2147483648"},
          {notANumber, "-2147483648"}}},
        {{.valueType = 2, .offValue = 1}, {{0, "False"}, {1, "True"}, {notANumber, "True"}}},
        {{.valueType = 3, .itemNames = "a||%s"},
         {{-0.4F, "a"}, {1, ""}, {2.4F, "%s"}, {3, unwritten}, {-1, unwritten}}},
        {{.valueType = 3}, {{0, unwritten}}},
        {{.valueType = 6}, {{0, unwritten}}},
        {{.valueType = -1}, {{0, unwritten}}},
        {{.displayKind = 1, .displayScale = 10, .displayText = "%.1f Hz", .offValue = 2},
         {{0.5F, "25.0 Hz"}}},
        {{.displayKind = 1, .displayScale = 10}, {{0.5F, "0.500000"}}},
        {{.displayKind = 2}, {{0.49F, "Off"}, {0.5F, "On"}, {notANumber, "On"}}},
        {{.displayKind = 3}, {{0, "Off"}, {-0.01F, "On"}}},
        {{.displayKind = 4},
         {{0, "100% L"},
          {0.48F, "  4% L"},
          {0.49F, "C"},
          {0.51F, "C"},
          {0.75F, " 50% R"},
          {notANumber, "C"}}},
        {{.displayKind = 5},
         {{0, "-oo dB"},
          {0.000001F, "-120 dB"},
          {0.5F, " -6 dB"},
          {0.99F, " -0 dB"},
          {1, "0 dB"},
          {2, " +6 dB"}}},
        {{.displayKind = 6},
         {{-1, "-oo dB"},
          {0.1F, "-40 dB"},
          {0.5F, "-12 dB"},
          {0.99999F, " -0 dB"},
          {1, "0 dB"},
          {2, "0 dB"}}},
        {{.displayKind = 7}, {{0, "000"}, {0.5F, "064"}, {1, "127"}, {1.01F, "000"}, {-0.1F, "115"}}},
        {{.displayKind = 8},
         {{-2, "00000"}, {-0.5F, "04096"}, {0, "08192"}, {1, "16383"}, {notANumber, "00000"}}},
        {{.displayKind = 9, .displayText = "a|b|c|d"},
         {{-1, "a"}, {0.12F, "a"}, {0.125F, "b"}, {0.625F, "d"}, {1, "d"}, {1e20F, "a"}}},
        {{.displayKind = 9, .displayText = "one"}, {{1, "1.000000"}}},
        {{.displayKind = 9}, {{1, "1.000000"}}},
        {{.displayKind = 10, .offValue = 3}, {{3, "Off"}, {0, "On"}}},
        {{.displayKind = 11, .displayScale = 10, .displayText = "%.0f%%", .offValue = 2}, {{0.5F, "7%"}}},
        {{.displayKind = 12, .displayText = "50%% %n"}, {{0, "50%% %n"}}},
        {{.displayKind = 12}, {{0, ""}}},
        {{.displayKind = 13}, {{0, unwritten}}},
        {{.displayKind = -1}, {{0, unwritten}}},
    };
    // More numbers from the table: kind 7 scales by 127 and wraps at 128, so 1.01 gives 128 and
    // shows 000, and -0.1 gives -13 and shows 115. Kind 9 rounds v times the item count: 0.625 * 4
    // = 2.5 becomes 3, the item "d".
    for (const auto& [info, texts] : cases) {
        for (const auto& [v, text] : texts) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << info.displayKind << " type " << info.valueType << " v " << v);
            EXPECT_EQ(format(info, v), text);
            // A capacity of 3 holds two characters and the NUL. With 0 there is no room even for
            // the NUL, so nothing may be written.
            EXPECT_EQ(format(info, v, 3), text == unwritten ? text : text.substr(0, 2));
            EXPECT_EQ(format(info, v, 0), unwritten);
            EXPECT_FALSE(formatParamValue(info, nullptr, v, 10));
        }
    }
}

TEST(ValueText, AnUnsafeEngineFormatFallsBackToThePlainValue) {
    // Each of these needs something other than one double, is malformed, or asks for an enormous
    // width. The fallback is the unscaled 0.5, not 5.
    for (const char* text :
         {"%s", "%n", "%d", "%f %f", "%*f", "%.*f", "%Lf", "%1$f", "%f%", "%5%", "%99999999999f"}) {
        for (const int kind : {1, 11}) {
            EXPECT_EQ(format({.displayKind = kind, .displayScale = 10, .displayText = text}, 0.5F),
                      "0.500000")
                << text;
        }
    }
}

TEST(ValueText, ASafeEngineFormatReadsAsWithPrintf) {
    for (const char* text : {"", "no number %%", "%lf", "%+08.2f", "%-9.f|", "% #.0F", "%e", "%#012.0E", "%g",
                             "%.0G", "%#.3g", "%a", "%#.0A", "%020.3a", "%.1200f", "%.1100e", "%3000f"}) {
        for (const float v :
             {0.0F, 0.5F, 2.5F, -1234.567F, 1e-5F, 3e38F, -std::numeric_limits<float>::infinity()}) {
            // This is as large as the buffer in format(), so "%3000f" is cut after 1999 characters
            // on both sides. A scale of 1 and an offValue of 0 pass v on unchanged.
            char expected[2000];
            std::snprintf(expected, sizeof(expected), text, v);
            EXPECT_EQ(format({.displayKind = 11, .displayScale = 1, .displayText = text}, v), expected)
                << text;
        }
    }
}

} // namespace
