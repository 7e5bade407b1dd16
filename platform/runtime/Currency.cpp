// Fixed-point money: conversion to the nearest ten-thousandth and checked sums.
#include "platform/runtime/Currency.h"

#include <cmath>

#include "platform/runtime/Error.h"

namespace m44 {

Currency Currency::FromDouble(double v) {
    if (!std::isfinite(v)) Raise(errOverflow, {}, "Currency");
    const double scaled = v * static_cast<double>(kScale);
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    const double r = std::nearbyint(scaled);
    // 2^63 is exactly representable; anything at or above it (or below -2^63) does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (r >= kLimit || r < -kLimit) Raise(errOverflow, {}, "Currency");
    return FromRaw(static_cast<std::int64_t>(r));
}

Currency& Currency::operator+=(Currency other) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(raw_, other.raw_, &out)) Raise(errOverflow, {}, "Currency");
    raw_ = out;
    return *this;
}

}  // namespace m44
