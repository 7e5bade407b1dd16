// The air-system editor: five tabs (General, System Components, Zone Components, Sizing
// Data, Equipment) over one air-system data object that the inputs write as they change;
// OK completes, validates and saves it, Cancel drops it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Plugins.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/ModeMemory.h"
#include "app/editors/common/NumericField.h"
#include "platform/forms/Forms.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::items {
class AirSystemData;
class InputDataObject;
}  // namespace m44::items
namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

inline constexpr const char* kSystemValidationErrors =
    "Validation Error(s).  You must correct all data highlighted in red before exiting.";
inline constexpr const char* kSystemSaveFailed =
    "The most likely reason for failure to save the air system\r\nis a name conflict with an "
    "existing air system.\r\nTry changing the name of the air system.";
inline constexpr const char* kEquipmentEditorMissing =
    "The equipment editor is not available in this version.";

class frmSystem;

// Stores a heating design value the editor took as a supply temperature, and says so: the
// editor offers no other kind, and a stored kind (an import's airflow) is refused by the run.
void SetHeatingSupplyTemp(items::AirSystemData& a, float v);

// The zone and sizing tabs (2 and 3): their lists, loading, finishing and checks. The
// editor calls them at the points of its tab machinery; without an implementation those
// tabs show their checklist column over empty panels.
class IZoneTabs {
  public:
    virtual ~IZoneTabs() = default;
    virtual void FillLists(int /*tab*/) {}
    virtual void LoadSystemTab(int /*tab*/) {}
    virtual void FinishSystemTab(int /*tab*/) {}
    // Values the zone panels hold that no handler stores (schedule pickers, sizing methods).
    virtual void StoreExtras() {}
    // True when the inputs of a zone or sizing panel (checklist entries 13..20) pass; the
    // refused ones are marked, the first zone with one shown.
    virtual bool EntryPasses(int /*entry*/) { return true; }
    // A checklist entry of tabs 2 and 3 changed state or took the focus.
    virtual void EntryChanged(int /*entry*/) {}
    virtual void EntryFocused(int /*entry*/) {}
};

// Opens the equipment editor on a view of the system being edited (frame 21..32, view
// type 1..17); modal: returns when it closes. Empty: the editor is not available.
using EquipmentEditorSlot =
    std::function<void(forms::Form& owner, items::AirSystemData& system, long view, long type)>;

class frmSystem : public forms::Form, public qzt::IItemEditor, public IChildEditorCallbacks {
  public:
    explicit frmSystem(qzt::AppState& s);
    ~frmSystem() override;

    // ---- the editor protocol ----
    void SetParentForm(forms::Form* opener) override { parentForm_ = opener; }
    forms::Form* ParentForm() const { return parentForm_; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    long DataIndex() const { return dataIndex_; }
    void DataIndex(long index);
    items::AirSystemData* DataObject() const { return obj_.get(); }

    void ScheduleDone(const std::string& name, bool cancel) override;
    // The air-system editor opens no element editors.

    void SetZoneTabs(std::unique_ptr<IZoneTabs> tabs) { zoneTabs_ = std::move(tabs); }
    void SetEquipmentEditor(EquipmentEditorSlot slot) { equipmentEditor_ = std::move(slot); }

    // ---- tabs ----
    void InitSystemTab(int tab);
    void FinishSystemTab(int tab);
    int TabState(int tab) const { return m_nTabState.at(static_cast<size_t>(tab)); }
    // OK's judgement: the rule sets of tabs 0..3 in order ("ValidateSystemTab(n)", each a
    // tab's fields as they declared their rules), stopping at the first tab with a refused
    // field, which comes forward with that field's checklist entry.
    void ValidateAllSystemTabs();
    void ValidateSystemTab(int tab);
    static std::string SystemTabRules(int tab) {
        return "ValidateSystemTab(" + std::to_string(tab) + ")";
    }
    bool Invalid() const { return m_bInvalid; }
    int InvalidTab() const { return m_nInvalidTab; }
    int InvalidEntry() const { return m_nInvalidEntry; }
    int SaveAttempts() const { return nSaveAttempts_; }
    bool Cancelled() const { return m_bCancelled; }
    int CurrentEntry(int tab) const;

    // ---- shared helpers ----
    long GetSelectedItemData(forms::ComboBox& combo) const;
    // Kind 1: lowest occupied cooling set point of zones 1..NumberOfZones (999 without
    // zones); kind 2: highest occupied heating set point (-999).
    float GetZoneSetpointLimit(int kind) const;
    void SetComponentChecklist();
    void SetCheckBoxes(int first, const std::vector<long>& states);
    void SetEquipmentButtons();
    void FillSystemTypes(EquipmentClass equipClass);
    void EnableFrameControls(forms::Control& frame, bool enabled);
    // Refills the schedule lists of the kind bits: 1 ventilation (fractional), 4 ventilation
    // fan (fan/thermostat); bit 2, the thermostat list, belongs to the zone tabs.
    void FillScheduleLists(long kinds);
    void SetControlEnabled(forms::Control& c, bool enabled);

  private:
    // ---- layout (SystemLayout.cpp) ----
    void DeclareControls();
    void DeclareGeneralTab(forms::Control& page);
    void DeclareComponentsTab(forms::Control& page);
    struct PanelRows;
    void DeclareOutdoorAirPanels(PanelRows& r);
    void DeclarePreconditioningPanels(PanelRows& r);
    void DeclareCentralCoilPanels(PanelRows& r);
    void DeclareFanAndDuctPanels(PanelRows& r);
    void DeclareZoneTabs();
    void DeclareEquipmentTab(forms::Control& page);
    // ---- inputs tied to the system (SystemComponentFields.cpp) ----
    void BindFields();
    void WireEvents();

    // ---- life cycle (frmSystem.cpp) ----
    void FormLoad();
    void FormActivate();
    void FormUnload();
    void TabClick(int previous);
    void OkClick();
    void CancelClick();
    void StoreSystemExtras();
    void ApplyDefaultSources(EquipmentClass equipClass);
    void LoadSystemTab(int tab);
    void LoadGeneralTab();
    void ConnectErrors(items::AirSystemData& a);
    long lastError_ = 0;  // the number of the data object's last error event

    // ---- General tab and configuration (SystemRules.cpp) ----
    void EquipClassClick();
    void SystemTypeClick();
    void VentilationClick(int index);
    void NameChange();
    void NumZonesChange();
    EquipmentClass ListedClass() const;
    SystemType ListedType() const;

    // ---- loading the components and the checklist (SystemComponentsLoad.cpp) ----
    void LoadComponentsTab();
    void LoadAirTreatment(items::AirSystemData& a);
    void LoadCentralCoils(items::AirSystemData& a);
    void LoadFansAndDucts(items::AirSystemData& a);
    // Shows a stored value in its box; a value the box refuses leaves it as it was.
    void ShowStored(forms::TextBox* box, float value, int unit);
    void EntryStateChange(int i);
    void EntryGotFocus(int i);

    // ---- component lists and rules (SystemComponents.cpp) ----
    void FillSourceLists();
    void FillSources(forms::ComboBox& combo, const std::vector<std::pair<long, const char*>>& all,
                     const std::vector<long>& offered);
    void SourceClick(forms::ComboBox& combo, int which);
    // Coil 0 cooling, 1 heating, 2 precool, 3 preheat: the equipment data of a new source.
    void ResetCoilEquipment(int coil, long source);
    // Refills the cooling meaning and capacity-control lists for the system type and lays
    // out the frame's reset or VVT rows.
    void SetCoolingAvailOptions();
    // Refills the heating capacity-control list (type 1 follows the cooling coil).
    void SetHeatingCapacityOptions();
    // Refills the heat sources the class offers, then the capacity-control list.
    void SetHeatingAvailOptions();
    void HeatingCapacityClick();
    // Enables the heating reset boxes of the selected heating capacity control.
    void EnableHeatingReset();
    void CoolingDesignSpecClick();
    void CoolingCapacityClick();
    // Enables the reset boxes of the selected cooling capacity control.
    void EnableCoolingReset();
    // The maximum supply temperature may not fall below a design supply temperature.
    void SetCoolingMaxTempTag();
    // The central coils' design supply boxes, narrowed as the run check narrows them: below
    // every zone's cooling set point, above every zone's heating set point.
    void SetCentralSupplyTags();
    // The part-load boxes of a fan (0 supply, 1 hot deck, 2 return) only show the fan
    // type's curve: disabled, and empty for the types 1 to 7 that do not use it.
    void SetFanAvailOptions(int fan);
    // Types 3 to 6 and 9 and terminal-unit systems draw air through the supply fan.
    void ForceDrawThrough();
    // The fan schedule and average zone temperature rows of tempering ventilation (type 6).
    void SetVentFanRows();
    void FanConfigurationClick(int index);
    // The humidifier's energy source sets the input-power unit and whether it has one.
    void HumidifierTypeClick();
    // Supply duct boxes (none for terminal units) and the plenum shares of a plenum return.
    void EnableDuctInputs();
    void FanTypeClick(int fan);
    void FanSpecClick(int fan);
    void EquipmentButtonClick(int index);

    // ---- rules judged at OK (SystemValidation.cpp) ----
    // The rules of every tab's fields, declared on the form in tab and entry order.
    void DeclareRules();
    // One part per family of fields, in the order the checklist shows them.
    void DeclareGeneralRules();
    void DeclareVentilationRules();
    void DeclareCoilRules();
    void DeclareFanRules();
    void DeclareZonePanelRules();
    // Whether a rule's field is judged: its tab enabled and the component holding it present.
    using RuleApplies = std::function<bool(items::AirSystemData&)>;
    std::function<bool()> RuleOnTab(int tab, RuleApplies also);
    // A numeric box judged by its declared range while it applies (and, when asked, enabled).
    void DeclareBoxRule(forms::TextBox* b, int tab, RuleApplies also, bool onlyEnabled);
    bool ValidateBox(forms::TextBox& box);
    // The checklist entry whose panel holds `field`; -1 for none.
    int EntryOf(const forms::Control& field) const;
    // A single-zone unit's two coils cycle their fan alike (a message and the capacity
    // control marked when not); a unit with one coil gives the other its settings.
    bool CoilFansAgree();
    // Picks a checklist entry: its panel shown, the entry focused.
    void ShowEntry(int entry);

    void Status(const std::string& text);
    // ---- ventilation and schedule lists (SystemSchedules.cpp) ----
    void AirflowControlClick();
    // The ventilation inputs the selected airflow control keeps enabled.
    void EnableVentilationInputs();
    void ScheduleListClick(forms::ComboBox& combo);
    void ScheduleListLostFocus(forms::ComboBox& combo);
    void ScheduleButtonClick(forms::ComboBox& combo);
    void DamperClick(int index);
    // The maximum CO2 differential stays at least 10 ppm above the stored minimum.
    void SetMaxCO2Tag();
    // The humidifier's minimum humidity stays 2 % under the dehumidifier's maximum.
    void SetHumidifierMinTag();
    void EnableCO2Boxes();
    void WireSchedules();
    void LoadVentilation();
    bool ScheduleListValid(forms::ComboBox& combo, int type);

  public:
    // ---- controls ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::ControlArray<forms::Frame>*Frame1 = nullptr, *Frame2 = nullptr;
    forms::ControlArray<forms::ChecklistEntry>* QZTChkBx1 = nullptr;
    forms::CommandButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
    // General
    forms::TextBox *txtName = nullptr, *txtNumZones = nullptr;
    forms::Label *lblEnterNumZones = nullptr, *lblVentilation = nullptr;
    forms::ComboBox *cmbEquipClass = nullptr, *cmbSystemType = nullptr;
    forms::ControlArray<forms::OptionButton>* optVentilation = nullptr;
    forms::ControlArray<forms::Label>* lblZones = nullptr;
    forms::ControlArray<forms::ScrollBar>* scrZones = nullptr;
    // System components
    forms::TextBox *txtMinAirflow = nullptr, *txtDamperLeakRate = nullptr;
    forms::ComboBox *cmbAirflowControl = nullptr, *cmbVentilationSchedule = nullptr,
                    *cmbVentFanSchedule = nullptr;
    forms::CommandButton *cmdVentilationSchedule = nullptr, *cmdVentFanSchedule = nullptr;
    forms::ControlArray<forms::OptionButton>* OptUnoccDamperPosition = nullptr;
    // Demand-controlled ventilation: CO2 differentials and the outdoor level (ppm).
    // Both lists write the one ventilation sizing method; the second sits in the cooling
    // frame of four-pipe induction systems.
    forms::ComboBox *cmbVADVentSizingMethod = nullptr, *cmbCCDVentSizingMethod = nullptr;
    forms::TextBox *txtMinCO2Diff = nullptr, *txtMaxCO2Diff = nullptr, *txtOACO2Level = nullptr;
    forms::Label* lblMinAirflow = nullptr;
    forms::ComboBox* cmbEconomizerType = nullptr;
    forms::TextBox *txtEconomizerUpperCutoff = nullptr, *txtEconomizerLowerCutoff = nullptr;
    forms::TextBox *txtReclaimThermalEfficiency = nullptr, *txtReclaimInputKW = nullptr;
    forms::ComboBox *cmbPrecoolSource = nullptr, *cmbPreheatSource = nullptr;
    forms::TextBox *txtPrecoolSetpoint = nullptr, *txtPrecoolCoilBypassFactor = nullptr,
                   *txtPreheatSetpoint = nullptr;
    forms::ComboBox* cmbHumidifierType = nullptr;
    forms::TextBox *txtHumidifierMinSetpoint = nullptr, *txtHumidifierInputPower = nullptr;
    forms::Label *lblHumidifierUnits = nullptr, *lblKBTUlb = nullptr;
    forms::TextBox* txtDehumidiferSetpoint = nullptr;
    forms::Label* lblDehumidHeatSource = nullptr;
    forms::ComboBox* cmbDehumidHeatSource = nullptr;
    forms::ComboBox *cmbCoolingSource = nullptr, *cmbCoolingCapacityControl = nullptr,
                    *cmbHeatingSource = nullptr, *cmbHeatingCapacityControl = nullptr;
    forms::TextBox *txtCoolingDesignValue = nullptr, *txtCoolingBypass = nullptr,
                   *txtCoolingOATMin = nullptr, *txtCoolingOATMax = nullptr;
    // The design value's meaning (0 supply temperature, 1 airflow, 2 airflow per area).
    forms::ComboBox* cmbCoolingDesignValueSpec = nullptr;
    forms::Label* lblCoolingDesignValueSpec = nullptr;
    // The three rows under the capacity control: the reset inputs, or for VVT the bypass
    // airflow and the changeover time.
    forms::TextBox *txtCoolingMaxTemp = nullptr, *txtCoolingBypassAirflow = nullptr,
                   *txtCoolingChangeoverTime = nullptr;
    std::array<forms::Label*, 3> lblCentCool{}, lblCentCoolUnits{};
    forms::Label *lblBypassUnits = nullptr, *lblTimeUnits = nullptr;
    forms::TextBox *txtHeatingDesignValue = nullptr, *txtHeatingOATMin = nullptr,
                   *txtHeatingOATMax = nullptr;
    // Minimum supply temperature of the reset controls, at most the design temperature.
    forms::TextBox* txtHeatingMin = nullptr;
    forms::MonthPicker *CoolingSchedule = nullptr, *HeatingSchedule = nullptr,
                       *PrecoolCoilSched = nullptr, *PreheatSched = nullptr,
                       *VentReclaimSched = nullptr;
    // Fans: 0 supply, 1 hot deck, 2 return.
    std::array<forms::ComboBox*, 3> cmbFanType{}, cmbFanSpec{};
    std::array<forms::TextBox*, 3> txtFanValue{}, txtFanEfficiency{};
    std::array<forms::ControlArray<forms::TextBox>*, 3> txtFanPercentKW{};
    std::array<forms::Label*, 3> lblFanValueUnits{};
    forms::TextBox *txtSupplyDuctHeatGain = nullptr, *txtSupplyDuctLeakage = nullptr,
                   *txtReturnDuctWall = nullptr, *txtReturnDuctRoof = nullptr,
                   *txtReturnDuctLight = nullptr;
    forms::ControlArray<forms::OptionButton>* optDuctReturnVia = nullptr;
    // The heat the ventilation reclaim recovers: 1 sensible, 2 sensible and latent.
    forms::ControlArray<forms::OptionButton>* optReclaim = nullptr;
    // Upstream (0) or downstream (1) of the mixing point, for the precool and preheat coils.
    forms::ControlArray<forms::OptionButton>*optPrecoolPosition = nullptr,
    *optPreheatPosition = nullptr;
    forms::Label *lblPrecoolPosition = nullptr, *lblPreheatPosition = nullptr;
    // Supply fan: 0 blow-through, 1 draw-through.
    forms::ControlArray<forms::OptionButton>* optSupplyFanConfiguration = nullptr;
    // Type 6: zone 1's occupied cooling set point, the average the ventilation air serves.
    forms::TextBox* txtAvgZoneTemp = nullptr;
    forms::Label* lblAvgZoneTemp = nullptr;
    // Equipment
    forms::ControlArray<forms::CommandButton>* btnEquipmentData = nullptr;
    forms::ControlArray<forms::Label>* lblEquipmentData = nullptr;
    forms::Label* lblNoEquipment = nullptr;

  private:
    qzt::AppState& s_;
    forms::Form* parentForm_ = nullptr;
    long dataIndex_ = 0;
    std::unique_ptr<items::AirSystemData> obj_;
    std::unique_ptr<IZoneTabs> zoneTabs_;
    EquipmentEditorSlot equipmentEditor_;
    bool bActivatedOnce_ = false;
    bool m_bReady = false;
    bool m_bCancelled = false;
    bool m_bInvalid = false;
    int m_nInvalidTab = 0;     // the tab being judged; after a refusal, the tab shown
    int m_nInvalidEntry = -1;  // the checklist entry of the first refused field; -1 none
    bool bSkipNextTabClick_ = false;
    long m_nSystemEntry = 0, m_nZoneEntry = 13, m_nSizingEntry = 19;
    int nSaveAttempts_ = 0;
    std::array<int, 5> m_nTabState{};
    // A fan's part-load boxes were typed into (supply, hot deck, return).
    std::array<bool, 3> curveTyped_{};
    // Default efficiency (%) and part-load power (% of full load at 0, 10, .., 100 % flow)
    // of fan types 1..10.
    std::array<std::array<std::uint8_t, 12>, 11> m_nFanCurves{};
    // Default sources of equipment classes 1..5 for cooling, heating, preheat, precool,
    // terminal heat and zone unit heat.
    std::array<std::array<std::uint8_t, 7>, 6> m_nDefaultSources{};
    // Every numeric box bound to a member, for OK's checks.
    std::map<const forms::TextBox*, NumericField> fields_;
    // The values a switch of the equipment class or the ventilation's airflow control or
    // dampers leaves behind, kept for the way back (modes: kClassModes + class,
    // kAirflowModes + control, kDamperModes + option).
    ModeMemory modes_;
    static constexpr int kAirflowModes = 0, kDamperModes = 100, kClassModes = 200;
    // The equipment class listed before the user's last choice of one (-1 before the first).
    long listedClass_ = -1;
};

}  // namespace m44::editors
