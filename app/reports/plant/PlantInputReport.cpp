// The blocks of the plant input data report: general details, served air systems,
// configuration, the schedule of equipment and the distribution.
#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/reports/SysReportRows.h"
#include "app/reports/plant/CPlantReports.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/items/KindLabels.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt {

namespace {

using report::Missing;
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)

// The names each stored kind prints as, held by the compiler to its set; a code outside the set
// names nothing (an empty text), as a plant without distribution does, rather than ending the
// whole report.
constexpr KindLabel<PlantUnitControl> kPlantControl[] = {
    {PlantUnitControl::Sequenced, "Sequenced"},
    {PlantUnitControl::PartLoadChillerLowLoads, "Sequenced with Part Load Chiller: Low Loads"},
    {PlantUnitControl::PartLoadChiller, "Sequenced with Part Load Chiller: High + Low Loads"},
    {PlantUnitControl::EqualUnloading, "Equal Unloading"}};
// A new PlantUnitControl member needs its row in the table above, or the build stops here. The
// same holds for the distribution table below.
static_assert(KeysEveryMember(kPlantControl));
constexpr KindLabel<DistributionType> kDistribution[] = {
    {DistributionType::NoDistribution, ""},
    {DistributionType::PrimaryConstantSpeed, "Primary Only, Constant Speed"},
    {DistributionType::PrimaryVariableSpeed, "Primary Only, Variable Speed"},
    {DistributionType::PrimarySecondaryVariable, "Primary/Secondary, Variable Speed Secondary"},
    {DistributionType::SecondaryConstantSpeed, "Secondary Only, Constant Speed"},
    {DistributionType::SecondaryVariableSpeed, "Secondary Only, Variable Speed Secondary"}};
static_assert(KeysEveryMember(kDistribution));

// The chillers whose row brings the steam source line: the steam absorption types, and the
// engine chiller with them.
constexpr bool BringsSteamSource(ChillerType t) {
    // One chiller of these types is enough to make the equipment schedule print its steam source.
    return IsSteamAbsorptionChiller(t) || t == ChillerType::WCEngine;
}

}  // namespace

// Nothing is caught in this block or in the ones below: an error that is raised ends the block and
// reaches the caller, unlike the design reports with their guarded steps.
void CPlantReports::WriteGeneralDetails() {
    auto& d = *DocumentObject();
    d.AddBlankLines(1);
    d.BeginBlock();
    Heading("1. General Details:");
    DataLine("Plant Name", Trim(Plant().General().Name()));
    DataLine("Plant Type", Trim(PlantTypeName(Plant().General().PlantType())));
}

// Lists the air systems on the plant with their multipliers. The two heading cells are set up
// first and a row is then added for each system found, so a plant without systems still shows the
// heading.
void CPlantReports::WriteServedSystems() {
    auto& d = *DocumentObject();
    d.AddBlankLines(1);
    d.SetBlockFlags(report::kBlockKeepTogether, true);
    Heading("2. Air Systems served by Plant:");
    report::ReportTable t;
    t.SetDocument(d);
    long result = 0;
    // Two cells, one heading row. The table is new, so they are numbers 1 and 2.
    t.AddCells(2, {}, result);
    auto& h1 = t.Cell(1);
    h1.SetStartsRow(true);
    t.MarkCell(h1);
    // Called while the table holds just the heading; the system rows are added afterwards.
    t.FinishTable(true);
    h1.SetIndent(0.12);
    h1.SetAlignment(1);
    h1.SetBoxed(1);
    h1.SetHeight(0.15625);
    h1.SetWidth(2.2);
    h1.SetShadeColor(kShade);
    h1.SetBold(true);
    h1.SetText("Air System Name");
    auto& h2 = t.Cell(2);
    h2.SetAlignment(1);
    h2.SetBoxed(1);
    h2.SetHeight(0.15625);
    h2.SetWidth(0.5);
    h2.SetShadeColor(kShade);
    h2.SetBold(true);
    h2.SetText("Mult.");
    const auto& sys = Plant().Systems();
    for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i) {
        const int index = sys.SystemIndex(i);
        if (index == 0) continue;  // an empty entry has no row
        // A system whose record is gone is left out of the list without a note. The equipment
        // schedule differs: it keeps the row and says the chiller was not found.
        auto rs = FindRow("AirSystemIndex", index);
        if (!rs) continue;
        // Returns the offset in front of the new row: the name goes into cell c + 1 and the
        // multiplier into c + 2. The widths repeat those of the heading cells, 2.2 and 0.5, and
        // have to change with them for the columns to line up.
        const long c = AddNameRow(t, 2.2, 1, 0.5);
        t.Cell(static_cast<int>(c) + 1).SetText(rs->Get("szName").AsText());
        // Read by slot number i, not by the database index used for the lookup.
        t.Cell(static_cast<int>(c) + 2)
            .SetText(Format(static_cast<double>(sys.Multiplier(i)), "#0"));
    }
    bool ok = false;
    t.WriteTo(d, ok);
}

// Prints section 3 for chiller plants and for boiler plants, each with its own lines. For the
// remaining plant types nothing is written, not even the heading.
void CPlantReports::WriteConfiguration() {
    auto& d = *DocumentObject();
    auto& cnv = State().input.UnitCnv();
    // Converts a stored value to the user's units and formats it. The unit code given here must be
    // the one given to UnitLabel on the same line, or the number and its label disagree.
    auto num = [&](double v, int unit, const char* pattern) {
        return Format(cnv.ToDisplay(v, unit), pattern);
    };
    const auto& g = Plant().General();
    const auto& data = Plant().Data();
    const PlantType type = g.PlantType();
    if (type == PlantType::ChillerPlant) {
        d.AddBlankLines(1);
        d.BeginBlock();
        Heading("3: Configuration");
        DataLine("Number of Chillers", std::to_string(data.EquipmentCount()));
        DataLine("Plant Control", LabelOf(kPlantControl, data.PlantControl()));
        DataLine("Design LCHWT", num(data.DesignLCHWT(), 38, "#0.0"), cnv.UnitLabel(38));
        DataLine("Maximum LCHWT", num(data.MaxLCHWT(), 38, "#0.0"), cnv.UnitLabel(38));
        DataLine("Cooling Tower Configuration",
                 !IsSharedTower(data.TowerConfiguration())
                     ? "One tower for each W/C chiller"
                     : "One tower shared by all W/C chillers in plant");
    } else if (IsBoilerPlant(type)) {
        d.AddBlankLines(1);
        d.BeginBlock();
        Heading("3: Configuration");
        // These defaults stand when the boiler's record is missing. The section is then still
        // complete, with the notice as the name and zero for capacity and flow.
        std::string name = "Boiler Not Found";
        double output = 0, flow = 0;
        if (auto rs = FindRow("BoilerIndex", data.EquipmentIndex(1))) {
            name = Trim(rs->Get("szName").AsText());
            output = rs->Get("fBoilerOutput").AsDouble();
            flow = rs->Get("fHotWaterGPM").AsDouble();
        }
        DataLine("Boiler Name", name);
        // The estimate comes from the last sizing, so it is shown only for a sized plant that has
        // not changed since. Otherwise the line is left out, not printed as zero.
        if (g.Sized() && !Plant().Changed())
            DataLine("Est. Max Load", num(Plant().Loads().MaxLoad(), 28, "#####0.0"),
                     cnv.UnitLabel(28));
        DataLine("Full Load Capacity", num(output, 28, "#####0.0"), cnv.UnitLabel(28));
        // Other boiler plants have no hot water flow to show, so the line is limited to this type.
        if (g.PlantType() == PlantType::HotWaterBoiler)
            DataLine("Hot Water Flow Rate", num(flow, 14, "####0.0"), cnv.UnitLabel(14));
    }
}

// Writes section 4, a grid with a row for each chiller and its tower, then the totals and the
// lines on the shared tower and steam source. It returns before writing anything unless this is a
// chiller plant.
void CPlantReports::WriteEquipmentSchedule() {
    const auto& g = Plant().General();
    if (g.PlantType() != PlantType::ChillerPlant) return;
    auto& d = *DocumentObject();
    auto& cnv = State().input.UnitCnv();
    auto num = [&](double v, int unit, const char* pattern = "####0.0") {
        return Format(cnv.ToDisplay(v, unit), pattern);
    };
    const auto& data = Plant().Data();
    // Totals in stored units, converted once when written.
    double capacity = 0, cooler = 0, condenser = 0, towers = 0;
    d.AddBlankLines(1);
    d.SetBlockFlags(report::kBlockKeepTogether, true);
    const int n = data.EquipmentCount();
    Heading("4: Schedule of Equipment");
    // One heading row, n chiller rows, an empty row and the totals. With 3 chillers that is 6
    // rows: chillers in 2 to 4, row 5 blank, totals in 6.
    auto grid = d.AddGrid(n + 3, 7);
    const double widths[7] = {0.63, 2, 0.63, 0.63, 0.63, 2, 0.63};
    // Grid columns count from 1 and the array from 0, hence the c - 1.
    for (int c = 1; c <= 7; ++c) grid->Columns().Item(c).SetWidth(widths[c - 1]);
    for (int c = 1; c <= 7; ++c) {
        auto& cell = grid->Cell(1, c);
        cell.SetShadeColor(kShade);
        cell.Borders().Item(4).SetLineStyle(0);
        cell.SetAlignment(c == 1 || c == 2 || c == 6 ? 1 : 1024);
        cell.SetVerticalAlignment(1);
        cell.SetBold(true);
    }
    // Makes a heading of three lines: two of text and the unit in brackets, taken from the user's
    // current units.
    auto unitHead = [&](const char* a, const char* b, int unit) {
        return std::string(a) + "\r\n" + b + "\r\n(" + cnv.UnitLabel(unit) + ")";
    };
    grid->Cell(1, 1).SetText("Sequence");
    grid->Cell(1, 2).SetText("Chiller Name");
    grid->Cell(1, 3).SetText(unitHead("Full Load", "Capacity", 24));
    grid->Cell(1, 4).SetText(unitHead("Cooler", "Flow Rate", 14));
    grid->Cell(1, 5).SetText(unitHead("Condenser", "Flow Rate", 14));
    grid->Cell(1, 6).SetText("Cooling Tower Name");
    grid->Cell(1, 7).SetText(unitHead("Tower", "Flow Rate", 14));
    const bool shared = IsSharedTower(data.TowerConfiguration());
    // Set by the first chiller that needs steam and never cleared, so the order of the chillers
    // doesn't matter.
    bool steam = false;
    for (int i = 1; i <= n; ++i) {
        // Row 1 is the heading, so chiller i stands in row i + 1.
        const int r = i + 1;
        grid->Cell(r, 1).SetText(data.EquipmentTag(i));
        // A missing chiller's tower is looked up as a water-cooled one's.
        bool towered = true;
        if (auto rs = FindRow("ChillerIndex", data.EquipmentIndex(i))) {
            const auto chillerType = KindFromStored<ChillerType>(rs->Get("nChillerType").AsLong());
            towered = IsWaterCooledChiller(chillerType);
            if (BringsSteamSource(chillerType)) steam = true;
            // Kept in stored units for the sums below; num converts only the printed text.
            const double cap = rs->Get("fFLCapacity").AsDouble();
            const double cw = rs->Get("fCoolerGPM").AsDouble();
            const double cd = rs->Get("fCondGPM").AsDouble();
            grid->Cell(r, 2).SetText(Trim(rs->Get("szName").AsText()));
            grid->Cell(r, 3).SetText(num(cap, 24));
            grid->Cell(r, 4).SetText(num(cw, 14));
            grid->Cell(r, 5).SetText(num(cd, 14));
            capacity += cap;
            cooler += cw;
            condenser += cd;
        } else {
            // The row stays, so the sequence is complete, but nothing is added to the totals.
            grid->Cell(r, 2).SetText("Chiller Not Found");
            grid->Cell(r, 3).SetText(num(0, 24));
            grid->Cell(r, 4).SetText(num(0, 14));
            grid->Cell(r, 5).SetText(num(0, 14));
        }
        // The shared case is tested first, so in such a plant each row reads \"<shared>\" and no
        // tower is looked up for a single chiller. The water-cooled test matters only where
        // chillers have towers of their own.
        if (shared) {
            grid->Cell(r, 6).SetText("<shared>");
            grid->Cell(r, 7).SetText(Format(0.0, "####0.0"));
        } else if (!towered) {
            grid->Cell(r, 6).SetText("<none>");
            grid->Cell(r, 7).SetText(Format(0.0, "####0.0"));
        } else if (auto tw = FindRow("TowerIndex", data.ChillerTower(i))) {
            // The flow comes from the tower's record, not from the chiller's condenser flow beside
            // it. Only towers that are found add to the total.
            const double flow = tw->Get("fCondPumpFlow").AsDouble();
            grid->Cell(r, 6).SetText(Trim(tw->Get("szName").AsText()));
            grid->Cell(r, 7).SetText(num(flow, 14));
            towers += flow;
        } else {
            grid->Cell(r, 6).SetText("Tower Not Found");
            grid->Cell(r, 7).SetText(num(0, 14));
        }
    }
    // The totals row is the last one, so this must follow the row count given to AddGrid.
    const int R = n + 3;
    grid->Cell(R, 2).SetText("Totals:");
    grid->Cell(R, 3).SetText(num(capacity, 24));
    grid->Cell(R, 4).SetText(num(cooler, 14));
    grid->Cell(R, 5).SetText(num(condenser, 14));
    std::shared_ptr<db::Recordset> sharedTower;
    if (shared) {
        // With a shared tower the loop added nothing to the tower sum, so the total is the
        // condenser flow of the chillers: 300 and 600 give 900. If the tower's record is missing,
        // the total stays 0.
        sharedTower = FindRow("TowerIndex", data.SharedTower());
        if (sharedTower) towers = condenser;
    }
    grid->Cell(R, 6).SetText("Totals:");
    grid->Cell(R, 7).SetText(num(towers, 14));
    bool ok = false;
    grid->Commit(ok);
    grid.reset();
    d.AddBlankLines(1);
    if (g.Sized() && !Plant().Changed())
        DataLine("Est. Max Load", num(Plant().Loads().MaxLoad(), 24, "#0.0"), cnv.UnitLabel(24));
    if (shared)
        DataLine("Shared Tower", sharedTower ? Trim(sharedTower->Get("szName").AsText())
                                             : "Cooling Tower Not Found");
    // Printed once for the plant, however many chillers use steam. Boiler index 0 means that none
    // is assigned and gives \"Remote Steam\"; an index whose record is missing gives \"Boiler Not
    // Found\".
    if (steam) {
        std::string source = "Remote Steam";
        if (data.SharedBoiler() != 0) {
            auto b = FindRow("BoilerIndex", data.SharedBoiler());
            source = b ? Trim(b->Get("szName").AsText()) : "Boiler Not Found";
        }
        DataLine("Steam Source", source);
    }
}

// Writes section 5 in parts that depend on the plant type and the distribution type. Generic
// plants have no such section and return at once.
void CPlantReports::WriteDistribution() {
    const PlantType type = Plant().General().PlantType();
    if (IsGenericPlant(type)) return;
    auto& d = *DocumentObject();
    auto& cnv = State().input.UnitCnv();
    auto num = [&](double v, int unit, const char* pattern) {
        return Format(cnv.ToDisplay(v, unit), pattern);
    };
    const auto& data = Plant().Data();
    // Opens each part with a blank line and asks for it to be kept together, so call it before the
    // part's subheading.
    auto start = [&] {
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepTogether, true);
    };
    auto sub = [&](const char* text) {
        d.AddParagraph(text, Missing, Missing, Missing, 2, Missing, -1, 0x80000000L, -1);
    };
    // The common layout of the three pump grids; row 1 is the heading.
    auto pumpGrid = [&](int rows, const char* first) {
        auto g = d.AddGrid(rows, 5);
        g->Columns().Item(1).SetWidth(1.0);
        for (int c = 2; c <= 5; ++c) g->Columns().Item(c).SetWidth(0.75);
        for (int c = 1; c <= 5; ++c) {
            auto& cell = g->Cell(1, c);
            cell.SetShadeColor(kShade);
            cell.Borders().Item(4).SetLineStyle(0);
            cell.SetAlignment(c == 1 ? 1 : 1024);
            cell.SetVerticalAlignment(1);
            cell.SetBold(true);
        }
        g->Cell(1, 1).SetText(first);
        g->Cell(1, 2).SetText("Flow\r\n(" + cnv.UnitLabel(14) + ")");
        g->Cell(1, 3).SetText("Head\r\n(" + cnv.UnitLabel(34) + ")");
        g->Cell(1, 4).SetText("Mechanical\r\nEfficiency\r\n(%)");
        g->Cell(1, 5).SetText("Electrical\r\nEfficiency\r\n(%)");
        return g;
    };
    start();
    Heading("5: Distribution");
    d.AddBlankLines(1);
    sub("Distribution System");
    // Steam plants have one figure to show here. The return keeps them from the fluid and pump
    // parts below.
    if (DeliversSteam(type)) {
        DataLine("Pipe Heat Loss Factor", num(data.PipeHeatFactor(), 61, "#0.0"),
                 cnv.UnitLabel(61));
        start();
        return;
    }
    const DistributionType dist = data.DistributionType();
    DataLine("Type", LabelOf(kDistribution, dist));
    DataLine("Coil Delta-T at Design", num(data.CoilDeltaT(), 40, "#0.0"), cnv.UnitLabel(40));
    // The same stored factor is printed either way; just its name follows the plant, a loss where
    // hot water is delivered and a gain otherwise.
    DataLine(DeliversHotWater(type) ? "Pipe Heat Loss Factor" : "Pipe Heat Gain Factor",
             num(data.PipeHeatFactor(), 61, "#0.0"), cnv.UnitLabel(61));
    start();
    sub("Fluid Properties");
    DataLine("Name", Trim(data.FluidName()));
    DataLine("Density", num(data.FluidDensity(), 23, "##0.0"), cnv.UnitLabel(23));
    DataLine("Specific Heat", num(data.FluidSpecificHeat(), 37, "#0.00"), cnv.UnitLabel(37));
    bool ok = false;
    if (type == PlantType::HotWaterBoiler || type == PlantType::ChillerPlant) {
        start();
        sub("Primary Loop");
        // Under this distribution the pumps are described by a single design row, read from entry
        // 1. The control head and minimum flows belong to variable speed and are printed only in
        // this branch.
        if (dist == DistributionType::PrimaryVariableSpeed) {
            auto g = pumpGrid(2, "");
            g->Cell(2, 1).SetText("Design");
            g->Cell(2, 2).SetText(num(data.PrimaryPumpFlow(1), 14, "####0.0"));
            g->Cell(2, 3).SetText(num(data.PrimaryPumpHead(1), 34, "##0.0"));
            g->Cell(2, 4).SetText(Format(data.PrimaryPumpMechEfficiency(1), "##0.0"));
            g->Cell(2, 5).SetText(Format(data.PrimaryPumpElecEfficiency(1), "##0.0"));
            g->Commit(ok);
            d.AddBlankLines(1);
            DataLine("Control Head", num(data.PrimaryControlHead(), 34, "##0.0"),
                     cnv.UnitLabel(34));
            DataLine("Minimum Pump Flow", Format(data.PrimaryMinPumpFlow(), "##0.0"), "%");
            DataLine(
                type == PlantType::ChillerPlant ? "Minimum Chiller Flow" : "Minimum Boiler Flow",
                Format(data.MinEquipmentFlow(), "##0.0"), "%");
        } else if (dist == DistributionType::PrimaryConstantSpeed ||
                   dist == DistributionType::PrimarySecondaryVariable) {
            // Here each chiller or boiler has its own pump, so the grid has a row for each piece
            // of equipment: 3 chillers need 4 rows, with pump i in row i + 1.
            const int n = data.EquipmentCount();
            auto g = pumpGrid(n + 1, "Pump for");
            for (int i = 1; i <= n; ++i) {
                g->Cell(i + 1, 1).SetText(data.EquipmentTag(i));
                g->Cell(i + 1, 2).SetText(num(data.PrimaryPumpFlow(i), 14, "######0.0"));
                g->Cell(i + 1, 3).SetText(num(data.PrimaryPumpHead(i), 34, "##0.0"));
                g->Cell(i + 1, 4).SetText(num(data.PrimaryPumpMechEfficiency(i), 61, "##0.0"));
                g->Cell(i + 1, 5).SetText(num(data.PrimaryPumpElecEfficiency(i), 61, "##0.0"));
            }
            g->Commit(ok);
        }
    }
    // Independent of the primary part above: a primary/secondary plant prints both grids.
    if (HasWaterLoop(type) && HasSecondaryLoop(dist)) {
        start();
        sub("Secondary Loop");
        auto g = pumpGrid(2, "");
        g->Cell(2, 1).SetText("Design");
        g->Cell(2, 2).SetText(num(data.SecondaryPumpFlow(), 14, "######0.0"));
        g->Cell(2, 3).SetText(num(data.SecondaryPumpHead(), 34, "##0.0"));
        g->Cell(2, 4).SetText(num(data.SecondaryPumpMechEfficiency(), 61, "##0.0"));
        g->Cell(2, 5).SetText(num(data.SecondaryPumpElecEfficiency(), 61, "##0.0"));
        g->Commit(ok);
        d.AddBlankLines(1);
        // A constant speed secondary has the pump grid alone; the control head and minimum flow
        // are printed only for a variable one.
        if (HasVariableSecondary(dist)) {
            DataLine("Control Head", num(data.SecondaryControlHead(), 34, "##0.0"),
                     cnv.UnitLabel(34));
            DataLine("Minimum Pump Flow", num(data.SecondaryMinPumpFlow(), 61, "#0.0"), "%");
            d.AddBlankLines(1);
        }
        d.SetBlockFlags(report::kBlockKeepTogether, true);
    }
}

}  // namespace m44::qzt
