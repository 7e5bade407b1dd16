// The input data report of electric and fuel utility rates: one section, one block per rate.
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/main/AppState.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/ReportText.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/RateData.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt {

namespace {

using report::Missing;

const char* const kPeriodLabels[] = {"",         "Peak",       "Mid-Peak", "Normal Peak",
                                     "Off-Peak", "All Periods"};
const char* const kSeasonLabels[] = {"", "Summer", "Mid-Season", "Winter", "All Seasons"};
const char* const kMonthLabels[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N>
const char* Label(const char* const (&table)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N)) Raise(errSubscript);
    return table[index];
}

}  // namespace

void CIDOReport::pRateInputData() {
    items::RateData& rate = *m_obRate;
    auto& d = *m_obDoc;
    const bool electric = rate.RateKind() == 0;
    auto& cnv = s_.input.UnitCnv();
    // A second connection, handed to the rate object for its loads and the schedule lookup.
    rate.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    BeginDriverSection(electric ? "ELEC.RTF" : "FUEL.RTF",
                       electric ? "Electric Rate Input Data" : "Fuel Rate Input Data");
    d.SetRedraw(false);
    long zero = 0;
    d.ResetFormatting(zero);
    d.SetAutoRepaginate(false);
    d.SetFontName("Arial");
    d.SetFontSize(8);

    auto heading = [&](const std::string& text) {
        d.AddParagraph(text, Missing, 8.0, 0x8000L, 2, Missing, -1, 32, -1);
    };
    auto sub = [&](const std::string& text, long last = -1) {
        d.AddParagraph(text, Missing, 8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, last);
    };
    auto line = [&](const std::string& label, const std::string& value,
                    const std::string& unit = {}, double last = -1) {
        d.AddDataLine(label, value, unit, -1.0, 1.0, 1.0, Missing, Missing, Missing, Missing, 0.0,
                      Missing, Missing, Missing, 2.0, 4.0, static_cast<double>(0x80000000L), last);
    };
    auto close = [&] {
        d.AddBlankLines(1);
        d.SetBlockFlags(0x4000, true);
    };
    auto endTable = [&](report::ReportTable& t) {
        t.FinishTable(false);
        bool ok = false;
        t.WriteTo(d, ok);
    };

    const int total = static_cast<int>(selectionList_.size());
    int n = 0;
    while (!selection_->Eof()) {
        ++n;
        const auto index = static_cast<std::int16_t>(selection_->Get("nIndex").AsLong());
        const bool loaded = rate.Load(index);
        d.SetFlowMode(1);
        d.AddBlankLines(1);
        d.BeginBlock();
        if (!loaded) {
            // What the block would show belongs to the previous rate: say so instead.
            heading(Trim(selection_->Get("szName").AsText()));
            WriteNotLoaded(d, "rate");
            close();
        } else {
            const std::string cur = rate.Currency();
            const std::string eu = rate.EnergyUnits();
            heading(Trim(rate.Name()));
            d.AddBlankLines(1);
            sub("General Details");
            line("Rate Name", rate.Name());
            line("Currency", cur);
            line("Rate Type", rate.RateType() == 1 ? "Simple" : "Complex");
            line("Energy Units", eu);
            if (electric) {
                line("Conversion", Format(rate.EnergyConversion(), "####0.00000"), "kWh/kWh");
            } else {
                line("Conversion",
                     Format(cnv.ToDisplay(rate.EnergyConversion(), 56), "####0.00000"),
                     std::string(Lemvor() && Lemvor()->UnitType() != 0 ? "kWh/" : "kBTU/") + eu);
            }
            if (electric)
                line("Demand Units", rate.DemandUnits() == 0 ? "kW" : "kVA");
            else
                line("Demand Units", rate.DemandUnits() == 0 ? "Hourly Peak" : "Daily Peak");
            if (rate.RateType() == 1)
                line("Flat Price", Format(rate.FlatPrice(), "###0.00000"), cur + "/" + eu);
            line("Customer Charge", Format(rate.CustomerCharge(), "####0.00"), cur);
            line("Minimum Charge", Format(rate.MinimumCharge(), "####0.00"), cur);
            line("Tax Rate", Format(rate.TaxRate(), "#0.00"), "%");
            close();

            if (rate.SeasonalScheduling()) {
                sub("Seasonal Scheduling", 0);
                report::ReportTable t;
                t.SetDocument(d);
                long first = 0;
                AddSeasonRow(first, t, -1, -1, -1, -1, true, true);
                t.Cell(static_cast<int>(first) + 1).SetText("Seasons");
                for (int m = 1; m <= 12; ++m)
                    t.Cell(static_cast<int>(first) + 1 + m)
                        .SetText(std::string(kMonthLabels[m]).substr(0, 3));
                const char* names[] = {"Summer", "Mid", "Winter"};
                for (int s = 1; s <= 3; ++s) {
                    AddSeasonRow(first, t, -1, -1, -1, -1, false, false);
                    t.Cell(static_cast<int>(first) + 1).SetText(names[s - 1]);
                    for (int m = 1; m <= 12; ++m)
                        t.Cell(static_cast<int>(first) + 1 + m)
                            .SetText(rate.MonthSeason(m) == s ? "*" : "");
                }
                endTable(t);
                close();
            }

            if (rate.TODScheduling()) {
                std::string name;
                auto rs = rate.Database()->OpenRecordset("ScheduleIndex");
                if (!rs->Eof()) rs->MoveFirst();
                while (!rs->Eof()) {
                    if (rs->Get("nIndex").AsLong() == rate.TODSchedule()) {
                        name = Trim(rs->Get("szName").AsText());
                        break;
                    }
                    rs->MoveNext();
                }
                rs->Close();
                sub("Time-Of-Day Scheduling");
                line("TOD Schedule Name", name);
                close();
            }

            if (rate.EmissionsAnalysis()) {
                sub("Emissions Analysis");
                const std::string mass = Lemvor() ? Lemvor()->UnitCaption(20) : "lb";
                const float co2 = app::ToDisplayUnits(s_.input, rate.CO2Factor(), 20);
                line("CO2 Factor", Format(co2, "###0.00"), mass + (electric ? "/kWh" : "/" + eu));
                line("SO2 Factor", Format(rate.SO2Factor(), "###0.00"),
                     electric ? "g/kWh" : "g/" + eu);
                line("NOx Factor", Format(rate.NOxFactor(), "###0.00"),
                     electric ? "g/kWh" : "g/" + eu);
                close();
            }

            if (rate.RateType() == 2) {
                sub(electric ? "Energy Charges" : "Fuel Charges");
                if (electric)
                    line("Type of Energy Charge",
                         rate.EnergyChargeType() == 1 ? "Standard" : "Compound", "", 0);
                int used = 0, demandUsed = 0;
                for (int r = 1; r <= items::RateData::kChargeRows; ++r) {
                    if (rate.EnergyChargeUsed(r)) ++used;
                    if (rate.DemandChargeUsed(r)) ++demandUsed;
                }
                d.SetFontName("Arial");
                d.SetFontSize(8);
                {
                    report::ReportTable t;
                    t.SetDocument(d);
                    long first = 0;
                    AddChargeRow(first, t, 0, -1, -1, -1, -1, true, true);
                    const std::string price = electric ? cur + "/kWh" : cur + "/" + eu;
                    const char* heads[] = {"Step Type", "Season", "Period", "Block Size",
                                           "Block Units"};
                    for (int k = 0; k < 5; ++k)
                        t.Cell(static_cast<int>(first) + 1 + k).SetText(heads[k]);
                    t.Cell(static_cast<int>(first) + 6).SetText(price);
                    for (int r = 1; r <= used; ++r) {
                        AddChargeRow(first, t, 0, -1, -1, -1, -1, false, false);
                        const int f = static_cast<int>(first);
                        t.Cell(f + 1).SetText(rate.EnergyStepType(r) == 1 ? "Energy" : "Demand");
                        t.Cell(f + 2).SetText(Label(kSeasonLabels, rate.EnergySeason(r)));
                        t.Cell(f + 3).SetText(Label(kPeriodLabels, rate.EnergyPeriod(r)));
                        t.Cell(f + 4).SetText(Format(rate.EnergyBlockSize(r)));
                        std::string units = eu;
                        if (electric)
                            units = rate.EnergyBlockUnits(r) == 1 ? "kWh"
                                    : rate.DemandUnits() == 0     ? "kWh/kW"
                                                                  : "kWh/kVA";
                        t.Cell(f + 5).SetText(units);
                        t.Cell(f + 6).SetText(Format(rate.EnergyPrice(r), "###0.00000"));
                    }
                    endTable(t);
                    close();
                }
                if (demandUsed > 0) {
                    sub("Demand Charges", 0);
                    d.SetFontName("Arial");
                    d.SetFontSize(8);
                    report::ReportTable t;
                    t.SetDocument(d);
                    long first = 0;
                    AddChargeRow(first, t, 1, -1, -1, -1, -1, true, true);
                    const std::string price = electric
                                                  ? cur + (rate.DemandUnits() == 0 ? "/kW" : "/kVA")
                                                  : cur + "/" + eu;
                    const char* heads[] = {"Season", "Period", "Block Size", "Block Units"};
                    for (int k = 0; k < 4; ++k)
                        t.Cell(static_cast<int>(first) + 1 + k).SetText(heads[k]);
                    t.Cell(static_cast<int>(first) + 5).SetText(price);
                    for (int r = 1; r <= demandUsed; ++r) {
                        AddChargeRow(first, t, 1, -1, -1, -1, -1, false, false);
                        const int f = static_cast<int>(first);
                        t.Cell(f + 1).SetText(Label(kSeasonLabels, rate.DemandSeason(r)));
                        t.Cell(f + 2).SetText(Label(kPeriodLabels, rate.DemandPeriod(r)));
                        t.Cell(f + 3).SetText(Format(rate.DemandBlockSize(r)));
                        t.Cell(f + 4).SetText(electric ? (rate.DemandUnits() == 0 ? "kW" : "kVA")
                                                       : eu);
                        t.Cell(f + 5).SetText(Format(rate.DemandPrice(r), "###0.00000"));
                    }
                    endTable(t);
                    close();
                }

                // Demand clauses: set 1 only.
                const bool any = rate.RatchetClause(1) || rate.TrailingWindowClause(1) ||
                                 rate.PowerFactorClause(1) || rate.MinimumDemandClause(1) ||
                                 rate.DemandMultiplierClause(1);
                sub("Demand Clauses");
                if (!any) {
                    line("No data specified.", "");
                    d.SetBlockFlags(0x4000, true);
                } else {
                    if (rate.RatchetClause(1)) {
                        sub("Rachet Clause");
                        line("Multiplier", Format(rate.RatchetMultiplier(1), "##0"), "%");
                        line("Peaking Months",
                             std::string(Label(kMonthLabels, rate.PeakingMonthStart(1))) + " to " +
                                 Label(kMonthLabels, rate.PeakingMonthStop(1)));
                        line("Applies",
                             std::string(Label(kMonthLabels, rate.AppliesMonthStart(1))) + " to " +
                                 Label(kMonthLabels, rate.AppliesMonthStop(1)));
                        close();
                    }
                    if (rate.TrailingWindowClause(1)) {
                        sub("Trailing Window Clause");
                        line("Multiplier", Format(rate.WindowMultiplier(1), "##0"), "%");
                        line("Window", Format(rate.WindowMonths(1)), "Months");
                        close();
                    }
                    if (rate.PowerFactorClause(1)) {
                        sub("Power Factor Multiplier");
                        line("Power Factor Multiplier",
                             Format(rate.PowerFactorMultiplier(1), "##0.00"), "%");
                        close();
                    }
                    if (rate.MinimumDemandClause(1)) {
                        sub("Minimum Demand");
                        line("Minimum Demand", Format(rate.MinimumDemand(1), "######0"),
                             electric ? (rate.DemandUnits() == 0 ? "kW" : "kVA") : Trim(eu));
                        close();
                    }
                    if (rate.DemandMultiplierClause(1)) {
                        sub("Demand Multiplier Clause");
                        line("Multiplier", Format(rate.DemandMultiplier(1), "##0"),
                             cnv.UnitLabel(61));
                        line("Season", Label(kSeasonLabels, rate.MultiplierSeason(1)));
                        line("Period", Label(kPeriodLabels, rate.MultiplierPeriod(1)));
                        close();
                    }
                }
            }
        }
        selection_->MoveNext();
        if (!selection_->Eof()) d.InsertBreak(2);
        UpdateProgress(n, total);
    }
    selection_->MoveFirst();
    CommonHdrFtr();
    d.Repaginate(true);
    d.EndSection(false, 0);
    m_obRate.reset();
}

}  // namespace m44::qzt
