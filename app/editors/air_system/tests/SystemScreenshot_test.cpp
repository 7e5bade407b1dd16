// The air-system editor shown by the Qt view offscreen: the General tab, the System
// Components tab of a VAV system, of a terminal-unit system with common ventilation and of a
// VVT system, the Equipment tab, and the zone and sizing panels, saved as PNG.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <string>

#include "app/editors/air_system/tests/SystemShotFixture.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class QtSystemEditor : public SystemShotTest {};

TEST_F(QtSystemEditor, GeneralComponentsAndEquipmentTabsRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    Register();
    // The whole frame is drawn: at least this many pixels across and down.
    auto shot = [&](frmSystem& ed, const std::string& name) { Shot(ed, name, 450, 350); };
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
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VAV");
    e.EnterText("txtNumZones", "12");
    e.SelectTab("SSTab1", 2);
    e.SelectIndex("lbSpaces", 0);
    e.Click("cmdAdd");
    e.EditMultiplier("ZoneList1", 1, "3");
    Shot(ed, "system_zone_spaces");
    e.Focus("QZTChkBx1", 14);
    Shot(ed, "system_zone_thermostats");
    e.SelectTab("SSTab1", 3);
    Shot(ed, "system_sizing_system");
    e.Check("optSizingMethod", true, 2);
    e.Focus("QZTChkBx1", 20);
    Shot(ed, "system_sizing_zones");
    e.Click("cmdCancel");
}

// The zone panels' scroll bars beside "Zone <n> of <N>" (Thermostats, Supply Terminals, Zone
// Heating Units) and every other scroll bar or spinner shown on them are drawn at least at
// the size their style asks: no arrows squashed into a strip shorter than the bar is thick.
TEST_F(QtSystemEditor, ZonePanelScrollControlsHaveTheirStylesSize) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    Register(true);
    AddSpace("Office");
    for (const auto& [cls, type] :
         {std::pair<const char*, const char*>{"Packaged Rooftop Units", "VAV"},
          std::pair<const char*, const char*>{"Terminal Units", "4-Pipe Fan Coil"}}) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", cls);
        e.Select("cmbSystemType", type);
        e.EnterText("txtNumZones", "12");
        e.SelectTab("SSTab1", 2);
        int bars = 0;
        for (const int entry : {14, 16, 18}) {
            if (!(*ed.QZTChkBx1)[entry].IsShown()) continue;
            e.Focus("QZTChkBx1", entry);
            if (entry == 18 && (*ed.QZTChkBx1)[18].Value() == 0) e.Click("QZTChkBx1", 18);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), ed));
            ASSERT_TRUE(win);
            win->FlushNow();
            for (forms::Control* c : ed.Controls()) {
                const std::string kind = c->TypeName();
                if ((kind != "HScrollBar" && kind != "VScrollBar" && kind != "UpDown") ||
                    !c->IsShown())
                    continue;
                forms::qt::ControlView* v = win->ViewOf(c);
                ASSERT_TRUE(v && v->widget()) << c->Name();
                const QWidget* w = v->widget();
                // A bar asks for its style's thickness and room for both arrows and the
                // least slider along it (it has no smaller minimum of its own).
                const QSize wanted = qobject_cast<const QScrollBar*>(w)
                                         ? w->sizeHint()
                                         : w->minimumSizeHint().expandedTo(QSize(0, 0));
                EXPECT_GE(w->width(), wanted.width())
                    << type << " panel " << entry << ": " << c->Name() << "(" << c->Index() << ")";
                EXPECT_GE(w->height(), wanted.height())
                    << type << " panel " << entry << ": " << c->Name() << "(" << c->Index() << ")";
                if (c->Name() == "scrZones") ++bars;
            }
        }
        EXPECT_GE(bars, 2) << type;
        e.Click("cmdCancel");
    }
}

// The terminal panels: VAV with fan-powered boxes and zone heating units, a 4-pipe fan coil
// with its common terminal data, and the 4-pipe induction terminal data.
TEST_F(QtSystemEditor, TerminalPanelsRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    Register(true);
    AddSpace("Office");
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
        Shot(ed, c.name);
        e.Click("cmdCancel");
    }
}

}  // namespace m44::editors::testing
