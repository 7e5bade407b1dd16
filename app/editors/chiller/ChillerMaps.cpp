// The chiller editor's two maps (performance and capacity, by leaving chilled water and
// entering condenser temperature), its tabs and full-load rows' events, and the grids' cells
// and events.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/chiller/ChillerCells.h"
#include "app/editors/chiller/frmChiller.h"
#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/chiller/modChillerImport.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors {

using namespace forms;
using chiller::CellNumber;
using chiller::HasBox;
using chiller::HasUnits;
using controls::csPintora;
using items::ChillerData;

namespace {
bool MapKey(char c) { return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.'; }

// The power map's load columns' row of the table for the chiller's input unit.
const items::PlantEditorLimit* MapPowerLimit(std::int32_t unit) {
    for (const items::PlantEditorLimit* l :
         items::PlantLimitsOfColumn(items::PlantLimitPart::Chiller, "gridPerf", 1))
        if (l->unitCode == unit) return l;
    return nullptr;
}
double MapPowerLow(std::int32_t unit) {
    const items::PlantEditorLimit* l = MapPowerLimit(unit);
    return l ? l->min : 0.0;
}
}  // namespace

// ---------------------------------------------------------------- maps

void frmChiller::PowerScheme(long energy, int units, std::string& format, std::int32_t& unit,
                             double& boxLow, double& boxHigh, double& mapHigh) const {
    const bool total = units != 0;
    if (energy < 1 || energy > 3) return;
    format = total ? "#####0.0" : "#0.000";
    unit = energy == 1 ? (total ? 29 : 33) : energy == 2 ? (total ? 28 : 32) : (total ? 62 : 22);
    // The limits are the input box's row of the table for the unit, and the map's the power
    // map's load columns' row (the same ceiling: 5 kW/ton per ton of an electric chiller, for
    // box and map alike).
    const std::string box = "uncInputControl(" + std::to_string(energy + 4) + ")";
    for (const items::PlantEditorLimit* l :
         items::PlantLimitsOfBox(items::PlantLimitPart::Chiller, box))
        if (l->unitCode == unit) {
            boxLow = l->min;
            boxHigh = l->max;
        }
    if (const items::PlantEditorLimit* l = MapPowerLimit(unit)) mapHigh = l->max;
}

void frmChiller::SetColLimits(int column, const std::string& caption, std::int32_t unit,
                              double lowest, double highest, const std::string& format) {
    const UnitConverter& cnv = s_.input.EnsureUnitCnv();
    auto& p = perfColumns_.at(static_cast<std::size_t>(column));
    p.Units = unit;
    p.MinText = Format(cnv.ToDisplay(lowest, unit), format);
    p.MaxText = Format(cnv.ToDisplay(highest, unit), format);
    perfHigh_.resize(perfColumns_.size());
    perfHigh_.at(static_cast<std::size_t>(column)) = highest;
    auto& q = capColumns_.at(static_cast<std::size_t>(column));
    if (column == 0) {
        q.Units = unit;
        q.MinText = Format(cnv.ToDisplay(lowest, 38), "####0.0");
        q.MaxText = Format(cnv.ToDisplay(highest, 38), "####0.0");
    } else {
        // The capacity map's column, as its row of the table holds it.
        const items::PlantEditorLimit& cap = items::PlantColumnLimitFor(
            items::PlantLimitPart::Chiller, "gridCap", column, {.chiller = chiller_.get()});
        q.Units = cap.unitCode;
        q.MinText = Format(cnv.ToDisplay(cap.min, cap.unitCode), "####0.0");
        q.MaxText = Format(cnv.ToDisplay(cap.max, cap.unitCode), "####0.0");
    }
    captions_.at(static_cast<std::size_t>(column)) = caption;
    for (DataGrid* g : {gridPerf, gridCap}) {
        GridColumn& col = g->Column(column);
        col.Caption = caption;
        col.Alignment = 2;
    }
}

bool frmChiller::LoadGrids() {
    try {
        ChillerData& c = *chiller_;
        const int cols = counts_.g_nGridCols;
        const int rows = std::max<int>(counts_.g_nGridRows, 1);
        const bool staged = c.StagedMap() == ChillerMapColumns::Stages;
        perf_.assign(static_cast<std::size_t>(rows), std::vector<std::optional<std::string>>(cols));
        cap_ = perf_;
        for (DataGrid* g : {gridPerf, gridCap}) {
            while (g->ColumnCount() < cols) {
                GridColumn& col = g->AddColumn("", 900);
                col.FetchStyle = g == gridPerf || staged || g->ColumnCount() == 2;
                if (g == gridCap && !staged && g->ColumnCount() > 2) {
                    col.Locked = true;
                    col.BackColor = vbButtonFace;
                }
            }
            while (g->ColumnCount() > cols) g->RemoveColumn(g->ColumnCount() - 1);
            for (int k = 0; k < cols; ++k) g->Column(k).Width = 900;
            g->Column(0).FetchStyle = g == gridPerf;
        }
        GridColumn& temps = gridCap->Column(0);
        temps.Locked = true;
        temps.BackColor = vbButtonFace;
        for (int k = 1; k < cols; ++k) {
            GridColumn& col = gridCap->Column(k);
            if (staged || k == 1) {
                col.FetchStyle = true;
                col.Locked = false;
                col.BackColor = vbWhite;
            } else {
                col.FetchStyle = false;
                col.Locked = true;
                col.BackColor = vbButtonFace;
            }
        }
        perfColumns_.assign(static_cast<std::size_t>(cols), {});
        perfHigh_.assign(static_cast<std::size_t>(cols), 0);
        capColumns_.assign(static_cast<std::size_t>(cols), {});
        captions_.assign(static_cast<std::size_t>(cols), {});
        const ChillerTypeInfo* t = TypeInfo(chillerType_);
        if (!t) Raise(errSubscript, "Subscript out of range");
        std::string first;
        // The condenser temperatures' limits, the power map's first column's row for the
        // chiller's kind (water, or the outdoor air).
        const items::PlantEditorLimit& tempRow = items::PlantColumnLimitFor(
            items::PlantLimitPart::Chiller, "gridPerf", 0, {.chiller = chiller_.get()});
        const double low = tempRow.min, high = tempRow.max;
        if (t->nCondenserType == 1) {
            first = "OAT ";
        } else if (t->nEnergySource == 1 || (t->nCycleType == 1 && t->nEnergySource == 2)) {
            first = "ECWT ";
        } else {
            first = "EACWT";
        }
        SetColLimits(0, first, 38, low, high, "##0.0");
        double boxLow = 0, boxHigh = 0, mapHigh = 0;
        PowerScheme(t->nEnergySource, static_cast<int>(ToStored(c.InputUnits())), powerFormat_,
                    powerUnits_, boxLow, boxHigh, mapHigh);
        for (int k = 1; k < cols; ++k) {
            const std::string caption =
                staged   ? "Stage " + std::to_string(k == 1 ? cols - 1 : c.MapLoadPoint(k))
                : k == 1 ? std::string("Max Cap")
                         : std::to_string(c.MapLoadPoint(k)) + "%";
            SetColLimits(k, caption, powerUnits_, MapPowerLow(powerUnits_), mapHigh, powerFormat_);
        }
        std::vector<int> boxes;
        if (t->nEnergySource == 1) boxes = {5};
        if (t->nEnergySource == 2) boxes = {6, 8};
        if (t->nEnergySource == 3) boxes = {7};
        for (int row : boxes) {
            csPintora& p = (*uncInputControl)[row];
            p.Format(powerFormat_);
            p.FormatMetric(powerFormat_);
            chiller::TakeChillerLimits(p, powerUnits_);
        }
        const UnitConverter& cnv = s_.input.EnsureUnitCnv();
        lblPerf->Caption("Chiller Performance (" + cnv.UnitCaption(powerUnits_) + ")");
        lblCap->Caption("Chiller Capacity (" + cnv.UnitCaption(24) + ")");
        for (int r = 0; r < counts_.g_nGridRows; ++r) {
            const double temp = cnv.ToDisplay(c.MapCondenserTemp(r + 1), 38);
            perf_[r][0] = cap_[r][0] = CStr(temp);
            for (int k = 1; k < cols; ++k) {
                cap_[r][k] = CStr(cnv.ToDisplay(c.CapacityMap(r + 1, k), 24));
                perf_[r][k] = CStr(cnv.ToDisplay(c.PerformanceMap(r + 1, k), powerUnits_));
            }
        }
        const bool editable = c.DataSource() == ChillerDataSource::UserInput;
        for (DataGrid* g : {gridPerf, gridCap}) {
            g->SetTabStop(editable);
            if (!editable) {
                for (int k = 0; k < cols; ++k) {
                    g->Column(k).Locked = true;
                    g->Column(k).BackColor = vbButtonFace;
                }
            }
        }
        if (editable)
            for (int k = 0; k < cols; ++k) {
                gridPerf->Column(k).Locked = false;
                gridPerf->Column(k).BackColor = vbWhite;
            }
        for (DataGrid* g : {gridPerf, gridCap}) {
            g->ApproxCount(counts_.g_nGridRows);
            g->ColumnsChanged();
            g->RefreshGrid();
        }
        return true;
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.LoadGrids");
        return false;
    }
}

void frmChiller::ApplyDataSourceView() {
    const ChillerDataSource source = chiller_->DataSource();
    if (!IsKnownKind(source)) return;
    if (source == ChillerDataSource::ImportedMap) {
        (*fraTab)[3].SetVisible(false);
        lblHideMap->SetVisible(true);
        return;
    }
    const bool user = source == ChillerDataSource::UserInput;
    (*fraTab)[3].SetVisible(true);
    lblHideMap->SetVisible(false);
    for (DataGrid* g : {gridPerf, gridCap}) g->AllowUpdate(user);
    for (csPintora* p :
         {csuRows, csuCols, csuPerfFactorsA, csuPerfFactorsB, csuCapFactorsA, csuCapFactorsB}) {
        p->SetEnabled(user);
        p->SetBackColor(user ? vbWhite : vbButtonFace);
    }
}

void frmChiller::RowsLostFocus() {
    try {
        const double v = csuRows->Value();
        if (v < 1 || v > 6) return;
        const int rows = static_cast<int>(std::lround(v));
        const int old = counts_.g_nGridRows;
        if (rows == old) return;
        counts_.g_nGridRows = rows;
        const auto cols = static_cast<std::size_t>(counts_.g_nGridCols);
        perf_.resize(static_cast<std::size_t>(rows), std::vector<std::optional<std::string>>(cols));
        cap_.resize(static_cast<std::size_t>(rows), std::vector<std::optional<std::string>>(cols));
        for (int r = old; r < rows; ++r)
            for (std::size_t k = 0; k < cols; ++k) perf_[r][k] = cap_[r][k] = std::string("0");
        // A new row of a percent map takes the rated capacity and the part loads of the row
        // above it; its temperature and power are for the user to enter.
        if (rows > old && old > 0 && chiller_->StagedMap() == ChillerMapColumns::PercentLoad)
            for (int r = old; r < rows; ++r) {
                cap_[r][1] = CStr(
                    (*uncInputControl)[4].Value() == 0
                        ? 0.0
                        : s_.input.EnsureUnitCnv().ToDisplay((*uncInputControl)[4].Value(), 24));
                for (std::size_t k = 2; k < cols; ++k) cap_[r][k] = cap_[old - 1][k];
            }
        for (DataGrid* g : {gridPerf, gridCap}) {
            Try([g] { g->SetFirstRow(0); });
            g->ApproxCount(rows);
            g->RefreshGrid();
        }
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.csuRows_LostFocus");
    }
}

// Changes the number of load-point columns. Existing columns keep their load points and
// their cells, so no value ever moves to another load; a new percent column takes the
// largest default percentage no other column holds.
void frmChiller::ColsLostFocus() {
    try {
        const double v = csuCols->Value();
        if (v < csuCols->Min() || v > csuCols->Max()) return;
        const int n = static_cast<int>(std::lround(v));
        const int oldN = counts_.g_nGridCols - 1;
        if (n == oldN) return;
        // No map is laid out yet (a new chiller before its maps are read): nothing to resize.
        if (perfColumns_.size() < 2 || capColumns_.size() < 2 || perfHigh_.size() < 2) return;
        formReady_ = false;
        const bool staged = chiller_->StagedMap() != ChillerMapColumns::PercentLoad;
        const int step = n <= 2    ? 100
                         : n == 3  ? 50
                         : n <= 5  ? 25
                         : n == 6  ? 20
                         : n <= 11 ? 10
                         : n <= 21 ? 5
                                   : 2;
        std::vector<int> loads;
        if (!staged)
            for (int k = 2; k <= std::min(oldN, n); ++k)
                loads.push_back(static_cast<int>(std::nearbyint(app::ParseNumber(captions_[k]))));
        for (app::GridArray* map : {&perf_, &cap_})
            for (auto& row : *map) row.resize(static_cast<std::size_t>(n + 1), std::string("0"));
        // New columns look like the first load column: copied first, as growing the vector
        // moves the element a reference would point at.
        const MapColumnInfo perfColumn = perfColumns_[1], capColumn = capColumns_[1];
        perfColumns_.resize(static_cast<std::size_t>(n + 1), perfColumn);
        capColumns_.resize(static_cast<std::size_t>(n + 1), capColumn);
        captions_.resize(static_cast<std::size_t>(n + 1));
        for (DataGrid* g : {gridPerf, gridCap}) {
            while (g->ColumnCount() > n + 1) g->RemoveColumn(g->ColumnCount() - 1);
            while (g->ColumnCount() < n + 1) {
                GridColumn& col = g->AddColumn("", 900);
                col.Alignment = 2;
                const bool open = g == gridPerf || staged;
                col.FetchStyle = open;
                col.Locked = !open;
                col.BackColor = open ? vbWhite : vbButtonFace;
            }
        }
        counts_.g_nGridCols = static_cast<std::int16_t>(n + 1);
        const double mapHigh = perfHigh_.at(1);
        const UnitConverter& cnv = s_.input.EnsureUnitCnv();
        for (int k = 1; k <= n; ++k) {
            std::string caption;
            if (staged) {
                caption = "Stage " + std::to_string(n + 1 - k);
            } else if (k == 1) {
                caption = "Max Cap";
            } else if (k - 2 < static_cast<int>(loads.size())) {
                caption = std::to_string(loads[static_cast<std::size_t>(k - 2)]) + "%";
            } else {
                // The step's defaults first, then any whole percentage still free.
                std::vector<int> candidates;
                for (int pct = 100; pct > 0; pct -= step) candidates.push_back(pct);
                for (int pct = 100; pct > 0; --pct) candidates.push_back(pct);
                int pct = 0;
                for (int c : candidates)
                    if (std::find(loads.begin(), loads.end(), c) == loads.end()) {
                        pct = c;
                        break;
                    }
                if (pct == 0) Raise(errOverflow, "No free load point");
                loads.push_back(pct);
                caption = std::to_string(pct) + "%";
            }
            SetColLimits(k, caption, powerUnits_, MapPowerLow(powerUnits_), mapHigh, powerFormat_);
        }
        if (!staged) {
            const double capacity = cnv.ToDisplay((*uncInputControl)[4].Value(), 24);
            for (int k = oldN + 1; k <= n; ++k)
                for (auto& row : cap_)
                    row[k] = CStr(capacity * app::ParseNumber(captions_[k]) / 100);
        }
        for (DataGrid* g : {gridPerf, gridCap}) {
            g->ColumnsChanged();
            g->RefreshGrid();
        }
        formReady_ = true;
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.csuCols_LostFocus");
    }
}

// ---------------------------------------------------------------- tabs and full-load rows

void frmChiller::TabClick(int previous) {
    try {
        const int tab = SSTab1->Tab();
        for (int t = 1; t <= 3; ++t) (*fraTab)[t].SetEnabled(t == tab + 1);
        if (previous != 0) return;
        const int i = cboChillerTypes->ListIndex();
        if (i < 0) Raise(errInvalidUseOfNull, "No chiller type is selected");
        const auto type = static_cast<std::int16_t>(cboChillerTypes->ItemData(i));
        if (type != defaultsType_) {
            // Counted as applied first, so that a failed read is reported once.
            defaultsType_ = type;
            chillerType_ = type;
            try {
                record_ = ReadChillerDefaults(s_.paths.g_szChillerDefaultsLib, type);
            } catch (const RuntimeError& e) {
                ReportError(e, "frmChiller.SSTab1_Click",
                            "Unable to read chiller defaults from file.");
                return;
            }
            const std::string name = txtChillerName->Text(), notes = txtChillerNotes->Text();
            const bool keep = record_.DataLock == 0;
            LoadStructToObject(record_, *chiller_);
            counts_.g_nGridCols = static_cast<std::int16_t>(chiller_->MapColumns() + 1);
            counts_.g_nGridRows = chiller_->MapRows();
            ShowInputControls();
            if (!LoadObjectToControls()) return;
            LoadGrids();
            ApplyDataSourceView();
            if (keep) {
                txtChillerName->Text(name);
                txtChillerNotes->Text(notes);
            }
        }
        const bool locked = chiller_->DataLock() == ChillerDataLock::ImportLocked;
        // An editable box keeps the red of a refused value: a refused OK shows this tab
        // after marking it.
        auto editable = [](csPintora& p) {
            if (p.BackColor() != vbRed) p.SetBackColor(vbWindowBackground);
        };
        for (int row : {0, 1, 2, 3}) {
            csPintora& p = (*uncInputControl)[row];
            p.SetEnabled(!locked);
            if (locked)
                p.SetBackColor(vbButtonFace);
            else
                editable(p);
        }
        for (int row : {13, 14, 15, 16}) {
            (*uncInputControl)[row].SetEnabled(true);
            editable((*uncInputControl)[row]);
        }
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.SSTab1_Click");
    }
}

void frmChiller::PowerUnitsClick(int row) {
    if (!formReady_) return;
    const auto picked = app::PickedKind<ChillerInputUnits>((*cboPowerUnits)[row]);
    if (!picked) return;
    const int c = static_cast<int>(ToStored(*picked));
    if (c == powerUnitsOnFocus_) return;
    try {
        powerUnitsOnFocus_ = c;
        const ChillerTypeInfo* t = TypeInfo(chillerType_);
        if (!t) return;
        double boxLow = 0, boxHigh = 0, mapHigh = 0;
        PowerScheme(t->nEnergySource, c, powerFormat_, powerUnits_, boxLow, boxHigh, mapHigh);
        for (int k = 1; k < counts_.g_nGridCols; ++k)
            SetColLimits(k, captions_[k], powerUnits_, MapPowerLow(powerUnits_), mapHigh,
                         powerFormat_);
        csPintora& box = (*uncInputControl)[row];
        box.UnitCode(powerUnits_);
        box.Format(powerFormat_);
        box.FormatMetric(powerFormat_);
        chiller::TakeChillerLimits(box, powerUnits_);
        const double q = (*uncInputControl)[4].Value();
        if (q == 0)
            fullLoadInput_ = 0;
        else
            fullLoadInput_ = c == 1 ? q * fullLoadInput_ : fullLoadInput_ / q;
        box.Value(fullLoadInput_);
        inputOnFocus_ = fullLoadInput_;
        for (int k = 1; k < counts_.g_nGridCols; ++k)
            for (int r = 0; r < counts_.g_nGridRows; ++r) {
                const double capCell = CellNumber(cap_[r][k]).value_or(0);
                const auto v = CellNumber(perf_[r][k]);
                if (!v) continue;
                perf_[r][k] = CStr(capCell == 0 ? 0.0 : c == 1 ? *v * capCell : *v / capCell);
            }
        const UnitConverter& cnv = s_.input.EnsureUnitCnv();
        const std::string caption = cnv.UnitCaption(powerUnits_);
        StatusBar1->SetPanelText(1, box.Tag());
        StatusBar1->SetPanelText(
            2, "Min: " + Format(cnv.ToDisplay(boxLow, powerUnits_), powerFormat_) + " " + caption);
        StatusBar1->SetPanelText(
            3, "Max: " + Format(cnv.ToDisplay(boxHigh, powerUnits_), powerFormat_) + " " + caption);
        lblPerf->Caption("Chiller Performance (" + caption + ")");
        gridPerf->RefreshGrid();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "Problem changing chiller types in: ", vbCritical,
                       "Chiller Properties");
    }
}

frmChiller::RescaledMap frmChiller::MapOfRow(int row) {
    if (row == 4) return {cap_, capColumns_, *gridCap};
    return {perf_, perfColumns_, *gridPerf};
}

void frmChiller::OfferRescaleLimits(int row) {
    csPintora& p = (*uncInputControl)[row];
    chiller::TakeChillerLimits(p, row == 4 ? 0 : powerUnits_);
    const double from = p.Value();
    if (!(from > 0)) return;  // a rescale from nothing leaves the map as it is
    const RescaledMap m = MapOfRow(row);
    // Each judged cell c within [lo, hi] after the rescale c * v / from: v within
    // [from * lo / c, from * hi / c].
    double low = p.Min(), high = p.Max();
    const int cols = std::min<int>(counts_.g_nGridCols, static_cast<int>(m.cols.size()));
    for (int k = 1; k < cols; ++k) {
        if (m.grid.Column(k).Locked) continue;  // a column OK does not judge
        const double lo = app::ParseNumber(m.cols[static_cast<std::size_t>(k)].MinText);
        const double hi = app::ParseNumber(m.cols[static_cast<std::size_t>(k)].MaxText);
        for (int r = 0; r < counts_.g_nGridRows; ++r) {
            const auto c =
                CellNumber(m.map[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
            // A map already refused is the user's to mend: the box keeps its row's limits.
            if (!c || *c < lo || *c > hi) return;
            if (!(*c > 0)) continue;
            low = std::max(low, from * lo / *c);
            high = std::min(high, from * hi / *c);
        }
    }
    if (row >= 5) TotalWithinPerTon(row, from, low, high);
    if (row == 4) CapacityWithinPerTon(from, low, high);
    if (low <= high) p.Limits(low, high);
}

bool frmChiller::EachPerTonCell(forms::DataGrid& grid, double mapLow, double mapHigh,
                                const std::function<void(double)>& use) {
    const UnitConverter& cnv = s_.input.EnsureUnitCnv();
    for (int k = 1; k < counts_.g_nGridCols; ++k) {
        if (grid.Column(k).Locked) continue;
        for (int r = 0; r < counts_.g_nGridRows; ++r) {
            const auto c =
                CellNumber(perf_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
            const auto q =
                CellNumber(cap_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
            if (!c || !q) return false;
            const double total = cnv.ToStored(*c, powerUnits_), capTons = cnv.ToStored(*q, 24);
            if (!(total > 0) || !(capTons > 0)) continue;
            const double each = total / capTons;
            // A map already refused per ton is the user's to mend: the box keeps its limits.
            if (each < mapLow || each > mapHigh) return false;
            use(each);
        }
    }
    return true;
}

void frmChiller::CapacityWithinPerTon(double from, double& low, double& high) {
    const ChillerTypeInfo* t = TypeInfo(chillerType_);
    if (!t) return;
    std::string format;
    std::int32_t perTon = 0;
    double boxLow = 0, boxHigh = 0, mapHigh = 0;
    PowerScheme(t->nEnergySource, 0, format, perTon, boxLow, boxHigh, mapHigh);
    if (perTon == 0 || perTon == powerUnits_) return;
    // A total input stays as the capacity moves, and each total cell over its rescaled
    // capacity cell is a per-ton cell: the capacity keeps both within their per-ton rows.
    const double total = fullLoadInput_;
    if (total > 0) {
        if (boxHigh > 0) low = std::max(low, total / boxHigh);
        if (boxLow > 0) high = std::min(high, total / boxLow);
    }
    const double mapLow = MapPowerLow(perTon);
    const bool judged = EachPerTonCell(*gridPerf, mapLow, mapHigh, [&](double each) {
        // each' = cell / (capTons * v / from) within [mapLow, mapHigh].
        low = std::max(low, from * each / mapHigh);
        if (mapLow > 0) high = std::min(high, from * each / mapLow);
    });
    if (!judged) return;
    low *= 1 + 1e-6;
    high *= 1 - 1e-6;
}

void frmChiller::TotalWithinPerTon(int row, double from, double& low, double& high) {
    const ChillerTypeInfo* t = TypeInfo(chillerType_);
    if (!t) return;
    std::string format;
    std::int32_t perTon = 0;
    double boxLow = 0, boxHigh = 0, mapHigh = 0;
    PowerScheme(t->nEnergySource, 0, format, perTon, boxLow, boxHigh, mapHigh);
    if (perTon == 0 || perTon == powerUnits_) return;  // the box is per ton already
    // A total is the per-ton input times the capacity, and each total cell the per-ton cell
    // times its capacity cell: the per-ton rows bound the total as they bound the per-ton box,
    // so that the chiller switched back to per ton is still one OK takes.
    const double tons = (*uncInputControl)[4].Value();
    if (!(tons > 0)) return;
    low = std::max(low, boxLow * tons);
    high = std::min(high, boxHigh * tons);
    const double mapLow = MapPowerLow(perTon);
    const bool judged = EachPerTonCell(MapOfRow(row).grid, mapLow, mapHigh, [&](double each) {
        low = std::max(low, from * mapLow / each);
        high = std::min(high, from * mapHigh / each);
    });
    if (!judged) return;
    // The maps are kept in single precision: saved, opened and switched back, a cell at its
    // per-ton ceiling comes back a few parts in ten million either side. A part in a million
    // inside (under one shown step of a total) keeps it within.
    low *= 1 + 1e-6;
    high *= 1 - 1e-6;
}

void frmChiller::InputGotFocus(int row) {
    csPintora& p = (*uncInputControl)[row];
    if (row >= 4 && row <= 8) Try([&] { OfferRescaleLimits(row); });
    Try([&] { app::ShowControlStatus(s_.input, *this, p.Min(), p.Max()); });
    if (row == 4) capacityOnFocus_ = p.Value();
    if (row >= 5 && row <= 8) inputOnFocus_ = p.Value();
    if (row >= 4 && row <= 8) focusedInput_ = row;
}

void frmChiller::InputLostFocus(int row) {
    if (row < 4 || row > 8) return;
    csPintora& box = (*uncInputControl)[row];
    // Typed at a shown limit, the value is that limit, as OK takes it.
    const double v = box.HeldValue();
    const bool offered = v >= box.Min() && v <= box.Max();
    auto rescale = [&](app::GridArray& map, double from) {
        if (from == 0) return;  // nothing to scale from: every cell would fail
        const RescaledMap m = MapOfRow(row);
        for (int k = 1; k < counts_.g_nGridCols; ++k) {
            // A value the box offers keeps a judged cell inside its column (OfferRescaleLimits):
            // held there, so that no rounding of the product takes it a hair past the limit.
            const bool judged =
                offered && !m.grid.Column(k).Locked && k < static_cast<int>(m.cols.size());
            const double lo =
                judged ? app::ParseNumber(m.cols[static_cast<std::size_t>(k)].MinText) : 0.0;
            const double hi =
                judged ? app::ParseNumber(m.cols[static_cast<std::size_t>(k)].MaxText) : 0.0;
            for (int r = 0; r < counts_.g_nGridRows; ++r)
                if (auto cell = CellNumber(map[r][k])) {
                    double scaled = *cell * v / from;
                    if (judged && *cell >= lo && *cell <= hi) scaled = std::clamp(scaled, lo, hi);
                    map[r][k] = CStr(scaled);
                }
        }
    };
    if (row == 4 && static_cast<float>(v) != static_cast<float>(capacityOnFocus_)) {
        rescale(cap_, capacityOnFocus_);
        gridCap->RefreshGrid();
        // The water flows are rated per ton as the maps are (the templates give 2.4 gpm of
        // cooler water per ton): a smaller or larger chiller of the same kind keeps them per
        // ton, so a 5-ton chiller does not keep the 96 gpm of a 40-ton one.
        if (capacityOnFocus_ > 0)
            for (int flow : {18, 20, 22}) {
                csPintora& p = (*uncInputControl)[flow];
                p.Value(p.Value() * v / capacityOnFocus_);
            }
    } else if (row >= 5 && static_cast<float>(v) != static_cast<float>(inputOnFocus_)) {
        fullLoadInput_ = v;
        rescale(perf_, inputOnFocus_);
        gridPerf->RefreshGrid();
    }
    focusedInput_ = -1;
}

// ---------------------------------------------------------------- grids and events

std::string frmChiller::CellText(const app::GridArray& map, int row, int col, bool perf) const {
    const auto& cell = map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (!cell) return {};
    const auto v = CellNumber(cell);
    if (!v) return *cell;
    return Format(*v, col == 0 ? "##0.0" : perf ? powerFormat_ : "####0.0");
}

void frmChiller::ShowCellStatus(bool perf) {
    Try([&] {
        DataGrid& g = perf ? *gridPerf : *gridCap;
        const int col = g.Col();
        if (col < 0 || col >= counts_.g_nGridCols) return;
        const MapColumnInfo& info =
            (perf ? perfColumns_ : capColumns_)[static_cast<std::size_t>(col)];
        const ChillerTypeInfo* t = TypeInfo(chillerType_);
        if (col == 0) {
            if (t && t->nCondenserType == 2)
                StatusBar1->SetPanelText(1, t->nCycleType == 2
                                                ? "Entering Condenser/Absorper Water Temp"
                                                : "Entering Condenser Water Temp");
            else if (t && t->nCondenserType == 1)
                StatusBar1->SetPanelText(1, "Outdoor Air Temp");
        } else if (col == 1) {
            StatusBar1->SetPanelText(1, "Maximum Capacity");
        } else {
            StatusBar1->SetPanelText(1,
                                     perf ? "Chiller input power for given part-load and temp"
                                          : "Chiller Capacity for given part-load and temperature");
        }
        const std::string unit = s_.input.EnsureUnitCnv().UnitCaption(info.Units);
        StatusBar1->SetPanelText(2, "Min: " + info.MinText + " " + unit);
        StatusBar1->SetPanelText(3, "Max: " + info.MaxText + " " + unit);
    });
}

void frmChiller::WireGrid(DataGrid& grid, bool perf) {
    app::GridArray& map = perf ? perf_ : cap_;
    grid.OnClassicRead.Connect([this, &map, perf](const Bookmark& bm, int col, std::string& value) {
        Try([&] {
            const long row = app::RowFromBookmark(counts_, bm, 0);
            if (row < 0 || row >= counts_.g_nGridRows || col < 0 || col >= counts_.g_nGridCols) {
                value.clear();
                return;
            }
            value = CellText(map, static_cast<int>(row), col, perf);
        });
    });
    grid.OnClassicWrite.Connect([this, &map](Bookmark& bm, int col, const std::string& value) {
        if (!app::SetGridCell(counts_, bm, static_cast<std::int16_t>(col), value, map)) bm.reset();
    });
    grid.OnFetchCellStyle.Connect(
        [this, &map, perf](int, int, const Bookmark& bm, int col, CellStyle& st) {
            if (cellEditing_) return;
            if (!perf && chiller_->DataSource() == ChillerDataSource::ImportedMap) {
                st.BackColor = vbButtonFace;
                st.Bold = true;
                return;
            }
            Try([&] {
                const auto& cols = perf ? perfColumns_ : capColumns_;
                const auto v =
                    CellNumber(app::GetGridCell(counts_, bm, static_cast<std::int16_t>(col), map))
                        .value_or(0);
                const double lo = app::ParseNumber(cols.at(static_cast<std::size_t>(col)).MinText);
                const double hi = app::ParseNumber(cols.at(static_cast<std::size_t>(col)).MaxText);
                if (v < lo || v > hi) st.BackColor = vbRed;
            });
        });
    grid.OnBeforeColEdit.Connect([this, perf](int, int, int& cancel) {
        const ChillerDataSource source = chiller_->DataSource();
        if (perf ? source != ChillerDataSource::UserInput
                 : source == ChillerDataSource::ImportedMap)
            cancel = 1;
        cellEditing_ = true;
    });
    grid.OnBeforeColUpdate.Connect([&grid](int col, std::string&, int& cancel) {
        const std::string typed = grid.ColumnText(col);
        std::string kept;
        for (char c : typed)
            if (MapKey(c)) kept += c;
        // Only digits, comma, minus and full stop reach a cell.
        if (kept.empty() && !typed.empty())
            cancel = 1;
        else if (kept != typed)
            grid.SetColumnText(col, kept);
    });
    grid.OnAfterColEdit.Connect([this, &grid, perf](int col) {
        try {
            const std::string t = Trim(grid.ColumnText(col));
            if (t.empty() || !CellNumber(t)) grid.SetColumnText(col, "0");
            grid.Update();
            if (perf && col == 0) {
                const long row = grid.AbsoluteRow();
                if (row >= 0 && row < counts_.g_nGridRows) {
                    cap_[row][0] = perf_[row][0];
                    gridCap->RefreshGrid();
                }
            }
            cellEditing_ = false;
        } catch (const RuntimeError& e) {
            ErrObject err;
            err.Set(e);
            app::ShowError(s_.host, err, perf ? "Error encountered in: " : "", vbCritical, "",
                           "Chiller Properties");
        }
    });
    grid.OnRowColChange.Connect([this, &grid, perf](const Bookmark&, int) {
        if (ActiveControl() == &grid) ShowCellStatus(perf);
    });
    grid.OnGotFocus.Connect([this, &grid, perf] {
        if (grid.AbsoluteRow() < 0) Try([&] { grid.UserSelectCell(0, 0); });
        ShowCellStatus(perf);
    });
    grid.OnLostFocus.Connect([&grid] { Try([&] { grid.Update(); }); });
}

void frmChiller::WireEvents() {
    txtChillerName->OnChange.Connect([this] {
        Try([this] {
            if (chiller_) chiller_->SetName(txtChillerName->Text());
        });
        Try([this] { UpdateCaption(); });
    });
    for (TextBox* t : {txtChillerName, txtChillerNotes})
        t->OnGotFocus.Connect([this, t] {
            Try([&] {
                t->Text(Trim(t->Text()));
                t->SelectAll();
                app::ShowControlStatus(s_.input, *this, 0, 0);
            });
        });
    txtChillerName->OnLostFocus.Connect([this] {
        txtChillerName->SetBackColor(Trim(txtChillerName->Text()).empty() ? vbRed : vbWhite);
    });
    for (Control* c :
         {static_cast<Control*>(cboChillerTypes), static_cast<Control*>(cmdChillerTemplate),
          static_cast<Control*>(cmdImportChiller), static_cast<Control*>(cmdOk),
          static_cast<Control*>(cmdCancel), static_cast<Control*>(cmdHelp)})
        c->OnGotFocus.Connect(
            [this] { Try([this] { app::ShowControlStatus(s_.input, *this, 0, 0); }); });
    for (int row = 0; row < kRows; ++row) {
        if (!HasBox(row)) continue;
        csPintora& p = (*uncInputControl)[row];
        p.OnGotFocus.Connect([this, row] { InputGotFocus(row); });
        p.OnLostFocus.Connect([this, row] { Try([&] { InputLostFocus(row); }); });
        if (HasUnits(row)) {
            ComboBox& c = (*cboPowerUnits)[row];
            c.OnGotFocus.Connect([this, &c] {
                const auto picked = app::PickedKind<ChillerInputUnits>(c);
                powerUnitsOnFocus_ = picked ? static_cast<int>(ToStored(*picked)) : -1;
            });
            c.OnClick.Connect([this, row] { PowerUnitsClick(row); });
        }
    }
    cboFuelType->OnGotFocus.Connect([this] {
        Try([this] {
            StatusBar1->SetPanelText(1, "Type of fuel use for chiller.");
            StatusBar1->SetPanelText(2, "");
            StatusBar1->SetPanelText(3, "");
        });
    });
    for (csPintora* p :
         {csuRows, csuCols, csuPerfFactorsA, csuPerfFactorsB, csuCapFactorsA, csuCapFactorsB})
        p->OnGotFocus.Connect([this, p] {
            Try([&] { app::ShowControlStatus(s_.input, *this, p->Min(), p->Max()); });
        });
    SSTab1->OnTabClick.Connect([this](int previous) {
        TabClick(previous);
        Try([this] {
            if (!IsLoaded() || !Form::Visible()) return;
            const int tab = SSTab1->Tab();
            if (tab == 0) MoveFocus(txtChillerName);
            if (tab == 1)
                for (int row = 0; row <= 20; ++row)
                    if (HasBox(row) && Visible(row) && (*uncInputControl)[row].Enabled()) {
                        MoveFocus(&(*uncInputControl)[row]);
                        break;
                    }
            if (tab == 2 && chiller_->DataSource() != ChillerDataSource::ImportedMap)
                MoveFocus(gridPerf);
        });
    });
    csuRows->OnLostFocus.Connect([this] { RowsLostFocus(); });
    csuCols->OnLostFocus.Connect([this] { ColsLostFocus(); });
    WireGrid(*gridPerf, true);
    WireGrid(*gridCap, false);
    cmdChillerTemplate->OnClick.Connect([this] { TemplateClick(); });
    cmdImportChiller->OnClick.Connect([this] { ImportClick(); });
    cmdOk->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, 108000); }); });
}

}  // namespace m44::editors
