// The row formatters of the air-system simulation report tables: one row of label and value
// cells, boxed, 3/16 in high, 8 point, shaded and bold for heading and total rows.
#pragma once

#include "platform/report/ReportDocument.h"

namespace m44::report {
class ReportTable;
}

namespace m44::qzt {

// RGB(245, 245, 245), the shade of heading and total rows.
inline constexpr report::BgrColor kRowShade = 245 | 245 << 8 | 245 << 16;

// Each appends one row and returns in `first` the number of cells the table held before it,
// so the row's cells are Cell(first + 1) (the label) onwards. Border styles go to the top,
// bottom, left and right edges in that order.
// A label cell and `values` value cells, all 0.875 in wide.
void AddSimResultsRow(long& first, report::ReportTable& t, int values, long top, long bottom,
                      long side1, long side2, bool shaded, bool bold);
// A left-aligned label cell and six value cells, all 0.875 in wide.
void AddUnmetLoadRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                     long side2, bool shaded, bool bold);
// A left-aligned 1.875 in label cell and thirteen 0.625 in value cells (10 in in all).
void AddZoneTempRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                    long side2, bool shaded, bool bold);

}  // namespace m44::qzt
