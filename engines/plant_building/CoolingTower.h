// Cooling tower by Merkel's theory: the tower characteristic KaV/L is calibrated at the design
// wet bulb, range and approach and scales with the air-to-water ratio as (L/G)^-0.6; the
// leaving water of an hour solves Merkel's integral by the four-point Chebyshev rule (ASHRAE
// Handbook--HVAC Systems and Equipment, cooling towers). The design L/G is taken as 1.2, in
// the middle of the range the Handbook gives for mechanical-draft towers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/items/plant/PlantKinds.h"

namespace m44::calc {

class CCoolingTowerModel {
  public:
    static constexpr double kDesignLG = 1.2;
    static constexpr double kExponent = 0.6;

    void SetSitePressure(double v) { p_ = v; }  // psia (Initialize again after a change)
    void SetTowerControl(TowerFanControl v) { control_ = v; }
    void SetDesignApproach(double v) { approach_ = v; }   // F
    void SetFanElecEfficiency(double v) { fanEff_ = v; }  // fraction
    void SetFanPower(double v) { fanPower_ = v; }         // kW of the fan at full speed
    double FanPower() const { return fanPower_; }
    void SetDesignRange(double v) { range_ = v; }         // F
    void SetDesignWetBulb(double v) { wb_ = v; }          // F
    void SetLowSpeedAirflow(double v) { lowSpeed_ = v; }  // fraction of full airflow
    void SetWaterSetpoint(double v) { setpoint_ = v; }    // F, the leaving water wanted
    double WaterSetpoint() const { return setpoint_; }
    // Calibrates the characteristic at the design point (error 5 for a design that no tower
    // can meet: approach or range not above 0).
    void Initialize();
    double DesignNTU() const { return ntuDesign_; }

    // Leaving water (F) of water entering at tIn with the air at wet bulb wb and airflow
    // fraction f (0 < f <= 1) of full speed.
    double LeavingWater(double tIn, double wb, double f) const;
    // Merkel's integral cp dT / (hs(T) - ha(T)) from tOut to tIn at water-to-air ratio lg,
    // the four-point Chebyshev rule.
    double MerkelNTU(double tIn, double tOut, double wb, double lg) const;
    // Enthalpy of saturated air at T (F) and the site pressure, Btu/lb dry air. After
    // Initialize, within the water temperatures of a tower, from a table of the exact values
    // at the site pressure (cubic interpolation, within 1e-11 of the exact value).
    double SaturatedEnthalpy(double t) const;
    // The same, always by the psychrometric functions.
    double ExactSaturatedEnthalpy(double t) const;

    // One hour: water entering at tIn (F), flow gpm, wet bulb wb. Removes what is needed to
    // bring the water to the setpoint (nothing when it is already there), as the fan control
    // allows. Returns the heat removed, MBH; FanResult gives the fan's electric input (kW) and
    // LeavingResult the leaving water.
    double Reject(double tIn, double gpm, double wb);
    // As Reject, but removes at most `wanted` MBH.
    double RejectUpTo(double tIn, double gpm, double wb, double wanted);
    double FanResult() const { return fanKW_; }
    double LeavingResult() const { return tOut_; }

  private:
    // MerkelNTU with the entering air's enthalpy ha0 (Btu/lb) already known.
    double MerkelNTUFrom(double tIn, double tOut, double ha0, double lg) const;
    // The table of saturated enthalpies at pressure p_, from kTableLow F in steps of
    // kTableStep; shared by the copies of a model.
    struct SaturationTable {
        double pressure = 0.0, high = 0.0;  // F, the last temperature it serves
        std::vector<double> h;
    };
    static constexpr double kTableLow = 32.0, kTableStep = 0.0625;  // over water only
    std::shared_ptr<const SaturationTable> table_;

    double p_ = 14.696, approach_ = 7.0, fanEff_ = 0.9, fanPower_ = 0.0, range_ = 10.0;
    double wb_ = 78.0, lowSpeed_ = 0.5, setpoint_ = 85.0, ntuDesign_ = 0.0;
    TowerFanControl control_ = TowerFanControl::FanCycling;
    double fanKW_ = 0.0, tOut_ = 0.0;
};

}  // namespace m44::calc
