// Hourly models of packaged heating and cooling units.
#include "engines/plant_building/PackagedUnits.h"

#include <algorithm>
#include <limits>

#include "engines/plant_building/PerformanceCurves.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Error.h"

namespace m44::calc {

namespace {

// The sources fit their curves over these ranges (deg C); outside them the nearest edge holds.
double ClampEwbC(double f) { return std::clamp(CelsiusOf(f), 12.78, 23.89); }
double ClampOdbC(double f) { return std::clamp(CelsiusOf(f), 18.0, 46.11); }
double ClampHeatOdbC(double f) { return std::clamp(CelsiusOf(f), -20.0, 20.0); }

// Share of the capacity left after frosting and defrost, outdoor dry bulb in F.
double DefrostFactor(double odb) { return odb > 17.0 && odb < 45.0 ? 0.90 : 1.0; }

constexpr double kRatingEwb = 67.0;  // F, AHRI 210/240 cooling rating

}  // namespace

void CAirCooledDXUnit::Initialize() {
    capRated_ = kDXCoolCapFT(ClampEwbC(kRatingEwb), ClampOdbC(designOAT_));
    eirRated_ = kDXCoolEIRFT(ClampEwbC(kRatingEwb), ClampOdbC(designOAT_));
}

void CAirCooledDXUnit::Calculate() {
    met_ = input_ = avail_ = plr_ = 0.0f;
    band_ = bandSufficient;
    const float cutoff = lowTemp_ ? lowCutoff_ : cutoff_;
    double capRatio = 0.0, eirRatio = 0.0;
    if (odb_ >= cutoff) {
        const double x = ClampEwbC(ewb_), y = ClampOdbC(odb_);
        capRatio = CheckedDiv(kDXCoolCapFT(x, y), capRated_);
        eirRatio = CheckedDiv(kDXCoolEIRFT(x, y), eirRated_);
        avail_ = static_cast<float>(capacity_ * capRatio);
    }
    if (!(load_ > 0.0f)) return;
    // Below its cutoff the compressor is off by its control, not short of capacity: the hour
    // meets none of the load, but it counts as sufficient, as the capacity was never asked
    // for. (The unmet-load report says what such hours mean for the system.)
    if (odb_ < cutoff) return;
    met_ = std::min(load_, avail_);
    if (avail_ > 0.0f) {
        plr_ = static_cast<float>(static_cast<double>(met_) / avail_);
        const double full = power_ * capRatio * eirRatio;  // kW at full output this hour
        input_ = static_cast<float>(full * plr_ / PartLoadFactor(plr_));
    }
    band_ = CapacityBandOf(load_, met_);
}

double CAirCooledDXUnit::CoolingCapacity() const {
    const float cutoff = lowTemp_ ? lowCutoff_ : cutoff_;
    if (!(odb_ >= cutoff)) return std::numeric_limits<double>::quiet_NaN();
    const double x = ClampEwbC(ewb_), y = ClampOdbC(odb_);
    return static_cast<float>(capacity_ * CheckedDiv(kDXCoolCapFT(x, y), capRated_));
}

void CAirSourceHeatPump::Initialize() {
    capRated_ = kHPHeatCapFT(ClampHeatOdbC(designOAT_));
    eirRated_ = kHPHeatEIRFT(ClampHeatOdbC(designOAT_));
}

CAirSourceHeatPump::Available CAirSourceHeatPump::AvailableAtOdb() const {
    Available a;
    if (odb_ >= cutoff_) {
        const double x = ClampHeatOdbC(odb_);
        a.capRatio = CheckedDiv(kHPHeatCapFT(x), capRated_) * DefrostFactor(odb_);
        a.eirRatio = CheckedDiv(kHPHeatEIRFT(x), eirRated_);
        a.capacity = capacity_ * a.capRatio;
    }
    return a;
}

double CAirSourceHeatPump::HeatingCapacity() const {
    if (AuxPresent() && !(auxCapacity_ > 0.0f)) return std::numeric_limits<double>::infinity();
    return AvailableAtOdb().capacity + (AuxPresent() ? auxCapacity_ : 0.0);
}

void CAirSourceHeatPump::Calculate() {
    met_ = input_ = auxLoad_ = auxEnergy_ = miscOut_ = 0.0f;
    band_ = bandSufficient;
    if (!(load_ > 0.0f)) return;
    const auto [avail, capRatio, eirRatio] = AvailableAtOdb();
    met_ = static_cast<float>(std::min<double>(load_, avail));
    if (avail > 0.0) {
        const double plr = met_ / avail;
        input_ = static_cast<float>(power_ * capRatio * eirRatio * plr / PartLoadFactor(plr));
    }
    const double shortfall = static_cast<double>(load_) - met_;
    // The heat pump and its auxiliary heat are one unit: short only by what the two together
    // could not give. The band is judged on the auxiliary's heat before it is rounded to its
    // output: rounded, a heater sized to the need left a hair of every other load "short".
    double aux = 0.0;
    if (shortfall > 0.0 && AuxPresent()) {
        aux = auxCapacity_ > 0.0f ? std::min<double>(shortfall, auxCapacity_) : shortfall;
        auxLoad_ = static_cast<float>(aux);
        const double fuel = CheckedDiv(aux, auxEff_);  // MBH
        auxEnergy_ = static_cast<float>(
            auxType_ == HeatSource::ElectricResistance ? fuel / kMBHPerKW : fuel);
    }
    miscOut_ = misc_;
    band_ = CapacityBandOf(load_, static_cast<double>(met_) + aux);
}

void CElectricHeater::Calculate() {
    energy_ = load_ > 0.0f ? static_cast<float>(load_ / kMBHPerKW) : 0.0f;
}

void CCombustionHeater::Calculate() {
    met_ = fuel_ = miscOut_ = 0.0f;
    band_ = bandSufficient;
    if (!(load_ > 0.0f)) return;
    met_ = std::min(load_, std::max(capacity_, 0.0f));
    if (met_ > 0.0f) {
        fuel_ = static_cast<float>(CheckedDiv(met_, eff_));
        miscOut_ = misc_;
    }
    band_ = CapacityBandOf(load_, met_);
}

void CHumidifierUnit::Calculate() {
    energy_ = 0.0f;
    if (!(water_ > 0.0f)) return;
    const double mbh = water_ * kBtuPerLb * 0.001;
    if (source_ == 3)
        energy_ = static_cast<float>(mbh / kMBHPerKW);
    else if (source_ >= 4 && source_ <= 6)
        energy_ = static_cast<float>(mbh / kFuelEfficiency);
}

template <class Unit>
void UnitSet<Unit>::SetUnitCount(std::int16_t n) {
    if (n < 0) Raise(errInvalidProcCall);
    units_.assign(static_cast<std::size_t>(n), Unit{});
}

template <class Unit>
Unit& UnitSet<Unit>::Item(std::int16_t i) {
    if (i < 1 || i > Count()) Raise(errSubscript);
    return units_[static_cast<std::size_t>(i - 1)];
}

template <class Unit>
void UnitSet<Unit>::Calculate() {
    std::fill(std::begin(counts_), std::end(counts_), std::int16_t{0});
    for (Unit& u : units_) {
        u.Calculate();
        if constexpr (requires { u.CapacityBand(); }) ++counts_[u.CapacityBand()];
    }
}

template <class Unit>
std::int16_t UnitSet<Unit>::BandCount(std::int16_t b) const {
    return b >= 0 && b <= 3 ? counts_[b] : std::int16_t{0};
}

template class UnitSet<CAirCooledDXUnit>;
template class UnitSet<CAirSourceHeatPump>;
template class UnitSet<CElectricHeater>;
template class UnitSet<CCombustionHeater>;

namespace {
template <class Set, class Get>
float SumOf(const Set& units, Get get) {
    double s = 0.0;
    for (const auto& u : units) s += (u.*get)();
    return static_cast<float>(s);
}
}  // namespace

float CAirCooledDXUnits::MainResult() const { return SumOf(units_, &CAirCooledDXUnit::MainResult); }
float CAirCooledDXUnits::SecondResult() const {
    return SumOf(units_, &CAirCooledDXUnit::SecondResult);
}
float CAirSourceHeatPumps::MainResult() const {
    return SumOf(units_, &CAirSourceHeatPump::MainResult);
}
float CAirSourceHeatPumps::SecondResult() const {
    return SumOf(units_, &CAirSourceHeatPump::SecondResult);
}
float CAirSourceHeatPumps::AuxHeatingLoad() const {
    return SumOf(units_, &CAirSourceHeatPump::AuxHeatingLoad);
}
float CAirSourceHeatPumps::AuxEnergyResult() const {
    return SumOf(units_, &CAirSourceHeatPump::AuxEnergyResult);
}
float CAirSourceHeatPumps::MiscElectricResult() const {
    return SumOf(units_, &CAirSourceHeatPump::MiscElectricResult);
}
float CElectricHeaters::EnergyResult() const {
    return SumOf(units_, &CElectricHeater::EnergyResult);
}
float CCombustionHeaters::MainResult() const {
    return SumOf(units_, &CCombustionHeater::MainResult);
}
float CCombustionHeaters::EnergyResult() const {
    return SumOf(units_, &CCombustionHeater::EnergyResult);
}
float CCombustionHeaters::MiscElectricResult() const {
    return SumOf(units_, &CCombustionHeater::MiscElectricResult);
}

}  // namespace m44::calc
