// The air-system input data report driven headless through the report driver: systems of the
// sample project, read back from each section's text dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/core/testing/ServicesFixture.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/system_input/InputReport.h"
#include "app/reports/system_input/RegisterSystemInput.h"
#include "app/reports/tests/ReadBack.h"
#include "app/reports/tests/SampleProject.h"
#include "app/reports/tests/ViewerCheck.h"
#include "app/reports/tests/WaitBoxWatch.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/clsProject.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

class SystemInput : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        OpenProject();
        UseHeadlessViewer(services, backend);
        RegisterSystemInputReports(services);
        RegisterReportDriver(*state, services);
        sample = std::make_unique<SampleProject>(*state);
    }
    // Shows the report of `systems`; the sections the viewer got, as title|file and dump.
    std::vector<std::string> Report(const std::vector<std::int16_t>& systems) {
        std::vector<std::string> shown;
        ui->OnModal("frmReport", [&](FormDriver& v) {
            const auto [driver, doc] = ViewerShows(*state, true);
            ASSERT_NE(doc, nullptr);
            for (int i = 1; i <= doc->Count(); ++i) {
                shown.push_back(TitledDump(doc->Section(i)));
                EXPECT_TRUE(fs::exists(doc->Section(i).Path())) << "a stored section is a file";
                // The run deletes its section files when it ends: keep copies to read back.
                if (!keep.empty())
                    fs::copy_file(doc->Section(i).Path(), keep / doc->Section(i).FileName(),
                                  fs::copy_options::overwrite_existing);
            }
            v.form().Unload();
        });
        std::vector<double> selection(systems.begin(), systems.end());
        state->reportDriver = state->plugins.reportDriver();
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        int mode = rmInputData, category = rcSystems;
        state->reportDriver->BuildReport(mode, category, selection, true, false);
        return shown;
    }
    std::string One(std::int16_t system) {
        auto s = Report({system});
        EXPECT_EQ(s.size(), 1u);
        return s.empty() ? std::string() : s[0];
    }
    void SI() { state->input.UnitCaption().UnitType(1); }

    fs::path keep;  // where Report copies the section files, when set
    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    std::unique_ptr<SampleProject> sample;
};

namespace {

// The body lines of a section dump, each without its block marks and format.
std::vector<std::string> BodyLines(const std::string& dump) {
    std::vector<std::string> out;
    std::istringstream in(dump.substr(dump.find("\nBODY\n") + 6));
    std::string line;
    while (std::getline(in, line)) {
        const auto close = line.find("]");
        const auto table = line.find("TABLE");
        if (table != std::string::npos && table < 12) {
            out.push_back("TABLE");
        } else if (line.find("ROW") != std::string::npos && line.find("ROW") < 8) {
            out.push_back(Trim(line));
        } else if (close != std::string::npos) {
            out.push_back(line.substr(close + 1));
        } else {
            out.push_back("");
        }
    }
    return out;
}

// The value and unit of the first line `label` after the line `heading`; "?" for none.
std::string ValueAfter(const std::string& dump, const std::string& heading,
                       const std::string& label) {
    const auto lines = BodyLines(dump);
    auto it = std::find(lines.begin(), lines.end(), heading);
    if (it == lines.end()) return "? no heading " + heading;
    for (; it != lines.end(); ++it)
        if (it->rfind(label + "\\t", 0) == 0) return it->substr(label.size() + 2);
    return "? no line " + label;
}

// The data-line labels and headings between `heading` and the next blank line.
std::vector<std::string> BlockLines(const std::string& dump, const std::string& heading) {
    const auto lines = BodyLines(dump);
    std::vector<std::string> out;
    auto it = std::find(lines.begin(), lines.end(), heading);
    if (it == lines.end()) return {"? no heading " + heading};
    for (++it; it != lines.end() && !it->empty(); ++it)
        out.push_back(it->substr(0, it->find("\\t")));
    return out;
}

bool Has(const std::string& dump, const std::string& line) {
    const auto lines = BodyLines(dump);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

using Lines = std::vector<std::string>;

// A block of one of the reported systems (its position among them) and its lines, in order.
struct BlockCase {
    int system;
    const char* heading;
    Lines lines;
};

}  // namespace

// Values against hand-worked conversions (1 cfm = 0.4719474 L/s, 1 in. wg = 249.0889 Pa,
// 1 MBH = 0.29307107 kW, 1 lb = 0.45359237 kg, degrees C = (F - 32) / 1.8).
TEST_F(SystemInput, ValuesInInchPoundAndSI) {
    const auto vav = sample->AddSystem(8, "A VAV", [](items::AirSystemData& a) {
        a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        a.CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::Airflow);
        a.CoolingCoil().SetDesignValue(512.34f);  // 241.80 L/s
        a.Zone(1).SetOccCoolingSetpoint(75.0f);   // 23.89 C
        a.Zone(1).SetThrottlingRange(2.0f);       // 1.11 K
        a.Zone(1).SetDiversityPercent(0.85f);
        a.SupplyFan().SetPerformanceSpec(FanPerformance::StaticPressure);
        a.SupplyFan().SetValue(2.5f);  // 622.72 Pa
        a.SupplyFan().SetPartLoadPower(0.333f, 11);
        a.SupplyFan().SetPartLoadPower(0.7f, 8);
        a.SafetyFactors().SetCoolingSensiblePercent(0.125f);
        a.SizingData().SetChilledWaterDeltaT(10.0f);  // 5.56 K
        a.Humidifier().SetPresent(true);
        a.Humidifier().SetHumidifierType(m44::HumidifierType::SteamElectric);
        a.Humidifier().SetInputPower(0.35f);  // kWh/lb: 0.7716 kWh/kg
        a.Ventilation().SetAirflowControl(VentilationControl::CO2Sensor);
        a.Ventilation().SetMinimumAirflow(0.2f);
        a.VentReclaim().SetPresent(true);
        for (int m = 7; m <= 12; ++m) a.VentReclaim().SetMonthAvailable(false, m);
        a.PrecoolCoil().SetPresent(true);
        a.PrecoolCoil().SetPrecoolSource(CoolingSource::AirCooledDX);
        a.PrecoolCoil().SetGrossCapacity(120.0f);  // MBH: 35.17 kW
        a.PreheatCoil().SetPresent(true);
        a.PreheatCoil().SetPreheatSource(HeatSource::NaturalGas);
        a.PreheatCoil().SetAverageEfficiency(80.0f);
    });
    const auto wshp = sample->AddSystem(14, "B WSHP", [&](items::AirSystemData& a) {
        a.MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
        a.MiscComponents().SetLoopMinSetpoint(60.0f);  // 15.56 C
    });
    const auto cav = sample->AddSystem(1, "C CAV", [](items::AirSystemData& a) {
        a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        a.CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::AirflowPerFloorArea);
        a.CoolingCoil().SetDesignValue(1.0f);  // 5.08 L/(s m2)
        a.Humidifier().SetPresent(true);
        a.Humidifier().SetHumidifierType(m44::HumidifierType::SteamNaturalGas);
        a.Humidifier().SetInputPower(1.2f);  // kBtu/lb: 0.7753 kWh/kg
    });
    struct Case {
        int system;  // 0 VAV, 1 WSHP, 2 CAV
        const char* heading;
        const char* label;
        const char* ip;
        const char* si;
    } cases[] = {
        {0, "Central Cooling Data:", "Supply Airflow Rate", "512.3", "241.8"},
        {0, "Thermostats and Zone Data:", "Cooling T-stat: Occ.", "75.0", "23.9"},
        {0, "Thermostats and Zone Data:", "T-stat Throttling Range", "2.00", "1.11"},
        {0, "Thermostats and Zone Data:", "Diversity Factor", "85 %", "85 %"},
        {0, "Supply Fan Data:", "Fan Performance", "2.50", "623"},
        {0, "Safety Factors:", "Cooling Sensible", "13 %", "13 %"},
        {0, "Hydronic Sizing Data:", "Chilled Water Delta-T", "10.0", "5.6"},
        {0, "Humidification Data:", "Input Power", "0.350", "0.772"},
        {0, "Ventilation Air Data:", "Minimum Airflow", "20 %", "20 %"},
        {0, "Ventilation Reclaim Data:", "Schedule", "JFMAMJ* * * * * * ", "JFMAMJ* * * * * * "},
        {0, "Precool Unit - Air-Cooled DX", "Gross Cooling Capacity", "120.0", "35.2"},
        {0, "Preheat Unit - Combustion", "Average Efficiency", "80.0 %", "80.0 %"},
        {1, "Misc. Components - WSHP", "Closed Loop Min Setpoint", "60.0", "15.6"},
        {2, "Central Cooling Data:", "Supply Airflow Rate", "1.00", "5.08"},
        {2, "Humidification Data:", "Input Power", "1.200", "0.775"},
    };
    const auto ip = Report({vav, wshp, cav});
    SI();
    const auto si = Report({vav, wshp, cav});
    ASSERT_EQ(ip.size(), 3u);
    ASSERT_EQ(si.size(), 3u);
    auto value = [](const std::string& full) { return full.substr(0, full.find(' ')); };
    for (const Case& c : cases) {
        const std::string a = ValueAfter(ip[c.system], c.heading, c.label);
        const std::string b = ValueAfter(si[c.system], c.heading, c.label);
        const bool unitless =
            std::string(c.ip).find(' ') != std::string::npos || std::string(c.label) == "Schedule";
        EXPECT_EQ(unitless ? a : value(a), c.ip) << c.label << ": " << a;
        EXPECT_EQ(unitless ? b : value(b), c.si) << c.label << ": " << b;
    }
    // Part-load points 0.333 and 0.7 of full-load power, under 100 % and 70 % airflow.
    EXPECT_NE(ip[0].find("[0.875 r \"% kW\" b shade=&HF5F5F5 LTRB] [0.5 c \"33.3\" LTRB]"),
              std::string::npos);
    EXPECT_NE(ip[0].find("[0.5 c \"70\" LTRB] [0.5 c"), std::string::npos);
    EXPECT_EQ(ip[0].find("70.0000"), std::string::npos);
}

TEST_F(SystemInput, ThreeSystemsInNameOrderWithTheirProgress) {
    const auto c = sample->AddSystem(8, "Gamma  ");
    const auto a = sample->AddSystem(1, "Alpha");
    const auto b = sample->AddSystem(2, "Beta");
    std::vector<int> progress;
    services.builders.entries["AirSystemInput"] = [&](ReportBuildRequest& r) {
        return BuildAirSystemInput(r, [&](int p) { progress.push_back(p); });
    };
    RegisterReportDriver(*state, services);
    const auto shown = Report({c, a, b});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].substr(0, shown[0].find('\n')),
              "Alpha Input Data|A" + std::to_string(a) + "INPT.RTF");
    EXPECT_EQ(shown[1].substr(0, shown[1].find('\n')),
              "Beta Input Data|A" + std::to_string(b) + "INPT.RTF");
    EXPECT_EQ(shown[2].substr(0, shown[2].find('\n')),
              "Gamma Input Data|A" + std::to_string(c) + "INPT.RTF");
    EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(state->input.Popup().Text(), "Done.");
    EXPECT_FALSE(state->input.Popup().IsLoaded()) << "the wait box is closed";
}

TEST(InputProgressOf, WholePerCentClampedAndNoDivisionByZero) {
    EXPECT_EQ(InputProgress(1, 3), 33);
    EXPECT_EQ(InputProgress(2, 3), 66);
    EXPECT_EQ(InputProgress(3, 3), 100);
    EXPECT_EQ(InputProgress(2, 1), 100);
    EXPECT_EQ(InputProgress(1, 0), 0);
}

// Whichever system of the run fails to load, the systems before it are shown as they were
// ended, none after it is begun, and its message comes once the wait box is closed.
TEST_F(SystemInput, ASystemThatFailsToLoadLeavesTheEarlierSectionsShown) {
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE("system " + std::to_string(failing + 1) + " of 3 fails to load");
        std::vector<std::int16_t> systems;
        for (int i = 0; i < 3; ++i)
            systems.push_back(sample->AddSystem(
                1, std::string(1, static_cast<char>('A' + i)) + std::to_string(failing)));
        const std::int16_t bad = systems[static_cast<std::size_t>(failing)];
        fs::remove(fs::path(state->paths.g_szSystemFolder) /
                   (state->paths.g_szSystemFilePrefix + (bad < 10 ? "0" : "") +
                    std::to_string(bad) + ".DAT"));
        Boxes().Expect("An error occurred while loading Air System " + std::to_string(bad), vbOK);
        testing::WaitBoxWatch boxes(ui->Host(), state->input.Popup());
        const auto shown = Report(systems);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(failing));
        for (int i = 0; i < failing; ++i)
            EXPECT_EQ(shown[static_cast<std::size_t>(i)].substr(
                          0, shown[static_cast<std::size_t>(i)].find('\n')),
                      std::string(1, static_cast<char>('A' + i)) + std::to_string(failing) +
                          " Input Data|A" + std::to_string(systems[static_cast<std::size_t>(i)]) +
                          "INPT.RTF");
        EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message stood over the wait box";
        EXPECT_FALSE(state->input.Popup().IsLoaded()) << "the wait box is closed";
    }
}

TEST_F(SystemInput, AnUnknownCodeEndsTheRunWithOneMessageNamingIt) {
    struct Case {
        std::function<void(items::AirSystemData&)> edit;
        const char* message;
    } cases[] = {
        {[](items::AirSystemData& s) {
             s.HeatingCoil().SetPresent(true);
             s.HeatingCoil().SetSource(KindFromStored<HeatSource>(9));
         },
         "HeatingCoil.Source holds the code 9"},
        {[](items::AirSystemData& s) { s.SupplyFan().SetFanType(KindFromStored<FanType>(12)); },
         "SupplyFan.FanType holds the code 12"},
    };
    int k = 0;
    for (const Case& c : cases) {
        const auto a = sample->AddSystem(8, "Bad " + std::to_string(++k), c.edit);
        Boxes().Expect(c.message, vbOK);
        EXPECT_TRUE(Report({a}).empty()) << c.message << ": no report is shown";
    }
}

TEST_F(SystemInput, SystemSizingLinesByType) {
    auto user = [](std::function<void(items::AirSystemData&)> more) {
        return [more](items::AirSystemData& a) {
            a.SizingData().SetSizingDataMode(m44::SizingDataMode::UserModified);
            if (more) more(a);
        };
    };
    const std::int16_t sys[] = {
        sample->AddSystem(1, "A Single Zone", user([](items::AirSystemData& a) {
                              a.CoolingCoil().SetPresent(false);
                              a.HeatingCoil().SetPresent(true);
                          })),
        sample->AddSystem(6, "B Tempering", user({})),
        sample->AddSystem(7, "C Induction", user({})),
        sample->AddSystem(10, "D Two Fan", user({})),
        sample->AddSystem(17, "E Convective", user({})),
        sample->AddSystem(8, "F Never Sized",
                          [](items::AirSystemData& a) {
                              a.SizingData().SetSizingDataMode(m44::SizingDataMode::Calculated);
                              a.General().SetIsSized(false);
                          }),
    };
    const auto shown = Report(std::vector<std::int16_t>(std::begin(sys), std::end(sys)));
    ASSERT_EQ(shown.size(), 6u);
    const Lines expect[] = {
        {"Supply Fan Airflow", "Ventilation Fan Airflow", "Heating Supply Temperature"},
        {"Ventilation Fan Airflow"},
        {"Cooling Supply Temperature", "Supply Fan Airflow"},
        {"Cold Deck Supply Temperature", "Cold Deck Supply Fan Airflow", "Ventilation Fan Airflow",
         "Hot Deck Supply Temperature", "Hot Deck Supply Fan Airflow"},
        {"System Sizing Data is not available."},
    };
    for (std::size_t k = 0; k < std::size(expect); ++k) {
        EXPECT_EQ(BlockLines(shown[k], "System Sizing Data:"), expect[k]) << k;
        EXPECT_TRUE(Has(shown[k], "4. Sizing Data (User-Modified):")) << k;
    }
    // Not sized and not user-modified: the heading alone, and the hydronic block right after.
    const auto lines = BodyLines(shown[5]);
    auto at = std::find(lines.begin(), lines.end(), "System Sizing Data:");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at - 1), "4. Sizing Data (Computer-Generated):");
    EXPECT_EQ(*(at + 1), "Hydronic Sizing Data:");
    EXPECT_TRUE(Has(shown[1], "Zone Data is not available."));
    EXPECT_TRUE(Has(shown[4], "Zone Data is not available."));
    EXPECT_TRUE(Has(shown[5], "No Equipment Data required for this system."));
}

TEST_F(SystemInput, ItemsThatDoNotLoadSayItAndTheReportGoesOn) {
    const auto sched = sample->AddSchedule("Fan Schedule   ");
    const auto tower = sample->AddTower("Tower 1");
    const auto boiler = sample->AddBoiler("Boiler 1");
    const auto named = sample->AddSystem(14, "A Named", [&](items::AirSystemData& s) {
        s.ZoneComponents().SetThermostatSchedule(sched);
        s.MiscComponents().SetCoolingTowerIndex(tower);
        s.MiscComponents().SetAuxBoilerIndex(boiler);
        s.MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
    });
    const auto missing = sample->AddSystem(14, "B Missing", [&](items::AirSystemData& s) {
        s.ZoneComponents().SetThermostatSchedule(999);
        s.MiscComponents().SetCoolingTowerIndex(999);
        s.MiscComponents().SetAuxBoilerIndex(999);
        s.MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
    });
    const auto vent = sample->AddSystem(8, "C Vent", [&](items::AirSystemData& s) {
        s.Ventilation().SetAirflowControl(VentilationControl::Scheduled);
        s.Ventilation().SetSchedule(0);
    });
    const auto vent2 = sample->AddSystem(8, "D Vent", [&](items::AirSystemData& s) {
        s.Ventilation().SetAirflowControl(VentilationControl::Scheduled);
        s.Ventilation().SetSchedule(999);
    });
    const auto shown = Report({named, missing, vent, vent2});
    ASSERT_EQ(shown.size(), 4u) << "every system has its section";
    EXPECT_EQ(ValueAfter(shown[0], "Thermostats and Zone Data:", "Thermostat Schedule"),
              "Fan Schedule");
    EXPECT_EQ(ValueAfter(shown[0], "Misc. Components - WSHP", "Cooling Tower"), "Tower 1");
    EXPECT_EQ(ValueAfter(shown[0], "Misc. Components - WSHP", "Auxiliary Boiler"), "Boiler 1");
    // The schedule object held "Fan Schedule" before: a failed load must not show it.
    EXPECT_EQ(ValueAfter(shown[1], "Thermostats and Zone Data:", "Thermostat Schedule"),
              "<error loading data>");
    EXPECT_EQ(ValueAfter(shown[1], "Misc. Components - WSHP", "Cooling Tower"),
              "<error loading data>");
    EXPECT_EQ(ValueAfter(shown[1], "Misc. Components - WSHP", "Auxiliary Boiler"),
              "<error loading data>");
    EXPECT_EQ(ValueAfter(shown[2], "Ventilation Air Data:", "Schedule"), "None");
    EXPECT_EQ(ValueAfter(shown[3], "Ventilation Air Data:", "Schedule"), "<error loading data>");
    EXPECT_TRUE(Has(shown[3], "5. Equipment Data")) << "the section is complete";
}

TEST_F(SystemInput, ASectionFileThatCannotBeWrittenGivesOneMessageAndNoReport) {
    const auto a = sample->AddSystem(1, "A");
    // A folder where the section file should go: no one may write the file there.
    const fs::path work = state->PDS().Project()->WorkingJobPath();
    fs::create_directories(work / ("A" + std::to_string(a) + "INPT.RTF") / "x");
    Boxes().Expect("", vbOK);
    const auto shown = Report({a});
    EXPECT_TRUE(shown.empty());
}

// The rows of the table or grid that follows `heading`: cell texts joined by "|".
std::vector<std::string> GridAfter(const std::string& dump, const std::string& heading,
                                   int which = 1) {
    const auto lines = BodyLines(dump);
    auto it = std::find(lines.begin(), lines.end(), heading);
    std::vector<std::string> rows;
    if (it == lines.end()) return {"? no heading " + heading};
    for (; it != lines.end() && which > 0; ++it)
        if (*it == "TABLE") --which;
    for (; it != lines.end() && it->rfind("ROW", 0) == 0; ++it) {
        // Cells are "[width align "text" ...]"; an empty cell has no quoted text.
        std::string row;
        bool first = true;
        for (auto b = it->find('['); b != std::string::npos; b = it->find('[', b + 1)) {
            const auto e = it->find(']', b);
            const std::string cell = it->substr(b, e - b);
            const auto q = cell.find('"');
            row += (first ? "" : "|") +
                   (q == std::string::npos ? "" : cell.substr(q + 1, cell.rfind('"') - q - 1));
            first = false;
            b = e;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(SystemInput, ChapterTwoBlocksFollowTheirSettings) {
    auto vav = [](std::function<void(items::AirSystemData&)> more) {
        return [more](items::AirSystemData& a) {
            a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
            more(a);
        };
    };
    const std::int16_t sys[] = {
        sample->AddSystem(8, "A Proportional", vav([](items::AirSystemData& a) {
                              a.Ventilation().SetAirflowControl(VentilationControl::Proportional);
                              a.Ventilation().SetUnoccupiedDamperOpen(false);
                          })),
        sample->AddSystem(8, "B Constant", vav([](items::AirSystemData& a) {
                              a.Ventilation().SetAirflowControl(VentilationControl::Constant);
                              a.Ventilation().SetUnoccupiedDamperOpen(true);
                          })),
        sample->AddSystem(8, "C Demand", vav([](items::AirSystemData& a) {
                              a.Ventilation().SetAirflowControl(VentilationControl::CO2Sensor);
                              a.Ventilation().SetUnoccupiedDamperOpen(false);
                              a.PreheatCoil().SetPresent(true);
                              a.PreheatCoil().SetPosition(true);
                              a.Dehumidifier().SetPresent(true);
                              a.HeatingCoil().SetPresent(false);
                              a.HeatingCoil().SetSource(HeatSource::HotWater);
                          })),
        sample->AddSystem(7, "D Induction"),
        sample->AddSystem(
            11, "E VVT",
            [](items::AirSystemData& a) {
                a.CoolingCoil().SetCapacityControl(SupplyAirTempControl::ResetOutdoorAirSchedule);
                a.CoolingCoil().SetBypassAirflow(25);
                a.CoolingCoil().SetChangeoverTime(5);
                a.HeatingCoil().SetPresent(true);
                a.HeatingCoil().SetCapacityControl(SupplyAirTempControl::ResetGreatestZoneDemand);
            }),
        sample->AddSystem(
            12, "F Direct",
            [](items::AirSystemData& a) { a.Ventilation().SetCommonVentSystem(false); }),
        sample->AddSystem(6, "G Tempering",
                          [](items::AirSystemData& a) {
                              a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
                              a.ReturnFan().SetPresent(true);
                          }),
        sample->AddSystem(10, "H Two Fan",
                          [](items::AirSystemData& a) {
                              a.HotDeckFan().SetPresent(true);
                              a.HotDeckFan().SetPerformanceSpec(FanPerformance::BrakeHorsepower);
                              a.ReturnPlenum().SetReturnVia(true);
                          }),
    };
    const auto shown = Report(std::vector<std::int16_t>(std::begin(sys), std::end(sys)));
    ASSERT_EQ(shown.size(), 8u);
    const BlockCase cases[] = {
        {0,
         "Ventilation Air Data:",
         {"Airflow Control", "Ventilation Sizing Method", "Minimum Airflow",
          "Unocc. Damper Position", "Damper Leak Rate", "Outdoor Air CO2 Level"}},
        {1,
         "Ventilation Air Data:",
         {"Airflow Control", "Ventilation Sizing Method", "Unocc. Damper Position",
          "Outdoor Air CO2 Level"}},
        {2,
         "Ventilation Air Data:",
         {"Airflow Control", "Ventilation Sizing Method", "Minimum Airflow", "Damper Leak Rate",
          "Minimum CO2 Differential", "Maximum CO2 Differential", "Outdoor Air CO2 Level"}},
        {2, "Preheat Coil Data:", {"Setpoint", "Heating Source", "Schedule", "Coil position"}},
        // No central heating coil: the reheat source is the heating coil's.
        {2, "Dehumidification Data:", {"Maximum RH Setpoint", "Heating Source"}},
        {3,
         "Central Cooling Data:",
         {"Supply Air Temperature", "Coil Bypass Factor", "Cooling Source", "Schedule",
          "Capacity Control", "Ventilation Sizing Method"}},
        {4,
         "Central Cooling Data:",
         {"Supply Air Temperature", "Coil Bypass Factor", "Cooling Source", "Schedule",
          "Capacity Control", "Max. Supply Temperature", "OAT for Min. Supply Temperature",
          "OAT for Max. Supply Temperature", "Bypass Airflow", "Changeover Time"}},
        {4,
         "Central Heating Data:",
         {"Supply Temperature", "Heating Source", "Schedule", "Capacity Control",
          "Min. Supply Temperature"}},
        {6,
         "Ventilation Fan Data:",
         {"Fan Type", "Configuration", "Fan Performance", "Overall Efficiency", "Schedule",
          "Average Zone Temperature"}},
        {7,
         "Hot Deck Supply Fan Data:",
         {"Fan Type", "Fan Performance", "Motor Efficiency", "TABLE",
          "ROW h0.1875:", "ROW h0.1875:", "TABLE", "ROW h0.1875:", "ROW h0.1875:"}},
        {7,
         "Return Duct or Plenum Data:",
         {"Return Air Via", "Wall Heat Gain to Plenum", "Roof Heat Gain to Plenum",
          "Lighting Heat Gain to Plenum"}},
    };
    for (const BlockCase& c : cases) {
        auto got = BlockLines(shown[static_cast<std::size_t>(c.system)], c.heading);
        for (auto& g : got) g = g.substr(0, g.find(" [")).substr(0, g.find(" ["));
        EXPECT_EQ(got, c.lines) << c.system << " " << c.heading;
    }
    EXPECT_EQ(ValueAfter(shown[2], "Preheat Coil Data:", "Coil position"),
              "Downstream of Mixing Point");
    EXPECT_EQ(ValueAfter(shown[2], "Dehumidification Data:", "Heating Source"), "Hot Water");
    EXPECT_EQ(ValueAfter(shown[4], "Central Cooling Data:", "Bypass Airflow"), "25 %");
    EXPECT_EQ(ValueAfter(shown[4], "Central Cooling Data:", "Changeover Time"), "5 minutes");
    EXPECT_FALSE(Has(shown[3], "Ventilation Air Data:")) << "induction: no ventilation block";
    // Direct ventilation: the note, one blank line, then chapter 3 at once.
    const auto f = BodyLines(shown[5]);
    auto note = std::find(f.begin(), f.end(), "(Common Ventilation System not used: no inputs)");
    ASSERT_NE(note, f.end());
    EXPECT_EQ(*(note - 1), "2. Ventilation System Components:");
    EXPECT_EQ(*(note + 1), "");
    EXPECT_EQ(*(note + 2), "3. Zone Components:");
    // Tempering ventilation: no duct block, a return fan under its own heading, no grids.
    EXPECT_FALSE(Has(shown[6], "Duct System Data:"));
    EXPECT_TRUE(Has(shown[6], "Return Fan Data:"));
    EXPECT_EQ(GridAfter(shown[6], "Ventilation Fan Data:").front().rfind("Zone", 0), 0u)
        << "the first table after the fan is chapter 3's";
}

TEST_F(SystemInput, ZoneChaptersInBothFormsAndTheirGrids) {
    const auto office101 = sample->AddSpace("Office 101   ");
    const auto gone = sample->AddSpace("Gone");
    const auto office102 = sample->AddSpace("Office 102");
    Sql(state->paths.g_szIndexDb, "DELETE FROM SpaceIndex WHERE nIndex = " + std::to_string(gone));
    const auto grids = sample->AddSystem(8, "A Grids", [&](items::AirSystemData& a) {
        a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        a.General().SetNumberOfZones(2);
        auto& z1 = a.Zone(1);
        z1.SetName("East  ");
        z1.SetSpaceCount(3);
        z1.SetSpaceIndex(office101, 1);
        z1.SetSpaceMultiplier(1, 1);
        z1.SetSpaceIndex(gone, 2);
        z1.SetSpaceMultiplier(2, 2);
        z1.SetSpaceIndex(office102, 3);
        z1.SetSpaceMultiplier(3, 3);
        a.Zone(2).SetSpaceCount(0);
        for (int i = 1; i <= 2; ++i) {
            a.Zone(i).SetSameForAllZones(false);
            a.Zone(i).SetTerminalSameForAllZones(false);
            a.Zone(i).SetHeatingUnitSameForAllZones(false);
        }
        a.Zone(1).SetDiversityPercent(0.85f);
        a.Zone(1).SetTerminalType(SupplyTerminal::VAVBox);
        a.Zone(1).SetHasReheatCoil(false);
        a.Zone(1).SetHeatingUnitType(ZoneHeatingUnit::None);
        a.Zone(2).SetTerminalType(SupplyTerminal::SeriesFanPoweredBox);
        a.Zone(2).SetTerminalFanSpec(FanPerformance::StaticPressure);
        a.Zone(2).SetTerminalFanEfficiency(0.5f);
        a.Zone(2).SetMinAirflowSpec(m44::MinAirflowSpec::AirChangesPerHour);
        a.Zone(2).SetMinAirflowValue(1.5f);
        a.Zone(2).SetHasReheatCoil(true);
        a.Zone(2).SetHeatingUnitType(ZoneHeatingUnit::FanCoilOATControl);
        a.SizingData().SetSizingDataMode(m44::SizingDataMode::UserModified);
        a.ZoneSizing(1).SetSupplyAirflow(512.34f);
    });
    // Zone 1 carries the editor's switches; a zone added later keeps its defaults.
    const auto single = sample->AddSystem(8, "B Zone One", [&](items::AirSystemData& a) {
        a.General().SetNumberOfZones(3);
        a.Zone(1).SetSameForAllZones(true);
        a.Zone(1).SetTerminalSameForAllZones(true);
        a.Zone(1).SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
        a.Zone(1).SetMinAirflowValue(30.0f);
        a.Zone(3).SetSameForAllZones(false);
        a.Zone(3).SetTerminalSameForAllZones(false);
        a.Zone(3).SetMinAirflowSpec(m44::MinAirflowSpec::Airflow);
    });
    const auto terminal = sample->AddSystem(12, "C Terminal", [&](items::AirSystemData& a) {
        a.General().SetNumberOfZones(1);
        a.Zone(1).SetSameForAllZones(false);
    });
    const auto shown = Report({grids, single, terminal});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(GridAfter(shown[0], "Space Assignments:"),
              (Lines{"Zone 1: East  ", "Office 101|x1", "Office 102|x3", "Zone 2: Zone 2",
                     "No spaces have been assigned to this zone."}));
    const auto thermostats = GridAfter(shown[0], "Thermostats and Zone Data:");
    ASSERT_EQ(thermostats.size(), 4u);
    EXPECT_EQ(thermostats[0],
              "Zone|Cooling T-Stat Occ.|Cooling T-Stat Unocc.|Heating T-Stat Occ.|Heating "
              "T-Stat Unocc.|T-Stat Throttling Range|Diversity Factor|Direct Exhaust "
              "Airflow|Direct Exhaust Fan");
    EXPECT_EQ(thermostats[1], "|(°F)|(°F)|(°F)|(°F)|(°F)|(%)|(CFM)|(kW)");
    EXPECT_EQ(thermostats[2], "1|75.0|85.0|70.0|60.0|1.50|85|0.0|0.0");
    EXPECT_EQ(GridAfter(shown[0], "Supply Terminals Data:"),
              (Lines{"Zone|Terminal Type|Min. Airflow|Fan Performance|Fan Efficiency|Design "
                     "Supply Temperature",
                     "1|VAV box|30 %|-|-|-", "2|SFPMBX with RH|1.50 ACH|0.30 in. wg.|50 %|-"}));
    EXPECT_EQ(ValueAfter(shown[0], "Supply Terminals Data:", "Reheat Coil Source"), "Hot Water");
    const auto units = GridAfter(shown[0], "Zone Heating Units:");
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[1], "1|None|-|-|-|-");
    EXPECT_EQ(units[2].substr(0, units[2].find("|", 2)), "2|Fan coil, OAT control");
    const auto sizing = GridAfter(shown[0], "Zone Sizing Data:");
    ASSERT_EQ(sizing.size(), 4u);
    EXPECT_EQ(sizing[0], "Zone|Supply Airflow|Zone Htg Unit|Reheat Coil|FPMBX Fan");
    EXPECT_EQ(sizing[2], "1|512.3|-|-|-");
    EXPECT_EQ(sizing[3], "2|0.0|0.0|0.0|0.0");
    EXPECT_TRUE(Has(shown[0], "4. Sizing Data (User-Modified):"));
    // Single-set forms from zone 1, whatever the last zone holds.
    EXPECT_EQ(ValueAfter(shown[1], "Thermostats and Zone Data:", "Zone"), "All");
    EXPECT_EQ(ValueAfter(shown[1], "Supply Terminals Data:", "Minimum Airflow"),
              "30 % of supply air");
    EXPECT_EQ(GridAfter(shown[2], "Thermostats and Zone Data:").front(),
              "Zone|Cooling T-Stat Occ.|Cooling T-Stat Unocc.|Heating T-Stat Occ.|Heating "
              "T-Stat Unocc.|T-Stat Throttling Range")
        << "terminal units: six columns";
}

TEST_F(SystemInput, EquipmentChapterOnlyInEnergyAnalysisMode) {
    const auto a = sample->AddSystem(
        14, "A WSHP", [](items::AirSystemData& s) { s.General().SetIsSized(false); });
    auto shown = Report({a});
    ASSERT_EQ(shown.size(), 1u);
    const auto table = GridAfter(shown[0], "Terminal Cooling Units - WSHP");
    ASSERT_EQ(table.size(), 8u) << "four heading rows and four zones";
    EXPECT_EQ(table[3], "Zone|(MBH)|(°F)|(MBH)|(kW)");
    EXPECT_EQ(table[4].substr(0, 6), "1|N/A|") << "no design loads: N/A";
    EXPECT_FALSE(Has(shown[0], "No Equipment Data required for this system."));
    state->QZTMode = 0;
    shown = Report({a});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(Has(shown[0], "5. Equipment Data"));
    EXPECT_TRUE(Has(shown[0], "Zone Sizing Data:"));
}

TEST_F(SystemInput, EquipmentBlocksByTheirUnits) {
    auto ashp = [](long aux) {
        return [aux](items::AirSystemData& a) {
            a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
            a.HeatingCoil().SetPresent(true);
            a.HeatingCoil().SetSource(HeatSource::AirSourceHeatPump);
            a.HeatingCoil().SetAuxHeatingType(KindFromStored<HeatSource>(aux));
        };
    };
    const std::int16_t sys[] = {
        sample->AddSystem(1, "A Electric Aux", ashp(3)),
        sample->AddSystem(1, "B Gas Aux", ashp(4)),
        sample->AddSystem(1, "C VPAC",
                          [](items::AirSystemData& a) {
                              a.General().SetEquipmentClass(EquipmentClass::PackagedVertical);
                              a.CoolingCoil().SetPresent(true);
                              a.CoolingCoil().SetSource(CoolingSource::WaterCooledDX);
                              a.MiscComponents().SetCoolingTowerIndex(0);
                          }),
        sample->AddSystem(1, "D Air Cooled",
                          [](items::AirSystemData& a) {
                              a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
                              a.General().SetIsSized(true);
                              a.General().SetDesignLoadsValid(true);
                              a.CoolingCoil().SetPresent(true);
                              a.CoolingCoil().SetSource(CoolingSource::AirCooledDX);
                              a.CoolingCoil().SetLowTempOperation(true);
                              a.EquipmentLoads().SetCentralCoolingLoad(120.0f);
                          }),
        sample->AddSystem(14, "E Open Loop",
                          [](items::AirSystemData& a) {
                              a.MiscComponents().SetLoopConfiguration(
                                  m44::WaterLoopConfiguration::Open);
                          }),
    };
    const auto shown = Report(std::vector<std::int16_t>(std::begin(sys), std::end(sys)));
    ASSERT_EQ(shown.size(), 5u);
    const BlockCase cases[] = {
        {0,
         "Central Heating Unit - ASHP",
         {"Design OAT", "Gross Heating Capacity", "Compressor & OD Fan Power", "Cutoff OAT",
          "Aux. Htg. Type"}},
        {1,
         "Central Heating Unit - ASHP",
         {"Design OAT", "Gross Heating Capacity", "Compressor & OD Fan Power", "Cutoff OAT",
          "Auxiliary Heating:", "Type", "Gross Heating Capacity", "Average Efficiency",
          "Misc. Electric"}},
        {2,
         "Central Cooling Unit - Water-Cooled DX",
         {"Design EWT", "Gross Cooling Capacity", "Compressor Power"}},
        {2, "Misc. Components - Water-Cooled VPAC", {"Cooling Tower", "Min. Return Water Temp."}},
        {3,
         "Central Cooling Unit - Air-Cooled DX",
         {"Estimated Maximum Load", "Design OAT", "Gross Cooling Capacity",
          "Compressor & OD Fan Power", "Conventional Cutoff OAT", "Low Temperature Operation",
          "Low Temperature Cutoff OAT"}},
        {4, "Misc. Components - WSHP", {"System Configuration", "Cooling Tower"}},
    };
    for (const BlockCase& c : cases)
        EXPECT_EQ(BlockLines(shown[static_cast<std::size_t>(c.system)], c.heading), c.lines)
            << c.system << " " << c.heading;
    EXPECT_EQ(ValueAfter(shown[0], "Central Heating Unit - ASHP", "Aux. Htg. Type"),
              "Electric Resistance");
    EXPECT_EQ(ValueAfter(shown[1], "Auxiliary Heating:", "Type"), "Combustion - Natural Gas");
    EXPECT_EQ(ValueAfter(shown[2], "Misc. Components - Water-Cooled VPAC", "Cooling Tower"),
              "none");
    EXPECT_EQ(
        ValueAfter(shown[3], "Central Cooling Unit - Air-Cooled DX", "Estimated Maximum Load"),
        "120.0 MBH");
    EXPECT_EQ(
        ValueAfter(shown[3], "Central Cooling Unit - Air-Cooled DX", "Low Temperature Operation"),
        "Used");
    EXPECT_EQ(ValueAfter(shown[4], "Misc. Components - WSHP", "System Configuration"),
              "Open Loop WSHP");
    EXPECT_FALSE(Has(shown[4], "No Equipment Data required for this system."));
}

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The text of an HTML file: tags as blanks, runs of blanks as one, entities as characters.
std::string PlainText(std::string html) {
    html = std::regex_replace(html, std::regex("<[^>]*>"), " ");
    for (auto [from, to] : {std::pair{"&deg;", "°"},
                            {"&amp;", "&"},
                            {"&nbsp;", " "},
                            {"&#176;", "°"},
                            {"\xc2\xa0", " "}})
        for (std::size_t at; (at = html.find(from)) != std::string::npos;)
            html.replace(at, std::string(from).size(), to);
    std::string out;
    for (char c : html) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (space && !out.empty() && out.back() == ' ') continue;
        out += space ? ' ' : c;
    }
    return out;
}

}  // namespace

// LibreOffice reads a section back: title, headings in order, lines, the 9-column grid row by
// row and the page footer; its PDF keeps every heading word of the thermostat grid.
TEST_F(SystemInput, LibreOfficeReadsASectionBack) {
    const auto a = sample->AddSystem(8, "North Wing", [](items::AirSystemData& s) {
        s.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
        s.General().SetNumberOfZones(3);
        for (int i = 1; i <= 3; ++i) {
            s.Zone(i).SetSameForAllZones(false);
            s.Zone(i).SetOccCoolingSetpoint(70.0f + static_cast<float>(i));
        }
    });
    m44::testing::TempDir dir;
    keep = dir.path();
    const auto shown = Report({a});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LE(WidestRow(shown[0]), 7.5) << "no row is wider than the page's text";
    const fs::path rtf = dir.path() / ("A" + std::to_string(a) + "INPT.RTF");
    // Grid rows are at least 3/16 in. (270 twips): a wrapped bold heading makes its row grow.
    const std::string raw = ReadAll(rtf);
    EXPECT_NE(raw.find("\\trrh270"), std::string::npos);
    EXPECT_EQ(raw.find("\\trrh-"), std::string::npos) << "no row has an exact height";
    const std::string text =
        PlainText(ReadAll(report::testing::SofficeConvert(rtf, "html", dir.path())));
    ASSERT_NO_FATAL_FAILURE(ExpectInOrder(text, {"North Wing Input Data",
                                                 "1. General Details:",
                                                 "Air System Name",
                                                 "North Wing",
                                                 "Equipment Class",
                                                 "Packaged Rooftop Units",
                                                 "Air System Type",
                                                 "VAV",
                                                 "2. System Components:",
                                                 "Ventilation Air Data:",
                                                 "Supply Fan Data:",
                                                 "Fan Performance",
                                                 "2.00 in. wg.",
                                                 "3. Zone Components:",
                                                 "Space Assignments:",
                                                 "Thermostats and Zone Data:",
                                                 "Zone",
                                                 "Cooling T-Stat Occ.",
                                                 "Direct Exhaust Fan",
                                                 "(kW)",
                                                 "1",
                                                 "71.0",
                                                 "2",
                                                 "72.0",
                                                 "3",
                                                 "73.0",
                                                 "4. Sizing Data (Computer-Generated):",
                                                 "Safety Factors:",
                                                 "Zone Sizing Data:",
                                                 "5. Equipment Data"}));
    const auto pdf = report::testing::SofficeConvert(rtf, "pdf", dir.path());
    const std::string all = report::testing::PdfText(pdf);
    for (const char* w : {"Zone", "Cooling", "Heating", "T-Stat", "Occ.", "Unocc.", "Throttling",
                          "Range", "Diversity", "Factor", "Direct", "Exhaust", "Airflow", "Fan"})
        EXPECT_NE(all.find(w), std::string::npos) << w;
    const int pages = std::stoi(report::testing::PdfInfo(pdf)["Pages"]);
    // The footer's words and fields, one blank apart (pdftotext may widen a blank).
    const std::string first =
        std::regex_replace(report::testing::PdfText(pdf, 1), std::regex("[ \\t]+"), " ");
    EXPECT_NE(first.find("Page 1 of " + std::to_string(pages)), std::string::npos) << first;
}

}  // namespace m44::qzt::testing
