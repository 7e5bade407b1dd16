// Years of the packaged heating and water-cooled equipment through the annual calculator, each
// with a figure worked by hand: electric resistance heat at 3,412.14 Btu per kWh (NIST),
// combustion fuel as heat over the seasonal efficiency, and the heat pump, water-cooled DX
// unit and water-source heat pump at their rating points, where the performance curves are 1
// and only cycling remains: input = rated power x PLR / PLF, PLF = 1 - Cd (1 - PLR), with the
// customary degradation coefficient Cd = 0.25 (AHRI 210/240 default).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/plant_building/PackagedUnits.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/weather/Calendar.h"

namespace m44::annualsim::testing {
namespace {

// The standard wall's overall U-value (Btu/h ft2 F) as the project stores it.
template <class Project>
double StandardWallU(Project& project) {
    items::WallData w;
    w.SetDatabase(project.Db());
    w.SetDataFile(project.Path("QZT42WAL.DAT"));
    w.Load(project.StandardWall());
    return w.OverallUValue();
}
// The room's weighting factors given the steady conductance `ua` (Btu/h F) of its wall and
// infiltration, as a room's have.
void SteadyRoomFactors(items::AirSystemData& system, double ua) {
    auto& zs = system.ZoneSizing(1);
    zs.SetCoeffG2(static_cast<float>((1.0 + zs.CoeffP1()) * ua - zs.CoeffG0() - zs.CoeffG1()));
}
// The zone's water-source heat pump, a fan coil of `airflow` cfm and no fan power of its own,
// taking all of the ventilation air through the common ventilation system.
void LoopUnitTakesTheVentilation(items::AirSystemData& system, float airflow) {
    system.General().SetSystemType(SystemType::WaterSourceHeatPump);
    system.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    system.Ventilation().SetCommonVentSystem(true);
    system.Zone(1).SetTerminalType(SupplyTerminal::FanCoil);
    system.ZoneSizing(1).SetTerminalFanAirflow(airflow);
    system.Zone(1).SetTerminalFanValue(0.0f);
}

constexpr double kBtuPerKWh = 3412.14;  // NIST
constexpr double kCd = 0.25;

double Cycling(double ratedKW, double plr) { return ratedKW * plr / (1.0 - kCd * (1.0 - plr)); }

std::string FirstError(const AnnualFixture& f) {
    return f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description;
}

// A north room of 400 ft2 of wall with 150 cfm of outdoor air and infiltration and nothing
// inside, in a constant-volume system heating it to 74 F through a packaged unit of `source`.
struct HeatingYear : AnnualFixture {
    std::shared_ptr<items::AirSystemData> system;
    HeatingYear(float outdoor, long source, const std::vector<int>& outputs) {
        project.ConstantSimulationWeather(outdoor, 0.0f);
        const auto space = project.WallOnlySpace(400.0f, 0.0f, 0.0f, 0.0f, 50.0f);
        system = project.SingleZoneCav(space, 1000.0f, 100.0f, 0.2f, 74.0f);
        system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        system->HeatingCoil().SetSource(KindFromStored<HeatSource>(source));
        ChooseOutputs(*system, outputs);
    }
};

TEST(AnnualEquipmentYear, ElectricHeaterDrawsItsHeatInKilowattHours) {
    HeatingYear f(20.0f, 3, {31, 251});
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double heat = AnnualFixture::YearSum(*f.system, 31) * 1000.0;  // Btu
    ASSERT_GT(heat, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 251) / (heat / kBtuPerKWh), 1.0, 1e-4);
}

TEST(AnnualEquipmentYear, CombustionHeaterBurnsItsHeatOverItsEfficiency) {
    HeatingYear f(20.0f, 4, {31, 121, 261});
    f.system->HeatingCoil().SetAverageEfficiency(80.0f);  // percent
    f.system->HeatingCoil().SetHeatingCapacity(500.0f);   // MBH, never short
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double heat = AnnualFixture::YearSum(*f.system, 31);
    ASSERT_GT(heat, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121) / heat, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 261) / (heat / 0.80), 1.0, 1e-4);
}

// A central heat pump short of its load with electric resistance auxiliary heat: the editor
// shows no capacity, efficiency or miscellaneous power for electric heat (those boxes are the
// burner's), so whatever a burner chosen earlier left in them is not the heater's. The heater
// makes up the whole shortfall, so the zone holds its set point, and it draws exactly its heat
// in kilowatt-hours (3,412.14 Btu per kWh): resistance heat has no flue to lose through.
TEST(AnnualEquipmentYear, ElectricAuxiliaryHeatIsSizedToTheNeedAndDrawsItsHeat) {
    constexpr float kOutdoor = 20.0f;
    HeatingYear f(kOutdoor, ToStored(HeatSource::AirSourceHeatPump), {31, 81, 255, 295});
    auto& h = f.system->HeatingCoil();
    h.SetDesignOAT(kOutdoor);
    h.SetGrossCapacity(5.0f);  // MBH: about a third of the zone's load
    h.SetCompressorPower(5.0f / 3.412142f / 2.0f);
    h.SetCutoffOAT(-10.0f);
    h.SetAuxHeatingType(HeatSource::ElectricResistance);
    // A burner's values, left behind in the boxes the electric heater hides.
    h.SetHeatingCapacity(1.0f);
    h.SetAverageEfficiency(85.0f);
    h.SetMiscElectricPower(0.5f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    EXPECT_NEAR(f.system->ZoneTemps(1).OccMinTemp(), 74.0, 0.3);
    const double aux = AnnualFixture::YearSum(*f.system, 81) * 1000.0;  // Btu
    ASSERT_GT(aux, 8760.0 * 5000.0) << "the auxiliary heat is held to the burner's 1 MBH";
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 255) / (aux / kBtuPerKWh), 1.0, 1e-4);
    EXPECT_EQ(AnnualFixture::YearSum(*f.system, 295), 0.0);
}

// A heat pump's auxiliary heat and a furnace burn one fuel, and only that fuel's output holds
// their energy: a list holding every fuel's output of the unit (as one made before the unit's
// fuel was changed does) writes the others 0, so that no table shows a fuel the unit does not
// burn (an electric heater's kWh as gas, or a burner's MBH as kWh). By hand: electric heat
// draws its heat at 3,412.14 Btu per kWh; a burner its heat over its efficiency (80 %).
struct OneFuelCase {
    const char* name;
    long source;      // the central heating coil's source
    HeatSource fuel;  // the auxiliary heat's (heat pump) or the burner's own
    int heat;         // the output of the heat the fuel made
    int billed;       // the output of that fuel
    std::vector<int> others;
};
void PrintTo(const OneFuelCase& c, std::ostream* os) { *os << c.name; }
class OneFuel : public ::testing::TestWithParam<OneFuelCase> {};
TEST_P(OneFuel, OnlyItsOwnFuelsOutputHoldsItsEnergy) {
    const OneFuelCase& c = GetParam();
    std::vector<int> outputs{31, c.heat, c.billed};
    outputs.insert(outputs.end(), c.others.begin(), c.others.end());
    HeatingYear f(20.0f, c.source, outputs);
    auto& h = f.system->HeatingCoil();
    h.SetDesignOAT(20.0f);
    h.SetGrossCapacity(5.0f);  // MBH: about a third of the zone's load
    h.SetCompressorPower(5.0f / 3.412142f / 2.0f);
    h.SetCutoffOAT(-10.0f);
    h.SetAuxHeatingType(c.fuel);
    h.SetHeatingCapacity(500.0f);  // the burner's, never short
    h.SetAverageEfficiency(80.0f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double heat = AnnualFixture::YearSum(*f.system, c.heat);  // kBtu
    ASSERT_GT(heat, 8760.0 * 5.0);
    const double energy =
        c.fuel == HeatSource::ElectricResistance ? heat * 1000.0 / kBtuPerKWh : heat / 0.80;
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, c.billed) / energy, 1.0, 1e-4);
    for (int id : c.others) EXPECT_EQ(AnnualFixture::YearSum(*f.system, id), 0.0) << id;
}
INSTANTIATE_TEST_SUITE_P(Units, OneFuel,
                         ::testing::Values(OneFuelCase{"HeatPumpElectricAux",
                                                       ToStored(HeatSource::AirSourceHeatPump),
                                                       HeatSource::ElectricResistance,
                                                       81,
                                                       255,
                                                       {265, 275, 285}},
                                           OneFuelCase{"HeatPumpGasAux",
                                                       ToStored(HeatSource::AirSourceHeatPump),
                                                       HeatSource::NaturalGas,
                                                       81,
                                                       265,
                                                       {255, 275, 285}},
                                           OneFuelCase{"HeatPumpPropaneAux",
                                                       ToStored(HeatSource::AirSourceHeatPump),
                                                       HeatSource::Propane,
                                                       81,
                                                       285,
                                                       {255, 265, 275}},
                                           OneFuelCase{"OilFurnace",
                                                       ToStored(HeatSource::FuelOil),
                                                       HeatSource::FuelOil,
                                                       121,
                                                       271,
                                                       {261, 281}}),
                         [](const ::testing::TestParamInfo<OneFuelCase>& i) {
                             return std::string(i.param.name);
                         });

// A central heating unit too small for its zone cannot hold the set point: the zone falls to
// where the unit's heat, the fan's and the losses balance. At a steady 20 F the losses are the
// wall's conduction, the infiltration and the outdoor air, all at (zone - 20 F), so the zone
// sits at
//   20 F + (capacity + fan heat) / (U A + 1.08 (50 + 100 cfm)),
// the unit is short in every hour and meets its capacity; a unit large enough holds 74 F. A
// furnace's capacity is its heating capacity; a heat pump without auxiliary heat, rated at
// the 20 F it runs at, gives its gross capacity less the 10 % that frosting and defrost take
// between 17 and 45 F. A source that is no
// unit of its own (electric resistance, hot water, steam) heats to the load. Every heat source
// of the central heating coil is a case. The room's weighting factors are given the steady
// conductance of its wall and infiltration, as a room's have.
bool HeatsByUnit(long code) {
    const HeatSource source = KindFromStored<HeatSource>(code);
    return IsCombustion(source) || source == HeatSource::AirSourceHeatPump;
}
class CentralHeatingUnit : public ::testing::TestWithParam<long> {};
TEST_P(CentralHeatingUnit, TooSmallLetsItsZoneFallToWhereItsHeatBalances) {
    const long source = GetParam();
    constexpr float kOutdoor = 20.0f;
    double ua = 0.0, asked = 0.0;
    for (const float share : {2.0f, 0.6f, 0.25f}) {
        SCOPED_TRACE(::testing::Message()
                     << "source " << source << ", unit at " << share << " of the load");
        HeatingYear f(kOutdoor, source, {31, 121});
        if (ua == 0.0) {
            ua = StandardWallU(f.project) * 400.0 + 1.08 * (50.0 + 100.0);
            asked = ua * (74.0 - kOutdoor) - 0.2 * 3412.14;  // Btu/h, the unit's load at 74 F
        }
        SteadyRoomFactors(*f.system, ua - 1.08 * 100.0);
        const double capacity = share * asked;  // Btu/h
        auto& h = f.system->HeatingCoil();
        h.SetAverageEfficiency(80.0f);
        h.SetHeatingCapacity(static_cast<float>(capacity / 1000.0));
        h.SetDesignOAT(kOutdoor);
        h.SetGrossCapacity(static_cast<float>(capacity / 1000.0 / 0.9));
        h.SetCompressorPower(static_cast<float>(capacity / 1000.0 / 3.412142 / 2.0));
        h.SetCutoffOAT(-10.0f);
        h.SetAuxHeatingType(HeatSource::Any);  // none
        auto calc = f.Make(f.system);
        ASSERT_TRUE(calc->Calculate()) << FirstError(f);
        const bool falls = HeatsByUnit(source) && share < 1.0f;
        const double zone = falls ? kOutdoor + (capacity + 0.2 * 3412.14) / ua : 74.0;
        const auto& z = f.system->ZoneTemps(1);
        // The zone settles there (it starts from the set point: its warmest hours are the
        // first ones, falling).
        EXPECT_NEAR(z.OccMinTemp(), zone, 0.3);
        if (!falls) continue;
        EXPECT_GT(z.OccHoursInBand(5), 8700) << "more than 5 F below the heating range";
        const auto& u = f.system->UnmetLoads();
        double over10 = 0.0;
        for (int m = 1; m <= 12; ++m)
            over10 += u.HoursShortOver10(items::UnmetLoadStatistics::At(4, m));
        EXPECT_EQ(over10, 8760.0);
        EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121) * 1000.0, 8760.0 * capacity,
                    8760.0 * 1.0);
        // The coil's load is the heat the air took from it, not the load the floating zone
        // asks again each hour: the capacity, to the held supply's settling step (0.02 F at
        // 1,000 cfm, 22 Btu/h).
        EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 31) * 1000.0, 8760.0 * capacity,
                    8760.0 * 25.0);
    }
}
INSTANTIATE_TEST_SUITE_P(HeatSources, CentralHeatingUnit,
                         ::testing::Range(ToStored(HeatSource::AirSourceHeatPump),
                                          ToStored(HeatSource::Steam) + 1),
                         [](const ::testing::TestParamInfo<long>& i) {
                             return "Source" + std::to_string(i.param);
                         });

// Every unit of limited capacity the engine models beside the central heating units above: a
// zone's own unit (each system type of zone units, heating from each heat source and cooling
// from each cooling source the type's units take) and the central cooling unit (each cooling
// source). A unit too small for its zone gives the air its capacity and the zone floats to
// where its steady heat balance puts it:
//   zone = outdoor + (gains + fan heat +- capacity) / (U A + 1.08 (infiltration + outdoor air)),
// the unit counted more than 10 % short in every hour. A source that is no unit of its own
// (hot water, steam, chilled water, electric resistance, a terminal heat pump whose electric
// auxiliary heat is sized to the need, or no source) meets the load at the set point.
struct ShortUnitCase {
    SystemType type{};
    bool heating = false;
    long source = 0;  // a HeatSource or CoolingSource code
};
std::vector<ShortUnitCase> ShortUnitCases() {
    std::vector<ShortUnitCase> out;
    for (SystemType t : KindMembers<SystemType>::members) {
        if (airsim::CategoryOf(t) != airsim::SimSystemCategory::ZoneUnits) continue;
        // A water-source heat pump's units heat and cool from the loop whatever the coils
        // name; the fan coils of the plant's water have no unit of their own (their plants
        // fall short, not they).
        if (t == SystemType::WaterSourceHeatPump) {
            out.push_back({t, true, ToStored(HeatSource::WaterSourceHeatPump)});
            out.push_back({t, false, ToStored(CoolingSource::Any)});
            continue;
        }
        if (t == SystemType::TwoPipeFanCoil || t == SystemType::FourPipeFanCoil) continue;
        for (const HeatSource h : KindMembers<HeatSource>::members)
            out.push_back({t, true, ToStored(h)});
        for (const CoolingSource c : KindMembers<CoolingSource>::members)
            out.push_back({t, false, ToStored(c)});
    }
    for (const CoolingSource c : KindMembers<CoolingSource>::members)
        out.push_back({SystemType::SingleZoneCAV, false, ToStored(c)});
    return out;
}
bool HasOwnCapacity(const ShortUnitCase& k) {
    if (k.type == SystemType::WaterSourceHeatPump) return true;
    if (k.heating) return IsCombustion(KindFromStored<HeatSource>(k.source));
    return IsDXCooling(KindFromStored<CoolingSource>(k.source)) &&
           (k.type == SystemType::SingleZoneCAV ||
            KindFromStored<CoolingSource>(k.source) == CoolingSource::AirCooledDX);
}

class ShortUnit : public ::testing::TestWithParam<ShortUnitCase> {};
TEST_P(ShortUnit, LetsItsZoneFloatToWhereItsHeatBalances) {
    const ShortUnitCase k = GetParam();
    const bool central = k.type == SystemType::SingleZoneCAV;
    const bool loop = k.type == SystemType::WaterSourceHeatPump;
    // Heating: 20 F outdoors, a wall and 50 cfm of infiltration. Cooling: 95 F and dry, so
    // that the coil is dry and its load sensible; 3 kW of equipment and 500 cfm of
    // infiltration, so that the zone floats below the outdoor air.
    const float outdoor = k.heating ? 20.0f : 95.0f;
    const float equipW = k.heating ? 0.0f : 3000.0f, infil = k.heating ? 50.0f : 500.0f;
    const float ventCfm = central ? 100.0f : 0.0f, fanKW = central ? 0.2f : 0.0f;
    const double setpoint = k.heating ? 70.0 : 75.0;
    constexpr float kWater = 70.0f;  // F, the open loop's source water and the units' rating
    AnnualFixture f;
    f.project.ConstantSimulationWeather(outdoor, 0.0f);
    const auto space = f.project.WallOnlySpace(400.0f, 0.0f, 0.0f, equipW, infil);
    std::shared_ptr<items::AirSystemData> system;
    system = f.project.SingleZoneCav(space, 1000.0f, ventCfm, fanKW, 70.0f);
    if (central) {
        system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    } else {
        // The zone's own unit: a fan coil of no outdoor air and no fan power.
        system->General().SetSystemType(k.type);
        system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        system->Zone(1).SetTerminalType(SupplyTerminal::FanCoil);
        system->ZoneSizing(1).SetTerminalFanAirflow(0.0f);
        system->Zone(1).SetTerminalFanValue(0.0f);
    }
    const double uaSpace = StandardWallU(f.project) * 400.0 + 1.08 * infil;
    const double ua = uaSpace + 1.08 * ventCfm;
    const double gains = equipW * 3.41214 + fanKW * 3412.14;  // Btu/h
    // The room's weighting factors with the steady conductance of its wall and infiltration.
    SteadyRoomFactors(*system, uaSpace);
    // The unit's load at the set point, and the unit at half of it (rated where the hour
    // runs it: at the outdoor air, or at the loop's water).
    const double load =
        k.heating ? ua * (setpoint - outdoor) - gains : gains + ua * (outdoor - setpoint);
    const double capacity = 0.5 * load;  // Btu/h
    const auto mbh = static_cast<float>(capacity / 1000.0);
    const auto kw = static_cast<float>(capacity / 3412.14 / 3.0);
    const bool waterCooled =
        KindFromStored<CoolingSource>(k.source) == CoolingSource::WaterCooledDX && !k.heating;
    if (central) {
        auto& cc = system->CoolingCoil();
        cc.SetSource(KindFromStored<CoolingSource>(k.source));
        cc.SetGrossCapacity(mbh);
        cc.SetDesignOAT(waterCooled ? kWater : outdoor);
        cc.SetCompressorPower(kw);
        cc.SetCutoffOAT(55.0f);
        if (waterCooled) system->MiscComponents().SetCoolingTowerIndex(SourceWater(f, kWater));
    } else {
        auto& z = system->Zone(1);
        if (k.heating)
            system->HeatingCoil().SetSource(KindFromStored<HeatSource>(k.source));
        else
            system->CoolingCoil().SetSource(KindFromStored<CoolingSource>(k.source));
        z.SetTermCombustionCapacity(mbh);
        z.SetTermCombustionEfficiency(80.0f);
        z.SetTermHeatingGrossCapacity(mbh);
        z.SetTermHeatingDesignOAT(loop ? kWater : outdoor);
        z.SetTermHeatingCompressorPower(kw);
        z.SetTermHeatingCutoffOAT(-10.0f);
        z.SetTermCoolingGrossCapacity(mbh);
        z.SetTermCoolingDesignOAT(loop ? kWater : outdoor);
        z.SetTermCoolingCompressorPower(kw);
        z.SetTermCoolingCutoffOAT(55.0f);
        if (loop) {
            system->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Open);
            system->MiscComponents().SetCoolingTowerIndex(SourceWater(f, kWater));
        }
    }
    // The coil loads the unit's kind reports: a central unit's coil, a zone unit's terminal
    // load, and a water-loop unit's load on the loop besides.
    std::vector<int> loads = {central ? 1 : k.heating ? 51 : 21};
    if (loop) loads.push_back(k.heating ? 54 : 23);
    AnnualFixture::ChooseOutputs(*system, loads);
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const bool falls = HasOwnCapacity(k);
    const auto zoneAt = [&](double delivered) {
        return outdoor + (k.heating ? gains + delivered : gains - delivered) / ua;
    };
    double expected = setpoint;
    if (falls && !k.heating && !waterCooled && !loop) {
        // An air-cooled unit's capacity follows the wet bulb of the air it takes in (the
        // zone's, mixed with a central unit's outdoor air): the zone is where the capacity at
        // its own air balances it, found by bisection.
        calc::CAirCooledDXUnit u;
        u.SetCutoffOAT(55.0f);
        u.SetGrossCapacity(mbh);
        u.SetDesignOAT(outdoor);
        u.SetCompressorPower(kw);
        u.Initialize();
        u.SetOutdoorDryBulb(outdoor);
        const CPsychrometrics& psy = Psychrometrics();
        const auto gap = [&](double t) {
            const double in =
                (t * (1000.0 - ventCfm) + static_cast<double>(outdoor) * ventCfm) / 1000.0;
            u.SetEnteringWetBulb(static_cast<float>(psy.WetBulb(14.696, in, 0.0)));
            return zoneAt(1000.0 * u.CoolingCapacity()) - t;
        };
        double lo = setpoint, hi = outdoor + 30.0;
        for (int i = 0; i < 60; ++i) ((gap(0.5 * (lo + hi)) > 0.0) ? lo : hi) = 0.5 * (lo + hi);
        expected = 0.5 * (lo + hi);
    } else if (falls) {
        expected = zoneAt(capacity);
    }
    const auto& z = system->ZoneTemps(1);
    const double reached = k.heating ? z.OccMinTemp() : z.OccMaxTemp();
    if (!falls) {
        // Within its thermostat's band, 70 to 75 F, to the half degree the supply air's
        // reset settles to.
        EXPECT_GE(reached, 70.0 - 0.5);
        EXPECT_LE(reached, 75.0 + 0.5);
        return;
    }
    // The zone settles there (it starts from the set point: its hours nearest it are the
    // first ones).
    EXPECT_NEAR(reached, expected, 0.3)
        << "capacity " << capacity << " Btu/h of a load of " << load;
    EXPECT_GT(std::fabs(expected - setpoint), 5.0) << "the case cannot tell a float";
    // Each coil load it reports is the heat it gave the air where the zone settled, from the
    // zone's balance, not the load the floating zone asks again every hour; to the zone's
    // own tolerance above, in heat.
    const double delivered =
        k.heating ? ua * (expected - outdoor) - gains : gains + ua * (outdoor - expected);
    for (const int id : loads)
        EXPECT_NEAR(AnnualFixture::YearSum(*system, id) * 1000.0 / 8760.0, delivered, 0.3 * ua)
            << "output " << id << ", capacity " << capacity << " Btu/h";
    const int unit = central ? 3 : (k.heating ? 6 : 5);
    const auto& u = system->UnmetLoads();
    double over10 = 0.0;
    for (int m = 1; m <= 12; ++m)
        over10 += u.HoursShortOver10(items::UnmetLoadStatistics::At(unit, m));
    EXPECT_EQ(over10, 8760.0);
}

INSTANTIATE_TEST_SUITE_P(UnitKinds, ShortUnit, ::testing::ValuesIn(ShortUnitCases()),
                         [](const ::testing::TestParamInfo<ShortUnitCase>& i) {
                             return "Type" + std::to_string(ToStored(i.param.type)) +
                                    (i.param.heating ? "Heat" : "Cool") + "Source" +
                                    std::to_string(i.param.source);
                         });

// The ventilation air's own units, of every source a user can name for them, under every
// supply-air control the editor offers their system: a precool unit on 95 F outdoor air and
// a preheat unit on 20 F outdoor air, asked to bring 500 cfm of it to 60 F or to 50 F, in a
// rooftop (on the outdoor air ahead of its mixing box, the chilled- and hot-water coils after
// it meeting whatever the air brings them) and in a water-source heat pump system whose
// ventilation air has units of its own (the heat pumps' loop carries the water-source ones,
// the zone's heat pump meeting what the air brings it). A precool unit of that system also
// dehumidifies its air, and it takes in dry or humid air. Each case is a year with the unit
// at three times and at half what its set point asks. A single-zone unit whose thermostat
// cycles its fan moves the outdoor air only for the share of the hour the fan runs: the unit
// is asked its set point's load for that share, and gives at most its capacity for it.
//
// A source that makes a unit of its own (an air-cooled DX unit, a furnace, the loop's
// water-source unit) gives the air its capacity when short and passes the rest on: its coil
// load is its capacity (an air-cooled unit's at the dry and wet bulb of the outdoor air it
// takes in, a loop unit's at the loop's water, which is its rating), the main coil's rises by
// what it left, so that on dry air the two add up to what the adequate unit and the same coil
// take, and the unit is counted more than 10 % short in every hour it runs. Any other source
// (no source named, chilled or hot water, steam, electric resistance, an air-source heat pump,
// which no model takes, or a water-source kind with no loop to carry it) meets its load
// whatever capacity is entered.
struct VentUnitCase {
    SystemType host{};
    SupplyAirTempControl control{};
    bool heating = false;
    long source = 0;     // a HeatSource or CoolingSource code
    bool humid = false;  // humid outdoor air, dehumidified by the precool unit
};
bool CyclesItsFan(SupplyAirTempControl c) {
    return c == SupplyAirTempControl::ConstantTempFanCycled;
}
std::vector<VentUnitCase> VentUnitCases() {
    // The rooftop, every type whose fan the editor offers to cycle, and the heat pumps.
    std::vector<SystemType> hosts{SystemType::SingleZoneCAV, SystemType::WaterSourceHeatPump};
    for (const SystemType t : KindMembers<SystemType>::members) {
        const auto offered = CoolingControlsOffered(t);
        if (std::ranges::any_of(offered, CyclesItsFan) &&
            std::ranges::find(hosts, t) == hosts.end())
            hosts.push_back(t);
    }
    std::vector<VentUnitCase> out;
    for (const SystemType host : hosts) {
        const bool ownVentUnit = host == SystemType::WaterSourceHeatPump;
        for (const SupplyAirTempControl control : CoolingControlsOffered(host)) {
            for (const HeatSource h : KindMembers<HeatSource>::members)
                out.push_back({host, control, true, ToStored(h), false});
            for (const CoolingSource c : KindMembers<CoolingSource>::members)
                for (const bool humid : {false, true})
                    if (!humid || ownVentUnit)
                        out.push_back({host, control, false, ToStored(c), humid});
        }
    }
    return out;
}
bool MakesItsOwnUnit(const VentUnitCase& k) {
    const bool loop = k.host == SystemType::WaterSourceHeatPump;
    if (k.heating) {
        const HeatSource h = KindFromStored<HeatSource>(k.source);
        return IsCombustion(h) || (loop && h == HeatSource::WaterSourceHeatPump);
    }
    const CoolingSource c = KindFromStored<CoolingSource>(k.source);
    return c == CoolingSource::AirCooledDX || (loop && c == CoolingSource::WaterCooledDX);
}

// What a case of a short ventilation unit is run with, worked out from the case.
struct VentUnitSetting {
    static constexpr float kVent = 500.0f;  // cfm of 1,000
    static constexpr float kWater = 70.0f;  // F, the open loop's source water and the rating
    static constexpr float kFanKW = 0.2f;   // the rooftop's fan, its motor's input
    VentUnitCase k;
    bool loop;
    float outdoor, setpoint, wOutdoor;
    int unitLoad, mainLoad;
    bool airCooled, cycled, burns;
};
// A year of a ventilation unit's case, one each hour.
struct VentUnitYear {
    double unit = 0.0, main = 0.0;  // Btu/h, the year's mean coil loads
    int hours = 0, over10 = 0;      // hours the unit ran, and counted more than 10 % short
    double running = 0.0;           // the hours its fan ran in them, their shares summed
    // Each hour's coil loads (Btu/h), the share of it the fan ran (its power over the
    // fan's), and a furnace's fuel (MBH).
    std::vector<double> unitH, mainH, shareH, fuelH;
};

// The year of the case with its unit at `capacity` (Btu/h).
VentUnitYear ShortVentUnitYear(const VentUnitSetting& s, double capacity) {
    const auto& [k, loop, outdoor, setpoint, wOutdoor, unitLoad, mainLoad, airCooled, cycled,
                 burns] = s;
    constexpr float kVent = VentUnitSetting::kVent, kWater = VentUnitSetting::kWater,
                    kFanKW = VentUnitSetting::kFanKW;
    VentUnitYear y;
    AnnualFixture f;
    f.project.ConstantSimulationWeather(outdoor, wOutdoor);
    // A cooled zone has 6 kW of equipment, so that the main coil cools with either unit;
    // 2 kW where the fan cycles, so that it runs for a share of the hour.
    const float equipW = k.heating ? 0.0f : (cycled ? 2000.0f : 6000.0f);
    const auto space = f.project.WallOnlySpace(400.0f, 0.0f, 0.0f, equipW, 50.0f);
    auto system = f.project.SingleZoneCav(space, 1000.0f, kVent, loop ? 0.0f : kFanKW, 70.0f);
    system->CoolingCoil().SetCapacityControl(k.control);
    system->HeatingCoil().SetCapacityControl(k.control);
    system->CoolingCoil().SetFanCycled(cycled);
    system->HeatingCoil().SetFanCycled(cycled);
    // The dead band's cold end follows the neutral air where that is below the cooling
    // reset temperature, so a short preheat unit would move where the zone floats and
    // with it the zone's loss: the reset temperature lies below the neutral air of both
    // runs, so that the two runs differ by the unit alone.
    if (k.heating) system->CoolingCoil().SetResetSupplyTemp(50.0f);
    if (loop) {
        // The zone's heat pump, large enough for anything the air brings it, takes all of
        // the ventilation air.
        LoopUnitTakesTheVentilation(*system, kVent);
        auto& z = system->Zone(1);
        z.SetTermHeatingGrossCapacity(200.0f);
        z.SetTermHeatingDesignOAT(kWater);
        z.SetTermHeatingCompressorPower(15.0f);
        z.SetTermCoolingGrossCapacity(200.0f);
        z.SetTermCoolingDesignOAT(kWater);
        z.SetTermCoolingCompressorPower(15.0f);
        system->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Open);
        system->MiscComponents().SetCoolingTowerIndex(SourceWater(f, kWater));
    } else {
        system->General().SetSystemType(k.host);
        system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    }
    if (k.humid) {
        system->Dehumidifier().SetPresent(true);
        system->Dehumidifier().SetMaxRHSetpoint(0.5f);
    }
    auto& p = k.heating ? system->PreheatCoil() : system->PrecoolCoil();
    p.SetPresent(true);
    p.SetPosition(false);  // on the outdoor air
    p.SetSetpoint(setpoint);
    if (k.heating)
        p.SetPreheatSource(KindFromStored<HeatSource>(k.source));
    else
        p.SetPrecoolSource(KindFromStored<CoolingSource>(k.source));
    const auto mbh = static_cast<float>(capacity / 1000.0);
    p.SetHeatingCapacity(mbh);
    p.SetAverageEfficiency(80.0f);
    p.SetGrossCapacity(mbh);
    // Rated where the hour runs it: an air-cooled unit at the outdoor air, a water-source
    // one at the loop's water.
    p.SetDesignOAT(airCooled ? outdoor : kWater);
    p.SetCompressorPower(static_cast<float>(capacity / 3412.14 / 3.0));
    p.SetCutoffOAT(55.0f);
    // The burner's fuel is billed on the output of that fuel (262 gas, 272 oil, 282
    // propane); only a burner's case reads it.
    const int fuelOutput =
        burns ? OutputId::PreheatNaturalGas +
                    10 * static_cast<int>(k.source - ToStored(HeatSource::NaturalGas))
              : OutputId::PreheatNaturalGas;
    AnnualFixture::ChooseOutputs(*system, {unitLoad, mainLoad, OutputId::SupplyFan, fuelOutput});
    auto calc = f.Make(system);
    EXPECT_TRUE(calc->Calculate()) << FirstError(f);
    y.unit = AnnualFixture::YearSum(*system, unitLoad) * 1000.0 / 8760.0;  // Btu/h
    y.main = AnnualFixture::YearSum(*system, mainLoad) * 1000.0 / 8760.0;
    auto series = system->OutputItem(unitLoad), mains = system->OutputItem(mainLoad);
    auto fan = system->OutputItem(OutputId::SupplyFan);
    auto fuel = system->OutputItem(fuelOutput);
    for (int h = 1; h <= 8760; ++h) {
        const double share = cycled ? fan.Value(h) / kFanKW : 1.0;
        y.unitH.push_back(1000.0 * series.Value(h));
        y.mainH.push_back(1000.0 * mains.Value(h));
        y.shareH.push_back(share);
        y.fuelH.push_back(fuel.Value(h));
        if (!(series.Value(h) > 0.0)) continue;
        ++y.hours;
        y.running += share;
    }
    const auto& u = system->UnmetLoads();
    // The loop's ventilation unit counts with the loop's units, any other with the
    // ventilation units.
    const bool onLoop = loop && MakesItsOwnUnit(k) && !airCooled &&
                        !IsCombustion(KindFromStored<HeatSource>(k.source));
    const int unit = onLoop ? (k.heating ? 6 : 5) : (k.heating ? 2 : 1);
    for (int m = 1; m <= 12; ++m)
        y.over10 += static_cast<int>(u.HoursShortOver10(items::UnmetLoadStatistics::At(unit, m)));
    return y;
}

class ShortVentUnit : public ::testing::TestWithParam<VentUnitCase> {};
TEST_P(ShortVentUnit, GivesItsCapacityAndLeavesTheRestToTheMainCoil) {
    const VentUnitCase k = GetParam();
    const bool loop = k.host == SystemType::WaterSourceHeatPump;
    const float outdoor = k.heating ? 20.0f : 95.0f, setpoint = k.heating ? 50.0f : 60.0f;
    // Humid air: 95 F at a 70 F dew point, dehumidified to 50 % at the set point.
    const CPsychrometrics& psy = Psychrometrics();
    const auto wOutdoor =
        k.humid ? static_cast<float>(psy.HumRatio(14.696, psy.SatPressure(70.0))) : 0.0f;
    constexpr float kVent = VentUnitSetting::kVent;
    const double asked = 1.08 * kVent * std::fabs(outdoor - setpoint);  // Btu/h, dry air
    const int unitLoad = k.heating ? 41 : 11;
    const int mainLoad = loop ? (k.heating ? 51 : 21) : (k.heating ? 31 : 1);
    const auto wetBulb = static_cast<float>(psy.WetBulb(14.696, outdoor, wOutdoor));
    const bool airCooled =
        !k.heating && KindFromStored<CoolingSource>(k.source) == CoolingSource::AirCooledDX;
    const bool cycled = CyclesItsFan(k.control);
    const bool burns = k.heating && IsCombustion(KindFromStored<HeatSource>(k.source));
    const VentUnitSetting setting{k,        loop,     outdoor,   setpoint, wOutdoor,
                                  unitLoad, mainLoad, airCooled, cycled,   burns};
    using Year = VentUnitYear;
    const auto year = [&](double capacity) { return ShortVentUnitYear(setting, capacity); };
    const Year adequate = year(3.0 * asked);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(adequate.hours, 8760 / 4) << "the unit must run";
    if (cycled) {
        ASSERT_LT(adequate.running, 0.8 * adequate.hours) << "the case must cycle its fan";
    }
    // The load its set point asks while its air flows: sensible by hand on dry air; on humid
    // air the coil also takes water out of it, so that it asks more.
    const double need = adequate.unit * 8760.0 / adequate.running;  // Btu/h while it runs
    if (k.humid) {
        ASSERT_GT(need, 1.2 * asked);
    } else {
        ASSERT_NEAR(need, asked, 0.02 * asked) << "the case's load, worked by hand";
    }
    const Year small = year(0.5 * need);
    ASSERT_FALSE(HasFailure());
    double capacity = 0.5 * need;
    if (airCooled) {
        // An air-cooled unit's capacity at the air it takes in, its gross capacity rated
        // there.
        calc::CAirCooledDXUnit u;
        u.SetCutoffOAT(55.0f);
        u.SetGrossCapacity(static_cast<float>(capacity / 1000.0));
        u.SetDesignOAT(outdoor);
        u.SetCompressorPower(static_cast<float>(capacity / 3412.14 / 3.0));
        u.Initialize();
        u.SetOutdoorDryBulb(outdoor);
        u.SetEnteringWetBulb(wetBulb);
        capacity = 1000.0 * u.CoolingCapacity();
    }
    const double smallRun = small.unit * 8760.0 / std::max(small.running, 1.0);
    // A furnace burns what it gives the air over its efficiency, hour by hour.
    for (const Year* y : {&adequate, &small}) {
        double worst = 0.0;
        for (std::size_t h = 0; burns && h < y->unitH.size(); ++h)
            worst = std::max(worst, std::fabs(y->fuelH[h] - y->unitH[h] / 1000.0 / 0.8));
        EXPECT_LT(worst, 0.01) << "MBH of fuel the furnace's heat does not account for";
    }
    if (!MakesItsOwnUnit(k)) {
        // Nothing limits it: the same year either way.
        EXPECT_NEAR(smallRun, need, 0.01 * need);
        EXPECT_NEAR(small.main, adequate.main, 0.01 * asked);
        EXPECT_EQ(small.over10, 0);
        return;
    }
    ASSERT_LT(capacity, 0.9 * need) << "the case cannot tell a short unit";
    EXPECT_EQ(small.hours, adequate.hours);
    // To the held supply's settling step (0.02 F at 500 cfm, 11 Btu/h) while it runs.
    EXPECT_NEAR(smallRun, capacity, 15.0) << "the unit gives the air its capacity";
    // Hour by hour: the short unit gives its capacity for the share of the hour its air flows;
    // the zone is given the same air, so the fan runs the same share and the main coil takes
    // what the unit left.
    double worstUnit = 0.0, worstShare = 0.0, worstBalance = 0.0;
    for (std::size_t h = 0; h < small.unitH.size(); ++h) {
        worstShare = std::max(worstShare, std::fabs(small.shareH[h] - adequate.shareH[h]));
        if (small.unitH[h] > 0.0)
            worstUnit = std::max(worstUnit, std::fabs(small.unitH[h] - capacity * small.shareH[h]));
        worstBalance = std::max(worstBalance, std::fabs(small.unitH[h] + small.mainH[h] -
                                                        adequate.unitH[h] - adequate.mainH[h]));
    }
    EXPECT_LT(worstUnit, 15.0) << "Btu/h the hour's unit load is off its capacity times its share";
    EXPECT_LT(worstShare, 0.005) << "the fan's share moved with the unit";
    if (!k.humid) {
        EXPECT_NEAR(small.unit + small.main, adequate.unit + adequate.main, 0.01 * asked)
            << "the main coil takes what the unit left";
        // A cycled fan's hour gives the zone its constant supply for the share it needs; a
        // supply that follows the load (or a zone's own heat pump) follows the zone, whose
        // stored heat moves it from hour to hour: only the year balances there.
        if (cycled) {
            EXPECT_LT(worstBalance, 0.01 * asked) << "Btu/h an hour's coils are off the zone's";
        }
    }
    EXPECT_EQ(small.over10, small.hours);
}
INSTANTIATE_TEST_SUITE_P(Units, ShortVentUnit, ::testing::ValuesIn(VentUnitCases()),
                         [](const ::testing::TestParamInfo<VentUnitCase>& i) {
                             const VentUnitCase& k = i.param;
                             return "Type" + std::to_string(ToStored(k.host)) + "Control" +
                                    std::to_string(ToStored(k.control)) +
                                    (k.heating ? "Preheat" : "Precool") + "Source" +
                                    std::to_string(k.source) + (k.humid ? "Humid" : "");
                         });

// The heat pumps' loop carries the ventilation unit of its own kind only: beside a
// water-source preheat unit, an air-cooled DX precool unit (its own model) or a chilled-water
// precool coil (the plant's) puts nothing on the loop, which carries the zone's heat pump
// alone in a 95 F year (the preheat unit idle). Counted on the loop as well, the precool load
// was rejected to it a second time, at the precool unit's capacity and power.
TEST(AnnualEquipmentYear, TheLoopCarriesOnlyTheVentilationUnitOfItsOwnKind) {
    for (const CoolingSource precool : {CoolingSource::AirCooledDX, CoolingSource::ChilledWater}) {
        SCOPED_TRACE(::testing::Message() << "precool source " << ToStored(precool));
        AnnualFixture f;
        f.project.ConstantSimulationWeather(95.0f, 0.0f);
        const auto space = f.project.WallOnlySpace(400.0f, 0.0f, 0.0f, 6000.0f, 50.0f);
        auto system = f.project.SingleZoneCav(space, 1000.0f, 500.0f, 0.0f, 70.0f);
        LoopUnitTakesTheVentilation(*system, 500.0f);
        auto& z = system->Zone(1);
        z.SetTermCoolingGrossCapacity(200.0f);
        z.SetTermCoolingDesignOAT(70.0f);
        z.SetTermCoolingCompressorPower(15.0f);
        z.SetTermHeatingGrossCapacity(200.0f);
        z.SetTermHeatingDesignOAT(70.0f);
        z.SetTermHeatingCompressorPower(15.0f);
        system->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Open);
        system->MiscComponents().SetCoolingTowerIndex(SourceWater(f, 70.0f));
        auto& pc = system->PrecoolCoil();
        pc.SetPresent(true);
        pc.SetSetpoint(60.0f);
        pc.SetPrecoolSource(precool);
        pc.SetGrossCapacity(100.0f);
        pc.SetDesignOAT(95.0f);
        pc.SetCompressorPower(8.0f);
        pc.SetCutoffOAT(55.0f);
        auto& ph = system->PreheatCoil();
        ph.SetPresent(true);
        ph.SetSetpoint(50.0f);
        ph.SetPreheatSource(HeatSource::WaterSourceHeatPump);
        ph.SetGrossCapacity(100.0f);
        ph.SetDesignOAT(70.0f);
        ph.SetCompressorPower(8.0f);
        AnnualFixture::ChooseOutputs(*system, {11, 21, 23});
        auto calc = f.Make(system);
        ASSERT_TRUE(calc->Calculate()) << FirstError(f);
        const double precoolLoad = AnnualFixture::YearSum(*system, 11);
        const double zoneUnits = AnnualFixture::YearSum(*system, 21);
        ASSERT_GT(precoolLoad, 0.1 * zoneUnits) << "the precool unit must run";
        EXPECT_NEAR(AnnualFixture::YearSum(*system, 23), zoneUnits, 1e-3 * zoneUnits)
            << "the loop's cooling is its zone unit's";
    }
}

// A furnace burns the capacity it gives over its efficiency, short or not.
TEST(AnnualEquipmentYear, AFurnaceTooSmallBurnsItsCapacityOverItsEfficiency) {
    HeatingYear f(20.0f, 4, {31, 121, 261});
    f.system->HeatingCoil().SetAverageEfficiency(80.0f);
    f.system->HeatingCoil().SetHeatingCapacity(5.0f);  // MBH, short in every hour
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121), 8760.0 * 5.0, 8760.0 * 0.001);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 261), 8760.0 * 5.0 / 0.8, 8760.0 * 0.002);
}

TEST(AnnualEquipmentYear, HeatPumpAtItsRatingPointCyclesToTheLoad) {
    // 47 F outdoors, the heat pump's rating temperature, above the defrost range (17 to 45 F).
    HeatingYear f(47.0f, 1, {31, 121, 221, 255});
    auto& h = f.system->HeatingCoil();
    h.SetDesignOAT(47.0f);
    h.SetGrossCapacity(60.0f);
    h.SetCompressorPower(5.0f);
    h.SetCutoffOAT(-10.0f);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    double hand = 0.0;
    for (int t = 1; t <= 8760; ++t) {
        const double load = f.system->OutputItem(31).Value(t);
        if (load > 0.0) hand += Cycling(5.0, load / 60.0);
    }
    ASSERT_GT(AnnualFixture::YearSum(*f.system, 31), 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 121) / AnnualFixture::YearSum(*f.system, 31), 1.0,
                1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 221) / hand, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, 255), 0.0, 1e-6) << "no auxiliary heat";
}

// A tower item of the source-water kind whose water is at `t` every month.
TEST(AnnualEquipmentYear, WaterCooledDXAtItsRatedWaterCyclesToTheLoad) {
    // 3 W/ft2 of equipment in 1000 ft2 every hour; a 40 MBH, 3.5 kW unit rated at 85 F
    // entering condenser water, fed 85 F source water all year.
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0);
    auto system = f.project.SingleZoneCav(space, 2000.0f, 100.0f, 2.0f, 74.0f);
    system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    auto& cc = system->CoolingCoil();
    cc.SetSource(CoolingSource::WaterCooledDX);
    cc.SetGrossCapacity(40.0f);
    cc.SetCompressorPower(3.5f);
    cc.SetDesignOAT(85.0f);
    system->MiscComponents().SetCoolingTowerIndex(SourceWater(f, 85.0f));
    AnnualFixture::ChooseOutputs(*system, {1, 111, 201});
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    double hand = 0.0;
    for (int t = 1; t <= 8760; ++t) {
        const double load = system->OutputItem(1).Value(t);
        if (load > 0.0) hand += Cycling(3.5, std::min(load, 40.0) / 40.0);
    }
    ASSERT_GT(hand, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 111) / AnnualFixture::YearSum(*system, 1), 1.0,
                1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 201) / hand, 1.0, 1e-4);
}

TEST(AnnualEquipmentYear, WaterSourceHeatPumpOnOpenLoopAtItsRatedWaterCyclesToTheLoad) {
    // The same room served by one 30 MBH, 2.5 kW water-source heat pump rated at 85 F entering
    // water, on an open loop of 85 F source water.
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0);
    auto system = f.project.VavSystem(1, [&](int) { return space; });
    system->General().SetSystemType(SystemType::WaterSourceHeatPump);
    system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
    auto& z = system->Zone(1);
    z.SetTermCoolingGrossCapacity(30.0f);
    z.SetTermCoolingCompressorPower(2.5f);
    z.SetTermCoolingDesignOAT(85.0f);
    auto& misc = system->MiscComponents();
    misc.SetLoopConfiguration(m44::WaterLoopConfiguration::Open);
    misc.SetCoolingTowerIndex(SourceWater(f, 85.0f));
    AnnualFixture::ChooseOutputs(*system, {23, 114, 202});
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    // The unit meets its coil load up to its 30 MBH capacity.
    double hand = 0.0, met = 0.0;
    for (int t = 1; t <= 8760; ++t) {
        const double load = system->OutputItem(23).Value(t);
        if (!(load > 0.0)) continue;
        met += std::min(load, 30.0);
        hand += Cycling(2.5, std::min(load, 30.0) / 30.0);
    }
    ASSERT_GT(hand, 0.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 114) / met, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 202) / hand, 1.0, 1e-4);
}

// A radiant panel system has no central cooling coil: its panels' cooling is the terminal
// cooling output, and the central coil output holds nothing, so that a report listing both
// counts the panels once.
TEST(AnnualEquipmentYear, PanelCoolingIsTerminalCoolingOnly) {
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0);
    auto system = f.project.VavSystem(1, [&](int) { return space; });
    system->General().SetSystemType(SystemType::ConvectiveCoolingHeating);
    system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
    AnnualFixture::ChooseOutputs(*system, {OutputId::CentralCoolingCoilLoadChilledWater,
                                           OutputId::TerminalCoolingLoadChilledWater});
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    EXPECT_GT(AnnualFixture::YearSum(*system, OutputId::TerminalCoolingLoadChilledWater), 0.0);
    EXPECT_EQ(AnnualFixture::YearSum(*system, OutputId::CentralCoolingCoilLoadChilledWater), 0.0);
}

// An electric baseboard controlled by the outdoor temperature gives its capacity in proportion
// to how far the outdoor air stands below its trip temperature, all of it at the winter design
// temperature (10 F, the weather record's own): 10 MBH x (60 - 35) / (60 - 10) = 5 MBH every
// hour at a constant 35 F outdoors. The zone heating unit output is that heat, and the units'
// electricity draws it at 3,412.14 Btu per kWh.
TEST(AnnualEquipmentYear, OutdoorControlledBaseboardGivesItsShareOfCapacity) {
    HeatingYear f(35.0f, 3, {OutputId::ZoneHeatingUnitLoad, OutputId::ZoneHeatingUnitsElectric});
    items::ZoneData& z = f.system->Zone(1);
    z.SetHasHeatingUnit(true);
    z.SetHeatingUnitType(ZoneHeatingUnit::BaseboardOATControl);
    z.SetHeatingUnitTripTemp(60.0f);
    f.system->ZoneSizing(1).SetHeatingUnitCapacity(10.0f);  // MBH
    f.system->ZoneComponents().SetZoneUnitHeatSource(HeatSource::ElectricResistance);
    f.system->ZoneComponents().SetZoneUnitSchedule(4095);  // every month
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double hand = 10.0 * (60.0 - 35.0) / (60.0 - 10.0) * 8760.0;  // MBH-h
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, OutputId::ZoneHeatingUnitLoad) / hand, 1.0, 1e-4);
    EXPECT_NEAR(AnnualFixture::YearSum(*f.system, OutputId::ZoneHeatingUnitsElectric) /
                    (hand * 1000.0 / kBtuPerKWh),
                1.0, 1e-4);
}

// A baseboard under the thermostat heats in the months its schedule makes it available and in
// no other: with no central heating, each month it is on gives it load and every hour of a
// month it is off none.
TEST(AnnualEquipmentYear, ThermostatBaseboardHeatsOnlyInItsAvailableMonths) {
    HeatingYear f(20.0f, 3, {OutputId::ZoneHeatingUnitLoad});
    items::ZoneData& z = f.system->Zone(1);
    z.SetHasHeatingUnit(true);
    z.SetHeatingUnitType(ZoneHeatingUnit::BaseboardTstatControl);
    f.system->ZoneSizing(1).SetHeatingUnitCapacity(50.0f);  // MBH
    f.system->HeatingCoil().SetPresent(false);
    f.system->ZoneComponents().SetZoneUnitHeatSource(HeatSource::ElectricResistance);
    // Off in March, August, September and December.
    f.system->ZoneComponents().SetZoneUnitSchedule(4095 - 4 - 128 - 256 - 2048);
    auto calc = f.Make(f.system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const auto& zc = f.system->ZoneComponents();
    ASSERT_FALSE(zc.ZoneUnitAvailable(3));
    ASSERT_TRUE(zc.ZoneUnitAvailable(4));
    const auto series = f.system->OutputItem(OutputId::ZoneHeatingUnitLoad);
    int h = 0;
    for (int m = 1; m <= 12; ++m) {
        double month = 0.0;
        for (int d = 0; d < weather::DaysInMonth(m) * 24; ++d) month += series.Value(++h);
        if (zc.ZoneUnitAvailable(m))
            EXPECT_GT(month, 0.0) << "month " << m;
        else
            EXPECT_EQ(month, 0.0) << "month " << m;
    }
    EXPECT_EQ(h, 8760);
}

namespace m44::annualsim::testing {
namespace {

// Of four zones only the second and the fourth have an electric baseboard under the outdoor
// temperature (10 and 20 MBH, tripping at 60 F); the first and third have none, though a
// capacity and a trip temperature are left in their rows. At a constant 35 F each unit gives
// (60 - 35) / (60 - 10) of its capacity, 5 + 10 MBH every hour, and the units' electricity
// draws that heat and nothing for the zones without a unit; so for every kind of unit the
// outdoor temperature switches without a fan of its own (a fan coil's fan heat takes a share
// of what its heater must give).
TEST(AnnualEquipmentYear, OnlyZonesWithAUnitDrawElectricZoneHeat) {
    int kinds = 0;
    for (const ZoneHeatingUnit kind : KindMembers<ZoneHeatingUnit>::members) {
        if (!IsOATControlledUnit(kind) || IsFanCoilUnit(kind)) continue;
        ++kinds;
        SCOPED_TRACE(static_cast<int>(ToStored(kind)));
        AnnualFixture f;
        f.project.ConstantSimulationWeather(35.0f, 0.0f);
        const auto space = f.project.WallOnlySpace(400.0f, 0.0f, 0.0f, 0.0f, 50.0f);
        auto system = f.project.VavSystem(4, [&](int) { return space; });
        f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
        for (int i = 1; i <= 4; ++i) {
            const bool unit = i % 2 == 0;
            items::ZoneData& z = system->Zone(i);
            z.SetHasHeatingUnit(unit);
            z.SetHeatingUnitType(unit ? kind : ZoneHeatingUnit::None);
            z.SetHeatingUnitTripTemp(60.0f);
            system->ZoneSizing(i).SetHeatingUnitCapacity(unit ? 5.0f * static_cast<float>(i)
                                                              : 40.0f);  // MBH
        }
        system->ZoneComponents().SetZoneUnitHeatSource(HeatSource::ElectricResistance);
        system->ZoneComponents().SetZoneUnitSchedule(4095);  // every month
        AnnualFixture::ChooseOutputs(*system, {OutputId::ZoneHeatingUnitsElectric});
        auto calc = f.Make(system);
        ASSERT_TRUE(calc->Calculate()) << FirstError(f);
        const double hand = (10.0 + 20.0) * (60.0 - 35.0) / (60.0 - 10.0) * 8760.0;  // MBH-h
        EXPECT_NEAR(AnnualFixture::YearSum(*system, OutputId::ZoneHeatingUnitsElectric) /
                        (hand * 1000.0 / kBtuPerKWh),
                    1.0, 1e-4);
    }
    EXPECT_EQ(kinds, 1);
}

// A two-pipe fan coil of no fan heat and no outdoor air for a year whose months are heating
// months (its one loop hot: no cooling), cooling months, or neither, its zone z serving
// rooms[z - 1].space with weighting factors set to a steady conductance of (g0 + g1 + g2) /
// (1 + p1) = rooms[z - 1].conductance Btu/h F; its outputs the terminal's heating and fans and
// the zones' unmet loads.
struct Room {
    std::int16_t space;
    double conductance;
};
std::shared_ptr<items::AirSystemData> TwoPipeYear(AnnualFixture& f, const std::vector<Room>& rooms,
                                                  bool heatingMonths, bool coolingMonths) {
    auto system = f.project.SingleZoneCav(rooms[0].space, 1000.0f, 0.0f, 0.0f, 70.0f);
    system->General().SetSystemType(SystemType::TwoPipeFanCoil);
    system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    system->General().SetNumberOfZones(static_cast<std::int16_t>(rooms.size()));
    for (int z = 2; z <= static_cast<int>(rooms.size()); ++z) {
        system->Zone(z) = system->Zone(1);
        system->Zone(z).SetSpaceIndex(rooms[static_cast<std::size_t>(z - 1)].space, 1);
    }
    f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
    for (int z = 1; z <= static_cast<int>(rooms.size()); ++z) {
        system->Zone(z).SetTerminalType(SupplyTerminal::FanCoil);
        system->Zone(z).SetTerminalFanValue(0.0f);
        auto& zs = system->ZoneSizing(z);
        zs.SetTerminalFanAirflow(0.0f);
        zs.SetCoeffG0(150.0f);
        zs.SetCoeffG1(-110.0f);
        zs.SetCoeffP1(-0.6f);
        const double g = rooms[static_cast<std::size_t>(z - 1)].conductance;
        zs.SetCoeffG2(static_cast<float>((1.0 + zs.CoeffP1()) * g - 150.0 + 110.0));
    }
    for (int m = 1; m <= 12; ++m) {
        system->CoolingCoil().SetMonthAvailable(coolingMonths, m);
        system->HeatingCoil().SetMonthAvailable(heatingMonths, m);
    }
    AnnualFixture::ChooseOutputs(
        *system, {OutputId::TerminalHeatingLoadHotWater, OutputId::ZoneUnmetCoolingLoad,
                  OutputId::ZoneUnmetHeatingLoad, OutputId::TerminalFans});
    return system;
}

// Hours whose unmet cooling and heating loads (MBH) are not `cooling` and `heating` to 0.1 %
// of the larger; the first of them described in `first`.
int HoursApart(items::AirSystemData& a, double cooling, double heating, std::string& first) {
    auto c = a.OutputItem(OutputId::ZoneUnmetCoolingLoad);
    auto w = a.OutputItem(OutputId::ZoneUnmetHeatingLoad);
    const double tol = 1e-3 * std::max(cooling, heating);
    int apart = 0;
    for (int h = 1; h <= 8760; ++h) {
        if (std::fabs(c.Value(h) - cooling) <= tol && std::fabs(w.Value(h) - heating) <= tol)
            continue;
        if (apart++ == 0)
            first = "hour " + std::to_string(h) + ": " + std::to_string(c.Value(h)) + " cooling, " +
                    std::to_string(w.Value(h)) + " heating";
    }
    return apart;
}

// Heating months, a room of 1,000 ft2 with 6 W/ft2 of equipment every hour (a light, 30 lb/ft2
// building, whose mass is steady by the end of the warm-up) and nothing to lose it through but
// its weighting factors at 125 Btu/h F. The zone rises to the engine's 130 F limit, the unit's
// air taking nothing, and each hour its unmet cooling load is the cooling it lacked to be at
// the top of its range C (the cooling set point plus the thermostat's range), worked by hand:
// 6,000 W x 3.412 - 125 x (C - 75) F (the heat the limit held back, 6,000 W x 3.412 - 125 x
// (130 - 75) F = 13,597 Btu/h, and the room's 125 Btu/h F over the 130 - C F it was left
// above its range).
TEST(AnnualZoneUnmet, AZoneHeldAtTheUpperLimitReportsTheHeatItIsLeftWith) {
    AnnualFixture f;
    f.project.ConstantSimulationWeather(40.0f, 0.002f);
    const auto space = f.project.EquipmentSpace("Gains", 1000.0f, 6.0f, 0, 0, 0.0f, 1, 30.0f);
    constexpr double kConductance = 125.0;  // Btu/h F
    auto system = TwoPipeYear(f, {{space, kConductance}}, true, false);
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double top = system->ZoneTemps(1).OccCoolingLimit();
    ASSERT_GT(top, 75.0);
    const double hand = (6000.0 * 3.412 - kConductance * (top - 75.0)) / 1000.0;  // MBH
    std::string first;
    EXPECT_EQ(HoursApart(*system, hand, 0.0, first), 0) << first << " against " << hand;
    // The unit's air took nothing: the hand figure holds no extraction.
    EXPECT_EQ(AnnualFixture::YearSum(*system, OutputId::TerminalHeatingLoadHotWater), 0.0);
    EXPECT_EQ(AnnualFixture::YearSum(*system, OutputId::TerminalFans), 0.0);
    EXPECT_FLOAT_EQ(system->ZoneTemps(1).OccMaxTemp(), 130.0f);
}

// Cooling months at 0 F outdoors, a room of nothing but 200 cfm of infiltration, its weighting
// factors at the infiltration's conductance U A = 1.08 x 200 = 216 Btu/h F: the zone would
// float to the outdoor air, is held at the engine's 30 F limit, and lacks each hour the heat
// that would hold it at the bottom of its range H (the heating set point less the
// thermostat's range), U A x (H - 0) F, its unmet heating load (the limit's U A x (30 - 0) F
// = 6,480 Btu/h and U A over the H - 30 F it was left below its range).
TEST(AnnualZoneUnmet, AZoneHeldAtTheLowerLimitReportsTheHeatItLacks) {
    AnnualFixture f;
    f.project.ConstantSimulationWeather(0.0f, 0.0f);
    const auto space = f.project.WallOnlySpace(0.0f, 0.0f, 0.0f, 0.0f, 200.0f);
    const double ua = 1.08 * 200.0;
    auto system = TwoPipeYear(f, {{space, ua}}, false, true);
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double bottom = system->ZoneTemps(1).OccHeatingLimit();
    ASSERT_LT(bottom, 70.0);
    const double hand = ua * (bottom - 0.0) / 1000.0;  // MBH
    std::string first;
    EXPECT_EQ(HoursApart(*system, 0.0, hand, first), 0) << first << " against " << hand;
    EXPECT_FLOAT_EQ(system->ZoneTemps(1).OccMinTemp(), 30.0f);
}

// Both at once, in a year of neither season at 0 F: the room of 6 W/ft2 held at 130 F lacks
// 6,000 W x 3.412 - 125 x (C - 75) F of cooling and the room of 200 cfm of infiltration held
// at 30 F lacks 216 x (H - 0) F of heating, each reported on its own side, not the one offset
// against the other.
TEST(AnnualZoneUnmet, AZoneTooWarmAndAZoneTooColdAreEachReportedOnTheirSide) {
    AnnualFixture f;
    f.project.ConstantSimulationWeather(0.0f, 0.0f);
    const auto gains = f.project.EquipmentSpace("Gains", 1000.0f, 6.0f, 0, 0, 0.0f, 1, 30.0f);
    const auto draughty = f.project.WallOnlySpace(0.0f, 0.0f, 0.0f, 0.0f, 200.0f);
    const double ua = 1.08 * 200.0;
    auto system = TwoPipeYear(f, {{gains, 125.0}, {draughty, ua}}, false, false);
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const double top = system->ZoneTemps(1).OccCoolingLimit();
    const double bottom = system->ZoneTemps(2).OccHeatingLimit();
    const double cooling = (6000.0 * 3.412 - 125.0 * (top - 75.0)) / 1000.0;  // MBH
    const double heating = ua * (bottom - 0.0) / 1000.0;
    std::string first;
    EXPECT_EQ(HoursApart(*system, cooling, heating, first), 0) << first;
}

// Zone units far short of their rooms (a packaged DX unit with its furnace, and the water-loop
// heat pumps, each at 0.3 of the room's design load; a two-pipe fan coil whose one loop cannot
// cool in its heating months) over a year of varying weather: their zones reach the engine's
// 30 and 130 F limits. A zone held at 130 F is too warm, and what its
// room gives up there beyond what its air takes is its unmet cooling load; a zone held at 30 F
// is too cold, and what it lacks is its unmet heating load. A zone at a limit whose room gives
// up less (at 130 F) or more (at 30 F) than its air takes is not held there: it floats off the
// limit with no unmet heat, never counted on the other side. Every hour, every zone, by the
// room's own balance (its weighting factors, the hour's set point the loads were taken at):
//   X = (g0 + g1 + g2) Tset - g1 T(h-1) - g2 T(h-2) + Qz + ceiling heat - p1 (ER(h-1) - Qz(h-1)),
// what its room gives up at T is X - g0 T: off the limits that is what its air takes (ER), at
// a limit the difference is its unmet load, of the limit's sign.
class ZoneAtALimit : public ::testing::TestWithParam<SystemType> {};
TEST_P(ZoneAtALimit, ReportsItsUnmetHeatOnTheLimitsOwnSide) {
    const SystemType type = GetParam();
    const bool loop = type == SystemType::WaterSourceHeatPump;
    AnnualFixture f;
    f.project.SyntheticSimulationWeather();
    const float wall[] = {1500.0f, 1000.0f};
    std::vector<std::int16_t> spaces;
    for (const float w : wall)
        spaces.push_back(f.project.WallOnlySpace(w, 3.0f, 500.0f, 500.0f, 100.0f, 250.0f, 200.0f,
                                                 "Room " + std::to_string(spaces.size() + 1)));
    auto a = f.project.SingleZoneCav(spaces[0], 1000.0f, 0.0f, 0.0f, 70.0f);
    a->General().SetSystemType(type);
    a->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    a->General().SetNumberOfZones(2);
    for (int z = 1; z <= 2; ++z) {
        auto& zd = a->Zone(z);
        zd.SetSpaceCount(1);
        zd.SetSpaceIndex(spaces[static_cast<std::size_t>(z - 1)], 1);
        zd.SetSpaceMultiplier(1, 1);
        zd.SetTerminalType(SupplyTerminal::FanCoil);
        zd.SetOccCoolingSetpoint(75.0f);
        zd.SetOccHeatingSetpoint(70.0f);
    }
    f.project.SizeForSimulation(*a, 1000.0f, 1000.0f);
    const double wallU = StandardWallU(f.project);
    a->CoolingCoil().SetPresent(true);
    a->CoolingCoil().SetSource(CoolingSource::AirCooledDX);
    const HeatSource heat = loop ? HeatSource::WaterSourceHeatPump : HeatSource::NaturalGas;
    double capacity = 0.0;  // the furnaces', MBH
    a->HeatingCoil().SetSource(heat);
    a->ZoneComponents().SetTerminalCoolingSource(CoolingSource::AirCooledDX);
    a->ZoneComponents().SetTerminalHeatSource(heat);
    for (int z = 1; z <= 2; ++z) {
        // 0.3 of the design loads by hand: the losses at 0 F to 70 F; the gains and the
        // losses reversed at 95 F to 75 F.
        const double ua = wallU * wall[z - 1] + 1.08 * 100.0;
        const auto heating = static_cast<float>(0.3 * ua * 70.0 / 1000.0);
        capacity += heating;
        const auto cooling =
            static_cast<float>(0.3 * (3.0 * 450.0 + 1000.0 * 3.41214 + ua * 20.0) / 1000.0);
        a->ZoneSizing(z).SetTerminalFanAirflow(0.0f);
        auto& zd = a->Zone(z);
        zd.SetTerminalFanValue(0.0f);
        zd.SetTermCoolingGrossCapacity(cooling);
        zd.SetTermCoolingDesignOAT(loop ? 70.0f : 95.0f);
        zd.SetTermCoolingCompressorPower(cooling / 3.412142f / 3.0f);
        zd.SetTermCoolingCutoffOAT(55.0f);
        zd.SetTermCombustionCapacity(heating);
        zd.SetTermCombustionEfficiency(80.0f);
        zd.SetTermHeatingGrossCapacity(heating);
        zd.SetTermHeatingDesignOAT(70.0f);
        zd.SetTermHeatingCompressorPower(heating / 3.412142f / 3.0f);
    }
    if (loop) {
        a->MiscComponents().SetLoopConfiguration(WaterLoopConfiguration::Open);
        a->MiscComponents().SetCoolingTowerIndex(SourceWater(f, 70.0f));
    }
    if (type == SystemType::TwoPipeFanCoil) {
        // The plant's water, one loop: cooling in June and July, heating the other months.
        a->CoolingCoil().SetSource(CoolingSource::ChilledWater);
        a->HeatingCoil().SetSource(HeatSource::HotWater);
        a->ZoneComponents().SetTerminalCoolingSource(CoolingSource::ChilledWater);
        a->ZoneComponents().SetTerminalHeatSource(HeatSource::HotWater);
        for (int m = 1; m <= 12; ++m) {
            a->CoolingCoil().SetMonthAvailable(m >= 6 && m <= 7, m);
            a->HeatingCoil().SetMonthAvailable(!(m >= 6 && m <= 7), m);
        }
    }
    AnnualFixture::ChooseOutputs(*a,
                                 {OutputId::ZoneUnmetCoolingLoad, OutputId::ZoneUnmetHeatingLoad,
                                  OutputId::TerminalHeatingUnitLoadMet});
    auto calc = f.Make(a);
    int warm = 0, cold = 0, wrong = 0;
    double worst = 0.0;
    std::string first;
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        for (int z = 1; z <= 2; ++z) {
            const CCurrentZoneState& c = e.Curr()(z);
            const bool hot = c.TZone() >= 130.0f, frozen = c.TZone() <= 30.0f;
            warm += hot;
            cold += frozen;
            const CSimEngineInput& s = e.Sei()(z);
            const CPreviousZoneState& p = e.Prev()(z);
            const double X = (s.g0() + s.g1() + s.g2()) * static_cast<double>(s.TOccCool()) -
                             s.g1() * p.TZoneLastHr() - s.g2() * p.TZone2HrsAgo() + c.Qz() +
                             p.CeilingHeat() - s.p1() * (p.ERPrev() - p.QzPrev());
            const double left = X - s.g0() * c.TZone() - c.ER();  // Btu/h
            const double unmet = hot || frozen ? left : 0.0;
            worst = std::max(worst, std::fabs(c.Unmet() - unmet));
            if (!((hot && left < 0.0) || (frozen && left > 0.0))) continue;
            if (wrong++ == 0)
                first = "hour " + std::to_string(hour) + ", zone " + std::to_string(z) + " at " +
                        std::to_string(c.TZone()) + " F: unmet " + std::to_string(c.Unmet()) +
                        " Btu/h, its air taking " + std::to_string(c.ER());
        }
    });
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    // A furnace gives at most its capacity, whatever its zone does.
    if (type == SystemType::PackagedDXFanCoil) {
        auto met = a->OutputItem(OutputId::TerminalHeatingUnitLoadMet);
        double most = 0.0;
        for (int h = 1; h <= 8760; ++h) most = std::max(most, static_cast<double>(met.Value(h)));
        EXPECT_LE(most, capacity * (1.0 + 1e-5));
        EXPECT_GT(most, 0.99 * capacity) << "the furnaces must be short";
    }
    EXPECT_GT(warm, 100) << "the case must hold zones at 130 F";
    // The two-pipe fan coil's water heats all but June and July: its zones are held at 130 F
    // only, every bit of the heat the limit holds back its unmet cooling load.
    if (type != SystemType::TwoPipeFanCoil) {
        EXPECT_GT(cold, 100) << "the case must hold zones at 30 F";
    }
    EXPECT_EQ(wrong, 0) << first;
    EXPECT_LT(worst, 5.0) << "Btu/h of a room's balance not in its unmet load";
}
INSTANTIATE_TEST_SUITE_P(ShortZoneUnits, ZoneAtALimit,
                         ::testing::Values(SystemType::PackagedDXFanCoil,
                                           SystemType::WaterSourceHeatPump,
                                           SystemType::TwoPipeFanCoil),
                         [](const ::testing::TestParamInfo<SystemType>& i) {
                             return "Type" + std::to_string(ToStored(i.param));
                         });

}  // namespace
}  // namespace m44::annualsim::testing

// A kind of zone unit counts an hour once, in the worst band any of its units fell in that
// hour: its hours are hours of the month, never zone-hours. Two rooms of 3 W/ft2 of
// equipment alone (10.24 MBH each at a steady 95 F), each with its own unit; zone 1's unit
// at 3 MBH is more than 10 % short in every hour, zone 2's at `second` MBH short with it or
// (at 30 MBH) never. Either way every hour of January is one hour short by more than 10 %:
// 744, and none sufficient; the year 8,760.
struct TwoZoneHoursCase {
    SystemType type;
    float second;  // MBH, zone 2's unit
};
class ZoneUnitHours : public ::testing::TestWithParam<TwoZoneHoursCase> {};
TEST_P(ZoneUnitHours, CountEachHourOnceHoweverManyUnitsFallShort) {
    const TwoZoneHoursCase k = GetParam();
    const bool loop = k.type == SystemType::WaterSourceHeatPump;
    AnnualFixture f;
    f.project.ConstantSimulationWeather(95.0f, 0.0f);
    const auto space = f.project.EquipmentSpace("Room", 1000.0f, 3.0f, 0, 0);
    auto system = f.project.VavSystem(2, [&](int) { return space; });
    system->General().SetSystemType(k.type);
    system->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    // The thermostat occupied in every hour, so that every hour asks for cooling.
    system->ZoneComponents().SetThermostatSchedule(f.project.ConstantSchedule(1, 1));
    f.project.SizeForSimulation(*system, 1000.0f, 1000.0f);
    if (!loop) system->CoolingCoil().SetSource(CoolingSource::AirCooledDX);
    for (int z = 1; z <= 2; ++z) {
        auto& zone = system->Zone(z);
        const float mbh = z == 1 ? 3.0f : k.second;
        zone.SetTermCoolingGrossCapacity(mbh);
        zone.SetTermCoolingCompressorPower(mbh / 10.0f);
        zone.SetTermCoolingDesignOAT(loop ? 85.0f : 95.0f);
        zone.SetTermCoolingCutoffOAT(55.0f);
    }
    if (loop) {
        auto& misc = system->MiscComponents();
        misc.SetLoopConfiguration(::m44::WaterLoopConfiguration::Open);
        misc.SetCoolingTowerIndex(SourceWater(f, 85.0f));
    }
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << FirstError(f);
    const auto& u = system->UnmetLoads();
    ASSERT_TRUE(u.EquipmentUsed(5));
    double year = 0.0;
    for (int m = 1; m <= 12; ++m) {
        const int at = items::UnmetLoadStatistics::At(5, m);
        year += u.HoursShort(at) + u.HoursSufficient(at);
    }
    const int jan = items::UnmetLoadStatistics::At(5, 1);
    EXPECT_EQ(u.HoursShortOver10(jan), 744.0f);
    EXPECT_EQ(u.HoursShort(jan), 744.0);
    EXPECT_EQ(u.HoursSufficient(jan), 0.0f);
    EXPECT_EQ(year, 8760.0);
}
INSTANTIATE_TEST_SUITE_P(TwoZones, ZoneUnitHours,
                         ::testing::Values(TwoZoneHoursCase{SystemType::PackagedDXFanCoil, 3.0f},
                                           TwoZoneHoursCase{SystemType::PackagedDXFanCoil, 30.0f},
                                           TwoZoneHoursCase{SystemType::WaterSourceHeatPump, 3.0f},
                                           TwoZoneHoursCase{SystemType::WaterSourceHeatPump,
                                                            30.0f}),
                         [](const ::testing::TestParamInfo<TwoZoneHoursCase>& i) {
                             return "Type" + std::to_string(ToStored(i.param.type)) + "Second" +
                                    std::to_string(static_cast<int>(i.param.second));
                         });

}  // namespace
}  // namespace m44::annualsim::testing
