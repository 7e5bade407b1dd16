// The chiller editor's tabs and the template dialog shown by the Qt view offscreen, saved as
// PNG (QZT42_CHILLER_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "app/editors/chiller/ChillerTemplate.h"
#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/chiller/tests/ChillerEditorFixture.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class QtChillerEditor : public ChillerEditorTest {
  protected:
    void Shot(forms::Form& f, const std::string& name) {
        const char* keep = std::getenv("QZT42_CHILLER_SCREENSHOTS");
        const std::string folder = keep ? keep : base;
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = folder + "/" + name + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), f, png));
        QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        EXPECT_GE(img.width(), 500);
        EXPECT_GE(img.height(), 300);
    }
};

TEST_F(QtChillerEditor, TabsAndTemplateDialogRender) {
    forms::qt::InstallQtView(ui->Host());
    controls::qt::RegisterValspinView();
    Start();
    {
        ChillerTemplateRecord t;
        t.ChillerType = 1;
        t.FLLCHWT = 44;
        t.FLECWT = 85;
        t.FLCapacity = 400;
        t.FLKWperTon = 0.6f;
        t.MinECWT = 65;
        t.MinUnloading = 10;
        t.NumPoints = 4;
        t.PartLoad = {100, 75, 50, 25};
        t.ECWT = {85, 75, 65, 65};
        t.PLPower = {0.6f, 0.52f, 0.48f, 0.55f};
        std::ofstream out(state->paths.g_szChillerTemplateLib, std::ios::binary);
        const auto b = WriteChillerTemplateBytes(t);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    const std::int16_t index = Store("CH-1", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    Shot(ed, "chiller_general");
    e.SelectTab("SSTab1", 1);
    Shot(ed, "chiller_design_inputs");
    e.SelectTab("SSTab1", 2);
    Shot(ed, "chiller_performance_map");
    e.Click("cmdCancel");
    // The dialog shown modeless: a modal window would wait for a user here.
    frmChillerTemplate dialog(*state);
    dialog.Show();
    Shot(dialog, "chiller_template");
    dialog.Unload();
}

}  // namespace m44::editors::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
