// The folder a project was opened from, held until it is closed: a save or a close acts in
// that folder whatever its name comes to lead to.
#include <sys/stat.h>

#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "platform/win/HeldFolder.h"
#include "platform/win/WinPath.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

namespace {
// Where a name leads now, as a box shows it.
std::string LeadsTo(const std::string& name) {
    const std::string real = win::HeldFolder::RealPathOf(name);
    return real.empty() ? "(no folder: nothing is there now)" : Bracket(real);
}
}  // namespace

std::string clsProjectDataServer::FilesFolderOf(const clsProject& project) {
    const win::HeldFolder& held = project.OpenedFolder();
    if (held.Held() && held.Reachable()) return held.RealPath();
    return win::ResolveNoCase(RemoveBackslash(project.JobPath()));
}

bool clsProjectDataServer::CheckOpenedFolder(const ProjectPtr& project, const char* step) {
    if (!project || project->JobPath().empty()) return true;
    const win::HeldFolder& held = project->OpenedFolder();
    if (!held.Held()) return true;
    const std::string named = win::ResolveNoCase(RemoveBackslash(project->JobPath()));
    if (held.Leads(named)) return true;
    const std::string quoted = SingleQuote(project->JobName());
    if (!held.Reachable()) {
        SetPointer(st_, forms::vbDefault);
        st_.host->MsgBox(
            "Project " + quoted + " was not " + step +
                ":  the folder it was opened from is no longer where it was." + NewLines(0) +
                Bracket(held.RealPath()) + NewLines(0) + "Its folder name" + NewLines(0) +
                Bracket(named) + NewLines(0) + "now leads to:" + NewLines(0) + LeadsTo(named) +
                NewLines(1) +
                "Nothing was written there; the project stays as it was last saved.  Its "
                "changes are kept while it stays open: save it with Save As into a folder of "
                "your choice.",
            48, "Project Folder");
        return false;
    }
    // The name was switched to another folder (a "current job" link moved on to the next
    // job): the project's files stay in the folder they were opened from, and it is listed
    // there from now on, so that its next open finds it and not the other folder's project.
    st_.host->MsgBox(
        "The folder name of project " + quoted + NewLines(0) + Bracket(named) + NewLines(0) +
            "now leads to another folder:" + NewLines(0) + LeadsTo(named) + NewLines(1) +
            "The project's files stay in the folder it was opened from, where it "
            "is " +
            step + " and listed from now on:" + NewLines(0) + Bracket(held.RealPath()) +
            NewLines(0) + "Nothing is written in the other folder.",
        64, "Project Folder");
    project->ListAtOpenedFolder();
    // Listed at once, so that the next open finds this project and not the other folder's.
    if (project->JobID() > 0) (void)RegisterAppData(project, "");
    return true;
}

void clsProjectDataServer::ListAtHeldFolder(const ProjectPtr& project) {
    if (!project || project->JobPath().empty() || project->JobID() <= 0) return;
    const win::HeldFolder& held = project->OpenedFolder();
    if (!held.Held() || !held.Reachable()) return;
    const std::string named = win::ResolveNoCase(RemoveBackslash(project->JobPath()));
    if (held.Leads(named)) return;
    // The name was switched after the last save (or no save came): listed by that name, the
    // next open would read the other folder's files as this project's.
    st_.host->MsgBox("The folder name of project " + SingleQuote(project->JobName()) + NewLines(0) +
                         Bracket(named) + NewLines(0) + "now leads to another folder:" +
                         NewLines(0) + LeadsTo(named) + NewLines(1) +
                         "The project is listed from now on at the folder it was opened from, "
                         "where its files are:" +
                         NewLines(0) + Bracket(held.RealPath()) + NewLines(0) +
                         "Nothing was written in the other folder.",
                     64, "Project Folder");
    project->ListAtOpenedFolder();
    (void)RegisterAppData(project, "");
}

}  // namespace m44::ps
