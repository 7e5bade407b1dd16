// Shared procedures for files, folders, paths and profile files.
#include "project_services/modFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/FilePages.h"
#include "platform/db/PlainSql.h"
#include "platform/forms/UiHost.h"
#include "platform/profile/KeptSeal.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/FolderListing.h"
#include "platform/win/Wildcard.h"
#include "platform/win/WinPath.h"
#include "project_services/modProject.h"

namespace m44::ps {

std::string AddBackslash(std::string_view p) {
    std::string t = Trim(p);
    if (t.empty()) return t;
    if (t.back() != '/') t += '/';
    return t;
}

std::string RemoveBackslash(std::string_view p) {
    std::string t = Trim(p);
    if (t.size() > 1 && t.back() == '/') t.pop_back();
    return t;
}

std::string GetLastPathComponent(std::string_view p) {
    std::string t = Trim(p);
    if (t.empty()) return t;
    return win::LastComponent(t);
}

std::string GetParentFolder(std::string_view p) {
    std::string t = RemoveBackslash(p);
    if (t.empty() || t == "/") return {};
    return win::ParentFolder(t);
}

static bool HasWildcard(std::string_view p) {
    return p.find('*') != std::string_view::npos || p.find('?') != std::string_view::npos;
}

bool FileExists(std::string_view p) {
    std::string t = Trim(p);
    if (t.empty() || HasWildcard(t)) return false;
    return win::PathExists(win::ResolveNoCase(t));
}

namespace {
// Set once this thread's enumeration is destroyed: at program exit a thread's own objects
// go before the static ones, and a server kept in a static still ends its enumeration
// from its destructor. A plain flag outlives the enumeration it marks.
thread_local bool tDir1Gone = false;

// The one open enumeration of Dir1 on this thread: a snapshot of the matching names, the
// next position and the attribute mask stored by the call that opened it.
struct Dir1Enumeration {
    Dir1Enumeration() = default;
    Dir1Enumeration(const Dir1Enumeration&) = delete;
    Dir1Enumeration& operator=(const Dir1Enumeration&) = delete;
    ~Dir1Enumeration() { tDir1Gone = true; }
    void Reset() {
        entries.clear();
        next = 0;
        mask = 0;
        open = false;
    }
    std::vector<win::DirEntry> entries;
    size_t next = 0;
    int mask = 0;
    bool open = false;
};
thread_local Dir1Enumeration tDir1;

std::string Dir1Next() {
    while (tDir1.open && tDir1.next < tDir1.entries.size()) {
        const auto& e = tDir1.entries[tDir1.next++];
        if ((e.attributes & tDir1.mask) == tDir1.mask) return e.name;
    }
    return {};
}
}  // namespace

std::string Dir1(std::string_view pattern, int mask) {
    if (tDir1Gone) return {};
    if (pattern.empty()) {
        if (mask == kAttrEndEnumeration) {
            tDir1.Reset();
            tDir1.entries.shrink_to_fit();
            return {};
        }
        return Dir1Next();
    }
    std::string t(pattern);
    tDir1.Reset();
    tDir1.mask = mask;
    if (t.back() == '/') t += "*";
    auto [folder, pat] = win::SplitPattern(t);
    if (folder.empty()) folder = ".";
    win::ListOptions opt;
    opt.includeDotEntries = (mask == 0);
    if (mask & kAttrDirectory) opt.kinds = win::ListKinds::Folders;
    auto list = win::ListFolder(win::ResolveNoCase(folder), pat, opt);
    if (!list) return {};
    tDir1.entries = std::move(*list);
    tDir1.open = true;
    return Dir1Next();
}

namespace {
Date LocalDate(std::chrono::system_clock::time_point time) {
    std::time_t tt = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return DateTimeOf(DateSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                      TimeSerial(tm.tm_hour, tm.tm_min, tm.tm_sec));
}
}  // namespace

std::string FileTimeToDateText(std::chrono::system_clock::time_point time) {
    try {
        return Format(LocalDate(time), "Long Date");
    } catch (const RuntimeError&) {
        return {};
    }
}

std::string FileTimeToTimeText(std::chrono::system_clock::time_point time) {
    try {
        return Format(LocalDate(time), "Long Time");
    } catch (const RuntimeError&) {
        return {};
    }
}

std::string GetFileTimeText(const std::string& path, long which) {
    std::string real = win::ResolveNoCase(Trim(path));
    if (real.empty() || !win::PathExists(real)) return {};
    try {
        win::FileTimes t = win::GetFileTimes(real);
        std::chrono::system_clock::time_point time;
        switch (which) {
            case 1:
                time = t.lastAccess;
                break;
            case 2:
                time = t.creation;
                break;
            case 3:
                time = t.lastWrite;
                break;
            default:
                return {};
        }
        return FileTimeToDateText(time) + ", " + FileTimeToTimeText(time);
    } catch (const RuntimeError&) {
        return {};
    }
}

std::string DiskOf(const std::string& path) {
    std::string p = RemoveBackslash(path);
    struct stat st {};
    // The nearest part of the path that exists (a file not yet written has none of its own).
    while (!p.empty() && ::stat(p.c_str(), &st) != 0) p = RemoveBackslash(GetParentFolder(p));
    if (p.empty()) return "/";
    for (;;) {
        const std::string parent = RemoveBackslash(GetParentFolder(p));
        struct stat up {};
        if (parent.empty() || parent == p || ::stat(parent.c_str(), &up) != 0 ||
            up.st_dev != st.st_dev)
            return p;
        p = parent;
    }
}

bool bFileCopy(LibraryState& st, const std::string& source, const std::string& destination,
               const std::string& shownDestination, const std::string& outcome,
               const win::CopyOperation* operation) {
    try {
        if (st.copyFault) st.copyFault(source, destination);
        if (operation)
            win::CopyFile(win::ResolveNoCase(source), destination, true, *operation);
        else
            win::CopyFile(win::ResolveNoCase(source), destination, true);
        return true;
    } catch (const RuntimeError& e) {
        // A full disk is named, so that the user knows where room must be made.
        const std::string disk =
            e.Number() == errDiskFull
                ? ": the disk " + Bracket(DiskOf(destination)) + " has no room left."
                : std::string();
        std::string msg = e.Description() + disk + (outcome.empty() ? "" : "  " + outcome) +
                          NewLines(2) + "Error copying file..." + NewLines(1) + "From:  \t" +
                          source + NewLines(0) + "To:  \t" +
                          (shownDestination.empty() ? destination : shownDestination);
        st.host->MsgBox(msg, 48, "Copy File");
        st.ClearError();
        return false;
    }
}

bool CopyFileSpec(LibraryState& st, const std::string& pattern, const std::string& sourceFolder,
                  const std::string& destFolder, bool required,
                  const win::CopyOperation* operation) {
    std::string msg;
    if (Dir1(RemoveBackslash(sourceFolder), kAttrDirectory).empty()) {
        msg = "Error copying file.  The following required folder was not found:" + NewLines(1) +
              Bracket(sourceFolder);
    } else if (Dir1(RemoveBackslash(destFolder), kAttrDirectory).empty()) {
        msg = "Error copying file.  The following destination folder was not found:" + NewLines(1) +
              Bracket(destFolder);
    } else {
        std::string src = AddBackslash(sourceFolder), dst = AddBackslash(destFolder);
        win::ListOptions opt;
        opt.kinds = win::ListKinds::Files;
        auto list = win::ListFolder(win::ResolveNoCase(RemoveBackslash(src)), pattern, opt);
        if (list && !list->empty()) {
            for (const auto& e : *list) {
                if (!bFileCopy(st, src + e.name, dst + e.name, {}, {}, operation)) {
                    ShowErrorMessage(st, "", 16, "Copy Files");
                    return false;
                }
            }
            return true;
        }
        if (!required) return true;
        msg = ApiErrorText(ENOENT) + NewLines(2) + Bracket(pattern);
    }
    ShowErrorMessage(st, msg, 16, "Copy Files");
    return false;
}

bool DeleteFileSpec(LibraryState& st, const std::string& pathPattern) {
    std::string folder = RemoveBackslash(GetParentFolder(pathPattern));
    if (folder.empty() || Dir1(folder, kAttrDirectory).empty()) {
        ShowErrorMessage(st, "Path not found.", 16, "Delete Files");
        return false;
    }
    // Opened once, never through a link: a folder that is a link to another is refused whole.
    win::GuardedFolder guard(win::ResolveNoCase(folder));
    if (!guard.IsOpen()) {
        ShowErrorMessage(st, guard.Message(), 16, "Delete Files");
        return false;
    }
    const std::string pattern = GetLastPathComponent(pathPattern);
    // Only plain files that the caller's pattern reaches and that the project's data-file
    // list (the program's record of the files a project of it holds, with its descriptor)
    // names: the caller's own pattern proves nothing of a file. A link or a folder under such
    // a name stays, and deleting by pattern goes on with the rest.
    std::vector<std::string> listed = {"PROJECT.K4J"};
    for (const auto* specs : {&st.gtAppFileSpecs, &st.gtProjectFileSpecs})
        for (const FileSpecType& s : *specs) listed.push_back(s.sFileName);
    const win::WriteProof dataFiles =
        win::WriteProof::ListedIn("the project's data-file list", std::move(listed));
    guard.Sweep([&](const std::string& name) -> std::optional<win::WriteProof> {
        if (name.empty() || name[0] == '.' || !win::MatchesWildcard(name, pattern) ||
            !dataFiles.Names(name))
            return std::nullopt;
        return dataFiles;
    });
    return true;
}

bool RemoveFolder(LibraryState& st, const std::string& folder, bool show) {
    std::string msg;
    if (!FileExists(folder) && show) {
        msg = "Cannot remove folder " + Bracket(folder);
    } else {
        try {
            win::RmDir(win::ResolveNoCase(RemoveBackslash(folder)));
            return true;
        } catch (const RuntimeError& e) {
            if (e.Number() == errPathFileAccess || e.Number() == errPermissionDenied)
                msg = NewLines(2) + "Could not remove folder.  " +
                      "A folder must be empty before it can be removed.  " +
                      "The folder may contain other file(s) or subfolder(s)." + NewLines(2) +
                      Bracket(folder);
            else
                msg = NewLines(2) + e.Description();
        }
    }
    if (show) ShowErrorMessage(st, msg, 48, "Remove Folder");
    return false;
}

bool IsEmptyProjectFolder(LibraryState& st, const std::string& folder) {
    if (folder.empty()) return false;
    std::string f = RemoveBackslash(folder);
    if (Dir1(f, kAttrDirectory).empty()) {
        st.host->MsgBox(
            "Folder was not found." + NewLines(0) + Bracket(f) + NewLines(1) +
                "Please select an empty folder or create a new folder for your project.",
            48, "New Project Folder");
        return false;
    }
    auto list = win::ListFolder(win::ResolveNoCase(f), "*");
    if (!list) return false;
    for (const auto& e : *list)
        if (!e.IsFolder()) return false;
    return true;
}

bool SetNormalAttributes(LibraryState& st, const std::string& path) {
    try {
        win::SetAttr(win::ResolveNoCase(path), win::attrNormal);
        return true;
    } catch (const RuntimeError& e) {
        st.Trapped(e);
        return false;
    }
}

bool WritePPS(LibraryState& st, const std::string& section, const std::string& key,
              std::optional<std::string> value, const std::string& file) {
    std::error_code ec;
    bool ok;
    if (value)
        ok = profile::WritePrivateProfileString(section, std::string_view(key),
                                                std::string_view(*value), file, &ec);
    else
        ok = profile::WritePrivateProfileString(section, std::string_view(key), std::nullopt, file,
                                                &ec);
    if (ok) return true;
    st.sysCode = ec.value() ? ec.value() : EIO;
    st.host->MsgBox("Unable to write string " + Bracket(key + " = " + value.value_or("")) +
                        " to file " + NewLines(0) + file + NewLines(2) + ApiErrorText(st.sysCode),
                    16, "Write Settings");
    return false;
}

bool ReadPPS(LibraryState&, const std::string& section, const std::string& key, std::string& value,
             const std::string& file) {
    std::error_code ec;
    value = profile::GetPrivateProfileString(section, key, "", file, 1024, &ec);
    if (ec) {
        value.clear();
        return false;
    }
    return true;
}

std::string IndexBytesRecordText(const std::string& path) {
    return profile::FileSealText(path, "project index", 0, profile::SealKey::None);
}

namespace {

// A row of an index table by its place in the text of all its table's rows, and its first
// eight bytes as a number that orders as they do.
struct IndexRow {
    std::uint64_t head;
    std::size_t at, bytes;
};

// The rows in the order of their texts' bytes, as std::string orders them: most are told
// apart by their first eight bytes alone.
void SortRows(const std::string& text, std::vector<IndexRow>& rows) {
    for (IndexRow& r : rows) {
        r.head = 0;
        for (std::size_t i = 0; i < 8; ++i)
            r.head = r.head << 8 | (i < r.bytes ? static_cast<unsigned char>(text[r.at + i]) : 0u);
    }
    const std::string_view all(text);
    std::sort(rows.begin(), rows.end(), [all](const IndexRow& a, const IndexRow& b) {
        if (a.head != b.head) return a.head < b.head;
        return all.substr(a.at, a.bytes) < all.substr(b.at, b.bytes);
    });
}

// The text of one table's part of the record, as the seal takes it: its name, its columns and
// its rows, each with its length first.
void AddPart(std::string& part, std::string_view text) {
    const std::uint64_t n = text.size();
    part.append(reinterpret_cast<const char*>(&n), sizeof n);
    part.append(text);
}

// One table's part stepped from its rows: "|" and each column's SQL literal (as quote()
// gives it) followed by "|", the rows in sorted order.
std::string SteppedPart(db::Database& d, const std::string& table, std::string& rowText,
                        std::vector<IndexRow>& rows) {
    const std::string quoted = "\"" + Replace(table, "\"", "\"\"") + "\"";
    std::vector<std::string> columns;
    // The columns of a real's affinity are quoted by the SQL engine (quote() writes a real in
    // the form of its own reader); the others' values are quoted as stepped.
    std::vector<bool> quotedBySql;
    {
        db::SqlStatement info(d, "PRAGMA table_info(" + quoted + ")");
        while (info.Step()) {
            columns.push_back(info.Text(1));
            const std::string type = UCase(info.Text(2));
            quotedBySql.push_back(type.find("INT") == std::string::npos &&
                                  (type.find("REAL") != std::string::npos ||
                                   type.find("FLOA") != std::string::npos ||
                                   type.find("DOUB") != std::string::npos));
        }
    }
    std::string select;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::string name = "\"" + Replace(columns[c], "\"", "\"\"") + "\"";
        select += (c ? ", " : "") + (quotedBySql[c] ? "quote(" + name + ")" : name);
    }
    rowText.clear();
    rows.clear();
    db::SqlStatement q(d, "SELECT " + select + " FROM " + quoted);
    const int n = static_cast<int>(columns.size());
    while (q.Step()) {
        const std::size_t at = rowText.size();
        rowText += '|';
        for (int c = 0; c < n; ++c) {
            if (quotedBySql[static_cast<std::size_t>(c)])
                rowText += q.TextView(c);
            else
                q.AppendQuoted(c, rowText);
            rowText += '|';
        }
        rows.push_back({0, at, rowText.size() - at});
    }
    IndexRowsStepped().fetch_add(rows.size(), std::memory_order_relaxed);
    SortRows(rowText, rows);
    std::string part;
    AddPart(part, "table " + table);
    for (const std::string& c : columns) AddPart(part, "column " + c);
    AddPart(part, "rows " + std::to_string(rows.size()));
    for (const IndexRow& r : rows) AddPart(part, std::string_view(rowText).substr(r.at, r.bytes));
    return part;
}

// The parts of the tables of the index last recorded, each with the bytes its rows were
// stepped from (the file's layout, the table's schema, every page of the table's tree and of
// its indexes' trees): a save writes a few of the index's tables, and a table whose pages are
// the bytes they were holds the rows it held, whatever program wrote the file since.
struct KeptPart {
    std::string pages, part;
};
struct KeptParts {
    std::mutex mutex;
    std::map<std::string, KeptPart> tables;
};
KeptParts& Kept() {
    static KeptParts kept;
    return kept;
}

struct SchemaRow {
    std::string type, name, table, sql;
    std::int64_t root = 0;
};

// The bytes the rows of table `t` are read from, its indexes' among them (a scan may read a
// covering index instead of the table); false when they do not lie in the file as a tree.
bool TableBytes(db::FilePages& pages, const std::vector<SchemaRow>& schema, const SchemaRow& t,
                std::string& bytes) {
    auto tree = [&](const SchemaRow& r) {
        AddPart(bytes, r.name);
        AddPart(bytes, r.sql);
        return r.root > 0 && r.root <= 0xffffffff &&
               pages.AppendTree(static_cast<std::uint32_t>(r.root), bytes);
    };
    if (!pages.Sound()) return false;
    bytes = pages.Layout();
    if (!tree(t)) return false;
    for (const SchemaRow& i : schema)
        if (i.type == "index" && i.table == t.name && !tree(i)) return false;
    return true;
}

}  // namespace

std::atomic<std::uint64_t>& IndexRowsStepped() {
    static std::atomic<std::uint64_t> stepped{0};
    return stepped;
}

std::string IndexRecordText(const std::string& path) {
    // The rows, not the file: each table by its name and columns, and its rows as SQL
    // literals (the type of each value kept) in sorted order, so that neither the pages the
    // rows lie on nor their row numbers (a VACUUM renumbers them) count.
    profile::KeptSeal seal("project index rows", 0, profile::SealKey::None);
    // Every row of a table in one text, each by its place and length, so that a table's
    // thousands of rows take no allocation each.
    std::string rowText;
    std::vector<IndexRow> rows;
    std::map<std::string, KeptPart> parts;
    try {
        auto d = db::OpenDatabase(path, false, true);
        // One read transaction: the file's bytes and the rows stepped are of the same commit.
        db::SqlSavepoint reading(*d, "index_record");
        std::vector<SchemaRow> schema;
        {
            db::SqlStatement q(*d,
                               "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master "
                               "WHERE type IN ('table', 'index') ORDER BY name");
            while (q.Step())
                schema.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(4), q.Int(3)});
        }
        const std::string file = db::MainFileBytes(*d);
        db::FilePages pages(file);
        for (const SchemaRow& t : schema) {
            if (t.type != "table" || UCase(t.name.substr(0, 7)) == "SQLITE_") continue;
            std::string bytes;
            const bool walked = TableBytes(pages, schema, t, bytes);
            KeptPart& p = parts[t.name];
            if (walked) {
                std::lock_guard<std::mutex> lock(Kept().mutex);
                const auto it = Kept().tables.find(t.name);
                if (it != Kept().tables.end() && it->second.pages == bytes) p = it->second;
            }
            if (p.part.empty()) p.part = SteppedPart(*d, t.name, rowText, rows);
            if (walked) p.pages = std::move(bytes);
            seal.Add(p.part.data(), p.part.size());
        }
        reading.Release();
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    {
        // The tables of the index recorded last, those whose pages were walked.
        std::lock_guard<std::mutex> lock(Kept().mutex);
        Kept().tables.clear();
        for (auto& [name, p] : parts)
            if (!p.pages.empty()) Kept().tables.emplace(name, std::move(p));
    }
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char c : seal.Value()) text += {digits[c >> 4], digits[c & 15]};
    return text;
}

}  // namespace m44::ps
