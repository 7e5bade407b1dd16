// The limits the plant, boiler and cooling-tower editors hold a box's value to, written once:
// the editors take each box's limits and unit from here, and the run check refuses a stored
// plant, boiler or tower (imported, translated, written by another program) whose value lies
// outside them, since the plant calculations take such a value at its word (a coil
// temperature difference of 0 asks an infinite flow).
//
// A grid's column has a row of its own, naming the grid and the cells it bounds; the run names
// a refused cell by its grid, column and row.
//
// A row names the field of its record that it bounds and the box that shows it; it holds
// where its editor shows that box (a design leaving chilled water temperature on a chiller
// plant, a tower's design wet bulb on a detailed model, a fan power in the units the tower
// gives it in).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace m44::items {

class BoilerData;
class ChillerData;
class PlantObject;
class Record;
class Schema;
class TowerData;

// The record a row reads: a plant's data, a boiler, a cooling tower, a chiller.
enum class PlantLimitPart { Plant, Boiler, Tower, Chiller };

// The item a row is judged on; the one of its part is set.
struct PlantLimitItem {
    const PlantObject* plant = nullptr;
    const BoilerData* boiler = nullptr;
    const TowerData* tower = nullptr;
    const ChillerData* chiller = nullptr;
};

// The unit code of a row whose box takes a unit its editor adds to the converter when it
// opens (a chiller map factor per degree); the run states the value as a plain number.
inline constexpr int kEditorOwnUnit = -1;

// The cells of an editor's grid a row bounds: the grid columns `first` to `last` (the grid's
// own numbering from 0; `lastColumn`, where given, gives the last for the item, a map's last
// load column), its rows from `firstRow` to the last the editor shows for the item, each cell
// stored in the field's element `element(row, column)`.
struct PlantGridCells {
    const char* column;  // the column as the user knows it ("head")
    int first, last;
    int firstRow;
    int (*rows)(const PlantLimitItem&);
    int (*element)(int row, int column);
    int (*lastColumn)(const PlantLimitItem&) = nullptr;
};

struct PlantEditorLimit {
    PlantLimitPart part;
    const char* field;  // the field of the part's field table
    int element;        // the element of an array field it bounds (1..), 0 for a scalar
    const char* box;    // the editor's box that shows the value, by control name
    double min, max;    // stored (inch-pound) values
    int unitCode;       // the unit converter's code of the value
    const char* label;  // the value as the user knows it
    // Where the editor shows the box for the item (null: wherever it is stored).
    bool (*shown)(const PlantLimitItem&) = nullptr;
    // A field of the same record whose value bounds this one from above (`upper`) or below,
    // as its editor narrows the box by it (the maximum leaving chilled water temperature by
    // the design one); null for none.
    const char* boundField = nullptr;
    int boundElement = 0;
    bool upper = false;
    const char* boundName = nullptr;
    // Whether the run holds a stored value to the row, as the editor does: not a chiller's
    // size (its capacity and water flows), which the editor starts at 3 tons and 5 gpm but the
    // year runs at any positive size (a chiller of half a ton on a short plant).
    bool runHolds = true;
    // Where the year reads the value, if not wherever the editor shows it (a chiller's map
    // where its capacities are filled; else the chiller runs on its kind's curves).
    bool (*read)(const PlantLimitItem&) = nullptr;
    // A grid column's row: the cells it bounds (its `box` the grid's control name); null for
    // a value box.
    const PlantGridCells* grid = nullptr;
};

// One cell of a grid row: its grid row and column (from 0) and the field's element it stores.
struct PlantGridCell {
    int row, column, element;
};

// Every row, in editor order.
std::span<const PlantEditorLimit> PlantEditorLimits();
// The field table of a part.
const Schema& SchemaOf(PlantLimitPart part);
// The record of `item` a row of `part` reads.
const Record& LimitRecord(const PlantLimitItem& item, PlantLimitPart part);
// Whether `item` holds a record of the part.
bool HasPart(const PlantLimitItem& item, PlantLimitPart part);
// Whether the editor shows the row's box for `item` (false where it holds no record of the
// row's part).
bool LimitApplies(const PlantEditorLimit& limit, const PlantLimitItem& item);
// The name a row gives `box`: its control name, with its element in a control array.
std::string PlantLimitBoxName(const std::string& control, int index);
// Whether the run holds `item`'s stored value to the row: where the editor shows its box and
// the year reads the value.
bool RunHolds(const PlantEditorLimit& limit, const PlantLimitItem& item);
// The rows of box `box` of a part's editor (several where the box shows one value under
// several rules: a coil temperature difference of chilled or of hot water).
std::vector<const PlantEditorLimit*> PlantLimitsOfBox(PlantLimitPart part, std::string_view box);
// The row of `box` that holds for `item`; the first of the box's rows where none holds. Raises
// for a box with no row.
const PlantEditorLimit& PlantLimitFor(PlantLimitPart part, std::string_view box,
                                      const PlantLimitItem& item = {});

// The rows of grid `grid`'s column `column` (several where the column shows one value under
// several rules: a map's power per ton or in total, by the chiller's kind).
std::vector<const PlantEditorLimit*> PlantLimitsOfColumn(PlantLimitPart part, std::string_view grid,
                                                         int column);
// The row of a grid column that holds for `item`; the column's first row where none holds.
// Raises for a column with no row.
const PlantEditorLimit& PlantColumnLimitFor(PlantLimitPart part, std::string_view grid, int column,
                                            const PlantLimitItem& item = {});
// The cells of `item` a grid row bounds, row by row; a value box's row has none.
std::vector<PlantGridCell> PlantGridCellsOf(const PlantEditorLimit& limit,
                                            const PlantLimitItem& item);

struct PlantLimitBounds {
    double min, max;
    const char* minFrom = nullptr;
    const char* maxFrom = nullptr;
};
// The bounds the row holds `item`'s value to: its own, narrowed by the value it takes a bound
// from.
PlantLimitBounds PlantBounds(const PlantEditorLimit& limit, const PlantLimitItem& item);

// One stored value outside its row, or outside its field's own range.
struct PlantLimitBreach {
    const PlantEditorLimit* limit;  // null: a value past its field's range with no row to
                                    // judge it (`field`, its bounds the field's range)
    double value;
    PlantLimitBounds bounds;
    // The grid cell of a grid row's value (row and column from 0), -1 for a value box.
    int row = -1, column = -1;
    int field = -1;                  // the field of the part's table
    int element = 1;                 // its element (1..)
    const Schema* schema = nullptr;  // the field's table, for a breach of no row
};
// Every value of `item`'s record (the plant's, the boiler's, the tower's or the chiller's)
// that its editor would refuse, in table order; then every value stored past its field's own
// range (kept at load for this check to name) that no row named, in field order.
std::vector<PlantLimitBreach> PlantLimitBreaches(const PlantLimitItem& item, PlantLimitPart part);
// "the boiler's gross output (BoilerData.GrossOutput) is 0.0 MBH; its editor allows 1.0 MBH
// to 200000.0 MBH": the run error's text, each quantity stated by `quantity` (stored value,
// unit code) in the project's units.
std::string DescribePlantBreach(const PlantLimitBreach& breach,
                                const std::function<std::string(double, int)>& quantity);

}  // namespace m44::items
