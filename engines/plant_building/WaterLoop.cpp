// Water-loop packaged equipment.
#include "engines/plant_building/WaterLoop.h"

#include <algorithm>

#include "engines/plant_building/CapacityBand.h"
#include "engines/plant_building/PerformanceCurves.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Error.h"

namespace m44::calc {

namespace {
// One side of a unit at a capacity and power ratio: met load, input and band.
void RunSide(double load, double cap, double power, double& met, double& input,
             std::int16_t& band) {
    met = input = 0.0;
    band = bandSufficient;
    if (!(load > 0.0)) return;
    met = std::min(load, std::max(cap, 0.0));
    if (cap > 0.0) {
        const double plr = met / cap;
        input = power * plr / PartLoadFactor(plr);
    }
    band = CapacityBandOf(load, met);
}
}  // namespace

void CWaterLoopUnit::CalculateAt(double ewt) {
    const double dc = ewt - cEwt_, dh = ewt - hEwt_;
    RunSide(cLoad_, cCap_ * (1.0 - 0.0045 * dc), cPow_ * (1.0 + 0.012 * dc), cMet_, cIn_, cBand_);
    RunSide(hLoad_, hCap_ * (1.0 + 0.010 * dh), hPow_ * (1.0 + 0.003 * dh), hMet_, hIn_, hBand_);
}

double CWaterLoopUnit::HeatToLoop() const {
    return (cMet_ + cIn_ * kMBHPerKW) - (hMet_ - hIn_ * kMBHPerKW);
}

void CWaterLoopUnits::SetUnitCount(std::int16_t n) {
    if (n < 0) Raise(errInvalidProcCall);
    units_.assign(static_cast<std::size_t>(n), CWaterLoopUnit{});
}

CWaterLoopUnit& CWaterLoopUnits::Item(std::int16_t i) {
    if (i < 1 || i > Count()) Raise(errSubscript);
    return units_[static_cast<std::size_t>(i - 1)];
}

void CWaterLoopUnits::Initialize() {
    for (const auto& u : units_)
        if (u.CoolingCapacity() < 0.0f || u.CoolingPower() < 0.0f) Raise(errInvalidProcCall);
}

void CWaterLoopUnits::InitializeHeating() { Initialize(); }

double CWSHPLoopSystem::StorageCapacity() const {
    // Water of kStorageMinutes of flow: gallons x 8.33 lb/gal x 1 Btu/lb.F, in MBH-hours.
    return gpm_ * kStorageMinutes * 8.33 * 0.001;
}

void CWSHPLoopSystem::Calculate() {
    const bool open = config_ == WaterLoopConfiguration::Open;
    if (!started_) {
        tLoop_ = 0.5 * (static_cast<double>(min_) + max_);
        started_ = true;
    }
    const double ewt = open ? source_t_ : tLoop_;
    cLoad_ = cMet_ = cIn_ = hLoad_ = hMet_ = hIn_ = unitHeat_ = 0.0;
    std::fill(std::begin(cCount_), std::end(cCount_), 0.0);
    std::fill(std::begin(hCount_), std::end(hCount_), 0.0);
    for (auto& u : units_.All()) {
        u.CalculateAt(ewt);
        cLoad_ += u.CoolingLoad();
        hLoad_ += u.HeatingLoad();
        cMet_ += u.CoolingMet();
        hMet_ += u.HeatingMet();
        cIn_ += u.CoolingInput();
        hIn_ += u.HeatingInput();
        unitHeat_ += u.HeatToLoop();
        cCount_[u.CoolingBand()] += 1.0;
        hCount_[u.HeatingBand()] += 1.0;
    }
    pumpOn_ = cLoad_ > 0.0 || hLoad_ > 0.0;
    rejected_ = boilerHeat_ = stored_ = 0.0;
    boiler_.Calculate(0.0);
    tower_.RejectUpTo(0.0, 0.0, owb_, 0.0);
    if (open) return;  // the source water takes the units' heat as it comes
    const double cap = StorageCapacity();
    if (!(cap > 0.0)) Raise(errDivByZero);
    const double floating = tLoop_ + unitHeat_ / cap;
    double tNew = floating;
    if (floating > max_) {
        const double wanted = (floating - max_) * cap;
        if (source_ == 1) {
            // Source water through a heat exchanger takes the heat while it is colder.
            rejected_ = std::clamp((floating - source_t_) * cap, 0.0, wanted);
        } else {
            // The tower runs through the hour: it takes the loop water as it comes back from
            // the units, the loop (once it has floated up to its maximum) warmed by one pass
            // of the units' heat, Q = 500 gpm dT. The loop's temperature had the hour's heat
            // stayed in its few minutes of water is no water the tower ever sees (at 3 gpm a
            // ton it passes the boiling point).
            const double perPass = gpm_ * 500.0 * 0.001;  // MBH per F across the units
            if (!(perPass > 0.0)) Raise(errDivByZero);
            const double returning =
                std::max(tLoop_, static_cast<double>(max_)) + std::max(unitHeat_, 0.0) / perPass;
            tower_.SetWaterSetpoint(max_);
            rejected_ = tower_.RejectUpTo(std::min(floating, returning), gpm_, owb_, wanted);
        }
        tNew = floating - rejected_ / cap;
    } else if (floating < min_) {
        const double wanted = (min_ - floating) * cap;
        boilerHeat_ = boiler_.Calculate(wanted);
        tNew = floating + boilerHeat_ / cap;
    }
    stored_ = (tNew - tLoop_) * cap;
    tLoop_ = tNew;
}

void CWaterCooledDXSystem::Calculate() {
    const double setpoint = tower_.WaterSetpoint();
    if (!started_) {
        tCw_ = setpoint;
        started_ = true;
    }
    const bool sourceWater = source_ == 1;
    const double ewt = sourceWater ? source_t_ : tCw_;
    met_ = in_ = 0.0;
    std::fill(std::begin(count_), std::end(count_), 0.0);
    double rejection = 0.0;
    for (auto& u : units_.All()) {
        u.CalculateAt(ewt);
        met_ += u.CoolingMet();
        in_ += u.CoolingInput();
        rejection += u.HeatToLoop();
        count_[u.CoolingBand()] += 1.0;
    }
    pumpOn_ = met_ > 0.0;
    tower_.RejectUpTo(0.0, 0.0, owb_, 0.0);
    if (sourceWater || !pumpOn_) return;
    // The water returns from the condenser warmer by the heat of rejection; the tower brings
    // it back toward its setpoint for the next hour.
    const double perF = CheckedDiv(gpm_ * 500.0 * 0.001, 1.0);
    if (!(perF > 0.0)) Raise(errDivByZero);
    const double tIn = ewt + rejection / perF;
    tower_.Reject(tIn, gpm_, owb_);
    tCw_ = std::max(tower_.LeavingResult(), setpoint);
}

}  // namespace m44::calc
