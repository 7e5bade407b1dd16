// Shared procedures for files, folders, paths and profile files.
#include "project_services/modFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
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
                  const std::string& destFolder, bool required, const win::CopyOperation* operation,
                  win::CopiedFiles* stamps, const win::CopiedFiles* written) {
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
                auto copy = [&] {
                    return bFileCopy(st, src + e.name, dst + e.name, {}, {}, operation);
                };
                const win::ChangeStamp* own = nullptr;
                if (written)
                    if (const auto w = written->find(e.name); w != written->end())
                        own = &w->second.source;
                if (!(stamps ? win::CopyStamped(e.name, win::ResolveNoCase(src + e.name),
                                                dst + e.name, *stamps, copy, own)
                             : copy())) {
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

// A row of an index table: its text (as the record takes it), its length, its first eight
// bytes as a number that orders as they do, and the leaf whose rows it is among (none for a
// table stepped whole).
struct KeptLeaf;
struct IndexRow {
    std::uint64_t head;
    const char* text;
    std::uint32_t bytes;
    const KeptLeaf* leaf;
    std::string_view Text() const { return {text, bytes}; }
};

IndexRow RowOf(const char* text, std::size_t bytes, const KeptLeaf* leaf) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < bytes ? static_cast<unsigned char>(text[i]) : 0u);
    return {head, text, static_cast<std::uint32_t>(bytes), leaf};
}

// The rows in the order of their texts' bytes, as std::string orders them: most are told
// apart by their first eight bytes alone.
bool RowBefore(const IndexRow& a, const IndexRow& b) {
    if (a.head != b.head) return a.head < b.head;
    return a.Text() < b.Text();
}

// The text of one table's part of the record, as the seal takes it: its name, its columns and
// its rows, each with its length first.
void AddPart(std::string& part, std::string_view text) {
    const std::uint64_t n = text.size();
    part.append(reinterpret_cast<const char*>(&n), sizeof n);
    part.append(text);
}

// What a table's rows are stepped as: its columns, and the select that gives each column's
// value for its SQL literal.
struct TableColumns {
    std::string quoted;  // the table's name as SQL writes it
    std::vector<std::string> names;
    // The columns of a real's affinity are quoted by the SQL engine (quote() writes a real in
    // the form of its own reader); the others' values are quoted as stepped.
    std::vector<bool> quotedBySql;
    std::string select;
};

TableColumns ColumnsOf(db::Database& d, const std::string& table) {
    TableColumns t;
    t.quoted = "\"" + Replace(table, "\"", "\"\"") + "\"";
    {
        db::SqlStatement info(d, "PRAGMA table_info(" + t.quoted + ")");
        while (info.Step()) {
            t.names.push_back(info.Text(1));
            const std::string type = UCase(info.Text(2));
            t.quotedBySql.push_back(type.find("INT") == std::string::npos &&
                                    (type.find("REAL") != std::string::npos ||
                                     type.find("FLOA") != std::string::npos ||
                                     type.find("DOUB") != std::string::npos));
        }
    }
    for (std::size_t c = 0; c < t.names.size(); ++c) {
        const std::string name = "\"" + Replace(t.names[c], "\"", "\"\"") + "\"";
        t.select += (c ? ", " : "") + (t.quotedBySql[c] ? "quote(" + name + ")" : name);
    }
    return t;
}

// Appends the row `q` stands on from column `first`: "|" and each column's SQL literal (as
// quote() gives it) followed by "|".
void AppendRow(db::SqlStatement& q, const TableColumns& t, int first, std::string& out) {
    out += '|';
    const int n = static_cast<int>(t.names.size());
    for (int c = 0; c < n; ++c) {
        if (t.quotedBySql[static_cast<std::size_t>(c)])
            out += q.TextView(first + c);
        else
            q.AppendQuoted(first + c, out);
        out += '|';
    }
}

// The part of a table from its rows in sorted order: its name, columns, count and rows.
std::string PartOf(const std::string& table, const std::vector<std::string>& columns,
                   const std::vector<IndexRow>& sorted) {
    std::size_t bytes = 64 + table.size();
    for (const std::string& c : columns) bytes += 16 + c.size();
    for (const IndexRow& r : sorted) bytes += 8 + r.bytes;
    std::string part;
    part.reserve(bytes);
    AddPart(part, "table " + table);
    for (const std::string& c : columns) AddPart(part, "column " + c);
    AddPart(part, "rows " + std::to_string(sorted.size()));
    for (const IndexRow& r : sorted) AddPart(part, r.Text());
    return part;
}

// One table's part stepped from all its rows.
std::string SteppedPart(db::Database& d, const std::string& table, std::string& rowText,
                        std::vector<IndexRow>& rows) {
    const TableColumns t = ColumnsOf(d, table);
    rowText.clear();
    rows.clear();
    std::vector<std::size_t> ends;
    db::SqlStatement q(d, "SELECT " + t.select + " FROM " + t.quoted);
    while (q.Step()) {
        AppendRow(q, t, 0, rowText);
        ends.push_back(rowText.size());
    }
    IndexRowsStepped().fetch_add(ends.size(), std::memory_order_relaxed);
    std::size_t at = 0;
    for (const std::size_t end : ends) {
        rows.push_back(RowOf(rowText.data() + at, end - at, nullptr));
        at = end;
    }
    std::sort(rows.begin(), rows.end(), RowBefore);
    return PartOf(table, t.names, rows);
}

// Bytes given in pieces, compared with the bytes kept from before for as long as they agree
// and from the first that differs gathered whole: a table whose pages are as they were costs
// a comparison, no copy.
class Pieces {
  public:
    explicit Pieces(const std::string* kept) : kept_(kept) {}
    void Add(std::string_view piece) {
        if (kept_) {
            if (piece.size() <= kept_->size() - at_ &&
                std::memcmp(kept_->data() + at_, piece.data(), piece.size()) == 0) {
                at_ += piece.size();
                return;
            }
            out_.assign(*kept_, 0, at_);
            kept_ = nullptr;
        }
        out_.append(piece);
    }
    void AddPart(std::string_view text) {
        const std::uint64_t n = text.size();
        Add(std::string_view(reinterpret_cast<const char*>(&n), sizeof n));
        Add(text);
    }
    // Every piece was the kept bytes, and they are all of them.
    bool Same() const { return kept_ && at_ == kept_->size(); }
    // The bytes given, when they were not the kept ones.
    std::string Gathered() {
        if (kept_) out_.assign(*kept_, 0, at_);
        kept_ = nullptr;
        return std::move(out_);
    }

  private:
    const std::string* kept_;
    std::size_t at_ = 0;
    std::string out_;
};

// A page of a table's tree whose rows were read (a leaf of a table keyed by row number, any
// page of one keyed without): the bytes they were read from (the page and its cells' overflow
// pages) and the rows' texts one after another. Equal bytes, under the same layout and table
// schema, are the same rows.
struct KeptLeaf {
    std::string bytes, rows;
    std::int64_t key = 0;  // the first row number of a table leaf, else the page's number
    bool taken = false;    // found again by the record being made
};

// The part of a table of the index last recorded, with the bytes its rows were read from,
// under the file's layout and the table's schema (`head`): for a table keyed by row number,
// its leaves by their first row numbers; for one keyed without, whose rows are the whole
// numbers of its records, its pages by their numbers; and the table's rows in sorted order.
// For any other table, every page of its tree and of its indexes' trees. A save writes a few
// of the index's tables, and of a table a few leaves; a leaf whose bytes are as they were
// holds the rows it held, whatever program wrote the file since.
struct KeptPart {
    bool byLeaf = false;
    bool recordsNotRows = false;  // its records are not its rows as they stand
    std::string head, pages, part;
    std::vector<std::string> columns;
    std::map<std::int64_t, std::unique_ptr<KeptLeaf>> leaves;
    std::vector<IndexRow> sorted;
};
std::mutex& KeptMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, KeptPart>& Kept() {
    static std::map<std::string, KeptPart> kept;
    return kept;
}

struct SchemaRow {
    std::string type, name, table, sql;
    std::int64_t root = 0;
};

// The bytes the rows of table `t` are read from, its indexes' among them (a scan may read a
// covering index instead of the table), given to `bytes`; false when they do not lie in the
// file as a tree.
bool TableBytes(db::FilePages& pages, const std::vector<SchemaRow>& schema, const SchemaRow& t,
                Pieces& bytes) {
    auto tree = [&](const SchemaRow& r) {
        bytes.AddPart(r.name);
        bytes.AddPart(r.sql);
        return r.root > 0 && r.root <= 0xffffffff &&
               pages.WalkTree(static_cast<std::uint32_t>(r.root), [&](const db::TreePage& p) {
                   bytes.Add(pages.Page(p.number));
                   for (const std::uint32_t o : p.overflow) bytes.Add(pages.Page(o));
                   return true;
               });
    };
    if (!pages.Sound()) return false;
    bytes.Add(pages.Layout());
    if (!tree(t)) return false;
    for (const SchemaRow& i : schema)
        if (i.type == "index" && i.table == t.name && !tree(i)) return false;
    return true;
}

// A leaf of the tree walked: the kept leaf of the same bytes, or its page, row numbers and
// overflow pages to step.
struct WalkedLeaf {
    std::unique_ptr<KeptLeaf> kept;
    std::uint32_t page = 0;
    std::vector<std::int64_t> rowids;
    std::vector<std::uint32_t> overflow;
};

// The kept leaf under `key` whose bytes are page `p`'s and its overflow pages', taken out of
// `kept` (null: none).
std::unique_ptr<KeptLeaf> TakeKept(db::FilePages& pages, const db::TreePage& p, std::int64_t key,
                                   KeptPart* kept) {
    if (!kept) return nullptr;
    const auto it = kept->leaves.find(key);
    if (it == kept->leaves.end() || it->second->taken) return nullptr;
    Pieces bytes(&it->second->bytes);
    bytes.Add(pages.Page(p.number));
    for (const std::uint32_t o : p.overflow) bytes.Add(pages.Page(o));
    if (!bytes.Same()) return nullptr;
    it->second->taken = true;
    std::unique_ptr<KeptLeaf> found = std::move(it->second);
    kept->leaves.erase(it);
    return found;
}

// The part of table `t` into `out` from its leaves walked, the rows of those found as kept
// (of `kept`, or null) taken from it, and `added` those of the others, read afresh: merged
// among the rows kept, not sorted again.
void MergedPart(const SchemaRow& t, KeptPart* kept, std::vector<WalkedLeaf>& walked,
                std::vector<IndexRow>& added, KeptPart& out) {
    auto keepLeaves = [&] {
        for (WalkedLeaf& w : walked) {
            w.kept->taken = false;
            const std::int64_t key = w.kept->key;
            out.leaves.emplace(key, std::move(w.kept));
        }
    };
    const bool fresh = std::any_of(walked.begin(), walked.end(),
                                   [](const WalkedLeaf& w) { return !w.kept->taken; });
    if (kept && !fresh && kept->leaves.empty()) {
        // Every leaf as it was: the rows are those recorded.
        out.part = std::move(kept->part);
        out.sorted = std::move(kept->sorted);
        keepLeaves();
        return;
    }
    std::sort(added.begin(), added.end(), RowBefore);
    // The rows kept from before whose leaves are still the table's, in their order, and the
    // rows read afresh merged among them.
    std::vector<IndexRow> held;
    if (kept) {
        held.reserve(kept->sorted.size());
        for (const IndexRow& r : kept->sorted)
            if (r.leaf->taken) held.push_back(r);
    }
    out.sorted.reserve(held.size() + added.size());
    std::merge(held.begin(), held.end(), added.begin(), added.end(), std::back_inserter(out.sorted),
               RowBefore);
    out.part = PartOf(t.name, out.columns, out.sorted);
    keepLeaves();
}

// A name the table's row number goes by that no column of it takes.
std::string RowidName(const std::vector<std::string>& columns) {
    for (const char* name : {"rowid", "_rowid_", "oid"})
        if (std::none_of(columns.begin(), columns.end(),
                         [&](const std::string& c) { return TextEquals(c, name); }))
            return name;
    return {};
}

// The part of table `t`, a table keyed by row number, into `out`: the rows of each leaf whose
// bytes are a kept leaf's (of `kept`, made under the same layout and schema, or null) taken
// from it, and only the other leaves' rows stepped, by their row numbers. False (and `out` of
// any content) when the tree is not a table's whose leaves hold every row once, in order of
// row number, or a leaf's stepped rows are not its cells: the caller steps the table whole.
bool LeafPart(db::Database& d, db::FilePages& pages, const SchemaRow& t, KeptPart* kept,
              KeptPart& out) {
    std::vector<WalkedLeaf> walked;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;  // each leaf's first and last
    const bool tree =
        pages.WalkTree(static_cast<std::uint32_t>(t.root), [&](const db::TreePage& p) {
            if (!p.table) return false;
            if (!p.leaf || p.rowids.empty()) return true;
            for (std::size_t i = 1; i < p.rowids.size(); ++i)
                if (p.rowids[i] <= p.rowids[i - 1]) return false;
            spans.emplace_back(p.rowids.front(), p.rowids.back());
            WalkedLeaf w;
            w.kept = TakeKept(pages, p, p.rowids.front(), kept);
            if (!w.kept) {
                w.page = p.number;
                w.rowids = p.rowids;
                w.overflow = p.overflow;
            }
            walked.push_back(std::move(w));
            return true;
        });
    if (!tree) return false;
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first <= spans[i - 1].second) return false;
    std::vector<WalkedLeaf*> fresh;
    for (WalkedLeaf& w : walked)
        if (!w.kept) fresh.push_back(&w);
    std::vector<IndexRow> added;
    if (!fresh.empty() || !kept) {
        const TableColumns columns = ColumnsOf(d, t.name);
        if (kept && columns.names != kept->columns) return false;
        out.columns = columns.names;
        const std::string rowid = RowidName(columns.names);
        if (rowid.empty()) return false;
        db::SqlStatement q(d, "SELECT " + rowid + (columns.select.empty() ? "" : ", ") +
                                  columns.select + " FROM " + columns.quoted + " WHERE " + rowid +
                                  " BETWEEN CAST(?1 AS INTEGER) AND CAST(?2 AS INTEGER)");
        std::vector<std::size_t> ends;
        for (WalkedLeaf* w : fresh) {
            auto leaf = std::make_unique<KeptLeaf>();
            leaf->bytes.append(pages.Page(w->page));
            for (const std::uint32_t o : w->overflow) leaf->bytes.append(pages.Page(o));
            q.Bind(1, db::Value(std::to_string(w->rowids.front())));
            q.Bind(2, db::Value(std::to_string(w->rowids.back())));
            ends.clear();
            std::size_t n = 0;
            while (q.Step()) {
                if (n == w->rowids.size() || q.Int(0) != w->rowids[n]) return false;
                ++n;
                AppendRow(q, columns, 1, leaf->rows);
                ends.push_back(leaf->rows.size());
            }
            q.Reset();
            if (n != w->rowids.size()) return false;
            IndexRowsStepped().fetch_add(n, std::memory_order_relaxed);
            std::size_t at = 0;
            for (const std::size_t end : ends) {
                added.push_back(RowOf(leaf->rows.data() + at, end - at, leaf.get()));
                at = end;
            }
            leaf->key = w->rowids.front();
            w->kept = std::move(leaf);
        }
    } else {
        out.columns = std::move(kept->columns);
    }
    MergedPart(t, kept, walked, added, out);
    return true;
}

// Whether the rows of table `t` are the whole numbers its records hold, as stored: each of
// its columns of a whole number's affinity and of its key, in the order declared (a table
// keyed without a row number holds its key's columns first in each record); its columns'
// names into `columns`.
bool RecordsAreRows(db::Database& d, const std::string& table, std::vector<std::string>& columns) {
    db::SqlStatement info(d, "PRAGMA table_info(\"" + Replace(table, "\"", "\"\"") + "\")");
    bool all = true;
    while (info.Step()) {
        all = all && UCase(info.Text(2)).find("INT") != std::string::npos &&
              info.Int(5) == static_cast<std::int64_t>(columns.size()) + 1;
        columns.push_back(info.Text(1));
    }
    return all && !columns.empty();
}

// The part of table `t`, a table keyed without a row number, into `out`: its rows are its
// pages' records, every value a whole number, read from the file's bytes (each "|" and the
// number, as quote() writes it), the rows of each page whose bytes are a kept page's (of
// `kept`, or null) taken from it. False when the table's rows are not so held (by its
// columns, or a record of another type or length, which `notRows` tells, so that later
// records of the same schema take the table whole at once; a record on overflow pages) or
// the tree is not an index's: the caller steps the table whole.
bool KeyedPart(db::Database& d, db::FilePages& pages, const SchemaRow& t, KeptPart* kept,
               KeptPart& out, bool& notRows) {
    if (kept) {
        out.columns = std::move(kept->columns);
    } else if (!RecordsAreRows(d, t.name, out.columns)) {
        notRows = true;
        return false;
    }
    std::vector<WalkedLeaf> walked;
    std::vector<IndexRow> added;
    std::vector<std::int64_t> values;
    const bool tree =
        pages.WalkTree(static_cast<std::uint32_t>(t.root), [&](const db::TreePage& p) {
            if (p.table || p.spilled) return false;
            if (p.records.empty()) return true;
            WalkedLeaf w;
            w.kept = TakeKept(pages, p, p.number, kept);
            if (!w.kept) {
                auto leaf = std::make_unique<KeptLeaf>();
                leaf->bytes.append(pages.Page(p.number));
                leaf->key = p.number;
                std::vector<std::size_t> ends;
                for (const std::string_view r : p.records) {
                    values.clear();
                    if (!db::WholeNumberRecord(r, values) || values.size() != out.columns.size()) {
                        notRows = true;
                        return false;
                    }
                    leaf->rows += '|';
                    for (const std::int64_t v : values) {
                        char text[24];
                        leaf->rows.append(text, std::to_chars(text, text + sizeof text, v).ptr);
                        leaf->rows += '|';
                    }
                    ends.push_back(leaf->rows.size());
                }
                IndexRowsStepped().fetch_add(ends.size(), std::memory_order_relaxed);
                std::size_t at = 0;
                for (const std::size_t end : ends) {
                    added.push_back(RowOf(leaf->rows.data() + at, end - at, leaf.get()));
                    at = end;
                }
                w.kept = std::move(leaf);
            }
            walked.push_back(std::move(w));
            return true;
        });
    if (!tree) return false;
    MergedPart(t, kept, walked, added, out);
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
    // Every row of a table stepped whole in one text, each by its place and length, so that a
    // table's thousands of rows take no allocation each.
    std::string rowText;
    std::vector<IndexRow> rows;
    // What the record before kept, taken whole: a record made at once on another thread
    // starts from nothing and steps every row.
    std::map<std::string, KeptPart> kept, parts;
    {
        std::lock_guard<std::mutex> lock(KeptMutex());
        kept.swap(Kept());
    }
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
        const db::FileBytes file = db::MainFileBytes(*d);
        db::FilePages pages(file.View());
        const std::string layout = pages.Layout();
        for (const SchemaRow& t : schema) {
            if (t.type != "table" || UCase(t.name.substr(0, 7)) == "SQLITE_") continue;
            const auto before = kept.find(t.name);
            KeptPart* was = before == kept.end() ? nullptr : &before->second;
            KeptPart& p = parts[t.name];
            // What the rows are read under besides the pages: the layout and the schema.
            std::string head = layout;
            AddPart(head, t.sql);
            if (was && was->head != head) was = nullptr;
            KeptPart* leaves = was && was->byLeaf ? was : nullptr;
            const std::uint32_t root =
                t.root > 0 && t.root <= 0xffffffff ? static_cast<std::uint32_t>(t.root) : 0;
            bool notRows = was && was->recordsNotRows, byLeaf = false;
            if (pages.IsTableTree(root))
                byLeaf = LeafPart(*d, pages, t, leaves, p);
            else if (pages.IsIndexTree(root) && !notRows)
                byLeaf = KeyedPart(*d, pages, t, leaves, p, notRows);
            if (!byLeaf) {
                // Any other table (a view's, one whose records are not its rows), or one
                // whose leaves did not read as a table's, whole.
                p = KeptPart{};
                KeptPart* whole = was && !was->byLeaf ? was : nullptr;
                Pieces bytes(whole ? &whole->pages : nullptr);
                const bool walked = TableBytes(pages, schema, t, bytes);
                if (walked && whole && bytes.Same()) {
                    p.pages = std::move(whole->pages);
                    p.part = std::move(whole->part);
                } else {
                    p.part = SteppedPart(*d, t.name, rowText, rows);
                    if (walked) p.pages = bytes.Gathered();
                }
            }
            p.byLeaf = byLeaf;
            p.recordsNotRows = notRows;
            p.head = std::move(head);
            seal.Add(p.part.data(), p.part.size());
        }
        reading.Release();
        d->Close();
    } catch (const RuntimeError&) {
        return {};
    }
    {
        // The tables of the index recorded last, those whose pages were walked.
        std::lock_guard<std::mutex> lock(KeptMutex());
        Kept().clear();
        for (auto& [name, p] : parts)
            if (p.byLeaf || !p.pages.empty() || p.recordsNotRows)
                Kept().emplace(name, std::move(p));
    }
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char c : seal.Value()) text += {digits[c >> 4], digits[c & 15]};
    return text;
}

}  // namespace m44::ps
