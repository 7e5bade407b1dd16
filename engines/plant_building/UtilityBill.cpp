// Utility bills of one meter: the tariff elements of a complex rate or a simple flat price.
#include "engines/plant_building/UtilityBill.h"

#include <algorithm>
#include <string>

#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"

namespace m44::calc {

YearCalendar MakeYearCalendar(int janFirstDay, std::span<const bool> holidays) {
    YearCalendar c;
    // Day type of 1 January: Monday 1 .. Sunday 7.
    const int first = (janFirstDay % 7 == 0) ? 7 : janFirstDay % 7;
    int h = 0, doy = 0;
    for (int m = 1; m <= 12; ++m) {
        const int days = kMonthLengths[m - 1];
        c.daysInMonth[static_cast<std::size_t>(m)] = days;
        for (int d = 1; d <= days; ++d, ++doy) {
            int type = (first - 1 + doy) % 7 + 1;
            if (static_cast<std::size_t>(doy) < holidays.size() &&
                holidays[static_cast<std::size_t>(doy)])
                type = 8;
            for (int hr = 0; hr < 24; ++hr, ++h) {
                c.month[h] = static_cast<std::int8_t>(m);
                c.dayOfMonth[h] = static_cast<std::int8_t>(d);
                c.hour[h] = static_cast<std::int8_t>(hr);
                c.dayType[h] = static_cast<std::int8_t>(type);
            }
        }
    }
    return c;
}

namespace {

bool MonthInRange(int m, int start, int stop) {
    return start <= stop ? (m >= start && m <= stop) : (m >= start || m <= stop);
}

// Charges a quantity through successive blocks (size 0: the rest); sizes and prices by row.
template <class SizeOf, class PriceOf>
double BlockCharge(double quantity, std::span<const int> rows, SizeOf sizeOf, PriceOf priceOf) {
    double left = quantity, charge = 0.0;
    for (int r : rows) {
        if (left <= 0.0) break;
        const double size = sizeOf(r);
        const double take = size > 0.0 ? std::min(left, size) : left;
        charge += take * priceOf(r);
        left -= take;
    }
    return charge;
}

}  // namespace

namespace {

using Bills = std::array<MonthBill, 13>;

// The period (1..4) of every hour from a rate's time-of-day schedule (0 without one) and which
// periods occur.
struct HourPeriods {
    std::array<std::int8_t, YearCalendar::kHours> period{};
    std::array<bool, 6> seen{};
};

HourPeriods PeriodsOfHours(const items::ScheduleData* tod, const YearCalendar& cal, bool timeOfDay,
                           const std::string& name) {
    HourPeriods hp;
    if (!timeOfDay) return hp;
    if (!tod) Raise(0, name + " schedules by time of day but its schedule is missing.");
    for (int h = 0; h < YearCalendar::kHours; ++h) {
        const int profile = tod->Assignment(cal.month[h], cal.dayType[h]);
        const int p = tod->HourlyValue(profile, cal.hour[h]);
        if (p < 1 || p > 4)
            Raise(0, name + ": its time-of-day schedule gives a period outside 1 to 4.");
        hp.period[h] = static_cast<std::int8_t>(p);
        hp.seen[static_cast<std::size_t>(p)] = true;
    }
    return hp;
}

// Metered consumption and demand by month and period (5: the whole month), in billing units.
void MeterMonths(Bills& bills, std::span<const double> hourly, double perUnit,
                 const YearCalendar& cal, const HourPeriods& hp) {
    for (int h = 0; h < YearCalendar::kHours; ++h) {
        const double v = hourly[static_cast<std::size_t>(h)] / perUnit;
        MonthBill& b = bills[static_cast<std::size_t>(cal.month[h])];
        b.consumption += v;
        for (int p : {static_cast<int>(hp.period[h]), 5}) {
            if (p == 0) continue;
            const auto i = static_cast<std::size_t>(p);
            b.periodConsumption[i] += v;
            if (v > b.periodMaxDemand[i] || b.maxDemandHour[i] < 0) {
                b.periodMaxDemand[i] = v;
                b.maxDemandDay[i] = cal.dayOfMonth[h];
                b.maxDemandHour[i] = cal.hour[h];
            }
        }
    }
}

// Billed demand of period p in month m after the clause of a demand row.
double BilledDemand(const items::RateData& rate, const Bills& bills, int m, int p, int clause,
                    double powerFactor) {
    const auto pi = static_cast<std::size_t>(p);
    double d = bills[static_cast<std::size_t>(m)].periodMaxDemand[pi];
    if (clause < 1 || clause > items::RateData::kClauses) return d;
    const int k = clause;
    // The simulated year stands for every year: last year's months are this year's.
    if (rate.RatchetClause(k) &&
        MonthInRange(m, rate.AppliesMonthStart(k), rate.AppliesMonthStop(k))) {
        double peak = 0.0;
        for (int q = 1; q <= 12; ++q)
            if (MonthInRange(q, rate.PeakingMonthStart(k), rate.PeakingMonthStop(k)))
                peak = std::max(peak, bills[static_cast<std::size_t>(q)].periodMaxDemand[pi]);
        d = std::max(d, peak * rate.RatchetMultiplier(k) * 0.01);
    }
    if (rate.TrailingWindowClause(k)) {
        double peak = 0.0;
        for (int back = 1; back <= rate.WindowMonths(k); ++back) {
            const int q = (m - 1 - back + 120) % 12 + 1;
            peak = std::max(peak, bills[static_cast<std::size_t>(q)].periodMaxDemand[pi]);
        }
        d = std::max(d, peak * rate.WindowMultiplier(k) * 0.01);
    }
    if (rate.MinimumDemandClause(k)) d = std::max(d, static_cast<double>(rate.MinimumDemand(k)));
    if (rate.DemandMultiplierClause(k)) d *= rate.DemandMultiplier(k) * 0.01;
    // Demand billed at the utility's base power factor (percent) when the building's is
    // lower.
    if (rate.PowerFactorClause(k)) {
        if (!(powerFactor > 0.0)) Raise(errDivByZero, "The building's power factor is zero.");
        if (powerFactor < rate.PowerFactorMultiplier(k))
            d *= rate.PowerFactorMultiplier(k) / powerFactor;
    }
    return d;
}

// The rows of a complex rate in use, and the month's season test.
struct ComplexRows {
    const items::RateData& rate;
    const std::vector<int>& energy;
    const std::vector<int>& demand;
    bool seasonal;
    int season;
    bool Matches(int s) const { return !seasonal || s == 4 || s == season; }
};

// Demand of month m: each (season, period) group of rows is one block schedule. Returns the
// periods billed.
std::vector<int> ChargeDemand(const ComplexRows& rows, Bills& bills, int m, double powerFactor) {
    const items::RateData& rate = rows.rate;
    MonthBill& b = bills[static_cast<std::size_t>(m)];
    std::vector<int> done;
    for (int r : rows.demand) {
        if (!rows.Matches(rate.DemandSeason(r))) continue;
        const int p = rate.DemandPeriod(r);
        if (std::find(done.begin(), done.end(), p) != done.end()) continue;
        done.push_back(p);
        std::vector<int> group;
        for (int q : rows.demand)
            if (rate.DemandPeriod(q) == p && rows.Matches(rate.DemandSeason(q))) group.push_back(q);
        const double billed = BilledDemand(rate, bills, m, p, rate.DemandClauseID(r), powerFactor);
        b.periodDemand[static_cast<std::size_t>(p)] = billed;
        b.demandCharge += BlockCharge(
            billed, group, [&](int q) { return rate.DemandBlockSize(q); },
            [&](int q) { return rate.DemandPrice(q); });
    }
    return done;
}

// Energy of a month: standard blocks in billing units, compound blocks per unit of the
// period's billed demand.
void ChargeEnergy(const ComplexRows& rows, MonthBill& b, const std::vector<int>& demandPeriods) {
    const items::RateData& rate = rows.rate;
    // A period the rate bills demand on (a demand charge, or compound energy blocks sized
    // per unit of demand) has a billing demand; any other has none, as under a simple rate.
    std::array<bool, 6> billsDemand{};
    for (int p : demandPeriods) billsDemand[static_cast<std::size_t>(p)] = true;
    // Compound blocks without a demand charge on their period take the metered maximum.
    std::array<double, 6> blockDemand = b.periodDemand;
    for (int p = 1; p <= 5; ++p)
        if (!billsDemand[static_cast<std::size_t>(p)])
            blockDemand[static_cast<std::size_t>(p)] =
                b.periodMaxDemand[static_cast<std::size_t>(p)];
    const bool compound = rate.EnergyChargeType() == EnergyChargeType::Compound;
    std::vector<int> done;
    for (int r : rows.energy) {
        if (!rows.Matches(rate.EnergySeason(r))) continue;
        const int p = rate.EnergyPeriod(r);
        if (std::find(done.begin(), done.end(), p) != done.end()) continue;
        done.push_back(p);
        std::vector<int> group;
        for (int q : rows.energy)
            if (rate.EnergyPeriod(q) == p && rows.Matches(rate.EnergySeason(q))) group.push_back(q);
        const double demand = blockDemand[static_cast<std::size_t>(p)];
        if (compound) b.periodDemand[static_cast<std::size_t>(p)] = demand;
        b.energyCharge += BlockCharge(
            b.periodConsumption[static_cast<std::size_t>(p)], group,
            [&](int q) {
                return compound ? rate.EnergyBlockSize(q) * demand : rate.EnergyBlockSize(q);
            },
            [&](int q) { return rate.EnergyPrice(q); });
    }
}

// The customer charge, the minimum charge, taxes and the total of a month's bill.
void FinishBill(const items::RateData& rate, MonthBill& b) {
    b.customerCharge = rate.CustomerCharge();
    double subtotal = b.energyCharge + b.demandCharge + b.customerCharge;
    // A bill below the minimum charge is raised to it; the difference shows with the
    // customer charge, so the lines still add up to the total.
    if (subtotal < rate.MinimumCharge()) {
        b.customerCharge += rate.MinimumCharge() - subtotal;
        subtotal = rate.MinimumCharge();
    }
    b.taxes = subtotal * rate.TaxRate() * 0.01;
    b.total = subtotal + b.taxes;
}

}  // namespace

std::array<MonthBill, 13> ComputeBills(const items::RateData& rate, const items::ScheduleData* tod,
                                       std::span<const double> hourly, const YearCalendar& cal,
                                       double powerFactor) {
    if (hourly.size() != static_cast<std::size_t>(YearCalendar::kHours))
        Raise(errSubscript, "A meter profile must hold 8760 hours.");
    const std::string name = "Rate '" + rate.Name() + "'";
    const bool complex = rate.RateType() == RateType::Complex;
    const bool seasonal = complex && rate.SeasonalScheduling();
    const bool timeOfDay = complex && rate.TODScheduling();
    // The rate's energy content of one billing unit: kBtu per therm, say, or kWh per kWh.
    const double perUnit = rate.EnergyConversion();
    if (!(perUnit > 0.0)) Raise(0, name + " gives no energy content for its energy units.");

    const HourPeriods hp = PeriodsOfHours(tod, cal, timeOfDay, name);
    // Rows in use, checked against the schedule.
    std::vector<int> energyRows, demandRows;
    if (complex)
        for (int r = 1; r <= items::RateData::kChargeRows; ++r) {
            if (rate.EnergyChargeUsed(r)) energyRows.push_back(r);
            if (rate.DemandChargeUsed(r)) demandRows.push_back(r);
        }
    auto checkPeriod = [&](int p) {
        if (IsEveryPeriod(p)) return;
        if (!timeOfDay || !hp.seen[static_cast<std::size_t>(p)])
            Raise(0, name + " charges time-of-day period " + std::to_string(p) +
                         ", which its schedule does not give.");
    };
    for (int r : energyRows) checkPeriod(rate.EnergyPeriod(r));
    for (int r : demandRows) checkPeriod(rate.DemandPeriod(r));

    Bills bills{};
    MeterMonths(bills, hourly, perUnit, cal, hp);
    for (int m = 1; m <= 12; ++m) {
        MonthBill& b = bills[static_cast<std::size_t>(m)];
        if (!complex) {
            b.energyCharge = b.consumption * rate.FlatPrice();
        } else {
            const ComplexRows rows{rate, energyRows, demandRows, seasonal,
                                   seasonal ? rate.MonthSeason(m) : 4};
            const std::vector<int> billed = ChargeDemand(rows, bills, m, powerFactor);
            ChargeEnergy(rows, b, billed);
        }
        FinishBill(rate, b);
    }
    return bills;
}

}  // namespace m44::calc
