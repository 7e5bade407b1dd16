// The state of one run of the main program: what the classic program kept in module
// globals (g_obPDS, g_szIndexDb, g_bEventsEnabled ...) as members of one object, which
// a test builds fresh.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/core/IMainWindow.h"
#include "app/core/Plugins.h"
#include "app/input/InputServices.h"
#include "platform/items/ProvedOpen.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/runtime/Event.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"

namespace m44 {
struct ErrObject;
}

namespace m44::db {
class Database;
}

namespace m44::qzt {

inline constexpr const char* kAppTitle = "QZT42";
// The caption suffix while the energy-analysis features are off.
inline constexpr const char* kDesignOnlySuffix = " Design";

// Paths of every project and program data file, rebuilt on every project change.
struct DataFilePaths {
    std::string g_szIndexDb, g_szProgramDataDb, g_szCityWeatherDb, g_szRunErrorDb,
        g_szWeatherTableFile, g_szFrameLib, g_szInternalShadeLib, g_szGlassLib, g_szGapLib,
        g_szWallLibIP, g_szWallLibSI, g_szRoofLibIP, g_szRoofLibSI, g_szMaterialLibIP,
        g_szMaterialLibSI, g_szChillerDefaultsLib, g_szChillerTemplateLib, g_szSimWeatherFile,
        g_szHourlyWeatherFile, g_szDesignWeatherFile, g_szSpaceFile, g_szDoorFile, g_szShadeFile,
        g_szWindowFile, g_szRoofFile, g_szWallFile, g_szScheduleFile, g_szOutFlagFile,
        g_szElectricRateFile, g_szFuelRateFile, g_szBoilerFile, g_szChillerFile, g_szTowerFile,
        g_szReportFile, g_szSystemFolder, g_szSystemFilePrefix, g_szSystemFirstFile,
        g_szPlantFolder, g_szPlantFilePrefix, g_szPlantFirstFile, g_szBuildingFolder,
        g_szBuildingFilePrefix, g_szBuildingFirstFile, g_szProgramFolder;
};

// Milliseconds since creation or the last Reset.
class CStopWatch {
  public:
    CStopWatch() { Reset(); }
    // Raises overflow (6) when the count no longer fits 32 bits.
    std::int32_t Elapsed() const;
    void Reset() { start_ = std::chrono::steady_clock::now(); }
    std::int32_t MinimumResolution() const { return 1; }
    std::int32_t MaximumResolution() const { return 1000000; }

  private:
    std::chrono::steady_clock::time_point start_;
};

struct AppState {
    explicit AppState(forms::UiHost& host);
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    forms::UiHost& host;
    // The project services' library state and the project data server (null until
    // InitializeProgram creates it, null again after the main window unloads).
    std::unique_ptr<ps::LibraryState> psState;
    std::unique_ptr<ps::clsProjectDataServer> g_obPDS;
    // Unit converter, unit captions, text validator and g_bEventsEnabled.
    app::InputServices input;
    DataFilePaths paths;
    CStopWatch g_obStopWatch;
    std::string g_szCaptionSuffix;
    std::array<std::string, 12> g_szMonthAbbr;
    std::int32_t g_nUnitHeatPerPerson = 0, g_nUnitAreaPerPerson = 0, g_nUnitAirflowPerPerson = 0,
                 g_nUnitACH = 0, g_nUnitMassRatio = 0, g_nUnitMassFlow = 0, g_nUnitMassPerKWh = 0,
                 g_nUnitSteamEnthalpy = 0;
    Plugins plugins;
    // The report driver of the last report run: it lives on (with the report it shows)
    // until the next run replaces it or the main window unloads.
    std::unique_ptr<IReportDriver> reportDriver;
    // Opens a help page (the desktop's browser by default); tests record instead.
    std::function<bool(const std::string&)> openHelpPage;
    // The installation's program folder ($M44K_ROOT/QZT42/Code) and the command line.
    std::string programFolder;
    std::string commandLine;
    // Folder of the per-user settings (the registry's stand-in); empty: $XDG_CONFIG_HOME.
    std::string configHome;
    // The version shown when no version file says otherwise.
    int versionMajor = 4, versionMinor = 20;
    // The main window while it exists.
    IMainWindow* mainForm = nullptr;
    // The options dialog while it is open (a fresh one for every opening).
    std::unique_ptr<forms::Form> optionsDialog;
    forms::Form* mainWindow = nullptr;
    // The main window's QZTMode: -1 energy-analysis features on, 0 off.
    int QZTMode = -1;
    // The work copy's files as the last judging of it that completed left them (their
    // stamps, by name), with what it found: a save after which the work copy still stands so
    // takes those verdicts without judging again (PrepareOpenedProject).
    struct JudgedWork {
        std::map<std::string, items::KeptStamp> files;
        items::ProvedOpen proves;
    };
    std::optional<JudgedWork> judgedWork;

    ps::clsProjectDataServer& PDS() const;
    bool EventsEnabled() const { return input.g_bEventsEnabled; }
};

// Fills every path of DataFilePaths from the current project (or the default folders when
// none is open). It only builds the paths: what an open does to the project is
// PrepareOpenedProject's.
void BuildDataFilePaths(AppState& s);

// The steps every project change (new, open, save, retrieve) runs on the work copy once its
// paths are built, each under its own name. A step that fails shows the user a message naming
// the step and the file; every one of them is a repair that leaves the file as it was when it
// fails, so the open goes on. Each returns true when it completed.
// Reloads the schedule types the editors list.
bool ReloadScheduleTypes(AppState& s);
// Gives a project from before the link tables its links (all or nothing).
bool ConvertLinkTables(AppState& s);
// Writes the index marker into a working index that has none.
bool MarkProjectIndex(AppState& s);
// LeaveOutUnsavedItems, its failure shown.
bool LeaveOutUnsavedItemsStep(AppState& s);
// The project index and the stored records that the open's judging of design result files and
// of simulation results read, shared by those steps so that each item file is read once for
// both (made by the first step that needs them; PrepareOpenedProject closes them).
struct OpenJudging {
    OpenJudging();
    ~OpenJudging();
    std::shared_ptr<db::Database> index;
    std::unique_ptr<items::SimulationInputRecords> inputs;
    // The air systems the designs' judging loaded (with the key stored with their simulation
    // results) and the design key it made of each: the simulations' judging takes them as they
    // are, so that a system is loaded once and its design key made once for both.
    std::map<std::int16_t, std::unique_ptr<items::AirSystemData>> systems;
    std::map<std::int16_t, items::DesignInputsKey> designKeys;
    // What an earlier open proved of these very project files (TakeProvedOpen): its verdicts
    // are taken, each without loading, keying or hashing what it judged; none, everything is
    // judged. `copied` the files this open copied, with their stamps.
    std::optional<items::ProvedOpen> proved;
    items::CopiedFiles copied;
    // `proved` is the last judging's of the work copy as it still stands (a save), not a
    // record of the project files this open copied.
    bool carried = false;
    // What this judging found: every design result file sealed, every simulation holding.
    items::ProvedOpen proves;
    // The index and records of `s`'s work copy, opened on first use.
    items::SimulationInputRecords& Inputs(AppState& s);
    void Close();
};
// Takes the stamps of the files the server's open just copied into the work folder and, when
// an earlier open's record (items::ProvedOpen) names exactly those files at those very
// stamps and the work folder holds those copies, no other file and none written since, its
// verdicts into `judging`. Nothing is said either way. Called before the steps above: a step
// repairs the work copy (the index's marker written) exactly as it did at the open that proved
// it; a step that fails leaves none of the verdicts taken. After a save (the server's copies
// went from the work folder), the verdicts are those of the last judging of the work copy
// while every file of it still stands as that judging left it (AppState::judgedWork).
void TakeProvedOpen(AppState& s, OpenJudging& judging);
// Keeps what `judging` found, with the stamps of the files copied, for the next open of the
// same project files; nothing when the copies prove nothing or nothing changed. Never raises.
void KeepProvedOpen(AppState& s, const OpenJudging& judging);
// The judging's three parts around the steps, as PrepareOpenedProject runs them. Before the
// steps: TakeProvedOpen, the open's copies entered as this program's own writes, and the keys
// an earlier process made of the same bytes kept (items::KeptInputs::TakeCarriedKeys).
void BeginOpenJudging(AppState& s, OpenJudging& judging);
// After the steps (`failed` of them failed): the verdicts taken, unless they still hold.
void CheckTakenVerdicts(AppState& s, OpenJudging& judging, int failed);
// After the judging's steps: its index and records closed and, when it `completed`, what it
// found kept (KeepProvedOpen, AppState::judgedWork).
void EndOpenJudging(AppState& s, OpenJudging& judging, bool completed);
// ResetSizingWithoutResults, its failure shown.
bool ResetSizingStep(AppState& s, OpenJudging* judging = nullptr);
// ResetSimulationsNotProved, its failure shown.
bool ResetSimulationStep(AppState& s, OpenJudging* judging = nullptr);
// All of the steps above, in order; how many failed.
int PrepareOpenedProject(AppState& s);

// The work folder's design result file of air system `index`.
std::string DesignResultPath(AppState& s, std::int16_t index);
// The work folder's item files a design of an air system reads.
items::DesignInputFiles DesignInputFilesOf(const DataFilePaths& paths);
// Air systems listed as sized whose design result file is not in the work folder (a project
// saved before those files were kept with it, or one whose file was lost) become "Not Sized",
// so that the next run sizes them again instead of a report failing on the missing file. A
// result file not sealed for the system and its inputs as stored is reset alike: one of
// other inputs (another save's, another project's) without a word, as an edit would; one
// sealed on another computer with one word for the project; one damaged (of another size,
// cut short, unsealed) naming the systems to be calculated again. Returns how many were
// reset.
// With `judging`, its index and records serve (and stay open).
int ResetSizingWithoutResults(AppState& s, OpenJudging* judging = nullptr);
// The work folder's item files the simulations read.
items::SimulationInputFiles SimulationInputFilesOf(const DataFilePaths& paths);
// Air systems whose row calls their simulation current, but whose stored results do not
// prove it (their inputs' key, stored with them, is not the key of their inputs as the item
// files now hold them: an item file edited, put back from a backup or copied in from another
// project outside the program, or results of an earlier version that stored no key) are
// marked for simulation again, and what uses their results (the plants and buildings) with
// them, as an edit of them would. Nothing is said: no work is lost, and the next run
// simulates them again. Returns how many were marked. With `judging`, its index and records
// serve (and stay open).
int ResetSimulationsNotProved(AppState& s, OpenJudging* judging = nullptr);
// Air systems, plants and buildings numbered 100 and above that the work folder's index lists
// without their file (a project saved by an earlier version, which named those files outside
// the project's file list, so that their data never reached the project) are taken out of the
// index, with their links, the user told which; what used them is marked changed. Returns how
// many.
int LeaveOutUnsavedItems(AppState& s);

// The common error report box for the error events of the item data objects.
int ShowErrorReport(forms::UiHost& host, const ErrObject& err, const std::string& context,
                    const std::string& library, const std::string& module,
                    const std::string& method);
// The error report box of an item save that failed: the editor's `context` names a name
// conflict as the likely cause on its lines after the first. Those lines are shown only when
// the save failed for that reason; for any other (a full disk, a locked or damaged file) the
// box shows the first line ("Could not save the Chiller.") and the error's own number and
// description, so that the user is not sent to rename the item.
int ShowSaveErrorReport(forms::UiHost& host, const ErrorEventArgs& e, const std::string& context);
// The message of a command this build does not offer.
void ShowFeatureUnavailable(forms::UiHost& host);
// "The <kind> is not available in this version." for a subsystem not built yet.
void ShowNotAvailable(forms::UiHost& host, const std::string& what);
// Opens the program's help file at a context (0: the contents); a help file without
// pages says so in a plain box.
void ShowHelp(AppState& s, unsigned long context);
void FillMonthAbbreviations(AppState& s);
void RegisterDerivedUnits(AppState& s);

}  // namespace m44::qzt
