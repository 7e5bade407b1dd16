// Error reporting of the engine's classes and the checked arithmetic of the hourly loop.
#pragma once

#include <cmath>
#include <limits>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"

namespace m44::spaceload {

inline constexpr const char* kLibraryName = "Spacelodr";

// Raisers kept out of line so that the checks below stay a compare and a branch.
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseInvalidCall(const char* description);

// A value stored as a Single: a result beyond the Single range (or NaN) is the runtime's
// overflow, never an infinity carried into later hours.
inline float Sng(double v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) [[unlikely]]
        RaiseOverflow();
    return f;
}

// Running sums of an hour's loads kept as Singles: a sum beyond the Single range is the
// runtime's overflow, never an infinity handed to the caller as a load. A sum of finite values
// that overflows stays infinite (or NaN) through later additions, so CheckSums may look at the
// sums once, after the loop; it checks them all with one branch. AddSng checks one addition.
inline void CheckSums(float first) {
    if (!(std::fabs(first) <= std::numeric_limits<float>::max())) [[unlikely]]
        RaiseOverflow();
}
template <class... F>
inline void CheckSums(float first, F... rest) {
    float largest = std::fabs(first);
    ((largest = std::fabs(rest) > largest ? std::fabs(rest) : largest), ...);
    CheckSums(largest);
}
inline void AddSng(float& total, float v) {
    const float sum = total + v;
    CheckSums(sum);
    total = sum;
}

// a / b with the classic runtime's errors: 11 for a zero divisor, 6 for 0 / 0.
inline constexpr auto& Div = ZeroCheckedDiv<double>;

// Natural logarithm; the argument must be above 0 (error 5 otherwise, as the classic Log).
inline double Ln(double x) {
    if (!(x > 0.0)) [[unlikely]]
        RaiseInvalidCall("Logarithm of a value that is not above 0");
    return std::log(x);
}

// Fills the event arguments of a trapped error and raises it on `signal`.
void RaiseOnError(ErrorSignal& signal, const RuntimeError& err, const char* className,
                  const char* methodName);

// What an owner does with the OnError of an element it holds (raise its own, set its flag).
class IErrorSink {
  public:
    virtual void ForwardError(const ErrorEventArgs& e) = 0;

  protected:
    ~IErrorSink() = default;
};

}  // namespace m44::spaceload
