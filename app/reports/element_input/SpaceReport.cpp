// The "Space Input Data" section: every selected space on its own page with its general
// details, outdoor air, internal loads, walls and roofs, infiltration, floor and partitions.
#include <filesystem>
#include <map>
#include <utility>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/reports/element_input/ElementFrame.h"
#include "app/reports/element_input/ElementInputReports.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace element;
using report::Missing;

namespace {

// Writes the space section of the input report, one space at a time. pSpaceInputData() builds a
// SpaceRun, binds its item objects to one index database and hands RunFrame() a callback to
// Write(), which clones the loaded space and prints the numbered blocks in a fixed order. The
// blocks turn stored numbers into text through Line() and stored item indexes into names through
// Reference(), which remembers them for the run. Bind() must come before Reference(), and Write()
// must make the working copy before Internals() and the later blocks read it.
const char* const kExposureNames[] = {"not used", "N",  "NNE", "NE", "ENE", "E",
                                      "ESE",      "SE", "SSE", "S",  "SSW", "SW",
                                      "WSW",      "W",  "WNW", "NW", "NNW", "H"};
// Each row pairs a kind with its label, so a label does not depend on where its row stands; the
// static_assert below checks the table when the code is compiled.
constexpr KindLabel<PartitionType> kPartitionTypeNames[] = {
    {PartitionType::Ceiling, "Ceiling Partition"}, {PartitionType::Wall, "Wall Partition"}};
static_assert(KeysEveryMember(kPartitionTypeNames));
constexpr KindLabel<FloorType> kFloorTypeNames[] = {
    {FloorType::AboveConditioned, "Floor Above Conditioned Space"},
    {FloorType::AboveUnconditioned, "Floor Above Unconditioned Space"},
    {FloorType::SlabOnGrade, "Slab Floor On Grade"},
    {FloorType::SlabBelowGrade, "Slab Floor Below Grade"}};
static_assert(KeysEveryMember(kFloorTypeNames));
// Looked up by the stored level counted from 0, so the order is part of the data: level 7 gives
// Athletics, and a name put in the middle would shift the ones after it.
const char* const kActivityLevelNames[] = {"User defined",   "Seated at Rest", "Office Work",
                                           "Sedentary Work", "Medium Work",    "Heavy Work",
                                           "Dancing",        "Athletics"};
// Positions start at 1 here, which is why Internals() passes 1 as the last argument of NameOf():
// fixture type 3 gives "Free Hanging".
const char* const kFixtureTypeNames[] = {"Recessed (Unvented)", "Recessed (Vented)",
                                         "Free Hanging"};  // from 1

// The objects of one space run, all bound to one connection of the index database.
struct SpaceRun {
    CIDOReport& r;
    report::ReportDocument& d;
    Writer w;
    Units u;
    std::shared_ptr<db::Database> index;
    // RunFrame() gets this object itself, so its contents belong to the space being printed; the
    // other item objects below serve Reference().
    items::SpaceData space;
    std::unique_ptr<items::SpaceData> copy;  // the working copy the blocks read
    items::ScheduleData schedule;
    items::WallData wall;
    items::WindowData window;
    items::ShadeData shade;
    items::DoorData door;
    items::RoofData roof;
    std::map<std::pair<int, int>, std::string> names;  // by category and index

    // Members are initialised in the order they are declared, so d has to stay above w, which is
    // built from it. The document object must already exist, because it is dereferenced here.
    explicit SpaceRun(CIDOReport& report)
        : r(report), d(*report.DocumentObject()), w{d}, u{report} {}

    // Opens the index database once and gives the six referenced kinds that connection, each with
    // its own data file. The space is not bound here: pSpaceInputData() passes it to RunFrame()
    // together with its file and this same database.
    void Bind() {
        const auto& p = r.State().paths;
        index = db::OpenDatabase(p.g_szIndexDb);
        auto bind = [&](items::InputDataObject& o, const std::string& file) {
            o.SetDatabase(index);
            o.SetDataFile(file);
        };
        bind(schedule, p.g_szScheduleFile);
        bind(wall, p.g_szWallFile);
        bind(window, p.g_szWindowFile);
        bind(shade, p.g_szShadeFile);
        bind(door, p.g_szDoorFile);
        bind(roof, p.g_szRoofFile);
    }

    // The name of item `index` of a category, read into the object of its kind. An item
    // whose index row is gone is said so rather than shown under the name loaded before.
    std::string Reference(items::InputDataObject& o, int category, int item) {
        // Spaces share their constructions: each is read once per run.
        const auto key = std::make_pair(category, item);
        if (const auto hit = names.find(key); hit != names.end()) return hit->second;
        // The category is part of the key because two kinds may use the same index number. The
        // right side is evaluated before the entry is made, so a read that throws leaves no empty
        // name behind. A "(not found)" is remembered like a name and is not looked up again in
        // this run.
        return names[key] = ReadReference(o, category, item);
    }
    // Looks for the index row first and loads the object only when the row exists. The object `o`
    // has to be the one Bind() gave the data file of this category, since Load() is asked for an
    // index alone.
    std::string ReadReference(items::InputDataObject& o, int category, int item) {
        // The item number is bound as a parameter; a table name cannot be, so it comes from
        // IndexTableOf() and is joined into the text.
        auto rs = index->OpenRecordset(
            std::string("SELECT szName FROM ") + IndexTableOf(category) + " WHERE nIndex = ?",
            db::dbOpenSnapshot, 0, {db::Value(item)});
        if (rs->Eof()) return "(not found)";
        const std::string rowName = rs->Get("szName").AsText();
        rs->Close();
        // When the item itself does not load, the name in the index row still tells the reader
        // which item was meant, and the name left in the object is not used.
        if (!o.Load(static_cast<std::int16_t>(item))) return Trim(rowName);
        return Trim(o.Name());
    }

    // Uses one unit code for both the conversion and the caption, so number and unit cannot drift
    // apart. A floor area of 1000 with code 1 prints as "1000.0 ft²", or as "92.9 m²" when SI is
    // selected.
    void Line(const std::string& label, float stored, int code, const char* picture) {
        w.DataLine(label, Format(u.Show(stored, code), picture), u.Caption(code));
    }
    // A construction line: no unit, the value at 3.15 in.
    void Construction(const std::string& label, const std::string& value) {
        d.AddDataLine(label, value, Missing, -1.0, 1.0, 1.0, 3.15, Missing, Missing, Missing, 0.0,
                      Missing, Missing, Missing, 2.0, 4.0, static_cast<double>(0x80000000L), -1.0);
    }
    // Prints a notice in place of missing data. `last` goes unchanged to AddParagraph(); the
    // callers pass either 0 or the default.
    void RedNote(const std::string& text, long last = -1) {
        d.AddParagraph(text, Missing, 8.0, kRed, 2, 4.0, -1, 0x80000000L, last);
    }

    void Write();
    void General();
    void OARequirement(const std::string& label, float value, OaRequirementSpec units);
    void Internals();
    void Wattage(int units, float wattage);
    void ScheduleLine(int index);
    void Walls();
    void Roofs();
    void Infiltration();
    void Floors();
    void Partitions();
    void PartitionLines(const items::SpacePartition& p);
};

// Runs once for each space printed. The clone is made first because Internals() and the blocks
// after it dereference `copy`, which is null until then and would otherwise still hold the space
// before. The order of the calls is the order of the section numbers.
void SpaceRun::Write() {
    copy = space.Clone();
    d.AddBlankLines(1);
    w.ItemHeading(space.Name());
    d.AddBlankLines(1);
    General();
    Internals();
    Walls();
    Roofs();
    Infiltration();
    Floors();
    Partitions();
}

// Reads from `space` directly and not from the working copy. The usage text comes from a separate
// database, through LookupSpaceUsageText().
void SpaceRun::General() {
    w.BlockHeading("1. General Details:");
    Line("Floor Area", space.FloorArea(), 1, "######0.0");
    Line("Avg. Ceiling Height", space.AvgCeilingHeight(), 19, "#0.0");
    Line("Building Weight", space.BuildingWeight(), 21, "#0.0");
    w.BlockHeading("1.1. OA Ventilation Requirements:");
    w.DataLine("Space Usage", LookupSpaceUsageText(r, space));
    const auto& v = space.Ventilation();
    OARequirement("OA Requirement 1", v.OAReq1(), v.OAReq1Units());
    OARequirement("OA Requirement 2", v.OAReq2(), v.OAReq2Units());
    d.AddBlankLines(1);
}

// The unit of the requirement decides conversion, picture and caption together. A value of 15 per
// person prints as "15.0 CFM/person", and a stored fraction of 0.1 as "10 % of supply air". A unit
// without a case here prints no line.
void SpaceRun::OARequirement(const std::string& label, float value, OaRequirementSpec units) {
    switch (units) {
        case OaRequirementSpec::Airflow:
            Line(label, value, 13, "#######0.0");
            break;
        case OaRequirementSpec::AirflowPerFloorArea:
            Line(label, value, 15, "###0.00");
            break;
        case OaRequirementSpec::AirflowPerPerson:
            // Written without Line() because "/person" has to be added to the caption; the
            // conversion is still that of a plain airflow.
            w.DataLine(label, Format(u.Show(value, 13), "###0.0"), u.Caption(13) + "/person");
            break;
        case OaRequirementSpec::FractionOfSupply:
            w.DataLine(label, Format(value * 100.0f, "##0"), "% of supply air");
            break;
        default:
            break;
    }
}

// With units 0 the value is a total in watts and prints unconverted in both unit systems. Any
// other value is treated as power per area: 1.5 prints as "1.50 W/ft²", or as "16.15 W/m²" in SI.
void SpaceRun::Wattage(int units, float wattage) {
    if (units == 0)
        w.DataLine("Wattage", Format(wattage, "########0.0"), "Watts");
    else
        Line("Wattage", wattage, 30, "##0.00");
}

// Index 0 means that no schedule was chosen and prints "None"; a chosen schedule whose index row
// is gone prints "(not found)", so the two cases can be told apart.
void SpaceRun::ScheduleLine(int index) {
    w.DataLine("Schedule", index != 0 ? Reference(schedule, rcSchedules, index) : "None");
}

// Lays the five subsections out in two columns, so they are written in the order 2.1, 2.4, 2.2,
// 2.5, 2.3: the left block, a column break, then the block beside it. The numbers run down the
// columns, not along the calls.
void SpaceRun::Internals() {
    const auto& light = copy->Lighting();
    const auto& people = copy->People();
    const auto& equip = copy->Equipment();
    const AppState& s = r.State();
    w.BlockHeading("2. Internals:");
    d.SetColumns(2, 180, true);
    w.BlockHeading("2.1. Overhead Lighting:");
    w.DataLine("Fixture Type", NameOf(kFixtureTypeNames, light.FixtureType(), 1));
    Wattage(ToStored(light.OverheadUnits()), light.OverheadWattage());
    w.DataLine("Ballast Multiplier", Format(light.BallastMultiplier(), "0.00"));
    ScheduleLine(light.OverheadSchedule());
    d.ColumnBreak();
    w.BlockHeading("2.4. People:");
    // A head count is printed whole with a word for its unit, 12 as "12 People"; the other form is
    // an area per person and needs conversion, so it takes its unit code from the application
    // state.
    if (people.OccupancyUnits() == OccupancySpec::People)
        w.DataLine("Occupancy", Format(people.Occupancy(), "######0"),
                   people.Occupancy() > 1.0f ? "People" : "Person");
    else
        Line("Occupancy", people.Occupancy(), s.g_nUnitAreaPerPerson, "###0.00");
    w.DataLine("Activity Level", NameOf(kActivityLevelNames, people.ActivityLevel()));
    Line("Sensible", people.SensiblePerPerson(), s.g_nUnitHeatPerPerson, "###0.0");
    Line("Latent", people.LatentPerPerson(), s.g_nUnitHeatPerPerson, "###0.0");
    ScheduleLine(people.Schedule());
    // Going back to one column ends the first pair of blocks, so that 2.2 and 2.5 start side by
    // side below it when two columns are set again.
    d.SetColumns(1, 180, true);
    d.AddBlankLines(1);
    d.SetColumns(2, 180, true);
    w.BlockHeading("2.2. Task Lighting:");
    Wattage(ToStored(light.TaskUnits()), light.TaskWattage());
    ScheduleLine(light.TaskSchedule());
    d.ColumnBreak();
    w.BlockHeading("2.5. Miscellaneous Loads:");
    Line("Sensible", equip.MiscSensible(), 27, "######0");
    ScheduleLine(equip.MiscSensibleSchedule());
    Line("Latent", equip.MiscLatent(), 27, "######0");
    ScheduleLine(equip.MiscLatentSchedule());
    d.SetColumns(1, 180, true);
    w.BlockHeading("2.3. Electrical Equipment:");
    Wattage(ToStored(equip.EquipmentUnits()), equip.EquipmentWattage());
    ScheduleLine(equip.EquipmentSchedule());
    d.AddBlankLines(1);
}

// The summary grid of wall or roof rows: a shaded bold heading row, then one row per
// listed row.
void SummaryGrid(report::ReportDocument& d, const std::vector<const char*>& heads,
                 const std::vector<double>& widths, int rows,
                 const std::function<std::string(int row, int column)>& text) {
    // The headings set the column count, so `widths` needs at least as many entries as `heads`;
    // nothing here checks that.
    const int columns = static_cast<int>(heads.size());
    // One row more than the data, for the headings: two wall rows make a grid of three.
    auto grid = d.AddGrid(rows + 1, columns);
    // Grid columns, rows and cells count from 1 and the vectors from 0, hence the c - 1.
    for (int c = 1; c <= columns; ++c) grid->Columns().Item(c).SetWidth(widths[c - 1]);
    for (int c = 1; c <= grid->Columns().Count(); ++c) {
        auto& cell = grid->Cell(1, c);
        cell.SetText(std::string(heads[c - 1]));
        cell.SetShadeColor(kShade);
        cell.SetBold(true);
        cell.SetAlignment(1);
        cell.SetVerticalAlignment(1);
    }
    grid->Rows().Item(1).SetIsHeader(true);
    grid->Rows().SetHeight(0.1875);
    for (int i = 1; i <= grid->Rows().Count() - 1; ++i)
        for (int c = 1; c <= columns; ++c) {
            auto& cell = grid->Cell(i + 1, c);
            cell.SetAlignment(1);
            cell.SetVerticalAlignment(1);
            // `text` is asked for data row i, counted from 1, while the cell lies one row lower
            // because of the heading row.
            cell.SetText(text(i, c));
        }
    grid->SetLeftIndent(0.12);
    bool ok = false;
    grid->Commit(ok);
}

// Prints a summary grid of the used rows and then one subsection of constructions per row. The row
// list comes from `space` and the values from its clone, so both describe the same exposures.
// Subsections are numbered by position in the list: used rows 2 and 5 become 3.1 and 3.2.
void SpaceRun::Walls() {
    w.BlockHeading("3. Walls, Windows, Doors:");
    const std::vector<std::int16_t> rows = space.UsedWallRows();
    const int n = static_cast<int>(rows.size());
    if (n == 0) {
        RedNote("(No Wall, Window, Door data).");
        d.AddBlankLines(1);
        return;
    }
    // A named string, because the heading list keeps only a pointer to its text, which must stay
    // valid until SummaryGrid() returns.
    const std::string areaHead = "Wall Gross Area (" + u.Caption(1) + ")";
    SummaryGrid(d, {"Exp.", areaHead.c_str(), "Window 1 Qty.", "Window 2 Qty.", "Door 1 Qty."},
                {0.38, 1.52, 1, 1, 1}, n, [&](int i, int c) -> std::string {
                    // i counts from 1 within the list; rows[i - 1] gives the number of the
                    // exposure in the space.
                    const auto& e = copy->WallExposure(rows[static_cast<std::size_t>(i - 1)]);
                    switch (c) {
                        case 1:
                            return NameOf(kExposureNames, e.Exposure());
                        case 2:
                            return Format(u.Show(e.GrossArea(), 1), "######0.0");
                        case 3:
                            return Format(e.WindowQuantity(1), "###0");
                        case 4:
                            return Format(e.WindowQuantity(2), "###0");
                        default:
                            return Format(e.DoorQuantity(), "###0");
                    }
                });
    d.AddBlankLines(1);
    for (int i = 1; i <= n; ++i) {
        const auto& e = copy->WallExposure(rows[static_cast<std::size_t>(i - 1)]);
        w.BlockHeading("3." + std::to_string(i) + ". Construction Types for Exposure " +
                       NameOf(kExposureNames, e.Exposure()));
        Construction("Wall Type",
                     e.WallType() > 0 ? Reference(wall, rcWalls, e.WallType()) : "None");
        const char* windowLabels[] = {"1st Window Type", "2nd Window Type"};
        const char* shadeLabels[] = {"1st Window Shade Type", "2nd Window Shade Type"};
        for (int k = 1; k <= 2; ++k) {
            // A window column without windows is skipped together with its shade, even when a
            // window type is still stored for it.
            if (e.WindowQuantity(k) <= 0) continue;
            Construction(windowLabels[k - 1], e.WindowType(k) > 0
                                                  ? Reference(window, rcWindows, e.WindowType(k))
                                                  : "None");
            // A missing shade leaves no line, whereas a missing window type prints "None".
            if (e.ShadeType(k) > 0)
                Construction(shadeLabels[k - 1], Reference(shade, rcShades, e.ShadeType(k)));
        }
        if (e.DoorQuantity() > 0)
            Construction("Door Type",
                         e.DoorType() > 0 ? Reference(door, rcDoors, e.DoorType()) : "None");
        if (i < n) d.AddBlankLines(1);
    }
    d.AddBlankLines(1);
}

// Follows the same two steps as Walls(), grid first and constructions second. It differs in that a
// roof without a type prints no "Roof Type" line, while a wall without one prints "None".
// Skylights are looked up among the windows.
void SpaceRun::Roofs() {
    w.BlockHeading("4. Roofs, Skylights:");
    const std::vector<std::int16_t> rows = space.UsedRoofRows();
    const int n = static_cast<int>(rows.size());
    if (n == 0) {
        RedNote("(No Roof or Skylight data).");
        d.AddBlankLines(1);
        return;
    }
    const std::string areaHead = "Roof Gross Area (" + u.Caption(1) + ")";
    SummaryGrid(d, {"Exp.", areaHead.c_str(), "Roof Slope (deg.)", "Skylight Qty."},
                {0.38, 1.52, 1.52, 1}, n, [&](int i, int c) -> std::string {
                    const auto& e = copy->RoofExposure(rows[static_cast<std::size_t>(i - 1)]);
                    switch (c) {
                        case 1:
                            return NameOf(kExposureNames, e.Exposure());
                        case 2:
                            return Format(u.Show(e.GrossArea(), 1), "######0.0");
                        case 3:
                            return Format(e.Slope(), "#0");
                        default:
                            return Format(e.SkylightQuantity(), "###0");
                    }
                });
    d.AddBlankLines(1);
    for (int i = 1; i <= n; ++i) {
        const auto& e = copy->RoofExposure(rows[static_cast<std::size_t>(i - 1)]);
        w.BlockHeading("4." + std::to_string(i) + ". Construction Types for Exposure " +
                       NameOf(kExposureNames, e.Exposure()));
        if (e.RoofType() > 0) Construction("Roof Type", Reference(roof, rcRoofs, e.RoofType()));
        if (e.SkylightQuantity() > 0)
            Construction("Skylight Type", e.SkylightType() > 0
                                              ? Reference(window, rcWindows, e.SkylightType())
                                              : "None");
        if (i < n) d.AddBlankLines(1);
    }
    d.AddBlankLines(1);
}

// Prints three rates, each of which may have its own unit. The stored unit picks the code and the
// picture: 0 an airflow ("123456.00 CFM"), 1 an airflow per area ("0.05 CFM/ft²"), 2 air changes
// ("0.30 ACH"). Another number prints no line.
void SpaceRun::Infiltration() {
    const auto& inf = copy->Infiltration();
    w.BlockHeading("5. Infiltration:");
    auto line = [&](const char* label, int units, float value) {
        switch (units) {
            case 0:
                Line(label, value, 13, "########0.00");
                break;
            case 1:
                Line(label, value, 15, "#0.00");
                break;
            case 2:
                Line(label, value, r.State().g_nUnitACH, "#0.00");
                break;
            default:
                break;
        }
    };
    line("Design Cooling", ToStored(inf.CoolingUnits()), inf.CoolingValue());
    line("Design Heating", ToStored(inf.HeatingUnits()), inf.HeatingValue());
    line("Energy Analysis", ToStored(inf.TypicalUnits()), inf.TypicalValue());
    d.AddParagraph(std::string("Infiltration occurs") +
                       (inf.AtAllTimes() ? " at all hours." : " only when the fan is off."),
                   Missing, Missing, kPurple, 0, 4.0, -1, 0x80000000L, -1);
    d.BeginBlock();
    d.AddBlankLines(1);
}

// The floor type decides which inputs are listed, so values stored for another type are not shown.
// The blank line after this block is written by Partitions(), not here.
void SpaceRun::Floors() {
    const auto& f = copy->Floor();
    w.BlockHeading("6. Floors:");
    const FloorType type = f.FloorType();
    w.DataLine("Type", NameOf(kFloorTypeNames, type));
    switch (type) {
        case FloorType::AboveConditioned:
            RedNote("(No additional input required for this floor type).");
            break;
        case FloorType::AboveUnconditioned:
            Line("Floor Area", f.Area(), 1, "######0.0");
            Line("Total Floor U-Value", f.FloorUValue(), 44, "#0.000");
            Line("Unconditioned Space Max Temp.", f.UnconditionedMaxTemp(), 38, "##0.0");
            Line("Ambient at Space Max Temp.", f.AmbientAtMaxTemp(), 38, "##0.0");
            Line("Unconditioned Space Min Temp.", f.UnconditionedMinTemp(), 38, "##0.0");
            Line("Ambient at Space Min Temp.", f.AmbientAtMinTemp(), 38, "##0.0");
            break;
        case FloorType::SlabOnGrade:
            Line("Floor Area", f.Area(), 1, "######0.0");
            Line("Total Floor U-Value", f.FloorUValue(), 44, "#0.000");
            Line("Exposed Perimeter", f.ExposedPerimeter(), 19, "###0.0");
            Line("Edge Insulation R-Value", f.EdgeInsulationR(), 42, "###0.00");
            break;
        case FloorType::SlabBelowGrade:
            Line("Floor Area", f.Area(), 1, "######0.0");
            Line("Exposed Perimeter", f.ExposedPerimeter(), 19, "###0.0");
            Line("Total Floor U-Value", f.FloorUValue(), 44, "#0.000");
            Line("Floor Depth", f.FloorDepth(), 19, "#0.0");
            Line("Basement Wall U-Value", f.BasementWallUValue(), 44, "#0.000");
            Line("Wall Insulation R-Value", f.WallInsulationR(), 42, "##0.00");
            Line("Wall Insulation Depth", f.WallInsulationDepth(), 19, "#0.0");
            break;
        default:
            break;
    }
}

void SpaceRun::PartitionLines(const items::SpacePartition& p) {
    w.DataLine("Partition Type", NameOf(kPartitionTypeNames, p.PartitionType()));
    Line("Area", p.Area(), 1, "######0.0");
    Line("U-Value", p.UValue(), 44, "#0.000");
    Line("Uncondit. Space Max Temp", p.UnconditionedMaxTemp(), 38, "##0.0");
    Line("Ambient at Space Max Temp", p.AmbientAtMaxTemp(), 38, "##0.0");
    Line("Uncondit. Space Min Temp", p.UnconditionedMinTemp(), 38, "##0.0");
    Line("Ambient at Space Min Temp", p.AmbientAtMinTemp(), 38, "##0.0");
}

// Prints one notice when neither partition is used, and otherwise always both subsections side by
// side, with a notice in the one that is empty. The early return comes before the two columns are
// set, so there is no column layout to undo on that path.
void SpaceRun::Partitions() {
    d.AddBlankLines(1);
    d.SetBlockFlags(report::kBlockKeepWithNext, true);
    d.BeginBlock();
    w.BlockHeading("7. Partitions:");
    d.SetBlockFlags(report::kBlockKeepWithNext, true);
    bool first = false, second = false;
    // Number 1 marks the first partition, any other number the second. With areas 0 and 120 just
    // `second` becomes true, so 7.1 gets the notice and 7.2 the seven lines of PartitionLines().
    for (const auto& used : space.UsedPartitions()) (used.number == 1 ? first : second) = true;
    if (!first && !second) {
        RedNote("(No partition data).", 0);
        return;
    }
    d.SetColumns(2, 180, true);
    w.BlockHeading("7.1. 1st Partition Details:");
    if (first)
        PartitionLines(copy->Partition(1));
    else
        RedNote("(No partition data).");
    d.ColumnBreak();
    w.BlockHeading("7.2. 2nd Partition Details:");
    if (second)
        PartitionLines(copy->Partition(2));
    else
        RedNote("(No partition data).", 0);
    // Back to one column, so that the next space does not start in this layout.
    d.SetColumns(1, 180, true);
}

}  // namespace

// Finds the usage name by usage and ventilation code together. Usage 0 is answered without opening
// a database; an unknown pair, or a RuntimeError while reading, gives an empty string, so the
// report goes on with a blank value.
std::string LookupSpaceUsageText(CIDOReport& r, const items::SpaceData& space) {
    const auto& v = space.Ventilation();
    if (v.SpaceUsageID() == 0) return "User-Defined";
    const auto& in = r.State().input;
    std::shared_ptr<db::Database> d;
    std::shared_ptr<db::Recordset> rs;
    std::string text;
    try {
        // The file name is the program's designation with a fixed ending, such as QZT42VNT.MDB for
        // QZT42.
        const auto path = std::filesystem::path(in.programFolder) / (in.designation + "VNT.MDB");
        d = db::OpenDatabase(path.string(), false, true);
        rs = d->OpenRecordset(
            "SELECT SpaceUsage FROM SpaceUsage WHERE SpaceUsageID = ? AND VentCodeID = ?",
            db::dbOpenSnapshot, 0,
            {db::Value(static_cast<long>(v.SpaceUsageID())),
             db::Value(static_cast<long>(v.VentCodeID()))});
        if (!rs->Eof()) text = Trim(rs->Get("SpaceUsage").AsText());
    } catch (const RuntimeError&) {
        // No ventilation database or no readable row: the usage is left blank, unsaid.
        text.clear();
    }
    // Both closes run on the failure path too, so each pointer is tested first. They are separate
    // steps, recordset before database, so trouble with one does not keep the other from being
    // tried.
    ErrObject ignored;
    ResumeNext(ignored, [&] {
        if (rs && rs->IsOpen()) rs->Close();
    });
    ResumeNext(ignored, [&] {
        if (d && d->IsOpen()) d->Close();
    });
    return text;
}

// Bind() has to run before the frame is described, because spec.database copies the pointer it
// opens. The callbacks refer to `run` by reference, which holds because `run` lives until this
// function ends.
void pSpaceInputData(CIDOReport& r) {
    auto run = std::make_unique<SpaceRun>(r);
    run->Bind();
    FrameSpec spec{"SPACE.RTF", "Space Input Data"};
    spec.database = run->index;
    // Put between spaces and not after each one, so three spaces give two page breaks.
    spec.between = [&] { run->d.InsertBreak(report::kBreakPage); };
    RunFrame(r, run->space, r.State().paths.g_szSpaceFile, spec, [&] { run->Write(); });
}

}  // namespace m44::qzt
