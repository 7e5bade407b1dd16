// Arithmetic with the classic runtime's division-by-zero and overflow errors.
#include "platform/runtime/CheckedMath.h"

#include <cmath>

#include "platform/runtime/Convert.h"

namespace m44 {

void RaiseZeroDivisor(double numerator) { Raise(numerator == 0 ? errOverflow : errDivByZero); }

double CheckedDiv(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) Raise(errOverflow);
    return RangeCheckedDiv(a, b);
}

std::int32_t IntDiv(double a, double b) {
    const std::int32_t x = CLng(a), y = CLng(b);
    if (y == 0) Raise(errDivByZero);
    if (x == INT32_MIN && y == -1) Raise(errOverflow);
    return x / y;
}

std::int32_t CheckedMod(double a, double b) {
    const std::int32_t x = CLng(a), y = CLng(b);
    if (y == 0) Raise(errDivByZero);
    if (y == -1) return 0;
    return x % y;
}

}  // namespace m44
