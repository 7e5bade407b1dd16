// The air-system design run through the driver, with recording report bodies: the order, file
// names and titles of the sections, the graph loops and their page layout, the psychrometric
// chart's refusals, the load failures, the copy of the common data and the name tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "app/reports/tests/WaitBoxWatch.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/forms/TextControls.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Error.h"

namespace m44::qzt::testing {

namespace fs = std::filesystem;
using forms::testing::FormDriver;

namespace {

// What the graph bodies draw: a line graph titled with what they were asked for.
report::StdPicture Drawn(const std::string& title) {
    // The title is the one thing the tests read back. It appears in the section dump between
    // quotes, so a graph body encodes its arguments in it: month 7 gives "HA7", zone 2 in month 6
    // gives "Z2M6".
    report::LineGraphData g;
    g.title = title;
    return std::make_shared<report::GraphPicture>(g, 16510, 10160);
}

// The body of a dumped section as tokens: a graph's title, "BREAK" for a page break, "." for
// any paragraph.
std::string BodyTokens(const std::string& dump) {
    // The dump must hold a "BODY" line. Reading starts just behind its five characters, so header
    // text, which may also hold paragraphs, adds no tokens.
    std::istringstream in(dump.substr(dump.find("BODY\n") + 5));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::string tok;
        // The order of the tests matters: a break or a picture is recognised anywhere in the line,
        // before the line could count as a plain paragraph.
        if (line.find("PAGE BREAK") != std::string::npos)
            tok = "BREAK";
        else if (line.find("Pego \"") != std::string::npos) {
            // The title is what stands between the line's first two quotes: Pego "HA7" becomes
            // HA7.
            const auto a = line.find('"') + 1;
            tok = line.substr(a, line.find('"', a) - a);
        } else if (line.rfind("  P ", 0) == 0)
            tok = ".";
        // Lines of other kinds are passed over, so the expected strings list only breaks, graphs
        // and paragraphs.
        if (tok.empty()) continue;
        out += out.empty() ? tok : " " + tok;
    }
    return out;
}

}  // namespace

// Fixture for design runs. A test puts in its report bodies, starts the program, makes systems,
// stores their design results, sets the options with Choose and then calls RunDesign. Results are
// stored from the system's current state, so ChangeSystem has to come before SaveDesignResults.
class DesignRun : public ReportRun {
  protected:
    // Stores design results of the system as it now stands, with its cooling coil peak.
    void SaveDesignResults(long index, long coolMonth = 7, std::int16_t coolHour = 15) {
        // The coil peak is what the psychrometric chart uses when the peak hour is chosen: the
        // defaults 7 and 15 come back as the graph title "PS7h15". A test passes 0 and 0 for a
        // system without cooling data.
        StoreDesignResults(index, [&](designload::CDesignLoad& dl) {
            dl.SSAir()->SetCoolCoilMonth(coolMonth);
            dl.SSAir()->SetCoolCoilHour(coolHour);
        });
    }
    // Bodies that write what they were called with; the graph bodies leave a picture.
    void RecordingBodies() {
        auto& b = services.designBodies;
        // Makes one body per report code. The inner lambda keeps only the pointer to the code,
        // which is sound because the callers pass string literals. Each call adds one entry to
        // both lists, so systems[i] and loads[i] belong to the same call.
        auto table = [this](const char* code) {
            return [this, code](CSysReports& r) {
                r.DocumentObject()->AddParagraph(std::string("body ") + code);
                systems.push_back(&r.AirSystem());
                loads.push_back(r.DesignLoad());
            };
        };
        b.systemSizingSummary = table("SSS");
        b.zoneSizingSummary = table("ZSS");
        b.ventilationSummary = table("VSZ");
        b.systemLoadSummary = table("ADLS");
        b.zoneLoadSummary = table("ZDLS");
        b.spaceLoadSummary = table("SDLS");
        b.hourlySystemLoads = table("HA");
        b.hourlyZoneLoads = table("HZ");
        // Called once for the cooling tables and, with the peak hour chosen, again for the heating
        // tables. Only the cooling call sets `written`, which decides whether a page break goes
        // before the heating tables.
        b.systemPsychrometrics = [this](CSysReports& r, bool& written, bool heating) {
            r.DocumentObject()->AddParagraph(heating ? "heating" : "cooling");
            if (!heating) written = coolingTables;
        };
        // The graph bodies add no paragraph of their own. They leave the picture on the viewer's
        // clipboard, so every "." around a graph in the tokens comes from the driver's page
        // layout.
        b.hourlySystemGraph = [](CSysReports& r, int month) {
            r.Viewer().GraphClipboard().SetPicture(Drawn("HA" + std::to_string(month)));
        };
        b.hourlyZoneGraph = [](CSysReports& r, int zone, int month) {
            r.Viewer().GraphClipboard().SetPicture(
                Drawn("Z" + std::to_string(zone) + "M" + std::to_string(month)));
        };
        b.psychroChart = [](CSysReports& r, int month, int hour) {
            r.Viewer().GraphClipboard().SetPicture(
                Drawn("PS" + std::to_string(month) + "h" + std::to_string(hour)));
        };
    }
    void Choose(std::function<void(SystemDesignOptions&)> f) {
        // The edit runs when the options dialog would be shown, not here. `f` is copied because
        // the stored function outlives this call, and a later Choose replaces it.
        onDialog = [f](ReportOptions& o) { f(o.SystemDesign()); };
    }
    void RunDesign(const std::vector<long>& indexes) {
        std::vector<double> sel(indexes.begin(), indexes.end());
        Run(rmDesign, rcSystems, sel);
    }

    // Read through the fixture at each call of the psychrometrics body, so a test can change it
    // between two runs without installing the bodies again.
    bool coolingTables = true;
    // Addresses seen by the table bodies, kept to compare which objects were used and not to read
    // through after the run.
    std::vector<items::AirSystemData*> systems;
    std::vector<designload::CDesignLoad*> loads;
};

TEST_F(DesignRun, EveryTickedReportInItsOrderForEachSystemByName) {
    RecordingBodies();
    // This has to follow RecordingBodies, which would otherwise fill the body in again. The
    // section is still expected, with a notice in place of the table.
    services.designBodies.zoneLoadSummary = nullptr;  // a body this version lacks
    StartWithDriver();
    // B-Unit is made first and also selected first, yet A-Unit is expected first. The order can
    // therefore come neither from the index nor from the selection, only from the name.
    const long b = NewSystem("B-Unit"), a = NewSystem("A-Unit");
    SaveDesignResults(a);
    SaveDesignResults(b);
    Choose([](SystemDesignOptions& o) {
        // Nine table ticks and three graph ticks make twelve sections per system. Tick 7 is the
        // psychrometric one, yet PS-T comes last among the tables, so the sections do not simply
        // follow the tick numbers.
        for (std::int16_t i = 0; i <= 8; ++i) o.SetTableSelected(i, true);
        for (std::int16_t i = 5; i <= 7; ++i) o.SetGraphSelected(i, true);
        // With the peak hour off, month 5 and hour 9 must win over the stored peak of month 7,
        // hour 15. The expected chart title is thus "PS5h9".
        o.SetForPeakHour(7, false);
        o.SetMonth(7, 5);
        o.SetHour(7, 9);
        // An equal first and last month asks for a single graph, so the section body is just
        // "HA7".
        o.SetMonth(5, 7);
        o.SetEndMonth(5, 7);
        o.SetMonth(6, 7);
        o.SetEndMonth(6, 7);
    });
    ExpectViewer();
    RunDesign({b, a});
    ASSERT_EQ(viewerShown, 1);
    std::vector<std::string> got;
    // The first line of a recorded section holds its title and file name, joined by a bar.
    for (const auto& s : shown) got.push_back(s.substr(0, s.find('\n')));
    std::vector<std::string> want;
    for (auto [name, index] : {std::pair{"A-Unit", a}, std::pair{"B-Unit", b}}) {
        const std::string n = std::to_string(index);
        // The file name is a fixed "A", the system's index, the report code and the extension:
        // index 2 gives "A2SSS.RTF". The "A" has nothing to do with the name A-Unit.
        for (const auto& [code, title] : std::vector<std::pair<std::string, std::string>>{
                 {"SSS", "Air System Sizing Summary"},
                 {"ZSS", "Zone Sizing Summary"},
                 {"VSZ", "Ventilation Sizing Summary"},
                 {"ADLS", "Air System Design Load Summary"},
                 {"ZDLS", "Zone Design Load Summary"},
                 {"SDLS", "Space Design Load Summary"},
                 {"HA", "Hourly Air System Design Day Loads"},
                 {"HZ", "Hourly Zone Loads"},
                 {"PS-T", "System Psychrometrics"},
                 {"HA-G", "Hourly Air System Design Day Loads"},
                 {"HZ-G", "Hourly Zone Design Day Loads"},
                 {"PS-G", "Psychrometric Analysis"}})
            want.push_back(title + " for " + name + "|A" + n + code + ".RTF");
    }
    // Comparing the whole lists checks number, order, titles and file names at once; a missing or
    // additional section fails too.
    EXPECT_EQ(got, want);
    const std::string sss = ShownSection("A" + std::to_string(a) + "SSS.RTF");
    EXPECT_NE(sss.find("body SSS"), std::string::npos);
    // Each section carries the class's header and footer.
    EXPECT_NE(sss.find("Air System Sizing Summary for A-Unit"), sss.find("BODY"));
    EXPECT_NE(sss.find("Project Name: "), std::string::npos);
    EXPECT_NE(sss.find("{NUMPAGES}"), std::string::npos);
    const std::string zdls = ShownSection("A" + std::to_string(b) + "ZDLS.RTF");
    EXPECT_NE(zdls.find("BODY\n  P left: [Arial 8 &H0000FF]The Zone Design Load Summary report "
                        "is not available in this version.\n"),
              std::string::npos)
        << "one red paragraph";
    // The chart of the chosen month and hour, not the peak.
    EXPECT_EQ(BodyTokens(ShownSection("A" + std::to_string(a) + "PS-G.RTF")), "PS5h9");
    EXPECT_EQ(BodyTokens(ShownSection("A" + std::to_string(a) + "HA-G.RTF")), "HA7");
    // Both systems went through the same data object and calculator.
    ASSERT_EQ(systems.size(), 14u);
    // The fourteen calls are seven recording table bodies for each of two systems. The zone load
    // body was removed, and the psychrometric and graph bodies do not record.
    for (std::size_t i = 1; i < systems.size(); ++i) {
        EXPECT_EQ(systems[i], systems[0]);
        EXPECT_EQ(loads[i], loads[0]);
    }
    // The comparisons above would also hold if every pointer were null, so one of them is checked
    // by itself.
    EXPECT_NE(loads[0], nullptr);
}

TEST_F(DesignRun, HourlySystemGraphsTwoToAPage) {
    RecordingBodies();
    StartWithDriver();
    const long a = NewSystem("AHU");
    SaveDesignResults(a);
    // Months from `first` to `last` run over the turn of the year: 11 to 2 means 11, 12, 1, 2. A
    // page break follows each full pair only if another graph comes, so 1 to 3 ends in "BREAK HA3"
    // and a single month has neither separator nor break.
    struct Case {
        std::int16_t first, last;
        const char* tokens;
    };
    // The separator between two graphs of a page is a blank line, an empty paragraph and a
    // blank line.
    for (const Case& c : {Case{11, 2, "HA11 . . . HA12 BREAK HA1 . . . HA2"}, Case{4, 4, "HA4"},
                          Case{1, 3, "HA1 . . . HA2 BREAK HA3"}}) {
        SCOPED_TRACE(c.tokens);
        // The case is captured by value because the fixture keeps the lambda beyond this pass of
        // the loop.
        Choose([c](SystemDesignOptions& o) {
            o.SetGraphSelected(5, true);
            o.SetMonth(5, c.first);
            o.SetEndMonth(5, c.last);
        });
        ExpectViewer();
        RunDesign({a});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(BodyTokens(shown[0]), c.tokens);
    }
}

TEST_F(DesignRun, ZoneGraphsRunOnAcrossZonesWithoutPageBreaks) {
    RecordingBodies();
    StartWithDriver();
    const long a = NewSystem("AHU");
    // Two zones over three months give six graphs, enough to show what happens where one zone ends
    // and the next begins.
    ChangeSystem(a, [](items::AirSystemData& s) { s.General().SetNumberOfZones(2); });
    SaveDesignResults(a);
    Choose([](SystemDesignOptions& o) {
        o.SetGraphSelected(6, true);
        o.SetMonth(6, 6);
        o.SetEndMonth(6, 8);
    });
    ExpectViewer();
    RunDesign({a});
    ASSERT_EQ(shown.size(), 1u);
    // Separators after zone 1's first and third graphs only.
    EXPECT_EQ(BodyTokens(shown[0]), "Z1M6 . . . Z1M7 Z1M8 . . . Z2M6 Z2M7 Z2M8");
}

TEST_F(DesignRun, PsychrometricSectionsFollowTheCoolingPeakAndTheSystemType) {
    RecordingBodies();
    StartWithDriver();
    // The names begin with A, B and C so that the order by name is also the order of creation.
    const long peak = NewSystem("A Peak"), none = NewSystem("B No Cooling"),
               wshp = NewSystem("C Heat Pumps");
    ChangeSystem(wshp, [](items::AirSystemData& s) {
        s.General().SetSystemType(SystemType::WaterSourceHeatPump);
    });
    SaveDesignResults(peak, 7, 15);
    SaveDesignResults(none, 0, 0);
    // The heat pump system gets a valid cooling peak, so its refusal can only come from the system
    // type and not from missing cooling data.
    SaveDesignResults(wshp, 7, 15);
    Choose([](SystemDesignOptions& o) {
        o.SetTableSelected(7, true);
        o.SetGraphSelected(7, true);
        o.SetForPeakHour(7, true);
    });
    ExpectViewer();
    RunDesign({peak, none, wshp});
    // Three systems with one table and one graph section each. A refused chart still gets its
    // section, holding the message.
    ASSERT_EQ(shown.size(), 6u);
    const auto file = [](long i, const char* code) { return "A" + std::to_string(i) + code; };
    // The recording body says it wrote cooling tables only while coolingTables is set; it is,
    // so the heating tables of every system start on a new page.
    EXPECT_EQ(BodyTokens(ShownSection(file(peak, "PS-T.RTF"))), ". BREAK .");
    EXPECT_EQ(BodyTokens(ShownSection(file(peak, "PS-G.RTF"))), "PS7h15");
    const std::string noCooling = ShownSection(file(none, "PS-G.RTF"));
    EXPECT_NE(noCooling.find("The psychrometric graph cannot be generated because no cooling data "
                             "is available."),
              std::string::npos);
    // A single paragraph token shows that the message stands alone, with no picture beside it.
    EXPECT_EQ(BodyTokens(noCooling), ".");
    const std::string type = ShownSection(file(wshp, "PS-G.RTF"));
    EXPECT_NE(type.find("The psychrometric graph cannot be generated for this type of system."),
              std::string::npos);
    EXPECT_EQ(BodyTokens(type), ".");

    // Without cooling tables, no page break before the heating tables.
    coolingTables = false;
    // Only the graph tick is taken back. Table 7 and the peak hour stay chosen from the run
    // before, which is why one section with both cooling and heating tables is expected.
    Choose([](SystemDesignOptions& o) { o.SetGraphSelected(7, false); });
    ExpectViewer();
    RunDesign({none});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(BodyTokens(shown[0]), ". .");
    // Without the peak hour, the cooling tables only.
    Choose([](SystemDesignOptions& o) { o.SetForPeakHour(7, false); });
    ExpectViewer();
    RunDesign({none});
    EXPECT_EQ(BodyTokens(shown[0]), ".");
}

TEST_F(DesignRun, ASystemThatCannotBeLoadedEndsTheRunAndShowsNothing) {
    RecordingBodies();
    StartWithDriver();
    std::vector<long> ids;
    // Names in rising order make the systems run in the order of `ids`, so ids[2] fails after
    // exactly two systems were written.
    for (const char* n : {"S1", "S2", "S3", "S4", "S5"}) ids.push_back(NewSystem(n));
    for (long i : ids) SaveDesignResults(i);
    // Only the data file goes; the system stays selected, so the failure arises when the driver
    // loads it.
    fs::remove(OpenSystem(ids[2])->PathOf(static_cast<int>(ids[2])));
    Choose([](SystemDesignOptions& o) { o.SetTableSelected(0, true); });
    Boxes().Expect("An error occurred while loading Air System " + std::to_string(ids[2]), vbOK);
    // The watch lives to the end of the test and so covers both failing runs; its count must still
    // be 0 after the second.
    WaitBoxWatch boxes(ui->Host(), state->input.Popup());
    RunDesign(ids);
    EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message came over the wait box";
    EXPECT_EQ(viewerShown, 0);
    // The first two systems' sections stay for the next run to delete; no later one exists.
    for (std::size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(fs::exists(WorkFolder() + "/A" + std::to_string(ids[k]) + "SSS.RTF"), k < 2) << k;
    EXPECT_TRUE(Main().Enabled()) << "the wait box is closed";

    // Design results that do not exist.
    const long fresh = NewSystem("S0");
    Boxes().Expect("An error occurred while loading design data.", vbOK);
    RunDesign({fresh});
    EXPECT_EQ(boxes.ShownOverIt(), 0) << "the message came over the wait box";
    EXPECT_EQ(viewerShown, 0);
}

TEST_F(DesignRun, TheDesignLoadGetsTheRunsPathsAndKeepsItsOwnChoices) {
    // Holding the shared pointer keeps the common data alive, so it can be examined after the run.
    std::shared_ptr<designload::CDLCommonData> seen;
    std::string waitText;
    services.designBodies.systemSizingSummary = [&seen, &waitText](CSysReports& r) {
        seen = r.DesignLoad()->CommonData();
        // The text is taken inside the body, while the report is being generated and the wait box
        // names it.
        waitText = r.State().input.Popup().lblText().Caption();
    };
    StartWithDriver();
    const long a = NewSystem("AHU");
    SaveDesignResults(a);
    Choose([](SystemDesignOptions& o) {
        o.SetTableSelected(0, true);
        // These two values must reach the run's record, where month 8 is checked below, but not
        // the design load's own data, which stays at 0.
        o.SetMonth(4, 8);
        o.SetHour(4, 14);
    });
    ExpectViewer();
    RunDesign({a});
    ASSERT_NE(seen, nullptr);
    const simcontrol::CSCCommonData& r = sim.record;
    // Shows that the run did have a tower file, so that the empty name in the design load's data
    // further down means it was not copied.
    ASSERT_FALSE(r.TowerFileName().empty());
    for (auto [got, want] : std::vector<std::pair<std::string, std::string>>{
             {seen->DesLoadFilePrefix(), r.DesLoadFilePrefix()},
             {seen->DesWthFileName(), r.DesWthFileName()},
             {seen->DoorFileName(), r.DoorFileName()},
             {seen->ErrorDBName(), r.ErrorDBName()},
             {seen->FilePrefix(), r.FilePrefix()},
             {seen->IndexDBName(), r.IndexDBName()},
             {seen->RoofFileName(), r.RoofFileName()},
             {seen->ScheduleFileName(), r.ScheduleFileName()},
             {seen->ShadeFileName(), r.ShadeFileName()},
             {seen->SpaceFileName(), r.SpaceFileName()},
             {seen->WallFileName(), r.WallFileName()},
             {seen->WeatherDBName(), r.WeatherDBName()},
             {seen->WindowFileName(), r.WindowFileName()},
             {seen->WorkPath(), r.WorkPath()}}) {
        // Without this, two empty names would pass as a correct copy.
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(got, want);
    }
    // Not copied: the equipment and rate files, the peak hour choice, month and hour.
    for (const std::string* s :
         {&seen->TowerFileName(), &seen->BoilerFileName(), &seen->ChillerFileName(),
          &seen->FuelRateFileName(), &seen->ElecRateFileName()})
        EXPECT_EQ(*s, "");
    EXPECT_EQ(r.Month(), 8);
    EXPECT_EQ(seen->Month(), 0);
    EXPECT_EQ(seen->Hour(), 0);
    EXPECT_FALSE(seen->ForPeakHour());
    // The wait box names the report being written.
    EXPECT_EQ(waitText,
              "Please wait while the Air System Sizing Summary for AHU report is being "
              "generated...");
}

TEST_F(DesignRun, NameTablesShortForDesignLongOtherwiseAndInTheRunsUnits) {
    // Collects over both runs, seven names each. Only the seventh depends on the units, so the two
    // halves of the expected list differ in their last entry alone.
    std::vector<std::string> seen;
    services.designBodies.systemSizingSummary = [&seen](CSysReports& r) {
        for (int t : {1, 8, 11, 14}) seen.push_back(r.SystemTypeNames()(t));
        seen.push_back(r.EquipmentClassNames()(5));
        // Entry 0 stands before the twelve months; its first three letters are enough to tell it
        // from a month name.
        seen.push_back(r.MonthNames()(0).substr(0, 3));
        seen.push_back(r.SpaceSizingNames()(1));
    };
    StartWithDriver();
    const long a = NewSystem("AHU");
    SaveDesignResults(a);
    Choose([](SystemDesignOptions& o) { o.SetTableSelected(0, true); });
    ExpectViewer();
    RunDesign({a});
    // Switches the units between the runs. The second run must fill its tables anew for the
    // caption to change from CFM/ft² to L/s/m².
    state->input.UnitCaption().UnitType(1);
    ExpectViewer();
    RunDesign({a});
    EXPECT_EQ(seen, (std::vector<std::string>{"SZCAV", "VAV", "VVT", "WSHP", "CW AHU", "Des",
                                              "Zone CFM/ft²", "SZCAV", "VAV", "VVT", "WSHP",
                                              "CW AHU", "Des", "Zone L/s/m²"}));
}

TEST(SysNameTables, BoundsAndForms) {
    SysNameTables t;
    // False asks for the long forms: type 14 is "Water Source Heat Pump" here and "WSHP" in a
    // design run.
    FillNameTables(t, false, "CFM/ft²");
    EXPECT_EQ(t.SystemTypeNames(14), "Water Source Heat Pump");
    EXPECT_EQ(t.SystemTypeNames(17), "Convective Cooling & Heating");
    EXPECT_EQ(t.EquipmentClassNames(6), "Terminal Units");
    EXPECT_EQ(t.MonthNames(12), "December");
    EXPECT_EQ(t.WeekdayNames(6), "Saturday");
    for (int m : {1, 2, 3}) EXPECT_EQ(t.ZoneSizingNames(m), "Peak zone sensible load");
    EXPECT_EQ(t.SpaceSizingNames(4), t.SpaceSizingNames(3));
    EXPECT_EQ(t.FanTypeNames(11), "User defined");
    EXPECT_EQ(t.HeatSourceNames(8), "Steam");
    struct Bound {
        const NameTable* table;
        int lower, upper;
    };
    // The lower bound differs between tables, 0 for some and 1 for others, so both ends are tried:
    // for the months 0 and 12 must work, while -1 and 13 must be refused.
    for (const Bound& b : {Bound{&t.EquipmentClassNames, 1, 6}, Bound{&t.SystemTypeNames, 1, 17},
                           Bound{&t.MonthNames, 0, 12}, Bound{&t.TerminalTypeNames, 1, 12},
                           Bound{&t.VentConditionNames, 0, 1}, Bound{&t.HumidifierNames, 0, 5}}) {
        EXPECT_NO_THROW((*b.table)(b.lower));
        EXPECT_NO_THROW((*b.table)(b.upper));
        for (int bad : {b.lower - 1, b.upper + 1}) {
            // The exception is caught by hand because its error number is checked as well as its
            // type.
            try {
                (*b.table)(bad);
                ADD_FAILURE() << "index " << bad << " was accepted";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.Number(), errSubscript);
            }
        }
    }
}

}  // namespace m44::qzt::testing
