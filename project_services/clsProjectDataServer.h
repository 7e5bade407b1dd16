// The project data server: the one object every program makes first. It runs the start-up
// checks, holds the current project and runs every project command (new, open, save,
// save as, delete, properties, exit) and the catalogue and settings services.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/ChangeStamp.h"
#include "platform/win/FileGuard.h"
#include "project_services/Enums.h"
#include "project_services/LibraryState.h"
#include "project_services/clsDLLInfo.h"
#include "project_services/clsMRUJobs.h"
#include "project_services/clsProject.h"
#include "project_services/modProject.h"

namespace m44::ps {

class clsStartupManager;
class clsExportTags;

// What the server asks of the tag services of tag-supporting programs (a separate part
// of the library). Without them, a program's data style must not include TAG_SUPPORT.
class ITagServices {
  public:
    virtual ~ITagServices() = default;
    virtual bool ResetTagType(std::string& tagType) = 0;
    virtual bool CheckRenameDuplicateTags(const std::string& tagType) = 0;
    virtual void ClearTagCollections() = 0;
    virtual void CloseTagDatabase() = 0;
    virtual void NewFirstTag(const std::string& tagType) = 0;
    // Brings the project database's tag index up to date; False when it could not.
    virtual bool IndexTags(clsProject& project) = 0;
    // The name rules of tags (shows its own message when it refuses).
    virtual bool ValidateTagName(const std::string& name) = 0;
    // A tag of that name (letter case ignored) exists among the current tag type's tags.
    virtual bool DoesTagExist(const std::string& name) = 0;
};

class clsProjectDataServer {
  public:
    explicit clsProjectDataServer(LibraryState& st);
    ~clsProjectDataServer();
    clsProjectDataServer(const clsProjectDataServer&) = delete;
    clsProjectDataServer& operator=(const clsProjectDataServer&) = delete;

    LibraryState& State() const { return st_; }

    // ---- properties ----
    const ProjectPtr& Project() const { return project_; }
    bool AppDirty() const { return appDirty_; }
    void AppDirty(bool v) { appDirty_ = v; }
    int OSPlatform() const { return osPlatform_; }
    long OSMajorVer() const { return osMajor_; }
    long OSMinorVer() const { return osMinor_; }
    std::string Pdsg() const;
    const std::string& AppExePath() const { return appExePath_; }
    const std::string& AppName() const { return appName_; }
    int AppDataStyle() const { return dataStyle_; }
    const std::string& AppVersion() const { return appVersion_; }
    int Brand() const { return brand_; }
    bool gbExport() const { return st_.gbExport; }
    const std::string& M44kPath() const { return rootPath_; }
    const std::string& VovizePath() const { return vovizePath_; }
    const std::string& TempPath() const { return tempPath_; }
    const std::string& CompanyLogo() const { return companyLogo_; }
    const std::string& CompanyName() const { return companyName_; }
    const std::string& ConfigDb() const { return configDb_; }
    const std::string& ProjectDb() const { return projectDb_; }
    bool UserIdRequired() const { return userIdRequired_; }
    const std::string& NetUserID() const { return netUserId_; }
    const std::string& M44UserId() const { return userId_; }
    clsMRUJobs& MRUJobs() { return mru_; }
    const clsDLLInfo& DLLInfo() const { return dllInfo_; }
    std::string ProjectWorkFolderName() const { return "~" + Pdsg(); }
    bool ReadOnly() const { return readOnly_; }
    void ReadOnly(bool v) { readOnly_ = v; }
    const std::string& TagIndexName() const { return tagIndexName_; }
    void TagIndexName(const std::string& v) {
        if (!v.empty()) tagIndexName_ = v;
    }
    const std::string& DataDefTbl() const { return dataDefTbl_; }
    void DataDefTbl(const std::string& v);
    const std::string& DefTagType() const { return defTagType_; }
    void DefTagType(std::string& v);
    long TagMultiSelect() const { return tagMultiSelect_; }
    void TagMultiSelect(long v) { tagMultiSelect_ = v; }
    int TagNameLengthLimit() const { return tagNameLengthLimit_; }
    void TagNameLengthLimit(int v) {
        if (v >= 1 && v <= 255) tagNameLengthLimit_ = v;
    }
    std::string AppDbName() const;
    const DbPtr& AppDB() const { return appDb_; }
    const std::string& TagDbName() const { return tagDbName_; }
    static constexpr long RETURN_NO_TAGS = -3;
    static constexpr long RETURN_TAG_ALREADY_EXISTS = -4;
    bool SortProjectsList() const { return sortProjectsList_; }
    void SortProjectsList(bool v) { sortProjectsList_ = v; }
    std::string ProjectTemplateFile() const;

    // ---- start-up ----
    eProjectReturnCode PDSInitialize(const std::string& sAppPath, const std::string& sAppPdsg,
                                     const std::string& sCommandLine);

    // ---- project commands ----
    eProjectReturnCode ProjectCount(long& lNumberOfProjects, const std::string& sPdsg = {});
    eProjectReturnCode ProjectDelete(const std::string& sJobName = {}, bool bShowMsgs = true);
    eProjectReturnCode ProjectNew();
    eProjectReturnCode ProjectOpen(const std::string& sJobName = {},
                                   const std::string& sProjectType = {},
                                   bool bShowNewButton = false);
    eProjectReturnCode ProjectProperties();
    eProjectReturnCode ProjectSave(std::string sNewJobPath = {}, std::string sNewProjName = {});
    eProjectReturnCode ProjectSaveAs(std::string& sNewJobPath, std::string& sNewProjName);
    eProjectReturnCode ProjectSaveAs() {
        std::string a, b;
        return ProjectSaveAs(a, b);
    }
    eProjectReturnCode SelectProject(std::string& sSelectedProjectName,
                                     std::string& sSelectedProjectPath, long& lSelectedProjectID,
                                     const std::string& sDefaultType = {},
                                     long lProjectMode = SELECT_MODE, bool bShowNewButton = false);
    bool ValidProject(const ProjectPtr& project) const;
    eProjectReturnCode PromptToSaveAndContinue();
    bool CloseCurrentProject();
    // A new empty temporary file in `sTempPath` (the family's temporary folder when empty).
    std::string GetTempPathAndFileName(const std::string& sTempPath = {});
    eProjectReturnCode ExitProgram();
    bool LockProject(ProjectPtr& project);
    bool LockProject() {
        ProjectPtr p;
        return LockProject(p);
    }

    // ---- archives and retrieval ----
    // Packs the saved project into a ".K4A" archive; an empty name asks for the file. The
    // trimmed (or chosen) name comes back in `sDestFile`. Flagged data files that are not
    // there are passed over (the completion message names them); a failure leaves no file
    // under the archive's name, neither a partial one nor an earlier archive.
    eProjectReturnCode ProjectArchive(std::string& sDestFile);
    eProjectReturnCode ProjectArchive() {
        std::string s;
        return ProjectArchive(s);
    }
    // Brings this program's data back from an archive into the current project's work
    // folder; an empty name runs the interactive retrieval.
    eProjectReturnCode ProjectRetrieve(std::string sArchiveFile = {}, bool bShowMsgs = true);
    // Translates a project of the earlier program generation with the translator program.
    eProjectReturnCode ProjectRetrieveFromPreviousVersion(const std::string& sTranslatorExePath);

    // ---- tag export ----
    // Publishes the tags of the set into the project database's TagIndex and TagData
    // tables (clearing the publisher's earlier rows first when asked). An unusable
    // `Project` (or none) means the current project, which is then put in its place.
    bool ExportTagData(clsExportTags* ExportTags, const std::string& sPdsg = {},
                       ProjectPtr* Project = nullptr, bool bClearCurrentDataFirst = true);
    // Deletes what one program published in a project and compacts the project database.
    bool ClearExportTagData(const std::string& sPdsg = {}, ProjectPtr* Project = nullptr);

    // ---- catalogue and settings ----
    bool IsAppDataRegistered(const std::string& sProject, const std::string& sPdsg = {});
    long SetConfigValue(const std::string& sKey, const std::string& sValue,
                        const std::string& sPdsg = {});
    long GetConfigValue(const std::string& sKey, std::string& sRetValue,
                        const std::string& sDefault = {}, const std::string& sPdsg = {});
    long SetProjConfigValue(const std::string& sProjectDb, const std::string& sKey,
                            const std::string& sValue, const std::string& sPdsg = {});
    long GetProjConfigValue(const std::string& sKey, std::string& sRetValue,
                            const std::string& sDefault = {}, const std::string& sPdsg = {});
    long DeleteProjConfigValue(const std::string& sKey, const std::string& sPdsg = {});
    bool DoesProjectExist(const std::string& sJobName, bool& bFound);
    bool GetProjectInfo(const std::string& sJobName, long& lJobID, std::string& sJobPath);

    // ---- library-internal ----
    void SetTagServices(std::unique_ptr<ITagServices> tags) { tags_ = std::move(tags); }
    ITagServices* TagServices() const { return tags_.get(); }
    bool MRULoadList(DbPtr db, const std::string& sPdsg = {});
    bool MRUAddToList(const ProjectPtr& project);
    ProjectPtr NewProject();
    std::string GetWorkingProjectPath(const std::string& projectFolder);
    // The temporary folders (beside `ownFolder`, this process's) that a killed process of
    // this program left: of each whose mark shows its process gone, the files of the data-
    // file patterns in its work folders are removed, and the folders once empty; anything
    // else stays.
    void SweepKilledWorkFolders(const std::string& ownFolder);
    bool CopyNewAppFilesToWorkArea(const std::string& workFolder);
    bool CopyExistingAppFiles(const std::string& sourceFolder, const std::string& destFolder);
    bool CopyNewLocalProjectRoFile(const std::string& projectFolder);
    // Removes a work folder of the program's; never one that another holder of the project's
    // lock is using, nor, for `owner`, one outside the folder it was opened from.
    bool DeleteWorkFolder(const std::string& workFolder, const clsProject* owner = nullptr);
    // Before a save or a close (`step`): the project's path still leads to the folder it was
    // opened from, or the project is listed at that folder's real path from now on (said in
    // a box naming both); false, with a box naming both places, when that folder can no
    // longer be reached: nothing is written and the project stays as it was last saved.
    bool CheckOpenedFolder(const ProjectPtr& project, const char* step);
    // The folder the project's files are written to: the one it was opened from, by its real
    // path, so that a link switched during the save cannot turn the save's later steps into
    // another folder.
    static std::string FilesFolderOf(const clsProject& project);
    eProjectReturnCode OpenProject(ProjectPtr& project, const std::string& projectType,
                                   bool showNewButton);
    // Makes a project just opened the current one: its tags checked, clean, first of the
    // recent list. RETURN_ERROR when its tags cannot be read.
    eProjectReturnCode AdoptOpenedProject(ProjectPtr& opened);
    // Takes the project of catalogue id `jobId` out of the catalogue (its job and usage rows),
    // as a Save As that is undone leaves it; false when the catalogue cannot be written.
    bool UnlistProject(long jobId);
    // Checks the data files of project `name` in `folder` against `specs`, refusing (with a
    // box, false) a missing, damaged or unfit one. `archive` names the archive whose members
    // `folder` holds (a retrieval's scratch folder): a refusal then names the archive and the
    // member, never the scratch folder.
    bool VerifyProjectData(const std::string& name, const std::string& folder,
                           const std::vector<FileSpecType>& specs, const std::string& archive = {});
    // The files the program's index lists under the data-file patterns `specs` that
    // `folder` lacks (only the files these patterns cover are asked for).
    std::vector<std::string> MissingListedFiles(const std::string& folder,
                                                const std::vector<FileSpecType>& specs) const;
    // The same, of the files `listed` (the listed-files rule's answer for `folder`).
    static std::vector<std::string> MissingListedFiles(const std::string& folder,
                                                       const std::vector<FileSpecType>& specs,
                                                       const std::vector<std::string>& listed);
    void SayArchived(bool interactive, const std::string& jobPath, const std::string& jobName,
                     const std::string& archive, std::string leftOut);
    // The open's refusal of project `name` for `file`, "missing" or "damaged"; False.
    bool RefuseDataFile(const std::string& name, const std::string& file, const char* what);
    // Refuses an index that does not list every item its files hold (`unlisted`, each a file
    // name with the numbers) or names others at their numbers (`misnamed`, each a file name
    // with the items and both names), naming it, with what the user can do.
    bool RefuseIndex(const std::string& name, const std::string& index,
                     const std::vector<std::string>& unlisted,
                     const std::vector<std::string>& misnamed, const std::string& folder);
    // The files `files` of the checked folder `folder`, each on a line: by their paths, or by
    // their own names when they are the members of an archive being retrieved.
    std::string NamedFiles(const std::vector<std::string>& files, const std::string& folder) const;
    // Refuses an index that lists items its data files do not hold (`lacking`, each a file
    // name with the items), naming it as the file that does not fit them.
    bool RefuseUnfitIndex(const std::string& name, const std::string& index,
                          const std::vector<std::string>& lacking, const std::string& folder);
    // At the close: a project whose folder name was switched to another folder while it was
    // open is listed at the folder it was opened from, as a save lists it.
    void ListAtHeldFolder(const ProjectPtr& project);
    // Refuses the open of project `name` because another program holds `file`: in use, not
    // damaged; nothing was changed. Always false.
    bool RefuseFileInUse(const std::string& name, const std::string& file);
    // Before a project is read: a save of this program cut short in its folder is finished or
    // removed (told), unless another holds the project (`inUse` then says so, and nothing is
    // touched). False when one could not be.
    bool RecoverBeforeOpen(const ProjectPtr& project, bool& inUse);
    bool LoadProjectProperties(const ProjectPtr& project);
    // Reads the project's unit system back from the "UnitOfMeasure" row of its database
    // (missing or not a number: nENGLISH). False only when the database cannot be read.
    bool LoadProjectUnitOfMeasure(const ProjectPtr& project);
    bool RestoreCurrentProject();
    bool CloseProject(ProjectPtr& project);
    eProjectReturnCode DeleteProject(const std::string& name, bool showMsgs);
    // What a delete names: the project, its folder and descriptor, this program's key and
    // name as the texts give it, the project's catalogue id, and whether the texts are the
    // older library's.
    struct DeleteTarget {
        const std::string& name;
        const std::string& folder;
        const std::string& descriptor;
        const std::string& pdsg;
        const std::string& program;
        long id;
        bool older;
    };
    // Deletes project `p` whole (no other program keeps data in it): the project's files, its
    // descriptor, its catalogue row, its lock and its folder; `notice` gets what the user is
    // told. False where a step failed, with nothing after it done.
    bool DeleteWholeProject(ProjectPtr& p, const DeleteTarget& t, std::string& notice);
    // Deletes this program's data from project `p`, in which another program keeps data: its
    // key and file sections of the descriptor and its usage row; `text` gets the error a
    // failed write of the descriptor names.
    bool DeleteProgramData(const ProjectPtr& p, const DeleteTarget& t, std::string& text,
                           std::string& notice);
    bool EditProject(const ProjectPtr& project);
    bool SaveToProjectK4JFile(const ProjectPtr& project, const std::string& filePath = {});
    bool CreateProjectK4JFileAsString(const ProjectPtr& project, std::string& text);
    // The sections of the project-level data files ("XXXYY File NN") in a descriptor.
    bool WriteProjectFileSections(const std::string& file);
    bool GetProjectAppsFromK4JFile(std::vector<std::pair<std::string, std::string>>& apps,
                                   const std::string& filePath);
    bool GetProjectFileSpecsFromK4JFile(const std::string& pdsg, std::vector<FileSpecType>& list,
                                        const std::string& filePath);
    bool GetProjectPropertiesFromK4JFile(const ProjectPtr& project, const std::string& filePath);
    eProjectReturnCode PromptForNewProjectName(std::string& name, std::string& folder);
    eProjectReturnCode PromptForNewProjectFolderName(std::string& folder,
                                                     const std::string& projectName);
    eProjectReturnCode SaveProject(const ProjectPtr& project);
    eProjectReturnCode SaveProjectAsNew(ProjectPtr& newProject);
    // Write the properties row and the configuration rows into `dbFile`, by default the
    // project folder's database.
    bool SaveProjectProperties(const ProjectPtr& project, const std::string& dbFile = {});
    bool SaveProjectConfigData(const ProjectPtr& project, const std::string& dbFile = {});
    // Saves the work folder's files of this program, the project database and the
    // descriptor into the project folder all at once (see ProjectFileSave).
    bool SaveProjectFiles(const ProjectPtr& project);
    // Finishes or removes a save of this program that was cut short in `folder`; False (told)
    // when one could not be. `opening` tells the user when a save was removed.
    bool RecoverProjectFolder(const std::string& folder, bool opening);
    // Whether `name` is a file a save of this program writes or removes in a project folder:
    // the project database, the descriptor and the files of the data-file list.
    bool IsOwnProjectFile(const std::string& name) const;
    // The same names as a record the file guard checks a name against itself.
    win::WriteProof OwnProjectFiles() const;
    // Takes out of `folder` what a Save As killed there left (its marker names what the
    // folder held before it); True when there was such a Save As.
    bool ClearKilledSaveAs(const std::string& folder);
    // Takes out of the chosen folder `chosen` what the Save As its marker belongs to wrote
    // there (only files still as it wrote them, and the save's own litter), then the marker;
    // True when the marker was proven and taken out.
    bool TakeOutSaveAs(const std::string& chosen);
    // A file that every save writes and no save removes: the project database, the
    // descriptor, the index, the spaces file, the weather and every required data file.
    bool IsAlwaysSavedFile(const std::string& name) const;
    // What proves the file `name` of the work folder `work` holds the program's own, nothing
    // when nothing does: anything in the run's private untitled work folder (the folder this
    // run made, proven by the record of its making), the data-file names in a project
    // folder's. The one rule of every sweep of a work folder (open, close, retrievals).
    std::optional<win::WriteProof> WorkFileProof(const win::GuardedFolder& work,
                                                 const std::string& name);
    // Empties the work folder `work` by that rule; False (with the guard's message in `why`)
    // when the folder cannot be opened (a link, not a folder).
    bool SweepWorkFolder(const std::string& work, std::string& why);
    // The program's files of the project folder that the last save wrote and that are no
    // longer in the work folder; nothing when either folder cannot be listed.
    std::optional<std::vector<std::string>> FilesDeletedSinceSave(
        const std::string& workFolder, const std::string& projectFolder) const;
    eProjectReturnCode SyncDeletedProjectFiles();
    bool RegisterAppData(const ProjectPtr& project, const std::string& pdsg = {});
    bool GetDataFromJobTable(const ProjectPtr& project);
    bool VerifyDataStructure(const std::string& sProjectDb);
    // The current project's database when that file exists.
    bool GetProjDbName(std::string& path);
    void ArchiveProject(const ProjectPtr& project, eProjectReturnCode& result);
    void ArchiveProject2(const ProjectPtr& project, std::string& sDestFile,
                         eProjectReturnCode& result);
    void RetrieveProject(const ProjectPtr& project, eProjectReturnCode& result);
    void RetrieveProject2(const ProjectPtr& project, const std::string& archive, bool showMsgs,
                          eProjectReturnCode& result);
    void RetrieveFromPreviousVersion(const std::string& translator, eProjectReturnCode& result);
    // The files that the last save copied into the project folder (the work folder's
    // files of this program), names in upper case.
    const std::vector<std::string>& LastSavedFiles() const { return lastSaved_; }
    // The files the last open (or restore of the project) copied from the project folder into
    // the work folder, or the last save copied from the work folder into the project folder
    // (win::CopiedFile::saved), with the stamps of each copy (win::CopyStamped). Taken once,
    // by the judging of the work copy that follows the copy: a close or a new project leaves
    // none, since the work copy is then no copy of those files.
    win::CopiedFiles TakeCopiedFiles() { return std::exchange(copied_, {}); }

    // Which files of the data-file sets are databases, by file name: opening a project
    // checks each one present in its folder and refuses a damaged one, naming it. Without a
    // rule of the program's, the ".MDB" files are.
    using DatabaseFileRule = std::function<bool(const std::string& fileName)>;
    void SetDatabaseFileRule(DatabaseFileRule rule) { databaseFileRule_ = std::move(rule); }
    bool IsDatabaseFile(const std::string& fileName) const;

    // The data files that a project folder's own index says it holds (an item file for
    // every category, air system, plant and building it lists), by file name: opening a
    // project refuses one that is missing, naming it. Without a rule of the program's, none.
    using ListedFilesRule = std::function<std::vector<std::string>(const std::string& folder)>;
    void SetListedFilesRule(ListedFilesRule rule) { listedFilesRule_ = std::move(rule); }

    // The data files of a project folder that are sound files but do not hold what their
    // name and the folder's index say (another kind of item file, a database without the
    // items listed, a damaged weather year), by file name: opening a project refuses each
    // like a damaged file, naming it. Without a rule of the program's, none.
    using UnfitFilesRule = std::function<std::vector<std::string>(const std::string& folder)>;
    void SetUnfitFilesRule(UnfitFilesRule rule) { unfitFilesRule_ = std::move(rule); }

    // What the item files of a project folder hold that its index does not say, found in one
    // reading of the index and the files. `unlisted`: the item files holding items the index
    // does not list, each named with their numbers; opening the project names them (the items
    // stay in their files, and no new item takes their numbers). `misnamed`: the item files
    // holding, at a number the index lists, an item the index names otherwise, each named with
    // the items and both names; an index that is not the last save's by its record and names
    // other items than its files hold is refused like one that lists fewer. Without a rule of
    // the program's, neither.
    struct ItemRecordFindings {
        std::vector<std::string> unlisted;
        std::vector<std::string> misnamed;
        // The item files of many items that lack items the index lists at their numbers,
        // each named with how many and the first numbers; the open refuses the index, the
        // file that does not fit them.
        std::vector<std::string> lacking;
    };
    using ItemRecordsRule = std::function<ItemRecordFindings(const std::string& folder)>;
    void SetItemRecordsRule(ItemRecordsRule rule) { itemRecordsRule_ = std::move(rule); }

  private:
    bool HasStyle(int flag) const { return (dataStyle_ & flag) != 0; }
    std::string PdsgOr(const std::string& pdsg) const;

    LibraryState& st_;
    ProjectPtr project_;
    bool appDirty_ = false;
    int osPlatform_ = 0;
    long osMajor_ = 0, osMinor_ = 0;
    std::string pdsg_, rootPath_, vovizePath_, tempPath_, appExePath_, appName_, appVersion_;
    int dataStyle_ = 0;
    int brand_ = 0;
    std::string companyLogo_, companyName_, configDb_, projectDb_, tagDbName_;
    bool userIdRequired_ = false;
    std::string netUserId_, userId_;
    clsMRUJobs mru_;
    clsDLLInfo dllInfo_;
    bool readOnly_ = false;
    std::string defTagType_ = "TagData", dataDefTbl_ = "DataDef", tagIndexName_ = "TagIndex";
    long tagMultiSelect_ = 0;
    int tagNameLengthLimit_ = 255;
    DbPtr appDb_;
    bool sortProjectsList_ = true;
    std::unique_ptr<clsStartupManager> startup_;
    bool initialised_ = false;
    std::unique_ptr<ITagServices> tags_;
    std::vector<std::string> lastSaved_;
    win::CopiedFiles copied_;
    // The project files the last save wrote (into `savedFolder_`), with the stamps they had
    // just after its commit: the stamps of the program's own write, which prove those bytes
    // at once to an open that copies the files again (a Save As opens what it wrote).
    win::CopiedFiles saved_;
    std::string savedFolder_;
    // What the checks of an open have to tell, shown once the project's lock is taken.
    std::vector<std::string> openNotices_;
    bool retrievingPrevious_ = false;  // re-entry guard of the previous-version retrieval
    std::string verifiedArchive_;      // the archive whose members VerifyProjectData checks
    bool workTouched_ = false;         // a running retrieval has changed the work folder
    DatabaseFileRule databaseFileRule_;
    ListedFilesRule listedFilesRule_;
    UnfitFilesRule unfitFilesRule_;
    ItemRecordsRule itemRecordsRule_;
    // What the folder-wide rules said of the folder an open is checking. The open checks its
    // folder once against the project's data-file list and once against the program's, and
    // each rule reads the whole folder (the index, every listed item file read whole, the
    // weather year): each is asked once an open, and what it found is judged against each
    // list in turn. Only while an open checks (`OpenFindingsScope`); a database of the
    // folder whose journal is played back between the two checks changes what the rules
    // would find, and its findings are asked for again.
    struct FolderFindings {
        std::string folder;
        std::optional<std::vector<std::string>> listed, unfit;
        std::optional<ItemRecordFindings> records;
    };
    std::optional<FolderFindings> openFindings_;
    class OpenFindingsScope;
    // The folder-wide rules' findings for `folder`: those already found in this open, else
    // the rule's own (kept for the rest of the open).
    std::vector<std::string> ListedFilesOf(const std::string& folder);
    std::vector<std::string> UnfitFilesOf(const std::string& folder);
    ItemRecordFindings ItemRecordsOf(const std::string& folder);
};

}  // namespace m44::ps
