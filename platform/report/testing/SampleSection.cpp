// The sample sections the report tests write, read back and print.
#include "platform/report/Graphs.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/DateTime.h"

namespace m44::report::testing {

// Writes one report section that passes through paragraphs, data lines, a table, a grid, columns
// and a picture, so that tests have a known file to read back. `WriteSampleSection` opens the
// section, adds the body in reading order, has `DrawMonthlyGraph` fill the graph's clipboard,
// inserts that picture, and calls `WriteHeaderFooter` before closing. The header and footer go to
// the document's current section, so one must be open. Texts and numbers are fixed or follow from
// the row number, which lets a test name the strings it expects.
void WriteHeaderFooter(ReportDocument& doc) {
    ReportSection& s = *doc.CurrentSection();
    doc.SetFlowMode(0);
    doc.EditHeader(true, -1);
    doc.AddParagraph(s.Title(), Missing, 12, 0xFF0000, 2, Missing, 1, 208, -1);
    doc.AddParagraph(s.ProjectName(), Missing, 8, Missing, 0, Missing, 1024, 192, 0);
    // The date here and the time below are literals, not the clock, so the header text is the same
    // on every run.
    doc.AddParagraph("05/17/2024", Missing, 8, Missing, 0, Missing, 2, 192, -1);
    doc.AddParagraph(s.PreparedBy(), Missing, 8, Missing, 0, Missing, 1024, 192, 0);
    doc.AddParagraph("09:30AM", Missing, 8, Missing, 0, Missing, 2, 224, 0);
    doc.EditHeader(false, -1);
    doc.SetFlowMode(0);
    doc.EditFooter(true, -1);
    // A name of QZT and a version of 4.2 give "QZT v.4.2".
    doc.AddParagraph(s.ProgramName() + " v." + s.ProgramVersion(), Missing, 8, Missing, 0, Missing,
                     1024, 16, 0);
    // The footer is built in reading order: this text, a group of commands, " of ", then a second
    // group. Moving a call would change the printed line.
    doc.AddParagraph("Page ", Missing, 8, Missing, 0, Missing, 2, 0x80000000L, 0);
    doc.ExecCommand(740, 1);
    doc.ExecCommand(719, 1);
    doc.ExecCommand(740, 1);
    doc.SetFontName(doc.FontName());
    doc.AddParagraph(" of ", Missing, 8, Missing, 0, Missing, -1, 0x80000000L, 0);
    doc.ExecCommand(740, 1);
    doc.ExecCommand(752, 1);
    doc.ExecCommand(740, 1);
    doc.AddParagraph("", Missing, 8, Missing, 0, Missing, -1, 0x80000000L, 0);
    doc.EditFooter(false, -1);
}

// Needs a graph with a clipboard attached, because the last step copies the drawing there. All
// settings are made before that copy.
void DrawMonthlyGraph(Pego& g, const std::string& title) {
    g.SetCommand(17);
    g.SetCommand(2);
    g.SetCommand(3);
    g.SetSeriesCount(2);
    g.SetPointCount(12);
    g.SetGraphTitle(title);
    g.SetGraphSubtitle(" ");
    g.SetXAxisTitle("Month");
    g.SetYAxisTitle("Load ( MBH )");
    g.SetSeriesName(0, "Total Cooling");
    g.SetSeriesName(1, "Total Heating");
    g.SetSeriesColor(0, 0xFF0000);
    g.SetSeriesColor(1, 0x0000FF);
    g.SetSeriesLineStyle(0, 0);
    g.SetSeriesLineStyle(1, 9);
    for (int p = 0; p < 12; ++p) {
        g.SetPointName(p, kMonthAbbreviations[p]);
        // Cooling rises from 0 to 110 while heating falls from 120 to 10, so the lines cross at p
        // = 6, where both are 60.
        g.SetValue(0, p, static_cast<float>(10 * p));
        g.SetValue(1, p, static_cast<float>(120 - 10 * p));
    }
    // No plotted value comes near this marker, so all 24 points count as data.
    g.SetMissingValue(-999999);
    g.SetBackColor(0xFFFFFF);
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    // Just above the largest value, 120, so the top point stays inside the scale.
    g.SetYScaleMax(123.6);
    g.SetCommand(0);
    g.CopyToClipboard(16510, 10160);
}

// `graph` must have its clipboard attached, as it is used below without a null check. The section
// begun here is also ended here.
void WriteSampleSection(ReportDocument& doc, const std::string& folder, const std::string& file,
                        bool landscape, Pego& graph, int tableRows) {
    bool ok = false;
    doc.BeginSection(file, folder, landscape ? "Landscape Sample Report" : "Sample Report",
                     "Office Tower", "Acme Engineering", "QZT", "4.2", 1, ok);
    long reset = 0;
    doc.ResetFormatting(reset);
    doc.SetFontName("Arial");
    doc.SetFontSize(8);
    doc.SetFlowMode(1);
    // Set before any content is added, so the whole section has one orientation.
    if (landscape) doc.SetOrientation(2);
    doc.BeginBlock();
    doc.AddParagraph("1. Design Data", Missing, 8, 0xFF0000, 2, 3.8, -1, 0x80000000L, -1);
    doc.AddDataLine("Outdoor Temperature", "95.0", std::string("°F"), -1, 1, 1, 4, Missing, Missing,
                    Missing, 0, Missing, Missing, Missing, 2, 3.8, 0x80000000L, -1);
    doc.AddDataLine("Floor Area", "1200.0", std::string("ft²"), -1, 1, 1, 4, Missing, Missing,
                    Missing, 0, Missing, Missing, Missing, 2, 3.8, 0x80000000L, -1);
    doc.SetBlockFlags(0x4000, true);
    doc.AddBlankLines(1);

    doc.AddParagraph("2. Monthly Loads", Missing, 8, 0xFF0000, 2, Missing, -1, 0x80000000L, -1);
    ReportTable t;
    t.SetDocument(doc);
    long result = 0;
    // A one-cell title row, then the shaded heading row that repeats on every page.
    t.AddCells(1, {}, result);
    // Cells form one flat list numbered from 1, and this flag tells where a row begins. The width
    // of 7.0 matches the 3.0 + 2.0 + 2.0 of the rows below.
    t.Cell(1).SetStartsRow(true);
    t.Cell(1).SetWidth(7.0);
    t.Cell(1).SetText("Table 1 Monthly Loads");
    t.Cell(1).SetTextColor(0xFF0000);
    t.Cell(1).SetBold(true);
    // Taken before the cells are added: the title is cell 1, so the headings are cells 2 to 4.
    int first = t.CellCount() + 1;
    t.AddCells(3, {}, result);
    const char* heads[] = {"Month", "Cooling\r\n(MBH)", "Heating\r\n(MBH)"};
    for (int i = 0; i < 3; ++i) {
        auto& c = t.Cell(first + i);
        c.SetText(heads[i]);
        c.SetWidth(i == 0 ? 3.0 : 2.0);
        c.SetBold(true);
        c.SetBoxed(1);
        c.SetShadeColor(0xF5F5F5);
        c.SetAlignment(i == 0 ? 1024 : 1);
        c.Borders().Item(2).SetLineStyle(0);
    }
    t.Cell(first).SetStartsRow(true);
    t.MarkCell(t.Cell(first));
    for (int r = 1; r <= tableRows; ++r) {
        // The first data row starts at cell 5 and each row takes three more, so row 60 starts at
        // 182.
        int at = t.CellCount() + 1;
        t.AddCells(3, {}, result);
        t.Cell(at).SetStartsRow(true);
        t.Cell(at).SetText("Row " + std::to_string(r));
        t.Cell(at).SetWidth(3.0);
        t.Cell(at).SetIndent(0.12);
        // Row 7 holds "70.0" and "35.0", so a value can be traced to its row.
        t.Cell(at + 1).SetText(std::to_string(r * 10) + ".0");
        t.Cell(at + 2).SetText(std::to_string(r * 5) + ".0");
        for (int i = 0; i < 3; ++i) {
            t.Cell(at + i).SetBoxed(1);
            t.Cell(at + i).SetHeight(0.15625);
        }
        t.Cell(at + 1).SetWidth(2.0);
        t.Cell(at + 2).SetWidth(2.0);
        t.Cell(at + 1).SetAlignment(2);
        t.Cell(at + 2).SetAlignment(2);
    }
    // After 60 data rows this is cell 185; with `tableRows` 0 it is cell 5. Eleven cells of 0.6
    // make 6.6, narrower than the rows above.
    int eleven = t.CellCount() + 1;
    t.AddCells(11, {}, result);
    t.Cell(eleven).SetStartsRow(true);
    for (int i = 0; i < 11; ++i) {
        t.Cell(eleven + i).SetWidth(0.6);
        t.Cell(eleven + i).SetText("E" + std::to_string(i + 1));
        t.Cell(eleven + i).SetBoxed(1);
    }
    // Finish only after the last cell is set, and before the table is written to the document.
    t.FinishTable(false);
    t.WriteTo(doc, ok);
    doc.AddBlankLines(1);

    auto grid = doc.AddGrid(3, 4);
    grid->Rows().SetHeight(0.2);
    grid->Rows().Item(1).SetIsHeader(true);
    for (int c = 1; c <= 4; ++c) {
        grid->Columns().Item(c).SetWidth(1.25);
        grid->Cell(1, c).SetText("Grid Head " + std::to_string(c));
        grid->Cell(1, c).SetBold(true);
        grid->Cell(1, c).SetShadeColor(0xF5F5F5);
        // Row 2 is filled from numbers (1.5, 3, 4.5, 6), not strings, so the numeric form of
        // `SetText` is used too.
        grid->Cell(2, c).SetText(static_cast<double>(c) * 1.5);
        grid->Cell(3, c).SetText("G3." + std::to_string(c));
    }
    grid->SetLeftIndent(0.12);
    grid->Commit(ok);

    doc.SetColumns(2, 180, true);
    doc.AddParagraph("Left column text", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    doc.ColumnBreak();
    doc.AddParagraph("Right column text", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    // Back to one column before the break, so that the graph part is not set in two.
    doc.SetColumns(1, 180, true);
    doc.InsertBreak(2);
    doc.AddParagraph("3. Graph", Missing, 8, 0xFF0000, 2, Missing, -1, 0x80000000L, -1);
    DrawMonthlyGraph(graph, "Monthly Loads");
    doc.InsertPicture(graph.Clipboard()->GetData(3), nullptr, 1, true, ok);
    // Cleared only after the picture has been inserted, so the next user of the slot does not find
    // this graph.
    graph.Clipboard()->Clear();
    doc.AddParagraph("End of report", Missing, 8, Missing, 0, Missing, 1024, 0, -1);
    // Must come before `EndSection`, while the section is still the current one.
    WriteHeaderFooter(doc);
    doc.Repaginate(true);
    doc.EndSection(true, 0);
}

}  // namespace m44::report::testing
