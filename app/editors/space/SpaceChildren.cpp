// The space editor's event wiring and its child editors: edit buttons, schedule buttons,
// the one-schedule-editor rule and the done-callbacks.
#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

// Connects the form's buttons and tab strip, then hands each group of controls to its own wiring
// method. Handlers capture this and look up the working copy when they run, so they act on
// whatever m_SpaceStruct holds at that moment rather than at wiring time.
void frmSpace::WireEvents() {
    SSTab1->OnTabClick.Connect([this](int previous) { TabSwitch(previous); });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { qzt::ShowHelp(s_, 50000); });
    WireGeneralEvents();
    WireInternalsEvents();
    WireRowEvents();
    WireFloorEvents();
}

void frmSpace::WireGeneralEvents() {
    txtName->OnChange.Connect([this] { NameChange(); });
    txtName->OnGotFocus.Connect([this] {
        txtName->SelectAll();
        // The widest name the box takes.
        Status("Input Range: 1 to " + std::to_string(txtName->MaxLength()) + " char(s).");
    });
    txtName->OnLostFocus.Connect([this] {
        // The name is checked when focus leaves, not on each keystroke, since NameChange has
        // already copied each edit into the working copy.
        Try([&] { s_.input.TxtVal().ValidateFixedRangeString(*txtName, true); });
        Status("Ready");
    });
    // Slider and box drive each other. The slider writes its value into the box in display units,
    // and BuildingWeightChange moves the slider with events suppressed, so the check here ends the
    // circle after one pass.
    sldBuildingWt->OnChange.Connect([this] {
        if (!s_.input.g_bEventsEnabled) return;
        Try([&] {
            txtBuildingWt->Text(Format(
                app::ToDisplayUnits(s_.input, static_cast<float>(sldBuildingWt->Value()), 21),
                "##0.0"));
        });
        txtBuildingWt->SetBackColor(vbWhite);
    });
    // Dragging raises scroll events, so the change handlers are run from them and the box follows
    // the slider during the drag.
    sldBuildingWt->OnScroll.Connect([this] { sldBuildingWt->OnChange(); });

    cboSpaceUsage->OnClick.Connect([this] { SpaceUsageClick(); });
    cboOAReq1->OnClick.Connect([this] { OaKindClick(1); });
    cboOAReq2->OnClick.Connect([this] { OaKindClick(2); });
}

// Takes a picked usage into the working copy, applies its rates and undoes the pick if they cannot
// be read. Going from usage 0 to 5 keeps the user's rates and loads those of 5; going back to 0
// unlocks the boxes and restores the kept rates.
void frmSpace::SpaceUsageClick() {
    if (!s_.input.g_bEventsEnabled) return;
    const int i = cboSpaceUsage->ListIndex();
    if (i < 0) return;
    auto& vent = m_SpaceStruct->Ventilation();
    const std::int32_t previous = vent.SpaceUsageID();
    const std::int32_t chosen = cboSpaceUsage->ItemData(i);
    // A usage brings the standard's rates in place of the user's own (User-Defined, 0):
    // those are kept as the user leaves them and put back on the way back. A new space's
    // defaults are no one's rates: choosing User-Defined after a usage then keeps the
    // usage's rates, for the user to adjust.
    constexpr int kUserRates = 100;
    const std::vector<Control*> rates{cboOAReq1, txtOAReq1, cboOAReq2, txtOAReq2};
    // The rates must be kept before ApplySpaceUsage overwrites the controls. Moving from one usage
    // to another keeps nothing, because the rates shown then belong to a usage.
    if (previous == 0 && chosen != 0 && (!newSpaceRates_ || *newSpaceRates_ != OutdoorAirRates()))
        modes_.Keep(kUserRates, rates);
    // The usage goes in first because ApplySpaceUsage reads it from the working copy, not from the
    // combo.
    Try([&] { vent.SetSpaceUsageID(chosen); });
    // A usage whose requirements cannot be read is not taken: the space would be saved
    // naming a usage it does not follow.
    if (!ApplySpaceUsage()) {
        Try([&] { vent.SetSpaceUsageID(previous); });
        ReselectCombo(*cboSpaceUsage, previous);
    } else if (chosen == 0 && previous != 0) {
        // Restoring comes after ApplySpaceUsage, which has by then enabled the controls and shown
        // the values of the usage just left.
        modes_.Restore(kUserRates);
    }
}

void frmSpace::WireInternalsEvents() {
    cmbActLevel->OnClick.Connect([this] { ActivityLevelClick(); });
    cmbSpec->OnClick.Connect([this] { OccupancySpecClick(); });
    // The number tells WattSpecClick which load is meant: 0 overhead, 1 task, 2 equipment. It is
    // also the slot in converted_ that holds that load's last conversion.
    cmbOverheadSpec->OnClick.Connect([this] { WattSpecClick(0); });
    cmbTaskSpec->OnClick.Connect([this] { WattSpecClick(1); });
    cmbElecEqptSpec->OnClick.Connect([this] { WattSpecClick(2); });
    cmbOverheadFixture->OnClick.Connect([this] {
        const int i = cmbOverheadFixture->ListIndex();
        if (!s_.input.g_bEventsEnabled || i < 0) return;
        // Fixture types are stored from 1 and the list counts from 0, so the first entry, index 0,
        // is stored as 1.
        Try([&] { m_SpaceStruct->Lighting().SetFixtureType(static_cast<std::int16_t>(i + 1)); });
    });
    // Ties a schedule combo to the name of the button beside it, so that one loop can wire all the
    // pairs alike.
    struct SchedulePair {
        ComboBox* combo;
        const char* button;
    };
    for (const SchedulePair& p : {SchedulePair{cmbOverheadSchedule, "cmdOverheadSchedule"},
                                  SchedulePair{cmbTaskSchedule, "cmdTaskSchedule"},
                                  SchedulePair{cmbElecEqptSchedule, "cmdElecEqptSchedule"},
                                  SchedulePair{cmbSchedule, "cmdSchedule"},
                                  SchedulePair{cmbMiscSensibleSchedule, "cmdMiscSensibleSchedule"},
                                  SchedulePair{cmbMiscLatentSchedule, "cmdMiscLatentSchedule"}}) {
        // The pointer is copied out because p refers to an element of a temporary list that is
        // gone once the loop ends, while the handlers live on.
        ComboBox* c = p.combo;
        c->OnClick.Connect([this, c] { ScheduleComboClick(*c); });
        c->OnDropDown.Connect([c] { c->SetBackColor(vbWhite); });
        c->OnLostFocus.Connect([this, c] { ScheduleComboLostFocus(*c); });
        Find(p.button)->OnClick.Connect([this, c] { ScheduleButton(*c); });
    }
}

// Wires the wall rows (1 to 8), the roof rows (1 to 4) and the type combos and edit buttons shared
// by those rows. The shared controls act on the current row, so focus has to reach a row before
// they apply to it.
void frmSpace::WireRowEvents() {
    for (int r = 1; r <= 8; ++r) {
        (*cmbExposure)[r].OnClick.Connect([this, r] { WallExposureClick(r); });
        (*cmbExposure)[r].OnGotFocus.Connect([this, r] {
            ShowWallRow(r);
            HideSpinner(*UpDown1);
        });
        (*pnlRow)[r].OnClick.Connect([this, r] { Try([&] { (*cmbExposure)[r].SetFocus(); }); });
    }
    for (int r = 1; r <= 4; ++r) {
        (*cmbRoofExposure)[r].OnClick.Connect([this, r] { RoofExposureClick(r); });
        (*cmbRoofExposure)[r].OnGotFocus.Connect([this, r] {
            ShowRoofRow(r);
            HideSpinner(*UpDown2);
        });
        (*pnlRoofRow)[r].OnClick.Connect(
            [this, r] { Try([&] { (*cmbRoofExposure)[r].SetFocus(); }); });
    }
    for (ComboBox* c : {cmbWallType, cmbWindowType1, cmbWindowType2, cmbShadeType1, cmbShadeType2,
                        cmbDoorType, cmbRoofType, cmbSkylightType}) {
        c->OnClick.Connect([this, c] { TypeComboClick(*c); });
        c->OnDropDown.Connect([c] { c->SetBackColor(vbWhite); });
    }
    // These two look up the current row at the time of the click. The handlers hold copies of
    // them, so they remain usable after this method returns.
    auto wall = [this]() -> const items::SpaceWallExposure& {
        return m_SpaceStruct->WallExposure(m_nCurrentWallRow);
    };
    auto roof = [this]() -> const items::SpaceRoofExposure& {
        return m_SpaceStruct->RoofExposure(m_nCurrentRoofRow);
    };
    // Column 0 means the item has no window column, and EditButton then leaves m_nWindowColumn as
    // it was.
    Find("cmdEditWall")->OnClick.Connect([=, this] { EditButton("Wall", 0, wall().WallType()); });
    Find("cmdEditWindow1")->OnClick.Connect([=, this] {
        EditButton("Wind", 1, wall().WindowType(1));
    });
    Find("cmdEditWindow2")->OnClick.Connect([=, this] {
        EditButton("Wind", 2, wall().WindowType(2));
    });
    Find("cmdEditShade1")->OnClick.Connect([=, this] {
        EditButton("Shad", 1, wall().ShadeType(1));
    });
    Find("cmdEditShade2")->OnClick.Connect([=, this] {
        EditButton("Shad", 2, wall().ShadeType(2));
    });
    Find("cmdEditDoor")->OnClick.Connect([=, this] { EditButton("Door", 0, wall().DoorType()); });
    Find("cmdEditRoof")->OnClick.Connect([=, this] { EditButton("Roof", 0, roof().RoofType()); });
    // A skylight is edited with the window editor, so its result comes back through WindowDone,
    // which tells the two apart by the tab on show.
    Find("cmdEditSkylight")->OnClick.Connect([=, this] {
        EditButton("Wind", 0, roof().SkylightType());
    });
}

void frmSpace::WireFloorEvents() {
    OptCalcFanOn->ForEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            if (!s_.input.g_bEventsEnabled) return;
            // Of the fan options, index 1 means infiltration at all times; another index stores
            // false.
            Try([&] { m_SpaceStruct->Infiltration().SetAtAllTimes(o.Index() == 1); });
        });
    });
    optFloorType->ForEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            // An option can be clicked before a space is attached, and there is then nothing to
            // store.
            if (!m_SpaceStruct) return;
            const int type = o.Index();
            Try([&] {
                auto& fl = m_SpaceStruct->Floor();
                fl.SetFloorType(KindFromStored<FloorType>(type));
                // A change of floor type starts the floor's area again at the area of the whole
                // space. LoadSpaceTab then shows that value.
                fl.SetArea(m_SpaceStruct->FloorArea());
            });
            LoadSpaceTab(5);
            // Frames count from 0 and floor types from 1: type 3 shows frame 2 and hides the other
            // three.
            for (int i = 0; i < 4; ++i) (*Frame4b)[i].SetVisible(i == type - 1);
        });
    });
    for (int p = 1; p <= 2; ++p) {
        optPartitionType[static_cast<size_t>(p)]->ForEach([this, p](OptionButton& o) {
            o.OnClick.Connect([this, p, &o] {
                if (!m_SpaceStruct) return;
                Try([&] {
                    m_SpaceStruct->Partition(p).SetPartitionType(
                        KindFromStored<PartitionType>(o.Index()));
                });
            });
        });
    }
}

// Opens the child editor for an item. Its result arrives later in the matching done-callback,
// which is why the column has to be remembered in a member.
void frmSpace::EditButton(const std::string& prefix, int column, long index) {
    Try([&] {
        // WindowDone and ShadeDone read this column to know which window or shade of the row to
        // update.
        if (column != 0) m_nWindowColumn = column;
        OpenChildEditor(s_, prefix, *this, index);
    });
}

// Opens the editor on the schedule shown in the combo, or on index 0 when nothing is selected.
void frmSpace::ScheduleButton(ComboBox& combo) {
    Try([&] {
        // Focus must move from the button to the combo first: EditActiveSchedule and ScheduleDone
        // find their combo through ActiveControl.
        combo.SetFocus();
        if (combo.ListIndex() != -1)
            EditActiveSchedule();
        else
            OpenChildEditor(s_, "Sche", *this, 0);
    });
}

void frmSpace::EditActiveSchedule() {
    Try([&] {
        // A loaded schedule editor is brought forward instead of opening a second one from here.
        for (Form* f : s_.host.Forms()) {
            if (f->Name() == "frmSchedule" && f->IsLoaded()) {
                s_.host.MsgBox("You can only edit one schedule at a time.", vbExclamation);
                f->Show();
                return;
            }
        }
        // The cast gives null when the active control is not a combo; index 0 is then passed on.
        auto* combo = dynamic_cast<ComboBox*>(ActiveControl());
        long index = 0;
        if (combo && combo->ListIndex() >= 0) index = combo->ItemData(combo->ListIndex());
        OpenChildEditor(s_, "Sche", *this, index);
    });
}

// Ends a schedule edit in one of three ways. An accepted name is selected in the reloaded list, a
// schedule that is not fractional is replaced by "(none)", and an empty name with cancel set puts
// back the schedule the working copy holds.
void frmSpace::ScheduleDone(const std::string& name, bool cancel) {
    std::string accepted = name;
    bool rejected = false;
    if (!cancel) {
        // Type 0 is the fractional one. The start value -1 stays when the name is not found or the
        // query fails, so such a schedule is refused as well.
        int type = -1;
        Try([&] {
            auto d = db::OpenDatabase(s_.input.g_szIndexDb);
            auto rs = d->OpenRecordset(
                "SELECT nScheduleType FROM " + s_.input.IndexTableName(8) + " WHERE szName = ?",
                db::dbOpenSnapshot, 0, {db::Value(Trim(name))});
            if (!rs->Eof()) type = static_cast<int>(rs->Get("nScheduleType").AsLong());
            rs->Close();
            d->Close();
        });
        if (type != 0) {
            s_.host.MsgBox(std::string("The schedule you created or modified is not a fractional "
                                       "schedule. ") +
                               "Any schedule associated with internal heat gains must be a "
                               "fractional " +
                               "schedule.",
                           vbExclamation);
            accepted.clear();
            rejected = true;
        }
    }
    auto* combo = dynamic_cast<ComboBox*>(ActiveControl());
    if (!accepted.empty()) {
        // The list is reloaded before the search, since a schedule just created is not in the old
        // list.
        Try([&] { LoadSpaceTab(1); });
        Try([&] {
            if (!combo) return;
            for (int i = 0; i < combo->ListCount(); ++i)
                if (combo->List(i) == Trim(accepted)) {
                    combo->ListIndex(i);
                    break;
                }
        });
        return;
    }
    long show = 0;
    if (rejected) {
        Try([&] { LoadSpaceTab(1); });
        // The working copy takes "(none)" too, so that OK checks what the user sees.
        Try([&] {
            if (combo) {
                app::SelectComboByItemData(s_.input, *combo, 0, false);
                ScheduleComboClick(*combo);
            }
        });
        return;
    }
    // The combo may still show the entry that opened the editor, so the schedule in use is looked
    // up by comparing the combo with each of the six.
    Try([&] {
        const auto& l = m_SpaceStruct->Lighting();
        const auto& e = m_SpaceStruct->Equipment();
        if (combo == cmbOverheadSchedule) show = l.OverheadSchedule();
        if (combo == cmbTaskSchedule) show = l.TaskSchedule();
        if (combo == cmbElecEqptSchedule) show = e.EquipmentSchedule();
        if (combo == cmbSchedule) show = m_SpaceStruct->People().Schedule();
        if (combo == cmbMiscLatentSchedule) show = e.MiscLatentSchedule();
        if (combo == cmbMiscSensibleSchedule) show = e.MiscSensibleSchedule();
    });
    if (combo) ReselectCombo(*combo, show);
}

// Serves both wall windows and skylights: tab 2 means the current wall row, tab 3 the current roof
// row. A name means the item was accepted; without one the combo goes back to the stored type.
void frmSpace::WindowDone(const std::string& name, std::int16_t index) {
    Try([&] {
        const bool walls = SSTab1->Tab() == 2;
        if (!name.empty()) {
            if (walls) {
                m_SpaceStruct->WallExposure(m_nCurrentWallRow)
                    .SetWindowType(index, m_nWindowColumn);
                // The order matters: the type is stored, the tab is reloaded from the working
                // copy, and then the current row is shown again.
                LoadSpaceTab(2);
                ShowWallRow(m_nCurrentWallRow);
            } else {
                m_SpaceStruct->RoofExposure(m_nCurrentRoofRow).SetSkylightType(index);
                LoadSpaceTab(3);
                ShowRoofRow(m_nCurrentRoofRow);
            }
        } else if (walls) {
            ReselectCombo(
                m_nWindowColumn == 2 ? *cmbWindowType2 : *cmbWindowType1,
                m_SpaceStruct->WallExposure(m_nCurrentWallRow).WindowType(m_nWindowColumn));
        } else if (SSTab1->Tab() == 3) {
            ReselectCombo(*cmbSkylightType,
                          m_SpaceStruct->RoofExposure(m_nCurrentRoofRow).SkylightType());
        }
    });
}

// Works like WindowDone for the shade in the remembered column, with 2 as the second shade and
// other values as the first.
void frmSpace::ShadeDone(const std::string& name, std::int16_t index) {
    Try([&] {
        auto& row = m_SpaceStruct->WallExposure(m_nCurrentWallRow);
        if (!name.empty()) {
            row.SetShadeType(index, m_nWindowColumn);
            LoadSpaceTab(2);
            ShowWallRow(m_nCurrentWallRow);
        } else {
            ReselectCombo(m_nWindowColumn == 2 ? *cmbShadeType2 : *cmbShadeType1,
                          row.ShadeType(m_nWindowColumn));
        }
    });
}

// An accepted wall is stored in the current row before the reload, so the refreshed tab shows it.
// An empty name changes no data and only resets the combo.
void frmSpace::WallDone(const std::string& name, std::int16_t index) {
    Try([&] {
        auto& row = m_SpaceStruct->WallExposure(m_nCurrentWallRow);
        if (!name.empty()) {
            row.SetWallType(index);
            LoadSpaceTab(2);
            ShowWallRow(m_nCurrentWallRow);
        } else {
            ReselectCombo(*cmbWallType, row.WallType());
        }
    });
}

// Follows the same steps as WallDone for the row's door.
void frmSpace::DoorDone(const std::string& name, std::int16_t index) {
    Try([&] {
        auto& row = m_SpaceStruct->WallExposure(m_nCurrentWallRow);
        if (!name.empty()) {
            row.SetDoorType(index);
            LoadSpaceTab(2);
            ShowWallRow(m_nCurrentWallRow);
        } else {
            ReselectCombo(*cmbDoorType, row.DoorType());
        }
    });
}

// The roof counterpart of WallDone, working on the current roof row and tab 3.
void frmSpace::RoofDone(const std::string& name, std::int16_t index) {
    Try([&] {
        auto& row = m_SpaceStruct->RoofExposure(m_nCurrentRoofRow);
        if (!name.empty()) {
            row.SetRoofType(index);
            LoadSpaceTab(3);
            ShowRoofRow(m_nCurrentRoofRow);
        } else {
            ReselectCombo(*cmbRoofType, row.RoofType());
        }
    });
}

}  // namespace m44::editors
