// The keys of stored results are made from the records they cover once, and kept while
// nothing they cover changes: a run that finds everything current, a design's result file
// sealed and judged, and the open's judging read those records once, not at every step that
// judges a key. Counted by the records the item store reads, not by time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engines/sim_control/testing/OfficeRun.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/Categories.h"
#include "platform/items/DoorData.h"
#include "platform/items/ItemStore.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RecordItem.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::simcontrol {
namespace {

using bench::OfficeRun;

// The categories whose records the keys read and the runs' own loads of the items do not
// (spaces and schedules are loaded by the design; their records are read for its key too).
constexpr int kKeyed[] = {items::catSpace, items::catSchedule, items::catWall,
                          items::catRoof,  items::catWindow,   items::catWeather};

std::map<int, long> Counts() {
    std::map<int, long> out;
    for (const int c : kKeyed) out[c] = items::ItemStore::RecordsRead(c);
    return out;
}

// The records of each category read between `before` and now.
std::map<int, long> Since(const std::map<int, long>& before) {
    std::map<int, long> out;
    for (const auto& [c, n] : before) out[c] = items::ItemStore::RecordsRead(c) - n;
    return out;
}

std::string Show(const std::map<int, long>& counts) {
    std::string out;
    for (const auto& [c, n] : counts)
        out += std::string(items::Category(c).className) + " " + std::to_string(n) + "; ";
    return out;
}

// The 5-zone office with three spaces a zone (15 spaces), built and run once: everything
// designed and simulated, every key stored.
class KeptKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(run.Built());
        ASSERT_TRUE(run.KeepWeatherYear());
        ASSERT_EQ(run.RunBuilding(), "");
    }
    m44::testing::TempDir dir;
    OfficeRun run{dir.Str(), 5, 3};
};

// A run with nothing due judges every kept result by its key and reads none of the records
// the keys cover: they were read once, by the run that made the keys, and nothing changed.
TEST_F(KeptKeys, ARunWithNothingChangedReadsNoRecordTheKeysCover) {
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::map<int, long> before = Counts();
        ASSERT_EQ(run.RunBuilding(), "");
        const std::map<int, long> read = Since(before);
        for (const auto& [c, n] : read) EXPECT_EQ(n, 0) << Show(read);
    }
}

// Loads item `i` of `file` of the project in `folder` through `index`, lets `change` edit it
// and saves it, as an editor does.
template <class T, class Change>
void Edit(const std::shared_ptr<db::Database>& index, const std::string& folder, const char* file,
          std::int16_t i, Change change) {
    T item;
    item.SetDatabase(index);
    item.SetDataFile((std::filesystem::path(folder) / file).string());
    ASSERT_TRUE(item.Load(i)) << file;
    change(item);
    ASSERT_TRUE(item.Save()) << file;
}

// A design run again with nothing changed (the system marked due, as a user's request to size
// it again does) finds the sizing it had: its result file's key is the one kept since the run
// before, not made again from the records it covers. The run still loads each space once for
// its calculation.
TEST_F(KeptKeys, ADesignWithNothingChangedMakesNoKeyAgain) {
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        run.Reset();
        const std::map<int, long> texts = [] {
            std::map<int, long> out;
            for (const int c : kKeyed) out[c] = items::ItemStore::TextsRead(c);
            return out;
        }();
        const long fields = items::ItemStore::FieldsRead(items::catSpace);
        ASSERT_EQ(run.RunDesign(), "");
        for (const auto& [c, n] : texts)
            EXPECT_EQ(items::ItemStore::TextsRead(c) - n, 0) << items::Category(c).className;
        EXPECT_EQ(items::ItemStore::FieldsRead(items::catSpace) - fields, 15);
    }
}

// After a space is edited, a run designs the system and seals its result file with the key of
// the design's inputs, then simulates it and stores the key of the simulation's inputs, which
// holds that design key: each record the design key covers is read once, for the first key,
// not again for the second. The design alone reads them once too. Each space's fields are read
// once, by the run's own load of it: the key reads the records' bytes and takes the links the
// run read, not the records' fields a second time.
TEST_F(KeptKeys, ARunAfterAnEditReadsEachRecordItsKeysCoverOnce) {
    auto index = db::OpenDatabase((std::filesystem::path(dir.Str()) / "QZT42INX.MDB").string());
    const std::pair<const char*, std::function<std::string()>> runs[] = {
        {"the design", [&] { return run.RunDesign(); }},
        {"the building run", [&] { return run.RunBuilding(); }},
    };
    float area = 150.0f;
    for (const auto& [name, start] : runs) {
        SCOPED_TRACE(name);
        area += 10.0f;
        ASSERT_NO_FATAL_FAILURE(
            Edit<items::SpaceData>(index, dir.Str(), "QZT42SPC.DAT", 2,
                                   [&](items::SpaceData& s) { s.SetFloorArea(area); }));
        const long spaces = items::ItemStore::TextsRead(items::catSpace),
                   schedules = items::ItemStore::TextsRead(items::catSchedule),
                   fields = items::ItemStore::FieldsRead(items::catSpace);
        ASSERT_EQ(start(), "");
        // 15 spaces (three in each of five zones); the office profile and the thermostat.
        EXPECT_EQ(items::ItemStore::TextsRead(items::catSpace) - spaces, 15);
        EXPECT_EQ(items::ItemStore::TextsRead(items::catSchedule) - schedules, 2);
        EXPECT_EQ(items::ItemStore::FieldsRead(items::catSpace) - fields, 15);
    }
}

// The links a design's key takes from the run's own loads of the spaces stand for the records'
// fields: the key made with them is the key made from the records alone, and they are what the
// key follows (links that name nothing leave the walls, windows and schedules out of it).
TEST_F(KeptKeys, TheLinksOfTheSpacesAsLoadedMakeTheKeyOfTheRecordsAlone) {
    auto index = db::OpenDatabase((std::filesystem::path(dir.Str()) / "QZT42INX.MDB").string());
    const items::DesignInputFiles files = run.DesignFiles();
    items::AirSystemData system;
    system.SetDatabase(index);
    system.SetWorkFolder(dir.Str());
    system.SetFilePrefix("QZT42A");
    ASSERT_TRUE(system.Load(static_cast<std::int16_t>(run.SystemIndex())));
    using Known = items::DesignInputRecords::KnownLinks;
    auto keyWith = [&](const Known& known) {
        items::KeptInputs::Process().Forget();  // made from the records, not kept
        items::DesignInputRecords records(index, files);
        if (known) records.SetKnownLinks(known);
        return records.KeyOf(system);
    };
    const long fields = items::ItemStore::FieldsRead(items::catSpace);
    const items::DesignInputsKey alone = keyWith({});
    EXPECT_EQ(items::ItemStore::FieldsRead(items::catSpace) - fields, 15);
    // Each space as a run loads it.
    std::map<int, std::vector<items::LinkRows>> loaded;
    for (int z = 1; z <= system.General().NumberOfZones(); ++z)
        for (int k = 1; k <= system.Zone(z).SpaceCount(); ++k) {
            const std::int16_t s = system.Zone(z).SpaceIndex(k);
            items::SpaceData space;
            space.SetDatabase(index);
            space.SetDataFile(files.space);
            ASSERT_TRUE(space.Load(s)) << s;
            loaded[s] = space.References();
        }
    ASSERT_EQ(loaded.size(), 15u);
    const long before = items::ItemStore::FieldsRead(items::catSpace);
    EXPECT_EQ(keyWith([&](int s, std::uint64_t) -> std::optional<std::vector<items::LinkRows>> {
                  return loaded.at(s);
              }),
              alone);
    EXPECT_EQ(items::ItemStore::FieldsRead(items::catSpace) - before, 0);
    EXPECT_NE(keyWith([](int, std::uint64_t) {
                  return std::optional<std::vector<items::LinkRows>>(std::in_place);
              }),
              alone);
    items::KeptInputs::Process().Forget();
}

// What a run stored: the design result file's bytes and the key stored with each
// simulation's results (the system, both plants, the building).
struct Stored {
    std::string design;
    std::map<std::string, std::string> keys;
};

// Each row edits one input as an editor saves it, through its item object: the results that
// cover it are calculated again by the next run (their design file rewritten, their keys
// those of the inputs now), and the others are kept as they were.
TEST_F(KeptKeys, AnInputSavedMakesTheResultsThatCoverItDueAgain) {
    const std::string folder = dir.Str();
    auto path = [&](const std::string& name) {
        return (std::filesystem::path(folder) / name).string();
    };
    auto index = db::OpenDatabase(path("QZT42INX.MDB"));
    auto first = [&](const char* table, const std::string& where = "") {
        db::SqlStatement q(*index,
                           std::string("SELECT nIndex FROM ") + table + where + " ORDER BY nIndex");
        return q.Step() ? static_cast<std::int16_t>(q.Int(0)) : std::int16_t(0);
    };
    const std::int16_t system = first("AirSystemIndex"), building = first("BuildingIndex");
    const std::int16_t chw = first("PlantIndex", " WHERE szName = 'Chillers'"),
                       hw = first("PlantIndex", " WHERE szName = 'Boilers'");
    ASSERT_GT(system, 0);
    ASSERT_GT(chw, 0);
    ASSERT_GT(hw, 0);
    auto keyOf = [&](const std::string& prefix, int item) {
        const std::string file = path(items::PerItemFileName(prefix, item));
        auto d = db::OpenDatabase(file, false, true);
        db::SqlStatement q(*d, "SELECT data FROM M44Blobs WHERE part = 'SimInputsKey'");
        return q.Step() ? q.Blob(0) : std::string();
    };
    auto stored = [&] {
        Stored s;
        s.design = m44::testing::ReadBytes(path(items::DesignResultFileName("QZT42D", system)));
        s.keys["system"] = keyOf("QZT42A", system);
        s.keys["chiller plant"] = keyOf("QZT42P", chw);
        s.keys["boiler plant"] = keyOf("QZT42P", hw);
        s.keys["building"] = keyOf("QZT42B", building);
        return s;
    };
    auto edit = [&](auto item, const char* file, std::int16_t i, auto change) {
        Edit<decltype(item)>(index, folder, file, i, change);
    };
    // Sets the value at `at` of record `i` of the item file `file` through a connection of its
    // own, as another program does.
    auto outside = [&](const char* file, int i, const char* at, const char* value) {
        auto d = db::OpenDatabase(path(file));
        const std::string read =
            std::string("SELECT json_extract(doc, '") + at + "') FROM M44Items WHERE nIndex = ?";
        {
            db::SqlStatement q(*d, read);
            q.Bind(1, db::Value(i));
            ASSERT_TRUE(q.Step() && !q.IsNull(0)) << file << " holds no " << at;
        }
        d->Execute(std::string("UPDATE M44Items SET doc = json_set(doc, '") + at + "', " + value +
                       ") WHERE nIndex = ?",
                   {db::Value(i)});
        d->Close();
    };
    // A door in the first office's wall, the run after it making everything current again.
    items::DoorData door;
    door.New();
    door.SetName("Door");
    door.SetDatabase(index);
    door.SetDataFile(path("QZT42DOR.DAT"));
    door.SetIndex(0);
    ASSERT_TRUE(door.Save());
    const std::int16_t doorIndex = door.Index();
    ASSERT_NO_FATAL_FAILURE(edit(items::SpaceData{}, "QZT42SPC.DAT", 1, [&](items::SpaceData& s) {
        s.WallExposure(1).SetDoorType(doorIndex);
        s.WallExposure(1).SetDoorQuantity(1);
    }));
    ASSERT_EQ(run.RunBuilding(), "");
    // Which results a change makes due.
    enum Due { kDesign = 1, kSystem = 2, kChillers = 4, kBoilers = 8, kBuilding = 16 };
    const int everything = kDesign | kSystem | kChillers | kBoilers | kBuilding;
    struct Row {
        const char* name;
        std::function<void()> change;
        int due;
    };
    const Row rows[] = {
        {"nothing", [] {}, 0},
        {"a window's overhang (a shade)",
         [&] {
             edit(items::ShadeData{}, "QZT42SHD.DAT", 1,
                  [](items::ShadeData& s) { s.SetOverhangProjection(36.0f); });
         },
         everything},
        {"a door's U-value",
         [&] {
             edit(items::DoorData{}, "QZT42DOR.DAT", doorIndex,
                  [](items::DoorData& d) { d.SetDoorUValue(0.8f); });
         },
         everything},
        // The same inputs written into their files by another program while the project is
        // open: no row is marked, the keys alone tell.
        {"a door's U-value written by another program",
         [&] { outside("QZT42DOR.DAT", doorIndex, "$.DoorUValue", "1.2"); }, everything},
        {"an overhang written by another program",
         [&] { outside("QZT42SHD.DAT", 1, "$.OverhangProjection", "48"); }, everything},
        {"a space's floor area",
         [&] {
             edit(items::SpaceData{}, "QZT42SPC.DAT", 2,
                  [](items::SpaceData& s) { s.SetFloorArea(180.0f); });
         },
         everything},
        {"the hot-water plant's boiler",
         [&] {
             edit(items::BoilerData{}, "QZT42BLR.DAT", 1,
                  [](items::BoilerData& b) { b.SetEfficiency(70.0f); });
         },
         kBoilers | kBuilding},
        {"the chiller plant's cooling tower",
         [&] {
             edit(items::TowerData{}, "QZT42TWR.DAT", 1,
                  [](items::TowerData& t) { t.SetFanPower(t.FanPower() + 0.05f); });
         },
         kChillers | kBuilding},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Stored before = stored();
        ASSERT_NO_FATAL_FAILURE(row.change());
        ASSERT_EQ(run.RunBuilding(), "");
        const Stored after = stored();
        EXPECT_EQ(after.design != before.design, (row.due & kDesign) != 0) << "the design";
        const std::pair<const char*, int> keys[] = {{"system", kSystem},
                                                    {"chiller plant", kChillers},
                                                    {"boiler plant", kBoilers},
                                                    {"building", kBuilding}};
        for (const auto& [name, due] : keys) {
            EXPECT_EQ(after.keys.at(name).size(), 32u) << name;
            EXPECT_EQ(after.keys.at(name) != before.keys.at(name), (row.due & due) != 0) << name;
        }
    }
}

}  // namespace
}  // namespace m44::simcontrol
