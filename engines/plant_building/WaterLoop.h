// Water-loop packaged equipment: water-to-air heat pumps on a common loop (with its cooling
// tower or source water, auxiliary boiler and pump) and a water-cooled DX unit on a condenser
// water loop. Loads and capacities MBH, temperatures F, powers kW; results are the rates of
// the hour last calculated.
#pragma once

#include <cstdint>
#include <vector>

#include "engines/plant_building/CoolingTower.h"
#include "engines/plant_building/PlantComponents.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::calc {

// One water-to-air unit. Capacity and power move linearly with the entering water temperature
// from their rated values (at CoolingEWT, HeatingEWT): per F of warmer water the cooling
// capacity falls 0.45 %, its power rises 1.2 %, the heating capacity rises 1.0 % and its
// power 0.3 %, the slopes of water-source heat pump catalogs rated to ISO 13256-1 (water loop
// 86 F cooling, 68 F heating). The part-load cycling loss is the default of AHRI 210/240.
class CWaterLoopUnit {
  public:
    void SetCoolingCapacity(float v) { cCap_ = v; }
    float CoolingCapacity() const { return cCap_; }
    void SetCoolingEWT(float v) { cEwt_ = v; }
    void SetCoolingPower(float v) { cPow_ = v; }
    float CoolingPower() const { return cPow_; }
    void SetHeatingCapacity(float v) { hCap_ = v; }
    void SetHeatingEWT(float v) { hEwt_ = v; }
    void SetHeatingPower(float v) { hPow_ = v; }
    void SetOpenLoop(bool v) { open_ = v; }
    bool OpenLoop() const { return open_; }

    void SetCoolingLoad(float v) { cLoad_ = v; }
    void SetEnteringWetBulb(float v) { ewb_ = v; }
    void SetHeatingLoad(float v) { hLoad_ = v; }
    void SetEnteringDryBulb(float v) { edb_ = v; }
    float CoolingLoad() const { return cLoad_; }
    float HeatingLoad() const { return hLoad_; }

    // The most cooling and heating the unit gives at entering water temperature ewt, MBH.
    double CoolingCapacityAt(double ewt) const { return cCap_ * (1.0 - 0.0045 * (ewt - cEwt_)); }
    double HeatingCapacityAt(double ewt) const { return hCap_ * (1.0 + 0.010 * (ewt - hEwt_)); }
    // The hour at entering water temperature ewt (F).
    void CalculateAt(double ewt);
    double CoolingMet() const { return cMet_; }
    double HeatingMet() const { return hMet_; }
    double CoolingInput() const { return cIn_; }  // kW
    double HeatingInput() const { return hIn_; }  // kW
    double HeatToLoop() const;                    // MBH, heating takes heat (negative)
    std::int16_t CoolingBand() const { return cBand_; }
    std::int16_t HeatingBand() const { return hBand_; }

  private:
    float cCap_ = 0, cEwt_ = 86, cPow_ = 0, hCap_ = 0, hEwt_ = 68, hPow_ = 0;
    bool open_ = false;
    float cLoad_ = 0, ewb_ = 0, hLoad_ = 0, edb_ = 0;
    double cMet_ = 0, hMet_ = 0, cIn_ = 0, hIn_ = 0;
    std::int16_t cBand_ = 0, hBand_ = 0;
};

class CWaterLoopUnits {
  public:
    void SetUnitCount(std::int16_t n);
    std::int16_t Count() const { return static_cast<std::int16_t>(units_.size()); }
    CWaterLoopUnit& Item(std::int16_t i);  // error 9 outside 1..Count
    // Checks the cooling (and, for a heat-pump loop, the heating) design data: error 5 for a
    // capacity below 0.
    void Initialize();
    void InitializeHeating();
    std::vector<CWaterLoopUnit>& All() { return units_; }

  private:
    std::vector<CWaterLoopUnit> units_;
};

// The common loop of water-source heat pumps as an hourly heat balance. The loop water (five
// minutes of the condenser flow) floats between LoopMinSetpoint and LoopMaxSetpoint with the
// heat the units put in or take out; above the maximum the tower (or, with the condenser
// water source 1, the river, sea or well water) takes heat out, below the minimum the boiler
// puts it in. An open loop (LoopConfiguration 1) runs the units on the source water itself.
// Every hour: heat from the units + boiler - tower (or source) = stored heat gained.
class CWSHPLoopSystem {
  public:
    static constexpr double kStorageMinutes = 5.0;

    CWaterLoopUnits& Units() { return units_; }
    CCoolingTowerModel& Tower() { return tower_; }
    const CCoolingTowerModel& Tower() const { return tower_; }
    CBoilerModel& Boiler() { return boiler_; }
    void SetCondenserWaterFlow(float v) { gpm_ = v; }  // gpm
    void SetPumpPower(float v) { pump_ = v; }          // kW
    void SetCondenserWaterSource(std::int16_t v) { source_ = v; }
    void SetLoopConfiguration(WaterLoopConfiguration v) { config_ = v; }
    WaterLoopConfiguration LoopConfiguration() const { return config_; }
    void SetLoopMaxSetpoint(float v) { max_ = v; }
    void SetLoopMinSetpoint(float v) { min_ = v; }

    void SetOutdoorWetBulb(float v) { owb_ = v; }
    void SetSourceWaterTemp(float v) { source_t_ = v; }
    void Calculate();

    double CoolingBandCount(int b) const { return b >= 0 && b <= 3 ? cCount_[b] : 0.0; }
    double HeatingBandCount(int b) const { return b >= 0 && b <= 3 ? hCount_[b] : 0.0; }
    float CoolingMainResult() const { return static_cast<float>(cMet_); }
    float CoolingSecondResult() const { return static_cast<float>(cIn_); }
    float HeatingMainResult() const { return static_cast<float>(hMet_); }
    float HeatingSecondResult() const { return static_cast<float>(hIn_); }
    float AuxHeatingLoad() const { return static_cast<float>(boilerHeat_); }  // MBH
    float BoilerEnergyResult() const { return static_cast<float>(boiler_.FuelResult()); }
    float BoilerSecondResult() const { return static_cast<float>(boiler_.AccessoriesResult()); }
    float TowerResult() const { return static_cast<float>(tower_.FanResult()); }
    float PumpResult() const { return pumpOn_ ? pump_ : 0.0f; }
    // The loop's balance of the hour (MBH over the hour) and its temperature, F.
    double UnitHeatToLoop() const { return unitHeat_; }
    double HeatRejected() const { return rejected_; }
    double StoredHeatGain() const { return stored_; }
    double LoopTemperature() const { return tLoop_; }
    // The water the units enter in the next Calculate, F (the source water's set for an open
    // loop).
    double UnitWaterTemp() const {
        if (config_ == WaterLoopConfiguration::Open) return source_t_;
        return started_ ? tLoop_ : 0.5 * (static_cast<double>(min_) + max_);
    }
    double StorageCapacity() const;  // MBH-hour per F

  private:
    CWaterLoopUnits units_;
    CCoolingTowerModel tower_;
    CBoilerModel boiler_;
    float gpm_ = 0, pump_ = 0, max_ = 90, min_ = 60, owb_ = 0, source_t_ = 60;
    std::int16_t source_ = 0;
    WaterLoopConfiguration config_ = WaterLoopConfiguration::Closed;
    bool started_ = false, pumpOn_ = false;
    double tLoop_ = 0, unitHeat_ = 0, rejected_ = 0, stored_ = 0, boilerHeat_ = 0;
    double cLoad_ = 0, cMet_ = 0, cIn_ = 0, hLoad_ = 0, hMet_ = 0, hIn_ = 0;
    double cCount_[4] = {}, hCount_[4] = {};
};

// A water-cooled DX unit on a condenser water loop: the unit runs on the water the tower
// leaves (held no colder than the tower's setpoint) or on the source water (condenser water
// source 1); its heat of rejection, cooling plus compressor heat, goes to the tower.
class CWaterCooledDXSystem {
  public:
    CWaterLoopUnits& Units() { return units_; }
    CCoolingTowerModel& Tower() { return tower_; }
    void SetCondenserWaterFlow(float v) { gpm_ = v; }
    void SetPumpPower(float v) { pump_ = v; }
    void SetCondenserWaterSource(std::int16_t v) { source_ = v; }
    void SetOutdoorWetBulb(float v) { owb_ = v; }
    void SetSourceWaterTemp(float v) { source_t_ = v; }
    void Calculate();

    double BandCount(int b) const { return b >= 0 && b <= 3 ? count_[b] : 0.0; }
    float MainResult() const { return static_cast<float>(met_); }   // cooling delivered, MBH
    float SecondResult() const { return static_cast<float>(in_); }  // compressor kW
    float TowerResult() const { return static_cast<float>(tower_.FanResult()); }
    float PumpResult() const { return pumpOn_ ? pump_ : 0.0f; }
    double CondenserWaterTemp() const { return tCw_; }
    // The water the units enter in the next Calculate, F.
    double UnitWaterTemp() const {
        if (source_ == 1) return source_t_;
        return started_ ? tCw_ : tower_.WaterSetpoint();
    }

  private:
    CWaterLoopUnits units_;
    CCoolingTowerModel tower_;
    float gpm_ = 0, pump_ = 0, owb_ = 0, source_t_ = 60;
    std::int16_t source_ = 0;
    bool started_ = false, pumpOn_ = false;
    double tCw_ = 0, met_ = 0, in_ = 0;
    double count_[4] = {};
};

}  // namespace m44::calc
