// The schedule editor: name and type, eight named 24-hour profiles and the profile of each
// month and day type. The controls hold the edits until OK copies them into the item.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/editors/envelope/ElementEditor.h"

namespace m44::items {
class ScheduleData;
}
namespace m44::forms {
class TirvelX;
class MavrelX;
}  // namespace m44::forms

namespace m44::editors {

inline constexpr const char* kScheduleGridIncomplete =
    "You must fill in every cell on the Assignments tab.";
inline constexpr const char* kChooseProfileFirst =
    "Choose a profile first by either\r\nclicking on it or\r\nchoosing it from the dropdown "
    "list.";

class frmSchedule : public ElementEditor {
  public:
    explicit frmSchedule(qzt::AppState& s);
    ~frmSchedule() override;

    items::ScheduleData* DataObject() const;
    items::ScheduleData& WorkingCopy() const { return *m_ScheduleStruct; }
    // Copies the item into the controls once per opening and marks `tab`.
    void LoadControls(int tab);
    // Copies the controls into the working copy and replaces the item by a clone of it.
    void StoreControls();
    // Every month and day type given a profile.
    bool CheckBetweenFields() override;
    int CurrentProfile() const { return m_nCurrentProfile; }
    int ZoomWidth() const { return m_nZoomWidth; }
    int ZoomHeight() const { return m_nZoomHeight; }

    forms::TabbedDialog* SSTab1 = nullptr;
    forms::Frame *Frame0 = nullptr, *Frame1 = nullptr, *Frame2 = nullptr;
    forms::ControlArray<forms::OptionButton>* optType = nullptr;
    forms::ComboBox* cmbProfile = nullptr;
    forms::ControlArray<forms::TirvelX>* Profile1 = nullptr;
    forms::MavrelX* Mavrel1 = nullptr;

  protected:
    bool AcceptObject(std::unique_ptr<items::InputDataObject>& object) override;
    void MakeWorkingCopy() override;
    void LoadControls() override { LoadControls(0); }
    int SaveItem() override;
    void TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                    std::int16_t index) override;
    void StoreName(const std::string& text) override;
    std::string CaptionName() const override;
    bool ActivatesOnce() const override { return false; }
    void BeforeActivation() override;
    void AfterActivation() override;
    bool ChecksNameOnLeave() const override { return false; }
    void BeforeSaveAttempt() override { StoreControls(); }

  private:
    void DeclareControls();
    void WireEvents();
    void TabChange();
    void ShowProfileListControls(bool show);
    void TypeClick(int k);
    void FillProfileList();
    std::string ProfileEntry(int i) const;
    int ProfileNamed(const std::string& typed, bool whole) const;
    bool AProfileBeginsWith(const std::string& typed) const;
    void PickProfile(int i);
    void ProfileListLeft();
    void ProfileNameChange();
    void UndoRenameTo(int picked);
    void ProfileNameKey(int& keyAscii);
    void SizeChanged(int i, bool small);
    void PlaceEnlarged(int i);

    std::unique_ptr<items::ScheduleData> m_ScheduleStruct;
    int m_nCurrentProfile = -1;
    bool leftListByKey_ = false;   // Tab has just left the profile list
    bool pickingProfile_ = false;  // a typed name being picked: its list change renames nothing
    // The profile the typing in the list renames and its name before, while the list has the
    // focus: a name typed that another profile bears picks that profile instead.
    int renamed_ = -1;
    std::string renamedFrom_;
    int m_nZoomWidth = 4300, m_nZoomHeight = 3500;  // twips
    std::array<int, 16> m_ThumbPlace{};             // lefts 0..7, tops 8..15, twips
    std::array<int, 3> m_nTabFilled{};
    // The type shown (-1 before loading) and each type's hourly values as the user left
    // them, so that a switch of type and back gives the profiles they had.
    int shownType_ = -1;
    std::array<std::optional<std::array<std::array<long, 24>, 8>>, 3> keptValues_{};
};

}  // namespace m44::editors
