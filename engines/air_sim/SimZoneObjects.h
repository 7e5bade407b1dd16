// The small classes that carry the engine's per-zone inputs and states, the fan model and the
// hourly input bundle: plain stored properties, each a getter and a setter of the same name.
#pragma once

#include <array>
#include <cstdint>

#include "engines/air_sim/AirSimTypes.h"
#include "platform/runtime/Event.h"

// A stored property: `T Name() const` reads it, `Name(v)` stores v unchanged.
#define M44_SIM_PROP(Type, Name)                         \
  public:                                                \
    Type Name() const noexcept { return m_##Name; }      \
    void Name(Type value) noexcept { m_##Name = value; } \
                                                         \
  private:                                               \
    Type m_##Name{};

namespace m44 {

// Fixed inputs of one zone (set once by the caller before the first hour).
class CSimEngineInput {
    M44_SIM_PROP(float, TOccCool)    // F, occupied cooling set point
    M44_SIM_PROP(float, TUnoccCool)  // F
    M44_SIM_PROP(float, TOccHeat)    // F
    M44_SIM_PROP(float, TUnoccHeat)  // F
    M44_SIM_PROP(float, TstatRange)  // F, thermostat throttling range
    M44_SIM_PROP(SimSupplementalHeatUnit_Types, HeatUnitType)
    M44_SIM_PROP(SimFanPerfUnits_Types, HeatUnitFanSpec)
    M44_SIM_PROP(float, HeatUnitTripTemp)  // F outdoor
    M44_SIM_PROP(float, HeatUnitSupTemp)   // F
    M44_SIM_PROP(float, HeatUnitFanVal)    // in the unit of HeatUnitFanSpec
    M44_SIM_PROP(float, HeatUnitFanEff)    // fraction
    M44_SIM_PROP(SimSupplyTerminal_Types, TermType)
    M44_SIM_PROP(SimFanPerfUnits_Types, TermFanSpec)
    M44_SIM_PROP(float, TermFanVal)
    M44_SIM_PROP(float, TermFanEff)
    M44_SIM_PROP(float, TermFanCFM)    // cfm
    M44_SIM_PROP(float, TermSupTemp)   // F
    M44_SIM_PROP(float, MinFlow)       // cfm
    M44_SIM_PROP(float, ExhaustCFM)    // cfm
    M44_SIM_PROP(float, ExhaustFankW)  // kW
    M44_SIM_PROP(float, Area)          // ft2
    M44_SIM_PROP(float, g0)            // room air transfer function, Btu/h per F
    M44_SIM_PROP(float, g1)
    M44_SIM_PROP(float, g2)
    M44_SIM_PROP(float, p1)           // dimensionless
    M44_SIM_PROP(float, MaxCooling)   // Btu/h
    M44_SIM_PROP(float, MaxHeating)   // Btu/h
    M44_SIM_PROP(float, MaxCFM)       // cfm
    M44_SIM_PROP(float, ReheatCapy)   // Btu/h
    M44_SIM_PROP(float, SpaceHtCapy)  // Btu/h
    M44_SIM_PROP(float, MaxPeople)
  public:
    ErrorSignal OnError;
};

// State of one zone in the hour being simulated.
class CCurrentZoneState {
    M44_SIM_PROP(float, Qz)       // Btu/h, zone sensible load, set by the caller
    M44_SIM_PROP(float, ER)       // Btu/h, extraction rate delivered by the system
    M44_SIM_PROP(float, TZone)    // F
    M44_SIM_PROP(float, VZone)    // cfm
    M44_SIM_PROP(float, QReheat)  // Btu/h (zone-unit systems: the zone's outdoor airflow, cfm)
    M44_SIM_PROP(float, QSpace)   // Btu/h
    M44_SIM_PROP(std::int16_t, OpMode)     // 0..4 during the analysis, 1..3 after it
    M44_SIM_PROP(float, CoolCoilSens)      // Btu/h
    M44_SIM_PROP(float, CoolCoilTot)       // Btu/h
    M44_SIM_PROP(float, CoolCoilDBIn)      // F
    M44_SIM_PROP(float, CoolCoilWBIn)      // F
    M44_SIM_PROP(float, CoolCoilDBOut)     // F
    M44_SIM_PROP(float, CoolCoilWBOut)     // F
    M44_SIM_PROP(float, HeatCoilTot)       // Btu/h
    M44_SIM_PROP(float, HeatCoilDBIn)      // F
    M44_SIM_PROP(float, HeatCoilDBOut)     // F
    M44_SIM_PROP(float, ZoneRH)            // percent
    M44_SIM_PROP(float, WZone)             // lb/lb, the zone's own air (zone-unit systems)
    M44_SIM_PROP(float, InfilCFM)          // cfm, set by the caller
    M44_SIM_PROP(float, CO2Generation)     // cfm of CO2, set by the caller
    M44_SIM_PROP(float, CO2Level)          // ppm
    M44_SIM_PROP(float, CoolCoilCO2Level)  // ppm
    M44_SIM_PROP(float, HeatCoilCO2Level)  // ppm
    M44_SIM_PROP(float, VPrimary)          // cfm from the central system
    // Btu/h, the heat the zone's room gives up at the model's 30 or 130 F limit beyond what
    // its air and equipment take out (negative: the heat it lacks at 30 F); 0 within them
    M44_SIM_PROP(float, Unmet)
  public:
    ErrorSignal OnError;
};

// State of one zone in the two hours before.
class CPreviousZoneState {
    M44_SIM_PROP(float, TZoneLastHr)   // F
    M44_SIM_PROP(float, TZone2HrsAgo)  // F
    M44_SIM_PROP(float, WZoneLastHr)   // lb/lb, the zone's own air (zone-unit systems)
    M44_SIM_PROP(float, ERPrev)        // Btu/h
    M44_SIM_PROP(float, QzPrev)        // Btu/h
    // Btu/h, the return plenum's heat of the hour before that no air carried off, which
    // reaches the zone through its ceiling in this hour (a share of it by floor area)
    M44_SIM_PROP(float, CeilingHeat)
  public:
    ErrorSignal OnError;
};

// Model inputs of one central fan.
class CFanSimulation {
    M44_SIM_PROP(SimFanConfig_Types, Configuration)
    M44_SIM_PROP(SimFan_Types, FanType)
    M44_SIM_PROP(SimFanPerfUnits_Types, PerfUnits)
    M44_SIM_PROP(float, Value)       // in the unit of PerfUnits
    M44_SIM_PROP(float, Efficiency)  // fraction
  public:
    static constexpr int kPoints = 11;
    // Part-load power curve: point n (1..11) is the fraction of full-load power at
    // (n - 1) x 10 percent of design airflow. A point outside 1..11 raises 9.
    float KWValue(int nIndex) const { return m_KWValue[Checked(nIndex)]; }
    void KWValue(int nIndex, float value) { m_KWValue[Checked(nIndex)] = value; }

    ErrorSignal OnError;

  private:
    static std::size_t Checked(int nIndex) {
        if (nIndex < 1 || nIndex > kPoints) Raise(errSubscript);
        return static_cast<std::size_t>(nIndex - 1);
    }
    std::array<float, kPoints> m_KWValue{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f};
};

// An hourly input bundle that only stores what is set; the engine does not read it.
class CHourlyAirSimInput {
    M44_SIM_PROP(bool, ClgCoilAvail)
    M44_SIM_PROP(bool, HtgCoilAvail)
    M44_SIM_PROP(bool, PrecoolCoilAvail)
    M44_SIM_PROP(bool, PreheatCoilAvail)
    M44_SIM_PROP(bool, VentReclCoilAvail)
    M44_SIM_PROP(bool, OccupiedPeriod)
    M44_SIM_PROP(float, Tamb)
    M44_SIM_PROP(float, Wamb)
    M44_SIM_PROP(float, SysSens)
    M44_SIM_PROP(float, SysLat)
    M44_SIM_PROP(float, LatUA)
    M44_SIM_PROP(float, QPlenum)
    M44_SIM_PROP(float, VentSched)
  public:
    ErrorSignal OnError;
};

}  // namespace m44
