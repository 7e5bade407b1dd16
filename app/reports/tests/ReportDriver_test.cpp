// The report run from the main window, headless: rates, boilers and towers reach the viewer or
// the printer; refusals (no item, a missing builder, no simulation control) say one thing and
// show nothing; simulation control's results (fake controller) end the run as they should; the
// section files go at the end of the run and nothing else does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "app/testing/MainFixture.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Engine.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/GlazingTables.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

// Zeta Simple is saved first and Alpha Complex second, so the order in which the items were saved
// is the reverse of the order by name that the report must show.
TEST_F(ReportRun, RatesFromTheMainWindowReachTheViewerInNameOrder) {
    StartWithDriver();
    items::RateData simple;
    simple.New();
    simple.SetRateType(m44::RateType::Simple);
    simple.SetCurrency("$");
    simple.SetEnergyUnits("kWh");
    simple.SetFlatPrice(0.085);
    SaveItem(simple, state->paths.g_szElectricRateFile, "Zeta Simple");
    items::RateData complex;
    complex.New();
    complex.SetRateType(m44::RateType::Complex);
    complex.SetCurrency("$");
    complex.SetEnergyUnits("kWh");
    // The name is stored with blanks around it, and the checks below look for the bare words, so
    // they hold whether or not the report trims it.
    SaveItem(complex, state->paths.g_szElectricRateFile, "  Alpha Complex ");
    FormDriver d(Main());
    d.ClickNode("TreeView1", "Proj");
    d.ClickNode("TreeView1", "Elec");
    // The viewer is announced before the menu is chosen because the whole run, viewer included,
    // takes place inside ChooseMenu. By the time that call returns, the viewer has come and gone.
    ExpectViewer();
    d.ChooseMenu("mnuReportInput", 1);
    ASSERT_EQ(viewerShown, 1);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& s = shown[0];
    // The text of a shown section begins with one line holding its title, a bar and its file name.
    // The cut at the first line break compares that line whole, so nothing may follow the file
    // name.
    EXPECT_EQ(s.substr(0, s.find('\n')), "Electric Rate Input Data|ELEC.RTF");
    // If Alpha Complex were missing, find would return npos, the largest value there is, and the
    // comparison would fail as well.
    EXPECT_LT(s.find("Alpha Complex"), s.find("Zeta Simple")) << "ordered by name";
    EXPECT_NE(s.find("0.08500"), std::string::npos) << "flat price, five decimals";
    EXPECT_NE(s.find("No data specified."), std::string::npos);
    EXPECT_NE(s.find("Type of Energy Charge"), std::string::npos);
    EXPECT_EQ(s.find("Demand Charges"), std::string::npos) << "no demand row in use";
    // The run's section files are gone once the viewer closed.
    EXPECT_FALSE(fs::exists(WorkFolder() + "/ELEC.RTF"));
}

// The run's section files go by the stamps their writes took, not by their names: a user's
// .RTF in the project folder, and a file put under a section's name while the viewer stood,
// stay byte-identical; the sections the run wrote, untouched since, go.
TEST_F(ReportRun, OnlyTheSectionsTheRunWroteLeaveTheProjectFolder) {
    // The viewer's handler below plays the user, changing the project folder while the run still
    // has its sections open in the viewer. Two kinds of file result: one under a name the run
    // itself used, and one beside each section under a name the run never used.
    StartWithDriver();
    items::RateData simple;
    simple.New();
    simple.SetRateType(m44::RateType::Simple);
    SaveItem(simple, state->paths.g_szElectricRateFile, "Zeta Simple");
    FormDriver d(Main());
    d.ClickNode("TreeView1", "Proj");
    d.ClickNode("TreeView1", "Elec");
    // The names, from the run's own section list: each section's, and one of its shape.
    std::map<std::string, std::string> users;
    // Section names in the order of the document. The first one is treated differently from the
    // rest all through the test.
    std::vector<std::string> written;
    // This handler runs inside ChooseMenu while the viewer is up, which is the one moment when the
    // sections exist and can be interfered with. It takes the names from the document instead of
    // assuming them.
    ui->OnModal("frmReport", [&](forms::testing::FormDriver& v) {
        const auto [driver, doc] = ViewerShows(*state, true);
        ASSERT_NE(doc, nullptr);
        for (int i = 1; i <= doc->Count(); ++i) {
            const std::string name = doc->Section(i).FileName();
            written.push_back(name);
            // Only the first section is replaced. For ELEC.RTF the run's file is removed and users
            // gains two entries, ELEC.RTF and MYELEC.RTF. Later sections would gain just the MY
            // file and stay as the run wrote them.
            if (written.size() == 1) {
                fs::remove(doc->Section(i).Path());
                users[name] = "the user's own " + name;
            }
            users["MY" + name] = "the user's notes beside " + name;
        }
        // Writing comes after the loop, once every name is collected. Each stream is a temporary
        // that closes at the end of its statement, so the bytes are on disk before the viewer
        // goes.
        for (const auto& [name, bytes] : users)
            std::ofstream(WorkFolder() + "/" + name, std::ios::binary) << bytes;
        // Unloading the form ends the modal viewer, which lets the run go on to its clean-up and
        // ChooseMenu return.
        v.form().Unload();
    });
    d.ChooseMenu("mnuReportInput", 1);
    // An empty list would mean the handler never ran or found no sections. The checks after it
    // would then prove nothing, and written[0] further down would not exist.
    ASSERT_FALSE(written.empty());
    // This covers the replaced section as well: its name is one the run wrote, but its content is
    // now the user's.
    for (const auto& [name, bytes] : users)
        EXPECT_EQ(m44::testing::ReadBytes(fs::path(WorkFolder()) / name), bytes) << name;
    // Counting starts at 1 because the file under written[0] now belongs to the user and has just
    // been checked as kept.
    for (std::size_t i = 1; i < written.size(); ++i)
        EXPECT_FALSE(fs::exists(WorkFolder() + "/" + written[i])) << written[i];
    // A second run, nothing put under its names: its sections go, the user's files stay.
    ExpectViewer();
    // Removing the user's file frees the name, so the section the second run writes there is its
    // own and has to go like the others.
    fs::remove(fs::path(WorkFolder()) / written[0]);
    d.ChooseMenu("mnuReportInput", 1);
    for (const std::string& name : written) EXPECT_FALSE(fs::exists(WorkFolder() + "/" + name));
    // The entry under the first section's name is still in the map although its file was removed
    // above, so only names that start with MY are compared. A result of 0 from rfind with position
    // 0 means "starts with".
    for (const auto& [name, bytes] : users)
        if (name.rfind("MY", 0) == 0) {
            EXPECT_EQ(m44::testing::ReadBytes(fs::path(WorkFolder()) / name), bytes) << name;
        }
}

// Both boilers go into a single section, so two items still make one print. The last argument of
// Run, false, turns the preview off.
TEST_F(ReportRun, PrintedWithoutPreviewEverySectionGoesToThePrinter) {
    StartWithDriver();
    items::BoilerData b;
    b.New();
    const auto i1 = SaveItem(b, state->paths.g_szBoilerFile, "B1");
    items::BoilerData b2;
    b2.New();
    const auto i2 = SaveItem(b2, state->paths.g_szBoilerFile, "B2");
    Run(1, rcBoilers, {static_cast<double>(i1), static_cast<double>(i2)}, false);
    EXPECT_EQ(viewerShown, 0);
    ASSERT_EQ(backend.prints.size(), 1u) << "one section, printed once without a dialog";
    // Each entry in prints is a flag telling whether the print asked with a dialog; false means it
    // did not.
    EXPECT_FALSE(backend.prints[0]);
}

// Where no printer is installed, printing without preview asks for a PDF file for the report
// and writes it there; nothing goes to a printer.
TEST_F(ReportRun, PrintedWithoutAPrinterTheReportGoesToAPdfFile) {
    StartWithDriver();
    // The missing printer is what turns the print into a file request. The same run with a
    // printer, in the test above, fills prints and asks nothing.
    backend.hasPrinter = false;
    items::BoilerData b;
    b.New();
    const auto i = SaveItem(b, state->paths.g_szBoilerFile, "B1");
    const std::string chosen = base + "/boilers.pdf";
    int asked = 0;
    // The handler stands in for the user in the save dialog. It first checks what the run
    // proposed, then puts its own path in FileName and returns true, as if the dialog had been
    // accepted.
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind kind) {
        ++asked;
        EXPECT_EQ(kind, forms::CommonDialogKind::Save);
        EXPECT_EQ(c.DialogTitle, "Print to PDF File");
        // The proposal joins the report's title and the item's name with a dash, so the boiler B1
        // gives "Boiler Input Data - B1.pdf".
        EXPECT_EQ(c.FileName, "Boiler Input Data - B1.pdf")
            << "not the report's internal name, and the item it reports on";
        c.FileName = chosen;
        return true;
    });
    Run(1, rcBoilers, {static_cast<double>(i)}, false);
    EXPECT_EQ(viewerShown, 0);
    EXPECT_EQ(asked, 1);
    // The path must be the one put in by the handler, not the proposed name, and there must be
    // exactly one file.
    EXPECT_EQ(backend.files, std::vector<std::string>{chosen});
    EXPECT_TRUE(backend.prints.empty());
}

TEST_F(ReportRun, RefusalsSayOneThingAndShowNothing) {
    // Started with false, the program has no simulation control, which the runs in modes 2 and 3
    // at the end depend on.
    StartWithDriver(false);
    struct Case {
        int mode, category;
        const char* message;
    };
    // Boilers, towers and fuel rates have a report, so the missing item is what gets said. Spaces,
    // weather and system input have no builder here, and that is said instead, although item 99
    // does not exist for them either.
    for (const Case& c :
         {Case{1, rcBoilers, "Reports cannot be generated because no Boilers exist."},
          Case{1, rcTowers, "Reports cannot be generated because no Cooling Towers exist."},
          Case{1, rcFuelRates, "Reports cannot be generated because no Fuel Rates exist."},
          Case{1, rcSpaces, "The Space Input Data report is not available in this version."},
          Case{1, rcWeather, "The Weather report is not available in this version."},
          Case{1, rcSystems,
               "The Air System Input Data report is not available in this version."}}) {
        SCOPED_TRACE(c.message);
        // The box is scripted before the run because it is answered while Run is still working.
        Boxes().Expect(c.message, vbOK);
        Run(c.mode, c.category, {99});
    }
    // With the builder there (the program's own), a missing simulation control is said.
    for (int mode : {2, 3}) {
        Boxes().Expect("The simulation control is not available in this version.", vbOK);
        Run(mode, rcSystems, {1});
    }
    EXPECT_EQ(viewerShown, 0);
    // The refusal has to come before the options dialog, so that nobody makes choices for a report
    // that cannot be produced.
    EXPECT_EQ(dialogs, 0) << "nothing was asked of the user";
}

TEST_F(ReportRun, AFailingBuilderShowsTheErrorOnceAndNothingElse) {
    // The builder is registered under the name the driver looks it up by. The lambda needs its
    // written return type because Raise leaves by exception and there is no return statement to
    // deduce one from.
    services.builders.entries["SpaceInput"] = [](ReportBuildRequest&) -> bool {
        Raise(errDbNoSuchTableOrQuery, "the space table is damaged");
    };
    StartWithDriver();
    FormDriver d(Main());
    d.ClickNode("TreeView1", "Spac");
    editors[3]->nextName = "S1";
    d.ClickItem("ListView1", "SpaceNew");
    d.DblClickItem("ListView1", "SpaceNew");
    // The text of the raised error must reach the box unchanged, and a single box is scripted for
    // it.
    Boxes().Expect("the space table is damaged", vbOK);
    Run(1, rcSpaces, {static_cast<double>(editors[3]->lastIndex)});
    EXPECT_EQ(viewerShown, 0);
}

class SimulationRun : public ReportRun {
  protected:
    void SetUpSystem() {
        services.builders.entries["AirSystemSimulation"] = [this](ReportBuildRequest& r) {
            ++built;
            bool ok = false;
            auto& doc = *r.driver.DocumentObject();
            doc.BeginSection("A1MSR.RTF", r.driver.WorkingFolder(), "Monthly Simulation Results",
                             "P", "C", "QZT", "4.2", 1, ok);
            doc.AddParagraph("stored values");
            doc.EndSection(true, 0);
            return true;
        };
        // The design entry is a copy of the same function, but both copies hold the fixture's
        // pointer and so add to the one counter.
        services.builders.entries["AirSystemDesign"] =
            services.builders.entries["AirSystemSimulation"];
        StartWithSystem();
    }
    // The program with the driver and one new air system, `system`.
    void StartWithSystem() {
        // A test that calls this directly keeps the builder it registered, where SetUpSystem would
        // replace the entry for AirSystemSimulation.
        StartWithDriver();
        FormDriver d(Main());
        d.ClickNode("TreeView1", "Syst");
        // The name is given to the editor before the double click, because that click creates the
        // system and the index can be read straight after it.
        editors[4]->nextName = "AHU-1";
        d.ClickItem("ListView1", "SystemNew");
        d.DblClickItem("ListView1", "SystemNew");
        system = editors[4]->lastIndex;
    }
    int built = 0;
    // Index of the new air system, the one Run is given; 0 until StartWithSystem has run.
    long system = 0;
};

// One program runs through the results one after another, and the counters carry on from case to
// case. After the first two cases viewerShown stays at 2 and built at 1, so any later report or
// build would show up in the last two checks.
TEST_F(SimulationRun, ResultsOfSimulationControlEndTheRunAsTheySay) {
    SetUpSystem();
    // SC_OK: the builder writes and the viewer shows it.
    ExpectViewer();
    Run(3, rcSystems, {static_cast<double>(system)});
    // The context is set up once and the calculation runs once for a single request.
    EXPECT_EQ(sim.contexts, 1);
    EXPECT_EQ(sim.runs, 1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(viewerShown, 1);
    EXPECT_TRUE(sim.record.ForPeakHour()) << "a simulation run takes the peak hour";
    EXPECT_EQ(sim.record.FilePrefix(), "QZT42");
    EXPECT_EQ(sim.record.DesLoadFilePrefix(), "QZT42D");
    EXPECT_EQ(sim.selection, std::vector<double>{static_cast<double>(system)});
    // The cast shows which part of the options was handed over. It gives null for any other type
    // and for a null pointer, so both mistakes fail here.
    EXPECT_NE(dynamic_cast<simcontrol::SystemSimReportOptions*>(sim.options), nullptr);

    // A data error answered Yes: the one-section error report, in collection order.
    sim.result = SC_DATA_ERROR;
    // Two errors about two different items must end up in one section, with the system's error
    // before the space's, as they stand in this list.
    sim.errors = {{"Air System", "AHU-1", 12, "No zones."}, {"Space", "S1", 7, "Bad area."}};
    Boxes().Expect("Would you like to generate an error report?", vbYes);
    Run(3, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(viewerShown, 2);
    // The first run also showed one section, so a size of 1 here means shown holds the latest
    // viewer's sections and not the sum of both runs.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, shown[0].find('\n')), "Calculation Error Report|CERPT.RTF");
    EXPECT_LT(shown[0].find("No zones."), shown[0].find("Bad area."));
    // A data error must not reach the builder: the error report is made without it, and the count
    // is still that of the first run.
    EXPECT_EQ(built, 1);

    // Answered No, a system error, a declined page count, an unknown result, a context that
    // cannot be set up: nothing is shown.
    Boxes().Expect("Would you like to generate an error report?", vbNo);
    // The result is still SC_DATA_ERROR from above, so this run asks the same question and differs
    // only in the answer.
    Run(3, rcSystems, {static_cast<double>(system)});
    // No box is scripted for either result, and sim.error is left unset here, unlike in the test
    // of the cancelled run below.
    for (SimCtrlResult r : {SC_SYSERROR, SC_OUPUT_TOO_LONG}) {
        sim.result = r;
        Run(3, rcSystems, {static_cast<double>(system)});
    }
    // The cast makes a value that the run does not recognise. The number itself has to appear in
    // the message, so that a report from a user says what came back.
    sim.result = static_cast<SimCtrlResult>(7);
    Boxes().Expect("Simulation control ended with an unknown result (7).", vbOK);
    Run(3, rcSystems, {static_cast<double>(system)});
    // The result is still 7, but the context fails first, so the message is about setting up and
    // the unknown result is never mentioned.
    sim.contextOk = false;
    Boxes().Expect(
        "An error occurred while trying to initialize data in Simulation Controller module.", vbOK);
    Run(3, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(viewerShown, 2);
    EXPECT_EQ(built, 1);
}

// A run the user cancelled in the progress window ends quietly; any other failed run shows
// the controller's error in the common error box.
TEST_F(SimulationRun, ACancelledRunEndsWithoutAnErrorBox) {
    SetUpSystem();
    // Both passes use the same result and the same error text. The cancelled flag alone decides
    // whether a box appears.
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "failed");
        sim.result = SC_SYSERROR;
        sim.error =
            ErrorEventArgs{0, "Calculations cancelled.", "QZT42SCM", "CSimControl", "Run()"};
        sim.cancelled = cancelled;
        if (!cancelled) Boxes().Expect("Description: Calculations cancelled.", vbOK);
        // The history grows over both passes, so the count is taken just before each run and only
        // the difference is judged: 0 more boxes when cancelled, 1 more when failed.
        const std::size_t before = Boxes().History().size();
        Run(3, rcSystems, {static_cast<double>(system)});
        EXPECT_EQ(Boxes().History().size(), before + (cancelled ? 0 : 1));
        // A scripted box that never appeared would go unnoticed in the count alone if another had
        // taken its place; this confirms that the expected one was shown.
        EXPECT_TRUE(Boxes().AllShown());
    }
    EXPECT_EQ(viewerShown, 0);
    EXPECT_EQ(built, 0);
}

TEST_F(SimulationRun, DesignRunHandsTheChosenSpaceSummaryHour) {
    SetUpSystem();
    // The hander plays the options dialog for choice 4: it turns the peak hour off and picks month
    // 7 and hour 15. Those three values must arrive in the calculation record unchanged.
    onDialog = [](ReportOptions& o) {
        o.SystemDesign().SetForPeakHour(4, false);
        o.SystemDesign().SetMonth(4, 7);
        o.SystemDesign().SetHour(4, 15);
    };
    ExpectViewer();
    Run(2, rcSystems, {static_cast<double>(system)});
    EXPECT_FALSE(sim.record.ForPeakHour());
    EXPECT_EQ(sim.record.Month(), 7);
    EXPECT_EQ(sim.record.Hour(), 15);
    // The record takes the folder with a closing slash, while WorkFolder gives it without one.
    EXPECT_EQ(sim.record.WorkPath(), WorkFolder() + "/");
    // The choices are kept in the working folder's options file for the next run.
    ReportOptions again;
    // A fresh options object starts without the choices made above, so month 7 can only have come
    // from the file.
    again.Load(state->paths.g_szReportFile);
    EXPECT_EQ(again.SystemDesign().Month(4), 7);
    // Cancelled dialog: no calculation.
    dialogResult = 0;
    Run(2, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(sim.runs, 1);
}

// A system or plant not simulated yet offers, for its graphs, the outputs its simulation is
// about to make: the list is not left with "(none)" alone.
TEST_F(SimulationRun, AnUnsimulatedItemOffersTheOutputsItsSimulationWillMake) {
    // The builder only has to exist. Without one the run would be refused before the dialog opens,
    // and the plant's list of outputs could not be seen.
    services.builders.entries["PlantSimulation"] = [](ReportBuildRequest&) { return true; };
    SetUpSystem();
    items::BuildProgramDataDatabase(state->paths.g_szProgramDataDb);
    // Collects the flags of the offered outputs in their order. It takes the base class so that
    // the system part and the plant part can both go through it, and it counts from 1, as Outputs
    // does.
    auto flags = [](const SimulationOptionsBase& part) {
        std::vector<int> v;
        for (int k = 1; k <= part.Outputs().Count(); ++k) v.push_back(part.Outputs().Item(k).flag);
        return v;
    };
    std::vector<int> offered;
    onDialog = [&](ReportOptions& o) {
        offered = flags(o.SystemSimulation());
        // Offering outputs does not pick one for the user: the first graph's choice is still 0.
        EXPECT_EQ(o.SystemSimulation().GraphOutput(0), 0);
    };
    ExpectViewer();
    Run(3, rcSystems, {static_cast<double>(system)});
    EXPECT_EQ(dialogs, 1);
    {
        // The system is read again from disk, apart from the program's own objects, so the check
        // sees what is stored. Database, folder and file prefix must be set before Load, which
        // uses them to find the item.
        items::AirSystemData a;
        a.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        a.SetWorkFolder(state->paths.g_szSystemFolder);
        a.SetFilePrefix(state->paths.g_szSystemFilePrefix);
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(system)));
        EXPECT_EQ(a.General().OutputCount(), 0) << "the dialog changed nothing stored";
        // The expected list is worked out from the stored system itself, and the order has to
        // match as well as the members.
        EXPECT_EQ(offered, items::AirSystemOutputIds(a));
        // The database is closed here because the plant below opens the same index database again.
        a.Database()->Close();
    }
    EXPECT_FALSE(offered.empty());

    // The plant is made directly through its item class, not through an editor, and saved before
    // the run so that the run finds it by its index.
    items::PlantObject plant;
    plant.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
    plant.SetWorkFolder(state->paths.g_szPlantFolder);
    plant.SetFilePrefix(state->paths.g_szPlantFilePrefix);
    ASSERT_TRUE(plant.New());
    plant.SetName("Boilers");
    plant.General().SetPlantType(PlantType::HotWaterBoiler);
    ASSERT_TRUE(plant.Save());
    plant.Database()->Close();
    // The dialog handler still runs when the dialog is cancelled, so the offered list can be read
    // without simulating the plant. It replaces the system's list left in offered from the first
    // half.
    onDialog = [&](ReportOptions& o) { offered = flags(o.PlantSimulation()); };
    dialogResult = 0;
    Run(3, rcPlants, {static_cast<double>(plant.Index())});
    const int meters[] = {1, 3, 4, 5, 6, 7};
    EXPECT_EQ(offered, items::PlantOutputIds(PlantType::HotWaterBoiler, meters));
    EXPECT_FALSE(offered.empty());
}

// Printed without preview and without a printer, a set of reports asks once for a folder
// and writes each report there to a PDF file named after the report and its item; Cancel in
// that dialog prints nothing.
TEST_F(SimulationRun, APrintedSetAsksOnceForAFolderAndNamesEachFileAfterItsReport) {
    // This builder writes three sections in one run, which makes the request a set. A single
    // section, as in the next test, is asked for by file name instead of by folder.
    services.builders.entries["AirSystemSimulation"] = [](ReportBuildRequest& r) {
        auto& doc = *r.driver.DocumentObject();
        const std::pair<const char*, const char*> sections[] = {
            {"A1MSR.RTF", "Monthly Simulation Results for AHU-1"},
            {"A1DSR.RTF", "Daily Simulation Results for AHU-1"},
            {"A1HSR.RTF", "Hourly Simulation Results for AHU-1"}};
        for (const auto& [name, title] : sections) {
            bool ok = false;
            doc.BeginSection(name, r.driver.WorkingFolder(), title, "P", "C", "QZT", "4.2", 1, ok);
            doc.AddParagraph("stored values");
            doc.EndSection(true, 0);
        }
        return true;
    };
    // StartWithSystem is used here because SetUpSystem would overwrite the three-section builder
    // just registered.
    StartWithSystem();
    // Printing without preview is chosen in the options dialog this time, not through the argument
    // of Run.
    onDialog = [](ReportOptions& o) { o.SetPrintWithoutPreview(true); };
    backend.hasPrinter = false;
    // Cancelled: nothing is written, nothing is said, no viewer.
    ui->Backend().ExpectFolder(std::nullopt);
    Run(3, rcSystems, {static_cast<double>(system)});
    EXPECT_TRUE(backend.files.empty());
    EXPECT_EQ(viewerShown, 0);
    // A folder chosen once (a second dialog would be unscripted and fail the test).
    ui->Backend().ExpectFolder(base);
    // The count in the message is the number of reports written and the folder is the chosen one.
    // The cancelled run before it had no box scripted.
    Boxes().Expect("3 reports were printed to PDF files in " + base + ".", vbOK);
    Run(3, rcSystems, {static_cast<double>(system)});
    // The names come from the section titles, with " for " turned into a dash: "Monthly Simulation
    // Results for AHU-1" becomes "Monthly Simulation Results - AHU-1.pdf". The files follow the
    // order in which the sections were written.
    EXPECT_EQ(backend.files,
              (std::vector<std::string>{base + "/Monthly Simulation Results - AHU-1.pdf",
                                        base + "/Daily Simulation Results - AHU-1.pdf",
                                        base + "/Hourly Simulation Results - AHU-1.pdf"}));
    EXPECT_EQ(viewerShown, 0);
    EXPECT_TRUE(Boxes().AllShown());
}

// The report choices are how the user looks at the project, not an edit of it: a set printed
// without preview, its choices new to the project, leaves the project as the open left it
// (Exit then asks nothing), as the same run with a preview does.
TEST_F(SimulationRun, APrintedSetWithNewChoicesLeavesTheProjectUnmodified) {
    services.builders.entries["AirSystemSimulation"] = [](ReportBuildRequest& r) {
        auto& doc = *r.driver.DocumentObject();
        bool ok = false;
        doc.BeginSection("A1MSR.RTF", r.driver.WorkingFolder(),
                         "Monthly Simulation Results for AHU-1", "P", "C", "QZT", "4.2", 1, ok);
        doc.AddParagraph("stored values");
        doc.EndSection(true, 0);
        return true;
    };
    StartWithSystem();
    // Starting the program and adding a system may leave the project marked as modified. Both
    // marks are cleared here, so anything set afterwards is the work of the run.
    state->PDS().AppDirty(false);
    state->PDS().Project()->ProjectDirty(false);
    onDialog = [](ReportOptions& o) { o.SetPrintWithoutPreview(true); };
    backend.hasPrinter = false;
    const std::string chosen = base + "/monthly.pdf";
    // One section asks for one file, so a common dialog is scripted and not a folder. The kind of
    // dialog is left unnamed because the earlier PDF test checks it.
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = chosen;
        return true;
    });
    Run(3, rcSystems, {static_cast<double>(system)});
    // This shows that the printing really happened; without it, a run that stopped early would
    // pass the two checks on the marks.
    EXPECT_EQ(backend.files, std::vector<std::string>{chosen});
    EXPECT_FALSE(state->PDS().AppDirty()) << "a printed run marked the project modified";
    EXPECT_FALSE(state->PDS().Project()->ProjectDirty());
}

// A run that wrote no section removes nothing: files of the section files' shape that no
// write of the run made are the user's, whatever they are called.
TEST_F(ReportRun, TheEndOfARunDeletesOnlySectionFilesItWrote) {
    StartWithDriver();
    const std::string w = WorkFolder();
    // The subfolder has to exist first, since opening an output stream does not create folders.
    fs::create_directories(w + "/sub");
    // The names vary in letter case, extension and depth, so a clean-up that went by pattern, in
    // whatever case, or into subfolders would remove at least one of them.
    const char* const users[] = {"OLD.RTF", "lower.rtf", "Mixed.Rtf", "KEEP.TXT", "sub/NESTED.RTF"};
    for (const char* f : users) std::ofstream(w + "/" + f) << "the user's " << f;
    Boxes().Expect("Reports cannot be generated because no Boilers exist.", vbOK);
    // With no boiler saved, the run is refused before any section is written, yet its end is still
    // reached.
    Run(1, rcBoilers, {99});
    for (const char* f : users)
        EXPECT_EQ(m44::testing::ReadBytes(w + "/" + f), std::string("the user's ") + f) << f;
}

// The content of the driver's input reports, checked against values worked by hand.
class InputReports : public ReportRun {
  protected:
    // The size check does not stop the test, as a fatal assertion cannot be used in a function
    // that returns a value. The empty string keeps a run that showed nothing from reading past the
    // end of shown.
    std::string ShowOne(int category, const std::vector<double>& items) {
        ExpectViewer();
        Run(1, category, items);
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? std::string() : shown[0];
    }
    // The unit type is a setting of the running program and stays for the rest of the test. Items
    // are still stored in inch-pound units; only the printed values change.
    void SI() { state->input.UnitCaption().UnitType(1); }
    static bool Has(const std::string& s, const std::string& part) {
        return s.find(part) != std::string::npos;
    }
};

TEST_F(InputReports, AComplexFuelRateInSI) {
    StartWithDriver();
    SI();
    // Each value set here is stored in inch-pound units, and the report has to convert it or leave
    // it alone depending on what it is. Only the first row of charges is filled, so the expected
    // prices can come from one place only.
    items::RateData r;
    r.New();
    r.SetRateKind(m44::RateKind::Fuel);
    r.SetRateType(m44::RateType::Complex);
    r.SetCurrency("EUR");
    r.SetEnergyUnits("therm");
    r.SetEnergyConversion(100.0);  // kBTU per therm
    r.SetEmissionsAnalysis(true);
    r.SetCO2Factor(2.0f);  // lb per therm
    r.SetSO2Factor(1.5f);
    r.SetSeasonalScheduling(true);
    // July gets season 1 and the other eleven months season 4, which leads to the single mark
    // counted at the end.
    for (int m = 1; m <= 12; ++m) r.SetMonthSeason(m == 7 ? 1 : 4, m);
    r.SetEnergyChargeUsed(true, 1);
    r.SetEnergyBlockSize(500.0, 1);
    r.SetEnergyPrice(0.95, 1);
    r.SetDemandChargeUsed(true, 1);
    r.SetDemandPrice(3.25, 1);
    r.SetRatchetClause(true, 1);
    // The peak months 2 and 8 are printed as names, giving "Feb to Aug".
    r.SetPeakingMonthStart(2, 1);
    r.SetPeakingMonthStop(8, 1);
    r.SetRatchetClause(false, 2);
    const auto i = SaveItem(r, state->paths.g_szFuelRateFile, "Gas");
    const std::string s = ShowOne(rcFuelRates, {static_cast<double>(i)});
    EXPECT_TRUE(Has(s, "Fuel Rate Input Data|FUEL.RTF"));
    // 100 kBTU = 29.307107 kWh (1 kBTU = 0.29307107 kWh).
    EXPECT_TRUE(Has(s, "29.30711")) << s;
    EXPECT_TRUE(Has(s, "kWh/therm"));
    // 2 lb = 0.90718474 kg.
    EXPECT_TRUE(Has(s, "0.91"));
    EXPECT_TRUE(Has(s, "kg/therm"));
    // Only the CO2 factor is converted from pounds to kilograms. The SO2 factor keeps its number
    // and carries grams as its unit.
    EXPECT_TRUE(Has(s, "1.50")) << "SO2 as stored";
    EXPECT_TRUE(Has(s, "g/therm"));
    EXPECT_TRUE(Has(s, "Fuel Charges"));
    // The complex electric rate in the first test prints this heading; a fuel rate prints "Fuel
    // Charges" in its place.
    EXPECT_FALSE(Has(s, "Type of Energy Charge"));
    EXPECT_TRUE(Has(s, "Demand Charges"));
    EXPECT_TRUE(Has(s, "EUR/therm"));
    EXPECT_TRUE(Has(s, "0.95000"));
    EXPECT_TRUE(Has(s, "3.25000"));
    EXPECT_TRUE(Has(s, "Rachet Clause"));
    EXPECT_TRUE(Has(s, "Feb to Aug"));
    EXPECT_FALSE(Has(s, "No data specified."));
    // Seasons: July alone is summer; the months of season 4 carry no mark.
    std::size_t marks = 0;
    // Counting begins at the word Seasons, so stars earlier in the report do not matter. Each
    // search starts one past the last hit, and the loop ends when no further star is found.
    for (std::size_t at = s.find("Seasons"); (at = s.find('*', at + 1)) != std::string::npos;)
        ++marks;
    EXPECT_EQ(marks, 1u);
}

TEST_F(InputReports, BoilersInSIAndABoilerThatCannotBeLoaded) {
    StartWithDriver();
    SI();
    items::BoilerData b;
    b.New();
    b.SetGrossOutput(1000.0f);  // MBH
    b.SetHotWaterFlow(100.0f);  // gpm
    b.SetPartLoadModel(BoilerPartLoadModel::ConstantEfficiency);
    // The eleven points run from 79 down to 69, each with its own value, so a shifted or repeated
    // point would show. The first belongs to full load and the last to 0 % load.
    for (int k = 1; k <= 11; ++k) b.SetEfficiency(80.0f - k, k);
    const auto i = SaveItem(b, state->paths.g_szBoilerFile, " Boiler A ");
    std::string s = ShowOne(rcBoilers, {static_cast<double>(i)});
    EXPECT_TRUE(Has(s, "Boiler Input Data|BOILER.RTF"));
    // 1000 MBH = 293.07107 kW; 100 gpm = 6.30902 L/s.
    EXPECT_TRUE(Has(s, "293.1"));
    EXPECT_TRUE(Has(s, "6.3"));
    EXPECT_TRUE(Has(s, "L/s"));
    EXPECT_TRUE(Has(s, "Constant Efficiency"));
    EXPECT_TRUE(Has(s, "79.0")) << "point 1 is the overall efficiency";
    EXPECT_TRUE(Has(s, "100.0"));
    EXPECT_TRUE(Has(s, "69.0")) << "point 11 at 0 % load";
    // The data file gone: the block names the row and says it could not be loaded.
    std::filesystem::remove(state->paths.g_szBoilerFile);
    // The boiler's row in the index is untouched, so the report still knows its name but has no
    // values to print.
    s = ShowOne(rcBoilers, {static_cast<double>(i)});
    EXPECT_TRUE(Has(s, "Boiler A"));
    EXPECT_TRUE(Has(s, "could not be loaded"));
    // Values from the first report must not turn up again under a boiler that failed to load.
    EXPECT_FALSE(Has(s, "Gross Output"));
}

// Four towers, one for each stored method from 0 to 3, go into one report. A method prints only
// the lines that concern it, so each text below needs to appear for at least one tower.
TEST_F(InputReports, TowersOfEveryMethod) {
    StartWithDriver();
    SI();
    std::vector<double> picked;
    for (int method = 0; method <= 3; ++method) {
        items::TowerData t;
        t.New();
        t.SetModelingMethod(KindFromStored<TowerModelingMethod>(method));
        // The 2 is not itself a temperature difference: 2 °F would be 1.11 K, while the report is
        // expected to say 1.39 K.
        t.SetTurnDownRate(2);
        t.SetTowerControl(TowerFanControl::TwoSpeedFan);
        t.SetFanPowerUnits(TowerFanPowerUnits::Kilowatts);
        t.SetFanPower(15.0f);
        // January and December are the two ends of the monthly table, and their values differ, so
        // a table shifted by one month would lose one of them.
        t.SetMonthlyWaterTemp(50.0f, 1);   // 10.0 °C
        t.SetMonthlyWaterTemp(77.0f, 12);  // 25.0 °C
        picked.push_back(SaveItem(t, state->paths.g_szTowerFile, "T" + std::to_string(method)));
    }
    const std::string s = ShowOne(rcTowers, picked);
    EXPECT_TRUE(Has(s, "Cooling Tower Input Data|CLGTWR.RTF"));
    EXPECT_TRUE(Has(s, "1.39 K per 10% Load"));
    EXPECT_TRUE(Has(s, "Tower Approach"));
    EXPECT_TRUE(Has(s, "Detailed Cooling Tower Model"));
    EXPECT_TRUE(Has(s, "Cooling Tower Model"));
    EXPECT_TRUE(Has(s, "2-Speed Fan"));
    EXPECT_TRUE(Has(s, "% Airflow at Low Fan Speed"));
    EXPECT_TRUE(Has(s, "15.0"));
    EXPECT_TRUE(Has(s, "River, Sea, or Well Water"));
    EXPECT_TRUE(Has(s, "Avg. ECWT (°C)"));
    EXPECT_TRUE(Has(s, "Jan"));
    EXPECT_TRUE(Has(s, "Dec"));
    EXPECT_TRUE(Has(s, "10.0"));
    EXPECT_TRUE(Has(s, "25.0"));
}

// The kinds by name at both ends of their sets and the chillers' fuels and sources between:
// the names are read from tables keyed by the kinds, where a code no member bears (the record
// refuses one past its field's range on load) prints blank.
TEST_F(InputReports, EachKindPrintsItsOwnNameToTheEndsOfItsSet) {
    StartWithDriver();
    // Each expected line runs through to its line break, so a longer or shorter name fails:
    // "Electric" alone would not pass for "Electric Resistance". The doubled backslash matches a
    // tab that the text of the section writes out as two characters.
    for (const auto& [fuel, line] :
         {std::pair{PlantFuel::Electric, "Fuel or Energy Type\\tElectric Resistance\n"},
          std::pair{PlantFuel::RemoteSteam, "Fuel or Energy Type\\tRemote Source Steam\n"}}) {
        items::BoilerData b;
        b.New();
        b.SetFuelType(fuel);
        // The stored code goes into the name, which keeps the two boilers apart in the same file.
        const auto i =
            SaveItem(b, state->paths.g_szBoilerFile, "B" + std::to_string(ToStored(fuel)));
        const std::string s = ShowOne(rcBoilers, {static_cast<double>(i)});
        EXPECT_TRUE(Has(s, line)) << s;
    }
    struct Chiller {
        ChillerType type;
        PlantFuel fuel;
        ChillerDataSource source;
        std::vector<const char*> lines;
    };
    // The set covers every data source used here and the two ends of the fuels. Only the engine
    // and the direct-fired chiller list a Fuel Type line to look for; the first two are given a
    // fuel but are not checked for one.
    const Chiller chillers[] = {
        {ChillerType::WCCentrifugal,
         PlantFuel::NaturalGas,
         ChillerDataSource::UserInput,
         {"Chiller Type\\tWater-Cooled Centrifugal\n", "Data Source\\tUser Input\n"}},
        {ChillerType::ACPackagedScroll,
         PlantFuel::NaturalGas,
         ChillerDataSource::ImportedMap,
         {"Chiller Type\\tAir-Cooled Packaged Scroll\n", "Data Source\\tImported Data\n"}},
        {ChillerType::WCEngine,
         PlantFuel::Electric,
         ChillerDataSource::TemplateData,
         {"Chiller Type\\tWater-Cooled Engine Chiller\n", "Fuel Type\\tElectric\n",
          "Data Source\\tTemplate Data\n"}},
        {ChillerType::WCDirectFiredAbsorption,
         PlantFuel::RemoteSteam,
         ChillerDataSource::ImportedData,
         {"Fuel Type\\tRemote Steam\n", "Data Source\\tImported Data\n"}},
    };
    for (const Chiller& k : chillers) {
        SCOPED_TRACE(ToStored(k.type));
        items::ChillerData c;
        c.New();
        c.SetChillerType(k.type);
        c.SetFuelType(k.fuel);
        c.SetDataSource(k.source);
        const auto i =
            SaveItem(c, state->paths.g_szChillerFile, "C" + std::to_string(ToStored(k.type)));
        const std::string s = ShowOne(rcChillers, {static_cast<double>(i)});
        for (const char* line : k.lines) EXPECT_TRUE(Has(s, line)) << line << "\n" << s;
    }
}

TEST_F(InputReports, TheGlazingLibrariesAreReadOrTheirAbsenceSaid) {
    StartWithDriver();
    // A driver of its own, outside any run, so that the loading can be called directly and its
    // error caught.
    CIDOReport driver(*state, services);
    // The error is caught by hand because its number matters, not just its type. Without a throw,
    // ADD_FAILURE keeps the test from passing silently.
    try {
        driver.LoadGlazingLibraries();
        ADD_FAILURE() << "no library installed yet";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errFileNotFound);
    }
    EXPECT_FALSE(fs::exists(state->paths.g_szFrameLib)) << "not created in the program folder";
    // The libraries are put in the program folder, and the same driver then loads them, so the
    // earlier failure must not have left it unusable.
    items::WriteGlazingLibraries(state->programFolder, "QZT42");
    driver.LoadGlazingLibraries();
    driver.LoadGlazingLibraries();  // twice: the same tables
    // Entry 1 is read next, so an empty table has to end the test here.
    ASSERT_FALSE(driver.FrameTypes().empty());
    EXPECT_EQ(Trim(driver.FrameTypes()[1]), items::FrameTypes()[1].name);
    // Equal sizes after two loads show that the second load replaced the table and did not append
    // to it.
    EXPECT_EQ(driver.InternalShades().size(), items::InternalShadeTypes().size());
}

// Goes through chiller kinds whose reports differ in their lines, each with a number of load
// points chosen at or near the limit where the performance map needs another table.
TEST_F(InputReports, ChillersOfEachKindAndMapSplit) {
    StartWithDriver();
    // One chiller to save and what its report must and must not say. The last field is the number
    // of tables that each of the two maps, performance and capacity, is split into.
    struct Case {
        int type;
        int loadPoints;
        int inputUnits;  // 1 totals
        std::vector<const char*> present, absent;
        int tables;
    };
    // The first table has the Max Cap column and room for 10 load points, and each later one takes
    // 11. So 10 points need 1 table, 11 and 21 need 2, and 22 and 24 need 3.
    const Case cases[] = {
        {1,
         10,
         0,
         {"Full Load Power", "Full Load ECWT", "Condenser Flow Rate", "kW/Ton", "0.600"},
         {"Hot Gas Bypass", "Fuel Type", "Steam Heat Content", "Electric Input"},
         1},
        {7,
         11,
         1,
         {"Full Load Steam Input", "EACWT", "Steam Heat Content", "Electric Input",
          "Absorber/Condenser Flow Rate", "lb/hr"},
         {"Hot Gas Bypass", "Fuel Type"},
         2},
        {9,
         21,
         0,
         {"Full Load Engine Input", "Fuel Type", "Average Engine Efficiency",
          "Condenser Pressure Drop"},
         {"Steam Heat Content", "Absorber"},
         2},
        {10,
         22,
         1,
         {"Full Load Power", "OAT", "Hot Gas Bypass"},
         {"Condenser Flow Rate", "Electric Input"},
         3},
        {10, 24, 1, {"Full Load OAT"}, {"Steam"}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type * 100 + k.loadPoints);
        items::ChillerData c;
        c.New();
        c.SetChillerType(KindFromStored<ChillerType>(k.type));
        c.SetInputUnits(KindFromStored<ChillerInputUnits>(k.inputUnits));
        c.SetMapRows(2);
        c.SetMapColumns(static_cast<std::int16_t>(k.loadPoints));
        // Load points go up in steps of 4, so the longest map here, with 24 points, ends at 96.
        for (int m = 1; m <= k.loadPoints; ++m)
            c.SetMapLoadPoint(static_cast<std::int16_t>(m * 4), m);
        const auto i = SaveItem(c, state->paths.g_szChillerFile,
                                "C" + std::to_string(k.type * 100 + k.loadPoints));
        const std::string s = ShowOne(rcChillers, {static_cast<double>(i)});
        EXPECT_TRUE(Has(s, "Chiller Input Data|CHILLER.RTF"));
        for (const char* p : k.present) EXPECT_TRUE(Has(s, p)) << p;
        for (const char* p : k.absent) EXPECT_FALSE(Has(s, p)) << p;
        std::size_t maxCap = 0;
        // Max Cap stands only in the first table of each map, so the count is 2 however many
        // tables follow.
        for (std::size_t at = 0; (at = s.find("Max Cap", at)) != std::string::npos; ++at) ++maxCap;
        EXPECT_EQ(maxCap, 2u) << "one in the first performance and capacity table";
        std::size_t grids = 0;
        // The corner cell of each table names the temperature of its rows together with the unit.
        // Searching for both parts counts tables and passes over headings such as "Full Load
        // ECWT". The unit is °F because this test stays in inch-pound units.
        const std::string corner = (k.type == 10  ? "OAT"
                                    : k.type == 7 ? "EACWT"
                                                  : "ECWT") +
                                   std::string("°F");
        for (std::size_t at = 0; (at = s.find(corner, at)) != std::string::npos; ++at) ++grids;
        // Both maps are split the same way, so 22 load points give 3 tables each and 6 corners in
        // all.
        EXPECT_EQ(grids, 2u * static_cast<std::size_t>(k.tables));
    }
}

TEST_F(InputReports, AStagedChillerAndACatalogChiller) {
    StartWithDriver();
    items::ChillerData staged;
    staged.New();
    // With columns that are stages, the load points are stage numbers, so three columns give the
    // headings up to "Stage 3" and no Max Cap column.
    staged.SetStagedMap(ChillerMapColumns::Stages);
    staged.SetMapColumns(3);
    for (int m = 1; m <= 3; ++m) staged.SetMapLoadPoint(static_cast<std::int16_t>(m), m);
    const auto a = SaveItem(staged, state->paths.g_szChillerFile, "A staged");
    items::ChillerData catalog;
    catalog.New();
    catalog.SetDataSource(m44::ChillerDataSource::ImportedMap);
    const auto b = SaveItem(catalog, state->paths.g_szChillerFile, "B catalog");
    const std::string s = ShowOne(rcChillers, {static_cast<double>(a), static_cast<double>(b)});
    EXPECT_TRUE(Has(s, "Stage 3"));
    EXPECT_FALSE(Has(s, "Max Cap"));
    // The absence checks must look at the catalog chiller alone, since the staged one prints its
    // map. The names put B after A, so everything from "B catalog" on belongs to it.
    const std::string second = s.substr(s.find("B catalog"));
    EXPECT_TRUE(Has(second, "Map data was imported from Quorlink."));
    EXPECT_FALSE(Has(second, "Chiller Capacity"));
    EXPECT_FALSE(Has(second, "Performance LCHWT Factor a"));
    EXPECT_TRUE(Has(s, "Notes: "));
}

// Every input report kind of the driver as LibreOffice reads it back: the electric rate,
// chiller, boiler and tower sections, in inch-pound and SI units, converted to PDF with one
// start of LibreOffice; title, item and values in order. (Every shown section is also held
// to the page width by the fixture.)
TEST_F(InputReports, LibreOfficeReadsEveryKindBack) {
    StartWithDriver();
    m44::testing::TempDir keep;
    // The run deletes its section files when it ends, so the shown sections are kept in this
    // folder for the conversion. The folder lasts until the test is over.
    keepFolder = keep.Str();
    items::RateData rate;
    rate.New();
    rate.SetRateKind(m44::RateKind::Electric);
    rate.SetCurrency("USD");
    rate.SetEnergyUnits("kWh");
    rate.SetFlatPrice(0.12);
    rate.SetCustomerCharge(25.0);
    const auto ri = SaveItem(rate, state->paths.g_szElectricRateFile, "Utility A");
    items::ChillerData chiller;
    chiller.New();
    chiller.SetChillerType(ChillerType::WCCentrifugal);
    const auto ci = SaveItem(chiller, state->paths.g_szChillerFile, "Chiller 1");
    items::BoilerData boiler;
    boiler.New();
    boiler.SetGrossOutput(1000.0f);  // MBH: 293.1 kW
    const auto bi = SaveItem(boiler, state->paths.g_szBoilerFile, "Boiler 1");
    items::TowerData tower;
    tower.New();
    const auto ti = SaveItem(tower, state->paths.g_szTowerFile, "Tower 1");
    // What to look for in the PDF of one kind of report, once for inch-pound units and once for
    // SI. The texts are listed in the order in which the page has them.
    struct Kind {
        int category;
        std::int16_t index;
        std::vector<std::string> ip, si;
    };
    const Kind kinds[] = {
        {rcElectricRates,
         ri,
         {"Electric Rate Input Data", "Utility A", "Flat Price", "0.12000", "USD/kWh",
          "Customer Charge", "25.00"},
         {"Electric Rate Input Data", "Utility A", "0.12000"}},
        {rcChillers, ci, {"Chiller Input Data", "Chiller 1", "Full Load Power"}, {"Chiller 1"}},
        {rcBoilers,
         bi,
         {"Boiler Input Data", "Boiler 1", "Gross Output", "1000.0", "MBH"},
         {"Boiler 1", "Gross Output", "293.1", "kW"}},
        {rcTowers,
         ti,
         {"Cooling Tower Input Data", "Tower 1", "Modeling Method", "Condenser Water Flow Rate",
          "GPM"},
         {"Tower 1", "Condenser Water Flow Rate", "L/s", "Condenser Pump Head", "kPa"}},
    };
    // All four kinds are shown in inch-pound units first and then again in SI, because SI stays on
    // once it is set. The kept files therefore follow a fixed order that the last loop relies on.
    for (const bool si : {false, true}) {
        if (si) SI();
        for (const Kind& k : kinds) ShowOne(k.category, {static_cast<double>(k.index)});
    }
    // Four kinds in two unit systems make 8 files. With any other number, the place of a file
    // would no longer tell its kind, so the test ends here.
    ASSERT_EQ(kept.size(), 8u);
    const auto pdfs = report::testing::SofficeConvert(kept, "pdf", keep.path() / "pdf");
    ASSERT_EQ(pdfs.size(), kept.size());
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        SCOPED_TRACE(kept[i].filename().string());
        // The remainder gives the kind and the half gives the units: file 5 is kinds[1], the
        // chiller, in SI.
        const Kind& k = kinds[i % 4];
        const std::string text = report::testing::PdfText(pdfs[i]);
        report::testing::ExpectInOrder(text, i < 4 ? k.ip : k.si);
        EXPECT_NE(text.find("Page"), std::string::npos) << "the footer";
    }
}

// The simulation reports of an air system whose outputs the test stored: an output list
// offered from OutFlags, the monthly table and the text export, through the driver.
TEST_F(SimulationRun, MonthlyResultsOfStoredOutputs) {
    StartWithDriver();
    // The text export goes to the project's own folder, so the project is saved under a name
    // before the run.
    SaveProjectAs("Reports");
    const long index = NewSystem("AHU-1");
    // The wrapper ends the test if the change to the stored system fails, since the run would
    // otherwise report on a system without outputs.
    ASSERT_NO_FATAL_FAILURE(ChangeSystem(index, [](items::AirSystemData& a) {
        a.General().SetOutputCount(2);
        a.General().SetOutputFlag(101, 1);
        a.General().SetOutputFlag(205, 2);
        a.Outputs().SetCount(2);
        // Output 1 is 1 in every hour, so a month's total is its number of hours. Output 2 is the
        // number of the hour itself, so an hour counted in the wrong month changes two totals.
        for (int h = 1; h <= items::HourlySeries::kHours; ++h) {
            a.Outputs().Item(1).SetValue(h, 1.0f);
            a.Outputs().Item(2).SetValue(h, static_cast<float>(h));
        }
    }));
    // The system is marked as simulated and unchanged since, so the dialog offers the two stored
    // outputs and not the list a future simulation would make.
    Sql(state->paths.g_szIndexDb, "UPDATE AirSystemIndex SET bSimulated = 1, bSimHasChanged = 0");
    // The table is created only if it is not there yet, so the two rows can be added in either
    // case.
    Sql(state->paths.g_szProgramDataDb,
        "CREATE TABLE IF NOT EXISTS OutFlags (nOutflag INTEGER PRIMARY KEY, szColumnLabel TEXT, "
        "nMonthUnits INTEGER, nHourUnits INTEGER)");
    Sql(state->paths.g_szProgramDataDb,
        "INSERT INTO OutFlags VALUES (101, 'Fan Energy ', 57, 57), (205, 'Hour Number', 57, 57)");
    onDialog = [](ReportOptions& o) {
        auto& sim = o.SystemSimulation();
        ASSERT_EQ(sim.Outputs().Count(), 2) << "a simulated, unchanged system offers its outputs";
        // The stored label ends in a blank that is kept, and the unit is added after another one;
        // hence the two blanks before "(kWh)".
        EXPECT_EQ(sim.Outputs().Item(1).label, "Fan Energy  (kWh)");
        // Choice 0 is the monthly table, picked both as a printed section and as a text export.
        // Choice 3 brings the unmet load section, which has no data to show.
        sim.SetTableSelected(0, true);
        sim.SetTextSelected(0, true);
        sim.SetTableSelected(3, true);
    };
    ExpectViewer();
    Run(3, rcSystems, {static_cast<double>(index)});
    ASSERT_EQ(shown.size(), 2u);
    const std::string& table = shown[0];
    EXPECT_EQ(table.substr(0, table.find('\n')),
              "Monthly Simulation Results for AHU-1|A" + std::to_string(index) + "MSR.RTF");
    // Output 1 gives 744 hours for January, 672 for February and 8760 for the year. Output 2 gives
    // 744 × 745 / 2 = 277140 for January, 744 × (8017 + 8760) / 2 = 6241044 for December and 8760
    // × 8761 / 2 = 38373180 for the year.
    for (const char* v : {"744", "672", "277140", "6241044", "8760", "38373180"})
        EXPECT_NE(table.find(v), std::string::npos) << v;
    // No unit kept unmet-load statistics: the notice says so.
    EXPECT_NE(shown[1].find("Therefore, no Unmet Load data can be displayed."), std::string::npos);
    // The export, in the project folder, byte for byte.
    const std::string file = state->PDS().Project()->JobPath() + "/QZT42_Monthly_AHU-1.txt";
    // Both files are opened in binary mode, so line endings are compared as they are and not
    // translated.
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string got((std::istreambuf_iterator<char>(in)), {});
    std::ifstream golden(M44_REPORTS_GOLDEN "/monthly_export.txt", std::ios::binary);
    const std::string want((std::istreambuf_iterator<char>(golden)), {});
    EXPECT_EQ(got, want);
}

}  // namespace m44::qzt::testing
