// Deleting, copying, renaming and saving tags under a new name, and the repair of
// duplicate tag names when a project is opened.
#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "project_services/tags/clsTagServices.h"

namespace m44::ps {

long clsTagServices::DeleteTag(std::string& sTagType, std::string& sTagName, bool bShowMsgs) {
    forms::MousePointerScope pointer(St().host->Screen(), forms::vbDefault);
    std::string msg;
    long result = RETURN_ERROR;
    bool own = false;  // the message is this operation's own
    [&] {
        if (pds_.ReadOnly()) {
            msg = "Database is ReadOnly,  Record Deletion not Allowed.";
            own = true;
            return;
        }
        sTagType = Trim(sTagType);
        sTagName = Trim(sTagName);
        if (sTagType.empty() || sTagName.empty()) {
            msg = sTagType.empty() ? "No Tag type was specified." : "No Tag name was specified.";
            own = true;
            return;
        }
        MarkProjectDirty();
        long r = DeleteTagRecord(sTagType, sTagName, bShowMsgs);
        if (r != -1) {
            result = r;
            return;
        }
        if (SameText(sTagType, pds_.DefTagType())) {
            if (!LoadUnitTagsCollection(sTagType, unitTags_)) return;
            if (selectedTags_.Item(sTagName)) selectedTags_.Clear();
        }
        result = RETURN_OK;
    }();
    if (result != RETURN_OK && bShowMsgs) ShowErrorMessage(St(), own ? msg : "", 16, "Delete Tag");
    return result;
}

long clsTagServices::CopyTag(std::string& sTagType, std::string& sTagName, std::string& sNewTagName,
                             RsPtr& rsTag, bool bShowMsgs) {
    if (pds_.ReadOnly()) {
        St().host->MsgBox("Database is ReadOnly, Record Creation not Allowed", vbOKOnly,
                          St().variant.name);
        return RETURN_ERROR;
    }
    std::string msg;
    long result = RETURN_ERROR;
    RsPtr source;
    [&] {
        sTagType = Trim(sTagType);
        if (sTagType.empty()) {
            msg = "Could not copy Tag.  No Tag type was specified.";
            return;
        }
        sTagName = Trim(sTagName);
        if (sTagName.empty()) {
            msg = "Could not copy Tag.  No Tag name was specified.";
            return;
        }
        clsUnitTags existing;
        if (!LoadUnitTagsCollection(sTagType, existing)) return;
        if (!existing.Item(sTagName)) {
            msg = "The Tag specified does not exist.  " + Bracket(sTagName);
            result = RETURN_NO_TAGS;
            return;
        }
        sNewTagName = StripNull(sNewTagName);
        if (sNewTagName.empty()) sNewTagName = GetAutoNewTagName(sTagType, sTagName, true);
        if (existing.Item(sNewTagName)) {
            msg = "A Tag with this name already exists.  " + Bracket(sNewTagName);
            result = RETURN_TAG_ALREADY_EXISTS;
            return;
        }
        existing.Clear();
        if (!CreateTagRecordset(sTagType, sTagName, source) ||
            !CreateTagRecordset(sTagType, sTagName, rsTag))
            return;
        bool ok = TrapInto(St(), [&] {
            source->MoveFirst();
            rsTag->AddNew();
            rsTag->Set("TagName", db::Value(sNewTagName));
            auto& fields = source->Fields();
            for (long i = 0; i < fields.Count(); ++i) {
                const std::string col = Trim(fields.Item(i).Name());
                if (SameText(col, "lTagId") || SameText(col, "TagName")) continue;
                rsTag->Fields(i).SetValue(GetFieldValue(fields.Item(i)));
            }
            rsTag->Update();
        });
        if (!ok) return;
        MarkProjectDirty();
        if (OpenTag(sTagType, sNewTagName, rsTag, true) == RETURN_ERROR) return;
        result = RETURN_OK;
    }();
    CloseRecordset(source);
    if (result != RETURN_OK && bShowMsgs) ShowErrorMessage(St(), msg, 16, "Copy Tag");
    return result;
}

long clsTagServices::RenameTag(std::string& sTagType, std::string& sTagName,
                               std::string& sNewTagName, RsPtr& rsTag, bool bShowMsgs) {
    std::string msg;
    long result = RETURN_ERROR;
    bool quiet = false;
    [&] {
        sTagType = Trim(sTagType);
        if (sTagType.empty()) {
            msg = "Cannot rename Tag.  No Tag type was specified.";
            return;
        }
        sTagName = Trim(sTagName);
        if (sTagName.empty()) {
            msg = "No Tag name was specified.";
            return;
        }
        clsUnitTags existing;
        if (!LoadUnitTagsCollection(sTagType, existing)) return;
        if (!existing.Item(sTagName)) {
            msg = "The Tag specified does not exist.  " + Bracket(sTagName);
            result = RETURN_NO_TAGS;
            return;
        }
        sNewTagName = Trim(sNewTagName);
        if (sNewTagName.empty()) {
            sNewTagName = sTagName;
            long r = PromptForNewTagName(sNewTagName, "Rename Tag", false);
            if (r != RETURN_OK) {
                result = r;
                quiet = r == RETURN_USER_CANCEL;
                return;
            }
        }
        if (existing.Item(sNewTagName)) {
            msg = "A Tag with this name already exists:  " + Bracket(sNewTagName);
            result = RETURN_TAG_ALREADY_EXISTS;
            return;
        }
        existing.Clear();
        if (!CreateTagRecordset(sTagType, sTagName, rsTag)) return;
        if (rsTag->Eof()) {
            msg = "Tag to rename could not be found.  " + Bracket(sTagName);
            return;
        }
        if (!TrapInto(St(), [&] {
                rsTag->MoveFirst();
                rsTag->Edit();
                rsTag->Set("TagName", db::Value(sNewTagName));
                rsTag->Update();
            }))
            return;
        MarkProjectDirty();
        CloseRecordset(rsTag);
        if (OpenTag(sTagType, sNewTagName, rsTag, true) == RETURN_ERROR) return;
        result = RETURN_OK;
    }();
    if (result != RETURN_OK && bShowMsgs && !quiet) ShowErrorMessage(St(), msg, 16, "Rename Tag");
    return result;
}

long clsTagServices::SaveTagAs(std::string& sTagType, std::string sTagName,
                               std::string& sNewTagName, RsPtr& rsTag, bool bShowMsgs) {
    std::string msg;
    long result = RETURN_ERROR;
    bool quiet = false;
    [&] {
        sTagType = Trim(sTagType);
        sTagName = Trim(sTagName);
        if (sTagType.empty() || sTagName.empty()) {
            msg = sTagType.empty() ? "No Tag type was specified." : "No Tag name was specified.";
            return;
        }
        {
            clsUnitTags existing;
            if (!LoadUnitTagsCollection(sTagType, existing)) return;
            if (!existing.Item(sTagName)) {
                msg = "The Tag specified does not exist.  " + Bracket(sTagName);
                return;
            }
        }
        sNewTagName = Trim(sNewTagName);
        if (sNewTagName.empty()) {
            sNewTagName = sTagName;
            long r = PromptForNewTagName(sNewTagName, "Save Tag As", false);
            if (r != RETURN_OK) {
                result = r;
                quiet = true;
                return;
            }
        }
        result = CopyTag(sTagType, sTagName, sNewTagName, rsTag, bShowMsgs);
        quiet = true;  // the copy has shown its own messages
        if (result == RETURN_OK) MarkProjectDirty();
    }();
    if (result != RETURN_OK && bShowMsgs && !quiet) ShowErrorMessage(St(), msg, 16, "Save Tag As");
    return result;
}

bool clsTagServices::CheckRenameDuplicateTags(const std::string& sTagType) {
    const char* title = "Rename Tag";
    clsUnitTags seen, duplicates;
    std::string type = Trim(sTagType), table;
    if (type.empty()) type = pds_.DefTagType();
    if (type.empty()) {
        ShowErrorMessage(St(), "Default Tag Table was not specified.", 16, title);
        return false;
    }
    if (!QuoteTagTable(type, table)) {
        ShowErrorMessage(St(), "Invalid Tag type:  " + Bracket(type), 16, title);
        return false;
    }
    if (!InitTagData()) return false;
    RsPtr rs;
    if (!CreateRecordset(St(), dbTag_, rs, "SELECT * FROM " + table + " ORDER BY lOrder, lTagId",
                         db::dbOpenDynaset)) {
        ShowErrorMessage(St(), "", 16, title);
        return false;
    }
    seen.Recordset(rs);
    bool ok = TrapInto(St(), [&] {
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string name = FieldText(rs, "TagName");
            long id = FieldLong(rs, "lTagId");
            clsUnitTags& into = (name.empty() || seen.Item(name)) ? duplicates : seen;
            into.Add(name, id)->Table(type);
        }
    });
    if (!ok) {
        ShowErrorMessage(St(), "", 16, title);
        return false;
    }
    if (duplicates.Count() > 0) RenameDuplicateTags(&duplicates);
    return true;
}

bool clsTagServices::RenameDuplicateTags(clsUnitTags* DuplicateTags) {
    const char* title = "Rename Tag";
    if (!DuplicateTags) {
        ShowErrorMessage(St(), "Invalid collection class objects.", 48, title);
        return false;
    }
    for (long i = 1; i <= DuplicateTags->Count(); ++i) {
        UnitTagPtr tag = DuplicateTags->Item(i);
        const std::string oldName = tag->Name();
        RsPtr rs;
        std::string msg;
        if (!CreateTagRecordset(pds_.DefTagType(), oldName, rs)) {
            msg = "Error renaming duplicate Tag.";
        } else if (rs->Eof()) {
            msg = "Error renaming duplicate Tag - Tag not found in recordset. " + oldName;
        } else {
            std::string newName = Trim(GetAutoNewTagName(pds_.DefTagType(), oldName, true));
            if (newName.empty()) {
                msg = "Error renaming duplicate Tag - could not determine new Tag name.";
            } else if (TrapInto(St(), [&] {
                           rs->MoveFirst();
                           rs->Edit();
                           rs->Set("TagName", db::Value(newName));
                           rs->Update();
                       })) {
                const std::string job = pds_.Project() ? pds_.Project()->JobName() : "";
                St().host->MsgBox("A duplicate Tag name was encountered in project " + job +
                                      ".\r\nThe duplicate Tag name has been changed:\r\n\r\n" +
                                      "     Old Name:  " + oldName + "\r\n" +
                                      "     New Name:  " + newName,
                                  vbExclamation, "Rename Duplicate Tag");
                tag->Name(newName);
            }
        }
        CloseRecordset(rs);
        if (!msg.empty() || St().err.Number != 0) {
            ShowErrorMessage(St(), msg, 48, title);
            return false;
        }
    }
    DuplicateTags->Clear();
    return true;
}

}  // namespace m44::ps
