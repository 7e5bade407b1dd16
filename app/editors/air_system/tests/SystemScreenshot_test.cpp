// The air-system editor shown by the Qt view offscreen: the General tab, the System
// Components tab of a VAV system, of a terminal-unit system with common ventilation and of a
// VVT system, the Equipment tab, and the zone and sizing panels, saved as PNG
// (QZT42_SYSTEM_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <iostream>

#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class QtSystemEditor : public SystemEditorTest {};

TEST_F(QtSystemEditor, GeneralComponentsAndEquipmentTabsRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    Register();
    const char* keep = std::getenv("QZT42_SYSTEM_SCREENSHOTS");
    const std::string folder = keep ? keep : base;
    auto shot = [&](frmSystem& ed, const std::string& name) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = folder + "/" + name + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), ed, png));
        QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        EXPECT_GE(img.width(), 450);
        EXPECT_GE(img.height(), 350);
    };
    struct Case {
        const char* cls;
        const char* type;
        const char* name;
    };
    for (const Case& c : {Case{"Packaged Rooftop Units", "VAV", "system_vav"},
                          Case{"Terminal Units", "Packaged DX Fan Coil", "system_class6"},
                          Case{"Packaged Rooftop Units", "VVT", "system_vvt"}}) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", c.cls);
        e.Select("cmbSystemType", c.type);
        if (std::string(c.cls) == "Terminal Units") e.Check("optVentilation", true, 1);
        if (std::string(c.name) == "system_vav") shot(ed, "system_general");
        e.SelectTab("SSTab1", 1);
        e.Focus("QZTChkBx1", std::string(c.cls) == "Terminal Units" ? 3 : 7);
        shot(ed, std::string(c.name) + "_components");
        if (std::string(c.name) == "system_vav") {
            e.SelectTab("SSTab1", 4);
            shot(ed, "system_equipment");
        }
        e.Click("cmdCancel");
    }
}

// The space assignment and thermostat panels and both Sizing Data panels of a VAV system.
TEST_F(QtSystemEditor, ZoneAndSizingTabsRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    Register(true);
    for (const char* n : {"Office 101", "Office 102", "Lobby"}) AddSpace(n);
    const char* keep = std::getenv("QZT42_SYSTEM_SCREENSHOTS");
    const std::string folder = keep ? keep : base;
    auto shot = [&](frmSystem& ed, const std::string& name) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = folder + "/" + name + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), ed, png));
        EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
    };
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VAV");
    e.EnterText("txtNumZones", "12");
    e.SelectTab("SSTab1", 2);
    e.SelectIndex("lbSpaces", 0);
    e.Click("cmdAdd");
    e.EditMultiplier("ZoneList1", 1, "3");
    shot(ed, "system_zone_spaces");
    e.Focus("QZTChkBx1", 14);
    shot(ed, "system_zone_thermostats");
    e.SelectTab("SSTab1", 3);
    shot(ed, "system_sizing_system");
    e.Check("optSizingMethod", true, 2);
    e.Focus("QZTChkBx1", 20);
    shot(ed, "system_sizing_zones");
    e.Click("cmdCancel");
}

// The terminal panels: VAV with fan-powered boxes and zone heating units, a 4-pipe fan coil
// with its common terminal data, and the 4-pipe induction terminal data.
TEST_F(QtSystemEditor, TerminalPanelsRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    Register(true);
    AddSpace("Office");
    const char* keep = std::getenv("QZT42_SYSTEM_SCREENSHOTS");
    const std::string folder = keep ? keep : base;
    auto shot = [&](frmSystem& ed, const std::string& name) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = folder + "/" + name + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), ed, png));
        EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
    };
    struct Case {
        const char* cls;
        const char* type;
        int entry;
        const char* name;
    };
    for (const Case& c : {Case{"Packaged Rooftop Units", "VAV", 16, "system_terminals_vav"},
                          Case{"Packaged Rooftop Units", "VAV", 18, "system_heating_units"},
                          Case{"Terminal Units", "4-Pipe Fan Coil", 15, "system_fan_coil"},
                          Case{"Chilled Water Air Handling Units", "CAV - Four Pipe Induction", 17,
                               "system_induction"}}) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", c.cls);
        e.Select("cmbSystemType", c.type);
        e.EnterText("txtNumZones", "5");
        e.SelectTab("SSTab1", 2);
        e.Focus("QZTChkBx1", c.entry);
        if (c.entry == 16) {
            e.Check("chkAllZonesSame", false, 1);
            e.Select("cmbZoneSupplyTerminalType", "Series FPMBX with Reheat");
        }
        if (c.entry == 18) {
            e.Click("QZTChkBx1", 18);
            e.Select("cmbZoneHtgType", "Fan Coil, OAT Control");
        }
        shot(ed, c.name);
        e.Click("cmdCancel");
    }
}

}  // namespace m44::editors::testing
