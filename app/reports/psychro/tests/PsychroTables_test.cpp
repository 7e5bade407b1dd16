// The system psychrometrics tables written into an open section: row sequences by system
// arrangement, cells in inch-pound and SI units (NIST factors worked here), titles, notes, the
// zone tables, and the refusals (no cooling peak, an uncovered month, failing zone records).
#include "app/reports/psychro/PsychroTables.h"

#include "app/reports/psychro/tests/PsychroFixture.h"

namespace m44::qzt::testing {

namespace {

// A cooling hour with every state point carrying air: the VAV hour with drier outdoor air,
// a larger coil load, and the heating coils, the ducts and the plenum in use.
designload::SysPsychroRecord FullRecord() {
    // Fields set neither here nor in VavCoolingHour stay 0. The unit test relies on this: the
    // heating coil outlet prints 0.0 F and no airflow although the coil has a load.
    designload::SysPsychroRecord r = VavCoolingHour();
    r.VentSH = 0.0093f;
    r.VentCO2 = 400.4f;
    r.VentSens = 10800;
    r.VentLat = 500;
    r.MixSH = 0.0100f;
    r.CoolCoilSH = 0.0085f;
    r.CoolCoilSens = 100000;
    r.CoolCoilLat = 20000;
    // The two loads are shown as one: the Central Heating Coil row prints 1000 + 500 = 1500 Btu/h.
    r.HeatCoilSens = 1000;
    r.ReheatCoilSens = 500;
    r.SupplyFanSH = 0.0085f;
    // A positive airflow is what brings the Cold Supply Duct row into a single-fan system. The
    // supply side cases override this value with 0 and -5 to leave the row out.
    r.ColdDuctCFM = 4000;
    r.PlenumCFM = 4000;
    r.ReturnDuctCFM = 3000;
    return r;
}

}  // namespace

// Starts from one zone named Office with system and zone results stored for July 07:00, the hour
// the options ask for. Tests that change the hour, or turn on the peak, must store matching
// results themselves.
class PsychroTables : public PsychroBody {
  protected:
    void SetUp() override {
        PsychroBody::SetUp();
        OpenAtJulyPeak(7);
        Air().General().SetNumberOfZones(1);
        // With this class the zone table has one row per zone. Terminal units get a block of rows
        // per zone instead.
        Air().General().SetEquipmentClass(EquipmentClass::Undefined);
        Air().Zone(1).SetName("Office");
        StoreState(7, 7, FullRecord());
        // A record of zeros is still a result: the zone is listed, and its operating mode of 0
        // prints as "Off".
        StoreZone(1, 7, 7, designload::HourlyZoneRecord{});
    }
    // Returns the writer's own success flag, which starts as false. It writes into whatever
    // section is open, so a test that makes tables more than once calls NewSection in between.
    bool Make(bool heating = false) {
        bool ok = false;
        MakeSystemPsychrometrics(*rep, ok, heating);
        return ok;
    }
    // The rows of TABLE 1 from the ventilation air row on, as component labels.
    std::vector<std::string> SystemRows() { return Components(0); }
};

TEST_F(PsychroTables, VavIntakeSideListsReclaimPreheatMixingThenPrecool) {
    Air().General().SetSystemType(SystemType::VAV);
    Air().VentReclaim().SetPresent(true);
    // This is a copy, so the change takes effect only with SetStruct. Copying the whole record
    // first keeps its other fields.
    auto s = SSAir().Struct();
    // These flags are stored as numbers, -1 for true and 0 for false. The preheat row depends on
    // this result, not just on the system's input data.
    s.PreheatUsed = -1;
    SSAir().SetStruct(s);
    // The position flag decides the side of the mixing row: false puts a coil ahead of it, in the
    // ventilation air, and true puts it after, in the mixed air. Here preheat comes before mixing
    // and precool after it.
    Air().PreheatCoil().SetPosition(false);
    Air().PrecoolCoil().SetPresent(true);
    Air().PrecoolCoil().SetPosition(true);
    Air().SupplyFan().SetConfiguration(FanConfiguration::DrawThrough);
    Air().CoolingCoil().SetPresent(false);
    Air().Humidifier().SetPresent(false);
    Air().ReturnFan().SetPresent(false);
    ASSERT_TRUE(Make());
    const auto rows = SystemRows();
    const std::vector<std::string> intake(rows.begin(), rows.begin() + 5);
    EXPECT_EQ(intake,
              (std::vector<std::string>{"Ventilation Air", "Ventilation Reclaim", "Preheat Coil",
                                        "Vent - Return Mixing", "Precool Coil"}));
}

// Both ventilation coils are in use ahead of the mixing point in every case, so only the system
// type and the common ventilation flag decide which is listed first. Type 16 lists cooling first
// with common ventilation and heating first without it.
TEST_F(PsychroTables, IntakeOrderFollowsTypeAndCommonVentilation) {
    struct Case {
        long type, equipmentClass;
        bool common;
        std::vector<std::string> rows;
    };
    // Equipment class 6 changes the labels: "Vent. Cooling Coil" for "Precool Coil", "Ventilation
    // Fan" for "Supply Fan". Types 6 and 7 have no mixing row, so the fan follows the coils
    // directly.
    const std::vector<Case> cases = {
        {16,
         6,
         true,
         {"Ventilation Air", "Vent. Cooling Coil", "Vent. Heating Coil", "Vent - Return Mixing"}},
        {16,
         6,
         false,
         {"Ventilation Air", "Vent. Heating Coil", "Vent. Cooling Coil", "Vent - Return Mixing"}},
        {6,
         6,
         false,
         {"Ventilation Air", "Vent. Cooling Coil", "Vent. Heating Coil", "Ventilation Fan"}},
        {6, 1, false, {"Ventilation Air", "Precool Coil", "Preheat Coil", "Supply Fan"}},
        {7, 1, false, {"Ventilation Air", "Preheat Coil", "Precool Coil", "Supply Fan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Components(0) reads the first table of the current section, so without a new section
        // each pass would see the rows of the first case again.
        NewSection();
        Air().General().SetSystemType(KindFromStored<SystemType>(c.type));
        Air().General().SetEquipmentClass(KindFromStored<EquipmentClass>(c.equipmentClass));
        Air().Ventilation().SetCommonVentSystem(c.common);
        Air().VentReclaim().SetPresent(false);
        Air().PrecoolCoil().SetPresent(true);
        Air().PrecoolCoil().SetPosition(false);
        Air().PreheatCoil().SetPosition(false);
        // Blow-through with no central cooling coil puts the fan next after the intake coils,
        // which settles the fourth row for types 6 and 7.
        Air().SupplyFan().SetConfiguration(FanConfiguration::BlowThrough);
        Air().CoolingCoil().SetPresent(false);
        auto s = SSAir().Struct();
        s.PreheatUsed = -1;
        s.HeatCoilUsed = 0;
        SSAir().SetStruct(s);
        ASSERT_TRUE(Make());
        const auto rows = SystemRows();
        // The size is checked first because the range below would run past the end of a shorter
        // list.
        ASSERT_GE(rows.size(), c.rows.size());
        EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + c.rows.size()), c.rows);
    }
}

TEST_F(PsychroTables, SupplySideRowsByArrangement) {
    struct Case {
        const char* name;
        long type, equipmentClass, configuration;
        bool coolingCoil, heatCoilUsed, humidifier;
        // Airflows in the cold and hot supply ducts, in cfm. Outside the two-fan systems a duct is
        // listed only when its airflow is above 0.
        float cold, hot;
        std::vector<std::string> rows;  // between the mixing row and "Zone Air"
    };
    // Type 10 lists its coils, both fans and both ducts even with the flags off and no duct
    // airflow; the configuration only swaps the first fan and the cooling coil. Class 6 lists the
    // fan and any duct with air, and ignores the coil and humidifier flags. A single-fan system
    // follows the flags, with the humidifier after the heating coil.
    const std::vector<Case> cases = {
        {"2-fan draw-through",
         10,
         6,
         1,
         false,
         false,
         false,
         0,
         0,
         {"Central Cooling Coil", "Supply Fan", "Cold Supply Duct", "Heating Supply Fan",
          "Central Heating Coil", "Hot Supply Duct"}},
        {"2-fan blow-through",
         10,
         1,
         0,
         true,
         true,
         true,
         100,
         100,
         {"Supply Fan", "Central Cooling Coil", "Cold Supply Duct", "Heating Supply Fan",
          "Central Heating Coil", "Hot Supply Duct"}},
        {"terminal units",
         8,
         6,
         1,
         true,
         true,
         true,
         0,
         50,
         {"Ventilation Fan", "Hot Supply Duct"}},
        {"terminal units, no ducts", 8, 6, 1, true, true, true, 0, 0, {"Ventilation Fan"}},
        {"single draw-through",
         1,
         1,
         1,
         true,
         false,
         false,
         100,
         0,
         {"Central Cooling Coil", "Supply Fan", "Cold Supply Duct"}},
        {"single blow-through",
         1,
         1,
         0,
         true,
         true,
         true,
         100,
         100,
         {"Supply Fan", "Central Cooling Coil", "Central Heating Coil", "Humidifier",
          "Cold Supply Duct", "Hot Supply Duct"}},
        {"single, negative duct airflow", 1, 1, 0, false, false, false, -5, 0, {"Supply Fan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSection();
        Air().General().SetSystemType(KindFromStored<SystemType>(c.type));
        Air().General().SetEquipmentClass(KindFromStored<EquipmentClass>(c.equipmentClass));
        Air().SupplyFan().SetConfiguration(KindFromStored<FanConfiguration>(c.configuration));
        Air().CoolingCoil().SetPresent(c.coolingCoil);
        Air().Humidifier().SetPresent(c.humidifier);
        Air().VentReclaim().SetPresent(false);
        Air().PrecoolCoil().SetPresent(false);
        Air().ReturnFan().SetPresent(false);
        auto s = SSAir().Struct();
        s.PreheatUsed = 0;
        s.HeatCoilUsed = c.heatCoilUsed ? -1 : 0;
        SSAir().SetStruct(s);
        auto r = FullRecord();
        r.ColdDuctCFM = c.cold;
        r.HotDuctCFM = c.hot;
        // The humidifier has a load in every case, so where its row is missing the cause is the
        // arrangement or the flag, not a load of zero.
        r.HumidLat = 300;
        // Replaces the record SetUp stored for the same hour.
        StoreState(7, 7, r);
        ASSERT_TRUE(Make());
        const auto rows = SystemRows();
        auto from = std::find(rows.begin(), rows.end(), "Vent - Return Mixing");
        auto to = std::find(rows.begin(), rows.end(), "Zone Air");
        // Both ends must be found before they are used: stepping past a missing mixing row would
        // be undefined behaviour.
        ASSERT_NE(from, rows.end());
        ASSERT_NE(to, rows.end());
        // The whole stretch between the two rows is compared, so an extra row fails the test just
        // as a missing one does.
        EXPECT_EQ(std::vector<std::string>(from + 1, to), c.rows);
    }
}

TEST_F(PsychroTables, ReturnSideRows) {
    struct Case {
        long type, equipmentClass;
        int leakage;
        bool returnFan;
        float exhaust;
        std::vector<std::string> rows;  // from "Zone Air" on
    };
    // Type 11 adds a bypass row, and duct leakage shares that row by changing its label; type 8
    // gives leakage a row of its own. An exhaust of only 0.01 cfm is enough for the direct exhaust
    // row. Class 6 has no return duct row, and its return fan is labelled "Exhaust Fan".
    const std::vector<Case> cases = {
        {11, 1, 0, false, 0, {"Zone Air", "Return Plenum", "Bypass Air", "Return Duct"}},
        {11,
         1,
         5,
         true,
         0,
         {"Zone Air", "Return Plenum", "Bypass + Leakage Air", "Return Duct", "Return Fan"}},
        {8,
         1,
         5,
         false,
         0.01f,
         {"Zone Air", "Zone Direct Exhaust", "Return Plenum", "Duct Leakage Air", "Return Duct"}},
        {8, 6, 0, true, 0, {"Zone Air", "Return Plenum", "Exhaust Fan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        NewSection();
        Air().General().SetSystemType(KindFromStored<SystemType>(c.type));
        Air().General().SetEquipmentClass(KindFromStored<EquipmentClass>(c.equipmentClass));
        Air().SupplyDuct().SetLeakagePercent(static_cast<std::int16_t>(c.leakage));
        Air().ReturnFan().SetPresent(c.returnFan);
        auto r = FullRecord();
        r.DirectExhaustCFM = c.exhaust;
        StoreState(7, 7, r);
        ASSERT_TRUE(Make());
        const auto rows = SystemRows();
        auto from = std::find(rows.begin(), rows.end(), "Zone Air");
        ASSERT_NE(from, rows.end());
        // Compared to the end of the table, so nothing may follow the last return row.
        EXPECT_EQ(std::vector<std::string>(from, rows.end()), c.rows);
    }
}

TEST_F(PsychroTables, CellsInInchPoundAndSIUnits) {
    // NIST: 1 cfm = 0.471947 L/s; 1 Btu/h = 0.293071 W; 1 ft = 0.3048 m; t(C) = (t(F) - 32) / 1.8.
    Air().General().SetSystemType(SystemType::SingleZoneCAV);
    Air().SupplyFan().SetConfiguration(FanConfiguration::BlowThrough);
    Air().CoolingCoil().SetPresent(false);
    auto s = SSAir().Struct();
    // Without this flag a single-fan system has no Central Heating Coil row, and the search for it
    // below would fail.
    s.HeatCoilUsed = -1;
    SSAir().SetStruct(s);
    // Only the factors at site altitude are set here. The sea level values, 1.080 and 4746.6, are
    // expected in the notes without being stored by the test.
    load->Weather()->SetRhoCpK(0.8988f);
    load->Weather()->SetRhoHfgK(3950.1f);
    load->Weather()->SetAltitude(5000);
    struct Case {
        bool si;
        std::vector<std::string> vent, heat;
        std::string units, sensibleNote, latentNote, altitude;
    };
    // The SI factors come from the unit factors: 0.293071 / 0.471947 = 0.62098 for the latent
    // note. The sensible one is also per degree, so it is multiplied by 1.8, giving 1.11777.
    const std::vector<Case> cases = {
        {false,
         {"Ventilation Air", "Inlet", "95.0", "0.00930", "1000", "400", "10800", "500"},
         {"Central Heating Coil", "Outlet", "0.0", "0.00000", "0", "0", "1500", "-"},
         "(°F)|(lb/lb)|(CFM)",
         "At sea level = 1.080; At site altitude = 0.899 BTU/(hr-CFM-F)",
         "At sea level = 4746.6; At site altitude = 3950.1 BTU/(hr-CFM)",
         "Site Altitude = 5000.0 ft"},
        {true,
         // 95 F = 35.0 C; 1000 cfm = 471.9 L/s; 10800 Btu/h = 3165.2 W; 500 Btu/h = 146.5 W
         {"Ventilation Air", "Inlet", "35.0", "0.00930", "472", "400", "3165", "147"},
         // 1500 Btu/h = 439.6 W; 0 F = -17.8 C
         {"Central Heating Coil", "Outlet", "-17.8", "0.00000", "0", "0", "440", "-"},
         "(°C)|(kg/kg)|(L/s)",
         // 1.08 x 1.1177686 = 1.2072; 0.8988 x 1.1177686 = 1.0047
         "At sea level = 1.207; At site altitude = 1.005 W/(L/s-K)",
         // 4746.6 x 0.6209826 = 2947.56; 3950.1 x 0.6209826 = 2452.95
         "At sea level = 2947.6; At site altitude = 2452.9 W/(L/s)",
         "Site Altitude = 1524.0 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.si ? "SI" : "IP");
        // The report holds a pointer to this unit setting, so the switch reaches it at once.
        // Nothing switches back, which is why the inch-pound case has to run first.
        if (c.si) SI();
        NewSection();
        ASSERT_TRUE(Make());
        auto t = Tables();
        ASSERT_GE(t.size(), 2u);
        // Row 2 is the last of the three header rows and holds the units; row 3 is the first row
        // of data.
        EXPECT_EQ(t[0][2][2] + "|" + t[0][2][3] + "|" + t[0][2][4], c.units);
        EXPECT_EQ(t[0][3], c.vent);
        // Found by its label, since its place in the table depends on which other components are
        // listed.
        auto heat = std::find_if(t[0].begin(), t[0].end(),
                                 [](const auto& row) { return row[0] == "Central Heating Coil"; });
        ASSERT_NE(heat, t[0].end());
        EXPECT_EQ(*heat, c.heat);
        // Title, two blank lines, the TABLE 1 heading, one blank line, the three notes.
        auto p = Paragraphs();
        ASSERT_GE(p.size(), 8u);
        EXPECT_EQ(p[0], "July DESIGN COOLING DAY, 0700");
        EXPECT_EQ(p[3], "TABLE  1:    SYSTEM DATA");
        EXPECT_NE(p[5].find(c.sensibleNote), std::string::npos) << p[5];
        EXPECT_NE(p[6].find(c.latentNote), std::string::npos) << p[6];
        EXPECT_EQ(p[7], c.altitude);
    }
}

TEST_F(PsychroTables, PeakWithoutCoolingDataWritesOnlyTheHeatingTables) {
    Design().SetForPeakHour(7, true);
    // A peak month of 0 means there is no cooling peak. As the options ask for the peak hour, the
    // July record from SetUp must not be used in its place.
    Peak(0, 0);
    auto h = FullRecord();
    // Marks the heating record: 10.0 in the table can only come from here, as the cooling record
    // has 95.
    h.VentDB = 10;
    StoreState(0, 0, h);
    StoreZone(1, 0, 0, designload::HourlyZoneRecord{});
    EXPECT_FALSE(Make(false));
    EXPECT_TRUE(Content().body.empty()) << "the cooling call writes nothing";
    EXPECT_TRUE(Make(true));
    auto p = Paragraphs();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0], "WINTER DESIGN HEATING");
    EXPECT_EQ(Tables()[0][3][2], "10.0");
}

TEST_F(PsychroTables, TitlesFollowTheDataShown) {
    struct Case {
        bool peak;
        int month, hour;
        std::string title;
    };
    // Month 0 without the peak shows the heating record: titled as heating, not as a cooling
    // day of "Des Htg".
    for (const Case& c : {Case{false, 0, 15, "WINTER DESIGN HEATING"},
                          Case{false, 7, 0, "July DESIGN COOLING DAY, 0000"},
                          Case{false, 7, 23, "July DESIGN COOLING DAY, 2300"},
                          Case{true, 0, 0, "August DESIGN COOLING DAY, 1600"}}) {
        SCOPED_TRACE(c.title);
        NewSection();
        // With the peak flag on, the month and hour of the options are ignored: the last case has
        // 0 and 0 there and is still titled August 1600, from the stored peak. With it off, that
        // same peak has no effect.
        Design().SetForPeakHour(7, c.peak);
        Design().SetMonth(7, static_cast<std::int16_t>(c.month));
        Design().SetHour(7, static_cast<std::int16_t>(c.hour));
        Peak(8, 16);
        // The record is stored at the hour the writer will look up. Month 0 goes to the heating
        // design, whatever the hour.
        StoreState(c.peak ? 8 : c.month, c.peak ? 16 : c.hour, FullRecord());
        ASSERT_TRUE(Make());
        ASSERT_FALSE(Paragraphs().empty());
        EXPECT_EQ(Paragraphs()[0], c.title);
    }
}

TEST_F(PsychroTables, AnUncoveredMonthSaysSoInPlaceOfTables) {
    Design().SetMonth(7, 7);
    // SetUp stored a record for 07:00 only, so July has results but not at this hour.
    Design().SetHour(7, 15);
    // The call still reports success, because the message counts as content for the section.
    ASSERT_TRUE(Make());
    EXPECT_TRUE(Tables().empty()) << "no table of zeros";
    auto p = Paragraphs();
    ASSERT_EQ(p.size(), 4u);
    // The message stands in the fourth paragraph, where the TABLE 1 heading is otherwise written.
    EXPECT_EQ(p[3], "No design results are available for July 1500.");
    // The colour is written in blue, green, red order, so FF in the last place is full red.
    EXPECT_NE(Dump().find("&H0000FF]No design results"), std::string::npos) << "in red";
}

TEST_F(PsychroTables, FailingZoneRecordsGiveOneBox) {
    Air().General().SetNumberOfZones(3);
    Air().Zone(2).SetName("Lab");
    Air().Zone(3).SetName("Hall");
    // Zone 1 has results; zones 2 and 3 have none: eight value cells of each fail.
    Boxes().Expect("No design results for zone 2", vbOK);
    ASSERT_TRUE(Make());
    auto t = Tables();
    ASSERT_EQ(t.size(), 2u);
    // Four header rows and three zones: a zone without results keeps its row and its name, and the
    // zones around it are still written.
    ASSERT_EQ(t[1].size(), 4u + 3u);
    EXPECT_EQ(t[1][5][0], "Lab");
    EXPECT_EQ(t[1][5][1], "") << "the cell that failed stays empty";
    EXPECT_EQ(t[1][4][2], "Off");
}

TEST_F(PsychroTables, ZoneTables) {
    designload::HourlyZoneRecord z{};
    z.OpMode = 1;
    z.DB = 75;
    z.SH = 0.0093f;
    z.SupplyCFM = 1000;
    z.VentCFM = 150;
    // There is no latent value in the record; the table derives it as 12000 - 9000 = 3000.
    z.TermCoolTot = 12000;
    z.TermCoolSens = 9000;
    z.CoolCoilSHOut = 0.0081f;
    z.ZoneCond = -2500;
    z.SensLoad = 8000;
    z.CO2Level = 800;
    // Zone 1 already exists, so this replaces the zero record from SetUp and adds no zone. Both
    // layouts below are made from this one record.
    StoreZone(1, 7, 7, z);
    // Equipment class 6: a heading row and six component rows per zone.
    Air().General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    Air().General().SetSystemType(SystemType::FourPipeFanCoil);
    ASSERT_TRUE(Make());
    auto t = Tables();
    ASSERT_EQ(t.size(), 2u);
    ASSERT_EQ(t[1].size(), 3u + 7u);
    EXPECT_EQ(t[1][3][0], "Office   ( Cooling )");
    // The ventilation row fills only its airflow cell; cells that do not apply show a dash, not a
    // zero.
    EXPECT_EQ(t[1][4], (std::vector<std::string>{"    Ventilation Air", "-", "-", "-", "150", "-",
                                                 "-", "-"}));
    EXPECT_EQ(t[1][6][0], "    Cooling Coil Outlet");
    EXPECT_EQ(t[1][6][6], "9000");
    EXPECT_EQ(t[1][6][7], "3000") << "latent: total less sensible";
    EXPECT_EQ(t[1][7][3], "0.00810") << "heating coil rows show the cooling coil outlet humidity";
    // The zone conditioning value keeps its sign in the table.
    EXPECT_EQ(t[1][9][6], "-2500");
    // Any other class: one conditions row per zone under four header rows.
    NewSection();
    Air().General().SetEquipmentClass(EquipmentClass::Undefined);
    Air().General().SetSystemType(SystemType::VAV);
    ASSERT_TRUE(Make());
    t = Tables();
    ASSERT_EQ(t[1].size(), 4u + 1u);
    EXPECT_EQ(t[1][3][1], "(BTU/hr)");
    // The mode prints as the word for OpMode 1, and the last two cells are 0 because the record's
    // remaining fields were left at zero.
    EXPECT_EQ(t[1][4], (std::vector<std::string>{"Office", "8000", "Cooling", "-2500", "75.0",
                                                 "1000", "800", "0", "0"}));
}

}  // namespace m44::qzt::testing
