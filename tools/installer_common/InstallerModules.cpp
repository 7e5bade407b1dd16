// The shared modules of the installer programs.
#include "tools/installer_common/InstallerModules.h"

#include <algorithm>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/UiHost.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/VersionNote.h"
#include "platform/win/WinPath.h"

namespace m44::tools {

namespace Utilfuncs {

std::string NativePath(const std::string& path) {
    if (path.empty()) return path;
    try {
        if (win::IsWindowsPath(path)) return win::ToNativePath(path);
    } catch (const RuntimeError&) {
        return path;  // an unmapped drive: the path names nothing
    }
    return win::ResolveNoCase(path);
}

bool FileExists(const std::string& path) {
    if (path.empty() || path.find_first_of("*?") != std::string::npos) return false;
    return win::PathExists(NativePath(path));
}

std::string GetFileExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string{} : path.substr(dot + 1);
}

std::string ReplaceAll(const std::string& text, const std::string& placeholder,
                       const std::string& replacement) {
    if (placeholder.empty()) return text;
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(placeholder, from)) != std::string::npos;) {
        out.append(text, from, at - from);
        out += replacement;
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

bool ReplaceInIniFile(const std::string& file, const std::string& placeholder,
                      const std::string& replacement) {
    INIFuncs::FlushIniFile(file);
    std::vector<std::string> sections;
    INIFuncs::GetSectionNames(sections, file);
    bool ok = true;
    for (const std::string& section : sections) {
        std::vector<KeyValuePair> pairs;
        if (!INIFuncs::GetSectionPairs(pairs, file, section)) continue;
        for (const KeyValuePair& p : pairs) {
            if (placeholder.empty() || (p.Key.find(placeholder) == std::string::npos &&
                                        p.Value.find(placeholder) == std::string::npos))
                continue;
            ok = profile::DeletePrivateProfileKey(section, p.Key, file) && ok;
            ok = profile::WritePrivateProfileString(
                     section, ReplaceAll(p.Key, placeholder, replacement),
                     ReplaceAll(p.Value, placeholder, replacement), file) &&
                 ok;
        }
    }
    return ok;
}

}  // namespace Utilfuncs

namespace Version {
std::string GetFileVersion(const std::string& path) {
    if (path.empty()) return {};
    return win::ReadFileVersionNote(Utilfuncs::NativePath(path));
}
}  // namespace Version

namespace WJZDataUtils {

std::string GetDatabaseVersion(forms::UiHost& host, const std::string& path) {
    if (!Utilfuncs::FileExists(path)) return {};
    std::shared_ptr<db::Database> d;
    try {
        d = db::OpenDatabase(Utilfuncs::NativePath(path), false, true);
    } catch (const RuntimeError& e) {
        host.MsgBox("error: " + std::to_string(e.Number()) + ":" + e.Description() +
                        "Set db = OpenDatabase(" + path + ", OPEN_SHARED, OPEN_READONLY)",
                    vbOKOnly);
        return {};
    }
    CloseOnExit closer(d);
    auto count = d->OpenRecordset("SELECT count(sVersion) FROM Version", db::dbOpenForwardOnly,
                                  db::dbReadOnly);
    const long n = count->Fields(0L).Value().AsLong();
    count->Close();
    if (n != 1)
        Raise(kVersionCheckError, "Table " + path + " contained " + std::to_string(n) + " rows",
              kVersionCheckSource);
    auto rs = d->OpenRecordset("SELECT sVersion FROM Version WHERE sVersion IS NOT NULL",
                               db::dbOpenForwardOnly, db::dbReadOnly);
    const std::string v = rs->Get("sVersion").AsText();
    rs->Close();
    if (Trim(v).empty())
        Raise(kVersionCheckError, "Table " + path + ".sVersion is empty", kVersionCheckSource);
    return v;
}

std::string CheckQuotes(forms::UiHost& host, const std::string& text) {
    std::string changed = text;
    std::replace(changed.begin(), changed.end(), '"', '\'');
    if (changed != text) {
        host.MsgBox(
            "The double quote character (\") cannot be used in this text,  \rand has been "
            "changed to single quotes ('):\r\r" +
                text + "\r\rwas changed to\r\r" + changed,
            vbInformation);
    }
    std::string out;
    for (char c : changed)
        if (!(c == '\'' && !out.empty() && out.back() == '\'')) out += c;
    return out;
}

}  // namespace WJZDataUtils

namespace INIFuncs {

std::vector<std::string> KeyNamesInBuffer(const std::string& file, const std::string& section,
                                          std::size_t bufferSize) {
    std::vector<std::string> names =
        profile::GetPrivateProfileKeyNames(section, Utilfuncs::NativePath(file));
    // A list that does not fit is cut two characters before the buffer's end (room for
    // the closing NULs), so the last name that starts in it arrives cut.
    std::vector<std::string> out;
    std::size_t used = 0;
    const std::size_t room = bufferSize >= 2 ? bufferSize - 2 : 0;
    for (const std::string& n : names) {
        if (used >= room) break;
        const std::size_t take = std::min(n.size(), room - used);
        out.push_back(n.substr(0, take));
        used += take + 1;
    }
    return out;
}

namespace {
bool ReadPairs(std::vector<KeyValuePair>& list, const std::string& file, const std::string& section,
               std::size_t bufferSize) {
    list.assign(1, KeyValuePair{});
    const std::string native = Utilfuncs::NativePath(file);
    const auto names = KeyNamesInBuffer(file, section, bufferSize);
    if (names.empty()) return false;
    list.clear();
    for (const std::string& key : names)
        list.push_back({key, profile::GetPrivateProfileString(section, key, "", native, 255)});
    return true;
}
}  // namespace

bool GetSectionPairs(std::vector<KeyValuePair>& list, const std::string& file,
                     const std::string& section) {
    return ReadPairs(list, file, section, 32767);
}

bool GetDataSection(std::vector<KeyValuePair>& list, const std::string& file,
                    const std::string& section) {
    return ReadPairs(list, file, section, 1024);
}

bool GetSectionNames(std::vector<std::string>& list, const std::string& file) {
    list.assign(1, std::string{});
    bool any = false;
    for (const std::string& name :
         profile::GetPrivateProfileSectionNames(Utilfuncs::NativePath(file))) {
        if (!Trim(list.back()).empty()) list.emplace_back();
        list.back() = name;
        any = true;
    }
    return any;
}

}  // namespace INIFuncs

namespace ErrorFuncs {

bool IsCorrectable(long number) {
    static const long kCorrectable[] = {18, 52, 53, 54,  55,  57,  58,  61,  68,  70,  71,
                                        74, 75, 76, 322, 482, 484, 486, 520, 521, 735, 31036};
    return std::find(std::begin(kCorrectable), std::end(kCorrectable), number) !=
           std::end(kCorrectable);
}

MsgBoxResult HandleError(forms::UiHost& host, const ErrObject& err) {
    const bool retry = IsCorrectable(err.Number);
    const std::string advice =
        retry ? "You may correct the problem and then press Retry, or press Cancel to exit this "
                "program"
              : "This program is unable to continue, and will exit.";
    return host.MsgBox(err.Source + ": " + err.Description + " (Error " +
                           std::to_string(err.Number) + ")\r" + advice,
                       retry ? vbRetryCancel : vbOKOnly, err.Source);
}

}  // namespace ErrorFuncs

}  // namespace m44::tools

#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/Timer.h"

namespace m44::tools {
void WaitForTick(forms::UiHost& host, forms::Timer& timer) {
    timer.SetEnabled(true);
    while (timer.Enabled()) {
        if (host.Headless()) host.AdvanceClock(timer.Interval());
        host.DoEvents();
    }
}

void MakeOneMomentWindow(forms::Form& form, forms::Frame& frame, forms::Label& label,
                         forms::Timer& timer, int intervalMs, std::function<void()> work) {
    label.SetContainer(&frame);
    forms::Font bold;
    bold.Bold = true;
    label.SetFont(bold);
    label.Alignment(2);
    timer.Interval(intervalMs);
    timer.SetEnabled(false);
    timer.OnTimer.Connect([&timer] { timer.SetEnabled(false); });
    form.OnLoad.Connect([&form] {
        forms::ScreenObject& s = form.Host().Screen();
        form.SetLeft((s.Width() - form.Width()) / 2);
        form.SetTop((s.Height() - form.Height()) / 2);
    });
    // The signal calls a copy of its handler: the flag is shared by every copy.
    auto done = std::make_shared<bool>(false);
    form.OnActivate.Connect([&form, work = std::move(work), done] {
        if (*done) return;
        *done = true;
        form.Refresh();
        form.Host().DoEvents();
        work();
        form.Unload();
    });
}

CloseOnExit::~CloseOnExit() {
    try {
        d_->Close();
    } catch (const RuntimeError&) {
    }
}

}  // namespace m44::tools
