// The annual simulation of one air system: a year of space loads through the hourly space-load
// engine, then the air side hour by hour through the air-system engine with its packaged
// equipment, leaving hourly outputs, unmet-load hours and zone temperature statistics in the
// air system's result objects. Writes no file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engines/plant_building/CalcSupport.h"
#include "engines/system_translate/SystemRecords.h"
#include "platform/items/HourlySeries.h"
#include "platform/progress/CProgressMonitor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"

namespace m44 {
class CSimEngine;
class CSimEngineInput;
}  // namespace m44
namespace m44::db {
class Database;
}
namespace m44::items {
class AirSystemData;
class WeatherData;
class SpaceData;
class ScheduleData;
class TowerData;
class BoilerData;
}  // namespace m44::items
namespace m44::spaceload {
class CSpaceLds;
class CSLWeather;
}  // namespace m44::spaceload
namespace m44::simcontrol {
class CSCCommonData;
class RunItems;
}  // namespace m44::simcontrol
namespace m44::calc {
class CAirCooledDXUnit;
class CAirCooledDXUnits;
class CAirSourceHeatPump;
class CAirSourceHeatPumps;
class CElectricHeater;
class CElectricHeaters;
class CCombustionHeater;
class CCombustionHeaters;
class CHumidifierUnit;
class CWSHPLoopSystem;
class CWaterCooledDXSystem;
class CPumpModel;
}  // namespace m44::calc

namespace m44::annualsim {

using systranslate::AnnualCzsRecord;
using systranslate::AnnualSeoRecord;
using systranslate::SeiRecord;

// The calendar of one simulated hour: hour of day 1..24, hour of year 1..8760, day of year
// 1..365, day type 1 Monday .. 7 Sunday, 8 holiday, month 1..12.
struct HourCalendar {
    std::int16_t hour = 0, hourOfYear = 0, day = 0, dayType = 0, month = 0;
};

class CAirSysAnnual {
  public:
    static constexpr int kHours = 8760;
    static constexpr int kZones = 100;
    static constexpr int kLoopHours = 8832;  // 72 warm-up hours and the year
    static constexpr int kWarmUp = 72;

    CAirSysAnnual();
    ~CAirSysAnnual();
    CAirSysAnnual(const CAirSysAnnual&) = delete;
    CAirSysAnnual& operator=(const CAirSysAnnual&) = delete;

    // Every failure, with library "QZT42ASA" and class "CAirSysAnnual" for the class's own.
    ErrorSignal OnError;

    std::shared_ptr<items::AirSystemData> AirSystem() const { return m_AirSystem; }
    // The caller's loaded air system (with its open index database); none keeps the current.
    void SetAirSystem(std::shared_ptr<items::AirSystemData> obAirSys);
    bool Calculate();
    // Where progress commands go; none sends nothing. The sink must outlive the run.
    void SetProgressHwnd(IProgressSink* sink) { m_hWndProgress = sink; }
    // Called where the run lets pending window events run; StopCalculations may arrive then.
    void SetYieldHook(YieldHook hook) { m_yield = std::move(hook); }
    // Called after each simulated hour of the year (not the warm-up), with the hour (1..8760)
    // and the air-system engine as the hour left it, before its outputs are reset: a test
    // reads what the year's outputs do not keep (the coils' latent heat, each zone's hour).
    using HourWatch = std::function<void(int hourOfYear, CSimEngine& engine)>;
    void SetHourWatch(HourWatch watch) { m_hourWatch = std::move(watch); }
    void Setup(std::shared_ptr<simcontrol::CSCCommonData> obCommon);
    std::shared_ptr<simcontrol::CSCCommonData> GetCommonData() const { return m_obCommon; }
    void StopCalculations() { m_bStop = true; }
    // The caller's weather (design, simulation and its hours); without it the weather is
    // loaded from the common data's files.
    void SetWeatherSource(calc::WeatherSource source) { m_weatherSource = std::move(source); }
    // The spaces, library items and schedules of the caller's run, loaded once for all who
    // read them; none, or an item the run does not hold: the simulation loads it itself.
    void SetRunItems(std::shared_ptr<simcontrol::RunItems> items) { m_runItems = std::move(items); }

    // ---- Library-internal (tests and the benchmark read the run's state) ----
    bool ErrorOccurred() const { return m_bError; }
    // The design weather, the simulation weather and its hours from the files `c` names, as
    // a run loads them; raises "Unable to load design weather data." or "Unable to load
    // simulation weather data.".
    static std::shared_ptr<const items::WeatherData> LoadWeather(
        const simcontrol::CSCCommonData& c);
    float SitePressure() const { return m_sngSitePressure; }
    float RhoCp() const { return m_sngRhoCp; }
    float RhoHfg() const { return m_sngRhoHfg; }
    // The zones' unmet loads of the hour just simulated (Btu/h), as outputs 131 and 132 keep
    // them; read by an hour watch.
    double HourUnmetCooling() const { return m_hourUnmet.cooling; }
    double HourUnmetHeating() const { return m_hourUnmet.heating; }
    // The annual arrays, hour of year 1..8760, zone 1..100.
    float SensibleLoad(int hour) const { return m_sngSensibleLoad.at(Slot(hour)); }
    float LatentLoad(int hour) const { return m_sngLatentLoad.at(Slot(hour)); }
    // Btu/h per unit humidity ratio: the moisture the zones' infiltration carries.
    float LatentUA(int hour) const { return m_sngLatentUA.at(Slot(hour)); }
    float Occupants(int hour) const { return m_sngOccupants.at(Slot(hour)); }
    float LightingKW(int hour) const { return m_sngLightingKW.at(Slot(hour)); }
    float EquipmentKW(int hour) const { return m_sngEquipmentKW.at(Slot(hour)); }
    float ZoneSensibleLoad(int zone, int hour) const {
        return m_sngZoneSensibleLoad.at(ZSlot(zone, hour));
    }
    // The models the set-up left (null when none).
    const calc::CAirCooledDXUnit* CoolCoilACDX() const { return m_objCoolCoilACDX.get(); }
    const calc::CWSHPLoopSystem* WSHP() const { return m_objWSHP.get(); }
    bool VentUnitsOnLoop() const { return m_bVentUnitsOnLoop; }

    // The calendar of simulated hour h (1..8832) when 1 January has day type J (0 or 7
    // Sunday, 1 Monday .. 6 Saturday); the month keeps its value for a day outside 1..365.
    static void SetDayMonthHour(int h, int J, HourCalendar& c);
    static void SetHoliday(bool holiday, std::int16_t& dayType) {
        if (holiday) dayType = 8;
    }
    static float SngGreaterOf(float a, float b) { return b > a ? b : a; }
    static float SngLesserOf(float a, float b) { return b < a ? b : a; }

  private:
    struct SpaceSchedules;
    struct SystemPass;

    static std::size_t Slot(int hour);
    std::size_t ZSlot(int zone, int hour) const;

    // Error convention: the flag, then OnError with the class's names.
    void ProcError(const ErrObject& err, const std::string& method);
    template <class F>
    void Proc(const char* method, F&& body);
    void Relay(const ErrorEventArgs& e);
    void Yield();
    void Send(long cmd, const std::string& text = {});
    std::shared_ptr<db::Database> OpenIndexDb() const;
    // Schedule `index`: the run's copy when it holds it, else loaded; raises `message` (as
    // number 0) when it cannot be loaded.
    std::shared_ptr<const items::ScheduleData> RunSchedule(std::int16_t index,
                                                           const char* message) const;

    void ResetAnnualArrays();
    void AnnualSpaceLoads();
    void InitializeSpaceObject(spaceload::CSpaceLds& objSL, const items::SpaceData& objSpace,
                               SpaceSchedules& s);
    // The weather of every simulated hour (1..kLoopHours at h - 1), built once per run when
    // the first space needs it and shared by every space.
    void BuildHourWeather();
    // The values of the schedules a space's loads hold, resolved once for the space (a
    // schedule held for the space before keeps its values); false, the error reported, where
    // a schedule cannot be read.
    bool ResolveSpaceSchedules(SpaceSchedules& s);
    // The space's loads given the hour's values of their schedules (`slot`, the hour's slot
    // in a schedule's hours).
    void SetupHourlySchedules(int slot, spaceload::CSpaceLds& objSL, const SpaceSchedules& s);

    void AnnualSystemLoads();
    void AssignCurrZoneLoads(int n, int hourOfYear, SystemPass& p);
    void TranslateCoilAvailToDLL(int month, bool occupied, CSimEngine& e);

    // Equipment (EquipmentSetup.cpp, EquipmentCalcs.cpp, HourlyOutputs.cpp).
    void ReleaseModels();
    void DXEquipSetup();
    void CentralSetup();
    void TerminalSetup();
    void WaterLoopSetup();
    void WaterCooledDXSetup();
    void DXEquipOutputSetup();
    void DXEquipCalcs(float db, float w, int month, float runShare, const CArray<float>& skinHeat,
                      const AnnualSeoRecord& seo, const CArray<AnnualCzsRecord>& czs);
    // The hour the packaged-equipment models are run for: outdoor dry bulb (F) and humidity
    // ratio, month, the share of the hour the central fan ran (the engine's HourRunShare), the
    // zones' skin heat and the system's and zones' results of the hour.
    struct DXHour {
        float db, w;
        int month;
        float runShare;
        const CArray<float>& skinHeat;
        const AnnualSeoRecord& seo;
        const CArray<AnnualCzsRecord>& czs;
    };
    // A unit of the hour whose capacity limits what it gives the air: the central unit
    // (zone 0), zone `zone`'s own, or the ventilation air's preheat (heating) or precool
    // unit (kVentUnits), heating or cooling; what the hour's results ask of it and
    // the most it can give (Btu/h), the airflow it serves at full flow (cfm), and the air it
    // left the coil at (F).
    static constexpr long kVentUnits = -1;
    // What is asked is asked while its air runs, `share` of the hour (a cycled fan's), so
    // that the unit gives at most its capacity over that share.
    // `idle` (F) is the supply at which the unit would give its air nothing: the air it takes
    // in (a furnace that also reheats a dehumidified supply: the colder of that and the air
    // its cooling coil leaves); NaN where none bounds it. A held supply stays short of it.
    struct UnitLimit {
        long zone = 0;
        bool heating = false;
        double asked = 0.0, capacity = 0.0;
        float cfm = 0.0f, leaving = 0.0f;
        double share = 1.0;
        float idle = std::numeric_limits<float>::quiet_NaN();
        // A central unit with a dehumidifier: a furnace (or heat pump) is held with its
        // reheat, at its deck on a single deck (`leaving` and `idle` are then the deck's), at
        // its hot deck on the deck types while it reheats the cold deck; and a cooling unit's
        // drying with its cooling.
        bool dehumidifier = false;
    };
    // Every unit of limited capacity that runs this hour, with what the results ask of it,
    // into `out` (cleared first; its room is kept, so that the hour allocates nothing). None
    // for a source that is no unit of its own (electric resistance, hot water, steam, chilled
    // water), a heat pump with auxiliary heat sized to the need, a DX compressor locked out
    // (off, not short) or a unit whose air is off.
    void UnitLimits(CSimEngine& e, float db, int month, const AnnualSeoRecord& seo,
                    const CArray<AnnualCzsRecord>& czs, std::vector<UnitLimit>& out) const;
    // Whether the heat pumps' loop carries the ventilation air's precool (`heating` false) or
    // preheat unit: a unit of the loop's own kind (water-cooled DX, a water-source heat pump)
    // on a system whose ventilation air has units of its own. A unit of any other source is
    // not on the loop, whatever its partner is: its own model (or its plant) takes its load.
    bool VentUnitOnLoop(bool heating) const;
    // The most (MBH) the ventilation air's precool or preheat unit can give this hour, from the
    // model its source makes of it (an air-cooled DX unit at the outdoor dry bulb `db` and the
    // entering wet bulb `wbIn`, a furnace, the loop's ventilation unit at the loop's water of
    // `month`); NaN where its source is no unit of its own. The one rule every hold, band
    // and load of a ventilation unit starts from.
    double VentUnitCapacity(bool heating, float db, float wbIn, int month) const;
    // The water (F) the loop's units take in this hour of `month`.
    double LoopWaterTemp(int month) const;
    // A unit asked for more than its capacity gives the air only its capacity: the hour is
    // run again (`rerun()`, which also translates the results back, false where it failed)
    // with each short unit's supply held to what it can give, so that its zones float to where
    // what it delivered leaves them. The hour's results then carry the coil loads the air took
    // (the load met); each unit's model is still given (and counted short of) the load the
    // zones asked of it, through AskedLoad. False where a rerun failed.
    template <class Rerun>
    bool HoldShortUnits(CSimEngine& e, float db, int month, AnnualSeoRecord& seo,
                        CArray<AnnualCzsRecord>& czs, const Rerun& rerun);
    // A short unit's hold: its first hour's limit and load, the held supply (F) and the last
    // one with what the capacity then exceeded the load by (Btu/h).
    struct HeldUnit {
        UnitLimit first;
        float charged = 0.0f;  // Btu/h, the load of the coil's output in the first run
        float limit = 0.0f, lastLimit = 0.0f;
        // The supply at which the unit gave nothing in the last pass moved from (NaN: none).
        float lastIdle = std::numeric_limits<float>::quiet_NaN();
        double lastGap = 0.0;
        bool moved = false;
        // The nearest held supplies known to ask more than the capacity (`over`) and to ask
        // no more, or to leave the unit's air off (`within`, NaN until one is known): the
        // hold's every next supply lies between them.
        float over = 0.0f, within = 0.0f;
        // The held supply of the pass whose load came nearest the capacity, and by how much
        // the capacity exceeded that load (Btu/h); the supply of the pass in which every held
        // unit could give its load and which came nearest their capacities together
        // (`joint`); of the pass that asked least of all the held units beyond their
        // capacities together (`jointBest`); the supply the pass under way was run at.
        float best = 0.0f, joint = 0.0f, jointBest = 0.0f, passLimit = 0.0f;
        double bestGap = -std::numeric_limits<double>::infinity();  // none yet
    };
    // The hour's working lists, reserved once for the system's units.
    std::vector<UnitLimit> m_unitLimits, m_unitLimitsNow;
    std::vector<HeldUnit> m_heldUnits;
    // The load (Btu/h) the hour asked of the central unit (zone 0), of zone `zone`'s own
    // unit or of a ventilation unit (kVentUnits), heating or cooling: the first run's where the
    // unit was held short, else `met`, the hour's coil load. The models take it, so that a short
    // unit runs at its capacity and counts the hour in the band of its shortfall.
    float AskedLoad(long zone, bool heating, float met) const;
    // The held units' supplies to the engine, the central ones within the system's heating
    // and cooling supply temperatures `heatSupply` and `coolSupply`.
    void HoldSupplies(CSimEngine& e, float heatSupply, float coolSupply) const;
    // Whether the hour held the unit (as AskedLoad names it) short.
    bool HeldShort(long zone, bool heating) const;
    // A unit's hour is one number, `met` (Btu/h), the heat the air took from it: the model
    // (its other inputs set) is judged at the load asked of it for its capacity band, the one
    // thing that sees that load, and then run at `met` for its met load and its energy. A
    // unit held short whose air the held run turned off is so charged nothing. The band.
    template <class U, class Set>
    std::int16_t BandThenCharge(U& u, Set setLoad, long zone, bool heating, float met) const;
    // The band of an air-cooled DX unit `unit` (UnmetLoadStatistics' numbering) whose model
    // gave `band` at the load `asked` (Btu/h): a compressor locked out below its cutoff is off
    // by its control and its model counts the hour sufficient, but an hour in which a zone it
    // cools is left above its range (a zone unmet cooling load: the zone `zone`'s for a zone
    // unit, any zone's for a system's) counts short by all it was asked, where the unit's
    // lock-out hours so count (UnmetLoadStatistics::LockoutCountsShort).
    std::int16_t LockedOutBand(int unit, long zone, const calc::CAirCooledDXUnit& u,
                               std::int16_t band, double asked) const;
    // The load (Btu/h) a ventilation unit was asked while its air flowed, heating or cooling:
    // the first run's where it was held short (UnitLimits gives it over the fan's running
    // share), else `met`, its load of the hour over that share.
    double AskedWhileRunning(bool heating, double met) const;
    // The parts of DXEquipCalcs, in the order it runs them.
    void VentUnitsHour(const DXHour& h);
    void CentralUnitsHour(const DXHour& h);
    void TerminalUnitsHour(const DXHour& h);
    void WaterLoopHour(const DXHour& h);
    // The pass's per-unit and per-zone arrays of the hour, sized once for `n` zones.
    void SizeHourArrays(int n);
    void AssignHourlyOutputs(int hour, const AnnualSeoRecord& seo, const CArray<float>& skinHeat,
                             float skinFanKWTotal);
    // The parts of AssignHourlyOutputs, each setting `v` to the hour's value of output `id`
    // and answering true when the output is one of its own: the coil, unit and humidifier
    // loads from the hour's record (`S`: the zone heating units' heat), the loads the units
    // met, the electric power of the fans, lights and equipment, and the equipment models'
    // energy.
    bool HourlyLoadOutput(int id, const AnnualSeoRecord& seo, float S, float& v) const;
    bool HourlyLoadMetOutput(int id, float& v) const;
    bool HourlyPowerOutput(int id, const AnnualSeoRecord& seo, float skinFanKWTotal,
                           std::size_t slot, float& v) const;
    bool HourlyEnergyOutput(int id, float& v) const;
    // The zones' unmet loads of the hour, Btu/h, heating and cooling apart: the heat the zones
    // lacked to be where they should have been. A zone has an unmet load of a side only in an
    // hour it lies off its thermostat range on that side, as the zone temperature statistics
    // count it (above the hour's cooling limit, below its heating limit): a zone inside its
    // range lacks nothing, whatever its units were asked. A unit is short in an hour when what its
    // zones asked of it (the unheld run's load, AskedLoad) is more than it, a heat pump with its
    // auxiliary heat, could give (its capacity band is then not sufficient); held to what it
    // can give, its zones float off the temperature the unheld run held them at. A zone
    // should have been no colder than that temperature nor than the bottom of the hour's
    // thermostat range (occupied or unoccupied, as the zone temperature statistics count it),
    // and no warmer than that temperature nor than the range's top; off it, it lacks the heat
    // that would hold it there in the steady state: per degree, the room's steady conductance
    // ((g0 + g1 + g2) / (1 + p1)) and what the air it is given takes away per degree, the
    // outdoor air that reaches it (ZoneOutdoorAir) at rho cp, over the degrees, on the side it
    // was left on. A room with neither (a weighting that sums to none, no air: a fan-cycled
    // unit below its first minute of the hour is off) needs its steady load (Qz) at the limit
    // as anywhere, and lacks it less the extraction it was given (ER). Off its range, it lacks
    // at least what it would have needed, from its room's weighting and history, to have been
    // kept in its range (its load there less what its units gave: steady, the figure above;
    // over a spell out and back, the store it lost counted once) and what would have kept it
    // no further out than the hour before (g0 and its air, over the degrees it moved out). A
    // zone held at the model's 30 or 130 F limit off its range lacks also what the limit held
    // back (its Unmet). Outputs 131 and 132 are these two figures: an hour a short unit leaves
    // its zone off its range, and every hour a zone stays or moves further outside its range,
    // is an hour with an unmet load; a short unit whose zone stays inside its range leaves
    // none; a zone coming back whose units gave it at least its load lacks nothing; a deck's
    // shortfall that the zones' reheat made good leaves none. Each zone's cooling part into
    // m_zoneUnmetCooling, for the units that cool it.
    struct ZonesUnmet {
        double cooling = 0.0, heating = 0.0;
    };
    ZonesUnmet HourZonesUnmet(bool occupied, const AnnualSeoRecord& seo,
                              const CArray<AnnualCzsRecord>& czs);
    // What each zone's unmet load needs of the hours before: how far (F) it lay from its
    // thermostat range one and two hours ago (> 0 too cold), how much its extraction differed
    // from a room kept in its range the hour before (Btu/h), and its temperature then (F).
    struct ZoneLackHistory {
        double d1 = 0.0, d2 = 0.0, e1 = 0.0, t = 0.0;
        bool known = false;
    };
    // The parts of HourZonesUnmet for one zone (Btu/h): off where its units were asked to hold
    // it, what would hold it there in the steady state; and off its range, what it lacked to
    // be there this hour given its room's history, or to be no further out than the hour
    // before (updating `past`).
    static ZonesUnmet SteadyZoneLack(const AnnualCzsRecord& z, const CSimEngineInput& s, double air,
                                     double asked, double bottom, double top);
    static ZonesUnmet ZoneLackSince(const AnnualCzsRecord& z, const CSimEngineInput& s, double air,
                                    double bottom, double top, ZoneLackHistory& past);
    // The outdoor air (cfm) that reaches each zone this hour, into `cfm` (zone i at i - 1).
    void ZoneOutdoorAir(const AnnualSeoRecord& seo, const CArray<AnnualCzsRecord>& czs,
                        std::vector<double>& cfm) const;
    static bool HourlyUnmetOutput(int id, const ZonesUnmet& u, float& v);
    void PrepareOutputs();

    // Statistics (Statistics.cpp).
    void InitializeZoneTempStats(const CArray<SeiRecord>& sei);
    void AssignHourlyZoneTemps(bool occupied, const CArray<AnnualCzsRecord>& czs,
                               const CArray<SeiRecord>& sei);
    void AssignUnmetLoads(int equipment, int band, int month, std::int16_t hours);
    // The hour of a kind of unit that has several (one per zone, a loop's): `unitsInBand[b]`
    // of them fell in band b. The kind's hour is one hour, in the worst band any of them fell
    // in, so that its short hours are the hours of the month in which at least one of its
    // units was short, never more than the month has.
    void AssignUnitsHour(int equipment, int month, const std::array<double, 4>& unitsInBand);
    // The system's zone temperature statistics into the pass's tallies, and the tallies back
    // into the statistics (once the pass ends, however it ends).
    void TakeZoneTempStats();
    void StoreZoneTempStats();

    // Objects.
    std::shared_ptr<items::AirSystemData> m_AirSystem;
    std::shared_ptr<simcontrol::CSCCommonData> m_obCommon;
    std::unique_ptr<CProgressMonitor> ProgMon;
    std::shared_ptr<const items::WeatherData> m_objWeather;
    calc::WeatherSource m_weatherSource;
    std::shared_ptr<simcontrol::RunItems> m_runItems;
    std::unique_ptr<spaceload::CSpaceLds> m_objSL;
    std::unique_ptr<CSimEngine> m_objAirsimo;
    IProgressSink* m_hWndProgress = nullptr;
    YieldHook m_yield;
    HourWatch m_hourWatch;

    // Packaged equipment models.
    std::unique_ptr<calc::CAirCooledDXUnit> m_objPrecoolACDX;
    std::unique_ptr<calc::CElectricHeater> m_objPreheatELEC;
    std::unique_ptr<calc::CCombustionHeater> m_objPreheatCOMB;
    std::unique_ptr<calc::CAirCooledDXUnit> m_objCoolCoilACDX;
    std::unique_ptr<calc::CWaterCooledDXSystem> m_objCoolCoilWCDX;
    std::unique_ptr<calc::CAirSourceHeatPump> m_objHeatCoilASHP;
    std::unique_ptr<calc::CElectricHeater> m_objHeatCoilELEC;
    std::unique_ptr<calc::CCombustionHeater> m_objHeatCoilCOMB;
    std::unique_ptr<calc::CAirCooledDXUnits> m_objTermCoolACDX;
    std::unique_ptr<calc::CAirSourceHeatPumps> m_objTermHeatASHP;
    std::unique_ptr<calc::CCombustionHeaters> m_objTermHeatCOMB;
    std::unique_ptr<calc::CElectricHeaters> m_objTermHeatELEC;
    std::unique_ptr<calc::CElectricHeaters> m_objZoneHeatELEC;
    std::unique_ptr<calc::CHumidifierUnit> m_objHumid;
    std::unique_ptr<calc::CWSHPLoopSystem> m_objWSHP;
    std::unique_ptr<items::TowerData> m_objTower;
    std::unique_ptr<calc::CPumpModel> m_objPump;
    std::unique_ptr<items::BoilerData> m_objBoiler;

    // Scalars.
    float m_sngRhoCp = 0.0f;         // Btu/h per cfm per F
    float m_sngRhoHfg = 0.0f;        // Btu/h per cfm per lb/lb
    float m_sngSitePressure = 0.0f;  // psia
    bool m_bReady = false;
    bool m_bError = false;
    bool m_bVentUnitsOnLoop = false;
    bool m_bStop = false;
    bool m_bWarmUp = false;  // the system pass is in its warm-up hours (no unmet-load counts)
    bool m_bCoolAvail = false, m_bHeatAvail = false, m_bPrecoolAvail = false;
    bool m_bPreheatAvail = false, m_bReclaimAvail = false;

    // The annual arrays: sized and zero-filled once at the start of a run, never during its
    // hours. The zone arrays keep the system's zones of one hour next to each other
    // (m_zoneStride of them).
    std::vector<float> m_sngPlenumLoad, m_sngOccupants, m_sngSensibleLoad, m_sngLatentLoad,
        m_sngLatentUA, m_sngLightingKW, m_sngEquipmentKW;
    std::vector<float> m_sngZoneSensibleLoad, m_sngZoneCO2;
    double m_zonesAirVolume = 0.0;  // ft3: the zones' spaces' floor area x ceiling height
    int m_zoneStride = 1;
    std::vector<spaceload::CSLWeather> m_hourWeather;

    // The calendar of every day of the year (1..365 at d - 1) with the weather's holidays, and
    // the slot of its first hour in a schedule's resolved hours: made once per run.
    struct RunDay {
        std::int16_t month = 0, dayType = 0, slot = 0;
    };
    std::vector<RunDay> m_runDays;
    void BuildRunDays();
    // Simulated hour h (1..kLoopHours): its calendar, as SetDayMonthHour and SetHoliday give
    // it, and its slot in a schedule's resolved hours.
    struct RunHour {
        HourCalendar c;
        int slot = 0;
    };
    RunHour HourOfRun(int h) const {
        RunHour r;
        const int y = h > kHours ? h - kHours : h;
        r.c.hourOfYear = static_cast<std::int16_t>(y);
        r.c.hour = static_cast<std::int16_t>((y - 1) % 24 + 1);
        r.c.day = static_cast<std::int16_t>((y - 1) / 24 + 1);
        const RunDay& d = m_runDays[static_cast<std::size_t>(r.c.day - 1)];
        r.c.month = d.month;
        r.c.dayType = d.dayType;
        r.slot = d.slot + r.c.hour - 1;
        return r;
    }

    // A zone's temperature statistics while the system pass counts them: its limits, the
    // occupied hours in each band (1..5 at b - 1) and the extremes; kept as plain values so
    // that an hour need not set them one by one through the checked record.
    struct ZoneTempTally {
        float occCool = 0.0f, occHeat = 0.0f, unoccCool = 0.0f, unoccHeat = 0.0f;
        std::array<std::int16_t, 5> band{};
        float occMax = 0.0f, occMin = 0.0f, unoccMax = 0.0f, unoccMin = 0.0f;
    };
    std::vector<ZoneTempTally> m_zoneTempTally;

    // The zones' unmet loads of the hour just simulated, and each zone's temperature (F) in
    // the hour's first, unheld run: where its units were asked to hold it.
    ZonesUnmet m_hourUnmet;
    std::vector<float> m_askedZoneTemp;
    // Each zone's unmet cooling load of the hour (Btu/h), zone i at i - 1.
    std::vector<double> m_zoneUnmetCooling;
    // The system's unoccupied cooling is switched off: the engine gives no cooling in its
    // unoccupied hours (the central coil, a zone's unit or its panels alike), so nothing is
    // asked of a zone's top then and none of it is unmet. Set once per pass.
    bool m_unoccCoolingOff = false;
    // Each zone's outdoor air of the hour (cfm), worked out where the zones' unmet loads are.
    mutable std::vector<double> m_zoneOutdoorAir;
    // Each zone's hours before, for its unmet load; reset where a pass prepares its outputs.
    std::vector<ZoneLackHistory> m_zoneLackHistory;
    // The chosen outputs of the run, resolved once per pass: id and its series.
    std::vector<std::pair<int, float*>> m_outputs;
};

}  // namespace m44::annualsim
