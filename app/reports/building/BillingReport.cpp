// The billing details of one meter of a building: charges, totals with the average price,
// consumption by time-of-use period, billing and maximum demands and their dates.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/reports/ReportText.h"
#include "app/reports/building/CBldgReports.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

using report::Missing;
using R = items::BuildingResults;
// Writes the six numbered tables of one meter's bills from the stored simulation results.
// pBillingDetails gathers the document, the results, the meter code and the unit captions into one
// page object and calls its methods in the order of the heading numbers. Each table method hands
// Table its column heads and a callback that gives the text for a month and a column. Where there
// is a totals row, that same callback also adds to the sums, so the totals can be read only after
// the twelve months are written.
constexpr const char* kAmount = "###,###,###,##0";
// Column p of a period table asks the results for period p, so this order must match the period
// numbers given to R::PMM. "Overall" is read as period 5, not computed from the other four.
const char* const kPeriods[5] = {"Peak", "Mid-Peak", "Normal Peak", "Off-Peak", "Overall"};

// The tables of one meter's billing details.
struct BillingPage {
    CBldgReports& r;
    report::ReportDocument& d;
    const R& res;
    int type;
    std::string currency, energy, demand;
    std::vector<std::string> energyHeads, demandHeads;  // by time-of-use period

    void Heading(const std::string& text) {
        d.AddParagraph(text, Missing, 8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, 0);
    }
    // One table: heading row, twelve months, and the totals row when `totals` is given.
    void Table(const std::vector<std::string>& heads,
               const std::function<std::string(int m, int k)>& value,
               const std::function<std::string(int k)>* totals, bool totalsBold);
    void ComponentCharges();
    void Totals();
    void ConsumptionByPeriod();
    void Demands();
    void MaxDemandTimes();
};

// Columns are numbered from 1 in both callbacks. The months are written before the totals callback
// is first called, which the summing callbacks rely on; a null totals leaves the row out.
void BillingPage::Table(const std::vector<std::string>& heads,
                        const std::function<std::string(int m, int k)>& value,
                        const std::function<std::string(int k)>* totals, bool totalsBold) {
    const int n = static_cast<int>(heads.size());
    report::ReportTable t;
    t.SetDocument(d);
    // Each row insertion sets this to the number of cells before the new row, and cell() reads it
    // by reference, so cell(1) is the label and cell(k + 1) the value of column k in the row
    // inserted last.
    long first = 0;
    auto cell = [&](int k) -> report::ReportTableCell& {
        return t.Cell(static_cast<int>(first) + k);
    };
    r.pInsertMonthlyEUETRow(first, n, t, -1, -1, -1, -1, true, true);
    cell(1).SetBoxed(0);
    cell(1).SetText("Billing\r\nPeriod");
    for (int k = 1; k <= n; ++k) {
        cell(k + 1).SetBoxed(0);
        cell(k + 1).SetText(heads[static_cast<std::size_t>(k - 1)]);
    }
    for (int m = 1; m <= 12; ++m) {
        r.pInsertMonthlyEUETRow(first, n, t, -1, -1, -1, -1, false, false);
        // Index 0 of the month names is no month, so m needs no shift; "January" is cut to "Jan".
        cell(1).SetText(r.MonthNames()[m].substr(0, 3));
        for (int k = 1; k <= n; ++k) cell(k + 1).SetText(value(m, k));
    }
    if (totals) {
        r.pInsertMonthlyEUETRow(first, n, t, -1, -1, -1, -1, true, totalsBold);
        cell(1).SetBold(true);
        cell(1).SetText("Totals");
        for (int k = 1; k <= n; ++k) {
            if (totalsBold) cell(k + 1).SetBold(false);
            cell(k + 1).SetText((*totals)(k));
        }
    }
    t.FinishTable(false);
    bool ok = false;
    t.WriteTo(d, ok);
}

// 1. Energy, demand and customer charges, taxes and the total, with their sums.
void BillingPage::ComponentCharges() {
    const std::string cur = "\r\n(" + currency + ")";
    Currency sums[5];
    // Same order as the column heads below: column k reads members[k - 1] and adds to sums[k - 1],
    // so a new or moved charge must change in both lists.
    float (R::*members[5])(int)
        const = {&R::BillingEnergyCharge, &R::BillingDemandCharge, &R::BillingCustomerCharge,
                 &R::BillingTaxes, &R::BillingTotalCharge};
    const std::function<std::string(int)> totals = [&](int k) {
        return Shown(sums[k - 1], kAmount);
    };
    Table(
        {"Energy Charges" + cur, "Demand Charges" + cur, "Customer\r\nCharges" + cur, "Taxes" + cur,
         "Total Charge" + cur},
        [&](int m, int k) {
            const Currency c = Currency::FromDouble((res.*members[k - 1])(R::MM(type, m)));
            sums[k - 1] += c;
            return Shown(c, kAmount);
        },
        &totals, true);
}

// 2. Total charges and consumption with the average price.
void BillingPage::Totals() {
    const std::string cur = "\r\n(" + currency + ")";
    Currency charges, consumption;
    const std::function<std::string(int)> totals = [&](int k) {
        if (k == 1) return Shown(charges, kAmount);
        if (k == 2) return Shown(consumption, kAmount);
        // The year's price is total charges over total consumption, not the mean of the monthly
        // prices. Charges of 1200 and 300 for 10000 and 2000 units give 1500 / 12000 = 0.1250,
        // while the mean of 0.12 and 0.15 would be 0.1350. No consumption gives a zero price
        // instead of a division by zero.
        const Currency avg =
            consumption == Currency()
                ? Currency()
                : Currency::FromDouble(charges.ToDouble() / consumption.ToDouble());
        return Shown(avg, "#####0.0000");
    };
    Table(
        {"Total Charges" + cur, "Total Consumption\r\n(" + energy + ")",
         "Avg Price\r\n(" + currency + "/" + energy + ")"},
        [&](int m, int k) {
            // The monthly price is taken from the results and enters neither sum.
            if (k == 3)
                return Shown(Currency::FromDouble(res.BillingAveragePrice(R::MM(type, m))),
                             "#####0.0000");
            const Currency c =
                Currency::FromDouble(k == 1 ? res.BillingTotalCharge(R::MM(type, m))
                                            : res.BillingConsumption(R::MM(type, m)));
            (k == 1 ? charges : consumption) += c;
            return Shown(c, kAmount);
        },
        &totals, false);
}

// 3. Consumption by time-of-use period.
void BillingPage::ConsumptionByPeriod() {
    Currency sums[5];
    const std::function<std::string(int)> totals = [&](int k) {
        return Shown(sums[k - 1], kAmount);
    };
    Table(
        energyHeads,
        [&](int m, int k) {
            const Currency c =
                Currency::FromDouble(res.BillingPeriodConsumption(R::PMM(k, type, m)));
            sums[k - 1] += c;
            return Shown(c, kAmount);
        },
        &totals, true);
}

// 4 and 5. Billing and maximum demands by period.
void BillingPage::Demands() {
    // The caller has begun the block for this table. Both tables go without totals, since monthly
    // demands are peaks that do not add up. Each ends by beginning the next block, so the last one
    // begun here serves table 6.
    Heading("4. Billing Demands");
    Table(
        demandHeads,
        [&](int m, int k) {
            return Format(res.BillingPeriodDemand(R::PMM(k, type, m)), "########0.0");
        },
        nullptr, false);
    d.SetBlockFlags(0x8000, true);
    d.AddBlankLines(1);
    d.BeginBlock();
    Heading("5. Maximum Demands");
    Table(
        demandHeads,
        [&](int m, int k) {
            return Format(res.BillingPeriodMaxDemand(R::PMM(k, type, m)), "########0.0");
        },
        nullptr, false);
    d.SetBlockFlags(0x8000, true);
    d.AddBlankLines(1);
    d.BeginBlock();
}

// 6. Dates of the maximum demands: each cell by its own hour, a column headed with the hour
// when one of its cells has one.
void BillingPage::MaxDemandTimes() {
    // The heads are settled in a pass of their own because Table writes the heading row before it
    // asks for any month's cell.
    std::vector<std::string> timeHeads;
    for (int p = 1; p <= 5; ++p) {
        bool hour = false;
        for (int m = 1; m <= 12; ++m) {
            const int h = res.BillingMaxDemandHour(R::PMM(p, type, m));
            // An hour without a day does not count, since its cell shows "n/a".
            if (h >= 0 && h <= 23 && res.BillingMaxDemandDay(R::PMM(p, type, m)) > 0) hour = true;
        }
        timeHeads.push_back(std::string(kPeriods[p - 1]) + "\r\n(" + (hour ? "m/d/h" : "m/d") +
                            ")");
    }
    Table(
        timeHeads,
        [&](int m, int k) {
            return MaxDemandTime(m, res.BillingMaxDemandDay(R::PMM(k, type, m)),
                                 res.BillingMaxDemandHour(R::PMM(k, type, m)));
        },
        nullptr, false);
    d.SetBlockFlags(0x8000, true);
}

}  // namespace

// A day the month does not have gives "n/a", and the month is checked before it indexes the length
// table. For July 14, hour 5 gives "7/14/0500", hour 15 "7/14/1500", and an hour outside 0 to 23
// just "7/14".
std::string MaxDemandTime(int month, int day, int hour) {
    if (day < 1 || month < 1 || month > 12 || day > kMonthLengths[month - 1]) return "n/a";
    std::string s = std::to_string(month) + "/" + std::to_string(day);
    if (hour >= 0 && hour <= 23)
        s += "/" + std::string(hour < 10 ? "0" : "") + std::to_string(hour) + "00";
    return s;
}

void CBldgReports::pBillingDetails(int type) {
    Guarded("pBillingDetails", [&] {
        auto& d = *m_obDoc;
        const auto& b = std::as_const(Building());
        if (!b.ResultsStored()) {
            d.AddParagraph(
                "No simulation results are stored for this building; run the building "
                "simulation to see its bills.",
                Missing, 8.0, kMessageRed, 0, Missing, -1, 0, -1);
            return;
        }
        const auto& res = b.Results();
        // The values follow the order of BillingPage's members, so a new member needs its place
        // here. The two head lists start empty because their text is built from the captions
        // stored in the page.
        BillingPage page{*this,
                         d,
                         res,
                         type,
                         Trim(res.CurrencySymbol()),
                         Trim(res.EnergyUnits(type)),
                         Trim(res.DemandUnits(type)),
                         {},
                         {}};
        for (const char* p : kPeriods) {
            page.energyHeads.push_back(std::string(p) + "\r\n(" + page.energy + ")");
            page.demandHeads.push_back(std::string(p) + "\r\n(" + page.demand + ")");
        }
        page.Heading("1. Component Charges");
        page.ComponentCharges();
        d.AddBlankLines(1);
        page.Heading("2. Totals");
        page.Totals();
        d.AddBlankLines(1);
        page.Heading("3. Consumption Totals");
        page.ConsumptionByPeriod();
        d.AddBlankLines(1);
        d.BeginBlock();
        page.Demands();
        page.Heading("6. Time Of Maximum Demands");
        page.MaxDemandTimes();
    });
}

}  // namespace m44::qzt
