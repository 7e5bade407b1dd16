// The checks at OK: each tab's boxes and lists, the System Components tab entry by entry,
// and the walk over all tabs that shows the first failing entry.
#include "app/core/AppState.h"
#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

bool frmSystem::ValidateBox(TextBox& box) {
    auto it = fields_.find(&box);
    if (it == fields_.end()) return true;
    bool ok = false;
    Try([&] { ok = ValidateNumericField(s_.input, it->second); });
    return ok;
}

bool frmSystem::ValidateTab1() {
    AirSystemData& a = *obj_;
    const auto& g = a.General();
    auto component = [&](int entry, std::initializer_list<TextBox*> boxes, bool onlyEnabled) {
        m_nInvalidEntry = entry;
        bool ok = true;
        for (TextBox* b : boxes)
            if (!onlyEnabled || b->Enabled()) ok = ValidateBox(*b) && ok;
        return ok;
    };
    if ((g.EquipmentClass() != EquipmentClass::TerminalUnits &&
         g.SystemType() != SystemType::FourPipeInduction) ||
        (g.EquipmentClass() == EquipmentClass::TerminalUnits &&
         a.Ventilation().CommonVentSystem())) {
        bool ok = component(
            0, {txtMinAirflow, txtDamperLeakRate, txtMinCO2Diff, txtMaxCO2Diff, txtOACO2Level},
            true);
        if (a.Ventilation().AirflowControl() == 3)
            ok = ScheduleListValid(*cmbVentilationSchedule, 0) && ok;
        if (!ok) return false;
    }
    if (a.Economizer().Present() &&
        !component(1, {txtEconomizerUpperCutoff, txtEconomizerLowerCutoff}, false))
        return false;
    if (a.VentReclaim().Present() &&
        !component(2, {txtReclaimThermalEfficiency, txtReclaimInputKW}, false))
        return false;
    if (a.PrecoolCoil().Present() &&
        !component(3, {txtPrecoolSetpoint, txtPrecoolCoilBypassFactor}, false))
        return false;
    if (a.PreheatCoil().Present() && !component(4, {txtPreheatSetpoint}, false)) return false;
    if (a.Humidifier().Present() &&
        !component(5, {txtHumidifierMinSetpoint, txtHumidifierInputPower}, true))
        return false;
    if (a.Dehumidifier().Present() && !component(6, {txtDehumidiferSetpoint}, false)) return false;
    if ((*QZTChkBx1)[7].Kind() != 1 && a.CoolingCoil().Present() &&
        !component(7,
                   {txtCoolingDesignValue, txtCoolingBypass, txtCoolingMaxTemp, txtCoolingOATMin,
                    txtCoolingOATMax, txtCoolingBypassAirflow, txtCoolingChangeoverTime},
                   true))
        return false;
    if (g.SystemType() == SystemType::SingleZoneCAV) {
        m_nInvalidEntry = 7;
        auto& cc = a.CoolingCoil();
        auto& hc = a.HeatingCoil();
        if (cc.Present() && hc.Present()) {
            const char* msg = nullptr;
            if (cc.CapacityControl() == 0 && hc.CapacityControl() != 0)
                msg =
                    "Central Cooling fan is cycled, but Central Heating fan is not. You must "
                    "change the Capacity Control on one so they match.";
            if (hc.CapacityControl() == 0 && cc.CapacityControl() != 0)
                msg =
                    "Central Heating fan is cycled, but Central Cooling fan is not. You must "
                    "change the Capacity Control on one so they match.";
            if (msg) {
                s_.host.MsgBox(msg, vbCritical);
                cmbCoolingCapacityControl->SetBackColor(255);
                return false;
            }
        } else if (cc.Present()) {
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
                cc.SetCapacityControl(1);
                hc.SetCapacityControl(1);
            });
        }
    }
    if ((*QZTChkBx1)[8].Kind() != 1 && a.HeatingCoil().Present() &&
        !component(8, {txtHeatingDesignValue, txtHeatingMin, txtHeatingOATMin, txtHeatingOATMax},
                   true))
        return false;
    items::FanData* fans[3] = {&a.SupplyFan(), &a.HotDeckFan(), &a.ReturnFan()};
    const int entries[3] = {9, 10, 12};
    for (int f = 0; f < 3; ++f) {
        if (f == 2) {
            m_nInvalidEntry = 11;
            bool ok = component(11, {txtSupplyDuctHeatGain, txtSupplyDuctLeakage}, false);
            if (a.ReturnPlenum().ReturnVia())
                ok = component(11, {txtReturnDuctWall, txtReturnDuctRoof, txtReturnDuctLight},
                               false) &&
                     ok;
            if (!ok) return false;
        }
        if (!fans[f]->Present()) continue;
        bool ok = component(entries[f], {txtFanValue[f]}, false);
        if (f == 0 && g.SystemType() == SystemType::TemperingVentilation)
            ok = ScheduleListValid(*cmbVentFanSchedule, 1) && ok;
        if (f == 0 && txtAvgZoneTemp->Visible()) ok = ValidateBox(*txtAvgZoneTemp) && ok;
        ok = component(entries[f], {txtFanEfficiency[f]}, true) && ok;
        if ((*txtFanPercentKW[f])[1].Enabled())
            for (int i = 1; i <= 11; ++i) ok = ValidateBox((*txtFanPercentKW[f])[i]) && ok;
        if (!ok) return false;
    }
    return true;
}

bool frmSystem::ValidateSystemTab(int tab) {
    app::EventsSuppressed quiet(s_.input);
    bool ok = true;
    try {
        if (tab == 0) {
            ok = !txtName->Text().empty();
            txtName->SetBackColor(ok ? vbWhite : 255);
            bool zonesOk = false;
            Try([&] { zonesOk = s_.input.TxtVal().ValidateFixedRange(*txtNumZones, 0); });
            ok = ok && zonesOk;
        } else if (tab == 1) {
            ok = ValidateTab1();
        } else if (zoneTabs_) {
            ok = zoneTabs_->ValidateSystemTab(tab, m_nInvalidEntry);
        }
    } catch (const RuntimeError&) {
    }
    s_.input.g_bEventsEnabled = true;
    if (!ok) m_bInvalid = true;
    return ok;
}

void frmSystem::ValidateAllSystemTabs() {
    m_nInvalidTab = 0;
    m_nInvalidEntry = -1;
    m_bInvalid = false;
    ValidateSystemTab(0);
    for (int t = 1; t <= 3 && !m_bInvalid; ++t) {
        if (t < 3 && !SSTab1->TabEnabled(t)) continue;
        if (m_nTabState[static_cast<size_t>(t)] != 128) InitSystemTab(t);
        m_nInvalidTab = t;
        m_nInvalidEntry = t == 1 ? 0 : t == 2 ? 13 : 19;
        ValidateSystemTab(t);
    }
    s_.input.g_bEventsEnabled = true;
    if (!m_bInvalid) return;
    s_.host.Screen().SetMousePointer(vbDefault);
    Try([&] { SSTab1->Tab(static_cast<int>(m_nInvalidTab)); });
    if (m_nInvalidEntry != -1 && m_nInvalidTab != 0) {
        ChecklistEntry& e = (*QZTChkBx1)[static_cast<int>(m_nInvalidEntry)];
        if (e.Kind() == 1)
            s_.host.MsgBox(
                "error!  invalid but invisible data on subtab " + std::to_string(m_nInvalidEntry),
                vbOKOnly);
        else
            Try([&] {
                MoveFocus(&e);
                EntryGotFocus(static_cast<int>(m_nInvalidEntry));
            });
    }
    s_.host.MsgBox(kSystemValidationErrors, vbCritical);
    Try([&] { FocusFirstFailing(); });
}

}  // namespace m44::editors
