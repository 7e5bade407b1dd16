// The project data server: creation, release, properties and PDSInitialize.
#include <unistd.h>

#include "platform/db/Schema.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/TempFiles.h"
#include "platform/win/WinPath.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/clsStartupManager.h"
#include "project_services/modFiles.h"

namespace m44::ps {

// Keeps the library state and registers the variant's version. The paths, names and databases are
// filled in only by PDSInitialize, so a server that was just created has no catalogue or temporary
// folder to work with.
clsProjectDataServer::clsProjectDataServer(LibraryState& st) : st_(st), dllInfo_(st.variant) {
    RegisterLibraryVersion(st.variant);
    Dir1("", kAttrEndEnumeration);
}

// The startup manager and the project are let go first, while the databases are still open, and
// the tag and application databases are closed after them.
clsProjectDataServer::~clsProjectDataServer() {
    startup_.reset();
    project_.reset();
    if (tags_) tags_->CloseTagDatabase();
    CloseDatabase(appDb_);
    // Only the server that is registered takes the global pointer down. Releasing another instance
    // leaves the registered one reachable.
    if (st_.gPDS == this) st_.gPDS = nullptr;
    Dir1("", kAttrEndEnumeration);
}

std::string clsProjectDataServer::Pdsg() const { return UCase(pdsg_); }
// A blank argument gives the server's own id in upper case. A given one is only trimmed, so " abc
// " comes back as "abc", while a stored "abc" comes back as "ABC".
std::string clsProjectDataServer::PdsgOr(const std::string& pdsg) const {
    std::string t = Trim(pdsg);
    return t.empty() ? Pdsg() : t;
}

// A blank value is ignored, so this setter can replace the table name but never clear it.
void clsProjectDataServer::DataDefTbl(const std::string& v) {
    std::string t = Trim(v);
    if (!t.empty()) dataDefTbl_ = t;
}

// The caller's string is trimmed in place, even when it turns out blank and the stored type is
// kept.
void clsProjectDataServer::DefTagType(std::string& v) {
    v = Trim(v);
    if (!v.empty()) defTagType_ = v;
}

// The id goes in through Pdsg(), hence in upper case: "abc" gives the file name "ABCApp.mdb".
std::string clsProjectDataServer::AppDbName() const {
    return AddBackslash(appExePath_) + Pdsg() + "App.mdb";
}
std::string clsProjectDataServer::ProjectTemplateFile() const {
    return AddBackslash(vovizePath_) + "Project.ro";
}

// Only a null pointer gives false. The name is read for its effect alone, and an error raised by
// that read passes on to the caller.
bool clsProjectDataServer::ValidProject(const ProjectPtr& project) const {
    if (!project) return false;
    (void)project->JobName();
    return true;
}

namespace {
// Leaves the try block of PDSInitialize when the variant's own step refuses. It is a type apart
// from RuntimeError, so that no runtime error is recorded and the step's own message is used.
struct StopStartup {};
}  // namespace

eProjectReturnCode clsProjectDataServer::PDSInitialize(const std::string& sAppPath,
                                                       const std::string& sAppPdsg,
                                                       const std::string& sCommandLine) {
    // One attempt per object: the flag is set before any work, so a call after a failed or
    // cancelled attempt also gets RETURN_ERROR.
    if (initialised_) {
        SetPointer(st_, forms::vbDefault);
        return RETURN_ERROR;
    }
    initialised_ = true;
    SetPointer(st_, forms::vbHourglass);
    st_.helpFile = AddBackslash(win::ExecutableFolder()) + st_.variant.helpFile;
    startup_ = std::make_unique<clsStartupManager>(st_);
    project_.reset();
    eProjectReturnCode result = RETURN_ERROR;
    std::string msg;
    bool failed = false;
    try {
        // RunStartup takes the id before the path, the reverse of this method's parameters. All
        // are strings, so a swap would compile unnoticed. A cancel is handed on as such, and any
        // other result but RETURN_OK becomes RETURN_ERROR.
        eProjectReturnCode r = startup_->RunStartup(sAppPdsg, sAppPath, sCommandLine);
        if (r != RETURN_OK) {
            SetPointer(st_, forms::vbDefault);
            return r == RETURN_USER_CANCEL ? RETURN_USER_CANCEL : RETURN_ERROR;
        }
        // sm refers into startup_, which is released at the end of a good start. Whatever the
        // server needs later has to be copied here.
        const clsStartupManager& sm = *startup_;
        osPlatform_ = sm.OSPlatform();
        osMajor_ = sm.OSMajorVer();
        osMinor_ = sm.OSMinorVer();
        rootPath_ = sm.M44kPath();
        vovizePath_ = sm.VovizePath();
        tempPath_ = sm.TempPath();
        netUserId_ = sm.NetworkUserID();
        userId_ = sm.M44UserId();
        userIdRequired_ = sm.UserIdRequired();
        brand_ = sm.Brand();
        pdsg_ = sm.Pdsg();
        appExePath_ = sm.AppExePath();
        appName_ = sm.AppName();
        dataStyle_ = sm.AppDataStyle();
        appVersion_ = sm.AppVersion();
        companyName_ = sm.CompanyName();
        companyLogo_ = sm.CompanyLogo();
        configDb_ = sm.ConfigDb();
        projectDb_ = sm.ProjectDb();
        tagDbName_ = pdsg_ + "Tag.mdb";
        st_.gsAppName = appName_;
        // The step is optional for a variant. It runs after the copying because it is given
        // configDb_, and it may put its reason for refusing into msg.
        if (st_.variant.afterStartup && !st_.variant.afterStartup(configDb_, msg)) {
            failed = true;
            throw StopStartup{};
        }

        DbPtr catalog;
        // A catalogue that does not open does not end the start here: the error is cleared,
        // MRULoadList is skipped and giProjectNameLength keeps its earlier value.
        if (OpenDatabaseRetry(st_, catalog, projectDb_, true, true)) {
            MRULoadList(catalog);
            TrapInto(st_, [&] {
                catalog->TableDefs().Refresh();
                // The limit on a project name follows the width of the column, so a sJobName of 50
                // characters gives 50.
                st_.giProjectNameLength =
                    static_cast<int>(catalog->TableDefs()["Job"].Fields()["sJobName"].Size());
            });
            st_.ClearError();
        }
        CloseDatabase(catalog);

        std::string folder;
        GetConfigValue("DefaultProjectFolder", folder, "", kSharedPdsg);
        folder = Trim(folder);
        // A configured folder counts only if it exists, otherwise "Projects" under the root path
        // is used. The case-blind lookup serves the test alone, and the folder is stored as it was
        // configured.
        if (!folder.empty() && win::FolderExists(win::ResolveNoCase(folder)))
            st_.gsDefaultProjectFolder = folder;
        else
            st_.gsDefaultProjectFolder = AddBackslash(rootPath_) + "Projects";
        try {
            if (st_.variant.createDefaultProjectFolder &&
                !win::FolderExists(st_.gsDefaultProjectFolder))
                win::MkDir(st_.gsDefaultProjectFolder);
        } catch (const RuntimeError&) {
            // A folder that cannot be made is reported when the user first saves into it.
        }

        // Zero beforehand, so that a count left unset leads to the same path as an empty
        // catalogue: a new project is offered.
        long count = 0;
        ProjectCount(count);
        if (count < 1) {
            eProjectReturnCode nr = ProjectNew();
            // Only RETURN_ERROR asks the question. Any other result, such as RETURN_USER_CANCEL,
            // lets the start go on.
            if (nr == RETURN_ERROR &&
                st_.host->MsgBox(
                    "Project Data Server initialization complete." + NewLines(0) +
                        "However, there was an error while attempting to create a new project." +
                        NewLines(2) + "Would you like to continue anyway?",
                    vbYesNo | vbExclamation, "Project Initialization") != vbYes)
                failed = true;
        }
        if (!failed && HasStyle(TAG_SUPPORT)) {
            CloseDatabase(appDb_);
            if (!OpenDatabaseRetry(st_, appDb_, AppDbName(), true, false)) {
                msg = "Couldn't open Application database: " + Bracket(AppDbName());
                failed = true;
            }
        }
        if (!failed) {
            // The key the kept results are sealed with is looked at once, at the start: one
            // the program could not use (set aside, or another name taken) is told of here,
            // once, plainly. A key that cannot be had at all is raised again at the first seal.
            try {
                if (const std::string notice = profile::TakeKeptSealNotice(); !notice.empty())
                    st_.host->MsgBox(notice, 48, "Kept Results");
            } catch (const RuntimeError&) {
                st_.ClearError();
            }
            // The server is published only after every step that can fail it, so code reading gPDS
            // does not meet one that is half started.
            if (st_.variant.registersServer) st_.gPDS = this;
            startup_.reset();
            result = RETURN_OK;
        }
    } catch (const StopStartup&) {
        // The generation's own step refused; its text (if any) is shown below.
    } catch (const RuntimeError& e) {
        st_.Trapped(e);
        failed = true;
    }
    // The refused step, the trapped error and the failures flagged above all meet here, so the
    // cleanup and the box are written once.
    if (failed) {
        CloseDatabase(appDb_);
        startup_.reset();
        ShowErrorMessage(st_, msg, 16, "Application Startup");
        result = RETURN_ERROR;
    }
    SetPointer(st_, forms::vbDefault);
    return result;
}

// A blank folder means tempPath_, which PDSInitialize fills. Failure is shown to the user and
// returned as an empty string, so callers must test for that before using the name.
std::string clsProjectDataServer::GetTempPathAndFileName(const std::string& sTempPath) {
    std::string folder = Trim(sTempPath).empty() ? tempPath_ : Trim(sTempPath);
    try {
        return win::MakeTempFile(win::ResolveNoCase(folder), "~KZ");
    } catch (const RuntimeError& e) {
        st_.Trapped(e);
        ShowErrorMessage(st_, "", 48, "Application Startup");
        return {};
    }
}

}  // namespace m44::ps
