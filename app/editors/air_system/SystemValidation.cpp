// The rules at OK, declared with the fields and judged by the form: the General tab's boxes,
// the System Components tab's boxes and lists while their component is present, the zone
// and sizing panels as the zone tabs judge them; a refusal picks the panel of the first
// refused field before the focus goes to it.
#include <functional>
#include <vector>

#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;
using items::LimitPart;

bool frmSystem::ValidateBox(TextBox& box) {
    auto it = fields_.find(&box);
    if (it == fields_.end()) return true;
    bool ok = false;
    Try([&] { ok = ValidateNumericField(s_.input, it->second); });
    return ok;
}

namespace {
// A failure while judging a field counts as a failed check: nothing unchecked is saved.
std::function<bool()> Guarded(std::function<bool()> check) {
    return [check = std::move(check)] {
        try {
            return check();
        } catch (const RuntimeError&) {
            return false;
        }
    };
}
}  // namespace

std::function<bool()> frmSystem::RuleOnTab(int tab, RuleApplies also) {
    // The tabs of components hold nothing to check while the system type disables them.
    return [this, tab, also = std::move(also)] {
        if (!obj_ || (tab < 3 && !SSTab1->TabEnabled(tab))) return false;
        bool applies = false;
        Try([&] { applies = !also || also(*obj_); });
        return applies;
    };
}

void frmSystem::DeclareBoxRule(TextBox* b, int tab, RuleApplies also, bool onlyEnabled) {
    DeclareRule({b,
                 Guarded([this, b] { return ValidateBox(*b); }),
                 RuleOnTab(tab,
                           [b, also = std::move(also), onlyEnabled](AirSystemData& a) {
                               return (!onlyEnabled || b->Enabled()) && (!also || also(a));
                           }),
                 {}});
}

void frmSystem::DeclareRules() {
    {
        RuleSet general(*this, SystemTabRules(0));
        DeclareGeneralRules();
    }
    {
        RuleSet components(*this, SystemTabRules(1));
        DeclareVentilationRules();
        DeclareCoilRules();
        DeclareFanRules();
    }
    DeclareZonePanelRules();

    // A refused field on a panel of the checklist: its entry is picked first.
    ShowFailingFieldWith([this](const Control& field) {
        if (const int entry = EntryOf(field); entry >= 0) ShowEntry(entry);
    });
}

void frmSystem::DeclareGeneralRules() {
    // General: the name given, the zone count in range.
    DeclareRule({txtName,
                 [this] {
                     const bool named = !txtName->Text().empty();
                     txtName->SetBackColor(named ? vbWhite : 255);
                     return named;
                 },
                 {},
                 {}});
    DeclareRule({txtNumZones,
                 Guarded([this] { return s_.input.TxtVal().ValidateFixedRange(*txtNumZones, 0); }),
                 {},
                 {}});
}

void frmSystem::DeclareVentilationRules() {
    // System components, entry by entry: each component's boxes while it is present.
    const RuleApplies ventilated = [](AirSystemData& a) {
        const auto& g = a.General();
        return items::HasOwnOutdoorAir(g.EquipmentClass(), g.SystemType(),
                                       a.Ventilation().CommonVentSystem());
    };
    for (TextBox* b :
         {txtMinAirflow, txtDamperLeakRate, txtMinCO2Diff, txtMaxCO2Diff, txtOACO2Level})
        DeclareBoxRule(b, 1, ventilated, true);
    DeclareRule({cmbVentilationSchedule,
                 Guarded([this] { return ScheduleListValid(*cmbVentilationSchedule, 0); }),
                 RuleOnTab(1,
                           [ventilated](AirSystemData& a) {
                               return ventilated(a) && a.Ventilation().AirflowControl() ==
                                                           VentilationControl::Scheduled;
                           }),
                 {}});
}

void frmSystem::DeclareCoilRules() {
    const struct {
        std::vector<TextBox*> boxes;
        RuleApplies present;
        bool onlyEnabled;
    } components[] = {
        {{txtEconomizerUpperCutoff, txtEconomizerLowerCutoff},
         [](AirSystemData& a) { return items::ComponentPresent(LimitPart::Economizer, a); },
         false},
        {{txtReclaimThermalEfficiency, txtReclaimInputKW},
         [](AirSystemData& a) { return items::ComponentPresent(LimitPart::VentReclaim, a); },
         false},
        {{txtPrecoolSetpoint, txtPrecoolCoilBypassFactor},
         [](AirSystemData& a) { return items::ComponentPresent(LimitPart::PrecoolCoil, a); },
         false},
        {{txtPreheatSetpoint},
         [](AirSystemData& a) { return items::ComponentPresent(LimitPart::PreheatCoil, a); },
         false},
        {{txtHumidifierMinSetpoint, txtHumidifierInputPower},
         [](AirSystemData& a) { return items::ComponentPresent(LimitPart::Humidifier, a); },
         true},
        {{txtDehumidiferSetpoint},
         [](AirSystemData& a) { return items::ComponentPresent(LimitPart::Dehumidifier, a); },
         false},
        {{txtCoolingDesignValue, txtCoolingBypass, txtCoolingMaxTemp, txtCoolingOATMin,
          txtCoolingOATMax, txtCoolingBypassAirflow, txtCoolingChangeoverTime},
         [this](AirSystemData& a) {
             return (*QZTChkBx1)[7].Kind() != 1 &&
                    items::ComponentPresent(LimitPart::CoolingCoil, a);
         },
         true},
    };
    for (const auto& c : components)
        for (TextBox* b : c.boxes) DeclareBoxRule(b, 1, c.present, c.onlyEnabled);
    // A single-zone unit's coils cycle their fan together or not at all.
    DeclareRule({cmbCoolingCapacityControl,
                 Guarded([this] { return CoilFansAgree(); }),
                 RuleOnTab(1,
                           [](AirSystemData& a) {
                               return a.General().SystemType() == SystemType::SingleZoneCAV;
                           }),
                 {}});
    for (TextBox* b : {txtHeatingDesignValue, txtHeatingMin, txtHeatingOATMin, txtHeatingOATMax})
        DeclareBoxRule(
            b, 1,
            [this](AirSystemData& a) {
                return (*QZTChkBx1)[8].Kind() != 1 &&
                       items::ComponentPresent(LimitPart::HeatingCoil, a);
            },
            true);
}

void frmSystem::DeclareFanRules() {
    // The fans (supply, hot deck, return), the ducts before the return fan.
    for (int f = 0; f < 3; ++f) {
        if (f == 2) {
            for (TextBox* b : {txtSupplyDuctHeatGain, txtSupplyDuctLeakage})
                DeclareBoxRule(b, 1, {}, false);
            for (TextBox* b : {txtReturnDuctWall, txtReturnDuctRoof, txtReturnDuctLight})
                DeclareBoxRule(
                    b, 1, [](AirSystemData& a) { return a.ReturnPlenum().ReturnVia() != 0; },
                    false);
        }
        const RuleApplies present = [f](AirSystemData& a) {
            constexpr LimitPart fans[3] = {LimitPart::SupplyFan, LimitPart::HotDeckFan,
                                           LimitPart::ReturnFan};
            return items::ComponentPresent(fans[f], a);
        };
        DeclareBoxRule(txtFanValue[static_cast<size_t>(f)], 1, present, false);
        if (f == 0) {
            DeclareRule({cmbVentFanSchedule,
                         Guarded([this] { return ScheduleListValid(*cmbVentFanSchedule, 1); }),
                         RuleOnTab(1,
                                   [present](AirSystemData& a) {
                                       return present(a) && items::ServesAverageZoneTemperature(
                                                                a.General().SystemType());
                                   }),
                         {}});
            DeclareBoxRule(
                txtAvgZoneTemp, 1,
                [this, present](AirSystemData& a) {
                    return present(a) && txtAvgZoneTemp->Visible();
                },
                false);
        }
        DeclareBoxRule(txtFanEfficiency[static_cast<size_t>(f)], 1, present, true);
        auto& curve = *txtFanPercentKW[static_cast<size_t>(f)];
        for (int i = 1; i <= 11; ++i)
            DeclareBoxRule(
                &curve[i], 1,
                [&curve, present](AirSystemData& a) { return present(a) && curve[1].Enabled(); },
                false);
    }
}

void frmSystem::DeclareZonePanelRules() {
    // Zone components and sizing: each panel judged as a whole by the zone tabs (they walk
    // the zones and leave the first refused one shown, its boxes marked).
    for (int entry : {13, 14, 15, 16, 18, 19, 20})
        DeclareRule({&(*Frame2)[entry],
                     Guarded([this, entry] { return !zoneTabs_ || zoneTabs_->EntryPasses(entry); }),
                     RuleOnTab(entry <= 18 ? 2 : 3, {}),
                     {},
                     {SystemTabRules(entry <= 18 ? 2 : 3)}});
}

bool frmSystem::CoilFansAgree() {
    auto& cc = obj_->CoolingCoil();
    auto& hc = obj_->HeatingCoil();
    if (cc.Present() && hc.Present()) {
        const char* msg = nullptr;
        const bool coolCycled = cc.CapacityControl() == SupplyAirTempControl::ConstantTempFanCycled,
                   heatCycled = hc.CapacityControl() == SupplyAirTempControl::ConstantTempFanCycled;
        if (coolCycled && !heatCycled)
            msg =
                "Central Cooling fan is cycled, but Central Heating fan is not. You must "
                "change the Capacity Control on one so they match.";
        if (heatCycled && !coolCycled)
            msg =
                "Central Heating fan is cycled, but Central Cooling fan is not. You must "
                "change the Capacity Control on one so they match.";
        if (msg) {
            s_.host.MsgBox(msg, vbCritical);
            cmbCoolingCapacityControl->SetBackColor(255);
            return false;
        }
    } else if (cc.Present()) {
        // The coil the unit lacks follows the one it has.
        Try([&] {
            hc.SetFanCycled(cc.FanCycled());
            hc.SetCapacityControl(cc.CapacityControl());
        });
    } else if (hc.Present()) {
        Try([&] {
            cc.SetFanCycled(hc.FanCycled());
            cc.SetCapacityControl(hc.CapacityControl());
        });
    } else {
        Try([&] {
            cc.SetFanCycled(false);
            hc.SetFanCycled(false);
            cc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
            hc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
        });
    }
    return true;
}

void frmSystem::ShowEntry(int entry) {
    ChecklistEntry& e = (*QZTChkBx1)[entry];
    if (e.Kind() == 1) {
        s_.host.MsgBox("error!  invalid but invisible data on subtab " + std::to_string(entry),
                       vbOKOnly);
        return;
    }
    Try([&] {
        MoveFocus(&e);
        EntryGotFocus(entry);
    });
}

int frmSystem::EntryOf(const Control& field) const {
    for (const Control* c = &field; c; c = c->Container())
        for (int entry = 0; entry <= 20; ++entry)
            if (c == Frame2->Element(entry)) return entry;
    return -1;
}

void frmSystem::ValidateSystemTab(int tab) {
    if (tab < 0 || tab > 3) return;
    if (app::CheckRuleSet(s_.input, *this, SystemTabRules(tab))) return;
    m_bInvalid = true;
    m_nInvalidEntry = FailingFields().empty() ? -1 : EntryOf(*FailingFields().front());
}

void frmSystem::ValidateAllSystemTabs() {
    // Every tab the rules judge is filled first, as the user would see it.
    for (int t = 1; t <= 3; ++t) {
        if (t < 3 && !SSTab1->TabEnabled(t)) continue;
        if (m_nTabState[static_cast<size_t>(t)] != 128) Try([&] { InitSystemTab(t); });
    }
    m_nInvalidTab = 0;
    m_nInvalidEntry = -1;
    m_bInvalid = false;
    {
        // Showing another zone in a panel while judging writes nothing back.
        app::EventsSuppressed quiet(s_.input);
        // The tabs in order; the first holding a refused field ends the judgement. A tab the
        // system type disables holds nothing to judge (its rules do not apply).
        for (int t = 0; t <= 3 && !m_bInvalid; ++t) {
            m_nInvalidTab = t;
            ValidateSystemTab(t);
        }
        if (!m_bInvalid && !app::CheckRuleSet(s_.input, *this, "")) m_bInvalid = true;
    }
    s_.input.g_bEventsEnabled = true;
    if (!m_bInvalid) return;
    // The tab of the first refused field comes forward, its panel picked, the focus on it.
    s_.host.Screen().SetMousePointer(vbDefault);
    s_.host.MsgBox(kSystemValidationErrors, vbCritical);
    Try([&] { FocusFirstFailing(); });
}

}  // namespace m44::editors
