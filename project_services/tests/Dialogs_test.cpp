// The project dialogs worked headless: the list with a lost project (remove, find and
// reconnect, find and add), the folder picker's refusals and new folder, the properties
// dialog's cancel, and the list service for outside programs.
#include <filesystem>
#include <fstream>

#include "project_services/clsDLLInfo.h"
#include "project_services/clsProjects.h"
#include "project_services/dialogs/frmFolder.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

class Dialogs : public InstalledRoot {
  protected:
    std::string Save(const std::string& name) { return SaveAsNew(*pds, name); }
};

TEST_F(Dialogs, LostProjectIsRemovedFromTheList) {
    StartServer();
    std::string gone = Save("Gone");
    Save("Here");
    ASSERT_TRUE(pds->CloseCurrentProject());
    fs::remove_all(gone);
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.ListContents("lvwProjects").size(), 2u);
        d.ClickItem("lvwProjects", "K0");  // "Gone"
        d.Click("cmdOK");
        EXPECT_TRUE(d.Visible("cmdOK")) << "a lost project is not returned";
        EXPECT_EQ(d.ListContents("lvwProjects").size(), 1u) << "the list is read again";
        d.Click("cmdCancel");
    });
    ui->OnModal("frmProjectNotFound", [](FormDriver& d) {
        EXPECT_NE(d.Caption("lblCustomMsg").find("its project folder no longer exists"),
                  std::string::npos);
        EXPECT_EQ(d.Caption("lblProjectName"), "Gone");
        d.Click("cmdRemove");
    });
    ui->Boxes().Expect("Project [Gone] has been removed from the projects list.", vbOK);
    EXPECT_EQ(pds->ProjectOpen(), RETURN_USER_CANCEL);
    EXPECT_EQ(Query(Catalog(), "SELECT group_concat(sJobName) FROM Job"), "Here");
}

TEST_F(Dialogs, MovedProjectIsFoundAndReconnected) {
    StartServer();
    std::string before = Save("Moved");
    ASSERT_TRUE(pds->CloseCurrentProject());
    const std::string after = root + "/Projects/Elsewhere/Moved";
    fs::create_directories(root + "/Projects/Elsewhere");
    fs::rename(before, after);
    ui->OnModal("frmSelect", [](FormDriver& d) {
        d.Click("cmdOK");  // not found; reconnected through the search
        EXPECT_TRUE(d.Visible("cmdOK")) << "the list stays open until the user picks again";
        d.Click("cmdOK");
    });
    ui->OnModal("frmProjectNotFound", [](FormDriver& d) { d.Click("cmdFind"); });
    ui->OnModal("frmProjectSearch", [&](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmProjectSearch"), "Find Project");
        EXPECT_EQ(d.Caption("cmdOK"), "Reconnect");
        EXPECT_FALSE(d.Enabled("cmdOK"));
        d.Click("cmdSearch");
        EXPECT_TRUE(d.Enabled("cmdOK")) << "a single result is ticked at once";
        d.Click("cmdOK");
    });
    ui->Boxes().Expect("[1] project was reconnected to the projects list.", vbOK);
    ASSERT_EQ(pds->ProjectOpen(), RETURN_OK);
    EXPECT_EQ(pds->Project()->JobPath(), after);
    EXPECT_EQ(Query(Catalog(), "SELECT sJobPath FROM Job"), after);
    EXPECT_EQ(Query(Catalog(), "SELECT sPdsg FROM JobUsage"), "QZT42");
}

TEST_F(Dialogs, FindAllAddsProjectsNotInTheList) {
    StartServer();
    Save("Mine");
    const std::string theirs = root + "/Projects/Colleague";
    fs::create_directories(theirs);
    std::ofstream(theirs + "/PROJECT.K4J")
        << "[Project]\r\nProject Name=Their Project\r\n[Application "
           "Data]\r\nQZT42=x\r\nABC12=y\r\n";
    ui->OnModal("frmSelect", [](FormDriver& d) {
        d.Click("cmdFind");
        EXPECT_EQ(d.ListContents("lvwProjects").size(), 2u);
        d.Click("cmdCancel");
    });
    ui->OnModal("frmProjectSearch", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmProjectSearch"), "Find All Projects");
        EXPECT_FALSE(d.Visible("fraProject"));
        d.Click("cmdSearch");
        d.Click("cmdOK");
    });
    ui->Boxes().Expect("[1] projects were added to the projects list.", vbOK);
    std::string n, f;
    long id = 0;
    EXPECT_EQ(pds->SelectProject(n, f, id), RETURN_USER_CANCEL);
    EXPECT_EQ(Query(Catalog(), "SELECT sJobPath FROM Job WHERE sJobName = 'Their Project'"),
              theirs);
    EXPECT_EQ(Query(Catalog(),
                    "SELECT group_concat(sPdsg) FROM JobUsage WHERE lJobID = (SELECT lJobID FROM "
                    "Job WHERE sJobName = 'Their Project')"),
              "QZT42,ABC12");
}

TEST_F(Dialogs, FolderPickerRefusalsAndNewFolder) {
    StartServer();
    const std::string projects = root + "/Projects";
    std::string longName(240, 'x');
    frmFolder dlg(ui->Host(), *st);
    dlg.Load();
    dlg.Mode(SAVE_MODE);
    dlg.InitialFolder(projects);
    ui->OnModal("frmFolder", [&](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmFolder"), "Save Project As");
        EXPECT_EQ(d.Text("txtProjectFolder"), projects);
        d.Click("cmdOk");  // the default projects folder itself is refused
        d.Click("cmdNewFolder");
        EXPECT_EQ(d.Text("txtProjectFolder"), projects + "/Hall");
        d.Click("cmdOk");
    });
    ui->OnModal("frmNew", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmNew"), "New Folder Name");
        d.EnterText("txtName", "Hall");
        d.Click("cmdOk");
    });
    ui->Boxes().Expect("This folder is restricted.", vbOK);
    dlg.Show(forms::vbModal);
    EXPECT_TRUE(dlg.OKButtonPressed());
    EXPECT_EQ(dlg.SelectedFolder(), projects + "/Hall");
    EXPECT_TRUE(fs::is_directory(projects + "/Hall"));
    dlg.Unload();
    struct Case {
        std::string folder;
        const char* message;
    };
    for (const Case& c : {Case{"", "There is no folder selected."},
                          Case{"/" + longName, "The project path is too long."},
                          Case{projects + "/Nope", "Folder was not found."}}) {
        frmFolder f(ui->Host(), *st);
        f.Load();
        f.InitialFolder(c.folder);
        ui->Boxes().Expect(c.message, vbOK);
        EXPECT_FALSE(f.ValidateProjectPath());
    }
}

// A single click on any entry of the folder list (an ancestor of the folder shown or one
// of its sub-folders) makes it the selected path, and OK takes that folder: a highlighted
// folder that OK ignored would save into the one opened last.
TEST_F(Dialogs, ASingleClickOnAFolderSelectsIt) {
    StartServer();
    const std::string start = root + "/Projects/Pick";
    for (const char* sub : {"Alpha", "Beta", "Gamma"}) fs::create_directories(start + "/" + sub);
    forms::DirListBox probe("probe");
    probe.Path(start);
    int ancestors = 0;
    for (fs::path p = probe.Path(); p != p.root_path(); p = p.parent_path()) ++ancestors;
    ASSERT_EQ(probe.ListCount(), 3);
    for (int i = -ancestors - 1; i < probe.ListCount(); ++i) {
        const std::string want = probe.List(i);
        SCOPED_TRACE(want);
        frmFolder dlg(ui->Host(), *st);
        dlg.Load();
        dlg.Mode(SAVE_MODE);
        dlg.InitialFolder(start);
        // The projects folder itself is refused, however it was chosen.
        const bool restricted = fs::path(want) == fs::path(root + "/Projects");
        if (restricted) ui->Boxes().Expect("This folder is restricted.", vbOK);
        ui->OnModal("frmFolder", [&](FormDriver& d) {
            d.SelectIndex("dirFolder", i);
            EXPECT_EQ(d.Text("txtProjectFolder"), want) << "the selected path stays behind";
            d.Click("cmdOk");
            if (restricted) d.Click("cmdCancel");
        });
        dlg.Show(forms::vbModal);
        EXPECT_EQ(dlg.OKButtonPressed(), !restricted);
        if (!restricted) {
            EXPECT_EQ(dlg.SelectedFolder(), want);
        }
        dlg.Unload();
    }
}

TEST_F(Dialogs, SaveAsIntoAFolderChosenWithChangeFolder) {
    StartServer();
    const std::string chosen = root + "/Projects/Chosen";
    ui->OnModal("frmSaveProjectAs", [&](FormDriver& d) {
        d.EnterText("txtName", "Tower");
        EXPECT_EQ(d.Text("txtPath"), root + "/Projects/Tower") << "the path follows the name";
        d.Click("cmdChangeFolder");
        EXPECT_EQ(d.Text("txtPath"), chosen);
        d.EnterText("txtName", "Tower B");
        EXPECT_EQ(d.Text("txtPath"), chosen) << "a chosen folder stays";
        d.Click("cmdOk");
    });
    ui->OnModal("frmFolder", [](FormDriver& d) {
        EXPECT_TRUE(d.Enabled("cmdNewFolder"));
        d.Click("cmdNewFolder");
        d.Click("cmdOk");
    });
    ui->OnModal("frmNew", [](FormDriver& d) {
        d.EnterText("txtName", "Chosen");
        d.Click("cmdOk");
    });
    ASSERT_EQ(pds->ProjectSave(), RETURN_OK);
    EXPECT_EQ(pds->Project()->JobName(), "Tower B");
    EXPECT_EQ(pds->Project()->JobPath(), chosen);
    EXPECT_TRUE(fs::exists(chosen + "/PROJECT.K4J"));
    EXPECT_FALSE(fs::exists(root + "/Projects/Tower"));
}

TEST_F(Dialogs, ListFilterAndNewButton) {
    StartServer();
    Save("Listed");
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSelect"), "Select Project");
        EXPECT_FALSE(d.Visible("cmdNew")) << "New is offered in open mode only";
        EXPECT_TRUE(d.ListContents("lvwProjects").empty()) << "no type matches ZZZ99";
        EXPECT_FALSE(d.Enabled("cmdOK"));
        d.Select("cboInstalledApps", "Show All Projects (*.*)");
        EXPECT_EQ(d.ListContents("lvwProjects").size(), 1u);
        d.Click("cmdCancel");
    });
    std::string n = "x", f;
    long id = 0;
    EXPECT_EQ(pds->SelectProject(n, f, id, "ZZZ99"), RETURN_USER_CANCEL);
    EXPECT_EQ(n, "");
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSelect"), "Open Project");
        d.Click("cmdNew");
    });
    EXPECT_EQ(pds->ProjectOpen("", "QZT42", true), RETURN_USER_CANCEL);
    EXPECT_EQ(pds->Project()->JobName(), "Untitled") << "New gives a new untitled project";
    EXPECT_FALSE(fs::exists(root + "/Projects/Listed/~QZT42.PLF"));
}

TEST_F(Dialogs, DoubleClickAcceptsOnlyOnARow) {
    StartServer();
    Save("Row");
    ASSERT_TRUE(pds->CloseCurrentProject());
    ui->OnModal("frmSelect", [](FormDriver& d) {
        d.DblClick("lvwProjects");  // the empty area below the rows
        EXPECT_TRUE(d.Visible("cmdOK"));
        d.DblClickItem("lvwProjects", "K0");
    });
    EXPECT_EQ(pds->ProjectOpen(), RETURN_OK);
    EXPECT_EQ(pds->Project()->JobName(), "Row");
}

TEST_F(Dialogs, PropertiesCancelChangesNothing) {
    StartServer();
    ui->OnModal("frmEdit", [](FormDriver& d) {
        d.EnterText("txtJobNumber", "changed");
        d.Escape();
    });
    EXPECT_EQ(pds->ProjectProperties(), RETURN_OK);
    EXPECT_EQ(pds->Project()->JobNumber(), "");
    EXPECT_FALSE(pds->Project()->ProjectDirty());
    ASSERT_TRUE(pds->CloseCurrentProject());
    ui->Boxes().Expect("No current project.", vbOK);
    EXPECT_EQ(pds->ProjectProperties(), RETURN_ERROR);
    EXPECT_TRUE(pds->Project()) << "a new project follows";
}

TEST_F(Dialogs, ListServiceForOutsidePrograms) {
    StartServer();
    Save("Zeta");
    std::string alpha = Save("Alpha");
    clsProjects list(*st);
    list.ProjectDb(Catalog());
    std::vector<std::vector<std::string>> rows;
    ASSERT_EQ(list.GetProjects(rows, "QZT42"), RETURN_OK);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "Alpha");
    EXPECT_EQ(rows[0][2], alpha);
    EXPECT_EQ(list.SetSelectedProject(9999), RETURN_ERROR);
    EXPECT_EQ(list.SetSelectedProject(std::stol(rows[1][1])), RETURN_OK);
    EXPECT_EQ(list.SelectedProjectName(), "Zeta");
    EXPECT_EQ(list.SetSelectedProject(9999), RETURN_OK) << "an earlier selection stays";
    std::vector<std::vector<std::string>> apps;
    ASSERT_EQ(list.GetAppsWithProjData("Alpha", apps), RETURN_OK);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0][0], "QZT42");
    EXPECT_EQ(apps[0][2], "42");
    EXPECT_EQ(list.GetAppsWithProjData("Nope", apps), RETURN_ERROR);
    EXPECT_EQ(list.JobNameMaxLength(), 50);

    clsInstalledApps installed(*st);
    EXPECT_EQ(installed.SetSelectedApp("qzt42"), RETURN_ERROR) << "letter case counts here";
    EXPECT_EQ(installed.SetSelectedApp("QZT42"), RETURN_OK);
    std::vector<std::vector<std::string>> a;
    EXPECT_EQ(installed.GetInstalledApps(a), RETURN_OK);
    EXPECT_EQ(a[2][1], "QZT42");
    EXPECT_EQ(a[0][0], "") << "column 0 is never filled";
    EXPECT_EQ(pds->DLLInfo().FullVersion(), "2.1.39");
}

}  // namespace
}  // namespace m44::ps::testing
