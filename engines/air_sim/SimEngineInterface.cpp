// The engine's interface: creation, site set-up, start and carry-over of the hourly state,
// error reporting and the psychrometric helpers every routine shares.
#include <algorithm>
#include <cstddef>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimMath.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44 {

using airsim::Div;

CSimEngine::CSimEngine() {
    // The engine passes on its collections' events unchanged, as the events of the engine.
    m_Sei.OnError.Connect([this](const ErrorEventArgs& e) { OnError(e); });
    m_Prev.OnError.Connect([this](const ErrorEventArgs& e) { OnError(e); });
    m_Curr.OnError.Connect([this](const ErrorEventArgs& e) { OnError(e); });
}

void CSimEngine::Report(const RuntimeError& e, const char* method) {
    OnError(ErrorEventArgs{e.Number(), e.Description(), "Airsimo", "CSimEngine", method});
}

void CSimEngine::ReportNumber(long number, const char* description, const char* method) {
    OnError(ErrorEventArgs{number, description, "Airsimo", "CSimEngine", method});
}

void CSimEngine::CopyFan(const CFanSimulation& from, CFanSimulation& to) {
    to.Configuration(from.Configuration());
    to.FanType(from.FanType());
    to.PerfUnits(from.PerfUnits());
    to.Value(from.Value());
    to.Efficiency(from.Efficiency());
    for (int i = 1; i <= CFanSimulation::kPoints; ++i) to.KWValue(i, from.KWValue(i));
}

const CPsychrometrics& CSimEngine::Psy() const { return Psychrometrics(); }

float CSimEngine::Wsat(float t) const {
    const CPsychrometrics& p = Psy();
    return static_cast<float>(p.HumRatio(m_BaroPressure, p.SatPressure(t)));
}

float CSimEngine::WAtRH(float rhPercent, float t) const {
    const CPsychrometrics& p = Psy();
    const double pv = p.VaporPressure(m_BaroPressure, rhPercent, p.SatPressure(t));
    return static_cast<float>(p.HumRatio(m_BaroPressure, pv));
}

float CSimEngine::RHOf(float t, float w) const {
    const CPsychrometrics& p = Psy();
    return static_cast<float>(
        p.RelHumidity(p.VaporPressureFromHumRatio(m_BaroPressure, w), p.SatPressure(t)));
}

void CSimEngine::Setup(float fAltitude) {
    if (fAltitude > -1000.0f && fAltitude < 15001.0f) {
        Guarded("Setup()", [&] {
            const float p = static_cast<float>(Psy().PressureFromAltitude(fAltitude));
            m_BaroPressure = p;
            m_RhoCp = p * 0.018f * 60.0f / 14.696f;
            m_RhoHfg = p * 79.11f * 60.0f / 14.696f;
        });
        return;
    }
    ReportNumber(0, "", "Setup()");
}

void CSimEngine::SetInitialConditions() {
    Guarded("SetInitialConditions()", [&] {
        for (long i = 1; i <= m_ASNumZones; ++i) {
            CPreviousZoneState& prev = m_Prev(i);
            const float t = m_Sei(i).TOccCool();
            prev.TZone2HrsAgo(t);
            prev.TZoneLastHr(t);
            prev.WZoneLastHr(0.01f);
            m_Curr(i).WZone(0.01f);
            prev.QzPrev(0);
            prev.ERPrev(0);
            prev.CeilingHeat(0);
        }
        m_PlenumHeatLeft = 0.0f;
        m_WLeak = 0.01f;
        m_WReturnPrev = 0.01f;
        m_ZoneRHPrev = 50.0f;
        m_TPlenum = m_Sei(1).TOccCool();
        m_TNeutral = m_TPlenum;
    });
}

void CSimEngine::SetInitialConditionsHtg() {
    Guarded("SetInitialConditionsHtg()", [&] {
        for (long i = 1; i <= m_ASNumZones; ++i) {
            CPreviousZoneState& prev = m_Prev(i);
            const float t = m_Sei(i).TOccHeat();
            const float qz = m_Curr(i).Qz();
            prev.TZone2HrsAgo(t);
            prev.TZoneLastHr(t);
            prev.QzPrev(qz);  // a steady start: extraction equal to the heating load
            prev.ERPrev(qz);
            prev.CeilingHeat(0);  // and a plenum that holds no heat
        }
        m_PlenumHeatLeft = 0.0f;
    });
}

void CSimEngine::ResetZoneData() {
    Guarded("ResetZoneData()", [&] {
        for (long i = 1; i <= m_ASNumZones; ++i) {
            CPreviousZoneState& prev = m_Prev(i);
            CCurrentZoneState& cur = m_Curr(i);
            prev.TZone2HrsAgo(prev.TZoneLastHr());
            prev.TZoneLastHr(cur.TZone());
            prev.WZoneLastHr(cur.WZone());
            // What the room gave up: its extraction and, held at a limit, its unmet heat
            // (left out, the room would hand that heat back in the hours after, and a zone
            // held for weeks would lose most of its unmet load from the count). Counted once.
            prev.ERPrev(cur.ER() + cur.Unmet());
            cur.Unmet(0);
            // The room's load of the hour was its gains and what came through its ceiling.
            prev.QzPrev(cur.Qz() + prev.CeilingHeat());
            prev.CeilingHeat(0);
        }
    });
}

void CSimEngine::ResetInitialConditions() {
    ResetZoneData();
    Guarded("ResetInitialConditions()", [&] {
        m_WLeak = m_seo.SeoWLeakage;
        m_WReturnPrev = m_seo.SeoWReturn;
        m_ZoneRHPrev = m_seo.SeoZoneRH;
        m_TPlenum = m_seo.SeoTPlen;
        m_TNeutral = m_Curr(1).TZone();
        // The plenum's heat that no air took this hour passes through the ceilings into the
        // zones below in the next, by floor area: with the fan off no air carries it, and a
        // plenum has too little mass to hold it longer. Passed on once: an hour the caller
        // solves without Calculate (the design day's warm-up) has none to pass on.
        float area = 0.0f;
        for (long i = 1; i <= m_ASNumZones; ++i) area += std::max(m_Sei(i).Area(), 0.0f);
        for (long i = 1; i <= m_ASNumZones; ++i) {
            const float share = area > 0.0f ? std::max(m_Sei(i).Area(), 0.0f) / area
                                            : 1.0f / static_cast<float>(m_ASNumZones);
            m_Prev(i).CeilingHeat(m_PlenumHeatLeft * share);
        }
        m_PlenumHeatLeft = 0.0f;
    });
}

void CSimEngine::ZeroSeo() { m_seo = SimSeo{}; }

void CSimEngine::SizeWorkArrays() {
    const long n = m_ASNumZones < 1 ? 1 : m_ASNumZones;
    if (!m_zoneLoads.IsDimensioned() || m_zoneLoads.UBound() != n) {
        m_zoneLoads.ReDim(1, n);
        m_termPrimary.ReDim(1, n);
        m_termFanCFM.ReDim(1, n);
        m_termSlope.ReDim(1, n);
        m_unitStart.ReDim(1, n);
        m_noFlags.ReDim(1, n);
    }
    if (m_termChoices.size() != static_cast<std::size_t>(n))
        m_termChoices.resize(static_cast<std::size_t>(n));
    m_choiceHold = ChoiceHold::Free;
    m_hotDeckRise = 0.0f;
    m_coldDeckRise = 0.0f;
}

// ---- enumeration texts -------------------------------------------------------------------

namespace {
template <std::size_t N>
const char* TextOf(const char* const (&texts)[N], std::int32_t value, std::int32_t first) {
    const std::int32_t i = value - first;
    return (i >= 0 && static_cast<std::size_t>(i) < N) ? texts[i] : "";
}
}  // namespace

const char* SimSystemTypeText(std::int32_t v) {
    static const char* const t[] = {"1. Single Zone CAV",
                                    "2. CAV with Terminal Reheat",
                                    "3. Multizone",
                                    "4. Bypass Multizone",
                                    "5. Dual Duct CAV",
                                    "6. Tempering Ventilation",
                                    "7. Four Pipe Induction",
                                    "8. VAV",
                                    "9. 1-Fan Dual Duct VAV",
                                    "10. 2-Fan Dual Duct VAV",
                                    "11. VVT",
                                    "12. Packaged DX Fan Coil",
                                    "13. Split DX Fan Coil",
                                    "14. Water Source Heat Pump",
                                    "15. 2-Pipe Fan Coil",
                                    "16. 4-Pipe Fan Coil",
                                    "17. Convective Cooling & Heating"};
    return TextOf(t, v, 1);
}
const char* SimSupplyAirTempText(std::int32_t v) {
    static const char* const t[] = {
        "0. Constant Temperature - Fan Cycled", "1. Constant Temperature - Fan On",
        "2. Cycled or Staged Coil - Fan On", "3. Temperature Reset based on Greatest Zone Demand",
        "4. Temperature Reset based on Outdoor Air Schedule"};
    return TextOf(t, v, 0);
}
const char* SimVentilationControlText(std::int32_t v) {
    static const char* const t[] = {"1. Proportional", "2. Constant Ventilation Airflow",
                                    "3. Scheduled control", "4. CO2 sensor control"};
    return TextOf(t, v, 1);
}
const char* SimVentilationReclaimText(std::int32_t v) {
    static const char* const t[] = {"0. Unused", "1. Sensible heat reclaim only",
                                    "2. Sensible and latent heat reclaim"};
    return TextOf(t, v, 0);
}
const char* SimFanTypeText(std::int32_t v) {
    static const char* const t[] = {"0. Not used",
                                    "1. Forward Curved",
                                    "2. Forward Curved with Dampers",
                                    "3. Forward Curved with Variable Frequencey Drive",
                                    "4. Forward Curved with Variable Speed Drive",
                                    "5. Forward Curved with Inlet Guide Vanes",
                                    "6. Backward Inclined or Airfoil (BI/AF)",
                                    "7. BI/AF with Inlet Guide Vanes",
                                    "8. BI/AF with Variable Frequency Drive",
                                    "9. BI/AF with Variable Speed Drive",
                                    "10. Controlled Pitch Axial",
                                    "11. User defined"};
    return TextOf(t, v, 0);
}
const char* SimFanPerfUnitsText(std::int32_t v) {
    static const char* const t[] = {"0. Brakehorsepower (BHP)",
                                    "1. Total static pressure across fan", "2. Fan motor input kW"};
    return TextOf(t, v, 0);
}
const char* SimFanConfigText(std::int32_t v) {
    static const char* const t[] = {"0. Blow-thru", "1. Draw-thru"};
    return TextOf(t, v, 0);
}
const char* SimEconomizerControlText(std::int32_t v) {
    static const char* const t[] = {"0. None", "1. Integrated enthalpy control",
                                    "2. Integrated dry-bulb control",
                                    "3. Non-integrated dry-bulb control"};
    return TextOf(t, v, 0);
}
const char* SimSupplementalHeatUnitText(std::int32_t v) {
    static const char* const t[] = {
        "0 - Not used ", "1. Baseboard unit, OAT control", "2. Fan coil unit, OAT control",
        "3. Baseboard unit, room t-stat control", "4. Fan coil unit, room t-stat control"};
    return TextOf(t, v, 0);
}
const char* SimSupplyTerminalText(std::int32_t v) {
    static const char* const t[] = {"1. Diffuser",
                                    "2. Diffuser with RH",
                                    "3. VAV box",
                                    "4. VAV box with RH",
                                    "5. Series FPMBX with RH",
                                    "6. Parallel FPMBX with RH",
                                    "7. VAV mixing box",
                                    "8. CAV mixing box",
                                    "9. CAV mixing box with RH",
                                    "10. Induction terminal",
                                    "11. Fan Coil",
                                    "12. Supply Term. VVT"};
    return TextOf(t, v, 1);
}

}  // namespace m44
