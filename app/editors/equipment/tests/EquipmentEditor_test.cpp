// The equipment data editor driven headless as the air-system editor opens it: every view
// type, entries in IP and SI read back from the lent system against NIST SP 811 factors,
// range bounds, the zone navigator, the water-loop special range, the tower and boiler
// callbacks, OK refusals and Cancel leaving the system member for member.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/editors/Editors.h"
#include "app/editors/air_system/SystemEditorSlot.h"
#include "app/editors/air_system/tests/LimitWalk.h"
#include "app/editors/equipment/frmEquipment.h"
#include "app/editors/plant/frmClgTowers.h"
#include "app/editors/plant/tests/PlantEditorFixture.h"
#include "app/input/UnitServices.h"
#include "app/testing/EditTables.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/EditorLimits.h"

namespace m44::editors::testing {
namespace {

using forms::testing::FormDriver;
using items::AirSystemData;

// NIST SP 811 factors, written out here rather than taken from the program's converter.
constexpr double kWPerBtuH = 0.29307107;  // W per Btu_IT/h
// 35 °C gives 35 * 1.8 + 32 = 95 °F; this is for temperatures, not differences, because of the
// added 32.
double CToF(double c) { return c * 1.8 + 32.0; }
// Goes from kW to W, divides by the W in one Btu/h, then scales to thousands of Btu/h: 100 kW is
// 100000 / 0.29307107, about 341214 Btu/h, so about 341.21 MBH.
double KwToMbh(double kw) { return kw * 1000.0 / kWPerBtuH / 1000.0; }

// Lends the editor a real air system that the test owns, so that a test can seed stored values,
// work the form through a driver, and read the same object back once the form has closed. The
// system starts new for each test but is kept between the openings within one, so whatever an
// accepted OK stores is what the next opening starts from.
class EquipmentEditorTest : public PlantEditorTest {
  protected:
    void SetUp() override {
        // The base set-up runs first because the state and the form host used below are inherited
        // from it.
        PlantEditorTest::SetUp();
        Start();
        auto obj = qzt::MakeDataObject(*state, 4);
        // The unique pointer gives up the object before the cast, so from here on the fixture is
        // its owner. An object of another type casts to null, which the next assertion reports
        // before any test body can use it.
        system.reset(dynamic_cast<AirSystemData*>(obj.release()));
        ASSERT_TRUE(system);
        ASSERT_TRUE(system->New());
        // A bare form stands in as the parent that the modal editor is opened over; it carries the
        // name of the air-system editor but none of its controls.
        owner = std::make_unique<forms::Form>(ui->Host(), "frmSystem");
        owner->Show();
    }
    // Undoes the set-up in reverse: the owner form goes first, then the system's database is
    // closed while the object still exists, and the base fixture goes last. GoogleTest runs this
    // even when an assertion stopped SetUp, hence the null checks.
    void TearDown() override {
        if (owner && owner->IsLoaded()) owner->Unload();
        owner.reset();
        if (system) qzt::CloseObjectDatabase(*system);
        system.reset();
        PlantEditorTest::TearDown();
    }
    // Opens the editor on (frame, type) as the air-system editor does; `drive` works it.
    void Open(long frame, long type, const std::function<void(frmEquipment&, FormDriver&)>& drive) {
        // The handler has to be registered before the editor is opened, because the opening call
        // below is modal and returns only once the form has closed. For the same reason capturing
        // `drive` by reference is enough. A drive must leave the editor closed, either by an OK
        // that is accepted or by Cancel.
        ui->OnModal("frmEquipment", [&](FormDriver& d) {
            auto* e = dynamic_cast<frmEquipment*>(ui->Host().ActiveForm());
            ASSERT_NE(e, nullptr);
            drive(*e, d);
        });
        // The first call makes the slot and the second one runs it, which builds a fresh form each
        // time. No working value can therefore pass from one opening to the next except through
        // the system.
        MakeEquipmentEditor (*state)(*owner, *system, frame, type);
    }
    // Every part and zone of the system, as stored fields.
    std::string Snapshot() { return SnapshotDocument().dump(); }
    // Gathers eight named parts and then the zones in a fixed order, so two snapshots can be
    // compared as text or as documents. Tests take one before an edit and one after it to show
    // that nothing at all was stored, not just that the edited member kept its value.
    nlohmann::json SnapshotDocument() {
        nlohmann::json out = nlohmann::json::array();
        for (const char* p : {"flags", "General", "CoolingCoil", "HeatingCoil", "PrecoolCoil",
                              "PreheatCoil", "MiscComponents", "EquipmentLoads"})
            out.push_back(system->PartRecord(p)->ToJson());
        // Zone numbers start at 1. The loop runs to the maximum and not to the number of zones in
        // use, so a stray write into an unused zone would show up as a difference too.
        for (int z = 1; z <= AirSystemData::kMaxZones; ++z)
            out.push_back(system->Zone(z).Rec().ToJson());
        return out;
    }
    // Sets the zone count and gives zones 1 to n a name and plausible cooling values; heating
    // values are left as they are. Zones above n are not cleared, so calling it with 5 and then
    // with 1 leaves zones 2 to 5 holding their old values outside the count.
    void Zones(int n) {
        system->General().SetNumberOfZones(n);
        for (int z = 1; z <= n; ++z) {
            system->Zone(z).SetName("Zone " + std::to_string(z));
            auto& zone = system->Zone(z);
            zone.SetTermCoolingDesignOAT(95);
            zone.SetTermCoolingCompressorPower(2);
            zone.SetTermCoolingCutoffOAT(55);
        }
    }
    // Every view the air-system editor opens, in the unit system asked, walked against the
    // table (below).
    void ExpectEveryNumericBoxTakesTheTablesLimits(bool si) {
        // The unit system is chosen before any view opens, and is put back to 0, inch-pound, at
        // the end of the routine.
        UnitSystem(si ? 1 : 0);
        Zones(2);
        LimitWalk walk;
        walk.Si(si);
        // Each view is opened on the same new system, whose configuration opens few of them:
        // the boxes are held to their rows, not to where the rows hold.
        walk.ShownWhereHeld(false);
        for (long type = 1; type <= 17; ++type) {
            const long frame = type <= 3 ? 21 : type <= 5 ? 22 : type <= 8 ? 23 : type - 15;
            Open(frame, type, [&](frmEquipment& e, FormDriver& d) {
                walk.Check(e, *system, std::string(si ? "SI " : "IP ") + e.Caption());
                d.Click("cmdCancel");
            });
        }
        // Faults are collected during the walk and reported together here, so one run names every
        // box that disagrees instead of stopping at the first.
        for (const std::string& fault : walk.Faults()) ADD_FAILURE() << fault;
        // Without a floor on the number of boxes checked, a walk that found no boxes would report
        // no faults and pass.
        EXPECT_GT(walk.Checked(), 20);
        UnitSystem(0);
    }
    // Owned here and only lent to the editor, so tests may keep references to its parts across
    // openings and read the stored values through them after OK.
    std::unique_ptr<AirSystemData> system;
    std::unique_ptr<forms::Form> owner;
};

// Runs through the 17 view types with the frame each belongs to. Several types share a frame (21
// serves types 1 to 3), so the caption and the help number are what tell those views apart.
TEST_F(EquipmentEditorTest, EveryViewOpensWithItsCaptionHelpAndFrame) {
    struct Case {
        long frame, type;
        const char* caption;
        long help;
    } cases[] = {
        {21, 1, "Precool Unit - Air-Cooled DX", 63100},
        {21, 2, "Vent. Cooling Unit - Air-Cooled DX", 63110},
        {21, 3, "Central Cooling Unit - Air-Cooled DX", 63300},
        {22, 4, "Vent. Cooling Unit - Water-Cooled DX", 63120},
        {22, 5, "Central Cooling Unit - Water-Cooled DX", 63310},
        {23, 6, "Preheat Unit - Combustion", 63200},
        {23, 7, "Vent. Heating Unit - Combustion", 63210},
        {23, 8, "Central Heating Unit - Combustion", 63410},
        {24, 9, "Vent. Heating Unit - WSHP", 63220},
        {25, 10, "Central Heating Unit - ASHP", 63400},
        {26, 11, "Terminal Cooling Unit - Air-Cooled DX", 63500},
        {27, 12, "Terminal Cooling Unit - WSHP", 63510},
        {28, 13, "Terminal Heating Unit - ASHP", 63600},
        {29, 14, "Terminal Heating Unit - WSHP", 63610},
        {30, 15, "Terminal Heating Unit - Combustion", 63620},
        {31, 16, "Miscellaneous Components - Water-Cooled VPAC", 63700},
        {32, 17, "Miscellaneous Components - WSHP", 63710},
    };
    // The terminal views, frames 26 to 30, show one zone at a time and so are given zones to show
    // before they open.
    Zones(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The expectations sit inside the callback. If the editor never opened they would not run,
        // and the case would pass without testing anything, so the flag is checked after the call.
        bool ran = false;
        Open(c.frame, c.type, [&](frmEquipment& e, FormDriver& d) {
            ran = true;
            EXPECT_EQ(e.Caption(), c.caption);
            EXPECT_EQ(e.FormCaption(), c.caption);
            EXPECT_EQ(e.HelpContextID(), c.help);
            // All twelve frames are looked at, not just the expected one, so a second frame left
            // visible fails as well.
            for (int f = 21; f <= 32; ++f) EXPECT_EQ(d.Visible("fraView", f), f == c.frame) << f;
            EXPECT_EQ(d.Caption("fraView", static_cast<int>(c.frame)), "");
            // Button placement under the container.
            EXPECT_EQ(e.cmdCancel->Top(), 120 + 4545 + 150);
            // The buttons are laid out from the right edge of the container: Help ends at 135 +
            // 5890 = 6025, and OK ends 50 units to the left of Cancel.
            EXPECT_EQ(e.cmdHelp->Left() + e.cmdHelp->Width(), 135 + 5890);
            EXPECT_EQ(e.cmdOK->Left() + e.cmdOK->Width() + 50, e.cmdCancel->Left());
            d.Click("cmdCancel");
            EXPECT_TRUE(e.Cancelled());
        });
        EXPECT_TRUE(ran);
    }
}

// Every numeric box of every view the air-system editor opens takes its limits from the table the
// run check holds the units' stored values to: a box with no row, or with other limits, fails.
TEST_F(EquipmentEditorTest, EveryNumericBoxOfEveryViewTakesItsLimitsFromTheRunChecksTable) {
    ExpectEveryNumericBoxTakesTheTablesLimits(false);
}

TEST_F(EquipmentEditorTest, EveryNumericBoxOfEveryViewTakesItsLimitsFromTheRunChecksTableInSi) {
    ExpectEveryNumericBoxTakesTheTablesLimits(true);
}

// Each coil view's boxes carry the limits the run holds its unit's stored values to, from the
// one table: a frame's boxes serve the precool or ventilation unit and the central one, each
// view the rows of the unit it edits (the low-temperature cutoff's ceiling is the conventional
// cutoff's box; the heat pump's auxiliary burner has rows of its own).
TEST_F(EquipmentEditorTest, EveryCoilBoxTakesItsUnitsLimitsFromTheRunChecksTable) {
    using enum items::EditorLimitId;
    using Boxes = std::vector<std::pair<const char*, items::EditorLimitId>>;
    // Types 1 to 3 use the same five boxes of frame 21, so only the limit rows differ between
    // them. The builder keeps the box names in one place and takes the rows in the order design,
    // capacity, power, cutoff, low-temperature cutoff.
    const auto airCooled = [](items::EditorLimitId design, items::EditorLimitId capacity,
                              items::EditorLimitId power, items::EditorLimitId cutoff,
                              items::EditorLimitId low) {
        return Boxes{{"txtCCACDXDesignET", design},
                     {"txtCCACDXDesignCapacity", capacity},
                     {"txtCCACDXDesignPower", power},
                     {"txtCCACDXCutoffOAT1", cutoff},
                     {"txtCCACDXCutoffOAT2", low}};
    };
    // The water-cooled frame has no cutoff boxes, so three rows are enough. Its design value is an
    // entering-water row and not an outdoor-air one, although the box names follow the same
    // pattern.
    const auto waterCooled = [](items::EditorLimitId design, items::EditorLimitId capacity,
                                items::EditorLimitId power) {
        return Boxes{{"txtClgWCDXDesignET", design},
                     {"txtClgWCDXDesignCapacity", capacity},
                     {"txtClgWCDXDesignPower", power}};
    };
    const auto burner = [](items::EditorLimitId capacity, items::EditorLimitId efficiency,
                           items::EditorLimitId misc) {
        return Boxes{{"txtHtgCombDirectHeatCapacity", capacity},
                     {"txtHtgCombDirectHeatEff", efficiency},
                     {"txtHtgCombDirectHeatMiscElec", misc}};
    };
    // Types 1 and 2 are judged by the same rows, as are types 6 and 7 with the burner list below,
    // so each list is built once and used twice. Type 3 and type 8 edit the central unit and need
    // lists of their own.
    const Boxes precoolDX = airCooled(PrecoolDesignOAT, PrecoolCapacity, PrecoolPower,
                                      PrecoolCutoffOAT, PrecoolLowTempCutoffOAT);
    const Boxes preheatBurner =
        burner(PreheatCombustionCapacity, PreheatCombustionEfficiency, PreheatMiscElectricPower);
    const struct Case {
        long frame, type;
        Boxes boxes;
    } cases[] = {
        {21, 1, precoolDX},
        {21, 2, precoolDX},
        {21, 3,
         airCooled(CentralCoolingDesignOAT, CentralCoolingCapacity, CentralCoolingPower,
                   CentralCoolingCutoffOAT, CentralCoolingLowTempCutoffOAT)},
        {22, 4, waterCooled(PrecoolDesignEWT, PrecoolCapacity, PrecoolPower)},
        {22, 5, waterCooled(CentralCoolingDesignEWT, CentralCoolingCapacity, CentralCoolingPower)},
        {23, 6, preheatBurner},
        {23, 7, preheatBurner},
        {23, 8,
         burner(CentralCombustionCapacity, CentralCombustionEfficiency, CentralMiscElectricPower)},
        {24,
         9,
         {{"txtVHtgDesignET", PreheatDesignEWT},
          {"txtVHtgDesignCapacity", PreheatCapacity},
          {"txtVHtgDesignPower", PreheatPower}}},
        {25,
         10,
         {{"txtCHtgASHPDesignET", CentralHeatingDesignOAT},
          {"txtCHtgASHPDesignCapacity", CentralHeatingCapacity},
          {"txtCHtgASHPDesignPower", CentralHeatingPower},
          {"txtCHtgASHPCutoffOAT", CentralHeatingCutoffOAT},
          {"txtCHtgASHPDirectHeatCapacity", AuxHeatingCapacity},
          {"txtCHtgASHPDirectHeatEff", AuxHeatingEfficiency},
          {"txtCHtgASHPDirectHeatMiscElec", AuxMiscElectricPower}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.frame) + ", type " + std::to_string(c.type));
        bool ran = false;
        Open(c.frame, c.type, [&](frmEquipment& e, FormDriver& d) {
            ran = true;
            for (const auto& [box, id] : c.boxes) {
                const forms::Control* b = e.Find(box);
                // Stops here if a box name is not on the form, since the next line reads through
                // the pointer.
                ASSERT_NE(b, nullptr) << box;
                // A box carries its limits as text in its tag. Comparing that text with the tag
                // built from the table row catches a wrong row even where two rows would accept
                // the same typed value.
                EXPECT_EQ(b->Tag(), items::EditorTag(id)) << box;
            }
            d.Click("cmdCancel");
        });
        EXPECT_TRUE(ran);
    }
}

// Every view of the equipment editor (each unit's coils, fans, compressors and pumps),
// every ranged box typed beyond its range and back before OK: the system is what it was,
// whatever the view derives from the box. The view's empty defaults are first made a unit
// OK takes, each box the middle of its range.
TEST_F(EquipmentEditorTest, EveryRangedBoxTypedOutOfRangeAndBackLeavesTheSystemAsItWas) {
    const std::pair<long, long> views[] = {
        {21, 1},  {21, 2},  {21, 3},  {22, 4},  {22, 5},  {23, 6},  {23, 7},  {23, 8}, {24, 9},
        {25, 10}, {26, 11}, {27, 12}, {28, 13}, {29, 14}, {30, 15}, {31, 16}, {32, 17}};
    Zones(2);
    for (const auto& [frame, type] : views) {
        SCOPED_TRACE("view " + std::to_string(frame) + ", type " + std::to_string(type));
        bool accepted = false;
        // The init-capture turns the structured binding into an ordinary variable of the lambda,
        // which does not depend on how a compiler treats bindings under a plain reference capture.
        Open(frame, type, [&, frame = frame](frmEquipment& e, FormDriver& d) {
            // A terminal unit's view shows one zone at a time: each is filled.
            const bool terminal = frame >= 26 && frame <= 30;
            for (int z = 1; z <= (terminal ? 2 : 1); ++z) {
                // The first zone is already shown when the view opens, so the navigator is clicked
                // only before the second fill. Both zones must be filled, because OK judges every
                // zone of a terminal view and not just the one shown.
                if (z > 1) d.Click("udZonesNext", static_cast<int>(frame));
                qzt::testing::TypeEveryRangedBoxInside(e);
            }
            d.Click("cmdOK");
            // An accepted OK unloads the form and a refused one leaves it open, so the load state
            // is the test's measure of acceptance here and in the other tests.
            accepted = !e.IsLoaded();
            EXPECT_TRUE(accepted) << "every box inside its range";
            if (!accepted) d.Click("cmdCancel");
        });
        // Without an accepted baseline the second opening would be refused for values the test
        // never typed, so the view is skipped after its failure has been recorded.
        if (!accepted) continue;
        // Taken after the first OK, so that it holds values already rounded to the boxes'
        // decimals. Typing the same shown values back can then reproduce them exactly, with no
        // difference that comes from rounding alone.
        const nlohmann::json before = SnapshotDocument();
        std::vector<std::string> typed;
        Open(frame, type, [&](frmEquipment& e, FormDriver& d) {
            typed = qzt::testing::TypeEveryRangedBoxBeyondAndBack(e);
            d.Click("cmdOK");
            EXPECT_FALSE(e.IsLoaded()) << "the view typed back as it was is accepted";
            if (e.IsLoaded()) d.Click("cmdCancel");
        });
        // An empty list would mean that no ranged box was found, and the comparison below would
        // then hold trivially.
        EXPECT_FALSE(typed.empty());
        std::string boxes;
        for (const std::string& b : typed) boxes += b + " ";
        EXPECT_EQ(qzt::testing::DocumentDifferences(before, SnapshotDocument()), "")
            << "typed: " << boxes;
    }
}

// OK over one refused value, in every view: each ranged box of each rule the view's editor
// declares (and that applies in the view) is typed beyond its limit in an editor opened
// afresh and OK pressed; the editor stays open with the focus on the first refused box (a
// terminal unit's in the first zone that has one), and the system is left as it was.
TEST_F(EquipmentEditorTest, EveryRangedFieldOfEveryRuleRefusedKeepsTheEditorOpenAtIt) {
    const std::pair<long, long> views[] = {
        {21, 1},  {21, 2},  {21, 3},  {22, 4},  {22, 5},  {23, 6},  {23, 7},  {23, 8}, {24, 9},
        {25, 10}, {26, 11}, {27, 12}, {28, 13}, {29, 14}, {30, 15}, {31, 16}, {32, 17}};
    Zones(2);
    // Each refused OK raises the validation message, once for every box of every view, so the
    // messages are accepted in general instead of being expected one by one.
    Boxes().AcceptUnscripted(true);
    size_t cases = 0;
    for (const auto& [frame, type] : views) {
        SCOPED_TRACE("view " + std::to_string(frame) + ", type " + std::to_string(type));
        // Every zone's values first made valid, so that the one refused is the only one.
        std::vector<qzt::testing::RuleBox> boxes;
        Open(frame, type, [&, frame = frame](frmEquipment& e, FormDriver& d) {
            const bool terminal = frame >= 26 && frame <= 30;
            for (int z = 1; z <= (terminal ? 2 : 1); ++z) {
                if (z > 1) d.Click("udZonesNext", static_cast<int>(frame));
                qzt::testing::TypeEveryRangedBoxInside(e);
            }
            // The boxes are listed while the form is open and its values are valid; the list is
            // then used to drive one new opening for each box.
            boxes = qzt::testing::RangedBoxesOfRules(e);
            d.Click("cmdOK");
            ASSERT_FALSE(e.IsLoaded()) << "every box inside its range";
        });
        EXPECT_FALSE(boxes.empty());
        // One snapshot serves all the boxes of a view, because every opening in the loop below is
        // meant to end without storing anything.
        const std::string before = Snapshot();
        for (const qzt::testing::RuleBox& box : boxes) {
            SCOPED_TRACE(box.Where());
            // A fresh opening for each box keeps the value refused earlier out of the form, so the
            // first refused field can only be the one just typed.
            Open(frame, type, [&, frame = frame](frmEquipment& e, FormDriver& d) {
                const int at = static_cast<int>(frame);
                if (frame < 26 || frame > 30) {
                    EXPECT_EQ(qzt::testing::OkRefusedAtTheFirstRefusedField(e, box), "");
                } else {
                    // A terminal unit's value refused in the second zone, the first shown at
                    // OK: the second comes forward with the box.
                    d.Click("udZonesNext", at);
                    // The callback steps back to zone 1 between the typing and the OK. The bad
                    // value is then out of sight in zone 2 when OK is pressed, and the editor has
                    // to find it in its working values and bring that zone back, which the zone
                    // label shows next.
                    EXPECT_EQ(qzt::testing::OkRefusedAtTheFirstRefusedField(
                                  e, box, [&] { d.Click("udZonesPrev", at); }),
                              "");
                    EXPECT_EQ(d.Caption("lblZone", at), "2");
                }
                if (e.IsLoaded()) d.Click("cmdCancel");
            });
            EXPECT_EQ(Snapshot(), before);
            ++cases;
        }
    }
    // Guards the nested loops against shrinking unnoticed: if the rules stopped listing their
    // boxes, few cases would run and the rest would still pass.
    EXPECT_GT(cases, 40u);
}

// Type 18 lies outside 1 to 17. The frame asked for is a real one, so it is the type alone that
// gives the caption and makes the view's check fail; Cancel is then the way out.
TEST_F(EquipmentEditorTest, UndefinedViewCannotBeClosedWithOk) {
    Open(21, 18, [&](frmEquipment& e, FormDriver& d) {
        EXPECT_EQ(e.Caption(), "Undefined");
        Boxes().Expect("Validation Error(s). You must correct all data");
        d.Click("cmdOK");
        EXPECT_TRUE(e.IsLoaded());
        d.Click("cmdCancel");
    });
}

TEST_F(EquipmentEditorTest, AirCooledDxTypedInIpAndSiIsStoredInInchPound) {
    system->CoolingCoil().SetCompressorPower(5);
    Open(21, 3, [&](frmEquipment&, FormDriver& d) {
        // 80.04 has more decimals than the box keeps. It is rounded to 80.0 when the box is left,
        // and the stored value must be that 80.0 and not the typed 80.04.
        d.EnterText("txtCCACDXDesignET", "80.04");
        d.EnterText("txtCCACDXDesignCapacity", "250");
        d.EnterText("txtCCACDXDesignPower", "21.5");
        d.EnterText("txtCCACDXCutoffOAT1", "50");
        // Moving the focus leaves the last box typed in, which is when its value is rounded and
        // committed.
        d.Focus("txtCCACDXDesignET");
        // Rounded to the box's decimals on leaving and stored as shown.
        EXPECT_EQ(d.Text("txtCCACDXDesignCapacity"), "250.0");
        d.Click("cmdOK");
    });
    EXPECT_FLOAT_EQ(system->CoolingCoil().DesignOAT(), 80.0F);
    EXPECT_FLOAT_EQ(system->CoolingCoil().GrossCapacity(), 250.0F);
    EXPECT_FLOAT_EQ(system->CoolingCoil().CompressorPower(), 21.5F);
    EXPECT_FLOAT_EQ(system->CoolingCoil().CutoffOAT(), 50.0F);
    // The precool unit of the same system is another unit: untouched.
    EXPECT_FLOAT_EQ(system->PrecoolCoil().GrossCapacity(), 0.0F);

    // The second opening starts from the 80 °F stored by the first, so it tests both directions:
    // the stored value converted for showing, and typed SI values converted back for storing.
    UnitSystem(1);
    Open(21, 3, [&](frmEquipment&, FormDriver& d) {
        EXPECT_EQ(d.Caption("lblDegF", 0), "°C");
        EXPECT_EQ(d.Text("txtCCACDXDesignET"), "26.7");  // (80 - 32) / 1.8
        d.EnterText("txtCCACDXDesignET", "35");
        d.EnterText("txtCCACDXDesignCapacity", "100");
        d.Click("cmdOK");
    });
    // 35 °C must be stored as 95 °F, and 100 kW as about 341.21 MBH. Tolerances are used because
    // the conversion passes through single-precision values.
    EXPECT_NEAR(system->CoolingCoil().DesignOAT(), CToF(35), 1e-3);
    EXPECT_NEAR(system->CoolingCoil().GrossCapacity(), KwToMbh(100), 1e-2);
}

// Pairs of values on either side of a bound show that the bounds themselves are accepted: 75 and
// 125 pass for the air-cooled design temperature, while 74.9 and 125.1 are refused. The letters
// are refused because they read as 0, which is under the 0.1 minimum for power.
TEST_F(EquipmentEditorTest, RangeBoundsRefuseOkAndStoreNothing) {
    struct Case {
        long frame, type;
        const char* box;
        const char* text;
        bool passes;
    } cases[] = {
        {21, 3, "txtCCACDXDesignET", "74.9", false},
        {21, 3, "txtCCACDXDesignET", "75", true},
        {21, 3, "txtCCACDXDesignET", "125", true},
        {21, 3, "txtCCACDXDesignET", "125.1", false},
        {21, 3, "txtCCACDXDesignPower", "0.09", false},
        {21, 3, "txtCCACDXDesignPower", "0.1", true},
        {21, 3, "txtCCACDXDesignPower", "abc", false},  // letters read as 0
        {22, 5, "txtClgWCDXDesignET", "54.9", false},
        {22, 5, "txtClgWCDXDesignET", "105", true},
        {23, 8, "txtHtgCombDirectHeatMiscElec", "99", true},
        {23, 8, "txtHtgCombDirectHeatMiscElec", "99.001", false},
        {23, 8, "txtHtgCombDirectHeatCapacity", "200000", true},
        {23, 8, "txtHtgCombDirectHeatEff", "4.9", false},
        {24, 9, "txtVHtgDesignET", "95", true},
        {24, 9, "txtVHtgDesignET", "95.1", false},
    };
    // OK judges the whole view, so the other fields need acceptable values; otherwise a row
    // expected to pass could be refused because of a box it never touches.
    system->CoolingCoil().SetCompressorPower(5);
    system->PreheatCoil().SetCompressorPower(5);
    system->PreheatCoil().SetDesignOAT(60);
    system->HeatingCoil().SetAverageEfficiency(80);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = " + c.text);
        // Taken anew for each row, since a row that passes stores its value and changes what the
        // following rows start from.
        const std::string before = Snapshot();
        Open(c.frame, c.type, [&](frmEquipment& e, FormDriver& d) {
            d.EnterText(c.box, c.text);
            if (!c.passes) Boxes().Expect("Validation Error(s). You must correct all data");
            d.Click("cmdOK");
            EXPECT_EQ(d.IsRed(c.box), !c.passes);
            EXPECT_EQ(e.IsLoaded(), !c.passes);
            if (e.IsLoaded()) d.Click("cmdCancel");
        });
        if (!c.passes) {
            EXPECT_EQ(Snapshot(), before);
        }
    }
}

TEST_F(EquipmentEditorTest, WaterCooledViewCarriesTheMembersItDoesNotShow) {
    // A reference to the live part, so the expectations after OK read what the editor stored.
    auto& p = system->PrecoolCoil();
    p.SetCutoffOAT(48);
    p.SetLowTempOperation(true);
    p.SetLowTempCutoffOAT(20);
    p.SetCompressorPower(3);
    p.SetDesignOAT(85);
    Open(22, 4, [&](frmEquipment&, FormDriver& d) {
        // Only the capacity is edited. The cutoff, the low-temperature switch and its cutoff have
        // no box in this view, yet they belong to the same coil, so a store that wrote defaults
        // for fields without a box would wipe the values set above.
        d.EnterText("txtClgWCDXDesignCapacity", "60");
        d.Click("cmdOK");
    });
    EXPECT_FLOAT_EQ(p.GrossCapacity(), 60.0F);
    EXPECT_FLOAT_EQ(p.CutoffOAT(), 48.0F);
    EXPECT_TRUE(p.LowTempOperation());
    EXPECT_FLOAT_EQ(p.LowTempCutoffOAT(), 20.0F);
}

TEST_F(EquipmentEditorTest, LowTemperatureCutoffMayEqualTheConventionalOne) {
    system->PrecoolCoil().SetCompressorPower(3);
    Open(21, 1, [&](frmEquipment&, FormDriver& d) {
        EXPECT_FALSE(d.Visible("txtCCACDXCutoffOAT2"));
        d.EnterText("txtCCACDXCutoffOAT1", "40");
        d.Check("chkCCACDXLowTempControlUsed");
        EXPECT_TRUE(d.Visible("txtCCACDXCutoffOAT2"));
        d.EnterText("txtCCACDXCutoffOAT2", "40.1");
        // The low cutoff is judged when its box is left. With the conventional cutoff at 40, a
        // value of 40.1 is above the ceiling and turns red.
        d.Focus("txtCCACDXCutoffOAT1");
        EXPECT_TRUE(d.IsRed("txtCCACDXCutoffOAT2"));
        Boxes().Expect("Validation Error(s). You must correct all data");
        // The refused OK leaves the form open with its values, so the steps that follow correct
        // the same entry: with the conventional cutoff at 41, the unchanged 40.1 falls under the
        // ceiling.
        d.Click("cmdOK");
        // Raising the conventional cutoff re-checks the low one at once.
        d.EnterText("txtCCACDXCutoffOAT1", "41");
        d.Focus("txtCCACDXDesignET");
        EXPECT_FALSE(d.IsRed("txtCCACDXCutoffOAT2"));
        d.Click("cmdOK");
    });
    EXPECT_TRUE(system->PrecoolCoil().LowTempOperation());
    EXPECT_FLOAT_EQ(system->PrecoolCoil().LowTempCutoffOAT(), 40.1F);
    EXPECT_FLOAT_EQ(system->PrecoolCoil().CutoffOAT(), 41.0F);
}

TEST_F(EquipmentEditorTest, AshpAuxiliaryTypeResetsAndHidesItsBoxes) {
    auto& h = system->HeatingCoil();
    h.SetDesignOAT(47);
    h.SetCompressorPower(4);
    h.SetCutoffOAT(10);
    h.SetAuxHeatingType(HeatSource::ElectricResistance);
    h.SetHeatingCapacity(40);
    h.SetAverageEfficiency(90);
    Open(25, 10, [&](frmEquipment&, FormDriver& d) {
        EXPECT_EQ(d.Text("cmbCHtgASHPDirectHeatType"), "Electric Resistance");
        EXPECT_FALSE(d.Visible("txtCHtgASHPDirectHeatCapacity"));
        // Picking a fuel for the first time fills the boxes with starting values, 1.0, 85.0 and
        // 0.000, in place of the 40 and 90 stored with the electric type.
        d.Select("cmbCHtgASHPDirectHeatType", "Combustion - Propane");
        EXPECT_TRUE(d.Visible("txtCHtgASHPDirectHeatCapacity"));
        EXPECT_EQ(d.Text("txtCHtgASHPDirectHeatCapacity"), "1.0");
        EXPECT_EQ(d.Text("txtCHtgASHPDirectHeatEff"), "85.0");
        EXPECT_EQ(d.Text("txtCHtgASHPDirectHeatMiscElec"), "0.000");
        // Typed for propane only. The next pick must show 85.0 again, which proves that one fuel's
        // efficiency is not carried over to another.
        d.EnterText("txtCHtgASHPDirectHeatEff", "92");
        d.Select("cmbCHtgASHPDirectHeatType", "Combustion - Fuel Oil");
        EXPECT_EQ(d.Text("txtCHtgASHPDirectHeatEff"), "85.0") << "a new pick resets";
        d.EnterText("txtCHtgASHPDirectHeatEff", "82.5");
        d.Click("cmdOK");
    });
    EXPECT_EQ(h.AuxHeatingType(), HeatSource::FuelOil);
    // The capacity was never typed after the pick, so the starting value of 1.0 is what gets
    // stored, and the earlier 40 is gone.
    EXPECT_FLOAT_EQ(h.HeatingCapacity(), 1.0F);
    EXPECT_FLOAT_EQ(h.AverageEfficiency(), 82.5F) << "percent, as the simulation reads it";
    Open(25, 10, [&](frmEquipment&, FormDriver& d) {
        EXPECT_EQ(d.Text("cmbCHtgASHPDirectHeatType"), "Combustion - Fuel Oil");
        d.Click("cmdCancel");
    });
    // A stored type outside the list selects nothing, and OK waits for a pick.
    h.SetAuxHeatingType(HeatSource::Steam);
    Open(25, 10, [&](frmEquipment& e, FormDriver& d) {
        EXPECT_EQ(d.Text("cmbCHtgASHPDirectHeatType"), "");
        EXPECT_TRUE(d.Visible("txtCHtgASHPDirectHeatCapacity"));
        Boxes().Expect("Validation Error(s). You must correct all data");
        d.Click("cmdOK");
        EXPECT_TRUE(e.IsLoaded());
        d.Click("cmdCancel");
    });
}

// Each auxiliary heat type switched to every other and back keeps the capacity, efficiency
// and electric use typed for it (the list's own entries, whatever they are).
TEST_F(EquipmentEditorTest, AshpAuxiliaryTypeSwitchedAndBackKeepsItsValues) {
    auto& h = system->HeatingCoil();
    h.SetDesignOAT(47);
    h.SetCompressorPower(4);
    h.SetCutoffOAT(10);
    h.SetAuxHeatingType(HeatSource::NaturalGas);
    h.SetHeatingCapacity(40);
    h.SetAverageEfficiency(90);
    Open(25, 10, [&](frmEquipment& e, FormDriver& d) {
        const int types = e.cmbCHtgASHPDirectHeatType->ListCount();
        // With fewer than three entries the nested loops would hardly test a switch between
        // different fuels.
        ASSERT_GT(types, 2);
        for (int from = 0; from < types; ++from) {
            d.SelectIndex("cmbCHtgASHPDirectHeatType", from);
            const bool combustion = d.Visible("txtCHtgASHPDirectHeatCapacity");
            if (combustion) {
                // Each entry gets numbers of its own, so a mix-up between fuels shows: the entry
                // at index 2 gets 32 and 72, and no other entry has those.
                d.EnterText("txtCHtgASHPDirectHeatCapacity", std::to_string(30 + from));
                d.EnterText("txtCHtgASHPDirectHeatEff", std::to_string(70 + from));
            }
            for (int to = 0; to < types; ++to) {
                SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) + " and back");
                d.SelectIndex("cmbCHtgASHPDirectHeatType", to);
                d.SelectIndex("cmbCHtgASHPDirectHeatType", from);
                // A type without the auxiliary boxes has nothing to read back, but it is still
                // visited, because passing through it must not lose the values of the others.
                if (!combustion) continue;
                // Compares numbers and not texts, since the box shows the value with its own
                // decimals.
                EXPECT_EQ(app::ParseNumber(d.Text("txtCHtgASHPDirectHeatCapacity")), 30 + from);
                EXPECT_EQ(app::ParseNumber(d.Text("txtCHtgASHPDirectHeatEff")), 70 + from);
            }
        }
        // Selects the last entry again so that the values stored by OK are known: at index 3 these
        // are 33 and 73, the figures expected below, which rest on the list having four entries.
        d.SelectIndex("cmbCHtgASHPDirectHeatType", types - 1);
        d.Click("cmdOK");
    });
    EXPECT_FLOAT_EQ(h.HeatingCapacity(), 30.0F + 3);
    EXPECT_FLOAT_EQ(h.AverageEfficiency(), 70.0F + 3);
}

TEST_F(EquipmentEditorTest, EstimatedLoadIsShownOnlyForAValidDesign) {
    system->EquipmentLoads().SetCentralCoolingLoad(123.4);
    system->CoolingCoil().SetCompressorPower(5);
    auto invisible = [&](bool expect) {
        // The number is written into the box in all three situations; it is hidden by giving the
        // text the colour of the background. That is why the text is expected to be the same each
        // time and only the colours decide.
        Open(21, 3, [&](frmEquipment&, FormDriver& d) {
            auto& box = d.Get<forms::TextBox>("txtCCACDXEstMaxLoad");
            EXPECT_EQ(box.Text(), "123.4");
            EXPECT_EQ(box.ForeColor() == box.BackColor(), expect);
            EXPECT_FALSE(d.Enabled("picEML", 21));
            d.Click("cmdCancel");
        });
    };
    // The flags stay set from one step to the next. First the loads are not marked invalid but the
    // system is not sized, so the number is hidden; then it is sized with valid loads and the
    // number shows; last, only the invalid mark changes, and that alone hides it again.
    system->SetEquipmentLoadsInvalid(false);
    invisible(true);
    system->General().SetIsSized(true);
    system->General().SetDesignLoadsValid(true);
    invisible(false);
    system->SetEquipmentLoadsInvalid(true);
    invisible(true);
}

TEST_F(EquipmentEditorTest, ZoneNavigatorChecksTheZoneShownAndOkReturnsToTheBadOne) {
    Zones(5);
    Open(26, 11, [&](frmEquipment& e, FormDriver& d) {
        EXPECT_EQ(d.Caption("lblZone", 26), "1");
        EXPECT_EQ(d.Caption("lblZones", 26), "5");
        EXPECT_TRUE(d.Enabled("udZonesPrev", 26));
        // The button stays enabled in the first zone, so the click does reach the navigator and
        // must leave it at 1.
        d.Click("udZonesPrev", 26);
        EXPECT_EQ(d.Caption("lblZone", 26), "1") << "no wrap-around";
        d.Click("udZonesNext", 26);
        // 130 is beyond the range, yet the navigator still moves on to zone 3. A bad value does
        // not lock the user into a zone; it is kept and judged again at OK.
        d.EnterText("txtTClgACDXClgDesignET", "130");
        d.Click("udZonesNext", 26);
        EXPECT_EQ(d.Caption("lblZone", 26), "3");
        EXPECT_EQ(d.Text("txtTClgACDXClgDesignET"), "95.0");
        EXPECT_FALSE(d.IsRed("txtTClgACDXClgDesignET"));
        // The vector counts from 0, so index 1 is zone 2. The refused 130 is held in the working
        // values, which is how OK can find it after the zone has gone out of view.
        EXPECT_FLOAT_EQ(e.WorkingValues().zones[1].v[ZoneValues::kCoolDesign], 130.0F);
        Boxes().Expect("Validation Error(s). You must correct all data");
        d.Click("cmdOK");
        EXPECT_EQ(d.Caption("lblZone", 26), "2");
        EXPECT_TRUE(d.IsRed("txtTClgACDXClgDesignET"));
        d.EnterText("txtTClgACDXClgDesignET", "100");
        // Names are shown as fixed texts of 24 characters.
        EXPECT_EQ(d.ListContents("cmbZoneName", 26)[3], "Zone 4                  ");
        // List index 3 is the fourth name, hence zone 4. Choosing a name moves the navigator in
        // the same way as the buttons do.
        d.SelectIndex("cmbZoneName", 3, 26);
        EXPECT_EQ(d.Caption("lblZone", 26), "4");
        d.EnterText("txtTClgACDXClgDesignCapacity", "12.5");
        // Enter while the box still has the focus: its value is committed first.
        d.Enter();
        EXPECT_FALSE(e.IsLoaded());
    });
    EXPECT_FLOAT_EQ(system->Zone(2).TermCoolingDesignOAT(), 100.0F);
    EXPECT_FLOAT_EQ(system->Zone(4).TermCoolingGrossCapacity(), 12.5F);
    EXPECT_FLOAT_EQ(system->Zone(3).TermCoolingDesignOAT(), 95.0F);

    Zones(1);
    // With a single zone there is nowhere to step to, so both buttons are disabled, unlike at the
    // first of several zones.
    Open(27, 12, [&](frmEquipment&, FormDriver& d) {
        EXPECT_EQ(d.Caption("lblZones", 27), "1");
        EXPECT_FALSE(d.Enabled("udZonesPrev", 27));
        EXPECT_FALSE(d.Enabled("udZonesNext", 27));
        // 95 °F: a valid WSHP design EWT as well.
        d.Click("cmdOK");
    });
}

// The ceiling of the minimum is the maximum shown less five degrees. With 85 it is 80, so 80.1 is
// refused and 80 taken; lowering the maximum to 84 moves the ceiling to 79 and makes the untouched
// 80 wrong.
TEST_F(EquipmentEditorTest, WshpLoopMinimumStaysFiveDegreesUnderTheMaximum) {
    auto& m = system->MiscComponents();
    m.SetLoopMaxSetpoint(85);
    m.SetLoopMinSetpoint(60);
    Open(32, 17, [&](frmEquipment& e, FormDriver& d) {
        // No tower or boiler has been added in this test, so each list holds just its two fixed
        // entries.
        EXPECT_EQ(d.ListContents("cmbMiscWSHPClgTower"),
                  (std::vector<std::string>{"<none>", "<create new clg tower>"}));
        EXPECT_EQ(d.ListContents("cmbMiscWSHPAuxBoiler"),
                  (std::vector<std::string>{"<none>", "<create new boiler>"}));
        EXPECT_EQ(d.Text("cmbMiscWSHPLoopConfig"), "Closed Loop IWSHP");
        d.EnterText("txtMiscWSHPLoopMinSetpt", "80.1");
        d.Focus("txtMiscWSHPLoopMaxSetpt");
        EXPECT_TRUE(d.IsRed("txtMiscWSHPLoopMinSetpt"));
        d.EnterText("txtMiscWSHPLoopMinSetpt", "80");
        d.Focus("txtMiscWSHPLoopMaxSetpt");
        EXPECT_FALSE(d.IsRed("txtMiscWSHPLoopMinSetpt"));
        // Lowering the maximum marks the minimum at once.
        d.EnterText("txtMiscWSHPLoopMaxSetpt", "84");
        d.Focus("txtMiscWSHPLoopMinSetpt");
        EXPECT_TRUE(d.IsRed("txtMiscWSHPLoopMinSetpt"));
        // Open loop hides the setpoints, but OK still checks them.
        d.Select("cmbMiscWSHPLoopConfig", "Open Loop WSHP");
        EXPECT_FALSE(d.Visible("Frame1"));
        EXPECT_TRUE(d.Visible("txtAuxHeat", 0));
        Boxes().Expect("Validation Error(s). You must correct all data");
        d.Click("cmdOK");
        ASSERT_TRUE(e.IsLoaded());
        // Back in the closed loop, a maximum of 85 puts the ceiling at 80 again, and the minimum
        // of 80 that caused the refusal becomes valid without being retyped.
        d.Select("cmbMiscWSHPLoopConfig", "Closed Loop IWSHP");
        d.EnterText("txtMiscWSHPLoopMaxSetpt", "85");
        d.Focus("cmbMiscWSHPLoopConfig");
        d.Click("cmdOK");
    });
    EXPECT_FLOAT_EQ(m.LoopMinSetpoint(), 80.0F);
    EXPECT_FLOAT_EQ(m.LoopMaxSetpoint(), 85.0F);

    // In SI the 5 degrees are kelvins: 30 °C allows 25 °C, not 25.1 °C.
    UnitSystem(1);
    Open(32, 17, [&](frmEquipment& e, FormDriver& d) {
        // The maximum is typed first because the minimum is judged against it. In stored units the
        // accepted pair is 86 and 77 °F, nine Fahrenheit degrees apart, so the gap must be applied
        // in the units shown and not in the stored ones.
        d.EnterText("txtMiscWSHPLoopMaxSetpt", "30");
        d.EnterText("txtMiscWSHPLoopMinSetpt", "25.1");
        d.Focus("txtMiscWSHPLoopMaxSetpt");
        EXPECT_TRUE(d.IsRed("txtMiscWSHPLoopMinSetpt"));
        d.EnterText("txtMiscWSHPLoopMinSetpt", "25");
        d.Focus("txtMiscWSHPLoopMaxSetpt");
        EXPECT_FALSE(d.IsRed("txtMiscWSHPLoopMinSetpt"));
        d.Click("cmdOK");
        EXPECT_FALSE(e.IsLoaded());
    });
    EXPECT_NEAR(m.LoopMinSetpoint(), CToF(25), 1e-3);
    EXPECT_NEAR(m.LoopMaxSetpoint(), CToF(30), 1e-3);
}

// The loops' boxes take the run checks' limits: a water-cooled unit's return water 40 to 95 F,
// the heat pumps' loop maximum 45 to 105 F and its minimum up to 5 F under the maximum shown.
TEST_F(EquipmentEditorTest, TheLoopBoxesHoldTheRunChecksLimits) {
    using enum items::EditorLimitId;
    // Each refused value typed and left marks the box; the taken one clears it.
    const auto typed = [](FormDriver& d, const char* box,
                          std::initializer_list<const char*> refused, const char* taken) {
        for (const char* v : refused) {
            d.EnterText(box, v);
            // Tab takes the focus out of the box, and it is on leaving that the value is judged
            // and the mark set or cleared.
            d.Tab();
            EXPECT_TRUE(d.IsRed(box)) << box << " " << v;
        }
        d.EnterText(box, taken);
        d.Tab();
        EXPECT_FALSE(d.IsRed(box)) << box << " " << taken;
    };
    auto& m = system->MiscComponents();
    m.SetLoopMaxSetpoint(85);
    m.SetLoopMinSetpoint(60);
    Open(32, 17, [&](frmEquipment& e, FormDriver& d) {
        EXPECT_EQ(e.Find("txtMiscWSHPLoopMaxSetpt")->Tag(),
                  items::EditorTag(HeatPumpLoopMaxSetpoint));
        // The upper limit is not fixed in the table row but filled in from the form: 80 is the
        // stored maximum of 85 less 5. The tag has to be read before the maximum is edited below,
        // since that rebuilds it.
        EXPECT_EQ(e.Find("txtMiscWSHPLoopMinSetpt")->Tag(),
                  items::EditorTagWith(HeatPumpLoopMinSetpoint, {}, "80"));
        // The order matters: only after the maximum has been raised to 105 does the ceiling of the
        // minimum reach 100, the value the next line expects to be taken.
        typed(d, "txtMiscWSHPLoopMaxSetpt", {"105.1"}, "105");
        typed(d, "txtMiscWSHPLoopMinSetpt", {"39.9"}, "100");
        d.Click("cmdOK");
    });
    EXPECT_FLOAT_EQ(m.LoopMinSetpoint(), 100.0F);
    EXPECT_FLOAT_EQ(m.LoopMaxSetpoint(), 105.0F);
    // Both loop views edit the same stored minimum. The 100 left by the heat-pump view is above
    // the 95 allowed in this one, so it is set back to a value within both ranges.
    m.SetLoopMinSetpoint(60);
    Open(31, 16, [&](frmEquipment& e, FormDriver& d) {
        EXPECT_EQ(e.Find("txtMiscWCVPACLoopMinSetpt")->Tag(),
                  items::EditorTag(WaterCooledLoopMinSetpoint));
        typed(d, "txtMiscWCVPACLoopMinSetpt", {"95.1", "39.9"}, "95");
        d.Click("cmdOK");
    });
    EXPECT_FLOAT_EQ(m.LoopMinSetpoint(), 95.0F);
}

TEST_F(EquipmentEditorTest, NewTowerFromTheListIsSelectedAndCancelRestoresTheSystem) {
    const std::int16_t first = AddTower("Alpha Tower");
    system->MiscComponents().SetCoolingTowerIndex(first);
    system->MiscComponents().SetLoopMinSetpoint(60);
    const std::string before = Snapshot();
    std::int16_t made = 0;
    // Registered ahead of time because choosing the create entry opens the tower editor from
    // inside the selection itself, and control comes back only after that editor has closed.
    ui->OnModal("frmClgTowers", [&](FormDriver& t) {
        t.EnterText("txtName", "Beta Tower");
        t.Click("cmdOK");
    });
    Open(31, 16, [&](frmEquipment& e, FormDriver& d) {
        EXPECT_EQ(d.Text("cmbMiscWCVPACClgTower"), "Alpha Tower");
        d.Select("cmbMiscWCVPACClgTower", "<create new clg tower>");
        EXPECT_EQ(d.Text("cmbMiscWCVPACClgTower"), "Beta Tower");
        made = static_cast<std::int16_t>(e.WorkingValues().loop.towerIndex);
        EXPECT_NE(made, first);
        // The callback stored the working values into the system ...
        EXPECT_EQ(system->MiscComponents().CoolingTowerIndex(), made);
        d.Click("cmdCancel");
    });
    // ... and Cancel takes them back.
    EXPECT_EQ(Snapshot(), before);

    // A cancelled tower editor leaves the previous tower; OK keeps a tower picked.
    ui->OnModal("frmClgTowers", [](FormDriver& t) { t.Click("cmdCancel"); });
    Open(31, 16, [&](frmEquipment&, FormDriver& d) {
        d.Select("cmbMiscWCVPACClgTower", "<create new clg tower>");
        EXPECT_EQ(d.Text("cmbMiscWCVPACClgTower"), "Alpha Tower");
        // The tower made in the first part is still in the library. Cancelling the equipment
        // editor took back the system's choice of tower, not the tower itself.
        d.Select("cmbMiscWCVPACClgTower", "Beta Tower");
        d.Click("cmdOK");
    });
    EXPECT_EQ(system->MiscComponents().CoolingTowerIndex(), made);
}

TEST_F(EquipmentEditorTest, TowerButtonOnNoneMakesANewTowerForTheWaterLoop) {
    // A tower already exists, so the test would notice if the button opened that one instead of
    // starting a new one.
    AddTower("Existing Tower");
    system->MiscComponents().SetLoopMaxSetpoint(90);
    system->MiscComponents().SetLoopMinSetpoint(60);
    bool wasNew = false;
    ui->OnModal("frmClgTowers", [&](FormDriver& t) {
        // An index of 0 marks a tower that has not been stored yet. The object pointer is tested
        // first so that a missing object gives false instead of a null access.
        wasNew = Tower().DataObject() && Tower().DataObject()->Index() == 0;
        t.EnterText("txtName", "Loop Tower");
        t.Click("cmdOK");
    });
    Open(32, 17, [&](frmEquipment& e, FormDriver& d) {
        EXPECT_EQ(d.Text("cmbMiscWSHPClgTower"), "<none>");
        d.Click("cmdEditMiscWSHPClgTwr");
        EXPECT_EQ(d.Text("cmbMiscWSHPClgTower"), "Loop Tower");
        // The list is filled again after the tower editor closes: the two fixed entries come
        // first, followed by the tower names, including the new one.
        EXPECT_EQ(d.ListContents("cmbMiscWSHPClgTower"),
                  (std::vector<std::string>{"<none>", "<create new clg tower>", "Existing Tower",
                                            "Loop Tower"}));
        EXPECT_TRUE(e.IsLoaded());
        d.Click("cmdOK");
    });
    EXPECT_TRUE(wasNew);
    EXPECT_NE(system->MiscComponents().CoolingTowerIndex(), 0);
    EXPECT_EQ(StoredTower(static_cast<std::int16_t>(system->MiscComponents().CoolingTowerIndex()))
                  ->Name(),
              "Loop Tower");
}

TEST_F(EquipmentEditorTest, AuxiliaryBoilerButtonOpensTheBoilerEditorModally) {
    const std::int16_t boiler = AddBoiler("Loop Boiler");
    system->MiscComponents().SetAuxBoilerIndex(boiler);
    system->MiscComponents().SetLoopMaxSetpoint(90);
    system->MiscComponents().SetLoopMinSetpoint(60);
    bool opened = false;
    ui->OnModal("frmBoiler", [&](FormDriver& b) {
        opened = true;
        EXPECT_EQ(b.Text("txtName"), "Loop Boiler");
        // Closing the boiler editor without OK must leave the equipment editor's choice as it was,
        // which the text check after the button click confirms.
        b.Close();
    });
    Open(32, 17, [&](frmEquipment&, FormDriver& d) {
        EXPECT_EQ(d.Text("cmbMiscWSHPAuxBoiler"), "Loop Boiler");
        d.Click("cmdEditMiscWSHPAuxBlr");
        EXPECT_EQ(d.Text("cmbMiscWSHPAuxBoiler"), "Loop Boiler");
        // Choosing the empty entry detaches the boiler; it is stored as index 0, as the last
        // expectation shows.
        d.Select("cmbMiscWSHPAuxBoiler", "<none>");
        d.Click("cmdOK");
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(system->MiscComponents().AuxBoilerIndex(), 0);
}

TEST_F(EquipmentEditorTest, CancelAndCloseBoxLeaveTheSystemMemberForMember) {
    Zones(3);
    system->HeatingCoil().SetAverageEfficiency(80);
    // Leaving by Cancel and leaving by the close box take different paths, and only the first sets
    // the cancelled flag, but neither may store anything.
    for (bool closeBox : {false, true}) {
        const std::string before = Snapshot();
        Open(30, 15, [&](frmEquipment& e, FormDriver& d) {
            d.EnterText("txtTHtgCombDirectHeatCapacity", "77");
            // Edits are made in two zones, so that values held for a zone no longer shown are
            // covered as well as those in the boxes.
            d.Click("udZonesNext", 30);
            d.EnterText("txtTHtgCombDirectHeatEff", "70");
            // Leaves the efficiency box so that its 70 reaches the working values; otherwise there
            // would be less for the exit to discard.
            d.Focus("txtTHtgCombDirectHeatCapacity");
            if (closeBox) {
                d.Close();
                EXPECT_FALSE(e.Cancelled());
            } else {
                d.Click("cmdCancel");
            }
        });
        EXPECT_EQ(Snapshot(), before);
    }
}

// The other tests build the editor slot themselves. This one takes it from the program's own
// registration, so it fails if the air-system editor is registered without its equipment slot.
TEST_F(EquipmentEditorTest, TheProgramsAirSystemEditorOpensThisEditor) {
    RegisterEditors(*state);
    // Looks up the registered factory by its key and calls it. The cast asks whether the editor it
    // returns also offers the equipment slot, and gives null if it does not.
    auto* slot = dynamic_cast<SystemEditorSlot*>(state->plugins.editors.at("Syst")());
    ASSERT_NE(slot, nullptr);
    // Checked before use, because the slot is a callable that could have been left unset.
    ASSERT_TRUE(static_cast<bool>(slot->equipmentEditor));
    system->CoolingCoil().SetCompressorPower(5);
    bool ran = false;
    ui->OnModal("frmEquipment", [&](FormDriver& d) {
        ran = true;
        EXPECT_EQ(ui->Host().ActiveForm()->Caption(), "Central Cooling Unit - Air-Cooled DX");
        d.Click("cmdCancel");
    });
    // Called directly and not through the fixture's Open, which would make a slot of its own and
    // bypass the registered one.
    slot->equipmentEditor(*owner, *system, 21, 3);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace m44::editors::testing
