// The chiller editor's tests: a started main window over a fresh installation with the
// translation database, the chiller types and the chiller editor registered; a stand-in for
// the plant editor; a sample chiller record.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/core/ItemObjects.h"
#include "app/editors/chiller/ChillerRecord.h"
#include "app/editors/chiller/ChillerTemplate.h"
#include "app/editors/chiller/frmChiller.h"
#include "app/editors/common/ChildEditors.h"
#include "app/input/InstallData.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/testing/TempDir.h"

#ifndef M44_INPUT_DATA_DIR
#error "the tests need the input services' source tables"
#endif

namespace m44::editors::testing {

using forms::testing::FormDriver;

// Stands in for the plant editor: records what the chiller editor reports.
class PlantDouble : public forms::Form, public IPlantChildCallbacks {
  public:
    explicit PlantDouble(forms::UiHost& host) : Form(host, "frmPlant") {}
    void ChillerDone(const std::string& n, std::int16_t i) override { calls.push_back({n, i}); }
    std::vector<std::pair<std::string, std::int16_t>> calls;
};

// A 500-ton water-cooled centrifugal chiller, 0.6 kW/ton at 44 °F / 85 °F, with a percent
// map of four condenser rows (95 .. 65 °F) and the loads 100, 75 and 50 %.
inline ChillerRecord Centrifugal(std::int16_t type = 1) {
    ChillerRecord r;
    r.ChillerType = type;
    r.FullLoadLchwt = 44;
    r.FullLoadCondenserTemp = 85;
    r.FullLoadCapacity = 500;
    r.FullLoadInput = 0.6f;
    r.FuelType = 3;
    r.EngineEfficiency = 30;
    r.SteamHeatContent = 1000;
    r.MinimumCondenserSetpoint = 65;
    r.MinimumLoad = 10;
    r.CoolerFlowRate = 1200;
    r.CoolerPressureDrop = 15;
    r.CondenserFlowRate = 1500;
    r.CondenserPressureDrop = 20;
    r.MapRows = 4;
    r.MapColumns = 4;
    r.MapLoadPoint = {999, 100, 75, 50};
    const float temps[4] = {95, 85, 75, 65};
    const float loads[4] = {100, 100, 75, 50};
    for (int row = 0; row < 4; ++row) {
        r.MapCondenserTemp[row] = temps[row];
        for (int c = 0; c < 4; ++c) {
            r.CapacityMap[row][c] = 5 * loads[c];
            r.PerformanceMap[row][c] = 0.6f + 0.01f * (1 - row) + 0.02f * c;
        }
    }
    return r;
}

class ChillerEditorTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app::BuildInstallData(M44_INPUT_DATA_DIR, root + "/QZT42/Code");
        RegisterChillerEditor(*state);
        items::BuildProgramDataDatabase(root + "/QZT42/Code/QZT42DAT.MDB");
    }
    frmChiller& Editor() const {
        auto* slot = dynamic_cast<ChillerEditorSlot*>(state->plugins.editors.at("Chil")());
        if (!slot || !slot->Current()) throw std::runtime_error("no chiller editor was opened");
        return *slot->Current();
    }
    FormDriver Ed() const { return FormDriver(Editor()); }
    void Open(const std::string& key) {
        auto d = Driver();
        d.ClickNode("TreeView1", "Chil");
        d.ClickItem("ListView1", key);
        d.DblClickItem("ListView1", key);
    }
    std::int16_t Store(const std::string& name, const ChillerRecord& rec) {
        auto obj = qzt::MakeDataObject(*state, 14);
        auto& c = dynamic_cast<items::ChillerData&>(*obj);
        EXPECT_TRUE(c.New());
        c.SetName(name);
        LoadStructToObject(rec, c);
        EXPECT_TRUE(qzt::SaveItem(c, 14)) << name;
        const std::int16_t index = c.Index();
        qzt::CloseObjectDatabase(c);
        return index;
    }
    std::unique_ptr<items::ChillerData> Stored(std::int16_t index) {
        auto obj = qzt::MakeDataObject(*state, 14);
        std::unique_ptr<items::ChillerData> c(dynamic_cast<items::ChillerData*>(obj.release()));
        EXPECT_TRUE(c->Load(index));
        qzt::CloseObjectDatabase(*c);
        return c;
    }
    void WriteDefaults(const std::vector<ChillerRecord>& records) {
        std::ofstream out(state->paths.g_szChillerDefaultsLib, std::ios::binary);
        for (const ChillerRecord& r : records) {
            const auto b = WriteChillerRecord(r);
            out.write(reinterpret_cast<const char*>(b.data()),
                      static_cast<std::streamsize>(b.size()));
        }
    }
    static std::string Bytes(const std::string& path) { return m44::testing::ReadBytes(path); }
};

// A template of chiller type `type`: 400 tons at 0.6 kW/ton with 44 F chilled water and
// 85 F condenser water, four part-load points down to 25 %.
inline ChillerTemplateRecord Template(std::int16_t type) {
    ChillerTemplateRecord t;
    t.ChillerType = type;
    t.FLLCHWT = 44;
    t.FLECWT = 85;
    t.FLCapacity = 400;
    t.FLKWperTon = 0.6f;
    t.MinECWT = 65;
    t.MinUnloading = 10;
    t.NumPoints = 4;
    t.PartLoad = {100, 75, 50, 25};
    t.ECWT = {85, 75, 65, 65};
    t.PLPower = {0.6f, 0.52f, 0.48f, 0.55f};
    return t;
}

// A template library of the types `types`, each `Template(type)`; by default the four
// water-cooled types the dialog offers.
inline void WriteTemplateLibrary(const std::string& path,
                                 std::initializer_list<std::int16_t> types = {1, 2, 3, 4}) {
    std::ofstream out(path, std::ios::binary);
    for (const std::int16_t t : types) {
        const auto b = WriteChillerTemplateBytes(Template(t));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
}

}  // namespace m44::editors::testing
