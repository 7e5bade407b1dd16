// The second start of the program with a saved project: every answer to the project list
// gets the user into the main window at once, and the list is shown only once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/testing/MainFixture.h"
#include "platform/forms/ListView.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

class StartupChoices : public MainWindowTest {
  protected:
    // A first run that saves a project named "Office Tower", then a fresh run state.
    void SaveProject() {
        Start();
        ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
            dlg.EnterText("txtName", "Office Tower");
            dlg.Click("cmdOk");
        });
        Boxes().Expect("Project 'Office Tower' was successfully saved.", vbOK);
        FormDriver(Main()).ChooseMenu("mnuProjectSave");
    }
};

// The installation's folders moved to another disk and linked back (the program's code
// folder, the catalogue's, the projects'): the program starts into its main window without a
// word, saves a project where the link leads, and leaves no probe or staged name there.
TEST_F(StartupChoices, AnInstallationWhoseFoldersAreLinksStartsAndSaves) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> moved;
    for (const char* sub : {"QZT42/Code", "Vovize", "Projects"}) {
        const std::string link = root + "/" + sub;
        const std::string disk = base + "/other-disk/" + std::to_string(moved.size());
        fs::create_directories(base + "/other-disk");
        fs::rename(link, disk);
        ASSERT_EQ(::symlink(disk.c_str(), link.c_str()), 0) << link;
        moved.emplace_back(link, disk);
    }
    SaveProject();
    EXPECT_EQ(Main().Caption(), "QZT42 - [Office Tower]");
    for (const auto& [link, disk] : moved) {
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link))) << link;
        for (const auto& e : std::filesystem::directory_iterator(disk))
            EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
    }
    EXPECT_TRUE(std::filesystem::exists(moved.back().second + "/Office Tower/Project.mdb"));
}

TEST_F(StartupChoices, EachAnswerToTheProjectListLandsInTheMainWindowOnce) {
    struct Case {
        const char* answer;
        const char* caption;  // of the main window afterwards
    };
    SaveProject();
    for (const Case& c : {Case{"Open", "QZT42 - [Office Tower]"},
                          {"Cancel", "QZT42 - [Untitled]"},
                          {"New", "QZT42 - [Untitled]"},
                          {"Enter", "QZT42 - [Office Tower]"},
                          {"Close", "QZT42 - [Untitled]"}}) {
        SCOPED_TRACE(c.answer);
        Restart();
        int shown = 0;
        const std::string answer = c.answer;
        ui->OnModal("frmSelect", [&shown, answer](FormDriver& dlg) {
            ++shown;
            auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
            forms::ListItem* saved = list.FindItem("Office Tower");
            ASSERT_NE(saved, nullptr);
            dlg.ClickItem("lvwProjects", saved->Key());
            if (answer == "Open")
                dlg.Click("cmdOK");
            else if (answer == "Cancel")
                dlg.Click("cmdCancel");
            else if (answer == "New")
                dlg.Click("cmdNew");
            else if (answer == "Enter")
                dlg.Enter();
            else
                dlg.Close();
        });
        Start();
        EXPECT_EQ(shown, 1) << "the project list came back after the user answered it";
        EXPECT_EQ(Main().Caption(), c.caption);
        EXPECT_TRUE(Main().Enabled());
        // Another activation later (a dialog closing, the user coming back) does nothing.
        Main().RaiseActivate();
        EXPECT_EQ(shown, 1);
    }
}

}  // namespace m44::qzt::testing

namespace m44::qzt::testing {

TEST_F(StartupChoices, ADamagedProjectChosenAtStartUpLeavesAWorkingUntitledProject) {
    SaveProject();
    const std::string folder = state->PDS().Project()->JobPath();
    Restart();
    {
        std::ofstream damaged(folder + "/Project.mdb", std::ios::binary | std::ios::trunc);
        damaged << "This is not a database at all; the disk was damaged.";
    }
    ui->OnModal("frmSelect", [](FormDriver& dlg) {
        auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
        forms::ListItem* saved = list.FindItem("Office Tower");
        ASSERT_NE(saved, nullptr);
        dlg.ClickItem("lvwProjects", saved->Key());
        dlg.Click("cmdOK");
    });
    // The same box as when the project is opened from the running program: the damaged
    // file named before any of it is read.
    Boxes().Expect(
        "Project 'Office Tower' cannot be opened.  One of its data files is "
        "damaged.\r[" +
            folder + "/Project.mdb]",
        vbOK);
    Start();
    EXPECT_EQ(Main().Caption(), "QZT42 - [Untitled]");
    EXPECT_TRUE(Main().Enabled());
    // The untitled project works: a new project and its list come up.
    FormDriver(Main()).ChooseMenu("mnuProjectNew");
    EXPECT_EQ(Main().Caption(), "QZT42 - [Untitled]");
    EXPECT_GT(Main().ListView1.Count(), 0);
}

}  // namespace m44::qzt::testing
