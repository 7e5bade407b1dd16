// The choice of earlier-version data to convert ("Convert QZT v4.x Data"): from an archive
// file or from the active project's folder, with a pick of the version when there are several.
#pragma once

#include <string>

#include "platform/forms/Form.h"
#include "platform/runtime/CItemList.h"

namespace m44::forms {
class ComboBox;
}
namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

class frmConvertVxProjectPick : public forms::Form {
  public:
    explicit frmConvertVxProjectPick(forms::UiHost& host);
    CItemList VersionList;
    int SelectedVersion = 0;
    bool Cancel = true;

  private:
    forms::ComboBox* combo_ = nullptr;
    bool okPressed_ = false;
};

class frmConvertVxData : public forms::Form {
  public:
    explicit frmConvertVxData(qzt::AppState& s);
    bool Cancel = true;
    int FromVersion = 0;
    std::string ArchiveFileName;

    // Copies the files matching `pattern` (a folder, a backslash or slash, and a file
    // pattern) into `destination`, replacing files of the same name; 0 when done. A failed
    // copy removes what it copied.
    static long CopyDataSetFiles(const std::string& pattern, const std::string& destination);

  private:
    void ActiveProjectClick();
    void ArchiveFileClick();
    qzt::AppState& s_;
    bool archivePrepared_ = false, projectPrepared_ = false;
};

}  // namespace m44::bulk
