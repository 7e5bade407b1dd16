// The space editor: seven tabs over a working copy of one space (general data and outdoor
// air, internal loads, walls, roofs, infiltration, floor, partitions), child editors for the
// items a space refers to, validation on OK and the hidden use of the replace tool.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Plugins.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/ModeMemory.h"
#include "app/editors/common/NumericField.h"
#include "platform/forms/Forms.h"
#include "platform/items/SpaceParts.h"

namespace m44::items {
class SpaceData;
class InputDataObject;
}  // namespace m44::items
namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

// The 3-D highlight colour of the current row's header panel.
inline constexpr forms::Color kHighlight3D = 0x80000014;

inline constexpr const char* kSpaceValidationErrors =
    "Validation Error(s).  You must correct all data highlighted in red before exiting.";
inline constexpr const char* kSpaceSaveContext =
    "Could not save the Space.\r\nThe most likely reason for this type of failure is a name "
    "conflict with an existing Space. Try changing its name.";

class frmSpace : public forms::Form, public qzt::IItemEditor, public IChildEditorCallbacks {
  public:
    explicit frmSpace(qzt::AppState& s);
    ~frmSpace() override;

    // ---- the editor protocol ----
    void SetParentForm(forms::Form* opener) override { parentForm_ = opener; }
    forms::Form* ParentForm() const { return parentForm_; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    long DataIndex() const { return dataIndex_; }
    // A negative index is ignored.
    void DataIndex(long index);
    items::SpaceData* DataObject() const { return objSpace_.get(); }
    void DataObject(std::unique_ptr<items::SpaceData> space);
    // The working copy every control reads and writes (m_SpaceStruct).
    items::SpaceData& WorkingCopy() const { return *m_SpaceStruct; }

    // ---- the hidden use of the replace tool ----
    void LoadForValidation();
    void CancelMe();
    bool ValidateWallAreas(int row);
    bool ValidateRoofAreas(int row);

    // ---- the named rule sets its fields declare, judged by the form ----
    // The rules of tab 0..6 ("ValidateSpaceTab(n)"): OK judges the tabs in order and stops at
    // the first holding a refused field. A tab never filled holds nothing to check.
    static std::string SpaceTabRules(int tab) {
        return "ValidateSpaceTab(" + std::to_string(tab) + ")";
    }
    static constexpr const char* kValidateInternals = "ValidateInternals";
    static constexpr const char* kValidateOaRequirements = "ValidateOaRequirements";
    // Judges one tab's rules quietly; its result is kept in m_bTabInvalid.
    bool ValidateSpaceTab(int tab);
    // The internal loads and their schedules; the two outdoor-air requirement boxes, each in
    // the unit it is given in (part of the General tab's rules).
    bool ValidateInternals();
    bool ValidateOaRequirements();
    bool TabInvalid() const { return m_bTabInvalid; }
    static std::vector<std::string> SpaceTabsInOrder();

    // ---- child editor callbacks ----
    void ScheduleDone(const std::string& name, bool cancel) override;
    void WindowDone(const std::string& name, std::int16_t index) override;
    void ShadeDone(const std::string& name, std::int16_t index) override;
    void WallDone(const std::string& name, std::int16_t index) override;
    void DoorDone(const std::string& name, std::int16_t index) override;
    void RoofDone(const std::string& name, std::int16_t index) override;

    // ---- tabs and rows ----
    void InitSpaceTab(int tab);
    void LoadSpaceTab(int tab);
    void MarkTabShown(int tab);
    bool TabLoaded(int tab) const { return m_nTabLoaded.at(static_cast<size_t>(tab)) != 0; }
    void ShowWallRow(int row);
    void ShowRoofRow(int row);
    float SumWallGrossArea() const;

    bool Cancelled() const { return m_bCancelled; }
    int SaveAttempts() const { return m_nSaveAttempts; }
    int CurrentWallRow() const { return m_nCurrentWallRow; }
    int CurrentRoofRow() const { return m_nCurrentRoofRow; }
    int WindowColumn() const { return m_nWindowColumn; }

  private:
    // ---- layout ----
    void DeclareControls();
    void DeclareGeneralTab(forms::Control& page);
    void DeclareInternalsTab(forms::Control& page);
    void DeclareWallsTab(forms::Control& page);
    void DeclareRoofsTab(forms::Control& page);
    void DeclareInfiltrationTab(forms::Control& page);
    void DeclareFloorsTab(forms::Control& page);
    void DeclarePartitionsTab(forms::Control& page);
    void BindFields();
    void BindGeneralFields();
    void BindInternalsFields();
    void BindRowFields();
    void BindInfiltrationFields();
    void BindFloorFields();
    void BindPartitionFields();
    void WireEvents();
    // The handlers of each part, wired by WireEvents: the General tab's name, weight,
    // usage and outdoor air; the internal loads and their schedules; the wall and roof rows
    // with their types and edit buttons; infiltration, floors and partitions.
    void WireGeneralEvents();
    void WireInternalsEvents();
    void WireRowEvents();
    void WireFloorEvents();
    // A usage chosen brings its standard's rates; the user's own are kept for the way back.
    void SpaceUsageClick();

    // ---- life cycle ----
    void FormLoad();
    void FormActivate();
    void FormUnload();
    bool CreateDataObject(bool forceNew);
    void TabSwitch(int previous);
    void OkClick();
    void CancelClick();
    void ConnectErrors(items::SpaceData& space);
    void InitSpaceTables();

    // ---- loaders ----
    void LoadGeneralTab();
    void LoadInternalsTab();
    void LoadWallsTab();
    void LoadRoofsTab();
    void LoadInfiltrationTab();
    void LoadFloorsTab();
    void LoadPartitionsTab();
    void FillTypeCombo(forms::ComboBox& combo, const char* createNew, int category);
    void FillScheduleCombo(forms::ComboBox& combo);

    // ---- general and internal loads ----
    void LoadSpaceUsages();
    void FillOaUnitCombos();
    // False when the chosen usage's row could not be read.
    bool ApplySpaceUsage();
    void OaKindClick(int which);
    std::int32_t OaUnitCode(int which) const;
    void ActivityLevelClick();
    void OccupancySpecClick();
    void WattSpecClick(int which);
    void ScheduleComboClick(forms::ComboBox& combo);
    void ScheduleComboLostFocus(forms::ComboBox& combo);
    void ScheduleButton(forms::ComboBox& combo);
    void EditActiveSchedule();
    void BuildingWeightChange();
    void FloorAreaLimit();
    void NameChange();

    // ---- rows ----
    void WallExposureClick(int row);
    void RoofExposureClick(int row);
    void TypeComboClick(forms::ComboBox& combo);
    void AttachSpinner(forms::TextBox& box);
    void StepSpinnerByKey(forms::UpDown& spinner, int& keyCode);
    void HideSpinner(forms::UpDown& spinner);
    void EditButton(const std::string& prefix, int column, long index);

    // ---- infiltration ----
    void InfilChange(int rate, int column);
    void InfilLostFocus(int rate, int column);
    void DrawMarker(int rate, int column, forms::Color color);

    // ---- validation ----
    bool ValidateBox(forms::TextBox& box);
    // The range checks of a row's enabled boxes, every one run.
    bool RowBoxesPass(std::initializer_list<forms::TextBox*> boxes);
    // The rules of every tab's fields, in tab order, judged by the form on OK.
    void DeclareRules();
    bool ValidateWallRows();
    bool ValidateRoofRows();
    bool ScheduleRule(float load, forms::ComboBox& combo, bool reload);
    double WindowArea(std::int16_t window) const;
    double DoorArea(std::int16_t door) const;

    void Status(const std::string& text);
    void ReselectCombo(forms::ComboBox& combo, long itemData);

  public:
    // ---- controls (the control table of the form) ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::PictureBox* Picture0 = nullptr;
    forms::CommandButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
    // General
    forms::TextBox *txtName = nullptr, *txtFloorArea = nullptr, *txtAvgHeight = nullptr,
                   *txtBuildingWt = nullptr, *txtOAReq1 = nullptr, *txtOAReq2 = nullptr;
    forms::Slider* sldBuildingWt = nullptr;
    forms::ComboBox *cboSpaceUsage = nullptr, *cboOAReq1 = nullptr, *cboOAReq2 = nullptr;
    // Internals
    forms::ComboBox *cmbOverheadFixture = nullptr, *cmbOverheadSpec = nullptr,
                    *cmbTaskSpec = nullptr, *cmbElecEqptSpec = nullptr, *cmbSpec = nullptr,
                    *cmbActLevel = nullptr;
    forms::ComboBox *cmbOverheadSchedule = nullptr, *cmbTaskSchedule = nullptr,
                    *cmbElecEqptSchedule = nullptr, *cmbSchedule = nullptr,
                    *cmbMiscSensibleSchedule = nullptr, *cmbMiscLatentSchedule = nullptr;
    forms::TextBox *txtOverheadWatt = nullptr, *txtBallastMult = nullptr, *txtTaskWatt = nullptr,
                   *txtElecEqptHeatGain = nullptr, *txtOccupancy = nullptr, *txtSensHeat = nullptr,
                   *txtLatHeat = nullptr, *txtMiscSensibleHeat = nullptr,
                   *txtMiscLatentHeat = nullptr;
    // Walls and roofs
    forms::ControlArray<forms::Panel3D>*pnlRow = nullptr, *pnlRoofRow = nullptr;
    forms::ControlArray<forms::ComboBox>*cmbExposure = nullptr, *cmbRoofExposure = nullptr;
    forms::ControlArray<forms::TextBox>*txtGrossArea = nullptr, *txtWindowQty1 = nullptr,
    *txtWindowQty2 = nullptr, *txtDoorQty = nullptr, *txtRoofArea = nullptr, *txtSlope = nullptr,
    *txtSkylightQty = nullptr;
    forms::Label *lblExposure = nullptr, *lblRoofExposure = nullptr;
    forms::ComboBox *cmbWallType = nullptr, *cmbWindowType1 = nullptr, *cmbWindowType2 = nullptr,
                    *cmbShadeType1 = nullptr, *cmbShadeType2 = nullptr, *cmbDoorType = nullptr,
                    *cmbRoofType = nullptr, *cmbSkylightType = nullptr;
    forms::UpDown *UpDown1 = nullptr, *UpDown2 = nullptr;
    // Infiltration: rate 0 cooling, 1 heating, 2 energy analysis; column = units code.
    std::array<forms::ControlArray<forms::TextBox>*, 3> txtInfil{};
    forms::ControlArray<forms::OptionButton>* OptCalcFanOn = nullptr;
    // Floors and partitions
    forms::ControlArray<forms::OptionButton>* optFloorType = nullptr;
    forms::ControlArray<forms::Frame>* Frame4b = nullptr;
    forms::ControlArray<forms::TextBox>*txtFloorFloorArea = nullptr, *txtFloorFloorUValue = nullptr,
    *txtExposedPerimeter = nullptr;
    forms::TextBox *txtAdjacentMax = nullptr, *txtAdjacentMin = nullptr, *txtAmbientMax = nullptr,
                   *txtAmbientMin = nullptr, *txtSlabInsulR = nullptr, *txtFloorDepth = nullptr,
                   *txtBasementWallU = nullptr, *txtWallInsulationR = nullptr,
                   *txtWallInsulationDepth = nullptr;
    std::array<forms::ControlArray<forms::OptionButton>*, 3> optPartitionType{};
    forms::ControlArray<forms::TextBox>*txtPartitionArea = nullptr, *txtPartitionUValue = nullptr,
    *txtPartitionAdjMax = nullptr, *txtPartitionAmbMax = nullptr, *txtPartitionAdjMin = nullptr,
    *txtPartitionAmbMin = nullptr;

  private:
    qzt::AppState& s_;
    forms::Form* parentForm_ = nullptr;
    long dataIndex_ = 0;
    std::unique_ptr<items::SpaceData> objSpace_;
    std::unique_ptr<items::SpaceData> m_SpaceStruct;
    bool m_bActivated = false;
    bool m_bReady = false;
    bool m_bCancelled = false;
    std::array<int, 7> m_nTabLoaded{};
    bool m_bTabInvalid = false;  // the last ValidateSpaceTab found a refused field
    std::array<forms::Control*, 7> m_fraTab{};
    int m_nCurrentWallRow = 0, m_nCurrentRoofRow = 0;
    int m_nWindowColumn = 1;
    int m_nSaveAttempts = 0;
    std::array<std::int16_t, 9> m_nWallExposure{};
    std::array<std::int16_t, 5> m_nRoofExposure{};
    // Each wall and roof row as it was when the user switched it away from an exposure
    // (row, list entry), put back when they switch it back within this opening.
    std::map<std::pair<int, int>, items::SpaceWallExposure> keptWallRows_;
    std::map<std::pair<int, int>, items::SpaceRoofExposure> keptRoofRows_;
    std::array<bool, 3> m_bInInfil{};
    // The boxes the two spinners are attached to (null while hidden).
    std::array<forms::TextBox*, 2> spinnerBox_{};
    std::array<std::string, 18> m_szExposureName;
    std::array<std::int32_t, 3> m_nInfilUnitCode{};
    std::array<std::array<std::int16_t, 2>, 8> m_nActivityGain{};
    // Every numeric box with its field, for the checks on OK.
    std::map<const forms::TextBox*, NumericField> fields_;
    // The values a switch of a unit or mode leaves behind, kept for the way back.
    ModeMemory modes_;
    // A value converted into another unit, and what it was: switched back with the converted
    // value untouched, it is the value it was (a conversion capped at the other unit's limit
    // or rounded would not give it back). Per wattage (overhead, task, equipment) and
    // occupancy.
    struct Converted {
        int from = -1, to = -1;
        float was = 0, now = 0;
    };
    std::array<Converted, 4> converted_{};
    // Value `index` switched from unit `from` to `to`: the kept original when the switch
    // undoes the last one, else `convert`'s.
    float ConvertedBack(int index, int from, int to, float value,
                        const std::function<float()>& convert);
    // The outdoor-air rates (kinds and values) a new space opened with: the defaults, no
    // rates of the user's own to keep when a usage is chosen.
    std::optional<std::array<double, 4>> newSpaceRates_;
    std::array<double, 4> OutdoorAirRates() const;
};

}  // namespace m44::editors
