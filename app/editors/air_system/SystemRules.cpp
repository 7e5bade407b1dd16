// The configuration of an air system: equipment class and system type on the General tab,
// the name and number of zones, the component checklist that the class and type allow,
// and the equipment buttons the energy analysis needs.
#include <array>
#include <cmath>
#include <string>

#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/AirSystemTypes.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {
// The list's name of a stored type 17, which terminal-unit systems may carry.
constexpr const char* kType17Name = "Convective Cooling & Heating";

// The rows come out in the order of KindMembers, since ClassOffersType only filters and nothing
// sorts afterwards.
std::vector<SystemType> TypesOfClass(EquipmentClass c) {
    std::vector<SystemType> types;
    for (SystemType t : KindMembers<SystemType>::members)
        if (ClassOffersType(c, t)) types.push_back(t);
    return types;
}

}  // namespace

// This reads the list on the form, not obj_, so the answer can differ from the stored system.
// Callers test IsKnownKind where no row may be selected.
EquipmentClass frmSystem::ListedClass() const {
    return KindFromStored<EquipmentClass>(GetSelectedItemData(*cmbEquipClass));
}
SystemType frmSystem::ListedType() const {
    return KindFromStored<SystemType>(GetSelectedItemData(*cmbSystemType));
}

// Rebuilds the type list for a class and keeps the type that was selected if the class still
// offers it. EquipClassClick runs this inside its mode switch, so a type remembered for the class
// can be put back into the new rows.
void frmSystem::FillSystemTypes(EquipmentClass c) {
    // Must be read before Clear, which leaves no selection to read back.
    const SystemType previous = ListedType();
    cmbSystemType->Clear();
    for (SystemType t : TypesOfClass(c)) {
        const auto* names = items::FindAirSystemType(static_cast<int>(ToStored(t)));
        // Type 17 takes its name from the constant and does not touch the table entry; the others
        // use the editor name found under their stored number.
        cmbSystemType->AddItem(t == SystemType::ConvectiveCoolingHeating ? kType17Name
                                                                         : names->editor);
        // The item data carries the stored number, which is what ListedType turns back into a
        // kind. NewIndex is the row just added, so this has to follow AddItem directly.
        cmbSystemType->SetItemData(cmbSystemType->NewIndex(), ToStored(t));
    }
    // The defaults apply only when the previous type is not among the new rows. A class that is
    // neither central nor terminal units gets no default here.
    if (!app::SelectComboByItemData(s_.input, *cmbSystemType, ToStored(previous), true)) {
        if (IsCentralClass(c))
            app::SelectComboByItemData(s_.input, *cmbSystemType,
                                       ToStored(SystemType::SingleZoneCAV), false);
        if (c == EquipmentClass::TerminalUnits)
            app::SelectComboByItemData(s_.input, *cmbSystemType,
                                       ToStored(SystemType::PackagedDXFanCoil), false);
    }
    if (IsKnownKind(c)) {
        const bool terminal = c == EquipmentClass::TerminalUnits;
        lblVentilation->SetVisible(terminal);
        (*optVentilation)[0].SetVisible(terminal);
        (*optVentilation)[1].SetVisible(terminal);
        SSTab1->TabCaption(1, terminal ? "Vent. System Components" : "System Components");
    }
}

void frmSystem::EquipClassClick() {
    const EquipmentClass c = ListedClass();
    // With no class listed the handler leaves before listedClass_ changes, so the class last left
    // is still known at the next click.
    if (!IsKnownKind(c)) return;
    // The loader relies on the flag staying as it found it across this handler.
    const bool saved = s_.input.g_bEventsEnabled;
    // A class that does not offer the system's type gives it another (and a single-zone
    // type one zone): the type and zone count the user leaves with a class are put back when
    // they choose that class again.
    const long was = listedClass_;
    // Updated only after the old value is copied into was, because the switch below needs both the
    // class being left and the one chosen.
    listedClass_ = ToStored(c);
    // Going from stored class 1 to 2 passes kClassModes + 1 and kClassModes + 2. At the first
    // choice listedClass_ is still negative, so the new class stands for both sides and no wrong
    // mode number is formed.
    modes_.Switch(static_cast<int>(kClassModes + (was < 0 ? ToStored(c) : was)),
                  static_cast<int>(kClassModes + ToStored(c)), {cmbSystemType, txtNumZones},
                  [&] { Try([&] { FillSystemTypes(c); }); });
    Try([&] {
        if (c == EquipmentClass::TerminalUnits) {
            SSTab1->TabCaption(1, "Vent System Components");
            // Option 0 is direct ventilation, which has no ventilation system to describe, so the
            // tab is open only while that option is off.
            SSTab1->TabEnabled(1, !(*optVentilation)[0].Value());
        } else {
            SSTab1->TabCaption(1, "System Components");
            SSTab1->TabEnabled(1, true);
        }
    });
    s_.input.g_bEventsEnabled = saved;
}

void frmSystem::SystemTypeClick() {
    const SystemType t = ListedType();
    if (!IsKnownKind(t)) return;  // no row selected
    Try([&] {
        txtNumZones->SetVisible(true);
        lblEnterNumZones->SetVisible(true);
    });
    // A single-zone type forces the count to 1 and locks the box; other types unlock it and leave
    // the number as it stands.
    if (IsSingleZoneType(t)) {
        Try([&] {
            // Stored only for a user's choice. While events are off, as during loading, the object
            // keeps its own count and only the display follows.
            if (s_.input.g_bEventsEnabled && obj_) obj_->General().SetNumberOfZones(1);
        });
        Try([&] { app::ShowValue(s_.input, *txtNumZones, 1, 0); });
        // Called directly so that the zone scroll bars and labels follow the forced count without
        // depending on the box to report a change.
        Try([&] { NumZonesChange(); });
        Try([&] {
            txtNumZones->SetEnabled(false);
            txtNumZones->SetBackColor(vbButtonFace);
        });
    } else {
        Try([&] {
            txtNumZones->SetEnabled(true);
            txtNumZones->SetBackColor(vbWhite);
        });
    }
    Try([&] { SSTab1->TabEnabled(2, true); });
}

// Index 1 is a common ventilation system, index 0 direct ventilation. The tab state is set before
// the events test, so it is also right when the options are set by the loader; the rest changes
// the system and runs only for the user.
void frmSystem::VentilationClick(int index) {
    Try([&] {
        if (IsTerminalUnitClass(ListedClass())) SSTab1->TabEnabled(1, index == 1);
    });
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    Try([&] { obj_->Ventilation().SetCommonVentSystem(index == 1); });
    if (index == 0) {
        // Direct ventilation: the ventilation-side components go.
        for (int e : {2, 3, 4, 5, 6, 12}) Try([&] { (*QZTChkBx1)[e].Value(0); });
        Try([&] {
            obj_->VentReclaim().SetPresent(false);
            obj_->PrecoolCoil().SetPresent(false);
            obj_->PreheatCoil().SetPresent(false);
            obj_->Humidifier().SetPresent(false);
            obj_->Dehumidifier().SetPresent(false);
            obj_->ReturnFan().SetPresent(false);
        });
    }
    // Any state other than 128 makes ValidateAllSystemTabs fill the tab again, so the zone tab
    // does not keep showing what it held before the ventilation changed.
    m_nTabState[2] = 0;
    // The checklist and then the buttons are rebuilt after the components above are marked absent,
    // because the buttons are worked out from the object.
    Try([&] { SetComponentChecklist(); });
    Try([&] { SetEquipmentButtons(); });
}

void frmSystem::NameChange() {
    Try([&] {
        if (obj_) obj_->General().SetName(txtName->Text());
    });
    // The caption is read back from the object rather than from the box, so it shows the name as
    // stored.
    Try([&] {
        if (obj_) Caption("Air System Properties - [" + Trim(obj_->General().Name()) + "]");
    });
}

void frmSystem::NumZonesChange() {
    // Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    const double n = std::nearbyint(app::ParseNumber(txtNumZones->Text()));
    // An entry that rounds to zero or less, such as 0.4, leaves the bars and labels at the last
    // usable count.
    if (n <= 0) return;
    // Capped while still a double, since converting a value too large for int is undefined; 40000
    // becomes 32767.
    const int zones = static_cast<int>(std::min(n, 32767.0));
    for (int i = 0; i < 3; ++i) {
        Try([&] { (*scrZones)[i].Max(zones); });
        Try([&] {
            // With five zones or fewer the page step stays as it was.
            if (zones > 5) (*scrZones)[i].LargeChange(5);
        });
        Try([&] { (*lblZones)[i].Caption(std::to_string(zones)); });
    }
    Try([&] { (*lblZones)[3].Caption(std::to_string(zones)); });
}

// Applies one row of kinds to consecutive checklist entries, starting at first. Kind 1 hides an
// entry, and the entries below it move up to close the gap.
void frmSystem::SetCheckBoxes(int first, const std::vector<long>& states) {
    int left = 120;
    Try([&] { left = (*QZTChkBx1)[first].Left(); });
    int hidden = 0;
    for (int k = 1; k <= 13 && k <= static_cast<int>(states.size()); ++k) {
        const long st = states[static_cast<size_t>(k - 1)];
        // -1 ends a row early; the entries after it keep their kind and place.
        if (st == -1) break;
        const int e = first + k - 1;
        if (e > 20) continue;
        Try([&] {
            ChecklistEntry& c = (*QZTChkBx1)[e];
            c.Kind(st);
            c.SetVisible(st != 1);
            // Counted before the move, so later entries slide up. For kinds 2, 1, 0 the first
            // lands at 288, the second is hidden, and the third gets (3 - 1) * 288 = 576 rather
            // than 864.
            if (st == 1) ++hidden;
            c.Move(left, (k - hidden) * 288);
        });
    }
}

void frmSystem::SetComponentChecklist() {
    // The changes below are not user edits. The guard lasts to the end of the method, so it also
    // covers the EntryGotFocus calls that move the selection.
    app::EventsSuppressed quiet(s_.input);
    const EquipmentClass c = ListedClass();
    const SystemType t = ListedType();
    // Where the system handles ventilation air only, the precool and preheat entries act as its
    // cooling and heating coils, and the supply and return fans as its ventilation and exhaust
    // fans.
    const bool ventSide =
        t == SystemType::TemperingVentilation || c == EquipmentClass::TerminalUnits;
    Try([&] {
        (*QZTChkBx1)[3].Caption(ventSide ? "Cooling Coil" : "&Precool Coil");
        (*Frame2)[3].Caption(ventSide ? "Cooling Coil" : "Precool Coil");
        (*Frame2)[3].SetHelpContextID(ventSide ? 60700 : 60600);
        (*QZTChkBx1)[4].Caption(ventSide ? "Heating Co&il" : "Preheat Co&il");
        (*Frame2)[4].Caption(ventSide ? "Heating Coil" : "Preheat Coil");
        (*Frame2)[4].SetHelpContextID(ventSide ? 60900 : 60800);
        (*QZTChkBx1)[9].Caption(ventSide ? "Vent. Fan" : "&Supply Fan");
        (*Frame2)[9].Caption(ventSide ? "Ventilation Fan" : "Supply Fan");
        (*QZTChkBx1)[12].Caption(ventSide ? "Exhaust Fan" : "&Return Fan");
        (*Frame2)[12].Caption(ventSide ? "Exhaust Fan" : "Return Fan");
    });
    // Enabled for all systems first; only terminal units with direct ventilation switch it off
    // again below.
    Try([&] { SSTab1->TabEnabled(1, true); });
    std::vector<long> row;
    if (c == EquipmentClass::TerminalUnits) {
        if ((*optVentilation)[1].Value())
            row = {2, 1, 0, 0, 0, 0, 0, 1, 1, 2, 1, 2, 0};
        else {
            // Thirteen ones hide all of entries 0 to 12, which leaves nothing to pick, so the tab
            // is closed as well.
            row.assign(13, 1);
            Try([&] { SSTab1->TabEnabled(1, false); });
        }
    } else {
        switch (t) {
            case SystemType::SingleZoneCAV:
                row = {2, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 0};
                break;
            case SystemType::CAVTerminalReheat:
            case SystemType::VAV:
                row = {2, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 0};
                break;
            case SystemType::TwoDeckMultizone:
            case SystemType::ThreeDeckMultizone:
            case SystemType::DualDuctCAV:
            case SystemType::OneFanDualDuctVAV:
                row = {2, 0, 0, 0, 0, 1, 1, 2, 2, 2, 1, 2, 0};
                break;
            case SystemType::TemperingVentilation:
                row = {2, 1, 0, 0, 0, 0, 0, 1, 1, 2, 1, 1, 0};
                break;
            case SystemType::FourPipeInduction:
                row = {1, 1, 0, 1, 0, 0, 1, 2, 1, 2, 1, 2, 0};
                break;
            case SystemType::TwoFanDualDuctVAV:
                row = {2, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 0};
                break;
            case SystemType::VVT:
                row = {2, 0, 1, 0, 0, 1, 1, 2, 2, 2, 1, 2, 0};
                break;
            default:
                break;
        }
    }
    // A type without a case leaves the row empty, and entries 0 to 12 then keep the kinds they
    // had.
    if (!row.empty()) SetCheckBoxes(0, row);
    // Zone column; a type without a row of its own (17) takes the terminal-unit row.
    std::vector<long> zones;
    // VVT is excluded here because it has a row of its own further down. In these rows the first
    // six numbers go to entries 13 to 18 and the -1 stops before the sizing entries 19 and 20.
    if (IsMixedAirCentralSystem(t) && t != SystemType::VVT)
        zones = {2, 2, 1, 2, 1, 0, -1};
    else if (t == SystemType::TemperingVentilation)
        zones = {2, 1, 1, 1, 1, 1, -1};
    else if (t == SystemType::FourPipeInduction)
        zones = {2, 2, 1, 1, 2, 1, -1};
    else if (t == SystemType::VVT)
        zones = {2, 2, 1, 2, 1, 1, -1};
    else if (HasZoneEquipment(t))
        zones = {2, 2, 2, 2, 1, 1, -1};
    if (!zones.empty()) SetCheckBoxes(13, zones);
    Try([&] {
        (*QZTChkBx1)[16].Caption(c == EquipmentClass::TerminalUnits ? "Terminal Units"
                                                                    : "Supply Terminals");
        (*Frame2)[16].Caption(c == EquipmentClass::TerminalUnits ? "Terminal Unit Data"
                                                                 : "Supply Terminal Data");
        (*Frame2)[16].SetHelpContextID(c == EquipmentClass::TerminalUnits ? 62300 : 61900);
    });
    Try([&] {
        ChecklistEntry& e20 = (*QZTChkBx1)[20];
        if (t == SystemType::TemperingVentilation) {
            e20.Kind(1);
            e20.SetVisible(false);
            // Entry 20 has just been hidden, so a sizing selection resting on it moves to 19.
            if (m_nSizingEntry == 20) EntryGotFocus(19);
        } else {
            e20.Kind(2);
            e20.SetVisible(true);
        }
    });
    // If the selected entry has become hidden, the first visible one in its range is picked. When
    // the whole range is hidden, the selection stays where it is.
    auto moveOff = [&](long current, int first, int last) {
        Try([&] {
            if ((*QZTChkBx1)[static_cast<int>(current)].Kind() != 1) return;
            for (int i = first; i <= last; ++i)
                if ((*QZTChkBx1)[i].Kind() != 1) {
                    EntryGotFocus(i);
                    return;
                }
        });
    };
    // Runs after the rows are applied, since it judges by the new kinds. Under four-pipe induction
    // entries 0 and 1 are hidden, so a selection on 0 moves to 2.
    moveOff(m_nSystemEntry, 0, 12);
    moveOff(m_nZoneEntry, 13, 18);
}

// Each child is tried separately, so one that fails does not keep the rest from changing. Only
// text boxes and combo boxes are recoloured; other controls keep their background.
void frmSystem::EnableFrameControls(Control& frame, bool enabled) {
    for (Control* c : ChildrenOf(&frame)) {
        Try([&] {
            c->SetEnabled(enabled);
            if (dynamic_cast<TextBox*>(c) || dynamic_cast<ComboBox*>(c))
                c->SetBackColor(enabled ? vbWhite : vbButtonFace);
        });
    }
    frame.SetEnabled(enabled);
}

// Shows the buttons the system needs, closes the gaps between them and writes into each Tag what
// EquipmentButtonClick opens. It must run again whenever the class, type or components change, or
// the tags go stale.
void frmSystem::SetEquipmentButtons() {
    if (!obj_) return;
    const auto& a = *obj_;
    const EquipmentClass listed = ListedClass();
    const SystemType type = a.General().SystemType();
    // The rule the run check holds the units' equipment data by.
    const std::array<items::EquipmentButton, 5> buttons = items::EquipmentButtonsOf(a, listed);
    int left = 2700;
    Try([&] { left = (*btnEquipmentData)[21].Left(); });
    int hidden = 0;
    bool any = false;
    for (int i = 21; i <= 25; ++i) {
        // Buttons 21 to 25 stand for elements 0 to 4 of the array.
        const bool on = buttons[static_cast<size_t>(i - 21)].shown;
        any = any || on;
        Try([&] {
            (*lblEquipmentData)[i].SetVisible(on);
            (*btnEquipmentData)[i].SetVisible(on);
            // Rows are counted from the shown buttons: with 21 hidden, button 22 gets (22 - 20 -
            // 1) * 363 = 363, the place 21 would have had.
            if (!on) ++hidden;
            (*btnEquipmentData)[i].Move(left, (i - 20 - hidden) * 363);
            (*lblEquipmentData)[i].Top((*btnEquipmentData)[i].Top() + 50);
        });
    }
    if (!any) {
        Try([&] {
            Control& page = (*Frame1)[4];
            lblNoEquipment->SetVisible(true);
            lblNoEquipment->Move(page.Width() / 2 - lblNoEquipment->Width() / 2,
                                 page.Height() / 2 - lblNoEquipment->Height() / 2);
        });
        // Captions and tags are left as they were, since no button is visible to use them.
        return;
    }
    lblNoEquipment->SetVisible(false);
    std::array<std::string, 5> caption;
    if (listed == EquipmentClass::TerminalUnits)
        caption = {"Vent. Cooling Unit", "Vent. Heating Unit", "Terminal Cooling Units",
                   "Terminal Heating Units", ""};
    else
        caption = {type == SystemType::TemperingVentilation ? "Vent Cooling Unit" : "Precool Unit",
                   type == SystemType::TemperingVentilation ? "Vent Heating Unit" : "Preheat Unit",
                   "Central Cooling Unit", "Central Heating Unit", ""};
    caption[4] = "Miscellaneous Components";
    for (int i = 21; i <= 25; ++i)
        Try([&] {
            // The tag joins frame and type with a comma, so frame 2 and type 5 give "2,5". Type 0
            // gives "-1", which has no comma and is recognised by that.
            const items::EquipmentButton& b = buttons[static_cast<size_t>(i - 21)];
            (*lblEquipmentData)[i].Caption(caption[static_cast<size_t>(i - 21)]);
            (*btnEquipmentData)[i].Tag(b.type == 0 ? std::string("-1")
                                                   : std::to_string(b.frame) + "," +
                                                         std::to_string(b.type));
        });
}

void frmSystem::EquipmentButtonClick(int index) {
    std::string t;
    // If the tag cannot be read, t stays empty and the click ends at the comma test.
    Try([&] { t = (*btnEquipmentData)[index].Tag(); });
    const auto comma = t.find(',');
    // A button whose system needs no view of this kind carries -1: it opens nothing.
    if (comma == std::string::npos || !obj_) return;
    const long view = std::stol(t.substr(0, comma));
    const long type = std::stol(t.substr(comma + 1));
    // The editor is a callback supplied from outside this form's code; without one the user gets a
    // message instead of a call through an empty function.
    if (!equipmentEditor_) {
        s_.host.MsgBox(kEquipmentEditorMissing, vbOKOnly);
        return;
    }
    equipmentEditor_(*this, *obj_, view, type);
}

}  // namespace m44::editors
