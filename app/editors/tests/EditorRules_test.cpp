// The rules of an editor's switches and saves, as tables over the editors the main window
// opens and their own controls.
//
// Each choice an item editor offers, made and made back, leaves the item as it was: every
// drop-down list, option group and check box of every editor the main window opens (found on
// every tab of the editor), from each of its options in turn. The item is first stored with
// the option chosen and its boxes typed away from their defaults; it is then reopened, every
// other option is chosen and the first one chosen back, and OK stores it again. A switch may
// ask first: the question is answered with its safest choice, which keeps the item.
//
// An edit that changes nothing marks nothing: an item of every kind (each category with a
// data object), referred to by an item of every kind that can refer to it, is saved as it
// was loaded — through its data object, and through its editor's OK from the main window's
// list, with every choice of the editor chosen again as it shows — and no result of any air
// system, plant or building is marked out of date. The same item renamed marks along the
// same links, so the quiet case is not a project without users.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/Installation.h"
#include "app/core/ItemObjects.h"
#include "app/editors/Editors.h"
#include "app/editors/chiller/ChillerDataFiles.h"
#include "app/input/InstallData.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "app/testing/EditTables.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/ChecklistControls.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/Categories.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/LinkTables.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/ResultFlags.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/items/airsystem/AirSystemTypes.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::editors::testing {
namespace {

using forms::testing::FormDriver;
using qzt::testing::Choice;

class ListEditorsTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The translations the program's start lays out (a rate editor's lists); the
        // installation's own ventilation table stays.
        LayOutTranslations(M44_INPUT_DATA_DIR);
        RegisterEditors(*state);
    }
    // Opens the item of `key` from the main window's list; the editor it opened.
    forms::Form* Open(const std::string& prefix, const std::string& key) {
        auto d = Driver();
        d.ClickNode("TreeView1", prefix);
        d.ClickItem("ListView1", key);
        d.DblClickItem("ListView1", key);
        forms::Form* f = ui->Host().ActiveForm();
        if (!f || f == &Main() || !f->IsLoaded()) {
            ADD_FAILURE() << key << " opened no editor";
            return nullptr;
        }
        return f;
    }
    // The program's data files the editors read, as the program lays them out at start-up
    // (the test root is copied from an installation without them): the translations and
    // ventilation standards (a space's usages), the air-system type defaults (a new system
    // of each type), the chiller type defaults and templates and the program's data base
    // (a new chiller, its types and fluids), and the glazing libraries (a window's glass,
    // gaps, frames and shades).
    void InstallEditorData() {
        const auto sources = qzt::DefaultInstallationSources();
        const std::string program = qzt::ProgramFolder(root);
        app::BuildInstallData(sources.inputData, program, "QZT42");
        items::BuildAirSystemTypeDefaults(sources.itemsData + "/airsystem_types.csv", program,
                                          "QZT42A");
        WriteChillerDataFiles(sources.itemsData + "/chiller_types.csv", program, "QZT42");
        items::BuildProgramDataDatabase(program + "/" + items::ProgramDataDatabaseName("QZT42"),
                                        sources.itemsData + "/fluid_properties.csv");
        items::WriteGlazingLibraries(program, "QZT42");
    }
    // What a project holds before its user makes the items that refer to others, each made
    // through its data object: two spaces for a system's zones, a fan schedule for its
    // thermostats and a fractional one for a space's loads, an air system with chilled- and
    // hot-water coils, a plant of each water kind serving it, and an electric rate for a
    // building's meter. With these and the data files, a new item of every kind can be made
    // as its user makes it.
    void MakeProject() {
        auto make = [&](int category, const std::string& name, const auto& fill) {
            return MakeNamedItem(category, name, fill);
        };
        const auto nothing = [](items::InputDataObject&) {};
        std::int16_t occupied = 0;
        for (const auto& [name, type] :
             {std::pair<const char*, int>{"Fan hours", 1}, {"Occupied hours", 0}})
            occupied = make(items::catSchedule, name, [type = type](items::InputDataObject& o) {
                auto& sc = dynamic_cast<items::ScheduleData&>(o);
                for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
                    for (int h = 0; h < 24; ++h) sc.SetHourlyValue(p, h, 1);
                sc.SetScheduleType(KindFromStored<ScheduleKind>(type));
            });
        // Spaces as their user leaves them: every load scheduled, its people's gains those
        // of the activity level it shows (a new space's are not).
        for (const char* space : {"Office", "Corridor"})
            make(items::catSpace, space, [occupied](items::InputDataObject& o) {
                auto& sp = dynamic_cast<items::SpaceData&>(o);
                sp.Lighting().SetOverheadSchedule(occupied);
                sp.Lighting().SetTaskSchedule(occupied);
                sp.Equipment().SetEquipmentSchedule(occupied);
                sp.Equipment().SetMiscSensibleSchedule(occupied);
                sp.Equipment().SetMiscLatentSchedule(occupied);
                sp.People().SetSchedule(occupied);
                sp.People().SetSensiblePerPerson(245);
                sp.People().SetLatentPerPerson(205);
            });
        app::GetScheduleType(state->input, 0, {}, true);
        const std::int16_t system =
            make(items::catAirSystem, "Water coils", [](items::InputDataObject& o) {
                auto& a = dynamic_cast<items::AirSystemData&>(o);
                a.CoolingCoil().SetPresent(true);
                a.CoolingCoil().SetSource(CoolingSource::ChilledWater);
                a.HeatingCoil().SetPresent(true);
                a.HeatingCoil().SetSource(HeatSource::HotWater);
                a.ZoneComponents().SetTerminalHeatSource(HeatSource::HotWater);
                a.ZoneComponents().SetZoneUnitHeatSource(HeatSource::HotWater);
                a.General().SetEquipmentClass(EquipmentClass::Undefined);
            });
        for (const auto& [name, type] :
             {std::pair<const char*, PlantType>{"Remote CHW", PlantType::RemoteChilledWater},
              {"Remote HW", PlantType::RemoteHotWater}})
            make(items::catPlant, name, [&, type = type](items::InputDataObject& o) {
                auto& p = dynamic_cast<items::PlantObject&>(o);
                p.General().SetPlantType(type);
                p.Systems().SetCount(1);
                p.Systems().SetSystemIndex(system, 1);
                p.Systems().SetMultiplier(1, 1);
            });
        make(items::catElectricRate, "Tariff", nothing);
    }
    // The steps the user takes in a new item whose editor asks more of it than values: a
    // system's zones each named and given a space, and its thermostat
    // schedule; a plant's served system; a building's plants and its electric meter's rate.
    static void CompleteNew(const std::string& prefix, forms::Form& f) {
        FormDriver e(f);
        auto pickFirst = [&](const char* list, int index = -1) {
            auto& c = e.Get<forms::ComboBox>(list, index);
            for (int k = 0; k < c.ListCount(); ++k)
                if (c.ItemData(k) > 0) {
                    e.SelectIndex(list, k, index);
                    return;
                }
        };
        if (prefix == "Syst") {
            e.SelectTab("SSTab1", 2);
            for (int zone = 1;; ++zone) {
                e.EnterText("cmbAssignZones", "Zone " + std::to_string(zone));
                auto& spaces = e.Get<forms::ListBox>("lbSpaces");
                if (spaces.ListCount() > 0 && !spaces.Selected(0)) spaces.UserSelect(0);
                if (e.Enabled("cmdAdd")) e.Click("cmdAdd");
                if (!e.Enabled("cmdAssignZoneNext")) break;
                e.Click("cmdAssignZoneNext");
            }
            e.Focus("QZTChkBx1", 14);
            pickFirst("cboZoneTStatSched");
            e.Focus("QZTChkBx1", 13);
        } else if (prefix == "Spac") {
            // Each load's schedule, a fractional one (the project's "Occupied hours"), as OK
            // asks of a new space whose loads have none.
            // In a project without one, loads of zero, which need none.
            e.SelectTab("SSTab1", 1);
            bool scheduled = true;
            for (const char* list :
                 {"cmbOverheadSchedule", "cmbTaskSchedule", "cmbElecEqptSchedule", "cmbSchedule",
                  "cmbMiscSensibleSchedule", "cmbMiscLatentSchedule"}) {
                auto& c = e.Get<forms::ComboBox>(list);
                int found = -1;
                for (int k = 0; k < c.ListCount(); ++k)
                    if (c.List(k) == "Occupied hours") found = k;
                if (found >= 0)
                    e.SelectIndex(list, found);
                else
                    scheduled = false;
            }
            if (!scheduled) {
                e.Select("cmbSpec", "People");
                for (const char* box : {"txtOverheadWatt", "txtTaskWatt", "txtElecEqptHeatGain",
                                        "txtOccupancy", "txtMiscSensibleHeat", "txtMiscLatentHeat"})
                    e.EnterText(box, "0");
            }
            e.SelectTab("SSTab1", 0);
        } else if (prefix == "Plan") {
            e.SelectTab("SSTab1", 1);
            auto& systems = e.Get<forms::ListBox>("List1");
            if (systems.ListCount() == 0) return;
            e.SelectIndex("List1", 0);
            e.Click("List1");
            if (e.Enabled("cmdAdd")) e.Click("cmdAdd");
        } else if (prefix == "Buil") {
            e.SelectTab("SSTab1", 0);
            auto& plants = e.Get<forms::ListBox>("lstPlants");
            for (int k = 0; k < plants.ListCount(); ++k) plants.SetSelected(k, true);
            e.SelectTab("SSTab1", 3);
            pickFirst("cboUtilityRate", 0);
            e.SelectTab("SSTab1", 0);
        }
    }
    // A new item as its editor makes it, with OK: its key in the list; "" (said in the
    // output) when the editor asks more of it than values and the project cannot give it.
    std::string NewFromEditor(const qzt::CategoryRow& row) {
        const std::vector<std::string> keysBefore = ListKeys();
        forms::Form* f = Open(row.prefix, row.newKey);
        if (!f) return {};
        if (f->IsLoaded()) CompleteNew(row.prefix, *f);
        if (f->IsLoaded() && !Ok(*f)) {
            // What the user types into a new item the editor asks values of: a name, and
            // every box on every page a value inside its range.
            for (forms::Control* c : std::vector<forms::Control*>(f->Controls()))
                if (auto* box = dynamic_cast<forms::TextBox*>(c);
                    box && box->Name() == "txtName" && box->IsUsable() && box->Text().empty())
                    FormDriver(*f).EnterText("txtName", std::string("Switched ") + row.prefix);
            if (!Ok(*f)) qzt::testing::TypeEveryRangedBoxWithin(*f);
            for (forms::Control* c : std::vector<forms::Control*>(f->Controls()))
                if (auto* t = dynamic_cast<forms::TabbedDialog*>(c); t && t->IsShown())
                    for (int k = 0; k < t->Tabs(); ++k)
                        if (t->TabVisible(k) && t->TabEnabled(k) && t->UserSelect(k))
                            qzt::testing::TypeEveryRangedBoxWithin(*f);
        }
        if (f->IsLoaded() && !Ok(*f)) {
            std::printf("%s: a new item is refused: %s\n", row.prefix,
                        Boxes().History().empty() ? "" : Boxes().History().back().prompt.c_str());
            CancelEditor(*f);
            return {};
        }
        for (const std::string& k : ListKeys())
            if (!qzt::IsNewRowKey(k) &&
                std::find(keysBefore.begin(), keysBefore.end(), k) == keysBefore.end())
                return k;
        ADD_FAILURE() << "the stored " << row.prefix << " is not listed";
        return {};
    }
    // The equipment units an air-system editor's choices give its system, judged as a new
    // item's defaults: every equipment button shown opens the equipment editor, whose view must
    // take the values the system holds (RefusedDefaults). Each new fault is reported once
    // (kept in `faults`); the number of views opened.
    int JudgeEquipmentDefaults(forms::Form& f, const std::string& where,
                               std::set<std::string>& faults) {
        FormDriver e(f);
        if (!e.Get<forms::TabbedDialog>("SSTab1").TabEnabled(4)) return 0;
        e.SelectTab("SSTab1", 4);
        int views = 0;
        for (int b = 21; b <= 25; ++b) {
            forms::Control* button = f.Find("btnEquipmentData", b);
            if (!button || !button->IsShown() || button->Tag() == "-1") continue;
            bool opened = false;
            ui->OnModal("frmEquipment", [&](FormDriver& d) {
                opened = true;
                ++views;
                const std::string unit = where + ", " + d.form().Caption();
                for (const std::string& fault : qzt::testing::RefusedDefaults(d.form()))
                    if (faults.insert(unit + ": " + fault).second)
                        ADD_FAILURE() << unit << ": " << fault;
                d.Click("cmdCancel");
            });
            e.Click("btnEquipmentData", b);
            EXPECT_TRUE(opened) << "btnEquipmentData(" << b << ")";
        }
        return views;
    }
    // OK; true when the editor took the item and closed.
    static bool Ok(forms::Form& f) {
        FormDriver(f).Click("cmdOK");
        return !f.IsLoaded();
    }
    bool Make(forms::Form& f, const Choice& choice, int option) {
        return qzt::testing::MakeInEditor(ui->Host(), Main(), f, choice, option);
    }
    qzt::testing::ChoiceMaker Maker(forms::Form& f) {
        return [this, &f](const Choice& c, int option) { return Make(f, c, option); };
    }
    std::string IndexDb() const { return state->paths.g_szIndexDb; }
    // Every result up to date (reset) or the count of results marked out of date.
    long Marks(bool reset) {
        long n = 0;
        for (const items::ResultKind& k : items::ResultKinds()) {
            const std::string t = items::Category(k.category).indexTable;
            std::vector<std::string> fields{k.simulation.changedField};
            if (k.hasDesign) fields.push_back(k.design.changedField);
            for (const std::string& f : fields) {
                if (reset) Sql(IndexDb(), "UPDATE " + t + " SET " + f + " = 0");
                n += std::stol(Query(IndexDb(), "SELECT count(*) FROM " + t + " WHERE " + f));
            }
        }
        return n;
    }
    bool SaveOf(int category, std::int16_t index, const std::string& rename) {
        auto obj = qzt::MakeDataObject(*state, category);
        bool ok = obj && obj->Load(index);
        if (ok && !rename.empty()) obj->SetName(rename);
        ok = ok && qzt::SaveItem(*obj, category);
        if (obj) qzt::CloseObjectDatabase(*obj);
        return ok;
    }
    static void CancelEditor(forms::Form& f) {
        if (f.IsLoaded()) FormDriver(f).Click("cmdCancel");
        ASSERT_FALSE(f.IsLoaded());
    }
    // The checklist panel a box lives on (Frame2 of the air system), or -1.
    static int PanelOf(forms::Form& f, const qzt::testing::RuleBox& rb) {
        for (const forms::Control* c = f.Find(rb.name, rb.index); c; c = c->Container())
            if (c->Name() == "Frame2") return c->Index();
        return -1;
    }
    static int TabOfEntry(int entry) { return entry <= 12 ? 1 : entry <= 18 ? 2 : 3; }
    // The user reaches a box on a checklist panel through its tab and its entry.
    static void PickPanelOf(forms::Form& f, const qzt::testing::RuleBox& rb) {
        const int panel = PanelOf(f, rb);
        if (panel < 0) return;
        auto* e = dynamic_cast<forms::ChecklistEntry*>(f.Find("QZTChkBx1", panel));
        if (!e || e->Kind() == 1) return;
        FormDriver d(f);
        d.SelectTab("SSTab1", TabOfEntry(panel));
        if (e->IsShown() && e->IsUsable()) d.Focus("QZTChkBx1", panel);
    }
    // A box on one of the panels a checklist picks (the air system's): the user picks another
    // entry of the same tab before OK, so that OK has to bring the refused box's panel back.
    static void LookAtAnotherPanel(forms::Form& f, const qzt::testing::RuleBox& rb) {
        const forms::Control* box = f.Find(rb.name, rb.index);
        const int panel = PanelOf(f, rb);
        if (panel < 0) return;
        for (int other = 0; other <= 20; ++other) {
            auto* e = dynamic_cast<forms::ChecklistEntry*>(f.Find("QZTChkBx1", other));
            if (other == panel || TabOfEntry(other) != TabOfEntry(panel) || !e || e->Kind() == 1 ||
                !e->IsShown() || !e->IsUsable())
                continue;
            FormDriver(f).Focus("QZTChkBx1", other);
            if (!box->IsShown()) return;
        }
        ADD_FAILURE() << "no other panel beside " << rb.Where();
    }
    // Opens the editor of item `key` and calls `check` on every page, then after every
    // option of every choice it offers (a choice brings up boxes of its own), the editor
    // opened afresh for each choice; the number of pages checked.
    int OnEveryPageAndChoice(const qzt::CategoryRow& row, const std::string& key,
                             const std::function<void(forms::Form&, const std::string&)>& check) {
        int pages = 0;
        forms::Form* f = Open(row.prefix, key);
        if (!f) return pages;
        qzt::testing::OnEveryPage(*f, [&](const std::string& page) {
            ++pages;
            check(*f, page);
        });
        const std::vector<Choice> choices = qzt::testing::EveryChoice(*f, Maker(*f));
        CancelEditor(*f);
        for (const Choice& choice : choices) {
            f = Open(row.prefix, key);
            if (!f) return pages;
            const int options = qzt::testing::ShowChoice(*f, choice, Maker(*f))
                                    ? qzt::testing::OptionCount(*f, choice)
                                    : 0;
            for (int option = 0; option < options; ++option) {
                if (!qzt::testing::ShowChoice(*f, choice, Maker(*f))) break;
                if (!Make(*f, choice, option) || !qzt::testing::ShowChoice(*f, choice, Maker(*f)))
                    continue;
                check(*f, choice.Describe() + " = " + std::to_string(option));
            }
            CancelEditor(*f);
        }
        return pages;
    }
    // The row of `category` where the main window opens an editor that makes its new items;
    // nullptr for the kinds without one.
    const qzt::CategoryRow* KindWithANewItemEditor(int category) const {
        const qzt::CategoryRow* row = qzt::FindCategory(category);
        if (!row || !*row->newKey || !state->plugins.editors.count(row->prefix)) return nullptr;
        return row;
    }
    // The editor of every kind the main window opens, walked on an item of that kind it made:
    // `walk` is given the kind's row, the item's key and its index. A fatal failure in a walk
    // ends the walk, and so its test. The count of editors walked.
    int ForEveryEditorItem(
        const std::function<void(const qzt::CategoryRow&, const std::string&, int)>& walk) {
        int walked = 0;
        for (int category = qzt::kFirstCategory; category <= qzt::kLastCategory; ++category) {
            const qzt::CategoryRow* row = KindWithANewItemEditor(category);
            if (!row) continue;
            SCOPED_TRACE(row->prefix);
            const std::string key = NewFromEditor(*row);
            if (key.empty()) continue;
            ++walked;
            walk(*row, key, static_cast<int>(qzt::KeyIndex(key)));
            if (HasFatalFailure()) break;
        }
        return walked;
    }
    // How the item came out of its editor opened in one option of a choice.
    enum class InOption { PastTheLast, NotMade, Typed };
    // The item of `key` opened in its editor with `option` of `choice` made (where it is not
    // the option stored) and every ranged box typed away from its default, as the walks store
    // the item in each option in turn. Past the choice's last option, or where the option
    // cannot be made, the editor is cancelled.
    void OpenInOptionTyped(const qzt::CategoryRow& row, const std::string& key,
                           const Choice& choice, int option, forms::Form*& f, InOption& got) {
        got = InOption::PastTheLast;
        f = Open(row.prefix, key);
        ASSERT_NE(f, nullptr);
        if (!qzt::testing::ShowChoice(*f, choice, Maker(*f)) ||
            option >= qzt::testing::OptionCount(*f, choice)) {
            CancelEditor(*f);
            return;
        }
        got = InOption::NotMade;
        if (qzt::testing::ChosenOption(*f, choice) != option && !Make(*f, choice, option)) {
            CancelEditor(*f);
            return;
        }
        qzt::testing::TypeEveryRangedBoxWithin(*f);
        got = InOption::Typed;
    }
};

TEST_F(ListEditorsTest, EveryChoiceOfEveryEditorMadeAndMadeBackLeavesTheItemAsItWas) {
    InstallEditorData();
    Start();
    MakeProject();
    Boxes().AcceptUnscripted(true);
    const int editorsWalked =
        ForEveryEditorItem([&](const qzt::CategoryRow& row, const std::string& key, int index) {
            forms::Form* f = Open(row.prefix, key);
            ASSERT_NE(f, nullptr);
            const std::vector<Choice> choices = qzt::testing::EveryChoice(*f, Maker(*f));
            CancelEditor(*f);
            int compared = 0, unstorable = 0;
            for (const Choice& choice : choices) {
                SCOPED_TRACE(choice.Describe());
                for (int option = 0;; ++option) {
                    // The item stored in this option, its boxes typed away from their defaults.
                    SCOPED_TRACE("from option " + std::to_string(option));
                    InOption got = InOption::PastTheLast;
                    ASSERT_NO_FATAL_FAILURE(OpenInOptionTyped(row, key, choice, option, f, got));
                    if (got == InOption::PastTheLast) break;
                    if (got == InOption::NotMade) continue;
                    if (!Ok(*f)) {
                        // Typed values that fail a check between fields: the option alone.
                        CancelEditor(*f);
                        f = Open(row.prefix, key);
                        ASSERT_NE(f, nullptr);
                        ASSERT_TRUE(qzt::testing::ShowChoice(*f, choice, Maker(*f)));
                        if (qzt::testing::ChosenOption(*f, choice) != option)
                            Make(*f, choice, option);
                        if (!Ok(*f)) {
                            CancelEditor(*f);
                            ++unstorable;
                            continue;  // an option the item cannot be stored in as it is
                        }
                    }
                    const auto before = qzt::testing::StoredDocument(*state, row.category, index);

                    // Every other option chosen, and this one chosen back.
                    f = Open(row.prefix, key);
                    ASSERT_NE(f, nullptr);
                    ASSERT_TRUE(qzt::testing::ShowChoice(*f, choice, Maker(*f)));
                    ASSERT_EQ(qzt::testing::ChosenOption(*f, choice), option) << "reopened";
                    const int options = qzt::testing::OptionCount(*f, choice);
                    for (int other = 0; other < options; ++other) {
                        if (other == option || !qzt::testing::ShowChoice(*f, choice, Maker(*f)))
                            continue;
                        SCOPED_TRACE("to option " + std::to_string(other));
                        Make(*f, choice, other);
                        if (!qzt::testing::ShowChoice(*f, choice, Maker(*f))) break;
                        if (qzt::testing::ChosenOption(*f, choice) != option)
                            Make(*f, choice, option);
                    }
                    if (!Ok(*f)) {
                        std::string red;
                        for (const forms::Control* c : f->Controls())
                            if (c->BackColor() == forms::vbRed)
                                red += " " + c->Name() + "(" + std::to_string(c->Index()) + ")";
                        ADD_FAILURE()
                            << "the item switched and back is refused: "
                            << (Boxes().History().empty() ? "" : Boxes().History().back().prompt)
                            << "; red:" << red;
                        CancelEditor(*f);
                        continue;
                    }
                    const auto after = qzt::testing::StoredDocument(*state, row.category, index);
                    EXPECT_EQ(qzt::testing::DocumentDifferences(before, after), "");
                    ++compared;
                }
            }
            std::printf("%s: %zu choices, %d options compared, %d not storable\n", row.prefix,
                        choices.size(), compared, unstorable);
        });
    EXPECT_GE(editorsWalked, 11);
}

// Every pair of a list's entries, switched and back in one opening: the item stored in each
// entry its editor can store it in (its boxes typed away from their defaults) is reopened,
// the list switched to another entry (every other, one per opening, an entry the item cannot
// be stored in included) and back, and OK stores the item as it was. A list of two entries is
// walked by the test above; one shard per kind of item, from the registry of editors.
class ListPairsTest : public ListEditorsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ListPairsTest, EveryEntryOfEveryListSwitchedToEveryOtherAndBackKeepsTheItem) {
    const qzt::CategoryRow* row = qzt::FindCategory(GetParam());
    InstallEditorData();
    Start();
    if (!row || !*row->newKey || !state->plugins.editors.count(row->prefix))
        GTEST_SKIP() << "no editor for this kind";
    MakeProject();
    Boxes().AcceptUnscripted(true);
    SCOPED_TRACE(row->prefix);
    const std::string key = NewFromEditor(*row);
    if (key.empty()) GTEST_SKIP() << "the editor refuses its new item";
    const int index = static_cast<int>(qzt::KeyIndex(key));
    forms::Form* f = Open(row->prefix, key);
    ASSERT_NE(f, nullptr);
    std::vector<Choice> lists;
    for (const Choice& c : qzt::testing::EveryChoice(*f, Maker(*f)))
        if (c.kind == Choice::List && qzt::testing::ShowChoice(*f, c, Maker(*f)) &&
            qzt::testing::OptionCount(*f, c) >= 3)
            lists.push_back(c);
    CancelEditor(*f);
    int pairs = 0;
    for (const Choice& choice : lists) {
        SCOPED_TRACE(choice.Describe());
        for (int option = 0;; ++option) {
            SCOPED_TRACE("from entry " + std::to_string(option));
            InOption got = InOption::PastTheLast;
            ASSERT_NO_FATAL_FAILURE(OpenInOptionTyped(*row, key, choice, option, f, got));
            if (got == InOption::PastTheLast) break;
            if (got == InOption::NotMade) continue;
            if (!Ok(*f)) {
                CancelEditor(*f);
                continue;  // an entry the item cannot be stored in: walked as the other side
            }
            const auto before = qzt::testing::StoredDocument(*state, GetParam(), index);
            const int options = [&] {
                forms::Form* g = Open(row->prefix, key);
                const int n = g && qzt::testing::ShowChoice(*g, choice, Maker(*g))
                                  ? qzt::testing::OptionCount(*g, choice)
                                  : 0;
                if (g) CancelEditor(*g);
                return n;
            }();
            for (int other = 0; other < options; ++other) {
                if (other == option) continue;
                SCOPED_TRACE("to entry " + std::to_string(other));
                f = Open(row->prefix, key);
                ASSERT_NE(f, nullptr);
                ASSERT_TRUE(qzt::testing::ShowChoice(*f, choice, Maker(*f)));
                ASSERT_EQ(qzt::testing::ChosenOption(*f, choice), option) << "reopened";
                Make(*f, choice, other);
                if (qzt::testing::ShowChoice(*f, choice, Maker(*f)) &&
                    qzt::testing::ChosenOption(*f, choice) != option)
                    Make(*f, choice, option);
                if (!Ok(*f)) {
                    ADD_FAILURE() << "switched and back, refused: "
                                  << (Boxes().History().empty() ? ""
                                                                : Boxes().History().back().prompt);
                    CancelEditor(*f);
                    continue;
                }
                EXPECT_EQ(qzt::testing::DocumentDifferences(
                              before, qzt::testing::StoredDocument(*state, GetParam(), index)),
                          "");
                ++pairs;
            }
        }
    }
    std::printf("%s: %zu lists of three or more entries, %d pairs compared\n", row->prefix,
                lists.size(), pairs);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ListPairsTest,
                         ::testing::Range(qzt::kFirstCategory, qzt::kLastCategory + 1));

// Every list of every editor that takes typing but whose field is one of its entries, on
// every page: a name no entry bears typed into it and Tab pressed, the list shows the entry
// it showed before, keeps the focus and the user is told what it takes, in the program's
// words. The lists whose field is free text (a name the user gives, a city of their own, a
// currency) are named here, from what their fields hold, and keep what is typed.
TEST_F(ListEditorsTest, EveryListOfEntriesRefusesANameNoEntryBears) {
    InstallEditorData();
    Start();
    MakeProject();
    Boxes().AcceptUnscripted(true);
    const std::set<std::string> freeText = {
        "cmbCity",              // a city of the user's own ("User-defined")
        "cmbAssignZones",       // the zone's name, renamed there
        "cmbProfile",           // the profile's name, renamed there
        "cboFluidName",         // a fluid of the user's own
        "cboCurrency",          // the currency's symbol
        "cboLayerDescription",  // a layer of the user's own
        "cboWallAssemblyName",
        "cboRoofAssemblyName",  // the assembly's name
    };
    const std::string typed = "Qzx Nowhere";
    std::set<std::string> walked, freeMet;
    const int editorsWalked =
        ForEveryEditorItem([&](const qzt::CategoryRow& row, const std::string& key, int) {
            forms::Form* f = Open(row.prefix, key);
            ASSERT_NE(f, nullptr);
            qzt::testing::OnEveryPage(*f, [&](const std::string& page) {
                for (forms::Control* c : f->Controls()) {
                    auto* list = dynamic_cast<forms::ComboBox*>(c);
                    if (!list || list->Style() == forms::vbComboDropDownList || list->Locked() ||
                        !list->IsShown() || !list->IsUsable() || list->ListCount() == 0)
                        continue;
                    const std::string where = std::string(row.prefix) + " " + page + " " +
                                              list->Name() + "(" + std::to_string(list->Index()) +
                                              ")";
                    if (freeText.count(list->Name())) {
                        freeMet.insert(list->Name());
                        continue;
                    }
                    SCOPED_TRACE(where);
                    walked.insert(list->Name());
                    const int shownIndex = list->ListIndex();
                    const std::string shownText = list->Text();
                    const std::size_t told = Boxes().History().size();
                    FormDriver d(*f);
                    d.EnterText(list->Name(), typed, list->Index());
                    d.Tab();
                    EXPECT_EQ(list->Text(), shownText) << "the entry shown before is back";
                    EXPECT_EQ(list->ListIndex(), shownIndex);
                    EXPECT_EQ(f->ActiveControl(), list) << "the refused list keeps the focus";
                    if (Boxes().History().size() <= told) {
                        ADD_FAILURE() << "the user is told nothing";
                        continue;
                    }
                    const std::string& prompt = Boxes().History().back().prompt;
                    EXPECT_NE(prompt.find("Choose"), std::string::npos) << prompt;
                    EXPECT_EQ(prompt.find(typed), std::string::npos) << prompt;
                }
            });
            CancelEditor(*f);
        });
    EXPECT_GE(editorsWalked, 11);
    std::string lists;
    for (const std::string& n : walked) lists += " " + n;
    std::printf("lists of entries walked:%s\n", lists.c_str());
    lists.clear();
    for (const std::string& n : freeMet) lists += " " + n;
    std::printf("and of free text:%s\n", lists.c_str());
    // The walk reaches the lists of the fields this test knows of (a tower's turn-down list
    // shows only for the methods a new tower cannot choose).
    for (const char* name : {"cboTowerControl", "cboFuelType", "cboPowerUnits"})
        EXPECT_TRUE(walked.count(name)) << name << " never reached";
}

// Every value box with a unit box beside it names its unit, in inch-pound and SI units: the
// editor of every kind the main window opens, on an item it made, on every page and after
// every option of every choice it offers (a choice brings up boxes and units of its own).
TEST_F(ListEditorsTest, EveryValueBoxOfEveryEditorNamesItsUnit) {
    Start();
    Boxes().AcceptUnscripted(true);
    state->input.UnitCaption().UnitType(0);
    const int editorsWalked =
        ForEveryEditorItem([&](const qzt::CategoryRow& row, const std::string& key, int) {
            for (const int units : {0, 1}) {
                state->input.UnitCaption().UnitType(units);
                const char* system = units == 1 ? "SI" : "IP";
                auto expectNamed = [&](forms::Form& f, const std::string& where) {
                    for (const std::string& fault : qzt::testing::ValueBoxesWithoutUnitText(f))
                        ADD_FAILURE() << system << " " << where << ": " << fault;
                };
                OnEveryPageAndChoice(row, key, expectNamed);
            }
            state->input.UnitCaption().UnitType(0);
        });
    EXPECT_GE(editorsWalked, 11);
}

// The limits the status bar shows for a ranged box are the limits it takes, in inch-pound
// and SI units: every ranged box of every page of the editor of every kind, typed its shown
// minimum and maximum (taken) and one shown digit beyond each (refused). A minimum rounded
// for display ("Minimum: 0") while a larger one is enforced fails here.
TEST_F(ListEditorsTest, EveryRangedBoxTakesTheLimitsItsStatusBarShows) {
    Start();
    Boxes().AcceptUnscripted(true);
    int pages = 0;
    const auto status = [this] { return std::string(Main().StatusBar1.Panel(1).Text); };
    state->input.UnitCaption().UnitType(0);
    const int editorsWalked =
        ForEveryEditorItem([&](const qzt::CategoryRow& row, const std::string& key, int) {
            for (const int units : {0, 1}) {
                state->input.UnitCaption().UnitType(units);
                const char* system = units == 1 ? "SI " : "IP ";
                std::set<std::string> seen;
                auto expectTaken = [&](forms::Form& f, const std::string& where) {
                    for (const std::string& fault :
                         qzt::testing::RangeHintsNotEnforced(f, status, &seen))
                        ADD_FAILURE() << system << where << ": " << fault;
                };
                pages += OnEveryPageAndChoice(row, key, expectTaken);
                std::printf("%s %s: %zu boxes at their limits\n", row.prefix, system, seen.size());
                if (std::getenv("M44_LIST_LIMITS"))
                    for (const std::string& k : seen) std::printf("  %s\n", k.c_str());
            }
            state->input.UnitCaption().UnitType(0);
        });
    EXPECT_GE(editorsWalked, 11);
    EXPECT_GT(pages, 2 * editorsWalked);
}

// OK over one refused value: for the editor of every kind the main window opens, on an item it
// made, each ranged box of each rule the editor declares (found with every page shown once,
// so that every tab's rules apply) is typed beyond its limit in an editor opened afresh, the
// editor moved to its first page and OK pressed. The editor stays open with the focus on the
// first refused field, shown (its tab and panel brought forward), and nothing is saved.
TEST_F(ListEditorsTest, EveryRangedFieldOfEveryRuleRefusedKeepsTheEditorOpenAtIt) {
    InstallEditorData();
    Start();
    MakeProject();
    Boxes().AcceptUnscripted(true);
    size_t casesRun = 0;
    const int editorsWalked = ForEveryEditorItem([&](const qzt::CategoryRow& row,
                                                     const std::string& key, int index) {
        auto openShown = [&]() -> forms::Form* {
            forms::Form* f = Open(row.prefix, key);
            if (f) qzt::testing::OnEveryPage(*f, [](const std::string&) {});
            return f;
        };
        forms::Form* f = openShown();
        ASSERT_NE(f, nullptr);
        const std::vector<qzt::testing::RuleBox> boxes = qzt::testing::RangedBoxesOfRules(*f);
        CancelEditor(*f);
        const auto before = qzt::testing::StoredDocument(*state, row.category, index);
        size_t reachedHere = 0;
        for (const qzt::testing::RuleBox& box : boxes) {
            SCOPED_TRACE(box.Where());
            f = openShown();
            ASSERT_NE(f, nullptr);
            bool reached = false;
            PickPanelOf(*f, box);
            EXPECT_EQ(qzt::testing::OkRefusedAtTheFirstRefusedField(
                          *f, box, [&] { LookAtAnotherPanel(*f, box); }, &reached),
                      "");
            reachedHere += reached ? 1 : 0;
            CancelEditor(*f);
            EXPECT_EQ(qzt::testing::DocumentDifferences(
                          before, qzt::testing::StoredDocument(*state, row.category, index)),
                      "")
                << "saved";
            ++casesRun;
        }
        std::printf("%s: %zu ranged fields of its rules, %zu refused where the user types them\n",
                    row.prefix, boxes.size(), reachedHere);
        // Every editor whose OK judges ranged boxes declares them as its rules (the schedule
        // editor's values are its grid's, the boiler's its performance table's).
        if (std::string(row.prefix) != "Sche" && std::string(row.prefix) != "Boil") {
            EXPECT_GT(reachedHere, 0u) << "no ranged field in the editor's rules";
        }
    });
    EXPECT_GE(editorsWalked, 11);
    EXPECT_GT(casesRun, 100u);
}

// A new item's defaults lie inside its own fields' limits: the editor of every kind the main
// window opens, on a new item, on every page and after every option of every choice it offers
// (a system's type and class, a plant's type, a space's floor), judges its rules as OK does,
// and no ranged box is refused the value the item gave it. The air system's equipment units
// are judged too: every equipment button its choices show opens the equipment editor, whose
// view must take the system's defaults. Only what a new unit leaves to its user (its
// capacities and powers, shown 0) may wait for the user.
TEST_F(ListEditorsTest, EveryNewItemOfEveryChoiceHoldsDefaultsItsOwnRulesTake) {
    InstallEditorData();
    Start();
    MakeProject();
    Boxes().AcceptUnscripted(true);
    int editorsWalked = 0, equipmentViews = 0, sourcesPicked = 0;
    std::set<std::string> faults;
    static constexpr const char* kSourceLists[] = {"cmbCoolingSource", "cmbHeatingSource",
                                                   "cmbPrecoolSource", "cmbPreheatSource",
                                                   "cmbTermHeatSource"};
    for (int category = qzt::kFirstCategory; category <= qzt::kLastCategory; ++category) {
        const qzt::CategoryRow* row = KindWithANewItemEditor(category);
        if (!row) continue;
        SCOPED_TRACE(row->prefix);
        ++editorsWalked;
        auto judgeEquipment = [&](forms::Form& f, const std::string& where) {
            equipmentViews += JudgeEquipmentDefaults(f, where, faults);
        };
        auto judge = [&](forms::Form& f, const std::string& where) {
            for (const std::string& fault : qzt::testing::RefusedDefaults(f))
                if (faults.insert(std::string(row->prefix) + " " + where + ": " + fault).second)
                    ADD_FAILURE() << where << ": " << fault;
            if (f.Name() == "frmSystem") judgeEquipment(f, where);
        };
        OnEveryPageAndChoice(*row, row->newKey, judge);
        if (std::string(row->prefix) != "Syst") continue;
        // Every system type of every equipment class, as a new system of it: its units.
        forms::Form* f = Open(row->prefix, row->newKey);
        ASSERT_NE(f, nullptr);
        const int classes = FormDriver(*f).Get<forms::ComboBox>("cmbEquipClass").ListCount();
        CancelEditor(*f);
        for (int c = 0; c < classes; ++c) {
            for (int t = 0;; ++t) {
                f = Open(row->prefix, row->newKey);
                ASSERT_NE(f, nullptr);
                FormDriver e(*f);
                e.SelectTab("SSTab1", 0);
                e.SelectIndex("cmbEquipClass", c);
                auto& types = e.Get<forms::ComboBox>("cmbSystemType");
                if (t >= types.ListCount()) {
                    CancelEditor(*f);
                    break;
                }
                e.SelectIndex("cmbSystemType", t);
                const std::string where =
                    e.Get<forms::ComboBox>("cmbEquipClass").List(c) + " " + types.List(t);
                judge(*f, where);
                // Every source the type offers for its units, picked as the user picks it:
                // the unit of each source starts inside its own view's limits (an air-source
                // terminal unit's design outdoor air, a water-source one's entering water).
                for (const char* source : kSourceLists) {
                    auto* list = dynamic_cast<forms::ComboBox*>(f->Find(source));
                    if (!list) continue;
                    f->BringForward(*list);
                    if (!list->IsShown() || !list->IsUsable()) continue;
                    for (int k = 0; k < list->ListCount(); ++k) {
                        f->BringForward(*list);
                        e.SelectIndex(source, k);
                        ++sourcesPicked;
                        judgeEquipment(*f, where + ", " + source + " " + list->List(k));
                    }
                }
                CancelEditor(*f);
            }
        }
    }
    EXPECT_GE(editorsWalked, 11);
    EXPECT_GT(equipmentViews, 10);
    // The five coils' source lists of every class and type (the terminal units' of types 12
    // to 17 among them).
    EXPECT_GT(sourcesPicked, 100);
}

// A system made outside its editor holds defaults its editor takes too: a system of every type
// made from the type's template as the item layer makes it (what a program that creates
// systems without the editor does: a run's own test systems, a system made for a new type),
// saved, then opened from the main window's list: every page and every equipment view takes
// what the system holds, the type's template alone having filled it.
TEST_F(ListEditorsTest, ASystemOfEveryTypeMadeFromItsTemplateHoldsDefaultsItsEditorTakes) {
    InstallEditorData();
    Start();
    MakeProject();
    Boxes().AcceptUnscripted(true);
    std::set<std::string> faults;
    int types = 0, views = 0;
    for (int type = 1; type <= items::kAirSystemTypes; ++type) {
        const std::string where =
            std::string(items::FindAirSystemType(type)->editor) + " from its template";
        SCOPED_TRACE(where);
        auto o = qzt::MakeDataObject(*state, items::catAirSystem);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        a.SetWorkFolder(state->paths.g_szProgramFolder);
        a.SetDataFileName(
            items::AirSystemTypeDefaultsFile(state->paths.g_szSystemFilePrefix, type));
        ASSERT_TRUE(a.LoadTemplate());
        a.SetWorkFolder(state->paths.g_szSystemFolder);
        a.SetDataFileName(state->paths.g_szSystemFirstFile);
        a.SetName("Template " + std::to_string(type));
        ASSERT_TRUE(qzt::SaveItem(a, items::catAirSystem));
        const std::string key = "Syst" + std::to_string(a.Index());
        qzt::CloseObjectDatabase(a);
        Driver().ClickNode("TreeView1", "Spac");  // the systems' list read again
        Driver().ClickNode("TreeView1", "Syst");
        forms::Form* f = Open("Syst", key);
        ASSERT_NE(f, nullptr);
        ++types;
        qzt::testing::OnEveryPage(*f, [&](const std::string& page) {
            for (const std::string& fault : qzt::testing::RefusedDefaults(*f))
                if (faults.insert(where + " " + page + ": " + fault).second)
                    ADD_FAILURE() << page << ": " << fault;
        });
        views += JudgeEquipmentDefaults(*f, where, faults);
        CancelEditor(*f);
    }
    EXPECT_GE(types, 17);
    // The views of the packaged units the templates give (DX, heat-pump, combustion and
    // water-loop units): ten over the seventeen types.
    EXPECT_GE(views, 10);
}

// The named rule sets of the editors that judge their pages one by one (the space's
// "ValidateSpaceTab(n)", the air system's "ValidateSystemTab(n)"): in every editor the main
// window opens that declares such sets, every rule belongs to exactly one page's set, and the
// field it judges lies on that page of the editor's tabs, so that OK, judging the pages in
// order, takes the user to the first page holding a refused field.
TEST_F(ListEditorsTest, EveryRuleOfAPageByPageEditorIsInItsPagesSet) {
    InstallEditorData();
    Start();
    MakeProject();
    Boxes().AcceptUnscripted(true);
    std::set<std::string> named;
    for (int category = qzt::kFirstCategory; category <= qzt::kLastCategory; ++category) {
        const qzt::CategoryRow* row = KindWithANewItemEditor(category);
        if (!row) continue;
        SCOPED_TRACE(row->prefix);
        forms::Form* f = Open(row->prefix, row->newKey);
        if (!f) continue;
        const std::regex page("(Validate[A-Za-z]+Tab)\\(([0-9])\\)");
        bool pageByPage = false;
        for (const auto& r : f->Rules())
            for (const std::string& set : r.sets)
                pageByPage = pageByPage || std::regex_match(set, page);
        if (pageByPage) {
            for (const auto& r : f->Rules()) {
                const std::string where =
                    r.field->Name() + "(" + std::to_string(r.field->Index()) + ")";
                int pages = 0, tab = -1;
                for (const std::string& set : r.sets) {
                    std::smatch m;
                    if (!std::regex_match(set, m, page)) continue;
                    named.insert(m[1].str());
                    ++pages;
                    tab = std::stoi(m[2].str());
                }
                EXPECT_EQ(pages, 1) << where << " belongs to " << pages << " page sets";
                // The page of SSTab1 the field lies on.
                int on = -1;
                for (const forms::Control* c = r.field; c && c->Container(); c = c->Container())
                    if (c->Container()->Name() == "SSTab1") on = c->ContainerTab();
                EXPECT_EQ(on, tab) << where;
            }
        }
        CancelEditor(*f);
    }
    EXPECT_EQ(named, (std::set<std::string>{"ValidateSpaceTab", "ValidateSystemTab"}));
}

TEST_F(ListEditorsTest, AnItemOfEveryKindSavedAsItWasMarksNothing) {
    InstallEditorData();
    Start();
    MakeProject();
    Boxes().AcceptUnscripted(true);
    // One item of every kind.
    std::map<int, std::int16_t> made;
    std::map<int, std::string> names;
    for (int c = qzt::kFirstCategory; c <= qzt::kLastCategory; ++c) {
        auto obj = qzt::MakeDataObject(*state, c);
        if (!obj) continue;
        // As its editor makes it where it can, else as its data object does.
        const qzt::CategoryRow* row = qzt::FindCategory(c);
        const std::string key = row && *row->newKey && state->plugins.editors.count(row->prefix)
                                    ? NewFromEditor(*row)
                                    : std::string();
        if (!key.empty()) {
            made[c] = static_cast<std::int16_t>(qzt::KeyIndex(key));
            ASSERT_TRUE(obj->Load(made[c]));
            names[c] = obj->Name();
        } else {
            ASSERT_TRUE(obj->New());
            names[c] = "Kept " + std::to_string(c);
            obj->SetName(names[c]);
            ASSERT_TRUE(qzt::SaveItem(*obj, c)) << c;
            made[c] = obj->Index();
        }
        qzt::CloseObjectDatabase(*obj);
    }
    ASSERT_GT(made.size(), 12u);
    // Each refers to every other it can refer to (made again before each kind: a save of an
    // item writes its link rows as the item refers).
    std::map<int, bool> referred;
    auto relink = [&] {
        for (const items::LinkTableDef& l : items::LinkTableDefs())
            Sql(IndexDb(), std::string("DELETE FROM ") + l.table);
        for (const items::LinkTableDef& l : items::LinkTableDefs()) {
            if (!made.count(l.ownerCategory) || !made.count(l.otherCategory)) continue;
            Sql(IndexDb(), std::string("INSERT INTO ") + l.table + " (" + l.ownerField + ", " +
                               l.otherField + ") VALUES (" + std::to_string(made[l.ownerCategory]) +
                               ", " + std::to_string(made[l.otherCategory]) + ")");
            referred[l.otherCategory] = true;
        }
    };
    int editorsSaved = 0, editorsOpened = 0;
    for (const auto& [category, index] : made) {
        SCOPED_TRACE(items::Category(category).indexTable);
        relink();
        ASSERT_EQ(Marks(true), 0);
        ASSERT_TRUE(SaveOf(category, index, ""));
        EXPECT_EQ(Marks(false), 0) << "loaded and saved through its data object";

        const qzt::CategoryRow* row = qzt::FindCategory(category);
        if (row && state->plugins.editors.count(row->prefix)) {
            relink();
            ASSERT_EQ(Marks(true), 0);
            const auto before = qzt::testing::StoredDocument(*state, category, index);
            const std::string key = row->prefix + std::to_string(index);
            forms::Form* f = Open(row->prefix, key);
            ASSERT_TRUE(f) << key << " opened no editor";
            ++editorsOpened;
            const qzt::testing::ChoiceMaker make = [&](const qzt::testing::Choice& c, int o) {
                return qzt::testing::MakeInEditor(ui->Host(), Main(), *f, c, o);
            };
            // The choices are found in an opening of their own (finding them tries every
            // option, and a list that showed no entry cannot be set back to none).
            const std::vector<qzt::testing::Choice> choices = qzt::testing::EveryChoice(*f, make);
            CancelEditor(*f);
            f = Open(row->prefix, key);
            ASSERT_TRUE(f) << key << " opened no editor";
            // Every choice it shows chosen again as it shows (a list's entry re-picked); a
            // choice shown only under another option would change that option first.
            for (const qzt::testing::Choice& c : choices)
                if (c.kind == qzt::testing::Choice::List && c.path.empty() &&
                    qzt::testing::ShowChoice(*f, c, make) &&
                    qzt::testing::ChosenOption(*f, c) >= 0) {
                    qzt::testing::MakeInEditor(ui->Host(), Main(), *f, c,
                                               qzt::testing::ChosenOption(*f, c));
                    ASSERT_TRUE(f->Find("cmdOK")->Enabled()) << c.Describe();
                }
            FormDriver(*f).Click("cmdOK");
            if (f->IsLoaded()) {
                // The item was made as its user makes it, with what it refers to: an editor
                // that refuses it unchanged refuses what it stored itself.
                ADD_FAILURE() << row->prefix << ": the editor refuses the item it made: "
                              << (Boxes().History().empty() ? "" : Boxes().History().back().prompt);
                FormDriver(*f).Click("cmdCancel");
            } else {
                ++editorsSaved;
                EXPECT_EQ(Marks(false), 0) << "OK in its editor with nothing changed";
                EXPECT_EQ(qzt::testing::DocumentDifferences(
                              before, qzt::testing::StoredDocument(*state, category, index)),
                          "");
            }
        }
        // A real edit marks what depends on it.
        relink();
        ASSERT_EQ(Marks(true), 0);
        ASSERT_TRUE(SaveOf(category, index, names[category] + "+"));
        if (referred[category] || items::FindResultKind(category)) {
            EXPECT_GT(Marks(false), 0) << "renamed";
        }
        ASSERT_TRUE(SaveOf(category, index, names[category]));
    }
    EXPECT_GE(editorsSaved, 11);
    EXPECT_EQ(editorsSaved, editorsOpened);
}

}  // namespace
}  // namespace m44::editors::testing
