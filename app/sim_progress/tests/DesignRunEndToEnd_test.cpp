// Design and building simulation reports of a project made as the main window makes it,
// through the report driver, the real simulation control with its progress window and the
// real calculators: a run calculates, stores and flags what is due, a reopened project keeps
// it, and a second run finds everything up to date.
#include <chrono>
#include <thread>

#include "app/sim_progress/tests/DesignRunFixture.h"
#include "platform/items/KeptInputs.h"

namespace m44::qzt::testing {
namespace {

TEST_F(DesignRunEndToEnd, ARunCalculatesStoresAndFlagsAndTheNextFindsItUpToDate) {
    services.designBodies.systemSizingSummary = [](CSysReports& r) {
        r.DocumentObject()->AddParagraph("sized");
    };
    StartReal();
    Weather();
    const long system = System();
    ASSERT_GT(system, 0);
    RunSizingSummaryDesign({static_cast<double>(system)});
    ASSERT_EQ(viewerShown, 1) << "the run ended without a report";
    EXPECT_EQ(progressWindows, 1) << "the calculation ran in the progress window";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("sized"), std::string::npos);
    EXPECT_NE(Flag("bSized", system), "0");
    // The design results are stored in the working folder.
    const auto stored = ResultFiles();
    EXPECT_FALSE(stored.empty()) << "design results stored in the working folder";

    // Unchanged: the second run shows the report without calculating or storing again.
    ExpectViewer();
    Run(rmDesign, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(viewerShown, 2);
    EXPECT_EQ(ResultFiles(), stored) << "nothing was due";
}

TEST_F(DesignRunEndToEnd, ABuildingSimulationDesignsAndSimulatesEverythingItUses) {
    int built = 0;
    // The building reports themselves are not the point here: the builder only counts.
    services.builders.entries["BuildingSimulation"] = [&built](ReportBuildRequest&) {
        ++built;
        return false;
    };
    long system = 0;
    const long building = StartWithBuilding(system);
    ASSERT_GT(building, 0);
    onDialog = [](ReportOptions&) {};
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    ASSERT_EQ(built, 1) << "the run ended before its report";
    auto everythingDone = [&] {
        EXPECT_NE(Flag("bSized", system), "0");
        EXPECT_NE(Flag("bSimulated", system), "0");
        EXPECT_NE(Flag("bSimulated", building, "BuildingIndex"), "0");
        for (const char* column : {"bSized", "bSimulated"})
            EXPECT_EQ(
                Query(state->paths.g_szIndexDb,
                      std::string("SELECT COUNT(*) FROM PlantIndex WHERE ") + column + " = 0"),
                "0")
                << column << " of every plant";
    };
    everythingDone();

    // Saved, closed and opened again, the project keeps it all: a second run calculates and
    // stores nothing.
    FormDriver d(Main());
    ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
        dlg.EnterText("txtName", "Office");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("Project 'Office' was successfully saved.", vbOK);
    d.ChooseMenu("mnuProjectSave");
    d.ChooseMenu("mnuProjectNew");
    ASSERT_EQ(state->PDS().ProjectOpen("Office", {}, false), ps::RETURN_OK);
    BuildDataFilePaths(*state);
    PrepareOpenedProject(*state);
    everythingDone();
    auto contents = [this] {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(WorkFolder())) {
            std::ifstream in(e.path(), std::ios::binary);
            out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return out;
    };
    const auto stored = contents();
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    EXPECT_EQ(built, 2);
    const auto after = contents();
    for (const auto& [name, bytes] : stored) {
        auto it = after.find(name);
        ASSERT_NE(it, after.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " was written again";
    }
}

// A design result file of other inputs than the project's, in the project's folder: one of
// another save of the project (a backup put back file by file, a sync tool's copy) and one of
// another project (a project folder copied over another), each through the open and the
// design report. The open says nothing (it is as an edit since the design) and makes the
// system due; the report then shows the figures of the project's own inputs, calculated
// again, never those of the file. The file of the project's own inputs is taken without a word.
TEST_F(DesignRunEndToEnd, AResultFileOfOtherInputsIsCalculatedAgainThroughTheOpenAndTheReport) {
    std::vector<float> coils;  // the cooling coil totals the sizing summary read, in order
    services.designBodies.systemSizingSummary = [&coils](CSysReports& r) {
        coils.push_back(r.DesignLoad()->SSAir()->CoolCoilTot());
        r.DocumentObject()->AddParagraph("sized");
    };
    StartReal();
    Weather();
    const long system = System();
    ASSERT_GT(system, 0);
    // A design report of the system: the coil total its sizing summary read (0: no report).
    auto design = [&] {
        const size_t before = coils.size();
        RunSizingSummaryDesign({static_cast<double>(system)});
        EXPECT_EQ(coils.size(), before + 1) << "the run ended without its report";
        return coils.size() > before ? coils.back() : 0.0f;
    };
    const std::string name =
        items::DesignResultFileName("QZT42D", static_cast<std::int16_t>(system));
    auto save = [&] {
        Boxes().Expect("successfully saved.", vbOK);
        Driver().ChooseMenu("mnuProjectSave");
    };
    auto open = [&](const std::string& project) {
        Driver().ChooseMenu("mnuProjectNew");
        Driver().ChooseMenu("mnuRecentProject", RecentEntry(project));
        ASSERT_EQ(Main().Caption(), "QZT42 - [" + project + "]");
    };

    const float first = design();
    SaveProjectAs("First");
    const std::filesystem::path folder = state->PDS().Project()->JobPath();
    const std::string firstFile = m44::testing::ReadBytes(folder / name);
    ASSERT_NO_FATAL_FAILURE(SetEquipment(2.0f));
    const float second = design();
    ASSERT_GT(second, first * 1.2f) << "twice the equipment";
    save();
    const std::string secondFile = m44::testing::ReadBytes(folder / name);
    ASSERT_NE(secondFile, firstFile);

    // The file of the project's own inputs: taken at the open and by the report.
    size_t boxes = Boxes().History().size();
    open("First");
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_NE(Flag("bSized", system), "0");
    const size_t runs = coils.size();
    EXPECT_EQ(design(), second);
    EXPECT_EQ(coils.size(), runs + 1);

    struct Row {
        const char* name;
        std::function<void()> make;  // leaves the project to open with the other file
        std::string project;
        float own;  // the coil the project's own inputs give
    };
    float third = 0.0f;
    const Row rows[] = {
        {"another save's result file", [&] { m44::testing::WriteBytes(folder / name, firstFile); },
         "First", second},
        {"another project's result file",
         [&] {
             // A second project of the same items, its room of three times the equipment,
             // designed and saved; the first project's file copied over its own.
             Driver().ChooseMenu("mnuProjectNew");
             Weather();
             ASSERT_EQ(System(), system);
             ASSERT_NO_FATAL_FAILURE(SetEquipment(3.0f));
             third = design();
             ASSERT_GT(third, second * 1.2f);
             SaveProjectAs("Second");
             m44::testing::WriteBytes(
                 std::filesystem::path(state->PDS().Project()->JobPath()) / name, secondFile);
         },
         "Second", 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(row.make());
        const float own = row.own != 0.0f ? row.own : third;
        boxes = Boxes().History().size();
        open(row.project);
        EXPECT_EQ(Boxes().History().size(), boxes)
            << "the open said: " << Boxes().History().back().prompt;
        EXPECT_EQ(Flag("bSized", system), "0") << "the system is due";
        const float shown = design();
        EXPECT_NE(shown, row.project == "First" ? first : second) << "the other file's figure";
        EXPECT_EQ(shown, own) << "the figure of the project's own inputs";
        EXPECT_NE(Flag("bSized", system), "0");
    }
}

// A design result file put back under the running program (a backup or sync tool restoring
// it while the project is open): one of other inputs, the right records without their seal,
// one with a byte changed, and none at all. Each is judged when it is read, as the open
// judges it: through a design report and through a simulation run, the system is calculated
// again without a word, and the report shows the figures of the project's own inputs, never
// an error nor the other file's figures.
TEST_F(DesignRunEndToEnd, AResultFileReplacedWhileTheProjectIsOpenIsCalculatedAgain) {
    std::vector<float> coils;  // the cooling coil totals the sizing summary read, in order
    services.designBodies.systemSizingSummary = [&coils](CSysReports& r) {
        coils.push_back(r.DesignLoad()->SSAir()->CoolCoilTot());
        r.DocumentObject()->AddParagraph("sized");
    };
    int simulated = 0;  // simulation reports built
    services.builders.entries["AirSystemSimulation"] = [&simulated](ReportBuildRequest&) {
        ++simulated;
        return false;
    };
    StartReal();
    Weather();
    SimulationWeather();
    const long system = System();
    ASSERT_GT(system, 0);
    // A design report of the system: the coil total its sizing summary read (0: no report).
    auto design = [&] {
        const size_t before = coils.size();
        RunSizingSummaryDesign({static_cast<double>(system)});
        EXPECT_EQ(coils.size(), before + 1) << "the run ended without its report";
        return coils.size() > before ? coils.back() : 0.0f;
    };
    auto simulate = [&] {
        const int before = simulated;
        onDialog = [](ReportOptions&) {};
        Run(rmSimulation, rcSystems, {static_cast<double>(system)});
        EXPECT_EQ(simulated, before + 1) << "the run ended without its report";
    };
    const std::filesystem::path file =
        std::filesystem::path(WorkFolder()) /
        items::DesignResultFileName("QZT42D", static_cast<std::int16_t>(system));
    const float other = design();
    const std::string otherFile = m44::testing::ReadBytes(file);
    ASSERT_NO_FATAL_FAILURE(SetEquipment(2.0f));
    const float own = design();
    ASSERT_GT(own, other * 1.2f) << "twice the equipment";
    const std::string ownFile = m44::testing::ReadBytes(file);
    ASSERT_GT(ownFile.size(), items::kDesignResultSealBytes);
    simulate();  // the simulation current too: only the file makes the system due
    ASSERT_NE(Flag("bSimulated", system), "0");

    std::string changed = ownFile;
    changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x10);
    struct Row {
        const char* name;
        std::function<void()> put;
    };
    const Row rows[] = {
        {"a file of other inputs", [&] { m44::testing::WriteBytes(file, otherFile); }},
        {"the records without their seal",
         [&] {
             m44::testing::WriteBytes(
                 file, ownFile.substr(0, ownFile.size() - items::kDesignResultSealBytes));
         }},
        {"a byte changed", [&] { m44::testing::WriteBytes(file, changed); }},
        {"no file", [&] { std::filesystem::remove(file); }},
    };
    for (const Row& row : rows) {
        for (const bool throughRun : {false, true}) {
            SCOPED_TRACE(std::string(row.name) +
                         (throughRun ? ", a simulation run" : ", a report"));
            row.put();
            const size_t boxes = Boxes().History().size();
            if (throughRun) {
                simulate();
                EXPECT_EQ(Boxes().History().size(), boxes)
                    << "the run said: " << Boxes().History().back().prompt;
                EXPECT_TRUE(std::filesystem::exists(file)) << "designed again by the run";
            }
            const auto before = ResultFiles();
            const size_t runs = coils.size();
            EXPECT_EQ(design(), own) << "the figure of the project's own inputs";
            EXPECT_EQ(coils.size(), runs + 1);
            EXPECT_EQ(Boxes().History().size(), boxes)
                << "the report said: " << Boxes().History().back().prompt;
            if (throughRun) {
                EXPECT_EQ(ResultFiles(), before) << "the run designed it already";
            }
            EXPECT_NE(Flag("bSized", system), "0");
        }
    }
}

// A stored value changed outside the program (a cooling design supply temperature of
// 3,727 F written into the saved system's record with a database tool): the kept design
// results are of other inputs, so the system is due at the open, and its next run's checks
// name the value instead of the reports showing the results of the value before.
TEST_F(DesignRunEndToEnd, AValueChangedOutsideTheProgramIsSeenByTheRunChecks) {
    services.designBodies.systemSizingSummary = [](CSysReports& r) {
        r.DocumentObject()->AddParagraph("sized");
    };
    StartReal();
    Weather();
    const long system = System();
    RunSizingSummaryDesign({static_cast<double>(system)});
    ASSERT_EQ(viewerShown, 1);
    SaveProjectAs("Edited");
    const std::filesystem::path file =
        std::filesystem::path(state->PDS().Project()->JobPath()) /
        ("QZT42A" + std::string(system < 16 ? "0" : "") +
         (std::ostringstream() << std::hex << std::uppercase << system).str() + ".DAT");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    ASSERT_EQ(Query(file.string(),
                    "SELECT json_extract(doc, '$.CoolingCoil.DesignValueSpec') FROM M44Items"),
              "0")
        << "the design value is the supply temperature";
    Sql(file.string(),
        "UPDATE M44Items SET doc = json_set(doc, '$.CoolingCoil.DesignValue', 3727)");
    Driver().ChooseMenu("mnuProjectNew");
    const size_t boxes = Boxes().History().size();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Edited"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Edited]");
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_EQ(Flag("bSized", system), "0") << "the system is due";
    onDialog = [](ReportOptions& o) {
        for (std::int16_t i = 0; i <= 8; ++i) o.SystemDesign().SetTableSelected(i, i == 0);
    };
    Boxes().Expect("Errors were found while preparing to run calculations.", vbYes);
    ExpectViewer();
    Run(rmDesign, rcSystems, {static_cast<double>(system)});
    Boxes().VerifyAllShown();
    std::string all;
    for (const auto& section : shown) all += section;
    EXPECT_NE(all.find("3727"), std::string::npos) << all.substr(0, 3000);
    EXPECT_EQ(all.find("sized"), std::string::npos) << "no results shown";
}

// An input of a system changed outside the program (its room's equipment written into the
// saved space file with a database tool) after the whole building was calculated: the open
// finds the system's kept design of other inputs and makes it due, and with it, as an edit
// of the room would, the plants sized from its coils and the building that sums them. None
// of them keeps showing results of the room as it was.
TEST_F(DesignRunEndToEnd, AnInputChangedOutsideTheProgramMakesWhatUsesTheSystemDueToo) {
    long system = 0;
    const long building = BuildingRunOnce(system);
    ASSERT_GT(building, 0);
    auto current = [&](const char* table, const char* done, const char* changed) {
        return Query(state->paths.g_szIndexDb, std::string("SELECT COUNT(*) FROM ") + table +
                                                   " WHERE " + done + " <> 0 AND " + changed +
                                                   " = 0");
    };
    ASSERT_EQ(current("PlantIndex", "bSized", "bDesHasChanged"), "2");
    ASSERT_EQ(current("BuildingIndex", "bSimulated", "bHasChanged"), "1");
    SaveProjectAs("Outside");
    const std::string spaces =
        (std::filesystem::path(state->PDS().Project()->JobPath()) / "QZT42SPC.DAT").string();
    ASSERT_EQ(
        Query(spaces, "SELECT json_extract(doc, '$.Equipment.EquipmentWattage') FROM M44Items"),
        "1.0");
    Sql(spaces, "UPDATE M44Items SET doc = json_set(doc, '$.Equipment.EquipmentWattage', 2.5)");
    Driver().ChooseMenu("mnuProjectNew");
    const size_t boxes = Boxes().History().size();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Outside"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Outside]");
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_EQ(Flag("bSized", system), "0") << "the system is due";
    EXPECT_EQ(current("PlantIndex", "bSized", "bDesHasChanged"), "0")
        << "a plant still sized from the coils of the room as it was";
    EXPECT_EQ(current("BuildingIndex", "bSimulated", "bHasChanged"), "0")
        << "the building still simulated from them";

    // The building's next report calculates them again from the room as it now is: every
    // plant's and the building's stored results are written anew.
    auto results = [this] {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(WorkFolder())) {
            const std::string n = e.path().filename().string();
            // A plant's or building's own file: the letter, then its number ("QZT42P01.DAT").
            const bool own =
                n.size() == 12 && (n.rfind("QZT42P", 0) == 0 || n.rfind("QZT42B", 0) == 0) &&
                std::isxdigit(static_cast<unsigned char>(n[6])) &&
                std::isxdigit(static_cast<unsigned char>(n[7])) && n.substr(6, 2) != "00";
            if (own) out[n] = m44::testing::ReadBytes(e.path());
        }
        return out;
    };
    const auto before = results();
    ASSERT_EQ(before.size(), 3u) << "two plants and the building";
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    const auto after = results();
    for (const auto& [n, bytes] : before) {
        const auto it = after.find(n);
        ASSERT_NE(it, after.end()) << n;
        EXPECT_NE(it->second, bytes) << n << " kept the results of the room as it was";
    }
}

// One input a simulation reads changed outside the program after the whole building was
// simulated and saved: a value in a saved item file written with a database tool, an item
// file copied in from another project, the hourly weather file replaced. The open says
// nothing and makes the simulation that read it due, and with it what uses its results, as
// an edit would; what did not read it stays current. And the project's own files as saved
// (opened again as they are, with an item nothing simulated reads edited and saved) keep
// every simulation current, its results taken as stored; results of an earlier version,
// which kept no key of their inputs, are simulated again, nothing else of the project lost.
TEST_F(DesignRunEndToEnd, ASimulationInputChangedOutsideTheProgramMakesItsSimulationDue) {
    services.builders.entries["BuildingSimulation"] = [](ReportBuildRequest&) { return false; };
    long system = 0;
    const long building = StartWithBuilding(system);
    ASSERT_GT(building, 0);
    const auto unused = MakeItem(8, [](InputDataObject& o) {
        auto& s = dynamic_cast<items::ScheduleData&>(o);
        s.SetName("Unused");
        s.SetScheduleType(ScheduleKind::Fractional);
    });
    onDialog = [](ReportOptions&) {};
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    SaveProjectAs("Kept");
    const std::filesystem::path kept = state->PDS().Project()->JobPath();
    auto fileName = [](const std::string& path) {
        return std::filesystem::path(path).filename().string();
    };
    const std::string systemFile = items::PerItemFileName("QZT42A", static_cast<int>(system));
    const std::string spaceFile = fileName(state->paths.g_szSpaceFile);
    // The same project with its room of three times the equipment, simulated and saved.
    ASSERT_NO_FATAL_FAILURE(SetEquipment(3.0f));
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
        dlg.EnterText("txtName", "Other");
        dlg.Click("cmdOk");
    });
    Driver().ChooseMenu("mnuProjectSaveAs");
    const std::filesystem::path other = state->PDS().Project()->JobPath();
    ASSERT_NE(other, kept);
    Driver().ChooseMenu("mnuProjectNew");
    std::map<std::string, std::string> saved;
    for (const auto& e : std::filesystem::directory_iterator(kept))
        if (e.is_regular_file())
            saved[e.path().filename().string()] = m44::testing::ReadBytes(e.path());

    auto current = [&](const char* table, const char* done, const char* changed,
                       const std::string& where) {
        return Query(state->paths.g_szIndexDb, std::string("SELECT COUNT(*) FROM ") + table +
                                                   " WHERE " + done + " <> 0 AND " + changed +
                                                   " = 0 AND " + where);
    };
    const std::string one = "nIndex = " + std::to_string(system);
    // The value at `path` of the one record of the saved item file `file`, there before.
    auto set = [&](const std::string& file, const std::string& path, const std::string& value) {
        const std::string at = (kept / file).string();
        const std::string read = "SELECT json_extract(doc, '" + path + "') FROM M44Items";
        ASSERT_NE(Query(at, read), "") << file << " holds no " << path;
        Sql(at, "UPDATE M44Items SET doc = json_set(doc, '" + path + "', " + value + ")");
        ASSERT_EQ(Query(at, read), value);
    };
    auto copyIn = [&](const std::string& file) {
        m44::testing::WriteBytes(kept / file, m44::testing::ReadBytes(other / file));
    };
    // What is due after the open (kChillers: the chiller plant, the boiler plant current).
    enum Due { kNothing = 0, kSystem = 1, kPlants = 2, kBuilding = 4, kDesign = 8, kChillers = 16 };
    struct Row {
        const char* name;
        std::function<void()> change;  // of the saved project, closed
        int due;
    };
    const Row rows[] = {
        {"the project as saved", [] {}, kNothing},
        {"a system's compressor power (simulation only)",
         [&] { set(systemFile, "$.CoolingCoil.CompressorPower", "2.4"); },
         kSystem | kPlants | kBuilding},
        {"a space's area", [&] { set(spaceFile, "$.FloorArea", "1500"); },
         kDesign | kSystem | kPlants | kBuilding},
        {"the simulation weather's first day",
         [&] { set(fileName(state->paths.g_szSimWeatherFile), "$.JanFirstDay", "3"); },
         kSystem | kPlants | kBuilding},
        {"the hourly weather file replaced by another city's year",
         [&] {
             const weather::SyntheticClimate c = weather::ChicagoClimate();
             items::WriteSimWeatherFile(
                 (kept / fileName(state->paths.g_szHourlyWeatherFile)).string(), c.site,
                 weather::MakeSyntheticWeatherYear(c));
         },
         kSystem | kPlants | kBuilding},
        {"another project's space file copied in", [&] { copyIn(spaceFile); },
         kDesign | kSystem | kPlants | kBuilding},
        {"another project's system file copied in", [&] { copyIn(systemFile); },
         kDesign | kSystem | kPlants | kBuilding},
        {"a chiller's capacity",
         [&] { set(fileName(state->paths.g_szChillerFile), "$.FullLoadCapacity", "40"); },
         kChillers | kBuilding},
        {"a cooling tower's fan power",
         [&] { set(fileName(state->paths.g_szTowerFile), "$.FanPower", "9"); },
         kChillers | kBuilding},
        {"another project's chiller plant file copied in",
         [&] { copyIn(items::PerItemFileName("QZT42P", 1)); }, kChillers | kBuilding},
        {"another project's building file copied in",
         [&] { copyIn(items::PerItemFileName("QZT42B", static_cast<int>(building))); }, kBuilding},
        {"a rate's energy price",
         [&] { set(fileName(state->paths.g_szElectricRateFile), "$.EnergyPrice[0]", "0.3"); },
         kBuilding},
        {"results of an earlier version, without the key of their inputs",
         [&] {
             for (const char* table : {"M44Blobs", "M44BlobSums"})
                 Sql((kept / systemFile).string(),
                     std::string("DELETE FROM ") + table + " WHERE part = 'SimInputsKey'");
         },
         kSystem | kPlants | kBuilding},
        {"an unused schedule edited and saved",
         [&] {
             Driver().ChooseMenu("mnuRecentProject", RecentEntry("Kept"));
             auto o = MakeDataObject(*state, 8);
             ASSERT_TRUE(LoadItem(*o, 8, static_cast<std::int16_t>(unused)));
             dynamic_cast<items::ScheduleData&>(*o).SetHourlyValue(1, 3, 50);
             ASSERT_TRUE(qzt::SaveItem(*o, 8));
             CloseObjectDatabase(*o);
             Boxes().Expect("successfully saved.", vbOK);
             Driver().ChooseMenu("mnuProjectSave");
             Driver().ChooseMenu("mnuProjectNew");
         },
         kNothing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& [n, bytes] : saved) m44::testing::WriteBytes(kept / n, bytes);
        ASSERT_NO_FATAL_FAILURE(row.change());
        const size_t boxes = Boxes().History().size();
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Kept"));
        ASSERT_EQ(Main().Caption(), "QZT42 - [Kept]");
        EXPECT_EQ(Boxes().History().size(), boxes)
            << "the open said: " << Boxes().History().back().prompt;
        EXPECT_EQ(current("AirSystemIndex", "bSized", "bDesHasChanged", one),
                  row.due & kDesign ? "0" : "1")
            << "the system's design";
        EXPECT_EQ(current("AirSystemIndex", "bSimulated", "bSimHasChanged", one),
                  row.due & kSystem ? "0" : "1")
            << "the system's simulation";
        EXPECT_EQ(current("PlantIndex", "bSimulated", "bSimHasChanged", "1"),
                  row.due & kPlants     ? "0"
                  : row.due & kChillers ? "1"
                                        : "2")
            << "the plants' simulations";
        EXPECT_EQ(current("BuildingIndex", "bSimulated", "bHasChanged", "1"),
                  row.due & kBuilding ? "0" : "1")
            << "the building's simulation";
        if (row.due == kNothing) ExpectNothingWrittenBy(building);
        Driver().ChooseMenu("mnuProjectNew");
    }
}

// An input of a simulated system changed under the running program, after the open judged
// its results (a tool writing the working copy's system file, the hourly weather file put
// back by a sync tool): the next simulation run judges the stored results again and simulates
// the system anew, without a word; a run with nothing changed simulates nothing.
TEST_F(DesignRunEndToEnd, ASimulationInputChangedWhileTheProjectIsOpenIsSimulatedAgain) {
    int simulated = 0;  // simulation reports built
    services.builders.entries["AirSystemSimulation"] = [&simulated](ReportBuildRequest&) {
        ++simulated;
        return false;
    };
    StartReal();
    OutputFlagsTable();
    Weather();
    SimulationWeather();
    const long system = System();
    ASSERT_GT(system, 0);
    const std::filesystem::path file = std::filesystem::path(WorkFolder()) /
                                       items::PerItemFileName("QZT42A", static_cast<int>(system));
    // The key stored with the system's results, as the working copy holds it.
    auto storedKey = [&] {
        return Query(file.string(), "SELECT hex(data) FROM M44Blobs WHERE part = 'SimInputsKey'");
    };
    auto simulate = [&] {
        const int before = simulated;
        onDialog = [](ReportOptions&) {};
        const size_t boxes = Boxes().History().size();
        Run(rmSimulation, rcSystems, {static_cast<double>(system)});
        EXPECT_EQ(simulated, before + 1) << "the run ended without its report";
        EXPECT_EQ(Boxes().History().size(), boxes)
            << "the run said: " << Boxes().History().back().prompt;
    };
    simulate();
    ASSERT_NE(Flag("bSimulated", system), "0");
    const std::string first = storedKey();
    ASSERT_EQ(first.size(), 64u) << "a key of 32 bytes stored with the results";
    const std::string stored = m44::testing::ReadBytes(file);
    simulate();
    EXPECT_TRUE(m44::testing::ReadBytes(file) == stored) << "nothing was due";

    struct Row {
        const char* name;
        std::function<void()> change;  // of the working copy
    };
    const Row rows[] = {
        {"the compressor power written into the system's file",
         [&] {
             Sql(file.string(),
                 "UPDATE M44Items SET doc = json_set(doc, "
                 "'$.CoolingCoil.CompressorPower', 2.4)");
         }},
        {"the hourly weather file replaced by another city's year",
         [&] {
             const weather::SyntheticClimate c = weather::ChicagoClimate();
             items::WriteSimWeatherFile(state->paths.g_szHourlyWeatherFile, c.site,
                                        weather::MakeSyntheticWeatherYear(c));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = storedKey();
        row.change();
        EXPECT_NE(Flag("bSimulated", system), "0") << "the row still calls it simulated";
        simulate();
        EXPECT_NE(storedKey(), before) << "simulated again, with the key of what it read now";
        EXPECT_EQ(storedKey().size(), 64u);
        const std::string after = m44::testing::ReadBytes(file);
        simulate();
        EXPECT_TRUE(m44::testing::ReadBytes(file) == after) << "then current";
    }
}

// Systems are numbered up to 359: one of the highest numbers, designed and saved, keeps its
// design results with the project, and the project opened again shows it sized.
TEST_F(DesignRunEndToEnd, ASystemOfAHighNumberKeepsItsResultsThroughSaveAndOpen) {
    services.designBodies.systemSizingSummary = [](CSysReports& r) {
        r.DocumentObject()->AddParagraph("sized");
    };
    StartReal();
    Weather();
    // The systems numbered below it were made and deleted: the next is numbered above them.
    Sql(state->paths.g_szIndexDb, "INSERT INTO AirSystemIndex(nIndex, szName) VALUES (299, 'x')");
    const long system = System();
    ASSERT_EQ(system, 300);
    Sql(state->paths.g_szIndexDb, "DELETE FROM AirSystemIndex WHERE nIndex = 299");
    RunSizingSummaryDesign({static_cast<double>(system)});
    ASSERT_EQ(viewerShown, 1);
    ASSERT_NE(Flag("bSized", system), "0");
    SaveProjectAs("High");
    const std::string name =
        items::DesignResultFileName("QZT42D", static_cast<std::int16_t>(system));
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(state->PDS().Project()->JobPath()) / name))
        << name << " was not saved with the project";
    Driver().ChooseMenu("mnuProjectNew");
    const size_t boxes = Boxes().History().size();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("High"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [High]");
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_NE(Flag("bSized", system), "0") << "its results were lost with the save";
}

// A building, its plants and its system each of a number above those of most projects: the
// building simulation designs and simulates them all, as for the first numbers.
TEST_F(DesignRunEndToEnd, ABuildingOfHighNumbersIsSimulatedWhole) {
    services.builders.entries["BuildingSimulation"] = [](ReportBuildRequest&) { return false; };
    StartReal();
    Weather();
    SimulationWeather();
    // Items numbered below them were made and deleted: the next of each kind is numbered above.
    const std::pair<const char*, int> below[] = {
        {"AirSystemIndex", 299}, {"PlantIndex", 149}, {"BuildingIndex", 349}};
    for (const auto& [table, n] : below)
        Sql(state->paths.g_szIndexDb, std::string("INSERT INTO ") + table +
                                          "(nIndex, szName) VALUES (" + std::to_string(n) +
                                          ", 'x')");
    const long system = System();
    const long building = Building(system);
    ASSERT_EQ(system, 300);
    ASSERT_EQ(building, 350);
    for (const auto& [table, n] : below)
        Sql(state->paths.g_szIndexDb,
            std::string("DELETE FROM ") + table + " WHERE nIndex = " + std::to_string(n));
    ASSERT_EQ(Query(state->paths.g_szIndexDb, "SELECT group_concat(nIndex) FROM PlantIndex"),
              "150,151");
    onDialog = [](ReportOptions&) {};
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    EXPECT_NE(Flag("bSized", system), "0");
    EXPECT_NE(Flag("bSimulated", system), "0");
    EXPECT_EQ(Query(state->paths.g_szIndexDb,
                    "SELECT COUNT(*) FROM PlantIndex WHERE bSized <> 0 AND bSimulated <> 0"),
              "2");
    EXPECT_NE(Flag("bSimulated", building, "BuildingIndex"), "0");
}

// A project opened on another computer (its design results sealed under another user's
// secret): every sized system's results are calculated again, and the open says so once for
// the project, calmly, whatever the number of systems; the results made there are then taken
// without a word.
TEST_F(DesignRunEndToEnd, ResultsMadeOnAnotherComputerAreCalculatedAgainSaidOnce) {
    std::vector<float> coils;
    services.designBodies.systemSizingSummary = [&coils](CSysReports& r) {
        coils.push_back(r.DesignLoad()->SSAir()->CoolCoilTot());
        r.DocumentObject()->AddParagraph("sized");
    };
    struct Key {
        ~Key() { profile::UseKeptSealSecretFile(""); }
    } restore;
    profile::UseKeptSealSecretFile((temp.path() / "here.key").string());
    StartReal();
    Weather();
    const long a = System();
    // A second system of its own room, on the first's schedules.
    auto schedule = [&](const char* name) {
        return static_cast<std::int16_t>(std::stoi(
            Query(state->paths.g_szIndexDb,
                  std::string("SELECT nIndex FROM ScheduleIndex WHERE szName = '") + name + "'")));
    };
    const auto room = MakeEquipmentSpace(*state, "Room 2", 600.0f, 1.5f, schedule("Equipment"));
    const long b = MakeItem(4, [&](InputDataObject& o) {
        auto& s = dynamic_cast<items::AirSystemData&>(o);
        s.SetName("AHU-2");
        s.General().SetNumberOfZones(1);
        s.ZoneComponents().SetThermostatSchedule(schedule("Thermostat"));
        s.Zone(1).SetSpaceCount(1);
        s.Zone(1).SetSpaceIndex(room, 1);
        s.Zone(1).SetSpaceMultiplier(1, 1);
    });
    ASSERT_NE(a, b);
    const std::vector<double> both = {static_cast<double>(a), static_cast<double>(b)};
    RunSizingSummaryDesign(both);
    ASSERT_EQ(coils.size(), 2u);
    const std::vector<float> made = coils;
    SaveProjectAs("Travelling");
    auto open = [&] {
        Driver().ChooseMenu("mnuProjectNew");
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Travelling"));
        ASSERT_EQ(Main().Caption(), "QZT42 - [Travelling]");
    };

    // The other computer: the same project, another secret.
    profile::UseKeptSealSecretFile((temp.path() / "there.key").string());
    size_t boxes = Boxes().History().size();
    Boxes().Expect("calculated on another computer", vbOK);
    open();
    Boxes().VerifyAllShown();
    ASSERT_EQ(Boxes().History().size(), boxes + 1) << "one word for the project";
    EXPECT_EQ(Boxes().History().back().prompt,
              "The design results in this project were calculated on another computer. They "
              "will be calculated again on this computer at the next report that needs them.");
    EXPECT_EQ(Flag("bSized", a), "0");
    EXPECT_EQ(Flag("bSized", b), "0");
    coils.clear();
    RunSizingSummaryDesign(both);
    EXPECT_EQ(coils, made) << "the same inputs, calculated again here";
    Boxes().Expect("successfully saved.", vbOK);
    Driver().ChooseMenu("mnuProjectSave");

    // What was made here is taken here without a word.
    boxes = Boxes().History().size();
    open();
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_NE(Flag("bSized", a), "0");
    EXPECT_NE(Flag("bSized", b), "0");
}

// The key made readable by others between two runs: the start sets it aside and makes a new
// one, and says so once; the results sealed under the set-aside key are this computer's, so
// the open calculates them again without a word (no "another computer"). A project really
// sealed elsewhere is still said so, once.
TEST_F(DesignRunEndToEnd, ResultsUnderAKeySetAsideAreCalculatedAgainWithoutAWord) {
    std::vector<float> coils;
    services.designBodies.systemSizingSummary = [&coils](CSysReports& r) {
        coils.push_back(r.DesignLoad()->SSAir()->CoolCoilTot());
        r.DocumentObject()->AddParagraph("sized");
    };
    struct Key {
        ~Key() { profile::UseKeptSealSecretFile(""); }
    } restore;
    const std::string key = (temp.path() / "keys" / "kept-year.key").string();
    std::filesystem::create_directories(temp.path() / "keys");
    profile::UseKeptSealSecretFile(key);
    StartReal();
    Weather();
    const long a = System();
    RunSizingSummaryDesign({static_cast<double>(a)});
    ASSERT_EQ(coils.size(), 1u);
    const std::vector<float> made = coils;
    SaveProjectAs("Kept");
    auto open = [&] {
        Driver().ChooseMenu("mnuProjectNew");
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Kept"));
        ASSERT_EQ(Main().Caption(), "QZT42 - [Kept]");
    };

    // Between two runs the key is made readable by others; the next start looks at it.
    std::filesystem::permissions(
        key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                 std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    profile::UseKeptSealSecretFile(key);
    const std::string notice = profile::TakeKeptSealNotice();
    EXPECT_NE(notice.find("It was set aside as"), std::string::npos) << notice;
    EXPECT_EQ(profile::TakeKeptSealNotice(), "") << "told once";
    size_t boxes = Boxes().History().size();
    open();
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_EQ(Flag("bSized", a), "0") << "sealed under the old key: calculated again";
    coils.clear();
    RunSizingSummaryDesign({static_cast<double>(a)});
    EXPECT_EQ(coils, made);
    Boxes().Expect("successfully saved.", vbOK);
    Driver().ChooseMenu("mnuProjectSave");
    boxes = Boxes().History().size();
    open();
    EXPECT_EQ(Boxes().History().size(), boxes) << Boxes().History().back().prompt;
    EXPECT_NE(Flag("bSized", a), "0") << "sealed under the new key: taken";

    // Another computer's key: said, once.
    profile::UseKeptSealSecretFile((temp.path() / "there.key").string());
    boxes = Boxes().History().size();
    Boxes().Expect("calculated on another computer", vbOK);
    open();
    Boxes().VerifyAllShown();
    EXPECT_EQ(Boxes().History().size(), boxes + 1);
    EXPECT_EQ(Flag("bSized", a), "0");
}

// The plant simulation report on what the real calculators stored: July's cell of the first
// output is the sum of its 744 hourly values (hours 4,345 to 5,088: 181 days before July 1).
TEST_F(DesignRunEndToEnd, APlantReportSumsTheHoursTheCalculatorStored) {
    RegisterPlantReports(services);
    long system = 0;
    const long building = StartWithBuilding(system);
    ASSERT_GT(building, 0);
    const std::string plantIndex =
        Query(state->paths.g_szIndexDb, "SELECT nIndex FROM PlantIndex WHERE szName = 'Chillers'");
    ASSERT_FALSE(plantIndex.empty());
    const long plant = std::stol(plantIndex);
    OutputFlagsTable();
    onDialog = [](ReportOptions& o) { o.PlantSimulation().SetTableSelected(0, true); };
    ExpectViewer();
    Run(rmSimulation, rcPlants, {static_cast<double>(plant)});
    ASSERT_EQ(shown.size(), 1u) << "the monthly table only";
    EXPECT_NE(Flag("bSimulated", plant, "PlantIndex"), "0");

    items::PlantObject p;
    p.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
    p.SetWorkFolder(state->paths.g_szPlantFolder);
    p.SetFilePrefix(state->paths.g_szPlantFilePrefix);
    ASSERT_TRUE(p.Load(items::ppAll, static_cast<std::int16_t>(plant)));
    ASSERT_GT(p.SimulationOutputs().Count(), 0);
    double july = 0;
    for (int h = 4345; h <= 5088; ++h) july += p.SimulationOutputs().Value(1, h);
    p.Database()->Close();
    EXPECT_GT(july, 0.0) << "a chiller plant carries load in July";

    // The first number after the month's name is the first output's sum.
    const std::string& m = shown[0];
    const std::string key = "\"July\" b LTRB] [0.875 r \"";
    const auto at = m.find(key);
    ASSERT_NE(at, std::string::npos) << m.substr(0, 2000);
    const double cell = std::stod(m.substr(at + key.size(), 32));
    EXPECT_NEAR(cell, july, 0.5 + 1e-9 * july) << "rounded to the whole number shown";
}

// The whitespace-separated words of the HTML that LibreOffice writes of an RTF section.
std::vector<std::string> WordsOf(const std::filesystem::path& html) {
    std::vector<std::string> words;
    std::istringstream split(report::testing::HtmlText(html));
    for (std::string w; split >> w;) words.push_back(w);
    return words;
}

// The n words after the first "Jan" that follows the table heading `heading` (its words).
std::vector<std::string> JanuaryRow(const std::vector<std::string>& words,
                                    const std::vector<std::string>& heading, std::size_t n) {
    for (std::size_t i = 0; i + heading.size() < words.size(); ++i) {
        if (!std::equal(heading.begin(), heading.end(), words.begin() + static_cast<long>(i)))
            continue;
        for (std::size_t j = i + heading.size(); j + n < words.size(); ++j)
            if (words[j] == "Jan")
                return {words.begin() + static_cast<long>(j + 1),
                        words.begin() + static_cast<long>(j + 1 + n)};
    }
    return {};
}

// Bills of three fuel-oil rates, worked by hand, through the report driver, the real
// simulation control and building calculator, and back from the billing section's RTF as
// LibreOffice reads it. Each building burns 100 MBH of fuel oil from 8:00 to 18:00 every day
// beside the office's chiller and boiler plants: January is 31 x 10 h x 100 = 31,000 kBtu.
TEST_F(DesignRunEndToEnd, BillsOfThreeRatesReadBackFromTheBillingSection) {
    RegisterBuildingReports(services);
    StartReal();
    Weather();
    SimulationWeather();
    const long system = System();
    auto allDays = [](items::ScheduleData& s) {
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 8; ++d) s.SetAssignment(m, d, 1);
    };
    const auto burner = MakeItem(8, [&](InputDataObject& o) {
        auto& s = dynamic_cast<items::ScheduleData&>(o);
        s.SetName("Burner");
        s.SetScheduleType(ScheduleKind::Fractional);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 100 : 0);
        allDays(s);
    });
    // Peak (period 1) from 12:00 to 18:00, off-peak (4) the other hours, every day.
    const auto periods = MakeItem(8, [&](InputDataObject& o) {
        auto& s = dynamic_cast<items::ScheduleData&>(o);
        s.SetName("Periods");
        s.SetScheduleType(ScheduleKind::UtilityTimeOfDay);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 12 && h < 18 ? 1 : 4);
        allDays(s);
    });
    auto fuelRate = [&](const char* name, const std::function<void(items::RateData&)>& fill) {
        return MakeItem(18, [&](InputDataObject& o) {
            auto& r = dynamic_cast<items::RateData&>(o);
            r.SetName(name);
            r.SetCurrency("$");
            r.SetEnergyUnits("kBtu");
            r.SetEnergyConversion(1.0);
            fill(r);
        });
    };
    auto row = [](items::RateData& r, int k, int period, double price) {
        r.SetEnergyChargeUsed(true, k);
        r.SetEnergySeason(4, k);
        r.SetEnergyPeriod(static_cast<std::int16_t>(period), k);
        r.SetEnergyBlockSize(0.0, k);
        r.SetEnergyPrice(price, k);
    };
    const auto simple = fuelRate("Simple", [](items::RateData& r) {
        r.SetRateType(m44::RateType::Simple);
        r.SetFlatPrice(0.02);
        r.SetCustomerCharge(10.0f);
    });
    const auto timeOfUse = fuelRate("Time of use", [&](items::RateData& r) {
        r.SetRateType(m44::RateType::Complex);
        r.SetTODScheduling(true);
        r.SetTODSchedule(periods);
        row(r, 1, 1, 0.03);
        row(r, 2, 4, 0.01);
    });
    const auto demand = fuelRate("Demand", [&](items::RateData& r) {
        r.SetRateType(m44::RateType::Complex);
        row(r, 1, 5, 0.01);
        r.SetDemandChargeUsed(true, 1);
        r.SetDemandSeason(4, 1);
        r.SetDemandPeriod(5, 1);
        r.SetDemandBlockSize(9999999.0, 1);
        r.SetDemandPrice(2.0, 1);
    });
    const long office = Building(system);
    auto building = [&](const char* name, long rate) {
        items::BuildingObject b;
        b.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        b.SetWorkFolder(state->paths.g_szBuildingFolder);
        b.SetFilePrefix(state->paths.g_szBuildingFilePrefix);
        EXPECT_TRUE(b.Load(3, static_cast<std::int16_t>(office)));
        b.Database()->Close();
        return MakeItem(6, [&](InputDataObject& o) {
            auto& n = dynamic_cast<items::BuildingObject&>(o);
            n.Data() = b.Data();
            n.SetName(name);
            n.Data().SetMiscUsed(true, 1);
            n.Data().SetMiscName("Process burner", 1);
            n.Data().SetMiscEnergyType(MiscEnergyKind::FuelOil, 1);  // fuel oil: meter 4
            n.Data().SetMiscPeakUse(100.0f, 1);
            n.Data().SetMiscSchedule(static_cast<std::int16_t>(burner), 1);
            n.Data().SetMeterRate(static_cast<std::int16_t>(rate), 4);
        });
    };
    const std::vector<long> buildings = {
        building("Simple", simple), building("Time of use", timeOfUse), building("Demand", demand)};
    onDialog = [](ReportOptions& o) {
        for (std::int16_t c = 0; c <= 14; ++c) o.Building().SetReportSelected(c, c == 11);
        o.Building().SetBillingEnergyType(4);
    };
    const m44::testing::TempDir keep;
    std::vector<std::filesystem::path> sections;
    ui->OnModal("frmReport", [&](FormDriver& v) {
        auto* driver = dynamic_cast<CIDOReport*>(state->reportDriver.get());
        ASSERT_NE(driver, nullptr);
        report::ReportDocument* doc = driver->Viewer()->GetDocument();
        // The run deletes its section files when it ends: copies are read back.
        for (int i = 1; i <= doc->Count(); ++i) {
            sections.push_back(keep.path() / doc->Section(i).FileName());
            std::filesystem::copy_file(doc->Section(i).Path(), sections.back());
        }
        v.form().Unload();
    });
    Run(rmSimulation, rcBuildings,
        {static_cast<double>(buildings[0]), static_cast<double>(buildings[1]),
         static_cast<double>(buildings[2])});
    ASSERT_EQ(sections.size(), 3u) << "one billing section per building";
    struct Hand {
        const char* what;
        std::vector<std::string> charges, demands, maxima;
    };
    const Hand hand[] = {
        // 31,000 kBtu x $0.02 = $620, and the $10 customer charge.
        {"simple rate",
         {"620", "0", "10", "0", "630"},
         {"0.0", "0.0", "0.0", "0.0", "0.0"},
         {"0.0", "0.0", "0.0", "0.0", "100.0"}},
        // Peak 31 x 6 h x 100 = 18,600 kBtu x $0.03 = $558; off-peak 12,400 x $0.01 = $124;
        // no demand charge, so no billing demand.
        {"two-period time-of-use rate",
         {"682", "0", "0", "0", "682"},
         {"0.0", "0.0", "0.0", "0.0", "0.0"},
         {"100.0", "0.0", "0.0", "100.0", "100.0"}},
        // 31,000 x $0.01 = $310 and 100 kBtu/h billed at $2 = $200.
        {"demand rate",
         {"310", "200", "0", "0", "510"},
         {"0.0", "0.0", "0.0", "0.0", "100.0"},
         {"0.0", "0.0", "0.0", "0.0", "100.0"}},
    };
    const auto html = report::testing::SofficeConvert(sections, "html", keep.path());
    ASSERT_EQ(html.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(hand[k].what);
        // The run orders the buildings its own way; each section file names its building.
        const std::string file = "B" + std::to_string(buildings[k]) + "BD.RTF";
        std::size_t at = 0;
        while (at < sections.size() && sections[at].filename() != file) ++at;
        ASSERT_LT(at, sections.size()) << file;
        const auto words = WordsOf(html[at]);
        EXPECT_EQ(JanuaryRow(words, {"1.", "Component", "Charges"}, 5), hand[k].charges);
        EXPECT_EQ(JanuaryRow(words, {"4.", "Billing", "Demands"}, 5), hand[k].demands);
        EXPECT_EQ(JanuaryRow(words, {"5.", "Maximum", "Demands"}, 5), hand[k].maxima);
    }
}

// A building simulated and nothing changed since: the next building run takes the stored
// results of its systems, its plants and its own and simulates none of them again (a run
// that read the building's stored key from no folder simulated it again every time).
TEST_F(DesignRunEndToEnd, ABuildingRunWithNothingChangedSimulatesNothingAgain) {
    long system = 0;
    const long building = BuildingRunOnce(system);
    ASSERT_GT(building, 0);
    ASSERT_EQ(Query(state->paths.g_szIndexDb,
                    "SELECT COUNT(*) FROM BuildingIndex WHERE bSimulated <> 0 AND bHasChanged = 0"),
              "1");
    // Its hourly profiles taken out of its file (nothing judges them): a year simulated again,
    // to equal figures, stores them anew.
    const std::string file = (std::filesystem::path(WorkFolder()) /
                              items::PerItemFileName("QZT42B", static_cast<int>(building)))
                                 .string();
    auto written = [&] {
        return Query(file, "SELECT COUNT(*) FROM M44Blobs WHERE part = 'HourlyProfiles'");
    };
    ASSERT_EQ(written(), "1");
    for (const char* table : {"M44Blobs", "M44BlobSums"})
        Sql(file, std::string("DELETE FROM ") + table + " WHERE part = 'HourlyProfiles'");
    const std::string before = written();
    const size_t boxes = Boxes().History().size();
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    EXPECT_EQ(Boxes().History().size(), boxes)
        << "the run said: " << Boxes().History().back().prompt;
    // The run judges the building's stored key from the building's own folder; one read from
    // no folder proves nothing, and the building is simulated at every run.
    EXPECT_EQ(written(), before) << "the building was simulated again";
}

// An open of files no record proves (a project copied from another computer) judges every
// kept result by the keys of its inputs, reading each record those keys cover once; the run after
// it finds everything current by the keys the open kept, reading none of them again; a run after an
// edit of the room reads its inputs once for both the design's key and the simulation's that holds
// it.
TEST_F(DesignRunEndToEnd, TheOpenReadsTheKeysInputsOnceAndTheRunAfterItNone) {
    long system = 0;
    const long building = BuildingRunOnce(system);
    ASSERT_GT(building, 0);
    SaveProjectAs("Kept");
    CloseUnproved();
    // The records the keys read (ItemStore::TextsRead): the room and the schedules it and the
    // system name, the design weather.
    const int keyed[] = {items::catSpace, items::catSchedule, items::catWeather};
    auto counts = [&] {
        std::map<int, long> out;
        for (const int c : keyed) out[c] = items::ItemStore::TextsRead(c);
        return out;
    };
    auto since = [&](const std::map<int, long>& before) {
        std::map<int, long> out;
        for (const auto& [c, n] : before) out[c] = items::ItemStore::TextsRead(c) - n;
        return out;
    };
    const std::map<int, long> beforeOpen = counts();
    const long parsedBeforeOpen = items::ItemStore::FieldsRead(items::catSpace);
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Kept"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Kept]");
    const std::map<int, long> opened = since(beforeOpen);
    EXPECT_EQ(opened.at(items::catSpace), 1) << "the one room, once";
    // The keys are of the records' texts as stored: the open reads the room's links from its
    // text and parses none of its fields.
    EXPECT_EQ(items::ItemStore::FieldsRead(items::catSpace) - parsedBeforeOpen, 0)
        << "the room parsed by the open";
    EXPECT_GT(opened.at(items::catSchedule), 0);
    const std::map<int, long> beforeRun = counts();
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    // The weather's hourly file keeps no count of its changes: where the open judged it within a
    // clock tick of copying it into the work folder (on a busy machine, often), its stamp was
    // not yet sure, and the run reads it once more.
    for (const auto& [c, n] : since(beforeRun))
        EXPECT_LE(n, c == items::catWeather ? 1 : 0)
            << items::Category(c).className << " read again by the run after the open";
    // An edit of the room: the next run reads it once, by its own load of it for the design,
    // whose digest of the record both keys take: its text is not read again for them.
    ASSERT_NO_FATAL_FAILURE(SetEquipment(2.0f));
    const std::map<int, long> beforeEdited = counts();
    const long roomReads = items::ItemStore::RecordsRead(items::catSpace);
    Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
    EXPECT_EQ(items::ItemStore::RecordsRead(items::catSpace) - roomReads, 1)
        << "the edited room, once";
    EXPECT_EQ(since(beforeEdited).at(items::catSpace), 0) << "the room's text read for the keys";
}

// The two judgings of an open of files no record proves, of the design result files and of
// the simulations' results, load each air system once for both and make its design key once; the
// check of the design result file the open made is kept with the file's stamp, so that a design run
// after it, finding the design current, passes over the file once, to read it for the report, not
// to judge it. Counted by the records loaded into fields and the checks that read a design result
// file's records, not by time.
TEST_F(DesignRunEndToEnd, TheOpenLoadsEachSystemOnceAndARunAfterItTakesTheOpensResultFileCheck) {
    long system = 0;
    const long building = BuildingRunOnce(system);
    ASSERT_GT(building, 0);
    SaveProjectAs("Kept");
    CloseUnproved();
    const long loadedBefore = items::ItemStore::FieldsRead(items::catAirSystem);
    const long keysBefore = items::DesignInputRecords::KeysAsked();
    const long checkedBefore = items::DesignResultFilesChecked();
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Kept"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Kept]");
    EXPECT_EQ(items::ItemStore::FieldsRead(items::catAirSystem) - loadedBefore, 1)
        << "the one system, loaded once for both judgings";
    EXPECT_EQ(items::DesignInputRecords::KeysAsked() - keysBefore, 1)
        << "its design key, asked for once";
    EXPECT_EQ(items::DesignResultFilesChecked() - checkedBefore, 1)
        << "its design result file, checked once";
    // A design report of the system after the open: its design is current, judged by the
    // file's check the open kept.
    const long checkedOpen = items::DesignResultFilesChecked();
    const std::string design = DesignResultPath(*state, static_cast<std::int16_t>(system));
    const auto written = std::filesystem::last_write_time(design);
    // A while after the open, as a user's next step comes: the work copy's stamp is past the
    // clock's tick by then (a check the open kept while the copy was within it, as an outside
    // file's, would be made again now).
    for (const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < limit;) {
        bool sure = false;
        items::StampOfFile(design, &sure);
        if (sure) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Run(rmDesign, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(std::filesystem::last_write_time(design), written) << "the system designed again";
    // The report reads the file, and checks what it reads: once.
    EXPECT_EQ(items::DesignResultFilesChecked() - checkedOpen, 1)
        << "the design result file checked again by the run's judging after the open";
}

}  // namespace
}  // namespace m44::qzt::testing
