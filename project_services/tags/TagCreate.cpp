// Creating and opening tags: the recordset on one tag's row, a new tag under a free name
// with the data definitions' defaults, and making a tag the selected one.
#include "platform/forms/UiHost.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "project_services/tags/clsTagServices.h"

namespace m44::ps {

namespace {

// A statement carries at most 126 parameters: 125 values and the tag name. With 300 definitions
// the batches take 125, 125 and 50 of them.
constexpr size_t kDefaultsPerStatement = 125;

// The default text of a data definition as a value for a column of DAO type `type`; a
// date column receives the current date and time. False when the text does not fit.
bool DefaultValueFor(const std::string& text, int type, db::Value& out) {
    switch (type) {
        case db::dbText:
        case db::dbMemo:
            out = db::Value(text);
            return true;
        case db::dbDate:
            out = db::Value(db::Date{Now().Serial});
            return true;
        case db::dbBoolean:
            out = db::Value(TextToBool(text));
            return true;
        default:
            try {
                // A blank default counts as "0" here, because an empty text could not be converted
                // for a numeric column.
                out =
                    db::CoerceToFieldType(db::Value(text.empty() ? std::string("0") : text), type);
                return true;
            } catch (const RuntimeError&) {
                return false;
            }
    }
}

}  // namespace

// Success means that the recordset is open, not that the tag exists: for an unknown name it
// returns true with rsTag at Eof, and callers test that. On failure rsTag is closed and empty, so
// no caller goes on with a recordset from an earlier tag.
bool clsTagServices::CreateTagRecordset(const std::string& sTagType, const std::string& sTagName,
                                        RsPtr& rsTag) {
    const std::string type = Trim(sTagType), name = Trim(sTagName);
    std::string msg, table;
    if (type.empty())
        msg = "No Tag type was specified.";
    else if (name.empty())
        msg = "No Tag name was specified.";
    else if (!QuoteTagTable(type, table))
        msg = "Invalid Tag type:  " + Bracket(type);
    if (!msg.empty()) {
        ShowErrorMessage(St(), msg, 48, "New Tag");
        CloseRecordset(rsTag);
        rsTag.reset();
        return false;
    }
    if (!InitTagData()) {
        CloseRecordset(rsTag);
        rsTag.reset();
        return false;
    }
    CloseRecordset(rsTag);
    rsTag.reset();
    // A table name cannot be bound as a parameter, so it goes into the text in the bracketed form
    // made by QuoteTagTable; the tag name is bound and may hold apostrophes.
    if (CreateRecordset(St(), dbTag_, rsTag, "SELECT * FROM " + table + " WHERE TagName = ?",
                        db::dbOpenDynaset, {db::Value(name)}))
        return true;
    CloseRecordset(rsTag);
    rsTag.reset();
    return false;
}

// Both names are changed in place: they come back trimmed, and sNewTagName holds the name really
// used. CreateNewTagRecord writes the row, then OpenTag selects it and opens rsTag on it.
long clsTagServices::NewTag(std::string& sTagType, std::string& sNewTagName, RsPtr& rsTag,
                            bool bShowMsgs) {
    forms::MousePointerScope pointer(St().host->Screen(), forms::vbDefault);
    sTagType = Trim(sTagType);
    if (sTagType.empty()) {
        if (bShowMsgs) ShowErrorMessage(St(), "No Tag type was specified.", 16, "New Tag");
        return RETURN_ERROR;
    }
    sNewTagName = Trim(sNewTagName);
    if (sNewTagName.empty()) sNewTagName = "Untitled";
    // Only the first eight characters are compared, so "Untitled" and "Untitled pump" both go
    // through GetAutoNewTagName, while "Pump 1" is used as given.
    if (sNewTagName.compare(0, 8, "Untitled") == 0)
        sNewTagName = GetAutoNewTagName(sTagType, sNewTagName, false);
    MarkProjectDirty();
    long r = CreateNewTagRecord(sTagType, sNewTagName, rsTag, bShowMsgs);
    // Here -2 means that the name is already taken, and the caller receives it as a user cancel.
    // -1 means the row was created, and 0 is a failure.
    if (r == -2) return RETURN_USER_CANCEL;
    if (r == -1) {
        CloseRecordset(rsTag);
        if (OpenTag(sTagType, sNewTagName, rsTag, true) != RETURN_ERROR) return RETURN_OK;
    }
    // With an empty text the box appears only if an error is still pending. A message shown by the
    // calls above has cleared the error state, so the user does not see it twice.
    if (bShowMsgs) ShowErrorMessage(St(), "", 16, "New Tag");
    return RETURN_ERROR;
}

// Returns -1 when the row and its defaults are committed, -2 when the name exists and 0 for any
// other failure. Only -1 leaves a new row behind for NewTag to open.
long clsTagServices::CreateNewTagRecord(const std::string& sTagType, const std::string& sTagName,
                                        RsPtr& rsTag, bool bShowMsgs) {
    std::string msg, table;
    long result = 0;
    RsPtr defs;
    const std::string name = Trim(sTagName);
    // The work runs in a lambda so that each early return still reaches the clean-up below, where
    // the definitions and the application database are closed and the message is shown.
    [&] {
        if (sTagType.empty()) {
            msg = "Cannot create new Tag.  No Tag type was specified.";
            return;
        }
        if (name.empty()) {
            msg = "Cannot create new Tag.  No Tag name was specified.";
            return;
        }
        if (!QuoteTagTable(sTagType, table)) {
            msg = "Invalid Tag type:  " + Bracket(sTagType);
            return;
        }
        if (!InitTagData() || !OpenAppDb()) return;
        const DbPtr& app = pds_.AppDB() && pds_.AppDB()->IsOpen() ? pds_.AppDB() : appDb_;
        std::string defTable;
        if (!QuoteTagTable(pds_.DataDefTbl(), defTable)) return;
        if (!CreateRecordset(St(), app, defs, "SELECT * FROM " + defTable + " WHERE TableName = ?",
                             db::dbOpenDynaset, {db::Value(sTagType)}))
            return;
        // A type without definitions is refused before anything is written to the tag database.
        if (defs->Eof()) {
            msg = "No data definition records were found for table:  " + Bracket(sTagType);
            return;
        }
        if (!CreateTagRecordset(sTagType, name, rsTag)) return;
        // The recordset that will receive the new row also serves as the test for a duplicate: any
        // row in it means the name is in use.
        if (!rsTag->Eof()) {
            msg = "A Tag with this name already exists.  " + Bracket(name);
            result = -2;
            return;
        }
        // The row and its defaults are one transaction: a batch that fails takes the row
        // back with it instead of leaving a tag with half its defaults.
        bool inTransaction = false;
        bool ok = TrapInto(St(), [&] {
            dbTag_->BeginTrans();
            inTransaction = true;
            // The row must be there before the defaults, because the UPDATE statements below find
            // it by its TagName.
            rsTag->AddNew();
            rsTag->Set("TagName", db::Value(name));
            rsTag->Update();
            // The defaults go in by statements of at most 125 definitions each.
            while (!defs->Eof()) {
                std::string sets;
                std::vector<db::Value> params;
                for (size_t n = 0; n < kDefaultsPerStatement && !defs->Eof();
                     ++n, defs->MoveNext()) {
                    const std::string field = FieldText(defs, "FieldName");
                    const std::string text = FieldText(defs, "Default");
                    // The key columns are left out so that no default replaces the tag's id or its
                    // name. A skipped definition still counts towards the 125 of its batch.
                    if (SameText(field, "lTagId") || SameText(field, "TagName")) continue;
                    std::string column;
                    // Column names come from the definitions table and go into the SQL text
                    // itself, so they are checked and bracketed. A bad name raises an error, which
                    // ends the step and leads to the rollback.
                    if (!QuoteTagTable(field, column))
                        Raise(errTypeMismatch,
                              "Invalid field name in the data definitions: " + Bracket(field));
                    db::Value v;
                    if (!DefaultValueFor(text, rsTag->Fields(field).Type(), v)) {
                        // A default that does not fit its column is reported and left out; the tag
                        // is still created with the others.
                        ShowErrorMessage(St(), "Error in SqlValuePrep Function", 16, "New Tag");
                        continue;
                    }
                    sets += (sets.empty() ? "" : ", ") + column + " = ?";
                    params.push_back(v);
                }
                if (sets.empty()) continue;  // a batch of key columns only sets nothing
                // The name is added last because its placeholder in the WHERE clause follows those
                // of the SET list.
                params.push_back(db::Value(name));
                dbTag_->Execute("UPDATE " + table + " SET " + sets + " WHERE TagName = ?", params,
                                db::dbFailOnError);
                // Exactly one row must change. More than one means that the name is not unique in
                // the table, and none means that the new row was not found.
                long n = dbTag_->RecordsAffected();
                if (n > 1) {
                    msg = "Expected one record update; however, records affected = " +
                          std::to_string(n) + ".";
                    // Leaving here does not count as a run-time error, so `ok` stays true; what
                    // undoes the work is inTransaction, still true after the step.
                    return;
                }
                if (n == 0) {
                    msg =
                        "Error adding default values; confirm that DataDef table has correct "
                        "values for the Tag data types and that no spaces exist in field names.";
                    return;
                }
            }
            dbTag_->CommitTrans();
            inTransaction = false;
            // The defaults were written by SQL statements and not through rsTag, so the recordset
            // is read again to show them.
            rsTag->Requery();
            if (!rsTag->Eof()) rsTag->MoveFirst();
            result = -1;
        });
        if (inTransaction) {
            // The rollback is trapped as well, so that an error in it cannot skip the clean-up
            // that follows. The requery drops the withdrawn row from rsTag.
            TrapInto(St(), [&] {
                dbTag_->Rollback();
                rsTag->Requery();
            });
        }
        if (!ok) result = 0;
        if (result != -1 && ok && msg.empty()) result = 0;
    }();
    CloseRecordset(defs);
    // The server holds the application database for the program's life; a handle of our
    // own (the first tag is made while the server starts, before it opens the file) must
    // not keep the server from opening it exclusively.
    CloseDatabase(appDb_);
    if (result != -1) {
        if (bShowMsgs)
            ShowErrorMessage(St(), msg, 16, "New Tag");
        else
            St().ClearError();
    }
    return result;
}

// Looks the tag up in unitTags_, adds it to the selection, makes it the current tag and opens
// rsTag on its row. RETURN_NO_TAGS sets an unknown name apart from the other failures, which give
// RETURN_ERROR.
long clsTagServices::OpenTag(std::string& sTagType, std::string& sTagName, RsPtr& rsTag,
                             bool bShowMsgs) {
    long result = RETURN_ERROR;
    std::string msg;
    sTagType = Trim(sTagType);
    sTagName = Trim(sTagName);
    [&] {
        if (sTagType.empty()) {
            msg = "No Tag type was specified.";
            return;
        }
        if (sTagName.empty()) {
            msg = "Cannot open Tag.  No Tag name was specified.";
            return;
        }
        if (!ResetTagType(sTagType)) return;
        UnitTagPtr found = unitTags_.Item(sTagName);
        if (!found) {
            msg = "Tag was not found.  " + Bracket(sTagName);
            result = RETURN_NO_TAGS;
            return;
        }
        // From here on the name held in the collection is used, not the text the caller passed.
        UnitTagPtr sel = selectedTags_.Add(found->Name(), found->Index());
        sel->Table(found->Table());
        selectedTags_.CurrentTag(sel);
        // A tag whose record cannot be read is not open, whatever the selection says.
        if (!CreateTagRecordset(sTagType, found->Name(), rsTag)) return;
        selectedTags_.Recordset(rsTag);
        result = RETURN_OK;
    }();
    if (result != RETURN_OK && bShowMsgs) ShowErrorMessage(St(), msg, 16, "Open Tag");
    return result;
}

}  // namespace m44::ps
