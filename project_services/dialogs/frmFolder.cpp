// The folder picker.
#include "project_services/dialogs/frmFolder.h"

#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/WinPath.h"
#include "project_services/DialogHelp.h"
#include "project_services/dialogs/frmNew.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

using namespace forms;

namespace {
// Paths of this many characters or more do not fit the catalogue's folder fields.
constexpr size_t kMaxFolderPath = 238;
}  // namespace

frmFolder::frmFolder(UiHost& host, LibraryState& st) : Form(host, "frmFolder"), st_(st) {
    ClientSize(5415, 4080).BorderStyle(3);
    Add<Label>("Label1", 120, 204, 2124, 240)
        .Caption("Select Project Location:")
        .FontName("MS Sans Serif")
        .TabIndex(0);
    auto& dir = Add<DirListBox>("dirFolder", 120, 504, 3624, 2016)
                    .ToolTipText("Select a folder.")
                    .TabIndex(1);
    auto& drv = Add<DriveListBox>("drvDrive", 120, 2650, 3624, 288)
                    .ToolTipText("Select a drive.")
                    .TabIndex(2);
    Add<Label>("Label2", 120, 3240, 1044, 192).Caption("Selected Path:").TabIndex(3);
    auto& path =
        Add<TextBox>("txtProjectFolder", 120, 3528, 5160, 350).Locked(true).BackColor(vbButtonFace);
    path.ToolTipText("Selected folder.").TabIndex(4);
    auto& ok = AddButton(*this, "cmdOk", 3996, 500, "Ok", 5, "Accept the selected folder.");
    auto& cancel = AddButton(*this, "cmdCancel", 3996, 1040, "Cancel", 6, "Cancel this operation.");
    cancel.Cancel(true);
    auto& newFolder = Add<CommandButton>("cmdNewFolder", 3996, 1580, 1200, 350)
                          .Caption("&New Folder...")
                          .TabIndex(7);
    newFolder.ToolTipText("Create a new folder.");
    auto& help = AddButton(*this, "cmdHelp", 3996, 2120, "&Help", 8, "Help on this screen.");

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    // The selected path is the entry the user last chose: a folder opened (Change), or one
    // only highlighted by a single click (Click), which OK then takes.
    auto showChosen = [this, &dir] { PathBox().Text(Trim(dir.List(dir.ListIndex()))); };
    dir.OnChange.Connect(showChosen);
    dir.OnClick.Connect(showChosen);
    dir.OnKeyPress.Connect([&dir](int& key) {
        if ((key == 13 || key == 32) && dir.ListIndex() >= 0) {
            try {
                dir.Path(dir.List(dir.ListIndex()));
            } catch (const RuntimeError&) {
                // An entry that cannot be opened leaves the list where it was.
            }
            key = 0;
        }
    });
    drv.OnChange.Connect([this, &drv] {
        try {
            Dir().Path(drv.Drive());
        } catch (const RuntimeError& e) {
            Host().MsgBox(e.Description(), 277, "New Project Folder");
        }
    });
    path.OnChange.Connect([this, &path, &ok] {
        folder_ = Trim(path.Text());
        ok.Enabled(!folder_.empty());
    });
    path.OnGotFocus.Connect([&path] { path.SelectAll(); });
    ok.OnClick.Connect([this] {
        if (ValidateProjectPath()) {
            ok_ = true;
            Hide();
            Host().DoEvents();
        }
    });
    cancel.OnClick.Connect([this] { Hide(); });
    newFolder.OnClick.Connect([this] { cmdNewFolder_Click(); });
    help.OnClick.Connect([this] { ShowDialogHelp(st_, *this, helpContext_); });
}

void frmFolder::Mode(long v) {
    mode_ = v;
    switch (v) {
        case SAVE_MODE:
            Caption("Save Project As");
            break;
        case EXPORT_PREV_MODE:
            Caption("Export to Previous Version");
            break;
        case RETRIEVE_PREV_MODE:
            Caption("Retrieve Previous Version");
            break;
        default:
            Caption("Project Folder");
            break;
    }
}

void frmFolder::InitialFolder(const std::string& v) { folder_ = Trim(v); }

void frmFolder::Form_Load() {
    ok_ = false;
    const std::string& def = st_.gsDefaultProjectFolder;
    if (!def.empty() && Dir1(RemoveBackslash(def), kAttrDirectory).empty()) {
        try {
            win::MkDir(def);
        } catch (const RuntimeError&) {
            // A default folder that cannot be made is simply not offered; the user picks another.
        }
    }
    Host().DoEvents();
}

void frmFolder::Form_Activate() {
    Host().Screen().SetMousePointer(vbDefault);
    if (activated_) return;
    activated_ = true;
    bool newEnabled = mode_ == SAVE_MODE || mode_ == EXPORT_PREV_MODE;
    helpContext_ = mode_ == SAVE_MODE            ? 10144
                   : mode_ == EXPORT_PREV_MODE   ? 10202
                   : mode_ == RETRIEVE_PREV_MODE ? 10192
                                                 : 0;
    SetHelpContextID(helpContext_);
    Find("cmdNewFolder")->SetEnabled(newEnabled);
    if (!folder_.empty()) {
        GoToFolder(folder_);
    } else {
        PathBox().Text("");
        Find("cmdOk")->SetEnabled(false);
    }
    if (!projectName_.empty()) {
        Find("cmdNewFolder")->SetEnabled(true);
        cmdNewFolder_Click();
    }
}

void frmFolder::GoToFolder(const std::string& folder) {
    try {
        std::string real = win::ResolveNoCase(RemoveBackslash(folder));
        Dir().Path(real);
        Dir().RefreshList();
        PathBox().Text(Trim(Dir().Path()));
    } catch (const RuntimeError&) {
        PathBox().Text(Trim(folder));
    }
}

bool frmFolder::ValidateProjectPath() {
    std::string folder = folder_, msg;
    if (folder.empty())
        msg = "Invalid Project Folder." + NewLines(1) + Bracket(folder) + NewLines(1) +
              "There is no folder selected.";
    else if (folder.size() >= kMaxFolderPath)
        msg = "Invalid Project Path." + NewLines(1) + Bracket(folder) + NewLines(1) +
              "The project path is too long.  Please choose a different project folder.";
    else if (SameText(folder, st_.gsDefaultProjectFolder))
        msg = "This folder is restricted.  " + Bracket(folder) + NewLines(2) +
              "Please click [New Folder...] button or choose a different folder.";
    else if (Dir1(RemoveBackslash(folder), kAttrDirectory).empty())
        msg = "Folder was not found." + NewLines(0) + Bracket(RemoveBackslash(folder)) +
              NewLines(0) + "Please choose a different folder name.";
    if (!msg.empty()) {
        ShowErrorMessage(st_, msg, 16, "Project Folder");
        return false;
    }
    GoToFolder(RemoveBackslash(folder));
    return true;
}

void frmFolder::cmdNewFolder_Click() {
    frmNew dlg(Host(), st_);
    dlg.Load();
    dlg.InitialName(projectName_);
    dlg.TitleName("New Folder Name");
    dlg.LabelName("Folder Name:");
    dlg.Mode(2);
    dlg.ParentFolder(Trim(PathBox().Text()));
    dlg.Show(vbModal);
    if (!dlg.OKButtonPressed()) {
        dlg.Unload();
        return;
    }
    std::string name = dlg.SelectedName();
    dlg.Unload();
    std::string msg;
    std::string path = AddBackslash(PathBox().Text()) + name;
    if (name.empty())
        msg = "Invalid New Project Folder." + NewLines(0) + Bracket(name) + NewLines(1) +
              "New project folder was NOT created.";
    else if (path.size() >= kMaxFolderPath)
        msg = "Invalid New Project Folder.\r\n" + Bracket(path) + "\r\n\r\n" +
              "The new project folder PATH is too long.  Please create or choose another folder "
              "with a shorter path.";
    else if (!Dir1(path, 0).empty())
        msg = "Cannot create new folder:\r\n\r\n" + Bracket(path) + "\r\n\r\n" +
              "A file or folder with the name you specified already exists.  Specify a different "
              "folder name.";
    else {
        try {
            win::MkDir(win::ResolveNoCase(path));
        } catch (const RuntimeError& e) {
            st_.Trapped(e);
        }
        if (st_.err.Number == 0 && SameText(Dir1(path, kAttrDirectory), name)) {
            GoToFolder(path);
            try {
                Find("cmdOk")->SetFocus();
            } catch (const RuntimeError&) {
                // Focus is cosmetic; a hidden button cannot take it.
            }
            return;
        }
        if (st_.err.Number == 0)
            msg = "Error creating new project folder." + NewLines(0) + Bracket(path) + NewLines(1) +
                  "Please choose a different folder name.";
    }
    ShowErrorMessage(st_, msg, 64, "Invalid Project Folder");
}

}  // namespace m44::ps
