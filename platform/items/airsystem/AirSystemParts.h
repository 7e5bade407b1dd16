// The part objects of an air system, each a record over its field table.
#pragma once

#include <utility>
#include <vector>

#include "platform/items/FieldTable.h"
#include "platform/items/airsystem/AirSystemFields.h"

namespace m44::items {

class HourlySeries;
class AirSystemData;

// A 12-month availability pattern held in one Integer member: bit m - 1 set = month m on.
// Reading or setting a month outside 1..12 raises error 9.
bool MonthInPattern(int pattern, int month);
int PatternWithMonth(int pattern, int month, bool on);
inline constexpr int kAllMonths = 4095;

#define M44_MONTH_PATTERN(Reader, Pattern)                                               \
    bool Reader(int month) const { return MonthInPattern(Pattern(), month); }            \
    void Set##Reader(bool on, int month) {                                               \
        Set##Pattern(static_cast<std::int16_t>(PatternWithMonth(Pattern(), month, on))); \
    }

#define M44_AIR_PART(Class, LIST)    \
    class Class {                    \
        M44_RECORD_BODY(Class, LIST) \
    };

// The general part. SetOutputFlags builds the output list from the system's configuration
// (OutputCatalog) and prepares one hourly series per output; a series keeps its values when
// its id stays in the list. False when the part belongs to no system.
class AirSystemGeneral {
    M44_RECORD_BODY(AirSystemGeneral, M44_AIR_GENERAL_FIELDS)
    AirSystemGeneral() = default;
    AirSystemGeneral(const AirSystemGeneral& o) : rec_(o.rec_) {}
    AirSystemGeneral& operator=(const AirSystemGeneral& o) {
        rec_ = o.rec_;
        return *this;
    }
    // The list of the system's configuration (AirSystemOutputIds, with the fuel of a closed
    // heat-pump loop's auxiliary boiler).
    bool SetOutputFlags(long loopBoilerFuel = 0);
    // The position of output `id` in the list, 0 when it is not there.
    int OutputPosition(int id) const;

  private:
    friend class AirSystemData;
    HourlySeries* outputs_ = nullptr;
    bool* held_ = nullptr;
    const AirSystemData* owner_ = nullptr;
};

class CoolingCoilData {
    M44_RECORD_BODY(CoolingCoilData, M44_COOLING_COIL_FIELDS)
    M44_MONTH_PATTERN(MonthAvailable, AvailabilitySchedule)
};
class HeatingCoilData {
    M44_RECORD_BODY(HeatingCoilData, M44_HEATING_COIL_FIELDS)
    M44_MONTH_PATTERN(MonthAvailable, AvailabilitySchedule)
};
M44_AIR_PART(VentilationData, M44_VENTILATION_FIELDS)
class VentReclaimData {
    M44_RECORD_BODY(VentReclaimData, M44_VENT_RECLAIM_FIELDS)
    M44_MONTH_PATTERN(MonthAvailable, AvailabilitySchedule)
};
M44_AIR_PART(EconomizerData, M44_ECONOMIZER_FIELDS)
// One part serves as the precool and the preheat coil, and its one stored `Source` holds a
// cooling source in the first and a heat source in the second: the coil is read and written
// through the kind of its use, the stored code (`Source()`) only where a record is copied.
class PreconditioningCoilData {
    M44_RECORD_BODY(PreconditioningCoilData, M44_PRECONDITIONING_COIL_FIELDS)
    M44_MONTH_PATTERN(MonthAvailable, AvailabilitySchedule)
    ::m44::CoolingSource PrecoolSource() const {
        return KindFromStored<::m44::CoolingSource>(Source());
    }
    void SetPrecoolSource(::m44::CoolingSource s) {
        SetSource(static_cast<std::int32_t>(ToStored(s)));
    }
    ::m44::HeatSource PreheatSource() const { return KindFromStored<::m44::HeatSource>(Source()); }
    void SetPreheatSource(::m44::HeatSource s) {
        SetSource(static_cast<std::int32_t>(ToStored(s)));
    }
};
M44_AIR_PART(HumidifierData, M44_HUMIDIFIER_FIELDS)
M44_AIR_PART(DehumidifierData, M44_DEHUMIDIFIER_FIELDS)
M44_AIR_PART(FanData, M44_FAN_FIELDS)
M44_AIR_PART(SupplyDuctData, M44_SUPPLY_DUCT_FIELDS)
M44_AIR_PART(ReturnPlenumData, M44_RETURN_PLENUM_FIELDS)
M44_AIR_PART(SafetyFactorsData, M44_SAFETY_FACTORS_FIELDS)
M44_AIR_PART(SystemSizingData, M44_SYSTEM_SIZING_FIELDS)
class ZoneComponentsData {
    M44_RECORD_BODY(ZoneComponentsData, M44_ZONE_COMPONENTS_FIELDS)
    M44_MONTH_PATTERN(TerminalHeatingAvailable, TerminalHeatingSchedule)
    M44_MONTH_PATTERN(TerminalCoolingAvailable, TerminalCoolingSchedule)
    M44_MONTH_PATTERN(ZoneUnitAvailable, ZoneUnitSchedule)
};
M44_AIR_PART(ZoneSizingData, M44_ZONE_SIZING_FIELDS)
// The loads the equipment must meet, from the design calculation (MBH). The profiles are
// also read and written by month 1..12 and hour 0..23 (error 9 outside).
class EquipmentLoadSummary {
    M44_RECORD_BODY(EquipmentLoadSummary, M44_EQUIPMENT_LOAD_FIELDS)
#define M44_EQUIPMENT_PROFILE(N)                                                               \
    float N(int month, int hour) const { return N(FieldIndex2(month, 12, hour + 1, 24, #N)); } \
    void Set##N(int month, int hour, float v) {                                                \
        Set##N(v, FieldIndex2(month, 12, hour + 1, 24, #N));                                   \
    }
    M44_EQUIPMENT_PROFILE(CentralCoolingHourlyLoad)
    M44_EQUIPMENT_PROFILE(PrecoolHourlyLoad)
    M44_EQUIPMENT_PROFILE(TerminalCoolingHourlyLoad)
#undef M44_EQUIPMENT_PROFILE
};
M44_AIR_PART(MiscComponentsData, M44_MISC_COMPONENTS_FIELDS)
// Temperature statistics of a zone over a simulation. Clear (or Reset) empties the band
// counts and sets the extremes so that the first hour of the next run sets them: the maxima
// to -999 °F and the minima to 999 °F.
class ZoneTempStatistics {
    M44_RECORD_BODY(ZoneTempStatistics, M44_ZONE_TEMP_FIELDS)
    // The extremes start a year here, beyond any temperature the zone model gives (30 to
    // 130 F), and keep these values where no hour of their kind came (a zone occupied all 24
    // hours has no unoccupied extreme). Such an extreme is no temperature: every report asks
    // HasHours before it prints one.
    static constexpr float kNoHoursMax = -999.0f, kNoHoursMin = 999.0f;
    static constexpr bool HasHours(float extreme) {
        return extreme > kNoHoursMax && extreme < kNoHoursMin;
    }
    void Clear();
    void Reset() { Clear(); }
};

// The design point a terminal heating unit of heat source `source` starts at, °F: a
// water-source heat pump's entering water (70, a water loop's), an air-source unit's outdoor
// air (47, the standard rating point) for every other source. Each way a system is made (a
// type's template, a change of source, a translated system) starts its units here, inside the
// limits their equipment views take (40 to 95 °F entering water, 40 to 60 °F outdoor air).
float TerminalHeatingDesignTemperature(HeatSource source);

// A zone: its record, with the space slots kept within the zone's limit of spaces.
class ZoneData {
    M44_RECORD_BODY(ZoneData, M44_ZONE_FIELDS)
    static constexpr int kMaxSpaces = 50;
    // The input report's names for the same-for-all switches: the same stored values.
    M44_FIELD_ALIAS(TerminalsSameForAllZones, TerminalSameForAllZones)
    M44_FIELD_ALIAS(HeatingUnitsSameForAllZones, HeatingUnitSameForAllZones)
    // The zone's space entries 1..kMaxSpaces (space index, multiplier); entry k at [k - 1].
    std::vector<std::pair<std::int16_t, std::int16_t>> Spaces() const;
    // The calculators walk slots 1..SpaceCount, while the editors write slots: moves the
    // filled slots (space index not 0) to the front in their order, clears the vacated ones
    // (index and multiplier 0) and sets SpaceCount to the number filled, which it returns.
    int CompactSpaces();
    // The zone's terminal heating unit as a unit of heat source `source` starts: a heat pump's
    // design point (an air-source unit's outdoor air, a water-source unit's entering water,
    // in °F), capacities empty for the simulation to ask, the cutoff and efficiencies of a
    // new unit. A new system and a change of source both start here.
    void SetTerminalHeatingDefaults(HeatSource source);
};

// Unmet-load hours of the system's heating and cooling units (unit 1..6) by month (1..12).
class UnmetLoadStatistics {
    M44_RECORD_BODY(UnmetLoadStatistics, M44_UNMET_LOAD_FIELDS)
    static constexpr int kUnits = 6;
    // The units by number: 1 precool (vent cooling), 2 preheat (vent heating), 3 central
    // cooling, 4 central heating, 5 terminal cooling, 6 terminal heating.
    static constexpr bool IsHeatingUnit(int unit) { return unit % 2 == 0; }
    // The role a unit plays, as every report titles it: one system may hold two units of the
    // same kind (a precool and a central air-cooled DX unit), which only the role tells apart.
    // A terminal-unit system's units 1 and 2 treat its outdoor air.
    static const char* RoleName(int unit, bool terminalUnits);
    // Whether the hours unit `unit`'s compressor is locked out below its cutoff count short
    // where a zone it cools is left above its range then (a zone unmet cooling load): a
    // locked-out compressor is off by its control, not short of capacity, and its hours count
    // sufficient, but a zone it left warm is an hour it did not meet, unless a cooling coil
    // after it carries the cooling then. So for the central and terminal cooling units, and
    // for a precool (vent cooling) unit with no cooling coil after it.
    static bool LockoutCountsShort(int unit, const AirSystemData& sys);
    // The array position of a unit and month, for the four hour counters; error 9 outside.
    static int At(int unit, int month);
    // The hours a unit was short at array position `at` (At): the three bands of a shortfall,
    // the one count every report and note of a unit's short hours reads.
    double HoursShort(int at) const {
        return static_cast<double>(HoursShort0To5(at)) + HoursShort5To10(at) + HoursShortOver10(at);
    }
    void Clear() { rec_.Reset(); }
    void Reset() { Clear(); }
};

#undef M44_AIR_PART
#undef M44_MONTH_PATTERN

}  // namespace m44::items
