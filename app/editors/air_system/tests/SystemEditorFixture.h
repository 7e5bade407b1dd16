// The air-system editor's test fixture: a started main window whose installation has the
// type-default files, the editors of this library registered, and helpers to open the
// editor from the list, add schedules and read stored systems back.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/ItemObjects.h"
#include "app/editors/Editors.h"
#include "app/editors/air_system/SystemEditorSlot.h"
#include "app/input/Lists.h"
#include "app/setup/InstallationStep.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::editors::testing {

using forms::testing::FormDriver;

// Stands in for the schedule editor: records the index of every opening.
class ScheduleEditorDouble : public qzt::IItemEditor {
  public:
    void SetParentForm(forms::Form*) override {}
    void Edit(long index, std::unique_ptr<items::InputDataObject>) override {
        opened.push_back(index);
    }
    std::vector<long> opened;
};

class SystemEditorTest : public qzt::testing::MainWindowTest {
  protected:
    void TearDown() override {
        // The editor still open goes before the program state it works on.
        if (slot && slot->Current() && slot->Current()->IsLoaded()) slot->Current()->Unload();
        slot.reset();
        MainWindowTest::TearDown();
    }
    // The tab-1 tests work the editor without its zone tabs, whose checks on OK would ask
    // for named zones with spaces first; the zone tests ask for them.
    void Register(bool zoneTabs = false) {
        // The program lays out the type-default files at start-up; the test root is copied
        // from an installation without them.
        const auto sources = qzt::DefaultInstallationSources();
        items::BuildAirSystemTypeDefaults(sources.itemsData + "/airsystem_types.csv",
                                          state->paths.g_szProgramFolder, "QZT42A");
        RegisterEditors(*state);
        slot = RegisterSystemEditor(*state);
        if (!zoneTabs) slot->zoneTabs = nullptr;
    }
    frmSystem& Open(const std::string& key) {
        auto d = Driver();
        d.ClickNode("TreeView1", "Syst");
        d.ClickItem("ListView1", key);
        d.DblClickItem("ListView1", key);
        return *slot->Current();
    }
    FormDriver Ed() { return FormDriver(*slot->Current()); }
    // A schedule of `type` (0 fractional, 1 fan/thermostat) in the project.
    std::int16_t AddSchedule(const std::string& name, std::int16_t type) {
        auto o = qzt::MakeDataObject(*state, 8);
        EXPECT_TRUE(o->New());
        o->SetName(name);
        auto& sc = dynamic_cast<items::ScheduleData&>(*o);
        for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
            for (int h = 0; h < 24; ++h) sc.SetHourlyValue(p, h, 1);
        sc.SetScheduleType(KindFromStored<ScheduleKind>(type));
        EXPECT_TRUE(qzt::SaveItem(*o, 8));
        const std::int16_t index = o->Index();
        qzt::CloseObjectDatabase(*o);
        app::GetScheduleType(state->input, 0, {}, true);
        return index;
    }
    // A space of the project, saved with its default data.
    std::int16_t AddSpace(const std::string& name) {
        auto o = qzt::MakeDataObject(*state, 3);
        EXPECT_TRUE(o->New());
        o->SetName(name);
        EXPECT_TRUE(qzt::SaveItem(*o, 3));
        const std::int16_t index = o->Index();
        qzt::CloseObjectDatabase(*o);
        return index;
    }
    std::unique_ptr<items::AirSystemData> Stored(std::int16_t index) {
        auto o = qzt::MakeDataObject(*state, 4);
        auto* a = dynamic_cast<items::AirSystemData*>(o.get());
        o.release();
        std::unique_ptr<items::AirSystemData> sys(a);
        sys->SetLoadParts(items::aspEditor);
        EXPECT_TRUE(sys->Load(index));
        return sys;
    }
    // The data file that holds system `index`.
    std::string DataFile(std::int16_t index) const {
        return state->paths.g_szSystemFolder + "/" + state->paths.g_szSystemFilePrefix +
               (index < 10 ? "0" : "") + std::to_string(index) + ".DAT";
    }
    // System `index` reopened, every tab it shows visited, OK, twice: the inputs stay as they
    // were (the save marks the system changed), and at the second save the record stays as
    // it is, flags and all. `name`, when given, is the name the editor shows.
    void ExpectReopenedUnchanged(std::int16_t index, const std::string& what,
                                 const std::string& name = {}) {
        const std::string file = DataFile(index);
        auto reopenOk = [&] {
            frmSystem& again = Open("Syst" + std::to_string(index));
            FormDriver a = Ed();
            if (!name.empty()) {
                EXPECT_EQ(a.Text("txtName"), name);
            }
            for (int t = 1; t <= 4; ++t)
                if (again.SSTab1->TabEnabled(t) && again.SSTab1->TabVisible(t))
                    a.SelectTab("SSTab1", t);
            a.Click("cmdOK");
            return !again.IsLoaded();
        };
        const std::string made = StoredDoc(file, index);
        ASSERT_TRUE(reopenOk()) << what;
        const std::string before = StoredDoc(file, index);
        EXPECT_EQ(Where(InputsOf(before), InputsOf(made)), "")
            << what << " changed without an edit";
        ASSERT_TRUE(reopenOk()) << what;
        EXPECT_EQ(Where(StoredDoc(file, index), before), "")
            << what << " changed at its second save without an edit";
    }
    // "" when equal, else both texts around the first difference.
    static std::string Where(const std::string& a, const std::string& b) {
        if (a == b) return "";
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        const size_t from = i > 80 ? i - 80 : 0;
        return "now ..." + a.substr(from, 160) + "\nwas ..." + b.substr(from, 160);
    }
    // The stored name and document of item `index` of a data file (SQLite rewrites its
    // header's change counter on every save, so the record is what stays identical).
    static std::string StoredDoc(const std::string& path, int index) {
        auto d = db::OpenDatabase(path);
        db::SqlStatement q(*d, "SELECT szName, doc FROM M44Items WHERE nIndex = ?");
        q.Bind(1, db::Value(index));
        return q.Step() ? q.Text(0) + "\n" + q.Text(1) : std::string();
    }
    // A stored record with its changed flags cleared: what the user typed, not whether it
    // was saved again.
    static std::string InputsOf(std::string doc) {
        for (const char* key : {"\"DesignChanged\":true", "\"SimulationChanged\":true"})
            for (size_t at = doc.find(key); at != std::string::npos; at = doc.find(key, at)) {
                const size_t value = doc.find(':', at) + 1;
                doc.replace(value, 4, "false");
            }
        return doc;
    }
    static std::string Bytes(const std::string& path) { return m44::testing::ReadBytes(path); }
    std::shared_ptr<SystemEditorSlot> slot;
};

}  // namespace m44::editors::testing
