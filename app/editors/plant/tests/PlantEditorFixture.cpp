// The fixture of the plant-equipment editors' tests.
#include "app/editors/plant/tests/PlantEditorFixture.h"

#include <fstream>
#include <sstream>

#include "app/core/ItemObjects.h"
#include "app/editors/plant/PlantEditors.h"
#include "app/editors/plant/frmBoiler.h"
#include "app/editors/plant/frmClgTowers.h"
#include "app/input/InstallData.h"
#include "app/input/UnitServices.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/testing/TempDir.h"

#ifndef M44_ITEMS_DATA_DIR
#error "the tests need the items' source tables"
#endif
#ifndef M44_INPUT_DATA_DIR
#error "the tests need the input services' source tables"
#endif

namespace m44::editors::testing {

void PlantEditorTest::SetUp() {
    // The base set-up comes first because the steps below use its root folder and its program
    // state.
    MainWindowTest::SetUp();
    // The installation's translation database, as the program lays it out.
    app::BuildInstallData(M44_INPUT_DATA_DIR, root + "/QZT42/Code");
    // The rest of the fixture looks up "ClgT" and "Boil" in state->plugins.editors with at(),
    // which throws for a prefix that has no entry.
    RegisterPlantEditors(*state);
    // The program data database with its fluid tables, as the installation writes it.
    items::BuildProgramDataDatabase(root + "/QZT42/Code/QZT42DAT.MDB",
                                    M44_ITEMS_DATA_DIR "/fluid_properties.csv");
}

void PlantEditorTest::OpenFromList(const std::string& node, const std::string& key) {
    auto d = Driver();
    d.ClickNode("TreeView1", node);
    d.ClickItem("ListView1", key);
    d.DblClickItem("ListView1", key);
}

void PlantEditorTest::TearDown() {
    // Without a program state there are no editors to look up, so only the base tear-down runs.
    if (state) {
        // Current() is null when no tower editor was opened, and a form already closed by its test
        // is no longer loaded; both are passed over.
        if (auto* t = dynamic_cast<TowerEditorSlot*>(state->plugins.editors.at("ClgT")()))
            if (t->Current() && t->Current()->IsLoaded()) t->Current()->Unload();
        if (auto* b = dynamic_cast<BoilerEditorSlot*>(state->plugins.editors.at("Boil")()))
            if (b->Current() && b->Current()->IsLoaded()) b->Current()->Unload();
    }
    MainWindowTest::TearDown();
}

// Finds the form through the registered slot, the same one OpenAsChild and the main window open it
// in. IsLoaded is not checked, so a test can still ask a closed form whether it closed; only a
// form that was never opened throws.
frmClgTowers& PlantEditorTest::Tower() const {
    auto* slot = dynamic_cast<TowerEditorSlot*>(state->plugins.editors.at("ClgT")());
    if (!slot || !slot->Current()) throw std::runtime_error("no tower editor was opened");
    return *slot->Current();
}

frmBoiler& PlantEditorTest::Boiler() const {
    auto* slot = dynamic_cast<BoilerEditorSlot*>(state->plugins.editors.at("Boil")());
    if (!slot || !slot->Current()) throw std::runtime_error("no boiler editor was opened");
    return *slot->Current();
}

// Each call wraps the form that is current at that moment, and throws as Tower() does when there
// is none.
forms::testing::FormDriver PlantEditorTest::TowerDriver() const {
    return forms::testing::FormDriver(Tower());
}

forms::testing::FormDriver PlantEditorTest::BoilerDriver() const {
    return forms::testing::FormDriver(Boiler());
}

void PlantEditorTest::OpenAsChild(const std::string& prefix, forms::Form& opener, long index) {
    qzt::IItemEditor* ed = state->plugins.editors.at(prefix)();
    ed->SetParentForm(&opener);
    ed->Edit(index, nullptr);
}

// Saves a tower without going through an editor and returns its index. The EXPECT checks do not
// stop the function, so after a failed save the test is marked failed but still receives an index.
std::int16_t PlantEditorTest::AddTower(const std::string& name,
                                       const std::function<void(items::TowerData&)>& fill) {
    // 15 is the item kind of a tower and 16 that of a boiler; the same number has to go to
    // MakeDataObject and SaveItem.
    auto obj = qzt::MakeDataObject(*state, 15);
    auto& t = dynamic_cast<items::TowerData&>(*obj);
    EXPECT_TRUE(t.New());
    t.SetName(name);
    // Runs after New and SetName, so it can replace a default or even the name: a fill that sets
    // the condenser water flow to 900 stores 900. An empty function is skipped.
    if (fill) fill(t);
    EXPECT_TRUE(qzt::SaveItem(t, 15)) << name;
    const std::int16_t index = t.Index();
    qzt::CloseObjectDatabase(t);
    return index;
}

std::int16_t PlantEditorTest::AddBoiler(const std::string& name,
                                        const std::function<void(items::BoilerData&)>& fill) {
    auto obj = qzt::MakeDataObject(*state, 16);
    auto& b = dynamic_cast<items::BoilerData&>(*obj);
    EXPECT_TRUE(b.New());
    b.SetName(name);
    if (fill) fill(b);
    EXPECT_TRUE(qzt::SaveItem(b, 16)) << name;
    const std::int16_t index = b.Index();
    qzt::CloseObjectDatabase(b);
    return index;
}

// Loads into a new object, so a test compares what was stored and not what an editor still holds
// in memory.
std::unique_ptr<items::TowerData> PlantEditorTest::StoredTower(std::int16_t index) {
    auto obj = qzt::MakeDataObject(*state, 15);
    // release() moves ownership from the general pointer to the typed one, which the caller then
    // receives.
    std::unique_ptr<items::TowerData> t(dynamic_cast<items::TowerData*>(obj.release()));
    EXPECT_TRUE(t->Load(index));
    qzt::CloseObjectDatabase(*t);
    return t;
}

std::unique_ptr<items::BoilerData> PlantEditorTest::StoredBoiler(std::int16_t index) {
    auto obj = qzt::MakeDataObject(*state, 16);
    std::unique_ptr<items::BoilerData> b(dynamic_cast<items::BoilerData*>(obj.release()));
    EXPECT_TRUE(b->Load(index));
    qzt::CloseObjectDatabase(*b);
    return b;
}

// The setting lasts until the next call, so a test that switches to SI switches back itself where
// it needs inch-pound again.
void PlantEditorTest::UnitSystem(int system) { state->input.UnitCaption().UnitType(system); }

std::string PlantEditorTest::Bytes(const std::string& path) {
    return m44::testing::ReadBytes(path);
}

}  // namespace m44::editors::testing
