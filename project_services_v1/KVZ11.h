// The older project services library (KVZ11) for outside client programs: the project data
// server with its project commands and unit conversions. This is the library's one public
// header; a client links libKVZ11.so and includes nothing else of the suite.
#pragma once

#include <memory>
#include <optional>
#include <string>

#define KVZ11_API __attribute__((visibility("default")))

namespace kvz11 {

struct ProjectAccess;

enum eProjectReturnCode : long { RETURN_ERROR = 0, RETURN_OK = -1, RETURN_USER_CANCEL = -2 };

enum eProjectOperationMode : long {
    SELECT_MODE = 0,
    OPEN_MODE = 1,
    DELETE_MODE = 2,
    SAVE_MODE = 3,
    ARCHIVE_MODE = 4,
    EXPORT_PREV_MODE = 5,
    RETRIEVE_PREV_MODE = 6,
};

enum eDataStyle : int { NO_DATA = 0, PROJECT_SUPPORT = 2, TAG_SUPPORT = 4 };

enum UnitOfMeasure : int { nENGLISH = 0, nMETRIC = 1 };

// Kinds of conversion: each name gives the English unit, then the metric one after TO.
enum UnitCnv : int {
    NO_CONV = 0,
    FIRST_CNV = 1,
    SQFT_TO_SQM = 1,
    SQFTTON_TO_SQMKW = 2,
    EER_TO_COP = 3,
    KBTU_TO_MJ = 4,
    KWH_TO_MJ = 5,
    TONHR_TO_KWH = 6,
    KBTUSQFT_TO_MJSQM = 7,
    BTUSQFT_TO_KJSQM = 8,
    BTUCUFT_TO_KCALM3 = 9,
    BTUGAL_TO_KCALL = 10,
    CFM_TO_M3S = 11,
    CFM_TO_M3H = 12,
    CFM_TO_LPS = 13,
    GPM_TO_LPS = 14,
    CFMSQFT_TO_LSSQM = 15,
    CFMTON_TO_LSKW = 16,
    GPMTON_TO_LSKW = 17,
    INCH_TO_MM = 18,
    FT_TO_M = 19,
    LB_TO_KG = 20,
    LBSQFT_TO_KGSQM = 21,
    LBTONHR_TO_KGKWH = 22,
    LBCUFT_TO_KGM3 = 23,
    TONS_TO_KW = 24,
    BHP_TO_KW = 25,
    HP_TO_KW = 26,
    BTUHR_TO_W = 27,
    MBH_TO_KW = 28,
    KW_TO_KW = 29,
    WSQFT_TO_WSQM = 30,
    BTUHRSQFT_TO_WSQM = 31,
    MBHTON_TO_IKWKW = 32,
    KWTON_TO_IKWKW = 33,
    FTWG_TO_KPA = 34,
    INWG_TO_KPA = 35,
    PSI_TO_KPA = 36,
    BTULBF_TO_KJKGK = 37,
    F_TO_C = 38,
    R_TO_K = 39,
    F_TO_K = 40,
    BTUHRFTF_TO_WMK = 41,
    HRSQFTFBTU_TO_SQMW = 42,
    HRSQFTFBTU_TO_SQMKW = 43,
    BTUHRSQFTF_TO_WSQMK = 44,
    FTS_TO_MS = 45,
    FPM_TO_MS = 46,
    LBFTHR_TO_PAS = 47,
    CUFT_TO_M3 = 48,
    GAL_TO_L = 49,
    CFH_TO_M3H = 50,
    GPH_TO_LH = 51,
    PSIG_TO_KPA = 52,
    BTULB_TO_KJKG = 53,
    BHP_TO_BHP = 54,
    INWG_TO_PA = 55,
    KBTU_TO_KWH = 56,
    KWH_TO_KWH = 57,
    PSIA_TO_KPA = 58,
    KWHLB_TOKWHKG = 59,
    KBTULB_TO_KWHKG = 60,
    PCT_TO_PCT = 61,
    LAST_CNV = 61,
};

// One conversion between an English and a metric unit (read-only).
class KVZ11_API clsUnitConversion {
  public:
    long Index() const;
    // Metric units per English unit; also the entry's default value.
    double Constant() const;
    operator double() const { return Constant(); }
    std::string EnglishText() const;
    std::string MetricText() const;
    std::string Reference() const;

  private:
    friend class clsUnitConversions;
    explicit clsUnitConversion(const void* entry) : entry_(entry) {}
    const void* entry_;
};

// The server's conversion table, in the order of UnitCnv. Stored values are English.
class KVZ11_API clsUnitConversions {
  public:
    int CurrentUnitOfMeasure() const;
    void CurrentUnitOfMeasure(int value);
    long Count() const;
    // By position from 1 (a number, or a text holding a number), or by reference text
    // in any letter case; nothing when there is no such entry.
    std::optional<clsUnitConversion> Item(long position) const;
    std::optional<clsUnitConversion> Item(const std::string& positionOrReference) const;
    float ConvertUnitValue(float value, UnitCnv kind, int convertTo) const;
    // The unit caption of a kind: English (0) or metric (1).
    std::string Lemvor(UnitCnv kind, int unitName) const;
    float CnvToDevice(float englishValue, UnitCnv kind) const;
    float CnvFromDevice(float metricValue, UnitCnv kind) const;
    std::string UnitStr(UnitCnv kind) const;

  private:
    friend class clsProjectDataServer;
    explicit clsUnitConversions(void* table) : table_(table) {}
    void* table_;
};

// The current project as the server holds it; empty once the project is closed.
class KVZ11_API clsProject {
  public:
    bool IsNothing() const;
    std::string JobName() const;
    std::string JobPath() const;
    std::string WorkingJobPath() const;
    long JobID() const;
    std::string JobNumber() const;
    void JobNumber(const std::string& value);
    std::string ContactName() const;
    void ContactName(const std::string& value);
    std::string Notes() const;
    void Notes(const std::string& value);
    int ProjectUnitOfMeasure() const;
    void ProjectUnitOfMeasure(int value);
    bool ProjectDirty() const;

  private:
    friend struct ProjectAccess;
    std::shared_ptr<void> project_;
};

// Answers in place of a person at the screen. A client that runs no windows (a batch
// program, a test) hands the server one; without it the library shows its own dialogs and
// message boxes, which needs a running Qt application in the client.
class KVZ11_API IClientPrompts {
  public:
    virtual ~IClientPrompts();
    // A message box: `buttons` as the classic codes; returns the classic answer
    // (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int MsgBox(const std::string& text, int buttons, const std::string& title) = 0;
    // The name dialog: kind 1 project name, 2 folder name, 3 tag name. False is Cancel.
    virtual bool EnterName(int kind, const std::string& title, std::string& name) = 0;
    // The folder dialog in an eProjectOperationMode. False is Cancel.
    virtual bool ChooseFolder(int mode, const std::string& projectName, std::string& folder) = 0;
    // The project list in an eProjectOperationMode. False is Cancel.
    virtual bool SelectProject(int mode, std::string& projectName) = 0;
    // The properties editor: the client may change the project; False is Cancel.
    virtual bool EditProperties(clsProject& project) = 0;
    // The archive file box: `save` True names a new archive (`file` starts as the
    // project's name in `folder`), False picks one to retrieve. False is Cancel.
    virtual bool ChooseArchive(bool save, const std::string& folder, std::string& file);
    // The archive's contents before a retrieval, naming the archived project: True is
    // Retrieve, False Cancel.
    virtual bool ConfirmRetrieve(const std::string& archivedProjectName);
    // An input box (start-up asks for the user id this way): False is Cancel.
    virtual bool InputBox(const std::string& prompt, const std::string& title, std::string& text);
};

// The project data server: create one, call PDSInitialize once, run commands, and end
// with ExitProgram. Releasing the server saves nothing.
class KVZ11_API clsProjectDataServer {
  public:
    clsProjectDataServer();
    ~clsProjectDataServer();
    clsProjectDataServer(const clsProjectDataServer&) = delete;
    clsProjectDataServer& operator=(const clsProjectDataServer&) = delete;

    // Before PDSInitialize; the prompts must outlive the server.
    void SetClientPrompts(IClientPrompts* prompts);

    eProjectReturnCode PDSInitialize(const std::string& appPath, const std::string& appPdsg,
                                     const std::string& commandLine);
    eProjectReturnCode ProjectNew();
    eProjectReturnCode ProjectOpen(const std::string& jobName = {});
    eProjectReturnCode ProjectSave();
    eProjectReturnCode ProjectSaveAs();
    eProjectReturnCode ProjectProperties();
    eProjectReturnCode ProjectDelete(const std::string& jobName = {});
    eProjectReturnCode ProjectArchive();
    eProjectReturnCode ProjectRetrieve();
    eProjectReturnCode ProjectExportToPreviousVersion(const std::string& translatorExePath);
    eProjectReturnCode ProjectRetrieveFromPreviousVersion(const std::string& translatorExePath);
    eProjectReturnCode ProjectCount(long& count, const std::string& pdsg = {});
    eProjectReturnCode ExitProgram();
    // Test hooks: take the open project's lock of every installed program (False when
    // one is refused or no project is open; the locks taken stay until it closes); and an
    // empty search that always answers False.
    bool Test_LockAllApps();
    bool Test_Find(const std::string& sFileSpec = {}, long lFlags = 0);

    clsProject Project() const;
    clsUnitConversions UnitConversions() const;
    bool AppDirty() const;
    void AppDirty(bool value);
    std::string Pdsg() const;
    std::string AppName() const;
    std::string M44kPath() const;
    std::string VovizePath() const;
    std::string ConfigDb() const;
    std::string ProjectDb() const;
    std::string DLLFullVersion() const;
    // What start-up settled: the installation's brand (the configured one) and the logo
    // of the command line's brand, the user and the three-digit id naming the catalogue.
    std::string AppExePath() const;
    std::string AppVersion() const;
    int AppDataStyle() const;
    std::string TempPath() const;
    short Brand() const;
    bool gbExport() const;
    std::string CompanyLogo() const;
    std::string CompanyName() const;
    bool UserIdRequired() const;
    std::string NetUserID() const;
    std::string M44UserId() const;
    // Settings (-1 stored or found, 0 not): the catalogue's, per program or under "XXXYY"
    // for all; and the current project's, whose database path the setter must be given
    // (it copies the value into the descriptor's one [Config] section beside it).
    long SetConfigValue(const std::string& key, const std::string& value,
                        const std::string& pdsg = {});
    long GetConfigValue(const std::string& key, std::string& value,
                        const std::string& defaultValue = {}, const std::string& pdsg = {});
    long SetProjConfigValue(const std::string& projectDb, const std::string& key,
                            const std::string& value, const std::string& pdsg = {});
    long GetProjConfigValue(const std::string& key, std::string& value,
                            const std::string& defaultValue = {}, const std::string& pdsg = {});
    bool IsAppDataRegistered(const std::string& project, const std::string& pdsg = {});

    // Tags of a program with tag support (results as the classic codes: -1 done, -2
    // cancelled or refused, 0 failed). OpenTagData opens the project's tag database and
    // names the tag to start with (a new "Untitled" tag when there is none).
    bool OpenTagData(std::string& startTag);
    long NewTag(std::string& tagType, std::string& newTagName);
    long RenameTag(std::string& tagType, std::string& tagName, std::string& newTagName);
    long DeleteTag(std::string& tagType, std::string& tagName);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kvz11
