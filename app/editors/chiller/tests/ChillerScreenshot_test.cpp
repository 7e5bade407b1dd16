// The chiller editor's tabs and the template dialog shown by the Qt view offscreen, saved as
// PNG (QZT42_CHILLER_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/editors/chiller/ChillerTemplate.h"
#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/chiller/tests/ChillerEditorFixture.h"
#include "app/editors/tests/qt/QtShot.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class QtChillerEditor : public ChillerEditorTest {
  protected:
    void Shot(forms::Form& f, const std::string& name) {
        SaveShot(ui->Host(), f, "QZT42_CHILLER_SCREENSHOTS", base, name, 500, 300);
    }
};

TEST_F(QtChillerEditor, TabsAndTemplateDialogRender) {
    forms::qt::InstallQtView(ui->Host());
    controls::qt::RegisterValspinView();
    Start();
    WriteTemplateLibrary(state->paths.g_szChillerTemplateLib, {1});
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
