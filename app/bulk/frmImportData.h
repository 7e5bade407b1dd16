// The import selection dialog ("Select Data to Import") and its summary box ("Import Data").
#pragma once

#include <memory>
#include <string>

#include "platform/forms/Form.h"

namespace m44::forms {
class ListBox;
class ListView;
class Label;
class CommandButton;
class UiHost;
}  // namespace m44::forms
namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

class CDataImport;

class frmImportData : public forms::Form {
  public:
    explicit frmImportData(qzt::AppState& s);

    // Fills the lists from the importer, shows the dialog modally and gives ErrStatus:
    // -1 import confirmed, -2 cancelled, 0 failure.
    long Run(CDataImport& importer);
    int ErrStatus() const { return errStatus_; }
    // Mode 0: the question before the import (counts of the selection); mode 1: the
    // summary after it (counts of what was saved). True for Yes or OK.
    bool ImportMsgBox(CDataImport& importer, int mode);
    void ReleaseImporter() { importer_ = nullptr; }

    // Appends a text, widening the list's horizontal extent (kept in its tag, in pixels)
    // when the text needs more; gives the new entry's position.
    int AddListItem(forms::ListBox& list, const std::string& text, long itemData,
                    bool hasItemData = true);

  private:
    void Activate();
    void ChooseCategory(int category);
    void SelectAllItems(bool select);
    void ImportClick();

    qzt::AppState& s_;
    CDataImport* importer_ = nullptr;
    int errStatus_ = -2;
    int category_ = 0;
    bool activated_ = false;
    forms::ListView* lstCategories_ = nullptr;
    forms::Label* lblSource_ = nullptr;
    forms::Label* lblProject_ = nullptr;
    forms::CommandButton* cmdSelectAll_ = nullptr;
    forms::CommandButton* cmdUnselectAll_ = nullptr;
};

// The summary box alone, as ImportMsgBox declares it before it fills it.
std::unique_ptr<forms::Form> NewImportMsgBox(forms::UiHost& host);

// The width of a text as a list box draws it, in pixels. Without a shown window every
// character counts as the average character width of the font size.
int TextWidthPixels(const std::string& text, const std::string& fontName, float fontSize,
                    bool bold);

}  // namespace m44::bulk
