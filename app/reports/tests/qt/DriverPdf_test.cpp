// Reports printed without preview through the program's own Qt printing, into a PDF file
// (print to file), and read back with pdftotext: the real page layout, not a recording.
#include <QApplication>

#include "app/reports/tests/ReportRunFixture.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/report/qt/ReportOutput.h"

namespace m44::qzt::testing {

class DriverPdf : public ReportRun {
  protected:
    void SetUp() override {
        report::qt::EnsureApplication();
        ReportRun::SetUp();
        qtBackend = std::make_unique<report::qt::QtEditorBackend>();
        pdf = base + "/printed.pdf";
    }
    void StartWithQtPrinting() {
        Start();
        qtBackend->SetPrintFile(pdf);
        services.viewer.editorBackend = qtBackend.get();
        services.viewer.pictureRenderer = report::qt::MakeChartRenderer();
        services.viewer.tempPath = [] { return std::string(); };
        services.optionsDialog = [](ReportOptions&) { return 1; };
        RegisterReportDriver(*state, services);
    }
    void TearDown() override {
        ReportRun::TearDown();  // the driver goes before the printing it was given
        qtBackend.reset();
    }
    // Made once the application exists: Qt's printer needs it.
    std::unique_ptr<report::qt::QtEditorBackend> qtBackend;
    std::string pdf;
};

TEST_F(DriverPdf, APrintedInputReportIsAPdfOfItsLaidOutPages) {
    StartWithQtPrinting();
    items::BoilerData b;
    b.New();
    b.SetGrossOutput(1000.0f);
    b.SetHotWaterFlow(100.0f);
    const auto i = SaveItem(b, state->paths.g_szBoilerFile, "Boiler 1");
    Run(1, rcBoilers, {static_cast<double>(i)}, /*preview=*/false);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << "nothing printed";
    EXPECT_EQ(viewerShown, 0);
    const auto info = report::testing::PdfInfo(pdf);
    EXPECT_EQ(info.at("Pages"), "1");
    const auto size = report::testing::PdfPageSize(pdf, 1);
    EXPECT_NEAR(size.first, 612, 1) << "letter, portrait";
    EXPECT_NEAR(size.second, 792, 1);
    const std::string text = report::testing::PdfText(pdf);
    report::testing::ExpectInOrder(
        text, {"Boiler Input Data", "Boiler 1", "Gross Output", "1000.0", "MBH", "Page 1 of 1"});
}

// A report of several pages: every page carries the header and its own page number.
TEST_F(DriverPdf, EveryPrintedPageHasItsNumber) {
    StartWithQtPrinting();
    std::vector<double> picked;
    for (int k = 1; k <= 12; ++k) {
        items::TowerData t;
        t.New();
        t.SetModelingMethod(KindFromStored<TowerModelingMethod>(k % 4));
        picked.push_back(SaveItem(t, state->paths.g_szTowerFile, "Tower " + std::to_string(k)));
    }
    Run(1, rcTowers, picked, /*preview=*/false);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const int pages = std::stoi(report::testing::PdfInfo(pdf).at("Pages"));
    ASSERT_GE(pages, 2);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        report::testing::ExpectInOrder(
            report::testing::PdfText(pdf, p),
            {"Cooling Tower Input Data",
             "Page " + std::to_string(p) + " of " + std::to_string(pages)});
    }
    report::testing::ExpectInOrder(report::testing::PdfText(pdf), {"Tower 1", "Tower 12"});
}

}  // namespace m44::qzt::testing
