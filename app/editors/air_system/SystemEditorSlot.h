// The air-system editor's slot in the main program: a fresh frmSystem for every opening,
// with the zone tabs and the equipment editor plugged in when they exist.
#pragma once

#include <functional>
#include <memory>

#include "app/editors/air_system/frmSystem.h"

namespace m44::editors {

class SystemEditorSlot : public qzt::IItemEditor {
  public:
    explicit SystemEditorSlot(qzt::AppState& s) : s_(s) {}
    void SetParentForm(forms::Form* opener) override { opener_ = opener; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    frmSystem* Current() const { return form_.get(); }
    // Makes the zone tabs of each new editor (none: tabs 2 and 3 stay empty).
    std::function<std::unique_ptr<IZoneTabs>(frmSystem&)> zoneTabs;
    EquipmentEditorSlot equipmentEditor;

  private:
    qzt::AppState& s_;
    forms::Form* opener_ = nullptr;
    std::unique_ptr<frmSystem> form_;
};

// Puts the slot into the program's editors under "Syst"; returns it for tests.
std::shared_ptr<SystemEditorSlot> RegisterSystemEditor(qzt::AppState& s);

}  // namespace m44::editors
