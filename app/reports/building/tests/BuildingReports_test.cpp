// The building reports run through the report driver, headless: the input data report, the
// simulation dispatcher's sections and files, the annual cost reports against hand-worked
// values in inch-pound and SI units, the row formatters, and the failures that must end a
// run with one message and no viewer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/input/InputServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/building/BuildingReportList.h"
#include "app/reports/building/CBldgReports.h"
#include "app/reports/building/RegisterBuilding.h"
#include "app/reports/frmReportOptions.h"
#include "app/reports/tests/ReadBack.h"
#include "app/reports/tests/SectionRunFixture.h"
#include "app/reports/tests/UnitWords.h"
#include "app/reports/tests/WaitBoxWatch.h"
#include "app/testing/MainFixture.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Engine.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/ReportTable.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/units/UnitConverter.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

namespace {

// The lines of a section dump that hold `text`.
std::vector<std::string> LinesWith(const std::string& dump, const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
}

// The table row whose label cell is `label`, as a list of the quoted cell texts.
std::vector<std::string> Row(const std::string& dump, const std::string& label) {
    for (const auto& line : LinesWith(dump, "\"" + label + "\"")) {
        if (line.find("ROW") == std::string::npos) continue;
        std::vector<std::string> cells;
        std::size_t p = 0;
        while ((p = line.find('"', p)) != std::string::npos) {
            const std::size_t e = line.find('"', p + 1);
            cells.push_back(line.substr(p + 1, e - p - 1));
            p = e + 1;
        }
        if (!cells.empty() && cells[0] == label) return cells;
    }
    return {};
}

// Cell k of a row, empty when the row is missing or shorter.
std::string At(const std::vector<std::string>& row, std::size_t k) {
    return k < row.size() ? row[k] : std::string("<missing>");
}

}  // namespace

class BuildingReports : public SectionRun {
  protected:
    void StartWithDriver() { StartSections(RegisterBuildingReports); }
    void WhileShown(report::ReportDocument& doc, CIDOReport& driver) override {
        pageWidths.clear();
        for (int i = 1; i <= doc.Count(); ++i) {
            // The run deletes its section files when it ends: keep copies to read back.
            if (!keep.empty())
                std::filesystem::copy_file(doc.Section(i).Path(), keep / doc.Section(i).FileName(),
                                           std::filesystem::copy_options::overwrite_existing);
            bool ok = false;
            doc.LoadSection(i, ok);
            pageWidths.push_back(doc.PageWidth());
        }
        const auto& pie = driver.Viewer()->Pepco1;
        lastPieColors.clear();
        for (int k = 0; k < pie.SliceCount() && k < 10; ++k)
            lastPieColors.push_back(pie.SliceColor(k));
    }
    std::int16_t SaveBuilding(const std::string& name,
                              const std::function<void(items::BuildingObject&)>& fill) {
        items::BuildingObject b;
        b.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        b.SetWorkFolder(state->paths.g_szBuildingFolder);
        b.SetFilePrefix(state->paths.g_szBuildingFilePrefix);
        b.New();
        fill(b);
        b.SetName(name);
        EXPECT_TRUE(b.Save(15));
        b.Database()->Close();
        return static_cast<std::int16_t>(b.Index());
    }
    // Removes the data file of building `index`, so that it can no longer be loaded.
    void RemoveBuildingFile(std::int16_t index) {
        const std::string& prefix = state->paths.g_szBuildingFilePrefix;
        int removed = 0;
        for (const auto& f : std::filesystem::directory_iterator(state->paths.g_szBuildingFolder)) {
            const std::string stem = f.path().stem().string();
            if (stem.rfind(prefix, 0) != 0) continue;
            std::string digits;
            for (char ch : stem.substr(prefix.size()))
                if (ch >= '0' && ch <= '9') digits += ch;
            if (!digits.empty() && std::stoi(digits) == index) {
                std::filesystem::remove(f.path());
                ++removed;
            }
        }
        ASSERT_EQ(removed, 1);
    }
    void Run(int mode, std::vector<double> selection) { RunCategory(mode, rcBuildings, selection); }
    void Choose(std::initializer_list<int> list, int billing = 1, int profile = 1) {
        onDialog = [choices = std::vector<int>(list), billing, profile](ReportOptions& o) {
            for (int c = 0; c <= 14; ++c)
                o.Building().SetReportSelected(static_cast<std::int16_t>(c), false);
            for (int c : choices)
                o.Building().SetReportSelected(static_cast<std::int16_t>(c), true);
            o.Building().SetBillingEnergyType(static_cast<std::int16_t>(billing));
            o.Building().SetProfileEnergyType(static_cast<std::int16_t>(profile));
        };
    }
    // The hand-worked building: 1,200, 3,000, 800, 0, 0 | 5,000, 0, 0, 0 a year on
    // 20,000 ft² gross with 2,000 ft² additional.
    static void HandCosts(items::BuildingObject& b) {
        const float costs[10] = {1200, 3000, 800, 0, 0, 0, 5000, 0, 0, 0};
        for (int c = 1; c <= 10; ++c) b.Results().SetAnnualComponentCost(costs[c - 1], c);
        b.Results().SetCurrencySymbol(" $ ");
        b.Results().SetGrossFloorArea(20000.0);
        b.Data().SetAdditionalFloorArea(2000.0f);
    }

    // A stored simulation weather whose January 1 falls on `janOne` (0 Sunday).
    void SimulationWeather(std::int16_t janOne) {
        StoreSimulationWeather(janOne, "Test Town", 70.0f, 0.01f);
    }
    // Electric use of hour H of the year = H / 2 kW (exact in single precision), so
    // January 15, 00:00 (hour 14 x 24 + 1 = 337) reads 168.5.
    static void HalfHourNumber(items::BuildingObject& b) {
        b.Results().SetDemandUnits(" kW ", 1);
        b.Results().SetDemandUnits("MBH", 3);
        for (int h = 1; h <= items::HourlySeries::kHours; ++h) {
            b.HourlyProfile(1).SetValue(h, 0.5f * static_cast<float>(h));
            b.HourlyProfile(3).SetValue(h, 1.0f);
        }
    }
    void ChooseRange(std::initializer_list<int> list, int profile, int sm, int sd, int em, int ed) {
        onDialog = [choices = std::vector<int>(list), profile, sm, sd, em, ed](ReportOptions& o) {
            for (int c = 0; c <= 14; ++c)
                o.Building().SetReportSelected(static_cast<std::int16_t>(c), false);
            for (int c : choices)
                o.Building().SetReportSelected(static_cast<std::int16_t>(c), true);
            o.Building().SetProfileEnergyType(static_cast<std::int16_t>(profile));
            o.Building().SetStart(static_cast<std::int16_t>(sm), static_cast<std::int16_t>(sd));
            o.Building().SetEnd(static_cast<std::int16_t>(em), static_cast<std::int16_t>(ed));
        };
    }

    std::vector<report::BgrColor> lastPieColors;
    std::vector<double> pageWidths;  // of each section shown, inches
    std::filesystem::path keep;      // where the section files are copied, when set
};

TEST_F(BuildingReports, InputDataListsWhatTheBuildingHolds) {
    StartWithDriver();
    Sql(state->paths.g_szIndexDb,
        "INSERT INTO Plantindex (nIndex, szName) VALUES (41, 'CHW Plant')");
    Sql(state->paths.g_szIndexDb,
        "INSERT INTO AirSystemIndex (nIndex, szName) VALUES (42, 'AHU-1 ')");
    Sql(state->paths.g_szIndexDb, "ALTER TABLE ScheduleIndex ADD COLUMN nScheduleType INTEGER");
    Sql(state->paths.g_szIndexDb,
        "INSERT INTO ScheduleIndex (nIndex, szName, nScheduleType) VALUES (43, ' Office ', 0), "
        "(44, 'Thermostat', 1)");
    Sql(state->paths.g_szIndexDb,
        "INSERT INTO FuelRateIndex (nIndex, szName) VALUES (45, 'Gas Tariff ')");
    const auto index = SaveBuilding("  North Wing  ", [](items::BuildingObject& b) {
        auto& d = b.Data();
        d.SetPlantIndex(41, 1);
        d.SetSystemIndex(42, 1);
        d.SetSystemMultiplier(2, 1);
        d.SetSystemIndex(42, 2);
        d.SetSystemMultiplier(3, 2);
        // Item 1 unused, items 2 and 3 in use: both are listed.
        d.SetMiscUsed(true, 2);
        d.SetMiscName("Kitchen", 2);
        d.SetMiscEnergyType(MiscEnergyKind::Electric, 2);
        d.SetMiscPeakUse(10.0f, 2);
        d.SetMiscSchedule(43, 2);
        d.SetMiscUsed(true, 3);
        d.SetMiscName("Boiler Room", 3);
        d.SetMiscEnergyType(MiscEnergyKind::NaturalGas, 3);
        d.SetMiscPeakUse(10.0f, 3);
        d.SetMiscSchedule(44, 3);
        d.SetMeterRate(45, 3);
        d.SetMeterRate(45, 2);  // meter 2 is never reported
        d.SetPowerFactor(100.0f);
        d.SetGeneratingEfficiency(33.3f);
    });
    Run(1, {static_cast<double>(index)});
    ASSERT_EQ(viewerShown, 1);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_EQ(s.substr(0, s.find('\n')),
              "B" + std::to_string(index) + "INPT.RTF|North Wing Input Data");
    EXPECT_EQ(LinesWith(s, "Building Name").size(), 1u);
    EXPECT_NE(LinesWith(s, "Building Name")[0].find("North Wing"), std::string::npos);
    EXPECT_EQ(Row(s, "CHW Plant").size(), 1u);
    const auto sys = LinesWith(s, "\"AHU-1 \"");
    ASSERT_EQ(sys.size(), 2u) << "one row per slot, the name as stored";
    EXPECT_NE(sys[0].find("\"2\""), std::string::npos);
    EXPECT_NE(sys[1].find("\"3\""), std::string::npos);
    // 10 kW electric and 10 MBH of gas keep their stored numbers in inch-pound units.
    const auto kitchen = Row(s, "Kitchen");
    ASSERT_EQ(kitchen.size(), 4u) << s;
    EXPECT_EQ(kitchen[1], "Electric");
    EXPECT_EQ(kitchen[2], "10.0 kW");
    EXPECT_EQ(kitchen[3], "Office");
    const auto boiler = Row(s, "Boiler Room");
    ASSERT_EQ(boiler.size(), 4u);
    EXPECT_EQ(boiler[1], "Natural Gas") << "item type 2 is gas (the meter code of gas is 3)";
    EXPECT_EQ(boiler[2], "10.0 MBH");
    EXPECT_EQ(boiler[3], "") << "a schedule that is not fractional is not named";
    EXPECT_EQ(LinesWith(s, "Gas Tariff").size(), 1u) << "meter 3 only, meter 2 not reported";
    EXPECT_NE(LinesWith(s, "Average Building Power Factor")[0].find("100.00 %"), std::string::npos);
    EXPECT_NE(LinesWith(s, "Source Electric Generating Efficiency")[0].find("33.30 %"),
              std::string::npos);
    EXPECT_NE(LinesWith(s, "Additional Floor Area")[0].find("0.0 ft"), std::string::npos);
    // The header carries no field labels.
    EXPECT_TRUE(LinesWith(s, "Project Name:").empty());
    EXPECT_TRUE(LinesWith(s, "Prepared by:").empty());
}

TEST_F(BuildingReports, InputDataEdgeBlocks) {
    StartWithDriver();
    const auto index = SaveBuilding("Empty", [](items::BuildingObject&) {});
    Run(1, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_EQ(LinesWith(s, "None").size(), 1u) << "no plant: the note, no table";
    EXPECT_EQ(LinesWith(s, "(no items defined)").size(), 1u);
    EXPECT_EQ(Row(s, "System Name").size(), 2u) << "the system table keeps its heading";
}

// A database error mid-section (here the schedule table lacks its type column): one
// message, no half-written report, the main window usable.
TEST_F(BuildingReports, AnErrorInTheInputReportCancelsTheRunWithOneMessage) {
    StartWithDriver();
    const auto index = SaveBuilding("Odd", [](items::BuildingObject& b) {
        b.Data().SetMiscUsed(true, 1);
        b.Data().SetMiscSchedule(3, 1);
    });
    Boxes().Expect("Unexpected Error - Report Canceled", vbOK);
    Run(1, {static_cast<double>(index)});
    EXPECT_EQ(viewerShown, 0) << "no partial report after the message";
    EXPECT_TRUE(Main().Enabled());
}

TEST_F(BuildingReports, ComponentCostsMatchHandValuesInInchPound) {
    StartWithDriver();
    const auto index = SaveBuilding("Office", HandCosts);
    Choose({2});
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(viewerShown, 1);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_EQ(s.substr(0, s.find('\n')),
              "B" + std::to_string(index) + "ACS.RTF|Annual Component Costs - Office");
    struct Case {
        const char* label;
        const char* cost;
        const char* perArea;
        const char* percent;
    };
    // 1,200 / 20,000 = 0.060 per ft², 1,200 / 10,000 = 12.0 %.
    for (const Case& c :
         {Case{"Air System Fans", "1,200", "0.060", "12.0"},
          Case{"Cooling", "3,000", "0.150", "30.0"}, Case{"Heating", "800", "0.040", "8.0"},
          Case{"Pumps", "0", "0.000", "0.0"}, Case{"HVAC Sub-Total", "5,000", "0.250", "50.0"},
          Case{"Lights", "5,000", "0.250", "50.0"},
          Case{"Non-HVAC Sub-Total", "5,000", "0.250", "50.0"},
          Case{"Grand Total", "10,000", "0.500", "100.0"}}) {
        SCOPED_TRACE(c.label);
        const auto row = Row(s, c.label);
        ASSERT_EQ(row.size(), 4u);
        EXPECT_EQ(row[1], c.cost);
        EXPECT_EQ(row[2], c.perArea);
        EXPECT_EQ(row[3], c.percent);
    }
    const auto head = Row(s, "Component");
    ASSERT_EQ(head.size(), 4u);
    EXPECT_EQ(head[1], "Annual Cost\\r\\n($)");
    EXPECT_NE(LinesWith(s, "Gross Floor Area")[0].find("20000.0"), std::string::npos);
    EXPECT_NE(LinesWith(s, "Conditioned Floor Area")[0].find("18000.0"), std::string::npos);
    // Slices 12, 30, 8, 50 % (43.2°, 108°, 28.8°, 180°), coloured by position.
    EXPECT_NE(s.find("\"Air System Fans\"=12 \"Cooling\"=30 \"Heating\"=8 \"Lights\"=50"),
              std::string::npos)
        << s;
    ASSERT_EQ(lastPieColors.size(), 4u);
    EXPECT_EQ(lastPieColors[0], 208u);                 // RGB(208,0,0)
    EXPECT_EQ(lastPieColors[1], 208u << 8);            // RGB(0,208,0)
    EXPECT_EQ(lastPieColors[2], 208u << 16);           // RGB(0,0,208)
    EXPECT_EQ(lastPieColors[3], 192u | (192u << 16));  // RGB(192,0,192)
}

TEST_F(BuildingReports, ComponentCostsInSI) {
    StartWithDriver();
    const auto index = SaveBuilding("Office", HandCosts);
    state->input.UnitCnv().UnitSystem(1);
    Choose({2});
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    // 20,000 ft² × 0.09290304 = 1858.06 m²; 18,000 ft² = 1672.25 m²; 1,200 / 1858.06 = 0.646.
    EXPECT_NE(LinesWith(s, "Gross Floor Area")[0].find("1858.1"), std::string::npos);
    EXPECT_NE(LinesWith(s, "Conditioned Floor Area")[0].find("1672.3"), std::string::npos);
    EXPECT_EQ(At(Row(s, "Air System Fans"), 2), "0.646");
    EXPECT_EQ(At(Row(s, "Air System Fans"), 3), "12.0");
}

TEST_F(BuildingReports, NegativeCostsGetNoSliceAndNoDivisionByAZeroTotal) {
    StartWithDriver();
    // 1,000 of fans against a 1,000 credit on lights: the total is zero.
    const auto zero = SaveBuilding("Credit", [](items::BuildingObject& b) {
        b.Results().SetAnnualComponentCost(1000.0f, 1);
        b.Results().SetAnnualComponentCost(-1000.0f, 7);
        b.Results().SetGrossFloorArea(1000.0);
    });
    // 3,000 of cooling against a 1,000 credit: shares of the positive costs only.
    const auto some = SaveBuilding("Partial", [](items::BuildingObject& b) {
        b.Results().SetAnnualComponentCost(3000.0f, 2);
        b.Results().SetAnnualComponentCost(1000.0f, 3);
        b.Results().SetAnnualComponentCost(-1000.0f, 7);
        b.Results().SetGrossFloorArea(1000.0);
    });
    Choose({2});
    Run(3, {static_cast<double>(zero), static_cast<double>(some)});
    ASSERT_EQ(viewerShown, 1) << "a zero total is no failure";
    ASSERT_EQ(shown.size(), 2u);
    const std::string& credit = shown[0];
    EXPECT_EQ(LinesWith(credit,
                        "The graph could not be generated because the total cost of components "
                        "is zero.")
                  .size(),
              1u);
    EXPECT_EQ(At(Row(credit, "Air System Fans"), 3), "0.0");
    EXPECT_EQ(At(Row(credit, "Grand Total"), 1), "0");
    const std::string& partial = shown[1];
    EXPECT_NE(partial.find("\"Cooling\"=75 \"Heating\"=25\n"), std::string::npos) << partial;
    // The table keeps the shares of the net total, 3,000 of 3,000.
    EXPECT_EQ(At(Row(partial, "Cooling"), 3), "100.0");
    EXPECT_EQ(At(Row(partial, "Lights"), 3), "-33.3");
}

TEST_F(BuildingReports, EnergyCostsAndCostTotals) {
    StartWithDriver();
    const auto index = SaveBuilding("Office", [](items::BuildingObject& b) {
        HandCosts(b);
        b.Results().SetAnnualEnergyCost(4000.0f, 1);  // HVAC electric
        b.Results().SetAnnualEnergyCost(1000.0f, 2);  // HVAC gas
        b.Results().SetAnnualEnergyCost(5000.0f, 8);  // non-HVAC electric
    });
    Choose({3, 4});
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& e = shown[0];
    EXPECT_EQ(e.substr(0, e.find('\n')),
              "B" + std::to_string(index) + "AEC.RTF|Annual Energy Costs - Office");
    EXPECT_NE(e.find("\"HVAC Electric\"=40 \"HVAC Natural Gas\"=10 \"Non-HVAC Electric\"=50"),
              std::string::npos);
    EXPECT_EQ(At(Row(e, "Component"), 1), "Annual Cost\\r\\n($/yr)");
    EXPECT_EQ(Row(e, "HVAC Components").size(), 4u);
    EXPECT_EQ(At(Row(e, "HVAC Sub-Total"), 1), "5,000");
    EXPECT_EQ(Row(e, "Remote Chilled Water").size(), 4u) << "HVAC only";
    EXPECT_EQ(LinesWith(e, "\"Remote Chilled Water\"").size(), 1u);
    EXPECT_EQ(At(Row(e, "Grand Total"), 3), "100.0");
    const std::string& t = shown[1];
    EXPECT_EQ(t.substr(0, t.find('\n')),
              "B" + std::to_string(index) + "ACT.RTF|Annual HVAC & Non-HVAC Cost Totals - Office");
    EXPECT_NE(t.find("\"HVAC\"=50 \"Non-HVAC\"=50\n"), std::string::npos);
    EXPECT_EQ(At(Row(t, "HVAC"), 1), "5,000");
    EXPECT_EQ(At(Row(t, "HVAC"), 2), "0.250");
    EXPECT_EQ(At(Row(t, "Non-HVAC"), 3), "50.0");
    EXPECT_EQ(At(Row(t, "Grand Total"), 1), "10,000");
    // The totals report has its own colours: position 1 is blue.
    ASSERT_GE(lastPieColors.size(), 2u);
    EXPECT_EQ(lastPieColors[1], 208u << 16);
}

TEST_F(BuildingReports, DispatcherNamesSectionsAndKeepsTheirOrder) {
    StartWithDriver();
    const auto b = SaveBuilding("  Beta  ", HandCosts);
    const auto a = SaveBuilding("Alpha", HandCosts);
    Choose({0, 9, 11, 13}, 3, 2);
    Run(3, {static_cast<double>(b), static_cast<double>(a)});
    ASSERT_EQ(viewerShown, 1);
    std::vector<std::string> heads;
    for (const auto& s : shown) heads.push_back(s.substr(0, s.find('\n')));
    const std::string A = std::to_string(a), B = std::to_string(b);
    // The selection is ordered by the stored name, blanks included: "  Beta  " first.
    const std::vector<std::string> want = {
        "BLDACS.RTF|Annual Cost Summary",
        "B" + B + "MESC.RTF|Monthly Energy Use by Component - Beta",
        "B" + B + "BD.RTF|Billing Details - Natural Gas - Beta",
        "B" + B + "UP-G.RTF|Use Profiles - Energy Type 2 - Beta",
        "B" + A + "MESC.RTF|Monthly Energy Use by Component - Alpha",
        "B" + A + "BD.RTF|Billing Details - Natural Gas - Alpha",
        "B" + A + "UP-G.RTF|Use Profiles - Energy Type 2 - Alpha",
    };
    EXPECT_EQ(heads, want);
    EXPECT_NE(shown[1].find("landscape"), std::string::npos);
    EXPECT_NE(shown[3].find("landscape"), std::string::npos);
    EXPECT_NE(shown[2].find("portrait"), std::string::npos);
    // A profile code that no meter has is said, not titled with a stale name.
    EXPECT_EQ(LinesWith(shown[3], "Energy type code 2 is not metered").size(), 1u);
}

// Every building report names each plant and each unit of the building's air systems that
// fell short: whether its cooling or its heating fell short, in how many hours, and that the
// load it did not meet is in none of the report's figures. Every report the run writes a
// section for (the report list's), every unit of a system's unmet-load statistics (the vent,
// central and terminal units, cooling and heating), every plant type.
TEST_F(BuildingReports, EveryReportNamesEveryShortPlantAndUnitWithWhatFellShort) {
    StartWithDriver();
    SimulationWeather(4);
    using U = items::UnmetLoadStatistics;
    // The units by their roles: 1 precool, 2 preheat, 3 central cooling, 4 central heating,
    // 5 terminal cooling, 6 terminal heating. Unit u is short 7 u hours in January.
    const char* const unitService[U::kUnits] = {"cooling", "heating", "cooling",
                                                "heating", "cooling", "heating"};
    // Units 1 and 3 are of one kind, as a precool and a central air-cooled DX unit are: the
    // note tells them apart by their roles, as the unmet load report titles them.
    const auto unitName = [](int unit) {
        return unit == 1 || unit == 3 ? std::string("Air-Cooled DX")
                                      : "Unit " + std::to_string(unit);
    };
    const char* const unitTitle[U::kUnits] = {
        "Precool Unit - Air-Cooled DX",         "Preheat Unit - Unit 2",
        "Central Cooling Unit - Air-Cooled DX", "Central Heating Unit - Unit 4",
        "Terminal Cooling Unit - Unit 5",       "Terminal Heating Unit - Unit 6"};
    // A terminal-unit system's units 1 and 2 treat its outdoor air, and are titled so.
    const char* const ventTitle[2] = {"Vent Cooling Unit - Air-Cooled DX",
                                      "Vent Heating Unit - Unit 2"};
    const auto saveSystem = [&](const std::string& name, bool terminalUnits) {
        items::AirSystemData a;
        a.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        a.SetFilePrefix(state->paths.g_szSystemFilePrefix);
        a.SetWorkFolder(state->paths.g_szSystemFolder);
        a.SetDataFileName(state->paths.g_szSystemFirstFile);
        EXPECT_TRUE(a.New());
        a.SetName(name);
        if (terminalUnits) a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        auto& u = a.UnmetLoads();
        for (int unit = 1; unit <= (terminalUnits ? 2 : U::kUnits); ++unit) {
            u.SetEquipmentUsed(true, unit);
            u.SetEquipmentName(unitName(unit), unit);
            const int at = U::At(unit, 1);
            u.SetHoursSufficient(600.0f, at);
            u.SetHoursShort0To5(static_cast<float>(unit), at);
            u.SetHoursShort5To10(static_cast<float>(2 * unit), at);
            u.SetHoursShortOver10(static_cast<float>(4 * unit), at);
        }
        EXPECT_TRUE(a.Save());
        const auto index = a.Index();
        a.Database()->Close();
        return index;
    };
    const std::int16_t system = saveSystem("Roof Units", false);
    const std::int16_t fanCoils = saveSystem("Fan Coils", true);
    // Plant type t is short 3 t hours in March; the heating plants deliver hot water or steam.
    struct ShortPlant {
        std::int16_t index;
        std::string name;
        int hours;
        bool heating;
    };
    std::vector<ShortPlant> plants;
    for (const PlantType t : KindMembers<PlantType>::members) {
        const long code = ToStored(t);
        items::PlantObject p;
        p.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        p.SetWorkFolder(state->paths.g_szPlantFolder);
        p.SetFilePrefix(state->paths.g_szPlantFilePrefix);
        ASSERT_TRUE(p.New());
        const std::string name = "Plant " + std::to_string(code);
        p.SetName(name);
        p.General().SetPlantType(t);
        p.UnmetLoadStatistics().SetHoursShort5To10(static_cast<float>(3 * code), 3);
        ASSERT_TRUE(p.Save(items::ppAll));
        const bool heating = t == PlantType::GenericHotWater || t == PlantType::GenericSteam ||
                             t == PlantType::HotWaterBoiler || t == PlantType::SteamBoiler ||
                             t == PlantType::RemoteHotWater || t == PlantType::RemoteSteam;
        plants.push_back(
            {static_cast<std::int16_t>(p.Index()), name, static_cast<int>(3 * code), heating});
        p.Database()->Close();
    }
    const auto b = SaveBuilding("Tower", [&](items::BuildingObject& o) {
        HandCosts(o);
        HalfHourNumber(o);
        o.Data().SetSystemIndex(system, 1);
        o.Data().SetSystemMultiplier(1, 1);
        o.Data().SetSystemIndex(fanCoils, 2);
        o.Data().SetSystemMultiplier(1, 2);
        for (std::size_t k = 0; k < plants.size(); ++k)
            o.Data().SetPlantIndex(plants[k].index, static_cast<int>(k + 1));
    });
    std::vector<int> all;
    for (const auto& r : kBuildingReports) all.push_back(r.choice);
    onDialog = [all](ReportOptions& o) {
        for (int c = 0; c <= 14; ++c)
            o.Building().SetReportSelected(static_cast<std::int16_t>(c), false);
        for (int c : all) o.Building().SetReportSelected(static_cast<std::int16_t>(c), true);
        o.Building().SetBillingEnergyType(1);
        o.Building().SetProfileEnergyType(1);
    };
    Run(3, {static_cast<double>(b)});
    ASSERT_EQ(viewerShown, 1);
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    };
    for (const auto& r : kBuildingReports) {
        const std::string file = r.summary ? std::string(r.file) : "B" + std::to_string(b) + r.file;
        const std::string* section = nullptr;
        for (const auto& sh : shown)
            if (sh.rfind(file + "|", 0) == 0) section = &sh;
        ASSERT_NE(section, nullptr) << file;
        SCOPED_TRACE(file);
        const std::string tail = " The load it did not meet is not in " + std::string(r.figures);
        // Unit u of a system is short 7 u hours.
        const auto unitNote = [&](const std::string& title, const char* system, int unit) {
            return "Note: the unit \"" + title + "\" of the air system \"" + system +
                   "\" fell short of its " + unitService[unit - 1] + " load in " +
                   std::to_string(7 * unit) + " hours of the year." + tail +
                   " (see the air system's unmet load report).";
        };
        for (int unit = 1; unit <= U::kUnits; ++unit)
            EXPECT_EQ(count(*section, unitNote(unitTitle[unit - 1], "Roof Units", unit)), 1u)
                << "unit " << unit;
        for (int unit = 1; unit <= 2; ++unit)
            EXPECT_EQ(count(*section, unitNote(ventTitle[unit - 1], "Fan Coils", unit)), 1u)
                << "vent unit " << unit;
        for (const auto& p : plants)
            EXPECT_EQ(count(*section, "Note: the plant \"" + p.name + "\" fell short of its " +
                                          (p.heating ? "heating" : "cooling") + " load in " +
                                          std::to_string(p.hours) + " hours of the year." + tail +
                                          " (see the plant's unmet load report)."),
                      1u)
                << p.name;
    }
}

// Billing details with the energy type left unchosen (the options' default) report the
// building's first metered energy, not "Energy Type 0", which no meter has.
TEST_F(BuildingReports, BillingDetailsWithoutAnEnergyTypeShowTheFirstMeteredOne) {
    StartWithDriver();
    const auto a = SaveBuilding("Alpha", [](items::BuildingObject& b) {
        HandCosts(b);
        b.Data().SetMeterRate(2, 3);  // natural gas
        b.Data().SetMeterRate(1, 5);  // propane
    });
    Choose({11}, 0, 0);
    Run(3, {static_cast<double>(a)});
    ASSERT_EQ(viewerShown, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, shown[0].find('\n')),
              "B" + std::to_string(a) + "BD.RTF|Billing Details - Natural Gas - Alpha");
    EXPECT_EQ(shown[0].find("not metered"), std::string::npos);
}

// Every report of a building set printed without preview and without a printer goes to a
// file that names its building (the summaries of the whole selection name every building),
// so that the sets of two buildings printed to one folder keep apart; a set printed again
// into that folder asks once before it replaces the files of the first.
TEST_F(BuildingReports, EveryReportOfAPrintedSetNamesItsItemAndAReprintAsksOnce) {
    StartWithDriver();
    const auto b = SaveBuilding("Lab", HandCosts);
    const auto a = SaveBuilding("Office", HandCosts);
    const std::vector<std::string> titles = frmReportOptions::TableTitles(rokBuilding);
    // Every kind of the options but the text export, which writes no report.
    std::vector<int> kinds;
    for (std::size_t k = 0; k < titles.size(); ++k)
        if (!titles[k].ends_with("Text File")) kinds.push_back(static_cast<int>(k));
    ASSERT_GT(kinds.size(), 10u);
    onDialog = [&](ReportOptions& o) {
        for (std::size_t c = 0; c < titles.size(); ++c)
            o.Building().SetReportSelected(static_cast<std::int16_t>(c), false);
        for (int c : kinds) o.Building().SetReportSelected(static_cast<std::int16_t>(c), true);
        o.Building().SetBillingEnergyType(1);
        o.Building().SetProfileEnergyType(1);
        o.SetPrintWithoutPreview(true);
    };
    backend.hasPrinter = false;
    m44::testing::TempDir out;
    const std::string folder = out.Str();
    ui->Backend().ExpectFolder(folder);
    Boxes().Expect("reports were printed to PDF files in " + folder + ".", vbOK);
    Run(3, {static_cast<double>(a), static_cast<double>(b)});
    ASSERT_TRUE(Boxes().AllShown());
    const std::vector<std::string> first = backend.files;
    std::set<std::string> names;
    for (const std::string& f : first) names.insert(std::filesystem::path(f).stem().string());
    EXPECT_EQ(names.size(), first.size()) << "two reports went to one file";
    for (int k : kinds) {
        const std::string& title = titles[static_cast<std::size_t>(k)];
        SCOPED_TRACE(title);
        int lab = 0, office = 0, both = 0;
        for (const std::string& stem : names) {
            if (!stem.starts_with(title + " - ")) continue;
            both += stem.ends_with(" - Lab, Office");
            lab += stem.ends_with(" - Lab");
            office += stem.ends_with(" - Office");
        }
        // A report of each building, or one of the whole selection naming both.
        EXPECT_TRUE((lab == 1 && office == 1) || both == 1)
            << "no file names the report's building: " << lab << " " << office << " " << both;
    }
    // Printed again into that folder: one question for the whole set. No chooses another
    // folder; Yes there replaces the files.
    backend.files.clear();
    m44::testing::TempDir other;
    std::ofstream(other.path() / std::filesystem::path(first.front()).filename()) << "earlier";
    ui->Backend().ExpectFolder(folder);
    Boxes().Expect(
        std::to_string(first.size()) + " of these report files already exist in " + folder + ":",
        vbNo);
    ui->Backend().ExpectFolder(other.Str());
    Boxes().Expect("1 of these report files already exists in " + other.Str() + ":", vbYes);
    Boxes().Expect("reports were printed to PDF files in " + other.Str() + ".", vbOK);
    Run(3, {static_cast<double>(a), static_cast<double>(b)});
    EXPECT_TRUE(Boxes().AllShown());
    ASSERT_EQ(backend.files.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::filesystem::path(backend.files[i]).filename(),
                  std::filesystem::path(first[i]).filename());
    EXPECT_EQ(std::filesystem::path(backend.files.front()).parent_path(), other.path());
}

TEST_F(BuildingReports, NothingChosenOrABuildingMissingShowsNoViewer) {
    StartWithDriver();
    const auto a = SaveBuilding("Alpha", HandCosts);
    Choose({});
    Run(3, {static_cast<double>(a)});
    EXPECT_EQ(viewerShown, 0);
    // A building whose data file is gone: its message once, the run cancelled.
    const auto b = SaveBuilding("Beta", HandCosts);
    RemoveBuildingFile(b);
    Choose({2});
    Boxes().Expect("An error occurred while loading Building ", vbOK);
    WaitBoxWatch boxes(ui->Host(), state->input.Popup());
    Run(3, {static_cast<double>(a), static_cast<double>(b)});
    EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message came over the wait box";
    EXPECT_EQ(viewerShown, 0);
    EXPECT_TRUE(Main().Enabled()) << "the main window is usable again";
}

// A report that fails (a cost beyond what a currency holds) does not end the run: the
// buildings after it are still written, its message comes once the wait box is closed, and
// the viewer opens on nothing.
TEST_F(BuildingReports, AReportThatFailsIsSaidAfterTheWaitBoxAndTheRunShowsNothing) {
    StartWithDriver();
    const auto a = SaveBuilding("Alpha", [](items::BuildingObject& b) {
        HandCosts(b);
        b.Results().SetAnnualComponentCost(1e30f, 1);
    });
    const auto z = SaveBuilding("Zeta", HandCosts);
    Choose({2});
    Boxes().Expect("Overflow", vbOK);
    const std::size_t said = Boxes().History().size();
    WaitBoxWatch boxes(ui->Host(), state->input.Popup());
    Run(3, {static_cast<double>(a), static_cast<double>(z)});
    EXPECT_EQ(Boxes().History().size(), said + 1) << "said once";
    EXPECT_TRUE(Boxes().AllShown());
    EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message came over the wait box";
    EXPECT_FALSE(state->input.Popup().IsLoaded()) << "the wait box is closed";
    EXPECT_EQ(viewerShown, 0);
    // Without the failing cost the same run shows both buildings.
    const auto b = SaveBuilding("Beta", HandCosts);
    Run(3, {static_cast<double>(b), static_cast<double>(z)});
    EXPECT_EQ(viewerShown, 1);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(BuildingReports, CostSummaryPutsFiveBuildingsToATable) {
    StartWithDriver();
    std::vector<double> selection;
    for (int i = 0; i < 11; ++i)
        selection.push_back(
            SaveBuilding("B" + std::string(1, static_cast<char>('a' + i)), HandCosts));
    Choose({0});
    Run(3, selection);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    // Groups 5, 5, 1: three tables of each kind, numbered in their headings.
    for (const char* h : {"Table 1. 1 Annual Costs", "Table 1. 2 Annual Costs",
                          "Table 1. 3 Annual Costs", "Table 2. 3 Annual Cost per Unit Floor Area",
                          "Table 3. 3 Component Cost as a Percentage of Total Cost"})
        EXPECT_EQ(LinesWith(s, h).size(), 1u) << h;
    const auto fans = LinesWith(s, "\"Air System Fans\"");
    ASSERT_EQ(fans.size(), 9u);
    EXPECT_EQ(Row(s, "Air System Fans").size(), 6u) << "label and five buildings";
    // Hand values of one building: 1,200 and 0.060 per ft² and 12.0 %.
    EXPECT_NE(fans[0].find("\"1,200\""), std::string::npos);
    EXPECT_NE(fans[3].find("\"0.060\""), std::string::npos);
    EXPECT_NE(fans[6].find("\"12.0\""), std::string::npos);
    EXPECT_EQ(Row(s, "Gross Floor Area (ft\xC2\xB2)").size(), 6u);
    EXPECT_NE(LinesWith(s, "\"Conditioned Floor Area (ft\xC2\xB2)\"")[2].find("\"18000.0\""),
              std::string::npos);
    EXPECT_EQ(LinesWith(s, "\"Grand Total\"")[8].find("\"100.0\"") != std::string::npos, true);
    EXPECT_EQ(LinesWith(s, "Note: Values in this table are calculated using the Gross Floor Area.")
                  .size(),
              3u);
}

TEST_F(BuildingReports, EnergySummaryUnitsRoundingAndEmissions) {
    StartWithDriver();
    auto fill = [](const char* gasUnits) {
        return [gasUnits](items::BuildingObject& b) {
            auto& r = b.Results();
            for (int i = 1; i <= 7; ++i) r.SetAnnualEnergyCost(0.4f, i);
            r.SetEnergyUnits("kWh", 1);
            r.SetEnergyUnits(gasUnits, 3);
            r.SetAnnualEnergyUse(100.0f, 7);
            r.SetAnnualEnergyUse(1000.0f, 1);
            r.SetAnnualEnergyUse(500.0f, 8);
            r.SetAnnualCO2Emission(1000000.0);
            r.SetAnnualSO2Emission(12.5);
            r.SetCurrencySymbol("$");
        };
    };
    const auto a = SaveBuilding("A", fill("therm"));
    const auto b = SaveBuilding("B", fill(" therms "));
    const auto c = SaveBuilding("C", fill(" therm "));
    state->input.UnitCnv().UnitSystem(1);
    Choose({1});
    Run(3, {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c)});
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_EQ(LinesWith(s, "Table 1.  Annual Costs").size(), 1u) << "one group: no number";
    // Seven 0.4 show 0 each; the sub-total adds them unrounded: 2.8 shows 3.
    EXPECT_EQ(At(Row(s, "Propane"), 1), "0");
    EXPECT_EQ(At(Row(s, "HVAC Sub-Total"), 1), "3");
    // Gas texts differ after trimming; electric units agree.
    EXPECT_EQ(LinesWith(s, "\"Natural Gas (*)\"").size(), 3u);
    EXPECT_EQ(Row(s, "Electric (kWh)").size(), 4u);
    EXPECT_EQ(LinesWith(s, "(*) Energy Units differ among Buildings.").size(), 1u);
    // Totals: electric 1,000 + 500; remote chilled water has only its HVAC use.
    const auto electric = LinesWith(s, "\"Electric (kWh)\"");
    ASSERT_EQ(electric.size(), 3u);
    EXPECT_NE(electric[2].find("\"1,500\""), std::string::npos);
    const auto chilled = LinesWith(s, "\"Remote CW (");
    ASSERT_EQ(chilled.size(), 2u);
    EXPECT_NE(chilled[1].find("\"100\""), std::string::npos);
    // 1,000,000 lb of CO2 is 453,592 kg (1 lb = 0.45359237 kg); SO2 stays in kg.
    EXPECT_EQ(Row(s, "CO2 (kg)")[1], "453,592");
    EXPECT_EQ(Row(s, "SO2 (kg)")[1], "13") << "12.5 rounds away from zero";
    // No floor area: per-area values are zero; shares of 2.8 in seven equal parts.
    EXPECT_EQ(LinesWith(s, "\"HVAC Sub-Total\"")[1].find("\"0.000\"") != std::string::npos, true);
    const auto electricRows = LinesWith(s, "\"Electric\"");
    ASSERT_EQ(electricRows.size(), 6u) << "HVAC and non-HVAC rows of tables 1, 4 and 5";
    EXPECT_NE(electricRows[4].find("\"14.3\""), std::string::npos) << "0.4 of 2.8";
}

TEST_F(BuildingReports, ASummaryThatCannotLoadABuildingSaysSoOnce) {
    StartWithDriver();
    const auto a = SaveBuilding("A", HandCosts);
    const auto b = SaveBuilding("B", HandCosts);
    RemoveBuildingFile(b);
    Choose({0, 1, 2});
    Boxes().Expect("An error occurred while loading Building " + std::to_string(b), vbOK);
    WaitBoxWatch boxes(ui->Host(), state->input.Popup());
    Run(3, {static_cast<double>(a), static_cast<double>(b)});
    EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message came over the wait box";
    EXPECT_EQ(viewerShown, 0);
    EXPECT_TRUE(Main().Enabled());
}

TEST_F(BuildingReports, EnergyBudgetsInInchPoundAndSI) {
    StartWithDriver();
    const auto index = SaveBuilding("Tower", [](items::BuildingObject& b) {
        auto& r = b.Results();
        r.SetGrossFloorArea(100000.0);
        r.SetAnnualCoolingCoilLoad(600000.0);
        r.SetAnnualHeatingCoilLoad(400000.0);
        r.SetAnnualComponentSiteEnergy(1000000.0f, 7);
        r.SetAnnualComponentSourceEnergy(3000000.0f, 7);
        r.SetAnnualSiteEnergy(1000000.0f, 8);
        r.SetAnnualSiteEnergy(50000.0f, 7);
        b.Data().SetGeneratingEfficiency(33.0f);
    });
    Choose({5, 6});
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& c = shown[0];
    // 1,000,000 kBtu on 100,000 ft² is 10.000 kBtu/ft².
    EXPECT_EQ(Row(c, "Lights"),
              (std::vector<std::string>{"Lights", "1,000,000", "10.000", "3,000,000", "30.000"}));
    EXPECT_EQ(At(Row(c, "Grand Total"), 1), "1,000,000") << "coil loads 600,000 + 400,000";
    EXPECT_EQ(At(Row(c, "Cooling Towers"), 2), "0.000");
    EXPECT_EQ(LinesWith(c, "electric generating efficiency (33.0%).").size(), 1u);
    const std::string& e = shown[1];
    EXPECT_EQ(e.substr(0, e.find('\n')),
              "B" + std::to_string(index) + "EBES.RTF|Energy Budget by Energy Source - Tower");
    EXPECT_EQ(At(Row(e, "Remote Chilled Water"), 1), "50,000");
    EXPECT_EQ(At(Row(e, "Non-HVAC Sub-Total"), 1), "1,000,000");
    EXPECT_EQ(Row(e, "HVAC Components").size(), 5u);

    // SI: 1 kBtu = 0.29307107 kWh, 100,000 ft² = 9,290.304 m².
    state->input.UnitCnv().UnitSystem(1);
    Choose({5});
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(At(Row(shown[0], "Lights"), 1), "293,071");
    EXPECT_EQ(At(Row(shown[0], "Lights"), 2), "31.546");
    EXPECT_NE(LinesWith(shown[0], "Gross Floor Area")[0].find("9290.3"), std::string::npos);
}

TEST_F(BuildingReports, MonthlyCostsAndUseRoundAsShown) {
    StartWithDriver();
    const auto index = SaveBuilding("Plant Room", [](items::BuildingObject& b) {
        auto& r = b.Results();
        r.SetCurrencySymbol(" $ ");
        // January: 0.5, 1.5 and 2.5 show 1, 2 and 3; the row's HVAC total is 6.
        r.SetMonthlyComponentCost(0.5f, items::BuildingResults::CM(1, 1));
        r.SetMonthlyComponentCost(1.5f, items::BuildingResults::CM(2, 1));
        r.SetMonthlyComponentCost(2.5f, items::BuildingResults::CM(3, 1));
        r.SetAnnualComponentCost(0.5f, 1);
        r.SetAnnualComponentCost(1.5f, 2);
        r.SetAnnualComponentCost(2.5f, 3);
        r.SetMonthlyComponentCost(10.0f, items::BuildingResults::CM(7, 1));
        for (int m = 1; m <= 12; ++m) {
            r.SetMonthlyEnergyUseByType(1000.4f, items::BuildingResults::EM(1, m));
            r.SetMonthlyEnergyCost(100.0f, items::BuildingResults::EM(7, m));
            r.SetMonthlyEnergyCost(50.0f, items::BuildingResults::EM(8, m));
            r.SetMonthlyEnergyUse(7.0f, items::BuildingResults::CMM(10, 4, m));
        }
        r.SetAnnualEnergyCost(1200.0f, 7);
        r.SetAnnualEnergyCost(600.0f, 8);
        r.SetEnergyUnits(" kWh ", 1);
        r.SetEnergyUnits("gal", 4);
    });
    Choose({7, 8, 9, 10});
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 4u);
    const std::string& mcc = shown[0];
    EXPECT_EQ(Row(mcc, "January"),
              (std::vector<std::string>{"January", "1", "2", "3", "0", "0", "6"}));
    EXPECT_EQ(At(Row(mcc, "Month"), 5), "Cooling Towers\\r\\n($)");
    // Table 2's grand total adds the shown HVAC total to the non-HVAC costs.
    EXPECT_EQ(LinesWith(mcc, "\"January\"")[1].find("\"16\"") != std::string::npos, true);
    ASSERT_EQ(LinesWith(mcc, "series 0 \"Air System Fans\"").size(), 1u);
    EXPECT_NE(LinesWith(mcc, "series 0 \"Air System Fans\"")[0].find(": 0.5 0 0"),
              std::string::npos);
    EXPECT_EQ(LinesWith(mcc, "series ").size(), 3u) << "only components with a cost";

    const std::string& mec = shown[1];
    // Remote chilled water is charted under its own name, and only charted types count.
    EXPECT_NE(mec.find("\"HVAC Remote Chilled Water\""), std::string::npos) << mec;
    EXPECT_NE(mec.find("\"Non-HVAC Electric\""), std::string::npos);
    EXPECT_EQ(LinesWith(mec, "series ").size(), 2u);
    EXPECT_EQ(LinesWith(mec, "\"Total\"")[0].find("\"1,200\"") != std::string::npos, true);

    const std::string& mesc = shown[2];
    EXPECT_NE(mesc.find("landscape"), std::string::npos);
    const auto fuelOil = LinesWith(mesc, "\"    Fuel Oil (gal)\"");
    ASSERT_EQ(fuelOil.size(), 3u) << "cooling, heating and miscellaneous fuel";
    EXPECT_NE(fuelOil[2].find("\"7\""), std::string::npos);
    EXPECT_EQ(Row(mesc, "Air System Fans (kWh)").size(), 13u);

    // Twelve 1,000.4 show 1,000 each; the total adds them unrounded: 12,005.
    const std::string& meet = shown[3];
    EXPECT_EQ(At(Row(meet, "Jan"), 1), "1,000");
    EXPECT_EQ(At(Row(meet, "Totals"), 1), "12,005");
    EXPECT_EQ(At(Row(meet, "Month"), 1), "Electric\\r\\n(kWh)");
}

// The monthly energy reports in SI show every fuel that no rate gives a unit (the engine's
// kBtu) in kWh, converted; no inch-pound unit of the unit table is left in them. Inch-pound
// units keep the kBtu. 1,000 kBtu = 293.07 kWh.
TEST_F(BuildingReports, MonthlyEnergyReportsShowEveryFuelInSIUnits) {
    using R = items::BuildingResults;
    StartWithDriver();
    const auto index = SaveBuilding("Fuels", [](items::BuildingObject& b) {
        auto& r = b.Results();
        r.SetCurrencySymbol(" $ ");
        r.SetEnergyUnits("kWh", 1);
        for (int meter = 3; meter <= R::kMeters; ++meter) r.SetEnergyUnits("kBtu", meter);
        for (int m = 1; m <= 12; ++m) {
            for (int e = 1; e <= R::kEnergies; ++e)
                r.SetMonthlyEnergyUseByType(1000.0f, R::EM(e, m));
            for (int c = 1; c <= R::kComponents; ++c)
                for (int meter = 1; meter <= R::kMeters; ++meter)
                    r.SetMonthlyEnergyUse(1000.0f, R::CMM(c, meter, m));
        }
    });
    const char* const fuels[] = {"Natural Gas", "Fuel Oil", "Propane"};
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        state->input.UnitCnv().UnitSystem(si ? 1 : 0);
        Choose({9, 10});
        Run(3, {static_cast<double>(index)});
        ASSERT_EQ(shown.size(), 2u);
        const std::string unit = si ? "kWh" : "kBtu";
        const std::string value = si ? "293" : "1,000";
        const std::string& meet = shown[1];
        const std::vector<std::string> head = Row(meet, "Month");
        ASSERT_GE(head.size(), 8u);
        EXPECT_EQ(head[1], "Electric\\r\\n(kWh)");
        EXPECT_EQ(At(Row(meet, "Jan"), 1), "1,000");
        for (std::size_t k = 2; k < 8; ++k) {
            EXPECT_NE(head[k].find("\\r\\n(" + unit + ")"), std::string::npos) << head[k];
            EXPECT_EQ(At(Row(meet, "Jan"), k), value) << head[k];
        }
        const std::string& mesc = shown[0];
        for (const char* fuel : fuels) {
            const auto lines = LinesWith(mesc, "\"    " + std::string(fuel) + " (" + unit + ")\"");
            EXPECT_FALSE(lines.empty()) << fuel;
            for (const auto& line : lines)
                EXPECT_NE(line.find("\"" + (si ? value : "1000") + "\""), std::string::npos)
                    << line;
        }
        if (si) {
            EXPECT_EQ(InchPoundCaptionsIn(meet), std::vector<std::string>{});
            EXPECT_EQ(InchPoundCaptionsIn(mesc), std::vector<std::string>{});
        }
        shown.clear();
    }
}

// 100 kW all year at $0.10/kWh and $15 a month, as the bill calculator leaves it:
// January 744 h × 100 kW = 74,400 kWh, $7,440 + $15 = $7,455, 0.1002 $/kWh; the year
// 876,000 kWh and $87,780. The maximum demand, 180 kW in hour 399, is January 17 at 14:00.
TEST_F(BuildingReports, BillingDetailsOfOneMeter) {
    using R = items::BuildingResults;
    StartWithDriver();
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto index = SaveBuilding("Metered", [&](items::BuildingObject& b) {
        auto& r = b.Results();
        r.SetCurrencySymbol("$");
        r.SetEnergyUnits("kWh", 1);
        r.SetDemandUnits("kW", 1);
        for (int m = 1; m <= 12; ++m) {
            const float kwh = 100.0f * 24.0f * static_cast<float>(days[m - 1]);
            r.SetBillingEnergyCharge(kwh * 0.1f, R::MM(1, m));
            r.SetBillingCustomerCharge(15.0f, R::MM(1, m));
            r.SetBillingTotalCharge(kwh * 0.1f + 15.0f, R::MM(1, m));
            r.SetBillingConsumption(kwh, R::MM(1, m));
            r.SetBillingAveragePrice((kwh * 0.1f + 15.0f) / kwh, R::MM(1, m));
            r.SetBillingPeriodConsumption(kwh, R::PMM(5, 1, m));
            r.SetBillingPeriodMaxDemand(m == 1 ? 180.0f : 100.0f, R::PMM(5, 1, m));
        }
        r.SetBillingMaxDemandDay(17, R::PMM(5, 1, 1));
        r.SetBillingMaxDemandHour(14, R::PMM(5, 1, 1));
        r.SetBillingMaxDemandDay(5, R::PMM(5, 1, 2));  // no hour kept: the date alone
        r.SetBillingMaxDemandDay(30, R::PMM(5, 1, 3));
        r.SetBillingMaxDemandHour(9, R::PMM(5, 1, 3));
        r.SetBillingMaxDemandDay(30, R::PMM(4, 1, 2));  // February 30 does not exist
    });
    const auto bare = SaveBuilding("Not simulated", [](items::BuildingObject&) {});
    Choose({11}, 1);
    Run(3, {static_cast<double>(index), static_cast<double>(bare)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& s = shown[0];
    EXPECT_EQ(s.substr(0, s.find('\n')),
              "B" + std::to_string(index) + "BD.RTF|Billing Details - Electric - Metered");
    const auto jan = LinesWith(s, "\"Jan\"");
    ASSERT_EQ(jan.size(), 6u);
    EXPECT_NE(jan[0].find("\"7,440\""), std::string::npos);
    EXPECT_NE(jan[0].find("\"7,455\""), std::string::npos);
    EXPECT_NE(jan[1].find("\"74,400\""), std::string::npos);
    EXPECT_NE(jan[1].find("\"0.1002\""), std::string::npos);
    EXPECT_NE(jan[4].find("\"180.0\""), std::string::npos);
    const auto totals = LinesWith(s, "\"Totals\"");
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_NE(totals[0].find("\"87,780\""), std::string::npos);
    EXPECT_NE(totals[1].find("\"876,000\""), std::string::npos);
    EXPECT_NE(totals[1].find("\"0.1002\""), std::string::npos) << "87,780 / 876,000";
    // Dates: each cell by its own hour; a column with an hour is headed (m/d/h).
    EXPECT_NE(jan[5].find("\"n/a\" LTRB] [0.96875 r \"1/17/1400\""), std::string::npos) << jan[5];
    EXPECT_NE(LinesWith(s, "\"Feb\"")[5].find("\"2/5\""), std::string::npos);
    EXPECT_NE(LinesWith(s, "\"Feb\"")[5].find("\"n/a\""), std::string::npos) << "Feb 30";
    EXPECT_NE(LinesWith(s, "\"Mar\"")[5].find("\"3/30/0900\""), std::string::npos);
    EXPECT_EQ(LinesWith(s, "Overall\\r\\n(m/d/h)").size(), 1u);
    EXPECT_EQ(LinesWith(s, "Peak\\r\\n(m/d)").size(), 1u);
    // A building never simulated says so instead of a table of zeros.
    EXPECT_EQ(LinesWith(shown[1], "No simulation results are stored for this building").size(), 1u);
    EXPECT_TRUE(LinesWith(shown[1], "ROW").empty());
}

// ---- hourly use profiles: table, graph and export ----

namespace {
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(BuildingReports, UseProfilesTableDatesItsDaysOverTheYearsEnd) {
    StartWithDriver();
    SimulationWeather(1);  // January 1 a Monday (as in 2018)
    const auto index = SaveBuilding("Metered", HalfHourNumber);
    ChooseRange({12}, 1, 12, 30, 1, 2);
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_EQ(s.substr(0, s.find('\n')),
              "B" + std::to_string(index) + "UP-T.RTF|Hourly Use Profiles - Electric - Metered");
    EXPECT_EQ(Count(s, "TABLE"), 1u);
    // Days 364, 365, 1 and 2: December 30, 2018 was a Sunday, December 31 a Monday.
    const auto weekdays = LinesWith(s, "\"Sunday\"");
    ASSERT_EQ(weekdays.size(), 1u);
    const std::string& w = weekdays[0];
    EXPECT_LT(w.find("\"Sunday\""), w.find("\"Monday\""));
    EXPECT_EQ(Count(w, "\"Monday\""), 2u);
    EXPECT_NE(w.find("\"Tuesday\""), std::string::npos);
    const auto dates = LinesWith(s, "\"Dec 30\"");
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_LT(dates[0].find("\"Dec 31\""), dates[0].find("\"Jan 1\""));
    EXPECT_LT(dates[0].find("\"Jan 1\""), dates[0].find("\"Jan 2\""));
    EXPECT_EQ(Count(LinesWith(s, "\"Hour\"").at(0), "\"(kW)\""), 4u);
    // Hour 0 of December 30 is hour 363 x 24 + 1 = 8713 (4356.5); of January 1 hour 1 (0.5).
    const auto first = Row(s, "0000");
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[1], "4356.5");
    EXPECT_EQ(first[2], "4368.5");
    EXPECT_EQ(first[3], "0.5");
    EXPECT_EQ(first[4], "12.5");
    const auto last = Row(s, "2300");
    ASSERT_EQ(last.size(), 5u);
    EXPECT_EQ(last[2], "4380.0");
    EXPECT_EQ(last[4], "24.0");
    EXPECT_EQ(Count(s, "ROW"), 27u);
}

TEST_F(BuildingReports, UseProfilesTablePagesNineDaysToAGrid) {
    StartWithDriver();
    SimulationWeather(1);
    const auto index = SaveBuilding("Metered", HalfHourNumber);
    struct Case {
        int sm, sd, em, ed;
        std::size_t grids, blankLines;
    };
    // 1, 9, 10 and 365 days (the end the day before the start).
    for (const Case& c : {Case{3, 5, 3, 5, 1, 0}, Case{1, 1, 1, 9, 1, 0}, Case{1, 1, 1, 10, 2, 1},
                          Case{7, 1, 6, 30, 41, 40}}) {
        SCOPED_TRACE(c.sm * 100 + c.sd);
        ChooseRange({12}, 1, c.sm, c.sd, c.em, c.ed);
        shown.clear();
        Run(3, {static_cast<double>(index)});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(Count(shown[0], "TABLE"), c.grids);
        // A blank paragraph before every grid but the first.
        EXPECT_EQ(Count(shown[0], "]\n  TABLE"), c.blankLines);
    }
    // The last grid of the year holds the rest: 365 = 40 x 9 + 5.
    const std::string& s = shown[0];
    const std::string lastGrid = s.substr(s.rfind("TABLE"));
    EXPECT_EQ(Count(LinesWith(lastGrid, "\"Hour\"").at(0), "\"(kW)\""), 5u);
    EXPECT_NE(lastGrid.find("\"Jun 30\""), std::string::npos);
}

TEST_F(BuildingReports, UseProfileGraphTitleScaleAndLabels) {
    StartWithDriver();
    SimulationWeather(1);  // so January 15 is a Monday
    const auto index = SaveBuilding("Metered", HalfHourNumber);
    const auto idle = SaveBuilding("Idle", [](items::BuildingObject& b) {
        b.Results().SetDemandUnits("kW", 1);
        b.HourlyProfile(1).SetValue(1, 0.0f);
    });
    ChooseRange({13}, 1, 1, 15, 1, 21);
    Run(3, {static_cast<double>(index), static_cast<double>(idle)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& s = shown[1];  // "Metered" comes after "Idle"
    EXPECT_NE(s.find("landscape"), std::string::npos);
    const auto title = LinesWith(s,
                                 "]Electric Use Profiles - Monday, January 15 (day 15) thru "
                                 "Sunday, January 21 (day 21) ");
    ASSERT_EQ(title.size(), 1u) << s;
    EXPECT_EQ(title[0].back(), ' ') << "the title ends with a blank";
    EXPECT_NE(title[0].find("[Arial 9 b &H008000]"), std::string::npos);
    EXPECT_EQ(LinesWith(s, "x \"Day of Year\" y \"Usage ( kW )\" scale mode 3 0..262").size(), 1u)
        << "largest value: hour 21 x 24 = 504, 252 kW, plus 10";
    EXPECT_EQ(LinesWith(s, "points 168:").size(), 1u);
    EXPECT_EQ(Count(LinesWith(s, "points 168:").at(0), " 15"), 24u);
    EXPECT_EQ(LinesWith(s, "series 0 \"\" &HFF0000 style 0:").size(), 1u);
    EXPECT_EQ(LinesWith(s, " 92=24").size(), 1u) << "label step of 7 days";
    // All zero: the scale ends at 10 in inch-pound units, at 5 in SI.
    EXPECT_EQ(LinesWith(shown[0], "scale mode 3 0..10 ").size(), 1u) << shown[0];
    state->input.UnitCnv().UnitSystem(1);
    Run(3, {static_cast<double>(idle)});
    EXPECT_EQ(LinesWith(shown[0], "scale mode 3 0..5 ").size(), 1u) << shown[0];
}

TEST_F(BuildingReports, UseProfileGraphEdgeRanges) {
    StartWithDriver();
    SimulationWeather(1);
    const auto index = SaveBuilding("Metered", HalfHourNumber);
    struct Case {
        int sm, sd, em, ed;
        const char* points;  // the dump's point list begins so
        const char* step;    // the label step setting, empty for none
    };
    for (const Case& c : {Case{12, 31, 12, 31, "points 24: 00 01 02", ""},
                          Case{12, 30, 1, 2, "points 96: 364", " 92=24"},
                          Case{1, 1, 2, 19, "points 1200: 1", " 92=24"},
                          Case{1, 1, 2, 20, "points 1224: 1", " 92=48"},
                          Case{1, 1, 12, 17, "points 8424: 1", " 92=192"}}) {
        SCOPED_TRACE(c.points);
        ChooseRange({13}, 1, c.sm, c.sd, c.em, c.ed);
        shown.clear();
        Run(3, {static_cast<double>(index)});
        ASSERT_EQ(shown.size(), 1u);
        const std::string& s = shown[0];
        EXPECT_EQ(LinesWith(s, c.points).size(), 1u);
        if (*c.step)
            EXPECT_EQ(LinesWith(s, c.step).size(), 1u);
        else
            EXPECT_TRUE(LinesWith(s, " 92=").empty());
    }
    const std::string& one = shown.empty() ? std::string() : shown[0];
    (void)one;
    // One day: hours across, a thick line, and modes 0 and 2.
    ChooseRange({13}, 1, 12, 31, 12, 31);
    shown.clear();
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(LinesWith(shown[0], "x \"Hour of Day\"").size(), 1u);
    EXPECT_EQ(LinesWith(shown[0], "style 9:").size(), 1u);
    EXPECT_EQ(LinesWith(shown[0], " 49=0").size(), 1u);
    EXPECT_EQ(LinesWith(shown[0], " 224=2").size(), 1u);
    EXPECT_EQ(LinesWith(shown[0],
                        "points 24: 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 "
                        "17 18 19 20 21 22 23")
                  .size(),
              1u);
    // Over the year's end: the title names day 364 and day 2.
    ChooseRange({13}, 1, 12, 30, 1, 2);
    shown.clear();
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(LinesWith(shown[0], "Sunday, December 30 (day 364) thru Tuesday, January 2 (day 2) ")
                  .size(),
              1u);
}

TEST_F(BuildingReports, UseProfilesWithoutProfilesOrWeatherSaySo) {
    StartWithDriver();
    const auto index = SaveBuilding("Metered", HalfHourNumber);
    const auto bare = SaveBuilding("Never simulated", [](items::BuildingObject&) {});
    ChooseRange({12, 13}, 1, 1, 1, 1, 2);
    Run(3, {static_cast<double>(index), static_cast<double>(bare)});
    ASSERT_EQ(shown.size(), 4u);
    for (const auto& s : shown)
        EXPECT_TRUE(LinesWith(s, "ROW").empty() && LinesWith(s, "PICTURE").empty());
    // Alphabetical: "Metered" first, with no weather to date its days.
    EXPECT_EQ(LinesWith(shown[0], "No simulation weather is stored for this project").size(), 1u);
    EXPECT_EQ(LinesWith(shown[1], "No simulation weather is stored for this project").size(), 1u);
    EXPECT_EQ(LinesWith(shown[2],
                        "No hourly use profiles are stored for building \"Never "
                        "simulated\"")
                  .size(),
              1u);
    EXPECT_EQ(LinesWith(shown[3], "No hourly use profiles are stored").size(), 1u);
}

// What an export run has to say (an energy type no meter has, a project with no folder yet)
// is said once, after the wait box is closed, for a selection of several buildings too.
TEST_F(BuildingReports, AnExportThatCannotBeWrittenIsSaidOnceAfterTheWaitBox) {
    StartWithDriver();
    SimulationWeather(1);
    const auto a = SaveBuilding("Alpha", HandCosts);
    const auto b = SaveBuilding("Beta", HalfHourNumber);
    struct Case {
        int energy;
        std::string said;
    };
    const Case cases[] = {
        {2, "Energy type code 2 is not metered; there is no hourly use profile to export."},
        {1, "Save the project before exporting hourly use profiles."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ChooseRange({14}, c.energy, 1, 15, 1, 15);
        Boxes().Expect(c.said, vbOK);
        WaitBoxWatch boxes(ui->Host(), state->input.Popup());
        Run(3, {static_cast<double>(a), static_cast<double>(b)});
        EXPECT_TRUE(Boxes().AllShown());
        EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message came over the wait box";
        EXPECT_EQ(viewerShown, 0);
    }
}

TEST_F(BuildingReports, UseProfileExportMatchesAHandWrittenFile) {
    StartWithDriver();
    SimulationWeather(1);
    const auto index = SaveBuilding("Caf\xC3\xA9 North/Wing", HalfHourNumber);
    // Never saved: no folder, so no file but one message (and no viewer for an export alone).
    ChooseRange({14}, 1, 1, 15, 1, 15);
    Boxes().Expect("Save the project before exporting hourly use profiles.", vbOK);
    Run(3, {static_cast<double>(index)});
    EXPECT_EQ(viewerShown, 0);
    EXPECT_TRUE(Boxes().AllShown());

    const std::string job = base + "/job";
    std::filesystem::create_directories(job);
    state->PDS().Project()->SetJobPath(job);
    const std::string path = job + "/QZT42_Hourly_Caf\xC3\xA9 North~Wing.txt";
    Boxes().Expect("The hourly use profiles were written to:\r\n" + path, vbOK);
    Run(3, {static_cast<double>(index)});
    EXPECT_TRUE(Boxes().AllShown());
    EXPECT_EQ(viewerShown, 0);
    // Hand-written: line 1 in UTF-8 (e acute C3 A9, as any editor reads it), six label lines under
    // three blank fields, the dashes, and January 15's 24 hours: hour of the year 337 .. 360,
    // halved.
    std::string golden =
        "Electric Use Profiles - Caf\xC3\xA9 North/Wing\n"
        "                                                      \n"
        "                                                      \n"
        "                                                 Total\n"
        "                                              Building\n"
        "                                              Electric\n"
        "       Month           Day          Hour          (kW)\n"
        "------------  ------------  ------------  ------------\n";
    const char* values[24] = {"168.5", "169.0", "169.5", "170.0", "170.5", "171.0",
                              "171.5", "172.0", "172.5", "173.0", "173.5", "174.0",
                              "174.5", "175.0", "175.5", "176.0", "176.5", "177.0",
                              "177.5", "178.0", "178.5", "179.0", "179.5", "180.0"};
    const char* hours[24] = {" 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7",
                             " 8", " 9", "10", "11", "12", "13", "14", "15",
                             "16", "17", "18", "19", "20", "21", "22", "23"};
    for (int h = 0; h < 24; ++h)
        golden += std::string("     January            15            ") + hours[h] + "         " +
                  values[h] + "\n";
    std::string crlf;
    for (char ch : golden) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const std::string written = ReadAll(path);
    EXPECT_EQ(written, crlf);

    // Another energy type replaces the file; over the year's end the lines run on.
    ChooseRange({14}, 3, 12, 31, 1, 1);
    Boxes().Expect("The hourly use profiles were written to:\r\n" + path, vbOK);
    Run(3, {static_cast<double>(index)});
    EXPECT_TRUE(Boxes().AllShown());
    const std::string again = ReadAll(path);
    EXPECT_EQ(again.substr(0, again.find("\r\n")),
              "Natural Gas Use Profiles - Caf\xC3\xA9 North/Wing");
    EXPECT_EQ(Count(again, "\r\n"), 8u + 48u);
    EXPECT_NE(again.find("    December            31            23           1.0\r\n"
                         "     January             1             0           1.0\r\n"),
              std::string::npos);
    EXPECT_NE(again.find("       (MBH)\r\n"), std::string::npos);
    EXPECT_EQ(Count(again, "    December"), 24u);

    // A folder that is a file: one message, no file, no viewer.
    std::ofstream(base + "/notafolder") << "x";
    state->PDS().Project()->SetJobPath(base + "/notafolder");
    Boxes().Expect("The text file " + base + "/notafolder/", vbOK);
    Run(3, {static_cast<double>(index)});
    EXPECT_TRUE(Boxes().AllShown());
    EXPECT_EQ(viewerShown, 0);
}

namespace {
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The text of an HTML file: tags as blanks, runs of blanks as one.
std::string PlainText(std::string html) {
    std::string out;
    bool tag = false;
    for (char c : html) {
        if (c == '<') tag = true;
        const bool space = tag || c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (c == '>') tag = false;
        if (space && !out.empty() && out.back() == ' ') continue;
        out += space ? ' ' : c;
    }
    for (std::size_t at; (at = out.find("&nbsp;")) != std::string::npos;) out.replace(at, 6, " ");
    for (std::size_t at; (at = out.find("&amp;")) != std::string::npos;) out.replace(at, 5, "&");
    return out;
}
}  // namespace

// Every choice of one building: no row wider than its page; LibreOffice reads the hourly table
// back cell by cell in order with its title, header and footer, and the cost report's PDF
// keeps its rows and totals.
TEST_F(BuildingReports, LibreOfficeReadsTheSectionsBack) {
    StartWithDriver();
    SimulationWeather(1);
    const auto index = SaveBuilding("Metered", [](items::BuildingObject& b) {
        HandCosts(b);
        HalfHourNumber(b);
        b.Results().SetEnergyUnits("kWh", 1);
    });
    m44::testing::TempDir dir;
    keep = dir.path();
    ChooseRange({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1, 12, 31, 1, 1);
    Run(3, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 14u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].substr(0, shown[i].find('\n')));
        EXPECT_GT(pageWidths[i], 0.0);
        EXPECT_LE(WidestRow(shown[i]), pageWidths[i] + 1e-9);
    }
    const std::string B = "B" + std::to_string(index);
    const std::string text = PlainText(ReadText(
        report::testing::SofficeConvert(dir.path() / (B + "UP-T.RTF"), "html", dir.path())));
    // One simulated year: day 365 falls 364 days (52 weeks) after January 1, so December 31
    // is a Monday too. Hour 0 of December 31 is hour 8737 (4368.5 kW).
    std::vector<std::string> cells = {"Hourly Use Profiles - Electric - Metered",
                                      "Monday",
                                      "Monday",
                                      "Dec 31",
                                      "Jan 1",
                                      "Hour",
                                      "(kW)",
                                      "(kW)"};
    for (int h = 0; h < 24; ++h) {
        const std::string label = (h < 10 ? "0" : "") + std::to_string(h) + "00";
        cells.push_back(label);
        cells.push_back(Format(0.5 * (8736 + h + 1), "0.0"));  // December 31
        cells.push_back(Format(0.5 * (h + 1), "0.0"));
    }
    cells.push_back("HVAC Design and Energy Analysis");  // the footer
    cells.push_back("Page");
    ASSERT_NO_FATAL_FAILURE(ExpectInOrder(text, cells));
    const auto pdf =
        report::testing::SofficeConvert(dir.path() / (B + "ACS.RTF"), "pdf", dir.path());
    const std::string all = report::testing::PdfText(pdf);
    for (const char* w : {"Annual Component Costs - Metered", "Air System Fans", "1,200", "0.060",
                          "12.0", "HVAC Sub-Total", "5,000", "Grand Total", "10,000", "100.0"})
        EXPECT_NE(all.find(w), std::string::npos) << w << "\n" << all;
    // The cost table stands 1.5 in from the margin, its cells' text not inset.
    const std::string raw = ReadText(dir.path() / (B + "ACS.RTF"));
    EXPECT_NE(raw.find("\\trleft2160"), std::string::npos);
    EXPECT_EQ(raw.find("\\li2160"), std::string::npos);
}

TEST(BuildingBilling, MaxDemandTimes) {
    struct Case {
        int month, day, hour;
        const char* text;
    };
    for (const Case& c : {Case{7, 15, 14, "7/15/1400"}, Case{1, 5, 9, "1/5/0900"},
                          Case{7, 15, -100, "7/15"}, Case{7, 15, 24, "7/15"}, Case{7, 0, 14, "n/a"},
                          Case{2, 29, 3, "n/a"}, Case{12, 31, 0, "12/31/0000"}})
        EXPECT_EQ(MaxDemandTime(c.month, c.day, c.hour), c.text);
}

// Row formatters: widths by formatter, and the row start returned.
TEST(BuildingRowFormatters, WidthsAndRowStart) {
    forms::testing::FormTestHost host;
    AppState s(host.Host());
    frmReport viewer(host.Host(), ReportViewerServices{});
    CBldgReports rep(s, viewer);
    struct Case {
        int formatter, n;
        double label, value, total;
    };
    for (const Case& c :
         {Case{0, 3, 1.5, 1.0, 4.5}, Case{1, 6, 0.75, 1.0, 6.75},
          Case{2, 12, 1.5625, 0.703125, 10.0}, Case{3, 7, 0.625, 0.96875, 7.40625}}) {
        SCOPED_TRACE(c.formatter);
        report::ReportTable t;
        long result = 0;
        t.AddCells(7, {}, result);
        long first = -1;
        switch (c.formatter) {
            case 0:
                rep.pInsertBldgDataRow(first, c.n, t, -1, -1, -1, -1, true, true);
                break;
            case 1:
                rep.pInsertCompDataRow(first, c.n, t, -1, -1, -1, -1, false, false);
                break;
            case 2:
                rep.pInsertMonthlyEnergyUseRow(first, c.n, t, -1, -1, -1, -1, false, false);
                break;
            default:
                rep.pInsertMonthlyEUETRow(first, c.n, t, -1, -1, -1, -1, false, false);
        }
        EXPECT_EQ(first, 7);
        ASSERT_EQ(t.CellCount(), 7 + c.n + 1);
        double width = 0;
        for (int k = 8; k <= t.CellCount(); ++k) width += t.Cell(k).Width();
        EXPECT_DOUBLE_EQ(width, c.total);
        EXPECT_TRUE(t.Cell(8).StartsRow());
        EXPECT_EQ(t.Cell(9).Alignment(), 2);
    }
    report::ReportTable t;
    long result = 0;
    t.AddCells(2, {}, result);
    long first = -1;
    rep.InsertSysDataRow(first, t);
    EXPECT_EQ(first, 2);
    EXPECT_DOUBLE_EQ(t.Cell(3).Width() + t.Cell(4).Width(), 2.7);
}

TEST(BuildingEnergyNames, MeterCodesAndItemTypesDiffer) {
    EXPECT_EQ(MeterEnergyName(3), "Natural Gas");
    EXPECT_EQ(MeterEnergyName(2), "");
    EXPECT_EQ(MiscEnergyTypeName(2), "Natural Gas");
    EXPECT_EQ(MiscEnergyTypeName(7), "Remote Chilled Water");
    EXPECT_THROW(MiscEnergyTypeName(8), RuntimeError);
}

}  // namespace m44::qzt::testing
