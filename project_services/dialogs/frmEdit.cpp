// The "Project Properties" dialog.
#include "project_services/dialogs/frmEdit.h"

#include "platform/runtime/Strings.h"
#include "project_services/DialogHelp.h"
#include "project_services/modProject.h"

namespace m44::ps {

using namespace forms;

namespace {
// A field shows its value trimmed (a value of blanks only unchanged).
std::string Shown(const std::string& v) { return Trim(v).empty() ? v : Trim(v); }
}  // namespace

frmEdit::frmEdit(UiHost& host, LibraryState& st) : Form(host, "frmEdit"), st_(st) {
    Caption("Project Properties").ClientSize(7140, 5490).BorderStyle(3);
    auto& frame1 = Add<Frame>("Frame1", 120, 108, 5500, 4000).Caption("&Project Info:").TabIndex(0);
    auto& labels = AddArray<Label>("Label1");
    auto label = [&](int i, const char* text, int l, int t, int w, int h, Control& in, int tab) {
        labels.Add(i, l, t, w, h).Caption(text).In(in).TabIndex(tab);
    };
    label(0, "Project Name:", 120, 430, 1300, 285, frame1, 1);
    Add<TextBox>("txtJobName", 1400, 400, 4000, 285).In(frame1).TabIndex(2);
    label(1, "Number:", 120, 830, 1300, 285, frame1, 3);
    Add<TextBox>("txtJobNumber", 1400, 800, 2000, 285).MaxLength(24).In(frame1).TabIndex(4);
    label(2, "Date:", 120, 1230, 1300, 285, frame1, 5);
    Add<TextBox>("txtJobDate", 1400, 1200, 2000, 285).MaxLength(24).In(frame1).TabIndex(6);
    label(3, "Contact Name:", 120, 1630, 1300, 285, frame1, 7);
    Add<TextBox>("txtContactName", 1400, 1600, 4000, 285).MaxLength(50).In(frame1).TabIndex(8);
    label(4, "Contact Type:", 120, 2030, 1300, 285, frame1, 9);
    cboContactType_ =
        &Add<ComboBox>("cboContactType", 1400, 2000, 4000, 285).In(frame1).TabIndex(10);
    label(5, "Project Manager:", 120, 2430, 1300, 285, frame1, 11);
    Add<TextBox>("txtProjectManager", 1400, 2400, 4000, 285).MaxLength(50).In(frame1).TabIndex(12);
    label(6, "&Notes:", 120, 2800, 468, 285, frame1, 13);
    Add<TextBox>("txtNotes", 120, 3050, 5270, 800)
        .MultiLine(true)
        .ScrollBars(2)
        .MaxLength(255)
        .In(frame1)
        .TabIndex(14);
    auto& frame2 = Add<Frame>("Frame2", 120, 4212, 6900, 1104).Caption("Other Info:").TabIndex(15);
    label(7, "Last Modified:", 120, 330, 1000, 288, frame2, 16);
    Add<TextBox>("txtLastModified", 1250, 300, 2000, 288)
        .Locked(true)
        .BackColor(vbButtonFace)
        .MaxLength(24)
        .In(frame2)
        .TabIndex(17);
    label(8, "Project Path:", 120, 730, 1000, 204, frame2, 18);
    Add<TextBox>("txtJobPath", 1250, 700, 5544, 288)
        .Locked(true)
        .BackColor(vbButtonFace)
        .MaxLength(255)
        .In(frame2)
        .TabIndex(19);
    auto& ok =
        AddButton(*this, "cmdOk", 5800, 240, "Ok", 20, "Accept changes to project properties.");
    ok.Default(true);
    auto& cancel = AddButton(*this, "cmdCancel", 5800, 744, "Cancel", 21,
                             "Cancel 'Edit Project Properties' operation.");
    cancel.Cancel(true);
    auto& help = AddButton(*this, "cmdHelp", 5800, 1260, "&Help", 22, "Help on this screen.");
    for (Control* c : Controls()) c->SetFontName("MS Sans Serif"), c->SetFontSize(8.25);

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    ok.OnClick.Connect([this] { cmdOk_Click(); });
    cancel.OnClick.Connect([this] { Hide(); });
    help.OnClick.Connect([this] { ShowDialogHelp(st_, *this, 10160); });
    for (const char* n : {"txtJobName", "txtJobNumber", "txtJobDate", "txtContactName",
                          "txtProjectManager", "txtLastModified", "txtJobPath"}) {
        TextBox& t = Txt(n);
        t.OnGotFocus.Connect([&t] { t.SelectAll(); });
    }
}

void frmEdit::Form_Load() {
    Txt("txtJobName").MaxLength(st_.giProjectNameLength);
    cboContactType_->Clear();
    cboContactType_->AddItem("(none)");
    for (const auto& c : st_.gsContactTypes) cboContactType_->AddItem(c);
}

void frmEdit::Form_Activate() {
    Host().Screen().SetMousePointer(vbDefault);
    if (activated_ || !project_) return;
    activated_ = true;
    SetHelpContextID(10160);
    Txt("txtJobName").Text(Shown(project_->JobName()));
    Txt("txtJobNumber").Text(Shown(project_->JobNumber()));
    Txt("txtJobDate").Text(Shown(project_->JobDate()));
    Txt("txtContactName").Text(Shown(project_->ContactName()));
    std::string type = Trim(project_->ContactType());
    if (type.empty()) {
        cboContactType_->ListIndex(0);
        cboContactType_->Text("(none)");
    } else {
        int found = -1;
        for (int i = 0; i < cboContactType_->ListCount(); ++i)
            if (SameText(cboContactType_->List(i), type)) {
                found = i;
                break;
            }
        if (found < 0) {
            cboContactType_->AddItem(type);
            found = cboContactType_->ListCount() - 1;
        }
        cboContactType_->ListIndex(found);
    }
    Txt("txtProjectManager").Text(Shown(project_->SalesPerson()));
    Txt("txtNotes").Text(Shown(project_->Notes()));
    Txt("txtLastModified").Text(Shown(project_->LastModified()));
    Txt("txtJobPath").Text(Shown(project_->JobPath()));
    Txt("txtJobName").Enabled(project_->JobPath().empty());
}

void frmEdit::cmdOk_Click() {
    if (project_) {
        auto read = [&](const char* n) { return Trim(Txt(n).Text()); };
        project_->JobName(read("txtJobName"));
        project_->JobNumber(read("txtJobNumber"));
        project_->JobDate(read("txtJobDate"));
        project_->ContactName(read("txtContactName"));
        project_->ContactType(cboContactType_->Text());
        project_->SalesPerson(read("txtProjectManager"));
        project_->Notes(read("txtNotes"));
        project_->SetLastModified(read("txtLastModified"));
        std::string path = read("txtJobPath");
        if (!path.empty()) project_->SetJobPath(path);
        project_->ProjectDirty(true);
    }
    Hide();
    Host().DoEvents();
}

}  // namespace m44::ps
