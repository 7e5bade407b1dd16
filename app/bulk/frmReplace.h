// The replace dialog ("Replace"): one input field of many spaces set at once, each new value
// checked as the space editor would check it (through a hidden space editor), and the
// schedule picker ("Add Schedule") it opens when a space lacks the schedule of a load.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/items/SaveFault.h"

namespace m44::forms {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ProgressBar;
class TabbedDialog;
class TextBox;
}  // namespace m44::forms
namespace m44::items {
class SpaceData;
}
namespace m44::editors {
class frmSpace;
}
namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

// One entry of the field catalogue: its list text is `text`, then the caption of unit label
// `textLabel` (when not 0), then `suffix`.
struct ReplaceField {
    const char* text;
    int textLabel;
    const char* suffix;
    int kind;   // 1 a typed number, 2 a choice from a list
    int label;  // the unit label (1 to 16) shown beside the value boxes
    std::int32_t unitCode;
};

// The fields of each of the seven tabs, in list order (the position is the field number).
const std::vector<ReplaceField>& ReplaceCatalogue(int tab);

// The outdoor-air requirements of a space usage for a ventilation code, in stored units
// (percent as a fraction). False, with nothing written, when the standards database has no
// such row or cannot be read.
bool GetOARequirements(qzt::AppState& s, std::int32_t usage, std::int32_t ventCode, double& req1,
                       double& req2, std::int16_t& units1, std::int16_t& units2);

// The schedule picker: the user gives a schedule for a space that has none, or cancels.
class frmReplace2 : public forms::Form {
  public:
    frmReplace2(qzt::AppState& s, std::int16_t& answer);
    void Msg(const std::string& text);

  private:
    void Activate();
    qzt::AppState& s_;
    std::int16_t& answer_;
    bool activated_ = false;
    int pointer_ = 0;
    forms::Label* lblMsg_ = nullptr;
    forms::ComboBox* cmbSchedule_ = nullptr;
    forms::CommandButton* cmdOK_ = nullptr;
};

class frmReplace : public forms::Form {
  public:
    explicit frmReplace(qzt::AppState& s);
    ~frmReplace() override;

    // ---- what the main window's command sets ----
    void ParentForm(forms::Form* opener) { parentForm_ = opener; }
    forms::Form* ParentForm() const { return parentForm_; }
    // An empty array is ignored.
    void DataIndexes(const std::vector<std::int16_t>& indexes);
    const std::vector<std::int16_t>& DataIndexes() const { return indexes_; }
    // Shows the dialog modeless; both arguments are ignored.
    void Edit(long index, const void* object);
    void NewSchedule(std::int16_t index) { newSchedule_ = index; }
    std::int16_t NewSchedule() const { return newSchedule_; }

    // ---- the run behind OK and Apply ----
    void ApplyReplacement();
    bool ErrorFlag() const { return errorFlag_; }
    long ReplacedCount() const { return replaced_; }
    // The new value (stored units) alone against the range of the editor's box for the field.
    bool ValidateNewValue(float value, int field, int tab, std::string& msg);
    // The new value in the current space (the run's working copy), for one place.
    bool ValidateInSpace(float value, int field, int tab, std::string& msg, int row, int column);

    // The hidden space editor that judges the values (null before the first activation).
    editors::frmSpace* Validator() const { return validator_.get(); }
    // Called once the dialog has unloaded (the owner then releases it).
    std::function<void()> OnClosed;
    // Handed to each space's save (tests make a save fail with it).
    items::SaveFaultHook saveFault;

    // ---- controls ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::Frame* Frame1 = nullptr;
    forms::ComboBox *cmbType = nullptr, *cmbOldValue = nullptr, *cmbNewValue = nullptr;
    forms::TextBox *txtOldValue = nullptr, *txtNewValue = nullptr;
    forms::CommandButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdApply = nullptr,
                         *cmdHelp = nullptr;
    forms::ProgressBar* ProgressBar1 = nullptr;
    // Unit label k (1 to 16): entries k-1 (beside the old value) and k+15 (beside the new).
    std::array<forms::Label*, 32> lblUnits{};

  private:
    void DeclareControls();
    void FormLoad();
    void FormActivate();
    void FormUnload();
    void LoadFieldList();
    void FieldClick();
    void FillChoices(forms::ComboBox& combo, int field);
    void UpdateButtons();
    bool NewValueNumeric() const;
    void OkClick();
    void ApplyClick();
    void CancelClick();
    std::string EntryText(int tab, int field) const;
    // The box of the validating editor checked against its own range tag.
    bool CheckBox(forms::TextBox& box, float value, std::int32_t unitCode);
    bool CheckRelated(forms::TextBox& minBox, forms::TextBox& maxBox, int code);
    void ShowInvalid(bool red);
    bool ReplaceInSpace(items::SpaceData& work, int field, int tab, bool hasOld, float oldValue,
                        float newValue, long& count);
    // One space's replacement: the field of the tab, the old value the user gave (when
    // hasOld), the new value in stored units, and the count of places changed.
    struct ReplaceStep {
        items::SpaceData& work;
        int field, tab;
        bool hasOld;
        float oldValue, newValue;
        long& count;
        // The place holds the old value, or no old value was given.
        bool Match(double current) const;
    };
    // The new value judged at one place of the working space (row and column, -1 for none).
    bool CheckPlace(const ReplaceStep& step, int row, int column);
    // Each tab's places, one function a tab.
    void ReplaceGeneral(ReplaceStep& step);
    void ReplaceLoads(ReplaceStep& step);
    void ReplaceWalls(ReplaceStep& step);
    void ReplaceRoofs(ReplaceStep& step);
    void ReplaceInfiltration(ReplaceStep& step);
    void ReplaceFloor(ReplaceStep& step);
    void ReplacePartitions(ReplaceStep& step);
    bool SchedulePrompt(const std::string& missing, std::int16_t& schedule, std::string& msg);
    // Each tab's judgement of the new value (stored units) at one place of the working space
    // (row and column, -1 for none), in the space of the quoted `name`; a refused place leaves
    // its reason in msg. ValidateInSpace runs them.
    bool ValidateLoadPlace(float value, int field, const std::string& name, std::string& msg);
    bool ValidateWallPlace(float value, int field, int row, int column, const std::string& name,
                           std::string& msg);
    bool ValidateRoofPlace(float value, int row, const std::string& name, std::string& msg);
    bool ValidateFloorPlace(float value, int field);
    bool ValidatePartitionPlace(float value, int field, int tab, int column,
                                const std::string& name, std::string& msg);
    // A stored value shown in a box of the validating editor, in display units.
    void ShowStored(forms::TextBox& box, float v, std::int32_t code);
    // A place refused in a space: the message in the critical OK/Cancel box; Cancel stops
    // the run after this space.
    void FailPlace(const std::string& msg);
    // The preset gains per person of an activity level, as the editor shows them, stored.
    void ActivityGains(std::int16_t level, float& sensible, float& latent);

    qzt::AppState& s_;
    forms::Form* parentForm_ = nullptr;
    std::vector<std::int16_t> indexes_;
    int previousField_ = -1, previousTab_ = -1;
    std::int16_t newSchedule_ = 0;
    bool savedWarn_ = false;
    bool activated_ = false;
    bool stop_ = false, errorFlag_ = false;
    long replaced_ = 0;
    std::unique_ptr<editors::frmSpace> validator_;
    // The space being replaced and what the per-space checks name.
    items::SpaceData* work_ = nullptr;
};

}  // namespace m44::bulk
