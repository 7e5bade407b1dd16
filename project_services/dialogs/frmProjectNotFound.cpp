// The project-not-found dialog.
#include "project_services/dialogs/frmProjectNotFound.h"

#include "platform/runtime/Strings.h"
#include "project_services/DialogHelp.h"
#include "project_services/modBrowse.h"

namespace m44::ps {

using namespace forms;

frmProjectNotFound::frmProjectNotFound(UiHost& host, LibraryState& st)
    : Form(host, "frmProjectNotFound"), st_(st) {
    Caption("Project Not Found").ClientSize(8325, 3765).BorderStyle(3);
    Add<Image>("Image1", 120, 120, 480, 480);
    Add<Label>("lblCustomMsg", 720, 120, 7400, 1200).WordWrap(true);
    auto& frame = Add<Frame>("Frame1", 120, 1440, 8085, 1500).Caption("Project:").FontBold(true);
    auto& labels = AddArray<Label>("Label1");
    labels.Add(0, 120, 300, 900, 285).Caption("Name:").In(frame);
    Add<Label>("lblProjectName", 1080, 300, 6800, 285).In(frame);
    labels.Add(1, 120, 700, 900, 285).Caption("Folder:").In(frame);
    Add<Label>("lblProjectPath", 1080, 700, 6800, 600).In(frame);
    auto& find = AddButton(*this, "cmdFind", 2760, 3240, "Find", 6, "Find this project");
    find.Default(true);
    auto& remove = AddButton(*this, "cmdRemove", 4080, 3240, "Remove", 7,
                             "Remove this project from the projects list");
    auto& close = AddButton(*this, "cmdClose", 5400, 3240, "Close", 8, "Exit this dialog");
    close.Cancel(true);
    auto& help = AddButton(*this, "cmdHelp", 6720, 3240, "Help", 9, "Help on this dialog");
    for (Control* c : Controls()) c->SetFontName("Arial"), c->SetFontSize(9.75);

    OnLoad.Connect([this] {
        choice_ = 0;
        removeRequested_ = false;
        message_.clear();
        name_.clear();
    });
    OnActivate.Connect([this] { Form_Activate(); });
    find.OnClick.Connect([this] {
        choice_ = 1;
        if (modBrowse::FindLostProject(st_, name_, found_) == 2) Hide();
    });
    remove.OnClick.Connect([this] {
        choice_ = 2;
        removeRequested_ = true;
        Hide();
    });
    close.OnClick.Connect([this] {
        choice_ = 0;
        Hide();
    });
    OnQueryUnload.Connect([this](int& cancel, int mode) {
        if (mode == vbFormControlMenu) {
            cancel = 1;
            Hide();
        }
    });
    help.OnClick.Connect([this] { ShowDialogHelp(st_, *this, 10124); });
}

void frmProjectNotFound::ProjectName(const std::string& v) { name_ = Trim(v); }
void frmProjectNotFound::ProjectPath(const std::string& v) { path_ = Trim(v); }

void frmProjectNotFound::Form_Activate() {
    SetHelpContextID(10124);
    Find("lblCustomMsg")->SetCaption(message_);
    Find("lblProjectName")->SetCaption(name_);
    Find("lblProjectPath")->SetCaption(path_);
}

}  // namespace m44::ps
