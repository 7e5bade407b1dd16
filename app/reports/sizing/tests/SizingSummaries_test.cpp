// The sizing summaries written into an open section from a hand-set design result: values in
// both unit systems against hand-worked conversions (NIST factors), the gates and headings of
// the blocks, the markers of results not given, and the faults the reports now survive.
#include "app/reports/sizing/SizingSummaries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/core/AppState.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/CSysReports.h"
#include "app/reports/DesignBodies.h"
#include "app/reports/frmReport.h"
#include "app/reports/sizing/RegisterSizing.h"
#include "app/reports/tests/UnitWords.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "engines/design_load/results/ResultRecords.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/db/Database.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/SpaceData.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

namespace fs = std::filesystem;
using designload::CDesignLoad;

// A plain, case-sensitive substring test with no regard to position, so it also serves the
// negative checks. Where the order of two texts matters, InOrder is the one to use.
bool Has(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// Every part appears, in this order.
::testing::AssertionResult InOrder(const std::string& s, const std::vector<std::string>& parts) {
    // The first occurrence at or after this point is taken. A text that also turns up earlier in
    // the report can therefore match too soon, so the expected lists name the block heading before
    // the lines that belong to it.
    std::size_t at = 0;
    for (const auto& p : parts) {
        const std::size_t found = s.find(p, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: " << p << "\n" << s;
        // The search goes on behind the match, not at it. A part listed twice, such as the two "@
        // 11.1 K" cells of the terminal table, thus needs two separate occurrences, and one cell
        // cannot satisfy both.
        at = found + p.size();
    }
    return ::testing::AssertionSuccess();
}

std::size_t Count(const std::string& s, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after a hit, so overlapping hits would count separately.
    // The texts counted in these tests cannot overlap themselves, which makes the result the
    // number of plain occurrences.
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

// Fixture for the bodies called directly, without the report driver. A test calls MakeSystem,
// fills the results through SS(), TS() and Space(), and then calls Run, which returns the section
// as text. The three accessors dereference the load object, which is null until MakeSystem or the
// test itself creates it. SI() may come before or after MakeSystem, since the records hold
// inch-pound values in both unit systems.
class SizingReports : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application state comes first because the derived units, the report object and the
        // file paths below are all set up on it. The viewer must exist before the report object,
        // which takes a reference to it.
        state = std::make_unique<AppState>(ui.Host());
        RegisterDerivedUnits(*state);
        viewer = std::make_unique<frmReport>(ui.Host(), ReportViewerServices{});
        r = std::make_unique<CSysReports>(*state, *viewer);
        r->SetLemvor(&state->input.UnitCaption());
        r->InitNameTables(true);
        project = std::make_unique<designload::testing::DesignLoadProject>(dir.path());
        // The weather record is a copy, so the changed name counts only once it has been saved
        // back. The blanks around the name are deliberate: the reports are expected to print
        // "Philadelphia, Pennsylvania" without them.
        items::WeatherData w = project->CityWeather();
        w.SetLocationName(" Pennsylvania ");
        project->SaveWeather(w);
        // The reports find the design weather through this path. UnloadableWeatherLeavesOneRedLine
        // overwrites the same file, which lies in the temporary project folder of the running
        // test.
        state->paths.g_szDesignWeatherFile = project->Path("QZT42DWT.DAT");
        state->paths.g_szIndexDb = project->Path("QZT42INX.MDB");
        Sys().SetDatabase(project->Db());
    }
    void SI() {
        // Nothing in this fixture switches back to inch-pound. A test that covers both systems
        // must do its inch-pound half first, as the loops over {0, 1} do.
        state->input.UnitCaption().UnitType(1);
        RegisterDerivedUnits(*state);
        r->InitNameTables(true);  // the space sizing name takes the caption of the run
    }
    // This is the system the report object itself holds, and MakeSystem hands the same one to the
    // load object. A value set here therefore reaches both, even after MakeSystem has returned.
    items::AirSystemData& Sys() { return r->AirSystem(); }

    // A VAV system (class 5) of `zones` zones, each with the given spaces; then the results
    // objects sized for it.
    void MakeSystem(long type, long equipmentClass, const std::vector<std::vector<int>>& zones) {
        // An empty inner list makes a zone without spaces. The type and class arrive as stored
        // numbers and go through KindFromStored. Tests call this function repeatedly: the load
        // object is new after each call, but the air system is the same object, so zone sizing
        // values, which are not touched here, have to be set again or cleared by the test.
        auto& g = Sys().General();
        // The padding checks trimming: the report must print "North Wing VAV" directly after the
        // tab.
        g.SetName("  North Wing VAV  ");
        g.SetSystemType(KindFromStored<SystemType>(type));
        g.SetEquipmentClass(KindFromStored<EquipmentClass>(equipmentClass));
        g.SetNumberOfZones(static_cast<std::int16_t>(zones.size()));
        auto& sz = Sys().SizingData();
        sz.SetFloorArea(12000.0f);
        sz.SetAirflowSizingMethod(m44::AirflowSizingMethod::ZonePeakByCoincidentSpaces);
        sz.SetFirstCalcMonth(6);
        sz.SetLastCalcMonth(9);
        sz.SetSizingDataMode(m44::SizingDataMode::Calculated);
        // These two differences appear in the water flow labels, as "@ 10.0 °F rise" and "@ 20.0
        // °F drop". In SI they read 5.6 K and 11.1 K, being divided by 1.8 without the 32 degree
        // offset of a temperature.
        sz.SetChilledWaterDeltaT(10.0f);
        sz.SetHotWaterDeltaT(20.0f);
        sz.SetCoolingSupplyTemp(55.0f);
        sz.SetSupplyAirflow(10000.0f);
        sz.SetHotDeckAirflow(3000.0f);
        for (std::size_t z = 0; z < zones.size(); ++z) {
            // Zones and space positions count from 1, the vectors from 0, hence the + 1 here and
            // below.
            auto& zone = Sys().Zone(static_cast<int>(z) + 1);
            zone.SetName("Zone " + std::to_string(z + 1));
            zone.SetSpaceCount(static_cast<std::int16_t>(zones[z].size()));
            for (std::size_t k = 0; k < zones[z].size(); ++k) {
                // The value comes first and the position second, in this call and in the
                // multiplier call. Swapping them compiles without complaint, as both are integers.
                zone.SetSpaceIndex(static_cast<std::int16_t>(zones[z][k]), static_cast<int>(k) + 1);
                zone.SetSpaceMultiplier(1, static_cast<int>(k) + 1);
            }
        }
        // The load object is made only after the zones and spaces stand, because the counts read
        // right below depend on the system it is given.
        load = std::make_shared<CDesignLoad>();
        load->SetAirSystem(r->AirSystemPtr());
        // TS() dereferences the terminal record, so one is supplied for each zone.
        // MissingTerminalResultsGiveOneBoxAndTheRestIsWritten takes them away again to see how the
        // report copes.
        for (long z = 1; z <= load->TSZones().Count(); ++z)
            load->TSZones().Item(z)->SetTerminalSizing(
                std::make_shared<designload::CCTerminalSizing>());
        // The same for the spaces: Space() dereferences these records. They start empty, so a test
        // sets just the fields its expected cells rest on.
        for (long z = 1; z <= load->DLZones().Count(); ++z) {
            auto& spaces = load->DLZones().Item(z)->DLSpaces();
            for (long k = 1; k <= spaces.Count(); ++k)
                spaces.Item(k)->SetSpace(std::make_shared<designload::CCSpace>());
        }
        // The report shares this object with the fixture. Results that a test writes after this
        // call still show in the next Run, with no need to hand the object over again.
        r->SetDesignLoad(load);
    }
    designload::CCSSAir& SS() { return *load->SSAir(); }
    designload::CCTerminalSizing& TS(int z) {
        // The number counts from 1 and is narrowed to the 16-bit type the container takes.
        return *load->TSZone(static_cast<std::int16_t>(z))->TerminalSizing();
    }
    designload::CCSpace& Space(int z, int k) {
        return *load->DLZone(static_cast<std::int16_t>(z))
                    ->DLSpace(static_cast<std::int16_t>(k))
                    ->Space();
    }

    // The central cooling coil of the worked record: 10,000 CFM from 80/67 F to 55/54 F.
    void CoolingCoil() {
        auto& s = SS();
        s.SetCoolCoilUsed(true);
        s.SetCoolCoilTot(390.5f);   // 4746.6 x 10,000 x (0.011169 - 0.008631) + 270.0
        // With the total above this gives the sensible heat ratio the tests look for: 270.0 /
        // 390.5 = 0.691. Both loads scale alike, so the ratio is the same in SI.
        s.SetCoolCoilSens(270.0f);  // 1.08 x 10,000 x 25
        s.SetCoolCoilCFM(10000.0f);
        s.SetCoolCoilBlkCFM(11000.0f);
        s.SetCoolCoilMaxCFM(12000.0f);
        s.SetCoolCoilAreaPerLoad(12000.0f / (390.5f / 12.0f));          // 368.76 ft2/ton
        s.SetCoolCoilLoadPerArea(390500.0f / 12000.0f);                 // 32.54 Btu/h.ft2
        s.SetCoolCoilGPM(390500.0f * 7.48f / (60.0f * 62.3f * 10.0f));  // 78.14 gpm
        // Month and hour make the text "Jul 1500". They also select the outdoor air state, which
        // is why the weather below is filled for exactly month 7 and hour 15.
        s.SetCoolCoilMonth(7);
        s.SetCoolCoilHour(15);
        s.SetCoolCoilDBIn(80.0f);
        s.SetCoolCoilWBIn(67.0f);
        s.SetCoolCoilDBOut(55.0f);
        s.SetCoolCoilWBOut(54.0f);
        s.SetCoolCoilADP(52.0f);
        s.SetCoolCoilBypass(0.12f);
        s.SetResultingRH(48);
        // The count matches the zones of the system, giving "3 of 3 OK" in normal colour. Any
        // other count, lower or higher, is expected in red.
        s.SetNumZonesOK(Sys().General().NumberOfZones());
        s.SetMaxZoneTempDev(0.0f);
        // The fan peaks an hour after the coil, so the texts tell the two sources apart: the coil
        // CFM line must say Jul 1500, while the block CFM line takes the fan's time and says Jul
        // 1600.
        s.SetSupplyFanMonth(7);
        s.SetSupplyFanHour(16);
        load->Weather()->SetDB(7, 15, 92.0f);
        load->Weather()->SetWB(7, 15, 74.0f);
        // The winter pair is the outdoor state shown for a cooling coil that peaks at the heating
        // design condition. The precool coil of SystemSummaryTimesMarkersAndChecks reads it as
        // "10.0 / 8.0 °F".
        load->Weather()->SetWinterDB(10.0f);
        load->Weather()->SetWinterWB(8.0f);
    }
    // The central heating coil: 3,000 CFM from 55.0 to 101.3 F (1.08 x 3,000 x 46.3 = 150.0).
    void HeatingCoil() {
        auto& s = SS();
        s.SetHeatCoilUsed(true);
        s.SetHeatCoilTot(150.0f);
        s.SetHeatCoilCFM(3000.0f);
        s.SetHeatCoilMaxCFM(3000.0f);
        // 150,000 / (500 x 20) is exactly 15.00. The added 0.01 makes the expected 15.01 provable
        // as the stored flow, because a flow worked out again from load and temperature drop would
        // print 15.00.
        s.SetHeatCoilGPM(150000.0f / (500.0f * 20.0f) + 0.01f);  // 15.01 gpm at 20 F
        s.SetHeatCoilLoadPerArea(150000.0f / 12000.0f);
        s.SetHeatCoilDBIn(55.0f);
        s.SetHeatCoilDBOut(101.3f);
        // Month 0 stands for the heating design condition: the time then reads "Des Htg" and the
        // hour is not shown.
        s.SetHeatCoilMonth(0);
        s.SetHeatCoilHour(0);
    }
    // A supply fan of 10,000 CFM at 12.23 psia and 4.888 kW, 2.5 in. wg; a return fan
    // without a static pressure; a 1,000 CFM humidifier of 10 lb/hr; 1,500 CFM outdoor air.
    void FansAndAir() {
        auto& s = SS();
        s.SetSupplyFanUsed(true);
        s.SetSupplyFanStdCFM(10000.0f * 12.23f / 14.696f);
        // 10,000 / 12,000 = 0.833, printed as 0.83 CFM/ft².
        s.SetSupplyFanFlowPerArea(10000.0f / 12000.0f);
        s.SetSupplyFanKW(4.888f);
        s.SetSupplyFanBHP(4.888f / 0.7457f);
        s.SetSupplyFanStatic(2.5f);
        s.SetReturnFanUsed(true);
        s.SetReturnFanCFM(10000.0f);
        s.SetReturnFanStdCFM(10000.0f * 12.23f / 14.696f);
        s.SetReturnFanKW(2.0f);
        s.SetReturnFanBHP(2.0f / 0.7457f);
        // A negative static pressure means that none was given. The block then ends without a "Fan
        // static" line, so the supply fan's line is the single one in the report.
        s.SetReturnFanStatic(-1.0f);
        s.SetReturnFanMonth(7);
        s.SetReturnFanHour(16);
        s.SetHumidUsed(true);
        s.SetHumidStmFlow(10.0f);
        s.SetHumidCFM(1000.0f);
        s.SetHumidAirMassFlow(1000.0f * 0.075f * 60.0f);  // 4,500 lb/hr at sea level
        s.SetHumidGain(0.0022f);
        s.SetHumidMonth(0);
        s.SetVentDataUsed(true);
        s.SetDesignVentCFM(1500.0f);
        // The ratio is taken over 10,000 ft², not over the system's 12,000 ft², which would give
        // 0.125. The expected 0.15 thus shows that the stored ratio is printed, not one divided
        // anew.
        s.SetDesignVentCFMperSqft(1500.0f / 10000.0f);
        s.SetDesignVentCFMperPerson(1500.0f / 100.0f);
    }

    // Opens a section, runs the body, returns the section body's dump.
    std::string Run(void (*body)(CSysReports&), const std::string& file = "A1SSS.RTF") {
        // The section must be open while the body writes, and the document defaults are set after
        // it is opened. The file name decides what the section is called in the temporary folder,
        // where the conversion tests pick it up after this function has returned.
        bool ok = false;
        r->DocumentObject()->BeginSection(file, dir.Str(), "Title", "Project", "Company", "QZT",
                                          "4.2", 1, ok);
        // A function that returns a value cannot use the ASSERT macros, so a failed opening is
        // recorded here and the run goes on.
        EXPECT_TRUE(ok);
        r->SetDocumentDefaults();
        body(*r);
        // The dump is taken before EndSection, while the document still has a current section to
        // read.
        std::string d = report::DumpSection(*r->DocumentObject()->CurrentSection());
        r->DocumentObject()->EndSection(true, 0);
        return d;
    }
    static std::string Body(const std::string& dump) {
        // Cuts away the section header, so that titles and page settings there cannot satisfy a
        // check meant for the body. The 5 is the length of the marker with its newline, which the
        // dump must contain. Orientation stands in the header and has to be checked on the uncut
        // dump.
        return dump.substr(dump.find("BODY\n") + 5);
    }

    // Members are destroyed in reverse order. The report object goes before the viewer and the
    // state it was built on, and the host, which both of those use, goes last. Keep the
    // declarations in this order.
    forms::testing::FormTestHost ui;
    m44::testing::TempDir dir;
    std::unique_ptr<AppState> state;
    std::unique_ptr<frmReport> viewer;
    std::unique_ptr<CSysReports> r;
    std::unique_ptr<designload::testing::DesignLoadProject> project;
    std::shared_ptr<CDesignLoad> load;
};

// ---------------------------------------------------------------- air system sizing summary

TEST_F(SizingReports, SystemSummaryInInchPound) {
    // The zones have no spaces, since this report prints just their number. The sizes come from
    // the three worked records that follow.
    MakeSystem(8, 5, {{}, {}, {}});
    CoolingCoil();
    HeatingCoil();
    FansAndAir();
    const std::string s = Body(Run(MakeSystemSizingSummary));
    // In the expected texts "\\t" is a backslash and a letter t, which is how the dump writes a
    // tab. "Total coil load" is listed twice because the report gives the load in tons first and
    // then in MBH.
    EXPECT_TRUE(InOrder(
        s,
        {"Air System Information", "Air System Name\\tNorth Wing VAV", "Equipment Class\\tCW AHU",
         "Air System Type\\tVAV", "Number of zones\\t3", "Floor Area\\t12000.0 ft²",
         "Location\\tPhiladelphia, Pennsylvania", "Sizing Calculation Information",
         "Zone and Space Sizing Method:", "Zone CFM\\tPeak zone sensible load",
         "Space CFM\\tCoincident space loads", "Calculation Months\\tJun to Sep",
         "Sizing Data\\tCalculated", "Central Cooling Coil Sizing Data",
         // 390.5 MBH / 12 = 32.54 tons
         "Total coil load\\t32.5 Tons", "Total coil load\\t390.5 MBH",
         "Sensible coil load\\t270.0 MBH", "Coil CFM at Jul 1500\\t10000 CFM",
         "Max block CFM at Jul 1600\\t11000 CFM", "Sum of peak zone CFM\\t12000 CFM",
         "Sensible heat ratio\\t0.691", "ft²/Ton\\t368.8", "BTU/hr/ft²\\t32.5",
         "Water flow @ 10.0 °F rise\\t78.14 GPM", "Load occurs at\\tJul 1500",
         "OA DB / WB\\t92.0 / 74.0 °F", "Entering DB / WB\\t80.0 / 67.0 °F",
         "Leaving DB / WB\\t55.0 / 54.0 °F", "Coil ADP\\t52.0 °F", "Bypass Factor\\t0.120",
         "Resulting RH\\t48 %", "Design supply temp.\\t55.0 °F", "Zone T-stat Check\\t3 of 3 OK",
         "Max zone temperature deviation\\t0.0 °F", "Central Heating Coil Sizing Data",
         "Max coil load\\t150.0 MBH", "Coil CFM at Des Htg\\t3000 CFM", "Max coil CFM\\t3000 CFM",
         "Water flow @ 20.0 °F drop\\t15.01 GPM", "Load occurs at\\tDes Htg", "BTU/hr/ft²\\t12.5",
         "Ent. DB / Lvg DB\\t55.0 / 101.3 °F", "Humidifier Sizing Data",
         "Max steam flow at Des Htg\\t10.00 lb/hr", "Airflow Rate\\t1000 CFM",
         "Air mass flow\\t4500.00 lb/hr", "Moisture gain", "Supply Fan Sizing Data",
         // 10,000 x 12.23 / 14.696 = 8321.99; 4.888 / 0.7457 = 6.555
         "Actual max CFM at Jul 1600\\t10000 CFM", "Standard CFM\\t8322 CFM",
         "Actual max CFM/ft²\\t0.83 CFM/ft²", "Fan motor BHP\\t6.55 BHP", "Fan motor kW\\t4.89 kW",
         "Fan static\\t2.50 in. wg.", "Return Fan Sizing Data",
         "Actual max CFM at Jul 1600\\t10000 CFM", "Outdoor Ventilation Air Data",
         "Design airflow CFM\\t1500 CFM", "CFM/ft²\\t0.15 CFM/ft²",
         "CFM/person\\t15.00 CFM/person"}));
    // The return fan has no static pressure: its block closes after the kW line.
    EXPECT_EQ(Count(s, "Fan static"), 1u);
    EXPECT_FALSE(Has(s, "Precool")) << "blocks whose component is not used leave nothing";
    EXPECT_FALSE(Has(s, "Hot Deck"));
    // The bracket in front of a text is the dump's note of its font, size, style and colour, so
    // this line checks the look of the heading as well as its words.
    EXPECT_TRUE(Has(s, "[Arial 9 b &HFF0000]Central Cooling Coil Sizing Data"));
}

TEST_F(SizingReports, SystemSummaryInSI) {
    // The same worked records follow as in the inch-pound test. They keep their inch-pound
    // numbers, so what is tested is the conversion at the moment of printing.
    SI();
    MakeSystem(8, 5, {{}, {}, {}});
    CoolingCoil();
    HeatingCoil();
    FansAndAir();
    const std::string s = Body(Run(MakeSystemSizingSummary));
    // Two kinds of temperature conversion meet here. A state loses 32 first, so 92.0 °F becomes
    // (92 - 32) / 1.8 = 33.3 °C, while a difference is only scaled, so 10 °F becomes 5.6 K.
    EXPECT_TRUE(InOrder(s, {"Floor Area\\t1114.8 m²",  // 12,000 x 0.09290304
                            "Zone L/s",
                            "Central Cooling Coil Sizing Data",
                            "Total coil load\\t114.4 kW",       // 390.5 x 0.29307107
                            "Sensible coil load\\t79.1 kW",     // 270.0 x 0.29307107
                            "Coil L/s at Jul 1500\\t4719 L/s",  // 10,000 x 0.47194745
                            "Sensible heat ratio\\t0.691",
                            "m²/kW\\t9.7",                         // 368.76 x 0.09290304 / 3.516853
                            "W/m²\\t102.7",                        // 32.54 x 3.154591
                            "Water flow @ 5.6 K rise\\t4.93 L/s",  // 78.14 x 0.0630902
                            "OA DB / WB\\t33.3 / 23.3 °C",
                            "Entering DB / WB\\t26.7 / 19.4 °C",
                            "Leaving DB / WB\\t12.8 / 12.2 °C",
                            "Max coil load\\t44.0 kW",  // 150 x 0.29307107
                            "Coil L/s at Des Htg\\t1416 L/s",
                            "Water flow @ 11.1 K drop\\t0.95 L/s",
                            "Ent. DB / Lvg DB\\t12.8 / 38.5 °C",
                            "Max steam flow at Des Htg\\t4.54 kg/hr",  // 10 x 0.45359237
                            "Air mass flow\\t2041.17 kg/hr",           // 4,500 x 0.45359237
                            "Standard L/s\\t3928 L/s",                 // 8321.99 x 0.47194745
                            "Fan motor shaft power\\t4.89 kW",         // 6.555 BHP x 0.7456999
                            "Fan static\\t623 Pa",                     // 2.5 x 249.0889
                            "Design airflow L/s\\t708 L/s",            // 1,500 x 0.47194745
                            "L/s/m²\\t0.76 L/s/m²",                    // 0.15 x 5.08
                            "L/s/person\\t7.08 L/s/person"}));         // 15 x 0.47194745
    EXPECT_FALSE(Has(s, "Tons")) << "no tons line in SI";
    // No label or unit of the SI report is an inch-pound unit of the unit table.
    EXPECT_EQ(InchPoundCaptionsIn(s), std::vector<std::string>{});
}

TEST_F(SizingReports, SystemSummaryGatesHeadingsAndMessages) {
    // The headings depend on the equipment class. Class 6 has plain cooling and heating coils with
    // ventilation and exhaust fans, where class 5 has precool and preheat coils with supply and
    // return fans.
    struct Case {
        long equipmentClass;
        const char *precool, *preheat, *supply, *ret;
    };
    for (const Case& c : {Case{6, "Cooling Coil Sizing Data", "Heating Coil Sizing Data",
                               "Ventilation Fan Sizing Data", "Exhaust Fan Sizing Data"},
                          Case{5, "Precool Coil Sizing Data", "Preheat Coil Sizing Data",
                               "Supply Fan Sizing Data", "Return Fan Sizing Data"}}) {
        SCOPED_TRACE(c.equipmentClass);
        // Each round starts from a new load object, so fields not set below hold their initial
        // values and nothing carries over from the round before.
        MakeSystem(c.equipmentClass == 6 ? 16 : 6, c.equipmentClass, {{}});
        auto& s = SS();
        s.SetCoolCoilUsed(true);  // zero loads: the red messages
        s.SetHeatCoilUsed(true);
        s.SetPrecoolUsed(true);
        s.SetPreheatUsed(true);
        s.SetSupplyFanUsed(true);
        // Month -1 means that no time is known: the label must end at "Actual max CFM" with no "at
        // ...". The return fan below has month 0 and must say "at Des Htg". The hot deck fan gets
        // no month and is expected to read the same.
        s.SetSupplyFanMonth(-1);
        s.SetSupplyFanStatic(-1.0f);
        s.SetSupplyFan2Used(true);
        s.SetReturnFanUsed(true);
        s.SetReturnFanMonth(0);
        s.SetReturnFanStatic(-1.0f);
        const std::string out = Body(Run(MakeSystemSizingSummary));
        // For class 6 the precool heading "Cooling Coil Sizing Data" is also the tail of "Central
        // Cooling Coil Sizing Data". It is still a sound check, as the search has already passed
        // the central heating message and can only meet the later block.
        EXPECT_TRUE(
            InOrder(out, {"Central Cooling Coil Sizing Data",
                          "[Arial 8 b &H0000FF]No central cooling coil loads occurred during this "
                          "calculation.",
                          "Central Heating Coil Sizing Data",
                          "No central heating coil loads occurred during this calculation.",
                          c.precool, "No cooling coil loads occurred during this calculation.",
                          c.preheat, "No heating coil loads occurred during this calculation.",
                          c.supply, "Actual max CFM\\t", "Hot Deck Supply Fan Sizing Data",
                          "Actual max CFM at Des Htg\\t", c.ret, "Actual max CFM at Des Htg\\t"}));
        EXPECT_FALSE(Has(out, "Sensible heat ratio")) << "no ratio of a zero load";
        EXPECT_FALSE(Has(out, "Humidifier"));
        EXPECT_FALSE(Has(out, "Outdoor Ventilation Air Data"));
    }
}

TEST_F(SizingReports, SystemSummaryTimesMarkersAndChecks) {
    MakeSystem(8, 5, {{}, {}});
    CoolingCoil();
    // The reference stays good for both runs of this test because MakeSystem is not called again.
    // After another MakeSystem it would point into the replaced load object.
    auto& s = SS();
    // A flow of -1 means not calculated and prints N/A. The precool coil below has a flow of 0,
    // which is a real result and prints "0.00 GPM".
    s.SetCoolCoilGPM(-1.0f);
    s.SetNumZonesOK(1);  // 1 of 2: the warning colour
    // The block CFM line takes its time from the supply fan. Without a fan month the label is just
    // "Max block CFM".
    s.SetSupplyFanMonth(-1);
    s.SetPrecoolUsed(true);  // a peak at the heating condition reads as the central coil's
    s.SetPrecoolTot(30.0f);
    s.SetPrecoolSens(30.0f);
    // Month 0 outranks the hour, so the 7 set next must not appear. The load time, the coil CFM
    // label and the outdoor air state all have to follow the heating design condition.
    s.SetPrecoolMonth(0);
    s.SetPrecoolHour(7);
    s.SetPrecoolGPM(0.0f);
    std::string out = Body(Run(MakeSystemSizingSummary));
    EXPECT_TRUE(
        InOrder(out, {"Max block CFM\\t11000", "Water flow @ 10.0 °F rise\\tN/A\n",
                      "[Arial 8 &H0000FF]Zone T-stat Check\\t1 of 2 OK", "Precool Coil Sizing Data",
                      "Coil CFM at Des Htg", "Sensible heat ratio\\t1.000", "rise\\t0.00 GPM",
                      "Load occurs at\\tDes Htg", "OA DB / WB\\t10.0 / 8.0 °F"}));
    // More zones passing than there are is as suspect as fewer: red either way.
    s.SetNumZonesOK(3);
    // An hour the weather summary does not hold shows "-", not a converted 0.
    s.SetCoolCoilHour(24);
    // The second half of the block CFM rule: month 0 adds "at Des Htg" to the label, where the -1
    // of the first run added nothing.
    s.SetSupplyFanMonth(0);
    out = Body(Run(MakeSystemSizingSummary));
    EXPECT_TRUE(Has(out, "[Arial 8 &H0000FF]Zone T-stat Check\\t3 of 2 OK"));
    // Hour 24 has no weather value, so the line carries one dash in place of the pair. The time
    // label is independent of the weather and still prints the hour times 100, as Jul 2400.
    EXPECT_TRUE(Has(out, "OA DB / WB\\t-\n"));
    EXPECT_TRUE(Has(out, "Max block CFM at Des Htg\\t"));
    EXPECT_TRUE(Has(out, "Coil CFM at Jul 2400"));
}

TEST_F(SizingReports, SizingInformationByMethodMonthsAndMode) {
    // The last four fields are the texts expected for the first four. Methods 1 to 3 share the
    // zone text and 4 differs, while the space text is the same for 3 and 4. A last month before
    // the first, 11 to 2, is a range across the new year and prints as it stands. Mode 1 is
    // "Calculated"; 0 and 2 both count as modified by the user.
    struct Case {
        long method, first, last, mode;
        const char *zone, *space, *months, *data;
    };
    const Case cases[] = {
        {1, 11, 2, 1, "Peak zone sensible load", "Zone CFM/ft²", "Nov to Feb", "Calculated"},
        {3, 1, 12, 2, "Peak zone sensible load", "Individual peak space loads", "Jan to Dec",
         "User-Modified"},
        {4, 6, 9, 0, "Sum of space airflow rates", "Individual peak space loads", "Jun to Sep",
         "User-Modified"},
        {2, 6, 9, 1, "Peak zone sensible load", "Coincident space loads", "Jun to Sep",
         "Calculated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        MakeSystem(8, 5, {{}});
        auto& sz = Sys().SizingData();
        // This replaces the method, months and mode that MakeSystem has just put in, so it has to
        // come after that call.
        sz.SetAirflowSizingMethod(m44::KindFromStored<m44::AirflowSizingMethod>(c.method));
        sz.SetFirstCalcMonth(c.first);
        sz.SetLastCalcMonth(c.last);
        sz.SetSizingDataMode(m44::KindFromStored<m44::SizingDataMode>(c.mode));
        const std::string out = Body(Run(MakeSystemSizingSummary));
        // The newline closes the first two values, so a longer text that merely begins the same
        // way would not pass.
        EXPECT_TRUE(InOrder(out, {std::string("Zone CFM\\t") + c.zone + "\n",
                                  std::string("Space CFM\\t") + c.space + "\n",
                                  std::string("Calculation Months\\t") + c.months,
                                  std::string("Sizing Data\\t") + c.data}));
    }
}

TEST_F(SizingReports, UnloadableWeatherLeavesOneRedLine) {
    // The system and its coil results are complete, so the weather alone can be the reason that
    // nothing but the message is written.
    MakeSystem(8, 5, {{1}});
    CoolingCoil();
    // The stream is a temporary and is closed at the end of this statement. The damaged text is
    // therefore on disk before the first body runs.
    std::ofstream(state->paths.g_szDesignWeatherFile, std::ios::trunc) << "damaged";
    // Both bodies have the same signature, so the list holds plain function pointers that Run
    // accepts.
    for (auto body : {&MakeSystemSizingSummary, &MakeZoneSizingSummary}) {
        const std::string out = Body(Run(body));
        // The whole body is compared, not a part of it: any heading or half-written block next to
        // the message would fail the test.
        EXPECT_EQ(out,
                  "  P left: [Arial 8 &H0000FF]The design weather data could not be loaded, so "
                  "this report cannot be shown.\n");
    }
}

// ---------------------------------------------------------------- zone sizing summary

// One zone of 20.0 MBH at 75 F room and 55 F supply over 500 ft2: 20,000 / (1.08 x 20)
// = 925.93 CFM.
void WorkedZone(items::AirSystemData& sys, int z) {
    // Zone numbers count from 1. The floor area completes the worked example: 925.93 / 500 = 1.85
    // CFM/ft². The figures live in the air system, while the time of peak comes from the terminal
    // record, which the caller sets through TS().
    auto& zs = sys.ZoneSizing(z);
    zs.SetMaxCoolingLoad(20.0f);
    zs.SetSupplyAirflow(20000.0f / (1.08f * 20.0f));
    zs.SetMinimumAirflow(300.0f);
    zs.SetMaxHeatingLoad(8.0f);
    zs.SetFloorArea(500.0f);
}

TEST_F(SizingReports, ZoneSizingDataInBothUnitSystems) {
    // Inch-pound runs first because SI() cannot be undone. MakeSystem then builds new results for
    // the second round.
    for (int system : {0, 1}) {
        SCOPED_TRACE(system);
        if (system == 1) SI();
        MakeSystem(8, 5, {{}, {}});
        WorkedZone(Sys(), 1);
        WorkedZone(Sys(), 2);
        // Without a floor area there is no airflow per area. Zone 2 must show a dash in that
        // column, not the result of a division by zero.
        Sys().ZoneSizing(2).SetFloorArea(0.0f);
        TS(1).SetCoolingMonth(7);
        TS(1).SetCoolingHour(15);
        TS(2).SetCoolingMonth(0);
        const std::string out = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
        if (system == 0) {
            EXPECT_TRUE(InOrder(
                out,
                {"Zone Sizing Data", "\"Zone Name\"", "\"(MBH)\"",  "\"(CFM)\"",    "\"(CFM)\"",
                 "\"Load\"",         "\"(MBH)\"",     "\"(ft²)\"",  "\"CFM/ft²\"",  "\"Zone 1\"",
                 "\"20.0\"",         "\"926\"",       "\"300\"",    "\"Jul 1500\"", "\"8.0\"",
                 "\"500.0\"",        "\"1.85\"",      "\"Zone 2\"", "\"Des Htg\"",  "\"-\""}));
        } else {
            // 20 x 0.29307107 = 5.86; 925.93 x 0.47194745 = 436.99; 1.8519 x 5.08 = 9.41.
            EXPECT_TRUE(InOrder(
                out, {"\"(kW)\"", "\"(L/s)\"", "\"(m²)\"", "\"L/s/m²\"", "\"Zone 1\"", "\"5.9\"",
                      "\"437\"", "\"142\"", "\"Jul 1500\"", "\"2.3\"", "\"46.5\"", "\"9.41\""}));
        }
        // The two blocks of system information follow each other without a blank line.
        EXPECT_TRUE(InOrder(out, {"Location\\t", "Sizing Calculation Information"}));
        // Only the text between the two block titles is examined. A paragraph with nothing in it
        // appears in the dump as "P left: " followed directly by the newline.
        EXPECT_FALSE(Has(
            out.substr(out.find("Location"), out.find("Sizing Calculation") - out.find("Location")),
            "P left: \n"));
    }
}

TEST_F(SizingReports, MissingTerminalResultsGiveOneBoxAndTheRestIsWritten) {
    MakeSystem(8, 5, {{}, {}, {}});
    for (int z = 1; z <= 3; ++z) WorkedZone(Sys(), z);
    // One size other than zero is enough for the terminal table to be printed. Without it the
    // report would write its red message, and the failing water flow cells would not be reached.
    Sys().ZoneSizing(1).SetReheatCoilCapacity(12.0f);
    // MakeSystem has supplied these records, so they are removed afterwards to stand for results
    // that are missing.
    for (long z = 1; z <= 3; ++z) load->TSZones().Item(z)->SetTerminalSizing(nullptr);
    // The expected box has to be announced before the run that shows it.
    ui.Boxes().Expect("Object variable");
    const std::string out = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
    ui.Boxes().VerifyAllShown();
    // ASSERT stops the test here, because the next lines read the first entry of the history and
    // need it to exist.
    ASSERT_EQ(ui.Boxes().History().size(), 1u) << "one box, not one per failed cell";
    // Three zones each fail once for the time of peak and twice for the water flows in the
    // terminal table: 3 + 6 = 9. The steps are counted and reported together in one box, and the
    // cells that failed stay empty.
    EXPECT_TRUE(Has(ui.Boxes().History()[0].prompt, "9 steps"))
        << "3 times of peak and 6 water flows: " << ui.Boxes().History()[0].prompt;
    // The zones' other cells, the terminal table and the space block are written.
    EXPECT_TRUE(InOrder(out, {"\"Zone 1\"", "\"20.0\"", "\"926\"", "\"300\"", "\"\"", "\"8.0\"",
                              "Zone Terminal Sizing Data", "\"Zone 1\"", "\"12.0\"", "\"\"",
                              "Space Loads and Airflows"}));
}

TEST_F(SizingReports, ZoneTerminalTableAndItsGates) {
    // The flag `terminal` says whether the zone terminal block is expected, `units` whether the
    // two terminal unit tables are. The pairs cover either one alone and, for type 2 with class 6,
    // both together.
    struct Case {
        long type, equipmentClass;
        bool terminal, units;
    };
    const Case cases[] = {{8, 5, true, false},  {1, 2, true, false},  {11, 4, true, false},
                          {6, 5, false, false}, {7, 5, false, true},  {16, 6, false, true},
                          {2, 6, true, true},   {12, 6, false, true}, {17, 6, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.equipmentClass));
        MakeSystem(c.type, c.equipmentClass, {{}});
        const std::string out = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
        EXPECT_EQ(Has(out, "Zone Terminal Sizing Data"), c.terminal);
        EXPECT_EQ(Has(out, "Terminal Unit Sizing Data - Cooling"), c.units);
        EXPECT_EQ(Has(out, "Terminal Unit Sizing Data - Heating, Fan, Ventilation"), c.units);
        if (c.terminal) {
            // no sizes at all: the red message instead of the table
            EXPECT_TRUE(Has(out,
                            "[Arial 9 &H0000FF]No Zone Terminal Sizing Data "
                            "required for this system."))
                << out;
        }
        EXPECT_TRUE(Has(out, "Space Loads and Airflows")) << "every system ends with its spaces";
    }
    MakeSystem(8, 5, {{}, {}});
    // 5 CFM x 0.47194745 = 2.36 L/s, printed as "2". It also brings up the table, with a row for
    // zone 2 although its fan airflow is 0.
    Sys().ZoneSizing(1).SetTerminalFanAirflow(5.0f);  // one non-zero size makes the table
    // Four combinations of the two water flow columns: -1 gives a dash, 0 gives "0.00", and a real
    // flow is converted. A missing value and a zero must stay distinguishable.
    TS(1).SetHeatingGPM(-1.0f);
    TS(1).SetSpaceHtgGPM(0.0f);
    TS(2).SetHeatingGPM(2.0f);  // 2 gpm x 0.0630902 = 0.13 L/s
    TS(2).SetSpaceHtgGPM(-1.0f);
    // The loop above checks headings in inch-pound, so the switch waits until here. It may follow
    // the data because the conversion takes place when the report is written.
    SI();
    const std::string out = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
    EXPECT_TRUE(InOrder(
        out, {"\"Reheat\"", "\"Mixing\"", "\"Box Fan\"", "\"L/s\"", "\"Airflow\"", "\"@ 11.1 K\"",
              "\"@ 11.1 K\"", "\"Zone 1\"", "\"0.0\"", "\"-\"", "\"0.0\"", "\"0.00\"", "\"2\"",
              "\"Zone 2\"", "\"0.0\"", "\"0.13\"", "\"0.0\"", "\"-\"", "\"0\""}));
}

TEST_F(SizingReports, TerminalUnitTablesAndTheirDashes) {
    for (long type : {16L, 7L}) {
        // Both types run with class 6 and the same numbers. What differs between the two expected
        // lists is thus due to the system type alone.
        SCOPED_TRACE(type);
        MakeSystem(type, 6, {{}});
        auto& t = TS(1);
        t.SetCoolingCoilTot(24.0f);
        t.SetCoolingCoilSens(18.0f);
        t.SetCoolingCoilEntDB(78.0f);
        t.SetCoolingCoilEntWB(65.0f);
        t.SetCoolingCoilLvgDB(56.0f);
        t.SetCoolingCoilLvgWB(54.0f);
        t.SetCoolingCoilGPM(-1.0f);
        t.SetCoolingCoilMonth(0);
        t.SetCoolingCoilHour(7);
        t.SetHeatingCoilTot(0.0f);
        // -1 marks a state that does not exist. The load and the water flow of the same coil are
        // 0, and they are printed as "0.0" and "0.00".
        t.SetHeatingCoilEntDB(-1.0f);  // the unit has no heating coil
        t.SetHeatingCoilLvgDB(-1.0f);
        t.SetHeatingGPM(0.0f);
        t.SetFanMotorBHP(0.25f);
        t.SetFanMotorKW(0.2f);
        Sys().ZoneSizing(1).SetSupplyAirflow(800.0f);
        // 120 is the last cell expected in both tables. Type 7 shows it although the fan cells
        // before it are dashes.
        Sys().ZoneSizing(1).SetTerminalFanAirflow(120.0f);
        const std::string out = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
        if (type == 16) {
            // The entering and leaving states share one cell each, dry bulb before wet bulb. The
            // dash after them is the cooling water flow of -1, and "Des Htg" comes from month 0 in
            // spite of the hour 7.
            EXPECT_TRUE(
                InOrder(out, {"\"@ 10.0 °F\"",   "\"Zone 1\"",      "\"24.0\"",
                              "\"18.0\"",        "\"78.0 / 65.0\"", "\"56.0 / 54.0\"",
                              "\"-\"",           "\"Des Htg\"",     "HEATING COIL SIZING DATA",
                              "FAN SIZING DATA", "\"VENT\"",        "\"@20.0 °F\"",
                              "\"Zone 1\"",      "\"0.0\"",         "\"-\"",
                              "\"0.00\"",        "\"800\"",         "\"0.250\"",
                              "\"0.200\"",       "\"120\""}));
        } else {  // four-pipe induction: no unit air states or fan
            EXPECT_TRUE(
                InOrder(out, {"\"Zone 1\"", "\"24.0\"", "\"18.0\"", "\"-\"", "\"-\"", "\"-\"",
                              "\"Des Htg\"", "HEATING COIL SIZING DATA", "\"Zone 1\"", "\"0.0\"",
                              "\"-\"", "\"0.00\"", "\"-\"", "\"-\"", "\"-\"", "\"120\""}));
        }
        // The negative marks must have become dashes everywhere, including cells that the lists
        // above do not name.
        EXPECT_FALSE(Has(out, "-1.0")) << "a coil the unit lacks never shows as -1";
    }
}

// Brake horsepower has no SI unit: the SI table shows the fan's shaft power in kW
// (0.25 hp x 0.7457 kW/hp = 0.186 kW) beside the motor's own kW, never "BHP".
TEST_F(SizingReports, TerminalFanShaftPowerInKilowattsInSI) {
    MakeSystem(16, 6, {{}});
    TS(1).SetFanMotorBHP(0.25f);
    TS(1).SetFanMotorKW(0.2f);
    Sys().ZoneSizing(1).SetSupplyAirflow(800.0f);
    SI();
    const std::string out = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
    // The cooling table comes first and has units of its own, so the check starts at the heating
    // and fan heading. Should that heading be missing, substr throws and the test fails.
    const std::string block = out.substr(out.find("Terminal Unit Sizing Data - Heating"));
    EXPECT_TRUE(InOrder(
        block, {"\"Fan\"", "\"Fan\"", "\"Shaft\"", "\"Motor\"", "\"Zone Name\"", "\"(L/s)\"",
                "\"(kW)\"", "\"(kW)\"", "\"(L/s)\"", "\"Zone 1\"", "\"0.186\"", "\"0.200\""}))
        << block;
    EXPECT_FALSE(Has(block, "BHP")) << block;
    // Only the cells' texts (quoted in the dump), not the dump's border marks.
    std::string texts;
    // Quotes come in pairs, one opening and one closing a cell text. Going on behind the closing
    // quote keeps it from being taken as the opening of the next text, and an unpaired quote ends
    // the loop.
    for (std::size_t at = block.find('"'); at != std::string::npos; at = block.find('"', at)) {
        const std::size_t end = block.find('"', at + 1);
        if (end == std::string::npos) break;
        texts += block.substr(at + 1, end - at - 1) + "\n";
        at = end + 1;
    }
    // The check of the system summary, applied to cell texts alone, because the layout notes of
    // the dump could themselves look like a unit.
    EXPECT_EQ(InchPoundCaptionsIn(texts), std::vector<std::string>{}) << texts;
}

TEST_F(SizingReports, SpaceLoadsNamesTimesAndMultipliers) {
    items::SpaceData a;
    a.New();
    a.SetName("Office 101");
    // Add returns the index under which the project lists the space. The zones refer to spaces by
    // that index, so it is kept for MakeSystem.
    const std::int16_t ia = project->Add(a);
    items::SpaceData b;
    b.New();
    b.SetName("Lobby");
    const std::int16_t ib = project->Add(b);
    // Zone 2 is empty. Zone 3 uses the first space again and has an unused slot, 0, as well as 77,
    // an index that the project does not list.
    MakeSystem(8, 5, {{ia, ib}, {}, {ia, 0, 77}});
    // Multiplier 3 for position 2, the lobby. The first space keeps the 1 that MakeSystem gave it,
    // so the column shows both values.
    Sys().Zone(1).SetSpaceMultiplier(3, 2);
    auto& s1 = Space(1, 1);
    s1.SetClgSensible(20.0f);
    s1.SetAirFlow(925.93f);
    s1.SetHeatingLoad(8.0f);
    s1.SetFloorArea(500.0f);
    // The hour is printed with two leading digits and two zeros, so January at 7 reads "Jan 0700".
    // The month values used below are 0 for "Des Htg" and -1 for "N/A".
    s1.SetDesignMonth(1);
    s1.SetDesignHour(7);
    Space(1, 2).SetDesignMonth(0);
    Space(3, 1).SetDesignMonth(-1);
    // The result record sits at position 3, because the unused slot before it keeps its place. Its
    // name is the only one there is for index 77, and the trailing blanks must be dropped before
    // it is printed.
    Space(3, 3).SetName("Old Storage  ");
    Space(3, 3).SetDesignMonth(12);
    const std::string out = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
    const std::string block = out.substr(out.find("Space Loads and Airflows"));
    EXPECT_TRUE(InOrder(
        block,
        {"\"     Space Name\"", "\"Mult.\"", "\"(MBH)\"", "\"CFM/ft²\"", "\"Zone 1\" b i &H800080",
         "\"     Office 101\"", "\"1\"", "\"20.0\"", "\"Jan 0700\"", "\"926\"", "\"8.0\"",
         "\"500.0\"", "\"1.85\"", "\"     Lobby\"", "\"3\"", "\"Des Htg\"",
         "\"-\"",  // no floor area
         "\"Zone 2\" b i &H800080", "\"Zone 3\" b i &H800080", "\"     Office 101\"", "\"N/A\"",
         // an index the project no longer lists: the name the results carry
         "\"     Old Storage\"", "\"Dec 0000\""}));
    // 3 heading rows, 3 zone rows and 4 listed spaces (the empty slot is not a row).
    EXPECT_EQ(Count(block, "    ROW"), 10u) << "the space table is the last of the section";
}

// ---------------------------------------------------------------- ventilation sizing summary

// An ASHRAE analysis: Z 0.250, X = 250 / 1,400 = 0.179, Y = X / (1 + X - Z) = 0.192, so
// 0.192 x 1,400 = 269 CFM are required.
void WorkedAnalysis(designload::CCSSAir& s) {
    const float x = 250.0f / 1400.0f;
    const float y = x / (1.0f + x - 0.25f);
    // Unlike zones and spaces, the two analysis columns count from 0. Column 0 is the system with
    // terminal boxes full open, at 10,000 CFM, and column 1 the system at minimum flow, at 4,000
    // CFM. Airflow and critical space differ between them so that mixed-up columns would show,
    // while the fractions are the same.
    for (std::int16_t i : {0, 1}) {
        s.SetZFraction(i, 0.25f);
        s.SetXFraction(i, x);
        s.SetYFraction(i, y);
        s.SetReqdOACFM(i, y * 1400.0f);
        s.SetZoneSizingCFM(i, i == 0 ? 10000.0f : 4000.0f);
        s.SetCriticalSpace(i, i == 0 ? "Conference  " : "Lab");
    }
    // 1,500 CFM lies above the 269 CFM the analysis requires. The summary must therefore print two
    // airflows, the one corrected for exhaust air and the design rate. Callers that need other
    // figures overwrite them after this call.
    s.SetDesignVentCFM(1500.0f);
    s.SetUncorrVentCFM(250.0f);
}

// A space of 500 ft2 at 0.06 CFM/ft2 with 10 people at 5 CFM each: 30 + 50 = 80 CFM.
void WorkedVentSpace(designload::CCSpace& sp) {
    sp.SetName("Office 101");
    sp.SetFloorArea(500.0f);
    sp.SetMaxOccupancy(10.0f);
    sp.SetVentCFMSqft(0.06);
    sp.SetVentCFMPerson(5.0);
    // The fixed airflow and the percentage are zero, so the space's need is made up of the area
    // and occupancy parts alone.
    sp.SetVentCFM(0.0);
    sp.SetVentPct(0.0);
    sp.SetAirFlow(925.93f);
    sp.SetMinAirflow(300.0f);
    // 80 / 925.93 = 0.0864, the share at full airflow. Against the minimum of 300 CFM it would be
    // 0.267, so the expected "0.086" shows that the stored fraction is printed.
    sp.SetZFraction(0.0864f);
    sp.SetVentAirflow(86.0f);
}

TEST_F(SizingReports, VentilationSummaryAnalysisAndSpaceTable) {
    for (int system : {0, 1}) {
        SCOPED_TRACE(system);
        if (system == 1) SI();
        MakeSystem(11, 5, {{1}});
        // The method exists twice, in the air system and in the result record. Both are set alike
        // here, as they would disagree otherwise.
        Sys().Ventilation().SetSizingMethod(VentilationSizingMethod::MultipleSpaces);
        WorkedAnalysis(SS());
        SS().SetVentSizingMethod(VentilationSizingMethod::MultipleSpaces);
        // The design condition picks the supply column of the space table. With terminals at
        // minimum the heading is "Minimum" and the totals row shows the 4,000 CFM of column 1, not
        // the 10,000 of column 0.
        SS().SetVentDesCondition(VentilationDesignCondition::TerminalsAtMinimum);
        WorkedVentSpace(Space(1, 1));
        // This overwrites the multiplier 1 from MakeSystem. A multiplier of 0 leaves its cell
        // empty.
        Sys().Zone(1).SetSpaceMultiplier(0, 1);
        const std::string dump = Run(MakeVentilationSummary, "A1VSZ.RTF");
        // The orientation is part of the section header, so it is looked for before Body cuts the
        // header off.
        EXPECT_TRUE(Has(dump, "landscape"));
        const std::string out = Body(dump);
        const bool ip = system == 0;
        // Airflows convert with 0.47194745, for instance 300 CFM to 141.6 L/s. Rates per area
        // convert with 5.08, so 0.06 CFM/ft² becomes 0.305 and prints as "0.30".
        EXPECT_TRUE(InOrder(out, {"1. Summary",
                                  "Ventilation Sizing Method\\tASHRAE Std 62-2001",
                                  "Design Condition\\tTerminal boxes at minimum flow",
                                  ip ? "Corrected for Exhaust Air\\t1500 CFM"
                                     : "Corrected for Exhaust Air\\t708 L/s",
                                  ip ? "Design Ventilation Airflow Rate\\t269 CFM"
                                     : "Design Ventilation Airflow Rate\\t127 L/s",
                                  ip ? "Uncorrected Outdoor Airflow Rate\\t250 CFM"
                                     : "Uncorrected Outdoor Airflow Rate\\t118 L/s",
                                  "2. ASHRAE Std 62 Analysis Details",
                                  "\"Sizing Data For:\"",
                                  "\"Sizing Data For:\"",
                                  "\"Terminal boxes full open\"",
                                  "\"Terminal boxes at minimum flow\"",
                                  "\"Conference\"",
                                  "\"Lab\"",
                                  "\"0.250\"",
                                  "\"0.250\"",
                                  "\"0.179\"",
                                  "\"0.179\"",
                                  "\"0.192\"",
                                  "\"0.192\"",
                                  ip ? "\"269\"" : "\"127\"",
                                  "3. Space Ventilation Analysis Table",
                                  "\"Zone Name / Space Name\"",
                                  "\"Zone 1\"",
                                  "\"    Office 101\"",
                                  "\"\"",  // multiplier 0 prints nothing
                                  ip ? "\"500.0\"" : "\"46.5\"",
                                  "\"10.0\"",
                                  ip ? "\"300.0\"" : "\"141.6\"",
                                  ip ? "\"5.00\"" : "\"2.36\"",
                                  ip ? "\"0.06\"" : "\"0.30\"",
                                  ip ? "\"80.0\"" : "\"37.8\"",
                                  "\"0.086\"",
                                  "\"Totals (incl. Space Multipliers)\"",
                                  ip ? "\"4000.0\"" : "\"1887.8\""}));
        // 12 columns: minimum supply, ratio and corrected; every row as wide.
        EXPECT_EQ(Count(out, "\"Supply Air\""), 1u) << "only the column of the design condition";
        EXPECT_TRUE(Has(out, "\"Minimum\""));
        EXPECT_TRUE(Has(out, "\"Ratio 'Z'\""));
    }
}

TEST_F(SizingReports, VentilationSummaryLinesBlocksAndColumns) {
    // After the inputs come five flags, one for each text that may or may not appear: design
    // condition, corrected airflow, design airflow, uncorrected airflow and analysis. Then follow
    // the number in front of the space table's title and the number of its columns.
    struct Case {
        long type, equipmentClass;
        int method;
        bool common;
        float design, uncorrected;
        bool condition, corrected, plain, uncorr, analysis;
        int spaceBlock;
        int columns;
    };
    // The corrected line appears where the design airflow exceeds its reference: 900 against 800
    // for method 0, or 900 against 269 with the analysis. It stays away when the two are equal,
    // 800 and 800, and when the design is lower, 200 against 269.
    const Case cases[] = {
        // sum of spaces: no analysis, the table is block 2, 10 columns
        {8, 5, 0, false, 900.0f, 800.0f, false, true, true, false, false, 2, 10},
        {8, 5, 0, false, 800.0f, 800.0f, false, false, true, false, false, 2, 10},
        // terminal units without a common system: no airflow lines, no analysis
        {16, 6, 1, false, 900.0f, 800.0f, false, false, false, false, false, 2, 12},
        {16, 6, 1, true, 900.0f, 800.0f, false, true, true, false, false, 2, 12},
        // tempering and induction systems: no uncorrected line, the analysis stays
        {6, 5, 2, false, 200.0f, 800.0f, false, false, true, false, true, 3, 12},
        {1, 5, 1, false, 200.0f, 800.0f, false, false, true, true, true, 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.method));
        MakeSystem(c.type, c.equipmentClass, {{}});
        Sys().Ventilation().SetSizingMethod(KindFromStored<VentilationSizingMethod>(c.method));
        Sys().Ventilation().SetCommonVentSystem(c.common);
        WorkedAnalysis(SS());
        // These two lines replace the 1,500 and 250 CFM that WorkedAnalysis has just written, so
        // the order matters.
        SS().SetDesignVentCFM(c.design);
        SS().SetUncorrVentCFM(c.uncorrected);
        SS().SetVentSizingMethod(KindFromStored<VentilationSizingMethod>(c.method));
        const std::string out = Body(Run(MakeVentilationSummary, "A1VSZ.RTF"));
        EXPECT_EQ(Has(out, "Design Condition"), c.condition);
        EXPECT_EQ(Has(out, "Corrected for Exhaust Air"), c.corrected);
        EXPECT_EQ(Has(out, "Design Ventilation Airflow Rate\\t"), c.plain);
        EXPECT_EQ(Has(out, "Uncorrected Outdoor Airflow Rate"), c.uncorr);
        EXPECT_EQ(Has(out, "ASHRAE Std 62 Analysis Details"), c.analysis);
        // The blocks are numbered as printed: the space table is number 3 after an analysis block
        // and moves up to 2 when there is none.
        EXPECT_TRUE(Has(out, std::to_string(c.spaceBlock) + ". Space Ventilation Analysis Table"));
        if (c.corrected) {
            // The reference: the uncorrected airflow, or the analysis's required 269 CFM.
            EXPECT_TRUE(
                InOrder(out, {"Corrected for Exhaust Air\\t900 CFM",
                              c.method == 0 ? "Design Ventilation Airflow Rate\\t800 CFM"
                                            : "Design Ventilation Airflow Rate\\t269 CFM"}));
        }
        // The totals row: one cell per column.
        const std::string totals = out.substr(out.find("Totals (incl."));
        // The search runs backwards from the label to the start of its row, and the row is then
        // cut at the end of the line. Cells are parted by "] [", so a row of 12 columns holds 11
        // of these marks.
        const std::string row = out.substr(out.rfind("ROW", out.find("Totals (incl.")));
        EXPECT_EQ(Count(row.substr(0, row.find('\n')), "] ["),
                  static_cast<std::size_t>(c.columns - 1));
        (void)totals;
    }
    // One value column for a method that is not 1 on a variable-volume system.
    MakeSystem(8, 5, {{}});
    // Only the system's method is set; the result record, new from MakeSystem, keeps its initial
    // one. The single column is thus expected on the strength of the system's setting.
    Sys().Ventilation().SetSizingMethod(VentilationSizingMethod::MultipleSpacesMaxOnly);
    WorkedAnalysis(SS());
    const std::string out = Body(Run(MakeVentilationSummary, "A1VSZ.RTF"));
    EXPECT_TRUE(Has(out, "\"Terminal boxes full open\""));
    EXPECT_FALSE(Has(out, "\"Terminal boxes at minimum flow\""));
}

TEST_F(SizingReports, NoTableIsWiderThanThePage) {
    std::vector<int> spaces;
    for (const char* name : {"A", "B", "C"}) {
        items::SpaceData sp;
        sp.New();
        sp.SetName(name);
        spaces.push_back(project->Add(sp));
    }
    MakeSystem(8, 5, {{spaces[0], spaces[1]}, {spaces[2]}});
    // Without a size other than zero the terminal table would be replaced by a message, and its
    // width would go unmeasured.
    Sys().ZoneSizing(1).SetReheatCoilCapacity(1.0f);
    SS().SetVentSizingMethod(VentilationSizingMethod::MultipleSpaces);
    for (auto [body, file] : {std::pair{&MakeZoneSizingSummary, "A1ZSS.RTF"},
                              std::pair{&MakeVentilationSummary, "A1VSZ.RTF"}}) {
        SCOPED_TRACE(file);
        // The steps of Run are repeated here because the test needs the open section's tables and
        // page width, not their text.
        bool ok = false;
        auto& d = *r->DocumentObject();
        d.BeginSection(file, dir.Str(), "Title", "Project", "Company", "QZT", "4.2", 1, ok);
        r->SetDocumentDefaults();
        body(*r);
        // The width is read after the body has run, since the ventilation body turns its section
        // to landscape.
        const double page = d.PageWidth();
        for (const auto& b : d.CurrentSection()->Content().body)
            if (const auto* t = std::get_if<report::Table>(&b.content))
                for (const auto& row : t->rows) {
                    // A row reaches from the table's left indent over the sum of its cell widths.
                    // Each row is measured by itself, as rows may be divided differently, and the
                    // tiny allowance covers rounding in the sum.
                    double width = t->leftIndent;
                    for (const auto& c : row.cells) width += c.width;
                    EXPECT_LE(width, page + 1e-9);
                }
        d.EndSection(true, 0);
    }
}

// ---------------------------------------------------------------- a calculated system

// Humidity ratio (lb/lb) from dry and wet bulb (F) at pressure p (psia), worked as by hand
// with the ASHRAE Handbook of Fundamentals (2017, ch. 1): the saturation pressure over water
// (eq. 6, inch-pound constants), Ws at the wet bulb, and eq. 35.
double HandW(double p, double db, double wb) {
    // The formula needs absolute temperature, so the wet bulb goes to degrees Rankine. The
    // constants hold for saturation over liquid water, which limits the helper to wet bulbs above
    // freezing.
    const double T = wb + 459.67;
    const double pws =
        std::exp(-1.0440397e4 / T - 11.294650 - 2.7022355e-2 * T + 1.2890360e-5 * T * T -
                 2.4780681e-9 * T * T * T + 6.5459673 * std::log(T));
    const double ws = 0.621945 * pws / (p - pws);
    // A quick check of the formula: with equal dry and wet bulb the subtracted term vanishes and
    // the remaining factors cancel, as 0.444 - 1 = -0.556, which leaves the saturation value.
    return ((1093.0 - 0.556 * wb) * ws - 0.240 * (db - wb)) / (1093.0 + 0.444 * db - wb);
}

// The number after the tab of the first data line whose label starts with `label`, at or
// after `from`; the second of "a / b" when `second`.
double Shown(const std::string& s, const std::string& label, std::size_t from = 0,
             bool second = false) {
    // In the dump a text follows directly on the closing bracket of its format. With the bracket
    // in the search, a label counts only where the text begins with it, not inside a longer one.
    std::size_t at = s.find("]" + label, from);
    if (at == std::string::npos) ADD_FAILURE() << "no line " << label;
    // ADD_FAILURE marks the test as failed but does not leave the function. Returning 0 here keeps
    // the offsets below from being worked out from a position that was not found.
    if (at == std::string::npos) return 0.0;
    // The tab is two characters in the dump, hence the 2; the 3 below is the length of " / ". stod
    // then reads the number and stops at the unit behind it.
    at = s.find("\\t", at) + 2;
    if (second) at = s.find(" / ", at) + 3;
    return std::stod(s.substr(at));
}

TEST_F(SizingReports, ACalculatedVavSystemShowsPhysicallyConsistentCoils) {
    // Two large rooms of 3 W/ft2 of equipment with 0.15 CFM/ft2 of outdoor air, and a
    // perimeter office that needs heat.
    std::vector<std::int16_t> spaces = {
        project->EquipmentSpace("Office 1", 4000.0f, 3.0f, 8, 18, 0.15f, 2),
        project->EquipmentSpace("Office 2", 3000.0f, 3.0f, 8, 18, 0.15f, 2),
        project->PerimeterOffice("Office 3", 9)};
    auto system = project->System(SystemType::VAV, {{spaces[0]}, {spaces[1]}, {spaces[2]}});
    system->SetWorkFolder(dir.Str());
    system->SetFilePrefix("A");
    // The system is saved before the run and again after it, so that the sizing data the
    // calculation wrote into it are on disk when the fixture's own system is loaded.
    ASSERT_TRUE(system->Save());
    CDesignLoad calc;
    calc.SetAirSystem(system);
    calc.Setup(project->Common());
    ASSERT_TRUE(calc.Calculate());
    ASSERT_TRUE(calc.Save());
    ASSERT_TRUE(system->Save());  // with the sizing data the run wrote
    // The report reads the system and its results as the design run loads them.
    auto& sys = Sys();
    // Folder and prefix must be those used for saving, and the parts to load are named before Load
    // is called.
    sys.SetWorkFolder(dir.Str());
    sys.SetFilePrefix("A");
    sys.SetLoadParts(items::aspAll);
    ASSERT_TRUE(sys.Load(system->Index()));
    // This second load object is filled from the saved files and never calculates. The report is
    // therefore tested on results that have been through storage.
    load = std::make_shared<CDesignLoad>();
    load->SetAirSystem(r->AirSystemPtr());
    load->Setup(project->Common());
    ASSERT_TRUE(load->Load());
    r->SetDesignLoad(load);

    const std::string s = Body(Run(MakeSystemSizingSummary));
    const double p = 14.68;  // the sample city's site pressure, psia
    // Cooling coil: sensible 1.08 x CFM x dT (at the site pressure), total adds
    // 4746.6 x CFM x dW of the shown states, and agrees with 4.5 x CFM x dh.
    const std::size_t cool = s.find("Central Cooling Coil Sizing Data");
    // The position serves as the starting point for the searches below, so the test cannot go on
    // without it.
    ASSERT_NE(cool, std::string::npos) << s;
    const double cfm = Shown(s, "Coil CFM at", cool);
    const double sens = Shown(s, "Sensible coil load", cool);
    // The second total line is in MBH (the first in tons).
    const double tot = Shown(s, "Total coil load", s.find("Total coil load", cool) + 1);
    const double dbIn = Shown(s, "Entering DB / WB", cool),
                 wbIn = Shown(s, "Entering DB / WB", cool, true);
    const double dbOut = Shown(s, "Leaving DB / WB", cool),
                 wbOut = Shown(s, "Leaving DB / WB", cool, true);
    // With no airflow the hand values would be zero and the relative tolerances with them, leaving
    // comparisons that say nothing.
    ASSERT_GT(cfm, 0.0);
    // The factor 1.08 belongs to standard air at 14.696 psia. Scaling it to the site gives 1.08 x
    // 14.68 / 14.696 = 1.0788. The latent and enthalpy factors are scaled in the same way.
    const double rhoCp = 1.08 * p / 14.696;
    // Btu/h divided by 1,000 gives MBH, the unit of the shown loads.
    const double handSens = rhoCp * cfm * (dbIn - dbOut) / 1000.0;
    EXPECT_NEAR(sens, handSens, 0.01 * handSens);
    const double dW = HandW(p, dbIn, wbIn) - HandW(p, dbOut, wbOut);
    const double handTot = handSens + 4746.6 * p / 14.696 * cfm * dW / 1000.0;
    EXPECT_NEAR(tot, handTot, 0.015 * handTot);
    auto h = [&](double db, double wb) {
        const double w = HandW(p, db, wb);
        return 0.240 * db + w * (1061.0 + 0.444 * db);
    };
    // The enthalpy form, from the coil's states as the result file holds them: the shown
    // states are those rounded to 0.1 F, and that rounding alone moves this coil's enthalpy
    // drop by up to 0.5 %. The form counts the vapour's heat as 1,061 + 0.444 t Btu/lb (about
    // 1,085 to 1,103 here) where the split above takes 4,746.6 / 4.5 = 1,054.8: this coil, 40 %
    // latent, lies 2.7 % below 4.5 x CFM x dh.
    const designload::SSAirRecord& stored = load->SSAir()->Struct();
    // Printing to one decimal moves a value by at most 0.05. The slightly larger tolerance leaves
    // room for the float representation.
    for (const auto& [shown, held] : {std::pair<double, double>{dbIn, stored.CoolCoilDBIn},
                                      {wbIn, stored.CoolCoilWBIn},
                                      {dbOut, stored.CoolCoilDBOut},
                                      {wbOut, stored.CoolCoilWBOut}})
        EXPECT_NEAR(shown, held, 0.0501);
    const double handEnthalpy = 4.5 * p / 14.696 * cfm *
                                (h(stored.CoolCoilDBIn, stored.CoolCoilWBIn) -
                                 h(stored.CoolCoilDBOut, stored.CoolCoilWBOut)) /
                                1000.0;
    EXPECT_NEAR(tot, handEnthalpy, 0.03 * handEnthalpy);
    // The same section as a PDF that LibreOffice prints of its RTF: the coil lines read back
    // within 3 % of the hand values.
    {
        // The file is the one that Run wrote above under its default name. It is converted in the
        // temporary folder.
        const auto pdf = report::testing::SofficeConvert(dir / "A1SSS.RTF", "pdf", dir.path());
        const std::string text = report::testing::PdfText(pdf);
        // Returns the number after the label and also its position, so that a following search can
        // begin behind it. Whatever lies between label and number in the extracted text, such as
        // spaces or line breaks, is skipped up to a digit or a minus sign.
        auto after = [&](const std::string& label, std::size_t from) {
            const std::size_t at = text.find(label, from);
            EXPECT_NE(at, std::string::npos) << label << "\n" << text;
            if (at == std::string::npos) return std::pair<double, std::size_t>{0.0, from};
            std::size_t k = at + label.size();
            while (k < text.size() &&
                   !(std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == '-'))
                ++k;
            return std::pair<double, std::size_t>{std::stod(text.substr(k)), k};
        };
        const std::size_t coil = text.find("Central Cooling Coil Sizing Data");
        ASSERT_NE(coil, std::string::npos) << text;
        const auto pdfSens = after("Sensible coil load", coil);
        // The second total line is in MBH (the first in tons).
        const auto pdfTons = after("Total coil load", coil);
        // The search starts at the number in tons, behind the first label, so it meets the second
        // line, the one in MBH.
        const auto pdfTot = after("Total coil load", pdfTons.second);
        EXPECT_NEAR(pdfSens.first, handSens, 0.03 * handSens);
        EXPECT_NEAR(pdfTot.first, handTot, 0.03 * handTot);
    }
    // The zone summary of the same results: no error box, a row per zone and per space.
    const std::string z = Body(Run(MakeZoneSizingSummary, "A1ZSS.RTF"));
    EXPECT_TRUE(
        InOrder(z, {"Zone Sizing Data", "Zone Terminal Sizing Data", "Space Loads and Airflows",
                    "\"     Office 1\"", "\"     Office 2\"", "\"     Office 3\""}));
}

TEST_F(SizingReports, ACalculatedSingleZoneSystemShowsAConsistentHeatingCoil) {
    // Eight perimeter offices in one zone: a load large enough that the shown rounding
    // (0.05 MBH, 0.05 F) stays well inside the 1 % asked.
    std::vector<std::int16_t> offices;
    // The second argument takes the odd numbers 1 to 15, one for each of the eight offices.
    for (int k = 1; k <= 8; ++k)
        offices.push_back(project->PerimeterOffice("Office " + std::to_string(k),
                                                   static_cast<std::int16_t>(2 * k - 1)));
    // One inner list holds all the offices, which puts them in a single zone. The system tested
    // before had one list per space and thus three zones.
    auto system = project->System(SystemType::SingleZoneCAV, {offices});
    system->SetWorkFolder(dir.Str());
    system->SetFilePrefix("A");
    ASSERT_TRUE(system->Save());
    CDesignLoad calc;
    calc.SetAirSystem(system);
    calc.Setup(project->Common());
    ASSERT_TRUE(calc.Calculate());
    ASSERT_TRUE(calc.Save());
    ASSERT_TRUE(system->Save());
    // From here on the results are read back into the fixture's own system and a new load object,
    // as in the VAV test, so the printed values come from the saved files.
    auto& sys = Sys();
    sys.SetWorkFolder(dir.Str());
    sys.SetFilePrefix("A");
    sys.SetLoadParts(items::aspAll);
    ASSERT_TRUE(sys.Load(system->Index()));
    load = std::make_shared<CDesignLoad>();
    load->SetAirSystem(r->AirSystemPtr());
    load->Setup(project->Common());
    ASSERT_TRUE(load->Load());
    r->SetDesignLoad(load);
    const std::string s = Body(Run(MakeSystemSizingSummary));
    const double rhoCp = 1.08 * 14.68 / 14.696;
    // Heating coil: 1.08 x CFM x (leaving - entering).
    const std::size_t heat = s.find("Central Heating Coil Sizing Data");
    ASSERT_NE(heat, std::string::npos) << s;
    // The labels are searched from the heating block onwards, because "Coil CFM at" also opens a
    // line of a cooling block.
    const double hCfm = Shown(s, "Coil CFM at", heat);
    const double hLoad = Shown(s, "Max coil load", heat);
    const double ent = Shown(s, "Ent. DB / Lvg DB", heat),
                 lvg = Shown(s, "Ent. DB / Lvg DB", heat, true);
    // A heating load of zero would satisfy the 1 % comparison below without testing anything.
    ASSERT_GT(hLoad, 0.0) << s.substr(heat);
    const double handHeat = rhoCp * hCfm * (lvg - ent) / 1000.0;
    EXPECT_NEAR(hLoad, handHeat, 0.01 * handHeat);
}

// The section files as LibreOffice reads them: the zone summary's grids in order, and the
// ventilation summary on a landscape page. (Each conversion costs seconds: two are enough.)
TEST_F(SizingReports, LibreOfficeReadsTheSectionsBack) {
    MakeSystem(8, 5, {{}, {}});
    WorkedZone(Sys(), 1);
    TS(1).SetCoolingMonth(7);
    TS(1).SetCoolingHour(15);
    // The sum-of-spaces method has no analysis block, so the space table is expected as number 2.
    // It is set in the result record and in the system, as elsewhere.
    SS().SetVentSizingMethod(VentilationSizingMethod::SumOfSpaces);
    Sys().Ventilation().SetSizingMethod(VentilationSizingMethod::SumOfSpaces);
    // The two runs use different file names, so both sections are still in the folder when the
    // conversions start.
    Run(MakeZoneSizingSummary, "A1ZSS.RTF");
    Run(MakeVentilationSummary, "A1VSZ.RTF");
    // Reduces a converted page to its visible text. Tags become one space and runs of white space
    // shrink to one, so neighbouring cells stay apart and the expected texts do not depend on how
    // the page is laid out.
    auto plain = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string out;
        bool tag = false;
        for (char c : html) {
            // The mark is set before the character is copied and cleared after, so neither angle
            // bracket reaches the output.
            if (c == '<') tag = true;
            if (!tag) {
                const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
                if (!(space && !out.empty() && out.back() == ' ')) out += space ? ' ' : c;
            }
            if (c == '>') {
                tag = false;
                if (!out.empty() && out.back() != ' ') out += ' ';
            }
        }
        return out;
    };
    const std::string zss =
        plain(report::testing::SofficeConvert(dir / "A1ZSS.RTF", "html", dir.path()));
    EXPECT_TRUE(InOrder(zss, {"Zone Sizing Data", "Zone Name", "(MBH)", "Zone 1", "20.0", "926",
                              "300", "Jul 1500", "500.0", "1.85", "Space Loads and Airflows"}));
    auto pdf = report::testing::SofficeConvert(dir / "A1VSZ.RTF", "pdf", dir.path());
    // The pair is width and height, in that order, as the comparison below needs.
    const auto size = report::testing::PdfPageSize(pdf, 1);
    EXPECT_GT(size.first, size.second) << "the ventilation summary stands on a landscape page";
    EXPECT_TRUE(InOrder(report::testing::PdfText(pdf, 1), {"1. Summary", "Sum of Space OA Airflows",
                                                           "2. Space Ventilation Analysis Table",
                                                           "Totals (incl. Space Multipliers)"}));
}

TEST(SizingRegistration, FillsTheThreeSizingBodies) {
    ReportDriverServices services;
    RegisterSizingReports(services);
    // The bodies are tested for being filled, not run. Their output is the subject of the fixture
    // tests above.
    EXPECT_TRUE(services.designBodies.systemSizingSummary);
    EXPECT_TRUE(services.designBodies.zoneSizingSummary);
    EXPECT_TRUE(services.designBodies.ventilationSummary);
    EXPECT_FALSE(services.designBodies.systemLoadSummary) << "other families fill theirs";
}

}  // namespace
}  // namespace m44::qzt

// ---------------------------------------------------------------- through the driver

#include "app/reports/tests/ReportRunFixture.h"

namespace m44::qzt::testing {

// Runs the summaries through the report driver, from the choice in the dialog to the sections
// shown. It uses stored results, where SizingReports hands its results to the bodies directly.
class SizingRun : public ReportRun {
  protected:
    // Design results of the system as it now stands: the worked cooling coil.
    void SaveDesignResults(long index) {
        // The callback fills a load object for the given system before it is stored. Fields left
        // out keep their initial values, so the sections to be checked must rest on the cooling
        // coil figures set here.
        StoreDesignResults(index, [](designload::CDesignLoad& dl) {
            auto& s = *dl.SSAir();
            s.SetCoolCoilUsed(true);
            s.SetCoolCoilTot(390.5f);
            s.SetCoolCoilSens(270.0f);
            s.SetCoolCoilCFM(10000.0f);
            s.SetCoolCoilMonth(7);
            s.SetCoolCoilHour(15);
        });
    }
};

TEST_F(SizingRun, EachSummaryInItsSectionAndOnlyTheVentilationSummaryLandscape) {
    // The bodies have to be registered before the driver is started with these services.
    RegisterSizingReports(services);
    StartWithDriver();
    const long a = NewSystem("AHU-1");
    SaveDesignResults(a);
    // The choice of tables is made when the options dialog would open. Four tables are ticked, and
    // the sections with the codes SSS, ZSS, VSZ and ADLS are looked for afterwards.
    onDialog = [](ReportOptions& o) {
        for (std::int16_t i : {0, 1, 8, 2}) o.SystemDesign().SetTableSelected(i, true);
    };
    // The viewer has to be expected before the run; the check on viewerShown afterwards confirms
    // that it came up exactly once.
    ExpectViewer();
    Run(rmDesign, rcSystems, {static_cast<double>(a)});
    ASSERT_EQ(viewerShown, 1);
    // A section is found by its file name, made of "A", the system's index and the code. The bar
    // in front and the newline behind tie the match to the whole name, so index 1 cannot match the
    // file of index 11.
    auto section = [&](const std::string& code) {
        for (const auto& s : shown)
            if (s.find("|A" + std::to_string(a) + code + ".RTF\n") != std::string::npos) return s;
        // The empty text returned after the failure makes the caller's checks fail as well, and
        // the message names the code that was not found.
        ADD_FAILURE() << code << " not shown";
        return std::string();
    };
    const std::string sss = section("SSS"), zss = section("ZSS"), vsz = section("VSZ");
    EXPECT_TRUE(InOrder(sss, {"Air System Sizing Summary for AHU-1", "portrait",
                              "Air System Name\\tAHU-1", "Total coil load\\t390.5 MBH",
                              "Coil CFM at Jul 1500\\t10000 CFM", "Sensible heat ratio\\t0.691"}));
    EXPECT_TRUE(InOrder(zss, {"Zone Sizing Summary for AHU-1", "portrait", "Zone Sizing Data",
                              "Space Loads and Airflows"}));
    EXPECT_TRUE(InOrder(vsz, {"Ventilation Sizing Summary for AHU-1", "landscape", "1. Summary"}));
    // This section is in the same run as the landscape one, so it shows that the orientation
    // applies to one section and does not stick to the document.
    EXPECT_TRUE(Has(section("ADLS"), "portrait")) << "the next section turns back";
}

}  // namespace m44::qzt::testing
