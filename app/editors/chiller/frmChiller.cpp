// The chiller editor's layout and behaviour: the type's full-load rows, the defaults,
// template and import flows, OK with its checks, Cancel and closing (the two maps, the tabs
// and the grids' events: ChillerMaps.cpp).
#include "app/editors/chiller/frmChiller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/chiller/ChillerCells.h"
#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/chiller/modChillerImport.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/KindLabels.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/items/plant/PlantTypeNames.h"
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

constexpr const char* kCancelMarker = "\0";

struct RowDef {
    const char* caption;
    const char* tag;
    const char* format;
    const char* formatSI;
};

// The full-load rows; rows 9 (fuel list) and 17 (hot-gas bypass) have no box. Each box's unit
// and limits are its row's of the table of editor limits (TakeChillerLimits).
constexpr RowDef kRowDefs[frmChiller::kRows] = {
    {"Full Load LCHWT:", "Full Load Leaving Chilled Water Temperature", "0.0", "0.0"},
    {"Full Load ECWT:", "Full Load Entering Condenser Water Temp", "0.0", "0.0"},
    {"Full Load OAT:", "Full Load Outdoor Air Temp", "0.0", "0.0"},
    {"Full Load EACWT:", "Full Load Entering Absorber/Condenser Water Temp", "0.0", "0.0"},
    {"Full Load Capacity:", "Full Load Refrigeration Capacity", "0.0", "0.0"},
    {"Full Load Power:", "Full Load Power", "0.000", "0.000"},
    {"Full Load Burner Input:", "Full Load Burner Input", "0.000", "0.000"},
    {"Full Load Steam Input:", "Full Load Steam Input", "0.000", "0.000"},
    {"Full Load Engine Input:", "Full Load Engine Input", "0.000", "0.000"},
    {"Fuel Type:", "Fuel or Energy Type", "", ""},
    {"Average Engine Efficiency:", "Average Engine Efficiency", "0.0", "0.0"},
    {"Electric Input:", "Electric Input", "0.0", "0.0"},
    {"Steam Heat Content:", "Steam Heat Content", "###0.0", "###0.0"},
    {"Minimum ECWT Setpoint:", "Minimum Entering Condenser Water Setpoint", "0.0", "0.0"},
    {"Minimum EACWT Setpoint:", "Minimum Entering Absorber/Condenser Water Setpoint", "0.0", "0.0"},
    {"Minimum OAT Setpoint:", "Minimum outdoor air setpoint", "0.0", "0.0"},
    {"Minimum Load:", "Minimum Load", "0.0", "0.000"},
    {"", "", "", ""},
    {"Cooler Flow Rate:", "Cooler Waterside Flow Rate", "0.0", "0.0"},
    {"Cooler Pressure Drop:", "Cooler Waterside Pressure Drop", "0.0", "0.0"},
    {"Condenser Flow Rate:", "Condenser Waterside Flow Rate", "0.0", "0.0"},
    {"Condenser Pressure Drop:", "Condenser Waterside Pressure Drop", "0.0", "0.0"},
    {"Abs/Cond Flow Rate:", "Absorber/Condenser Flow Rate", "0.0", "0.0"},
    {"Abs/Cond Pressure Drop", "Absorber/Condenser Pressure Drop", "0.0", "0.0"},
};

// Per-capacity and total unit codes of the input rows 5..8.
std::int32_t InputUnit(int row, int units) {
    static constexpr std::int32_t kCodes[4][2] = {{33, 29}, {32, 28}, {22, 62}, {32, 28}};
    return kCodes[row - 5][units != 0 ? 1 : 0];
}

}  // namespace

void chiller::TakeChillerLimits(csPintora& p, std::int32_t unit, const ChillerData* of) {
    const std::string box = items::PlantLimitBoxName(p.Name(), p.Index());
    const items::PlantEditorLimit* row =
        &items::PlantLimitFor(items::PlantLimitPart::Chiller, box, {.chiller = of});
    for (const items::PlantEditorLimit* l :
         items::PlantLimitsOfBox(items::PlantLimitPart::Chiller, box))
        if (unit != 0 && l->unitCode == unit) row = l;
    // A factor's unit is the editor's own, added when it opens.
    if (row->unitCode != items::kEditorOwnUnit) p.UnitCode(row->unitCode);
    p.Limits(row->min, row->max);
}

// A cell as one number: blanks around are allowed, anything else in the text is not
// ("1-2" is no number). An empty cell reads as 0.
std::optional<double> chiller::CellNumber(const std::optional<std::string>& cell) {
    if (!cell) return 0.0;
    const std::string t = Trim(*cell);
    if (t.empty()) return 0.0;
    double v = 0;
    const char* b = t.data();
    const char* e = b + t.size();
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

frmChiller::frmChiller(qzt::AppState& s) : Form(s.host, "frmChiller"), s_(s) {
    fuelNames_ = {"",
                  "",
                  "",
                  "Electric",
                  "Natural Gas",
                  "Fuel Oil",
                  "Propane",
                  "Remote Hot Water",
                  "Remote Steam"};
    DeclareControls();
    WireEvents();
    DeclareRules();
    OnLoad.Connect([this] { FormLoad(); });
    OnActivate.Connect([this] { FormActivate(); });
    OnUnload.Connect([this](int&) { FormUnload(); });
}

frmChiller::~frmChiller() {
    if (IsLoaded()) Try([this] { Unload(); });
}

void frmChiller::ReportError(const RuntimeError& e, const std::string& method,
                             const std::string& context) {
    ErrObject err;
    err.Set(e);
    qzt::ShowErrorReport(s_.host, err, context, "", "", method);
}

void frmChiller::DeclareControls() {
    Caption("Chiller Properties").ClientSize(11415 - 120, 8595 - 400).BorderStyle(3);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 120, 120, 11055, 7000, 3);
    const char* captions[] = {"General", "Design Inputs", "Performance Map"};
    fraTab = &AddArray<Frame>("fraTab");
    for (int t = 0; t < 3; ++t) {
        SSTab1->TabCaption(t, captions[t]);
        fraTab->Add(t + 1, 120, 420, 10815, 6460).In(*SSTab1, t);
    }
    Frame& general = (*fraTab)[1];
    Add<Label>("lblChillerName", 255, 400, 1600, 255).Caption("Chiller Name:").In(general);
    txtChillerName = &Add<TextBox>("txtChillerName", 1900, 370, 4000, 285).In(general);
    txtChillerName->MaxLength(35);
    txtChillerName->SetTag("Chiller Name");
    Add<Label>("lblChillerType", 255, 860, 1600, 255).Caption("Chiller Type:").In(general);
    cboChillerTypes = &Add<ComboBox>("cboChillerTypes", 1900, 830, 4000, 315).In(general);
    // A list to choose from: typed text is no chiller type.
    cboChillerTypes->Style(2);
    cboChillerTypes->SetTag("Chiller Type");
    Add<Label>("lblNotes", 255, 1320, 1600, 255).Caption("Notes:").In(general);
    txtChillerNotes = &Add<TextBox>("txtChillerNotes", 1900, 1290, 6000, 1500).In(general);
    txtChillerNotes->MaxLength(255);
    txtChillerNotes->MultiLine(true);
    txtChillerNotes->SetTag("Notes");
    Add<Label>("lblDataSourceCaption", 255, 3000, 1600, 255).Caption("Data Source:").In(general);
    lblDataSource = &Add<Label>("lblDataSource", 1900, 2970, 2500, 285).In(general);
    lblDataSource->BorderStyle(1);
    cmdChillerTemplate =
        &Add<CommandButton>("cmdChillerTemplate", 1900, 3600, 2200, 375).In(general);
    cmdChillerTemplate->Caption("Chiller Template...");
    cmdChillerTemplate->SetToolTipText("Auto-generate performance map from a template");
    cmdChillerTemplate->SetTag("Select a pre-defined chiller template");
    cmdImportChiller = &Add<CommandButton>("cmdImportChiller", 4300, 3600, 2200, 375).In(general);
    cmdImportChiller->Caption("Import Chiller...");
    cmdImportChiller->SetToolTipText("Import chiller data from a file");
    cmdImportChiller->SetTag("Import Chiller Performance from a Chiller Selection Program");
    DeclareInputRows();
    DeclareMapTab();
    cmdOk = &Add<CommandButton>("cmdOk", 6600, 7200, 1335, 375).Caption("OK");
    cmdOk->Default(true);
    cmdOk->SetTag("Click Ok to accept changes");
    cmdCancel = &Add<CommandButton>("cmdCancel", 8040, 7200, 1335, 375).Caption("Cancel");
    cmdCancel->Cancel(true);
    cmdCancel->SetTag("Click Cancel to Abort Changes");
    cmdHelp = &Add<CommandButton>("cmdHelp", 9480, 7200, 1335, 375).Caption("Help");
    cmdHelp->SetTag("Help");
    CommonDialog1 = &Add<CommonDialog>("CommonDialog1", 0, 0, 0, 0);
    StatusBar1 = &Add<StatusBar>("StatusBar1", 0, 7800, 11295, 360);
    StatusBar1->Align(vbAlignBottom);
    for (int w : {5500, 2800, 2800}) StatusBar1->AddPanel("", "", sbrText).Width = w;
}

void frmChiller::DeclareInputRows() {
    Frame& inputs = (*fraTab)[2];
    // The rows stand in two columns, each a frame of its own: Tab goes down one column, then
    // down the other, as the user reads them.
    fraInputColumn = &AddArray<Frame>("fraInputColumn");
    for (int c = 0; c < 2; ++c) {
        Frame& column = fraInputColumn->Add(
            c, c * kRightColumnLeft, 0, c ? inputs.Width() - kRightColumnLeft : kRightColumnLeft,
            inputs.Height());
        column.BorderStyle(0);
        column.In(inputs);
    }
    lblInputControl = &AddArray<Label>("lblInputControl");
    uncInputControl = &AddArray<csPintora>("uncInputControl");
    cboPowerUnits = &AddArray<ComboBox>("cboPowerUnits");
    for (int i = 0; i < kRows; ++i) {
        const RowDef& d = kRowDefs[i];
        Frame& column = (*fraInputColumn)[i >= kFirstRightRow ? 1 : 0];
        if (i != 17) lblInputControl->Add(i, 255, 400, 2700, 255).Caption(d.caption).In(column);
        if (!HasBox(i)) continue;
        csPintora& p = uncInputControl->Add(i, 3075, 400, 1300, 285);
        p.In(column);
        p.SetTag(d.tag);
        chiller::TakeChillerLimits(p);
        p.Format(d.format);
        p.FormatMetric(d.formatSI);
        if (HasUnits(i))
            cboPowerUnits->Add(i, 4425, 400, 1200, 315)
                .In(column)
                .EntriesOnly("Choose one of the listed units.");
    }
    Frame& left = (*fraInputColumn)[0];
    cboFuelType = &Add<ComboBox>("cboFuelType", 3075, 400, 2000, 315).In(left);
    cboFuelType->SetTag("Fuel or Energy Type");
    cboFuelType->EntriesOnly("Choose one of the listed fuel types.");
    chkHotGasBypass = &Add<CheckBox>("chkHotGasBypass", 255, 400, 2400, 255).In(left);
    chkHotGasBypass->Caption("Hot Gas Bypass");
}

void frmChiller::DeclareMapTab() {
    Frame& map = (*fraTab)[3];
    lblPerf = &Add<Label>("lblPerf", 120, 120, 7000, 255).Caption("Chiller Performance").In(map);
    gridPerf = &Add<DataGrid>("gridPerf", 120, 400, 8000, 2700).In(map);
    lblCap = &Add<Label>("lblCap", 120, 3240, 7000, 255).Caption("Chiller Capacity").In(map);
    gridCap = &Add<DataGrid>("gridCap", 120, 3520, 8000, 2700).In(map);
    for (DataGrid* g : {gridPerf, gridCap}) {
        g->DataMode(dbgUnboundAp);
        g->RecordSelectors(false);
    }
    auto box = [&](const char* name, const char* caption, int top, const char* tag) {
        if (*caption)
            Add<Label>(std::string("lbl") + name, 8300, top - 280, 2400, 255)
                .Caption(caption)
                .In(map);
        csPintora& p = Add<csPintora>(name, 8600, top, 1500, 285);
        p.In(map);
        p.SetTag(tag);
        return &p;
    };
    csuRows = box("csuRows", "Condenser Temp. Rows", 700, "Number of data rows");
    csuCols = box("csuCols", "Part Load Columns", 1400, "Number of data columns");
    chiller::TakeChillerLimits(*csuRows);
    chiller::TakeChillerLimits(*csuCols);
    for (csPintora* p : {csuRows, csuCols}) {
        p->Format("0");
        p->FormatMetric("0");
    }
    // The factor boxes stand right of their "a = " and "b = " labels.
    auto factor = [&](const char* name, const char* caption, int top, const char* tag) {
        Add<Label>(std::string("lbl") + name, 8300, top + 30, 450, 255).Caption(caption).In(map);
        csPintora& p = Add<csPintora>(name, 8750, top, 1350, 285);
        p.In(map);
        p.SetTag(tag);
        return &p;
    };
    Add<Label>("lblPerfFactors", 8300, 2100, 2400, 255).Caption("LCHWT Factors").In(map);
    csuPerfFactorsA =
        factor("csuPerfFactorsA", "a = ", 2400, "\"a\" coefficient for chiller performance");
    csuPerfFactorsB =
        factor("csuPerfFactorsB", "b = ", 2800, "\"b\" coefficient for chiller performance");
    Add<Label>("lblCapFactors", 8300, 3520, 2400, 255).Caption("LCHWT Factors").In(map);
    csuCapFactorsA =
        factor("csuCapFactorsA", "a = ", 3820, "\"a\" coefficient for chiller capacity");
    csuCapFactorsB =
        factor("csuCapFactorsB", "b = ", 4220, "\"b\" coefficient for chiller capacity");
    for (csPintora* p : {csuPerfFactorsA, csuPerfFactorsB, csuCapFactorsA, csuCapFactorsB}) {
        chiller::TakeChillerLimits(*p);
        p->Format("0.0000");
        p->FormatMetric("0.0000");
    }
    lblHideMap = &Add<Label>("lblHideMap", 600, 3000, 10000, 400);
    lblHideMap->Caption("Map data was imported from Quorlink.");
    lblHideMap->Alignment(2);
    lblHideMap->In(*SSTab1, 2);
    lblHideMap->SetVisible(false);
}

// ---------------------------------------------------------------- opening and closing

void frmChiller::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    chiller_.reset();
    if (object) {
        auto* c = dynamic_cast<ChillerData*>(object.get());
        if (!c) Raise(errTypeMismatch, "The chiller editor edits chillers only");
        object.release();
        chiller_.reset(c);
    } else {
        index_ = index;
        bool ok = false;
        try {
            auto obj = qzt::MakeDataObject(s_, 14);
            if (auto* c = dynamic_cast<ChillerData*>(obj.get())) {
                obj.release();
                chiller_.reset(c);
                ok = index_ != 0 ? chiller_->Load(static_cast<std::int16_t>(index_))
                                 : chiller_->New();
                if (ok && index_ == 0) StartFromTypeDefaults();
            }
        } catch (const RuntimeError&) {
            ok = false;
        }
        if (!ok) {
            s_.host.Screen().SetMousePointer(vbDefault);
            s_.host.MsgBox("Failed to load the chiller", vbOKOnly);
            if (chiller_) Try([this] { qzt::CloseObjectDatabase(*chiller_); });
            chiller_.reset();
            return;
        }
    }
    chiller_->OnError.Connect([this](const ErrorEventArgs& e) {
        qzt::ShowSaveErrorReport(s_.host, e,
                                 "Could not save the Chiller.\r\nThe most likely reason for this "
                                 "type of failure is a name conflict with an existing Chiller. "
                                 "Try changing its name.");
    });
    defaultsType_ = static_cast<std::int16_t>(ToStored(chiller_->ChillerType()));
    Show(vbModeless, parentForm_);
}

void frmChiller::StartFromTypeDefaults() {
    // A new chiller is type 1's defaults, so that it can be saved as it opens. Without the
    // defaults file it keeps the object's own new values; choosing a type then reports the
    // missing file.
    try {
        record_ = ReadChillerDefaults(s_.paths.g_szChillerDefaultsLib, 1);
        LoadStructToObject(record_, *chiller_);
    } catch (const RuntimeError&) {
        // Both steps change nothing when they fail.
    }
}

void frmChiller::FormLoad() {
    formReady_ = false;
    if (!GetChillerTypes()) {
        ErrObject none;
        qzt::ShowErrorReport(s_.host, none, "Unable to read chiller types from file.", "", "",
                             "frmChiller.Form_Load");
        return;
    }
    try {
        app::AttachUnitConverter(s_.input, *this);
        if (parentForm_) parentForm_->SetEnabled(false);
        UnitConverter& cnv = s_.input.EnsureUnitCnv();
        unitPerDegree_ = cnv.AddUnit(1.8, "1/F", "1/K", "ONEF_TO_ONEK");
        unitPerDegreeSq_ = cnv.AddUnit(3.24, "1/F2", "1/K2", "ONEF2_TO_ONEK2");
        csuPerfFactorsA->UnitCode(unitPerDegree_);
        csuCapFactorsA->UnitCode(unitPerDegree_);
        csuPerfFactorsB->UnitCode(unitPerDegreeSq_);
        csuCapFactorsB->UnitCode(unitPerDegreeSq_);
        Try([this] { app::CenterForm(*this); });
        (*fraTab)[1].SetEnabled(true);
        (*fraTab)[2].SetEnabled(false);
        (*fraTab)[3].SetEnabled(false);
        cboChillerTypes->Clear();
        for (const ChillerTypeInfo& t : types_) {
            cboChillerTypes->AddItem(t.sName);
            cboChillerTypes->SetItemData(cboChillerTypes->NewIndex(), t.lID);
        }
        FillFuelList();
        for (int row = 5; row <= 8; ++row) {
            ComboBox& c = (*cboPowerUnits)[row];
            c.Clear();
            for (const ChillerInputUnits units : KindMembers<ChillerInputUnits>::members)
                app::AddKindEntry(
                    c, cnv.UnitCaption(InputUnit(row, static_cast<int>(ToStored(units)))), units);
        }
        counts_.g_nGridCols = static_cast<std::int16_t>(chiller_->MapColumns() + 1);
        counts_.g_nGridRows = chiller_->MapRows();
        (*uncInputControl)[12].UnitCode(s_.g_nUnitSteamEnthalpy);
        SSTab1->Tab(0);
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.Form_Load");
    }
}

void frmChiller::FormActivate() {
    if (formReady_) return;
    Try([this] { SSTab1->Tab(0); });
    if (!LoadObjectToControls()) return;
    Try([this] { LoadGrids(); });
    Try([this] { ApplyDataSourceView(); });
    Try([this] {
        if (cboChillerTypes->ListIndex() < 0 && cboChillerTypes->ListCount() > 0)
            cboChillerTypes->ListIndex(0);
    });
    Try([this] { UpdateCaption(); });
    Try([this] { ShowInputControls(); });
    // A value stored past its box's limits (by another program) shows refused; the maps'
    // cells are painted so as they are drawn.
    Try([this] { controls::ShowStoredValuesRefused(*this); });
    Try([this] { MoveFocus(txtChillerName); });
    formReady_ = true;
}

void frmChiller::UpdateCaption() {
    Caption("Chiller Properties - [" + txtChillerName->Text() + "]");
}

void frmChiller::FormUnload() {
    focusedInput_ = -1;
    Try([this] {
        if (parentForm_) {
            parentForm_->SetEnabled(true);
            if (parentForm_->IsLoaded() && !parentForm_->Visible()) parentForm_->Show();
        }
    });
    Try([this] {
        if (chiller_) qzt::CloseObjectDatabase(*chiller_);
    });
    Try([this] {
        if (!chiller_) return;
        if (parentForm_ && parentForm_ == s_.mainWindow) {
            if (!cancelled_) qzt::RefreshAfterEdit(s_, 14, chiller_->Index());
            return;
        }
        if (IPlantChildCallbacks* cb = PlantCallbacksOf(parentForm_)) {
            if (cancelled_)
                cb->ChillerDone(std::string(1, '\0'), 0);
            else
                cb->ChillerDone(chiller_->Name(), chiller_->Index());
        }
    });
}

// ---------------------------------------------------------------- types and rows

bool frmChiller::GetChillerTypes() {
    types_.clear();
    try {
        auto d = db::OpenDatabase(s_.paths.g_szProgramDataDb);
        auto rs =
            d->OpenRecordset("SELECT * FROM ListChillerTypes ORDER BY lID;", db::dbOpenDynaset);
        if (rs->Eof()) {
            ErrObject none;
            qzt::ShowErrorReport(s_.host, none, "No Chiller Types found.", "", "",
                                 "frmChiller.GetChillerTypes");
            rs->Close();
            d->Close();
            return false;
        }
        while (!rs->Eof()) {
            ChillerTypeInfo t;
            t.lID = rs->Get("lID").AsLong();
            t.sName = rs->Get("sName").AsText();
            t.nCycleType = rs->Get("nCycleType").AsLong();
            t.nCondenserType = rs->Get("nCondenserType").AsLong();
            t.nEnergySource = rs->Get("nEnergySource").AsLong();
            types_.push_back(std::move(t));
            rs->MoveNext();
        }
        rs->Close();
        d->Close();
        return true;
    } catch (const RuntimeError& e) {
        types_.clear();
        ReportError(e, "frmChiller.GetChillerTypes");
        return false;
    }
}

const ChillerTypeInfo* frmChiller::TypeInfo(long id) const {
    if (id < 1 || id > static_cast<long>(types_.size())) return nullptr;
    return &types_[static_cast<std::size_t>(id - 1)];
}

bool frmChiller::RowShown(int row, const ChillerTypeInfo& t) const {
    const bool water = t.nCondenserType == 2 && t.nCycleType == 1;
    switch (row) {
        case 0:
        case 4:
        case 16:
        case 18:
        case 19:
            return true;
        case 1:
        case 13:
        case 20:
        case 21:
            return water;
        case 2:
        case 15:
            return t.nCondenserType == 1;
        case 3:
        case 14:
        case 22:
        case 23:
            return t.nCycleType == 2;
        case 5:
            return t.nEnergySource == 1;
        case 6:
            return t.lID == 8;
        case 7:
        case 12:
            return t.nEnergySource == 3 && t.nCycleType == 2;
        case 8:
        case 10:
            return t.lID == 9;
        case 9:
            return t.lID == 8 || t.lID == 9;
        case 11:
            return t.lID == 9 || t.nCycleType == 2;
        case 17:
            return t.lID > 2 && t.nEnergySource == 1;
        default:
            return false;
    }
}

bool frmChiller::Visible(int row) const { return rowShown_[static_cast<std::size_t>(row)]; }

void frmChiller::ShowInputControls() {
    try {
        const ChillerTypeInfo* t = TypeInfo(chillerType_);
        if (!t) Raise(errSubscript, "Subscript out of range");
        int top = 400;
        for (int row = 0; row < kRows; ++row) {
            if (row == kFirstRightRow) top = 400;
            const bool shown = RowShown(row, *t);
            rowShown_[static_cast<std::size_t>(row)] = shown;
            // Places inside the row's column (the right column stands at kRightColumnLeft).
            const bool right = row >= kFirstRightRow;
            const int labelLeft = right ? 5700 - kRightColumnLeft : 255,
                      inputLeft = right ? 8730 - kRightColumnLeft : 3075;
            if (row != 17) {
                Label& l = (*lblInputControl)[row];
                l.Move(labelLeft, top + 30);
                l.SetVisible(shown);
            }
            if (HasBox(row)) {
                csPintora& p = (*uncInputControl)[row];
                p.Move(inputLeft, top);
                p.SetVisible(shown);
                if (HasUnits(row)) {
                    ComboBox& c = (*cboPowerUnits)[row];
                    c.Move(inputLeft + p.Width() + 50, top);
                    c.SetVisible(shown);
                }
            } else if (row == 9) {
                cboFuelType->Move(inputLeft, top);
                cboFuelType->SetVisible(shown);
                FillFuelList();
            } else {
                chkHotGasBypass->Move(255, top);
                chkHotGasBypass->SetVisible(shown);
            }
            if (shown) top += 460;
        }
        app::RefreshUnitControls(s_.input, this);
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.ShowInputControls");
    }
}

void frmChiller::FillFuelList() {
    cboFuelType->Clear();
    const ChillerType type = chiller_ ? chiller_->ChillerType() : ChillerType{};
    std::vector<int> codes;
    if (type == ChillerType::WCDirectFiredAbsorption) codes = {4, 5, 6};
    if (type == ChillerType::WCEngine) codes = {4, 8};
    for (int c : codes) {
        cboFuelType->AddItem(fuelNames_[static_cast<std::size_t>(c)]);
        cboFuelType->SetItemData(cboFuelType->NewIndex(), c);
    }
    if (chiller_)
        app::SelectComboByItemData(s_.input, *cboFuelType, ToStored(chiller_->FuelType()), true);
}

void frmChiller::LockUnitControl(int row) {
    const bool locked = record_.DataLock == 2;
    csPintora& p = (*uncInputControl)[row];
    p.SetEnabled(!locked);
    p.SetTabStop(!locked);
    p.SetBackColor(locked ? vbButtonFace : vbWhite);
    if (HasUnits(row)) {
        ComboBox& c = (*cboPowerUnits)[row];
        c.SetEnabled(!locked);
        c.SetTabStop(!locked);
        c.SetBackColor(locked ? vbButtonFace : vbWhite);
    }
}

// ---------------------------------------------------------------- object and controls

bool frmChiller::LoadObjectToControls() {
    try {
        ChillerData& c = *chiller_;
        txtChillerName->Text(Trim(c.Name()));
        txtChillerNotes->Text(Trim(c.Notes()));
        app::SelectComboByItemData(s_.input, *cboChillerTypes, ToStored(c.ChillerType()), true);
        chillerType_ = static_cast<std::int16_t>(ToStored(c.ChillerType()));
        record_.DataLock = static_cast<std::int16_t>(ToStored(c.DataLock()));
        const bool locked = c.DataLock() == ChillerDataLock::ImportLocked;
        cboChillerTypes->Locked(locked);
        cboChillerTypes->SetTabStop(!locked);
        cboChillerTypes->SetBackColor(locked ? vbButtonFace : vbWhite);
        if (IsKnownKind(c.DataSource()))
            lblDataSource->Caption(LabelOf(kChillerSourceNames, c.DataSource()));
        (*uncInputControl)[0].Value(c.FullLoadLchwt());
        for (int row = 1; row <= 3; ++row) (*uncInputControl)[row].Value(c.FullLoadCondenserTemp());
        (*uncInputControl)[4].Value(c.FullLoadCapacity());
        for (int row = 0; row <= 4; ++row) LockUnitControl(row);
        formReady_ = false;
        fullLoadInput_ = c.FullLoadInput();
        const bool totals = c.InputUnits() != ChillerInputUnits::PerUnitCapacity;
        for (int row = 5; row <= 8; ++row) {
            csPintora& p = (*uncInputControl)[row];
            p.Value(c.FullLoadInput());
            p.UnitCode(InputUnit(row, static_cast<int>(ToStored(c.InputUnits()))));
            app::SelectKind((*cboPowerUnits)[row], totals ? ChillerInputUnits::TotalInput
                                                          : ChillerInputUnits::PerUnitCapacity);
            LockUnitControl(row);
        }
        powerUnitsOnFocus_ = static_cast<int>(
            ToStored(totals ? ChillerInputUnits::TotalInput : ChillerInputUnits::PerUnitCapacity));
        formReady_ = true;
        FillFuelList();
        (*uncInputControl)[10].Value(c.EngineEfficiency());
        (*uncInputControl)[11].Value(c.ElectricInput());
        LockUnitControl(11);
        (*uncInputControl)[12].Value(c.SteamHeatContent());
        for (int row = 13; row <= 15; ++row)
            (*uncInputControl)[row].Value(c.MinimumCondenserSetpoint());
        (*uncInputControl)[16].Value(c.MinimumLoad());
        chkHotGasBypass->Value(c.HotGasBypass() ? 1 : 0);
        (*uncInputControl)[18].Value(c.CoolerFlowRate());
        (*uncInputControl)[19].Value(c.CoolerPressureDrop());
        (*uncInputControl)[20].Value(c.CondenserFlowRate());
        (*uncInputControl)[21].Value(c.CondenserPressureDrop());
        (*uncInputControl)[22].Value(c.CondenserFlowRate());
        (*uncInputControl)[23].Value(c.CondenserPressureDrop());
        for (int row = 18; row <= 23; ++row) LockUnitControl(row);
        csuRows->Value(c.MapRows());
        csuCols->Value(c.MapColumns());
        chiller::TakeChillerLimits(*csuCols, 0, &c);
        csuPerfFactorsA->Value(c.PerfFactorA());
        csuPerfFactorsB->Value(c.PerfFactorB());
        csuCapFactorsA->Value(c.CapFactorA());
        csuCapFactorsB->Value(c.CapFactorB());
        return true;
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.LoadObjectToControls");
        return false;
    }
}

// Copies the controls and the maps into the chiller. Any step the chiller refuses is
// reported and the whole write fails, so that OK never saves a half-written chiller.
bool frmChiller::WriteConrolsToObject() {
    bool ok = true;
    auto step = [&](auto&& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            ReportError(e, "frmChiller.WriteConrolsToObject");
            ok = false;
        }
    };
    ChillerData& c = *chiller_;
    step([&] { TabClick(SSTab1->Tab()); });
    step([&] { c.SetName(txtChillerName->Text()); });
    step([&] {
        if (chillerType_ < 1 || chillerType_ > cboChillerTypes->ListCount())
            Raise(errSubscript, "Subscript out of range");
        c.SetChillerType(KindFromStored<ChillerType>(cboChillerTypes->ItemData(chillerType_ - 1)));
    });
    step([&] { c.SetNotes(txtChillerNotes->Text()); });
    step([&] { c.SetDataLock(KindFromStored<ChillerDataLock>(record_.DataLock)); });
    auto box = [&](int row) { return static_cast<float>((*uncInputControl)[row].Value()); };
    step([&] { c.SetFullLoadLchwt(box(0)); });
    for (int row = 1; row <= 3; ++row)
        if (Visible(row)) step([&] { c.SetFullLoadCondenserTemp(box(row)); });
    step([&] { c.SetFullLoadCapacity(box(4)); });
    for (int row = 5; row <= 8; ++row)
        if (Visible(row))
            step([&] {
                c.SetFullLoadInput(box(row));
                // Nothing picked keeps the old record's "no choice" code.
                c.SetInputUnits(app::PickedKind<ChillerInputUnits>((*cboPowerUnits)[row])
                                    .value_or(KindFromStored<ChillerInputUnits>(-1)));
            });
    if (Visible(9))
        step([&] {
            const int i = cboFuelType->ListIndex();
            if (i < 0) Raise(errInvalidPropertyValue, "No fuel type chosen");
            c.SetFuelType(KindFromStored<PlantFuel>(cboFuelType->ItemData(i)));
        });
    if (Visible(10)) step([&] { c.SetEngineEfficiency(box(10)); });
    if (Visible(11)) step([&] { c.SetElectricInput(box(11)); });
    if (Visible(12)) step([&] { c.SetSteamHeatContent(box(12)); });
    for (int row = 13; row <= 15; ++row)
        if (Visible(row)) step([&] { c.SetMinimumCondenserSetpoint(box(row)); });
    step([&] { c.SetMinimumLoad(box(16)); });
    if (Visible(17)) step([&] { c.SetHotGasBypass(chkHotGasBypass->Value() != 0); });
    step([&] { c.SetCoolerFlowRate(box(18)); });
    step([&] { c.SetCoolerPressureDrop(box(19)); });
    if (Visible(20)) step([&] { c.SetCondenserFlowRate(box(20)); });
    if (Visible(21)) step([&] { c.SetCondenserPressureDrop(box(21)); });
    if (Visible(22)) step([&] { c.SetCondenserFlowRate(box(22)); });
    if (Visible(23)) step([&] { c.SetCondenserPressureDrop(box(23)); });
    step([&] {
        c.SetMapRows(static_cast<std::int16_t>(std::lround(csuRows->Value())));
        c.SetMapColumns(static_cast<std::int16_t>(std::lround(csuCols->Value())));
        c.SetPerfFactorA(static_cast<float>(csuPerfFactorsA->Value()));
        c.SetPerfFactorB(static_cast<float>(csuPerfFactorsB->Value()));
        c.SetCapFactorA(static_cast<float>(csuCapFactorsA->Value()));
        c.SetCapFactorB(static_cast<float>(csuCapFactorsB->Value()));
    });
    step([&] {
        const int rows = counts_.g_nGridRows, cols = counts_.g_nGridCols;
        const UnitConverter& cnv = s_.input.EnsureUnitCnv();
        auto number = [](const std::optional<std::string>& cell) {
            const auto v = CellNumber(cell);
            if (!v) Raise(errTypeMismatch, "Type mismatch: " + cell.value_or(""));
            return *v;
        };
        // Rows highest condenser temperature first; percent columns largest load first.
        std::vector<int> order(static_cast<std::size_t>(rows));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return number(perf_[a][0]) > number(perf_[b][0]); });
        std::vector<int> colOrder(static_cast<std::size_t>(cols));
        std::iota(colOrder.begin(), colOrder.end(), 0);
        const bool staged = c.StagedMap() != ChillerMapColumns::PercentLoad;
        auto loadOf = [&](int col) {
            return static_cast<std::int16_t>(std::nearbyint(app::ParseNumber(captions_[col])));
        };
        if (!staged && cols > 2)
            std::stable_sort(colOrder.begin() + 2, colOrder.end(),
                             [&](int a, int b) { return loadOf(a) > loadOf(b); });
        for (int k = 1; k < cols; ++k) {
            std::int16_t lp = staged   ? static_cast<std::int16_t>(cols - k)
                              : k == 1 ? std::int16_t{999}
                                       : loadOf(colOrder[k]);
            c.SetMapLoadPoint(lp, k);
        }
        // A typed map passed its rule against the limits as shown, rounded to their format: a
        // cell typed at a shown bound may lie a rounding step outside the stored one, and is
        // kept inside it (as a value box keeps its value), so the run takes what OK took.
        const bool typed = c.DataSource() == ChillerDataSource::UserInput;
        const auto within = [&](double v, const items::PlantEditorLimit* l) {
            return typed && l ? std::clamp(v, l->min, l->max) : v;
        };
        const items::PlantEditorLimit* temps = &items::PlantColumnLimitFor(
            items::PlantLimitPart::Chiller, "gridPerf", 0, {.chiller = &c});
        const items::PlantEditorLimit* power = nullptr;
        for (const items::PlantEditorLimit* l :
             items::PlantLimitsOfColumn(items::PlantLimitPart::Chiller, "gridPerf", 1))
            if (l->unitCode == powerUnits_) power = l;
        for (int r = 0; r < rows; ++r) {
            const int R = order[r];
            c.SetMapCondenserTemp(
                static_cast<float>(within(cnv.ToStored(number(perf_[R][0]), 38), temps)), r + 1);
            for (int k = 1; k < cols; ++k) {
                const int C = colOrder[k];
                c.SetPerformanceMap(r + 1, k,
                                    static_cast<float>(within(
                                        cnv.ToStored(number(perf_[R][C]), powerUnits_), power)));
                c.SetCapacityMap(r + 1, k,
                                 static_cast<float>(cnv.ToStored(number(cap_[R][C]), 24)));
            }
        }
    });
    return ok;
}

// ---------------------------------------------------------------- commands

void frmChiller::TemplateClick() {
    if (!templateDialog) return;
    try {
        const auto t = templateDialog(*this);
        if (!t) return;
        std::int16_t status = 0;
        ChillerRecord rec = record_;
        if (!MakeChillerTemplate(s_.host, rec, *t, status)) return;
        LoadStructToObject(rec, *chiller_);
        record_ = rec;
        counts_.g_nGridCols = static_cast<std::int16_t>(chiller_->MapColumns() + 1);
        counts_.g_nGridRows = chiller_->MapRows();
        if (LoadObjectToControls() && LoadGrids()) {
            ApplyDataSourceView();
            defaultsType_ = static_cast<std::int16_t>(ToStored(chiller_->ChillerType()));
            ShowInputControls();
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "", vbCritical, "Chiller Properties");
    }
}

void frmChiller::ImportClick() {
    try {
        CommonDialog& dlg = *CommonDialog1;
        dlg.CancelError = true;
        dlg.Flags = 6148;
        // The family's temporary folder is not known here: the dialog starts where it last was.
        dlg.Filter = "All Files (*.*)|*.*|Chiller Data Files (*.cd2; *.cd3)|*.cd2;*.cd3";
        dlg.FilterIndex = 2;
        dlg.FileName.clear();
        ChillerRecord rec = record_;
        for (;;) {
            dlg.ShowOpen();
            std::int16_t status = 0;
            if (ChillerImport(s_.host, dlg.FileName, rec, status)) break;
            if (status == -1) return;
        }
        // The import has checked the whole record; nothing is set unless all of it fits.
        LoadStructToObject(rec, *chiller_);
        record_ = rec;
        defaultsType_ = static_cast<std::int16_t>(ToStored(chiller_->ChillerType()));
        counts_.g_nGridCols = static_cast<std::int16_t>(chiller_->MapColumns() + 1);
        counts_.g_nGridRows = chiller_->MapRows();
        if (!LoadObjectToControls()) return;
        LoadGrids();
        ApplyDataSourceView();
        ShowInputControls();
    } catch (const RuntimeError&) {
        // Cancel in the dialog (32755) ends the command quietly, as does any other failure
        // here: the chiller is untouched until the record has been taken whole.
    }
}

std::optional<std::pair<int, int>> frmChiller::FirstRefusedCell(
    const app::GridArray& map, const std::vector<MapColumnInfo>& cols, DataGrid& grid) {
    for (int k = 0; k < counts_.g_nGridCols; ++k) {
        if (grid.Column(k).Locked) continue;
        const double lo = app::ParseNumber(cols[k].MinText), hi = app::ParseNumber(cols[k].MaxText);
        for (int r = 0; r < counts_.g_nGridRows; ++r) {
            const auto v = CellNumber(map[r][k]);
            if (!v || *v < lo || *v > hi) return std::pair{r, k};
        }
    }
    return std::nullopt;
}

void frmChiller::DeclareRules() {
    // A box of a row not shown holds nothing the chiller keeps.
    for (Control* c : Controls())
        if (auto* p = dynamic_cast<csPintora*>(c))
            DeclareRule({p, [p] { return p->Validate(); }, [p] { return p->Visible(); }, {}});
    // A refused map takes the user to its first refused cell.
    for (bool perf : {true, false}) {
        DataGrid* grid = perf ? gridPerf : gridCap;
        auto refused = [this, perf, grid] {
            return FirstRefusedCell(perf ? perf_ : cap_, perf ? perfColumns_ : capColumns_, *grid);
        };
        DeclareRule({grid,
                     [refused] { return !refused(); },
                     {},
                     [refused, grid] {
                         if (const auto cell = refused())
                             Try([&] { grid->UserSelectCell(cell->first, cell->second); });
                     }});
    }
}

void frmChiller::OkClick() {
    const std::string message =
        "Unable to save Chiller Input data.  Invalid input data exists in red areas.\r\n\r\n"
        "Please enter valid data or press Cancel to exit without saving changes.";
    try {
        if (focusedInput_ >= 4 && focusedInput_ <= 8) InputLostFocus(focusedInput_);
        // A count typed and confirmed with Enter resizes the map before it is written.
        if (ActiveControl() == csuRows) RowsLostFocus();
        if (ActiveControl() == csuCols) ColsLostFocus();
        TabClick(0);
        Try([this] { gridPerf->Update(); });
        Try([this] { gridCap->Update(); });
        if (!app::CheckFormForOK(s_.input, *this, {},
                                 [&] { s_.host.MsgBox(message, vbInformation); }))
            return;
        if (!WriteConrolsToObject()) return;
        if (!CheckMapFilled()) return;
        if (!CheckFLECWT()) return;
        if (!chiller_->Save()) return;
        cancelled_ = false;
        qzt::MarkItemSaved(s_);
        s_.input.SetStatusText("Ready");
        Unload();
        s_.host.Screen().SetMousePointer(vbDefault);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, message, vbCritical, "Chiller Properties");
    }
}

void frmChiller::CancelClick() {
    Try([this] { s_.input.SetStatusText("Ready"); });
    cancelled_ = true;
    Try([this] { Unload(); });
    Try([this] { s_.host.Screen().SetMousePointer(vbDefault); });
}

void frmChiller::CancelMe() { CancelClick(); }

bool frmChiller::CheckMapFilled() {
    const int columns = counts_.g_nGridCols - 1, rows = counts_.g_nGridRows;
    const int allowed = AllowedZeroCells(rows, columns);
    auto zeros = [&](const app::GridArray& map) {
        int n = 0;
        for (int r = 0; r < rows; ++r)
            for (int k = 1; k <= columns; ++k) {
                const auto v = CellNumber(map[r][k]);
                if (!v || *v == 0) ++n;
            }
        return n;
    };
    if (zeros(perf_) > allowed || zeros(cap_) > allowed) {
        s_.host.MsgBox(
            "Unable to save Chiller Performance data. Not enough data has been entered "
            "in the Chiller Performance table.\r\n\r\nThe maximum number of cells "
            "which may contain zeroes is: " +
                std::to_string(allowed),
            vbInformation);
        return false;
    }
    return true;
}

bool frmChiller::CheckFLECWT() {
    const ChillerData& c = *chiller_;
    const int error = CondenserRangeError(
        c.FullLoadCondenserTemp(), c.MinimumCondenserSetpoint(), c.MapCondenserTemp(1),
        c.MapCondenserTemp(std::max<int>(counts_.g_nGridRows, 1)));
    if (error == 601)
        s_.host.MsgBox(
            "Error 601: Full load condensing temperature is outside the range specified "
            "on the Performance map.",
            vbOKOnly | vbMsgBoxHelpButton, "CheckFLECWT");
    else if (error == 602)
        s_.host.MsgBox(
            "Error 602: Minimum condensing temperature is outside the range specified on "
            "the Performance map.",
            vbOKOnly | vbMsgBoxHelpButton, "CheckFLECWT");
    return error == 0;
}

// ---------------------------------------------------------------- slot

ChillerEditorSlot::~ChillerEditorSlot() = default;

void ChillerEditorSlot::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    if (form_ && form_->IsLoaded()) {
        form_->Show();
        return;
    }
    retired_ = std::move(form_);
    form_ = std::make_unique<frmChiller>(s_);
    form_->templateDialog = [this](frmChiller& ed) { return RunChillerTemplateDialog(s_, ed); };
    form_->SetParentForm(opener_);
    form_->Edit(index, std::move(object));
}

void RegisterChillerEditor(qzt::AppState& s) {
    auto chiller = std::make_shared<ChillerEditorSlot>(s);
    s.plugins.editors["Chil"] = [chiller] { return chiller.get(); };
}

}  // namespace m44::editors
