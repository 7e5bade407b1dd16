// The chiller template dialog: template choice, labels and limits by chiller type, the
// part-load table and what follows from changes of the full-load boxes, OK and Cancel.
#include "app/editors/chiller/frmChillerTemplate.h"

#include <charconv>
#include <cmath>

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using controls::csValspin;

namespace {

constexpr const char* kUnreadable = "Undable to read Chiller Template data.";
constexpr const char* kInvalid =
    "Invalid input data has been found. Please make corrections and try again.";

// A cell as one number; an empty cell or any other text is none.
std::optional<double> Number(const std::optional<std::string>& cell) {
    if (!cell) return std::nullopt;
    const std::string t = Trim(*cell);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const char* b = t.data();
    const char* e = b + t.size();
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// The controls must exist before the events and rules, since both capture the pointers that
// DeclareControls sets. No data is read here; that waits for the load event and FormLoad.
frmChillerTemplate::frmChillerTemplate(qzt::AppState& s)
    : Form(s.host, "frmChillerTemplate"), s_(s) {
    DeclareControls();
    WireEvents();
    DeclareRules();
    OnLoad.Connect([this] { FormLoad(); });
}

frmChillerTemplate::~frmChillerTemplate() {
    // Unloading goes through Try because an exception leaving a destructor would end the program.
    if (IsLoaded()) Try([this] { Unload(); });
}

void frmChillerTemplate::DeclareControls() {
    Caption("Chiller Template").ClientSize(10845 - 120, 5820 - 400).BorderStyle(3);
    Label3 = &AddArray<Label>("Label3");
    const char* captions[] = {"Chiller Template:",   "Full Load Power:",
                              "Full Load Capacity:", "Full Load ECWT:",
                              "Full Load LCHWT:",    "Min ECWT Setpoint:",
                              "Minimum Load:",       "Number of Part-Load Data Points"};
    // Maps a label's index to its row on the page, as the captions are not listed in screen order.
    // Label 1, the full-load power, goes to row 4 at 200 + 480 * 4 = 2120, beside its box at 2090.
    // SetTypeLabels rewrites labels 1, 3 and 5 by index, so the indexes must stay even if rows
    // move.
    const int rowOf[] = {0, 4, 3, 2, 1, 5, 6, 7};
    for (int i = 0; i < 8; ++i)
        Label3->Add(i, 120, 200 + 480 * rowOf[i], 2600, 255).Caption(captions[i]);
    // A list to choose from: a typed name searches the templates, and names none of its own.
    cboChillerTemplate =
        &Add<ComboBox>("cboChillerTemplate", 2800, 170, 2400, 315, vbComboDropDownList);
    cboChillerTemplate->SetTag("Chiller Template");
    cboChillerTemplate->SetBackColor(vbWhite);
    // Builds one value box on the given row, with the same number format for both unit systems.
    // The limits given here are starting values; SetTypeLabels replaces those of the two
    // temperature boxes once a template is known.
    auto box = [&](const char* name, int row, const char* tag, std::int32_t unit, double lo,
                   double hi, const char* format) {
        csPintora& p = Add<csPintora>(name, 2800, 170 + 480 * row, 1300, 285);
        p.SetTag(tag);
        p.UnitCode(unit);
        p.Limits(lo, hi);
        p.Format(format);
        p.FormatMetric(format);
        return &p;
    };
    uncFullLoadLCHWT = box("uncFullLoadLCHWT", 1, "Full Load LCHWT", 38, 34, 70, "##0.0");
    uncFullLoadECWT = box("uncFullLoadECWT", 2, "Full Load ECWT", 38, 75, 95, "##0.0");
    uncFullLoadCapacity =
        box("uncFullLoadCapacity", 3, "Full Load Capacity", 24, 3, 5000, "####0.0");
    undFullLoadPower = &Add<csValspin>("undFullLoadPower", 2800, 170 + 480 * 4, 2400, 315);
    undFullLoadPower->SetTag("Full Load Chiller Input Power");
    // Each unit takes its highest value before its lowest, the reverse of Limits on the other
    // boxes. The per-ton unit goes in first and the total last, an order the rest of the dialog
    // relies on.
    undFullLoadPower->AddItem(33, 2, 0.1, "0.##0", "0.##0", 0.1);
    undFullLoadPower->AddItem(29, 99999, 1, "#####0.0", "#####0.0", 1);
    uncMinECWT = box("uncMinECWT", 5, "Minimum ECWT Setpoint", 38, 45, 95, "0.0");
    uncMinLoad = box("uncMinLoad", 6, "Minimum Load", 61, 1, 100, "0.0");
    csuNumPoints = box("csuNumPoints", 7, "Number of Part-Load Data Points", 0, 4, 10, "0");
    Add<Label>("lblPLPerf", 5500, 170, 5000, 255).Caption("Part Load Performance Data");
    gridPLPerf = &Add<DataGrid>("gridPLPerf", 5500, 450, 5100, 3700);
    gridPLPerf->DataMode(dbgUnboundAp);
    gridPLPerf->RecordSelectors(false);
    for (int c = 0; c < 3; ++c) {
        GridColumn& col = gridPLPerf->AddColumn("", 1600);
        col.Alignment = 2;
        // Cell styles must be asked for in each column, or the handler that locks the full-load
        // row and paints refused cells red would not be called.
        col.FetchStyle = true;
    }
    cmdOK = &Add<CommandButton>("cmdOK", 6200, 4400, 1335, 375).Caption("OK");
    cmdOK->Default(true);
    cmdCancel = &Add<CommandButton>("cmdCancel", 7650, 4400, 1335, 375).Caption("Cancel");
    cmdCancel->Cancel(true);
    cmdHelp = &Add<CommandButton>("cmdHelp", 9100, 4400, 1335, 375).Caption("Help");
    StatusBar1 = &Add<StatusBar>("StatusBar1", 0, 5060, 10725, 360);
    StatusBar1->Align(vbAlignBottom);
    for (int w : {5000, 2800, 2800}) StatusBar1->AddPanel("", "", sbrText).Width = w;
}

// Control values set while loading can raise the same events as a user's change, so ready_ stays
// false until the end and keeps TemplateClick and UnitsChange from acting on half-filled controls.
// The record is read first, because the labels, limits and values all come from it.
void frmChillerTemplate::FormLoad() {
    ready_ = false;
    try {
        app::AttachUnitConverter(s_.input, *this);
        undFullLoadPower->Combo().SetBackColor(vbWhite);
        if (!ReadTemplate(1)) {
            s_.host.MsgBox(kUnreadable, vbCritical);
            return;
        }
        LoadTemplateNames();
        // Labels come before values: this call settles powerUnits_ and the boxes' limits, and
        // LoadTemplateDataToControls then converts the power cells with that unit.
        SetTypeLabels();
        LoadTemplateDataToControls();
        ok_ = false;
        ready_ = true;
    } catch (const RuntimeError& e) {
        s_.host.MsgBox(e.Description(), vbCritical, "Chiller Template");
    }
}

// The number is both the record's place in the template library and the chiller type, which is why
// TemplateClick can pass the chosen type straight in. A read that throws leaves template_ holding
// the previous record.
bool frmChillerTemplate::ReadTemplate(std::int16_t n) {
    try {
        template_ = ReadChillerTemplate(s_.paths.g_szChillerTemplateLib, n);
        return true;
    } catch (const RuntimeError& e) {
        s_.host.MsgBox("Error: " + e.Description() + "in bReadChillerTemplate", vbCritical);
        return false;
    }
}

void frmChillerTemplate::LoadTemplateNames() {
    try {
        auto d = db::OpenDatabase(s_.paths.g_szProgramDataDb);
        auto rs =
            d->OpenRecordset("SELECT * FROM ListChillerTypes ORDER BY lID;", db::dbOpenSnapshot);
        cboChillerTemplate->Clear();
        // Only the types below 5 have templates: the others have no correction model
        // or their own part-load behaviour.
        while (!rs->Eof()) {
            const long id = rs->Get("lID").AsLong();
            if (id < 5) {
                cboChillerTemplate->AddItem(rs->Get("sName").AsText());
                // The type's ID travels with the list row, so the name can be shown in any
                // wording; TemplateClick and LoadControlsToTemplateStruct read the ID back and
                // never look at the text.
                cboChillerTemplate->SetItemData(cboChillerTemplate->NewIndex(), id);
            }
            rs->MoveNext();
        }
        rs->Close();
        d->Close();
        // Selecting the first row may raise a click, which TemplateClick ignores because ready_ is
        // still false during loading.
        cboChillerTemplate->ListIndex(0);
    } catch (const RuntimeError&) {
        s_.host.MsgBox("Unable to read Template names.", vbCritical, "Chiller Template");
    }
}

// Takes limits in stored units and keeps them as formatted display text. FirstRefusedPoint and the
// cell styles parse that same text back, so a cell is judged against exactly the rounded limit the
// status bar shows.
void frmChillerTemplate::SetColLimits(int col, const std::string& caption, std::int32_t units,
                                      double lo, double hi, const std::string& format) {
    const UnitConverter& cnv = s_.input.EnsureUnitCnv();
    MapColumnInfo& c = columns_.at(static_cast<std::size_t>(col));
    c.Units = units;
    c.MinText = Format(cnv.ToDisplay(lo, units), format);
    c.MaxText = Format(cnv.ToDisplay(hi, units), format);
    gridPLPerf->Column(col).Caption = caption;
}

// Fits captions, limits and power units to template_.ChillerType and template_.PowerUnits, so both
// must be current before the call. It runs on load, on a new template and on a change of power
// unit.
void frmChillerTemplate::SetTypeLabels() {
    const ChillerType type = KindFromStored<ChillerType>(template_.ChillerType);
    const char* label = nullptr;
    // These limits serve the types that are not air-cooled; an air-cooled one replaces them,
    // giving 75 to 125 at full load and -60 to 75 for the minimum setpoint. A type that none of
    // the three tests accepts keeps the label and limits already in place.
    double ecwtHigh = 95, minLow = 45, minHigh = 95;
    if (IsWaterCooledElectric(type)) label = "ECWT";
    if (IsAbsorptionChiller(type)) label = "EACWT";
    if (IsAirCooledChiller(type)) {
        label = "OAT";
        ecwtHigh = 125;
        minLow = -60;
        minHigh = 75;
    }
    if (label) {
        tempLabel_ = label;
        (*Label3)[3].Caption("Full Load " + tempLabel_);
        uncFullLoadECWT->SetTag("Full Load " + tempLabel_);
        uncFullLoadECWT->Limits(75, ecwtHigh);
        (*Label3)[5].Caption("Min " + tempLabel_ + " Setpoint");
        uncMinECWT->SetTag("Minimum " + tempLabel_ + " Setpoint");
        uncMinECWT->Limits(minLow, minHigh);
    }
    // One type's pair of power units: per unit of capacity, and total, each with its own range.
    // The table's per-unit ceiling is held apart from the box's because they can differ: for an
    // air-cooled chiller the box offers up to 5 while the table column stops at 2.
    struct Items {
        std::int32_t perUnit, total;
        double perLo, perHi, totLo, totHi, columnPerHi;
        const char* perFormat;
        const char* label;
    };
    std::optional<Items> items;
    if (IsWaterCooledElectric(type))
        items = Items{33, 29, 0.1, 5, 1, 99999, 5, "0.000", "Full Load Power"};
    if (IsSteamAbsorptionChiller(type))
        items = Items{22, 62, 0.5, 99, 1, 500000, 99, "#0.000", "Full Load Steam Input"};
    if (type == ChillerType::WCDirectFiredAbsorption)
        items = Items{32, 28, 0.5, 99, 1, 500000, 99, "#0.000", "Full Load Burner Input"};
    if (type == ChillerType::WCEngine)
        items = Items{32, 28, 0.5, 99, 1, 500000, 99, "#0.000", "Full Load Engine Input"};
    if (IsAirCooledChiller(type))
        items = Items{33, 29, 0.1, 5, 1, 99999, 2, "0.000", "Full Load Power"};
    double colLo = 0, colHi = 0;
    // A stored zero means power per unit of capacity and anything else means total power. The same
    // index later picks the number format of the power column.
    const int k = template_.PowerUnits != 0 ? 1 : 0;
    if (items) {
        // The list is rebuilt with the per-unit item first and the total last.
        // LoadControlsToTemplateStruct, CapacityLostFocus and UnitsChange recognise the total by
        // its being the last of AllUnits, so swapping these two calls would reverse their results.
        undFullLoadPower->Clear();
        undFullLoadPower->AddItem(items->perUnit, items->perHi, items->perLo, items->perFormat,
                                  items->perFormat);
        undFullLoadPower->AddItem(items->total, items->totHi, items->totLo, "#####0.0", "#####0.0");
        undFullLoadPower->Units(k == 0 ? items->perUnit : items->total);
        powerUnits_ = k == 0 ? items->perUnit : items->total;
        colLo = k == 0 ? items->perLo : items->totLo;
        colHi = k == 0 ? items->columnPerHi : items->totHi;
        (*Label3)[1].Caption(items->label);
    } else {
        (*Label3)[1].Caption("");
    }
    SetColLimits(0, "% Load", 61, 1, 100, "#00");
    // When a template is being loaded, the minimum setpoint box still holds its previous value
    // here, so this lower limit is provisional until TemperatureLimits runs after the boxes are
    // filled.
    SetColLimits(1, tempLabel_, 38, uncMinECWT->Value(), uncFullLoadECWT->Max(), "##0.0");
    SetColLimits(2, s_.input.EnsureUnitCnv().UnitCaption(powerUnits_), powerUnits_, colLo, colHi,
                 powerFormats_[static_cast<std::size_t>(k)]);
    gridPLPerf->ColumnsChanged();
    gridPLPerf->RefreshGrid();
}

bool frmChillerTemplate::LoadTemplateDataToControls() {
    try {
        const ChillerTemplateRecord& t = template_;
        // The count comes from the template library and indexes the record's fixed arrays below,
        // so it is checked before any control is touched.
        if (t.NumPoints < 1 || t.NumPoints > kTemplatePoints)
            Raise(errSubscript, "Subscript out of range");
        uncFullLoadLCHWT->Value(t.FLLCHWT);
        uncFullLoadECWT->Value(t.FLECWT);
        uncFullLoadCapacity->Value(t.FLCapacity);
        undFullLoadPower->Value(t.FLKWperTon);
        power_ = t.FLKWperTon;
        uncMinECWT->Value(t.MinECWT);
        uncMinLoad->Value(t.MinUnloading);
        csuNumPoints->Value(t.NumPoints);
        counts_.g_nGridRows = t.NumPoints;
        counts_.g_nGridCols = 3;
        const UnitConverter& cnv = s_.input.EnsureUnitCnv();
        // Cells hold unrounded display-unit text; rounding is left to the grid's read handler.
        // Editing one cell therefore does not round the others, and a stored value survives the
        // trip through the table better than its displayed form would.
        table_.assign(static_cast<std::size_t>(t.NumPoints),
                      std::vector<std::optional<std::string>>(3));
        for (int i = 0; i < t.NumPoints; ++i) {
            table_[i][0] = CStr(t.PartLoad[i]);
            table_[i][1] = CStr(cnv.ToDisplay(t.ECWT[i], 38));
            table_[i][2] = CStr(cnv.ToDisplay(t.PLPower[i], powerUnits_));
        }
        // The temperature column's lower limit is the minimum setpoint just shown.
        TemperatureLimits();
        gridPLPerf->ApproxCount(t.NumPoints);
        gridPLPerf->RefreshGrid();
        return true;
    } catch (const RuntimeError& e) {
        ErrObject err;
        app::ShowError(s_.host, err, e.Description(), vbCritical, "Chiller Template");
        return false;
    }
}

// Collects the controls into a copy and assigns template_ at the very end, so a bad cell or count
// partway through leaves the record as it was. A false result keeps the dialog open.
bool frmChillerTemplate::LoadControlsToTemplateStruct() {
    try {
        ChillerTemplateRecord t = template_;
        const int i = cboChillerTemplate->ListIndex();
        if (i < 0) Raise(errInvalidUseOfNull, "Invalid use of Null");
        t.ChillerType = static_cast<std::int16_t>(cboChillerTemplate->ItemData(i));
        t.FLLCHWT = static_cast<float>(uncFullLoadLCHWT->Value());
        t.FLECWT = static_cast<float>(uncFullLoadECWT->Value());
        t.FLCapacity = static_cast<float>(uncFullLoadCapacity->Value());
        t.FLKWperTon = static_cast<float>(undFullLoadPower->Value());
        t.MinECWT = static_cast<float>(uncMinECWT->Value());
        t.MinUnloading = static_cast<float>(uncMinLoad->Value());
        const auto all = undFullLoadPower->AllUnits();
        // Saved as 1 when the selected unit is the last in the list, the total, and as 0 for power
        // per unit of capacity.
        t.PowerUnits = static_cast<std::int16_t>(
            !all.empty() && undFullLoadPower->Units() == all.back() ? 1 : 0);
        t.NumPoints = static_cast<std::int16_t>(std::lround(csuNumPoints->Value()));
        // The count box can hold a number the table has not been resized to yet, as resizing waits
        // for the box to lose focus. Without the last test, the loop would read rows beyond the
        // end of table_.
        if (t.NumPoints < 1 || t.NumPoints > kTemplatePoints || t.NumPoints > counts_.g_nGridRows)
            Raise(errSubscript, "Subscript out of range");
        const UnitConverter& cnv = s_.input.EnsureUnitCnv();
        for (int p = 0; p < t.NumPoints; ++p) {
            auto cell = [&](int c) {
                const auto v = Number(table_[p][c]);
                if (!v) Raise(errTypeMismatch, "Type mismatch");
                return *v;
            };
            // Reverses the conversion made on loading. The power column must use powerUnits_, the
            // unit its cells are currently written in, or the stored figures would be in the wrong
            // scale.
            t.PartLoad[p] = static_cast<float>(cnv.ToStored(cell(0), 61));
            t.ECWT[p] = static_cast<float>(cnv.ToStored(cell(1), 38));
            t.PLPower[p] = static_cast<float>(cnv.ToStored(cell(2), powerUnits_));
        }
        template_ = t;
        return true;
    } catch (const RuntimeError& e) {
        s_.host.MsgBox("Error: " + e.Description() + " LoadControlsToTemplateStruct", vbCritical);
        return false;
    }
}

void frmChillerTemplate::TemplateClick() {
    if (!ready_) return;
    try {
        const int i = cboChillerTemplate->ListIndex();
        if (i < 0) return;
        const auto type = static_cast<std::int16_t>(cboChillerTemplate->ItemData(i));
        // Picking the type already loaded returns here, so the user's edits are not overwritten by
        // a fresh read of the same template.
        if (type == template_.ChillerType) return;
        // Blocks UnitsChange while SetTypeLabels rebuilds the unit list; otherwise the new
        // template's figures could be converted as though the user had switched units.
        ready_ = false;
        if (!ReadTemplate(type)) {
            s_.host.MsgBox(kUnreadable, vbCritical);
            return;
        }
        SetTypeLabels();
        if (!LoadTemplateDataToControls()) {
            s_.host.MsgBox(kUnreadable, vbCritical);
            return;
        }
        ready_ = true;
    } catch (const RuntimeError& e) {
        s_.host.MsgBox("Error: " + std::to_string(e.Number()) + " " + e.Description(), vbCritical,
                       "Chiller Template");
    }
}

// Resizes the part-load table to the count box. A count outside 4 to 10 leaves the table alone.
// Going from 4 points to 6 adds rows 4 and 5 as copies of row 3; going from 6 to 4 drops the last
// two rows with whatever was typed in them.
void frmChillerTemplate::NumPointsLostFocus() {
    const double v = csuNumPoints->Value();
    if (v < 4 || v > 10) return;
    const int n = static_cast<int>(std::lround(v));
    const int old = counts_.g_nGridRows;
    if (n == old) return;
    counts_.g_nGridRows = n;
    counts_.g_nGridCols = 3;
    table_.resize(static_cast<std::size_t>(n), std::vector<std::optional<std::string>>(3));
    // A new point repeats the last one, for the user to adjust.
    for (int i = std::max(old, 1); i < n; ++i) table_[i] = table_[i - 1];
    // Scrolls to the top first, a row that exists whatever the new count is, so the view does not
    // rest on a row that has just been dropped.
    Try([this] { gridPLPerf->SetFirstRow(0); });
    gridPLPerf->ApproxCount(n);
    gridPLPerf->RefreshGrid();
}

// Carries the full-load temperature into the first table row, which the user cannot edit directly.
// The other points keep their temperatures. The comparison is made in float because the value
// remembered on focus is a float; a double such as 85.1 would differ from its own rounded copy and
// look edited.
void frmChillerTemplate::EcwtLostFocus() {
    if (static_cast<float>(uncFullLoadECWT->Value()) != ecwtOnFocus_ && !table_.empty()) {
        table_[0][1] = CStr(s_.input.EnsureUnitCnv().ToDisplay(uncFullLoadECWT->Value(), 38));
        gridPLPerf->RefreshGrid();
    }
    TemperatureLimits();
}

// The column runs from the minimum setpoint up to the highest value the full-load box allows, not
// up to the value in it. For a water-cooled electric chiller with a setpoint of 60, that is 60 to
// 95 even when full load is at 85. The refresh makes the grid judge its red cells again.
void frmChillerTemplate::TemperatureLimits() {
    const ChillerType type = KindFromStored<ChillerType>(template_.ChillerType);
    const char* caption = IsWaterCooledElectric(type) ? "ECWT"
                          : IsAbsorptionChiller(type) ? "EACWT"
                          : IsAirCooledChiller(type)  ? "OAT"
                                                      : "";
    SetColLimits(1, caption, 38, uncMinECWT->Value(), uncFullLoadECWT->Max(), "##0.0");
    gridPLPerf->RefreshGrid();
}

// Total power follows capacity in proportion, while power per unit of capacity does not depend on
// it and is left alone. Going from 500 to 600 with a total of 300 gives 600 * 300 / 500 = 360, and
// each numeric power cell grows by the same 1.2. A former capacity of zero offers no ratio, so
// nothing is scaled.
void frmChillerTemplate::CapacityLostFocus() {
    const auto c2 = static_cast<float>(uncFullLoadCapacity->Value());
    const float c1 = capacityOnFocus_;
    const auto all = undFullLoadPower->AllUnits();
    const bool total = !all.empty() && undFullLoadPower->Units() == all.back();
    if (c2 == c1 || !total || c1 == 0) return;
    undFullLoadPower->Value(c2 * undFullLoadPower->Value() / c1);
    power_ = static_cast<float>(undFullLoadPower->Value());
    for (auto& row : table_)
        if (auto v = Number(row[2])) row[2] = CStr(*v * c2 / c1);
    gridPLPerf->RefreshGrid();
}

// Changing the full-load power shifts the whole part-load curve by the same ratio. From 0.6 to
// 0.66, the first row becomes 0.66 and a cell of 0.5 becomes 0.55. Leaving the box unchanged
// returns early, so cells the user edited stay untouched.
void frmChillerTemplate::PowerLostFocus() {
    const auto now = static_cast<float>(undFullLoadPower->Value());
    if (now == powerOnFocus_) return;
    power_ = now;
    const UnitConverter& cnv = s_.input.EnsureUnitCnv();
    // Both figures are put in display units because the table's cells are kept in them.
    const double from = cnv.ToDisplay(powerOnFocus_, powerUnits_),
                 to = cnv.ToDisplay(power_, powerUnits_);
    if (table_.empty()) return;
    table_[0][2] = CStr(to);
    // With a former power of zero there is no ratio to apply, so the first row alone takes the new
    // value.
    if (from != 0)
        for (std::size_t i = 1; i < table_.size(); ++i)
            if (auto v = Number(table_[i][2])) table_[i][2] = CStr(*v * to / from);
    gridPLPerf->RefreshGrid();
}

// Converts the full-load power and every power cell between per-unit and total when the user picks
// the other unit, so the same machine is described before and after.
void frmChillerTemplate::UnitsChange() {
    if (!ready_) return;
    const auto all = undFullLoadPower->AllUnits();
    const int k = !all.empty() && undFullLoadPower->Units() == all.back() ? 1 : 0;
    // Must be set before SetTypeLabels, which reads it to choose powerUnits_, the column's limits
    // and the unit selected in the box.
    template_.PowerUnits = static_cast<std::int16_t>(k);
    Try([this] { SetTypeLabels(); });
    const double c = uncFullLoadCapacity->Value();
    const double dc = s_.input.EnsureUnitCnv().ToDisplay(c, 24);
    if (c != 0)
        power_ = static_cast<float>(k == 0 ? power_ / c : c * power_);
    else
        power_ = 0;
    undFullLoadPower->Value(power_);
    // Without this, PowerLostFocus would take the converted figure for an edit and scale the table
    // a second time.
    powerOnFocus_ = power_;
    for (auto& row : table_) {
        const auto p = Number(row[0]);
        const auto v = Number(row[2]);
        if (!p || !v) continue;
        // A part-load point is rated against the capacity delivered at that load, not the full
        // capacity. At 50 percent of 500 the share is 250, so 0.7 per unit becomes 175 in total,
        // and 175 / 250 gives 0.7 again. The displayed capacity is used because the cells are in
        // display units.
        const double share = dc * *p / 100;
        if (k == 0)
            row[2] = CStr(share == 0 ? 0.0 : *v / share);
        else
            row[2] = CStr(*v * share);
    }
    gridPLPerf->RefreshGrid();
}

// Gives the cell as row then column, though the search goes down each column in turn. Both limits
// are allowed values, and an empty or non-numeric cell is refused like one out of range.
std::optional<std::pair<int, int>> frmChillerTemplate::FirstRefusedPoint() const {
    for (int c = 0; c < 3; ++c) {
        const double lo = app::ParseNumber(columns_[c].MinText);
        const double hi = app::ParseNumber(columns_[c].MaxText);
        for (int p = 0; p < counts_.g_nGridRows; ++p) {
            const auto v = Number(table_[p][c]);
            if (!v || *v > hi || *v < lo) return std::pair{p, c};
        }
    }
    return std::nullopt;
}

void frmChillerTemplate::DeclareRules() {
    // Every value box judges itself; the part-load table as one field, column by column, a
    // refusal taking the user to its first refused cell.
    controls::DeclareValueBoxRules(*this);
    DeclareRule({undFullLoadPower,
                 [this] {
                     try {
                         return undFullLoadPower->Validate();
                     } catch (const RuntimeError&) {
                         return false;
                     }
                 },
                 {},
                 {}});
    DeclareRule({gridPLPerf,
                 [this] { return !FirstRefusedPoint(); },
                 {},
                 [this] {
                     // The cell is searched for again here, as the rule's test gives no more than
                     // yes or no.
                     if (const auto cell = FirstRefusedPoint())
                         Try([&] { gridPLPerf->UserSelectCell(cell->first, cell->second); });
                 }});
}

// Accepts in a fixed order: finish the grid edit, run the rules, build the record, then mark
// success. A failure at any step leaves the dialog open with ok_ unset.
void frmChillerTemplate::OkClick() {
    try {
        // Pushes a cell still being edited into table_; otherwise the rules and the saved record
        // would use its former text.
        Try([this] { gridPLPerf->Update(); });
        if (!app::CheckFormForOK(s_.input, *this, {},
                                 [this] { s_.host.MsgBox(kInvalid, vbCritical); }))
            return;
        if (!LoadControlsToTemplateStruct()) {
            ErrObject none;
            app::ShowError(s_.host, none, "Problem encountered during data validation ", vbCritical,
                           "Chiller Template");
            return;
        }
        // Set before hiding, because the modal Show in RunChillerTemplateDialog returns once the
        // form is gone from the screen and Ok is read next.
        ok_ = true;
        Hide();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err,
                       "Problem encountered during data validation " + e.Description(), vbCritical,
                       "Chiller Template");
    }
}

void frmChillerTemplate::ShowStatus(Control&, double lo, double hi) {
    Try([&] { app::ShowControlStatus(s_.input, *this, lo, hi); });
}

void frmChillerTemplate::ShowGridStatus() {
    Try([this] {
        const int c = gridPLPerf->Col();
        // The grid may have no current column, and the arrays below have three entries.
        if (c < 0 || c > 2) return;
        const char* what[] = {"Percent of Full Load Capacity", "",
                              "Chiller input power for given part-load and temp"};
        // The middle column's text depends on the chiller type, so its empty entry in the array is
        // a placeholder and tempLabel_ is shown instead.
        StatusBar1->SetPanelText(1, c == 1 ? tempLabel_ : std::string(what[c]));
        const std::string unit = s_.input.EnsureUnitCnv().UnitCaption(columns_[c].Units);
        StatusBar1->SetPanelText(2, "Min: " + columns_[c].MinText + " " + unit);
        StatusBar1->SetPanelText(3, "Max: " + columns_[c].MaxText + " " + unit);
    });
}

void frmChillerTemplate::WireEvents() {
    cboChillerTemplate->OnClick.Connect([this] { TemplateClick(); });
    cboChillerTemplate->OnGotFocus.Connect([this] { ShowStatus(*cboChillerTemplate, 0, 0); });
    for (csPintora* p : {uncFullLoadLCHWT, uncFullLoadECWT, uncFullLoadCapacity, uncMinECWT,
                         uncMinLoad, csuNumPoints})
        p->OnGotFocus.Connect([this, p] { ShowStatus(*p, p->Min(), p->Max()); });
    // The values remembered on focus here and in the next two handlers are what the lost-focus
    // methods compare with and scale from.
    uncFullLoadECWT->OnGotFocus.Connect(
        [this] { ecwtOnFocus_ = static_cast<float>(uncFullLoadECWT->Value()); });
    uncFullLoadCapacity->OnGotFocus.Connect(
        [this] { capacityOnFocus_ = static_cast<float>(uncFullLoadCapacity->Value()); });
    undFullLoadPower->OnGotFocus.Connect([this] {
        powerOnFocus_ = static_cast<float>(undFullLoadPower->Value());
        ShowStatus(*undFullLoadPower, undFullLoadPower->Min(undFullLoadPower->Units()),
                   undFullLoadPower->Max(undFullLoadPower->Units()));
    });
    uncFullLoadECWT->OnLostFocus.Connect([this] { Try([this] { EcwtLostFocus(); }); });
    uncMinECWT->OnLostFocus.Connect([this] { Try([this] { TemperatureLimits(); }); });
    uncFullLoadCapacity->OnLostFocus.Connect([this] { Try([this] { CapacityLostFocus(); }); });
    undFullLoadPower->ValueLostFocus.Connect([this] { Try([this] { PowerLostFocus(); }); });
    undFullLoadPower->UnitsChange.Connect([this] { Try([this] { UnitsChange(); }); });
    csuNumPoints->OnLostFocus.Connect([this] { Try([this] { NumPointsLostFocus(); }); });

    // Formats a cell for display without changing table_, so the hidden digits remain for later
    // scaling. Text that is not a number is shown as it stands, for the user to correct.
    gridPLPerf->OnClassicRead.Connect([this](const Bookmark& bm, int col, std::string& value) {
        Try([&] {
            auto cell = app::GetGridCell(counts_, bm, static_cast<std::int16_t>(col), table_);
            value = cell.value_or("");
            const char* formats[] = {"#00", "##0.0", ""};
            if (auto v = Number(cell))
                value = Format(*v, col == 2 ? powerFormats_[template_.PowerUnits != 0 ? 1 : 0]
                                            : std::string(formats[col]));
        });
    });
    gridPLPerf->OnClassicWrite.Connect([this](Bookmark& bm, int col, const std::string& value) {
        if (!app::SetGridCell(counts_, bm, static_cast<std::int16_t>(col), value, table_))
            bm.reset();
    });
    gridPLPerf->OnFetchCellStyle.Connect(
        [this](int, int, const Bookmark& bm, int col, CellStyle& st) {
            Try([&] {
                const long row = app::RowFromBookmark(counts_, bm, 0);
                // The full-load point follows the boxes on the left.
                if (row == 0) {
                    st.Locked = true;
                    st.BackColor = vbButtonFace;
                }
                const auto v =
                    Number(app::GetGridCell(counts_, bm, static_cast<std::int16_t>(col), table_));
                const double lo = app::ParseNumber(columns_[col].MinText);
                const double hi = app::ParseNumber(columns_[col].MaxText);
                // Runs after the gray of the locked row, so a full-load value outside its column's
                // range shows red too.
                if (!v || *v < lo || *v > hi) st.BackColor = vbRed;
            });
        });
    // Strips characters that cannot belong to a number before the cell is stored: "85 F" becomes
    // "85", while "abc" leaves nothing and cancels the update. Their arrangement is not judged, so
    // "1-2" passes here and is then painted red and refused on OK. An emptied cell passes in the
    // same way.
    gridPLPerf->OnBeforeColUpdate.Connect([this](int col, std::string&, int& cancel) {
        const std::string typed = gridPLPerf->ColumnText(col);
        std::string kept;
        for (char c : typed)
            if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == ',') kept += c;
        if (kept.empty() && !typed.empty())
            cancel = 1;
        else if (kept != typed)
            gridPLPerf->SetColumnText(col, kept);
    });
    // Commits each cell as soon as its edit ends, so table_ is current before another box scales
    // or converts it.
    gridPLPerf->OnAfterColEdit.Connect([this](int) { Try([this] { gridPLPerf->Update(); }); });
    gridPLPerf->OnRowColChange.Connect([this](const Bookmark&, int) {
        // Refreshes and selections made by code can move the current cell while another control
        // has the focus, and must not replace that control's status text.
        if (ActiveControl() == gridPLPerf) ShowGridStatus();
    });
    gridPLPerf->OnGotFocus.Connect([this] { ShowGridStatus(); });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    // Unloads without setting ok_, which is how the caller learns that nothing was accepted.
    cmdCancel->OnClick.Connect([this] { Try([this] { Unload(); }); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, 108600); }); });
}

// Shows the dialog over the editor and waits for it to close. The record is copied out before the
// unload. After OK the form is merely hidden and still has to be unloaded; after Cancel it is
// already unloaded, hence the IsLoaded test.
std::optional<ChillerTemplateRecord> RunChillerTemplateDialog(qzt::AppState& s,
                                                              frmChiller& editor) {
    frmChillerTemplate dialog(s);
    dialog.Show(vbModal, &editor);
    std::optional<ChillerTemplateRecord> result;
    if (dialog.Ok()) result = dialog.Result();
    if (dialog.IsLoaded()) Try([&] { dialog.Unload(); });
    return result;
}

}  // namespace m44::editors
