// The simulation controller: its run context, item lists and run status, and whole runs with
// recording calculators on a project on disk.
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engines/design_load/testing/FailingEngine.h"
#include "engines/sim_control/tests/SimFixture.h"
#include "platform/items/LinkTables.h"
#include "platform/runtime/Strings.h"

namespace m44::simcontrol::testing {
namespace {

using SysDes = FakeOptions<SystemDesignReportOptions>;
using SysSim = FakeOptions<SystemSimReportOptions>;
using PltDes = FakeOptions<PlantDesignReportOptions>;
using Bldg = FakeOptions<BuildingReportOptions>;

struct WeatherOptions : ReportOptionKind {
    ErrorSignal err;
    std::int16_t LastReportIndex() const override { return 0; }
    ErrorSignal& OnError() override { return err; }
};

using ContextTest = SimFixture;

TEST_F(ContextTest, AContextNeedsItsFourNamesTheOptionsAndTheList) {
    auto sc = Controller();
    EXPECT_FALSE(sc->CreateSimContext(nullptr, std::make_shared<SysDes>(), List({1})));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sc->GetSimError(), nullptr);
    EXPECT_EQ(sc->Pages(), 0);

    const auto good = Record();
    auto blank = [&](void (CSCCommonData::*set)(const std::string&)) {
        CSCCommonData c;
        good.CopyConstruct(&c);
        (c.*set)("");
        return c;
    };
    const CSCCommonData bad[] = {
        blank(&CSCCommonData::SetFilePrefix), blank(&CSCCommonData::SetWorkPath),
        blank(&CSCCommonData::SetErrorDBName), blank(&CSCCommonData::SetIndexDBName)};
    for (const auto& c : bad) {
        events.clear();
        EXPECT_FALSE(sc->CreateSimContext(&c, std::make_shared<SysDes>(), List({1})));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Number, 425);
        EXPECT_EQ(events[0].Method, "CreateSimContext()");
        EXPECT_EQ(events[0].Library, "QZT42SCM");
    }
    for (auto [opts, list] :
         {std::pair{std::shared_ptr<ReportOptionKind>(), List({1})},
          std::pair{std::shared_ptr<ReportOptionKind>(std::make_shared<SysDes>()),
                    std::shared_ptr<CItemList>()},
          std::pair{std::shared_ptr<ReportOptionKind>(std::make_shared<WeatherOptions>()),
                    List({1})}}) {
        events.clear();
        EXPECT_FALSE(sc->CreateSimContext(&good, opts, list));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Number, 425);
    }
}

TEST_F(ContextTest, TheControllerWorksOnACopyWithTheModesLetter) {
    auto sc = Controller();
    const auto rec = Record();
    struct Case {
        std::shared_ptr<ReportOptionKind> options;
        SimMode mode;
        const char* prefix;
    } cases[] = {
        {std::make_shared<SysDes>(), SM_SYSTEM_DESIGN, "QZT42A"},
        {std::make_shared<SysSim>(), SM_SYSTEM_SIMULATION, "QZT42A"},
        {std::make_shared<PltDes>(), SM_PLANT_DESIGN, "QZT42P"},
        {std::make_shared<FakeOptions<PlantSimReportOptions>>(), SM_PLANT_SIMULATION, "QZT42P"},
        {std::make_shared<Bldg>(), SM_BUILDING_SIMULATION, "QZT42B"}};
    for (const auto& c : cases) {
        auto list = List({1});
        ASSERT_TRUE(sc->CreateSimContext(&rec, c.options, list));
        EXPECT_EQ(sc->Mode(), c.mode);
        EXPECT_EQ(sc->Common().FilePrefix(), c.prefix);
        EXPECT_EQ(rec.FilePrefix(), "QZT42");
        EXPECT_EQ(sc->GetDataList(), list);  // the caller's very list
        EXPECT_EQ(sc->GetSimError()->Count(), 0);
    }
    // A second context replaces the first; Run consumes it, and a second Run does nothing.
    Vav(1);
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysDes>(), List({})));
    EXPECT_EQ(sc->Run(), SC_OK);
    EXPECT_EQ(sc->GetDataList(), nullptr);
    EXPECT_EQ(sc->Run(), SC_SYSERROR);
    EXPECT_TRUE(events.empty());
}

TEST_F(ContextTest, OptionEventsReachTheHolder) {
    auto sc = Controller();
    auto opts = std::make_shared<PltDes>();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, opts, List({})));
    opts->err(ErrorEventArgs{13, "Type mismatch", "QZT42RPO", "PlantDesignReportOptions", "X()"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].ClassName, "PlantDesignReportOptions");
}

using StatusTest = SimFixture;

// Selected 7, 3, 7: rows read in index order; design mode settles sized systems later (1).
TEST_F(StatusTest, ListBuildersSetTheRunStatus) {
    for (int i = 0; i < 7; ++i) Vav(1, "S" + std::to_string(i));
    SetFlags("AirSystemIndex", 3, {{"bSized", true}, {"bDesHasChanged", false}});
    SetFlags("AirSystemIndex", 7, {{"bSized", true}, {"bDesHasChanged", true}});
    auto opts = std::make_shared<SysDes>();  // report 4 not chosen: sized systems are current
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, opts, List({7, 3, 7})));
    ASSERT_TRUE(sc->Prepare());
    EXPECT_EQ(sc->SysStatus(3), RS_UP_TO_DATE);
    EXPECT_EQ(sc->SysStatus(7), RS_DESIGN_DUE);
    EXPECT_EQ(sc->SysStatus(1), RS_NONE);

    // A simulation the row calls current is taken on results stored with the key of its
    // inputs, never on the row alone.
    SetFlags("AirSystemIndex", 3, {{"bSimulated", true}, {"bSimHasChanged", false}});
    SetFlags("AirSystemIndex", 5,
             {{"bSized", true},
              {"bDesHasChanged", false},
              {"bSimulated", true},
              {"bSimHasChanged", false}});
    ASSERT_NO_FATAL_FAILURE(StoreSimulationKey(3));
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({7, 3, 5})));
    ASSERT_TRUE(sc->Prepare());
    EXPECT_EQ(sc->SysStatus(3), RS_UP_TO_DATE);
    EXPECT_EQ(sc->SysStatus(7), RS_DESIGN_AND_SIM_DUE);
    EXPECT_EQ(sc->SysStatus(5), RS_SIM_DUE) << "a row alone proves no results";
}

// Report 4 asks for a snapshot: the stored one decides whether a sized system is redesigned.
TEST_F(StatusTest, SpaceLoadSnapshotDecidesInSystemDesign) {
    struct Case {
        bool reportPeak;
        bool storedPeak;
        std::int16_t storedMonth, storedHour;
        RunStatus expected;
    } cases[] = {{true, true, 7, 15, RS_UP_TO_DATE},
                 {true, false, 7, 15, RS_DESIGN_DUE},
                 {false, true, 7, 15, RS_UP_TO_DATE},  // month and hour equal: suitable
                 {false, false, 7, 14, RS_DESIGN_DUE}};
    for (const auto& c : cases) {
        auto a = prj.VavSystem(1, [&](int) {
            return prj.PerimeterOffice("Snap office " + std::to_string(&c - cases), 1);
        });
        a->General().SetIsSized(true);
        a->SizingData().SetSpaceLoadsForPeakHour(c.storedPeak);
        a->SizingData().SetSpaceLoadsMonth(c.storedMonth);
        a->SizingData().SetSpaceLoadsHour(c.storedHour);
        a->SetName("Snap " + std::to_string(&c - cases));
        const auto n = SaveSystem(*a);
        auto opts = std::make_shared<SysDes>();
        opts->c.tables = {4};
        opts->c.peak = c.reportPeak;
        opts->c.month[4] = 7;
        opts->c.hour = 15;
        auto sc = Controller();
        const auto rec = Record();
        ASSERT_TRUE(sc->CreateSimContext(&rec, opts, List({n})));
        ASSERT_TRUE(sc->Prepare());
        EXPECT_EQ(sc->SysStatus(n), c.expected) << (&c - cases);
    }
}

TEST_F(StatusTest, APlantIndexBeyondItsTableFailsTheBuilder) {
    auto sc = Controller();
    db::ExecSql(*prj.Db(),
                "CREATE TABLE PlantIndex (nIndex INTEGER, szName TEXT, bSized BIT, "
                "bDesHasChanged BIT, bSimulated BIT, bSimHasChanged BIT)");
    // One above the highest number a plant's file can be named for.
    const long far = static_cast<long>(kMaxItemNumber) + 1;
    db::ExecSql(*prj.Db(),
                "INSERT INTO PlantIndex VALUES (" + std::to_string(far) + ", 'Far', 0, 0, 0, 0)");
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<PltDes>(), List({far})));
    EXPECT_EQ(sc->Run(), SC_SYSERROR);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].Method, "BuildPlantList()");
    EXPECT_EQ(events[0].Number, errSubscript);
}

using RunTest = SimFixture;

// A system due for design and simulation: designed and simulated in one visit, every flag of
// its index row written, and a second run calculates nothing.
TEST_F(RunTest, SystemSimulationDesignsAndSimulates) {
    const auto n = Vav(2);
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({n, n})));
    ASSERT_EQ(sc->Run(), SC_OK) << (events.empty() ? "" : events[0].Description);
    EXPECT_EQ(calculated, (std::vector<std::string>{"CDesignLoad", "CAirSysAnnual"}));
    EXPECT_EQ(commands.front(), "%G1");  // the repeated index is handled once
    EXPECT_EQ(commands.back(), "%K");
    EXPECT_EQ(designPrefixSeen, "QZT42A");
    EXPECT_EQ(airSimPrefixSeen, "QZT42A");
    for (const char* f :
         {"bSized", "bSimulated", "bCWCoilsExist", "bHWCoilsExist", "bCoilDataValid"})
        EXPECT_TRUE(Field("AirSystemIndex", n, f).AsBool()) << f;
    for (const char* f : {"bSTMCoilsExist", "bDesHasChanged", "bSimHasChanged"})
        EXPECT_FALSE(Field("AirSystemIndex", n, f).AsBool()) << f;
    // The results were stored with the item.
    items::AirSystemData back;
    back.SetWorkFolder(dir.Str());
    back.SetFilePrefix("QZT42A");
    back.SetDatabase(prj.Db());
    back.SetLoadParts(items::aspAll);
    ASSERT_TRUE(back.Load(n));
    EXPECT_TRUE(back.General().IsSized());
    EXPECT_TRUE(back.General().IsSimulated());
    EXPECT_EQ(back.SizingData().SpaceLoadsHour(), 9);
    EXPECT_EQ(back.UnmetLoads().EquipmentName(1), "Fake cooling coil");
    // The controller lives on with the driver; the run's databases are closed, their lock
    // files gone.
    EXPECT_FALSE(std::filesystem::exists(ErrorDb() + ".ldb"));

    calculated.clear();
    commands.clear();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({n})));
    EXPECT_EQ(sc->Run(), SC_OK);
    EXPECT_TRUE(calculated.empty());
    EXPECT_EQ(commands, (std::vector<std::string>{"%G1", "%K"}));
}

// An older project whose link tables have no indexes gains them when a run starts, its links
// kept: the checks look up every link of every space, and without the indexes each lookup
// scans its table. Each link table of the project becomes keyed by owner (its own B-tree the
// index by owner) with its index by referred item.
TEST_F(RunTest, AnOlderProjectsLinkTablesGainTheirIndexesAtTheRun) {
    const auto n = Vav(1);
    const auto linkIndexes = [&] {
        std::set<std::string> names;
        auto rs = prj.Db()->OpenRecordset(
            "SELECT tbl_name, name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
            db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            names.insert(UCase(rs->Get("tbl_name").AsText()) + "|" +
                         UCase(rs->Get("name").AsText()));
        rs->Close();
        return names;
    };
    const auto links = [&] {
        std::string rows;
        for (const auto& l : items::LinkTableDefs()) {
            auto rs = prj.Db()->OpenRecordset(
                std::string("SELECT * FROM ") + l.table + " ORDER BY 1, 2", db::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext())
                rows += std::string(l.table) + ":" + rs->Fields(0).Value().AsText() + "," +
                        rs->Fields(1).Value().AsText() + ";";
            rs->Close();
        }
        return rows;
    };
    const std::string before = links();
    ASSERT_NE(before.find("System_Space_Links"), std::string::npos);
    // The tables as a project saved before they had indexes holds them: plain, rows kept.
    for (const auto& l : items::LinkTableDefs()) {
        const std::string t = l.table;
        db::ExecSql(*prj.Db(), "CREATE TABLE Older (" + std::string(l.ownerField) +
                                   " INTEGER NOT NULL, " + l.otherField + " INTEGER NOT NULL)");
        db::ExecSql(*prj.Db(), "INSERT INTO Older SELECT * FROM " + t);
        db::ExecSql(*prj.Db(), "DROP TABLE " + t);
        db::ExecSql(*prj.Db(), "ALTER TABLE Older RENAME TO " + t);
    }
    for (const auto& name : linkIndexes())
        ASSERT_EQ(name.find("_LINKS|"), std::string::npos) << name;
    const auto keyed = [&](const items::LinkTableDef& l) {
        auto rs = prj.Db()->OpenRecordset(
            std::string("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '") +
                l.table + "'",
            db::dbOpenSnapshot);
        const std::string sql = rs->Eof() ? std::string() : rs->Get("sql").AsText();
        rs->Close();
        return sql.find(std::string("PRIMARY KEY (") + l.ownerField + ", " + l.otherField +
                        ")) WITHOUT ROWID") != std::string::npos;
    };
    ASSERT_FALSE(keyed(items::LinkTableDefs()[0]));
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({n})));
    // The run's context gains them, before its checks read a link (and before any result is
    // saved, which would add them too).
    const auto after = linkIndexes();
    for (const auto& l : items::LinkTableDefs()) {
        const std::string table = UCase(l.table);
        EXPECT_TRUE(keyed(l)) << l.table;
        EXPECT_TRUE(after.count(table + "|" + table + "_OTHER")) << l.table;
        EXPECT_FALSE(after.count(table + "|" + table + "_OWNER")) << l.table;
    }
    EXPECT_EQ(links(), before);
    ASSERT_EQ(sc->Run(), SC_OK) << (events.empty() ? "" : events[0].Description);
    EXPECT_EQ(links(), before);
}

TEST_F(RunTest, DesignOnlyLeavesTheSimulationDue) {
    const auto n = Vav(1);
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysDes>(), List({n})));
    ASSERT_EQ(sc->Run(), SC_OK);
    EXPECT_EQ(calculated, std::vector<std::string>{"CDesignLoad"});
    EXPECT_TRUE(Field("AirSystemIndex", n, "bSized").AsBool());
    EXPECT_FALSE(Field("AirSystemIndex", n, "bSimulated").AsBool());
    EXPECT_TRUE(Field("AirSystemIndex", n, "bSimHasChanged").AsBool());
    EXPECT_FALSE(Field("AirSystemIndex", n, "bDesHasChanged").AsBool());
}

// What every data file of a kind holds (records and result blocks), to show that nothing
// changed.
std::map<std::string, std::string> Snapshot(const m44::testing::TempDir& dir,
                                            const std::string& prefix = "QZT42A") {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const auto name = e.path().filename().string();
        if (e.path().extension() != ".DAT" || name.rfind(prefix, 0) != 0) continue;
        auto d = db::OpenDatabase(e.path().string());
        std::string text;
        for (const char* q :
             {"SELECT nIndex, szName, doc FROM M44Items ORDER BY nIndex",
              "SELECT nIndex, part, hex(data) FROM M44Blobs ORDER BY nIndex, part"}) {
            auto have = d->OpenRecordset(
                "SELECT name FROM sqlite_master WHERE name = ?", db::dbOpenSnapshot, 0,
                {db::Value(std::string(q).find("Blobs") != std::string::npos ? "M44Blobs"
                                                                             : "M44Items")});
            const bool exists = !have->Eof();
            have->Close();
            if (!exists) continue;
            auto rs = d->OpenRecordset(q, db::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext())
                for (long f = 0; f < rs->Fields().Count(); ++f)
                    text += rs->Fields(f).Value().AsText() + "|";
            rs->Close();
        }
        d->Close();
        files[name] = text;
    }
    return files;
}
std::vector<std::string> IndexRows(db::Database& d) {
    std::vector<std::string> rows;
    auto rs = d.OpenRecordset("SELECT * FROM AirSystemIndex ORDER BY nIndex", db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string r;
        for (long f = 0; f < rs->Fields().Count(); ++f) r += rs->Fields(f).Value().AsText() + "|";
        rows.push_back(r);
    }
    rs->Close();
    return rows;
}

// Failures part-way: the items finished before keep their results; the failing item and
// the later ones stay exactly as stored; one OnError names Run().
TEST_F(RunTest, NothingOfTheFailingItemIsStored) {
    const auto a = Vav(1, "A"), b = Vav(1, "B"), c = Vav(1, "C");
    struct Case {
        const char* what;
        std::function<void(RunTest&, CSimControl&)> arm;
        long number;
        const char* description;
    } cases[] = {
        {"calculation fails",
         [](RunTest& t, CSimControl&) { t.tuneAirSim = [](FakeAirSim& s) { s.fail = true; }; }, 99,
         "The calculation failed. in CAirSysAnnual Calculate()"},
        {"design results cannot be saved",
         [](RunTest& t, CSimControl&) {
             int designs = 0;
             t.tuneDesign = [designs](FakeDesign& d) mutable { d.saveOk = ++designs < 1; };
         },
         0, "Unable to save the design load results."},
        {"item save fails",
         [](RunTest&, CSimControl& sc) {
             sc.SetSaveFaultHook([](items::SaveStage s) {
                 if (s == items::SaveStage::BeforeCommit) Raise(61, "Disk full");
             });
         },
         61, "Disk full"},
    };
    for (const auto& k : cases) {
        // The first case's systems are designed already: their one calculation fails.
        const bool sized = &k == cases;
        for (long n : {a, b, c}) SetFlags("AirSystemIndex", n, {{"bSized", sized}});
        tuneAirSim = nullptr;
        tuneDesign = nullptr;
        events.clear();
        auto sc = Controller();
        k.arm(*this, *sc);
        const auto files = Snapshot(dir);
        const auto rows = IndexRows(*prj.Db());
        const auto rec = Record();
        ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({a, b, c})));
        EXPECT_EQ(sc->Run(), SC_SYSERROR) << k.what;
        ASSERT_EQ(events.size(), 1u) << k.what;
        EXPECT_EQ(events[0].Method, "Run()");
        EXPECT_EQ(events[0].Number, k.number) << k.what;
        EXPECT_EQ(events[0].Description, k.description) << k.what;
        EXPECT_TRUE(Snapshot(dir) == files) << k.what;
        EXPECT_EQ(IndexRows(*prj.Db()), rows) << k.what;
    }
}

// The real design-load calculation behind the controller's interface, its design-day engine
// failing as `fault` says.
class EngineFaultDesign : public AirDesignCalc {
  public:
    explicit EngineFaultDesign(const std::shared_ptr<designload::testing::EngineFault>& fault) {
        designload::testing::UseFailingEngine(calc_, fault);
    }
    std::string ClassName() const override { return "CDesignLoad"; }
    bool Calculate() override { return calc_.Calculate(); }
    void StopCalculations() override { calc_.StopCalculations(); }
    ErrorSignal& OnError() override { return calc_.OnError; }
    void SetProgressHwnd(IProgressSink* sink) override { calc_.SetProgressHwnd(sink); }
    void SetYieldHook(YieldHook hook) override { calc_.SetYieldHook(std::move(hook)); }
    void SetAirSystem(std::shared_ptr<items::AirSystemData> s) override {
        calc_.SetAirSystem(std::move(s));
    }
    void Setup(std::shared_ptr<designload::CDLCommonData> c) override { calc_.Setup(std::move(c)); }
    bool Save() override { return calc_.Save(); }

  private:
    designload::CDesignLoad calc_;
};

// Every file of the project folder with its bytes (not the lock files of open databases).
std::map<std::string, std::string> FolderBytes(const m44::testing::TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().extension() == ".ldb") continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

// A design whose engine fails part-way through the design days: the run ends with the
// engine's own number and text, and nothing of the system is stored (no design-load result
// file, the item and its index row as they were). Without the fault the same run designs the
// system.
TEST_F(RunTest, AnEngineErrorOfTheDesignDaysEndsTheRunAndStoresNothing) {
    prj.CityWeather(14.68f, 7, 8);
    const auto n = Vav(1, "A");
    auto rec = Record();
    const auto common = prj.Common();
    rec.SetWallFileName(common->WallFileName());
    rec.SetRoofFileName(common->RoofFileName());
    rec.SetShadeFileName(common->ShadeFileName());
    rec.SetDesLoadFilePrefix("QZT42D");
    rec.SetForPeakHour(true);
    for (const long failAt : {30L, 0L}) {
        auto fault = std::make_shared<designload::testing::EngineFault>();
        fault->failAt = failAt;  // the second design day's hour 5
        fault->number = 6;
        fault->description = "Overflow";
        fault->method = "PathA()";
        SimHost host = Host();
        host.calculators.designLoad = [fault] {
            return std::unique_ptr<AirDesignCalc>(new EngineFaultDesign(fault));
        };
        events.clear();
        CSimControl sc(host);
        sc.OnError.Connect([this](const ErrorEventArgs& e) { events.push_back(e); });
        const auto files = FolderBytes(dir);
        const auto rows = IndexRows(*prj.Db());
        ASSERT_TRUE(sc.CreateSimContext(&rec, std::make_shared<SysDes>(), List({n})));
        const long result = sc.Run();
        if (failAt == 0) {
            ASSERT_EQ(result, SC_OK) << (events.empty() ? "" : events[0].Description);
            EXPECT_TRUE(Field("AirSystemIndex", n, "bSized").AsBool());
            EXPECT_TRUE(std::filesystem::exists(dir.File("QZT42D01.DAT")));
            continue;
        }
        EXPECT_EQ(result, SC_SYSERROR);
        EXPECT_EQ(fault->calls, failAt);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Method, "Run()");
        EXPECT_EQ(events[0].Number, 6);
        EXPECT_EQ(events[0].Description, "Overflow in CSimEngine PathA()");
        EXPECT_TRUE(FolderBytes(dir) == files);
        EXPECT_EQ(IndexRows(*prj.Db()), rows);
        EXPECT_FALSE(Field("AirSystemIndex", n, "bSized").AsBool());
    }
}

// Only the first system succeeds: it keeps everything; the second and third are untouched.
TEST_F(RunTest, AFailedSecondItemKeepsTheFirst) {
    const auto a = Vav(1, "A"), b = Vav(1, "B"), c = Vav(1, "C");
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({a, b, c})));
    // Saves: A's design and simulation in one, then B's fails (its design is then stored
    // alone).
    int saves = 0;
    sc->SetSaveFaultHook([&](items::SaveStage s) {
        if (s == items::SaveStage::BeforeCommit && ++saves == 2) Raise(61, "Disk full");
    });
    const auto cRow = IndexRows(*prj.Db())[2];
    EXPECT_EQ(sc->Run(), SC_SYSERROR);
    EXPECT_TRUE(Field("AirSystemIndex", a, "bSimulated").AsBool());
    const auto after = IndexRows(*prj.Db());
    // The second system's design was stored before its simulation's save failed.
    EXPECT_TRUE(Field("AirSystemIndex", b, "bSized").AsBool());
    EXPECT_FALSE(Field("AirSystemIndex", b, "bSimulated").AsBool());
    EXPECT_EQ(after[2], cRow);
    EXPECT_EQ(events.size(), 1u);
}

// A system designed and then simulated in one run is saved once, with both results; one only
// simulated, once as before.
TEST_F(RunTest, ADesignAndItsSimulationInOneRunAreOneSave) {
    const auto a = Vav(1, "A"), b = Vav(1, "B");
    SetFlags("AirSystemIndex", b, {{"bSized", true}});
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({a, b})));
    int saves = 0;
    sc->SetSaveFaultHook([&](items::SaveStage s) {
        if (s == items::SaveStage::DataRowWritten) ++saves;
    });
    ASSERT_EQ(sc->Run(), SC_OK) << (events.empty() ? "" : events[0].Description);
    EXPECT_EQ(calculated,
              (std::vector<std::string>{"CDesignLoad", "CAirSysAnnual", "CAirSysAnnual"}));
    EXPECT_EQ(saves, 2);
    for (long n : {a, b}) {
        EXPECT_TRUE(Field("AirSystemIndex", n, "bSimulated").AsBool()) << n;
        EXPECT_FALSE(Field("AirSystemIndex", n, "bSimHasChanged").AsBool()) << n;
    }
    for (const char* f : {"bSized", "bCWCoilsExist", "bHWCoilsExist", "bCoilDataValid"})
        EXPECT_TRUE(Field("AirSystemIndex", a, f).AsBool()) << f;
    EXPECT_FALSE(Field("AirSystemIndex", a, "bDesHasChanged").AsBool());
}

// A simulation that ends the run after its system's design in the same run: the design is
// stored exactly as a run of the design alone stores it, whether the calculation failed or its
// save did; nothing of the simulation is stored.
TEST_F(RunTest, ASimulationFailingAfterItsDesignStoresTheDesignAlone) {
    const auto n = Vav(1, "A");
    const auto rec = Record();
    const auto unsized = [&] {
        SetFlags("AirSystemIndex", n, {{"bSized", false}, {"bSimulated", false}});
    };
    // The design alone, as its own run stores it.
    auto sc = Controller();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysDes>(), List({n})));
    ASSERT_EQ(sc->Run(), SC_OK) << (events.empty() ? "" : events[0].Description);
    const auto files = Snapshot(dir);
    const auto rows = IndexRows(*prj.Db());
    ASSERT_TRUE(Field("AirSystemIndex", n, "bSized").AsBool());
    struct Case {
        const char* what;
        bool calculationFails;
        long number;
    };
    for (const Case& k :
         {Case{"the calculation fails", true, 99}, Case{"its save fails", false, 61}}) {
        unsized();
        events.clear();
        tuneAirSim = [&](FakeAirSim& s) { s.fail = k.calculationFails; };
        sc = Controller();
        int saves = 0;
        if (!k.calculationFails)
            sc->SetSaveFaultHook([&](items::SaveStage s) {
                if (s == items::SaveStage::BeforeCommit && ++saves == 1) Raise(61, "Disk full");
            });
        ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysSim>(), List({n})));
        EXPECT_EQ(sc->Run(), SC_SYSERROR) << k.what;
        ASSERT_EQ(events.size(), 1u) << k.what;
        EXPECT_EQ(events[0].Number, k.number) << k.what;
        EXPECT_EQ(calculated.back(), "CAirSysAnnual") << k.what;
        EXPECT_TRUE(Snapshot(dir) == files) << k.what;
        EXPECT_EQ(IndexRows(*prj.Db()), rows) << k.what;
    }
    tuneAirSim = nullptr;
}

// A plant designed and then simulated in one run is saved once; a simulation that fails after
// the design stores the design as a run of the design alone stores it.
TEST_F(RunTest, APlantDesignedAndSimulatedIsOneSaveAndAFailedSimulationKeepsItsDesign) {
    prj.CityWeather();
    prj.ConstantSimulationWeather(50.0f, 0.008f);
    const auto x = Vav(1, "X");
    SetFlags("AirSystemIndex", x,
             {{"bSized", true},
              {"bSimulated", true},
              {"bDesHasChanged", false},
              {"bSimHasChanged", false}});
    ASSERT_NO_FATAL_FAILURE(StoreSimulationKey(x));
    const auto p = ChillerPlant({x});
    const auto row = [&] {
        std::string r;
        auto rs = prj.Db()->OpenRecordset("SELECT * FROM PlantIndex WHERE nIndex = ?",
                                          db::dbOpenSnapshot, 0, {db::Value(long{p})});
        for (long f = 0; f < rs->Fields().Count(); ++f) r += rs->Fields(f).Value().AsText() + "|";
        rs->Close();
        return r;
    };
    const auto rec = Record();
    const auto run = [&](std::shared_ptr<ReportOptionKind> options, bool fail, int* saves) {
        SetFlags("PlantIndex", p, {{"bSized", false}, {"bSimulated", false}});
        events.clear();
        tunePlantSim = [fail](FakePlantSim& s) {
            s.fail = fail;
            // A simulation that fails has changed the object it was given part-way.
            if (fail) s.onStep = [&s](int) { s.Plant()->General().SetIsSimulated(true); };
        };
        auto sc = Controller();
        if (saves)
            sc->SetSaveFaultHook([saves](items::SaveStage s) {
                if (s == items::SaveStage::DataRowWritten) ++*saves;
            });
        EXPECT_TRUE(sc->CreateSimContext(&rec, std::move(options), List({p})));
        return sc->Run();
    };
    int saves = 0;
    ASSERT_EQ(run(std::make_shared<FakeOptions<PlantSimReportOptions>>(), false, &saves), SC_OK)
        << (events.empty() ? "" : events[0].Description);
    EXPECT_EQ(saves, 1);
    for (const char* f : {"bSized", "bSimulated"}) EXPECT_TRUE(Field("PlantIndex", p, f).AsBool());
    for (const char* f : {"bDesHasChanged", "bSimHasChanged"})
        EXPECT_FALSE(Field("PlantIndex", p, f).AsBool());

    ASSERT_EQ(run(std::make_shared<PltDes>(), false, nullptr), SC_OK);
    const auto files = Snapshot(dir, "QZT42P");
    const auto designed = row();
    EXPECT_EQ(run(std::make_shared<FakeOptions<PlantSimReportOptions>>(), true, nullptr),
              SC_SYSERROR);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Number, 99);
    EXPECT_EQ(calculated.back(), "cPltSimController");
    EXPECT_TRUE(Snapshot(dir, "QZT42P") == files);
    EXPECT_EQ(row(), designed);
    tunePlantSim = nullptr;
}

// A plant simulation over the systems it serves, the first due for its design and the second
// only for its simulation: each system the plant's calculator is handed is that system, with
// its own name and its own results, not the object of the system simulated before it.
TEST_F(RunTest, EachSystemOfAPlantRunIsHeldAsItself) {
    prj.CityWeather();
    prj.ConstantSimulationWeather(50.0f, 0.008f);
    const auto a = Vav(1, "A"), b = Vav(2, "B");
    SetFlags("AirSystemIndex", b, {{"bSized", true}, {"bDesHasChanged", false}});
    const auto p = ChillerPlant({a, b});
    struct Seen {
        std::string name;
        int zones;
        bool sized, simulated;
        const void* object;
    };
    std::map<long, Seen> seen;
    tunePlantSim = [&](FakePlantSim& s) {
        s.onStep = [&](int) {
            for (long n : {long{a}, long{b}}) {
                const auto sys = s.systems(static_cast<int>(n));
                ASSERT_TRUE(sys) << n;
                seen[n] = {RTrim(sys->Name()), sys->General().NumberOfZones(),
                           sys->General().IsSized(), sys->General().IsSimulated(), sys.get()};
            }
        };
    };
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<FakeOptions<PlantSimReportOptions>>(),
                                     List({p})));
    ASSERT_EQ(sc->Run(), SC_OK) << (events.empty() ? "" : events[0].Description);
    tunePlantSim = nullptr;
    EXPECT_EQ(calculated, (std::vector<std::string>{"CDesignLoad", "CAirSysAnnual", "CAirSysAnnual",
                                                    "CPltDesignLoad", "cPltSimController"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[a].name, "A");
    EXPECT_EQ(seen[a].zones, 1);
    EXPECT_EQ(seen[b].name, "B");
    EXPECT_EQ(seen[b].zones, 2);
    EXPECT_NE(seen[a].object, seen[b].object);
    for (long n : {long{a}, long{b}}) {
        EXPECT_TRUE(seen[n].sized) << n;
        EXPECT_TRUE(seen[n].simulated) << n;
    }
    // And each system's file holds its own inputs and its own results.
    for (const auto& [n, name, zones] :
         {std::tuple{long{a}, "A", 1}, std::tuple{long{b}, "B", 2}}) {
        SCOPED_TRACE(name);
        items::AirSystemData back;
        back.SetWorkFolder(dir.Str());
        back.SetFilePrefix("QZT42A");
        back.SetDatabase(prj.Db());
        back.SetLoadParts(items::aspAll);
        ASSERT_TRUE(back.Load(static_cast<std::int16_t>(n)));
        EXPECT_EQ(RTrim(back.Name()), name);
        EXPECT_EQ(back.General().NumberOfZones(), zones);
        EXPECT_TRUE(back.General().IsSimulated());
        EXPECT_EQ(back.UnmetLoads().EquipmentName(1), "Fake cooling coil");
    }
}

TEST_F(RunTest, ADesignWhoseSystemCannotBeLoadedIsAnError) {
    auto sc = Controller();
    db::ExecSql(*prj.Db(),
                "CREATE TABLE IF NOT EXISTS AirSystemIndex (nIndex INTEGER, szName "
                "TEXT, nSystemType INTEGER, bSized BIT, bDesHasChanged BIT, "
                "bSimulated BIT, bSimHasChanged BIT)");
    db::ExecSql(*prj.Db(),
                "INSERT INTO AirSystemIndex (nIndex, szName, bSized) VALUES (9, 'Ghost', 0)");
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<SysDes>(), List({9})));
    EXPECT_EQ(sc->Run(), SC_SYSERROR);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Description, "Unable to load the air system data.");
    EXPECT_EQ(events[0].Number, 0);
}

// The page question: 25 pages pass, 26 ask; No ends the run with nothing calculated.
TEST_F(RunTest, PageQuestion) {
    for (int pages : {25, 26}) {
        std::vector<long> ids;
        for (int i = 0; i < pages; ++i)
            ids.push_back(Vav(1, "P" + std::to_string(pages) + "-" + std::to_string(i)));
        auto list = std::make_shared<CItemList>();
        for (long i : ids) list->Add(i);
        auto opts = std::make_shared<SysSim>();
        opts->c.tables = {3};  // the unmet-load table: one page a system
        auto sc = Controller();
        const auto rec = Record();
        ASSERT_TRUE(sc->CreateSimContext(&rec, opts, list));
        calculated.clear();
        if (pages == 26) boxes.Expect("Estimated number of pages = 26.", vbNo);
        const auto rows = IndexRows(*prj.Db());
        const SimCtrlResult r = sc->Run();
        if (pages == 25) {
            EXPECT_EQ(r, SC_OK) << (events.empty() ? "" : events[0].Method + events[0].Description);
            EXPECT_FALSE(calculated.empty());
        } else {
            EXPECT_EQ(r, SC_OUPUT_TOO_LONG);
            EXPECT_TRUE(calculated.empty());
            EXPECT_EQ(IndexRows(*prj.Db()), rows);
            ASSERT_EQ(boxes.History().size(), 1u);
            EXPECT_EQ(boxes.History()[0].prompt,
                      "For the output options you selected a large number of pages will be "
                      "generated.\r\nEstimated number of pages = 26.\r\nAre you sure you want "
                      "to generate this quantity of output data?");
            // The program's own title (a library's name means nothing to the user).
            EXPECT_EQ(boxes.History()[0].title, "");
            EXPECT_EQ(boxes.History()[0].buttons, vbYesNo | vbQuestion);
        }
    }
}

}  // namespace
}  // namespace m44::simcontrol::testing
