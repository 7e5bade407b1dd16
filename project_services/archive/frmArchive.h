// The archive host window: writes and extracts ZIP archives for the archive and retrieval
// commands, holds their file prompt, and doubles as their progress window.
#pragma once

#include <string>

#include "platform/forms/Forms.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

class frmArchive : public forms::Form {
  public:
    frmArchive(forms::UiHost& host, LibraryState& st);

    // An empty or blank title leaves the caption as it is.
    void Title(const std::string& v);
    void ProgressCaption(const std::string& v);
    // Shows the window as the progress box of the running archive or retrieval: modeless,
    // centred over the window the user works in (on the screen when there is none), as the
    // program's other boxes stand.
    void ShowProgress();
    // A non-empty name makes the next extraction write its file under this full path; an
    // empty text switches that off (the name is kept but no longer used).
    void RenameFile(const std::string& v);

    // Writes the files of the list (full paths in double quotes, separated by blanks)
    // into `archive` under their bare names. Multi-disk spanning has no meaning here, so
    // the flag is taken and ignored.
    bool ZipFiles(const std::string& archive, const std::string& fileList, bool spanning,
                  bool bShowMsgs);
    // Extracts the entries whose names match `pattern` into `destFolder`.
    bool UnzipFiles(const std::string& archive, const std::string& destFolder,
                    const std::string& pattern, bool bShowMsgs);
    // The code of the last operation (0: success).
    int ErrorCode() const { return code_; }

    forms::CommonDialog& Dialog() {
        return dynamic_cast<forms::CommonDialog&>(*Find("CommonDialog1"));
    }

  private:
    bool Progress(int overall, int entry, std::string_view name);

    LibraryState& st_;
    std::string renameName_;
    bool renameOn_ = false;
    int code_ = 0;
};

// The message of a zip result code ("Unknown zip error 0x.." for codes without a text).
std::string ZipErrorText(int code);
// A code in upper-case hexadecimal without leading zeros, as the error titles show it.
std::string HexCode(int code);

}  // namespace m44::ps
