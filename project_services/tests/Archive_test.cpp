// Project archives: what goes into a ".K4A" file and in which order, that other ZIP
// tools read it, and the round trip through retrieval into a new project.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "project_services/tests/ArchiveFixture.h"

namespace m44::ps::testing {
namespace {

class Archive : public ArchiveFixture {
  protected:
    // A full disk while the new archive is written (`fill` makes it full, `unfill` frees
    // it): the earlier archive survives byte for byte, the boxes say the disk is full and
    // that the earlier archive is kept, and nothing else is left beside it.
    void ExpectFullDiskKeepsTheEarlierArchive(const std::string& at,
                                              const std::function<void()>& fill,
                                              const std::function<void()>& unfill) {
        std::string first = at;
        ASSERT_EQ(pds->ProjectArchive(first), RETURN_OK);
        const std::string earlier = ReadText(at);
        const std::string folder = fs::path(at).parent_path().string();
        const auto before = Snapshot(folder);
        fill();
        ui->Boxes().Expect("Disk full", vbOK);
        ui->Boxes().Expect(
            "Error writing archive data.  Archive file not created.\r\n\n"
            "The earlier archive [" +
                at + "] is kept as it was.",
            vbOK);
        std::string dest = at;
        const auto result = pds->ProjectArchive(dest);
        unfill();
        EXPECT_EQ(result, RETURN_ERROR);
        EXPECT_EQ(ReadText(at), earlier);
        EXPECT_EQ(Snapshot(folder), before) << "a temporary or partial archive was left";
        EXPECT_TRUE(ui->Boxes().AllShown());
    }
};

TEST_F(Archive, HoldsDescriptorDatabaseAndFlaggedFilesInOrder) {
    MakeSavedProject();
    std::string dest = "  " + archive + "  ";
    ASSERT_EQ(pds->ProjectArchive(dest), RETURN_OK);
    EXPECT_EQ(dest, archive) << "the caller's name comes back trimmed";
    // The flagged patterns in list order: the index database, then SPC, then A??.
    EXPECT_EQ(EntryNames(archive),
              (std::vector<std::string>{"PROJECT.K4J", "Project.mdb", "QZT42INX.MDB",
                                        "QZT42SPC.DAT", "QZT42A01.DAT", "QZT42A02.DAT"}));
    const std::string k4j = ReadText(pds->Project()->WorkingJobPath() + "/PROJECT.K4J");
    EXPECT_NE(k4j.find("Master Archive Version=AR002"), std::string::npos);
    EXPECT_NE(k4j.find("Project Name=Office Tower"), std::string::npos);
}

TEST_F(Archive, UnsavedProjectIsSavedFirstAndDeclineCancels) {
    MakeSavedProject();
    pds->Project()->ProjectDirty(true);
    // Interactive: the save question, declined.
    ui->Boxes().Expect("must be saved in order to archive its data", vbCancel);
    EXPECT_EQ(pds->ProjectArchive(), RETURN_USER_CANCEL);
    EXPECT_FALSE(fs::exists(archive));
    // Interactive, accepted: saved, then the file prompt and the completion message.
    ui->Boxes().Expect("Save Changes to 'Office Tower'?", vbOK);
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind k) {
        EXPECT_EQ(k, forms::CommonDialogKind::Save);
        EXPECT_EQ(d.FileName, "Office Tower");
        EXPECT_EQ(d.InitDir, root + "/Archives");
        d.FileName = base + "/Chosen";
        return true;
    });
    // The confirmation names the file as written, letter case and all.
    ui->Boxes().Expect("has been archived to \r[" + base + "/Chosen.K4A].", vbOK);
    EXPECT_EQ(pds->ProjectArchive(), RETURN_OK);
    EXPECT_FALSE(pds->Project()->ProjectDirty());
    EXPECT_TRUE(fs::exists(base + "/Chosen.K4A"));
}

TEST_F(Archive, ShorterDescriptorLeavesNoOldTextBehind) {
    MakeSavedProject();
    const std::string k4j = pds->Project()->WorkingJobPath() + "/PROJECT.K4J";
    std::ofstream(k4j) << std::string(20000, 'x');
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    const std::string run(51, 'x');  // a run longer than the new descriptor could hold
    EXPECT_EQ(ReadText(k4j).find(run), std::string::npos);
}

TEST_F(Archive, ZipFailureReportsAndLeavesNoArchive) {
    MakeSavedProject();
    std::string dest = base + "/no-such-folder/a.K4A";
    ui->Boxes().Expect("Error creating output file", vbOK);
    ui->Boxes().Expect("Error writing archive data.  Archive file not created.", vbOK);
    EXPECT_EQ(pds->ProjectArchive(dest), RETURN_ERROR);
    EXPECT_FALSE(fs::exists(dest));
}

// An archive that fails keeps the earlier archive of that name whole (it is the user's
// last backup) and says so; no partial or temporary file is left beside it.
TEST_F(Archive, FailedArchiveKeepsTheEarlierArchive) {
    MakeSavedProject();
    std::ofstream(archive, std::ios::binary) << "an earlier archive";
    // A second file that only differs in case would share an entry name: the zip refuses.
    std::ofstream(projectFolder + "/qzt42a01.dat", std::ios::binary) << "clash";
    std::string dest = archive;
    ui->Boxes().Expect("", vbOK);  // the zip error
    ui->Boxes().Expect(
        "Error writing archive data.  Archive file not created.\r\n\n"
        "The earlier archive [" +
            archive + "] is kept as it was.",
        vbOK);
    EXPECT_EQ(pds->ProjectArchive(dest), RETURN_ERROR);
    EXPECT_EQ(ReadText(archive), "an earlier archive");
    for (const auto& e : fs::directory_iterator(base)) {
        if (e.path() != fs::path(archive)) {
            EXPECT_EQ(e.path().filename().string().rfind("Office", 0), std::string::npos)
                << "partial archive left: " << e.path();
        }
    }
}

// The fault injected by the system for any user: a file size limit makes each write beyond
// it fail as a full disk does (EFBIG, counted as a full disk).
TEST_F(Archive, AFileSizeLimitKeepsTheEarlierArchiveAndSaysDiskFull) {
    MakeSavedProject();
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = SIG_DFL;
    ExpectFullDiskKeepsTheEarlierArchive(
        archive,
        [&] {
            // Room for the descriptor written before the zip, not for the archive.
            const auto size = fs::file_size(archive);
            ASSERT_GT(size, 8192u);
            oldHandler = ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = old;
            small.rlim_cur = 4096;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        },
        [&] {
            ::setrlimit(RLIMIT_FSIZE, &old);
            ::signal(SIGXFSZ, oldHandler);
        });
}

// A real full disk: a small memory file system when this process may mount one.
TEST_F(Archive, ASmallFullDiskKeepsTheEarlierArchiveAndSaysDiskFull) {
    const std::string disk = base + "/small-disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    MakeSavedProject();
    const std::string onDisk = disk + "/Office.K4A";
    const std::string filler = disk + "/filler";
    ExpectFullDiskKeepsTheEarlierArchive(
        onDisk,
        [&] {
            // Everything but a few blocks taken, less than a new archive needs.
            struct statvfs st {};
            ASSERT_EQ(::statvfs(disk.c_str(), &st), 0);
            const auto free = static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
            ASSERT_GT(free, 16384u);
            std::ofstream(filler, std::ios::binary) << std::string(free - 8192, 'f');
        },
        [&] { fs::remove(filler); });
}

// The archive's name always ends in ".K4A", also a name with dots of its own (the retrieval
// lists only "*.K4A"); one that has it already is kept as typed.
TEST_F(Archive, EveryChosenNameGetsTheArchiveExtension) {
    MakeSavedProject();
    const std::pair<const char*, const char*> names[] = {{"Office 2.1", "Office 2.1.K4A"},
                                                         {"Office", "Office.K4A"},
                                                         {"v1.2.3 final", "v1.2.3 final.K4A"},
                                                         {"Office.K4A", "Office.K4A"},
                                                         {"Lower.k4a", "Lower.k4a"}};
    for (const auto& [typed, written] : names) {
        SCOPED_TRACE(typed);
        // A copy: a lambda cannot capture a structured binding under clang 14.
        const std::string chosen = base + "/" + typed;
        ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
            d.FileName = chosen;
            return true;
        });
        ui->Boxes().Expect("has been archived to \r[" + base + "/" + written + "].", vbOK);
        ASSERT_EQ(pds->ProjectArchive(), RETURN_OK);
        EXPECT_TRUE(fs::is_regular_file(base + "/" + written));
        ui->Boxes().VerifyAllShown();
    }
}

// A data file the project's index lists and its folder lacks cannot be archived: the
// completion message names it, and only it, for each archived data file in turn.
TEST_F(Archive, TheCompletionNamesAListedDataFileMissingFromTheFolder) {
    MakeSavedProject();
    const auto saved = Snapshot(projectFolder);
    std::vector<std::string> listed;
    for (const auto& [name, bytes] : saved)
        if (name.ends_with(".DAT")) listed.push_back(name);
    ASSERT_GE(listed.size(), 3u);
    pds->SetListedFilesRule([&](const std::string&) { return listed; });
    for (const std::string& gone : listed) {
        SCOPED_TRACE(gone);
        fs::remove(projectFolder + "/" + gone);
        ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
            d.FileName = archive;
            return true;
        });
        ui->Boxes().Expect("has been archived to", vbOK);
        ASSERT_EQ(pds->ProjectArchive(), RETURN_OK);
        const std::string shown = ui->Boxes().History().back().prompt;
        EXPECT_NE(shown.find("missing from its folder"), std::string::npos) << shown;
        EXPECT_NE(shown.find("[" + projectFolder + "/" + gone + "]"), std::string::npos) << shown;
        for (const std::string& other : listed) {
            if (other != gone) {
                EXPECT_EQ(shown.find(other), std::string::npos) << other;
            }
        }
        std::ofstream(projectFolder + "/" + gone, std::ios::binary) << saved.at(gone);
    }
}

// A flagged pattern that matches nothing is a kind of data the project never had: it is
// passed over, the rest is archived, and the completion message lists no file as missing.
TEST_F(Archive, PatternsThatMatchNothingArePassedOverAndTheRestArchived) {
    MakeSavedProject();
    fs::remove(projectFolder + "/QZT42SPC.DAT");
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
        d.FileName = archive;
        return true;
    });
    ui->Boxes().Expect("has been archived to", vbOK);
    ASSERT_EQ(pds->ProjectArchive(), RETURN_OK);
    EXPECT_EQ(EntryNames(archive),
              (std::vector<std::string>{"PROJECT.K4J", "Project.mdb", "QZT42INX.MDB",
                                        "QZT42A01.DAT", "QZT42A02.DAT"}));
    const std::string shown = ui->Boxes().History().back().prompt;
    EXPECT_EQ(shown.find("not found"), std::string::npos) << shown;
    for (const char* name : {"QZT42SPC.DAT", "QZT42P??.DAT", "QZT42B??.DAT", "QZT42INX.MDB",
                             "QZT42A??.DAT", "Project.mdb"})
        EXPECT_EQ(shown.find(name), std::string::npos) << name;
}

TEST_F(Archive, OtherZipToolsReadTheArchive) {
    MakeSavedProject();
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    const std::string out = base + "/py-out";
    // testzip checks every entry's CRC; extractall writes them out.
    int rc = Python(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "assert z.namelist()[:2] == ['PROJECT.K4J', 'Project.mdb'], z.namelist()\n"
        "z.extractall(sys.argv[2])\n",
        {archive, out});
    ASSERT_EQ(rc, 0);
    auto saved = Snapshot(projectFolder);
    for (const char* f : {"Project.mdb", "QZT42INX.MDB", "QZT42SPC.DAT", "QZT42A01.DAT"})
        EXPECT_EQ(ReadText(out + "/" + f), saved[f]) << f;
}

// Archived, then retrieved into a fresh untitled project: the same data files byte for
// byte, the same name and properties, and so the same descriptor.
TEST_F(Archive, RoundTripIntoNewProject) {
    MakeSavedProject();
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    std::string archivedK4j = ReadText(pds->Project()->WorkingJobPath() + "/PROJECT.K4J");
    auto saved = Snapshot(projectFolder);

    ASSERT_EQ(pds->ProjectNew(), RETURN_OK);
    const std::string work = pds->Project()->WorkingJobPath();
    ASSERT_EQ(pds->ProjectRetrieve(archive, false), RETURN_OK);
    EXPECT_TRUE(pds->AppDirty());
    EXPECT_TRUE(pds->Project()->ProjectDirty());
    auto got = Snapshot(work);
    for (const char* f : {"QZT42INX.MDB", "QZT42SPC.DAT", "QZT42A01.DAT", "QZT42A02.DAT"})
        EXPECT_EQ(got[f], saved[f]) << f;
    EXPECT_EQ(Query(work + "/QZT42INX.MDB", "SELECT group_concat(name, '|') FROM Rooms"),
              "Lobby|Office 201");
    EXPECT_EQ(got.count("Project.mdb"), 0u) << "the project database is never restored";
    EXPECT_EQ(got.count("OTHER.DAT"), 0u);
    for (const auto& [name, bytes] : got)
        EXPECT_NE(name.rfind("~KZ", 0), 0u) << "temporary descriptor copy left: " << name;
    EXPECT_EQ(pds->Project()->JobName(), "Office Tower");
    EXPECT_EQ(pds->Project()->JobNumber(), "J-7");
    EXPECT_EQ(pds->Project()->ContactName(), "Pat Lee");
    EXPECT_EQ(pds->Project()->Notes(), "North wing");
    std::string nowK4j;
    ASSERT_TRUE(pds->CreateProjectK4JFileAsString(pds->Project(), nowK4j));
    EXPECT_EQ(nowK4j, archivedK4j);
}

// An archive that another ZIP tool wrote with the same entries is retrieved as well.
TEST_F(Archive, ArchiveWrittenByAnotherToolIsRetrievable) {
    MakeSavedProject();
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    const std::string other = base + "/other.K4A";
    ASSERT_EQ(Python("import sys, zipfile\n"
                     "src = zipfile.ZipFile(sys.argv[1])\n"
                     "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_STORED) as dst:\n"
                     "    for n in src.namelist():\n"
                     "        dst.writestr(n, src.read(n))\n",
                     {archive, other}),
              0);
    auto saved = Snapshot(projectFolder);
    ASSERT_EQ(pds->ProjectNew(), RETURN_OK);
    ASSERT_EQ(pds->ProjectRetrieve(other, false), RETURN_OK);
    auto got = Snapshot(pds->Project()->WorkingJobPath());
    for (const char* f : {"QZT42INX.MDB", "QZT42SPC.DAT", "QZT42A02.DAT"})
        EXPECT_EQ(got[f], saved[f]) << f;
}

}  // namespace
}  // namespace m44::ps::testing
