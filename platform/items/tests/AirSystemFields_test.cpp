// Air-system members the editor relies on: 12-month availability patterns, the equipment
// data the equipment editor keeps on the coils, and ranges and defaults that hold every
// value the editor's boxes accept and its handlers write.
#include <gtest/gtest.h>

#include "platform/items/SystemItems.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using testing::TempProject;

// Patterns are written through one object and read back through a second one, so the checks after
// the load see what was stored, not what the first object still holds in memory.
TEST(AirSystemPatterns, OnePatternPerMemberReadByMonthRoundTrips) {
    TempProject p;
    AirSystemData a;
    a.SetDatabase(p.Db());
    a.SetWorkFolder(p.Dir().string());
    a.SetFilePrefix("QZT42A");
    ASSERT_TRUE(a.New());
    // The full year is checked before anything is written because the December and January edits
    // below clear one month from it and expect the other eleven to stay on.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_TRUE(a.CoolingCoil().MonthAvailable(m)) << "a new coil runs all year";
        EXPECT_TRUE(a.ZoneComponents().TerminalHeatingAvailable(m));
        EXPECT_TRUE(a.ZoneComponents().ZoneUnitAvailable(m));
    }
    // June to August off for the heating coil; only January for the zone units.
    a.HeatingCoil().SetAvailabilitySchedule(static_cast<std::int16_t>(4095 & ~(0x7 << 5)));
    // Month m is bit m - 1 of the pattern, so 1 is January alone. The heating coil's mask above
    // clears bits 5 to 7: 4095 - 224 = 3871.
    a.ZoneComponents().SetZoneUnitSchedule(1);
    a.ZoneComponents().SetTerminalHeatingAvailable(false, 12);
    a.PrecoolCoil().SetMonthAvailable(false, 1);
    ASSERT_TRUE(a.Save());

    // Database, folder and prefix must match those of the saving object, since Index() alone does
    // not say which project the system is in.
    AirSystemData b;
    b.SetDatabase(p.Db());
    b.SetWorkFolder(p.Dir().string());
    b.SetFilePrefix("QZT42A");
    ASSERT_TRUE(b.Load(a.Index()));
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(b.HeatingCoil().MonthAvailable(m), m < 6 || m > 8) << m;
        EXPECT_EQ(b.ZoneComponents().ZoneUnitAvailable(m), m == 1) << m;
        EXPECT_EQ(b.ZoneComponents().TerminalHeatingAvailable(m), m != 12) << m;
        EXPECT_EQ(b.PrecoolCoil().MonthAvailable(m), m != 1) << m;
    }
    // The month setter and the whole pattern share one value: clearing December takes bit 11 from
    // the full year, 4095 - 2048 = 2047.
    EXPECT_EQ(b.ZoneComponents().TerminalHeatingSchedule(), 2047);
    // Months run 1 to 12 for reading and writing alike, and 4096 is the first pattern with a bit
    // beyond December.
    EXPECT_THROW(b.CoolingCoil().MonthAvailable(13), RuntimeError);
    EXPECT_THROW(b.CoolingCoil().SetMonthAvailable(true, 0), RuntimeError);
    EXPECT_THROW(b.CoolingCoil().SetAvailabilitySchedule(4096), RuntimeError);
}

// Each coil gets a different table, entry and value, so a value stored under the wrong coil or
// table does not pass for the right one.
TEST(AirSystemEquipmentData, CoilsKeepSettingsAndTables) {
    TempProject p;
    AirSystemData a;
    a.SetDatabase(p.Db());
    a.SetWorkFolder(p.Dir().string());
    a.SetFilePrefix("QZT42A");
    ASSERT_TRUE(a.New());
    EXPECT_EQ(a.HeatingCoil().EquipmentSetting1(), 1);
    EXPECT_EQ(a.HeatingCoil().EquipmentSetting2(), 0);
    a.CoolingCoil().SetEquipmentSetting1(3);
    // Table setters take the value first and the entry second: 1.25 goes to entry 6. The values
    // used here have exact binary forms, so rounding cannot blur the comparison after the load.
    a.CoolingCoil().SetEquipmentTable1(1.25, 6);
    a.HeatingCoil().SetEquipmentTable5(-2.5, 3);
    a.PreheatCoil().SetEquipmentTable2(7.0, 1);
    a.PreheatCoil().SetAuxHeatingType(HeatSource::Steam);
    ASSERT_TRUE(a.Save());
    AirSystemData b;
    b.SetDatabase(p.Db());
    b.SetWorkFolder(p.Dir().string());
    b.SetFilePrefix("QZT42A");
    ASSERT_TRUE(b.Load(a.Index()));
    EXPECT_EQ(b.CoolingCoil().EquipmentSetting1(), 3);
    EXPECT_DOUBLE_EQ(b.CoolingCoil().EquipmentTable1(6), 1.25);
    EXPECT_DOUBLE_EQ(b.HeatingCoil().EquipmentTable5(3), -2.5);
    EXPECT_DOUBLE_EQ(b.PreheatCoil().EquipmentTable2(1), 7.0);
    EXPECT_EQ(b.PreheatCoil().AuxHeatingType(), HeatSource::Steam);
    EXPECT_THROW(b.HeatingCoil().EquipmentTable2(4), RuntimeError) << "three entries";
}

// Values the editor's lists and boxes write, each of which a member must take.
TEST(AirSystemRanges, MembersTakeWhatTheEditorWrites) {
    // No database or New() is needed, as the limits are checked when a member is set. The cases
    // share this one system, so each must hold whatever the earlier ones wrote.
    AirSystemData a;
    struct Case {
        const char* what;
        // The write is deferred in a function so that it throws inside the expectation that runs
        // it, not while the array is being built.
        std::function<void()> write;
    };
    const Case accepted[] = {
        {"humidifier type 5 (heated pan, hot water)",
         [&] { a.Humidifier().SetHumidifierType(m44::HumidifierType::HeatedPanHotWaterHX); }},
        {"humidifier energy source 8 (steam)",
         [&] { a.Humidifier().SetEnergySource(HeatSource::Steam); }},
        {"aux heating 8", [&] { a.HeatingCoil().SetAuxHeatingType(HeatSource::Steam); }},
        {"economizer excluded, control 0",
         [&] { a.Economizer().SetControlType(EconomizerControl::None); }},
        {"reclaim type 0", [&] { a.VentReclaim().SetReclaimType(VentilationReclaim::Unused); }},
        {"capacity control 0",
         [&] { a.CoolingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled); }},
        {"capacity control 4",
         [&] {
             // This is the top of the range: 4 is taken here, and AirSystem_test.cpp checks that 5
             // is refused.
             a.HeatingCoil().SetCapacityControl(SupplyAirTempControl::ResetOutdoorAirSchedule);
         }},
        {"terminal fan coil type 11", [&] { a.Zone(1).SetTerminalType(SupplyTerminal::FanCoil); }},
        {"terminal VVT type 12", [&] { a.Zone(1).SetTerminalType(SupplyTerminal::VVT); }},
        {"heating unit trip 30 F", [&] { a.Zone(1).SetHeatingUnitTripTemp(30.0f); }},
        {"heating unit trip -60 F", [&] { a.Zone(1).SetHeatingUnitTripTemp(-60.0f); }},
        {"ventilation minimum 37 %", [&] { a.Ventilation().SetMinimumAirflow(0.37f); }},
    };
    for (const Case& c : accepted) EXPECT_NO_THROW(c.write()) << c.what;
    // A member's range can be narrower than its kind: WaterSourceHeatPump is a valid HeatSource
    // but no humidifier source. Humidity is a fraction, so 30 % is written 0.3 and 30.0 is
    // refused.
    const Case refused[] = {
        {"humidifier energy source 2",
         [&] { a.Humidifier().SetEnergySource(HeatSource::WaterSourceHeatPump); }},
        {"humidifier type 6",
         [&] { a.Humidifier().SetHumidifierType(m44::KindFromStored<m44::HumidifierType>(6)); }},
        {"min RH as per cent", [&] { a.Humidifier().SetMinRHSetpoint(30.0f); }},
        {"terminal type 0", [&] { a.Zone(1).SetTerminalType(KindFromStored<SupplyTerminal>(0)); }},
    };
    for (const Case& c : refused) EXPECT_THROW(c.write(), RuntimeError) << c.what;
}

TEST(AirSystemRanges, DefaultsAgreeWithTheEditorsRules) {
    AirSystemData a;
    a.New();
    EXPECT_EQ(a.Humidifier().HumidifierType(), m44::HumidifierType::SteamElectric);
    // Comparing the stored number, not the enumerator, also catches a renumbering of the kind,
    // which would change the meaning of saved systems.
    EXPECT_EQ(ToStored(a.Humidifier().EnergySource()), 3)
        << "the first humidifier entry is electric";
    EXPECT_FLOAT_EQ(a.HeatingCoil().AverageEfficiency(), 85.0f) << "per cent";
    EXPECT_FLOAT_EQ(a.PreheatCoil().AverageEfficiency(), 85.0f);
    EXPECT_FLOAT_EQ(a.Zone(1).TermCombustionEfficiency(), 85.0f);
    // The OAT of the maximum supply temperature lies at least 1 °F below that of the minimum.
    for (auto [lo, hi] : {std::pair{a.CoolingCoil().ResetMaxOAT(), a.CoolingCoil().ResetMinOAT()},
                          std::pair{a.HeatingCoil().ResetMaxOAT(), a.HeatingCoil().ResetMinOAT()}})
        EXPECT_LE(lo, hi - 1.0f);
    // Units differ between members: these two are fractions, 0.6 for 60 %, while the efficiencies
    // above hold 85 for 85 %.
    EXPECT_FLOAT_EQ(a.VentReclaim().ThermalEfficiency(), 0.6f);
    EXPECT_FLOAT_EQ(a.Dehumidifier().MaxRHSetpoint(), 0.6f);
}

// Each switch is set under one spelling and read under the other, which agrees only while both
// names reach the same field.
TEST(AirSystemAliases, SameForAllSwitchesAreOneStoredValue) {
    AirSystemData a;
    a.Zone(1).SetTerminalsSameForAllZones(false);
    EXPECT_FALSE(a.Zone(1).TerminalSameForAllZones());
    a.Zone(1).SetHeatingUnitSameForAllZones(false);
    EXPECT_FALSE(a.Zone(1).HeatingUnitsSameForAllZones());
}

}  // namespace
}  // namespace m44::items
