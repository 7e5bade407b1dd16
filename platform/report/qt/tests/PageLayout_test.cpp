// Tests of the page layout and of printing to PDF: page count as the viewer shows it,
// "Page k of N" on page k, repeated heading rows on a continued table, rows never split,
// blocks kept together, landscape pages, and graph texts as PDF text.
#include "platform/report/qt/PageLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "platform/forms/qt/testing/QtTestApp.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::report::qt {
namespace {

using m44::testing::TempDir;

QApplication& App() { return forms::qt::testing::TestApp(); }

class PageLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        testing::SetTestMargins(doc);
        doc.SetPictureRenderer(MakeChartRenderer());
        graph.SetClipboard(&slot);
    }
    TempDir dir;
    ReportDocument doc;
    PictureClipboard slot;
    Pego graph{"repGraph"};
};

TEST_F(PageLayoutTest, RowsNeverSplitAndHeadingRowsRepeat) {
    testing::WriteSampleSection(doc, dir.path().string(), "S.RTF", false, graph, 120);
    PageLayout layout(*doc.CurrentSection());
    ASSERT_GE(layout.PageCount(), 4);
    // The table runs over pages 1 to 3 at least; page 2 starts with the heading row.
    std::string page2 = layout.PageText(1);
    std::size_t body = page2.find("09:30AM\n") + 8;
    EXPECT_EQ(page2.substr(body, 15), "Month | Cooling") << page2;
    EXPECT_NE(page2.find("Page 2 of " + std::to_string(layout.PageCount())), std::string::npos);
    for (int p = 0; p < layout.PageCount(); ++p) {
        std::string text = layout.PageText(p);
        EXPECT_NE(text.find("Sample Report"), std::string::npos);
    }
}

// A heading in a narrow column breaks between its words, never inside one: the schedule
// report's 0.4-inch "Value" column read "Val" over "ue". Only a word wider than the whole
// cell is broken.
TEST_F(PageLayoutTest, CellTextBreaksBetweenWordsOnly) {
    struct Case {
        const char* text;
        double width;  // inches
        double size;   // points
        bool bold;
        std::vector<std::string> lines;
        double indent = 0;  // inches
    } cases[] = {
        {"Value", 0.4, 9, true, {"Value"}},
        {"Hour", 0.4, 9, true, {"Hour"}},
        {"Cooling Load", 0.6, 9, false, {"Cooling", "Load"}},
        {"Zone Sensible Load", 0.7, 8, true, {"Zone", "Sensible", "Load"}},
        {"Temperature", 0.3, 9, false, {}},  // wider than the cell: broken, checked below
        // The schedule report's first column: a word that fits the cell but not beside its
        // indent gives up the indent, not a letter ("Valu" over "e").
        {"Value", 0.4, 8, true, {"Value"}, 0.12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TableCell cell;
        cell.text = c.text;
        cell.width = c.width;
        cell.indent = c.indent;
        cell.align = Align::Centre;
        cell.format.size = c.size;
        cell.format.bold = c.bold;
        const std::vector<std::string> lines = CellLines(cell);
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines);
            continue;
        }
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const auto& l : lines) joined += l;
        EXPECT_EQ(joined, c.text);
    }
}

TEST_F(PageLayoutTest, AKeptBlockMovesWholeToTheNextPage) {
    bool ok = false;
    doc.BeginSection("K.RTF", dir.path().string(), "Keep", "P", "C", "Q", "1", 1, ok);
    doc.SetFontSize(10);
    // Fill most of the first page, then a block of ten lines that does not fit.
    int lines = 0;
    for (; lines < 52; ++lines) doc.AddParagraph("filler " + std::to_string(lines));
    doc.BeginBlock();
    for (int i = 0; i < 10; ++i) doc.AddParagraph("kept " + std::to_string(i));
    doc.SetBlockFlags(0x4000, true);
    doc.EndSection(true, 0);
    PageLayout layout(*doc.CurrentSection());
    ASSERT_EQ(layout.PageCount(), 2);
    EXPECT_EQ(layout.PageText(0).find("kept"), std::string::npos) << layout.PageText(0);
    EXPECT_EQ(layout.PageText(1).rfind("kept 0", 0), 0u) << layout.PageText(1);
}

TEST_F(PageLayoutTest, PrintedPdfMatchesTheViewersPages) {
    testing::WriteSampleSection(doc, dir.path().string(), "S.RTF", false, graph, 90);
    QtEditorBackend backend;
    int pages = backend.Paginate(*doc.CurrentSection());
    backend.SetPrintFile((dir / "out.pdf").string());
    std::string error;
    ASSERT_EQ(backend.Print(*doc.CurrentSection(), false, error), PrintOutcome::Printed) << error;
    auto pdf = dir / "out.pdf";
    // Kept beside the test output for a look at the pages.
    std::filesystem::copy_file(pdf, "report_sample.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(testing::PdfInfo(pdf)["Pages"], std::to_string(pages));
    for (int k = 1; k <= pages; ++k) {
        std::string text = testing::PdfText(pdf, k);
        EXPECT_NE(text.find("Page " + std::to_string(k) + " of " + std::to_string(pages)),
                  std::string::npos)
            << "page " << k << ":\n"
            << text;
        EXPECT_NE(text.find("Sample Report"), std::string::npos) << "page " << k;
    }
    // A data line keeps its value on its own line, at the value stop.
    std::string page1 = testing::PdfText(pdf, 1);
    std::size_t label = page1.find("Outdoor Temperature");
    ASSERT_NE(label, std::string::npos);
    std::string line = page1.substr(label, page1.find('\n', label) - label);
    EXPECT_NE(line.find("95.0 °F"), std::string::npos) << line;
    std::string page2 = testing::PdfText(pdf, 2);
    EXPECT_NE(page2.find("Month"), std::string::npos) << "heading row on the continued table";
    EXPECT_NE(page2.find("Heating"), std::string::npos);
    std::string all = testing::PdfText(pdf);
    for (const char* t : {"Monthly Loads", "Total Cooling", "Total Heating", "Load ( MBH )",
                          "95.0 °F", "Grid Head 4", "Right column text"})
        EXPECT_NE(all.find(t), std::string::npos) << t;
    auto size = testing::PdfPageSize(pdf, 1);
    EXPECT_NEAR(size.first, 612, 1);
    EXPECT_NEAR(size.second, 792, 1);
}

// The paper chosen in Print Setup is the paper of every later print, turned for a landscape
// report (every print went on Letter whatever was chosen).
TEST_F(PageLayoutTest, ThePaperChosenInPrintSetupIsThePaperPrintedOn) {
    testing::WriteSampleSection(doc, dir.path().string(), "S.RTF", false, graph, 5);
    QtEditorBackend backend;
    backend.SetPrintFile((dir / "a4.pdf").string());
    // The user picks A4 in the setup dialog's paper list and takes it with OK.
    bool picked = false;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            const int a4 = box->findText("A4");
            if (a4 < 0 || picked) continue;
            box->setCurrentIndex(a4);
            picked = true;
        }
        dialog->accept();
    };
    QTimer::singleShot(0, answer);
    std::string error;
    ASSERT_TRUE(backend.PrinterSetup(error)) << error;
    ASSERT_TRUE(picked) << "the setup dialog offers no A4";
    ASSERT_EQ(backend.Print(*doc.CurrentSection(), false, error), PrintOutcome::Printed) << error;
    auto size = testing::PdfPageSize(dir / "a4.pdf", 1);
    EXPECT_NEAR(size.first, 595, 1);
    EXPECT_NEAR(size.second, 842, 1);
    // The viewer's PDF file too, and a landscape report on the same paper turned.
    ASSERT_TRUE(backend.PrintToFile(*doc.CurrentSection(), (dir / "file.pdf").string(), error));
    size = testing::PdfPageSize(dir / "file.pdf", 1);
    EXPECT_NEAR(size.first, 595, 1);
    EXPECT_NEAR(size.second, 842, 1);
    ReportDocument wide;
    wide.SetPictureRenderer(MakeChartRenderer());
    testing::WriteSampleSection(wide, dir.path().string(), "W.RTF", true, graph, 3);
    ASSERT_TRUE(backend.PrintToFile(*wide.CurrentSection(), (dir / "wide.pdf").string(), error));
    size = testing::PdfPageSize(dir / "wide.pdf", 1);
    EXPECT_NEAR(size.first, 842, 1);
    EXPECT_NEAR(size.second, 595, 1);
}

TEST_F(PageLayoutTest, LandscapePagesAreWiderThanTall) {
    testing::WriteSampleSection(doc, dir.path().string(), "L.RTF", true, graph, 5);
    std::string error;
    ASSERT_TRUE(WriteSectionPdf(*doc.CurrentSection(), (dir / "l.pdf").string(), error)) << error;
    auto size = testing::PdfPageSize(dir / "l.pdf", 1);
    EXPECT_NEAR(size.first, 792, 1);
    EXPECT_NEAR(size.second, 612, 1);
}

TEST_F(PageLayoutTest, AFailedPdfWriteSaysSoAndLeavesNothing) {
    testing::WriteSampleSection(doc, dir.path().string(), "S.RTF", false, graph, 3);
    std::string error;
    EXPECT_FALSE(WriteSectionPdf(*doc.CurrentSection(), (dir / "no" / "x.pdf").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

}  // namespace
}  // namespace m44::report::qt
