// Setmend's search for installed programs, its repair of the configuration database and
// its window.
#include "tools/config_repair/Setmend.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "install/Installer.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/WinPath.h"

namespace m44::tools::setmend {

namespace fs = std::filesystem;
using forms::CommandButton;
using forms::Label;
using forms::TextBox;

namespace {

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, not an exception.
std::string ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
constexpr const char* kCrLf = "\r\n";

// A file or folder of `folder` named `name` in any letter case; "" when there is none.
std::string FindNoCase(const std::string& folder, const std::string& name) {
    // An empty folder gives an empty result, so lookups can be nested: when the inner one finds
    // nothing, the outer one also returns "".
    if (folder.empty()) return {};
    auto real = win::FindFileNoCase(folder, name);
    return real ? win::CombinePath(folder, *real) : std::string{};
}

// The lowest "<path>.bk<n>" that does not exist yet.
std::string NextBackupName(const std::string& path) {
    // Counting starts at 1 on each call, so a gap is filled: with .bk1 and .bk3 present the result
    // is .bk2. The name is only chosen here; no file is created.
    for (long n = 1;; ++n) {
        std::string name = path + ".bk" + std::to_string(n);
        if (!win::PathExists(name)) return name;
    }
}
}  // namespace

std::string VersionText(double version) { return Format(version, "#0.0") + "x"; }

// substr copes with texts shorter than three characters, so "" and "KV" simply give false.
bool IsLibraryDesignation(const std::string& pdsg) { return UCase(pdsg.substr(0, 3)) == "KVZ"; }

// Reads digits from the left and stops at the first other character: "42A" goes 4, 42 and ends at
// A. The cut-off comes after the sixth digit at the latest, so n never exceeds 999999 and cannot
// overflow.
int LeadingNumber(const std::string& text) {
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > 99999) break;  // designations are five characters: no more digits matter
    }
    return n;
}

// A 10-character name gets 25 blanks and a 35-character name gets none, so "v. " follows it
// directly; from 36 characters on there is one blank.
std::string ProgramLine(const ProgramEntry& e) {
    // The list is laid out for names up to 35 characters; a longer one keeps one blank
    // instead of asking for a negative count of blanks.
    const long pad = 35 - static_cast<long>(e.sName.size());
    return "  " + e.sName + Space(pad >= 0 ? pad : 1) + "v. " + e.version;
}

// "/D:" decides the mode. Without it the function returns at once and any "/PDSG:" is ignored.
// "/D:c /PDSG:KVZ42" gives drive 'C' and pdsg "KVZ42". On a refused line commandLineMode stays
// true, which is how Main comes to report the error instead of opening the window.
Options ParseCommandLine(const std::string& cl) {
    Options o;
    const size_t d = cl.find("/D:");
    if (d == std::string::npos) return o;
    o.commandLineMode = true;
    // When the line ends right after "/D:", substr returns an empty string, which the size test
    // below refuses before letter[0] is looked at.
    const std::string letter = UCase(cl.substr(d + 3, 1));
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') {
        o.error = 32000;
        o.errorText = "Invalid drive letter \"" + letter + "\"";
        return o;
    }
    o.drive = letter[0];
    const size_t p = cl.find("/PDSG:");
    if (p != std::string::npos) {
        // 6 is the length of "/PDSG:" and 5 that of a designation. "/PDSG:KVZ4" at the end of the
        // line is one character short and gives error 32001; characters beyond the fifth are not
        // taken. The letter case is kept, and LoadProgramList compares it exactly.
        if (cl.size() < p + 6 + 5) {
            o.error = 32001;
            o.errorText = "Invalid PDSG \"" + cl.substr(p + 6) + "\"";
            return o;
        }
        o.pdsg = cl.substr(p + 6, 5);
    }
    return o;
}

// Failures of the sealing and commit steps are raised as RuntimeError, which the build tool's main
// turns into exit status 1.
void BuildDefaultDatabase(const std::string& dataDir, const std::string& destination) {
    // Built whole beside the destination, then put in its place through the file guard.
    win::StagedFile staged(destination);
    install::BuildDatabase(win::CombinePath(win::CombinePath(dataDir, "schema"), "M44xycfg.json"),
                           dataDir, staged.Path());
    auto database = db::OpenDatabase(staged.Path(), true, false);
    auto& td = database->TableDefs().Item("Installed");
    // Refresh selects this index by name before it seeks, so the name here and the one there must
    // stay the same.
    auto ix = td.CreateIndex("sPDSG");
    ix->Fields().Append(ix->CreateField("sPdsg"));
    td.Indexes().Append(ix);
    // Closed before sealing, so the staged file is no longer open as a database when it is sealed
    // and put in place.
    database->Close();
    if (!staged.Seal()) Raise(errPathFileAccess, "Unable to write " + destination, "Setmend");
    if (const win::GuardResult r = staged.Commit(); !r)
        Raise(errPathFileAccess, "Unable to write " + destination + ": " + r.message, "Setmend");
}

// Works on table and query recordsets alike; Refresh passes a query for one designation to delete
// only that program's rows.
void DeleteAllRows(db::Recordset& rs) {
    // Bof and Eof together mean there are no rows, so there is nothing for MoveFirst to go to.
    if (rs.Bof() && rs.Eof()) return;
    rs.MoveFirst();
    while (!rs.Eof()) {
        rs.Delete();
        if (rs.Eof()) break;  // the last row is gone
        rs.MoveNext();
    }
}

// ---- the program state ----

Setmend::Setmend(forms::UiHost& h, std::string folder)
    : host(h), programFolder(std::move(folder)) {}

// Main normally has closed both databases by now; this covers the paths on which it was left by an
// exception.
Setmend::~Setmend() { CloseAll(); }

std::string Setmend::FamilyFolder() const {
    // Every mapped drive's family folder is the installation root; an unmapped drive
    // does not exist.
    if (win::DriveRoot(driveLetter).empty()) return {};
    return win::RemoveSeparator(win::InstallRoot());
}

// Prefers the spelling found on disk. Otherwise it returns the standard name under the root, so
// the file need not exist and callers must check. The result is "" for an unmapped drive.
std::string Setmend::ConfigPath() const {
    const std::string root = FamilyFolder();
    if (root.empty()) return {};
    std::string found = FindNoCase(root, kConfigDbName);
    return found.empty() ? win::CombinePath(root, kConfigDbName) : found;
}

void Setmend::OpenDefault() {
    std::string path = FindNoCase(programFolder, kDefaultDbName);
    // With no file found, the standard path is still tried, so that the open itself raises the
    // error the user will see.
    if (path.empty()) path = win::CombinePath(programFolder, kDefaultDbName);
    defaultDb = db::OpenDatabase(path, true, true);
}

bool Setmend::DefaultOpenOrSay() {
    if (defaultDb) return true;
    try {
        OpenDefault();
        return true;
    } catch (const RuntimeError& e) {
        // The pointer is set back before the message box, so the user does not answer it under a
        // busy pointer.
        host.Screen().SetMousePointer(forms::vbDefault);
        host.MsgBox(
            "Fatal Error " + std::to_string(e.Number()) + " loading data: " + e.Description(),
            vbOKOnly, kProgramTitle);
        CloseAll();
        return false;
    }
}

void Setmend::CloseAll() {
    // Each database has its own try block and is reset whether or not Close succeeded, so an error
    // on one does not leave the other open. The null pointers make a second call do nothing.
    for (auto* d : {&configDb, &defaultDb}) {
        if (*d) {
            try {
                (*d)->Close();
            } catch (const RuntimeError&) {
            }
            d->reset();
        }
    }
}

void Setmend::LoadProgramList(const std::string& designation) {
    // 91 is the classic Visual Basic error for an object that is not set. Raising it here lets
    // FindInstalledPrograms report it like any other search error.
    if (!defaultDb) Raise(91, "Object variable or With block variable not set", kProgramTitle);
    auto rs = defaultDb->OpenRecordset("Installed", db::dbOpenTable);
    while (!rs->Eof()) {
        ProgramEntry e{rs->Get("sPDSG").AsText(), rs->Get("sName").AsText(),
                       VersionText(rs->Get("fVersion").AsDouble())};
        if (designation.empty()) {
            ProgramList.push_back(e);
        } else if (e.sPDSG == designation) {
            // A given designation replaces the whole list with its first matching row, and the
            // reading stops there.
            ProgramList.assign(1, e);
            break;
        }
        rs->MoveNext();
    }
    rs->Close();
}

bool Setmend::ProgramFilesPresent(const std::string& codeFolder, const std::string& pdsg) {
    // Found when the program folder holds every file the default database lists for it.
    auto rs = defaultDb->OpenRecordset("SELECT sFileName FROM ProgSpecification WHERE sPDSG = ?",
                                       db::dbOpenSnapshot, 0, {db::Value(pdsg)});
    int listed = 0;
    bool all = true;
    while (!rs->Eof()) {
        ++listed;
        const std::string name = Trim(rs->Get("sFileName").AsText());
        // A blank name or one with a '/' counts as a missing file, because the lookup covers only
        // entries directly in the code folder.
        if (name.empty() || name.find('/') != std::string::npos ||
            !win::FileExists(FindNoCase(codeFolder, name)))
            all = false;
        rs->MoveNext();
    }
    rs->Close();
    // A program without listed files is not taken as installed; without the count, an empty list
    // would pass as complete.
    return listed > 0 && all;
}

// Fills RepairList, which RepairConfigDatabase and Refresh then work from, and returns its size.
// Runtime errors do not leave this method: they set failed and give 0. Main starts the repair only
// on a result other than 0.
int Setmend::FindInstalledPrograms(const std::string& designation) {
    forms::MousePointerScope busy(host.Screen());
    RepairList.clear();
    try {
        LoadProgramList(designation);
        if (form) {
            form->Label1.Caption("Working...");
            form->Label1.Refresh();
        }
        // Nothing to search for is treated as an error: this raise goes to the handler below, as
        // does the one for an unmapped drive.
        if (ProgramList.empty()) Raise(9, "Subscript out of range");
        const std::string root = FamilyFolder();
        if (root.empty()) Raise(68, "Device unavailable");
        // Position of the one library entry in RepairList, -1 while none is found. An index stays
        // valid when push_back moves the vector's storage; a pointer would not.
        long library = -1;
        for (const ProgramEntry& e : ProgramList) {
            // Program folders are named after the designation and hold a "code" folder; both are
            // matched in any letter case.
            const std::string code = FindNoCase(FindNoCase(root, e.sPDSG), "code");
            if (code.empty() || !win::FolderExists(code)) continue;
            if (!ProgramFilesPresent(code, e.sPDSG)) continue;
            if (!IsLibraryDesignation(e.sPDSG)) {
                RepairList.push_back(e);
                continue;
            }
            // A library's version comes from its designation, not from the table: "KVZ42" gives
            // 42, then 4.2, then "4.2x". A bare "KVZ" gives 0.
            const int number = LeadingNumber(e.sPDSG.size() > 3 ? e.sPDSG.substr(3) : "");
            ProgramEntry lib{e.sPDSG, e.sName, VersionText(number / 10.0)};
            // Only the highest-numbered library is kept. If KVZ41 is found first and KVZ43 later,
            // the entry is replaced at its old place in the list; an equal or lower number changes
            // nothing.
            if (library < 0) {
                library = static_cast<long>(RepairList.size());
                RepairList.push_back(lib);
            } else if (number > LeadingNumber(RepairList[library].sPDSG.substr(3))) {
                RepairList[library] = lib;
            }
        }
        // form is null in command-line mode, so the result is then given only through RepairList
        // and the return value.
        if (form) {
            if (RepairList.empty()) {
                form->Label1.Caption("No Quorlink/M44 programs were found on this drive!");
                form->cmdRepair.SetEnabled(false);
            } else {
                std::string text =
                    std::string("The following programs have been located on drive ") +
                    driveLetter + ": and can be repaired:" + kCrLf;
                for (const ProgramEntry& e : RepairList) text += kCrLf + ProgramLine(e);
                form->Label1.Caption(text);
                form->cmdRepair.SetEnabled(true);
            }
        }
        // Added after the window's text is built, so it is never listed there. It makes the result
        // at least 1 for a search without designation, so Main goes on to the repair even when no
        // program was found. A search for one designation that is not installed gives 0. Refresh
        // treats this entry like the others.
        if (designation.empty()) RepairList.push_back({"XXXYY", "", ""});
        return static_cast<int>(RepairList.size());
    } catch (const RuntimeError& e) {
        // A search that broke off half-way must not leave a partial list for a later repair.
        RepairList.clear();
        failed = true;
        if (form) {
            form->cmdRepair.SetEnabled(false);
            host.Screen().SetMousePointer(forms::vbDefault);
            host.MsgBox(std::string("An error occurred searching drive ") + driveLetter + ": " +
                            kCrLf + "Error " + std::to_string(e.Number()) + " " + e.Description(),
                        vbOKOnly, kProgramTitle);
        }
        return 0;
    }
}

bool Setmend::OpenConfig(const std::string& path) {
    // The repair can run several times from the window, so a database still open from the last run
    // is closed before its file is checked and reopened.
    if (configDb) {
        try {
            configDb->Close();
        } catch (const RuntimeError&) {
        }
        configDb.reset();
    }
    // An open counts as failed when the file is damaged, even where SQLite would open it.
    if (path.empty() || !win::FileExists(path) || !db::QuickCheckDatabase(path)) return false;
    try {
        configDb = db::OpenDatabase(path, false, false);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// Reached only after a rebuild. An empty name makes Refresh leave the Config table alone.
void Setmend::AskCompanyName() {
    companyName = host.InputBox("Please enter your Company Name", "CompanyName");
}

void Setmend::NoConfigDatabase() {
    failed = true;
    host.Screen().SetMousePointer(forms::vbDefault);
    host.MsgBox(std::string("No M44xycfg database found on drive ") + driveLetter + kCrLf +
                    "Please install Tarvek Kavzeron",
                vbCritical, "M44cfgfix Component Missing");
}

// Each pass of the loop tries to open the database and leaves the loop on success. The first
// failure leads to a repair in place and a second try. If that fails too, a command-line run gives
// up, while the window offers to keep a copy, delete the file and rebuild it from the default
// database. The rebuilt file then goes through the same open check. Only after the loop does
// Refresh write the program rows.
void Setmend::RepairConfigDatabase() {
    forms::MousePointerScope busy(host.Screen());
    const std::string path = ConfigPath();
    std::string backup;
    int attempt = 0;
    for (;;) {
        if (OpenConfig(path)) break;
        const bool exists = !path.empty() && win::FileExists(path);
        // A missing file is not rebuilt here: without an installation's database there is nothing
        // to repair.
        if (!exists && attempt == 0) {
            NoConfigDatabase();
            return;
        }
        if (exists && attempt == 0) {
            try {
                // An error is ignored because the next OpenConfig decides whether the repair
                // worked.
                db::RepairDatabase(path);
            } catch (const RuntimeError&) {
            }
            // Allows one repair per round; without the count, a file that stays damaged would be
            // repaired and reopened endlessly.
            ++attempt;
            continue;
        }
        if (exists) {
            // Replacing the database needs the user's consent, so a run without the window ends
            // here with the file still in place.
            if (commandLineMode) {
                failed = true;
                host.Screen().SetMousePointer(forms::vbDefault);
                host.MsgBox("Your M44xycfg database appears to be corrupt.  Please contact Wejzon.",
                            vbCritical, "M44cfgfix Database Error");
                return;
            }
            // The damaged file holds the registered users: it is kept beside, under a name
            // the question gives, before anything is deleted.
            const std::string keep = NextBackupName(path);
            const MsgBoxResult answer = host.MsgBox(
                std::string("Repair unsuccessful.  Delete M44xycfg database and restore from "
                            "scratch?") +
                    kCrLf + "NOTE: This utility CANNOT restore a network installation!" + kCrLf +
                    kCrLf + "The damaged database will be kept as " + keep,
                vbYesNo, kProgramTitle);
            // Declining deletes nothing and does not set failed.
            if (answer != vbYes) {
                host.Screen().SetMousePointer(forms::vbDefault);
                return;
            }
            try {
                win::CopyFile(path, keep, false);
            } catch (const RuntimeError& e) {
                failed = true;
                host.Screen().SetMousePointer(forms::vbDefault);
                host.MsgBox("The damaged database could not be kept as " + keep + ": " +
                                e.Description() + kCrLf + "Nothing was deleted.",
                            vbCritical, kProgramTitle);
                return;
            }
            // Set only once the copy succeeded, so the closing message never names a back-up that
            // was not made.
            backup = keep;
            // Only the very bytes just kept beside it.
            (void)win::GuardedRemove(path, win::WriteProof::SameBytes(ReadAllBytes(keep)));
            // The file's presence decides, not the result of the removal. attempt is still 1, so
            // the next pass skips the repair and asks again; the copy just made stays, and the new
            // one gets the next number, .bk2 after .bk1.
            if (win::FileExists(path)) continue;  // asked again, as when a delete fails
        }
        // Rebuild from the default database of the program's own folder.
        try {
            win::CopyFile(defaultDb->Name(), path, true);
            // The rebuilt file is opened for writing below and by Refresh, so the owner must have
            // read and write access; the other permission bits stay as they are.
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add);
            auto fresh = db::OpenDatabase(path, false, false);
            // These three tables describe installed programs. They are emptied so that Refresh
            // puts back only the entries of RepairList; the other tables, Config among them, keep
            // their default contents.
            for (const char* t : {"Installed", "ProgSpecification", "DataSpecification"}) {
                auto rs = fresh->OpenRecordset(t, db::dbOpenTable);
                DeleteAllRows(*rs);
                rs->Close();
            }
            fresh->Close();
        } catch (const RuntimeError&) {
        }
        AskCompanyName();
        // The new file gets a round of its own: should it fail to open, it is repaired once before
        // the question comes up again.
        attempt = 0;
        if (!win::FileExists(path)) {
            // The copy failed: the next open finds no file.
            NoConfigDatabase();
            return;
        }
    }
    // Empty when this run needed no rebuild, which also clears the name left by an earlier run.
    lastBackup = backup;
    try {
        // Refresh has already rolled back when its error arrives here, so only the report remains
        // to be done.
        Refresh();
    } catch (const RuntimeError& e) {
        failed = true;
        host.Screen().SetMousePointer(forms::vbDefault);
        host.MsgBox("Error " + std::to_string(e.Number()) +
                        " repairing Quorlink/M44 database: " + e.Description(),
                    vbCritical, kProgramTitle);
        return;
    }
    host.Screen().SetMousePointer(forms::vbDefault);
    // A successful command-line run shows no message; its exit status tells the outcome.
    if (!commandLineMode) {
        std::string done = "Repair Complete.";
        if (!backup.empty())
            done += std::string(kCrLf) + kCrLf + "The damaged database was kept as " + backup;
        host.MsgBox(done, vbInformation, kProgramTitle);
    }
}

// Needs both databases open and RepairList filled. For each entry it deletes the program's rows
// and copies them anew from the default database, so a repeated repair does not pile up
// duplicates.
void Setmend::Refresh() {
    // One transaction: a failure half-way leaves the rows as they were.
    db::Database& cfg = *configDb;
    cfg.BeginTrans();
    try {
        if (!companyName.empty()) {
            auto rs = cfg.OpenRecordset("Config", db::dbOpenTable);
            // Edits the row the freshly opened table stands on, its first, so Config must already
            // hold one.
            rs->Edit();
            rs->Set("sCompanyName", companyName);
            rs->Update();
            rs->Close();
        }
        auto src = defaultDb->OpenRecordset("Installed", db::dbOpenTable);
        // The index must be selected before the first Seek; it belongs to the default database and
        // is made by BuildDefaultDatabase.
        src->SetIndex("sPDSG");
        for (const ProgramEntry& e : RepairList) {
            src->Seek("=", {db::Value(e.sPDSG)});
            // An entry unknown to the default database is skipped before the deletion, so an
            // existing row for it in the configuration survives.
            if (src->NoMatch()) continue;
            auto old = cfg.OpenRecordset("SELECT * FROM Installed WHERE sPDSG = ?",
                                         db::dbOpenDynaset, 0, {db::Value(e.sPDSG)});
            DeleteAllRows(*old);
            old->Close();
            auto dst = cfg.OpenRecordset("Installed", db::dbOpenTable);
            dst->AddNew();
            // The version is copied from the default row; the text in the entry, such as a
            // library's "4.2x", serves the window's list only.
            for (const char* f : {"sPDSG", "sName", "fVersion", "nDataStyle"})
                dst->Set(f, src->Get(f));
            dst->Update();
            dst->Close();
        }
        src->Close();
        struct Copy {
            const char* table;
            std::vector<const char*> fields;
        };
        // Only the columns named here are carried over, so a new column in either table must be
        // added to its list.
        const Copy copies[] = {
            {"ProgSpecification", {"sPDSG", "sFileName"}},
            {"DataSpecification",
             {"sPDSG", "sFileName", "bRequiredFlag", "bVerifyFlag", "bArchiveFlag", "bEraseFlag",
              "nCreateMethod", "sSourceFileName"}}};
        for (const Copy& c : copies) {
            // The table name comes from the constants above and is joined into the text; the
            // designation is bound as a parameter.
            const std::string query = std::string("SELECT * FROM ") + c.table + " WHERE sPDSG = ?";
            for (const ProgramEntry& e : RepairList) {
                auto old = cfg.OpenRecordset(query, db::dbOpenDynaset, 0, {db::Value(e.sPDSG)});
                // Unlike for Installed, the old rows go even when the default database has none
                // for this designation.
                DeleteAllRows(*old);
                old->Close();
                auto dst = cfg.OpenRecordset(c.table, db::dbOpenTable);
                auto rows =
                    defaultDb->OpenRecordset(query, db::dbOpenSnapshot, 0, {db::Value(e.sPDSG)});
                while (!rows->Eof()) {
                    dst->AddNew();
                    for (const char* f : c.fields) dst->Set(f, rows->Get(f));
                    dst->Update();
                    rows->MoveNext();
                }
                rows->Close();
                dst->Close();
            }
        }
        cfg.CommitTrans();
    } catch (...) {
        try {
            cfg.Rollback();
        } catch (const RuntimeError&) {
        }
        throw;
    }
}

// The default database is opened first because both modes depend on it. In window mode the form
// starts the searches and repairs, and failed carries their outcome back here. In command-line
// mode one search and at most one repair run.
int Setmend::Main(const std::string& commandLine, const std::function<void(Setmend&)>& showWindow) {
    auto fatal = [&](long number, const std::string& text) {
        host.MsgBox("Fatal Error " + std::to_string(number) + " loading data: " + text, vbOKOnly,
                    kProgramTitle);
        CloseAll();
        return 1;
    };
    if (!DefaultOpenOrSay()) return 1;
    driveLetter = 'C';
    const Options o = ParseCommandLine(commandLine);
    if (!o.commandLineMode) {
        showWindow(*this);
        CloseAll();
        return failed ? 1 : 0;
    }
    commandLineMode = true;
    // Checked after commandLineMode is set and before the drive is used, so a refused line
    // searches nothing and returns 1.
    if (o.error) return fatal(o.error, o.errorText);
    driveLetter = o.drive;
    // With 0 nothing is repaired. The status then tells the cases apart: 1 after a failed search,
    // 0 when the program asked for is listed but not found on the drive.
    if (FindInstalledPrograms(o.pdsg) != 0) RepairConfigDatabase();
    CloseAll();
    return failed ? 1 : 0;
}

// ---- the window ----

Form1::Form1(forms::UiHost& host, Setmend& app)
    : Form(host, "Form1"),
      Label1(Add<Label>("Label1", 180, 120, 5952, 2532)),
      Label2(Add<Label>("Label2", 180, 2760, 1452, 252)),
      Text1(Add<TextBox>("Text1", 1740, 2760, 432, 288)),
      cmdRepair(Add<CommandButton>("cmdRepair", 1620, 3120, 1512, 372)),
      cmdCancel(Add<CommandButton>("cmdCancel", 3600, 3120, 1572, 372)),
      app_(app) {
    Caption(kDesignCaption).ClientSize(6345, 3690);
    SetLeft(2520);
    SetTop(2190);
    forms::Font courier;
    courier.Name = "Courier New";
    courier.Size = 9;
    Label1.Caption("Working...").BorderStyle(1);
    Label1.SetFont(courier);
    Label2.Caption("Install Drive Letter:");
    // Set before OnChange is connected below, so this first letter does not start a search.
    Text1.Text("C").MaxLength(1);
    Text1.TabIndex(0);
    cmdRepair.Caption("Repair").TabIndex(1);
    cmdCancel.Caption("Cancel").Cancel(true).TabIndex(2);
    // From here on the search writes its results into this window. OnUnload sets the pointer back
    // to null because app_ outlives the form.
    app_.form = this;
    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] {
        // Only the first activation starts the search. The flag is set before the call, so an
        // activation arriving during the search does not start another.
        if (activated_) return;
        activated_ = true;
        app_.FindInstalledPrograms("");
    });
    OnResize.Connect([this] { Form_Resize(); });
    OnUnload.Connect([this](int&) { app_.form = nullptr; });
    Text1.OnChange.Connect([this] { Text1_Change(); });
    Text1.OnGotFocus.Connect([this] { Text1_GotFocus(); });
    cmdRepair.OnClick.Connect([this] { app_.RepairConfigDatabase(); });
    cmdCancel.OnClick.Connect([this] {
        app_.CloseAll();
        Unload();
    });
}

// Puts the program version and the default database's file date into the title, as in "(v1.0.6 -
// 03/15/24)".
void Form1::Form_Load() {
    Date stamp;  // the zero date when the file's date cannot be read
    try {
        const std::string path = app_.defaultDb
                                     ? app_.defaultDb->Name()
                                     : win::CombinePath(app_.programFolder, kDefaultDbName);
        const std::time_t tt = std::chrono::system_clock::to_time_t(win::FileDateTime(path));
        std::tm tm{};
        localtime_r(&tt, &tm);
        // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
        stamp = DateSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    } catch (const RuntimeError&) {
    }
    Caption(std::string(kDesignCaption) + " (v" + std::to_string(kMajor) + "." +
            std::to_string(kMinor) + "." + std::to_string(kRevision) + " - " +
            Format(stamp, "mm/dd/yy") + ")");
}

// The offsets stack the rows from the bottom. At a height of 5000 the list ends at 120 + 3500 =
// 3620, the drive letter row starts at 3700 and the buttons at 4100.
void Form1::Form_Resize() {
    // A very small window keeps its controls at zero size instead of negative ones.
    const int h = Height(), w = Width();
    Label1.SetHeight(std::max(0, h - 1500));
    Label1.SetWidth(std::max(0, w - 500));
    cmdCancel.SetTop(std::max(0, h - 900));
    cmdRepair.SetTop(std::max(0, h - 900));
    Text1.SetTop(std::max(0, h - 1300));
    Label2.SetTop(std::max(0, h - 1300));
}

void Form1::Text1_Change() {
    const std::string text = Text1.Text();
    if (text != UCase(text)) {
        // Typing "c" puts "C" in the box, and the search is left to the change event of that
        // assignment; going on here would search twice.
        Text1.Text(UCase(text));
        return;
    }
    // An emptied box keeps the last drive letter and its results.
    if (!text.empty()) {
        app_.driveLetter = text[0];
        app_.FindInstalledPrograms("");
    }
    // Selects the letter again, so that the next key replaces it; the box holds only one
    // character.
    Text1_GotFocus();
}

void Form1::Text1_GotFocus() {
    Text1.SetSelStart(0);
    Text1.SetSelLength(1);
}

}  // namespace m44::tools::setmend
