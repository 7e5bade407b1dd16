// The design load summary bodies of the air-system design run and their row formatters.
#pragma once

#include <string>

#include "platform/report/ReportTable.h"

namespace m44::qzt {
class CSysReports;
}

namespace m44::qzt::designloads {

// "ADLS": one load table of the system's zone, system and coil loads, closed by the sign key.
void MakeSystemLoadSummary(CSysReports& rep);
// "ZDLS": one load table per zone, each followed by a blank line.
void MakeZoneLoadSummary(CSysReports& rep);
// "SDLS": tables A (component loads) and B (envelope loads) of every space of every zone.
void MakeSpaceLoadSummary(CSysReports& rep);

// Appends seven cells of a table B body row; the counter becomes the cell count before them.
void AddEnvelopeRow(long& counter, report::ReportTable& t);
// The name of an exposure code 0..17 ("not used", "N" .. "NNW", "H"); another code raises
// the subscript error.
std::string ExposureName(long code);

// "HA" and "HZ": the hourly design-day tables of the options' month range.
void MakeHourlySystemLoads(CSysReports& rep);
void MakeHourlyZoneLoads(CSysReports& rep);
// Appends an hour row (11 and 10 cells); the counter becomes the cell count before it.
void AddHourlySystemRow(long& counter, report::ReportTable& t);
void AddHourlyZoneRow(long& counter, report::ReportTable& t);
// "HA-G" and "HZ-G": one graph of a month (1..12) into the viewer's picture slot. Failures
// reach the caller.
void DrawHourlySystemGraph(CSysReports& rep, int month);
void DrawHourlyZoneGraph(CSysReports& rep, int zone, int month);

}  // namespace m44::qzt::designloads
