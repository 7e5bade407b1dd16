// The cooling-tower and boiler editors shown by the Qt view offscreen, saved as PNG
// (QZT42_PLANT_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/editors/plant/frmBoiler.h"
#include "app/editors/plant/frmClgTowers.h"
#include "app/editors/plant/frmPlant.h"
#include "app/editors/plant/tests/PlantEditorFixture.h"
#include "app/editors/tests/qt/QtShot.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "platform/forms/qt/QtView.h"
#include "platform/items/PlantEquipmentData.h"

namespace m44::editors::testing {

// Drives the tower, boiler and plant editors by their control names and saves a picture at chosen
// states. Both tests set up the Qt views before Start, then open an editor from its list, fill it
// in, shoot it and leave through cmdCancel. The tests compare no pictures themselves.
class QtPlantEditors : public PlantEditorTest {
  protected:
    void Shot(forms::Form& f, const std::string& name) {
        SaveShot(ui->Host(), f, "QZT42_PLANT_SCREENSHOTS", base, name, 500, 300);
    }
};

TEST_F(QtPlantEditors, TowerFramesAndBoilerRender) {
    forms::qt::InstallQtView(ui->Host());
    controls::qt::RegisterValspinView();
    Start();
    OpenFromList("ClgT", "ClgTwrNew");
    forms::testing::FormDriver t = TowerDriver();
    t.EnterText("txtName", "CT-1");
    t.Select("cboTowerControl", "2-Speed Fan");
    Shot(Tower(), "tower_detailed");
    // The form stays open between the two shots, so this picture builds on the edits above, not on
    // a fresh tower.
    t.Check("optMethod", true, 3);
    Shot(Tower(), "tower_river");
    t.Click("cmdCancel");

    OpenFromList("Boil", "BoilerNew");
    forms::testing::FormDriver b = BoilerDriver();
    b.Select("cboFuelType", "Natural Gas");
    b.Check("optPartLoadModel", true, 1);
    Shot(Boiler(), "boiler");
    b.Click("cmdCancel");
}

TEST_F(QtPlantEditors, PlantTabsRender) {
    forms::qt::InstallQtView(ui->Host());
    controls::qt::RegisterValspinView();
    Start();
    AddTower("Tower 900", [](items::TowerData& t) { t.SetCondenserWaterFlow(900); });
    OpenFromList("Plan", "PlantNew");
    auto* slot = dynamic_cast<PlantEditorSlot*>(state->plugins.editors.at("Plan")());
    // Stops the test before Current() is dereferenced if the cast fails or no form is open.
    ASSERT_TRUE(slot && slot->Current());
    frmPlant& p = *slot->Current();
    forms::testing::FormDriver d(p);
    d.EnterText("txtName", "Chiller Plant 1");
    d.Select("cboType", "Chiller Plant");
    const char* names[] = {"plant_general", "plant_systems", "plant_configuration",
                           "plant_schedule", "plant_distribution"};
    Shot(p, names[0]);
    // Tab t pairs with names[t]: t = 2 saves plant_configuration, after one up-click. Tab 0 is
    // already shot, and a further tab needs both a name and a higher bound.
    for (int t = 1; t <= 4; ++t) {
        d.SelectTab("SSTab1", t);
        if (t == 2) p.UpDown1->UserUp();
        Shot(p, names[t]);
    }
    // Returns to the first tab to change the type, then shoots tab 2 again for comparison with
    // plant_configuration.
    d.SelectTab("SSTab1", 0);
    d.Select("cboType", "Hot Water Boiler Plant");
    d.SelectTab("SSTab1", 2);
    Shot(p, "plant_boiler");
    d.Click("cmdCancel");
}

}  // namespace m44::editors::testing
