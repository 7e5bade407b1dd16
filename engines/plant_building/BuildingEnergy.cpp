// Building energy by component and meter, and the building results.
#include "engines/plant_building/BuildingEnergy.h"

#include <algorithm>
#include <utility>

#include "platform/items/HourlySeries.h"
#include "platform/items/building/BuildingParts.h"
#include "platform/runtime/Error.h"

namespace m44::calc {

// Keeps a year of hourly energy in one block per component and meter, and turns it into monthly,
// annual and billing results. Pair checks the numbers and gives the block's position; Block
// zero-fills it at the first write after a Clear. Clear resets only the used_ flags, so a block
// can still hold old hours, and readers must test its flag first. FillBuildingResults takes one
// meter at a time: it sums hours into months, spreads each month's bill over the components,
// gathers the year in doubles and writes the annual figures after the last meter.
std::size_t BuildingEnergy::Pair(int component, int meter, int hour) {
    if (component < 1 || component > kComponents || component == 6 || meter < 1 ||
        meter > kMeters || meter == 2 || hour < 0 || hour >= kHours)
        Raise(errSubscript, {}, "BuildingEnergy");
    // Rows are kMeters + 1 = 9 wide, so codes serve as indexes without shifting: component 3 on
    // meter 1 is 3 x 9 + 1 = 28, and the highest pair, 10 on 8, is 98 of the 99 places. The places
    // for number 0, component 6 and meter 2 stay empty.
    return static_cast<std::size_t>(component) * (kMeters + 1) + static_cast<std::size_t>(meter);
}

double* BuildingEnergy::Block(std::size_t pair) {
    std::vector<double>& b = blocks_[pair];
    if (!used_[pair]) {
        // assign overwrites whatever the block held before the last Clear; setting the flag
        // without it would bring those hours back.
        b.assign(kHours, 0.0);
        used_[pair] = true;
    }
    return b.data();
}

void BuildingEnergy::AddSeries(int component, int meter, const float* series, double factor) {
    // Hour 0 only satisfies the range check. The pair counts as used from here on, even when the
    // series or the factor is zero. The series must hold kHours values.
    double* e = Block(Pair(component, meter, 0));
    for (int h = 0; h < kHours; ++h) e[h] += factor * series[h];
}

std::vector<double> BuildingEnergy::MeterProfile(int meter) const {
    std::vector<double> p(kHours, 0.0);
    for (int c = 1; c <= kComponents; ++c) {
        if (c == 6) continue;
        // Component 6 has to be skipped before this call, since Pair raises for it; an unknown
        // meter, 2 included, raises here as well.
        const std::size_t pair = Pair(c, meter, 0);
        if (!used_[pair]) continue;  // its hours are zero
        const double* e = blocks_[pair].data();
        for (int h = 0; h < kHours; ++h) p[static_cast<std::size_t>(h)] += e[h];
    }
    return p;
}

// A used pair may hold nothing but zeros, so the flag alone does not answer the question; the
// hours are read until one differs from zero.
bool BuildingEnergy::MeterUsed(int meter) const {
    for (int c = 1; c <= kComponents; ++c) {
        if (c == 6) continue;
        const std::size_t pair = Pair(c, meter, 0);
        if (!used_[pair]) continue;
        const double* e = blocks_[pair].data();
        for (int h = 0; h < kHours; ++h)
            if (e[h] != 0.0) return true;
    }
    return false;
}

int EnergyIndexOf(int component, int meter) {
    // Indexed by meter code; the zeros at 0 and 2 are never reached because of the check below.
    // Fuel oil (4) gives 3, so cooling on fuel oil is index 3 and lights on it 3 + 7 = 10.
    static constexpr int kHvac[9] = {0, 1, 0, 2, 3, 4, 5, 6, 7};
    if (meter < 1 || meter > 8 || meter == 2) Raise(errSubscript, {}, "EnergyIndexOf");
    const int hvac = kHvac[meter];
    // Meter 8 keeps index 7 for every component. Adding 7 would give 14, one past the end of the
    // 14-element sums in FillBuildingResults.
    return component <= 5 || meter == 8 ? hvac : hvac + 7;
}

void FillBuildingResults(const BuildingEnergy& energy, std::span<const MeterBilling> meters,
                         double generatingEfficiency, double coolingCoilLoad,
                         double heatingCoilLoad, double grossFloorArea, items::BuildingResults& out,
                         items::HourlySeries& profiles) {
    using R = items::BuildingResults;
    // Entries are picked by meter code, so places 0 and 2 must exist although they are not read.
    if (meters.size() != 9) Raise(errSubscript, "Nine meter entries (0..8) are expected.");
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values; the efficiency is a divisor further down.
    if (!(generatingEfficiency > 0.0)) Raise(errDivByZero, "The generating efficiency is zero.");
    const YearCalendar cal = MakeYearCalendar(1);
    // Must come before any setter: the monthly cost and by-type figures are built by adding to
    // what `out` already holds, so leftovers from an earlier fill would be counted again.
    out.Clear();
    out.SetGrossFloorArea(grossFloorArea);
    out.SetAnnualCoolingCoilLoad(coolingCoilLoad);
    out.SetAnnualHeatingCoilLoad(heatingCoilLoad);
    profiles.SetCount(R::kMeters);
    double co2 = 0.0, so2 = 0.0, nox = 0.0;
    // Annual sums in double, written once.
    std::array<double, 14> compCost{}, compSite{}, compSource{}, eCost{}, eUse{}, eSite{},
        eSource{};
    bool currencySet = false;
    for (int m = 1; m <= R::kMeters; ++m) {
        if (m == 2) continue;
        const MeterBilling& mb = meters[static_cast<std::size_t>(m)];
        out.SetEnergyUnits(mb.energyUnits.empty() ? (m == 1 ? "kWh" : "kBtu") : mb.energyUnits, m);
        out.SetDemandUnits(mb.demandUnits.empty() ? (m == 1 ? "kW" : "kBtu/h") : mb.demandUnits, m);
        // The first billed meter that names a currency decides the symbol for the whole building;
        // later meters do not change it.
        if (mb.billed && !currencySet && !mb.currency.empty()) {
            out.SetCurrencySymbol(mb.currency);
            currencySet = true;
        }
        // Monthly use by component, and the hourly profile.
        std::array<std::array<double, 13>, 11> use{};  // [component][month]
        float* prof = profiles.Item(m).Data();
        // Each component's hours found once for the year, not again for every hour, and only
        // the components with hours on the meter summed, in their order: the others' hours are
        // +0, which changes neither their months (+0 stays +0) nor the hour's sum (a sum begun
        // at +0 is never -0, and adding +0 leaves any other value as it is).
        std::array<std::pair<std::size_t, const double*>, BuildingEnergy::kComponents> hours{};
        std::size_t withHours = 0;
        for (int c = 1; c <= BuildingEnergy::kComponents; ++c)
            if (c != 6)
                if (const double* e = energy.Hours(c, m))
                    hours[withHours++] = {static_cast<std::size_t>(c), e};
        for (int h = 0; h < BuildingEnergy::kHours; ++h) {
            double sum = 0.0;
            const auto month = static_cast<std::size_t>(cal.month[h]);
            for (std::size_t k = 0; k < withHours; ++k) {
                const double v = hours[k].second[h];
                use[hours[k].first][month] += v;
                sum += v;
            }
            // The sum is kept in double and narrowed once per hour; the monthly figures come from
            // the doubles, not from this profile.
            prof[h] = static_cast<float>(sum);
        }
        const double toKBtu = m == 1 ? kKBtuPerKWh : 1.0;
        // Use is reported in the rate's energy units (the unit text beside it), site energy
        // in kBtu.
        const double perUnit = mb.conversion > 0.0 ? mb.conversion : 1.0;
        // An efficiency of 40 percent gives 2.5 units of source energy per unit of electric site
        // energy; on the other meters source equals site.
        const double sourcePerSite = m == 1 ? 100.0 / generatingEfficiency : 1.0;
        // A month's bill without use (customer or minimum charge alone) goes to the component
        // that uses the meter most over the year, so that components add up to the meter.
        int mainUser = 0;
        // Starting at zero with a strict comparison, a tie goes to the lower component number, and
        // mainUser stays 0 when no component has positive use, which matches no component below.
        double mainUse = 0.0;
        for (int c = 1; c <= BuildingEnergy::kComponents; ++c) {
            double year = 0.0;
            for (int mo = 1; mo <= 12; ++mo)
                year += use[static_cast<std::size_t>(c)][static_cast<std::size_t>(mo)];
            if (c != 6 && year > mainUse) mainUser = c, mainUse = year;
        }
        double meterYear = 0.0;
        // The month's total has to be complete before the component loop, because each share
        // divides by it.
        for (int mo = 1; mo <= 12; ++mo) {
            double meterMonth = 0.0;
            for (int c = 1; c <= BuildingEnergy::kComponents; ++c)
                if (c != 6)
                    meterMonth += use[static_cast<std::size_t>(c)][static_cast<std::size_t>(mo)];
            meterYear += meterMonth;
            const MonthBill& b = mb.bills[static_cast<std::size_t>(mo)];
            // A meter without a bill still adds its use, site and source energy; only its costs
            // are zero.
            const double bill = mb.billed ? b.total : 0.0;
            for (int c = 1; c <= BuildingEnergy::kComponents; ++c) {
                if (c == 6) continue;
                const double u = use[static_cast<std::size_t>(c)][static_cast<std::size_t>(mo)];
                // With 300 used by lights and 100 by cooling, a bill of 80 splits into 60 and 20.
                // In a month without use the main user takes all of it.
                const double share =
                    meterMonth > 0.0 ? u / meterMonth : (c == mainUser ? 1.0 : 0.0);
                const int e = EnergyIndexOf(c, m);
                const double cost = bill * share;
                // With a conversion of 100 kBtu per unit, 5000 kBtu is reported as 50 units.
                const double billed = u / perUnit;
                // Each component, meter and month comes by once, so this is a plain set. The three
                // figures below add up instead: a component may use several meters, and components
                // 1 to 5 share one energy index per meter.
                out.SetMonthlyEnergyUse(static_cast<float>(billed), R::CMM(c, m, mo));
                out.SetMonthlyComponentCost(
                    out.MonthlyComponentCost(c, mo) + static_cast<float>(cost), R::CM(c, mo));
                out.SetMonthlyEnergyCost(out.MonthlyEnergyCost(e, mo) + static_cast<float>(cost),
                                         R::EM(e, mo));
                out.SetMonthlyEnergyUseByType(
                    out.MonthlyEnergyUseByType(e, mo) + static_cast<float>(billed), R::EM(e, mo));
                const auto ci = static_cast<std::size_t>(c), ei = static_cast<std::size_t>(e);
                compCost[ci] += cost;
                compSite[ci] += u * toKBtu;
                compSource[ci] += u * toKBtu * sourcePerSite;
                eCost[ei] += cost;
                eUse[ei] += billed;
                eSite[ei] += u * toKBtu;
                eSource[ei] += u * toKBtu * sourcePerSite;
            }
            // Everything below comes from the bill alone; without one, these entries stay as Clear
            // left them.
            if (!mb.billed) continue;
            const int i = R::MM(m, mo);
            out.SetBillingEnergyCharge(static_cast<float>(b.energyCharge), i);
            out.SetBillingDemandCharge(static_cast<float>(b.demandCharge), i);
            out.SetBillingCustomerCharge(static_cast<float>(b.customerCharge), i);
            out.SetBillingTaxes(static_cast<float>(b.taxes), i);
            out.SetBillingTotalCharge(static_cast<float>(b.total), i);
            out.SetBillingConsumption(static_cast<float>(b.consumption), i);
            out.SetBillingAveragePrice(
                b.consumption > 0.0 ? static_cast<float>(b.total / b.consumption) : 0.0f, i);
            for (int p = 1; p <= R::kPeriods; ++p) {
                const int k = R::PMM(p, m, mo);
                const auto pi = static_cast<std::size_t>(p);
                out.SetBillingPeriodConsumption(static_cast<float>(b.periodConsumption[pi]), k);
                out.SetBillingPeriodDemand(static_cast<float>(b.periodDemand[pi]), k);
                out.SetBillingPeriodMaxDemand(static_cast<float>(b.periodMaxDemand[pi]), k);
                out.SetBillingMaxDemandDay(static_cast<std::int16_t>(b.maxDemandDay[pi]), k);
                out.SetBillingMaxDemandHour(static_cast<std::int16_t>(b.maxDemandHour[pi]), k);
            }
        }
        // The emission factors are per billing unit, so the year's use is converted first.
        // Unbilled meters count here too.
        const double billingUnits = meterYear / perUnit;
        co2 += billingUnits * mb.co2Factor;
        so2 += billingUnits * mb.so2Factor;
        nox += billingUnits * mb.noxFactor;
    }
    if (!currencySet) out.SetCurrencySymbol("$");
    // 13 is the highest energy index. Components end at 10, so their entries 11 to 13 are written
    // as zero.
    for (int i = 1; i <= 13; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out.SetAnnualComponentCost(static_cast<float>(compCost[k]), i);
        out.SetAnnualComponentSiteEnergy(static_cast<float>(compSite[k]), i);
        out.SetAnnualComponentSourceEnergy(static_cast<float>(compSource[k]), i);
        out.SetAnnualEnergyCost(static_cast<float>(eCost[k]), i);
        out.SetAnnualEnergyUse(static_cast<float>(eUse[k]), i);
        out.SetAnnualSiteEnergy(static_cast<float>(eSite[k]), i);
        out.SetAnnualSourceEnergy(static_cast<float>(eSource[k]), i);
    }
    out.SetAnnualCO2Emission(co2);
    out.SetAnnualSO2Emission(so2);
    out.SetAnnualNOxEmission(nox);
}

}  // namespace m44::calc
