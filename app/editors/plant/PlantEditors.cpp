// Registration of the plant-equipment editors in the main program's plug-in table.
#include "app/editors/plant/PlantEditors.h"

#include <memory>

#include "app/core/AppState.h"
#include "app/editors/plant/frmBoiler.h"
#include "app/editors/plant/frmClgTowers.h"
#include "app/editors/plant/frmPlant.h"

namespace m44::editors {

// Creates a slot for each of three editors and stores, under its key, a callable returning the
// slot's raw pointer. The shared_ptr captured in the lambda keeps the slot alive as long as the
// table holds the entry.
void RegisterPlantEditors(qzt::AppState& s) {
    auto tower = std::make_shared<TowerEditorSlot>(s);
    s.plugins.editors["ClgT"] = [tower] { return tower.get(); };
    auto boiler = std::make_shared<BoilerEditorSlot>(s);
    s.plugins.editors["Boil"] = [boiler] { return boiler.get(); };
    auto plant = std::make_shared<PlantEditorSlot>(s);
    s.plugins.editors["Plan"] = [plant] { return plant.get(); };
}

}  // namespace m44::editors
