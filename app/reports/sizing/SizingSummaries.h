// The sizing summaries of one air system: the air system sizing summary ("SSS"), the zone
// sizing summary ("ZSS") and the ventilation sizing summary ("VSZ"). Each writes the body of
// the section the design run opened, reading the loaded system and its design results.
#pragma once

namespace m44::report {
class ReportTable;
}

namespace m44::qzt {

class CSysReports;

// The air system's information, how it was sized and one block per component it has. Traps
// nothing: an error ends the body and reaches the design run.
void MakeSystemSizingSummary(CSysReports& r);
// System information, the zone sizing grid, the zone terminal or terminal-unit tables as the
// system has them, and the spaces of every zone. A failed step writes nothing and the body
// goes on; one box at the end tells the first error and how many steps failed.
void MakeZoneSizingSummary(CSysReports& r);
// The ventilation sizing method, the multiple-space analysis of the ASHRAE methods and the
// table of zones and spaces (landscape). Traps nothing.
void MakeVentilationSummary(CSysReports& r);

// One row of `cellCount` cells of the ventilation analysis table (label 2.5 in, values 2.0 in,
// all left); `rowStart` receives the cell count before the row. The styles are the line
// styles of border items 2 (top), 4 (bottom), 1 (left) and 3 (right).
void AddVentAnalysisRow(long& rowStart, report::ReportTable& table, int cellCount, long item2Style,
                        long item4Style, long item1Style, long item3Style, bool shaded, bool bold);
// One row of the space ventilation table: name 2.0 in, then 0.4, 0.6, 0.7 and 25/32 in.
void AddVentSpaceRow(long& rowStart, report::ReportTable& table, int cellCount, long item2Style,
                     long item4Style, long item1Style, long item3Style, bool shaded, bool bold);

}  // namespace m44::qzt
