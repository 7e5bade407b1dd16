// The design-day sizing held to the heat balance over the inputs an engineer picks: every
// system type with a central cooling coil, each cooling control the editor offers it, a
// supply temperature below, at and above the coil's reset temperature (RC), the coil sized by
// its supply temperature or, where the editor offers it, by an airflow, and no outdoor air, a
// minimum share of the airflow or all of it. One zone of constant equipment heat, all day or
// from 8 to 18 h, and nothing else (no envelope, people or duct gain), with and without a
// heating coil: whatever the zone's temperature, over the periodic design day the air carries
// off the equipment's heat, the fan's and what the outdoor air brings, so that the cooling
// coil's hourly loads, less any heat a coil or terminal gave, add up over the day to
//   24 (G + fan heat) + outdoor air's sensible heat,  G = 3.412 W,  fan heat = 3,412.1 kW,
// and its latent loads to the outdoor air's; the sized coil is its peak hour's load, no less
// than that mean, with state points that carry it. Induction units without outdoor air have
// no primary air and are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/air_sim/SimCategories.h"
#include "engines/design_load/testing/CoilBalance.h"
#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {
namespace {

using testing::DesignRun;
using testing::TerminalOf;

constexpr float kResetTemp = 60.0f;  // F, RC of every case
constexpr float kSupplyTemps[] = {50.0f, kResetTemp, 70.0f};
constexpr float kWatts = 20.0f;         // W/ft2 over 1,000 ft2: 68.2 kBtu/h
constexpr float kFanKW = 2.0f;          // the supply fan's motor
constexpr float kAirflow = 4000.0f;     // cfm, the airflow design value
constexpr double kBtuPerW = 3.412;      // the fixture's equipment
constexpr double kBtuPerKW = 3412.121;  // a fan's heat

// The system types whose central cooling coil the design sizes (not the zones' own units, the
// panels or the ventilation unit).
std::vector<SystemType> CentralTypes() {
    std::vector<SystemType> out;
    for (SystemType t : KindMembers<SystemType>::members) {
        const airsim::SimSystemCategory c = airsim::CategoryOf(t);
        const bool central = c == airsim::SimSystemCategory::SingleDeck ||
                             c == airsim::SimSystemCategory::OneFanDualDeck ||
                             c == airsim::SimSystemCategory::TwoFanDualDuct ||
                             c == airsim::SimSystemCategory::VVT;
        if (central) out.push_back(t);
    }
    return out;
}

// The outdoor air the case draws: none, a minimum share of the airflow, or all of it.
constexpr float kOutdoorAir[] = {0.0f, 0.2f * kAirflow, kAirflow};

// Every hour of the design day, and the heating design condition, the summary adds up in its
// columns: the system load rows to "Total System Loads", the coil rows to "Total
// Conditioning", and the two to one figure within 0.5 % of the hour's scale (G, the fan's
// heat and what the outdoor air brings, Btu/h) and a rounding of the stored figures.
template <class R>
void ExpectSummaryColumnsAddUp(const R& r, bool cooling, double scale, const std::string& when) {
    SCOPED_TRACE(when);
    const double systemSens = static_cast<double>(r.ZoneSensCond) + r.ReturnFanSens + r.VentSens +
                              r.SupplyFanSens + r.SupplyFan2Sens + r.SpaceFanSens + r.DuctHeatSens;
    double plenum = 0;
    if constexpr (requires { r.PlenumWallSens; })
        plenum = static_cast<double>(r.PlenumWallSens) + r.PlenumRoofSens + r.PlenumLiteSens;
    const double coilSens = static_cast<double>(r.CoolCoilSens) + r.HeatCoilSens + r.PrecoolSens +
                            r.PreheatSens + r.ReheatSens + r.TermClgSens + r.TermHtSens +
                            r.SpaceHtSens;
    const double systemLat = static_cast<double>(r.ZoneLatCond) + r.VentLat;
    const double coilLat =
        static_cast<double>(r.CoolCoilLat) + r.PrecoolLat + r.HumidLat + r.TermClgLat;
    EXPECT_NEAR(systemSens + plenum, r.TotSystemSens, 1.0 + 1e-6 * scale) << "system rows";
    EXPECT_NEAR(coilSens, r.TotCondSens, 1.0 + 1e-6 * scale) << "coil rows";
    EXPECT_NEAR(systemLat, r.TotSystemLat, 1.0 + 1e-6 * scale) << "latent system rows";
    EXPECT_NEAR(coilLat, r.TotCondLat, 1.0 + 1e-6 * scale) << "latent coil rows";
    EXPECT_NEAR(r.TotCondSens, r.TotSystemSens, 0.005 * scale)
        << (cooling ? "cooling" : "heating") << " sensible: coils against system loads";
    EXPECT_NEAR(r.TotCondLat, r.TotSystemLat, 0.005 * scale)
        << (cooling ? "cooling" : "heating") << " latent: coils against system loads";
}

class DesignCoilBalance : public ::testing::TestWithParam<SystemType> {};

TEST_P(DesignCoilBalance, TheCoilCarriesTheZonesHeatTheFansAndTheOutdoorAirOverTheDay) {
    const SystemType type = GetParam();
    const double G = 1000.0 * kWatts * kBtuPerW, fan = kFanKW * kBtuPerKW;
    // One project for the type's cases: for each outdoor airflow a space with the equipment on
    // all day, and one with it on from 8 to 18 h.
    DesignRun base;
    auto& p = base.project;
    const items::WeatherData weather = p.CityWeather(14.696f);
    std::int16_t spaces[std::size(kOutdoorAir)][2];
    for (std::size_t i = 0; i < std::size(kOutdoorAir); ++i) {
        const std::string oa = std::to_string(static_cast<int>(kOutdoorAir[i]));
        spaces[i][0] = p.EquipmentSpace("All day " + oa, 1000.0f, kWatts, 0, 0, kOutdoorAir[i], 1);
        spaces[i][1] = p.EquipmentSpace("Daytime " + oa, 1000.0f, kWatts, 8, 18, kOutdoorAir[i], 1);
    }
    int runs = 0;
    for (std::size_t o = 0; o < std::size(kOutdoorAir); ++o)
        for (const SupplyAirTempControl control : CoolingControlsOffered(type))
            for (const float supply : kSupplyTemps)
                for (const bool byAirflow : {false, true})
                    for (const bool partDay : {false, true})
                        for (const bool heated : {false, true}) {
                            const float oa = kOutdoorAir[o];
                            if (byAirflow && !CoolingSizedByAirflow(type)) continue;
                            const std::string where =
                                "type " + std::to_string(ToStored(type)) + ", outdoor air " +
                                std::to_string(oa) + " cfm, control " +
                                std::to_string(ToStored(control)) + ", supply " +
                                std::to_string(supply) + " F, RC " + std::to_string(kResetTemp) +
                                " F, sized by " + (byAirflow ? "airflow" : "supply temperature") +
                                (partDay ? ", equipment 8 to 18 h" : ", equipment all day") +
                                (heated ? ", heating coil" : ", no heating");
                            SCOPED_TRACE(where);
                            auto sys =
                                p.SingleZoneCav(spaces[o][partDay ? 1 : 0], kAirflow, oa, kFanKW);
                            sys->General().SetSystemType(type);
                            sys->Zone(1).SetTerminalType(TerminalOf(type));
                            sys->HeatingCoil().SetPresent(heated);
                            sys->HeatingCoil().SetDesignValue(105.0f);
                            auto& cc = sys->CoolingCoil();
                            cc.SetCapacityControl(control);
                            cc.SetResetSupplyTemp(kResetTemp);
                            cc.SetDesignValueSpec(byAirflow
                                                      ? CoilDesignValueSpec::Airflow
                                                      : CoilDesignValueSpec::SupplyTemperature);
                            cc.SetDesignValue(byAirflow ? kAirflow : supply);
                            CDesignLoad calc;
                            std::string events;
                            calc.OnError.Connect([&](const ErrorEventArgs& e) {
                                events += e.Method + " " + e.Description + "\n";
                            });
                            calc.SetAirSystem(sys);
                            calc.Setup(p.Common());
                            const bool ran = calc.Calculate();
                            ++runs;
                            // Induction units without outdoor air have no primary air to drive
                            // them.
                            if (type == SystemType::FourPipeInduction && oa == 0.0f) {
                                EXPECT_FALSE(ran);
                                EXPECT_NE(events.find(DLErrorText(dleNoPrimaryAir)),
                                          std::string::npos)
                                    << events;
                                continue;
                            }
                            ASSERT_TRUE(ran) << events;
                            // The outdoor air enters at the hour's design dry bulb and humidity
                            // and leaves at the zone's: what it brings, hour by hour, at sea level
                            // 1.08 Btu/h per cfm F (0.075 lb/ft3 x 60 min/h x 0.24 Btu/lb F) and
                            // 4,743 Btu/h per cfm lb/lb (1,054 Btu/lb, water's heat of
                            // vaporization at a room's 70 F).
                            const std::int16_t month = calc.SSAir()->Struct().CoolCoilMonth;
                            double ventSens = 0, ventLat = 0;
                            for (std::int16_t h = 0; h < 24; ++h) {
                                const auto sp = calc.SPAir()->SPAirClg(month, h)->Struct();
                                const double vent = sp.VentCFM;
                                const double s =
                                    1.08 * vent * (weather.DesignDryBulb(month, h + 1) - sp.ZoneDB);
                                const double l =
                                    4743.0 * vent *
                                    (weather.DesignHumidityRatio(month, h + 1) - sp.ZoneSH);
                                ventSens += s;
                                ventLat += l;
                                const double scale = G + fan + std::fabs(s) + std::fabs(l);
                                ExpectSummaryColumnsAddUp(
                                    calc.DLAir()->SystemClgLoads(month, h)->Struct(), true, scale,
                                    "hour " + std::to_string(h));
                            }
                            const double mean =
                                (partDay ? 10.0 / 24.0 : 1.0) * G + fan + ventSens / 24.0;
                            testing::ExpectCoolingCoilBalances(calc, mean, 0.005,
                                                               G + fan + std::fabs(ventSens / 24),
                                                               ventLat / 24.0);
                            const auto htg = calc.DLAir()->SystemHtgLoads()->Struct();
                            ExpectSummaryColumnsAddUp(
                                htg, false,
                                fan + 1.08 * htg.VentCFM * 65.0 + std::fabs(htg.VentLat),
                                "heating design condition");
                        }
    EXPECT_GT(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(CentralTypes, DesignCoilBalance, ::testing::ValuesIn(CentralTypes()),
                         [](const ::testing::TestParamInfo<SystemType>& i) {
                             return "Type" + std::to_string(ToStored(i.param));
                         });

}  // namespace
}  // namespace m44::designload

namespace m44::designload {
namespace {

// Induction units driven by outdoor air, a minimum share of the airflow or all of it, run the
// design day over every control offered and with or without heating: only the zone without
// primary air is refused.
TEST(DesignInductionPrimaryAir, UnitsWithOutdoorAirRunTheDesignDay) {
    const SystemType type = SystemType::FourPipeInduction;
    testing::DesignRun base;
    auto& p = base.project;
    p.CityWeather(14.696f);
    for (const float oa : {0.0f, 0.15f * kAirflow, kAirflow})
        for (const SupplyAirTempControl control : CoolingControlsOffered(type))
            for (const bool heated : {false, true}) {
                SCOPED_TRACE("outdoor air " + std::to_string(oa) + " cfm, control " +
                             std::to_string(ToStored(control)) + (heated ? ", heated" : ""));
                const std::int16_t space = p.EquipmentSpace(
                    "Induction " + std::to_string(static_cast<int>(oa)) + (heated ? "h" : ""),
                    1000.0f, kWatts, 8, 18, oa, 1);
                auto sys = p.SingleZoneCav(space, kAirflow, oa, kFanKW);
                sys->General().SetSystemType(type);
                sys->Zone(1).SetTerminalType(SupplyTerminal::Induction);
                sys->HeatingCoil().SetPresent(heated);
                sys->HeatingCoil().SetDesignValue(105.0f);
                sys->CoolingCoil().SetCapacityControl(control);
                sys->CoolingCoil().SetDesignValue(55.0f);
                CDesignLoad calc;
                std::string events;
                calc.OnError.Connect([&](const ErrorEventArgs& e) { events += e.Description; });
                calc.SetAirSystem(sys);
                calc.Setup(p.Common());
                const bool ran = calc.Calculate();
                if (oa == 0.0f) {
                    EXPECT_FALSE(ran);
                    EXPECT_EQ(events, DLErrorText(dleNoPrimaryAir));
                } else {
                    EXPECT_TRUE(ran) << events;
                    EXPECT_NEAR(sys->SizingData().VentilationAirflow(), oa, 0.01 * oa);
                }
            }
}

// A zone unit (packaged or split DX, water-source heat pump, two- and four-pipe fan coils) draws
// its zone's ventilation airflow through its own fan: the zone's hourly "outdoor air" is that
// airflow for the share of the hour the fan runs, V x supply / design supply, never the air
// it takes back from the room. The space asks 120 cfm, so the design ventilation is 120 cfm
// and, in an hour the fan runs throughout, the zone reports 120 cfm.
TEST(DesignZoneUnitAir, AUnitsOutdoorAirIsItsZonesVentilationForTheShareOfTheHourItRuns) {
    constexpr float kVent = 120.0f;
    DesignRun base;
    auto& p = base.project;
    p.CityWeather();
    const std::int16_t space = p.EquipmentSpace("Unit zone", 600.0f, 4.0f, 7, 19, kVent, 1);
    int types = 0;
    for (const SystemType type : KindMembers<SystemType>::members) {
        if (airsim::CategoryOf(type) != airsim::SimSystemCategory::ZoneUnits) continue;
        ++types;
        for (const bool cycled : {false, true}) {
            SCOPED_TRACE("type " + std::to_string(ToStored(type)) +
                         (cycled ? ", fan cycled" : ", fan on"));
            auto sys = p.System(type, {{space}});
            sys->Zone(1).SetTerminalType(SupplyTerminal::FanCoil);
            sys->CoolingCoil().SetFanCycled(cycled);
            CDesignLoad calc;
            std::string events;
            calc.OnError.Connect([&](const ErrorEventArgs& e) { events += e.Description; });
            calc.SetAirSystem(sys);
            calc.Setup(p.Common());
            ASSERT_TRUE(calc.Calculate()) << events;
            const items::ZoneSizingData& zs = sys->ZoneSizing(1);
            EXPECT_NEAR(zs.TerminalFanAirflow(), kVent, 0.01);
            const double design = zs.SupplyAirflow();
            ASSERT_GT(design, kVent);
            int full = 0;
            auto check = [&](const HourlyZoneRecord& z, const std::string& when) {
                EXPECT_NEAR(z.VentCFM, kVent * z.SupplyCFM / design, 0.5) << when;
                EXPECT_LE(z.VentCFM, z.SupplyCFM + 0.5f) << when;
                if (z.SupplyCFM > design - 0.5) {
                    EXPECT_NEAR(z.VentCFM, kVent, 0.5) << when;
                    ++full;
                }
            };
            for (std::int16_t h = 0; h < 24; ++h)
                check(calc.HLZone(1)->HLZoneClg(7, h)->Struct(), "July hour " + std::to_string(h));
            check(calc.HLZone(1)->HLZoneHtg()->Struct(), "heating design condition");
            if (!cycled) {
                EXPECT_GT(full, 0);
            }
        }
    }
    EXPECT_EQ(types, 5);
}

}  // namespace
}  // namespace m44::designload
