// The program removes or replaces only files it can show it wrote: a Save As marker, a work
// folder that is a link, an item file that is a link, and a manifest that removes what no
// save removes are each refused, and everything else in the folders stays byte for byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "platform/win/FileGuard.h"
#include "platform/zip/ZipReader.h"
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

// A save killed while the staged writer was writing one of the save's staged files: the next
// open takes the writer's staged name out with the rest, says the save did not finish, and
// finds the last whole save.
TEST_F(NeverLose, ASaveKilledInsideTheStagedWriterLeavesNothingBehind) {
    clsProjectDataServer& s = Saved("Killed");
    const std::string folder = Folder("Killed");
    const std::string saved = ReadText(folder + "/QZT42SPC.DAT");
    ASSERT_EQ(s.ProjectOpen("Killed"), RETURN_OK);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The source becomes a pipe that gives a few bytes and then nothing: the copy into the
        // save's staged name is under way when the program dies.
        st->copyFault = [](const std::string& source, const std::string& destination) {
            if (destination.find(".~QZT42save-") == std::string::npos ||
                !destination.ends_with("QZT42SPC.DAT"))
                return;
            ::unlink(source.c_str());
            ::mkfifo(source.c_str(), 0600);
            std::thread([source] {
                const int fd = ::open(source.c_str(), O_WRONLY);
                (void)!::write(fd, "half", 4);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ::_exit(0);
            }).detach();
        };
        s.Project()->ProjectDirty(true);
        (void)s.ProjectSave();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The pipe that held the copy up is the test's, not a leftover of the program.
    fs::remove(folder + "/~QZT42/QZT42SPC.DAT");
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

// Every name of a project folder, from the project's own file list (each data-file pattern
// made a name), the work folder, a Save As marker, a save's manifest and the databases'
// journals; each damaged every way; each followed by an open, a save, an archive and a Save
// As of another project into the folder. After every step the user's folder and the user's
// file beside the project are byte for byte as they were, a link or a folder in a file's
// place is still there as it was, and an open that refuses names what it refused.
TEST_F(NeverLose, NoDamageOfAProjectFolderCostsAUserFile) {
    // On a memory file system when there is one: the saves' flushes cost nothing there, and
    // the table runs in seconds.
    std::string quick = "/dev/shm/m44-damage-XXXXXX";
    if (::access("/dev/shm", W_OK) != 0 || !::mkdtemp(quick.data())) quick = root + "/Projects";
    struct Gone {
        std::string path;
        ~Gone() {
            std::error_code ec;
            if (path.starts_with("/dev/shm/")) fs::remove_all(path, ec);
        }
    } gone{quick};
    clsProjectDataServer& s = Saved("Damaged", quick);
    const std::string folder = quick + "/Damaged", user = UserFolder();
    std::ofstream(folder + "/notes.txt") << "the user's notes beside the project";
    std::vector<std::string> names = {"Project.mdb", "PROJECT.K4J"};
    for (const auto& spec : st->gtAppFileSpecs) {
        std::string n = spec.sFileName;
        for (char& c : n)
            if (c == '?' || c == '*') c = '1';
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    for (const char* n : {"~QZT42", ".~QZT42-saveas", ".~QZT42save.manifest", "Project.mdb-journal",
                          "QZT42INX.MDB-journal"})
        names.push_back(n);
    ASSERT_GE(names.size(), 20u);
    const std::string pristine = base + "/pristine";
    fs::copy(folder, pristine, fs::copy_options::recursive);
    const auto userBefore = Snapshot(user);
    enum Damage { Missing, Cut, Changed, Swapped, LinkToUser, AFolder };
    const char* const kDamage[] = {"missing",
                                   "cut",
                                   "changed within its size",
                                   "another file of the project",
                                   "a link to the user's folder",
                                   "a folder"};
    ui->Boxes().AcceptUnscripted(true);
    // A new untitled project, whatever the last step left unsaved.
    auto fresh = [&] {
        if (s.Project()) s.Project()->ProjectDirty(false);
        s.AppDirty(false);
        return s.ProjectNew();
    };
    int rows = 0;
    for (const std::string& name : names)
        for (int d = Missing; d <= AFolder; ++d) {
            SCOPED_TRACE(name + " " + kDamage[d]);
            ++rows;
            ASSERT_EQ(fresh(), RETURN_OK);
            fs::remove_all(folder);
            fs::copy(pristine, folder, fs::copy_options::recursive);
            const std::string path = folder + "/" + name;
            std::error_code ec;
            const bool there = fs::exists(fs::symlink_status(path, ec));
            const std::string other =
                folder + (name == "QZT42SPC.DAT" ? "/QZT42WAL.DAT" : "/QZT42SPC.DAT");
            switch (d) {
                case Missing:
                    fs::remove_all(path);
                    break;
                case Cut:
                case Changed:
                    if (!there || fs::is_directory(path)) {
                        std::ofstream(path, std::ios::binary) << "SQLite format 3";
                    } else {
                        std::string bytes = ReadText(path);
                        if (d == Cut)
                            bytes.resize(bytes.size() / 2);
                        else
                            for (size_t i = bytes.size() / 3;
                                 i < bytes.size() / 3 + 64 && i < bytes.size(); ++i)
                                bytes[i] = static_cast<char>(0xFF);
                        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
                    }
                    break;
                case Swapped:
                    fs::remove_all(path);
                    fs::copy_file(other, path);
                    break;
                case LinkToUser:
                    fs::remove_all(path);
                    fs::create_directory_symlink(user, path);
                    break;
                case AFolder:
                    fs::remove_all(path);
                    fs::create_directories(path);
                    std::ofstream(path + "/kept.txt") << "a file in the folder";
                    break;
            }
            const std::string placedLink =
                d == LinkToUser ? fs::read_symlink(path).string() : std::string();
            auto check = [&](const char* step) {
                SCOPED_TRACE(step);
                EXPECT_EQ(Snapshot(user), userBefore);
                EXPECT_EQ(ReadText(folder + "/notes.txt"), "the user's notes beside the project");
                if (d == LinkToUser) {
                    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path, ec)));
                    EXPECT_EQ(fs::read_symlink(path, ec).string(), placedLink);
                }
                if (d == AFolder) {
                    EXPECT_TRUE(fs::is_directory(fs::symlink_status(path, ec)));
                    EXPECT_EQ(ReadText(path + "/kept.txt"), "a file in the folder");
                }
            };
            const size_t shown = ui->Boxes().History().size();
            const auto opened = s.ProjectOpen("Damaged");
            check("open");
            if (opened != RETURN_OK) {
                // A refusal names the file, its folder or the work folder it concerns.
                bool named = false;
                for (size_t i = shown; i < ui->Boxes().History().size(); ++i) {
                    const std::string& text = ui->Boxes().History()[i].prompt;
                    named = named || text.find(name) != std::string::npos ||
                            text.find("[Damaged]") != std::string::npos;
                }
                std::string texts;
                for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
                    texts += ui->Boxes().History()[i].prompt + "\n";
                EXPECT_TRUE(named) << "the refusal names nothing: " << texts;
            } else {
                if (s.Project()) s.Project()->ProjectDirty(true);
                (void)s.ProjectSave();
                check("save");
                std::string archive = base + "/damaged.K4A";
                (void)s.ProjectArchive(archive);
                check("archive");
                fs::remove(archive, ec);
            }
            ASSERT_EQ(fresh(), RETURN_OK);
            (void)s.ProjectSave(folder, "Intruder");
            check("Save As into the folder");
        }
    EXPECT_EQ(rows, static_cast<int>(names.size()) * 6);
}

}  // namespace
}  // namespace m44::ps::testing
