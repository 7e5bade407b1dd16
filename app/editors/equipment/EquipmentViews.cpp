// The equipment data editor's views: the central and ventilation coil frames, the terminal
// frames with their zone navigator, the water-loop frames with their tower and boiler lists,
// the field handlers and the callbacks of the tower and boiler editors.
#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <optional>

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/editors/equipment/frmEquipment.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/StatusText.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {
// Fills the boxes and lists of the view picked by viewType_, takes what the user types into them,
// and holds the rules OK judges. ViewProcedure sends load and check requests to the coil, terminal
// or water-loop view. Coil and terminal boxes are Field records: Slot finds the float in work_
// behind each, BindField stores into it when the box is left, and the load paths show it. A
// terminal frame shows one zone at a time, picked in its list. ready_ is off while Activate loads
// a view, so list clicks raised by the filling do not write into work_.
bool IsTerminal(int frame) { return frame >= 26 && frame <= 30; }

// The limits of a coil view's boxes by their slot (CoilValues::Slot): the precool, ventilation
// or central unit the view type edits names them, as the run check holds that unit's stored
// values. The frames' boxes serve several units.
std::array<std::optional<items::EditorLimitId>, 8> CoilViewLimits(long type) {
    using enum items::EditorLimitId;
    // The entries stand in slot order: design temperature, capacity, power, cutoff,
    // low-temperature cutoff, then combustion capacity, efficiency and miscellaneous power. A
    // shorter list leaves the rest empty, so type 4 names limits for slots 0 to 2 only. CoilView
    // keeps a box's declared tag where the entry is empty.
    constexpr auto none = std::nullopt;
    switch (type) {
        case 1:
        case 2:
            return {PrecoolDesignOAT, PrecoolCapacity, PrecoolPower, PrecoolCutoffOAT,
                    PrecoolLowTempCutoffOAT};
        case 3:
            return {CentralCoolingDesignOAT, CentralCoolingCapacity, CentralCoolingPower,
                    CentralCoolingCutoffOAT, CentralCoolingLowTempCutoffOAT};
        case 4:
            return {PrecoolDesignEWT, PrecoolCapacity, PrecoolPower};
        case 5:
            return {CentralCoolingDesignEWT, CentralCoolingCapacity, CentralCoolingPower};
        case 6:
        // Types 6, 7 and 8 share frame 23, whose three boxes use slots 5 to 7, so the first five
        // entries must be filled with none to keep those positions.
        case 7:
            return {none,
                    none,
                    none,
                    none,
                    none,
                    PreheatCombustionCapacity,
                    PreheatCombustionEfficiency,
                    PreheatMiscElectricPower};
        case 8:
            return {none,
                    none,
                    none,
                    none,
                    none,
                    CentralCombustionCapacity,
                    CentralCombustionEfficiency,
                    CentralMiscElectricPower};
        case 9:
            return {PreheatDesignEWT, PreheatCapacity, PreheatPower};
        case 10:
            return {CentralHeatingDesignOAT,
                    CentralHeatingCapacity,
                    CentralHeatingPower,
                    CentralHeatingCutoffOAT,
                    none,
                    AuxHeatingCapacity,
                    AuxHeatingEfficiency,
                    AuxMiscElectricPower};
        default:
            return {};
    }
}

}  // namespace

// Runs last in the constructor, since it connects to controls and fields that DeclareControls has
// made. The handlers are connected once for all frames, whichever view is opened later.
void frmEquipment::WireEvents() {
    for (auto& f : fields_) BindField(*f);
    // Leaving the conventional cutoff checks and stores the low-temperature cutoff against
    // the new bound, whether or not low-temperature operation is on.
    cutoff1_->numeric.afterLeave = [this] { LeaveNumericField(s_.input, lowCutoff_->numeric); };
    // With a related box set, BindField's focus handler shows the special range, worked out with
    // the conventional cutoff's box, in place of the field's own valid range.
    lowCutoff_->numeric.related = cutoff1_->text;
    lowCutoff_->numeric.rangeCode = 6;
    chkCCACDXLowTempControlUsed->OnClick.Connect([this] { Try([this] { LowTempRule(); }); });
    cmbCHtgASHPDirectHeatType->OnClick.Connect([this] { Try([this] { AuxHeatingTypeRule(); }); });
    for (int f = 26; f <= 30; ++f) {
        (*cmbZoneName)[f].OnClick.Connect([this, f] { Try([&] { ZoneClick(f); }); });
        (*udZonesPrev)[f].OnClick.Connect([this, f] { Try([&] { ZoneStep(f, -1); }); });
        (*udZonesNext)[f].OnClick.Connect([this, f] { Try([&] { ZoneStep(f, 1); }); });
    }
    cmbMiscWSHPLoopConfig->OnClick.Connect([this] { Try([this] { LoopConfigRule(); }); });
    cmbMiscWCVPACClgTower->OnClick.Connect(
        [this] { Try([this] { ListClick(*cmbMiscWCVPACClgTower, true); }); });
    cmbMiscWSHPClgTower->OnClick.Connect(
        [this] { Try([this] { ListClick(*cmbMiscWSHPClgTower, true); }); });
    cmbMiscWSHPAuxBoiler->OnClick.Connect(
        [this] { Try([this] { ListClick(*cmbMiscWSHPAuxBoiler, false); }); });
    cmdEditWCVPACClgTwr->OnClick.Connect(
        [this] { Try([this] { EditButton(*cmbMiscWCVPACClgTower, true); }); });
    cmdEditMiscWSHPClgTwr->OnClick.Connect(
        [this] { Try([this] { EditButton(*cmbMiscWSHPClgTower, true); }); });
    cmdEditMiscWSHPAuxBlr->OnClick.Connect(
        [this] { Try([this] { EditButton(*cmbMiscWSHPAuxBoiler, false); }); });

    // The setpoint boxes store only when they are left (and on OK).
    for (TextBox* box :
         {txtMiscWCVPACLoopMinSetpt, txtMiscWSHPLoopMinSetpt, txtMiscWSHPLoopMaxSetpt}) {
        // These three boxes are not in fields_, so BindField does not reach them and their focus
        // and leave handlers are connected here.
        box->OnGotFocus.Connect(
            [this, box] { Try([&] { app::ShowValidRange(s_.input, *box, 38, StatusBar1); }); });
    }
    txtMiscWCVPACLoopMinSetpt->OnLostFocus.Connect(
        [this] { LeaveLoopMin(*txtMiscWCVPACLoopMinSetpt); });
    txtMiscWSHPLoopMinSetpt->OnLostFocus.Connect(
        [this] { LeaveLoopMin(*txtMiscWSHPLoopMinSetpt); });
    txtMiscWSHPLoopMaxSetpt->OnLostFocus.Connect([this] { LeaveLoopMax(); });

    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, HelpContextID()); }); });
}

void frmEquipment::BindField(Field& f) {
    f.numeric.box = f.text;
    const std::int32_t unit = f.unit;
    f.numeric.unitCode = [unit] { return unit; };
    // Each Field is owned through a unique_ptr in fields_, so this raw pointer stays valid in the
    // handlers even if the vector grows.
    Field* field = &f;
    // The slot is looked up at each store and not captured, because a terminal box serves
    // whichever zone is selected at that moment. With no zone selected Slot gives null and the
    // value is dropped.
    f.numeric.store = [this, field](double v) {
        if (float* slot = Slot(*field)) *slot = static_cast<float>(v);
    };
    // The working value follows the text only when the box is left (NumericField's own
    // Change handler is not connected): a half-typed number never reaches it.
    f.text->OnGotFocus.Connect([this, field] {
        Try([&] {
            if (field->numeric.related)
                app::ShowSpecialRange(s_.input, *field->text, *field->numeric.related,
                                      field->numeric.rangeCode, field->unit, StatusBar1);
            else
                app::ShowValidRange(s_.input, *field->text, field->unit, StatusBar1);
        });
    });
    f.text->OnLostFocus.Connect([this, field] {
        LeaveNumericField(s_.input, field->numeric);
        Try([this] { app::SetStatusText(nullptr, app::kStatusReady, StatusBar1); });
    });
}

// Maps a box to its float in work_. Terminal boxes go by the selected zone, counted from 1: with
// zone 3 selected the value is in zones[2]. Null means that there is no such zone, so callers test
// the pointer. Do not keep it across a load, which rebuilds work_.zones.
float* frmEquipment::Slot(const Field& f) {
    if (IsTerminal(f.frame)) {
        const int z = CurrentZone(f.frame);
        if (z < 1 || z > static_cast<int>(work_.zones.size())) return nullptr;
        return &work_.zones[static_cast<size_t>(z - 1)].v[static_cast<size_t>(f.slot)];
    }
    return &work_.coil.v[static_cast<size_t>(f.slot)];
}

std::vector<frmEquipment::Field*> frmEquipment::FieldsOf(int frame) {
    std::vector<Field*> out;
    for (auto& f : fields_)
        if (f->frame == frame) out.push_back(f.get());
    return out;
}

TextBox& frmEquipment::EstimatedLoadBox(int frame) const { return *estimatedLoad_.at(frame); }

bool frmEquipment::LoadsVisible() const {
    if (!system_) return false;
    const auto& g = system_->General();
    return g.IsSized() && g.DesignLoadsValid() && !system_->EquipmentLoadsInvalid();
}

// The value is written in either case. A load that is not valid is hidden by painting the text in
// the box's own background colour.
void frmEquipment::ShowEstimatedLoad(TextBox& box, float value, bool visible) {
    app::ShowValue(s_.input, box, value, 28);
    box.SetForeColor(visible ? vbWindowText : box.BackColor());
}

// ---------------------------------------------------------------- view procedures

bool frmEquipment::ValidateEquipmentView() {
    // The view procedure's check: the rules of the view shown, every zone of a terminal unit.
    return viewType_ >= 1 && viewType_ <= 17 &&
           app::CheckRuleSet(s_.input, *this, kValidateEquipmentView);
}

// With validate set the view is checked, otherwise it is loaded; allZones matters to terminal
// views only. An unknown type gives false, and so does a RuntimeError on the way, so the result
// alone does not tell the two apart.
bool frmEquipment::ViewProcedure(bool validate, bool allZones) {
    const int frame = viewType_ >= 1 && viewType_ <= 17 ? static_cast<int>(activeView_) : 0;
    try {
        if (viewType_ >= 1 && viewType_ <= 10) return CoilView(frame, validate);
        if (viewType_ >= 11 && viewType_ <= 15) return TerminalView(frame, validate, allZones);
        if (viewType_ == 16) return MiscWCVPACView(validate);
        if (viewType_ == 17) return MiscWSHPView(validate);
    } catch (const RuntimeError&) {
        return false;
    }
    return false;
}

bool frmEquipment::CoilView(int frame, bool validate) {
    if (validate) return ValidateEquipmentView();
    // Loading.
    const auto fields = FieldsOf(frame);
    // Activate comes here with ready_ off and AuxHeatingTypeRule with it on, so the old value is
    // put back at the end instead of a fixed true.
    const bool wasReady = ready_;
    (*picEML)[frame].SetEnabled(false);
    TextBox& load = EstimatedLoadBox(frame);
    load.SetEnabled(true);
    const auto& l = system_->EquipmentLoads();
    float value = 0;
    // The load follows the unit and not the frame: types 1 and 3 both use frame 21, yet one shows
    // the precool load and the other the central cooling load.
    switch (viewType_) {
        case 1:
        case 2:
        case 4:
            value = static_cast<float>(l.PrecoolLoad());
            break;
        case 3:
        case 5:
            value = static_cast<float>(l.CentralCoolingLoad());
            break;
        case 6:
        case 7:
        case 9:
            value = static_cast<float>(l.PreheatLoad());
            break;
        default:
            value = static_cast<float>(l.CentralHeatingLoad());
            break;
    }
    loadsVisible_ = LoadsVisible();
    const auto limits = CoilViewLimits(viewType_);
    for (Field* f : fields) {
        // A shared frame's boxes are declared with one unit's limits, so the tag is replaced
        // before the value is shown. Frame 21 is declared with the central cooling limits; for
        // type 1 its capacity box gets PrecoolCapacity.
        if (const auto id = limits.at(static_cast<std::size_t>(f->slot)))
            f->text->SetTag(items::EditorTag(*id));
        if (float* slot = Slot(*f)) app::ShowValue(s_.input, *f->text, *slot, f->unit);
    }
    if (frame == 21) {
        const int want = work_.coil.lowTempOperation ? vbChecked : vbUnchecked;
        // A changed value is left to run LowTempRule through the check box's click. An unchanged
        // one is not set again, so the rule is called directly to bring the cutoff row into the
        // right state.
        if (chkCCACDXLowTempControlUsed->Value() != want)
            chkCCACDXLowTempControlUsed->Value(want);
        else
            LowTempRule();
    }
    ShowEstimatedLoad(load, value, loadsVisible_);
    if (frame == 25) {
        FillAuxHeatingList(*cmbCHtgASHPDirectHeatType);
        // Selecting the loaded type must not run AuxHeatingTypeRule, which would replace the
        // combustion values just read by kept or default ones.
        ready_ = false;
        app::SelectComboByItemData(s_.input, *cmbCHtgASHPDirectHeatType,
                                   ToStored(work_.coil.auxHeatingType), false);
        ShowAuxCombustionFields(work_.coil.auxHeatingType != HeatSource::ElectricResistance);
        ready_ = wasReady;
    }
    RefreshUnitCaptions();
    return true;
}

void frmEquipment::LowTempRule() {
    const bool on = chkCCACDXLowTempControlUsed->Value() == vbChecked;
    for (Control* c :
         {static_cast<Control*>(lowCutoff_->text), lowCutoff_->captionLabel, lowCutoff_->unitLabel})
        c->SetVisible(on);
    // The flag follows the check box only while events are enabled, the visibility in any case.
    // The cutoff's value stays in its slot when the switch goes off, and is there again when it
    // comes back on.
    if (s_.input.g_bEventsEnabled) work_.coil.lowTempOperation = on;
}

void frmEquipment::AuxHeatingTypeRule() {
    if (!ready_) return;
    const HeatSource code =
        KindFromStored<HeatSource>(SelectedItemCode(*cmbCHtgASHPDirectHeatType));
    auto& v = work_.coil.v;
    // The combustion values of the fuel left are kept for the way back; a fuel not chosen
    // before in this opening starts from the defaults.
    const HeatSource was = work_.coil.auxHeatingType;
    if (was != HeatSource::ElectricResistance)
        auxKept_[was] = {v[CoilValues::kHeatCap], v[CoilValues::kEfficiency], v[CoilValues::kMisc]};
    work_.coil.auxHeatingType = code;
    if (code == HeatSource::ElectricResistance) {
        ShowAuxCombustionFields(false);
    } else {
        ShowAuxCombustionFields(true);
        // Leaving natural gas at 50 MBH, 80 % and 0.2 kW for fuel oil keeps those three under gas;
        // oil, not found here, starts at 1 MBH, 85 % and 0 kW. Choosing gas again brings 50, 80
        // and 0.2 back. Electric resistance leaves the three slots as they are.
        const auto kept = auxKept_.find(code);
        const std::array<float, 3> values =
            kept != auxKept_.end() ? kept->second : std::array<float, 3>{1.0F, 85.0F, 0.0F};
        v[CoilValues::kHeatCap] = values[0];     // MBH
        v[CoilValues::kEfficiency] = values[1];  // %
        v[CoilValues::kMisc] = values[2];        // kW
    }
    // Puts the new values into the boxes. It also selects the type again from work_, so
    // auxHeatingType must be set before this call.
    CoilView(25, false);
}

// ---------------------------------------------------------------- terminal views

int frmEquipment::CurrentZone(int frame) const {
    if (!IsTerminal(frame)) return -1;
    // The list's item data is the zone number from 1. With nothing selected it is -1, as for a
    // frame that is no terminal, so callers test for less than 1.
    return static_cast<int>(SelectedItemCode((*cmbZoneName)[frame]));
}

void frmEquipment::ShowZone(int frame) {
    const int z = CurrentZone(frame);
    (*lblZone)[frame].Caption(std::to_string(z));
    (*lblZones)[frame].Caption(std::to_string(work_.zones.size()));
    if (z < 1 || z > static_cast<int>(work_.zones.size())) return;
    float load = 0;
    Try([&] {
        const auto& sz = system_->ZoneSizing(z);
        // Types 11 and 12 are the cooling units, 13 to 15 the heating units.
        load = static_cast<float>(viewType_ <= 12 ? sz.TermCoolingLoad() : sz.TermHeatingLoad());
    });
    ShowEstimatedLoad(EstimatedLoadBox(frame), load, loadsVisible_);
    for (Field* f : FieldsOf(frame))
        if (float* slot = Slot(*f)) app::ShowValue(s_.input, *f->text, *slot, f->unit);
}

bool frmEquipment::CheckZone(int frame) {
    bool ok = true;
    // The check stands to the left of ok, so every box is judged. With ok first, the boxes after a
    // refused one would be skipped.
    for (Field* f : FieldsOf(frame)) ok = ValidateNumericField(s_.input, f->numeric) && ok;
    return ok;
}

// Loading with allZones fills the zone list and starts at the first zone; without it, only the
// selected zone is shown again. Checking without allZones judges the selected zone's boxes, with
// it the whole rule set. LoadEquipmentView asks for all zones, ZoneClick for one.
bool frmEquipment::TerminalView(int frame, bool validate, bool allZones) {
    ComboBox& list = (*cmbZoneName)[frame];
    if (!validate && allZones) {
        FillZoneNameList(list);
        // Without zones the list is empty and has no row 0 to select; ShowZone then sets its two
        // labels and stops.
        if (list.ListCount() > 0) list.ListIndex(0);
        const bool several = work_.zones.size() > 1;
        (*udZonesPrev)[frame].SetEnabled(several);
        (*udZonesNext)[frame].SetEnabled(several);
        (*picEML)[frame].SetEnabled(false);
        EstimatedLoadBox(frame).SetEnabled(true);
        loadsVisible_ = LoadsVisible();
        ShowZone(frame);
        RefreshUnitCaptions();
        return true;
    }
    if (!validate) {
        ShowZone(frame);
        return true;
    }
    if (!allZones) return CheckZone(frame);
    return ValidateEquipmentView();
}

// Walks the zones in order and stops with the first refused one selected. The boxes hold one
// zone's values, so each step relies on the list's click to show the zone before CheckZone reads
// them. ready_ must be on, or ZoneClick ignores that click.
void frmEquipment::ShowFirstRefusedZone(int frame) {
    ComboBox& list = (*cmbZoneName)[frame];
    for (size_t i = 1; i <= work_.zones.size(); ++i) {
        app::SelectComboByItemData(s_.input, list, static_cast<long>(i), true);
        if (!CheckZone(frame)) return;
    }
}

void frmEquipment::DeclareRules() {
    // The rules of the view shown: a coil's boxes (the low-temperature cutoff while its
    // control is used; the heat pump's auxiliary heat while it has one), a terminal unit's
    // boxes for every zone, the water loop's setpoints. They are the rule set OK judges.
    RuleSet view(*this, kValidateEquipmentView);
    // The conditions are lambdas because the rules are declared in the constructor, before view
    // and type are set. They read both members when the rules are judged.
    auto coilShown = [this](int frame) {
        return viewType_ >= 1 && viewType_ <= 10 && activeView_ == frame;
    };
    auto terminalShown = [this](int frame) {
        return viewType_ >= 11 && viewType_ <= 15 && activeView_ == frame;
    };
    // A terminal unit's boxes show one zone at a time: the first zone with a refused value
    // is brought forward before the boxes are judged, so that they are judged, marked and
    // focused in that zone (the last zone stays shown when every zone passes).
    for (int frame = 26; frame <= 30; ++frame)
        DeclareRule({&(*cmbZoneName)[frame],
                     [this, frame] {
                         ShowFirstRefusedZone(frame);
                         // Passes in any case: this rule only chooses the zone and leaves the
                         // refusal to the boxes' own rules, which are declared after it.
                         return true;
                     },
                     [terminalShown, frame] { return terminalShown(frame); },
                     {}});
    auto isAux = [this](const Field* f) {
        return std::find(auxFields_.begin(), auxFields_.end(), f) != auxFields_.end();
    };
    for (auto& owned : fields_) {
        Field* f = owned.get();
        std::function<bool()> applies;
        if (f->frame >= 26 && f->frame <= 30)
            applies = [terminalShown, f] { return terminalShown(f->frame); };
        else if (f == lowCutoff_)
            applies = [this, coilShown, f] {
                return coilShown(f->frame) && chkCCACDXLowTempControlUsed->Value() == vbChecked;
            };
        else if (isAux(f))
            applies = [this, coilShown, f] {
                // Code 3 is electric resistance, whose combustion boxes are hidden; 4 to 6 are the
                // fuels.
                return coilShown(f->frame) && SelectedItemCode(*cmbCHtgASHPDirectHeatType) > 3;
            };
        else
            applies = [coilShown, f] { return coilShown(f->frame); };
        DeclareRule({f->text,
                     [this, f] { return ValidateNumericField(s_.input, f->numeric); },
                     applies,
                     {}});
    }
    // The heat pump's auxiliary heat is one of its kinds.
    DeclareRule({cmbCHtgASHPDirectHeatType,
                 [this] {
                     const long t = SelectedItemCode(*cmbCHtgASHPDirectHeatType);
                     // These are the codes FillAuxHeatingList adds. With nothing selected the code
                     // is -1 and the rule refuses.
                     return t >= 3 && t <= 6;
                 },
                 [coilShown] { return coilShown(25); },
                 {}});
    auto loopBox = [this](TextBox* box, int view) {
        DeclareRule({box,
                     [this, box] { return s_.input.TxtVal().ValidateFixedRange(*box, 38); },
                     [this, view] { return viewType_ == view; },
                     {}});
    };
    loopBox(txtMiscWCVPACLoopMinSetpt, 16);
    loopBox(txtMiscWSHPLoopMaxSetpt, 17);
    loopBox(txtMiscWSHPLoopMinSetpt, 17);
}

void frmEquipment::ZoneClick(int frame) {
    if (!ready_) return;
    // The zone is shown first, so that the check judges its values and not those of the zone
    // before. ready_ is off during the check, so a zone click or step raised meanwhile is ignored.
    TerminalView(frame, false, false);
    ready_ = false;
    Try([&] { TerminalView(frame, true, false); });
    ready_ = true;
}

void frmEquipment::ZoneStep(int frame, int delta) {
    if (!ready_) return;
    // The target is counted from the zone being left. From zone 1 a step back asks for item 0,
    // which FillZoneNameList never adds.
    const int z = CurrentZone(frame);
    // A value typed into the box that keeps the focus belongs to the zone being left.
    CommitFocusedBox();
    app::SelectComboByItemData(s_.input, (*cmbZoneName)[frame], z + delta, true);
}

// ---------------------------------------------------------------- water-loop views

bool frmEquipment::MiscWCVPACView(bool validate) {
    if (validate) return ValidateEquipmentView();
    FillTowerBoilerLists(*cmbMiscWCVPACClgTower, "TowerIndex", false);
    // An index without a row in the library leaves the list with nothing selected. ListClick does
    // not store an empty selection, so work_ keeps the index.
    if (!app::SelectComboByItemData(s_.input, *cmbMiscWCVPACClgTower, work_.loop.towerIndex, true))
        Try([this] { cmbMiscWCVPACClgTower->ListIndex(-1); });
    app::ShowValue(s_.input, *txtMiscWCVPACLoopMinSetpt, work_.loop.minSetpoint, 38);
    RefreshUnitCaptions();
    return true;
}

bool frmEquipment::MiscWSHPView(bool validate) {
    if (validate) return ValidateEquipmentView();
    cmbMiscWSHPLoopConfig->Clear();
    for (size_t i = 0; i < kLoopConfigNames.size(); ++i) {
        cmbMiscWSHPLoopConfig->AddItem(kLoopConfigNames[i]);
        cmbMiscWSHPLoopConfig->SetItemData(cmbMiscWSHPLoopConfig->NewIndex(), static_cast<long>(i));
    }
    const long config = work_.loop.configuration;
    // Selecting a row runs LoopConfigRule through the list's click. A configuration outside the
    // list selects nothing, so the rule is called directly to settle what is visible.
    if (config >= 0 && config < cmbMiscWSHPLoopConfig->ListCount())
        cmbMiscWSHPLoopConfig->ListIndex(static_cast<int>(config));
    else
        LoopConfigRule();
    FillTowerBoilerLists(*cmbMiscWSHPClgTower, "TowerIndex", false);
    if (!app::SelectComboByItemData(s_.input, *cmbMiscWSHPClgTower, work_.loop.towerIndex, true))
        Try([this] { cmbMiscWSHPClgTower->ListIndex(-1); });
    FillTowerBoilerLists(*cmbMiscWSHPAuxBoiler, "BoilerIndex", false);
    if (!app::SelectComboByItemData(s_.input, *cmbMiscWSHPAuxBoiler, work_.loop.boilerIndex, true))
        Try([this] { cmbMiscWSHPAuxBoiler->ListIndex(-1); });
    app::ShowValue(s_.input, *txtMiscWSHPLoopMinSetpt, work_.loop.minSetpoint, 38);
    app::ShowValue(s_.input, *txtMiscWSHPLoopMaxSetpt, work_.loop.maxSetpoint, 38);
    // Comes after the maximum is shown, since the bound is taken from the text of that box.
    RebuildMinSetpointTag();
    RefreshUnitCaptions();
    return true;
}

void frmEquipment::LoopConfigRule() {
    // The set points' frame, as the run check holds them (EditorLimits).
    const bool open = !items::LoopFloatsBetweenSetpoints(
        KindFromStored<WaterLoopConfiguration>(SelectedItemCode(*cmbMiscWSHPLoopConfig)));
    // When the loop does not float between setpoints, the setpoint frame, the boiler list and its
    // button give way to the fixed text for electric auxiliary heat.
    Frame1->SetVisible(!open);
    cmbMiscWSHPAuxBoiler->SetVisible(!open);
    cmdEditMiscWSHPAuxBlr->SetVisible(!open);
    Find("lblAuxHeat", 0)->SetVisible(open);
    Find("txtAuxHeat", 0)->SetVisible(open);
    // Stored only outside loading: while a view is loaded the list may have no row selected, and
    // -1 would then replace the value just read.
    if (ready_) work_.loop.configuration = SelectedItemCode(*cmbMiscWSHPLoopConfig);
}

void frmEquipment::RebuildMinSetpointTag() {
    // The minimum lies at least 5 display degrees under the maximum; the tag keeps stored °F.
    const double shown = app::ParseNumber(txtMiscWSHPLoopMaxSetpt->Text());
    // With 90 shown the bound is 85 in display units, and only then converted. Subtracting after
    // the conversion would take 5 stored degrees instead of 5 displayed ones.
    const float bound = app::ToStoredUnits(s_.input, static_cast<float>(shown - 5.0), 38);
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, bound);
    txtMiscWSHPLoopMinSetpt->SetTag(items::EditorTagWith(
        items::EditorLimitId::HeatPumpLoopMinSetpoint, {}, std::string(buf, r.ptr)));
}

void frmEquipment::LeaveLoopMin(TextBox& box) {
    Try([&] { app::ShowTypedValue(s_.input, box); });
    Try([&] { s_.input.TxtVal().ValidateFixedRange(box, 38); });
    Try([&] {
        work_.loop.minSetpoint =
            app::ToStoredUnits(s_.input, static_cast<float>(app::ParseNumber(box.Text())), 38);
    });
    Try([this] { app::SetStatusText(nullptr, app::kStatusReady, StatusBar1); });
}

void frmEquipment::LeaveLoopMax() {
    TextBox& box = *txtMiscWSHPLoopMaxSetpt;
    Try([&] { app::ShowTypedValue(s_.input, box); });
    bool passed = false;
    Try([&] { passed = s_.input.TxtVal().ValidateFixedRange(box, 38); });
    // Only an accepted maximum moves the bound. The minimum is then judged again, as a lower
    // maximum can make it too high: with °F shown, going from 90 to 80 lowers the bound from 85 to
    // 75, which a minimum of 78 exceeds.
    if (passed) Try([this] { RebuildMinSetpointTag(); });
    LeaveLoopMin(*txtMiscWSHPLoopMinSetpt);
    Try([&] {
        work_.loop.maxSetpoint =
            app::ToStoredUnits(s_.input, static_cast<float>(app::ParseNumber(box.Text())), 38);
    });
    Try([this] { app::SetStatusText(nullptr, app::kStatusReady, StatusBar1); });
}

void frmEquipment::ListClick(ComboBox& list, bool tower) {
    if (!ready_) return;
    const long code = SelectedItemCode(list);
    // The code -1 stands both for an empty selection and for the row that creates a new item. The
    // row number tells them apart: a real row opens the library editor with index 0, and work_
    // keeps its old index until the callback.
    if (code == -1) {
        if (list.ListIndex() < 0) return;
        OpenLibraryEditor(tower ? "ClgT" : "Boil", 0);
        return;
    }
    (tower ? work_.loop.towerIndex : work_.loop.boilerIndex) = code;
}

void frmEquipment::EditButton(ComboBox& list, bool tower) {
    // Rows 0 and 1 are the fixed rows for none and new, and no selection is -1, so all three open
    // the editor with index 0. From row 2 on, the item data is the library index.
    const long index = list.ListIndex() < 2 ? 0 : SelectedItemCode(list);
    OpenLibraryEditor(tower ? "ClgT" : "Boil", index);
}

void frmEquipment::OpenLibraryEditor(const char* prefix, long index) {
    // The editor comes from a factory registered under the prefix. A missing entry, an empty
    // factory and a null result all end in the same message.
    auto it = s_.plugins.editors.find(prefix);
    qzt::IItemEditor* ed = it != s_.plugins.editors.end() && it->second ? it->second() : nullptr;
    if (!ed) {
        qzt::ShowNotAvailable(
            s_.host, std::string(prefix) == "ClgT" ? "cooling tower editor" : "boiler editor");
        return;
    }
    ed->SetParentForm(this);
    ed->Edit(index, nullptr);
}

// Common end of the three callbacks; working refers to the index in work_.loop that belongs to the
// list. The returned index is taken only if the refilled list has the returned name with that same
// index. An empty name leaves both list and index alone.
void frmEquipment::LibraryDone(ComboBox& list, const char* table, long& working,
                               const std::string& name, std::int16_t index) {
    if (!name.empty()) {
        FillTowerBoilerLists(list, table, false);
        const std::string wanted = UCase(Trim(name));
        for (int i = 0; i < list.ListCount(); ++i) {
            if (UCase(Trim(list.List(i))) != wanted) continue;
            if (list.ItemData(i) == index) working = index;
            break;
        }
    }
    // Stores the working values into the air system before OK, which FormUnload undoes if the form
    // is then cancelled.
    Try([this] { LoadEquipmentView(true); });
    app::SelectComboByItemData(s_.input, list, working, true);
}

void frmEquipment::WCVPACClgTowerDone(const std::string& name, std::int16_t index) {
    LibraryDone(*cmbMiscWCVPACClgTower, "TowerIndex", work_.loop.towerIndex, name, index);
}

void frmEquipment::WSHPClgTowerDone(const std::string& name, std::int16_t index) {
    LibraryDone(*cmbMiscWSHPClgTower, "TowerIndex", work_.loop.towerIndex, name, index);
}

void frmEquipment::WSHPAuxBoilerDone(const std::string& name, std::int16_t index) {
    LibraryDone(*cmbMiscWSHPAuxBoiler, "BoilerIndex", work_.loop.boilerIndex, name, index);
}

}  // namespace m44::editors
