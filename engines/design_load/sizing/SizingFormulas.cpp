// Airflow, supply-temperature and leakage formulas of the sizing phase, the coincident peak
// airflow of a variable-volume system and the fan formulas.
#include <algorithm>
#include <cmath>

#include "engines/design_load/sizing/SizingWork.h"
#include "engines/design_load/space_loads/SpaceWork.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {

float CDesignLoad::fnCFMByRatio(float value, float numerator, float denominator) {
    return GuardValue<float>("fnCFMByRatio()", [&] {
        return Sng(Div(static_cast<double>(value) * numerator, denominator));
    });
}

float CDesignLoad::fnCFMAfterLeakage(float cfm, std::int16_t percent) {
    return GuardValue<float>("fnCFMAfterLeakage()", [&] {
        return Sng(static_cast<double>(cfm) * (1.0 - static_cast<double>(percent) * 0.01));
    });
}

// The fan airflow whose part left after the duct leakage is `cfm`; 100 % leakage divides by 0.
float CDesignLoad::fnCFMBeforeLeakage(float cfm, std::int16_t percent) {
    return GuardValue<float>("fnCFMBeforeLeakage()", [&] {
        return Sng(Div(cfm, 1.0 - static_cast<double>(percent) * 0.01));
    });
}

// Airflow that meets `load` with air supplied at `supply` into a room at `room`; never below 0,
// and 0 when the two temperatures are within 0.25 F (the airflow would be unbounded).
float CDesignLoad::fnCFMFromLoad(float load, float room, float supply) {
    return GuardValue<float>("fnCFMFromLoad()", [&] {
        const float d = Sng(std::fabs(static_cast<double>(room) - supply));
        if (d <= 0.25f) return 0.0f;
        const float r =
            Sng(Div(load, (static_cast<double>(room) - supply) * static_cast<double>(m_sngRhoCp)));
        return SngGreaterOf(r, 0.0f);
    });
}

// The supply temperature at which `cfm` meets `load`; 0 ("no value") at 0.1 cfm or less.
float CDesignLoad::fnTempFromLoad(float load, float cfm, float room) {
    return GuardValue<float>("fnTempFromLoad()", [&] {
        if (!(cfm > 0.1f)) return 0.0f;
        return Sng(room - Div(load, static_cast<double>(m_sngRhoCp) * cfm));
    });
}

float CDesignLoad::fnLoadFromCFM(float cfm, float t1, float t2) {
    return GuardValue<float>("fnLoadFromCFM()", [&] {
        return Sng(static_cast<double>(Sng(static_cast<double>(m_sngRhoCp) * cfm)) *
                   (static_cast<double>(t1) - t2));
    });
}

// The highest usable cooling supply temperature: 1 F below the lowest occupied setpoint.
float CDesignLoad::fnMaxClgSupplyTemp() {
    return GuardValue<float>("fnMaxClgSupplyTemp()", [&] {
        float m = m_AirSystem->Zone(1).OccCoolingSetpoint();
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int i = 1; i <= zones; ++i)
            m = SngLesserOf(m, m_AirSystem->Zone(i).OccCoolingSetpoint());
        return Sng(m - 1.0);
    });
}

// Lowers `tSupply` to what a zone or space needs at `cfm`. An airflow of 0.1 cfm or less sets
// no requirement: fnTempFromLoad's 0 there means "no value", not 0 F, and taken as a
// temperature it would drag the whole system to the 35 F floor and resize every zone.
void CDesignLoad::LowerToZoneNeed(float& tSupply, float load, float cfm, float room) {
    if (!(cfm > 0.1f)) return;
    tSupply = SngLesserOf(tSupply, fnTempFromLoad(load, cfm, room));
    StopIfFailed(m_bError);
}

// The zone's sizing load may carry the heat its thermostat schedule stores overnight on top of
// its peak hour's load; shares of the zone's airflow by hourly load are taken against the peak
// hour's load itself, so that the zone's full airflow is reached at its peak.
double CDesignLoad::ZonePeakSensible(int zone) {
    const double sizing =
        m_AirSystem->ZoneSizing(zone).MaxCoolingLoad() / static_cast<double>(0.001f);
    const TerminalSizingRecord& ts = ZoneRec(m_run, zone);
    if (ts.CoolingMonth < 1) return sizing;
    auto cell = m_HLZones.Item(zone)->HLZoneClg(ts.CoolingMonth, ts.CoolingHour);
    if (!cell || !(cell->SensLoad() > 0.0f)) return sizing;
    return std::min(sizing, static_cast<double>(cell->SensLoad()));
}

// An induction unit's primary air is fixed at the zone's ventilation airflow and its coil
// makes up the rest of the load, so a zone that floated overnight is pulled down by little
// more than its design load: the unit is sized for the load that keeps the zone inside its
// thermostat band with that primary airflow (supplied at `primaryTemp`), never less than the
// zone's sizing load.
float CDesignLoad::InductionCoolingNeed(std::int16_t zone, float primaryCFM, float primaryTemp) {
    const auto sizing =
        Sng(m_AirSystem->ZoneSizing(zone).MaxCoolingLoad() / static_cast<double>(0.001f));
    if (!(primaryCFM > 0.1f)) return sizing;
    if (!m_library) m_library = std::make_unique<ItemLibrary>(m_indexDb, *m_obCommon);
    SingleTable sens{};
    for (int m = 1; m <= 12; ++m)
        for (std::int16_t h = 0; h < 24; ++h)
            if (auto cell = m_HLZones.Item(zone)->HLZoneClg(m, h))
                sens[MH(m, h)] = cell->SensLoad();
    const double perDegree = static_cast<double>(m_sngRhoCp) * primaryCFM;
    const double primary =
        std::max(0.0, perDegree * (m_AirSystem->Zone(zone).OccCoolingSetpoint() - primaryTemp));
    const float need = FloatingZoneCoolingNeed(zone, sens, Sng(ZonePeakSensible(zone)), perDegree,
                                               [primary](double) { return primary; });
    return std::max(sizing, need);
}

void CDesignLoad::FindMaxCFM(const ZoneList& zoneCFM, const ZoneList& zoneMin, float& systemCFM,
                             std::int16_t& month, std::int16_t& hour) {
    Guard("FindMaxCFM()", [&] {
        systemCFM = 0.0f;
        const int zones = m_AirSystem->General().NumberOfZones();
        // The design loads are read once; the hours then only add.
        std::vector<double> design(static_cast<std::size_t>(zones) + 1, 0.0);
        for (int i = 1; i <= zones; ++i) design[static_cast<std::size_t>(i)] = ZonePeakSensible(i);
        for (int m = 1; m <= 12; ++m)
            for (std::int16_t h = 0; h < 24; ++h) {
                float s = 0.0f;
                for (int i = 1; i <= zones; ++i) {
                    const double peak = design[static_cast<std::size_t>(i)];
                    if (!(m_AirSystem->ZoneSizing(i).MaxCoolingLoad() > 0.0f)) continue;
                    auto cell = m_HLZones.Item(i)->HLZoneClg(m, h);
                    if (!cell) Raise(errObjectVariableNotSet);
                    float a = Sng(Div(static_cast<double>(cell->SensLoad()) * zoneCFM(i), peak));
                    a = SngGreaterOf(a, zoneMin(i));
                    s = Sng(static_cast<double>(s) + a);
                }
                if (s > systemCFM) {
                    month = static_cast<std::int16_t>(m);
                    hour = h;
                }
                systemCFM = SngGreaterOf(systemCFM, s);
            }
    });
}

float CDesignLoad::fnFanMotorKW(FanPerformance spec, float value, float efficiency, float cfm) {
    return GuardValue<float>("fnFanMotorKW()", [&] {
        switch (spec) {
            case FanPerformance::BrakeHorsepower:
                return Sng(static_cast<double>(value) * static_cast<double>(0.7457f));
            case FanPerformance::StaticPressure: {
                const double e = efficiency > 0.0f ? static_cast<double>(efficiency) : 0.01;
                return Sng(static_cast<double>(value) * cfm * static_cast<double>(0.00011732f) / e);
            }
            case FanPerformance::MotorKW:
                return value;
            default:
                return 0.0f;
        }
    });
}

float CDesignLoad::fnFanMotorBHP(float kW) {
    return GuardValue<float>("fnFanMotorBHP()",
                             [&] { return Sng(Div(kW, static_cast<double>(0.7457f))); });
}

float CDesignLoad::fnFanStatic(FanPerformance spec, float value) {
    return GuardValue<float>(
        "fnFanStatic()", [&] { return spec == FanPerformance::StaticPressure ? value : -1.0f; });
}

float CDesignLoad::fnWaterGPM(float load, float deltaT) {
    return GuardValue<float>("fnWaterGPM()", [&] {
        if (!(deltaT > 0.0f)) return 0.0f;
        return Sng(static_cast<double>(load) * 7.48 / (static_cast<double>(deltaT) * 62.3 * 60.0));
    });
}

float CDesignLoad::fnMinimumCFM(SupplyTerminal terminalType, MinAirflowSpec spec, float value,
                                float floorArea, float people, float supplyCFM, float volume) {
    return GuardValue<float>("fnMinimumCFM()", [&] {
        if (!IsKnownKind(terminalType)) return supplyCFM;
        switch (spec) {
            case MinAirflowSpec::Airflow:
                return value;
            case MinAirflowSpec::AirflowPerFloorArea:
                return Sng(static_cast<double>(value) * floorArea);
            case MinAirflowSpec::AirflowPerPerson:
                return Sng(static_cast<double>(value) * people);
            case MinAirflowSpec::PercentOfSupply:
                return Sng(static_cast<double>(value) * supplyCFM * 0.01);
            case MinAirflowSpec::AirChangesPerHour:
                return Sng(static_cast<double>(value) * volume / 60.0);
            default:
                return 0.0f;
        }
    });
}

}  // namespace m44::designload
