// The conversion-source dialog and its version pick.
#include "app/bulk/frmConvertVxData.h"

#include <filesystem>

#include "app/bulk/CArchiveReader.h"
#include "app/core/AppState.h"
#include "app/input/ShowError.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileOps.h"
#include "platform/zip/FilePatterns.h"

namespace m44::bulk {

using namespace forms;
namespace fs = std::filesystem;

namespace {
constexpr const char* kTitle = "Convert QZT v4.x Data";
}

frmConvertVxProjectPick::frmConvertVxProjectPick(UiHost& host)
    : Form(host, "frmConvertVxProjectPick") {
    Caption(kTitle);
    BorderStyle(3);
    ClientSize(4680, 2160);
    StartUpPosition(2);
    Add<Label>("Label1", 120, 120, 4440, 735)
        .Caption(
            "The project you selected contains data from two or more previous versions of QZT "
            "v4.x.  Please choose which data should be converted.")
        .FontName("Arial")
        .FontSize(9);
    combo_ = &Add<ComboBox>("Combo1", 1200, 960, 2280, 315);
    combo_->Style(2);
    auto& ok = Add<CommandButton>("cmdOK", 1080, 1560, 1215, 375);
    ok.Caption("OK").Default(true);
    auto& cancel = Add<CommandButton>("cmdCancel", 2400, 1560, 1215, 375);
    cancel.Caption("Cancel").Cancel(true);
    combo_->OnClick.Connect([this] {
        if (combo_->ListIndex() >= 0) SelectedVersion = combo_->ItemData(combo_->ListIndex());
    });
    OnActivate.Connect([this] {
        combo_->Clear();
        for (long i = VersionList.FirstIndex(); i <= VersionList.LastIndex(); ++i) {
            combo_->AddItem("QZT" + std::to_string(VersionList.Item(i)));
            combo_->SetItemData(combo_->ListCount() - 1, VersionList.Item(i));
        }
        if (combo_->ListCount() > 0) combo_->ListIndex(0);
        okPressed_ = false;
    });
    ok.OnClick.Connect([this] {
        okPressed_ = true;
        Cancel = false;
        Unload();
    });
    cancel.OnClick.Connect([this] {
        Cancel = true;
        SelectedVersion = 0;
        Unload();
    });
    OnQueryUnload.Connect([this](int&, int) {
        if (!okPressed_) {
            Cancel = true;
            SelectedVersion = 0;
        }
    });
}

frmConvertVxData::frmConvertVxData(qzt::AppState& s) : Form(s.host, "frmConvertVxData"), s_(s) {
    Caption(kTitle);
    BorderStyle(4);
    ClientSize(4110, 2295);
    StartUpPosition(2);
    Add<Label>("Label1", 120, 120, 3870, 855)
        .Caption(
            "When converting data, should the source of QZT v4.x data be an archive file or an "
            "active project?")
        .Alignment(2)
        .FontName("Arial")
        .FontSize(9);
    auto& archive = Add<CommandButton>("cmdArchiveFile", 120, 1200, 1935, 375);
    archive.Caption("Archive &File");
    auto& project = Add<CommandButton>("cmdActiveProject", 2055, 1200, 1935, 375);
    project.Caption("Active &Project");
    auto& cancel = Add<CommandButton>("cmdCancel", 120, 1740, 1935, 375);
    cancel.Caption("Cancel").Default(true).Cancel(true);
    auto& help = Add<CommandButton>("cmdHelp", 2055, 1740, 1935, 375);
    help.Caption("Help");
    Add<CommonDialog>("CommonDialog1", 0, 0, 0, 0);
    archive.OnClick.Connect([this] { ArchiveFileClick(); });
    project.OnClick.Connect([this] { ActiveProjectClick(); });
    cancel.OnClick.Connect([this] {
        Cancel = true;
        archivePrepared_ = projectPrepared_ = false;
        Unload();
    });
    help.OnClick.Connect([this] { qzt::ShowHelp(s_, 10160); });
    OnQueryUnload.Connect([this](int&, int) {
        if (!archivePrepared_ && !projectPrepared_) Cancel = true;
    });
}

long frmConvertVxData::CopyDataSetFiles(const std::string& pattern,
                                        const std::string& destination) {
    std::string p = pattern;
    for (char& c : p)
        if (c == '\\') c = '/';
    const fs::path full(p);
    const fs::path folder = full.parent_path();
    const std::string mask = full.filename().string();
    std::vector<std::pair<std::string, win::FileStamp>> copied;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file()) continue;
        if (!zip::MatchesFilePattern(e.path().filename().string(), mask)) continue;
        const fs::path target = fs::path(destination) / e.path().filename();
        // Same-named files of the work folder are replaced (the converter reads them by
        // name), but only plain files: never a link or a folder standing there.
        const bool done = Trap(
            [&] {
                win::CopyFile(e.path().string(), target.string(), true);
                return true;
            },
            [](const ErrObject&) { return false; });
        const auto stamp = done ? win::StampOfFile(target.string()) : std::nullopt;
        if (!stamp) {
            for (const auto& [path, written] : copied)
                (void)win::GuardedRemove(path, win::WriteProof::SameFile(written));
            return 1;
        }
        copied.emplace_back(target.string(), *stamp);
    }
    return ec ? 1 : 0;
}

void frmConvertVxData::ActiveProjectClick() {
    Cancel = false;
    const bool closed = Trap(
        [&] {
            const int current = DataSetVersion(s_.PDS().Pdsg());
            auto project = s_.PDS().Project();
            const std::string jobPath = project ? project->JobPath() : std::string();
            std::vector<std::string> sets;
            if (!CArchiveReader::ListDataSets(jobPath, sets)) {
                s_.host.MsgBox(
                    "Unable to determine applications and versions in the current project.  "
                    "Data from this project cannot be converted.\r\n\r\n"
                    "If the current project open in QZT is a new 'UNTITLED' project, that is the "
                    "cause of this error.  "
                    "Please press OK to return to the Convert QZT v4.x Data dialog.  "
                    "Then press the Help button on the dialog for instructions on converting "
                    "data from an active project.",
                    vbExclamation, kTitle);
                return false;
            }
            CItemList list;
            bool currentFound = false, newerFound = false;
            for (const std::string& set : sets) {
                if (set.substr(0, 3) != "QZT") continue;
                const int v = DataSetVersion(set);
                if (v < current)
                    list.Add(static_cast<long>(v));
                else if (v == current)
                    currentFound = true;
                else
                    newerFound = true;
            }
            if (list.Count() > 0) {
                list.RemoveDuplicates();
                if (list.Count() == 1) {
                    FromVersion = static_cast<int>(list.Item(1));
                } else {
                    frmConvertVxProjectPick pick(s_.host);
                    pick.VersionList = list;
                    pick.Show(vbModal, this);
                    if (pick.Cancel) {
                        Cancel = true;
                        Unload();
                        return true;
                    }
                    FromVersion = pick.SelectedVersion;
                }
                ArchiveFileName = jobPath;
                if (CopyDataSetFiles(jobPath + "/QZT" + std::to_string(FromVersion) + "*.*",
                                     project->WorkingJobPath()) != 0) {
                    Cancel = true;
                    Unload();
                    return true;
                }
                projectPrepared_ = true;
                Cancel = false;
                Unload();
                return true;
            }
            std::string msg;
            if (currentFound)
                msg =
                    "This project only contains data for the current version of QZT.  "
                    "There is no previous version data to convert.  "
                    "Therefore, the 'Convert QZT v4.x Data' option cannot be used for this "
                    "project.  ";
            else if (newerFound)
                msg =
                    "This project only contains data from a version of QZT newer than the current "
                    "version.  It is not possible to convert data from a newer version to an "
                    "older version.  Therefore, the 'Convert QZT v4.x Data' option cannot be "
                    "used for this project.  ";
            else
                msg =
                    "This project does not contain QZT data.  "
                    "Therefore, there is no QZT data to convert.  ";
            s_.host.MsgBox(msg, vbExclamation, kTitle);
            Cancel = true;
            Unload();
            return true;
        },
        [&](const ErrObject&) {
            Cancel = true;
            Unload();
            return true;
        });
    (void)closed;
}

void frmConvertVxData::ArchiveFileClick() {
    Cancel = false;
    ErrObject pending;
    const bool ok = Trap(
        [&] {
            auto& dlg = static_cast<CommonDialog&>(*Find("CommonDialog1"));
            for (;;) {
                ArchiveFileName.clear();
                dlg.FileName.clear();
                dlg.DialogTitle = "Convert From Archive File";
                dlg.InitDir = (fs::path(s_.PDS().M44kPath()) / "archives").string();
                dlg.DefaultExt = ".K4A";
                dlg.Filter = "M44-K/Quorlink Archive Files (*.K4A)|*.K4A";
                dlg.CancelError = false;
                dlg.ShowOpen();
                if (dlg.FileName.empty()) {
                    archivePrepared_ = projectPrepared_ = false;
                    return true;
                }
                ArchiveFileName = dlg.FileName;
                CArchiveReader reader(s_.host);
                auto project = s_.PDS().Project();
                reader.TargetPath = project ? project->WorkingJobPath() : std::string();
                reader.ProgramPath = s_.programFolder;
                if (!reader.ExtractArchive(ArchiveFileName, s_.PDS().Pdsg())) continue;
                FromVersion = reader.FromVersion();
                ArchiveFileName = reader.ArchiveFileName();
                archivePrepared_ = true;
                Unload();
                return true;
            }
        },
        [&](const ErrObject& e) {
            pending = e;
            return false;
        });
    if (!ok) {
        archivePrepared_ = projectPrepared_ = false;
        Cancel = true;
        app::ShowError(s_.host, pending, {}, vbExclamation, "cmdArchiveFile_Click");
        Unload();
    }
}

}  // namespace m44::bulk
