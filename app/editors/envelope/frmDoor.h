// The door editor: gross area and U-value of the opaque door, area, U-value and shade
// coefficient of its glass and whether the glass is shaded all day.
#pragma once

#include <memory>

#include "app/editors/envelope/ElementEditor.h"

namespace m44::items {
class DoorData;
}

namespace m44::editors {

inline constexpr const char* kDoorValidationErrors =
    "Validation Error(s).  You must correct all data highlighted in red before exiting.";

class frmDoor : public ElementEditor {
  public:
    explicit frmDoor(qzt::AppState& s);
    ~frmDoor() override;

    items::DoorData* DataObject() const;
    items::DoorData& WorkingCopy() const { return *m_DoorStruct; }

    forms::TextBox *txtGrossArea = nullptr, *txtOpaqueUValue = nullptr, *txtGlassArea = nullptr,
                   *txtGlassUValue = nullptr, *txtShadeCoefficient = nullptr;
    forms::CheckBox* chkShadedAllDay = nullptr;

  protected:
    bool AcceptObject(std::unique_ptr<items::InputDataObject>& object) override;
    void MakeWorkingCopy() override;
    void LoadControls() override;
    bool CheckBetweenFields() override;
    int SaveItem() override;
    void TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                    std::int16_t index) override;
    void StoreName(const std::string& text) override;
    std::string CaptionName() const override;

  private:
    void DeclareControls();
    void BindFields();
    bool CheckGlassAgainstGross();

    std::unique_ptr<items::DoorData> m_DoorStruct;
};

}  // namespace m44::editors
