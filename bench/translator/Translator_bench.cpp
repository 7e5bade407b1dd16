// The translator on the largest old project (1,200 spaces, each with its own door and three
// shades; 60 schedules, 10 walls, 10 roofs, 20 windows; 250 systems of 100 zones), against
// saving the same items directly through the item objects into an empty project.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/testing/TempDir.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/Translator.h"
#include "tools/translator/tests/OldFixtures.h"

namespace {

namespace fs = std::filesystem;
namespace fx = m44::translator::fixtures;
using namespace m44;

constexpr int kZones = 100;

// The old project, the largest at `quarters` 4: every space with a door and three shades of
// its own values.
void WriteOldProject(const std::string& folder, int quarters) {
    const int kSpaces = 300 * quarters;
    const int kSystems = (250 * quarters + 3) / 4;
    const std::string p = folder + "/QZT32";
    fx::Write(p + "WTD.DAT", fx::Weather("New York", "New York", 40.8f, 73.9f, 1));
    fx::Write(p + "CAL.DAT", fx::Calendar());
    std::vector<std::string> schedules;
    for (int i = 1; i <= 60; ++i) schedules.push_back("Schedule " + std::to_string(i));
    fx::Write(p + "SCH.DAT", fx::Schedules(schedules));
    std::vector<fx::Assembly> walls, roofs;
    for (int i = 1; i <= 10; ++i) {
        fx::Assembly a{"Assembly " + std::to_string(i),
                       0.9f,
                       0.333f,
                       0.685f,
                       0.2f,
                       {{"Outside film", 0, 0, 0, 0, 0.333f, 0},
                        {"Face brick", 0.333333f, 0.75f, 120, 0.2f, 0.44f, 40},
                        {"Insulation", 0.25f, 0.025f, 2, 0.2f, 10, 0.5f},
                        {"Inside film", 0, 0, 0, 0, 0.685f, 0}}};
        walls.push_back(a);
        roofs.push_back(a);
    }
    std::vector<fx::Window> windows;
    for (int i = 1; i <= 20; ++i) windows.push_back({"Window " + std::to_string(i)});
    fx::Write(p + "MTL.DAT", fx::Materials(walls, roofs, windows));
    std::vector<fx::Space> spaces;
    for (int i = 1; i <= kSpaces; ++i) {
        fx::Space s{"Space " + std::to_string(i)};
        s.wall = 1 + i % 10;
        s.roof = 1 + i % 10;
        s.window = 1 + i % 20;
        spaces.push_back(s);
    }
    fx::Bytes spc = fx::Spaces(spaces);
    for (int i = 0; i < kSpaces; ++i) {
        const std::size_t r = 586 + 582 * static_cast<std::size_t>(i);
        const float own = 0.01f * static_cast<float>(i);
        fx::PutInt(spc, r + 52, 1);       // wall row 1, column 2: one window 5 with shade 3
        fx::PutSingle(spc, r + 62, 300);  // wall row 2: a window with shade 2
        fx::PutInt(spc, r + 66, 1);
        fx::PutInt(spc, r + 68, 1);
        fx::PutInt(spc, r + 70, 2);
        fx::PutInt(spc, r + 72, 2);
        fx::PutSingle(spc, r + 270, 21 + own);  // door gross area
        for (std::size_t n = 0; n < 3; ++n)
            for (std::size_t v = 0; v < 11; ++v)
                fx::PutSingle(spc, r + 292 + 44 * n + 4 * v,
                              static_cast<float>(n + 1) + static_cast<float>(v) / 10.0f + own);
    }
    fx::Write(p + "SPC.DAT", spc);
    std::vector<int> slots;
    for (int i = 1; i <= kSystems; ++i) {
        fx::System s{"System " + std::to_string(i)};
        s.zones.clear();
        for (int z = 1; z <= kZones; ++z) {
            std::vector<int> rows;
            for (int k = 0; k < kSpaces / kZones; ++k)
                rows.push_back(1 + (z - 1) * (kSpaces / kZones) + k);
            s.zones.push_back(fx::Zone("Zone " + std::to_string(z), rows));
        }
        s.profileShift = i % 3;
        fx::Write(p + m44::translator::OldSystemFileName(i), fx::SystemFile(s));
        slots.push_back(i);
    }
    fx::Write(p + "INA.DAT", fx::SystemSlots(slots));
}

struct OldProject {
    testing::TempDir dir;
    std::string source = (dir / "old").string();
    explicit OldProject(int quarters) {
        fs::create_directories(source);
        WriteOldProject(source, quarters);
    }
};
OldProject& Old(int quarters) {
    static std::map<int, std::unique_ptr<OldProject>> projects;
    auto& p = projects[quarters];
    if (!p) p = std::make_unique<OldProject>(quarters);
    return *p;
}
// The last project each size was translated into, kept for the direct save.
std::map<int, std::string>& TranslatedFolders() {
    static std::map<int, std::string> folders;
    return folders;
}
testing::TempDir& KeptTargets() {
    static testing::TempDir dir;
    return dir;
}

// An empty current project: its folder with the index database alone.
std::string EmptyTarget(const testing::TempDir& dir, const std::string& name) {
    const std::string t = (dir / name).string();
    fs::create_directories(t);
    db::CreateDatabase(t + "/QZT42INX.MDB")->Close();
    return t;
}

void Translate(const std::string& source, const std::string& target, const testing::TempDir& dir) {
    forms::testing::FormTestHost ui;
    profile::SettingsStore store{dir / "config"};
    store.SaveSetting("Bench", "Translator", "SourceFolder", source);
    store.SaveSetting("Bench", "Translator", "TargetFolder", target);
    translator::Translator t(ui.Host(), store,
                             "[Bench] [Translator] [SourceFolder] [TargetFolder] [ResultCode]");
    if (t.Main() != translator::Translator::kSuccess)
        throw std::runtime_error("translation failed");
}

// Argument: the project size in quarters of the largest (4 is the largest).
void BM_Translate(benchmark::State& state) {
    const int quarters = static_cast<int>(state.range(0));
    // Counted over the process: a repetition translates into a new folder of its own.
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string source = Old(quarters).source;
        const std::string name = "q" + std::to_string(quarters) + "-" + std::to_string(++run);
        const std::string target = EmptyTarget(KeptTargets(), name);
        state.ResumeTiming();
        Translate(source, target, KeptTargets());
        state.PauseTiming();
        TranslatedFolders()[quarters] = target;
        state.ResumeTiming();
    }
}

// Every item of a translated project, loaded once; the baseline saves them all anew.
struct Items {
    items::WeatherData weather;
    std::vector<std::unique_ptr<items::InputDataObject>> all;
};

template <class T>
void LoadAll(Items& out, const std::shared_ptr<db::Database>& db, const std::string& table,
             const std::string& file) {
    auto rs = db->OpenRecordset("SELECT * FROM " + table + " ORDER BY [nIndex] ASC");
    for (; !rs->Eof(); rs->MoveNext()) {
        auto item = std::make_unique<T>();
        item->SetDatabase(db);
        item->SetDataFile(file);
        if (!item->Load(static_cast<std::int16_t>(rs->Get("nIndex").AsLong())))
            throw std::runtime_error("load failed");
        out.all.push_back(std::move(item));
    }
    rs->Close();
}

// The items of the project BM_Translate made at this size (translated now when it made none).
Items& Translated(int quarters) {
    static std::map<int, std::unique_ptr<Items>> loaded;
    auto& slot = loaded[quarters];
    if (slot) return *slot;
    slot = std::make_unique<Items>();
    Items& items = *slot;
    std::string t = TranslatedFolders()[quarters];
    if (t.empty()) {
        t = EmptyTarget(KeptTargets(), "q" + std::to_string(quarters) + "-direct");
        Translate(Old(quarters).source, t, KeptTargets());
    }
    static items::DatabaseManager dbm;
    auto db = dbm.OpenDatabase(t + "/QZT42INX.MDB", "Translated" + std::to_string(quarters));
    items.weather.SetDatabase(db);
    items.weather.SetDesignDataFileName(t + "/QZT42WTD.DAT");
    items.weather.SetSimDataFileName(t + "/QZT42WTA.DAT");
    if (!items.weather.Load(items::WeatherData::kDesign)) throw std::runtime_error("weather");
    LoadAll<items::ScheduleData>(items, db, "ScheduleIndex", t + "/QZT42SCH.DAT");
    LoadAll<items::WallData>(items, db, "Wallindex", t + "/QZT42WAL.DAT");
    LoadAll<items::RoofData>(items, db, "Roofindex", t + "/QZT42ROF.DAT");
    LoadAll<items::WindowData>(items, db, "Windowindex", t + "/QZT42WIN.DAT");
    LoadAll<items::DoorData>(items, db, "Doorindex", t + "/QZT42DOR.DAT");
    LoadAll<items::ShadeData>(items, db, "Shadeindex", t + "/QZT42SHD.DAT");
    LoadAll<items::SpaceData>(items, db, "Spaceindex", t + "/QZT42SPC.DAT");
    auto rs = db->OpenRecordset("SELECT * FROM AirSystemIndex ORDER BY [nIndex] ASC");
    for (; !rs->Eof(); rs->MoveNext()) {
        auto a = std::make_unique<items::AirSystemData>();
        a->SetDatabase(db);
        a->SetWorkFolder(t + "/");
        a->SetFilePrefix("QZT42A");
        if (!a->Load(static_cast<std::int16_t>(rs->Get("nIndex").AsLong())))
            throw std::runtime_error("system load failed");
        items.all.push_back(std::move(a));
    }
    rs->Close();
    return items;
}

bool SaveOne(items::InputDataObject& o) {
    if (auto* w = dynamic_cast<items::AssemblyData*>(&o)) return w->Save() == 0;
    if (auto* a = dynamic_cast<items::AirSystemData*>(&o)) return a->Save();
    if (auto* s = dynamic_cast<items::ScheduleData*>(&o)) return s->Save();
    if (auto* w = dynamic_cast<items::WindowData*>(&o)) return w->Save();
    if (auto* d = dynamic_cast<items::DoorData*>(&o)) return d->Save();
    if (auto* s = dynamic_cast<items::ShadeData*>(&o)) return s->Save();
    if (auto* s = dynamic_cast<items::SpaceData*>(&o)) return s->Save();
    return false;
}

void BM_SaveDirectly(benchmark::State& state) {
    Items& items = Translated(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<testing::TempDir>();
        const std::string t = EmptyTarget(*dir, "direct");
        items::DatabaseManager dbm;
        state.ResumeTiming();
        auto db = dbm.OpenDatabase(t + "/QZT42INX.MDB", "IndexDB");
        items.weather.SetDatabase(db);
        items.weather.SetDesignDataFileName(t + "/QZT42WTD.DAT");
        items.weather.SetSimDataFileName(t + "/QZT42WTA.DAT");
        if (!items.weather.Save(items::WeatherData::kDesign)) state.SkipWithError("weather");
        for (auto& o : items.all) {
            o->SetDatabase(db);
            const std::string file = fs::path(o->DataFile()).filename().string();
            if (!file.empty()) o->SetDataFile(t + "/" + file);
            if (auto* a = dynamic_cast<items::AirSystemData*>(o.get())) a->SetWorkFolder(t + "/");
            o->SetIndex(-1);
            if (!SaveOne(*o)) state.SkipWithError("save failed");
        }
        dbm.CloseDatabase("IndexDB");
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}

// Each size once: the largest takes minutes. The figure is the ratio of the two at a size.
BENCHMARK(BM_Translate)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(4);
BENCHMARK(BM_SaveDirectly)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
