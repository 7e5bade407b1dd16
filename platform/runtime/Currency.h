// Fixed-point money: a signed 64-bit count of ten-thousandths, as the reports add costs,
// energies and shares so that sums are exact and an overflow is an error, never a wrap.
#pragma once

#include <compare>
#include <cstdint>

namespace m44 {

class Currency {
  public:
    static constexpr std::int64_t kScale = 10000;  // ten-thousandths per unit

    constexpr Currency() = default;
    // The nearest ten-thousandth of `v`, a half going to the even neighbour (as the classic
    // conversion does); NaN, an infinity or a value beyond the range raises error 6.
    static Currency FromDouble(double v);
    static constexpr Currency FromRaw(std::int64_t tenThousandths) {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / static_cast<double>(kScale); }

    // Exact; error 6 when the sum leaves the range.
    Currency& operator+=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }

  private:
    std::int64_t raw_ = 0;
};

}  // namespace m44
