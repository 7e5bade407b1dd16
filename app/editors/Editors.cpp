// Registration of the editors in the main program's plug-in slots.
#include "app/editors/Editors.h"

#include "app/core/AppState.h"
#include "app/editors/air_system/SystemEditorSlot.h"
#include "app/editors/building/frmBuilding.h"
#include "app/editors/chiller/frmChiller.h"
#include "app/editors/envelope/EnvelopeEditors.h"
#include "app/editors/equipment/frmEquipment.h"
#include "app/editors/plant/PlantEditors.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "app/editors/space/frmSpace.h"
#include "app/editors/weather/WeatherEditor.h"
#include "platform/items/InputDataObject.h"

namespace m44::editors {

SpaceEditorSlot::SpaceEditorSlot(qzt::AppState& s) : s_(s) {}
// The destructor is defined here because the header only declares frmSpace, and unique_ptr needs
// the complete type to delete it.
SpaceEditorSlot::~SpaceEditorSlot() = default;

void SpaceEditorSlot::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    // While an editor is open, the new index and object are not used: the object is released on
    // return and the open editor keeps its own item.
    if (form_ && form_->IsLoaded()) {
        // The opener is disabled while an editor is open; one reaching here brings it back.
        form_->Show();
        return;
    }
    // Replacing the pointer releases the form of the previous opening, which is no longer loaded
    // at this point.
    form_ = std::make_unique<frmSpace>(s_);
    form_->SetParentForm(opener_);
    form_->Edit(index, std::move(object));
}

void RegisterEditors(qzt::AppState& s) {
    auto space = std::make_shared<SpaceEditorSlot>(s);
    // The lambda holds a shared pointer, so the slot lives as long as its entry in the editors
    // table.
    s.plugins.editors["Spac"] = [space] { return space.get(); };
    RegisterWeatherEditor(s);
    RegisterEnvelopeEditors(s);
    RegisterSystemEditor(s)->equipmentEditor = MakeEquipmentEditor(s);
    RegisterPlantEditors(s);
    RegisterChillerEditor(s);
    RegisterRateEditor(s);
    RegisterBuildingEditor(s);
}

}  // namespace m44::editors
