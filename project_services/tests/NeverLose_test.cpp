// The program removes or replaces only files it can show it wrote: a Save As marker, a work
// folder that is a link, an item file that is a link, and a manifest that removes what no
// save removes are each refused, and everything else in the folders stays byte for byte.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "platform/profile/ProfileFile.h"
#include "platform/runtime/testing/CaseAxis.h"
#include "platform/win/FileGuard.h"
#include "platform/zip/ZipReader.h"
#include "project_services/ProjectFileSave.h"
#include "project_services/modFiles.h"
#include "project_services/tests/Fixture.h"
#include "project_services/tests/FolderBytes.h"

namespace m44::ps::testing {
namespace {

// Everything under a folder, links not followed: each path with its kind and bytes (a
// link's target).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    return FolderBytes(folder);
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
    clsProjectDataServer& Saved(const std::string& name, const std::string& in = {}) {
        clsProjectDataServer& s = pds ? *pds : StartServer();
        ui->Boxes().AcceptUnscripted(false);
        for (const char* f : {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42A01.DAT"})
            std::ofstream(s.Project()->WorkingJobPath() + "/" + f) << name << " " << f;
        const std::string folder = in.empty() ? Folder(name) : in + "/" + name;
        fs::create_directories(folder);
        EXPECT_EQ(s.ProjectSave(folder, name), RETURN_OK);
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

// The hidden names of a folder: what a save, a Save As or a copy left there.
std::vector<std::string> HiddenNames(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(".")) found.push_back(it->path().filename());
    return found;
}

std::vector<std::string> ArchiveEntries(const std::string& archive) {
    std::vector<zip::ZipEntryInfo> entries;
    EXPECT_TRUE(zip::ListEntries(archive, entries).ok());
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name.substr(e.name.find_last_of('/') + 1));
    return names;
}

// A project folder moved to another disk and linked back, and a folder chosen for a Save As
// that is a link: each is the user's folder. The project opens, saves, archives, takes a
// Save As, and each leaves no staged name behind; the link stays a link and the files land
// in the folder it leads to.
TEST_F(NeverLose, AProjectFolderThatIsALinkIsSavedInWhereItLeads) {
    clsProjectDataServer& s = Saved("Moved");
    const std::string link = Folder("Moved"), disk = base + "/other-disk/Moved";
    fs::create_directories(base + "/other-disk");
    fs::rename(link, disk);
    ASSERT_EQ(::symlink(disk.c_str(), link.c_str()), 0);
    const size_t shown = ui->Boxes().History().size();
    ASSERT_EQ(s.ProjectOpen("Moved"), RETURN_OK);
    std::ofstream(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT") << "saved through the link";
    s.Project()->ProjectDirty(true);
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    EXPECT_EQ(ReadText(disk + "/QZT42SPC.DAT"), "saved through the link");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(HiddenNames(disk), std::vector<std::string>{});
    std::string archive = base + "/moved.K4A";
    ASSERT_EQ(s.ProjectArchive(archive), RETURN_OK);
    const auto entries = ArchiveEntries(archive);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "QZT42SPC.DAT"), entries.end());
    // A Save As of it into a chosen folder that is a link to an empty folder elsewhere.
    const std::string into = Folder("Into"), intoDisk = base + "/other-disk/Into";
    fs::create_directories(intoDisk);
    ASSERT_EQ(::symlink(intoDisk.c_str(), into.c_str()), 0);
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    std::ofstream(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT") << "saved as through a link";
    ASSERT_EQ(s.ProjectSave(into, "Into"), RETURN_OK);
    EXPECT_EQ(ReadText(intoDisk + "/QZT42SPC.DAT"), "saved as through a link");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(into)));
    EXPECT_EQ(HiddenNames(intoDisk), std::vector<std::string>{});
    for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
        ADD_FAILURE() << ui->Boxes().History()[i].prompt;
}

// A data file that became a link after the open (to a file of the user's outside the project,
// to a folder) and a folder under a data file's name: the archive packs the project's plain
// files only, says which names it left out, and none of the user's bytes is in it.
TEST_F(NeverLose, AnArchiveTakesThePlainFilesOfTheProjectOnly) {
    clsProjectDataServer& s = Saved("Packed");
    const std::string folder = Folder("Packed"), user = UserFolder();
    ASSERT_EQ(s.ProjectOpen("Packed"), RETURN_OK);
    fs::remove(folder + "/QZT42WAL.DAT");
    ASSERT_EQ(::symlink((user + "/thesis.doc").c_str(), (folder + "/QZT42WAL.DAT").c_str()), 0);
    fs::remove(folder + "/QZT42A01.DAT");
    ASSERT_EQ(::symlink(user.c_str(), (folder + "/QZT42A01.DAT").c_str()), 0);
    fs::create_directories(folder + "/QZT42A02.DAT");
    std::string archive = base + "/packed.K4A";
    const size_t shown = ui->Boxes().History().size();
    ui->Boxes().Expect("are not in the archive", vbOK);
    ASSERT_EQ(s.ProjectArchive(archive), RETURN_OK);
    EXPECT_TRUE(ui->Boxes().AllShown());
    std::string said;
    for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
        said += ui->Boxes().History()[i].prompt;
    for (const char* left : {"QZT42WAL.DAT", "QZT42A01.DAT", "QZT42A02.DAT"})
        EXPECT_NE(said.find("[" + folder + "/" + left + "]"), std::string::npos) << said;
    const auto entries = ArchiveEntries(archive);
    for (const char* left : {"QZT42WAL.DAT", "QZT42A01.DAT", "QZT42A02.DAT", "thesis.doc"})
        EXPECT_EQ(std::find(entries.begin(), entries.end(), left), entries.end()) << left;
    EXPECT_NE(std::find(entries.begin(), entries.end(), "QZT42SPC.DAT"), entries.end());
    EXPECT_EQ(ReadText(archive).find("the user's thesis"), std::string::npos);
}

// A save killed while the staged writer was writing one of the save's staged files: the next
// open takes the writer's staged name out with the rest, says the save did not finish, and
// finds the last whole save.
TEST_F(NeverLose, ASaveKilledInsideTheStagedWriterLeavesNothingBehind) {
    clsProjectDataServer& s = Saved("Killed");
    const std::string folder = Folder("Killed");
    const std::string saved = ReadText(folder + "/QZT42SPC.DAT");
    ASSERT_EQ(s.ProjectOpen("Killed"), RETURN_OK);
    KillASaveInsideTheStagedWriter(s, *st);
    bool writerLitter = false;
    for (const std::string& n : HiddenNames(folder))
        writerLitter = writerLitter || n.starts_with(".~.~QZT42save-");
    ASSERT_TRUE(writerLitter) << "the kill fell inside the staged writer";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ui->Boxes().Expect("The last save of this project did not finish.", vbOK);
    ASSERT_EQ(s.ProjectOpen("Killed"), RETURN_OK);
    EXPECT_TRUE(ui->Boxes().AllShown());
    EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
    EXPECT_EQ(ReadText(folder + "/QZT42SPC.DAT"), saved);
}

// Each folder of the installation moved to another disk and linked back (the program's code
// folder, the catalogue's, the projects', the temporary and the archives' folder): the server
// starts, a project is saved, opened, saved again and archived without a word, each link stays
// a link, and the files are where it leads.
TEST_F(NeverLose, AnInstallationFolderThatIsALinkIsUsedWhereItLeads) {
    for (const char* sub : {"QZT42/Code", "Vovize", "Projects", "Temp", "Archives"}) {
        SCOPED_TRACE(sub);
        const std::string link = root + "/" + sub;
        const std::string disk =
            base + "/other-disk/" + std::to_string(std::hash<std::string>()(sub));
        fs::create_directories(fs::path(disk).parent_path());
        ASSERT_TRUE(fs::is_directory(link));
        fs::rename(link, disk);
        ASSERT_EQ(::symlink(disk.c_str(), link.c_str()), 0);
        pds.reset();
        const size_t shown = ui->Boxes().History().size();
        clsProjectDataServer& s = StartServer();
        ui->Boxes().AcceptUnscripted(false);
        // A server started again begins without a project, as after the first run.
        if (!s.Project()) {
            ASSERT_EQ(s.ProjectNew(), RETURN_OK);
        }
        ASSERT_TRUE(s.Project()) << (ui->Boxes().History().size() > shown
                                         ? ui->Boxes().History().back().prompt
                                         : std::string("no box"));
        const std::string name = std::string("Linked ") + std::to_string(shown) + "-" +
                                 std::to_string(std::hash<std::string>()(sub) % 1000);
        std::ofstream(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT") << name;
        fs::create_directories(Folder(name));
        ASSERT_EQ(s.ProjectSave(Folder(name), name), RETURN_OK);
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
        ASSERT_EQ(s.ProjectOpen(name), RETURN_OK);
        s.Project()->ProjectDirty(true);
        ASSERT_EQ(s.ProjectSave(), RETURN_OK);
        std::string archive = root + "/Archives/" + name + ".K4A";
        ASSERT_EQ(s.ProjectArchive(archive), RETURN_OK);
        EXPECT_EQ(ReadText(Folder(name) + "/QZT42SPC.DAT"), name);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(HiddenNames(Folder(name)), std::vector<std::string>{});
        for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
            ADD_FAILURE() << ui->Boxes().History()[i].prompt;
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
        pds.reset();
        ASSERT_EQ(::unlink(link.c_str()), 0);
        fs::rename(disk, link);
    }
}

// The markers a folder may hold beside a whole project that no Save As of it wrote: one of an
// older program (no token), one copied with the folder from a killed Save As elsewhere. None
// takes anything out: a Save As of another project into the folder is refused as "not
// empty", and the project's open leaves the marker as it is (no record of this program's own
// proves it wrote that file there: it may be the user's). The killed Save As's own marker,
// proven by the journal that Save As kept, goes with its retry.
TEST_F(NeverLose, ASaveAsMarkerNeverTakesOutAWholeProject) {
    clsProjectDataServer& s = StartServer();
    // A Save As killed after its copy of the index: its marker proves its own files there.
    const std::string killed = Folder("Killed");
    fs::create_directories(killed);
    ASSERT_NO_FATAL_FAILURE(KillASaveAsAfterItsIndexCopy(s, *st, killed, "Killed"));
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

        // The project's own open leaves the marker byte for byte, and every file with it.
        std::ofstream(folder + "/" + marker, std::ios::binary) << text;
        ASSERT_EQ(s.ProjectOpen(name), RETURN_OK);
        EXPECT_EQ(ReadText(folder + "/" + marker), text);
        for (const char* f : {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42A01.DAT"})
            EXPECT_EQ(Snapshot(folder)[f], before.at(f)) << f;
        EXPECT_EQ(s.ProjectNew(), RETURN_OK);
    }
    // The killed Save As's own folder still takes a retry: its marker proves its files.
    ASSERT_EQ(s.ProjectSave(killed, "Killed"), RETURN_OK);
    EXPECT_FALSE(fs::exists(killed + "/" + marker));
    EXPECT_EQ(HiddenNames(killed), std::vector<std::string>{});
}

// A file of the user's under the name of one of the program's own records (a manifest, an
// undo record, the manifest a save writes before it commits, a Save As marker; a line of
// text): the project opens, and neither a save nor a Save As into the folder ever writes over
// the file nor removes it; each is refused before anything changes, naming the file and what
// to do. With the file moved away the save goes through.
TEST_F(NeverLose, AUsersFileUnderARecordsNameIsNeverWrittenOver) {
    clsProjectDataServer& s = Saved("Records");
    const std::string folder = Folder("Records");
    struct Row {
        const char* record;
        bool saveAs;  // written by a Save As into a folder chosen for it, not by a save
    };
    const Row rows[] = {{".~QZT42save.manifest", false},
                        {".~QZT42save.undo", false},
                        {".~QZT42save.manifest.tmp", false},
                        {".~QZT42-saveas", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        const std::string chosen = row.saveAs ? Folder("Chosen") : folder;
        fs::create_directories(chosen);
        const std::string path = chosen + "/" + row.record;
        std::ofstream(path, std::ios::binary) << "a line of the user's own\n";
        const std::string saved = ReadText(folder + "/QZT42SPC.DAT");
        ASSERT_EQ(s.ProjectOpen("Records"), RETURN_OK);
        std::ofstream(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT") << "changed";
        s.Project()->ProjectDirty(true);
        auto save = [&] {
            std::string into = chosen, as = "Chosen";
            return row.saveAs ? s.ProjectSaveAs(into, as) : s.ProjectSave();
        };
        ui->Boxes().Expect("Move or rename it, then save again.", vbOK);
        EXPECT_NE(save(), RETURN_OK);
        EXPECT_TRUE(ui->Boxes().AllShown());
        EXPECT_TRUE(Shown("[" + path + "]"));
        EXPECT_EQ(ReadText(path), "a line of the user's own\n");
        EXPECT_EQ(ReadText(folder + "/QZT42SPC.DAT"), saved);
        if (row.saveAs) {
            EXPECT_EQ(Snapshot(chosen).size(), 1u) << "the Save As left files";
        }
        fs::rename(path, base + "/moved-away");
        EXPECT_EQ(save(), RETURN_OK);
        EXPECT_EQ(ReadText(chosen + "/QZT42SPC.DAT"), "changed");
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    }
}

// The last save's index whose files hold an item it does not list (as that save left them):
// compacted since, its rows are still the recorded ones; recorded by an earlier build (a
// digest of its bytes), its bytes are. Either way it is the last save's index: the project
// opens, naming the unlisted item, as it did before.
TEST_F(NeverLose, TheLastSavesIndexIsKnownByItsRowsOrItsOlderRecord) {
    clsProjectDataServer& s = Saved("Compacted");
    const std::string folder = Folder("Compacted"), index = folder + "/QZT42INX.MDB";
    ASSERT_TRUE(ReadText(index).starts_with("SQLite format 3"));
    s.SetItemRecordsRule([](const std::string&) {
        return clsProjectDataServer::ItemRecordFindings{{"QZT42SPC.DAT (2)"}, {}, {}};
    });
    for (const bool compacted : {true, false}) {
        SCOPED_TRACE(compacted ? "compacted" : "recorded by an earlier build");
        if (compacted) {
            const std::string before = ReadText(index);
            Sql(index, "VACUUM");
            ASSERT_NE(ReadText(index), before);
        } else {
            ASSERT_TRUE(profile::WritePrivateProfileString(
                kIndexRecordSection, std::string_view("QZT42INX.MDB"),
                std::string_view(IndexBytesRecordText(index)), folder + "/PROJECT.K4J"));
        }
        ui->Boxes().Expect("its index does not list every item its files hold", vbOK);
        EXPECT_EQ(s.ProjectOpen("Compacted"), RETURN_OK);
        EXPECT_TRUE(ui->Boxes().AllShown());
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    }
}

// A write of another process still running in the project folder (its journal names a staged
// file it is writing): an open leaves the journal and the file as they are; once that process
// is gone, the next open takes them out as what a save cut short left.
TEST_F(NeverLose, TheJournalOfAWriteStillRunningElsewhereIsLeftAlone) {
    clsProjectDataServer& s = Saved("Live");
    const std::string folder = Folder("Live");
    const std::string staged = ".~QZT42save-00000000000000ab-QZT42SPC.DAT";
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        win::GuardedFolder dir(folder);
        win::StageJournal journal(dir);
        if (journal.Note(staged) != 0) ::_exit(2);
        const int fd = ::open((folder + "/" + staged).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || ::write(fd, "half written", 12) != 12) ::_exit(3);
        ::close(fd);
        if (::write(ready[1], "R", 1) != 1) ::_exit(4);
        char c = 0;
        (void)!::read(hold[0], &c, 1);  // held up until the test lets it go
        ::_exit(0);                     // as a kill: the journal stays
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    const auto hidden = HiddenNames(folder);
    ASSERT_EQ(hidden.size(), 2u);
    const size_t shown = ui->Boxes().History().size();
    EXPECT_EQ(s.ProjectOpen("Live"), RETURN_OK);
    EXPECT_EQ(ui->Boxes().History().size(), shown) << BoxesSince(ui->Boxes(), shown);
    EXPECT_EQ(ReadText(folder + "/" + staged), "half written");
    EXPECT_EQ(HiddenNames(folder), hidden);
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ::kill(writer, SIGKILL);
    ::close(hold[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ui->Boxes().Expect("The last save of this project did not finish.", vbOK);
    ASSERT_EQ(s.ProjectOpen("Live"), RETURN_OK);
    EXPECT_TRUE(ui->Boxes().AllShown());
    EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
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

// The damages a name of a project folder can suffer, each a row of the table below.
#define M44_DAMAGES(X)                            \
    X(Missing, "Missing")                         \
    X(Cut, "Cut")                                 \
    X(Changed, "ChangedWithinItsSize")            \
    X(Swapped, "AnotherFileOfTheProject")         \
    X(LinkToUserFolder, "ALinkToTheUsersFolder")  \
    X(LinkToUserFile, "ALinkToAFileOutside")      \
    X(LinkToCopy, "ALinkToACopyOfItself")         \
    X(AFolder, "AFolder")                         \
    X(Vacuumed, "VacuumedInPlace")                \
    X(RowsRewritten, "EveryRowRewrittenToItself") \
    X(UsersText, "AUsersTextUnderARecordsName")   \
    X(CutRecord, "ARecordCutShort")               \
    X(TextAndShape, "UsersTextAndSavesShape")     \
    X(StaleRecord, "SavedAgainByAWriterKeepingOtherSections")
M44_CASE_AXIS(Damage, M44_DAMAGES)
bool IsLinkOrFolder(Damage d) {
    return d == Damage::LinkToUserFolder || d == Damage::LinkToUserFile ||
           d == Damage::LinkToCopy || d == Damage::AFolder;
}

// The program's own records beside a project, and a file of the user's under each name:
// a line of text, or a record of that kind cut short (by a crash on a file system that
// does not keep the order of writes). Nothing proves such a file the program's: it stays
// byte for byte, and the project, every file of it of one save, opens.
const std::map<std::string, std::string>& OwnRecordsCutShort() {
    static const std::map<std::string, std::string> records = {
        {".~QZT42-saveas", "M44 save as\ntoken 0123456789abcdef0123456789abcdef\nbefore no"},
        {".~QZT42save.manifest",
         "M44 project save\ngeneration 00000000000000ab\nrename "
         ".~QZT42save-00000000000000ab-QZT42SPC.DAT\tQZT42SPC.DAT\n"},
        {".~QZT42save.undo",
         "M44 project save\ngeneration 00000000000000ab\nrename "
         ".~QZT42save-00000000000000ab-QZT42SPC.DAT\tQZT42SP"},
    };
    return records;
}

// Where a row of the table damages the folder: the name's path, another file of the project,
// the user's folder, a place outside the project for a copy, and what stood there.
struct DamageSite {
    std::string path, other, user, copy;
    bool there = false, database = false;
};

// Damages the name at `site` the way `d` says; `record` is the program's own record of that
// name cut short (none for a name that is no record of the program's).
void InflictDamage(Damage d, const DamageSite& site, const std::string* record) {
    const std::string& path = site.path;
    const std::string& other = site.other;
    const std::string& user = site.user;
    const bool there = site.there, database = site.database;
    switch (d) {
        case Damage::Missing:
            fs::remove_all(path);
            break;
        case Damage::Cut:
        case Damage::Changed:
            if (!there || fs::is_directory(path)) {
                std::ofstream(path, std::ios::binary) << "SQLite format 3";
            } else {
                std::string bytes = InstalledRoot::ReadText(path);
                if (d == Damage::Cut)
                    bytes.resize(bytes.size() / 2);
                else
                    for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64 && i < bytes.size();
                         ++i)
                        bytes[i] = static_cast<char>(0xFF);
                std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            }
            break;
        case Damage::Swapped:
            fs::remove_all(path);
            fs::copy_file(other, path);
            break;
        case Damage::LinkToUserFolder:
            fs::remove_all(path);
            fs::create_directory_symlink(user, path);
            break;
        case Damage::LinkToUserFile:
            fs::remove_all(path);
            fs::create_symlink(user + "/thesis.doc", path);
            break;
        case Damage::LinkToCopy: {
            // The file moved out of the project and linked back: the same bytes, not the
            // project's own file.
            if (there && !fs::is_directory(path))
                fs::copy_file(path, site.copy, fs::copy_options::overwrite_existing);
            else
                std::ofstream(site.copy) << "a file outside the project";
            fs::remove_all(path);
            fs::create_symlink(site.copy, path);
            break;
        }
        case Damage::AFolder:
            fs::remove_all(path);
            fs::create_directories(path);
            std::ofstream(path + "/kept.txt") << "a file in the folder";
            break;
        case Damage::Vacuumed:
        case Damage::RowsRewritten:
            // The same rows, the file rewritten: nothing the project holds has changed.
            if (database) {
                if (d == Damage::Vacuumed) {
                    InstalledRoot::Sql(path, "VACUUM");
                } else {
                    std::string tables = InstalledRoot::Query(path,
                                                              "SELECT group_concat(name, '|') FROM "
                                                              "sqlite_master WHERE type = 'table'");
                    for (size_t from = 0; !tables.empty() && from <= tables.size();) {
                        const size_t bar = std::min(tables.find('|', from), tables.size());
                        InstalledRoot::Sql(path, "UPDATE \"" + tables.substr(from, bar - from) +
                                                     "\" SET rowid = rowid");
                        from = bar + 1;
                    }
                }
            }
            break;
        case Damage::StaleRecord:
            // The project saved again by an earlier version: its descriptor writer rewrote its
            // own sections and kept the index's record of the save before, while the index it
            // wrote holds other rows (every item its files hold, listed).
            if (there && path.ends_with("/PROJECT.K4J")) {
                ASSERT_TRUE(profile::WritePrivateProfileString(
                    kIndexRecordSection, std::string_view("QZT42INX.MDB"),
                    std::string_view(std::string(64, '0')), path));
            }
            break;
        case Damage::UsersText:
        case Damage::CutRecord:
        case Damage::TextAndShape:
            if (record) {
                std::ofstream(path, std::ios::binary)
                    << (d == Damage::CutRecord ? *record
                                               : std::string("a line of the user's own\n"));
                // A file of the user's whose name begins as a save's staged names do: no save
                // of the program is under way for it.
                if (d == Damage::TextAndShape)
                    std::ofstream(fs::path(path).parent_path() / ".~QZT42save-draft notes.txt")
                        << "the user's draft\n";
            }
            break;
    }
}

class DamageTable : public NeverLose, public ::testing::WithParamInterface<Damage> {
  protected:
    // On a memory file system when there is one: the saves' flushes cost nothing there, and
    // the table runs in seconds. Taken out after the test.
    std::string QuickFolder() {
        std::string quick = "/dev/shm/m44-damage-XXXXXX";
        if (::access("/dev/shm", W_OK) != 0 || !::mkdtemp(quick.data())) return root + "/Projects";
        quick_ = quick;
        return quick;
    }
    void TearDown() override {
        NeverLose::TearDown();
        std::error_code ec;
        if (!quick_.empty()) fs::remove_all(quick_, ec);
    }
    std::string quick_;
    // The item files are databases, as the program writes them: a cut one reads as none.
    static void MakeItemFilesDatabases(const std::string& folder) {
        for (const char* f : {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42A01.DAT"}) {
            const std::string path = folder + "/" + f;
            fs::remove(path);
            Sql(path, "CREATE TABLE Items (nIndex INTEGER, sJson TEXT)");
            for (int i = 0; i < 40; ++i)
                Sql(path, "INSERT INTO Items VALUES (" + std::to_string(i) + ", '" + f +
                              std::string(700, 'x') + "')");
        }
    }
    // The names of the project's own files: its database, its descriptor and each data-file
    // pattern made a name.
    std::vector<std::string> ProjectNames() const {
        std::vector<std::string> names = {"Project.mdb", "PROJECT.K4J"};
        for (const auto& spec : st->gtAppFileSpecs) {
            std::string n = spec.sFileName;
            for (char& c : n)
                if (c == '?' || c == '*') c = '1';
            if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
        }
        return names;
    }
    // Project "Damaged" saved in `quick`, its item files databases as the main program tells
    // the server (a cut one reads as none), and the user's notes beside it.
    clsProjectDataServer& DamageableProject(const std::string& quick) {
        clsProjectDataServer& s = Saved("Damaged", quick);
        s.SetDatabaseFileRule([](const std::string& f) {
            return f.ends_with(".MDB") || f.ends_with(".mdb") || f.ends_with(".DAT");
        });
        const std::string folder = quick + "/Damaged";
        MakeItemFilesDatabases(folder);
        std::ofstream(folder + "/notes.txt") << "the user's notes beside the project";
        return s;
    }
    // Each shard refuses some rows and opens others (a damage of a name not there is none);
    // a damage that leaves every file sound refuses none.
    static void ExpectShardRefused(Damage d, int refused) {
        const bool soundShard = d == Damage::Vacuumed || d == Damage::RowsRewritten ||
                                d == Damage::StaleRecord || d == Damage::UsersText ||
                                d == Damage::CutRecord || d == Damage::TextAndShape;
        if (soundShard) {
            EXPECT_EQ(refused, 0);
        } else if (d != Damage::Missing) {
            EXPECT_GT(refused, 0);
        }
    }
    // A name of the folder as a row damaged it: its path, whether it was there and a
    // database, whether the damage left the folder as it was, and whether it is a name of
    // the project's own files (not of the open's journals and markers).
    struct DamagedName {
        std::string name, path;
        bool there = false, database = false, unchanged = false, ownName = false;
    };
    // The open of a row's damaged folder judged (`shown`: the texts its boxes showed); true
    // when it refused. A refusal names the file itself, its path as the boxes show it, and
    // never refuses a whole project; an open never goes through a link or a folder under a
    // name of the project's own files nor opens such a database cut short, and what it
    // opened is the file as it stands: the work copy holds its very bytes.
    bool ExpectOpenJudged(clsProjectDataServer& s, Damage d, const DamagedName& n,
                          eProjectReturnCode opened, const std::string& shown) {
        if (opened != RETURN_OK) {
            EXPECT_NE(shown.find(n.path), std::string::npos)
                << "the refusal does not name " << n.path << ": " << shown;
            EXPECT_FALSE(n.unchanged) << "a whole project was refused: " << shown;
            return true;
        }
        EXPECT_FALSE(n.ownName && (IsLinkOrFolder(d) && n.there)) << "opened through " << n.path;
        EXPECT_FALSE(n.ownName && d == Damage::Cut && n.database) << "opened a cut " << n.path;
        std::error_code ec;
        const std::string work = s.Project()->WorkingJobPath();
        if (n.ownName && fs::is_regular_file(fs::symlink_status(n.path, ec)) &&
            fs::exists(work + "/" + n.name) && n.name != "PROJECT.K4J" && n.name != "Project.mdb") {
            EXPECT_EQ(ReadText(work + "/" + n.name), ReadText(n.path));
        }
        return false;
    }
    using Files = std::function<std::map<std::string, std::string>()>;
    // A damaged project that opened: saved, archived and saved as into `out`, each step
    // followed by `check`. Every file of the project is as it was or as the save wrote it,
    // the archive packs plain files only, and the Save As leaves the folder as it was.
    void SaveArchiveAndSaveAsOut(clsProjectDataServer& s, const std::string& folder,
                                 const std::string& out, const std::string& outName,
                                 const std::function<void(const char*)>& check,
                                 const Files& projectFiles) {
        std::error_code ec;
        const std::string work = s.Project()->WorkingJobPath();
        if (s.Project()) s.Project()->ProjectDirty(true);
        const auto beforeSave = projectFiles();
        (void)s.ProjectSave();
        check("save");
        // Every file of the project is as it was, or the save wrote it: the work folder's
        // copy, or the database and descriptor the save writes itself.
        for (const auto& [entry, what] : projectFiles()) {
            if (entry == "Project.mdb" || entry == "PROJECT.K4J") continue;
            const auto was = beforeSave.find(entry);
            const bool same = was != beforeSave.end() && was->second == what;
            const bool fromWork =
                fs::exists(work + "/" + entry) &&
                what == "file " +
                            std::to_string(std::hash<std::string>()(ReadText(work + "/" + entry)));
            EXPECT_TRUE(same || fromWork) << entry << " changed by the save";
        }
        const auto afterSave = projectFiles();
        std::string archive = base + "/damaged.K4A";
        if (s.ProjectArchive(archive) == RETURN_OK) {
            // The project's plain files only, each as the folder holds it.
            std::vector<zip::ZipEntryInfo> entries;
            ASSERT_TRUE(zip::ListEntries(archive, entries).ok());
            for (const auto& e : entries) {
                const std::string entry = e.name.substr(e.name.find_last_of('/') + 1);
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "/" + entry, ec)) ||
                            entry == "PROJECT.K4J")
                    << "the archive packed " << entry;
            }
        }
        check("archive");
        EXPECT_EQ(projectFiles(), afterSave) << "the archive changed a file of the project";
        fs::remove(archive, ec);
        // Save As out of the damaged folder: the new folder holds plain files only, and
        // the damaged folder stays as it was.
        fs::create_directories(out);
        if (s.Project()) s.Project()->ProjectDirty(true);
        std::string into = out, as = outName;
        (void)s.ProjectSaveAs(into, as);
        check("Save As out");
        EXPECT_EQ(projectFiles(), afterSave) << "the Save As out changed the folder";
        for (const auto& e : fs::recursive_directory_iterator(out, ec))
            EXPECT_FALSE(fs::is_symlink(e.symlink_status())) << e.path();
        fs::remove_all(out, ec);
    }
};

// Every name of a project folder, from the project's own file list (each data-file pattern
// made a name), the work folder, a Save As marker, a save's manifest and the databases'
// journals; damaged one way per shard; each followed by an open, a save, an archive, a Save
// As out of the folder and a Save As of another project into it. Every row asserts its
// outcome: the open refuses naming the file itself (its path, not only the folder), or opens
// with the file as it stands; a database cut short, and a link or a folder under a name of
// the project's files, are always refused. After every step the user's folder and the user's
// file beside the project are byte for byte as they were, and every file of the project that
// the step did not write is too; an archive holds the project's plain files only.
TEST_P(DamageTable, NoDamageOfAProjectFolderCostsAUserFile) {
    const Damage d = GetParam();
    const std::string quick = QuickFolder();
    clsProjectDataServer& s = DamageableProject(quick);
    const std::string folder = quick + "/Damaged", user = UserFolder();
    std::vector<std::string> names = ProjectNames();
    const std::vector<std::string> protocol = {
        "~QZT42",           ".~QZT42-saveas",      ".~QZT42save.manifest",
        ".~QZT42save.undo", "Project.mdb-journal", "QZT42INX.MDB-journal"};
    const std::map<std::string, std::string>& cutRecords = OwnRecordsCutShort();
    // The open's lock file is the open's own too, though no row damages it.
    auto openOwn = [&](const std::string& top) {
        return top == "~QZT42.PLF" ||
               std::find(protocol.begin(), protocol.end(), top) != protocol.end();
    };
    const size_t projectNames = names.size();
    names.insert(names.end(), protocol.begin(), protocol.end());
    ASSERT_GE(names.size(), 20u);
    const std::string pristine = base + "/pristine";
    fs::copy(folder, pristine, fs::copy_options::recursive);
    const std::string copies = base + "/copies";
    fs::create_directories(copies);
    const auto userBefore = Snapshot(user);
    ui->Boxes().AcceptUnscripted(true);
    // A new untitled project, whatever the last step left unsaved.
    auto fresh = [&] {
        if (s.Project()) s.Project()->ProjectDirty(false);
        s.AppDirty(false);
        return s.ProjectNew();
    };
    auto texts = [&](size_t from) {
        std::string all;
        for (size_t i = from; i < ui->Boxes().History().size(); ++i)
            all += ui->Boxes().History()[i].prompt + "\n";
        return all;
    };
    // The entries of the project folder outside the work folder and the names the open deals
    // with itself (it rolls journals back, sweeps a marker, finishes a manifest).
    auto projectFiles = [&] {
        auto all = Snapshot(folder);
        for (auto it = all.begin(); it != all.end();) {
            if (openOwn(it->first.substr(0, it->first.find('/'))))
                it = all.erase(it);
            else
                ++it;
        }
        return all;
    };
    int rows = 0, refused = 0;
    for (size_t at = 0; at < names.size(); ++at) {
        const std::string& name = names[at];
        SCOPED_TRACE(name + " " + DamageName(d));
        ++rows;
        ASSERT_EQ(fresh(), RETURN_OK);
        fs::remove_all(folder);
        fs::copy(pristine, folder, fs::copy_options::recursive);
        const std::string path = folder + "/" + name;
        std::error_code ec;
        const bool there = fs::exists(fs::symlink_status(path, ec));
        const bool database = there && fs::is_regular_file(fs::symlink_status(path)) &&
                              ReadText(path).starts_with(std::string("SQLite format 3\0", 16));
        const std::string other =
            folder + (name == "QZT42SPC.DAT" ? "/QZT42WAL.DAT" : "/QZT42SPC.DAT");
        InflictDamage(d, {path, other, user, copies + "/" + std::to_string(at), there, database},
                      cutRecords.count(name) ? &cutRecords.at(name) : nullptr);
        // A file of the user's under a name of the program's own records.
        const std::string usersRecord =
            (d == Damage::UsersText || d == Damage::CutRecord || d == Damage::TextAndShape) &&
                    cutRecords.count(name)
                ? ReadText(path)
                : std::string();
        // What leaves every file of the project as it holds it: the project must open.
        const bool sound = d == Damage::Vacuumed || d == Damage::RowsRewritten ||
                           d == Damage::StaleRecord || !usersRecord.empty();
        const bool unchanged = Snapshot(folder) == Snapshot(pristine);
        const auto damaged = projectFiles();
        const std::string placedLink =
            fs::is_symlink(fs::symlink_status(path, ec)) ? fs::read_symlink(path).string() : "";
        const auto copiesBefore = Snapshot(copies);
        auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(Snapshot(user), userBefore);
            EXPECT_EQ(Snapshot(copies), copiesBefore);
            EXPECT_EQ(ReadText(folder + "/notes.txt"), "the user's notes beside the project");
            if (!placedLink.empty()) {
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path, ec)));
                EXPECT_EQ(fs::read_symlink(path, ec).string(), placedLink);
            }
            if (d == Damage::AFolder) {
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(path, ec)));
                EXPECT_EQ(ReadText(path + "/kept.txt"), "a file in the folder");
            }
            if (!usersRecord.empty()) {
                EXPECT_EQ(ReadText(path), usersRecord) << "the user's file";
            }
        };
        const size_t shown = ui->Boxes().History().size();
        const auto opened = s.ProjectOpen("Damaged");
        check("open");
        // The open writes nothing of the project's own files, whatever it finds.
        EXPECT_EQ(projectFiles(), damaged) << "the open changed a file of the project";
        const bool ownName = at < projectNames;
        if (sound) {
            EXPECT_EQ(opened, RETURN_OK) << "a sound project was refused: " << texts(shown);
        }
        const DamagedName row{name, path, there, database, unchanged, ownName};
        if (!ExpectOpenJudged(s, d, row, opened, texts(shown))) {
            SaveArchiveAndSaveAsOut(s, folder, quick + "/Out" + std::to_string(at),
                                    "Out" + std::to_string(at), check, projectFiles);
        } else {
            ++refused;
        }
        ASSERT_EQ(fresh(), RETURN_OK);
        const auto beforeInto = Snapshot(folder);
        EXPECT_NE(s.ProjectSave(folder, "Intruder"), RETURN_OK);
        check("Save As into the folder");
        EXPECT_EQ(Snapshot(folder), beforeInto) << "the refused Save As changed the folder";
    }
    EXPECT_EQ(rows, static_cast<int>(names.size()));
    ExpectShardRefused(d, refused);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamageTable, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return DamageName(info.param); });

}  // namespace
}  // namespace m44::ps::testing
