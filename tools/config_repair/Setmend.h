// Setmend, the configuration repair program: finds the suite's programs installed under a
// drive's family folder and repairs, refreshes or rebuilds that installation's
// configuration database from the default one delivered beside the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace m44::tools::setmend {

inline constexpr const char* kProgramTitle = "Setmend";
inline constexpr const char* kDesignCaption = "M44XYCFG Database Repair Utility";
inline constexpr const char* kDefaultDbName = "M44deflt.mdb";
inline constexpr const char* kConfigDbName = "M44xycfg.mdb";
inline constexpr int kMajor = 1, kMinor = 0, kRevision = 6;

// One program of the default database or of the search result.
struct ProgramEntry {
    std::string sPDSG;
    std::string sName;
    std::string version;  // "4.2x"
};

// "#0.0" followed by "x": 4.2 gives "4.2x".
std::string VersionText(double version);
// True for the project services libraries: the designation starts with "KVZ" (any case).
bool IsLibraryDesignation(const std::string& pdsg);
// The number of a text's leading digits (0 when it starts with none), as Val reads it.
int LeadingNumber(const std::string& text);
// One line of the window's list: two blanks, the name, blanks up to column 38, "v. " and
// the version; a name over 35 characters gets a single blank before "v. ".
std::string ProgramLine(const ProgramEntry& e);

// The parsed command line (searched as plain text, case-sensitive).
struct Options {
    bool commandLineMode = false;  // "/D:" was given
    char drive = 'C';
    std::string pdsg;  // "/PDSG:" in command-line mode; empty = all
    long error = 0;    // 32000 or 32001 when the line is refused
    std::string errorText;
};
Options ParseCommandLine(const std::string& commandLine);

// Builds the default configuration database from the installation's source tables, with
// the index "sPDSG" on `Installed` that the repair seeks by.
void BuildDefaultDatabase(const std::string& dataDir, const std::string& destination);

class Form1;

// The process-wide state of the program and its routines.
class Setmend {
  public:
    Setmend(forms::UiHost& host, std::string programFolder);
    ~Setmend();

    forms::UiHost& host;
    std::string programFolder;
    char driveLetter = 'C';
    bool commandLineMode = false;
    std::string companyName;
    std::shared_ptr<db::Database> defaultDb;
    std::shared_ptr<db::Database> configDb;
    std::vector<ProgramEntry> ProgramList;
    std::vector<ProgramEntry> RepairList;
    Form1* form = nullptr;  // the window in window mode
    // The outcome for the exit status: set when a repair or the search failed.
    bool failed = false;
    // The back-up of the broken database made before the last rebuild ("" when none).
    std::string lastBackup;

    // The native family folder of the drive ("" when the drive is not mapped).
    std::string FamilyFolder() const;
    std::string ConfigPath() const;

    // Opens the default database exclusively and read-only; raises on failure.
    void OpenDefault();
    // The default database open (opened now if it was not): false, after telling the user
    // why, when it cannot be. Nothing of the program runs without it.
    bool DefaultOpenOrSay();
    void LoadProgramList(const std::string& designation);
    int FindInstalledPrograms(const std::string& designation);
    void RepairConfigDatabase();
    void AskCompanyName();
    void CloseAll();

    // The whole start-up: returns the exit status (0 done, 1 failed). `showWindow` is
    // called in window mode and runs the window until it closes.
    int Main(const std::string& commandLine, const std::function<void(Setmend&)>& showWindow);

  private:
    bool OpenConfig(const std::string& path);
    // Marks the run failed and tells that the drive holds no configuration database.
    void NoConfigDatabase();
    bool ProgramFilesPresent(const std::string& codeFolder, const std::string& pdsg);
    void Refresh();
};

// Deletes every row of an open recordset.
void DeleteAllRows(db::Recordset& rs);

class Form1 : public forms::Form {
  public:
    Form1(forms::UiHost& host, Setmend& app);
    forms::Label& Label1;
    forms::Label& Label2;
    forms::TextBox& Text1;
    forms::CommandButton& cmdRepair;
    forms::CommandButton& cmdCancel;

  private:
    void Form_Load();
    void Form_Resize();
    void Text1_Change();
    void Text1_GotFocus();
    Setmend& app_;
    bool activated_ = false;
};

}  // namespace m44::tools::setmend
