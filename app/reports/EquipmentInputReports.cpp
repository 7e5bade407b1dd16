// The input data reports of boilers and cooling towers: one section each, one block per item.
#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/ReportText.h"
#include "app/reports/SysReportRows.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/KindLabels.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/items/plant/PlantTypeNames.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt {

namespace {

using report::Missing;
// The three bytes are equal, so this grey comes out the same in either byte order. A shade with
// unequal parts would have to keep red in the lowest byte. MapGrid puts it behind the heading row
// of the chiller map tables.
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)

// N is deduced from the array itself, so the bound follows the table when entries are added. A
// negative index or one past the end raises the subscript error instead of reading outside the
// array. With the eight entries of kTurnDownIP, 7 is the last index accepted and 8 raises.
template <std::size_t N>
const char* Entry(const char* const (&table)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N)) Raise(errSubscript);
    return table[index];
}

// The names each stored kind prints as, held by the compiler to its set; a code outside the
// set (one another program stored) prints blank, as the codes the set leaves unused always did.
constexpr KindLabel<PlantFuel> kFuelTypes[] = {
    {PlantFuel::Electric, "Electric Resistance"},
    {PlantFuel::NaturalGas, "Natural Gas"},
    {PlantFuel::FuelOil, "Fuel Oil"},
    {PlantFuel::Propane, "Propane"},
    {PlantFuel::RemoteHotWater, "Remote Source Hot Water"},
    {PlantFuel::RemoteSteam, "Remote Source Steam"}};
// This ties the table to the enum: a PlantFuel member added without a row here stops the build
// rather than printing blank in a report.
static_assert(KeysEveryMember(kFuelTypes));
constexpr KindLabel<TowerModelingMethod> kMethods[] = {
    {TowerModelingMethod::EcwtTurnDown, "ECWT Turn Down"},
    {TowerModelingMethod::TowerApproach, "Tower Approach"},
    {TowerModelingMethod::DetailedModel, "Cooling Tower Model"},
    {TowerModelingMethod::RiverSeaWell, "River, Sea, or Well Water"}};
static_assert(KeysEveryMember(kMethods));
// The stored turn-down rate indexes this table directly, so the order of the entries is part of
// the data format: rate 2 prints "2.5 F per 10% Load". Entry 0 holds the place before the first
// rate. Any change of order or length must be made in kTurnDownSI too, since the same rate picks
// from either table.
const char* const kTurnDownIP[] = {"",
                                   "4.0 F per 10% Load",
                                   "2.5 F per 10% Load",
                                   "2.0 F per 10% Load",
                                   "1.5 F per 10% Load",
                                   "1.0 F per 10% Load",
                                   "0.5 F per 10% Load",
                                   "0.0 F per 10% Load"};
// Fixed texts, not conversions made at print time: no unit code is involved, and the figures print
// exactly as written here. Rate 1 gives "2.22 K per 10% Load" where the IP table gives "4.0 F per
// 10% Load".
const char* const kTurnDownSI[] = {"",
                                   "2.22 K per 10% Load",
                                   "1.39 K per 10% Load",
                                   "1.00 K per 10% Load",
                                   "0.75 K per 10% Load",
                                   "0.50 K per 10% Load",
                                   "0.25 K per 10% Load",
                                   "0.00 K per 10% Load"};

constexpr KindLabel<ChillerType> kChillerTypes[] = {
    {ChillerType::WCCentrifugal, "Water-Cooled Centrifugal"},
    {ChillerType::WCRotaryScrew, "Water-Cooled Rotary Screw"},
    {ChillerType::WCPackagedScrew, "Water-Cooled Packaged Screw"},
    {ChillerType::WCPackagedReciprocating, "Water-Cooled Packaged Reciprocating"},
    {ChillerType::WCPackagedScroll, "Water-Cooled Packaged Scroll"},
    {ChillerType::WCSingleEffectAbsorption, "Water-Cooled Single-Effect Steam Absorption"},
    {ChillerType::WCDoubleEffectAbsorption, "Water-Cooled Double-Effect Steam Absorption"},
    {ChillerType::WCDirectFiredAbsorption, "Water-Cooled Direct-Fired Absorption"},
    {ChillerType::WCEngine, "Water-Cooled Engine Chiller"},
    {ChillerType::ACPackagedScrew, "Air-Cooled Packaged Screw"},
    {ChillerType::ACPackagedReciprocating, "Air-Cooled Packaged Reciprocating"},
    {ChillerType::ACPackagedScroll, "Air-Cooled Packaged Scroll"}};
static_assert(KeysEveryMember(kChillerTypes));
// The chiller report words the same PlantFuel codes differently from the boiler report, for
// example "Electric" here against "Electric Resistance" in kFuelTypes, so the two tables are kept
// apart.
constexpr KindLabel<PlantFuel> kChillerFuels[] = {{PlantFuel::Electric, "Electric"},
                                                  {PlantFuel::NaturalGas, "Natural Gas"},
                                                  {PlantFuel::FuelOil, "Fuel Oil"},
                                                  {PlantFuel::Propane, "Propane"},
                                                  {PlantFuel::RemoteHotWater, "Remote Hot Water"},
                                                  {PlantFuel::RemoteSteam, "Remote Steam"}};
static_assert(KeysEveryMember(kChillerFuels));

// One chiller's blocks: the document, the units and the chiller, with the labels and units
// its type gives the input and condenser rows.
struct ChillerPage {
    // The struct is filled by position in pChillerInputData, so the order of these fields must
    // match that brace list. The three label strings share one type, and swapping two of them
    // would compile and only show as wrong captions on the page.
    report::ReportDocument& d;
    UnitConverter& cnv;
    const items::ChillerData& c;
    // These are references to strings that live outside the loop in pChillerInputData, so a page
    // must not outlive them. The unit code and the pattern below are held by value and stay as
    // they were when the page was built.
    const std::string& inputLabel;
    const std::string& condLabel;
    const std::string& condName;
    int inputUnit;
    const char* inputPattern;

    // Takes a value in its stored unit, converts it to the display unit of the code, and then
    // formats it. The pattern therefore rounds the displayed figure, not the stored one.
    std::string Val(double v, int code, const char* pattern) const {
        return Format(cnv.ToDisplay(v, code), pattern);
    }
    // One code drives both the conversion and the unit label, so a row can't show a converted
    // number beside the unit of another system.
    void Line(const std::string& label, double v, int code, const char* pattern) {
        BlockWriter{d}.Line(label, Val(v, code, pattern), cnv.UnitLabel(code));
    }
    // A note in a one-cell grid with a bottom border.
    void NoteBox(const std::string& text) {
        // A grid is used rather than a plain line so that the text gets a bottom border and its
        // own alignment. The text is set as given: an empty note still produces a box, holding
        // whatever prefix the caller put in front.
        auto g = d.AddGrid(1, 1);
        g->Columns().Item(1).SetWidth(6.0);
        auto& cell = g->Cell(1, 1);
        cell.Borders().Item(4).SetLineStyle(-1);
        cell.SetAlignment(1024);
        cell.SetVerticalAlignment(2);
        cell.SetText(text);
        bool ok = false;
        g->Commit(ok);
    }
    void DesignInputs(ChillerType type, std::int32_t steamEnthalpyUnit);
    // The performance (or capacity) map's columns first..last as one grid.
    void MapGrid(bool performance, int first, int last);
    // Both maps in tables of at most ten load points, each followed by its LCHWT factors.
    void Maps(std::int32_t perDegree, std::int32_t perDegreeSq);
};

// Writes the fixed rows for each chiller and adds the others by type. The type predicates overlap,
// so the tests are separate ifs and not a chain: a WCEngine chiller gets its efficiency row from
// one test and may pass others as well. The steam heat content unit comes in as a parameter
// because its code is held in the application state.
void ChillerPage::DesignInputs(ChillerType type, std::int32_t steamEnthalpyUnit) {
    BlockWriter w{d};
    w.Heading("Design Inputs");
    Line("Full Load LCHWT", c.FullLoadLchwt(), 38, "##0.0");
    Line("Full Load " + condLabel, c.FullLoadCondenserTemp(), 38, "##0.0");
    Line("Full Load Capacity", c.FullLoadCapacity(), 24, "####0.0");
    // The label, unit and pattern were chosen together in pChillerInputData from the type and the
    // input units. The performance map uses the same unit and pattern, so the full load figure and
    // the map can be compared directly.
    Line(inputLabel, c.FullLoadInput(), inputUnit, inputPattern);
    if (BurnsFuel(type)) w.Line("Fuel Type", LabelOf(kChillerFuels, c.FuelType()));
    if (type == ChillerType::WCEngine)
        Line("Average Engine Efficiency", c.EngineEfficiency(), 61, "##0.0");
    if (IsHeatOrFuelDriven(type)) Line("Electric Input", c.ElectricInput(), 29, "#0.000");
    if (IsSteamAbsorptionChiller(type))
        Line("Steam Heat Content", c.SteamHeatContent(), steamEnthalpyUnit, "###0.0");
    Line("Minimum " + condLabel + " Setpoint", c.MinimumCondenserSetpoint(), 38, "##0.0");
    Line("Minimum Load", c.MinimumLoad(), 61, "##0.0");
    if (IsPackagedChiller(type)) w.Line("Hot Gas Bypass", c.HotGasBypass() ? "Yes" : "No");
    Line("Cooler Flow Rate", c.CoolerFlowRate(), 14, "#####0.0");
    Line("Cooler Pressure Drop", c.CoolerPressureDrop(), 34, "##0.0");
    // condName is used just here, under the water-cooled test. That is why the caller may leave it
    // unchanged for an air-cooled chiller, whose condenser label is "OAT".
    if (IsWaterCooledChiller(type)) {
        Line(condName + " Flow Rate", c.CondenserFlowRate(), 14, "#####0.0");
        Line(condName + " Pressure Drop", c.CondenserPressureDrop(), 34, "##0.0");
    }
}

// Draws one slice of a map; Maps calls it with the same column ranges for performance and for
// capacity. Grid row 1 holds the headings and grid column 1 the condenser temperatures, so the
// map's row r - 1 lands in grid row r.
void ChillerPage::MapGrid(bool performance, int first, int last) {
    // One extra row for the headings, and one extra column for the temperatures on top of the last
    // - first + 1 load points. Columns 11 to 20 give 20 - 11 + 2 = 11 grid columns.
    const int rows = c.MapRows() + 1;
    const int cols = last - first + 2;
    auto g = d.AddGrid(rows, cols);
    g->Cell(1, 1).SetText(condLabel + cnv.UnitLabel(38));
    for (int r = 2; r <= rows; ++r)
        g->Cell(r, 1).SetText(Val(c.MapCondenserTemp(r - 1), 38, "#0.0"));
    // Column widths and the shaded, bold heading are set over the full width, temperature column
    // included.
    for (int col = 1; col <= cols; ++col) {
        g->Columns().Item(col).SetWidth(0.6);
        auto& h = g->Cell(1, col);
        h.SetShadeColor(kShade);
        h.SetBold(true);
        h.SetAlignment(1);
        h.SetVerticalAlignment(1);
    }
    for (int r = 1; r <= rows; ++r)
        for (int col = 1; col <= cols; ++col) {
            g->Cell(r, col).SetVerticalAlignment(1);
            g->Cell(r, col).SetAlignment(1);
        }
    for (int m = first; m <= last; ++m) {
        // Maps the map column to its grid column within this slice. With first = 11, column 11
        // goes to grid column 2 and column 20 to grid column 11; in the first table column 1 also
        // goes to 2.
        const int col = 2 + m - first;
        // A staged map is tested first, so its column 1 reads "Stage" and a number like the rest.
        // In a percentage map column 1 is headed "Max Cap" instead of its load point, and a load
        // point of 90 reads "90%". As m is the map's own column number, "Max Cap" can appear in
        // the first table alone.
        std::string head;
        if (c.StagedMap() == ChillerMapColumns::Stages)
            head = "Stage " + std::to_string(c.MapLoadPoint(m));
        else if (m == 1)
            head = "Max Cap";
        else
            head = std::to_string(c.MapLoadPoint(m)) + "%";
        g->Cell(1, col).SetText(head);
        for (int r = 2; r <= rows; ++r) {
            // Performance values take the input unit and pattern chosen for this chiller. Capacity
            // values take code 24, the same code that labels the capacity heading in Maps and the
            // full load capacity row.
            const double v = performance ? c.PerformanceMap(r - 1, m) : c.CapacityMap(r - 1, m);
            g->Cell(r, col).SetText(performance ? Val(v, inputUnit, inputPattern)
                                                : Val(v, 24, "####0.0"));
        }
    }
    g->SetLeftIndent(0.12);
    bool ok = false;
    g->Commit(ok);
}

// Prints the performance tables, then their two factors, then the capacity heading, tables and
// factors. The caller has already written the performance heading, so only the capacity heading is
// written here. The two unit codes must be the registered ones for a per-degree and a
// per-degree-squared factor.
void ChillerPage::Maps(std::int32_t perDegree, std::int32_t perDegreeSq) {
    // The maps split into tables of at most ten load points.
    const int n = c.MapColumns();
    // The split is worked out once and used for both maps, so the capacity tables break at the
    // same load points as the performance tables. 10 columns make one table; 21 make two, 1 to 10
    // and 11 to 21; 22 make three, the last being 21 to 22. The third table takes whatever remains
    // after column 20.
    std::vector<std::pair<int, int>> tables;  // first and last map column
    if (n <= 10)
        tables = {{1, n}};
    else if (n <= 21)
        tables = {{1, 10}, {11, n}};
    else
        tables = {{1, 10}, {11, 20}, {21, n}};
    d.SetFontName("Arial");
    d.SetFontSize(8);
    for (const auto& [first, last] : tables) {
        MapGrid(true, first, last);
        d.AddBlankLines(1);
    }
    // The factors belong to the whole map and not to a slice, so they come once, after the last
    // performance table. Factor a is per degree and factor b per degree squared, hence the two
    // unit codes.
    Line("Performance LCHWT Factor a", c.PerfFactorA(), perDegree, "0.0000");
    Line("Performance LCHWT Factor b", c.PerfFactorB(), perDegreeSq, "0.0000");
    d.AddBlankLines(1);
    d.SetBlockFlags(report::kBlockKeepTogether, true);
    // With three tables to a map, that is from 22 load points up, the capacity part starts on a
    // new page. Shorter maps let it follow on.
    if (tables.size() > 2) d.InsertBreak(report::kBreakPage);
    BlockWriter{d}.Heading("Chiller Capacity (" + cnv.UnitLabel(24) + ")");
    d.SetFontName("Arial");
    d.SetFontSize(8);
    // The same slices again, now with capacity values. Each table and the blank line after it are
    // flagged to stay with what follows, so the last table is tied to the factor rows below.
    for (const auto& [first, last] : tables) {
        MapGrid(false, first, last);
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
    }
    Line("Capacity LCHWT Factor a", c.CapFactorA(), perDegree, "0.0000");
    Line("Capacity LCHWT Factor b", c.CapFactorB(), perDegreeSq, "0.0000");
    d.SetBlockFlags(report::kBlockKeepTogether, true);
}

}  // namespace

// Creates the boiler object, points it at the data file and the index database, then walks the
// selection and reloads that one object for each row. Both settings are made before the first
// Load. A failed load still takes its place in the report as a block under the row's own name.
void CIDOReport::pBoilerInputData() {
    m_obBoiler = std::make_unique<items::BoilerData>();
    items::BoilerData& b = *m_obBoiler;
    b.SetDataFile(s_.paths.g_szBoilerFile);
    b.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    auto& d = *m_obDoc;
    BlockWriter w{d};
    // Without a caption object the unit column is left empty rather than failing, so the report
    // can still be written.
    auto caption = [&](int code) { return Lemvor() ? Lemvor()->UnitCaption(code) : std::string(); };
    auto show = [&](float v, int code) { return app::ToDisplayUnits(s_.input, v, code); };
    BeginInputSection("BOILER.RTF", "Boiler Input Data");
    const int total = static_cast<int>(selectionList_.size());
    int done = 0;
    while (!selection_->Eof()) {
        // The index is narrowed to 16 bits for Load, so row indexes must stay within 32767. The
        // result is kept and tested after the block has begun, which gives failed rows the same
        // spacing as loaded ones.
        const bool loaded = b.Load(static_cast<std::int16_t>(selection_->Get("nIndex").AsLong()));
        d.SetFlowMode(1);
        d.AddBlankLines(1);
        d.BeginBlock();
        if (!loaded) {
            // The object still holds the previous boiler: name the row and say it failed.
            w.Title(Trim(selection_->Get("szName").AsText()));
            WriteNotLoaded(d, "boiler");
        } else {
            w.Title(Trim(b.Name()));
            w.Break();
            w.Heading("Boiler Full Load Details");
            w.Line("Gross Output", Format(show(b.GrossOutput(), 28), "#####0.0"), caption(28));
            w.Line("Energy Input", Format(show(b.EnergyInput(), 28), "#####0.0"), caption(28));
            // Point 1 of the part load curve is the efficiency at 100% load, so this figure is the
            // same one that heads the table further down.
            w.Line("Overall Efficiency", Format(b.Efficiency(1), "##0.0"), "%");
            w.Line("Fuel or Energy Type", LabelOf(kFuelTypes, b.FuelType()));
            w.Line("Boiler Accessories", Format(b.AccessoriesKw(), "#0.00"), caption(29));
            w.Line("Hot Water Flow Rate", Format(show(b.HotWaterFlow(), 14), "#####0.0"),
                   caption(14));
            w.Break();
            w.Heading("Part Load Model");
            // Any model other than constant efficiency prints as "Part Load Curve". The
            // performance table below is written for both.
            w.Line("Part Load Model", b.PartLoadModel() == BoilerPartLoadModel::ConstantEfficiency
                                          ? "Constant Efficiency"
                                          : "Part Load Curve");
            w.Break();
            w.Heading("Part Load Performance", 0);
            // Twelve rows: one heading and eleven load points in steps of ten percent.
            auto grid = d.AddGrid(12, 2);
            grid->Columns().Item(1).SetWidth(1.0);
            grid->Columns().Item(2).SetWidth(1.0);
            WriteGridHeading(*grid, {"% Load", "Efficiency (%)"});
            // Curve point i goes to grid row i + 1, under the heading. The load is computed, not
            // stored: i = 1 gives 100.0, i = 6 gives 50.0 and i = 11 gives 0.0. The loop end comes
            // from the grid, so a change in its row count also changes how many efficiency points
            // are read.
            for (int i = 1; i <= grid->Rows().Count() - 1; ++i) {
                grid->Cell(i + 1, 1).SetText(Format(100.0 - 10.0 * (i - 1), "###0.0"));
                grid->Cell(i + 1, 2).SetText(Format(b.Efficiency(i), "###0.0"));
                for (int c = 1; c <= 2; ++c) {
                    grid->Cell(i + 1, c).SetVerticalAlignment(1);
                    grid->Cell(i + 1, c).SetAlignment(1);
                }
            }
            bool ok = false;
            grid->Commit(ok);
        }
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        selection_->MoveNext();
        d.AddBlankLines(1);
        // Failed rows are counted too, so the progress follows the rows handled and not the
        // boilers printed.
        ++done;
        UpdateProgress(done, total);
    }
    EndSection();
    // The local reference b points into this object, so nothing may use it past here.
    m_obBoiler.reset();
}

// Follows the boiler report's course with one reused tower object. The general details are the
// same for each tower; the modeling method then picks the one group of rows that follows them.
void CIDOReport::pTowerInputData() {
    m_obCoolingTower = std::make_unique<items::TowerData>();
    items::TowerData& t = *m_obCoolingTower;
    t.SetDataFile(s_.paths.g_szTowerFile);
    // Needed just for the turn-down texts, which exist once per unit system. Without a caption
    // object the IP texts are used.
    const bool si = Lemvor() && Lemvor()->UnitType() != 0;
    t.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    auto& d = *m_obDoc;
    BlockWriter w{d};
    auto caption = [&](int code) { return Lemvor() ? Lemvor()->UnitCaption(code) : std::string(); };
    auto show = [&](float v, int code) { return app::ToDisplayUnits(s_.input, v, code); };
    BeginInputSection("CLGTWR.RTF", "Cooling Tower Input Data");
    const int total = static_cast<int>(selectionList_.size());
    int done = 0;
    while (!selection_->Eof()) {
        const bool loaded = t.Load(static_cast<std::int16_t>(selection_->Get("nIndex").AsLong()));
        d.SetFlowMode(1);
        d.AddBlankLines(1);
        d.BeginBlock();
        if (!loaded) {
            w.Title(Trim(selection_->Get("szName").AsText()));
            WriteNotLoaded(d, "cooling tower");
        } else {
            w.Title(Trim(t.Name()));
            d.AddBlankLines(1);
            w.Heading("Modeling Method");
            // Read once for both the printed name and the switch below, so the heading row and the
            // detail rows speak of the same method.
            const TowerModelingMethod method = t.ModelingMethod();
            w.Line("Modeling Method", LabelOf(kMethods, method));
            d.AddBlankLines(1);
            w.Heading("General Details");
            w.Line("Condenser Water Flow Rate", Format(show(t.CondenserWaterFlow(), 14), "####0.0"),
                   caption(14));
            w.Line("Condenser Pump Head", Format(show(t.PumpHead(), 34), "##0.0"), caption(34));
            w.Line("Condenser Pump Mech. Efficiency",
                   Format(show(t.PumpMechEfficiency(), 61), "####0.0"), caption(61));
            w.Line("Condenser Pump Elec. Efficiency", Format(t.PumpElecEfficiency(), "###0.0"),
                   caption(61));
            d.AddBlankLines(1);
            switch (method) {
                case TowerModelingMethod::EcwtTurnDown:
                    w.Heading("ECWT Turn Down");
                    // The rate is a code into the text tables and not a number to convert. A code
                    // outside the table raises the subscript error from Entry.
                    w.Line("Turn Down Ratio", si ? Entry(kTurnDownSI, t.TurnDownRate())
                                                 : Entry(kTurnDownIP, t.TurnDownRate()));
                    w.Line("Full Load ECWT", Format(show(t.TurnDownFullLoadEcwt(), 38), "#0.0"),
                           caption(38));
                    w.Line("Full Load Fan kW", Format(t.TurnDownFanKw(), "###0.0"), caption(29));
                    d.AddBlankLines(1);
                    break;
                case TowerModelingMethod::TowerApproach:
                    w.Heading("Tower Approach");
                    w.Line("Approach", Format(show(t.TowerApproach(), 40), "#0.0"), caption(40));
                    w.Line("Full Load Fan kW", Format(t.ApproachFanKw(), "###0.0"), caption(29));
                    d.AddBlankLines(1);
                    break;
                case TowerModelingMethod::DetailedModel: {
                    w.Heading("Detailed Cooling Tower Model");
                    w.Line("Design Wet Bulb", Format(show(t.DesignWetBulb(), 38), "##0.0"),
                           caption(38));
                    // Range and approach are temperature differences and take code 40, while
                    // temperatures such as the wet bulb take 38. The two must not be swapped: a
                    // difference converts without the 32-degree offset, so 10 F of range is 5.6 K,
                    // whereas a reading of 10 F is -12.2 C.
                    w.Line("Range At Design", Format(show(t.DesignRange(), 40), "#0.0"),
                           caption(40));
                    w.Line("Design Approach", Format(show(t.DesignApproach(), 40), "#0.0"),
                           caption(40));
                    // Fan power is stored in the unit the tower record names. Kilowatts print as
                    // stored with one decimal; otherwise the value is converted through code 33
                    // and printed with three decimals and that code's caption.
                    if (t.FanPowerUnits() == TowerFanPowerUnits::Kilowatts)
                        w.Line("Full Load Fan kW", Format(t.FanPower(), "###0.0"), "kW");
                    else
                        w.Line("Full Load Fan kW", Format(show(t.FanPower(), 33), "#0.000"),
                               caption(33));
                    // The control type decides which fan rows follow: efficiency for variable and
                    // two-speed fans, low-speed airflow for two-speed alone, and neither for water
                    // bypass or fan cycling. A control code outside these four writes no control
                    // row.
                    const TowerFanControl control = t.TowerControl();
                    if (control == TowerFanControl::VariableSpeedFan) {
                        w.Line("Cooling Tower Control", "Variable Speed Fan");
                        w.Line("Fan Electrical Efficiency", Format(t.FanElecEfficiency(), "##0.0"),
                               "%");
                    } else if (control == TowerFanControl::TwoSpeedFan) {
                        w.Line("Cooling Tower Control", "2-Speed Fan");
                        w.Line("Fan Electrical Efficiency", Format(t.FanElecEfficiency(), "##0.0"),
                               "%");
                        w.Line("% Airflow at Low Fan Speed", Format(t.LowSpeedAirflow(), "#0"),
                               "%");
                    } else if (control == TowerFanControl::WaterBypass) {
                        w.Line("Cooling Tower Control", "Water Bypass");
                    } else if (control == TowerFanControl::FanCycling) {
                        w.Line("Cooling Tower Control", "Fan Cycling");
                    }
                    d.AddBlankLines(1);
                    break;
                }
                // The braces are required: without them the jump to the default label would pass
                // over the initialised locals declared here, which C++ doesn't allow. The detailed
                // model case has them for the same reason.
                case TowerModelingMethod::RiverSeaWell: {
                    w.Heading("River, Sea, or Well Water", 0);
                    report::ReportTable table;
                    table.SetDocument(d);
                    // This is the base for cell numbers: it is handed to AddEcwtRow for each row,
                    // and the row's cells are then addressed as first + 1 for the month and first
                    // + 2 for the temperature. Cells must be filled after the row is added.
                    long first = 0;
                    AddEcwtRow(first, table, -1, -1, -1, -1, true, true);
                    table.Cell(static_cast<int>(first) + 1).SetText("Month");
                    table.Cell(static_cast<int>(first) + 2)
                        .SetText("Avg. ECWT (" + s_.input.UnitCnv().UnitLabel(38) + ")");
                    // One row per calendar month, with the month number also serving as the index
                    // of the stored temperature. Month names are cut to three letters, so
                    // "January" prints as "Jan".
                    for (int m = 1; m <= 12; ++m) {
                        AddEcwtRow(first, table, -1, -1, -1, -1, false, false);
                        table.Cell(static_cast<int>(first) + 1).SetText(MonthName(m).substr(0, 3));
                        table.Cell(static_cast<int>(first) + 2)
                            .SetText(Format(show(t.MonthlyWaterTemp(m), 38), "#0.0"));
                    }
                    // The table is finished after the twelfth month and before it is written to
                    // the document; rows can't be added between the two calls without changing
                    // that order.
                    table.FinishTable(false);
                    bool ok = false;
                    table.WriteTo(d, ok);
                    d.AddBlankLines(1);
                    break;
                }
                default:
                    // A method code outside the four cases stops the report with the subscript
                    // error. The name row above is more lenient, as LabelOf prints such a code
                    // blank.
                    Raise(errSubscript);
            }
        }
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        d.BeginBlock();
        selection_->MoveNext();
        ++done;
        UpdateProgress(done, total);
    }
    EndSection();
    m_obCoolingTower.reset();
}

// The unit code of total steam input (lb/hr to kg/h), shared with the chiller editor.
constexpr int kUnitSteamTotal = 62;

// Picks labels, units and number patterns for each chiller, hands them to a ChillerPage, and lets
// it write the design inputs and maps. One chiller object is reloaded for each row, as in the
// other two reports, but here each chiller starts on its own page.
void CIDOReport::pChillerInputData() {
    auto& cnv = s_.input.UnitCnv();
    // Per-degree units of the LCHWT correction factors; registering again gives the same code.
    const std::int32_t perDegree = cnv.AddUnit(1.8, "1/F", "1/K", "ONEF_TO_ONEK");
    // A kelvin spans 1.8 Fahrenheit degrees, so a factor of 0.0100 per F is 0.0180 per K. For the
    // squared term the step applies twice: 1.8 * 1.8 = 3.24.
    const std::int32_t perDegreeSq = cnv.AddUnit(3.24, "1/F\u00B2", "1/K\u00B2", "ONEF2_TO_ONEK2");
    const std::string catalogNote = "Map data was imported from Quorlink.";

    m_obChiller = std::make_unique<items::ChillerData>();
    items::ChillerData& c = *m_obChiller;
    c.SetDataFile(s_.paths.g_szChillerFile);
    c.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    // Connected before the loop so that errors from the first Load are shown as well. The message
    // box is separate from the report: the return value of Load still decides whether the
    // chiller's block is written or marked as not loaded.
    c.OnError.Connect([this](const ErrorEventArgs& e) {
        s_.host.MsgBox("Error: " + e.Description + " during .Load", vbCritical | vbOKOnly,
                       kAppTitle);
    });
    auto& d = *m_obDoc;
    BlockWriter w{d};
    BeginInputSection("CHILLER.RTF", "Chiller Input Data");
    const int total = static_cast<int>(selectionList_.size());
    int count = 0;
    // A type outside 1..12 keeps the labels of the chiller before it.
    std::string inputLabel = "Full Load Power", condLabel = "ECWT", condName = "Condenser";
    // The unit and the pattern must change together: totals are printed with one decimal, ratios
    // to capacity with three.
    int inputUnit = 33;
    const char* inputPattern = "#0.000";
    while (!selection_->Eof()) {
        ++count;
        const bool loaded = c.Load(static_cast<std::int16_t>(selection_->Get("nIndex").AsLong()));
        const ChillerType type = c.ChillerType();
        const bool totals = c.InputUnits() == ChillerInputUnits::TotalInput;
        // Steam absorption is tested first, then fuel, and the general test last, since that one
        // accepts every named type and would otherwise hide the others. An engine chiller with
        // total input gets "Full Load Engine Input", unit 28 and "#####0.0"; with the other input
        // setting it gets unit 32 and "#0.000".
        if (IsSteamAbsorptionChiller(type)) {
            inputLabel = "Full Load Steam Input";
            inputUnit = totals ? kUnitSteamTotal : 22;
        } else if (BurnsFuel(type)) {
            inputLabel = type == ChillerType::WCDirectFiredAbsorption ? "Full Load Burner Input"
                                                                      : "Full Load Engine Input";
            inputUnit = totals ? 28 : 32;
        } else if (IsKnownKind(type)) {
            inputLabel = "Full Load Power";
            inputUnit = totals ? 29 : 33;
        }
        if (IsKnownKind(type)) inputPattern = totals ? "#####0.0" : "#0.000";
        // Chooses the wording for the heat rejection side. These labels end up in the design input
        // rows and in the corner cell of each map table.
        if (IsWaterCooledElectric(type) || type == ChillerType::WCEngine) {
            condLabel = "ECWT";
            condName = "Condenser";
        } else if (IsAbsorptionChiller(type)) {
            condLabel = "EACWT";
            condName = "Absorber/Condenser";
        } else if (IsAirCooledChiller(type)) {
            condLabel = "OAT";
        }
        // Built afresh for each chiller, after the labels are settled, because the page copies the
        // unit code and pattern at this point.
        ChillerPage page{d, cnv, c, inputLabel, condLabel, condName, inputUnit, inputPattern};
        d.SetFlowMode(1);
        d.AddBlankLines(1);
        d.BeginBlock();
        if (!loaded) {
            // The object still holds the previous chiller: name the row and say it failed.
            w.Title(Trim(selection_->Get("szName").AsText()));
            WriteNotLoaded(d, "chiller");
        } else {
            w.Title(Trim(c.Name()));
            d.AddBlankLines(1);
            w.Heading("General Details");
            w.Line("Chiller Name", Trim(c.Name()));
            w.Line("Chiller Type", LabelOf(kChillerTypes, type));
            w.Line("Data Source", LabelOf(kChillerSourceNames, c.DataSource()));
            // The box is written even when the chiller has no notes, and then shows just the
            // prefix.
            page.NoteBox("Notes: " + c.Notes());
            d.AddBlankLines(1);
            d.SetBlockFlags(report::kBlockKeepTogether, true);
            page.DesignInputs(type, s_.g_nUnitSteamEnthalpy);
            d.AddBlankLines(1);
            d.SetBlockFlags(report::kBlockKeepTogether, true);
            w.Heading("Chiller Performance (" + cnv.UnitLabel(inputUnit) + ")");
            // An imported map is replaced by the one-line note, and with it go both maps and their
            // correction factors. The heading above is printed in either case.
            if (c.DataSource() == ChillerDataSource::ImportedMap)
                page.NoteBox(catalogNote);
            else
                page.Maps(perDegree, perDegreeSq);
        }
        selection_->MoveNext();
        // The selection has already moved on, so this asks whether another chiller follows. Three
        // chillers give two breaks, and no empty page trails the last one.
        if (!selection_->Eof()) d.InsertBreak(report::kBreakPage);
        UpdateProgress(count, total);
    }
    EndSection();
    // Ends the life of the chiller object and, with it, the error handler that captured this
    // report.
    m_obChiller.reset();
}

}  // namespace m44::qzt
