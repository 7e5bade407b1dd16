// Test support of the report platform: a headless picture renderer, a recording editor
// back end, and the outside tools the file tests check with (soffice, pdftotext, pdfinfo,
// pdfimages). A missing tool fails the test: scripts/bootstrap installs them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/report/Editor.h"
#include "platform/report/GraphData.h"

namespace m44::report::testing {

// A white PNG of w x h pixels (uncompressed deflate), valid for any PNG reader.
std::string BlankPng(unsigned w, unsigned h);

// Renders every picture as a small blank PNG and counts the calls.
class TestRenderer : public IPictureRenderer {
  public:
    std::string RenderPng(const GraphPicture& picture, int dpi) override;
    std::string RenderSvg(const GraphPicture& picture) override;
    int calls = 0;
};

// An editor back end that gives a fixed page count and records printing.
class RecordingEditorBackend : public IEditorBackend {
  public:
    int Paginate(const ReportSection& section) override;
    PrintOutcome Print(const ReportSection& section, bool withDialog, std::string& error) override;
    bool PrinterSetup(std::string& error) override;
    bool HasPrinter() override { return hasPrinter; }
    // Records the path and writes a one-line file there.
    bool PrintToFile(const ReportSection& section, const std::string& pdfPath,
                     std::string& error) override;
    int pages = 3;
    bool hasPrinter = true;
    std::vector<std::string> files;  // paths of PrintToFile
    bool failPrint = false;
    std::vector<bool> prints;  // withDialog of each print
    int setups = 0;
};

// Runs a program (argument vector, no shell) and returns what it wrote to standard output;
// `exitCode` gets its exit status.
std::string RunCapture(const std::vector<std::string>& argv, int& exitCode);
// The path of a tool, failing the test (not skipping it) when it is not installed.
std::string RequireTool(const std::string& name);
// Converts `file` with LibreOffice to `format` ("html", "pdf") in `outDir`, with a profile
// of its own so that parallel tests do not collide; returns the converted file's path.
std::filesystem::path SofficeConvert(const std::filesystem::path& file, const std::string& format,
                                     const std::filesystem::path& outDir);
// The same for several files with one start of LibreOffice (the start is most of the cost);
// the converted paths in the order of `files`.
std::vector<std::filesystem::path> SofficeConvert(const std::vector<std::filesystem::path>& files,
                                                  const std::string& format,
                                                  const std::filesystem::path& outDir);
// The text of a converted HTML file: tags as blanks, the entities LibreOffice writes as their
// characters, runs of blanks as one.
std::string HtmlText(const std::filesystem::path& html);
// Fails the test unless every part occurs in `text`, each after the one before it.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts);
// pdftotext of one page (from 1), or of all pages when page is 0.
std::string PdfText(const std::filesystem::path& pdf, int page = 0);
// pdfinfo's fields ("Pages", "Page size", ...), and the sizes of page k in points.
std::map<std::string, std::string> PdfInfo(const std::filesystem::path& pdf);
std::pair<double, double> PdfPageSize(const std::filesystem::path& pdf, int page);
// pdfimages -list rows: the page number of each image.
std::vector<int> PdfImagePages(const std::filesystem::path& pdf);

}  // namespace m44::report::testing

namespace m44::report {
class ReportDocument;
class ReportSection;
class Pego;
}  // namespace m44::report

namespace m44::report::testing {

// What of a section would be printed beyond the right margin: one line per table row or
// picture wider than the section's text width (`GetPageWidth` of its orientation), naming
// the table, the row, its first cell and the widths. Empty when everything fits.
std::vector<std::string> WiderThanPage(const ReportSection& section);

// The page header and footer every report section gets (title; project and date; prepared
// by and time; program and version; "Page k of N"), written as the report builders do.
void WriteHeaderFooter(ReportDocument& doc);
// Margins of the report tests, in inches: left 0.5, top 1, right 0.5, bottom 0.5, header
// and footer 0.25 (the document asks for them when a section begins).
void SetTestMargins(ReportDocument& doc);
// Draws a two-series line graph of twelve months in `graph` and copies it to its slot.
void DrawMonthlyGraph(Pego& graph, const std::string& title);
// The test section: headings, data lines with "°F" and "ft²", a table of `tableRows` data
// rows that flows over pages (shaded heading row marked to repeat, removed edges, a
// one-cell title row and an eleven-cell row), a grid, two columns, a page break and a
// graph picture; ended (its file written to `folder`). `graph` draws the picture.
void WriteSampleSection(ReportDocument& doc, const std::string& folder, const std::string& file,
                        bool landscape, Pego& graph, int tableRows = 60);

}  // namespace m44::report::testing
