// The equipment data editor's twelve frames shown by the Qt view offscreen, saved as PNG
// (QZT42_EQUIPMENT_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/core/ItemObjects.h"
#include "app/editors/equipment/frmEquipment.h"
#include "app/editors/plant/tests/PlantEditorFixture.h"
#include "app/editors/tests/qt/QtShot.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "platform/forms/qt/QtView.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::editors::testing {

// Renders the equipment form once for each of twelve data view types and saves every picture under
// the type's number. The fixture's plant state and a new three-zone air system are built once and
// shared by all the passes. Each pass makes its own form, sets the frame and type before handing
// over the system, shows it, saves the shot and unloads it. The forms get a plain pointer to the
// system, so its database is closed after the last of them is gone.
TEST_F(PlantEditorTest, EquipmentFramesRender) {
    forms::qt::InstallQtView(ui->Host());
    controls::qt::RegisterValspinView();
    Start();
    AddTower("Tower 900");
    auto obj = qzt::MakeDataObject(*state, 4);
    std::unique_ptr<items::AirSystemData> sys(dynamic_cast<items::AirSystemData*>(obj.release()));
    ASSERT_TRUE(sys && sys->New());
    sys->General().SetNumberOfZones(3);
    for (int z = 1; z <= 3; ++z) sys->Zone(z).SetName("Zone " + std::to_string(z));
    forms::Form owner(ui->Host(), "frmSystem");
    owner.Show();
    const long types[] = {3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (long type : types) {
        // Types 3, 4 and 8 map to frames 21, 22 and 23. From 9 on the frame is the type plus 15,
        // so 9 gives 24 and 17 gives 32.
        const long frame = type <= 3 ? 21 : type <= 5 ? 22 : type <= 8 ? 23 : type + 15;
        frmEquipment f(*state);
        f.Load();
        f.ActiveDataView(frame);
        f.ActiveDataViewType(type);
        f.SetAirSystem(sys.get());
        f.Show(forms::vbModeless, &owner);
        if (type == 10)
            forms::testing::FormDriver(f).Select("cmbCHtgASHPDirectHeatType",
                                                 "Combustion - Natural Gas");
        ASSERT_NO_FATAL_FAILURE(SaveShot(ui->Host(), f, "QZT42_EQUIPMENT_SCREENSHOTS", base,
                                         "equipment_" + std::to_string(type), 350, 0));
        f.Unload();
    }
    owner.Unload();
    qzt::CloseObjectDatabase(*sys);
}

}  // namespace m44::editors::testing
