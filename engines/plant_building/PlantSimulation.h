// Hourly plant models for the plant simulation: chillers (performance map or default part-load
// curves by type), cooling towers by modeling method, distribution pumps, boilers, and the
// plant that sequences them against an hourly load.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engines/plant_building/CoolingTower.h"
#include "engines/plant_building/PlantComponents.h"
#include "platform/items/plant/PlantKinds.h"

namespace m44::items {
class ChillerData;
class TowerData;
class BoilerData;
class PlantData;
}  // namespace m44::items

namespace m44::calc {

// Meter code of a chiller or boiler fuel type (3 electric, 4 natural gas, 5 fuel oil,
// 6 propane, 7 remote hot water, 8 remote steam): 1, 3, 4, 5, 6, 7.
int MeterOfFuelType(PlantFuel fuel);

// The meter a chiller's input is billed on: remote steam (7) for steam absorption (types 6
// and 7), the meter of its fuel for direct-fired absorption and engine-driven chillers (8, 9),
// electricity (1) for the others. Raises for an unknown fuel type, as MeterOfFuelType.
int ChillerMeter(const items::ChillerData& c);

// A chiller. Loads and capacities MBH; input kW (electric chillers) or MBH of heat or fuel.
// With a filled performance map: capacity and input interpolated linearly in the map's
// condenser temperatures and between its load columns (the map's points exactly). Without:
// the full-load rating, input scaled by the refrigerant lift as the Carnot EIR scales for
// vapour-compression chillers, (Tc - Te) / Te in absolute temperatures (ASHRAE Handbook--
// Fundamentals, thermodynamics chapter), and by the published part-load curve of its type
// (PartLoadInputFraction).
class ChillerModel {
  public:
    // Raises a clear error for a chiller without capacity or input.
    void Setup(const items::ChillerData& c);
    ChillerType Type() const { return type_; }
    bool AirCooled() const { return IsAirCooledChiller(type_); }
    bool Absorption() const { return IsAbsorptionChiller(type_); }
    int Meter() const { return meter_; }
    double RatedCapacity() const { return capacity_; }  // MBH
    double RatedInput() const { return input_; }        // kW or MBH
    double MinCondenserTemp() const { return minCondenser_; }
    double CondenserGpm() const { return condenserGpm_; }
    double Capacity(double ecwt) const;  // MBH
    // Input at `load` (MBH, up to the capacity) and entering condenser temperature ecwt (F;
    // outdoor dry bulb for air-cooled chillers).
    double Input(double load, double ecwt) const;
    // Heat the condenser rejects, MBH.
    double CondenserHeat(double load, double input) const;

    // Fraction of full-load input at part-load ratio plr (0..1) of a chiller type: the
    // part-load curve of its published set (ChillerCurvesOfType), 1 at full load.
    static double PartLoadInputFraction(ChillerType type, double plr);
    // Input factor of the lift: 1 at the rating.
    static double LiftFactor(double lchwt, double ecwt, double ratedLchwt, double ratedEcwt);

  private:
    bool MapFilled() const { return mapRows_ > 0 && mapCols_ > 0; }
    void MapAt(double ecwt, std::array<double, 24>& cap, std::array<double, 24>& inp) const;

    ChillerType type_ = ChillerType::WCCentrifugal;
    int meter_ = 1;
    double capacity_ = 0.0, input_ = 0.0, lchwt_ = 44.0, ecwtRated_ = 85.0;
    double minCondenser_ = 65.0, minLoad_ = 0.1, condenserGpm_ = 0.0;
    bool hotGasBypass_ = false, perTon_ = true;
    int mapRows_ = 0, mapCols_ = 0;
    std::array<double, 6> mapTemp_{};
    std::array<double, 6 * 24> mapCap_{}, mapPerf_{};  // tons; input per ton or total
};

// A cooling tower (or river, sea or well water) serving one or more chillers: the entering
// condenser water of the hour and the fan and condenser pump power.
class TowerLoop {
  public:
    // designRejection: heat rejected at full load of its chillers, MBH; designTons their
    // capacity; minCondenser the chillers' lowest condenser temperature.
    void Setup(const items::TowerData& t, double designRejection, double designTons,
               double minCondenser);
    // The hour: heat to reject (MBH), outdoor wet bulb (F), month 1..12. Sets Ecwt (F),
    // Rejected (MBH), FanKW and PumpKW.
    void Hour(double heat, double wetBulb, int month);
    double Ecwt() const { return ecwt_; }
    double Rejected() const { return rejected_; }
    double FanKW() const { return fanKW_; }
    double PumpKW() const { return pumpKW_; }
    // The coldest water the tower gives at this wet bulb (free cooling), F.
    double ColdestWater(double wetBulb, int month) const;
    TowerModelingMethod Method() const { return method_; }

  private:
    TowerModelingMethod method_ = TowerModelingMethod::DetailedModel;
    int turnDownRate_ = 1;
    double designRejection_ = 0.0, minCondenser_ = 65.0, flEcwt_ = 85.0, fanKWDesign_ = 0.0;
    double approach_ = 7.0, designApproach_ = 7.0, gpm_ = 0.0, pumpKWDesign_ = 0.0;
    std::array<double, 13> waterTemp_{};
    CCoolingTowerModel merkel_;
    double ecwt_ = 0.0, rejected_ = 0.0, fanKW_ = 0.0, pumpKW_ = 0.0;
};

// Variable-flow pumping against a control head: kW = kWdesign x f x (hc/H + (1 - hc/H) f^2)
// with f the flow fraction, not below the minimum flow; with no control head the cube law
// (pump affinity laws, ASHRAE Handbook--HVAC Systems and Equipment, pumps).
double VariableFlowPumpKW(double designKW, double flowFraction, double minFlow, double controlHead,
                          double designHead);

// The plant of one hour: load in, equipment energy out (every array by unit 1..12 or meter).
struct PlantHour {
    double load = 0.0, delivered = 0.0, freeCooling = 0.0;
    std::array<double, 9> chillerEnergy{};  // by meter code
    std::array<double, 9> boilerEnergy{};
    double towerFanKW = 0.0, primaryKW = 0.0, secondaryKW = 0.0, condenserKW = 0.0;
    double accessoriesKW = 0.0, heatRejected = 0.0, condenserHeat = 0.0;
    std::int16_t band = 0;
};

// A chiller, boiler or remote-source plant simulated hour by hour.
class PlantSimulator {
  public:
    // A chiller plant (chillers and towers by unit), a boiler plant, a remote source or a
    // generic plant (loads only). Chillers, towers (by unit; index 0 the shared tower) and
    // boilers as the plant names them.
    void Setup(PlantType plantType, const items::PlantData& plant,
               std::vector<items::ChillerData> chillers, std::vector<items::TowerData> towers,
               const items::TowerData* sharedTower, std::vector<items::BoilerData> boilers);
    double Capacity() const { return capacity_; }
    // One hour: load MBH, outdoor dry and wet bulb F, month 1..12.
    void Hour(double load, double dryBulb, double wetBulb, int month, PlantHour& out);

  private:
    void ChillerHour(double load, double dryBulb, double wetBulb, int month, PlantHour& out);
    void BoilerHour(double load, PlantHour& out);
    // The load of each unit under the plant control; units by sequence 0..n-1.
    void Dispatch(double load, const std::array<double, 12>& capacity);
    void Pumps(double load, PlantHour& out);

    PlantType type_ = PlantType::GenericChilledWater;
    int units_ = 0;
    PlantUnitControl control_ = PlantUnitControl::Sequenced;
    double capacity_ = 0.0, designLwt_ = 44.0;
    bool freeCooling_ = false;
    double hxApproach_ = 0.0;
    std::vector<ChillerModel> chillers_;
    std::vector<TowerLoop> towers_;  // one per chiller, or one shared
    bool sharedTower_ = false;
    std::vector<CBoilerModel> boilers_;
    std::array<double, 12> primaryKW_{};
    double secondaryKW_ = 0.0, secondaryMin_ = 0.3, secondaryCtl_ = 0.0, secondaryHead_ = 0.0;
    std::array<double, 12> unitLoad_{};
};

}  // namespace m44::calc
