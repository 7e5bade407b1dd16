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

// Projects of a catalogue that the tests then damage.
class DamagedCatalogue : public MainWindowTest {};

TEST_F(DamagedCatalogue, OpeningTheDamagedProjectKeepsTheOpenOne) {
    Start();
    SaveProjectAs("Broken");
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Good");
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
