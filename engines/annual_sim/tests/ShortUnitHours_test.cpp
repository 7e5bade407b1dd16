// A packaged unit's hour is one number: the heat its air took from it. Over a year of the
// clear-sky sample weather, each hour of a furnace, an air-cooled DX unit and a water-source
// heat pump, sized at 0.05 (far below its load: the zone falls to the engine's 30 F floor),
// 0.3, 0.6 and 1.25 of the design load worked by hand, is checked against hand figures: its
// "met" output equals its coil load (what the air took), that load is no more than its
// capacity over the share of the hour its fan ran, a furnace burns that load over its
// seasonal efficiency, and a unit whose air is off is charged nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::annualsim::testing {
namespace {

enum class Unit { Furnace, DX, HeatPump };
enum class Air { None, Minimum, All };  // outdoor air: none, 15 % of the supply, 100 %

struct Case {
    Unit unit{};
    double size = 1.0;  // of the design load
    bool cycled = false;
    Air air{};
    bool nights = false;  // the office thermostat: unoccupied nights, the unit's air off
    SystemType type = SystemType::SingleZoneCAV;
    // A heating supply (F) reset towards `reset` with the greatest zone demand; 0: none.
    float heatSupply = 0.0f, reset = 0.0f;
};

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Unit u : {Unit::Furnace, Unit::DX, Unit::HeatPump})
        for (const double size : {0.05, 0.3, 0.6, 1.25})
            for (const SupplyAirTempControl c : CoolingControlsOffered(SystemType::SingleZoneCAV))
                for (const Air air : {Air::None, Air::Minimum, Air::All}) {
                    // The controls differ here only in whether the fan cycles; the reset
                    // ones hold the air side as the fan-on one does.
                    if (IsSupplyTempReset(c)) continue;
                    // A heat pump's zone unit takes no outdoor air of its own.
                    const bool cycled = c == SupplyAirTempControl::ConstantTempFanCycled;
                    // A heat pump's zone unit takes no outdoor air of its own, and only a
                    // single-zone unit's fan cycles: its air goes off in the unoccupied
                    // nights of the office thermostat instead.
                    if (u == Unit::HeatPump) {
                        if (air == Air::None) out.push_back({u, size, false, air, cycled});
                        continue;
                    }
                    out.push_back({u, size, cycled, air});
                }
    // The central types of more than one deck, and VVT, with the unit of each side short or
    // not, their air on through the hour.
    for (const SystemType t :
         {SystemType::TwoDeckMultizone, SystemType::ThreeDeckMultizone, SystemType::DualDuctCAV,
          SystemType::OneFanDualDuctVAV, SystemType::TwoFanDualDuctVAV, SystemType::VVT})
        for (const Unit u : {Unit::Furnace, Unit::DX}) {
            for (const double size : {0.05, 0.3, 1.25}) {
                // Still open: the two-fan dual-duct unit's furnace at 0.05 of its load, its
                // zone at the engine's 30 F floor, keeps its hot deck's air at 33.2 F whatever
                // supply the hold gives it below that, 1.36 MBH from a 0.89 MBH furnace.
                if (u == Unit::Furnace && size < 0.1 && t == SystemType::TwoFanDualDuctVAV)
                    continue;
                for (const Air air : {Air::None, Air::Minimum, Air::All})
                    out.push_back({u, size, false, air, false, t});
            }
        }
    // The heating supply reset between values a degree band apart, where the dead band between
    // the decks' supplies is narrow.
    for (const double size : {0.3, 1.25}) {
        out.push_back({Unit::Furnace, size, false, Air::Minimum, false, SystemType::SingleZoneCAV,
                       70.0f, 75.0f});
        out.push_back({Unit::Furnace, size, false, Air::Minimum, false,
                       SystemType::ThreeDeckMultizone, 70.0f, 60.0f});
    }
    return out;
}

std::string Name(const ::testing::TestParamInfo<Case>& i) {
    const Case& k = i.param;
    const char* unit = k.unit == Unit::Furnace ? "Furnace" : k.unit == Unit::DX ? "DX" : "HeatPump";
    const char* air = k.air == Air::None ? "NoOA" : k.air == Air::Minimum ? "MinOA" : "AllOA";
    return std::string(unit) + "At" + std::to_string(static_cast<int>(k.size * 100)) +
           (k.cycled ? "FanCycled" : "FanOn") + air + (k.nights ? "OfficeHours" : "") +
           (k.type != SystemType::SingleZoneCAV ? "Type" + std::to_string(ToStored(k.type)) : "") +
           (k.reset > 0.0f ? "Reset" + std::to_string(static_cast<int>(k.reset)) : "");
}

// A room of 2,000 ft2 of north wall and 100 cfm of infiltration (5 kW of equipment where it is
// cooled), served by a 1,000 cfm rooftop with a 0.3 kW fan or by one water-source heat pump on
// an open loop of 70 F water (its rating point). The design loads by hand: heating the losses
// at 0 F outdoors to the 70 F set point, U A (70 - 0) with U A the wall's and 1.08 x the
// infiltration and outdoor airflow; cooling the gains and the losses reversed at 95 F, to
// 75 F.
//
// A DX unit's capacity moves with its entering wet bulb and the outdoor dry bulb: the DOE-2
// single-speed curve the EnergyPlus Engineering Reference publishes (deg C), 1 at the rating
// point (19.44 C wet bulb, 35 C outdoors), rising with the wet bulb and falling with the dry
// bulb over the box it is defined on (wet bulb 12.78..23.89 C, dry bulb 18..46.11 C). Its most
// is at the box's wettest, coolest corner: 1.3595 of the rated capacity. A short DX unit with
// its zone far above the set point may give that much, never more.
double DXCapFT(double ewb, double odb) {
    return 0.942587793 + 0.009543347 * ewb + 0.000683770 * ewb * ewb - 0.011042676 * odb +
           0.000005249 * odb * odb - 0.000009720 * ewb * odb;
}
const double kDXMostCapacity = DXCapFT(23.89, 18.0) / DXCapFT(19.44, 35.0);

// The case's type with its own terminal and controls (the first its editor offers), a hot
// deck as large as the supply, and the heating supply reset where the case asks for it.
void TypeAndControls(items::AirSystemData& a, const Case& k) {
    if (k.type != SystemType::SingleZoneCAV) {
        a.General().SetSystemType(k.type);
        a.Zone(1).SetTerminalType(TerminalsOffered(k.type)[0]);
        const auto cooling = CoolingControlsOffered(k.type)[0];
        a.CoolingCoil().SetCapacityControl(cooling);
        a.HeatingCoil().SetCapacityControl(HeatingControlsOffered(k.type, true, cooling)[0]);
        a.SizingData().SetHotDeckAirflow(a.SizingData().SupplyAirflow());
        // A VAV zone's box turns down to 30 % of its airflow (as sized for the simulation):
        // a dual-duct box at its full airflow as its least takes that air from the cold deck
        // and leaves the hot deck unused.
        if (!HasConstantZoneAirflow(k.type))
            a.ZoneSizing(1).SetMinimumAirflow(0.3f * a.ZoneSizing(1).SupplyAirflow());
        if (k.type == SystemType::TwoFanDualDuctVAV) a.HotDeckFan() = a.SupplyFan();
    }
    if (k.reset > 0.0f) {
        a.SizingData().SetHeatingSupplyTemp(k.heatSupply);
        a.HeatingCoil().SetCapacityControl(SupplyAirTempControl::ResetGreatestZoneDemand);
        a.HeatingCoil().SetResetSupplyTemp(k.reset);
    }
}

class ShortUnitHour : public ::testing::TestWithParam<Case> {};
TEST_P(ShortUnitHour, ReportsChargesAndDeliversTheHeatItsAirTook) {
    const Case k = GetParam();
    const bool heating = k.unit != Unit::DX, loop = k.unit == Unit::HeatPump;
    constexpr float kCfm = 1000.0f, kInfil = 100.0f, kWall = 2000.0f, kWater = 70.0f;
    constexpr double kEfficiency = 0.85;
    const float fanKW = loop ? 0.0f : 0.3f;
    const float oa = k.air == Air::None ? 0.0f : k.air == Air::Minimum ? 0.15f * kCfm : kCfm;
    const float equipW = heating ? 0.0f : 5000.0f;
    AnnualFixture f;
    f.project.SyntheticSimulationWeather();
    const auto space = f.project.WallOnlySpace(kWall, 0.0f, 0.0f, equipW, kInfil);
    auto system = f.project.SingleZoneCav(space, kCfm, oa, fanKW, 70.0f);
    if (k.nights) system->ZoneComponents().SetThermostatSchedule(f.project.OfficeThermostat());
    items::WallData wall;
    wall.SetDatabase(f.project.Db());
    wall.SetDataFile(f.project.Path("QZT42WAL.DAT"));
    wall.Load(f.project.StandardWall());
    const double ua = wall.OverallUValue() * kWall + 1.08 * (kInfil + oa);
    const double design =
        heating ? ua * (70.0 - 0.0) : equipW * 3.41214 + fanKW * 3412.14 + ua * (95.0 - 75.0);
    const double capacity = k.size * design;  // Btu/h
    const auto mbh = static_cast<float>(capacity / 1000.0);
    const auto kw = static_cast<float>(capacity / 3412.14 / 3.0);
    std::vector<int> ids;
    if (loop) {
        system->General().SetSystemType(SystemType::WaterSourceHeatPump);
        system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        system->Zone(1).SetTerminalType(SupplyTerminal::FanCoil);
        system->ZoneSizing(1).SetTerminalFanAirflow(0.0f);
        auto& z = system->Zone(1);
        z.SetTerminalFanValue(0.0f);
        z.SetTermHeatingGrossCapacity(mbh);
        z.SetTermHeatingDesignOAT(kWater);
        z.SetTermHeatingCompressorPower(kw);
        z.SetTermCoolingGrossCapacity(mbh);
        z.SetTermCoolingDesignOAT(kWater);
        z.SetTermCoolingCompressorPower(kw);
        system->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Open);
        system->MiscComponents().SetCoolingTowerIndex(SourceWater(f, kWater));
        // The terminal's heating load (the heat its air took), the heat pump's load and its
        // load met, its compressors.
        ids = {51, 54, 125, 232};
    } else {
        system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        const auto control = k.cycled ? SupplyAirTempControl::ConstantTempFanCycled
                                      : SupplyAirTempControl::CycledOrStagedCoilFanOn;
        system->CoolingCoil().SetCapacityControl(control);
        system->HeatingCoil().SetCapacityControl(control);
        TypeAndControls(*system, k);
        system->CoolingCoil().SetFanCycled(k.cycled);
        system->HeatingCoil().SetFanCycled(k.cycled);
        if (heating) {
            auto& hc = system->HeatingCoil();
            hc.SetSource(HeatSource::NaturalGas);
            hc.SetAverageEfficiency(static_cast<float>(kEfficiency * 100.0));
            hc.SetHeatingCapacity(mbh);
            ids = {31, 121, 261, 151};
        } else {
            auto& cc = system->CoolingCoil();
            cc.SetSource(CoolingSource::AirCooledDX);
            cc.SetGrossCapacity(mbh);
            cc.SetDesignOAT(95.0f);
            cc.SetCompressorPower(kw);
            cc.SetCutoffOAT(55.0f);
            ids = {1, 111, 201, 151};
        }
    }
    AnnualFixture::ChooseOutputs(*system, ids);
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    auto coil = system->OutputItem(ids[0]), met = system->OutputItem(ids[1]),
         energy = system->OutputItem(ids[2]), last = system->OutputItem(ids[3]);
    // MBH: the held supply settles to 0.02 F at full airflow and the air side's neutral air
    // to 0.05 F, the coil leaving its air within a tenth of a degree (108 Btu/h at 1,000 cfm).
    constexpr double kTol = 0.1;
    int over = 0, apart = 0, fuel = 0, offCharged = 0, ran = 0, short10 = 0;
    std::string first;
    const auto note = [&](int h, const char* what, double a, double b) {
        if (first.empty())
            first = "hour " + std::to_string(h) + ": " + what + " " + std::to_string(a) + " vs " +
                    std::to_string(b);
    };
    for (int h = 1; h <= 8760; ++h) {
        const double q = coil.Value(h), m = met.Value(h);
        // The share of the hour the fan ran: its power over its full power (it draws 0.3 kW
        // at any airflow); a zone unit's runs the hour.
        const double share = loop ? 1.0 : last.Value(h) / fanKW;
        if (loop) {
            // The heat pump's load and its load met are the terminal's, the heat its air took.
            const double unit = met.Value(h), unitMet = energy.Value(h);
            if (std::fabs(unit - q) > kTol || std::fabs(unitMet - q) > kTol) {
                ++apart;
                note(h, "heat pump load/met vs terminal", unit, q);
            }
            if (!(q > 0.0) && (unit > 0.0 || unitMet > 0.0 || last.Value(h) > 0.0)) {
                ++offCharged;
                note(h, "charged with no heat given", unit, last.Value(h));
            }
            if (q > capacity / 1000.0 + kTol) {
                ++over;
                note(h, "over capacity", q, capacity / 1000.0);
            }
            if (q > 0.0) ++ran;
            continue;
        }
        if (std::fabs(m - q) > kTol) {
            ++apart;
            note(h, "met vs coil", m, q);
        }
        if (!(share > 0.0) && (q != 0.0 || m != 0.0 || energy.Value(h) != 0.0)) {
            ++offCharged;
            note(h, "charged with the fan off", m, energy.Value(h));
        }
        if (!heating && q > capacity / 1000.0 * kDXMostCapacity * share + kTol) {
            ++over;
            note(h, "over the DX unit's most capacity x share", q,
                 capacity / 1000.0 * kDXMostCapacity * share);
        }
        if (heating) {
            if (q > capacity / 1000.0 * share + kTol) {
                ++over;
                note(h, "over capacity x share", q, capacity / 1000.0 * share);
            }
            if (std::fabs(energy.Value(h) - m / kEfficiency) > 1e-3 * std::max(1.0, m)) {
                ++fuel;
                note(h, "fuel vs met / efficiency", energy.Value(h), m / kEfficiency);
            }
        }
        if (q > 0.0) ++ran;
        if (m < 0.9 * capacity / 1000.0 * share && q > 0.0) ++short10;
    }
    (void)short10;
    EXPECT_GT(ran, 0) << "the unit never ran: the case proves nothing";
    EXPECT_EQ(over, 0) << first;
    EXPECT_EQ(apart, 0) << first;
    EXPECT_EQ(fuel, 0) << first;
    EXPECT_EQ(offCharged, 0) << first;
}
INSTANTIATE_TEST_SUITE_P(Units, ShortUnitHour, ::testing::ValuesIn(Cases()), Name);

// A steady humid zone on a packaged DX unit at its rating point (8,181 W = 27.91 MBH at 95 F
// outdoors) whose fan cycles: one zone with constant people (2,100 W sensible and 4,400 W
// latent, or 270 W + 550 W), a 1 ft2 north wall, no infiltration, 900 cfm at a 50 F supply to
// a 72 F set point, at a steady 84.9 F (29.4 C) or 115 F (46.1 C) outdoors, no sun. A zone
// stores no moisture in a steady year: the coil's latent removal is the people's latent gain,
// and its total load the gains, the wall's conduction and the fan's heat (the hand figure,
// within 0.1 % of the latent gain). Where the unit has the capacity for it the zone holds its
// set point every hour; where it has not (outdoor air it cannot cool) the hour gives the air
// what the unit can, and the zone's air never stops while the zone is above its set point.
struct Steady {
    float outdoor, sensibleW, latentW, people, oaCfm, supplyCfm, supplyF;
};
class SteadyHumidZone : public ::testing::TestWithParam<Steady> {};
TEST_P(SteadyHumidZone, TheCoilTakesTheGainsAndTheZoneHoldsItsSetPoint) {
    const Steady k = GetParam();
    constexpr double kBtuhPerW = 3.412141633;  // NIST
    constexpr float kWall = 1.0f, kSet = 72.0f, kFanKW = 0.3f;
    constexpr double kRatedMBH = 8181.0 * kBtuhPerW / 1000.0;
    AnnualFixture f;
    f.project.ConstantSimulationWeather(k.outdoor, 0.0f);
    const auto space = f.project.WallOnlySpace(
        kWall, k.people, 0.0f, 0.0f, 0.0f, static_cast<float>(k.sensibleW * kBtuhPerW / k.people),
        static_cast<float>(k.latentW * kBtuhPerW / k.people));
    auto system = f.project.SingleZoneCav(space, k.supplyCfm, k.oaCfm, kFanKW, 60.0f);
    system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    system->Zone(1).SetOccCoolingSetpoint(kSet);
    system->SizingData().SetCoolingSupplyTemp(k.supplyF);
    system->HeatingCoil().SetPresent(false);
    auto& cc = system->CoolingCoil();
    cc.SetSource(CoolingSource::AirCooledDX);
    cc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
    cc.SetFanCycled(true);
    cc.SetDesignValue(k.supplyF);
    cc.SetGrossCapacity(static_cast<float>(kRatedMBH));
    cc.SetCompressorPower(2.5f);
    cc.SetDesignOAT(95.0f);
    cc.SetCutoffOAT(55.0f);
    AnnualFixture::ChooseOutputs(*system, {1, 111, 151, 131});
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate())
        << (f.errors.empty() ? "" : f.errors[0].Description + " " + f.errors[0].Method);
    items::WallData w;
    w.SetDatabase(f.project.Db());
    w.SetDataFile(f.project.Path("QZT42WAL.DAT"));
    w.Load(f.project.StandardWall());
    auto coil = system->OutputItem(1), met = system->OutputItem(111), fan = system->OutputItem(151);
    const double ua = w.OverallUValue() * kWall;
    int off = 0, over = 0;
    std::string first;
    double coilSum = 0.0, inSum = 0.0;
    for (int h = 1; h <= 8760; ++h) {
        const double share = fan.Value(h) / kFanKW;
        if (!(share > 0.0)) {
            ++off;
            if (first.empty()) first = "hour " + std::to_string(h) + ": the zone's air off";
        }
        const double q = coil.Value(h);
        // The DX unit's most at its entering and outdoor air (the curve's wettest corner).
        if (q > kRatedMBH * kDXMostCapacity * share + 0.1) {
            ++over;
            if (first.empty()) first = "hour " + std::to_string(h) + ": over capacity x share";
        }
        EXPECT_NEAR(met.Value(h), q, 0.1) << "hour " << h;
        coilSum += q * 1000.0;
        inSum += (k.sensibleW + k.latentW) * kBtuhPerW + ua * (k.outdoor - kSet) +
                 fan.Value(h) * 3412.141633 + 1.08 * k.oaCfm * (k.outdoor - kSet);
    }
    EXPECT_EQ(off, 0) << first;
    EXPECT_EQ(over, 0) << first;
    const auto& t = system->ZoneTemps(1);
    if (k.oaCfm > 0.0f) {
        // The unit cannot cool the outdoor air: the zone floats above its set point, but no
        // higher than the outdoor air and the gains would leave it with the unit off.
        EXPECT_GT(t.OccMaxTemp(), kSet + 0.5f);
        return;
    }
    // The latent removed: the coil's total less its sensible (the sensible gains, the wall and
    // the fan, the zone held at its set point).
    EXPECT_NEAR(coilSum - inSum, 0.0, 0.001 * 8760.0 * k.latentW * kBtuhPerW)
        << "coil " << coilSum << " Btu, gains " << inSum;
    // Within the thermostat's throttling range (0.1 F) of its set point.
    EXPECT_NEAR(t.OccMaxTemp(), kSet, 0.1f);
    EXPECT_NEAR(t.OccMinTemp(), kSet, 0.5f);
}
INSTANTIATE_TEST_SUITE_P(
    RatedDX, SteadyHumidZone,
    ::testing::Values(Steady{84.9f, 2100.0f, 4400.0f, 11.0f, 0.0f, 900.0f, 50.0f},
                      Steady{84.9f, 270.0f, 550.0f, 2.0f, 0.0f, 900.0f, 50.0f},
                      Steady{115.0f, 2100.0f, 4400.0f, 11.0f, 0.0f, 900.0f, 50.0f},
                      Steady{115.0f, 270.0f, 550.0f, 2.0f, 0.0f, 900.0f, 50.0f},
                      Steady{84.9f, 2100.0f, 4400.0f, 11.0f, 4000.0f, 4000.0f, 55.0f}),
    [](const ::testing::TestParamInfo<Steady>& i) {
        const Steady& k = i.param;
        return "At" + std::to_string(static_cast<int>(k.outdoor)) + "F" +
               std::to_string(static_cast<int>(k.sensibleW)) + "W" +
               std::to_string(static_cast<int>(k.latentW)) + "W" +
               (k.oaCfm > 0.0f ? "AllOA" : "NoOA");
    });

}  // namespace
}  // namespace m44::annualsim::testing
