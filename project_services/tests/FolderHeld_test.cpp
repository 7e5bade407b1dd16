// A project opened through a folder link is held in the folder it was opened from: a link
// switched to another folder while the project is open (before the save, during it, between
// the save and the close) never turns a save or a close into that folder. Each row of the
// table below switches the link at one moment to one kind of folder and asserts that no
// project is mixed: the other folder byte for byte as it was, the opened folder holding the
// save, and a refusal's words where the opened folder is gone.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "platform/runtime/testing/CaseAxis.h"
#include "platform/win/LockFile.h"
#include "platform/zip/ZipReader.h"
#include "project_services/tests/Fixture.h"
#include "project_services/tests/FolderBytes.h"

namespace m44::ps::testing {
namespace {

// When the link is switched.
#define M44_MOMENTS(X)                \
    X(BeforeTheSave, "BeforeTheSave") \
    X(DuringTheSave, "DuringTheSave") \
    X(BetweenSaveAndClose, "BetweenSaveAndClose")
M44_CASE_AXIS(Moment, M44_MOMENTS)
// Where it is switched to.
#define M44_TARGETS(X)                            \
    X(AnotherOpenProject, "ToAnotherOpenProject") \
    X(AClosedProject, "ToAClosedProject")         \
    X(AMissingFolder, "ToAMissingFolder")         \
    X(OpenedFolderMovedAway, "WithTheOpenedFolderMovedAway")
M44_CASE_AXIS(Target, M44_TARGETS)

// Projects in folders of their own under real/, one listed through the link GL.
class HeldFolders : public InstalledRoot {
  protected:
    std::string Real(const std::string& name) const { return base + "/real/" + name; }
    std::string Link() const { return root + "/Projects/GL"; }
    // A saved project `name` in `folder`, its item files naming it; the server left with a new
    // untitled project.
    void SaveProject(const std::string& folder, const std::string& name) {
        clsProjectDataServer& s = *pds;
        for (const char* f : {"QZT42SPC.DAT", "QZT42WAL.DAT"})
            std::ofstream(s.Project()->WorkingJobPath() + "/" + f) << name << " " << f;
        ASSERT_EQ(s.ProjectSave(folder, name), RETURN_OK);
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    }
    bool Shown(const std::string& part, size_t from = 0) const {
        const auto& all = ui->Boxes().History();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].prompt.find(part) != std::string::npos) return true;
        return false;
    }
    std::string BoxesFrom(size_t from) const { return BoxesSince(ui->Boxes(), from); }
};

class FolderHeld : public HeldFolders,
                   public ::testing::WithParamInterface<std::tuple<Moment, Target>> {};
class ArchiveHeld : public HeldFolders, public ::testing::WithParamInterface<Target> {};

TEST_P(FolderHeld, ALinkSwitchedWhileTheProjectIsOpenMixesNoProject) {
    // Named copies: a lambda may not capture a structured binding (clang).
    const Moment moment = std::get<0>(GetParam());
    const Target target = std::get<1>(GetParam());
    clsProjectDataServer& s = StartServer();
    ui->Boxes().AcceptUnscripted(true);
    // GA listed through the link GL -> real/GA; GB and GC projects of their own.
    fs::create_directories(Real("GA"));
    fs::create_directories(Real("GB"));
    fs::create_directories(Real("GC"));
    ASSERT_EQ(::symlink(Real("GA").c_str(), Link().c_str()), 0);
    SaveProject(Link(), "GA");
    SaveProject(Real("GB"), "GB");
    SaveProject(Real("GC"), "GC");
    const auto gaSaved = ProjectFileBytes(Real("GA"));

    // Another copy of the program holds GB open: its lock taken, its work folder in use.
    win::LockFile otherCopy;
    if (target == Target::AnotherOpenProject) {
        ASSERT_EQ(otherCopy.Acquire(Real("GB") + "/~QZT42.PLF", "another copy"),
                  win::LockFile::Outcome::Acquired);
        fs::create_directories(Real("GB") + "/~QZT42");
        std::ofstream(Real("GB") + "/~QZT42/QZT42SPC.DAT") << "GB's unsaved work of the other copy";
    }
    const std::string elsewhere = target == Target::AnotherOpenProject ? Real("GB")
                                  : target == Target::AClosedProject   ? Real("GC")
                                                                       : Real("Missing");
    const auto elsewhereBefore = FolderBytes(elsewhere);
    const std::string moved = Real("GA-moved");
    auto switchLink = [&] {
        if (target == Target::OpenedFolderMovedAway) fs::rename(Real("GA"), moved);
        fs::remove(Link());
        ASSERT_EQ(::symlink(elsewhere.c_str(), Link().c_str()), 0);
    };

    ASSERT_EQ(s.ProjectOpen("GA"), RETURN_OK);
    const std::string work = s.Project()->WorkingJobPath();
    std::ofstream(work + "/QZT42SPC.DAT") << "GA changed since the open";
    s.Project()->ProjectDirty(true);
    s.Project()->Notes("GA's notes");

    if (moment == Moment::BeforeTheSave) switchLink();
    if (moment == Moment::DuringTheSave)
        st->copyFault = [&, done = false](const std::string&, const std::string&) mutable {
            if (!done) switchLink();
            done = true;
        };
    const size_t shown = ui->Boxes().History().size();
    const auto saved = s.ProjectSave();
    st->copyFault = nullptr;
    const std::string boxes = BoxesFrom(shown);
    if (moment == Moment::BetweenSaveAndClose) switchLink();

    // Where the link now leads, nothing of GA's was written.
    EXPECT_EQ(ChangedEntries(elsewhereBefore, FolderBytes(elsewhere)), std::vector<std::string>{})
        << boxes;
    // The opened folder taken away before the save leaves nothing to save into; taken away
    // under a save under way, the save may fail, but never says it saved what it did not.
    const bool gone = target == Target::OpenedFolderMovedAway;
    const std::string ga = gone ? moved : Real("GA");
    if (gone && moment == Moment::BeforeTheSave) {
        // Refused, naming both places, and nothing is written anywhere.
        EXPECT_NE(saved, RETURN_OK);
        EXPECT_TRUE(Shown("was not saved", shown)) << boxes;
        EXPECT_TRUE(Shown("stays as it was last saved", shown)) << boxes;
        EXPECT_TRUE(Shown(Real("GA"), shown)) << boxes;
        EXPECT_TRUE(Shown(Link(), shown)) << boxes;
        EXPECT_EQ(ChangedEntries(gaSaved, ProjectFileBytes(moved)), std::vector<std::string>{})
            << "the refused save wrote in the opened folder";
        // The changes are still there to save elsewhere.
        EXPECT_EQ(ReadText(moved + "/~QZT42/QZT42SPC.DAT"), "GA changed since the open");
    } else if (!gone || moment != Moment::DuringTheSave || saved == RETURN_OK) {
        // The save went into the folder it was opened from.
        EXPECT_EQ(saved, RETURN_OK) << boxes;
        EXPECT_EQ(ReadText(ga + "/QZT42SPC.DAT"), "GA changed since the open");
        EXPECT_EQ(Query(ga + "/Project.mdb", "SELECT sNotes FROM Properties"), "GA's notes");
        if (moment == Moment::BeforeTheSave) {
            // Both places named; GA listed at the folder it is in from now on.
            EXPECT_TRUE(Shown(Link(), shown)) << boxes;
            EXPECT_TRUE(Shown(Real("GA"), shown)) << boxes;
            EXPECT_EQ(s.Project()->JobPath(), Real("GA"));
        }
    }

    // Project > New closes GA: its own work folder goes, never the one the link leads to.
    s.Project()->ProjectDirty(false);
    s.AppDirty(false);
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    EXPECT_EQ(ChangedEntries(elsewhereBefore, FolderBytes(elsewhere)), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(work)) << "GA's work folder was left";
    if (target == Target::AnotherOpenProject) {
        EXPECT_EQ(ReadText(Real("GB") + "/~QZT42/QZT42SPC.DAT"),
                  "GB's unsaved work of the other copy");
    }
    otherCopy.Release();
    // GB is whole and opens as itself.
    ASSERT_EQ(s.ProjectOpen("GB"), RETURN_OK) << BoxesFrom(shown);
    EXPECT_EQ(s.Project()->JobName(), "GB");
    EXPECT_EQ(ReadText(Real("GB") + "/QZT42SPC.DAT"), "GB QZT42SPC.DAT");
    // GA is listed at the folder it was opened from, whenever the link was switched: its next
    // open reads its own files, never the folder the link leads to now.
    if (gone) return;
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ASSERT_EQ(s.ProjectOpen("GA"), RETURN_OK) << BoxesFrom(shown);
    EXPECT_EQ(s.Project()->JobPath(), Real("GA"));
    EXPECT_EQ(ReadText(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT"),
              "GA changed since the open");
}

// An archive made after the link was switched packs the folder the project was opened from,
// never the folder the link leads to now; with the opened folder gone it is refused.
TEST_P(ArchiveHeld, ALinkSwitchedBeforeAnArchivePacksTheOpenedFolder) {
    const Target target = GetParam();
    clsProjectDataServer& s = StartServer();
    ui->Boxes().AcceptUnscripted(true);
    for (const char* f : {"GA", "GB", "GC"}) fs::create_directories(Real(f));
    ASSERT_EQ(::symlink(Real("GA").c_str(), Link().c_str()), 0);
    SaveProject(Link(), "GA");
    SaveProject(Real("GB"), "GB");
    SaveProject(Real("GC"), "GC");
    const std::string elsewhere = target == Target::AnotherOpenProject ? Real("GB")
                                  : target == Target::AClosedProject   ? Real("GC")
                                                                       : Real("Missing");
    ASSERT_EQ(s.ProjectOpen("GA"), RETURN_OK);
    if (target == Target::OpenedFolderMovedAway) fs::rename(Real("GA"), Real("GA-moved"));
    fs::remove(Link());
    ASSERT_EQ(::symlink(elsewhere.c_str(), Link().c_str()), 0);
    std::string archive = base + "/ga.K4A";
    const size_t shown = ui->Boxes().History().size();
    const auto archived = s.ProjectArchive(archive);
    if (target == Target::OpenedFolderMovedAway) {
        EXPECT_NE(archived, RETURN_OK);
        EXPECT_TRUE(Shown("was not archived", shown)) << BoxesFrom(shown);
        EXPECT_FALSE(fs::exists(archive));
        return;
    }
    ASSERT_EQ(archived, RETURN_OK) << BoxesFrom(shown);
    const std::string out = base + "/unpacked";
    fs::create_directories(out);
    ASSERT_TRUE(zip::UnzipFiles(archive, out, "*").ok());
    EXPECT_EQ(ReadText(out + "/QZT42SPC.DAT"), "GA QZT42SPC.DAT");
    // Listed where it is: the next open by its name finds GA itself.
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ASSERT_EQ(s.ProjectOpen("GA"), RETURN_OK) << BoxesFrom(shown);
    EXPECT_EQ(ReadText(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT"), "GA QZT42SPC.DAT");
}

// The open project deleted after the link was switched: the files deleted are the ones of
// the folder it was opened from, never those of the folder the link leads to now (another
// copy's open project, a closed one); with the opened folder gone the delete is refused and
// nothing is deleted anywhere.
TEST_P(ArchiveHeld, ALinkSwitchedBeforeADeleteDeletesOnlyTheOpenedProject) {
    const Target target = GetParam();
    clsProjectDataServer& s = StartServer();
    ui->Boxes().AcceptUnscripted(true);
    for (const char* f : {"GA", "GB", "GC"}) fs::create_directories(Real(f));
    ASSERT_EQ(::symlink(Real("GA").c_str(), Link().c_str()), 0);
    SaveProject(Link(), "GA");
    SaveProject(Real("GB"), "GB");
    SaveProject(Real("GC"), "GC");
    const std::string elsewhere = target == Target::AnotherOpenProject ? Real("GB")
                                  : target == Target::AClosedProject   ? Real("GC")
                                                                       : Real("Missing");
    win::LockFile otherCopy;
    if (target == Target::AnotherOpenProject) {
        ASSERT_EQ(otherCopy.Acquire(Real("GB") + "/~QZT42.PLF", "another copy"),
                  win::LockFile::Outcome::Acquired);
    }
    const auto elsewhereBefore = FolderBytes(elsewhere);
    ASSERT_EQ(s.ProjectOpen("GA"), RETURN_OK);
    const bool gone = target == Target::OpenedFolderMovedAway;
    const std::string ga = gone ? Real("GA-moved") : Real("GA");
    if (gone) fs::rename(Real("GA"), ga);
    fs::remove(Link());
    ASSERT_EQ(::symlink(elsewhere.c_str(), Link().c_str()), 0);
    const size_t shown = ui->Boxes().History().size();
    const auto deleted = s.ProjectDelete("GA", true);
    EXPECT_EQ(ChangedEntries(elsewhereBefore, FolderBytes(elsewhere)), std::vector<std::string>{})
        << BoxesFrom(shown);
    if (gone) {
        EXPECT_NE(deleted, RETURN_OK);
        EXPECT_TRUE(Shown("was not deleted", shown)) << BoxesFrom(shown);
        EXPECT_EQ(ReadText(ga + "/QZT42SPC.DAT"), "GA QZT42SPC.DAT");
        return;
    }
    EXPECT_EQ(deleted, RETURN_OK) << BoxesFrom(shown);
    EXPECT_FALSE(fs::exists(ga + "/QZT42SPC.DAT")) << "the opened project was not deleted";
    otherCopy.Release();
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    const std::string other = target == Target::AnotherOpenProject ? "GB" : "GC";
    ASSERT_EQ(s.ProjectOpen(other), RETURN_OK) << BoxesFrom(shown);
    EXPECT_EQ(ReadText(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT"), other + " QZT42SPC.DAT");
}

// A work folder beside a project's lock that another copy holds is that copy's: removing a
// work folder never takes it, whoever asks; once the lock is let go, it is the program's
// litter again and goes.
TEST_F(HeldFolders, AWorkFolderWhoseLockAnotherCopyHoldsIsNeverRemoved) {
    clsProjectDataServer& s = StartServer();
    fs::create_directories(Real("GB"));
    SaveProject(Real("GB"), "GB");
    win::LockFile otherCopy;
    ASSERT_EQ(otherCopy.Acquire(Real("GB") + "/~QZT42.PLF", "another copy"),
              win::LockFile::Outcome::Acquired);
    const std::string work = Real("GB") + "/~QZT42";
    fs::create_directories(work);
    std::ofstream(work + "/QZT42SPC.DAT") << "GB's unsaved work of the other copy";
    EXPECT_TRUE(s.DeleteWorkFolder(work));
    EXPECT_EQ(ReadText(work + "/QZT42SPC.DAT"), "GB's unsaved work of the other copy");
    otherCopy.Release();
    EXPECT_TRUE(s.DeleteWorkFolder(work));
    EXPECT_FALSE(fs::exists(work));
}

INSTANTIATE_TEST_SUITE_P(EverySwitch, FolderHeld,
                         ::testing::Combine(::testing::ValuesIn(kMoments),
                                            ::testing::ValuesIn(kTargets)),
                         [](const auto& info) {
                             return MomentName(std::get<0>(info.param)) +
                                    TargetName(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(EverySwitch, ArchiveHeld, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return TargetName(info.param); });

}  // namespace
}  // namespace m44::ps::testing
