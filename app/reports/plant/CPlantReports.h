// The plant report class: on the report runs' common frame (ReportRun), its name tables, the
// three runs (input data, design, simulation) and their builders.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/ReportRun.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/report/ReportDocument.h"

namespace m44::db {
class Recordset;
class Database;
}  // namespace m44::db
namespace m44::items {
class PlantObject;
}
namespace m44::report {
class ReportTable;
}

namespace m44::qzt {

struct AppState;
class frmReport;
struct OutputLabel;

struct PlantSteps;

class CPlantReports : public ReportRun {
  public:
    CPlantReports(AppState& s, frmReport& viewer);
    ~CPlantReports() override;

    // ---- runs ----
    void MakePlants();
    void MakePlantDesign();
    void MakePlantSimulation();

    // ---- name tables ----
    void InitNameTables();
    // The names of a plant type (1..10), a month (0 "Winter Design", 1..12) and a weekday
    // (0 Sunday..6); a code outside its table gives the empty name.
    std::string PlantTypeName(PlantType type) const;
    std::string MonthName(long month) const;
    std::string WeekdayName(long day) const;

    // The plant being reported (created on first use).
    items::PlantObject& Plant();
    std::shared_ptr<items::PlantObject> PlantPtr();

    // ---- input data blocks ----
    void WriteGeneralDetails();
    void WriteServedSystems();
    void WriteConfiguration();
    void WriteEquipmentSchedule();
    void WriteDistribution();

    // ---- design builders ----
    void pCoolingPlantSizingSummary();
    void pHeatingPlantSizingSummary();
    void pChillerLoadProfilesTab();
    // Draws the month's design-day load in the viewer's graph control and leaves its picture
    // in the run's picture slot; false (a red line written) when it could not be drawn.
    bool pChillerLoadGraph(int month);

    // ---- simulation builders ----
    void pPlantSimResultsTab();
    void pPlantDailySimResultsTab(int month);
    void pPlantSimResultsGraph();
    void pPlantDailySimResultsGraph(int month);
    void pPlantSimResultsASCII();
    void pPlantDailySimResultsASCII(int month);
    void pPlantHourlySimResultsTab(int sm, int sd, int em, int ed);
    void pPlantHourlySimResultsGraph(int sm, int sd, int em, int ed);
    void pPlantHourlySimResultsASCII(int sm, int sd, int em, int ed);
    void pUnmetLoadReport();

    // The path of a text export ("Monthly", "Daily", "Hourly") of the loaded plant; empty
    // when the project has no folder.
    std::string TextExportPath(const std::string& kind) const;

    // The table rows of the reports.
    static void AddSimResultsRow(long& first, int values, report::ReportTable& t, long top,
                                 long bottom, long side1, long side2, bool shaded, bool bold);
    static void AddUnmetLoadRow(long& first, report::ReportTable& t, long top, long bottom,
                                long side1, long side2, bool shaded, bool bold);

  private:
    struct SimOutput {
        int position;  // 1..OutputCount
        std::string label;
        int unit;
    };
    void BindPlant();
    bool LoadRow(std::int16_t& index);
    // A stored value in display units; a failed sum stays the missing value.
    double Display(double v, int unit) const;
    void RedLine(const std::string& text);
    void Heading(const std::string& text, long last = -1);
    void DataLine(const std::string& label, const std::string& value, const std::string& unit = {});
    // The plant's outputs with their OutFlags labels; an id without a row is left out and
    // named in a red line when `say` (a text export, which has no section, tells it itself).
    // nullopt when the program data cannot be read.
    std::optional<std::vector<SimOutput>> PlantOutputs(bool hourly, bool say = true);
    // The graph lines chosen in the options (ids up to the first 0).
    std::vector<int> GraphLines();
    struct GraphLine {
        int id;
        std::string label;
        int unit;
    };
    // The chosen graph lines with their output table labels (in hourly or in monthly units);
    // an id without a row is left out and named in a red line. Empty, with the reason in a
    // red line, when the plant has no outputs or no line is left to draw.
    std::vector<GraphLine> LabelledGraphLines(bool hourly);
    // The weekday of January 1 of the simulation weather, nullopt when it is not stored.
    std::optional<int> JanOne();
    // The 1-based days of the year of an hourly range (wrapping past December 31); nullopt
    // (and a red line naming the date) for a date outside the 365-day year.
    std::optional<std::vector<int>> RangeDays(int sm, int sd, int em, int ed, bool say);
    void MonthlyOrDailyTab(int month);
    void MonthlyOrDailyGraph(int month);
    void MonthlyOrDailyASCII(int month);
    bool WriteExport(const std::string& kind, const std::vector<std::string>& lines);
    void InsertGraphPicture();
    void SizingSummary(bool cooling);
    // The design weather's city and location; false (told) when it cannot be loaded.
    bool DesignWeatherName(std::string& weather);
    // When the plant's load peaks: "Jul  1500", or the design month's name for month 0.
    std::string PeakLoadTime();
    // Blocks 1 and 2: the plant, its weather, the maximum load, when it occurs, the load
    // per area (or area per load) and the floor area served.
    // The heading "1. Plant Information:" with the plant's name, type and design weather, a
    // blank line before them when `blankFirst`.
    void PlantInformationHead(PlantSteps& step, bool blankFirst, const std::string& weather);
    void SizingPlantInformation(PlantSteps& step, bool cooling, const std::string& weather);
    // Block 3: the air systems' coincident coil loads and the note on which coils count.
    void CoincidentLoadTable(PlantSteps& step, bool cooling);
    std::shared_ptr<db::Database> IndexDb();
    // Finds a row of an index table by nIndex; nullopt when there is none.
    std::shared_ptr<db::Recordset> FindRow(const char* table, int index);

    std::shared_ptr<items::PlantObject> m_obPlant;
    long m_nReportCount = 0;
    std::array<std::string, 13> m_szMonth;
    std::array<std::string, 7> m_szWeekday;
};

// The builders of the driver's table: each prepares the class as the driver prepares every
// report class, runs it and hands its document to the driver.
struct ReportBuildRequest;
bool BuildPlantInput(ReportBuildRequest& request);
bool BuildPlantDesign(ReportBuildRequest& request);
bool BuildPlantSimulation(ReportBuildRequest& request);

}  // namespace m44::qzt
