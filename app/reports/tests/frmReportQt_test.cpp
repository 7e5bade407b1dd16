// The report viewer shown through the Qt view (offscreen): a section with a table and a
// graph on screen, zoomed and paged, saved as a screenshot beside the test output.
#include <gtest/gtest.h>

#include "app/reports/frmReport.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

TEST(ReportViewerQt, ShowsATableAndAGraph) {
    report::qt::EnsureApplication();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    report::qt::RegisterReportViews();
    m44::testing::TempDir dir;
    report::qt::QtEditorBackend backend;
    ReportViewerServices services;
    services.editorBackend = &backend;
    services.pictureRenderer = report::qt::MakeChartRenderer();
    frmReport viewer(t.Host(), services);
    viewer.Load();
    report::ReportDocument doc;
    doc.OnSetMargins.Connect([](float& l, float& tp, float& r, float& b, float& h, float& f) {
        l = r = b = 0.5f;
        tp = 1.0f;
        h = f = 0.25f;
    });
    ASSERT_TRUE(doc.AttachWindow(viewer.Scrivane1.hWnd(), &viewer));
    viewer.SetDocument(&doc);
    report::testing::WriteSampleSection(doc, dir.path().string(), "S.RTF", false, viewer.repGraph,
                                        30);
    bool ok = false;
    doc.LoadSection(1, ok);
    ASSERT_TRUE(ok);
    viewer.SetWindowState(0);
    viewer.ClientSize(12000, 11000);
    viewer.Show();
    t.Host().DoEvents();
    EXPECT_EQ(viewer.Scrivane1.Editor().PageCount(), 2);
    EXPECT_EQ(report::qt::ScrivaneScrollPosition(t.Host(), viewer), 0);
    // Ctrl+End goes to the last page: the view scrolls to it.
    viewer.Scrivane1.UserKeyCode(35, forms::vbCtrlMask);
    t.Host().DoEvents();
    EXPECT_GT(report::qt::ScrivaneScrollPosition(t.Host(), viewer), 500);
    viewer.Scrivane1.UserKeyCode(36, forms::vbCtrlMask);
    viewer.Toolbar1.UserClickButton("cmdZoomOut");
    viewer.Toolbar1.UserClickButton("cmdZoomOut");
    t.Host().DoEvents();
    EXPECT_TRUE(forms::qt::SaveScreenshot(t.Host(), viewer, "report_viewer.png"));
    viewer.Unload();
}

}  // namespace
}  // namespace m44::qzt
