// The report options dialog in the Qt view (offscreen), worked by clicks as the user works
// it: opened again over the choices of the run before, every report box of every report kind
// shows what the options hold, a click on a box ticks an unticked one and unticks a ticked
// one, and Generate takes what the boxes show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/reports/frmReportOptions.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

// What the options hold for report `i` of the dialog's kind.
bool Selected(ReportOptions& o, int i) {
    switch (o.ReportKind()) {
        case rokWeather:
            return o.Weather().ReportSelected(i);
        case rokSystemDesign:
            return o.SystemDesign().TableSelected(i);
        case rokPlantDesign:
            return o.PlantDesign().TableSelected(i);
        case rokSystemSimulation:
            return o.SystemSimulation().TableSelected(i);
        case rokPlantSimulation:
            return o.PlantSimulation().TableSelected(i);
        default:
            return o.Building().ReportSelected(i);
    }
}

void Select(ReportOptions& o, int i, bool on) {
    switch (o.ReportKind()) {
        case rokWeather:
            return o.Weather().SetReportSelected(i, on);
        case rokSystemDesign:
            return o.SystemDesign().SetTableSelected(i, on);
        case rokPlantDesign:
            return o.PlantDesign().SetTableSelected(i, on);
        case rokSystemSimulation:
            return o.SystemSimulation().SetTableSelected(i, on);
        case rokPlantSimulation:
            return o.PlantSimulation().SetTableSelected(i, on);
        default:
            return o.Building().SetReportSelected(i, on);
    }
}

template <class W>
W* WidgetOf(forms::UiHost& host, const forms::Form& f, const std::string& name) {
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(host, f));
    if (!win) return nullptr;
    win->FlushNow();
    forms::qt::ControlView* v = win->ViewOf(f.Find(name));
    return v ? qobject_cast<W*>(v->widget()) : nullptr;
}

TEST(ReportOptionsQt, ClicksOnTheReportBoxesOverTheLastRunsChoices) {
    report::qt::EnsureApplication();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    const ReportOptionsDialog dialog = MakeReportOptionsDialog(t.Host());
    int clicked = 0;
    for (int kind = rokWeather; kind <= rokBuilding; ++kind) {
        const int n = static_cast<int>(frmReportOptions::TableTitles(kind).size());
        for (int i = 0; i < n; ++i) {
            ReportOptions o;
            o.SetReportKind(kind);
            // The run before generated the first report and every third after it.
            for (int k = 0; k < n; ++k) Select(o, k, k % 3 == 0);
            const bool before = Selected(o, i);
            const std::string what =
                "kind " + std::to_string(kind) + ", report " + std::to_string(i) + " \"" +
                frmReportOptions::TableTitles(kind)[static_cast<size_t>(i)] + "\"";
            bool ran = false;
            QTimer::singleShot(0, [&] {
                forms::Form* f = t.Host().ActiveForm();
                ASSERT_TRUE(f && f->Name() == "frmReportOptions") << what;
                ran = true;
                for (int k = 0; k < n; ++k) {
                    auto* box = WidgetOf<QCheckBox>(t.Host(), *f, "chkTable" + std::to_string(k));
                    ASSERT_NE(box, nullptr) << what;
                    EXPECT_EQ(box->isChecked(), Selected(o, k))
                        << what << ": box " << k << " shows other than the options hold";
                }
                auto* box = WidgetOf<QCheckBox>(t.Host(), *f, "chkTable" + std::to_string(i));
                QTest::mouseClick(box, Qt::LeftButton, {},
                                  QPoint(box->fontMetrics().horizontalAdvance(box->text()) / 2 + 18,
                                         box->height() / 2));
                const auto& model =
                    static_cast<const forms::CheckBox&>(*f->Find("chkTable" + std::to_string(i)));
                EXPECT_EQ(model.Value() == 1, !before) << what << ": one click toggles once";
                EXPECT_EQ(box->isChecked(), !before) << what << ": the box shows the click";
                // Generate when something is ticked; else the dialog says so and stays.
                bool any = false;
                for (int k = 0; k < n; ++k)
                    any = any || static_cast<const forms::CheckBox&>(
                                     *f->Find("chkTable" + std::to_string(k)))
                                         .Value() == 1;
                if (!any) t.Boxes().Expect("No report was selected.", vbOK);
                QTest::mouseClick(WidgetOf<QPushButton>(t.Host(), *f, "cmdGenerate"),
                                  Qt::LeftButton);
                if (!any)
                    QTest::mouseClick(WidgetOf<QPushButton>(t.Host(), *f, "cmdCancel"),
                                      Qt::LeftButton);
            });
            const int result = dialog(o);
            ASSERT_TRUE(ran) << what;
            ++clicked;
            bool any = false;
            for (int k = 0; k < n; ++k) any = any || (k % 3 == 0) != (k == i);
            EXPECT_EQ(result, any ? 1 : 2) << what;
            if (any) {
                EXPECT_EQ(Selected(o, i), !before) << what << ": Generate takes the click";
            }
        }
    }
    EXPECT_GT(clicked, 40);
}

// A job's report run, then the options loaded for another project that has no saved choices
// yet (a new job): its dialog shows no report ticked, and a click on a report ticks it.
TEST(ReportOptionsQt, ANewProjectsDialogShowsNoneOfTheLastJobsTicks) {
    report::qt::EnsureApplication();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    const m44::testing::TempDir dir;
    const ReportOptionsDialog dialog = MakeReportOptionsDialog(t.Host());
    for (int kind = rokWeather; kind <= rokBuilding; ++kind) {
        const int n = static_cast<int>(frmReportOptions::TableTitles(kind).size());
        for (int i = 0; i < n; ++i) {
            const std::string what =
                "kind " + std::to_string(kind) + ", report " + std::to_string(i);
            ReportOptions o;
            o.SetDialog(dialog);
            o.SetReportKind(kind);
            // The first job: report i clicked and generated (the choices saved with the job).
            o.Load(
                (dir.path() / ("first" + std::to_string(kind) + "_" + std::to_string(i))).string());
            auto clickAndGenerate = [&](bool wantTicked) {
                QTimer::singleShot(0, [&] {
                    forms::Form* f = t.Host().ActiveForm();
                    ASSERT_TRUE(f && f->Name() == "frmReportOptions") << what;
                    for (int k = 0; k < n; ++k) {
                        auto* box =
                            WidgetOf<QCheckBox>(t.Host(), *f, "chkTable" + std::to_string(k));
                        ASSERT_NE(box, nullptr) << what;
                        EXPECT_FALSE(box->isChecked())
                            << what << ": box " << k << " ticked already";
                    }
                    auto* box = WidgetOf<QCheckBox>(t.Host(), *f, "chkTable" + std::to_string(i));
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
                    EXPECT_EQ(box->isChecked(), wantTicked) << what;
                    if (!box->isChecked()) {
                        t.Boxes().Expect("No report was selected.", vbOK);
                        QTest::mouseClick(WidgetOf<QPushButton>(t.Host(), *f, "cmdGenerate"),
                                          Qt::LeftButton);
                        QTest::mouseClick(WidgetOf<QPushButton>(t.Host(), *f, "cmdCancel"),
                                          Qt::LeftButton);
                        return;
                    }
                    QTest::mouseClick(WidgetOf<QPushButton>(t.Host(), *f, "cmdGenerate"),
                                      Qt::LeftButton);
                });
                int result = 0;
                o.ShowDialog(result);
                return result;
            };
            EXPECT_EQ(clickAndGenerate(true), 1) << what;
            ASSERT_TRUE(Selected(o, i)) << what;
            // The next job, new: nothing saved in its folder.
            o.Load(
                (dir.path() / ("next" + std::to_string(kind) + "_" + std::to_string(i))).string());
            EXPECT_EQ(clickAndGenerate(true), 1) << what << ": the click ticked the report";
            EXPECT_TRUE(Selected(o, i)) << what;
        }
    }
}

}  // namespace
}  // namespace m44::qzt
