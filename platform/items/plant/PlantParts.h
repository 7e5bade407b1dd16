// The parts of a plant: general data, configuration and distribution, served systems, design
// loads and load profile, unmet-load statistics; each described by one field list.
#pragma once

#include "platform/items/FieldTable.h"
#include "platform/items/plant/PlantKinds.h"

namespace m44::items {

// PlantType 1..10 (5 is not offered); OutputFlag: ids of the kept hourly outputs.
#define M44_PLANT_GENERAL_FIELDS(X)             \
    X(Name, Text, 0, 0, 0, 32, 1)               \
    X(PlantType, PlantTypeKind, 0, 1, 1, 10, 1) \
    X(IsSized, Boolean, 0, 0, 0, 0, 1)          \
    X(IsSimulated, Boolean, 0, 0, 0, 0, 1)      \
    X(OutputCount, Integer, 0, 0, 0, 200, 1)    \
    X(OutputFlag, Integer, 0, 0, 0, 32767, 200)

// Units (chillers or boilers) 1..12. PlantControl 1 sequenced, 3 with part-load chiller,
// 4 equal unloading (2, the part-load chiller at low loads, is read, not offered); TowerConfig 0
// tower per chiller, 1 shared; FreeCoolingType 0 strainer cycle, 1 plate-frame exchanger;
// DistributionType 1, 2, 3, 7, 8 (0 steam). Temperatures °F, flows gpm, heads ft of water; pump
// efficiencies, minimum flows and the pipe heat factor in percent (the plant editor's entries and
// the plant input report's figures). A steam plant stores fluid density and specific heat 0. The
// plant editor's limits are the table of PlantEditorLimits.h; a field it bounds holds any value the
// year can compute with (no negative head, efficiency or flow), so that a value another program
// stored past its editor's limits still loads for the run to name and the editor to show refused.
#define M44_PLANT_DATA_FIELDS(X)                              \
    X(UnitCount, Integer, 0, 1, 0, 12, 1)                     \
    X(PlantControl, PlantUnitControlKind, 0, 1, 1, 4, 1)      \
    X(DesignLWT, Single, 38, 44.0, 32.0, 250.0, 1)            \
    X(MaxLWT, Single, 38, 50.0, 32.0, 250.0, 1)               \
    X(TowerConfig, TowerArrangementKind, 0, 0, 0, 1, 1)       \
    X(FreeCooling, Boolean, 0, 0, 0, 0, 1)                    \
    X(FreeCoolingType, FreeCoolingMethodKind, 0, 1, 0, 1, 1)  \
    X(HXApproach, Single, 40, 5.0, 0.0, 50.0, 1)              \
    X(UnitName, Text, 0, 0, 0, 32, 12)                        \
    X(EquipmentIndex, Integer, 0, 0, 0, 32767, 12)            \
    X(TowerIndex, Integer, 0, 0, 0, 32767, 12)                \
    X(SharedTowerIndex, Integer, 0, 0, 0, 32767, 1)           \
    X(SteamSourceIndex, Integer, 0, 0, 0, 32767, 1)           \
    X(DistributionType, DistributionTypeKind, 0, 1, 0, 8, 1)  \
    X(CoilDeltaT, Single, 40, 10.0, 0.0, 3.4e38, 1)           \
    X(PipeHeatFactor, Single, 61, 0.0, 0.0, 3.4e38, 1)        \
    X(FluidName, Text, 0, 0, 0, 32, 1)                        \
    X(FluidDensity, Single, 23, 62.4, 0.0, 3.4e38, 1)         \
    X(FluidSpecHeat, Single, 37, 1.0, 0.0, 3.4e38, 1)         \
    X(PrimaryPumpFlow, Single, 14, 0.0, 0.0, 1000000.0, 12)   \
    X(PrimaryPumpHead, Single, 34, 40.0, 0.0, 3.4e38, 12)     \
    X(PrimaryPumpMechEff, Single, 61, 80.0, 0.0, 3.4e38, 12)  \
    X(PrimaryPumpElecEff, Single, 61, 94.0, 0.0, 3.4e38, 12)  \
    X(PrimaryCtlHead, Single, 34, 0.0, 0.0, 3.4e38, 1)        \
    X(PrimaryMinFlow, Single, 61, 100.0, 0.0, 3.4e38, 1)      \
    X(UnitMinFlow, Single, 61, 100.0, 0.0, 3.4e38, 1)         \
    X(PermitMaxCap, Boolean, 0, 0, 0, 0, 1)                   \
    X(SecondaryPumpFlow, Single, 14, 0.0, 0.0, 1000000.0, 1)  \
    X(SecondaryPumpHead, Single, 34, 60.0, 0.0, 3.4e38, 1)    \
    X(SecondaryPumpMechEff, Single, 61, 80.0, 0.0, 3.4e38, 1) \
    X(SecondaryPumpElecEff, Single, 61, 94.0, 0.0, 3.4e38, 1) \
    X(SecondaryCtlHead, Single, 34, 20.0, 0.0, 3.4e38, 1)     \
    X(SecondaryMinFlow, Single, 61, 100.0, 0.0, 3.4e38, 1)

// Served air systems 1..250: item index (0 an empty entry) and multiplier.
#define M44_PLANT_SYSTEMS_FIELDS(X)              \
    X(Count, Integer, 0, 0, 0, 250, 1)           \
    X(SystemIndex, Integer, 0, 0, 0, 32767, 250) \
    X(Multiplier, Integer, 0, 1, 0, 32767, 250)

// Design loads (MBH); PeakMonth 0 winter design, 1..12.
#define M44_PLANT_LOADS_FIELDS(X)                   \
    X(MaxLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 1) \
    X(PeakMonth, Long, 0, 0, 0, 12, 1)              \
    X(PeakHour, Integer, 0, 0, 0, 23, 1)            \
    X(FloorArea, Single, 1, 0.0, 0.0, 3.4e38, 1)    \
    X(SystemLoad, Single, 28, 0.0, -3.4e38, 3.4e38, 250)

// The design day of each month (month 1..12, hour 0..23).
#define M44_PLANT_LOAD_PROFILE_FIELDS(X)                  \
    X(OutdoorTemp, Single, 38, 0.0, -3.4e38, 3.4e38, 288) \
    X(Load, Single, 28, 0.0, -3.4e38, 3.4e38, 288)

// Hours by month 1..12.
#define M44_PLANT_UNMET_FIELDS(X)                       \
    X(HoursSufficient, Single, 0, 0.0, 0.0, 8784.0, 12) \
    X(HoursShort0To5, Single, 0, 0.0, 0.0, 8784.0, 12)  \
    X(HoursShort5To10, Single, 0, 0.0, 0.0, 8784.0, 12) \
    X(HoursShortOver10, Single, 0, 0.0, 0.0, 8784.0, 12)

class HourlySeries;

// The general part. SetOutputFlags builds the output list from the plant type (OutputCatalog:
// loads, and the energy of its chillers, towers, pumps and boilers by energy type) and
// prepares one hourly series per output; a series keeps its values when its id stays in the
// list. False when the part belongs to no plant.
class PlantGeneral {
    M44_RECORD_BODY(PlantGeneral, M44_PLANT_GENERAL_FIELDS)
    M44_FIELD_ALIAS(Sized, IsSized)
    PlantGeneral() = default;
    PlantGeneral(const PlantGeneral& o) : rec_(o.rec_) {}
    PlantGeneral& operator=(const PlantGeneral& o) {
        rec_ = o.rec_;
        return *this;
    }
    bool SetOutputFlags();

  private:
    friend class PlantObject;
    HourlySeries* outputs_ = nullptr;
    bool* held_ = nullptr;
};

class PlantData {
    M44_RECORD_BODY(PlantData, M44_PLANT_DATA_FIELDS)
    static constexpr int kMaxUnits = 12;
    // The names the plant reports use for the same members.
    M44_FIELD_ALIAS(ChillerCount, UnitCount)
    M44_FIELD_ALIAS(EquipmentCount, UnitCount)
    M44_FIELD_ALIAS(EquipmentTag, UnitName)
    M44_FIELD_ALIAS(ChillerTower, TowerIndex)
    M44_FIELD_ALIAS(SharedTower, SharedTowerIndex)
    M44_FIELD_ALIAS(SharedBoiler, SteamSourceIndex)
    M44_FIELD_ALIAS(TowerConfiguration, TowerConfig)
    M44_FIELD_ALIAS(TowerArrangement, TowerConfig)
    M44_FIELD_ALIAS(DesignLCHWT, DesignLWT)
    M44_FIELD_ALIAS(MaxLCHWT, MaxLWT)
    M44_FIELD_ALIAS(FluidSpecificHeat, FluidSpecHeat)
    M44_FIELD_ALIAS(PrimaryControlHead, PrimaryCtlHead)
    M44_FIELD_ALIAS(SecondaryControlHead, SecondaryCtlHead)
    M44_FIELD_ALIAS(PrimaryMinPumpFlow, PrimaryMinFlow)
    M44_FIELD_ALIAS(SecondaryMinPumpFlow, SecondaryMinFlow)
    M44_FIELD_ALIAS(MinEquipmentFlow, UnitMinFlow)
    M44_FIELD_ALIAS(PrimaryPumpMechEfficiency, PrimaryPumpMechEff)
    M44_FIELD_ALIAS(PrimaryPumpElecEfficiency, PrimaryPumpElecEff)
    M44_FIELD_ALIAS(SecondaryPumpMechEfficiency, SecondaryPumpMechEff)
    M44_FIELD_ALIAS(SecondaryPumpElecEfficiency, SecondaryPumpElecEff)
};

class PlantSystems {
    M44_RECORD_BODY(PlantSystems, M44_PLANT_SYSTEMS_FIELDS)
    static constexpr int kMaxSystems = 250;
};

class PlantLoads {
    M44_RECORD_BODY(PlantLoads, M44_PLANT_LOADS_FIELDS)
};

class PlantLoadProfile {
    M44_RECORD_BODY(PlantLoadProfile, M44_PLANT_LOAD_PROFILE_FIELDS)
    float OutdoorTemp(int month, int hour) const { return OutdoorTemp(At(month, hour)); }
    void SetOutdoorTemp(int month, int hour, float v) { SetOutdoorTemp(v, At(month, hour)); }
    float Load(int month, int hour) const { return Load(At(month, hour)); }
    void SetLoad(int month, int hour, float v) { SetLoad(v, At(month, hour)); }
    // Month 1..12, hour 0..23.
    static int At(int month, int hour) {
        return FieldIndex2(month, 12, hour + 1, 24, "PlantLoadProfile");
    }
};

class PlantUnmetLoadStatistics {
    M44_RECORD_BODY(PlantUnmetLoadStatistics, M44_PLANT_UNMET_FIELDS)
    // The hours of month 1..12 the plant was short: its three bands of a shortfall, the one
    // count every report and note of a plant's short hours reads.
    double HoursShort(int month) const {
        return static_cast<double>(HoursShort0To5(month)) + HoursShort5To10(month) +
               HoursShortOver10(month);
    }
    void Clear() { rec_.Reset(); }
};

}  // namespace m44::items
