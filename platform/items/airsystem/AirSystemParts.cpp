// The field tables of an air system's parts.
#include "platform/items/airsystem/AirSystemParts.h"

#include "platform/items/HourlySeries.h"
#include "platform/items/OutputCatalog.h"
#include "platform/runtime/Error.h"

namespace m44::items {

M44_RECORD_SCHEMA(AirSystemGeneral, M44_AIR_GENERAL_FIELDS)
M44_RECORD_SCHEMA(CoolingCoilData, M44_COOLING_COIL_FIELDS)
M44_RECORD_SCHEMA(HeatingCoilData, M44_HEATING_COIL_FIELDS)
M44_RECORD_SCHEMA(VentilationData, M44_VENTILATION_FIELDS)
M44_RECORD_SCHEMA(VentReclaimData, M44_VENT_RECLAIM_FIELDS)
M44_RECORD_SCHEMA(EconomizerData, M44_ECONOMIZER_FIELDS)
M44_RECORD_SCHEMA(PreconditioningCoilData, M44_PRECONDITIONING_COIL_FIELDS)
M44_RECORD_SCHEMA(HumidifierData, M44_HUMIDIFIER_FIELDS)
M44_RECORD_SCHEMA(DehumidifierData, M44_DEHUMIDIFIER_FIELDS)
M44_RECORD_SCHEMA(FanData, M44_FAN_FIELDS)
M44_RECORD_SCHEMA(SupplyDuctData, M44_SUPPLY_DUCT_FIELDS)
M44_RECORD_SCHEMA(ReturnPlenumData, M44_RETURN_PLENUM_FIELDS)
M44_RECORD_SCHEMA(SafetyFactorsData, M44_SAFETY_FACTORS_FIELDS)
M44_RECORD_SCHEMA(SystemSizingData, M44_SYSTEM_SIZING_FIELDS)
M44_RECORD_SCHEMA(ZoneComponentsData, M44_ZONE_COMPONENTS_FIELDS)
M44_RECORD_SCHEMA(ZoneSizingData, M44_ZONE_SIZING_FIELDS)
M44_RECORD_SCHEMA(EquipmentLoadSummary, M44_EQUIPMENT_LOAD_FIELDS)
M44_RECORD_SCHEMA(MiscComponentsData, M44_MISC_COMPONENTS_FIELDS)
M44_RECORD_SCHEMA(ZoneTempStatistics, M44_ZONE_TEMP_FIELDS)
M44_RECORD_SCHEMA(ZoneData, M44_ZONE_FIELDS)
M44_RECORD_SCHEMA(UnmetLoadStatistics, M44_UNMET_LOAD_FIELDS)

bool MonthInPattern(int pattern, int month) {
    if (month < 1 || month > 12) Raise(errSubscript, "MonthAvailable");
    return (pattern >> (month - 1) & 1) != 0;
}

int PatternWithMonth(int pattern, int month, bool on) {
    if (month < 1 || month > 12) Raise(errSubscript, "MonthAvailable");
    const int bit = 1 << (month - 1);
    return on ? (pattern | bit) : (pattern & ~bit & kAllMonths);
}

bool AirSystemGeneral::SetOutputFlags(long loopBoilerFuel) {
    if (!outputs_ || !owner_) return false;
    const std::vector<int> ids = AirSystemOutputIds(*owner_, loopBoilerFuel);
    if (ids.size() > 500) return false;  // the list's capacity
    TakeOutputList(*this, *outputs_, ids, held_);
    return true;
}

int AirSystemGeneral::OutputPosition(int id) const {
    const int n = OutputCount();
    for (int i = 1; i <= n; ++i)
        if (OutputFlag(i) == id) return i;
    return 0;
}

void ZoneTempStatistics::Clear() {
    rec_.Reset();
    SetOccMaxTemp(kNoHoursMax);
    SetUnoccMaxTemp(kNoHoursMax);
    SetOccMinTemp(kNoHoursMin);
    SetUnoccMinTemp(kNoHoursMin);
}

std::vector<std::pair<std::int16_t, std::int16_t>> ZoneData::Spaces() const {
    std::vector<std::pair<std::int16_t, std::int16_t>> v;
    v.reserve(kMaxSpaces);
    for (int k = 1; k <= kMaxSpaces; ++k) v.emplace_back(SpaceIndex(k), SpaceMultiplier(k));
    return v;
}

int ZoneData::CompactSpaces() {
    int filled = 0;
    for (int k = 1; k <= kMaxSpaces; ++k) {
        const std::int16_t index = SpaceIndex(k);
        if (index == 0) continue;
        ++filled;
        if (filled == k) continue;
        SetSpaceIndex(index, filled);
        SetSpaceMultiplier(SpaceMultiplier(k), filled);
        SetSpaceIndex(0, k);
        SetSpaceMultiplier(0, k);
    }
    if (SpaceCount() != filled) SetSpaceCount(static_cast<std::int16_t>(filled));
    return filled;
}

float TerminalHeatingDesignTemperature(HeatSource source) {
    return source == HeatSource::WaterSourceHeatPump ? 70.0f : 47.0f;
}

void ZoneData::SetTerminalHeatingDefaults(HeatSource source) {
    SetTermUnitOption(0);
    SetTermHeatingDesignOAT(TerminalHeatingDesignTemperature(source));
    SetTermHeatingGrossCapacity(0);
    SetTermHeatingCompressorPower(0);
    SetTermHeatingOption(1);
    SetTermHeatingCutoffOAT(-15);
    SetTermCombustionCapacity(0);
    SetTermCombustionEfficiency(85);  // per cent
    SetTermMiscElectricPower(0);
}

}  // namespace m44::items
