// Both ends of every report run, for every report family and mode the driver runs: a run that
// writes its reports shows them with the wait box closed; a run that fails closes the wait box,
// then says so once, and tells the viewer it was cancelled. The failure is the one every
// family meets alike: its first section file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/reports/CIDOReport.h"
#include "app/reports/building/RegisterBuilding.h"
#include "app/reports/design_loads/RegisterDesignLoads.h"
#include "app/reports/element_input/RegisterElementInput.h"
#include "app/reports/plant/RegisterPlant.h"
#include "app/reports/psychro/RegisterPsychro.h"
#include "app/reports/sizing/RegisterSizing.h"
#include "app/reports/system_input/RegisterSystemInput.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "app/reports/tests/SampleProject.h"
#include "app/reports/tests/WaitBoxWatch.h"
#include "app/reports/weather/RegisterWeatherReports.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;

// One run to make: the category and mode as handed to Run, and a name used only to label failures.
struct RunCase {
    int category;
    int mode;
    std::string name;
};

// Every run the driver tells apart: each category's input run, and each design or simulation
// run whose builder differs from the category's input one.
std::vector<RunCase> AllRuns() {
    // The input run of a category is always listed. A design or simulation run is dropped when its
    // lookup gives the same pointer as the input run's, which includes both being null. The
    // comparison is by address, so it relies on BuilderKeyOf returning the same table entry for
    // the same builder.
    std::vector<RunCase> runs;
    for (int category = rcWeather; category <= rcFuelRates; ++category)
        for (int mode : {rmInputData, rmDesign, rmSimulation}) {
            const BuilderKey* key = BuilderKeyOf(category, mode);
            if (mode != rmInputData && key == BuilderKeyOf(category, rmInputData)) continue;
            runs.push_back(
                {category, mode,
                 std::string(CategoryPlural(category)) + " in mode " + std::to_string(mode) +
                     (key ? std::string(" (") + key->key + ")" : std::string(" (the driver's)"))});
        }
    return runs;
}

// Sets up a driver with all report families registered and makes a fresh item for each run, so
// that one test can go through the whole list from AllRuns.
class RunEnds : public ReportRun {
  protected:
    void StartWithEveryFamily() {
        RegisterElementInputReports(services);
        RegisterWeatherReports(services);
        RegisterDesignLoadsReports(services);
        RegisterSystemInputReports(services);
        RegisterPlantReports(services);
        RegisterSizingReports(services);
        RegisterBuildingReports(services);
        RegisterPsychroReports(services);
        // The design and simulation reports read what a calculation stored, which the fake
        // simulation control does not make: their builders here write one section on the
        // driver's document, and the driver ends their runs.
        for (const RunCase& c : AllRuns()) {
            // Input runs keep their real builders, since the items made by OneItem are all they
            // read.
            if (c.mode == rmInputData) continue;
            const std::string key = BuilderKeyOf(c.category, c.mode)->key;
            // The key is captured by value because the builder is called long after this loop's
            // string is gone. It also names the section file, so that the test can later find that
            // file and block it.
            services.builders.entries[key] = [key](ReportBuildRequest& r) {
                r.driver.BeginDriverSection(key + ".RTF", key);
                r.driver.DocumentObject()->AddParagraph("calculated values");
                r.driver.CommonHdrFtr();
                r.driver.DocumentObject()->EndSection(true, 0);
                return true;
            };
        }
        StartWithDriver();
        items::WriteGlazingLibraries(state->programFolder, "QZT42");
        sample = std::make_unique<SampleProject>(*state);
    }
    // For items kept in a single data file. The index is returned as a double because a run's
    // selection is a list of doubles.
    template <class T>
    double Save(T& item, const std::string& file, const std::string& name) {
        item.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        item.SetDataFile(file);
        item.New();
        item.SetName(name);
        item.Save();
        item.Database()->Close();
        return item.Index();
    }
    // One new item of `category` to report on (none for the weather).
    std::vector<double> OneItem(int category) {
        const auto& p = state->paths;
        // The running number keeps names apart, since several runs of one category store their
        // items in the same project. It is taken before the switch, so a weather run uses one up
        // as well.
        const std::string n = " " + std::to_string(++made);
        switch (category) {
            case rcWeather:
                return {};
            case rcSpaces:
                return {static_cast<double>(sample->AddSpace("S1" + n))};
            case rcSystems:
                return {static_cast<double>(sample->AddSystem(1, "AHU-1" + n))};
            // Plants and buildings are stored with a work folder and a file prefix rather than one
            // data file, so they can't go through Save. The braces around these cases keep each
            // local object in its own scope; without them a later case label would jump over its
            // construction, which does not compile.
            case rcPlants: {
                items::PlantObject plant;
                plant.SetDatabase(db::OpenDatabase(p.g_szIndexDb));
                plant.SetWorkFolder(p.g_szPlantFolder);
                plant.SetFilePrefix(p.g_szPlantFilePrefix);
                EXPECT_TRUE(plant.New());
                plant.SetName("Boilers" + n);
                plant.General().SetPlantType(PlantType::HotWaterBoiler);
                EXPECT_TRUE(plant.Save());
                plant.Database()->Close();
                return {static_cast<double>(plant.Index())};
            }
            case rcBuildings: {
                items::BuildingObject b;
                b.SetDatabase(db::OpenDatabase(p.g_szIndexDb));
                b.SetWorkFolder(p.g_szBuildingFolder);
                b.SetFilePrefix(p.g_szBuildingFilePrefix);
                b.New();
                b.SetName("Office" + n);
                EXPECT_TRUE(b.Save(15));
                b.Database()->Close();
                return {static_cast<double>(b.Index())};
            }
            case rcSchedules: {
                items::ScheduleData x;
                return {Save(x, p.g_szScheduleFile, "Office" + n)};
            }
            case rcWalls: {
                items::WallData x;
                return {Save(x, p.g_szWallFile, "Brick" + n)};
            }
            case rcRoofs: {
                items::RoofData x;
                return {Save(x, p.g_szRoofFile, "Light" + n)};
            }
            case rcWindows: {
                items::WindowData x;
                return {Save(x, p.g_szWindowFile, "Glass" + n)};
            }
            case rcDoors: {
                items::DoorData x;
                return {Save(x, p.g_szDoorFile, "Front" + n)};
            }
            case rcShades: {
                items::ShadeData x;
                return {Save(x, p.g_szShadeFile, "Reveal" + n)};
            }
            case rcChillers: {
                items::ChillerData x;
                return {Save(x, p.g_szChillerFile, "CH-1" + n)};
            }
            case rcTowers: {
                items::TowerData x;
                return {Save(x, p.g_szTowerFile, "CT-1" + n)};
            }
            case rcBoilers: {
                items::BoilerData x;
                return {Save(x, p.g_szBoilerFile, "B-1" + n)};
            }
            // Both rates use the same class; the kind set here and the data file passed to Save
            // are what separate electric from fuel.
            case rcElectricRates: {
                items::RateData x;
                x.SetRateKind(m44::RateKind::Electric);
                return {Save(x, p.g_szElectricRateFile, "Electric" + n)};
            }
            case rcFuelRates: {
                items::RateData x;
                x.SetRateKind(m44::RateKind::Fuel);
                return {Save(x, p.g_szFuelRateFile, "Gas" + n)};
            }
            default:
                // Reached when a category is added to the range in AllRuns without an item here.
                // The failure is not fatal, so the run still goes ahead with an empty selection.
                ADD_FAILURE() << "no item for category " << category;
                return {};
        }
    }
    // Run fetches the report driver anew each time, so this is the driver of the latest run and is
    // meaningful only after one. The cast to a reference throws if the driver is of another type.
    CIDOReport& Driver() { return dynamic_cast<CIDOReport&>(*state->reportDriver); }
    std::unique_ptr<SampleProject> sample;
    int made = 0;
};

// Each case runs twice with the same items: once freely, which also reveals the name of its first
// section file, and once with that name blocked. The second half therefore depends on the first
// having shown something.
TEST_F(RunEnds, EveryRunEndsWithTheWaitBoxClosedAndAFailureSaidOnceAfterIt) {
    StartWithEveryFamily();
    const std::vector<RunCase> runs = AllRuns();
    // Every builder of the table is run.
    std::set<std::string> keys;
    for (const RunCase& c : runs)
        if (const BuilderKey* k = BuilderKeyOf(c.category, c.mode)) keys.insert(k->key);
    // Checks the list against the builder table, so a builder that no category and mode leads to
    // is reported instead of going untested.
    for (const BuilderKey& k : AllBuilderKeys()) EXPECT_TRUE(keys.count(k.key)) << k.key;

    // The weather run writes the reports ticked in its options.
    onDialog = [](ReportOptions& o) { o.Weather().SetReportSelected(0, true); };
    auto& popup = state->input.Popup();
    for (const RunCase& c : runs) {
        SCOPED_TRACE(c.name);
        const std::vector<double> items = OneItem(c.category);
        // A run that writes its reports.
        WaitBoxWatch boxes(ui->Host(), popup);
        // The message history grows over all cases, so counts are taken relative to this one: if
        // it is 3 here, it must still be 3 after the good run and 4 after the failed one.
        const std::size_t said = Boxes().History().size();
        viewerShown = 0;
        // The viewer handler refills this list only when the viewer opens. Without the reset, a
        // run that showed nothing would be judged by the previous case's sections and block the
        // wrong file.
        shown.clear();
        ExpectViewer();
        Run(c.mode, c.category, items);
        EXPECT_EQ(Boxes().History().size(), said) << "a run that wrote its reports said nothing";
        EXPECT_EQ(viewerShown, 1);
        // With no section there is no file name to block, so the failing half is skipped and the
        // next case goes on.
        if (shown.empty()) {
            ADD_FAILURE() << "nothing was shown";
            continue;
        }
        EXPECT_FALSE(Driver().EndedCancelled());
        EXPECT_FALSE(popup.IsLoaded()) << "the wait box is closed";

        // The same run, its first section file taken by a folder of that name.
        const std::string first =
            shown[0].substr(shown[0].find('|') + 1, shown[0].find('\n') - shown[0].find('|') - 1);
        const fs::path taken = fs::path(WorkFolder()) / first;
        // A folder can't be opened as a file for writing, and the child inside it keeps a plain
        // delete from clearing the way. The call throws if a file of that name is still there, so
        // it needs the first run's section file to be gone.
        fs::create_directories(taken / "x");
        // Forgets what was seen in the good run, so that the count checked below belongs to the
        // failing run alone.
        boxes.Reset();
        viewerShown = 0;
        // Set up before the run because the message is answered while Run is still going on. It is
        // tied to the blocked file's name, so an unrelated message does not meet it.
        Boxes().Expect(first, vbOK);
        Run(c.mode, c.category, items);
        // The count and the check after it work together: one says that a single message came, the
        // other that it was the expected one.
        EXPECT_EQ(Boxes().History().size(), said + 1) << "one message";
        EXPECT_TRUE(Boxes().AllShown());
        EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message came over the wait box";
        EXPECT_FALSE(popup.IsLoaded()) << "the wait box is closed";
        EXPECT_EQ(viewerShown, 0);
        EXPECT_TRUE(Driver().EndedCancelled()) << "the viewer was not told the run failed";
        // Clears the folder together with its child. Left in place, it would block a later run
        // that writes the same file name, such as a design and a simulation run sharing one
        // builder key.
        fs::remove_all(taken);
    }
}

}  // namespace
}  // namespace m44::qzt::testing
