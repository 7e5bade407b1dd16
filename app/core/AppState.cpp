// The run state of the main program, its data-file paths and the small shared helpers.
#include "app/core/AppState.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/forms/Form.h"
#include "platform/forms/UiHost.h"
#include "platform/items/Categories.h"
#include "platform/items/IndexMarker.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/LinkTables.h"
#include "platform/items/RecordItem.h"
#include "platform/items/ResultFlags.h"
#include "platform/items/SaveFault.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/units/UnitConverter.h"
#include "platform/win/Help.h"
#include "platform/win/WinPath.h"
#include "project_services/dialogs/ProjectDialogs.h"

namespace m44::qzt {

std::int32_t CStopWatch::Elapsed() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start_)
                  .count();
    if (ms > INT32_MAX) Raise(errOverflow, "Overflow", "CStopWatch");
    return static_cast<std::int32_t>(ms);
}

AppState::AppState(forms::UiHost& h)
    : host(h), psState(std::make_unique<ps::LibraryState>(h)), input(h) {
    ps::InstallProjectDialogs(*psState);
    input.EnsureUnitCnv();
    input.indexTableName = [](int c) {
        const CategoryRow* r = FindCategory(c);
        return r ? std::string(r->indexTable) : std::string();
    };
}

AppState::~AppState() {
    // The server goes before the library state it runs on.
    g_obPDS.reset();
}

ps::clsProjectDataServer& AppState::PDS() const {
    if (!g_obPDS)
        Raise(errObjectVariableNotSet, "Object variable or With block variable not set", kAppTitle);
    return *g_obPDS;
}

namespace {
void MarkWorkingIndex(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    bool due = false;
    {
        auto d = db::OpenDatabase(path, false, true);
        due = !items::HasIndexMarker(*d) && items::HasAnIndexTable(*d);
        d->Close();
    }
    if (!due) return;
    auto d = db::OpenDatabase(path);
    try {
        items::MarkIndex(*d);
    } catch (...) {
        d->Close();
        throw;
    }
    d->Close();
}
}  // namespace

void BuildDataFilePaths(AppState& s) {
    std::string W, P;
    if (s.g_obPDS && s.g_obPDS->Project()) {
        W = s.g_obPDS->Project()->WorkingJobPath();
        P = s.g_obPDS->AppExePath();
    }
    // With no project open (before the first one opens at start-up, or when none could be
    // opened or made) every path still names a file: those of the installation's own work
    // and program folders. Nothing is made there; the next project change builds them again.
    if (W.empty()) {
        const std::string family = win::CombinePath(win::InstallRoot(), "QZT42");
        W = win::ResolveNoCase(win::CombinePath(family, "Work"));
        P = win::ResolveNoCase(win::CombinePath(family, "Code"));
    }
    auto D = [&s] { return s.g_obPDS ? s.g_obPDS->Pdsg() : std::string(kAppTitle); };
    auto in = [](const std::string& folder, const std::string& name) {
        return win::CombinePath(folder, name);
    };
    DataFilePaths& p = s.paths;
    p.g_szIndexDb = in(W, D() + "INX.MDB");
    p.g_szProgramDataDb = in(P, D() + "DAT.MDB");
    p.g_szCityWeatherDb = in(P, D() + "WTH.MDB");
    p.g_szRunErrorDb = in(P, "RPTERR42.MDB");
    p.g_szWeatherTableFile = in(P, "QZT32T03.RO");
    p.g_szFrameLib = in(P, D() + "FRA.RO");
    p.g_szInternalShadeLib = in(P, D() + "ISH.RO");
    p.g_szGlassLib = in(P, D() + "GLA.RO");
    p.g_szGapLib = in(P, D() + "GAP.RO");
    p.g_szWallLibIP = in(P, D() + "WLE.RO");
    p.g_szWallLibSI = in(P, D() + "WLM.RO");
    p.g_szRoofLibIP = in(P, D() + "RLE.RO");
    p.g_szRoofLibSI = in(P, D() + "RLM.RO");
    p.g_szMaterialLibIP = in(P, D() + "MLE.RO");
    p.g_szMaterialLibSI = in(P, D() + "MLM.RO");
    p.g_szChillerDefaultsLib = in(P, D() + "CHD.RO");
    p.g_szChillerTemplateLib = in(P, D() + "CT.RO");
    p.g_szSimWeatherFile = in(W, D() + "WTA.DAT");
    p.g_szHourlyWeatherFile = in(W, D() + "HW1.DAT");
    p.g_szDesignWeatherFile = in(W, D() + "WTD.DAT");
    p.g_szSpaceFile = in(W, D() + "SPC.DAT");
    p.g_szDoorFile = in(W, D() + "DOR.DAT");
    p.g_szShadeFile = in(W, D() + "SHD.DAT");
    p.g_szWindowFile = in(W, D() + "WIN.DAT");
    p.g_szRoofFile = in(W, D() + "ROF.DAT");
    p.g_szWallFile = in(W, D() + "WAL.DAT");
    p.g_szScheduleFile = in(W, D() + "SCH.DAT");
    p.g_szOutFlagFile = in(W, D() + "OUTL.DAT");
    p.g_szElectricRateFile = in(W, D() + "ERT.DAT");
    p.g_szFuelRateFile = in(W, D() + "FRT.DAT");
    p.g_szBoilerFile = in(W, D() + "BLR.DAT");
    p.g_szChillerFile = in(W, D() + "CHL.DAT");
    p.g_szTowerFile = in(W, D() + "TWR.DAT");
    p.g_szReportFile = in(W, D() + "RPT.DAT");
    p.g_szSystemFolder = W;
    p.g_szSystemFilePrefix = D() + "A";
    p.g_szSystemFirstFile = D() + "A00.DAT";
    p.g_szPlantFolder = W;
    p.g_szPlantFilePrefix = D() + "P";
    p.g_szPlantFirstFile = D() + "P00.DAT";
    p.g_szBuildingFolder = W;
    p.g_szBuildingFilePrefix = D() + "B";
    p.g_szBuildingFirstFile = D() + "B00.DAT";
    p.g_szProgramFolder = P;
    s.input.g_szIndexDb = p.g_szIndexDb;
    s.input.programFolder = P;
}

namespace {
// Runs one step of the open on the work copy; a failure is shown to the user, naming the step,
// the file and what becomes of the project, and the open goes on (each step below is a repair
// that leaves the file as it was when it fails). True when the step completed.
template <class Step>
bool RunOpenStep(AppState& s, const std::string& step, const std::string& file,
                 const std::string& outcome, Step&& run) {
    try {
        run();
        return true;
    } catch (const RuntimeError& e) {
        s.host.MsgBox("The project's " + step + " could not be completed on '" + file + "':\r\n" +
                          (e.Description().empty() ? e.what() : e.Description()) + "\r\n\r\n" +
                          outcome,
                      vbExclamation | vbOKOnly, kAppTitle);
        return false;
    }
}
}  // namespace

bool ReloadScheduleTypes(AppState& s) {
    // Without an index at its folder (no project, the default folders) the cache stays empty;
    // that is no fault. An index that is there but cannot be read is told: the editors' schedule
    // lists stay empty until the next open, and nothing of the project is changed.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.paths.g_szIndexDb, ec)) {
        try {
            app::GetScheduleType(s.input, 1, "", true);
        } catch (const RuntimeError&) {
        }
        return true;
    }
    return RunOpenStep(s, "reading of the schedule types", s.paths.g_szIndexDb,
                       "The schedule lists of the editors stay empty until the project is opened "
                       "again.",
                       [&s] { app::GetScheduleType(s.input, 1, "", true); });
}

bool ConvertLinkTables(AppState& s) {
    // The rows go in all or nothing: a project that cannot be converted is left as it was and
    // tried again at its next open (until then the run's checks name the missing links), so
    // the open goes on.
    return RunOpenStep(s, "conversion to link tables", s.paths.g_szIndexDb,
                       "The project is opened as it was; the conversion is tried again at its "
                       "next open.",
                       [&s] { EnsureProjectLinks(s); });
}

bool MarkProjectIndex(AppState& s) {
    // The working index gets the index's marker when it has none (a new project from an
    // earlier installation's template, a project saved by an earlier version): the next save
    // stores it, and from then on the open knows the project's index by it. An index that
    // cannot be written keeps being judged by its tables, so the open goes on.
    return RunOpenStep(s, "marking of its index", s.paths.g_szIndexDb,
                       "The project is opened as it was; its index is recognised by its tables "
                       "until the marker can be written.",
                       [&s] { MarkWorkingIndex(s.paths.g_szIndexDb); });
}

bool LeaveOutUnsavedItemsStep(AppState& s) {
    // The items go out in one transaction, rolled back when it fails: the index keeps listing
    // them as it did, nothing else is lost, and the open goes on (they are left out at the
    // next open that can write the index).
    return RunOpenStep(s, "leaving out of items never saved with it", s.paths.g_szIndexDb,
                       "The project is opened as it was; those items are still listed but have "
                       "no data.",
                       [&s] { LeaveOutUnsavedItems(s); });
}

items::SimulationInputRecords& OpenJudging::Inputs(AppState& s) {
    if (!inputs) {
        index = db::OpenDatabase(s.paths.g_szIndexDb);
        inputs =
            std::make_unique<items::SimulationInputRecords>(index, SimulationInputFilesOf(s.paths));
    }
    return *inputs;
}

OpenJudging::OpenJudging() = default;
OpenJudging::~OpenJudging() = default;

void OpenJudging::Close() {
    designKeys.clear();
    systems.clear();
    inputs.reset();
    if (index) index->Close();
    index.reset();
}

bool ResetSizingStep(AppState& s, OpenJudging* judging) {
    // Each reset only marks a system for calculation again (its results are missing or
    // unreadable anyway): a system not reset gets the report's own message, so the open goes
    // on.
    return RunOpenStep(s, "reset of air systems sized without results", s.paths.g_szIndexDb,
                       "Air systems whose design results are missing may report that their "
                       "results cannot be read; run their design again.",
                       [&s, judging] { ResetSizingWithoutResults(s, judging); });
}

bool ResetSimulationStep(AppState& s, OpenJudging* judging) {
    // Each reset only marks an item for simulation again: one not reset keeps its results
    // shown as current, as before the step, so the open goes on.
    return RunOpenStep(s, "reset of simulations not proved by their inputs", s.paths.g_szIndexDb,
                       "Simulation results of inputs changed outside the program may be shown "
                       "as current; run their simulation again.",
                       [&s, judging] { ResetSimulationsNotProved(s, judging); });
}

namespace {
// The identity of the folder the project was opened from; none held, an empty path.
items::ProvedFolder OpenedFolderOf(const AppState& s) {
    items::ProvedFolder f;
    if (!s.g_obPDS || !s.g_obPDS->Project()) return f;
    const win::HeldFolder& held = s.g_obPDS->Project()->OpenedFolder();
    if (!held.Held()) return f;
    f.device = held.Device();
    f.inode = held.Inode();
    f.realPath = held.RealPath();
    return f;
}

// Whether the work folder holds exactly the files copied into it, no more, no fewer; with
// `asCopied`, each of them still the very file its copy left (nothing wrote it since: not a
// step of the open, a retrieval nor anyone else).
bool WorkFolderHoldsTheCopies(const AppState& s, const items::CopiedFiles& copied, bool asCopied) {
    if (!s.g_obPDS || !s.g_obPDS->Project() || copied.empty()) return false;
    std::error_code ec;
    std::size_t n = 0;
    for (std::filesystem::directory_iterator it(s.g_obPDS->Project()->WorkingJobPath(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The lock file beside a copied database someone has open (a report shown since the
        // run before the open) holds no data.
        if (name.ends_with(db::kLockFileSuffix) &&
            copied.count(name.substr(0, name.size() - std::strlen(db::kLockFileSuffix))))
            continue;
        const auto c = copied.find(name);
        if (c == copied.end()) return false;
        if (asCopied && !(items::StampOfFile(it->path().string()) == c->second.work)) return false;
        ++n;
    }
    return !ec && n == copied.size();
}
}  // namespace

namespace {
// Whether the server's copies went from the work folder into the project folder (a save).
bool CopiedBySave(const items::CopiedFiles& copied) {
    return std::any_of(copied.begin(), copied.end(), [](const auto& f) { return f.second.saved; });
}

// The stamps of the work folder's files `copied` names, as they stand now.
std::map<std::string, items::KeptStamp> WorkStamps(const AppState& s,
                                                   const items::CopiedFiles& copied) {
    std::map<std::string, items::KeptStamp> out;
    for (const auto& [name, f] : copied)
        out[name] = items::StampOfFile(win::CombinePath(s.paths.g_szSystemFolder, name));
    return out;
}

// Whether the work folder's files stand as `judged` left them, the save's copies showing.
bool StandsAsJudged(const AppState::JudgedWork& judged, const items::CopiedFiles& copied) {
    return judged.files.size() == copied.size() &&
           std::equal(judged.files.begin(), judged.files.end(), copied.begin(),
                      [](const auto& j, const auto& c) {
                          return j.first == c.first && j.second.present &&
                                 j.second == c.second.work;
                      });
}
}  // namespace

void TakeProvedOpen(AppState& s, OpenJudging& judging) {
    judging.proved.reset();
    judging.carried = false;
    judging.copied.clear();
    if (!s.g_obPDS) return;
    judging.copied = s.g_obPDS->TakeCopiedFiles();
    const items::ProvedFolder folder = OpenedFolderOf(s);
    if (folder.realPath.empty() || !WorkFolderHoldsTheCopies(s, judging.copied, true)) return;
    if (CopiedBySave(judging.copied)) {
        // The save copied the work files as the last judging left them: what it found holds
        // of them still. A project file of an earlier record was replaced by the save.
        if (s.judgedWork && StandsAsJudged(*s.judgedWork, judging.copied)) {
            judging.proved = s.judgedWork->proves;
            judging.carried = true;
        }
        return;
    }
    std::optional<items::ProvedOpen> record = items::ReadProvedOpen(folder);
    if (record && items::ProvedOpenHolds(*record, folder, judging.copied))
        judging.proved = std::move(record);
}

void KeepProvedOpen(AppState& s, const OpenJudging& judging) {
    try {
        std::optional<items::ProvedOpen> record =
            items::ProvedOpenOf(OpenedFolderOf(s), judging.copied);
        if (!record || !WorkFolderHoldsTheCopies(s, judging.copied, false)) return;
        record->sealed = judging.proves.sealed;
        record->holding = judging.proves.holding;
        // The keys that read only work files still the very copies of the project files.
        record->keys = items::KeptInputs::Process().CarriedKeys(
            s.paths.g_szSystemFolder, [&](const std::string& name) {
                const auto c = judging.copied.find(name);
                return c != judging.copied.end() &&
                       items::StampOfFile(win::CombinePath(s.paths.g_szSystemFolder, name)) ==
                           c->second.work;
            });
        // The record taken is the record of these verdicts and keys already.
        if (judging.proved && !judging.carried && judging.proved->SameVerdicts(*record)) return;
        items::WriteProvedOpen(*record);
    } catch (const std::exception&) {
    }
}

namespace {
// The work copies the open just made are this program's own writes: their stamps are sure at
// once, as those of every file it writes, so what the open's judging keeps of them (a design
// result file's check) holds for the run after it, however soon after the copy the judging
// came (a stamp still within the clock's tick of a change by another program is judged again
// once the tick has passed). A copy something has written since is left to its stamp.
void KeepCopiesAsWritten(const AppState& s, const items::CopiedFiles& copied) {
    for (const auto& [name, f] : copied) {
        // A save's work files are the program's own, not copies it has just made.
        if (!f.work.present || f.saved) continue;
        const std::string path = win::CombinePath(s.paths.g_szSystemFolder, name);
        if (items::StampOfFile(path) == f.work)
            items::KeptInputs::Process().WroteWhole(path, f.work, {}, 0, {});
    }
}
}  // namespace

void BeginOpenJudging(AppState& s, OpenJudging& judging) {
    // What an earlier open proved of these files is taken while the work folder holds the
    // copies as they were made, before the steps repair anything.
    TakeProvedOpen(s, judging);
    s.judgedWork.reset();
    KeepCopiesAsWritten(s, judging.copied);
    // The keys an earlier process made of these very bytes, for the runs after the open; a
    // step that writes a file moves what read it.
    if (judging.proved && !judging.carried)
        items::KeptInputs::Process().TakeCarriedKeys(s.paths.g_szSystemFolder,
                                                     judging.proved->keys);
}

void CheckTakenVerdicts(AppState& s, OpenJudging& judging, int failed) {
    // The verdicts an earlier open reached on these very bytes hold when every step before
    // the judging did what it did then; those of the last judging of the work copy, while
    // the steps left the copy as it was (they repaired it before that judging).
    if (failed != 0 || (judging.carried && !WorkFolderHoldsTheCopies(s, judging.copied, true)))
        judging.proved.reset();
}

void EndOpenJudging(AppState& s, OpenJudging& judging, bool completed) {
    try {
        judging.Close();
    } catch (const std::exception&) {
    }
    // Only a judging that completed says what the files hold.
    if (!completed) return;
    KeepProvedOpen(s, judging);
    if (WorkFolderHoldsTheCopies(s, judging.copied, false))
        s.judgedWork = AppState::JudgedWork{WorkStamps(s, judging.copied), judging.proves};
}

int PrepareOpenedProject(AppState& s) {
    // The designs' and the simulations' judging read the same spaces, schedules, walls and
    // weather: once for both.
    OpenJudging judging;
    BeginOpenJudging(s, judging);
    int failed = 0;
    for (bool done : {ReloadScheduleTypes(s), ConvertLinkTables(s), MarkProjectIndex(s),
                      LeaveOutUnsavedItemsStep(s)})
        failed += done ? 0 : 1;
    CheckTakenVerdicts(s, judging, failed);
    for (bool done : {ResetSizingStep(s, &judging), ResetSimulationStep(s, &judging)})
        failed += done ? 0 : 1;
    EndOpenJudging(s, judging, failed == 0);
    return failed;
}

std::string DesignResultPath(AppState& s, std::int16_t index) {
    const std::string pdsg = s.g_obPDS ? s.g_obPDS->Pdsg() : std::string(kAppTitle);
    return win::CombinePath(s.paths.g_szSystemFolder,
                            items::DesignResultFileName(pdsg + "D", index));
}

namespace {
// The program's paths under the names of a run's record of its files, for the one list of
// what the designs and the simulations read (items::SimulationInputFilesOf).
struct PathsAsRunFiles {
    const DataFilePaths& p;
    const std::string& SpaceFileName() const { return p.g_szSpaceFile; }
    const std::string& ScheduleFileName() const { return p.g_szScheduleFile; }
    const std::string& WallFileName() const { return p.g_szWallFile; }
    const std::string& RoofFileName() const { return p.g_szRoofFile; }
    const std::string& WindowFileName() const { return p.g_szWindowFile; }
    const std::string& DoorFileName() const { return p.g_szDoorFile; }
    const std::string& ShadeFileName() const { return p.g_szShadeFile; }
    const std::string& DesWthFileName() const { return p.g_szDesignWeatherFile; }
    const std::string& SimWeatherFileName() const { return p.g_szSimWeatherFile; }
    const std::string& ChillerFileName() const { return p.g_szChillerFile; }
    const std::string& TowerFileName() const { return p.g_szTowerFile; }
    const std::string& BoilerFileName() const { return p.g_szBoilerFile; }
    const std::string& ElecRateFileName() const { return p.g_szElectricRateFile; }
    const std::string& FuelRateFileName() const { return p.g_szFuelRateFile; }
    // The air systems', plants' and buildings' own files are in the work folder.
    const std::string& WorkPath() const { return p.g_szSystemFolder; }
};
}  // namespace

items::DesignInputFiles DesignInputFilesOf(const DataFilePaths& p) {
    return items::DesignInputFilesOf(PathsAsRunFiles{p});
}

namespace {
// A sized system whose result file the open judges: loaded as stored (null when it cannot be
// loaded: it is left to its own load to report, its file taken as it is here).
struct Judged {
    std::int16_t index;
    std::string path;
    const items::AirSystemData* system;
};

// What the design result file is for its system as stored: of the size its zones and spaces
// imply (the file names nothing of its structure: a file cut short, or one of a system
// changed since, cannot be read) and sealed by this user's program for this system and the
// inputs it now has (bytes changed in place, a file without seal or made by anyone else, one
// calculated from other inputs prove nothing). The check is kept with the file's stamp: the
// run after the open takes it without passing over the file again. The key made is kept in
// `keys` for the simulations' judging.
items::DesignResultState JudgeResultFile(const Judged& j, items::DesignInputRecords& inputs,
                                         std::map<std::int16_t, items::DesignInputsKey>& keys) {
    if (!j.system) return items::DesignResultState::Sealed;
    items::DesignInputsKey key;
    try {
        key = inputs.KeyOf(*j.system);
    } catch (const std::exception&) {
        // Inputs that cannot be read are the run's to report; no file is shown to be theirs.
        return items::DesignResultState::OtherInputs;
    }
    keys[j.index] = key;
    return items::CheckedDesignResultFile(j.path, items::DesignResultFileBytes(*j.system), j.index,
                                          key);
}

// The verdict of an earlier open on the very bytes of system `j`'s design result file, when
// it found the file sealed: the system is not loaded, its key not made, its file not hashed;
// the key goes to the simulations' judging, and the check is kept for the run after the open.
bool TakeProvedDesign(OpenJudging& judging, const Judged& j) {
    if (!judging.proved) return false;
    const auto it = judging.proved->sealed.find(j.index);
    if (it == judging.proved->sealed.end()) return false;
    judging.designKeys[j.index] = it->second;
    judging.proves.sealed[j.index] = it->second;
    const auto copy = judging.copied.find(std::filesystem::path(j.path).filename().string());
    if (copy != judging.copied.end())
        items::KeepProvedDesignResultFile(j.path, copy->second.work, j.index, it->second);
    return true;
}

// Whether an earlier open on the very same bytes found the simulation of item `index` of
// `category` holding; this judging's verdict then, kept for the next.
bool TakeProvedHolding(OpenJudging& judging, int category, int index) {
    if (!judging.proved || !judging.proved->holding.count({category, index})) return false;
    judging.proves.holding.insert({category, index});
    return true;
}

// Air system `index` of the work copy loaded as the open's judging reads it (its general part
// and the key stored with its simulation results); null when it cannot be loaded.
std::unique_ptr<items::AirSystemData> LoadJudgedSystem(AppState& s,
                                                       const std::shared_ptr<db::Database>& d,
                                                       std::int16_t index) {
    auto sys = std::make_unique<items::AirSystemData>();
    sys->SetDatabase(d);
    sys->SetWorkFolder(s.paths.g_szSystemFolder);
    sys->SetFilePrefix(s.paths.g_szSystemFilePrefix);
    sys->SetLoadParts(items::aspGeneral | items::aspSimulationKey);
    if (!sys->Load(index)) sys.reset();
    return sys;
}
}  // namespace

int ResetSizingWithoutResults(AppState& s, OpenJudging* judging) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.paths.g_szIndexDb, ec)) return 0;
    OpenJudging own;
    OpenJudging& j = judging ? *judging : own;
    items::SimulationInputRecords& records = j.Inputs(s);
    const std::shared_ptr<db::Database> d = j.index;
    std::vector<std::int16_t> sized, lost;
    {
        // An index whose systems keep no sizing flags (a template from before them) lists none
        // as sized: there is nothing to reset.
        db::SqlStatement has(*d,
                             "SELECT count(*) FROM pragma_table_info('AirSystemIndex') WHERE "
                             "name COLLATE NOCASE IN ('bSized', 'bDesHasChanged')");
        if (has.Step() && has.Int(0) == 2) {
            // Only a design that is current is judged: a system changed since its design (a
            // space added) is calculated again at its next report whatever its file holds.
            db::SqlStatement q(*d,
                               "SELECT nIndex, bSized, bDesHasChanged FROM AirSystemIndex "
                               "WHERE bSized <> 0");
            auto flag = [&](int col) {
                return q.IsNull(col)     ? items::StoredFlag::Null
                       : q.Int(col) != 0 ? items::StoredFlag::True
                                         : items::StoredFlag::False;
            };
            while (q.Step())
                if (items::StateOf(flag(1), flag(2)) == items::StageState::Current)
                    sized.push_back(static_cast<std::int16_t>(q.Int(0)));
        }
    }
    std::vector<Judged> judged;
    std::vector<const items::AirSystemData*> systems;
    for (std::int16_t index : sized) {
        Judged judge{index, DesignResultPath(s, index), nullptr};
        if (!std::filesystem::is_regular_file(judge.path, ec)) {
            lost.push_back(index);
            continue;
        }
        if (TakeProvedDesign(j, judge)) continue;
        if (auto sys = LoadJudgedSystem(s, d, index)) {
            judge.system = sys.get();
            systems.push_back(sys.get());
            j.systems[index] = std::move(sys);
        }
        judged.push_back(judge);
    }
    // The items every design reads, each file read once for all the systems.
    items::DesignInputRecords& inputs = records.Design();
    try {
        // None to judge (every verdict taken): nothing to read.
        if (!systems.empty()) inputs.Read(systems);
    } catch (const std::exception&) {
        // Each system's key then reads what it can, and one that cannot is due.
    }
    std::string damaged;
    bool elsewhere = false;
    std::vector<std::int16_t> otherInputs;
    for (const Judged& judge : judged) {
        const std::int16_t index = judge.index;
        const std::string name = judge.system ? judge.system->Name() : std::string();
        switch (JudgeResultFile(judge, inputs, j.designKeys)) {
            case items::DesignResultState::Sealed:
                if (const auto key = j.designKeys.find(index); key != j.designKeys.end())
                    j.proves.sealed[index] = key->second;
                break;
            // Results of other inputs (another save's, another project's) are like results of
            // an edit since: the system is due, and its run's checks see its inputs.
            case items::DesignResultState::OtherInputs:
                lost.push_back(index);
                otherInputs.push_back(index);
                break;
            case items::DesignResultState::MadeElsewhere:
                lost.push_back(index);
                elsewhere = true;
                break;
            // This computer's results under the key the start set aside (and told of): the
            // user was told once, there; they are calculated again without a word.
            case items::DesignResultState::SetAsideKey:
                lost.push_back(index);
                break;
            case items::DesignResultState::Unsealed:
            case items::DesignResultState::Damaged:
                lost.push_back(index);
                damaged += "\r\n" + (name.empty() ? std::to_string(index) : name);
                break;
        }
    }
    for (std::int16_t index : lost)
        d->Execute("UPDATE AirSystemIndex SET bSized = 0 WHERE nIndex = ?",
                   {db::Value(static_cast<long>(index))}, db::dbFailOnError);
    // What was sized or simulated from a system whose inputs are not those its results were
    // calculated from (an item file written outside the program) holds results of those
    // other inputs too: the plants and buildings that use the system are due, as after an
    // edit of it.
    for (std::int16_t index : otherInputs)
        items::MarkDependentsChanged(*d, items::Category(items::catAirSystem), index,
                                     items::LinkMark::Design);
    if (!judging) own.Close();
    // Results this program cannot prove its own on this computer are no loss of work: the
    // next run calculates them again. Said once for the project, not for each system.
    if (elsewhere)
        s.host.MsgBox(
            "The design results in this project were calculated on another computer. They "
            "will be calculated again on this computer at the next report that needs them.",
            vbInformation | vbOKOnly, kAppTitle);
    // A damaged result is no loss of work either: the next design run calculates it again.
    if (!damaged.empty())
        s.host.MsgBox(
            "The design results of the following air systems could not be read and "
            "will be calculated again at their next design report:" +
                damaged,
            vbExclamation | vbOKOnly, kAppTitle);
    return static_cast<int>(lost.size());
}

items::SimulationInputFiles SimulationInputFilesOf(const DataFilePaths& p) {
    // The item files' prefix without its kind's letter ("QZT42A": "QZT42").
    std::string prefix = p.g_szSystemFilePrefix;
    if (!prefix.empty()) prefix.pop_back();
    return items::SimulationInputFilesOf(PathsAsRunFiles{p}, prefix);
}

namespace {
// The items of `table` whose row calls their simulation current.
std::vector<std::int16_t> SimulationsCurrent(db::Database& d, const items::ResultKind& kind,
                                             const char* table) {
    std::vector<std::int16_t> out;
    const items::ResultStage& sim = kind.simulation;
    {
        db::SqlStatement has(d, std::string("SELECT count(*) FROM pragma_table_info('") + table +
                                    "') WHERE name COLLATE NOCASE IN ('" + sim.doneField + "', '" +
                                    sim.changedField + "')");
        if (!has.Step() || has.Int(0) != 2) return out;
    }
    db::SqlStatement q(d, std::string("SELECT nIndex, ") + sim.doneField + ", " + sim.changedField +
                              " FROM " + table + " WHERE " + sim.doneField + " <> 0");
    auto flag = [&](int col) {
        return q.IsNull(col)     ? items::StoredFlag::Null
               : q.Int(col) != 0 ? items::StoredFlag::True
                                 : items::StoredFlag::False;
    };
    while (q.Step())
        if (items::StateOf(flag(1), flag(2)) == items::StageState::Current)
            out.push_back(static_cast<std::int16_t>(q.Int(0)));
    return out;
}

// Marks the simulation of item `index` of `category` due, and what uses its results.
void MarkSimulationDue(db::Database& d, int category, std::int16_t index) {
    const items::CategoryInfo& cat = items::Category(category);
    d.Execute(std::string("UPDATE ") + cat.indexTable + " SET " +
                  items::FindResultKind(category)->simulation.changedField +
                  " = 1 WHERE nIndex = ?",
              {db::Value(static_cast<long>(index))}, db::dbFailOnError);
    items::MarkDependentsChanged(d, cat, index, items::LinkMark::Simulation);
}
}  // namespace

namespace {
// The plants or buildings (`T`) whose row calls their simulation current and whose stored key
// is not the key of their inputs now, marked due with what uses them; how many.
template <class T>
int ResetOwnKind(OpenJudging& j, int category, const char* table, const std::string& folder,
                 const std::string& prefix, long parts) {
    const std::shared_ptr<db::Database>& d = j.index;
    items::SimulationInputRecords& inputs = *j.inputs;
    std::vector<std::int16_t> due;
    for (const std::int16_t index :
         SimulationsCurrent(*d, *items::FindResultKind(category), table)) {
        if (TakeProvedHolding(j, category, index)) continue;
        T item;
        item.SetDatabase(d);
        item.SetWorkFolder(folder);
        item.SetFilePrefix(prefix);
        // One that cannot be loaded is left to its own load to report.
        if (!item.Load(parts, index)) continue;
        if (!inputs.ResultsHold(item))
            due.push_back(index);
        else
            j.proves.holding.insert({category, index});
    }
    for (const std::int16_t index : due) MarkSimulationDue(*d, category, index);
    return static_cast<int>(due.size());
}
}  // namespace

int ResetSimulationsNotProved(AppState& s, OpenJudging* judging) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.paths.g_szIndexDb, ec)) return 0;
    OpenJudging own;
    OpenJudging& j = judging ? *judging : own;
    items::SimulationInputRecords& inputs = j.Inputs(s);
    const std::shared_ptr<db::Database> d = j.index;
    int marked = 0;
    // The air systems first: a system found due makes the plants and buildings that use it
    // due, which are then not judged.
    // A system the designs' judging loaded is taken as it loaded it: that step writes the
    // index's flags alone, never a system's record.
    std::vector<const items::AirSystemData*> loaded;
    for (const std::int16_t index :
         SimulationsCurrent(*d, *items::FindResultKind(items::catAirSystem), "AirSystemIndex")) {
        if (TakeProvedHolding(j, items::catAirSystem, index)) continue;
        std::unique_ptr<items::AirSystemData>& sys = j.systems[index];
        if (!sys) sys = LoadJudgedSystem(s, d, index);
        // One that cannot be loaded is left to its own load to report.
        if (sys) loaded.push_back(sys.get());
    }
    try {
        if (!loaded.empty()) inputs.Read(loaded);  // each item file once for every system
    } catch (const std::exception&) {
        // Each system's key then reads what it can, and one that cannot is due.
    }
    std::vector<std::int16_t> due;
    for (const items::AirSystemData* sys : loaded) {
        const auto key = j.designKeys.find(static_cast<std::int16_t>(sys->Index()));
        const bool holds = key != j.designKeys.end() ? inputs.ResultsHold(*sys, key->second)
                                                     : inputs.ResultsHold(*sys);
        if (!holds)
            due.push_back(static_cast<std::int16_t>(sys->Index()));
        else
            j.proves.holding.insert({items::catAirSystem, sys->Index()});
    }
    for (const std::int16_t index : due) MarkSimulationDue(*d, items::catAirSystem, index);
    marked += static_cast<int>(due.size());
    // Then the plants, whose keys hold the keys stored with their systems' results, and the
    // buildings, whose keys hold those of their plants and systems: each of those still
    // current after the marks above.
    marked +=
        ResetOwnKind<items::PlantObject>(j, items::catPlant, "PlantIndex", s.paths.g_szPlantFolder,
                                         s.paths.g_szPlantFilePrefix, items::ppGeneral);
    marked += ResetOwnKind<items::BuildingObject>(
        j, items::catBuilding, "BuildingIndex", s.paths.g_szBuildingFolder,
        s.paths.g_szBuildingFilePrefix, items::bpGeneral | items::bpData);
    if (!judging) own.Close();
    return marked;
}

int LeaveOutUnsavedItems(AppState& s) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.paths.g_szIndexDb, ec)) return 0;
    struct Kind {
        int category;
        const std::string& folder;
        const std::string& prefix;
    };
    const DataFilePaths& p = s.paths;
    const Kind kinds[] = {{items::catAirSystem, p.g_szSystemFolder, p.g_szSystemFilePrefix},
                          {items::catPlant, p.g_szPlantFolder, p.g_szPlantFilePrefix},
                          {items::catBuilding, p.g_szBuildingFolder, p.g_szBuildingFilePrefix}};
    struct Gone {
        const items::CategoryInfo* cat;
        long index;
        std::string name;
    };
    std::vector<Gone> gone;
    auto d = db::OpenDatabase(s.paths.g_szIndexDb);
    for (const Kind& k : kinds) {
        const items::CategoryInfo& cat = items::Category(k.category);
        {
            db::SqlStatement has(*d,
                                 "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                 "name = ? COLLATE NOCASE");
            has.Bind(1, db::Value(std::string(cat.indexTable)));
            if (!has.Step()) continue;
        }
        db::SqlStatement q(*d, std::string("SELECT nIndex, szName FROM \"") + cat.indexTable +
                                   "\" WHERE nIndex >= 100 AND nIndex <= ?");
        q.Bind(1, db::Value(static_cast<long>(items::kMaxPerItemFileIndex)));
        while (q.Step()) {
            const long n = static_cast<long>(q.Int(0));
            const std::string file =
                win::CombinePath(k.folder, items::PerItemFileName(k.prefix, static_cast<int>(n)));
            if (!std::filesystem::is_regular_file(file, ec)) gone.push_back({&cat, n, q.Text(1)});
        }
    }
    if (gone.empty()) {
        d->Close();
        return 0;
    }
    // Out of the work copy of the index, all at once: what used them is marked changed, as a
    // delete marks it, and no link names them any more.
    try {
        d->BeginTrans();
        const bool links = items::HasLinkTables(*d);
        for (const Gone& g : gone) {
            if (links) {
                items::MarkDependentsChanged(*d, *g.cat, g.index);
                items::DeleteLinks(*d, g.cat->category, g.index);
            }
            d->Execute(std::string("DELETE FROM \"") + g.cat->indexTable + "\" WHERE nIndex = ?",
                       {db::Value(g.index)}, db::dbFailOnError);
        }
        d->CommitTrans();
    } catch (...) {
        try {
            d->Rollback();
        } catch (...) {
        }
        d->Close();
        throw;
    }
    d->Close();
    std::string names;
    for (const Gone& g : gone)
        names += "\r\n" + RTrim(g.name) + " (" + std::to_string(g.index) + ")";
    s.host.MsgBox(
        "The data of the following items was never saved with the project (an earlier "
        "version did not keep the files of items numbered 100 and above).  The project "
        "is opened without them; save it to keep it so:" +
            names,
        vbExclamation | vbOKOnly, kAppTitle);
    if (s.g_obPDS) s.g_obPDS->AppDirty(true);
    return static_cast<int>(gone.size());
}

int ShowErrorReport(forms::UiHost& host, const ErrObject& err, const std::string& context,
                    const std::string& library, const std::string& module,
                    const std::string& method) {
    const std::string nl = "\r\n";
    std::string text = "The following error condition occurred:" + nl + context + nl + nl +
                       "Error Details: " + nl + "Number: " + std::to_string(err.Number) + nl +
                       "Description: " + err.Description + nl + nl + "Error Source Details:" + nl +
                       "Library: " + library + nl + "Module: " + module + nl + "Method: " + method;
    return host.MsgBox(text, vbExclamation | vbOKOnly | vbMsgBoxHelpButton, kAppTitle);
}

int ShowSaveErrorReport(forms::UiHost& host, const ErrorEventArgs& e, const std::string& context) {
    ErrObject err;
    err.Number = e.Number;
    err.Description = e.Description;
    std::string shown = context;
    if (e.Number != items::errItemNameConflict) shown = shown.substr(0, shown.find("\r\n"));
    return ShowErrorReport(host, err, shown, e.Library, e.ClassName, e.Method);
}

void ShowFeatureUnavailable(forms::UiHost& host) {
    host.MsgBox("This feature is either unavailable or it has been disabled.",
                vbInformation | vbOKOnly, kAppTitle);
}

void ShowNotAvailable(forms::UiHost& host, const std::string& what) {
    host.MsgBox("The " + what + " is not available in this version.", vbInformation | vbOKOnly,
                kAppTitle);
}

void ShowHelp(AppState& s, unsigned long context) {
    const std::string& file = s.host.App().HelpFile;
    auto status = win::WinHelp(file, context == 0 ? win::HELP_FINDER : win::HELP_CONTEXT, context,
                               s.openHelpPage);
    // The help pages are HTML pages beside the program; the old help file's name means
    // nothing to the user.
    if (status == win::HelpStatus::NotAvailable)
        s.host.MsgBox("Help is not available: help is not installed.", vbOKOnly);
    else if (status != win::HelpStatus::Shown)
        s.host.MsgBox("Help is not available: the help page could not be opened.", vbOKOnly);
}

void FillMonthAbbreviations(AppState& s) {
    std::copy(std::begin(kMonthAbbreviations), std::end(kMonthAbbreviations),
              s.g_szMonthAbbr.begin());
}

void RegisterDerivedUnits(AppState& s) {
    UnitConverter& cnv = s.input.EnsureUnitCnv();
    cnv.UnitSystem(s.input.UnitCaption().UnitType());
    cnv.ConversionOption(0);
    struct Row {
        std::int32_t* code;
        const char* ip;
        const char* si;
        int base;  // unit code whose SI factor it takes; 0: factor 1; -1: the fixed factor
        double factor;
        const char* name;
    };
    const Row rows[] = {
        {&s.g_nUnitHeatPerPerson, "BTU/hr/person", "W/person", 27, 0, ""},
        {&s.g_nUnitAreaPerPerson, "ft\xC2\xB2/person", "m\xC2\xB2/person", 1, 0, ""},
        {&s.g_nUnitAirflowPerPerson, "CFM/person", "L/s/person", 13, 0, ""},
        {&s.g_nUnitACH, "ACH", "ACH", 0, 0, ""},
        // A ratio of two masses has no unit to convert: lb/lb and kg/kg are the same number.
        {&s.g_nUnitMassRatio, "lb/lb", "kg/kg", 0, 0, ""},
        {&s.g_nUnitMassFlow, "lb/hr", "kg/hr", 20, 0, ""},
        // The pound of unit code 20: 0.45359237 kg exactly (a rounded 1 / 2.204671 is off
        // in the fifth digit).
        {&s.g_nUnitMassPerKWh, "lb/kWh", "kg/kWh", 20, 0, "LBKWH_TO_KGKWH"},
        {&s.g_nUnitSteamEnthalpy, "BTU/lb", "kJ/kg", -1, 2.326, "BTULB_KJKG_STEAM"},
    };
    for (const Row& r : rows) {
        double f = r.base < 0 ? r.factor : (r.base == 0 ? 1.0 : cnv.UnitFactor(1.0, r.base, 1));
        cnv.AddUnit(f, r.ip, r.si, r.name, *r.code);
    }
}

std::string KindOfPrefix(const std::string& prefix) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"Weat", "weather editor"},      {"Spac", "space editor"},
        {"Door", "door editor"},         {"Shad", "shading geometry editor"},
        {"Wind", "window editor"},       {"Roof", "roof editor"},
        {"Wall", "wall editor"},         {"Sche", "schedule editor"},
        {"Syst", "air system editor"},   {"Plan", "plant editor"},
        {"Buil", "building editor"},     {"Elec", "utility rate editor"},
        {"Fuel", "utility rate editor"}, {"Boil", "boiler editor"},
        {"Chil", "chiller editor"},      {"ClgT", "cooling tower editor"},
    };
    for (const auto& [p, k] : kinds)
        if (prefix == p) return k;
    return {};
}

}  // namespace m44::qzt
