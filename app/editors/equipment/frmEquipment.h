// The equipment data editor: the DX, heat-pump, combustion and water-loop performance data of
// one equipment item of the air system the air-system editor lends it, in one of 17 views.
// It never saves: OK writes its working values into the lent system, Cancel leaves it as it
// was when the editor opened.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/editors/air_system/frmSystem.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/NumericField.h"
#include "platform/forms/Forms.h"

namespace m44::items {
class AirSystemData;
}
namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

inline constexpr const char* kEquipmentValidationErrors =
    "Validation Error(s). You must correct all data highlighted in red before exiting.";

// Working values of a coil view, in stored inch-pound units (°F, MBH, kW, %).
struct CoilValues {
    enum Slot { kDesignOAT, kGross, kPower, kCutoff, kLowCutoff, kHeatCap, kEfficiency, kMisc };
    std::array<float, 8> v{};
    bool lowTempOperation = false;
    HeatSource auxHeatingType = HeatSource::ElectricResistance;
    bool operator==(const CoilValues&) const = default;
};

// One zone's terminal working values (stored units) and its name cut or padded to 24 chars.
struct ZoneValues {
    enum Slot {
        kCoolDesign,
        kCoolGross,
        kCoolPower,
        kCoolCutoff,
        kHeatDesign,
        kHeatGross,
        kHeatPower,
        kHeatCutoff,
        kCombCapacity,
        kCombEfficiency,  // %
        kMisc,
    };
    std::string name;
    std::array<float, 11> v{};
    bool operator==(const ZoneValues&) const = default;
};

// The water-loop components (views 16 and 17).
struct LoopValues {
    long configuration = 0;  // 0 closed loop, 1 open loop
    long towerIndex = 0;
    long boilerIndex = 0;
    float maxSetpoint = 0, minSetpoint = 0;  // °F
    bool operator==(const LoopValues&) const = default;
};

struct EquipmentWorkingValues {
    CoilValues coil;
    std::vector<ZoneValues> zones;
    LoopValues loop;
    bool operator==(const EquipmentWorkingValues&) const = default;
};

class frmEquipment : public forms::Form, public IPlantChildCallbacks {
  public:
    explicit frmEquipment(qzt::AppState& s);
    ~frmEquipment() override;

    // ---- what the air-system editor sets before showing the form modally ----
    // The frame shown (21..32; -1 until the opener sets it). The tower editor reads it to
    // choose its callback.
    int ActiveDataView() const override { return static_cast<int>(activeView_); }
    void ActiveDataView(long frame) { activeView_ = frame; }
    long ActiveDataViewType() const { return viewType_; }
    void ActiveDataViewType(long type) { viewType_ = type; }
    void SetAirSystem(items::AirSystemData* system) { system_ = system; }
    const std::string& FormCaption() const { return formCaption_; }
    void SetFormCaption(const std::string& text);
    bool Cancelled() const { return cancel_; }

    // ---- the frame's routines ----
    // The caption of the view type ("Undefined" outside 1..17); sets the help context.
    std::string SetViewCaption();
    void EnableViewFrame();
    bool LoadEquipmentView(bool store);
    // The rules of the view shown, judged quietly: a view of no known type never passes.
    static constexpr const char* kValidateEquipmentView = "ValidateEquipmentView";
    bool ValidateEquipmentView();
    // Copies the working values of the view type from (store false) or to the system. A
    // failed member access stops the copy: false, with the error kept in LastError.
    bool TransferEquipmentData(bool store);
    void FillTowerBoilerLists(forms::ComboBox& list, const std::string& table, bool descending);
    void FillZoneNameList(forms::ComboBox& list);
    long SelectedItemCode(const forms::ComboBox& list) const;
    void FillAuxHeatingList(forms::ComboBox& list);
    void ShowAuxCombustionFields(bool visible);
    void RefreshUnitCaptions();
    const EquipmentWorkingValues& WorkingValues() const { return work_; }
    const std::string& LastError() const { return lastError_; }
    bool Ready() const { return ready_; }

    // ---- the tower and boiler editors' callbacks ----
    void WCVPACClgTowerDone(const std::string& name, std::int16_t index) override;
    void WSHPClgTowerDone(const std::string& name, std::int16_t index) override;
    void WSHPAuxBoilerDone(const std::string& name, std::int16_t index) override;
    bool OpensChildrenModally() const override { return true; }

    // ---- controls ----
    forms::Frame* fraContainer = nullptr;
    forms::ControlArray<forms::Frame>* fraView = nullptr;  // 21..32
    forms::CheckBox* chkCCACDXLowTempControlUsed = nullptr;
    forms::ComboBox* cmbCHtgASHPDirectHeatType = nullptr;
    forms::ControlArray<forms::ComboBox>* cmbZoneName = nullptr;       // 26..30
    forms::ControlArray<forms::CommandButton>* udZonesPrev = nullptr;  // 26..30
    forms::ControlArray<forms::CommandButton>* udZonesNext = nullptr;  // 26..30
    forms::ControlArray<forms::Label>* lblZone = nullptr;              // 26..30
    forms::ControlArray<forms::Label>* lblZones = nullptr;             // 26..30
    forms::ControlArray<forms::PictureBox>* picEML = nullptr;          // 21..30
    forms::ComboBox* cmbMiscWCVPACClgTower = nullptr;
    forms::ComboBox* cmbMiscWSHPLoopConfig = nullptr;
    forms::ComboBox* cmbMiscWSHPClgTower = nullptr;
    forms::ComboBox* cmbMiscWSHPAuxBoiler = nullptr;
    forms::CommandButton* cmdEditWCVPACClgTwr = nullptr;
    forms::CommandButton* cmdEditMiscWSHPClgTwr = nullptr;
    forms::CommandButton* cmdEditMiscWSHPAuxBlr = nullptr;
    forms::Frame* Frame1 = nullptr;  // "Closed Loop Setpoints"
    forms::TextBox* txtMiscWCVPACLoopMinSetpt = nullptr;
    forms::TextBox* txtMiscWSHPLoopMinSetpt = nullptr;
    forms::TextBox* txtMiscWSHPLoopMaxSetpt = nullptr;
    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdCancel = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::StatusBar* StatusBar1 = nullptr;

    // The two texts of the loop-configuration list.
    static constexpr std::array<const char*, 2> kLoopConfigNames{"Closed Loop IWSHP",
                                                                 "Open Loop WSHP"};

  private:
    // A box of a view: where it sits, its range and the working value it edits.
    struct Field {
        int frame = 0;
        std::string box, caption;
        std::int32_t unit = 0;
        std::string tag;
        int slot = 0;
        forms::TextBox* text = nullptr;
        forms::Control* captionLabel = nullptr;
        forms::Control* unitLabel = nullptr;
        NumericField numeric;
    };

    void DeclareControls();
    void DeclareViewFrame(int frame, const char* designCaption);
    forms::TextBox& DeclareEstimatedLoad(int frame, const char* box, const char* tag, int top);
    Field& DeclareField(int frame, const char* box, const char* caption, std::int32_t unit,
                        const char* tag, int slot, int top, forms::Control* container = nullptr,
                        int left = 0);
    forms::Label& UnitLabel(std::int32_t unit, forms::Control& container, int left, int top);
    void DeclareZoneNavigator(int frame);
    void DeclareLoopFrames();
    void DeclareLowTemperatureRows(int top);
    void DeclareAuxiliaryHeating(int top);
    void DeclareTerminalAuxiliaryType(int top);
    void DeclareButtons();
    void WireEvents();
    void BindField(Field& f);

    void Activate();
    void OkClick();
    void CancelClick();
    void FormUnload();
    // Runs the lost-focus steps of the box that holds the focus, so that a value typed just
    // before OK or a zone change by key reaches its working value.
    void CommitFocusedBox();
    void WriteWorkingValues(const EquipmentWorkingValues& w);

    // ---- views ----
    bool ViewProcedure(bool validate, bool allZones);
    bool CoilView(int frame, bool validate);
    bool TerminalView(int frame, bool validate, bool allZones);
    bool MiscWCVPACView(bool validate);
    bool MiscWSHPView(bool validate);
    void ShowEstimatedLoad(forms::TextBox& box, float value, bool visible);
    bool LoadsVisible() const;
    float* Slot(const Field& f);
    int CurrentZone(int frame) const;
    void ShowZone(int frame);
    bool CheckZone(int frame);
    // The terminal unit's zones in turn, up to the first with a refused value, left shown.
    void ShowFirstRefusedZone(int frame);
    // The rules of every view's fields, declared on the form and judged by it on OK.
    void DeclareRules();
    void ZoneClick(int frame);
    void ZoneStep(int frame, int delta);
    void LowTempRule();
    void AuxHeatingTypeRule();
    void LoopConfigRule();
    void RebuildMinSetpointTag();
    void LeaveLoopMin(forms::TextBox& box);
    void LeaveLoopMax();
    void ListClick(forms::ComboBox& list, bool tower);
    void EditButton(forms::ComboBox& list, bool tower);
    void OpenLibraryEditor(const char* prefix, long index);
    void LibraryDone(forms::ComboBox& list, const char* table, long& working,
                     const std::string& name, std::int16_t index);
    std::vector<Field*> FieldsOf(int frame);
    forms::TextBox& EstimatedLoadBox(int frame) const;

    qzt::AppState& s_;
    items::AirSystemData* system_ = nullptr;
    long activeView_ = -1;
    long viewType_ = 0;
    std::string formCaption_;
    bool cancel_ = false;
    bool ready_ = true;
    bool okDone_ = false;
    bool opened_ = false;            // the working values were first read
    bool storedByCallback_ = false;  // a tower or boiler callback wrote into the system
    bool loadsVisible_ = false;
    std::string lastError_;
    EquipmentWorkingValues work_;
    EquipmentWorkingValues original_;  // as the system held them when the editor opened
    std::vector<std::unique_ptr<Field>> fields_;
    std::map<forms::TextBox*, Field*> byBox_;
    std::map<int, forms::TextBox*> estimatedLoad_;
    Field* lowCutoff_ = nullptr;
    Field* cutoff1_ = nullptr;
    NumericField loopMinVpac_, loopMinWshp_, loopMax_;
    std::vector<Field*> auxFields_;
    // The auxiliary heat's capacity, efficiency and electric use kept per fuel left.
    std::map<HeatSource, std::array<float, 3>> auxKept_;
    std::map<std::string, int> unitLabelCount_;
};

// The air-system editor's equipment slot: opens a fresh frmEquipment modally over `owner` on
// the frame and view type of the button pressed, lending it `system`.
EquipmentEditorSlot MakeEquipmentEditor(qzt::AppState& s);

}  // namespace m44::editors
