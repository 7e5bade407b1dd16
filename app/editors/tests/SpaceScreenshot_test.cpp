// The space editor shown by the Qt view offscreen: General, Walls and Infiltration tabs
// saved as PNG (QZT42_SPACE_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/editors/tests/SpaceEditorFixture.h"
#include "app/editors/tests/qt/QtShot.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class QtSpaceEditor : public SpaceEditorTest {};

TEST_F(QtSpaceEditor, GeneralWallsAndInfiltrationTabsRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    AddItem(9, "Brick");
    frmSpace& ed = OpenFromList("SpaceNew");
    forms::testing::FormDriver e(ed);
    e.EnterText("txtName", "Office 1");
    e.EnterText("txtFloorArea", "1000");
    e.EnterText("txtAvgHeight", "10");
    auto shot = [&](const std::string& name) {
        SaveShot(ui->Host(), ed, "QZT42_SPACE_SCREENSHOTS", base, name, 600, 400);
    };
    shot("space_general");
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    e.EnterText("txtGrossArea", "400", 1);
    shot("space_walls");
    e.SelectTab("SSTab1", 4);
    e.EnterText("txtCoolCfm", "100", 0);
    EXPECT_EQ(ed.Picture0->Boxes().size(), 3u);
    shot("space_infiltration");
    e.Click("cmdCancel");
}

}  // namespace m44::editors::testing
