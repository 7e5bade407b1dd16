// The report options dialog, headless: captions by section title, choices stored on Generate,
// a day beyond its month refused with the dialog left open, Cancel storing nothing.
#include "app/reports/frmReportOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::qzt {
namespace {

using forms::testing::FormDriver;
using forms::testing::FormTestHost;

TEST(frmReportOptions, SimulationChoicesAreStoredOnGenerate) {
    FormTestHost t;
    ReportOptions o;
    o.SetReportKind(rokSystemSimulation);
    o.SystemSimulation().Outputs().Add(101, "Supply Airflow (CFM)", 13, 13);
    o.SystemSimulation().Outputs().Add(205, "Cooling Coil Load (kBTU)", 4, 27);
    ReportOptionsDialog dialog = MakeReportOptionsDialog(t.Host());
    t.OnModal("frmReportOptions", [&t](FormDriver& d) {
        EXPECT_EQ(d.form().Caption(), "Report Options");
        EXPECT_EQ(d.Caption("chkTable3"), "Unmet Load Report");
        EXPECT_EQ(d.Caption("chkTable4"), "Zone Temperature Report");
        d.Check("chkTable0");
        d.Check("chkText2");
        d.SelectIndex("cboGraphOutput0", 2);
        d.SelectIndex("cboStartMonth2", 1);  // February
        d.EnterText("cboStartDay2", "30");
        d.SelectIndex("cboEndMonth2", 0);
        d.EnterText("cboEndDay2", "2");
        d.Check("chkPrintWithoutPreview");
        // February 30 is refused and the dialog stays open.
        t.Boxes().Expect("The day 30 does not exist in February.", vbOK);
        d.Click("cmdGenerate");
        EXPECT_TRUE(d.form().Visible()) << "still open";
        d.SelectIndex("cboStartMonth2", 11);  // December
        d.Click("cmdGenerate");
    });
    EXPECT_EQ(dialog(o), 1);
    auto& s = o.SystemSimulation();
    EXPECT_TRUE(s.TableSelected(0));
    EXPECT_TRUE(s.TextSelected(2));
    EXPECT_EQ(s.GraphOutput(0), 205);
    EXPECT_EQ(s.GraphOutput(1), 0);
    EXPECT_EQ(s.StartMonth(2), 12);
    EXPECT_EQ(s.StartDay(2), 30);
    EXPECT_EQ(s.EndMonth(2), 1);
    EXPECT_EQ(s.EndDay(2), 2);
    EXPECT_TRUE(o.PrintWithoutPreview());
}

TEST(frmReportOptions, DesignChoicesAndCancel) {
    FormTestHost t;
    ReportOptions o;
    o.SetReportKind(rokSystemDesign);
    ReportOptionsDialog dialog = MakeReportOptionsDialog(t.Host());
    t.OnModal("frmReportOptions", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("chkTable4"), "Space Design Load Summary");
        EXPECT_EQ(d.Caption("chkTable8"), "Ventilation Sizing Summary");
        EXPECT_EQ(d.form().Find("chkGraph0"), nullptr) << "the sizing summary has no graph";
        EXPECT_NE(d.form().Find("chkGraph7"), nullptr);
        d.Check("chkPeak4", false);
        d.SelectIndex("cboMonth4", 7);  // July (entry 0 is the heating design month)
        d.EnterText("txtHour4", "15");
        d.Check("chkTable7");
        d.Check("chkGraph7");
        d.Click("cmdGenerate");
    });
    EXPECT_EQ(dialog(o), 1);
    EXPECT_FALSE(o.SystemDesign().ForPeakHour(4));
    EXPECT_EQ(o.SystemDesign().Month(4), 7);
    EXPECT_EQ(o.SystemDesign().Hour(4), 15);
    EXPECT_TRUE(o.SystemDesign().GraphSelected(7));
    t.OnModal("frmReportOptions", [](FormDriver& d) {
        d.Check("chkTable0");
        d.Click("cmdCancel");
    });
    EXPECT_EQ(dialog(o), 2);
    EXPECT_FALSE(o.SystemDesign().TableSelected(0));
    // Escape closes the dialog as Cancel does, keeping nothing.
    t.OnModal("frmReportOptions", [](FormDriver& d) {
        d.Check("chkTable0");
        d.Escape();
        EXPECT_FALSE(d.form().Visible()) << "Escape left the dialog open";
    });
    EXPECT_EQ(dialog(o), 2);
    EXPECT_FALSE(o.SystemDesign().TableSelected(0));
}

// Generate with no report ticked, of any kind, says so and leaves the dialog open (it opened
// an empty viewer); one ticked box is enough.
TEST(frmReportOptions, GenerateWithNoReportTickedSaysSo) {
    for (int kind = rokWeather; kind <= rokBuilding; ++kind) {
        SCOPED_TRACE(kind);
        FormTestHost t;
        ReportOptions o;
        o.SetReportKind(kind);
        ReportOptionsDialog dialog = MakeReportOptionsDialog(t.Host());
        t.OnModal("frmReportOptions", [&](FormDriver& d) {
            const int n = static_cast<int>(frmReportOptions::TableTitles(kind).size());
            std::string last;
            for (const char* box : {"chkTable", "chkGraph", "chkText"})
                for (int i = 0; i < n; ++i)
                    if (const std::string name = box + std::to_string(i);
                        d.form().Find(name) && d.form().Find(name)->Enabled()) {
                        d.Check(name, false);
                        last = name;
                    }
            t.Boxes().Expect("No report was selected.", vbOK);
            d.Click("cmdGenerate");
            EXPECT_TRUE(d.form().Visible()) << "the dialog closed";
            d.Check(last);
            d.Click("cmdGenerate");
        });
        EXPECT_EQ(dialog(o), 1);
    }
}

TEST(frmReportOptions, EveryKindOffersEveryIndexTheReportsRead) {
    for (int kind = rokWeather; kind <= rokBuilding; ++kind) {
        ReportOptions o;
        EXPECT_EQ(frmReportOptions::TableTitles(kind).size(),
                  static_cast<std::size_t>(
                      kind == rokWeather ? 8 : o.PartOfKind(kind)->LastReportIndex() + 1))
            << kind;
    }
}

// The caption a check box shows: "&x" shows x (the access key), "&&" one ampersand.
std::string Shown(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// The dialog of every report kind, as it opens.
void ForEachKind(const std::function<void(int, const frmReportOptions&)>& check) {
    for (int kind = rokWeather; kind <= rokBuilding; ++kind) {
        SCOPED_TRACE(kind);
        FormTestHost t;
        ReportOptions o;
        o.SetReportKind(kind);
        const frmReportOptions form(t.Host(), o);
        check(kind, form);
    }
}

// Every report box shows its report's title as it stands: "Annual HVAC & Non-HVAC Cost
// Totals" showed "Annual HVAC _Non-HVAC Cost Totals", its ampersand taken for an access key.
TEST(frmReportOptions, ReportBoxesShowTheirTitlesAsTheyStand) {
    ForEachKind([](int kind, const frmReportOptions& form) {
        const auto titles = frmReportOptions::TableTitles(kind);
        for (std::size_t i = 0; i < titles.size(); ++i)
            EXPECT_EQ(Shown(form.Find("chkTable" + std::to_string(i))->Caption()), titles[i]);
    });
}

// Every month, day and choice box has its caption on its row, left of it: the hourly
// report's from/to pair and the three graph-line lists stood bare beside unrelated reports.
// The lists are lists (typing is no choice here, and an edit box showed a long entry's end).
TEST(frmReportOptions, EveryBoxIsCaptionedOnItsRow) {
    ForEachKind([](int, const frmReportOptions& form) {
        for (const forms::Control* c : form.Controls()) {
            const auto* list = dynamic_cast<const forms::ComboBox*>(c);
            if (!list && !dynamic_cast<const forms::TextBox*>(c)) continue;
            SCOPED_TRACE(c->Name());
            if (list) {
                EXPECT_EQ(list->Style(), 2);
            }
            bool captioned = false;
            for (const forms::Control* l : form.Controls())
                if (dynamic_cast<const forms::Label*>(l) && !l->Caption().empty() &&
                    l->Left() + l->Width() <= c->Left() && l->Top() < c->Top() + c->Height() &&
                    l->Top() + l->Height() > c->Top())
                    captioned = true;
            EXPECT_TRUE(captioned);
        }
    });
}

// Tab reads the dialog as its user does: down the reports on the left, row by row (a
// report's Graph and Text File boxes after it), then down the choices on the right, then
// what stands below both; it never zig-zags between the two columns.
TEST(frmReportOptions, TabGoesDownTheReportsThenDownTheChoicesBesideThem) {
    for (int kind = rokWeather; kind <= rokBuilding; ++kind) {
        SCOPED_TRACE(kind);
        FormTestHost t;
        ReportOptions o;
        o.SetReportKind(kind);
        ReportOptionsDialog dialog = MakeReportOptionsDialog(t.Host());
        t.OnModal("frmReportOptions", [&](FormDriver& d) {
            const forms::Form& f = d.form();
            // A control's place on the dialog, whatever frames hold it.
            auto place = [&f](const forms::Control& c) {
                int left = 0, top = 0;
                for (const forms::Control* k = &c; k && k != &f; k = k->Container()) {
                    left += k->Left();
                    top += k->Top();
                }
                return std::pair{left, top};
            };
            const int rows = static_cast<int>(frmReportOptions::TableTitles(kind).size());
            const int reportsBottom = place(*f.Find("chkTable" + std::to_string(rows - 1))).second;
            const int rightColumn = place(*f.Find("cmdCancel")).first / 2;
            d.Focus("chkTable0");
            std::vector<std::pair<int, int>> upper;  // the two columns' stops, column then top
            bool below = false;
            for (int i = 0; i < 80 && f.ActiveControl() != f.Find("cmdGenerate"); ++i) {
                const auto [left, top] = place(*f.ActiveControl());
                SCOPED_TRACE(f.ActiveControl()->Name());
                if (top > reportsBottom + 100) {
                    below = true;
                } else {
                    EXPECT_FALSE(below) << "back up beside the reports after what is below them";
                    upper.emplace_back(left >= rightColumn ? 1 : 0, top);
                }
                d.Tab();
            }
            ASSERT_EQ(f.ActiveControl(), f.Find("cmdGenerate"));
            ASSERT_GT(upper.size(), 2u);
            EXPECT_TRUE(std::is_sorted(upper.begin(), upper.end()))
                << "Tab went from one column to the other and back, or up a column";
            EXPECT_EQ(upper.back().first, 1) << "the choices on the right were not reached";
            d.Click("cmdCancel");
        });
        EXPECT_EQ(dialog(o), 2);
    }
}

// A report's Graph box follows the report: off and greyed while the report is not ticked,
// taken off with it, and never stored for a report that is not produced (a ticked Graph of
// an unticked report was drawn all the same).
TEST(frmReportOptions, AGraphFollowsItsReport) {
    FormTestHost t;
    ReportOptions o;
    o.SetReportKind(rokSystemSimulation);
    auto& s = o.SystemSimulation();
    // Saved choices of an earlier version: a graph of a report that is not ticked.
    s.SetTableSelected(0, false);
    s.SetGraphSelected(0, true);
    s.SetTableSelected(1, true);
    s.SetGraphSelected(1, true);
    ReportOptionsDialog dialog = MakeReportOptionsDialog(t.Host());
    t.OnModal("frmReportOptions", [](FormDriver& d) {
        const auto& graph0 = static_cast<const forms::CheckBox&>(*d.form().Find("chkGraph0"));
        const auto& graph1 = static_cast<const forms::CheckBox&>(*d.form().Find("chkGraph1"));
        EXPECT_FALSE(graph0.Enabled());
        EXPECT_EQ(graph0.Value(), 0);
        EXPECT_TRUE(graph1.Enabled());
        EXPECT_EQ(graph1.Value(), 1);
        d.Check("chkTable0");
        EXPECT_TRUE(graph0.Enabled());
        d.Check("chkGraph0");
        d.Check("chkTable0", false);
        EXPECT_FALSE(graph0.Enabled());
        EXPECT_EQ(graph0.Value(), 0) << "the graph went with its report";
        d.Check("chkTable1", false);
        d.Check("chkTable2");
        d.Click("cmdGenerate");
    });
    EXPECT_EQ(dialog(o), 1);
    EXPECT_FALSE(s.GraphSelected(0));
    EXPECT_FALSE(s.GraphSelected(1));
    EXPECT_TRUE(s.TableSelected(2));
}

}  // namespace
}  // namespace m44::qzt
