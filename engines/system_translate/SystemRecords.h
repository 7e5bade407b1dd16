// The records through which both air-system calculators (design days and the annual run) drive
// the air-system simulation engine: fixed zone inputs, the zone state carried from hour to hour
// and the system outputs of an hour.
#pragma once

#include <cstdint>

#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/CheckedArray.h"

namespace m44::systranslate {

// Fixed inputs of one zone, named as the engine's zone-input properties (HasReheatCoil is
// ours and never sent). Temperatures F, airflows cfm, loads and capacities Btu/h, areas ft2.
struct SeiRecord {
    float TOccCool = 0, TUnoccCool = 0, TOccHeat = 0, TUnoccHeat = 0, TstatRange = 0;
    ZoneHeatingUnit HeatUnitType = ZoneHeatingUnit::None;
    float HeatUnitTripTemp = 0, HeatUnitSupTemp = 0;
    FanPerformance HeatUnitFanSpec =
        FanPerformance::BrakeHorsepower;  // 0 bhp, 1 total static pressure, 2 motor kW
    float HeatUnitFanVal = 0, HeatUnitFanEff = 0;
    SupplyTerminal TermType{};
    float MinFlow = 0;
    bool HasReheatCoil = false;
    FanPerformance TermFanSpec = FanPerformance::BrakeHorsepower;
    float TermFanVal = 0, TermFanEff = 0, TermSupTemp = 0, ExhaustCFM = 0;
    float ExhaustFankW = 0;  // kW
    float Area = 0, g0 = 0, g1 = 0, g2 = 0, p1 = 0;
    float MaxCooling = 0, MaxHeating = 0, TermFanCFM = 0, MaxCFM = 0, ReheatCapy = 0;
    float SpaceHtCapy = 0, MaxPeople = 0;
};

// The zone state exchanged with the engine every hour. The design-day form also carries the
// infiltration airflow and three CO2 levels; the annual form leaves them out.
// clang-format off
#define M44_CZS_COMMON_FIELDS(X)                                                          \
    X(Qz)                                                                                 \
    X(ER) X(TZone) X(VZone) X(QReheat) X(QSpace) X(OpMode) X(CoolCoilSens) X(CoolCoilTot) \
        X(CoolCoilDBIn) X(CoolCoilWBIn) X(CoolCoilDBOut) X(CoolCoilWBOut) X(HeatCoilTot)  \
            X(HeatCoilDBIn) X(HeatCoilDBOut) X(ZoneRH)
// clang-format on

struct AnnualCzsRecord {
    static constexpr bool kDesignForm = false;
    float Qz = 0, ER = 0, TZone = 0, VZone = 0, QReheat = 0, QSpace = 0;  // Btu/h, F, cfm
    std::int16_t OpMode = 0;
    float CoolCoilSens = 0, CoolCoilTot = 0, CoolCoilDBIn = 0, CoolCoilWBIn = 0;
    float CoolCoilDBOut = 0, CoolCoilWBOut = 0, HeatCoilTot = 0, HeatCoilDBIn = 0;
    float HeatCoilDBOut = 0, ZoneRH = 0;
    float CO2Generation = 0;  // cfm of CO2, sent only
    // Btu/h, returned only: the heat a zone held at the engine's 30 or 130 F limit gives up
    // or takes beyond what its air and equipment do (positive too warm, negative too cold).
    float Unmet = 0;
};

struct CzsRecord : AnnualCzsRecord {
    static constexpr bool kDesignForm = true;
    float InfilCFM = 0;                                              // sent only
    float CO2Level = 0, CoolCoilCO2Level = 0, HeatCoilCO2Level = 0;  // ppm, returned only
};

// The 76 system outputs of an hour, named as the engine's outputs without their "Seo".
// clang-format off
#define M44_SEO_RECORD_FIELDS(X)                                                                   \
    X(TCoolIn)                                                                                     \
    X(WCoolIn) X(TCoolOut) X(WCoolOut) X(VCool) X(QSensCoolCoil) X(QTotCoolCoil) X(QReheat)        \
        X(Tadp) X(TPrecoolIn) X(WPrecoolIn) X(TPrecoolOut) X(WPrecoolOut) X(VPrecool)              \
            X(QSensPrecool) X(QTotPrecool) X(THeat) X(WHeat) X(QHeat) X(VHeat) X(THumid) X(WHumid) \
                X(VHumid) X(QHumidSens) X(QHumidLat) X(VolWater) X(TPreheat) X(WPreheat)           \
                    X(QPreheat) X(VPreheat) X(TFan1) X(WFan1) X(VFan1) X(PFan1) X(TFan2) X(WFan2)  \
                        X(VFan2) X(PFan2) X(THrv) X(WHrv) X(PHrv) X(TReturn) X(WReturn) X(VReturn) \
                            X(ZoneRH) X(VExhaust) X(PExhFan) X(QTermHeat) X(PTermFan)              \
                                X(QSpaceHeat) X(PSpaceFan) X(TPlen) X(PReturnFan) X(TRetFan)       \
                                    X(TColdDeck) X(WColdDeck) X(VColdDeck) X(THotDeck) X(WHotDeck) \
                                        X(VHotDeck) X(TMix) X(WMix) X(VMix) X(QVentSens)           \
                                            X(QVentTot) X(QDuctHeat) X(VVent) X(QZoneCool)         \
                                                X(TAhuExh) X(WAhuExh) X(TReturnDuct)               \
                                                    X(WReturnDuct) X(VReturnDuct) X(TLeakage)      \
                                                        X(WLeakage) X(VLeakage)
// clang-format on

// clang-format off
#define M44_SEO_RECORD_CO2_FIELDS(X)                                                         \
    X(VentCO2)                                                                               \
    X(VentReclCO2) X(PrecoolCO2) X(PreheatCO2) X(MixCO2) X(CoolCoilCO2) X(HeatCoilCO2)       \
        X(SupplyFanCO2) X(SupplyFan2CO2) X(HumidCO2) X(ColdDuctCO2) X(HotDuctCO2) X(ZoneCO2) \
            X(DirectExhaustCO2) X(PlenumCO2) X(BypassCO2) X(ReturnDuctCO2) X(ReturnFanCO2)
// clang-format on

// Loads Btu/h, temperatures F, humidity ratios lb/lb, airflows cfm, powers kW, VolWater gpm.
struct AnnualSeoRecord {
    static constexpr bool kDesignForm = false;
#define M44_SEO_MEMBER(N) float N = 0;
    M44_SEO_RECORD_FIELDS(M44_SEO_MEMBER)
};

// The design-day form adds the 18 CO2 levels (ppm).
struct SeoRecord : AnnualSeoRecord {
    static constexpr bool kDesignForm = true;
    M44_SEO_RECORD_CO2_FIELDS(M44_SEO_MEMBER)
#undef M44_SEO_MEMBER
};

// Record arrays are indexed by zone number 1..n.
using SeiArray = CArray<SeiRecord>;
template <class Czs>
using CzsArray = CArray<Czs>;

}  // namespace m44::systranslate
