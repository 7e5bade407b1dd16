// The older library's project list worked headless: the list read from the catalogue, the
// type list with its hidden designation, the choice handed back, and the server's open and
// delete commands going through it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/Engine.h"
#include "platform/forms/testing/FormDriver.h"
#include "project_services/tests/Fixture.h"
#include "project_services_v1/OlderDialogs.h"
#include "project_services_v1/OlderLibrary.h"
#include "project_services_v1/frmSelect.h"

namespace m44::ps1 {
namespace {

namespace fs = std::filesystem;
using forms::testing::FormDriver;
using ps::clsProjectDataServer;

// Works the older project list without a screen: a handler registered with OnModal plays the user
// while the modal dialog is up, and the test then checks what came back. Most tests start a
// server, write catalogue rows straight into its database and open the list either through the
// server's own commands or through ShowList, which leaves the outcome in the fixture's result.
// Handlers and expected message boxes must be registered before the call that shows them. The two
// row texts here are compared whole, blanks included.
const std::string kHvacRow =
    "HVAC Design and Energy Analysis  4.2" + std::string(100, ' ') + "QZT42";
// SetUp installs this program with version 1.0, and the row shows one decimal. The 100 blanks push
// the designation out of the box's visible width but leave it in the text, where the dialog reads
// it back.
const std::string kTagRow = "Equipment Tags  1.0" + std::string(100, ' ') + "TGA10";

class OlderSelect : public ps::testing::InstalledRoot {
  protected:
    // The base has to run first, because the lines after it already use st and root. The programs
    // are inserted here so that they are in place before a test calls StartServer.
    void SetUp() override {
        InstalledRoot::SetUp();
        st->variant = OlderLibraryVariant(units, *st);
        // Puts the older list behind the server's commands. The OlderServer fixture leaves this
        // out, and the list shown there has an lvwProjects control instead of lstProjects.
        InstallOlderProjectDialogs(*st);
        // A second program with project data, and one that keeps none.
        Sql(root + "/M44xycfg.mdb",
            "INSERT INTO Installed VALUES ('TGA10', 'Equipment Tags', 1.0, 6)");
        // The last value decides whether a program is offered: TGA10 with 6 gets a row in
        // cboInstalledApps, NOP01 with 4 gets none although it is installed.
        Sql(root + "/M44xycfg.mdb", "INSERT INTO Installed VALUES ('NOP01', 'Tag Viewer', 2.0, 4)");
    }
    // A catalogue row (no project on disk behind it) used by the given programs.
    void Catalogue(long id, const std::string& name, const std::string& folder,
                   std::initializer_list<const char*> programs) {
        // The quotes belong to the value, so that an empty folder goes in as SQL NULL and not as
        // an empty text: id 23 becomes VALUES (23, 'No Folder', NULL).
        const std::string path = folder.empty() ? "NULL" : "'" + folder + "'";
        Sql(Catalog(), "INSERT INTO Job (lJobID, sJobName, sJobPath) VALUES (" +
                           std::to_string(id) + ", '" + name + "', " + path + ")");
        // The type filter works on these usage rows. A project with two programs gets two rows and
        // is listed under both; one with none, such as Delta, is listed only under "Show All
        // Projects".
        for (const char* p : programs)
            Sql(Catalog(), "INSERT INTO JobUsage (lJobID, sPdsg) VALUES (" + std::to_string(id) +
                               ", '" + p + "')");
    }
    // Four projects: Alpha (QZT42), Beta (TGA10), Gamma (both), Delta (none), in that order.
    void FourProjects() {
        // The ids start at 11 so that they cannot be mistaken for row positions: Gamma is row 2
        // counted from zero, but must come back as 13.
        Catalogue(11, "Alpha", "/p/alpha", {"QZT42"});
        Catalogue(12, "Beta", "/p/beta", {"TGA10"});
        Catalogue(13, "Gamma", "/p/gamma", {"QZT42", "TGA10"});
        Catalogue(14, "Delta", "/p/delta", {});
    }
    // The form as the server's selection drives it, shown modally to `handler`.
    void ShowList(const std::function<void(frmSelect&)>& prepare,
                  std::function<void(FormDriver&)> handler) {
        // The handler runs inside Show, which does not return until the dialog is accepted or
        // cancelled, so it has to be registered before that.
        ui->OnModal("frmSelect", std::move(handler));
        frmSelect dlg(ui->Host(), *st);
        dlg.Load();
        dlg.ProjectDb(Catalog());
        // Runs after Load and ProjectDb but before Show, so a test can set the mode, the default
        // program, the project name or the user before the list appears.
        prepare(dlg);
        dlg.Show(forms::vbModal);
        // Taken after Show returns and before Unload, while the form still holds the choice. The
        // whole struct is replaced, so nothing is left over from an earlier ShowList in the same
        // test.
        result = {dlg.OKButtonPressed(), dlg.SelectedProjectName(), dlg.SelectedProjectPath(),
                  dlg.SelectedProjectID()};
        dlg.Unload();
    }
    // After a cancel, ok is false and the name is empty; path and id are worth reading only when
    // ok is true.
    struct Result {
        bool ok = false;
        std::string name, path;
        long id = 0;
    } result;
    // A member and not a local of SetUp, so the table handed to OlderLibraryVariant lives as long
    // as the test.
    UnitConversionTable units;
};

TEST_F(OlderSelect, ListsTheCatalogueAndFiltersByTheChosenProgram) {
    clsProjectDataServer& s = StartServer();
    FourProjects();
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSelect"), "Open Project");
        EXPECT_EQ(d.form().HelpContextID(), 10122);
        EXPECT_EQ(d.Caption("lblListHeading"), "Select Project:  ");
        EXPECT_EQ(d.Caption("lblInstalledApps"), "List Projects of Type:");
        EXPECT_EQ(d.Caption("cmdOk"), "Ok");
        EXPECT_EQ(d.ToolTip("cmdOk"), "Select highlighted project.");
        EXPECT_EQ(d.ToolTip("cmdCancel"), "Cancel 'Select Project' operation.");
        EXPECT_EQ(d.Caption("cmdHelp"), "&Help");
        EXPECT_EQ(d.ToolTip("cmdHelp"), "Help on this screen.");
        // The program without project data is not offered.
        EXPECT_EQ(d.ListContents("cboInstalledApps"),
                  (std::vector<std::string>{"Show All Projects (*.*)", kHvacRow, kTagRow}));
        EXPECT_EQ(d.Text("cboInstalledApps"), "Show All Projects (*.*)");
        EXPECT_EQ(d.ListContents("lstProjects"),
                  (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta"}))
            << "in catalogue order, unsorted";
        EXPECT_EQ(d.Text("lstProjects"), "Alpha") << "no project open: the first row";
        // Choosing a type refills the project list at once. Index 2 is the TGA10 row, because the
        // hidden NOP01 takes no place in the list.
        d.SelectIndex("cboInstalledApps", 2);
        EXPECT_EQ(d.ListContents("lstProjects"), (std::vector<std::string>{"Beta", "Gamma"}));
        d.SelectIndex("cboInstalledApps", 1);
        EXPECT_EQ(d.ListContents("lstProjects"), (std::vector<std::string>{"Alpha", "Gamma"}));
        EXPECT_TRUE(d.Enabled("cmdOk"));
        // Gamma is now the second of two rows, while the second row of the full list is Beta (12).
        // Getting 13 back shows that the choice is looked up in the filtered list.
        d.Select("lstProjects", "Gamma");
        d.Click("cmdOk");
    });
    std::string name, folder;
    long id = 0;
    ASSERT_EQ(s.SelectProject(name, folder, id, "", ps::OPEN_MODE), ps::RETURN_OK);
    EXPECT_EQ(name, "Gamma");
    EXPECT_EQ(folder, "/p/gamma");
    EXPECT_EQ(id, 13);
}

TEST_F(OlderSelect, DefaultProgramChoosesItsTypeRow) {
    clsProjectDataServer& s = StartServer();
    FourProjects();
    // The designation is read back from the row's last characters, case and blanks aside.
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSelect"), "Delete Project");
        EXPECT_EQ(d.form().HelpContextID(), 10152);
        EXPECT_EQ(d.Text("cboInstalledApps"), kTagRow);
        EXPECT_EQ(d.ListContents("lstProjects"), (std::vector<std::string>{"Beta", "Gamma"}));
        // A double click accepts the row just as OK does. The first row under TGA10 is Beta, so id
        // 12 comes back and not Alpha's 11.
        d.DblClick("lstProjects");  // on the highlighted first row
    });
    std::string name, folder;
    long id = 0;
    ASSERT_EQ(s.SelectProject(name, folder, id, " tga10 ", ps::DELETE_MODE), ps::RETURN_OK);
    EXPECT_EQ(name, "Beta");
    EXPECT_EQ(id, 12);
}

TEST_F(OlderSelect, DefaultProgramWithoutProjectRowListsNothingUntilATypeIsPicked) {
    StartServer();
    FourProjects();
    // NOP01 is installed but not offered, ZZZ99 is not installed at all. Both must behave alike:
    // no type is chosen, rather than falling back to "Show All Projects".
    for (const char* program : {"NOP01", "ZZZ99"}) {
        SCOPED_TRACE(program);
        ShowList([&](frmSelect& f) { f.DefaultProjectType(program); },
                 [](FormDriver& d) {
                     auto& types = d.Get<forms::ComboBox>("cboInstalledApps");
                     EXPECT_EQ(types.ListIndex(), -1);
                     EXPECT_TRUE(d.ListContents("lstProjects").empty());
                     EXPECT_TRUE(d.Enabled("cmdOk")) << "as designed";
                     d.Click("cmdOk");
                     // With no row highlighted, the click on OK is refused and the same modal
                     // session goes on, which lets the handler pick a type and try again.
                     EXPECT_TRUE(d.form().Visible()) << "nothing to accept";
                     d.SelectIndex("cboInstalledApps", 0);
                     EXPECT_EQ(d.ListContents("lstProjects").size(), 4u);
                     d.Select("lstProjects", "Delta");
                     d.Click("cmdOk");
                 });
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.name, "Delta");
        EXPECT_EQ(result.path, "/p/delta");
    }
}

TEST_F(OlderSelect, CaptionAndHelpByModeAndCancel) {
    clsProjectDataServer& s = StartServer();
    FourProjects();
    // Of these five modes only ARCHIVE_MODE has a caption of its own. The open and delete modes,
    // with their own help numbers, are checked in the two tests above.
    for (long mode : {ps::SELECT_MODE, ps::SAVE_MODE, ps::ARCHIVE_MODE, ps::EXPORT_PREV_MODE,
                      ps::RETRIEVE_PREV_MODE}) {
        SCOPED_TRACE(mode);
        const std::string caption = mode == ps::ARCHIVE_MODE ? "Archive Project" : "Select Project";
        ui->OnModal("frmSelect", [&](FormDriver& d) {
            EXPECT_EQ(d.Caption("frmSelect"), caption);
            EXPECT_EQ(d.form().HelpContextID(), 0) << "the help contents";
            d.Select("lstProjects", "Gamma");
            d.Click("cmdCancel");
        });
        // The name starts as "x" so that the empty name afterwards proves that Cancel clears it
        // instead of leaving it as it was.
        std::string name = "x", folder;
        long id = 0;
        EXPECT_EQ(s.SelectProject(name, folder, id, "", mode), ps::RETURN_USER_CANCEL);
        EXPECT_EQ(name, "");
    }
    // The close box counts as Cancel.
    ShowList([](frmSelect&) {},
             [](FormDriver& d) {
                 d.Select("lstProjects", "Beta");
                 d.Close();
             });
    EXPECT_FALSE(result.ok);
}

TEST_F(OlderSelect, RowsKeepTheirOwnEntries) {
    StartServer();
    Catalogue(21, "Twin", "/p/first", {"QZT42"});
    Catalogue(22, "Twin", "/p/second", {"QZT42"});
    Catalogue(23, "No Folder", "", {"QZT42"});
    ShowList([](frmSelect&) {},
             [](FormDriver& d) {
                 // Chosen by position because both rows read "Twin". A lookup by name would find
                 // the first one, id 21, where 22 is expected.
                 d.SelectIndex("lstProjects", 1);
                 d.Click("cmdOk");
             });
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.path, "/p/second");
    EXPECT_EQ(result.id, 22);
    // A row without a folder cannot be accepted.
    ShowList([](frmSelect&) {},
             [](FormDriver& d) {
                 d.Select("lstProjects", "No Folder");
                 d.Click("cmdOk");
                 // The refused OK leaves the dialog up, so the handler must still cancel it or
                 // Show would not return.
                 EXPECT_TRUE(d.form().Visible());
                 d.Click("cmdCancel");
             });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.name, "");
}

TEST_F(OlderSelect, HighlightsTheNamedProjectAndShowsTheUser) {
    StartServer();
    FourProjects();
    struct Case {
        const char* name;
        const char* highlighted;
    };
    // The name is matched without regard to case or outer blanks, so "  gAMMA " finds Gamma. An
    // unknown or empty name falls back to the first row.
    for (Case c : {Case{"  gAMMA ", "Gamma"}, Case{"Omega", "Alpha"}, Case{"", "Alpha"}}) {
        SCOPED_TRACE(c.name);
        ShowList(
            [&](frmSelect& f) {
                f.SelectedProjectName(c.name);
                f.NetUserID("someone");
            },
            [&](FormDriver& d) {
                // The user is appended to the plain heading, which itself ends in two blanks;
                // hence the four blanks before the bracket.
                EXPECT_EQ(d.Caption("lblListHeading"), "Select Project:    [User:  someone]");
                EXPECT_EQ(d.Text("lstProjects"), c.highlighted);
                d.Click("cmdOk");
            });
        // The name comes back as the catalogue spells it, not as the caller passed it in.
        EXPECT_EQ(result.name, c.highlighted);
    }
}

TEST_F(OlderSelect, BusyCatalogueLeavesTheListEmptyAndTheDialogOpen) {
    StartServer();
    FourProjects();
    // Opened only after FourProjects has written its rows, since the exclusive hold keeps others
    // out of the catalogue.
    auto holder = db::OpenDatabase(Catalog(), true);  // another user holds it exclusively
    ui->Boxes().Expect("Database currently in use.  Try Again?", vbCancel);
    ui->Boxes().Expect(
        "Database File " + Catalog() + " is currently in use.  Please try again later.", vbOK);
    ShowList(
        [](frmSelect&) {},
        [&](FormDriver& d) {
            EXPECT_TRUE(d.ListContents("lstProjects").empty());
            EXPECT_FALSE(d.Enabled("cmdOk"));
            // Released while the dialog is still open. The next choice of a type reads the
            // catalogue again, so the user can recover without closing the list.
            holder->Close();
            d.SelectIndex("cboInstalledApps", 1);  // the user picks again
            EXPECT_EQ(d.ListContents("lstProjects"), (std::vector<std::string>{"Alpha", "Gamma"}));
            EXPECT_TRUE(d.Enabled("cmdOk"));
            d.Click("cmdCancel");
        });
    EXPECT_EQ(ui->Boxes().History().back().title, "Open Project");
}

TEST_F(OlderSelect, CreditsAndHelpBoxes) {
    StartServer();
    FourProjects();
    // Cleared after StartServer because start-up sets the help file; clearing it earlier would
    // have no effect.
    st->helpFile.clear();
    ui->Boxes().Expect("KVZ11 - older project services library.", vbOK);
    ui->Boxes().Expect(
        "Unable to display Help Contents.  There is no Help associated with this project.", vbOK);
    ShowList([](frmSelect& f) { f.Mode(ps::OPEN_MODE); },
             [](FormDriver& d) {
                 d.KeyCode("lstProjects", forms::vbKeyBack, 7);  // Shift, Ctrl and Alt
                 d.Click("cmdHelp");
                 d.Click("cmdCancel");
             });
    // The size is unsigned, so with fewer than two boxes the index size() - 2 below would wrap
    // round. The test stops here instead.
    ASSERT_GE(ui->Boxes().History().size(), 2u);
    const auto& shown = ui->Boxes().History();
    EXPECT_EQ(shown[shown.size() - 2].title, "Credits");
    EXPECT_EQ(shown.back().title, "Open Project");
}

TEST_F(OlderSelect, OpenAndDeleteGoThroughTheOlderList) {
    clsProjectDataServer& s = StartServer();
    // Real projects are saved here, since opening needs the files on disk and not just a catalogue
    // row. The last one saved, School, is left as the current project.
    for (const char* name : {"Harbour", "School"}) {
        std::string folder = root + "/Projects/" + name, n = name;
        fs::create_directories(folder);
        ASSERT_EQ(s.ProjectSaveAs(folder, n), ps::RETURN_OK);
    }
    // The open project is highlighted; the user opens the other one.
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Text("lstProjects"), "School");
        d.Select("lstProjects", "Harbour");
        d.Click("cmdOk");
    });
    ASSERT_EQ(s.ProjectOpen(), ps::RETURN_OK);
    EXPECT_EQ(s.Project()->JobName(), "Harbour");
    // Cancel keeps it open, without a box.
    ui->OnModal("frmSelect", [](FormDriver& d) { d.Click("cmdCancel"); });
    // Counted just before the cancelled open, so that an equal count afterwards means the cancel
    // showed no message.
    const size_t boxes = ui->Boxes().History().size();
    EXPECT_EQ(s.ProjectOpen(), ps::RETURN_USER_CANCEL);
    EXPECT_EQ(ui->Boxes().History().size(), boxes);
    EXPECT_EQ(s.Project()->JobName(), "Harbour");
    // Deleting offers this program's projects.
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSelect"), "Delete Project");
        EXPECT_EQ(d.Text("cboInstalledApps"), kHvacRow);
        d.Click("cmdCancel");
    });
    EXPECT_EQ(s.ProjectDelete(""), ps::RETURN_USER_CANCEL);
}

}  // namespace
}  // namespace m44::ps1
