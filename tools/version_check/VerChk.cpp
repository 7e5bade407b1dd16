// The file-version check: version reading by file kind, the comparison, the installed
// programs of the configuration database, and the step-wise error handling with Retry.
#include "tools/version_check/VerChk.h"

#include <functional>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"
#include "platform/win/VersionNote.h"

namespace m44::tools::verchk {

namespace {
// Digits and single dots between them: "1.0.0.10".
bool IsDottedNumber(const std::string& s) {
    // The empty test comes first because front() and back() need at least one character. Turning
    // away a dot at either end also means a dot found in the loop has a character after it.
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            // The last character is no dot here, so i + 1 stays inside the text. "2..0" is turned
            // away at its first dot.
            if (s[i + 1] == '.') return false;
        } else if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    return true;
}
// -1, 0, 1 for two runs of digits of any length.
int CompareDigits(std::string a, std::string b) {
    // A run of zeros only, or an empty one, has no such digit; the erase then takes the whole
    // text. "000" and "0" both become "" and compare equal.
    a.erase(0, std::min(a.find_first_not_of('0'), a.size()));
    b.erase(0, std::min(b.find_first_not_of('0'), b.size()));
    // Without leading zeros the longer run is the larger number. Nothing is converted to an
    // integer, so a run of 20 digits can't overflow.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // At equal length the order of the characters is the order of the numbers.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}
}  // namespace

bool VersionIsGreater(const std::string& actual, const std::string& required) {
    // Both texts must be dotted numbers; one that isn't sends the pair to the text comparison
    // below.
    if (IsDottedNumber(actual) && IsDottedNumber(required)) {
        const auto a = Split(actual, "."), r = Split(required, ".");
        for (size_t i = 0; i < std::max(a.size(), r.size()); ++i) {
            const int c = CompareDigits(i < a.size() ? a[i] : "0", i < r.size() ? r[i] : "0");
            if (c != 0) return c > 0;
        }
        return false;
    }
    // An empty `actual` is never greater. "4.2x" is above "4.10x" because '2' is above '1' at the
    // third character.
    return actual.compare(required) > 0;
}

// `native_` is made from `path_`, since `requestPath` has been moved from by then. This needs
// `path_` declared before `native_` in the class.
VersionCheck::VersionCheck(forms::UiHost& host, std::string requestPath)
    : host_(host), path_(std::move(requestPath)), native_(Utilfuncs::NativePath(path_)) {}

std::string VersionCheck::Read(const std::string& section, const std::string& key,
                               std::size_t size) {
    // The default "" makes a missing entry read the same as an empty one; CompareVersions relies
    // on that for files that are gone.
    return profile::GetPrivateProfileString(section, key, "", native_, size);
}

void VersionCheck::Write(const std::string& section, const std::string& key,
                         const std::string& value) {
    std::error_code ec;
    if (!profile::WritePrivateProfileString(section, std::string_view(key), std::string_view(value),
                                            native_, &ec))
        Raise(75,
              "Path/File access error: cannot write " + key + " to " + path_ +
                  (ec ? " (" + ec.message() + ")" : ""),
              kVersionCheckSource);
}

void VersionCheck::WriteActualVersions(std::vector<KeyValuePair>& list) {
    INIFuncs::GetSectionPairs(list, path_, "Required Versions");
    for (const KeyValuePair& e : list) {
        if (e.Key.empty()) continue;
        if (!Utilfuncs::FileExists(e.Key)) {
            // An entry an earlier run left for a file now gone must not speak for it.
            std::error_code ec;
            // "No such file or directory" counts as success: there was nothing to delete.
            if (!profile::DeletePrivateProfileKey("Actual Versions", e.Key, native_, &ec) &&
                ec != std::errc::no_such_file_or_directory)
                Raise(75, "Path/File access error: cannot write " + path_, kVersionCheckSource);
            continue;
        }
        const std::string native = Utilfuncs::NativePath(e.Key);
        const std::string ext = UCase(Utilfuncs::GetFileExtension(e.Key));
        std::string version;
        // The content is tested before the extension, so an ELF program without an extension is
        // read too. The extension is in upper case, so ".dll" and ".DLL" take the same branch.
        if (win::IsElfFile(native) || ext == "EXE" || ext == "DLL") {
            version = Version::GetFileVersion(e.Key);
        } else if (ext == "MDB" || ext == "RO" || ext == "DEF") {
            version = WJZDataUtils::GetDatabaseVersion(host_, e.Key);
        } else {
            // The step ends at this entry. Versions written for earlier entries stay in the
            // request file.
            Raise(kVersionCheckError,
                  "Program attempted to obtain version information from the following unknown "
                  "file type: [" +
                      e.Key + "]",
                  kVersionCheckSource);
        }
        Write("Actual Versions", e.Key, version);
    }
}

void VersionCheck::CompareVersions(const std::vector<KeyValuePair>& list) {
    std::string bad;
    bool good = true;
    for (const KeyValuePair& e : list) {
        if (e.Key.empty()) continue;
        // The versions are read back from the request file, so WriteActualVersions must have run
        // before. A file is bad only when it is newer than required; an equal or older one passes.
        if (VersionIsGreater(Read("Actual Versions", e.Key, 255), e.Value)) {
            bad += e.Key + ", ";
            good = false;
        }
    }
    if (good) {
        Write("General", "VersionCheck", "TRUE");
        return;
    }
    // Cuts the ", " after the last name.
    if (bad.size() > 2) bad.resize(bad.size() - 2);
    Write("General", "BadFileList", bad);
    Write("General", "VersionCheck", "FALSE");
}

void VersionCheck::WriteInstalledProgramData() {
    const std::string dbPath = Read("General", "MAINDIR", 254) + "/M44XYCFG.MDB";
    // Without a database, or with one that can't be opened, the step ends quietly and the run goes
    // on. Errors of the queries further down do reach the handler in Run.
    if (!Utilfuncs::FileExists(dbPath)) return;
    std::shared_ptr<db::Database> d;
    try {
        d = db::OpenDatabase(Utilfuncs::NativePath(dbPath));
    } catch (const RuntimeError&) {
        return;
    }
    CloseOnExit closer(d);
    auto rs =
        d->OpenRecordset("SELECT count(*) FROM Installed", db::dbOpenForwardOnly, db::dbReadOnly);
    const long count = rs->Fields(0L).Value().AsLong();
    rs->Close();
    Write("Installed Program Data", "InstalledProgramCount", std::to_string(count));
    // One name is written whatever the count: that of the first row the query gives.
    if (count > 0) {
        auto first =
            d->OpenRecordset("SELECT sPDsg FROM Installed", db::dbOpenForwardOnly, db::dbReadOnly);
        Write("Installed Program Data", "InstalledProgramName", first->Get("sPDsg").AsText());
        first->Close();
    } else {
        host_.MsgBox(path_ + " indicates that no programs are currently installed!", vbInformation,
                     "VerCheck Error");
    }
}

bool VersionCheck::Run() {
    if (!Utilfuncs::FileExists(path_)) {
        host_.MsgBox("Version Check: Unable to find input file: [" + path_ + "]", vbOKOnly,
                     "Version Check Error");
        return false;
    }
    std::string mainDir;
    std::vector<KeyValuePair> list;
    // The order matters: %MAINDIR% is replaced before the paths are read, the versions are written
    // before they are compared, and "EXEStatus" comes last, so OK is written only after the other
    // steps have passed.
    const std::vector<std::function<void()>> steps = {
        [&] { mainDir = Read("General", "MainDir", 254); },
        [&] {
            if (!Utilfuncs::ReplaceInIniFile(path_, "%MAINDIR%", mainDir))
                Raise(75, "Path/File access error: cannot write " + path_, kVersionCheckSource);
        },
        [&] { WriteActualVersions(list); },
        [&] { CompareVersions(list); },
        [&] { WriteInstalledProgramData(); },
        [&] { Write("General", "EXEStatus", "OK"); },
    };
    for (const auto& step : steps) {
        for (;;) {
            try {
                // Retry repeats this step from its start, not the ones before it.
                step();
                break;
            } catch (const RuntimeError& e) {
                ErrObject err;
                err.Set(e);
                if (err.Source.empty()) err.Source = "wjzvc100";
                // Another answer than Retry ends the run without "EXEStatus"; what earlier steps
                // wrote stays.
                if (ErrorFuncs::HandleError(host_, err) != vbRetry) return false;
            }
        }
    }
    return true;
}

VerChk::VerChk(forms::UiHost& host, std::string requestPath)
    : Form(host, "VerChk"),
      Frame1(Add<forms::Frame>("Frame1", 360, 600, 4695, 855)),
      Label1(Add<forms::Label>("Label1", 120, 360, 4455, 255)),
      Timer1(Add<forms::Timer>("Timer1", 0, 0, 0, 0)),
      path_(std::move(requestPath)) {
    Caption("Checking File Versions").ClientSize(5385, 2085).BorderStyle(3).ControlBox(false);
    Frame1.Caption("One Moment Please");
    Label1.Caption("Checking Existing Versions of Files");
    MakeOneMomentWindow(*this, Frame1, Label1, Timer1, 750, [this] {
        // The result outlives the window's closing, so the caller can read it from the form
        // afterwards.
        completed = VersionCheck(Host(), path_).Run();
        WaitForTick(Host(), Timer1);
    });
}

}  // namespace m44::tools::verchk
