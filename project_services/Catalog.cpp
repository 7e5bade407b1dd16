// The project catalogue and settings: registering a program's data in a project, project
// lookups, catalogue and project settings, and the recently used list's load and add.
#include "platform/db/Engine.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "project_services/NameRules.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

// Fills mru_ with the recently used projects of one program; an empty sPdsg means the current one.
// A database handed in by the caller stays open, while with a null db the catalogue is opened here
// and closed again. Rows are appended to what mru_ already holds, and those added before a read
// error stay although the result is then false.
bool clsProjectDataServer::MRULoadList(DbPtr db, const std::string& sPdsg) {
    // The code as given or the current program's; it both filters the rows and is stored in each
    // list entry.
    std::string pdsg = sPdsg.empty() ? Pdsg() : sPdsg;
    bool opened = false;
    RsPtr rs;
    bool ok = false;
    [&] {
        if (!db) {
            if (!OpenDatabaseRetry(st_, db, projectDb_, true, true)) return;
            // Set only when this call did the opening, so the clean-up leaves a caller's
            // connection alone.
            opened = true;
        }
        ok = TrapInto(st_, [&] {
            // The inner join drops entries whose lJobID no longer has a Job row, so a project
            // removed from the catalogue vanishes from the list. The order by lIndex makes the
            // entries reach mru_ in their stored order.
            rs = db->OpenRecordset(
                "SELECT MRUJobNames.*, Job.sJobName FROM MRUJobNames INNER JOIN Job ON "
                "MRUJobNames.lJobID = Job.lJobID "
                "WHERE MRUJobNames.sPdsg = ? ORDER BY MRUJobNames.lIndex",
                db::dbOpenDynaset, 0, {db::Value(pdsg)});
            while (!rs->Eof()) {
                std::string name = FieldText(rs, "sJobName");
                // A Job row with an empty name is skipped without failing the load.
                if (!name.empty())
                    mru_.Add(std::make_shared<clsMRUJob>(FieldLong(rs, "lJobID"), name, pdsg),
                             false);
                rs->MoveNext();
            }
        });
    }();
    // The recordset goes before the database it was opened on. Both steps are reached from the
    // early return too, because the work sits in a lambda that is called on the spot.
    CloseRecordset(rs);
    if (opened) CloseDatabase(db);
    if (!ok) ShowErrorMessage(st_, "", 48, "Application Startup");
    return ok;
}

// Changes only the list in memory; nothing is written to the catalogue here. A null project is
// refused with false and no message. The second argument to Add is true here, where the load
// passes false.
bool clsProjectDataServer::MRUAddToList(const ProjectPtr& project) {
    if (!project) return false;
    mru_.Add(std::make_shared<clsMRUJob>(project->JobID(), project->JobName(), Pdsg()), true);
    return true;
}

// Writes the project's Job row and, where it applies, the JobUsage row that marks this program as
// having data in it, both in one transaction. Any early return or trapped error leaves ok false,
// and that alone leads to the rollback and the message. On success the project carries the ID of
// its row.
bool clsProjectDataServer::RegisterAppData(const ProjectPtr& project, const std::string& pdsgIn) {
    std::string pdsg = PdsgOr(pdsgIn);
    std::string msg;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    // True only between a successful BeginTrans and a successful CommitTrans, so a rollback is
    // tried only when there is something to undo.
    bool began = false;
    [&] {
        if (!ValidateProjectName(st_, project->JobName())) return;
        if (!OpenDatabaseRetry(st_, db, projectDb_, true, false)) return;
        TrapInto(st_, [&] {
            db->BeginTrans();
            began = true;
            rs = db->OpenRecordset("SELECT * FROM Job WHERE lJobID = ?", db::dbOpenDynaset, 0,
                                   {db::Value(project->JobID())});
            long id = project->JobID();
            // The ID alone decides between insert and update, not the name: an ID with no row in
            // Job, such as 0 for a project not yet registered, gives a new row, while an ID found
            // there overwrites that row's name and path.
            bool adding = rs->Eof();
            if (adding)
                rs->AddNew();
            else
                rs->Edit();
            rs->Set("sJobName", project->JobName());
            // The path is tested with the row already in edit, so the pending edit is cancelled
            // first. The return leaves only the inner lambda; ok is still false and began still
            // true, so the rollback below follows and msg is shown.
            if (project->JobPath().empty()) {
                msg = "Invalid project path:  " + NewLines(0) + project->JobPath();
                rs->CancelUpdate();
                return;
            }
            rs->Set("sJobPath", project->JobPath());
            // An empty DOS path is not written, so an existing row keeps the one it has.
            if (!project->DosJobPath().empty()) rs->Set("sDOSJobPath", project->DosJobPath());
            rs->Update();
            if (adding) {
                // In DAO an added row does not become the current one after Update. Moving to
                // LastModified is what makes the next line read the new row's lJobID and not
                // another's.
                rs->SetBookmark(rs->LastModified());
                id = rs->Get("lJobID").AsLong();
            }
            CloseRecordset(rs);
            // A program without data file specifications gets a Job row but no JobUsage row,
            // unless its variant asks for one.
            if (!st_.gtAppFileSpecs.empty() || st_.variant.registersWithoutDataFiles) {
                rs = db->OpenRecordset("SELECT * FROM JobUsage WHERE lJobID = ? AND sPdsg = ?",
                                       db::dbOpenDynaset, 0, {db::Value(id), db::Value(pdsg)});
                // Only a missing pair of project and program is inserted, so saving the same
                // project repeatedly does not pile up usage rows. The id used here is the one read
                // back above when the project is new.
                if (rs->Eof()) {
                    rs->AddNew();
                    rs->Set("lJobID", id);
                    rs->Set("sPdsg", pdsg);
                    rs->Update();
                }
                CloseRecordset(rs);
            }
            if (id > 0) project->SetJobID(id);
            db->CommitTrans();
            // Cleared straight after the commit, so that the clean-up cannot try to roll back
            // finished work.
            began = false;
            ok = true;
        });
    }();
    // Closes whichever recordset an error or early return left open, before the transaction is
    // rolled back and the database closed.
    CloseRecordset(rs);
    if (!ok && began && db) TrapInto(st_, [&] { db->Rollback(); });
    CloseDatabase(db);
    if (!ok) ShowErrorMessage(st_, msg, 48, "Save Project");
    return ok;
}

// Looks the project up by its name and fills in ID, folder and DOS path. True needs both a
// catalogue row and an existing folder. On false the object may still have changed: a missing row
// sets the ID to 0, and a missing folder leaves the ID and path read from the row in place.
bool clsProjectDataServer::GetDataFromJobTable(const ProjectPtr& project) {
    std::string msg;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    [&] {
        // A null project or a blank name ends here with no text of its own; the message below is
        // then called with an empty msg.
        if (!project || Trim(project->JobName()).empty()) return;
        if (OpenDbAndRecordset(st_, db, rs, projectDb_, "SELECT * FROM Job WHERE sJobName = ?",
                               db::dbOpenDynaset, st_.variant.exclusiveCatalogueLookups, true,
                               {db::Value(project->JobName())}) != 0)
            return;
        if (rs->Eof()) {
            project->SetJobID(0);
            project->SetJobPath("");
            project->SetDosJobPath("");
            msg = "This project could not be found.  " + Bracket(project->JobName());
            return;
        }
        // A damaged row (text or a number beyond a Long in lJobID, a copied or restored
        // catalogue) is read into locals first: its conversion error becomes one message
        // naming the project, and the project object is left as it was.
        long id = 0;
        std::string path, dosPath;
        if (!TrapInto(st_, [&] {
                id = FieldLong(rs, "lJobID");
                path = FieldText(rs, "sJobPath");
                dosPath = FieldText(rs, "sDOSJobPath");
            })) {
            msg = "The catalogue entry of this project is damaged.  " + Bracket(project->JobName());
            return;
        }
        project->SetJobID(id);
        project->SetJobPath(path);
        if (path.empty()) {
            // The setter keeps an earlier folder for an empty text; a row without a folder
            // must not leave one behind.
            project->SetJobPath(" ");
        }
        project->SetDosJobPath(dosPath);
        // All fields are copied by now, so the catalogue is released before the folder is looked
        // for on disk, which can be slow on a network drive.
        CloseRecordset(rs);
        CloseDatabase(db);
        if (path.empty()) {
            msg = "Project not found.  Missing project path/folder information.";
            return;
        }
        // The trailing backslash has to go because a directory search for "C:\Jobs\A\" does not
        // find the folder itself, while "C:\Jobs\A" does.
        if (Dir1(RemoveBackslash(path), kAttrDirectory).empty()) {
            msg =
                "Project not found.  Project folder does not exist." + NewLines(0) + Bracket(path);
            return;
        }
        ok = true;
    }();
    CloseRecordset(rs);
    CloseDatabase(db);
    if (!ok) ShowErrorMessage(st_, msg, 16, "Project Catalogue");
    return ok;
}

// Answers whether the program has a JobUsage row for the project of that name. False also stands
// for a lookup that failed, so a caller cannot tell "not registered" from "could not be read" by
// the result.
bool clsProjectDataServer::IsAppDataRegistered(const std::string& sProject,
                                               const std::string& sPdsg) {
    std::string pdsg = PdsgOr(sPdsg);
    DbPtr db;
    RsPtr rs;
    bool found = false;
    if (OpenDbAndRecordset(
            st_, db, rs, projectDb_,
            "SELECT COUNT(*) AS RecFound FROM JobUsage WHERE sPdsg = ? AND lJobID IN "
            "(SELECT lJobID FROM Job WHERE sJobName = ?)",
            db::dbOpenDynaset, st_.variant.exclusiveCatalogueLookups, true,
            {db::Value(pdsg), db::Value(sProject)}) == 0) {
        // COUNT(*) yields one row even when nothing matches, so no Eof test is needed; an unknown
        // project simply counts 0.
        TrapInto(st_, [&] { found = FieldLong(rs, "RecFound") > 0; });
    } else {
        ShowErrorMessage(st_, "", 16, "Project Catalogue");
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    return found;
}

// Two answers in one call: the return value says whether the lookup could be made, bFound whether
// the name is there. An unknown project gives true with bFound false; an empty name or a failed
// open gives false, and bFound is then false as well.
bool clsProjectDataServer::DoesProjectExist(const std::string& sJobName, bool& bFound) {
    bFound = false;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    if (!sJobName.empty() &&
        OpenDbAndRecordset(st_, db, rs, projectDb_, "SELECT sJobName FROM Job WHERE sJobName = ?",
                           db::dbOpenDynaset, true, true, {db::Value(sJobName)}) == 0) {
        bFound = !rs->Eof();
        ok = true;
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    // Variants with silentProjectLookup drop the error state instead of showing a message; the
    // return value is false either way.
    if (!ok && st_.variant.silentProjectLookup)
        st_.ClearError();
    else if (!ok)
        ShowErrorMessage(st_, "", 48, "Project Catalogue");
    return ok;
}

// Finds ID and folder by name without touching a project object. The outputs are reset first, so
// no failure leaves a caller's earlier values in them. A name that is not in the catalogue returns
// false silently; a failed open or a damaged row also shows a message.
bool clsProjectDataServer::GetProjectInfo(const std::string& sJobName, long& lJobID,
                                          std::string& sJobPath) {
    lJobID = 0;
    sJobPath.clear();
    std::string name = Trim(sJobName);
    if (name.empty()) return false;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    if (OpenDbAndRecordset(st_, db, rs, projectDb_, "SELECT * FROM Job WHERE sJobName = ?",
                           db::dbOpenForwardOnly, false, true, {db::Value(name)}) != 0) {
        CloseRecordset(rs);
        CloseDatabase(db);
        ShowErrorMessage(st_, "", 48, "Project Catalogue");
        return false;
    }
    // With no matching row ok stays false and the code falls through to the plain clean-up,
    // without a message.
    if (CheckRecordsetValid(st_, rs, false) && !rs->Eof()) {
        // A damaged row is refused with one message naming the project (see
        // GetDataFromJobTable), and the outputs stay empty.
        long id = 0;
        std::string path;
        ok = TrapInto(st_, [&] {
            if (TextEquals(FieldText(rs, "sJobName"), name)) {
                id = FieldLong(rs, "lJobID");
                path = FieldText(rs, "sJobPath");
            }
        });
        if (ok) {
            lJobID = id;
            sJobPath = path;
        } else {
            CloseRecordset(rs);
            CloseDatabase(db);
            ShowErrorMessage(st_,
                             "The catalogue entry of this project is damaged.  " + Bracket(name),
                             48, "Project Catalogue");
            return false;
        }
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    return ok;
}

// Stores one setting per program and key in the catalogue's Config table, updating the row if
// there is one. Returns -1 when written and 0 otherwise. Errors are cleared without a message, so
// the result is the only sign of failure.
long clsProjectDataServer::SetConfigValue(const std::string& sKey, const std::string& sValue,
                                          const std::string& sPdsg) {
    if (Trim(sKey).empty()) return 0;
    std::string pdsg = sPdsg.empty() ? Pdsg() : sPdsg;
    if (Trim(pdsg).empty()) return 0;
    DbPtr db;
    RsPtr rs;
    long result = 0;
    if (OpenDbAndRecordset(st_, db, rs, projectDb_,
                           "SELECT * FROM Config WHERE sPdsg = ? AND sKey = ?", db::dbOpenDynaset,
                           true, false, {db::Value(pdsg), db::Value(sKey)}) == 0) {
        TrapInto(st_, [&] {
            if (rs->Eof()) {
                rs->AddNew();
                rs->Set("sPdsg", pdsg);
                rs->Set("sKey", sKey);
            } else {
                rs->Edit();
            }
            // An empty value is stored as a single blank, so the row of a setting that was emptied
            // still exists and differs from a setting never made.
            rs->Set("sValue", sValue.empty() ? std::string(" ") : sValue);
            rs->Update();
            // Reached only if Update did not raise an error; otherwise the trap leaves result at
            // 0.
            result = -1;
        });
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    st_.ClearError();
    return result;
}

// Returns -1 when the row was read and 0 when the key is blank, the row is missing or the read
// failed. The default is used only in the 0 case.
long clsProjectDataServer::GetConfigValue(const std::string& sKey, std::string& sRetValue,
                                          const std::string& sDefault, const std::string& sPdsg) {
    sRetValue.clear();
    DbPtr db;
    RsPtr rs;
    long result = 0;
    if (!Trim(sKey).empty()) {
        std::string pdsg = sPdsg.empty() ? Pdsg() : sPdsg;
        if (OpenDbAndRecordset(
                st_, db, rs, projectDb_, "SELECT * FROM Config WHERE sPdsg = ? AND sKey = ?",
                db::dbOpenDynaset, true, false, {db::Value(pdsg), db::Value(sKey)}) == 0 &&
            !rs->Eof()) {
            TrapInto(st_, [&] {
                db::Value v = rs->Get("sValue");
                // A null value counts as found: the caller gets an empty text and -1, not the
                // default.
                sRetValue = v.IsNull() ? std::string() : v.AsText();
                result = -1;
            });
        }
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    st_.ClearError();
    if (result == 0 && !sDefault.empty()) sRetValue = sDefault;
    return result;
}

// Gives the current project's database path only if the project is valid and the file exists;
// otherwise path is left as it was.
bool clsProjectDataServer::GetProjDbName(std::string& path) {
    if (!ValidProject(project_) || !FileExists(project_->ProjectDbPath())) return false;
    path = project_->ProjectDbPath();
    return true;
}

// Writes a project setting to two places, the Config table of the project database and the
// PROJECT.K4J descriptor beside it. The result becomes -1 only after both writes succeeded. Unlike
// SetConfigValue, it reports failure with a message.
long clsProjectDataServer::SetProjConfigValue(const std::string& sProjectDb,
                                              const std::string& sKey, const std::string& sValue,
                                              const std::string& sPdsg) {
    std::string path = Trim(sProjectDb);
    // Without a path the current project's database is used, unless the variant insists on an
    // explicit one; in that case an empty path ends in the message below.
    if (path.empty() && !st_.variant.projectSettingNeedsDatabase && ValidProject(project_))
        path = Trim(project_->ProjectDbPath());
    std::string msg;
    DbPtr db;
    RsPtr rs;
    long result = 0;
    [&] {
        if (path.empty()) {
            msg = "Project database file was not specified.";
            return;
        }
        if (sKey.empty()) return;
        std::string pdsg = PdsgOr(sPdsg);
        if (pdsg.empty()) return;
        if (OpenDbAndRecordset(
                st_, db, rs, path, "SELECT * FROM Config WHERE sPdsg = ? AND sKey = ?",
                db::dbOpenDynaset, true, false, {db::Value(pdsg), db::Value(sKey)}) != 0)
            return;
        // The row is written first, and the descriptor is left alone if that fails.
        if (!TrapInto(st_, [&] {
                if (rs->Eof()) {
                    rs->AddNew();
                    rs->Set("sPdsg", pdsg);
                    rs->Set("sKey", sKey);
                } else {
                    rs->Edit();
                }
                rs->Set("sValue", sValue.empty() ? std::string(" ") : sValue);
                rs->Update();
            }))
            return;
        // The descriptor copy belongs to the project whose database was written, which is
        // not always the current one (a save-as writes the new project's database first).
        if (!WritePPS(st_, Trim(st_.variant.ConfigSection(pdsg)), sKey, sValue,
                      AddBackslash(GetParentFolder(path)) + "PROJECT.K4J"))
            return;
        result = -1;
    }();
    CloseRecordset(rs);
    CloseDatabase(db);
    if (result == 0) ShowErrorMessage(st_, msg, 48, "Project Catalogue");
    return result;
}

// Reads from the current project's database only, not from the descriptor copy. With no valid
// project or no database file it behaves as for a missing key: the default, if there is one, and
// 0, without a message.
long clsProjectDataServer::GetProjConfigValue(const std::string& sKey, std::string& sRetValue,
                                              const std::string& sDefault,
                                              const std::string& sPdsg) {
    sRetValue.clear();
    std::string path;
    long result = 0;
    DbPtr db;
    RsPtr rs;
    if (!Trim(sKey).empty() && GetProjDbName(path)) {
        std::string pdsg = sPdsg.empty() ? Pdsg() : sPdsg;
        if (OpenDbAndRecordset(
                st_, db, rs, path, "SELECT * FROM Config WHERE sPdsg = ? AND sKey = ?",
                db::dbOpenDynaset, true, false, {db::Value(pdsg), db::Value(sKey)}) == 0 &&
            !rs->Eof()) {
            TrapInto(st_, [&] {
                db::Value v = rs->Get("sValue");
                sRetValue = v.IsNull() ? std::string() : v.AsText();
                result = -1;
            });
        }
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    st_.ClearError();
    if (result == 0 && !sDefault.empty()) sRetValue = sDefault;
    return result;
}

// Removes a setting of the current project from both places SetProjConfigValue writes to, in the
// opposite order: descriptor first, then the Config row. If the descriptor cannot be written, the
// database is not opened and the row stays.
long clsProjectDataServer::DeleteProjConfigValue(const std::string& sKey,
                                                 const std::string& sPdsg) {
    DbPtr db;
    long result = 0;
    [&] {
        if (!ValidProject(project_)) return;
        std::string key = Trim(sKey);
        if (key.empty()) return;
        std::string pdsg = PdsgOr(sPdsg);
        if (pdsg.empty()) return;
        if (!WritePPS(st_, Trim(st_.variant.ConfigSection(pdsg)), key, std::string(),
                      AddBackslash(project_->JobPath()) + "PROJECT.K4J"))
            return;
        if (!OpenDatabaseRetry(st_, db, project_->ProjectDbPath(), true, false)) return;
        // A DELETE that matches no row raises no error, so removing a setting that is not in the
        // table also returns -1.
        if (TrapInto(st_, [&] {
                db->Execute("DELETE * FROM Config WHERE sPdsg = ? AND sKey = ?",
                            {db::Value(pdsg), db::Value(key)}, db::dbFailOnError);
            }))
            result = -1;
    }();
    CloseDatabase(db);
    if (result == 0) ShowErrorMessage(st_, "", 48, "Project Catalogue");
    return result;
}

}  // namespace m44::ps
