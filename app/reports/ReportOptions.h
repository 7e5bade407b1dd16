// The report options of a run: which reports of each kind the user chose, with their months,
// days and graph lines, kept between runs in the working folder's report options file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engines/sim_control/ReportOptionKinds.h"
#include "platform/runtime/Event.h"

namespace m44::profile {
class IniDocument;
}

namespace m44::qzt {

// The option kinds of a report request, in the order the dialog knows them.
enum ReportOptionsKind : int {
    rokWeather = 1,
    rokSystemDesign = 2,
    rokPlantDesign = 3,
    rokSystemSimulation = 4,
    rokPlantSimulation = 5,
    rokBuilding = 6,
};

// One month and day (1-based); a day beyond its month is refused by the setters.
struct ReportDate {
    std::int16_t month = 1, day = 1;
};
// The days of each month of the 365-day simulation year.
int DaysInMonth(int month);
bool ValidDate(int month, int day);

// One output a simulated item stored: its id, its label ("Supply Airflow (CFM)") and the
// unit codes of its monthly and hourly figures.
struct OutputEntry {
    std::int16_t flag = 0;
    std::string label;
    std::int16_t monthUnits = 0, hourUnits = 0;
};

class OutputList {
  public:
    void Add(std::int16_t flag, const std::string& label, std::int16_t monthUnits,
             std::int16_t hourUnits);
    int Count() const { return static_cast<int>(items_.size()); }
    // From 1; out of range raises the runtime's subscript error.
    const OutputEntry& Item(int index) const;
    void Clear() { items_.clear(); }
    const std::vector<OutputEntry>& Items() const { return items_; }

  private:
    std::vector<OutputEntry> items_;
};

// Shared base: the error event simulation control forwards, and range checks of indexes.
class OptionsPart : public virtual simcontrol::ReportOptionKind {
  public:
    ErrorSignal& OnError() override { return onError_; }

  protected:
    // Raises the runtime's subscript error for an index outside 0..last.
    static std::size_t Check(std::int16_t index, std::int16_t last);

  private:
    ErrorSignal onError_;
};

class SystemDesignOptions final : public OptionsPart, public simcontrol::SystemDesignReportOptions {
  public:
    static constexpr std::int16_t kLast = 8;
    std::int16_t LastReportIndex() const override { return kLast; }
    bool TableSelected(std::int16_t i) const override { return table_[Check(i, kLast)]; }
    bool GraphSelected(std::int16_t i) const override { return graph_[Check(i, kLast)]; }
    bool ForPeakHour(std::int16_t i) const override { return peak_[Check(i, kLast)]; }
    // 0 the heating design month, 1..12.
    std::int16_t Month(std::int16_t i) const override { return month_[Check(i, kLast)]; }
    std::int16_t EndMonth(std::int16_t i) const override { return endMonth_[Check(i, kLast)]; }
    std::int16_t Hour(std::int16_t i) const override { return hour_[Check(i, kLast)]; }
    void SetTableSelected(std::int16_t i, bool v) { table_[Check(i, kLast)] = v; }
    void SetGraphSelected(std::int16_t i, bool v) { graph_[Check(i, kLast)] = v; }
    void SetForPeakHour(std::int16_t i, bool v) { peak_[Check(i, kLast)] = v; }
    // Month 0..12, hour 0..23; anything else raises the runtime's invalid-call error.
    void SetMonth(std::int16_t i, std::int16_t month);
    void SetEndMonth(std::int16_t i, std::int16_t month);
    void SetHour(std::int16_t i, std::int16_t hour);

  private:
    friend class ReportOptions;
    std::array<bool, kLast + 1> table_{}, graph_{};
    std::array<bool, kLast + 1> peak_ = {true, true, true, true, true, true, true, true, true};
    std::array<std::int16_t, kLast + 1> month_ = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::int16_t, kLast + 1> endMonth_ = {12, 12, 12, 12, 12, 12, 12, 12, 12};
    std::array<std::int16_t, kLast + 1> hour_ = {15, 15, 15, 15, 15, 15, 15, 15, 15};
};

class PlantDesignOptions final : public OptionsPart, public simcontrol::PlantDesignReportOptions {
  public:
    static constexpr std::int16_t kLast = 2;
    std::int16_t LastReportIndex() const override { return kLast; }
    bool TableSelected(std::int16_t i) const override { return table_[Check(i, kLast)]; }
    bool GraphSelected(std::int16_t i) const override { return graph_[Check(i, kLast)]; }
    std::int16_t Month(std::int16_t i) const override { return month_[Check(i, kLast)]; }
    std::int16_t EndMonth(std::int16_t i) const override { return endMonth_[Check(i, kLast)]; }
    void SetTableSelected(std::int16_t i, bool v) { table_[Check(i, kLast)] = v; }
    void SetGraphSelected(std::int16_t i, bool v) { graph_[Check(i, kLast)] = v; }
    void SetMonth(std::int16_t i, std::int16_t month);
    void SetEndMonth(std::int16_t i, std::int16_t month);

  private:
    friend class ReportOptions;
    std::array<bool, kLast + 1> table_{}, graph_{};
    std::array<std::int16_t, kLast + 1> month_ = {1, 1, 1};
    std::array<std::int16_t, kLast + 1> endMonth_ = {12, 12, 12};
};

// The simulation kinds: tables 0..lastTable, graphs and text exports 0..2, each index with its
// own start and end date, three graph lines chosen from the outputs.
class SimulationOptionsBase : public OptionsPart {
  public:
    static constexpr std::int16_t kLastGraph = 2;
    explicit SimulationOptionsBase(std::int16_t lastTable) : lastTable_(lastTable) {
        table_.assign(static_cast<std::size_t>(lastTable) + 1, false);
        start_.assign(static_cast<std::size_t>(lastTable) + 1, ReportDate{1, 1});
        end_.assign(static_cast<std::size_t>(lastTable) + 1, ReportDate{1, 1});
    }
    std::int16_t LastTableIndex() const { return lastTable_; }
    bool Table(std::int16_t i) const { return table_[Check(i, lastTable_)]; }
    bool Graph(std::int16_t i) const { return graph_[Check(i, kLastGraph)]; }
    bool Text(std::int16_t i) const { return text_[Check(i, kLastGraph)]; }
    std::int16_t StartMonthOf(std::int16_t i) const { return start_[Check(i, lastTable_)].month; }
    std::int16_t StartDayOf(std::int16_t i) const { return start_[Check(i, lastTable_)].day; }
    std::int16_t EndMonthOf(std::int16_t i) const { return end_[Check(i, lastTable_)].month; }
    std::int16_t EndDayOf(std::int16_t i) const { return end_[Check(i, lastTable_)].day; }
    bool TextSelected(std::int16_t i) const { return Text(i); }
    // The output id of graph line i (0 none).
    std::int16_t GraphOutput(std::int16_t i) const { return graphOutput_[Check(i, kLastGraph)]; }

    void SetTableSelected(std::int16_t i, bool v) { table_[Check(i, lastTable_)] = v; }
    void SetGraphSelected(std::int16_t i, bool v) { graph_[Check(i, kLastGraph)] = v; }
    void SetTextSelected(std::int16_t i, bool v) { text_[Check(i, kLastGraph)] = v; }
    // A day beyond its month raises the runtime's invalid-call error and changes nothing.
    void SetStart(std::int16_t i, std::int16_t month, std::int16_t day);
    void SetEnd(std::int16_t i, std::int16_t month, std::int16_t day);
    void SetGraphOutput(std::int16_t i, std::int16_t flag) {
        graphOutput_[Check(i, kLastGraph)] = flag;
    }

    OutputList& Outputs() { return outputs_; }
    const OutputList& Outputs() const { return outputs_; }
    // Empties the output list and sets every graph line to `flag` (the run passes 0); the
    // second argument is the list's placeholder id, kept for the call's shape.
    void ClearOutputs(std::int16_t flag, std::int16_t placeholder);

  protected:
    std::int16_t LastIndex() const { return lastTable_; }

  private:
    friend class ReportOptions;
    std::int16_t lastTable_;
    std::vector<bool> table_;
    std::array<bool, kLastGraph + 1> graph_{}, text_{};
    std::vector<ReportDate> start_, end_;
    std::array<std::int16_t, kLastGraph + 1> graphOutput_{};
    OutputList outputs_;
};

template <class Interface, std::int16_t LastTable>
class SimulationOptions final : public SimulationOptionsBase, public Interface {
  public:
    SimulationOptions() : SimulationOptionsBase(LastTable) {}
    std::int16_t LastReportIndex() const override { return LastTable; }
    bool TableSelected(std::int16_t i) const override { return Table(i); }
    // The run asks about every report index up to the last table; the graphs end sooner, and
    // a report past them simply has no graph (asking raised a subscript error and ended the
    // simulation run before its report).
    bool GraphSelected(std::int16_t i) const override {
        Check(i, LastTable);
        return i <= kLastGraph && Graph(i);
    }
    std::int16_t StartMonth(std::int16_t i) const override { return StartMonthOf(i); }
    std::int16_t StartDay(std::int16_t i) const override { return StartDayOf(i); }
    std::int16_t EndMonth(std::int16_t i) const override { return EndMonthOf(i); }
    std::int16_t EndDay(std::int16_t i) const override { return EndDayOf(i); }
    ErrorSignal& OnError() override { return OptionsPart::OnError(); }
};

using SystemSimOptions = SimulationOptions<simcontrol::SystemSimReportOptions, 4>;
using PlantSimOptions = SimulationOptions<simcontrol::PlantSimReportOptions, 3>;

class BuildingOptions final : public OptionsPart, public simcontrol::BuildingReportOptions {
  public:
    static constexpr std::int16_t kLast = 14;
    std::int16_t LastReportIndex() const override { return kLast; }
    bool ReportSelected(std::int16_t i) const override { return selected_[Check(i, kLast)]; }
    std::int16_t StartMonth() const override { return start_.month; }
    std::int16_t StartDay() const override { return start_.day; }
    std::int16_t EndMonth() const override { return end_.month; }
    std::int16_t EndDay() const override { return end_.day; }
    // The energy types of the billing and profile reports (0 electric, 1 fuel, ...).
    std::int16_t BillingEnergyType() const { return billing_; }
    std::int16_t ProfileEnergyType() const { return profile_; }
    void SetReportSelected(std::int16_t i, bool v) { selected_[Check(i, kLast)] = v; }
    void SetStart(std::int16_t month, std::int16_t day);
    void SetEnd(std::int16_t month, std::int16_t day);
    void SetBillingEnergyType(std::int16_t v);
    void SetProfileEnergyType(std::int16_t v);

  private:
    friend class ReportOptions;
    std::array<bool, kLast + 1> selected_{};
    ReportDate start_{1, 1}, end_{12, 31};
    std::int16_t billing_ = 0, profile_ = 0;
};

class WeatherOptions final : public OptionsPart {
  public:
    static constexpr std::int16_t kLast = 7;
    std::int16_t LastReportIndex() const override { return kLast; }
    bool ReportSelected(std::int16_t i) const { return selected_[Check(i, kLast)]; }
    std::int16_t StartMonth() const { return start_.month; }
    std::int16_t StartDay() const { return start_.day; }
    std::int16_t EndMonth() const { return end_.month; }
    std::int16_t EndDay() const { return end_.day; }
    void SetReportSelected(std::int16_t i, bool v) { selected_[Check(i, kLast)] = v; }
    void SetStart(std::int16_t month, std::int16_t day);
    void SetEnd(std::int16_t month, std::int16_t day);

  private:
    friend class ReportOptions;
    std::array<bool, kLast + 1> selected_{};
    ReportDate start_{1, 1}, end_{1, 1};
};

class ReportOptions;

// The dialog of ShowDialog: returns 1 to generate, anything else cancels. The program's
// default is the headless form frmReportOptions; tests script their own.
using ReportOptionsDialog = std::function<int(ReportOptions&)>;

class ReportOptions {
  public:
    ReportOptions();

    // ---- events ----
    Signal<> OnBeforePrint;
    ErrorSignal OnError;
    Signal<std::string&> OnGetJobPath;
    Signal<std::string&, std::string&> OnGetPDSPathInfo;
    Signal<bool&> OnGetWeatherSimCitySelected;

    int ReportKind() const { return kind_; }
    // 1..6; anything else raises the runtime's invalid-call error.
    void SetReportKind(int kind);
    long ProgramMode() const { return programMode_; }
    void SetProgramMode(long mode) { programMode_ = mode; }

    // Reads the saved choices from `path`. A missing, unreadable or damaged file (or a damaged
    // entry) gives the defaults for what it could not read; the path is kept for the save.
    void Load(const std::string& path);
    // Reads choices from the text of a saved file; returns the number of entries refused.
    int LoadText(const std::string& text);
    // The text the save writes.
    std::string SaveText() const;
    // Writes the choices to the path given to Load (all or nothing); false, with OnError
    // raised, when the file could not be written.
    bool Save();

    // Made ready for a simulation run: the output list is the run's to fill.
    void PrepareSimulation(bool& flag);
    // Shows the dialog; result 1 generates (the choices are then saved). A print without
    // preview raises OnBeforePrint only when it changed the choices the project keeps (the
    // program's report runs do not count it a change of the project).
    void ShowDialog(int& result);
    void SetDialog(ReportOptionsDialog dialog) { dialog_ = std::move(dialog); }
    // "Print without preview" of the report kind set now: each kind's dialog keeps its own,
    // as it keeps its other choices.
    bool PrintWithoutPreview() const { return printWithoutPreview_[static_cast<size_t>(kind_)]; }
    void SetPrintWithoutPreview(bool v) { printWithoutPreview_[static_cast<size_t>(kind_)] = v; }

    WeatherOptions& Weather() { return weather_; }
    SystemDesignOptions& SystemDesign() { return systemDesign_; }
    PlantDesignOptions& PlantDesign() { return plantDesign_; }
    SystemSimOptions& SystemSimulation() { return systemSim_; }
    PlantSimOptions& PlantSimulation() { return plantSim_; }
    BuildingOptions& Building() { return building_; }
    // The options part of a design or simulation kind (2..6), as simulation control takes it.
    simcontrol::ReportOptionKind* PartOfKind(int kind);

  private:
    void Write(profile::IniDocument& doc) const;
    int Read(const profile::IniDocument& doc);

    int kind_ = rokWeather;
    long programMode_ = -1;
    std::array<bool, rokBuilding + 1> printWithoutPreview_{};  // by report kind
    std::string path_;
    std::string stored_;  // the text of the choices as the file holds them
    ReportOptionsDialog dialog_;
    WeatherOptions weather_;
    SystemDesignOptions systemDesign_;
    PlantDesignOptions plantDesign_;
    SystemSimOptions systemSim_;
    PlantSimOptions plantSim_;
    BuildingOptions building_;
};

}  // namespace m44::qzt
