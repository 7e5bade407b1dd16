// What a save asks the disk to flush, and when: every flush this program (and the database
// engine beside it) asks for is seen here, by the test program standing in for the system's
// fsync and fdatasync and passing each call on. Two things are held:
//   - the count: an open, a save and a close of a project cost a few flushes a file, not a
//     journal of their own for every file and every key of the descriptor;
//   - the order a power cut needs: when the manifest takes its name (the moment the save
//     happens) every file it names is on disk, its bytes and its name in the folder, and the
//     manifest is on disk before the first file is put in its target's place.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "project_services/ProjectFileSave.h"
#include "project_services/tests/Fixture.h"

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
};

bool g_recording = false;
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

}  // namespace
}  // namespace m44::ps::testing
