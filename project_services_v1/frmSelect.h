// The older library's project list: a plain list of catalogued projects, optionally only
// those one installed program has used, from which the user picks one.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "project_services/LibraryState.h"
#include "project_services/modBrowse.h"

namespace m44::ps1 {

class frmSelect : public forms::Form {
  public:
    frmSelect(forms::UiHost& host, ps::LibraryState& st);

    // What the choice is for: sets the caption and the help topic.
    void Mode(long v);
    long Mode() const { return mode_; }
    void ProjectDb(const std::string& v) { projectDb_ = v; }
    const std::string& ProjectDb() const { return projectDb_; }
    // The designation whose type row is chosen first; blank: all projects.
    void DefaultProjectType(const std::string& v);
    // Shown in the heading when not empty.
    void NetUserID(const std::string& v) { user_ = v; }
    const std::string& NetUserID() const { return user_; }
    // In: the project to highlight first. Out: the chosen project.
    void SelectedProjectName(const std::string& v);
    const std::string& SelectedProjectName() const { return selName_; }
    const std::string& SelectedProjectPath() const { return selPath_; }
    long SelectedProjectID() const { return selId_; }
    bool OKButtonPressed() const { return ok_; }

    // Fills the type list from the installed programs with project data and chooses the
    // row of `designation` (the last match; none: no row and no projects).
    bool LoadInstalledApps(const std::string& designation);
    // Reads the chosen type's projects from the catalogue into the list.
    bool LoadProjectList();
    // Highlights the first row called `name` (case and blanks ignored), else row 0;
    // answers the row highlighted by name, or 0.
    int SelectProjectInList(const std::string& name);

  private:
    void Form_Load();
    void Form_Activate();
    void TypeChosen();
    void RowChosen();
    void cmdOk_Click();
    forms::ListBox& Projects() { return dynamic_cast<forms::ListBox&>(*Find("lstProjects")); }
    forms::ComboBox& Types() { return dynamic_cast<forms::ComboBox&>(*Find("cboInstalledApps")); }

    ps::LibraryState& st_;
    long mode_ = 0;
    std::string projectDb_, defaultType_, user_, selName_, selPath_;
    long selId_ = 0;
    bool ok_ = false, activated_ = false;
    std::vector<ps::modBrowse::CatalogProject> projects_;  // one per list row, in row order
};

}  // namespace m44::ps1
