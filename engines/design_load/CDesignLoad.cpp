// The calculator's lifecycle, error relays, result objects, result file name and the run.
#include "engines/design_load/CDesignLoad.h"

#include "engines/air_sim/CSimEngine.h"
#include "engines/design_load/space_loads/SpaceWork.h"
#include "platform/db/Engine.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/weather/CWeatherEngine.h"

namespace m44::designload {

CDesignLoad::CDesignLoad() {
    m_DxxFileHeader = std::make_shared<CCDXXFileHeader>();
    m_Weather = std::make_shared<CCWthr>();
    m_SSAir = std::make_shared<CCSSAir>();
    m_HLAir = std::make_shared<CCHLAir>();
    m_SPAir = std::make_shared<CCSPAir>();
    m_DLAir = std::make_shared<CCDLAir>();
    m_AirSystem = std::make_shared<items::AirSystemData>();
    m_obCommon = std::make_shared<CDLCommonData>();
    ProgMon = std::make_unique<CProgressMonitor>();
    auto relay = [this](const ErrorEventArgs& e) { Relay(e); };
    m_DxxFileHeader->OnError.Connect(relay);
    m_Weather->OnError.Connect(relay);
    m_SSAir->OnError.Connect(relay);
    m_HLAir->OnError.Connect(relay);
    m_SPAir->OnError.Connect(relay);
    m_DLAir->OnError.Connect(relay);
    m_relays = {m_AirSystem->OnError.Connect(relay), m_obCommon->OnError.Connect(relay),
                ProgMon->OnError.Connect(relay)};
}

CDesignLoad::~CDesignLoad() {
    m_bReady = false;
    // The caller's air system and common data outlive us: leave no handler behind on them.
    if (m_AirSystem) m_AirSystem->OnError.Disconnect(m_relays[0]);
    if (m_obCommon) m_obCommon->OnError.Disconnect(m_relays[1]);
    ReleaseRun();
}

// Each relay passes the event on with the source's names and marks the run failed.
void CDesignLoad::Relay(const ErrorEventArgs& e) {
    m_bError = true;
    OnError(e);
}

void CDesignLoad::ProcError(const ErrObject& err, const std::string& method) {
    m_bError = true;
    OnError(MakeErrorArgs(err, "CDesignLoad", method));
}

void CDesignLoad::Yield() {
    if (m_yield) m_yield();
}

void CDesignLoad::StopCalculations() { m_bStop = true; }

void CDesignLoad::CreateRunTables() {
    const std::int16_t zones = m_AirSystem->General().NumberOfZones();
    long slots = 0;
    for (int z = 1; z <= zones; ++z) slots += m_AirSystem->Zone(z).SpaceCount();
    if (slots < 1) Raise(errSubscript, "The air system has no space.");
    m_run = DesignRunTables{};
    m_run.Slots = slots;
    m_run.SpaceSensLoads.assign(static_cast<std::size_t>(slots) * 288, 0.0f);
    m_run.SpaceLatUAs.assign(static_cast<std::size_t>(slots) * 288, 0.0f);
    m_run.SpaceHtgLatUAs.assign(static_cast<std::size_t>(slots), 0.0f);
    m_run.SpaceRecords.assign(static_cast<std::size_t>(slots), SpaceDesignRecord{});
    m_run.SpaceVent.assign(static_cast<std::size_t>(slots), SpaceVentInputs{});
    m_run.ZoneTermSizing.assign(static_cast<std::size_t>(zones), TerminalSizingRecord{});
    m_SpaceVolumes.assign(static_cast<std::size_t>(slots), 0.0f);
}

void CDesignLoad::SetSitePressure(float psia) {
    m_sngBaroPressure = psia;
    m_sngRhoCp = Sng(static_cast<double>(psia) * static_cast<double>(0.018f) * 60.0 / 14.696);
    m_sngRhoHfg = Sng(static_cast<double>(psia) * static_cast<double>(79.11f) * 60.0 / 14.696);
}

void CDesignLoad::Setup(std::shared_ptr<CDLCommonData> obCommon) {
    Trap(
        [&] {
            if (!obCommon) Raise(errObjectRequired);
            if (m_obCommon) m_obCommon->OnError.Disconnect(m_relays[1]);
            m_obCommon = std::move(obCommon);
            m_relays[1] =
                m_obCommon->OnError.Connect([this](const ErrorEventArgs& e) { Relay(e); });
            if (!m_Weather) m_Weather = std::make_shared<CCWthr>();
            m_bReady = true;
        },
        [&](const ErrObject& e) { ProcError(e, "Setup()"); });
}

void CDesignLoad::SetAirSystem(std::shared_ptr<items::AirSystemData> system) {
    if (!system) return;
    if (m_AirSystem) m_AirSystem->OnError.Disconnect(m_relays[0]);
    m_AirSystem = std::move(system);
    m_relays[0] = m_AirSystem->OnError.Connect([this](const ErrorEventArgs& e) { Relay(e); });
    CreateConstituentInstances();
    InitConstituentProperties();
}

void CDesignLoad::CreateConstituentInstances() {
    Trap(
        [&] {
            for (long i = m_DLZones.Count(); i >= 1; --i) m_DLZones.Remove(i);
            for (long i = m_TSZones.Count(); i >= 1; --i) m_TSZones.Remove(i);
            for (long i = m_HLZones.Count(); i >= 1; --i) m_HLZones.Remove(i);
            const int zones = m_AirSystem->General().NumberOfZones();
            for (int z = 1; z <= zones; ++z) {
                auto zone = std::make_shared<CCDLZone>();
                for (int s = 1; s <= m_AirSystem->Zone(z).SpaceCount(); ++s)
                    zone->DLSpaces().Add(std::make_shared<CCDLSpace>());
                m_DLZones.Add(std::move(zone));
                m_TSZones.Add(std::make_shared<CCTSZone>());
                m_HLZones.Add(std::make_shared<CCHLZone>());
            }
        },
        [&](const ErrObject& e) { ProcError(e, "CreateConstituentInstances()"); });
}

void CDesignLoad::ReleaseResults() {
    m_DLZones.Clear();
    m_TSZones.Clear();
    m_HLZones.Clear();
    ReleaseRunTables();
}

void CDesignLoad::ReleaseRunTables() {
    m_run = DesignRunTables{};
    m_SpaceVolumes = {};
}

void CDesignLoad::InitConstituentProperties() {
    Trap([&] { m_DxxFileHeader->SetSystemName(m_AirSystem->Name()); },
         [&](const ErrObject& e) { ProcError(e, "InitConstituentProperties()"); });
}

namespace {
template <class T>
std::shared_ptr<T> ZoneItem(Collection<std::shared_ptr<T>>& c, std::int16_t n, ErrorSignal& ev,
                            const char* method) {
    return Trap([&] { return c.Item(n); },
                [&](const ErrObject& e) {
                    ev(MakeErrorArgs(e, "CDesignLoad", method));
                    return std::shared_ptr<T>();
                });
}
}  // namespace

std::shared_ptr<CCHLZone> CDesignLoad::HLZone(std::int16_t n) {
    return ZoneItem(m_HLZones, n, OnError, "HLZone [PropertyGet]");
}
std::shared_ptr<CCTSZone> CDesignLoad::TSZone(std::int16_t n) {
    return ZoneItem(m_TSZones, n, OnError, "TSZone [PropertyGet]");
}
std::shared_ptr<CCDLZone> CDesignLoad::DLZone(std::int16_t n) {
    return ZoneItem(m_DLZones, n, OnError, "DLZone [PropertyGet]");
}

std::string CDesignLoad::MakeDesFileName(std::int16_t nIndex) {
    return Trap(
        [&] {
            if (!m_obCommon) Raise(errObjectVariableNotSet);
            return items::DesignResultFileName(m_obCommon->DesLoadFilePrefix(), nIndex);
        },
        [&](const ErrObject& e) {
            ProcError(e, "MakeDesFileName()");
            return std::string();
        });
}

void CDesignLoad::ReleaseRun() {
    if (m_ownWeather) m_ownWeather->SetDatabase(nullptr);
    m_ownWeather.reset();
    m_objWeather.reset();
    m_library.reset();
    if (m_work) m_work->space.SetDatabase(nullptr);
    m_indexDb.reset();
    m_objClimora.reset();
}

namespace {
// Passes of the sizing in which the cooling supply temperature and the loads it is found from
// settle; the sizing stops there when they have not.
constexpr int kSupplyTempPasses = 20;
}  // namespace

bool CDesignLoad::Calculate() {
    if (!m_bReady) return false;
    bool stopped = false, completed = false;
    // A run that fails in a phase has reported its error there; Calculate adds no event then.
    try {
        Trap(
            [&] {
                m_indexDb = db::OpenDatabase(m_obCommon->IndexDBName());
                if (m_weatherSource) m_objWeather = m_weatherSource(false);
                if (!m_objWeather) {
                    m_ownWeather = std::make_shared<items::WeatherData>();
                    m_ownWeather->SetDatabase(m_indexDb);
                    m_ownWeather->SetDesignDataFileName(m_obCommon->DesWthFileName());
                    // The load's own event is not relayed: its failure is reported once, below.
                    if (!m_ownWeather->Load(items::WeatherData::kDesign, 48)) RaiseDL(dleWeather);
                    m_ownWeather->OnError.Connect([this](const ErrorEventArgs& e) { Relay(e); });
                    m_objWeather = m_ownWeather;
                }

                SetSitePressure(m_objWeather->BarometricPressure());

                CreateRunTables();

                ProgMon->OnError.DisconnectAll();
                ProgMon = std::make_unique<CProgressMonitor>();
                m_relays[2] =
                    ProgMon->OnError.Connect([this](const ErrorEventArgs& e) { Relay(e); });
                ProgMon->SendCommand(m_progress, pcName, m_AirSystem->Name());
                ProgMon->SendCommand(m_progress, pcType,
                                     std::to_string(ToStored(m_AirSystem->General().SystemType())));
                ProgMon->SendCommand(
                    m_progress, pcClass,
                    std::to_string(ToStored(m_AirSystem->General().EquipmentClass())));

                SetCalcMonthArray(*m_objWeather);
                AssignWeatherProps(*m_objWeather);
                Yield();
                if (m_bStop) {
                    stopped = true;
                    return;
                }
                // Where the sizing finds the cooling supply temperature, the zones' sizing
                // loads (their night-float replay) depend on it and it on them: the loads are
                // replayed at the temperature the last pass found, from the warmest the
                // sizing starts from, until a pass finds the temperature it was replayed at.
                // Each pass lowers the temperature or keeps it (a colder supply is less air
                // for a load, which pulls a floated zone down less and so needs a larger
                // load, which at the given airflow asks for a colder supply still), so the
                // passes settle in a few; the start is fixed, so every design of one input
                // gives the same result.
                const bool found = SupplyTempFoundBySizing();
                if (found) m_replaySupplyTemp = fnMaxClgSupplyTemp();
                for (int pass = 1;; ++pass) {
                    if (pass > 1) CreateRunTables();
                    const long replayed = m_replayedDays;
                    SpaceLoadController(*m_objWeather);
                    if (m_bError) throw AlreadyReported{};
                    Yield();
                    if (m_bStop) {
                        stopped = true;
                        return;
                    }
                    SizingController();
                    if (m_bError) throw AlreadyReported{};
                    Yield();
                    if (m_bStop) {
                        stopped = true;
                        return;
                    }
                    if (!found || pass == kSupplyTempPasses) break;
                    // No zone floated (none was replayed at the first pass's temperature,
                    // whose lead over every set point is a degree or more): the loads do not
                    // depend on the temperature, and this pass's result is the design's.
                    if (pass == 1 && m_replayedDays == replayed) break;
                    const float t = m_AirSystem->SizingData().CoolingSupplyTemp();
                    if (t == static_cast<float>(m_replaySupplyTemp)) break;
                    m_replaySupplyTemp = t;
                }
                AirSysDesignSimController();
                items::SystemSizingData& sz = m_AirSystem->SizingData();
                sz.SetLastCalcMonth(m_objWeather->LastDesignMonth());
                sz.SetFirstCalcMonth(m_objWeather->FirstDesignMonth());
                if (m_bError) throw AlreadyReported{};
                Yield();
                if (m_bStop) {
                    stopped = true;
                    return;
                }
                m_AirSystem->General().SetIsSized(true);
                completed = true;
            },
            [&](const ErrObject& e) { ProcError(e, "Calculate()"); });
    } catch (const AlreadyReported&) {
    }
    (void)stopped;
    m_bStop = false;
    ReleaseRun();
    return completed && !m_bError;
}

}  // namespace m44::designload
