// The project runs, driven through the project data server as the program drives it.
#include "tools/power_cut/tests/ProjectRuns.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "install/testing/GoldenInstall.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormTestHost.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/dialogs/ProjectDialogs.h"

namespace m44::tools::power_cut::testing {
namespace {

namespace fs = std::filesystem;
using ps::clsProjectDataServer;
using ps::eProjectReturnCode;
using ps::RETURN_OK;

// The item files each save holds, every one of several pages, and the index's own row.
const char* const kItems[] = {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42SCH.DAT", "QZT42A01.DAT",
                              "QZT42P01.DAT"};
const char* const kProject = "Cut";
const char* const kCopy = "CutCopy";

std::string Root(const std::string& base) { return base + "/M44-K"; }
std::string Archive(const std::string& base) { return base + "/Cut.K4A"; }
std::string CopyFolder(const std::string& base) { return Root(base) + "/Projects/" + kCopy; }

std::string FirstWord(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "(no " + fs::path(file).filename().string() + ")";
    std::string w;
    in >> w;
    return w.empty() ? "(empty " + fs::path(file).filename().string() + ")" : w;
}

// One start of the program over `base`: the server initialised as the main program does,
// every box answered with its safest choice and kept.
class Start {
  public:
    explicit Start(const std::string& base) : st_(ui_.Host()) {
        ps::InstallProjectDialogs(st_);
        st_.retry.window = std::chrono::milliseconds(150);
        st_.retry.pause = std::chrono::milliseconds(10);
        st_.tempFolderOverride = base + "/wintemp";
        ui_.Boxes().AcceptUnscripted(true);
        pds_ = std::make_unique<clsProjectDataServer>(st_);
        init_ = pds_->PDSInitialize(Root(base) + "/QZT42/Code", "QZT42", "");
    }
    bool Started() const { return init_ == RETURN_OK; }
    clsProjectDataServer& Server() { return *pds_; }
    // The boxes shown since `from`, one text each.
    std::string Boxes(size_t from = 0) {
        std::string s;
        const auto& h = ui_.Boxes().History();
        // Each box's first line: enough to tell them apart in a list of failures.
        for (size_t i = from; i < h.size(); ++i)
            s += " [" + h[i].prompt.substr(0, h[i].prompt.find('\n')) + "]";
        return s;
    }
    size_t Shown() { return ui_.Boxes().History().size(); }

    // Each item file, the index's row and the project's notes say which save they are of.
    void Write(const std::string& marker) {
        const std::string work = pds_->Project()->WorkingJobPath();
        for (const char* f : kItems)
            std::ofstream(work + "/" + f, std::ios::binary | std::ios::trunc)
                << marker << " " << f << " " << std::string(9000, marker[0]);
        db::testing::ExecSql(work + "/QZT42INX.MDB",
                             "BEGIN; CREATE TABLE IF NOT EXISTS CutMark (v TEXT, pad BLOB);"
                             "DELETE FROM CutMark; INSERT INTO CutMark VALUES ('" +
                                 marker + "', zeroblob(20000)); COMMIT;");
        pds_->Project()->Notes(marker);
        pds_->Project()->ProjectDirty(true);
    }
    // The saves the open project's files are of (one, unless mixed); `notes` takes the
    // project database's word too.
    std::set<std::string> Markers(bool notes = true) {
        std::set<std::string> m;
        const std::string work = pds_->Project()->WorkingJobPath();
        for (const char* f : kItems) m.insert(FirstWord(work + "/" + f));
        std::string inx;
        try {
            inx = db::testing::QueryText(work + "/QZT42INX.MDB", "SELECT v FROM CutMark");
        } catch (const std::exception& e) {
            inx = std::string("(index: ") + e.what() + ")";
        }
        m.insert(inx.empty() ? "(no index row)" : inx);
        if (notes)
            m.insert(pds_->Project()->Notes().empty() ? "(no notes)" : pds_->Project()->Notes());
        return m;
    }

  private:
    forms::testing::FormTestHost ui_;
    ps::LibraryState st_;
    std::unique_ptr<clsProjectDataServer> pds_;
    eProjectReturnCode init_ = ps::RETURN_ERROR;
};

std::string Join(const std::set<std::string>& s) {
    std::string t;
    for (const std::string& x : s) t += (t.empty() ? "" : ", ") + x;
    return t;
}

// Empty when `name` opens with every file of one of the saves `allowed`.
std::string OpensAs(Start& s, const std::string& name, const std::set<std::string>& allowed,
                    bool notes = true) {
    const size_t shown = s.Shown();
    const eProjectReturnCode r = s.Server().ProjectOpen(name);
    if (r != RETURN_OK)
        return name + " is refused (code " + std::to_string(r) + "):" + s.Boxes(shown);
    const std::set<std::string> m = s.Markers(notes);
    if (m.size() != 1) return name + " opens mixed: " + Join(m);
    if (!allowed.count(*m.begin()))
        return name + " opens as the " + *m.begin() + " save, not the " + Join(allowed) + " one";
    return {};
}

std::string NotStarted(Start& s) { return "the program does not start:" + s.Boxes(); }

// The installation and the project saved once with `marker`, the program closed.
void SavedProject(const std::string& base, const std::string& marker) {
    fs::create_directories(base);
    fs::copy(install::testing::GoldenInstallRoot(), Root(base), fs::copy_options::recursive);
    for (const char* d : {"wintemp", "config", "home", "tmp"})
        fs::create_directories(base + "/" + d);
    UseFolderOf(base);
    Start s(base);
    ASSERT_TRUE(s.Started()) << s.Boxes();
    s.Write(marker);
    const std::string folder = Root(base) + "/Projects/" + kProject;
    fs::create_directories(folder);
    ASSERT_EQ(s.Server().ProjectSave(folder, kProject), RETURN_OK) << s.Boxes();
    ASSERT_EQ(s.Server().ProjectNew(), RETURN_OK) << s.Boxes();
}

int Opened(Start& s) {
    return s.Started() && s.Server().ProjectOpen(kProject) == RETURN_OK ? 0 : 2;
}

// ---- a save: the old save or the new one, the new one once it said so ----

void PrepareSave(const std::string& base) { SavedProject(base, "old"); }
int StepSave(const std::string& base) {
    Start s(base);
    if (Opened(s)) return 2;
    s.Write("new");
    if (s.Server().ProjectSave() != RETURN_OK) return 3;
    return s.Server().ProjectNew() == RETURN_OK ? 0 : 4;
}
std::string JudgeSave(const std::string& base, bool finished) {
    Start s(base);
    if (!s.Started()) return NotStarted(s);
    return OpensAs(s, kProject,
                   finished ? std::set<std::string>{"new"} : std::set<std::string>{"old", "new"});
}

// ---- a Save As: the project as it was, and its copy there whole or not at all ----

void PrepareSaveAs(const std::string& base) { SavedProject(base, "old"); }
int StepSaveAs(const std::string& base) {
    Start s(base);
    if (Opened(s)) return 2;
    s.Write("new");
    fs::create_directories(CopyFolder(base));
    std::string folder = CopyFolder(base), name = kCopy;
    if (s.Server().ProjectSaveAs(folder, name) != RETURN_OK) return 3;
    return s.Server().ProjectNew() == RETURN_OK ? 0 : 4;
}
std::string JudgeSaveAs(const std::string& base, bool finished) {
    Start s(base);
    if (!s.Started()) return NotStarted(s);
    std::string v = OpensAs(s, kProject, {"old"});
    if (!v.empty()) return v;
    bool listed = false;
    s.Server().DoesProjectExist(kCopy, listed);
    if (!listed) return finished ? std::string(kCopy) + " is not in the catalogue" : "";
    return OpensAs(s, kCopy, {"new"});
}

// ---- an archive: the project as it was; the archive whole or not there, there once said ----

void PrepareArchive(const std::string& base) { SavedProject(base, "old"); }
int StepArchive(const std::string& base) {
    Start s(base);
    if (Opened(s)) return 2;
    std::string file = Archive(base);
    if (s.Server().ProjectArchive(file) != RETURN_OK) return 3;
    return s.Server().ProjectNew() == RETURN_OK ? 0 : 4;
}
std::string JudgeArchive(const std::string& base, bool finished) {
    Start s(base);
    if (!s.Started()) return NotStarted(s);
    std::string v = OpensAs(s, kProject, {"old"});
    if (!v.empty()) return v;
    if (!fs::exists(Archive(base)))
        return finished ? "the archive it called complete is not on disk" : "";
    const size_t shown = s.Shown();
    if (s.Server().ProjectRetrieve(Archive(base), false) != RETURN_OK)
        return "the archive is there but cannot be retrieved (" +
               std::to_string(fs::file_size(Archive(base))) + " bytes):" + s.Boxes(shown);
    const std::set<std::string> m = s.Markers(false);
    if (m != std::set<std::string>{"old"}) return "the archive retrieves as: " + Join(m);
    return {};
}

// ---- a retrieve, then its save: the project as saved before, or as retrieved ----

void PrepareRetrieve(const std::string& base) {
    SavedProject(base, "old");
    Start s(base);
    ASSERT_EQ(Opened(s), 0) << s.Boxes();
    std::string file = Archive(base);
    ASSERT_EQ(s.Server().ProjectArchive(file), RETURN_OK) << s.Boxes();
    s.Write("new");
    ASSERT_EQ(s.Server().ProjectSave(), RETURN_OK) << s.Boxes();
    ASSERT_EQ(s.Server().ProjectNew(), RETURN_OK) << s.Boxes();
}
int StepRetrieve(const std::string& base) {
    Start s(base);
    if (Opened(s)) return 2;
    if (s.Server().ProjectRetrieve(Archive(base), false) != RETURN_OK) return 3;
    if (s.Server().ProjectSave() != RETURN_OK) return 4;
    return s.Server().ProjectNew() == RETURN_OK ? 0 : 5;
}
std::string JudgeRetrieve(const std::string& base, bool finished) {
    Start s(base);
    if (!s.Started()) return NotStarted(s);
    // A retrieve brings back the program's data files, not the project's properties: its
    // notes stay the later save's.
    return OpensAs(s, kProject,
                   finished ? std::set<std::string>{"old"} : std::set<std::string>{"old", "new"},
                   false);
}

}  // namespace

void UseFolderOf(const std::string& base) {
    ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    ::setenv("HOME", (base + "/home").c_str(), 1);
    ::setenv("TMPDIR", (base + "/tmp").c_str(), 1);
    ::setenv("M44K_ROOT", Root(base).c_str(), 1);
}

const std::vector<ProjectRun>& ProjectRuns() {
    static const std::vector<ProjectRun> runs = {
        {"Save", PrepareSave, StepSave, JudgeSave},
        {"SaveAs", PrepareSaveAs, StepSaveAs, JudgeSaveAs},
        {"Archive", PrepareArchive, StepArchive, JudgeArchive},
        {"Retrieve", PrepareRetrieve, StepRetrieve, JudgeRetrieve},
    };
    return runs;
}

const ProjectRun* FindRun(const std::string& name) {
    for (const ProjectRun& r : ProjectRuns())
        if (name == r.name) return &r;
    return nullptr;
}

// The judgement of a cut folder, in a process of its own (each start of the program is a
// fresh one); the verdict comes back through a pipe.
std::string JudgeApart(const std::string& base, const std::function<std::string()>& judge) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        UseFolderOf(base);
        std::string verdict = judge();
        if (verdict.empty() && ::testing::Test::HasFailure()) verdict = "a check failed inside";
        if (!verdict.empty()) verdict += JournalsUnder(base);
        size_t done = 0;
        while (done < verdict.size()) {
            const ssize_t w = ::write(fds[1], verdict.data() + done, verdict.size() - done);
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string verdict;
    char buf[4096];
    for (ssize_t r; (r = ::read(fds[0], buf, sizeof buf)) > 0;)
        verdict.append(buf, static_cast<size_t>(r));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return "the next start crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    return verdict;
}

std::string Judge(const ProjectRun& run, const std::string& base, bool finished) {
    return JudgeApart(base, [&] { return run.judge(base, finished); });
}

std::string JudgeOpensAsSaved(const std::string& base, const std::string& name) {
    Start s(base);
    if (!s.Started()) return NotStarted(s);
    const size_t shown = s.Shown();
    const eProjectReturnCode r = s.Server().ProjectOpen(name);
    if (r != RETURN_OK)
        return name + " is refused (code " + std::to_string(r) + "):" + s.Boxes(shown);
    return {};
}

std::string KnownCause(const std::string& v) {
    auto has = [&](const char* part) { return v.find(part) != std::string::npos; };
    // A rollback journal whose header is still zero is one SQLite drops, not plays back.
    if (has("not of a change to it") && has("header zero"))
        return "[the journal check refuses a journal SQLite drops] ";
    if (has("not of a change to it")) return "[the journal check refuses a journal] ";
    if (has("the archive it called complete is not on disk"))
        return "[the archive is not flushed before it is called complete] ";
    // SQLite's commit in its default mode is the removal of the journal, which it does not
    // flush: after a power cut the journal is back and the commit undone.
    if (has("is not in the catalogue"))
        return "[the catalogue's commit is undone: its journal's removal is not flushed] ";
    // The next open copies the saved index into the work folder beside the journal of the
    // work copy a cut left there, and SQLite plays that journal back onto the fresh copy.
    if (has("(no index row)") && has("/~QZT42/QZT42INX.MDB-journal"))
        return "[the open keeps the work folder's journal beside the fresh index] ";
    return {};
}

std::string JournalsUnder(const std::string& base) {
    std::string s;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with("-journal") || !it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        char header[8] = {};
        in.read(header, sizeof header);
        bool zero = true;
        for (char c : header) zero = zero && c == 0;
        std::string rel = it->path().string().substr(base.size() + 1);
        s += " [journal " + rel + ", " + std::to_string(it->file_size(ec)) + " bytes" +
             (zero ? ", header zero" : "") + "]";
    }
    return s;
}

}  // namespace m44::tools::power_cut::testing
