// The parts of a building: its general data, the plants, systems, miscellaneous energy and
// meters it includes, and the annual results of its simulation.
#pragma once

#include "platform/items/FieldTable.h"
#include "platform/items/building/BuildingKinds.h"

namespace m44::items {

// Declares the three records of a building as field tables, which M44_RECORD_BODY expands into the
// classes below; the last column of a row is the field's element count. Results that vary by
// component, energy, meter, period or month are kept as flat arrays. The static index functions
// turn such a combination into one element number, and the accessors with several arguments read
// through them. The counts in the tables and the constants in the classes are written separately
// and have to be changed together.
#define M44_BUILDING_GENERAL_FIELDS(X) \
    X(Name, Text, 0, 0, 0, 32, 1)      \
    X(IsSimulated, Boolean, 0, 0, 0, 0, 1)

// Plants 1..100 and systems 1..250 (item index, 0 none, used ones first); miscellaneous
// energy items 1..10 (MiscEnergyType 1 electric .. 7); MeterRate by meter code 1..8 (2 unused);
// PowerFactor and GeneratingEfficiency in percent.
#define M44_BUILDING_DATA_FIELDS(X)                         \
    X(PlantIndex, Integer, 0, 0, 0, 32767, 100)             \
    X(SystemIndex, Integer, 0, 0, 0, 32767, 250)            \
    X(SystemMultiplier, Integer, 0, 0, 0, 32767, 250)       \
    X(MiscUsed, Boolean, 0, 0, 0, 0, 10)                    \
    X(MiscName, Text, 0, 0, 0, 32, 10)                      \
    X(MiscEnergyType, MiscEnergyKindField, 0, 1, 1, 7, 10)  \
    X(MiscPeakUse, Single, 0, 0.0, 0.0, 3.4e38, 10)         \
    X(MiscSchedule, Integer, 0, 0, 0, 32767, 10)            \
    X(MeterRate, Integer, 0, 0, 0, 32767, 8)                \
    X(PowerFactor, Single, 0, 90.0, 1.0, 100.0, 1)          \
    X(GeneratingEfficiency, Single, 0, 33.0, 1.0, 100.0, 1) \
    X(AdditionalFloorArea, Single, 1, 0.0, 0.0, 3.4e38, 1)

// Components 1..13, energy index 1..13, meter code 1..8, month 1..12, time-of-use period
// 1..5. Layouts: (component, month), (energy, month), (component, meter, month),
// (meter, month), (period, meter, month).
#define M44_BUILDING_RESULTS_FIELDS(X)                                  \
    X(CurrencySymbol, Text, 0, 0, 0, 8, 1)                              \
    X(EnergyUnits, Text, 0, 0, 0, 16, 8)                                \
    X(DemandUnits, Text, 0, 0, 0, 16, 8)                                \
    X(GrossFloorArea, Double, 1, 0.0, 0.0, 1.0e300, 1)                  \
    X(AnnualComponentCost, Single, 0, 0.0, -3.4e38, 3.4e38, 13)         \
    X(AnnualComponentSiteEnergy, Single, 0, 0.0, -3.4e38, 3.4e38, 13)   \
    X(AnnualComponentSourceEnergy, Single, 0, 0.0, -3.4e38, 3.4e38, 13) \
    X(AnnualEnergyCost, Single, 0, 0.0, -3.4e38, 3.4e38, 13)            \
    X(AnnualEnergyUse, Single, 0, 0.0, -3.4e38, 3.4e38, 13)             \
    X(AnnualSiteEnergy, Single, 0, 0.0, -3.4e38, 3.4e38, 13)            \
    X(AnnualSourceEnergy, Single, 0, 0.0, -3.4e38, 3.4e38, 13)          \
    X(AnnualCoolingCoilLoad, Double, 0, 0.0, -1.0e300, 1.0e300, 1)      \
    X(AnnualHeatingCoilLoad, Double, 0, 0.0, -1.0e300, 1.0e300, 1)      \
    X(AnnualCO2Emission, Double, 0, 0.0, -1.0e300, 1.0e300, 1)          \
    X(AnnualSO2Emission, Double, 0, 0.0, -1.0e300, 1.0e300, 1)          \
    X(AnnualNOxEmission, Double, 0, 0.0, -1.0e300, 1.0e300, 1)          \
    X(MonthlyComponentCost, Single, 0, 0.0, -3.4e38, 3.4e38, 156)       \
    X(MonthlyEnergyCost, Single, 0, 0.0, -3.4e38, 3.4e38, 156)          \
    X(MonthlyEnergyUseByType, Single, 0, 0.0, -3.4e38, 3.4e38, 156)     \
    X(MonthlyEnergyUse, Single, 0, 0.0, -3.4e38, 3.4e38, 1248)          \
    X(BillingEnergyCharge, Single, 0, 0.0, -3.4e38, 3.4e38, 96)         \
    X(BillingDemandCharge, Single, 0, 0.0, -3.4e38, 3.4e38, 96)         \
    X(BillingCustomerCharge, Single, 0, 0.0, -3.4e38, 3.4e38, 96)       \
    X(BillingTaxes, Single, 0, 0.0, -3.4e38, 3.4e38, 96)                \
    X(BillingTotalCharge, Single, 0, 0.0, -3.4e38, 3.4e38, 96)          \
    X(BillingConsumption, Single, 0, 0.0, -3.4e38, 3.4e38, 96)          \
    X(BillingAveragePrice, Single, 0, 0.0, -3.4e38, 3.4e38, 96)         \
    X(BillingPeriodConsumption, Single, 0, 0.0, -3.4e38, 3.4e38, 480)   \
    X(BillingPeriodDemand, Single, 0, 0.0, -3.4e38, 3.4e38, 480)        \
    X(BillingPeriodMaxDemand, Single, 0, 0.0, -3.4e38, 3.4e38, 480)     \
    X(BillingMaxDemandDay, Integer, 0, 0, 0, 31, 480)                   \
    X(BillingMaxDemandHour, Integer, 0, -1, -1, 23, 480)

// The table gives the name an empty default; BuildingObject::ResetFields puts the default building
// name in its place.
class BuildingGeneral {
    M44_RECORD_BODY(BuildingGeneral, M44_BUILDING_GENERAL_FIELDS)
};

// Fields of equal count are parallel arrays: element i of SystemIndex and SystemMultiplier
// concerns the same system, and element i of each Misc field the same item. The constants repeat
// the table's 100, 250 and 10, and BuildingObject loops up to them when it checks and links the
// entries.
class BuildingData {
    M44_RECORD_BODY(BuildingData, M44_BUILDING_DATA_FIELDS)
    static constexpr int kMaxPlants = 100, kMaxSystems = 250, kMiscItems = 10;
};

// The constants must multiply out to the table's counts. Raising kPeriods to 6 alone would allow 6
// x 8 x 12 = 576 combinations for fields that hold 480. BuildingObject also takes its number of
// hourly series from kMeters.
class BuildingResults {
    M44_RECORD_BODY(BuildingResults, M44_BUILDING_RESULTS_FIELDS)
    static constexpr int kComponents = 13, kEnergies = 13, kMeters = 8, kPeriods = 5;
    // For the fields of 13 x 12 = 156 elements laid out by component.
    static int CM(int component, int month) {
        return FieldIndex2(component, kComponents, month, 12, "BuildingResults");
    }
    // Has the same dimensions as CM, so using one in place of the other raises no range error; the
    // choice only says what the first number means.
    static int EM(int energy, int month) {
        return FieldIndex2(energy, kEnergies, month, 12, "BuildingResults");
    }
    // For the billing fields of 8 x 12 = 96 elements, one per meter and month.
    static int MM(int meter, int month) {
        return FieldIndex2(meter, kMeters, month, 12, "BuildingResults");
    }
    // Covers 13 x 8 x 12 = 1248 elements. The arguments are plain integers, so a swapped meter and
    // month go unnoticed while both are within 1..8.
    static int CMM(int component, int meter, int month) {
        return FieldIndex3(component, kComponents, meter, kMeters, month, 12, "BuildingResults");
    }
    // Covers 5 x 8 x 12 = 480 elements, including the day and hour of the maximum demand. That
    // hour defaults to -1, which keeps an unset element apart from hour 0.
    static int PMM(int period, int meter, int month) {
        return FieldIndex3(period, kPeriods, meter, kMeters, month, 12, "BuildingResults");
    }
    // Not recursive: the inner call has one argument and so picks the accessor generated from the
    // table. The other overloads below work the same way.
    float MonthlyComponentCost(int c, int month) const {
        return MonthlyComponentCost(CM(c, month));
    }
    float MonthlyEnergyCost(int e, int month) const { return MonthlyEnergyCost(EM(e, month)); }
    float MonthlyEnergyUseByType(int e, int month) const {
        return MonthlyEnergyUseByType(EM(e, month));
    }
    // Here c is a component, not an energy index, and each component has its own value per meter
    // and month.
    float MonthlyEnergyUse(int c, int meter, int month) const {
        return MonthlyEnergyUse(CMM(c, meter, month));
    }
    float BillingTotalCharge(int meter, int month) const {
        return BillingTotalCharge(MM(meter, month));
    }
    // The period comes first, before the meter, as in the table's layout.
    float BillingPeriodDemand(int p, int meter, int month) const {
        return BillingPeriodDemand(PMM(p, meter, month));
    }
    // Resets the values only. Whether results count as held is a flag in BuildingObject, which
    // ForgetBlobs clears along with this call.
    void Clear() { rec_.Reset(); }
};

}  // namespace m44::items
