// The report options dialog: controls per report kind, filled from and stored into the options.
#include "app/reports/frmReportOptions.h"

#include <algorithm>
#include <charconv>

#include "app/core/AppState.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace forms;

namespace {

// Joins a base name and a number into a control name: "chkTable" and 3 give "chkTable3". Build
// names the controls this way and Chk, Cbo and Txt look them up by it, so a name changed in one
// place must change in all.
std::string Idx(const std::string& name, int i) { return name + std::to_string(i); }

// A whole number typed into a day or hour box; -1 for anything else.
int ReadWhole(const std::string& text) {
    const std::string t = Trim(text);
    int v = -1;
    // The read must use up the whole trimmed text: " 7 " gives 7, while "12a" stops at the letter
    // and an empty box reads nothing, so both give -1. A leading minus is accepted, so "-5" gives
    // -5 and callers still have to check the range.
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && p == t.data() + t.size() ? v : -1;
}

}  // namespace

// A title's position is its report number: it numbers the chkTable box and is the index passed to
// the options. The length of the list also sets the rows in Build and the loops in Fill and Store.
// An unknown kind has no titles and so no rows.
std::vector<std::string> frmReportOptions::TableTitles(int kind) {
    switch (kind) {
        case rokWeather:
            return {
                "Design Weather Parameters & MSHGs",    "Cooling Design Temperature Profiles",
                "Design Temperature Profile",           "Design Solar Flux and Heat Gain Profiles",
                "Simulation Weather Summary",           "Simulation Weather Profiles",
                "Simulation Weather Temperature Graph", "Simulation Weather Solar Graph"};
        // Positions 4 to 7 are used as fixed numbers in Build, Fill and Store: 4 has the peak hour
        // choices, 5 to 7 have month ranges. A title inserted before them would tie those controls
        // to the wrong reports.
        case rokSystemDesign:
            return {"Air System Sizing Summary",
                    "Zone Sizing Summary",
                    "Air System Design Load Summary",
                    "Zone Design Load Summary",
                    "Space Design Load Summary",
                    "Hourly Air System Design Day Loads",
                    "Hourly Zone Loads",
                    "System Psychrometrics",
                    "Ventilation Sizing Summary"};
        case rokPlantDesign:
            return {"Cooling Plant Sizing Summary", "Heating Plant Sizing Summary",
                    "Hourly Chiller Load Profiles"};
        // Both simulation lists must begin with the monthly, daily and hourly results, because the
        // text file boxes and the graph line choices are tied to rows 0 to 2.
        case rokSystemSimulation:
            return {"Monthly Simulation Results", "Daily Simulation Results",
                    "Hourly Simulation Results", "Unmet Load Report", "Zone Temperature Report"};
        case rokPlantSimulation:
            return {"Monthly Simulation Results", "Daily Simulation Results",
                    "Hourly Simulation Results", "Unmet Load Report"};
        case rokBuilding:
            return {"Annual Cost Summary",
                    "Annual Energy and Emissions Summary",
                    "Annual Component Costs",
                    "Annual Energy Costs",
                    "Annual HVAC & Non-HVAC Cost Totals",
                    "Energy Budget by System Component",
                    "Energy Budget by Energy Source",
                    "Monthly Component Costs",
                    "Monthly Energy Costs",
                    "Monthly Energy Use by Component",
                    "Monthly Energy Use by Energy Type",
                    "Billing Details",
                    "Hourly Use Profiles",
                    "Use Profiles",
                    "Hourly Use Profile Text File"};
        default:
            return {};
    }
}

// Runs parallel to TableTitles: entry i belongs to table i. Build looks only at whether an entry
// is empty, and then adds no graph box; the caption it shows is the plain word "Graph". The list
// may be shorter than the table list.
std::vector<std::string> frmReportOptions::GraphTitles(int kind) {
    switch (kind) {
        case rokSystemDesign:
            return {"",
                    "",
                    "",
                    "",
                    "",
                    "Hourly Air System Design Day Loads",
                    "Hourly Zone Design Day Loads",
                    "Psychrometric Analysis",
                    ""};
        case rokPlantDesign:
            return {"", "", "Chiller Design Day Loads"};
        case rokSystemSimulation:
        case rokPlantSimulation:
            return {"Monthly Simulation Results", "Daily Simulation Results",
                    "Hourly Simulation Results"};
        default:
            return {};
    }
}

frmReportOptions::frmReportOptions(UiHost& host, ReportOptions& options)
    : Form(host, "frmReportOptions"), o_(options), kind_(options.ReportKind()) {
    // Build has to come first, since Fill finds the controls by name and sets their values.
    Build();
    Fill();
}

// Gives the two simulation kinds one shared type, so Fill and Store handle both with the same
// code. Every kind other than rokSystemSimulation gets the plant options, so call it only for a
// simulation kind. The cast gives both branches of the conditional a common type.
SimulationOptionsBase& frmReportOptions::Simulation() const {
    return kind_ == rokSystemSimulation ? static_cast<SimulationOptionsBase&>(o_.SystemSimulation())
                                        : o_.PlantSimulation();
}

// The named box must exist and be a check box, as the result of Find is used directly. Where a box
// is present only on some rows, callers ask Find first.
CheckBox& frmReportOptions::Chk(const std::string& name, int index) const {
    return static_cast<CheckBox&>(*Find(Idx(name, index)));
}
// A negative index means the name carries no number: "cboBilling" is looked up as it stands, while
// "cboMonth" with 5 becomes "cboMonth5".
ComboBox& frmReportOptions::Cbo(const std::string& name, int index) const {
    return static_cast<ComboBox&>(*Find(index < 0 ? name : Idx(name, index)));
}
TextBox& frmReportOptions::Txt(const std::string& name, int index) const {
    return static_cast<TextBox&>(*Find(index < 0 ? name : Idx(name, index)));
}

// Adds a month list and, if wanted, a day box beside it. The number goes last: prefix "cboStart"
// with index 2 gives "cboStartMonth2" and "cboStartDay2", and index -1 gives "cboStartMonth". The
// day box is a text box in spite of its prefix, so it is read through Txt.
void frmReportOptions::AddDate(const std::string& prefix, int index, int left, int top,
                               bool withDay) {
    auto& m = Add<ComboBox>(index < 0 ? prefix + "Month" : Idx(prefix + "Month", index), left, top,
                            1400, 315)
                  .In(*choices_);
    m.Style(2);
    // The names go in calendar order, so list position is month number minus one. Fill and Store
    // convert by that rule.
    for (const char* name : kMonthNames) m.AddItem(name);
    if (withDay)
        Add<TextBox>(index < 0 ? prefix + "Day" : Idx(prefix + "Day", index), left + 1460, top, 500,
                     315)
            .In(*choices_);
}

namespace {

// A report title as a check box caption: an ampersand is a letter of the title, not an
// access-key marker ("Annual HVAC & Non-HVAC Cost Totals" showed an underlined blank).
std::string LiteralCaption(const std::string& title) {
    std::string out;
    // Doubles each ampersand, so "HVAC & Non-HVAC" becomes "HVAC && Non-HVAC" and is drawn with a
    // single one.
    for (char c : title) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

// The right-hand column of choices stands at kChoicesLeft; within it a caption, then its
// controls.
constexpr int kChoicesLeft = 6000, kRightLabel = 100, kRightControls = 2550;

}  // namespace

void frmReportOptions::AddRightLabel(const std::string& name, int top, const std::string& caption,
                                     int width) {
    // Callers pass the same top as the control on that row; the extra 30 sets the caption a little
    // lower, level with the text in the control.
    Add<Label>(name, kRightLabel, top + 30, width, 255).Caption(caption).In(*choices_);
}

// Creates the controls for this report kind but gives them no stored values. The two column frames
// come first, because later controls are placed inside them and take positions relative to them.
void frmReportOptions::Build() {
    Caption("Report Options").ClientSize(11700, 7200).BorderStyle(3);
    const auto tables = TableTitles(kind_);
    const auto graphs = GraphTitles(kind_);
    const int rows = static_cast<int>(tables.size());
    reports_ = &Add<Frame>("fraReports", 0, 0, kChoicesLeft, 120 + 360 * rows);
    // The height here is provisional; it is set again once all the choices have been added.
    choices_ = &Add<Frame>("fraChoices", kChoicesLeft, 0, 11700 - kChoicesLeft, 120);
    for (Frame* column : {reports_, choices_}) column->BorderStyle(0);
    int top = 120;
    for (std::size_t i = 0; i < tables.size(); ++i, top += 360) {
        // The click handler below keeps its own copy of this number, since it runs long after the
        // loop has ended.
        const int index = static_cast<int>(i);
        auto& table = Add<CheckBox>(Idx("chkTable", index), 120, top, 3600, 255)
                          .Caption(LiteralCaption(tables[i]))
                          .In(*reports_);
        // The size test guards the shorter lists: a system simulation has five tables but three
        // graph entries, and weather and building reports have none.
        if (i < graphs.size() && !graphs[i].empty()) {
            auto& graph = Add<CheckBox>(Idx("chkGraph", index), 3800, top, 1000, 255)
                              .Caption("Graph")
                              .In(*reports_);
            // A report's graph is part of that report: without the report ticked there is
            // no graph to tick, and unticking the report takes its graph along.
            graph.SetEnabled(false);
            table.OnClick.Connect([this, index] {
                const bool on = Chk("chkTable", index).Value() == 1;
                CheckBox& g = Chk("chkGraph", index);
                if (!on) g.Value(0);
                g.SetEnabled(on);
            });
        }
        // Unlike the graph box, the text file box does not depend on the report's own box: either
        // can be ticked alone, and Store saves them separately.
        if ((kind_ == rokSystemSimulation || kind_ == rokPlantSimulation) && i <= 2)
            Add<CheckBox>(Idx("chkText", index), 4900, top, 1000, 255)
                .Caption("Text File")
                .In(*reports_);
    }
    const int right = kRightControls;
    if (kind_ == rokSystemDesign) {
        // The space design load summary's hour, and the design-day months of the hourly
        // reports.
        Add<CheckBox>("chkPeak4", right, 120, 2800, 255).Caption("Peak hour").In(*choices_);
        AddRightLabel("lblSpaceTime", 420, "Space summary month, hour:");
        auto& m4 = Add<ComboBox>("cboMonth4", right, 420, 1400, 315).In(*choices_);
        m4.Style(2);
        // The extra first entry shifts the months by one, so here the list position equals the
        // month number: 0 is heating design and 1 the first month. Fill and Store therefore pass
        // this value through without the usual plus or minus one.
        m4.AddItem("Heating design");
        for (const char* name : kMonthNames) m4.AddItem(name);
        Add<TextBox>("txtHour4", right + 1460, 420, 500, 315).In(*choices_);
        AddRightLabel("lblDesignMonthsHead", 840, "Design-day months, from and to:", 5000);
        const char* rows[] = {"Hourly system loads:", "Hourly zone loads:", "Psychrometrics:"};
        // i is the report number, so the controls become "cboMonth5" and "cboEndMonth5" up to 7.
        // The rows stand at 1200, 1560 and 1920.
        for (int i = 5; i <= 7; ++i) {
            const int y = 1200 + 360 * (i - 5);
            AddRightLabel(Idx("lblDesignMonths", i), y, rows[i - 5]);
            AddDate("cbo", i, right, y, false);
            AddDate("cboEnd", i, right + 1460, y, false);
        }
    } else if (kind_ == rokPlantDesign) {
        AddRightLabel("lblChillerFrom", 120, "Chiller profiles from:");
        // Number 2 is the position of the chiller load profiles in TableTitles.
        AddDate("cbo", 2, right, 120, false);
        AddRightLabel("lblChillerTo", 480, "Chiller profiles to:");
        AddDate("cboEnd", 2, right, 480, false);
    } else if (kind_ == rokSystemSimulation || kind_ == rokPlantSimulation) {
        AddRightLabel("lblDailyMonth", 120, "Daily results month:");
        // Number 1 is the daily report, which needs a month but no day; number 2, the hourly
        // report, takes full dates. The monthly report has no date controls.
        AddDate("cboStart", 1, right, 120, false);
        AddRightLabel("lblHourlyFrom", 480, "Hourly results from:");
        AddDate("cboStart", 2, right, 480, true);
        AddRightLabel("lblHourlyTo", 840, "Hourly results to:");
        AddDate("cboEnd", 2, right, 840, true);
        // The graph lines get a block of their own, wide enough for the longest output name.
        const int y0 = 120 + 360 * static_cast<int>(tables.size()) + 240;
        // These controls stay on the form itself, not in a column, because they run across both.
        // With five tables the block starts at 120 + 1800 + 240 = 2160, below the reports frame,
        // which ends at 1920.
        Add<Label>("lblGraphOutputs", 120, y0, 8000, 255)
            .Caption("Variables drawn on the monthly, daily and hourly graphs:");
        for (int g = 0; g <= 2; ++g) {
            const int y = y0 + 330 + 360 * g;
            Add<Label>(Idx("lblGraphOutput", g), 240, y + 30, 1200, 255)
                .Caption("Line " + std::to_string(g + 1) + ":");
            auto& c = Add<ComboBox>(Idx("cboGraphOutput", g), 1500, y, 6400, 315);
            c.Style(2);
            // Takes position 0, so that the outputs Fill appends stand at positions 1, 2, 3 and
            // match the numbering of Outputs().Item.
            c.AddItem("(none)");
        }
    } else if (kind_ == rokBuilding || kind_ == rokWeather) {
        AddRightLabel("lblFrom", 120,
                      kind_ == rokBuilding ? "Hourly profiles from:" : "Period from:");
        AddDate("cboStart", -1, right, 120, true);
        AddRightLabel("lblTo", 480, kind_ == rokBuilding ? "Hourly profiles to:" : "Period to:");
        AddDate("cboEnd", -1, right, 480, true);
        if (kind_ == rokBuilding) {
            // The order must match kEnergyCodes entry for entry, since Fill and Store turn a list
            // position into a code through that table.
            const char* energies[] = {
                "Electric",     "Natural Gas",         "Fuel Oil", "Propane", "Remote Hot Water",
                "Remote Steam", "Remote Chilled Water"};
            AddRightLabel("lblBilling", 960, "Billing details energy:");
            auto& billing = Add<ComboBox>("cboBilling", right, 960, 2800, 315).In(*choices_);
            AddRightLabel("lblProfile", 1320, "Use profiles energy:");
            auto& profile = Add<ComboBox>("cboProfile", right, 1320, 2800, 315).In(*choices_);
            for (ComboBox* c : {&billing, &profile}) {
                c->Style(2);
                for (const char* e : energies) c->AddItem(e);
            }
        }
    }
    // The column of choices is as tall as what it holds.
    int choicesBottom = 0;
    // Takes the lowest edge among the frame's controls. For a simulation that is the "to" date at
    // 840 + 315 = 1155, which makes the frame 1215 high.
    for (const Control* c : ChildrenOf(choices_))
        choicesBottom = std::max(choicesBottom, c->Top() + c->Height());
    choices_->SetHeight(choicesBottom + 60);
    // Stands below the longest list: the 15 building reports end at 120 + 360 * 15 = 5520.
    Add<CheckBox>("chkPrintWithoutPreview", 120, 6300, 3600, 255).Caption("Print without preview");
    auto& gen = Add<CommandButton>("cmdGenerate", 8700, 6600, 1300, 400).Caption("&Generate");
    auto& cancel = Add<CommandButton>("cmdCancel", 10200, 6600, 1300, 400).Caption("Cancel");
    // Escape closes the dialog as Cancel does.
    cancel.Cancel(true);
    // When Store refuses the input, the dialog stays open with what the user typed. The result is
    // set before Hide, because hiding ends the modal Show and the caller then reads it.
    gen.OnClick.Connect([this] {
        if (!Store()) return;
        result_ = 1;
        Hide();
    });
    // Leaves the options as they were, since only Store writes to them.
    cancel.OnClick.Connect([this] {
        result_ = 2;
        Hide();
    });
}

// The energy codes of the building choices, in the order of their lists.
static const std::int16_t kEnergyCodes[] = {1, 3, 4, 5, 6, 7, 8};

// Copies the options into the controls. It is meant to run once per form: the simulation case
// appends the output names to lists that already hold "(none)", so a second run would list them
// twice.
void frmReportOptions::Fill() {
    const int n = static_cast<int>(TableTitles(kind_).size());
    // Month 1 selects position 0. A day of 0 means there is no day box to fill, as with the daily
    // results month.
    auto setDate = [&](const std::string& prefix, int index, int month, int day) {
        Cbo(prefix + "Month", index).ListIndex(month - 1);
        if (day > 0) Txt(prefix + "Day", index).Text(std::to_string(day));
    };
    switch (kind_) {
        case rokWeather: {
            auto& w = o_.Weather();
            for (int i = 0; i < n; ++i) Chk("chkTable", i).Value(w.ReportSelected(i) ? 1 : 0);
            setDate("cboStart", -1, w.StartMonth(), w.StartDay());
            setDate("cboEnd", -1, w.EndMonth(), w.EndDay());
            break;
        }
        case rokSystemDesign: {
            auto& d = o_.SystemDesign();
            for (int i = 0; i < n; ++i) {
                Chk("chkTable", i).Value(d.TableSelected(i) ? 1 : 0);
                // Only some rows have a graph box, hence the lookup first. A graph saved as
                // selected for an unselected report is shown unticked, in keeping with the rule in
                // Build.
                if (Find(Idx("chkGraph", i)))
                    Chk("chkGraph", i).Value(d.TableSelected(i) && d.GraphSelected(i) ? 1 : 0);
            }
            Chk("chkPeak", 4).Value(d.ForPeakHour(4) ? 1 : 0);
            Cbo("cboMonth", 4).ListIndex(d.Month(4));
            Txt("txtHour", 4).Text(std::to_string(d.Hour(4)));
            for (int i = 5; i <= 7; ++i) {
                // A stored start month of 0 would give position -1; it shows the first month
                // instead, and Store then saves it as 1.
                Cbo("cboMonth", i).ListIndex(d.Month(i) - 1 < 0 ? 0 : d.Month(i) - 1);
                Cbo("cboEndMonth", i).ListIndex(d.EndMonth(i) - 1);
            }
            break;
        }
        case rokPlantDesign: {
            auto& d = o_.PlantDesign();
            for (int i = 0; i < n; ++i) Chk("chkTable", i).Value(d.TableSelected(i) ? 1 : 0);
            Chk("chkGraph", 2).Value(d.TableSelected(2) && d.GraphSelected(2) ? 1 : 0);
            Cbo("cboMonth", 2).ListIndex(d.Month(2) - 1);
            Cbo("cboEndMonth", 2).ListIndex(d.EndMonth(2) - 1);
            break;
        }
        case rokSystemSimulation:
        case rokPlantSimulation: {
            SimulationOptionsBase& s = Simulation();
            for (int i = 0; i < n; ++i) Chk("chkTable", i).Value(s.Table(i) ? 1 : 0);
            for (int g = 0; g <= 2; ++g) {
                Chk("chkGraph", g).Value(s.Table(g) && s.Graph(g) ? 1 : 0);
                Chk("chkText", g).Value(s.Text(g) ? 1 : 0);
                auto& c = Cbo("cboGraphOutput", g);
                int pick = 0;
                // Outputs are counted from 1, and each is appended at its own number. The entry
                // whose flag equals the stored one is picked; if none matches, pick stays 0 and
                // "(none)" is shown.
                for (int k = 1; k <= s.Outputs().Count(); ++k) {
                    c.AddItem(s.Outputs().Item(k).label);
                    if (s.Outputs().Item(k).flag == s.GraphOutput(g)) pick = k;
                }
                c.ListIndex(pick);
            }
            setDate("cboStart", 1, s.StartMonthOf(1), 0);
            setDate("cboStart", 2, s.StartMonthOf(2), s.StartDayOf(2));
            setDate("cboEnd", 2, s.EndMonthOf(2), s.EndDayOf(2));
            break;
        }
        case rokBuilding: {
            auto& b = o_.Building();
            for (int i = 0; i < n; ++i) Chk("chkTable", i).Value(b.ReportSelected(i) ? 1 : 0);
            setDate("cboStart", -1, b.StartMonth(), b.StartDay());
            setDate("cboEnd", -1, b.EndMonth(), b.EndDay());
            // Looks the stored code up in the table: code 4 is at k = 2, "Fuel Oil". A code that
            // is not in the table leaves the list without a choice made here.
            for (int k = 0; k < 7; ++k) {
                if (kEnergyCodes[k] == b.BillingEnergyType()) Cbo("cboBilling").ListIndex(k);
                if (kEnergyCodes[k] == b.ProfileEnergyType()) Cbo("cboProfile").ListIndex(k);
            }
            break;
        }
        // An unknown kind has no controls of its own; only the print box below is filled.
        default:
            break;
    }
    static_cast<CheckBox&>(*Find("chkPrintWithoutPreview")).Value(o_.PrintWithoutPreview() ? 1 : 0);
}

// Works in two stages: all checks first, then the writing. Each refusal shows a message and
// returns false with the options untouched, so the user can correct the entry or cancel.
bool frmReportOptions::Store() {
    auto on = [&](const std::string& name, int i) { return Chk(name, i).Value() == 1; };
    // The reverse of setDate in Fill: position 0 gives month 1, and a list with nothing chosen
    // (-1) gives 0.
    auto month = [&](const std::string& prefix, int index) {
        return static_cast<std::int16_t>(Cbo(prefix + "Month", index).ListIndex() + 1);
    };
    auto day = [&](const std::string& prefix, int index) {
        return static_cast<std::int16_t>(ReadWhole(Txt(prefix + "Day", index).Text()));
    };
    // Dates first: a day beyond its month is refused before anything changes.
    struct Pending {
        std::string prefix;
        int index;
    };
    // Lists only the dates that have a day box. The design kinds choose whole months, and so does
    // the daily results month, so there is no day to check for them.
    std::vector<Pending> dates;
    if (kind_ == rokWeather || kind_ == rokBuilding) dates = {{"cboStart", -1}, {"cboEnd", -1}};
    if (kind_ == rokSystemSimulation || kind_ == rokPlantSimulation)
        dates = {{"cboStart", 2}, {"cboEnd", 2}};
    for (const auto& p : dates) {
        if (!ValidDate(month(p.prefix, p.index), day(p.prefix, p.index))) {
            // Quotes the text as typed, because unreadable input has become -1 by now. The max and
            // the remainder keep the index into the month names between 0 and 11 even when no
            // month is chosen.
            Host().MsgBox("The day " + Trim(Txt(p.prefix + "Day", p.index).Text()) +
                              " does not exist in " +
                              kMonthNames[std::max(0, month(p.prefix, p.index) - 1) % 12] + ".",
                          vbExclamation | vbOKOnly, kAppTitle);
            return false;
        }
    }
    if (kind_ == rokSystemDesign) {
        const int hour = ReadWhole(Txt("txtHour", 4).Text());
        // An empty or unreadable hour arrives as -1 and is refused here too. The check applies
        // whichever reports are ticked.
        if (hour < 0 || hour > 23) {
            Host().MsgBox("The hour must lie between 0 and 23.", vbExclamation | vbOKOnly,
                          kAppTitle);
            return false;
        }
    }
    const int n = static_cast<int>(TableTitles(kind_).size());
    // With no report ticked a run makes nothing (after its calculations): the user hears
    // so here, where a report can still be ticked, rather than meeting an empty viewer.
    bool any = false;
    // Find is asked first because many rows have no graph or text box. A ticked text file counts
    // by itself, without its report.
    for (const char* box : {"chkTable", "chkGraph", "chkText"})
        for (int i = 0; i < n; ++i)
            if (Find(Idx(box, i)) && on(box, i)) any = true;
    if (!any) {
        Host().MsgBox("No report was selected.", vbExclamation | vbOKOnly, kAppTitle);
        return false;
    }
    switch (kind_) {
        case rokWeather: {
            auto& w = o_.Weather();
            for (int i = 0; i < n; ++i) w.SetReportSelected(i, on("chkTable", i));
            w.SetStart(month("cboStart", -1), day("cboStart", -1));
            w.SetEnd(month("cboEnd", -1), day("cboEnd", -1));
            break;
        }
        case rokSystemDesign: {
            auto& d = o_.SystemDesign();
            for (int i = 0; i < n; ++i) {
                d.SetTableSelected(i, on("chkTable", i));
                // Applies the graph rule again on saving: a graph is stored as selected only
                // together with its table.
                if (Find(Idx("chkGraph", i)))
                    d.SetGraphSelected(i, on("chkTable", i) && on("chkGraph", i));
            }
            d.SetForPeakHour(4, on("chkPeak", 4));
            d.SetMonth(4, static_cast<std::int16_t>(Cbo("cboMonth", 4).ListIndex()));
            d.SetHour(4, static_cast<std::int16_t>(ReadWhole(Txt("txtHour", 4).Text())));
            for (int i = 5; i <= 7; ++i) {
                d.SetMonth(i, month("cbo", i));
                d.SetEndMonth(i, month("cboEnd", i));
            }
            break;
        }
        case rokPlantDesign: {
            auto& d = o_.PlantDesign();
            for (int i = 0; i < n; ++i) d.SetTableSelected(i, on("chkTable", i));
            d.SetGraphSelected(2, on("chkTable", 2) && on("chkGraph", 2));
            d.SetMonth(2, month("cbo", 2));
            d.SetEndMonth(2, month("cboEnd", 2));
            break;
        }
        case rokSystemSimulation:
        case rokPlantSimulation: {
            SimulationOptionsBase& s = Simulation();
            for (int i = 0; i < n; ++i) s.SetTableSelected(i, on("chkTable", i));
            for (int g = 0; g <= 2; ++g) {
                s.SetGraphSelected(g, on("chkTable", g) && on("chkGraph", g));
                s.SetTextSelected(g, on("chkText", g));
                const int pick = Cbo("cboGraphOutput", g).ListIndex();
                // Position 3 stores the flag of output 3; "(none)" or no choice stores 0. The test
                // also keeps Item from being asked for a number below 1.
                s.SetGraphOutput(g, pick > 0 ? s.Outputs().Item(pick).flag : 0);
            }
            // The daily report has no day box, so its start is stored as the first of the month.
            s.SetStart(1, month("cboStart", 1), 1);
            s.SetStart(2, month("cboStart", 2), day("cboStart", 2));
            s.SetEnd(2, month("cboEnd", 2), day("cboEnd", 2));
            break;
        }
        case rokBuilding: {
            auto& b = o_.Building();
            for (int i = 0; i < n; ++i) b.SetReportSelected(i, on("chkTable", i));
            b.SetStart(month("cboStart", -1), day("cboStart", -1));
            b.SetEnd(month("cboEnd", -1), day("cboEnd", -1));
            const int bi = Cbo("cboBilling").ListIndex(), pi = Cbo("cboProfile").ListIndex();
            // With nothing chosen the position is -1, which must not index the table; the stored
            // code is then kept. Position 2 gives code 4.
            if (bi >= 0) b.SetBillingEnergyType(kEnergyCodes[bi]);
            if (pi >= 0) b.SetProfileEnergyType(kEnergyCodes[pi]);
            break;
        }
        // An unknown kind does not get this far: with no titles, nothing can be ticked and the
        // check above has already returned.
        default:
            break;
    }
    o_.SetPrintWithoutPreview(static_cast<CheckBox&>(*Find("chkPrintWithoutPreview")).Value() == 1);
    return true;
}

// Returns a function that shows the dialog for the given options and gives 1 for Generate or 2 for
// Cancel. It holds the host by reference, so the host must outlive it. Each call makes a new form,
// filled from the options as they are then.
ReportOptionsDialog MakeReportOptionsDialog(UiHost& host) {
    return [&host](ReportOptions& options) {
        frmReportOptions form(host, options);
        form.Show(vbModal);
        // Read after the modal Show has returned and before the form is unloaded.
        const int result = form.Result();
        form.Unload();
        return result;
    };
}

}  // namespace m44::qzt
