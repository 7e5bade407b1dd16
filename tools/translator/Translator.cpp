// The translator's run: entry sequence, command line, settings, folder checks, progress,
// the chain of category steps and the staging copy that makes the run all or nothing.
#include "tools/translator/Translator.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/forms/Forms.h"
#include "platform/items/DatabaseManager.h"
#include "platform/profile/SettingsStore.h"
#include "platform/win/FileGuard.h"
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
    for (int attempt = 0; attempt < 20 && stagingFolder_.empty(); ++attempt) {
        // Beside the target, so the final moves are renames on one file system.
        fs::path p = target.parent_path() /
                     ("." + target.filename().string() + ".translating-" + std::to_string(rd()));
        if (fs::create_directory(p, ec)) stagingFolder_ = p.string();
    }
    if (stagingFolder_.empty()) return false;
    for (const auto& entry : fs::directory_iterator(target, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // Into the run's own new folder: nothing stands there to be replaced.
        fs::copy_file(entry.path(), fs::path(stagingFolder_) / entry.path().filename(), ec);
        if (ec) return false;
    }
    return !ec;
}

bool Translator::CommitStaging() {
    std::error_code ec;
    const fs::path target(win::RemoveSeparator(targetFolder_));
    const fs::path backup = fs::path(stagingFolder_ + ".old");
    if (!fs::create_directory(backup, ec)) return false;
    // Every move goes through the file guard: plain files only, in the three folders this
    // run means (never through a link standing in for one), and never over a link or a
    // folder of the target.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(stagingFolder_, ec))
        names.push_back(entry.path().filename().string());
    const win::WriteProof staged =
        win::WriteProof::ListedIn("the translation's staged files", names);
    const win::WriteProof kept =
        win::WriteProof::ListedIn("the originals this run set aside", names);
    win::GuardedFolder into(target.string()), from(stagingFolder_), aside(backup.string());
    struct Move {
        std::string name;
        bool hadOriginal;
    };
    std::vector<Move> done;
    bool ok = true;
    for (const std::string& name : names) {
        const bool had = into.KindOf(name) != 0;
        if (had && !aside.MoveIn(into, name, kept)) {
            ok = false;
            break;
        }
        if (!into.MoveIn(from, name, staged)) {
            if (had) (void)into.MoveIn(aside, name, kept);
            ok = false;
            break;
        }
        done.push_back({name, had});
    }
    if (!ok) {
        // Put the originals back: the target ends as it was before the run.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->hadOriginal)
                (void)into.MoveIn(aside, it->name, kept);
            else
                (void)into.Remove(it->name, staged);
        }
    }
    (void)win::RemoveOwnFolder(
        backup.string(),
        win::WriteProof::ListedIn("the run's own folder", {backup.filename().string()}));
    return ok;
}

void Translator::DropStaging() {
    if (stagingFolder_.empty()) return;
    const std::string name = win::LastComponent(stagingFolder_);
    const win::WriteProof own =
        win::WriteProof::ListedIn("the run's own folder", {name, name + ".old"});
    (void)win::RemoveOwnFolder(stagingFolder_, own);
    (void)win::RemoveOwnFolder(stagingFolder_ + ".old", own);
    stagingFolder_.clear();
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
