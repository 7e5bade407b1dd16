// The air-system editor's slot and its registration.
#include "app/editors/air_system/SystemEditorSlot.h"

#include "app/core/AppState.h"
#include "app/editors/air_system/ZoneTabs.h"
#include "platform/items/InputDataObject.h"

namespace m44::editors {

void SystemEditorSlot::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    if (form_ && form_->IsLoaded()) {
        form_->Show();
        return;
    }
    form_ = std::make_unique<frmSystem>(s_);
    if (zoneTabs) form_->SetZoneTabs(zoneTabs(*form_));
    form_->SetEquipmentEditor(equipmentEditor);
    form_->SetParentForm(opener_);
    form_->Edit(index, std::move(object));
}

std::shared_ptr<SystemEditorSlot> RegisterSystemEditor(qzt::AppState& s) {
    auto slot = std::make_shared<SystemEditorSlot>(s);
    slot->zoneTabs = [&s](frmSystem& f) { return MakeZoneTabs(f, s); };
    s.plugins.editors["Syst"] = [slot] { return slot.get(); };
    return slot;
}

}  // namespace m44::editors
