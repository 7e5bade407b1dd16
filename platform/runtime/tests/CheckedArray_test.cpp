// Bounded arrays and checked arithmetic: out-of-range indexes, zero divisors and
// overflows raise the classic errors.
#include "platform/runtime/CheckedArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/tests/RaisesError.h"

namespace m44 {
namespace {

using testing::RaisedNumber;

TEST(CheckedArray, DeclaredBoundsAreEnforced) {
    CArray<double> zones(1, 30);  // Dim a(1 To 30)
    EXPECT_EQ(zones.LBound(), 1);
    EXPECT_EQ(zones.UBound(), 30);
    zones(30) = 2.5;
    zones.At(1) = 1.5;
    EXPECT_EQ(zones(30), 2.5);
    for (long bad : {0L, 31L, -1L, 1000000L}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RaisedNumber([&] { zones(bad) = 1; }), errSubscript);
        EXPECT_EQ(RaisedNumber([&] { zones.At(bad); }), errSubscript);
    }
    CArray<int> fromZero(3);  // Dim a(3): 0 To 3
    EXPECT_EQ(fromZero.Count(), 4);
    EXPECT_EQ(fromZero.LBound(), 0);
}

TEST(CheckedArray, ReDimResetsAndPreserveKeeps) {
    CArray<std::string> a;
    EXPECT_FALSE(a.IsDimensioned());
    EXPECT_EQ(RaisedNumber([&] { a.UBound(); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { a(0); }), errSubscript);
    a.ReDim(1, 3);
    a(1) = "one";
    a(3) = "three";
    a.ReDimPreserve(5);
    EXPECT_EQ(a.UBound(), 5);
    EXPECT_EQ(a(1), "one");
    EXPECT_EQ(a(3), "three");
    EXPECT_EQ(a(5), "");
    a.ReDimPreserve(1, 2);
    EXPECT_EQ(a(1), "one");
    EXPECT_EQ(RaisedNumber([&] { a(3); }), errSubscript);
    a.ReDim(1, 2);
    EXPECT_EQ(a(1), "");
    EXPECT_EQ(RaisedNumber([&] { a.ReDim(5, 4); }), errSubscript);
    a.Erase();
    EXPECT_EQ(RaisedNumber([&] { a.LBound(); }), errSubscript);
}

// The bounds an index is checked against follow the array through every change of its
// size: erased, shrunk, copied, and moved (the array moved from holds nothing, and every
// index of it raises).
TEST(CheckedArray, EveryIndexIsCheckedAgainstTheArraysSizeOfTheMoment) {
    CArray<int> a(1, 4);
    a(4) = 4;
    a.Erase();
    EXPECT_EQ(RaisedNumber([&] { a(1); }), errSubscript);
    a.ReDim(1, 4);
    a.ReDimPreserve(1, 2);
    EXPECT_EQ(RaisedNumber([&] { a(3); }), errSubscript);
    a(2) = 2;
    CArray<int> copy = a;
    EXPECT_EQ(copy(2), 2);
    EXPECT_EQ(RaisedNumber([&] { copy(3); }), errSubscript);
    CArray<int> moved = std::move(a);
    EXPECT_EQ(moved(2), 2);
    for (long i : {1L, 2L}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RaisedNumber([&] { a(i); }), errSubscript);  // NOLINT(bugprone-use-after-move)
    }
    CArray<int> assigned(1, 10);
    assigned = std::move(moved);
    EXPECT_EQ(assigned(2), 2);
    EXPECT_EQ(RaisedNumber([&] { assigned(3); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { moved(1); }), errSubscript);  // NOLINT(bugprone-use-after-move)
    CArray<int> wide(1, 10);
    wide = copy;
    EXPECT_EQ(RaisedNumber([&] { wide(3); }), errSubscript);
}

TEST(CheckedArray, TwoDimensionsGrowInTheLastOnly) {
    // Bounds 0 To 3 by 0 To i, growing column by column and keeping the contents.
    CArray2<std::string> apps;
    for (long i = 1; i <= 3; ++i) {
        apps.ReDimPreserve(0, 3, 0, i);
        apps(0, i) = "app" + std::to_string(i);
    }
    EXPECT_EQ(apps.UBound(1), 3);
    EXPECT_EQ(apps.UBound(2), 3);
    EXPECT_EQ(apps(0, 1), "app1");
    EXPECT_EQ(apps(0, 3), "app3");
    EXPECT_EQ(apps(3, 0), "");
    EXPECT_EQ(RaisedNumber([&] { apps(4, 0); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { apps(0, -1); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { apps.ReDimPreserve(0, 4, 0, 3); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { apps.UBound(3); }), errSubscript);
}

TEST(CheckedMath, DivisionAndOverflow) {
    EXPECT_DOUBLE_EQ(CheckedDiv(7, 2), 3.5);
    EXPECT_EQ(IntDiv(7, 2), 3);
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(IntDiv(7.5, 2), 4);  // 7.5 rounds to 8 first
    EXPECT_EQ(IntDiv(2.5, 1), 2);
    EXPECT_EQ(CheckedMod(7, 3), 1);
    EXPECT_EQ(CheckedMod(-7, 3), -1);
    EXPECT_EQ(CheckedMod(7, -3), 1);
    EXPECT_EQ(CheckedMod(5.5, 2), 0);
    EXPECT_EQ(CheckedMod(-2147483648.0, -1), 0);
    EXPECT_EQ(AddInt16(32766, 1), 32767);
    EXPECT_EQ(MulInt32(46340, 46340), 2147395600);

    const struct {
        const char* what;
        long number;
        std::function<void()> call;
    } cases[] = {
        {"x / 0", errDivByZero, [] { CheckedDiv(1, 0); }},
        {"0 / 0", errOverflow, [] { CheckedDiv(0, 0); }},
        {"huge quotient", errOverflow, [] { CheckedDiv(1e308, 1e-308); }},
        {"x \\ 0.4", errDivByZero, [] { IntDiv(1, 0.4); }},
        {"x mod 0", errDivByZero, [] { CheckedMod(1, 0); }},
        {"min \\ -1", errOverflow, [] { IntDiv(-2147483648.0, -1); }},
        {"operand too big", errOverflow, [] { IntDiv(3e9, 1); }},
        {"int16 add", errOverflow, [] { AddInt16(32767, 1); }},
        {"int16 sub", errOverflow, [] { SubInt16(-32768, 1); }},
        {"int16 mul", errOverflow, [] { MulInt16(256, 128); }},
        {"int32 add", errOverflow, [] { AddInt32(2147483647, 1); }},
        {"int32 sub", errOverflow, [] { SubInt32(-2147483647 - 1, 1); }},
        {"int32 mul", errOverflow, [] { MulInt32(65536, 65536); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RaisedNumber(c.call), c.number);
    }
}

}  // namespace
}  // namespace m44
