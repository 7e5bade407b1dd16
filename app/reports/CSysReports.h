// The air-system report class: on the report runs' common frame (ReportRun), its name
// tables, the design and simulation report runs and the monthly results.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/ReportRun.h"
#include "app/reports/SimResults.h"
#include "app/reports/SysNameTables.h"
#include "platform/report/ReportDocument.h"

namespace m44::items {
class AirSystemData;
}
namespace m44::designload {
class CDesignLoad;
class CDLCommonData;
}  // namespace m44::designload

namespace m44::qzt {

struct AppState;
class frmReport;
struct DesignBodies;

class CSysReports : public ReportRun {
    // The input data run writes its sections and ends as every run of the class does.
    friend class InputReport;

  public:
    CSysReports(AppState& s, frmReport& viewer);
    ~CSysReports() override;

    // The design bodies the design run calls; none: every design section says its report is
    // not available.
    void SetDesignBodies(const DesignBodies* bodies) { m_designBodies = bodies; }

    // ---- what the report bodies read ----
    frmReport& Viewer() { return viewer_; }
    // The design-load results of the loaded system (the design run makes one per run; tests
    // may hand in a calculated one).
    designload::CDesignLoad* DesignLoad() { return m_obDesignLoad.get(); }
    void SetDesignLoad(std::shared_ptr<designload::CDesignLoad> load) {
        m_obDesignLoad = std::move(load);
    }

    // ---- name tables ----
    // Fills the tables: short forms of the equipment class and system type names for the
    // design reports, long forms for the others. Every run calls it first.
    void InitNameTables(bool shortForms);
    const SysNameTables& NameTables() const { return names_; }
    const NameTable& EquipmentClassNames() const { return names_.EquipmentClassNames; }
    const NameTable& SystemTypeNames() const { return names_.SystemTypeNames; }
    const NameTable& MonthNames() const { return names_.MonthNames; }
    const NameTable& WeekdayNames() const { return names_.WeekdayNames; }
    const NameTable& VentControlNames() const { return names_.VentControlNames; }
    const NameTable& CoolingSourceNames() const { return names_.CoolingSourceNames; }
    const NameTable& SupplyTempControlNames() const { return names_.SupplyTempControlNames; }
    const NameTable& EconomizerNames() const { return names_.EconomizerNames; }
    const NameTable& FanConfigurationNames() const { return names_.FanConfigurationNames; }
    const NameTable& VentReclaimNames() const { return names_.VentReclaimNames; }
    const NameTable& CoilLocationNames() const { return names_.CoilLocationNames; }
    const NameTable& HeatSourceNames() const { return names_.HeatSourceNames; }
    const NameTable& HumidifierNames() const { return names_.HumidifierNames; }
    const NameTable& FanTypeNames() const { return names_.FanTypeNames; }
    const NameTable& TerminalTypeNames() const { return names_.TerminalTypeNames; }
    const NameTable& ZoneHeatingUnitNames() const { return names_.ZoneHeatingUnitNames; }
    const NameTable& ZoneSizingNames() const { return names_.ZoneSizingNames; }
    const NameTable& SpaceSizingNames() const { return names_.SpaceSizingNames; }
    const NameTable& VentSizingNames() const { return names_.VentSizingNames; }
    const NameTable& VentConditionNames() const { return names_.VentConditionNames; }

    // ---- runs ----
    // The design reports of every selected system; the bodies come from SetDesignBodies.
    void MakeSystemsDesign();
    void MakeSystemSimulation();
    // Copies the record's file names and paths into the design-load common data; the
    // equipment and rate files, the peak-hour choice, month and hour stay as they were.
    void CopyCommonData(designload::CDLCommonData& target) const;
    // Puts the picture a graph body left in the viewer's picture slot into the section and
    // empties the slot.
    void InsertGraphPicture();

    // ---- monthly, daily and hourly results ----
    void MakeMonthlyTable();
    void MakeMonthlyGraph();
    // The text exports go into the project folder; false (said once) on failure, the old
    // file then left as it was.
    bool WriteMonthlyText();
    // The export's path for the loaded system.
    std::string MonthlyTextPath() const;
    void MakeDailyTable(int month);
    void MakeDailyGraph(int month);
    bool WriteDailyText(int month);
    // The hourly reports cover the days from the start date to the end date; an end before
    // the start runs over the year's end.
    void MakeHourlyTable(int startMonth, int startDay, int endMonth, int endDay);
    void MakeHourlyGraph(int startMonth, int startDay, int endMonth, int endDay);
    bool WriteHourlyText(int startMonth, int startDay, int endMonth, int endDay);
    // "Daily", "Hourly" or "Monthly": the export's path for the loaded system.
    std::string TextPath(const std::string& kind) const;

    // ---- unmet loads and zone temperatures ----
    void MakeUnmetLoadReport();
    void LockoutNote(int unit);
    void MakeZoneTempReport();

    items::AirSystemData& AirSystem();
    // The loaded system as the design-load calculator keeps it (shared, never copied).
    std::shared_ptr<items::AirSystemData> AirSystemPtr();

  private:
    // The blank line, empty paragraph and blank line between two graphs.
    void GraphSeparator();
    // The design sections of the loaded system, in their order.
    void DesignSections(std::int16_t index);
    double Display(float v, int unit) const;
    // A graph line: its output id and position, label and unit code.
    struct GraphLine {
        int id = 0;
        int position = 0;
        std::string label;
        std::int32_t unit = 0;
    };
    // The graph lines chosen in the options (up to three, ending at the first 0).
    std::vector<GraphLine> GraphLines(bool hourly);
    // The red refusals of a graph without outputs or lines; true when one was written.
    bool GraphRefused(const std::vector<GraphLine>& lines);
    void WriteRedMessage(const std::string& text);
    // The common look of the monthly and daily results graphs.
    void SetUpResultsGraph(const std::vector<GraphLine>& lines, int points, double factorB);
    // The weekday (0 Sunday) of January 1 of the simulation weather; none when it cannot be
    // read.
    std::optional<int> JanOneWeekday();
    // Builds and writes a text export; false (said once) when it could not be written.
    bool WriteExport(const std::string& path,
                     const std::function<void(std::vector<std::string>&)>& fill);
    // The start of a run over the selected systems: the system item bound to the project,
    // the document's redraw and repagination off, the wait box shown when there is a
    // system; the system item.
    items::AirSystemData& BeginSystemRun();
    // The labels and units of the system's outputs in output order, by their hourly or
    // monthly names; nothing when the program's data cannot tell them all.
    std::optional<std::vector<OutputLabel>> SystemOutputLabels(bool hourly);

    std::shared_ptr<items::AirSystemData> m_obAirSystem;
    std::shared_ptr<designload::CDesignLoad> m_obDesignLoad;
    const DesignBodies* m_designBodies = nullptr;
    SysNameTables names_;
};

struct ReportBuildRequest;
class CIDOReport;
// One run of the air-system report class for the driver: the class on the driver's viewer
// with the driver's units, selection and report options. `run` writes the document and
// tells whether it is to be shown; the driver adopts it then. False when the viewer cannot
// take the document or `run` showed nothing.
bool RunAirSystemReports(ReportBuildRequest& request,
                         const std::function<bool(CSysReports&, CIDOReport&)>& run);
// The "AirSystemSimulation" builder of the driver's table: prepares the class as the driver
// prepares every report class, runs it, and hands its document to the driver.
bool BuildAirSystemSimulation(ReportBuildRequest& request);
// The "AirSystemDesign" builder: the same preparation with the driver's simulation common
// data and design bodies, then the design run.
bool BuildAirSystemDesign(ReportBuildRequest& request);

// "RemoveInvalidChars": the trimmed text with ' / \ : | " replaced by "~".
std::string RemoveInvalidChars(const std::string& text);

}  // namespace m44::qzt
