// Tests of the report document model: the insertion point, tables, grids, blocks, breaks,
// the header and footer, events and the section files.
#include "platform/report/ReportDocument.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/report/Editor.h"
#include "platform/report/Graphs.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::report {
namespace {

using m44::testing::TempDir;

class ReportDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::SetTestMargins(doc);
        doc.SetPictureRenderer(renderer);
    }
    void Begin(const std::string& file = "T.RTF") {
        bool ok = false;
        doc.BeginSection(file, dir.path().string(), "Title", "Project", "Company", "QZT", "4.2", 1,
                         ok);
        ASSERT_TRUE(ok);
        long reset = 0;
        doc.ResetFormatting(reset);
        doc.SetFontName("Arial");
        doc.SetFontSize(8);
    }
    std::string Body() {
        std::string d = DumpSection(*doc.CurrentSection());
        return d.substr(d.find("BODY\n") + 5);
    }
    TempDir dir;
    ReportDocument doc;
    std::shared_ptr<testing::TestRenderer> renderer = std::make_shared<testing::TestRenderer>();
};

TEST_F(ReportDocumentTest, OmittedFontSizeAndColourKeepTheCurrentOnes) {
    Begin();
    doc.AddParagraph("plain", Missing, Missing, Missing, 0, Missing, 1024, 0, -1);
    doc.AddParagraph("given", std::string("Times New Roman"), 12, 0xFF0000, 2, Missing, 1, 0, -1);
    doc.AddParagraph("again plain", Missing, Missing, Missing, 0, Missing, -1, 0, -1);
    EXPECT_EQ(Body(),
              "  P left: [Arial 8]plain\n"
              "  P centre: [Times New Roman 12 b &HFF0000]given\n"
              "  P left: [Arial 8]again plain\n");
}

TEST_F(ReportDocumentTest, AnOpenLineTakesTheNextParagraphAtItsAlignment) {
    Begin();
    doc.AddParagraph("Project", Missing, 8, Missing, 0, Missing, 1024, 192, 0);
    doc.AddParagraph("05/17/2024", Missing, 8, Missing, 0, Missing, 2, 192, -1);
    doc.AddParagraph("next line", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    EXPECT_EQ(Body(),
              "  P left: [Arial 8]Project |right|05/17/2024\n"
              "  P left: [Arial 8]next line\n");
}

TEST_F(ReportDocumentTest, HeaderAndFooterHoldTitleDateAndPageFields) {
    Begin();
    doc.AddParagraph("body", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    testing::WriteHeaderFooter(doc);
    std::string d = DumpSection(*doc.CurrentSection());
    EXPECT_NE(d.find("HEADER\n"
                     "  P centre: [Arial 12 b &HFF0000]Title\n"
                     "  P left: [Arial 8]Project |right|05/17/2024\n"
                     "  P left: [Arial 8]Company |right|09:30AM\n"
                     "FOOTER\n"
                     "  P left: [Arial 8]QZT v.4.2 |right|Page {PAGE} of {NUMPAGES}\n"
                     "BODY\n"
                     "  P left: [Arial 8]body\n"),
              std::string::npos)
        << d;
    EXPECT_EQ(doc.CommandLog(), (std::vector<long>{740, 719, 740, 740, 752, 740}));
}

TEST_F(ReportDocumentTest, DataLinesPutTheirValuesAtOneTabStop) {
    Begin();
    doc.AddDataLine("Floor Area", "1200.0", std::string("ft²"), -1, 1, 1, 4, Missing, Missing,
                    Missing, 0, Missing, Missing, Missing, 2, 3.8, 0x80000000L, -1);
    doc.AddDataLine("Construction", "Brick", Missing, -1, 1, 1, 3.15);
    doc.AddDataLine("Warning", "High", std::string(""), -1, 1, 1, 4, Missing, Missing, Missing, 0,
                    Missing, Missing, 255.0);
    EXPECT_EQ(Body(),
              "  P left tabs 4L: [Arial 8]Floor Area\\t1200.0 ft²\n"
              "  P left tabs 3.15L: [Arial 8]Construction\\tBrick\n"
              "  P left tabs 4L: [Arial 8 &H0000FF]Warning\\tHigh\n");
}

TEST_F(ReportDocumentTest, BlockFlagsKeepABlockTogetherAndWithWhatFollows) {
    Begin();
    doc.AddParagraph("before", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.BeginBlock();
    doc.AddParagraph("a", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.AddParagraph("b", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.SetBlockFlags(0xC000, true);
    doc.AddParagraph("c", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.SetBlockFlags(0x8000, true);
    doc.AddParagraph("d", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    EXPECT_EQ(Body(),
              "  P left: [Arial 8]before\n"
              "  {keep1}P left: [Arial 8]a\n"
              "  {keep1}{next}P left: [Arial 8]b\n"
              "  {next}P left: [Arial 8]c\n"
              "  P left: [Arial 8]d\n");
}

TEST_F(ReportDocumentTest, BreaksColumnsAndBlankLines) {
    Begin();
    doc.AddParagraph("one", Missing, 8, Missing, 0, Missing, 1024, 0, 0);
    doc.InsertBreak(0);
    doc.AddParagraph("two", Missing, 8, Missing, 0, Missing, -1, 0, 0);
    doc.InsertBreak(1);
    doc.AddParagraph("three", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.AddBlankLines(2);
    doc.SetColumns(2, 180, true);
    doc.AddParagraph("left", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.ColumnBreak();
    doc.InsertBreak(2);
    EXPECT_EQ(Body(),
              "  P left: [Arial 8]one\\ntwo\n"
              "  P left: [Arial 8]three\n"
              "  P left: [Arial 8]\n"
              "  P left: [Arial 8]\n"
              "  COLUMNS 2 spacing 180\n"
              "  P left: [Arial 8]left\n"
              "  COLUMN BREAK\n"
              "  PAGE BREAK\n");
}

TEST_F(ReportDocumentTest, TableCellsFlowIntoRowsOfTheirOwnWidths) {
    Begin();
    ReportTable t;
    t.SetDocument(doc);
    long result = 0;
    t.AddCells(1, {}, result);
    EXPECT_EQ(result, 1);
    t.Cell(1).SetStartsRow(true);
    t.Cell(1).SetWidth(7.0);
    t.Cell(1).SetText("Title");
    t.AddCells(11, {}, result);
    t.Cell(2).SetStartsRow(true);
    t.MarkCell(t.Cell(2));
    for (int i = 2; i <= 12; ++i) {
        t.Cell(i).SetWidth(0.6);
        t.Cell(i).SetBoxed(1);
        t.Cell(i).SetText(std::to_string(i));
    }
    t.Cell(2).Borders().Item(2).SetLineStyle(0);
    t.Cell(3).SetShadeColor(0xF5F5F5);
    t.Cell(4).SetText("Cooling\r\n(MBH)");
    t.Cell(5).SetFontSize(10);
    t.Cell(5).SetEmphasis(true);
    t.Cell(6).SetAlignment(2);
    t.Cell(7).SetBoxed(0);
    t.Cell(8).Borders().SetLineStyle(0);
    t.Cell(8).Borders().Item(4).SetLineStyle(-1);
    EXPECT_EQ(t.CellCount(), 12);
    bool ok = false;
    t.WriteTo(doc, ok);
    EXPECT_TRUE(ok);
    const auto& table = std::get<Table>(doc.CurrentSection()->Content().body.back().content);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells.size(), 1u);
    EXPECT_DOUBLE_EQ(table.rows[0].Width(), 7.0);
    EXPECT_EQ(table.rows[1].cells.size(), 11u);
    EXPECT_NEAR(table.rows[1].Width(), 6.6, 1e-9);
    EXPECT_FALSE(table.rows[0].header);
    EXPECT_TRUE(table.rows[1].header);
    EXPECT_EQ(Body(),
              "  TABLE indent 0\n"
              "    ROW: [7 l \"Title\"]\n"
              "    ROW header: [0.6 l \"2\" LRB] [0.6 l \"3\" shade=&HF5F5F5 LTRB] "
              "[0.6 l \"Cooling\\r\\n(MBH)\" LTRB] [0.6 l \"5\" i LTRB] [0.6 r \"6\" LTRB] "
              "[0.6 l \"7\"] [0.6 l \"8\" B] [0.6 l \"9\" LTRB] [0.6 l \"10\" LTRB] "
              "[0.6 l \"11\" LTRB] [0.6 l \"12\" LTRB]\n");
    EXPECT_DOUBLE_EQ(table.rows[1].cells[3].format.size, 10);
    EXPECT_DOUBLE_EQ(table.rows[1].cells[2].format.size, 8) << "the document's size";
}

// A table set off from the margin moves as a whole; its cells' text keeps no inset.
TEST_F(ReportDocumentTest, ATableStandsOffTheMarginAsAWhole) {
    Begin();
    ReportTable t;
    t.SetDocument(doc);
    t.SetLeftIndent(1.5);
    long result = 0;
    t.AddCells(2, {"Fans", "1,200"}, result);
    t.Cell(1).SetStartsRow(true);
    t.Cell(1).SetWidth(1.5);
    t.Cell(2).SetWidth(1.0);
    t.WriteTo(doc);
    const auto& table = std::get<Table>(doc.CurrentSection()->Content().body.back().content);
    EXPECT_DOUBLE_EQ(table.leftIndent, 1.5);
    EXPECT_DOUBLE_EQ(table.rows[0].cells[0].indent, 0.0);
    EXPECT_EQ(Body(), "  TABLE indent 1.5\n    ROW: [1.5 l \"Fans\"] [1 l \"1,200\"]\n");
}

TEST_F(ReportDocumentTest, GridRowsColumnsAndCells) {
    Begin();
    auto g = doc.AddGrid(2, 3);
    EXPECT_EQ(g->Rows().Count(), 2);
    EXPECT_EQ(g->Columns().Count(), 3);
    EXPECT_DOUBLE_EQ(g->Columns().Item(1).Width(), 2.5) << "the page width shared";
    g->Rows().SetHeight(0.2);
    g->Rows().Item(1).SetIsHeader(true);
    g->Rows().Item(2).SetRowFlag(true);
    g->Columns().Item(1).SetWidth(2);
    g->Cell(1, 1).SetText("Head");
    g->Cell(1, 1).SetShadeColor(0xF5F5F5);
    g->Cell(1, 1).SetShadeLevel(60);
    g->Cell(1, 1).Borders().Item(4).SetLineStyle(0);
    g->Cell(2, 2).SetText(1.50);
    g->Cell(2, 3).SetText(1234567.0);
    g->Rows().Item(2).Cells().Item(1).SetText("via row");
    g->Cell(2, 1).SetEmphasis(true);
    EXPECT_EQ(g->Rows().Item(2).Cells().Count(), 3);
    EXPECT_THROW(g->Cell(3, 1), RuntimeError);
    EXPECT_THROW(g->Columns().Item(0), RuntimeError);
    bool ok = false;
    g->Commit(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Body(),
              "  TABLE indent 0\n"
              "    ROW header h0.2: [2 l \"Head\" shade=&HF5F5F5 LTR] [2.5 l \"\" LTRB] "
              "[2.5 l \"\" LTRB]\n"
              "    ROW h0.2: [2 l \"via row\" i LTRB] [2.5 l \"1.5\" LTRB] "
              "[2.5 l \"1234567\" LTRB]\n");
}

TEST_F(ReportDocumentTest, PageWidthIsTheTextWidthOfTheOrientation) {
    Begin();
    double w = 0;
    doc.GetPageWidth(w);
    EXPECT_DOUBLE_EQ(w, 7.5);
    doc.SetOrientation(2);
    EXPECT_EQ(doc.Orientation(), 2);
    doc.GetPageWidth(w);
    EXPECT_DOUBLE_EQ(w, 10.0);
    Begin("U.RTF");
    EXPECT_EQ(doc.Orientation(), 1) << "each section starts portrait";
}

TEST_F(ReportDocumentTest, EventsComeInsideTheCallsThatCauseThem) {
    std::vector<std::string> log;
    doc.OnBeginDocument.Connect([&] { log.push_back("begin " + doc.CurrentSection()->Title()); });
    doc.OnEndDocument.Connect([&] { log.push_back("end"); });
    doc.OnAfterLoad.Connect([&](const std::string& f) { log.push_back("loaded " + f); });
    Begin("A.RTF");
    doc.AddParagraph("x", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.EndSection(true, 0);
    Begin("B.RTF");
    doc.EndSection(true, 0);
    EXPECT_EQ(doc.Count(), 2);
    bool ok = false;
    doc.LoadSection(1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc.CurrentSection()->Index(), 1);
    doc.LoadSection(3, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log, (std::vector<std::string>{"begin Title", "end", "begin Title", "end",
                                             "loaded A.RTF"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "A.RTF"));
    EXPECT_TRUE(std::filesystem::exists(dir / "B.RTF"));
}

TEST_F(ReportDocumentTest, WritingWithoutAnOpenSectionRaises) {
    EXPECT_THROW(doc.AddParagraph("x"), RuntimeError);
    Begin();
    doc.EndSection(true, 0);
    EXPECT_THROW(doc.AddBlankLines(1), RuntimeError);
    Begin();
    ReportTable t;
    EXPECT_THROW(t.Cell(1), RuntimeError);
    EXPECT_THROW(doc.InsertPicture(nullptr, nullptr, 1, true), RuntimeError);
}

TEST_F(ReportDocumentTest, AFailedWriteRaisesAndLeavesNoPartialFile) {
    if (::geteuid() == 0) {
        // Root writes anywhere; a missing folder is the failure that stays.
        bool ok = false;
        doc.BeginSection("X.RTF", (dir / "missing").string(), "T", "P", "C", "Q", "1", 1, ok);
        doc.AddParagraph("x");
        EXPECT_THROW(doc.EndSection(true, 0), RuntimeError);
        EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
        return;
    }
    std::filesystem::create_directory(dir / "ro");
    Begin();
    doc.CurrentSection()->SetFolder((dir / "ro").string());
    doc.AddParagraph("x");
    ::chmod((dir / "ro").c_str(), 0555);
    try {
        doc.EndSection(true, 0);
        ADD_FAILURE() << "the write into a read-only folder succeeded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errPermissionDenied);
    }
    ::chmod((dir / "ro").c_str(), 0755);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "ro"));
}

// A section file is replaced without a flush to disk, yet still all at once: a write that
// fails part way (here at the file size limit) keeps the file of the run before.
TEST_F(ReportDocumentTest, ASectionWriteFailingPartWayKeepsTheOldFile) {
    Begin("A.RTF");
    doc.AddParagraph("first run");
    doc.EndSection(true, 0);
    const std::string before = m44::testing::ReadBytes(dir / "A.RTF");
    Begin("A.RTF");
    doc.AddParagraph(std::string(20000, 'x'));
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool raised = false;
    try {
        doc.EndSection(true, 0);
    } catch (const RuntimeError&) {
        raised = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(raised);
    EXPECT_EQ(m44::testing::ReadBytes(dir / "A.RTF"), before);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

TEST_F(ReportDocumentTest, SavingASectionElsewhereKeepsItsOwnFile) {
    Begin("A.RTF");
    doc.AddParagraph("x");
    doc.EndSection(true, 0);
    std::filesystem::create_directory(dir / "out");
    ReportSection& s = *doc.CurrentSection();
    s.SetFolder((dir / "out").string());
    s.SetFileName("Saved.rtf");
    bool ok = false;
    doc.SaveSection(1, 0, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m44::testing::ReadBytes(dir / "out" / "Saved.rtf"),
              m44::testing::ReadBytes(dir / "A.RTF"));
    s.SetFileName("../escape.rtf");
    EXPECT_THROW(doc.SaveSection(1, 0, ok), RuntimeError);
    EXPECT_FALSE(ok);
}

TEST_F(ReportDocumentTest, TheEditorWindowShowsTheLoadedSectionAndTakesTabs) {
    EditorWindow editor;
    testing::RecordingEditorBackend backend;
    editor.SetBackend(&backend);
    EXPECT_FALSE(doc.AttachWindow(nullptr, nullptr));
    EXPECT_TRUE(doc.AttachWindow(&editor, nullptr));
    Begin();
    ClearAllTabs(doc.EditorWindowHandle(), 0);
    TerSetTab(doc.EditorWindowHandle(), 0, 2 * doc.EditorUnitsPerInch(), 0, 0);
    TerSetTab(doc.EditorWindowHandle(), 0, 5 * doc.EditorUnitsPerInch(), 1, 0);
    TerSetTab(doc.EditorWindowHandle(), 0, 2 * doc.EditorUnitsPerInch(), 1, 0);
    doc.AddParagraph("a\tb\tc");
    ClearAllTabs(doc.EditorWindowHandle(), 0);
    doc.AddParagraph("d");
    EXPECT_EQ(Body(), "  P left tabs 2R 5R: [Arial 8]a\\tb\\tc\n  P left: [Arial 8]d\n");
    doc.EndSection(true, 0);
    bool ok = false;
    doc.LoadSection(1, ok);
    EXPECT_EQ(editor.Shown(), doc.CurrentSection());
    EXPECT_EQ(editor.PageCount(), 3);
    TerCommand(&editor, ID_DOC_END);
    EXPECT_EQ(editor.CurrentPage(), 3);
    TerCommand(&editor, ID_PGDN);
    EXPECT_EQ(editor.CurrentPage(), 3);
    TerCommand(&editor, ID_DOC_BEGIN);
    TerCommand(&editor, ID_PGUP);
    EXPECT_EQ(editor.CurrentPage(), 1);
    doc.SetZoom(150);
    EXPECT_EQ(editor.Zoom(), 150);
    EXPECT_TRUE(doc.PrintSection(0));
    EXPECT_EQ(backend.prints, std::vector<bool>{false});
}

}  // namespace
}  // namespace m44::report
