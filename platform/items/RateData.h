// Utility rates: electric and fuel, each kind in its own file and table.
#pragma once

#include "platform/items/RateKinds.h"
#include "platform/items/RecordItem.h"

namespace m44::items {

namespace field_types {
using RateTypeKind = KindField<::m44::RateType>;
using EnergyChargeTypeKind = KindField<::m44::EnergyChargeType, FieldType::Integer>;
using DemandUnitsKind = KindField<::m44::DemandUnits, FieldType::Integer>;
using EnergyStepTypeKind = KindField<::m44::EnergyStepType, FieldType::Integer>;
using EnergyBlockUnitsKind = KindField<::m44::EnergyBlockUnits, FieldType::Integer>;
}  // namespace field_types

// Season codes 1..4 (4 all seasons), period codes 1..5 (5 all periods). RateType 1 simple,
// 2 complex; EnergyChargeType 1 standard, 2 compound. Energy and demand charge rows 1..14
// (used rows first); demand clauses 1..2. TaxRate and DemandMultiplier in percent. A new rate
// is a simple flat rate with all months in season 1.
#define M44_RATE_FIELDS(X)                                        \
    X(TODSchedule, Integer, 0, 0, 0, 32767, 1)                    \
    X(Currency, Text, 0, 0, 0, 16, 1)                             \
    X(EnergyUnits, Text, 0, 0, 0, 16, 1)                          \
    X(RateType, RateTypeKind, 0, 1, 1, 2, 1)                      \
    X(DemandUnits, DemandUnitsKind, 0, 0, 0, 32767, 1)            \
    X(EnergyConversion, Double, 0, 1.0, 0.0, 1.0e300, 1)          \
    X(FlatPrice, Double, 0, 0.0, 0.0, 1.0e300, 1)                 \
    X(CustomerCharge, Single, 0, 0.0, 0.0, 3.4e38, 1)             \
    X(MinimumCharge, Single, 0, 0.0, 0.0, 3.4e38, 1)              \
    X(TaxRate, Single, 0, 0.0, 0.0, 100.0, 1)                     \
    X(CO2Factor, Single, 0, 0.0, 0.0, 3.4e38, 1)                  \
    X(SO2Factor, Single, 0, 0.0, 0.0, 3.4e38, 1)                  \
    X(NOxFactor, Single, 0, 0.0, 0.0, 3.4e38, 1)                  \
    X(EmissionsAnalysis, Boolean, 0, 0, 0, 0, 1)                  \
    X(SeasonalScheduling, Boolean, 0, 0, 0, 0, 1)                 \
    X(TODScheduling, Boolean, 0, 0, 0, 0, 1)                      \
    X(MonthSeason, Integer, 0, 1, 1, 4, 12)                       \
    X(EnergyChargeType, EnergyChargeTypeKind, 0, 1, 1, 2, 1)      \
    X(EnergyClauseID, Integer, 0, 0, 0, 32767, 1)                 \
    X(EnergyChargeUsed, Boolean, 0, 0, 0, 0, 14)                  \
    X(EnergyStepType, EnergyStepTypeKind, 0, 1, 0, 32767, 14)     \
    X(EnergySeason, Integer, 0, 4, 1, 4, 14)                      \
    X(EnergyPeriod, Integer, 0, 5, 1, 5, 14)                      \
    X(EnergyBlockUnits, EnergyBlockUnitsKind, 0, 0, 0, 32767, 14) \
    X(EnergyBlockSize, Double, 0, 0.0, 0.0, 1.0e300, 14)          \
    X(EnergyPrice, Double, 0, 0.0, 0.0, 1.0e300, 14)              \
    X(DemandChargeUsed, Boolean, 0, 0, 0, 0, 14)                  \
    X(DemandSeason, Integer, 0, 4, 1, 4, 14)                      \
    X(DemandPeriod, Integer, 0, 5, 1, 5, 14)                      \
    X(DemandClauseID, Integer, 0, 0, 0, 32767, 14)                \
    X(DemandBlockSize, Double, 0, 0.0, 0.0, 1.0e300, 14)          \
    X(DemandPrice, Double, 0, 0.0, 0.0, 1.0e300, 14)              \
    X(RatchetClause, Boolean, 0, 0, 0, 0, 2)                      \
    X(TrailingWindowClause, Boolean, 0, 0, 0, 0, 2)               \
    X(MinimumDemandClause, Boolean, 0, 0, 0, 0, 2)                \
    X(DemandMultiplierClause, Boolean, 0, 0, 0, 0, 2)             \
    X(PowerFactorClause, Boolean, 0, 0, 0, 0, 2)                  \
    X(RatchetMultiplier, Integer, 0, 0, 0, 32767, 2)              \
    X(WindowMultiplier, Integer, 0, 0, 0, 32767, 2)               \
    X(DemandMultiplier, Integer, 0, 100, 0, 32767, 2)             \
    X(PeakingMonthStart, Integer, 0, 1, 1, 12, 2)                 \
    X(PeakingMonthStop, Integer, 0, 12, 1, 12, 2)                 \
    X(AppliesMonthStart, Integer, 0, 1, 1, 12, 2)                 \
    X(AppliesMonthStop, Integer, 0, 12, 1, 12, 2)                 \
    X(WindowMonths, Integer, 0, 11, 1, 12, 2)                     \
    X(MultiplierSeason, Integer, 0, 4, 1, 4, 2)                   \
    X(MultiplierPeriod, Integer, 0, 5, 1, 5, 2)                   \
    X(MinimumDemand, Single, 0, 0.0, 0.0, 3.4e38, 2)              \
    X(PowerFactorMultiplier, Single, 0, 0.0, 0.0, 3.4e38, 2)

class RateData : public ItemObject<RateData> {
    M44_RECORD_BODY(RateData, M44_RATE_FIELDS)
    M44_SINGLE_RECORD_IO
    RateData() : ItemObject(catElectricRate) {}

    static constexpr int kChargeRows = 14, kClauses = 2, kSeasons = 4, kPeriods = 5;

    // Until it is set, the kind follows the data file's name.
    ::m44::RateKind RateKind() const;
    void SetRateKind(::m44::RateKind kind);

  protected:
    std::vector<db::Value> Summary() const override { return {}; }
    std::string DefaultName() const override;
    int CurrentCategory() const override {
        return RateKind() == ::m44::RateKind::Fuel ? catFuelRate : catElectricRate;
    }
    void BeforeSave() override;
    std::vector<LinkRows> Links() const override;

  private:
    std::int16_t kind_ = -1;  // -1: not set
};

}  // namespace m44::items
