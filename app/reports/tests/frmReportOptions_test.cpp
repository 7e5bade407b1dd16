// The report options dialog, headless: captions by section title, choices stored on Generate,
// a day beyond its month refused with the dialog left open, Cancel storing nothing.
#include "app/reports/frmReportOptions.h"

#include <gtest/gtest.h>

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
}

// Generate with no report ticked, of any kind, says so and leaves the dialog open (it opened
// an empty viewer); one ticked box, a graph alone too, is enough.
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
                    if (const std::string name = box + std::to_string(i); d.form().Find(name)) {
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

}  // namespace
}  // namespace m44::qzt
