// The air-system input data report: the run over the selected systems and its shared routines
// (headings, data lines, block ends, converted values, names of stored codes and items).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/items/Kinds.h"
#include "platform/report/ReportDocument.h"

namespace m44::db {
class Database;
}
namespace m44::items {
class AirSystemData;
class ScheduleData;
class ZoneData;
}  // namespace m44::items

namespace m44::qzt {

class CSysReports;
struct AppState;
struct ReportBuildRequest;

// The name tables of stored codes that the input report shows (long texts).
enum class InputName {
    EquipmentClass,      // code - 1
    SystemType,          // code - 1
    VentAirflowControl,  // code - 1
    VentSizingMethod,    // code
    EconomizerControl,   // code
    ReclaimType,         // code
    CoilPosition,        // 0 upstream, 1 downstream
    CoolingSource,       // code
    HeatSource,          // code
    CapacityControl,     // code
    HumidifierType,      // code
    FanType,             // code
    FanConfiguration,    // code
    TerminalType,        // code - 1
    ZoneHeatingUnit,     // code
    ZoneAirflowSizing,   // code - 1
    SpaceAirflowSizing,  // code - 1
};

// The twelve month flags of an availability pattern as its text: a letter for a month on,
// "* " for a month off; "Off all year" when all twelve are off. flags[k] is month k + 1.
std::string FormatMonthMask(const std::vector<bool>& flags);
// The month flags of a part with MonthAvailable(1..12), flags[k] for month k + 1.
template <class Part>
std::vector<bool> Months(const Part& p) {
    std::vector<bool> flags(12);
    for (int m = 1; m <= 12; ++m) flags[static_cast<std::size_t>(m - 1)] = p.MonthAvailable(m);
    return flags;
}

// The wait box's percentage after `begun` of `count` systems: whole per cent, 0 to 100.
int InputProgress(long begun, long count);

// Shown where a schedule, tower or boiler named by its index cannot be read.
inline constexpr const char* kErrorLoadingData = "<error loading data>";

// Colours of the report's headings (blue-green-red).
inline constexpr long kChapterColour = 0xFF0000L;  // blue
inline constexpr long kBlockColour = 0x800080L;    // purple
inline constexpr long kSubBlockColour = 0x8000L;   // green
inline constexpr report::BgrColor kHeadingShade = 245 | 245 << 8 | 245 << 16;
// Grid rows: a least height (inches); bold headings that need more wrap and the row grows.
inline constexpr double kGridRowHeight = 0.1875;

// One input data run: what the chapters share while the sections are written. The data
// object and the schedule object are the report class's; the connection is the run's.
class InputReport {
  public:
    explicit InputReport(CSysReports& rep);
    ~InputReport();
    InputReport(const InputReport&) = delete;
    InputReport& operator=(const InputReport&) = delete;

    // The whole run over the selection; false when nothing is to be shown.
    bool MakeSystems();
    // Told each percentage the wait box is given.
    std::function<void(int)> onProgress;

    // ---- chapters ----
    // Chapter 1 and the chapter-2 heading; false when chapter 2 ends with its heading.
    bool GeneralDetails();
    void VentilationBlocks();      // ventilation air, economizer, reclaim
    void PreconditioningBlocks();  // precool, preheat, humidification, dehumidification
    void CentralCoilBlocks();      // central cooling and heating
    void FanBlock(int which);      // 0 supply, 1 hot deck, 2 return
    void DuctBlock();
    void MakeInputZoneSection();  // chapters 3 and 4
    void SpaceAssignments();
    void Thermostats();
    void CommonTerminalData();
    void SupplyTerminals();
    void TerminalSources();
    void ZoneHeatingUnits();
    void SizingData();
    void ZoneSizingData();
    // Terminal unit table `kind` 1..5 (air-cooled and WSHP cooling; ASHP, WSHP and combustion
    // heating).
    void TerminalTable(bool& written, int kind);
    void MakeInputEquipmentSection();  // chapter 5

    // ---- shared routines ----
    report::ReportDocument& Doc() { return doc_; }
    items::AirSystemData& Sys() { return sys_; }
    void Heading(const std::string& text, long colour, long kind = 2);
    void ChapterHeading(const std::string& text) { Heading(text, kChapterColour); }
    // Begins a block and writes its purple heading.
    void BlockHeading(const std::string& text);
    void SubHeading(const std::string& text) { Heading(text, kSubBlockColour); }
    void Line(const std::string& label, const std::string& value, const std::string& unit = "");
    // A data line whose unit may be left out and whose sixteenth argument is given.
    void LineAt(const std::string& label, const std::string& value, report::Opt<std::string> unit,
                double sixteenth);
    // A stored value converted with `unit`, shown with `pattern` and the unit's caption.
    void Value(const std::string& label, float stored, int unit, const char* pattern);
    // A stored fraction shown as a whole percentage.
    void Percent(const std::string& label, float fraction);
    void BlockEnd();
    std::string Converted(float stored, int unit, const char* pattern) const;
    std::string Caption(int unit) const;
    bool SI() const;
    // The text of a stored code; a code outside its table raises error 9 naming the system,
    // the member and the code.
    std::string Name(InputName table, long code, const char* member) const;
    template <class K>
    requires std::is_enum_v<K> std::string Name(InputName table, K kind, const char* member)
    const { return Name(table, ToStored(kind), member); }
    // The name of schedule `index`: "None" below 1, kErrorLoadingData when it cannot be read.
    std::string ScheduleName(long index);
    // The space names of the project by index (read once per run).
    const std::map<long, std::string>& SpaceNames();
    // A heading cell of a grid (bold, shaded, centred; no line under row 1 or over row 2).
    void GridHeadCell(report::ReportGrid& g, int row, int col, const std::string& text,
                      long shadeLevel);
    // Writes the grid; a grid that does not reach the document ends the run.
    void Commit(report::ReportGrid& g);
    void WriteTable(report::ReportTable& t);
    // Zone 1's data: the editor keeps the single-set values and switches there.
    items::ZoneData& FirstZone();

  private:
    std::string SystemLabel() const;

    CSysReports& rep_;
    AppState& s_;
    report::ReportDocument& doc_;
    items::AirSystemData& sys_;
    std::shared_ptr<db::Database> db_;
    std::unique_ptr<items::ScheduleData> schedules_;
    std::map<long, std::string> spaceNames_;
    bool spacesRead_ = false;
    bool ventBlock_ = false;
};

// The "AirSystemInput" builder: prepares the report class as the driver prepares it, runs
// MakeSystems and hands the document to the driver.
bool BuildAirSystemInput(ReportBuildRequest& request,
                         const std::function<void(int)>& onProgress = {});

}  // namespace m44::qzt
