// The row formatters of the simulation and building report tables: one row of label and
// value cells, boxed, 3/16 in high, 8 point, shaded and bold for heading and total rows.
#pragma once

#include <vector>

#include "platform/report/ReportDocument.h"

namespace m44::report {
class ReportGrid;
class ReportTable;
class ReportTableCell;
}  // namespace m44::report

namespace m44::qzt {

// RGB(245, 245, 245), the shade of heading and total rows.
inline constexpr report::BgrColor kRowShade = 245 | 245 << 8 | 245 << 16;

// Each appends one row and returns in `first` the number of cells the table held before it,
// so the row's cells are Cell(first + 1) (the label) onwards. Border styles go to the top,
// bottom, left and right edges in that order.
// Appends a row of a list of names: the name cell (`nameWidth` in, indented, left-aligned)
// and `values` right-aligned cells `valueWidth` in wide, all boxed and 5/32 in high.
// Returns the number of cells the table held before it.
long AddNameRow(report::ReportTable& t, double nameWidth, int values, double valueWidth);
// Row 1 of the grid as its heading, one text a column: shaded with kRowShade, bold, centred
// both ways, and open at the bottom.
void WriteGridHeading(report::ReportGrid& grid, const std::vector<const char*>& heads);
// Boxes the cell, 8 point and `height` in high, with the edge styles top, bottom, left and
// right; bold, and shaded with kRowShade, as asked.
void StyleBoxedCell(report::ReportTableCell& c, double height, long top, long bottom, long side1,
                    long side2, bool shaded, bool bold);
// `cells` cells 3/16 in high: the label (`labelWidth` in, aligned `labelAlign`) and the
// right-aligned values, each `valueWidth` in wide.
void AddBoxedRow(long& first, report::ReportTable& t, int cells, double labelWidth, long labelAlign,
                 double valueWidth, long top, long bottom, long side1, long side2, bool shaded,
                 bool bold);
// A label cell and `values` value cells, all 0.875 in wide.
void AddSimResultsRow(long& first, report::ReportTable& t, int values, long top, long bottom,
                      long side1, long side2, bool shaded, bool bold);
// A left-aligned label cell and six value cells, all 0.875 in wide.
void AddUnmetLoadRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                     long side2, bool shaded, bool bold);
// The heading row of an unmet load table: the unmet load row's shape, shaded and bold, not
// boxed, with the month and the six hour counts' titles.
void AddUnmetLoadHeading(long& first, report::ReportTable& t);
// A left-aligned 1.875 in label cell and thirteen 0.625 in value cells (10 in in all).
void AddZoneTempRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                    long side2, bool shaded, bool bold);

}  // namespace m44::qzt
