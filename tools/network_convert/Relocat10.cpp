// Relocat10's start-up checks, the installation flag, the catalogue merge with its
// duplicate-name rule and the renaming of projects.
#include "tools/network_convert/Relocat10.h"

#include <filesystem>
#include <map>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/FolderListing.h"
#include "platform/win/LockFile.h"
#include "platform/win/WinPath.h"
#include "project_services/modFiles.h"

namespace m44::tools::relocat {

namespace fs = std::filesystem;
using ps::DbPtr;
using ps::RsPtr;

namespace {
constexpr const char* kCrLf = "\r\n";
std::string TwoLines() { return std::string(kCrLf) + kCrLf; }

// The entry of `folder` named `name` in any letter case, else the name as written.
std::string InFolder(const std::string& folder, const std::string& name) {
    auto real = win::FindFileNoCase(folder, name);
    // A name with no match comes back as written, so callers can still name the missing file in a
    // box or, as with the shared catalogue, create it under that spelling.
    return win::CombinePath(folder, real ? *real : name);
}

// The lock files of a project that a live program holds ("~<designation>.PLF").
std::vector<std::string> HeldLocks(const std::string& folder) {
    std::vector<std::string> held;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string n = it->path().filename().string();
        // More than five characters means at least one between "~" and ".PLF": "~A.PLF" passes,
        // "~.PLF" does not. The extension may be in any letter case, and a lock file that is not
        // in use is passed over.
        if (n.size() > 5 && n[0] == '~' && UCase(n.substr(n.size() - 4)) == ".PLF" &&
            win::LockFile::IsInUse(it->path().string()))
            held.push_back(it->path().string());
    }
    return held;
}
}  // namespace

// Adds one separator in the path's own style and leaves a text that already ends in either kind
// alone, so calling it twice changes nothing more. Empty text becomes a lone backslash.
std::string AddBackslash(const std::string& text) {
    if (!text.empty() && (text.back() == '\\' || text.back() == '/')) return text;
    return text + (text.empty() || win::IsWindowsPath(text) ? "\\" : "/");
}

// Trims first, so a separator followed by blanks is still found, and takes off one separator at
// most: " /opt/m44/ " becomes "/opt/m44" and "E:\" becomes "E:". A lone "/" is kept, since without
// it the root would turn into empty text.
std::string RemoveBackslash(const std::string& text) {
    std::string t = Trim(text);
    if (t.size() > 1 && (t.back() == '\\' || t.back() == '/')) t.pop_back();
    return t;
}

bool DriveExists(const std::string& driveRoot) {
    const std::string t = Trim(driveRoot);
    if (t.size() < 2 || t[1] != ':') return false;
    const char letter = UCase(t.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return false;
    return !win::DriveRoot(letter).empty();
}

bool FileExists(const std::string& path) { return !path.empty() && win::PathExists(path); }

bool FolderExists(const std::string& path) {
    const std::string p = RemoveBackslash(path);
    return !p.empty() && win::FolderExists(p);
}

// No short name is worked out: an existing folder's path is returned without its closing
// separator. For a folder that is not there the answer is one blank, not empty text, and
// UpdateJobTable stores that in sDOSJobPath.
std::string GetShortPath(const std::string& path) {
    const std::string p = RemoveBackslash(path);
    return FolderExists(p) ? p : std::string(" ");
}

frmWait::frmWait(forms::UiHost& host)
    : Form(host, "frmWait"), Label1(Add<forms::Label>("Label1", 240, 240, 4215, 495)) {
    Caption("Data Configuration Utility").ClientSize(4695, 975).BorderStyle(3);
    Icon("Relocat10");
    forms::Font arial;
    arial.Name = "Arial";
    arial.Size = 9;
    Label1.SetFont(arial);
    Label1.Caption("Reconfiguring data settings.  Please Wait...").Alignment(2);
}

Relocat10::Relocat10(ps::LibraryState& st, std::string programName)
    : st_(st), name_(std::move(programName)) {}

std::string Relocat10::ProcSource(const std::string& routine, const char* module) const {
    return name_ + "." + module + "." + routine;
}

// Returns the exit status: 0 when the merge succeeded or was not called for, 1 otherwise.
// InitializeUtility must set the paths before the configuration is read, and the merge starts only
// after the flag has been found set and the notice shown.
int Relocat10::Main(const std::string& commandLine) {
    try {
        std::string cl = Trim(commandLine);
        if (!cl.empty()) cl = UCase(cl);
        const size_t d = cl.find("/D:");
        if (d == std::string::npos) {
            st_.host->MsgBox(
                "Cannot run conversion utility - missing required command line argument (M44 "
                "drive letter).",
                vbExclamation, ProcSource("Main"));
            return 1;
        }
        // Takes the single character after "/D:", so "/D:E:\" gives "E". When nothing follows,
        // substr starts exactly at the end and yields empty text, which InitializeUtility turns
        // down.
        if (!InitializeUtility(cl.substr(d + 3, 1))) return 1;
        bool required = false;
        // A Config table without a row gives false with flagUnreadable_ unset and ends with status
        // 0; a table that could not be read ends with 1.
        if (!GetConfigurationOption(required)) return flagUnreadable_ ? 1 : 0;
        // A finished merge clears this flag, so another run stops here and merges nothing twice.
        if (!required) return 0;
        st_.host->MsgBox(kNotice, vbInformation, kProgramTitle);
        if (DoMerge()) {
            st_.host->MsgBox("Conversion to [All Data Shared] was successful.", vbInformation,
                             kProgramTitle);
            return 0;
        }
        st_.host->MsgBox(
            "Conversion to [All Data Shared] failed.  Please contact Wejzon for assistance.",
            vbExclamation, kProgramTitle);
        return 1;
    } catch (const RuntimeError& e) {
        st_.Trapped(e);
        ps::ShowErrorMessage(st_, "", vbCritical, ProcSource("Main"));
        return 1;
    }
}

// Fills the paths in the order they build on one another: drive, family folder, VOVIZE,
// configuration, template, shared catalogue. The first one missing ends the check with a box that
// names it, and the paths after it must not be relied on.
bool Relocat10::InitializeUtility(const std::string& driveText) {
    try {
        std::string drive = Trim(driveText);
        if (drive.empty()) return false;
        if (drive.size() == 1) drive += ":";
        driveRoot = AddBackslash(drive);
        auto missing = [&](const char* text, const std::string& path) {
            ps::ShowErrorMessage(st_, text + TwoLines() + "     " + path, vbCritical,
                                 ProcSource("InitializeUtility"));
            return false;
        };
        if (!DriveExists(driveRoot))
            return missing("Cannot run conversion utility.  The drive specified does not exist.",
                           driveRoot);
        // Every mapped drive's family folder is the installation root.
        familyFolder = win::RemoveSeparator(win::InstallRoot());
        vovizeFolder = InFolder(familyFolder, "VOVIZE");
        if (!FolderExists(familyFolder))
            return missing("Cannot run conversion utility.  Required folder does not exist.",
                           familyFolder);
        if (!FolderExists(vovizeFolder))
            return missing("Cannot run conversion utility.  Required folder does not exist.",
                           vovizeFolder);
        configDb = InFolder(familyFolder, "M44xycfg.mdb");
        if (!FileExists(configDb))
            return missing("Cannot run conversion utility.  Required file does not exist.",
                           configDb);
        templateDb = InFolder(vovizeFolder, "Prjxy.ro");
        if (!FileExists(templateDb))
            return missing("Cannot run conversion utility.  Required file does not exist.",
                           templateDb);
        // Not checked for existence, as DoMerge creates the shared catalogue from the template
        // when it is not there.
        sharedDb = InFolder(vovizeFolder, "Prjxy000.mdb");
        return true;
    } catch (const RuntimeError& e) {
        st_.Trapped(e);
        ps::ShowErrorMessage(st_, "", vbCritical, ProcSource("InitializeUtility"));
        return false;
    }
}

// Has three outcomes: true with the flag in `required`; false with flagUnreadable_ unset when
// Config has no row; false with flagUnreadable_ set when reading failed. Main tells the last two
// apart by flagUnreadable_.
bool Relocat10::GetConfigurationOption(bool& required) {
    required = false;
    flagUnreadable_ = false;
    st_.ClearError();
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    try {
        db = db::OpenDatabase(configDb, false, true);
        if (ps::CreateRecordset(st_, db, rs, "SELECT bUserIdRequired FROM Config",
                                db::dbOpenSnapshot)) {
            if (!rs->Bof() && !rs->Eof()) {
                const db::Value v = rs->Get("bUserIdRequired");
                // Caught below like a database error, so a Null flag counts as unreadable and not
                // as False.
                if (v.IsNull()) Raise(94, "Invalid use of Null");
                required = v.AsBool();
                ok = true;
            }
        } else {
            flagUnreadable_ = true;  // the recordset routine has told the user
        }
    } catch (const RuntimeError& e) {
        st_.Trapped(e);
        ps::ShowErrorMessage(st_, "", vbExclamation, ProcSource("GetConfigurationOption"));
        flagUnreadable_ = true;
    }
    ps::CloseRecordset(rs);
    ps::CloseDatabase(db);
    return ok;
}

bool Relocat10::SetConfigurationOption(bool required) {
    DbPtr db;
    if (!ps::OpenDatabaseRetry(st_, db, configDb, true, false)) {
        ps::CloseDatabase(db);
        return false;
    }
    try {
        // There is no WHERE, so every row of Config gets the value; dbFailOnError turns a refused
        // update into the exception handled below.
        db->Execute(
            std::string("UPDATE Config SET bUserIdRequired = ") + (required ? "True" : "False"),
            db::dbFailOnError);
    } catch (const RuntimeError& e) {
        st_.Trapped(e);
        ps::ShowErrorMessage(st_, "", vbExclamation, ProcSource("SetConfigurationOption"));
        ps::CloseDatabase(db);
        return false;
    }
    ps::CloseDatabase(db);
    return true;
}

// Merges the per-user project catalogues into the shared one, then clears the configuration flag.
// After a failure the rows added so far stay and the flag stays set, so the next run merges again.
// That works because UpdateJobTable recognises a project by name and folder and UpdateJobUsage
// skips pairs that exist.
bool Relocat10::DoMerge() {
    frmWait wait(*st_.host);
    wait.Show();
    wait.Refresh();
    st_.host->DoEvents();
    ps::SetPointer(st_, forms::vbHourglass);
    bool result = false;
    std::string message;
    DbPtr shared, user;
    RsPtr sharedJobs, sharedUsage, userJobs, userUsage;
    // Throws an int on purpose: the inner handler takes RuntimeError only, so the text set here
    // passes it untouched and reaches the outer handler that shows it.
    auto fail = [&](const std::string& text) {
        message = text;
        throw 0;  // to the shared failure step below
    };
    try {
        try {
            // Back-up (or a new catalogue from the read-only template, writable).
            if (FileExists(sharedDb)) {
                // Looks for the first free number, so with .bk1 and .bk2 present the copy becomes
                // .bk3 and no earlier back-up is replaced.
                for (long n = 1;; ++n) {
                    const std::string bk = sharedDb + ".bk" + std::to_string(n);
                    if (FileExists(bk)) continue;
                    win::CopyFile(sharedDb, bk, false);
                    break;
                }
            } else {
                win::CopyFile(templateDb, sharedDb, false);
                fs::permissions(sharedDb, fs::perms::owner_read | fs::perms::owner_write,
                                fs::perm_options::add);
            }
            if (!ps::OpenDatabaseRetry(st_, shared, sharedDb, true, false))
                fail("Error opening shared Projects database." + TwoLines() + sharedDb);
            if (!ps::CreateRecordset(st_, shared, sharedJobs, "SELECT * FROM Job",
                                     db::dbOpenDynaset))
                fail("Error opening Job Table in Project file." + TwoLines() + sharedDb);
            if (!ps::CreateRecordset(st_, shared, sharedUsage, "SELECT * FROM JobUsage",
                                     db::dbOpenDynaset))
                fail("Error opening JobUsage Table in Project file." + TwoLines() + sharedDb);
            sharedDb_ = shared;
            // The per-user catalogues, found in any letter case, in id order.
            std::map<std::string, std::string> present;  // upper-case name -> real name
            std::error_code ec;
            for (auto it = fs::directory_iterator(vovizeFolder, ec);
                 !ec && it != fs::directory_iterator(); it.increment(ec))
                present.emplace(UCase(it->path().filename().string()),
                                it->path().filename().string());
            // Runs from PRJXY001.MDB to PRJXYFFE.MDB, as 4094 is FFE in hexadecimal. Number 000 is
            // left out because Prjxy000.mdb is the shared catalogue being filled. %03X writes
            // capital letters, which the upper-case keys of `present` need.
            for (int id = 1; id < 4095; ++id) {
                char name[16];
                std::snprintf(name, sizeof name, "PRJXY%03X.MDB", id);
                auto found = present.find(name);
                if (found == present.end()) continue;
                const std::string path = win::CombinePath(vovizeFolder, found->second);
                ps::CloseRecordset(userJobs);
                ps::CloseRecordset(userUsage);
                ps::CloseDatabase(user);
                if (!ps::OpenDatabaseRetry(st_, user, path, true, false))
                    fail("Error opening user Prjxy database." + TwoLines() + path);
                if (!ps::CreateRecordset(st_, user, userJobs, "SELECT * FROM Job",
                                         db::dbOpenSnapshot))
                    fail("Error opening Job Table in Project file." + TwoLines() + path);
                if (!ps::CreateRecordset(st_, user, userUsage, "SELECT * FROM JobUsage",
                                         db::dbOpenSnapshot))
                    fail("Error opening JobUsage Table in Project file." + TwoLines() + path);
                while (!userJobs->Eof()) {
                    const db::Value oldV = userJobs->Get("lJobID");
                    const db::Value nameV = userJobs->Get("sJobName");
                    const db::Value folderV = userJobs->Get("sJobPath");
                    if (oldV.IsNull() || nameV.IsNull() || folderV.IsNull())
                        Raise(94, "Invalid use of Null");
                    std::int32_t newId = 0;
                    if (!UpdateJobTable(sharedJobs, nameV.AsText(), folderV.AsText(), newId))
                        fail("Error updating Job table in shared Prjxy database.");
                    // The usage rows refer to the project by its old id, so they can be copied
                    // only after UpdateJobTable has supplied the new one.
                    if (newId >= 1 && !UpdateJobUsage(user, sharedUsage, oldV.AsLong(), newId))
                        fail("Error updating Job Usage table in shared Prjxy database.");
                    userJobs->MoveNext();
                }
            }
            // Comes after the last catalogue: cleared any earlier, the flag would keep a later run
            // from finishing an interrupted merge.
            if (!SetConfigurationOption(false))
                fail("Failed to update configuration option to Standalone Mode");
            result = true;
            wait.Label1.Caption("DONE!");
        } catch (const RuntimeError& e) {
            st_.Trapped(e);
            message.clear();
            throw 0;
        }
    } catch (int) {
        ps::ShowErrorMessage(st_, message, vbCritical, ProcSource("DoMerge"));
    }
    // Both outcomes pass through this clean-up. sharedDb_ is a second holder of the shared
    // database and is let go before the local one is closed.
    wait.Unload();
    sharedDb_.reset();
    ps::CloseRecordset(userJobs);
    ps::CloseRecordset(userUsage);
    ps::CloseDatabase(user);
    ps::CloseRecordset(sharedJobs);
    ps::CloseRecordset(sharedUsage);
    ps::CloseDatabase(shared);
    ps::SetPointer(st_, forms::vbDefault);
    return result;
}

// Finds or adds the shared row for one project and returns its id in newId, which is 0 on failure.
// The same name in the same folder is the same project, and its id is reused; the same name
// elsewhere gets a number. With "Mill" taken by another folder, "Mill(1)" is tried, then
// "Mill(2)", until a name is free or belongs to this folder.
bool Relocat10::UpdateJobTable(RsPtr& sharedJobs, const std::string& name,
                               const std::string& folder, std::int32_t& newId) {
    newId = 0;
    RsPtr found;
    try {
        std::string candidate = name;
        for (int counter = 0;;) {
            found = sharedJobs->Parent()->OpenRecordset("SELECT * FROM Job WHERE sJobName = ?",
                                                        db::dbOpenForwardOnly, 0,
                                                        {db::Value(Trim(candidate))});
            if (found->Eof()) break;
            // A project renamed in an earlier, interrupted run is recognised here: its numbered
            // name already belongs to this folder, so it is not renamed a second time.
            if (UCase(found->Get("sJobPath").AsText()) == UCase(folder)) {
                newId = found->Get("lJobID").AsLong();
                found->Close();
                return true;
            }
            found->Close();
            // Built from the original name each time, which gives "Mill(2)" and not "Mill(1)(2)".
            candidate = name + "(" + std::to_string(++counter) + ")";
        }
        found->Close();
        if (UCase(candidate) != UCase(name)) {
            // A project another program has open is not renamed behind its back; and the
            // catalogue row is saved only once the project itself carries the new name.
            const std::string dir = RemoveBackslash(folder);
            if (FolderExists(dir)) {
                const auto held = HeldLocks(dir);
                if (!held.empty()) {
                    st_.host->MsgBox("The project " + name + " in " + folder +
                                         " is open in another program (" + held.front() +
                                         ").  It cannot be renamed to " + candidate +
                                         " now.  Close it and run the conversion again.",
                                     vbCritical, ProcSource("UpdateJobTable"));
                    return false;
                }
                // Taken before the updates, because a file that is absent also makes its update
                // return false. Only the failure of a file that is there stops the merge; a
                // project lacking one of the two still gets its row.
                const bool descriptorThere = FileExists(InFolder(dir, "Project.k4j"));
                const bool databaseThere = FileExists(InFolder(dir, "Project.mdb"));
                if ((!UpdateProjectNameInProjectFile(candidate, folder) && descriptorThere) ||
                    (!UpdateProjectNameInPropertiesTable(candidate, folder) && databaseThere))
                    return false;
            } else {
                // With the folder gone there is nothing to rename; the calls only tell the user
                // what is missing, and their results do not stop the row from being added.
                UpdateProjectNameInProjectFile(candidate, folder);
                UpdateProjectNameInPropertiesTable(candidate, folder);
            }
        }
        sharedJobs->AddNew();
        // The engine gives the new row its id at AddNew, so it can be read before Update.
        newId = sharedJobs->Get("lJobID").AsLong();
        sharedJobs->Set("sJobName", candidate);
        sharedJobs->Set("sJobPath", folder);
        sharedJobs->Set("sDOSJobPath", GetShortPath(folder));
        sharedJobs->Update();
        // Told only after Update, so the user is not asked to note a name that was not saved.
        if (UCase(candidate) != UCase(name)) {
            st_.host->MsgBox(
                "While converting to the [All Data Shared] configuration, a duplicate project "
                "name was found.  The original project name and location are shown below." +
                    TwoLines() + "\tOrig Name:  " + name + kCrLf + "\tLocation:  " + folder +
                    TwoLines() +
                    "This project has been renamed as follows.  Please make a note of this "
                    "change." +
                    TwoLines() + "\tNew Name:  " + candidate + kCrLf + "\tLocation:  " + folder,
                vbInformation, kProgramTitle);
        }
        return true;
    } catch (const RuntimeError& e) {
        // The error may come at any step: `found` can still be empty or already closed, and a row
        // begun with AddNew has to be dropped before the recordset is used again.
        if (found && found->IsOpen()) found->Close();
        if (sharedJobs->EditMode() != 0) sharedJobs->CancelUpdate();
        st_.Trapped(e);
        ps::ShowErrorMessage(st_, "", vbCritical, ProcSource("UpdateJobTable"));
        newId = 0;
        return false;
    }
}

// Copies a project's usage rows to the shared table under its new id. With old id 7 and new id 12,
// the row (7, "A") becomes (12, "A") unless that pair is there already, as it is when two
// catalogues list the same project with the same sPdsg.
bool Relocat10::UpdateJobUsage(DbPtr& userCatalogue, RsPtr& sharedUsage, std::int32_t oldId,
                               std::int32_t newId) {
    RsPtr rows, existing;
    try {
        sharedUsage->Requery();
        if (!ps::CreateRecordset(st_, userCatalogue, rows,
                                 "SELECT * FROM JobUsage WHERE lJobID = ?", db::dbOpenForwardOnly,
                                 {db::Value(static_cast<long>(oldId))}))
            return false;
        while (!rows->Eof()) {
            const std::string pdsg = rows->Get("sPdsg").AsText();
            existing = sharedUsage->Parent()->OpenRecordset(
                "SELECT * FROM JobUsage WHERE lJobID = ? AND sPdsg = ?", db::dbOpenDynaset, 0,
                {db::Value(static_cast<long>(newId)), db::Value(Trim(pdsg))});
            if (existing->Eof()) {
                sharedUsage->AddNew();
                sharedUsage->Set("lJobID", db::Value(static_cast<long>(newId)));
                sharedUsage->Set("sPdsg", pdsg);
                sharedUsage->Update();
            }
            existing->Close();
            rows->MoveNext();
        }
        ps::CloseRecordset(rows);
        return true;
    } catch (const RuntimeError& e) {
        if (existing && existing->IsOpen()) existing->Close();
        ps::CloseRecordset(rows);
        st_.Trapped(e);
        ps::ShowErrorMessage(st_, "", vbCritical, ProcSource("UpdateJobUsage"));
        return false;
    }
}

// The two files that carry a project's name, and what their boxes say is missing.
struct Relocat10::ProjectNameFile {
    const char* fileName;
    const char* noFolder;
    const char* noFile;
};
const Relocat10::ProjectNameFile Relocat10::kProjectFile{
    "Project.k4j", "Cannot update project name in project file because project file not specified.",
    "Cannot update project name in project file because project file does not exist."};
const Relocat10::ProjectNameFile Relocat10::kProjectDatabase{
    "Project.mdb",
    "Cannot update project name in project database file because project database file was "
    "not specified.",
    "Cannot update project name in project database file because project file does not exist."};

// Checks name, folder and file in that order, with a box for the first that fails, and hands back
// the trimmed name and the full path. `file` is set only once name and folder are both given, so
// the two outputs are for use after true.
bool Relocat10::ProjectNameTarget(const ProjectNameFile& target, const std::string& nameIn,
                                  const std::string& folderIn, const std::string& title,
                                  std::string& name, std::string& file) {
    name = Trim(nameIn);
    const std::string folder = Trim(folderIn);
    if (name.empty()) {
        st_.host->MsgBox(
            "Cannot update project name in project file because project name was not "
            "specified.",
            vbCritical, title);
        return false;
    }
    if (folder.empty()) {
        st_.host->MsgBox(target.noFolder, vbCritical, title);
        return false;
    }
    file = InFolder(RemoveBackslash(folder), target.fileName);
    if (!win::FileExists(file)) {
        st_.host->MsgBox(std::string(target.noFile) + kCrLf + file, vbCritical, title);
        return false;
    }
    return true;
}

// Returns false both for a missing file and for a failed write; UpdateJobTable tells the two apart
// by looking for the file itself.
bool Relocat10::UpdateProjectNameInProjectFile(const std::string& nameIn,
                                               const std::string& folderIn) {
    const std::string title = ProcSource("UpdateProjectNameInProjectFile");
    try {
        std::string name, file;
        if (!ProjectNameTarget(kProjectFile, nameIn, folderIn, title, name, file)) return false;
        return ps::WritePPS(st_, "Project", "Project Name", name, file);
    } catch (const RuntimeError& e) {
        st_.host->MsgBox(e.Description(), vbExclamation, title);
        return false;
    }
}

bool Relocat10::UpdateProjectNameInPropertiesTable(const std::string& nameIn,
                                                   const std::string& folderIn) {
    const std::string title = ProcSource("UpdateProjectNameInPropertiesTable");
    DbPtr db;
    try {
        std::string name, file;
        if (!ProjectNameTarget(kProjectDatabase, nameIn, folderIn, title, name, file)) return false;
        if (!ps::OpenDatabaseRetry(st_, db, file, true, false)) return false;
        // Passed as a parameter, so a quote in the name cannot break the statement. Without a
        // WHERE every row of Properties gets the name.
        db->Execute("UPDATE Properties SET sJobName = ?", {db::Value(name)}, db::dbFailOnError);
        ps::CloseDatabase(db);
        return true;
    } catch (const RuntimeError& e) {
        // Closed before the box is shown, so the project's database is not held open while the box
        // waits.
        ps::CloseDatabase(db);
        st_.host->MsgBox(e.Description(), vbCritical, title);
        return false;
    }
}

}  // namespace m44::tools::relocat
