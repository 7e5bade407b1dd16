// Conversions, rounding, Val, IsNumeric, CStr/Str and the typed-number reading.
#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/runtime/tests/RaisesError.h"

namespace m44 {
namespace {

using testing::RaisedNumber;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Convert, IntegerConversionsRoundHalfToEven) {
    struct Case {
        double x;
        long cint;
        long clng;
    };
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.4999, 2, 2},
        {-0.5, 0, 0},
        {32767.4, 32767, 32767},
        {-32768.5, -32768, -32768},
        {1e-300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(CInt(c.x), c.cint);
        EXPECT_EQ(CLng(c.x), c.clng);
    }
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
    EXPECT_EQ(CLng(-2147483648.5), INT32_MIN);
    EXPECT_EQ(CByte(254.5), 254);
    EXPECT_EQ(CByte(-0.5), 0);
}

TEST(Convert, OutOfRangeAndNonFiniteRaiseOverflow) {
    const struct {
        const char* what;
        double x;
        int kind;
    } cases[] = {
        {"CInt above", 32767.5, 0},      {"CInt below", -32768.6, 0},
        {"CInt NaN", kNaN, 0},           {"CInt inf", kInf, 0},
        {"CLng above", 2147483647.5, 1}, {"CLng below", -2147483649.0, 1},
        {"CLng NaN", kNaN, 1},           {"CByte 255.5", 255.5, 2},
        {"CByte -0.6", -0.6, 2},         {"CSng big", 1e39, 3},
        {"CSng NaN", kNaN, 3},           {"CDbl inf", -kInf, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RaisedNumber([&] {
                      switch (c.kind) {
                          case 0:
                              CInt(c.x);
                              break;
                          case 1:
                              CLng(c.x);
                              break;
                          case 2:
                              CByte(c.x);
                              break;
                          case 3:
                              CSng(c.x);
                              break;
                          default:
                              CDbl(c.x);
                              break;
                      }
                  }),
                  errOverflow);
    }
}

TEST(Convert, SingleKeepsFloatPrecision) {
    EXPECT_EQ(CSng(0.1), 0.1f);
    EXPECT_NE(static_cast<double>(CSng(0.1)), 0.1);
    EXPECT_EQ(CSng(16777217.0), 16777216.0f);  // 2^24 + 1 is not a float
    EXPECT_EQ(CSng(3.4e38), 3.4e38f);
}

TEST(Convert, TextConvertsOrRaisesTypeMismatch) {
    EXPECT_EQ(CInt("  12.5 "), 12);
    EXPECT_EQ(CInt("13.5"), 14);
    EXPECT_EQ(CInt("1,234"), 1234);
    EXPECT_EQ(CLng("&HFF"), 255);
    EXPECT_DOUBLE_EQ(CDbl("-1.5E3"), -1500);
    EXPECT_FLOAT_EQ(CSng("0.25"), 0.25f);
    EXPECT_TRUE(CBool("true"));
    EXPECT_FALSE(CBool(" FALSE "));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_FALSE(CBool("0"));
    for (const char* bad : {"", "abc", "12abc", "1.2.3", " "}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RaisedNumber([&] { CInt(bad); }), errTypeMismatch);
        EXPECT_EQ(RaisedNumber([&] { CDbl(bad); }), errTypeMismatch);
        EXPECT_EQ(RaisedNumber([&] { CBool(bad); }), errTypeMismatch);
    }
    EXPECT_EQ(RaisedNumber([] { CInt("40000"); }), errOverflow);
}

TEST(Convert, FixTruncatesIntFloors) {
    const struct {
        double x, fix, intPart;
    } cases[] = {
        {2.5, 2, 2}, {-2.5, -2, -3}, {-0.1, 0, -1}, {7, 7, 7}, {-7, -7, -7}, {99.99, 99, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Fix(c.x), c.fix);
        EXPECT_EQ(Int(c.x), c.intPart);
    }
}

TEST(Convert, RoundGoesToEvenOnTheDecimalHalf) {
    const struct {
        double x;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {2.675, 2, 2.68},
        {1.005, 2, 1.0},
        {123.456, 1, 123.5},
        {-123.45, 1, -123.4},
        {0.0001, 2, 0},
        {1234.5678, 10, 1234.5678},
        {9.995, 2, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " to " << c.digits);
        EXPECT_DOUBLE_EQ(Round(c.x, c.digits), c.expected);
    }
    // Asking for more decimals than the value has leaves it exactly as it was.
    EXPECT_EQ(Round(0.1 + 0.2, 20), 0.1 + 0.2);
    EXPECT_EQ(RaisedNumber([] { Round(1.5, -1); }), errInvalidProcCall);
}

TEST(Convert, ValReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"  12.5abc", 12.5}, {"&HFF", 255},      {"&hff", 255},       {"&HFFFF", -1},
        {"&H8000", -32768},  {"&H10000", 65536}, {"&HFFFFFFFF", -1},  {"&O17", 15},
        {"1,234", 1},        {"1 2 3", 123},     {" -3.25e1", -32.5}, {"1e", 1},
        {"1D2", 100},        {".5", 0.5},        {"abc", 0},          {"", 0},
        {"--5", 0},          {"12.3.4", 12.3},   {"+7", 7},           {"\t4\n2", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected);
    }
    EXPECT_EQ(RaisedNumber([] { Val("1e400"); }), errOverflow);
}

TEST(Convert, IsNumericFollowsTheEnglishLocale) {
    for (const char* yes : {"12", " 12.5 ", "-3", "+3", "1,234.5", "1e5", "1D-2", "&HFF", ".5",
                            "5.", "$12", "-$1,000"}) {
        SCOPED_TRACE(yes);
        EXPECT_TRUE(IsNumeric(yes));
    }
    for (const char* no :
         {"", " ", "abc", "1.2.3", "12abc", "1e", "-", ".", "&H", "1 2", "1e999", "&HG"}) {
        SCOPED_TRACE(no);
        EXPECT_FALSE(IsNumeric(no));
    }
    EXPECT_DOUBLE_EQ(*NumericValue("1,234.5"), 1234.5);
}

// The typed-number reading: "." is the decimal point and "," separates thousands, as
// the number formats write them; a comma anywhere else is no part of a number.
TEST(Convert, ParseNumberAndItsValidityAgree) {
    const struct {
        const char* text;
        double value;
        bool valid;
    } cases[] = {
        {"1,234", 1234, true},
        {"1,234.5", 1234.5, true},
        {"-12,345,678.25", -12345678.25, true},
        {"999,999", 999999, true},
        {"1,234e3", 1234000, true},
        {"12,5", 12, false},
        {"0,5", 0, false},
        {"1,2345", 1, false},
        {"1234,567", 1234, false},
        {"1,23,456", 1, false},
        {"1.234,5", 1.234, false},
        {"1,2,3", 1, false},
        {",234", 0, false},
        {"1,", 1, false},
        {"1,234,", 1234, false},
        {"-,5", 0, false},
        {"1.5,000", 1.5, false},
        {"-3.25e1", -32.5, true},
        {"", 0, false},
        {"abc", 0, false},
        {"7 m", 7, false},
        {"  42  ", 42, true},
        {"1e400", 0, false},
        {"1 000", 1000, false},
        {"&HFF", 0, false},
        {"75", 75, true},
        {"2.", 2, true},
        {",", 0, false},
        {"0.12", 0.12, true},
        {"0.120.00000", 0.12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value);
        const std::optional<double> v = TryParseNumber(c.text);
        EXPECT_EQ(v.has_value(), c.valid);
        if (v) {
            EXPECT_DOUBLE_EQ(*v, ParseNumber(c.text));
        }
    }
}

TEST(Convert, FiniteDecimalTakesOnlyPlainDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<double> want;
    };
    const Case cases[] = {
        {"42", 42.0},
        {"-3.5", -3.5},
        {"+7", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"-0", -0.0},
        {"1.7976931348623157e308", DBL_MAX},
        // No numbers a data file may hold, though strtod or from_chars read them.
        {"nan", {}},
        {"NaN", {}},
        {"-nan", {}},
        {"inf", {}},
        {"-Infinity", {}},
        {"0x10", {}},
        {"0x1p4", {}},
        {"0X1P4", {}},
        {"1e400", {}},
        {"-1e400", {}},
        // Not the whole text, or no digits.
        {"", {}},
        {"+", {}},
        {"-", {}},
        {".", {}},
        {"1e", {}},
        {"1e+", {}},
        {" 1", {}},
        {"1 ", {}},
        {"1,5", {}},
        {"1..5", {}},
        {"++1", {}},
        {"+-1", {}},
        {"12abc", {}},
        {"1e5.5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FiniteDecimal(c.text), c.want);
    }
}

TEST(Convert, CStrWritesUpToFifteenSignificantDigits) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1E+20, "1E+20"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-1.5, "-1.5"},
        {0, "0"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {100, "100"},
        {-1.5e-10, "-1.5E-10"},
        {1e100, "1E+100"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CStr(c.x), c.text);
    }
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_EQ(CStr(1.0f / 3), "0.3333333");
    EXPECT_EQ(CStr(16777216.0f), "1.677722E+07");
    EXPECT_EQ(CStr(1234567.0f), "1234567");
    EXPECT_EQ(CStr(42), "42");
    EXPECT_EQ(CStr(-7L), "-7");
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(CStr("text"), "text");
}

TEST(Convert, StrPadsPositiveNumbersAndDropsTheLeadingZero) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {5, " 5"}, {-0.5, "-.5"}, {0.25, " .25"}, {0, " 0"}, {-12, "-12"}, {1e20, " 1E+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str(c.x), c.text);
    }
}

}  // namespace
}  // namespace m44
