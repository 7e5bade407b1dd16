// The air-system editor's Zone Components and Sizing Data tabs: the space assignment panel
// (zones named, spaces assigned with multipliers), the three zone panels (thermostats,
// supply terminals, zone heating units) with their zone navigation and same-for-all
// switch, the common terminal-unit data, the 4-pipe induction terminal data, the sizing
// panels and the zone-walking checks on OK.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/NumericField.h"
#include "platform/items/airsystem/EditorLimits.h"

namespace m44::editors {

inline constexpr const char* kZoneSpaceLimit =
    "Limit of 50 spaces assigned to a zone has been reached.";

class ZoneTabs : public IZoneTabs {
  public:
    ZoneTabs(frmSystem& form, qzt::AppState& s);

    void FillLists(int tab) override;
    void LoadSystemTab(int tab) override;
    void FinishSystemTab(int tab) override;
    bool EntryPasses(int entry) override;
    void EntryChanged(int entry) override;
    void EntryFocused(int entry) override;
    void StoreExtras() override;

    // ---- the space assignment panel ----
    void FillSpaceList();
    // Fills a zone list with the zone names (ItemData = zone) or the one entry "All Zones".
    void FillZoneNames(forms::ComboBox& combo, bool allSame);
    int AssignZone() const { return m_nAssignZone; }

    // ---- the thermostat panel ----
    long CurrentThermostatZone() const;
    void SetThermoAvailOptions();
    void LoadZoneThermostat(int zone);
    // Bit 1: the occupied cooling range follows the central cooling supply temperature;
    // bit 2: the occupied heating range follows the cooling set point shown and the central
    // heating supply temperature.
    void SetZoneSetpointRanges(int flags);
    // Text boxes: locked (read-only, disabled, grey, emptied, member kept) or editable.
    void SetTextLocked(forms::TextBox& box, bool locked);

    // ---- common terminal-unit data (terminal-unit systems) ----
    void SetTerminalAvailOptions();
    // The terminal coil check boxes' state changes.
    void CoolingCoilStateChange();
    bool CoilBoxesShowData() const;
    void HeatingCoilStateChange();
    // Range tags of the terminal supply temperatures from the set points of all zones.
    void SetTerminalTempTags();
    // A cooling supply box's tag narrowed to a degree under every zone's cooling set point and a
    // heating one's to a degree over every zone's heating set point, from their limits.
    void TagSuppliesBetweenZones(forms::TextBox& cool, items::EditorLimitId coolLimit,
                                 forms::TextBox& heat, items::EditorLimitId heatLimit);

    // ---- supply terminals ----
    long CurrentTerminalZone() const;
    void SetSupplyTerminalAvailOptions();
    void LoadSupplyTerminal(int zone);
    void TerminalTypeClick();
    void MinAirflowSpecClick();
    void TerminalFanSpecClick();
    // The design supply temperature's range from the occupied heating set points.
    void SetTerminalSupplyTempTag();

    // ---- zone heating units ----
    long CurrentHeatingUnitZone() const;
    void SetZoneHeatSourceOptions();
    void LoadZoneHeatingUnit(int zone);
    void SetZoneHeatingUnitFields();
    void HeatingUnitTypeClick();
    void HeatingUnitFanSpecClick();
    void SetHeatingSupplyTempTag(int zone);

    // ---- the Sizing Data tab ----
    void SetSizingAvailOptions();
    void DefaultSystemSizing();
    void SetZoneSizingOptions();
    void LockZoneSizingCells();
    void LoadZoneSizingGrid();
    int ZoneOfSizingRow(int row) const;
    // The system supply airflow as the zones' sum through the duct leakage (CFM); type 7
    // ventilates with the same airflow.
    void SumZoneAirflows();

    forms::ComboBox* cmbAssignZones = nullptr;
    forms::CommandButton *cmdAssignZonePrev = nullptr, *cmdAssignZoneNext = nullptr,
                         *cmdAdd = nullptr, *cmdRemove = nullptr;
    forms::ListBox* lbSpaces = nullptr;
    forms::MultiplierList* ZoneList1 = nullptr;
    forms::ControlArray<forms::Label>* lblZone = nullptr;
    forms::ControlArray<forms::ComboBox>* cmbZoneName = nullptr;
    forms::ControlArray<forms::CheckBox>* chkAllZonesSame = nullptr;
    forms::TextBox *txtZoneOccCooling = nullptr, *txtZoneUnoccCooling = nullptr,
                   *txtZoneOccHeating = nullptr, *txtZoneUnoccHeating = nullptr,
                   *txtZoneThrottling = nullptr, *txtZoneDiversity = nullptr,
                   *txtZoneExhaustAirflow = nullptr, *txtZoneExhaustKW = nullptr;
    forms::ComboBox* cboZoneTStatSched = nullptr;
    forms::CommandButton* cmdZoneThermostatSchedule = nullptr;
    forms::ControlArray<forms::OptionButton>* optZoneUnoccCooling = nullptr;
    // Common terminal-unit data and the 4-pipe induction terminal data
    forms::ChecklistEntry *chkCoolingCoil = nullptr, *chkHeatingCoil = nullptr;
    forms::TextBox *txtTermCoolSupplyTemp = nullptr, *txtTermCoilBypass = nullptr,
                   *txtTermHeatSupplyTemp = nullptr;
    forms::Label *lblTermCoolingSource = nullptr, *lblFanControl = nullptr, *lblVentAir = nullptr;
    forms::ComboBox *cmbTermHeatSource = nullptr, *cmbTermVentSizingMethod = nullptr,
                    *cmb4TermHeatSource = nullptr;
    forms::ControlArray<forms::OptionButton>* optTermFanControl = nullptr;
    forms::MonthPicker *TermCoolingSched = nullptr, *TermHeatingSched = nullptr,
                       *TerminalCoolSched = nullptr, *TerminalHeatSched = nullptr;
    forms::CheckBox* chk4TermHeatCoil = nullptr;
    // Supply terminals
    forms::ComboBox *cmbZoneSupplyTerminalType = nullptr, *cmbZoneSupplyMinAirflowSpec = nullptr,
                    *cmbZoneTotalFanStatic = nullptr, *cmbZoneReheatSource = nullptr;
    forms::TextBox *txtZoneSupplyMinAirflow = nullptr, *txtZoneFanStatic = nullptr,
                   *txtZoneFanEfficiency = nullptr, *txtZoneSupplyTemp = nullptr;
    forms::Label *lblZoneFan = nullptr, *lblZoneSupplyTemp = nullptr,
                 *lblZoneSupplyTempUnit = nullptr, *lblReheatSource = nullptr,
                 *lblReheatSchedule = nullptr, *lblTerminalShared = nullptr;
    forms::MonthPicker* ReheatCoilSchedule = nullptr;
    // Zone heating units
    forms::ComboBox *cmbZoneHtgType = nullptr, *cmbZoneHtgFanStatic = nullptr,
                    *cmbZoneUnitHeatSource = nullptr;
    forms::TextBox *txtZoneHtgTripTemp = nullptr, *txtZoneHtgSupplyTemp = nullptr,
                   *txtZoneHtgFanStatic = nullptr, *txtZoneHtgFanEfficiency = nullptr;
    forms::Label* lblZoneHtgFan = nullptr;
    forms::MonthPicker* ZoneUnitHeatSchedule = nullptr;
    // Sizing Data tab
    forms::ControlArray<forms::OptionButton>* optSizingMethod = nullptr;
    forms::TextBox *txtSizingCoolTemp = nullptr, *txtSizingSupplyAirflow = nullptr,
                   *txtSizingVentAirflow = nullptr, *txtSizingHeatTemp = nullptr,
                   *txtSizingHDAirflow = nullptr, *txtChilledWaterDeltaT = nullptr,
                   *txtHotWaterDeltaT = nullptr, *txtSizingSafetyCoolSens = nullptr,
                   *txtSizingSafetyCoolLat = nullptr, *txtSizingSafetyHeat = nullptr;
    forms::ComboBox *cmbZoneAirflowSizingMethod = nullptr, *cmbSpaceAirflowSizingMethod = nullptr;
    forms::ControlArray<forms::Label>* pnlZone = nullptr;
    forms::Label* lblFourthColumn = nullptr;
    // Columns: supply airflow, zone heating unit, reheat coil, terminal fan / ventilation.
    std::array<forms::ControlArray<forms::TextBox>*, 4> gridColumns{};
    forms::ScrollBar* scrZoneSizing = nullptr;

  private:
    void Declare();
    void Wire();
    items::AirSystemData& Sys() const;
    int NumberOfZones() const;
    void ZoneClick();
    void ZoneChange();
    void ZoneDropDown();
    void StepZone(int step);
    void ShowZone(int zone);
    void SpacesClick();
    void AddClick();
    // Whether the zone shown holds the space of this index.
    bool InShownZone(long space) const;
    void RemoveClick();
    void MultiplierChange(long index, int changed);
    void ListClick();
    void DeclareThermostat();
    void WireThermostat();
    void LoadThermostatPanel();
    void ZoneNameClick(int panel);
    void ZoneScrollChange(int panel);
    void AllZonesSameClick(int panel);
    void ThermostatScheduleClick();
    void ThermostatScheduleLostFocus();
    bool ValidateThermostats();
    // Walks the zones of a zone panel (0 thermostats, 1 supply terminals, 2 heating units)
    // with `check` (true when the boxes shown pass): first the zone shown, as it stands,
    // then zones 1 to `zones`, each shown (loaded) in turn. Stops at the first failure,
    // with that zone shown.
    bool ZonePanelPasses(int panel, int zones, const std::function<bool()>& check);
    bool ValidateAssignments();
    void DeclareTerminals();
    void WireTerminals();
    void WireTerminalUnitEvents();
    void WireZoneTerminalEvents();
    void WireTerminalFields();
    void DeclareHeatingUnits();
    void WireHeatingUnits();
    void LoadTerminalPanels();
    void LoadHeatingUnitPanel();
    void FinishTerminalPanels();
    bool ValidateCommonTerminal();
    bool ValidateSupplyTerminals();
    bool ValidateHeatingUnits();
    // Writes `set` into the current zone of a panel and, while the panel is the same for
    // all zones, copies the member into every zone.
    template <class Set>
    void WritePanelZone(int panel, Set&& set);
    bool PanelSameForAll(int panel) const;
    void DeclareSizing();
    void WireSizing();
    void LoadSizingTab();
    void SizingMethodClick(int index);
    void ZoneMethodClick();
    void GridKeyDown(int column, int row, int& keyCode);
    void GridLeave(int column, int row);
    // The system sizing boxes (the design values in mode 2), then each zone's row.
    bool SystemSizingPasses();
    bool ZoneSizingPasses();

    frmSystem& f_;
    qzt::AppState& s_;
    int m_nAssignZone = 1;
    // The name the zone shown had when it was shown: typing another zone's name into the
    // Zone box leaves it so (two zones of a system never share a name).
    std::string nameAsShown_;
    std::map<long, std::string> m_colSpaceNames;
    // False when the project's space list could not be read: then no slot is taken for a
    // space that left the project.
    bool spacesRead_ = false;
    // The thermostat panel's boxes, in panel order, as OK checks them.
    std::vector<NumericField> thermostatFields_;
    std::vector<NumericField> systemSizingFields_;
    std::vector<NumericField> commonTerminalFields_, terminalFields_, heatingUnitFields_;
    std::array<std::array<NumericField, 7>, 4> gridFields_{};
    // The supply terminal panel is being loaded from its terminal type's Click.
    bool loadingTerminal_ = false;
};

// The range tag with its maximum replaced, written in the tag's format with a decimal point
// ("1,9999999/######0.0" with 800 gives "1,800.0/######0.0"); a blank tag gives "".
std::string ReplaceRangeMax(const std::string& tag, double newMax);

// The zone tabs of a new editor, as the program plugs them in.
std::unique_ptr<IZoneTabs> MakeZoneTabs(frmSystem& form, qzt::AppState& s);

}  // namespace m44::editors
