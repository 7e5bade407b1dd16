// The system psychrometrics tables ("PS-T"): the state of the air at each component of an air
// system at one design hour (TABLE 1), the air-property notes, and the zone data (TABLE 2).
#pragma once

#include "app/reports/psychro/PsychroCommon.h"
#include "platform/report/ReportTable.h"

namespace m44::qzt {

// Writes the body of the tables for the cooling design hour the options choose (or the
// cooling coil's peak), or with the peak condition asked for and `heating` the winter
// heating design. `ok` is false only when the peak is asked for, `heating` is false and the
// results hold no cooling peak; nothing is written then. Failed steps are gathered and said
// in one box at the end.
void MakeSystemPsychrometrics(CSysReports& r, bool& ok, bool heating);

// Appends one row of the system table (eight cells, 7.25 in) and sets `n` to the cells the
// table held before it; the caller fills cells n + 1 .. n + 8.
void AddPsychroSystemRow(long& n, report::ReportTable& table);
// Appends one zone conditions row (nine cells, 7.2 in); cells n + 1 .. n + 9.
void AddPsychroZoneRow(long& n, report::ReportTable& table);

}  // namespace m44::qzt
