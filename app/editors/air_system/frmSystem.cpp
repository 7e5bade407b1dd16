// The air-system editor's life cycle: opening on a new, stored or copied system, lazy tab
// preparation with the system-type templates, OK with the values no handler stores,
// Cancel, and what closing does to the main window.
#include "app/editors/air_system/frmSystem.h"

#include <cmath>
#include <cstdio>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/KindLabels.h"
#include "platform/items/SaveFault.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::AirSystemData;

// Sets up only the window. The air system comes later, from Edit or from the first activation, so
// code reached before then must cope with an empty obj_. The controls are declared before the
// binding, rules and event wiring that follow.
frmSystem::frmSystem(qzt::AppState& s) : Form(s.host, "frmSystem"), s_(s) {
    MousePointerScope busy(s_.host.Screen());
    // Fan types 1..10: efficiency %, then part-load power % at 0, 10, .., 100 % airflow.
    m_nFanCurves = {{{},
                     {54, 21, 27, 33, 40, 46, 54, 61, 72, 81, 91, 100},
                     {50, 28, 32, 38, 43, 48, 55, 64, 73, 82, 91, 100},
                     {48, 6, 7, 9, 13, 19, 25, 35, 44, 60, 77, 100},
                     {44, 6, 7, 9, 13, 19, 25, 35, 44, 60, 77, 100},
                     {54, 30, 30, 30, 30, 30, 31, 36, 45, 57, 74, 100},
                     {54, 44, 53, 61, 69, 76, 84, 90, 96, 99, 101, 100},
                     {50, 40, 43, 46, 49, 52, 56, 60, 67, 73, 83, 100},
                     {43, 5, 7, 10, 13, 15, 21, 30, 42, 57, 77, 100},
                     {42, 5, 7, 10, 13, 15, 21, 30, 42, 57, 77, 100},
                     {54, 4, 6, 8, 12, 17, 24, 33, 45, 60, 78, 100}}};
    // Classes 1..5: cooling, heating, preheat, precool, terminal heat, zone unit heat.
    m_nDefaultSources = {{{},
                          {0, 0, 0, 0, 0, 0, 0},
                          {0, 1, 3, 3, 1, 3, 3},
                          {0, 1, 3, 3, 1, 3, 3},
                          {0, 1, 3, 3, 1, 3, 3},
                          {0, 3, 7, 7, 3, 7, 7}}};
    DeclareControls();
    BindFields();
    DeclareRules();
    WireEvents();
    OnLoad.Connect([this] { FormLoad(); });
    OnActivate.Connect([this] { FormActivate(); });
    // The handler leaves its int argument as it is, so it does the closing work but does not
    // refuse the close.
    OnUnload.Connect([this](int&) { FormUnload(); });
}

// Unloading here runs FormUnload while the members it reads still exist. It goes through Try
// because an exception leaving a destructor would end the program.
frmSystem::~frmSystem() {
    if (IsLoaded()) Try([this] { Unload(); });
}

// A negative index is ignored and the earlier one stays. Zero is accepted and makes FormActivate
// start a new system instead of loading one.
void frmSystem::DataIndex(long index) {
    if (index >= 0) dataIndex_ = index;
}

// Takes over a ready-made object, such as a copy, or else notes the index to load. Show is
// modeless and returns without waiting for the user. With an object given, FormActivate finds obj_
// filled and skips loading; with none, it loads by dataIndex_.
void frmSystem::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    if (object) {
        auto* a = dynamic_cast<AirSystemData*>(object.get());
        if (!a) Raise(errTypeMismatch, "The air-system editor edits air systems only");
        // Ownership moves only after the cast has succeeded. When the cast fails, Raise leaves the
        // function while the unique_ptr still owns the object and deletes it.
        object.release();
        obj_.reset(a);
        ConnectErrors(*obj_);
    } else if (index != 0) {
        DataIndex(index);
    }
    Show(vbModeless, parentForm_);
}

// Shows each error the data object reports and keeps its number for OkClick. It has to be
// connected before Load, New or Save runs, or their errors would go unreported. The lambda holds
// this form's address, so the form must outlive the object's events.
void frmSystem::ConnectErrors(AirSystemData& a) {
    a.OnError.Connect([this](const ErrorEventArgs& e) {
        ErrObject err;
        err.Number = e.Number;
        err.Description = e.Description;
        qzt::ShowErrorReport(s_.host, err, "", e.Library, e.ClassName, e.Method);
        lastError_ = e.Number;
    });
}

void frmSystem::FormLoad() {
    Try([this] { app::CenterForm(*this); });
    // The parent is disabled for as long as the editor is open, which makes a modeless window act
    // as a modal one. FormUnload enables it again.
    Try([this] {
        if (parentForm_) parentForm_->SetEnabled(false);
    });
    Try([this] { s_.input.UnitCaption().SetLabels(*this); });
    if (s_.QZTMode == 0) SSTab1->TabVisible(4, false);
    // Tab states: 0 is not yet prepared, 4 is prepared once but due for a reload, 128 is ready.
    // InitSystemTab fills a tab in state 0 or 4 and FinishSystemTab sets 128.
    m_nTabState.fill(0);
}

void frmSystem::FormActivate() {
    if (bActivatedOnce_) return;
    // Set before any loading, because a message box shown below can make the form active again
    // when it closes, and the load must not start a second time.
    bActivatedOnce_ = true;
    if (!obj_) {
        bool ok = false;
        try {
            auto o = qzt::MakeDataObject(s_, 4);
            if (auto* a = dynamic_cast<AirSystemData*>(o.get())) {
                o.release();
                obj_.reset(a);
                // Connected before Load or New so that a failure there reaches the user with its
                // cause, ahead of the general message below.
                ConnectErrors(*obj_);
                obj_->SetLoadParts(items::aspEditor);
                ok = dataIndex_ != 0 ? obj_->Load(static_cast<std::int16_t>(dataIndex_))
                                     : obj_->New();
            }
        } catch (const RuntimeError&) {
            ok = false;
        }
        if (!ok) {
            s_.host.Screen().SetMousePointer(vbDefault);
            s_.host.MsgBox("Failed to load the Air System", vbOKOnly);
            Unload();
            return;
        }
    }
    // InitSystemTab returns at once while this is false, so it must be set before the first tab is
    // prepared. The failure path above leaves it false.
    m_bReady = true;
    InitSystemTab(0);
    s_.host.Screen().SetMousePointer(vbDefault);
}

int frmSystem::CurrentEntry(int tab) const {
    return tab == 1 ? m_nSystemEntry : tab == 2 ? m_nZoneEntry : tab == 3 ? m_nSizingEntry : -1;
}

// Prepares a tab on its first visit or after its data changed, so opening the editor fills the
// General tab alone. The lists are filled before LoadSystemTab, since a stored value can be
// selected only from entries that exist. A ready tab goes straight to FinishSystemTab.
void frmSystem::InitSystemTab(int tab) {
    if (!m_bReady) return;
    MousePointerScope busy(s_.host.Screen());
    const int state = m_nTabState[static_cast<size_t>(tab)];
    if (state == 0 || state == 4) {
        if (tab == 0 && state == 0) {
            Try([&] {
                static constexpr KindLabel<EquipmentClass> kClasses[] = {
                    {EquipmentClass::Undefined, "Undefined"},
                    {EquipmentClass::PackagedRooftop, "Packaged Rooftop Units"},
                    {EquipmentClass::PackagedVertical, "Packaged Vertical Units"},
                    {EquipmentClass::SplitAirHandler, "Split Air Handling Units"},
                    {EquipmentClass::ChilledWaterAirHandler, "Chilled Water Air Handling Units"},
                    {EquipmentClass::TerminalUnits, "Terminal Units"}};
                // Stops the build when an equipment class is added without a label here.
                static_assert(KeysEveryMember(kClasses));
                for (EquipmentClass c : KindMembers<EquipmentClass>::members) {
                    cmbEquipClass->AddItem(LabelOf(kClasses, c));
                    // Each entry carries the stored code of its class, so selection goes by code
                    // and does not depend on the entry's position in the list.
                    cmbEquipClass->SetItemData(cmbEquipClass->NewIndex(), ToStored(c));
                }
            });
        }
        if (tab == 1) Try([&] { FillSourceLists(); });
        if (tab == 2 || tab == 3)
            Try([&] {
                if (zoneTabs_) zoneTabs_->FillLists(tab);
            });
        if (tab == 4) Try([&] { SetEquipmentButtons(); });
        LoadSystemTab(tab);
    }
    FinishSystemTab(tab);
}

void frmSystem::FinishSystemTab(int tab) {
    if (tab >= 1 && tab <= 3) {
        Try([&] {
            const int entry = CurrentEntry(tab);
            // The frames share one array across three tabs: 0 to 12 belong to tab 1, 13 to 18 to
            // tab 2, 19 and 20 to tab 3. The entry is an index into the whole array. On tab 2 with
            // entry 14, frame 14 is shown, 13 and 15 to 18 are hidden, and the other tabs' frames
            // are not touched.
            for (int j = 0; j <= 20; ++j)
                if ((j <= 12 ? 1 : j <= 18 ? 2 : 3) == tab) (*Frame2)[j].SetVisible(j == entry);
        });
    }
    if ((tab == 2 || tab == 3) && zoneTabs_) Try([&] { zoneTabs_->FinishSystemTab(tab); });
    m_nTabState[static_cast<size_t>(tab)] = 128;
    // Runs after LoadSystemTab has returned and its suppression has ended, so from here on changes
    // in the boxes count as the user's.
    s_.input.g_bEventsEnabled = true;
}

void frmSystem::LoadSystemTab(int tab) {
    // Filling the boxes must not look like typing. The guard is a scoped object, so the
    // suppression also ends when an error cuts the load short.
    app::EventsSuppressed quiet(s_.input);
    try {
        if (tab == 0) LoadGeneralTab();
        if (tab == 1) LoadComponentsTab();
        if ((tab == 2 || tab == 3) && zoneTabs_) zoneTabs_->LoadSystemTab(tab);
    } catch (const RuntimeError&) {
    }
}

void frmSystem::LoadGeneralTab() {
    auto& g = obj_->General();
    Try([&] { txtName->Text(Trim(g.Name())); });
    // The class handler runs and fills the type list; the stored type is then selected.
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbEquipClass, ToStored(g.EquipmentClass()), false);
    });
    Try([&] {
        app::SelectComboByItemData(s_.input, *cmbSystemType, ToStored(g.SystemType()), false);
    });
    Try([&] { (*optVentilation)[obj_->Ventilation().CommonVentSystem() ? 1 : 0].Value(true); });
    // A single-zone type shows the one zone it allows whatever was stored, so that OK stores
    // it too (the box is locked for these types).
    const SystemType type = g.SystemType();
    const int zones = IsSingleZoneType(type) ? 1 : g.NumberOfZones();
    Try([&] { app::ShowValue(s_.input, *txtNumZones, static_cast<float>(zones), 0); });
    Try([&] { NumZonesChange(); });
    // The checklist of the stored configuration.
    Try([&] { SetComponentChecklist(); });
    Try([&] { SetEquipmentButtons(); });
}

// The class's stored code picks the row, and columns 1 to 6 go to the six setters; column 0 is
// unused. Code 5, for example, gives 3 to the cooling and precool coils and 7 to the four heat
// sources. Classes that are not central leave before the table is read. Each setter has its own
// Try, so one failure does not stop the rest.
void frmSystem::ApplyDefaultSources(EquipmentClass c) {
    if (!IsCentralClass(c)) return;
    const auto& d = m_nDefaultSources[static_cast<size_t>(ToStored(c))];
    Try([&] { obj_->CoolingCoil().SetSource(KindFromStored<CoolingSource>(d[1])); });
    Try([&] { obj_->HeatingCoil().SetSource(KindFromStored<HeatSource>(d[2])); });
    Try([&] { obj_->PreheatCoil().SetPreheatSource(KindFromStored<HeatSource>(d[3])); });
    Try([&] { obj_->PrecoolCoil().SetPrecoolSource(KindFromStored<CoolingSource>(d[4])); });
    Try([&] { obj_->ZoneComponents().SetTerminalHeatSource(KindFromStored<HeatSource>(d[5])); });
    Try([&] { obj_->ZoneComponents().SetZoneUnitHeatSource(KindFromStored<HeatSource>(d[6])); });
}

// Leaving the General tab is what commits it: number of zones, system type and class reach the
// data here. OkClick calls this with 0 for the same purpose, whichever tab is shown. The rest
// prepares and shows the tab now selected.
void frmSystem::TabClick(int previous) {
    if (bSkipNextTabClick_) {
        bSkipNextTabClick_ = false;
        return;
    }
    if (previous == 0 && obj_) {
        bool valid = true;
        Try([&] { valid = s_.input.TxtVal().ValidateFixedRange(*txtNumZones, 0); });
        if (!valid) {
            // Moving back to tab 0 raises this handler again. The flag makes that extra call
            // return at once instead of checking the same bad number a second time.
            bSkipNextTabClick_ = true;
            SSTab1->Tab(0);
            return;
        }
        auto& g = obj_->General();
        // Used twice: before a change of type, and again after the template has replaced the data.
        // A hidden box leaves the stored number alone. The typed number is rounded to a whole one.
        auto storeZones = [&] {
            if (txtNumZones->Visible())
                g.SetNumberOfZones(static_cast<std::int16_t>(
                    std::nearbyint(app::ParseNumber(txtNumZones->Text()))));
        };
        Try([&] {
            if (!txtNumZones->Enabled()) txtNumZones->SetBackColor(vbButtonFace);
        });
        Try(storeZones);
        // The name, type and class are taken before LoadTemplate, which overwrites the data
        // object; they are written back once it succeeds.
        const std::string name = g.Name();
        const SystemType type = ListedType();
        const EquipmentClass cls = ListedClass();
        if (IsKnownKind(type) && type != g.SystemType()) {
            // A template that cannot be read leaves the data as it was (the data object
            // has reported its error); the type and class go back to the stored ones.
            const SystemType previousType = g.SystemType();
            // The thermostat schedule is a schedule of this project, which no template can
            // know: the user's choice stays through the change of type.
            std::int16_t thermostat = 0;
            Try([&] { thermostat = obj_->ZoneComponents().ThermostatSchedule(); });
            bool ok = false;
            Try([&] {
                obj_->SetWorkFolder(s_.paths.g_szProgramFolder);
                // Each type's defaults file is named by its code in two digits.
                const long code = ToStored(type);
                // Code 7 gives "07" and code 17 gives "17".
                const std::string file = (code < 10 ? "0" : "") + std::to_string(code);
                obj_->SetDataFileName(s_.paths.g_szSystemFilePrefix + file + ".ro");
                ok = obj_->LoadTemplate();
            });
            // The folder and file are put back in Try calls of their own, so they are restored
            // even when the template fails to load. Otherwise later work on this object would go
            // to the template's file.
            Try([&] { obj_->SetWorkFolder(s_.paths.g_szSystemFolder); });
            Try([&] { obj_->SetDataFileName(s_.paths.g_szSystemFirstFile); });
            if (!ok) {
                Try([&] { g.SetSystemType(previousType); });
                Try([&] {
                    app::EventsSuppressed quiet(s_.input);
                    app::SelectComboByItemData(s_.input, *cmbEquipClass,
                                               ToStored(g.EquipmentClass()), false);
                    app::SelectComboByItemData(s_.input, *cmbSystemType, ToStored(previousType),
                                               true);
                });
            } else {
                // The user's own choices go back over the template's values: name, thermostat
                // schedule, type, class, then number of zones.
                Try([&] { g.SetName(name); });
                Try([&] { obj_->ZoneComponents().SetThermostatSchedule(thermostat); });
                Try([&] { g.SetSystemType(type); });
                Try([&] { g.SetEquipmentClass(cls); });
                Try(storeZones);
                Try([&] {
                    // A common ventilation system chosen on the General tab is carried over, with
                    // a forward-curved supply fan. If it is not chosen, the template's own setting
                    // stays.
                    if ((*optVentilation)[1].Value()) {
                        obj_->Ventilation().SetCommonVentSystem(true);
                        obj_->SupplyFan().SetFanType(FanType::ForwardCurved);
                    }
                });
                // A template may bring its own ventilation (type 17 a common system): the
                // General tab shows what the data now hold.
                Try([&] {
                    if (g.EquipmentClass() != EquipmentClass::TerminalUnits) return;
                    app::EventsSuppressed quiet(s_.input);
                    (*optVentilation)[obj_->Ventilation().CommonVentSystem() ? 1 : 0].Value(true);
                });
                if (g.EquipmentClass() != EquipmentClass::TerminalUnits)
                    ApplyDefaultSources(g.EquipmentClass());
                // Terminal heating units start as their heat source's choice starts them
                // (its cutoff, efficiency and empty capacities with the design point the
                // template gave): the type's one source is never chosen.
                if (g.EquipmentClass() == EquipmentClass::TerminalUnits)
                    Try([&] {
                        // Runs over the full range of zones, not just those in use, so a zone
                        // added later by raising the number starts with the same defaults.
                        for (int z = 1; z <= items::AirSystemData::kMaxZones; ++z)
                            obj_->Zone(z).SetTerminalHeatingDefaults(obj_->HeatingCoil().Source());
                    });
                // The template replaced the data behind every tab except General, so the others
                // are prepared afresh on their next visit.
                for (int t = 1; t <= 4; ++t) m_nTabState[static_cast<size_t>(t)] = 0;
            }
        }
        // After a template has loaded, the class already matches and this is skipped. It serves a
        // change of class that keeps the system type: a central class gets its default sources,
        // loses the common ventilation system, and has tabs 1 to 3 reloaded.
        if (IsKnownKind(cls) && cls != g.EquipmentClass()) {
            Try([&] { g.SetEquipmentClass(cls); });
            if (cls != EquipmentClass::TerminalUnits) {
                ApplyDefaultSources(cls);
                Try([&] { obj_->Ventilation().SetCommonVentSystem(false); });
                for (int t = 1; t <= 3; ++t) m_nTabState[static_cast<size_t>(t)] = 4;
            }
        }
        if (m_nTabState[1] == 0 || m_nTabState[1] == 4) {
            MousePointerScope busy(s_.host.Screen());
            Try([&] { SetComponentChecklist(); });
            Try([&] { SetEquipmentButtons(); });
        }
    }
    const int now = SSTab1->Tab();
    // The tab is filled before its frame becomes visible.
    InitSystemTab(now);
    Try([&] {
        // Hiding comes before showing because both can be the same frame: OK pressed on the
        // General tab calls this with previous 0 while tab 0 is current, and the frame must end up
        // visible.
        if (previous >= 0 && previous <= 4) (*Frame1)[previous].SetVisible(false);
        (*Frame1)[now].SetVisible(true);
    });
    static constexpr long kHelp[] = {60100, 60200, 61600, 62400, 63000};
    Try([&] {
        HelpContextID(now >= 0 && now <= 4 ? kHelp[now] : 60000);
        if (now >= 0 && now <= 4) SSTab1->SetHelpContextID(kHelp[now]);
    });
}

void frmSystem::StoreSystemExtras() {
    auto& a = *obj_;
    // The controls of tab 1 hold this system's values only once the tab is ready. Reading them in
    // another state would overwrite stored schedules with whatever the pickers hold.
    if (m_nTabState[1] == 128) {
        Try([&] { a.VentReclaim().SetAvailabilitySchedule(VentReclaimSched->Value()); });
        Try([&] { a.PrecoolCoil().SetAvailabilitySchedule(PrecoolCoilSched->Value()); });
        Try([&] { a.PreheatCoil().SetAvailabilitySchedule(PreheatSched->Value()); });
        Try([&] { a.CoolingCoil().SetAvailabilitySchedule(CoolingSchedule->Value()); });
        Try([&] { a.HeatingCoil().SetAvailabilitySchedule(HeatingSchedule->Value()); });
        // The order must match the first index of curveTyped_ and txtFanPercentKW: supply, hot
        // deck, return.
        items::FanData* fans[3] = {&a.SupplyFan(), &a.HotDeckFan(), &a.ReturnFan()};
        for (int f = 0; f < 3; ++f) {
            if (!fans[f]->Present()) continue;
            Try([&] {
                // The curve is read back only if flagged as typed and its first box is not empty.
                // Boxes 1 to 11 hold per cents and are stored as fractions, so 54 becomes 0.54.
                if (curveTyped_[static_cast<size_t>(f)] && !(*txtFanPercentKW[f])[1].Text().empty())
                    for (int i = 1; i <= 11; ++i)
                        fans[f]->SetPartLoadPower(
                            static_cast<float>(app::ParseNumber((*txtFanPercentKW[f])[i].Text()) /
                                               100.0),
                            i);
            });
            // The efficiency box stores on change and on leaving; a shown value stays as
            // stored (a whole per cent in the box would round it).
        }
    }
    if (zoneTabs_) Try([&] { zoneTabs_->StoreExtras(); });
    // With the coil cycled or staged and the fan on, the reset temperature is not a free choice:
    // cooling takes the lowest occupied cooling set point and heating, below, the highest occupied
    // heating one.
    Try([&] {
        if (a.CoolingCoil().CapacityControl() == SupplyAirTempControl::CycledOrStagedCoilFanOn)
            a.CoolingCoil().SetResetSupplyTemp(GetZoneSetpointLimit(1));
    });
    Try([&] {
        if (a.HeatingCoil().CapacityControl() == SupplyAirTempControl::CycledOrStagedCoilFanOn)
            a.HeatingCoil().SetResetSupplyTemp(GetZoneSetpointLimit(2));
    });
    Try([&] {
        if (a.General().EquipmentClass() == EquipmentClass::TerminalUnits &&
            !a.Ventilation().CommonVentSystem()) {
            // Terminal units without a common ventilation system keep no return plenum, so heat
            // gains left over from an earlier setup are cleared before saving.
            a.ReturnPlenum().SetReturnVia(false);
            a.ReturnPlenum().SetWallHeatGainPercent(0);
            a.ReturnPlenum().SetRoofHeatGainPercent(0);
            a.ReturnPlenum().SetLightingHeatGainPercent(0);
        }
    });
}

// Kind 1 gives the lowest occupied cooling set point, kind 2 the highest occupied heating one.
// Zones cooled to 75, 72 and 78 give 72; zones heated to 68, 70 and 65 give 70. The search starts
// at 999 or -999, and that value comes back when there is no object or no zone. Another kind gives
// 0.
float frmSystem::GetZoneSetpointLimit(int kind) const {
    if (kind != 1 && kind != 2) return 0.0f;
    if (!obj_) return kind == 1 ? 999.0f : -999.0f;
    const int n = obj_->General().NumberOfZones();
    float v = kind == 1 ? 999.0f : -999.0f;
    for (int z = 1; z <= n && z <= AirSystemData::kMaxZones; ++z) {
        const auto& zone = obj_->Zone(z);
        if (kind == 1)
            v = std::min(v, zone.OccCoolingSetpoint());
        else
            v = std::max(v, zone.OccHeatingSetpoint());
    }
    return v;
}

// The order matters: the General tab is committed first, since it may load a template, then the
// values without handlers are stored, and only then is the whole system checked and saved. A
// failed check or save leaves the editor open.
void frmSystem::OkClick() {
    MousePointerScope busy(s_.host.Screen());
    if (!obj_) return;
    Try([&] { FinishSystemTab(SSTab1->Tab()); });
    // If this loads a template, tab 1 drops to state 0 and is reloaded only if it is the tab
    // shown. StoreSystemExtras then skips its old controls instead of writing them over the new
    // data.
    Try([&] { TabClick(0); });
    StoreSystemExtras();
    ValidateAllSystemTabs();
    if (m_bInvalid) return;
    ++nSaveAttempts_;
    // Counts each OK that passes the checks, saved or not. When the count reaches 30, the editor
    // closes without calling Save, so the user is not held in a loop of failures.
    if (nSaveAttempts_ >= 30) {
        s_.host.MsgBox("Giving up on saving this air system", vbOKOnly);
    } else {
        bool ok = false;
        // Cleared so that the test below sees only an error reported during this Save. If it is
        // still 0 after a failure, no cause was shown and the general message appears.
        lastError_ = 0;
        Try([&] { ok = obj_->Save(); });
        if (!ok) {
            s_.host.Screen().SetMousePointer(vbDefault);
            // The error box above already gave the cause; the advice to rename follows only
            // when the cause was the name.
            if (lastError_ == 0 || lastError_ == items::errItemNameConflict)
                s_.host.MsgBox(kSystemSaveFailed, vbInformation);
            return;
        }
        qzt::MarkItemSaved(s_);
    }
    Status("Ready");
    Unload();
}

void frmSystem::CancelClick() {
    Status("Ready");
    // Must be set before Unload, because FormUnload reads it to decide whether the main window is
    // refreshed.
    m_bCancelled = true;
    Try([&] { Unload(); });
}

// Runs for OK, Cancel and any other way of closing. Each step has its own Try and the parent is
// enabled first, so a later error cannot leave the main window locked.
void frmSystem::FormUnload() {
    Try([&] {
        if (parentForm_) {
            parentForm_->SetEnabled(true);
            if (parentForm_->IsLoaded() && !parentForm_->Visible()) parentForm_->Show();
        }
    });
    Try([&] {
        if (obj_) qzt::CloseObjectDatabase(*obj_);
    });
    Try([&] {
        // The list is refreshed only when the editor was opened from the main window and not
        // cancelled. obj_ is still needed here for its index, although its database has just been
        // closed.
        if (!m_bCancelled && parentForm_ && parentForm_ == s_.mainWindow && obj_)
            qzt::RefreshAfterEdit(s_, 4, obj_->Index());
    });
    m_bReady = false;
}

void frmSystem::Status(const std::string& text) { s_.input.SetStatusText(text); }

// Gives -1 when nothing is selected, so callers must test for it before using the result as a code
// or index.
long frmSystem::GetSelectedItemData(ComboBox& combo) const {
    const int i = combo.ListIndex();
    return i < 0 ? -1 : combo.ItemData(i);
}

}  // namespace m44::editors
