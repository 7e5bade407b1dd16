// The air-system report class: frame, section helpers, the simulation report run and the
// monthly results table and text export.
#include "app/reports/CSysReports.h"

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/DesignBodies.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/ReportText.h"
#include "app/reports/SimResults.h"
#include "app/reports/SysReportRows.h"
#include "engines/design_load/CDLCommonData.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"
#include "project_services/clsProject.h"

namespace m44::qzt {

namespace {

using report::Missing;

}  // namespace

// Makes an item name usable inside a file name. Outer blanks go first, then each listed character
// is replaced one for one by a tilde, so " AHU 1/2 " becomes "AHU 1~2". Names that differ only in
// replaced characters give the same result. TextPath passes just the system name through here,
// because the folder has to keep its separators.
std::string RemoveInvalidChars(const std::string& text) {
    std::string out = Trim(text);
    for (char& ch : out)
        if (ch == '\'' || ch == '/' || ch == '\\' || ch == ':' || ch == '|' || ch == '"') ch = '~';
    return out;
}

CSysReports::CSysReports(AppState& s, frmReport& viewer) : ReportRun(s, viewer, true) {
    // Filled once here too, so that a builder called outside a run never reads an empty table.
    InitNameTables(false);
}

CSysReports::~CSysReports() = default;

// Goes through AirSystemPtr, so the reference is valid even before a run has loaded anything; the
// object is then simply empty of a loaded system.
items::AirSystemData& CSysReports::AirSystem() { return *AirSystemPtr(); }

// Creates the air-system object on first use and hands out the same one afterwards. A run reloads
// this one object for system after system, so a reference taken from it shows the next system's
// data after the next Load. The pointer is shared because the design run also gives it to the
// design-load object.
std::shared_ptr<items::AirSystemData> CSysReports::AirSystemPtr() {
    if (!m_obAirSystem) m_obAirSystem = std::make_shared<items::AirSystemData>();
    return m_obAirSystem;
}

// Refills names_ at the start of a run, since the captions depend on the unit system and the two
// runs want different forms: the simulation run asks for long names, the design run for short
// ones.
void CSysReports::InitNameTables(bool shortForms) {
    // Unit code 15: airflow per floor area, captioned in the unit system of this run.
    FillNameTables(names_, shortForms, Caption(15));
}

// Carries the file names, prefixes and work path of the simulation common data into the
// design-load record, field by field, as the two are separate types. The source has to be set
// before a design run starts, which BuildAirSystemDesign does; without it this raises an error
// instead of reading through a null pointer.
void CSysReports::CopyCommonData(designload::CDLCommonData& target) const {
    if (!m_obCommonData) Raise(errObjectRequired, "No simulation common data", "CSysReports");
    const simcontrol::CSCCommonData& c = *m_obCommonData;
    target.SetDesLoadFilePrefix(c.DesLoadFilePrefix());
    target.SetDesWthFileName(c.DesWthFileName());
    target.SetDoorFileName(c.DoorFileName());
    target.SetErrorDBName(c.ErrorDBName());
    target.SetFilePrefix(c.FilePrefix());
    target.SetIndexDBName(c.IndexDBName());
    target.SetRoofFileName(c.RoofFileName());
    target.SetScheduleFileName(c.ScheduleFileName());
    target.SetShadeFileName(c.ShadeFileName());
    target.SetSpaceFileName(c.SpaceFileName());
    target.SetWallFileName(c.WallFileName());
    target.SetWeatherDBName(c.WeatherDBName());
    target.SetWindowFileName(c.WindowFileName());
    target.SetWorkPath(c.WorkPath());
}

// Callers test the result with IsMissing once more, for example to keep a missing month out of a
// total, so the value returned for a failed sum must remain one that IsMissing recognises.
double CSysReports::Display(float v, int unit) const {
    // A failed sum stays the missing value: converting it would make a huge real-looking number.
    if (IsMissing(v)) return kFailedSum;
    return app::ToDisplayUnits(s_.input, v, unit);
}

// Common start of both runs: points the air-system object at the index database and the system
// files, which Load needs, and stops the document from redrawing and repaginating while sections
// are being written. It leaves the selection on its current record.
items::AirSystemData& CSysReports::BeginSystemRun() {
    auto& sys = AirSystem();
    sys.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    sys.SetWorkFolder(s_.paths.g_szSystemFolder);
    sys.SetFilePrefix(s_.paths.g_szSystemFilePrefix);
    m_obDoc->SetRedraw(false);
    m_obDoc->SetAutoRepaginate(false);
    // With an empty selection the run loop does nothing, so no popup is raised for it.
    if (!m_obData->Eof()) s_.input.Popup().PopUp(s_.mainWindow);
    return sys;
}

// Walks the selected records, loads each system completely and writes its chosen reports before
// moving on, so a system's sections stay together in the document. The option numbers are 0
// monthly, 1 daily, 2 hourly, 3 unmet loads and 4 zone temperatures; tables and graphs become
// sections, text goes to separate files.
void CSysReports::MakeSystemSimulation() {
    InitNameTables(false);
    auto& sys = BeginSystemRun();
    nothingWritten_ = true;
    auto& o = m_obOptions->SystemSimulation();
    while (!m_obData->Eof()) {
        sys.SetLoadParts(items::aspAll);
        const auto index = static_cast<std::int16_t>(m_obData->Get("nIndex").AsLong());
        // One system that cannot be loaded ends the whole run: the message is handed to FailRun,
        // and the return skips both the remaining records and FinishRun.
        if (!sys.Load(index)) {
            FailRun([&] {
                s_.host.MsgBox(
                    "An error occurred while loading Air System " + std::to_string(index), vbOKOnly,
                    kAppTitle);
            });
            return;
        }
        // The index keeps section files of different systems apart. System 12 gets A12MSR.RTF for
        // its monthly table and A12MSR-G.RTF for its monthly graph.
        const std::string a = "A" + std::to_string(index);
        const std::string name = Trim(sys.General().Name());
        // Brackets a body between Section and EndSection, so what the body appends lands in that
        // section's file. The titles passed in end in "for " because the system name is added
        // directly behind them.
        auto section = [&](const char* code, const std::string& title,
                           const std::function<void()>& body) {
            Section(a + code + ".RTF", title + name);
            body();
            EndSection();
        };
        if (o.TableSelected(0))
            section("MSR", "Monthly Simulation Results for ", [&] { MakeMonthlyTable(); });
        if (o.GraphSelected(0))
            section("MSR-G", "Monthly Simulation Results for ", [&] { MakeMonthlyGraph(); });
        // A text export opens no section of the document. Its result is not looked at here, so a
        // failed export does not stop the other reports of the system.
        if (o.TextSelected(0)) WriteMonthlyText();
        if (o.TableSelected(1))
            section("DSR", "Daily Simulation Results for ",
                    [&] { MakeDailyTable(o.StartMonth(1)); });
        if (o.GraphSelected(1))
            section("DSR-G", "Daily Simulation Results for ",
                    [&] { MakeDailyGraph(o.StartMonth(1)); });
        if (o.TextSelected(1)) WriteDailyText(o.StartMonth(1));
        // The hourly reports take a full range of start month and day to end month and day,
        // whereas the daily ones take just a start month.
        if (o.TableSelected(2))
            section("HSR", "Hourly Simulation Results for ", [&] {
                MakeHourlyTable(o.StartMonth(2), o.StartDay(2), o.EndMonth(2), o.EndDay(2));
            });
        if (o.GraphSelected(2))
            section("HSR-G", "Hourly Simulation Results for ", [&] {
                MakeHourlyGraph(o.StartMonth(2), o.StartDay(2), o.EndMonth(2), o.EndDay(2));
            });
        if (o.TextSelected(2))
            WriteHourlyText(o.StartMonth(2), o.StartDay(2), o.EndMonth(2), o.EndDay(2));
        if (o.TableSelected(3))
            section("UL", "Unmet Load Report for ", [&] { MakeUnmetLoadReport(); });
        if (o.TableSelected(4))
            section("ZTR", "Zone Temperature Report for ", [&] { MakeZoneTempReport(); });
        m_obData->MoveNext();
    }
    FinishRun(true);
}

// Sets two graphs on the same page apart: an empty paragraph between two blank lines.
void CSysReports::GraphSeparator() {
    m_obDoc->AddBlankLines(1);
    m_obDoc->AddParagraph("", Missing, Missing, Missing, 0, Missing, -1, 32, -1);
    m_obDoc->AddBlankLines(1);
}

// Moves a finished graph into the document. Graph bodies do not write to the document themselves
// but leave their picture in the viewer's clipboard slot, so this has to run directly after each
// graph body.
void CSysReports::InsertGraphPicture() {
    report::PictureClipboard& slot = viewer_.GraphClipboard();
    report::StdPicture picture = slot.GetData(3);
    // A body that could not draw its graph leaves the slot empty (and says why in the
    // section): no empty picture passes for a graph.
    if (picture) {
        bool ok = false;
        m_obDoc->InsertPicture(picture, nullptr, 1, true, ok);
    }
    // Emptied whether or not a picture was found; otherwise a later body that draws nothing would
    // have the previous graph inserted in its place.
    slot.Clear();
}

// Runs the design-load object over the selected systems. For each one the air system is loaded,
// attached to the design load together with the common data, and the design data loaded; only then
// are the sections written, as they read their figures from both objects. A failure in either load
// ends the whole run.
void CSysReports::MakeSystemsDesign() {
    InitNameTables(true);
    m_obDesignLoad = std::make_shared<designload::CDesignLoad>();
    auto& sys = BeginSystemRun();
    // One design-load common data for every system of the run.
    std::shared_ptr<designload::CDLCommonData> common;
    auto fail = [&](const std::string& message) {
        FailRun([&] { s_.host.MsgBox(message, vbOKOnly, kAppTitle); });
    };
    while (!m_obData->Eof()) {
        sys.SetLoadParts(items::aspAll);
        const auto index = static_cast<std::int16_t>(m_obData->Get("nIndex").AsLong());
        if (!sys.Load(index)) {
            fail("An error occurred while loading Air System " + std::to_string(index));
            return;
        }
        m_obDesignLoad->SetAirSystem(AirSystemPtr());
        // Created with the first system and reused for the later ones, but its fields are copied
        // afresh for each system before Setup receives it.
        if (!common) common = std::make_shared<designload::CDLCommonData>();
        CopyCommonData(*common);
        m_obDesignLoad->Setup(common);
        // This Load takes no arguments: it works on the air system and common data handed over
        // just above, so those calls have to come first.
        if (!m_obDesignLoad->Load()) {
            fail("An error occurred while loading design data.");
            return;
        }
        DesignSections(index);
        m_obData->MoveNext();
    }
    FinishRun(false);
}

// Writes the chosen design sections of the system that was just loaded: tables first, then graphs.
// It must follow a successful design-load Load for the same system, because the peak-hour chart
// reads the coil results from there.
void CSysReports::DesignSections(std::int16_t index) {
    // Stands in when no bodies were set. Its entries are empty functions, so a chosen table then
    // yields a section with the "not available" paragraph instead of a call through a null
    // pointer.
    static const DesignBodies kNone;
    const DesignBodies& b = m_designBodies ? *m_designBodies : kNone;
    auto& o = m_obOptions->SystemDesign();
    auto& d = *m_obDoc;
    const std::string a = "A" + std::to_string(index);
    const std::string name = Trim(AirSystem().General().Name());
    // One section: `body` when the design bodies give what it writes (`given`), else the
    // red paragraph saying `missing` is not available.
    auto section = [&](const std::string& file, const std::string& title, bool given,
                       const std::string& missing, const std::function<void()>& body) {
        Section(a + file, title + " for " + name);
        if (given)
            body();
        else
            WriteNotAvailable(d, missing);
        EndSection();
    };
    // One table section: its body, or the red paragraph when the body is missing.
    auto table = [&](const std::function<void(CSysReports&)>& body, const char* code,
                     const std::string& title) {
        // The cast asks whether the function holds a body, and the title doubles as the name of
        // what is missing. The inner lambda keeps a reference to the body, which is fine because
        // section calls it before returning.
        section(std::string(code) + ".RTF", title, static_cast<bool>(body), title,
                [&] { body(*this); });
    };
    if (o.TableSelected(0)) table(b.systemSizingSummary, "SSS", "Air System Sizing Summary");
    if (o.TableSelected(1)) table(b.zoneSizingSummary, "ZSS", "Zone Sizing Summary");
    // Option 8 is written here, between options 1 and 2, so the order of the sections is set by
    // these lines and not by the option numbers.
    if (o.TableSelected(8)) table(b.ventilationSummary, "VSZ", "Ventilation Sizing Summary");
    if (o.TableSelected(2)) table(b.systemLoadSummary, "ADLS", "Air System Design Load Summary");
    if (o.TableSelected(3)) table(b.zoneLoadSummary, "ZDLS", "Zone Design Load Summary");
    if (o.TableSelected(4)) table(b.spaceLoadSummary, "SDLS", "Space Design Load Summary");
    if (o.TableSelected(5)) table(b.hourlySystemLoads, "HA", "Hourly Air System Design Day Loads");
    if (o.TableSelected(6)) table(b.hourlyZoneLoads, "HZ", "Hourly Zone Loads");
    if (o.TableSelected(7)) {
        section("PS-T.RTF", "System Psychrometrics", static_cast<bool>(b.systemPsychrometrics),
                "System Psychrometrics", [&] {
                    bool written = false;
                    // The first call writes the cooling tables and reports through written whether
                    // there were any; the second, made for the peak-hour choice alone, writes the
                    // heating tables.
                    b.systemPsychrometrics(*this, written, false);
                    if (o.ForPeakHour(7)) {
                        // The heating tables start on a page of their own only after cooling
                        // tables.
                        if (written) d.InsertBreak(report::kBreakPage);
                        b.systemPsychrometrics(*this, written, true);
                    }
                });
    }
    // The months of a graph option: a range whose end is before its start runs past December.
    auto months = [&](std::int16_t option) {
        std::vector<int> list;
        const int first = o.Month(option);
        int last = o.EndMonth(option);
        // A range from 11 to 2 gets 14 as its end, counts 11, 12, 13, 14 and is stored as 11, 12,
        // 1, 2. Equal start and end give a single month.
        if (last < first) last += 12;
        for (int m = first; m <= last; ++m) list.push_back(m > 12 ? m - 12 : m);
        return list;
    };
    if (o.GraphSelected(5)) {
        section("HA-G.RTF", "Hourly Air System Design Day Loads",
                static_cast<bool>(b.hourlySystemGraph), "Hourly Air System Design Day Loads graph",
                [&] {
                    const std::vector<int> list = months(5);
                    int counter = 0;
                    for (std::size_t i = 0; i < list.size(); ++i) {
                        b.hourlySystemGraph(*this, list[i]);
                        InsertGraphPicture();
                        ++counter;
                        // Leaves before a separator or page break is set, so the section does not
                        // end on an empty page. Five months give graph, separator, graph, page
                        // break, the same pair again, and then the fifth graph alone.
                        if (i + 1 == list.size()) break;
                        // Two graphs a page.
                        if (counter == 2) {
                            d.InsertBreak(report::kBreakPage);
                            counter = 0;
                        } else {
                            GraphSeparator();
                        }
                    }
                });
    }
    if (o.GraphSelected(6)) {
        section("HZ-G.RTF", "Hourly Zone Design Day Loads", static_cast<bool>(b.hourlyZoneGraph),
                "Hourly Zone Design Day Loads graph", [&] {
                    // With two zones of three months, separators follow the first and third graph
                    // of zone 1; its third graph pairs with the first of zone 2, and zone 2 sets
                    // none. A system with one zone therefore gets no separators.
                    int counter = 0;
                    const int zones = AirSystem().General().NumberOfZones();
                    for (int z = 1; z <= zones; ++z) {
                        for (int m : months(6)) {
                            b.hourlyZoneGraph(*this, z, m);
                            InsertGraphPicture();
                            // The counter runs on across zones; the last zone's graphs get no
                            // separator, and no page breaks are set.
                            if (++counter == 2)
                                counter = 0;
                            else if (z < AirSystem().General().NumberOfZones())
                                GraphSeparator();
                        }
                    }
                });
    }
    // Opens its section directly instead of through the helper above, because a chart can be
    // absent for three different reasons, each with its own paragraph: the system type, no cooling
    // data, or no chart body.
    if (o.GraphSelected(7)) {
        Section(a + "PS-G.RTF", "Psychrometric Analysis for " + name);
        const SystemType type = AirSystem().General().SystemType();
        // Tempering ventilation, VVT and the terminal-unit systems have no single air path
        // a chart could show.
        const bool noChart = type == SystemType::TemperingVentilation || type == SystemType::VVT ||
                             HasZoneEquipment(type);
        if (noChart) {
            d.AddParagraph("The psychrometric graph cannot be generated for this type of system.",
                           std::string("Arial"), 8.0, kMessageRed, 0, 4.0, -1, 0x80000000L, -1);
        } else {
            // The month and hour chosen in the options hold unless the peak hour was asked for;
            // then those of the cooling coil peak replace them, and a month below 1 means there
            // was no cooling.
            int month = o.Month(7), hour = o.Hour(7);
            bool draw = true;
            if (o.ForPeakHour(7)) {
                month = m_obDesignLoad->SSAir()->CoolCoilMonth();
                hour = m_obDesignLoad->SSAir()->CoolCoilHour();
                if (month < 1) {
                    draw = false;
                    d.AddParagraph(
                        "The psychrometric graph cannot be generated because no cooling data is "
                        "available.",
                        std::string("Arial"), 9.0, kMessageRed, 0, 4.0, 1, 0x80000000L, -1);
                }
            }
            if (draw && b.psychroChart) {
                b.psychroChart(*this, month, hour);
                InsertGraphPicture();
            } else if (draw) {
                WriteNotAvailable(d, "Psychrometric Analysis graph");
            }
        }
        EndSection();
    }
}

// Lays the monthly results out as tables of at most seven outputs, with a month column in front,
// twelve month rows and a total row.
void CSysReports::MakeMonthlyTable() {
    auto& d = *m_obDoc;
    const auto& g = AirSystem().General();
    auto labels = SystemOutputLabels(false);
    // Failed label lookup is treated like a system without outputs, so both end in the same
    // paragraph and the labels are not dereferenced below when they are absent.
    int count = labels ? g.OutputCount() : 0;
    if (count == 0) {
        d.AddParagraph(
            "This report could not be generated because the number of outputs for this system "
            "is zero.  Another cause for failure is an error occurred inside the report "
            "generating procedure",
            std::string("Arial"), 8.0, 255L, 0, Missing, 1, 0x80000000L, -1);
        return;
    }
    const auto& outputs = AirSystem().Outputs();
    // Rounds up: 14 outputs give 20 / 7 = 2 tables, 15 give 21 / 7 = 3.
    const int tables = (count + 6) / 7;
    for (int t = 1; t <= tables; ++t) {
        // Output numbers start at 1. With 15 outputs, table 2 covers 8 to 14 and table 3 covers 15
        // to 15, so n is 1 there.
        const int from = (t - 1) * 7 + 1, to = std::min(count, t * 7), n = to - from + 1;
        d.AddParagraph("Air System Simulation Results (Table " + std::to_string(t) + ") :", Missing,
                       8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, 0);
        report::ReportTable table;
        table.SetDocument(d);
        long first = 0;
        // After a row is added, first is the offset of its cells: first + 1 is the label and
        // output p sits at first + 2 + p - from. In table 2, output 9 is thus at first + 3. The
        // offset must be read again after each added row.
        AddSimResultsRow(first, table, n, -1, -1, -1, -1, true, true);
        for (int k = 1; k <= n + 1; ++k) table.Cell(static_cast<int>(first) + k).SetBoxed(0);
        table.Cell(static_cast<int>(first) + 1).SetText("Month");
        for (int p = from; p <= to; ++p) {
            const auto& l = (*labels)[static_cast<std::size_t>(p - 1)];
            table.Cell(static_cast<int>(first) + 2 + p - from)
                .SetText(l.label + "\r\n(" + Caption(l.unit) + ")");
        }
        // Totals start anew for each table and add the converted values, not the printed text, so
        // they can differ from the sum of the figures shown.
        std::vector<double> totals(static_cast<std::size_t>(n), 0.0);
        for (int m = 1; m <= 12; ++m) {
            AddSimResultsRow(first, table, n, -1, -1, -1, -1, false, false);
            auto& label = table.Cell(static_cast<int>(first) + 1);
            label.SetBoxed(1);
            label.SetAlignment(1024);
            label.SetBold(true);
            label.SetText(names_.MonthNames(m));
            for (int p = from; p <= to; ++p) {
                const auto& l = (*labels)[static_cast<std::size_t>(p - 1)];
                const double v = Display(SumMonthValues(outputs, m, p), l.unit);
                auto& cell = table.Cell(static_cast<int>(first) + 2 + p - from);
                cell.SetBoxed(1);
                cell.SetText(TextValue(v));
                // A missing month stays out of the total.
                if (!IsMissing(v)) totals[static_cast<std::size_t>(p - from)] += v;
            }
        }
        AddSimResultsRow(first, table, n, -1, -1, -1, -1, true, true);
        auto& total = table.Cell(static_cast<int>(first) + 1);
        total.SetBoxed(1);
        total.SetAlignment(2);
        total.SetBold(true);
        total.SetText("Total");
        // Totals print as whole numbers; the final 0 in the pattern keeps a zero total visible
        // instead of blank.
        for (int k = 0; k < n; ++k)
            table.Cell(static_cast<int>(first) + 2 + k)
                .SetText(Format(totals[static_cast<std::size_t>(k)], "########0"));
        table.FinishTable(false);
        bool ok = false;
        table.WriteTo(d, ok);
        if (t != tables) d.AddBlankLines(1);
    }
}

// Builds the export path from project folder, project prefix, report kind and cleaned system name,
// as in folder/X_Monthly_AHU 1~2.txt. An empty result means there is no place to write, which
// WriteExport turns into a message. Being const, it reads m_obAirSystem directly and cannot create
// it, so an air system must exist before the call.
std::string CSysReports::TextPath(const std::string& kind) const {
    // A project never saved has no folder: its exports would land in the file-system root.
    const std::string folder = Trim(s_.PDS().Project()->JobPath());
    if (folder.empty()) return {};
    return folder + "/" + s_.PDS().Pdsg() + "_" + kind + "_" +
           RemoveInvalidChars(m_obAirSystem->General().Name()) + ".txt";
}

std::string CSysReports::MonthlyTextPath() const { return TextPath("Monthly"); }

// Collects the complete text in memory before the file is written, so a runtime error while
// reading results produces a message and no half-filled export. Exceptions other than RuntimeError
// pass through to the caller. Returns true when the file was written.
bool CSysReports::WriteExport(const std::string& path,
                              const std::function<void(std::vector<std::string>&)>& fill) {
    if (path.empty()) {
        s_.host.MsgBox("The text file cannot be written because the project has no folder.",
                       vbExclamation | vbOKOnly, kAppTitle);
        return false;
    }
    std::vector<std::string> lines;
    std::string error;
    try {
        fill(lines);
    } catch (const RuntimeError& e) {
        error = e.Description();
    }
    // An error from filling the lines skips the write; a failed write fills the same variable, so
    // one message below serves both cases.
    if (error.empty() && WriteTextExport(path, lines, error)) return true;
    s_.host.MsgBox("The text file " + path + " could not be written: " + error,
                   vbExclamation | vbOKOnly, kAppTitle);
    return false;
}

// Writes the same monthly sums as the table, but with all outputs side by side on one line and
// without totals. A system without outputs or labels returns false with no message and no file.
bool CSysReports::WriteMonthlyText() {
    const auto& g = AirSystem().General();
    const int count = g.OutputCount();
    auto labels = SystemOutputLabels(false);
    if (!labels || count == 0) return false;
    return WriteExport(MonthlyTextPath(), [&](std::vector<std::string>& lines) {
        lines.push_back("Monthly Simulation Results for " + g.Name());
        std::vector<SimTextColumnHeader> heads;
        for (const auto& l : *labels) heads.push_back(MakeTextHeader(l.label, Caption(l.unit)));
        // Column headings are eight lines high: each pass takes line r of every heading, and the
        // month column stays blank until the last line, next to the rule.
        for (std::size_t r = 0; r < 8; ++r) {
            std::vector<std::string> f{r == 7 ? TextField("Month") : std::string(kTextField, ' ')};
            for (const auto& h : heads) f.push_back(h[r]);
            lines.push_back(JoinFields(f));
        }
        // One dashed field per output plus one for the month column; with 3 outputs that makes 4.
        lines.push_back(JoinFields(std::vector<std::string>(static_cast<std::size_t>(count) + 1,
                                                            std::string(kTextField, '-'))));
        const auto& outputs = AirSystem().Outputs();
        for (int m = 1; m <= 12; ++m) {
            std::vector<std::string> f{TextField(names_.MonthNames(m).substr(0, 3))};
            for (int p = 1; p <= count; ++p)
                f.push_back(
                    TextField(TextValue(Display(SumMonthValues(outputs, m, p),
                                                (*labels)[static_cast<std::size_t>(p - 1)].unit))));
            lines.push_back(JoinFields(f));
        }
    });
}

// Looks up label and unit for the outputs of the loaded system, in output order. Callers take
// entry p - 1 for output p, so the order of the ids must be kept. An empty optional means the
// labels could not be had, and callers check for it before use.
std::optional<std::vector<OutputLabel>> CSysReports::SystemOutputLabels(bool hourly) {
    const auto& g = AirSystem().General();
    std::vector<int> ids;
    for (int i = 1; i <= g.OutputCount(); ++i) ids.push_back(g.OutputFlag(i));
    return LookupOutputLabels(s_.paths.g_szProgramDataDb, ids, hourly);
}

// Shared frame of the air-system builders: creates the report object on the driver's viewer, lends
// it the driver's caption, selection and options, and lets run do the writing. The selection is
// the driver's own recordset, so the run moves its position. The driver must already have a
// viewer.
bool RunAirSystemReports(ReportBuildRequest& request,
                         const std::function<bool(CSysReports&, CIDOReport&)>& run) {
    CIDOReport& driver = request.driver;
    frmReport& viewer = *driver.Viewer();
    CSysReports rep(driver.State(), viewer);
    // Without a window to write on there is nothing to show, which is what false tells the driver.
    if (!rep.Attach(viewer.Scrivane1)) return false;
    rep.SetLemvor(driver.Lemvor());
    rep.SetDataObject(driver.Selection());
    rep.SetReportOptions(&driver.Options());
    if (!run(rep, driver)) return false;  // the run's end told the viewer
    // The report object is local and ends with this function, so its document is handed to the
    // driver first; the viewer can then go on showing it.
    driver.AdoptDocument(rep.TakeDocument());
    return true;
}

// Supplies what the design run needs beyond the shared frame, before starting it: the common data
// that CopyCommonData requires, and the section bodies, whose absence would turn the tables into
// "not available" paragraphs.
bool BuildAirSystemDesign(ReportBuildRequest& request) {
    return RunAirSystemReports(request, [](CSysReports& rep, CIDOReport& driver) {
        rep.SetCommonData(driver.CommonData());
        rep.SetDesignBodies(&driver.Bodies());
        rep.MakeSystemsDesign();
        return true;
    });
}

// Needs neither common data nor design bodies, as the simulation run reads its results from the
// loaded air system.
bool BuildAirSystemSimulation(ReportBuildRequest& request) {
    return RunAirSystemReports(request, [](CSysReports& rep, CIDOReport&) {
        rep.MakeSystemSimulation();
        return true;
    });
}

}  // namespace m44::qzt
