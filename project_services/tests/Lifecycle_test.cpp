// A client's whole project life cycle against a freshly installed root, with the dialogs
// worked headless: new, properties, save (as), close, reopen from the catalogue, save
// under a new name, delete; checking folders, descriptor, databases and lock files.
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/win/LockFile.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

// Helpers shared by the tests that compare a project folder on disk with its row in the catalogue.
// GoogleTest builds a new fixture object for each test, so nothing is carried from one test to the
// next through its members.
class Lifecycle : public InstalledRoot {
  protected:
    std::string Folder(const std::string& name) const { return root + "/Projects/" + name; }
    // The count is compared as text because Query returns a string. It has no WHERE clause, so it
    // covers the whole Job table: in the life cycle test it goes from 2 to 1 to 0.
    std::string JobCount() { return Query(Catalog(), "SELECT COUNT(*) FROM Job"); }
};

// One long chain: each step starts from the state the one before it left, so steps cannot be moved
// or dropped singly. ASSERT is used where a failure would leave the following lines without a
// project or a folder to work on.
TEST_F(Lifecycle, NewEditSaveCloseReopenSaveAsDelete) {
    clsProjectDataServer& s = StartServer();
    // Copied now, because the first save moves the work folder; the copy is what later shows that
    // the untitled folder is gone.
    const std::string untitledWork = s.Project()->WorkingJobPath();
    EXPECT_EQ(untitledWork, base + "/wintemp/~QZT42");

    // Properties, through the dialog.
    ui->OnModal("frmEdit", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmEdit"), "Project Properties");
        EXPECT_TRUE(d.Enabled("txtJobName")) << "an unsaved project's name can be edited";
        EXPECT_EQ(d.Text("cboContactType"), "(none)");
        d.EnterText("txtJobNumber", "J-101");
        d.Select("cboContactType", "Architect");
        // The blanks around the name are deliberate: "Dana" is expected both in the project object
        // and, after the save, in the Properties table, so the dialog has to trim.
        d.EnterText("txtProjectManager", "  Dana  ");
        d.Click("cmdOk");
    });
    // The handler must be registered before this call, since the call shows the dialog and the
    // handler is what clicks it shut.
    EXPECT_EQ(s.ProjectProperties(), RETURN_OK);
    EXPECT_TRUE(s.Project()->ProjectDirty());
    EXPECT_EQ(s.Project()->SalesPerson(), "Dana");

    // The first save asks for a name and makes the folder named like the project.
    ui->OnModal("frmSaveProjectAs", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSaveProjectAs"), "Save Project As");
        d.EnterText("txtName", "Office Tower");
        d.Click("cmdOk");
    });
    // An untitled project has no folder yet, so this call goes through the save dialog. Everything
    // below reads the folder it makes, hence ASSERT.
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    const std::string office = Folder("Office Tower");
    ASSERT_TRUE(s.Project());
    EXPECT_EQ(s.Project()->JobName(), "Office Tower");
    EXPECT_EQ(s.Project()->JobPath(), office);
    // The work folder keeps its name but now sits inside the project folder: from wintemp/~QZT42
    // to Office Tower/~QZT42.
    EXPECT_EQ(s.Project()->WorkingJobPath(), office + "/~QZT42");
    EXPECT_FALSE(s.Project()->ProjectDirty());
    // The index is listed twice on purpose: one is the saved copy in the project folder, the other
    // the working copy in ~QZT42.
    for (const char* f : {"Project.mdb", "PROJECT.K4J", "QZT42INX.MDB", "~QZT42/QZT42INX.MDB"})
        EXPECT_TRUE(fs::exists(office + "/" + f)) << f;
    EXPECT_FALSE(fs::exists(untitledWork))
        << "the untitled work folder goes with the untitled project";
    EXPECT_TRUE(win::LockFile::IsInUse(office + "/~QZT42.PLF"));
    EXPECT_NE(ReadText(office + "/~QZT42.PLF")
                  .find("ATTENTION:  Project [Office Tower] is currently open with "
                        "'HVAC Design and Energy Analysis' by another user."),
              std::string::npos);
    // Joining the columns with '|' checks three fields with one comparison. In SQL a NULL in any
    // of them makes the whole text NULL, so a field that was never written fails here too.
    EXPECT_EQ(
        Query(office + "/Project.mdb",
              "SELECT sJobNumber || '|' || sContactType || '|' || sSalesperson FROM Properties"),
        "J-101|Architect|Dana");
    EXPECT_EQ(Query(office + "/Project.mdb", "SELECT sVersion FROM Version"), "1.3.0");
    EXPECT_EQ(Query(Catalog(), "SELECT sJobName || '|' || sJobPath FROM Job"),
              "Office Tower|" + office);
    EXPECT_EQ(Query(Catalog(), "SELECT sPdsg FROM JobUsage"), "QZT42");
    // The descriptor is read once and searched for fragments. Each fragment joins a section header
    // to the keys right after it, line ends included, so key order and CR LF are checked along
    // with the values.
    const std::string k4j = ReadText(office + "/PROJECT.K4J");
    for (const char* part :
         {"[Project]\r\nProject Name=Office Tower\r\nMaster Archive Version=AR002\r\n",
          "[Application Data]\r\nQZT42=HVAC Design and Energy Analysis\r\n",
          "[XXXYY File 01]\r\nFileName=Project.mdb\r\nRequiredFlag=-1\r\n",
          "Project Number=J-101\r\n", "[QZT42 File 01]\r\nFileName=QZT42INX.MDB\r\n",
          "[QZT42 File 21]\r\nFileName=QZT42B??.DAT\r\n"})
        EXPECT_NE(k4j.find(part), std::string::npos) << part;
    // find gives npos, the largest size_t, for absent text. If [Properties] were absent this
    // comparison would still hold, but the next one would fail, so the two lines belong together.
    EXPECT_LT(k4j.find("[XXXYY File 01]"), k4j.find("[Properties]"));
    EXPECT_LT(k4j.find("[Properties]"), k4j.find("[QZT42 File 01]"));

    // A later save writes without asking.
    s.Project()->JobNumber("J-102");
    // The flag is raised explicitly so that the save has a change to write, whatever the setter
    // does by itself.
    s.Project()->ProjectDirty(true);
    // No handler for the save dialog is registered here; the project already has a name and a
    // folder to go to.
    EXPECT_EQ(s.ProjectSave(), RETURN_OK);
    EXPECT_EQ(Query(office + "/Project.mdb", "SELECT sJobNumber FROM Properties"), "J-102");

    // Closing removes the work folder and the lock.
    EXPECT_TRUE(s.CloseCurrentProject());
    // From here until the next open there is no project object, so nothing may be called through
    // s.Project().
    EXPECT_FALSE(s.Project());
    EXPECT_FALSE(fs::exists(office + "/~QZT42"));
    EXPECT_FALSE(fs::exists(office + "/~QZT42.PLF"));

    // Reopen from the catalogue through the project list.
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSelect"), "Open Project");
        EXPECT_EQ(d.Caption("cmdOK"), "Open");
        EXPECT_EQ(d.ListContents("cboInstalledApps").size(), 2u);
        // OK is clicked without picking a row, so the list has to come up with its one project
        // already selected.
        d.Click("cmdOK");
    });
    ASSERT_EQ(s.ProjectOpen(), RETURN_OK);
    EXPECT_EQ(s.Project()->JobName(), "Office Tower");
    // J-102 was written by the second save, so this value shows that the open reads the latest
    // saved state and not that of the first save.
    EXPECT_EQ(s.Project()->JobNumber(), "J-102");
    EXPECT_EQ(s.Project()->ContactType(), "Architect");
    // Closing removed the work folder, so the open has to make it again and copy the index into
    // it.
    EXPECT_TRUE(fs::exists(office + "/~QZT42/QZT42INX.MDB"));
    // The collection counts from 1, so Item(1) is its first entry.
    ASSERT_EQ(s.MRUJobs().Count(), 1);
    EXPECT_EQ(s.MRUJobs().Item(1)->JobName(), "Office Tower");

    // Save under a new name into an existing empty folder.
    const std::string annex = Folder("Annex");
    fs::create_directories(annex);
    // Both must be modifiable variables: the call takes them by reference and writes the trimmed
    // text back, which turns " Annex " into "Annex".
    std::string path = "  " + annex + " ", name = " Annex ";
    ASSERT_EQ(s.ProjectSaveAs(path, name), RETURN_OK);
    EXPECT_EQ(name, "Annex") << "the caller's texts are trimmed";
    EXPECT_EQ(s.Project()->JobName(), "Annex");
    // Only path and name were given, so the job number shows that the other properties travel with
    // the project.
    EXPECT_EQ(s.Project()->JobNumber(), "J-102");
    EXPECT_FALSE(fs::exists(office + "/~QZT42.PLF")) << "the old project is closed";
    EXPECT_TRUE(win::LockFile::IsInUse(annex + "/~QZT42.PLF"));
    // Save As adds a catalogue row and does not rename the old one: Office Tower and Annex make 2.
    EXPECT_EQ(JobCount(), "2");

    // Deleting the current project by name: no question, a new untitled project follows.
    ASSERT_EQ(s.ProjectDelete("Annex"), RETURN_OK);
    // The deleted project was the open one, with its lock and work folder inside this folder. The
    // whole folder must go, not just the saved files.
    EXPECT_FALSE(fs::exists(annex));
    EXPECT_EQ(JobCount(), "1");
    ASSERT_TRUE(s.Project());
    EXPECT_EQ(s.Project()->JobName(), "Untitled");

    // Deleting through the list asks first.
    ui->OnModal("frmSelect", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSelect"), "Delete Project");
        d.Click("cmdOK");
    });
    ui->Boxes().Expect(
        "Delete all HVAC Design and Energy Analysis v4.2 data in project [Office Tower]?", vbYes);
    // Without a name the call first shows the list and then asks. Both the handler and the answer
    // to the box have to be in place before it.
    ASSERT_EQ(s.ProjectDelete(), RETURN_OK);
    EXPECT_FALSE(fs::exists(office));
    EXPECT_EQ(JobCount(), "0");

    // The current project is the unchanged untitled one, so no save question is expected. The
    // server object itself outlives the exit, which is why it can still be asked for its project
    // below.
    EXPECT_EQ(s.ExitProgram(), RETURN_OK);
    EXPECT_FALSE(s.Project());
    EXPECT_EQ(st->gPDS, nullptr);
}

// A project whose index or item data file is damaged (its first 8 KB overwritten, or cut
// short) is not opened: the box names the damaged file, every file of the project stays
// byte for byte as it was, and the project that was open stays open.
TEST_F(Lifecycle, ADamagedDataFileIsNamedAndNothingIsTouched) {
    enum Damage { kOverwritten, kTruncated };
    struct Case {
        const char* file;
        Damage damage;
    };
    clsProjectDataServer& s = StartServer();
    // The program's rule: its index and item files are databases.
    s.SetDatabaseFileRule(
        [](const std::string& f) { return f.ends_with(".MDB") || f.ends_with("SPC.DAT"); });
    int n = 0;
    for (const Case& c : {Case{"QZT42INX.MDB", kOverwritten}, Case{"QZT42SPC.DAT", kOverwritten},
                          Case{"QZT42SPC.DAT", kTruncated}}) {
        SCOPED_TRACE(std::string(c.file) + (c.damage == kOverwritten ? " overwritten" : " cut"));
        // Each round gets its own project, Tower1 to Tower3, because the damaged ones of earlier
        // rounds stay on disk and in the catalogue.
        const std::string name = "Tower" + std::to_string(++n);
        ui->OnModal("frmSaveProjectAs", [&](FormDriver& d) {
            d.EnterText("txtName", name);
            d.Click("cmdOk");
        });
        // Each round begins with an untitled project, at first the one from the start and later
        // the one a refused open left in place, so this save asks for a name every time.
        ASSERT_EQ(s.ProjectSave(), RETURN_OK);
        const std::string tower = Folder(name);
        // An item file of some size beside the index, as a project with spaces has.
        Sql(tower + "/QZT42SPC.DAT", "CREATE TABLE Items (nIndex INTEGER, sJson TEXT)");
        // 40 rows of 900 characters make at least 36,000 bytes, well over the 8192 that get
        // overwritten, so part of the file stays intact behind the damage.
        for (int i = 0; i < 40; ++i)
            Sql(tower + "/QZT42SPC.DAT", "INSERT INTO Items VALUES (" + std::to_string(i) + ", '" +
                                             std::string(900, 'x') + "')");
        // Leaves the tower project so that its files are at rest. The open that follows is the
        // control: it shows that the undamaged files pass, so a later refusal is due to the damage
        // alone.
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
        ASSERT_EQ(s.ProjectOpen(name), RETURN_OK) << "sound files open";
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);

        const std::string damaged = tower + "/" + c.file;
        const auto size = fs::file_size(damaged);
        // With a smaller file, writing 8192 bytes would replace it whole or make it longer, which
        // is a different kind of damage.
        ASSERT_GT(size, 8192u);
        if (c.damage == kOverwritten) {
            // Opening for in and out together keeps the existing content; out alone would empty
            // the file. The write starts at offset 0 and leaves the length unchanged.
            std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
            const std::string junk(8192, '\xA5');
            f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        } else {
            // The opposite of the overwrite: the beginning is good and the second half is missing,
            // so a check of the file's start alone would not notice it.
            fs::resize_file(damaged, size / 2);
        }
        // Taken after the damage, since the refused open must keep the damaged state. Comparing
        // whole maps also shows files that were added, such as a leftover lock, or removed.
        std::map<std::string, std::string> before;
        for (const auto& e : fs::recursive_directory_iterator(tower))
            if (e.is_regular_file()) before[e.path().string()] = ReadText(e.path().string());

        ui->Boxes().Expect("Project '" + name +
                           "' cannot be opened.  One of its data files is damaged.");
        EXPECT_NE(s.ProjectOpen(name), RETURN_OK);
        ui->Boxes().VerifyAllShown();
        // Calling back() on an empty history is undefined, so the test stops here if no box was
        // shown.
        ASSERT_FALSE(ui->Boxes().History().empty());
        EXPECT_NE(ui->Boxes().History().back().prompt.find("[" + damaged + "]"), std::string::npos)
            << ui->Boxes().History().back().prompt;
        ASSERT_TRUE(s.Project());
        EXPECT_EQ(s.Project()->JobName(), "Untitled") << "the open project stays";
        std::map<std::string, std::string> after;
        for (const auto& e : fs::recursive_directory_iterator(tower))
            if (e.is_regular_file()) after[e.path().string()] = ReadText(e.path().string());
        EXPECT_EQ(after, before) << "the damaged project's files are kept as they were";
    }
    EXPECT_EQ(s.ExitProgram(), RETURN_OK);
}

// Which project a folder holds is the catalogue's word; the project database only repeats
// it. Its name made NULL (the schema refuses an empty one) or another, alone or with any database
// file of the folder cut short, the open checks every file first, names the damaged one, and
// touches nothing.
TEST_F(Lifecycle, EveryCheckOfTheOpenRunsWhateverNameTheProjectDatabaseHolds) {
    clsProjectDataServer& s = StartServer();
    // ends_with is case sensitive, so both .MDB and .mdb are needed to cover QZT42INX.MDB and
    // Project.mdb. The same rule goes to the server and picks the files to cut, which keeps the
    // two in step.
    auto isDatabase = [](const std::string& f) {
        return f.ends_with(".MDB") || f.ends_with(".mdb") || f.ends_with("SPC.DAT");
    };
    s.SetDatabaseFileRule(isDatabase);
    ui->OnModal("frmSaveProjectAs", [&](FormDriver& d) {
        d.EnterText("txtName", "P8");
        d.Click("cmdOk");
    });
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    const std::string folder = Folder("P8");
    Sql(folder + "/QZT42SPC.DAT", "CREATE TABLE Items (nIndex INTEGER, sJson TEXT)");
    for (int i = 0; i < 40; ++i)
        Sql(folder + "/QZT42SPC.DAT", "INSERT INTO Items VALUES (" + std::to_string(i) + ", '" +
                                          std::string(900, 'x') + "')");
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    auto files = [&] {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) out[e.path().string()] = ReadText(e.path().string());
        return out;
    };
    // The sound state that each round is rebuilt from. It is read after ProjectNew has closed P8,
    // so it holds no lock or work files.
    const auto whole = files();
    // The first round opens P8 successfully and later rounds still compare with this copy, so an
    // ordinary open must leave the catalogue's bytes alone as well.
    const std::string catalogue = ReadText(Catalog());
    struct NameDamage {
        const char* what;
        const char* value;  // SQL; null: left as saved
    };
    // The values are pasted into SQL as they stand, quotes included. A null pointer skips the
    // update, whereas the text "NULL" stores a database NULL.
    const NameDamage names[] = {
        {"as saved", nullptr}, {"NULL", "NULL"}, {"another", "'P8x'"}, {"padded", "' P8x '"}};
    // Every database file of the folder as saved, and none.
    std::vector<std::string> cuts{""};
    for (const auto& [path, bytes] : whole)
        if (fs::path(path).parent_path() == fs::path(folder) &&
            isDatabase(fs::path(path).filename().string()))
            cuts.push_back(path);
    // Three database files plus the empty entry that stands for no cut give 4.
    ASSERT_GE(cuts.size(), 4u) << "Project.mdb, the index and an item file";
    for (const NameDamage& n : names) {
        for (const std::string& cut : cuts) {
            SCOPED_TRACE(std::string("name ") + n.what + ", cut: " + cut);
            for (const auto& [path, bytes] : whole) {
                // The stream closes at the end of each pass, so the bytes are on disk before the
                // SQL below opens the database.
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out << bytes;
            }
            if (n.value)
                Sql(folder + "/Project.mdb",
                    std::string("UPDATE Properties SET sJobName = ") + n.value);
            // The cut comes after the update because the cut file may be Project.mdb itself, and
            // the update needs that database whole.
            if (!cut.empty()) fs::resize_file(cut, fs::file_size(cut) / 2);
            const auto before = files();
            // The control round: name and files as saved must open. It runs first, then hands back
            // an untitled project for the refusals that follow.
            if (!n.value && cut.empty()) {
                ASSERT_EQ(s.ProjectOpen("P8"), RETURN_OK);
                EXPECT_EQ(s.Project()->JobName(), "P8");
                ASSERT_EQ(s.ProjectNew(), RETURN_OK);
                continue;
            }
            // A cut file is named ahead of a wrong name: with the name NULL and the index cut, the
            // box must show the index. Only when nothing is cut does the name put the blame on
            // Project.mdb.
            const std::string named = cut.empty() ? folder + "/Project.mdb" : cut;
            ui->Boxes().Expect(
                "Project 'P8' cannot be opened.  One of its data files is "
                "damaged.\r[" +
                named + "]");
            EXPECT_NE(s.ProjectOpen("P8"), RETURN_OK);
            ui->Boxes().VerifyAllShown();
            ASSERT_TRUE(s.Project());
            EXPECT_EQ(s.Project()->JobName(), "Untitled") << "the open project stays";
            // Compared inside EXPECT_TRUE so that a failure prints the short message and not the
            // bytes of every file.
            EXPECT_TRUE(files() == before) << "a refused open changed a file";
            EXPECT_EQ(ReadText(Catalog()), catalogue);
        }
    }
    EXPECT_EQ(s.ExitProgram(), RETURN_OK);
}

TEST_F(Lifecycle, SaveQuestionAndCancel) {
    clsProjectDataServer& s = StartServer();
    // The application's own flag is enough to bring up the question; the project's properties were
    // not touched.
    s.AppDirty(true);
    ui->Boxes().Expect("Save changes to project 'Untitled'?", vbCancel);
    EXPECT_EQ(s.ProjectNew(), RETURN_USER_CANCEL);
    ui->Boxes().Expect("Save changes to project 'Untitled'?", vbYes);
    ui->OnModal("frmSaveProjectAs", [](FormDriver& d) { d.Click("cmdCancel"); });
    EXPECT_EQ(s.ExitProgram(), RETURN_USER_CANCEL)
        << "cancel in the save dialog keeps the program running";
    EXPECT_TRUE(fs::exists(s.Project()->WorkingJobPath()));
    // Neither cancelled attempt cleared the flag, so the question comes a third time. No drops the
    // changes and lets the program end.
    ui->Boxes().Expect("Save changes to project 'Untitled'?", vbNo);
    EXPECT_EQ(s.ExitProgram(), RETURN_OK);
}

TEST_F(Lifecycle, SaveAsDialogRefusals) {
    clsProjectDataServer& s = StartServer();
    std::string p = Folder("First"), n = "First";
    fs::create_directories(p);
    // Puts "First" in the catalogue, so that typing "FIRST" below clashes with it although the
    // case differs.
    ASSERT_EQ(s.ProjectSaveAs(p, n), RETURN_OK);
    // One showing of the dialog takes all three bad names: each refusal leaves it open for the
    // next entry. The boxes queued below follow the order of these clicks.
    ui->OnModal("frmSaveProjectAs", [](FormDriver& d) {
        d.EnterText("txtName", "untitled");
        d.Click("cmdOk");
        d.EnterText("txtName", "FIRST");
        d.Click("cmdOk");
        d.EnterText("txtName", "Bad&Name");
        d.Click("cmdOk");
        EXPECT_TRUE(d.Enabled("cmdOk"));
        d.Click("cmdCancel");
    });
    ui->Boxes()
        .Expect("Invalid project name.  [untitled]", vbOK)
        .Expect("Project  'FIRST'  already exists.", vbOK)
        .Expect("The following characters cannot be used in a project name:  (&)", vbOK);
    EXPECT_EQ(s.ProjectSaveAs(), RETURN_USER_CANCEL);
    EXPECT_EQ(s.Project()->JobName(), "First");
}

}  // namespace
}  // namespace m44::ps::testing
