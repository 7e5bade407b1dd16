// What the design load summaries and the hourly design-day reports share: the step guard that
// shows a table's first failure once, display values and captions, the design cooling time of
// a table, and the load table (frame, row formatter, the seventeen zone load rows).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/reports/DesignText.h"
#include "platform/report/ReportTable.h"

namespace m44::designload {
class CCCoolingLoads;
class CCHeatingLoads;
class CCLoadDetails;
}  // namespace m44::designload

namespace m44::qzt {
class CSysReports;
}

namespace m44::qzt::designloads {

inline constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)
inline constexpr report::BgrColor kBlue = 0xFF0000;                     // RGB(0, 0, 255)
inline constexpr report::BgrColor kRed = 0x0000FF;                      // RGB(255, 0, 0)
inline constexpr double kLoadRowHeight = 5.0 / 32.0;                    // inches

[[noreturn]] void ThrowMissing();
// The object behind a result member, or the runtime's "object not set" error: a record the
// results do not hold is a failure of the step that reads it, never a null dereference.
template <class T>
T& Need(const std::shared_ptr<T>& p) {
    if (!p) ThrowMissing();
    return *p;
}

// A cell's text formed under the table's trap, or `failed` when forming it raised.
std::string CellText(StepTrap& trap, const std::function<std::string()>& form,
                     const std::string& failed = "-");
// A failure the builder finds itself (a month that names no hour, a refused write), counted by
// the table's trap like a failed step.
void Fail(StepTrap& trap, const std::string& description);
// The trap of one table: it tells its first failure once, naming `subject`, when told to.
StepTrap TableTrap(CSysReports& rep, std::string subject);

// The value in display units (the converter's failure reaches the caller).
float Display(CSysReports& rep, float stored, int unitCode);
// The whole part of 100 * done / total, on the wait box's progress bar (total above 0).
void SetProgress(CSysReports& rep, long done, long total);
// Writes the table at the document's insertion point; a refused write is reported.
void WriteTable(CSysReports& rep, report::ReportTable& t, StepTrap& guard);

// The design cooling time of a table: month 1..12 and hour 0..23, or no cooling data.
struct DesignTime {
    long month = 0;
    long hour = 0;
    bool Cooling() const { return month >= 1; }
};
// Checks a month and hour read from options or results: a month below 1 is no cooling data; a
// month above 12 or an hour outside 0..23 is reported (once, through the guard) and treated as
// no cooling data.
DesignTime CheckedTime(long month, long hour, StepTrap& guard);

enum class LoadTableKind { System, Zone, Space };

// The load table's frame after its first rows: title row, design condition, outdoor air,
// (zone and space) thermostat, column heads. `zone` names the zone of the zone and space
// tables.
void AddLoadTableFrame(CSysReports& rep, report::ReportTable& t, StepTrap& guard,
                       LoadTableKind kind, int zone, const DesignTime& time);

// Appends seven load cells (label, then cooling and heating groups); the counter becomes the
// cell count before them.
void AddLoadRow(long& counter, report::ReportTable& t);
// Bold, blue and shaded cells of a total row.
void EmphasiseRow(report::ReportTable& t, long counter);

// Where the zone load rows read: each getter fetches its record anew; no cooling getter means
// the table has no cooling data.
struct LoadSource {
    std::function<designload::CCCoolingLoads&()> cooling;
    std::function<designload::CCHeatingLoads&()> heating;
    std::function<designload::CCLoadDetails&()> details;
};
// The seventeen zone load rows, "Window & Skylight Solar Loads" to ">> Total Zone Loads".
void AddZoneLoadRows(CSysReports& rep, report::ReportTable& t, StepTrap& guard,
                     const LoadSource& source);

}  // namespace m44::qzt::designloads
