// The repeating design day: room and conduction transfer functions solved over 24 hours by
// passes until every hour settles, and the hours before an hour around the day.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engines/design_load/space_loads/SpaceLoadTypes.h"

namespace m44::designload {

// Largest number of passes over the day; the tenth pass is the result when it has not settled.
inline constexpr int kMaxPasses = 10;

// hrs[i] = hour - i for i = 0..hrs.size() - 1, taken around the day (hour 0 minus 1 is 23).
// An offset above 24 raises error 9.
void PreviousHrs(int hour, std::span<int> hrs);

// L(h) = V0 Q(h) + V1 Q(h-1) - W1 L(h-1) over the repeating day; returns the passes made.
int AirTempTFCalc(const Hours24& Q, float V0, float V1, float W1, Hours24& L);

// The room transfer function's repeating day is a function of its gains and coefficients
// alone, and a design asks for it again wherever they repeat: every month whose gains are
// those of the month before (internal loads under one schedule), and every space alike. The
// last few answers are kept with the exact bits of what they answered, and given back for the
// same bits; anything else is worked out by AirTempTFCalc and kept in the oldest's place.
class RoomTFMemo {
  public:
    // L as AirTempTFCalc(Q, V0, V1, W1, L) gives it (what it raises, raised).
    void Solve(const Hours24& Q, float V0, float V1, float W1, Hours24& L);
    // How many answers were given back without working them out.
    long Reused() const { return reused_; }

  private:
    static constexpr std::size_t kKept = 8;
    struct Kept {
        std::array<float, 27> key{};  // Q, V0, V1, W1
        Hours24 L{};
    };
    std::array<Kept, kKept> kept_{};
    std::size_t count_ = 0, next_ = 0;
    long reused_ = 0;
};

// Heat gain per unit area (Btu/h.ft2) of a wall or roof from its sol-air temperatures Te (F)
// and the room temperature Tr: q(h) = sum b(i+1) Te(h-i) - sum d(i+1) q(h-i) - c Tr, with
// b and d the coefficients b(1)..b(N+1), d(1)..d(N+1) (d(1) unused). Returns the passes.
int ConductionTFCalc(std::span<const float> b, std::span<const float> d, float c, Hours24& q,
                     const Hours24& Te, float Tr);

}  // namespace m44::designload
