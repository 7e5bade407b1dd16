// The older library's project dialogs shown by the Qt view offscreen and saved as PNG: the
// name dialog asking for a project name and the older project list (KVZ11_SCREENSHOTS=<folder>
// keeps the pictures for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "platform/forms/qt/QtView.h"
#include "project_services/dialogs/frmNew.h"
#include "project_services/tests/Fixture.h"
#include "project_services_v1/OlderLibrary.h"
#include "project_services_v1/frmSelect.h"

namespace m44::ps1 {
namespace {

namespace fs = std::filesystem;

class OlderDialogPictures : public ps::testing::InstalledRoot {
  protected:
    void SetUp() override {
        InstalledRoot::SetUp();
        st->variant = OlderLibraryVariant(units, *st);
    }
    void Shot(forms::Form& f, const std::string& name, int minWidth, int minHeight) {
        const char* keep = std::getenv("KVZ11_SCREENSHOTS");
        const std::string folder = keep ? keep : base;
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = folder + "/" + name + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), f, png));
        QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        EXPECT_GE(img.width(), minWidth);
        EXPECT_GE(img.height(), minHeight);
    }
    UnitConversionTable units;
};

TEST_F(OlderDialogPictures, ProjectNameAndProjectList) {
    forms::qt::InstallQtView(ui->Host());
    ps::clsProjectDataServer& s = StartServer();
    for (const char* name : {"Harbour Office", "School Annex"}) {
        const std::string folder = root + "/Projects/" + name;
        fs::create_directories(folder);
        std::string n = name, f = folder;
        ASSERT_EQ(s.ProjectSaveAs(f, n), ps::RETURN_OK);
    }
    // Shown modeless: a modal window would wait for a user here.
    ps::frmNew name(ui->Host(), *st);
    name.Load();
    name.DataServer(&s);
    name.Mode(1);
    name.TitleName("Save Project As");
    name.LabelName("Project Name:");
    name.InitialName("School Annex");
    name.Show();
    EXPECT_EQ(name.Caption(), "Save Project As");
    Shot(name, "kvz11_frmNew_project_name", 350, 120);
    name.Unload();

    // The older list of its own, with a user heading and a long program name in the
    // type list (the designation stays out of sight).
    st->gtInstalledApps.push_back({"TGA10", "Equipment Tags and Schedules", "1.0", 6});
    frmSelect list(ui->Host(), *st);
    list.Load();
    list.Mode(ps::OPEN_MODE);
    list.ProjectDb(s.ProjectDb());
    list.NetUserID("someone");
    list.SelectedProjectName("School Annex");
    list.Show();
    EXPECT_EQ(list.Caption(), "Open Project");
    EXPECT_EQ(dynamic_cast<forms::ListBox&>(*list.Find("lstProjects")).ListCount(), 2);
    Shot(list, "kvz11_frmSelect_open", 350, 250);
    // A program's row chosen: its name and version show, its designation does not.
    dynamic_cast<forms::ComboBox&>(*list.Find("cboInstalledApps")).ListIndex(2);
    EXPECT_FALSE(list.Find("cmdOk")->Enabled()) << "no projects of that program";
    Shot(list, "kvz11_frmSelect_program", 350, 250);
    list.Unload();
}

}  // namespace
}  // namespace m44::ps1

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
