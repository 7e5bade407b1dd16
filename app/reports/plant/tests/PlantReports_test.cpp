// The plant reports driven through the report driver, headless: the input data of every plant
// type, the design summaries, chiller profiles and graphs, the simulation tables, graphs, text
// exports and unmet loads, in inch-pound and SI units, against figures worked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/core/testing/ServicesFixture.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/plant/CPlantReports.h"
#include "app/reports/plant/RegisterPlant.h"
#include "app/reports/tests/SavedItem.h"
#include "app/reports/tests/SectionRunFixture.h"
#include "app/reports/tests/WaitBoxWatch.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/units/UnitConverter.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

int Count(const std::string& s, const std::string& part) {
    int n = 0;
    for (auto p = s.find(part); p != std::string::npos; p = s.find(part, p + 1)) ++n;
    return n;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (auto p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
        out.push_back(text.substr(start, p - start));
        start = p + 2;
    }
    return out;
}

}  // namespace

class PlantReports : public SectionRunOn<ServicesTest> {
  protected:
    void Begin() { StartSections(RegisterPlantReports); }
    void WhileShown(report::ReportDocument& doc, CIDOReport&) override {
        if (onShown) onShown(doc);
    }
    template <class T>
    std::int16_t SaveItem(T& item, const std::string& file, const std::string& name) {
        return SaveItemIn(state->paths.g_szIndexDb, item, file, name);
    }
    std::int16_t Chiller(const std::string& name, long type, float tons, float cooler,
                         float condenser) {
        items::ChillerData c;
        c.New();
        c.SetChillerType(KindFromStored<ChillerType>(type));
        c.SetFullLoadCapacity(tons);
        c.SetCoolerFlowRate(cooler);
        c.SetCondenserFlowRate(condenser);
        return SaveItem(c, state->paths.g_szChillerFile, name);
    }
    std::int16_t Tower(const std::string& name, float flow) {
        items::TowerData t;
        t.New();
        t.SetCondenserWaterFlow(flow);
        return SaveItem(t, state->paths.g_szTowerFile, name);
    }
    std::int16_t Boiler(const std::string& name, float output, float flow) {
        items::BoilerData b;
        b.New();
        b.SetGrossOutput(output);
        b.SetHotWaterFlow(flow);
        return SaveItem(b, state->paths.g_szBoilerFile, name);
    }
    // A new plant of `type`, filled by `fill` and saved; its index.
    std::int16_t Plant(const std::string& name, long type,
                       const std::function<void(items::PlantObject&)>& fill = {}) {
        items::PlantObject p;
        p.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        p.SetWorkFolder(state->paths.g_szPlantFolder);
        p.SetFilePrefix(state->paths.g_szPlantFilePrefix);
        p.New();
        p.SetName(name);
        p.General().SetPlantType(KindFromStored<PlantType>(type));
        if (fill) fill(p);
        std::string why;
        p.OnError.Connect([&why](const ErrorEventArgs& e) { why = e.Description; });
        EXPECT_TRUE(p.Save()) << why;
        p.Database()->Close();
        return p.Index();
    }
    void OutFlags(const std::string& values) {
        Sql(state->paths.g_szProgramDataDb,
            "CREATE TABLE IF NOT EXISTS OutFlags (nOutflag INTEGER PRIMARY KEY, szColumnLabel "
            "TEXT, nMonthUnits INTEGER, nHourUnits INTEGER)");
        Sql(state->paths.g_szProgramDataDb, "INSERT INTO OutFlags VALUES " + values);
    }
    void Run(int mode, std::vector<double> selection) {
        shown.clear();
        RunCategory(mode, rcPlants, selection);
    }
    void SI() { state->input.UnitCnv().UnitSystem(kUnitSystemSI); }
    // A simulated plant: output i has id ids[i] and hourly values value(i, hour).
    std::int16_t SimulatedPlant(const std::string& name, const std::vector<int>& ids,
                                const std::function<float(int, int)>& value) {
        return Plant(name, 4, [&](items::PlantObject& o) {
            const int n = static_cast<int>(ids.size());
            o.General().SetOutputCount(static_cast<std::int16_t>(n));
            for (int i = 1; i <= n; ++i)
                o.General().SetOutputFlag(static_cast<std::int16_t>(ids[i - 1]), i);
            o.SimulationOutputs().SetCount(n);
            for (int i = 1; i <= n; ++i)
                for (int h = 1; h <= items::HourlySeries::kHours; ++h)
                    o.SimulationOutputs().Item(i).SetValue(h, value(i, h));
        });
    }
    // The simulation weather: every hour 95 F with a humidity ratio of 0.01407 at sea level.
    void SimulationWeather(std::int16_t janOne) {
        StoreSimulationWeather(janOne, "Sea Level", 95.0f, 0.01407f);
    }
    std::string Export(const std::string& kind, const std::string& plant) {
        return ReadFile(state->PDS().Project()->JobPath() + "/QZT42_" + kind + "_" + plant +
                        ".txt");
    }

    // Called while the viewer shows the sections (their files exist until it closes).
    std::function<void(report::ReportDocument&)> onShown;
};

// Which blocks each plant type's input data holds, and the names by type code.
TEST_F(PlantReports, InputDataOfEveryPlantType) {
    Begin();
    struct Case {
        long type;
        const char* name;
        bool config, schedule, distribution;
    };
    const Case cases[] = {{1, "Generic Chilled Water", false, false, false},
                          {2, "Generic Hot Water", false, false, false},
                          {3, "Generic Steam", false, false, false},
                          {4, "Chiller Plant", true, true, true},
                          {5, "Cool Storage Plant", false, false, true},
                          {6, "Remote Chilled Water", false, false, true},
                          {7, "Hot Water Boiler Plant", true, false, true},
                          {8, "Steam Boiler Plant", true, false, true},
                          {9, "Remote Hot Water", false, false, true},
                          {10, "Remote Steam", false, false, true}};
    std::vector<double> selection;
    for (const Case& c : cases) {
        char name[8];
        std::snprintf(name, sizeof name, "T%02ld ", c.type);
        selection.push_back(Plant(name, c.type, [](items::PlantObject& o) {
            o.Data().SetDistributionType(DistributionType::SecondaryConstantSpeed);
        }));
    }
    Run(1, selection);
    ASSERT_EQ(shown.size(), 10u) << "one section a plant, in name order";
    for (std::size_t i = 0; i < 10; ++i) {
        const Case& c = cases[i];
        const std::string& s = shown[i];
        SCOPED_TRACE(c.name);
        char title[32];
        std::snprintf(title, sizeof title, "|T%02ld Input Data\n", c.type);
        EXPECT_TRUE(
            Has(s, "P" + std::to_string(static_cast<int>(selection[i])) + "INPT.RTF" + title))
            << "file name and trimmed title";
        EXPECT_TRUE(Has(s, std::string("Plant Type\\t") + c.name));
        EXPECT_EQ(Has(s, "3: Configuration"), c.config);
        EXPECT_EQ(Has(s, "4: Schedule of Equipment"), c.schedule);
        EXPECT_EQ(Has(s, "5: Distribution"), c.distribution);
        const bool steam = c.type == 8 || c.type == 10;
        EXPECT_EQ(Has(s, "Fluid Properties"), c.distribution && !steam);
        if (c.distribution) {
            EXPECT_TRUE(Has(s, c.type == 7 || c.type == 9 || steam ? "Pipe Heat Loss Factor"
                                                                   : "Pipe Heat Gain Factor"));
        }
        // Distribution 7 has no primary pumps: the chiller and boiler plants keep the heading.
        EXPECT_EQ(Has(s, "Primary Loop"), c.type == 4 || c.type == 7);
        EXPECT_FALSE(Has(s, "Pump for"));
        // Secondary only: the remote sources and the chiller and hot-water boiler plants.
        EXPECT_EQ(Has(s, "Secondary Loop"),
                  c.type == 4 || c.type == 6 || c.type == 7 || c.type == 9);
    }
    EXPECT_FALSE(Has(shown[6], "Est. Max Load")) << "a plant without design loads";
}

// The schedule of equipment of a chiller plant with towers per chiller, in SI units against
// NIST factors: 1 ton = 3.516853 kW, 1 gpm = 0.0630902 L/s, 1 ft of water = 2.989067 kPa.
TEST_F(PlantReports, ChillerPlantScheduleAndPumpsInSI) {
    Begin();
    const auto wc = Chiller("Centrifugal 1", 1, 500, 300, 450);
    const auto absorber = Chiller("Absorber", 6, 250, 150, 300);
    const auto air = Chiller("Air Cooled", 10, 100, 60, 0);
    const auto tower = Tower("Tower A", 450);
    const auto p = Plant("Chillers", 4, [&](items::PlantObject& o) {
        auto& d = o.Data();
        d.SetUnitCount(4);
        const std::int16_t chillers[4] = {wc, absorber, air, 999};
        const char* tags[4] = {"CH-1", "CH-2", "CH-3", "Part-Load"};
        for (int i = 1; i <= 4; ++i) {
            d.SetUnitName(tags[i - 1], i);
            d.SetEquipmentIndex(chillers[i - 1], i);
            d.SetTowerIndex(i == 1 ? tower : 0, i);
            d.SetPrimaryPumpFlow(300.0f, i);
            d.SetPrimaryPumpHead(60.0f, i);
        }
        d.SetTowerConfig(TowerArrangement::TowerPerChiller);
        d.SetDistributionType(DistributionType::PrimarySecondaryVariable);
        d.SetSecondaryPumpHead(60.0f);
        d.SetDesignLWT(44.0f);
    });
    SI();
    Run(1, {static_cast<double>(p)});
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    // 500 tons x 3.516853 = 1758.43 kW; 300 gpm x 0.0630902 = 18.93 L/s.
    EXPECT_TRUE(
        Has(s, "[2 l \"Centrifugal 1\" LTRB] [0.63 l \"1758.4\" LTRB] [0.63 l \"18.9\" LTRB]"));
    EXPECT_TRUE(Has(s, "[2 l \"Tower A\" LTRB] [0.63 l \"28.4\" LTRB]")) << "450 gpm";
    EXPECT_TRUE(Has(s, "[2 l \"Absorber\""));
    EXPECT_TRUE(Has(s, "[2 l \"<none>\" LTRB] [0.63 l \"0.0\" LTRB]")) << "air-cooled";
    EXPECT_TRUE(Has(s,
                    "[0.63 l \"Part-Load\" LTRB] [2 l \"Chiller Not Found\" LTRB] [0.63 l "
                    "\"0.0\" LTRB] [0.63 l \"0.0\" LTRB] [0.63 l \"0.0\" LTRB] [2 l \"Tower "
                    "Not Found\" LTRB]"))
        << "a missing chiller's tower is looked up as a water-cooled one's";
    // Totals of the stored values, converted once: 850 tons = 2989.3 kW; 510 gpm = 32.2 L/s.
    EXPECT_TRUE(Has(s, "[2 l \"Totals:\" LTRB] [0.63 l \"2989.3\" LTRB] [0.63 l \"32.2\" LTRB]"));
    EXPECT_TRUE(Has(s, "Steam Source\\tRemote Steam")) << "a steam absorber, no boiler";
    EXPECT_TRUE(Has(s, "Design LCHWT\\t6.7 °C")) << "44 F = 6.7 C";
    // Primary pumps per chiller and the secondary design pump: 60 ft = 179.3 kPa.
    EXPECT_TRUE(Has(s, "[1 l \"CH-2\" LTRB] [0.75 l \"18.9\" LTRB] [0.75 l \"179.3\" LTRB]"));
    EXPECT_TRUE(Has(s, "[1 l \"Design\" LTRB] [0.75 l \"0.0\" LTRB] [0.75 l \"179.3\" LTRB]"));
    EXPECT_TRUE(Has(s, "Minimum Pump Flow\\t100.0 %"));
}

// The plant control and distribution by name, code 2 of the control (which the editor does not
// offer) included, and a distribution code the field takes but the set does not name blank; an
// engine chiller brings the steam source line as the steam absorbers do, and an air-cooled
// one has no tower.
TEST_F(PlantReports, ControlDistributionAndChillerKindsByName) {
    Begin();
    struct Case {
        long control, distribution, chillerType;
        const char *controlLine, *distributionLine;
        bool steamSource, tower;
    };
    const Case cases[] = {
        {1, 1, 1, "Plant Control\\tSequenced\n", "Type\\tPrimary Only, Constant Speed\n", false,
         true},
        {2, 8, 9, "Plant Control\\tSequenced with Part Load Chiller: Low Loads\n",
         "Type\\tSecondary Only, Variable Speed Secondary\n", true, true},
        {4, 3, 7, "Plant Control\\tEqual Unloading\n",
         "Type\\tPrimary/Secondary, Variable Speed Secondary\n", true, true},
        {3, 5, 12, "Plant Control\\tSequenced with Part Load Chiller: High + Low Loads\n",
         "Type\\t\n", false, false},
        {1, 4, 8, "Plant Control\\tSequenced\n", "Type\\t\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control * 100 + c.chillerType);
        const std::string tag = std::to_string(c.control * 100 + c.chillerType);
        const auto chiller = Chiller("Chiller " + tag, c.chillerType, 500, 300, 450);
        const auto tower = Tower("Tower " + tag, 450);
        const auto p = Plant("Plant " + tag, 4, [&](items::PlantObject& o) {
            auto& d = o.Data();
            d.SetUnitCount(1);
            d.SetEquipmentIndex(chiller, 1);
            d.SetTowerIndex(tower, 1);
            d.SetTowerConfig(TowerArrangement::TowerPerChiller);
            d.SetPlantControl(KindFromStored<PlantUnitControl>(c.control));
            d.SetDistributionType(KindFromStored<DistributionType>(c.distribution));
        });
        Run(1, {static_cast<double>(p)});
        ASSERT_EQ(shown.size(), 1u);
        const std::string& s = shown[0];
        EXPECT_TRUE(Has(s, c.controlLine)) << s;
        EXPECT_TRUE(Has(s, c.distributionLine)) << s;
        EXPECT_EQ(Has(s, "Steam Source\\t"), c.steamSource);
        EXPECT_EQ(Has(s, "[2 l \"Tower " + tag + "\" LTRB]"), c.tower) << s;
        EXPECT_EQ(Has(s, "[2 l \"<none>\" LTRB]"), !c.tower);
    }
}

// A shared tower takes the condenser flow total; boilers found or missing.
TEST_F(PlantReports, SharedTowerAndBoilers) {
    Begin();
    const auto wc = Chiller("Centrifugal 1", 1, 500, 300, 450);
    const auto tower = Tower("Shared Tower", 900);
    const auto boiler = Boiler("Boiler A", 1500, 120);
    const auto chillers = Plant("A Chillers", 4, [&](items::PlantObject& o) {
        auto& d = o.Data();
        d.SetUnitCount(1);
        d.SetUnitName("CH-1", 1);
        d.SetEquipmentIndex(wc, 1);
        d.SetTowerConfig(TowerArrangement::Shared);
        d.SetSharedTowerIndex(tower);
        d.SetDistributionType(DistributionType::PrimaryVariableSpeed);
    });
    const auto hot = Plant("B Hot Water", 7, [&](items::PlantObject& o) {
        o.Data().SetEquipmentIndex(boiler, 1);
        o.General().SetIsSized(true);
        o.SetDesignChanged(false);
        o.Loads().SetMaxLoad(1200.0f);
        o.Data().SetDistributionType(DistributionType::PrimaryVariableSpeed);
    });
    const auto lost =
        Plant("C Steam", 8, [&](items::PlantObject& o) { o.Data().SetEquipmentIndex(4321, 1); });
    Run(1, {double(chillers), double(hot), double(lost)});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(Has(shown[0], "[2 l \"<shared>\" LTRB] [0.63 l \"0.0\" LTRB]"));
    EXPECT_TRUE(Has(shown[0], "[2 l \"Totals:\" LTRB] [0.63 l \"450.0\" LTRB]\n"))
        << "the shared tower's total is the condenser flow total";
    EXPECT_TRUE(Has(shown[0], "Shared Tower\\tShared Tower"));
    EXPECT_TRUE(Has(shown[0], "Minimum Chiller Flow\\t100.0 %"));
    EXPECT_TRUE(Has(shown[1], "Boiler Name\\tBoiler A"));
    EXPECT_TRUE(Has(shown[1], "Est. Max Load\\t1200.0 MBH"));
    EXPECT_TRUE(Has(shown[1], "Full Load Capacity\\t1500.0 MBH"));
    EXPECT_TRUE(Has(shown[1], "Hot Water Flow Rate\\t120.0 GPM"));
    EXPECT_TRUE(Has(shown[1], "Minimum Boiler Flow"));
    EXPECT_TRUE(Has(shown[2], "Boiler Name\\tBoiler Not Found"));
    EXPECT_TRUE(Has(shown[2], "Full Load Capacity\\t0.0 MBH"));
    EXPECT_FALSE(Has(shown[2], "Hot Water Flow Rate")) << "a steam plant";
}

// Which design reports apply to which plants, and what the user is told.
TEST_F(PlantReports, DesignReportsByPlantType) {
    Begin();
    const auto storage = Plant("Storage", 5);
    const auto cool = Plant("A Cooling", 1);
    const auto heat = Plant("B Heating", 7);
    struct Case {
        std::vector<double> plants;
        bool cooling, heating;
        const char* message;  // null: none
        std::vector<std::string> files;
    };
    const std::string none =
        "No reports can be generated because none of the requested reports apply to the "
        "plant(s) you selected.";
    const Case cases[] = {
        {{double(storage)}, true, true, none.c_str(), {}},
        {{double(cool)}, false, true, none.c_str(), {}},
        {{double(cool), double(heat)},
         true,
         true,
         "One or more of the requested reports did not apply to your plant(s) selection.\n"
         "Cooling Plant Reports cannot be generated for any heating plant(s) you selected.\n"
         "Likewise, Heating Plant Reports cannot be generated for any cooling plant(s) you "
         "selected.",
         {"P" + std::to_string(cool) + "CPSS.RTF", "P" + std::to_string(heat) + "HPSS.RTF"}},
        {{double(cool)}, true, false, nullptr, {"P" + std::to_string(cool) + "CPSS.RTF"}},
    };
    // The box comes once the wait box is gone.
    WaitBoxWatch boxes(ui->Host(), state->input.Popup());
    for (const Case& c : cases) {
        onDialog = [&](ReportOptions& o) {
            o.PlantDesign().SetTableSelected(0, c.cooling);
            o.PlantDesign().SetTableSelected(1, c.heating);
        };
        if (c.message) Boxes().Expect(c.message, vbOK);
        viewerShown = 0;
        boxes.Reset();
        Run(2, c.plants);
        EXPECT_EQ(boxes.ShownOverIt(), 0) << "the box was shown over the wait box";
        EXPECT_EQ(viewerShown, c.files.empty() ? 0 : 1);
        ASSERT_EQ(shown.size(), c.files.size());
        for (std::size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(shown[i].substr(0, shown[i].find('|')), c.files[i]);
    }
}

// The sizing summaries against hand-worked figures: 50,000 ft2 on 125 tons is 400.0 ft2/ton,
// 10.6 m2/kW (x 0.09290304 / 3.516853 x 1000 ... = 50,000 x 0.09290304 / 439.61 kW);
// 1,500 MBH on 50,000 ft2 is 30.0 Btu/h.ft2, 94.6 W/m2 (x 3.154591).
TEST_F(PlantReports, SizingSummariesInBothUnitSystems) {
    Begin();
    Sql(state->paths.g_szIndexDb,
        "INSERT INTO AirSystemIndex (nIndex, szName) VALUES (31, 'AHU East '), (32, 'AHU West'), "
        "(99, 'Gone')");
    const auto cool = Plant("A Cooling", 4, [](items::PlantObject& o) {
        auto& l = o.Loads();
        l.SetMaxLoad(125.0f);
        l.SetFloorArea(50000.0f);
        l.SetPeakMonth(7);
        l.SetPeakHour(15);
        o.Systems().SetCount(7);
        o.Systems().SetSystemIndex(32, 3);  // entries 3, 5 (no such system) and 7
        o.Systems().SetMultiplier(2, 3);
        l.SetSystemLoad(40.0f, 3);
        o.Systems().SetSystemIndex(99, 5);
        o.Systems().SetSystemIndex(31, 7);
        l.SetSystemLoad(62.5f, 7);
    });
    const auto heat = Plant("B Heating", 2, [](items::PlantObject& o) {
        o.Loads().SetMaxLoad(1500.0f);
        o.Loads().SetFloorArea(50000.0f);
        o.Loads().SetPeakMonth(0);
    });
    const auto zero = Plant("C Nothing", 6);  // no load: no area-per-load line
    Sql(state->paths.g_szIndexDb, "DELETE FROM AirSystemIndex WHERE nIndex = 99");
    onDialog = [](ReportOptions& o) {
        o.PlantDesign().SetTableSelected(0, true);
        o.PlantDesign().SetTableSelected(1, true);
    };
    Boxes().Expect("One or more of the requested reports did not apply", vbOK);
    Run(2, {double(cool), double(heat), double(zero)});
    ASSERT_EQ(shown.size(), 3u);
    const std::string& c = shown[0];
    EXPECT_TRUE(Has(c, "Maximum Plant Load\\t125.0 Tons"));
    EXPECT_TRUE(Has(c, "Load occurs at\\tJul  1500"));
    EXPECT_TRUE(Has(c, "ft²/Ton\\t400.0 ft²/Ton"));
    EXPECT_TRUE(Has(c, "3. Coincident Air System Cooling Loads for Jul  1500"));
    EXPECT_LT(c.find("\"AHU West\""), c.find("\"AHU East\"")) << "entry order, not names";
    EXPECT_TRUE(Has(c, "[3 l \"AHU West\" LTRB] [0.8 r \"2\" LTRB] [0.8 r \"40.0\" LTRB]"));
    EXPECT_TRUE(Has(c, "whose cooling source is ' Chilled Water ' ."));
    EXPECT_TRUE(Has(shown[1], "Load occurs at\\tWinter Design"));
    EXPECT_TRUE(Has(shown[1], "BTU/hr/ft²\\t30.0 BTU/hr/ft²"));
    EXPECT_TRUE(Has(shown[1], "' Hot Water ' or ' Any ' ."));
    EXPECT_FALSE(Has(shown[2], "ft²/Ton\\t")) << "no per-area line at zero load";

    SI();
    Boxes().Expect("One or more of the requested reports did not apply", vbOK);
    Run(2, {double(cool), double(heat), double(zero)});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(Has(shown[0], "Maximum Plant Load\\t439.6 kW")) << "125 x 3.516853";
    EXPECT_TRUE(Has(shown[0], "m²/kW\\t10.6 m²/kW"));
    EXPECT_TRUE(Has(shown[1], "W/m²\\t94.6 W/m²"));
    EXPECT_TRUE(Has(shown[1], "Maximum Plant Load\\t439.6 kW")) << "1500 MBH x 0.29307107";
}

// Hourly chiller load profiles from November to February: a grid of three months and one of
// one; 100 tons every hour make a design day of 2,400 ton-h = 8,440.4 kWh (x 3.516853); the
// graphs go two to a page.
TEST_F(PlantReports, ChillerProfilesAndDesignDayGraphs) {
    Begin();
    const auto p = Plant("Chillers", 4, [](items::PlantObject& o) {
        for (int m = 1; m <= 12; ++m)
            for (int h = 0; h <= 23; ++h) {
                o.LoadProfile().SetLoad(m, h, 100.0f);
                o.LoadProfile().SetOutdoorTemp(m, h, 95.0f);
            }
        o.LoadProfile().SetLoad(12, 3, -20.0f);  // a negative hour keeps its place on the axis
    });
    onDialog = [](ReportOptions& o) {
        o.PlantDesign().SetTableSelected(2, true);
        o.PlantDesign().SetGraphSelected(2, true);
        o.PlantDesign().SetMonth(2, 11);
        o.PlantDesign().SetEndMonth(2, 2);
    };
    Run(2, {double(p)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& t = shown[0];
    EXPECT_TRUE(Has(t, "2. Chiller Load Profiles from November to February :"));
    EXPECT_EQ(Count(t, "\"DESIGN MONTH:\""), 4);
    EXPECT_LT(t.find("\"NOVEMBER\""), t.find("\"JANUARY\""));
    EXPECT_LT(t.find("\"JANUARY\""), t.find("\"FEBRUARY\""));
    EXPECT_TRUE(Has(t, "\"2300\""));
    EXPECT_TRUE(Has(t, "\"Total Ton-hr\""));
    EXPECT_EQ(Count(t, "\"2400.0\""), 3) << "November, January and February";
    EXPECT_TRUE(Has(t, "\"2280.0\"")) << "December: 23 x 100 - 20";
    // The one-month grid has three columns and no blank total cell beyond them.
    const std::string last = t.substr(t.rfind("TABLE"));
    const auto at = last.find("\"Total Ton-hr\"");
    const auto from = last.rfind('\n', at) + 1;
    const std::string totalRow = last.substr(from, last.find('\n', at) - from);
    EXPECT_EQ(Count(totalRow, "\" \""), 1) << totalRow;
    EXPECT_EQ(Count(totalRow, "] ["), 2)
        << "only column 1 stands blank in the total row of one month";

    const std::string& g = shown[1];
    EXPECT_EQ(Count(g, "Pego \"Data for "), 4);
    EXPECT_EQ(Count(g, "PAGE BREAK"), 1) << "two graphs a page";
    EXPECT_TRUE(Has(g, "points 24: 00 01 02"));
    EXPECT_TRUE(Has(g, "scale mode 3 -20..103 ")) << "December: -20 to 1.03 x 100";

    SI();
    Run(2, {double(p)});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(Has(shown[0], "\"8440.4\""));
    EXPECT_TRUE(Has(shown[0], "\"35.0\"")) << "95 F = 35 C";

    // Design weather that cannot be read: the profiles say so in their section; the sizing
    // summary stops with its box.
    std::ofstream(state->paths.g_szDesignWeatherFile, std::ios::trunc) << "not a database";
    onDialog = [](ReportOptions& o) {
        o.PlantDesign().SetTableSelected(0, true);
        o.PlantDesign().SetTableSelected(2, true);
        o.PlantDesign().SetGraphSelected(2, false);
    };
    Boxes().Expect("An error occurred while loading weather data. Cannot continue.", vbOK);
    Run(2, {double(p)});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(Has(shown[0], "1. Plant Information:"));
    EXPECT_TRUE(Has(shown[1], "An error occurred while loading weather data."));
}

// A plant that cannot be loaded ends each run with one message and no viewer.
TEST_F(PlantReports, APlantThatFailsToLoad) {
    Begin();
    const auto p = Plant("Lost", 4);
    for (const auto& e : fs::directory_iterator(state->paths.g_szPlantFolder))
        if (e.path().filename().string().rfind(state->paths.g_szPlantFilePrefix, 0) == 0 &&
            e.path().extension() != ".MDB")
            fs::remove(e.path());
    onDialog = [](ReportOptions& o) {
        o.PlantDesign().SetTableSelected(0, true);
        o.PlantSimulation().SetTableSelected(0, true);
    };
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        Boxes().Expect("An error occurred while loading Plant " + std::to_string(p), vbOK);
        viewerShown = 0;
        Run(mode, {double(p)});
        EXPECT_EQ(viewerShown, 0);
    }
}

// Monthly and daily tables of hand-made series: a constant 1.0 sums to the hours of each
// month; "value = hour" gives 1 + .. + 744 = 277,140 in January, 745 + .. + 1416 = 726,096 in
// February and 8017 + .. + 8760 = 6,241,044 in December; an output whose January sum fails
// shows "n/a" and totals the other months (8016 h x 2 = 16,032); an id without an OutFlags row
// is left out and named.
TEST_F(PlantReports, MonthlyAndDailyTables) {
    Begin();
    OutFlags(
        "(2001, 'Plant Load', 6, 24), (2002, 'Hour Number', 6, 24), (2003, 'Failing Sum', 6, "
        "24), (2004, 'Fuel Energy', 56, 56)");
    const auto p = SimulatedPlant("Sim A", {2001, 2002, 2003, 2004, 2999}, [](int i, int h) {
        if (i == 2) return static_cast<float>(h);
        if (i == 3) return h <= 744 ? 1e38f : 2.0f;
        return 1.0f;
    });
    onDialog = [](ReportOptions& o) {
        o.PlantSimulation().SetTableSelected(0, true);
        o.PlantSimulation().SetTableSelected(1, true);
        o.PlantSimulation().SetStart(1, 2, 1);
    };
    Run(3, {double(p)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& m = shown[0];
    EXPECT_EQ(m.substr(0, m.find('\n')),
              "P" + std::to_string(p) + "MSR.RTF|Monthly Simulation Results for Sim A");
    EXPECT_TRUE(Has(m, "Output 2999 has no entry in the output table and is left out."));
    EXPECT_EQ(Count(m, "Plant Simulation Results (Table"), 1) << "four outputs: one table";
    EXPECT_TRUE(Has(m,
                    "\"January\" b LTRB] [0.875 r \"744\" LTRB] [0.875 r \"277140\" LTRB] "
                    "[0.875 r \"n/a\" LTRB] [0.875 r \"744\" LTRB]"));
    EXPECT_TRUE(Has(m,
                    "\"February\" b LTRB] [0.875 r \"672\" LTRB] [0.875 r \"726096\" LTRB] "
                    "[0.875 r \"1344\" LTRB]"));
    EXPECT_TRUE(Has(m, "\"December\" b LTRB] [0.875 r \"744\" LTRB] [0.875 r \"6241044\" LTRB]"));
    for (const char* month :
         {"\"March\" b LTRB] [0.875 r \"744\"", "\"April\" b LTRB] [0.875 r \"720\"",
          "\"June\" b LTRB] [0.875 r \"720\"", "\"November\" b LTRB] [0.875 r \"720\""})
        EXPECT_TRUE(Has(m, month)) << month;
    EXPECT_TRUE(Has(m,
                    "\"Total\" b shade=&HF5F5F5 LTRB] [0.875 r \"8760\" b shade=&HF5F5F5 LTRB] "
                    "[0.875 r \"38373180\" b shade=&HF5F5F5 LTRB] [0.875 r \"16032\""));
    const std::string& d = shown[1];
    EXPECT_TRUE(Has(d, "Daily Plant Simulation Results for February (Table 1) :"));
    EXPECT_TRUE(Has(d, "[0.875 r \"28\" b LTRB] [0.875 r \"24\" LTRB]"));
    EXPECT_FALSE(Has(d, "[0.875 r \"29\" b LTRB]"));
    EXPECT_TRUE(Has(d, "[0.875 r \"672\" b shade")) << "February's total";

    // SI: 744 ton-h x 3.516853 = 2616.5 kWh; 744 kBtu x 0.29307107 = 218.0 kWh; a failed sum
    // stays "n/a" and is never converted into a number.
    SI();
    Run(3, {double(p)});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(Has(shown[0], "\"January\" b LTRB] [0.875 r \"2617\" LTRB]"));
    EXPECT_TRUE(Has(shown[0], "[0.875 r \"n/a\" LTRB] [0.875 r \"218\" LTRB]"));
}

// Outputs 8 and 16 split into tables of seven; graphs of the chosen lines only.
TEST_F(PlantReports, TablesOfSevenAndMonthlyGraphs) {
    Begin();
    std::string flags;
    std::vector<int> ids;
    for (int id = 2101; id <= 2116; ++id) {
        flags += (flags.empty() ? "" : ", ") + std::string("(") + std::to_string(id) + ", 'Out " +
                 std::to_string(id) + "', 57, 57)";
        ids.push_back(id);
    }
    OutFlags(flags + ", (2500, 'Not Kept', 57, 57)");
    const auto eight = SimulatedPlant("A Eight", std::vector<int>(ids.begin(), ids.begin() + 8),
                                      [](int i, int) { return static_cast<float>(i); });
    const auto sixteen = SimulatedPlant(
        "B Sixteen", ids, [](int i, int h) { return i == 1 ? -2.0f : static_cast<float>(h % 24); });
    onDialog = [](ReportOptions& o) {
        o.PlantSimulation().SetTableSelected(0, true);
        o.PlantSimulation().SetGraphSelected(0, true);
        o.PlantSimulation().SetGraphSelected(1, true);
        o.PlantSimulation().SetStart(1, 2, 1);
        o.PlantSimulation().SetGraphOutput(0, 2101);
        o.PlantSimulation().SetGraphOutput(1, 2500);
        o.PlantSimulation().SetGraphOutput(2, 2102);
    };
    Run(3, {double(eight), double(sixteen)});
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(Count(shown[0], "Plant Simulation Results (Table"), 2);
    EXPECT_TRUE(Has(shown[0], "Plant Simulation Results (Table 2) :"));
    EXPECT_EQ(Count(shown[3], "Plant Simulation Results (Table"), 3) << "7, 7 and 2";
    const std::string& g = shown[4];
    EXPECT_TRUE(Has(g, "points 12: Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"));
    EXPECT_TRUE(Has(g, "series 0 \"Out 2101 (kWh)\" &HFF0000"));
    EXPECT_TRUE(Has(g, "series 1 \"Not Kept (kWh)\" &H0000FF style 9: -999999 -999999"))
        << "a line the plant does not keep is missing everywhere";
    EXPECT_TRUE(Has(g, "series 2 \"Out 2102 (kWh)\" &H008000"));
    // Line 1 is -2 every hour: January -1488; line 3 at most 31 x 276 = 8556 a month.
    EXPECT_TRUE(Has(g, "scale mode 3 -1488..8812.68 ")) << g;
    const std::string& daily = shown[5];
    EXPECT_TRUE(Has(daily, "Pego \"Daily Simulation Results for February\""));
    EXPECT_TRUE(Has(daily, "points 28: 1 2 3"));
}

// Hourly tables and graph over January 6 to 10 with January 1 a Thursday (4): the 6th is a
// Tuesday and the 10th a Saturday. Without a simulation weather row the weekdays are left out
// and the reader is told why.
TEST_F(PlantReports, HourlyTablesAndGraph) {
    Begin();
    OutFlags("(2001, 'Plant Load', 6, 24), (2002, 'Hour Number', 6, 24)");
    const auto p = SimulatedPlant(
        "Sim H", {2001, 2002}, [](int i, int h) { return i == 1 ? 1.25f : static_cast<float>(h); });
    onDialog = [](ReportOptions& o) {
        auto& sim = o.PlantSimulation();
        sim.SetTableSelected(2, true);
        sim.SetGraphSelected(2, true);
        sim.SetStart(2, 1, 6);
        sim.SetEnd(2, 1, 10);
        sim.SetGraphOutput(0, 2002);
    };
    Run(3, {double(p)});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(Has(shown[0], "The simulation weather of this project is missing"));
    EXPECT_TRUE(Has(shown[0], "\"Table 1.1  Hourly Plant Simulation Results for January 6\""));
    EXPECT_TRUE(Has(shown[1],
                    "Hourly Simulation Results for January 6 (day 6) thru January 10 "
                    "(day 10)"));

    SimulationWeather(4);
    Run(3, {double(p)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& t = shown[0];
    EXPECT_FALSE(Has(t, "missing"));
    EXPECT_EQ(Count(t, "Hourly Plant Simulation Results for"), 5);
    EXPECT_TRUE(Has(t, "\"Table 1.1  Hourly Plant Simulation Results for Tuesday, January 6\""));
    EXPECT_TRUE(Has(t, "\"Table 5.1  Hourly Plant Simulation Results for Saturday, January 10\""));
    // The title cell and two value cells fill the 7.5 in of a portrait page.
    EXPECT_TRUE(Has(t, "[5.75 l \"Table 1.1"));
    // January 6 runs from hour 121 to hour 144: 24 x 132.5 = 3180; 24 x 1.25 = 30.
    EXPECT_TRUE(
        Has(t, "[0.875 r \"0000\" b LTRB] [0.875 r \"1.3\" LTRB] [0.875 r \"121.0\" LTRB]"));
    EXPECT_TRUE(
        Has(t, "[0.875 r \"2300\" b LTRB] [0.875 r \"1.3\" LTRB] [0.875 r \"144.0\" LTRB]"));
    EXPECT_TRUE(Has(t, "[0.875 r \"30.0\" b shade=&HF5F5F5 LTRB] [0.875 r \"3180.0\" b"));
    const std::string& g = shown[1];
    EXPECT_TRUE(Has(g,
                    "Hourly Simulation Results for Tuesday, January 6 (day 6) thru Saturday, "
                    "January 10 (day 10)"));
    EXPECT_TRUE(Has(g, "landscape"));
    EXPECT_TRUE(Has(g, "x \"Day of Year\" y \"Tons\""));
    EXPECT_TRUE(Has(g, "points 120: 6 6 6"));
    EXPECT_TRUE(Has(g, "series 0 \"Hour Number (Tons)\" &HFF0000 style 0: 121 122"));
    EXPECT_TRUE(Has(g, " 92=24")) << "a label every 24 points up to 50 days";
    EXPECT_TRUE(Has(g, " 91=5")) << "five days";
    EXPECT_TRUE(Has(g, "scale mode 3 0..247.2 ")) << "1.03 x 240";
}

// The text exports, written by hand: ten-character columns joined by two blanks, CRLF,
// UTF-8, widths in characters. Monthly and daily of twelve outputs are 154 and 166 characters wide;
// the hourly of three outputs 94, from December 30 to January 2 (hours 8713..8760 and 1..48). The
// wet bulb at 95 F, W 0.01407 and 14.696 psia is 75.0 F (ASHRAE Fundamentals: Ws* at 75 F is
// 0.01875, and W = ((1093 - 0.556 x 75) 0.01875 - 0.240 x 20) / (1093 + 0.444 x 95
// - 75) = 0.01407).
TEST_F(PlantReports, TextExports) {
    Begin();
    std::string flags =
        "(2001, 'Plant Load', 6, 24), (2002, 'Hour Number', 6, 24), (2003, 'Failing Sum', 6, 24)";
    std::vector<int> twelve{2001, 2002, 2003};
    for (int id = 2104; id <= 2112; ++id) {
        flags +=
            ", (" + std::to_string(id) + ", 'Chiller " + std::to_string(id) + " Energy', 57, 57)";
        twelve.push_back(id);
    }
    OutFlags(flags);
    const auto three = SimulatedPlant("A: Three", {2001, 2002, 2003}, [](int i, int h) {
        if (i == 2) return static_cast<float>(h);
        if (i == 3) return h <= 744 ? 1e38f : 2.0f;
        return 1.0f;
    });
    const auto many = SimulatedPlant("B Twelve", twelve, [](int, int) { return 1.0f; });
    const auto lacking = SimulatedPlant("C Lacking", {2998, 2001}, [](int, int) { return 1.0f; });
    SimulationWeather(4);
    onDialog = [](ReportOptions& o) {
        auto& sim = o.PlantSimulation();
        for (std::int16_t i = 0; i <= 2; ++i) sim.SetTextSelected(i, true);
        sim.SetStart(1, 2, 1);
        sim.SetStart(2, 12, 30);
        sim.SetEnd(2, 1, 2);
    };
    // A project without a folder gets a message, not a file elsewhere.
    for (const char* kind : {"Monthly", "Daily", "Hourly"})
        Boxes().Expect(std::string("The ") + kind +
                           " text file cannot be written because the project has no folder.",
                       vbOK);
    Run(3, {double(three)});
    const std::string job = base + "/job";
    fs::create_directories(job);
    state->PDS().Project()->SetJobPath(job);
    viewerShown = 0;
    for (const char* kind : {"Monthly", "Daily", "Hourly"})
        Boxes().Expect(std::string("Outputs without an entry in the output table are left out "
                                   "of the ") +
                           kind + " text file.",
                       vbOK);
    Run(3, {double(three), double(many), double(lacking)});
    EXPECT_EQ(viewerShown, 0) << "text files alone open no viewer";
    const auto left = Lines(Export("Monthly", "C Lacking"));
    ASSERT_EQ(left.size(), 22u);
    EXPECT_EQ(left[10], "       Jan         744") << "the output without a row is left out";

    const std::string monthly = Export("Monthly", "A~ Three");
    const auto m = Lines(monthly);
    ASSERT_EQ(m.size(), 22u) << "title, 8 headers, dashes, 12 months";
    EXPECT_EQ(m[0], "Monthly Simulation Results for A: Three");
    EXPECT_EQ(m[6], "                 Plant        Hour     Failing");
    EXPECT_EQ(m[7], "                  Load      Number         Sum");
    EXPECT_EQ(m[8], "     Month    (Ton-hr)    (Ton-hr)    (Ton-hr)");
    EXPECT_EQ(m[9], "----------  ----------  ----------  ----------");
    EXPECT_EQ(m[10], "       Jan         744      277140         n/a");
    EXPECT_EQ(m[11], "       Feb         672      726096        1344");
    EXPECT_EQ(m[21], "       Dec         744     6241044        1488");
    EXPECT_EQ(monthly.substr(monthly.size() - 2), "\r\n");

    const auto d = Lines(Export("Daily", "A~ Three"));
    ASSERT_EQ(d.size(), 38u) << "title, 8 headers, dashes, 28 days";
    EXPECT_EQ(d[8], "     Month         Day    (Ton-hr)    (Ton-hr)    (Ton-hr)");
    // February 1 is hours 745..768: 1513 x 12 = 18156; the 28th 1393..1416: 2809 x 12 = 33708.
    EXPECT_EQ(d[10], "       Feb           1          24       18156          48");
    EXPECT_EQ(d[37], "       Feb          28          24       33708          48");

    for (const char* kind : {"Monthly", "Daily"}) {
        const auto lines = Lines(Export(kind, "B Twelve"));
        ASSERT_GT(lines.size(), 10u);
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(Len(lines[i]), std::string(kind) == "Monthly" ? 154 : 166) << kind << i;
    }

    const auto h = Lines(Export("Hourly", "A~ Three"));
    ASSERT_EQ(h.size(), 10u + 96u);
    // Counted in characters: the file is UTF-8, its "°" two bytes.
    for (std::size_t i = 1; i < h.size(); ++i) EXPECT_EQ(Len(h[i]), 94) << i;
    EXPECT_EQ(h[6],
              "                                      Dry-Bulb    Wet-Bulb       Plant        Hour  "
              "   Failing");
    EXPECT_EQ(h[7],
              "                                          Temp        Temp        Load      Number  "
              "       Sum");
    // "(°F)" in UTF-8, as any editor reads it.
    EXPECT_EQ(h[8],
              "     Month         Day        Hour        (°F)        (°F)      (Tons)      (Tons)"
              "      (Tons)");
    EXPECT_EQ(h[10],
              "       Dec          30           0        95.0        75.0         1.0      8713.0  "
              "       2.0");
    EXPECT_EQ(h[57],
              "       Dec          31          23        95.0        75.0         1.0      8760.0  "
              "       2.0");
    // 1e38 tons does not fit ten characters.
    EXPECT_EQ(h[58],
              "       Jan           1           0        95.0        75.0         1.0         1.0  "
              "##########");
    EXPECT_EQ(h[105],
              "       Jan           2          23        95.0        75.0         1.0        48.0  "
              "##########");
}

// Unmet loads: 700, 20, 15 and 9 hours give 44 unmet and 744 in all; two months of 10.5
// sufficient hours show 11 each and total, unrounded then rounded once, 21 more.
TEST_F(PlantReports, UnmetLoadStatistics) {
    Begin();
    const auto p = Plant("Unmet", 4, [](items::PlantObject& o) {
        auto& u = o.UnmetLoadStatistics();
        u.SetHoursSufficient(700.0f, 1);
        u.SetHoursShort0To5(20.0f, 1);
        u.SetHoursShort5To10(15.0f, 1);
        u.SetHoursShortOver10(9.0f, 1);
        u.SetHoursSufficient(10.5f, 2);
        u.SetHoursSufficient(10.5f, 3);
    });
    onDialog = [](ReportOptions& o) { o.PlantSimulation().SetTableSelected(3, true); };
    Run(3, {double(p)});
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    EXPECT_EQ(s.substr(0, s.find('\n')),
              "P" + std::to_string(p) + "UL.RTF|Unmet Load Report for Unmet");
    EXPECT_TRUE(Has(s, "1. Unmet Load Statistics"));
    EXPECT_TRUE(Has(s,
                    "[0.875 l \"January\" LTRB] [0.875 r \"700\" LTRB] [0.875 r \"20\" LTRB] "
                    "[0.875 r \"15\" LTRB] [0.875 r \"9\" LTRB] [0.875 r \"44\" LTRB] [0.875 r "
                    "\"744\" LTRB]"));
    EXPECT_TRUE(Has(s, "[0.875 l \"February\" LTRB] [0.875 r \"11\" LTRB]"));
    EXPECT_TRUE(Has(s, "\"Total\" b shade=&HF5F5F5 LTRB] [0.875 r \"721\" b"));
    EXPECT_TRUE(Has(s, "\"Equipment\\r\\nCapacity is \\r\\nSufficient\\r\\n(hrs)\""));
}

// Dates outside the 365-day year (an old options file may hold February 29) and a project
// folder that cannot take the file: one clear message each, no table, graph or file.
TEST_F(PlantReports, BadDatesAndAnUnwritableFolder) {
    Begin();
    OutFlags("(2001, 'Plant Load', 6, 24)");
    const auto p = SimulatedPlant("Dates", {2001}, [](int, int) { return 1.0f; });
    SimulationWeather(0);
    frmReport viewer(state->host, services.viewer);
    CPlantReports rep(*state, viewer);
    ReportOptions options;
    options.PlantSimulation().SetGraphOutput(0, 2001);
    rep.SetReportOptions(&options);
    rep.InitNameTables();
    auto& plant = rep.Plant();
    plant.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
    plant.SetWorkFolder(state->paths.g_szPlantFolder);
    plant.SetFilePrefix(state->paths.g_szPlantFilePrefix);
    ASSERT_TRUE(plant.Load(items::ppAll, p));
    auto& doc = *rep.DocumentObject();
    bool ok = false;
    doc.BeginSection("P1HSR.RTF", base, "Hourly", "", "", "", "", 1, ok);
    rep.pPlantHourlySimResultsTab(2, 29, 3, 1);
    rep.pPlantHourlySimResultsGraph(1, 1, 4, 31);
    const std::string s = report::DumpSection(*doc.CurrentSection());
    EXPECT_TRUE(Has(s, "The date 2/29 is not a day of the 365-day simulation year."));
    EXPECT_TRUE(Has(s, "The date 4/31 is not a day of the 365-day simulation year."));
    EXPECT_FALSE(Has(s, "TABLE"));
    EXPECT_FALSE(Has(s, "PICTURE"));

    const std::string job = base + "/job";
    fs::create_directories(job);
    state->PDS().Project()->SetJobPath(job);
    Boxes().Expect("The date 2/29 is not a day of the 365-day simulation year.", vbOK);
    rep.pPlantHourlySimResultsASCII(2, 29, 2, 29);
    EXPECT_FALSE(fs::exists(job + "/QZT42_Hourly_Dates.txt"));

    // A folder that is a file cannot hold the export: said once, nothing written.
    std::ofstream(base + "/notafolder") << "x";
    state->PDS().Project()->SetJobPath(base + "/notafolder");
    Boxes().Expect(
        "The text file " + base + "/notafolder/QZT42_Monthly_Dates.txt could not be written", vbOK);
    rep.pPlantSimResultsASCII();
    doc.EndSection(true, 0);
}

// LibreOffice reads the section files back: title, project line, page numbers, every cell.
TEST_F(PlantReports, SectionsReadBackInLibreOffice) {
    Begin();
    OutFlags("(2001, 'Plant Load', 6, 24), (2002, 'Hour Number', 6, 24)");
    const auto p = SimulatedPlant("Read Back", {2001, 2002}, [](int i, int h) {
        return i == 1 ? 1.0f : static_cast<float>(h);
    });
    onDialog = [](ReportOptions& o) { o.PlantSimulation().SetTableSelected(0, true); };
    std::string text;
    onShown = [&](report::ReportDocument& doc) {
        const auto pdf =
            report::testing::SofficeConvert(doc.Section(1).Path(), "pdf", base + "/pdf");
        text = report::testing::PdfText(pdf);
    };
    Run(3, {double(p)});
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(Has(text, "Monthly Simulation Results for Read Back"));
    EXPECT_TRUE(Has(text, "Plant Simulation Results (Table 1) :"));
    for (const char* cell :
         {"Month", "Plant Load", "(Ton-hr)", "January", "744", "277140", "February", "726096",
          "December", "6241044", "Total", "8760", "38373180"})
        EXPECT_TRUE(Has(text, cell)) << cell;
    EXPECT_TRUE(Has(text, "Page 1 of 1")) << text;
}

// A plant without outputs: each section says why it is empty, in red. One without chosen
// graph lines graphs its first output.
TEST_F(PlantReports, NoOutputsAndNoGraphLines) {
    Begin();
    OutFlags("(2001, 'Plant Load', 6, 24)");
    const auto none = Plant("A None", 4);
    const auto some = SimulatedPlant("B Some", {2001}, [](int, int) { return 1.0f; });
    onDialog = [](ReportOptions& o) {
        auto& sim = o.PlantSimulation();
        for (std::int16_t i = 0; i <= 2; ++i) {
            sim.SetTableSelected(i, true);
            sim.SetGraphSelected(i, true);
            sim.SetGraphOutput(i, 0);
        }
    };
    Run(3, {double(none), double(some)});
    ASSERT_EQ(shown.size(), 12u);
    const std::string tables =
        "This report could not be generated because the number of outputs for this plant is zero.";
    const std::string graphs =
        "The graph could not be generated because the number of outputs in this plant is zero.";
    const std::string lines =
        "The graph could not be generated because no graph options were "
        "specified.";
    for (int i : {0, 2}) EXPECT_TRUE(Has(shown[i], tables + "  Another cause")) << i;
    EXPECT_TRUE(Has(shown[4], tables + " Another cause")) << "hourly: one blank";
    for (int i : {1, 3, 5}) EXPECT_TRUE(Has(shown[i], graphs)) << i;
    for (int i : {7, 9, 11}) {
        EXPECT_FALSE(Has(shown[i], lines)) << i;
        EXPECT_TRUE(Has(shown[i], "Plant Load")) << i << shown[i];
    }
    EXPECT_TRUE(Has(shown[0], "[Arial 8 &H0000FF]")) << "red";
    EXPECT_TRUE(Has(shown[6], "\"January\" b LTRB] [0.875 r \"744\""));
}

}  // namespace m44::qzt::testing

namespace m44::qzt::testing {

// LibreOffice reads every plant section back as PDF, all with one start: the page header's
// title, the heads and cells in order, "Page 1 of N" with N the PDF's own page count, and a
// picture in the graph sections and nowhere else.
TEST_F(PlantReports, EverySectionReadsBackInPdf) {
    Begin();
    SimulationWeather(4);
    OutFlags("(2001, 'Plant Load', 6, 24), (2002, 'Hour Number', 6, 24)");
    const auto chillers = Plant("Chillers", 4, [](items::PlantObject& o) {
        o.Loads().SetMaxLoad(125.0f);
        o.Loads().SetFloorArea(50000.0f);
        o.Loads().SetPeakMonth(7);
        o.Loads().SetPeakHour(15);
        for (int m = 1; m <= 12; ++m)
            for (int h = 0; h <= 23; ++h) o.LoadProfile().SetLoad(m, h, 100.0f);
        o.UnmetLoadStatistics().SetHoursSufficient(700.0f, 1);
        o.UnmetLoadStatistics().SetHoursShort0To5(20.0f, 1);
        o.UnmetLoadStatistics().SetHoursShort5To10(15.0f, 1);
        o.UnmetLoadStatistics().SetHoursShortOver10(9.0f, 1);
        o.General().SetOutputCount(2);
        o.General().SetOutputFlag(2001, 1);
        o.General().SetOutputFlag(2002, 2);
        o.SimulationOutputs().SetCount(2);
        for (int h = 1; h <= items::HourlySeries::kHours; ++h) {
            o.SimulationOutputs().Item(1).SetValue(h, 1.0f);
            o.SimulationOutputs().Item(2).SetValue(h, static_cast<float>(h));
        }
    });
    const auto boilers = Plant("Boilers", 2, [](items::PlantObject& o) {
        o.Loads().SetMaxLoad(1500.0f);
        o.Loads().SetFloorArea(50000.0f);
        o.Loads().SetPeakMonth(0);
    });
    m44::testing::TempDir dir;
    std::vector<fs::path> files;
    onShown = [&](report::ReportDocument& doc) {
        for (int i = 1; i <= doc.Count(); ++i) {
            files.push_back(dir.path() / doc.Section(i).FileName());
            fs::copy_file(doc.Section(i).Path(), files.back());
        }
    };
    Run(1, {double(chillers)});
    onDialog = [](ReportOptions& o) {
        for (std::int16_t i = 0; i <= 2; ++i) o.PlantDesign().SetTableSelected(i, true);
        o.PlantDesign().SetGraphSelected(2, true);
        o.PlantDesign().SetMonth(2, 7);
        o.PlantDesign().SetEndMonth(2, 7);
    };
    Boxes().Expect("One or more of the requested reports did not apply", vbOK);
    Run(2, {double(chillers), double(boilers)});
    onDialog = [](ReportOptions& o) {
        auto& sim = o.PlantSimulation();
        for (std::int16_t i = 0; i <= 3; ++i) sim.SetTableSelected(i, true);
        for (std::int16_t i = 0; i <= 2; ++i) {
            sim.SetGraphSelected(i, true);
            sim.SetGraphOutput(i, 2001);
        }
        sim.SetStart(1, 2, 1);
        sim.SetStart(2, 1, 6);
        sim.SetEnd(2, 1, 7);
    };
    Run(3, {double(chillers)});
    // Cells worked by hand: "value = hour" sums to n(n+1)/2 over hours 1..n, so January holds
    // 744 x 745 / 2 = 277,140, February (hours 745-1416) 726,096, December (8017-8760)
    // 6,241,044 and the year 8,760 x 8,761 / 2 = 38,373,180; February 1 is hours 745-768
    // (18,156). With January 1 a Thursday (4), January 6 is a Tuesday: hours 121-144 (3,180).
    struct ReadBack {
        std::string file;
        std::vector<std::string> parts;  // in order
        bool graph;
    };
    const std::string c = "P" + std::to_string(chillers), b = "P" + std::to_string(boilers);
    const ReadBack sections[] = {
        {c + "INPT.RTF",
         {"Chillers Input Data", "1. General Details:", "Plant Name Chillers",
          "Plant Type Chiller Plant", "2. Air Systems served by Plant:", "3: Configuration",
          "Number of Chillers 1", "Cooling Tower Configuration One tower for each W/C chiller",
          "4: Schedule of Equipment", "Sequence Chiller Name", "Unit 1 Chiller Not Found",
          "Tower Not Found", "5: Distribution", "Primary Only, Constant Speed", "Primary Loop"},
         false},
        {b + "HPSS.RTF",
         {"Heating Plant Sizing Summary for Boilers",
          "1. Plant Information:", "Plant Type Generic Hot Water", "2. Heating Plant Sizing Data:",
          "Maximum Plant Load 1500.0 MBH", "Load occurs at Winter Design",
          "BTU/hr/ft² 30.0 BTU/hr/ft²", "Floor area served by plant 50000.0 ft²",
          "3. Coincident Air System Heating Loads for Winter Design", "Air System Name"},
         false},
        {c + "CPSS.RTF",
         {"Cooling Plant Sizing Summary for Chillers", "2. Cooling Plant Sizing Data:",
          "Maximum Plant Load 125.0 Tons", "Load occurs at Jul 1500", "ft²/Ton 400.0 ft²/Ton",
          "3. Coincident Air System Cooling Loads for Jul 1500"},
         false},
        {c + "HC-T.RTF",
         {"Hourly Chiller Load Profiles for Chillers", "2. Chiller Load Profiles from July to July",
          "DESIGN MONTH: JULY", "Hour", "( Tons )", "0000", "100.0", "2300", "100.0",
          "Total Ton-hr 2400.0"},
         false},
        {c + "HC-G.RTF", {"Chiller Design Day Loads for Chillers"}, true},
        {c + "MSR.RTF",
         {"Monthly Simulation Results for Chillers", "Plant Simulation Results (Table 1) :",
          "Month Plant Load Hour Number", "(Ton-hr) (Ton-hr)", "January 744 277140",
          "February 672 726096", "December 744 6241044", "Total 8760 38373180"},
         false},
        {c + "MSR-G.RTF", {"Monthly Simulation Results for Chillers"}, true},
        {c + "DSR.RTF",
         {"Daily Simulation Results for Chillers",
          "Daily Plant Simulation Results for February (Table 1) :", "Day Plant Load", "1 24 18156",
          "28 24 33708", "Total 672 726096"},
         false},
        {c + "DSR-G.RTF", {"Daily Simulation Results for Chillers"}, true},
        {c + "HSR.RTF",
         {"Hourly Simulation Results for Chillers",
          "Table 1.1 Hourly Plant Simulation Results for Tuesday, January 6", "Hour Plant Load",
          "(Tons) (Tons)", "0000 1.0 121.0", "2300 1.0 144.0", "Total 24.0 3180.0",
          "Table 2.1 Hourly Plant Simulation Results for Wednesday, January 7", "0000 1.0 145.0",
          "Total 24.0 3756.0"},
         false},
        {c + "HSR-G.RTF",
         {"Hourly Simulation Results for Chillers",
          "Hourly Simulation Results for Tuesday, January 6 (day 6) thru Wednesday, January 7 "
          "(day 7)"},
         true},
        {c + "UL.RTF",
         {"Unmet Load Report for Chillers", "1. Unmet Load Statistics", "Month Equipment",
          "Sufficient", "(hrs)", "January 700 20 15 9 44 744", "December 0 0 0 0 0 0",
          "Total 700 20 15 9 44 744"},
         false},
    };
    ASSERT_EQ(files.size(), std::size(sections));
    const auto pdf = report::testing::SofficeConvert(files, "pdf", dir.path());
    ASSERT_EQ(pdf.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ReadBack& r = sections[i];
        SCOPED_TRACE(r.file);
        EXPECT_EQ(files[i].filename().string(), r.file);
        // pdftotext lays the text out in columns: runs of blanks stand for one.
        const std::string text =
            std::regex_replace(report::testing::PdfText(pdf[i]), std::regex("[ \\t]+"), " ");
        report::testing::ExpectInOrder(text, r.parts);
        const int pages = std::stoi(report::testing::PdfInfo(pdf[i])["Pages"]);
        std::vector<std::string> footers;
        for (int k = 1; k <= pages; ++k)
            footers.push_back("Page " + std::to_string(k) + " of " + std::to_string(pages));
        report::testing::ExpectInOrder(text, footers);
        EXPECT_EQ(!report::testing::PdfImagePages(pdf[i]).empty(), r.graph);
    }
}

}  // namespace m44::qzt::testing
