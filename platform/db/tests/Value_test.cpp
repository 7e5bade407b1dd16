// Field values: the automation date serials, parsing of date texts, and the conversions
// into field types with their range checks.
#include "platform/db/Value.h"

#include <gtest/gtest.h>

#include "platform/db/tests/TestDb.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

// Serial values of the automation DATE type as published in its documentation table
// (30 Dec 1899 = 0; whole days count from there; before it the fraction still adds time).
TEST(DateTest, SerialsMatchThePublishedTable) {
    struct Case {
        int y, mo, d, h, mi;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0.0},    {1900, 1, 1, 0, 0, 2.0},     {1900, 1, 4, 0, 0, 5.0},
        {1900, 1, 4, 6, 0, 5.25},     {1900, 1, 4, 12, 0, 5.5},    {1900, 1, 4, 21, 0, 5.875},
        {1899, 12, 29, 0, 0, -1.0},   {1899, 12, 29, 6, 0, -1.25}, {2000, 1, 1, 0, 0, 36526.0},
        {2002, 1, 30, 0, 0, 37286.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_NEAR(Date::FromParts(c.y, c.mo, c.d, c.h, c.mi).serial, c.serial, 1e-9);
        int y, mo, d, h, mi, s;
        Date{c.serial}.ToParts(y, mo, d, h, mi, s);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(mo, c.mo);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(mi, c.mi);
        EXPECT_EQ(s, 0);
    }
}

TEST(DateTest, ParsesIsoAndUsTextsAndRejectsOthers) {
    struct Case {
        const char* text;
        bool ok;
        const char* iso;
    } cases[] = {
        {"2002-01-30", true, "2002-01-30 00:00:00"},
        {"2002-01-30 13:05:09", true, "2002-01-30 13:05:09"},
        {"01/30/2002", true, "2002-01-30 00:00:00"},
        {"1/30/2002 1:05 PM", true, "2002-01-30 13:05:00"},
        {"12/31/2001 12:00 AM", true, "2001-12-31 00:00:00"},
        {"2001-02-29", false, ""},
        {"13/01/2002", false, ""},
        {"2002-01-30 25:00", false, ""},
        {"yesterday", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Date d;
        ASSERT_EQ(Date::Parse(c.text, d), c.ok);
        if (c.ok) {
            EXPECT_EQ(d.ToIso(), c.iso);
        }
    }
}

TEST(ValueTest, TrueIsMinusOneAndNullIsNoNumber) {
    EXPECT_EQ(Value(true).AsLong(), -1);
    EXPECT_TRUE(Value(true) == Value(-1));
    EXPECT_FALSE(Value(true) == Value(1));
    EXPECT_TRUE(Value().IsNull());
    EXPECT_EQ(RaisedNumber([] { Value().AsLong(); }), errInvalidUseOfNull);
    EXPECT_EQ(RaisedNumber([] { Value("abc").AsDouble(); }), errTypeMismatch);
    EXPECT_EQ(Value().AsText(), "");
    EXPECT_EQ(Value(2.5).AsLong(), 2);  // half to even
    EXPECT_EQ(Value(3.5).AsLong(), 4);
}

TEST(ValueTest, CoercionIntoFieldTypesChecksRangeAndForm) {
    struct Case {
        Value in;
        int type;
        long error;
        Value out;
    } cases[] = {
        {Value("12"), dbLong, 0, Value(12)},
        {Value(" 7 "), dbInteger, 0, Value(7)},
        {Value(40000), dbInteger, errOverflow, Value()},
        {Value(256), dbByte, errOverflow, Value()},
        {Value("abc"), dbLong, errDbDataTypeConversion, Value()},
        {Value(-1), dbBoolean, 0, Value(true)},
        {Value("False"), dbBoolean, 0, Value(false)},
        {Value(12), dbText, 0, Value("12")},
        {Value("2002-01-30"), dbDate, 0, Value(Date{37286.0})},
        {Value(1.23456789), dbCurrency, 0, Value(1.2346)},
        {Value(), dbLong, 0, Value()},
        // Stored text that strtod would read: hexadecimal, NaN and infinities are no numbers.
        {Value("0x10"), dbLong, errDbDataTypeConversion, Value()},
        {Value("0x1p4"), dbDouble, errDbDataTypeConversion, Value()},
        {Value("nan"), dbDouble, errDbDataTypeConversion, Value()},
        {Value("-inf"), dbDouble, errDbDataTypeConversion, Value()},
        {Value(" 1e2 "), dbDouble, 0, Value(100.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.AsText() + " -> " + std::to_string(c.type));
        Value got;
        EXPECT_EQ(RaisedNumber([&] { got = CoerceToFieldType(c.in, c.type); }), c.error);
        if (c.error == 0) {
            EXPECT_TRUE(got == c.out) << got.AsText();
        }
    }
}

TEST(ValueTest, OrderingPutsNullFirstAndIgnoresCaseOfText) {
    EXPECT_LT(CompareValues(Value(), Value(0)), 0);
    EXPECT_EQ(CompareValues(Value("abc"), Value("ABC")), 0);
    EXPECT_LT(CompareValues(Value("abc"), Value("ABD")), 0);
    EXPECT_GT(CompareValues(Value(10), Value(9.5)), 0);
    EXPECT_EQ(CompareValues(Value(std::int16_t{3}), Value(3.0)), 0);
}

}  // namespace
}  // namespace m44::db
