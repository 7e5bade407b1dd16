// Drive, folder and file list boxes read from the file system.
#include "platform/forms/FileLists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace fs = std::filesystem;

namespace m44::forms {

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    size_t start = 0;
    while (start <= pattern.size()) {
        size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        std::string p = pattern.substr(start, end - start);
        while (!p.empty() && p.front() == ' ') p.erase(p.begin());
        while (!p.empty() && p.back() == ' ') p.pop_back();
        if (p == "*.*" || p == "*") return true;
        // Iterative wildcard match with backtracking over the last '*'.
        size_t n = 0, k = 0, starP = std::string::npos, starN = 0;
        bool ok = !p.empty();
        while (ok && n < name.size()) {
            if (k < p.size() &&
                (p[k] == '?' || std::tolower(static_cast<unsigned char>(p[k])) ==
                                    std::tolower(static_cast<unsigned char>(name[n])))) {
                ++n;
                ++k;
            } else if (k < p.size() && p[k] == '*') {
                starP = k++;
                starN = n;
            } else if (starP != std::string::npos) {
                k = starP + 1;
                n = ++starN;
            } else {
                ok = false;
            }
        }
        while (ok && k < p.size() && p[k] == '*') ++k;
        if (ok && k == p.size()) return true;
        start = end + 1;
    }
    return false;
}

// ---- drives ----

DriveListBox::DriveListBox(std::string name) : ControlT(std::move(name)) {
    drives_.emplace_back(1, '/');
    drive_ = drives_.front();
    SetBackColor(vbWindowBackground);
}

const std::string& DriveListBox::List(int i) const {
    if (i < 0 || i >= ListCount()) Raise(errInvalidPropertyArrayIndex);
    return drives_[i];
}

int DriveListBox::ListIndex() const {
    for (int i = 0; i < ListCount(); ++i)
        if (drives_[i] == drive_) return i;
    return -1;
}

DriveListBox& DriveListBox::Drive(std::string v) {
    // A path given as the drive selects the drive it is on.
    std::string d = (!v.empty() && v.front() == '/') ? "/" : v;
    if (std::find(drives_.begin(), drives_.end(), d) == drives_.end())
        Raise(68, "Device unavailable", Name() + ".Drive");
    if (d == drive_) return *this;
    drive_ = d;
    NotifyChanged();
    OnChange();
    return *this;
}

bool DriveListBox::UserSelect(int i) {
    if (!IsUsable() || i < 0 || i >= ListCount()) return false;
    Drive(drives_[i]);
    return true;
}

// ---- folders ----

namespace {
std::string Normal(const std::string& p) {
    std::error_code ec;
    fs::path abs = fs::weakly_canonical(fs::absolute(p, ec), ec);
    std::string s = abs.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The folder the lists start in: the process's working folder.
std::string StartFolder() {
    std::error_code ec;
    return Normal(fs::current_path(ec).string());
}

// Calls `take` with each entry of `folder` a listing may show; a folder that cannot be read
// (or an entry past an unreadable one) ends the listing rather than failing it.
template <typename Take>
void ForEachEntry(const std::string& folder, Take take) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        take(*it);
}
}  // namespace

DirListBox::DirListBox(std::string name) : ControlT(std::move(name)) {
    path_ = StartFolder();
    SetBackColor(vbWindowBackground);
    Read();
}

void DirListBox::Read() {
    subdirs_.clear();
    ForEachEntry(path_, [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (entry.is_directory(ec)) subdirs_.push_back(entry.path().string());
    });
    std::sort(subdirs_.begin(), subdirs_.end(), [](const std::string& a, const std::string& b) {
        return TextLess(fs::path(a).filename().string(), fs::path(b).filename().string());
    });
    listIndex_ = -1;
}

DirListBox& DirListBox::Path(const std::string& v) {
    std::error_code ec;
    std::string p = Normal(v);
    if (!fs::is_directory(p, ec)) Raise(errPathNotFound, "Path not found", Name() + ".Path");
    if (p == path_) return *this;
    path_ = p;
    Read();
    NotifyChanged();
    OnChange();
    return *this;
}

std::string DirListBox::List(int i) const {
    if (i >= 0) {
        if (i >= ListCount()) Raise(errInvalidPropertyArrayIndex);
        return subdirs_[i];
    }
    fs::path p = path_;
    for (int up = -1; up > i; --up) {
        if (p == p.root_path()) Raise(errInvalidPropertyArrayIndex);
        p = p.parent_path();
    }
    return p.string();
}

DirListBox& DirListBox::ListIndex(int i) {
    if (i >= ListCount()) Raise(errInvalidPropertyValue);
    List(i);  // checks the upper end of the ancestors
    if (i == listIndex_) return *this;
    listIndex_ = i;
    NotifyChanged();
    OnClick();
    return *this;
}

void DirListBox::RefreshList() {
    Read();
    NotifyChanged();
}

bool DirListBox::UserSelect(int i) {
    if (!IsUsable()) return false;
    ListIndex(i);
    return true;
}

bool DirListBox::UserOpen(int i) {
    if (!IsUsable()) return false;
    Path(List(i));
    return true;
}

// ---- files ----

FileListBox::FileListBox(std::string name) : ControlT(std::move(name)) {
    path_ = StartFolder();
    SetBackColor(vbWindowBackground);
    Read();
}

void FileListBox::Read() {
    files_.clear();
    ForEachEntry(path_, [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (!entry.is_regular_file(ec)) return;
        std::string name = entry.path().filename().string();
        if (MatchesPattern(name, pattern_)) files_.push_back(name);
    });
    std::sort(files_.begin(), files_.end(), TextLess);
    listIndex_ = -1;
}

FileListBox& FileListBox::Path(const std::string& v) {
    std::error_code ec;
    std::string p = Normal(v);
    if (!fs::is_directory(p, ec)) Raise(errPathNotFound, "Path not found", Name() + ".Path");
    if (p == path_) return *this;
    path_ = p;
    Read();
    NotifyChanged();
    OnPathChange();
    return *this;
}

FileListBox& FileListBox::Pattern(std::string v) {
    if (v == pattern_) return *this;
    pattern_ = std::move(v);
    Read();
    NotifyChanged();
    OnPatternChange();
    return *this;
}

const std::string& FileListBox::List(int i) const {
    if (i < 0 || i >= ListCount()) Raise(errInvalidPropertyArrayIndex);
    return files_[i];
}

FileListBox& FileListBox::ListIndex(int i) {
    if (i < -1 || i >= ListCount()) Raise(errInvalidPropertyValue);
    if (i == listIndex_) return *this;
    listIndex_ = i;
    NotifyChanged();
    OnClick();
    return *this;
}

std::string FileListBox::FileName() const { return listIndex_ >= 0 ? files_[listIndex_] : ""; }

void FileListBox::RefreshList() {
    Read();
    NotifyChanged();
}

bool FileListBox::UserSelect(int i) {
    if (!IsUsable() || i < 0 || i >= ListCount()) return false;
    ListIndex(i);
    return true;
}

bool FileListBox::UserDblClickItem(int i) {
    if (!UserSelect(i)) return false;
    OnDblClick();
    return true;
}

}  // namespace m44::forms
