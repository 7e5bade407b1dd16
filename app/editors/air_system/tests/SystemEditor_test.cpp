// The air-system editor from the main window: new and stored systems, General and System
// Components entries in IP and SI read back through a fresh data object, templates, the
// checklist per class and type, equipment buttons, Cancel, and the mended faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/core/Installation.h"
#include "app/core/ItemObjects.h"
#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "app/testing/EditTables.h"
#include "app/testing/FailedSave.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"

namespace m44::editors::testing {
namespace {

// Ticks or clears checklist entry i as the user does (a click when it differs).
void Tick(FormDriver& e, int i, bool on) {
    e.Focus("QZTChkBx1", i);
    if ((e.Get<forms::ChecklistEntry>("QZTChkBx1", i).Value() == 1) != on) e.Click("QZTChkBx1", i);
}

TEST_F(SystemEditorTest, NewSystemTypedInIpIsSavedAndReadBack) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    EXPECT_FALSE(Main().Enabled());
    FormDriver e = Ed();
    EXPECT_EQ(e.Text("txtName"), "Default System");
    e.EnterText("txtName", "AHU-1");
    EXPECT_EQ(ed.Caption(), "Air System Properties - [AHU-1]");
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VAV");
    e.EnterText("txtNumZones", "2.6");
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(ed.DataObject()->General().SystemType(), SystemType::VAV);
    EXPECT_EQ(ed.DataObject()->General().NumberOfZones(), 3) << "2.6 rounds to 3";
    EXPECT_EQ(ToStored(ed.DataObject()->CoolingCoil().Source()), 1) << "class 2: air-cooled DX";
    EXPECT_EQ(ToStored(ed.DataObject()->HeatingCoil().Source()), 3);
    e.EnterText("txtMinAirflow", "37");
    Tick(e, 1, true);
    e.EnterText("txtEconomizerUpperCutoff", "70");
    e.EnterText("txtEconomizerLowerCutoff", "12.5");
    e.Focus("QZTChkBx1", 11);
    e.EnterText("txtSupplyDuctLeakage", "12.5");
    e.Focus("QZTChkBx1", 7);
    e.ToggleMonth("CoolingSchedule", 1);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    EXPECT_TRUE(Main().Enabled());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->General().Name(), "AHU-1");
    EXPECT_EQ(s->General().EquipmentClass(), EquipmentClass::PackagedRooftop);
    EXPECT_EQ(s->General().SystemType(), SystemType::VAV);
    EXPECT_FLOAT_EQ(s->Ventilation().MinimumAirflow(), 0.37f);
    EXPECT_TRUE(s->Economizer().Present());
    EXPECT_EQ(s->Economizer().ControlType(), EconomizerControl::IntegratedEnthalpy);
    EXPECT_FLOAT_EQ(s->Economizer().UpperCutoff(), 70.0f);
    EXPECT_FLOAT_EQ(s->Economizer().LowerCutoff(), 12.5f);
    EXPECT_EQ(s->SupplyDuct().LeakagePercent(), 12) << "12.5 rounds to the even 12";
    EXPECT_FALSE(s->CoolingCoil().MonthAvailable(1));
    EXPECT_TRUE(s->CoolingCoil().MonthAvailable(2));
}

// No caption or unit label of the editor lies hidden under a box or a list of its panel:
// the "%" of the ventilation air's "Minimum Airflow" lay on the row above, under the airflow
// control's list, and the box showed no unit. (Unit labels that stand in for one another
// share a place; only an input control hides one.)
TEST_F(SystemEditorTest, NoCaptionOrUnitLiesUnderABoxOrList) {
    Start();
    Register(true);
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VAV");
    // Each System Components panel opened, as its rows are shown for the type.
    e.SelectTab("SSTab1", 1);
    for (int i = 0; i <= 12; ++i)
        if (ed.QZTChkBx1->At(i).Visible()) e.Focus("QZTChkBx1", i);
    auto inside = [](const forms::Control& a, const forms::Control& b) {
        return a.Left() >= b.Left() && a.Left() + a.Width() <= b.Left() + b.Width() &&
               a.Top() >= b.Top() && a.Top() + a.Height() <= b.Top() + b.Height();
    };
    int labels = 0;
    for (const forms::Control* c : ed.Controls()) {
        if (!dynamic_cast<const forms::Label*>(c) || c->Caption().empty()) continue;
        ++labels;
        for (const forms::Control* o : ed.Controls())
            if (c->Visible() && o->Container() == c->Container() && o->Visible() &&
                (dynamic_cast<const forms::TextBox*>(o) ||
                 dynamic_cast<const forms::ComboBox*>(o)) &&
                inside(*c, *o))
                ADD_FAILURE() << c->Name() << " \"" << c->Caption() << "\" lies under "
                              << o->Name();
    }
    EXPECT_GT(labels, 100);
    // The unit right of its box, on the box's row.
    const forms::Control& box = *ed.Find("txtMinAirflow");
    const forms::Control& unit = *ed.Find("lblMinAirflowPercent");
    EXPECT_EQ(unit.Caption(), "%");
    EXPECT_GE(unit.Left(), box.Left() + box.Width());
    EXPECT_TRUE(unit.Top() >= box.Top() && unit.Top() < box.Top() + box.Height());
    ed.Unload();
}

TEST_F(SystemEditorTest, SiEntryIsStoredInInchPound) {
    Start();
    Register();
    state->input.UnitCaption().UnitType(1);
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Chilled Water Air Handling Units");
    e.Select("cmbSystemType", "VAV");
    e.SelectTab("SSTab1", 1);
    Tick(e, 1, true);
    e.EnterText("txtEconomizerUpperCutoff", "20");  // °C
    e.EnterText("txtEconomizerLowerCutoff", "-10");
    e.Focus("QZTChkBx1", 9);
    e.Select("cmbSupplyFanSpec", "Total Static");
    e.EnterText("txtSupplyFanValue", "249.089");  // Pa
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_NEAR(s->Economizer().UpperCutoff(), 20 * 1.8 + 32, 0.01);
    EXPECT_NEAR(s->Economizer().LowerCutoff(), -10 * 1.8 + 32, 0.01);
    EXPECT_NEAR(s->SupplyFan().Value(), 1.0, 1e-3) << "1 in. wg = 249.089 Pa";
}

TEST_F(SystemEditorTest, CancelLeavesFilesByteIdentical) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    Ed().EnterText("txtName", "Keep");
    Ed().Click("cmdOK");
    const std::int16_t index = ed.DataObject()->Index();
    const std::string file = DataFile(index);
    const std::string dataBefore = Bytes(file), indexBefore = Bytes(state->paths.g_szIndexDb);
    ASSERT_FALSE(dataBefore.empty());
    Open("Syst" + std::to_string(index));
    FormDriver e = Ed();
    e.EnterText("txtName", "Changed");
    e.SelectTab("SSTab1", 1);
    e.EnterText("txtMinAirflow", "50");
    e.Click("cmdCancel");
    EXPECT_EQ(Bytes(file), dataBefore);
    EXPECT_EQ(Bytes(state->paths.g_szIndexDb), indexBefore);
}

TEST_F(SystemEditorTest, BadInputIsRefusedWithTheValidatorsTexts) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    e.Focus("QZTChkBx1", 11);
    e.EnterText("txtSupplyDuctLeakage", "40");
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_TRUE(ed.Invalid());
    EXPECT_EQ(e.BackColor("txtSupplyDuctLeakage"), 255);
    EXPECT_EQ(ed.CurrentEntry(1), 11);
    e.EnterText("txtSupplyDuctLeakage", "10");
    e.SelectTab("SSTab1", 0);
    e.Paste("txtName", "");
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    EXPECT_EQ(ed.SSTab1->Tab(), 0);
    e.EnterText("txtName", "ok");
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
}

struct ChecklistCase {
    long cls, type;
    bool common;
    std::vector<int> shown;  // entries 0..12 shown, top to bottom
};

TEST_F(SystemEditorTest, ChecklistFollowsClassAndType) {
    Start();
    Register();
    const ChecklistCase cases[] = {
        {5, 7, false, {2, 4, 5, 7, 9, 11, 12}},
        {2, 1, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
        {2, 8, false, {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12}},
        {2, 10, false, {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12}},
        {6, 12, true, {0, 2, 3, 4, 5, 6, 9, 11, 12}},
        {6, 12, false, {}},
    };
    const char* classes[] = {"",
                             "Undefined",
                             "Packaged Rooftop Units",
                             "Packaged Vertical Units",
                             "Split Air Handling Units",
                             "Chilled Water Air Handling Units",
                             "Terminal Units"};
    for (const auto& c : cases) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", classes[c.cls]);
        e.SelectIndex("cmbSystemType", [&] {
            auto list = e.ListContents("cmbSystemType");
            for (size_t i = 0; i < list.size(); ++i)
                if (ed.cmbSystemType->ItemData(static_cast<int>(i)) == c.type)
                    return static_cast<int>(i);
            return -1;
        }());
        if (c.cls == 6) e.Check("optVentilation", true, c.common ? 1 : 0);
        if (c.common || c.cls != 6)
            e.SelectTab("SSTab1", 1);
        else
            e.SelectTab("SSTab1", 2);
        std::vector<int> shown;
        for (int i = 0; i <= 12; ++i)
            if ((*ed.QZTChkBx1)[i].Visible()) shown.push_back(i);
        EXPECT_EQ(shown, c.shown) << c.cls << "/" << c.type;
        for (size_t k = 0; k < shown.size(); ++k)
            EXPECT_EQ((*ed.QZTChkBx1)[shown[k]].Top(), 288 * static_cast<int>(k + 1));
        if (c.cls == 6) {
            EXPECT_EQ(ed.SSTab1->TabCaption(1), "Vent System Components");
            EXPECT_EQ(ed.SSTab1->TabEnabled(1), c.common);
        }
        e.Click("cmdCancel");
    }
}

// Each equipment class lists the system types and central cooling sources it offers: a
// packaged vertical unit serves one zone, terminal reheat, VAV or VVT and alone may be
// water-cooled; rooftop and split units every central type but the induction units, air-cooled;
// a chilled-water air handler every central type on chilled water; terminal units the types
// whose zones hold their own equipment, with no central cooling source.
TEST_F(SystemEditorTest, EachClassListsItsTypesAndCoolingSources) {
    Start();
    Register();
    struct ClassCase {
        const char* name;
        std::vector<long> types, sources;
    };
    const std::vector<long> central = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<long> packaged = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    const ClassCase cases[] = {
        {"Undefined", {1, 2, 8, 11}, {0}},
        {"Packaged Rooftop Units", packaged, {1}},
        {"Packaged Vertical Units", {1, 2, 8, 11}, {1, 2}},
        {"Split Air Handling Units", packaged, {1}},
        {"Chilled Water Air Handling Units", central, {3}},
        {"Terminal Units", {12, 13, 14, 15, 16, 17}, {}},  // its sources are the zones'
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.name);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", c.name);
        std::vector<long> types;
        for (std::size_t i = 0; i < e.ListContents("cmbSystemType").size(); ++i)
            types.push_back(ed.cmbSystemType->ItemData(static_cast<int>(i)));
        EXPECT_EQ(types, c.types);
        // A terminal-unit system's central components are its common ventilation system's.
        if (c.sources.empty()) {
            e.Click("cmdCancel");
            continue;
        }
        e.SelectTab("SSTab1", 1);
        std::vector<long> sources;
        for (std::size_t i = 0; i < e.ListContents("cmbCoolingSource").size(); ++i)
            sources.push_back(ed.cmbCoolingSource->ItemData(static_cast<int>(i)));
        EXPECT_EQ(sources, c.sources);
        e.Click("cmdCancel");
    }
}

TEST_F(SystemEditorTest, StoredType17SurvivesOpenEditAndOk) {
    Start();
    Register();
    auto o = qzt::MakeDataObject(*state, 4);
    auto& a = dynamic_cast<items::AirSystemData&>(*o);
    ASSERT_TRUE(a.New());
    a.SetName("Convective");
    a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    a.General().SetSystemType(SystemType::ConvectiveCoolingHeating);
    a.General().SetNumberOfZones(4);
    ASSERT_TRUE(qzt::SaveItem(a, 4));
    const std::int16_t index = a.Index();
    qzt::CloseObjectDatabase(a);
    frmSystem& ed = Open("Syst" + std::to_string(index));
    FormDriver e = Ed();
    EXPECT_EQ(e.Text("cmbSystemType"), "Convective Cooling & Heating");
    e.EnterText("txtName", "Convective 2");
    e.SelectTab("SSTab1", 2);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(index);
    EXPECT_EQ(s->General().SystemType(), SystemType::ConvectiveCoolingHeating);
    EXPECT_EQ(s->General().NumberOfZones(), 4) << "not replaced by template 12";
}

// A single-zone type stored with more zones (an older file, a direct edit): the editor shows
// the one zone the type allows, locked, and OK stores it.
TEST_F(SystemEditorTest, SingleZoneTypeStoredWithTwoZonesIsSavedWithOne) {
    Start();
    Register();
    std::map<long, std::int16_t> stored;
    for (long type : {1L, 6L}) {
        auto o = qzt::MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        ASSERT_TRUE(a.New());
        const std::string file = a.DataFileName();
        a.SetWorkFolder(state->paths.g_szProgramFolder);
        a.SetDataFileName(
            items::AirSystemTypeDefaultsFile(state->paths.g_szSystemFilePrefix, type));
        ASSERT_TRUE(a.LoadTemplate());
        a.SetWorkFolder(state->paths.g_szSystemFolder);
        a.SetDataFileName(file);
        a.SetName("Single " + std::to_string(type));
        a.General().SetNumberOfZones(2);
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        stored[type] = a.Index();
        qzt::CloseObjectDatabase(a);
    }
    for (const auto& [type, index] : stored) {
        frmSystem& ed = Open("Syst" + std::to_string(index));
        FormDriver e = Ed();
        EXPECT_EQ(e.Text("txtNumZones"), "1") << type;
        EXPECT_FALSE(e.Enabled("txtNumZones")) << type;
        // The tempering template asks for more input before OK; its zone box is what counts.
        if (type == 6) {
            e.Click("cmdCancel");
            continue;
        }
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded()) << type;
        EXPECT_EQ(Stored(index)->General().NumberOfZones(), 1) << type;
    }
}

// Type 17's defaults ventilate through a common system: once they are applied, the General
// tab shows that choice and the components tab is open, and OK saves it.
TEST_F(SystemEditorTest, Type17DefaultsShowCommonVentilation) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Convective new");
    e.Select("cmbEquipClass", "Terminal Units");
    e.Select("cmbSystemType", "Convective Cooling & Heating");
    EXPECT_TRUE(e.Get<forms::OptionButton>("optVentilation", 0).Value());
    e.SelectTab("SSTab1", 2);
    EXPECT_TRUE(ed.DataObject()->Ventilation().CommonVentSystem());
    e.SelectTab("SSTab1", 0);
    EXPECT_TRUE(e.Get<forms::OptionButton>("optVentilation", 1).Value());
    EXPECT_FALSE(e.Get<forms::OptionButton>("optVentilation", 0).Value());
    EXPECT_TRUE(e.Enabled("SSTab1"));
    EXPECT_TRUE(ed.SSTab1->TabEnabled(1));
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->General().SystemType(), SystemType::ConvectiveCoolingHeating);
    EXPECT_TRUE(s->Ventilation().CommonVentSystem());
}

TEST_F(SystemEditorTest, FailedTemplateKeepsTypeAndData) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    ed.DataObject()->Ventilation().SetDamperLeakRate(7);
    const SystemType type = ed.DataObject()->General().SystemType();
    // No type-default file for type 11 in the program folder.
    std::remove((state->paths.g_szProgramFolder + "/" + state->paths.g_szSystemFilePrefix + "11.ro")
                    .c_str());
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VVT");
    Boxes().Expect("");
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(ed.DataObject()->General().SystemType(), type);
    EXPECT_EQ(ed.DataObject()->Ventilation().DamperLeakRate(), 7);
}

// A new system of every type a packaged rooftop offers shows an airflow control in its
// Ventilation Air box: one the type does not offer (the new system's Proportional) gives way
// to the first offered, and that is what the system holds.
TEST_F(SystemEditorTest, EveryNewRooftopTypeShowsAVentilationAirflowControl) {
    Start();
    Register();
    std::size_t types = 0;
    for (std::size_t t = 0;; ++t) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", "Packaged Rooftop Units");
        types = e.ListContents("cmbSystemType").size();
        if (t >= types) {
            e.Click("cmdCancel");
            break;
        }
        e.SelectIndex("cmbSystemType", static_cast<int>(t));
        SCOPED_TRACE(e.Text("cmbSystemType"));
        e.SelectTab("SSTab1", 1);
        EXPECT_FALSE(e.Text("cmbAirflowControl").empty()) << "the Airflow Control box is empty";
        ASSERT_GE(ed.cmbAirflowControl->ListIndex(), 0);
        EXPECT_EQ(ToStored(ed.DataObject()->Ventilation().AirflowControl()),
                  ed.cmbAirflowControl->ItemData(ed.cmbAirflowControl->ListIndex()));
        e.Click("cmdCancel");
    }
    EXPECT_GT(types, 1u);
}

TEST_F(SystemEditorTest, EquipmentButtonsAndTheirSlot) {
    Start();
    Register();
    long view = 0, type = 0;
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VAV");
    e.SelectTab("SSTab1", 1);
    ed.DataObject()->HeatingCoil().SetPresent(true);
    ed.DataObject()->HeatingCoil().SetSource(HeatSource::NaturalGas);
    e.SelectTab("SSTab1", 4);
    EXPECT_TRUE(e.Visible("btnEquipmentData", 23));
    EXPECT_EQ((*ed.btnEquipmentData)[23].Tag(), "21,3");
    EXPECT_EQ((*ed.btnEquipmentData)[23].Top(), 363);
    EXPECT_EQ((*ed.btnEquipmentData)[24].Tag(), "23,8");
    EXPECT_EQ((*ed.btnEquipmentData)[24].Top(), 726);
    Boxes().Expect(kEquipmentEditorMissing);
    e.Click("btnEquipmentData", 23);
    ed.SetEquipmentEditor([&](forms::Form&, items::AirSystemData&, long v, long t) {
        view = v;
        type = t;
    });
    e.Click("btnEquipmentData", 24);
    EXPECT_EQ(view, 23);
    EXPECT_EQ(type, 8);
    // A shown button whose source the system does not provide opens nothing.
    (*ed.btnEquipmentData)[24].Tag("-1");
    view = 0;
    e.Click("btnEquipmentData", 24);
    EXPECT_EQ(view, 0);
    e.Click("cmdCancel");
}

TEST_F(SystemEditorTest, ShowingAFanValueNeverRoundsIt) {
    Start();
    Register();
    state->input.UnitCaption().UnitType(1);
    auto o = qzt::MakeDataObject(*state, 4);
    auto& a = dynamic_cast<items::AirSystemData&>(*o);
    ASSERT_TRUE(a.New());
    a.SetName("Fan");
    a.SupplyFan().SetPerformanceSpec(FanPerformance::StaticPressure);
    a.SupplyFan().SetValue(0.25f);
    ASSERT_TRUE(qzt::SaveItem(a, 4));
    const std::int16_t index = a.Index();
    qzt::CloseObjectDatabase(a);
    frmSystem& ed = Open("Syst" + std::to_string(index));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    EXPECT_FLOAT_EQ(Stored(index)->SupplyFan().Value(), 0.25f);
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {
namespace {

// The class the type's template names, and a class whose list offers the type.
long ClassOffering(SystemType type) {
    return ToStored(type == SystemType::FourPipeInduction ? EquipmentClass::ChilledWaterAirHandler
                    : HasZoneEquipment(type)              ? EquipmentClass::TerminalUnits
                                                          : EquipmentClass::PackagedRooftop);
}

TEST_F(SystemEditorTest, EveryTypeFromItsTemplateSavesAndReopensUnchanged) {
    Start();
    Register();
    const char* classes[] = {"",
                             "Undefined",
                             "Packaged Rooftop Units",
                             "Packaged Vertical Units",
                             "Split Air Handling Units",
                             "Chilled Water Air Handling Units",
                             "Terminal Units"};
    AddSchedule("Fan hours", 1);
    for (SystemType kind : KindMembers<SystemType>::members) {
        const long type = ToStored(kind);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        const long cls = ClassOffering(kind);
        e.Select("cmbEquipClass", classes[cls]);
        int row = -1;
        for (int i = 0; i < ed.cmbSystemType->ListCount(); ++i)
            if (ed.cmbSystemType->ItemData(i) == type) row = i;
        ASSERT_GE(row, 0) << "class " << cls << " offers type " << type;
        e.SelectIndex("cmbSystemType", row);
        if (cls == 6) e.Check("optVentilation", true, 1);
        e.Paste("txtName", "Type " + std::to_string(type));
        e.SelectTab("SSTab1", cls == 6 ? 2 : 1);
        if (type == 6) {
            e.Focus("QZTChkBx1", 9);
            e.Select("cmbVentFanSchedule", "Fan hours");
        }
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded()) << "type " << type;
        const std::int16_t index = ed.DataObject()->Index();
        auto s = Stored(index);
        EXPECT_EQ(s->General().SystemType(), kind);
        EXPECT_EQ(ToStored(s->General().EquipmentClass()), cls);
        // Required components are present and hidden ones absent (a terminal-unit system's
        // coil objects hold its terminal units, whatever the ventilation checklist says).
        const bool present[13] = {true,
                                  s->Economizer().Present(),
                                  s->VentReclaim().Present(),
                                  s->PrecoolCoil().Present(),
                                  s->PreheatCoil().Present(),
                                  s->Humidifier().Present(),
                                  s->Dehumidifier().Present(),
                                  s->CoolingCoil().Present(),
                                  s->HeatingCoil().Present(),
                                  s->SupplyFan().Present(),
                                  s->HotDeckFan().Present(),
                                  true,
                                  s->ReturnFan().Present()};
        // Zone terminals the type's terminal list offers, with their reheat coils.
        const std::map<long, std::vector<long>> terminals = {
            {1, {1, 2}},       {2, {1, 2}}, {3, {1, 2}}, {4, {1, 2}}, {5, {8, 9}},
            {8, {3, 4, 5, 6}}, {9, {7}},    {10, {7}},   {11, {12}},  {12, {11}},
            {13, {11}},        {14, {11}},  {15, {11}},  {16, {11}},  {17, {11}}};
        if (auto it = terminals.find(type); it != terminals.end()) {
            const long tt = ToStored(s->Zone(1).TerminalType());
            EXPECT_NE(std::find(it->second.begin(), it->second.end(), tt), it->second.end())
                << "type " << type << " terminal " << tt;
            if (tt <= 9 || tt == 12) {
                EXPECT_EQ(s->Zone(1).HasReheatCoil(),
                          tt == 2 || tt == 4 || tt == 5 || tt == 6 || tt == 9)
                    << "type " << type;
            }
        }
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
            if (cls == 6 && (i == 7 || i == 8)) continue;
            const long kind = (*ed.QZTChkBx1)[i].Kind();
            if (kind == 2) {
                EXPECT_TRUE(present[i]) << "type " << type << " requires entry " << i;
            }
            if (kind == 1) {
                EXPECT_FALSE(present[i]) << "type " << type << " hides entry " << i;
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectReopenedUnchanged(index, "type " + std::to_string(type),
                                                        "Type " + std::to_string(type)));
    }
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {
namespace {

TEST_F(SystemEditorTest, ScheduleListsAndTheScheduleEditorsHandBack) {
    Start();
    Register();
    auto sched = std::make_shared<ScheduleEditorDouble>();
    state->plugins.editors["Sche"] = [sched] { return sched.get(); };
    const std::int16_t vent = AddSchedule("Vent hours", 0);
    AddSchedule("Fan hours", 1);
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    e.Select("cmbAirflowControl", "Scheduled");
    EXPECT_EQ(ed.DataObject()->Ventilation().AirflowControl(), VentilationControl::Scheduled);
    EXPECT_FALSE(e.Enabled("txtMinAirflow"));
    EXPECT_EQ(e.ListContents("cmbVentilationSchedule"),
              (std::vector<std::string>{"(none)", "<create new schedule>", "Vent hours"}));
    e.Select("cmbVentilationSchedule", "<create new schedule>");
    ASSERT_EQ(sched->opened, std::vector<long>{0}) << "a new schedule";
    ed.ScheduleDone("Vent hours", false);
    EXPECT_EQ(e.Text("cmbVentilationSchedule"), "Vent hours");
    EXPECT_EQ(ed.DataObject()->Ventilation().Schedule(), vent);
    // A fan/thermostat schedule handed back to the ventilation list is refused.
    Boxes().Expect(
        "The schedule you just created or modified is not the correct type of "
        "schedule.  When defining a schedule for fan and thermostat operation, it "
        "must be a 'fan/thermostat' type of schedule.  When defining a schedule for "
        "ventilation airflow, it must be a 'fractional' type of schedule.  \r\n\r\n"
        "The schedule selection will be set to <none>.  Please redefine the schedule "
        "or choose a different schedule.");
    ed.ScheduleDone("Fan hours", false);
    EXPECT_EQ(Boxes().History().back().title, "Air System Properties");
    EXPECT_EQ(e.Text("cmbVentilationSchedule"), "(none)");
    EXPECT_EQ(ed.DataObject()->Ventilation().Schedule(), 0);
    // Leaving the list on "(none)" asks for a fractional schedule.
    e.Focus("txtDamperLeakRate");
    EXPECT_EQ(e.BackColor("cmbVentilationSchedule"), 255);
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    e.Select("cmbVentilationSchedule", "Vent hours");
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_EQ(Stored(ed.DataObject()->Index())->Ventilation().Schedule(), vent);
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {
namespace {

// Every class and type whose checklist offers the dehumidifier: ticked with its reheat coil
// left unticked (on types 2, 7 and 8 the central heating coil is not offered at all), the
// reheat source the user picks in the dehumidifier's list is that coil's, the reheat unit's
// equipment button stands on the Equipment tab for its capacity (Central Heating Unit, or
// Vent or Vent. Heating Unit on the ventilation side), and the system lists the unit's gas, so
// that the run holds and bills its reheat.
TEST_F(SystemEditorTest, ADehumidifiersReheatUnitHasItsSourceAndItsButtonWithItsCoilUnticked) {
    Start();
    Register();
    struct Case {
        EquipmentClass c;
        SystemType t;
        std::int16_t index;
    };
    std::vector<Case> cases;
    for (const EquipmentClass c : KindMembers<EquipmentClass>::members)
        for (const SystemType t : KindMembers<SystemType>::members) {
            if (c == EquipmentClass::Undefined || !ClassOffersType(c, t)) continue;
            const bool terminal = c == EquipmentClass::TerminalUnits;
            auto o = qzt::MakeDataObject(*state, 4);
            auto& a = dynamic_cast<items::AirSystemData&>(*o);
            ASSERT_TRUE(a.New());
            a.SetName("Class " + std::to_string(ToStored(c)) + " type " +
                      std::to_string(ToStored(t)));
            a.General().SetEquipmentClass(c);
            a.General().SetSystemType(t);
            a.Ventilation().SetCommonVentSystem(true);
            a.CoolingCoil().SetPresent(HasCentralCooling(t) || terminal);
            a.PrecoolCoil().SetPresent(terminal || t == SystemType::TemperingVentilation);
            a.HeatingCoil().SetPresent(false);
            a.PreheatCoil().SetPresent(false);
            a.Dehumidifier().SetPresent(false);
            ASSERT_TRUE(qzt::SaveItem(a, 4));
            cases.push_back({c, t, a.Index()});
            qzt::CloseObjectDatabase(a);
        }
    int offered = 0;
    for (const Case& k : cases) {
        const bool terminal = k.c == EquipmentClass::TerminalUnits;
        const bool vent = terminal || k.t == SystemType::TemperingVentilation;
        const std::string where =
            "class " + std::to_string(ToStored(k.c)) + " type " + std::to_string(ToStored(k.t));
        SCOPED_TRACE(where);
        frmSystem& ed = Open("Syst" + std::to_string(k.index));
        FormDriver e = Ed();
        e.SelectTab("SSTab1", 1);
        const auto& entry = e.Get<forms::ChecklistEntry>("QZTChkBx1", 6);
        if (entry.Kind() != 0 || !entry.Visible()) {
            e.Click("cmdCancel");
            continue;
        }
        ++offered;
        Tick(e, 6, true);
        e.Select("cmbDehumidHeatSource", "Combustion - Natural Gas");
        const items::AirSystemData& d = *ed.DataObject();
        EXPECT_TRUE(d.Dehumidifier().Present());
        EXPECT_FALSE(d.HeatingCoil().Present());
        EXPECT_FALSE(d.PreheatCoil().Present());
        EXPECT_EQ(vent ? d.PreheatCoil().PreheatSource() : d.HeatingCoil().Source(),
                  HeatSource::NaturalGas);
        e.SelectTab("SSTab1", 4);
        const int slot = vent ? 22 : 24;
        EXPECT_TRUE((*ed.btnEquipmentData)[slot].Visible());
        EXPECT_EQ((*ed.lblEquipmentData)[slot].Caption(), terminal ? "Vent. Heating Unit"
                                                          : vent   ? "Vent Heating Unit"
                                                                   : "Central Heating Unit");
        const std::vector<int> ids = items::AirSystemOutputIds(d);
        EXPECT_NE(std::find(ids.begin(), ids.end(), vent ? 262 : 261), ids.end());
        e.Click("cmdCancel");
        ASSERT_FALSE(ed.IsLoaded());
    }
    // Types 1, 2, 6 and 8 of the rooftop, split and chilled-water classes, 1, 2 and 8 of the
    // packaged vertical units, and the terminal-unit types (the five the list offers and the
    // convective panels a stored system carries, which take the terminal units' checklist).
    EXPECT_EQ(offered, 4 + 3 + 4 + 4 + 6);
}

TEST_F(SystemEditorTest, DehumidifierSourceNotListedSelectsNothingAndKeepsTheCoil) {
    Start();
    Register();
    auto o = qzt::MakeDataObject(*state, 4);
    auto& a = dynamic_cast<items::AirSystemData&>(*o);
    ASSERT_TRUE(a.New());
    a.SetName("Heat pump");
    a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    a.HeatingCoil().SetSource(
        HeatSource::AirSourceHeatPump);  // air-source heat pump: not a dehumidifier reheat source
    a.HeatingCoil().SetEquipmentSetting1(5);
    ASSERT_TRUE(qzt::SaveItem(a, 4));
    const std::int16_t index = a.Index();
    qzt::CloseObjectDatabase(a);
    frmSystem& ed = Open("Syst" + std::to_string(index));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(ed.cmbDehumidHeatSource->ListIndex(), -1);
    e.Focus("QZTChkBx1", 6);  // showing the dehumidifier panel looks the source up
    EXPECT_EQ(ed.cmbDehumidHeatSource->ListIndex(), -1);
    EXPECT_EQ(ToStored(ed.DataObject()->HeatingCoil().Source()), 1);
    e.Click("cmdOK");
    auto s = Stored(index);
    EXPECT_EQ(ToStored(s->HeatingCoil().Source()), 1);
    EXPECT_EQ(s->HeatingCoil().EquipmentSetting1(), 5) << "its equipment data stay";
}

TEST_F(SystemEditorTest, ZoneSetpointLimitsAndHumidifierEnergyInSi) {
    Start();
    Register();
    state->input.UnitCaption().UnitType(1);
    frmSystem& ed = Open("SystemNew");
    auto& a = *ed.DataObject();
    a.General().SetNumberOfZones(2);
    a.Zone(1).SetOccCoolingSetpoint(76.0f);
    a.Zone(2).SetOccCoolingSetpoint(74.0f);
    a.Zone(2).SetOccHeatingSetpoint(71.0f);
    EXPECT_FLOAT_EQ(ed.GetZoneSetpointLimit(1), 74.0f);
    EXPECT_FLOAT_EQ(ed.GetZoneSetpointLimit(2), 71.0f);
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    Tick(e, 5, true);
    e.SelectIndex("cmbHumidifierType", 0);  // self-contained steam, electric
    e.EnterText("txtHumidifierMinSetpoint", "37");
    e.EnterText("txtHumidifierInputPower", "1");  // kWh/kg
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_TRUE(s->Humidifier().Present());
    EXPECT_EQ(ToStored(s->Humidifier().EnergySource()), 3);
    EXPECT_FLOAT_EQ(s->Humidifier().MinRHSetpoint(), 0.37f);
    // 1 kWh/lb = 2.204623 kWh/kg
    EXPECT_NEAR(s->Humidifier().InputPower(), 1.0 / 2.204623, 1e-4);
}

// A new VAV rooftop system's components tab as a user reaches it, and a box OK refuses.
class ComponentLimitsTest : public SystemEditorTest {
  protected:
    frmSystem& OpenNewVav(bool si) {
        Start();
        Register();
        if (si) state->input.UnitCaption().UnitType(1);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", "Packaged Rooftop Units");
        e.Select("cmbSystemType", "VAV");
        e.SelectTab("SSTab1", 1);
        return ed;
    }
    // `refused` typed into the box and left, OK refuses it and marks the box; then `taken`.
    void RefusedThenTaken(FormDriver& e, frmSystem& ed, const char* box, const char* refused,
                          const char* taken) {
        e.EnterText(box, refused);
        e.Tab();
        Boxes().Expect(kSystemValidationErrors);
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded()) << box;
        EXPECT_EQ(e.BackColor(box), 255) << box;
        e.EnterText(box, taken);
        e.Tab();
    }
};

// The humidifier's minimum humidity stays 2 % under the dehumidifier's maximum, as the user
// sets the one and then the other: ticking the dehumidifier bounds it by the maximum it holds,
// leaving its box by the maximum typed.
TEST_F(ComponentLimitsTest, HumidifierStaysTwoPerCentUnderTheDehumidifier) {
    frmSystem& ed = OpenNewVav(false);
    FormDriver e = Ed();
    Tick(e, 5, true);
    e.EnterText("txtHumidifierMinSetpoint", "59");
    Tick(e, 6, true);
    EXPECT_EQ(ed.txtHumidifierMinSetpoint->Tag(), "0,58/##0");
    e.EnterText("txtDehumidiferSetpoint", "70");
    e.Tab();
    EXPECT_EQ(ed.txtHumidifierMinSetpoint->Tag(), "0,68/##0");
    e.EnterText("txtDehumidiferSetpoint", "60");
    e.Tab();
    Tick(e, 5, true);  // back to the humidifier's panel
    RefusedThenTaken(e, ed, "txtHumidifierMinSetpoint", "59", "58");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_FLOAT_EQ(s->Humidifier().MinRHSetpoint(), 0.58f);
    EXPECT_FLOAT_EQ(s->Dehumidifier().MaxRHSetpoint(), 0.60f);
}

// A central fan's static pressure typed in pascals is held to 10 in. of water (249.09 Pa
// each: 1000 kg/m3 x 9.80665 m/s2 x 0.0254 m), its brake horsepower to 1000.
TEST_F(ComponentLimitsTest, ACentralFansValueIsHeldInTheUnitsItIsTypedIn) {
    frmSystem& ed = OpenNewVav(true);
    FormDriver e = Ed();
    Tick(e, 9, true);
    e.Select("cmbSupplyFanSpec", "Total Static");
    RefusedThenTaken(e, ed, "txtSupplyFanValue", "2500", "2400");
    Tick(e, 12, true);
    e.Select("cmbReturnFanSpec", "BHP");
    RefusedThenTaken(e, ed, "txtReturnFanValue", "1001", "999");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_NEAR(s->SupplyFan().Value(), 2400.0 / (1000.0 * 9.80665 * 0.0254), 1e-3);
    EXPECT_FLOAT_EQ(s->ReturnFan().Value(), 999.0f);
}

// A coil's equipment data belong to its source: a new source writes the defaults of the
// new equipment, the source already stored keeps what the equipment editor set.
TEST_F(SystemEditorTest, NewCoilSourceResetsThatCoilsEquipmentData) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Vertical Units");
    e.Select("cmbSystemType", "CAV - Single Zone");
    e.SelectTab("SSTab1", 1);
    auto& a = *ed.DataObject();
    ASSERT_EQ(ToStored(a.CoolingCoil().Source()), 1);
    Tick(e, 7, true);
    Tick(e, 8, true);
    auto dirty = [](auto& c) {
        c.SetDesignOAT(101.0f);
        c.SetGrossCapacity(7.0f);
        c.SetCompressorPower(3.0f);
        c.SetCutoffOAT(40.0f);
        c.SetEquipmentSetting1(9);
        c.SetEquipmentSetting2(4);
        c.SetEquipmentTable1(2.5, 6);
        c.SetEquipmentTable5(-1.5, 3);
    };
    auto expectReset = [](const auto& c, float designOat, float cutoffOat) {
        EXPECT_FLOAT_EQ(c.DesignOAT(), designOat);
        // Empty, as a new unit's: the simulation's checks ask for them.
        EXPECT_FLOAT_EQ(c.GrossCapacity(), 0.0f);
        EXPECT_FLOAT_EQ(c.CompressorPower(), 0.0f);
        EXPECT_FLOAT_EQ(c.CutoffOAT(), cutoffOat);
        EXPECT_EQ(c.EquipmentSetting1(), 1);
        EXPECT_EQ(c.EquipmentSetting2(), 0);
        EXPECT_EQ(c.EquipmentTable1(6), 0.0);
        EXPECT_EQ(c.EquipmentTable5(3), 0.0);
    };
    struct Cooling {
        const char* source;
        float designOat;  // °F: water-cooled condensers are rated at 85, air-cooled at 95
    };
    for (const Cooling& c : {Cooling{"Water-Cooled DX", 85.0f}, Cooling{"Air-Cooled DX", 95.0f}}) {
        SCOPED_TRACE(c.source);
        dirty(a.CoolingCoil());
        a.CoolingCoil().SetLowTempOperation(true);
        a.CoolingCoil().SetLowTempCutoffOAT(0.0f);
        a.HeatingCoil().SetEquipmentSetting1(6);
        e.Focus("QZTChkBx1", 7);
        e.Select("cmbCoolingSource", c.source);
        expectReset(a.CoolingCoil(), c.designOat, 55.0f);
        EXPECT_FALSE(a.CoolingCoil().LowTempOperation());
        EXPECT_FLOAT_EQ(a.CoolingCoil().LowTempCutoffOAT(), 15.0f);
        EXPECT_EQ(a.HeatingCoil().EquipmentSetting1(), 6) << "the other coils keep theirs";
        EXPECT_EQ(ed.TabState(4), 0) << "the equipment buttons follow the source";
    }
    dirty(a.CoolingCoil());
    e.Select("cmbCoolingSource", "Air-Cooled DX");
    EXPECT_EQ(a.CoolingCoil().EquipmentSetting1(), 9) << "the stored source resets nothing";

    struct Heating {
        const char* source;
        long aux;
    };
    e.Focus("QZTChkBx1", 8);
    for (const Heating& h : {Heating{"Steam", 8}, Heating{"Combustion - Natural Gas", 4},
                             Heating{"Electric Resistance", 3}}) {
        SCOPED_TRACE(h.source);
        dirty(a.HeatingCoil());
        a.HeatingCoil().SetAverageEfficiency(70.0f);
        a.HeatingCoil().SetHeatingCapacity(5.0f);
        a.HeatingCoil().SetMiscElectricPower(2.0f);
        e.Select("cmbHeatingSource", h.source);
        expectReset(a.HeatingCoil(), 47.0f, -15.0f);
        EXPECT_EQ(ToStored(a.HeatingCoil().AuxHeatingType()), h.aux);
        EXPECT_FLOAT_EQ(a.HeatingCoil().AverageEfficiency(), 85.0f);
        EXPECT_FLOAT_EQ(a.HeatingCoil().HeatingCapacity(), 0.0f);
        EXPECT_FLOAT_EQ(a.HeatingCoil().MiscElectricPower(), 0.0f);
        EXPECT_EQ(ed.cmbDehumidHeatSource->Text(), h.source) << "the reheat list follows";
    }
    // The reheat list stands for the central heating coil here.
    dirty(a.HeatingCoil());
    Tick(e, 6, true);
    e.Select("cmbDehumidHeatSource", "Hot Water");
    EXPECT_EQ(ToStored(a.HeatingCoil().Source()), 7);
    expectReset(a.HeatingCoil(), 47.0f, -15.0f);
    EXPECT_EQ(a.HeatingCoil().AuxHeatingType(), HeatSource::HotWater);
    EXPECT_EQ(ed.cmbHeatingSource->Text(), "Hot Water");

    // Preconditioning coils: precool as cooling, preheat rated at 70 °F.
    dirty(a.PreheatCoil());
    a.PreheatCoil().SetAuxHeatingType(HeatSource::FuelOil);
    e.Focus("QZTChkBx1", 4);
    Tick(e, 4, true);
    e.Select("cmbPreheatSource", "Steam");
    expectReset(a.PreheatCoil(), 70.0f, 55.0f);
    EXPECT_EQ(a.PreheatCoil().AuxHeatingType(), HeatSource::Steam);
    EXPECT_EQ(ToStored(a.HeatingCoil().Source()), 7) << "outside class 6 the reheat stays central";
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_FLOAT_EQ(s->CoolingCoil().DesignOAT(), 101.0f) << "kept by the unchanged source";
    EXPECT_EQ(ToStored(s->HeatingCoil().Source()), 7);
    EXPECT_FLOAT_EQ(s->HeatingCoil().CutoffOAT(), -15.0f);
    EXPECT_FLOAT_EQ(s->PreheatCoil().DesignOAT(), 70.0f);
}

std::vector<long> Codes(const forms::ComboBox& c) {
    std::vector<long> v;
    for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.ItemData(i));
    return v;
}

// The cooling frame per system type: which meanings and capacity controls it offers and
// which rows sit under the capacity control.
TEST_F(SystemEditorTest, CoolingFrameFollowsTheSystemType) {
    struct Case {
        const char* cls;
        const char* type;
        std::vector<long> meanings, controls;
        bool reset, vvt;
    };
    const Case cases[] = {
        {"Packaged Rooftop Units", "CAV - Single Zone", {0, 1, 2}, {0, 2, 3, 4}, true, false},
        {"Packaged Rooftop Units", "VAV", {0}, {1, 2, 3, 4}, true, false},
        {"Packaged Rooftop Units", "VVT", {0}, {1}, false, true},
        {"Chilled Water Air Handling Units", "CAV - Four Pipe Induction", {0}, {1}, false, false},
    };
    Start();
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", c.cls);
        e.Select("cmbSystemType", c.type);
        e.SelectTab("SSTab1", 1);
        if (ed.QZTChkBx1->operator[](7).Kind() == 0) Tick(e, 7, true);
        e.Focus("QZTChkBx1", 7);
        EXPECT_EQ(Codes(*ed.cmbCoolingDesignValueSpec), c.meanings);
        EXPECT_EQ(Codes(*ed.cmbCoolingCapacityControl), c.controls);
        EXPECT_EQ(e.Visible("txtCoolingMaxTemp"), c.reset);
        EXPECT_EQ(e.Visible("txtCoolingOATMin"), c.reset);
        EXPECT_EQ(e.Visible("txtCoolingOATMax"), c.reset);
        EXPECT_EQ(e.Visible("txtCoolingBypassAirflow"), c.vvt);
        EXPECT_EQ(e.Visible("txtCoolingChangeoverTime"), c.vvt);
        const bool induction = !c.reset && !c.vvt;
        EXPECT_EQ(e.Visible("cmbCCDVentSizingMethod"), induction);
        if (induction) {
            EXPECT_EQ(e.Caption("lblCentCool1"), "&Ventilation Sizing Method");
        }
        if (c.vvt) {
            EXPECT_EQ(e.Caption("lblCentCool1"), "Bypass Airflow");
            EXPECT_EQ(e.Caption("lblBypassUnits"), "%");
            EXPECT_EQ(e.Caption("lblTimeUnits"), "minutes");
        }
        e.Click("cmdCancel");
        ASSERT_FALSE(ed.IsLoaded());
    }
}

// VVT's bypass airflow (%) and changeover time (minutes) are whole numbers, halves to even.
TEST_F(SystemEditorTest, VvtBypassAirflowAndChangeoverTimeAreStored) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VVT");
    e.SelectTab("SSTab1", 1);
    e.Focus("QZTChkBx1", 7);
    e.EnterText("txtCoolingBypassAirflow", "30.5");
    e.EnterText("txtCoolingChangeoverTime", "12.5");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->CoolingCoil().BypassAirflow(), 30);
    EXPECT_EQ(s->CoolingCoil().ChangeoverTime(), 12);
    // Out of range: 16 minutes is refused and OK stops.
    frmSystem& ed2 = Open("Syst" + std::to_string(ed.DataObject()->Index()));
    FormDriver e2 = Ed();
    e2.SelectTab("SSTab1", 1);
    EXPECT_EQ(e2.Text("txtCoolingChangeoverTime"), "12");
    EXPECT_EQ(e2.Text("txtCoolingBypassAirflow"), "30");
    e2.Focus("QZTChkBx1", 7);
    e2.EnterText("txtCoolingChangeoverTime", "16");
    Boxes().Expect(kSystemValidationErrors);
    e2.Click("cmdOK");
    EXPECT_TRUE(ed2.IsLoaded());
    EXPECT_EQ(e2.BackColor("txtCoolingChangeoverTime"), 255);
    EXPECT_EQ(ed2.CurrentEntry(1), 7);
}

// A new meaning writes its default design value; the maximum supply temperature may not
// fall below a design supply temperature.
TEST_F(SystemEditorTest, CoolingDesignValueMeaningInIpAndSi) {
    struct Case {
        int units;
        const char* meaning;  // text for the unit system
        const char* shown;
        double stored;  // inch-pound
        double tol;
    };
    // 55 °F = 12.8 °C shown; 12.8 °C = 55.04 °F stored. 1 CFM = 0.4719474 L/s shown "0.5",
    // stored 0.5 / 0.4719474 CFM. 0.01 CFM/ft² = 0.0508 L/s/m² shown "0.05".
    const Case cases[] = {
        {0, "Supply CFM", "1.0", 1.0, 1e-6},
        {0, "Supply CFM/ft²", "0.01", 0.01, 1e-6},
        {0, "Supply Temp.", "55.0", 55.0, 1e-4},
        {1, "Supply L/s", "0.5", 0.5 / 0.4719474, 1e-3},
        {1, "Supply Temp.", "12.8", 12.8 * 1.8 + 32, 1e-3},
    };
    Start();
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        state->input.UnitCaption().UnitType(c.units);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", "Packaged Rooftop Units");
        e.Select("cmbSystemType", "CAV - Single Zone");
        e.SelectTab("SSTab1", 1);
        Tick(e, 7, true);
        e.Focus("QZTChkBx1", 7);
        // Start from another meaning so that the chosen one is a change.
        e.SelectIndex("cmbCoolingDesignValueSpec",
                      std::string(c.meaning) == "Supply Temp." ? 1 : 0);
        e.Select("cmbCoolingDesignValueSpec", c.meaning);
        EXPECT_EQ(e.Text("txtCoolingDesignValue"), c.shown);
        auto& a = *ed.DataObject();
        EXPECT_NEAR(a.CoolingCoil().DesignValue(), c.stored, c.tol);
        if (std::string(c.meaning) == "Supply Temp.") {
            EXPECT_EQ(a.CoolingCoil().DesignValueSpec(),
                      m44::CoilDesignValueSpec::SupplyTemperature);
            EXPECT_EQ(ed.txtCoolingMaxTemp->Tag().substr(0, 2), "55");
        }
        e.Click("cmdCancel");
        ASSERT_FALSE(ed.IsLoaded());
    }
}

// The capacity control enables its reset boxes; a cycled fan on a single-zone unit cycles
// for heating too.
TEST_F(SystemEditorTest, CoolingCapacityControlEnablesResetAndCouplesHeating) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "CAV - Single Zone");
    e.SelectTab("SSTab1", 1);
    Tick(e, 7, true);
    Tick(e, 8, true);
    e.Focus("QZTChkBx1", 7);
    auto& a = *ed.DataObject();
    e.Select("cmbCoolingCapacityControl", "Temp. Reset by Outdoor Air Schedule");
    EXPECT_TRUE(e.Enabled("txtCoolingMaxTemp"));
    EXPECT_TRUE(e.Enabled("txtCoolingOATMin"));
    EXPECT_TRUE(e.Enabled("txtCoolingOATMax"));
    e.Select("cmbCoolingCapacityControl", "Temp. Reset by Greatest Zone Demand");
    EXPECT_TRUE(e.Enabled("txtCoolingMaxTemp"));
    EXPECT_FALSE(e.Enabled("txtCoolingOATMin"));
    e.Select("cmbCoolingCapacityControl", "Constant Temp, Fan Cycled");
    EXPECT_FALSE(e.Enabled("txtCoolingMaxTemp"));
    EXPECT_TRUE(a.CoolingCoil().FanCycled());
    EXPECT_TRUE(a.HeatingCoil().FanCycled());
    EXPECT_EQ(a.HeatingCoil().CapacityControl(), SupplyAirTempControl::ConstantTempFanCycled);
    EXPECT_EQ(Codes(*ed.cmbHeatingCapacityControl), (std::vector<long>{0}));
    e.Select("cmbCoolingCapacityControl", "Temp. Reset by Greatest Zone Demand");
    EXPECT_FALSE(a.HeatingCoil().FanCycled());
    EXPECT_EQ(a.HeatingCoil().CapacityControl(), SupplyAirTempControl::ResetGreatestZoneDemand)
        << "it was 0, so it follows";
    EXPECT_EQ(ed.cmbHeatingCapacityControl->Text(), "Temp. Reset by Greatest Zone Demand");
    e.Select("cmbCoolingCapacityControl", "Cycled or Staged Compressor, Fan On");
    EXPECT_EQ(a.HeatingCoil().CapacityControl(), SupplyAirTempControl::ResetGreatestZoneDemand)
        << "not 0: left alone";
    e.EnterText("txtCoolingDesignValue", "57");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->CoolingCoil().CapacityControl(), SupplyAirTempControl::CycledOrStagedCoilFanOn);
    EXPECT_FLOAT_EQ(s->CoolingCoil().DesignValue(), 57.0f);
}

// Demand-controlled ventilation opens the CO2 differentials; the maximum stays 10 ppm
// above the stored minimum; values are whole ppm.
TEST_F(SystemEditorTest, CO2BoxesFollowDemandControlAndTheirRange) {
    Start();
    Register();
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VAV");
    e.SelectTab("SSTab1", 1);
    e.Focus("QZTChkBx1", 0);
    struct Case {
        const char* control;
        bool co2;
    };
    for (const Case& c : {Case{"Constant", false}, Case{"Demand Controlled Ventilation", true},
                          Case{"Proportional", false}}) {
        SCOPED_TRACE(c.control);
        e.Select("cmbAirflowControl", c.control);
        EXPECT_EQ(e.Enabled("txtMinCO2Diff"), c.co2);
        EXPECT_EQ(e.Enabled("txtMaxCO2Diff"), c.co2);
        EXPECT_TRUE(e.Enabled("txtOACO2Level"));
    }
    e.Select("cmbAirflowControl", "Demand Controlled Ventilation");
    e.EnterText("txtMinCO2Diff", "300");
    e.EnterText("txtOACO2Level", "420.5");  // leaving the minimum rebuilds the maximum's tag
    EXPECT_EQ(ed.txtMaxCO2Diff->Tag(), "310,99999/####0");
    e.EnterText("txtMaxCO2Diff", "305");
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(e.BackColor("txtMaxCO2Diff"), 255);
    EXPECT_EQ(ed.CurrentEntry(1), 0);
    e.EnterText("txtMaxCO2Diff", "310");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->Ventilation().AirflowControl(), VentilationControl::CO2Sensor);
    EXPECT_EQ(s->Ventilation().MinCO2Differential(), 300);
    EXPECT_EQ(s->Ventilation().MaxCO2Differential(), 310);
    EXPECT_EQ(s->Ventilation().OutdoorCO2Level(), 420) << "420.5 rounds to the even 420";
    frmSystem& again = Open("Syst" + std::to_string(ed.DataObject()->Index()));
    FormDriver e2 = Ed();
    e2.SelectTab("SSTab1", 1);
    EXPECT_EQ(e2.Text("txtMinCO2Diff"), "300");
    EXPECT_EQ(again.txtMaxCO2Diff->Tag(), "310,99999/####0");
    EXPECT_TRUE(e2.Enabled("txtMaxCO2Diff"));
}

// One sizing method, two lists: the ventilation frame's (with the maximum-only method for
// the variable-volume types) and the induction cooling frame's.
TEST_F(SystemEditorTest, VentilationSizingMethodFromEitherList) {
    struct Case {
        const char* cls;
        const char* type;
        const char* list;
        const char* method;
        int stored, listed;
    };
    const Case cases[] = {
        {"Packaged Rooftop Units", "VAV", "cmbVADVentSizingMethod", "ASHRAE Std 62-2001 (max only)",
         2, 3},
        {"Chilled Water Air Handling Units", "CAV - Four Pipe Induction", "cmbCCDVentSizingMethod",
         "Sum of space OA airflows", 0, 2},
    };
    Start();
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", c.cls);
        e.Select("cmbSystemType", c.type);
        e.SelectTab("SSTab1", 1);
        e.Focus("QZTChkBx1", std::string(c.list) == "cmbVADVentSizingMethod" ? 0 : 7);
        EXPECT_EQ(e.Get<forms::ComboBox>(c.list).ListCount(), c.listed);
        e.Select(c.list, c.method);
        e.SelectTab("SSTab1", 0);
        e.EnterText("txtName", c.type);
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        auto s = Stored(ed.DataObject()->Index());
        EXPECT_EQ(ToStored(s->Ventilation().SizingMethod()), c.stored);
    }
}

// The fans' part-load boxes show the curve of the variable-volume types 8 to 17 and are
// never typed into; other types leave them empty.
TEST_F(SystemEditorTest, FanPartLoadBoxesByType) {
    struct Case {
        const char* type;
        bool shown;
    };
    Start();
    Register();
    for (const Case& c : {Case{"VAV", true}, Case{"CAV - Single Zone", false}}) {
        SCOPED_TRACE(c.type);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", "Packaged Rooftop Units");
        e.Select("cmbSystemType", c.type);
        e.SelectTab("SSTab1", 1);
        e.Focus("QZTChkBx1", 9);
        for (int i : {1, 6, 11}) {
            EXPECT_FALSE(e.Enabled("txtSupplyFanPercentKW", i));
            EXPECT_EQ(e.Text("txtSupplyFanPercentKW", i).empty(), !c.shown) << i;
        }
        EXPECT_TRUE(e.Enabled("txtSupplyFanEfficiency"));
        e.Click("cmdCancel");
        ASSERT_FALSE(ed.IsLoaded());
    }
}

// The item layer cannot save: the error event's whole box (without a context of the
// editor's), then the editor stays open for another try. A full disk is not blamed on the
// name; a name another system has gets the editor's advice to rename as well.
TEST_F(SystemEditorTest, AFailedSaveShowsTheWholeBoxesAndKeepsTheEditor) {
    Start();
    Register();
    frmSystem& first = Open("SystemNew");
    Ed().EnterText("txtName", "Keep");
    Ed().Click("cmdOK");
    frmSystem& ed = Open("Syst" + std::to_string(first.DataObject()->Index()));
    qzt::testing::FailSaves(*ed.DataObject());
    qzt::testing::ExpectWholeBoxes(Boxes(),
                                   {{qzt::testing::SaveErrorReport("", "qzt42sys", "AirSystemData"),
                                     "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton}},
                                   [&] { Ed().Click("cmdOK"); });
    EXPECT_TRUE(ed.IsLoaded());
    Ed().Click("cmdCancel");

    frmSystem& second = Open("SystemNew");
    Ed().EnterText("txtName", "Keep");
    qzt::testing::ExpectWholeBoxes(
        Boxes(),
        {{"The following error condition occurred:\r\n\r\n\r\nError Details: \r\nNumber: "
          "3022\r\nDescription: The name \"Keep\" is already used by another item of this "
          "kind.\r\n\r\nError Source Details:\r\nLibrary: qzt42sys\r\nModule: "
          "AirSystemData\r\nMethod: Save()",
          "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton},
         {"The most likely reason for failure to save the air system\r\nis a name conflict "
          "with an existing air system.\r\nTry changing the name of the air system.",
          "", vbInformation}},
        [&] { Ed().Click("cmdOK"); });
    EXPECT_TRUE(second.IsLoaded());
    Ed().Click("cmdCancel");
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {

// Every ranged box of every component a new system offers, each ticked (its fans'
// efficiency and part-load powers, its coils, the ducts, the humidifier, the ventilation
// reclaim), typed beyond its range and back before OK: the system saved is the system that
// was, whatever the editor derives from the box.
TEST_F(SystemEditorTest, EveryRangedBoxTypedOutOfRangeAndBackLeavesTheSystemAsItWas) {
    Start();
    Register();
    frmSystem& made = Open("SystemNew");
    {
        FormDriver e = Ed();
        e.EnterText("txtName", "Typed back");
        // Every component the system type offers is ticked, so that its boxes take typing.
        e.SelectTab("SSTab1", 1);
        for (int entry = made.QZTChkBx1->LBound(); entry <= made.QZTChkBx1->UBound(); ++entry)
            if (made.QZTChkBx1->Exists(entry) && e.Visible("QZTChkBx1", entry) &&
                e.Enabled("QZTChkBx1", entry))
                Tick(e, entry, true);
        e.Click("cmdOK");
    }
    ASSERT_FALSE(made.IsLoaded()) << "every component ticked with its defaults";
    const std::int16_t index = made.DataObject()->Index();
    const std::string file = DataFile(index);
    // The record as typed: its changed flags say only that it was saved again.
    auto stored = [&] {
        const std::string doc = InputsOf(StoredDoc(file, index));
        return nlohmann::json::parse(doc.substr(doc.find('\n') + 1));
    };
    const auto before = stored();
    frmSystem& ed = Open("Syst" + std::to_string(index));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    std::vector<std::string> typed;
    for (int entry = ed.QZTChkBx1->LBound(); entry <= ed.QZTChkBx1->UBound(); ++entry) {
        if (!ed.QZTChkBx1->Exists(entry) || !e.Visible("QZTChkBx1", entry) ||
            !e.Enabled("QZTChkBx1", entry))
            continue;
        e.Focus("QZTChkBx1", entry);
        for (std::string& b : qzt::testing::TypeEveryRangedBoxBeyondAndBack(ed))
            typed.push_back(std::move(b));
    }
    EXPECT_GE(typed.size(), 20u) << "the ranged boxes of the ticked components";
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded()) << "the system typed back as it was is accepted";
    std::string boxes;
    for (const std::string& b : typed) boxes += b + " ";
    EXPECT_EQ(qzt::testing::DocumentDifferences(before, stored()), "") << "typed: " << boxes;
}

}  // namespace m44::editors::testing
