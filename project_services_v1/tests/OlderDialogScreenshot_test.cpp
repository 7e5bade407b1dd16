// The older library's project dialogs shown by the Qt view offscreen and saved as PNG: the
// name dialog asking for a project name and the older project list (KVZ11_SCREENSHOTS=<folder>
// keeps the pictures for a look). Each picture is the window as it stands, pixel for pixel
// (PNG keeps every pixel, so no difference is allowed), with every control that shows text or
// a border drawn where the form puts it; a change in the window changes the picture there
// and nowhere else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/ShotCheck.h"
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
    QImage Shot(forms::Form& f, const std::string& name, int minWidth, int minHeight) {
        const char* keep = std::getenv("KVZ11_SCREENSHOTS");
        const std::string folder = keep ? keep : base;
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = folder + "/" + name + ".png";
        EXPECT_TRUE(forms::qt::SaveScreenshot(ui->Host(), f, png));
        QImage img(QString::fromStdString(png));
        EXPECT_FALSE(img.isNull());
        if (img.isNull()) return img;
        EXPECT_GE(img.width(), minWidth);
        EXPECT_GE(img.height(), minHeight);
        // The file holds the window as shown.
        QWidget* window = forms::qt::WindowOf(ui->Host(), f);
        EXPECT_NE(window, nullptr);
        if (window) {
            const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(DifferingPixels(img, shown, QRect()), 0) << name;
        }
        const auto undrawn = forms::qt::testing::UndrawnControls(ui->Host(), f, img);
        EXPECT_TRUE(undrawn.empty()) << name << ": " << undrawn.front();
        return img;
    }
    // The pixels of `a` and `b` (pictures of one size) that differ, inside `inside` only or,
    // for an empty rectangle, everywhere; pictures of other sizes differ everywhere.
    static long DifferingPixels(const QImage& a, const QImage& b, const QRect& inside,
                                bool outside = false) {
        if (a.size() != b.size()) return static_cast<long>(a.width()) * a.height() + 1;
        const QImage x = a.convertToFormat(QImage::Format_RGB32);
        const QImage y = b.convertToFormat(QImage::Format_RGB32);
        long n = 0;
        for (int r = 0; r < x.height(); ++r)
            for (int c = 0; c < x.width(); ++c) {
                const bool in = inside.isNull() || inside.contains(c, r);
                if (in != outside && x.pixel(c, r) != y.pixel(c, r)) ++n;
            }
        return n;
    }
    // Where `control` of `f` lies in the window's picture.
    QRect PlaceOf(forms::Form& f, const std::string& control) {
        auto* window = dynamic_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), f));
        if (!window) return {};
        forms::qt::ControlView* view = window->ViewOf(f.Find(control));
        QWidget* w = view ? view->widget() : nullptr;
        return w ? QRect(w->mapTo(window, QPoint(0, 0)), w->size()) : QRect();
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
    const QImage open = Shot(list, "kvz11_frmSelect_open", 350, 250);
    // A program's row chosen: its name and version show, its designation does not.
    dynamic_cast<forms::ComboBox&>(*list.Find("cboInstalledApps")).ListIndex(2);
    EXPECT_FALSE(list.Find("cmdOk")->Enabled()) << "no projects of that program";
    const QImage program = Shot(list, "kvz11_frmSelect_program", 350, 250);
    // The choice shows in the program list's box, the project list empties and OK greys;
    // the list's label above the box stays as it was.
    const QRect apps = PlaceOf(list, "cboInstalledApps"), label = PlaceOf(list, "lblInstalledApps");
    ASSERT_FALSE(apps.isNull());
    ASSERT_FALSE(label.isNull());
    EXPECT_GT(DifferingPixels(open, program, apps), 0) << "the chosen program is drawn";
    EXPECT_GT(DifferingPixels(open, program, PlaceOf(list, "lstProjects")), 0);
    EXPECT_GT(DifferingPixels(open, program, PlaceOf(list, "cmdOk")), 0);
    EXPECT_EQ(DifferingPixels(open, program, label), 0);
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
