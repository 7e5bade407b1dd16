// Import from another project through the main window's "Import Data...": a source built
// here with clashing names, rates on time-of-day schedules and design weather; what arrives,
// under which names, what the rates point to, what the summary counts, and that the source
// stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/bulk/CDataImport.h"
#include "app/bulk/RegisterBulkTools.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Lists.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        files[e.path().filename().string()] = ss.str();
    }
    return files;
}

}  // namespace

class Import : public MainWindowTest {
  protected:
    std::string SaveAs(const std::string& name) {
        SaveProjectAs(name);
        return state->PDS().Project()->JobPath();
    }
    template <class T>
    std::int16_t Put(T& o, const std::string& file, const std::string& name) {
        o.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        o.SetDataFile(file);
        o.SetName(name);
        bool saved;
        if constexpr (std::is_base_of_v<items::AssemblyData, T>)
            saved = o.Save() == 0;
        else
            saved = o.Save();
        EXPECT_TRUE(saved) << name;
        o.Database()->Close();
        return o.Index();
    }
    std::int16_t Schedule(const std::string& name, int type, int firstHour) {
        items::ScheduleData s;
        s.New();
        s.SetScheduleType(KindFromStored<ScheduleKind>(type));
        for (int i = 1; i <= 8 * 24; ++i)
            s.SetHourlyValues(static_cast<std::int16_t>(type == 2 ? 1 : 50), i);
        s.SetHourlyValues(static_cast<std::int16_t>(firstHour), 1);
        return Put(s, state->paths.g_szScheduleFile, name);
    }
    std::int16_t Wall(const std::string& name, float absorptivity) {
        items::WallData w;
        w.New();
        w.SetAbsorptivity(absorptivity);
        return Put(w, state->paths.g_szWallFile, name);
    }
    std::int16_t Rate(const std::string& name, bool tod, int schedule) {
        items::RateData r;
        r.SetRateKind(m44::RateKind::Electric);
        r.New();
        r.SetTODScheduling(tod);
        r.SetTODSchedule(static_cast<std::int16_t>(schedule));
        return Put(r, state->paths.g_szElectricRateFile, name);
    }
    void DesignWeather(const std::string& city) {
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        ASSERT_TRUE(w.Load(items::WeatherData::kDesign));
        w.SetCityName(city);
        ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
        w.Database()->Close();
    }
    // Simulation weather from a synthetic year written as the project's hourly file.
    void SimulationWeather() {
        const weather::SyntheticClimate c = weather::ChicagoClimate();
        items::WriteSimWeatherFile(state->paths.g_szHourlyWeatherFile, c.site,
                                   weather::MakeSyntheticWeatherYear(c));
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        w.SetSimDataFileName(state->paths.g_szSimWeatherFile);
        w.SetSimHourlyFileName(state->paths.g_szHourlyWeatherFile);
        ASSERT_TRUE(w.Load(items::WeatherData::kDesign));
        ASSERT_TRUE(w.RecalcSimulationWeather());
        ASSERT_TRUE(w.Save(items::WeatherData::kSimulation));
        w.Database()->Close();
    }
    std::string Work() const { return state->PDS().Project()->WorkingJobPath(); }
    std::string Names(const std::string& table) {
        return Query(state->paths.g_szIndexDb,
                     "SELECT group_concat(rtrim(szName), '|') FROM (SELECT szName FROM " + table +
                         " ORDER BY nIndex)");
    }
    // The project list of the import: the project named "Source".
    void PickSource() {
        ui->OnModal("frmSelect", [](FormDriver& dlg) {
            auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
            forms::ListItem* source = list.FindItem("Source");
            ASSERT_NE(source, nullptr);
            dlg.ClickItem("lvwProjects", source->Key());
            dlg.Click("cmdOK");
        });
    }
    // Counts of the summary box, "count name" per row.
    static std::vector<std::string> SummaryRows(FormDriver& box) {
        std::vector<std::string> rows;
        for (const auto& item : static_cast<forms::ListView&>(box.Find("lvItems")).Items())
            rows.push_back(item->SubItems(1) + " " + item->SubItems(2));
        return rows;
    }
};

TEST_F(Import, ItemsArriveUnderFreeNamesWithTheirSchedules) {
    Start();
    bulk::RegisterBulkTools(*state, [](int) {});
    // Source: schedules, walls clashing with the destination's by case and trailing blanks,
    // two rates on time-of-day schedules, design weather.
    const auto sOffice = Schedule("Office", 0, 40);
    const auto sTodSelected = Schedule("Peak Hours", 2, 3);
    const auto sTodAlong = Schedule("Night Tariff", 2, 0);
    Wall("BRICK", 0.55f);
    Wall("Curtain", 0.3f);
    const auto rSel = Rate("Day Rate", true, sTodSelected);
    const auto rAlong = Rate("Night Rate", true, sTodAlong);
    DesignWeather("Denver");
    SimulationWeather();
    const std::string sourceSimCity =
        Query(state->paths.g_szIndexDb, "SELECT szSimCityName FROM SimWeatherIndex");
    ASSERT_FALSE(sourceSimCity.empty());
    const std::string source = SaveAs("Source");
    // Categories the source never saved have no file; the source is complete all the same.
    EXPECT_FALSE(fs::exists(fs::path(source) / "QZT42CHL.DAT"));
    Driver().ChooseMenu("mnuProjectNew");
    SaveAs("Dest");
    Schedule("OFFICE  ", 0, 10);
    Wall("brick", 0.9f);
    state->PDS().AppDirty(true);
    const auto before = Snapshot(source);

    int boxes = 0;
    Boxes().Expect("must be saved before importing", vbYes);
    PickSource();
    ui->OnModal("frmImportData", [&](FormDriver& dlg) {
        EXPECT_EQ(dlg.form().Caption(), "Select Data to Import");
        EXPECT_EQ(static_cast<forms::ListView&>(dlg.Find("lstCategories")).Count(), 12);
        EXPECT_EQ(dlg.ListContents("lstSourceItems", 2),
                  (std::vector<std::string>{"BRICK", "Curtain"}));
        EXPECT_EQ(dlg.ListContents("lstSourceItems", 4),
                  (std::vector<std::string>{"No data is available."}));
        dlg.ClickItem("lstCategories", "C4");
        EXPECT_FALSE(dlg.Enabled("cmdSelectAll"));
        auto tick = [&](int c, int row) {
            static_cast<forms::ListBox&>(dlg.Find("lstSourceItems", c)).SetSelected(row, true);
        };
        tick(0, 0);  // design weather
        tick(0, 1);  // simulation weather
        tick(1, 0);  // Office
        tick(1, 1);  // Peak Hours, also the first rate's schedule
        dlg.ClickItem("lstCategories", "C2");
        dlg.Click("cmdSelectAll");
        tick(10, 0);
        tick(10, 1);
        // One handler serves both boxes: the question first, the summary after the import.
        ui->OnModal("frmImportMsgBox", [&boxes](FormDriver& box) {
            const auto rows = SummaryRows(box);
            if (boxes++ == 0) {
                EXPECT_EQ(rows[0], "1 Design Weather");
                EXPECT_EQ(rows[1], "1 Simulation Weather");
                EXPECT_EQ(rows[2], "2 Schedules");
                EXPECT_EQ(rows[3], "2 Walls");
                EXPECT_EQ(rows[11], "2 Electric Rates");
            } else {
                EXPECT_FALSE(box.Visible("cmdCancel"));
                EXPECT_EQ(rows[2], "3 Schedules") << "the rate's schedule came along";
                EXPECT_EQ(rows[3], "2 Walls");
                EXPECT_EQ(rows[11], "2 Electric Rates");
            }
            box.Click("cmdOK");
        });
        dlg.Click("cmdImport");
    });
    Driver().ChooseMenu("mnuImportData");

    EXPECT_TRUE(state->PDS().AppDirty());
    EXPECT_EQ(Names("ScheduleIndex"), "OFFICE|Office[1]|Peak Hours|Night Tariff");
    EXPECT_EQ(Names("WallIndex"), "brick|BRICK[1]|Curtain");
    EXPECT_EQ(Names("ElectricRateIndex"), "Day Rate|Night Rate");
    EXPECT_EQ(Query(state->paths.g_szIndexDb, "SELECT szDesCityName FROM DesWeatherIndex"),
              "Denver");
    EXPECT_EQ(Query(state->paths.g_szIndexDb, "SELECT szSimCityName FROM SimWeatherIndex"),
              sourceSimCity);
    EXPECT_EQ(Snapshot(Work())["QZT42HW1.DAT"], before.at("QZT42HW1.DAT"))
        << "the hourly file arrives as the source holds it";

    // The copies hold the source's data; the rates point to the copies of their schedules.
    auto db = db::OpenDatabase(state->paths.g_szIndexDb);
    items::WallData w;
    w.SetDatabase(db);
    w.SetDataFile(state->paths.g_szWallFile);
    ASSERT_TRUE(w.Load(2));
    EXPECT_FLOAT_EQ(w.Absorptivity(), 0.55f);
    EXPECT_EQ(w.Name().size(), 48u) << "wall names read back padded";
    items::ScheduleData s;
    s.SetDatabase(db);
    s.SetDataFile(state->paths.g_szScheduleFile);
    ASSERT_TRUE(s.Load(3));
    EXPECT_EQ(s.HourlyValues(1), 3);
    items::RateData r;
    r.SetRateKind(m44::RateKind::Electric);
    r.SetDatabase(db);
    r.SetDataFile(state->paths.g_szElectricRateFile);
    ASSERT_TRUE(r.Load(1));
    EXPECT_EQ(r.TODSchedule(), 3) << "the copy made for the selection, not a second one";
    ASSERT_TRUE(r.Load(2));
    EXPECT_EQ(r.TODSchedule(), 4) << "the schedule brought along";
    db->Close();
    (void)sOffice;
    (void)rSel;
    (void)rAlong;

    EXPECT_EQ(Snapshot(source), before) << "the source is left byte for byte";
    EXPECT_FALSE(fs::exists(fs::path(source) / "~QZT42.PLF"));
}

TEST_F(Import, ASaveFaultOrADamagedHourlyFileFailsTheImport) {
    Start();
    bulk::RegisterBulkTools(*state, [](int) {});
    Schedule("Office", 0, 40);
    Wall("First", 0.5f);
    Wall("Last", 0.5f);
    DesignWeather("Denver");
    SimulationWeather();
    const std::string source = SaveAs("Source");
    Driver().ChooseMenu("mnuProjectNew");
    SaveAs("Dest");
    const auto before = Snapshot(source);

    struct Case {
        const char* what;
        int category;  // the category whose items are chosen besides the schedules
        const char* cause;
    } cases[] = {
        {"the last wall's save fails", 2, "Walls: \"Last\""},
        {"the hourly file is damaged", 0, "Weather: Simulation Weather"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.category == 2) {
            // The destination's own database refuses the second new wall row.
            Sql(state->paths.g_szIndexDb,
                "CREATE TRIGGER refuse BEFORE INSERT ON WallIndex WHEN "
                "(SELECT COUNT(*) FROM WallIndex) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); "
                "END");
        } else {
            std::ofstream(fs::path(source) / "QZT42HW1.DAT", std::ios::binary | std::ios::trunc)
                << "damaged";
        }
        PickSource();
        ui->OnModal("frmImportData", [&](FormDriver& dlg) {
            dlg.ClickItem("lstCategories", "C1");
            dlg.Click("cmdSelectAll");
            auto& l = static_cast<forms::ListBox&>(dlg.Find("lstSourceItems", c.category));
            for (int i = 0; i < l.ListCount(); ++i)
                if (c.category != 0 || i == 1) l.SetSelected(i, true);
            dlg.Click("cmdImport");
        });
        ui->OnModal("frmImportMsgBox", [](FormDriver& box) { box.Click("cmdOK"); });
        Boxes().Expect(c.cause, vbOK);
        Driver().ChooseMenu("mnuImportData");
        EXPECT_EQ(state->PDS().Project()->JobName(), "Dest");
        EXPECT_EQ(Names("ScheduleIndex"), "") << "the schedules imported first went too";
        EXPECT_EQ(Names("WallIndex"), "");
        EXPECT_EQ(Query(state->paths.g_szIndexDb, "SELECT COUNT(*) FROM SimWeatherIndex"), "0");
        EXPECT_FALSE(fs::exists(fs::path(source) / "~QZT42.PLF"));
    }
    auto after = Snapshot(source);
    after.erase("QZT42HW1.DAT");  // damaged by the test itself
    auto expected = before;
    expected.erase("QZT42HW1.DAT");
    EXPECT_EQ(after, expected);
}

TEST_F(Import, NoNameVariantLeftIsAFailureOfThatItem) {
    // Names of two characters have no room for a "[1]": the clash cannot be resolved.
    Start();
    const std::string folder = state->PDS().Project()->WorkingJobPath();
    const std::string file = (fs::path(folder) / "names.mdb").string();
    Sql(file, "CREATE TABLE WallIndex (nIndex INTEGER, szName TEXT)");
    Sql(file, "INSERT INTO WallIndex VALUES (1, 'ab  '), (2, 'Ab[1]')");
    auto d = db::OpenDatabase(file);
    std::string name = "AB";
    EXPECT_FALSE(bulk::CDataImport::MakeUniqueItemName(*d, name, "WallIndex", 2));
    name = "aB";
    EXPECT_TRUE(bulk::CDataImport::MakeUniqueItemName(*d, name, "WallIndex", 30));
    EXPECT_EQ(name, "aB[2]");
    name = "new";
    EXPECT_TRUE(bulk::CDataImport::MakeUniqueItemName(*d, name, "NoSuchIndex", 30));
    EXPECT_EQ(name, "new");
    d->Close();
}

TEST(ImportLists, EntryParts) {
    CItemList l;
    l.Add(std::string("Office ") + bulk::kListSeparator + "12");
    l.Add(std::string("no separator"));
    using bulk::CDataImport;
    EXPECT_EQ(CDataImport::GetListItemData(l, 1, 0), "Office ");
    EXPECT_EQ(CDataImport::GetListItemData(l, 1, 1), "12");
    EXPECT_EQ(CDataImport::GetListItemData(l, 1, 2), "");
    EXPECT_EQ(CDataImport::GetListItemData(l, 2, 0), "no separator");
    EXPECT_EQ(CDataImport::GetListItemData(l, 2, 1), "");
}

TEST_F(Import, ADamagedSourceItemLeavesTheDestinationAsSaved) {
    Start();
    bulk::RegisterBulkTools(*state, [](int) {});
    state->QZTMode = 0;  // energy-analysis features off: seven categories
    Schedule("Office", 0, 40);
    Wall("Good", 0.5f);
    Wall("Damaged", 0.5f);
    const std::string source = SaveAs("Source");
    // A garbage record: the second wall cannot be read.
    Sql((fs::path(source) / "QZT42WAL.DAT").string(),
        "UPDATE M44Items SET doc = 'garbage' WHERE nIndex = 2");
    Driver().ChooseMenu("mnuProjectNew");
    SaveAs("Dest");
    Wall("Own", 0.7f);
    state->PDS().AppDirty(true);
    const auto before = Snapshot(source);

    Boxes().Expect("must be saved before importing", vbYes);
    PickSource();
    ui->OnModal("frmImportData", [](FormDriver& dlg) {
        EXPECT_EQ(static_cast<forms::ListView&>(dlg.Find("lstCategories")).Count(), 7);
        dlg.ClickItem("lstCategories", "C1");
        dlg.Click("cmdSelectAll");
        dlg.ClickItem("lstCategories", "C2");
        dlg.Click("cmdSelectAll");
        dlg.Click("cmdImport");
    });
    ui->OnModal("frmImportMsgBox", [](FormDriver& box) { box.Click("cmdOK"); });
    Boxes().Expect(
        "Import procedure could not be completed due to an error.\r\n\r\nWalls: "
        "\"Damaged\"",
        vbOK);
    Driver().ChooseMenu("mnuImportData");

    // The saved destination is back: its own wall, none of the imported schedule or wall.
    EXPECT_EQ(state->PDS().Project()->JobName(), "Dest");
    EXPECT_EQ(Names("WallIndex"), "Own");
    EXPECT_EQ(Names("ScheduleIndex"), "");
    EXPECT_EQ(Snapshot(source), before);
    EXPECT_FALSE(fs::exists(fs::path(source) / "~QZT42.PLF"));

    // An untitled destination comes back as a new, empty project.
    Driver().ChooseMenu("mnuProjectNew");
    PickSource();
    ui->OnModal("frmImportData", [](FormDriver& dlg) {
        dlg.ClickItem("lstCategories", "C2");
        dlg.Click("cmdSelectAll");
        dlg.Click("cmdImport");
    });
    ui->OnModal("frmImportMsgBox", [](FormDriver& box) { box.Click("cmdOK"); });
    Boxes().Expect("Walls: \"Damaged\"", vbOK);
    Driver().ChooseMenu("mnuImportData");
    EXPECT_EQ(state->PDS().Project()->JobName(), "Untitled");
    EXPECT_EQ(Names("WallIndex"), "");
    EXPECT_EQ(Snapshot(source), before);
}

}  // namespace m44::qzt::testing
