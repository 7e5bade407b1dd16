// The tag index: after a save, the tags of the current tag type are listed in the project
// database's TagIndex table so that other programs find them without the tag database.
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"
#include "project_services/tags/clsTagServices.h"

namespace m44::ps {

namespace {

// Which TagIndex rows an index run writes: the program (first three letters of its
// designation), the version rows are looked up by, the version a new row is given, and
// the tag table.
struct TagIndexKey {
    std::string app, ver, newRowVer, type;
};

// Inserts a TagIndex row for every named tag, or updates the row with its identity.
// `stampDate`: also write the LastModifiedDate column (the time as a date value).
// Raises when the table cannot be opened; the caller traps it.
void WriteTagIndexRows(LibraryState& st, const DbPtr& db, RsPtr& rs, const TagIndexKey& key,
                       const clsUnitTags& tags, bool stampDate) {
    for (const UnitTagPtr& tag : tags) {
        if (tag->Name() == "Untitled") continue;
        CloseRecordset(rs);
        if (!CreateRecordset(st, db, rs,
                             "SELECT * FROM TagIndex WHERE sApp = ? AND sAppVer = ? AND "
                             "TableName = ? AND lLocalID = ?",
                             db::dbOpenDynaset,
                             {db::Value(key.app), db::Value(key.ver), db::Value(key.type),
                              db::Value(tag->Index())}))
            Raise(errObjectRequired, "The TagIndex table could not be opened.");
        const Date now = Now();
        const std::string stamp = Format(now);
        if (rs->Eof()) {
            rs->AddNew();
            rs->Set("sApp", db::Value(key.app));
            rs->Set("sAppVer", db::Value(key.newRowVer));
            rs->Set("TableName", db::Value(key.type));
            rs->Set("lLocalID", db::Value(tag->Index()));
        } else {
            rs->MoveFirst();
            rs->Edit();
        }
        rs->Set("sTagName", db::Value(tag->Name()));
        rs->Set("sStatusIndicator", db::Value(std::to_string(tag->Computed())));
        if (static_cast<long>(stamp.size()) <= rs->Fields("sLastModified").Size())
            rs->Set("sLastModified", db::Value(stamp));
        if (stampDate) rs->Set("LastModifiedDate", db::Value(db::Date{now.Serial}));
        rs->Update();
    }
}

}  // namespace

bool clsTagServices::IndexTags(clsProject& project) {
    if (St().variant.tagIndexKeepsRows) return IndexTagsKeepingRows(project);
    const char* title = "Save Project";
    // The project saved may be a new one that is not yet current (save as): its own
    // database is the one to index into, from the tags of the work copy.
    ProjectPtr saved(&project, [](clsProject*) {});
    if (!pds_.ValidProject(saved)) return false;
    pds_.ClearExportTagData({}, &saved);
    DbPtr db;
    RsPtr rs;
    clsUnitTags tags;
    const std::string pdsg = pds_.Pdsg(), type = pds_.DefTagType();
    const std::string app = pdsg.substr(0, 3),
                      ver = pdsg.size() >= 2 ? pdsg.substr(pdsg.size() - 2) : "";
    bool ok = false;
    [&] {
        if (!OpenDatabaseRetry(St(), db, project.ProjectDbPath(), true, false)) return;
        if (!LoadUnitTagsCollection(type, tags)) return;
        const TagIndexKey key{app, ver, pdsg.size() >= 5 ? pdsg.substr(3, 2) : ver, type};
        ok = TrapInto(St(), [&] { WriteTagIndexRows(St(), db, rs, key, tags, true); });
    }();
    tags.Clear();
    CloseRecordset(rs);
    CloseDatabase(db);
    if (!ok && St().err.Number != 0)
        ShowErrorMessage(St(), "Unable to update TagIndex table in Project.mdb.", 16, title);
    return ok;
}

namespace {

// The folder and file a link's connection text names, for comparison: "" when it names none.
std::string LinkedFile(const std::string& connect) {
    const std::string key = ";DATABASE=";
    if (connect.size() < key.size() || !TextEquals(connect.substr(0, key.size()), key)) return {};
    std::string path = connect.substr(key.size());
    if (!path.empty() && path.back() == ';') path.pop_back();
    return path;
}

}  // namespace

bool clsTagServices::LinkTagTable(const DbPtr& db, const std::string& type,
                                  const std::string& tagDb) {
    const std::string name = pds_.Pdsg() + "_" + type;
    const std::string connect = ";DATABASE=" + tagDb + ";";
    return TrapInto(St(), [&] {
        db::TableDefCollection& defs = db->TableDefs();
        if (db::TableDef* old = defs.Find(name)) {
            // A link to this project's own tag database stays. One to another file or
            // folder (a project copied or saved elsewhere) is replaced: appending a second
            // table of the same name would fail every later save.
            if (old->Connect().empty())
                Raise(errDbTableExists, "Table '" + name + "' already exists.");
            if (TextEquals(LinkedFile(old->Connect()), tagDb) &&
                TextEquals(old->SourceTableName(), type))
                return;
            defs.Delete(name);
        }
        defs.Append(db->CreateTableDef(name, 0, type, connect));
    });
}

bool clsTagServices::IndexTagsKeepingRows(clsProject& project) {
    const char* title = "Save Project";
    ProjectPtr saved(&project, [](clsProject*) {});
    if (!pds_.ValidProject(saved)) return false;
    const std::string pdsg = pds_.Pdsg(), type = pds_.DefTagType();
    const std::string app = pdsg.substr(0, 3),
                      ver = pdsg.size() >= 2 ? pdsg.substr(pdsg.size() - 2) : "";
    const std::string projectDb = project.ProjectDbPath();
    const std::string tagDb = AddBackslash(project.JobPath()) + pds_.TagDbName();
    DbPtr db;
    RsPtr rs, tables;
    clsUnitTags tags;
    bool ok = false;
    [&] {
        if (!FileExists(projectDb) || !FileExists(tagDb)) {
            St().sysCode = 2;  // the file was not found
            return;
        }
        if (!OpenDatabaseRetry(St(), db, projectDb, true, false)) return;
        if (!OpenAppDb()) return;
        const DbPtr& appDb = pds_.AppDB() && pds_.AppDB()->IsOpen() ? pds_.AppDB() : appDb_;
        if (!CreateRecordset(St(), appDb, tables, "SELECT DISTINCT TableName FROM DataDef",
                             db::dbOpenSnapshot))
            return;
        bool defined = false;
        if (!TrapInto(St(), [&] {
                for (; !tables->Eof() && !defined; tables->MoveNext())
                    defined = tables->Get("TableName").AsText() == type;
            }))
            return;
        if (!defined) {
            ok = true;  // the current tag type has no data definitions: nothing to index
            return;
        }
        if (!LinkTagTable(db, type, tagDb)) return;
        if (!LoadUnitTagsCollection(type, tags)) return;
        // Rows are inserted or updated by their identity; rows of deleted tags stay.
        const TagIndexKey key{app, ver, ver, type};
        ok = TrapInto(St(), [&] { WriteTagIndexRows(St(), db, rs, key, tags, false); });
    }();
    tags.Clear();
    CloseRecordset(rs);
    CloseRecordset(tables);
    CloseDatabase(db);
    if (!ok) ShowErrorMessage(St(), "", 16, title);
    return ok;
}

}  // namespace m44::ps
