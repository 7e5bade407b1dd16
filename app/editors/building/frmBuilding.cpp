// The building editor's layout and behaviour: its controls, loading and storing the
// building, the miscellaneous values, OK, Cancel, closing and the events (the lists of
// plants, systems, miscellaneous energy items and meters: BuildingLists.cpp).
#include "app/editors/building/frmBuilding.h"

#include <algorithm>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/building/BuildingShared.h"
#include "app/editors/common/TabKeys.h"
#include "app/editors/common/Try.h"
#include "app/editors/common/Usable.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/SaveFault.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using building::Chosen;
using building::kMeterNumber;
using building::kUnitKw;
using controls::csPintora;
using items::BuildingObject;

namespace {
// Builds the building form, loads a building into it, and checks and saves the entries on OK. Edit
// takes or opens the building into bldg_ and shows the form. FormLoad then fills the lists before
// LoadControls selects the building's entries in them. OkClick derives the systems if the plants
// tab is showing, checks the entries, lets UpdateData copy the controls into bldg_ and saves it.
// Leaving the plants tab also derives the systems, with selectedPlants_ holding the ticks of the
// last derivation.
constexpr const char* kMeterCaption[frmBuilding::kMeters] = {
    "Electric",     "Natural Gas",         "Fuel Oil", "Propane", "Remote Hot Water",
    "Remote Steam", "Remote Chilled Water"};
// The heat rate unit is for the peak use of every energy type but Electric, which is given in kW.
constexpr int kUnitHeatRate = 28, kUnitPercent = 61, kUnitArea = 1;
}  // namespace

frmBuilding::frmBuilding(qzt::AppState& s) : ItemEditorFrame(s, "frmBuilding") {
    // The controls come first: the other steps use the pointers set here, and WireEvents walks the
    // list of controls, so one added later would get no status text.
    DeclareControls();
    DeclareRules();
    WireEvents();
    ConnectFormEvents();
}

// Unloading cannot be left to the base class destructor, because this class's own members would be
// gone by then.
frmBuilding::~frmBuilding() { UnloadIfLoaded(); }

void frmBuilding::DeclareControls() {
    Caption("Building Properties").ClientSize(11670, 7590).BorderStyle(3);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 120, 120, 11430, 6480, 4);
    SSTab1->TabsPerRow(4);
    // The order gives the tab numbers tested throughout: 0 Plants, 1 Systems, 2 Misc. Energy and 3
    // Meters.
    const char* captions[] = {"Plants", "Systems", "Misc. Energy", "Meters"};
    for (int t = 0; t < 4; ++t) SSTab1->TabCaption(t, captions[t]);

    // Plants.
    auto& gen = Add<Frame>("fraGeneral", 240, 480, 10920, 900).In(*SSTab1, 0);
    gen.Caption("General");
    Add<Label>("lblName", 240, 390, 1500, 255).Caption("Building Name:").In(gen);
    txtName = &Add<TextBox>("txtName", 1800, 360, 4500, 315).In(gen);
    txtName->MaxLength(32);
    txtName->SetTag("Building Name");
    Add<Label>("lblPlants", 240, 1560, 4000, 255)
        .Caption("Plants Included in Building")
        .In(*SSTab1, 0);
    lstPlants = &Add<ListBox>("lstPlants", 240, 1860, 10920, 4380).In(*SSTab1, 0);
    // Style 1 gives each entry a check box, so Selected means ticked in this list.
    lstPlants->Style(1);

    // Systems.
    Add<Label>("lblSystems", 240, 480, 4200, 255)
        .Caption("Systems In Current Project")
        .In(*SSTab1, 1);
    List1 = &Add<ListBox>("List1", 240, 780, 4200, 5400).In(*SSTab1, 1);
    // Lets the user pick several systems at once, which is why AddClick goes through the whole
    // list.
    List1->MultiSelect(2);
    List1->SetTag("Systems in the current project");
    cmdAdd =
        &Add<CommandButton>("cmdAdd", 4680, 2400, 1800, 375).Caption("Add    >>>").In(*SSTab1, 1);
    cmdAdd->SetTag("Include the selected systems in the building");
    // Add and Remove start disabled and are enabled by the lists' click handlers once something is
    // selected.
    cmdAdd->SetEnabled(false);
    cmdRemove = &Add<CommandButton>("cmdRemove", 4680, 3000, 1800, 375)
                     .Caption("Remove       <<<")
                     .In(*SSTab1, 1);
    cmdRemove->SetTag("Remove the selected systems from the building");
    cmdRemove->SetEnabled(false);
    Add<Label>("lblIncluded", 6720, 480, 4440, 255)
        .Caption("Systems Included In This Building")
        .In(*SSTab1, 1);
    SystemList = &Add<MultiplierList>("SystemList", 6720, 780, 4440, 5400).In(*SSTab1, 1);
    SystemList->SetTag("Systems included in this building");

    // Miscellaneous energy.
    auto& misc = Add<Frame>("Frame1", 240, 480, 10920, 5760).In(*SSTab1, 2);
    const char* heads[] = {"Name", "Energy or Fuel Type", "Peak Use", "Schedule"};
    const int headLeft[] = {600, 3120, 5280, 7560};
    for (int h = 0; h < 4; ++h)
        Add<Label>(std::string("lblMiscHead") + std::to_string(h), headLeft[h], 240, 1900, 255)
            .Caption(heads[h])
            .In(misc);
    // The same index in each of these six arrays makes up one row of the tab.
    chkMEUsed = &AddArray<CheckBox>("chkMEUsed");
    txtMEName = &AddArray<TextBox>("txtMEName");
    cboMEType = &AddArray<ComboBox>("cboMEType");
    csuMEMaxPower = &AddArray<csPintora>("csuMEMaxPower");
    cboMESchedule = &AddArray<ComboBox>("cboMESchedule");
    cmdEdit = &AddArray<CommandButton>("cmdEdit");
    for (int i = 0; i < kMiscRows; ++i) {
        // Rows are 500 apart, so row 2 starts at 1600.
        const int top = 600 + 500 * i;
        chkMEUsed->Add(i, 240, top + 60, 210, 195).In(misc);
        txtMEName->Add(i, 600, top, 2400, 315)
            .MaxLength(30)
            .In(misc)
            .SetTag("Misc. Energy Item Name");
        // Style 2 allows no typing, so the choice is always one of the entries.
        cboMEType->Add(i, 3120, top, 2040, 315).Style(2).In(misc);
        csPintora& p = csuMEMaxPower->Add(i, 5280, top, 1500, 315);
        p.In(misc);
        p.Format("####0.0");
        p.Max(99999);
        // Matches Electric, the type that ClearRow selects.
        p.UnitCode(kUnitKw);
        cboMESchedule->Add(i, 7560, top, 2400, 315).Style(2).In(misc);
        cmdEdit->Add(i, 10080, top, 720, 315).Caption("Edit").In(misc);
    }

    // Meters and miscellaneous data.
    auto& meters = Add<Frame>("fraMeters", 240, 480, 6600, 4200).In(*SSTab1, 3);
    meters.Caption("Meters");
    cmdEditUtilRate = &AddArray<CommandButton>("cmdEditUtilRate");
    cboUtilityRate = &AddArray<ComboBox>("cboUtilityRate");
    // The row number indexes both the captions and kMeterNumber: row 1 is Natural Gas and stands
    // for meter 3.
    for (int i = 0; i < kMeters; ++i) {
        cmdEditUtilRate->Add(i, 240, 360 + 540 * i, 2400, 375).Caption(kMeterCaption[i]).In(meters);
        cboUtilityRate->Add(i, 2880, 390 + 540 * i, 3480, 315).Style(2).In(meters);
    }
    auto& more = Add<Frame>("fraMisc", 7080, 480, 4080, 2400).In(*SSTab1, 3);
    more.Caption("Miscellaneous Data");
    // Adds one label and its value box. The limits given here are the ones DeclareRules has
    // checked at OK, such as 5 to 100 for the power factor.
    auto box = [&](const char* label, const char* name, int top, int unit, double min, double max,
                   const char* format) -> csPintora& {
        Add<Label>(std::string("lbl") + name, 120, top, 2280, 450).Caption(label).In(more);
        csPintora& p = Add<csPintora>(name, 2400, top, 1200, 315);
        p.In(more);
        p.UnitCode(unit);
        p.Min(min);
        p.Max(max);
        p.Format(format);
        p.FormatMetric(format);
        return p;
    };
    csuBldgPowerFactor = &box("Average Building Power Factor", "csuBldgPowerFactor", 360,
                              kUnitPercent, 5, 100, "##0.00");
    csuElecGenEff = &box("Source Electric Generating Efficiency", "csuElecGenEff", 1020,
                         kUnitPercent, 5, 100, "##0.00");
    csuAddBldgFlArea =
        &box("Additional Floor Area", "csuAddBldgFlArea", 1680, kUnitArea, 0, 1000000, "######0.0");

    DeclareButtons(6840, 6720, 1500, 1620, "&Help");
    DeclareStatusBar(7230, 11670, 360, {5000, 3000, 3000});
}

void frmBuilding::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    try {
        // An object handed in goes before the index, which is then ignored.
        if (object) {
            TakeItem(bldg_, object, "The building editor edits buildings only");
        } else if (index > 0) {
            dataIndex_ = index;
        }
        // Only without an object is one opened here: an index other than 0 loads that building,
        // and 0 makes a new one.
        if (!bldg_) {
            const bool ok =
                OpenItem<BuildingObject>(bldg_, items::catBuilding, [this](BuildingObject& b) {
                    return dataIndex_ != 0 ? b.Load(items::bpGeneral | items::bpData,
                                                    static_cast<std::int16_t>(dataIndex_))
                                           : b.New();
                });
            // The form is not shown without a building, since FormLoad uses bldg_ untested.
            if (!ok) {
                OpenFailed(bldg_, "Failed to load the Building");
                return;
            }
        }
        // Keeps the error raised during a save, so that OkClick can tell a name conflict from
        // other failures.
        bldg_->OnError.Connect([this](const ErrorEventArgs& e) { saveError_ = e; });
        // A modeless form returns at once, so the building has to live on in bldg_ after this
        // call.
        Show(vbModeless, parentForm_);
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "Edit");
    }
}

void frmBuilding::FormLoad() {
    try {
        // Until FormActivate sets this, TabClick ignores tab changes, including the one made
        // further down.
        activated_ = false;
        app::AttachUnitConverter(s_.input, *this);
        Try([this] { app::CenterForm(*this); });
        txtName->Text(bldg_->General().Name());
        HoldOpener();
        // The lists must be filled before LoadControls, which finds plants and rates by their item
        // data and takes the system names from the cache made here.
        LoadAirSystems();
        LoadPlants();
        LoadUtilityRateCombos();
        PrepareMiscRows();
        LoadControls();
        // The ticks just loaded count as derived, so leaving the plants tab without a change keeps
        // the stored systems and multipliers.
        selectedPlants_.clear();
        for (const PlantEntry& e : PlantEntries())
            if (e.ticked) selectedPlants_.push_back(e.plant);
        SSTab1->Tab(0);
        // Fills the table from the stored rows, so MultiplierChange has units to put back before
        // any derivation. A stored multiplier of 4 goes into one sum, the others stay 0, and
        // Units() gives 4.
        served_.clear();
        for (long k = 1; k <= SystemList->ListCount(); ++k) {
            ServedSystem s;
            s.system.index = static_cast<int>(SystemList->ItemData(k));
            s.chilledWaterUnits = SystemList->Multiplier(k);
            served_.push_back(s);
        }
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "Form_Load");
    }
}

void frmBuilding::FormActivate() {
    // A form can be activated many times, but only the first time sets the focus, so coming back
    // from another window does not move it.
    if (activated_) return;
    activated_ = true;
    Try([this] {
        FocusFirst(SSTab1->Tab());
        s_.host.Screen().SetMousePointer(vbDefault);
    });
}

void frmBuilding::FocusFirst(int tab) {
    // One help topic for each tab, in tab order. The clamp below keeps the index within the four.
    static constexpr long kTopics[] = {75100, 75300, 75400, 75500};
    Control* first = tab == 0   ? static_cast<Control*>(txtName)
                     : tab == 1 ? static_cast<Control*>(List1)
                     : tab == 2 ? static_cast<Control*>(&(*chkMEUsed)[0])
                                : static_cast<Control*>(&(*cboUtilityRate)[0]);
    Try([&] { MoveFocus(first); });
    SSTab1->SetHelpContextID(kTopics[std::clamp(tab, 0, 3)]);
}

void frmBuilding::TabClick(int previous) {
    // Tab changes made while the form loads must neither move the focus nor derive systems from
    // half-filled lists.
    if (!activated_) return;
    try {
        FocusFirst(SSTab1->Tab());
        // The systems depend on the ticks, so they are brought up to date whenever the plants tab
        // is left.
        if (previous == 0) UpdateSystemList();
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "SSTab1_Click");
    }
}

void frmBuilding::LoadControls() {
    auto& d = bldg_->Data();
    txtName->Text(Trim(bldg_->General().Name()));
    // Empty slots hold 0 and are skipped, so a gap does not end the reading.
    for (int i = 1; i <= 100; ++i) {
        const long p = d.PlantIndex(i);
        if (p == 0) continue;
        // A plant that is no longer in the project matches no entry and stays unticked, so the
        // next UpdateData leaves it out.
        for (int k = 0; k < lstPlants->ListCount(); ++k)
            if (lstPlants->ItemData(k) == p) {
                lstPlants->SetSelected(k, true);
                break;
            }
    }
    for (int i = 1; i <= 250; ++i) {
        const int sys = d.SystemIndex(i);
        if (sys == 0) continue;
        auto it = std::find_if(projectSystems_.begin(), projectSystems_.end(),
                               [&](const SystemCoils& c) { return c.index == sys; });
        if (it == projectSystems_.end()) continue;  // no longer in the project
        // A negative stored multiplier is shown as 0.
        SystemList->AddItem(Trim(it->name), false, false, std::max<int>(0, d.SystemMultiplier(i)));
        SystemList->SetItemData(SystemList->NewIndex(), sys);
        if (d.SystemMultiplier(i) == 0) SystemList->SetMultiplier(SystemList->NewIndex(), 0);
    }
    // Slots count from 1 and rows from 0. The order has to be upward, because ticking a row runs
    // AddRow, which clears the row below it and would wipe one already filled.
    for (int k = 1; k <= kMiscRows; ++k) {
        if (!d.MiscUsed(k)) continue;
        const int i = k - 1;
        (*chkMEUsed)[i].Value(1);
        (*txtMEName)[i].Text(d.MiscName(k));
        // The type comes first, then the unit that belongs to it, and the peak use last, so that
        // the stored number is entered in the right unit.
        app::SelectComboByItemData(s_.input, (*cboMEType)[i], ToStored(d.MiscEnergyType(k)), true);
        (*csuMEMaxPower)[i].UnitCode((*cboMEType)[i].ListIndex() == 0 ? kUnitKw : kUnitHeatRate);
        app::SelectComboByItemData(s_.input, (*cboMESchedule)[i], d.MiscSchedule(k), true);
        (*csuMEMaxPower)[i].Value(d.MiscPeakUse(k));
    }
    // A rate missing from the list is not remembered in lastRate_.
    for (int k = 0; k < kMeters; ++k)
        if (app::SelectComboByItemData(s_.input, (*cboUtilityRate)[k], d.MeterRate(kMeterNumber[k]),
                                       true))
            lastRate_[k] = d.MeterRate(kMeterNumber[k]);
    csuBldgPowerFactor->Value(d.PowerFactor());
    csuElecGenEff->Value(d.GeneratingEfficiency());
    csuAddBldgFlArea->Value(d.AdditionalFloorArea());
}

void frmBuilding::UpdateData() {
    auto& d = bldg_->Data();
    bldg_->General().SetName(txtName->Text());
    // Ticked plants are packed into the slots from 1 on. With three ticked, slots 1 to 3 are set
    // and 4 to 100 become 0, so nothing is left over from an earlier choice.
    int n = 0;
    for (int k = 0; k < lstPlants->ListCount(); ++k)
        if (lstPlants->Selected(k) && n < 100)
            d.SetPlantIndex(static_cast<std::int16_t>(lstPlants->ItemData(k)), ++n);
    for (int i = n + 1; i <= 100; ++i) d.SetPlantIndex(0, i);
    // The building has 250 system slots, and further rows are not stored.
    const long rows = std::min<long>(SystemList->ListCount(), 250);
    for (long r = 1; r <= rows; ++r) {
        d.SetSystemIndex(static_cast<std::int16_t>(SystemList->ItemData(r)), static_cast<int>(r));
        d.SetSystemMultiplier(static_cast<std::int16_t>(SystemList->Multiplier(r)),
                              static_cast<int>(r));
    }
    // Clears the slots behind the last row, or systems taken off the list would remain in the
    // building.
    for (long r = rows + 1; r <= 250; ++r) {
        d.SetSystemIndex(0, static_cast<int>(r));
        d.SetSystemMultiplier(0, static_cast<int>(r));
    }
    // Counts the ticked rows and is the slot written next, so the items are stored without gaps.
    int m = 0;
    for (int i = 0; i < kMiscRows; ++i) {
        if ((*chkMEUsed)[i].Value() != 1) continue;
        ++m;
        d.SetMiscUsed(true, m);
        d.SetMiscName((*txtMEName)[i].Text(), m);
        // The combo's item data, 1 to 6, is the stored form of the energy type.
        d.SetMiscEnergyType(KindFromStored<MiscEnergyKind>(Chosen((*cboMEType)[i])), m);
        d.SetMiscPeakUse(static_cast<float>((*csuMEMaxPower)[i].Value()), m);
        d.SetMiscSchedule(static_cast<std::int16_t>(Chosen((*cboMESchedule)[i])), m);
    }
    // Slots without an item return to fixed values, so no old name or schedule stays behind a slot
    // marked unused.
    for (int k = m + 1; k <= kMiscRows; ++k) {
        d.SetMiscUsed(false, k);
        d.SetMiscName("", k);
        d.SetMiscEnergyType(MiscEnergyKind::Electric, k);
        d.SetMiscPeakUse(0, k);
        d.SetMiscSchedule(0, k);
    }
    for (int k = 0; k < kMeters; ++k)
        d.SetMeterRate(static_cast<std::int16_t>(std::max(0L, Chosen((*cboUtilityRate)[k]))),
                       kMeterNumber[k]);
    d.SetPowerFactor(static_cast<float>(csuBldgPowerFactor->Value()));
    d.SetGeneratingEfficiency(static_cast<float>(csuElecGenEff->Value()));
    d.SetAdditionalFloorArea(static_cast<float>(csuAddBldgFlArea->Value()));
}

void frmBuilding::DeclareRules() {
    // Every value box keeps to its limits (a box of a row not in use too: it is stored).
    controls::DeclareValueBoxRules(*this);
}

void frmBuilding::OkClick() {
    try {
        // OK on the plants tab derives the systems first, so saved plants and systems agree.
        if (SSTab1->Tab() == 0) UpdateSystemList();
        // Tested after the derivation, since plants just ticked may supply the first systems.
        if (SystemList->ListCount() == 0) {
            s_.host.MsgBox("At least one system must be selected for the building", vbOKOnly,
                           "Building Error");
            SSTab1->Tab(1);
            return;
        }
        // A checked row needs a real schedule: "none", the create-new entry and no entry
        // would each store a schedule that does not exist.
        bool first = true;
        // Goes through all the rows so that each one without a schedule turns red, while the
        // message appears only once.
        for (int i = 0; i < kMiscRows; ++i) {
            if ((*chkMEUsed)[i].Value() != 1) continue;
            if (Chosen((*cboMESchedule)[i]) > 0) continue;
            if (first) {
                s_.host.MsgBox(
                    "A Schedule must be specified for each selected Misc. Electric item.", vbOKOnly,
                    "Building Error");
                first = false;
            }
            (*cboMESchedule)[i].SetBackColor(vbRed);
        }
        // first is false once a row has failed, and the user is taken to the tab with the red
        // boxes.
        if (!first) {
            SSTab1->Tab(2);
            return;
        }
        if ((*cboUtilityRate)[0].ListIndex() <= 0 || Chosen((*cboUtilityRate)[0]) <= 0) {
            s_.host.MsgBox("An Electric Meter must be specified.", vbOKOnly, "Building Error");
            (*cboUtilityRate)[0].SetBackColor(vbRed);
            SSTab1->Tab(3);
            return;
        }
        // The value boxes' rules, judged by the form; a refusal shows the tab of the first
        // refused box with the focus on it.
        if (!app::CheckFormForOK(s_.input, *this, {}, [this] {
                s_.host.MsgBox(
                    "One or more invalid values have been entered.\r\nPlease fix all "
                    "controls with a red background",
                    vbInformation, "Building Error");
            }))
            return;
        try {
            // Runs only after all the checks have passed, so refused entries are not copied into
            // the building here. The name is the exception, as it is written while the user types.
            UpdateData();
        } catch (const RuntimeError& e) {
            // A half-written building is never saved.
            ShowUnexpected(e, "UpdateData");
            return;
        }
        // Forgets the error of an earlier attempt, so that what is found after the save belongs to
        // this one.
        saveError_.reset();
        // This branch does not save but goes on to close the form like a successful OK.
        if (GivingUp()) {
            s_.host.MsgBox("Giving up on saving this Building", vbOKOnly, "");
        } else if (!StoreItem(
                       [this] { return bldg_->Save(items::bpGeneral | items::bpData, 0); })) {
            // Only a name conflict is worth the advice to rename: any other failure (a full
            // disk, a locked file) is shown with its own number and description.
            if (saveError_ && saveError_->Number != items::errItemNameConflict)
                qzt::ShowSaveErrorReport(s_.host, *saveError_, "Could not save the Building.");
            else
                s_.host.MsgBox(
                    "The most likely reason for failure to save the Building\r\nis a name "
                    "conflict with an existing Building.\r\nTry changing the name of the "
                    "Building.",
                    vbInformation, "");
            // The form stays open with its entries, so the user can change them and try again.
            return;
        }
        // Reached only after a save or on giving up; each failed check above has returned.
        CloseAfterOk();
        RestorePointer();
    } catch (const RuntimeError& e) {
        ShowUnexpected(e, "cmdOK_Click");
    }
}

void frmBuilding::CancelClick() {
    CancelAndClose();
    RestorePointer();
}

void frmBuilding::FormUnload() {
    Try([this] { ReleaseOpener(); });
    // Done on every way of closing, whether the building was saved or not.
    CloseDatabaseOf(bldg_.get());
    Try([this] {
        // The main window is refreshed only if it opened this form and the edit was not cancelled.
        // It gets the building's index after a save and 0 otherwise.
        if (!cancelled_ && OpenedFromMainWindow() && bldg_)
            qzt::RefreshAfterEdit(s_, items::catBuilding, saved_ ? bldg_->Index() : 0);
    });
}

// ---- events ----

void frmBuilding::WireEvents() {
    // Keeps the name in the building and the window title in step with the box. The test allows
    // for text set while there is no building.
    txtName->OnChange.Connect([this] {
        Try([this] {
            if (bldg_) bldg_->General().SetName(txtName->Text());
            Caption("Building Properties - [" + Trim(txtName->Text()) + "]");
        });
    });
    txtName->OnGotFocus.Connect([this] {
        txtName->SelectAll();
        ShowStatus(*txtName);
    });
    // The name box comes first on its tab, so Shift+Tab goes back to Help. With the handler of
    // cmdHelp this closes the circle of focus.
    txtName->OnLostFocus.Connect([this] {
        if (IsShiftTabPressed(*this)) Try([this] { MoveFocus(cmdHelp); });
    });
    // Shows status text for the other controls that take the focus. Text boxes are left to the
    // next loop.
    for (Control* c : Controls())
        if (c != cmdCancel && c->CanFocus() && !dynamic_cast<TextBox*>(c) &&
            !(c->InArray() && c->Name() == "cmdEditUtilRate"))
            c->OnGotFocus.Connect([this, c] { ShowStatus(*c); });
    // txtName is left out because its own handler above already shows its status.
    for (Control* c : Controls())
        if (auto* t = dynamic_cast<TextBox*>(c); t && t != txtName)
            t->OnGotFocus.Connect([this, t] { ShowStatus(*t); });
    // The plant list ends its tab, so Tab goes on to the buttons. SystemList and csuAddBldgFlArea
    // do the same for theirs.
    lstPlants->OnLostFocus.Connect([this] {
        if (IsTabPressed(*this)) Try([this] { MoveFocus(cmdOK); });
    });
    SystemList->OnLostFocus.Connect([this] {
        if (IsTabPressed(*this)) Try([this] { MoveFocus(cmdOK); });
    });
    List1->OnLostFocus.Connect([this] {
        if (IsShiftTabPressed(*this)) Try([this] { MoveFocus(cmdHelp); });
    });
    csuAddBldgFlArea->OnLostFocus.Connect([this] {
        if (IsTabPressed(*this)) Try([this] { MoveFocus(cmdOK); });
    });
    // Tab from the last button returns to the first control of the tab in view.
    cmdHelp->OnLostFocus.Connect([this] {
        if (IsTabPressed(*this)) FocusFirst(SSTab1->Tab());
    });
    cmdOK->OnLostFocus.Connect([this] {
        // Shift+Tab from OK goes back to the last control of the current tab, the reverse of the
        // Tab handlers above.
        if (!IsShiftTabPressed(*this)) return;
        Try([this] {
            switch (SSTab1->Tab()) {
                case 0:
                    MoveFocus(lstPlants);
                    break;
                case 1:
                    MoveFocus(SystemList);
                    break;
                case 2: {
                    int last = -1;
                    // Searches from the bottom for the last row in use and goes to its Edit
                    // button. With no row in use the Edit buttons are disabled, so the first check
                    // box takes the focus.
                    for (int i = kMiscRows - 1; i >= 0 && last < 0; --i)
                        if ((*chkMEUsed)[i].Value() == 1) last = i;
                    MoveFocus(last >= 0 ? static_cast<Control*>(&(*cmdEdit)[last])
                                        : static_cast<Control*>(&(*chkMEUsed)[0]));
                    break;
                }
                default:
                    MoveFocus(csuAddBldgFlArea);
            }
        });
    });
    SSTab1->OnTabClick.Connect([this](int previous) { TabClick(previous); });
    List1->OnClick.Connect([this] {
        Try([this] {
            // With 250 rows in the list a selection does not enable Add, since the building has no
            // slot for another system.
            if (List1->SelCount() == 0)
                cmdAdd->SetEnabled(false);
            else if (SystemList->ListCount() < 250)
                cmdAdd->SetEnabled(true);
        });
    });
    // A double click does what the button does, and so only while the button is enabled.
    List1->OnDblClick.Connect([this] {
        if (cmdAdd->Enabled()) AddClick();
    });
    SystemList->OnClick.Connect([this] { cmdRemove->SetEnabled(SystemList->SelCount() != 0); });
    SystemList->OnDblClick.Connect([this] {
        if (cmdRemove->Enabled()) RemoveClick();
    });
    SystemList->OnMultiplierChange.Connect(
        [this](long row, int changed) { MultiplierChange(row, changed); });
    cmdAdd->OnClick.Connect([this] { AddClick(); });
    cmdRemove->OnClick.Connect([this] { RemoveClick(); });
    chkMEUsed->OnEach([this](CheckBox& c) {
        c.OnClick.Connect([this, &c] {
            const int i = c.Index();
            // Ignores the changes RemoveRow makes itself. Ticks set by LoadControls do pass, and
            // that is how loaded rows become usable.
            if (removingRow_ || i > miscRows_) return;
            if (c.Value() == 1)
                AddRow(i);
            else
                RemoveRow(i);
        });
        c.OnLostFocus.Connect([this, &c] {
            // Only the first row lies at the edge of the tab. When it is not in use its name box
            // is disabled, so Tab goes straight to OK.
            if (c.Index() != 0) return;
            if (IsShiftTabPressed(*this))
                Try([this] { MoveFocus(cmdHelp); });
            else if (IsTabPressed(*this) && !(*txtMEName)[0].Enabled())
                Try([this] { MoveFocus(cmdOK); });
        });
    });
    cboMEType->OnEach([this](ComboBox& c) {
        // Electric is entry 0 and takes kW. The handler also runs when code selects a type, so a
        // unit has to be set after the type.
        c.OnClick.Connect([this, &c] {
            Try([&] {
                (*csuMEMaxPower)[c.Index()].UnitCode(c.ListIndex() == 0 ? kUnitKw : kUnitHeatRate);
            });
        });
    });
    cboMESchedule->OnEach([this](ComboBox& c) {
        c.OnClick.Connect([this, &c] {
            if (c.BackColor() == vbRed) c.SetBackColor(vbWindowBackground);
            // Entry 1 is the create-new entry. The events flag keeps a selection made by the
            // editor itself from opening the schedule editor.
            if (c.ListIndex() == 1 && s_.input.g_bEventsEnabled) EditSchedule(c.Index());
        });
    });
    cmdEdit->OnEach([this](CommandButton& b) {
        // Tab goes on in the window's order: the next row's box that adds the row follows
        // the last row in use.
        b.OnClick.Connect([this, &b] { EditSchedule(b.Index()); });
    });
    cboUtilityRate->OnEach([this](ComboBox& c) {
        c.OnClick.Connect([this, &c] {
            if (s_.input.g_bEventsEnabled) {
                RateComboClick(c.Index());
            } else {
                // A choice made by the editor itself is remembered, never acted on.
                const long data = Chosen(c);
                // The create-new entry is not remembered here or in RateComboClick, so lastRate_
                // holds a rate or 0 for RateDone to return to.
                if (data != -1) lastRate_[c.Index()] = data;
            }
        });
        c.OnLostFocus.Connect([this, &c] {
            if (c.Index() == 0 && IsShiftTabPressed(*this)) Try([this] { MoveFocus(cmdHelp); });
        });
    });
    cmdEditUtilRate->OnEach([this](CommandButton& b) {
        b.OnClick.Connect([this, &b] {
            const int k = b.Index();
            const ComboBox& c = (*cboUtilityRate)[k];
            // Real rates start at entry 2, and with anything else chosen the editor is opened with
            // 0.
            OpenRateEditor(k, c.ListIndex() >= 2 ? c.ItemData(c.ListIndex()) : 0);
        });
    });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, 75000); }); });
}

void RegisterBuildingEditor(qzt::AppState& s) {
    // The function stored below shares ownership of the slot, so the slot lives as long as that
    // entry. Each call returns the same slot as a plain pointer, which the caller must not delete.
    auto slot = std::make_shared<BuildingEditorSlot>(s);
    s.plugins.editors["Buil"] = [slot] { return slot.get(); };
}

}  // namespace m44::editors
