// The hold of a short unit over its domain: every year case of every system type the editor
// offers (each kind of equipment at 1.25, 0.3 and 0.05 of its design load, and a furnace that
// also reheats for a dehumidifier), checked hour by hour against the rule a unit's hour is one
// number: its coil load, its load met and its energy's basis are the heat its air took, at most
// its capacity over the share of the hour its fan ran (a furnace burns that over its
// efficiency), a plant delivers no more than its capacity, and the moisture of every hour
// balances (the latent gains and the outdoor air's moisture are what the coils took out, what
// the air carried off and what is reported unremoved); and in every zone of every hour what the
// zone model's 30 and 130 F limits hold back is the zone's unmet load. With them, the steady
// cases of a packaged DX unit at its rating point against a constant load, worked by hand: the
// coil takes out the latent gain and the zone holds its set point in every hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/annual_sim/tests/YearCases.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::annualsim::testing {
namespace {

constexpr double kBtuPerW = 3.41214;  // NIST

// ---- The steady cases ----
//
// A one-zone packaged rooftop (type 1, air-cooled DX, the fan cycled with the coil) sized by
// the user at 900 cfm and a 50 F supply, its zone held at 72 F, rated at 8,181 W (27.9 MBH) at
// the constant outdoor air of the year (its rating point: the capacity curve is 1 there at
// 67 F entering wet bulb), serving a room of no envelope, no infiltration and no outdoor air
// whose only loads are constant: sensible and latent gains in every hour, no sun. The unit
// runs every hour, the room reaches a steady state, and by hand:
//   - the coil's latent heat is the room's latent gain (the room stores no water in a steady
//     state and the coil is the only way out);
//   - the zone holds its 72 F set point;
//   - the coil's total load (sensible + latent) is the gains plus the fan's heat, well below
//     the unit's capacity (which the zone's wetter air only raises).
// A 60 MBH unit (17,584 W) is the same case with capacity to spare everywhere.
struct SteadyCase {
    double sensibleW, latentW, outdoorF, ratedW;
};
const SteadyCase kSteady[] = {{2100.0, 4400.0, 84.9, 8181.0},
                              {270.0, 550.0, 84.9, 8181.0},
                              {270.0, 550.0, 115.0, 8181.0},
                              {2100.0, 4400.0, 84.9, 17584.0}};

std::string SteadyName(const ::testing::TestParamInfo<SteadyCase>& i) {
    return "Sensible" + std::to_string(static_cast<int>(i.param.sensibleW)) + "WLatent" +
           std::to_string(static_cast<int>(i.param.latentW)) + "WAt" +
           std::to_string(static_cast<int>(i.param.outdoorF)) + "FRated" +
           std::to_string(static_cast<int>(i.param.ratedW)) + "W";
}

class HoldDomainSteadyUnit : public ::testing::TestWithParam<SteadyCase> {};
TEST_P(HoldDomainSteadyUnit, RemovesTheLatentGainAndHoldsTheSetPointEveryHour) {
    const SteadyCase k = GetParam();
    constexpr float kCfm = 900.0f, kFanKW = 0.3f, kSet = 72.0f;
    const auto kRatedW = static_cast<float>(k.ratedW);
    AnnualFixture f;
    f.project.ConstantSimulationWeather(static_cast<float>(k.outdoorF), 0.010f);
    // Occupants carrying the gains between them, in every hour (a person gives at most
    // 1,500 Btu/h of each).
    const double people = std::ceil(std::max(k.sensibleW, k.latentW) * kBtuPerW / 1400.0);
    const auto space = f.project.WallOnlySpace(0.0f, static_cast<float>(people), 0.0f, 0.0f, 0.0f,
                                               static_cast<float>(k.sensibleW * kBtuPerW / people),
                                               static_cast<float>(k.latentW * kBtuPerW / people));
    auto system = f.project.SingleZoneCav(space, kCfm, 0.0f, kFanKW, 68.0f);
    system->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    system->SizingData().SetCoolingSupplyTemp(50.0f);
    system->Zone(1).SetOccCoolingSetpoint(kSet);
    auto& cc = system->CoolingCoil();
    cc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
    cc.SetFanCycled(true);
    cc.SetSource(CoolingSource::AirCooledDX);
    cc.SetGrossCapacity(static_cast<float>(kRatedW * kBtuPerW / 1000.0));
    cc.SetDesignOAT(static_cast<float>(k.outdoorF));
    cc.SetCompressorPower(kRatedW / 1000.0f / 3.0f);
    cc.SetCutoffOAT(55.0f);
    system->HeatingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
    system->HeatingCoil().SetFanCycled(true);
    system->HeatingCoil().SetPresent(false);
    AnnualFixture::ChooseOutputs(*system, {OutputId::CentralCoolingCoilLoad, 111, 151});
    auto calc = f.Make(system);
    int off = 0, unremoved = 0, hours = 0;
    double latent = 0.0, firstOff = -1;
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        ++hours;
        const SimSeo& o = e.Outputs();
        latent += o.SeoQTotCoolCoil - o.SeoQSensCoolCoil;
        if (!(e.HourRunShare() > 0.0f) || !(o.SeoVFan1 > 0.0f)) {
            if (off++ == 0) firstOff = hour;
        }
        if (e.LatentUnremoved() > 1.0f) ++unremoved;
    });
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    ASSERT_EQ(hours, 8760);
    const double gain = k.latentW * kBtuPerW;  // Btu/h
    EXPECT_EQ(off, 0) << "hours with the unit off, the first " << firstOff;
    EXPECT_EQ(unremoved, 0) << "hours with latent gain left unremoved";
    EXPECT_NEAR(latent / 8760.0 / gain, 1.0, 1e-3) << "the coil's latent heat against the gain";
    const auto& t = system->ZoneTemps(1);
    EXPECT_NEAR(t.OccMaxTemp(), kSet, 0.2);
    EXPECT_NEAR(t.OccMinTemp(), kSet, 0.5);
    // The coil load and the load met are the gains and the fan's heat (the fan's share of the
    // hour draws its power at any airflow), in every hour alike.
    const double fanHeat = AnnualFixture::YearSum(*system, 151) * 3412.14 / 8760.0;
    const double total = (k.sensibleW + k.latentW) * kBtuPerW + fanHeat;
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 1) * 1000.0 / 8760.0 / total, 1.0, 5e-3);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 111) / AnnualFixture::YearSum(*system, 1), 1.0,
                1e-4);
}
INSTANTIATE_TEST_SUITE_P(PackagedDX, HoldDomainSteadyUnit, ::testing::ValuesIn(kSteady),
                         SteadyName);

// A four-pipe induction system's one zone on a constant 0 F day, no sun, no gains, no
// infiltration, no outdoor air and no fan heat: the central coil cools the 500 cfm of primary
// air from the zone's 70 F to its constant 55 F supply in every hour, and the induction unit's
// heating coil (40 MBH, on hot water) gives the zone back what its wall and that cold air take
// out of it. By hand, with the zone at its 70 F heating set point:
//   terminal heat = U A (70 - 0) + 1.08 cfm (70 - 55) = 1,500 ft2 U 70 + 8,100 Btu/h,
//   central coil  = 1.08 cfm (70 - 55) = 8,100 Btu/h,
// both well below the unit's capacity, so the zone holds 70 F in every hour and leaves
// nothing unmet. (Without the unit's coil the zone would fall to where its wall and the cold
// air balance: 0 F and 55 F weighted by U A and 1.08 cfm, some 46 F.)
TEST(HoldDomainSteadyInduction, TheUnitsHeatHoldsTheZoneAtItsSetPoint) {
    constexpr float kArea = 1500.0f, kAirCfm = 500.0f, kSet = 70.0f, kPrimaryF = 55.0f;
    AnnualFixture f;
    f.project.ConstantSimulationWeather(0.0f, 0.001f);
    const auto space = f.project.WallOnlySpace(kArea, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    auto system = f.project.SingleZoneCav(space, kAirCfm, 0.0f, 0.0f, kSet);
    system->General().SetSystemType(SystemType::FourPipeInduction);
    system->SizingData().SetCoolingSupplyTemp(kPrimaryF);
    system->CoolingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
    system->HeatingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
    system->Zone(1).SetTerminalType(SupplyTerminal::Induction);
    system->Zone(1).SetHasReheatCoil(true);
    system->ZoneSizing(1).SetReheatCoilCapacity(40.0f);
    system->ZoneComponents().SetTerminalHeatSource(HeatSource::HotWater);
    AnnualFixture::ChooseOutputs(*system, {OutputId::ZoneUnmetHeatingLoad, 2, 52});
    items::WallData wall;
    wall.SetDatabase(f.project.Db());
    wall.SetDataFile(f.project.Path("QZT42WAL.DAT"));
    wall.Load(f.project.StandardWall());
    const double ua = wall.OverallUValue() * kArea;
    // The room answers its own temperature as a design leaves its coefficients: with the
    // wall's conductance in them. The hours' loads are taken at the 75 F cooling set point;
    // without it, the zone held at 70 F would still lose the wall's U A (75 - 70).
    items::ZoneSizingData& zs = system->ZoneSizing(1);
    zs.SetCoeffG0(static_cast<float>(zs.CoeffG0() + ua));
    zs.SetCoeffG1(static_cast<float>(zs.CoeffG1() + zs.CoeffP1() * ua));
    auto calc = f.Make(system);
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    const double primary = 1.08 * kAirCfm * (kSet - kPrimaryF);  // Btu/h
    const double terminal = ua * (kSet - 0.0) + primary;
    const auto& t = system->ZoneTemps(1);
    EXPECT_NEAR(t.OccMinTemp(), kSet, 0.3);
    EXPECT_NEAR(t.OccMaxTemp(), kSet, 0.3);
    // The unit gives the zone its loss and the primary air's cooling, within 1 % (the air's
    // own density and heat against the hand figure's 1.08), and no more than its capacity.
    const double heat = AnnualFixture::YearSum(*system, 52) * 1000.0 / 8760.0;
    EXPECT_NEAR(heat / terminal, 1.0, 0.01) << "the induction unit's heat against U A dT and "
                                            << "the primary air's cooling";
    EXPECT_LT(heat, 40000.0);
    EXPECT_NEAR(AnnualFixture::YearSum(*system, 2) * 1000.0 / 8760.0 / primary, 1.0, 0.02)
        << "the central coil's load against the primary air's cooling";
    EXPECT_LT(AnnualFixture::YearSum(*system, OutputId::ZoneUnmetHeatingLoad), 1.0);
}

// The closed room of the cases below: 1,000 ft2 under a 100 ft ceiling (100,000 ft3, 7,500 lb
// of air) with 100 Btu/h of latent gain and no infiltration; named `name`.
void ClosedRoomSpace(AnnualFixture& f, std::int16_t& index, const std::string& name) {
    index = f.project.WallOnlySpace(1000.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, name);
    items::SpaceData room;
    room.SetDatabase(f.project.Db());
    room.SetDataFile(f.project.Common()->SpaceFileName());
    ASSERT_TRUE(room.Load(index));
    room.SetAvgCeilingHeight(100.0f);
    ASSERT_TRUE(room.Save());
}

// One closed room in still air at 20 F and 0.001 lb/lb.
void ClosedRoom(AnnualFixture& f, std::int16_t& index) {
    f.project.ConstantSimulationWeather(20.0f, 0.001f);
    ClosedRoomSpace(f, index, "Closed room");
}

// Each zone of `system` given a closed room of its own.
void CloseEveryZone(AnnualFixture& f, items::AirSystemData& system) {
    for (int z = 1; z <= system.General().NumberOfZones(); ++z) {
        std::int16_t index = 0;
        ASSERT_NO_FATAL_FAILURE(ClosedRoomSpace(f, index, "Closed room " + std::to_string(z)));
        system.Zone(z).SetSpaceIndex(index, 1);
    }
}

// A closed zone: one room of 1,000 ft2 under a 100 ft ceiling (100,000 ft3, 7,500 lb of air at
// 0.075 lb/ft3) behind a north wall, heated by hot water from a single-zone unit that
// recirculates its air (no outdoor air, no infiltration), its only moisture one occupant's
// 100 Btu/h of latent heat in every hour, at a constant 20 F outdoors. No stream carries
// moisture out and the heating coil is dry: the zone's air keeps the water it is given, so by
// hand its humidity rises each hour by
//   100 Btu/h / (7,500 lb x 1,061 Btu/lb) = 1.257e-5 lb/lb,
// until the air saturates; and the latent heat not removed in an hour (kept in the air) is
// the hour's gain, never more (nothing else brings water in). (Before: each hour's humidity
// passes added the gain over the recirculated air again and again, and the return reached
// saturation in the first hours.)
TEST(HoldDomainClosedZone, ItsAirTakesUpTheGainHourByHour) {
    AnnualFixture f;
    std::int16_t index = 0;
    ASSERT_NO_FATAL_FAILURE(ClosedRoom(f, index));
    auto system = f.project.SingleZoneCav(index, 1000.0f, 0.0f, 0.0f, 70.0f);
    system->CoolingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
    system->HeatingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
    auto calc = f.Make(system);
    // Each hour's rise over the hour run before it (the run's order: its warm-up runs the
    // year's first hours before the year).
    std::vector<float> w(8761, 0.0f), rises(8761, 0.0f), unremoved(8761, 0.0f), lat(8761, 0.0f),
        sat(8761, 0.0f);
    const CPsychrometrics& psy = Psychrometrics();
    float last = std::nanf("");
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        const auto h = static_cast<std::size_t>(hour);
        w[h] = e.Outputs().SeoWReturn;
        rises[h] = w[h] - last;
        last = w[h];
        unremoved[h] = e.LatentUnremoved();
        lat[h] = calc->LatentLoad(hour);
        sat[h] = static_cast<float>(
            psy.HumRatio(calc->SitePressure(), psy.SatPressure(e.Curr()(1).TZone())));
    });
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    constexpr double kRise = 100.0 / (0.075 * 100000.0 * 1061.0);  // lb/lb an hour
    int rising = 0, off = 0, over = 0;
    std::string first;
    for (int h = 1; h <= 8760; ++h) {
        const auto k = static_cast<std::size_t>(h);
        EXPECT_NEAR(lat[k], 100.0, 1.0) << "hour " << h << ": the case's gain";
        if (unremoved[k] > lat[k] + 1.0f && over++ == 0 && first.empty())
            first = "hour " + std::to_string(h) + ": unremoved " + std::to_string(unremoved[k]);
        // Saturated, the air keeps no more; the first hour run has no hour before it.
        if (w[k] >= 0.99f * sat[k] || std::isnan(rises[k])) continue;
        ++rising;
        const double rise = rises[k];
        // 1 % of the rise: the air's density and latent heat against the hand figure's.
        if (std::fabs(rise - kRise) > 0.01 * kRise) {
            if (off++ == 0 && first.empty())
                first = "hour " + std::to_string(h) + ": humidity rose " + std::to_string(rise) +
                        " lb/lb, by hand " + std::to_string(kRise);
        }
        if (std::fabs(unremoved[k] - lat[k]) > 1.0f && off++ == 0 && first.empty())
            first = "hour " + std::to_string(h) + ": kept " + std::to_string(unremoved[k]) +
                    " Btu/h of a " + std::to_string(lat[k]) + " Btu/h gain";
    }
    EXPECT_GT(rising, 100) << "hours the air was not yet saturated: " << first;
    EXPECT_EQ(off, 0) << first;
    EXPECT_EQ(over, 0) << first;
}

// The same room on a single-zone unit of 100 % outdoor air (1,000 cfm of it, outdoors at
// 0.001 lb/lb) with the office thermostat: occupied, its air is outdoor air and carries the
// gain out; in the unoccupied hours its outdoor air is closed and its fan cycles with the
// heating, and from its first unoccupied hour the zone's air keeps the gain, by hand
// 1.257e-5 lb/lb an hour from where the last occupied hour left it. In no hour is more latent
// heat left unremoved than the hour's gain (before: the first unoccupied hour's humidity
// passes ran to saturation and booked the water above it).
TEST(HoldDomainClosedZone, AnOutdoorAirUnitsNightKeepsTheGainInTheZonesAir) {
    AnnualFixture f;
    std::int16_t index = 0;
    ASSERT_NO_FATAL_FAILURE(ClosedRoom(f, index));
    auto system = f.project.SingleZoneCav(index, 1000.0f, 1000.0f, 0.0f, 70.0f);
    system->ZoneComponents().SetThermostatSchedule(f.project.OfficeThermostat());
    system->CoolingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
    system->HeatingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
    system->CoolingCoil().SetFanCycled(true);
    system->HeatingCoil().SetFanCycled(true);
    auto calc = f.Make(system);
    constexpr double kRise = 100.0 / (0.075 * 100000.0 * 1061.0);  // lb/lb an hour
    float last = std::nanf("");
    bool lastOpen = false;
    int closedHours = 0, off = 0, over = 0;
    std::string first;
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        const SimSeo& o = e.Outputs();
        const float w = o.SeoWReturn, lat = calc->LatentLoad(hour);
        const bool open = o.SeoVVent > 0.0f;
        if (e.LatentUnremoved() > lat + 1.0f && over++ == 0 && first.empty())
            first = "hour " + std::to_string(hour) + ": unremoved " +
                    std::to_string(e.LatentUnremoved()) + " Btu/h of a " + std::to_string(lat) +
                    " Btu/h gain";
        if (!open && !std::isnan(last)) {
            ++closedHours;
            const double rise = w - last;
            if (std::fabs(rise - kRise) > 0.01 * kRise && off++ == 0 && first.empty())
                first = "hour " + std::to_string(hour) + (lastOpen ? " (the first closed)" : "") +
                        ": humidity rose " + std::to_string(rise) + " lb/lb, by hand " +
                        std::to_string(kRise);
        }
        last = w;
        lastOpen = open;
    });
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    EXPECT_GT(closedHours, 4000) << "the nights must close the outdoor air";
    EXPECT_EQ(off, 0) << first;
    EXPECT_EQ(over, 0) << first;
}

// The closed rooms' hand rise where nothing carries their moisture out: 100 Btu/h of gain over
// 7,500 lb of air x 1,061 Btu/lb, lb/lb an hour.
constexpr double kClosedRise = 100.0 / (0.075 * 100000.0 * 1061.0);

// The air of a closed-room year.
enum class ClosedAir {
    Heated,      // 20 F outdoors: the rooms need heat every hour; no outdoor air
    Floating,    // 72 F, the office thermostat (8 to 18): the rooms float inside their
                 // ranges, the fans run in its hours on the zones' own air; no outdoor air
    Ventilated,  // as floating, with 150 cfm of outdoor air a zone
};
const char* ClosedAirName(ClosedAir a) {
    switch (a) {
        case ClosedAir::Heated:
            return "Heated";
        case ClosedAir::Floating:
            return "Floating";
        case ClosedAir::Ventilated:
            return "Ventilated";
    }
    return "?";
}
struct ClosedCase {
    SystemType type;
    Kit kit;
    ClosedAir air;
};
std::string ClosedName(const ::testing::TestParamInfo<ClosedCase>& i) {
    return "Type" + std::to_string(ToStored(i.param.type)) + KitName(i.param.kit) +
           ClosedAirName(i.param.air);
}

// The year case of `k` (its units adequate, 1.25 of their design) with each of its two zones in
// a closed room of its own, in still air at 0.001 lb/lb.
void ClosedSystem(AnnualFixture& f, const ClosedCase& k,
                  std::shared_ptr<items::AirSystemData>& system) {
    f.project.ConstantSimulationWeather(k.air == ClosedAir::Heated ? 20.0f : 72.0f, 0.001f);
    double heat = 0.0, cool = 0.0;
    CaseShape shape;
    const bool ventilated = k.air == ClosedAir::Ventilated;
    shape.unitOutdoorAir = ventilated;
    system = BuildCase(f, {k.type, k.kit, k.kit == Kit::Plant ? 0.0 : 1.25}, heat, cool, shape);
    ASSERT_NO_FATAL_FAILURE(CloseEveryZone(f, *system));
    if (k.air != ClosedAir::Heated)
        system->ZoneComponents().SetThermostatSchedule(f.project.OfficeThermostat());
    if (!ventilated) system->SizingData().SetVentilationAirflow(0.0f);
}

// Zones of zone units (a packaged or split DX unit, a loop's heat pump or a fan coil in each)
// in closed rooms. In an hour in which nothing carries a zone's moisture out (its unit off, or
// running on the zone's own air with no outdoor air and its coil dry) the zone's air keeps its
// gain: by hand its humidity rises 1.257e-5 lb/lb over where that zone was an hour before,
// until the air saturates, and the system's latent unremoved is the gain of such zones. No hour
// leaves more unremoved than the hour's gains. Heated, the units run on their own air every
// hour; floating, their fans run on it by day and they are off at night; ventilated, the days'
// outdoor air carries the gain out and the nights' units are off, from where the day left the
// zone. (Before: a unit off put its zone
// at 0.01 lb/lb whatever it held, and a unit running on its own air ran its zone to saturation
// within the hour.)
std::vector<ClosedCase> ClosedZoneUnitCases() {
    std::vector<ClosedCase> out;
    for (const SystemType t : PinnedTypes()) {
        if (airsim::CategoryOf(t) != airsim::SimSystemCategory::ZoneUnits) continue;
        for (const Kit k : KitsOf(t))
            for (const ClosedAir a :
                 {ClosedAir::Heated, ClosedAir::Floating, ClosedAir::Ventilated})
                out.push_back({t, k, a});
    }
    return out;
}
class HoldDomainClosedZoneUnits : public ::testing::TestWithParam<ClosedCase> {};
TEST_P(HoldDomainClosedZoneUnits, EachZonesAirTakesUpItsGainWhereNothingCarriesItOut) {
    const ClosedCase k = GetParam();
    AnnualFixture f;
    std::shared_ptr<items::AirSystemData> system;
    ASSERT_NO_FATAL_FAILURE(ClosedSystem(f, k, system));
    auto calc = f.Make(system);
    const CPsychrometrics& psy = Psychrometrics();
    std::vector<double> last(3, std::nan(""));
    int running = 0, idle = 0, open = 0, off = 0, over = 0, rising = 0;
    std::string first;
    const auto note = [&](int& n, const std::string& what) {
        if (n++ == 0 && first.empty()) first = what;
    };
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        const double p = calc->SitePressure(), gain = calc->LatentLoad(hour);
        const std::string at = "hour " + std::to_string(hour);
        bool allClosed = true;
        for (long z = 1; z <= e.ASNumZones(); ++z) {
            const CCurrentZoneState& c = e.Curr()(z);
            const double sat = psy.SatPressure(c.TZone());
            const double w = psy.HumRatio(p, psy.VaporPressure(p, c.ZoneRH(), sat));
            const double before = last[static_cast<std::size_t>(z)];
            last[static_cast<std::size_t>(z)] = w;
            // These systems report a zone's outdoor airflow (cfm) as its reheat.
            const bool closed =
                !(c.QReheat() > 0.0f) && !(c.CoolCoilTot() - c.CoolCoilSens() > 1.0f);
            if (!closed) {
                ++open;
                allClosed = false;
                continue;
            }
            ++(c.VZone() > 0.0f ? running : idle);
            if (std::isnan(before) || w >= 0.99 * psy.HumRatio(p, sat)) continue;
            ++rising;
            // 1 % of the rise: the air's density and latent heat against the hand figure's.
            if (std::fabs(w - before - kClosedRise) > 0.01 * kClosedRise)
                note(off, at + " zone " + std::to_string(z) +
                              (c.VZone() > 0.0f ? " (running)" : " (off)") + ": humidity rose " +
                              std::to_string(w - before) + " lb/lb from " + std::to_string(before) +
                              ", by hand " + std::to_string(kClosedRise));
        }
        const double unremoved = e.LatentUnremoved();
        if (unremoved > gain + 1.0)
            note(over, at + ": unremoved " + std::to_string(unremoved) + " Btu/h of a " +
                           std::to_string(gain) + " Btu/h gain");
        else if (allClosed && std::fabs(unremoved - gain) > 1.0)
            note(off, at + ": kept " + std::to_string(unremoved) + " Btu/h of a " +
                          std::to_string(gain) + " Btu/h gain");
    });
    ASSERT_TRUE(calc->Calculate())
        << (f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description);
    // What the case is there for: zone-hours of its kind.
    switch (k.air) {
        case ClosedAir::Heated:
            EXPECT_GT(running, 8000) << "zone-hours a unit ran on its zone's own air";
            break;
        case ClosedAir::Floating:
            EXPECT_GT(idle, 4000) << "zone-hours a unit was off";
            EXPECT_GT(running, 2000) << "zone-hours a unit ran on its zone's own air";
            break;
        case ClosedAir::Ventilated:
            EXPECT_GT(idle, 4000) << "zone-hours a unit was off";
            EXPECT_GT(open, 2000) << "zone-hours of outdoor air";
            break;
    }
    EXPECT_GT(rising, 100) << "zone-hours the air was not yet saturated: " << first;
    EXPECT_EQ(off, 0) << first;
    EXPECT_EQ(over, 0) << first;
}
INSTANTIATE_TEST_SUITE_P(ZoneUnits, HoldDomainClosedZoneUnits,
                         ::testing::ValuesIn(ClosedZoneUnitCases()), ClosedName);

// A VVT system (one deck switched between cooling, heating and ventilation) serving two closed
// rooms, in the hours its fan is off: no air reaches the zones and none carries their moisture
// out, so their air keeps the gains, by hand 200 Btu/h / (15,000 lb x 1,061 Btu/lb) =
// 1.257e-5 lb/lb an hour over where the hour before left the return, and the hour's latent
// unremoved is its gain. Floating, its fan runs in the thermostat's hours on the zones' own air
// and is off at night; ventilated, the days' outdoor air carries the gain out. (Before: an hour
// with the fan off held the humidity where the hour before left it while its gain was booked
// unremoved.)
std::vector<ClosedCase> ClosedVVTCases() {
    std::vector<ClosedCase> out;
    for (const Kit k : KitsOf(SystemType::VVT))
        for (const ClosedAir a : {ClosedAir::Floating, ClosedAir::Ventilated})
            out.push_back({SystemType::VVT, k, a});
    return out;
}
class HoldDomainClosedVVT : public ::testing::TestWithParam<ClosedCase> {};
TEST_P(HoldDomainClosedVVT, TheFansOffHoursKeepTheGainInTheZonesAir) {
    const ClosedCase k = GetParam();
    AnnualFixture f;
    std::shared_ptr<items::AirSystemData> system;
    ASSERT_NO_FATAL_FAILURE(ClosedSystem(f, k, system));
    auto calc = f.Make(system);
    const CPsychrometrics& psy = Psychrometrics();
    double last = std::nan("");
    int fanOff = 0, fanOn = 0, off = 0, over = 0, rising = 0;
    std::string first;
    const auto note = [&](int& n, const std::string& what) {
        if (n++ == 0 && first.empty()) first = what;
    };
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        const SimSeo& o = e.Outputs();
        const double w = o.SeoWReturn, gain = calc->LatentLoad(hour), before = last;
        last = w;
        const std::string at = "hour " + std::to_string(hour);
        const double unremoved = e.LatentUnremoved();
        if (unremoved > gain + 1.0)
            note(over, at + ": unremoved " + std::to_string(unremoved) + " Btu/h of a " +
                           std::to_string(gain) + " Btu/h gain");
        if (o.SeoVFan1 > 0.0f || o.SeoVVent > 0.0f) {
            ++fanOn;
            return;
        }
        ++fanOff;
        if (std::fabs(unremoved - gain) > 1.0)
            note(off, at + ": kept " + std::to_string(unremoved) + " Btu/h of a " +
                          std::to_string(gain) + " Btu/h gain");
        const double sat = psy.HumRatio(calc->SitePressure(), psy.SatPressure(e.Curr()(1).TZone()));
        if (std::isnan(before) || w >= 0.99 * sat) return;
        ++rising;
        if (std::fabs(w - before - kClosedRise) > 0.01 * kClosedRise)
            note(off, at + ": humidity rose " + std::to_string(w - before) + " lb/lb from " +
                          std::to_string(before) + ", by hand " + std::to_string(kClosedRise));
    });
    ASSERT_TRUE(calc->Calculate())
        << (f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description);
    EXPECT_GT(fanOff, 2000) << "hours the fan was off";
    EXPECT_GT(fanOn, 2000) << "hours the fan ran";
    EXPECT_GT(rising, 100) << "hours the air was not yet saturated: " << first;
    EXPECT_EQ(off, 0) << first;
    EXPECT_EQ(over, 0) << first;
}
INSTANTIATE_TEST_SUITE_P(VVT, HoldDomainClosedVVT, ::testing::ValuesIn(ClosedVVTCases()),
                         ClosedName);

// The domain's rooms (YearCases.h: per zone 3 people of 200 Btu/h latent, 100 cfm of
// infiltration) on a short furnace (0.05 of its design) at a constant 31.5 F and 0.00155 lb/lb
// outdoors: the zones sit at the zone model's 30 F limit, the cold deck's coil is dry, and the
// outdoor air's enthalpy lies between the return's at the dampers' minimum (2 x 150 cfm) and at
// full outdoor air, the hours an integrated enthalpy economizer changes over on. Whatever its
// dampers do, each hour's water balances by hand, with no storage in a zone:
//   in  = latent gains G + rho hfg (V infiltration + V outdoor) w outdoors,
//   out = rho hfg (V infiltration + V outdoor) w return + the coil's latent heat,
// so the zones' return humidity is w outdoors + (G - coil) / (rho hfg (V inf + V outdoor)) and
// the outdoor air's latent load is rho hfg V outdoor (w outdoors - w return), rho hfg =
// 0.075 lb/ft3 x 60 min/h x 1,061 Btu/lb (standard air at sea level). The dry-bulb changeover
// (the return at 30 F is colder than the outdoor air, so its dampers stay at the minimum
// once the zones have cooled) is the same balance beside it.
struct SteadyEconomizerCase {
    SystemType type;
    EconomizerControl control;
};
const SteadyEconomizerCase kSteadyEconomizer[] = {
    {SystemType::OneFanDualDuctVAV, EconomizerControl::IntegratedEnthalpy},
    {SystemType::TwoFanDualDuctVAV, EconomizerControl::IntegratedEnthalpy},
    {SystemType::OneFanDualDuctVAV, EconomizerControl::IntegratedDryBulb},
    {SystemType::TwoFanDualDuctVAV, EconomizerControl::IntegratedDryBulb}};

class HoldDomainSteadyEconomizer : public ::testing::TestWithParam<SteadyEconomizerCase> {};
TEST_P(HoldDomainSteadyEconomizer, EachHoursWaterBalancesAtItsDampers) {
    const SteadyEconomizerCase k = GetParam();
    constexpr float kOutF = 31.5f, kOutW = 0.00155f;
    constexpr double kRhoHfg = 0.075 * 60.0 * 1061.0;  // Btu/h per cfm per lb/lb
    AnnualFixture f;
    f.project.ConstantSimulationWeather(kOutF, kOutW);
    double heat = 0.0, cool = 0.0;
    auto system = BuildCase(f, {k.type, Kit::Furnace, 0.05}, heat, cool);
    system->Economizer().SetPresent(true);
    system->Economizer().SetControlType(k.control);
    const int zones = system->General().NumberOfZones();
    const double gain = zones * kPeople * 200.0, infil = zones * kInfil;  // Btu/h, cfm
    auto calc = f.Make(system);
    int hours = 0, offW = 0, offVent = 0, economizing = 0, openWarmer = 0;
    std::string first;
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        ++hours;
        const SimSeo& o = e.Outputs();
        const double coil = o.SeoQTotCoolCoil - o.SeoQSensCoolCoil;
        const double carried = kRhoHfg * (infil + o.SeoVVent);
        const double w = kOutW + (gain - coil) / carried;
        const double vent = kRhoHfg * o.SeoVVent * (kOutW - w);
        const bool open = o.SeoVVent > zones * kVent + 1.0f;
        economizing += open;
        openWarmer +=
            open && k.control == EconomizerControl::IntegratedDryBulb && !(o.SeoTRetFan > kOutF);
        const bool badW = std::fabs(o.SeoWReturn - w) > 0.015 * (w - kOutW);
        const bool badVent =
            std::fabs(o.SeoQVentTot - o.SeoQVentSens - vent) > 0.015 * std::fabs(vent) + 5.0;
        offW += badW;
        offVent += badVent;
        if ((badW || badVent) && first.empty())
            first = "hour " + std::to_string(hour) + " at " + std::to_string(o.SeoVVent) +
                    " cfm outdoors: return " + std::to_string(o.SeoWReturn) + " lb/lb (hand " +
                    std::to_string(w) + "), outdoor air's latent " +
                    std::to_string(o.SeoQVentTot - o.SeoQVentSens) + " Btu/h (hand " +
                    std::to_string(vent) + ")";
    });
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    ASSERT_EQ(hours, 8760);
    EXPECT_EQ(offW, 0) << "hours whose return humidity is not the hand balance's; " << first;
    EXPECT_EQ(offVent, 0) << "hours whose outdoor air's latent load is not the hand figure's; "
                          << first;
    // The case is the changeover's: the enthalpy control opens its dampers in some of its
    // hours; the dry-bulb one never opens them to outdoor air warmer than the return (once
    // the zones have cooled to 30 F, in none).
    if (k.control == EconomizerControl::IntegratedEnthalpy) {
        EXPECT_GT(economizing, 100);
    }
    EXPECT_EQ(openWarmer, 0)
        << "hours the dry-bulb dampers took outdoor air warmer than the return";
}
INSTANTIATE_TEST_SUITE_P(ShortFurnace, HoldDomainSteadyEconomizer,
                         ::testing::ValuesIn(kSteadyEconomizer),
                         [](const ::testing::TestParamInfo<SteadyEconomizerCase>& i) {
                             return "Type" + std::to_string(ToStored(i.param.type)) +
                                    (i.param.control == EconomizerControl::IntegratedEnthalpy
                                         ? "Enthalpy"
                                         : "DryBulb");
                         });

}  // namespace
}  // namespace m44::annualsim::testing

namespace m44::annualsim::testing {
namespace {

// ---- The year domain ----

// A DX unit's capacity moves with its entering wet bulb and the outdoor dry bulb: the DOE-2
// single-speed curve the EnergyPlus Engineering Reference publishes (deg C), 1 at the rating
// point (19.44 C wet bulb, 35 C outdoors); its most over the box it is defined on (wet bulb
// 12.78..23.89 C, dry bulb 18..46.11 C) is at the wettest, coolest corner: 1.3595 of the
// rating. A short DX unit may give that much, never more.
double DXCapFT(double ewb, double odb) {
    return 0.942587793 + 0.009543347 * ewb + 0.000683770 * ewb * ewb - 0.011042676 * odb +
           0.000005249 * odb * odb - 0.000009720 * ewb * odb;
}
const double kDXMost = DXCapFT(23.89, 18.0) / DXCapFT(19.44, 35.0);

// A year case of the domain: a case of the pinned years, a furnace that also reheats for a
// dehumidifier (45 % at most, no outdoor air, the fan on; short, also beside a DX unit at
// 1.25 of its design), a central heat pump whose auxiliary heat is a gas burner of the case's
// share of the design load (85 %), or DX zone
// units whose heating is off in every month (the zones float in the dead band between their
// set points, where a unit the first run leaves idle can be asked to cool in a rerun, with
// its compressor locked out below its cutoff), or a central system with a steam humidifier
// holding the zones at 40 % at least (with the plant's coils, and a short furnace).
// The room's conductance (Btu/h F per zone): the fixtures' zones keep only the medium
// building's weighting per ft2, whose terms sum to 0, so the room does not answer its own
// temperature in the long run and the weighting's reference term never counts; a design adds
// the zone's U A to them (0.18 U A in all). 20 Btu/h F is a 1,500 ft2 wall at U 0.013: small
// enough that the cases' zones still reach the model's limits.
constexpr double kRoomConductance = 20.0;
void AddRoomConductance(items::AirSystemData& system, double conductance) {
    for (int z = 1; z <= system.General().NumberOfZones(); ++z) {
        items::ZoneSizingData& zs = system.ZoneSizing(z);
        zs.SetCoeffG0(static_cast<float>(zs.CoeffG0() + conductance));
        zs.SetCoeffG1(static_cast<float>(zs.CoeffG1() + zs.CoeffP1() * conductance));
    }
}

struct DomainCase {
    PinCase pin;
    bool dehumidifier = false;
    bool gasAux = false;
    bool noHeatingMonths = false;
    bool humidifier = false;
    bool heatPumpDehumidifier = false;
    bool economizer = false;
    bool dryRoom = false;  // the heat pump's dehumidifier at 45 % without outdoor air
    // The dehumidifier's reheat from the central heating unit with its coil left unticked.
    bool coilUnticked = false;
    double coolSize = 0.0;     // the central DX unit's share of its design load; 0: the case's
    double conductance = 0.0;  // the room's (kRoomConductance), or none
    // The case's zones, their rooms' multiplier and a zone unit's own outdoor air.
    CaseShape shape{};
    // A central DX unit cooled by condenser water from its tower (a packaged vertical unit).
    bool waterCooled = false;
    // Zone units' outdoor air through the system's common ventilation unit.
    bool commonVent = false;
    // The plant's machines: one, or three sharing its capacity (half, three tenths and a
    // fifth) under a control of the plant editor's (`staged`), each short where the plant
    // is; and how many times it serves the system.
    bool stagedPlant = false;
    PlantUnitControl staged = PlantUnitControl::Sequenced;
    int plantTimes = 1;
};
// A central air-source heat pump that also reheats for a dehumidifier (55 % at most), its
// auxiliary heat electric and sized to the need or a gas burner: its
// reheat leaves through the same coil as its heating, so its met output and auxiliary heat
// carry it too.
void AddHeatPumpDehumidifierCases(SystemType t, const PinCase& c, std::vector<DomainCase>& out) {
    if (c.kit != Kit::HeatPump || !IsCentralSystem(t)) return;
    DomainCase d{c};
    d.heatPumpDehumidifier = true;
    out.push_back(d);
    // With a gas burner of the case's share of the design load as its auxiliary heat, the one
    // outlet is held at the two's capacity.
    d.gasAux = true;
    out.push_back(d);
    // Short with its burner beside a DX unit to spare (which, short too, dries the air no
    // further than it can and so asks little reheat): the coil dries as far as asked, and the
    // reheat alone can take more than the heat pump and its burner give, with the case's
    // outdoor air at 55 % and without it at 45 %, as the furnace's.
    if (c.size >= 1.0) return;
    d.coolSize = 1.25;
    out.push_back(d);
    d.dryRoom = true;
    out.push_back(d);
}
// A central system's integrated enthalpy economizer on each of its furnace cases: the
// economizer's outdoor air and its moisture are the same air in every pass of the hold.
void AddEconomizerCases(const PinCase& c, std::vector<DomainCase>& out) {
    if (!IsCentralSystem(c.type) || c.kit != Kit::Furnace) return;
    DomainCase e{c};
    e.economizer = true;
    out.push_back(e);
}
void AddEconomizer(items::AirSystemData& system) {
    system.Economizer().SetPresent(true);
    system.Economizer().SetControlType(EconomizerControl::IntegratedEnthalpy);
}
std::vector<DomainCase> DomainCasesOf(SystemType t) {
    std::vector<DomainCase> out;
    for (const PinCase& c : CasesOf(t)) {
        out.push_back({c, false});
        if (c.kit == Kit::Furnace && IsCentralSystem(t) && HasCentralCooling(t)) {
            out.push_back({c, true});
            // A short furnace beside a DX unit to spare: the coil dries as far as asked, and
            // the furnace is short of the reheat alone.
            if (c.size < 1.0) {
                DomainCase d{c, true};
                d.coolSize = 1.25;
                out.push_back(d);
            }
        }
        // The single-deck types' dehumidifier as their editor leaves it (the central heating
        // coil unticked, not offered on 2, 7 and 8): the reheat is the central heating unit's,
        // here the plant's hot water, carried to the plant as its coil's. (The furnace kit's
        // DX unit, locked out below its cutoff, dries nothing in this weather: the furnace's
        // hold of the reheat is the short-unit test's.)
        if (c.kit == Kit::Plant && IsCentralSystem(t) && HasCentralCooling(t) &&
            airsim::CategoryOf(t) == airsim::SimSystemCategory::SingleDeck) {
            DomainCase d{c, true};
            d.coilUnticked = true;
            out.push_back(d);
        }
        if (c.kit == Kit::HeatPump && IsCentralSystem(t)) out.push_back({c, false, true});
        if (IsDXTerminalUnit(t)) out.push_back({c, false, false, true});
        if (IsCentralSystem(t) && (c.kit == Kit::Plant || (c.kit == Kit::Furnace && c.size < 1.0)))
            out.push_back({c, false, false, false, true});
        AddHeatPumpDehumidifierCases(t, c, out);
        AddEconomizerCases(c, out);
    }
    // Every case again with the room's conductance.
    for (std::size_t i = 0, n = out.size(); i < n; ++i) {
        DomainCase with = out[i];
        with.conductance = kRoomConductance;
        out.push_back(with);
    }
    return out;
}
std::string DomainName(const DomainCase& c) {
    return "type " + std::to_string(ToStored(c.pin.type)) + " " + CaseName(c.pin) +
           (c.dehumidifier ? " with dehumidifier reheat" : "") +
           (c.coilUnticked ? " from its heating coil unticked" : "") +
           (c.gasAux ? " with a gas auxiliary burner" : "") +
           (c.noHeatingMonths ? " with no heating months" : "") +
           (c.humidifier ? " with a humidifier" : "") +
           (c.heatPumpDehumidifier ? " with heat pump dehumidifier reheat" : "") +
           (c.dryRoom ? " at 45 % without outdoor air" : "") +
           (c.coolSize > 0.0 ? " and its DX unit at 125" : "") +
           (c.economizer ? " with an enthalpy economizer" : "") +
           (c.shape.zones != 2 ? " in " + std::to_string(c.shape.zones) + " zones" : "") +
           (c.shape.multiplier > 1 ? " with rooms x" + std::to_string(c.shape.multiplier) +
                                         " on a plant x" + std::to_string(c.plantTimes)
                                   : "") +
           (c.shape.unitOutdoorAir ? " with outdoor air ducted to its units" : "") +
           (c.commonVent ? " from a common ventilation system" : "") +
           (c.waterCooled ? " water-cooled" : "") +
           (c.stagedPlant ? " on staged plants, control " + std::to_string(ToStored(c.staged))
                          : "") +
           (c.conductance > 0.0 ? " with the room's conductance" : "");
}

// The domain's cases beside the pinned years' shapes, each over every type that offers it: a
// central furnace case cooled by a water-cooled unit where the editor offers one (a packaged
// vertical unit of the type); five zones of unequal rooms (an interior room cooling while a
// long wall heats) on every type of several zones; each room counted three times and the
// system served twice by its plant; plants of three machines sharing the capacity; and zone
// units whose outdoor air is ducted to them where the editor's zone sizing takes it.
bool UnitsTakeOutdoorAir(SystemType t) {
    if (!HasZoneEquipment(t)) return false;
    items::AirSystemData a;
    a.New();
    a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    a.General().SetSystemType(t);
    a.General().SetNumberOfZones(1);
    return items::ZoneSizingCellTyped(a, 1, 3);
}
std::vector<DomainCase> VariantCasesOf(SystemType t) {
    std::vector<DomainCase> out;
    const bool waterCooled =
        IsCentralSystem(t) && HasCentralCooling(t) &&
        ClassOffersType(EquipmentClass::PackagedVertical, t) &&
        ClassOffersCoolingSource(EquipmentClass::PackagedVertical, CoolingSource::WaterCooledDX);
    for (const PinCase& c : CasesOf(t)) {
        if (waterCooled && c.kit == Kit::Furnace) {
            DomainCase d{c};
            d.waterCooled = true;
            out.push_back(d);
        }
        if (!IsSingleZoneType(t)) {
            DomainCase d{c};
            d.shape.zones = 5;
            out.push_back(d);
        }
        DomainCase m{c};
        m.shape.multiplier = 3;
        m.plantTimes = 2;
        out.push_back(m);
        if (c.kit == Kit::Plant)
            for (const PlantUnitControl control : KindMembers<PlantUnitControl>::members) {
                DomainCase d{c};
                d.stagedPlant = true;
                d.staged = control;
                out.push_back(d);
            }
        if (UnitsTakeOutdoorAir(t)) {
            DomainCase d{c};
            d.shape.unitOutdoorAir = true;
            out.push_back(d);
            d.commonVent = true;
            out.push_back(d);
        }
    }
    return out;
}

// The hours of a case that break a rule: each rule with its count of hours, its first hour
// and its worst excess over the rule's tolerance (MBH, or Btu/h for the latent balance).
struct Broken {
    struct Rule {
        std::string name;
        int hours = 0;
        double worst = 0.0;
        std::string first;
    };
    std::vector<Rule> rules;
    void Note(const std::string& rule, int hour, double a, double b, double excess) {
        for (Rule& r : rules)
            if (r.name == rule) {
                ++r.hours;
                r.worst = std::max(r.worst, excess);
                return;
            }
        rules.push_back({rule, 1, excess,
                         "hour " + std::to_string(hour) + ": " + std::to_string(a) + " vs " +
                             std::to_string(b)});
    }
    static std::string Text(const Rule& r) {
        return r.name + ": " + std::to_string(r.hours) + " hours, first " + r.first +
               ", worst excess " + std::to_string(r.worst);
    }
};

// The series of a unit: its coil load, its load met and (a burner's) fuel, with its capacity
// (Btu/h at its rating) and the most its kind may give above it.
// A heat pump's coil load is the heat pump's load met and its auxiliary heat's (`aux`).
struct UnitSeries {
    const char* name;
    int coil, met, fuel;
    double capacity, most, efficiency;
    int aux = 0;
};

// What the hour watch keeps of each hour.
struct HourState {
    float share = 0, sysLat = 0, latUA = 0, coilLat = 0, ventLat = 0, humidLat = 0, unremoved = 0,
          wReturn = 0, vFan = 0, vVent = 0;
    double heat = 0;      // MBH: the central heating coil's heat and reheat, as the air took it
    bool split = false;   // a zone gaining heat while another loses it
    double infilOut = 0;  // Btu/h of latent heat the infiltration carried off (zone units)
};

// The plants of a system on the plant's water at every share of its design load: each hour's
// delivered heat (its load less its unmet load) at most its capacity.
// The plant's load in each hour is the system's coils on its water (chilled: the central,
// precool and terminal coils; hot: those and the zones' heating units), each counted the
// plant's multiplier times, once; a boiler plant's gas is what its boilers delivered over
// their 80 %.
void CheckPlants(AnnualFixture& f, items::AirSystemData& sys, double heatDesign, double coolDesign,
                 const DomainCase& dc, Broken& broken, std::string& error) {
    constexpr double kTol = 0.1;  // MBH
    if (!SaveForPlants(f, sys, error)) return;
    const std::int16_t tower = f.project.Tower(2);
    const std::vector<double> shares =
        dc.stagedPlant ? std::vector<double>{0.5, 0.3, 0.2} : std::vector<double>{1.0};
    for (const double size : kSizes)
        for (const PlantType type : {PlantType::ChillerPlant, PlantType::HotWaterBoiler}) {
            const bool chillers = type == PlantType::ChillerPlant;
            const double capacity = size * dc.plantTimes * (chillers ? coolDesign : heatDesign);
            // The editor takes a boiler of 1 MBH at least: a plant whose smallest boiler would
            // be less has no staged case at that size.
            if (!chillers && capacity * shares.back() < 1000.0) continue;
            const auto p =
                RunPlant(f, sys, type, capacity, tower, error, shares, dc.plantTimes, dc.staged);
            if (p == nullptr) return;
            int load = 0, unmet = 0, gas = 0;
            for (int i = 1; i <= p->General().OutputCount(); ++i) {
                if (p->General().OutputFlag(i) == 2001) load = i;
                if (p->General().OutputFlag(i) == 2002) unmet = i;
                if (p->General().OutputFlag(i) == 2402) gas = i;
            }
            const std::string n = std::string(chillers ? "chiller" : "boiler") + " plant at " +
                                  std::to_string(static_cast<int>(size * 100)) + "%";
            if (!chillers && gas == 0) broken.Note(n + ": no gas output", 0, 0.0, 0.0, 1.0);
            std::vector<items::HourlySeriesItem> coils;
            for (const int id :
                 chillers ? std::vector<int>{2, 12, 22} : std::vector<int>{32, 42, 52, 62})
                if (sys.General().OutputPosition(id) != 0) coils.push_back(sys.OutputItem(id));
            for (int h = 1; h <= 8760; ++h) {
                const double delivered =
                    p->Outputs().Value(load, h) - (unmet > 0 ? p->Outputs().Value(unmet, h) : 0.0);
                if (delivered > capacity / 1000.0 + kTol)
                    broken.Note(n + ": delivered over capacity", h, delivered, capacity / 1000.0,
                                delivered - capacity / 1000.0 - kTol);
                double served = 0.0;
                for (const auto& c : coils) served += c.Value(h);
                served *= dc.plantTimes;
                const double asked = p->Outputs().Value(load, h);
                const double apart = std::fabs(asked - served) - (kTol + 1e-4 * std::fabs(served));
                if (apart > 0.0)
                    broken.Note(n + ": load apart from its systems' coils x multiplier", h, asked,
                                served, apart);
                if (gas > 0) {
                    const double fuel = p->Outputs().Value(gas, h);
                    const double off =
                        std::fabs(fuel - delivered / 0.8) - 1e-3 * std::max(1.0, delivered);
                    if (off > 0.0)
                        broken.Note(n + ": gas apart from delivered / efficiency", h, fuel,
                                    delivered / 0.8, off);
                }
            }
        }
}

// A dehumidifier reheated by the furnace (45 % at most, no outdoor air). It works with the fan
// on: a single-zone unit whose first control cycles its fan takes the next one the editor
// offers.
void AddDehumidifierReheat(items::AirSystemData& system, SystemType type) {
    const auto controls = CoolingControlsOffered(type);
    if (controls.front() == SupplyAirTempControl::ConstantTempFanCycled) {
        const SupplyAirTempControl cool = controls[1];
        system.CoolingCoil().SetCapacityControl(cool);
        system.HeatingCoil().SetCapacityControl(HeatingControlsOffered(type, true, cool).front());
        system.CoolingCoil().SetFanCycled(false);
        system.HeatingCoil().SetFanCycled(false);
    }
    system.Dehumidifier().SetPresent(true);
    system.Dehumidifier().SetMaxRHSetpoint(0.45f);
    system.SizingData().SetVentilationAirflow(0.0f);
}

// A dehumidifier (55 % at most) reheated by the heat pump, with the case's outdoor air; the
// fan on, as for the furnace's.
void AddHeatPumpDehumidifier(items::AirSystemData& system, SystemType type) {
    const float outdoor = system.SizingData().VentilationAirflow();
    AddDehumidifierReheat(system, type);
    system.Dehumidifier().SetMaxRHSetpoint(0.55f);
    system.SizingData().SetVentilationAirflow(outdoor);
}

// The case's own additions to its pinned year's system.
void AddVariants(const DomainCase& dc, items::AirSystemData& sys, double heatDesign,
                 double coolDesign) {
    const PinCase& k = dc.pin;
    if (dc.commonVent) sys.Ventilation().SetCommonVentSystem(true);
    if (dc.dehumidifier) AddDehumidifierReheat(sys, k.type);
    if (dc.coilUnticked) sys.HeatingCoil().SetPresent(false);
    if (dc.heatPumpDehumidifier)
        (dc.dryRoom ? AddDehumidifierReheat : AddHeatPumpDehumidifier)(sys, k.type);
    if (dc.gasAux) {
        auto& hc = sys.HeatingCoil();
        hc.SetAuxHeatingType(HeatSource::NaturalGas);
        hc.SetHeatingCapacity(static_cast<float>(k.size * heatDesign / 1000.0));
        hc.SetAverageEfficiency(85.0f);
    }
    if (dc.coolSize > 0.0) {
        auto& cc = sys.CoolingCoil();
        cc.SetGrossCapacity(static_cast<float>(dc.coolSize * coolDesign / 1000.0));
        cc.SetCompressorPower(static_cast<float>(dc.coolSize * coolDesign / 3412.14 / 3.0));
    }
    if (dc.humidifier) {
        items::HumidifierData& u = sys.Humidifier();
        u.SetPresent(true);
        u.SetHumidifierType(HumidifierType::SteamElectric);
        u.SetMinRHSetpoint(0.4f);
        u.SetInputPower(20.0f);
    }
    if (dc.economizer) AddEconomizer(sys);
    AddRoomConductance(sys, dc.conductance);
    if (dc.noHeatingMonths)
        for (int m = 1; m <= 12; ++m) sys.HeatingCoil().SetMonthAvailable(false, m);
}

// A central DX unit cooled by the condenser water of its tower (the detailed model): the
// packaged vertical unit the editor offers water-cooled, rated at 85 F entering water.
void MakeWaterCooled(AnnualFixture& f, items::AirSystemData& system) {
    system.General().SetEquipmentClass(EquipmentClass::PackagedVertical);
    system.CoolingCoil().SetSource(CoolingSource::WaterCooledDX);
    system.CoolingCoil().SetDesignOAT(85.0f);
    system.MiscComponents().SetCoolingTowerIndex(f.project.Tower(2));
}

// What shows that a case's variant is in its year: a water-cooled unit's condenser loop
// runs (its tower's fan and pump draw power) and a short one is held at its capacity in some
// hours; zone units given outdoor air take it in; of five zones, one gains 1,000 Btu/h while
// another loses as much in some hours. Else the case proves nothing.
const int kCondenser[] = {OutputId::WaterCooledDXTowerFan, OutputId::CondenserWaterPump};
void CheckWitnesses(const DomainCase& dc, items::AirSystemData& system,
                    const std::vector<HourState>& hours, double coolCap, Broken& broken) {
    if (dc.waterCooled) {
        for (const int id : kCondenser)
            if (!(AnnualFixture::YearSum(system, id) > 0.0))
                broken.Note(
                    "water-cooled: no condenser loop energy in output " + std::to_string(id), 0,
                    0.0, 0.0, 1.0);
        int held = 0;
        const auto coil = system.OutputItem(OutputId::CentralCoolingCoilLoad);
        for (int h = 1; h <= 8760; ++h)
            held +=
                coil.Value(h) > 0.9 * coolCap / 1000.0 * hours[static_cast<std::size_t>(h)].share;
        if (dc.pin.size < 1.0 && held == 0)
            broken.Note("water-cooled: the short unit is never at its capacity", 0, 0.0, 0.0, 1.0);
    }
    // The reheat of a dehumidifier whose heating coil is unticked is the central heating
    // unit's: its coil load output on the plant's hot water is listed and carries every hour's
    // reheat (the plant's load is that output's); and there is some to carry.
    if (dc.coilUnticked) {
        const int id = OutputId::CentralHeatingCoilLoadHotWater;
        const std::vector<int> ids = items::AirSystemOutputIds(system);
        const bool listed = std::ranges::find(ids, id) != ids.end();
        if (!listed)
            broken.Note("dehumidifier reheat: output " + std::to_string(id) + " not listed", 0, 0.0,
                        0.0, 1.0);
        double reheat = 0.0;
        for (int h = 1; h <= 8760; ++h) {
            const double air = hours[static_cast<std::size_t>(h)].heat;
            reheat += air;
            if (!listed) continue;
            const double q = system.OutputItem(id).Value(h);
            const double apart = std::fabs(q - air) - (0.1 + 1e-4 * air);
            if (apart > 0.0)
                broken.Note("dehumidifier reheat: coil load apart from the air's", h, q, air,
                            apart);
        }
        if (!(reheat > 0.0)) broken.Note("dehumidifier reheat: none in the year", 0, 0.0, 0.0, 1.0);
    }
    if (dc.shape.unitOutdoorAir &&
        std::none_of(hours.begin(), hours.end(), [](const HourState& s) { return s.vVent > 0.0f; }))
        broken.Note("zone units: no outdoor air in any hour", 0, 0.0, 0.0, 1.0);
    if (dc.shape.zones > 2 && !IsSingleZoneType(dc.pin.type) &&
        std::none_of(hours.begin(), hours.end(), [](const HourState& s) { return s.split; }))
        broken.Note("five zones: no hour with a zone gaining while another loses", 0, 0.0, 0.0,
                    1.0);
}

void CheckCase(const DomainCase& dc, Broken& broken, std::string& error) {
    const PinCase& k = dc.pin;
    AnnualFixture f;
    f.project.SyntheticSimulationWeather();
    double heatDesign = 0.0, coolDesign = 0.0;
    auto system = BuildCase(f, k, heatDesign, coolDesign, dc.shape);
    if (dc.waterCooled) MakeWaterCooled(f, *system);
    AddVariants(dc, *system, heatDesign, coolDesign);
    const bool central = IsCentralSystem(k.type), loop = k.kit == Kit::LoopHeatPump;
    const bool zoneUnits = airsim::CategoryOf(k.type) == airsim::SimSystemCategory::ZoneUnits;
    std::vector<UnitSeries> units;
    const double heatCap = k.size * heatDesign,
                 coolCap = (dc.coolSize > 0.0 ? dc.coolSize : k.size) * coolDesign;
    if (k.kit == Kit::Furnace || k.kit == Kit::HeatPump) {
        const bool furnace = k.kit == Kit::Furnace;
        if (central) {
            if (HasCentralCooling(k.type))
                units.push_back({"central DX", 1, 111, 0, coolCap, kDXMost, 1});
            // An air-source heat pump's electric auxiliary heat is sized to the need: its coil
            // load has no capacity of the heat pump's to keep under.
            units.push_back({furnace ? "central furnace" : "central heat pump", 31, 121,
                             furnace ? 261 : 0, furnace ? heatCap : 0.0, 1.0, 0.85,
                             furnace ? 0 : 81});
            // A burner as the auxiliary heat gives at most its capacity and burns what it
            // gives over its efficiency.
            if (dc.gasAux)
                units.push_back({"central gas auxiliary", 81, 81, 265, heatCap, 1.0, 0.85});
        } else {
            units.push_back({"zone DX", 21, 113, 0, coolCap, kDXMost, 1});
            units.push_back({furnace ? "zone furnace" : "zone heat pump", 51, 123,
                             furnace ? 263 : 0, furnace ? heatCap : 0.0, 1.0, 0.80,
                             furnace ? 0 : 91});
        }
    }
    if (loop) {
        units.push_back({"loop heat pump heating (terminal vs unit)", 51, 54, 0, heatCap, 1.0, 1});
        units.push_back({"loop heat pump heating (terminal vs met)", 51, 125, 0, heatCap, 1.0, 1});
        units.push_back(
            {"loop heat pump cooling (terminal vs unit)", 21, 23, 0, coolCap, kDXMost, 1});
        units.push_back(
            {"loop heat pump cooling (terminal vs met)", 21, 114, 0, coolCap, kDXMost, 1});
    }
    std::vector<int> ids = items::AirSystemOutputIds(*system);
    for (const UnitSeries& u : units)
        for (const int id : {u.coil, u.met, u.fuel, u.aux})
            if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    if (dc.waterCooled)
        for (const int id : kCondenser)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    AnnualFixture::ChooseOutputs(*system, ids);
    auto calc = f.Make(system);
    std::vector<HourState> hours(8761);
    const CPsychrometrics& psy = Psychrometrics();
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        HourState& s = hours[static_cast<std::size_t>(hour)];
        const SimSeo& o = e.Outputs();
        s.share = e.HourRunShare();
        s.vFan = o.SeoVFan1;
        s.vVent = o.SeoVVent;
        float gain = 0.0f, loss = 0.0f;
        for (long z = 1; z <= e.ASNumZones(); ++z) {
            gain = std::max(gain, e.Curr()(z).Qz());
            loss = std::min(loss, e.Curr()(z).Qz());
        }
        s.split = gain > 1000.0f && loss < -1000.0f;
        s.heat = (static_cast<double>(o.SeoQHeat) + o.SeoQReheat) / 1000.0;
        s.coilLat =
            (o.SeoQTotCoolCoil - o.SeoQSensCoolCoil) + (o.SeoQTotPrecool - o.SeoQSensPrecool);
        s.ventLat = o.SeoQVentTot - o.SeoQVentSens;
        s.humidLat = o.SeoQHumidLat;
        s.unremoved = e.LatentUnremoved();
        s.wReturn = o.SeoWReturn;
        s.sysLat = calc->LatentLoad(hour);
        s.latUA = calc->LatentUA(hour);
        if (zoneUnits)
            for (long z = 1; z <= e.ASNumZones(); ++z) {
                const CCurrentZoneState& c = e.Curr()(z);
                s.coilLat += c.CoolCoilTot() - c.CoolCoilSens();
                const double w = psy.HumRatio(calc->SitePressure(),
                                              c.ZoneRH() * 0.01 * psy.SatPressure(c.TZone()));
                s.infilOut += s.latUA * e.Sei()(z).Area() / e.ASFloorArea() * w;
            }
    });
    if (!calc->Calculate()) {
        error = f.errors.empty() ? "the run failed"
                                 : f.errors[0].Method + " " + f.errors[0].Description;
        return;
    }
    // MBH, whatever the unit's air: a held unit's load settles within 0.05 MBH of its capacity
    // x run share at 2,000 cfm as at 6,000 (a settle in the supply's temperature alone left
    // 1.08 x cfm x 0.02 Btu/h over, 0.13 MBH at 6,000 cfm).
    constexpr double kTol = 0.1;
    for (const UnitSeries& u : units) {
        auto coil = system->OutputItem(u.coil), met = system->OutputItem(u.met);
        for (int h = 1; h <= 8760; ++h) {
            const double q = coil.Value(h),
                         m = met.Value(h) + (u.aux > 0 ? system->OutputItem(u.aux).Value(h) : 0.0);
            // A central unit runs for its fan's share of the hour; a zone unit's share is its
            // own, at most the hour.
            const double share = central ? hours[static_cast<std::size_t>(h)].share : 1.0;
            const std::string n = u.name;
            const double apart = std::fabs(m - q) - (kTol + 1e-4 * std::fabs(q));
            if (apart > 0.0) broken.Note(n + ": met apart from coil load", h, m, q, apart);
            const double most = u.capacity / 1000.0 * u.most * share;
            if (u.capacity > 0.0 && q > most + kTol)
                broken.Note(n + ": coil load over capacity x run share", h, q, most,
                            q - most - kTol);
            if (central && !(share > 0.0) && (q != 0.0 || m != 0.0))
                broken.Note(n + ": charged with its air off", h, q, share,
                            std::max(std::fabs(q), std::fabs(m)));
            if (u.fuel > 0) {
                const double fuel = system->OutputItem(u.fuel).Value(h);
                const double off = std::fabs(fuel - m / u.efficiency) - 1e-3 * std::max(1.0, m);
                if (off > 0.0)
                    broken.Note(n + ": fuel apart from met / efficiency", h, fuel, m / u.efficiency,
                                off);
            }
        }
    }
    // The moisture of every hour: what the zones gave and the infiltration and outdoor air
    // brought in is what the coils took out, what the return (or each zone unit's
    // infiltration) carried off and what is reported unremoved, to 1e-3 of the largest term
    // and 5 Btu/h.
    for (int h = 1; h <= 8760; ++h) {
        const HourState& s = hours[static_cast<std::size_t>(h)];
        const double out = zoneUnits ? s.infilOut : s.latUA * s.wReturn;
        const double residual = s.sysLat + s.ventLat + s.humidLat - s.coilLat - out - s.unremoved;
        const double largest = std::max(
            {std::fabs(static_cast<double>(s.sysLat)), std::fabs(static_cast<double>(s.ventLat)),
             std::fabs(static_cast<double>(s.coilLat)), std::fabs(out)});
        const double over = std::fabs(residual) - (1e-3 * largest + 5.0);
        if (over > 0.0)
            broken.Note("latent balance of the hour (Btu/h)", h, residual, largest, over);
    }
    CheckWitnesses(dc, *system, hours, coolCap, broken);
    if (k.kit == Kit::Plant) CheckPlants(f, *system, heatDesign, coolDesign, dc, broken, error);
}

// What the zones' limits take away: a zone solved beyond the model's 30 or 130 F is held there,
// and the heat that would have carried it further (what its room gives up at the limit less
// what its air takes) is neither extracted nor stored: it is the zone's unmet load, and
// nowhere else. So in every hour of every case, in every zone, the room's own balance (the
// room-air weighting of the zone's load, its last two hours and its last hour's extraction,
// as the zone model states it) less what the air took at the zone's temperature is the
// zone's reported unmet load, 0 off the limits; and the outputs of the zones too warm (131)
// and too cold (132) hold those unmet loads summed on their own sides (with what a short unit
// lacked beyond them, the run's own figure of the hour, which they equal).
struct ZoneBalanceBroken {
    int hours = 0, warm = 0, cold = 0;  // hours broken; zone hours held at 130 F and at 30 F
    double worst = 0.0;
    std::string first;
};
// A zone unit's case again with the office thermostat (`nights`): the units' fans cycle in the
// unoccupied hours. A fan coil's plant water in seasons (`seasons`): chilled in June and July
// only, hot from March to May and from August to November, neither in the winter months, so
// that its zones are held at 130 F in the warm hot-water months and at 30 F in the winter.
// The room's conductance (`conductance`, AddRoomConductance): each case runs again with it.
struct BalanceCase {
    PinCase pin;
    bool nights = false, seasons = false;
    double conductance = 0.0;
    // A variant of the domain's (its shape, a water-cooled unit, a common ventilation unit).
    CaseShape shape{};
    bool waterCooled = false, commonVent = false;
};
ZoneBalanceBroken ZoneBalanceOf(const BalanceCase& bc, std::string& error) {
    const PinCase& k = bc.pin;
    ZoneBalanceBroken b;
    AnnualFixture f;
    f.project.SyntheticSimulationWeather();
    double heatDesign = 0.0, coolDesign = 0.0;
    auto system = BuildCase(f, k, heatDesign, coolDesign, bc.shape);
    if (bc.waterCooled) MakeWaterCooled(f, *system);
    if (bc.commonVent) system->Ventilation().SetCommonVentSystem(true);
    if (bc.nights) system->ZoneComponents().SetThermostatSchedule(f.project.OfficeThermostat());
    AddRoomConductance(*system, bc.conductance);
    if (bc.seasons)
        for (int m = 1; m <= 12; ++m) {
            system->CoolingCoil().SetMonthAvailable(m == 6 || m == 7, m);
            system->HeatingCoil().SetMonthAvailable((m >= 3 && m <= 5) || (m >= 8 && m <= 11), m);
        }
    std::vector<int> ids = items::AirSystemOutputIds(*system);
    for (const int unmet : {OutputId::ZoneUnmetCoolingLoad, OutputId::ZoneUnmetHeatingLoad})
        if (std::find(ids.begin(), ids.end(), unmet) == ids.end()) ids.push_back(unmet);
    AnnualFixture::ChooseOutputs(*system, ids);
    auto calc = f.Make(system);
    std::vector<double> warm(8761, 0.0), cold(8761, 0.0), unmetWarm(8761, 0.0),
        unmetCold(8761, 0.0);
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        for (long z = 1; z <= e.ASNumZones(); ++z) {
            const CSimEngineInput& s = e.Sei()(z);
            const CPreviousZoneState& p = e.Prev()(z);
            const CCurrentZoneState& c = e.Curr()(z);
            // The year's hours are cooling days to the zone model: its weighting runs from the
            // occupied cooling set point.
            const double tset = s.TOccCool();
            const double room = (static_cast<double>(s.g0()) + s.g1() + s.g2()) * tset -
                                static_cast<double>(s.g1()) * p.TZoneLastHr() -
                                static_cast<double>(s.g2()) * p.TZone2HrsAgo() + c.Qz() +
                                p.CeilingHeat() -
                                static_cast<double>(s.p1()) * (p.ERPrev() - p.QzPrev());
            const double removed = room - static_cast<double>(s.g0()) * c.TZone() - c.ER();
            const double off = std::fabs(removed - c.Unmet()) -
                               (2.0 + 1e-5 * std::fabs(static_cast<double>(s.g0()) * c.TZone()));
            b.warm += c.TZone() >= 130.0f;
            b.cold += c.TZone() <= 30.0f;
            if (off > 0.0) {
                if (b.hours++ == 0)
                    b.first = "hour " + std::to_string(hour) + " zone " + std::to_string(z) +
                              ": removed " + std::to_string(removed) + " Btu/h, unmet " +
                              std::to_string(c.Unmet()) + " at " + std::to_string(c.TZone()) + " F";
                b.worst = std::max(b.worst, off);
            }
            (c.Unmet() > 0.0f ? warm : cold)[static_cast<std::size_t>(hour)] +=
                std::fabs(c.Unmet()) / 1000.0;
        }
        unmetWarm[static_cast<std::size_t>(hour)] = calc->HourUnmetCooling() / 1000.0;
        unmetCold[static_cast<std::size_t>(hour)] = calc->HourUnmetHeating() / 1000.0;
    });
    if (!calc->Calculate()) {
        error = f.errors.empty() ? "the run failed"
                                 : f.errors[0].Method + " " + f.errors[0].Description;
        return b;
    }
    const auto w = system->OutputItem(OutputId::ZoneUnmetCoolingLoad),
               c = system->OutputItem(OutputId::ZoneUnmetHeatingLoad);
    for (int h = 1; h <= 8760; ++h) {
        const auto i = static_cast<std::size_t>(h);
        // The outputs are the hour's unmet loads, and those hold all the limits took.
        const double off =
            std::max({std::fabs(w.Value(h) - unmetWarm[i]), std::fabs(c.Value(h) - unmetCold[i]),
                      warm[i] - unmetWarm[i], cold[i] - unmetCold[i]});
        if (off > 1e-3 && b.hours++ == 0)
            b.first = "hour " + std::to_string(h) + ": outputs 131/132 " +
                      std::to_string(w.Value(h)) + "/" + std::to_string(c.Value(h)) +
                      " MBH, zones " + std::to_string(warm[static_cast<std::size_t>(h)]) + "/" +
                      std::to_string(cold[static_cast<std::size_t>(h)]);
    }
    return b;
}

class HoldDomainZoneBalance : public ::testing::TestWithParam<SystemType> {};
TEST_P(HoldDomainZoneBalance, WhatTheLimitsTakeIsTheZonesUnmetLoad) {
    std::string all;
    std::vector<BalanceCase> cases;
    for (const PinCase& c : CasesOf(GetParam())) {
        cases.push_back({c});
        if (airsim::CategoryOf(c.type) != airsim::SimSystemCategory::ZoneUnits) continue;
        cases.push_back({c, true});
        if (IsFanCoilSystem(c.type)) {
            cases.push_back({c, false, true});
            cases.push_back({c, true, true});
        }
    }
    // Each case again with the room's conductance: the seasons still hold the fan coils'
    // zones at both limits.
    for (std::size_t i = 0, n = cases.size(); i < n; ++i) {
        BalanceCase with = cases[i];
        with.conductance = kRoomConductance;
        cases.push_back(with);
    }
    for (const BalanceCase& bc : cases) {
        std::string error;
        const ZoneBalanceBroken b = ZoneBalanceOf(bc, error);
        const bool seasons = bc.seasons;
        const std::string name = "type " + std::to_string(ToStored(bc.pin.type)) + " " +
                                 CaseName(bc.pin) + (bc.nights ? " with office nights" : "") +
                                 (seasons ? " in seasons" : "") +
                                 (bc.conductance > 0.0 ? " with the room's conductance" : "");
        if (!error.empty()) all += "\n" + name + ": run failed: " + error;
        // The seasons hold the fan coils' zones at both limits: else the case proves nothing.
        if (seasons && (b.warm == 0 || b.cold == 0))
            all += "\n" + name + ": zones held at 130 F in " + std::to_string(b.warm) +
                   " hours and at 30 F in " + std::to_string(b.cold) + ", not both";
        if (b.hours > 0)
            all += "\n" + name + ": " + std::to_string(b.hours) + " zone hours, worst " +
                   std::to_string(b.worst) + " Btu/h, first " + b.first;
        // What reaches the 30 F limit is the zones' unmet heat, and a case with heat to spare
        // (plant water, or units at 1.25 of their design) leaves none unmet: a zone held there
        // all winter is a zone given no heat, which the limits would otherwise report as
        // correctly as any shortfall. (Not yet asked of tempering ventilation, whose zone
        // floats on its outdoor air.)
        const bool spare = bc.pin.kit == Kit::Plant || bc.pin.size >= 1.25;
        const bool asked = bc.pin.type != SystemType::TemperingVentilation;
        if (spare && asked && !bc.nights && !seasons && b.cold > 0)
            all += "\n" + name + ": zones held at 30 F in " + std::to_string(b.cold) +
                   " zone hours with heat to spare";
    }
    EXPECT_TRUE(all.empty()) << all;
}
INSTANTIATE_TEST_SUITE_P(EditorTypes, HoldDomainZoneBalance, ::testing::ValuesIn(PinnedTypes()),
                         [](const ::testing::TestParamInfo<SystemType>& info) {
                             return "Type" + std::to_string(ToStored(info.param));
                         });

// The zones of the domain's variants, each held to the same balance.
class HoldDomainVariantZoneBalance : public ::testing::TestWithParam<SystemType> {};
TEST_P(HoldDomainVariantZoneBalance, WhatTheLimitsTakeIsTheZonesUnmetLoad) {
    std::string all;
    for (const DomainCase& c : VariantCasesOf(GetParam())) {
        if (c.stagedPlant) continue;  // the plant's machines do not reach the zones
        BalanceCase bc{c.pin};
        bc.shape = c.shape;
        bc.waterCooled = c.waterCooled;
        bc.commonVent = c.commonVent;
        std::string error;
        const ZoneBalanceBroken b = ZoneBalanceOf(bc, error);
        if (!error.empty()) all += "\n" + DomainName(c) + ": run failed: " + error;
        if (b.hours > 0)
            all += "\n" + DomainName(c) + ": " + std::to_string(b.hours) + " zone hours, worst " +
                   std::to_string(b.worst) + " Btu/h, first " + b.first;
    }
    EXPECT_TRUE(all.empty()) << all;
}
INSTANTIATE_TEST_SUITE_P(EditorTypes, HoldDomainVariantZoneBalance,
                         ::testing::ValuesIn(PinnedTypes()),
                         [](const ::testing::TestParamInfo<SystemType>& info) {
                             return "Type" + std::to_string(ToStored(info.param));
                         });

// A zone unit's air in the hours its zone needs heat: its own outdoor air (150 cfm of its
// 1,000, ducted to it) and the office thermostat, so that at night its fan cycles with its
// heater and the unit is free not to run. Each kind of zone unit with a capacity of its own
// (the DX fan coils' furnace and heat pump, the loop's heat pumps) at 0.3, 0.6 and 1.25 of its
// design, through the synthetic year and through a constant -3 F (where a unit of 0.3 is short
// of its outdoor air's 1.08 x 150 cfm x (60 - -3) = 10.2 MBH all night). A unit too small for its
// outdoor air heats the mixed air by what it can: its supply is the mixed air (at most as warm as
// its zone) plus its charged heat over rho cp cfm, by hand, and may still be colder than its zone.
// Run the hour, such air takes heat out of a zone that needs heat while its heater is charged for
// heating it; a cycling unit then does not run (its zone keeps its own air, no cold outdoor air
// comes in, and its shortfall is unmet where it falls). So in every hour whose zone is in its
// heating range:
//   - a unit charged for heat supplies air no colder than the air entering its heater
//     (charged heat = the air's enthalpy rise, so never a supply below its inlet);
//   - a unit whose fan cycles and is charged for heat supplies air no colder than its zone.
// An occupied hour's fan runs for the outdoor air, whatever the heater can give: there the
// heater's part is the first rule alone.
struct ZoneAirCase {
    SystemType type;
    Kit kit;
    double size;
    bool cold;  // a constant -3 F, or the synthetic year
};
std::vector<ZoneAirCase> ZoneAirCases() {
    std::vector<ZoneAirCase> out;
    for (const SystemType t : PinnedTypes()) {
        if (airsim::CategoryOf(t) != airsim::SimSystemCategory::ZoneUnits) continue;
        for (const Kit k : KitsOf(t)) {
            if (k == Kit::Plant) continue;  // plant water: no capacity of its own
            for (const double size : {0.3, 0.6, 1.25})
                for (const bool cold : {false, true}) out.push_back({t, k, size, cold});
        }
    }
    return out;
}
class HoldDomainZoneUnitAir : public ::testing::TestWithParam<ZoneAirCase> {};
TEST_P(HoldDomainZoneUnitAir, AUnitChargedForHeatNeverCoolsItsZone) {
    const ZoneAirCase k = GetParam();
    AnnualFixture f;
    if (k.cold)
        f.project.ConstantSimulationWeather(-3.0f, 0.0005f);
    else
        f.project.SyntheticSimulationWeather();
    double heat = 0.0, cool = 0.0;
    CaseShape shape;
    shape.unitOutdoorAir = true;
    const PinCase pin{k.type, k.kit, k.size};
    auto system = BuildCase(f, pin, heat, cool, shape);
    system->ZoneComponents().SetThermostatSchedule(f.project.OfficeThermostat());
    // The units' heating sized at the case's share of their rooms' design loads (the wall and
    // the infiltration at 0 F to 70 F, BuildCase's less the outdoor air's 1.08 x 150 cfm x 70 F):
    // a short unit is then short of its outdoor air in the cold hours.
    items::WallData wall;
    wall.SetDatabase(f.project.Db());
    wall.SetDataFile(f.project.Path("QZT42WAL.DAT"));
    wall.Load(f.project.StandardWall());
    for (int z = 1; z <= system->General().NumberOfZones(); ++z) {
        const double room = wall.OverallUValue() * kWall[z - 1] + 1.08 * kInfil;
        const auto of = static_cast<float>(room / (room + 1.08 * kVent));
        items::ZoneData& zd = system->Zone(z);
        zd.SetTermHeatingGrossCapacity(zd.TermHeatingGrossCapacity() * of);
        zd.SetTermHeatingCompressorPower(zd.TermHeatingCompressorPower() * of);
        zd.SetTermCombustionCapacity(zd.TermCombustionCapacity() * of);
    }
    AnnualFixture::ChooseOutputs(*system, {OutputId::TerminalHeatingLoad});
    auto calc = f.Make(system);
    int belowInlet = 0, coolsZone = 0, heating = 0;
    double worst = 0.0;
    std::string first;
    calc->SetHourWatch([&](int hour, CSimEngine& e) {
        // The office thermostat: occupied from 8 to 18.
        const int clock = (hour - 1) % 24;
        const bool occupied = clock >= 8 && clock < 18;
        for (long z = 1; z <= e.ASNumZones(); ++z) {
            const CCurrentZoneState& c = e.Curr()(z);
            if (c.OpMode() != SimRangeHeating || !(c.VZone() > 0.0f) || c.HeatCoilTot() < 1.0f)
                continue;
            ++heating;
            const float in = c.HeatCoilDBIn(), out = c.HeatCoilDBOut(), tz = c.TZone();
            const auto note = [&](int& n, const char* what, float a, float b) {
                ++n;
                worst = std::max(worst, static_cast<double>(b - a));
                if (first.empty())
                    first = "hour " + std::to_string(hour) + " zone " + std::to_string(z) + ": " +
                            what + " " + std::to_string(a) + " F vs " + std::to_string(b) + " F, " +
                            std::to_string(c.VZone()) + " cfm, charged " +
                            std::to_string(c.HeatCoilTot()) + " Btu/h";
            };
            if (out < in - 0.01f) note(belowInlet, "supply below its inlet", out, in);
            if (!occupied && out < tz - 0.05f) note(coolsZone, "supply below its zone", out, tz);
        }
    });
    ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
    EXPECT_GT(heating, 0) << "no hour heated: the case proves nothing";
    EXPECT_EQ(belowInlet, 0) << first;
    EXPECT_EQ(coolsZone, 0) << "hours a cycling unit charged for heat cooled its zone (worst "
                            << worst << " F); " << first;
}
INSTANTIATE_TEST_SUITE_P(ZoneUnits, HoldDomainZoneUnitAir, ::testing::ValuesIn(ZoneAirCases()),
                         [](const ::testing::TestParamInfo<ZoneAirCase>& i) {
                             return "Type" + std::to_string(ToStored(i.param.type)) +
                                    KitName(i.param.kit) + "At" +
                                    std::to_string(std::lround(i.param.size * 100.0)) +
                                    (i.param.cold ? "AtMinus3F" : "");
                         });

// Rooms counted three times, once: a fan coil zone of three identical rooms (three times the
// airflow and the outdoor air, no central fan) is three of the one-room zone in every hour, so
// by hand each of its plant coils' year is three times the one room's, and the plant serving
// the system twice takes twice that (the domain's plant check, hour by hour).
TEST(HoldDomainMultiplied, FanCoilRoomsCountedThreeTimesLoadTheirCoilsThreeTimes) {
    for (const SystemType t : PinnedTypes()) {
        if (!IsFanCoilSystem(t)) continue;
        double years[2][4] = {};
        const int coils[4] = {
            OutputId::CentralCoolingCoilLoadChilledWater, OutputId::TerminalCoolingLoadChilledWater,
            OutputId::CentralHeatingCoilLoadHotWater, OutputId::TerminalHeatingLoadHotWater};
        for (const int times : {1, 3}) {
            AnnualFixture f;
            f.project.SyntheticSimulationWeather();
            double heat = 0.0, cool = 0.0;
            CaseShape shape;
            shape.multiplier = times;
            shape.unitOutdoorAir = true;
            auto system = BuildCase(f, {t, Kit::Plant, 0.0}, heat, cool, shape);
            std::vector<int> ids = items::AirSystemOutputIds(*system);
            for (const int id : coils)
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
            AnnualFixture::ChooseOutputs(*system, ids);
            auto calc = f.Make(system);
            ASSERT_TRUE(calc->Calculate())
                << (f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description);
            for (int i = 0; i < 4; ++i)
                years[times / 3][i] = AnnualFixture::YearSum(*system, coils[i]);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(years[1][i], 3.0 * years[0][i], 1e-4 * std::fabs(years[1][i]) + 1e-3)
                << "type " << ToStored(t) << ", output " << coils[i];
        EXPECT_GT(years[0][1], 0.0) << "type " << ToStored(t) << ": no terminal cooling";
        EXPECT_GT(years[0][3], 0.0) << "type " << ToStored(t) << ": no terminal heating";
    }
}

// Two zones of zone units whose rooms differ (1,500 and 600 ft2 of wall): each zone is solved
// at its own unit's air through the year.
TEST(HoldDomainZoneUnits, TwoUnequalRoomsRunTheYear) {
    for (const Kit kit : {Kit::Furnace, Kit::HeatPump})
        for (const double size : kSizes) {
            AnnualFixture f;
            f.project.SyntheticSimulationWeather();
            double heat = 0.0, cool = 0.0;
            auto system = BuildCase(f, {SystemType::PackagedDXFanCoil, kit, size}, heat, cool);
            items::ZoneData& z = system->Zone(2);
            z.SetSpaceIndex(f.project.WallOnlySpace(600.0f, kPeople, kLightsW, kEquipW, kInfil,
                                                    250.0f, 200.0f, "Small room"),
                            1);
            auto calc = f.Make(system);
            EXPECT_TRUE(calc->Calculate())
                << KitName(kit) << " at " << size << ": "
                << (f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description);
        }
}

// A three-deck multizone whose furnace also reheats for a dehumidifier, at every size: the
// year runs, and the air leaving its cooling coil is never drier than bone dry (the coil
// takes out no more water than the air brought it).
TEST(HoldDomainDehumidifier, ThreeDeckWithFurnaceReheatRunsTheYear) {
    for (const double size : kSizes) {
        AnnualFixture f;
        f.project.SyntheticSimulationWeather();
        double heat = 0.0, cool = 0.0;
        auto system =
            BuildCase(f, {SystemType::ThreeDeckMultizone, Kit::Furnace, size}, heat, cool);
        AddDehumidifierReheat(*system, SystemType::ThreeDeckMultizone);
        auto calc = f.Make(system);
        int dry = 0, first = 0;
        calc->SetHourWatch([&](int hour, CSimEngine& e) {
            const SimSeo& o = e.Outputs();
            if (!(o.SeoWReturn > 0.0f) || o.SeoQTotCoolCoil < o.SeoQSensCoolCoil - 1.0f)
                if (dry++ == 0) first = hour;
        });
        EXPECT_TRUE(calc->Calculate())
            << "at " << size << ": "
            << (f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description);
        EXPECT_EQ(dry, 0) << "at " << size
                          << ": hours of dry return air or a coil adding water, the "
                          << "first " << first;
    }
}

// The dehumidifier works through the central cooling coil: in an hour whose air-cooled
// compressor is locked out below its 55 F cutoff (the unit meets nothing) the coil takes no
// water out of the air, and no reheat follows a dehumidification that did not happen. (A
// three-deck unit's locked-out hours are held to nothing but for the dehumidification; the
// hold's own settling in such hours is the year domain's.)
TEST(HoldDomainDehumidifier, ALockedOutCompressorDriesNoAir) {
    for (const SystemType type : {SystemType::ThreeDeckMultizone}) {
        AnnualFixture f;
        f.project.SyntheticSimulationWeather();
        double heat = 0.0, cool = 0.0;
        auto system = BuildCase(f, {type, Kit::Furnace, 1.25}, heat, cool);
        AddDehumidifierReheat(*system, type);
        std::vector<int> ids = items::AirSystemOutputIds(*system);
        for (const int id : {1, 111})
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        AnnualFixture::ChooseOutputs(*system, ids);
        auto calc = f.Make(system);
        std::vector<float> dried(8761, 0.0f);  // Btu/h: the coil's latent heat and reheat
        calc->SetHourWatch([&](int hour, CSimEngine& e) {
            const SimSeo& o = e.Outputs();
            dried[static_cast<std::size_t>(hour)] =
                o.SeoQTotCoolCoil - o.SeoQSensCoolCoil + o.SeoQReheat;
        });
        ASSERT_TRUE(calc->Calculate())
            << (f.errors.empty() ? "" : f.errors[0].Method + " " + f.errors[0].Description);
        const auto coil = system->OutputItem(1), met = system->OutputItem(111);
        int hours = 0, first = 0;
        for (int h = 1; h <= 8760; ++h)
            if (met.Value(h) == 0.0 && coil.Value(h) > 0.0 &&
                dried[static_cast<std::size_t>(h)] > 1.0f && hours++ == 0)
                first = h;
        EXPECT_EQ(hours, 0) << "type " << ToStored(type)
                            << ": hours a locked-out coil dried the air, the first " << first;
    }
}

// The faults of the domain still open: each a case and a rule, with the hours it broke the
// rule in and its worst excess over the rule's tolerance when it was entered (upper bounds),
// and why it is open. A case's rule not listed here fails; a listed one fails when it breaks
// its rule in more hours or by more than its bounds, and when it no longer breaks it at all
// (its mend takes its entry out: the table only shrinks).
struct KnownOpen {
    const char* domainCase;
    const char* rule;
    int hours;
    double worst;
    const char* reason;
};
// None is open now; an entry goes here only with the fault it names.
const std::array<KnownOpen, 0> kKnownOpen{};

const KnownOpen* FindKnownOpen(const std::string& domainCase, const std::string& rule) {
    for (const KnownOpen& k : kKnownOpen)
        if (domainCase == k.domainCase && rule == k.rule) return &k;
    return nullptr;
}

// What a case's year did against the table: empty when it broke exactly its listed rules,
// each within its bounds.
std::string AgainstKnownOpen(const DomainCase& c, const Broken& b, const std::string& error) {
    const std::string name = DomainName(c);
    if (!error.empty()) return "\n" + name + ": run failed: " + error;
    std::string s;
    for (const Broken::Rule& r : b.rules) {
        const KnownOpen* k = FindKnownOpen(name, r.name);
        if (k == nullptr)
            s += "\n" + name + ", not a known open fault: " + Broken::Text(r);
        else if (r.hours > k->hours || r.worst > k->worst)
            s += "\n" + name + ", worse than its known-open bounds (" + std::to_string(k->hours) +
                 " hours, worst " + std::to_string(k->worst) + "): " + Broken::Text(r);
    }
    for (const KnownOpen& k : kKnownOpen) {
        if (name != k.domainCase) continue;
        const bool still = std::any_of(b.rules.begin(), b.rules.end(),
                                       [&](const Broken::Rule& r) { return r.name == k.rule; });
        if (!still)
            s += "\n" + name + ", " + k.rule +
                 ": listed as known open but holds now; take its entry out of the table";
    }
    return s;
}

class HoldDomainYear : public ::testing::TestWithParam<SystemType> {};
TEST_P(HoldDomainYear, EveryUnitAndPlantHourIsTheHeatItsAirOrWaterTook) {
    std::string all;
    for (const DomainCase& c : DomainCasesOf(GetParam())) {
        Broken b;
        std::string error;
        CheckCase(c, b, error);
        all += AgainstKnownOpen(c, b, error);
    }
    EXPECT_TRUE(all.empty()) << all;
}

// The variants of the domain, each against the same rules.
class HoldDomainVariantYear : public ::testing::TestWithParam<SystemType> {};
TEST_P(HoldDomainVariantYear, EveryUnitAndPlantHourIsTheHeatItsAirOrWaterTook) {
    std::string all;
    for (const DomainCase& c : VariantCasesOf(GetParam())) {
        Broken b;
        std::string error;
        CheckCase(c, b, error);
        all += AgainstKnownOpen(c, b, error);
    }
    EXPECT_TRUE(all.empty()) << all;
}
INSTANTIATE_TEST_SUITE_P(EditorTypes, HoldDomainVariantYear, ::testing::ValuesIn(PinnedTypes()),
                         [](const ::testing::TestParamInfo<SystemType>& info) {
                             return "Type" + std::to_string(ToStored(info.param));
                         });

// Every entry of the known-open table names a case of the domain (so none sits there unseen).
TEST(HoldDomainKnownOpen, EveryEntryNamesACaseOfTheDomain) {
    for (const KnownOpen& k : kKnownOpen) {
        bool found = false;
        for (const SystemType t : PinnedTypes())
            for (const DomainCase& c : DomainCasesOf(t))
                found = found || DomainName(c) == k.domainCase;
        EXPECT_TRUE(found) << k.domainCase << ", " << k.rule;
        EXPECT_GT(k.hours, 0) << k.domainCase << ", " << k.rule;
        EXPECT_GT(std::string(k.reason).size(), 0u) << k.domainCase << ", " << k.rule;
    }
}
INSTANTIATE_TEST_SUITE_P(EditorTypes, HoldDomainYear, ::testing::ValuesIn(PinnedTypes()),
                         [](const ::testing::TestParamInfo<SystemType>& info) {
                             return "Type" + std::to_string(ToStored(info.param));
                         });

}  // namespace
}  // namespace m44::annualsim::testing
