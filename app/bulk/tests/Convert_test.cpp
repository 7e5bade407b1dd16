// The choice of earlier-version data: data sets of the active project (a pick among
// several, one alone, none earlier) and archives (an earlier set, none, damaged, unsafe),
// through the main window's "Convert QZT v4.x Data..." to the conversion it starts.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "app/bulk/CArchiveReader.h"
#include "app/bulk/RegisterBulkTools.h"
#include "app/bulk/frmConvertVxData.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Lists.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

namespace {

struct Conversion {
    int calls = 0, from = 0, to = 0;
    std::string archive;
};

class RecordingUpgrade : public IDataUpgrade {
  public:
    explicit RecordingUpgrade(Conversion& c) : c_(c) {}
    void ConvertData(int from, int to, const std::string& archive) override {
        ++c_.calls;
        c_.from = from;
        c_.to = to;
        c_.archive = archive;
    }

  private:
    Conversion& c_;
};

void Touch(const fs::path& p, const std::string& text = "data") { std::ofstream(p) << text; }

// An archive with the given entry names (each holding its own name).
void WriteArchive(const fs::path& archive, const std::vector<std::string>& names) {
    int err = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& n : names) {
        zip_source_t* src = zip_source_buffer(za, n.data(), n.size(), 0);
        ASSERT_GE(zip_file_add(za, n.c_str(), src, ZIP_FL_ENC_RAW), 0) << n;
    }
    ASSERT_EQ(zip_close(za), 0);
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

class Convert : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        bulk::RegisterBulkTools(*state, [](int) {});
        state->plugins.dataUpgrade = [this](ps::clsProjectDataServer&) {
            return std::make_unique<RecordingUpgrade>(conversion);
        };
    }
    std::string SaveAs(const std::string& name) {
        SaveProjectAs(name);
        return state->PDS().Project()->JobPath();
    }
    // The command's question comes before anything the dialog shows.
    void Proceed() { Boxes().Expect("Is it OK to proceed?", vbYes); }
    void RunCommand() { Driver().ChooseMenu("mnuRetrieveQZT4x"); }
    std::string Work() const { return state->PDS().Project()->WorkingJobPath(); }
    Conversion conversion;
};

TEST_F(Convert, ActiveProjectOffersEarlierVersionsOnly) {
    const fs::path job = SaveAs("Old Data");
    for (const char* f :
         {"QZT40SPC.DAT", "QZT41SPC.DAT", "QZT41INX.MDB", "QZT41WAL.DAT", "ABC39SPC.DAT"})
        Touch(job / f, f);
    ui->OnModal("frmConvertVxData", [](FormDriver& dlg) { dlg.Click("cmdActiveProject"); });
    ui->OnModal("frmConvertVxProjectPick", [](FormDriver& pick) {
        EXPECT_EQ(pick.ListContents("Combo1"), (std::vector<std::string>{"QZT40", "QZT41"}));
        pick.Select("Combo1", "QZT41");
        pick.Click("cmdOK");
    });
    Proceed();
    RunCommand();
    EXPECT_EQ(conversion.calls, 1);
    EXPECT_EQ(conversion.from, 41);
    EXPECT_EQ(conversion.to, 42);
    EXPECT_EQ(fs::path(conversion.archive), job);
    for (const char* f : {"QZT41SPC.DAT", "QZT41INX.MDB", "QZT41WAL.DAT"})
        EXPECT_TRUE(fs::exists(fs::path(Work()) / f)) << f;
    EXPECT_FALSE(fs::exists(fs::path(Work()) / "QZT40SPC.DAT"));

    // The pick's close box is Cancel: nothing is converted.
    ui->OnModal("frmConvertVxData", [](FormDriver& dlg) { dlg.Click("cmdActiveProject"); });
    ui->OnModal("frmConvertVxProjectPick", [](FormDriver& pick) { pick.Close(); });
    Proceed();
    RunCommand();
    EXPECT_EQ(conversion.calls, 1);
}

TEST_F(Convert, ActiveProjectMessages) {
    struct Case {
        std::vector<std::string> files;
        const char* message;  // nullptr: converts without a pick
    } cases[] = {
        {{"QZT41SPC.DAT"}, nullptr},
        {{"QZT43SPC.DAT"}, "only contains data from a version of QZT newer than"},
        {{"QZT43SPC.DAT", "QZT42SPC.DAT"}, "only contains data for the current version of QZT"},
        {{"ABC41SPC.DAT"}, "This project does not contain QZT data."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files[0]);
        if (n > 0) Driver().ChooseMenu("mnuProjectNew");
        const fs::path job = SaveAs("Case" + std::to_string(n++));
        for (const auto& f : fs::directory_iterator(job))
            if (f.path().filename().string().rfind("QZT42", 0) == 0) fs::remove(f.path());
        for (const auto& f : c.files) Touch(job / f);
        const int before = conversion.calls;
        ui->OnModal("frmConvertVxData", [](FormDriver& dlg) { dlg.Click("cmdActiveProject"); });
        Proceed();
        if (c.message) Boxes().Expect(c.message, vbOK);
        RunCommand();
        EXPECT_EQ(conversion.calls, before + (c.message ? 0 : 1));
        if (!c.message) {
            EXPECT_EQ(conversion.from, 41);
        }
    }
}

TEST_F(Convert, UntitledProjectCannotListItsData) {
    ui->OnModal("frmConvertVxData", [](FormDriver& dlg) {
        dlg.Click("cmdActiveProject");
        EXPECT_TRUE(dlg.form().IsLoaded()) << "the dialog stays for another choice";
        dlg.Click("cmdCancel");
    });
    Boxes().Expect("Unable to determine applications and versions in the current project.", vbOK);
    RunCommand();
    EXPECT_EQ(conversion.calls, 0);
}

TEST_F(Convert, ArchiveFiles) {
    SaveAs("Target");
    const fs::path dir = fs::path(base) / "archives";
    fs::create_directories(dir);
    const fs::path good = dir / "good.K4A", none = dir / "none.K4A", damaged = dir / "bad.K4A",
                   unsafe = dir / "unsafe.K4A";
    WriteArchive(good,
                 {"PROJECT.K4J", "QZT40SPC.DAT", "QZT41SPC.DAT", "QZT41INX.MDB", "QZT42SPC.DAT"});
    WriteArchive(none, {"PROJECT.K4J", "QZT42SPC.DAT"});
    Touch(damaged, "not an archive at all");
    WriteArchive(unsafe, {"QZT41SPC.DAT", "../QZT41INX.MDB"});
    const auto workBefore = Listing(Work());

    // Each refused archive: its box, the file choice again; then the choice is abandoned.
    struct Refused {
        fs::path file;
        const char* box;
    } refused[] = {{none, "does not contain data of an earlier version"},
                   {damaged, "cannot be read"},
                   {unsafe, "holds an entry outside its own folder"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.file.string());
        int shown = 0;
        ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
            ++shown;
            EXPECT_EQ(d.DialogTitle, "Convert From Archive File");
            d.FileName = r.file.string();
            return true;
        });
        ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
            ++shown;
            d.FileName.clear();
            return false;
        });
        ui->OnModal("frmConvertVxData", [](FormDriver& dlg) {
            dlg.Click("cmdArchiveFile");
            EXPECT_TRUE(dlg.form().IsLoaded());
            dlg.Close();
        });
        Proceed();
        Boxes().Expect(r.box, vbOK);
        RunCommand();
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(conversion.calls, 0);
        EXPECT_EQ(Listing(Work()), workBefore) << "the work folder is untouched";
    }

    // A folder of the user's named as the conversion names its staging folder stays whole;
    // the conversion's own staging folder goes by the record of its making.
    const fs::path users = fs::path(Work()) / ".convert-staging-000001";
    fs::create_directories(users);
    Touch(users / "notes.txt", "the user's notes");
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& d, forms::CommonDialogKind) {
        d.FileName = good.string();
        return true;
    });
    ui->OnModal("frmConvertVxData", [](FormDriver& dlg) { dlg.Click("cmdArchiveFile"); });
    Proceed();
    RunCommand();
    for (const std::string& n : Listing(Work()))
        EXPECT_TRUE(!n.starts_with(".convert-staging-") || n == users.filename().string())
            << n << " was left behind";
    std::ifstream in(users / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's notes");
    EXPECT_EQ(conversion.calls, 1);
    EXPECT_EQ(conversion.from, 41);
    EXPECT_EQ(conversion.to, 42);
    EXPECT_EQ(conversion.archive, good.string());
    EXPECT_TRUE(fs::exists(fs::path(Work()) / "QZT41SPC.DAT"));
    EXPECT_TRUE(fs::exists(fs::path(Work()) / "QZT41INX.MDB"));
    EXPECT_FALSE(fs::exists(fs::path(Work()) / "QZT40SPC.DAT"));
}

TEST(CopyDataSetFiles, ReplacesSameNamedFiles) {
    m44::testing::TempDir dir;
    const fs::path from = dir.path() / "job", to = dir.path() / "work";
    fs::create_directories(from);
    fs::create_directories(to);
    Touch(from / "QZT41SPC.DAT", "new");
    Touch(from / "QZT40SPC.DAT", "other");
    Touch(to / "QZT41SPC.DAT", "stale");
    EXPECT_EQ(bulk::frmConvertVxData::CopyDataSetFiles((from / "QZT41*.*").string(), to.string()),
              0);
    std::ifstream in(to / "QZT41SPC.DAT");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(fs::exists(to / "QZT40SPC.DAT"));
}

}  // namespace m44::qzt::testing
