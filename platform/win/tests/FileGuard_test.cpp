// The gate for removals and replacements: only a plain file of its folder, only when proven.
#include "platform/win/FileGuard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/runtime/testing/TempDir.h"

namespace m44::win {
namespace {

using m44::testing::TempDir;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// What a write killed halfway leaves: its journal and the staged file, half written (a
// child process is killed there, so nothing of its own clean-up runs).
void LeaveCutShortWrite(const std::string& target) {
    const pid_t child = ::fork();
    if (child == 0) {
        StagedFile staged(target);
        const int fd = staged.Create();
        if (fd >= 0 && ::write(fd, "half", 4) == 4) ::_exit(0);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string LastComponentOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

char Kind(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return S_ISREG(st.st_mode) ? 'f' : S_ISLNK(st.st_mode) ? 'l' : S_ISDIR(st.st_mode) ? 'd' : 'o';
}

// What stands under the name an operation acts on.
enum class Under { Ours, Changed, LinkToFile, LinkToFolder, Folder, Missing };
constexpr Under kUnders[] = {Under::Ours,         Under::Changed, Under::LinkToFile,
                             Under::LinkToFolder, Under::Folder,  Under::Missing};

const std::string kOurs = "written by us: token-7f3a\n";

class FileGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = dir_.File("project");
        user_ = dir_.File("user");
        ::mkdir(folder_.c_str(), 0700);
        ::mkdir(user_.c_str(), 0700);
        Write(user_ + "/thesis.doc", "the user's work");
    }
    // Puts `under` at folder/name.
    void Place(const std::string& name, Under under) {
        const std::string path = folder_ + "/" + name;
        switch (under) {
            case Under::Ours:
                Write(path, kOurs);
                break;
            case Under::Changed:
                Write(path, "written by us: token-0000\n");
                break;
            case Under::LinkToFile:
                ::symlink((user_ + "/thesis.doc").c_str(), path.c_str());
                break;
            case Under::LinkToFolder:
                ::symlink(user_.c_str(), path.c_str());
                break;
            case Under::Folder:
                ::mkdir(path.c_str(), 0700);
                Write(path + "/inside", "x");
                break;
            case Under::Missing:
                break;
        }
    }
    void ExpectUserUntouched() {
        EXPECT_EQ(Read(user_ + "/thesis.doc"), "the user's work");
        EXPECT_EQ(Kind(user_ + "/thesis.doc"), 'f');
    }
    TempDir dir_;
    std::string folder_, user_;
};

// Every proof over every kind of thing under the name: only a plain file the proof holds
// for is removed; everything else stays as it was, with a message.
TEST_F(FileGuardTest, RemovesOnlyAPlainFileItsProofHoldsFor) {
    int refusals = 0;
    SetGuardRefusalHook([&](const GuardResult&) { ++refusals; });
    struct Proof {
        const char* what;
        WriteProof proof;
        bool holdsForOurs;
    };
    // A journal of another folder, naming a staged name there: it proves nothing of "f…".
    const std::string elsewhere = dir_.File("journals");
    ::mkdir(elsewhere.c_str(), 0700);
    GuardedFolder journalFolder(elsewhere);
    StageJournal journal(journalFolder);
    ASSERT_EQ(journal.Note(".~f0-abcdef"), 0);
    const Proof proofs[] = {
        {"bytes", WriteProof::SameBytes(kOurs), true},
        {"other bytes", WriteProof::SameBytes(kOurs + "x"), false},
        {"token", WriteProof::HoldsToken("token-7f3a"), true},
        {"absent token", WriteProof::HoldsToken("token-9999"), false},
        {"empty token", WriteProof::HoldsToken(""), false},
        {"listed", WriteProof::ListedIn("the save's manifest", {"F*"}), true},
        {"listed by name", WriteProof::ListedIn("the save's manifest", {"x", "f??"}), true},
        {"not listed", WriteProof::ListedIn("the save's manifest", {"g*", "f"}), false},
        {"no names", WriteProof::ListedIn("the save's manifest", {}), false},
        {"hidden pattern only", WriteProof::ListedIn("the save's manifest", {".f*"}), false},
        {"noted elsewhere", WriteProof::NotedIn(journal), false},
    };
    int n = 0;
    for (const Proof& p : proofs)
        for (Under under : kUnders) {
            SCOPED_TRACE(std::string(p.what) + " / case " +
                         std::to_string(static_cast<int>(under)));
            const std::string name = "f" + std::to_string(n++);
            Place(name, under);
            const char before = Kind(folder_ + "/" + name);
            const std::string content = before == 'f' ? Read(folder_ + "/" + name) : "";
            const int refusedBefore = refusals;
            GuardedFolder folder(folder_);
            const GuardResult r = folder.Remove(name, p.proof);
            const bool removable =
                under == Under::Missing || (under == Under::Ours && p.holdsForOurs) ||
                (under == Under::Changed && p.holdsForOurs && p.proof.kind() == WriteProof::Listed);
            EXPECT_EQ(r.done, removable) << r.message;
            if (removable) {
                EXPECT_EQ(Kind(folder_ + "/" + name), 0);
                EXPECT_TRUE(r.message.empty());
            } else {
                EXPECT_EQ(Kind(folder_ + "/" + name), before);
                if (before == 'f') {
                    EXPECT_EQ(Read(folder_ + "/" + name), content);
                }
                if (before == 'd') {
                    EXPECT_EQ(Read(folder_ + "/" + name + "/inside"), "x");
                }
                EXPECT_NE(r.message.find(name), std::string::npos) << r.message;
                EXPECT_EQ(refusals, refusedBefore + 1);
            }
            ExpectUserUntouched();
        }
    SetGuardRefusalHook({});
}

// A list the caller made of the target's own name, or a pattern that every name of a kind
// matches, is no record of anything: the guard refuses it for a file, in a sweep and for a
// folder, and leaves what stands there byte for byte; a list that names the file among the
// operation's other files, or by the program's own prefix, still proves it.
TEST_F(FileGuardTest, AListMadeOfTheTargetsOwnNameProvesNothing) {
    const std::string name = "Notes.txt";
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string ext = name.substr(name.find('.'));
    struct Case {
        std::vector<std::string> names;
        bool proves;
    };
    const Case cases[] = {
        {{name}, false},
        {{upper(name)}, false},
        {{name, "", name}, false},
        {{"*"}, false},
        {{"*.*"}, false},
        {{"*" + ext}, false},
        {{"*" + upper(ext)}, false},
        {{"?*" + ext}, false},
        {{"**"}, false},
        {{"*", "*.*", "other.dat"}, false},
        {{name, "other.dat"}, true},
        {{"other.dat", upper(name)}, true},
        {{"NOTES*" + ext, "other.dat"}, true},
        {{"N?tes" + ext, "x"}, true},
    };
    const std::string content = "the user's own notes";
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& n : c.names) list += "[" + n + "]";
        SCOPED_TRACE(list);
        const WriteProof proof = WriteProof::ListedIn("test", c.names);
        Write(folder_ + "/" + name, content);
        GuardedFolder folder(folder_);
        const GuardResult removed = folder.Remove(name, proof);
        EXPECT_EQ(removed.done, c.proves) << removed.message;
        if (!c.proves && c.names.front() == name) {
            EXPECT_NE(removed.message.find("proves nothing"), std::string::npos) << removed.message;
        }
        Write(folder_ + "/" + name, content);
        EXPECT_EQ(folder.SweepOwn(proof).empty(), true);
        EXPECT_EQ(Kind(folder_ + "/" + name), c.proves ? 0 : 'f');
        if (!c.proves) {
            EXPECT_EQ(Read(folder_ + "/" + name), content);
        }
        // The same list given for a folder under the name.
        const std::string sub = dir_.File(name);
        ::mkdir(sub.c_str(), 0700);
        Write(sub + "/inside", content);
        EXPECT_EQ(RemoveOwnFolder(sub, proof).done, c.proves);
        EXPECT_EQ(Kind(sub + "/inside"), c.proves ? 0 : 'f');
    }
    ExpectUserUntouched();
}

// A stamp proves the very file and nothing that took its place since.
TEST_F(FileGuardTest, AStampProvesOnlyTheFileItWasTakenOf) {
    Place("a", Under::Ours);
    GuardedFolder folder(folder_);
    const auto stamp = folder.StampOf("a");
    ASSERT_TRUE(stamp);
    ::unlink((folder_ + "/a").c_str());
    Write(folder_ + "/b", "someone else's");
    ::rename((folder_ + "/b").c_str(), (folder_ + "/a").c_str());
    EXPECT_FALSE(folder.Remove("a", WriteProof::SameFile(*stamp)).done);
    EXPECT_EQ(Read(folder_ + "/a"), "someone else's");
    const auto now = folder.StampOf("a");
    ASSERT_TRUE(now);
    EXPECT_TRUE(folder.Remove("a", WriteProof::SameFile(*now)).done);
    EXPECT_FALSE(folder.StampOf("a"));
}

// A file the guard made is proven by what it recorded when it made it, whatever was written
// into it since; a file put under its name afterwards (the user's, moved there) is not, and a
// name already taken (a file, a link even to nothing) is not made at all.
TEST_F(FileGuardTest, AFileTheGuardMadeIsProvenByItsStampOfThen) {
    int error = 0;
    const auto made = CreateOwnFile(folder_ + "/new.dat", error);
    ASSERT_TRUE(made) << error;
    Write(folder_ + "/new.dat", "written into since, longer than it was");
    GuardedFolder folder(folder_);
    EXPECT_TRUE(folder.Remove("new.dat", WriteProof::MadeHere(*made)).done);
    EXPECT_EQ(Kind(folder_ + "/new.dat"), 0);

    const auto again = CreateOwnFile(folder_ + "/new.dat", error);
    ASSERT_TRUE(again);
    Write(folder_ + "/moved", "the user's, moved over it");
    ::rename((folder_ + "/moved").c_str(), (folder_ + "/new.dat").c_str());
    EXPECT_FALSE(folder.Remove("new.dat", WriteProof::MadeHere(*again)).done);
    EXPECT_EQ(Read(folder_ + "/new.dat"), "the user's, moved over it");

    for (Under under : {Under::Ours, Under::LinkToFile, Under::LinkToFolder, Under::Folder}) {
        SCOPED_TRACE(static_cast<int>(under));
        ::unlink((folder_ + "/taken").c_str());
        Place("taken", under);
        EXPECT_FALSE(CreateOwnFile(folder_ + "/taken", error));
        EXPECT_EQ(error, EEXIST);
        ExpectUserUntouched();
        if (under == Under::Folder) std::filesystem::remove_all(folder_ + "/taken");
    }
    ::symlink((folder_ + "/nothing").c_str(), (folder_ + "/dangling").c_str());
    EXPECT_FALSE(CreateOwnFile(folder_ + "/dangling", error));
    EXPECT_EQ(Kind(folder_ + "/nothing"), 0) << "a link was followed";
}

// A rename over a name: the source must be a plain file proven ours, the target missing or a
// plain file; a link or a folder under either name is never replaced or moved.
TEST_F(FileGuardTest, ReplacesOnlyAPlainFileWithAProvenPlainFile) {
    int n = 0;
    for (Under source : kUnders)
        for (Under target : kUnders) {
            SCOPED_TRACE("source " + std::to_string(static_cast<int>(source)) + " target " +
                         std::to_string(static_cast<int>(target)));
            const std::string from = "s" + std::to_string(n), to = "t" + std::to_string(n);
            ++n;
            Place(from, source);
            Place(to, target);
            const char fromKind = Kind(folder_ + "/" + from), toKind = Kind(folder_ + "/" + to);
            const std::string toContent = toKind == 'f' ? Read(folder_ + "/" + to) : "";
            GuardedFolder folder(folder_);
            const GuardResult r = folder.Replace(from, to, WriteProof::HoldsToken("token-7f3a"));
            const bool allowed =
                source == Under::Ours &&
                (target == Under::Ours || target == Under::Changed || target == Under::Missing);
            EXPECT_EQ(r.done, allowed) << r.message;
            if (allowed) {
                EXPECT_EQ(Kind(folder_ + "/" + from), 0);
                EXPECT_EQ(Read(folder_ + "/" + to), kOurs);
            } else {
                EXPECT_FALSE(r.message.empty());
                EXPECT_EQ(Kind(folder_ + "/" + from), fromKind);
                EXPECT_EQ(Kind(folder_ + "/" + to), toKind);
                if (toKind == 'f') {
                    EXPECT_EQ(Read(folder_ + "/" + to), toContent);
                }
            }
            ExpectUserUntouched();
        }
}

// A folder the program makes for itself that is a link is never acted in: not by removal,
// replacement or sweep.
TEST_F(FileGuardTest, NothingIsDoneThroughAnOwnFolderThatIsALink) {
    const std::string work = folder_ + "/~WORK";
    ASSERT_EQ(::symlink(user_.c_str(), work.c_str()), 0);
    Write(user_ + "/mine.txt", kOurs);
    const WriteProof listed = WriteProof::ListedIn("test", {"mine.txt", "thesis.doc"});
    GuardedFolder folder(work, FolderIs::Own);
    EXPECT_FALSE(folder.IsOpen());
    EXPECT_NE(folder.Message().find("link"), std::string::npos) << folder.Message();
    EXPECT_FALSE(folder.Remove("mine.txt", listed).done);
    EXPECT_FALSE(folder.Replace("mine.txt", "thesis.doc", listed).done);
    EXPECT_EQ(folder.Sweep([&](const std::string&) { return listed; }).size(), 1u);
    EXPECT_EQ(folder.SweepOwn(listed).size(), 1u);
    EXPECT_EQ(Read(user_ + "/mine.txt"), kOurs);
    ExpectUserUntouched();
}

// A folder the user named is the user's, link or not: it is resolved once and the guard
// acts in the folder it leads to, by descriptor, saying where it leads; a link inside it is
// still never followed or replaced.
TEST_F(FileGuardTest, AFolderTheUserNamedIsActedInThoughItIsALink) {
    const std::string moved = dir_.File("other-disk"), linked = dir_.File("linked-project");
    ::mkdir(moved.c_str(), 0700);
    ASSERT_EQ(::symlink(moved.c_str(), linked.c_str()), 0);
    Write(moved + "/mine.txt", kOurs);
    ASSERT_EQ(::symlink((user_ + "/thesis.doc").c_str(), (moved + "/QZT42SPC.DAT").c_str()), 0);
    const WriteProof listed = WriteProof::ListedIn("test", {"mine.txt", "new.txt", "QZT42SPC.DAT"});
    GuardedFolder folder(linked);
    ASSERT_TRUE(folder.IsOpen()) << folder.Message();
    EXPECT_EQ(folder.Path(), linked);
    EXPECT_EQ(folder.RealPath(), std::filesystem::canonical(moved).string());
    EXPECT_NE(folder.Where().find("a link to " + folder.RealPath()), std::string::npos);
    // The name is taken away and put back to another folder: the descriptor still holds the
    // folder resolved at the open.
    ASSERT_EQ(::unlink(linked.c_str()), 0);
    ASSERT_EQ(::symlink(user_.c_str(), linked.c_str()), 0);
    Write(user_ + "/mine.txt", "the user's own mine.txt");
    EXPECT_TRUE(folder.Remove("mine.txt", listed).done);
    EXPECT_EQ(Kind(moved + "/mine.txt"), 0);
    EXPECT_EQ(Read(user_ + "/mine.txt"), "the user's own mine.txt");
    EXPECT_EQ(folder.SweepOwn(listed).size(), 1u) << "the link inside is refused";
    EXPECT_EQ(Kind(moved + "/QZT42SPC.DAT"), 'l');
    // A one-file helper and the staged writer act through the link the same way.
    ASSERT_EQ(::unlink(linked.c_str()), 0);
    ASSERT_EQ(::symlink(moved.c_str(), linked.c_str()), 0);
    ASSERT_TRUE(WriteFileWhole(linked + "/new.txt", "whole").done);
    EXPECT_EQ(Read(moved + "/new.txt"), "whole");
    EXPECT_TRUE(GuardedRemove(linked + "/new.txt", listed).done);
    EXPECT_EQ(Kind(moved + "/new.txt"), 0);
    ExpectUserUntouched();
}

// One rule for the names the program stages: every name the writer takes (a staged name of
// a staged name too) is of the one shape and is in a journal of the folder, flushed, before
// anything stands under it; the journal goes with the write.
TEST_F(FileGuardTest, EveryStagedNameTheWriterMakesIsJournaledFirst) {
    auto journals = [&] {
        std::vector<StageJournalText> found;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) {
            StageJournalText j;
            if (e.path().filename().string().starts_with(kStageJournalPrefix) &&
                ParseStageJournal(Read(e.path().string()), j))
                found.push_back(j);
        }
        return found;
    };
    struct stat self;
    ASSERT_EQ(::stat(folder_.c_str(), &self), 0);
    for (const std::string target :
         {"QZT42SPC.DAT", ".~QZT42save-00ab-QZT42INX.MDB", ".~QZT42-saveas", "a", "PROJECT.K4J"}) {
        SCOPED_TRACE(target);
        const std::string once = StagedNameFor(target), twice = StagedNameFor(once);
        EXPECT_TRUE(IsStagedName(once)) << once;
        EXPECT_TRUE(IsStagedName(twice)) << twice;
        {
            StagedFile staged(folder_ + "/" + target);
            const std::string name = LastComponentOf(staged.Path());
            EXPECT_TRUE(IsStagedName(name)) << staged.Path();
            EXPECT_EQ(Kind(staged.Path()), 0) << "the name is taken only after its journal";
            const auto j = journals();
            ASSERT_EQ(j.size(), 1u);
            EXPECT_EQ(j[0].names, std::vector<std::string>{name});
            EXPECT_EQ(j[0].device, static_cast<std::uint64_t>(self.st_dev));
            EXPECT_EQ(j[0].inode, static_cast<std::uint64_t>(self.st_ino));
            EXPECT_EQ(j[0].pid, static_cast<long>(::getpid()));
        }
        EXPECT_TRUE(journals().empty()) << "a settled write leaves no journal";
    }
    for (const char* name : {"QZT42SPC.DAT", ".~QZT42SPC.DAT", ".~x-ABCDEF", "~x-abcdef",
                             ".~x-abcde", ".~-abcdef", "notes-abc123", ".~x_abcdef"})
        EXPECT_FALSE(IsStagedName(name)) << name;
}

// A write that is one of an operation's: its fresh name goes into the operation's journal
// (no journal of its own), a batch of names is recorded at once or not at all, and what a
// kill leaves is what that journal names, taken out by the next sweep. A journal of another
// folder is not used: the write keeps its own.
TEST_F(FileGuardTest, AWriteOfAnOperationIsRecordedInTheOperationsJournal) {
    auto journals = [](const std::string& in) {
        std::vector<StageJournalText> found;
        for (const auto& e : std::filesystem::directory_iterator(in)) {
            StageJournalText j;
            if (e.path().filename().string().starts_with(kStageJournalPrefix) &&
                ParseStageJournal(Read(e.path().string()), j))
                found.push_back(j);
        }
        return found;
    };
    {
        GuardedFolder folder(folder_);
        StageJournal operation(folder);
        Place(".~taken", Under::Ours);
        EXPECT_EQ(operation.Note(std::vector<std::string>{".~one", ".~taken"}), EEXIST);
        EXPECT_TRUE(journals(folder_).empty()) << "nothing of a refused batch is recorded";
        ASSERT_EQ(operation.Note(std::vector<std::string>{".~one", ".~two"}), 0);
        StagedFile a(folder_ + "/QZT42SPC.DAT", operation), b(folder_ + "/QZT42WAL.DAT", operation);
        for (StagedFile* f : {&a, &b}) {
            const int fd = f->Create();
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "new", 3), 3);
            ::close(fd);
            ASSERT_TRUE(f->Seal());
        }
        const auto j = journals(folder_);
        ASSERT_EQ(j.size(), 1u) << "one journal for the operation";
        EXPECT_EQ(j[0].names, (std::vector<std::string>{".~one", ".~two", LastComponentOf(a.Path()),
                                                        LastComponentOf(b.Path())}));
        EXPECT_TRUE(a.Commit().done);
        EXPECT_EQ(Read(folder_ + "/QZT42SPC.DAT"), "new");
        EXPECT_EQ(journals(folder_).size(), 1u) << "the journal goes with the operation";
        // A journal of another folder does not serve: the write keeps a journal of its own.
        StagedFile elsewhere(user_ + "/notes.txt", operation);
        EXPECT_EQ(journals(user_).size(), 1u);
    }
    EXPECT_TRUE(journals(folder_).empty());
    EXPECT_EQ(Kind(folder_ + "/QZT42WAL.DAT"), 0) << "a write not committed is taken out";
    // Killed halfway: the operation's journal names the writer's file, and a sweep takes it.
    const pid_t child = ::fork();
    if (child == 0) {
        GuardedFolder folder(folder_);
        StageJournal operation(folder);
        StagedFile staged(folder_ + "/QZT42SPC.DAT", operation);
        const int fd = staged.Create();
        ::_exit(fd >= 0 && ::write(fd, "half", 4) == 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(journals(folder_).size(), 1u);
    GuardedFolder folder(folder_);
    EXPECT_EQ(folder.SweepJournals().removed.size(), 1u);
    EXPECT_TRUE(journals(folder_).empty());
    EXPECT_EQ(Read(folder_ + "/QZT42SPC.DAT"), "new");
    ExpectUserUntouched();
}

// The one sweep of a folder the program keeps its files in: the listed names and what a
// write cut short left go; anything else, a link or a folder under a listed name, stays.
TEST_F(FileGuardTest, TheOwnSweepTakesListedAndStagedNamesOnly) {
    Write(folder_ + "/QZT42SPC.DAT", "ours");
    LeaveCutShortWrite(folder_ + "/" + StagedNameFor("QZT42INX.MDB"));
    // Of the staged shape, but no journal names it: the user's.
    Write(folder_ + "/" + StagedNameFor(StagedNameFor("QZT42INX.MDB")), "the user's");
    Write(folder_ + "/notes.txt", "the user's");
    Write(folder_ + "/.profile", "the user's");
    Place("QZT42WAL.DAT", Under::LinkToFile);
    Place("QZT42A01.DAT", Under::Folder);
    GuardedFolder folder(folder_);
    const auto refused =
        folder.SweepOwn(WriteProof::ListedIn("the data-file list", {"QZT42*.DAT"}));
    EXPECT_EQ(refused.size(), 2u);
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left.size(), 5u);
    for (const char* name : {"notes.txt", ".profile", "QZT42WAL.DAT", "QZT42A01.DAT"})
        EXPECT_EQ(left.count(name), 1u) << name;
    for (const std::string& name : left) {
        if (IsStagedName(name)) {
            EXPECT_EQ(Read(folder_ + "/" + name), "the user's") << name;
        }
    }
    ExpectUserUntouched();
}

// A sweep removes what it is given a holding proof for and reports the rest.
TEST_F(FileGuardTest, ASweepRemovesOnlyWhatItProves) {
    for (Under under : kUnders) Place("x" + std::to_string(static_cast<int>(under)), under);
    Write(folder_ + "/keep", kOurs);
    GuardedFolder folder(folder_);
    const auto refused = folder.Sweep([](const std::string& name) -> std::optional<WriteProof> {
        if (name == "keep") return std::nullopt;
        return WriteProof::HoldsToken("token-7f3a");
    });
    // The changed file, both links and the folder are refused; ours is removed.
    EXPECT_EQ(refused.size(), 4u);
    EXPECT_EQ(Kind(folder_ + "/x0"), 0);
    EXPECT_EQ(Kind(folder_ + "/x1"), 'f');
    EXPECT_EQ(Kind(folder_ + "/x2"), 'l');
    EXPECT_EQ(Kind(folder_ + "/x3"), 'l');
    EXPECT_EQ(Kind(folder_ + "/x4"), 'd');
    EXPECT_EQ(Read(folder_ + "/keep"), kOurs);
    ExpectUserUntouched();
}

// A record's list proves a rename over a file only when it names the file replaced too: a
// list of the operation's own staged names never puts a file in place of a user's.
TEST_F(FileGuardTest, AListedRenameOverAFileNamesTheFileItReplaces) {
    for (const bool listsTarget : {false, true}) {
        SCOPED_TRACE(listsTarget);
        Write(folder_ + "/a.new", "the program's new file");
        Write(folder_ + "/notes.txt", "the user's notes");
        std::vector<std::string> names = {"a.new", "b.new"};
        if (listsTarget) names.push_back("notes.txt");
        GuardedFolder folder(folder_);
        const GuardResult r =
            folder.Replace("a.new", "notes.txt", WriteProof::ListedIn("test", names));
        EXPECT_EQ(r.done, listsTarget) << r.message;
        EXPECT_EQ(Read(folder_ + "/notes.txt"),
                  listsTarget ? "the program's new file" : "the user's notes");
        // Onto a name nothing stands under, the moved file's own listing is enough.
        if (!listsTarget) {
            EXPECT_TRUE(
                folder.Replace("a.new", "fresh.txt", WriteProof::ListedIn("test", names)).done);
            EXPECT_EQ(Read(folder_ + "/fresh.txt"), "the program's new file");
        }
    }
    ExpectUserUntouched();
}

TEST_F(FileGuardTest, ReplacesOnlyWithinOneFolder) {
    Place("a", Under::Ours);
    const GuardResult r =
        GuardedReplace(folder_ + "/a", user_ + "/thesis.doc", WriteProof::ListedIn("test", {"a"}));
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.error, EXDEV);
    ExpectUserUntouched();
    EXPECT_EQ(Read(folder_ + "/a"), kOurs);
}

// A folder of the program's own goes whole; a link inside it is removed, never followed, and
// a link given as the folder is refused.
TEST_F(FileGuardTest, AnOwnFolderGoesWithoutFollowingALink) {
    const std::string own = dir_.File("staging");
    ::mkdir(own.c_str(), 0700);
    ::mkdir((own + "/sub").c_str(), 0700);
    Write(own + "/sub/a", "x");
    ::symlink(user_.c_str(), (own + "/to-user").c_str());
    ::symlink(user_.c_str(), (own + "/sub/to-user").c_str());
    const std::string linked = dir_.File("linked");
    ::symlink(user_.c_str(), linked.c_str());
    // The record of the folder the link leads to would hold if the link were followed.
    struct stat target {};
    ASSERT_EQ(::stat(user_.c_str(), &target), 0);
    FileStamp followed;
    followed.device = target.st_dev;
    followed.inode = target.st_ino;
    EXPECT_FALSE(RemoveOwnFolder(linked, WriteProof::MadeHere(followed)).done);
    EXPECT_FALSE(RemoveOwnFolder(own, WriteProof::HoldsToken("x")).done);
    EXPECT_FALSE(RemoveOwnFolder(own, WriteProof::ListedIn("test", {"other"})).done);
    EXPECT_EQ(Kind(own + "/sub/a"), 'f');
    const std::optional<FileStamp> made = StampOfFolder(own);
    ASSERT_TRUE(made);
    EXPECT_FALSE(StampOfFolder(linked)) << "a link is no record of a folder made";
    EXPECT_TRUE(RemoveOwnFolder(own, WriteProof::MadeHere(*made)).done);
    EXPECT_EQ(Kind(own), 0);
    EXPECT_EQ(Kind(linked), 'l');
    EXPECT_TRUE(RemoveOwnFolder(own, WriteProof::MadeHere(*made)).done) << "gone is done";
    ExpectUserUntouched();
}

// A folder proven by the record of its making (device and inode as mkdtemp made it) goes
// whole; a folder put under the same name since, or another one, stays as it is.
TEST_F(FileGuardTest, AnOwnFolderGoesByTheRecordOfItsMaking) {
    auto make = [&](std::string tmpl, FileStamp& made) {
        EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
        struct stat st {};
        EXPECT_EQ(::lstat(tmpl.c_str(), &st), 0);
        made.device = st.st_dev;
        made.inode = st.st_ino;
        Write(tmpl + "/inside", "x");
        return tmpl;
    };
    FileStamp first, second;
    const std::string own = make(dir_.File("own-XXXXXX"), first);
    const std::string other = make(dir_.File("other-XXXXXX"), second);
    EXPECT_FALSE(RemoveOwnFolder(other, WriteProof::MadeHere(first)).done);
    EXPECT_EQ(Read(other + "/inside"), "x");
    EXPECT_TRUE(RemoveOwnFolder(own, WriteProof::MadeHere(first)).done);
    EXPECT_EQ(Kind(own), 0);
    // The user's folder under the name the program's had: not the one the record made.
    ASSERT_EQ(::rename(other.c_str(), own.c_str()), 0);
    EXPECT_FALSE(RemoveOwnFolder(own, WriteProof::MadeHere(first)).done);
    EXPECT_EQ(Read(own + "/inside"), "x");
    EXPECT_TRUE(RemoveOwnFolder(own, WriteProof::MadeHere(second)).done);
    ExpectUserUntouched();
}

// Names in the folder other than `keep`: what a staged write left behind.
std::vector<std::string> Litter(const std::string& folder, const std::set<std::string>& keep) {
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (!keep.count(e.path().filename().string())) left.push_back(e.path().filename());
    return left;
}

bool WriteFd(int fd, const std::string& text) {
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
}

// A staged file takes the target's place only where the target is missing or a plain file
// (and, without replace, only where it is missing); whatever the outcome, the staged name is
// gone and what stood under the target is as it was unless it was replaced.
TEST_F(FileGuardTest, AStagedFileTakesOnlyAPlainFilesPlace) {
    int n = 0;
    for (Under target : kUnders)
        for (bool replace : {true, false}) {
            SCOPED_TRACE("target " + std::to_string(static_cast<int>(target)) +
                         (replace ? " replace" : " no replace"));
            const std::string to = "t" + std::to_string(n++);
            Place(to, target);
            const char toKind = Kind(folder_ + "/" + to);
            const std::string toContent = toKind == 'f' ? Read(folder_ + "/" + to) : "";
            {
                StagedFile staged(folder_ + "/" + to);
                ASSERT_TRUE(WriteFd(staged.Create(), "new bytes"));
                ASSERT_TRUE(staged.Seal());
                const GuardResult r = staged.Commit(replace);
                const bool allowed =
                    target == Under::Missing ||
                    (replace && (target == Under::Ours || target == Under::Changed));
                EXPECT_EQ(r.done, allowed) << r.message;
                if (allowed) {
                    EXPECT_EQ(Read(folder_ + "/" + to), "new bytes");
                } else {
                    EXPECT_FALSE(r.message.empty());
                    EXPECT_EQ(Kind(folder_ + "/" + to), toKind);
                    if (toKind == 'f') {
                        EXPECT_EQ(Read(folder_ + "/" + to), toContent);
                    }
                }
            }
            std::set<std::string> names;
            for (int i = 0; i < n; ++i) names.insert("t" + std::to_string(i));
            EXPECT_TRUE(Litter(folder_, names).empty()) << Litter(folder_, names)[0];
            ExpectUserUntouched();
        }
}

// The staged name is acted on only as the file written there: one changed or put in its place
// after the seal is neither moved over the target nor removed; a writer that fails leaves
// nothing; a writer that creates its file by path gets a name nothing held.
TEST_F(FileGuardTest, AStagedFileActsOnlyOnTheFileItWrote) {
    const std::string target = folder_ + "/data.db";
    Write(target, "old");
    {
        StagedFile staged(target);
        ASSERT_TRUE(WriteFd(staged.Create(), "new"));
        ASSERT_TRUE(staged.Seal());
        ::unlink(staged.Path().c_str());
        ::symlink((user_ + "/thesis.doc").c_str(), staged.Path().c_str());
        EXPECT_FALSE(staged.Commit().done);
        EXPECT_FALSE(staged.Discard().done);
        EXPECT_EQ(Kind(staged.Path()), 'l');
        ::unlink(staged.Path().c_str());
    }
    EXPECT_EQ(Read(target), "old");
    {
        StagedFile staged(target);
        ASSERT_TRUE(WriteFd(staged.Create(), "new"));
        ASSERT_TRUE(staged.Seal());
        Write(staged.Path(), "someone else's, much longer");
        EXPECT_FALSE(staged.Commit().done);
        EXPECT_FALSE(staged.Discard().done);
        EXPECT_EQ(Read(staged.Path()), "someone else's, much longer");
        ::unlink(staged.Path().c_str());
    }
    {
        StagedFile staged(target);  // a writer that fails before the seal
        ASSERT_TRUE(WriteFd(staged.Create(), "half"));
    }
    {
        StagedFile staged(target);  // a writer by path
        EXPECT_EQ(Kind(staged.Path()), 0);
        EXPECT_EQ(std::filesystem::path(staged.Path()).parent_path(), folder_);
        Write(staged.Path(), "by path");
        ASSERT_TRUE(staged.Seal());
        EXPECT_TRUE(staged.Commit().done);
    }
    EXPECT_EQ(Read(target), "by path");
    EXPECT_TRUE(Litter(folder_, {"data.db"}).empty());
    ExpectUserUntouched();
}

}  // namespace
}  // namespace m44::win
