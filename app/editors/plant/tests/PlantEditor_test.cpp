// The plant editor driven headless: plant types and their defaults, served systems, the
// chiller schedule with its totals, the checks on OK in their order, boiler plants, the
// pump loops, fluids, Cancel and the child editors' reports.
#include <gtest/gtest.h>

#include "app/core/ItemObjects.h"
#include "app/editors/plant/frmBoiler.h"
#include "app/editors/plant/frmClgTowers.h"
#include "app/editors/plant/frmPlant.h"
#include "app/editors/plant/tests/PlantEditorFixture.h"
#include "app/editors/plant/tests/PlantLimitWalk.h"
#include "app/testing/EditTables.h"
#include "app/testing/FailedSave.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/MultiplierList.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/Format.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
// NIST SP 811: 1 Btu (IT) = 1055.05585262 J; 1 ton of refrigeration = 12000 Btu/h.
constexpr double kKwPerTon = 12000.0 * 1055.05585262 / 3600.0 / 1000.0;
// 1 gal (US) = 3.785411784 L.
constexpr double kLitresPerGallon = 3.785411784;
}  // namespace

class PlantEditorTestP : public PlantEditorTest {
  protected:
    frmPlant& Plant() const {
        auto* slot = dynamic_cast<PlantEditorSlot*>(state->plugins.editors.at("Plan")());
        if (!slot || !slot->Current()) throw std::runtime_error("no plant editor was opened");
        return *slot->Current();
    }
    FormDriver PlantDriver() const { return FormDriver(Plant()); }
    // An air system saved, never sized, whose coils take chilled water, hot water or steam as
    // asked (otherwise direct expansion and electric heat), of an equipment class; the index
    // lists its coils from that.
    std::int16_t AddSystem(const std::string& name, bool cw, bool hw, bool stm, int cls) {
        auto obj = qzt::MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*obj);
        EXPECT_TRUE(a.New());
        a.SetName(name);
        a.CoolingCoil().SetPresent(true);
        a.CoolingCoil().SetSource(KindFromStored<CoolingSource>(cw ? 3 : 1));
        const long heat = hw ? 7 : stm ? 8 : 3;
        a.HeatingCoil().SetPresent(true);
        a.HeatingCoil().SetSource(KindFromStored<HeatSource>(heat));
        a.ZoneComponents().SetTerminalHeatSource(KindFromStored<HeatSource>(heat));
        a.ZoneComponents().SetZoneUnitHeatSource(KindFromStored<HeatSource>(heat));
        a.General().SetEquipmentClass(KindFromStored<EquipmentClass>(cls));
        EXPECT_TRUE(qzt::SaveItem(a, 4)) << name;
        const std::int16_t index = a.Index();
        qzt::CloseObjectDatabase(a);
        return index;
    }
    std::int16_t AddChiller(const std::string& name, int type, float tons, float cooler,
                            float cond) {
        auto obj = qzt::MakeDataObject(*state, 14);
        auto& c = dynamic_cast<items::ChillerData&>(*obj);
        EXPECT_TRUE(c.New());
        c.SetName(name);
        c.SetChillerType(KindFromStored<ChillerType>(type));
        c.SetFullLoadCapacity(tons);
        c.SetCoolerFlowRate(cooler);
        c.SetCondenserFlowRate(cond);
        EXPECT_TRUE(qzt::SaveItem(c, 14));
        const std::int16_t index = c.Index();
        qzt::CloseObjectDatabase(c);
        return index;
    }
    std::int16_t AddTowerFlow(const std::string& name, float gpm) {
        return AddTower(name, [gpm](items::TowerData& t) { t.SetCondenserWaterFlow(gpm); });
    }
    std::unique_ptr<items::PlantObject> StoredPlant(std::int16_t index) {
        auto obj = qzt::MakeDataObject(*state, 5);
        std::unique_ptr<items::PlantObject> p(dynamic_cast<items::PlantObject*>(obj.release()));
        EXPECT_TRUE(p->Load(items::ppAll, index));
        qzt::CloseObjectDatabase(*p);
        return p;
    }
    std::string PlantCount() {
        return Query(state->paths.g_szIndexDb, "SELECT COUNT(*) FROM Plantindex");
    }
    // A new plant of `type`, the General tab left to the Systems tab (the type applied),
    // and system `system` added.
    frmPlant& NewPlant(const std::string& name, const std::string& type,
                       const std::string& system) {
        OpenFromList("Plan", "PlantNew");
        frmPlant& ed = Plant();
        FormDriver e = PlantDriver();
        e.EnterText("txtName", name);
        e.Select("cboType", type);
        e.SelectTab("SSTab1", 1);
        if (!system.empty()) {
            e.Select("List1", system);
            e.Click("List1");
            e.Click("cmdAdd");
        }
        return ed;
    }
    // For the walks over every listed type: served systems of each fluid, a chiller and its
    // tower and a boiler to choose, and the types the editor lists (read from a new plant's
    // list, so a type added to the list is walked too).
    std::vector<std::pair<std::string, PlantType>> StartWithEveryTypesEquipment() {
        Start();
        Boxes().AcceptUnscripted(true);
        AddSystem("AHU-CW", true, false, false, 2);
        AddSystem("AHU-HW", false, true, false, 2);
        AddSystem("AHU-STM", false, false, true, 2);
        AddChiller("WC A", 1, 300, 720, 900);
        AddTowerFlow("T 1", 900);
        AddBoiler("B 500", [](items::BoilerData& x) {
            x.SetGrossOutput(500);
            x.SetHotWaterFlow(50);
        });
        std::vector<std::pair<std::string, PlantType>> types;
        {
            OpenFromList("Plan", "PlantNew");
            const forms::ComboBox& list = *Plant().cboType;
            for (int i = 0; i < list.ListCount(); ++i)
                types.emplace_back(list.List(i), KindFromStored<PlantType>(list.ItemData(i)));
            PlantDriver().Click("cmdCancel");
        }
        return types;
    }
    // The served system of the fluid a plant of `type` delivers, from those above.
    static std::string ServedSystemFor(PlantType type) {
        return IsCoolingPlant(type)                                           ? "AHU-CW"
               : type == PlantType::GenericHotWater || DeliversHotWater(type) ? "AHU-HW"
                                                                              : "AHU-STM";
    }
    // A new plant as its user stores it: a chiller plant given its chiller and tower, the
    // boiler chosen where `chooseBoiler`, every ranged box of its own pages typed away from
    // its default; then OK.
    void StoreAsItsUserWould(frmPlant& ed, PlantType type, bool chooseBoiler) {
        FormDriver e = PlantDriver();
        if (type == PlantType::ChillerPlant) {
            e.SelectTab("SSTab1", 3);
            ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "WC A"));
            ASSERT_TRUE(e.EditCell("gridSched", 0, 5, "T 1"));
        } else if (chooseBoiler) {
            e.SelectTab("SSTab1", 2);
            e.Select("cboBoiler", "B 500");
        }
        for (int tab = 2; tab <= 4; ++tab)
            if (ed.SSTab1->TabEnabled(tab)) {
                e.SelectTab("SSTab1", tab);
                qzt::testing::TypeEveryRangedBoxWithin(ed);
            }
        e.Click("cmdOK");
    }
};

TEST_F(PlantEditorTestP, GenericPlantServesCandidatesWithMultipliers) {
    Start();
    AddSystem("AHU-CW", true, false, false, 2);
    AddSystem("AHU-HW", false, true, false, 2);
    const std::int16_t undefinedIndex = AddSystem("Undefined", false, false, false, 1);
    OpenFromList("Plan", "PlantNew");
    frmPlant& ed = Plant();
    ASSERT_TRUE(ed.IsLoaded());
    FormDriver e = PlantDriver();
    EXPECT_EQ(e.ListContents("cboType").size(), 9u);
    e.EnterText("txtName", "CW Plant");
    EXPECT_EQ(ed.Caption(), "Plant Properties - [CW Plant]");
    e.Select("cboType", "Generic Chilled Water Plant");
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(e.Caption("lblTitle"),
              "Air Systems with Chilled Water Coils + Undefined Air Systems");
    EXPECT_EQ(e.ListContents("List1"), (std::vector<std::string>{"AHU-CW", "Undefined"}));
    EXPECT_FALSE(e.Enabled("cmdAdd"));
    e.Select("List1", "Undefined");
    e.Click("List1");
    ASSERT_TRUE(e.Enabled("cmdAdd"));
    e.Click("cmdAdd");
    EXPECT_TRUE(e.Enabled("cmdRemove"));
    ASSERT_TRUE(e.EditMultiplier("SystemList", 1, "3"));
    // Configuration, schedule and distribution belong to the specific plant types.
    for (int t = 2; t <= 4; ++t) EXPECT_FALSE(ed.SSTab1->TabEnabled(t)) << t;
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), "Plan" + std::to_string(index));
    auto p = StoredPlant(index);
    EXPECT_EQ(p->Name(), "CW Plant");
    EXPECT_EQ(p->General().PlantType(), PlantType::GenericChilledWater);
    EXPECT_EQ(p->Systems().Count(), 1);
    EXPECT_EQ(p->Systems().SystemIndex(1), undefinedIndex);
    EXPECT_EQ(p->Systems().Multiplier(1), 3);
    EXPECT_EQ(p->Systems().SystemIndex(2), 0);

    // Reopened, the served list shows the stored system; a chiller plant of the same fluid
    // keeps it, a hot-water plant loses it.
    OpenFromList("Plan", "Plan" + std::to_string(index));
    frmPlant& again = Plant();
    FormDriver a = PlantDriver();
    EXPECT_EQ(again.SystemList->ListCount(), 1);
    EXPECT_EQ(a.Multipliers("SystemList"), std::vector<int>{3});
    a.Select("cboType", "Chiller Plant");
    a.SelectTab("SSTab1", 1);
    EXPECT_EQ(again.SystemList->ListCount(), 1);
    EXPECT_EQ(a.Caption("lblTitle"), "Air Systems with Chilled Water Coils");
    EXPECT_EQ(a.ListContents("List1"), std::vector<std::string>{"AHU-CW"});
    a.SelectTab("SSTab1", 0);
    a.Select("cboType", "Hot Water Boiler Plant");
    a.SelectTab("SSTab1", 1);
    EXPECT_EQ(again.SystemList->ListCount(), 0);
    EXPECT_EQ(again.DataObject()->Systems().Count(), 0);
    a.Click("cmdCancel");
}

// A chilled-water VAV system as the air-system editor makes it (chilled-water cooling, hot-water
// heating), saved but never sized, is offered to every plant its coils can use; linked to a
// remote chilled-water source, the plant saves.
TEST_F(PlantEditorTestP, AnUnsizedChilledWaterSystemIsOfferedToThePlantsOfItsCoils) {
    Start();
    const std::int16_t vav = AddSystem("VAV-1", true, true, false, 5);
    AddSystem("Rooftop", false, false, false, 2);
    struct Case {
        const char* type;
        std::vector<std::string> offered;
    };
    for (const Case& c : {Case{"Chiller Plant", {"VAV-1"}},
                          {"Remote Source Chilled Water", {"VAV-1"}},
                          {"Hot Water Boiler Plant", {"VAV-1"}},
                          {"Remote Source Hot Water", {"VAV-1"}},
                          {"Steam Boiler Plant", {}}}) {
        SCOPED_TRACE(c.type);
        OpenFromList("Plan", "PlantNew");
        FormDriver e = PlantDriver();
        e.Select("cboType", c.type);
        e.SelectTab("SSTab1", 1);
        EXPECT_EQ(e.ListContents("List1"), c.offered);
        e.Click("cmdCancel");
    }
    frmPlant& ed = NewPlant("District CHW", "Remote Source Chilled Water", "VAV-1");
    PlantDriver().Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded()) << "the plant was not saved";
    auto p = StoredPlant(ed.DataObject()->Index());
    EXPECT_EQ(p->Systems().Count(), 1);
    EXPECT_EQ(p->Systems().SystemIndex(1), vav);
}

// A system already served is not added again, whether picked a second time alone or with
// others: the plant keeps one row of it and saves.
TEST_F(PlantEditorTestP, TheSameSystemIsServedOnce) {
    Start();
    const std::int16_t a = AddSystem("AHU-A", true, false, false, 2);
    const std::int16_t b = AddSystem("AHU-B", true, false, false, 2);
    frmPlant& ed = NewPlant("Once", "Remote Source Chilled Water", "AHU-A");
    FormDriver e = PlantDriver();
    e.Select("List1", "AHU-A");
    e.Click("List1");
    e.Click("cmdAdd");
    EXPECT_EQ(e.Multipliers("SystemList").size(), 1u) << "AHU-A added twice";
    ed.List1->SetSelected(0, true);
    ed.List1->SetSelected(1, true);
    e.Click("cmdAdd");
    ASSERT_EQ(ed.SystemList->ListCount(), 2);
    EXPECT_EQ(ed.SystemList->ItemData(1), a);
    EXPECT_EQ(ed.SystemList->ItemData(2), b);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto p = StoredPlant(ed.DataObject()->Index());
    EXPECT_EQ(p->Systems().Count(), 2);
    EXPECT_EQ(p->Systems().SystemIndex(1), a);
    EXPECT_EQ(p->Systems().SystemIndex(2), b);
}

// A plant saved as one type and saved again as another of its fluid opens again without a
// word, with the distribution page of its new type.
TEST_F(PlantEditorTestP, APlantWhoseTypeChangedOpensAgain) {
    Start();
    AddSystem("AHU-HW", false, true, false, 2);
    AddSystem("AHU-CW", true, false, false, 2);
    struct Case {
        const char *from, *to, *system;
        long dist;
    };
    int n = 0;
    for (const Case& c :
         {Case{"Generic Hot Water Plant", "Remote Source Hot Water", "AHU-HW", 7},
          Case{"Generic Chilled Water Plant", "Remote Source Chilled Water", "AHU-CW", 7},
          Case{"Remote Source Hot Water", "Remote Source Hot Water", "AHU-HW", 7}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        frmPlant& ed = NewPlant("Plant " + std::to_string(++n), c.from, c.system);
        PlantDriver().Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        const std::int16_t index = ed.DataObject()->Index();
        OpenFromList("Plan", "Plan" + std::to_string(index));
        {
            FormDriver e = PlantDriver();
            e.Select("cboType", c.to);
            e.SelectTab("SSTab1", 1);
            EXPECT_EQ(Plant().SystemList->ListCount(), 1);
            e.Click("cmdOK");
            ASSERT_FALSE(Plant().IsLoaded());
        }
        const std::size_t shown = Boxes().History().size();
        OpenFromList("Plan", "Plan" + std::to_string(index));
        frmPlant& again = Plant();
        ASSERT_TRUE(again.IsLoaded());
        EXPECT_EQ(Boxes().History().size(), shown)
            << "a box at the opening: " << Boxes().History().back().prompt;
        FormDriver a = PlantDriver();
        a.SelectTab("SSTab1", 4);
        EXPECT_EQ(again.cboDistType->ItemData(again.cboDistType->ListIndex()), c.dist);
        EXPECT_TRUE(a.Visible("fraSecondaryLoop"));
        EXPECT_EQ(a.GridCell("gridSecondaryLoop", 0, 0), "Design");
        a.Click("cmdCancel");
    }
}

TEST_F(PlantEditorTestP, TypeChangeSetsTheDefaultsOfItsClass) {
    Start();
    struct Case {
        const char* type;
        const char* unit1;
        float lwt, coilDeltaT, density, specHeat;
        const char* fluid;
        long dist;
        double coilMax;
    };
    const Case cases[] = {
        {"Chiller Plant", "CH-1", 44, 10, 62.4f, 1, "Fresh Water", 3, 40},
        {"Remote Source Chilled Water", "CH-1", 44, 10, 62.4f, 1, "Fresh Water", 7, 40},
        {"Hot Water Boiler Plant", "B-1", 140, 20, 60.6f, 1, "Fresh Water", 3, 80},
        {"Remote Source Hot Water", "B-1", 140, 20, 60.6f, 1, "Fresh Water", 7, 80},
        {"Steam Boiler Plant", "B-1", 140, 20, 0, 0, "Steam", 1, 40},
        {"Remote Source Steam", "B-1", 140, 20, 0, 0, "Steam", 7, 40},
    };
    for (const Case& c : cases) {
        OpenFromList("Plan", "PlantNew");
        frmPlant& ed = Plant();
        FormDriver e = PlantDriver();
        e.Select("cboType", c.type);
        EXPECT_DOUBLE_EQ(ed.csuCoilDeltaT->Max(), c.coilMax) << c.type;
        e.SelectTab("SSTab1", 1);
        const items::PlantData& d = ed.DataObject()->Data();
        EXPECT_EQ(d.UnitName(1), c.unit1) << c.type;
        EXPECT_FLOAT_EQ(d.DesignLWT(), c.lwt) << c.type;
        EXPECT_FLOAT_EQ(d.MaxLWT(), c.lwt) << c.type;
        EXPECT_FLOAT_EQ(d.CoilDeltaT(), c.coilDeltaT) << c.type;
        EXPECT_FLOAT_EQ(d.FluidDensity(), c.density) << c.type;
        EXPECT_FLOAT_EQ(d.FluidSpecHeat(), c.specHeat) << c.type;
        EXPECT_EQ(d.FluidName(), c.fluid) << c.type;
        EXPECT_EQ(d.UnitCount(), 1);
        EXPECT_EQ(d.PlantControl(), PlantUnitControl::EqualUnloading);
        EXPECT_FLOAT_EQ(d.HXApproach(), 3);
        // Loops reset to 80 % and 94 %; minimum flows 100 %. The pumps' heads are a new
        // record's, 40 ft wg a unit's pump and 60 ft wg the secondary one: a head of 0 is
        // refused by the run as soon as the pump has a flow.
        EXPECT_FLOAT_EQ(d.PrimaryPumpHead(1), 40) << c.type;
        EXPECT_FLOAT_EQ(d.PrimaryPumpHead(12), 40) << c.type;
        EXPECT_FLOAT_EQ(d.SecondaryPumpHead(), 60) << c.type;
        EXPECT_FLOAT_EQ(d.PrimaryPumpMechEff(1), 80);
        EXPECT_FLOAT_EQ(d.PrimaryPumpElecEff(12), 94);
        EXPECT_FLOAT_EQ(d.SecondaryPumpMechEff(), 80);
        EXPECT_FLOAT_EQ(d.PrimaryMinFlow(), 100);
        EXPECT_FLOAT_EQ(d.SecondaryMinFlow(), 100);
        // The distribution list's pick after a type change: primary types open on their
        // third entry, then the defaults take the first; steam stores its type at OK.
        if (std::string(c.type).find("Steam") == std::string::npos) {
            EXPECT_EQ(ed.cboDistType->ItemData(ed.cboDistType->ListIndex()), c.dist == 3 ? 1 : 7)
                << c.type;
        }
        e.Click("cmdCancel");
        EXPECT_EQ(PlantCount(), "0");
    }
}

TEST_F(PlantEditorTestP, NoServedSystemIsError400AndNothingIsSaved) {
    Start();
    OpenFromList("Plan", "PlantNew");
    frmPlant& ed = Plant();
    FormDriver e = PlantDriver();
    e.EnterText("txtName", "Empty");
    Boxes().Expect("Error 400: No systems linked to plant.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(Boxes().History().back().title, "Plant Error");
    EXPECT_EQ(PlantCount(), "0");
    e.Click("cmdCancel");
    EXPECT_FALSE(ed.IsLoaded());
}

TEST_F(PlantEditorTestP, ChillerScheduleTotalsAndChecksInOrder) {
    Start();
    AddSystem("AHU-1", true, false, false, 2);
    const std::int16_t wc = AddChiller("WC 300", 1, 300, 720, 900);
    const std::int16_t ac = AddChiller("AC 100", 10, 100, 240, 0);
    const std::int16_t t900 = AddTowerFlow("Tower 900", 900);
    AddTowerFlow("Tower 921", 921);  // picked by name in the schedule grid below
    const std::int16_t t920 = AddTowerFlow("Tower 920", 920);
    frmPlant& ed = NewPlant("CHW", "Chiller Plant", "AHU-1");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(e.Focused(), "txtNumChillers");
    ed.UpDown1->UserUp();
    EXPECT_EQ(e.Text("txtNumChillers"), "2");
    EXPECT_EQ(e.ListContents("cboPlantControl").size(), 3u) << "two chillers offer three controls";
    EXPECT_EQ(e.Text("cboPlantControl"), "Equal Unloading");
    e.SelectTab("SSTab1", 3);
    ASSERT_EQ(ed.ScheduleData().size(), 2u);
    EXPECT_EQ(e.GridCell("gridSched", 0, 0), "CH-1");
    EXPECT_EQ(e.GridCell("gridSched", 1, 0), "CH-2");
    ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "wc 300"));
    EXPECT_EQ(e.GridCell("gridSched", 0, 1), "WC 300");
    EXPECT_EQ(e.GridCell("gridSched", 0, 2), "300.0");
    EXPECT_EQ(e.GridCell("gridSched", 0, 4), "900.0");
    EXPECT_DOUBLE_EQ(ed.csuTotalFLC->Value(), 300);
    EXPECT_DOUBLE_EQ(ed.csuTotalCoolerGPM->Value(), 720);

    // A water-cooled chiller without tower and a unit without chiller: the tower first.
    Boxes().Expect("Error 401: Cooling tower not assigned for a water-cooled chiller.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.MissingMark(5));
    EXPECT_EQ(ed.SSTab1->Tab(), 3);
    EXPECT_EQ(ed.gridSched->CellStyleOf(0, 5).BackColor, forms::RGB(255, 0, 0));
    ASSERT_TRUE(e.EditCell("gridSched", 0, 5, "Tower 921"));
    // The unit without chiller counts as needing a tower: its cell stays red.
    EXPECT_TRUE(ed.MissingMark(5));
    EXPECT_EQ(ed.gridSched->CellStyleOf(0, 5).BackColor, forms::vbWindowBackground);
    EXPECT_EQ(ed.gridSched->CellStyleOf(1, 5).BackColor, forms::RGB(255, 0, 0));
    // Condenser 900 gpm against tower 921: more than 20 apart.
    Boxes().Expect("Error 404: Condenser flow rate and tower flow rates do not match.");
    e.Click("cmdOK");
    ASSERT_TRUE(e.EditCell("gridSched", 0, 5, "Tower 920"));
    Boxes().Expect("Error 405: Chiller missing from schedule of equipment.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.MissingMark(1));
    EXPECT_EQ(ed.gridSched->CellStyleOf(1, 1).BackColor, forms::RGB(255, 0, 0));
    // An air-cooled chiller needs no tower.
    ASSERT_TRUE(e.EditCell("gridSched", 1, 1, "AC 100"));
    EXPECT_FALSE(ed.MissingMark(1));
    EXPECT_DOUBLE_EQ(ed.csuTotalFLC->Value(), 400);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto p = StoredPlant(ed.DataObject()->Index());
    const items::PlantData& d = p->Data();
    EXPECT_EQ(p->General().PlantType(), PlantType::ChillerPlant);
    EXPECT_EQ(d.UnitCount(), 2);
    EXPECT_EQ(d.EquipmentIndex(1), wc);
    EXPECT_EQ(d.EquipmentIndex(2), ac);
    EXPECT_EQ(d.TowerIndex(1), t920);
    EXPECT_EQ(d.UnitName(2), "CH-2");
    EXPECT_EQ(d.DistributionType(), DistributionType::PrimaryConstantSpeed);
    EXPECT_EQ(d.FluidName(), "Fresh Water");
    EXPECT_FLOAT_EQ(d.PrimaryPumpMechEff(2), 80);
    (void)t900;
}

// A unit given an air-cooled chiller holds no tower (its row names none, the tower total
// counts none, the plant stores none), and the steam source is offered only while a
// steam-driven chiller is scheduled.
TEST_F(PlantEditorTestP, AnAirCooledChillerHoldsNoTowerAndOnlySteamChillersOfferASteamSource) {
    Start();
    AddSystem("AHU-1", true, false, false, 2);
    AddChiller("WC 300", 1, 300, 720, 900);
    AddChiller("AC 100", 10, 100, 240, 0);
    AddChiller("ST 200", 6, 200, 480, 600);
    AddTowerFlow("Tower 900", 900);
    frmPlant& ed = NewPlant("CHW", "Chiller Plant", "AHU-1");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 3);
    ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "WC 300"));
    ASSERT_TRUE(e.EditCell("gridSched", 0, 5, "Tower 900"));
    EXPECT_DOUBLE_EQ(ed.csuTotalTwrGPM->Value(), 900);
    EXPECT_FALSE(e.Visible("cboSharedBoiler")) << "an electric chiller needs no steam";
    ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "ST 200"));
    EXPECT_TRUE(e.Visible("cboSharedBoiler")) << "a steam-driven chiller does";
    ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "AC 100"));
    EXPECT_FALSE(e.Visible("cboSharedBoiler"));
    EXPECT_NE(e.GridCell("gridSched", 0, 5), "Tower 900");
    EXPECT_DOUBLE_EQ(ed.csuTotalTwrGPM->Value(), 0);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    EXPECT_EQ(StoredPlant(index)->Data().TowerIndex(1), 0);
}

TEST_F(PlantEditorTestP, ScheduleShowsSiValuesAndMakesAllEquipmentTheSame) {
    Start();
    UnitSystem(1);
    AddSystem("AHU-1", true, false, false, 2);
    AddChiller("WC 300", 1, 300, 720, 900);
    AddTowerFlow("Tower 900", 900);
    frmPlant& ed = NewPlant("SI", "Chiller Plant", "AHU-1");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 2);
    ed.UpDown1->UserUp();
    ed.UpDown1->UserUp();
    e.SelectTab("SSTab1", 3);
    ASSERT_TRUE(e.EditCell("gridSched", 1, 1, "WC 300"));
    ASSERT_TRUE(e.EditCell("gridSched", 1, 5, "Tower 900"));
    EXPECT_EQ(e.GridCell("gridSched", 1, 2), Format(300 * kKwPerTon, "####0.0"));
    EXPECT_EQ(e.GridCell("gridSched", 1, 3), Format(720 * kLitresPerGallon / 60, "####0.0"));
    e.SelectCell("gridSched", 1, 1);
    e.Click("cmdMakeEquipSame");
    for (int r = 0; r < 3; ++r) EXPECT_EQ(e.GridCell("gridSched", r, 1), "WC 300") << r;
    EXPECT_EQ(e.GridCell("gridSched", 0, 0), "CH-1") << "names are never copied";
    EXPECT_DOUBLE_EQ(ed.csuTotalFLC->Value(), 900);
    EXPECT_DOUBLE_EQ(ed.csuTotalTwrGPM->Value(), 2700);
    // One shared tower: the tower column empties and the total is the shared tower's.
    e.SelectTab("SSTab1", 2);
    e.Check("optTowerConfig", true, 1);
    e.SelectTab("SSTab1", 3);
    EXPECT_EQ(e.GridCell("gridSched", 0, 5), "<Shared>");
    EXPECT_EQ(ed.ScheduleData()[2][5].value_or(""), "0");
    Boxes().Expect("Error 402: Shared cooling tower not assigned for water-cooled chillers.");
    e.Click("cmdOK");
    e.Select("cboSharedTwr", "Tower 900");
    EXPECT_DOUBLE_EQ(ed.csuTotalTwrGPM->Value(), 900);
    // Condenser total 2700 against one 900 gpm tower.
    Boxes().Expect("Error 404");
    e.Click("cmdOK");
    e.Click("cmdCancel");
    EXPECT_EQ(PlantCount(), "0");
}

TEST_F(PlantEditorTestP, EachPageCarriesItsHelpContextForF1) {
    Start();
    AddSystem("AHU-1", true, false, false, 2);
    frmPlant& ed = NewPlant("CHW", "Chiller Plant", "AHU-1");
    FormDriver e = PlantDriver();
    long asked = -1;
    ui->Host().HelpRequested.Connect([&](const std::string&, long context) { asked = context; });
    const long expected[] = {70010, 70100, 70200, 70400, 70500};
    for (int page : {0, 1, 2, 3, 4}) {
        e.SelectTab("SSTab1", page);
        EXPECT_EQ(ed.SSTab1->HelpContextID(), expected[page]) << page;
    }
    // F1 in a field of the page asks for the page's context.
    e.SelectTab("SSTab1", 2);
    Boxes().Expect("Help is not available");
    e.KeyCode("txtNumChillers", forms::vbKeyF1);
    EXPECT_EQ(asked, 70200);
    e.Click("cmdCancel");
}

TEST_F(PlantEditorTestP, BoilerPlantNeedsItsBoiler) {
    Start();
    AddSystem("AHU-HW", false, true, false, 2);
    const std::int16_t b = AddBoiler("B 500", [](items::BoilerData& x) {
        x.SetGrossOutput(500);
        x.SetHotWaterFlow(50);
    });
    frmPlant& ed = NewPlant("HW", "Hot Water Boiler Plant", "AHU-HW");
    FormDriver e = PlantDriver();
    EXPECT_FALSE(ed.SSTab1->TabEnabled(3));
    e.SelectTab("SSTab1", 0);
    Boxes().Expect("Error 406: Boiler has not been linked to plant.");
    e.Click("cmdOK");
    EXPECT_EQ(ed.SSTab1->Tab(), 2);
    EXPECT_TRUE(e.Visible("lblHotWaterFlowRate"));
    e.Select("cboBoiler", "B 500");
    EXPECT_DOUBLE_EQ(ed.csuFullLoadCap->Value(), 500);
    EXPECT_DOUBLE_EQ(ed.csuHotWaterFlowRate->Value(), 50);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto p = StoredPlant(ed.DataObject()->Index());
    EXPECT_EQ(p->Data().EquipmentIndex(1), b);
    EXPECT_EQ(p->Data().DistributionType(), DistributionType::PrimaryConstantSpeed);
}

// A new boiler's flow carries its output at the coil temperature difference of the loop it
// is made for, Q = 500 x gpm x dT (Btu/h, gpm, °F): from the list, a new hot-water plant's
// 20 °F; from a hot-water plant's "Boiler Name", that plant's coil dT as its user typed it.
TEST_F(PlantEditorTestP, ANewBoilersFlowCarriesItsOutputAtItsLoopsCoilDeltaT) {
    Start();
    OpenFromList("Boil", "BoilerNew");
    {
        frmBoiler& ed = Boiler();
        const double output = ed.csGrossOutput->Value();  // MBH
        ASSERT_GT(output, 0);
        EXPECT_NEAR(ed.csHotWaterFlow->Value(), output * 1000.0 / (500.0 * 20.0), 0.05)
            << "5,000 MBH at a 20 F rise is 500 gpm";
        BoilerDriver().Click("cmdCancel");
    }
    OpenFromList("Plan", "PlantNew");
    FormDriver p = PlantDriver();
    Boxes().AcceptUnscripted(true);  // the plant's cancel asks about its changes
    p.EnterText("txtName", "HW");
    p.Select("cboType", "Hot Water Boiler Plant");
    p.SelectTab("SSTab1", 4);
    p.EnterText("csuCoilDeltaT", "30");
    p.SelectTab("SSTab1", 2);
    p.Click("cmdEditBoiler");
    ASSERT_TRUE(Boiler().IsLoaded());
    frmBoiler& ed = Boiler();
    EXPECT_NEAR(ed.csHotWaterFlow->Value(), ed.csGrossOutput->Value() * 1000.0 / (500.0 * 30.0),
                0.05);
    BoilerDriver().Click("cmdCancel");
    p.Click("cmdCancel");
}

// "Est. Max Load" is what the plant design found. A plant never designed, or changed since its
// design, has no estimate: the box (the configuration page of a boiler plant, the schedule page
// of a chiller plant) is empty, not "0.0" as though the plant had been sized for no load. A
// designed plant whose inputs are unchanged shows its stored load.
TEST_F(PlantEditorTestP, EstMaxLoadShowsOnlyACurrentDesign) {
    Start();
    AddSystem("AHU-CW", true, false, false, 2);
    AddSystem("AHU-HW", false, true, false, 2);
    AddChiller("AC 100", 10, 100, 240, 0);
    AddBoiler("B 500", [](items::BoilerData& x) {
        x.SetGrossOutput(500);
        x.SetHotWaterFlow(50);
    });
    struct Case {
        const char *type, *system;
        int page;
        float load;  // stored: tons of a chiller plant, MBH of a boiler plant
        const char* shown;
    };
    for (const Case& c : {Case{"Chiller Plant", "AHU-CW", 3, 3.9f, "3.9"},
                          Case{"Hot Water Boiler Plant", "AHU-HW", 2, 46.8f, "46.8"}}) {
        SCOPED_TRACE(c.type);
        frmPlant& ed = NewPlant(c.type, c.type, c.system);
        controls::csPintora& box = c.page == 3 ? *ed.csuSchedEstMaxLoad : *ed.csuEstMaxLoad;
        FormDriver e = PlantDriver();
        e.SelectTab("SSTab1", c.page);
        EXPECT_EQ(box.Text(), "") << "a new plant";
        if (c.page == 3) {
            ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "AC 100"));
        } else {
            e.Select("cboBoiler", "B 500");
        }
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        const std::int16_t index = ed.DataObject()->Index();
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(changed ? "changed since its design" : "designed");
            {
                // What a plant design leaves: the load, the sized flag, the change flag.
                auto obj = qzt::MakeDataObject(*state, 5);
                auto& p = dynamic_cast<items::PlantObject&>(*obj);
                ASSERT_TRUE(p.Load(items::ppAll, index));
                p.General().SetIsSized(true);
                p.SetDesignChanged(changed);
                p.Loads().SetMaxLoad(c.load);
                ASSERT_TRUE(p.SaveResults());
                qzt::CloseObjectDatabase(p);
            }
            OpenFromList("Plan", "Plan" + std::to_string(index));
            frmPlant& again = Plant();
            controls::csPintora& shown =
                c.page == 3 ? *again.csuSchedEstMaxLoad : *again.csuEstMaxLoad;
            FormDriver a = PlantDriver();
            a.SelectTab("SSTab1", c.page);
            EXPECT_EQ(shown.Text(), changed ? "" : c.shown);
            a.Click("cmdCancel");
        }
    }
}

TEST_F(PlantEditorTestP, PumpLoopsAndFluidsAreCheckedAndStored) {
    Start();
    AddSystem("AHU-HW", false, true, false, 2);
    frmPlant& ed = NewPlant("Remote", "Remote Source Hot Water", "AHU-HW");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 4);
    EXPECT_EQ(e.Caption("lblPipeHeatFactor"), "Pipe Heat Loss Factor");
    EXPECT_TRUE(e.Visible("fraSecondaryLoop"));
    EXPECT_FALSE(e.Visible("fraPrimaryLoop"));
    // The heating table's water, as installed.
    ASSERT_FALSE(ed.HeatingFluids().empty());
    e.Select("cboFluidName", ed.HeatingFluids()[0].name);
    EXPECT_FLOAT_EQ(static_cast<float>(ed.csuFluidDensity->Value()), ed.HeatingFluids()[0].density);
    // A glycol solution of the installed table brings its own properties: 30 % propylene glycol
    // at 60 C is 1006 kg/m3 and 3958 J/kg.K in the published glycol table.
    e.Select("cboFluidName", "Propylene Glycol 30%");
    EXPECT_NEAR(ed.csuFluidDensity->Value(), 1006.0 / 16.018463, 0.0006);
    EXPECT_NEAR(ed.csuFluidSpecHeat->Value(), 3958.0 / 4186.8, 0.00006);
    // The remote source's secondary flow is typed, and checked as it is coloured.
    EXPECT_EQ(e.GridCell("gridSecondaryLoop", 0, 1), "5.0");
    ASSERT_TRUE(e.EditCell("gridSecondaryLoop", 0, 1, "4"));
    EXPECT_EQ(ed.gridSecondaryLoop->CellStyleOf(0, 1).BackColor, forms::RGB(255, 0, 0));
    Boxes().Expect("Input data is out of range on either the Primary Loop grid");
    e.Click("cmdOK");
    EXPECT_EQ(ed.SSTab1->Tab(), 4);
    ASSERT_TRUE(e.EditCell("gridSecondaryLoop", 0, 1, "150"));
    // Heads 0..250 ft, efficiencies 25..100 %.
    struct Cell {
        int col;
        const char* text;
        bool ok;
    };
    for (const Cell& c : {Cell{2, "251", false}, Cell{2, "250", true}, Cell{3, "24.9", false},
                          Cell{3, "25", true}, Cell{4, "100.1", false}, Cell{4, "100", true}}) {
        ASSERT_TRUE(e.EditCell("gridSecondaryLoop", 0, c.col, c.text));
        if (!c.ok) Boxes().Expect("Input data is out of range");
        EXPECT_EQ(ed.RulesAccepted(), c.ok) << c.col << " " << c.text;
    }
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto p = StoredPlant(ed.DataObject()->Index());
    EXPECT_FLOAT_EQ(p->Data().SecondaryPumpFlow(), 150);
    EXPECT_FLOAT_EQ(p->Data().SecondaryPumpHead(), 250);
    EXPECT_FLOAT_EQ(p->Data().SecondaryPumpMechEff(), 25);
    EXPECT_EQ(p->Data().DistributionType(), DistributionType::SecondaryConstantSpeed);
}

// A plant whose secondary pump's mechanical efficiency another program stored as 101 %
// (written into its record with SQLite's JSON functions): the editor opens it with the loop's
// cell red and OK refuses it; mended, OK saves it, and the run's check of the stored plant
// passes.
TEST_F(PlantEditorTestP, ALoopStoredPastItsLimitsOpensRefusedAndSavesMended) {
    Start();
    AddSystem("AHU-HW", false, true, false, 2);
    frmPlant& made = NewPlant("Foreign", "Remote Source Hot Water", "AHU-HW");
    FormDriver m = PlantDriver();
    m.SelectTab("SSTab1", 4);
    ASSERT_TRUE(m.EditCell("gridSecondaryLoop", 0, 1, "150"));
    m.Click("cmdOK");
    ASSERT_FALSE(made.IsLoaded());
    const std::int16_t index = made.DataObject()->Index();
    qzt::testing::StoreForeignValue(*state, 5, index, "$.Data.SecondaryPumpMechEff", 101);
    OpenFromList("Plan", "Plan" + std::to_string(index));
    frmPlant& ed = Plant();
    ASSERT_TRUE(ed.IsLoaded()) << "the plant did not open";
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 4);
    EXPECT_EQ(e.GridCell("gridSecondaryLoop", 0, 3), "101.0");
    EXPECT_EQ(ed.gridSecondaryLoop->CellStyleOf(0, 3).BackColor, forms::RGB(255, 0, 0));
    Boxes().Expect("Input data is out of range on either the Primary Loop grid");
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded()) << "OK saved a refused value";
    ASSERT_TRUE(e.EditCell("gridSecondaryLoop", 0, 3, "80"));
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded()) << "the mended plant was refused";
    auto p = StoredPlant(index);
    EXPECT_FLOAT_EQ(p->Data().SecondaryPumpMechEff(), 80.0f);
    for (const items::PlantLimitBreach& b :
         items::PlantLimitBreaches({.plant = p.get()}, items::PlantLimitPart::Plant))
        ADD_FAILURE() << b.limit->label << " " << b.value;
}

// OK refused over a value outside its limits in a Distribution grid takes the user to that
// cell of that grid, from whichever tab and field OK was pressed.
TEST_F(PlantEditorTestP, ARefusedOkTakesTheUserToTheRefusedLoopCell) {
    Start();
    AddSystem("AHU-HW", false, true, false, 2);
    frmPlant& ed = NewPlant("Remote", "Remote Source Hot Water", "AHU-HW");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 4);
    ASSERT_TRUE(e.EditCell("gridSecondaryLoop", 0, 3, "24.9"));  // efficiency 25..100 %
    ASSERT_TRUE(e.EditCell("gridSecondaryLoop", 0, 2, "40"));
    e.SelectTab("SSTab1", 0);
    Boxes().Expect("Input data is out of range on either the Primary Loop grid");
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SSTab1->Tab(), 4);
    EXPECT_EQ(e.Focused(), "gridSecondaryLoop") << "the focus stayed on " << e.Focused();
    EXPECT_EQ(ed.gridSecondaryLoop->AbsoluteRow(), 0);
    EXPECT_EQ(ed.gridSecondaryLoop->Col(), 3) << "not on the refused cell";
    e.Click("cmdCancel");
}

// In SI units a loop's head typed at the limit the grid shows (rounded to its format) is taken
// by OK and stored inside its row of the table, so the run check takes the plant OK took.
TEST_F(PlantEditorTestP, ALoopHeadTypedAtItsShownSiLimitIsStoredInsideItsRow) {
    Start();
    AddSystem("AHU-HW", false, true, false, 2);
    UnitSystem(1);
    frmPlant& ed = NewPlant("Edge", "Remote Source Hot Water", "AHU-HW");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 4);
    const std::string top = Format(state->input.UnitCnv().ToDisplay(250.0, 34), "##0.0");
    ASSERT_TRUE(e.EditCell("gridSecondaryLoop", 0, 2, top));
    EXPECT_TRUE(ed.RulesAccepted()) << top;
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    UnitSystem(0);
    auto p = StoredPlant(ed.DataObject()->Index());
    EXPECT_LE(p->Data().SecondaryPumpHead(), 250.0f);
    EXPECT_GT(p->Data().SecondaryPumpHead(), 249.9f);
    for (const items::PlantLimitBreach& b :
         items::PlantLimitBreaches({.plant = p.get()}, items::PlantLimitPart::Plant))
        ADD_FAILURE() << b.limit->label << " " << b.value;
}

TEST_F(PlantEditorTestP, CancelLeavesThePlantByteIdentical) {
    Start();
    AddSystem("AHU-1", true, false, false, 2);
    frmPlant& ed = NewPlant("Keep", "Generic Chilled Water Plant", "AHU-1");
    PlantDriver().Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    const std::string row = Query(
        state->paths.g_szIndexDb,
        "SELECT szName || '|' || nType FROM Plantindex WHERE nIndex=" + std::to_string(index));
    OpenFromList("Plan", "Plan" + std::to_string(index));
    FormDriver e = PlantDriver();
    e.EnterText("txtName", "Changed");
    e.Select("cboType", "Chiller Plant");
    e.SelectTab("SSTab1", 2);
    e.Click("cmdCancel");
    EXPECT_EQ(Query(state->paths.g_szIndexDb,
                    "SELECT szName || '|' || nType FROM Plantindex "
                    "WHERE nIndex=" +
                        std::to_string(index)),
              row);
    EXPECT_EQ(StoredPlant(index)->Name(), "Keep");
}

TEST_F(PlantEditorTestP, ChildEditorsReportIntoTheSchedule) {
    Start();
    AddSystem("AHU-1", true, false, false, 2);
    const std::int16_t wc = AddChiller("WC 300", 1, 300, 720, 900);
    AddTowerFlow("Tower A", 900);
    frmPlant& ed = NewPlant("Kids", "Chiller Plant", "AHU-1");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 3);
    ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "WC 300"));
    // A cancelled chiller editor puts the previous chiller back; a saved one is found by
    // its index, or by its name whatever the case and blanks.
    ed.ChillerDone("", 0);
    EXPECT_EQ(ed.ScheduleData()[0][1].value_or(""), std::to_string(0));
    ed.ChillerDone(std::string(1, '\0'), 0);
    const std::int16_t other = AddChiller("New One", 1, 100, 240, 300);
    ed.ChillerDone("  new one ", 0);
    EXPECT_EQ(ed.ScheduleData()[0][1].value_or(""), std::to_string(other));
    EXPECT_DOUBLE_EQ(ed.csuTotalFLC->Value(), 100);
    ed.ChillerDone("New One", wc);
    EXPECT_EQ(ed.ScheduleData()[0][1].value_or(""), std::to_string(wc));
    // The tower editor opened from the schedule: a new tower lands in the row.
    const std::int16_t t = AddTowerFlow("Tower B", 300);
    ed.TowerDone("Tower B", t);
    EXPECT_EQ(ed.ScheduleData()[0][5].value_or(""), std::to_string(t));
    EXPECT_EQ(e.GridCell("gridSched", 0, 6), "300.0");
    EXPECT_EQ(ed.gridSched->ColumnCount(), 7);
    // "<create new clg tower>" opens the tower editor as the plant's child; Cancel there
    // puts the row's tower back.
    ASSERT_TRUE(e.EditCell("gridSched", 0, 5, "<create new clg tower>"));
    ASSERT_TRUE(Tower().IsLoaded());
    EXPECT_FALSE(ed.Enabled());
    TowerDriver().Click("cmdCancel");
    EXPECT_TRUE(ed.Enabled());
    EXPECT_EQ(ed.ScheduleData()[0][5].value_or(""), std::to_string(t));
    EXPECT_EQ(ed.gridSched->ColumnCount(), 7);
    e.Click("cmdCancel");
}

TEST_F(PlantEditorTestP, CopiedPlantAndNameConflictsUpToTheThirtiethSave) {
    Start();
    AddSystem("AHU-1", true, false, false, 2);
    frmPlant& first = NewPlant("Original", "Generic Chilled Water Plant", "AHU-1");
    PlantDriver().Click("cmdOK");
    ASSERT_FALSE(first.IsLoaded());
    const std::int16_t index = first.DataObject()->Index();
    // The copy opens with the prepared object and is saved as a new plant.
    Driver().ClickNode("TreeView1", "Plan");
    Driver().ClickItem("ListView1", "Plan" + std::to_string(index));
    Driver().ChooseMenu("mnuEditDuplicate");
    frmPlant& copy = Plant();
    ASSERT_TRUE(copy.IsLoaded());
    EXPECT_EQ(copy.DataIndex(), 0);
    FormDriver e = PlantDriver();
    EXPECT_EQ(copy.SystemList->ListCount(), 1);
    // A name another plant carries is refused; the editor stays open and counts the try.
    e.EnterText("txtName", "Original");
    for (int attempt = 1; attempt < 30; ++attempt) {
        Boxes().Expect(
            "Plant data could not be saved.  \r\nThe most likely reason for this failure is a "
            "name conflict with another plant.\r\nTo resolve this problem please try changing "
            "the name of the Plant.");
        e.Click("cmdOK");
        ASSERT_TRUE(copy.IsLoaded()) << attempt;
    }
    EXPECT_EQ(Boxes().History().back().title, "Plant Properties");
    Boxes().Expect("Giving up on saving this Plant");
    e.Click("cmdOK");
    EXPECT_EQ(copy.SaveAttempts(), 30);
    EXPECT_EQ(PlantCount(), "1");
    e.EnterText("txtName", "Copy");
    Boxes().Expect("Giving up on saving this Plant");
    e.Click("cmdOK");
    EXPECT_EQ(PlantCount(), "1") << "the thirtieth try and after save nothing";
    e.Click("cmdCancel");
    // An editor opened anew counts from 0 again.
    OpenFromList("Plan", "Plan" + std::to_string(index));
    PlantDriver().EnterText("txtName", "Renamed");
    PlantDriver().Click("cmdOK");
    EXPECT_EQ(StoredPlant(index)->Name(), "Renamed");
}

// The item layer cannot save (a full disk): the box gives the failure's own number and
// description, not the advice to rename meant for a name conflict (whose box the copy test
// checks), and the editor stays open for another try.
TEST_F(PlantEditorTestP, AFailedSaveShowsItsOwnCauseAndKeepsTheEditor) {
    Start();
    AddSystem("AHU-1", true, false, false, 2);
    frmPlant& ed = NewPlant("Original", "Generic Chilled Water Plant", "AHU-1");
    qzt::testing::FailSaves(*ed.DataObject());
    qzt::testing::ExpectWholeBoxes(
        Boxes(),
        {{qzt::testing::SaveErrorReport("Could not save the Plant.", "QZT42PLT", "PlantObject"),
          "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton}},
        [&] { PlantDriver().Click("cmdOK"); });
    EXPECT_TRUE(ed.IsLoaded());
    ed.DataObject()->SetSaveFaultHook({});
    PlantDriver().Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_EQ(PlantCount(), "1");
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// Every cell of every grid of the plant-equipment editors, typed a value of its own that
// differs from the one shown and left as the user leaves it (the next cell, another tab,
// OK): the editor opened again shows what was typed. The grids are the boiler's part-load
// table, the tower's monthly water temperatures, and a chiller plant's and a boiler plant's
// equipment schedule and pump loops.
TEST_F(PlantEditorTestP, EveryGridCellTypedIsStoredAndReadBack) {
    Start();
    AddSystem("AHU-CW", true, false, false, 2);
    AddSystem("AHU-HW", false, true, false, 2);
    AddChiller("WC A", 1, 300, 720, 900);
    AddChiller("WC B", 1, 300, 720, 900);
    AddTowerFlow("T 1", 900);
    AddTowerFlow("T 2", 900);
    AddBoiler("B 500", [](items::BoilerData& x) {
        x.SetGrossOutput(500);
        x.SetHotWaterFlow(50);
    });
    const std::int16_t boiler = AddBoiler("Curve", [](items::BoilerData& b) {
        b.SetPartLoadModel(BoilerPartLoadModel::PartLoadCurve);
    });
    const std::int16_t tower = AddTower("River", [](items::TowerData& t) {
        t.SetModelingMethod(TowerModelingMethod::RiverSeaWell);
        t.SetCondenserWaterFlow(900);
    });
    // The plants as the user makes them: a chiller plant of two chillers with their towers,
    // a hot-water boiler plant.
    NewPlant("CHW", "Chiller Plant", "AHU-CW");
    FormDriver e = PlantDriver();
    e.SelectTab("SSTab1", 2);
    Plant().UpDown1->UserUp();
    e.SelectTab("SSTab1", 3);
    ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "WC A"));
    ASSERT_TRUE(e.EditCell("gridSched", 0, 5, "T 1"));
    ASSERT_TRUE(e.EditCell("gridSched", 1, 1, "WC B"));
    ASSERT_TRUE(e.EditCell("gridSched", 1, 5, "T 2"));
    e.Click("cmdOK");
    ASSERT_FALSE(Plant().IsLoaded());
    const std::int16_t chillerPlant = Plant().DataObject()->Index();
    NewPlant("HW", "Hot Water Boiler Plant", "AHU-HW");
    PlantDriver().SelectTab("SSTab1", 2);
    PlantDriver().Select("cboBoiler", "B 500");
    PlantDriver().Click("cmdOK");
    ASSERT_FALSE(Plant().IsLoaded());
    const std::int16_t boilerPlant = Plant().DataObject()->Index();

    auto tab = [](int t) { return [t](forms::Form& f) { FormDriver(f).SelectTab("SSTab1", t); }; };
    const auto nothing = [](forms::Form&) {};
    struct Case {
        std::string node, key;
        std::function<forms::Form&()> editor;
        std::vector<qzt::testing::GridView> views;
        size_t cells;  // at least so many are typed
    };
    const Case cases[] = {
        {"Boil",
         "Boil" + std::to_string(boiler),
         [this]() -> forms::Form& { return Boiler(); },
         {{"part-load table", nothing}},
         10},
        {"ClgT",
         "ClgT" + std::to_string(tower),
         [this]() -> forms::Form& { return Tower(); },
         {{"monthly temperatures", nothing}},
         12},
        {"Plan",
         "Plan" + std::to_string(chillerPlant),
         [this]() -> forms::Form& { return Plant(); },
         {{"schedule", tab(3)}, {"distribution", tab(4)}},
         10},
        {"Plan",
         "Plan" + std::to_string(boilerPlant),
         [this]() -> forms::Form& { return Plant(); },
         {{"distribution", tab(4)}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto typed = qzt::testing::ExpectEveryGridCellStored(
            [&]() -> forms::Form& {
                OpenFromList(c.node, c.key);
                return c.editor();
            },
            c.views);
        EXPECT_GE(typed.size(), 3 * c.cells) << "each cell, in each way of leaving it";
    }
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// A chiller plant's tower arrangement and its free-cooling kind are two choices: each
// reopens as it was made, whichever the other is.
TEST_F(PlantEditorTestP, TheTowerArrangementAndTheFreeCoolingKindReopenAsMade) {
    Start();
    AddSystem("AHU-CW", true, false, false, 2);
    AddChiller("WC A", 1, 300, 720, 900);
    AddTowerFlow("T 1", 900);
    struct Case {
        int tower;  // 0 one per chiller, 1 shared
        int free;   // -1 no free cooling, else its kind
    };
    for (const Case c : {Case{0, -1}, Case{1, -1}, Case{1, 0}, Case{1, 1}}) {
        SCOPED_TRACE("tower " + std::to_string(c.tower) + ", free cooling " +
                     std::to_string(c.free));
        NewPlant("CHW " + std::to_string(c.tower) + std::to_string(c.free), "Chiller Plant",
                 "AHU-CW");
        FormDriver e = PlantDriver();
        e.SelectTab("SSTab1", 2);
        e.Check("optTowerConfig", true, c.tower);
        if (c.free >= 0) {
            e.Check("chkFreeCooling");
            e.Check("optFreeCooling", true, c.free);
        }
        e.SelectTab("SSTab1", 3);
        ASSERT_TRUE(e.EditCell("gridSched", 0, 1, "WC A"));
        if (c.tower == 0)
            ASSERT_TRUE(e.EditCell("gridSched", 0, 5, "T 1"));
        else
            e.Select("cboSharedTwr", "T 1");
        e.Click("cmdOK");
        ASSERT_FALSE(Plant().IsLoaded());
        const std::int16_t index = Plant().DataObject()->Index();
        OpenFromList("Plan", "Plan" + std::to_string(index));
        frmPlant& again = Plant();
        EXPECT_TRUE((*again.optTowerConfig)[c.tower].Value());
        EXPECT_EQ(again.chkFreeCooling->Value(), c.free >= 0 ? 1 : 0);
        if (c.free >= 0) {
            EXPECT_TRUE((*again.optFreeCooling)[c.free].Value());
        }
        PlantDriver().Click("cmdCancel");
    }
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// A plant's type switched to every other type the editor lists and back, each switch taken
// (the General tab left), leaves the plant as it was: the values of the type left, its units,
// schedule, pumps and served systems, are kept for the way back. Every type the list offers,
// as a plant its user can store: a served system of its fluid, its equipment where it needs
// some, and its boxes typed away from their defaults.
TEST_F(PlantEditorTestP, EveryTypeSwitchedAwayAndBackLeavesThePlantAsItWas) {
    const auto types = StartWithEveryTypesEquipment();
    ASSERT_GE(types.size(), 9u);
    int compared = 0;
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        frmPlant& ed =
            NewPlant("Plant " + std::to_string(compared + 1), name, ServedSystemFor(type));
        FormDriver e = PlantDriver();
        ASSERT_NO_FATAL_FAILURE(StoreAsItsUserWould(ed, type, type == PlantType::HotWaterBoiler));
        if (ed.IsLoaded()) {
            std::printf("%s: not storable here: %s\n", name.c_str(),
                        Boxes().History().empty() ? "" : Boxes().History().back().prompt.c_str());
            e.Click("cmdCancel");
            continue;
        }
        const std::int16_t index = ed.DataObject()->Index();
        const auto before = qzt::testing::StoredDocument(*state, 5, index);
        OpenFromList("Plan", "Plan" + std::to_string(index));
        FormDriver again = PlantDriver();
        for (const auto& other : types) {
            if (other.second == type) continue;
            again.Select("cboType", other.first);
            again.SelectTab("SSTab1", 1);
            again.SelectTab("SSTab1", 0);
        }
        again.Select("cboType", name);
        again.SelectTab("SSTab1", 1);
        again.Click("cmdOK");
        ASSERT_FALSE(Plant().IsLoaded())
            << "switched and back, refused: "
            << (Boxes().History().empty() ? "" : Boxes().History().back().prompt);
        EXPECT_EQ(qzt::testing::DocumentDifferences(before,
                                                    qzt::testing::StoredDocument(*state, 5, index)),
                  "");
        ++compared;
    }
    EXPECT_GE(compared, 7);
    for (const auto& box : Boxes().History())
        EXPECT_EQ(box.prompt.find("Unexpected"), std::string::npos)
            << box.prompt << " | " << box.title;
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// Every ordered pair of the types the plant editor lists: a plant of the first type, as its
// user stores it (a served system of its fluid, its chiller and tower or its boiler, its
// boxes typed away from their defaults), switched to the second type and back in one opening
// of the editor, is saved as it was. Each switch is taken as the user takes it: the General
// tab left, or the second type's pages looked at first; the types whose new plant the editor
// refuses to store before its equipment is given are given it, so that none is left out.
class PlantTypePairsTest : public PlantEditorTestP, public ::testing::WithParamInterface<int> {};

TEST_P(PlantTypePairsTest, EveryTypeSwitchedToEveryOtherAndBackKeepsThePlant) {
    const auto types = StartWithEveryTypesEquipment();
    ASSERT_GE(types.size(), 9u);
    const bool lookAtPages = GetParam() == 1;
    int stored = 0, pairs = 0;
    for (const auto& [name, type] : types) {
        SCOPED_TRACE("from " + name);
        frmPlant& ed = NewPlant("Plant " + std::to_string(stored + 1), name, ServedSystemFor(type));
        ASSERT_NO_FATAL_FAILURE(StoreAsItsUserWould(ed, type, IsBoilerPlant(type)));
        ASSERT_FALSE(ed.IsLoaded())
            << "a " << name << " plant is not stored: "
            << (Boxes().History().empty() ? "" : Boxes().History().back().prompt);
        ++stored;
        const std::int16_t index = ed.DataObject()->Index();
        const auto before = qzt::testing::StoredDocument(*state, 5, index);
        for (const auto& other : types) {
            if (other.second == type) continue;
            SCOPED_TRACE("to " + other.first);
            OpenFromList("Plan", "Plan" + std::to_string(index));
            FormDriver again = PlantDriver();
            // Each switch taken by the page the user goes to from the General tab: the
            // Systems tab, or straight to the type's own pages.
            auto leaveGeneral = [&] {
                if (!lookAtPages) {
                    again.SelectTab("SSTab1", 1);
                    return;
                }
                for (int tab = 2; tab <= 4; ++tab)
                    if (Plant().SSTab1->TabEnabled(tab)) again.SelectTab("SSTab1", tab);
                again.SelectTab("SSTab1", 1);
            };
            again.Select("cboType", other.first);
            leaveGeneral();
            // The type switched to starts from its own defaults: no boiler chosen yet.
            if (IsBoilerPlant(other.second)) {
                EXPECT_EQ(Plant().cboBoiler->ListIndex(), 0) << "the boiler of the type left";
            }
            again.SelectTab("SSTab1", 0);
            again.Select("cboType", name);
            leaveGeneral();
            again.Click("cmdOK");
            if (Plant().IsLoaded()) {
                ADD_FAILURE() << "switched and back, refused: "
                              << (Boxes().History().empty() ? "" : Boxes().History().back().prompt);
                again.Click("cmdCancel");
                continue;
            }
            EXPECT_EQ(qzt::testing::DocumentDifferences(
                          before, qzt::testing::StoredDocument(*state, 5, index)),
                      "");
            ++pairs;
        }
    }
    EXPECT_EQ(stored, static_cast<int>(types.size())) << "every listed type stored";
    EXPECT_EQ(pairs, stored * (stored - 1));
}

// Every ordered pair of the listed types, with each page the second type shows looked at on
// the way: a plant of the first type, switched to the second, that page clicked, back on the
// General tab to the first type and OK pressed there, is saved as it was. What a page of the
// type passed through shows never stays in the plant that type was left for.
TEST_F(PlantEditorTestP, ATypePassedThroughWithOneOfItsPagesLookedAtLeavesThePlantAsItWas) {
    const auto types = StartWithEveryTypesEquipment();
    ASSERT_GE(types.size(), 9u);
    int trips = 0, pumped = 0;
    for (const auto& [name, type] : types) {
        SCOPED_TRACE("from " + name);
        frmPlant& ed = NewPlant("Plant " + name, name, ServedSystemFor(type));
        // Its pumps given a flow and a head, which a type's defaults would zero.
        int pumps = 0;
        if (ed.SSTab1->TabEnabled(4)) {
            PlantDriver().SelectTab("SSTab1", 4);
            for (const char* grid : {"gridPrimaryLoop", "gridSecondaryLoop"}) {
                const bool primary = grid[4] == 'P';
                const forms::DataGrid& g = *(primary ? ed.gridPrimaryLoop : ed.gridSecondaryLoop);
                const forms::Frame& f = *(primary ? ed.fraPrimaryLoop : ed.fraSecondaryLoop);
                if (!g.Visible() || !f.Visible()) continue;
                // The flow is locked where the plant's equipment gives it.
                (void)PlantDriver().EditCell(grid, 0, 1, "30");
                pumps += PlantDriver().EditCell(grid, 0, 2, "33");
            }
        }
        pumped += pumps;
        ASSERT_NO_FATAL_FAILURE(StoreAsItsUserWould(ed, type, IsBoilerPlant(type)));
        ASSERT_FALSE(ed.IsLoaded()) << "a " << name << " plant is not stored";
        const std::int16_t index = ed.DataObject()->Index();
        const auto before = qzt::testing::StoredDocument(*state, 5, index);
        for (const auto& other : types) {
            if (other.second == type) continue;
            for (int page = 2; page <= 4; ++page) {
                SCOPED_TRACE("through " + other.first + ", page " + std::to_string(page));
                OpenFromList("Plan", "Plan" + std::to_string(index));
                FormDriver again = PlantDriver();
                again.Select("cboType", other.first);
                if (!Plant().SSTab1->TabEnabled(page)) {
                    again.Click("cmdCancel");
                    continue;
                }
                again.SelectTab("SSTab1", page);
                again.SelectTab("SSTab1", 0);
                again.Select("cboType", name);
                again.Click("cmdOK");
                if (Plant().IsLoaded()) {
                    ADD_FAILURE() << "refused: "
                                  << (Boxes().History().empty() ? ""
                                                                : Boxes().History().back().prompt);
                    again.Click("cmdCancel");
                    continue;
                }
                EXPECT_EQ(qzt::testing::DocumentDifferences(
                              before, qzt::testing::StoredDocument(*state, 5, index)),
                          "");
                ++trips;
            }
        }
    }
    EXPECT_GT(trips, static_cast<int>(types.size() * (types.size() - 1)));
    EXPECT_GE(pumped, 3) << "the plants' pumps were not given the values a trip may lose";
}

// Every unit value box of every page of a new plant of every type the editor lists, under every
// distribution type it offers and with plate-frame free cooling on a shared tower, in
// inch-pound and SI units, takes its unit and limits from the table the run check holds a
// stored plant to: a box with no row, with other limits, or that the user can type where none
// of its rows holds, fails. So does a column of a pump loop's grid the user can type in whose
// cells the grid's rule does not take just inside its row's bounds and refuse just outside.
TEST_F(PlantEditorTestP, EveryValueBoxOfEveryPageTakesItsLimitsFromTheRunChecksTable) {
    const auto types = StartWithEveryTypesEquipment();
    for (int si = 0; si <= 1; ++si) {
        UnitSystem(si);
        PlantLimitWalk walk;
        walk.Display(
            [this](double v, int unit) { return state->input.EnsureUnitCnv().ToDisplay(v, unit); });
        for (const auto& entry : types) {
            // Named, not bound: the check below captures them.
            const auto& text = entry.first;
            const auto type = entry.second;
            frmPlant& ed = NewPlant("Walk " + text, text, ServedSystemFor(type));
            FormDriver e = PlantDriver();
            const std::string units = si ? "SI " : "IP ";
            // The rows are judged on the plant as OK would store what the pages show.
            const auto check = [&](const std::string& where) {
                ed.UpdateData();
                walk.Check(ed, items::PlantLimitPart::Plant, {.plant = ed.DataObject()},
                           units + text + " " + where);
            };
            if (type == PlantType::ChillerPlant) {
                e.SelectTab("SSTab1", 2);
                e.Check("optTowerConfig", true, 1);
                e.Check("chkFreeCooling");
                e.Check("optFreeCooling", true, 1);
            }
            for (int tab = 0; tab <= 4; ++tab) {
                if (!ed.SSTab1->TabEnabled(tab)) continue;
                e.SelectTab("SSTab1", tab);
                check("tab " + std::to_string(tab));
                if (tab != 4 || !ed.cboDistType->IsShown()) continue;
                for (int d = 0; d < ed.cboDistType->ListCount(); ++d) {
                    e.SelectIndex("cboDistType", d);
                    check(ed.cboDistType->List(d));
                }
            }
            e.Click("cmdCancel");
        }
        for (const std::string& fault : walk.Faults()) ADD_FAILURE() << fault;
        EXPECT_GT(walk.Checked(), 30) << si;
        EXPECT_GE(walk.GridColumnsChecked(), 7) << si;
    }
    UnitSystem(0);
}

INSTANTIATE_TEST_SUITE_P(TakenAs, PlantTypePairsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 0 ? std::string("GeneralTabLeft")
                                                 : std::string("PagesLookedAt");
                         });

}  // namespace m44::editors::testing
