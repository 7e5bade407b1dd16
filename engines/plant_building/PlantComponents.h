// Plant component models used by water loops: the condenser-water pump and a boiler.
#pragma once

#include <array>
#include <cstdint>

#include "platform/items/plant/PlantKinds.h"

namespace m44::calc {

// Pump electric input from the water horsepower: kW = gpm x ft / (3960 x mech x elec) x
// 0.7457 (ASHRAE Handbook--HVAC Systems and Equipment, centrifugal pumps).
class CPumpModel {
  public:
    void SetElecEfficiency(double v) { elec_ = v; }  // fraction
    void SetMechEfficiency(double v) { mech_ = v; }  // fraction
    void SetWaterFlow(double v) { gpm_ = v; }        // gpm
    void SetHead(double v) { head_ = v; }            // ft of water
    void Calculate();                                // error 11 for a zero efficiency
    double Power() const { return kw_; }             // kW

  private:
    double elec_ = 0.9, mech_ = 0.7, gpm_ = 0.0, head_ = 0.0, kw_ = 0.0;
};

// Boiler: fuel = load / efficiency, the efficiency interpolated in the part-load ratio from
// its eleven points (point 1 at full load, points 2..11 at 90 % .. 0 % load), as boiler
// part-load tables are given (ASHRAE Handbook--HVAC Systems and Equipment, boilers). Output
// is limited to GrossOutput. FuelType 3 gives kW, the others MBH of fuel. Accessories draw
// their power in every firing hour.
class CBoilerModel {
  public:
    void SetGrossOutput(double v) { output_ = v; }  // MBH
    void SetEfficiency(int point, double v);        // fraction; point 1..11 (error 9 outside)
    double Efficiency(int point) const;
    void SetFuelType(PlantFuel v) { fuel_ = v; }
    PlantFuel FuelType() const { return fuel_; }
    void SetAccessoriesPower(double v) { accessories_ = v; }  // kW
    double GrossOutput() const { return output_; }

    // The hour: load (MBH) in; heat delivered (MBH) out; FuelResult and AccessoriesResult.
    double Calculate(double load);
    double FuelResult() const { return fuelUse_; }        // kW or MBH of fuel
    double AccessoriesResult() const { return accUse_; }  // kW

  private:
    double output_ = 0.0, accessories_ = 0.0;
    std::array<double, 11> eff_{0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8};
    PlantFuel fuel_ = PlantFuel::NaturalGas;
    double fuelUse_ = 0.0, accUse_ = 0.0;
};

}  // namespace m44::calc
