// Hourly models of packaged heating and cooling units: air-cooled DX, air-source heat pump,
// electric and combustion heaters, humidifier, and sets of one unit per zone. Loads and
// capacities in MBH (thousands of Btu/h), temperatures F, electric powers kW; every result
// is the rate of the hour last calculated.
#pragma once

#include <cstdint>
#include <vector>

#include "engines/plant_building/CapacityBand.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::calc {

// Air-cooled DX cooling unit. Capacity and EIR follow the published biquadratics in entering
// wet bulb and outdoor dry bulb, normalised at 67 F wet bulb and the unit's DesignOAT, where
// GrossCapacity and CompressorPower (compressor and condenser fan) are rated; a part-loaded
// hour cycles with PLF = 1 - Cd (1 - PLR). The compressor is locked out below CutoffOAT, or
// below LowTempCutoffOAT when LowTempOperation is set; a locked-out hour meets no load and its
// capacity band is sufficient (the unit is off, not short).
class CAirCooledDXUnit {
  public:
    void SetCutoffOAT(float v) { cutoff_ = v; }
    void SetLowTempCutoffOAT(float v) { lowCutoff_ = v; }
    void SetGrossCapacity(float v) { capacity_ = v; }  // MBH at the rating point
    void SetDesignOAT(float v) { designOAT_ = v; }     // F
    void SetCompressorPower(float v) { power_ = v; }   // kW at the rating point
    void SetLowTempOperation(bool v) { lowTemp_ = v; }
    // Fixes the rating point of the curves; call after the design data.
    void Initialize();

    void SetCoolingLoad(float v) { load_ = v; }     // MBH
    void SetOutdoorDryBulb(float v) { odb_ = v; }   // F
    void SetEnteringWetBulb(float v) { ewb_ = v; }  // F
    void Calculate();

    std::int16_t CapacityBand() const { return band_; }
    float MainResult() const { return met_; }           // cooling delivered, MBH
    float SecondResult() const { return input_; }       // electric input, kW
    float AvailableCapacity() const { return avail_; }  // MBH this hour
    float PartLoadRatio() const { return plr_; }
    // The most cooling the unit gives at the outdoor dry bulb and entering wet bulb set, MBH,
    // without calculating the hour; NaN while the compressor is locked out (off, not short).
    double CoolingCapacity() const;

  private:
    float cutoff_ = 55.0f, lowCutoff_ = 0.0f, capacity_ = 0.0f, designOAT_ = 95.0f;
    float power_ = 0.0f;
    bool lowTemp_ = false;
    double capRated_ = 1.0, eirRated_ = 1.0;
    float load_ = 0.0f, odb_ = 0.0f, ewb_ = 0.0f;
    float met_ = 0.0f, input_ = 0.0f, avail_ = 0.0f, plr_ = 0.0f;
    std::int16_t band_ = 0;
};

// Air-source heat pump heating unit. Capacity and EIR follow the published cubics in outdoor
// dry bulb, normalised at the unit's DesignOAT; between 17 and 45 F frosting and defrost take
// 10 % of the capacity (the integrated-to-steady ratio AHRI 210/240 assumes at 35 F). Below
// CutoffOAT the compressor is off. The shortfall goes to the auxiliary heat (AuxHeatingType
// 3 electric, 4..6 fuel; other types none) up to AuxHeatingCapacity, 0 meaning sized to the
// need. Misc electric power is drawn in every hour with a load. The entering air temperature
// is taken but the curves do not depend on it.
class CAirSourceHeatPump {
  public:
    void SetDesignOAT(float v) { designOAT_ = v; }
    void SetGrossCapacity(float v) { capacity_ = v; }  // MBH at DesignOAT
    void SetCompressorPower(float v) { power_ = v; }   // kW at DesignOAT
    void SetCutoffOAT(float v) { cutoff_ = v; }
    void SetAuxHeatingType(HeatSource v) { auxType_ = v; }
    void SetAuxHeatingCapacity(float v) { auxCapacity_ = v; }  // MBH
    void SetAuxEfficiency(float v) { auxEff_ = v; }            // fraction
    void SetMiscElectricPower(float v) { misc_ = v; }          // kW
    void Initialize();

    void SetHeatingLoad(float v) { load_ = v; }  // MBH
    void SetOutdoorDryBulb(float v) { odb_ = v; }
    void SetEnteringDryBulb(float v) { edb_ = v; }
    void Calculate();
    // The most heat the unit and its auxiliary heat can give at the outdoor dry bulb set,
    // MBH; infinity where the auxiliary heat is sized to the need.
    double HeatingCapacity() const;

    std::int16_t CapacityBand() const { return band_; }
    float MainResult() const { return met_; }              // heat from the heat pump, MBH
    float SecondResult() const { return input_; }          // compressor electric input, kW
    float AuxHeatingLoad() const { return auxLoad_; }      // heat from the auxiliary, MBH
    float AuxEnergyResult() const { return auxEnergy_; }   // kW electric, MBH of fuel
    float MiscElectricResult() const { return miscOut_; }  // kW

  private:
    float designOAT_ = 47.0f, capacity_ = 0.0f, power_ = 0.0f, cutoff_ = -10.0f;
    HeatSource auxType_ = HeatSource::ElectricResistance;
    float auxCapacity_ = 0.0f, auxEff_ = 1.0f, misc_ = 0.0f;
    double capRated_ = 1.0, eirRated_ = 1.0;
    float load_ = 0.0f, odb_ = 0.0f, edb_ = 0.0f;
    float met_ = 0.0f, input_ = 0.0f, auxLoad_ = 0.0f, auxEnergy_ = 0.0f, miscOut_ = 0.0f;
    bool AuxPresent() const {
        return auxType_ == HeatSource::ElectricResistance || IsCombustion(auxType_);
    }
    // The heat pump's capacity (MBH) and its capacity and EIR ratios at the outdoor dry bulb.
    struct Available {
        double capacity = 0.0, capRatio = 0.0, eirRatio = 0.0;
    };
    Available AvailableAtOdb() const;
    std::int16_t band_ = 0;
};

// Electric resistance heater: input equals output (efficiency 1), no capacity limit.
class CElectricHeater {
  public:
    void SetHeatingLoad(float v) { load_ = v; }  // MBH
    void Calculate();
    float EnergyResult() const { return energy_; }  // kW

  private:
    float load_ = 0.0f, energy_ = 0.0f;
};

// Combustion heater: output limited to HeatingCapacity; fuel input = output / Efficiency (the
// seasonal average efficiency, a fraction); misc electric power in every firing hour.
class CCombustionHeater {
  public:
    void SetEfficiency(float v) { eff_ = v; }
    void SetHeatingCapacity(float v) { capacity_ = v; }  // MBH
    void SetMiscElectricPower(float v) { misc_ = v; }    // kW
    void SetHeatingLoad(float v) { load_ = v; }          // MBH
    void Calculate();

    float HeatingCapacity() const { return capacity_; }  // MBH
    std::int16_t CapacityBand() const { return band_; }
    float MainResult() const { return met_; }              // heat delivered, MBH
    float EnergyResult() const { return fuel_; }           // fuel input, MBH
    float MiscElectricResult() const { return miscOut_; }  // kW

  private:
    float eff_ = 0.8f, capacity_ = 0.0f, misc_ = 0.0f, load_ = 0.0f;
    float met_ = 0.0f, fuel_ = 0.0f, miscOut_ = 0.0f;
    std::int16_t band_ = 0;
};

// Self-contained steam humidifier: each pound of water is raised from 50 F supply water to
// steam at 212 F, 1132.3 Btu/lb (162 Btu/lb sensible and 970.3 Btu/lb latent, steam tables of
// the ASHRAE Handbook--Fundamentals). EnergySource 3 (electric, efficiency 1) gives kW;
// 4..6 (gas, oil, propane, 80 % efficient burners) give MBH of fuel; other sources nothing.
class CHumidifierUnit {
  public:
    static constexpr double kBtuPerLb = 1132.3;
    static constexpr double kFuelEfficiency = 0.80;
    void SetEnergySource(std::int16_t v) { source_ = v; }
    void SetInputPower(float v) { inputPower_ = v; }  // kW, rated input (kept for the reports)
    void SetWaterFlow(float v) { water_ = v; }        // lb/h
    void Calculate();
    float EnergyResult() const { return energy_; }  // kW electric, MBH of fuel

  private:
    std::int16_t source_ = 3;
    float inputPower_ = 0.0f, water_ = 0.0f, energy_ = 0.0f;
};

// A set of identical-kind units, one per zone: unit i (1..count) is the same object each
// time; one Calculate computes every unit; results are sums over the units.
template <class Unit>
class UnitSet {
  public:
    void SetUnitCount(std::int16_t n);
    std::int16_t Count() const { return static_cast<std::int16_t>(units_.size()); }
    Unit& Item(std::int16_t i);  // error 9 outside 1..count
    void Calculate();
    // The number of units whose hour fell in band b (0..3); 0 for another band.
    std::int16_t BandCount(std::int16_t b) const;

  protected:
    std::vector<Unit> units_;
    std::int16_t counts_[4] = {0, 0, 0, 0};
};

class CAirCooledDXUnits : public UnitSet<CAirCooledDXUnit> {
  public:
    float MainResult() const;
    float SecondResult() const;
};
class CAirSourceHeatPumps : public UnitSet<CAirSourceHeatPump> {
  public:
    float MainResult() const;
    float SecondResult() const;
    float AuxHeatingLoad() const;
    float AuxEnergyResult() const;
    float MiscElectricResult() const;
};
class CElectricHeaters : public UnitSet<CElectricHeater> {
  public:
    float EnergyResult() const;
};
class CCombustionHeaters : public UnitSet<CCombustionHeater> {
  public:
    float MainResult() const;
    float EnergyResult() const;
    float MiscElectricResult() const;
};

}  // namespace m44::calc
