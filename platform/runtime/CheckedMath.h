// Arithmetic that raises the classic runtime's errors instead of yielding inf, NaN or
// wrapped integers: division by zero (11), overflow (6).
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/runtime/Error.h"

namespace m44 {

// The classic runtime's error of a zero divisor: 6 (Overflow) for 0 / 0, 11 for any other
// numerator. Kept out of line so that the checks below stay a compare and a branch.
[[noreturn]] void RaiseZeroDivisor(double numerator);

// a / b in the precision of T, raising only for a zero divisor (as above): an infinite or
// NaN quotient goes through. The space-load engine's hourly loop divides so.
template <class T>
inline T ZeroCheckedDiv(T a, T b) {
    if (b == T(0)) [[unlikely]]
        RaiseZeroDivisor(static_cast<double>(a));
    return a / b;
}

// a / b in the precision of T: a zero divisor raises as above, and a quotient beyond T's
// range (or NaN) raises 6, so that no inf or NaN reaches a result. The air-system
// simulation divides so, in single precision.
template <class T>
inline T RangeCheckedDiv(T a, T b) {
    const T q = ZeroCheckedDiv(a, b);
    if (!std::isfinite(q)) [[unlikely]]
        Raise(errOverflow);
    return q;
}

// a / b in double precision, the general form: a NaN operand raises 6 first (so NaN / 0 is
// 6, not 11), then as RangeCheckedDiv.
double CheckedDiv(double a, double b);

// The classic integer division a \ b and a Mod b: both operands are first rounded to
// 32-bit integers (halves to even, error 6 when they do not fit); a zero divisor
// raises 11. The quotient is cut toward zero; the remainder has the sign of a.
std::int32_t IntDiv(double a, double b);
std::int32_t CheckedMod(double a, double b);

// 16- and 32-bit integer sums and products that raise 6 instead of wrapping.
inline std::int16_t AddInt16(std::int16_t a, std::int16_t b) {
    std::int16_t r;
    if (__builtin_add_overflow(a, b, &r)) Raise(errOverflow);
    return r;
}
inline std::int16_t SubInt16(std::int16_t a, std::int16_t b) {
    std::int16_t r;
    if (__builtin_sub_overflow(a, b, &r)) Raise(errOverflow);
    return r;
}
inline std::int16_t MulInt16(std::int16_t a, std::int16_t b) {
    std::int16_t r;
    if (__builtin_mul_overflow(a, b, &r)) Raise(errOverflow);
    return r;
}
inline std::int32_t AddInt32(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) Raise(errOverflow);
    return r;
}
inline std::int32_t SubInt32(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) Raise(errOverflow);
    return r;
}
inline std::int32_t MulInt32(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) Raise(errOverflow);
    return r;
}

}  // namespace m44
