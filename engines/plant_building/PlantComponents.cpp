// Plant component models used by water loops.
#include "engines/plant_building/PlantComponents.h"

#include <algorithm>

#include "engines/plant_building/CapacityBand.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Error.h"

namespace m44::calc {

// Turns setter values into a pump's electric power and one boiler hour. Results stay in the object
// until the next Calculate, so they are read straight after it.
void CPumpModel::Calculate() {
    const double waterHp = gpm_ * head_ / 3960.0;
    kw_ = CheckedDiv(waterHp, mech_ * elec_) * 0.7457;
}

void CBoilerModel::SetEfficiency(int point, double v) {
    if (point < 1 || point > 11) Raise(errSubscript);
    eff_[static_cast<std::size_t>(point - 1)] = v;
}

double CBoilerModel::Efficiency(int point) const {
    if (point < 1 || point > 11) Raise(errSubscript);
    return eff_[static_cast<std::size_t>(point - 1)];
}

double CBoilerModel::Calculate(double load) {
    fuelUse_ = accUse_ = 0.0;
    // Written as a negation so that a NaN load also counts as an idle hour, with both results
    // already zeroed.
    if (!(load > 0.0)) return 0.0;
    const double out = output_ > 0.0 ? std::min(load, output_) : load;
    const double plr = output_ > 0.0 ? out / output_ : 1.0;
    // Point k (1..11) lies at load fraction 1.0 (k = 1) .. 0.0 (k = 11) in steps of 0.1.
    const double pos = (1.0 - plr) * 10.0;
    // The cap at 9 keeps k + 1 inside the table at zero load. A part-load ratio of 0.75 gives pos
    // 2.5, the mean of points 3 and 4.
    const int k = std::min(static_cast<int>(pos), 9);
    const double frac = pos - k;
    const double eff = eff_[static_cast<std::size_t>(k)] * (1.0 - frac) +
                       eff_[static_cast<std::size_t>(k + 1)] * frac;
    const double fuel = CheckedDiv(out, eff);
    fuelUse_ = fuel_ == PlantFuel::Electric ? fuel / kMBHPerKW : fuel;
    accUse_ = accessories_;
    return out;
}

}  // namespace m44::calc
