// The save-as dialog.
#include "project_services/dialogs/frmSaveProjectAs.h"

#include "platform/runtime/Strings.h"
#include "platform/win/FileOps.h"
#include "platform/win/WinPath.h"
#include "project_services/DialogHelp.h"
#include "project_services/NameRules.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

using namespace forms;

namespace {
constexpr int kMaxNameBox = 237;
const char* const kOkTitle = "Save Project As";
}  // namespace

frmSaveProjectAs::frmSaveProjectAs(UiHost& host, LibraryState& st)
    : Form(host, "frmSaveProjectAs"), st_(st) {
    ClientSize(7905, 2925).BorderStyle(3);
    Add<Label>("lblName", 200, 375, 5500, 300).Caption("&Name:").TabIndex(0);
    auto& name = Add<TextBox>("txtName", 200, 690, 5500, 360)
                     .BackColor(vbWindowBackground)
                     .MaxLength(kMaxNameBox)
                     .TabIndex(1);
    auto& ok = AddButton(*this, "cmdOk", 6500, 300, "Save", 2, "Accept name entered.");
    ok.Default(true);
    auto& cancel =
        AddButton(*this, "cmdCancel", 6500, 800, "Cancel", 3, "Cancel 'enter name' operation.");
    cancel.Cancel(true);
    auto& help = AddButton(*this, "cmdHelp", 6500, 1300, "&Help", 4, "Help on this screen.");
    auto& change = Add<CommandButton>("cmdChangeFolder", 200, 1500, 2000, 350)
                       .Caption("Change &Folder...")
                       .TabIndex(5);
    change.ToolTipText("Choose another folder for the project.");
    auto& frame = Add<Frame>("fraLocation", 200, 1900, 7500, 900).Caption("Folder:").TabIndex(6);
    Add<TextBox>("txtPath", 300, 360, 7000, 360)
        .Locked(true)
        .BackColor(vbButtonFace)
        .In(frame)
        .TabIndex(7);
    for (Control* c : Controls()) c->SetFontName("Arial"), c->SetFontSize(9.75);

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    name.OnChange.Connect([this] { txtName_Change(); });
    name.OnGotFocus.Connect([this] { SelectName(); });
    ok.OnClick.Connect([this] { cmdOk_Click(); });
    cancel.OnClick.Connect([this] {
        NameBox().Text("");
        selectedName_.clear();
        selectedFolder_.clear();
        Hide();
    });
    change.OnClick.Connect([this] { cmdChangeFolder_Click(); });
    help.OnClick.Connect([this] { ShowDialogHelp(st_, *this, 10142); });
}

void frmSaveProjectAs::InitialName(const std::string& v) { initialName_ = Trim(v); }
void frmSaveProjectAs::InitialFolder(const std::string& v) { initialFolder_ = Trim(v); }
void frmSaveProjectAs::NetUserID(const std::string& v) { user_ = Trim(v); }
void frmSaveProjectAs::NameMaxLength(int v) {
    NameBox().MaxLength(v >= 1 && v <= kMaxNameBox ? v : kMaxNameBox);
}

void frmSaveProjectAs::SelectName() {
    NameBox().SetSelStart(0);
    NameBox().SetSelLength(static_cast<int>(NameBox().Text().size()));
}

void frmSaveProjectAs::Form_Load() {
    Find("cmdOk")->SetEnabled(false);
    ok_ = false;
    title_ = "New Name";
    label_ = "Name:";
    selectedName_.clear();
    selectedFolder_.clear();
    initialName_.clear();
    initialFolder_.clear();
    user_.clear();
    folderChanged_ = false;
    const std::string& def = st_.gsDefaultProjectFolder;
    if (!def.empty() && Dir1(RemoveBackslash(def), kAttrDirectory).empty()) {
        try {
            win::MkDir(def);
        } catch (const RuntimeError&) {
            // A default folder that cannot be made is simply not offered; the user picks another.
        }
    }
}

void frmSaveProjectAs::Form_Activate() {
    Host().Screen().SetMousePointer(vbDefault);
    if (activated_) return;
    activated_ = true;
    SetHelpContextID(10142);
    NameBox().Text(initialName_);
    PathBox().Text(AddBackslash(initialFolder_) + initialName_);
    Caption(title_);
    std::string label = label_;
    if (!user_.empty()) label += "    " + Bracket("User:  " + user_);
    Find("lblName")->SetCaption(label);
    selectedName_ = initialName_;
    selectedFolder_ = initialFolder_;
    SelectName();
}

void frmSaveProjectAs::txtName_Change() {
    selectedName_ = NameBox().Text();
    if (!folderChanged_) PathBox().Text(AddBackslash(selectedFolder_) + selectedName_);
    Find("cmdOk")->SetEnabled(!NameBox().Text().empty());
}

void frmSaveProjectAs::cmdChangeFolder_Click() {
    if (!server_) return;
    std::string folder;
    if (server_->PromptForNewProjectFolderName(folder, "") == RETURN_OK) {
        PathBox().Text(folder);
        selectedFolder_ = folder;
        folderChanged_ = true;
    }
}

void frmSaveProjectAs::cmdOk_Click() {
    std::string name = Trim(NameBox().Text());
    auto retry = [&] {
        try {
            NameBox().SetFocus();
        } catch (const RuntimeError&) {
            // Focus is cosmetic; a hidden box cannot take it.
        }
        SelectName();
    };
    if (!ValidateProjectName(st_, name) || !ValidCharsInProjectName(st_, name, 0)) return retry();
    if (server_) {
        bool found = false;
        if (!server_->DoesProjectExist(name, found)) return;
        if (found) {
            Host().MsgBox("Project  " + SingleQuote(name) + "  already exists." + NewLines(1) +
                              "Please enter a different name.",
                          64, "Invalid Project Name");
            return retry();
        }
    }
    std::string path = Trim(PathBox().Text());
    if (!folderChanged_)
        path = AddBackslash(selectedFolder_) + name;  // the folder is created without blanks
    std::string folderName = GetLastPathComponent(path);
    int max = NameBox().MaxLength();
    bool validFolder = max > 12 ? ValidateLongFileName(st_, folderName, max)
                                : ValidateShortFileName(st_, folderName);
    if (!validFolder) return retry();
    if (!FileExists(path)) {
        try {
            win::MkDir(path);
        } catch (const RuntimeError& e) {
            st_.Trapped(e);
            ShowErrorMessage(st_, "", 48, kOkTitle);
            return;
        }
    }
    if (SameText(Dir1(RemoveBackslash(path), kAttrDirectory), folderName)) {
        selectedName_ = name;
        selectedFolder_ = win::ResolveNoCase(RemoveBackslash(path));
        ok_ = true;
        Hide();
        return;
    }
    ShowErrorMessage(st_,
                     "Error creating new project folder." + NewLines(0) + Bracket(path) +
                         NewLines(1) + "Please choose a different folder name.",
                     48, kOkTitle);
}

}  // namespace m44::ps
