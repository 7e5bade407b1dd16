// The program removes or replaces only files it can show it wrote: a Save As marker, a work
// folder that is a link, an item file that is a link, and a manifest that removes what no
// save removes are each refused, and everything else in the folders stays byte for byte.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "project_services/ProjectFileSave.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

namespace fs = std::filesystem;

// Everything under a folder, links not followed: each path with its kind and bytes (a
// link's target).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path p = it->path();
        const std::string rel = fs::relative(p, folder).string();
        const auto st = fs::symlink_status(p);
        if (fs::is_symlink(st))
            out[rel] = "link " + fs::read_symlink(p).string();
        else if (fs::is_directory(st))
            out[rel] = "folder";
        else
            out[rel] = "file " + std::to_string(
                                     std::hash<std::string>()(InstalledRoot::ReadText(p.string())));
    }
    return out;
}

std::map<std::string, std::string> Without(std::map<std::string, std::string> m,
                                           const std::string& name) {
    m.erase(name);
    return m;
}

// Changes enough pages of a database that its file and its journal both hold the write.
std::string BigWriteOf(const std::string& update) {
    return update + "; CREATE TABLE Cut (x BLOB); INSERT INTO Cut VALUES (zeroblob(300000));";
}

class NeverLose : public InstalledRoot {
  protected:
    std::string Folder(const std::string& name) const { return root + "/Projects/" + name; }
    // A saved project `name` with a few item files, the server left with a new untitled one.
    clsProjectDataServer& Saved(const std::string& name) {
        clsProjectDataServer& s = pds ? *pds : StartServer();
        ui->Boxes().AcceptUnscripted(false);
        for (const char* f : {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42A01.DAT"})
            std::ofstream(s.Project()->WorkingJobPath() + "/" + f) << name << " " << f;
        fs::create_directories(Folder(name));
        EXPECT_EQ(s.ProjectSave(Folder(name), name), RETURN_OK);
        EXPECT_EQ(s.ProjectNew(), RETURN_OK);
        return s;
    }
    // A folder of the user's own files beside the projects.
    std::string UserFolder() {
        const std::string u = base + "/user-files";
        fs::create_directories(u);
        std::ofstream(u + "/thesis.doc") << "the user's thesis";
        std::ofstream(u + "/QZT42SPC.DAT") << "the user's own file of a like name";
        return u;
    }
    bool Shown(const std::string& part) const {
        for (const auto& b : ui->Boxes().History())
            if (b.prompt.find(part) != std::string::npos) return true;
        return false;
    }
};

// The markers a folder may hold beside a whole project that no Save As of it wrote: one of an
// older program (no token), one copied with the folder from a killed Save As elsewhere, one
// whose Save As finished its save. None takes anything out: a Save As of another project
// into the folder is refused as "not empty", and the project's opens sweep the marker.
TEST_F(NeverLose, ASaveAsMarkerNeverTakesOutAWholeProject) {
    clsProjectDataServer& s = StartServer();
    // A Save As killed after its copy of the index: its marker proves its own files there.
    const std::string killed = Folder("Killed");
    fs::create_directories(killed);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        st->copyFault = [](const std::string&, const std::string& destination) {
            if (destination.ends_with("-QZT42INX.MDB")) ::_exit(0);
        };
        (void)s.ProjectSave(killed, "Killed");
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string killedMarker = ReadText(killed + "/.~QZT42-saveas");
    ASSERT_FALSE(killedMarker.empty());

    const std::string marker = ".~QZT42-saveas";
    const std::pair<const char*, std::string> markers[] = {
        {"an older program's", "M44 save as\nnotes.txt\n"},
        {"one copied from a killed Save As", killedMarker},
    };
    int n = 0;
    for (const auto& [what, text] : markers) {
        SCOPED_TRACE(what);
        const std::string name = "Whole" + std::to_string(n++);
        Saved(name);
        const std::string folder = Folder(name);
        const auto before = Snapshot(folder);
        std::ofstream(folder + "/" + marker, std::ios::binary) << text;

        ui->Boxes().Expect("Invalid Project Folder.  Folder is not empty.", vbOK);
        EXPECT_NE(s.ProjectSave(folder, "Other" + name), RETURN_OK);
        EXPECT_EQ(Without(Snapshot(folder), marker), before);
        EXPECT_TRUE(ui->Boxes().AllShown());

        // The project's own open takes the marker out, and nothing else.
        std::ofstream(folder + "/" + marker, std::ios::binary) << text;
        ASSERT_EQ(s.ProjectOpen(name), RETURN_OK);
        EXPECT_FALSE(fs::exists(folder + "/" + marker));
        for (const char* f : {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42A01.DAT"})
            EXPECT_EQ(Snapshot(folder)[f], before.at(f)) << f;
        EXPECT_EQ(s.ProjectNew(), RETURN_OK);
    }
    // The killed Save As's own folder still takes a retry: its marker proves its files.
    ASSERT_EQ(s.ProjectSave(killed, "Killed"), RETURN_OK);
    EXPECT_FALSE(fs::exists(killed + "/" + marker));
}

// A work folder that is a link to the user's files: the open refuses, naming it, and
// deletes nothing there.
TEST_F(NeverLose, AWorkFolderThatIsALinkIsNeverEmptied) {
    clsProjectDataServer& s = Saved("Linked");
    const std::string folder = Folder("Linked"), user = UserFolder();
    const std::string work = folder + "/~QZT42";
    fs::remove_all(work);
    ASSERT_EQ(::symlink(user.c_str(), work.c_str()), 0);
    const auto userBefore = Snapshot(user), folderBefore = Snapshot(folder);
    ui->Boxes().Expect("is a link", vbOK);
    EXPECT_NE(s.ProjectOpen("Linked"), RETURN_OK);
    EXPECT_TRUE(Shown(work)) << "the box names the work folder";
    EXPECT_EQ(Snapshot(user), userBefore);
    EXPECT_EQ(Snapshot(folder), folderBefore);
}

// An item file that is a link to a file of the user's: a save never puts a plain file in
// its place; it is refused, naming the file, and the link and its target stay.
TEST_F(NeverLose, AnItemFileThatIsALinkIsNeverReplaced) {
    clsProjectDataServer& s = Saved("ItemLink");
    const std::string folder = Folder("ItemLink"), user = UserFolder();
    ASSERT_EQ(s.ProjectOpen("ItemLink"), RETURN_OK);
    fs::remove(folder + "/QZT42WAL.DAT");
    ASSERT_EQ(::symlink((user + "/thesis.doc").c_str(), (folder + "/QZT42WAL.DAT").c_str()), 0);
    const auto userBefore = Snapshot(user);
    const auto folderBefore = Without(Snapshot(folder), "~QZT42");
    ui->Boxes().AcceptUnscripted(true);
    EXPECT_NE(s.ProjectSave(), RETURN_OK);
    EXPECT_TRUE(Shown(folder + "/QZT42WAL.DAT")) << "the box names the link";
    EXPECT_EQ(Snapshot(user), userBefore);
    EXPECT_EQ(Without(Snapshot(folder), "~QZT42"), folderBefore);
}

// A manifest that removes a file every save writes, or a data file the folder's index still
// lists, was not written by a save: the open refuses it and nothing changes. The names are
// those of the data-file list and the index.
TEST_F(NeverLose, AManifestNeverRemovesWhatASaveAlwaysWrites) {
    clsProjectDataServer& s = Saved("Manifest");
    const std::string folder = Folder("Manifest");
    s.SetListedFilesRule([](const std::string&) {
        return std::vector<std::string>{"QZT42WAL.DAT", "QZT42A01.DAT"};
    });
    std::vector<std::string> refused = {"Project.mdb", "PROJECT.K4J"};
    // Every required file of the data-file list, the spaces file and the weather files.
    for (const auto& spec : st->gtAppFileSpecs)
        for (const char* always : {"SPC.DAT", "WTD.DAT", "WTA.DAT", "HW1.DAT"})
            if (spec.bRequiredFlag || spec.sFileName == "QZT42" + std::string(always)) {
                refused.push_back(spec.sFileName);
                break;
            }
    refused.push_back("QZT42WAL.DAT");  // listed by the index
    refused.push_back("QZT42A01.DAT");
    ASSERT_GE(refused.size(), 9u);
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        const std::string manifest = folder + "/.~QZT42save.manifest";
        std::ofstream(folder + "/" + name, std::ios::app);
        std::ofstream(manifest, std::ios::binary)
            << "M44 project save\ngeneration 00ab\nremove " << name << "\nend\n";
        const auto before = Without(Snapshot(folder), "~QZT42");
        ui->Boxes().Expect("could not be completed", vbOK);
        EXPECT_NE(s.ProjectOpen("Manifest"), RETURN_OK);
        EXPECT_EQ(Without(Snapshot(folder), "~QZT42"), before);
        fs::remove(manifest);
    }
    // A data file the index no longer lists is removed by the save's manifest.
    std::ofstream(folder + "/QZT42A02.DAT") << "gone since";
    std::ofstream(folder + "/.~QZT42save.manifest", std::ios::binary)
        << "M44 project save\ngeneration 00ab\nremove QZT42A02.DAT\nend\n";
    ASSERT_EQ(s.ProjectOpen("Manifest"), RETURN_OK);
    EXPECT_FALSE(fs::exists(folder + "/QZT42A02.DAT"));
    EXPECT_TRUE(fs::exists(folder + "/QZT42WAL.DAT"));
}

// A hot journal of another database beside the project's database: it is never played into
// it. The open refuses, naming both, and both files stay byte for byte; a journal of the
// database's own cut-short change is still rolled back and the project opens.
TEST_F(NeverLose, AForeignJournalIsNeverPlayedIntoADatabase) {
    clsProjectDataServer& s = Saved("Journal");
    const std::string folder = Folder("Journal"), db = folder + "/Project.mdb";
    // Journals of other databases: one of another project's database, one of a small
    // database of a different page size.
    const std::string other = base + "/other.mdb", small = base + "/small.db";
    fs::copy_file(db, other);
    Sql(small, "PRAGMA page_size = 1024; CREATE TABLE t (x); INSERT INTO t VALUES (1)");
    const std::pair<std::string, std::string> journals[] = {
        {other, "UPDATE Properties SET sJobName = 'Someone else'"},
        {small, "INSERT INTO t VALUES (zeroblob(100000))"},
    };
    for (const auto& [file, sql] : journals) {
        SCOPED_TRACE(file);
        // A change of the other database committed first, so its first page differs.
        Sql(file, "CREATE TABLE IF NOT EXISTS Later (y); INSERT INTO Later VALUES (2)");
        KillWhileWriting(file, BigWriteOf(sql));
        fs::rename(file + "-journal", db + "-journal");
        const std::string dbBefore = ReadText(db), journalBefore = ReadText(db + "-journal");
        ui->Boxes().Expect("not of a change to it", vbOK).Expect("Error opening project", vbOK);
        EXPECT_NE(s.ProjectOpen("Journal"), RETURN_OK);
        EXPECT_TRUE(Shown(db + "-journal"));
        EXPECT_EQ(ReadText(db), dbBefore);
        EXPECT_EQ(ReadText(db + "-journal"), journalBefore);
        fs::remove(db + "-journal");
    }
    // The database's own cut-short write is rolled back, and nothing is left aside.
    KillWhileWriting(db, BigWriteOf("UPDATE Properties SET sJobName = 'Half written'"));
    ASSERT_EQ(s.ProjectOpen("Journal"), RETURN_OK);
    EXPECT_EQ(Query(db, "SELECT sJobName FROM Properties"), "Journal");
    EXPECT_FALSE(fs::exists(db + "-journal"));
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".~m44aside-"), std::string::npos);
}

}  // namespace
}  // namespace m44::ps::testing
