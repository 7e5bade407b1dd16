// The design-load calculator of one air system: lifecycle, result objects, the run, and the
// design-day space loads with their snapshots and zone and system sums.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/design_load/CDLCommonData.h"
#include "engines/design_load/results/ResultContainers.h"
#include "engines/design_load/sizing/SizingTypes.h"
#include "engines/design_load/space_loads/DesignDayTF.h"
#include "engines/design_load/space_loads/SpaceLoadTypes.h"
#include "engines/space_load/DSAGlass.h"
#include "platform/items/SpaceKinds.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/progress/CProgressMonitor.h"
#include "platform/runtime/Collection.h"

namespace m44 {
class CWeatherEngine;
class CSimEngine;
}  // namespace m44
namespace m44::systranslate {
struct CzsRecord;
struct SeoRecord;
}  // namespace m44::systranslate
namespace m44::db {
class Database;
}
namespace m44::items {
class AirSystemData;
class WeatherData;
class SpaceData;
}  // namespace m44::items

namespace m44::simcontrol {
class RunItems;
}

namespace m44::designload {

class ItemLibrary;
struct DesignSimWork;

// What the ventilation sizing needs of a space, kept when the space phase loads the space so
// that the sizing need not read the space file again.
struct SpaceVentInputs {
    bool Held = false;
    std::string Name;
    float FloorArea = 0.0f;  // ft2
    OccupancySpec OccupancyUnits = OccupancySpec::People;
    float Occupancy = 0.0f;
    float OARate1 = 0.0f, OARate2 = 0.0f;
    // None until read: code 0 adds to no requirement.
    OaRequirementSpec OARate1Units = KindFromStored<OaRequirementSpec>(0),
                      OARate2Units = KindFromStored<OaRequirementSpec>(0);
};

// The working tables of one run, by space reference number (1..slots), zone (1..zones) and
// month-hour cell; kept after the run for the phases that follow and for inspection.
struct DesignRunTables {
    long Slots = 0;
    std::vector<float> SpaceSensLoads;                 // Btu/h, (slot - 1) x 288 + cell
    std::vector<float> SpaceLatUAs;                    // Btu/h per lb/lb, same layout
    std::vector<float> SpaceHtgLatUAs;                 // by slot - 1
    std::vector<SpaceDesignRecord> SpaceRecords;       // by slot - 1
    std::vector<SpaceVentInputs> SpaceVent;            // by slot - 1
    std::vector<TerminalSizingRecord> ZoneTermSizing;  // by zone - 1
    CoolingTable SysClgLoads{};
    SysComponentsTable SysClgComponents{};
    HeatingLoadsRecord SysHtgLoads{};
    SSAirRecord SysSizing{};
};

class CDesignLoad {
  public:
    CDesignLoad();
    ~CDesignLoad();
    CDesignLoad(const CDesignLoad&) = delete;
    CDesignLoad& operator=(const CDesignLoad&) = delete;

    ErrorSignal OnError;

    // Where progress commands go (the progress window's text box of the classic protocol);
    // none: nothing is sent. The sink must outlive the run.
    void SetProgressHwnd(IProgressSink* sink) { m_progress = sink; }
    // Called where the run lets pending window events run (StopCalculations may arrive then).
    void SetYieldHook(YieldHook hook) { m_yield = std::move(hook); }
    void StopCalculations();
    bool Calculate();
    void Setup(std::shared_ptr<CDLCommonData> obCommon);

    std::shared_ptr<CCDXXFileHeader> DXXFileHeader() const { return m_DxxFileHeader; }
    std::shared_ptr<CCWthr> Weather() const { return m_Weather; }
    std::shared_ptr<CCSSAir> SSAir() const { return m_SSAir; }
    std::shared_ptr<CCHLAir> HLAir() const { return m_HLAir; }
    std::shared_ptr<CCSPAir> SPAir() const { return m_SPAir; }
    std::shared_ptr<CCDLAir> DLAir() const { return m_DLAir; }
    Collection<std::shared_ptr<CCHLZone>>& HLZones() { return m_HLZones; }
    std::shared_ptr<CCHLZone> HLZone(std::int16_t nIndex);
    Collection<std::shared_ptr<CCTSZone>>& TSZones() { return m_TSZones; }
    std::shared_ptr<CCTSZone> TSZone(std::int16_t nIndex);
    Collection<std::shared_ptr<CCDLZone>>& DLZones() { return m_DLZones; }
    std::shared_ptr<CCDLZone> DLZone(std::int16_t nIndex);
    // The caller's air system, kept by reference (never copied); none changes nothing.
    void SetAirSystem(std::shared_ptr<items::AirSystemData> system);
    std::shared_ptr<items::AirSystemData> AirSystem() const { return m_AirSystem; }
    // The design weather a caller already holds for its run (asked with false), read only;
    // null from the source, or no source: the calculator loads its own and reports a failure.
    using WeatherSource = std::function<std::shared_ptr<const items::WeatherData>(bool)>;
    void SetWeatherSource(WeatherSource source) { m_weatherSource = std::move(source); }
    // The spaces and library items of the caller's run, loaded once for all who read them;
    // none: the calculator loads each item itself.
    void SetRunItems(std::shared_ptr<simcontrol::RunItems> items) { m_runItems = std::move(items); }

    // ---- Library-internal (the phases, the result file and the tests)
    bool SetupDone() const { return m_bReady; }
    bool ErrorOccurred() const { return m_bError; }
    bool StopRequested() const { return m_bStop; }
    float BaroPressure() const { return m_sngBaroPressure; }
    float RhoCpK() const { return m_sngRhoCp; }
    float RhoHfgK() const { return m_sngRhoHfg; }
    bool CalcMonth(int month) const { return m_CalcMonth.at(static_cast<std::size_t>(month)); }
    // Tests: changes a month's flag during a run (from the yield hook).
    void SetCalcMonth(int month, bool on) { m_CalcMonth.at(static_cast<std::size_t>(month)) = on; }
    float SysMaxPeople() const { return m_sngSysMaxPeople; }
    const std::vector<float>& SpaceVolumes() const { return m_SpaceVolumes; }
    float ZoneVolume(int zone) const {
        return m_ZoneVolumes.at(static_cast<std::size_t>(zone - 1));
    }
    DesignRunTables& Tables() { return m_run; }
    const std::shared_ptr<CDLCommonData>& CommonData() const { return m_obCommon; }
    // Design days the night-float sizing replayed over the calculator's runs (its cost).
    long ReplayedDays() const { return m_replayedDays; }

    // The key of the inputs the air system's design reads, as the project stores them (the
    // system as this calculator holds it): what Save seals its file for and what Load asks
    // of a file it takes. Raises when an item file cannot be read.
    std::array<unsigned char, 32> InputsKey() const;
    // The result file name of air system nIndex: prefix, at least two upper-case hex digits,
    // ".DAT"; "" when the prefix is empty.
    std::string MakeDesFileName(std::int16_t nIndex);
    // The space reference number of entry `space` of zone `zone`.
    std::int16_t fnSpaceRefNum(std::int16_t zone, std::int16_t space);
    // Lowers each zone's hourly sensible loads by its diversity (the sizing phase calls it).
    void AdjustZoneSensForDiversity();
    // Normalised room-air coefficients of zone `zone` from weight w (lb/ft2), floor area A
    // (ft2) and conductance UA (Btu/h.F), into the zone's sizing data.
    void SetHtExtCoeffs(std::int16_t zone, float w, float A, float UA);

    // ---- The airflow sizing phase (airflows cfm, temperatures F, loads Btu/h; loads that the
    // zone sizing data and the space records hold are thousands of Btu/h).
    // The site pressure (psia) and the air factors that follow from it (RhoCpK is 1.08 at
    // 14.696 psia); Calculate sets it from the design weather.
    void SetSitePressure(float psia);
    // Empty working tables for the air system's zones and spaces (Calculate makes them).
    void CreateRunTables();
    // The phase: user-defined, zone-first or space-first sizing, then the diversified zone
    // loads and the space results. False when its own trap ran.
    bool SizingController();
    // The space's total sensible cooling load (Btu/h) of a month and hour, by space number.
    float SpaceLoad(long space, int month, int hour) const;
    float CoincidentLoad(long space, const TerminalSizingRecord& zone) const;
    // Formulas. A heating load is handed over negative; leakage is a whole percent.
    float fnCFMByRatio(float value, float numerator, float denominator);
    float fnCFMAfterLeakage(float cfm, std::int16_t percent);
    float fnCFMBeforeLeakage(float cfm, std::int16_t percent);
    float fnCFMFromLoad(float load, float room, float supply);
    float fnTempFromLoad(float load, float cfm, float room);
    float fnLoadFromCFM(float cfm, float t1, float t2);
    float fnMaxClgSupplyTemp();
    // The coincident peak of the zone airflows over the design hours, with its month and hour.
    // A zone's sensible load at its peak hour (Btu/h), without what its schedule adds.
    double ZonePeakSensible(int zone);
    void FindMaxCFM(const ZoneList& zoneCFM, const ZoneList& zoneMin, float& systemCFM,
                    std::int16_t& month, std::int16_t& hour);
    float fnMinimumCFM(SupplyTerminal terminalType, MinAirflowSpec spec, float value,
                       float floorArea, float people, float supplyCFM, float volume);
    float fnFanMotorKW(FanPerformance spec, float value, float efficiency, float cfm);
    float fnFanMotorBHP(float kW);
    float fnFanStatic(FanPerformance spec, float value);
    float fnWaterGPM(float load, float deltaT);
    // Checks and corrections of the sizing routines.
    // A two-fan system's hot deck without airflow is refused when a zone asks it for heat
    // (`hotDeckAsked`); a user's own sizing is always held to it.
    bool fnCheckZeroAirflows(const ZoneList& zoneCFM, const ZoneList& termFanCFM, float systemCFM,
                             float hotDeckCFM, float ventCFM, bool hotDeckAsked = true);
    void CheckZoneLoad(float storedLoad);
    void CheckSpaceCFM(float& zoneCFM, float target, std::int16_t zone);
    void CheckLowTSupply(float& tSupply, float& systemCFM, ZoneList& zoneCFM);
    void CheckLowTSupply2(float& tSupply, float& systemCFM, ZoneList& zoneCFM);
    void SpaceCFMFeedback(ZoneList& zoneCFM, ZoneList& zoneMin);
    void ZoneCFMFeedback(const ZoneList& zoneCFM, float& systemCFM);
    void CAVDamperPosition(const ZoneList& source, ZoneList& target);
    // Space airflows from the zone airflows by the airflow sizing method.
    void SizeSpaces(float tClg, float tHtg, const ZoneList& zoneCFM,
                    const NumberedList<std::int16_t>& basis);
    void SizeCFMByPeakSpc(float tClg, float tHtg);
    void SizeCFMBySqft(const ZoneList& zoneCFM);
    void SizeCFMCoincidnt(const ZoneList& zoneCFM, const NumberedList<std::int16_t>& basis);
    // Ventilation: the space requirements, the multiple-spaces correction, the zone raises.
    float fnVentilationSpec(std::int16_t firstZone, std::int16_t lastZone, float& sumSpaceReq,
                            VentilationDesignCondition& governing, std::array<float, 2>& spaceSums,
                            VentCases& cases, ZoneList& zoneCFM);
    // The steps of fnVentilationSpec, in its order.
    void VentSpaceRequirements(std::int16_t firstZone, std::int16_t lastZone, float& sumSpaceReq,
                               std::array<float, 2>& spaceSums, std::vector<std::string>& names);
    void InductionPrimaryAirflow(std::int16_t firstZone, std::int16_t lastZone, float& sumSpaceReq);
    VentilationDesignCondition CorrectForMultipleSpaces(std::int16_t firstZone,
                                                        std::int16_t lastZone, bool minimumToo,
                                                        float sumSpaceReq,
                                                        const std::array<float, 2>& spaceSums,
                                                        VentCases& cases,
                                                        const std::vector<std::string>& names);
    float RaiseZonesToVentilation(std::int16_t firstZone, std::int16_t lastZone, ZoneList& zoneCFM);
    void SizeASHRAEStd62(std::int16_t firstZone, std::int16_t lastZone, float Vps, float Vou,
                         const NumberedList<float>& Vs, NumberedList<float>& corrected,
                         NumberedList<float>& Z, float& reqdOA,
                         const std::vector<std::string>& names, float& X, float& Y, float& Zmax,
                         std::string& critical);
    void CheckVentCFM(float ventCFM, float& systemCFM, float& tClg, float& tHtg,
                      const ZoneList& zoneCFM, ZoneList& termFanCFM, float& ratio);
    void SizeHeatingCoils(float tClg, const ZoneList& zoneMin, ZoneList& reheat,
                          ZoneList& heatingUnit);
    // Results: the air system's sizing data, the sizing summary and the space results.
    void AssignSizingResults(const SizingWork& w);
    void AssignSpcDesign();
    void UserDefinedSizing(float totalExhaust);

    // ---- The result file (results/ResultFile.cpp): WorkPath / MakeDesFileName(Index).
    // Save writes a temporary file beside the result and renames it over the old one only
    // when every record was written; Load reads only a file of exactly the size the air system
    // as it now stands implies, and touches no result object otherwise.
    bool Save();
    bool Load();
    // Lets go of the zones' and spaces' results and the run's tables once they are saved: the
    // next system is designed into new ones (a 1,200-space system's hold some 12 MB).
    void ReleaseResults();
    // Lets go of the run's tables alone (ReleaseResults does too): the calculation's working
    // loads, none of which the result file holds, so that a save holds the results alone.
    void ReleaseRunTables();
    // The size (bytes) of the result file of the assigned air system: 191110 + 57852 per zone
    // + 1338 per space.
    long long ResultFileBytes() const;
    // Tests: the next Save fails as a full disk would once `bytes` bytes are written
    // (negative: no fault).
    void SetSaveFaultAfter(long long bytes) { m_saveFaultAfter = bytes; }
    // For comparison in tests: Save seeks before every record and writes unbuffered.
    void SetSaveUnbuffered(bool on) { m_saveUnbuffered = on; }
    // Tests: the design-day simulation runs the engine this makes (one that fails part-way,
    // say) in place of a new CSimEngine; none: the real engine.
    using EngineMaker = std::function<std::unique_ptr<CSimEngine>()>;
    void SetEngineMaker(EngineMaker make) { m_makeEngine = std::move(make); }
    // For comparison in tests: false runs every warm-up hour of the design days in full (its
    // inputs worked out again, the CO2 levels of its air worked out, the zones' states taken
    // back from the engine), which must give the same results, byte for byte.
    void SetWarmupShortcuts(bool on) { m_warmupShortcuts = on; }

    // ---- The design-day system simulation (design_sim/). Loads Btu/h, temperatures F,
    // airflows cfm, humidity ratios lb/lb; month 1..12 and hour 0..23 of the design days.
    void AirSysDesignSimController();
    // The month whose hourly design dry-bulb is the lowest (the earlier month on a tie).
    std::int16_t fnFindWinterMonth(const items::WeatherData& w);
    // The zone loads, outdoor-controlled heating units and plenum load of one hour.
    void SetupZoneData(DesignSimWork& s, int month, int hour, int dayType, float tOutdoor,
                       float tWinterDesign);
    void SetZoneSensLoad(DesignSimWork& s, int month, int hour);
    // Latent infiltration corrected for the simulated zone humidity (spaces, zones, system).
    void UpdateLatentLds(DesignSimWork& s, int month, int hour, int dayType, float factor);
    static void CalcInfilCorrection(float& infil, float correction, float people, float misc,
                                    float& safety, float& total, float factor);
    void AssignSystemClgLoads(const DesignSimWork& s, int month, int hour);
    void AssignSystemHourlyLoads(const DesignSimWork& s, int month, int hour);
    void AssignSystemHtgLoads(const DesignSimWork& s);
    void AssignSystemPsychPts(int dayType, int month, int hour, const systranslate::SeoRecord& e,
                              float tOut, float wOut, float zoneLat, float zoneSens, float plenum);
    void AssignSystemSizing(int dayType, int month, int hour, const systranslate::SeoRecord& e,
                            const DesignSimWork& s);
    void AssignSystemSizing2();
    void InitReportProps();
    void AssignZnHourlyLoads(int month, int hour, const DesignSimWork& s);
    void AssignZnHourlyHtgLoad(const DesignSimWork& s);
    void AssignZnTerm(int month, int hour, const DesignSimWork& s);
    void AssignCoilSize();
    // The steps of the run: the engine made and given the system, one warm-up hour and one
    // design-day hour of a cooling month, the heating design condition.
    CSimEngine& StartDesignEngine(DesignSimWork& s, const items::WeatherData& weather);
    // The central coils of an hour (sent to the engine), and the zones' heating coils of a
    // month, which hold for each of its hours.
    void DesignCoilAvailability(CSimEngine& e, DesignSimWork& s, int dayType, int month,
                                bool occupied);
    void ZoneCoilAvailability(DesignSimWork& s, int month);
    void DesignToEngine(CSimEngine& e, DesignSimWork& s);
    void DesignFromEngine(CSimEngine& e, DesignSimWork& s);
    void PrepareCoolingHour(CSimEngine& e, DesignSimWork& s, const items::WeatherData& weather,
                            int m, int h);
    void CoolingLatentUA(DesignSimWork& s, int m, int h);
    // The hour's inputs as PrepareCoolingHour left them, kept for the month's later days, and
    // given to the engine again on a later warm-up day or the design day.
    void KeepCoolingHour(DesignSimWork& s, int h);
    void RepeatCoolingHour(CSimEngine& e, DesignSimWork& s, int m, int h, bool designDay);
    // One warm-up hour; `repeat`: a later warm-up day's, given the first day's inputs again.
    void DesignWarmupHour(CSimEngine& e, DesignSimWork& s, const items::WeatherData& weather, int m,
                          int h, bool repeat);
    // Each space's cooling result and multiplier, for the latent correction of the design days.
    void FindSpaceCooling(DesignSimWork& s);
    void DesignDayHour(CSimEngine& e, DesignSimWork& s, const items::WeatherData& weather, int m,
                       int h);
    void HeatingDesignCondition(CSimEngine& e, DesignSimWork& s, const items::WeatherData& weather);

  private:
    friend class SpaceLoadRun;

    // Error convention: set the flag, raise OnError with the calculator's names.
    void ProcError(const ErrObject& err, const std::string& method);
    template <class F>
    void Guard(const char* method, F&& body);
    template <class R, class F>
    R GuardValue(const char* method, F&& body);
    void Relay(const ErrorEventArgs& e);
    void Yield();
    void CreateConstituentInstances();
    void InitConstituentProperties();
    void ReleaseRun();

    // Run preparation.
    void SetCalcMonthArray(const items::WeatherData& w);
    void AssignWeatherProps(const items::WeatherData& w);

    // The space phase.
    void SpaceLoadController(const items::WeatherData& weather);
    void CalcWallObj(const items::SpaceData& space, std::int16_t plenumPct,
                     const items::WeatherData& w, const RoomTransferCoefficients& tf);
    void CalcDoorObj(std::int16_t doorType, std::int16_t n, std::int16_t e,
                     const items::WeatherData& w, const RoomTransferCoefficients& tf, int row);
    void CalcWindowObj(std::int16_t windowType, std::int16_t n, std::int16_t shade, std::int16_t e,
                       const items::WeatherData& w, const RoomTransferCoefficients& tf, int row,
                       int column);
    // Fills area, heating, S and C; false when it failed before writing them.
    bool CalcGlassObj(float height, float width, std::int16_t n, float U, float SC, std::int16_t e,
                      std::int16_t extShade, std::int16_t intShade, const items::WeatherData& w,
                      const RoomTransferCoefficients& tf, float& area, float& heating,
                      SingleTable& S, SingleTable& C);
    void CalcRoofObj(const items::SpaceData& space, std::int16_t plenumPct,
                     const items::WeatherData& w, const RoomTransferCoefficients& tf);
    void CalcSkylightObj(std::int16_t skyType, std::int16_t n, std::int16_t e, std::int16_t slope,
                         const items::WeatherData& w, const RoomTransferCoefficients& tf, int row);
    void CalcSolarHtGains(std::int16_t e, float tilt, int month, const items::WeatherData& w,
                          Hours24& C, Hours24& B, Hours24& D);
    void DSAGlassProps(const Hours24& C, Hours24& T, Hours24& A);
    void CalcPartitionObj(const items::SpaceData& space, const items::WeatherData& w,
                          const RoomTransferCoefficients& tf);
    void CalcFloorObj(const items::SpaceData& space, const items::WeatherData& w,
                      const RoomTransferCoefficients& tf);
    void CalcInfiltrationObj(const items::SpaceData& space, const items::WeatherData& w);
    void CalcPeopleObj(const items::SpaceData& space, const RoomTransferCoefficients& tf);
    void CalcLightObj(const items::SpaceData& space, const RoomTransferCoefficients& tf);
    void CalcOtherLoadsObj(const items::SpaceData& space, const RoomTransferCoefficients& tf);
    void CalcHtgSafety(float f, HeatingLoadsRecord& htg);
    void CalgClgSafety(float fs, float fl, CoolingTable& table);
    // Room transfer function of a gain series with error trapping ("AirTempTFCalc()").
    void TF(const Hours24& Q, float V0, float V1, float W1, Hours24& L);

    // Snapshots and sums.
    void CalcTotalLoad(CoolingTable& clg, HeatingLoadsRecord& htg);
    void FindSpaceMax(const CoolingTable& clg, float& peak, float& peakPeople, std::int16_t& month,
                      std::int16_t& hour);
    void FindZoneMax(const CoolingTable& clg, float& peak, float& peakPeople, std::int16_t& hour,
                     std::int16_t& month);
    float fnMaxPeople(const CoolingTable& clg);
    // The sensible load a zone's supply air must be sized for to keep the zone within its
    // thermostat band through every occupied design hour of its fan/thermostat schedule.
    float ScheduledCoolingPeak(std::int16_t zone, const CoolingTable& clg, float peak);
    // The same for hourly sensible loads (Btu/h by month and hour), with a terminal whose
    // full extraction grows by `perDegree` Btu/h per degree above set point (0: by the supply
    // air) and which the thermostat opens from `atSetpoint`(sizing load) Btu/h at the set
    // point to full at the top of its throttling range.
    float FloatingZoneCoolingNeed(std::int16_t zone, const SingleTable& sens, float peak,
                                  double perDegree,
                                  const std::function<double(double)>& atSetpoint);
    // The cooling supply temperature the zones' air is sized at, as this run's inputs give it
    // (never a stored result of an earlier run): the coil's design temperature, the user's
    // own sizing temperature, or, where the sizing derives it from the loads, the current
    // pass's estimate of it.
    double SizingCoolingSupplyTemp() const;
    // True when the sizing finds the cooling supply temperature from the airflow and the
    // loads (no supply temperature entered): the loads' night-float replay and that
    // temperature are then solved together.
    bool SupplyTempFoundBySizing() const;
    // The sensible load an induction unit must carry for its zone to hold its thermostat band
    // with its primary airflow fixed at `primaryCFM` of air at `primaryTemp` (Btu/h).
    float InductionCoolingNeed(std::int16_t zone, float primaryCFM, float primaryTemp);
    // The temperature at which an induction system's primary air reaches its units at the
    // winter design condition, never above the cooling supply temperature `tSupplyClg`.
    float InductionPrimaryHeatingTemp(float tSupplyClg) const;
    void AssignSpaceProps(std::int16_t nWallRows, std::int16_t nRoofRows, const std::string& name,
                          float peak, std::int16_t peakMonth, std::int16_t peakHour,
                          std::int16_t space, std::int16_t zone);
    void AddSpaceToZone(float floorArea, float weight, std::int16_t multiplier);
    void AssignZoneProps(std::int16_t zone);
    void AddZoneToSystem();
    void SetZoneDiversity(CoolingTable& sys);
    void AssignSystemProps();

    // The two sizing routines, their branches by system type and their common end.
    void SizeZoneCFM(float sumZoneMaxClg, float totalExhaust);
    void SizeSpcCFMFirst(float totalExhaust);
    void SizeByType(SizingWork& w);
    void SizeCVBothOrNone(SizingWork& w);
    void ShareDesignAirflow(SizingWork& w, CoilDesignValueSpec spec, std::int16_t leak);
    void LargerZoneAirflow(SizingWork& w, std::int16_t i);
    void SizeCVOneCoil(SizingWork& w);
    void SizeMultizone(SizingWork& w);
    void SizeInduction(SizingWork& w);
    void SizeDualDuct(SizingWork& w);
    void SizeVAV(SizingWork& w);
    void SizeTerminalUnits(SizingWork& w);
    void SizeTerminalVentilation(SizingWork& w);
    // Each zone's terminal fan motor power (kW and bhp, into its zone record) at its airflow.
    void TerminalFanPowers(const SizingWork& w);
    void SizingCommonEnd(SizingWork& w);
    // Zone steps shared by the branches.
    void ZoneMinimum(SizingWork& w, std::int16_t zone);
    void ConstantVolumeMinimum(SizingWork& w);
    void SpaceFirstZoneSteps(SizingWork& w, std::int16_t zone, bool minIsSupply);
    void SumSpacesIntoZones(SizingWork& w);
    void SumSpacesIntoZones(SizingWork& w, std::int16_t leak);
    void ZoneFirstZoneSteps(SizingWork& w, std::int16_t zone, bool floorOne, bool minIsSupply);
    void LowerToZoneNeed(float& tSupply, float storedLoad, float cfm, float room);

    // Lifecycle state.
    bool m_bReady = false;
    bool m_bError = false;
    bool m_bStop = false;
    IProgressSink* m_progress = nullptr;
    YieldHook m_yield;

    std::shared_ptr<CCDXXFileHeader> m_DxxFileHeader;
    std::shared_ptr<CCWthr> m_Weather;
    std::shared_ptr<CCSSAir> m_SSAir;
    std::shared_ptr<CCHLAir> m_HLAir;
    std::shared_ptr<CCSPAir> m_SPAir;
    std::shared_ptr<CCDLAir> m_DLAir;
    Collection<std::shared_ptr<CCHLZone>> m_HLZones;
    Collection<std::shared_ptr<CCTSZone>> m_TSZones;
    Collection<std::shared_ptr<CCDLZone>> m_DLZones;
    std::shared_ptr<items::AirSystemData> m_AirSystem;
    std::shared_ptr<CDLCommonData> m_obCommon;
    std::unique_ptr<CProgressMonitor> ProgMon;
    // The run's design weather: the caller's (read only) or the calculator's own load.
    std::shared_ptr<const items::WeatherData> m_objWeather;
    std::shared_ptr<items::WeatherData> m_ownWeather;
    WeatherSource m_weatherSource;
    std::shared_ptr<simcontrol::RunItems> m_runItems;
    std::unique_ptr<CWeatherEngine> m_objClimora;
    std::vector<ErrorSignal::Connection> m_relays;

    // Run state.
    float m_sngBaroPressure = 0.0f;      // psia
    float m_sngRhoCp = 0.0f;             // Btu/(h cfm F)
    float m_sngRhoHfg = 0.0f;            // Btu/(h cfm) per lb/lb
    std::array<bool, 13> m_CalcMonth{};  // months 1..12
    float m_sngSysMaxPeople = 0.0f;
    std::vector<float> m_SpaceVolumes;                          // ft3 by slot - 1
    std::array<float, 100> m_ZoneVolumes{};                     // ft3 by zone - 1
    std::array<std::array<float, 50>, 100> m_SpaceFloorArea{};  // ft2 by zone, space
    DesignRunTables m_run;
    spaceload::DSADiffuseIntegrals m_glassDiffuse{};

    // The space phase's working set (zone and space accumulators, the open database and the
    // library items loaded once per run).
    struct SpaceWork;
    std::unique_ptr<SpaceWork> m_work;
    std::shared_ptr<db::Database> m_indexDb;
    std::unique_ptr<ItemLibrary> m_library;
    long m_replayedDays = 0;
    // The room transfer function's days of the run, kept where their gains repeat.
    RoomTFMemo m_roomTF;
    // The cooling supply temperature the night-float replay of this pass takes (F), when the
    // sizing finds it.
    double m_replaySupplyTemp = 0;
    // The design-day engine: made for each run, released when the run completes.
    std::unique_ptr<CSimEngine> m_objAirsimo;
    EngineMaker m_makeEngine;
    bool m_warmupShortcuts = true;
    long long m_saveFaultAfter = -1;
    bool m_saveUnbuffered = false;
    float m_sngZoneClgSetpt = 0.0f;  // F
    float m_sngZoneHtgSetpt = 0.0f;  // F
};

}  // namespace m44::designload
