// The older library's generation record and its export to the earlier program version.
#include "project_services_v1/OlderLibrary.h"

#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/archive/clsTranslator.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps1 {

using namespace m44::ps;

LibraryVariant OlderLibraryVariant(UnitConversionTable& units, LibraryState& st) {
    LibraryVariant v;
    v.name = "KVZ11";
    v.major = 1;
    v.minor = 1;
    v.revision = 158;
    v.libraryFile = "KVZ11.DLL";
    v.helpFile = "KVZ11.HLP";
    v.structureVersion = "1.2.0";
    v.keepsNewerStructure = true;
    v.brandFromConfig = true;
    v.createDefaultProjectFolder = false;
    v.registersServer = false;
    v.projectUnitOfMeasure = true;
    v.classicBooleanFlags = true;
    v.configSectionPerProgram = false;
    v.archiveKeysAtEverySave = false;
    v.emptyProgramListFails = true;
    v.tagIndexKeepsRows = true;
    v.olderDeleteMessages = true;
    v.olderRetrieveMessages = true;
    v.olderStructureMessages = true;
    v.registersWithoutDataFiles = true;
    v.exclusiveCatalogueLookups = true;
    v.projectSettingNeedsDatabase = true;
    v.silentProjectLookup = true;
    v.saveAsNameThenFolder = true;
    v.creditsText = "KVZ11 - older project services library.";
    v.afterStartup = [&units, &st](const std::string& configDb, std::string& message) {
        return units.Load(st, configDb, message);
    };
    return v;
}

eProjectReturnCode ExportToPreviousVersion(clsProjectDataServer& pds,
                                           const std::string& translatorExePath) {
    LibraryState& st = pds.State();
    std::string text;
    eProjectReturnCode result = RETURN_ERROR;
    [&] {
        const ProjectPtr project = pds.Project();
        if (!pds.ValidProject(project)) {
            text = "Error - No current project object.";
            return;
        }
        if (!FileExists(translatorExePath)) {
            text =
                "The translator/conversion program necessary to convert the "
                "selected project was not found." +
                NewLines(2) + SupportContactText();
            return;
        }
        const bool mustSave = project->ProjectDirty() || pds.AppDirty() ||
                              project->JobPath().empty() ||
                              !pds.IsAppDataRegistered(project->JobName(), "");
        if (mustSave) {
            const std::string name = SingleQuote(project->JobName());
            if (st.host->MsgBox("Project " + name + " must be saved in order to export its data." +
                                    NewLines(2) + "Save changes to " + name + "?",
                                545, "Save Changes") != vbOK) {
                result = RETURN_USER_CANCEL;
                return;
            }
            eProjectReturnCode saved = pds.ProjectSave();
            if (saved != RETURN_OK) {
                result = saved;
                return;
            }
        }
        const ProjectPtr current = pds.Project();
        if (!pds.ValidProject(current)) return;
        const std::string source = current->JobPath();
        const IProjectDialogs::FolderResult chosen =
            st.Dialogs().ChooseFolder(EXPORT_PREV_MODE, AddBackslash(pds.M44kPath()) + "QZT32", {});
        if (chosen.folder.empty() || !chosen.ok) {
            result = RETURN_USER_CANCEL;
            return;
        }
        clsTranslator translator(st);
        eProjectReturnCode translated = RETURN_ERROR;
        translator.Translator(translatorExePath, source, chosen.folder, translated);
        if (translated == RETURN_OK || translated == RETURN_USER_CANCEL) result = translated;
    }();
    if (result != RETURN_OK && result != RETURN_USER_CANCEL)
        ShowErrorMessage(st, text, 48, "Export to Previous Version");
    return result;
}

bool LockProject(clsProjectDataServer& pds) {
    LibraryState& st = pds.State();
    const ProjectPtr project = pds.Project();
    if (!pds.ValidProject(project)) {
        ShowErrorMessage(st, "", 48, "Open Project");
        return false;
    }
    for (const auto& app : st.gtInstalledApps) {
        if (!project->LockProjectApp(UCase(app.sPdsg))) {
            ShowErrorMessage(st, "", 48, "Open Project");
            return false;
        }
    }
    return true;
}

}  // namespace m44::ps1
