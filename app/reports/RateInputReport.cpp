// The input data report of electric and fuel utility rates: one section, one block per rate.
#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/ReportText.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/RateData.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt {

namespace {

using report::Missing;

// Indexed by the stored period code, so the order is fixed by the data: 1 is "Peak" and 5 is "All
// Periods". The energy table, the demand table and the demand multiplier clause all read it.
const char* const kPeriodLabels[] = {"",         "Peak",       "Mid-Peak", "Normal Peak",
                                     "Off-Peak", "All Periods"};
// Codes 1 to 3 follow the same order as the seasons in WriteSeasonalScheduling, and 4 stands for
// the whole year.
const char* const kSeasonLabels[] = {"", "Summer", "Mid-Season", "Winter", "All Seasons"};

// The table's length comes from its type, so the check needs no separate count. A season code of 4
// gives "All Seasons"; 5 raises the subscript error, and the report stops rather than printing a
// wrong season.
template <std::size_t N>
const char* Label(const char* const (&table)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N)) Raise(errSubscript);
    return table[index];
}

// A month's three letters; "" for month 0 (none chosen); error 9 outside 0..12.
const char* MonthLabel(int month) {
    // Months count from 1 and the array from 0, so month 4 reads entry 3. Month 0 has to be
    // handled apart, as it would read entry -1.
    if (month < 0 || month > 12) Raise(errSubscript);
    return month == 0 ? "" : kMonthAbbreviations[month - 1];
}

// Names, currency, type, units, conversion, prices and tax. `lemvor` tells SI captions.
void WriteRateGeneral(BlockWriter& w, items::RateData& rate, bool electric, UnitConverter& cnv,
                      app::clsUnitCaption* lemvor) {
    // The currency and the energy unit are free text from the rate, and the price captions are
    // built by joining them: "USD" and "Therm" would give "USD/Therm".
    const std::string cur = rate.Currency();
    const std::string eu = rate.EnergyUnits();
    w.Heading("General Details");
    w.Line("Rate Name", rate.Name());
    w.Line("Currency", cur);
    w.Line("Rate Type", rate.RateType() == RateType::Simple ? "Simple" : "Complex");
    w.Line("Energy Units", eu);
    // An electric conversion is printed as stored, kWh to kWh. A fuel conversion is energy per
    // billing unit: the number goes through code 56, and the caption's first half is switched to
    // match, kWh for SI and kBTU otherwise or when there is no caption object.
    if (electric) {
        w.Line("Conversion", Format(rate.EnergyConversion(), "####0.00000"), "kWh/kWh");
    } else {
        w.Line("Conversion", Format(cnv.ToDisplay(rate.EnergyConversion(), 56), "####0.00000"),
               std::string(lemvor && lemvor->UnitType() != 0 ? "kWh/" : "kBTU/") + eu);
    }
    // The same stored value has two readings. KwOrHourlyPeak means kW for an electric rate and
    // "Hourly Peak" for a fuel rate, so it must be read together with the rate kind.
    if (electric)
        w.Line("Demand Units", rate.DemandUnits() == DemandUnits::KwOrHourlyPeak ? "kW" : "kVA");
    else
        w.Line("Demand Units",
               rate.DemandUnits() == DemandUnits::KwOrHourlyPeak ? "Hourly Peak" : "Daily Peak");
    // A flat price is printed for simple rates. Complex rates get their prices from the charge
    // tables that pRateInputData adds later.
    if (rate.RateType() == RateType::Simple)
        w.Line("Flat Price", Format(rate.FlatPrice(), "###0.00000"), cur + "/" + eu);
    w.Line("Customer Charge", Format(rate.CustomerCharge(), "####0.00"), cur);
    w.Line("Minimum Charge", Format(rate.MinimumCharge(), "####0.00"), cur);
    w.Line("Tax Rate", Format(rate.TaxRate(), "#0.00"), "%");
    w.Close();
}

// Which months belong to which season, when the rate has seasons.
void WriteSeasonalScheduling(BlockWriter& w, items::RateData& rate) {
    // Writes a grid of three season rows by twelve month columns, where a star marks the season
    // each month belongs to. A rate without seasonal scheduling gets neither the heading nor the
    // table.
    if (rate.SeasonalScheduling()) {
        w.Heading("Seasonal Scheduling", 0);
        report::ReportTable t;
        t.SetDocument(w.d);
        // The base for the cells of the current row: first + 1 is the season name and first + 1 +
        // m is month m, so December is at first + 13. Each row is added before its cells are
        // filled.
        long first = 0;
        CIDOReport::AddSeasonRow(first, t, -1, -1, -1, -1, true, true);
        t.Cell(static_cast<int>(first) + 1).SetText("Seasons");
        for (int m = 1; m <= 12; ++m)
            t.Cell(static_cast<int>(first) + 1 + m).SetText(std::string(MonthLabel(m)));
        // The order must match the season codes, since row s is compared with the month's stored
        // code. If July has code 1, its star falls in the "Summer" row and the other two rows stay
        // unmarked in that column. A month with a code outside 1 to 3 gets no star.
        const char* names[] = {"Summer", "Mid", "Winter"};
        for (int s = 1; s <= 3; ++s) {
            CIDOReport::AddSeasonRow(first, t, -1, -1, -1, -1, false, false);
            t.Cell(static_cast<int>(first) + 1).SetText(names[s - 1]);
            for (int m = 1; m <= 12; ++m)
                t.Cell(static_cast<int>(first) + 1 + m)
                    .SetText(rate.MonthSeason(m) == s ? "*" : "");
        }
        w.EndTable(t);
        w.Close();
    }
}

// The time-of-day schedule, by name, when the rate has one.
void WriteTodScheduling(BlockWriter& w, items::RateData& rate) {
    // The rate stores just the schedule's index, so the name is looked up by walking ScheduleIndex
    // until the index matches. The lookup goes through the rate's own database, which
    // pRateInputData must have set beforehand. If no row matches, the line is still printed,
    // without a name.
    if (rate.TODScheduling()) {
        std::string name;
        auto rs = rate.Database()->OpenRecordset("ScheduleIndex");
        // The move is skipped for an empty table, where there is no first row to go to.
        if (!rs->Eof()) rs->MoveFirst();
        while (!rs->Eof()) {
            if (rs->Get("nIndex").AsLong() == rate.TODSchedule()) {
                name = Trim(rs->Get("szName").AsText());
                break;
            }
            rs->MoveNext();
        }
        rs->Close();
        w.Heading("Time-Of-Day Scheduling");
        w.Line("TOD Schedule Name", name);
        w.Close();
    }
}

// The emission factors, when the rate is analysed for emissions.
void WriteEmissions(BlockWriter& w, items::RateData& rate, bool electric, app::InputServices& input,
                    app::clsUnitCaption* lemvor) {
    const std::string eu = rate.EnergyUnits();
    // The CO2 factor is converted, and its mass unit comes from the same code 20, with "lb" when
    // there is no caption object. SO2 and NOx are printed as stored, in grams. All three are per
    // kWh for electric rates and per the rate's own energy unit for fuel.
    if (rate.EmissionsAnalysis()) {
        w.Heading("Emissions Analysis");
        const std::string mass = lemvor ? lemvor->UnitCaption(20) : "lb";
        const float co2 = app::ToDisplayUnits(input, rate.CO2Factor(), 20);
        w.Line("CO2 Factor", Format(co2, "###0.00"), mass + (electric ? "/kWh" : "/" + eu));
        w.Line("SO2 Factor", Format(rate.SO2Factor(), "###0.00"), electric ? "g/kWh" : "g/" + eu);
        w.Line("NOx Factor", Format(rate.NOxFactor(), "###0.00"), electric ? "g/kWh" : "g/" + eu);
        w.Close();
    }
}

// The energy (or fuel) charge table of the rows in use.
void WriteEnergyCharges(BlockWriter& w, items::RateData& rate, bool electric, int used) {
    // Prints rows 1 to used, where used is a count made by the caller and not a list of row
    // numbers. The rows in use must therefore be the leading ones, without gaps. With a count of 0
    // the table still appears, with its heading row alone.
    const std::string cur = rate.Currency();
    const std::string eu = rate.EnergyUnits();
    w.d.SetFontName("Arial");
    w.d.SetFontSize(8);
    {
        report::ReportTable t;
        t.SetDocument(w.d);
        long first = 0;
        // The third argument tells the energy layout (0) from the demand layout (1). The energy
        // layout has six cells to a row, the step type first and the price last.
        CIDOReport::AddChargeRow(first, t, 0, -1, -1, -1, -1, true, true);
        const std::string price = electric ? cur + "/kWh" : cur + "/" + eu;
        const char* heads[] = {"Step Type", "Season", "Period", "Block Size", "Block Units"};
        for (int k = 0; k < 5; ++k) t.Cell(static_cast<int>(first) + 1 + k).SetText(heads[k]);
        t.Cell(static_cast<int>(first) + 6).SetText(price);
        for (int r = 1; r <= used; ++r) {
            CIDOReport::AddChargeRow(first, t, 0, -1, -1, -1, -1, false, false);
            const int f = static_cast<int>(first);
            t.Cell(f + 1).SetText(rate.EnergyStepType(r) == EnergyStepType::EnergyStep ? "Energy"
                                                                                       : "Demand");
            t.Cell(f + 2).SetText(Label(kSeasonLabels, rate.EnergySeason(r)));
            t.Cell(f + 3).SetText(Label(kPeriodLabels, rate.EnergyPeriod(r)));
            t.Cell(f + 4).SetText(Format(rate.EnergyBlockSize(r)));
            // Fuel rows take the rate's energy unit. Electric rows choose by row: a plain energy
            // block is in kWh, and any other block is in kWh per unit of demand, kWh/kW or kWh/kVA
            // according to the demand unit of the rate.
            std::string units = eu;
            if (electric)
                units = rate.EnergyBlockUnits(r) == EnergyBlockUnits::EnergyUnits ? "kWh"
                        : rate.DemandUnits() == DemandUnits::KwOrHourlyPeak       ? "kWh/kW"
                                                                                  : "kWh/kVA";
            t.Cell(f + 5).SetText(units);
            t.Cell(f + 6).SetText(Format(rate.EnergyPrice(r), "###0.00000"));
        }
        w.EndTable(t);
        w.Close();
    }
}

// The demand charge table, when a demand row is in use.
void WriteDemandCharges(BlockWriter& w, items::RateData& rate, bool electric, int demandUsed) {
    const std::string cur = rate.Currency();
    const std::string eu = rate.EnergyUnits();
    // The heading and font settings are inside the test, so a rate without demand charges leaves
    // no trace here. As with the energy table, rows 1 to demandUsed are read, so the used rows
    // have to come first.
    if (demandUsed > 0) {
        w.Heading("Demand Charges", 0);
        w.d.SetFontName("Arial");
        w.d.SetFontSize(8);
        report::ReportTable t;
        t.SetDocument(w.d);
        long first = 0;
        // The demand layout has no step type, so a row has five cells and the price sits at first
        // + 5, one place earlier than in the energy table.
        CIDOReport::AddChargeRow(first, t, 1, -1, -1, -1, -1, true, true);
        // The demand unit is a property of the whole rate, so the price heading and the block
        // units of each row agree: for an electric rate in kVA, "/kVA" in the heading and "kVA" in
        // the rows.
        const std::string price =
            electric ? cur + (rate.DemandUnits() == DemandUnits::KwOrHourlyPeak ? "/kW" : "/kVA")
                     : cur + "/" + eu;
        const char* heads[] = {"Season", "Period", "Block Size", "Block Units"};
        for (int k = 0; k < 4; ++k) t.Cell(static_cast<int>(first) + 1 + k).SetText(heads[k]);
        t.Cell(static_cast<int>(first) + 5).SetText(price);
        for (int r = 1; r <= demandUsed; ++r) {
            CIDOReport::AddChargeRow(first, t, 1, -1, -1, -1, -1, false, false);
            const int f = static_cast<int>(first);
            t.Cell(f + 1).SetText(Label(kSeasonLabels, rate.DemandSeason(r)));
            t.Cell(f + 2).SetText(Label(kPeriodLabels, rate.DemandPeriod(r)));
            t.Cell(f + 3).SetText(Format(rate.DemandBlockSize(r)));
            t.Cell(f + 4).SetText(
                electric ? (rate.DemandUnits() == DemandUnits::KwOrHourlyPeak ? "kW" : "kVA") : eu);
            t.Cell(f + 5).SetText(Format(rate.DemandPrice(r), "###0.00000"));
        }
        w.EndTable(t);
        w.Close();
    }
}

// The demand clauses of set 1.
void WriteDemandClauses(BlockWriter& w, items::RateData& rate, bool electric, UnitConverter& cnv) {
    const std::string eu = rate.EnergyUnits();
    // Demand clauses: set 1 only.
    const bool any = rate.RatchetClause(1) || rate.TrailingWindowClause(1) ||
                     rate.PowerFactorClause(1) || rate.MinimumDemandClause(1) ||
                     rate.DemandMultiplierClause(1);
    // The heading is written before the test, so a rate without clauses says so openly instead of
    // leaving the section out. The test lists the five clauses handled below; a new clause has to
    // be added to both places, or it would be hidden whenever it is the sole one in use.
    w.Heading("Demand Clauses");
    if (!any) {
        w.Line("No data specified.", "");
        w.d.SetBlockFlags(0x4000, true);
    } else {
        // The clauses are independent, so several can be printed for one rate, always in this
        // order.
        if (rate.RatchetClause(1)) {
            w.Heading("Rachet Clause");
            w.Line("Multiplier", Format(rate.RatchetMultiplier(1), "##0"), "%");
            // The months print as a range in the order stored, so start 6 and stop 9 read "Jun to
            // Sep", and a range across the new year, 11 to 2, reads "Nov to Feb". A month outside
            // 0 to 12 raises the subscript error in MonthLabel.
            w.Line("Peaking Months", std::string(MonthLabel(rate.PeakingMonthStart(1))) + " to " +
                                         MonthLabel(rate.PeakingMonthStop(1)));
            w.Line("Applies", std::string(MonthLabel(rate.AppliesMonthStart(1))) + " to " +
                                  MonthLabel(rate.AppliesMonthStop(1)));
            w.Close();
        }
        if (rate.TrailingWindowClause(1)) {
            w.Heading("Trailing Window Clause");
            w.Line("Multiplier", Format(rate.WindowMultiplier(1), "##0"), "%");
            w.Line("Window", Format(rate.WindowMonths(1)), "Months");
            w.Close();
        }
        if (rate.PowerFactorClause(1)) {
            w.Heading("Power Factor Multiplier");
            w.Line("Power Factor Multiplier", Format(rate.PowerFactorMultiplier(1), "##0.00"), "%");
            w.Close();
        }
        if (rate.MinimumDemandClause(1)) {
            w.Heading("Minimum Demand");
            // The minimum is a demand, so electric rates show it in kW or kVA like the demand
            // table, and fuel rates in their own energy unit.
            w.Line("Minimum Demand", Format(rate.MinimumDemand(1), "######0"),
                   electric ? (rate.DemandUnits() == DemandUnits::KwOrHourlyPeak ? "kW" : "kVA")
                            : Trim(eu));
            w.Close();
        }
        if (rate.DemandMultiplierClause(1)) {
            w.Heading("Demand Multiplier Clause");
            w.Line("Multiplier", Format(rate.DemandMultiplier(1), "##0"), cnv.UnitLabel(61));
            w.Line("Season", Label(kSeasonLabels, rate.MultiplierSeason(1)));
            w.Line("Period", Label(kPeriodLabels, rate.MultiplierPeriod(1)));
            w.Close();
        }
    }
}

}  // namespace

// Needs m_obRate to be in place with its kind set before the call, unlike the boiler, tower and
// chiller reports, which create their own object. The kind picks the section and title before any
// rate is loaded, so one run covers electric or fuel rates, not both. The object is released at
// the end, and another run needs a new one.
void CIDOReport::pRateInputData() {
    items::RateData& rate = *m_obRate;
    auto& d = *m_obDoc;
    const bool electric = rate.RateKind() == m44::RateKind::Electric;
    auto& cnv = s_.input.UnitCnv();
    // A second connection, handed to the rate object for its loads and the schedule lookup.
    rate.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    BeginInputSection(electric ? "ELEC.RTF" : "FUEL.RTF",
                      electric ? "Electric Rate Input Data" : "Fuel Rate Input Data");
    // One writer is passed by reference to all the helpers, which also reach the document through
    // it for fonts and tables.
    BlockWriter w{d};

    const int total = static_cast<int>(selectionList_.size());
    int n = 0;
    while (!selection_->Eof()) {
        ++n;
        // Load takes a 16-bit index, so the selected rows' indexes must stay within 32767.
        const auto index = static_cast<std::int16_t>(selection_->Get("nIndex").AsLong());
        const bool loaded = rate.Load(index);
        d.SetFlowMode(1);
        d.AddBlankLines(1);
        d.BeginBlock();
        if (!loaded) {
            // What the block would show belongs to the previous rate: say so instead.
            w.Title(Trim(selection_->Get("szName").AsText()));
            WriteNotLoaded(d, "rate");
            w.Close();
        } else {
            w.Title(Trim(rate.Name()));
            d.AddBlankLines(1);
            WriteRateGeneral(w, rate, electric, cnv, Lemvor());
            WriteSeasonalScheduling(w, rate);
            WriteTodScheduling(w, rate);
            WriteEmissions(w, rate, electric, s_.input, Lemvor());
            // The charge tables and demand clauses are written for complex rates alone; a simple
            // rate is complete with the flat price in its general details.
            if (rate.RateType() == RateType::Complex) {
                w.Heading(electric ? "Energy Charges" : "Fuel Charges");
                if (electric)
                    w.Line("Type of Energy Charge",
                           rate.EnergyChargeType() == EnergyChargeType::Standard ? "Standard"
                                                                                 : "Compound",
                           "", 0);
                // Both counts are made in one pass over the full set of charge rows, and they set
                // how far the two tables read.
                int used = 0, demandUsed = 0;
                for (int r = 1; r <= items::RateData::kChargeRows; ++r) {
                    if (rate.EnergyChargeUsed(r)) ++used;
                    if (rate.DemandChargeUsed(r)) ++demandUsed;
                }
                WriteEnergyCharges(w, rate, electric, used);
                if (demandUsed > 0) WriteDemandCharges(w, rate, electric, demandUsed);
                WriteDemandClauses(w, rate, electric, cnv);
            }
        }
        // Moving on comes before the test, so a page break is put between rates and not after the
        // last one.
        selection_->MoveNext();
        if (!selection_->Eof()) d.InsertBreak(2);
        UpdateProgress(n, total);
    }
    // The loop leaves the selection past its last row; this takes it back to the first before the
    // section is closed.
    selection_->MoveFirst();
    EndSection();
    m_obRate.reset();
}

}  // namespace m44::qzt
