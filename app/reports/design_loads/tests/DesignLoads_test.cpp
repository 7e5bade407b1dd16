// The design load summaries and hourly design-day reports on hand-set design results: cell
// texts against hand-worked values (IP, and SI by the NIST factors), table layout, breaks,
// progress, graph data, and bad data that gives one message per table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/CSysReports.h"
#include "app/reports/DesignBodies.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/design_loads/DesignLoadCommon.h"
#include "app/reports/design_loads/LoadSummaries.h"
#include "app/reports/design_loads/RegisterDesignLoads.h"
#include "app/reports/frmReport.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/forms/Bars.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/report/GraphData.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::designloads::testing {
namespace {

using designload::CCDLSpace;

// NIST conversion factors.
constexpr double kWattPerBtuh = 0.29307107;
constexpr double kM2PerFt2 = 0.09290304;
constexpr double kLpsPerCfm = 0.47194745;
constexpr double kUSiPerIp = 5.678263;
double Celsius(double f) { return (f - 32.0) / 1.8; }
std::string Whole(double v) { return m44::Format(v, "0"); }
std::string OneDecimal(double v) { return m44::Format(v, "0.0"); }

struct Row {
    std::vector<std::string> cells;
    const report::TableRow* source = nullptr;
};

class DesignLoadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state.input.EnsureUnitCnv();
        Units(0);
        viewer = std::make_unique<frmReport>(ui.Host(), ReportViewerServices{});
        rep = std::make_unique<CSysReports>(state, *viewer);
        rep->SetLemvor(&state.input.UnitCaption());
        rep->SetReportOptions(&options);
        auto& a = rep->AirSystem();
        a.General().SetNumberOfZones(2);
        a.General().SetEquipmentClass(EquipmentClass::ChilledWaterAirHandler);
        a.General().SetSystemType(SystemType::VAV);
        a.ReturnFan().SetPresent(true);  // the summary's return fan row is shown
        a.Zone(1).SetName("North Offices");
        a.Zone(1).SetSpaceCount(2);
        a.Zone(1).SetSpaceIndex(11, 1);
        a.Zone(1).SetSpaceIndex(12, 2);
        a.Zone(2).SetName("  Lobby  ");
        a.Zone(2).SetSpaceCount(1);
        a.Zone(2).SetSpaceIndex(13, 1);
        a.Zone(2).SetSpaceMultiplier(3, 1);
        a.Zone(2).SetOccCoolingSetpoint(75.0f);
        a.Zone(2).SetOccHeatingSetpoint(70.0f);
        a.SafetyFactors().SetCoolingSensiblePercent(0.1f);
        a.SafetyFactors().SetCoolingLatentPercent(0.05f);
        a.SafetyFactors().SetHeatingPercent(0.15f);
        a.ReturnPlenum().SetWallHeatGainPercent(0);
        a.ReturnPlenum().SetRoofHeatGainPercent(30);
        a.ReturnPlenum().SetLightingHeatGainPercent(20);
        a.SupplyDuct().SetHeatGainPercent(5);
        dl = std::make_shared<designload::CDesignLoad>();
        dl->SetAirSystem(rep->AirSystemPtr());
        rep->SetDesignLoad(dl);
        // The design weather: dry bulb 50 + month + hour / 10 F, wet bulb 5 F lower; winter
        // -5 F / -6 F.
        auto& w = *dl->Weather();
        for (long m = 1; m <= 12; ++m)
            for (std::int16_t h = 0; h < 24; ++h) {
                w.SetDB(m, h, 50.0f + static_cast<float>(m) + static_cast<float>(h) / 10.0f);
                w.SetWB(m, h, 45.0f + static_cast<float>(m) + static_cast<float>(h) / 10.0f);
            }
        w.SetWinterDB(-5.0f);
        w.SetWinterWB(-6.0f);
        auto& sd = options.SystemDesign();
        for (std::int16_t i = 0; i <= 8; ++i) {
            sd.SetForPeakHour(i, false);
            sd.SetMonth(i, 7);
            sd.SetHour(i, 15);
        }
        Begin();
    }
    void Units(int system) { state.input.UnitCaption().UnitType(system); }
    void Begin() {
        bool ok = false;
        rep->DocumentObject()->BeginSection("A1TEST.RTF", dir.Str(), "Test", "P", "C", "Q", "1", 0,
                                            ok);
        ASSERT_TRUE(ok);
    }
    const std::vector<report::Block>& Body() {
        return rep->DocumentObject()->CurrentSection()->Content().body;
    }
    // Tables of the section, in order, as rows of cell texts.
    std::vector<std::vector<Row>> Tables() {
        std::vector<std::vector<Row>> out;
        for (const auto& b : Body())
            if (auto* t = std::get_if<report::Table>(&b.content)) {
                out.emplace_back();
                for (const auto& r : t->rows) {
                    Row row;
                    row.source = &r;
                    for (const auto& c : r.cells) row.cells.push_back(c.text);
                    out.back().push_back(row);
                }
            }
        return out;
    }
    // T a table, P a paragraph (blank line), B a page break.
    std::string Layout() {
        std::string s;
        for (const auto& b : Body()) {
            if (std::holds_alternative<report::Table>(b.content)) s += 'T';
            if (std::holds_alternative<report::Paragraph>(b.content)) s += 'P';
            if (std::holds_alternative<report::Break>(b.content)) s += 'B';
        }
        return s;
    }
    static const Row* Find(const std::vector<Row>& t, const std::string& label) {
        for (const auto& r : t)
            if (!r.cells.empty() && r.cells[0] == label) return &r;
        return nullptr;
    }
    static int CellsBefore(const std::vector<Row>& t, const std::string& label) {
        int n = 0;
        for (const auto& r : t) {
            if (!r.cells.empty() && r.cells[0] == label) return n;
            n += static_cast<int>(r.cells.size());
        }
        return -1;
    }
    static int CellCount(const std::vector<Row>& t) {
        int n = 0;
        for (const auto& r : t) n += static_cast<int>(r.cells.size());
        return n;
    }
    static std::string Joined(const std::vector<Row>& t) {
        std::string s;
        for (const auto& r : t)
            for (const auto& c : r.cells) s += c + "|";
        return s;
    }
    std::vector<std::string> Prompts() {
        std::vector<std::string> out;
        for (const auto& b : ui.Boxes().History()) out.push_back(b.prompt);
        return out;
    }
    int Progress() { return state.input.Popup().pbBar().Value(); }

    // Results of the system at July 15:00 and at the heating condition.
    void SystemResults() {
        auto& air = *dl->DLAir();
        auto& c = *air.CoolingLoads(7, 15);
        c.SetMonth(7);
        c.SetHour(15);
        c.SetSolarClgSens(1200.4f);
        c.SetWallClgSens(-123.4f);
        c.SetElecClgSens(3412.0f);
        c.SetElecWatts(1000.0f);
        c.SetTotPeople(12.0f);
        c.SetPeopleClgLat(2400.0f);
        c.SetTotClgSens(2345678.0f);
        c.SetTotClgLat(0.4f);
        auto& h = *air.HeatingLoads();
        h.SetWallHtgSens(9000.0f);
        h.SetTotHtgSens(-500.0f);
        auto& d = *air.LoadDetails();
        d.SetGlassArea(10.4f);
        d.SetSkylightArea(10.4f);
        d.SetWallArea(1250.0f);
        auto& sc = *air.SystemClgLoads(7, 15);
        sc.SetZoneSensCond(5000.0f);
        sc.SetSupplyCFM(1000.0f);
        sc.SetSupplyFanSens(850.0f);
        sc.SetTotSystemSens(7000.0f);
        sc.SetTermHtSens(111.0f);
        sc.SetReheatSens(0.0f);
        sc.SetTotCondSens(9999.0f);
        sc.SetHumidLat(77.0f);
        auto& sh = *air.SystemHtgLoads();
        sh.SetSupplyCFM(800.0f);
        sh.SetTermHtSens(-222.0f);
        sh.SetTotCondSens(-8888.0f);
        sh.SetHumidLat(66.0f);
    }
    // The report's copy of the system's parts, then the design of the system calculated and
    // handed to the report; null (and a failure naming the calculator's errors) when it fails.
    std::shared_ptr<designload::CDesignLoad> Calculated(
        designload::testing::DesignLoadProject& p,
        const std::shared_ptr<items::AirSystemData>& system) {
        auto& a = rep->AirSystem();
        a.General() = system->General();
        a.SafetyFactors() = system->SafetyFactors();
        a.ReturnPlenum() = system->ReturnPlenum();
        a.SupplyDuct() = system->SupplyDuct();
        a.SupplyFan() = system->SupplyFan();
        a.ReturnFan() = system->ReturnFan();
        for (int z = 1; z <= system->General().NumberOfZones(); ++z) a.Zone(z) = system->Zone(z);
        auto calc = std::make_shared<designload::CDesignLoad>();
        calc->SetAirSystem(system);
        std::string events;
        calc->OnError.Connect([&events](const ErrorEventArgs& e) {
            events += e.ClassName + " " + e.Method + " " + e.Description + "\n";
        });
        calc->Setup(p.Common());
        if (!calc->Calculate()) {
            ADD_FAILURE() << events;
            return nullptr;
        }
        rep->SetDesignLoad(calc);
        return calc;
    }
    void Flags(bool all) {
        auto& s = *dl->SSAir();
        s.SetSupplyFan2Used(all);
        s.SetCoolCoilUsed(all);
        s.SetHeatCoilUsed(all);
        s.SetPrecoolUsed(all);
        s.SetPreheatUsed(all);
        s.SetTermCoolUsed(all);
        s.SetTermHeatUsed(all);
        s.SetHumidUsed(all);
        s.SetTermReheatUsed(all);
        s.SetZoneHtgUsed(all);
    }

    m44::testing::TempDir dir;
    forms::testing::FormTestHost ui;
    AppState state{ui.Host()};
    std::unique_ptr<frmReport> viewer;
    ReportOptions options;
    std::unique_ptr<CSysReports> rep;
    std::shared_ptr<designload::CDesignLoad> dl;
};

// ---- Air System Design Load Summary ----

TEST_F(DesignLoadsTest, SystemSummaryInInchPound) {
    SystemResults();
    Flags(false);
    MakeSystemLoadSummary(*rep);
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 1u);
    const auto& t = tables[0];
    EXPECT_EQ(CellsBefore(t, "Window & Skylight Solar Loads"), 23);
    EXPECT_EQ(CellCount(t), 225) << "no hot deck, no coil";
    EXPECT_EQ(t[0].cells, (std::vector<std::string>{" ", "DESIGN COOLING", "DESIGN HEATING"}));
    EXPECT_EQ(t[1].cells[1], "COOLING DATA AT Jul 1500");
    EXPECT_EQ(t[1].cells[2], "HEATING DATA AT DES HTG");
    // July 15:00: 50 + 7 + 1.5 = 58.5 F dry bulb, 53.5 F wet bulb.
    EXPECT_EQ(t[2].cells[1], "COOLING OA DB / WB   58.5 °F / 53.5 °F");
    EXPECT_EQ(t[2].cells[2], "HEATING OA DB / WB   -5.0 °F / -6.0 °F");
    EXPECT_EQ(t[4].cells, (std::vector<std::string>{"ZONE LOADS", "Details", "(BTU/hr)", "(BTU/hr)",
                                                    "Details", "(BTU/hr)", "(BTU/hr)"}));
    // 10.4 + 10.4 ft2 is rounded once, after the sum.
    EXPECT_EQ(Find(t, "Window & Skylight Solar Loads")->cells,
              (std::vector<std::string>{"Window & Skylight Solar Loads", "21 ft²", "1200", "-",
                                        "21 ft²", "-", "-"}));
    EXPECT_EQ(Find(t, "Window Transmission")->cells[1], "10 ft²");
    EXPECT_EQ(Find(t, "Skylight Transmission")->cells[1], "10 ft²");
    EXPECT_EQ(Find(t, "Wall Transmission")->cells,
              (std::vector<std::string>{"Wall Transmission", "1250 ft²", "-123", "-", "1250 ft²",
                                        "9000", "-"}));
    EXPECT_EQ(
        Find(t, "Electric Equipment")->cells,
        (std::vector<std::string>{"Electric Equipment", "1000 W", "3412", "-", "0", "0", "-"}));
    EXPECT_EQ(Find(t, "People")->cells[1], "12");
    EXPECT_EQ(Find(t, "Safety Factor")->cells[1], "10% / 5%");
    EXPECT_EQ(Find(t, "Safety Factor")->cells[4], "15%");
    // Stored totals, never sums; signs as stored; 0.4 shows 0.
    EXPECT_EQ(
        Find(t, ">> Total Zone Loads")->cells,
        (std::vector<std::string>{">> Total Zone Loads", "-", "2345678", "0", "-", "-500", "0"}));
    EXPECT_EQ(Find(t, "Plenum Roof Load")->cells,
              (std::vector<std::string>{"Plenum Roof Load", "30%", "0", "-", "0", "0", "-"}));
    EXPECT_EQ(Find(t, "Plenum Wall Load")->cells[1], "0%");
    EXPECT_EQ(
        Find(t, "Supply Fan Load")->cells,
        (std::vector<std::string>{"Supply Fan Load", "1000 CFM", "850", "-", "800 CFM", "0", "-"}));
    EXPECT_EQ(Find(t, "Duct Heat Gain / Loss")->cells[4], "5%");
    EXPECT_EQ(Find(t, "Hot Deck Supply Fan Load"), nullptr);
    // Without coils the total conditioning follows the system total, then the key.
    const auto& total = *Find(t, ">> Total Conditioning");
    EXPECT_EQ(total.cells, (std::vector<std::string>{">> Total Conditioning", "-", "9999", "0", "-",
                                                     "-8888", "0"}));
    for (const auto& c : total.source->cells) {
        EXPECT_TRUE(c.format.bold);
        EXPECT_EQ(c.format.color, kBlue);
        ASSERT_TRUE(c.shade.has_value());
        EXPECT_EQ(*c.shade, kShade);
    }
    EXPECT_EQ(t[t.size() - 3].cells[0], ">> Total Conditioning");
    EXPECT_EQ(t[t.size() - 2].cells,
              (std::vector<std::string>{"Key:", "Positive values are clg loads",
                                        "Positive values are htg loads"}));
    EXPECT_EQ(t.back().cells, (std::vector<std::string>{" ", "Negative values are htg loads",
                                                        "Negative values are clg loads"}));
}

TEST_F(DesignLoadsTest, SystemSummaryCoilRowsByFlagAndClass) {
    SystemResults();
    Flags(true);
    struct Case {
        long equipmentClass;
        const char* precool;
        const char* preheat;
        const char* returnFan;
        const char* supplyFan;
    };
    const Case cases[] = {
        {5, "Precool Coil", "Preheat Coil", "Return Fan Load", "Supply Fan Load"},
        {6, "Cooling Coil", "Heating Coil", "Exhaust Fan Load", "Ventilation Fan Load"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipmentClass);
        rep->AirSystem().General().SetEquipmentClass(
            KindFromStored<EquipmentClass>(c.equipmentClass));
        rep->DocumentObject()->CurrentSection()->MutableContent().body.clear();
        MakeSystemLoadSummary(*rep);
        auto t = Tables().at(0);
        EXPECT_EQ(CellCount(t), 295) << "hot deck and all nine coils";
        std::vector<std::string> labels;
        const int first = CellsBefore(t, "Hot Deck Supply Fan Load");
        EXPECT_GT(first, 0);
        for (std::size_t r = t.size() - 13; r < t.size() - 2; ++r) labels.push_back(t[r].cells[0]);
        EXPECT_EQ(
            labels,
            (std::vector<std::string>{
                ">> Total System Loads", "Central Cooling Coil", "Central Heating Coil", c.precool,
                c.preheat, "Terminal Unit Cooling", "Terminal Unit Heating", "Humidification Load",
                "Terminal Reheat Coils", "Zone Heating Unit Coils", ">> Total Conditioning"}));
        EXPECT_NE(Find(t, c.returnFan), nullptr);
        EXPECT_NE(Find(t, c.supplyFan), nullptr);
        // The reheat coils show the terminal heating member, as the terminal units do.
        const std::vector<std::string> reheat = {"-", "111", "-", "-", "-222", "-"};
        EXPECT_EQ(std::vector<std::string>(Find(t, "Terminal Reheat Coils")->cells.begin() + 1,
                                           Find(t, "Terminal Reheat Coils")->cells.end()),
                  reheat);
        EXPECT_EQ(std::vector<std::string>(Find(t, "Terminal Unit Heating")->cells.begin() + 1,
                                           Find(t, "Terminal Unit Heating")->cells.end()),
                  reheat);
        EXPECT_EQ(
            Find(t, "Humidification Load")->cells,
            (std::vector<std::string>{"Humidification Load", "-", "-", "77", "-", "-", "66"}));
    }
}

TEST_F(DesignLoadsTest, NoCoolingDataGivesDashes) {
    SystemResults();
    Flags(true);
    struct Case {
        const char* what;
        bool peak;
        long month;
    };
    const Case cases[] = {{"options at the heating condition", false, 0},
                          {"peak without cooling (0)", true, 0},
                          {"peak without cooling (-1)", true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.SystemDesign().SetForPeakHour(2, c.peak);
        options.SystemDesign().SetMonth(2, c.peak ? 7 : static_cast<std::int16_t>(c.month));
        dl->SSAir()->SetCoolCoilMonth(c.month);
        dl->SSAir()->SetCoolCoilHour(15);
        rep->DocumentObject()->CurrentSection()->MutableContent().body.clear();
        MakeSystemLoadSummary(*rep);
        EXPECT_TRUE(Prompts().empty());
        auto t = Tables().at(0);
        EXPECT_EQ(t[1].cells[1], "NO COOLING DATA");
        EXPECT_EQ(t[2].cells[1], "NO COOLING OA DB / WB");
        EXPECT_EQ(Find(t, "Wall Transmission")->cells,
                  (std::vector<std::string>{"Wall Transmission", "1250 ft²", "-", "-", "1250 ft²",
                                            "9000", "-"}));
        EXPECT_EQ(Find(t, "Electric Equipment")->cells[1], "-");
        EXPECT_EQ(Find(t, "Safety Factor")->cells[1], "10% / 5%");
        EXPECT_EQ(
            Find(t, "Supply Fan Load")->cells,
            (std::vector<std::string>{"Supply Fan Load", "-", "-", "-", "800 CFM", "0", "-"}));
        EXPECT_EQ(Find(t, "Plenum Roof Load")->cells[1], "30%");
        EXPECT_EQ(Find(t, "Humidification Load")->cells,
                  (std::vector<std::string>{"Humidification Load", "-", "-", "-", "-", "-", "66"}));
        EXPECT_EQ(Find(t, ">> Total Conditioning")->cells[2], "-");
    }
}

TEST_F(DesignLoadsTest, DamagedMonthOrHourGivesOneMessageAndNoCoolingData) {
    SystemResults();
    Flags(false);
    struct Case {
        bool peak;
        long month;
        std::int16_t hour;
    };
    const Case cases[] = {{true, 13, 15}, {true, 7, 24}, {true, 7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month * 100 + c.hour);
        options.SystemDesign().SetForPeakHour(2, c.peak);
        dl->SSAir()->SetCoolCoilMonth(c.month);
        dl->SSAir()->SetCoolCoilHour(c.hour);
        rep->DocumentObject()->CurrentSection()->MutableContent().body.clear();
        const std::size_t before = ui.Boxes().History().size();
        ui.Boxes().Expect("Air System Design Load Summary");
        MakeSystemLoadSummary(*rep);
        EXPECT_EQ(ui.Boxes().History().size(), before + 1) << "one message for the table";
        auto t = Tables().at(0);
        EXPECT_EQ(t[1].cells[1], "NO COOLING DATA");
        EXPECT_EQ(t[2].cells[1], "NO COOLING OA DB / WB") << "no silent 0.0 F from the weather";
        EXPECT_EQ(Find(t, "Wall Transmission")->cells[2], "-");
        EXPECT_EQ(CellCount(t), 225);
    }
}

TEST_F(DesignLoadsTest, SystemSummaryInSi) {
    SystemResults();
    Flags(false);
    Units(1);
    MakeSystemLoadSummary(*rep);
    auto t = Tables().at(0);
    EXPECT_EQ(t[2].cells[1], "COOLING OA DB / WB   " + OneDecimal(Celsius(58.5)) + " °C / " +
                                 OneDecimal(Celsius(53.5)) + " °C");
    EXPECT_EQ(t[2].cells[1], "COOLING OA DB / WB   14.7 °C / 11.9 °C");
    EXPECT_EQ(t[4].cells[2], "(W)");
    EXPECT_EQ(Find(t, ">> Total Zone Loads")->cells[2], Whole(2345678 * kWattPerBtuh));
    EXPECT_EQ(Find(t, ">> Total Zone Loads")->cells[2], "687450");
    EXPECT_EQ(Find(t, "Wall Transmission")->cells[1], Whole(1250 * kM2PerFt2) + " m²");
    EXPECT_EQ(Find(t, "Wall Transmission")->cells[1], "116 m²");
    EXPECT_EQ(Find(t, "Supply Fan Load")->cells[1], Whole(1000 * kLpsPerCfm) + " L/s");
    EXPECT_EQ(Find(t, "Supply Fan Load")->cells[1], "472 L/s");
    // Installed power and people are shown as stored.
    EXPECT_EQ(Find(t, "Electric Equipment")->cells[1], "1000 W");
    EXPECT_EQ(Find(t, "Electric Equipment")->cells[2], Whole(3412 * kWattPerBtuh));
    // 10.4 ft2 = 0.966 m2 each: the sum 1.93 rounds to 2, each alone to 1.
    EXPECT_EQ(Find(t, "Window & Skylight Solar Loads")->cells[1], "2 m²");
    EXPECT_EQ(Find(t, "Window Transmission")->cells[1], "1 m²");
}

TEST_F(DesignLoadsTest, RefusedWriteIsReportedOnce) {
    SystemResults();
    rep->DocumentObject()->EndSection();
    ui.Boxes().Expect("Air System Design Load Summary");
    MakeSystemLoadSummary(*rep);
    EXPECT_EQ(ui.Boxes().History().size(), 1u);
}

// ---- Zone Design Load Summary ----

TEST_F(DesignLoadsTest, ZoneSummaryOneTablePerZone) {
    auto& z2 = *dl->DLZone(2);
    z2.HeatingLoads()->SetWallHtgSens(9000.0f);
    z2.LoadDetails()->SetWallArea(400.0f);
    z2.CoolingLoads(7, 15)->SetElecClgSens(3412.0f);
    z2.CoolingLoads(7, 15)->SetElecWatts(1000.0f);
    MakeZoneLoadSummary(*rep);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Layout(), "TPTP");
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(CellsBefore(tables[1], "Window & Skylight Solar Loads"), 26);
    EXPECT_EQ(tables[0][0].cells[0], "North Offices");
    EXPECT_EQ(tables[1][0].cells[0], "Lobby") << "the zone name is trimmed";
    EXPECT_EQ(tables[1][3].cells[1], "OCCUPIED T-STAT 75.0 °F");
    EXPECT_EQ(tables[1][3].cells[2], "OCCUPIED T-STAT 70.0 °F");
    EXPECT_EQ(Find(tables[1], "Wall Transmission")->cells[5], "9000");
    EXPECT_EQ(Find(tables[1], "Electric Equipment")->cells[2], "3412");
    EXPECT_EQ(Find(tables[1], "Safety Factor")->cells[1], "10% / 5%");
    EXPECT_EQ(Progress(), 100);
}

TEST_F(DesignLoadsTest, ZoneSummaryAtEachZonesPeak) {
    options.SystemDesign().SetForPeakHour(3, true);
    dl->TSZone(1)->TerminalSizing()->SetCoolingMonth(8);
    dl->TSZone(1)->TerminalSizing()->SetCoolingHour(16);
    dl->TSZone(2)->TerminalSizing()->SetCoolingMonth(0);
    dl->DLZone(1)->CoolingLoads(8, 16)->SetTotClgSens(4321.0f);
    MakeZoneLoadSummary(*rep);
    auto tables = Tables();
    EXPECT_EQ(tables[0][1].cells[1], "COOLING DATA AT Aug 1600");
    EXPECT_EQ(Find(tables[0], ">> Total Zone Loads")->cells[2], "4321");
    EXPECT_EQ(tables[1][1].cells[1], "NO COOLING DATA");
    EXPECT_EQ(Find(tables[1], ">> Total Zone Loads")->cells[2], "-");
}

TEST_F(DesignLoadsTest, ZoneWithoutRecordsGivesOneMessageNamingIt) {
    // Results of one zone for a system of three.
    rep->AirSystem().General().SetNumberOfZones(1);
    dl->SetAirSystem(rep->AirSystemPtr());
    rep->AirSystem().General().SetNumberOfZones(3);
    // Each zone at its own peak: zone 1 August 16:00; the others have none to read.
    options.SystemDesign().SetForPeakHour(3, true);
    dl->TSZone(1)->TerminalSizing()->SetCoolingMonth(8);
    dl->TSZone(1)->TerminalSizing()->SetCoolingHour(16);
    ui.Boxes().Expect("zone 2");
    ui.Boxes().Expect("zone 3");
    MakeZoneLoadSummary(*rep);
    EXPECT_EQ(ui.Boxes().History().size(), 2u);
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 3u) << "every table is still written";
    EXPECT_EQ(tables[0][1].cells[1], "COOLING DATA AT Aug 1600");
    EXPECT_EQ(tables[1][1].cells[1], "NO COOLING DATA") << "never the previous zone's time";
    EXPECT_EQ(Find(tables[1], "Wall Transmission")->cells[1], "-");
    EXPECT_EQ(Find(tables[1], "Safety Factor")->cells[1], "10% / 5%");
}

TEST_F(DesignLoadsTest, ProgressIsTheWholePartOfTheShareDone) {
    struct Case {
        long done, total;
        int shown;
    };
    const Case cases[] = {{1, 3, 33}, {2, 3, 66},  {3, 3, 100},  {1, 7, 14},
                          {2, 7, 28}, {3, 7, 42},  {4, 7, 57},   {5, 7, 71},
                          {6, 7, 85}, {7, 7, 100}, {97, 97, 100}};
    for (const Case& c : cases) {
        SetProgress(*rep, c.done, c.total);
        EXPECT_EQ(Progress(), c.shown) << c.done << " of " << c.total;
    }
}

// ---- Space Design Load Summary ----

class SpaceSummaryTest : public DesignLoadsTest {
  protected:
    void SpaceResults() {
        for (int z = 1; z <= 2; ++z)
            for (int s = 1; s <= (z == 1 ? 2 : 1); ++s) {
                auto& sp = *dl->DLZone(static_cast<std::int16_t>(z))
                                ->DLSpace(static_cast<std::int16_t>(s));
                sp.Space()->SetName(z == 1 ? (s == 1 ? "Office 101" : "Office 102") : "Lobby");
                sp.CoolingLoads()->SetMonth(7);
                sp.CoolingLoads()->SetHour(15);
            }
        // Zone 2's space: a 400 ft2 wall of U 0.1 and a 40 ft2 window of U 0.55 at a
        // 75 F difference (70 inside, -5 outside); 1,000 W of equipment all day.
        auto& sp = *dl->DLZone(2)->DLSpace(1);
        auto& w = *sp.WallLoads(1);
        w.SetExposure(9);
        w.SetWallArea(400.0f);
        w.SetWallUValue(0.1f);
        w.SetWallHtgTrans(400.0f * 0.1f * 75.0f);
        w.SetWindow1Area(40.0f);
        w.SetWindow1UValue(0.55f);
        w.SetWindow1SC(0.6f);
        w.SetWindow1HtgTrans(40.0f * 0.55f * 75.0f);
        sp.HeatingLoads()->SetWallHtgSens(3000.0f);
        sp.LoadDetails()->SetWallArea(400.0f);
        sp.CoolingLoads()->SetElecWatts(1000.0f);
        sp.CoolingLoads()->SetElecClgSens(1000.0f * 3.412f);
        auto& r = *sp.RoofLoads(1);
        r.SetExposure(17);
        r.SetSkyArea(20.0f);
        r.SetSkyUValue(0.6f);
    }
};

TEST_F(SpaceSummaryTest, TablesAAndBPerSpaceWithBreaksBetween) {
    SpaceResults();
    MakeSpaceLoadSummary(*rep);
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    // A, two blank lines, B, two blank lines, and a break between spaces only; four blank
    // lines after the last.
    EXPECT_EQ(Layout(), "TPPTPPBTPPTPPBTPPTPPPP");
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 6u);
    EXPECT_EQ(tables[0][0].cells[0],
              "TABLE 1.1.A.    COMPONENT LOADS FOR SPACE  \"Office 101\"  IN ZONE  \"North "
              "Offices\"")
        << "each name in one pair of quotation marks";
    EXPECT_EQ(tables[1][0].cells[0],
              "TABLE 1.1.B.    ENVELOPE LOADS FOR SPACE  \"Office 101\"  IN ZONE  \"North "
              "Offices\"");
    EXPECT_EQ(tables[3][0].cells[0].substr(0, 13), "TABLE 1.2.B. ");
    EXPECT_EQ(tables[4][0].cells[0],
              "TABLE 2.1.A.    COMPONENT LOADS FOR SPACE  \"Lobby\"  IN ZONE  \"  Lobby  \"")
        << "numbers restart per zone; the zone name is not trimmed";
    const auto& a = tables[4];
    EXPECT_EQ(CellsBefore(a, "Window & Skylight Solar Loads"), 27);
    EXPECT_EQ(a[2].cells[1], "COOLING DATA AT Jul 1500");
    EXPECT_EQ(a[5].cells[0], " ");
    EXPECT_EQ(a[6].cells[0], "SPACE LOADS");
    EXPECT_EQ(Find(a, "Wall Transmission")->cells[5], "3000");
    EXPECT_EQ(Find(a, "Electric Equipment")->cells[1], "1000 W");
    EXPECT_EQ(Find(a, "Electric Equipment")->cells[2], "3412");
    const auto& b = tables[5];
    EXPECT_EQ(b[1].cells,
              (std::vector<std::string>{" ", " ", " ", " ", "COOLING", "COOLING", "HEATING"}));
    EXPECT_EQ(b[3].cells, (std::vector<std::string>{" ", "(ft²)", "(BTU/hr/ft²/F)", "Coeff.",
                                                    "(BTU/hr)", "(BTU/hr)", "(BTU/hr)"}));
    EXPECT_EQ(Find(b, "S  EXPOSURE")->cells[1], " ");
    EXPECT_EQ(Find(b, "    WALL")->cells,
              (std::vector<std::string>{"    WALL", "400", "0.100", "-", "0", "-", "3000"}));
    EXPECT_EQ(Find(b, "    WINDOW 1")->cells,
              (std::vector<std::string>{"    WINDOW 1", "40", "0.550", "0.600", "0", "0", "1650"}));
    EXPECT_EQ(Find(b, "    WINDOW 2"), nullptr);
    EXPECT_NE(Find(b, "H  EXPOSURE"), nullptr);
    EXPECT_EQ(Find(b, "    ROOF"), nullptr) << "a skylight without roof area";
    EXPECT_NE(Find(b, "    SKYLIGHT"), nullptr);
    EXPECT_EQ(CellCount(tables[1]), 22) << "an empty table B";
    EXPECT_EQ(Progress(), 100);
}

TEST_F(SpaceSummaryTest, EnvelopeTableInSi) {
    SpaceResults();
    Units(1);
    MakeSpaceLoadSummary(*rep);
    const auto b = Tables().at(5);
    EXPECT_EQ(b[3].cells[2], "(W/m²/K)");
    const auto& wall = Find(b, "    WALL")->cells;
    EXPECT_EQ(wall[1], Whole(400 * kM2PerFt2));
    EXPECT_EQ(wall[1], "37");
    EXPECT_EQ(wall[2], m44::Format(0.1 * kUSiPerIp, "0.000"));
    EXPECT_EQ(wall[2], "0.568");
    EXPECT_EQ(wall[6], Whole(3000 * kWattPerBtuh));
    EXPECT_EQ(wall[6], "879");
    EXPECT_EQ(Find(b, "    WINDOW 1")->cells[6], "484");
    EXPECT_EQ(Find(b, "    WINDOW 1")->cells[3], "0.600") << "shade coefficients have no unit";
    EXPECT_EQ(Find(Tables().at(4), "Electric Equipment")->cells[2], "1000");
}

TEST_F(SpaceSummaryTest, SkippedSlotsAndTheLastZoneLeaveNoEmptyPage) {
    SpaceResults();
    // Zone 2's space sits in slot 3 behind two empty slots; zone 1's second slot is empty.
    auto& a = rep->AirSystem();
    a.Zone(1).SetSpaceIndex(0, 2);
    a.Zone(2).SetSpaceIndex(0, 1);
    a.Zone(2).SetSpaceIndex(13, 3);
    a.Zone(2).SetSpaceCount(3);
    dl->SetAirSystem(rep->AirSystemPtr());
    dl->DLZone(2)->DLSpace(3)->Space()->SetName("Atrium");
    MakeSpaceLoadSummary(*rep);
    EXPECT_EQ(Layout(), "TPPTPPBTPPTPPPP");
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[2][0].cells[0].substr(0, 40), "TABLE 2.1.A.    COMPONENT LOADS FOR SPAC");
    EXPECT_NE(tables[2][0].cells[0].find("Atrium"), std::string::npos) << "the slot's record";
}

TEST_F(SpaceSummaryTest, HeadingNamesTheTimeTheRowsShow) {
    SpaceResults();
    // The options ask for July 15:00; the space's record is at its peak, August 14:00.
    dl->DLZone(2)->DLSpace(1)->CoolingLoads()->SetMonth(8);
    dl->DLZone(2)->DLSpace(1)->CoolingLoads()->SetHour(14);
    MakeSpaceLoadSummary(*rep);
    auto a = Tables().at(4);
    EXPECT_EQ(a[2].cells[1], "COOLING DATA AT Aug 1400");
    // August 14:00: 50 + 8 + 1.4 = 59.4 F.
    EXPECT_EQ(a[3].cells[1], "COOLING OA DB / WB   59.4 °F / 54.4 °F");
    EXPECT_EQ(Find(a, "Electric Equipment")->cells[2], "3412");
}

TEST_F(SpaceSummaryTest, ExposureCodeOutOfRangeGivesOneMessage) {
    SpaceResults();
    dl->DLZone(2)->DLSpace(1)->WallLoads(1)->SetExposure(18);
    ui.Boxes().Expect("zone 2, space 1");
    MakeSpaceLoadSummary(*rep);
    EXPECT_EQ(ui.Boxes().History().size(), 1u);
    auto b = Tables().at(5);
    EXPECT_NE(Find(b, "    WALL"), nullptr) << "the rest of the group is written";
    EXPECT_EQ(ExposureName(0), "not used");
    EXPECT_EQ(ExposureName(17), "H");
}

// ---- Hourly tables ----

class HourlyTest : public DesignLoadsTest {
  protected:
    void HourlyResults() {
        auto& hl = *dl->HLAir();
        for (long m = 1; m <= 12; ++m)
            for (std::int16_t h = 0; h < 24; ++h) {
                auto& r = *hl.HourlyAir(m, h);
                r.SetCentCoolTot(120.5f);
                r.SetAirFlow(1000.0f);
            }
        for (int z = 1; z <= 2; ++z)
            for (long m = 1; m <= 12; ++m)
                for (std::int16_t h = 0; h < 24; ++h) {
                    auto& r = *dl->HLZone(static_cast<std::int16_t>(z))->HLZoneClg(m, h);
                    r.SetDB(75.0f);
                    r.SetRH(static_cast<std::int16_t>(h == 0 ? 0 : h == 1 ? 1 : h == 2 ? 2 : 55));
                    r.SetSensLoad(-1234.5f);
                }
    }
    std::vector<std::string> Titles(std::size_t rowIndex = 0) {
        std::vector<std::string> out;
        for (const auto& t : Tables()) out.push_back(t[rowIndex].cells[0]);
        return out;
    }
};

TEST_F(HourlyTest, SystemTableOfJuly) {
    HourlyResults();
    options.SystemDesign().SetMonth(5, 7);
    options.SystemDesign().SetEndMonth(5, 7);
    MakeHourlySystemLoads(*rep);
    EXPECT_TRUE(Prompts().empty());
    auto t = Tables().at(0);
    EXPECT_EQ(CellCount(t), 309);
    EXPECT_EQ(t[0].cells[0], "DESIGN MONTH: JULY");
    EXPECT_EQ(t[2].cells[2], "SUPPLY");
    EXPECT_EQ(t[2].cells[6], "PRECOOL");
    EXPECT_EQ(t[4].cells[1], "(°F)");
    EXPECT_EQ(t[4].cells[3], "(MBH)");
    // Hour 0: 50 + 7 + 0 = 57.0 F; hour 23: 59.3 F.
    EXPECT_EQ(t[5].cells[0], "0000");
    EXPECT_EQ(t[5].cells[1], "57.0");
    EXPECT_EQ(t[28].cells[0], "2300");
    EXPECT_EQ(t[28].cells[1], "59.3");
    EXPECT_EQ(t[5].cells[2], "1000");
    EXPECT_EQ(t[5].cells[4], "120.5");
    EXPECT_EQ(t[5].cells[5], "0.0");
    EXPECT_EQ(Layout(), "TPP");
}

TEST_F(HourlyTest, SystemTableInSiAndVentilationHeadings) {
    HourlyResults();
    Units(1);
    rep->AirSystem().General().SetSystemType(SystemType::TemperingVentilation);
    options.SystemDesign().SetMonth(5, 7);
    options.SystemDesign().SetEndMonth(5, 7);
    MakeHourlySystemLoads(*rep);
    auto t = Tables().at(0);
    EXPECT_EQ(t[1].cells[2], "COMMON");
    EXPECT_EQ(t[2].cells[6], "COOLING");
    EXPECT_EQ(t[1].cells[7], "VENT");
    EXPECT_EQ(t[5].cells[1], OneDecimal(Celsius(57.0)));
    EXPECT_EQ(t[5].cells[1], "13.9");
    EXPECT_EQ(t[28].cells[1], "15.2");
    EXPECT_EQ(t[5].cells[4], m44::Format(120.5 * 1000 * kWattPerBtuh / 1000, "0.0"));
    EXPECT_EQ(t[5].cells[4], "35.3");
    EXPECT_EQ(t[5].cells[2], Whole(1000 * kLpsPerCfm));
}

TEST_F(HourlyTest, SystemRangesPastDecemberTwoTablesAPage) {
    HourlyResults();
    struct Case {
        std::int16_t first, last;
        std::vector<std::string> titles;
        std::string layout;
    };
    const Case cases[] = {
        {11,
         2,
         {"DESIGN MONTH: NOVEMBER", "DESIGN MONTH: DECEMBER", "DESIGN MONTH: JANUARY",
          "DESIGN MONTH: FEBRUARY"},
         "TPPTPPBTPPTPP"},
        {7, 7, {"DESIGN MONTH: JULY"}, "TPP"},
        {6, 8, {"DESIGN MONTH: JUNE", "DESIGN MONTH: JULY", "DESIGN MONTH: AUGUST"}, "TPPTPPBTPP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        rep->DocumentObject()->CurrentSection()->MutableContent().body.clear();
        options.SystemDesign().SetMonth(5, c.first);
        options.SystemDesign().SetEndMonth(5, c.last);
        MakeHourlySystemLoads(*rep);
        EXPECT_EQ(Titles(), c.titles);
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(Progress(), 100) << "a range ends at 100";
    }
    options.SystemDesign().SetMonth(5, 7);
    options.SystemDesign().SetEndMonth(5, 6);
    rep->DocumentObject()->CurrentSection()->MutableContent().body.clear();
    MakeHourlySystemLoads(*rep);
    EXPECT_EQ(Tables().size(), 12u);
    // The heating condition (month 0) has no design-day hours: said once, no table.
    options.SystemDesign().SetMonth(5, 0);
    rep->DocumentObject()->CurrentSection()->MutableContent().body.clear();
    ui.Boxes().Expect("names no design month");
    MakeHourlySystemLoads(*rep);
    EXPECT_EQ(Layout(), "");
}

TEST_F(HourlyTest, ZoneTablesBreakAfterEverySecondTable) {
    HourlyResults();
    rep->AirSystem().General().SetNumberOfZones(3);
    dl->SetAirSystem(rep->AirSystemPtr());
    HourlyResults();
    for (std::int16_t h = 0; h < 24; ++h) dl->HLZone(3)->HLZoneClg(6, h)->SetRH(30);
    options.SystemDesign().SetMonth(6, 6);
    options.SystemDesign().SetEndMonth(6, 8);
    MakeHourlyZoneLoads(*rep);
    EXPECT_EQ(Layout(), "TPTPBTPTPBTPTPBTPTPBTP");
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 9u);
    const auto& t = tables[0];
    EXPECT_EQ(CellCount(t), 282);
    EXPECT_EQ(t[0].cells[0], "ZONE: North Offices");
    EXPECT_EQ(t[1].cells[0], "DESIGN MONTH: JUNE");
    EXPECT_EQ(tables[3][0].cells[0], "ZONE:   Lobby  ") << "the name as entered";
    EXPECT_EQ(t[5].cells[3], "(%)");
    // RH 0 and 1 show "-", 2 and 55 their value.
    EXPECT_EQ(t[6].cells[3], "-");
    EXPECT_EQ(t[7].cells[3], "-");
    EXPECT_EQ(t[8].cells[3], "2");
    EXPECT_EQ(t[9].cells[3], "55");
    EXPECT_EQ(t[6].cells[2], "75.0");
    EXPECT_EQ(t[6].cells[5], "-1234.5");
    EXPECT_EQ(Progress(), 100);
}

TEST_F(HourlyTest, TwoZonesKeepTheirPageBreaks) {
    HourlyResults();
    options.SystemDesign().SetMonth(6, 6);
    options.SystemDesign().SetEndMonth(6, 8);
    MakeHourlyZoneLoads(*rep);
    EXPECT_EQ(Layout(), "TPTPBTPTPBTPTP");
    rep->DocumentObject()->CurrentSection()->MutableContent().body.clear();
    options.SystemDesign().SetMonth(6, 7);
    options.SystemDesign().SetEndMonth(6, 7);
    MakeHourlyZoneLoads(*rep);
    EXPECT_EQ(Layout(), "TPTP");
}

TEST_F(HourlyTest, ZoneWithoutHourlyRecordsGivesOneMessagePerTable) {
    rep->AirSystem().General().SetNumberOfZones(1);
    dl->SetAirSystem(rep->AirSystemPtr());
    rep->AirSystem().General().SetNumberOfZones(2);
    options.SystemDesign().SetMonth(6, 7);
    options.SystemDesign().SetEndMonth(6, 7);
    ui.Boxes().Expect("zone 2, July");
    MakeHourlyZoneLoads(*rep);
    EXPECT_EQ(ui.Boxes().History().size(), 1u);
    auto t = Tables().at(1);
    EXPECT_EQ(t[6].cells[0], "0000");
    EXPECT_EQ(t[6].cells[1], "57.0") << "the weather is still shown";
    EXPECT_EQ(t[6].cells[2], "") << "a failed hourly cell stays empty";
}

// ---- Graphs ----

const report::LineGraphData& Graph(frmReport& v) {
    auto p = v.GraphClipboard().GetData(3);
    EXPECT_NE(p, nullptr);
    return std::get<report::LineGraphData>(p->Content());
}

TEST_F(HourlyTest, SystemGraphPlotsTheCoilSums) {
    auto& hl = *dl->HLAir();
    for (std::int16_t h = 0; h < 24; ++h) {
        auto& r = *hl.HourlyAir(7, h);
        r.SetPrecool(10.0f);
        r.SetCentCoolTot(h == 15 ? 100.0f : 50.0f);
        r.SetTermCool(5.0f);
        r.SetCentHeat(1.0f);
        r.SetZoneHeat(2.0f);
    }
    DrawHourlySystemGraph(*rep, 7);
    {
        const auto& g = Graph(*viewer);
        EXPECT_EQ(g.title, "Data for July");
        EXPECT_EQ(g.yAxisTitle, "Load ( MBH )");
        EXPECT_EQ(g.pointNames.front(), "00");
        EXPECT_EQ(g.pointNames.back(), "23");
        EXPECT_FLOAT_EQ(g.values[0][15], 115.0f);
        EXPECT_FLOAT_EQ(g.values[1][15], 3.0f);
        EXPECT_NEAR(g.yScaleMax, 118.45, 1e-4);
        EXPECT_EQ(g.yScaleMin, 0);
        EXPECT_EQ(g.seriesNames, (std::vector<std::string>{"Total Cooling", "Total Heating"}));
        EXPECT_EQ(g.settings.Get(218), 1.07);
    }
    viewer->GraphClipboard().Clear();
    Units(1);
    DrawHourlySystemGraph(*rep, 7);
    const auto& g = Graph(*viewer);
    EXPECT_NEAR(g.values[0][15], 115 * kWattPerBtuh, 0.005);
    EXPECT_EQ(m44::Format(g.values[0][15], "0.00"), "33.70");
    EXPECT_EQ(m44::Format(g.yScaleMax, "0.00"), "34.71");
    EXPECT_EQ(g.yAxisTitle, "Load ( kW )");
}

TEST_F(HourlyTest, ZoneGraphLimitsAroundBothSigns) {
    for (std::int16_t h = 0; h < 24; ++h) {
        auto& r = *dl->HLZone(1)->HLZoneClg(3, h);
        r.SetSensLoad(h == 4 ? -50.0f : 10.0f);
        r.SetZoneCond(h == 20 ? 200.0f : 0.0f);
    }
    DrawHourlyZoneGraph(*rep, 1, 3);
    const auto& g = Graph(*viewer);
    EXPECT_EQ(g.title, "Zone: North Offices");
    EXPECT_EQ(g.subtitle, "Data for March");
    EXPECT_NEAR(g.yScaleMin, -51.5, 1e-4);
    EXPECT_NEAR(g.yScaleMax, 206.0, 1e-4);
    EXPECT_EQ(g.seriesNames, (std::vector<std::string>{"Zone Sensible", "Zone Conditioning"}));
    viewer->GraphClipboard().Clear();
    DrawHourlyZoneGraph(*rep, 2, 3);
    const auto& zero = Graph(*viewer);
    EXPECT_EQ(zero.yScaleMin, 0);
    EXPECT_EQ(zero.yScaleMax, 0);
}

TEST_F(HourlyTest, GraphOfAZoneWithoutRecordsFailsToTheCaller) {
    EXPECT_THROW(DrawHourlyZoneGraph(*rep, 5, 7), RuntimeError);
}

TEST(DesignLoadsRegistration, FillsItsBodiesOnly) {
    ReportDriverServices services;
    RegisterDesignLoadsReports(services);
    const DesignBodies& b = services.designBodies;
    EXPECT_TRUE(b.systemLoadSummary && b.zoneLoadSummary && b.spaceLoadSummary &&
                b.hourlySystemLoads && b.hourlyZoneLoads && b.hourlySystemGraph &&
                b.hourlyZoneGraph);
    EXPECT_FALSE(b.systemSizingSummary || b.systemPsychrometrics || b.psychroChart);
}

}  // namespace
}  // namespace m44::qzt::designloads::testing

namespace m44::qzt::designloads::testing {
namespace {

// A VAV system with reheat calculated by the design-load calculator: zone 1 holds two
// spaces, zone 2 one space at multiplier 3; every space's only load is 1,000 W of equipment
// in every hour (1,000 ft2 at 1 W/ft2), 3,412 Btu/h by the project's watt factor.
TEST_F(DesignLoadsTest, CalculatedProjectShowsItsEquipmentLoads) {
    designload::testing::DesignLoadProject p(dir.path());
    p.CityWeather(14.696f);
    const auto s1 = p.EquipmentSpace("East", 1000.0f, 1.0f, 0, 0);
    const auto s2 = p.EquipmentSpace("West", 1000.0f, 1.0f, 0, 0);
    const auto s3 = p.EquipmentSpace("Hall", 1000.0f, 1.0f, 0, 0);
    auto system = p.System(SystemType::VAV, {{s1, s2}, {s3}});
    system->Zone(2).SetSpaceMultiplier(3, 1);
    system->SizingData().SetAirflowSizingMethod(
        m44::AirflowSizingMethod::ZonePeakByCoincidentSpaces);
    for (int z = 1; z <= 2; ++z) {
        system->Zone(z).SetTerminalType(SupplyTerminal::VAVBox);
        system->Zone(z).SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
        system->Zone(z).SetMinAirflowValue(20.0f);
    }
    system->Zone(1).SetName("North Offices");
    system->Zone(2).SetName("Hall Zone");
    // The report reads its own copy of the system's parts; the calculator the system.
    ASSERT_TRUE(Calculated(p, system));
    options.SystemDesign().SetForPeakHour(4, true);
    MakeSpaceLoadSummary(*rep);
    MakeZoneLoadSummary(*rep);
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 8u);
    for (int a : {0, 2, 4}) {
        const auto& row = Find(tables[static_cast<std::size_t>(a)], "Electric Equipment")->cells;
        EXPECT_EQ(row[1], "1000 W");
        EXPECT_NEAR(std::stod(row[2]), 3412.0, 1.0);
    }
    // Zone 2 holds its space three times.
    const auto& zone2 = Find(tables[7], "Electric Equipment")->cells;
    EXPECT_EQ(zone2[1], "3000 W");
    EXPECT_NEAR(std::stod(zone2[2]), 3 * 3412.0, 3.0);
}

// The air-system summary of the same calculated system: the five spaces' equipment together,
// 5,000 W and 17,060 Btu/h, in the table the calculator's results fill.
TEST_F(DesignLoadsTest, CalculatedProjectShowsItsSystemSummary) {
    designload::testing::DesignLoadProject p(dir.path());
    p.CityWeather(14.696f);
    const auto s1 = p.EquipmentSpace("East", 1000.0f, 1.0f, 0, 0);
    const auto s2 = p.EquipmentSpace("West", 1000.0f, 1.0f, 0, 0);
    const auto s3 = p.EquipmentSpace("Hall", 1000.0f, 1.0f, 0, 0);
    auto system = p.System(SystemType::VAV, {{s1, s2}, {s3}});
    system->Zone(2).SetSpaceMultiplier(3, 1);
    system->SizingData().SetAirflowSizingMethod(
        m44::AirflowSizingMethod::ZonePeakByCoincidentSpaces);
    for (int z = 1; z <= 2; ++z) {
        system->Zone(z).SetTerminalType(SupplyTerminal::VAVBox);
        system->Zone(z).SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
        system->Zone(z).SetMinAirflowValue(20.0f);
    }
    ASSERT_TRUE(Calculated(p, system));
    options.SystemDesign().SetForPeakHour(0, true);
    MakeSystemLoadSummary(*rep);
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    auto tables = Tables();
    ASSERT_FALSE(tables.empty());
    const auto* row = Find(tables[0], "Electric Equipment");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cells[1], "5000 W");
    EXPECT_NEAR(std::stod(row->cells[2]), 5 * 3412.0, 5.0);
}

// A VAV system whose return fan is unticked (its template's fan type kept): no return fan row,
// and the system total is the sum of the rows shown, in cooling and in heating. Both fans
// draw power in proportion to their airflow, so a return fan the calculation wrongly kept
// would add its heat.
TEST_F(DesignLoadsTest, CalculatedSystemWithoutReturnFanShowsNoReturnFanLoad) {
    designload::testing::DesignLoadProject p(dir.path());
    p.CityWeather(14.696f);
    const auto s1 = p.EquipmentSpace("East", 1000.0f, 1.0f, 0, 0);
    const auto s2 = p.EquipmentSpace("West", 1000.0f, 1.0f, 0, 0);
    auto system = p.System(SystemType::VAV, {{s1}, {s2}});
    system->SizingData().SetAirflowSizingMethod(
        m44::AirflowSizingMethod::ZonePeakByCoincidentSpaces);
    for (int z = 1; z <= 2; ++z) {
        system->Zone(z).SetTerminalType(SupplyTerminal::VAVBox);
        system->Zone(z).SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
        system->Zone(z).SetMinAirflowValue(30.0f);
    }
    for (items::FanData* f : {&system->SupplyFan(), &system->ReturnFan()}) {
        f->SetFanType(FanType::ForwardCurved);
        f->SetPerformanceSpec(FanPerformance::StaticPressure);
        f->SetValue(2.0f);
        for (int i = 1; i <= 11; ++i) f->SetPartLoadPower(0.1f * static_cast<float>(i - 1), i);
    }
    system->ReturnFan().SetPresent(false);
    const auto calc = Calculated(p, system);
    ASSERT_TRUE(calc);
    MakeSystemLoadSummary(*rep);
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    auto tables = Tables();
    ASSERT_FALSE(tables.empty());
    const auto& t = tables[0];
    EXPECT_EQ(Find(t, "Return Fan Load"), nullptr) << Joined(t);
    const auto* fan = Find(t, "Supply Fan Load");
    ASSERT_NE(fan, nullptr);
    EXPECT_GT(std::stod(fan->cells[2]), 0.0) << "the supply fan draws power";
    // The rows from "Zone Conditioning" up to the total, each rounded to a whole Btu/h.
    std::size_t first = t.size(), total = t.size();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].cells[0] == "Zone Conditioning") first = i;
        if (t[i].cells[0] == ">> Total System Loads") total = i;
    }
    ASSERT_LT(first, total);
    for (std::size_t column : {2u, 5u}) {
        double sum = 0;
        for (std::size_t i = first; i < total; ++i) {
            const std::string& c = t[i].cells[column];
            if (c != "-" && c.find('%') == std::string::npos) sum += std::stod(c);
        }
        EXPECT_NEAR(sum, std::stod(t[total].cells[column]),
                    0.5 * static_cast<double>(total - first))
            << "column " << column;
    }
    EXPECT_EQ(calc->DLAir()->SystemHtgLoads()->Struct().ReturnFanSens, 0.0f);
}

}  // namespace
}  // namespace m44::qzt::designloads::testing
