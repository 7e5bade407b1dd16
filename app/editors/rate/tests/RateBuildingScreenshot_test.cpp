// The rate and building editors shown by the Qt view offscreen, every tab saved as PNG
// (QZT42_RATE_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/editors/building/frmBuilding.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "app/editors/tests/qt/QtShot.h"
#include "app/input/InstallData.h"
#include "app/testing/MainFixture.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/RateData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

namespace m44::editors::testing {

class QtRateBuilding : public qzt::testing::MainWindowTest {
  protected:
    // The program started with the Qt view on the installation's data, its rate editor in.
    void StartWithRates() {
        forms::qt::InstallQtView(ui->Host());
        controls::qt::RegisterPintoraView();
        Start();
        app::BuildInstallData(M44_INPUT_DATA_DIR, root + "/QZT42/Code");
        RegisterRateEditor(*state);
    }
    // A saved complex electric rate of three energy rows (1,000 and 2,000 kWh blocks, then the
    // rest, at 0.1 each), with what `more` adds; its index in `index`.
    void SaveBlockRate(const std::string& name, std::int16_t& index,
                       const std::function<void(items::RateData&)>& more = {}) {
        auto obj = qzt::MakeDataObject(*state, items::catElectricRate);
        auto& r = dynamic_cast<items::RateData&>(*obj);
        ASSERT_TRUE(r.New());
        r.SetName(name);
        r.SetRateType(m44::RateType::Complex);
        for (int i = 1; i <= 3; ++i) {
            r.SetEnergyChargeUsed(true, i);
            r.SetEnergyBlockSize(i == 3 ? 9999999.0 : 1000.0 * i, i);
            r.SetEnergyPrice(0.1, i);
            r.SetEnergyBlockUnits(m44::EnergyBlockUnits::EnergyUnits, i);
        }
        if (more) more(r);
        ASSERT_TRUE(qzt::SaveItem(r, items::catElectricRate));
        index = r.Index();
        qzt::CloseObjectDatabase(r);
    }
    // The rate editor opened from the main window on the stored rate.
    frmUtilityRate& EditRate(std::int16_t index) {
        qzt::IItemEditor* rates = state->plugins.editors.at("Elec")();
        rates->SetFormType(0);
        rates->SetParentForm(&Main());
        rates->Edit(index, nullptr);
        return *dynamic_cast<RateEditorSlot*>(rates)->Current();
    }
    void Shot(forms::Form& ed, const std::string& name) {
        SaveShot(ui->Host(), ed, "QZT42_RATE_SCREENSHOTS", base, name, 600, 400);
    }
};

TEST_F(QtRateBuilding, EveryTabRenders) {
    ASSERT_NO_FATAL_FAILURE(StartWithRates());
    RegisterBuildingEditor(*state);
    // A complex electric rate with three energy rows and one demand row.
    std::int16_t index = 0;
    ASSERT_NO_FATAL_FAILURE(SaveBlockRate("Tariff", index, [](items::RateData& r) {
        r.SetDemandChargeUsed(true, 1);
        r.SetDemandBlockSize(9999999.0, 1);
    }));
    auto& rateEd = EditRate(index);
    forms::testing::FormDriver re(rateEd);
    for (int t = 0; t < 4; ++t) {
        re.SelectTab("SSTab1", t);
        Shot(rateEd, "rate_tab" + std::to_string(t));
    }
    re.Click("cmdCancel");

    qzt::IItemEditor* buildings = state->plugins.editors.at("Buil")();
    buildings->SetParentForm(&Main());
    buildings->Edit(0, nullptr);
    auto& bldEd = *dynamic_cast<BuildingEditorSlot*>(buildings)->Current();
    forms::testing::FormDriver be(bldEd);
    for (int t = 0; t < 4; ++t) {
        be.SelectTab("SSTab1", t);
        if (t == 2) be.Check("chkMEUsed", true, 0);
        Shot(bldEd, "building_tab" + std::to_string(t));
    }
    be.Click("cmdCancel");
}

// Prices typed with the keys into the boxes of rows 2 and 3 of the energy table, as the
// window shows them (rows below the first are made when the tab is entered), each left with
// Tab or by a click on another box: the rate saved holds every one.
TEST_F(QtRateBuilding, PricesTypedIntoEveryRowOfTheWindowAreSaved) {
    ASSERT_NO_FATAL_FAILURE(StartWithRates());
    std::int16_t index = 0;
    ASSERT_NO_FATAL_FAILURE(SaveBlockRate("Blocks", index));
    auto& ed = EditRate(index);
    forms::testing::FormDriver d(ed);
    d.SelectTab("SSTab1", 1);
    auto settle = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    settle();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), ed));
    ASSERT_TRUE(win);
    win->FlushNow();
    auto edit = [&](int row) {
        forms::qt::ControlView* v = win->ViewOf(ed.Find("csuPrice", row));
        return v ? qobject_cast<QLineEdit*>(v->widget()) : nullptr;
    };
    const char* typed[] = {"0.18", "0.08", "0.05"};
    for (int row = 0; row < 3; ++row) {
        QLineEdit* box = edit(row);
        ASSERT_TRUE(box) << row;
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
        box->selectAll();
        QTest::keyClicks(box, typed[row]);
        settle();
        if (row == 1) {
            QTest::keyClick(box, Qt::Key_Tab);
        } else {
            QLineEdit* other = edit((row + 1) % 3);
            ASSERT_TRUE(other);
            QTest::mouseClick(other, Qt::LeftButton);
        }
        settle();
        EXPECT_EQ(box->text().toStdString(), Format(ParseNumber(typed[row]), "###0.00000"))
            << "left, the box shows the typed price in its format, row " << row + 1;
    }
    d.Click("cmdOK");
    settle();
    auto back = qzt::MakeDataObject(*state, items::catElectricRate);
    auto& b = dynamic_cast<items::RateData&>(*back);
    b.SetRateKind(m44::RateKind::Electric);
    ASSERT_TRUE(b.Load(index));
    qzt::CloseObjectDatabase(b);
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(b.EnergyPrice(row + 1), ParseNumber(typed[row]), 1e-9) << row + 1;
}

}  // namespace m44::editors::testing
