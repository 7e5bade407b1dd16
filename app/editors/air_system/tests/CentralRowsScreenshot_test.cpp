// The air-system editor's central heating frame, the supply fan frame with its
// configuration buttons and part-load grid, the tempering-ventilation fan rows and the
// precool and preheat coils' position buttons, shown by the Qt view offscreen and saved as
// PNG (QZT42_SYSTEM_SCREENSHOTS=<folder> keeps them).
#include <gtest/gtest.h>

#include <string>

#include "app/editors/air_system/tests/SystemShotFixture.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class QtCentralRows : public SystemShotTest {};

TEST_F(QtCentralRows, HeatingAndSupplyFanFramesRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    Register();
    AddSchedule("Fan hours", 1);
    // The whole frame is drawn: at least this many pixels across and down.
    auto shot = [&](frmSystem& ed, const std::string& name) { Shot(ed, name, 450, 350); };
    struct Case {
        const char* type;
        int entry;
        const char* name;
    };
    for (const Case& c :
         {Case{"CAV - Dual Duct", 8, "system_heating_reset"}, Case{"VAV", 9, "system_supply_fan"},
          Case{"CAV - Tempering Ventilation", 9, "system_vent_fan"},
          Case{"VAV", 3, "system_precool_position"}, Case{"VAV", 4, "system_preheat_position"}}) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", "Chilled Water Air Handling Units");
        e.Select("cmbSystemType", c.type);
        e.SelectTab("SSTab1", 1);
        e.Focus("QZTChkBx1", c.entry);
        // The coil position buttons are live only while their coil is ticked.
        if ((c.entry == 3 || c.entry == 4) &&
            e.Get<forms::ChecklistEntry>("QZTChkBx1", c.entry).Value() != 1)
            e.Click("QZTChkBx1", c.entry);
        if (c.entry == 8)
            e.Select("cmbHeatingCapacityControl", "Temp. Reset by Outdoor Air Schedule");
        if (std::string(c.name) == "system_vent_fan") e.Select("cmbVentFanSchedule", "Fan hours");
        shot(ed, c.name);
        e.Click("cmdCancel");
    }
}

}  // namespace m44::editors::testing
