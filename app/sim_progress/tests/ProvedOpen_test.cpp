// A second open of a project's very same files takes what the first open proved of them (the
// record kept beside the user's key), loading, keying and hashing nothing; any change to any
// file of the project folder between the two opens, or a record not this user's own for this
// folder, makes the open judge in full, and its verdicts are those of an open with no record.
#include "platform/items/ProvedOpen.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <thread>

#include "app/sim_progress/tests/DesignRunFixture.h"
#include "platform/db/Engine.h"
#include "platform/items/IndexMarker.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/RecordItem.h"
#include "platform/items/ResultFlags.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;

class ProvedOpenTest : public DesignRunEndToEnd {
  protected:
    // What an open loads, keys and hashes, counted.
    struct Counts {
        long systems = 0, plants = 0, buildings = 0, keys = 0, checks = 0, spaces = 0,
             schedules = 0, weather = 0;
    };
    static Counts Now() {
        using items::ItemStore;
        return {
            ItemStore::FieldsRead(items::catAirSystem), ItemStore::FieldsRead(items::catPlant),
            ItemStore::FieldsRead(items::catBuilding),  items::DesignInputRecords::KeysAsked(),
            items::DesignResultFilesChecked(),          ItemStore::TextsRead(items::catSpace),
            ItemStore::TextsRead(items::catSchedule),   ItemStore::TextsRead(items::catWeather)};
    }
    static Counts Since(const Counts& b) {
        const Counts n = Now();
        return {n.systems - b.systems,     n.plants - b.plants,  n.buildings - b.buildings,
                n.keys - b.keys,           n.checks - b.checks,  n.spaces - b.spaces,
                n.schedules - b.schedules, n.weather - b.weather};
    }
    // Nothing loaded, keyed, hashed or read for a key: every verdict taken as it was proved.
    static void ExpectNothingJudged(const Counts& c) {
        EXPECT_EQ(c.systems, 0) << "a system loaded";
        EXPECT_EQ(c.plants, 0) << "a plant loaded";
        EXPECT_EQ(c.buildings, 0) << "a building loaded";
        EXPECT_EQ(c.keys, 0) << "a design key made";
        EXPECT_EQ(c.checks, 0) << "a design result file hashed";
        EXPECT_EQ(c.spaces, 0) << "a space's record read";
        EXPECT_EQ(c.schedules, 0) << "a schedule's record read";
        EXPECT_EQ(c.weather, 0) << "the weather's record read";
    }
    // Opens `name` from the recent list as a fresh process would: nothing kept in memory of
    // any file; what the open counted.
    // `mayRefuse`: a project missing a file it needs may be refused (the box says why).
    Counts OpenAfresh(const std::string& name, bool mayRefuse = false) {
        Driver().ChooseMenu("mnuProjectNew");
        items::KeptInputs::Process().Forget();
        const Counts before = Now();
        Driver().ChooseMenu("mnuRecentProject", RecentEntry(name));
        if (!mayRefuse) {
            EXPECT_EQ(Main().Caption(), "QZT42 - [" + name + "]");
        }
        return Since(before);
    }
    // Waits until every file of `folder` was last changed long enough ago that its stamp
    // tells a later change (the file system's clock tick): only such a stamp proves anything.
    static void WaitUntilSure(const fs::path& folder) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            bool all = true;
            for (const auto& e : fs::directory_iterator(folder)) {
                bool sure = false;
                if (e.is_regular_file()) items::StampOfFile(e.path().string(), &sure);
                all = all && (sure || !e.is_regular_file());
            }
            if (all || std::chrono::steady_clock::now() > limit) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The design and simulation flags of every air system, plant and building, as the open
    // left them in the work copy of the index.
    std::string Flags() {
        std::string out;
        for (const auto& [category, table] : {std::pair{items::catAirSystem, "AirSystemIndex"},
                                              std::pair{items::catPlant, "PlantIndex"},
                                              std::pair{items::catBuilding, "BuildingIndex"}}) {
            const items::ResultKind& k = *items::FindResultKind(category);
            std::string columns = "nIndex || ' ' || quote(" + std::string(k.simulation.doneField) +
                                  ") || quote(" + k.simulation.changedField + ")";
            if (k.hasDesign)
                columns += std::string(" || quote(") + k.design.doneField + ") || quote(" +
                           k.design.changedField + ")";
            out += std::string(table) + ": " +
                   Query(state->paths.g_szIndexDb, "SELECT group_concat(" + columns +
                                                       ", '; ') FROM (SELECT * FROM " + table +
                                                       " ORDER BY nIndex)") +
                   "\n";
        }
        return out;
    }
    std::string record;  // the record kept for "Kept"'s folder
    // A building designed and simulated, saved as "Kept" and opened once, so that its
    // record is kept; its project folder. The Save As judged what it wrote (its own write
    // proves those bytes), so that the first open takes that record already.
    fs::path KeptProject(long& system, long& building) {
        building = BuildingRunOnce(system);
        EXPECT_GT(building, 0);
        SaveProjectAs("Kept");
        const fs::path folder = state->PDS().Project()->JobPath();
        record = OpenRecordFile();
        EXPECT_TRUE(fs::is_regular_file(record)) << "no record kept by the Save As";
        WaitUntilSure(folder);
        const Counts first = OpenAfresh("Kept");
        EXPECT_EQ(first.systems, 0) << "the first open judged in full";
        EXPECT_EQ(OpenRecordFile(), record);
        return folder;
    }
    // What the building's run does: the work files it writes again, what it says, and the
    // flags it leaves.
    std::string RunOfTheBuilding(long building) {
        std::map<std::string, std::string> before;
        const std::size_t boxes = Boxes().History().size();
        for (const auto& e : fs::directory_iterator(WorkFolder()))
            before[e.path().filename().string()] = m44::testing::ReadBytes(e.path());
        Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
        std::string out;
        for (const auto& [n, bytes] : before)
            if (m44::testing::ReadBytes(fs::path(WorkFolder()) / n) != bytes)
                out += n + " written again\n";
        for (std::size_t i = boxes; i < Boxes().History().size(); ++i)
            out += "said: " + Boxes().History()[i].prompt + "\n";
        return out + Flags();
    }
    // Saves the project open ("Kept") as the Save command does.
    void Save() {
        Boxes().Expect("Project 'Kept' was successfully saved.", vbOK);
        Driver().ChooseMenu("mnuProjectSave");
    }
};

// The second open, in a fresh run of the program, takes the first open's verdicts: no system,
// plant or building loaded, no design key made, no result file hashed, no record of an input
// read, and the same flags left as the first open left; the design run after it finds the
// design current by the check the record carried over, passing over the file once, for the
// report that reads it.
TEST_F(ProvedOpenTest, ASecondOpenOfTheSameFilesTakesWhatTheFirstProved) {
    long system = 0, building = 0;
    KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    const std::string flags = Flags();
    // A second start of the program, the project chosen at its start.
    Restart();
    ui->OnModal("frmSelect", [](FormDriver& dlg) {
        auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
        forms::ListItem* kept = list.FindItem("Kept");
        ASSERT_NE(kept, nullptr);
        dlg.ClickItem("lvwProjects", kept->Key());
        dlg.Click("cmdOK");
    });
    items::KeptInputs::Process().Forget();
    const Counts before = Now();
    StartReal();
    ASSERT_EQ(Main().Caption(), "QZT42 - [Kept]");
    ExpectNothingJudged(Since(before));
    EXPECT_EQ(Flags(), flags);

    const long checked = items::DesignResultFilesChecked();
    const std::string design = DesignResultPath(*state, static_cast<std::int16_t>(system));
    const auto written = fs::last_write_time(design);
    Run(rmDesign, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(fs::last_write_time(design), written) << "the system designed again";
    EXPECT_EQ(items::DesignResultFilesChecked() - checked, 1)
        << "the design result file checked again by the run's judging after the open";
}

// The first open after a save takes what the judging after the save proved of the files it
// wrote: whether the open before the save proved in full or took a record (the save then
// takes the verdicts of the work copy as that open left it, judging nothing), and after a
// design run. A work file changed outside the program before the save is judged by the save's
// judging, whose record leaves that system out: the open after it judges it in full. Either
// way the open leaves the flags an open with no record leaves.
TEST_F(ProvedOpenTest, TheFirstOpenAfterASaveTakesWhatTheSaveProved) {
    long system = 0, building = 0;
    const fs::path folder = KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    const auto index = static_cast<std::int16_t>(system);
    struct Row {
        const char* what;
        std::function<void()> before;  // from the project open after the first open
        bool saveJudgesNothing;        // the judging after the save loads and keys nothing
        bool taken;                    // the next open loads, keys and hashes nothing
    };
    const Row rows[] = {
        {"the open before the save took a record", [] {}, true, true},
        {"a second save, nothing changed", [&] { Save(); }, true, true},
        {"the open before the save proved in full",
         [&] {
             fs::remove(record);
             OpenAfresh("Kept");
         },
         false, true},
        {"the system edited and designed again",
         [&] {
             auto o = MakeDataObject(*state, 4);
             ASSERT_TRUE(LoadItem(*o, 4, index));
             dynamic_cast<items::AirSystemData&>(*o).CoolingCoil().SetGrossCapacity(13.0f);
             ASSERT_TRUE(qzt::SaveItem(*o, 4));
             CloseObjectDatabase(*o);
             Run(rmDesign, rcSystems, {static_cast<double>(system)});
         },
         false, true},
        {"a space's value changed in the work copy outside the program",
         [&] {
             Sql(state->paths.g_szSpaceFile,
                 "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 2.5)");
         },
         false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(row.before());
        const Counts before = Now();
        Save();
        const Counts saving = Since(before);
        if (row.saveJudgesNothing) {
            SCOPED_TRACE("the judging after the save");
            ExpectNothingJudged(saving);
        }
        WaitUntilSure(folder);
        const Counts c = OpenAfresh("Kept");
        const std::string flags = Flags();
        if (row.taken) {
            ExpectNothingJudged(c);
            EXPECT_NE(Flag("bSized", system), "0");
        } else {
            EXPECT_EQ(c.keys, 1) << "the system's design key not made";
            EXPECT_EQ(Flag("bSized", system), "0") << "the system is not due";
        }
        // The verdicts of an open that has no record to take.
        const std::string kept = m44::testing::ReadBytes(record);
        fs::remove(record);
        OpenAfresh("Kept");
        EXPECT_EQ(Flags(), flags) << "not the verdicts of an open with no record";
        // The next row starts from the record as the save left it, in a process that took it.
        m44::testing::WriteBytes(record, kept);
        OpenAfresh("Kept");
    }
}

// Other ways the work copy reaches the project folder, and work copies a save finds in a state
// of their own: each open after the save leaves the flags, caption and boxes an open with no
// record leaves, whether it took the save's record or judged. `sized` is what the open after
// the save leaves of the system's design flag ("0": due), so that each row is seen to do what
// it says.
TEST_F(ProvedOpenTest, EveryOtherWayToSaveLeavesTheVerdictsOfAnOpenWithNoRecord) {
    long system = 0, building = 0;
    const fs::path folder = KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    const std::string designFile =
        items::DesignResultFileName("QZT42D", static_cast<std::int16_t>(system));
    Boxes().AcceptUnscripted(true);
    auto designAgain = [&] {
        Run(rmDesign, rcSystems, {static_cast<double>(system)});
        ASSERT_NE(Flag("bSized", system), "0") << "the system not designed";
    };
    struct Row {
        const char* what;
        std::function<void()> save;  // from the project open as the last row's open left it
        bool due;                    // the open after the save finds the system due
    };
    const Row rows[] = {
        {"a work database left in WAL mode",
         [&] {
             Sql(state->paths.g_szSpaceFile, "PRAGMA journal_mode=WAL");
             Save();
         },
         false},
        // A database tool holding the work copy of the spaces in WAL mode, its change to the
        // room still in the WAL beside it, and a read of it left open (the WAL cannot be reset
        // under it): the save stores the change with the file.
        {"a change still in the WAL of a work database another program holds",
         [&] {
             auto tool = db::OpenDatabase(state->paths.g_szSpaceFile);
             tool->Execute("PRAGMA journal_mode=WAL");
             tool->Execute("PRAGMA wal_autocheckpoint=0");
             tool->Execute(
                 "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 7.5)");
             ASSERT_GT(fs::file_size(state->paths.g_szSpaceFile + "-wal"), 0u);
             auto reader = db::OpenDatabase(state->paths.g_szSpaceFile);
             reader->Execute("BEGIN");
             reader->Execute("CREATE TEMP TABLE n AS SELECT count(*) FROM M44Items");
             Save();
             reader->Execute("COMMIT");
             reader->Close();
             tool->Close();
         },
         true},
        {"the same work database's WAL written into it (the change kept, the system designed)",
         [&] {
             ASSERT_EQ(Query(state->paths.g_szSpaceFile,
                             "SELECT json_extract(doc, '$.Equipment.EquipmentWattage') FROM "
                             "M44Items"),
                       "7.5")
                 << "the change in the WAL was lost";
             ASSERT_NO_FATAL_FAILURE(designAgain());
             Save();
         },
         false},
        {"the index's marker dropped in the work copy (the save's judging marks it again)",
         [&] {
             Sql(state->paths.g_szIndexDb,
                 "DROP TABLE IF EXISTS " + std::string(items::kIndexMarkerTable));
             Save();
         },
         false},
        {"saved at the question of a new project, an input changed",
         [&] {
             Sql(state->paths.g_szSpaceFile,
                 "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 4.5)");
             state->PDS().AppDirty(true);
             Boxes().Expect("Save changes to project 'Kept'?", vbYes);
             Driver().ChooseMenu("mnuProjectNew");
         },
         true},
        {"designed again, saved at the question of its open from the recent list",
         [&] {
             ASSERT_NO_FATAL_FAILURE(designAgain());
             state->PDS().AppDirty(true);
             Boxes().Expect("Save changes to project 'Kept'?", vbYes);
             Driver().ChooseMenu("mnuRecentProject", RecentEntry("Kept"));
         },
         false},
        {"the design result file named in lower case in the work copy",
         [&] {
             ASSERT_NO_FATAL_FAILURE(designAgain());
             std::string lower = designFile;
             for (char& c : lower) c = static_cast<char>(std::tolower(c));
             fs::rename(fs::path(WorkFolder()) / designFile, fs::path(WorkFolder()) / lower);
             Save();
         },
         false},
        {"the design result file removed from the work copy",
         [&] {
             // Whatever the case of its name in the work copy.
             bool removed = false;
             for (const auto& e : fs::directory_iterator(WorkFolder()))
                 if (TextEquals(e.path().filename().string(), designFile))
                     removed = fs::remove(e.path());
             ASSERT_TRUE(removed);
             Save();
         },
         true},
    };
    auto said = [&](std::size_t from) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < Boxes().History().size(); ++i)
            out.push_back(Boxes().History()[i].prompt);
        return out;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(row.save());
        WaitUntilSure(folder);
        std::size_t boxes = Boxes().History().size();
        OpenAfresh("Kept");
        const std::vector<std::string> after = said(boxes);
        const std::string flags = Flags();
        EXPECT_EQ(Flag("bSized", system) == "0", row.due) << Flag("bSized", system);
        // The verdicts of an open that has no record to take.
        const std::string kept = m44::testing::ReadBytes(record);
        fs::remove(record);
        boxes = Boxes().History().size();
        OpenAfresh("Kept");
        EXPECT_EQ(said(boxes), after);
        EXPECT_EQ(Flags(), flags) << "not the verdicts of an open with no record";
        // The next row starts from the record as the save left it, in a process that took it.
        m44::testing::WriteBytes(record, kept);
        OpenAfresh("Kept");
    }
}

// A building run with nothing changed, after an open that took the record of an earlier
// process, reads no record of an input: the keys that earlier process made of these very bytes
// came with the record, as after an open that judged in full. An input changed after the open
// (a space's value written into the work copy with a database tool) is read again.
TEST_F(ProvedOpenTest, TheRunAfterAnOpenThatTookTheRecordMakesNoKeyAgain) {
    long system = 0, building = 0;
    KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "the record taken" : "judged in full");
        if (!taken) fs::remove(record);
        const Counts open = OpenAfresh("Kept");
        EXPECT_EQ(open.systems, taken ? 0 : 1);
        const Counts before = Now();
        Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
        const Counts run = Since(before);
        EXPECT_EQ(run.spaces, 0) << "a space's record read";
        EXPECT_EQ(run.schedules, 0) << "a schedule's record read";
        EXPECT_EQ(run.weather, 0) << "the weather's record read";
    }
    OpenAfresh("Kept");
    Sql(state->paths.g_szSpaceFile,
        "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 2.5)");
    const Counts before = Now();
    Boxes().AcceptUnscripted(true);
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    EXPECT_GT(Since(before).spaces, 0) << "the changed space's record not read";
}

// What the first run after an open does is the same whether the open took the record (and
// the keys it carries) or judged in full: for each change made after the open, through the
// program or outside it, to an input of the design, of the system's simulation, of a plant
// or of the building, the files the building's run writes again and the flags it leaves are
// those of the same run after an open with no record.
TEST_F(ProvedOpenTest, ARunAfterTheOpenFindsDueWhatItFindsAfterAnOpenWithNoRecord) {
    long system = 0, building = 0;
    KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    const auto outside = [this](const std::string& file, const char* path, const char* value) {
        Sql(file,
            std::string("UPDATE M44Items SET doc = json_set(doc, '") + path + "', " + value + ")");
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        bool reruns;  // whether the run simulates anything again after it (or tries to)
    };
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"a space saved by its editor", [this] { SetEquipment(2.5f); }, true},
        {"a space changed outside",
         [&] { outside(state->paths.g_szSpaceFile, "$.Equipment.EquipmentWattage", "2.5"); }, true},
        {"a tower changed outside",
         [&] { outside(state->paths.g_szTowerFile, "$.Name", "'Another tower'"); }, true},
        {"a chiller changed outside",
         [&] { outside(state->paths.g_szChillerFile, "$.Name", "'Another chiller'"); }, true},
        {"an electric rate changed outside",
         [&] { outside(state->paths.g_szElectricRateFile, "$.Name", "'Another rate'"); }, true},
        // Bytes the simulation cannot take: it is due, and its run says so.
        {"the hourly weather written again by another program",
         [this] {
             const fs::path f = state->paths.g_szHourlyWeatherFile;
             std::string bytes = m44::testing::ReadBytes(f);
             ASSERT_GT(bytes.size(), 1000u);
             bytes[bytes.size() / 2] ^= 0x01;
             m44::testing::WriteBytes(f, bytes);
         },
         true},
    };
    Boxes().AcceptUnscripted(true);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        std::string outcome[2];
        for (const bool taken : {true, false}) {
            SCOPED_TRACE(taken ? "the record taken" : "no record");
            if (!taken) fs::remove(record);
            const Counts open = OpenAfresh("Kept");
            EXPECT_EQ(open.systems, taken ? 0 : 1);
            ASSERT_NO_FATAL_FAILURE(change.make());
            outcome[taken ? 0 : 1] = RunOfTheBuilding(building);
        }
        EXPECT_EQ(outcome[0], outcome[1]);
        const bool acted = outcome[1].find("written again") != std::string::npos ||
                           outcome[1].find("said: ") != std::string::npos;
        EXPECT_EQ(acted, change.reruns) << outcome[1];
    }
}

// Two projects opened one after the other in one process, the same work folder holding the
// copies of each in turn: what the first open kept of its copies and made of its keys is no
// proof for the second's. A project saved as another with a space changed (the record its
// Save As kept) is opened and run, then the first: the runs do what they do when neither
// record is there.
TEST_F(ProvedOpenTest, AProjectOpenedAfterAnotherInOneProcessRunsAsWithNoRecord) {
    long system = 0, building = 0;
    KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(SetEquipment(2.5f));
    Boxes().AcceptUnscripted(true);
    ui->OnModal("frmSaveProjectAs", [](forms::testing::FormDriver& dlg) {
        dlg.EnterText("txtName", "Other");
        dlg.Click("cmdOk");
    });
    Driver().ChooseMenu("mnuProjectSaveAs");
    ASSERT_EQ(Main().Caption(), "QZT42 - [Other]");
    std::string outcome[2];
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "the record taken" : "no record");
        if (!taken)
            for (const char* name : {"Kept", "Other"}) {
                OpenAfresh(name);
                fs::remove(OpenRecordFile());
            }
        OpenAfresh("Other");
        outcome[taken ? 0 : 1] = "Other:\n" + RunOfTheBuilding(building);
        // No fresh process: the project opened after the other in the same one.
        Driver().ChooseMenu("mnuProjectNew");
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Kept"));
        ASSERT_EQ(Main().Caption(), "QZT42 - [Kept]");
        outcome[taken ? 0 : 1] += "Kept:\n" + RunOfTheBuilding(building);
    }
    EXPECT_EQ(outcome[0], outcome[1]);
    // The other's room changed since its results: it is simulated again; the first's are its
    // own inputs' still.
    const std::size_t kept = outcome[1].find("Kept:\n");
    EXPECT_LT(outcome[1].find("written again"), kept) << outcome[1];
    EXPECT_EQ(outcome[1].find("written again", kept), std::string::npos) << outcome[1];
}

// The record a save keeps carries the keys its judging made of the work copy as saved, some
// of them made before the save of records an editor or another program wrote since the open:
// for each such change, saved with or without a run after it, the next open's run does what
// it does after an open with no record.
TEST_F(ProvedOpenTest, TheKeysASaveCarriesHoldForTheFilesItSaved) {
    long system = 0, building = 0;
    KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    Boxes().AcceptUnscripted(true);
    struct Change {
        const char* what;
        std::function<void()> make;
        bool run;  // the building run again before the save
    };
    float watts = 2.0f;
    const auto editor = [&] { SetEquipment(watts += 0.5f); };
    const auto outside = [&] {
        Sql(state->paths.g_szSpaceFile,
            "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', " +
                std::to_string(watts += 0.5f) + ")");
    };
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"a space saved by its editor", editor, false},
        {"a space saved by its editor, then run", editor, true},
        {"a space changed outside", outside, false},
        {"a space changed outside, then run", outside, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        OpenAfresh("Kept");
        ASSERT_NO_FATAL_FAILURE(change.make());
        if (change.run) Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
        Save();
        EXPECT_TRUE(fs::is_regular_file(record)) << "no record kept by the save";
        const auto kept = items::ParseProvedOpen(m44::testing::ReadBytes(record));
        ASSERT_TRUE(kept.has_value());
        EXPECT_FALSE(kept->keys.empty()) << "the save's record carries no key";
        std::string outcome[2];
        for (const bool taken : {true, false}) {
            SCOPED_TRACE(taken ? "the record taken" : "no record");
            if (!taken) fs::remove(record);
            WaitUntilSure(state->PDS().Project()->JobPath());
            OpenAfresh("Kept");
            outcome[taken ? 0 : 1] = RunOfTheBuilding(building);
        }
        EXPECT_EQ(outcome[0], outcome[1]);
    }
}

// A project whose spaces file is named in another letter case than the program names it (a
// project folder copied from a file system that keeps no case), its space changed outside
// after the open: the run does what it does after an open with no record (it tries the
// design again and says why it cannot).
TEST_F(ProvedOpenTest, AProjectFileNamedInAnotherCaseRunsAsWithNoRecord) {
    long system = 0, building = 0;
    const fs::path folder = KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    Driver().ChooseMenu("mnuProjectNew");
    fs::rename(folder / "QZT42SPC.DAT", folder / "qzt42spc.dat");
    WaitUntilSure(folder);
    OpenAfresh("Kept");
    Boxes().AcceptUnscripted(true);
    std::string outcome[2];
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "the record taken" : "no record");
        if (!taken) fs::remove(record);
        OpenAfresh("Kept");
        for (const auto& e : fs::directory_iterator(WorkFolder())) {
            std::string upper = e.path().filename().string();
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper == "QZT42SPC.DAT")
                Sql(e.path().string(),
                    "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 2.5)");
        }
        outcome[taken ? 0 : 1] = RunOfTheBuilding(building);
    }
    EXPECT_EQ(outcome[0], outcome[1]);
    EXPECT_TRUE(outcome[1].find("written again") != std::string::npos ||
                outcome[1].find("said: ") != std::string::npos)
        << outcome[1];
}

// A report of the run before the open still shown (the building's results held open, their
// lock file in the work folder) through the next open of the same files and the run after it,
// a space changed outside since that open: the open takes the record, and the run does what
// it does after an open with no record.
TEST_F(ProvedOpenTest, AReportHeldOpenThroughTheOpenLeavesTheRunAsWithNoRecord) {
    long system = 0, building = 0;
    KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    Boxes().AcceptUnscripted(true);
    std::string outcome[2];
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "the record taken" : "no record");
        OpenAfresh("Kept");
        const std::string results =
            (fs::path(WorkFolder()) / items::PerItemFileName("QZT42B", static_cast<int>(building)))
                .string();
        auto report = db::OpenDatabase(results);
        ASSERT_TRUE(fs::exists(results + db::kLockFileSuffix));
        if (!taken) fs::remove(record);
        const Counts open = OpenAfresh("Kept");
        EXPECT_EQ(open.systems, taken ? 0 : 1);
        Sql(state->paths.g_szSpaceFile,
            "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 2.5)");
        outcome[taken ? 0 : 1] = RunOfTheBuilding(building);
        report->Close();
    }
    EXPECT_EQ(outcome[0], outcome[1]);
    EXPECT_NE(outcome[1].find("written again"), std::string::npos) << outcome[1];
}

// A project saved by an earlier version, its index without the marker: every open writes the
// marker into the work copy before it judges, the same way each time, and the second open
// still takes what the first proved.
TEST_F(ProvedOpenTest, AnOpenThatRepairsTheWorkCopyTheSameWayTakesTheRecord) {
    long system = 0, building = 0;
    const fs::path folder = KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    Driver().ChooseMenu("mnuProjectNew");
    Sql((folder / "QZT42INX.MDB").string(),
        "DROP TABLE IF EXISTS " + std::string(items::kIndexMarkerTable));
    WaitUntilSure(folder);
    const Counts first = OpenAfresh("Kept");
    EXPECT_EQ(first.systems, 1) << "the index changed: judged in full";
    ASSERT_EQ(Query(state->paths.g_szIndexDb, "SELECT count(*) FROM sqlite_master WHERE name = '" +
                                                  std::string(items::kIndexMarkerTable) + "'"),
              "1")
        << "the work copy's index not marked";
    const std::string flags = Flags();
    const Counts second = OpenAfresh("Kept");
    EXPECT_EQ(second.systems, 0) << "a system loaded";
    EXPECT_EQ(second.keys, 0) << "a design key made";
    EXPECT_EQ(second.checks, 0) << "a design result file hashed";
    EXPECT_EQ(Flags(), flags);
}

// Every file of the project folder changed outside the program between two opens, in every
// way a stamp tells: the open judges in full (it loads the system, or finds its file gone),
// and leaves the flags an open with no record leaves. The same bytes written again, replaced
// by a copy and touched leave the verdicts as they were; a file removed or added is a change
// of the folder's set of files.
TEST_F(ProvedOpenTest, AFileChangedBetweenTheOpensIsJudgedInFull) {
    long system = 0, building = 0;
    const fs::path folder = KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    const std::string kept = Flags();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(WorkFolder()))
        names.push_back(e.path().filename().string());
    ASSERT_GT(names.size(), 10u);
    const std::string designFile =
        items::DesignResultFileName("QZT42D", static_cast<std::int16_t>(system));
    struct Change {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool sameBytes;  // the file's bytes as they were: the verdicts too
    };
    const Change changes[] = {
        {"the same bytes written again",
         [](const fs::path& f) { m44::testing::WriteBytes(f, m44::testing::ReadBytes(f)); }, true},
        {"replaced by a copy",
         [](const fs::path& f) {
             const fs::path copy = f.string() + ".copy";
             fs::copy_file(f, copy);
             fs::rename(copy, f);
         },
         true},
        {"touched",
         [](const fs::path& f) { ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), nullptr, 0), 0); },
         true},
        {"removed", [](const fs::path& f) { fs::remove(f); }, false},
    };
    // The folder's file put back as it was saved, and the record kept of it again.
    const fs::path saved = folder.string() + ".saved";
    fs::create_directories(saved);
    for (const std::string& n : names) fs::copy_file(folder / n, saved / n);
    // A file gone may refuse the open, as it refuses it without a record: the boxes are
    // compared with those of an open with no record.
    Boxes().AcceptUnscripted(true);
    auto judge = [&](const std::string& what, bool sameBytes) {
        SCOPED_TRACE(what);
        WaitUntilSure(folder);
        std::size_t boxes = Boxes().History().size();
        const Counts c = OpenAfresh("Kept", !sameBytes);
        std::vector<std::string> said;
        for (std::size_t i = boxes; i < Boxes().History().size(); ++i)
            said.push_back(Boxes().History()[i].prompt);
        const std::string caption = Main().Caption(), flags = Flags();
        EXPECT_TRUE(c.systems > 0 || c.checks > 0 || flags != kept || caption != "QZT42 - [Kept]")
            << "the open took the record of the files as they were";
        if (sameBytes) {
            EXPECT_EQ(flags, kept);
            EXPECT_TRUE(said.empty()) << said.front();
            return;
        }
        // The verdicts of an open that has no record to take.
        fs::remove(record);
        boxes = Boxes().History().size();
        OpenAfresh("Kept", true);
        std::vector<std::string> saidWithout;
        for (std::size_t i = boxes; i < Boxes().History().size(); ++i)
            saidWithout.push_back(Boxes().History()[i].prompt);
        EXPECT_EQ(said, saidWithout);
        EXPECT_EQ(caption, Main().Caption());
        EXPECT_EQ(flags, Flags()) << "not the verdicts of an open with no record";
    };
    for (const std::string& name : names)
        for (const Change& change : changes) {
            const std::string what = name + ", " + change.what;
            ASSERT_NO_FATAL_FAILURE(change.make(folder / name));
            judge(what, change.sameBytes);
            // Back as saved; the next open keeps the record of it.
            fs::copy_file(saved / name, folder / name, fs::copy_options::overwrite_existing);
            WaitUntilSure(folder);
            OpenAfresh("Kept");
        }
    // A file added to the folder that the open copies (a design result file of a system the
    // project does not have).
    fs::copy_file(folder / designFile, folder / "QZT42D7E.DAT");
    judge("a file added", false);
}

// An input changed outside the program between two opens (a value of the room written into
// the saved spaces file with a database tool): the open judges in full and the system is due,
// as an open with no record finds it.
TEST_F(ProvedOpenTest, AnInputChangedBetweenTheOpensMakesTheSystemDue) {
    long system = 0, building = 0;
    const fs::path folder = KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(Flag("bSized", system), "0");
    Sql((folder / "QZT42SPC.DAT").string(),
        "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 2.5)");
    WaitUntilSure(folder);
    const Counts c = OpenAfresh("Kept");
    EXPECT_EQ(c.keys, 1) << "the system's design key made";
    EXPECT_EQ(Flag("bSized", system), "0") << "the system is due";
}

// A record that is not this user's program's for this folder is none: one damaged (a byte
// changed), one cut short, one sealed under another key, one of another folder under this
// folder's name. Each is passed over without a word, and the open judges in full.
TEST_F(ProvedOpenTest, ARecordNotSealedForThisFolderIsPassedOverWithoutAWord) {
    // This user's key in a file of the test's own, so that the other user's key can be used
    // and this one taken back.
    struct Key {
        ~Key() { profile::UseKeptSealSecretFile(""); }
    } restore;
    const std::string mine = (fs::path(base) / "mine.key").string();
    profile::UseKeptSealSecretFile(mine);
    long system = 0, building = 0;
    KeptProject(system, building);
    ASSERT_FALSE(HasFailure());
    const std::string good = m44::testing::ReadBytes(record);
    ASSERT_FALSE(good.empty());
    std::optional<items::ProvedOpen> parsed = items::ParseProvedOpen(good);
    ASSERT_TRUE(parsed.has_value());
    items::ProvedOpen elsewhere = *parsed;
    elsewhere.folder.inode += 1;
    struct Row {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x01;
    // The same record sealed under another user's key.
    std::string otherKey;
    {
        profile::UseKeptSealSecretFile((fs::path(base) / "another-user.key").string());
        otherKey = items::ProvedOpenText(*parsed);
        profile::UseKeptSealSecretFile(mine);
    }
    ASSERT_FALSE(otherKey.empty());
    ASSERT_NE(otherKey, good);
    const Row rows[] = {
        {"another user's key", otherKey},
        {"a byte changed", flipped},
        {"cut short", good.substr(0, good.size() - 10)},
        {"the seal left out", good.substr(0, good.rfind("seal "))},
        {"of another folder", items::ProvedOpenText(elsewhere)},
        {"empty", ""},
    };
    const std::string kept = Flags();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m44::testing::WriteBytes(record, row.bytes);
        const size_t boxes = Boxes().History().size();
        const Counts c = OpenAfresh("Kept");
        EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
        EXPECT_EQ(c.systems, 1) << "the record taken";
        EXPECT_EQ(Flags(), kept);
    }
    // The record written again by the open that judged: the next takes it.
    const Counts c = OpenAfresh("Kept");
    EXPECT_EQ(c.systems, 0);
}

}  // namespace
}  // namespace m44::qzt::testing
