// The air-system simulation engine: one hour of one air system of any of the 17 system types.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engines/air_sim/AirSimTypes.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/air_sim/SimCollections.h"
#include "engines/air_sim/SimOutputs.h"
#include "engines/air_sim/SimZoneObjects.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"

namespace m44 {

class CPsychrometrics;
namespace airsim {
struct TerminalHour;
struct TerminalSums;
// What one zone's terminal chose in a pass of a central hour: the air it takes from each deck
// (cfm while the central fan runs), its fan's airflow and the share of the hour that fan runs
// on plenum air alone, its heaters' and coils' output (Btu/h) and the primary air a
// fan-powered box takes.
struct TerminalChoice {
    float Vc = 0, Vh = 0, Vb = 0, F = 0, X = 0;
    float qReheat = 0, qSpace = 0, coolSens = 0, coolTot = 0, heatTot = 0, primary = 0;
};
}  // namespace airsim

// Callers drive the engine in one order: create it, add one item per zone to Sei, Curr and
// Prev, Setup, set the system members and the fans, SetInitialConditions, then per hour the
// coil availabilities and each zone's Curr inputs, Calculate, read back, and
// ResetInitialConditions. All numbers are inch-pound (F, lb/lb, cfm, Btu/h, kW, psia, ppm).
//
// Failures never reach the caller as exceptions: every routine raises OnError with the library
// "Airsimo", the class "CSimEngine" and its own method text, then returns with what it had
// already written. Calculate returns False when its own steps failed.
class CSimEngine {
  public:
    CSimEngine();
    virtual ~CSimEngine() = default;
    CSimEngine(const CSimEngine&) = delete;
    CSimEngine& operator=(const CSimEngine&) = delete;

    // ---- operations ------------------------------------------------------------------------
    // Simulates one hour. nDayType: DesignHeating (1) uses the heating set point in the zone
    // model and the design airflow for scheduled ventilation; every other value is ordinary.
    // Virtual so that a test engine can fail part-way through a caller's run.
    virtual bool Calculate(std::int32_t nDayType, bool bOccupiedPeriod, float fTamb, float fWamb,
                           float fTotPeople, float fSysSens, float fSysLat, float fLatUA,
                           const SimBoolArray& bSpaceHtAvail, const SimBoolArray& bReheatAvail,
                           float fQPlenum, float fVentSch);
    void ZoneAnalysis(bool bOccupiedPeriod, float fTamb, float fTPlen, float fTNeutral,
                      const SimBoolArray& bSpaceHtAvail, const SimBoolArray& bReheatAvail,
                      float fTSupClg, float fTSupHtg, std::int16_t& nFanStatus, float& fTColdDeck,
                      float& fTHotDeck, SimSingleArray& fQZone, std::int32_t nDayType);
    void PTACAnalysis(std::int16_t nZoneNum, float fTamb, float fTNeutral, bool bOccHr,
                      const SimBoolArray& bSpaceHtAvail, const SimBoolArray& bReheatAvail,
                      float fSupplyTempClg, float fSupplyTempHtg, std::int16_t& nFanStatus,
                      float& fTColdDeck, float& fCycleRatio, float& fQZone, std::int32_t nDayType);
    void ResetZoneData();
    void Setup(float fAltitude);
    void SetInitialConditions();
    void SetInitialConditionsHtg();
    void ResetInitialConditions();
    // The step (F) at which the neutral temperature counts as settled; every central hour
    // settles it to kCentralNeutralStep or closer, whatever is given. The design calculation
    // asks for 0.001 F: its coil loads are shown beside the zone and system loads they must
    // add up to, and an estimate left 0.05 F off puts its airflow times 0.05 F between them.
    void NeutralTolerance(float f) { m_NeutralTolerance = f; }
    // The relative step of the return air humidity estimate at which an hour's moisture
    // balance counts as settled.
    void HumidityTolerance(float f) { m_HumidityTolerance = f; }
    // The change of a VVT hour's ventilation fraction at which its zones count as placed: the
    // zones are solved with one pass's fractions and supplied with the next, so a change left
    // open puts its share of the ventilation air between a zone's extraction and the air that
    // reaches it.
    void VVTFractionTolerance(float f) { m_VVTFractionTolerance = f; }
    // The zone analysis tries a zone first in the range it was last placed in, where that
    // cannot change the range found. False makes every zone take the full search: the results
    // must not change (a year run both ways stores the same bytes).
    void FirstTryLastRange(bool b) { m_FirstTryLastRange = b; }
    // Whether an hour works out the CO2 levels of its air streams and zones (CO2Outputs and
    // each zone's CO2Level). They are reported only: no later hour starts from them, and a
    // ventilation control that follows the zones' CO2 finds its own levels. False spares a
    // caller's hours whose outputs are not kept (the design day's warm-up) the work; the
    // levels then stand as the last hour that worked them out left them.
    void CO2Outputs(bool b) { m_CO2Outputs = b; }
    // A zone's own unit (systems of zone units) too small for what the hour asks of it gives
    // the air no more than its capacity: its supply is held to at most `heat` F while it
    // heats and at least `cool` F while it cools (NaN leaves that side free), so that the
    // zone floats to where what the unit delivers leaves it. Held until released; the caller
    // finds the temperatures from the unit's capacity and runs the hour again.
    void HoldZoneUnitSupply(long zone, float heat, float cool);
    void ReleaseZoneUnitSupply() { m_HeldUnitSupply.clear(); }
    // The ventilation air's preheat and precool units alike: the preheat coil leaves its air
    // at most `preheat` F and the precool coil at least `precool` F (NaN: its set point
    // alone), until held again with NaN.
    void HoldVentUnitSupply(float preheat, float precool) {
        m_HeldPreheat = preheat;
        m_HeldPrecool = precool;
    }
    // A central furnace that also reheats for a dehumidifier is one outlet: held short, the
    // single deck it supplies is at most `supply` F (NaN: free), its reheat and its heating
    // together, and it may fall below the neutral air, to the dehumidified air the furnace
    // then barely warms. Held until released with NaN.
    void HoldReheatSupply(float supply) { m_HeldReheatSupply = supply; }
    // A short central cooling unit on a single deck, held to the cooling supply temperature
    // it can make, dries the air for the dehumidifier no further than its coil cools it at
    // that supply: the zone is as humid as what it can take out leaves it. Until released.
    void HoldDrying(bool held) { m_DryingHeld = held; }
    // The share of the last hour the central fan ran (and so the ventilation air flowed): the
    // cycle ratio its hour's airflows and coil loads were scaled by, 1 where the fan did not
    // cycle. A unit on that air gives its heat only while the fan runs: its load while running
    // is the hour's over this share.
    float HourRunShare() const { return m_HourRunShare; }

    // ---- carried state ---------------------------------------------------------------------
    void InitTNeutral(float v) { m_TNeutral = v; }
    float InitTNeutral() const { return m_TNeutral; }
    float InitTPlenum() const { return m_TPlenum; }
    void InitWLeak(float v) { m_WLeak = v; }

    // ---- collections and fans --------------------------------------------------------------
    CSEICollection& Sei() { return m_Sei; }
    CPzsCollection& Prev() { return m_Prev; }
    CCzsCollection& Curr() { return m_Curr; }
    CFanSimulation& ASSupplyFan() { return m_SupplyFan; }
    CFanSimulation& ASReturnFan() { return m_ReturnFan; }
    CFanSimulation& ASSupplyFan2() { return m_SupplyFan2; }
    void ASSupplyFan(const CFanSimulation& fan) { CopyFan(fan, m_SupplyFan); }
    void ASReturnFan(const CFanSimulation& fan) { CopyFan(fan, m_ReturnFan); }
    void ASSupplyFan2(const CFanSimulation& fan) { CopyFan(fan, m_SupplyFan2); }

    // ---- system members: each stores its value unchanged -----------------------------------
    M44_SIM_PROP(SimSystem_Types, ASSystemType)
    M44_SIM_PROP(std::int16_t, ASNumZones)
    M44_SIM_PROP(float, ASChangeoverTime)     // minutes per hour (VVT)
    M44_SIM_PROP(float, ASCoolingSupplyTemp)  // F
    M44_SIM_PROP(float, ASHeatingSupplyTemp)  // F
    M44_SIM_PROP(float, ASSupplyFan1CFM)      // cfm
    M44_SIM_PROP(float, ASSupplyFan2CFM)      // cfm
    M44_SIM_PROP(float, ASVentCFM)            // cfm, design outdoor airflow
    M44_SIM_PROP(float, ASFloorArea)          // ft2
    M44_SIM_PROP(float, ASZoneAirVolume)      // ft3 of the zones' air; 0: not known
    M44_SIM_PROP(float, ASCoolingTermTemp)    // F
    M44_SIM_PROP(bool, ASPreheatCoilUsed)
    M44_SIM_PROP(bool, ASPreheatCoilDownstream)
    M44_SIM_PROP(float, ASPreheatCoilSetpoint)  // F
    M44_SIM_PROP(bool, ASPrecoolCoilUsed)
    M44_SIM_PROP(bool, ASPrecoolCoilDownstream)
    M44_SIM_PROP(float, ASPrecoolCoilSetpoint)  // F
    M44_SIM_PROP(bool, ASDehumidUsed)
    M44_SIM_PROP(float, ASDehumidSetpoint)  // maximum zone RH, a fraction (0.60 = 60 %)
    M44_SIM_PROP(bool, ASHumidityUsed)
    M44_SIM_PROP(float, ASHumiditySetpoint)  // minimum zone RH, a fraction
    M44_SIM_PROP(bool, ASCoolSysUsed)
    M44_SIM_PROP(bool, ASCoolSysFanCycled)
    M44_SIM_PROP(SimSupplyAirTemp_Types, ASCoolSysSupAirReset)
    M44_SIM_PROP(float, ASCoolSysResetTemp)       // F
    M44_SIM_PROP(float, ASCoolSysOAMinTemp)       // F
    M44_SIM_PROP(float, ASCoolSysOAMaxTemp)       // F
    M44_SIM_PROP(float, ASCoolSysCoilBypass)      // fraction, below 1
    M44_SIM_PROP(float, ASCoolSysBypassFlowRate)  // percent
    M44_SIM_PROP(bool, ASHeatSysUsed)
    M44_SIM_PROP(bool, ASHeatSysFanCycled)
    M44_SIM_PROP(SimSupplyAirTemp_Types, ASHeatSysSupAirReset)
    M44_SIM_PROP(float, ASHeatSysResetTemp)    // F
    M44_SIM_PROP(float, ASHeatSysOAMinTemp)    // F
    M44_SIM_PROP(float, ASHeatSysOAMaxTemp)    // F
    M44_SIM_PROP(float, ASSupplyDuctLeakRate)  // percent of fan airflow
    M44_SIM_PROP(float, ASSupplyDuctHeatGain)  // percent of the system sensible load
    M44_SIM_PROP(SimVentilationControl_Types, ASVentType)
    M44_SIM_PROP(bool, ASVentDampersOn)
    M44_SIM_PROP(bool, ASVentCommonSys)
    M44_SIM_PROP(float, ASVentMinRate)  // fraction of the design outdoor airflow
    M44_SIM_PROP(float, ASVentAirflow)  // cfm, stored only
    M44_SIM_PROP(SimEconomizerControl_Types, ASEconomizerType)
    M44_SIM_PROP(float, ASEconomizerUpCutoff)  // F
    M44_SIM_PROP(float, ASEconomizerLoCutoff)  // F
    M44_SIM_PROP(SimVentilationReclaim_Types, ASVentReclaimType)
    M44_SIM_PROP(float, ASVentReclaimThermEff)  // fraction
    M44_SIM_PROP(float, ASVentReclaimDevPower)  // kW
    M44_SIM_PROP(std::int16_t, ASVentLeakRate)  // percent of ASVentCFM
    M44_SIM_PROP(bool, ASClgCoilAvail)
    M44_SIM_PROP(bool, ASHtgCoilAvail)
    M44_SIM_PROP(bool, ASPrecoolCoilAvail)
    M44_SIM_PROP(bool, ASPreheatCoilAvail)
    M44_SIM_PROP(bool, ASVentReclaimAvail)
    M44_SIM_PROP(float, ASPrecoolCoilBypass)  // fraction, below 1
    M44_SIM_PROP(float, ASMaxCO2)             // ppm above outdoor
    M44_SIM_PROP(float, ASMinCO2)             // ppm above outdoor
    M44_SIM_PROP(float, ASOutdoorCO2)         // ppm

  public:
    // ---- outputs of the hour ---------------------------------------------------------------
#define M44_SEO_GETTER(Name) \
    float Name() const noexcept { return m_seo.Name; }
    M44_SEO_OUTPUTS(M44_SEO_GETTER)
#undef M44_SEO_GETTER
#define M44_SEO_CO2_GETTER(Name) \
    float Name() const noexcept { return m_co2.Name; }
    M44_SEO_CO2_OUTPUTS(M44_SEO_CO2_GETTER)
#undef M44_SEO_CO2_GETTER
    const SimSeo& Outputs() const noexcept { return m_seo; }
    // Btu/h: the hour's zone latent gain that no air stream and no coil carried off (no air
    // reached the zones, or the water that condensed in zone air met no running coil). A
    // steady zone stores no moisture: this is where the rest of the gain is accounted.
    float LatentUnremoved() const noexcept { return m_LatentUnremoved; }
    // Btu/h: the hour's return plenum gain that no air carried off (a central fan off or
    // cycled for part of the hour without fan-powered boxes to draw plenum air, a plenum held
    // at the model's limits). The plenum passes it through the ceilings into the zones below
    // in the next hour (ResetInitialConditions).
    float PlenumHeatLeft() const noexcept { return m_PlenumHeatLeft; }
    // Btu/h: the hour's zone heat no system met, the sum of the zones' Unmet (a zone held at
    // the model's 30 or 130 F limit gives up or takes more than its air and equipment do):
    // positive where the zones are left too warm, negative too cold.
    float SensibleUnmet() const noexcept { return m_SensibleUnmet; }
    const SimSeoCO2& CO2Outputs() const noexcept { return m_co2; }

    ErrorSignal OnError;

  protected:
    // The hour's arguments as the paths use them.
    struct Hour {
        std::int32_t dayType;
        bool occupied;
        float tamb, wamb, totPeople, sysSens, sysLat, latUA, qPlenum, ventSch;
        const SimBoolArray* spaceHt;
        const SimBoolArray* reheat;
    };

    // The side of a fan whose air temperature is given to FanAnalysis and TermFanAnalysis;
    // they find the other side's.
    enum FanSideKnown : int {
        kInletKnown = 1,   // the leaving temperature follows from the entering one
        kOutletKnown = 2,  // the entering temperature that gives the leaving one
    };

    // ---- engine interface (SimEngineInterface.cpp) ----
    void Report(const RuntimeError& e, const char* method);
    void ReportNumber(long number, const char* description, const char* method);
    template <class F>
    void Guarded(const char* method, F&& body) {
        try {
            body();
        } catch (const RuntimeError& e) {
            Report(e, method);
        }
    }
    void ZeroSeo();
    static void CopyFan(const CFanSimulation& from, CFanSimulation& to);
    const CPsychrometrics& Psy() const;
    float Wsat(float t) const;
    float WAtRH(float rhPercent, float t) const;
    float RHOf(float t, float w) const;

    // ---- hourly calculation (SimHourly.cpp, SimHourlyPaths.cpp) ----
    void PathA(const Hour& h);
    void PathB(const Hour& h);
    void PathC(const Hour& h);
    void PathD(const Hour& h);
    void CentralCO2(airsim::SimSystemCategory path);
    // The plenum gain qPlenum (Btu/h) less what the hour's air through the plenum took from
    // it, at the end of a central hour (airflows over the hour, after cycling): the return
    // air and the plenum air fan-powered boxes draw, each from its own temperature.
    float PlenumGainLeft(float qPlenum) const;
    // The plenum gain qPlenum (Btu/h) less what `cfm` of air entering the plenum at `tIn` (F)
    // took from it on its way to the hour's plenum temperature: a ventilation unit's return,
    // or nothing (cfm 0) in an hour no air passes through the plenum. Such a plenum stands at
    // the zones below it (it was shown at 0 F).
    float PlenumGainLeft(float qPlenum, float cfm, float tIn);
    // The share of a VVT hour its fan runs, mode after mode (cooling, heating, changeover and
    // ventilation only): its airflows are the hour's means, and the plenum's air passes at
    // the running airflow for this share of the hour only.
    float VVTRunShare() const {
        return std::clamp(
            m_VVTCoolFraction + m_VVTHeatFraction + m_VVTVentFraction + m_VVTChangeoverFraction,
            0.0f, 1.0f);
    }
    // The next plenum estimate est (F) kept on the side of the air entering the plenum (the
    // return air and the air the fan-powered boxes draw from their zones) that the gain
    // qPlenum (Btu/h) puts it: a plenum with a gain is no colder than the coldest air it
    // takes in. A step past that (the secant of passes whose boxes draw less air the warmer
    // the plenum, so that the plenum warms faster than its estimate) settled the plenum at the
    // model's 30 F floor, the boxes' air taking heat from the zones it was to warm.
    float PlenumWithinItsAir(float qPlenum, float est) const;
    struct AirSide {
        float t10 = 0, w10 = 0;  // air after the downstream coils
        float tExh = 0;          // directly exhausted zone air
        float relief = 0;        // air-handler exhaust airflow
    };
    // Return air to the air after the downstream coils: return air and plenum, the leakage
    // air joining, return fan (and with two fans the hot-deck fan and coil), economizer, reclaim,
    // upstream coils, mixing and downstream coils. With `returnKnown` the return air and the
    // plenum are those an earlier call of the same pass worked out (the zones and the
    // ventilation air have not moved since), and are taken as they are.
    void ReturnToMixedAir(const Hour& h, float minVent, float coilTarget, float reclaimTarget,
                          float hotTarget, float tLeak, float wLeak, float wPrev,
                          airsim::SimSystemCategory path, AirSide& a, bool returnKnown = false);
    // The next neutral estimate. A neutral temperature that has not settled after a few passes
    // is moving between two states (the coils and the economizer switch with it), so from
    // then on each pass takes the mean of the old and the new value, which converges instead
    // of ending the hour on whichever state the last pass happened to be in.
    static float RelaxedNeutral(int pass, float old, float next) {
        return pass > 5 ? 0.5f * (old + next) : next;
    }
    // Moves the neutral estimate tn (F) to the relaxed next value; returns whether it had
    // settled, moving no more than the tolerance (F), in which case tn keeps its value. Once
    // the terminals' choices are held the next value follows the estimate without a jump, and
    // the estimate takes the secant of the held passes' gaps (the mean halves the gap a pass,
    // too slowly to settle to a thousandth of a degree in the passes left), within twice the
    // gap of the estimate.
    bool SettleNeutral(int pass, float& tn, float next, float tolerance) {
        const float gap = next - tn;
        const float relaxed = RelaxedNeutral(pass, tn, next);
        const bool secant = pass > kHoldChoicesPass + 1 && m_choiceHold == ChoiceHold::Held &&
                            gap != m_neutralLastGap;
        float to = relaxed;
        if (secant) {
            const float t = tn - gap * (tn - m_neutralLast) / (gap - m_neutralLastGap);
            if (std::isfinite(t)) to = std::clamp(t, std::min(tn, next), std::max(tn, next));
        }
        m_neutralLast = tn;
        m_neutralLastGap = gap;
        if (std::fabs(relaxed - tn) > tolerance) {
            tn = to;
            return false;
        }
        return true;
    }
    float m_neutralLast = 0, m_neutralLastGap = 0;  // F, the last pass's estimate and gap
    // F, how much warmer than the neutral estimate a two-fan unit's idle hot deck delivers
    // its fan's air, from the hour's last pass (0 in every other system and hour): with both
    // coils idle the estimate follows the cold deck, and the zones were given the hot fan's
    // air, a degree or more warmer, at the cold fan's.
    float m_hotDeckRise = 0;
    // F, how much warmer than the neutral estimate (the bypass deck's air) a three-deck unit's
    // cold deck reaches the zones when its coil leaves the air as the fan delivers it: the
    // duct's gain lands on the cold deck alone, from the hour's last pass (0 elsewhere).
    float m_coldDeckRise = 0;
    // What a central system's hour carries from one pass of its plenum and neutral loop to
    // the next.
    struct CentralState {
        float wEst;                    // lb/lb, return air humidity estimate
        float tn;                      // F, neutral temperature estimate
        float rhZone;                  // percent, zone relative humidity
        float cr = 1.0f, hr = 1.0f;    // fractions of the hour the cold and hot deck air runs
        float bypass = 0.0f;           // cfm
        std::int16_t fan = SimFanOff;  // fan status from the zone analysis and the terminals
        bool hotDeckMoved = false;     // a two-fan unit's idle hot deck air moved in the pass
        AirSide a{};
    };
    // The air side of one pass with the central fan running: ducts, ventilation, return air,
    // fans, coils and the zones' humidity. Returns the next neutral temperature estimate (F).
    using CentralAirSide = float (CSimEngine::*)(const Hour& h, CentralState& st);
    // The hour of a central system with one cold deck, one-fan dual decks or two-fan dual
    // ducts: passes of zone analysis, terminals and the air side until the plenum temperature
    // (within 0.5 F) and the neutral temperature have settled, at most 20; then each zone's
    // humidity and the return humidity.
    CentralState CentralHour(const Hour& h, CentralAirSide airSide);
    float SingleDeckAirSide(const Hour& h, CentralState& st);
    float OneFanDualDeckAirSide(const Hour& h, CentralState& st);
    float TwoFanAirSide(const Hour& h, CentralState& st);
    // The humidity (lb/lb) of the supply air that leaks into the return, from the zones'
    // balance: the air of `supplied` cfm (the hour's, cycled) that holds the zones at wZone
    // against the hour's latent gain, where wZone is taken as it stood before saturation
    // capped it (the water above is condensate, not taken from the supply air).
    float LeakHumidity(const Hour& h, float wZone, float supplied) const;
    // The zones' humidity as their balance gave it before saturation capped it (lb/lb): with
    // the leakage air's humidity taken from it, it is a state of the hour's humidity loop of
    // its own. Zones held at saturation give back the capped humidity whatever air reached
    // them, so that humidity alone settles at once while the air the ducts leak into the
    // return still carries an earlier pass's moisture; the loop is solved when both settle.
    float UncappedZoneHumidity(float wZone) const { return wZone + m_ZoneWAboveSat; }
    // Heat q (Btu/h) spread over airflow v (cfm) as a temperature rise; none without airflow.
    float RiseOver(float q, float v) const;
    // A deck whose coil is off carries the fan's air at the neutral estimate tn (F), and its
    // duct can bring that air no further than the air around the duct, tAround (F): the duct
    // heat q (Btu/h) of the deck's v cfm is held within that, and the unit leaving target
    // follows from the deck's supply temperature tDeck. Given all of a system's duct heat, a
    // deck of a few hundredths of a cfm was asked to leave the unit some 88,000 F off, which
    // no air does; the heat came and went with the sliver of air, pass after pass.
    void HoldUntreatedDuctHeat(float v, float tDeck, float tn, float tAround, float& q,
                               float& target) const;
    // The next neutral estimate of a dual-deck hour: the mean, over the air the zones were
    // given at the estimate tn, of what reaches them: the bypass at the fan's outlet tFan, and
    // a deck the zone analysis held at tn at its unit's outlet plus its duct heat (the cold
    // deck's coil outlet coldOut with ductCold Btu/h, the hot deck's hotOut with ductHot);
    // `idle` (F) where no such air runs. Never above what the cold deck delivers with its coil
    // idle: a hot deck heated to the estimate reaches the zones at any estimate, and a few
    // hundredths of a cfm of it held the estimate 5 F above the air the fan gave the cold
    // deck, whose idle coil then delivered it below the supply temperature the zones were
    // given. For the same reason a hot deck whose coil heated it to the estimate is left out
    // of the mean where other neutral air runs.
    float NeutralAirMean(float tn, float bypass, float tFan, float coldOut, float ductCold,
                         float hotOut, float ductHot, float idle) const;
    void UpstreamCoils(float& t, float& w, float vent);
    void DownstreamCoils(float& t, float& w);

    // ---- zone analysis (SimZoneAnalysis.cpp) ----
    std::int16_t fnOpRange(bool bOcc, float T, float TOccCool, float TUnoccCool, float TOccHeat,
                           float TUnoccHeat, float TstatRange, bool bReheat, bool bSpaceHt);
    void CheckRange(bool bOcc, int range, float TOccCool, float TUnoccCool, float TOccHeat,
                    float TUnoccHeat, float TstatRange, float& upper, float& lower);
    void CalcERMaxERMin(long zone, bool bOcc, std::int16_t fanStatus, float TColdDeck,
                        float THotDeck, float TPlen, float& ERmin, float& ERmax, float& width,
                        float& lower, int range, bool bReheat, bool bSpaceHt, float ventFraction,
                        float TNeutral);
    void SupplyAirReset(std::int16_t fanStatus, long zoneArg, float TSupClg, float TSupHtg,
                        float TNeutral, float Tamb, bool bOcc, float& TColdDeck, float& THotDeck);
    bool DecksSettled(std::int16_t fan, long n, float fTSupClg, float fTSupHtg, float fTNeutral,
                      float fTamb, bool bOcc, float& fTColdDeck, float& fTHotDeck, float& upC,
                      float& loC, float& upH, float& loH);
    void CheckResetTemp(float& Tnew, float Told, float& upper, float& lower, std::int16_t fanStatus,
                        float& change);
    // The lowest deck (F) the supply search of a running fan may step to: no higher than the
    // neutral air, which an idle coil delivers however cold. A floor at the outdoor air above
    // a colder neutral (return air from a zone a short furnace leaves at 30 F, on a 33 F day)
    // moved each step towards the outdoor air, so that the zone was solved with a deck no
    // coil made and the coil was charged for heating the air up to it.
    static float DeckSearchFloor(float tamb, float tNeutral) {
        return std::min({35.0f, tamb, tNeutral});
    }
    std::int16_t fnFanRunning(bool bOcc, int range, bool bSpaceHt, bool bReheat,
                              SimSupplyTerminal_Types termType);
    // The smaller / greater of two values; on a tie the first.
    static float fnLesserOf(float a, float b) { return b < a ? b : a; }
    static float fnGreaterOf(float a, float b) { return b > a ? b : a; }
    float fnDryBulbAtEnthalpy(float pressure, float enthalpy, float rhPercent,
                              std::int16_t& status);
    void VVTFractions(float TColdDeck, float THotDeck, float TNeutral, bool bOcc);
    void CoolingReset(long zFirst, long zLast, float TSupClg, float Tamb, bool bOcc,
                      float& TColdDeck);
    void HeatingReset(long zFirst, long zLast, float TSupHtg, float Tamb, bool bOcc,
                      float& THotDeck);
    void DeadBandTemp(long zFirst, long zLast, float TSupClg, float TNeutral, float Tamb, bool bOcc,
                      float& TColdDeck);
    // The outdoor-air reset's cold deck at outdoor temperature Tamb, at most RC.
    float OutdoorAirResetCold(float TSupClg, float Tamb) const;
    // Zone model of one zone in one range: stores ER and TZone in Curr. A NaN plenum
    // temperature stands for the zone's own air (packaged units). With `iterate` the
    // solution repeats until the temperature settles inside the range; returns whether it did.
    bool SolveZone(long zone, bool bOcc, std::int16_t fanStatus, float TColdDeck, float THotDeck,
                   float TPlen, int range, bool bReheat, bool bSpaceHt, float TNeutral,
                   std::int32_t nDayType, bool iterate, float ventFraction);
    // The zone model's terms that do not depend on the extraction (Btu/h): the set point the
    // day type takes, the two hours before and the zone's load.
    static float RoomTerms(const CSimEngineInput& s, const CPreviousZoneState& p,
                           const CCurrentZoneState& c, std::int32_t nDayType);
    // SolveZone and CalcERMaxERMin on the zone's objects already looked up (and its room
    // terms X), for a caller that solves the zone many times.
    // tc and th are the set points in force (Analysed's).
    bool SolveZoneOf(const CSimEngineInput& s, CCurrentZoneState& c, float X, bool bOcc, float tc,
                     float th, std::int16_t fanStatus, float TColdDeck, float THotDeck, float TPlen,
                     int range, bool bReheat, bool bSpaceHt, float TNeutral, bool iterate,
                     float ventFraction);
    void ExtractionLimits(const CSimEngineInput& s, bool bOcc, std::int16_t fanStatus,
                          float TColdDeck, float THotDeck, float TPlen, float& ERmin, float& ERmax,
                          float& width, float& lower, int range, bool bReheat, bool bSpaceHt,
                          float ventFraction, float TNeutral);
    // The same at the set points in force tc and th, worked out by the caller.
    void ExtractionLimitsAt(const CSimEngineInput& s, float tc, float th, std::int16_t fanStatus,
                            float TColdDeck, float THotDeck, float TPlen, float& ERmin,
                            float& ERmax, float& width, float& lower, int range, bool bReheat,
                            bool bSpaceHt, float ventFraction, float TNeutral);
    // One zone as a zone analysis sees it from start to end: its objects, looked up once (a
    // collection keeps each item at its address, and no zone is added or removed within an
    // hour), its availability flags, the range of its last hour's temperature, the
    // temperatures that bound its ranges (moved as fnOpRange moves them for a coil that
    // cannot act) and its room terms, none of which the analysis changes.
    struct AnalysedZone {
        const CSimEngineInput* s = nullptr;
        CCurrentZoneState* c = nullptr;
        bool rh = false, sh = false;
        std::int16_t start = 0;
        float tc = 0, th = 0, tcr = 0, thr = 0;  // F: the set points, tc + r and th - r
        float X = 0;                             // Btu/h, RoomTerms
    };
    AnalysedZone Analysed(const CSimEngineInput& s, bool bOcc, bool bReheat, bool bSpaceHt) const;
    // m_analysed for the zone analysis of an hour, each zone's start and its load in fQZone.
    void SetUpAnalysedZones(bool bOcc, const SimBoolArray& bSpaceHtAvail,
                            const SimBoolArray& bReheatAvail, std::int32_t nDayType,
                            SimSingleArray& fQZone);
    // fnOpRange of the zone at temperature T.
    static std::int16_t RangeAt(const AnalysedZone& a, float T);

    // ---- terminals (SimTerminals.cpp) ----
    void Terminals(bool bOcc, std::int16_t& nFanStatus, float fTPlen, float fTNeutral,
                   const SimBoolArray& bReheatAvail, const SimBoolArray& bSpaceHtAvail,
                   float fFan1CFM, float fFan2CFM, float& fClgCycleRatio, float& fHtgCycleRatio,
                   float& fBypassCFM);
    // The fractions of the hour a cycled central fan must run for the neediest zone: Cr for
    // the cold deck, Hr for the hot deck. When neither reaches a minute, the fan stays off
    // (nFanStatus becomes SimFanOff, both fractions 1).
    void CycleRatios(const SimBoolArray& bReheatAvail, std::int16_t& nFanStatus, float& Cr,
                     float& Hr);
    // One zone's terminal: its airflows and heats into Curr(zone), added to the sums.
    void ZoneTerminal(const airsim::TerminalHour& t, long zone, airsim::TerminalSums& sum);
    // A fan-coil heating unit under the room thermostat: its fan runs for the share of the
    // hour the unit heats, and the fan's heat counts toward qSpace (Btu/h), which is lowered
    // by it. Returns the fan's power, kW.
    float HeatUnitFanKW(const CSimEngineInput& s, float tz, float& qSpace);
    // With two fans, a hot deck that needs more than fan 2 moves cuts every zone's airflow in
    // proportion; the cold-deck total follows the zones, so that the fans move only air some
    // zone receives. Each zone's extraction follows its air.
    void LimitToHotDeckFan(float fFan2CFM, airsim::TerminalSums& sum);
    // Delivered air beyond the fans' capacity net of leakage is cut by the factor k; a
    // fan-powered box keeps its own fan airflow and only its primary air is cut. Each zone's
    // extraction loses what the cut air carried, so that it is what the air delivers.
    void LimitToSupplyFans(const airsim::TerminalHour& t, float k, airsim::TerminalSums& sum);
    // A zone whose air was cut after the zone analysis solved it is solved again at the air
    // it gets: at the temperature it was solved at its terminal now extracts `erCut`, rising
    // by `slope` (Btu/h per F, the heat capacity of the air the zone now receives) with its
    // temperature, and its room gives up g0 less for each degree it is warmer. A zone the
    // analysis held at a limit (30 or 130 F) is solved from what its room gives up there, so
    // that air which takes more (at 130 F) or less (at 30 F) than that lets it float off the
    // limit instead of leaving it there with heat it was not left with or did not lack.
    void ResolveAtAir(long zone, float erCut, float slope);
    // Where ResolveAtAir would place the zone, the zone left as it is.
    float ZoneAtAir(long zone, float erCut, float slope) const;
    // Whether a cycling zone unit's held `supply` still heats (`cooling`: cools) its zone by
    // running, against the zone floating with no air of the unit.
    bool RunningStillServes(long zone, bool cooling, float supply) const;
    void VVTTerminals(float fTColdDeck, float fTHotDeck, float fTNeutral, bool bOcc, float fFan1CFM,
                      float& fClgBypassCFM, float& fHtgBypassCFM, float& fVentBypassCFM,
                      float& fVentZoneCFM, std::int16_t& nFanStatus, float& fClgCFM, float& fHtgCFM,
                      float& fVentCFM, float& fVentFanCFM);
    void TermFanAnalysis(SimFanPerfUnits_Types nFanSpec, float fFanVal, float fFanEff,
                         int nDirection, float fFanCFM, float fAirCFM, float& fTIn, float& fFanKW,
                         float& fTOut);

    // ---- ventilation (SimVentilation.cpp) ----
    void VentilationAir(std::int32_t nDayType, bool bOcc, std::int16_t nFanStatus,
                        float fDesignVentCFM, float fSupplyCFM, float fFan1CFM, float fTotPeople,
                        float fVentSch, float fLeakCFM, float& fVentAirCFM);
    // fTOAMixed: the outdoor air's temperature as it reaches the mixing box (after a preheat
    // coil ahead of it), fTamb where not given; the lockout limits read fTamb.
    void Economizer(float fMinVentCFM, float fSupplyCFM, float fTamb, float fWamb, float fTRet,
                    float fWRet, float fTMixSet, float& fEconCFM, float fTOAMixed = std::nanf(""));
    void VentReclaim(float fTOA, float fWOA, float fVentCFM, float fTExh, float fWExh,
                     float fExhCFM, float fTMixSet, float fSupplyCFM, float& fTHrv, float& fWHrv,
                     float& fTExhOut, float& fWExhOut, float& fPHrv);
    void MixedAir(float fT1, float fW1, float fCFM1, float fT2, float fW2, float& fTMix,
                  float& fWMix, float fTotalCFM);
    void CalcVentLoad(float fTamb, float fWamb, float fVentCFM, float fTAhuExh, float fWAhuExh,
                      float fAhuExhCFM, float fTZoneExh, float fWZoneExh, float fZoneExhCFM,
                      float& fQVentSens, float& fQVentTot);
    void CommonVentSys(float fTamb, float fWamb, float fVentCFM, float fTReturn, float fWReturn,
                       float fReturnCFM, float fDesignCFM, float fQPlenum);

    // ---- return air, plenum, fans, ducts (SimAirPath.cpp) ----
    float fnFanMotorKW(SimFanPerfUnits_Types nPerfUnits, float fValue, float fEfficiency,
                       float fCFM);
    void FanAnalysis(const CFanSimulation& oFan, int nDirection, float fDesignCFM, float fCFM,
                     float& fTIn, float& fPower, float& fTOut);
    void ReturnAir(float fVentCFM, float& fTExh);
    void ZonePlenum(float fTReturn, float fReturnCFM, float fQPlenum, float& fTPlen);
    void DuctHeatGain(float fDeckCFM, float fTDeck, float fSysSens, float& fTCoil,
                      float& fQDuctHeat);
    void DuctLeakage(float fDeliveredCFM, float& fFanCFM);

    // ---- coils and humidity (SimCoils.cpp) ----
    void Preheat(bool bAvail, float fTSet, float fTIn, float fCFM, float& fTOut, float& fQ);
    void Precool(float fTSet, float fBypass, float fTIn, float fWIn, float fCFM, float& fTOut,
                 float& fWOut, float& fQSens, float& fQTot);
    void CoolingCoil(float fTIn, float fWIn, float fCFM, float fTSet, bool bDehumid, float fWMax,
                     float& fTOut, float& fTDelivered, float& fWOut, float& fQSens, float& fQTot,
                     float& fQReheat, float& fTadp);
    void HeatingCoil(float fTIn, float fCFM, float fTSet, float& fTOut, float& fQ);
    void Humidifier(float fTIn, float fWIn, float fCFM, bool bUsed, float fWMin, float& fTOut,
                    float& fWOut, float& fWaterGPM, float& fQSens, float& fQLat);
    void DehumidifyingCoil(bool bDehumidUsed, bool bPrecoolAvail, float fTIn, float fWIn,
                           float fCFM, float fWSet, float fBypass, float& fTOut, float& fWOut,
                           float& fQSens, float& fQTot, bool& bRan);
    float fnMaxHumidityLevel(float fDeckCFM, float fOtherCFM, float fOtherW, float fTReturn,
                             float fSysLat, float fLatUA, std::int16_t nFanStatus);
    float fnMinHumidityLevel(float fDeckCFM, float fOtherCFM, float fOtherW, float fTReturn,
                             float fSysLat, float fLatUA, std::int16_t nFanStatus);
    // The zone humidity that balances the supply air and the latent gains. Zone air holds no
    // more than saturation: what the balance would put above it condenses in the zone, and
    // its latent heat (Btu/h) is left in m_ZoneCondensate for the cooling coil to take.
    // Where no stream carries moisture out, the zones' air keeps what it is given: `fStore`
    // (Btu/h per lb/lb, ZonesAirStore) is the water the air holds an hour per unit of
    // humidity, and `fWBefore` its humidity an hour before; the hour's balance is then
    // store (w - w before) = gains + what the air brought - what it carried off, and the
    // water kept is left in m_ZoneStored (Btu/h).
    void CalcZoneRH(float fCFM1, float fW1, float fCFM2, float fW2, float fSysLat, float fLatUA,
                    float fTZone, float& fWZone, float& fRH, float fStore = 0.0f,
                    float fWBefore = 0.0f);
    // CalcZoneRH's store of `fVolume` ft3 of the zones' air (Btu/h per lb/lb: rho hfg x the
    // volume an hour) in an hour in which no stream carries their moisture out: no
    // infiltration (fLatUA), no outdoor air reaching them (fOutdoorCFM) and no coil drying the
    // air; 0 in any other hour, which gives the zones a steady state of their own, or where the
    // volume is not known.
    float ZonesAirStore(float fLatUA, float fOutdoorCFM, bool bDrying, float fVolume) const;
    // The central zones' humidity: CalcZoneRH with the zones' air as the store in an hour in
    // which no outdoor air, no infiltration and no drying coil carries their moisture out.
    void CentralZoneRH(const Hour& h, float fCFM1, float fW1, float fCFM2, float fW2, float fTZone,
                       float& fWZone, float& fRH);
    // The central zones' humidity in an hour their fan is off (no air reaches them), and the
    // hour's latent unremoved: all of their gain that infiltration does not carry off.
    void FanOffZoneRH(const Hour& h, float& fWZone, float& fRH);
    // The humidity of zone `zone` of a zone-unit system, given `fCFM` of its unit's air at
    // `fW` (none with the unit off), of which `fOutdoorCFM` is outdoor air, `bDrying` where its
    // coil dries it, and the zone's share of the latent gain (fLat) and infiltration (fLatUA):
    // CalcZoneRH with the zone's air (its floor area's share of the zones') as the store where
    // nothing carries its moisture out, from where the zone was an hour before.
    void UnitZoneRH(long zone, float fCFM, float fW, float fOutdoorCFM, bool bDrying, float fLat,
                    float fLatUA, float& fWZone, float& fRH);
    // The moisture of zone `i` of a zone-unit system once its unit's hour is settled (`ran`:
    // the unit ran, its coil's loads `coolSens` and `coolTot`): a running unit's coil drains
    // what condensed in the zone, and what the zone's air kept is unremoved; with the unit off
    // the zone's balance is its own air's and infiltration's (UnitZoneRH), and what the air
    // does not carry off is unremoved. Adds to the hour's latent unremoved; keeps the zone's
    // humidity (WZone) for the next hour.
    void UnitZoneMoisture(long i, bool ran, float lat, float ua, float coolSens, float& coolTot,
                          float& wZone, float& rh);
    // The water that condensed in the zones is carried off with the return air and drained
    // at the cooling coil, whose total load (fQTot) takes its latent heat in an hour in which
    // the coil runs (fQSens above 0), so that a steady zone stores no moisture.
    // With the coil off the water is reported in LatentUnremoved instead.
    void CoilTakesZoneCondensate(float fQSens, float& fQTot, float fScale);
    void CyclingCorr(float fRatio);

    // ---- zone units, radiant panels, tempering, CO2 (SimZoneUnits.cpp, SimHourlyUnits.cpp)
    // fVentShare: the share of each zone's ventilation airflow the ventilation unit supplies
    // this hour (0 where it does not run).
    void RadiantAnalysis(float fVentShare, float fTVent, std::int32_t nDayType);
    void TemperAnalysis(double dTRef, double dQZone, double dCFM, double dTSupply);
    void CalcCO2Levels(float fOutdoorCO2, float fSupplyCFM, float fReturnCFM, float fVentCFM,
                       float fLeakCFM, float& fSupplyCO2, float& fReturnCO2, float& fZoneMeanCO2);
    // The panels' zones and air streams: each zone takes outdoor air only (its share of the
    // ventilation unit's and its infiltration), none of it recirculated.
    void PanelCO2(float fVentShare);
    void PathE(const Hour& h);
    // One pass of a zone unit's air over the hour: what it moves, mixes, blows, cools and
    // heats, and what its outdoor air brings.
    struct UnitAirPass {
        float unit = 0, oa = 0, tFanOut = 0, tDeliv = 0, tHeatOut = 0, wMix = 0, wCoolOut = 0;
        float coolSens = 0, coolTot = 0, heatTot = 0, fanKW = 0, ventSens = 0, ventLat = 0;
    };
    // The unit's air of zone `i` at the zone's present temperature: `unit` and `oa` given
    // (cfm, the hour's mean), its outdoor air at oaT, oaW, the coils held to tSupply; the
    // zone's humidity wZone and rh settle with it.
    void UnitAirOf(long i, float tSupply, float oaT, float oaW, float lat, float ua, const Hour& h,
                   float& wZone, float& rh, UnitAirPass& u);
    // The zone is given exactly what its unit's air carries out of it (none with the unit
    // off): where the zone analysis placed it with another extraction (a neutral estimate
    // short of the fan's outlet, a supply its coils did not reach, a run below a minute
    // turned off), it is solved again at the air, and the air follows the zone it returns.
    void SettleZoneAtUnitAir(long i, float tSupply, float oaT, float oaW, float lat, float ua,
                             const Hour& h, float& wZone, float& rh, UnitAirPass& u, bool ran);
    // The zone's coil figures of the hour from its unit's air (`coolSens`, `coolTot` its
    // cooling coil's after the zone's condensate): the coils' loads and air temperatures, and
    // the cooling coil's wet bulbs where the unit ran.
    void RecordZoneUnitCoils(CCurrentZoneState& c, const UnitAirPass& u, float coolSens,
                             float coolTot, bool ran);
    void PathF(const Hour& h);
    void PathG(const Hour& h);

    // ---- state ----
    CSEICollection m_Sei;
    CPzsCollection m_Prev;
    CCzsCollection m_Curr;
    CFanSimulation m_SupplyFan, m_ReturnFan, m_SupplyFan2;
    float m_BaroPressure = 0;          // psia
    float m_RhoCp = 0;                 // Btu/(h cfm F)
    float m_NeutralTolerance = 0.05f;  // F, the neutral temperature's settled step
    // F, the settled step of a central hour's neutral temperature (VVT too): the zones are
    // given the neutral estimate and the air reaches them at the next one, so a step of
    // 0.05 F over 4,000 cfm of neutral air leaves up to 216 Btu/h of the hour's heat
    // unaccounted; 0.001 F closes it to 1e-4 of the hour's terms.
    static constexpr float kCentralNeutralStep = 0.001f;
    // F, the step at which the plenum estimate counts as settled where fan-powered boxes
    // draw plenum air.
    static constexpr float kPlenumStep = 0.002f;
    // F, the settled step of the return (a tempering zone's temperature, the panels' supply)
    // in the hours of a ventilation unit that serves zone equipment: the plenum warms the
    // return of one estimate, and a step left open puts the unit's airflow times the step
    // between the plenum's gain and what its air took.
    static constexpr float kUnitReturnStep = 0.001f;
    // Btu/h, how far a zone unit's zone may be placed from what the unit's air carries out of
    // it before it is solved again at that air.
    static constexpr float kUnitAirMismatch = 0.5f;
    // F, how far across a range's edge a zone's solution in that range may land (float
    // rounding) and still be placed in it, where no range holds it exactly.
    static constexpr float kRangeEdge = 0.001f;
    float m_HumidityTolerance = 0.001f;     // relative, the humidity estimate's settled step
    float m_VVTFractionTolerance = 0.005f;  // the VVT ventilation fraction's settled change
    bool m_FirstTryLastRange = true;
    bool m_CO2Outputs = true;
    float m_RhoHfg = 0;  // Btu/(h cfm) per lb/lb
    float m_WLeak = 0, m_WReturnPrev = 0, m_TPlenum = 0, m_TNeutral = 0;
    float m_ZoneRHPrev = 0;       // percent, zone RH carried between hours (reported only)
    float m_ZoneCondensate = 0;   // Btu/h, latent gain the last zone balance could not hold
    float m_ZoneStored = 0;       // Btu/h, latent heat the last zone balance left in the air
    float m_LatentUnremoved = 0;  // Btu/h, see LatentUnremoved()
    float m_PlenumHeatLeft = 0;   // Btu/h, see PlenumHeatLeft()
    float m_SensibleUnmet = 0;    // Btu/h, see SensibleUnmet()
    // Each zone's Unmet, once the hour's path has placed the zones.
    void ZonesUnmet(std::int32_t nDayType);
    // Per zone (index zone - 1), the held heating and cooling supply of HoldZoneUnitSupply.
    struct HeldSupply {
        float heat = std::nanf(""), cool = std::nanf("");
    };
    std::vector<HeldSupply> m_HeldUnitSupply;
    float m_HeldPreheat = std::nanf(""), m_HeldPrecool = std::nanf("");  // HoldVentUnitSupply
    float m_HeldReheatSupply = std::nanf("");                            // HoldReheatSupply
    bool m_DryingHeld = false;                                           // HoldDrying
    // The coil-side temperature a dehumidifying coil leaves its air at least (NaN: its dew
    // point), set by the air side while the cooling unit's drying is held.
    float m_DryNoColderThan = std::nanf("");
    // The coldest deck the central unit makes with its heat off: the neutral air, or below it
    // a held reheating furnace's supply (its dehumidified air takes less than the neutral air).
    float IdleDeck(float neutral) const {
        return std::isnan(m_HeldReheatSupply) ? neutral : std::min(neutral, m_HeldReheatSupply);
    }
    // The warmest a dehumidifying coil reheats its dried air to (NaN: its set point), set by
    // the air side while a reheating furnace is held: the coil's own target `unheld` for the
    // deck `deck` this pass asks, moved by how far the hold lies above that deck. The cooling
    // coil's floor (the cooling supply) lifts the set point it cools to, not the furnace's
    // heat: left at the floor, the reheat stayed what the coil asked at every held supply,
    // heat the furnace has not.
    float m_ReheatNoWarmerThan = std::nanf("");
    float HeldReheatTo(float unheld, float deck) const {
        return unheld + (m_HeldReheatSupply - deck);
    }
    float m_HourRunShare = 1.0f;     // HourRunShare
    std::int32_t m_HourDayType = 0;  // the hour's day type, for the room's terms at a limit
    // A preheat or precool coil's leaving temperature: its set point, within its hold.
    float PreheatTarget(float set) const {
        return std::isnan(m_HeldPreheat) ? set : std::min(set, m_HeldPreheat);
    }
    float PrecoolTarget(float set) const {
        return std::isnan(m_HeldPrecool) ? set : std::max(set, m_HeldPrecool);
    }
    float m_ZoneWAboveSat = 0;  // lb/lb, how far the last zone balance rose above saturation
    float m_VVTCoolFraction = 0, m_VVTHeatFraction = 0, m_VVTVentFraction = 0,
          m_VVTChangeoverFraction = 0;
    // Whether a pass of this hour has run the unit in heating. Heating locks the economizer
    // out, which warms the neutral air and so shrinks the heating share; cut to nothing below
    // a minute, the economizer came back, the neutral air cooled and heating was wanted
    // again, so that the passes flipped between two states and never settled, and the zones
    // were solved with air the hour did not deliver. Once heating has run in a pass, the
    // economizer stays locked out for the hour's later passes, which has a settled state.
    bool m_VVTHeatHeld = false;
    bool m_CoolCoilOn = false, m_HeatCoilOn = false;
    bool m_VentDampersClosed = false;
    SimSeo m_seo;
    SimSeoCO2 m_co2;

    // Working arrays of one hour, kept so that an hour allocates nothing once sized.
    SimSingleArray m_zoneLoads;
    SimSingleArray m_termPrimary;
    SimSingleArray m_termFanCFM;
    SimSingleArray m_termSlope;  // Btu/(h F): how a zone's extraction rises with its temperature
    // F, each zone unit's first neutral estimate of the hour: every pass of a common
    // ventilation unit's hour starts its zones from it, so that a pass whose ventilation air
    // is the last one's solves its zones as that one did (started from the last pass's
    // temperatures, a zone settled on either side of its step, pass after pass, and the
    // return the plenum warmed was never the one the zones gave).
    SimSingleArray m_unitStart;
    SimBoolArray m_noFlags;
    std::vector<AnalysedZone> m_analysed;  // index zone - 1, sized by the zone analysis
    // True over the later passes of a central hour: the zone analysis takes m_analysed as the
    // hour's first pass set it up. Off outside an hour's passes, so that an analysis asked
    // alone always sets its zones up afresh.
    bool m_analysisOfHourKept = false;
    // The terminals' choices held for the rest of a central hour whose neutral (or plenum)
    // estimate has not settled by kHoldChoicesPass: a choice that jumps with the estimate (a
    // VAV box between its minimum and design airflow as the zone nears the deck, a VVT mode
    // between cooling and ventilation only, a cycled hour's share, a fan-powered box's fan)
    // gives a neutral temperature that calls for the other choice, and no pass settles. Held,
    // every zone is solved again at the air its terminal gives it at the pass's decks, which
    // move with the estimate without a jump, so that the estimate reaches a fixed point with
    // the zones, the terminals and the coils in balance.
    enum class ChoiceHold : std::uint8_t { Free, Take, Held };
    static constexpr int kHoldChoicesPass = 10;
    // A single-zone unit's diffuser makes no choice: its unsettled hours follow its one
    // zone's supply reset, which no hold of the terminals settles, and are left as they ran.
    ChoiceHold HoldForPass(int pass) const {
        return m_ASSystemType == SystemType::SingleZoneCAV || pass < kHoldChoicesPass
                   ? ChoiceHold::Free
               : pass == kHoldChoicesPass ? ChoiceHold::Take
                                          : ChoiceHold::Held;
    }
    ChoiceHold m_choiceHold = ChoiceHold::Free;
    std::vector<airsim::TerminalChoice> m_termChoices;  // index zone - 1
    // The fan status the terminals were given and left, and the cycle ratios, of the pass the
    // choices were taken in; the VVT fractions of that pass.
    std::int16_t m_heldFanIn = 0, m_heldFanOut = 0;
    float m_heldCr = 1.0f, m_heldHr = 1.0f;
    // The decks held too where fan-powered boxes' plenum estimate has not settled by
    // kHoldDecksPass with the choices held: the supply reset keeps a deck within half a
    // degree of the last one it found, so that which deck a pass ends on depends on the pass
    // before, and a deck half a degree apart moves every box zone and the plenum with it. Such
    // an hour has no fixed point while the deck may jump; held, the zones, the plenum and the
    // coils reach one.
    static constexpr int kHoldDecksPass = 30;
    bool m_decksHeld = false;
    float m_heldColdDeck = 0, m_heldHotDeck = 0;
    float m_heldVVTCool = 0, m_heldVVTHeat = 0, m_heldVVTVent = 0, m_heldVVTChangeover = 0;
    // The enthalpy changeover of one pass of a central hour, over the pass's humidity passes.
    // Where the outdoor air's enthalpy lies between the return's at the dampers' minimum and at
    // full outdoor air, the return each position makes calls for the other: the changeover
    // threw the dampers at every humidity pass, no humidity settled, and the hour ended with
    // its mixed air made from a return the zones did not give back (up to 3,700 Btu/h of
    // water in no stream, and a short furnace's hold whose load jumped with the dampers from
    // one rerun to the next). Once the dampers have changed over in a pass they take, for the
    // rest of it, the position the return the hour came in with calls for (its last hour's
    // humidity), and the zones' humidity settles at them: a changeover control hunts from hour
    // to hour there. An hour with a position its own return agrees with keeps it as before.
    struct Changeover {
        bool inPass = false;  // off outside a central hour's passes (the economizer asked alone)
        std::int8_t last = -1, held = -1;  // -1 none yet, else 1 the dampers at the minimum
        // Whether the dampers stay at the minimum, the pass's return calling for `minimum`
        // and the hour's incoming return for `minimumAsCame`.
        bool Settle(bool minimum, bool minimumAsCame) {
            if (!inPass) return minimum;
            const auto now = static_cast<std::int8_t>(minimum ? 1 : 0);
            if (held < 0 && last >= 0 && last != now)
                held = static_cast<std::int8_t>(minimumAsCame ? 1 : 0);
            last = now;
            return held < 0 ? minimum : held == 1;
        }
    };
    Changeover m_changeover;
    // Zone objects a routine looks up once for its loops over the zones (index zone - 1);
    // each routine fills what it reads before it reads it.
    struct ZoneObjects {
        const CSimEngineInput* s = nullptr;
        CCurrentZoneState* c = nullptr;
        float once = 0.0f;  // a value of the zone a step's first loop works out for its second
    };
    std::vector<ZoneObjects> m_zoneObjects;
    // m_zoneObjects with room for zones 1..n (it grows only, in the first hour).
    std::vector<ZoneObjects>& ZoneObjectsFor(long n) {
        if (n > 0 && m_zoneObjects.size() < static_cast<std::size_t>(n))
            m_zoneObjects.resize(static_cast<std::size_t>(n));
        return m_zoneObjects;
    }
    void SizeWorkArrays();
};

}  // namespace m44
