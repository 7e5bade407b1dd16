// Tree and list of the main window, read afresh from the project index database.
#include "app/core/ProjectView.h"

#include <algorithm>
#include <array>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UiHost.h"
#include "platform/items/KindLabels.h"
#include "platform/items/ResultFlags.h"
#include "platform/items/ScheduleKinds.h"
#include "platform/items/airsystem/AirSystemTypes.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/items/plant/PlantTypeNames.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

// Shows the project index database as a category tree and an item list, reading the index again at
// each list fill. FillListView clears the list, gets keys and table from GetNewItemKeys and
// headings from SetListColumns, and passes the rows to FillListRows for their further cells.
// Headings must be in place before those cells are written. A record's row key joins the category
// prefix to its index number, so a selection can be found again after a rebuild. QZTMode decides
// which categories and columns appear, so the category ranges and node positions written as
// numbers here must agree.
bool On(const AppState& s) { return s.QZTMode != 0; }

// A number that is not negative gets a leading blank in place of a sign: 5 gives " 5" and -3 gives
// "-3". The message that uses it therefore ends without a blank of its own.
std::string SignedNumber(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// The path is taken from the state at each call, so the next fill follows a change of project.
std::shared_ptr<db::Database> OpenIndexDb(AppState& s) {
    return db::OpenDatabase(s.paths.g_szIndexDb, false, true);
}

// The status words of a calculated item's stage, by the item layer's one rule.
std::string StageText(db::Recordset& rs, int category, bool design) {
    // The lookup is dereferenced without a test, so the category must be one that has result
    // stages; FillListRows passes 4, 5 and 6.
    const items::ResultKind& k = *items::FindResultKind(category);
    const items::ResultStage& stage = design ? k.design : k.simulation;
    const items::StageState state =
        items::StateOf(rs.Get(stage.doneField), rs.Get(stage.changedField));
    return design ? items::SizingText(state) : items::SimulationText(state);
}

// The names the list's second column gives each stored kind, held by the compiler to the sets
// (the plant types' are the program's own, platform/items/plant/PlantTypeNames.h).
constexpr KindLabel<ChillerType> kChillerTypeNames[] = {
    {ChillerType::WCCentrifugal, "W/C Centrifugal"},
    {ChillerType::WCRotaryScrew, "W/C Rotary Screw"},
    {ChillerType::WCPackagedScrew, "W/C Pkg Screw"},
    {ChillerType::WCPackagedReciprocating, "W/C Pkg Recip"},
    {ChillerType::WCPackagedScroll, "W/C Pkg Scroll"},
    {ChillerType::WCSingleEffectAbsorption, "W/C Single-Effect Absorption"},
    {ChillerType::WCDoubleEffectAbsorption, "W/C Double-Effect Absorption"},
    {ChillerType::WCDirectFiredAbsorption, "W/C DF Absorption"},
    {ChillerType::WCEngine, "W/C Engine"},
    {ChillerType::ACPackagedScrew, "A/C Pkg Screw"},
    {ChillerType::ACPackagedReciprocating, "A/C Pkg Recip"},
    {ChillerType::ACPackagedScroll, "A/C Pkg Scroll"}};
static_assert(KeysEveryMember(kChillerTypeNames));

constexpr KindLabel<ScheduleKind> kScheduleKindNames[] = {
    {ScheduleKind::Fractional, "Fractional"},
    {ScheduleKind::FanThermostat, "Fan & Thermostat"},
    {ScheduleKind::UtilityTimeOfDay, "Utility Rate Time-of-Day"}};
static_assert(KeysEveryMember(kScheduleKindNames));

// These name the stored modeling method, which is what the list shows under "Cooling Tower Type".
constexpr KindLabel<TowerModelingMethod> kTowerMethodNames[] = {
    {TowerModelingMethod::EcwtTurnDown, "ECWT Turn Down"},
    {TowerModelingMethod::TowerApproach, "Tower Approach"},
    {TowerModelingMethod::DetailedModel, "Cooling Tower Model"},
    {TowerModelingMethod::RiverSeaWell, "River/Sea/Well Water"}};
static_assert(KeysEveryMember(kTowerMethodNames));

constexpr KindLabel<PlantFuel> kBoilerFuelNames[] = {
    {PlantFuel::Electric, "Electric"},        {PlantFuel::NaturalGas, "Natural Gas"},
    {PlantFuel::FuelOil, "Fuel Oil"},         {PlantFuel::Propane, "Propane"},
    {PlantFuel::RemoteHotWater, "Remote HW"}, {PlantFuel::RemoteSteam, "Remote STM"}};
static_assert(KeysEveryMember(kBoilerFuelNames));

// The name `table` gives the stored code `code`; `unknown` for a code outside the set.
template <class K, std::size_t N>
std::string NameOf(const KindLabel<K> (&table)[N], int code, const char* unknown) {
    // The fallback differs by caller: chillers and towers pass "" and get a blank cell, while
    // schedules, boilers and plants show "Unknown Type".
    return LabelOf(table, KindFromStored<K>(code), unknown);
}

std::string SystemTypeName(int t) {
    const items::AirSystemTypeNames* names = items::FindAirSystemType(t);
    return names ? names->projectView : "Unknown type";
}

// The plants a program without energy analysis lists, the generic ones, as a condition on
// the plant index's stored type.
std::string GenericPlantsOnly() {
    // Joins the codes with commas, so codes 1 and 2 would give " WHERE nType IN (1, 2) ". The
    // leading blank separates the condition from the table name it is appended to. At least one
    // plant type must be generic, since an empty IN list is not valid SQL.
    std::string codes;
    for (PlantType t : KindMembers<PlantType>::members)
        if (IsGenericPlant(t)) codes += (codes.empty() ? "" : ", ") + std::to_string(ToStored(t));
    return " WHERE nType IN (" + codes + ") ";
}

std::string PlantTypeName(int t) {
    // The list names no cool storage plant (no calculation serves one): an unknown type.
    if (KindFromStored<PlantType>(t) == PlantType::CoolStorage) return "Unknown Type";
    return NameOf(kPlantTypeNames, t, "Unknown Type");
}

std::string ChillerTypeName(int t) { return NameOf(kChillerTypeNames, t, ""); }

// Reads a number, converts it to the user's units and formats it. Unit 0 means the value has no
// unit and is shown as stored, as for the shade coefficient. The unit code must be the one
// SetListColumns gives the same column, or heading and value would disagree.
std::string Shown(AppState& s, db::Recordset& rs, const char* field, int unit,
                  const char* pattern) {
    float v = static_cast<float>(rs.Get(field).AsDouble());
    if (unit != 0) v = app::ToDisplayUnits(s.input, v, unit);
    return Format(static_cast<double>(v), pattern);
}

// A null field counts as code 0, which the name lookups then treat like any other stored code.
int Int(db::Recordset& rs, const char* field) {
    db::Value v = rs.Get(field);
    return v.IsNull() ? 0 : v.AsLong();
}

// The first value of a text field of a table, "" when the table is empty.
std::string FirstText(db::Database& d, const std::string& table, const char* field) {
    // The query sets no order, so "first" means the row the database delivers first.
    auto rs = d.OpenRecordset("SELECT * FROM " + table, db::dbOpenSnapshot);
    std::string out;
    if (!rs->Eof()) out = rs->Get(field).AsText();
    rs->Close();
    return out;
}

// The move to the last row comes before the count because a DAO-style recordset may count just the
// rows visited so far. The Eof test keeps that move off an empty table, which counts as 0.
long CountRows(db::Database& d, const std::string& table) {
    auto rs = d.OpenRecordset(table, db::dbOpenSnapshot);
    long n = 0;
    if (!rs->Eof()) {
        rs->MoveLast();
        n = rs->RecordCount();
    }
    rs->Close();
    return n;
}

}  // namespace

// Category 1 is refused together with unknown numbers, as its view summarizes other categories and
// has no table of its own. After the message the result is empty, which FillListView takes as
// nothing to read.
std::string GetIndexTableName(AppState& s, int category) {
    const CategoryRow* r = FindCategory(category);
    if (!r || category == 1) {
        s.host.MsgBox("Programmer error: don't know category " + SignedNumber(category), vbOKOnly);
        return {};
    }
    return r->indexTable;
}

void GetNewItemKeys(AppState& s, int category, std::string& newKey, std::string& newText,
                    std::string& indexTable, std::string& prefix) {
    // Set before the category is checked, so an unknown number shows the box of GetIndexTableName
    // and then the one below.
    indexTable = GetIndexTableName(s, category);
    const CategoryRow* r = FindCategory(category);
    if (!r) {
        s.host.MsgBox("Programmer error: don't know keys for view " + std::to_string(category),
                      vbOKOnly);
        return;
    }
    // These two views have no row for a new item. newKey, newText and prefix keep what the caller
    // put in them, so callers should pass them in empty.
    if (category == 1 || category == 7) return;
    newKey = r->newKey;
    newText = r->newText;
    // The weather view is a single row made from newKey and newText. Emptying the table name makes
    // FillListView skip the record loop, although the category does have an index table that the
    // project view counts.
    if (category == 2) {
        indexTable.clear();
        prefix.clear();
        return;
    }
    prefix = r->prefix;
}

int GetCurrentCategory(const forms::ListView& list) {
    if (list.Count() == 0) return 1;
    // Rows count from 1. The first row of an item list is its new-item row, so the category can be
    // told even when the project holds no items; a key shorter than four characters is compared
    // whole.
    const std::string& key = list.Item(1).Key();
    return CategoryOfPrefix(std::string_view(key).substr(0, 4));
}

void SelectListItem(forms::ListView& list, const std::string& prefix, int index) {
    try {
        const std::string wanted = prefix + std::to_string(static_cast<std::int16_t>(index));
        forms::ListItem* found = nullptr;
        for (const auto& item : list.Items()) {
            if (item->Key() == wanted)
                found = item.get();
            else if (item->Selected())
                item->SetSelected(false);
        }
        // Done after the loop, when other selected rows have been cleared. Without a matching key
        // the loop has still deselected them, so the list ends with no selection.
        if (found) list.SetSelectedItem(found);
    } catch (const RuntimeError&) {
        // Selecting a row of a list that changed meanwhile ends silently; nothing is selected.
    }
}

void BuildProjectTree(AppState& s, forms::TreeView& tree) {
    // Without a server or an open project the root is still made, with an empty name, since the
    // other nodes hang below it.
    std::string name =
        s.g_obPDS && s.g_obPDS->Project() ? s.g_obPDS->Project()->JobName() : std::string();
    tree.AddRoot("Proj", name, 1);
    // Ascending order matters: the library categories from 8 on are added below the node keyed
    // "Libr", which has to exist by then. The order also fixes the node positions that
    // IsCategoryNode and RebuildProjectTree rely on. The row is used unchecked, so each number up
    // to kLastCategory needs one.
    for (int c = 2; c <= kLastCategory; ++c) {
        const CategoryRow* r = FindCategory(c);
        if (r->qztModeOnly && !On(s)) continue;
        const char* parent = (c <= 7) ? "Proj" : "Libr";
        tree.AddChild(parent, r->prefix, r->nodeText, c);
    }
}

void RebuildProjectTree(AppState& s, forms::TreeView& tree) {
    try {
        std::array<bool, 12> expanded{};
        // Expansion is remembered by position. With QZTMode off the tree has 12 nodes by the
        // ranges used in this code: the root, categories 2 to 5, 7, and 8 to 13. The nodes that
        // have children, the root and the library, lie within these 12 in either mode.
        for (int i = 1; i <= 12; ++i) expanded[i - 1] = tree.Item(i).Expanded();
        // The key is copied because Clear discards the node; the new node is then found by the
        // same key.
        std::string selectedKey = tree.SelectedItem() ? tree.SelectedItem()->Key() : std::string();
        tree.Clear();
        BuildProjectTree(s, tree);
        if (forms::Node* n = tree.FindKey(selectedKey)) tree.SetSelectedItem(n);
        for (int i = 1; i <= 12; ++i)
            if (expanded[i - 1]) tree.Item(i).SetExpanded(true);
        // Comes last, because expanding nodes moves the rows below them.
        if (tree.SelectedItem()) tree.SelectedItem()->EnsureVisible();
    } catch (const RuntimeError&) {
        // A tree with fewer nodes than before ends the rebuild with the nodes made so far.
    }
}

void SetListColumns(AppState& s, forms::ListView& list, int c) {
    struct Col {
        const char* text;
        int width;
        bool qztOnly;
        int unit = 0;  // the unit code of a converted value, named in the heading
    };
    // The category number is the position in this table, so the empty entry at 0 must stay and a
    // new category needs its entry at its own number. The order within an entry is the column
    // number FillListRows writes to, with the name as column 0.
    static const std::vector<std::vector<Col>> cols = {
        {},
        {{"Component", 3400, false}, {"Number of entries", 2400, false}},
        {{"Properties", 2400, false},
         {"Design City", 2400, false},
         {"Simulation City", 2400, true}},
        {{"Space", 2400, false}, {"Floor Area", 1000, false, 1}},
        {{"System", 2400, false},
         {"System Type", 1700, false},
         {"Sizing Status", 1700, false},
         {"Simulation Status", 1700, true}},
        {{"Plant", 2400, false},
         {"Plant Type", 1700, false},
         {"Sizing Status", 1700, false},
         {"Simulation Status", 1700, true}},
        {{"Building", 2400, false}, {"Simulation Status", 2400, true}},
        {{"Library", 2400, false}, {"Number of entries", 1700, false}},
        {{"Schedule", 2400, false}, {"Schedule Type", 2400, false}},
        {{"Wall", 2400, false},
         {"Overall U-value", 1700, false, 44},
         {"Overall Weight", 1700, false, 21}},
        {{"Roof", 2400, false},
         {"Overall U-value", 1700, false, 44},
         {"Overall Weight", 1700, false, 21}},
        {{"Window", 2400, false},
         {"Overall U-value", 1700, false, 44},
         {"Overall Shade Coefficient", 1700, false}},
        {{"Door", 2400, false},
         {"Door U-value", 1700, false, 44},
         {"Glass U-value", 1700, false, 44}},
        {{"Shading Geometry Name", 2700, false}},
        {{"Chiller Name", 2400, false},
         {"Chiller Type", 2400, false},
         {"Full Load Capacity", 1700, false, 24}},
        {{"Cooling Tower Name", 2400, false}, {"Cooling Tower Type", 1700, false}},
        {{"Boiler Name", 2400, false},
         {"Boiler Type", 1700, false},
         {"Full Load Capacity", 1700, false, 28}},
        {{"Electric Rate Name", 2400, false}},
        {{"Fuel Rate Name", 2400, false}},
    };
    // Cleared before the range check, so an unknown category leaves a list without columns.
    list.ClearColumns();
    if (c < 1 || c > kLastCategory) {
        s.host.MsgBox("Programmer error: don't know column headers for view " + std::to_string(c),
                      vbOKOnly);
        return;
    }
    int k = 0;
    for (const Col& col : cols[c]) {
        // A column skipped here shortens the list, which FillListRows notices by the column count.
        // Columns of this kind stand last in their entries, so the numbers of the columns before
        // them do not shift.
        if (col.qztOnly && !On(s)) continue;
        std::string text = col.text;
        int width = col.width;
        if (col.unit != 0) {
            // A converted value's unit is the user's unit system's: the heading names it.
            try {
                text += " (" + s.input.UnitCaption().UnitCaption(col.unit) + ")";
            } catch (const RuntimeError&) {
                // Without a unit caption the heading stays as it is.
            }
        }
        // Every column is wide enough to show its whole heading.
        width = std::max(width, forms::TextWidthTwips(list.Font(), text) + 180);
        // The key number counts the columns really added, so the keys run C1, C2, C3 without gaps.
        list.AddColumn("C" + std::to_string(++k), text, width);
    }
}

void FillListRows(AppState& s, forms::ListView& list, db::Recordset* rs, int n, int c) {
    try {
        // Callers write the columns from left to right, because the error raised for a missing one
        // skips whatever follows. With QZTMode off a system list has three columns, 0 to 2: set(3)
        // raises, and the type and sizing status already written stay.
        auto set = [&](int column, const std::string& text) {
            // A column the view lacks ends the fill, as writing past the headers does.
            if (column >= list.ColumnCount()) Raise(errSubscript, "Invalid property value");
            list.Item(n).SetSubItems(column, text);
        };
        if (c == 1 || c == 7) {
            auto d = OpenIndexDb(s);
            // The ranges must match the rows FillListView has added. In the project view category
            // 2 is row 1 and, with the mode on, category 6 is row 5; the library row after them
            // gets no count. In the library view category 8 is row 1.
            int first = c == 1 ? 2 : 8, last = c == 1 ? (On(s) ? 6 : 5) : (On(s) ? 18 : 13);
            for (int k = first; k <= last; ++k) {
                long count = CountRows(*d, FindCategory(k)->indexTable);
                list.Item(k - first + 1)
                    .SetSubItems(1, count == 0 ? "none" : std::to_string(count));
            }
            d->Close();
            return;
        }
        if (c == 2) {
            auto d = OpenIndexDb(s);
            // The weather view has one row, whatever row was passed. The lambda holds n by
            // reference, so it writes to this row.
            n = 1;
            std::string des = FirstText(*d, "DesWeatherIndex", "szDesCityName");
            if (!des.empty()) set(1, des);
            std::string sim = FirstText(*d, "SimWeatherIndex", "szSimCityName");
            // Closed before the simulation city is written, because that column is missing with
            // QZTMode off and set would then leave the block by an error.
            d->Close();
            if (!sim.empty()) set(2, sim);
            return;
        }
        if (!rs) return;
        // The cases depend on the column order and unit codes in SetListColumns, for example 44
        // for a wall's U-value in both places. Change the two together.
        switch (c) {
            case 3:
                set(1, Shown(s, *rs, "fFloorArea", 1, "######0.0"));
                break;
            case 4:
            case 5:
                set(1, c == 4 ? SystemTypeName(Int(*rs, "nSystemType"))
                              : PlantTypeName(Int(*rs, "nType")));
                set(2, StageText(*rs, c, true));
                set(3, StageText(*rs, c, false));
                break;
            // A building has no sizing column, so its simulation status moves up to column 1.
            case 6:
                set(1, StageText(*rs, c, false));
                break;
            case 8:
                set(1, NameOf(kScheduleKindNames, Int(*rs, "nScheduleType"), "Unknown Type"));
                break;
            case 9:
            case 10:
                set(1, Shown(s, *rs, "fOverallUValue", 44, "#0.000"));
                set(2, Shown(s, *rs, "fOverallWeight", 21, "####0.0"));
                break;
            case 11:
                set(1, Shown(s, *rs, "fOverallUValue", 44, "#0.000"));
                set(2, Shown(s, *rs, "fOverallShadeCo", 0, "0.000"));
                break;
            case 12:
                set(1, Shown(s, *rs, "fSolidUValue", 44, "#0.000"));
                set(2, Shown(s, *rs, "fGlassUValue", 44, "#0.000"));
                break;
            case 14:
                set(1, ChillerTypeName(Int(*rs, "nChillerType")));
                set(2, Shown(s, *rs, "fFLCapacity", 24, "####0.0"));
                break;
            case 15:
                set(1, NameOf(kTowerMethodNames, Int(*rs, "nECWTModel"), ""));
                break;
            case 16:
                set(1, NameOf(kBoilerFuelNames, Int(*rs, "nFuelType"), "Unknown Type"));
                set(2, Shown(s, *rs, "fBoilerOutput", 28, "#####0.0"));
                break;
            // Categories 13, 17 and 18 have no column besides the name, so there is nothing to
            // add.
            default:
                break;
        }
    } catch (const RuntimeError&) {
        // A row whose summary cannot be read keeps the columns written so far.
    } catch (const std::exception&) {
        // A row whose summary cannot be read keeps the columns written so far.
    }
}

void FillListView(AppState& s, forms::ListView& list, int c) {
    std::string remembered;
    // Taken before the list is cleared, since the selected row goes with it; the key finds its
    // successor at the end.
    if (list.Count() > 0 && list.SelectedItem()) remembered = list.SelectedItem()->Key();
    try {
        list.Clear();
        if (c == 1) {
            list.ClearColumns();
            auto d = OpenIndexDb(s);
            std::string city = FirstText(*d, "DesWeatherIndex", "szDesCityName");
            d->Close();
            list.Add("ProjWeather", "Weather: " + (city.empty() ? std::string("(none)") : city), 2,
                     2);
            // One row per project category, keyed "Proj" and the category's view word.
            for (int k = 3; k <= 7; ++k) {
                const CategoryRow& row = *FindCategory(k);
                if (row.qztModeOnly && !On(s)) continue;
                list.Add(std::string("Proj") + row.viewWord, row.nodeText, k, k);
            }
            // Headings go in before the counts, which are written to column 1.
            SetListColumns(s, list, 1);
            FillListRows(s, list, nullptr, 0, 1);
        } else if (c == 7) {
            list.ClearColumns();
            // The same limits as in FillListRows: a row missing here would shift the counts or
            // leave one without a row.
            int last = On(s) ? 18 : 13;
            for (int k = 8; k <= last; ++k)
                list.Add(std::string("Libr") + FindCategory(k)->viewWord, FindCategory(k)->nodeText,
                         k, k);
            SetListColumns(s, list, 7);
            FillListRows(s, list, nullptr, 0, 7);
        } else {
            // These start empty because GetNewItemKeys leaves some of them untouched for certain
            // categories.
            std::string newKey, newText, table, prefix;
            GetNewItemKeys(s, c, newKey, newText, table, prefix);
            SetListColumns(s, list, c);
            list.Add(newKey, newText, c, c);
            if (c == 2) FillListRows(s, list, nullptr, 1, 2);
            if (!table.empty()) {
                auto d = OpenIndexDb(s);
                std::string sql = "SELECT * FROM " + table;
                // Has to go in before the ORDER BY, as SQL wants the condition first.
                if (c == 5 && !On(s)) sql += GenericPlantsOnly();
                sql += " ORDER BY szName ASC";
                auto rs = d->OpenRecordset(sql, db::dbOpenSnapshot);
                if (rs->Eof()) {
                    rs->Close();
                    d->Close();
                    return;
                }
                // Row 1 is the new-item row, so the first record becomes row 2.
                int n = 1;
                while (!rs->Eof()) {
                    ++n;
                    // The key uses the stored index, not the row number, since rows are sorted by
                    // name. An item with index 7 may stand in row 2 and is still found as prefix
                    // and "7" by SelectListItem.
                    list.Add(prefix + std::to_string(rs->Get("nIndex").AsLong()),
                             Trim(rs->Get("szName").AsText()), c, c);
                    // FillListRows handles its own errors, so a record with an unreadable summary
                    // does not stop the rows after it.
                    FillListRows(s, list, rs.get(), n, c);
                    rs->MoveNext();
                }
                rs->Close();
                d->Close();
            }
        }
        // Finds nothing when the item is gone or the list now shows another category; no row is
        // then selected here.
        if (forms::ListItem* item = list.FindKey(remembered)) {
            list.SetSelectedItem(item);
            item->EnsureVisible();
        }
    } catch (const RuntimeError&) {
        // A missing or locked index database ends the fill with the rows added so far.
    } catch (const std::exception&) {
        // A missing or locked index database ends the fill with the rows added so far.
    }
}

bool IsCategoryNode(AppState& s, forms::TreeView&, forms::Node* node) {
    if (!node) return true;
    forms::Node* parent = node->Parent();
    if (!parent) return true;
    if (!parent->Parent()) return true;
    // A node two levels below the root counts as a category when its parent is the library node.
    // That node is the seventh made, or the sixth with QZTMode off, when category 6 is left out.
    // An item below a project category therefore gives false.
    return parent->Index() == (On(s) ? 7 : 6);
}

// Errors from the database reach the caller, unlike in the fill functions, which end quietly. The
// category must have a row in the category table.
long CountIndexRows(AppState& s, int category) {
    auto d = OpenIndexDb(s);
    long n = CountRows(*d, FindCategory(category)->indexTable);
    d->Close();
    return n;
}

}  // namespace m44::qzt
