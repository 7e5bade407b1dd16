// The older library's project dialogs: the shared ones, with its own project list.
#pragma once

#include "project_services/LibraryState.h"
#include "project_services/dialogs/ProjectDialogs.h"

namespace m44::ps1 {

class OlderProjectDialogs : public ps::ProjectDialogs {
  public:
    explicit OlderProjectDialogs(ps::LibraryState& st) : ProjectDialogs(st), st_(st) {}
    // The older list: no New or Find buttons, no sorting; a chosen project is returned as
    // the catalogue names it.
    SelectResult SelectProject(const SelectRequest& request) override;

  private:
    ps::LibraryState& st_;
};

// Gives the state the older library's dialogs.
void InstallOlderProjectDialogs(ps::LibraryState& st);

}  // namespace m44::ps1
