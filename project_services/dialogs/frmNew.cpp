// The name entry dialog.
#include "project_services/dialogs/frmNew.h"

#include "platform/runtime/Strings.h"
#include "project_services/DialogHelp.h"
#include "project_services/NameRules.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modProject.h"

namespace m44::ps {

using namespace forms;

frmNew::frmNew(UiHost& host, LibraryState& st) : Form(host, "frmNew"), st_(st) {
    ClientSize(6375, 2235).BorderStyle(3);
    Add<TextBox>("txtCurrentFolder", 120, 1815, 6120, 360).TabIndex(5);
    auto& help = AddButton(*this, "cmdHelp", 5040, 1224, "&Help", 4, "Help on this screen.");
    auto& cancel =
        AddButton(*this, "cmdCancel", 5040, 756, "Cancel", 3, "Cancel 'enter name' operation.");
    cancel.Cancel(true);
    auto& ok = AddButton(*this, "cmdOk", 5040, 276, "Ok", 2, "Accept name entered.");
    ok.Default(true);
    auto& name = Add<TextBox>("txtName", 120, 750, 4700, 360).MaxLength(254).TabIndex(1);
    Add<Label>("lblName", 120, 420, 4700, 350).Caption("&Name:").TabIndex(0);
    for (Control* c : Controls()) c->SetFontName("Arial");

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    name.OnChange.Connect([this, &ok, &name] { ok.Enabled(!name.Text().empty()); });
    name.OnGotFocus.Connect([&name] { name.SelectAll(); });
    cancel.OnClick.Connect([this] {
        Name().Text("");
        Hide();
    });
    ok.OnClick.Connect([this] { cmdOk_Click(); });
    help.OnClick.Connect([this] {
        ShowDialogHelp(st_, *this, mode_ == 1 ? 10142 : mode_ == 2 ? 10146 : 0);
    });
}

void frmNew::Form_Load() {
    dynamic_cast<CommandButton&>(*Find("cmdOk")).Enabled(false);
    ok_ = false;
    title_ = "New Name";
    label_ = "Name:";
    allowOverwrite_ = false;
    Find("txtCurrentFolder")->SetVisible(false);
}

void frmNew::Form_Activate() {
    Host().Screen().SetMousePointer(vbDefault);
    if (activated_) return;
    activated_ = true;
    if (mode_ == 1) SetHelpContextID(10142);
    if (mode_ == 2) {
        SetHelpContextID(10146);
        Name().MaxLength(static_cast<int>(GetMaxNameLength(parentFolder_)));
    }
    Name().Text(initialName_);
    Name().SelectAll();
    Caption(title_);
    std::string label = label_;
    if (server_ && !server_->NetUserID().empty())
        label += "    " + Bracket("User:  " + server_->NetUserID());
    Find("lblName")->SetCaption(label);
}

int frmNew::NameMaxLength() const {
    return dynamic_cast<const TextBox&>(*Find("txtName")).MaxLength();
}

std::string frmNew::SelectedName() const {
    return Trim(dynamic_cast<const TextBox&>(*Find("txtName")).Text());
}

void frmNew::cmdOk_Click() {
    std::string name = StripNull(Name().Text());
    bool accept = false;
    if (mode_ == 1) {
        // A project name: not empty or reserved, made of the allowed characters, and not
        // in the catalogue yet.
        name = Trim(name);
        if (ValidateProjectName(st_, name) && ValidCharsInProjectName(st_, name, 0)) {
            bool found = false;
            if (!server_ || !server_->DoesProjectExist(name, found))
                return;  // the look-up has reported why; the dialog stays as it is
            if (!found)
                accept = true;
            else
                Host().MsgBox("Project  " + SingleQuote(name) + "  already exists.\r\n" +
                                  "Please enter a different name.",
                              vbInformation, "Invalid Project Name");
        }
    } else if (mode_ == 2) {
        int max = Name().MaxLength();
        accept =
            max >= 13 ? ValidateLongFileName(st_, name, max) : ValidateShortFileName(st_, name);
    } else if (mode_ == 3) {
        ITagServices* tags = server_ ? server_->TagServices() : nullptr;
        if (!tags) {
            accept = false;
        } else if (allowOverwrite_) {
            // The name rules are applied by the prompt that shows this dialog.
            accept = !tags->DoesTagExist(name);
            if (!accept) {
                int answer =
                    Host().MsgBox("OK to Overwrite " + name + "?", vbYesNoCancel | vbExclamation,
                                  "Duplicate Tag Name Found");
                if (answer == vbYes) accept = true;
                if (answer == vbCancel) {
                    Name().Text("");
                    Hide();
                    return;
                }
            }
        } else if (tags->ValidateTagName(name)) {
            if (!tags->DoesTagExist(name)) {
                accept = true;
            } else {
                Host().MsgBox("A Tag with this name already exists:  " + Bracket(name) + "\r\n" +
                                  "Please enter a different name.",
                              vbInformation, "Invalid Tag Name");
            }
        }
    } else {
        accept = true;
    }
    if (accept) {
        ok_ = true;
        Hide();
        return;
    }
    Name().SetFocus();
    Name().SelectAll();
}

}  // namespace m44::ps
