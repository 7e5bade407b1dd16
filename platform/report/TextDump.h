// A stable text of a report section (paragraphs with their look, table rows and cells,
// pictures with their graph data, breaks), so that builder tests compare text, not pixels.
#pragma once

#include <string>

namespace m44::report {

class ReportSection;
struct Paragraph;

// One line per paragraph, table row, picture and break; graph data indented under its
// picture. The format is fixed: tests compare it.
std::string DumpSection(const ReportSection& section);
std::string DumpParagraph(const Paragraph& p);

}  // namespace m44::report
