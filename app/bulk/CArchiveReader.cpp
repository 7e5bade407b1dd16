// Listing data sets of a folder and extracting one from an archive through a staging folder.
#include "app/bulk/CArchiveReader.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/forms/UiHost.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/zip/FilePatterns.h"
#include "platform/zip/ZipReader.h"

namespace m44::bulk {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTitle = "Convert QZT v4.x Data";

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "QZT41..." -> "QZT41"; empty when the name does not start like a data set.
std::string DataSetOf(std::string_view file) {
    if (file.size() < 5) return {};
    for (int i = 0; i < 3; ++i)
        if (!IsAlpha(file[static_cast<size_t>(i)])) return {};
    if (!IsDigit(file[3]) || !IsDigit(file[4])) return {};
    return UCase(std::string(file.substr(0, 5)));
}
}  // namespace

int DataSetVersion(const std::string& name) {
    return name.size() > 3 ? static_cast<int>(ParseNumber(name.substr(3))) : 0;
}

bool CArchiveReader::ListDataSets(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    if (Trim(folder).empty() || !fs::is_directory(folder, ec)) return false;
    std::set<std::string> seen;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file()) continue;
        const std::string set = DataSetOf(e.path().filename().string());
        if (!set.empty() && seen.insert(set).second) names.push_back(set);
    }
    std::sort(names.begin(), names.end());
    return !ec;
}

bool CArchiveReader::ExtractArchive(const std::string& archive, const std::string& designation) {
    const std::string product = UCase(designation.substr(0, 3));
    const int current = DataSetVersion(designation);
    std::vector<zip::ZipEntryInfo> entries;
    const zip::ZipResult listed = zip::ListEntries(archive, entries);
    if (!listed.ok()) {
        host_.MsgBox(
            "The archive " + archive + " cannot be read: " + zip::ZipErrorText(listed.code),
            vbExclamation, kTitle);
        return false;
    }
    // The whole archive must be safe to unpack, not only the entries taken from it.
    int newest = 0;
    for (const auto& e : entries) {
        if (!zip::IsSafeEntryName(e.name) || e.isSymlink) {
            host_.MsgBox("The archive " + archive + " holds an entry outside its own folder (" +
                             e.name + ") and is not used.",
                         vbExclamation, kTitle);
            return false;
        }
        if (e.isDirectory) continue;
        const std::string set = DataSetOf(zip::EntryBaseName(e.name));
        if (set.empty() || set.substr(0, 3) != product) continue;
        const int v = DataSetVersion(set);
        if (v < current && v > newest) newest = v;
    }
    if (newest == 0) {
        host_.MsgBox("The archive " + archive + " does not contain data of an earlier version of " +
                         product + ".",
                     vbExclamation, kTitle);
        return false;
    }
    // Unpack aside first: the work folder changes only when the whole set came out.
    // A new folder of its own (a name nothing stood under), which goes by the record of its
    // making, never by its name.
    std::string tmpl = (fs::path(TargetPath) / ".convert-staging-XXXXXX").string();
    int made = 0;
    const std::optional<win::FileStamp> record = win::MakeFreshOwnFolder(tmpl, made);
    const std::error_code ec0 =
        record ? std::error_code() : std::error_code(made, std::generic_category());
    const fs::path staging = tmpl;
    const win::WriteProof own = win::WriteProof::MadeHere(record.value_or(win::FileStamp()));
    const std::string pattern = "\"" + product + std::to_string(newest) + "*.*\"";
    const zip::ZipResult out = ec0 ? zip::ZipResult{} : zip::UnzipFiles(archive, staging, pattern);
    if (ec0 || !out.ok()) {
        if (record) (void)win::RemoveOwnFolder(staging.string(), own);
        host_.MsgBox(
            "The archive " + archive + " cannot be extracted: " + zip::ZipErrorText(out.code),
            vbExclamation, kTitle);
        return false;
    }
    // Into the work folder only as plain files, never over a link or a folder there: each
    // the very file the unpacking left in the folder this conversion made (its stamp as the
    // listing of that folder finds it; the folder's record proves all in it the conversion's).
    std::error_code ec;
    win::GuardedFolder from(staging.string(), win::FolderIs::Own), into(TargetPath);
    for (const auto& e : fs::directory_iterator(staging, ec)) {
        const std::string name = e.path().filename().string();
        const std::optional<win::FileStamp> unpacked = from.StampOf(name);
        if (!unpacked || !into.MoveIn(from, name, win::WriteProof::SameFile(*unpacked))) {
            (void)win::RemoveOwnFolder(staging.string(), own);
            host_.MsgBox("The data of the archive could not be put into the work folder.",
                         vbExclamation, kTitle);
            return false;
        }
    }
    (void)win::RemoveOwnFolder(staging.string(), own);
    fromVersion_ = newest;
    archiveFileName_ = archive;
    return true;
}

}  // namespace m44::bulk
