// The translator's run: entry sequence, command line, settings, folder checks, progress,
// the chain of category steps and the staging copy that makes the run all or nothing.
#include "tools/translator/Translator.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/forms/Forms.h"
#include "platform/items/DatabaseManager.h"
#include "platform/profile/SettingsStore.h"
#include "platform/win/FileGuard.h"
#include "platform/win/OwnFolder.h"
#include "platform/win/WinPath.h"
#include "tools/translator/CheckNames.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/StepSupport.h"
#include "tools/translator/frmStatus.h"

namespace fs = std::filesystem;

namespace m44::translator {

using namespace steps;

Translator::Translator(forms::UiHost& host, profile::SettingsStore& settings,
                       std::string commandLine)
    : host_(host), settings_(settings), commandLine_(std::move(commandLine)) {}

Translator::~Translator() { DropStaging(); }

void Translator::SetSaveFaultHook(int step, items::SaveFaultHook hook) {
    hooks_.at(static_cast<size_t>(step)) = std::move(hook);
}
void Translator::ReplaceStep(int step, std::function<std::int16_t()> body) {
    replaced_.at(static_cast<size_t>(step)) = std::move(body);
}
items::SaveFaultHook Translator::HookFor(int step) const {
    return hooks_[static_cast<size_t>(step)];
}

void Translator::SetTitle(const std::string& caption) {
    if (!status_) return;
    status_->lblTitle().Caption(caption);
    status_->lblTitle().Refresh();
}

void Translator::Advance() {
    if (!status_) return;
    auto& bar = status_->pbProgBar();
    bar.Value(bar.Value() + 1);
}

void Translator::ShowError(const std::string& prompt, int buttons, const std::string& title,
                           const std::string& suffix) {
    host_.Screen().SetMousePointer(forms::vbDefault);
    std::string detail;
    if (err_.Number > 0) detail = "Error " + std::to_string(err_.Number) + " - " + err_.Description;
    std::string text;
    if (!prompt.empty() && !detail.empty())
        text = prompt + "\r\n\r\n" + detail;
    else if (!detail.empty())
        text = detail;
    else
        text = prompt;
    if (!suffix.empty()) text += suffix;
    if (text.empty()) return;
    host_.MsgBox(text, buttons, title);
    err_.Clear();
}

std::int16_t Translator::ParseCommandLine(const std::string& text,
                                          std::array<std::string, 5>& groups) {
    int count = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            ++i;
            continue;
        }
        ++i;
        ++count;
        std::string value;
        while (i < text.size() && text[i] != ']') value += text[i++];
        if (count >= 1 && count <= 5) groups[static_cast<size_t>(count - 1)] = value;
    }
    if (count == 5) return kSuccess;
    ShowError("Fatal error while parsing command line.", kWarning, Title("ParseCommandLine"), "");
    return kFailure;
}

std::int16_t Translator::GetPaths(const std::string& app, const std::string& section,
                                  const std::string& sourceKey, const std::string& targetKey) {
    auto read = [&](const std::string& key) {
        // A name the store cannot address reads as absent.
        if (app.empty() || section.empty() || key.empty()) return std::string();
        return settings_.GetSetting(app, section, key, "");
    };
    sourceFolder_ = read(sourceKey);
    if (sourceFolder_.empty()) {
        ShowError("Unable to read source path from registry.", kWarning, Title("GetPaths"), "");
        return kFailure;
    }
    targetFolder_ = read(targetKey);
    if (targetFolder_.empty()) {
        ShowError("Unable to read destination path from registry.", kWarning, Title("GetPaths"),
                  "");
        return kFailure;
    }
    targetTag_ = kTargetTag;
    sourceTag_ = sourceFolder_.find("RVM12") != std::string::npos ? "RVM12" : "QZT32";
    return kSuccess;
}

std::int16_t Translator::CheckFolder(const std::string& folder, const std::string& tag,
                                     const std::vector<std::string>& files, const char* routine,
                                     std::string& prefix) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        ShowError("Folder containing data for the following program does not exist: " + tag,
                  kWarning, Title(routine), "");
        return kFailure;
    }
    prefix = win::AddSeparator(folder) + tag;
    for (const auto& f : files) {
        if (!FileThere(prefix + f)) {
            ShowError(tag + " : Data folder does not contain a complete set of data files.",
                      kWarning, Title(routine), "");
            return kFailure;
        }
    }
    return kSuccess;
}

std::int16_t Translator::CheckSourcePath() {
    return CheckFolder(sourceFolder_, sourceTag_,
                       {"WTD.DAT", "CAL.DAT", "SCH.DAT", "MTL.DAT", "SPC.DAT", "INA.DAT"},
                       "CheckSourcePath", sourcePrefix_);
}

std::int16_t Translator::CheckDestPath() {
    // The starter copies the index database alone; the items create their files on save.
    return CheckFolder(targetFolder_, targetTag_, {"INX.MDB"}, "CheckDestPath", targetPrefix_);
}

std::int16_t Translator::CountProgressUnits(std::int16_t& units) {
    return Trap(
        [&]() -> std::int16_t {
            int n = 101;
            const std::string spc = win::ResolveNoCase(sourcePrefix_ + "SPC.DAT");
            const auto spcBytes = ReadOldFile(spc, 2);
            const int records = ParseOldSpaceCount(OldBytes(spcBytes, spc));
            // Header record included; a count outside 1..1201 cannot be an old project.
            if (records < 1 || records > 1201)
                Raise(errInvalidPropertyValue,
                      "Record count " + std::to_string(records) + " out of range: " + spc +
                          " at offset 0",
                      "Qzt32240");
            n += records - 1;
            const std::string ina = win::ResolveNoCase(sourcePrefix_ + "INA.DAT");
            const auto inaBytes = ReadOldFile(ina, 500);
            for (std::int16_t v : ParseOldSystemIndex(OldBytes(inaBytes, ina)))
                if (v == -1) ++n;
            units = static_cast<std::int16_t>(n);
            return kSuccess;
        },
        [&](const ErrObject& e) -> std::int16_t {
            err_ = e;
            ShowError("Fatal error during set-up of progress status bar.", kWarning,
                      Title("CountProgressUnits"), "");
            return kFailure;
        });
}

std::int16_t Translator::CheckNames(std::string& name, const std::vector<std::string>& names,
                                    int maxLength, int count) {
    if (MakeUniqueName(name, names, maxLength, count) == CheckNamesResult::Unique) return kSuccess;
    ShowError("Timeout error while checking for duplicate names.", kWarning, Title("CheckNames"),
              "");
    return kFailure;
}

// ---- staging: the run writes into a private copy; the target changes only on success ----

bool Translator::MakeStaging() {
    std::error_code ec;
    const fs::path target(win::RemoveSeparator(targetFolder_));
    std::random_device rd;
    copied_.clear();
    for (int attempt = 0; attempt < 20 && stagingFolder_.empty(); ++attempt) {
        // Beside the target, so the final moves are renames on one file system.
        const fs::path p = target.parent_path() / ("." + target.filename().string() +
                                                   ".translating-" + std::to_string(rd()));
        int err = 0;
        stagingMade_ = win::MakeOwnFolder(p.string(), err);
        if (stagingMade_)
            stagingFolder_ = p.string();
        else if (err != EEXIST)
            return false;
    }
    if (stagingFolder_.empty()) return false;
    const win::GuardedFolder from(target.string());
    for (const auto& entry : fs::directory_iterator(target, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        // The original's stamp before it is copied: the commit sets aside this very file
        // only, never one changed or put under its name while the run went on.
        const std::optional<win::FileStamp> stamp = from.StampOf(name);
        // Into the run's own new folder: nothing stands there to be replaced.
        fs::copy_file(entry.path(), fs::path(stagingFolder_) / name, ec);
        if (ec) return false;
        if (stamp) copied_[name] = *stamp;
    }
    return !ec;
}

bool Translator::CommitStaging() {
    std::error_code ec;
    const fs::path target(win::RemoveSeparator(targetFolder_));
    const std::string backup = stagingFolder_ + ".old";
    if (!stagingMade_) return false;
    // A folder under the set-aside name that this run did not make is never used, nor later
    // removed.
    int err = 0;
    asideMade_ = win::MakeOwnFolder(backup, err);
    if (!asideMade_) return false;
    // Every move goes through the file guard: plain files only, in the three folders this
    // run means (never through a link standing in for one), and never over a link or a
    // folder of the target.
    win::GuardedFolder into(target.string()), from(stagingFolder_, win::FolderIs::Own),
        aside(backup, win::FolderIs::Own);
    // The folders held are the very ones this run made: a folder put under the staging
    // folder's name holds someone else's files.
    if (!win::IsOwnFolder(stagingFolder_, *stagingMade_) || !win::IsOwnFolder(backup, *asideMade_))
        return false;
    // Each staged file is proven by its stamp, taken in the run's own folder before it moves;
    // each original of the target by the stamp the staging took as it copied it.
    struct Move {
        std::string name;
        win::FileStamp staged;
        std::optional<win::FileStamp> original;
    };
    std::vector<Move> moves;
    for (const auto& entry : fs::directory_iterator(stagingFolder_, ec)) {
        const std::string name = entry.path().filename().string();
        const std::optional<win::FileStamp> staged = from.StampOf(name);
        if (!staged) return false;
        moves.push_back({name, *staged, std::nullopt});
    }
    if (ec) return false;
    std::vector<Move> done;
    bool ok = true;
    for (Move& m : moves) {
        if (into.KindOf(m.name) != 0) {
            const auto copied = copied_.find(m.name);
            if (copied == copied_.end() ||
                !aside.MoveIn(into, m.name, win::WriteProof::SameFile(copied->second))) {
                ok = false;
                break;
            }
            m.original = copied->second;
        }
        if (!into.MoveIn(from, m.name, win::WriteProof::SameFile(m.staged))) {
            if (m.original)
                (void)into.MoveIn(aside, m.name, win::WriteProof::SameFile(*m.original));
            ok = false;
            break;
        }
        done.push_back(m);
    }
    if (!ok) {
        // Put the originals back: the target ends as it was before the run.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->original)
                (void)into.MoveIn(aside, it->name, win::WriteProof::SameFile(*it->original));
            else
                (void)into.Remove(it->name, win::WriteProof::SameFile(it->staged));
        }
    }
    if (win::RemoveOwnFolder(backup, win::WriteProof::MadeHere(*asideMade_))) asideMade_.reset();
    return ok;
}

void Translator::DropStaging() {
    if (stagingFolder_.empty()) return;
    if (stagingMade_)
        (void)win::RemoveOwnFolder(stagingFolder_, win::WriteProof::MadeHere(*stagingMade_));
    if (asideMade_)
        (void)win::RemoveOwnFolder(stagingFolder_ + ".old", win::WriteProof::MadeHere(*asideMade_));
    stagingFolder_.clear();
    stagingMade_.reset();
    asideMade_.reset();
    copied_.clear();
}

// ---- the entry sequence ----

std::int16_t Translator::Main() {
    std::array<std::string, 5> groups;
    bool writeResult = false;
    const bool completed = Trap(
        [&] {
            dbm_ = std::make_unique<items::DatabaseManager>();
            (void)dbm_->Count();
            host_.Screen().SetMousePointer(forms::vbHourglass);
            status_ = std::make_unique<frmStatus>(host_);
            status_->Window().Show(forms::vbModeless);
            status_->lblTitle2().Caption("Working").Visible(true);
            status_->lblTitle2().Refresh();
            runResult_ = kFailure;

            const bool parsed = ParseCommandLine(commandLine_, groups) == kSuccess;
            // The result goes back only under a name the store can address.
            writeResult = !groups[0].empty() && !groups[1].empty() && !groups[4].empty() &&
                          profile::IsValidSettingsAppName(groups[0]);
            if (!parsed || GetPaths(groups[0], groups[1], groups[2], groups[3]) != kSuccess ||
                CheckSourcePath() != kSuccess || CheckDestPath() != kSuccess)
                return true;

            status_->lblTitle().Caption("Translating Data From").Visible(true);
            status_->lblSourcePath()
                .Caption(sourcePrefix_.substr(0, sourcePrefix_.size() - 6))
                .Visible(true);
            status_->lblTitle2().Caption("to");
            status_->lblDestPath()
                .Caption(targetPrefix_.substr(0, targetPrefix_.size() - 6))
                .Visible(true);
            status_->pbProgBar().Visible(true);

            std::int16_t units = 0;
            if (CountProgressUnits(units) != kSuccess) return true;
            status_->pbProgBar().Max(units + 1).Min(1).Value(1);

            if (!MakeStaging()) {
                DropStaging();
                ShowError("Unable to prepare a working copy of the destination folder.", kWarning,
                          Title("Main"), "");
                return true;
            }
            // Every category writes into the staging copy.
            targetPrefix_ = win::AddSeparator(stagingFolder_) + targetTag_;

            const std::array<std::function<std::int16_t()>, 7> chain = {
                [&] { return TranslateWeather(); },
                [&] { return TranslateSchedules(maps_.schedules); },
                [&] { return TranslateWalls(maps_.walls); },
                [&] { return TranslateRoofs(maps_.roofs); },
                [&] { return TranslateWindows(maps_.windows); },
                [&] { return TranslateSpaces(maps_); },
                [&] { return TranslateSystems(maps_); },
            };
            bool allDone = true;
            for (size_t s = 0; s < chain.size() && allDone; ++s) {
                const auto& body = replaced_[s + 1] ? replaced_[s + 1] : chain[s];
                allDone = body() == kSuccess;
            }
            if (allDone) {
                if (CommitStaging()) {
                    runResult_ = kSuccess;
                } else {
                    ShowError("Unable to store the translated data in the destination folder.",
                              kWarning, Title("Main"), "");
                }
            }
            targetPrefix_ = win::AddSeparator(targetFolder_) + targetTag_;
            DropStaging();
            return true;
        },
        [&](const ErrObject& e) {
            err_ = e;
            DropStaging();
            ShowError("Fatal error in main translator procedure.", kWarning, Title("Main"), "");
            return false;
        });
    if (completed && writeResult)
        settings_.SaveSetting(groups[0], groups[1], groups[4], runResult_ == kSuccess ? "-1" : "0");
    if (status_ && status_->Window().IsLoaded()) status_->Window().Unload();
    host_.Screen().SetMousePointer(forms::vbDefault);
    return runResult_;
}

}  // namespace m44::translator
