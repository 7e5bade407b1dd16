// The tag database of a tag-supporting program and the saving of tags: opening the work
// copy, the first tag of a project, naming placeholder tags, and deleting tag records.
#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/modFiles.h"
#include "project_services/tags/clsTagServices.h"

namespace m44::ps {

// Encloses a table or column name in brackets for use in SQL text: "Pump" becomes "[Pump]". Names
// holding a bracket are refused, since a "]" would end the quoted name early, and so are control
// characters and the empty name; `quoted` is then left unchanged.
bool QuoteTagTable(const std::string& type, std::string& quoted) {
    if (type.empty()) return false;
    // The bytes are read as unsigned, so those of accented letters count as 128 and above and not
    // as negative values that would fail the test for control characters.
    for (unsigned char c : type)
        if (c == '[' || c == ']' || c < 32) return false;
    quoted = "[" + type + "]";
    return true;
}

clsTagServices::clsTagServices(clsProjectDataServer& pds) : pds_(pds) {}

clsTagServices::~clsTagServices() {
    // The collections go first, as the selection can hold a recordset on the tag database that is
    // closed next.
    ClearTagCollections();
    CloseDatabase(dbTag_);
    CloseDatabase(appDb_);
}

void clsTagServices::ClearTagCollections() {
    unitTags_.Clear();
    selectedTags_.Clear();
}

void clsTagServices::CloseTagDatabase() {
    // Recordsets on the file must go before it can be copied or replaced.
    unitTags_.Clear();
    selectedTags_.Clear();
    CloseRecordset(tagIndexRs_);
    CloseDatabase(dbTag_);
}

void clsTagServices::NewFirstTag(const std::string&) { OpenTagData(); }

// Makes sure that some handle on the application database is open, but does not say which. Callers
// take the server's if it is open and appDb_ otherwise.
bool clsTagServices::OpenAppDb() {
    if (pds_.AppDB() && pds_.AppDB()->IsOpen()) return true;
    if (appDb_ && appDb_->IsOpen()) return true;
    // The own handle is exclusive and writable, so while it is open nobody else can open the file.
    return OpenDatabaseRetry(St(), appDb_, pds_.AppDbName(), true, false);
}

void clsTagServices::MarkProjectDirty() {
    if (pds_.Project()) pds_.Project()->ProjectDirty(true);
}

bool clsTagServices::GetTempDbName(std::string& path) {
    std::string msg;
    if (!pds_.ValidProject(pds_.Project())) {
        msg = "Invalid project object.";
    } else {
        // This is the copy in the working folder, the one that InitTagData opens; GetMainDbName
        // gives the path of the file in the project's own folder. `path` is filled in even when
        // the file turns out to be missing.
        path = AddBackslash(pds_.Project()->WorkingJobPath()) + pds_.TagDbName();
        if (FileExists(path)) return true;
        msg = "Tag database file was not found:\r\n\r\n" + path;
    }
    ShowErrorMessage(St(), msg, 16, "Equipment Tags");
    return false;
}

bool clsTagServices::GetMainDbName(std::string& path) {
    if (pds_.ValidProject(pds_.Project())) {
        path = AddBackslash(pds_.Project()->JobPath()) + pds_.TagDbName();
        if (FileExists(path)) return true;
    }
    ShowErrorMessage(St(), "", 16, "Equipment Tags");
    return false;
}

// Opens the tag database on first use and returns at once when it is open, so each procedure that
// needs dbTag_ can simply call it first.
bool clsTagServices::InitTagData() {
    if (dbTag_ && dbTag_->IsOpen()) return true;
    std::string path;
    if (!GetTempDbName(path)) {
        // GetTempDbName has already told the user and so cleared the error state; with its empty
        // text this box appears only if an error is still pending.
        ShowErrorMessage(St(), "", 16, "Equipment Tags");
        return false;
    }
    if (!OpenDatabaseRetry(St(), dbTag_, path, true, false)) {
        ShowErrorMessage(St(), "Error opening Tag Database.", 16, "Equipment Tags");
        return false;
    }
    if (!dbTag_) {
        ShowErrorMessage(St(), "Invalid database object.", 16, "Equipment Tags");
        return false;
    }
    return true;
}

// Makes sure the default tag type has at least one tag. When it has some, nothing is created and
// sStartTag stays as it was; otherwise the name may come back changed, as NewTag can replace a
// placeholder name.
bool clsTagServices::OpenTagData(std::string& sStartTag) {
    std::string type = pds_.DefTagType();
    if (!ResetTagType(type)) {
        ShowErrorMessage(St(), "", 48, "Equipment Tags");
        return false;
    }
    if (unitTags_.Count() > 0) return true;
    sStartTag = Trim(sStartTag);
    if (sStartTag.empty()) sStartTag = "Untitled";
    RsPtr rs;
    long r = NewTag(type, sStartTag, rs, true);
    CloseRecordset(rs);
    return r == RETURN_OK;
}

// Asks for a name for each selected tag that is still called exactly "Untitled" and has changes.
// Other tags are passed over, so "Untitled2" brings up no prompt.
long clsTagServices::SaveAllTags(RsPtr& rsTag) {
    if (pds_.ReadOnly()) {
        St().host->MsgBox("Database is ReadOnly, record changes are not allowed.", vbOKOnly,
                          St().variant.name);
        return RETURN_ERROR;
    }
    if (!InitTagData() || !CheckRecordsetValid(St(), rsTag, false)) return RETURN_ERROR;
    bool saved = false;
    // The selection is numbered from 1.
    for (long i = 1; i <= selectedTags_.Count(); ++i) {
        UnitTagPtr tag = selectedTags_.Item(i);
        if (!ValidTag(tag) || tag->Name() != "Untitled" || !tag->Dirty()) continue;
        std::string name = tag->Name();
        long r = SaveTag(rsTag, name);
        // A cancel ends the whole save without a message. Tags named before it keep their new
        // names.
        if (r == RETURN_USER_CANCEL) return r;
        if (r != RETURN_OK) {
            ShowErrorMessage(St(), "", 16, "Save Project");
            return r;
        }
        tag->Dirty(false);
        saved = true;
    }
    // The requery is trapped by itself: if it fails, the save is still reported as done.
    TrapInto(St(), [&] { rsTag->Requery(); });
    if (saved) pds_.AppDirty(true);
    return RETURN_OK;
}

// Only a placeholder tag needs work here: it is named by the user and renamed in the database. For
// any other tag the call just marks the application data as changed. sTagName receives the new
// name only after the rename has succeeded.
long clsTagServices::SaveTag(RsPtr& rsTag, std::string& sTagName) {
    if (SameText(sTagName, "Untitled")) {
        std::string newName = sTagName;
        long r = PromptForNewTagName(newName, "Save Tag", true);
        if (r != RETURN_OK) return r;
        std::string type = pds_.DefTagType(), old = sTagName;
        r = RenameTag(type, old, newName, rsTag, false);
        if (r != RETURN_OK) return r;
        // The id is taken from the current row of rsTag after the rename, and stays 0 when there
        // is no such row.
        long id = 0;
        if (rsTag && rsTag->IsOpen() && !rsTag->Eof()) id = FieldLong(rsTag, "lTagId");
        // The tag is added only if the collection does not hold the new name yet, which avoids a
        // second entry for it.
        if (!unitTags_.Item(newName)) unitTags_.Add(newName, id);
        sTagName = newName;
    }
    pds_.AppDirty(true);
    return RETURN_OK;
}

// sTagName is the suggestion on entry and the chosen name on return. A cancel empties it, so a
// caller that needs the old name must keep a copy, as SaveTag does.
long clsTagServices::PromptForNewTagName(std::string& sTagName, const std::string& sCaption,
                                         bool bAllowOverwrite) {
    IProjectDialogs::NewNameRequest request;
    request.server = &pds_;
    request.initialName = sTagName;
    request.mode = 3;
    request.label = "Enter Tag Name:";
    request.allowOverwrite = bAllowOverwrite;
    request.title = sCaption;
    const IProjectDialogs::NameResult chosen = St().Dialogs().PromptNewName(request);
    sTagName = chosen.name;
    if (!chosen.ok) {
        sTagName.clear();
        return RETURN_USER_CANCEL;
    }
    if (sTagName.empty()) {
        ShowErrorMessage(St(), "", 16, "Tag Name");
        return RETURN_ERROR;
    }
    // The name is compared with the loaded tags only when overwriting is not allowed; otherwise an
    // existing name is passed on with RETURN_OK if it is valid.
    if (!bAllowOverwrite && unitTags_.Item(sTagName)) {
        ShowErrorMessage(St(), "A Tag with this name already exists:  " + Bracket(sTagName), 16,
                         "Tag Name");
        return RETURN_ERROR;
    }
    return ValidateTagName(sTagName) ? RETURN_OK : RETURN_ERROR;
}

// Returns -1 when the row was deleted, RETURN_NO_TAGS when there is none and 0 for other failures.
// Only the database row goes: unitTags_ and selectedTags_ are not touched, so the caller has to
// bring them into line.
long clsTagServices::DeleteTagRecord(const std::string& sTagType, const std::string& sTagName,
                                     bool bShowMsgs) {
    std::string msg;
    long result = 0;
    RsPtr rs;
    [&] {
        if (sTagType.empty()) {
            msg = "Cannot delete Tag record.  No Tag type was specified.";
            return;
        }
        if (sTagName.empty()) {
            msg = "Cannot delete Tag record.  No Tag name was specified.";
            return;
        }
        if (!InitTagData()) return;
        if (!CreateTagRecordset(sTagType, sTagName, rs)) return;
        if (rs->Eof()) {
            msg = "Tag does not exist.  " + Bracket(sTagName);
            result = RETURN_NO_TAGS;
            return;
        }
        // A run-time error in the deletion is trapped and leaves the result at 0, so the pending
        // error is shown or cleared below.
        if (TrapInto(St(), [&] {
                rs->MoveFirst();
                rs->Delete();
            }))
            result = -1;
    }();
    CloseRecordset(rs);
    if (result != -1) {
        if (bShowMsgs)
            ShowErrorMessage(St(), msg, 16, "Delete Tag");
        else
            St().ClearError();
    }
    return result;
}

// Returns the pressed button as MsgBox reports it, so the answers to expect depend on the buttons
// passed in lButtons. Blank texts are replaced by the standard question and title.
int clsTagServices::ConfirmTagOverwrite(const std::string& sTagName, std::string sPrompt,
                                        long lButtons, std::string sTitle) {
    if (sPrompt.empty()) sPrompt = "OK to Overwrite " + sTagName + "?";
    if (sTitle.empty()) sTitle = "Duplicate Tag Name Found";
    return St().host->MsgBox(sPrompt, static_cast<int>(lButtons), sTitle);
}

}  // namespace m44::ps
