// The keys of stored results are made from the records they cover once, and kept while
// nothing they cover changes: a run that finds everything current, a design's result file
// sealed and judged, and the open's judging read those records once, not at every step that
// judges a key. Counted by the records the item store reads, not by time.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engines/sim_control/testing/OfficeRun.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/Categories.h"
#include "platform/items/DoorData.h"
#include "platform/items/ItemStore.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RecordItem.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/runtime/Error.h"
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

// The run after the one that simulated everything, with nothing changed, takes the system's
// results by what that run knew when it stored them with their key: it loads no air system and
// asks for no design key (counted by the records read into fields and the keys asked for).
TEST_F(KeptKeys, TheRunAfterASimulationWithNothingChangedLoadsNoSystem) {
    const long loaded = items::ItemStore::FieldsRead(items::catAirSystem);
    const long keys = items::DesignInputRecords::KeysAsked();
    ASSERT_EQ(run.RunBuilding(), "");
    EXPECT_EQ(run.Calculated(), std::vector<std::string>{});
    EXPECT_EQ(items::ItemStore::FieldsRead(items::catAirSystem) - loaded, 0);
    EXPECT_EQ(items::DesignInputRecords::KeysAsked() - keys, 0);
}

// A run with the system current and its plants and building due (as after an edit of a
// plant) judges the system's design and simulation by what the run before judged, kept while
// nothing it read moved: it asks for no design key of the system (counted by the keys asked
// for, not by time). The first such run judges afresh what the run before wrote, and asks for
// the design key of its one system once, for the judgements of its design and of its
// simulation; so does a run after another program wrote the system's file.
TEST_F(KeptKeys, ARunWithThePlantsDueJudgesTheCurrentSystemByWhatItKept) {
    std::int16_t system = 0;
    {
        auto index = db::OpenDatabase((std::filesystem::path(dir.Str()) / "QZT42INX.MDB").string());
        db::SqlStatement q(*index, "SELECT min(nIndex) FROM AirSystemIndex");
        ASSERT_TRUE(q.Step());
        system = static_cast<std::int16_t>(q.Int(0));
    }
    const std::string systemFile =
        (std::filesystem::path(dir.Str()) / items::PerItemFileName("QZT42A", system)).string();
    ASSERT_TRUE(std::filesystem::exists(systemFile));
    // The fourth run follows a commit of another program to the system's file (its header's
    // change counter moves, nothing else): what was kept of the system proves nothing, and its
    // design key is asked for again.
    for (int pass = 1; pass <= 4; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 4) {
            auto other = db::OpenDatabase(systemFile);
            db::ExecSql(*other, "PRAGMA user_version = 7");
            other->Close();
        }
        run.ResetPlantsAndBuilding();
        const long keys = items::DesignInputRecords::KeysAsked();
        ASSERT_EQ(run.RunBuilding(), "");
        EXPECT_EQ(items::DesignInputRecords::KeysAsked() - keys, pass == 1 || pass == 4 ? 1 : 0);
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
// holds that design key. Each space's record is read once, by the run's own load of it for its
// calculation: the key takes the digest of the record that load read and the links it found,
// and reads no space's record again (neither its bytes nor its fields), for the first key or
// the second; so are the schedules the spaces name. The design alone reads them once too.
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
        const long spaces = items::ItemStore::RecordsRead(items::catSpace),
                   spaceTexts = items::ItemStore::TextsRead(items::catSpace),
                   schedules = items::ItemStore::RecordsRead(items::catSchedule),
                   scheduleTexts = items::ItemStore::TextsRead(items::catSchedule),
                   fields = items::ItemStore::FieldsRead(items::catSpace);
        const int library[] = {items::catWall, items::catRoof, items::catWindow};
        std::map<int, long> libraryTexts;
        for (const int c : library) libraryTexts[c] = items::ItemStore::TextsRead(c);
        ASSERT_EQ(start(), "");
        // The walls, roofs and windows the spaces name, loaded by the run, are not read again.
        for (const int c : library)
            EXPECT_EQ(items::ItemStore::TextsRead(c) - libraryTexts[c], 0)
                << items::Category(c).className;
        // 15 spaces (three in each of five zones); the office profile and the thermostat.
        EXPECT_EQ(items::ItemStore::RecordsRead(items::catSpace) - spaces, 15);
        EXPECT_EQ(items::ItemStore::TextsRead(items::catSpace) - spaceTexts, 0);
        EXPECT_EQ(items::ItemStore::RecordsRead(items::catSchedule) - schedules, 2);
        EXPECT_EQ(items::ItemStore::TextsRead(items::catSchedule) - scheduleTexts, 0);
        EXPECT_EQ(items::ItemStore::FieldsRead(items::catSpace) - fields, 15);
    }
}

// What a design's key takes of the run's own loads of the spaces stands for the records: the
// key made with the digests those loads took and the links they read is the key made from the
// records alone, and both are what the key follows (a digest of another record, or links that
// name nothing, which leave the walls, windows and schedules out of it, give another key).
TEST_F(KeptKeys, TheSpacesAsLoadedMakeTheKeyOfTheRecordsAlone) {
    auto index = db::OpenDatabase((std::filesystem::path(dir.Str()) / "QZT42INX.MDB").string());
    const items::DesignInputFiles files = run.DesignFiles();
    items::AirSystemData system;
    system.SetDatabase(index);
    system.SetWorkFolder(dir.Str());
    system.SetFilePrefix("QZT42A");
    ASSERT_TRUE(system.Load(static_cast<std::int16_t>(run.SystemIndex())));
    using Known = items::DesignInputRecords::KnownRecords;
    auto keyWith = [&](const Known& known) {
        items::KeptInputs::Process().Forget();  // made from the records, not kept
        items::DesignInputRecords records(index, files);
        if (known) records.SetKnownRecords(known);
        return records.KeyOf(system);
    };
    const long fields = items::ItemStore::FieldsRead(items::catSpace);
    const items::DesignInputsKey alone = keyWith({});
    // Alone, the key finds each space's links in its record's text: no record is read into a
    // space's fields for it.
    EXPECT_EQ(items::ItemStore::FieldsRead(items::catSpace) - fields, 0);
    // Each space as a run loads it, digesting the record it reads.
    std::map<int, std::shared_ptr<items::SpaceData>> loaded;
    for (int z = 1; z <= system.General().NumberOfZones(); ++z)
        for (int k = 1; k <= system.Zone(z).SpaceCount(); ++k) {
            const std::int16_t s = system.Zone(z).SpaceIndex(k);
            auto space = std::make_shared<items::SpaceData>();
            space->SetDatabase(index);
            space->SetDataFile(files.space);
            space->DigestLoads();
            ASSERT_TRUE(space->Load(s)) << s;
            ASSERT_EQ(space->LoadedDigest().size(), 32u) << s;
            loaded[s] = space;
        }
    ASSERT_EQ(loaded.size(), 15u);
    using KnownSpace = items::DesignInputRecords::KnownRecord;
    const long before = items::ItemStore::RecordsRead(items::catSpace);
    EXPECT_EQ(keyWith([&](int c, int s, std::uint64_t) -> std::optional<KnownSpace> {
                  if (c != items::catSpace) return std::nullopt;
                  return KnownSpace{loaded.at(s)->LoadedDigest(), loaded.at(s)};
              }),
              alone);
    EXPECT_EQ(items::ItemStore::RecordsRead(items::catSpace) - before, 0)
        << "no space's record read again";
    // The first space's digest given for the second.
    const int first = loaded.begin()->first, second = std::next(loaded.begin())->first;
    EXPECT_NE(keyWith([&](int c, int s, std::uint64_t) -> std::optional<KnownSpace> {
                  if (c != items::catSpace) return std::nullopt;
                  const int digestOf = s == second ? first : s;
                  return KnownSpace{loaded.at(digestOf)->LoadedDigest(), loaded.at(s)};
              }),
              alone);
    // Each space's own digest, with the links of a space that names nothing.
    const auto nothing = std::make_shared<items::SpaceData>();
    EXPECT_NE(keyWith([&](int c, int s, std::uint64_t) -> std::optional<KnownSpace> {
                  if (c != items::catSpace) return std::nullopt;
                  return KnownSpace{loaded.at(s)->LoadedDigest(), nothing};
              }),
              alone);
    items::KeptInputs::Process().Forget();
}

// What a run stored: the design result file's bytes and the time it was last written, and
// the key stored with each simulation's results (the system, both plants, the building).
struct Stored {
    std::string design;
    std::filesystem::file_time_type designWritten;
    std::map<std::string, std::string> keys;
};

// Which results a change makes due: the system's design and simulation, the plants'
// simulations (with their keys) and designs (which the plants' index rows alone tell: a plant's
// design reads its systems' designs, not its equipment), the building's simulation.
enum Due {
    kDesign = 1,
    kSystem = 2,
    kChillers = 4,
    kBoilers = 8,
    kBuilding = 16,
    kChillerDesign = 32,
    kBoilerDesign = 64
};
constexpr int kEverything =
    kDesign | kSystem | kChillers | kBoilers | kBuilding | kChillerDesign | kBoilerDesign;
// How many calculations of each class a run of the results `due` runs.
std::map<std::string, int> CalculationsOf(int due) {
    auto n = [due](int bits) { return std::popcount(static_cast<unsigned>(due & bits)); };
    return {{"CDesignLoad", n(kDesign)},
            {"CAirSysAnnual", n(kSystem)},
            {"CPltDesignLoad", n(kChillerDesign | kBoilerDesign)},
            {"cPltSimController", n(kChillers | kBoilers)},
            {"cBldSimController", n(kBuilding)}};
}
struct Row {
    const char* name;
    std::function<void()> change;
    int due;
};

// The office as built and run, with the means of changing its inputs as an editor and as
// another program does, and of telling which results the next run calculated again.
class KeptKeyRows : public KeptKeys {
  protected:
    std::string Path(const std::string& name) const {
        return (std::filesystem::path(dir.Str()) / name).string();
    }
    std::int16_t First(const char* table, const std::string& where = "") {
        db::SqlStatement q(*index,
                           std::string("SELECT nIndex FROM ") + table + where + " ORDER BY nIndex");
        return q.Step() ? static_cast<std::int16_t>(q.Int(0)) : std::int16_t(0);
    }
    std::string KeyOf(const std::string& prefix, int item) const {
        const std::string file = Path(items::PerItemFileName(prefix, item));
        auto d = db::OpenDatabase(file, false, true);
        db::SqlStatement q(*d, "SELECT data FROM M44Blobs WHERE part = 'SimInputsKey'");
        return q.Step() ? q.Blob(0) : std::string();
    }
    Stored Now() const {
        Stored s;
        const std::string design = Path(items::DesignResultFileName("QZT42D", system));
        s.design = m44::testing::ReadBytes(design);
        s.designWritten = std::filesystem::last_write_time(design);
        const std::tuple<const char*, const char*, std::int16_t> held[] = {
            {"system", "QZT42A", system},
            {"chiller plant", "QZT42P", chw},
            {"boiler plant", "QZT42P", hw},
            {"building", "QZT42B", building}};
        for (const auto& [name, prefix, item] : held) s.keys[name] = KeyOf(prefix, item);
        return s;
    }
    template <class T, class Change>
    void EditItem(const char* file, std::int16_t i, Change change) {
        Edit<T>(index, dir.Str(), file, i, change);
    }
    // Sets the value at `at` of record `i` of the item file `file` through a connection of its
    // own, as another program does.
    void Outside(const char* file, int i, const char* at, const char* value) {
        auto d = db::OpenDatabase(Path(file));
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
    }
    // Each row's change, then a building run: what it makes due is calculated again (the
    // design file rewritten, the keys those of the inputs now), nothing else is calculated
    // and the others are kept as they were.
    void Check(std::span<const Row> rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const Stored before = Now();
            ASSERT_NO_FATAL_FAILURE(row.change());
            ASSERT_EQ(run.RunBuilding(), "");
            std::map<std::string, int> calculated = CalculationsOf(0);
            for (const std::string& c : run.Calculated()) ++calculated[c];
            EXPECT_EQ(calculated, CalculationsOf(row.due));
            const Stored after = Now();
            EXPECT_EQ(after.design != before.design, (row.due & kDesign) != 0) << "the design";
            EXPECT_EQ(after.designWritten != before.designWritten, (row.due & kDesign) != 0)
                << "the design file written";
            const std::pair<const char*, int> keys[] = {{"system", kSystem},
                                                        {"chiller plant", kChillers},
                                                        {"boiler plant", kBoilers},
                                                        {"building", kBuilding}};
            for (const auto& [name, due] : keys) {
                EXPECT_EQ(after.keys.at(name).size(), 32u) << name;
                EXPECT_EQ(after.keys.at(name) != before.keys.at(name), (row.due & due) != 0)
                    << name;
            }
        }
    }

    std::shared_ptr<db::Database> index = db::OpenDatabase(Path("QZT42INX.MDB"));
    const std::int16_t system = First("AirSystemIndex"), building = First("BuildingIndex");
    const std::int16_t chw = First("PlantIndex", " WHERE szName = 'Chillers'"),
                       hw = First("PlantIndex", " WHERE szName = 'Boilers'");
};

// Each row edits one input as an editor saves it, through its item object, or writes it into
// its file as another program does while the project is open.
TEST_F(KeptKeyRows, AnInputSavedMakesTheResultsThatCoverItDueAgain) {
    ASSERT_GT(system, 0);
    ASSERT_GT(chw, 0);
    ASSERT_GT(hw, 0);
    // A door in the first office's wall, the run after it making everything current again.
    items::DoorData door;
    door.New();
    door.SetName("Door");
    door.SetDatabase(index);
    door.SetDataFile(Path("QZT42DOR.DAT"));
    door.SetIndex(0);
    ASSERT_TRUE(door.Save());
    const std::int16_t doorIndex = door.Index();
    ASSERT_NO_FATAL_FAILURE(EditItem<items::SpaceData>("QZT42SPC.DAT", 1, [&](items::SpaceData& s) {
        s.WallExposure(1).SetDoorType(doorIndex);
        s.WallExposure(1).SetDoorQuantity(1);
    }));
    // The electric rate billed by periods of a time-of-day schedule (peak from noon to six
    // every day), and a schedule nothing names.
    auto schedule = [&](const char* name) {
        items::ScheduleData s;
        s.New();
        s.SetName(name);
        s.SetScheduleType(ScheduleKind::UtilityTimeOfDay);
        for (int h = 0; h < 24; ++h)
            s.SetHourlyValue(1, h, static_cast<std::int16_t>(h >= 12 && h < 18 ? 1 : 4));
        s.SetDatabase(index);
        s.SetDataFile(Path("QZT42SCH.DAT"));
        s.SetIndex(0);
        EXPECT_TRUE(s.Save()) << name;
        return s.Index();
    };
    const std::int16_t periods = schedule("Periods"), unused = schedule("Unused");
    const std::int16_t electric = First("ElectricRateIndex");
    ASSERT_GT(electric, 0);
    ASSERT_NO_FATAL_FAILURE(
        EditItem<items::RateData>("QZT42ERT.DAT", electric, [&](items::RateData& r) {
            r.SetTODScheduling(true);
            r.SetTODSchedule(periods);
        }));
    ASSERT_EQ(run.RunBuilding(), "");
    const Row rows[] = {
        {"nothing", [] {}, 0},
        {"a window's overhang (a shade)",
         [&] {
             EditItem<items::ShadeData>(
                 "QZT42SHD.DAT", 1, [](items::ShadeData& s) { s.SetOverhangProjection(36.0f); });
         },
         kEverything},
        {"a door's U-value",
         [&] {
             EditItem<items::DoorData>("QZT42DOR.DAT", doorIndex,
                                       [](items::DoorData& d) { d.SetDoorUValue(0.8f); });
         },
         kEverything},
        // The same inputs written into their files by another program while the project is
        // open: no row is marked, the keys alone tell.
        {"a door's U-value written by another program",
         [&] { Outside("QZT42DOR.DAT", doorIndex, "$.DoorUValue", "1.2"); }, kEverything},
        {"an overhang written by another program",
         [&] { Outside("QZT42SHD.DAT", 1, "$.OverhangProjection", "48"); }, kEverything},
        {"a space's floor area",
         [&] {
             EditItem<items::SpaceData>("QZT42SPC.DAT", 2,
                                        [](items::SpaceData& s) { s.SetFloorArea(180.0f); });
         },
         kEverything},
        {"the hot-water plant's boiler",
         [&] {
             EditItem<items::BoilerData>("QZT42BLR.DAT", 1,
                                         [](items::BoilerData& b) { b.SetEfficiency(70.0f); });
         },
         kBoilerDesign | kBoilers | kBuilding},
        {"the chiller plant's cooling tower",
         [&] {
             EditItem<items::TowerData>("QZT42TWR.DAT", 1, [](items::TowerData& t) {
                 t.SetFanPower(t.FanPower() + 0.05f);
             });
         },
         kChillerDesign | kChillers | kBuilding},
        // A point of the boiler's part-load curve and the tower's fan, stored as another
        // program's SQL writes them (an integer where the editor stores a real).
        {"the plant's boiler written by another program",
         [&] { Outside("QZT42BLR.DAT", 1, "$.Efficiency[2]", "70"); }, kBoilers | kBuilding},
        {"the plant's tower written by another program",
         [&] { Outside("QZT42TWR.DAT", 1, "$.FanPower", "0.2"); }, kChillers | kBuilding},
        // The periods the electric rate bills by: the building's energy cost alone.
        {"the rate's time-of-day schedule",
         [&] {
             EditItem<items::ScheduleData>("QZT42SCH.DAT", periods, [](items::ScheduleData& s) {
                 s.SetHourlyValue(1, 11, 1);
             });
         },
         kBuilding},
        {"the rate's schedule written by another program",
         [&] { Outside("QZT42SCH.DAT", periods, "$.HourlyValues[10]", "1"); }, kBuilding},
        {"a schedule nothing names",
         [&] {
             EditItem<items::ScheduleData>("QZT42SCH.DAT", unused, [](items::ScheduleData& s) {
                 s.SetHourlyValue(1, 11, 1);
             });
         },
         0},
        {"a schedule nothing names written by another program",
         [&] { Outside("QZT42SCH.DAT", unused, "$.HourlyValues[10]", "1"); }, 0},
    };
    Check(rows);
}

// The office's system made a loop of water-source heat pumps (one of a ton in each zone) with
// its own cooling tower and auxiliary boiler, in the building without the plants: the tower
// and the boiler are read by the system's simulation alone, so that a change of either
// calculates the system's simulation and the building again and leaves its design as it was.
TEST_F(KeptKeyRows, ASystemsOwnTowerAndBoilerMakeItsSimulationDueAgain) {
    ASSERT_GT(system, 0);
    // The loop's tower: 3 gpm a ton of the units' 5 tons.
    items::TowerData tower;
    tower.New();
    tower.SetName("Loop tower");
    tower.SetModelingMethod(KindFromStored<TowerModelingMethod>(2));
    tower.SetCondenserWaterFlow(15.0f);
    tower.SetDatabase(index);
    tower.SetDataFile(Path("QZT42TWR.DAT"));
    tower.SetIndex(0);
    ASSERT_TRUE(tower.Save());
    items::BoilerData boiler;
    boiler.New();
    boiler.SetName("Loop boiler");
    boiler.SetDatabase(index);
    boiler.SetDataFile(Path("QZT42BLR.DAT"));
    boiler.SetIndex(0);
    ASSERT_TRUE(boiler.Save());
    const std::int16_t loopTower = tower.Index(), loopBoiler = boiler.Index();
    {
        items::AirSystemData a;
        a.SetDatabase(index);
        a.SetWorkFolder(dir.Str());
        a.SetFilePrefix("QZT42A");
        ASSERT_TRUE(a.Load(system));
        a.General().SetSystemType(SystemType::WaterSourceHeatPump);
        a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        a.General().SetHasChilledWaterCoils(false);
        a.General().SetHasHotWaterCoils(false);
        a.CoolingCoil().SetSource(CoolingSource::WaterCooledDX);
        a.ZoneComponents().SetTerminalHeatSource(HeatSource::WaterSourceHeatPump);
        a.HeatingCoil().SetPresent(true);
        a.HeatingCoil().SetSource(HeatSource::WaterSourceHeatPump);
        a.MiscComponents().SetLoopConfiguration(WaterLoopConfiguration::Closed);
        a.MiscComponents().SetCoolingTowerIndex(loopTower);
        a.MiscComponents().SetAuxBoilerIndex(loopBoiler);
        for (int z = 1; z <= a.General().NumberOfZones(); ++z) {
            items::ZoneData& zd = a.Zone(z);
            zd.SetTermCoolingGrossCapacity(12.0f);
            zd.SetTermCoolingCompressorPower(1.0f);
            zd.SetTermCoolingDesignOAT(85.0f);
            zd.SetTermHeatingGrossCapacity(12.0f);
            zd.SetTermHeatingCompressorPower(1.0f);
            zd.SetTermHeatingDesignOAT(
                items::TerminalHeatingDesignTemperature(HeatSource::WaterSourceHeatPump));
        }
        ASSERT_TRUE(a.Save());
    }
    {
        items::BuildingObject b;
        b.SetDatabase(index);
        b.SetWorkFolder(dir.Str());
        b.SetFilePrefix("QZT42B");
        ASSERT_TRUE(b.Load(items::bpGeneral | items::bpData, building));
        b.Data().SetPlantIndex(0, 1);
        b.Data().SetPlantIndex(0, 2);
        ASSERT_TRUE(b.Save());
    }
    ASSERT_EQ(run.RunBuilding(), "");
    {
        // Designed as such: a loop with the tower's fan and the boiler's accessories.
        items::AirSystemData a;
        a.SetDatabase(index);
        a.SetWorkFolder(dir.Str());
        a.SetFilePrefix("QZT42A");
        ASSERT_TRUE(a.Load(system));
        const std::vector<int> ids = items::AirSystemOutputIds(a);
        for (const int id : {721, 503})
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        EXPECT_FALSE(a.General().HasChilledWaterCoils() || a.General().HasHotWaterCoils());
    }
    const int simulation = kSystem | kBuilding;
    const Row rows[] = {
        {"nothing", [] {}, 0},
        {"the system's tower",
         [&] {
             EditItem<items::TowerData>("QZT42TWR.DAT", loopTower, [](items::TowerData& t) {
                 t.SetFanPower(t.FanPower() + 0.05f);
             });
         },
         simulation},
        {"the system's boiler",
         [&] {
             EditItem<items::BoilerData>("QZT42BLR.DAT", loopBoiler,
                                         [](items::BoilerData& b) { b.SetEfficiency(75.0f); });
         },
         simulation},
        {"the system's tower written by another program",
         [&] { Outside("QZT42TWR.DAT", loopTower, "$.FanPower", "0.3"); }, simulation},
        {"the system's boiler written by another program",
         [&] { Outside("QZT42BLR.DAT", loopBoiler, "$.Efficiency[2]", "72"); }, simulation},
        // The plants' tower and boiler, which this building no longer simulates.
        {"the plants' tower", [&] { Outside("QZT42TWR.DAT", 1, "$.FanPower", "0.25"); }, 0},
        {"the plants' boiler", [&] { Outside("QZT42BLR.DAT", 1, "$.Efficiency[2]", "66"); }, 0},
    };
    Check(rows);
}

// A judgment of stored results that fails as an input that cannot be read fails (the runtime's
// error) proves nothing, and what it judged is calculated again; any other failure inside it is
// no input's: it ends the run, reported through the run's error event, with nothing calculated
// and nothing stored.
TEST_F(KeptKeyRows, AFailureInsideTheJudgmentIsTheRunsErrorUnlessAnInputCannotBeRead) {
    const struct {
        const char* name;
        std::function<void()> fault;
        const char* reported;  // none: the run ends well
        int due;
    } cases[] = {
        {"an input that cannot be read", [] { Raise(3343, "Unrecognized database format."); },
         nullptr, kSystem | kChillers | kBoilers | kBuilding},
        {"a logic error", [] { throw std::logic_error("judgment fault"); }, "judgment fault", 0},
        {"a plain runtime error", [] { throw std::runtime_error("library fault"); },
         "library fault", 0},
        {"no memory", [] { throw std::bad_alloc(); }, "bad_alloc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A commit of another program to the system's file (its header's change counter moves,
        // nothing else): what was kept of its results proves nothing, and they are judged
        // again, with the plants' and the building's.
        {
            auto other = db::OpenDatabase(Path(items::PerItemFileName("QZT42A", system)));
            db::ExecSql(*other, "PRAGMA user_version = 7");
            other->Close();
        }
        const Stored before = Now();
        run.SetBeforeRun([&](CSimControl& sc) { sc.SetJudgeFaultHook(c.fault); });
        std::string why;
        ASSERT_NO_THROW(why = run.RunBuilding());
        run.SetBeforeRun({});
        if (c.reported) {
            EXPECT_NE(why.find(c.reported), std::string::npos) << why;
            EXPECT_NE(why.find("the run ended with " + std::to_string(SC_SYSERROR)),
                      std::string::npos)
                << why;
        } else {
            EXPECT_EQ(why, "");
        }
        std::map<std::string, int> calculated = CalculationsOf(0);
        for (const std::string& name : run.Calculated()) ++calculated[name];
        EXPECT_EQ(calculated, CalculationsOf(c.due));
        const Stored after = Now();
        EXPECT_EQ(after.design, before.design);
        EXPECT_EQ(after.designWritten, before.designWritten);
        EXPECT_EQ(after.keys, before.keys);
    }
    // Nothing is left of the faults: the next run finds everything current.
    ASSERT_EQ(run.RunBuilding(), "");
    EXPECT_EQ(run.Calculated(), std::vector<std::string>{});
}

// The same of a design run's judgment of the design result file: one made again (the file put
// back as a copy of itself, as a backup tool does: its bytes are the design's, its stamp
// another) that fails as an input that cannot be read fails proves nothing, and the system is
// designed again; any other failure inside it ends the run, reported, with nothing calculated.
TEST_F(KeptKeyRows, AFailureInsideTheDesignsJudgmentIsTheRunsErrorUnlessAnInputCannotBeRead) {
    const std::string design = Path(items::DesignResultFileName("QZT42D", system));
    const struct {
        const char* name;
        std::function<void()> fault;
        const char* reported;  // none: the run ends well, the design calculated again
    } cases[] = {
        {"a logic error", [] { throw std::logic_error("judgment fault"); }, "judgment fault"},
        {"a plain runtime error", [] { throw std::runtime_error("library fault"); },
         "library fault"},
        {"no memory", [] { throw std::bad_alloc(); }, "bad_alloc"},
        {"an input that cannot be read", [] { Raise(3343, "Unrecognized database format."); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = m44::testing::ReadBytes(design);
        std::filesystem::remove(design);
        m44::testing::WriteBytes(design, bytes);
        bool fired = false;
        run.SetBeforeRun([&](CSimControl& sc) {
            sc.SetDesignJudgeFaultHook([&] {
                fired = true;
                c.fault();
            });
        });
        std::string why;
        ASSERT_NO_THROW(why = run.RunDesign());
        run.SetBeforeRun({});
        EXPECT_TRUE(fired);
        const std::vector<std::string> calculated = run.Calculated();
        if (c.reported) {
            EXPECT_NE(why.find(c.reported), std::string::npos) << why;
            EXPECT_EQ(calculated, std::vector<std::string>{});
            EXPECT_EQ(m44::testing::ReadBytes(design), bytes);
        } else {
            EXPECT_EQ(why, "");
            EXPECT_NE(std::find(calculated.begin(), calculated.end(), "CDesignLoad"),
                      calculated.end());
        }
    }
    ASSERT_EQ(run.RunDesign(), "");
    EXPECT_EQ(run.Calculated(), std::vector<std::string>{});
}

}  // namespace
}  // namespace m44::simcontrol
