// The central heating reset rows, the supply fan configuration, the tempering-ventilation
// fan rows and the rules a ticked component frame gives back, driven from the main window
// and read back through a fresh data object in IP and SI.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/input/KindLists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"

namespace m44::editors::testing {
namespace {

constexpr forms::Color kWhite = forms::vbWhite;
constexpr forms::Color kButtonFace = forms::vbButtonFace;

// °C typed, °F stored: the handbook's exact relation.
double F(double c) { return c * 1.8 + 32.0; }

std::vector<long> Codes(const forms::ComboBox& c) {
    std::vector<long> v;
    for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.ItemData(i));
    return v;
}

// Ticks or clears checklist entry i as the user does (a click when it differs).
void Tick(FormDriver& e, int i, bool on) {
    e.Focus("QZTChkBx1", i);
    if ((e.Get<forms::ChecklistEntry>("QZTChkBx1", i).Value() == 1) != on) e.Click("QZTChkBx1", i);
}

class CentralRowsTest : public SystemEditorTest {
  protected:
    frmSystem& NewOn(const char* cls, const char* type, int units = 0) {
        state->input.UnitCaption().UnitType(units);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", "Central " + std::to_string(++made_));
        e.Select("cmbEquipClass", cls);
        e.Select("cmbSystemType", type);
        e.SelectTab("SSTab1", 1);
        return ed;
    }
    frmSystem& Reopen(const frmSystem& ed) {
        return Open("Syst" + std::to_string(ed.DataObject()->Index()));
    }
    // One choice among option buttons carried through: in the open editor `ed` (driven by
    // `e`) button `to` of `opts` is chosen, kept in the data object at once and saved by OK;
    // reopened on central entry `entry`, it is shown as the only selected button (with
    // `onlySelectedTabStop`, also as the only tab stop), and button `back` chosen there is
    // kept and saved too. `read` gives the choice a system holds.
    template <class Read>
    void RoundTripOption(frmSystem& ed, FormDriver& e, int entry, const char* opts, int to,
                         int back, Read read, bool onlySelectedTabStop = false) {
        e.Check(opts, true, to);
        EXPECT_EQ(read(*ed.DataObject()), to);
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        EXPECT_EQ(read(*Stored(ed.DataObject()->Index())), to);
        frmSystem& again = Reopen(ed);
        FormDriver r = Ed();
        r.SelectTab("SSTab1", 1);
        r.Focus("QZTChkBx1", entry);
        EXPECT_TRUE(r.Get<forms::OptionButton>(opts, to).Value());
        EXPECT_FALSE(r.Get<forms::OptionButton>(opts, back).Value());
        if (onlySelectedTabStop) {
            EXPECT_FALSE(r.Get<forms::OptionButton>(opts, back).TabStop());
        }
        r.Check(opts, true, back);
        EXPECT_EQ(read(*again.DataObject()), back);
        r.Click("cmdOK");
        ASSERT_FALSE(again.IsLoaded());
        EXPECT_EQ(read(*Stored(again.DataObject()->Index())), back);
    }
    int made_ = 0;
};

// A stored system whose heating design value is kept as an airflow (an import's), which the
// run refuses: the editor shows the value as its design temperature, and the temperature the
// user types there is stored as one.
TEST_F(CentralRowsTest, ATypedHeatingDesignTemperatureIsStoredAsATemperature) {
    Start();
    Register();
    frmSystem& ed = NewOn("Chilled Water Air Handling Units", "CAV - Dual Duct");
    Ed().Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t n = ed.DataObject()->Index();
    auto s = Stored(n);
    s->HeatingCoil().SetDesignValueSpec(CoilDesignValueSpec::Airflow);
    s->HeatingCoil().SetDesignValue(120.0f);
    ASSERT_TRUE(s->Save());
    frmSystem& again = Reopen(ed);
    FormDriver r = Ed();
    r.SelectTab("SSTab1", 1);
    r.Focus("QZTChkBx1", 8);
    r.EnterText("txtHeatingDesignValue", "105");
    r.Click("cmdOK");
    ASSERT_FALSE(again.IsLoaded());
    const auto t = Stored(n);
    const auto& h = t->HeatingCoil();
    EXPECT_EQ(h.DesignValueSpec(), CoilDesignValueSpec::SupplyTemperature);
    EXPECT_NEAR(h.DesignValue(), 105.0f, 1e-3);
}

// The heating frame's rows in order, and the reset boxes typed in IP and SI: the minimum
// supply temperature, both outdoor temperatures and the design temperature.
TEST_F(CentralRowsTest, HeatingResetRowsTypedInIpAndSi) {
    struct Case {
        int units;
        const char* design;
        const char* min;
        const char* oatMin;
        const char* oatMax;
        double designF, minF, oatMinF, oatMaxF;  // stored, worked by hand
    };
    const Case cases[] = {
        {0, "110", "70", "60", "10", 110, 70, 60, 10},
        {1, "43.3", "21", "15", "-12", F(43.3), F(21), F(15), F(-12)},
    };
    Start();
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        frmSystem& ed = NewOn("Chilled Water Air Handling Units", "CAV - Dual Duct", c.units);
        FormDriver e = Ed();
        e.Focus("QZTChkBx1", 8);
        EXPECT_EQ(e.Caption("lbl_txtHeatingDesignValue"), "Desi&gn Temperature");
        EXPECT_EQ(e.Caption("lbl_cmbHeatingSource"), "Heating S&ource");
        EXPECT_EQ(e.Caption("lbl_HeatingSchedule"), "Schedu&le");
        EXPECT_EQ(e.Caption("lbl_cmbHeatingCapacityControl"), "C&apacity Control");
        EXPECT_EQ(e.Caption("lbl_txtHeatingMin"), "M&in Supply Temperature");
        EXPECT_EQ(e.Caption("lbl_txtHeatingOATMin"), "OAT for Min Supply &Temp");
        EXPECT_EQ(e.Caption("lbl_txtHeatingOATMax"), "OAT &for Max Supply Temp");
        const char* unit = c.units == 0 ? "°F" : "°C";
        for (int i : {5, 6, 10, 11}) EXPECT_EQ(e.Caption("lblDegF", i), unit) << i;
        const int rows[] = {ed.txtHeatingDesignValue->Top(), ed.cmbHeatingSource->Top(),
                            ed.HeatingSchedule->Top(),       ed.cmbHeatingCapacityControl->Top(),
                            ed.txtHeatingMin->Top(),         ed.txtHeatingOATMin->Top(),
                            ed.txtHeatingOATMax->Top()};
        for (int r = 1; r < 7; ++r) EXPECT_GT(rows[r], rows[r - 1]) << "row " << r;

        e.Select("cmbHeatingCapacityControl", "Temp. Reset by Outdoor Air Schedule");
        for (const char* b : {"txtHeatingMin", "txtHeatingOATMin", "txtHeatingOATMax"}) {
            EXPECT_TRUE(e.Enabled(b)) << b;
            EXPECT_EQ(e.BackColor(b), kWhite) << b;
        }
        e.EnterText("txtHeatingDesignValue", c.design);
        e.EnterText("txtHeatingMin", c.min);
        e.EnterText("txtHeatingOATMin", c.oatMin);
        e.EnterText("txtHeatingOATMax", c.oatMax);
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        auto s = Stored(ed.DataObject()->Index());
        const auto& h = s->HeatingCoil();
        EXPECT_EQ(h.CapacityControl(), SupplyAirTempControl::ResetOutdoorAirSchedule);
        EXPECT_NEAR(h.DesignValue(), c.designF, 1e-3);
        EXPECT_NEAR(h.ResetSupplyTemp(), c.minF, 1e-3);
        EXPECT_NEAR(h.ResetMinOAT(), c.oatMinF, 1e-3);
        EXPECT_NEAR(h.ResetMaxOAT(), c.oatMaxF, 1e-3);

        // Reopened: the stored values shown; a constant control greys the three, values kept.
        frmSystem& again = Reopen(ed);
        FormDriver r = Ed();
        r.SelectTab("SSTab1", 1);
        r.Focus("QZTChkBx1", 8);
        EXPECT_EQ(r.Text("txtHeatingMin"), c.units == 0 ? "70.0" : "21.0");
        EXPECT_TRUE(r.Enabled("txtHeatingOATMax"));
        r.Select("cmbHeatingCapacityControl", "Constant Temp, Fan On");
        for (const char* b : {"txtHeatingMin", "txtHeatingOATMin", "txtHeatingOATMax"}) {
            EXPECT_FALSE(r.Enabled(b)) << b;
            EXPECT_EQ(r.BackColor(b), kButtonFace) << b;
        }
        EXPECT_EQ(r.Text("txtHeatingOATMin"), c.units == 0 ? "60.0" : "15.0");
        r.Select("cmbHeatingCapacityControl", "Temp. Reset by Greatest Zone Demand");
        EXPECT_TRUE(r.Enabled("txtHeatingMin"));
        EXPECT_FALSE(r.Enabled("txtHeatingOATMin"));
        EXPECT_FALSE(r.Enabled("txtHeatingOATMax"));
        r.Click("cmdCancel");
        ASSERT_FALSE(again.IsLoaded());
    }
}

// The minimum supply temperature is bounded by the design temperature in the box beside
// it, the outdoor temperature of the maximum by the other one less a degree (1 K in SI).
TEST_F(CentralRowsTest, HeatingResetRangesFollowTheOtherBoxes) {
    struct Case {
        int units;
        const char* design;
        const char* minOk;
        const char* minHigh;
        const char* oatMin;
        const char* oatMaxOk;
        const char* oatMaxHigh;
    };
    const Case cases[] = {
        {0, "110", "110", "110.5", "60", "59", "59.5"},
        {1, "43.3", "43.3", "43.4", "15", "14", "14.5"},
    };
    Start();
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        frmSystem& ed = NewOn("Chilled Water Air Handling Units", "CAV - Dual Duct", c.units);
        FormDriver e = Ed();
        e.Focus("QZTChkBx1", 8);
        e.Select("cmbHeatingCapacityControl", "Temp. Reset by Outdoor Air Schedule");
        e.EnterText("txtHeatingDesignValue", c.design);
        e.EnterText("txtHeatingOATMin", c.oatMin);
        e.EnterText("txtHeatingMin", c.minHigh);
        e.EnterText("txtHeatingOATMax", c.oatMaxHigh);
        e.Focus("QZTChkBx1", 8);
        EXPECT_EQ(e.BackColor("txtHeatingMin"), 255);
        EXPECT_EQ(e.BackColor("txtHeatingOATMax"), 255);
        Boxes().Expect(kSystemValidationErrors);
        e.Click("cmdOK");
        EXPECT_TRUE(ed.IsLoaded());
        EXPECT_EQ(ed.CurrentEntry(1), 8);
        e.EnterText("txtHeatingMin", c.minOk);
        e.EnterText("txtHeatingOATMax", c.oatMaxOk);
        e.Focus("QZTChkBx1", 8);
        EXPECT_EQ(e.BackColor("txtHeatingMin"), kWhite);
        EXPECT_EQ(e.BackColor("txtHeatingOATMax"), kWhite);
        e.Click("cmdOK");
        EXPECT_FALSE(ed.IsLoaded());
    }
}

// A heating control of "Constant Temp, Fan Cycled" cycles the cooling fan too and shows it
// in the cooling list; another heating control leaves the cooling coil alone.
TEST_F(CentralRowsTest, HeatingCapacityControlCouplesTheCoolingCoil) {
    Start();
    Register();
    frmSystem& ed = NewOn("Packaged Rooftop Units", "CAV - Single Zone");
    FormDriver e = Ed();
    auto& a = *ed.DataObject();
    Tick(e, 7, true);
    e.Select("cmbCoolingCapacityControl", "Temp. Reset by Outdoor Air Schedule");
    EXPECT_EQ(a.CoolingCoil().CapacityControl(), SupplyAirTempControl::ResetOutdoorAirSchedule);
    Tick(e, 7, false);
    Tick(e, 8, true);
    e.Focus("QZTChkBx1", 8);
    // Without a cooling coil a single-zone unit offers the cycled fan for heating.
    EXPECT_EQ(Codes(*ed.cmbHeatingCapacityControl), (std::vector<long>{0, 2, 3, 4}));
    e.Select("cmbHeatingCapacityControl", "Temp. Reset by Outdoor Air Schedule");
    e.Select("cmbHeatingCapacityControl", "Constant Temp, Fan Cycled");
    EXPECT_TRUE(a.CoolingCoil().FanCycled());
    EXPECT_TRUE(a.HeatingCoil().FanCycled());
    EXPECT_EQ(a.CoolingCoil().CapacityControl(), SupplyAirTempControl::ConstantTempFanCycled);
    EXPECT_EQ(ed.cmbCoolingCapacityControl->Text(), "Constant Temp, Fan Cycled");
    for (const char* b : {"txtHeatingMin", "txtHeatingOATMin", "txtHeatingOATMax"})
        EXPECT_FALSE(e.Enabled(b)) << b;
    e.Select("cmbHeatingCapacityControl", "Temp. Reset by Greatest Zone Demand");
    EXPECT_FALSE(a.HeatingCoil().FanCycled());
    EXPECT_TRUE(a.CoolingCoil().FanCycled()) << "the cooling coil is not touched";
    EXPECT_EQ(a.CoolingCoil().CapacityControl(), SupplyAirTempControl::ConstantTempFanCycled);
    EXPECT_TRUE(e.Enabled("txtHeatingMin"));
    EXPECT_FALSE(e.Enabled("txtHeatingOATMin"));
    e.Click("cmdCancel");
}

// Entering the heating frame works its capacity controls out again from the cooling
// choice: a stored heating control the list no longer offers becomes its first entry.
TEST_F(CentralRowsTest, EnteringTheHeatingFrameRebuildsItsControls) {
    Start();
    Register();
    frmSystem& ed = NewOn("Packaged Rooftop Units", "CAV - Single Zone");
    FormDriver e = Ed();
    auto& a = *ed.DataObject();
    Tick(e, 7, true);
    Tick(e, 8, true);
    e.Focus("QZTChkBx1", 7);
    e.Select("cmbCoolingCapacityControl", "Constant Temp, Fan Cycled");
    e.Focus("QZTChkBx1", 8);
    EXPECT_EQ(Codes(*ed.cmbHeatingCapacityControl), (std::vector<long>{0}));
    e.Focus("QZTChkBx1", 7);
    e.Select("cmbCoolingCapacityControl", "Temp. Reset by Greatest Zone Demand");
    // A heating control the cooling choice no longer allows, as an older file may hold.
    a.HeatingCoil().SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
    e.Focus("QZTChkBx1", 8);
    EXPECT_EQ(Codes(*ed.cmbHeatingCapacityControl), (std::vector<long>{2, 3, 4}));
    EXPECT_EQ(a.HeatingCoil().CapacityControl(), SupplyAirTempControl::CycledOrStagedCoilFanOn);
    EXPECT_EQ(ed.cmbHeatingCapacityControl->Text(), "Cycled or Staged Compressor, Fan On");
    e.Click("cmdCancel");
}

// Choosing a central source rebuilds that coil's lists at once, keeping their choices.
TEST_F(CentralRowsTest, ANewSourceRebuildsTheCoilsListsAtOnce) {
    Start();
    Register();
    frmSystem& ed = NewOn("Packaged Vertical Units", "CAV - Single Zone");
    FormDriver e = Ed();
    auto& a = *ed.DataObject();
    Tick(e, 7, true);
    Tick(e, 8, true);
    e.Focus("QZTChkBx1", 7);
    e.Select("cmbCoolingDesignValueSpec", "Supply CFM");
    e.Select("cmbCoolingCapacityControl", "Temp. Reset by Greatest Zone Demand");
    // Lists left short, as a rule run before the source change would leave them.
    ed.cmbCoolingDesignValueSpec->RemoveItem(2);
    ed.cmbCoolingCapacityControl->RemoveItem(3);
    e.Select("cmbCoolingSource", "Water-Cooled DX");
    EXPECT_EQ(ToStored(a.CoolingCoil().Source()), 2);
    EXPECT_EQ(Codes(*ed.cmbCoolingDesignValueSpec), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(Codes(*ed.cmbCoolingCapacityControl), (std::vector<long>{0, 2, 3, 4}));
    EXPECT_EQ(ed.cmbCoolingDesignValueSpec->Text(), "Supply CFM");
    EXPECT_EQ(ed.cmbCoolingCapacityControl->Text(), "Temp. Reset by Greatest Zone Demand");
    EXPECT_EQ(a.CoolingCoil().DesignValueSpec(), m44::CoilDesignValueSpec::Airflow);
    EXPECT_EQ(a.CoolingCoil().CapacityControl(), SupplyAirTempControl::ResetGreatestZoneDemand);

    e.Focus("QZTChkBx1", 8);
    ed.cmbHeatingCapacityControl->RemoveItem(0);
    e.Select("cmbHeatingSource", "Steam");
    EXPECT_EQ(ToStored(a.HeatingCoil().Source()), 8);
    EXPECT_EQ(Codes(*ed.cmbHeatingCapacityControl), (std::vector<long>{2, 3, 4}));
    EXPECT_EQ(Codes(*ed.cmbHeatingSource), (std::vector<long>{3, 4, 5, 6, 7, 8}));
    e.Click("cmdCancel");
}

// Blow-through or draw-through is the user's choice except where the type or the class
// draws through, which the buttons then show locked.
TEST_F(CentralRowsTest, SupplyFanConfigurationByTypeAndClass) {
    struct Case {
        const char* cls;
        const char* type;
        bool locked;
    };
    const Case cases[] = {
        {"Packaged Rooftop Units", "CAV - Single Zone", false},
        {"Packaged Rooftop Units", "CAV - 2-Deck Multizone", true},
        {"Packaged Rooftop Units", "CAV - 3-Deck Multizone", true},
        {"Packaged Rooftop Units", "CAV - Dual Duct", true},
        {"Packaged Rooftop Units", "CAV - Tempering Ventilation", true},
        {"Packaged Rooftop Units", "VAV", false},
        {"Packaged Rooftop Units", "VAV - 1-Fan Dual Duct", true},
        {"Chilled Water Air Handling Units", "CAV - Four Pipe Induction", false},
        {"Packaged Rooftop Units", "VVT", false},
        {"Terminal Units", "4-Pipe Fan Coil", true},
    };
    Start();
    Register();
    AddSchedule("Fan hours", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        state->input.UnitCaption().UnitType(0);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", c.type);
        e.Select("cmbEquipClass", c.cls);
        e.Select("cmbSystemType", c.type);
        if (std::string(c.cls) == "Terminal Units") e.Check("optVentilation", true, 1);
        e.SelectTab("SSTab1", 1);
        e.Focus("QZTChkBx1", 9);
        EXPECT_EQ(e.Caption("optSupplyFanConfiguration", 0), "&Blow-Thru");
        EXPECT_EQ(e.Caption("optSupplyFanConfiguration", 1), "Dra&w-Thru");
        const auto& draw = e.Get<forms::OptionButton>("optSupplyFanConfiguration", 1);
        EXPECT_EQ(e.Enabled("optSupplyFanConfiguration", 0), !c.locked);
        EXPECT_EQ(e.Enabled("optSupplyFanConfiguration", 1), !c.locked);
        if (c.locked) {
            // The type's defaults already draw through, so what is saved is what is shown.
            EXPECT_TRUE(draw.Value());
            if (ed.cmbVentFanSchedule->Visible()) e.Select("cmbVentFanSchedule", "Fan hours");
            e.Click("cmdOK");
            ASSERT_FALSE(ed.IsLoaded());
            EXPECT_EQ(Stored(ed.DataObject()->Index())->SupplyFan().Configuration(),
                      FanConfiguration::DrawThrough);
            continue;
        }
        RoundTripOption(
            ed, e, 9, "optSupplyFanConfiguration", 1, 0,
            [](const items::AirSystemData& a) { return ToStored(a.SupplyFan().Configuration()); });
    }
}

// Tempering ventilation shows the fan schedule and the average zone temperature, kept as
// zone 1's occupied cooling set point; other types hide both.
TEST_F(CentralRowsTest, TemperingVentilationAverageZoneTemperatureInIpAndSi) {
    struct Case {
        int units;
        const char* shown;  // the default 75 °F
        const char* typed;
        double stored;
        const char* high;
    };
    const Case cases[] = {
        {0, "75.0", "72", 72.0, "121"},
        {1, "23.9", "22", F(22), "49"},
    };
    Start();
    Register();
    AddSchedule("Fan hours", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        frmSystem& ed =
            NewOn("Chilled Water Air Handling Units", "CAV - Tempering Ventilation", c.units);
        FormDriver e = Ed();
        e.Focus("QZTChkBx1", 9);
        for (const char* n :
             {"cmdVentFanSchedule", "cmbVentFanSchedule", "txtAvgZoneTemp", "lbl_txtAvgZoneTemp"})
            EXPECT_TRUE(e.Visible(n)) << n;
        EXPECT_TRUE(e.Visible("lblDegF", 2));
        EXPECT_EQ(e.Caption("lblDegF", 2), c.units == 0 ? "°F" : "°C");
        EXPECT_EQ(e.Caption("cmdVentFanSchedule"), "S&chedule");
        EXPECT_EQ(e.Caption("lbl_txtAvgZoneTemp"), "Avg Zone Temp.");
        EXPECT_EQ(e.Text("txtAvgZoneTemp"), c.shown);
        e.Select("cmbVentFanSchedule", "Fan hours");
        e.EnterText("txtAvgZoneTemp", c.high);
        e.Focus("QZTChkBx1", 9);
        EXPECT_EQ(e.BackColor("txtAvgZoneTemp"), 255) << "above 120 °F";
        Boxes().Expect(kSystemValidationErrors);
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded());
        EXPECT_EQ(ed.CurrentEntry(1), 9);
        e.EnterText("txtAvgZoneTemp", c.typed);
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        auto s = Stored(ed.DataObject()->Index());
        EXPECT_NEAR(s->Zone(1).OccCoolingSetpoint(), c.stored, 1e-3);
    }
    frmSystem& vav = NewOn("Chilled Water Air Handling Units", "VAV");
    FormDriver e = Ed();
    e.Focus("QZTChkBx1", 9);
    for (const char* n :
         {"cmdVentFanSchedule", "cmbVentFanSchedule", "txtAvgZoneTemp", "lbl_txtAvgZoneTemp"})
        EXPECT_FALSE(e.Visible(n)) << n;
    EXPECT_FALSE(e.Visible("lblDegF", 2));
    e.Click("cmdCancel");
    EXPECT_FALSE(vav.IsLoaded());
}

// The humidifier's energy source picks the input power's unit: kWh per pound (kilogram)
// for electric, kBtu per pound for fuel in IP (kWh/kg in SI); steam and hot water have none.
TEST_F(CentralRowsTest, HumidifierTypeSetsTheInputPowerUnitInIpAndSi) {
    struct Case {
        int units;
        const char* type;
        const char* unit;  // the label shown
        const char* typed;
        double stored;  // kWh/lb or kBtu/lb, worked by hand
    };
    // 1 kWh/lb = 2.204623 kWh/kg; 1 kBtu/lb = 0.646111 kWh/kg.
    const Case cases[] = {
        {0, "Self-contained Steam - Electric", "kWh/lb", "0.5", 0.5},
        {0, "Self-contained Steam - Natural Gas", "KBTU/lb", "1.5", 1.5},
        {1, "Self-contained Steam - Electric", "kWh/kg", "1", 1 / 2.204623},
        {1, "Self-contained Steam - Propane", "kWh/kg", "0.8", 0.8 / 0.646111},
    };
    Start();
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        frmSystem& ed = NewOn("Packaged Rooftop Units", "VAV", c.units);
        FormDriver e = Ed();
        Tick(e, 5, true);
        e.Select("cmbHumidifierType", c.type);
        const bool kbtu = std::string(c.unit) == "KBTU/lb";
        EXPECT_EQ(e.Visible("lblKBTUlb"), kbtu);
        EXPECT_EQ(e.Visible("lblKWhlb"), !kbtu);
        EXPECT_EQ(e.Caption(kbtu ? "lblKBTUlb" : "lblKWhlb"), c.unit);
        EXPECT_TRUE(e.Enabled("txtHumidifierInputPower"));
        e.EnterText("txtHumidifierInputPower", c.typed);
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        auto s = Stored(ed.DataObject()->Index());
        EXPECT_NEAR(s->Humidifier().InputPower(), c.stored, 1e-4);
    }
    // Steam: no input power; reopened, the box stays empty and disabled.
    frmSystem& ed = NewOn("Packaged Rooftop Units", "VAV");
    FormDriver e = Ed();
    Tick(e, 5, true);
    e.Select("cmbHumidifierType", "Self-contained Steam - Electric");
    e.EnterText("txtHumidifierInputPower", "2");
    e.Select("cmbHumidifierType", "Direct Steam Injection");
    EXPECT_FALSE(e.Enabled("txtHumidifierInputPower"));
    EXPECT_EQ(e.Text("txtHumidifierInputPower"), "");
    EXPECT_EQ(ed.DataObject()->Humidifier().InputPower(), 0.0f);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(ToStored(s->Humidifier().EnergySource()), 8);
    EXPECT_EQ(s->Humidifier().HumidifierType(), m44::HumidifierType::DirectSteamInjection);
    frmSystem& again = Reopen(ed);
    FormDriver r = Ed();
    r.SelectTab("SSTab1", 1);
    r.Focus("QZTChkBx1", 5);
    EXPECT_FALSE(r.Enabled("txtHumidifierInputPower"));
    EXPECT_EQ(r.Text("txtHumidifierInputPower"), "");
    r.Click("cmdCancel");
    EXPECT_FALSE(again.IsLoaded());
}

// The humidifier-type list shows its kind's members in set order, each under its own caption,
// and is read by kind: the pick stores its type with that type's energy source, and reopened,
// the stored type is shown and OK keeps it.
TEST_F(CentralRowsTest, HumidifierTypeListGivesBackTheStoredType) {
    struct Expected {
        std::string caption;
        HeatSource source;
    };
    const std::map<HumidifierType, Expected> expected{
        {HumidifierType::SteamElectric,
         {"Self-contained Steam - Electric", HeatSource::ElectricResistance}},
        {HumidifierType::SteamNaturalGas,
         {"Self-contained Steam - Natural Gas", HeatSource::NaturalGas}},
        {HumidifierType::SteamPropane, {"Self-contained Steam - Propane", HeatSource::Propane}},
        {HumidifierType::DirectSteamInjection, {"Direct Steam Injection", HeatSource::Steam}},
        {HumidifierType::HeatedPanSteamHX, {"Heated Pan - Steam HX", HeatSource::Steam}},
        {HumidifierType::HeatedPanHotWaterHX, {"Heated Pan - Hot Water HX", HeatSource::HotWater}}};
    Start();
    Register();
    const auto& members = KindMembers<HumidifierType>::members;
    ASSERT_EQ(expected.size(), std::size(members));
    for (const HumidifierType type : members) {
        const Expected& x = expected.at(type);
        SCOPED_TRACE(x.caption);
        frmSystem& ed = NewOn("Packaged Rooftop Units", "VAV");
        FormDriver e = Ed();
        const forms::ComboBox& list = *ed.cmbHumidifierType;
        ASSERT_EQ(list.ListCount(), static_cast<int>(std::size(members)));
        for (int i = 0; i < list.ListCount(); ++i)
            EXPECT_EQ(list.List(i), expected.at(members[i]).caption);
        Tick(e, 5, true);
        e.Select("cmbHumidifierType", x.caption);
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        const std::int16_t index = ed.DataObject()->Index();
        EXPECT_EQ(Stored(index)->Humidifier().HumidifierType(), type);
        EXPECT_EQ(Stored(index)->Humidifier().EnergySource(), x.source);

        frmSystem& again = Reopen(ed);
        FormDriver r = Ed();
        r.SelectTab("SSTab1", 1);
        EXPECT_EQ(r.Text("cmbHumidifierType"), x.caption);
        EXPECT_EQ(app::PickedKind<HumidifierType>(*again.cmbHumidifierType), type);
        r.Click("cmdOK");
        ASSERT_FALSE(again.IsLoaded());
        EXPECT_EQ(Stored(index)->Humidifier().HumidifierType(), type);
        EXPECT_EQ(Stored(index)->Humidifier().EnergySource(), x.source);
    }
}

// The reclaim recovers sensible heat unless sensible and latent is chosen; reopened, the
// stored kind is shown.
TEST_F(CentralRowsTest, ReclaimTypeIsStoredAndShown) {
    Start();
    Register();
    frmSystem& ed = NewOn("Packaged Rooftop Units", "VAV");
    FormDriver e = Ed();
    Tick(e, 2, true);
    EXPECT_EQ(e.Caption("optReclaim", 1), "Sensi&ble Heat");
    EXPECT_EQ(e.Caption("optReclaim", 2), "Sensible && La&tent Heat");
    EXPECT_TRUE(e.Get<forms::OptionButton>("optReclaim", 1).Value() ||
                e.Get<forms::OptionButton>("optReclaim", 2).Value());
    RoundTripOption(ed, e, 2, "optReclaim", 2, 1, [](const items::AirSystemData& a) {
        return ToStored(a.VentReclaim().ReclaimType());
    });
}

// The precool and preheat coils each sit upstream or downstream of the mixing point: the
// choice is stored at once, saved by OK and shown again on reopening; the buttons follow
// their coil's tick.
TEST_F(CentralRowsTest, CoilPositionsAreStoredAndShown) {
    struct Coil {
        int entry;
        const char* opts;
        const char* label;
        const char* caption;
    };
    const Coil coils[] = {{3, "optPrecoolPosition", "lblPrecoolPosition", "Coil Position"},
                          {4, "optPreheatPosition", "lblPreheatPosition", "&Coil Position"}};
    auto position = [](const items::AirSystemData& a, int entry) {
        return entry == 3 ? a.PrecoolCoil().Position() : a.PreheatCoil().Position();
    };
    Start();
    Register();
    for (const Coil& c : coils) {
        SCOPED_TRACE(c.opts);
        frmSystem& ed = NewOn("Packaged Rooftop Units", "VAV");
        FormDriver e = Ed();
        Tick(e, c.entry, false);
        EXPECT_EQ(e.Caption(c.label), c.caption);
        EXPECT_EQ(e.Caption(c.entry == 3 ? "lbl_cmbPrecoolSource" : "lbl_cmbPreheatSource"),
                  c.entry == 3 ? "C&ooling Source" : "Heating S&ource");
        EXPECT_EQ(e.Caption(c.opts, 0), "Upstream of Mi&xing Point");
        EXPECT_EQ(e.Caption(c.opts, 1), "Downstream of Mixin&g Point");
        EXPECT_TRUE(e.Visible(c.opts, 0));
        EXPECT_FALSE(e.Enabled(c.opts, 0));
        EXPECT_FALSE(e.Enabled(c.opts, 1));
        Tick(e, c.entry, true);
        EXPECT_TRUE(e.Enabled(c.opts, 0));
        EXPECT_TRUE(e.Enabled(c.opts, 1));
        // A new coil starts upstream; only the selected button is a tab stop.
        EXPECT_TRUE(e.Get<forms::OptionButton>(c.opts, 0).Value());
        EXPECT_TRUE(e.Get<forms::OptionButton>(c.opts, 0).TabStop());
        EXPECT_FALSE(e.Get<forms::OptionButton>(c.opts, 1).TabStop());
        // Downstream (1) is kept, saved and shown on reopening; upstream (0) chosen back.
        RoundTripOption(
            ed, e, c.entry, c.opts, 1, 0,
            [&](const items::AirSystemData& a) { return position(a, c.entry) ? 1 : 0; }, true);
    }
}

// Tempering ventilation, induction and terminal-unit systems hide both position choices;
// single-zone, multizone, VAV and VVT systems show them.
TEST_F(CentralRowsTest, CoilPositionsShownByType) {
    struct Case {
        const char* cls;
        const char* type;
        bool shown;
    };
    const Case cases[] = {
        {"Packaged Rooftop Units", "CAV - Single Zone", true},
        {"Packaged Rooftop Units", "CAV - 2-Deck Multizone", true},
        {"Packaged Rooftop Units", "CAV - Dual Duct", true},
        {"Packaged Rooftop Units", "CAV - Tempering Ventilation", false},
        {"Chilled Water Air Handling Units", "CAV - Four Pipe Induction", false},
        {"Packaged Rooftop Units", "VAV", true},
        {"Packaged Rooftop Units", "VVT", true},
        {"Terminal Units", "4-Pipe Fan Coil", false},
    };
    Start();
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", c.type);
        e.Select("cmbEquipClass", c.cls);
        e.Select("cmbSystemType", c.type);
        if (std::string(c.cls) == "Terminal Units") e.Check("optVentilation", true, 1);
        e.SelectTab("SSTab1", 1);
        for (int entry : {3, 4}) {
            const char* opts = entry == 3 ? "optPrecoolPosition" : "optPreheatPosition";
            // Induction systems offer no precool coil at all.
            if (!e.Visible("QZTChkBx1", entry)) continue;
            e.Focus("QZTChkBx1", entry);
            EXPECT_TRUE(e.Visible(entry == 3 ? "txtPrecoolSetpoint" : "txtPreheatSetpoint"));
            EXPECT_EQ(e.Visible(opts, 0), c.shown) << opts;
            EXPECT_EQ(e.Visible(opts, 1), c.shown) << opts;
            EXPECT_EQ(e.Visible(entry == 3 ? "lblPrecoolPosition" : "lblPreheatPosition"), c.shown);
        }
        e.Click("cmdCancel");
        EXPECT_FALSE(ed.IsLoaded());
    }
}

// The kilowatt is written kW wherever the editor names it, in either unit system: no caption
// of any control of a new system's editor spells it "KW".
TEST_F(CentralRowsTest, NoCaptionSpellsTheKilowattInCapitals) {
    Start();
    Register();
    for (const int units : {0, 1}) {
        SCOPED_TRACE(units == 1 ? "SI" : "IP");
        state->input.UnitCaption().UnitType(units);
        frmSystem& ed = NewOn("Packaged Rooftop Units", "VAV");
        int captions = 0;
        for (const forms::Control* c : ed.Controls()) {
            const auto* label = dynamic_cast<const forms::Label*>(c);
            if (!label) continue;
            std::string words;
            for (char ch : label->Caption())
                if (ch != '&') words += std::isalnum(static_cast<unsigned char>(ch)) ? ch : ' ';
            std::istringstream in(words);
            for (std::string w; in >> w;)
                EXPECT_NE(w, "KW") << c->Name() << ": " << label->Caption();
            ++captions;
        }
        EXPECT_GT(captions, 50);
        Ed().Click("cmdCancel");
    }
}

// A plenum return starts from the shares of its field table, shown and held, none of its
// boxes empty or red; a ducted return clears and stores none; reopened, the stored shares
// are shown.
TEST_F(CentralRowsTest, ReturnPathSetsThePlenumShares) {
    Start();
    Register();
    frmSystem& ed = NewOn("Packaged Rooftop Units", "VAV");
    FormDriver e = Ed();
    auto& p = ed.DataObject()->ReturnPlenum();
    const items::Schema& schema = items::ReturnPlenumData::TheSchema();
    auto fieldDefault = [&](const char* field) {
        return static_cast<int>(schema.Field(schema.Find(field)).defaultValue);
    };
    struct Share {
        const char* box;
        int stored;
        std::function<int()> held;
    };
    const Share shares[] = {{"txtReturnDuctWall", fieldDefault("WallHeatGainPercent"),
                             [&] { return static_cast<int>(p.WallHeatGainPercent()); }},
                            {"txtReturnDuctRoof", fieldDefault("RoofHeatGainPercent"),
                             [&] { return static_cast<int>(p.RoofHeatGainPercent()); }},
                            {"txtReturnDuctLight", fieldDefault("LightingHeatGainPercent"),
                             [&] { return static_cast<int>(p.LightingHeatGainPercent()); }}};
    e.Focus("QZTChkBx1", 11);
    // From a ducted return whose shares were cleared, as from the new system's own.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) e.Check("optDuctReturnVia", true, 0);
        e.Check("optDuctReturnVia", true, 1);
        for (const Share& sh : shares) {
            SCOPED_TRACE(sh.box);
            EXPECT_EQ(e.Text(sh.box), std::to_string(sh.stored));
            EXPECT_FALSE(e.IsRed(sh.box));
            EXPECT_TRUE(e.Enabled(sh.box));
            EXPECT_EQ(sh.held(), sh.stored);
        }
    }
    const int lighting = shares[2].stored;
    e.EnterText("txtReturnDuctRoof", "50");
    e.Check("optDuctReturnVia", true, 0);
    EXPECT_FALSE(p.ReturnVia());
    for (const char* b : {"txtReturnDuctWall", "txtReturnDuctRoof", "txtReturnDuctLight"}) {
        EXPECT_EQ(e.Text(b), "") << b;
        EXPECT_FALSE(e.Enabled(b)) << b;
    }
    EXPECT_EQ(p.RoofHeatGainPercent(), 0);
    e.Check("optDuctReturnVia", true, 1);
    EXPECT_EQ(e.Text("txtReturnDuctRoof"), std::to_string(shares[1].stored))
        << "the typical shares come back";
    e.EnterText("txtReturnDuctWall", "5");
    e.EnterText("txtReturnDuctRoof", "65");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_TRUE(s->ReturnPlenum().ReturnVia());
    EXPECT_EQ(s->ReturnPlenum().WallHeatGainPercent(), 5);
    EXPECT_EQ(s->ReturnPlenum().RoofHeatGainPercent(), 65);
    EXPECT_EQ(s->ReturnPlenum().LightingHeatGainPercent(), lighting);
    frmSystem& again = Reopen(ed);
    FormDriver r = Ed();
    r.SelectTab("SSTab1", 1);
    r.Focus("QZTChkBx1", 11);
    EXPECT_EQ(r.Text("txtReturnDuctWall"), "5");
    EXPECT_EQ(r.Text("txtReturnDuctRoof"), "65");
    EXPECT_TRUE(r.Enabled("txtReturnDuctRoof"));
    r.Click("cmdCancel");
    EXPECT_FALSE(again.IsLoaded());
}

// Reopening a system: the frames the checklist enables keep disabled what their rules
// disable (the minimum airflow of constant ventilation, the leak rate of an open damper,
// the plenum shares of a ducted return, the heating reset rows of a constant control).
TEST_F(CentralRowsTest, ReopenedFramesKeepTheirRulesDisabledInputs) {
    Start();
    Register();
    frmSystem& ed = NewOn("Chilled Water Air Handling Units", "CAV - Dual Duct");
    FormDriver e = Ed();
    e.Focus("QZTChkBx1", 8);
    e.Select("cmbHeatingCapacityControl", "Constant Temp, Fan On");
    e.Focus("QZTChkBx1", 0);
    e.Select("cmbAirflowControl", "Constant");
    e.Check("OptUnoccDamperPosition", true, 0);
    EXPECT_FALSE(e.Enabled("txtMinAirflow"));
    EXPECT_FALSE(e.Enabled("txtDamperLeakRate"));
    e.Focus("QZTChkBx1", 11);
    e.Check("optDuctReturnVia", true, 0);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    ASSERT_EQ(Stored(ed.DataObject()->Index())->Ventilation().AirflowControl(),
              VentilationControl::Constant);

    frmSystem& again = Reopen(ed);
    FormDriver r = Ed();
    r.SelectTab("SSTab1", 1);
    r.Focus("QZTChkBx1", 0);
    EXPECT_FALSE(r.Enabled("txtMinAirflow"));
    EXPECT_EQ(r.BackColor("txtMinAirflow"), kButtonFace);
    EXPECT_FALSE(r.Enabled("txtDamperLeakRate"));
    EXPECT_FALSE(r.Enabled("cmbVentilationSchedule"));
    EXPECT_TRUE(r.Enabled("cmbAirflowControl"));
    r.Focus("QZTChkBx1", 11);
    for (const char* b : {"txtReturnDuctWall", "txtReturnDuctRoof", "txtReturnDuctLight"})
        EXPECT_FALSE(r.Enabled(b)) << b;
    EXPECT_TRUE(r.Enabled("txtSupplyDuctLeakage"));
    r.Focus("QZTChkBx1", 8);
    EXPECT_EQ(again.DataObject()->HeatingCoil().CapacityControl(),
              SupplyAirTempControl::ConstantTempFanOn);
    for (const char* b : {"txtHeatingMin", "txtHeatingOATMin", "txtHeatingOATMax"})
        EXPECT_FALSE(r.Enabled(b)) << b;
    EXPECT_TRUE(r.Enabled("txtHeatingDesignValue"));
    // The scheduled control opens the schedule and keeps the minimum closed.
    r.Focus("QZTChkBx1", 0);
    r.Select("cmbAirflowControl", "Scheduled");
    EXPECT_TRUE(r.Enabled("cmbVentilationSchedule"));
    EXPECT_FALSE(r.Enabled("txtMinAirflow"));
    r.Click("cmdCancel");
    EXPECT_FALSE(again.IsLoaded());
}

}  // namespace
}  // namespace m44::editors::testing
