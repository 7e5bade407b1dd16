// The archive host window.
#include "project_services/archive/frmArchive.h"

#include <cstdio>

#include "platform/runtime/Strings.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

using namespace forms;

// A window that shows zip progress and wraps the zip library's packing and extraction for the
// archive code. ZipFiles and UnzipFiles pass Progress as a callback, keep the last zip code in
// code_ and show a failure only if asked. RenameFile changes where later extractions write, until
// it is called with an empty name.
std::string ZipErrorText(int code) { return zip::ZipErrorText(code); }

// For example, 26 gives "1A". The cast makes a negative code print as its two's complement bits,
// so -1 gives "FFFFFFFF" with a 32-bit int.
std::string HexCode(int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(code));
    return buf;
}

frmArchive::frmArchive(UiHost& host, LibraryState& st) : Form(host, "frmArchive"), st_(st) {
    ClientSize(5430, 2310);
    SetCaption("M44/Quorlink Archive and Retrieve");
    // Progress and ProgressCaption look these controls up by name, so a name changed here must
    // change there too.
    auto& frame = Add<Frame>("fraProgress", 120, 120, 5190, 1695).Caption("Archiving...");
    Add<ProgressBar>("ProgressBar1", 120, 360, 4950, 315).In(frame);
    Add<ProgressBar>("ProgressBar2", 120, 840, 4950, 315).In(frame);
    Add<Label>("Label1", 120, 1260, 4950, 315).In(frame);
    Add<CommonDialog>("CommonDialog1", 0, 0, 0, 0);
    StartUpPosition(1);
}

void frmArchive::ShowProgress() {
    // Left to the window manager, the box stood in the screen's corner, away from the
    // window whose project it archives.
    Form* over = Host().ActiveForm();
    // Modeless, so the caller goes on working while the box is up. The window is not made its own
    // owner when it is already the active one.
    Show(vbModeless, over != this ? over : nullptr);
}

void frmArchive::Title(const std::string& v) {
    if (!Trim(v).empty()) SetCaption(Trim(v));
}

void frmArchive::ProgressCaption(const std::string& v) {
    Find("fraProgress")->SetCaption(Trim(v).empty() ? std::string("Working...") : Trim(v));
}

// The setting outlasts an extraction. ReadDescriptor clears it after fetching the descriptor;
// otherwise the files Install extracts would all be directed to that one path.
void frmArchive::RenameFile(const std::string& v) {
    if (v.empty()) {
        renameOn_ = false;
        return;
    }
    renameName_ = v;
    renameOn_ = true;
}

bool frmArchive::Progress(int overall, int entry, std::string_view name) {
    dynamic_cast<ProgressBar&>(*Find("ProgressBar1")).Value(overall);
    dynamic_cast<ProgressBar&>(*Find("ProgressBar2")).Value(entry);
    Find("Label1")->SetCaption(std::string(name));
    return true;
}

bool frmArchive::ZipFiles(const std::string& archive, const std::string& fileList,
                          bool /*spanning*/, bool bShowMsgs) {
    zip::ZipOptions opt;
    opt.progress = [this](const zip::ZipProgress& p) {
        return Progress(p.overallPercent, p.entryPercent, p.entryName);
    };
    zip::ZipResult r = zip::ZipFiles(archive, Trim(fileList), opt);
    code_ = r.code;
    if (r.ok()) return true;
    if (bShowMsgs)
        Host().MsgBox(ZipErrorText(code_), vbCritical, "Archive Error " + HexCode(code_));
    return false;
}

bool frmArchive::UnzipFiles(const std::string& archive, const std::string& destFolder,
                            const std::string& pattern, bool bShowMsgs) {
    // A blank pattern fails without a message box, even when messages are wanted, and leaves code_
    // from the previous call.
    if (Trim(pattern).empty()) return false;
    std::string msg = "Unable to extract:  " + Bracket(pattern) + " from archive " + "\r\n" +
                      Bracket(archive) + "\r\n" +
                      " because the following error occurred:" + NewLines(2);
    // Reset so that a missing archive is titled with 0 and not with an earlier call's code.
    code_ = 0;
    bool ok = false;
    if (FileExists(archive)) {
        zip::UnzipOptions opt;
        opt.progress = [this](const zip::ZipProgress& p) {
            return Progress(p.overallPercent, p.entryPercent, p.entryName);
        };
        if (renameOn_ && !renameName_.empty())
            opt.rename = [this](std::string_view, std::filesystem::path& target) {
                // Replaces the whole target path, not just the file name, so destFolder has no say
                // in where a renamed entry lands.
                target = renameName_;
                return true;
            };
        zip::ZipResult r = zip::UnzipFiles(archive, destFolder, pattern, opt);
        code_ = r.code;
        ok = r.ok();
        if (!ok) msg += ZipErrorText(code_);
    } else {
        msg += "\r\n" + archive + " does not exist.";
    }
    if (!ok && bShowMsgs) Host().MsgBox(msg, vbCritical, "Retrieve Error " + HexCode(code_));
    return ok;
}

}  // namespace m44::ps
