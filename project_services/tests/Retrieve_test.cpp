// Archive retrieval: broken and hostile archives are refused with a message and the
// current project stays exactly as it was; the interactive form with its contents
// dialog, browsing to another archive, and archives of other versions or programs.
#include <filesystem>
#include <fstream>

#include "platform/zip/ZipWriter.h"
#include "project_services/tests/ArchiveFixture.h"

namespace m44::ps::testing {
namespace {

class Retrieve : public ArchiveFixture {
  protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        MakeSavedProject();
        ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
        work = pds->Project()->WorkingJobPath();
        descriptor = ReadText(work + "/PROJECT.K4J");
        before = Snapshot(work);
    }
    void ExpectUnchanged() {
        EXPECT_EQ(Snapshot(work), before);
        ASSERT_TRUE(pds->Project());
        EXPECT_EQ(pds->Project()->JobName(), "Office Tower");
        EXPECT_EQ(pds->Project()->WorkingJobPath(), work);
    }
    // An archive of a descriptor text and some files of the project folder.
    std::string ZipWith(const std::string& k4jText, const std::vector<std::string>& files) {
        const std::string dir = base + "/src";
        fs::create_directories(dir);
        std::ofstream(dir + "/PROJECT.K4J", std::ios::binary | std::ios::trunc) << k4jText;
        std::vector<std::string> items{dir + "/PROJECT.K4J"};
        for (const auto& f : files) items.push_back(projectFolder + "/" + f);
        const std::string file = base + "/made.K4A";
        EXPECT_TRUE(zip::ZipFiles(file, items).ok());
        return file;
    }
    std::string Replace(std::string text, const std::string& from, const std::string& to) {
        size_t p = text.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        if (p != std::string::npos) text.replace(p, from.size(), to);
        return text;
    }
    std::string work, descriptor;
    std::map<std::string, std::string> before;
};

// Entry names that must never be written: the same length as "QZT42A01.DAT", patched into
// a good archive so that only the name is hostile.
TEST_F(Retrieve, HostileEntryNamesAreRefused) {
    for (const char* hostile : {"../QZT42.DAT", "/QZT42A1.DAT", "C:QZT42A.DAT", "..\\QZT42.DAT"}) {
        SCOPED_TRACE(hostile);
        const std::string file = base + "/hostile.K4A";
        fs::copy_file(archive, file, fs::copy_options::overwrite_existing);
        PatchBytes(file, "QZT42A01.DAT", hostile);
        ui->Boxes().Expect("may not be extracted", vbOK);
        EXPECT_EQ(pds->ProjectRetrieve(file, true), RETURN_ERROR);
        ExpectUnchanged();
        EXPECT_FALSE(fs::exists(fs::path(work).parent_path() / "QZT42.DAT"));
        EXPECT_FALSE(fs::exists("/QZT42A1.DAT"));
    }
}

TEST_F(Retrieve, BrokenArchivesAreRefused) {
    struct Case {
        const char* name;
        std::function<std::string()> make;
        std::vector<const char*> boxes;  // in order
    };
    const std::vector<Case> cases = {
        {"truncated",
         [&] {
             std::string bytes = ReadText(archive);
             std::string file = base + "/cut.K4A";
             std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
             return file;
         },
         {"The archive cannot be read"}},
        {"not an archive",
         [&] {
             std::string file = base + "/text.K4A";
             std::ofstream(file) << "just some text, not a zip file";
             return file;
         },
         {"The archive cannot be read"}},
        {"missing archive",
         [&] { return base + "/absent.K4A"; },
         {"does not exist.", "No Project data was retrieved."}},
        {"no descriptor",
         [&] {
             std::string file = base + "/nodesc.K4A";
             EXPECT_TRUE(
                 zip::ZipFiles(file, std::vector<std::string>{projectFolder + "/QZT42INX.MDB"})
                     .ok());
             return file;
         },
         {"No files found that match filespec", "No Project data was retrieved."}},
        {"other version",
         [&] { return ZipWith(Replace(descriptor, "=AR002", "=AR001"), {"QZT42INX.MDB"}); },
         {"Invalid master archive version.   [AR001]"}},
        {"no version",
         [&] {
             return ZipWith(Replace(descriptor, "Master Archive Version=AR002\r\n", ""),
                            {"QZT42INX.MDB"});
         },
         {"Unable to determine archive version."}},
        {"other program",
         [&] {
             return ZipWith(Replace(descriptor, "QZT42=HVAC Design and Energy Analysis",
                                    "ABC12=Another Program"),
                            {"QZT42INX.MDB"});
         },
         {"data does not exist in this archive."}},
        {"required data file missing",
         [&] { return ZipWith(descriptor, {"QZT42SPC.DAT"}); },
         {"The archive is incomplete or damaged: its member QZT42INX.MDB is missing.",
          "No Project data was retrieved."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = c.make();
        for (const char* b : c.boxes) ui->Boxes().Expect(b, vbOK);
        EXPECT_EQ(pds->ProjectRetrieve(file, true), RETURN_ERROR);
        ExpectUnchanged();
    }
    // Silent: the same refusal without any box.
    EXPECT_EQ(pds->ProjectRetrieve(base + "/cut.K4A", false), RETURN_ERROR);
    ExpectUnchanged();
}

// An archive that lacks a file the project needs (its index) or holds a damaged one is
// refused naming the archive and the member, as an incomplete or damaged archive, with a
// step that helps: never the retrieval's own scratch folder, nor "retrieve the project from
// its archive" (the very thing that failed).
TEST_F(Retrieve, AnIncompleteArchiveIsNamedWithItsMissingMember) {
    const std::string file = ZipWith(descriptor, {"QZT42SPC.DAT"});  // no index
    ui->Boxes().AcceptUnscripted(true);
    const size_t shown = ui->Boxes().History().size();
    EXPECT_EQ(pds->ProjectRetrieve(file, true), RETURN_ERROR);
    ui->Boxes().AcceptUnscripted(false);
    ExpectUnchanged();
    std::string said;
    for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
        said += ui->Boxes().History()[i].prompt + "\n";
    EXPECT_NE(said.find("[" + file + "]"), std::string::npos) << said;
    EXPECT_NE(said.find("QZT42INX.MDB is missing"), std::string::npos) << said;
    EXPECT_NE(said.find("incomplete or damaged"), std::string::npos) << said;
    EXPECT_EQ(said.find("m44k-retrieve-"), std::string::npos) << said;
    EXPECT_EQ(said.find("retrieve the project from its archive"), std::string::npos) << said;
}

TEST_F(Retrieve, SilentRetrievalReplacesOnlyThisProgramsFiles) {
    std::ofstream(work + "/QZT42SPC.DAT", std::ios::trunc) << "changed since";
    std::ofstream(work + "/QZT42B01.DAT") << "not in the archive";
    std::ofstream(work + "/NOTES.TXT") << "someone else's";
    ASSERT_EQ(pds->ProjectRetrieve(archive, false), RETURN_OK);
    auto now = Snapshot(work);
    EXPECT_EQ(now["QZT42SPC.DAT"], before["QZT42SPC.DAT"]);
    EXPECT_EQ(now.count("QZT42B01.DAT"), 0u) << "the program's files are cleared first";
    EXPECT_EQ(now["NOTES.TXT"], "someone else's");
    EXPECT_EQ(pds->Project()->JobName(), "Office Tower");
}

TEST_F(Retrieve, InteractiveShowsContentsAndBrowsesToAnotherArchive) {
    const std::string second = base + "/Second.K4A";
    fs::copy_file(archive, second);
    std::ofstream(work + "/NOTES.TXT") << "a file of the user's: kept, as by every sweep";
    auto pick = [&](const std::string& file) {
        ui->Backend().ExpectCommonDialog(
            [&, file](forms::CommonDialog& d, forms::CommonDialogKind k) {
                EXPECT_EQ(k, forms::CommonDialogKind::Open);
                EXPECT_EQ(d.DialogTitle, "Retrieve");
                EXPECT_EQ(d.InitDir, root + "/Archives");
                d.FileName = file;
                return true;
            });
    };
    pick(archive);
    pick(second);
    int shows = 0;
    ui->OnModal("frmProject", [&](FormDriver& d) {
        ++shows;
        EXPECT_EQ(d.Caption("frmProject"), "Retrieve");
        auto& tabs = d.Get<forms::TabStrip>("tabProject");
        ASSERT_EQ(tabs.TabCount(), 2) << "pages 1 and 2 only, rebuilt without duplicates";
        EXPECT_EQ(tabs.TabAt(1).Caption, "&General");
        EXPECT_EQ(tabs.TabAt(2).Caption, "&Properties");
        EXPECT_EQ(tabs.SelectedIndex(), 1);
        EXPECT_EQ(d.Text("txtProject"), "Office Tower");
        EXPECT_EQ(d.Text("txtMasterArchiveVersion"), "AR002");
        EXPECT_FALSE(d.Text("txtArchiveCreated").empty());
        EXPECT_EQ(d.ListContents("lstApps"),
                  std::vector<std::string>{"HVAC Design and Energy Analysis v4.2"});
        d.SelectTab("tabProject", 2);
        EXPECT_EQ(d.Text("txtNumber"), "J-7");
        EXPECT_EQ(d.Text("txtContactName"), "Pat Lee");
        d.Click(shows == 1 ? "cmdBrowse" : "cmdRetrieve");
    });
    ui->Boxes().Expect("data has been successfully retrieved.", vbOK);
    ASSERT_EQ(pds->ProjectRetrieve(), RETURN_OK);
    EXPECT_EQ(shows, 2);
    auto now = Snapshot(work);
    EXPECT_EQ(now["NOTES.TXT"], "a file of the user's: kept, as by every sweep");
    EXPECT_EQ(now["QZT42A02.DAT"], before["QZT42A02.DAT"]);
    for (const auto& [name, bytes] : now) EXPECT_NE(name.rfind("~KZ", 0), 0u) << name;
}

// The descriptor's temporary copy goes by the stamp the retrieval took of it: a file put
// under its name while the contents dialog stood (the user's, or another program's) is
// left byte-identical, and the next copy, untouched, still goes.
TEST_F(Retrieve, AFilePutUnderTheTemporaryCopysNameStays) {
    for (int i = 0; i < 2; ++i)
        ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
            d.FileName = archive;
            return true;
        });
    std::string swapped;
    int shows = 0;
    ui->OnModal("frmProject", [&](FormDriver& d) {
        if (++shows == 1)
            for (const auto& e : fs::directory_iterator(work)) {
                const std::string name = e.path().filename().string();
                if (name.rfind("~KZ", 0) != 0) continue;
                swapped = name;
                fs::remove(e.path());
                std::ofstream(e.path(), std::ios::binary) << "the user's " << name;
            }
        d.Click(shows == 1 ? "cmdBrowse" : "cmdRetrieve");
    });
    ui->Boxes().Expect("data has been successfully retrieved.", vbOK);
    ASSERT_EQ(pds->ProjectRetrieve(), RETURN_OK);
    ASSERT_EQ(shows, 2);
    ASSERT_FALSE(swapped.empty()) << "the contents dialog stands while the copy is there";
    for (const auto& [name, bytes] : Snapshot(work))
        if (name.rfind("~KZ", 0) == 0) {
            EXPECT_EQ(name, swapped) << "the run's own copies go";
            EXPECT_EQ(bytes, "the user's " + swapped);
        }
    EXPECT_EQ(ReadText(work + "/" + swapped), "the user's " + swapped);
}

TEST_F(Retrieve, TemporaryNamesAreUniqueEmptyFiles) {
    std::string a = pds->GetTempPathAndFileName(work), b = pds->GetTempPathAndFileName(work);
    EXPECT_NE(a, b);
    for (const std::string& f : {a, b}) {
        EXPECT_EQ(fs::path(f).parent_path(), fs::path(work));
        EXPECT_EQ(fs::path(f).filename().string().rfind("~KZ", 0), 0u) << f;
        EXPECT_TRUE(fs::exists(f) && fs::file_size(f) == 0) << f;
    }
}

TEST_F(Retrieve, CancelsChangeNothing) {
    // The file prompt cancelled.
    ui->Backend().ExpectCommonDialog(
        [](forms::CommonDialog&, forms::CommonDialogKind) { return false; });
    EXPECT_EQ(pds->ProjectRetrieve(), RETURN_USER_CANCEL);
    // The contents dialog cancelled, and closed by its frame.
    for (const char* how : {"cancel", "close"}) {
        SCOPED_TRACE(how);
        ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
            d.FileName = archive;
            return true;
        });
        ui->OnModal("frmProject", [how](FormDriver& d) {
            if (std::string(how) == "cancel")
                d.Click("cmdCancel");
            else
                d.form().Hide();
        });
        EXPECT_EQ(pds->ProjectRetrieve(), RETURN_USER_CANCEL);
        ExpectUnchanged();
    }
}

}  // namespace
}  // namespace m44::ps::testing
