// The design load summaries: the air system's (zone, system and coil loads with the sign key),
// each zone's, and each space's component loads (table A) and envelope loads by exposure
// (table B).
#include "app/reports/design_loads/LoadSummaries.h"

#include <utility>
#include <vector>

#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/design_loads/DesignLoadCommon.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::designloads {

using designload::CCDLSpace;
using designload::CCRoofLoads;
using designload::CCSystemClgLoads;
using designload::CCSystemHtgLoads;
using designload::CCWallLoads;

namespace {

// Report indexes of the design options.
constexpr std::int16_t kSystemSummary = 2, kZoneSummary = 3, kSpaceSummary = 4;

// The chosen month and hour of a report, or the peak that `peak` reads.
DesignTime ChooseTime(CSysReports& rep, StepTrap& g, std::int16_t index,
                      const std::function<std::pair<long, long>()>& peak) {
    // If this read fails, usePeak stays false and the month and hour are taken from the options
    // instead of the peak.
    bool usePeak = false;
    g.Step([&] { usePeak = rep.Options()->SystemDesign().ForPeakHour(index); });
    long month = 0, hour = 0;
    // Both values are read in one step, so a failure in either one gives a default DesignTime
    // rather than a month without its hour.
    const bool read = g.Step([&] {
        if (usePeak) {
            // The peak reader runs only when the option asks for it, so a report with a chosen
            // time does not depend on the peak records here.
            std::tie(month, hour) = peak();
        } else {
            month = rep.Options()->SystemDesign().Month(index);
            hour = rep.Options()->SystemDesign().Hour(index);
        }
    });
    // A time that was read still passes through CheckedTime with the same trap; the raw month and
    // hour do not leave this method.
    if (!read) return {};
    return CheckedTime(month, hour, g);
}

// A failed read counts as no zones. The zone and space summaries then run their loops zero times
// and go straight to the final Tell of their counting trap.
int ZoneCount(CSysReports& rep, StepTrap& g) {
    int n = 0;
    if (!g.Step([&] { n = rep.AirSystem().General().NumberOfZones(); })) return 0;
    return n;
}

// This has no trap of its own. The row writers call it inside label functions, so the read happens
// while CellText builds the label, under the table's trap.
bool TerminalUnits(CSysReports& rep) {
    return rep.AirSystem().General().EquipmentClass() == EquipmentClass::TerminalUnits;
}

// The system rows and the coil rows read the system records of the table's time.
struct SystemCells {
    // The references and the `this` captured by the functions below mean that this object, the
    // report and the trap must outlive each CellForm made from them. MakeSystemLoadSummary keeps
    // it as a local until the rows are written.
    CSysReports& rep;
    StepTrap& g;
    DesignTime time;

    // The cooling record is looked up by month and hour on each read, so a missing record affects
    // the cell being read and not the whole table. It is meant for a cooling time; ClgLoad and
    // ClgAirflow test that before they use it.
    CCSystemClgLoads& Clg() const {
        return Need(Need(rep.DesignLoad()->DLAir())
                        .SystemClgLoads(time.month, static_cast<std::int16_t>(time.hour)));
    }
    // Heating has one record for the system and takes no month or hour, which is why the heating
    // cells are filled even when the time is not a cooling one.
    CCSystemHtgLoads& Htg() const { return Need(Need(rep.DesignLoad()->DLAir()).SystemHtgLoads()); }
    std::string Load(float v) const { return DisplayValue(rep, v, 27, "#######0"); }
    // The unit is written next to the number because this column also holds percentages and
    // dashes, so a single unit in the heading could not cover it.
    std::string Airflow(float v) const {
        return DisplayValue(rep, v, 13, "#######0") + " " + UnitText(rep, 13);
    }
    // The value is not read here. The method returns a function that WriteRow later runs through
    // CellText, so building a row's array touches no load record. Without a cooling time the
    // function gives "-" and never asks for a cooling record.
    std::function<std::string()> ClgLoad(float (CCSystemClgLoads::*m)() const) const {
        if (!time.Cooling()) return [] { return std::string("-"); };
        return [this, m] { return Load((Clg().*m)()); };
    }
    std::function<std::string()> ClgAirflow(float (CCSystemClgLoads::*m)() const) const {
        if (!time.Cooling()) return [] { return std::string("-"); };
        return [this, m] { return Airflow((Clg().*m)()); };
    }
    // There is no test of the time here, unlike ClgLoad, because the heating record does not
    // depend on it.
    std::function<std::string()> HtgLoad(float (CCSystemHtgLoads::*m)() const) const {
        return [this, m] { return Load((Htg().*m)()); };
    }
    std::function<std::string()> HtgAirflow(float (CCSystemHtgLoads::*m)() const) const {
        return [this, m] { return Airflow((Htg().*m)()); };
    }
};

using CellForm = std::function<std::string()>;

// Writes one seven-cell row: the label, then three cooling cells (airflow or percent, sensible,
// latent) and the same three for heating. AddLoadRow sets counter to the position before the row.
// With counter 14 the label goes to cell 15 and the six values to cells 16 to 21.
void WriteRow(report::ReportTable& t, StepTrap& g, const std::function<std::string()>& label,
              const CellForm (&cells)[6], bool total) {
    long counter = 0;
    // Without a new row the cell numbers below would point at wrong places, so the row is dropped
    // as a whole.
    if (!g.Step([&] { AddLoadRow(counter, t); })) return;
    if (total) g.Step([&] { EmphasiseRow(t, counter); });
    const std::string l = CellText(g, label, "");
    g.Step([&] { t.Cell(static_cast<int>(counter + 1)).SetText(l); });
    for (int k = 0; k < 6; ++k) {
        // Reading the text and storing it are separate steps, and each cell has its own pair, so
        // one value that cannot be read does not stop the rest of the row.
        const std::string text = CellText(g, cells[k]);
        g.Step([&] { t.Cell(static_cast<int>(counter + 2 + k)).SetText(text); });
    }
}

CellForm Fixed(const char* text) {
    return [text] { return std::string(text); };
}

// Adds the rows in print order, from the zone conditioning loads down to the system total. Most
// rows are written whatever their values are; the return fan and hot deck fan rows depend on a
// presence test. The total comes from the stored TotSystem members and is not summed from the rows
// above, so leaving a row out does not change it.
void AddSystemRows(CSysReports& rep, report::ReportTable& t, StepTrap& g, const SystemCells& s) {
    using C = CCSystemClgLoads;
    using H = CCSystemHtgLoads;
    const CellForm dash = Fixed("-"), zero = Fixed("0");
    // Turns a reader of the air system into a cell that shows a whole percentage, so a stored 15
    // is shown as "15%". The reader runs when the cell is written, not when the row is built.
    auto percent = [&rep](auto read) -> CellForm {
        return [&rep, read] { return Format(read(rep.AirSystem()), "###0") + "%"; };
    };
    auto label = [](const char* text) { return [text] { return std::string(text); }; };
    {
        const CellForm c[6] = {dash, s.ClgLoad(&C::ZoneSensCond), s.ClgLoad(&C::ZoneLatCond),
                               dash, s.HtgLoad(&H::ZoneSensCond), s.HtgLoad(&H::ZoneLatCond)};
        WriteRow(t, g, label("Zone Conditioning"), c, false);
    }
    {
        // The percentage takes the place of an airflow in the first column. The heating side of
        // the three plenum rows is a fixed "0" for airflow and sensible load, with no heating
        // record read.
        const CellForm c[6] = {
            percent([](items::AirSystemData& a) { return a.ReturnPlenum().WallHeatGainPercent(); }),
            s.ClgLoad(&C::PlenumWallSens),
            dash,
            zero,
            zero,
            dash};
        WriteRow(t, g, label("Plenum Wall Load"), c, false);
    }
    {
        const CellForm c[6] = {
            percent([](items::AirSystemData& a) { return a.ReturnPlenum().RoofHeatGainPercent(); }),
            s.ClgLoad(&C::PlenumRoofSens),
            dash,
            zero,
            zero,
            dash};
        WriteRow(t, g, label("Plenum Roof Load"), c, false);
    }
    {
        const CellForm c[6] = {percent([](items::AirSystemData& a) {
                                   return a.ReturnPlenum().LightingHeatGainPercent();
                               }),
                               s.ClgLoad(&C::PlenumLiteSens),
                               dash,
                               zero,
                               zero,
                               dash};
        WriteRow(t, g, label("Plenum Lighting Load"), c, false);
    }
    // A system without a return (or exhaust) fan shows no row for it; a presence test that
    // fails keeps the row, as the loads it would show are still the stored ones.
    bool returnFan = true;
    g.Step([&] { returnFan = rep.AirSystem().ReturnFan().Present(); });
    if (returnFan) {
        const CellForm c[6] = {s.ClgAirflow(&C::ReturnCFM), s.ClgLoad(&C::ReturnFanSens), dash,
                               s.HtgAirflow(&H::ReturnCFM), s.HtgLoad(&H::ReturnFanSens), dash};
        // The label is a function and not a fixed text because it depends on the equipment class,
        // which has to be read under the trap. The load members are the same for both names.
        WriteRow(
            t, g, [&rep] { return TerminalUnits(rep) ? "Exhaust Fan Load" : "Return Fan Load"; }, c,
            false);
    }
    {
        const CellForm c[6] = {s.ClgAirflow(&C::VentCFM), s.ClgLoad(&C::VentSens),
                               s.ClgLoad(&C::VentLat),    s.HtgAirflow(&H::VentCFM),
                               s.HtgLoad(&H::VentSens),   s.HtgLoad(&H::VentLat)};
        WriteRow(t, g, label("Ventilation Load"), c, false);
    }
    {
        const CellForm c[6] = {s.ClgAirflow(&C::SupplyCFM), s.ClgLoad(&C::SupplyFanSens), dash,
                               s.HtgAirflow(&H::SupplyCFM), s.HtgLoad(&H::SupplyFanSens), dash};
        WriteRow(
            t, g,
            [&rep] { return TerminalUnits(rep) ? "Ventilation Fan Load" : "Supply Fan Load"; }, c,
            false);
    }
    // A presence test that fails leaves the row out: a fan the system may lack is not shown.
    bool hotDeck = false;
    g.Step([&] { hotDeck = Need(rep.DesignLoad()->SSAir()).SupplyFan2Used(); });
    if (hotDeck) {
        // The second supply fan has its own airflow and load members, so this row adds to the
        // supply fan row above and does not replace it.
        const CellForm c[6] = {s.ClgAirflow(&C::Supply2CFM), s.ClgLoad(&C::SupplyFan2Sens), dash,
                               s.HtgAirflow(&H::Supply2CFM), s.HtgLoad(&H::SupplyFan2Sens), dash};
        WriteRow(t, g, label("Hot Deck Supply Fan Load"), c, false);
    }
    {
        const CellForm c[6] = {dash, s.ClgLoad(&C::SpaceFanSens), dash,
                               dash, s.HtgLoad(&H::SpaceFanSens), dash};
        WriteRow(t, g, label("Space Fan Coil Fans"), c, false);
    }
    {
        // One percentage serves both sides; the cooling and heating loads beside it are read
        // separately.
        const CellForm duct =
            percent([](items::AirSystemData& a) { return a.SupplyDuct().HeatGainPercent(); });
        const CellForm c[6] = {duct, s.ClgLoad(&C::DuctHeatSens), dash,
                               duct, s.HtgLoad(&H::DuctHeatSens), dash};
        WriteRow(t, g, label("Duct Heat Gain / Loss"), c, false);
    }
    {
        const CellForm c[6] = {dash, s.ClgLoad(&C::TotSystemSens), s.ClgLoad(&C::TotSystemLat),
                               dash, s.HtgLoad(&H::TotSystemSens), s.HtgLoad(&H::TotSystemLat)};
        WriteRow(t, g, label(">> Total System Loads"), c, true);
    }
}

// Adds one row for each coil the system uses, then the conditioning total. The table of coils
// below carries what differs between rows, so a new coil needs one more entry and no new code.
// Entry order is print order.
void AddCoilRows(CSysReports& rep, report::ReportTable& t, StepTrap& g, const SystemCells& s) {
    using C = CCSystemClgLoads;
    using H = CCSystemHtgLoads;
    using designload::CCSSAir;
    const CellForm dash = Fixed("-");
    struct Coil {
        // Pointers to members let one loop ask each coil's own presence test and read its own
        // loads. The sensible and latent getters may be null where a coil has no such load.
        bool (CCSSAir::*used)() const;
        std::function<std::string()> label;
        float (C::*clgSens)() const;  // null: "-"
        float (C::*clgLat)() const;
        float (H::*htgSens)() const;
        float (H::*htgLat)() const;
    };
    auto fixed = [](const char* text) { return [text] { return std::string(text); }; };
    // Two coils have other names on terminal unit systems. The class is read only when the label
    // is written, so a coil that is not used causes no such read.
    auto byClass = [&rep](const char* terminal, const char* other) {
        return
            [&rep, terminal, other] { return std::string(TerminalUnits(rep) ? terminal : other); };
    };
    const Coil coils[] = {
        {&CCSSAir::CoolCoilUsed, fixed("Central Cooling Coil"), &C::CoolCoilSens, &C::CoolCoilLat,
         &H::CoolCoilSens, &H::CoolCoilLat},
        {&CCSSAir::HeatCoilUsed, fixed("Central Heating Coil"), &C::HeatCoilSens, nullptr,
         &H::HeatCoilSens, nullptr},
        {&CCSSAir::PrecoolUsed, byClass("Cooling Coil", "Precool Coil"), &C::PrecoolSens,
         &C::PrecoolLat, &H::PrecoolSens, &H::PrecoolLat},
        {&CCSSAir::PreheatUsed, byClass("Heating Coil", "Preheat Coil"), &C::PreheatSens, nullptr,
         &H::PreheatSens, nullptr},
        {&CCSSAir::TermCoolUsed, fixed("Terminal Unit Cooling"), &C::TermClgSens, &C::TermClgLat,
         &H::TermClgSens, &H::TermClgLat},
        {&CCSSAir::TermHeatUsed, fixed("Terminal Unit Heating"), &C::TermHtSens, nullptr,
         &H::TermHtSens, nullptr},
        {&CCSSAir::HumidUsed, fixed("Humidification Load"), nullptr, &C::HumidLat, nullptr,
         &H::HumidLat},
        // The reheat coils' load is kept in the terminal heating member (the calculation
        // leaves ReheatSens at 0), so both rows show it.
        {&CCSSAir::TermReheatUsed, fixed("Terminal Reheat Coils"), &C::TermHtSens, nullptr,
         &H::TermHtSens, nullptr},
        {&CCSSAir::ZoneHtgUsed, fixed("Zone Heating Unit Coils"), &C::SpaceHtSens, nullptr,
         &H::SpaceHtSens, nullptr},
    };
    for (const Coil& coil : coils) {
        // A presence test that fails leaves used at false, and the coil gets no row. The flag is
        // declared inside the loop so that one coil's answer cannot carry over to the next.
        bool used = false;
        g.Step([&] { used = (Need(rep.DesignLoad()->SSAir()).*coil.used)(); });
        if (!used) continue;
        // The null test has to come before ClgLoad or HtgLoad is called: they would store a null
        // member pointer without complaint, and it would be used only later, when the cell is
        // read.
        const CellForm c[6] = {dash,
                               coil.clgSens ? s.ClgLoad(coil.clgSens) : dash,
                               coil.clgLat ? s.ClgLoad(coil.clgLat) : dash,
                               dash,
                               coil.htgSens ? s.HtgLoad(coil.htgSens) : dash,
                               coil.htgLat ? s.HtgLoad(coil.htgLat) : dash};
        WriteRow(t, g, coil.label, c, false);
    }
    // The total row is written even when no coil is used. Its values are the stored TotCond
    // members, not a sum of the rows shown.
    const CellForm c[6] = {dash, s.ClgLoad(&C::TotCondSens), s.ClgLoad(&C::TotCondLat),
                           dash, s.HtgLoad(&H::TotCondSens), s.HtgLoad(&H::TotCondLat)};
    WriteRow(t, g, fixed(">> Total Conditioning"), c, true);
}

// Appends two rows of three cells that explain the signs. The cooling and heating texts are
// mirrored, because a positive value means a cooling load in the cooling columns and a heating
// load in the heating columns.
void AddSignKey(report::ReportTable& t, StepTrap& g) {
    // The count is taken before the cells are added, so the new cells are counter + 1 to counter +
    // 6.
    long counter = t.CellCount();
    g.Step([&] { t.AddCells(6); });
    const char* texts[6] = {
        "Key:", "Positive values are clg loads", "Positive values are htg loads",
        " ",    "Negative values are htg loads", "Negative values are clg loads"};
    for (int k = 1; k <= 6; ++k)
        g.Step([&] {
            auto& c = t.Cell(static_cast<int>(counter + k));
            // Cells 1 and 4 start the two rows. Their width of 2.0 and the two cells of 2.5 add up
            // to 7, the width of the number row of the space tables.
            const bool first = k == 1 || k == 4;
            if (first) {
                c.SetStartsRow(true);
                c.SetIndent(0.12);
            }
            c.SetAlignment(first ? report::kAlignLeft : report::kAlignCentre);
            c.SetBoxed(1);
            c.SetHeight(kLoadRowHeight);
            c.SetWidth(first ? 2.0 : 2.5);
            c.SetShadeColor(kShade);
            c.SetBold(true);
            c.Borders().Item(k <= 3 ? 4 : 2).SetLineStyle(0);
            c.SetText(texts[k - 1]);
        });
}

}  // namespace

// Builds the one table for the whole air system. The calls append to the same table, so their
// order is the order on the page: frame, zone rows, system rows, coil rows, key. WriteTable comes
// after them all, and Tell last, when the trap has seen each step.
void MakeSystemLoadSummary(CSysReports& rep) {
    StepTrap g = TableTrap(rep, "Air System Design Load Summary");
    report::ReportTable t;
    t.SetDocument(*rep.DocumentObject());
    // The peak is the month and hour of the central cooling coil's peak, held in the system sizing
    // record.
    const DesignTime time = ChooseTime(rep, g, kSystemSummary, [&] {
        auto& ss = Need(rep.DesignLoad()->SSAir());
        return std::pair<long, long>(ss.CoolCoilMonth(), ss.CoolCoilHour());
    });
    AddLoadTableFrame(rep, t, g, LoadTableKind::System, 0, time);
    LoadSource air;
    // The cooling source stays empty for a time that is not a cooling one, so there is no record
    // lookup with a month that does not apply. The heating and details sources are set in both
    // cases.
    if (time.Cooling())
        air.cooling = [&rep, time]() -> designload::CCCoolingLoads& {
            return Need(Need(rep.DesignLoad()->DLAir())
                            .CoolingLoads(time.month, static_cast<std::int16_t>(time.hour)));
        };
    air.heating = [&rep]() -> designload::CCHeatingLoads& {
        return Need(Need(rep.DesignLoad()->DLAir()).HeatingLoads());
    };
    air.details = [&rep]() -> designload::CCLoadDetails& {
        return Need(Need(rep.DesignLoad()->DLAir()).LoadDetails());
    };
    AddZoneLoadRows(rep, t, g, air);
    // This takes the same time as the frame and the zone rows above, so the heading and all
    // cooling cells speak of one hour. It must stay alive through both calls below.
    const SystemCells cells{rep, g, time};
    AddSystemRows(rep, t, g, cells);
    AddCoilRows(rep, t, g, cells);
    AddSignKey(t, g);
    WriteTable(rep, t, g);
    g.Tell();
}

// Writes one table per zone. One trap covers the zone count and each zone has a trap of its own,
// so a failure is tied to the zone's number in the title and the loop goes on to the next zone.
void MakeZoneLoadSummary(CSysReports& rep) {
    StepTrap count = TableTrap(rep, "Zone Design Load Summary");
    const int zones = ZoneCount(rep, count);
    for (int i = 1; i <= zones; ++i) {
        StepTrap g = TableTrap(rep, "Zone Design Load Summary, zone " + std::to_string(i));
        // The table is made anew for each zone; cell numbers count from its start, so rows of two
        // zones must not share one.
        report::ReportTable t;
        t.SetDocument(*rep.DocumentObject());
        const auto zone = static_cast<std::int16_t>(i);
        // Each zone has its own peak, from its terminal sizing record, so two zones in one report
        // can show different hours when the peak option is on.
        const DesignTime time = ChooseTime(rep, g, kZoneSummary, [&] {
            auto& ts = Need(Need(rep.DesignLoad()->TSZone(zone)).TerminalSizing());
            return std::pair<long, long>(ts.CoolingMonth(), ts.CoolingHour());
        });
        AddLoadTableFrame(rep, t, g, LoadTableKind::Zone, i, time);
        LoadSource src;
        // As in the system summary, the source is left empty without a cooling time. The captured
        // zone and time are copies, so the function does not depend on the loop variable.
        if (time.Cooling())
            src.cooling = [&rep, zone, time]() -> designload::CCCoolingLoads& {
                return Need(Need(rep.DesignLoad()->DLZone(zone))
                                .CoolingLoads(time.month, static_cast<std::int16_t>(time.hour)));
            };
        src.heating = [&rep, zone]() -> designload::CCHeatingLoads& {
            return Need(Need(rep.DesignLoad()->DLZone(zone)).HeatingLoads());
        };
        src.details = [&rep, zone]() -> designload::CCLoadDetails& {
            return Need(Need(rep.DesignLoad()->DLZone(zone)).LoadDetails());
        };
        AddZoneLoadRows(rep, t, g, src);
        WriteTable(rep, t, g);
        g.Step([&] { SetProgress(rep, i, zones); });
        g.Step([&] { rep.DocumentObject()->AddBlankLines(1); });
        g.Tell();
    }
    count.Tell();
}

// ---- Space Design Load Summary ----

const char* const kExposureNames[18] = {"not used", "N",  "NNE", "NE", "ENE", "E",
                                        "ESE",      "SE", "SSE", "S",  "SSW", "SW",
                                        "WSW",      "W",  "WNW", "NW", "NNW", "H"};

// Codes run from 0 to 17 and index the name table directly: 1 gives "N", 9 gives "S" and 17 gives
// "H". A code of 18 or -1 raises a subscript error instead of reading outside the array; the table
// code calls this inside CellText, under its trap.
std::string ExposureName(long code) {
    if (code < 0 || code > 17) Raise(errSubscript);
    return kExposureNames[code];
}

namespace {

// The seven widths add up to 7, the width of the number row above them, so both end at the same
// right edge. A change to one width needs an equal change in another.
constexpr double kEnvelopeWidths[7] = {2.3, 0.71, 0.95, 0.54, 0.83, 0.83, 0.84};

// Column counts from 1 to 7, and the width table from 0, hence the column - 1. The first column
// starts the row, so calling this for columns 1 to 7 in order is what shapes the cells into a row.
void StyleEnvelopeCell(report::ReportTableCell& c, int column, bool heading) {
    if (column == 1) {
        c.SetStartsRow(true);
        c.SetIndent(0.12);
    }
    c.SetAlignment(column == 1 ? report::kAlignLeft : report::kAlignRight);
    c.SetBoxed(1);
    c.SetHeight(kLoadRowHeight);
    c.SetWidth(kEnvelopeWidths[column - 1]);
    if (heading) {
        c.SetShadeColor(kShade);
        c.SetBold(true);
    }
}

// Writes the title row of table A or B. Number and slot differ: slot finds the space's record in
// the zone, while number is the running number printed. Zone 2 with number 1 and letter A gives
// "TABLE 2.1.A." followed by the space and zone names.
void AddNumberRow(CSysReports& rep, report::ReportTable& t, StepTrap& g, int zone,
                  const std::string& number, char letter, int slot) {
    g.Step([&] { t.AddCells(1); });
    // The two names are read in separate steps before the title is put together, so the table
    // number does not depend on either read.
    const std::string space = CellText(
        g,
        [&] {
            auto& rec = Need(Need(rep.DesignLoad()->DLZone(static_cast<std::int16_t>(zone)))
                                 .DLSpace(static_cast<std::int16_t>(slot)));
            return Trim(Need(rec.Space()).Name());
        },
        "");
    const std::string zoneName = CellText(
        g, [&] { return rep.AirSystem().Zone(zone).Name(); }, "");
    g.Step([&] {
        // The cell count is also the number of the last cell, which is the one just added.
        auto& c = t.Cell(t.CellCount());
        c.SetStartsRow(true);
        c.SetIndent(0.12);
        c.SetAlignment(report::kAlignCentre);
        c.SetBoxed(1);
        c.SetHeight(kLoadRowHeight);
        c.SetWidth(7);
        c.SetShadeColor(kShade);
        c.SetBold(true);
        c.SetText(
            "TABLE " + std::to_string(zone) + "." + number + "." + letter + ".    " +
            (letter == 'A' ? "COMPONENT LOADS FOR SPACE  \"" : "ENVELOPE LOADS FOR SPACE  \"") +
            space + "\"  IN ZONE  \"" + zoneName + "\"");
    });
}

}  // namespace

// Hands back in counter the cell count from before the row, so the caller finds column k at
// counter + k. It has no trap of its own; callers run it inside a step and write no texts if it
// fails.
void AddEnvelopeRow(long& counter, report::ReportTable& t) {
    counter = t.CellCount();
    t.AddCells(7);
    for (int k = 1; k <= 7; ++k) StyleEnvelopeCell(t.Cell(static_cast<int>(counter + k)), k, false);
}

namespace {

// Table B after its number row: the heading rows, the wall exposures, the roof exposures.
void AddEnvelopeTable(CSysReports& rep, report::ReportTable& t, StepTrap& g, int zone, int slot) {
    // The title row takes one cell, so the 21 heading cells are 2 to 22, in three rows of seven.
    long counter = t.CellCount();
    g.Step([&] { t.AddCells(21); });
    const std::string unit[4] = {"(" +
                                     CellText(
                                         g, [&] { return UnitText(rep, 1); }, "") +
                                     ")",
                                 "(" +
                                     CellText(
                                         g, [&] { return UnitText(rep, 44); }, "") +
                                     ")",
                                 "Coeff.",
                                 "(" +
                                     CellText(
                                         g, [&] { return UnitText(rep, 27); }, "") +
                                     ")"};
    const std::string heads[3][7] = {{" ", " ", " ", " ", "COOLING", "COOLING", "HEATING"},
                                     {" ", "Area", "U-Value", "Shade", "TRANS", "SOLAR", "TRANS"},
                                     {" ", unit[0], unit[1], unit[2], unit[3], unit[3], unit[3]}};
    // Moving counter on by 7 after each row keeps the column number k at 1 to 7, which
    // StyleEnvelopeCell needs. With a start of 1 the rows begin at cells 2, 9 and 16.
    for (int r = 0; r < 3; ++r) {
        for (int k = 1; k <= 7; ++k)
            g.Step([&] {
                auto& c = t.Cell(static_cast<int>(counter + k));
                StyleEnvelopeCell(c, k, true);
                c.SetText(heads[r][k - 1]);
            });
        counter += 7;
    }

    // The record is fetched again for each read and no reference is kept, so a lookup that fails
    // does so inside the step that needed it.
    auto space = [&rep, zone, slot]() -> CCDLSpace& {
        return Need(Need(rep.DesignLoad()->DLZone(static_cast<std::int16_t>(zone)))
                        .DLSpace(static_cast<std::int16_t>(slot)));
    };
    auto whole = [&rep](float v, int unit) { return DisplayValue(rep, v, unit, "#######0"); };
    auto uValue = [&rep](float v) { return DisplayValue(rep, v, 44, "#0.000"); };
    auto shade = [&rep](float v) { return DisplayValue(rep, v, 0, "0.000"); };

    // Adds the bold line that names an exposure. The other six cells get a blank so that the line
    // is a full row. The code is passed as a function because reading it, and turning it into a
    // name, can both fail; that costs the label and not the row.
    auto exposureRow = [&](const std::function<long()>& code) {
        long row = 0;
        if (!g.Step([&] { AddEnvelopeRow(row, t); })) return;
        g.Step([&] { t.Cell(static_cast<int>(row + 1)).SetBold(true); });
        const std::string label = CellText(
            g, [&] { return ExposureName(code()) + "  EXPOSURE"; }, "");
        g.Step([&] { t.Cell(static_cast<int>(row + 1)).SetText(label); });
        for (int k = 2; k <= 7; ++k)
            g.Step([&] { t.Cell(static_cast<int>(row + k)).SetText(" "); });
    };
    // One element row when its area is above 0; a failed area test leaves the row out.
    using Getter = std::function<float()>;
    // The shade and solar getters are pointers because walls, doors and roofs have neither; null
    // shows "-". A getter passed this way must be a named object that lives through the call.
    auto elementRow = [&](const char* label, const Getter& area, const Getter& u, const Getter* sc,
                          const Getter& clg, const Getter* solar, const Getter& htg) {
        bool present = false;
        g.Step([&] { present = area() > 0.0f; });
        if (!present) return;
        long row = 0;
        // The row is added only after the area test, so an absent element leaves no empty row
        // behind.
        if (!g.Step([&] { AddEnvelopeRow(row, t); })) return;
        const std::string texts[7] = {
            label,
            CellText(g, [&] { return whole(area(), 1); }),
            CellText(g, [&] { return uValue(u()); }),
            sc ? CellText(g, [&] { return shade((*sc)()); }) : std::string("-"),
            CellText(g, [&] { return whole(clg(), 27); }),
            solar ? CellText(g, [&] { return whole((*solar)(), 27); }) : std::string("-"),
            CellText(g, [&] { return whole(htg(), 27); })};
        for (int k = 1; k <= 7; ++k)
            g.Step([&] { t.Cell(static_cast<int>(row + k)).SetText(texts[k - 1]); });
    };

    for (std::int16_t i = 1; i <= CCDLSpace::kWallRows; ++i) {
        auto w = [&, i]() -> CCWallLoads& { return Need(space().WallLoads(i)); };
        bool present = false;
        // One test covers all five areas of the record, and the exposure line is written only if
        // their sum is above 0. With a wall area of 0 and 20 for window 1, the exposure line and
        // the WINDOW 1 row appear and the other four elements are skipped by their own area tests.
        g.Step([&] {
            auto& r = w();
            present = r.WallArea() + r.Window1Area() + r.Window2Area() + r.DoorArea() +
                          r.DoorGlassArea() >
                      0.0f;
        });
        if (!present) continue;
        exposureRow([&] { return static_cast<long>(w().Exposure()); });
// Makes a getter that reads one member of the current wall record when it is called. It refers to
// the local w, so it works only inside this loop body and is undefined at its end.
#define M44_W(member) Getter([&] { return w().member(); })
        // These getters have names because elementRow takes their addresses; the others are passed
        // as temporaries.
        const Getter sc1 = M44_W(Window1SC), so1 = M44_W(Window1Solar);
        const Getter sc2 = M44_W(Window2SC), so2 = M44_W(Window2Solar);
        const Getter scg = M44_W(DoorGlassSC), sog = M44_W(DoorGlassSolar);
        elementRow("    WALL", M44_W(WallArea), M44_W(WallUValue), nullptr, M44_W(WallClgTrans),
                   nullptr, M44_W(WallHtgTrans));
        elementRow("    WINDOW 1", M44_W(Window1Area), M44_W(Window1UValue), &sc1,
                   M44_W(Window1ClgTrans), &so1, M44_W(Window1HtgTrans));
        elementRow("    WINDOW 2", M44_W(Window2Area), M44_W(Window2UValue), &sc2,
                   M44_W(Window2ClgTrans), &so2, M44_W(Window2HtgTrans));
        elementRow("    DOOR", M44_W(DoorArea), M44_W(DoorUValue), nullptr, M44_W(DoorClgTrans),
                   nullptr, M44_W(DoorHtgTrans));
        elementRow("    DOOR GLASS", M44_W(DoorGlassArea), M44_W(DoorGlassUValue), &scg,
                   M44_W(DoorGlassClgTrans), &sog, M44_W(DoorGlassHtgTrans));
#undef M44_W
    }
    // Roofs follow the same pattern as walls, with two areas in the test. They come after all the
    // walls, so a roof exposure is never merged with a wall exposure of the same name.
    for (std::int16_t i = 1; i <= CCDLSpace::kRoofRows; ++i) {
        auto r = [&, i]() -> CCRoofLoads& { return Need(space().RoofLoads(i)); };
        bool present = false;
        g.Step([&] { present = r().RoofArea() + r().SkyArea() > 0.0f; });
        if (!present) continue;
        exposureRow([&] { return static_cast<long>(r().Exposure()); });
#define M44_R(member) Getter([&] { return r().member(); })
        const Getter sc = M44_R(SkySC), so = M44_R(SkySolar);
        elementRow("    ROOF", M44_R(RoofArea), M44_R(RoofUValue), nullptr, M44_R(RoofClgTrans),
                   nullptr, M44_R(RoofHtgTrans));
        elementRow("    SKYLIGHT", M44_R(SkyArea), M44_R(SkyUValue), &sc, M44_R(SkyClgTrans), &so,
                   M44_R(SkyHtgTrans));
#undef M44_R
    }
}

}  // namespace

// Writes tables A and B for each space in use, zone by zone. The spaces are listed first and
// written afterwards, because the layout after a space depends on whether another one follows.
void MakeSpaceLoadSummary(CSysReports& rep) {
    StepTrap count = TableTrap(rep, "Space Design Load Summary");
    const int zones = ZoneCount(rep, count);
    // The spaces to write, in order: a break goes only between two of them.
    std::vector<std::pair<int, int>> spaces;
    // Each zone is scanned in its own step. If a zone fails part way, the spaces already found in
    // it stay in the list and the scan goes on with the next zone.
    for (int i = 1; i <= zones; ++i)
        count.Step([&] {
            const auto& z = rep.AirSystem().Zone(i);
            // A slot with a space index of 0 or less is empty. The slot number j is kept, not the
            // space index, since the load records are looked up by slot.
            for (int j = 1; j <= items::ZoneData::kMaxSpaces; ++j)
                if (z.SpaceIndex(j) > 0) spaces.emplace_back(i, j);
        });
    auto& doc = *rep.DocumentObject();
    int number = 0;
    for (std::size_t k = 0; k < spaces.size(); ++k) {
        // Plain names, not a structured binding: the lambdas below capture them, which
        // older clang refuses.
        const int i = spaces[k].first, j = spaces[k].second;
        // Printed numbers start again in each zone and skip empty slots: slots 1 and 3 of zone 1
        // become 1 and 2, and the first space of zone 2 is 1 again. The test for k == 0 must come
        // first, as there is no entry before the first.
        if (k == 0 || spaces[k - 1].first != i) number = 0;
        ++number;
        StepTrap g = TableTrap(rep, "Space Design Load Summary, zone " + std::to_string(i) +
                                        ", space " + std::to_string(j));
        // Zone and slot are copied into the function, so the sources below can take it by value
        // and need only the report to stay alive.
        auto record = [&rep, i = i, j = j]() -> CCDLSpace& {
            return Need(Need(rep.DesignLoad()->DLZone(static_cast<std::int16_t>(i)))
                            .DLSpace(static_cast<std::int16_t>(j)));
        };
        {
            // Table A lives in its own block: it is filled, written and gone before table B
            // begins, and both share the space's trap g.
            report::ReportTable a;
            a.SetDocument(doc);
            AddNumberRow(rep, a, g, i, std::to_string(number), 'A', j);
            // The heading names the time of the space's own cooling record, which the rows
            // show; the options' heating condition (month 0) shows no cooling data.
            DesignTime time;
            // This starts as true and stays so with the peak option, or when the options cannot be
            // read. Only a chosen month below 1 turns cooling off. The options decide no more than
            // that: with month 7 chosen and month 8 in the space's record, the heading shows 8.
            bool optionsCooling = true;
            g.Step([&] {
                const auto& o = rep.Options()->SystemDesign();
                if (!o.ForPeakHour(kSpaceSummary)) optionsCooling = o.Month(kSpaceSummary) >= 1;
            });
            if (optionsCooling) {
                long month = 0, hour = 0;
                // The time is set only if both month and hour were read; otherwise it keeps its
                // default value.
                if (g.Step([&] {
                        auto& c = Need(record().CoolingLoads());
                        month = c.Month();
                        hour = c.Hour();
                    }))
                    time = CheckedTime(month, hour, g);
            }
            AddLoadTableFrame(rep, a, g, LoadTableKind::Space, i, time);
            LoadSource src;
            // The record function asks for no hour here, unlike the system and zone sources: the
            // space has one cooling record, the same one that gave the time above.
            if (time.Cooling())
                src.cooling = [record]() -> designload::CCCoolingLoads& {
                    return Need(record().CoolingLoads());
                };
            src.heating = [record]() -> designload::CCHeatingLoads& {
                return Need(record().HeatingLoads());
            };
            src.details = [record]() -> designload::CCLoadDetails& {
                return Need(record().LoadDetails());
            };
            AddZoneLoadRows(rep, a, g, src);
            WriteTable(rep, a, g);
        }
        g.Step([&] { doc.AddBlankLines(1); });
        g.Step([&] { doc.AddBlankLines(1); });
        {
            report::ReportTable b;
            b.SetDocument(doc);
            AddNumberRow(rep, b, g, i, std::to_string(number), 'B', j);
            // Table B takes the slot, as its title row did, and needs no design time, since the
            // wall and roof records are read without one.
            AddEnvelopeTable(rep, b, g, i, j);
            WriteTable(rep, b, g);
        }
        // Progress counts zones, not spaces, so the spaces of one zone report the same value.
        g.Step([&] { SetProgress(rep, i, zones); });
        g.Step([&] { doc.AddBlankLines(1); });
        g.Step([&] { doc.AddBlankLines(1); });
        // The k + 1 form avoids taking 1 from an unsigned size. The last space gets two more blank
        // lines instead of a break, so the report does not end on an empty part.
        if (k + 1 < spaces.size()) {
            g.Step([&] { doc.InsertBreak(2); });
        } else {
            g.Step([&] { doc.AddBlankLines(1); });
            g.Step([&] { doc.AddBlankLines(1); });
        }
        g.Tell();
    }
    count.Tell();
}

}  // namespace m44::qzt::designloads
