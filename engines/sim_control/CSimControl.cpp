// The simulation controller's frame: construction, the run context, the read operations, the
// release of a context and the run with its three sections.
#include "engines/sim_control/CSimControl.h"

#include <map>

#include "engines/design_load/CDLCommonData.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/KeptSimYear.h"
#include "platform/items/LinkTables.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/MsgBox.h"
#include "platform/weather/CWeatherEngine.h"

namespace m44::simcontrol {

namespace {
constexpr const char* kLib = "QZT42SCM";
constexpr const char* kClass = "CSimControl";
constexpr long errInvalidObjectUse = 425;
constexpr long kDesignMask = 0x3FFFFE;
constexpr long kSimMask = 0x1FFFFFF;
constexpr long kPlantMask = 252;
constexpr long kBuildingMask = 15;

// Ends the run through the error exit with this error.
struct RunFailure {
    long number;
    std::string description;
};

// Runs its action when it goes out of scope, by the end of its block or by an exception.
struct AtScopeExit {
    std::function<void()> action;
    explicit AtScopeExit(std::function<void()> a) : action(std::move(a)) {}
    AtScopeExit(const AtScopeExit&) = delete;
    AtScopeExit& operator=(const AtScopeExit&) = delete;
    ~AtScopeExit() { action(); }
};
}  // namespace

struct CSimControl::RunObjects {
    std::unique_ptr<IProgressWindow> window;
    std::shared_ptr<items::AirSystemData> air;
    std::unique_ptr<AirDesignCalc> design;
    std::shared_ptr<designload::CDLCommonData> dlCommon;
    std::unique_ptr<AirSimCalc> airSim;
    std::shared_ptr<items::PlantObject> plant;
    std::unique_ptr<PlantDesignCalc> plantDesign;
    std::unique_ptr<PlantSimCalc> plantSim;
    std::unique_ptr<BldgSimCalc> bldgSim;
    // The air systems of this run exactly as stored, every part loaded: each system simulated
    // and saved here, and any other one a plant or building calculator asked for. Handed to
    // those calculators so that none loads a system again.
    std::map<long, std::shared_ptr<const items::AirSystemData>> stored;
    // The plants simulated and saved in this run, for the building calculator.
    std::map<long, std::shared_ptr<const items::PlantObject>> storedPlants;
    // The run's weather: the design weather, and once a simulation asked, the simulation
    // weather and its hours.
    std::shared_ptr<items::WeatherData> weather;
    bool weatherHours = false;
};

CSimControl::CSimControl(SimHost host) : m_host(std::move(host)) {
    try {
        m_obCommon = std::make_unique<CSCCommonData>();
        ProgMon = std::make_unique<CProgressMonitor>();
        ProgMon->OnError.Connect([this](const ErrorEventArgs& e) { Forward(e); });
        m_obSysDataList = std::make_shared<CItemList>();
        m_obPltDataList = std::make_shared<CItemList>();
        m_obBldgDataList = std::make_shared<CItemList>();
        m_bContextReady = false;
        m_nMode = SM_NONE;
        m_obCommon->Clear();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        Report(err, "Class_Initialize()");
    }
}

CSimControl::~CSimControl() {
    DestroyDataObjects();
    m_nMode = SM_NONE;
}

void CSimControl::Report(const ErrObject& err, const char* method) {
    OnError(ErrorEventArgs{err.Number, err.Description, kLib, kClass, method});
}

void CSimControl::ListenOptions() {
    if (m_options)
        m_optionsLink =
            m_options->OnError().Connect([this](const ErrorEventArgs& e) { Forward(e); });
}

bool CSimControl::CreateSimContext(const CSCCommonData* obSCCommon,
                                   std::shared_ptr<ReportOptionKind> obReportContext,
                                   std::shared_ptr<CItemList> obItemList) {
    if (!obSCCommon) return false;
    return Trap(
        [&] {
            m_RptErr.reset();
            auto copy = std::make_unique<CSCCommonData>();
            obSCCommon->CopyConstruct(copy.get());
            DestroyDataObjects();
            if (copy->IndexDBName().empty() || copy->ErrorDBName().empty() ||
                copy->WorkPath().empty() || copy->FilePrefix().empty() || !obReportContext ||
                !obItemList)
                Raise(errInvalidObjectUse, "Invalid object use");
            m_obCommon = std::move(copy);
            m_dbIndex = db::OpenDatabase(m_obCommon->IndexDBName());
            // A project whose items were never saved with their references yet still has
            // the tables the checks read (empty).
            items::EnsureLinkTables(*m_dbIndex);
            m_RptErr = std::make_shared<CSimCtlError>();
            m_errLink = m_RptErr->OnError.Connect([this](const ErrorEventArgs& e) { Forward(e); });
            m_RptErr->SetDBHandle(db::OpenDatabase(m_obCommon->ErrorDBName()));
            if (!m_dbIndex || !m_dbIndex->IsOpen() || !m_RptErr->GetDBHandle())
                Raise(errInvalidObjectUse, "Invalid object use");
            char letter = 0;
            if (auto p = std::dynamic_pointer_cast<PlantDesignReportOptions>(obReportContext)) {
                m_DesPlt = p;
                m_obPltDataList = obItemList;
                m_nMode = SM_PLANT_DESIGN;
                letter = 'P';
            } else if (auto s =
                           std::dynamic_pointer_cast<SystemDesignReportOptions>(obReportContext)) {
                m_DesSys = s;
                m_obSysDataList = obItemList;
                m_nMode = SM_SYSTEM_DESIGN;
                letter = 'A';
            } else if (auto b = std::dynamic_pointer_cast<BuildingReportOptions>(obReportContext)) {
                m_SimBldg = b;
                m_obBldgDataList = obItemList;
                m_nMode = SM_BUILDING_SIMULATION;
                letter = 'B';
            } else if (auto ps =
                           std::dynamic_pointer_cast<PlantSimReportOptions>(obReportContext)) {
                m_SimPlt = ps;
                m_obPltDataList = obItemList;
                m_nMode = SM_PLANT_SIMULATION;
                letter = 'P';
            } else if (auto ss =
                           std::dynamic_pointer_cast<SystemSimReportOptions>(obReportContext)) {
                m_SimSys = ss;
                m_obSysDataList = obItemList;
                m_nMode = SM_SYSTEM_SIMULATION;
                letter = 'A';
            } else {
                Raise(errInvalidObjectUse, "Invalid object use");
            }
            m_options = obReportContext;
            ListenOptions();
            m_bContextReady = true;
            m_obCommon->SetFilePrefix(m_obCommon->FilePrefix() + letter);
            return true;
        },
        [&](const ErrObject& err) {
            if (m_RptErr) m_RptErr->CloseDBHandle();
            m_bContextReady = false;
            Report(err, "CreateSimContext()");
            return false;
        });
}

std::shared_ptr<CItemList> CSimControl::GetDataList() {
    switch (m_nMode) {
        case SM_SYSTEM_DESIGN:
        case SM_SYSTEM_SIMULATION:
            return m_obSysDataList;
        case SM_PLANT_DESIGN:
        case SM_PLANT_SIMULATION:
            return m_obPltDataList;
        case SM_BUILDING_SIMULATION:
            return m_obBldgDataList;
        default:
            return nullptr;
    }
}

std::shared_ptr<CSimCtlError> CSimControl::GetSimError() { return m_RptErr; }

std::int16_t CSimControl::Pages() {
    if (m_nPages < -32768 || m_nPages > 32767) {
        Report(ErrObject{errOverflow, DefaultErrorDescription(errOverflow), {}},
               "Pages [PropertyGet]");
        return 0;
    }
    return static_cast<std::int16_t>(m_nPages);
}

void CSimControl::DestroyDataObjects() {
    ErrObject err;
    m_bContextReady = false;
    m_nMode = SM_NONE;
    m_nDataErrors = 0;
    m_nPages = 0;
    if (m_obCommon) ResumeNext(err, [&] { m_obCommon->Clear(); });
    if (m_rsItems) ResumeNext(err, [&] { m_rsItems->Close(); });
    m_rsItems.reset();
    DropCheckQueries();  // before the database they were prepared on closes
    m_items.reset();
    if (m_dbIndex) ResumeNext(err, [&] { m_dbIndex->Close(); });
    m_dbIndex.reset();
    // The run errors stay readable without their database, whose lock file would otherwise
    // stay in the program folder for as long as the report driver keeps this controller.
    if (m_RptErr) m_RptErr->CloseDBHandle();
    if (m_options && m_optionsLink) m_options->OnError().Disconnect(m_optionsLink);
    m_optionsLink = 0;
    m_options.reset();
    m_DesPlt.reset();
    m_DesSys.reset();
    m_SimBldg.reset();
    m_SimPlt.reset();
    m_SimSys.reset();
    m_nBldgStatus.Reset();
    m_nPltStatus.Reset();
    m_nSysStatus.Reset();
    m_nSpaceStatus.Reset();
    m_checkedSystems.clear();
    m_checkedAt.clear();
    m_designKeys.clear();
    m_checkedPlants.clear();
}

bool CSimControl::Prepare() {
    // The checks read the links as they stand now, not as an earlier run of this context
    // found them before its saves.
    ForgetCheckedRows();
    switch (m_nMode) {
        case SM_SYSTEM_DESIGN:
            return RunSystemDesign();
        case SM_SYSTEM_SIMULATION:
            return RunSystemSimulation();
        case SM_PLANT_DESIGN:
            return RunPlantDesign();
        case SM_PLANT_SIMULATION:
            return RunPlantSimulation();
        case SM_BUILDING_SIMULATION:
            return RunBuildingSimulation();
        default:
            return false;
    }
}

SimCtrlResult CSimControl::Run() {
    m_bCancelled = false;
    if (!m_bContextReady) {
        DestroyDataObjects();
        return SC_SYSERROR;
    }
    bool prepared = false;
    try {
        prepared = Prepare();
    } catch (const std::exception& e) {
        // The preparation reports what it knows (an input that cannot be read proves no
        // results and is the calculation's to report); anything else raised while it judges
        // is the run's error, ending it before anything is calculated.
        OnError(ErrorEventArgs{0, e.what(), kLib, kClass, "Run()"});
        ForgetCheckedRows();
        DestroyDataObjects();
        return SC_SYSERROR;
    }
    // The link rows the checks read serve the checks alone: not held through the run (for
    // 1,200 spaces half a megabyte).
    ForgetCheckedRows();
    if (!prepared) {
        DestroyDataObjects();
        return SC_SYSERROR;
    }
    if (m_nDataErrors > 0) {
        DestroyDataObjects();
        return SC_DATA_ERROR;
    }
    if (Pages() > 25) {
        const std::string text =
            "For the output options you selected a large number of pages will be generated.\r\n"
            "Estimated number of pages = " +
            std::to_string(m_nPages) +
            ".\r\n"
            "Are you sure you want to generate this quantity of output data?";
        MsgBoxResult answer = vbYes;
        if (m_host.messages)
            // Untitled: the box takes the program's title, not this library's name.
            answer = m_host.messages->MsgBox(text, vbYesNo | vbQuestion | vbDefaultButton1);
        if (answer == vbNo) {
            DestroyDataObjects();
            return SC_OUPUT_TOO_LONG;
        }
    }

    SimCtrlResult result = SC_OK;
    m_run = std::make_unique<RunObjects>();
    try {
        if (!m_host.progressWindow) Raise(errObjectRequired, "No progress window.");
        m_run->window = m_host.progressWindow();
        if (!m_run->window) Raise(errObjectRequired, "No progress window.");
        IProgressWindow& win = *m_run->window;
        if (m_obSysDataList->Count() > 0) {
            AirSystemSection(win, result);
            if (m_obPltDataList->Count() > 0 || m_obBldgDataList->Count() > 0)
                win.SetReConfigure(true);
        }
        if (m_obPltDataList->Count() > 0) {
            PlantSection(win);
            if (m_obBldgDataList->Count() > 0) win.SetReConfigure(true);
        }
        if (m_obBldgDataList->Count() > 0) BuildingSection(win);
        result = SC_OK;
    } catch (const RunFailure& f) {
        OnError(ErrorEventArgs{f.number, f.description, kLib, kClass, "Run()"});
        result = SC_SYSERROR;
    } catch (const RuntimeError& e) {
        OnError(ErrorEventArgs{e.Number(), e.Description(), kLib, kClass, "Run()"});
        result = SC_SYSERROR;
    }
    DestroyDataObjects();
    if (m_run->window) m_run->window->Unload();
    m_run.reset();
    return result;
}

std::string CSimControl::ItemPrefix(char letter) const {
    std::string p = m_obCommon->FilePrefix();
    if (!p.empty()) p.pop_back();
    return p + letter;
}

// Inputs only: the checks read no results.
// The key stored with a system's simulation results comes too: the run judges them by it.
constexpr long kCheckMask = kDesignMask | items::aspSimulationKey;

namespace {
template <class T>
using HeldItems = std::map<std::pair<std::string, long>, std::shared_ptr<T>>;

// The item of `prefix` and `index` as held, or loaded by `load` and held; null (and not held)
// when it does not load.
template <class T, class Load>
T* HeldOrLoaded(HeldItems<T>& held, const std::string& prefix, long index, Load load) {
    auto& item = held[{prefix, index}];
    if (!item) {
        auto loaded = std::make_shared<T>();
        if (!load(*loaded)) {
            held.erase({prefix, index});
            return nullptr;
        }
        item = std::move(loaded);
    }
    return item.get();
}

// The held item, given up by the cache (null when none is held).
template <class T>
std::shared_ptr<T> Taken(HeldItems<T>& held, const std::string& prefix, long index) {
    const auto it = held.find({prefix, index});
    if (it == held.end()) return nullptr;
    auto item = std::move(it->second);
    held.erase(it);
    return item;
}
}  // namespace

const items::AirSystemData* CSimControl::CheckedSystem(long index, const std::string& prefix) {
    return HeldOrLoaded(m_checkedSystems, prefix, index, [&](items::AirSystemData& sys) {
        sys.SetWorkFolder(m_obCommon->WorkPath());
        sys.SetFilePrefix(prefix);
        sys.SetLoadParts(kCheckMask);
        sys.SetDatabase(m_dbIndex);
        // The record's generation before it is read: a write after it moves it.
        if (prefix == ItemPrefix('A'))
            m_checkedAt[index] = items::KeptInputs::Process()
                                     .Generation(SimInputs().ItemFileOf(items::catAirSystem,
                                                                        static_cast<int>(index)),
                                                 static_cast<int>(index))
                                     .generation;
        return sys.Load(static_cast<std::int16_t>(index));
    });
}

std::shared_ptr<items::AirSystemData> CSimControl::TakeCheckedSystem(long index,
                                                                     const std::string& prefix) {
    // The object handed over is changed by its design: its key made here no longer holds.
    m_designKeys.erase(index);
    return Taken(m_checkedSystems, prefix, index);
}

long CSimControl::LoopBoilerFuel(const items::AirSystemData& sys) {
    // Only a closed water-source heat-pump loop has an auxiliary boiler; one that cannot be
    // read leaves its fuel unknown, and the simulation's own set-up reports the boiler.
    const auto& misc = sys.MiscComponents();
    if (sys.General().SystemType() != SystemType::WaterSourceHeatPump ||
        misc.LoopConfiguration() != WaterLoopConfiguration::Closed)
        return 0;
    const auto boiler = Items()->Boiler(m_obCommon->BoilerFileName(),
                                        static_cast<std::int16_t>(misc.AuxBoilerIndex()));
    return boiler ? ToStored(boiler->FuelType()) : 0;
}

const std::shared_ptr<RunItems>& CSimControl::Items() {
    if (!m_items) m_items = std::make_shared<RunItems>(m_dbIndex);
    return m_items;
}

const items::PlantObject* CSimControl::CheckedPlant(long index, const std::string& prefix) {
    return HeldOrLoaded(m_checkedPlants, prefix, index, [&](items::PlantObject& plant) {
        plant.SetWorkFolder(m_obCommon->WorkPath());
        plant.SetFilePrefix(prefix);
        plant.SetDatabase(m_dbIndex);
        return plant.Load(kPlantMask, static_cast<std::int16_t>(index));
    });
}

std::shared_ptr<items::PlantObject> CSimControl::TakeCheckedPlant(long index,
                                                                  const std::string& prefix) {
    return Taken(m_checkedPlants, prefix, index);
}

calc::WeatherSource CSimControl::RunWeather() {
    return [this](bool simulation) -> std::shared_ptr<const items::WeatherData> {
        RunObjects& r = *m_run;
        try {
            // Loaded as a calculator loads its own; on a failure the calculator loads it
            // and reports the failure itself.
            if (!r.weather) {
                auto w = std::make_shared<items::WeatherData>();
                w->SetDatabase(m_dbIndex);
                w->SetDesignDataFileName(m_obCommon->DesWthFileName());
                if (!w->Load(items::WeatherData::kDesign)) return nullptr;
                r.weather = std::move(w);
            }
            if (simulation && !r.weatherHours) {
                items::WeatherData& w = *r.weather;
                const std::string file = m_obCommon->SimWeatherFileName();
                w.SetSimDataFileName(file);
                const std::string hourly = items::SimHourlyFileBeside(file);
                w.SetSimHourlyFileName(hourly);
                // A run of an unchanged weather item reads the year it derived before.
                w.SetSimKeptYearFileName(items::SimKeptYearBeside(hourly));
                if (!w.Load(items::WeatherData::kSimulation, items::WeatherData::kSimHourlyPart) ||
                    !w.HasSimulationWeather())
                    return nullptr;
                r.weatherHours = true;
            }
            return r.weather;
        } catch (const RuntimeError&) {
            return nullptr;
        }
    };
}

calc::AirSystemSource CSimControl::HeldSystems() {
    return [this](int index) -> std::shared_ptr<const items::AirSystemData> {
        auto& stored = m_run->stored;
        if (auto it = stored.find(index); it != stored.end()) return it->second;
        try {
            auto sys = calc::LoadAirSystem(m_dbIndex, m_obCommon->WorkPath(),
                                           m_obCommon->FilePrefix(), index, items::aspAll);
            stored[index] = sys;
            return sys;
        } catch (const RuntimeError&) {
            return nullptr;  // the calculator loads it and reports the failure itself
        }
    };
}

void CSimControl::CalculateThrough(IProgressWindow& win, ICalculation& calc) {
    const std::optional<bool> ok = win.Calculate(calc);
    if (ok.value_or(false)) return;
    // A stop request is reported as such, whatever the object last said.
    if (win.Cancelled()) {
        m_bCancelled = true;
        throw RunFailure{0, "Calculations cancelled."};
    }
    throw RunFailure{win.ErrorNumber(), win.ErrorDescription()};
}

void CSimControl::UpdateIndexFlags(const char* table, long index,
                                   const std::vector<std::pair<const char*, bool>>& flags) {
    auto rs = m_dbIndex->OpenRecordset(
        std::string("SELECT * FROM ") + table + " WHERE nIndex = " + std::to_string(index),
        db::dbOpenDynaset);
    rs->Edit();
    for (const auto& [field, value] : flags) rs->Set(field, db::Value(value));
    rs->Update();
    rs->Close();
}

template <class T>
void CSimControl::SaveOrFail(T& item, const std::function<bool()>& save, const char* what) {
    ErrorEventArgs last{0, what, {}, {}, {}};
    const auto link = item.OnError.Connect([&](const ErrorEventArgs& e) { last = e; });
    if (m_saveFault) item.SetSaveFaultHook(m_saveFault);
    const bool ok = save();
    item.OnError.Disconnect(link);
    if (!ok) throw RunFailure{last.Number, last.Description};
}

template <class T>
void CSimControl::StoreHeldDesign(T& item, const std::function<bool()>& save, const char* what,
                                  const char* table, long index,
                                  const std::vector<std::pair<const char*, bool>>& flags) noexcept {
    // The run reports what ended it; a design that cannot be stored either leaves the item
    // due, as its row still says.
    try {
        SaveOrFail(item, save, what);
        UpdateIndexFlags(table, index, flags);
    } catch (...) {
    }
}

void CSimControl::AirSystemSection(IProgressWindow& win, SimCtrlResult&) {
    RunObjects& r = *m_run;
    m_obSysDataList->RemoveDuplicates();
    ProgMon->SendCommand(win.ProgressTarget(), pcObjectCount,
                         std::to_string(m_obSysDataList->Count()));
    const long first = m_obSysDataList->FirstIndex(), last = m_obSysDataList->LastIndex();
    for (long i = first; i <= last; ++i) {
        const long n = m_obSysDataList->Item(static_cast<std::int16_t>(i));
        RunStatus s = m_nSysStatus(n);
        bool designed = false;  // designed just now: its inputs are as stored
        // A system designed and then simulated is saved once, with both results. Its design
        // is held as it would have been stored, and stored alone when the simulation ends the
        // run before that save (the object is the simulation's by then).
        std::shared_ptr<items::AirSystemData> heldDesign;
        std::vector<std::pair<const char*, bool>> designFlags;
        const AtScopeExit storeHeld{[&] {
            if (heldDesign)
                StoreHeldDesign(
                    *heldDesign, [&] { return heldDesign->SaveResults(); },
                    "Unable to save the air system data.", "AirSystemIndex", n, designFlags);
        }};
        if (RunCalculates(s)) {
            // A fresh object per system: one kept from the previous system would carry its
            // hourly results into this system's file when a part is not reloaded.
            r.air = std::make_shared<items::AirSystemData>();
            r.air->SetWorkFolder(m_obCommon->WorkPath());
            r.air->SetFilePrefix(ItemPrefix('A'));
        }
        if (DesignIsDue(s)) {
            r.air->SetLoadParts(kDesignMask);
            r.air->SetDatabase(m_dbIndex);
            // The checks' copy was loaded the same way from the same files and only read.
            if (auto checked = TakeCheckedSystem(n, ItemPrefix('A'))) {
                r.air = std::move(checked);
            } else if (!r.air->Load(static_cast<std::int16_t>(n))) {
                // Without its data the system cannot be designed: the run ends as an error,
                // not as the answer No to the page question.
                throw RunFailure{0, "Unable to load the air system data."};
            }
            if (!r.design) {
                if (!m_host.calculators.designLoad)
                    throw RunFailure{0, "The design-load calculation is not available."};
                r.design = m_host.calculators.designLoad();
                r.design->SetWeatherSource(RunWeather());
                r.design->SetRunItems(Items());
            }
            r.design->SetAirSystem(r.air);
            if (!r.dlCommon) r.dlCommon = std::make_shared<designload::CDLCommonData>();
            SC2DLCommon(*r.dlCommon);
            r.design->Setup(r.dlCommon);
            r.design->SetProgressHwnd(win.ProgressTarget());
            r.design->SetYieldHook(win.DoEventsHook());
            CalculateThrough(win, *r.design);
            if (!r.design->Save()) throw RunFailure{0, "Unable to save the design load results."};
            auto& g = r.air->General();
            const bool cw = g.HasChilledWaterCoils(), hw = g.HasHotWaterCoils(),
                       st = g.HasSteamCoils();
            g.SetIsSized(true);
            g.SetIsSimulated(false);
            g.SetDesignLoadsValid(true);
            r.air->SetDesignChanged(false);
            r.air->SetSimulationChanged(true);
            m_run->stored.erase(n);
            designFlags = {{"bSized", true},         {"bSimulated", false},
                           {"bCWCoilsExist", cw},    {"bHWCoilsExist", hw},
                           {"bSTMCoilsExist", st},   {"bDesHasChanged", false},
                           {"bSimHasChanged", true}, {"bCoilDataValid", true}};
            s = StatusAfterDesign(s);
            if (s == RS_SIM_DUE) {
                heldDesign = std::make_shared<items::AirSystemData>(*r.air);
            } else {
                SaveOrFail(
                    *r.air, [&] { return r.air->SaveResults(); },
                    "Unable to save the air system data.");
                UpdateIndexFlags("AirSystemIndex", n, designFlags);
            }
            m_nSysStatus(n) = s;
            designed = true;
        }
        if (s == RS_SIM_DUE) {
            if (!r.airSim) {
                if (!m_host.calculators.airSim)
                    throw RunFailure{0, "The annual air-system simulation is not available."};
                r.airSim = m_host.calculators.airSim();
                r.airSim->SetWeatherSource(RunWeather());
                r.airSim->SetRunItems(Items());
            }
            // The simulation reads the inputs and replaces every result, so the inputs in
            // hand serve: those just designed, or the checks' copy read from the
            // same files; only a system held by neither is loaded.
            if (!designed) {
                if (auto checked = TakeCheckedSystem(n, ItemPrefix('A'))) {
                    r.air = std::move(checked);
                } else {
                    r.air->SetLoadParts(kSimMask);
                    r.air->SetDatabase(m_dbIndex);
                    if (!r.air->Load(static_cast<std::int16_t>(n)))
                        throw RunFailure{0, "Unable to load the air system data."};
                }
            }
            r.air->SetLoadParts(kSimMask);
            if (!r.air->General().SetOutputFlags(LoopBoilerFuel(*r.air)))
                throw RunFailure{0, "Unable to set output flags for air system."};
            // The output list is kept in memory and stored with the results, so a failed or
            // cancelled simulation leaves the stored system exactly as it was.
            for (int z = 1; z <= r.air->General().NumberOfZones(); ++z) r.air->ZoneTemps(z).Clear();
            r.air->Outputs().Clear();
            r.air->UnmetLoads().Clear();
            r.air->SetSimulationInputsKey({});
            r.airSim->SetAirSystem(r.air);
            m_obCommon->CopyConstruct(&r.airSim->GetCommonData());
            r.airSim->SetProgressHwnd(win.ProgressTarget());
            r.airSim->SetYieldHook(win.DoEventsHook());
            CalculateThrough(win, *r.airSim);
            auto sys = r.airSim->AirSystem();
            sys->General().SetIsSimulated(true);
            sys->SetSimulationChanged(false);
            // The key of what the simulation read, stored with its results: the open and the
            // next run take them only while the stored inputs still give it. Inputs that
            // cannot be read leave the results without a key, simulated again when needed.
            try {
                sys->SetSimulationInputsKey(items::SimulationKeyBytes(SimInputs().KeyOf(*sys)));
            } catch (const std::exception&) {
            }
            SaveOrFail(
                *sys, [&] { return sys->SaveResults(); }, "Unable to save the air system data.");
            if (!sys->SimulationInputsKey().empty()) KeepSimulationSaved(n);
            heldDesign.reset();  // stored with the simulation's results
            // Loaded with every part and saved whole: what a plant or building would load.
            m_run->stored[n] = sys;
            designFlags.insert(designFlags.end(),
                               {{"bSimulated", true}, {"bSimHasChanged", false}});
            UpdateIndexFlags("AirSystemIndex", n, designFlags);
        }
        ProgMon->SendCommand(win.ProgressTarget(), pcNextObject);
    }
}

void CSimControl::PlantSection(IProgressWindow& win) {
    RunObjects& r = *m_run;
    m_obPltDataList->RemoveDuplicates();
    ProgMon->SendCommand(win.ProgressTarget(), pcObjectCount,
                         std::to_string(m_obPltDataList->Count()));
    ProgMon->SendCommand(win.ProgressTarget(), pcObjectIndex, "0");
    const long first = m_obPltDataList->FirstIndex(), last = m_obPltDataList->LastIndex();
    for (long i = first; i <= last; ++i) {
        const long n = m_obPltDataList->Item(static_cast<std::int16_t>(i));
        RunStatus s = m_nPltStatus(n);
        bool designed = false;  // designed just now: its inputs are as stored
        // Designed and then simulated: saved once, the design held as for an air system.
        std::shared_ptr<items::PlantObject> heldDesign;
        std::vector<std::pair<const char*, bool>> designFlags;
        const AtScopeExit storeHeld{[&] {
            if (heldDesign)
                StoreHeldDesign(
                    *heldDesign, [&] { return heldDesign->SaveResults(); },
                    "Unable to save the plant data.", "PlantIndex", n, designFlags);
        }};
        if (RunCalculates(s)) {
            r.plant = std::make_shared<items::PlantObject>();  // fresh, as for air systems
            r.plant->SetWorkFolder(m_obCommon->WorkPath());
            r.plant->SetFilePrefix(ItemPrefix('P'));
        }
        if (DesignIsDue(s)) {
            r.plant->SetDatabase(m_dbIndex);
            // The checks' copy was loaded the same way from the same files and only read.
            if (auto checked = TakeCheckedPlant(n, ItemPrefix('P')))
                r.plant = std::move(checked);
            else if (!r.plant->Load(kPlantMask, static_cast<std::int16_t>(n)))
                throw RunFailure{0, "Unable to load plant data."};
            if (!r.plantDesign) {
                if (!m_host.calculators.plantDesign)
                    throw RunFailure{0, "The plant design calculation is not available."};
                r.plantDesign = m_host.calculators.plantDesign();
                r.plantDesign->SetAirSystemSource(HeldSystems());
                r.plantDesign->SetWeatherSource(RunWeather());
            }
            r.plantDesign->SetPlant(r.plant);
            PltDesignCommonData common;
            SC2PDLCommon(common);
            r.plantDesign->Setup(common);
            r.plantDesign->SetProgressHwnd(win.ProgressTarget());
            r.plantDesign->SetYieldHook(win.DoEventsHook());
            CalculateThrough(win, *r.plantDesign);
            auto p = r.plantDesign->Plant();
            r.plant = p;  // what is saved next is what a simulation starts from
            p->General().SetIsSized(true);
            p->General().SetIsSimulated(false);
            p->SetDesignChanged(false);
            p->SetSimulationChanged(true);
            m_run->storedPlants.erase(n);
            designFlags = {{"bSized", true},
                           {"bSimulated", false},
                           {"bDesHasChanged", false},
                           {"bSimHasChanged", true}};
            s = StatusAfterDesign(s);
            if (s == RS_SIM_DUE) {
                heldDesign = std::make_shared<items::PlantObject>(*p);
            } else {
                SaveOrFail(
                    *p, [&] { return p->SaveResults(); }, "Unable to save the plant data.");
                UpdateIndexFlags("PlantIndex", n, designFlags);
            }
            m_nPltStatus(n) = s;
            designed = true;
        }
        if (s == RS_SIM_DUE) {
            if (!r.plantSim) {
                if (!m_host.calculators.plantSim)
                    throw RunFailure{0, "The plant simulation is not available."};
                r.plantSim = m_host.calculators.plantSim();
                r.plantSim->SetAirSystemSource(HeldSystems());
                r.plantSim->SetWeatherSource(RunWeather());
            }
            // The simulation replaces every result, so the plant just designed, or
            // the checks' copy of the same files, serves as loaded.
            if (!designed) {
                if (auto checked = TakeCheckedPlant(n, ItemPrefix('P'))) {
                    r.plant = std::move(checked);
                } else {
                    r.plant->SetDatabase(m_dbIndex);
                    if (!r.plant->Load(kPlantMask, static_cast<std::int16_t>(n)))
                        throw RunFailure{0, "Unable to load the plant data"};
                }
            }
            if (!r.plant->General().SetOutputFlags())
                throw RunFailure{0, "Unable to set output flags for plant"};
            r.plantSim->PopulateCommon(*m_obCommon);
            r.plantSim->SetProgressHwnd(win.ProgressTarget());
            r.plantSim->SetYieldHook(win.DoEventsHook());
            // The plant's outputs are not cleared first: its year keeps them apart and replaces
            // them whole when done.
            r.plant->UnmetLoads().Clear();
            r.plant->SetSimulationInputsKey({});
            r.plantSim->SetPlant(r.plant);
            CalculateThrough(win, *r.plantSim);
            auto p = r.plantSim->Plant();
            p->General().SetIsSimulated(true);
            p->SetSimulationChanged(false);
            // Stored with its results, as a system's (the systems it read are stored by now).
            try {
                p->SetSimulationInputsKey(items::SimulationKeyBytes(SimInputs().KeyOf(*p)));
            } catch (const std::exception&) {
            }
            SaveOrFail(
                *p, [&] { return p->SaveResults(); }, "Unable to save the plant data.");
            heldDesign.reset();  // stored with the simulation's results
            // Loaded with every part and saved whole: what the building would load.
            m_run->storedPlants[n] = p;
            designFlags.insert(designFlags.end(),
                               {{"bSimulated", true}, {"bSimHasChanged", false}});
            UpdateIndexFlags("PlantIndex", n, designFlags);
        }
        ProgMon->SendCommand(win.ProgressTarget(), pcNextObject);
    }
}

void CSimControl::BuildingSection(IProgressWindow& win) {
    RunObjects& r = *m_run;
    ProgMon->SendCommand(win.ProgressTarget(), pcObjectCount,
                         std::to_string(m_obBldgDataList->Count()));
    ProgMon->SendCommand(win.ProgressTarget(), pcObjectIndex, "0");
    const long first = m_obBldgDataList->FirstIndex(), last = m_obBldgDataList->LastIndex();
    for (long i = first; i <= last; ++i) {
        const long n = m_obBldgDataList->Item(static_cast<std::int16_t>(i));
        if (m_nBldgStatus(n) == RS_SIM_DUE) {
            auto b = std::make_shared<items::BuildingObject>();
            b->SetWorkFolder(m_obCommon->WorkPath());
            b->SetFilePrefix(ItemPrefix('B'));
            if (!r.bldgSim) {
                if (!m_host.calculators.bldgSim)
                    throw RunFailure{0, "The building simulation is not available."};
                r.bldgSim = m_host.calculators.bldgSim();
                r.bldgSim->SetAirSystemSource(HeldSystems());
                r.bldgSim->SetPlantSource(
                    [this](int index) -> std::shared_ptr<const items::PlantObject> {
                        const auto& held = m_run->storedPlants;
                        const auto it = held.find(index);
                        return it == held.end() ? nullptr : it->second;
                    });
            }
            b->SetDatabase(m_dbIndex);
            if (!b->Load(kBuildingMask, static_cast<std::int16_t>(n)))
                throw RunFailure{0, "Unable to load the building data."};
            r.bldgSim->PopulateCommon(*m_obCommon);
            r.bldgSim->SetProgressHwnd(win.ProgressTarget());
            r.bldgSim->SetYieldHook(win.DoEventsHook());
            r.bldgSim->SetBuilding(b);
            CalculateThrough(win, *r.bldgSim);
            auto done = r.bldgSim->Building();
            done->General().SetIsSimulated(true);
            done->SetHasChanged(false);  // as the index row is set next
            // Stored with its results, as a system's (its plants and systems are stored).
            done->SetSimulationInputsKey({});
            try {
                done->SetSimulationInputsKey(items::SimulationKeyBytes(SimInputs().KeyOf(*done)));
            } catch (const std::exception&) {
            }
            SaveOrFail(
                *done, [&] { return done->SaveResults(); }, "Unable to save the building data.");
            UpdateIndexFlags("BuildingIndex", n, {{"bSimulated", true}, {"bHasChanged", false}});
        }
        ProgMon->SendCommand(win.ProgressTarget(), pcNextObject);
    }
}

}  // namespace m44::simcontrol
