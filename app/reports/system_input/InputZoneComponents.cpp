// Chapter 3 of an air system's input data: the spaces of each zone, thermostats and zone
// data, the thermostat schedule, and the terminal units' common data.
#include "app/core/AppState.h"
#include "app/reports/system_input/InputReport.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

// Writes chapter 3, from the spaces in the zones to the terminals, their heat sources and the zone
// heating units. Thermostats, SupplyTerminals and ZoneHeatingUnits share a pattern: if the first
// zone carries the "same for all zones" flag, its values are listed once, otherwise a grid gets a
// row per zone. CommonTerminalData applies to terminal units alone and ZoneHeatingUnits to other
// equipment. MinAirflowText and FanPerformanceText turn a number and its specification into value
// and unit text for both layouts. SpaceAssignments comes first and leaves a new block open for the
// section after it.
void InputReport::SpaceAssignments() {
    doc_.BeginBlock();
    ChapterHeading("3. Zone Components:");
    Heading("Space Assignments:", kBlockColour);
    const auto& names = SpaceNames();
    report::ReportTable t;
    t.SetDocument(doc_);
    const int zones = sys_.General().NumberOfZones();
    for (int i = 1; i <= zones; ++i) {
        const items::ZoneData& z = sys_.Zone(i);
        auto& head = t.AddCell();
        head.SetStartsRow(true);
        // Spans the two columns used below: 3.0 for the space name plus 0.4375 for the multiplier
        // makes 3.4375. A change to one width has to be carried to the others to keep the edges
        // aligned.
        head.SetWidth(3.4375);
        head.SetBold(true);
        head.SetText("Zone " + std::to_string(i) + ": " + z.Name());
        head.SetShadeColor(kHeadingShade);
        head.SetIndent(0.12);
        head.SetBoxed(1);
        head.SetAlignment(1);
        const int count = z.SpaceCount();
        if (count > 0) {
            int listed = 0;
            // Scans the slots instead of stopping at slot number count, because used slots may
            // have gaps between them. With a count of 2 and spaces in slots 1 and 3, slot 2 is
            // skipped and the loop ends after slot 3.
            for (int j = 1; j <= items::ZoneData::kMaxSpaces; ++j) {
                // A slot whose space has left the project is passed over.
                auto it = names.find(z.SpaceIndex(j));
                // An index below 1 marks an unused slot. The lookup above may run before this test
                // because find on an unknown key just returns end, and the iterator isn't read
                // until both tests have passed.
                if (z.SpaceIndex(j) < 1 || it == names.end()) continue;
                auto& name = t.AddCell();
                name.SetStartsRow(true);
                name.SetWidth(3.0);
                name.SetText(Trim(it->second));
                name.SetIndent(0.12);
                name.SetBoxed(1);
                // Doesn't start a row, so it lands beside the name cell added just before it. The
                // order of the two AddCell calls is what pairs a multiplier with its space.
                auto& mult = t.AddCell();
                mult.SetWidth(0.4375);
                mult.SetAlignment(1);
                mult.SetBoxed(1);
                mult.SetText(Format(z.SpaceMultiplier(j), "x0"));
                if (++listed >= count) break;
            }
        } else {
            auto& none = t.AddCell();
            none.SetStartsRow(true);
            none.SetBoxed(1);
            none.SetIndent(0.12);
            none.SetWidth(3.4375);
            none.SetText("No spaces have been assigned to this zone.");
        }
    }
    // With no zones the table has no cells, and neither the table nor its blank line is written.
    if (t.CellCount() > 0) {
        WriteTable(t);
        doc_.AddBlankLines(1);
    }
    // Marks the finished block to stay with what follows, then opens the next one. Thermostats
    // relies on that: it starts with a heading and opens no block of its own.
    doc_.SetBlockFlags(report::kBlockKeepWithNext, true);
    doc_.BeginBlock();
}

// Writes setpoints, throttling range and, for equipment other than terminal units, diversity and
// direct exhaust. The thermostat schedule and unoccupied cooling follow in a block of their own in
// either layout.
void InputReport::Thermostats() {
    const auto& g = sys_.General();
    const bool terminal = g.EquipmentClass() == EquipmentClass::TerminalUnits;
    Heading("Thermostats and Zone Data:", kBlockColour);
    // The first zone carries the flag for the whole system and, when it is set, the values too;
    // the other zones are then not read here.
    const items::ZoneData& one = FirstZone();
    if (one.SameForAllZones()) {
        Line("Zone", "All", "");
        Value("Cooling T-stat: Occ.", one.OccCoolingSetpoint(), 38, "##0.0");
        Value("Cooling T-stat: Unocc.", one.UnoccCoolingSetpoint(), 38, "##0.0");
        Value("Heating T-stat: Occ.", one.OccHeatingSetpoint(), 38, "##0.0");
        Value("Heating T-stat: Unocc.", one.UnoccHeatingSetpoint(), 38, "##0.0");
        Value("T-stat Throttling Range", one.ThrottlingRange(), 40, "0.00");
        if (!terminal) {
            Percent("Diversity Factor", one.DiversityPercent());
            Value("Direct Exhaust Airflow", one.ExhaustAirflow(), 13, "######0.0");
            Value("Direct Exhaust Fan kW", one.ExhaustFanPower(), 29, "##0.0");
        }
    } else {
        const int zones = g.NumberOfZones();
        // Terminal units drop the last three columns. This works because diversity and the two
        // exhaust columns stand at the end of kWidths, kColumns and values; a column added for
        // both cases must go before them.
        const int cols = terminal ? 6 : 9;
        auto grid = doc_.AddGrid(zones + 2, cols);
        grid->Rows().SetHeight(kGridRowHeight);
        grid->Rows().Item(1).SetIsHeader(true);
        grid->Rows().Item(2).SetIsHeader(true);
        static constexpr double kWidths[9] = {0.45, 0.93, 0.93, 0.93, 0.93, 0.88, 0.75, 0.8, 0.7};
        // Caption and unit number of a column. The 0 of the "Zone" column is never looked up,
        // since the unit row tests for column 1 first.
        struct Column {
            const char* head;
            int unit;  // -1: a percentage
        };
        static constexpr Column kColumns[9] = {
            {"Zone", 0},
            {"Cooling T-Stat Occ.", 38},
            {"Cooling T-Stat Unocc.", 38},
            {"Heating T-Stat Occ.", 38},
            {"Heating T-Stat Unocc.", 38},
            {"T-Stat Throttling Range", 40},
            {"Diversity Factor", -1},
            {"Direct Exhaust Airflow", 13},
            {"Direct Exhaust Fan", 29},
        };
        for (int c = 1; c <= cols; ++c) {
            grid->Columns().Item(c).SetWidth(kWidths[c - 1]);
            const Column& col = kColumns[c - 1];
            GridHeadCell(*grid, 1, c, col.head, 80);
            GridHeadCell(*grid, 2, c,
                         c == 1         ? ""
                         : col.unit < 0 ? "(%)"
                                        : "(" + Caption(col.unit) + ")",
                         80);
        }
        // Rows 1 and 2 are headers, so zone i goes to row i + 2.
        for (int i = 1; i <= zones; ++i) {
            const items::ZoneData& z = sys_.Zone(i);
            const int row = i + 2;
            auto& zc = grid->Cell(row, 1);
            zc.SetBold(true);
            zc.SetAlignment(1);
            zc.SetText(std::to_string(i));
            // Ordered like kColumns. The first entry stays empty because the zone number was
            // written above with its own format. Diversity is a fraction here: 0.9 becomes 90
            // under the "(%)" header. For terminal units the last three entries are blank and the
            // loop below never reaches them.
            const std::string values[9] = {
                "",
                Converted(z.OccCoolingSetpoint(), 38, "##0.0"),
                Converted(z.UnoccCoolingSetpoint(), 38, "##0.0"),
                Converted(z.OccHeatingSetpoint(), 38, "##0.0"),
                Converted(z.UnoccHeatingSetpoint(), 38, "##0.0"),
                Converted(z.ThrottlingRange(), 40, "0.00"),
                terminal ? "" : Format(z.DiversityPercent() * 100.0f, "##0"),
                terminal ? "" : Converted(z.ExhaustAirflow(), 13, "######0.0"),
                terminal ? "" : Converted(z.ExhaustFanPower(), 29, "##0.0"),
            };
            for (int c = 2; c <= cols; ++c) {
                auto& cell = grid->Cell(row, c);
                cell.SetAlignment(2);
                cell.SetText(values[c - 1]);
            }
        }
        grid->SetLeftIndent(0.12);
        Commit(*grid);
    }
    // Ends the setpoints before the system-wide lines, so that these form a block apart from the
    // list or grid.
    BlockEnd();
    doc_.BeginBlock();
    Line("Thermostat Schedule", ScheduleName(sys_.ZoneComponents().ThermostatSchedule()));
    Line("Unoccupied Cooling is",
         sys_.CoolingCoil().UnoccupiedCoolingAvailable() ? "Available" : "Not Available");
    BlockEnd();
}

// Describes the cooling and heating coils that terminal units have in common, then fan control.
// CentralCoilBlocks leaves these coils out for terminal units, so this is where their data
// appears.
void InputReport::CommonTerminalData() {
    const auto& g = sys_.General();
    if (g.EquipmentClass() != EquipmentClass::TerminalUnits) return;
    Heading("Common Terminal Unit Data:", kBlockColour);
    const auto& cc = sys_.CoolingCoil();
    if (cc.Present()) {
        doc_.BeginBlock();
        SubHeading("Cooling Coil:");
        // Taken as a temperature without looking at the design value specification, which
        // CentralCoilBlocks does consult for central systems.
        Value("Design Supply Temperature", cc.DesignValue(), 38, "##0.0");
        Line("Coil Bypass Factor", Format(cc.BypassFactor(), "0.000"));
        Line("Cooling Source",
             Trim(Name(InputName::CoolingSource, cc.Source(), "CoolingCoil.Source")));
        Line("Schedule", FormatMonthMask(Months(cc)));
        BlockEnd();
    }
    const auto& hc = sys_.HeatingCoil();
    if (hc.Present()) {
        doc_.BeginBlock();
        SubHeading("Heating Coil:");
        Value("Design Supply Temperature", hc.DesignValue(), 38, "##0.0");
        Line("Heating Source",
             Trim(Name(InputName::HeatSource, hc.Source(), "HeatingCoil.Source")));
        Line("Schedule", FormatMonthMask(Months(hc)));
        BlockEnd();
    }
    // Convective cooling and heating systems have no fan control or ventilation lines and end with
    // the coils.
    if (g.SystemType() != SystemType::ConvectiveCoolingHeating) {
        doc_.BeginBlock();
        // The cycling flag is kept with the cooling coil's data but describes the fan, so it is
        // printed outside the coil's own block.
        Line("Fan Control", cc.FanCycled() ? "Cycled" : "Fan On");
        // With a common ventilation system the sizing method is already in the chapter 2
        // ventilation block; with direct ventilation that chapter has no inputs, so the method is
        // given here.
        if (!sys_.Ventilation().CommonVentSystem())
            Line("Ventilation Sizing Method",
                 Name(InputName::VentSizingMethod, sys_.Ventilation().SizingMethod(),
                      "Ventilation.SizingMethod"));
        doc_.SetBlockFlags(report::kBlockKeepTogether, true);
    }
    doc_.AddBlankLines(1);
}

}  // namespace m44::qzt

namespace m44::qzt {

namespace {

// The value and unit text of a minimum airflow, by how it is given; empty for none.
struct ValueUnit {
    std::string value, unit;
    // Stays false for the empty result, so callers can tell "nothing specified" from a value and
    // leave the line out.
    bool given = false;
};

}  // namespace

static ValueUnit MinAirflowText(InputReport& r, const items::ZoneData& z, long airflowPerPerson) {
    // One stored number serves five specifications, so it must not be formatted before the
    // specification is known. Percentages and air changes are free of the unit system and skip the
    // conversion.
    const float v = z.MinAirflowValue();
    switch (z.MinAirflowSpec()) {
        case MinAirflowSpec::Airflow:
            return {r.Converted(v, 13, "#######0.0"), r.Caption(13), true};
        case MinAirflowSpec::AirflowPerFloorArea:
            return {r.Converted(v, 15, "###0.00"), r.Caption(15), true};
        case MinAirflowSpec::AirflowPerPerson:
            // Airflow per person converts as airflow; its caption is the derived unit's.
            return {r.Converted(v, 13, "###0.00"), r.Caption(static_cast<int>(airflowPerPerson)),
                    true};
        // Used as stored, without a factor of 100: a value of 20 reads "20". The grid in
        // SupplyTerminals swaps this long unit text for a short one.
        case MinAirflowSpec::PercentOfSupply:
            return {Format(v, "##0"), "% of supply air", true};
        case MinAirflowSpec::AirChangesPerHour:
            return {Format(v, "##0.00"), "ACH", true};
        default:
            return {};
    }
}

// A fan's performance by its kind: brake power, static pressure or motor power.
static ValueUnit FanPerformanceText(InputReport& r, FanPerformance spec, float v,
                                    const char* pressureIP, const char* pressureSI) {
    // The unit follows the specification alone. Callers supply both pressure formats because the
    // number of digits differs between tables; the SI one is used when the report is in SI units.
    switch (spec) {
        case FanPerformance::BrakeHorsepower:
            return {r.Converted(v, 54, "##0.0"), r.Caption(54), true};
        case FanPerformance::StaticPressure:
            return {r.Converted(v, 55, r.SI() ? pressureSI : pressureIP), r.Caption(55), true};
        case FanPerformance::MotorKW:
            return {r.Converted(v, 29, "##0.0"), r.Caption(29), true};
        default:
            return {};
    }
}

static std::string Joined(const ValueUnit& t) { return t.value + " " + t.unit; }

// Writes terminal types, minimum airflows and terminal fans, then hands over to TerminalSources.
// Convective cooling and heating systems return at once and so get no terminal source lines
// either.
void InputReport::SupplyTerminals() {
    const auto& g = sys_.General();
    if (g.SystemType() == SystemType::ConvectiveCoolingHeating) return;
    // The unit number for airflow per person comes from the application state at run time, unlike
    // the other units, which are constants in the code. It is passed along because MinAirflowText
    // isn't a member and can't reach s_.
    const long perPerson = s_.g_nUnitAirflowPerPerson;
    doc_.BeginBlock();
    Heading(g.EquipmentClass() == EquipmentClass::TerminalUnits ? "Terminal Units Data:"
                                                                : "Supply Terminals Data:",
            kBlockColour);
    const items::ZoneData& one = FirstZone();
    if (one.TerminalsSameForAllZones()) {
        doc_.BeginBlock();
        Line("Zone", "All", "");
        Line("Terminal Type",
             Trim(Name(InputName::TerminalType, one.TerminalType(), "Zone.TerminalType")));
        if (g.SystemType() != SystemType::FourPipeInduction) {
            const ValueUnit m = MinAirflowText(*this, one, perPerson);
            if (m.given) Line("Minimum Airflow", m.value, m.unit);
        }
        // Fan lines appear just for terminals that have a fan. Efficiency is added for static
        // pressure alone: brake or motor power already states the power, while a pressure needs an
        // efficiency to give one.
        if (HasTerminalFan(one.TerminalType())) {
            const ValueUnit f = FanPerformanceText(*this, one.TerminalFanSpec(),
                                                   one.TerminalFanValue(), "#####0.00", "######0");
            if (f.given) Line("Fan Performance", f.value, f.unit);
            if (one.TerminalFanSpec() == FanPerformance::StaticPressure)
                Line("Fan Overall Efficiency", Format(one.TerminalFanEfficiency() * 100.0f, "##0"),
                     "%");
        }
        // Of the terminal types, the parallel fan-powered box is the one whose own supply
        // temperature is reported.
        if (one.TerminalType() == SupplyTerminal::ParallelFanPoweredBox)
            Value("Design Supply Temperature", one.TerminalSupplyTemp(), 38, "##0.0");
        doc_.SetBlockFlags(report::kBlockKeepTogether, true);
        doc_.AddBlankLines(1);
    } else {
        const int zones = g.NumberOfZones();
        // A single header row is enough here because the unit is written in the cells: one zone
        // may give its minimum airflow per person and the next as a percentage. Zone i is
        // therefore in row i + 1, not i + 2 as in the thermostat grid.
        auto grid = doc_.AddGrid(zones + 1, 6);
        grid->Rows().SetHeight(kGridRowHeight);
        grid->Rows().Item(1).SetIsHeader(true);
        static constexpr double kWidths[6] = {0.45, 1.21, 1.25, 1.1, 0.77, 1.23};
        static constexpr const char* kHeads[6] = {"Zone",           "Terminal Type",
                                                  "Min. Airflow",   "Fan Performance",
                                                  "Fan Efficiency", "Design Supply Temperature"};
        for (int c = 1; c <= 6; ++c) {
            grid->Columns().Item(c).SetWidth(kWidths[c - 1]);
            GridHeadCell(*grid, 1, c, kHeads[c - 1], 60);
        }
        for (int i = 1; i <= zones; ++i) {
            const items::ZoneData& z = sys_.Zone(i);
            const int row = i + 1;
            // Alignment 2 goes with values and 1 with zone numbers and dashes. The lambda captures
            // row by reference, which is sound because it is used within the same pass of the
            // loop.
            auto cell = [&](int c, long align, const std::string& text) {
                auto& x = grid->Cell(row, c);
                x.SetAlignment(align);
                x.SetText(text);
            };
            grid->Cell(row, 1).SetBold(true);
            cell(1, 1, std::to_string(i));
            grid->Cell(row, 2).SetText(
                Name(InputName::TerminalType, z.TerminalType(), "Zone.TerminalType"));
            const ValueUnit m = MinAirflowText(*this, z, perPerson);
            grid->Cell(row, 3).SetAlignment(2);
            // A percentage is shown as "20 %" and not with the full "% of supply air" of the list
            // layout. Other units keep their caption, and a zone without a specification leaves
            // the cell empty.
            if (m.given)
                grid->Cell(row, 3).SetText(z.MinAirflowSpec() == MinAirflowSpec::PercentOfSupply
                                               ? m.value + " %"
                                               : Joined(m));
            // A dash means the item doesn't apply: no fan at all, or a fan given by power, which
            // has no efficiency. A fan without a known specification leaves both cells unwritten.
            if (HasTerminalFan(z.TerminalType())) {
                const FanPerformance spec = z.TerminalFanSpec();
                const ValueUnit f =
                    FanPerformanceText(*this, spec, z.TerminalFanValue(), "#####0.00", "######0");
                if (f.given) {
                    cell(4, 2, Joined(f));
                    if (spec == FanPerformance::StaticPressure)
                        cell(5, 2, Format(z.TerminalFanEfficiency() * 100.0f, "##0") + " %");
                    else
                        cell(5, 1, "-");
                }
            } else {
                cell(4, 1, "-");
                cell(5, 1, "-");
            }
            if (z.TerminalType() == SupplyTerminal::ParallelFanPoweredBox)
                cell(6, 2, Converted(z.TerminalSupplyTemp(), 38, "##0.0") + " " + Caption(38));
            else
                cell(6, 1, "-");
        }
        grid->SetLeftIndent(0.12);
        Commit(*grid);
        doc_.AddBlankLines(1);
    }
    // Called after either layout, because the sources and schedules belong to the system and not
    // to a zone.
    TerminalSources();
}

void InputReport::TerminalSources() {
    const auto& g = sys_.General();
    bool reheat = false;
    // Gathers one answer for the whole system: a single zone with a reheat coil is enough to print
    // the source and schedule. With no zones the result stays false.
    for (int i = 1; i <= g.NumberOfZones(); ++i) reheat = sys_.Zone(i).HasReheatCoil() || reheat;
    const auto& zc = sys_.ZoneComponents();
    if (reheat) {
        doc_.BeginBlock();
        // Induction units use the same stored heat source and schedule, but the lines are named
        // for the terminal, and a chilled water cooling source with its own schedule comes first.
        const bool induction = g.SystemType() == SystemType::FourPipeInduction;
        if (induction) {
            Line("Terminal Cooling Source", "Chilled Water");
            std::vector<bool> cooling(12);
            // Months count from 1 and the vector from 0, so month 1 is stored at index 0 and month
            // 12 at index 11. The heating and zone unit schedules are filled in the same way.
            for (int m = 1; m <= 12; ++m)
                cooling[static_cast<std::size_t>(m - 1)] = zc.TerminalCoolingAvailable(m);
            Line("Terminal Cooling Schedule", FormatMonthMask(cooling));
        }
        Line(induction ? "Terminal Heating Source" : "Reheat Coil Source",
             Trim(Name(InputName::HeatSource, zc.TerminalHeatSource(),
                       "ZoneComponents.TerminalHeatSource")));
        std::vector<bool> heating(12);
        for (int m = 1; m <= 12; ++m)
            heating[static_cast<std::size_t>(m - 1)] = zc.TerminalHeatingAvailable(m);
        Line(induction ? "Terminal Heating Schedule" : "Reheat Coil Schedule",
             FormatMonthMask(heating));
    }
    // Stands outside the test on purpose: without reheat it still ends the section that
    // SupplyTerminals began.
    BlockEnd();
}

// Writes zone heating units, their fans and their common heat source. Terminal units, four-pipe
// induction and VVT systems have no such section and leave before the heading.
void InputReport::ZoneHeatingUnits() {
    const auto& g = sys_.General();
    if (g.EquipmentClass() == EquipmentClass::TerminalUnits ||
        g.SystemType() == SystemType::FourPipeInduction || g.SystemType() == SystemType::VVT)
        return;
    Heading("Zone Heating Units:", kBlockColour);
    const items::ZoneData& one = FirstZone();
    if (one.HeatingUnitsSameForAllZones()) {
        doc_.BeginBlock();
        Line("Zone", "All", "");
        const ZoneHeatingUnit type = one.HeatingUnitType();
        Line("Zone Heating Unit Type",
             Trim(Name(InputName::ZoneHeatingUnit, type, "Zone.HeatingUnitType")));
        // A trip temperature belongs to units controlled by outdoor air temperature. This test and
        // the fan coil test below are separate, so a type can get the lines of both, of one or of
        // neither.
        if (IsOATControlledUnit(type))
            Value("Trip Temperature", one.HeatingUnitTripTemp(), 38, "##0.0");
        if (IsFanCoilUnit(type)) {
            Value("Design Supply Temperature", one.HeatingUnitSupplyTemp(), 38, "##0.0");
            const ValueUnit f = FanPerformanceText(
                *this, one.HeatingUnitFanSpec(), one.HeatingUnitFanValue(), "#####0.00", "######0");
            if (f.given) Line("Fan Performance", f.value, f.unit);
            if (one.HeatingUnitFanSpec() == FanPerformance::StaticPressure)
                Line("Fan Efficiency", Format(one.HeatingUnitFanEfficiency() * 100.0f, "##0"), "%");
        }
        doc_.SetBlockFlags(report::kBlockKeepTogether, true);
        doc_.AddBlankLines(1);
    } else {
        const int zones = g.NumberOfZones();
        bool any = false;
        // Stops at the first zone that has a unit. If none has one, the grid would hold nothing
        // but dashes, so a blank line takes its place.
        for (int i = 1; i <= zones && !any; ++i)
            any = sys_.Zone(i).HeatingUnitType() != ZoneHeatingUnit::None;
        if (!any) {
            doc_.AddBlankLines(1);
        } else {
            auto grid = doc_.AddGrid(zones + 1, 6);
            grid->Rows().SetHeight(kGridRowHeight);
            grid->Rows().Item(1).SetIsHeader(true);
            static constexpr double kWidths[6] = {0.45, 1.88, 1.04, 1.06, 1.03, 1.03};
            static constexpr const char* kHeads[6] = {"Zone",
                                                      "Zone Htg Unit Type",
                                                      "Trip Temperature",
                                                      "Design Supply Temperature",
                                                      "Fan Performance",
                                                      "Fan Efficiency"};
            for (int c = 1; c <= 6; ++c) {
                grid->Columns().Item(c).SetWidth(kWidths[c - 1]);
                GridHeadCell(*grid, 1, c, kHeads[c - 1], 60);
            }
            for (int i = 1; i <= zones; ++i) {
                const items::ZoneData& z = sys_.Zone(i);
                const int row = i + 1;
                // Same arrangement as the terminal grid: values take alignment 2, dashes 1, and
                // the unit text is part of the cell.
                auto cell = [&](int c, long align, const std::string& text) {
                    auto& x = grid->Cell(row, c);
                    x.SetAlignment(align);
                    x.SetText(text);
                };
                grid->Cell(row, 1).SetBold(true);
                cell(1, 1, std::to_string(i));
                const ZoneHeatingUnit type = z.HeatingUnitType();
                grid->Cell(row, 2).SetText(
                    Name(InputName::ZoneHeatingUnit, type, "Zone.HeatingUnitType"));
                const std::string deg = " " + Caption(38);
                if (IsOATControlledUnit(type))
                    cell(3, 2, Converted(z.HeatingUnitTripTemp(), 38, "##0.0") + deg);
                else
                    cell(3, 1, "-");
                // Columns 4 to 6 hold together: supply temperature, fan performance and efficiency
                // exist for fan coil units alone, so other types get a dash in the three of them.
                if (IsFanCoilUnit(type)) {
                    cell(4, 2, Converted(z.HeatingUnitSupplyTemp(), 38, "##0.0") + deg);
                    const FanPerformance spec = z.HeatingUnitFanSpec();
                    const ValueUnit f = FanPerformanceText(*this, spec, z.HeatingUnitFanValue(),
                                                           "###0.00", "#####0");
                    if (f.given) {
                        cell(5, 2, Joined(f));
                        // Follows the rule used for terminal fans: the stored fraction is shown as
                        // a percentage, 0.55 as "55 %", and just when the fan is given by static
                        // pressure.
                        if (spec == FanPerformance::StaticPressure)
                            cell(6, 2, Format(z.HeatingUnitFanEfficiency() * 100.0f, "##0") + " %");
                        else
                            cell(6, 1, "-");
                    }
                } else {
                    for (int c = 4; c <= 6; ++c) cell(c, 1, "-");
                }
            }
            grid->SetLeftIndent(0.12);
            Commit(*grid);
        }
    }
    const auto& zc = sys_.ZoneComponents();
    // The heat source and the schedule below are stored once for the system, so they follow the
    // list or grid instead of being repeated per zone.
    Line("Zone Unit Heat Source", Trim(Name(InputName::HeatSource, zc.ZoneUnitHeatSource(),
                                            "ZoneComponents.ZoneUnitHeatSource")));
    std::vector<bool> months(12);
    for (int m = 1; m <= 12; ++m) months[static_cast<std::size_t>(m - 1)] = zc.ZoneUnitAvailable(m);
    Line("Zone Heating Unit Schedule", FormatMonthMask(months));
}

}  // namespace m44::qzt
