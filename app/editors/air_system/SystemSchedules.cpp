// The ventilation air inputs that follow the airflow control, the schedule lists of the
// System Components tab and what the schedule editor hands back.
#include <tuple>

#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {
// ScheduleDone shows this when the schedule handed back is not in the refilled list.
constexpr const char* kWrongScheduleKind =
    "The schedule you just created or modified is not the correct type of schedule.  "
    "When defining a schedule for fan and thermostat operation, it must be a 'fan/thermostat' "
    "type of schedule.  When defining a schedule for ventilation airflow, it must be a "
    "'fractional' type of schedule.  \r\n\r\nThe schedule selection will be set to <none>.  "
    "Please redefine the schedule or choose a different schedule.";
}  // namespace

// Enabling and colouring are tried separately, so a failure in one does not stop the other. Option
// and command buttons are not turned white when enabled, because white is the colour of an input
// field.
void frmSystem::SetControlEnabled(Control& c, bool enabled) {
    Try([&] { c.SetEnabled(enabled); });
    Try([&] {
        if (!enabled)
            c.SetBackColor(vbButtonFace);
        else if (!dynamic_cast<OptionButton*>(&c) && !dynamic_cast<CommandButton*>(&c))
            c.SetBackColor(vbWhite);
    });
}

// kinds is a sum of bits: 1 for the ventilation list, 2 for the thermostat list, 4 for the fan
// list. LoadVentilation passes 1 | 4 = 5, which refills the first and last and leaves the
// thermostat list alone.
void frmSystem::FillScheduleLists(long kinds) {
    // The thermostat list belongs to the zone tabs; it is refilled here when they have one.
    auto* thermostat = dynamic_cast<ComboBox*>(Find("cboZoneTStatSched"));
    // The third value is the schedule type the list accepts: 0 for fractional, 1 for
    // fan/thermostat.
    for (const auto& row : {std::tuple{1L, cmbVentilationSchedule, 0},
                            std::tuple{4L, cmbVentFanSchedule, 1}, std::tuple{2L, thermostat, 1}}) {
        // Plain names, not a structured binding: the lambda captures them, which older
        // clang refuses.
        const long bit = std::get<0>(row);
        ComboBox* const combo = std::get<1>(row);
        const int type = std::get<2>(row);
        // The thermostat list is null while the form has no such control, and its row is then
        // skipped.
        if (!(kinds & bit) || !combo) continue;
        Try([&] {
            combo->Clear();
            // The two fixed rows must come first: other methods select row 0 to mean no schedule,
            // and the item data -1 of row 1 tells ScheduleListClick to open the editor.
            combo->AddItem("(none)");
            combo->SetItemData(combo->NewIndex(), 0);
            combo->AddItem("<create new schedule>");
            combo->SetItemData(combo->NewIndex(), -1);
            app::LoadScheduleCombo(s_.input, *combo, type);
        });
    }
}

// Needs obj_ to be set. The schedule lists are filled before a control is selected, because
// AirflowControlClick may select row 0 of the ventilation list.
void frmSystem::LoadVentilation() {
    const auto& v = obj_->Ventilation();
    FillScheduleLists(1 | 4);
    const SystemType type = obj_->General().SystemType();
    cmbAirflowControl->Clear();
    std::vector<std::pair<VentilationControl, const char*>> controls;
    // Order matters, since the first row added is the fallback below: Proportional for a variable
    // volume type, Constant for the others.
    if (IsVariableVolume(type))
        controls.push_back({VentilationControl::Proportional, "Proportional"});
    controls.push_back({VentilationControl::Constant, "Constant"});
    if (type != SystemType::TemperingVentilation) {
        controls.push_back({VentilationControl::Scheduled, "Scheduled"});
        controls.push_back({VentilationControl::CO2Sensor, "Demand Controlled Ventilation"});
    }
    for (auto [control, text] : controls) {
        cmbAirflowControl->AddItem(text);
        cmbAirflowControl->SetItemData(cmbAirflowControl->NewIndex(), ToStored(control));
    }
    // A control the type does not offer (a new packaged rooftop holds the default
    // Proportional) gives way to the first one offered, which its Click stores.
    if (!app::SelectComboByItemData(s_.input, *cmbAirflowControl, ToStored(v.AirflowControl()),
                                    false) &&
        cmbAirflowControl->ListCount() > 0)
        Try([&] { cmbAirflowControl->ListIndex(0); });
    // Selected after the control, whose click can put this list back to (none).
    app::SelectComboByItemData(s_.input, *cmbVentilationSchedule, v.Schedule(), true);
    // The fan list shows the thermostat schedule of the zone components; both lists share that one
    // stored value.
    app::SelectComboByItemData(s_.input, *cmbVentFanSchedule,
                               obj_->ZoneComponents().ThermostatSchedule(), true);
    (*OptUnoccDamperPosition)[v.UnoccupiedDamperOpen() ? 0 : 1].Value(true);
    SetVentFanRows();
}

void frmSystem::AirflowControlClick() {
    const long c = GetSelectedItemData(*cmbAirflowControl);
    if (c == -1 || !obj_) return;
    const auto control = KindFromStored<VentilationControl>(c);
    // Starts as the new control, so if the stored one cannot be read the switch sees the same mode
    // on both sides.
    long was = c;
    Try([&] { was = ToStored(obj_->Ventilation().AirflowControl()); });
    // What a control resets (its minimum, schedule and dampers) is kept as the user leaves
    // the control it belongs to, and put back when they choose it again.
    modes_.Switch(
        static_cast<int>(kAirflowModes + was), static_cast<int>(kAirflowModes + c),
        {txtMinAirflow, cmbVentilationSchedule, &(*OptUnoccDamperPosition)[0],
         &(*OptUnoccDamperPosition)[1], txtDamperLeakRate},
        [&] {
            // No flag test: every selection stores the control (the loader selects
            // the stored one).
            Try([&] { obj_->Ventilation().SetAirflowControl(control); });
            // Constant and scheduled airflow have no minimum of their own; neither
            // has a schedule unless scheduled.
            if (control == VentilationControl::Constant || control == VentilationControl::Scheduled)
                Try([&] { txtMinAirflow->Text("0"); });
            // Row 0 is (none). A CO2 control loses its schedule but keeps its minimum, which
            // serves as the base ventilation rate.
            if (control == VentilationControl::Proportional ||
                control == VentilationControl::Constant || control == VentilationControl::CO2Sensor)
                Try([&] { cmbVentilationSchedule->ListIndex(0); });
            // Option 1 is the closed position; DamperClick stores open dampers only for index 0.
            if (control == VentilationControl::Scheduled ||
                control == VentilationControl::CO2Sensor)
                Try([&] { (*OptUnoccDamperPosition)[1].Value(true); });
            // Comes last because it reads the stored damper position, which the steps above may
            // have changed.
            EnableVentilationInputs();
        });
}

// Opens or locks the inputs to suit the listed control. Scheduled airflow, for example, locks the
// minimum and the damper choice and opens the schedule list with its button.
void frmSystem::EnableVentilationInputs() {
    const auto c = KindFromStored<VentilationControl>(GetSelectedItemData(*cmbAirflowControl));
    if (!IsKnownKind(c) || !obj_) return;
    const bool scheduled = c == VentilationControl::Scheduled;
    SetControlEnabled(*txtMinAirflow,
                      c == VentilationControl::Proportional || c == VentilationControl::CO2Sensor);
    SetControlEnabled(*cmdVentilationSchedule, scheduled);
    SetControlEnabled(*cmbVentilationSchedule, scheduled);
    Try([&] {
        // A CO2 control starts with closed dampers, but the user may still open them; scheduled
        // airflow and tempering ventilation lock the choice.
        const bool dampers = !scheduled && ListedType() != SystemType::TemperingVentilation;
        SetControlEnabled((*OptUnoccDamperPosition)[0], dampers);
        SetControlEnabled((*OptUnoccDamperPosition)[1], dampers);
    });
    Try([&] { EnableCO2Boxes(); });
    Try([&] {
        lblMinAirflow->Caption(c == VentilationControl::CO2Sensor ? "Base Ventilation Rate"
                                                                  : "Minimum Airflow");
        // The leak rate depends on the dampers being closed, not on whether their position can be
        // changed, so it stays open under scheduled airflow.
        const bool leak = !obj_->Ventilation().UnoccupiedDamperOpen() &&
                          ListedType() != SystemType::TemperingVentilation;
        SetControlEnabled(*txtDamperLeakRate, leak);
    });
}

void frmSystem::DamperClick(int index) {
    // Done before the events test, so the box is also right when the loader sets the option.
    Try([&] { SetControlEnabled(*txtDamperLeakRate, index != 0); });
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    bool open = false;
    Try([&] { open = obj_->Ventilation().UnoccupiedDamperOpen(); });
    // Open dampers leak nothing: the closed dampers' leak rate is kept for the way back.
    modes_.Switch(kDamperModes + (open ? 0 : 1), kDamperModes + index, {txtDamperLeakRate}, [&] {
        Try([&] {
            auto& v = obj_->Ventilation();
            // Opening the dampers clears the rate in the object and in the box, so the two agree.
            v.SetUnoccupiedDamperOpen(index == 0);
            if (index == 0) {
                v.SetDamperLeakRate(0);
                app::ShowValue(s_.input, *txtDamperLeakRate, 0, 0);
            }
        });
    });
}

void frmSystem::ScheduleListClick(ComboBox& combo) {
    if (!s_.input.g_bEventsEnabled || !obj_) return;
    const long n = GetSelectedItemData(combo);
    // -1 marks the row for a new schedule, but it can also mean that nothing is selected, hence
    // the index test. Nothing is stored here; ScheduleDone settles the selection when the editor
    // returns.
    if (n == -1 && combo.ListIndex() >= 0) {
        OpenChildEditor(s_, "Sche", *this, 0);
        return;
    }
    if (combo.ListIndex() < 0) return;
    Try([&] {
        // Any list but the ventilation one writes the shared thermostat schedule. The row (none)
        // stores 0.
        if (&combo == cmbVentilationSchedule)
            obj_->Ventilation().SetSchedule(static_cast<std::int16_t>(n));
        else
            obj_->ZoneComponents().SetThermostatSchedule(static_cast<std::int16_t>(n));
    });
}

// Marks a schedule of the wrong type when the user leaves the list, without taking the focus back.
// The refusal itself comes from ScheduleListValid.
void frmSystem::ScheduleListLostFocus(ComboBox& combo) {
    const bool ventilation = &combo == cmbVentilationSchedule;
    // -1 matches neither schedule type, so a failed lookup is treated as a wrong schedule.
    std::int16_t t = -1;
    if (ventilation) {
        // An empty selection is not marked here, although ScheduleListValid refuses it.
        if (combo.ListIndex() < 0) {
            combo.SetBackColor(vbWhite);
            return;
        }
        Try([&] {
            t = app::GetScheduleType(
                s_.input, static_cast<std::int16_t>(GetSelectedItemData(combo)), {}, true);
        });
        if (t == 0) {
            combo.SetBackColor(vbWhite);
            return;
        }
        Status("Fractional Schedule required");
        // The status text and the red background come in any case; the message box depends on the
        // Warn setting.
        if (s_.input.TxtVal().Warn()) s_.host.MsgBox("Fractional Schedule required", vbOKOnly);
        combo.SetBackColor(255);
        return;
    }
    // The fan list is judged by the stored schedule, not by its selected row. A stored 0 means
    // none, and there is nothing to judge.
    const std::int16_t stored = obj_ ? obj_->ZoneComponents().ThermostatSchedule() : 0;
    if (stored == 0) return;
    Try([&] { t = app::GetScheduleType(s_.input, stored, {}, true); });
    if (t == 1) {
        Status("Ready");
        combo.SetBackColor(vbWhite);
        return;
    }
    Status("Fan/Thermostat Schedule required");
    combo.SetBackColor(255);
    if (s_.input.TxtVal().Warn()) s_.host.MsgBox("Fan/Thermostat Schedule required", vbOKOnly);
}

void frmSystem::ScheduleButtonClick(ComboBox& combo) {
    // The focus must be on the list before the editor opens, because ScheduleDone finds the list
    // to update through ActiveControl.
    Try([&] { MoveFocus(&combo); });
    // Row 0 and an empty selection pass 0. From row 1 on the item data is passed, which is -1 for
    // the row that creates a schedule.
    const long index = combo.ListIndex() >= 1 ? GetSelectedItemData(combo) : 0;
    OpenChildEditor(s_, "Sche", *this, index);
}

// Refills the list that has the focus and selects the schedule by name. If the editor was
// cancelled or gave no name, the stored schedule is selected again.
void frmSystem::ScheduleDone(const std::string& name, bool cancel) {
    auto* combo = dynamic_cast<ComboBox*>(ActiveControl());
    const bool ventilation = combo == cmbVentilationSchedule;
    const bool fan = combo == cmbVentFanSchedule;
    const bool thermostat = combo && combo->Name() == "cboZoneTStatSched";
    if (!cancel && !name.empty()) {
        if (ventilation) FillScheduleLists(1);
        if (fan) FillScheduleLists(4);
        if (thermostat) FillScheduleLists(2);
        if (!combo) return;
        // The list holds only schedules of its own type, so a name that is not found there belongs
        // to a schedule of another type.
        const std::string wanted = Trim(name);
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == wanted) {
                // Selecting the row raises the list's Click, and ScheduleListClick then stores the
                // schedule if events are enabled.
                combo->ListIndex(i);
                return;
            }
        Try([&] { combo->ListIndex(0); });
        s_.host.MsgBox(kWrongScheduleKind, vbInformation, "Air System Properties");
        return;
    }
    if (!combo || !obj_) return;
    // Needed after a cancel because the list may still stand on the row for a new schedule.
    const long stored =
        ventilation ? obj_->Ventilation().Schedule() : obj_->ZoneComponents().ThermostatSchedule();
    if (ventilation || fan || thermostat)
        app::SelectComboByItemData(s_.input, *combo, stored, true);
}

// Used by the rules at OK, with type 0 for ventilation and 1 for the fan. It only sets the refusal
// colour; white returns when the list is dropped down or left with a valid choice.
bool frmSystem::ScheduleListValid(ComboBox& combo, int type) {
    bool ok = combo.ListIndex() >= 0;
    if (ok) {
        std::int16_t t = -1;
        Try([&] {
            t = app::GetScheduleType(
                s_.input, static_cast<std::int16_t>(GetSelectedItemData(combo)), {}, true);
        });
        ok = t == type;
    }
    if (!ok) combo.SetBackColor(255);
    return ok;
}

void frmSystem::WireSchedules() {
    cmbAirflowControl->OnClick.Connect([this] { AirflowControlClick(); });
    for (ComboBox* c : {cmbVentilationSchedule, cmbVentFanSchedule}) {
        // The pointer c is captured by value, since the loop variable is gone by the time a
        // handler runs.
        c->OnClick.Connect([this, c] { ScheduleListClick(*c); });
        c->OnDropDown.Connect([c] { c->SetBackColor(vbWhite); });
        c->OnLostFocus.Connect([this, c] { ScheduleListLostFocus(*c); });
    }
    cmdVentilationSchedule->OnClick.Connect(
        [this] { ScheduleButtonClick(*cmbVentilationSchedule); });
    cmdVentFanSchedule->OnClick.Connect([this] { ScheduleButtonClick(*cmbVentFanSchedule); });
    OptUnoccDamperPosition->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this, &o] {
            // Only the option that is on acts, so a click raised by the one being turned off does
            // not store the opposite position.
            if (o.Value()) DamperClick(o.Index());
        });
    });
}

}  // namespace m44::editors
