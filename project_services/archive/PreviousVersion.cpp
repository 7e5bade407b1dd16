// Retrieval from the previous program generation: the user picks the old data folder,
// fresh data files are made in the work folder, and the translator fills them.
#include "platform/runtime/Strings.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/archive/clsTranslator.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

// Replaces the current project's work files with data translated from an older program's folder.
// The public method handles unsaved changes and the final outcome; the second method does the work
// and reports only through its result argument. That one asks for the source folder, prepares a
// work folder, then passes both folders to clsTranslator. Any outcome other than success or cancel
// leads back to RestoreCurrentProject.
eProjectReturnCode clsProjectDataServer::ProjectRetrieveFromPreviousVersion(
    const std::string& sTranslatorExePath) {
    // The translator's wait runs window events, so this method can be entered again during a run.
    // The second call ends here, before a guard exists, and so leaves the first run's flag set.
    if (retrievingPrevious_) return RETURN_USER_CANCEL;
    retrievingPrevious_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{retrievingPrevious_};

    eProjectReturnCode r = PromptToSaveAndContinue();
    if (r == RETURN_USER_CANCEL) return r;
    if (r != RETURN_OK) {
        ShowErrorMessage(st_, "", 48, "Retrieve from Previous Version");
        return RETURN_ERROR;
    }
    eProjectReturnCode result = RETURN_ERROR;
    RetrieveFromPreviousVersion(sTranslatorExePath, result);
    if (result == RETURN_OK || result == RETURN_USER_CANCEL) return result;
    RestoreCurrentProject();
    ShowErrorMessage(st_, "Retrieve from previous version failed.", 48,
                     "Retrieve from Previous Version");
    return RETURN_ERROR;
}

void clsProjectDataServer::RetrieveFromPreviousVersion(const std::string& translator,
                                                       eProjectReturnCode& result) {
    const char* title = "Retrieve from Previous Version";
    // Early returns below count as failures unless they set another result first.
    result = RETURN_ERROR;
    if (!ValidProject(project_)) {
        ShowErrorMessage(st_, "Error - No current project object.", 48, title);
        return;
    }
    if (!FileExists(translator)) {
        ShowErrorMessage(st_,
                         "The conversion program necessary to retrieve the selected project was "
                         "not found." +
                             NewLines(2) + SupportContactText(),
                         48, title);
        return;
    }
    std::string source;
    {
        const IProjectDialogs::FolderResult chosen =
            st_.Dialogs().ChooseFolder(RETRIEVE_PREV_MODE, AddBackslash(rootPath_) + "QZT32", {});
        source = chosen.folder;
        // A closed dialog and an empty choice are both a cancel, taken while the project and its
        // work folder are still unchanged.
        if (!chosen.ok || source.empty()) {
            result = RETURN_USER_CANCEL;
            return;
        }
    }
    std::string work = GetWorkingProjectPath(FilesFolderOf(*project_));
    if (work.empty()) return;
    project_->SetWorkingJobPath(work);
    appDirty_ = true;
    std::string why;
    // The sweep must come first, or it would remove the fresh files. If it fails, nothing is
    // copied.
    if (!SweepWorkFolder(work, why) || !CopyNewAppFilesToWorkArea(work)) {
        ShowErrorMessage(st_, why, 48, title);
        return;
    }
    clsTranslator t(st_);
    t.Translator(translator, source, work, result);
    if (result != RETURN_OK && result != RETURN_USER_CANCEL) {
        ShowErrorMessage(st_, "", 48, title);
        result = RETURN_ERROR;
    }
}

}  // namespace m44::ps
