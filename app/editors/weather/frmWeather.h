// The weather editor: the project's one weather item on four tabs (design parameters,
// design temperatures, design solar, simulation), edited in place in its WeatherData and
// saved on OK.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Event.h"

namespace m44 {
struct ErrObject;
}
namespace m44::db {
class Database;
}
namespace m44::items {
class WeatherData;
}
namespace m44::app {
class InputServices;
class clsCalendar;
class clsGridVal;
}  // namespace m44::app

namespace m44::editors {

struct HourlyFileSwap;

// What the editor needs from the program: the project's and the program's files, the unit
// and validation services, and the few main-window services it calls.
struct WeatherEditorEnv {
    forms::UiHost* host = nullptr;
    app::InputServices* input = nullptr;
    // g_szIndexDb, g_szDesignWeatherFile, g_szSimWeatherFile, g_szHourlyWeatherFile,
    // g_szCityWeatherDb, g_szWeatherTableFile.
    std::string indexDb, designFile, simFile, hourlyFile, cityDb, tableFile;
    // The installation's "Weather" folder, where the file dialog first opens.
    std::string weatherFolder;
    // The folder of the last chosen weather file; kept here, not in the process's current
    // directory, so that the next dialog opens there.
    std::string lastBrowseFolder;
    // -1 while the energy-analysis features are on; otherwise the "Simulation" tab is hidden.
    int qztMode = -1;
    // Marks the project modified (AppDirty := True).
    std::function<void()> markModified;
    // The common error box for the weather object's OnError events.
    std::function<void(const ErrorEventArgs&)> errorReport;
    // Windows help at a context of the program's help file.
    std::function<void(long context)> showHelp;
    // Waits `seconds` with the user interface responsive; tests replace it so that the
    // pauses of "Change City..." take no time. Empty: the wait box's own pause.
    std::function<void(double seconds)> pause;
    // The tab the editor rebuilt by "Change City..." opens on (the one the command was
    // given from); -1 for the first tab.
    int reopenTab = -1;
};

// Pending-change bits of the design-parameters tab (added to TabState(0) above 256).
enum WeatherPending : long {
    kPendHourlyTemps = 1,
    kPendMonthlyTemps = 2,
    kPendDaylightShift = 4,
    kPendSolar = 8,
    kPendCity = 16,
    kPendSimWeather = 32,
    kPendUserDefined = 64,
};
inline constexpr long kTabShown = 256;

// The month labels of the form's layout ("Sept", not the runtime's "Sep").
inline constexpr const char* kMonthLabels[12] = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};

class frmWeather : public forms::Form {
  public:
    explicit frmWeather(WeatherEditorEnv& env);
    ~frmWeather() override;

    // The opening of the classic form: binds and loads the weather and shows tab 0. A failed
    // load is reported at once and makes the form unload itself when it is shown.
    void Open();
    bool LoadFailed() const { return m_bLoadFailed; }
    bool Cancelled() const { return m_bCancelled; }
    // "Change City..." finished: the caller shows a fresh editor on the saved weather.
    bool ReloadRequested() const { return m_bReloadRequested; }

    // ---- public members of the classic form ----
    void ParentForm(forms::Form* f) { parent_ = f; }
    forms::Form* ParentForm() const { return parent_; }
    float GetBarometer() const;  // psia; 0 when the object cannot be read
    void NewRegionClick();
    void NewLocationClick();
    void NewCityClick();
    void LoadCityCombos();

    // ---- state the tests read ----
    items::WeatherData& WthIO() { return *wthIO_; }
    long TabState(int tab) const { return m_lTabState[static_cast<size_t>(tab)]; }
    bool TabNeedsCheck(int tab) const { return m_bTabNeedsCheck[static_cast<size_t>(tab)]; }
    const std::vector<int>& HolidayDays() const { return holidays_; }
    const app::clsCalendar& Calendar() const { return *oCalendar; }
    // The routines of the frame, public so that the main-window command and tests reach them.
    void cmdOK_Click();
    void cmdCancel_Click();
    // Runs the pending recalculations; false when one failed (its bit stays pending).
    bool ApplyPendingChanges();

    // ---- controls (the form's control table) ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::CommandButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
    // The editor's own status bar: the limits of the box or grid in use, where the user of
    // the dialog sees them (the main window's status bar lies behind the dialog).
    forms::StatusBar* StatusBar1 = nullptr;
    forms::ControlArray<forms::Frame>* Frame1 = nullptr;
    // Tab 0.
    forms::ComboBox *cmbRegion = nullptr, *cmbLocation = nullptr, *cmbCity = nullptr;
    forms::TextBox* txtDataSource = nullptr;
    forms::TextBox *txtDesLatitude = nullptr, *txtDesLongitude = nullptr,
                   *txtDesElevation = nullptr, *txtSummerDB = nullptr, *txtSummerWB = nullptr,
                   *txtDailyRange = nullptr, *txtWinterDB = nullptr, *txtWinterWB = nullptr,
                   *txtAtmosClear = nullptr, *txtGrdReflect = nullptr,
                   *txtSoilConductivity = nullptr, *txtTimeZone = nullptr;
    forms::ControlArray<forms::ComboBox>*cmbDesClgMonth = nullptr, *cmbDSTMonth = nullptr;
    forms::ControlArray<forms::OptionButton>* optDST = nullptr;
    forms::ControlArray<forms::TextBox>* txtDSTDay = nullptr;
    // Tab 1.
    forms::DataGrid *grdDTMaxMin = nullptr, *grdDesignTemps = nullptr;
    forms::ControlArray<forms::Label>* lblHour = nullptr;
    forms::Panel3D* pnlHour = nullptr;
    forms::Timer* tmrHourLbl = nullptr;
    // Tab 2.
    forms::DataGrid *grdDesignSolar = nullptr, *grdMultipliers = nullptr;
    forms::ControlArray<forms::Label>* lblMonths = nullptr;
    forms::Panel3D* pnlMonth = nullptr;
    // Tab 3.
    forms::TextBox* txtSimCity = nullptr;
    forms::CommandButton* cmdBrowse = nullptr;
    forms::ComboBox* cmbJan1Day = nullptr;
    forms::ListBox* lstHolidays = nullptr;
    forms::PictureBox* picCalendar = nullptr;
    forms::Label* lblMonth = nullptr;
    forms::CommandButton *cmdPrev = nullptr, *cmdNext = nullptr;
    forms::CommonDialog* CommonDialog1 = nullptr;

  private:
    // Layout (WeatherLayout.cpp).
    void BuildControls();
    void BuildDesignTab(forms::Frame& f);
    void BuildTemperatureTab(forms::Frame& f);
    void BuildSolarTab(forms::Frame& f);
    void BuildSimulationTab(forms::Frame& f);

    // Frame (frmWeather.cpp).
    void Form_Load();
    void Form_Activate();
    void Form_Unload(int& cancel);
    void SSTab1_Click(int previousTab);
    void SSTab1_GotFocus();
    void cmdHelp_Click();
    void MarkChanged();
    void ValidateTab(int index);
    void RefreshGridRows();
    void TakeDstSnapshot();
    void ShowTab(int index);
    void AddPending(long bits);
    bool OnTab0() const;
    void Status(const std::string& text) const;
    void ReportRecalcFailure(const ErrObject& err, const std::string& what);
    // OK without closing; false when nothing (or not everything) was saved.
    bool SaveWeather();

    // City database (WeatherCity.cpp).
    std::shared_ptr<db::Database> OpenCityDb();
    void LoadDataSources();
    std::string DataSourceText(long id) const;
    void cmbRegion_Click();
    void cmbLocation_Click();
    void cmbCity_Click();
    void cmbLocation_Change();
    void cmbCity_Change();
    void SetCityCaption();

    // Design parameters, months and daylight saving (WeatherParams.cpp).
    struct ParamField {
        forms::TextBox* box;
        std::int32_t unitCode;
        long bits;
        std::function<void(float)> write;  // stored units
    };
    void WireParams();
    // The design parameters' ranges and the named location and city, declared on the form
    // and judged by it when the tab is left and on OK.
    void DeclareRules();
    // The parameter's range check (a fixed range, or one bounded by another box); marks it.
    bool ParamPasses(const ParamField& f);
    void Param_Change(const ParamField& f);
    void Param_GotFocus(const ParamField& f);
    void Param_LostFocus(const ParamField& f);
    void WriteParam(const ParamField& f);
    void WriteElevation(float elevationFt);
    void LoadTabControls(int tab);
    void LoadDesignControls();
    void cmbDesClgMonth_Click(int index);
    void cmbDSTMonth_Click(int index);
    void optDST_Click(int index);
    void txtDSTDay_Change(int index);
    void txtDSTDay_GotFocus(int index);
    void BoundDstDay(int index);
    // Both daylight-saving days kept within their months; false when one could not be.
    bool DstDaysBounded();
    int MonthLength(int listIndex) const;

    // Design temperature and solar grids (WeatherGrids.cpp).
    void WireGrids();
    void LayoutTemperatureTab();
    void LayoutSolarTab();
    void FillGridRows(forms::RowBuffer& buffer, const forms::Bookmark& start, bool backwards,
                      int grid);
    std::string GridCellValue(int grid, int row, int column) const;
    float GetHourlyValue(int k, int row) const;
    void SetHourlyValue(float value, int k, int row);
    void FindColumnExtremes(float& lo, float& hi, int& hLo, int& hHi, int k, int editedHour,
                            float editedValue) const;
    void UpdateHourLabels();
    void UpdateMonthLabels(forms::DataGrid& grid);
    void ShowGridLimits(const char* format);
    // A refused grid value in the status bar: what was typed, that it was not taken, and the
    // limits of the cell.
    void ShowGridRefusal(forms::DataGrid& grid, int column, const char* format);
    void MaxMin_BeforeColUpdate(int column, int& cancel);
    void Temps_BeforeColUpdate(int column, int& cancel);
    void Multipliers_BeforeColUpdate(int column, int& cancel);
    void MaxMin_WriteRow(forms::RowBuffer& buffer, forms::Bookmark& where);
    void Temps_WriteRow(forms::RowBuffer& buffer, forms::Bookmark& where);
    void Multipliers_WriteRow(forms::RowBuffer& buffer, forms::Bookmark& where);
    void MaxMin_RowColChange(const forms::Bookmark& lastRow, int lastCol);
    void Temps_RowColChange(const forms::Bookmark& lastRow, int lastCol);
    float WetBulbShown(int k, int hourRow) const;
    int HourOfCurrentRow() const;

    // Simulation tab and "Change City..." (WeatherSimulation.cpp).
    void BindCalendar();
    void LoadSimulationControls();
    void oCalendar_OnAddHoliday(int day);
    void oCalendar_OnRemoveHoliday(int day);
    void ShowHolidayList();
    void cmbJan1Day_Click();
    void cmdBrowse_Click();
    void Pause(double seconds);
    // Puts the chosen file in place of the project's hourly file (see the .cpp).
    void ReplaceHourlyFile(const std::string& chosen);
    // After a failed change of the simulation weather: the project's earlier hourly file
    // (kept by ReplaceHourlyFile) goes back in place.
    void PutBackHourlyFile();
    // Converts a chosen EPW year into the installation's Weather folder; false (nothing
    // written, the user told why or asked) when it is not to be taken. `hw1` is the file
    // written or the same year already there.
    bool ConvertEpwYear(const std::string& epw, std::string& hw1,
                        const std::function<void(const std::string&, int)>& show);

    WeatherEditorEnv& env_;
    app::InputServices& s_;
    // What the last change of the simulation weather made beside the project's file, until
    // the new weather is saved or the old put back.
    std::shared_ptr<HourlyFileSwap> hourlySwap_;
    forms::Form* parent_ = nullptr;
    std::shared_ptr<items::WeatherData> wthIO_;
    std::unique_ptr<app::clsCalendar> oCalendar;
    std::unique_ptr<app::clsGridVal> m_grdVal;
    std::array<bool, 4> m_bTabNeedsCheck{};
    std::array<long, 4> m_lTabState{};
    int m_nPendingTab = -1;
    bool m_bValid = true;
    bool m_bReloading = false;
    bool m_bReloadRequested = false;
    bool m_bCancelled = false;
    bool m_bLoadFailed = false;
    bool m_bIgnoreTabClick = false;           // the one-shot flag of the tab-change handler
    std::vector<std::string> m_sDataSources;  // [0] unused; entry n describes source n
    bool m_bDstWasUsed = false;
    std::int16_t m_nDstBeginMonth = 0, m_nDstBeginDay = 0, m_nDstEndMonth = 0, m_nDstEndDay = 0;
    std::vector<int> holidays_;  // the holiday days in date order
    std::vector<ParamField> params_;
    std::function<double()> savedBarometer_;
    bool barometerHooked_ = false;
};

// The weather files Select City takes, by how their names end in any letter case: simulation
// weather years, and EPW years plain or compressed with gzip (converted first).
struct WeatherFileEnding {
    const char* ending;
    bool epw;
};
inline constexpr WeatherFileEnding kWeatherFileEndings[] = {
    {".hw1", false}, {".epw", true}, {".epw.gz", true}};
// The Select City dialog's filter: every ending above, in lower and in upper case (the file
// dialog matches names as they are written).
std::string WeatherFileFilter();
// Whether `path` names an EPW year (plain or compressed), whatever its letter case.
bool IsEpwPath(const std::string& path);

// Shows the editor modally over `owner`, again on fresh data after each "Change City...";
// true when it closed without Cancel (the main window then refreshes its weather entry).
bool ShowWeatherEditor(WeatherEditorEnv& env, forms::Form& owner);

}  // namespace m44::editors
