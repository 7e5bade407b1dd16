// Cooling tower by Merkel's theory.
#include "engines/plant_building/CoolingTower.h"

#include <algorithm>
#include <cmath>

#include "engines/plant_building/RootSearch.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Error.h"

namespace m44::calc {

double CCoolingTowerModel::ExactSaturatedEnthalpy(double t) const {
    const CPsychrometrics& psy = Psychrometrics();
    const double ws = psy.HumRatio(p_, psy.SatPressure(t));
    return psy.Enthalpy(t, ws);
}

double CCoolingTowerModel::SaturatedEnthalpy(double t) const {
    // Each hour of a plant takes a few dozen saturated enthalpies between the wet bulb and
    // the entering water; a cubic through the four nearest table values is within 1e-11
    // of the exact one there. Outside the table (and for a pressure it was not made for)
    // the psychrometric functions answer, with their checks.
    const SaturationTable* tab = table_.get();
    if (tab && tab->pressure == p_ && t >= kTableLow + kTableStep && t <= tab->high) {
        const double u = (t - kTableLow) / kTableStep;
        const auto i = static_cast<std::size_t>(u);
        const double s = u - static_cast<double>(i);
        const double* y = tab->h.data() + i - 1;
        const double a = s + 1.0, b = s - 1.0, c = s - 2.0;
        return (-s * b * c * y[0] + 3.0 * a * b * c * y[1] - 3.0 * a * s * c * y[2] +
                a * s * b * y[3]) /
               6.0;
    }
    return ExactSaturatedEnthalpy(t);
}

double CCoolingTowerModel::MerkelNTU(double tIn, double tOut, double wb, double lg) const {
    return MerkelNTUFrom(tIn, tOut, SaturatedEnthalpy(wb), lg);
}

double CCoolingTowerModel::MerkelNTUFrom(double tIn, double tOut, double ha0, double lg) const {
    // Chebyshev points of the interval and the air enthalpy at each: the air enters with the
    // enthalpy of saturation at its wet bulb (ha0) and gains what the water loses.
    static constexpr double kPoints[4] = {0.1, 0.4, 0.6, 0.9};
    const double range = tIn - tOut;
    double sum = 0.0;
    for (double x : kPoints) {
        const double t = tOut + x * range;
        const double drive = SaturatedEnthalpy(t) - (ha0 + lg * (t - tOut));
        sum += CheckedDiv(1.0, drive);
    }
    return range * sum / 4.0;
}

void CCoolingTowerModel::Initialize() {
    if (!(approach_ > 0.0) || !(range_ > 0.0)) Raise(errInvalidProcCall);
    if (!table_ || table_->pressure != p_) {
        // From freezing (below it the curve is over ice, with a kink at 32 F) up to 180 F,
        // or to where the vapour holds a third of the pressure (a high site), below which
        // the curve is smooth enough for the cubic; two points beyond the last temperature
        // served.
        auto tab = std::make_shared<SaturationTable>();
        tab->pressure = p_;
        const CPsychrometrics& psy = Psychrometrics();
        double high = kTableLow;
        while (high + kTableStep <= 180.0 && psy.SatPressure(high + 3.0 * kTableStep) < p_ / 3.0)
            high += kTableStep;
        tab->high = high - kTableStep;
        for (double t = kTableLow; t <= high + 2.0 * kTableStep + 1e-9; t += kTableStep)
            tab->h.push_back(ExactSaturatedEnthalpy(t));
        table_ = std::move(tab);
    }
    ntuDesign_ = MerkelNTU(wb_ + approach_ + range_, wb_ + approach_, wb_, kDesignLG);
}

double CCoolingTowerModel::LeavingWater(double tIn, double wb, double f) const {
    if (!(f > 0.0) || tIn <= wb) return tIn;
    const double lg = kDesignLG / f;
    const double ntu = ntuDesign_ * std::pow(lg / kDesignLG, -kExponent);
    // The air leaves below saturation at the water temperature where it enters, so the
    // leaving water lies above the temperature at which the driving force at the top of the
    // tower would vanish; the characteristic falls from there to 0 at tIn. The root is
    // bracketed and found by regula falsi (Illinois), each step narrowing the bracket: a
    // bisection to a millionth of a degree took 24 integrals, this takes about 6. A point
    // where the top's driving force is gone, or whose integral is not finite, counts as below
    // the root; until the lower end has a value the step is a bisection. The search starts
    // at that bound, where the top's driving force is 0.
    const double hsIn = SaturatedEnthalpy(tIn), ha0 = SaturatedEnthalpy(wb);
    double lo = std::max(wb + 1e-6, tIn - (hsIn - ha0) / lg), hi = tIn;
    double fhi = -ntu, flo = 0.0;
    bool loKnown = false;
    int side = 0;
    double x = hi;
    for (int i = 0; i < 100 && hi - lo > 1e-9; ++i) {
        x = loKnown ? (lo * fhi - hi * flo) / (fhi - flo) : 0.5 * (lo + hi);
        if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
        const double top = hsIn - (ha0 + lg * (tIn - x));
        double fx = 0.0;
        bool below = !(top > 0.0);
        if (!below) {
            fx = MerkelNTUFrom(tIn, x, ha0, lg) - ntu;
            below = !std::isfinite(fx) || fx > 0.0;
            if (fx == 0.0) return x;
        }
        if (below) {
            lo = x;
            loKnown = !(top <= 0.0) && std::isfinite(fx);
            flo = fx;
            if (loKnown && side == -1) fhi *= 0.5;
            side = -1;
        } else {
            hi = x;
            fhi = fx;
            if (loKnown && side == 1) flo *= 0.5;
            side = 1;
        }
        // The integral's slope is of the order of ntu per degree of range: a residual this
        // small puts the point well within a millionth of a degree of the root.
        if (std::fabs(fx) <= 1e-10 * ntu && !(top <= 0.0)) return x;
    }
    return hi;
}

double CCoolingTowerModel::Reject(double tIn, double gpm, double wb) {
    return RejectUpTo(tIn, gpm, wb, 1e300);
}

double CCoolingTowerModel::RejectUpTo(double tIn, double gpm, double wb, double wanted) {
    fanKW_ = 0.0;
    tOut_ = tIn;
    const double perF = gpm * 500.0 * 0.001;  // MBH per F of cooling of the water
    const double need = std::min(std::max(tIn - setpoint_, 0.0) * perF, std::max(wanted, 0.0));
    if (!(need > 0.0) || !(perF > 0.0)) return 0.0;
    const double fanElec = CheckedDiv(fanPower_, fanEff_);
    const double full = (tIn - LeavingWater(tIn, wb, 1.0)) * perF;
    double removed = 0.0;
    if (full <= need) {
        removed = full;
        fanKW_ = fanElec;
    } else {
        removed = need;
        switch (control_) {
            case TowerFanControl::WaterBypass:  // water bypass: the fan runs, part of the water
                                                // passes by
                fanKW_ = fanElec;
                break;
            case TowerFanControl::TwoSpeedFan: {  // two-speed fan: low speed, cycled, or cycling
                                                  // between the speeds
                const double low = std::clamp(lowSpeed_, 0.0, 1.0);
                const double atLow = low > 0.0 ? (tIn - LeavingWater(tIn, wb, low)) * perF : 0.0;
                const double lowKW = fanElec * low * low * low;
                if (atLow >= need)
                    fanKW_ = lowKW * CheckedDiv(need, atLow);
                else {
                    const double x = CheckedDiv(need - atLow, full - atLow);
                    fanKW_ = x * fanElec + (1.0 - x) * lowKW;
                }
                break;
            }
            case TowerFanControl::VariableSpeedFan: {  // variable speed down to 20 %, cycled below
                                                       // it; power by the fan laws
                const double fMin = 0.2;
                const double atMin = (tIn - LeavingWater(tIn, wb, fMin)) * perF;
                if (atMin >= need) {
                    fanKW_ = fanElec * fMin * fMin * fMin * CheckedDiv(need, atMin);
                } else {
                    // The airflow whose capacity is the need, between the minimum speed
                    // (short of the need) and full speed (past it), each step one
                    // leaving-water solve.
                    const double speed = IllinoisRoot(
                        [&](double f) { return (tIn - LeavingWater(tIn, wb, f)) * perF - need; },
                        {fMin, atMin - need, 1.0, full - need}, 1e-10, need * 1e-9, 60);
                    fanKW_ = fanElec * speed * speed * speed;
                }
                break;
            }
            default:  // fan cycling at full speed
                fanKW_ = fanElec * CheckedDiv(need, full);
                break;
        }
    }
    tOut_ = tIn - removed / perF;
    return removed;
}

}  // namespace m44::calc
