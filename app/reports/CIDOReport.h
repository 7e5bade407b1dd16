// The report driver: one instance per report request of the main window. It selects the
// chosen items, lets the user choose reports, runs simulation control for design and
// simulation reports, has the right builder write the sections, and shows or prints them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Plugins.h"
#include "app/reports/DesignBodies.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/SimControlSeam.h"
#include "app/reports/frmReport.h"

namespace m44::db {
class Database;
class Recordset;
}  // namespace m44::db
namespace m44::items {
class RateData;
class ChillerData;
class BoilerData;
class TowerData;
}  // namespace m44::items
namespace m44::simcontrol {
class CSCCommonData;
}
namespace m44::report {
class ReportTable;
}

namespace m44::qzt {

struct AppState;
class CIDOReport;
class DriverRun;

enum ReportMode : int { rmInputData = 1, rmDesign = 2, rmSimulation = 3 };

// The report categories of a request, as the main window numbers them.
enum ReportCategory : int {
    rcWeather = 1,
    rcSpaces = 2,
    rcSystems = 3,
    rcPlants = 4,
    rcBuildings = 5,
    rcSchedules = 6,
    rcWalls = 7,
    rcRoofs = 8,
    rcWindows = 9,
    rcDoors = 10,
    rcShades = 11,
    rcChillers = 12,
    rcTowers = 13,
    rcBoilers = 14,
    rcElectricRates = 15,
    rcFuelRates = 16,
};

// What a builder of another family gets: the driver (document, options, selection) and the
// run's mode. It returns false when it wrote nothing the viewer should show.
struct ReportBuildRequest {
    CIDOReport& driver;
    int mode;
    int category;
};
using ReportBuilder = std::function<bool(ReportBuildRequest&)>;

// The builders that other report families fill in, by key; a key without an entry makes the
// run say that the report is not available.
struct ReportBuilders {
    std::map<std::string, ReportBuilder> entries;
    const ReportBuilder* Find(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() || !it->second ? nullptr : &it->second;
    }
};

// The keys of the builder table and the report names their absence is told by.
struct BuilderKey {
    const char* key;
    const char* reportName;
};
// Key of category `category` in `mode` (input data 1, design 2, simulation 3); null for a
// category the driver builds itself.
const BuilderKey* BuilderKeyOf(int category, int mode);
// Every key, for the README and the tests.
const std::vector<BuilderKey>& AllBuilderKeys();

// What the driver needs besides the program state.
struct ReportDriverServices {
    ReportViewerServices viewer;
    SimControlFactory simControl;  // empty: simulation control is not available
    ReportBuilders builders;
    // The bodies of the air-system design reports, filled by their families.
    DesignBodies designBodies;
    ReportOptionsDialog optionsDialog;
    // The item indexes of air systems whose simulation is kept and unchanged, with their
    // stored output ids (read from the air-system data object by the program).
    std::function<bool(std::int16_t index, std::vector<std::int16_t>& outputIds)> storedOutputs;
};

class CIDOReport : public IReportDriver, public IReportObject {
  public:
    CIDOReport(AppState& s, ReportDriverServices services);
    ~CIDOReport() override;

    // ---- IReportDriver ----
    void SetOwner(forms::Form* owner) override { owner_ = owner; }
    void SetMode(int qztMode) override { Mode_ = qztMode; }
    void BuildReport(int& mode, int categoryCode, const std::vector<double>& selection,
                     bool preview, bool showLogo) override;

    // ---- the class's interface ----
    report::ReportDocument* ReportObject() { return m_obDoc; }
    report::ReportDocument* DocumentObject() override { return m_obDoc; }
    // Replaces the document; the handlers move to it.
    void SetDocumentObject(report::ReportDocument* doc);
    // Takes over a report class's document: it becomes the run's document and the viewer's.
    void AdoptDocument(std::unique_ptr<report::ReportDocument> doc);
    bool Attach(report::Scrivane& window);
    long Mode() const { return Mode_; }
    ReportOptions& Options() { return m_obOptions; }
    app::clsUnitCaption* Lemvor() const { return UnitCaption; }
    frmReport* Viewer() { return viewer_.get(); }
    // Whether the last run ended cancelled: its viewer was told so and opened on nothing.
    bool EndedCancelled() const { return endedCancelled_; }
    AppState& State() { return s_; }
    db::Recordset* Selection() { return selection_.get(); }
    const std::vector<double>& SelectionList() const { return selectionList_; }
    ISimControl* SimControl() { return m_SimCtrl.get(); }
    const DesignBodies& Bodies() const { return services_.designBodies; }
    // The simulation common data record of the run's calculation (null before it); the
    // design run copies its paths into the design-load common data.
    simcontrol::CSCCommonData* CommonData() { return m_obCommonData.get(); }
    // The working folder (without its separator) and its form with one.
    std::string WorkingFolder() const;
    // Begins a section of the driver's document in the working folder with the project's
    // names (title, project, company, program and version).
    void BeginDriverSection(const std::string& file, const std::string& title);
    // A section of item input data: begun as above, its text 8 pt Arial on reset formatting,
    // drawn and paginated only when the section ends.
    void BeginInputSection(const std::string& file, const std::string& title);

    // ---- section helpers ----
    void SetDocumentDefaults();
    void CommonHdrFtr();
    // Writes the page frame and ends the section: the end of a section of every report run.
    void EndSection();

    // ---- the simulation common data and the calculation error report ----
    void PopulateSimCommonData(simcontrol::CSCCommonData& record, int itemKind, long mode);
    void pCalcErrorReport();

    // ---- the glazing libraries (frame types, internal shades) ----
    void LoadGlazingLibraries();
    const std::vector<std::string>& FrameTypes() const { return m_szFrameTypes; }
    const std::vector<std::string>& InternalShades() const { return m_szInternalShades; }

    // ---- the driver's input reports ----
    void pRateInputData();
    void pChillerInputData();
    void pBoilerInputData();
    void pTowerInputData();

    // ---- table rows ----
    static void AddAssignmentRow(long& first, report::ReportTable& t, long top, long bottom,
                                 long side1, long side2, bool shaded, bool bold);
    static void AddEcwtRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                           long side2, bool shaded, bool bold);
    static void AddChargeRow(long& first, report::ReportTable& t, int fiveCells, long top,
                             long bottom, long side1, long side2, bool shaded, bool bold);
    static void AddSeasonRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                             long side2, bool shaded, bool bold);
    static void AddHourlyProfileRow(long& first, report::ReportTable& t, long top, long bottom,
                                    long side1, long side2, bool shaded, bool bold);
    static void AddLayerRow(long& first, report::ReportTable& t, long top, long bottom, long side1,
                            long side2, bool shaded, bool bold);
    static void AddTemperatureStatsRow(long& first, report::ReportTable& t, long top, long bottom,
                                       long side1, long side2, bool shaded, bool bold);
    static void AddSolarStatsRow(long& first, report::ReportTable& t, long top, long bottom,
                                 long side1, long side2, bool shaded, bool bold);
    static void AddExtremesTimeRow(long& first, report::ReportTable& t, long top, long bottom,
                                   long side1, long side2, bool shaded, bool bold);
    static void AddWeatherProfileRow(long& first, report::ReportTable& t, long top, long bottom,
                                     long side1, long side2, bool shaded, bool bold);

    // Month names 1..12 and day names 0..6.
    const std::string& MonthName(int month) const;
    const std::string& DayName(int day) const;

    // Raised by the failure tail; nobody listens during a run (the tail shows the box).
    ErrorSignal OnError;

  private:
    bool CreateContext(bool& preview, int mode, int category);
    bool OpenSelection(int category);
    bool RunOptions(int kind, bool& preview);
    bool FillOutputList(int kind);
    bool Calculate(int kind, int mode, int category);
    bool RunBuilder(const BuilderKey& key, int mode, int category);
    // The reports the driver writes itself (input data, weather) are written on its run
    // frame's document; `write` tells whether they wrote what the viewer should show.
    bool WriteOnRunFrame(const std::function<bool()>& write);
    bool FailureTail(const ErrObject& err);
    void CloseIndexDb();
    void DeleteSectionFiles();
    // Prints every report of the run to a PDF file of its own in one folder the user
    // chooses once (no printer is installed).
    void PrintSetToPdfFiles(report::ReportDocument& doc);
    // `waitBox`: the driver's own wait-box handlers too (not on a run frame's document, whose
    // frame has its own).
    void ConnectDocument(bool waitBox = true);
    void ShowError(const ErrorEventArgs& e, const std::string& context);
    void UpdateProgress(int n, int total);

    AppState& s_;
    ReportDriverServices services_;
    forms::Form* owner_ = nullptr;
    long Mode_ = -1;
    report::ReportDocument ownDoc_;
    std::unique_ptr<report::ReportDocument> classDoc_;  // a report class's document
    report::ReportDocument* m_obDoc = &ownDoc_;
    std::vector<std::function<void()>> docDisconnect_;
    ReportOptions m_obOptions;
    std::unique_ptr<frmReport> viewer_;
    // The run's frame: both ends of every run the driver ends itself, and the document of
    // the reports it writes.
    std::unique_ptr<DriverRun> run_;
    std::vector<double> selectionList_;
    std::shared_ptr<db::Database> indexDb_;
    std::shared_ptr<db::Recordset> selection_;
    std::unique_ptr<ISimControl> m_SimCtrl;
    std::unique_ptr<simcontrol::CSCCommonData> m_obCommonData;
    std::unique_ptr<items::RateData> m_obRate;
    std::unique_ptr<items::ChillerData> m_obChiller;
    std::unique_ptr<items::BoilerData> m_obBoiler;
    std::unique_ptr<items::TowerData> m_obCoolingTower;
    std::string m_szWorkPath;
    std::array<std::string, 12> m_szMonthName;
    std::array<std::string, 7> m_szDayName;
    std::vector<std::string> m_szFrameTypes, m_szInternalShades;
    bool failureShown_ = false;
    bool endedCancelled_ = false;
};

// The plural of a category in "Reports cannot be generated because no … exist."
const char* CategoryPlural(int category);
// Index-table name of a report category ("ElectricRateIndex").
const char* IndexTableOf(int category);

// Plugs the driver into the program: `s.plugins.reportDriver` makes a new one per request.
void RegisterReportDriver(AppState& s, ReportDriverServices services);

}  // namespace m44::qzt
