// The hour's outputs of the engine: 76 state points, airflows, loads and powers, and the 18 CO2
// levels, listed once so that storage, clearing and the getters stay in step.
#pragma once

// T dry bulb F, W humidity ratio lb/lb, V airflow cfm, Q Btu/h, P kW, RH percent.
// clang-format off
#define M44_SEO_OUTPUTS(X)                                                                       \
    X(SeoTCoolIn) X(SeoWCoolIn) X(SeoTCoolOut) X(SeoWCoolOut) X(SeoVCool)                        \
    X(SeoQSensCoolCoil) X(SeoQTotCoolCoil) X(SeoQReheat) X(SeoTadp) X(SeoTPrecoolIn)             \
    X(SeoWPrecoolIn) X(SeoTPrecoolOut) X(SeoWPrecoolOut) X(SeoVPrecool)                          \
    X(SeoQSensPrecool) X(SeoQTotPrecool) X(SeoTHeat) X(SeoWHeat) X(SeoQHeat)                     \
    X(SeoVHeat) X(SeoTHumid) X(SeoWHumid) X(SeoVHumid) X(SeoQHumidSens) X(SeoQHumidLat)          \
    X(SeoVolWater) X(SeoTPreheat) X(SeoWPreheat) X(SeoQPreheat) X(SeoVPreheat)                   \
    X(SeoTFan1) X(SeoWFan1) X(SeoVFan1) X(SeoPFan1) X(SeoTFan2) X(SeoWFan2)                      \
    X(SeoVFan2) X(SeoPFan2) X(SeoTHrv) X(SeoWHrv) X(SeoPHrv) X(SeoTReturn)                       \
    X(SeoWReturn) X(SeoVReturn) X(SeoZoneRH) X(SeoVExhaust) X(SeoPExhFan)                        \
    X(SeoQTermHeat) X(SeoPTermFan) X(SeoQSpaceHeat) X(SeoPSpaceFan) X(SeoTPlen) X(SeoPReturnFan) \
    X(SeoTRetFan) X(SeoTColdDeck) X(SeoWColdDeck) X(SeoVColdDeck) X(SeoTHotDeck)                 \
    X(SeoWHotDeck) X(SeoVHotDeck) X(SeoTMix) X(SeoWMix) X(SeoVMix) X(SeoQVentSens)               \
    X(SeoQVentTot) X(SeoQDuctHeat) X(SeoVVent) X(SeoQZoneCool) X(SeoTAhuExh)                     \
    X(SeoWAhuExh) X(SeoTReturnDuct) X(SeoWReturnDuct) X(SeoVReturnDuct)                          \
    X(SeoTLeakage) X(SeoWLeakage) X(SeoVLeakage)
// clang-format on

// ppm. Not cleared between passes or hours: a path that does not set one leaves it as it was.
// clang-format off
#define M44_SEO_CO2_OUTPUTS(X)                                                     \
    X(SeoVentCO2) X(SeoVentReclCO2) X(SeoPrecoolCO2) X(SeoPreheatCO2) X(SeoMixCO2) \
    X(SeoCoolCoilCO2) X(SeoHeatCoilCO2) X(SeoSupplyFanCO2) X(SeoSupplyFan2CO2)     \
    X(SeoHumidCO2) X(SeoColdDuctCO2) X(SeoHotDuctCO2) X(SeoZoneCO2)                \
    X(SeoDirectExhaustCO2) X(SeoPlenumCO2) X(SeoBypassCO2) X(SeoReturnDuctCO2)     \
    X(SeoReturnFanCO2)
// clang-format on

namespace m44 {

#define M44_SEO_FIELD(Name) float Name = 0.0f;
struct SimSeo {
    M44_SEO_OUTPUTS(M44_SEO_FIELD)
};
struct SimSeoCO2 {
    M44_SEO_CO2_OUTPUTS(M44_SEO_FIELD)
};
#undef M44_SEO_FIELD

}  // namespace m44
