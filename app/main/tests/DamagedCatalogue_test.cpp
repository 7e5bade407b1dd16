// A catalogue copied, restored or written by another version may hold a Job row whose lJobID
// is no Long: opening that project from the recent list or from Open Project shows one
// message, the program goes on, and the project that was open stays open.
#include <gtest/gtest.h>

#include "app/testing/MainFixture.h"
#include "platform/forms/ListView.h"
#include "platform/forms/testing/FormDriver.h"

namespace m44::qzt::testing {
namespace {

using forms::testing::FormDriver;

class DamagedCatalogue : public MainWindowTest {
  protected:
    void SaveAs(const std::string& name) {
        ui->OnModal("frmSaveProjectAs", [name](FormDriver& dlg) {
            dlg.EnterText("txtName", name);
            dlg.Click("cmdOk");
        });
        Boxes().Expect("Project '" + name + "' was successfully saved.", vbOK);
        Driver().ChooseMenu("mnuProjectSave");
    }
    // The recent-list entry naming `name`.
    int RecentEntry(const std::string& name) {
        FormDriver d = Driver();
        for (int i = 0; i < 4; ++i)
            if (d.Visible("mnuRecentProject", i) &&
                d.Caption("mnuRecentProject", i).find(name) != std::string::npos)
                return i;
        ADD_FAILURE() << name << " is not on the recent list";
        return 0;
    }
};

TEST_F(DamagedCatalogue, OpeningTheDamagedProjectKeepsTheOpenOne) {
    Start();
    SaveAs("Broken");
    Driver().ChooseMenu("mnuProjectNew");
    SaveAs("Good");
    const std::string message = "The catalogue entry of this project is damaged.  [Broken]";
    for (const char* damage : {"'text'", "1099511627776"}) {
        SCOPED_TRACE(damage);
        Sql(catalogue,
            std::string("UPDATE Job SET lJobID = ") + damage + " WHERE sJobName = 'Broken'");

        const size_t before = Boxes().History().size();
        Boxes().Expect(message, vbOK);
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Broken"));
        EXPECT_EQ(Boxes().History().size(), before + 1) << "one message";
        EXPECT_EQ(Main().Caption(), "QZT42 - [Good]");

        ui->OnModal("frmSelect", [](FormDriver& dlg) {
            // Its id no longer matches its program row: it is listed among all projects.
            dlg.SelectIndex("cboInstalledApps", 0);
            auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
            forms::ListItem* broken = list.FindItem("Broken");
            ASSERT_NE(broken, nullptr) << "the damaged project is still listed";
            dlg.ClickItem("lvwProjects", broken->Key());
            dlg.Click("cmdOK");
        });
        Boxes().Expect(message, vbOK);
        Driver().ChooseMenu("mnuProjectOpen");
        EXPECT_EQ(Boxes().History().size(), before + 2) << "one message";
        EXPECT_EQ(Main().Caption(), "QZT42 - [Good]");
        // The program goes on with the open project.
        Driver().ClickNode("TreeView1", "Spac");
        EXPECT_TRUE(Main().Visible());
    }
}

}  // namespace
}  // namespace m44::qzt::testing
