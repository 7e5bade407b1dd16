// Report options: defaults, the saved file read back, damaged files and entries, refused
// dates and indexes, and the dialog's result.
#include "app/reports/ReportOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/runtime/tests/RaisesError.h"

namespace m44::qzt {
namespace {

using m44::testing::RaisedNumber;
using m44::testing::TempDir;

// Load has to accept a path where nothing exists without raising, because a first run has no saved
// file yet. The peak hour flag matters most here: it starts true, so a reader that took a missing
// entry as false would flip it.
TEST(ReportOptions, AMissingFileGivesTheDefaults) {
    TempDir dir;
    ReportOptions o;
    o.Load(dir.File("QZT42RPT.DAT"));
    EXPECT_FALSE(o.SystemDesign().TableSelected(0));
    EXPECT_TRUE(o.SystemDesign().ForPeakHour(4));
    EXPECT_EQ(o.Building().EndMonth(), 12);
    EXPECT_EQ(o.Building().EndDay(), 31);
    EXPECT_EQ(o.SystemSimulation().GraphOutput(0), 0);
    EXPECT_FALSE(o.PrintWithoutPreview());
}

// The round trip goes through two separate objects, so whatever the second one reports can only
// have come from the file. Where a default is known from the other tests, the value written
// differs from it (hour 23 against 15, month 0 against 1), so a lost entry shows up.
TEST(ReportOptions, ChoicesSurviveTheSavedFile) {
    TempDir dir;
    const std::string file = dir.File("QZT42RPT.DAT");
    {
        ReportOptions o;
        // The path is given only here, and the later save takes none. Load therefore has to come
        // first, even though the file does not exist yet.
        o.Load(file);
        o.SystemDesign().SetTableSelected(8, true);
        o.SystemDesign().SetForPeakHour(4, false);
        // Month 0 is a valid stored choice for a design report and must not be read back as
        // missing, which would give 1.
        o.SystemDesign().SetMonth(4, 0);
        o.SystemDesign().SetHour(4, 23);
        o.PlantDesign().SetGraphSelected(2, true);
        o.SystemSimulation().SetTableSelected(4, true);
        // The arguments are report index, month, day. With the end set to 1/2, the period runs
        // from December 30 to January 2, so a start later in the calendar than the end is
        // accepted.
        o.SystemSimulation().SetStart(2, 12, 30);
        o.SystemSimulation().SetEnd(2, 1, 2);
        o.SystemSimulation().SetTextSelected(1, true);
        o.SystemSimulation().SetGraphOutput(2, 117);
        o.PlantSimulation().SetTableSelected(3, true);
        o.Building().SetReportSelected(14, true);
        o.Building().SetBillingEnergyType(1);
        o.Building().SetStart(2, 28);
        o.Weather().SetReportSelected(7, true);
        o.Weather().SetEnd(7, 4);
        o.SetPrintWithoutPreview(true);
        // The callback stands in for the dialog, and its return value becomes the result. Nothing
        // in this block calls Save: a result of 1 makes ShowDialog write the file.
        o.SetDialog([](ReportOptions&) { return 1; });
        int result = 0;
        o.ShowDialog(result);
        EXPECT_EQ(result, 1);
    }
    ReportOptions o;
    o.Load(file);
    EXPECT_TRUE(o.SystemDesign().TableSelected(8));
    EXPECT_FALSE(o.SystemDesign().ForPeakHour(4));
    EXPECT_EQ(o.SystemDesign().Month(4), 0);
    EXPECT_EQ(o.SystemDesign().Hour(4), 23);
    EXPECT_TRUE(o.PlantDesign().GraphSelected(2));
    EXPECT_TRUE(o.SystemSimulation().TableSelected(4));
    EXPECT_EQ(o.SystemSimulation().StartMonth(2), 12);
    EXPECT_EQ(o.SystemSimulation().StartDay(2), 30);
    EXPECT_EQ(o.SystemSimulation().EndDay(2), 2);
    EXPECT_TRUE(o.SystemSimulation().TextSelected(1));
    EXPECT_EQ(o.SystemSimulation().GraphOutput(2), 117);
    EXPECT_TRUE(o.PlantSimulation().TableSelected(3));
    EXPECT_TRUE(o.Building().ReportSelected(14));
    EXPECT_EQ(o.Building().BillingEnergyType(), 1);
    EXPECT_EQ(o.Building().StartDay(), 28);
    EXPECT_TRUE(o.Weather().ReportSelected(7));
    EXPECT_EQ(o.Weather().EndMonth(), 7);
    EXPECT_TRUE(o.PrintWithoutPreview());
    // The file is readable text.
    std::ifstream in(file);
    // The empty braces form the end-of-stream iterator, and istreambuf_iterator keeps whitespace,
    // so the string holds the whole file.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("[SystemDesign]"), std::string::npos);
    // The report index is part of the key: index 2 is written as GraphOutput2. Renaming keys or
    // sections would leave files already saved unreadable.
    EXPECT_NE(text.find("GraphOutput2=117"), std::string::npos);
}

// "Print without preview" belongs to the dialog it was ticked in: a tick in the design
// reports' dialog does not send the next simulation or building run straight to printing,
// through the saved file too. An earlier file's one shared tick stands for every kind.
TEST(ReportOptions, PrintWithoutPreviewIsKeptPerDialog) {
    TempDir dir;
    const std::string file = dir.File("QZT42RPT.DAT");
    {
        ReportOptions o;
        o.Load(file);
        // The current kind selects which flag PrintWithoutPreview reads and SetPrintWithoutPreview
        // writes, so it has to be set before either call.
        o.SetReportKind(rokSystemDesign);
        o.SetPrintWithoutPreview(true);
        EXPECT_TRUE(o.PrintWithoutPreview());
        for (int k :
             {rokWeather, rokPlantDesign, rokSystemSimulation, rokPlantSimulation, rokBuilding}) {
            o.SetReportKind(k);
            EXPECT_FALSE(o.PrintWithoutPreview()) << "kind " << k;
        }
        o.SetReportKind(rokSystemDesign);
        EXPECT_TRUE(o.Save());
    }
    ReportOptions again;
    again.Load(file);
    for (int k = rokWeather; k <= rokBuilding; ++k) {
        again.SetReportKind(k);
        EXPECT_EQ(again.PrintWithoutPreview(), k == rokSystemDesign) << "kind " << k;
    }
    ReportOptions old;
    // The [General] tick fills in every kind, then a section's own entry overrides it: here
    // Building ends false and the other kinds true. The return value of 0 means that no entry was
    // refused.
    EXPECT_EQ(old.LoadText("[General]\nPrintWithoutPreview=1\n[Building]\nPrintWithoutPreview=0\n"),
              0);
    for (int k = rokWeather; k <= rokBuilding; ++k) {
        old.SetReportKind(k);
        EXPECT_EQ(old.PrintWithoutPreview(), k != rokBuilding) << "kind " << k;
    }
}

TEST(ReportOptions, DamagedEntriesKeepTheirDefaults) {
    struct Case {
        const char* text;
        // The number of refusals LoadText returns, which is not always the number of bad lines.
        int refused;
    };
    // Hours end at 23, so 24 is refused. A month and day are judged as a pair: StartMonth=2 with
    // StartDay=30 counts once, and the month stays 1 although 2 alone would be valid. Text that
    // forms no known entry counts as 0.
    for (const Case& c : {Case{"[SystemDesign]\nHour4=24\n", 1},
                          {"[SystemDesign]\nMonth4=abc\nTable0=2\n", 2},
                          {"[Building]\nStartMonth=2\nStartDay=30\n", 1},
                          {"[Weather]\nEndMonth=4\nEndDay=31\n", 1},
                          {"[SystemSimulation]\nGraphOutput0=-5\nStartDay9=1\n", 1},
                          {"[PlantDesign]\nMonth0=99999999999\n", 1},
                          {"\x01\x02garbage\n[[[\n=\n", 0}}) {
        SCOPED_TRACE(c.text);
        ReportOptions o;
        EXPECT_EQ(o.LoadText(c.text), c.refused);
        // Every case runs all six checks, so damage in one section must also leave the other
        // sections at their defaults.
        EXPECT_EQ(o.SystemDesign().Hour(4), 15);
        EXPECT_EQ(o.SystemDesign().Month(4), 1);
        EXPECT_EQ(o.Building().StartMonth(), 1);
        EXPECT_EQ(o.Weather().EndDay(), 1);
        EXPECT_EQ(o.SystemSimulation().GraphOutput(0), 0);
        EXPECT_EQ(o.PlantDesign().Month(0), 1);
    }
}

TEST(ReportOptions, ADayBeyondItsMonthAndIndexesOutOfRangeAreRefused) {
    ReportOptions o;
    // Dates carry no year, and February has 28 days, so the 29th is refused. A bad date raises
    // errInvalidProcCall, while a bad index raises errSubscript.
    EXPECT_EQ(RaisedNumber([&] { o.SystemSimulation().SetStart(1, 2, 29); }), errInvalidProcCall);
    EXPECT_EQ(RaisedNumber([&] { o.SystemSimulation().SetEnd(1, 4, 31); }), errInvalidProcCall);
    EXPECT_EQ(RaisedNumber([&] { o.Weather().SetStart(13, 1); }), errInvalidProcCall);
    EXPECT_EQ(RaisedNumber([&] { o.Building().SetEnd(12, 0); }), errInvalidProcCall);
    // RaisedNumber gives 0 when nothing is raised. December 31 is the upper edge and must pass.
    EXPECT_EQ(RaisedNumber([&] { o.SystemSimulation().SetStart(1, 12, 31); }), 0);
    EXPECT_EQ(o.SystemSimulation().StartDay(1), 31);
    // Each index tried is one past the last valid one: system design tables run from 0 to 8,
    // system simulation from 0 to 4, plant simulation from 0 to 3.
    EXPECT_EQ(RaisedNumber([&] { (void)o.SystemDesign().TableSelected(9); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { (void)o.SystemSimulation().TableSelected(5); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { (void)o.PlantSimulation().TableSelected(4); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { (void)o.SystemSimulation().GraphSelected(5); }), errSubscript);
    // The run asks about a graph for every report up to the last table; the reports past the
    // three graphs have none, which is an answer, not an error.
    o.PlantSimulation().SetGraphSelected(2, true);
    // Index 3 has a table but no graph and must answer false. Graph 2 is ticked so that a getter
    // answering false for everything would fail.
    for (std::int16_t i = 0; i <= 3; ++i) {
        EXPECT_EQ(RaisedNumber([&] { (void)o.PlantSimulation().GraphSelected(i); }), 0) << i;
        EXPECT_EQ(o.PlantSimulation().GraphSelected(i), i == 2) << i;
    }
    EXPECT_FALSE(o.SystemSimulation().GraphSelected(4));
    EXPECT_EQ(RaisedNumber([&] { (void)o.PlantSimulation().GraphSelected(4); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { (void)o.Building().ReportSelected(15); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { (void)o.Weather().ReportSelected(-1); }), errSubscript);
    EXPECT_EQ(RaisedNumber([&] { o.SetReportKind(7); }), errInvalidProcCall);
}

TEST(ReportOptions, OutputsAndTheKindsSimulationControlReads) {
    ReportOptions o;
    // The reference matters: changes made through sim must reach the part that o owns.
    auto& sim = o.SystemSimulation();
    sim.Outputs().Add(101, "Supply Airflow (CFM)", 13, 13);
    sim.SetGraphOutput(0, 101);
    // Items count from 1, unlike the report indexes, so after one Add item 2 is already out of
    // range.
    EXPECT_EQ(sim.Outputs().Item(1).label, "Supply Airflow (CFM)");
    EXPECT_EQ(RaisedNumber([&] { (void)sim.Outputs().Item(2); }), errSubscript);
    // Clearing the list also resets the graph's choice from 101 to 0, so no graph keeps pointing
    // at an output that is gone.
    sim.ClearOutputs(0, -999);
    EXPECT_EQ(sim.Outputs().Count(), 0);
    EXPECT_EQ(sim.GraphOutput(0), 0);
    // PartOfKind returns a base pointer, and callers reach the kind's own interface by
    // dynamic_cast. Kind 4 must fail the cast to the plant simulation interface, and kind 1 has no
    // part at all.
    EXPECT_NE(dynamic_cast<simcontrol::SystemDesignReportOptions*>(o.PartOfKind(2)), nullptr);
    EXPECT_NE(dynamic_cast<simcontrol::PlantDesignReportOptions*>(o.PartOfKind(3)), nullptr);
    EXPECT_NE(dynamic_cast<simcontrol::SystemSimReportOptions*>(o.PartOfKind(4)), nullptr);
    EXPECT_EQ(dynamic_cast<simcontrol::PlantSimReportOptions*>(o.PartOfKind(4)), nullptr);
    EXPECT_NE(dynamic_cast<simcontrol::PlantSimReportOptions*>(o.PartOfKind(5)), nullptr);
    EXPECT_NE(dynamic_cast<simcontrol::BuildingReportOptions*>(o.PartOfKind(6)), nullptr);
    EXPECT_EQ(o.PartOfKind(1), nullptr);
    // These limits must agree with the table indexes accepted above: 4 and 3 are the last valid
    // ones.
    EXPECT_EQ(o.PartOfKind(4)->LastReportIndex(), 4);
    EXPECT_EQ(o.PartOfKind(5)->LastReportIndex(), 3);
}

TEST(ReportOptions, ACancelledDialogSavesNothingAndAFailedSaveIsSaid) {
    TempDir dir;
    const std::string file = dir.File("QZT42RPT.DAT");
    ReportOptions o;
    o.Load(file);
    // The callback changes a choice before it returns 2, so the missing file shows that the
    // result, not the absence of changes, prevented the save.
    o.SetDialog([](ReportOptions& r) {
        r.SystemDesign().SetTableSelected(0, true);
        return 2;
    });
    int result = 0;
    o.ShowDialog(result);
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(std::filesystem::exists(file));
    // A folder in the file's place: the save fails and says so once.
    std::filesystem::create_directories(file);
    int errors = 0;
    // The failure is reported twice over, by the false return and by one OnError event, and Save
    // does not raise.
    o.OnError.Connect([&](const ErrorEventArgs&) { ++errors; });
    EXPECT_FALSE(o.Save());
    EXPECT_EQ(errors, 1);
}

// A print without preview counts the project modified only when it changed the choices the
// project keeps: of every report kind, the run that first asks to print without preview does,
// the same run again, in the same session or after a reopen, does not.
TEST(ReportOptions, APrintThatChangesNoChoiceModifiesNothing) {
    for (int kind = rokWeather; kind <= rokBuilding; ++kind) {
        SCOPED_TRACE(kind);
        // A new folder for each kind keeps a tick saved by the previous kind from being loaded
        // here, which would turn the first expected count of 1 into 0.
        TempDir dir;
        const std::string file = dir.File("QZT42RPT.DAT");
        int modified = 0;
        // The count of OnBeforePrint over one run of the dialog that asks to print without
        // preview.
        auto runs = [&](ReportOptions& o) {
            modified = 0;
            o.SetReportKind(kind);
            o.SetDialog([](ReportOptions& r) {
                r.SetPrintWithoutPreview(true);
                return 1;
            });
            int result = 0;
            o.ShowDialog(result);
            EXPECT_EQ(result, 1);
            return modified;
        };
        ReportOptions o, reopened;
        // Both objects add to the same counter, which the lambda resets before each run, so each
        // count covers one ShowDialog call.
        for (ReportOptions* r : {&o, &reopened}) r->OnBeforePrint.Connect([&] { ++modified; });
        o.Load(file);
        EXPECT_EQ(runs(o), 1) << "the choice changed";
        EXPECT_EQ(runs(o), 0) << "the same choice again";
        // This load has to wait until the first object's accepted run has written the file. Loaded
        // earlier, the object would start unticked and the run would count 1.
        reopened.Load(file);
        EXPECT_EQ(runs(reopened), 0) << "after a reopen";
    }
}

}  // namespace
}  // namespace m44::qzt
