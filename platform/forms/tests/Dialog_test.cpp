// A modal dialog worked by a test handler: Default and Cancel buttons, focus order with
// Validate, message boxes scripted or unexpected, the close box and QueryUnload.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/forms/DataGrid.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MultiplierList.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/forms/testing/SampleDialog.h"

namespace m44::forms {
namespace {

using sample::frmSample;
using testing::FormDriver;
using testing::FormTestHost;

struct CloseCase {
    const char* how;
    std::function<void(FormDriver&)> close;
    bool accepted;
};

class ModalClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ModalClose, HandlerEditsAndCloses) {
    FormTestHost t;
    frmSample dlg(t.Host());
    dlg.kind = "retail";
    t.OnModal("frmSample", [&](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmSample"), "Sample Properties");
        EXPECT_EQ(d.Text("txtName"), "Alpha");
        EXPECT_EQ(d.Text("cboKind"), "retail") << "an editable combo keeps the text as set";
        EXPECT_EQ(d.Get<ComboBox>("cboKind").ListIndex(), 2) << "and selects the equal entry";
        EXPECT_EQ(d.Focused(), "txtName") << "the first control in tab order has the focus";
        d.EnterText("txtName", "Beta");
        d.Select("cboKind", "Office");
        GetParam().close(d);
    });
    dlg.Show(vbModal);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_EQ(dlg.accepted, GetParam().accepted);
    EXPECT_EQ(dlg.name, GetParam().accepted ? "Beta" : "Alpha");
    EXPECT_EQ(dlg.kind, GetParam().accepted ? "Office" : "retail");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ModalClose,
    ::testing::Values(CloseCase{"OK button", [](FormDriver& d) { d.Click("cmdOk"); }, true},
                      CloseCase{"Enter", [](FormDriver& d) { d.Enter(); }, true},
                      CloseCase{"Cancel button", [](FormDriver& d) { d.Click("cmdCancel"); },
                                false},
                      CloseCase{"Esc", [](FormDriver& d) { d.Escape(); }, false},
                      CloseCase{"close box", [](FormDriver& d) { d.Close(); }, false}),
    [](const auto& info) {
        std::string s = info.param.how;
        for (char& c : s)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST(ModalDialog, InvalidFieldTurnsRedAndScriptedBoxAnswers) {
    FormTestHost t;
    frmSample dlg(t.Host());
    t.Boxes().Expect("highlighted in red", vbOK);
    t.OnModal("frmSample", [&](FormDriver& d) {
        d.Paste("txtName", "");
        d.Enter();  // the default button does not move the focus, so no Validate runs
        EXPECT_TRUE(d.IsRed("txtName"));
        EXPECT_TRUE(d.Visible("cmdOk")) << "the dialog stays open";
        d.Paste("txtName", "Gamma");
        d.Click("cmdOk");
    });
    dlg.Show(vbModal);
    EXPECT_TRUE(dlg.accepted);
    EXPECT_EQ(dlg.name, "Gamma");
}

TEST(ModalDialog, UnexpectedMessageBoxFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            FormTestHost t;
            frmSample dlg(t.Host());
            t.OnModal("frmSample", [&](FormDriver& d) {
                d.Paste("txtName", "");
                d.Enter();
                d.Click("cmdCancel");
            });
            dlg.Show(vbModal);
        },
        "Unexpected message box");
}

TEST(ModalDialog, MissingHandlerFailsNamingTheWindow) {
    EXPECT_NONFATAL_FAILURE(
        {
            FormTestHost t;
            frmSample dlg(t.Host());
            dlg.Show(vbModal);
            EXPECT_FALSE(dlg.Visible()) << "the window is closed so the code goes on";
        },
        "frmSample");
}

TEST(ModalDialog, HandlerThatLeavesTheWindowOpenFails) {
    EXPECT_NONFATAL_FAILURE(
        {
            FormTestHost t;
            frmSample dlg(t.Host());
            t.OnModal("frmSample", [](FormDriver&) {});
            dlg.Show(vbModal);
        },
        "still open");
}

TEST(ModalDialog, ShowingAVisibleFormModallyRaises400) {
    FormTestHost t;
    frmSample dlg(t.Host());
    dlg.Show();
    try {
        dlg.Show(vbModal);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errFormAlreadyShown);
    }
}

TEST(Focus, ValidateCancelKeepsTheFocusElseLostThenGot) {
    FormTestHost t;
    frmSample dlg(t.Host());
    dlg.Show();
    FormDriver d(dlg);
    dlg.log.clear();
    d.Paste("txtName", "");
    d.Tab(2);  // from txtName: Validate refuses
    EXPECT_EQ(d.Focused(), "txtName");
    EXPECT_TRUE(d.IsRed("txtName"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"Validate", "Validate"}));
    dlg.log.clear();
    d.Paste("txtName", "x");
    d.Tab();
    EXPECT_EQ(d.Focused(), "cboKind");
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"Validate", "LostFocus"}));
    EXPECT_FALSE(d.IsRed("txtName"));
    d.Tab();
    EXPECT_EQ(d.Focused(), "chkActive");
    d.Tab(3);
    EXPECT_EQ(d.Focused(), "cmdCancel");
    d.Tab();
    EXPECT_EQ(d.Focused(), "txtName") << "the order wraps round; labels are skipped";
    d.BackTab();
    EXPECT_EQ(d.Focused(), "cmdCancel");
}

TEST(Focus, TabSkipsDisabledHiddenAndNoTabStopControls) {
    FormTestHost t;
    frmSample dlg(t.Host());
    dlg.Find("cboKind")->SetEnabled(false);
    dlg.Find("chkActive")->SetVisible(false);
    dlg.Find("txtNotes")->SetTabStop(false);
    dlg.Show();
    FormDriver d(dlg);
    d.Tab();
    EXPECT_EQ(d.Focused(), "cmdOk");
}

TEST(Focus, AccessKeyOfALabelFocusesTheNextField) {
    FormTestHost t;
    frmSample dlg(t.Host());
    dlg.Show();
    FormDriver d(dlg);
    d.AccessKey('T');
    EXPECT_EQ(d.Focused(), "cboKind");
    d.AccessKey('a');
    EXPECT_EQ(dlg.Get<CheckBox>("chkActive").Value(), vbChecked);
}

// Enter in a cell of a grid of boxes (a box or combo of a control array standing in
// columns) goes to the cell, which commits it, and never presses the default button; so
// does a multi-line box. A lone box, a box of an array standing in a row or at places of its
// own, and a data grid or
// list with multipliers with no cell edit open (their editors take Enter in the Qt view)
// leave Enter to the dialog: OK's.
TEST(Focus, EnterInAGridCellNeverPressesTheDefaultButton) {
    FormTestHost t;
    Form f(t.Host(), "frmGrids");
    auto& grid = f.Add<DataGrid>("grd", 0, 0, 3000, 2000);
    auto& zones = f.Add<MultiplierList>("ZoneList1", 3000, 0, 3000, 2000);
    auto& areas = f.AddArray<TextBox>("txtGrossArea");
    auto& exposures = f.AddArray<ComboBox>("cmbExposure");
    auto& apart = f.AddArray<TextBox>("txtApart");
    for (int r = 1; r <= 3; ++r) {
        areas.Add(r, 1000, 2000 + r * 300, 1000, 300);
        exposures.Add(r, 0, 2000 + r * 300, 1000, 300);
        apart.Add(r, 3000 + r * 1000, 2000, 1000, 300);  // side by side: a row, not a column
    }
    // Two boxes of one array at places of their own, neither above the other: fields.
    auto& scattered = f.AddArray<TextBox>("txtScattered");
    scattered.Add(0, 0, 5000, 1000, 300);
    scattered.Add(1, 2500, 5600, 1000, 300);
    auto& lone = f.Add<TextBox>("txtName", 0, 4000, 2000, 300);
    auto& notes = f.Add<TextBox>("txtNotes", 0, 4400, 2000, 900).MultiLine(true);
    auto& ok = f.Add<CommandButton>("cmdOK", 5000, 4000, 1000, 300).Caption("OK");
    ok.Default(true);
    int pressed = 0, keys = 0;
    ok.OnClick.Connect([&] { ++pressed; });
    std::vector<Control*> cells = {&notes};
    for (int r = 1; r <= 3; ++r) cells.insert(cells.end(), {&areas[r], &exposures[r]});
    for (Control* c : cells) {
        SCOPED_TRACE(c->Name() + "(" + std::to_string(c->Index()) + ")");
        c->OnKeyPress.Connect([&keys](int& key) { keys += key == 13; });
        ASSERT_TRUE(f.MoveFocus(c));
        keys = 0;
        f.PressEnter();
        EXPECT_EQ(pressed, 0) << "Enter in the cell pressed OK";
        EXPECT_EQ(keys, 1) << "the cell did not see its Enter";
    }
    for (Control* c : std::vector<Control*>{&lone, &apart[1], &apart[3], &scattered[0],
                                            &scattered[1], &grid, &zones, &ok}) {
        SCOPED_TRACE(c->Name());
        ASSERT_TRUE(f.MoveFocus(c));
        pressed = 0;
        f.PressEnter();
        EXPECT_EQ(pressed, 1) << "Enter in a field of the dialog is OK's";
    }
}

TEST(Lifecycle, EventOrderAndQueryUnloadCancel) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    std::vector<std::string> log;
    int refuse = 1;
    f.OnLoad.Connect([&] { log.push_back("Load"); });
    f.OnResize.Connect([&] { log.push_back("Resize"); });
    f.OnActivate.Connect([&] { log.push_back("Activate"); });
    f.OnQueryUnload.Connect([&](int& cancel, int mode) {
        log.push_back("QueryUnload" + std::to_string(mode));
        cancel = refuse;
    });
    f.OnUnload.Connect([&](int&) { log.push_back("Unload"); });
    f.Show();
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.Visible());
    refuse = 0;
    EXPECT_TRUE(f.UserClose());
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(log, (std::vector<std::string>{"Load", "Resize", "Activate", "QueryUnload1",
                                             "QueryUnload0", "Unload"}));
}

TEST(Lifecycle, ModalChildReactivatesItsOwner) {
    FormTestHost t;
    Form main(t.Host(), "frmMain");
    frmSample dlg(t.Host());
    int activations = 0, deactivations = 0;
    main.OnActivate.Connect([&] { ++activations; });
    main.OnDeactivate.Connect([&] { ++deactivations; });
    main.Show();
    t.OnModal("frmSample", [&](FormDriver& d) {
        EXPECT_EQ(t.Host().ActiveForm(), &d.form());
        d.Escape();
    });
    dlg.Show(vbModal);
    EXPECT_EQ(t.Host().ActiveForm(), &main);
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(deactivations, 1);
}

}  // namespace
}  // namespace m44::forms
