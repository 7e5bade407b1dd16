// The fixture of the space editor's tests.
#include "app/editors/tests/SpaceEditorFixture.h"

#include <fstream>
#include <sstream>

#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/input/InstallData.h"
#include "app/input/Lists.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/testing/TempDir.h"

#ifndef M44_INPUT_DATA_DIR
#error "the tests need the input services' source tables"
#endif

namespace m44::editors::testing {

void SpaceEditorTest::SetUp() {
    MainWindowTest::SetUp();
    // The installation's ventilation standards, as the program lays them out.
    app::BuildInstallData(M44_INPUT_DATA_DIR, root + "/QZT42/Code");
    Register();
}

void SpaceEditorTest::Register() {
    RegisterEditors(*state);
    slot = dynamic_cast<SpaceEditorSlot*>(state->plugins.editors.at("Spac")());
    children.clear();
    for (const char* prefix : {"Wall", "Roof", "Wind", "Door", "Shad", "Sche"}) {
        auto child = std::make_shared<ChildEditorDouble>();
        children[prefix] = child;
        state->plugins.editors[prefix] = [child] { return child.get(); };
    }
}

frmSpace& SpaceEditorTest::OpenFromList(const std::string& key) {
    auto d = Driver();
    d.ClickNode("TreeView1", "Spac");
    d.ClickItem("ListView1", key);
    d.DblClickItem("ListView1", key);
    return Editor();
}

frmSpace& SpaceEditorTest::Editor() const {
    if (!slot || !slot->Current()) throw std::runtime_error("no space editor was opened");
    return *slot->Current();
}

std::int16_t SpaceEditorTest::AddItem(int category, const std::string& name,
                                      const std::function<void(items::InputDataObject&)>& fill) {
    return MakeNamedItem(category, name, fill);
}

std::int16_t SpaceEditorTest::AddSchedule(const std::string& name, std::int16_t type) {
    const std::int16_t i = AddItem(8, name, [type](items::InputDataObject& o) {
        auto& sc = dynamic_cast<items::ScheduleData&>(o);
        // Hourly values every type allows (a fan schedule holds -1 to 1).
        for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
            for (int h = 0; h < 24; ++h) sc.SetHourlyValue(p, h, 1);
        sc.SetScheduleType(KindFromStored<ScheduleKind>(type));
    });
    // The editors read schedule types from the cache the main program keeps.
    app::GetScheduleType(state->input, 0, {}, true);
    return i;
}

std::int16_t SpaceEditorTest::AddWindow(const std::string& name, float width, float height) {
    return AddItem(11, name, [=](items::InputDataObject& o) {
        auto& w = dynamic_cast<items::WindowData&>(o);
        w.SetWidth(width);
        w.SetHeight(height);
    });
}

std::int16_t SpaceEditorTest::AddDoor(const std::string& name, float area) {
    return AddItem(12, name, [=](items::InputDataObject& o) {
        dynamic_cast<items::DoorData&>(o).SetGrossArea(area);
    });
}

std::unique_ptr<items::SpaceData> SpaceEditorTest::Stored(std::int16_t index) {
    auto obj = qzt::MakeDataObject(*state, 3);
    std::unique_ptr<items::SpaceData> space(dynamic_cast<items::SpaceData*>(obj.release()));
    EXPECT_TRUE(space->Load(index));
    qzt::CloseObjectDatabase(*space);
    return space;
}

std::string SpaceEditorTest::Bytes(const std::string& path) {
    return m44::testing::ReadBytes(path);
}

}  // namespace m44::editors::testing
