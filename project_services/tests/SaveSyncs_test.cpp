// What a save asks the disk to flush, and when: every flush this program (and the database
// engine beside it) asks for is seen here, by the test program standing in for the system's
// fsync and fdatasync and passing each call on. Two things are held:
//   - the count: an open, a save and a close of a project cost a few flushes a file, not a
//     journal of their own for every file and every key of the descriptor;
//   - the order a power cut needs: when the manifest takes its name (the moment the save
//     happens) every file it names is on disk, its bytes and its name in the folder, and the
//     manifest is on disk before the first file is put in its target's place.
// An archive and a retrieval are held to the same: what they say is done is on disk first.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "project_services/ProjectFileSave.h"
#include "project_services/tests/ArchiveFixture.h"

namespace {

// One flush: the file or folder it was asked for, the file's identity, size and last change
// at that moment (a file may be flushed under one name and renamed to another), or the names
// the folder held.
struct Flush {
    std::string path;
    bool folder = false;
    unsigned long long device = 0, inode = 0;
    long long size = 0, mtimeNs = 0;
    std::set<std::string> names;
    size_t boxes = 0;  // the message boxes shown before it
};

bool g_recording = false;
// The boxes of the test under way, so that each flush says how many were shown before it.
const m44::testing::ScriptedMessageBox* g_boxes = nullptr;
std::vector<Flush>& Flushes() {
    static std::vector<Flush> flushes;
    return flushes;
}

void Record(int fd) {
    if (!g_recording) return;
    Flush f;
    char buf[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(self.c_str(), buf, sizeof buf);
    if (n > 0 && static_cast<size_t>(n) < sizeof buf) f.path.assign(buf, static_cast<size_t>(n));
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        f.folder = S_ISDIR(st.st_mode);
        f.device = st.st_dev;
        f.inode = st.st_ino;
        f.size = st.st_size;
        f.mtimeNs = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
    if (g_boxes) f.boxes = g_boxes->History().size();
    if (f.folder)
        if (DIR* dir = ::opendir(f.path.c_str())) {
            while (dirent* e = ::readdir(dir)) f.names.insert(e->d_name);
            ::closedir(dir);
        }
    Flushes().push_back(std::move(f));
}

}  // namespace

// The system's calls, seen first and then made.
extern "C" int fsync(int fd) {
    Record(fd);
    static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    Record(fd);
    static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

namespace m44::ps::testing {
namespace {

// The item files of the test project, each of a few pages.
const char* const kItemFiles[] = {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42ROF.DAT", "QZT42WIN.DAT",
                                  "QZT42SCH.DAT", "QZT42A01.DAT", "QZT42A02.DAT", "QZT42P01.DAT"};

class SaveSyncs : public InstalledRoot {
  protected:
    std::string folder;
    clsProjectDataServer& SavedProject() {
        clsProjectDataServer& s = StartServer();
        ui->Boxes().AcceptUnscripted(false);
        WriteItems(s, "first");
        folder = root + "/Projects/Flushed";
        fs::create_directories(folder);
        EXPECT_EQ(s.ProjectSave(folder, "Flushed"), RETURN_OK);
        EXPECT_EQ(s.ProjectNew(), RETURN_OK);
        return s;
    }
    static void WriteItems(clsProjectDataServer& s, const std::string& text) {
        for (const char* f : kItemFiles)
            std::ofstream(s.Project()->WorkingJobPath() + "/" + f, std::ios::binary)
                << text << std::string(20000, 'x');
        s.Project()->ProjectDirty(true);
    }
    size_t FilesOfTheProject() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            n += e.is_regular_file() && !e.path().filename().string().starts_with(".");
        return n;
    }
    void TearDown() override {
        g_recording = false;
        g_boxes = nullptr;
        SetSaveFaultHook({});
        InstalledRoot::TearDown();
    }
};

// An open, a save and a close of a project of some 10 files, each counted apart. A flush
// orders something a crash of the machine would otherwise lose: a file's bytes before the
// record that relies on them, a journal's row before the file it names, the folder's names
// before the next step. One journal serves each operation, the descriptor's keys are one
// write, and the folder is flushed once before the commit and three times after it.
TEST_F(SaveSyncs, AnOpenASaveAndACloseFlushAFewTimesAFile) {
    clsProjectDataServer& s = SavedProject();
    const size_t files = FilesOfTheProject();
    ASSERT_GE(files, 10u);
    std::map<std::string, size_t> count;
    auto counted = [&](const char* what, auto&& step) {
        Flushes().clear();
        g_recording = true;
        step();
        g_recording = false;
        count[what] = Flushes().size();
    };
    counted("open", [&] { ASSERT_EQ(s.ProjectOpen("Flushed"), RETURN_OK); });
    WriteItems(s, "second");
    counted("save", [&] { ASSERT_EQ(s.ProjectSave(), RETURN_OK); });
    counted("close", [&] { ASSERT_EQ(s.ProjectNew(), RETURN_OK); });
    const std::string counts =
        std::to_string(files) + " files: open " + std::to_string(count["open"]) + ", save " +
        std::to_string(count["save"]) + ", close " + std::to_string(count["close"]) + " flushes";
    std::printf("%s\n", counts.c_str());
    SCOPED_TRACE(counts);
    // Each file copied into the work folder: its fresh name recorded, in one journal made
    // once (the folder is swept at every open and close: the copies' bytes need not outlive
    // a crash, the journal's rows that prove their names do); the lock file.
    EXPECT_LE(count["open"], files + 4) << "open";
    // Every staged name recorded at once; each staged file: its writer's name recorded, its
    // bytes flushed; the project database's own engine; the descriptor's keys written once;
    // the old files' second names recorded at once; the manifest; the folder four times.
    EXPECT_LE(count["save"], 2 * files + 18) << "save";
    EXPECT_LE(count["close"], 4u) << "close";
}

// The order a power cut needs, looked at through the save's steps: when the manifest is put
// in place, every file it names was flushed since its last change and stood in the folder
// when the folder was last flushed, the manifest itself too; before the first staged file
// takes its target's name, the manifest's name is on disk; before the manifest goes, every
// rename is.
TEST_F(SaveSyncs, EveryFileTheManifestNamesIsOnDiskBeforeItAndItBeforeTheRenames) {
    clsProjectDataServer& s = SavedProject();
    ASSERT_EQ(s.ProjectOpen("Flushed"), RETURN_OK);
    WriteItems(s, "second");
    char buf[PATH_MAX];
    ASSERT_NE(::realpath(folder.c_str(), buf), nullptr);
    const std::string real = buf;
    const std::string manifest = ".~QZT42save.manifest";
    // The last flush of the folder, and of each file (whatever name it had then).
    auto lastFolderFlush = [&]() -> const Flush* {
        for (auto it = Flushes().rbegin(); it != Flushes().rend(); ++it)
            if (it->folder && it->path == real) return &*it;
        return nullptr;
    };
    auto flushedSinceChanged = [&](const std::string& name) {
        struct stat st;
        if (::lstat((real + "/" + name).c_str(), &st) != 0) return false;
        const long long mtime = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
        for (auto it = Flushes().rbegin(); it != Flushes().rend(); ++it)
            if (!it->folder && it->device == st.st_dev && it->inode == st.st_ino)
                return it->size == st.st_size && it->mtimeNs == mtime;
        return false;
    };
    auto saveNames = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(real)) {
            const std::string n = e.path().filename().string();
            if (n.starts_with(".~QZT42save-")) names.push_back(n);
        }
        return names;
    };
    std::vector<std::string> faults;
    bool renamed = false;
    SetSaveFaultHook([&](const std::string& step, const std::string& file) {
        const Flush* dir = lastFolderFlush();
        if (step == "commit") {
            // The staged files and the old files' second names: each one's name, and the
            // staged ones' bytes; the manifest's bytes (its rename is the commit).
            if (!flushedSinceChanged(manifest + ".tmp"))
                faults.push_back(manifest + ".tmp: its bytes not flushed");
            size_t staged = 0;
            for (const std::string& n : saveNames()) {
                if (!dir || !dir->names.count(n)) faults.push_back(n + ": its name not flushed");
                const bool ownBytes = n.find('=') == std::string::npos;
                staged += ownBytes;
                if (ownBytes && !flushedSinceChanged(n))
                    faults.push_back(n + ": its bytes not flushed");
            }
            if (staged < std::size(kItemFiles)) faults.push_back("too few staged files seen");
        } else if (step == "rename" && !renamed) {
            renamed = true;
            if (!dir || !dir->names.count(manifest))
                faults.push_back(file + ": renamed before the manifest's name was flushed");
            if (dir && dir->names.count(manifest + ".tmp"))
                faults.push_back(file + ": the flushed folder still held the temporary name");
        } else if (step == "unlink" && file.ends_with("/" + manifest)) {
            for (const std::string& n : saveNames())
                if (n.find('=') == std::string::npos)
                    faults.push_back(n + ": not yet renamed when the manifest went");
            if (dir)
                for (const std::string& n : dir->names)
                    if (n.starts_with(".~QZT42save-") && n.find('=') == std::string::npos)
                        faults.push_back(n + ": its rename not flushed when the manifest went");
        }
        return 0;
    });
    Flushes().clear();
    g_recording = true;
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    g_recording = false;
    SetSaveFaultHook({});
    EXPECT_TRUE(renamed);
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(ReadText(folder + "/QZT42SPC.DAT").substr(0, 6), "second");
}

// What the close of the program writes in place (the catalogue's list of recent projects) is
// on disk when it returns: SQLite's commit of a database in place is the removal of its
// journal, a name it does not flush, so each database written is followed by a flush of its
// folder that no longer holds the journal. Otherwise a power cut brings the journal back and
// the next start undoes the change.
TEST_F(SaveSyncs, WhatTheCloseWritesInPlaceIsOnDiskWhenItEnds) {
    clsProjectDataServer& s = SavedProject();
    ASSERT_EQ(s.ProjectOpen("Flushed"), RETURN_OK);
    Flushes().clear();
    g_recording = true;
    EXPECT_EQ(s.ExitProgram(), RETURN_OK);
    g_recording = false;
    pds.reset();
    std::set<std::string> written;
    for (size_t i = 0; i < Flushes().size(); ++i) {
        const Flush& f = Flushes()[i];
        const fs::path file(f.path);
        std::string ext = file.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
        if (f.folder || ext != ".MDB") continue;
        written.insert(f.path);
        const std::string folder = file.parent_path().string(),
                          journal = file.filename().string() + "-journal";
        bool after = false;
        for (size_t k = i + 1; k < Flushes().size() && !after; ++k)
            after = Flushes()[k].folder && Flushes()[k].path == folder &&
                    Flushes()[k].names.count(journal) == 0;
        EXPECT_TRUE(after) << f.path << ": its commit was not flushed";
    }
    EXPECT_TRUE(written.count(fs::canonical(Catalog()).string())) << "the close wrote no catalogue";
}

// The flushes of a file and a folder as the test sees them after a step.
struct OnDisk {
    // The last flush of the plain file `path` as it stands now (its identity, size and last
    // change the same), or null when it was never flushed as it is.
    static const Flush* FileAsItIs(const std::string& path) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return nullptr;
        const long long mtime = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
        for (auto it = Flushes().rbegin(); it != Flushes().rend(); ++it)
            if (!it->folder && it->device == st.st_dev && it->inode == st.st_ino)
                return it->size == st.st_size && it->mtimeNs == mtime ? &*it : nullptr;
        return nullptr;
    }
    // The last flush of the folder `folder` that held `name`, or null.
    static const Flush* FolderWith(const std::string& folder, const std::string& name) {
        char buf[PATH_MAX];
        if (!::realpath(folder.c_str(), buf)) return nullptr;
        for (auto it = Flushes().rbegin(); it != Flushes().rend(); ++it)
            if (it->folder && it->path == buf) return it->names.count(name) ? &*it : nullptr;
        return nullptr;
    }
};

class ArchiveSyncs : public ArchiveFixture {
  protected:
    void TearDown() override {
        g_recording = false;
        g_boxes = nullptr;
        ArchiveFixture::TearDown();
    }
    void Record() {
        g_boxes = &ui->Boxes();
        Flushes().clear();
        g_recording = true;
    }
};

// An archive the program calls complete is on disk when it says so: its bytes as they stand
// (flushed after the zip library closed it) and its name in its folder (the folder flushed
// after the rename), both before the completion box; the silent archive likewise before it
// returns done. A user who archives a project and removes it relies on this.
TEST_F(ArchiveSyncs, TheArchiveAndItsNameAreOnDiskBeforeItIsCalledComplete) {
    MakeSavedProject();
    const std::string folder = base + "/Kept";
    fs::create_directories(folder);
    for (const bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "interactive" : "silent");
        const std::string name = interactive ? "Chosen.K4A" : "Given.K4A";
        const std::string at = folder + "/" + name;
        Record();
        if (interactive) {
            ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
                d.FileName = folder + "/Chosen";
                return true;
            });
            ui->Boxes().Expect("Archive complete.", vbOK);
            ASSERT_EQ(pds->ProjectArchive(), RETURN_OK);
        } else {
            std::string dest = at;
            ASSERT_EQ(pds->ProjectArchive(dest), RETURN_OK);
        }
        const size_t boxesBefore = ui->Boxes().History().size() - (interactive ? 1 : 0);
        g_recording = false;
        const Flush* bytes = OnDisk::FileAsItIs(at);
        ASSERT_NE(bytes, nullptr) << "the archive's bytes were never flushed";
        EXPECT_LE(bytes->boxes, boxesBefore) << "its bytes flushed only after the box";
        const Flush* named = OnDisk::FolderWith(folder, name);
        ASSERT_NE(named, nullptr) << "the archive's folder was not flushed with its name";
        EXPECT_LE(named->boxes, boxesBefore) << "its name flushed only after the box";
        for (const std::string& n : named->names)
            EXPECT_FALSE(n.starts_with(".~")) << n << ": the staging folder was still named";
    }
}

// A retrieval says it is done when every file it brought into the work folder is on disk,
// its bytes and its name.
TEST_F(ArchiveSyncs, EveryRetrievedFileIsOnDiskBeforeTheRetrievalIsCalledDone) {
    MakeSavedProject();
    std::string at = base + "/Office.K4A";
    ASSERT_EQ(pds->ProjectArchive(at), RETURN_OK);
    const std::string work = pds->Project()->WorkingJobPath();
    Record();
    ui->Boxes().Expect("data has been successfully retrieved.", vbOK);
    ASSERT_EQ(pds->ProjectRetrieve(at, true), RETURN_OK);
    g_recording = false;
    const size_t boxesBefore = ui->Boxes().History().size() - 1;
    size_t seen = 0;
    for (const std::string& name : EntryNames(at)) {
        if (!name.starts_with("QZT42")) continue;  // the descriptor and project database stay
        SCOPED_TRACE(name);
        ++seen;
        const Flush* bytes = OnDisk::FileAsItIs(work + "/" + name);
        ASSERT_NE(bytes, nullptr) << "its bytes were never flushed";
        EXPECT_LE(bytes->boxes, boxesBefore);
        const Flush* named = OnDisk::FolderWith(work, name);
        ASSERT_NE(named, nullptr) << "the work folder was not flushed with its name";
        EXPECT_LE(named->boxes, boxesBefore);
    }
    EXPECT_GE(seen, 4u);
}

}  // namespace
}  // namespace m44::ps::testing
