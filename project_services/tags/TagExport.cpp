// Tag export: writing an export set into the project database's TagIndex and TagData
// tables, and clearing what one program published (then compacting the database).
#include "project_services/tags/TagExport.h"

#include "platform/db/Engine.h"
#include "platform/runtime/Strings.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"
#include "project_services/tags/clsExportTags.h"

namespace m44::ps {

DatabaseCompactor& ProjectDbCompactor() {
    static DatabaseCompactor compactor = [](const std::string& path) {
        db::CompactDatabaseInPlace(path);
    };
    return compactor;
}

namespace {

// Fills a text field, cut to `limit` characters (0: no cut); empty text is left out where
// the field does not allow it.
void SetText(const RsPtr& rs, const char* name, const std::string& text, size_t limit = 0) {
    db::Field& f = rs->Fields(name);
    std::string v = limit ? text.substr(0, limit) : text;
    if (v.empty() && !f.AllowZeroLength()) return;
    f.SetValue(db::Value(v));
}

}  // namespace

bool clsProjectDataServer::ExportTagData(clsExportTags* ExportTags, const std::string& sPdsgIn,
                                         ProjectPtr* Project, bool bClearCurrentDataFirst) {
    const std::string title = "Equipment Tags";
    std::string msg;
    bool result = false;
    DbPtr db;
    RsPtr index, data;
    [&] {
        if (!ExportTags) {
            msg = "ExportTags collection is invalid.";
            return;
        }
        if (ExportTags->Count() == 0) {
            msg =
                "No Tags to Write.  You must populate the ExportTags collection with Tag data "
                "before calling this function.";
            return;
        }
        std::string pdsg = Trim(sPdsgIn);
        if (pdsg.empty()) pdsg = Pdsg();
        ProjectPtr local;
        ProjectPtr& project = Project ? *Project : local;
        if (!ValidProject(project)) project = project_;
        if (!ValidProject(project)) {
            msg = "Invalid Project object.";
            return;
        }
        if (project->JobPath().empty()) {
            msg = "Project must be saved before writing Indexed Tag data.";
            return;
        }
        if (bClearCurrentDataFirst && !ClearExportTagData(pdsg, &project)) return;
        if (!SameText(Dir1(project->ProjectDbPath(), 0), "Project.mdb")) return;
        if (!OpenDatabaseRetry(st_, db, project->ProjectDbPath(), true, false) ||
            !CheckDatabaseValid(st_, db, false))
            return;
        TrapInto(st_, [&] {
            auto& fields = db->TableDefs().Item("TagData").Fields();
            const size_t keyLimit = static_cast<size_t>(fields.Item("sKey").Size());
            const size_t valueLimit = static_cast<size_t>(fields.Item("sValue").Size());
            if (!CreateRecordset(st_, db, index, "SELECT * FROM TagIndex WHERE 1 = 0",
                                 db::dbOpenDynaset) ||
                !CheckRecordsetValid(st_, index, false))
                return;
            for (const ExportTagPtr& tag : *ExportTags) {
                index->AddNew();
                const long id = index->Get("lTagId").AsLong();
                index->Set("sApp", db::Value(tag->AppName()));
                index->Set("sAppVer", db::Value(tag->AppVersion()));
                index->Set("fStreamVersion", db::Value(tag->StreamVersion()));
                SetText(index, "sTagName", tag->TagName(), 50);
                SetText(index, "sStatusIndicator", tag->StatusIndicator());
                index->Set("sLastModified", db::Value(tag->LastModified().substr(0, 24)));
                SetText(index, "TableName", tag->TableName());
                index->Set("lLocalID", db::Value(tag->LocalTagID()));
                index->Set("lEquipType", db::Value(tag->EquipmentType()));
                index->Set("LastModifiedDate", db::Value(db::Date{tag->LastModifiedDate().Serial}));
                index->Update();
                CloseRecordset(data);
                if (!CreateRecordset(st_, db, data, "SELECT * FROM TagData WHERE 1 = 0",
                                     db::dbOpenDynaset))
                    return;
                const long count = tag->ItemCount();
                for (long i = 1; i <= count; ++i) {
                    ExportItemPtr item = tag->Item(i);
                    if (!item || item->Value().size() > valueLimit || item->Key().size() > keyLimit)
                        continue;
                    data->AddNew();
                    data->Set("lTagId", db::Value(id));
                    data->Set("lSeqNumber", db::Value(item->SequenceNumber()));
                    data->Set("sKey", db::Value(item->Key()));
                    SetText(data, "sValue", item->Value());
                    data->Update();
                }
            }
            result = true;
        });
    }();
    CloseRecordset(data);
    CloseRecordset(index);
    CloseDatabase(db);
    if (!result) ShowErrorMessage(st_, msg, 48, title);
    return result;
}

bool clsProjectDataServer::ClearExportTagData(const std::string& sPdsgIn, ProjectPtr* Project) {
    const std::string title = "Equipment Tags";
    std::string msg;
    bool result = false;
    DbPtr db;
    [&] {
        std::string pdsg = Trim(sPdsgIn);
        if (pdsg.empty()) pdsg = Pdsg();
        ProjectPtr local;
        ProjectPtr& project = Project ? *Project : local;
        if (!ValidProject(project)) project = project_;
        if (!ValidProject(project) || project->JobPath().empty()) return;
        if (!SameText(Dir1(project->ProjectDbPath(), 0), "Project.mdb")) return;
        const std::string app = pdsg.substr(0, 3), ver = pdsg.size() > 3 ? pdsg.substr(3, 2) : "";
        if (!OpenDatabaseRetry(st_, db, project->ProjectDbPath(), true, false) ||
            !CheckDatabaseValid(st_, db, false))
            return;
        if (!TrapInto(st_, [&] {
                db->Execute("DELETE FROM TagIndex WHERE sApp = ? AND sAppVer = ?",
                            {db::Value(app), db::Value(ver)}, db::dbFailOnError);
            })) {
            msg = "Error deleting old export Tag data.";
            return;
        }
        CloseDatabase(db);
        // The compacted copy replaces the file only when it was written completely and
        // checked; a failure keeps the (uncompacted) database and is reported.
        result = TrapInto(st_, [&] { ProjectDbCompactor()(project->ProjectDbPath()); });
    }();
    CloseDatabase(db);
    if (!result) ShowErrorMessage(st_, msg, 16, title);
    return result;
}

}  // namespace m44::ps
