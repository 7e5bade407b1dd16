// Test helpers: an engine with its component routines opened up, a ready-made system of any
// type with plain zone inputs, and a synthetic year of weather and zone loads.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::testing_airsim {

// The share of its design airflow a variable-volume zone of the fixture takes at the least.
inline constexpr float kVAVMinimumShare = 0.3f;
// cfm, a zone's design airflow unless a test gives another.
inline constexpr float kZoneDesignCFM = 1000.0f;

// The engine with its component routines reachable from tests.
class TestEngine : public CSimEngine {
  public:
    using CSimEngine::Analysed;
    using CSimEngine::CalcCO2Levels;
    using CSimEngine::CalcERMaxERMin;
    using CSimEngine::CalcVentLoad;
    using CSimEngine::CalcZoneRH;
    using CSimEngine::CheckRange;
    using CSimEngine::CheckResetTemp;
    using CSimEngine::CoolingCoil;
    using CSimEngine::CyclingCorr;
    using CSimEngine::DuctHeatGain;
    using CSimEngine::DuctLeakage;
    using CSimEngine::Economizer;
    using CSimEngine::FanAnalysis;
    using CSimEngine::fnDryBulbAtEnthalpy;
    using CSimEngine::fnFanMotorKW;
    using CSimEngine::fnFanRunning;
    using CSimEngine::fnGreaterOf;
    using CSimEngine::fnLesserOf;
    using CSimEngine::fnMaxHumidityLevel;
    using CSimEngine::fnMinHumidityLevel;
    using CSimEngine::fnOpRange;
    using CSimEngine::HeatingCoil;
    using CSimEngine::Humidifier;
    using CSimEngine::MixedAir;
    using CSimEngine::Precool;
    using CSimEngine::Preheat;
    using CSimEngine::RangeAt;
    using CSimEngine::ReturnAir;
    using CSimEngine::SizeWorkArrays;
    using CSimEngine::SolveZone;
    using CSimEngine::SupplyAirReset;
    using CSimEngine::Terminals;
    using CSimEngine::VentilationAir;
    using CSimEngine::VentReclaim;
    using CSimEngine::VVTTerminals;
    using CSimEngine::ZonePlenum;

    using CSimEngine::WAtRH;
    float RhoCp() const { return m_RhoCp; }
    float RhoHfg() const { return m_RhoHfg; }
    float BaroPressure() const { return m_BaroPressure; }
    // Sets the two coil flags directly, so a single component routine can be run without a whole
    // hour's Calculate() to set them first.
    void SetCoilsOn(bool cool, bool heat) {
        m_CoolCoilOn = cool;
        m_HeatCoilOn = heat;
    }
    // Terminals() takes no deck temperatures as arguments, so a test that calls it alone puts them
    // in the outputs here first, such as 55 and 95 F.
    void SetDeckTemps(float cold, float hot) {
        m_seo.SeoTColdDeck = cold;
        m_seo.SeoTHotDeck = hot;
    }
    bool DampersClosed() const { return m_VentDampersClosed; }
    void SetVVTFractions(float cool, float heat, float vent) {
        m_VVTCoolFraction = cool;
        m_VVTHeatFraction = heat;
        m_VVTVentFraction = vent;
        // The changeover share is cleared on each call, so the three given fractions describe the
        // whole hour and nothing is left over from an earlier one.
        m_VVTChangeoverFraction = 0.0f;
    }
    SimSeo& MutableOutputs() { return m_seo; }
    SimSeoCO2& MutableCO2() { return m_co2; }
    float WReturnPrev() const { return m_WReturnPrev; }
    bool CoolCoilOn() const { return m_CoolCoilOn; }
    bool HeatCoilOn() const { return m_HeatCoilOn; }
};

// Collects OnError events.
struct ErrorLog {
    std::vector<ErrorEventArgs> events;
    void Attach(ErrorSignal& s) {
        // The handler keeps this log's address, so the log must stay in place, neither moved nor
        // destroyed, while the signal can still fire.
        s.Connect([this](const ErrorEventArgs& e) { events.push_back(e); });
    }
    bool Has(const std::string& method) const {
        // The name must match in full, parentheses included: "Calculate()" is found, "Calculate"
        // is not.
        for (const auto& e : events)
            if (e.Method == method) return true;
        return false;
    }
};

// The terminal a system type ordinarily has.
inline SimSupplyTerminal_Types TerminalFor(int systemType) {
    switch (systemType) {
        case 2:
            return SupplyTerminal::DiffuserReheat;
        case 5:
            return SupplyTerminal::CAVMixingBox;
        case 7:
            return SupplyTerminal::Induction;
        case 8:
            return SupplyTerminal::VAVBoxReheat;
        case 9:
        case 10:
            return SupplyTerminal::VAVMixingBox;
        case 11:
            return SupplyTerminal::VVT;
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
            return SupplyTerminal::FanCoil;
        // Types 1, 3, 4, 6 and 17 land here, and so do numbers outside the range, such as 0 and
        // 18, so BuildSystem can still set those up.
        default:
            return SupplyTerminal::Diffuser;
    }
}

// Fills one fan model: static pressure in in. w.g., efficiency, linear part-load curve.
inline void SetFan(CFanSimulation& f, float inchesWG, float eff) {
    f.FanType(FanType::ForwardCurved);
    f.PerfUnits(FanPerformance::StaticPressure);
    f.Value(inchesWG);
    f.Efficiency(eff);
    f.Configuration(FanConfiguration::BlowThrough);
    // Point i stands at (i - 1) x 0.1: point 1 is 0, point 6 is 0.5 and point 11 is 1. Fan power
    // is then proportional to airflow, which the steady-hour tests rely on.
    for (int i = 1; i <= 11; ++i) f.KWValue(i, static_cast<float>(i - 1) * 0.1f);
}

// A system of the given type with n equal zones of 1000 cfm and 1000 ft2 each, at sea level.
inline void BuildSystem(CSimEngine& e, int type, int n, float zoneCFM = kZoneDesignCFM) {
    // The three collections grow together, so one index from 1 to n means the same zone in inputs,
    // current state and previous state.
    for (int i = 0; i < n; ++i) {
        e.Sei().Add();
        e.Curr().Add();
        e.Prev().Add();
    }
    e.Setup(0.0f);
    e.ASSystemType(KindFromStored<SystemType>(type));
    e.ASNumZones(static_cast<std::int16_t>(n));
    // These types get a minimum airflow below their maximum further down; the others run at
    // constant volume.
    const bool vav = type == 8 || type == 9 || type == 10 || type == 11;
    e.ASCoolingSupplyTemp(55.0f);
    e.ASHeatingSupplyTemp(type == 3 || type == 4 || type == 5 || type == 9 || type == 10 ? 100.0f
                                                                                         : 95.0f);
    e.ASSupplyFan1CFM(zoneCFM * static_cast<float>(n));
    // Only type 10 has a second supply fan, at 60 % of the zones' total: 1800 cfm for three zones
    // of 1000 cfm.
    e.ASSupplyFan2CFM(type == 10 ? 0.6f * zoneCFM * static_cast<float>(n) : 0.0f);
    // One fifth of the design airflow, 200 cfm for a single zone; the mixed-air test expects this
    // 0.2 as its outdoor fraction.
    e.ASVentCFM(0.2f * zoneCFM * static_cast<float>(n));
    e.ASFloorArea(1000.0f * static_cast<float>(n));
    e.ASCoolingTermTemp(58.0f);
    e.ASChangeoverTime(5.0f);
    e.ASCoolSysUsed(true);
    e.ASCoolSysSupAirReset(SupplyAirTempControl::ConstantTempFanOn);
    e.ASCoolSysResetTemp(60.0f);
    e.ASCoolSysOAMinTemp(50.0f);
    e.ASCoolSysOAMaxTemp(80.0f);
    e.ASCoolSysCoilBypass(0.1f);
    e.ASCoolSysBypassFlowRate(20.0f);
    e.ASHeatSysUsed(true);
    e.ASHeatSysSupAirReset(SupplyAirTempControl::ConstantTempFanOn);
    e.ASHeatSysResetTemp(80.0f);
    e.ASVentType(VentilationControl::Constant);
    e.ASVentMinRate(0.3f);
    e.ASVentLeakRate(5);
    e.ASEconomizerType(EconomizerControl::IntegratedDryBulb);
    e.ASEconomizerUpCutoff(70.0f);
    e.ASEconomizerLoCutoff(-20.0f);
    e.ASPrecoolCoilBypass(0.1f);
    e.ASOutdoorCO2(400.0f);
    e.ASMinCO2(300.0f);
    e.ASMaxCO2(700.0f);
    // At 1000 cfm this fan draws 1000 x 3 / (6356 x 0.6) x 0.7457 = 0.587 kW, the design figure
    // behind the expected fan power.
    SetFan(e.ASSupplyFan(), 3.0f, 0.6f);
    SetFan(e.ASReturnFan(), 1.0f, 0.6f);
    SetFan(e.ASSupplyFan2(), 2.0f, 0.6f);
    for (int i = 1; i <= n; ++i) {
        CSimEngineInput& s = e.Sei()(i);
        s.TOccCool(75.0f);
        s.TUnoccCool(85.0f);
        s.TOccHeat(70.0f);
        s.TUnoccHeat(60.0f);
        // Cooling throttles from 75 to 77 F and heating from 70 down to 68 F, with the dead band
        // between 70 and 75 F.
        s.TstatRange(2.0f);
        s.TermType(TerminalFor(type));
        s.TermFanSpec(FanPerformance::MotorKW);
        s.TermFanVal(0.25f);
        s.TermFanEff(0.5f);
        s.TermFanCFM(0.2f * zoneCFM);
        s.MaxCFM(zoneCFM);
        // A variable-volume zone may fall to 300 of 1000 cfm; for the rest the minimum equals the
        // maximum, which fixes the airflow.
        s.MinFlow(vav ? kVAVMinimumShare * zoneCFM : zoneCFM);
        s.ReheatCapy(20000.0f);
        s.SpaceHtCapy(0.0f);
        s.Area(1000.0f);
        // The g terms sum to 50 and 1 + p1 is 0.4, so a steady zone gives 50 / 0.4 = 125 Btu/h per
        // degree. The closed-form answers in the tests contain that 125 (1205 = 1080 + 125), so
        // changing any coefficient shifts them.
        s.g0(1200.0f);
        s.g1(-1000.0f);
        s.g2(-150.0f);
        s.p1(-0.6f);
        s.MaxCooling(30000.0f);
        s.MaxHeating(30000.0f);
        s.MaxPeople(7.0f);
        s.HeatUnitType(ZoneHeatingUnit::None);
        s.HeatUnitSupTemp(110.0f);
        s.HeatUnitFanSpec(FanPerformance::MotorKW);
        s.HeatUnitFanVal(0.1f);
        s.HeatUnitFanEff(0.5f);
    }
    // Comes last because the starting temperatures are taken from the zone set points above. A
    // test that changes a set point afterwards must call it again for the start to follow.
    e.SetInitialConditions();
}

// A flag of every one of `n` zones, all set or all clear.
inline SimBoolArray Flags(int n, bool value) {
    // Indexes run from 1 to n, like the zones. An array shorter than the zone count makes the
    // engine report a subscript error.
    SimBoolArray a(1, n);
    for (int i = 1; i <= n; ++i) a(i) = value ? SimTrue : SimFalse;
    return a;
}

// The argument governs only the main cooling and heating coils; precooling, preheating and reclaim
// are turned off either way. A test that wants preheat must enable it after this call, in each
// hour that repeats the call.
inline void AllCoilsAvailable(CSimEngine& e, bool on = true) {
    e.ASClgCoilAvail(on);
    e.ASHtgCoilAvail(on);
    e.ASPrecoolCoilAvail(false);
    e.ASPreheatCoilAvail(false);
    e.ASVentReclaimAvail(false);
}

// One synthetic hour of a year: a sinusoidal outdoor climate and zone loads that follow it,
// with occupied weekday hours carrying internal gains.
struct SyntheticHour {
    float tamb, wamb, zoneLoad, latent, plenum;
    bool occupied;
};
inline SyntheticHour HourOfYear(int hour) {
    const double pi = 3.14159265358979;
    const int day = hour / 24, h = hour % 24;
    // Crosses zero at day 110, so the warmest day is about 201 and the coldest about 19, counted
    // from 0.
    const double season = std::sin(2 * pi * (day - 110) / 365.0);
    // Peaks at 15 h and bottoms at 3 h; with the season, outdoor air stays between 18 and 92 F.
    const double daily = std::sin(2 * pi * (h - 9) / 24.0);
    SyntheticHour s{};
    s.tamb = static_cast<float>(55.0 + 28.0 * season + 9.0 * daily);
    // Keeping the dew point at least 4 F under the air temperature prevents saturated air; in high
    // summer the second term caps it at 67 F.
    const double dew = std::min<double>(s.tamb - 4.0, 45.0 + 22.0 * season);
    const CPsychrometrics& p = Psychrometrics();
    s.wamb = static_cast<float>(p.HumRatio(14.696, p.SatPressure(dew)));
    // Day 0 starts a five-day working week; occupied hours are 8 through 17.
    s.occupied = (day % 7) < 5 && h >= 8 && h < 18;
    // Zero at 72 F outdoors, a gain of 7000 at 92 F and a loss of 18900 at 18 F.
    const double envelope = 350.0 * (s.tamb - 72.0);
    // Occupied gains start at 9000 at 8 h and top out at 12000 at 13 h.
    const double internal = s.occupied ? 9000.0 + 3000.0 * std::sin(pi * (h - 8) / 10.0) : 1500.0;
    s.zoneLoad = static_cast<float>(envelope + internal);
    s.latent = s.occupied ? 1500.0f : 200.0f;
    s.plenum = s.occupied ? 2000.0f : 300.0f;
    return s;
}

}  // namespace m44::testing_airsim
