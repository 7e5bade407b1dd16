// Utility bills of a synthetic meter profile against bills worked by hand.
#include "engines/plant_building/UtilityBill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engines/plant_building/BuildingEnergy.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/building/BuildingParts.h"
#include "platform/runtime/Error.h"

namespace m44::calc {
namespace {

// 1 January a Monday (as in 2001: 1 July is then a Sunday, July has 22 weekdays).
const YearCalendar kCal = MakeYearCalendar(1);

// Spreads one constant value over the hours of each month, so a month's consumption is that value
// times its hours: 100 gives 744 x 100 = 74,400 in January. The callback runs once per hour, so it
// should depend on the month alone.
std::vector<double> Profile(const std::function<double(int month)>& kwhOfMonth) {
    std::vector<double> v(8760);
    // The calendar arrays are indexed by hour of the year from 0, while the months they hold run
    // from 1 to 12.
    for (int h = 0; h < 8760; ++h) v[static_cast<std::size_t>(h)] = kwhOfMonth(kCal.month[h]);
    return v;
}

// A time-of-day schedule whose weekday hours from `peakStart` to 17:59 are period 1 and every
// other hour (weekend and holiday days included) period 4.
items::ScheduleData WeekdayPeakSchedule(int peakStart) {
    items::ScheduleData tod;
    tod.SetScheduleType(ScheduleKind::UtilityTimeOfDay);
    for (int h = 0; h < 24; ++h) {
        // Hour 17 is included because an hour is named by its start. A start of 12 gives six peak
        // hours and a start of 8 gives ten; the hand-worked bills depend on these counts.
        tod.SetHourlyValue(1, h, static_cast<std::int16_t>(h >= peakStart && h <= 17 ? 1 : 4));
        tod.SetHourlyValue(2, h, 4);
    }
    // Day indices 0 through 8 all get an assignment in each month, so no day type is left to a
    // default. Indices 1 to 5 are Monday to Friday; Saturday, Sunday (7) and holidays (8) fall to
    // day schedule 2, which is off-peak throughout.
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d <= 8; ++d)
            tod.SetAssignment(m, d, static_cast<std::int16_t>(d >= 1 && d <= 5 ? 1 : 2));
    return tod;
}

// Starting point for the complex tariffs below. It sets no charge row itself; callers add the rows
// they need.
items::RateData ComplexRate() {
    items::RateData r;
    r.New();
    r.SetRateType(m44::RateType::Complex);
    return r;
}

// Fills one energy block row. The defaults, season 4 and period 5, make the row apply in every
// month and to all hours whatever the schedule says. A size of 0 marks a block without an upper
// limit, which takes whatever the earlier rows left, so it belongs in the last row of a season and
// period.
void EnergyRow(items::RateData& r, int row, double size, double price, int season = 4,
               int period = 5) {
    r.SetEnergyChargeUsed(true, row);
    r.SetEnergyBlockSize(size, row);
    r.SetEnergyPrice(price, row);
    r.SetEnergySeason(static_cast<std::int16_t>(season), row);
    r.SetEnergyPeriod(static_cast<std::int16_t>(period), row);
}

TEST(UtilityBill, CalendarOfTheYear) {
    // daysInMonth is indexed from 1, so 2 is February, and 28 fixes the year at 365 days, or 8,760
    // hours.
    EXPECT_EQ(kCal.daysInMonth[2], 28);
    EXPECT_EQ(kCal.dayType[0], 1);         // Monday 1 January
    // January to June have 31 + 28 + 31 + 30 + 31 + 30 = 181 days, so this is the first hour of
    // July.
    EXPECT_EQ(kCal.dayType[181 * 24], 7);  // Sunday 1 July
    EXPECT_EQ(kCal.month[8759], 12);
    EXPECT_EQ(kCal.dayOfMonth[8759], 31);
    EXPECT_EQ(MakeYearCalendar(0).dayType[0], 7);  // 0 and 7 both Sunday
    EXPECT_EQ(MakeYearCalendar(7).dayType[0], 7);
    bool holidays[365] = {};
    // The holiday flags are indexed by day of the year from 0, unlike the months.
    holidays[0] = true;
    // Index 5 is an hour, not a day: it is 05:00 on 1 January. The holiday flag therefore has to
    // reach every hour of its day and replace the Monday type 1 with 8.
    EXPECT_EQ(MakeYearCalendar(1, holidays).dayType[5], 8);
}

// Three declining energy blocks: 10,000 kWh at 0.12, the next 50,000 at 0.10, the rest at 0.08.
void DecliningBlocks(items::RateData& r) {
    // The rate type is set here because the tariff table hands its setup functions a rate fresh
    // from New(). For January's 74,400 kWh the rows give 10,000 x 0.12 + 50,000 x 0.10 + 14,400 x
    // 0.08 = 1,200 + 5,000 + 1,152 = 7,352.
    r.SetRateType(m44::RateType::Complex);
    EnergyRow(r, 1, 10000, 0.12);
    EnergyRow(r, 2, 50000, 0.10);
    EnergyRow(r, 3, 0, 0.08);
}

TEST(UtilityBill, TariffsAgainstHandBills) {
    const auto flat100 = Profile([](int) { return 100.0; });  // 74,400 kWh in January
    // One tariff with the expected parts of a single month's bill. Zero entries are checked too,
    // so a charge that turns up in the wrong part fails the case.
    struct Case {
        const char* what;
        std::function<void(items::RateData&)> setup;
        int month;
        // customer is the charge as billed, including any top-up to the minimum. In the minimum
        // charge case energy comes to 74.40, so 25.60 appears here to bring the total to 100,
        // although the rate sets no customer charge.
        double energy, demand, customer, taxes, total;
    };
    const std::vector<Case> cases = {
        {"flat simple rate with customer charge and tax",
         [](items::RateData& r) {
             r.SetFlatPrice(0.10);
             r.SetCustomerCharge(10.0f);
             // Tax applies to the customer charge as well as the energy: 5 % of 7,440 + 10 is
             // 372.50.
             r.SetTaxRate(5.0f);
         },
         1, 7440.00, 0.0, 10.0, 372.50, 7822.50},
        {"taxes 8.25 %", [](items::RateData& r) { r.SetFlatPrice(0.10), r.SetTaxRate(8.25f); }, 1,
         7440.00, 0.0, 0.0, 613.80, 8053.80},
        {"minimum charge",
         [](items::RateData& r) { r.SetFlatPrice(0.001), r.SetMinimumCharge(100.0f); }, 1, 74.40,
         0.0, 25.60, 0.0, 100.00},
        {"declining blocks, January", DecliningBlocks, 1, 7352.00, 0.0, 0.0, 0.0, 7352.00},
        {"declining blocks, February (67,200 kWh)", DecliningBlocks, 2, 6776.00, 0.0, 0.0, 0.0,
         6776.00},
        {"compound blocks: 200 kWh per kW of 100 kW",
         [](items::RateData& r) {
             r.SetRateType(m44::RateType::Complex);
             // Compound billing multiplies the block size by the month's demand. With 100 kW the
             // first block holds 200 x 100 = 20,000 kWh, costing 2,000; the remaining 54,400 kWh
             // at 0.05 cost 2,720.
             r.SetEnergyChargeType(m44::EnergyChargeType::Compound);
             EnergyRow(r, 1, 200, 0.10);
             EnergyRow(r, 2, 0, 0.05);
         },
         1, 4720.00, 0.0, 0.0, 0.0, 4720.00},
    };
    for (const Case& k : cases) {
        items::RateData r;
        r.New();
        k.setup(r);
        const auto bills = ComputeBills(r, nullptr, flat100, kCal, 90.0);
        // Bills are indexed by month from 1 to 12, so element 0 is not a month.
        const MonthBill& b = bills[static_cast<std::size_t>(k.month)];
        EXPECT_NEAR(b.energyCharge, k.energy, 0.005) << k.what;
        EXPECT_NEAR(b.demandCharge, k.demand, 0.005) << k.what;
        EXPECT_NEAR(b.customerCharge, k.customer, 0.005) << k.what;
        EXPECT_NEAR(b.taxes, k.taxes, 0.005) << k.what;
        EXPECT_NEAR(b.total, k.total, 0.005) << k.what;
        // Much tighter than the half-cent tolerance above: the parts must add up to the total
        // itself, so rounding one of them separately would fail here.
        EXPECT_NEAR(b.energyCharge + b.demandCharge + b.customerCharge + b.taxes, b.total, 1e-9);
    }
}

TEST(UtilityBill, SeasonalTimeOfDayEnergy) {
    // Summer (June..September) season 1: peak 12:00-18:00 on weekdays at 0.20, off-peak at
    // 0.08; winter season 2 at 0.09 for every hour.
    const items::ScheduleData tod = WeekdayPeakSchedule(12);
    items::RateData r = ComplexRate();
    r.SetSeasonalScheduling(true);
    r.SetTODScheduling(true);
    // Months 6 to 9 are the summer season, so July and January below exercise one season each.
    for (int m = 1; m <= 12; ++m)
        r.SetMonthSeason(static_cast<std::int16_t>(m >= 6 && m <= 9 ? 1 : 2), m);
    // Sizes of 0 leave these rows without block limits: each one prices all the consumption of its
    // own season and period.
    EnergyRow(r, 1, 0, 0.20, 1, 1);
    EnergyRow(r, 2, 0, 0.08, 1, 4);
    // Period 5 covers the whole month, so winter hours are priced alike even though the schedule
    // still splits them into periods 1 and 4.
    EnergyRow(r, 3, 0, 0.09, 2, 5);
    const auto bills = ComputeBills(r, &tod, Profile([](int) { return 100.0; }), kCal, 90.0);
    // July: 22 weekdays x 6 peak hours x 100 kWh = 13,200 kWh peak, 61,200 kWh off-peak.
    EXPECT_NEAR(bills[7].periodConsumption[1], 13200.0, 1e-6);
    EXPECT_NEAR(bills[7].periodConsumption[4], 61200.0, 1e-6);
    EXPECT_NEAR(bills[7].energyCharge, 13200 * 0.20 + 61200 * 0.08, 0.005);  // 7,536.00
    EXPECT_NEAR(bills[1].energyCharge, 74400 * 0.09, 0.005);                 // 6,696.00

    // A charge on a period the schedule never gives is an error, not a bill of zero.
    items::RateData bad = r;
    // Added to a copy, so the valid rows stay in place and the new row is the sole difference. The
    // schedule gives only periods 1 and 4, so period 2 never occurs.
    EnergyRow(bad, 4, 0, 0.5, 1, 2);
    EXPECT_THROW(ComputeBills(bad, &tod, Profile([](int) { return 1.0; }), kCal, 90.0),
                 RuntimeError);
    // The same rule without any schedule: a charge limited to period 1 has no hours to apply to
    // when the schedule pointer is null.
    items::RateData noTod = ComplexRate();
    EnergyRow(noTod, 1, 0, 0.1, 4, 1);
    EXPECT_THROW(ComputeBills(noTod, nullptr, Profile([](int) { return 1.0; }), kCal, 90.0),
                 RuntimeError);
}

TEST(UtilityBill, DemandChargesWithTheirClauses) {
    // 100 kW every hour, 200 kW in July; $10 per billed kW.
    const auto profile = Profile([](int m) { return m == 7 ? 200.0 : 100.0; });
    // Builds a rate with a single demand row and then lets the caller adjust it. The adjustment
    // runs last so that it can override the settings made here, as the case without a clause does
    // when it puts the clause ID back to 0.
    auto demandRate = [](auto clause) {
        items::RateData r = ComplexRate();
        r.SetDemandChargeUsed(true, 1);
        r.SetDemandPrice(10.0, 1);
        r.SetDemandClauseID(1, 1);
        clause(r);
        return r;
    };
    struct Case {
        const char* what;
        items::RateData rate;
        double january, july;
    } cases[] = {
        {"no clause", demandRate([](items::RateData& r) { r.SetDemandClauseID(0, 1); }), 1000,
         2000},
        {"ratchet 80 % of the June..September peak", demandRate([](items::RateData& r) {
             // The ratchet sets a floor of 80 % of July's 200 kW, or 160 kW. January is raised to
             // it although the peak comes later in the year, while July's own 200 kW already
             // exceeds it.
             r.SetRatchetClause(true, 1);
             r.SetRatchetMultiplier(80, 1);
             r.SetPeakingMonthStart(6, 1);
             r.SetPeakingMonthStop(9, 1);
         }),
         1600, 2000},
        {"minimum demand 150 kW", demandRate([](items::RateData& r) {
             // The minimum is a floor, not an addition: January's 100 kW becomes 150 kW, and July
             // stays at 200 kW.
             r.SetMinimumDemandClause(true, 1);
             r.SetMinimumDemand(150.0f, 1);
         }),
         1500, 2000},
        {"demand multiplier 110 %", demandRate([](items::RateData& r) {
             r.SetDemandMultiplierClause(true, 1);
             r.SetDemandMultiplier(110, 1);
         }),
         1100, 2200},
        {"power factor 90 % billed at 95 %", demandRate([](items::RateData& r) {
             // Demand is scaled by the ratio of the billed to the actual power factor: 100 kW x 95
             // / 90 = 105.56 kW, or $1,055.56 in January.
             r.SetPowerFactorClause(true, 1);
             r.SetPowerFactorMultiplier(95.0f, 1);
         }),
         1000 * 95.0 / 90.0, 2000 * 95.0 / 90.0},
        {"trailing window: 75 % of the last 11 months", demandRate([](items::RateData& r) {
             // The window wraps round the year: the 11 months before January are February to
             // December of the same profile. They include July, so January is billed at 75 % of
             // 200 = 150 kW. July keeps its own 200 kW.
             r.SetTrailingWindowClause(true, 1);
             r.SetWindowMultiplier(75, 1);
             r.SetWindowMonths(11, 1);
         }),
         1500, 2000},
    };
    for (const Case& k : cases) {
        // The final argument is the power factor in percent, the 90 that the power factor case
        // divides by.
        const auto bills = ComputeBills(k.rate, nullptr, profile, kCal, 90.0);
        EXPECT_NEAR(bills[1].demandCharge, k.january, 0.005) << k.what;
        EXPECT_NEAR(bills[7].demandCharge, k.july, 0.005) << k.what;
        // The metered maximum stays as measured whatever the clause does; the 110 % multiplier
        // bills 220 kW, yet 200 is reported here.
        EXPECT_DOUBLE_EQ(bills[7].periodMaxDemand[5], 200.0) << k.what;
        // All July hours tie at 200 kW, so the first one must be kept: day 1, hour 0.
        EXPECT_EQ(bills[7].maxDemandDay[5], 1) << k.what;
        EXPECT_EQ(bills[7].maxDemandHour[5], 0) << k.what;
    }
}

TEST(UtilityBill, BillingDemandOnlyWhereTheRateBillsDemand) {
    // Weekdays 12:00-17:59 peak (period 1), every other hour off-peak (period 4). The meter
    // draws 50 kW in peak hours and 20 kW otherwise, 80 kW in July.
    const items::ScheduleData tod = WeekdayPeakSchedule(12);
    std::vector<double> load(8760);
    for (int h = 0; h < 8760; ++h) {
        // Has to select the same hours as WeekdayPeakSchedule(12), or the loads would land in the
        // wrong periods. Testing for 5 or less is enough because the calendar gives Sunday as 7,
        // not 0.
        const bool peak = kCal.dayType[h] <= 5 && kCal.hour[h] >= 12 && kCal.hour[h] <= 17;
        // The 80 kW applies to July's peak hours only; its off-peak hours stay at 20 kW like the
        // rest of the year.
        load[static_cast<std::size_t>(h)] = kCal.month[h] == 7 && peak ? 80.0 : peak ? 50.0 : 20.0;
    }
    auto touRate = [] {
        items::RateData r = ComplexRate();
        r.SetTODScheduling(true);
        EnergyRow(r, 1, 0, 0.20, 4, 1);
        EnergyRow(r, 2, 0, 0.08, 4, 4);
        return r;
    };
    struct Case {
        const char* what;
        items::RateData rate;
        // Element 0 is a filler that lets the periods index the array directly; the loop below
        // compares 1 to 5.
        std::array<double, 6> january;  // billing demand by period [1..5]
    };
    items::RateData flat;
    flat.New();
    flat.SetFlatPrice(0.1);
    items::RateData peakDemand = touRate();
    peakDemand.SetDemandChargeUsed(true, 1);
    peakDemand.SetDemandPrice(10.0, 1);
    peakDemand.SetDemandPeriod(1, 1);
    // With no clause in force the billed demand is simply the metered peak of period 1: 50 kW in
    // January.
    peakDemand.SetDemandClauseID(0, 1);
    items::RateData compound = ComplexRate();
    // This rate has no demand charge, but its first block is 200 kWh per kW, so the month's 50 kW
    // still enters the bill and must be reported as billing demand. It sets that block at 10,000
    // kWh.
    compound.SetEnergyChargeType(m44::EnergyChargeType::Compound);
    EnergyRow(compound, 1, 200, 0.10);
    EnergyRow(compound, 2, 0, 0.05);
    const std::vector<Case> cases = {
        {"simple rate", flat, {0, 0, 0, 0, 0, 0}},
        {"time-of-use energy charges alone", touRate(), {0, 0, 0, 0, 0, 0}},
        {"demand charge on the peak period", peakDemand, {0, 50, 0, 0, 0, 0}},
        {"compound blocks on the whole month", compound, {0, 0, 0, 0, 0, 50}},
    };
    for (const Case& k : cases) {
        // The schedule is passed to every rate, including those that do not use it, so its mere
        // presence must not produce billing demand.
        const auto bills = ComputeBills(k.rate, &tod, load, kCal, 90.0);
        for (int p = 1; p <= 5; ++p)
            EXPECT_DOUBLE_EQ(bills[1].periodDemand[static_cast<std::size_t>(p)],
                             k.january[static_cast<std::size_t>(p)])
                << k.what << ", period " << p;
        // The metered maxima are reported whatever the rate bills.
        EXPECT_DOUBLE_EQ(bills[7].periodMaxDemand[5], 80.0) << k.what;
    }
    // July's peak demand is billed at 80 kW: $800 on top of the energy.
    EXPECT_DOUBLE_EQ(ComputeBills(peakDemand, &tod, load, kCal, 90.0)[7].periodDemand[1], 80.0);
    // Energy is left out of this figure: 80 kW x $10 is the demand part alone.
    EXPECT_NEAR(ComputeBills(peakDemand, &tod, load, kCal, 90.0)[7].demandCharge, 800.0, 1e-9);
}

// A customer charge is a fixed charge per month: every month of the billing year carries
// it, gas or no gas, under every kind of rate a user can set (simple or complex, standard or
// compound blocks, seasons and time-of-day periods on or off, demand charges with a clause,
// a minimum charge and taxes).
TEST(UtilityBill, CustomerChargeInEveryMonthOfTheYearWhateverTheRate) {
    // Gas in the heating months only: 50 kBtu an hour from November to March, none else.
    auto heating = [](int m) { return m >= 11 || m <= 3; };
    const auto gas = Profile([&](int m) { return heating(m) ? 50.0 : 0.0; });
    // Weekdays 08:00-17:59 period 1, every other hour period 4.
    const items::ScheduleData tod = WeekdayPeakSchedule(8);
    struct Extra {
        const char* what;
        float minimum, tax;
    };
    const Extra extras[] = {{"no minimum, no tax", 0.0f, 0.0f},
                            {"8.25 % tax", 0.0f, 8.25f},
                            {"a minimum charge above the customer charge", 40.0f, 0.0f}};
    const float customer = 12.5f;
    // The same gas as the heating coil's (component 3) on the natural-gas meter.
    BuildingEnergy building;
    // The building side must carry the same gas as the billed profile, because the results filled
    // in below are made from both.
    for (int h = 0; h < YearCalendar::kHours; ++h)
        building.Add(3, 3, h, gas[static_cast<std::size_t>(h)]);
    int rates = 0;
    for (const RateType type : KindMembers<RateType>::members)
        for (const EnergyChargeType charge : KindMembers<EnergyChargeType>::members)
            for (const bool seasonal : {false, true})
                for (const bool timeOfDay : {false, true})
                    for (const bool demand : {false, true})
                        for (const Extra& extra : extras) {
                            const bool complex = type == RateType::Complex;
                            // A simple rate has one price and nothing else to set.
                            if (!complex && (charge != EnergyChargeType::Standard || seasonal ||
                                             timeOfDay || demand))
                                continue;
                            items::RateData r;
                            r.New();
                            r.SetRateKind(m44::RateKind::Fuel);
                            r.SetRateType(type);
                            r.SetFlatPrice(0.9);
                            r.SetCustomerCharge(customer);
                            r.SetMinimumCharge(extra.minimum);
                            r.SetTaxRate(extra.tax);
                            if (complex) {
                                r.SetEnergyChargeType(charge);
                                r.SetSeasonalScheduling(seasonal);
                                r.SetTODScheduling(timeOfDay);
                                // The rows below use season 4, so they price every month whether
                                // its season is 3 or 1. Turning seasons on should therefore leave
                                // no month without a price.
                                for (int m = 1; m <= 12; ++m)
                                    r.SetMonthSeason(
                                        static_cast<std::int16_t>(seasonal && heating(m) ? 3 : 1),
                                        m);
                                // With time of day on, rows 1 and 2 form the blocks of period 1
                                // and a third row prices period 4, so both periods of the schedule
                                // are covered. Otherwise the two blocks apply to the whole month.
                                const int period = timeOfDay ? 1 : 5;
                                EnergyRow(r, 1, 100, 1.10, 4, period);
                                EnergyRow(r, 2, 0, 0.80, 4, period);
                                if (timeOfDay) EnergyRow(r, 3, 0, 0.60, 4, 4);
                                if (demand) {
                                    // Billed on the metered peak, with a ratchet that carries
                                    // the winter's peak into the months without gas.
                                    r.SetDemandChargeUsed(true, 1);
                                    r.SetDemandPrice(2.0, 1);
                                    r.SetDemandSeason(4, 1);
                                    r.SetDemandPeriod(5, 1);
                                    r.SetDemandClauseID(1, 1);
                                    r.SetRatchetClause(true, 1);
                                    r.SetRatchetMultiplier(50, 1);
                                    // The start month is after the stop month on purpose: the
                                    // peaking season runs from November through December into
                                    // March.
                                    r.SetPeakingMonthStart(11, 1);
                                    r.SetPeakingMonthStop(3, 1);
                                }
                            }
                            const std::string what =
                                std::string(complex ? "complex" : "simple") +
                                (charge == EnergyChargeType::Compound ? ", compound" : "") +
                                (seasonal ? ", seasonal" : "") +
                                (timeOfDay ? ", time of day" : "") +
                                (demand ? ", demand with ratchet" : "") + ", " + extra.what;
                            const auto bills =
                                ComputeBills(r, timeOfDay ? &tod : nullptr, gas, kCal, 90.0);
                            ++rates;
                            double year = 0.0;
                            for (int m = 1; m <= 12; ++m) {
                                const MonthBill& b = bills[static_cast<std::size_t>(m)];
                                const double subtotal =
                                    b.energyCharge + b.demandCharge + b.customerCharge;
                                // The customer charge, raised to the minimum where the bill
                                // would fall below it.
                                const double expected = std::max<double>(
                                    customer, extra.minimum - b.energyCharge - b.demandCharge);
                                // With a minimum of 40, a month without gas or demand charge shows
                                // 40 here. With the ratcheted demand of $50 the difference is 40 -
                                // 50 = -10, so the charge stays at 12.50.
                                EXPECT_NEAR(b.customerCharge, expected, 1e-4)
                                    << what << ", month " << m;
                                // The tax is taken on the subtotal, which already includes any
                                // top-up to the minimum.
                                EXPECT_NEAR(b.total, subtotal * (1.0 + extra.tax * 0.01), 1e-6)
                                    << what << ", month " << m;
                                // These months show that the customer charge does not depend on
                                // consumption. Without gas the energy part is exactly zero, and
                                // only the ratchet can leave a demand charge.
                                if (!heating(m)) {
                                    EXPECT_EQ(b.consumption, 0.0) << what << ", month " << m;
                                    EXPECT_EQ(b.energyCharge, 0.0) << what << ", month " << m;
                                    // 50 % of the winter's 50 kBtu/h peak at $2.
                                    EXPECT_NEAR(b.demandCharge, demand ? 50.0 : 0.0, 1e-9)
                                        << what << ", month " << m;
                                }
                                year += b.customerCharge;
                            }
                            // A lower bound rather than an equality, because the minimum charge
                            // can raise some months above 12.50.
                            EXPECT_GE(year, 12 * customer - 1e-3) << what;
                            // The building's results carry each month's bill as billed: the
                            // billing details' customer charges and the month's gas cost.
                            std::array<MeterBilling, 9> meters{};
                            // Index 3 is the natural-gas meter, matching the meter in building.Add
                            // and in the result lookups below. The other meters stay unbilled.
                            meters[3].billed = true;
                            meters[3].bills = bills;
                            items::BuildingResults res;
                            items::HourlySeries profiles;
                            FillBuildingResults(building, meters, 33.0, 0, 0, 0, res, profiles);
                            for (int m = 1; m <= 12; ++m) {
                                const MonthBill& b = bills[static_cast<std::size_t>(m)];
                                EXPECT_NEAR(
                                    res.BillingCustomerCharge(items::BuildingResults::MM(3, m)),
                                    b.customerCharge, 1e-3)
                                    << what << ", month " << m;
                                // (kept in single precision)
                                EXPECT_NEAR(res.MonthlyEnergyCost(EnergyIndexOf(3, 3), m), b.total,
                                            1e-3 + 1e-6 * b.total)
                                    << what << ", month " << m;
                            }
                        }
    // Guards against combinations dropping out of the loops unnoticed. A simple rate counts once
    // and a complex one 2 x 2 x 2 x 2 = 16 times, each with three extras, making 51. A new rate or
    // charge type changes this number.
    EXPECT_EQ(rates, 3 * (1 + 2 * 2 * 2 * 2));
}

TEST(UtilityBill, MonthsAddUpToTheYearAndConversionApplies) {
    items::RateData r;
    r.New();
    r.SetFlatPrice(0.5);
    // At 100 kBtu an hour this makes exactly one therm per hour, so monthly consumption equals the
    // hours of the month and January costs 744 x 0.5 = 372.
    r.SetEnergyConversion(100.0);  // kBtu per therm
    const auto bills = ComputeBills(r, nullptr, Profile([](int) { return 100.0; }), kCal, 90.0);
    double consumption = 0.0;
    for (int m = 1; m <= 12; ++m) consumption += bills[static_cast<std::size_t>(m)].consumption;
    EXPECT_NEAR(consumption, 8760.0, 1e-6);  // 876,000 kBtu = 8,760 therms
    EXPECT_NEAR(bills[1].total, 744.0 * 0.5, 0.005);

    // A rate without an energy content cannot turn site energy into its units.
    r.SetEnergyConversion(0.0);
    // The rate is the one that billed correctly above with only the conversion changed, so the
    // error can come from nothing else.
    EXPECT_THROW(ComputeBills(r, nullptr, Profile([](int) { return 100.0; }), kCal, 90.0),
                 RuntimeError);
}

}  // namespace
}  // namespace m44::calc
