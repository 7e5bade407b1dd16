// The structure of a project database: the version check and the additive upgrade that
// brings any older structure to the current one (settings, tag index and tag data tables,
// and the one cascading relation between them).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/db/Schema.h"
#include "platform/db/Types.h"
#include "platform/runtime/Strings.h"
#include "project_services/clsProjectDataServer.h"

namespace m44::ps {

namespace {

// A structure version as numbers ("1.3.0" -> 1, 3, 0); a part that is no number counts 0.
std::vector<long> VersionParts(const std::string& text) {
    // An empty text still gives one part, and so does whatever follows the last dot: "" becomes
    // {0}, "1." becomes {1, 0}.
    std::vector<long> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        std::string part =
            Trim(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        char* end = nullptr;
        long v = std::strtol(part.c_str(), &end, 10);
        // The whole part must be digits: strtol stops at the "b" of "3b", so *end is not the
        // terminator and the part counts 0. An empty part leaves end at its start and counts 0
        // too.
        parts.push_back(end != part.c_str() && *end == '\0' ? v : 0);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// True when the stored structure is newer than the one this library brings databases up to.
bool NewerStructure(const std::string& stored, const std::string& target) {
    // The shorter list is filled up with zeros, so "1.3" and "1.3.0" are equal and neither is
    // newer. Vectors compare part by part from the left, as numbers: "1.10" is newer than "1.9",
    // which a text comparison would get wrong.
    auto a = VersionParts(stored), b = VersionParts(target);
    a.resize(std::max(a.size(), b.size()), 0);
    b.resize(a.size(), 0);
    return a > b;
}

// One field an upgraded table must have. The size matters for text; the rows of number and date
// fields give 0.
struct FieldSpec {
    const char* name;
    int type;
    long size;
    bool autoIncrement;
    bool allowZeroLength;
};

// Every box of the structure check and upgrade: the user is opening the project.
constexpr const char* kUpdateTitle = "Open Project";

// Adds the missing fields, allows empty text where listed, and makes the primary key.
bool UpdateTable(LibraryState& st, const DbPtr& db, const char* table,
                 const std::vector<FieldSpec>& fields, const std::vector<const char*>& keyFields,
                 const char* noDbText, bool rebuildKeyOn) {
    const bool older = st.variant.olderStructureMessages;
    std::string title = kUpdateTitle;
    std::string msg;
    bool ok = false;
    // Success is set by the last statement alone, so an early return and a trapped error both
    // leave ok false. An early return has put its reason in msg; a trapped error leaves msg empty.
    TrapInto(st, [&] {
        if (!db || !db->IsOpen()) {
            msg = noDbText;
            return;
        }
        db->TableDefs().Refresh();
        std::shared_ptr<db::TableDef> td = db->TableDefs().Ptr(table);
        // A new table is put together whole, with fields and key, and joins the database only at
        // the end. An existing one is changed in place.
        bool isNew = !td;
        if (isNew) td = db->CreateTableDef(table);
        if (!td) {
            msg = std::string("Could not create ") + table + " table in Project.mdb database.";
            return;
        }
        for (const auto& f : fields) {
            // A field is looked up by name alone. One that exists keeps its type, size and data,
            // which also makes the upgrade repeatable after a failure halfway.
            if (td->Fields().Find(f.name)) continue;
            auto fld = td->CreateField(f.name, f.type, f.size);
            if (f.autoIncrement) fld->SetAttributes(fld->Attributes() | db::dbAutoIncrField);
            if (f.allowZeroLength) fld->SetAllowZeroLength(true);
            td->Fields().Append(fld);
        }
        // Fields that were there before this upgrade were skipped by the loop above and may still
        // refuse empty text. Each listed name exists by now, so the lookup by name finds it.
        if (!isNew) {
            for (const auto& f : fields)
                if (f.allowZeroLength) td->Fields()[f.name].SetAllowZeroLength(true);
            td->Fields().Refresh();
        }
        // A primary key without the first wanted field is dropped here and made again below. For
        // TagData, a key on lTagId and lSeqNumber has no lIndex, so it goes and a key on lIndex
        // takes its place.
        if (!isNew && rebuildKeyOn) {
            if (db::Index* ix = td->Indexes().Find("PrimaryKey")) {
                if (ix->Fields().Count() > 0 && !ix->Fields().Find(keyFields[0]))
                    td->Indexes().Delete("PrimaryKey");
            }
            td->Indexes().Refresh();
        }
        if (!td->Indexes().Find("PrimaryKey")) {
            auto ix = td->CreateIndex("PrimaryKey");
            for (const char* k : keyFields) ix->Fields().Append(ix->CreateField(k));
            ix->SetPrimary(true);
            td->Indexes().Append(ix);
        }
        if (isNew) db->TableDefs().Append(td);
        db->TableDefs().Refresh();
        ok = true;
    });
    // In the older variant one fixed text replaces whichever reason was found above.
    if (!ok) {
        if (older) msg = "Error trying to Update Project.mdb Data Structure.";
        ShowErrorMessage(st, msg, 16, title);
    }
    return ok;
}

}  // namespace

// Returns true when the database already is current or has been brought up to date, and false
// after telling the user why not. The steps run in a fixed order: tables, relation, old links, and
// the version record last.
bool clsProjectDataServer::VerifyDataStructure(const std::string& sProjectDb) {
    const std::string& structureVersion = st_.variant.structureVersion;
    const bool older = st_.variant.olderStructureMessages;
    DbPtr db;
    RsPtr rs;
    std::string msg;
    // These two change together, and only where the check succeeds; every other way out of the
    // block below counts as a failure.
    bool result = false;
    bool failed = true;
    // A run-time error of any step (a Version table without sVersion, say) is this check's
    // failure with the error's description, never an escape through the caller.
    TrapInto(st_, [&] {
        if (OpenDbAndRecordset(st_, db, rs, sProjectDb, "SELECT * FROM Version", db::dbOpenDynaset,
                               true, false) != 0) {
            msg = (older ? "Error opening database template; "
                         : "Error opening Project database:  ") +
                  sProjectDb;
            return;
        }
        // Without a record there is no version to compare and none to update at the end, so no
        // table is touched.
        if (rs->Eof()) {
            msg = older ? std::string("Project.mdb has an empty Version Table; ") +
                              "Expected Version 1.1.0 record"
                        : std::string(
                              "Project database version could not be determined because "
                              "the Version table is empty; ") +
                              "Expected Version " + structureVersion;
            return;
        }
        // The equality test below is on the text: a stored "1.3" against "1.3.0" is not equal, and
        // not newer either, so the upgrade runs and writes "1.3.0".
        const std::string stored = FieldText(rs, "sVersion");
        // For the older library a database that the newer one has brought further is current
        // as long as it has the configuration table: writing the older version into it would
        // make the newer library rebuild its structure at every open.
        if (stored == structureVersion ||
            (st_.variant.keepsNewerStructure && NewerStructure(stored, structureVersion) &&
             DoesTableExist(st_, db, "Config"))) {
            result = true;
            failed = false;
            return;
        }
        const std::vector<FieldSpec> config = {{"sPdsg", db::dbText, 5, false, false},
                                               {"sKey", db::dbText, 50, false, false},
                                               {"sValue", db::dbText, 255, false, true}};
        const std::vector<FieldSpec> tagData = {{"lIndex", db::dbLong, 0, true, false},
                                                {"lTagId", db::dbLong, 0, false, false},
                                                {"lSeqNumber", db::dbLong, 0, false, false},
                                                {"sKey", db::dbText, 50, false, false},
                                                {"sValue", db::dbText, 255, false, true}};
        const std::vector<FieldSpec> tagIndex = {{"lTagId", db::dbLong, 0, true, false},
                                                 {"sApp", db::dbText, 5, false, false},
                                                 {"sAppVer", db::dbText, 5, false, false},
                                                 {"fStreamVersion", db::dbDouble, 0, false, false},
                                                 {"sTagName", db::dbText, 50, false, true},
                                                 {"sStatusIndicator", db::dbText, 50, false, true},
                                                 {"sLastModified", db::dbText, 24, false, true},
                                                 {"TableName", db::dbText, 50, false, true},
                                                 {"lLocalID", db::dbLong, 0, false, false},
                                                 {"lEquipType", db::dbLong, 0, false, false},
                                                 {"LastModifiedDate", db::dbDate, 0, false, false}};
        // The older library tells a failed upgrade twice: the upgrade's own box, then this
        // check's.
        const char* const olderUpgradeFailed = "Could not Update Project.mdb Structure";
        // Tested before the first change, so that a refusal leaves the structure as it was. A
        // missing TagIndex passes, since the upgrade creates it.
        if (older) {
            db->TableDefs().Refresh();
            if (auto tagIndexDef = db->TableDefs().Ptr("TagIndex");
                tagIndexDef && !tagIndexDef->Updatable()) {
                ShowErrorMessage(
                    st_,
                    std::string("TableDef not Updatable! ") + "Unable to Update Project Structure.",
                    16, kUpdateTitle);
                msg = olderUpgradeFailed;
                return;
            }
        }
        if (!UpdateTable(st_, db, "Config", config, {"sPdsg", "sKey"},
                         "Invalid Project database object.", false)) {
            if (older) msg = olderUpgradeFailed;
            return;
        }
        // Both tables must stand before the relation below can join them. When TagData fails,
        // TagIndex is not tried.
        if (!UpdateTable(st_, db, "TagData", tagData, {"lIndex"}, "Project database not specified.",
                         true) ||
            !UpdateTable(st_, db, "TagIndex", tagIndex, {"lTagId"},
                         "Project database not specified.", false)) {
            if (older) msg = olderUpgradeFailed;
            return;
        }
        // Whatever relations the database had are dropped, the first one each time until none is
        // left, so a repeated upgrade does not meet its own earlier relation.
        bool relOk = TrapInto(st_, [&] {
            db->Relations().Refresh();
            while (db->Relations().Count() > 0) db->Relations().Delete(db->Relations()[0].Name());
            // Deleting a TagIndex row also deletes the TagData rows with the same lTagId. The
            // field's name is the TagIndex side, its foreign name the TagData side.
            auto rel = db->CreateRelation("TagIndexTagData", "TagIndex", "TagData",
                                          db::dbRelationDeleteCascade);
            auto f = rel->CreateField("lTagId");
            f->SetForeignName("lTagId");
            rel->Fields().Append(f);
            db->Relations().Append(rel);
            db->Relations().Refresh();
        });
        if (!relOk) {
            ShowErrorMessage(st_, "", 16, kUpdateTitle);
            if (older) msg = olderUpgradeFailed;
            return;
        }
        // Only linked tables go; a local table with "_TagData" in its name stays. The names are
        // gathered first because deleting inside the loop would change the collection being
        // walked. A failure here does not stop the upgrade, and its error is cleared below.
        TrapInto(st_, [&] {
            std::vector<std::string> links;
            for (const auto& td : db->TableDefs())
                if ((td->Attributes() & db::dbAttachedTable) &&
                    td->Name().find("_TagData") != std::string::npos)
                    links.push_back(td->Name());
            for (const auto& n : links) db->TableDefs().Delete(n);
        });
        st_.ClearError();
        if (rs->Eof() || rs->Bof()) {
            result = true;
            failed = false;
            return;
        }
        // The version is written after all structure changes: if an earlier step fails, the old
        // version stays and the next open runs the upgrade again.
        if (!TrapInto(st_, [&] {
                rs->MoveFirst();
                rs->Edit();
                rs->Set("sVersion", structureVersion);
                rs->Set("vReleaseDate", db::Date::FromParts(2002, 1, 30));
                rs->Set("mNotes", std::string("Structure Changed"));
                rs->Update();
            })) {
            // The description is copied into msg before the error is cleared.
            msg = older ? "Error updating Version table in Project.Mdb; " + st_.err.Description
                        : "Error updating Version field in Version table of Project database.\r\n" +
                              st_.err.Description;
            st_.ClearError();
            return;
        }
        result = true;
        failed = false;
    });
    if (failed) {
        // No text means a trapped error or a step that has already shown its own box.
        if (msg.empty())
            msg = older ? "Error trying to verify Project.mdb Data Structure."
                        : "Error trying to verify Project database structure.";
        ShowErrorMessage(st_, msg, 16, "Open Project");
    }
    // Every path comes through here, since the returns above leave only the trapped block. The
    // recordset is closed before the database it belongs to.
    CloseRecordset(rs);
    CloseDatabase(db);
    return result;
}

}  // namespace m44::ps
