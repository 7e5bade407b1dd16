// The plant-equipment editors' tests: a started main window over a fresh installation with
// the translation database, these editors registered, and openers standing in for the plant
// and equipment data editors that record the callbacks they receive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/common/ChildEditors.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/testing/FormDriver.h"

namespace m44::items {
class InputDataObject;
class TowerData;
class BoilerData;
}  // namespace m44::items

namespace m44::editors {
class frmClgTowers;
class frmBoiler;
}  // namespace m44::editors

namespace m44::editors::testing {

// Stands in for the plant editor (modeless children) or the equipment data editor (modal
// children, a data view): records every done-callback as "Kind(name,index)".
class OpenerDouble : public forms::Form, public IPlantChildCallbacks {
  public:
    OpenerDouble(forms::UiHost& host, bool equipment, int view)
        : Form(host, equipment ? "frmEquipment" : "frmPlant"), equipment_(equipment), view_(view) {}
    void TowerDone(const std::string& n, std::int16_t i) override { Log("TowerDone", n, i); }
    void BoilerDone(const std::string& n, std::int16_t i) override { Log("BoilerDone", n, i); }
    void WCVPACClgTowerDone(const std::string& n, std::int16_t i) override {
        Log("WCVPACClgTowerDone", n, i);
    }
    void WSHPClgTowerDone(const std::string& n, std::int16_t i) override {
        Log("WSHPClgTowerDone", n, i);
    }
    void WSHPAuxBoilerDone(const std::string& n, std::int16_t i) override {
        Log("WSHPAuxBoilerDone", n, i);
    }
    int ActiveDataView() const override { return view_; }
    bool OpensChildrenModally() const override { return equipment_; }
    std::vector<std::string> calls;

  private:
    void Log(const char* kind, const std::string& n, std::int16_t i) {
        calls.push_back(std::string(kind) + "(" + n + "," + std::to_string(i) + ")");
    }
    bool equipment_;
    int view_;
};

class PlantEditorTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override;
    // A tower or boiler editor a test leaves open goes before the main window that opened it.
    void TearDown() override;
    // Opens an editor from the main window's list: tree node "ClgT" or "Boil", row key
    // ("ClgTwrNew", "BoilerNew" or the prefix and index).
    void OpenFromList(const std::string& node, const std::string& key);
    frmClgTowers& Tower() const;
    frmBoiler& Boiler() const;
    forms::testing::FormDriver TowerDriver() const;
    forms::testing::FormDriver BoilerDriver() const;
    // Opens the editor of `prefix` as another editor does: parent set, then Edit.
    void OpenAsChild(const std::string& prefix, forms::Form& opener, long index);
    std::int16_t AddTower(const std::string& name,
                          const std::function<void(items::TowerData&)>& fill = {});
    std::int16_t AddBoiler(const std::string& name,
                           const std::function<void(items::BoilerData&)>& fill = {});
    std::unique_ptr<items::TowerData> StoredTower(std::int16_t index);
    std::unique_ptr<items::BoilerData> StoredBoiler(std::int16_t index);
    // Switches the program's unit system (0 inch-pound, 1 SI).
    void UnitSystem(int system);
    static std::string Bytes(const std::string& path);
};

}  // namespace m44::editors::testing
