// The simulation controller: takes a report request's run context, checks the selected items
// and everything they use, estimates the report pages, and runs every due design calculation
// and simulation through the progress window, recording what is calculated in the project
// index database.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/sim_control/CSCCommonData.h"
#include "engines/sim_control/CSimCtlError.h"
#include "engines/sim_control/Calculations.h"
#include "engines/sim_control/ItemListQuery.h"
#include "engines/sim_control/ReportOptionKinds.h"
#include "engines/sim_control/RunItems.h"
#include "platform/items/Kinds.h"
#include "platform/items/SaveFault.h"
#include "platform/items/ScheduleKinds.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/progress/CProgressMonitor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"

namespace m44 {
// An item's run status: a scoped kind, so that a status is set and asked by name only (the
// published names stand beside it unqualified).
#define M44_RUN_STATUS_MEMBERS(X) \
    X(RS_NONE, 0)                 \
    X(RS_SIZED_UNCHECKED, 1)      \
    X(RS_UP_TO_DATE, 2)           \
    X(RS_DESIGN_DUE, 3)           \
    X(RS_DESIGN_AND_SIM_DUE, 4)   \
    X(RS_SIM_DUE, 5)              \
    X(RS_DATA_ERROR, 6)
M44_KIND_SET(RunStatus, M44_RUN_STATUS_MEMBERS);

class CWeatherEngine;
class IMessageBoxService;
struct ErrObject;
}  // namespace m44
namespace m44::db {
class Database;
class Recordset;
class SqlStatement;
}  // namespace m44::db
namespace m44::items {
class AirSystemData;
class DesignInputRecords;
class SimulationInputRecords;
class PlantObject;
class BuildingObject;
class InputDataObject;
class RateData;
class ScheduleData;
}  // namespace m44::items
namespace m44::designload {
class CDLCommonData;
}

namespace m44::simcontrol {

enum SimMode : long {
    SM_NONE = -1,
    SM_SYSTEM_DESIGN = 0,
    SM_SYSTEM_SIMULATION = 1,
    SM_PLANT_DESIGN = 2,
    SM_PLANT_SIMULATION = 3,
    SM_BUILDING_SIMULATION = 4,
};

// Spelled as published.
enum SimCtrlResult : long {
    SC_OK = 0,
    SC_SYSERROR = 1,
    SC_DATA_ERROR = 2,
    SC_OUPUT_TOO_LONG = 3,
};

using ::m44::RunStatus;
using enum RunStatus;

// The sets of run statuses the run walks by: an item this run calculates at all, one whose
// design comes first, and what a design just done leaves to do.
constexpr bool RunCalculates(RunStatus s) {
    return s == RS_DESIGN_DUE || s == RS_DESIGN_AND_SIM_DUE || s == RS_SIM_DUE;
}
constexpr bool DesignIsDue(RunStatus s) { return s == RS_DESIGN_DUE || s == RS_DESIGN_AND_SIM_DUE; }
constexpr RunStatus StatusAfterDesign(RunStatus s) {
    return s == RS_DESIGN_DUE ? RS_UP_TO_DATE : RS_SIM_DUE;
}

// What the controller needs of its host: the progress window (made for each run that
// calculates), the message box of the page question, and the calculators.
struct SimHost {
    std::function<std::unique_ptr<IProgressWindow>()> progressWindow;
    IMessageBoxService* messages = nullptr;
    CalculatorMakers calculators;
};

// The highest number an air system, plant or building can have (its data file's name holds
// no higher, items::kMaxPerItemFileIndex): the run's tables by item number reach it.
inline constexpr std::size_t kMaxItemNumber = 359;

// A fixed status table indexed 1..N; any other index is the subscript error.
template <std::size_t N, class V = RunStatus>
class StatusTable {
  public:
    V& operator()(long index);
    V at(long index) const;
    void Reset() { v_.fill(V{}); }
    static constexpr long Size() { return static_cast<long>(N); }

  private:
    std::array<V, N> v_{};
};

class CSimControl {
  public:
    explicit CSimControl(SimHost host = {});
    ~CSimControl();
    CSimControl(const CSimControl&) = delete;
    CSimControl& operator=(const CSimControl&) = delete;

    ErrorSignal OnError;

    SimCtrlResult Run();
    bool CreateSimContext(const CSCCommonData* obSCCommon,
                          std::shared_ptr<ReportOptionKind> obReportContext,
                          std::shared_ptr<CItemList> obItemList);
    std::shared_ptr<CItemList> GetDataList();
    std::shared_ptr<CSimCtlError> GetSimError();
    std::int16_t Pages();
    // Whether the last Run ended because the user pressed Cancel in the progress window: set
    // before the run's error event is raised, so that a listener can tell a stop the user
    // asked for from a failure.
    bool Cancelled() const { return m_bCancelled; }

    // ---- Seams and state for tests
    // Applied to every item the run saves (the items' own fault hook).
    void SetSaveFaultHook(items::SaveFaultHook hook) { m_saveFault = std::move(hook); }
    // Runs inside each judgment of an item's stored simulation results, where an input that
    // cannot be read raises (items::SimulationInputRecords::ResultsHold).
    void SetJudgeFaultHook(std::function<void()> hook) { m_judgeFault = std::move(hook); }
    // The same inside each judgment of an air system's design result file (KeptDesignHolds).
    void SetDesignJudgeFaultHook(std::function<void()> hook) {
        m_designJudgeFault = std::move(hook);
    }
    const CSCCommonData& Common() const { return *m_obCommon; }
    SimMode Mode() const { return static_cast<SimMode>(m_nMode); }
    bool ContextReady() const { return m_bContextReady; }
    long DataErrors() const { return m_nDataErrors; }
    long PageTotal() const { return m_nPages; }
    RunStatus SysStatus(long n) const { return m_nSysStatus.at(n); }
    RunStatus PltStatus(long n) const { return m_nPltStatus.at(n); }
    RunStatus BldgStatus(long n) const { return m_nBldgStatus.at(n); }
    long SpaceStatus(long n) const { return m_nSpaceStatus.at(n); }
    std::shared_ptr<CItemList> SysList() const { return m_obSysDataList; }
    std::shared_ptr<CItemList> PltList() const { return m_obPltDataList; }
    std::shared_ptr<CItemList> BldgList() const { return m_obBldgDataList; }
    // The preparation of the context's mode alone (lists, statuses, checks, pages), for tests
    // that look at its outcome before Run would consume it.
    bool Prepare();
    bool CheckRateSchedule(const items::RateData& rate, const items::ScheduleData& schedule);

  private:
    void Report(const ErrObject& err, const char* method);
    void Forward(const ErrorEventArgs& e) { OnError(e); }
    void DestroyDataObjects();
    void ListenOptions();

    // Preparation per mode.
    bool RunSystemDesign();
    bool RunSystemSimulation();
    bool RunPlantDesign();
    bool RunPlantSimulation();
    bool RunBuildingSimulation();
    bool ServedStep(const std::shared_ptr<CItemList>& list, char letter, char own,
                    bool (CSimControl::*check)());
    void SwapPrefixLetter(char letter);
    bool ModifySysDesStatus();
    void SC2DLCommon(designload::CDLCommonData& target);
    void SC2PDLCommon(PltDesignCommonData& target);

    // Item lists and statuses.
    bool BuildSystemList();
    bool BuildPlantList();
    bool BuildBldgList();
    bool BuildList(const char* table, const std::shared_ptr<CItemList>& list, int category,
                   const char* method);
    // What this run calculates of an item of `category` (air system, plant, building), from
    // its index row: the one due rule of the lists, the served-item checks and the main
    // window's status words (`items::StateOf`), narrowed to designs in the design modes. An
    // air system whose row calls its design current is designed again when its kept result
    // file does not prove it (KeptDesignHolds).
    RunStatus DueStatus(db::Recordset& row, int category);
    // Whether the design result file of air system `index` is, as it stands now, the one its
    // stored inputs give: sealed by this program for the system and the key of its inputs
    // (items::DesignResultInputsKey). A file put back under the running program (a backup or a
    // sync tool restoring it), one of other inputs, without seal, damaged or missing does not
    // hold, and the system is designed again, as the open would have it. A system that cannot
    // be loaded holds here: its load reports it. Judged once per run.
    bool KeptDesignHolds(long index);
    std::map<long, bool> m_keptDesigns;
    // Whether the kept design of every air system plant `index` serves holds
    // (KeptDesignHolds): a plant is designed from its systems' designs, and one of a system
    // designed again is designed again after it. A plant that cannot be loaded holds here.
    bool ServedDesignsHold(long index);
    // Whether the stored simulation results of item `index` of `category` are, as they stand
    // now, those of its stored inputs: the key stored with them is the key of what its
    // simulation reads (items::SimulationInputRecords). Results put back under the running
    // program, results of other inputs or without a key do not hold, and the item is
    // simulated again, as the open would have it. An item that cannot be loaded holds here:
    // its load reports it. Judged once per run.
    bool KeptSimulationHolds(int category, long index);
    std::map<std::pair<int, long>, bool> m_keptSimulations;
    // A judgement of air system `index`'s stored results (`what`: its design, its
    // simulation) kept across runs while nothing it read moved: the system's record at the
    // generation the run loaded it at, what its keys read, and `files` as a whole (the design
    // result file, the secret it is sealed under). A run that finds it so loads nothing and
    // makes no key to judge it again.
    std::string JudgementName(const char* what, long index) const;
    std::optional<bool> KeptJudgement(const std::string& name);
    void KeepJudgement(const std::string& name, long index, bool simulation,
                       const std::vector<std::string>& files, bool holds);
    // The same, for the system's record at `generation`.
    void KeepJudgementAt(const std::string& name, long index, std::uint64_t generation,
                         bool simulation, const std::vector<std::string>& files, bool holds);
    // A simulation's results of air system `index` just saved with the key of their inputs:
    // the next run judges them by this run's knowledge (they hold) while nothing that key read
    // and nothing of the system's record moved since the save, as after a judgement of them.
    void KeepSimulationSaved(long index);
    // The generation of each air system's record when the run loaded it (CheckedSystem).
    std::map<long, std::uint64_t> m_checkedAt;
    // The design key the run made of each checked system (KeptDesignHolds), with the object
    // it was made of: the simulation's judgement of the same object takes it.
    std::map<long, std::pair<const items::AirSystemData*, items::DesignInputsKey>> m_designKeys;
    // The stored records the designs and the simulations read, for the keys the run judges
    // and stores, each item file read once for all of them (made on first use).
    items::SimulationInputRecords& SimInputs();
    std::unique_ptr<items::SimulationInputRecords> m_simInputs;

    // Checks.
    bool CheckSystems();
    void CheckSpaces();
    bool CheckSpace(std::int16_t s);
    bool CheckPlants();
    bool CheckBuildings();
    // The steps of a building's check: its plants (and the coil service they give each air
    // system), its air systems, its miscellaneous energy schedules, its meters.
    struct CoilService;
    void CheckBuildingPlants(items::BuildingObject& bldg, long n, items::PlantObject& scratch,
                             CoilService& service, std::array<bool, 9>& needed, long& count);
    void CheckBuildingSystems(items::BuildingObject& bldg, long n, const CoilService& service,
                              std::array<bool, 9>& needed, long& count);
    void CheckMiscSchedules(items::BuildingObject& bldg, long n, std::array<bool, 9>& needed,
                            long& count);
    void CheckSystemEquipment(const items::AirSystemData& sys, bool simulation, long& count);
    void CheckLoopWaterFlow(const items::AirSystemData& sys, long tower, long& count);
    // The water loop's tower and auxiliary boiler (0: none) against their editors' limits, as
    // a plant's are: the year runs the loop with them.
    void CheckLoopEquipmentLimits(const items::AirSystemData& sys, long tower, long boiler,
                                  long& count);
    // The condenser water of a chiller plant's towers (the tower of each water-cooled
    // chiller, or the one they share) against the chillers'; and no tower for air-cooled ones.
    void CheckPlantTowers(const items::PlantObject& plant, long& count);
    // Every stored value of the plant, and (for a simulation) of the chillers, boilers and
    // towers it names, inside the limits its editor holds it to: one entry per value.
    void CheckPlantLimits(const items::PlantObject& plant, bool simulation, long& count);
    void CheckTowerFlow(const items::PlantObject& plant, double condenserGpm, long tower,
                        const std::string& chillers, long& count);
    void CheckMeters(items::BuildingObject& building, const std::array<bool, 9>& needed,
                     long& count);
    void Record(std::int16_t number, const items::InputDataObject& item, long& count);
    // Record, with the first "@" of the entry's text replaced by `what`.
    void RecordWith(std::int16_t number, const items::InputDataObject& item, long& count,
                    const std::string& what);
    // A stored quantity as the run's texts state it: in the project's units, with its unit.
    static constexpr std::int32_t kWaterFlow = 14, kCoolingCapacity = 24,
                                  kWaterFlowPerCapacity = 17;
    std::string Quantity(double stored, std::int32_t code, std::string_view ipFormat = "0.0",
                         std::string_view siFormat = "0.00") const;
    bool LinkExists(std::string_view table, std::string_view ownerField, long owner,
                    std::string_view otherField, long other);
    // The nScheduleType of a schedule; none when it has no ScheduleIndex row. Read once a
    // check pass: every zone's thermostat and every space's schedules are asked about one by
    // one, most of them the same few schedules.
    std::optional<ScheduleKind> ScheduleType(long schedule);
    // The checks' queries, prepared once per kind (link table, schedule type) and run again
    // for every item: preparing a statement costs far more than running it.
    db::SqlStatement& CheckQuery(const std::string& key, const std::string& sql);
    // The query prepared under `key`, or none yet (its text need not be made again).
    db::SqlStatement* PreparedCheckQuery(std::string_view key);
    void DropCheckQueries();
    // Forgets the link rows and schedule kinds read by the checks, which see the project as
    // it stands when they start.
    void ForgetCheckedRows();

    // Page estimates.
    bool CalcSystemReptPages();
    bool CalcSimSystemReptPages();
    bool CalcPltReptPages();
    bool CalcSimPlantReptPages();
    bool CalcSimBldgReptPages();
    // Runs a page count that needs the calendar with a weather engine of its own (its errors
    // forwarded and raised); reports a failure under `method` and answers whether it ran.
    bool CountWithWeather(const char* method, const std::function<void(CWeatherEngine&)>& count);
    void AddPages(long pages);

    // The three sections of a run.
    void AirSystemSection(IProgressWindow& win, SimCtrlResult& result);
    void PlantSection(IProgressWindow& win);
    void BuildingSection(IProgressWindow& win);
    void CalculateThrough(IProgressWindow& win, ICalculation& calc);
    void UpdateIndexFlags(const char* table, long index,
                          const std::vector<std::pair<const char*, bool>>& flags);
    std::string ItemPrefix(char letter) const;
    template <class T>
    void SaveOrFail(T& item, const std::function<bool()>& save, const char* what);
    // Stores a design held for the save of its simulation when the simulation ended the run
    // before that save.
    template <class T>
    void StoreHeldDesign(T& item, const std::function<bool()>& save, const char* what,
                         const char* table, long index,
                         const std::vector<std::pair<const char*, bool>>& flags) noexcept;

    SimHost m_host;
    std::unique_ptr<CSCCommonData> m_obCommon;
    std::shared_ptr<CItemList> m_obSysDataList, m_obPltDataList, m_obBldgDataList;
    std::shared_ptr<CSimCtlError> m_RptErr;
    std::shared_ptr<SystemDesignReportOptions> m_DesSys;
    std::shared_ptr<SystemSimReportOptions> m_SimSys;
    std::shared_ptr<PlantDesignReportOptions> m_DesPlt;
    std::shared_ptr<PlantSimReportOptions> m_SimPlt;
    std::shared_ptr<BuildingReportOptions> m_SimBldg;
    std::shared_ptr<ReportOptionKind> m_options;  // whichever of the five is set
    ErrorSignal::Connection m_optionsLink = 0;
    ErrorSignal::Connection m_errLink = 0;
    std::unique_ptr<CProgressMonitor> ProgMon;
    std::unique_ptr<CWeatherEngine> m_obEW;
    std::shared_ptr<db::Database> m_dbIndex;
    std::shared_ptr<db::Recordset> m_rsItems;
    std::map<std::string, std::shared_ptr<db::SqlStatement>, std::less<>> m_checkQueries;
    // The referred items of each (link table, owner) the checks asked about, read once; by
    // table, then owner, so that a question is looked up by the table's name as written,
    // without a key made for it.
    std::map<std::string, std::map<long, std::vector<long>>, std::less<>> m_links;
    // The kind of each schedule the checks asked about (ScheduleType), read once.
    std::map<long, std::optional<ScheduleKind>> m_scheduleKinds;
    long m_nMode = SM_NONE;
    bool m_bContextReady = false;
    bool m_bCancelled = false;
    long m_nDataErrors = 0;
    long m_nPages = 0;
    StatusTable<kMaxItemNumber> m_nSysStatus;
    StatusTable<kMaxItemNumber> m_nPltStatus;
    StatusTable<kMaxItemNumber> m_nBldgStatus;
    StatusTable<2500, long> m_nSpaceStatus;
    items::SaveFaultHook m_saveFault;
    std::function<void()> m_judgeFault;
    std::function<void()> m_designJudgeFault;

    // Working objects of one run.
    struct RunObjects;
    // Air system `index` with its inputs (no results), from the files of `prefix`: loaded once
    // per run and shared by every check and page estimate, which only read it; null when it
    // cannot be loaded.
    const items::AirSystemData* CheckedSystem(long index, const std::string& prefix);
    // The system the design of `index` starts from: the checks' copy when it was read from
    // the design's own files (handed over, the checks are done), else none.
    std::shared_ptr<items::AirSystemData> TakeCheckedSystem(long index, const std::string& prefix);
    std::map<std::pair<std::string, long>, std::shared_ptr<items::AirSystemData>> m_checkedSystems;
    // Plant `index` with every part (as the plant section loads it), from the files of
    // `prefix`: loaded once per run for the checks, which only read it; null when it cannot
    // be loaded.
    const items::PlantObject* CheckedPlant(long index, const std::string& prefix);
    // The plant the plant section starts from: the checks' copy, handed over, else none.
    std::shared_ptr<items::PlantObject> TakeCheckedPlant(long index, const std::string& prefix);
    std::map<std::pair<std::string, long>, std::shared_ptr<items::PlantObject>> m_checkedPlants;
    // The run's held air systems as the plant and building calculators take them.
    calc::AirSystemSource HeldSystems();
    // The run's weather as the design, the annual simulation and the plant design take it.
    calc::WeatherSource RunWeather();
    // The spaces, library items and schedules of this run, loaded once for the checks and
    // every calculator (made on first use, dropped with the run's database).
    const std::shared_ptr<RunItems>& Items();
    // The fuel type of a closed heat-pump loop's auxiliary boiler, which its output list
    // bills; 0 for any other system or a boiler that cannot be read.
    long LoopBoilerFuel(const items::AirSystemData& sys);
    std::shared_ptr<RunItems> m_items;
    std::unique_ptr<RunObjects> m_run;
};

template <std::size_t N, class V>
V& StatusTable<N, V>::operator()(long index) {
    if (index < 1 || index > static_cast<long>(N)) Raise(errSubscript, {}, "CSimControl");
    return v_[static_cast<std::size_t>(index - 1)];
}
template <std::size_t N, class V>
V StatusTable<N, V>::at(long index) const {
    if (index < 1 || index > static_cast<long>(N)) Raise(errSubscript, {}, "CSimControl");
    return v_[static_cast<std::size_t>(index - 1)];
}

}  // namespace m44::simcontrol
