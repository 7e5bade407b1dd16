// The small name entry dialog: a project name (checked against the name rules and the
// catalogue), a folder name (against the volume's file-name rules) or a tag name.
#pragma once

#include <string>

#include "platform/forms/Forms.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

class clsProjectDataServer;

class frmNew : public forms::Form {
  public:
    frmNew(forms::UiHost& host, LibraryState& st);
    void TitleName(const std::string& v) { title_ = v; }
    void LabelName(const std::string& v) { label_ = v; }
    void AllowOverwrite(bool v) { allowOverwrite_ = v; }
    void DataServer(clsProjectDataServer* s) { server_ = s; }
    // 1 project name, 2 folder name, 3 tag name; anything else accepts any name.
    void Mode(long v) { mode_ = v; }
    long Mode() const { return mode_; }
    void InitialName(const std::string& v) { initialName_ = v; }
    void ParentFolder(const std::string& v) { parentFolder_ = v; }
    const std::string& ParentFolder() const { return parentFolder_; }
    bool OKButtonPressed() const { return ok_; }
    // The name box's maximum length.
    int NameMaxLength() const;
    std::string SelectedName() const;

  private:
    void Form_Load();
    void Form_Activate();
    void cmdOk_Click();
    forms::TextBox& Name() { return dynamic_cast<forms::TextBox&>(*Find("txtName")); }

    LibraryState& st_;
    clsProjectDataServer* server_ = nullptr;
    std::string title_ = "New Name", label_ = "Name:", initialName_, parentFolder_;
    bool allowOverwrite_ = false;
    long mode_ = 0;
    bool ok_ = false;
    bool activated_ = false;
};

}  // namespace m44::ps
