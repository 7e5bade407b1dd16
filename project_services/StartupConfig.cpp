// The start-up's reading of the configuration database, the version checks of the shared
// databases, and the making of the user's catalogue from its template.
#include "platform/db/Engine.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "project_services/clsDLLInfo.h"
#include "project_services/clsStartupManager.h"
#include "project_services/modFiles.h"

namespace m44::ps {

namespace {
const std::string kProgramName = "Kavzeron Program";
}

// The steps run inside a lambda so that whichever one fails, control still reaches the closing of
// the database and the message below. The order matters: the version is judged before other tables
// are read, and LoadInstalledTable sets the dataStyle_ that decides whether the file
// specifications are loaded.
bool clsStartupManager::GetM44ConfigData() {
    std::string msg;
    DbPtr db;
    bool ok = [&] {
        if (!FileExists(ConfigDb())) {
            msg = "Configuration database file was not found." + NewLines(0) + Bracket(ConfigDb()) +
                  NewLines(2) + SupportContactText();
            return false;
        }
        if (!OpenDatabaseRetry(st_, db, ConfigDb(), true, true)) return false;
        if (!CheckDatabaseVersion(db) || !LoadConfigTable(db) || !LoadInstalledTable(db))
            return false;
        // LoadDataSpecificationTable appends, so without this a second reading would double the
        // entries. An application without PROJECT_SUPPORT ends up with both lists empty.
        st_.gtProjectFileSpecs.clear();
        st_.gtAppFileSpecs.clear();
        if (dataStyle_ & PROJECT_SUPPORT) {
            if (!LoadProgSpecificationTable(db)) return false;
            // The same table feeds both lists: the rows under the shared id describe project
            // files, those under this application's id its own files.
            if (!LoadDataSpecificationTable(db, st_.gtProjectFileSpecs, kSharedPdsg)) return false;
            if (!LoadDataSpecificationTable(db, st_.gtAppFileSpecs, pdsg_)) return false;
        }
        return LoadContactTypesTable(db);
    }();
    // On the full path LoadContactTypesTable has already closed the database, so this close must
    // bear a repeat. It has to come before the journal switch, which needs the file to itself and
    // would be held up by our own connection.
    CloseDatabase(db);
    // The settings and the catalogue are kept in the rollback-journal mode the program's
    // journal check and flushes are built on. One another program left in WAL mode is switched
    // back once its journal was judged and it read: its frames are taken into the file, and
    // the -wal and -shm the program's connections would otherwise leave, and write on into,
    // go. While another program holds it the switch does not happen, and it is used as it is.
    if (ok) (void)db::UseRollbackJournal(ConfigDb());
    // msg has text only when the file is missing. The other loaders put up a box with their own
    // text, but LoadContactTypesTable shows none, so its failure is first reported here.
    if (!ok) ShowErrorMessage(st_, msg, 16, "Application Startup");
    return ok;
}

// Only the first row is used. An empty table is accepted and means no company name and no user id
// required, with brand_ left as it was. In a row that exists, a null company name reads as blank,
// but a null bUserIdRequired fails the start.
bool clsStartupManager::LoadConfigTable(const DbPtr& db) {
    RsPtr rs;
    std::string msg;
    bool ok = [&] {
        if (!CreateRecordset(st_, db, rs, "SELECT * FROM Config", db::dbOpenDynaset)) return false;
        if (rs->Eof()) {
            companyName_.clear();
            userIdRequired_ = false;
            return true;
        }
        db::Value name = rs->Get("sCompanyName");
        companyName_ = name.IsNull() ? std::string() : name.AsText();
        // The column is read only for variants that take their brand from here, so for the others
        // it may be null or absent.
        if (st_.variant.brandFromConfig) {
            db::Value brand = rs->Get("nBrand");
            if (brand.IsNull()) {
                msg = "Error:  Database field [nBrand] has not been set.  Please reinstall " +
                      kProgramName + ".";
                return false;
            }
            brand_ = brand.AsLong();
        }
        db::Value req = rs->Get("bUserIdRequired");
        if (req.IsNull()) {
            msg = "Error:  Database field [bUserIdRequired] has not been set.  Please reinstall " +
                  kProgramName + ".";
            return false;
        }
        userIdRequired_ = req.AsBool();
        return true;
    }();
    CloseRecordset(rs);
    if (!ok) ShowErrorMessage(st_, msg, 16, "Application Startup");
    return ok;
}

// Fills the global list with all registered applications, then looks up this one by pdsg_ and
// takes its name, version and data style. An empty table and an id that is not listed both fail,
// each with its own message.
bool clsStartupManager::LoadInstalledTable(const DbPtr& db) {
    st_.gtInstalledApps.clear();
    RsPtr rs;
    std::string msg;
    bool ok = TrapInto(st_, [&] {
        if (!CreateRecordset(st_, db, rs, "SELECT * FROM Installed", db::dbOpenDynaset)) return;
        if (rs->Eof()) {
            msg = "ERROR:  There are no applications registered with " + kProgramName + "." +
                  NewLines(2) + SupportContactText();
            return;
        }
        while (!rs->Eof()) {
            InstalledAppType a;
            a.sPdsg = rs->Get("sPdsg").AsText();
            a.sName = rs->Get("sName").AsText();
            db::Value v = rs->Get("fVersion");
            // One decimal is always shown: 2 becomes "2.0", 4.27 becomes "4.3", and a null version
            // "0.0".
            a.sVersion = Format(v.IsNull() ? 0.0 : v.AsDouble(), "##0.0");
            db::Value ds = rs->Get("nDataStyle");
            a.nDataStyle = ds.IsNull() ? 0 : ds.AsLong();
            st_.gtInstalledApps.push_back(a);
            rs->MoveNext();
        }
    });
    CloseRecordset(rs);
    // ok says only that nothing was raised. A query that could not be opened leaves the lambda
    // quietly, and the empty list is what gives it away.
    if (ok && msg.empty() && !st_.gtInstalledApps.empty()) {
        for (const auto& a : st_.gtInstalledApps) {
            // The first matching row wins, so a duplicate id further down has no effect.
            if (TextEquals(a.sPdsg, pdsg_)) {
                appName_ = a.sName;
                appVersion_ = a.sVersion;
                dataStyle_ = a.nDataStyle;
                return true;
            }
        }
        msg = "This application (" + pdsg_ + ") is not registered with " + kProgramName + "." +
              NewLines(2) + SupportContactText();
    }
    ShowErrorMessage(st_, msg, 16, "Application Startup");
    return false;
}

// Stores nothing: it checks that each file listed for this application is present in the
// application folder, and stops at the first one missing. Rows with a blank name are passed over,
// and having no rows counts as success.
bool clsStartupManager::LoadProgSpecificationTable(const DbPtr& db) {
    RsPtr rs;
    std::string msg;
    bool ok = false;
    TrapInto(st_, [&] {
        if (!CreateRecordset(st_, db, rs, "SELECT * FROM ProgSpecification WHERE sPdsg = ?",
                             db::dbOpenDynaset, {db::Value(pdsg_)}))
            return;
        while (!rs->Eof()) {
            std::string name = rs->Get("sFileName").AsText();
            if (!name.empty()) {
                std::string full = AddBackslash(appPath_) + name;
                if (!FileExists(full)) {
                    msg = "A required application file was not found." + NewLines(0) +
                          Bracket(full) + NewLines(1) + SupportContactText();
                    return;
                }
            }
            rs->MoveNext();
        }
        // Set only after the last row, so a failed query, a missing file and a raised error all
        // leave ok false without further handling.
        ok = true;
    });
    CloseRecordset(rs);
    if (!ok) ShowErrorMessage(st_, msg, 16, "Application Startup");
    return ok;
}

// Appends to the caller's list without clearing it. A row is added before it is checked, so after
// a false return the list may end with the refused row and should not be used.
bool clsStartupManager::LoadDataSpecificationTable(const DbPtr& db, std::vector<FileSpecType>& list,
                                                   const std::string& pdsg) {
    RsPtr rs;
    std::string msg;
    bool ok = false;
    TrapInto(st_, [&] {
        if (!CreateRecordset(st_, db, rs, "SELECT * FROM DataSpecification WHERE sPdsg = ?",
                             db::dbOpenDynaset, {db::Value(pdsg)}))
            return;
        // A null flag reads as false, so an unset column switches the option off instead of
        // failing the row.
        auto flag = [&](const char* f) {
            db::Value v = rs->Get(f);
            return !v.IsNull() && v.AsBool();
        };
        while (!rs->Eof()) {
            FileSpecType s;
            s.sFileName = rs->Get("sFileName").AsText();
            s.bRequiredFlag = flag("bRequiredFlag");
            s.bVerifyFlag = flag("bVerifyFlag");
            s.bArchiveFlag = flag("bArchiveFlag");
            s.bEraseFlag = flag("bEraseFlag");
            db::Value m = rs->Get("nCreateMethod");
            s.nCreateMethod = m.IsNull() ? 0 : m.AsLong();
            s.sSourceFileName = rs->Get("sSourceFileName").AsText();
            list.push_back(s);
            // A row needs a file name and a create method from 0 to 2, and any method but 0 also
            // needs a source file. Method 0 with no source passes, method 1 with no source is
            // refused, and so is method 3.
            if (Trim(s.sFileName).empty() || s.nCreateMethod < 0 || s.nCreateMethod > 2 ||
                (s.nCreateMethod != 0 && Trim(s.sSourceFileName).empty())) {
                msg =
                    "Data missing from DataSpecification table.  Please reinstall application "
                    "software.";
                return;
            }
            rs->MoveNext();
        }
        ok = true;
    });
    CloseRecordset(rs);
    if (!ok) ShowErrorMessage(st_, msg, 16, "Application Startup");
    return ok;
}

// Takes the handle by reference because it also closes the database, whether or not the reading
// worked. It therefore has to stay the last step that uses the connection.
bool clsStartupManager::LoadContactTypesTable(DbPtr& db) {
    RsPtr rs;
    bool ok = TrapInto(st_, [&] {
        // The failed query is turned into an error so that TrapInto reports false. A plain return
        // would look like success.
        if (!CreateRecordset(st_, db, rs, "SELECT *  FROM ContactTypes", db::dbOpenDynaset))
            Raise(errDbNoSuchTableOrQuery);
        // An empty table is no failure, and the list of contact types then stays as it was.
        if (rs->Eof()) return;
        // A dynaset's record count is complete only once the last row has been visited, and the
        // list is sized from that count.
        rs->MoveLast();
        long n = rs->RecordCount();
        rs->MoveFirst();
        st_.gsContactTypes.assign(static_cast<size_t>(n), std::string());
        size_t i = 0;
        while (!rs->Eof()) {
            // Blank names do not advance i, so the names close up and the unused places stay empty
            // at the end: five rows with one blank give four names and one empty string.
            std::string name = rs->Get("sContactTypeName").AsText();
            if (!name.empty()) st_.gsContactTypes[i++] = name;
            rs->MoveNext();
        }
    });
    CloseRecordset(rs);
    CloseDatabase(db);
    return ok;
}

// Compares the lowest library version the database accepts with the version of the running
// variant. It serves both the configuration database and the user's catalogue, which is why the
// messages name the file.
bool clsStartupManager::CheckDatabaseVersion(const DbPtr& db) {
    RsPtr rs;
    std::string msg;
    bool ok = false;
    TrapInto(st_, [&] {
        std::string file = GetLastPathComponent(db->Name());
        if (!CreateRecordset(st_, db, rs, "SELECT * FROM Version", db::dbOpenDynaset)) return;
        long major = 0, minor = 0, revision = 0;
        if (!rs->Eof()) {
            // If the table holds several rows, the last one decides. With no row the three numbers
            // stay 0, and a null field counts as 0 too.
            rs->MoveLast();
            auto num = [&](const char* f) {
                db::Value v = rs->Get(f);
                return v.IsNull() ? 0L : static_cast<long>(v.AsLong());
            };
            major = num("lMinDLLMajorVersion");
            minor = num("lMinDLLMinorVersion");
            revision = num("lMinDLLRevision");
        }
        // Padding each part to four digits makes text order agree with number order: 1.10.0 gives
        // "000100100000", which sorts after "000100090000" for 1.9.0, while unpadded "1.10.0"
        // would sort before "1.9.0". This holds as long as no part exceeds 9999.
        std::string required = ZeroPad(major, 4) + ZeroPad(minor, 4) + ZeroPad(revision, 4);
        std::string running = ZeroPad(st_.variant.major, 4) + ZeroPad(st_.variant.minor, 4) +
                              ZeroPad(st_.variant.revision, 4);
        auto ver = [](long a, long b, long c) {
            return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
        };
        // A requirement of 0.0.0 would let any version through, so it is treated as missing
        // information. This is also where an empty Version table ends up.
        if (required == std::string(12, '0')) {
            msg = "Database file '" + file +
                  "' is missing version information for the Kavzeron DLL.  " +
                  SupportContactText() + NewLines(2) +
                  "Version:  " + Bracket(ver(major, minor, revision));
            return;
        }
        if (running >= required) {
            ok = true;
            return;
        }
        msg = "Database file '" + file + "' is incompatible with the Kavzeron DLL." + NewLines(2) +
              "Required .DLL version (or greater):  " + Bracket(ver(major, minor, revision)) +
              NewLines(0) + "Currently running .DLL version:  " +
              Bracket(ver(st_.variant.major, st_.variant.minor, st_.variant.revision));
    });
    CloseRecordset(rs);
    if (!ok) ShowErrorMessage(st_, msg, 16, "Incompatible .DLL Version");
    return ok;
}

// A missing logo only brings a notice, while a missing template ends the start. Files that already
// exist are never copied over, so a user's catalogue survives later starts.
bool clsStartupManager::OtherFilesInPlace() {
    if (!FileExists(CompanyLogo()))
        st_.host->MsgBox("Manufacturer logo file was not found." + NewLines(1) + CompanyLogo() +
                             NewLines(2) + SupportContactText(),
                         64, "Application Startup");
    auto notFound = [&](const std::string& path) {
        st_.host->MsgBox(
            "File not found." + NewLines(1) + Bracket(path) + NewLines(1) + SupportContactText(),
            48, "Application Startup");
        return false;
    };
    if (!FileExists(ProjectTemplateFile())) return notFound(ProjectTemplateFile());
    // Each user id has its own catalogue name: "AB" gives "PrjxyAB.mdb". It is set before the
    // catalogue paths below are asked for.
    catalogFile_ = "Prjxy" + userId_ + ".mdb";
    if (!FileExists(CatalogTemplateFile())) return notFound(CatalogTemplateFile());
    // The catalogue is made in two stages, from template to default file and from default file to
    // the user's own. The default's attributes are set to normal before anything is copied from
    // it.
    if (!FileExists(CatalogDefaultFile())) {
        if (!bFileCopy(st_, CatalogTemplateFile(), CatalogDefaultFile())) return false;
        if (!SetNormalAttributes(st_, CatalogDefaultFile())) return false;
    }
    if (!FileExists(ProjectDb())) return bFileCopy(st_, CatalogDefaultFile(), ProjectDb());
    return true;
}

// Holds the catalogue to the same version rule as the configuration. It expects the file to exist,
// which OtherFilesInPlace sees to. A version that is too old is reported by CheckDatabaseVersion,
// so only a failure to open needs a message here.
bool clsStartupManager::CheckCatalogVersion() {
    DbPtr db;
    bool ok = false;
    if (OpenDatabaseRetry(st_, db, ProjectDb(), true, true)) {
        ok = CheckDatabaseVersion(db);
        // Closed ahead of the journal switch for the same reason as the configuration database.
        // The close at the end then finds nothing left to do on this path.
        CloseDatabase(db);
        if (ok) (void)db::UseRollbackJournal(ProjectDb());  // as the settings are, above
    } else {
        // Said here, naming the catalogue: left pending, the reason would only appear glued
        // to whichever unrelated box came next, and start-up would end without it.
        ShowErrorMessage(st_,
                         "The project catalogue cannot be opened." + NewLines(1) +
                             Bracket(ProjectDb()) + NewLines(1) + SupportContactText(),
                         16, "Application Startup");
    }
    CloseDatabase(db);
    return ok;
}

}  // namespace m44::ps
