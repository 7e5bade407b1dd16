// The building report class: on the report runs' common frame (ReportRun), the input data
// report, the simulation report dispatcher, the table-row formatters and the
// builders of the annual cost reports.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/ReportRun.h"
#include "app/reports/frmReport.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Currency.h"

namespace m44 {
struct ErrObject;
}
namespace m44::db {
class Database;
class Recordset;
}  // namespace m44::db
namespace m44::items {
class BuildingData;
class BuildingObject;
}  // namespace m44::items
namespace m44::app {
class clsUnitCaption;
}
namespace m44::report {
class Scrivane;
class ReportTable;
}  // namespace m44::report
namespace m44::simcontrol {
class CSCCommonData;
}

namespace m44::qzt {

struct AppState;
struct BuildingReportChoice;
class ReportOptions;

// The energy name of a meter code (1 electric, 3 natural gas .. 8 remote chilled water);
// empty for a code that no meter has (2 included).
std::string MeterEnergyName(int meterCode);
// The first meter code (1, 3 .. 8) to which the building gives a utility rate; 0 when none.
int FirstMeteredEnergy(const items::BuildingData& data);
// The energy or fuel type name of a miscellaneous item's type code (1 electric, 2 natural
// gas .. 7 remote chilled water); error 9 for a code outside 1..7.
std::string MiscEnergyTypeName(int typeCode);

// A cell of the maximum-demand dates: "m/d/hh00" for an hour 0..23, "m/d" without one,
// "n/a" for no day or a day beyond its month.
std::string MaxDemandTime(int month, int day, int hour);

// A money amount in a Format pattern ("$#,##0", "#,##0.00").
std::string Shown(Currency c, const char* pattern);

class CBldgReports : public ReportRun, public IReportObject {
  public:
    CBldgReports(AppState& s, frmReport& viewer);
    ~CBldgReports() override;

    // ---- frame (the rest is the report runs' common frame) ----
    report::ReportDocument* DocumentObject() override { return m_obDoc.get(); }
    // Hands the document over (the driver shows it); the class's handlers leave it.
    std::unique_ptr<report::ReportDocument> TakeDocument();
    void SetReportOptions(ReportOptions* options);

    // ---- entry points ----
    void MakeBldgSimulation();
    void MakeBuildings();

    // ---- what every builder uses ----
    void InitNameTables();
    // The page frame; an error in it is shown and the run goes on.
    void CommonHdrFtr() override;
    items::BuildingObject& Building();
    const std::array<std::string, 13>& MonthNames() const { return m_szMonth; }
    const std::array<std::string, 7>& WeekdayNames() const { return m_szWeekday; }

    // ---- table rows: a label cell and `n` value cells; `first` gets the cell count before ----
    void pInsertBldgDataRow(long& first, int n, report::ReportTable& t, long b2, long b4, long b1,
                            long b3, bool shaded, bool bold);
    void pInsertCompDataRow(long& first, int n, report::ReportTable& t, long b2, long b4, long b1,
                            long b3, bool shaded, bool bold);
    void pInsertMonthlyEnergyUseRow(long& first, int n, report::ReportTable& t, long b2, long b4,
                                    long b1, long b3, bool shaded, bool bold);
    void pInsertMonthlyEUETRow(long& first, int n, report::ReportTable& t, long b2, long b4,
                               long b1, long b3, bool shaded, bool bold);
    void InsertSysDataRow(long& first, report::ReportTable& t);

    // ---- builders of the summaries over all selected buildings ----
    void pAnnualCostSummary();
    void pAnnualEnergyEmissionSummary();

    // ---- builders of the energy budgets ----
    void pEnergyBudgetBySystemComponent();
    void pEnergyBudgetByEnergySource();

    // ---- builders of the monthly reports ----
    void pMonthlyComponentCost();
    void pMonthlyEnergyCost();
    void pMonthlyEnergyUseByComponent();
    void pMonthlyEnergyUseByEnergyType();

    // ---- billing details of one meter (meter code) ----
    void pBillingDetails(int energyType);

    // ---- hourly use of one meter (meter code) over the options' day range ----
    void pUseProfilesTab(int energyType);
    void pUseProfileGraph(int energyType, const std::string& energyName);
    // Writes the text export into the project folder; the path written, empty when nothing
    // was written (the reason already said).
    std::string pUseProfileASCII(int energyType, const std::string& energyName);

    // ---- builders of the annual cost reports ----
    void pComponentCosts();
    void pEnergyCosts();
    void pHVACCostTotals();

  private:
    class SummaryTable;
    // Loads every selected building (results included) and cuts them into groups of five;
    // false, said once and the viewer cancelled, when one cannot be loaded.
    bool LoadSelectedBuildings(std::vector<std::unique_ptr<items::BuildingObject>>& list,
                               std::vector<int>& groups);
    void SummaryFrame(int tableNo, const std::string& title, const std::vector<int>& groups,
                      const std::function<void(SummaryTable&)>& rows, const std::string& note);
    // The input data of one building after its general details: blocks 2 to 6.
    void InputBlock(const char* heading);
    void InputPlants(const items::BuildingData& data, db::Database& indexDb);
    void ShortfallNotes(const items::BuildingObject& building, const std::string& who,
                        const char* figures);
    // The notes of every building of a summary, each named when there are several.
    void SelectedBuildingsShortfallNotes(const char* figures);
    void InputAirSystems(const items::BuildingData& data, db::Database& indexDb);
    void InputMiscEnergy(const items::BuildingData& data, db::Database& indexDb);
    void InputMeters(const items::BuildingData& data, db::Database& indexDb);
    void InputMiscData(const items::BuildingData& data);
    // The five tables of the annual energy and emission summary.
    struct AnnualSummary;
    void AnnualCostTable(AnnualSummary& s);
    void AnnualConsumptionTable(AnnualSummary& s);
    void AnnualEmissionTable(AnnualSummary& s);
    void CostPerAreaTable(AnnualSummary& s);
    void CostShareTable(AnnualSummary& s);
    // "An error occurred while loading Building <index>", once per building and run.
    void SayLoadFailure(std::int16_t index);

    void MonthlyHeading(const std::string& text);
    // The monthly cost graph: one series per (name, index), values by index and month.
    void MonthlyGraph(const std::string& currency,
                      const std::vector<std::pair<std::string, int>>& series,
                      const std::function<float(int index, int month)>& value);

    struct BudgetRow {
        std::string label;
        float site, source;  // stored energy (kBtu)
    };
    void WriteEnergyBudget(const char* title, const char* tableHeading,
                           const std::vector<BudgetRow>& hvac,
                           const std::vector<BudgetRow>& nonHvac, bool groupRows);

    struct CostRow {
        std::string label;
        double cost;  // the stored 32-bit cost, widened
    };
    struct CostReport {
        const char* title;                     // the error box's title
        std::vector<CostRow> hvac;             // rows of the HVAC group
        std::vector<CostRow> nonHvac;          // rows of the non-HVAC group
        std::vector<std::string> sliceLabels;  // by row, HVAC rows first
        const report::BgrColor* colors;
        int blankLines;        // after the chart or its message
        bool groupLabels;      // "HVAC Components" / "Non-HVAC Components" rows
        bool subTotals;        // sub-total rows (the totals report shows its two groups as rows)
        const char* costHead;  // ")" or "/yr)" after the currency text
    };
    void WriteCostReport(const CostReport& r);
    void WritePie(const std::vector<std::pair<std::string, double>>& slices,
                  const report::BgrColor* colors);
    void WriteFloorAreas();

    // What the three profile builders share: the weekday of January 1 and the option dates.
    struct ProfileRange {
        int janOne = 0;  // 0 Sunday .. 6 Saturday
        int startMonth = 1, startDay = 1, endMonth = 1, endDay = 1;
        int first = 1, last = 1;  // days of the year of the two dates
    };
    // nullopt, with one red line in the section (or a box for the export), when the building
    // holds no stored profiles or the project no simulation weather to date the days by.
    std::optional<ProfileRange> ProfileSetup(bool inSection);
    // The stored use of hour `hour` (0..23) of day `dayOfYear` (1..365).
    float ProfileValue(int type, int dayOfYear, int hour) const;

    // The section of one report choice: its body, then, where the report shows a cost total,
    // the notes of the equipment that fell short.
    void Section(const BuildingReportChoice& report, const std::string& file,
                 const std::string& title, const std::function<void()>& body);
    // A builder's error: the box titled with its name, and the viewer will not be shown.
    void BuilderFailed(ErrObject& err, const std::string& title);
    // Runs a builder's body; an error goes to BuilderFailed.
    void Guarded(const std::string& title, const std::function<void()>& body);
    void RowFormatter(const char* title, long& first, int n, report::ReportTable& t,
                      double labelWidth, long labelAlign, double valueWidth, long b2, long b4,
                      long b1, long b3, bool shaded, bool bold);
    void BuildingSection(int choice, std::int16_t index, const std::string& name);
    void NotAvailable(const std::string& name);
    std::string AreaCaption() const;
    float Display(float v, int unit) const;
    // A meter's energy as the reports show it: the engine's own unit (kBtu, given where no
    // rate names one) in the report's unit system, kWh in SI; a rate's own unit as the rate
    // names it. `code` is the unit code the values go through, 0 for none.
    struct MeterEnergyUnit {
        std::string caption;
        int code = 0;
    };
    MeterEnergyUnit EnergyUnitOf(int meter);
    double ShownEnergy(double stored, const MeterEnergyUnit& unit) const;

    std::vector<std::function<void()>> disconnect_;
    std::unique_ptr<items::BuildingObject> m_obBuilding;
    bool sectionOpen_ = false;
    bool exportFolderSaid_ = false;
    std::vector<std::int16_t> loadFailuresSaid_;
    std::array<std::string, 13> m_szMonth;
    std::array<std::string, 7> m_szWeekday;
};

// The "BuildingInput" and "BuildingSimulation" builders of the driver's table: prepare the
// class as the driver prepares every report class, run it, and hand its document over.
struct ReportBuildRequest;
bool BuildBuildingInput(ReportBuildRequest& request);
bool BuildBuildingSimulation(ReportBuildRequest& request);

}  // namespace m44::qzt
