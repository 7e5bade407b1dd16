// The boiler editor's layout and behaviour: output, input and efficiency, the fuel rule, the
// part-load table, OK, Cancel and closing.
#include "app/editors/plant/frmBoiler.h"

#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/Try.h"
#include "app/editors/plant/PlantFields.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/Resource.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using items::BoilerData;

namespace {
constexpr int kPoints = 11;
// The efficiency's limits (%): the full-load box's row of the table, and the part-load grid
// column's for the points below full load (the grid's first row is the full-load box's).
const items::PlantEditorLimit& Eff() {
    return items::PlantLimitFor(items::PlantLimitPart::Boiler, "csEfficiency");
}
const items::PlantEditorLimit& PointLimit(long row) {
    return row == 0 ? Eff()
                    : items::PlantColumnLimitFor(items::PlantLimitPart::Boiler, "grdPartLoad", 1);
}

bool TableKey(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

frmBoiler::frmBoiler(qzt::AppState& s) : ItemEditorFrame(s, "frmBoiler") {
    cancelled_ = true;  // only a save clears it: the close box cancels as Cancel does
    DeclareControls();
    WireEvents();
    ConnectFormEvents();
}

frmBoiler::~frmBoiler() { UnloadIfLoaded(); }

void frmBoiler::FormActivate() {
    Try([this] { MoveFocus(txtName); });
}

void frmBoiler::DeclareControls() {
    int tab = 0;
    auto ordered = [&tab](Control& c) { c.SetTabIndex(tab++); };
    Caption("Boiler Properties").ClientSize(8400, 5520).BorderStyle(3);
    Add<Label>("lblName", 120, 150, 900, 255).Caption("Name");
    txtName = &Add<TextBox>("txtName", 1080, 120, 3000, 285);
    txtName->MaxLength(30).Text("Sample Boiler");
    txtName->SetTag("Boiler Name");
    ordered(*txtName);

    auto& full = Add<Frame>("fraFullLoad", 120, 540, 4200, 3000);
    full.Caption("Boiler Full Load Data");
    int top = 300;
    auto pintora = [&](const char* name, const char* caption, const char* status) -> csPintora& {
        Add<Label>(std::string("lbl") + name, 120, top + 30, 1900, 255).Caption(caption).In(full);
        csPintora& p = Add<csPintora>(name, 2040, top, 1400, 285);
        p.In(full);
        p.SetTag(status);
        ordered(p);
        top += 420;
        return p;
    };
    csGrossOutput = &pintora("csGrossOutput", "Gross Output", "Boiler Gross Output");
    csEnergyInput = &pintora("csEnergyInput", "Energy Input", "Boiler Energy Input");
    csEfficiency = &pintora("csEfficiency", "Overall Efficiency", "Overall Boiler Efficiency");
    Add<Label>("lblFuelType", 120, top + 30, 1900, 255).Caption("Fuel or Energy Type").In(full);
    cboFuelType = &Add<ComboBox>("cboFuelType", 2040, top, 2000, 315).In(full);
    cboFuelType->SetTag("Fuel or Energy Type");
    cboFuelType->EntriesOnly("Choose one of the listed fuel types.");
    ordered(*cboFuelType);
    top += 420;
    csAccessories = &pintora("csAccessories", "Boiler Accessories", "Boiler Accessories Power");
    csHotWaterFlow = &pintora("csHotWaterFlow", "Hot Water Flow Rate", "Hot Water Flow Rate");

    fraPartLoadModel = &Add<Frame>("fraPartLoadModel", 120, 3660, 4200, 900);
    fraPartLoadModel->Caption("Part Load Model");
    optPartLoadModel = &AddArray<OptionButton>("optPartLoadModel");
    optPartLoadModel->Add(0, 240, 270, 3600, 255)
        .Caption("Constant Efficiency")
        .In(*fraPartLoadModel)
        .SetTag("Part Load Model");
    optPartLoadModel->Add(1, 240, 570, 3600, 255)
        .Caption("Part Load Curve")
        .In(*fraPartLoadModel)
        .SetTag("Part Load Model");
    ordered((*optPartLoadModel)[0]);
    ordered((*optPartLoadModel)[1]);

    Add<Label>("lblPartLoad", 4500, 240, 3700, 255).Caption("Part Load Performance");
    grdPartLoad = &Add<DataGrid>("grdPartLoad", 4500, 540, 3700, 4020);
    grdPartLoad->DataMode(dbgUnboundAp);
    grdPartLoad->RecordSelectors(false);
    ordered(*grdPartLoad);

    DeclareButtons(3960, 4740, 1335, 1440, "&Help");
    for (Control* c : {cmdOK, cmdCancel, cmdHelp}) ordered(*c);
    DeclareStatusBar(5220, 8400, 300, {4710, 2500, 2500});
}

void frmBoiler::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    boiler_.reset();
    if (object) {
        TakeItem(boiler_, object, "The boiler editor edits boilers only");
    } else {
        if (index != 0) index_ = index;
        const bool ok = OpenItem<BoilerData>(boiler_, 16, [this](BoilerData& b) {
            return index_ != 0 ? b.Load(static_cast<std::int16_t>(index_)) : b.New();
        });
        if (!ok) {
            OpenFailed(boiler_, Res(303));
            return;
        }
        if (index_ == 0) SizeNewFlow();
    }
    ReportSaveErrors(*boiler_,
                     "Could not save the Boiler.\r\nThe most likely reason for this type of "
                     "failure is a name conflict with an existing Boiler. Try changing its name.");
    auto* cb = PlantCallbacksOf(parentForm_);
    Show(cb && cb->OpensChildrenModally() ? vbModal : vbModeless, parentForm_);
}

void frmBoiler::FormLoad() {
    loading_ = true;
    try {
        s_.input.NewResource();
        app::AttachUnitConverter(s_.input, *this);
        HoldOpener();
        Try([this] { app::CenterForm(*this); });
        SetupPintora(*csGrossOutput, items::PlantLimitPart::Boiler, "#####0.0");
        SetupPintora(*csEnergyInput, items::PlantLimitPart::Boiler, "#####0.0");
        SetupPintora(*csEfficiency, items::PlantLimitPart::Boiler, "##0.0");
        SetupPintora(*csAccessories, items::PlantLimitPart::Boiler, "#0.00");
        SetupPintora(*csHotWaterFlow, items::PlantLimitPart::Boiler, "#####0.0");
        cboFuelType->Clear();
        for (int code = 3; code <= 6; ++code) {
            cboFuelType->AddItem(Res(291 + code));
            cboFuelType->SetItemData(cboFuelType->NewIndex(), code);
        }
        grdPartLoad->ClearColumns();
        const int width = grdPartLoad->Width() / 2 - 5;
        GridColumn& c0 = grdPartLoad->AddColumn(Res(300), width);
        c0.Alignment = 2;
        c0.Locked = true;
        c0.BackColor = vbMenuBar;
        c0.NumberFormat = "#0.0";
        GridColumn& c1 = grdPartLoad->AddColumn(Res(301), width);
        c1.Alignment = 2;
        c1.FetchStyle = true;
        c1.NumberFormat = "#0.0";
        grdPartLoad->RowHeight(grdPartLoad->Height() / 13);
        grdPartLoad->HeaderHeight(grdPartLoad->Height() / 13);
        grdPartLoad->ColumnsChanged();
        Find("lblPartLoad")->SetCaption(Res(330));
        counts_.g_nGridRows = kPoints;
        counts_.g_nGridCols = 2;
        table_.assign(kPoints, std::vector<std::optional<std::string>>(2));
        for (int r = 0; r < kPoints; ++r) table_[r][0] = std::to_string(100 - 10 * r);
        LoadBoilerForm();
    } catch (const RuntimeError& e) {
        s_.host.MsgBox("Error: " + std::to_string(e.Number()) + " " + e.Description(), vbOKOnly);
    }
    loading_ = false;
}

bool frmBoiler::Constant() const { return (*optPartLoadModel)[0].Value(); }

void frmBoiler::LoadBoilerForm() {
    BoilerData& b = *boiler_;
    txtName->Text(b.Name());
    csEfficiency->Value(b.Efficiency(1));
    csGrossOutput->Value(b.GrossOutput());
    csEnergyInput->Value(b.EnergyInput());
    csAccessories->Value(b.AccessoriesKw());
    app::SelectComboByItemData(s_.input, *cboFuelType, ToStored(b.FuelType()), false);
    csHotWaterFlow->Value(b.HotWaterFlow());
    const bool constant = b.PartLoadModel() == BoilerPartLoadModel::ConstantEfficiency;
    (*optPartLoadModel)[constant ? 0 : 1].Value(true);
    for (int p = 1; p <= kPoints; ++p) table_[p - 1][1] = CStr(b.Efficiency(p));
    grdPartLoad->ApproxCount(kPoints);
    LockTable(constant);
    FuelTypeRule();
    // A value stored past its box's limits (by another program) shows refused; the table's
    // cells are painted so as they are drawn.
    controls::ShowStoredValuesRefused(*this);
}

void frmBoiler::LockTable(bool constant) {
    GridColumn& c = grdPartLoad->Column(1);
    c.Locked = constant;
    c.BackColor = constant ? vbMenuBar : vbWhite;
    grdPartLoad->ColumnsChanged();
    grdPartLoad->RefreshGrid();
}

void frmBoiler::FuelTypeRule() {
    const int i = cboFuelType->ListIndex();
    const bool fixed = RunsAtOneEfficiency(
        i < 0 ? boiler_->FuelType() : KindFromStored<PlantFuel>(cboFuelType->ItemData(i)));
    if (fixed && !Constant()) (*optPartLoadModel)[0].Value(true);
    fraPartLoadModel->SetEnabled(!fixed);
    (*optPartLoadModel)[0].SetEnabled(!fixed);
    (*optPartLoadModel)[1].SetEnabled(!fixed);
}

void frmBoiler::ChooseConstant() {
    if (loading_) return;
    Try([this] { grdPartLoad->Update(); });
    auto& curve = keptCurve_.emplace();
    for (int r = 0; r < kPoints; ++r) curve.push_back(table_[r][1]);
    const std::string eff = CStr(csEfficiency->Value());
    for (int r = 0; r < kPoints; ++r) table_[r][1] = eff;
    LockTable(true);
}

void frmBoiler::ChooseCurve() {
    if (loading_) return;
    // Back from a constant efficiency, the curve is the one the user left; its full-load
    // point is the efficiency as it stands now.
    if (keptCurve_) {
        for (int r = 1; r < kPoints && r < static_cast<int>(keptCurve_->size()); ++r)
            table_[r][1] = (*keptCurve_)[static_cast<size_t>(r)];
        table_[0][1] = CStr(csEfficiency->Value());
    }
    LockTable(false);
}

// A new boiler's flow carries its output at the coil temperature difference of the loop it
// is made for (the opening plant's, else a new hot-water plant's): Q = 500 x gpm x dT, in
// Btu/h, gpm and °F, as the plant simulation takes the water's heat.
void frmBoiler::SizeNewFlow() {
    const IPlantChildCallbacks* cb = PlantCallbacksOf(parentForm_);
    const float opener = cb ? cb->HotWaterCoilDeltaT() : 0.0f;
    const double dT = opener > 0 ? opener : kNewHotWaterCoilDeltaT;
    BoilerData& b = *boiler_;
    b.SetHotWaterFlow(static_cast<float>(b.GrossOutput() * 1000.0 / (500.0 * dT)));
}

// The hot-water flow is sized for the output at the boiler's temperature rise: a larger or
// smaller boiler of the same kind keeps that rise, as the chiller editor keeps its flows per
// ton, so a 500 MBH boiler does not keep the flow of a 5,000 MBH one.
void frmBoiler::ScaleFlowWithOutput() {
    const double output = csGrossOutput->Value();
    if (outputAtFocus_ <= 0 || static_cast<float>(output) == outputAtFocus_) return;
    // Kept within the field's range: a boiler far smaller than its kind's is given the
    // least flow the field takes, never one that refuses the boiler.
    const double flow = csHotWaterFlow->Value() * output / outputAtFocus_;
    const double low = csHotWaterFlow->Min(), high = csHotWaterFlow->Max();
    csHotWaterFlow->Value(high > low ? std::clamp(flow, low, high) : flow);
}

// What a gross output leaving its field derives: the energy input when the output changed
// and an efficiency is there to keep, else the efficiency.
std::string frmBoiler::AfterOutput() const {
    const bool changed = static_cast<float>(csGrossOutput->Value()) != outputAtFocus_;
    return changed && csEfficiency->Value() != 0 ? "EnergyInput" : "Efficiency";
}

void frmBoiler::RefreshGrid(const std::string& what) {
    const double output = csGrossOutput->Value();
    if (what == "Efficiency") {
        const double input = csEnergyInput->Value();
        csEfficiency->Value(input != 0 ? output * 100.0 / input : 0.0);
    } else if (what == "EnergyInput") {
        const double eff = csEfficiency->Value();
        csEnergyInput->Value(eff != 0 ? output / (eff * 0.01) : 0.0);
    }
    // A derived efficiency outside 1 to 100 % is shown red at once, judged unrounded.
    const double eff = csEfficiency->Value();
    if (eff < Eff().min || eff > Eff().max)
        csEfficiency->SetBackColor(vbRed);
    else if (csEfficiency->BackColor() == vbRed && TryParseNumber(csEfficiency->Text()))
        csEfficiency->SetBackColor(vbWhite);
    // The full-load cell becomes current without taking the focus from the field.
    Try([this] {
        grdPartLoad->SetFirstRow(0);
        grdPartLoad->SetCol(1);
        grdPartLoad->SetRow(0);
    });
    table_[0][1] = CStr(csEfficiency->Value());
    if (Constant()) {
        // Every point as the field shows it, rounded to its format.
        const std::string shown = csEfficiency->FormatValue(csEfficiency->Value());
        for (int r = 0; r < kPoints; ++r) table_[r][1] = shown;
    } else {
        grdPartLoad->Column(1).Locked = false;
    }
    grdPartLoad->RefreshGrid();
}

void frmBoiler::ShowTableHint() {
    Try([this] {
        if (grdPartLoad->Col() == 0) {
            StatusBar1->SetPanelText(1, Res(306));
            StatusBar1->SetPanelText(2, " ");
            StatusBar1->SetPanelText(3, " ");
        } else {
            StatusBar1->SetPanelText(1, Res(305));
            const long row = std::max(grdPartLoad->AbsoluteRow(), 0L);
            StatusBar1->SetPanelText(2, "Min: " + Format(PointLimit(row).min, "0.0") + "%");
            StatusBar1->SetPanelText(3, "Max: " + Format(PointLimit(row).max, "0.0") + "%");
        }
    });
}

void frmBoiler::WireEvents() {
    txtName->OnChange.Connect(
        [this] { Try([this] { Caption(Res(302) + " - [" + txtName->Text() + "]"); }); });
    txtName->OnKeyPress.Connect([this](int&) {
        if (txtName->Text().size() >= 30) txtName->SetSelStart(0);
    });
    txtName->OnGotFocus.Connect([this] {
        txtName->SelectAll();
        ShowStatus(*txtName);
    });
    txtName->OnLostFocus.Connect([this] { txtName->SetSelStart(0); });
    for (Control* c : Controls())
        if (auto* p = dynamic_cast<csPintora*>(c))
            p->OnGotFocus.Connect([this, p] { ShowStatus(*p); });
    csEnergyInput->OnGotFocus.Connect([this] { csEnergyInput->SelectAll(); });
    // A new gross output keeps the boiler's efficiency and takes the energy input with it (a
    // smaller boiler of the same kind); a new energy input gives the efficiency.
    csGrossOutput->OnGotFocus.Connect(
        [this] { outputAtFocus_ = static_cast<float>(csGrossOutput->Value()); });
    csGrossOutput->OnLostFocus.Connect([this] {
        Try([this] {
            ScaleFlowWithOutput();
            RefreshGrid(AfterOutput());
        });
    });
    csEnergyInput->OnLostFocus.Connect([this] { Try([this] { RefreshGrid("Efficiency"); }); });
    csEfficiency->OnGotFocus.Connect(
        [this] { efficiencyAtFocus_ = static_cast<float>(csEfficiency->Value()); });
    csEfficiency->OnLostFocus.Connect([this] {
        if (static_cast<float>(csEfficiency->Value()) != efficiencyAtFocus_)
            Try([this] { RefreshGrid("EnergyInput"); });
    });
    cboFuelType->OnClick.Connect([this] { Try([this] { FuelTypeRule(); }); });
    cboFuelType->OnGotFocus.Connect([this] { ShowStatus(*cboFuelType); });
    (*optPartLoadModel)[0].OnClick.Connect([this] { Try([this] { ChooseConstant(); }); });
    (*optPartLoadModel)[1].OnClick.Connect([this] { Try([this] { ChooseCurve(); }); });

    grdPartLoad->OnClassicRead.Connect([this](const Bookmark& bm, int col, std::string& value) {
        auto cell = app::GetGridCell(counts_, bm, static_cast<std::int16_t>(col), table_);
        value = cell.value_or("");
        if (cell && TryParseNumber(*cell)) value = Format(ParseNumber(*cell), "#0.0");
    });
    grdPartLoad->OnClassicWrite.Connect([this](Bookmark& bm, int col, const std::string& value) {
        if (!app::SetGridCell(counts_, bm, static_cast<std::int16_t>(col), value, table_))
            bm.reset();
    });
    grdPartLoad->OnFetchCellStyle.Connect(
        [this](int, int, const Bookmark& bm, int col, CellStyle& st) {
            if (col != 1) return;
            const long row = app::RowFromBookmark(counts_, bm, 0);
            auto cell = app::GetGridCell(counts_, bm, 1, table_);
            const double v = cell ? ParseNumber(*cell) : 0;
            if (v < PointLimit(row).min || v > PointLimit(row).max)
                st.BackColor = vbRed;
            else
                st.BackColor = row == 0 || Constant() ? vbMenuBar : vbWhite;
            // The full-load point is the overall efficiency: it takes no typing.
            if (row == 0) st.Locked = true;
        });
    grdPartLoad->OnBeforeColUpdate.Connect([this](int col, std::string&, int& cancel) {
        if (col != 1) return;
        const std::string typed = grdPartLoad->ColumnText(1);
        std::string kept;
        for (char c : typed)
            if (TableKey(c)) kept += c;
        // Keys other than digits and "." never reach the cell: typing only such keys
        // leaves it as it was.
        if (kept.empty() && !typed.empty())
            cancel = 1;
        else if (kept != typed)
            grdPartLoad->SetColumnText(1, kept);
    });
    // A typed cell is written back at once, so the table and its colours agree.
    grdPartLoad->OnAfterColEdit.Connect([this](int) { Try([this] { grdPartLoad->Update(); }); });
    grdPartLoad->OnGotFocus.Connect([this] {
        if (grdPartLoad->AbsoluteRow() < 0) Try([this] { grdPartLoad->UserSelectCell(0, 1); });
        ShowTableHint();
    });
    grdPartLoad->OnRowColChange.Connect([this](const Bookmark&, int) {
        if (ActiveControl() == grdPartLoad) ShowTableHint();
    });

    // The table's rule: every efficiency a number inside its range; a refused OK takes the
    // user to the first refused cell.
    DeclareRule({grdPartLoad,
                 [this] { return ValidatePartLoadTable(); },
                 {},
                 [this] {
                     const int r = FirstRefusedPartLoadRow();
                     if (r >= 0) Try([&] { grdPartLoad->UserSelectCell(r, 1); });
                 }});

    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, 110000); }); });
}

int frmBoiler::FirstRefusedPartLoadRow() const {
    for (int r = 0; r < kPoints; ++r) {
        const auto& cell = table_[r][1];
        if (!cell || !TryParseNumber(*cell)) return r;
        const double v = ParseNumber(*cell);
        if (v < PointLimit(r).min || v > PointLimit(r).max) return r;
    }
    return -1;
}

bool frmBoiler::ValidatePartLoadTable() {
    Try([this] { grdPartLoad->Update(); });
    return FirstRefusedPartLoadRow() < 0;
}

bool frmBoiler::BoilerToIDO() {
    try {
        BoilerData& b = *boiler_;
        b.SetName(txtName->Text());
        b.SetGrossOutput(static_cast<float>(csGrossOutput->Value()));
        b.SetEnergyInput(static_cast<float>(csEnergyInput->Value()));
        b.SetAccessoriesKw(static_cast<float>(csAccessories->Value()));
        const int i = cboFuelType->ListIndex();
        if (i >= 0) b.SetFuelType(KindFromStored<PlantFuel>(cboFuelType->ItemData(i)));
        b.SetHotWaterFlow(static_cast<float>(csHotWaterFlow->Value()));
        b.SetPartLoadModel(Constant() ? BoilerPartLoadModel::ConstantEfficiency
                                      : BoilerPartLoadModel::PartLoadCurve);
        for (int p = 1; p <= kPoints; ++p)
            b.SetEfficiency(static_cast<float>(ParseNumber(table_[p - 1][1].value_or("0"))), p);
        return true;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "", vbCritical, "Boiler Properties");
        return false;
    }
}

void frmBoiler::OkClick() {
    MousePointerScope busy(s_.host.Screen());
    try {
        // Enter presses OK without the focused field losing the focus: its derivation runs
        // here, so that the table and the stored input agree with what the field shows.
        Control* focused = ActiveControl();
        if (focused == csGrossOutput)
            RefreshGrid(AfterOutput());
        else if (focused == csEnergyInput)
            RefreshGrid("Efficiency");
        else if (focused == csEfficiency &&
                 static_cast<float>(csEfficiency->Value()) != efficiencyAtFocus_)
            RefreshGrid("EnergyInput");
        const std::string message = Res(291) + Res(292);
        // The efficiency derived from output and input is judged unrounded: 0.96 % shows as
        // "1.0", which the box alone would pass (and then store as 1 %).
        const double efficiency = csEfficiency->Value();
        const bool efficiencyInRange = efficiency >= Eff().min && efficiency <= Eff().max;
        for (csPintora* p :
             {csGrossOutput, csEnergyInput, csEfficiency, csAccessories, csHotWaterFlow}) {
            if (!p->Validate()) {
                s_.host.Screen().SetMousePointer(vbDefault);
                s_.host.MsgBox(message, vbOKOnly);
                Try([&] { MoveFocus(p); });
                return;
            }
            if (p == csEfficiency && !efficiencyInRange) {
                csEfficiency->Value(efficiency);
                csEfficiency->SetBackColor(vbRed);
                s_.host.Screen().SetMousePointer(vbDefault);
                s_.host.MsgBox(message, vbOKOnly);
                // The input is what no longer matches the output.
                Try([&] { MoveFocus(csEnergyInput); });
                return;
            }
        }
        const bool valid = app::CheckFormForOK(s_.input, *this, {}, [&] {
            s_.host.Screen().SetMousePointer(vbDefault);
            s_.host.MsgBox(message, vbOKOnly);
        });
        if (!valid) return;
        if (!BoilerToIDO()) return;
        if (GivingUp())
            s_.host.MsgBox(Res(293), vbOKOnly);
        else if (!StoreItem([this] { return boiler_->Save(); }))
            return;
        cancelled_ = !saved_;
        CloseAfterOk();
    } catch (const RuntimeError&) {
    }
}

void frmBoiler::CancelClick() { CancelAndClose(); }

void frmBoiler::CancelMe() { CancelClick(); }

void frmBoiler::FormUnload() {
    Try([this] { ReleaseOpener(); });
    CloseDatabaseOf(boiler_.get());
    // Only a save reports the boiler; Cancel and the close box report an empty name.
    const bool saved = saved_ && boiler_;
    const std::string name = saved ? boiler_->Name() : std::string();
    const std::int16_t index = saved ? boiler_->Index() : std::int16_t{0};
    Try([&] {
        if (OpenedFromMainWindow()) {
            if (saved) qzt::RefreshAfterEdit(s_, 16, index);
            return;
        }
        IPlantChildCallbacks* cb = PlantCallbacksOf(parentForm_);
        if (!cb) return;
        if (cb->OpensChildrenModally())
            cb->WSHPAuxBoilerDone(name, index);
        else
            cb->BoilerDone(name, index);
    });
}

}  // namespace m44::editors
