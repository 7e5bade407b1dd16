// Bad input on the older library's paths: each refusal says why, and the open project and
// the catalogue stay as they were (a failed save leaves the project marked modified).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/zip/ZipWriter.h"
#include "project_services/tests/ArchiveFixture.h"
#include "project_services_v1/OlderLibrary.h"

namespace m44::ps1 {
namespace {

namespace fs = std::filesystem;
using ps::RETURN_ERROR;

class OlderBadInput : public ps::testing::ArchiveFixture {
  protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        st->variant = OlderLibraryVariant(units, *st);
        ps::clsProjectDataServer& s = StartServer();
        work = s.Project()->WorkingJobPath();
        std::ofstream(work + "/QZT42A01.DAT", std::ios::binary) << "air system 1";
        projectFolder = root + "/Projects/Office";
        fs::create_directories(projectFolder);
        std::string folder = projectFolder, name = "Office Tower";
        ASSERT_EQ(s.ProjectSaveAs(folder, name), ps::RETURN_OK);
        work = s.Project()->WorkingJobPath();
        archive = base + "/Office.K4A";
        ASSERT_EQ(s.ProjectArchive(archive), ps::RETURN_OK);
    }
    UnitConversionTable units;
    std::string work;
};

// Holds an exclusive write lock on a database file, as another program writing to it does.
class HeldDatabase {
  public:
    explicit HeldDatabase(const std::string& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~HeldDatabase() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(OlderBadInput, RefusedWithAMessageAndNothingChanged) {
    const std::string catalogue = pds->ProjectDb();
    const std::string good = ReadText(catalogue);
    struct Case {
        const char* name;
        // Damages what the case is about; returns what undoes it (may do nothing).
        std::function<std::function<void()>()> damage;
        std::function<ps::eProjectReturnCode()> run;
        std::vector<const char*> boxes;  // parts of the boxes shown, in order
        bool dirty;                      // the project is modified before the call
    };
    const std::vector<Case> cases = {
        {"corrupt catalogue",
         [&] {
             std::ofstream(catalogue, std::ios::binary | std::ios::trunc)
                 << std::string(4096, '\x5a');
             return std::function<void()>(
                 [&] { std::ofstream(catalogue, std::ios::binary | std::ios::trunc) << good; });
         },
         [&] { return pds->ProjectOpen("Another"); },
         {"Unrecognized database format"},
         false},
        {"locked project database",
         [&] {
             auto held = std::make_shared<HeldDatabase>(projectFolder + "/Project.mdb");
             return std::function<void()>([held]() mutable { held.reset(); });
         },
         [&] { return pds->ProjectSave(); },
         {"Could not update; currently locked."},
         true},
        {"archive member climbing out",
         [&] {
             const std::string file = base + "/hostile.K4A";
             fs::copy_file(archive, file, fs::copy_options::overwrite_existing);
             PatchBytes(file, "QZT42A01.DAT", "../QZT42.DAT");
             return std::function<void()>([] {});
         },
         [&] { return pds->ProjectRetrieve(base + "/hostile.K4A", true); },
         {"may not be extracted:  [../QZT42.DAT]"},
         false},
        {"archive of another version",
         [&] {
             // The descriptor is stored compressed: the archive is made anew around it.
             std::string text = ReadText(projectFolder + "/PROJECT.K4J");
             const size_t at = text.find("=AR002");
             EXPECT_NE(at, std::string::npos);
             if (at != std::string::npos) text.replace(at, 6, "=AR001");
             const std::string dir = base + "/src";
             fs::create_directories(dir);
             std::ofstream(dir + "/PROJECT.K4J", std::ios::binary) << text;
             EXPECT_TRUE(zip::ZipFiles(base + "/old.K4A",
                                       std::vector<std::string>{dir + "/PROJECT.K4J",
                                                                projectFolder + "/QZT42A01.DAT"})
                             .ok());
             return std::function<void()>([] {});
         },
         [&] { return pds->ProjectRetrieve(base + "/old.K4A", true); },
         {"Invalid master archive version.   [AR001]"},
         false},
        {"descriptor write fails",
         [&] {
             const std::string k4j = projectFolder + "/PROJECT.K4J";
             const std::string text = ReadText(k4j);
             fs::remove(k4j);
             fs::create_directory(k4j);  // no file can be written under the name
             return std::function<void()>([k4j, text] {
                 fs::remove_all(k4j);
                 std::ofstream(k4j, std::ios::binary) << text;
             });
         },
         [&] { return pds->ProjectSave(); },
         {"Unable to write string [UnitOfMeasure = 0]", "Is a directory"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pds->Project());
        pds->Project()->ProjectDirty(c.dirty);
        const auto files = Snapshot(work);
        std::function<void()> undo = c.damage();
        const size_t shown = ui->Boxes().History().size();
        const std::string catalogueBefore = ReadText(catalogue);
        for (const char* b : c.boxes) ui->Boxes().Expect(b, vbOK);
        EXPECT_EQ(c.run(), RETURN_ERROR);
        ui->Boxes().VerifyAllShown();
        EXPECT_EQ(ui->Boxes().History().size() - shown, c.boxes.size());
        EXPECT_EQ(ReadText(catalogue), catalogueBefore) << "the catalogue is untouched";
        ASSERT_TRUE(pds->Project());
        EXPECT_EQ(pds->Project()->JobName(), "Office Tower");
        EXPECT_EQ(pds->Project()->WorkingJobPath(), work);
        EXPECT_EQ(Snapshot(work), files);
        EXPECT_EQ(pds->Project()->ProjectDirty(), c.dirty);
        undo();
    }
}

}  // namespace
}  // namespace m44::ps1
