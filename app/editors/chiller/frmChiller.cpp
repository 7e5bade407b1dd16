// The chiller editor's layout and behaviour: the type's full-load rows, the two maps, the
// defaults, template and import flows, OK with its checks, Cancel and closing.
#include "app/editors/chiller/frmChiller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/chiller/modChillerImport.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "app/main/AppState.h"
#include "app/main/ItemCommands.h"
#include "app/main/ItemObjects.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using items::ChillerData;

namespace {

constexpr const char* kCancelMarker = "\0";

struct RowDef {
    const char* caption;
    const char* tag;
    std::int32_t unit;
    double low, high;  // inch-pound
    const char* format;
    const char* formatSI;
};

// The full-load rows; rows 9 (fuel list) and 17 (hot-gas bypass) have no box. The minimum
// OAT setpoint takes the range the template dialog offers for it.
constexpr RowDef kRowDefs[frmChiller::kRows] = {
    {"Full Load LCHWT:", "Full Load Leaving Chilled Water Temperature", 38, 34, 70, "0.0", "0.0"},
    {"Full Load ECWT:", "Full Load Entering Condenser Water Temp", 38, 75, 95, "0.0", "0.0"},
    {"Full Load OAT:", "Full Load Outdoor Air Temp", 38, 75, 125, "0.0", "0.0"},
    {"Full Load EACWT:", "Full Load Entering Absorber/Condenser Water Temp", 38, 75, 95, "0.0",
     "0.0"},
    {"Full Load Capacity:", "Full Load Refrigeration Capacity", 24, 3, 5000, "0.0", "0.0"},
    {"Full Load Power:", "Full Load Power", 33, 0, 900, "0.000", "0.000"},
    {"Full Load Burner Input:", "Full Load Burner Input", 32, 0, 900, "0.000", "0.000"},
    {"Full Load Steam Input:", "Full Load Steam Input", 22, 0, 900, "0.000", "0.000"},
    {"Full Load Engine Input:", "Full Load Engine Input", 32, 0, 900, "0.000", "0.000"},
    {"Fuel Type:", "Fuel or Energy Type", 0, 0, 0, "", ""},
    {"Average Engine Efficiency:", "Average Engine Efficiency", 61, 10, 100, "0.0", "0.0"},
    {"Electric Input:", "Electric Input", 29, 0, 99, "0.0", "0.0"},
    {"Steam Heat Content:", "Steam Heat Content", 0, 700, 1500, "###0.0", "###0.0"},
    {"Minimum ECWT Setpoint:", "Minimum Entering Condenser Water Setpoint", 38, 45, 95, "0.0",
     "0.0"},
    {"Minimum EACWT Setpoint:", "Minimum Entering Absorber/Condenser Water Setpoint", 38, 45, 95,
     "0.0", "0.0"},
    {"Minimum OAT Setpoint:", "Minimum outdoor air setpoint", 38, -60, 75, "0.0", "0.0"},
    {"Minimum Load:", "Minimum Load", 61, 1, 100, "0.0", "0.000"},
    {"", "", 0, 0, 0, "", ""},
    {"Cooler Flow Rate:", "Cooler Waterside Flow Rate", 14, 5, 99999, "0.0", "0.0"},
    {"Cooler Pressure Drop:", "Cooler Waterside Pressure Drop", 34, 0, 250, "0.0", "0.0"},
    {"Condenser Flow Rate:", "Condenser Waterside Flow Rate", 14, 5, 99999, "0.0", "0.0"},
    {"Condenser Pressure Drop:", "Condenser Waterside Pressure Drop", 34, 0, 250, "0.0", "0.0"},
    {"Abs/Cond Flow Rate:", "Absorber/Condenser Flow Rate", 14, 5, 99999, "0.0", "0.0"},
    {"Abs/Cond Pressure Drop", "Absorber/Condenser Pressure Drop", 34, 0, 250, "0.0", "0.0"},
};

bool HasBox(int row) { return row != 9 && row != 17; }
bool HasUnits(int row) { return row >= 5 && row <= 8; }
// Per-capacity and total unit codes of the input rows 5..8.
std::int32_t InputUnit(int row, int units) {
    static constexpr std::int32_t kCodes[4][2] = {{33, 29}, {32, 28}, {22, 62}, {32, 28}};
    return kCodes[row - 5][units != 0 ? 1 : 0];
}

// A cell as one number: blanks around are allowed, anything else in the text is not
// ("1-2" is no number). An empty cell reads as 0.
std::optional<double> CellNumber(const std::optional<std::string>& cell) {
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

bool MapKey(char c) { return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.'; }

}  // namespace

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
    lblInputControl = &AddArray<Label>("lblInputControl");
    uncInputControl = &AddArray<csPintora>("uncInputControl");
    cboPowerUnits = &AddArray<ComboBox>("cboPowerUnits");
    for (int i = 0; i < kRows; ++i) {
        const RowDef& d = kRowDefs[i];
        if (i != 17) lblInputControl->Add(i, 255, 400, 2700, 255).Caption(d.caption).In(inputs);
        if (!HasBox(i)) continue;
        csPintora& p = uncInputControl->Add(i, 3075, 400, 1300, 285);
        p.In(inputs);
        p.SetTag(d.tag);
        p.UnitCode(d.unit);
        p.Limits(d.low, d.high);
        p.Format(d.format);
        p.FormatMetric(d.formatSI);
        if (HasUnits(i)) cboPowerUnits->Add(i, 4425, 400, 1200, 315).In(inputs);
    }
    cboFuelType = &Add<ComboBox>("cboFuelType", 3075, 400, 2000, 315).In(inputs);
    cboFuelType->SetTag("Fuel or Energy Type");
    chkHotGasBypass = &Add<CheckBox>("chkHotGasBypass", 255, 400, 2400, 255).In(inputs);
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
    csuRows->Limits(1, 6);
    csuCols->Limits(1, 24);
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
        p->Limits(-0.5, 0.5);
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
        ErrObject err;
        err.Number = e.Number;
        err.Description = e.Description;
        qzt::ShowErrorReport(s_.host, err,
                             "Could not save the Chiller.\r\nThe most likely reason for this type "
                             "of failure is a name conflict with an existing Chiller. Try "
                             "changing its name.",
                             e.Library, e.ClassName, e.Method);
    });
    defaultsType_ = static_cast<std::int16_t>(chiller_->ChillerType());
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
            for (int units = 0; units <= 1; ++units) {
                c.AddItem(cnv.UnitCaption(InputUnit(row, units)));
                c.SetItemData(c.NewIndex(), InputUnit(row, units));
            }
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
    Try([this] { MoveFocus(txtChillerName); });
    formReady_ = true;
}

void frmChiller::UpdateCaption() {
    Caption("Chiller Properties  - [" + txtChillerName->Text() + "]");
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
            if (row == 18) top = 400;
            const bool shown = RowShown(row, *t);
            rowShown_[static_cast<std::size_t>(row)] = shown;
            const bool right = row >= 18;
            const int labelLeft = right ? 5700 : 255, inputLeft = right ? 8730 : 3075;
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
    const long type = chiller_ ? chiller_->ChillerType() : 0;
    std::vector<int> codes;
    if (type == 8) codes = {4, 5, 6};
    if (type == 9) codes = {4, 8};
    for (int c : codes) {
        cboFuelType->AddItem(fuelNames_[static_cast<std::size_t>(c)]);
        cboFuelType->SetItemData(cboFuelType->NewIndex(), c);
    }
    if (chiller_) app::SelectComboByItemData(s_.input, *cboFuelType, chiller_->FuelType(), true);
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
        app::SelectComboByItemData(s_.input, *cboChillerTypes, c.ChillerType(), true);
        chillerType_ = static_cast<std::int16_t>(c.ChillerType());
        record_.DataLock = c.DataLock();
        const bool locked = c.DataLock() == 2;
        cboChillerTypes->Locked(locked);
        cboChillerTypes->SetTabStop(!locked);
        cboChillerTypes->SetBackColor(locked ? vbButtonFace : vbWhite);
        static const char* kSources[] = {"User Input", "Template Data", "Imported Data",
                                         "Imported Data"};
        if (c.DataSource() >= 0 && c.DataSource() <= 3)
            lblDataSource->Caption(kSources[c.DataSource()]);
        (*uncInputControl)[0].Value(c.FullLoadLchwt());
        for (int row = 1; row <= 3; ++row) (*uncInputControl)[row].Value(c.FullLoadCondenserTemp());
        (*uncInputControl)[4].Value(c.FullLoadCapacity());
        for (int row = 0; row <= 4; ++row) LockUnitControl(row);
        formReady_ = false;
        fullLoadInput_ = c.FullLoadInput();
        for (int row = 5; row <= 8; ++row) {
            csPintora& p = (*uncInputControl)[row];
            p.Value(c.FullLoadInput());
            p.UnitCode(InputUnit(row, c.InputUnits()));
            (*cboPowerUnits)[row].ListIndex(c.InputUnits() != 0 ? 1 : 0);
            LockUnitControl(row);
        }
        powerUnitsOnFocus_ = c.InputUnits() != 0 ? 1 : 0;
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
        csuCols->Min(c.StagedMap() != 0 ? 1 : 2);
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
        c.SetChillerType(cboChillerTypes->ItemData(chillerType_ - 1));
    });
    step([&] { c.SetNotes(txtChillerNotes->Text()); });
    step([&] { c.SetDataLock(record_.DataLock); });
    auto box = [&](int row) { return static_cast<float>((*uncInputControl)[row].Value()); };
    step([&] { c.SetFullLoadLchwt(box(0)); });
    for (int row = 1; row <= 3; ++row)
        if (Visible(row)) step([&] { c.SetFullLoadCondenserTemp(box(row)); });
    step([&] { c.SetFullLoadCapacity(box(4)); });
    for (int row = 5; row <= 8; ++row)
        if (Visible(row))
            step([&] {
                c.SetFullLoadInput(box(row));
                c.SetInputUnits(static_cast<std::int16_t>((*cboPowerUnits)[row].ListIndex()));
            });
    if (Visible(9))
        step([&] {
            const int i = cboFuelType->ListIndex();
            if (i < 0) Raise(errInvalidPropertyValue, "No fuel type chosen");
            c.SetFuelType(cboFuelType->ItemData(i));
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
        const bool staged = c.StagedMap() != 0;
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
        for (int r = 0; r < rows; ++r) {
            const int R = order[r];
            c.SetMapCondenserTemp(static_cast<float>(cnv.ToStored(number(perf_[R][0]), 38)), r + 1);
            for (int k = 1; k < cols; ++k) {
                const int C = colOrder[k];
                c.SetPerformanceMap(
                    r + 1, k, static_cast<float>(cnv.ToStored(number(perf_[R][C]), powerUnits_)));
                c.SetCapacityMap(r + 1, k,
                                 static_cast<float>(cnv.ToStored(number(cap_[R][C]), 24)));
            }
        }
    });
    return ok;
}

// ---------------------------------------------------------------- maps

void frmChiller::PowerScheme(long energy, int units, std::string& format, std::int32_t& unit,
                             double& boxLow, double& boxHigh, double& mapHigh) const {
    const bool total = units != 0;
    switch (energy) {
        case 1:
            format = total ? "#####0.0" : "#0.000";
            unit = total ? 29 : 33;
            boxLow = total ? 1 : 0.1;
            // The per-ton electric input keeps one limit, 5 kW/ton, for box and map alike.
            boxHigh = mapHigh = total ? 99999 : 5;
            break;
        case 2:
        case 3:
            format = total ? "#####0.0" : "#0.000";
            unit = energy == 2 ? (total ? 28 : 32) : (total ? 62 : 22);
            boxLow = total ? 1 : 0.5;
            boxHigh = mapHigh = total ? 500000 : 99;
            break;
        default:
            break;
    }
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
        q.Units = 24;
        q.MinText = Format(cnv.ToDisplay(3, 24), "####0.0");
        q.MaxText = Format(cnv.ToDisplay(5000, 24), "####0.0");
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
        const bool staged = c.StagedMap() == 1;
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
        double low = 45, high = 100;
        if (t->nCondenserType == 1) {
            first = "OAT ";
            low = -60;
            high = 125;
        } else if (t->nEnergySource == 1 || (t->nCycleType == 1 && t->nEnergySource == 2)) {
            first = "ECWT ";
        } else {
            first = "EACWT";
        }
        SetColLimits(0, first, 38, low, high, "##0.0");
        double boxLow = 0, boxHigh = 0, mapHigh = 0;
        PowerScheme(t->nEnergySource, c.InputUnits(), powerFormat_, powerUnits_, boxLow, boxHigh,
                    mapHigh);
        for (int k = 1; k < cols; ++k) {
            const std::string caption =
                staged   ? "Stage " + std::to_string(k == 1 ? cols - 1 : c.MapLoadPoint(k))
                : k == 1 ? std::string("Max Cap")
                         : std::to_string(c.MapLoadPoint(k)) + "%";
            SetColLimits(k, caption, powerUnits_, 0, mapHigh, powerFormat_);
        }
        std::vector<int> boxes;
        if (t->nEnergySource == 1) boxes = {5};
        if (t->nEnergySource == 2) boxes = {6, 8};
        if (t->nEnergySource == 3) boxes = {7};
        for (int row : boxes) {
            csPintora& p = (*uncInputControl)[row];
            p.Format(powerFormat_);
            p.FormatMetric(powerFormat_);
            p.Limits(boxLow, boxHigh);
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
        const bool editable = c.DataSource() == 0;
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
    const long source = chiller_->DataSource();
    if (source < 0 || source > 3) return;
    if (source == 3) {
        (*fraTab)[3].SetVisible(false);
        lblHideMap->SetVisible(true);
        return;
    }
    const bool user = source == 0;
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
        if (rows > old && old > 0 && chiller_->StagedMap() == 0)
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
        formReady_ = false;
        const bool staged = chiller_->StagedMap() != 0;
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
        perfColumns_.resize(static_cast<std::size_t>(n + 1), perfColumns_[1]);
        capColumns_.resize(static_cast<std::size_t>(n + 1), capColumns_[1]);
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
            SetColLimits(k, caption, powerUnits_, 0, mapHigh, powerFormat_);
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
        const bool locked = chiller_->DataLock() == 2;
        for (int row : {0, 1, 2, 3}) {
            (*uncInputControl)[row].SetEnabled(!locked);
            (*uncInputControl)[row].SetBackColor(locked ? vbButtonFace : vbWindowBackground);
        }
        for (int row : {13, 14, 15, 16}) {
            (*uncInputControl)[row].SetEnabled(true);
            (*uncInputControl)[row].SetBackColor(vbWindowBackground);
        }
    } catch (const RuntimeError& e) {
        ReportError(e, "frmChiller.SSTab1_Click");
    }
}

void frmChiller::PowerUnitsClick(int row) {
    if (!formReady_) return;
    const int c = (*cboPowerUnits)[row].ListIndex();
    if (c < 0 || c == powerUnitsOnFocus_) return;
    try {
        powerUnitsOnFocus_ = c;
        const ChillerTypeInfo* t = TypeInfo(chillerType_);
        if (!t) return;
        double boxLow = 0, boxHigh = 0, mapHigh = 0;
        PowerScheme(t->nEnergySource, c, powerFormat_, powerUnits_, boxLow, boxHigh, mapHigh);
        for (int k = 1; k < counts_.g_nGridCols; ++k)
            SetColLimits(k, captions_[k], powerUnits_, 0, mapHigh, powerFormat_);
        csPintora& box = (*uncInputControl)[row];
        box.UnitCode(powerUnits_);
        box.Format(powerFormat_);
        box.FormatMetric(powerFormat_);
        box.Limits(boxLow, boxHigh);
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
            2,
            "Min: = " + Format(cnv.ToDisplay(boxLow, powerUnits_), powerFormat_) + " " + caption);
        StatusBar1->SetPanelText(
            3,
            "Max: = " + Format(cnv.ToDisplay(boxHigh, powerUnits_), powerFormat_) + " " + caption);
        lblPerf->Caption("Chiller Performance (" + caption + ")");
        gridPerf->RefreshGrid();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "Problem changing chiller types in: ", vbCritical,
                       "frmChiller.cboPowerUnits_Click()");
    }
}

void frmChiller::InputGotFocus(int row) {
    csPintora& p = (*uncInputControl)[row];
    Try([&] { app::ShowControlStatus(s_.input, *this, p.Min(), p.Max()); });
    if (row == 4) capacityOnFocus_ = p.Value();
    if (row >= 5 && row <= 8) inputOnFocus_ = p.Value();
    if (row >= 4 && row <= 8) focusedInput_ = row;
}

void frmChiller::InputLostFocus(int row) {
    if (row < 4 || row > 8) return;
    const double v = (*uncInputControl)[row].Value();
    auto rescale = [&](app::GridArray& map, double from) {
        if (from == 0) return;  // nothing to scale from: every cell would fail
        for (int k = 1; k < counts_.g_nGridCols; ++k)
            for (int r = 0; r < counts_.g_nGridRows; ++r)
                if (auto cell = CellNumber(map[r][k])) map[r][k] = CStr(*cell * v / from);
    };
    if (row == 4 && static_cast<float>(v) != static_cast<float>(capacityOnFocus_)) {
        rescale(cap_, capacityOnFocus_);
        gridCap->RefreshGrid();
    } else if (row >= 5 && static_cast<float>(v) != static_cast<float>(inputOnFocus_)) {
        fullLoadInput_ = v;
        rescale(perf_, inputOnFocus_);
        gridPerf->RefreshGrid();
    }
    focusedInput_ = -1;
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
            defaultsType_ = static_cast<std::int16_t>(chiller_->ChillerType());
            ShowInputControls();
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "", vbCritical, "frmChiller.cmdChillerTemplate_Click()");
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
        defaultsType_ = static_cast<std::int16_t>(chiller_->ChillerType());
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

bool frmChiller::ValidateGrid(const app::GridArray& map, const std::vector<MapColumnInfo>& cols,
                              DataGrid& grid) {
    for (int k = 0; k < counts_.g_nGridCols; ++k) {
        if (grid.Column(k).Locked) continue;
        const double lo = app::ParseNumber(cols[k].MinText), hi = app::ParseNumber(cols[k].MaxText);
        for (int r = 0; r < counts_.g_nGridRows; ++r) {
            const auto v = CellNumber(map[r][k]);
            if (!v || *v < lo || *v > hi) return false;
        }
    }
    return true;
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
        for (Control* c : Controls()) {
            auto* p = dynamic_cast<csPintora*>(c);
            if (!p || !p->Visible()) continue;
            if (!p->Validate()) {
                s_.host.MsgBox(message, vbInformation);
                return;
            }
        }
        Try([this] { gridPerf->Update(); });
        Try([this] { gridCap->Update(); });
        if (!ValidateGrid(perf_, perfColumns_, *gridPerf) ||
            !ValidateGrid(cap_, capColumns_, *gridCap)) {
            s_.host.MsgBox(message, vbInformation);
            return;
        }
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
        app::ShowError(s_.host, err, message, vbCritical, "frmChiller.cmdOk_Click()");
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
            if (!perf && chiller_->DataSource() == 3) {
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
        const long source = chiller_->DataSource();
        if (perf ? source != 0 : source == 3) cancel = 1;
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
            app::ShowError(
                s_.host, err, perf ? "Error encountered in: " : "", vbCritical, "",
                perf ? "frmChiller.gridPerf_AfterColEdit()" : "frmChiller.gridCap_AfterColEdit()");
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
            c.OnGotFocus.Connect([this, &c] { powerUnitsOnFocus_ = c.ListIndex(); });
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
            if (tab == 2 && chiller_->DataSource() != 3) MoveFocus(gridPerf);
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
