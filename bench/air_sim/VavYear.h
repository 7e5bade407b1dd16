// The VAV year of the air-system benchmark: a 10-zone VAV system with economizer and terminal
// reheat, and a synthetic year of weather and zone loads, shared by the benchmark and the dump.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::vav_year {

constexpr int kZones = 10;
constexpr int kHours = 8760;

struct Hour {
    float tamb, wamb, latent, plenum;
    bool occupied;
    float qz[kZones];
};

inline std::vector<Hour> MakeYear() {
    std::vector<Hour> year(kHours);
    const double pi = 3.14159265358979;
    const CPsychrometrics& p = Psychrometrics();
    for (int hour = 0; hour < kHours; ++hour) {
        const int day = hour / 24, h = hour % 24;
        const double season = std::sin(2 * pi * (day - 110) / 365.0);
        const double daily = std::sin(2 * pi * (h - 9) / 24.0);
        Hour& y = year[hour];
        y.tamb = static_cast<float>(55 + 28 * season + 9 * daily);
        const double dew = std::min<double>(y.tamb - 4, 45 + 22 * season);
        y.wamb = static_cast<float>(p.HumRatio(14.696, p.SatPressure(dew)));
        y.occupied = (day % 7) < 5 && h >= 8 && h < 18;
        y.latent = y.occupied ? 15000.0f : 2000.0f;
        y.plenum = y.occupied ? 8000.0f : 1000.0f;
        for (int z = 0; z < kZones; ++z) {
            const double internal = y.occupied ? 9000 + 3000 * std::sin(pi * (h - 8) / 10.0) : 1500;
            // Perimeter zones see the envelope and the sun at their own hour.
            const double solar =
                4000 * std::max(0.0, std::sin(2 * pi * (h - 6 - z % 4 * 2) / 24.0));
            y.qz[z] =
                static_cast<float>(350 * (y.tamb - 72) * (z < 8 ? 1 : 0.3) + internal + solar);
        }
    }
    return year;
}

inline void SetFan(CFanSimulation& f, float inches) {
    f.FanType(FanType::BIVariableFrequency);
    f.PerfUnits(FanPerformance::StaticPressure);
    f.Value(inches);
    f.Efficiency(0.62f);
    f.Configuration(FanConfiguration::BlowThrough);
    for (int i = 1; i <= 11; ++i) {
        const float r = static_cast<float>(i - 1) * 0.1f;
        f.KWValue(i, 0.1f + 0.9f * r * r * r);
    }
}

inline void BuildVAV(CSimEngine& e) {
    for (int z = 0; z < kZones; ++z) {
        e.Sei().Add();
        e.Curr().Add();
        e.Prev().Add();
    }
    e.Setup(500.0f);
    e.ASSystemType(SystemType::VAV);
    e.ASNumZones(kZones);
    e.ASCoolingSupplyTemp(55);
    e.ASHeatingSupplyTemp(90);
    e.ASSupplyFan1CFM(12000);
    e.ASVentCFM(2400);
    e.ASFloorArea(12000);
    e.ASCoolSysUsed(true);
    e.ASCoolSysSupAirReset(SupplyAirTempControl::ResetGreatestZoneDemand);
    e.ASCoolSysResetTemp(60);
    e.ASCoolSysCoilBypass(0.08f);
    e.ASHeatSysUsed(true);
    e.ASHeatSysSupAirReset(SupplyAirTempControl::ConstantTempFanOn);
    e.ASHeatSysResetTemp(75);
    e.ASSupplyDuctLeakRate(3);
    e.ASSupplyDuctHeatGain(2);
    e.ASVentType(VentilationControl::Proportional);
    e.ASVentMinRate(0.5f);
    e.ASVentLeakRate(5);
    e.ASEconomizerType(EconomizerControl::IntegratedEnthalpy);
    e.ASEconomizerUpCutoff(72);
    e.ASEconomizerLoCutoff(-10);
    e.ASDehumidUsed(true);
    e.ASDehumidSetpoint(0.6f);
    e.ASOutdoorCO2(400);
    SetFan(e.ASSupplyFan(), 3.5f);
    SetFan(e.ASReturnFan(), 1.2f);
    for (int z = 1; z <= kZones; ++z) {
        CSimEngineInput& s = e.Sei()(z);
        s.TOccCool(75);
        s.TUnoccCool(82);
        s.TOccHeat(70);
        s.TUnoccHeat(62);
        s.TstatRange(2);
        s.TermType(SupplyTerminal::VAVBoxReheat);
        s.MaxCFM(1200);
        s.MinFlow(360);
        s.ReheatCapy(25000);
        s.Area(1200);
        s.g0(1400);
        s.g1(-1170);
        s.g2(-170);
        s.p1(-0.62f);
        s.ExhaustCFM(z == 1 ? 150.0f : 0.0f);
        s.ExhaustFankW(z == 1 ? 0.2f : 0.0f);
    }
    e.SetInitialConditions();
}

}  // namespace m44::vav_year
