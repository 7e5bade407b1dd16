// Item data files through the database layer's plain SQL: attach, check the file's kind,
// read, and write item and index row in one savepoint.
#include "platform/items/ItemStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/BlockSum.h"
#include "platform/items/KeptInputs.h"
#include "platform/items/RecordJson.h"
#include "platform/items/RecordText.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"

namespace m44::items {

namespace {

constexpr const char* kAlias = "m44item";
constexpr const char* kFormat = "1";
// Pages of a data file held in memory during a save before any is written early: 64 MB of
// 4 KB pages, well above the 220 result series of a 100-zone system (8 MB).
constexpr int kSpillPages = 16384;

std::string Quote(const std::string& ident) { return db::QuoteSqlName(ident); }

// Bytes compared, and written when they differ, at a time by WriteChangedInPlace: about one
// page of the file. They are read back a span of many chunks at a time, and a run of
// differing chunks is written in one call: each call goes through the blob's pages from
// where it starts, so a chunk a call costs twice the pages' look-ups a span a call does.
constexpr std::size_t kCompareChunk = 4096;
constexpr std::size_t kReadSpan = 16 * kCompareChunk;

// Writes `parts`, one after another, over the stored value of `column` in row `rowid`, which
// holds exactly as many bytes; a chunk that already holds the same bytes is left alone. A
// page that is not written is neither copied to the journal nor written at the commit, so a
// save of results that did not change (a plant's design save over the year it was loaded
// with, the next run of unchanged inputs) reads its blocks and writes nothing of them.
// With `sum`, the same pass adds the parts' bytes to it while they are at hand.
void WriteChangedInPlace(db::SqlBlob& blob, std::initializer_list<std::string_view> parts,
                         BlockSum* sum = nullptr) {
    // Filled by each read before it is looked at.
    const std::unique_ptr<char[]> stored(new char[kReadSpan]);
    std::size_t at = 0;
    for (const std::string_view part : parts) {
        for (std::size_t done = 0; done < part.size();) {
            const std::size_t span = std::min(kReadSpan, part.size() - done);
            blob.Read(at, stored.get(), span);
            std::size_t from = 0, to = 0;  // the run of differing chunks, within the span
            const auto flush = [&] {
                if (to > from) blob.Write(at + from, part.substr(done + from, to - from));
            };
            for (std::size_t c = 0; c < span; c += kCompareChunk) {
                const std::size_t n = std::min(kCompareChunk, span - c);
                if (std::memcmp(stored.get() + c, part.data() + done + c, n) == 0) continue;
                if (to != c) {
                    flush();
                    from = c;
                }
                to = c + n;
            }
            flush();
            if (sum) sum->Add(part.data() + done, span);
            done += span;
            at += span;
        }
    }
}

// A results save writes the item's record back with a flag or two changed: a record of the
// same name and the same length is written over where it is, and only where it differs, so
// its pages are neither freed and taken again nor copied to the journal (a record of a large
// system runs to hundreds of kilobytes). False, having written nothing, for any other record.
bool RecordWrittenInPlace(db::Database& d, int target, const std::string& name,
                          const std::string& text) {
    db::SqlStatement q(d, std::string("SELECT typeof(doc) = 'text' AND szName IS ? COLLATE "
                                      "BINARY AND length(CAST(doc AS BLOB)) = ? FROM ") +
                              kAlias + ".M44Items WHERE nIndex = ?");
    q.Bind(1, db::Value(name))
        .Bind(2, db::Value(static_cast<long>(text.size())))
        .Bind(3, db::Value(target));
    if (!q.Step() || q.Int(0) != 1) return false;
    db::SqlBlob record(d, kAlias, "M44Items", "doc", target, true);
    WriteChangedInPlace(record, {text});
    return true;
}

// The tables of a data file holding no items yet, marked with the category's kind; `schema`
// ("alias." or empty) says where they are made.
std::vector<db::SqlCommand> ItemFileSetup(const std::string& schema, const CategoryInfo& cat) {
    return {
        {"CREATE TABLE " + schema + "M44ItemFile (key TEXT PRIMARY KEY, value TEXT)", {}},
        {"CREATE TABLE " + schema +
             "M44Items (nIndex INTEGER PRIMARY KEY, szName TEXT, doc TEXT NOT NULL)",
         {}},
        {"INSERT INTO " + schema + "M44ItemFile (key, value) VALUES ('kind', ?), ('format', ?)",
         {db::Value(cat.fileTag), db::Value(kFormat)}},
    };
}

// The data file's page cache over one save. The item's pages are held until the commit writes
// them once (a large block of results spilled on the way would cost journal syncs and writes of
// its own); the file stays attached after the save, so the pages go when the save ends, however
// it ends, or a second save in the same process would keep the first one's block in memory.
class CacheHeldForSave {
  public:
    explicit CacheHeldForSave(db::Database& d) : d_(d) {
        db::SetSqlSpillPages(d, kAlias, kSpillPages);
        db::ExecSql(
            d, std::string("PRAGMA ") + kAlias + ".cache_size = " + std::to_string(kSpillPages));
    }
    CacheHeldForSave(const CacheHeldForSave&) = delete;
    CacheHeldForSave& operator=(const CacheHeldForSave&) = delete;
    ~CacheHeldForSave() {
        try {
            db::ReleaseSqlCache(d_, kAlias);
        } catch (...) {
            // Only memory is at stake; the save's own outcome stands.
        }
    }

  private:
    db::Database& d_;
};

// The data file attached to the index database for one operation, detached afterwards.
class Attached {
  public:
    Attached(db::Database& d, const std::string& path, const CategoryInfo& cat, bool staged = false)
        : db_(d) {
        if (d.InTransaction())
            Raise(db::errDbInvalidOperation,
                  "An item cannot be read or stored while a transaction is open on the project "
                  "index database.",
                  cat.className);
        file_.emplace(d, path, kAlias, true);
        try {
            if (staged) {
                // A file nobody reads until it is whole needs no journal on disk, and the
                // caller syncs it once (a commit's own syncs were some eight a file).
                db::ExecSql(d, std::string("PRAGMA ") + kAlias + ".journal_mode = MEMORY");
                db::ExecSql(d, std::string("PRAGMA ") + kAlias + ".synchronous = OFF");
            }
            Check(path, cat);
        } catch (...) {
            file_->Detach();
            throw;
        }
    }
    void Check(const std::string& path, const CategoryInfo& cat) {
        try {
            db::SqlStatement count(
                db_, std::string("SELECT count(*) FROM ") + kAlias + ".sqlite_master");
            count.Step();
            empty_ = count.Int(0) == 0;
        } catch (const RuntimeError& e) {
            // A locked or unreadable file says so; only a file that is no database is "not valid".
            if (e.Number() != errDbNotADatabase && e.Number() != errDbCorrupt) throw;
            Raise(errItemNotItemFile,
                  "The file " + path + " is not a valid " + cat.className + " data file.",
                  cat.className);
        }
        if (empty_) return;
        std::string kind;
        try {
            db::SqlStatement q(db_, std::string("SELECT value FROM ") + kAlias +
                                        ".M44ItemFile WHERE key = 'kind'");
            if (q.Step()) kind = q.Text(0);
        } catch (const RuntimeError& e) {
            // A database without our marker table is some other program's file.
            if (e.Number() != errDbNoSuchTableOrQuery && e.Number() != errDbTooFewParameters) throw;
            kind.clear();
        }
        if (kind != cat.fileTag)
            Raise(errItemNotItemFile,
                  "The file " + path + " is not a valid " + cat.className + " data file.",
                  cat.className);
    }
    bool Empty() const { return empty_; }
    // Gives an empty file its tables (inside the caller's savepoint).
    void Prepare(const CategoryInfo& cat) {
        if (!empty_) return;
        for (const db::SqlCommand& c : ItemFileSetup(std::string(kAlias) + ".", cat)) {
            db::SqlStatement st(db_, c.sql);
            for (size_t i = 0; i < c.params.size(); ++i)
                st.Bind(static_cast<int>(i) + 1, c.params[i]);
            st.Step();
        }
    }

  private:
    db::Database& db_;
    std::optional<db::AttachedFile> file_;
    bool empty_ = true;
};

// Makes a new data file holding no items, marked with the category's kind. The index
// database's connection cannot create files, so the file is made on a connection of its own.
win::FileStamp CreateItemFile(const std::string& path, const CategoryInfo& cat) {
    return db::CreateSqlFile(path, ItemFileSetup("", cat));
}

// The data file must be a real file: SQLite would take an empty name or ":memory:" for a
// private scratch database (the item would vanish while its index row stayed), and a "file:"
// name for a URI with options.
void RequireFilePath(const std::string& path, const CategoryInfo& cat) {
    if (path.empty() || path[0] == ':' || path.rfind("file:", 0) == 0)
        Raise(errBadFileNameOrNumber, "No valid data file was given (\"" + path + "\").",
              cat.className);
}

bool HasTable(db::Database& d, const std::string& schema, const char* table) {
    db::SqlStatement q(
        d, "SELECT 1 FROM " + schema + ".sqlite_master WHERE type = 'table' AND name = ?");
    q.Bind(1, db::Value(std::string(table)));
    return q.Step();
}
bool HasBlobTable(db::Database& d) { return HasTable(d, kAlias, "M44Blobs"); }

// Each block's sum, beside the blocks (a row of its own, so that giving a block its sum
// never rewrites the block's row). A block written by an earlier version has none: it is
// read as it was then, and gets one when it is next written.
constexpr const char* kSumTable = "M44BlobSums";
bool HasSumTable(db::Database& d) { return HasTable(d, kAlias, kSumTable); }

// Bytes of a block read at a time, so that each span is summed while it is in the cache.
constexpr std::size_t kSumSpan = 64 * 1024;

// Reads of one stored block, as a block's reader asks them, that sum the block's bytes on
// the way: a byte read again (a reader looks at a block's tag before it reads the block)
// counts once. Holds reads what the reader left, and compares.
class SummedRead {
  public:
    SummedRead(db::SqlBlob& blob, bool summing)
        : blob_(blob), size_(blob.Size()), summing_(summing) {}
    void operator()(std::size_t offset, void* dest, std::size_t n) {
        auto* to = static_cast<char*>(dest);
        for (std::size_t done = 0; done < n;) {
            const std::size_t span = std::min(kSumSpan, n - done);
            blob_.Read(offset + done, to + done, span);
            const std::size_t from = offset + done, end = from + span;
            if (summing_ && from <= summed_ && end > summed_) {
                sum_.Add(to + done + (summed_ - from), end - summed_);
                summed_ = end;
            }
            done += span;
        }
    }
    // Whether the whole block's sum is `stored` (as BlockSum::Stored gives it).
    bool Holds(const std::string& stored) {
        if (!summing_) return false;
        if (summed_ < size_) {
            std::string rest(std::min(kSumSpan, size_ - summed_), '\0');
            while (summed_ < size_)
                (*this)(summed_, rest.data(), std::min(rest.size(), size_ - summed_));
        }
        return sum_.Stored() == stored;
    }

  private:
    db::SqlBlob& blob_;
    const std::size_t size_;
    const bool summing_;
    BlockSum sum_;
    std::size_t summed_ = 0;
};

}  // namespace

ItemStore::ItemStore(std::shared_ptr<db::Database> database, const CategoryInfo& category)
    : db_(std::move(database)), cat_(category) {
    if (!db_ || !db_->IsOpen())
        Raise(errItemNoDatabase, "No open project index database was given.", cat_.className);
}

void ItemStore::EnsureIndexTable() {
    db::Database& d = *db_;
    const std::string t = Quote(cat_.indexTable);
    auto columns = [&] {
        std::vector<std::string> have;
        db::SqlStatement info(d, "PRAGMA main.table_info(" + t + ")");
        while (info.Step()) have.push_back(info.Text(1));
        return have;
    };
    std::vector<std::string> have = columns();
    auto has = [&](const char* name) {
        for (const auto& n : have)
            if (TextEquals(n, name)) return true;
        return false;
    };
    // The usual case, a table with every column, costs one query: no statement that changes
    // the schema, which would make the database layer read its table layouts again.
    if (!have.empty() && has("nIndex") && has("szName") &&
        std::all_of(cat_.columns.begin(), cat_.columns.end(),
                    [&](const IndexColumn& c) { return has(c.name); }))
        return;
    std::string cols = "nIndex " + db::SqlDeclaredType(db::dbInteger, 0) + ", szName " +
                       db::SqlDeclaredType(db::dbText, 255);
    for (const IndexColumn& c : cat_.columns)
        cols += ", " + Quote(c.name) + " " + db::SqlDeclaredType(c.daoType, 255);
    db::ExecSql(d, "CREATE TABLE IF NOT EXISTS main." + t + " (" + cols + ")");
    // A table made elsewhere may lack summary fields of ours: add them.
    have = columns();
    if (!has("szName"))
        db::ExecSql(d, "ALTER TABLE main." + t + " ADD COLUMN szName " +
                           db::SqlDeclaredType(db::dbText, 255));
    for (const IndexColumn& c : cat_.columns)
        if (!has(c.name))
            db::ExecSql(d, "ALTER TABLE main." + t + " ADD COLUMN " + Quote(c.name) + " " +
                               db::SqlDeclaredType(c.daoType, 255));
}

namespace {
// A hash of the name, a separator and the document text, held in memory only (a save asks
// whether the store still holds the record a load read). The text is taken eight bytes at a
// time, each word mixed in by a multiplication and a shift that carries its high bits down:
// every load hashes its record, and a system's runs to hundreds of kilobytes.
std::uint64_t HashOfRecord(const std::string& name, const std::string& doc) {
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](std::uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    auto addText = [&add](const std::string& t) {
        std::size_t i = 0;
        for (; i + 8 <= t.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, t.data() + i, 8);
            add(w);
        }
        std::uint64_t last = 0;
        std::memcpy(&last, t.data() + i, t.size() - i);
        add(last ^ (static_cast<std::uint64_t>(t.size()) << 56));
    };
    addText(name);
    addText(doc);
    return h;
}
}  // namespace

namespace {
// By category (its number below the table's size), 0 every one.
using ReadCounts = std::array<std::atomic<long>, 64>;
ReadCounts g_recordsRead{}, g_textsRead{}, g_recordsParsed{};
void CountRead(ReadCounts& counts, int category) {
    ++counts[0];
    if (category > 0 && category < static_cast<int>(counts.size()))
        ++counts[static_cast<std::size_t>(category)];
}
long CountOf(const ReadCounts& counts, int category) {
    return category >= 0 && category < static_cast<int>(counts.size())
               ? counts[static_cast<std::size_t>(category)].load()
               : 0;
}
}  // namespace

long ItemStore::RecordsRead(int category) { return CountOf(g_recordsRead, category); }
long ItemStore::TextsRead(int category) { return CountOf(g_textsRead, category); }
long ItemStore::RecordsParsed(int category) { return CountOf(g_recordsParsed, category); }
void ItemStore::CountParsed(int category) { CountRead(g_recordsParsed, category); }

std::map<int, std::pair<std::string, std::string>> ItemStore::LoadTexts(
    const std::string& dataFile, const std::vector<int>& indexes) {
    std::map<int, std::pair<std::string, std::string>> out;
    std::error_code ec;
    if (indexes.empty() || dataFile.empty() || !std::filesystem::is_regular_file(dataFile, ec))
        return out;
    Attached file(*db_, dataFile, cat_);
    if (file.Empty()) return out;
    db::SqlStatement q(
        *db_, std::string("SELECT szName, doc FROM ") + kAlias + ".M44Items WHERE nIndex = ?");
    for (const int index : indexes) {
        q.Bind(1, db::Value(index));
        if (q.Step()) {
            out.emplace(index, std::make_pair(q.Text(0), q.Text(1)));
            CountRead(g_recordsRead, cat_.category);
            CountRead(g_textsRead, cat_.category);
        }
        q.Reset();
    }
    return out;
}

void ItemStore::RaiseIfDamaged(std::string_view text, const std::string& dataFile,
                               int index) const {
    if (IsCommonJson(text)) return;
    try {
        (void)ParseRecordJson(text);
    } catch (const nlohmann::json::exception&) {
        RaiseDamagedRecord(dataFile, index);
    }
}

void ItemStore::RaiseDamagedRecord(const std::string& dataFile, int index) const {
    Raise(errDbCorrupt,
          "The record of item " + std::to_string(index) + " in " + dataFile + " is damaged.",
          cat_.className);
}

std::optional<ItemStore::Stored> ItemStore::Load(const std::string& dataFile, int index,
                                                 const std::vector<std::string>& blobs,
                                                 RecordForm form) {
    std::error_code ec;
    if (dataFile.empty() || !std::filesystem::is_regular_file(dataFile, ec)) return std::nullopt;
    db::Database& d = *db_;
    Attached file(d, dataFile, cat_);
    if (file.Empty()) return std::nullopt;
    db::SqlStatement q(
        d, std::string("SELECT szName, doc FROM ") + kAlias + ".M44Items WHERE nIndex = ?");
    q.Bind(1, db::Value(index));
    if (!q.Step()) return std::nullopt;
    CountRead(g_recordsRead, cat_.category);
    Stored out;
    out.name = q.Text(0);
    std::string text = q.Text(1);
    out.recordHash = HashOfRecord(out.name, text);
    if (form != RecordForm::Document) {
        out.text = std::move(text);
        out.parsed = false;
    } else {
        try {
            out.doc = ParseRecordJson(text);
        } catch (const nlohmann::json::exception&) {
            RaiseDamagedRecord(dataFile, index);
        }
    }
    if (!blobs.empty() && HasBlobTable(d)) {
        // A block of a year of results runs to megabytes: hourly series are read from the
        // file's pages straight into their values, other blocks into their strings, and
        // summed on the way; a block whose bytes are not those its sum was taken of is
        // refused, never used.
        const std::string a = kAlias;
        db::SqlStatement b(
            d, HasSumTable(d)
                   ? "SELECT b.rowid, s.sum FROM " + a + ".M44Blobs b LEFT JOIN " + a + "." +
                         kSumTable +
                         " s ON s.nIndex = b.nIndex AND s.part = b.part WHERE b.nIndex = ? AND "
                         "b.part = ?"
                   : "SELECT rowid, NULL FROM " + a + ".M44Blobs WHERE nIndex = ? AND part = ?");
        for (const std::string& part : blobs) {
            b.Bind(1, db::Value(index)).Bind(2, db::Value(part));
            const std::optional<std::int64_t> row =
                b.Step() ? std::optional<std::int64_t>(b.Int(0)) : std::nullopt;
            const std::optional<std::string> sum =
                row && !b.IsNull(1) ? std::optional<std::string>(b.Blob(1)) : std::nullopt;
            b.Reset();
            if (!row) continue;
            db::SqlBlob blob(d, kAlias, "M44Blobs", "data", *row);
            SummedRead summed(blob, sum.has_value());
            auto read = [&](std::size_t offset, void* dest, std::size_t n) {
                summed(offset, dest, n);
            };
            try {
                TakeStoredBlock(part, blob.Size(), read, out.series, out.blobs);
                if (sum && !summed.Holds(*sum))
                    Raise(errDbCorrupt,
                          "The stored results \"" + part + "\" of item " + std::to_string(index) +
                              " in " + dataFile + " are damaged.",
                          cat_.className);
            } catch (...) {
                if (form == RecordForm::CheckedText) RaiseIfDamaged(out.text, dataFile, index);
                throw;
            }
        }
    }
    return out;
}

namespace {
// The largest item number the item file at `path` holds; 0 for none, no such file, or one no
// database can be read from yet (an empty file: the save gives it its tables).
std::int64_t LargestHeld(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return 0;
    auto d = db::OpenDatabase(path, false, true);
    std::int64_t largest = 0;
    {
        db::SqlStatement has(*d,
                             "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                             "name = 'M44Items'");
        if (has.Step()) {
            db::SqlStatement q(*d, "SELECT max(nIndex) FROM M44Items");
            if (q.Step() && !q.IsNull(0)) largest = q.Int(0);
        }
    }
    d->Close();
    return largest;
}
}  // namespace

int ItemStore::NextIndex(const std::function<std::string(int)>& fileOf) {
    EnsureIndexTable();
    db::SqlStatement q(*db_, "SELECT max(nIndex) FROM main." + Quote(cat_.indexTable));
    q.Step();
    std::int64_t next = q.IsNull(0) ? 1 : q.Int(0) + 1;
    if (next < 1) next = 1;
    if (next <= 32767) {
        const std::string file = fileOf(static_cast<int>(next));
        if (next < 32767 && file == fileOf(static_cast<int>(next + 1))) {
            // One file holds every item of the kind.
            next = std::max(next, LargestHeld(file) + 1);
        } else {
            // A file of each item: none already made for the number.
            std::error_code ec;
            while (next <= 32767 && std::filesystem::exists(fileOf(static_cast<int>(next)), ec))
                ++next;
        }
    }
    if (next > 32767)
        Raise(errOverflow, "No free item index is left in " + std::string(cat_.indexTable) + ".",
              cat_.className);
    return static_cast<int>(next);
}

int ItemStore::Save(const std::function<std::string(int)>& fileOf, int index,
                    const std::string& name, const nlohmann::json& doc,
                    const std::vector<db::Value>& summary, const Blobs& blobs,
                    const std::vector<LinkRows>& links, SaveKind kind) {
    return Save(
        fileOf, index, name, [&doc] { return doc.dump(); }, summary, blobs, links, kind);
}

int ItemStore::Save(const std::function<std::string(int)>& fileOf, int index,
                    const std::string& name, const std::function<std::string()>& docText,
                    const std::vector<db::Value>& summary, const Blobs& blobs,
                    const std::vector<LinkRows>& links, SaveKind kind) {
    if (summary.size() != cat_.columns.size())
        Raise(errInvalidProcCall, "Summary values do not match the index table.", cat_.className);
    const std::string trimmed(RTrimSet(name, " \t"));
    if (trimmed.find_first_not_of(' ') == std::string::npos)
        Raise(errInvalidPropertyValue, "An item needs a name.", cat_.className);
    if (index > 32767) Raise(errOverflow, {}, cat_.className);
    EnsureIndexTable();
    // 0 (or -1, as converters set it): new
    const int target = index <= 0 ? NextIndex(fileOf) : index;
    const std::string path = fileOf(target);
    RequireFilePath(path, cat_);
    std::error_code ec;
    std::optional<win::FileStamp> made;
    if (!std::filesystem::exists(path, ec)) made = CreateItemFile(path, cat_);
    // What the keys of stored results keep of the file: the item written is read again.
    const KeptStamp before = StampOfFile(path);
    try {
        WriteItem(path, target, name, trimmed, docText, summary, blobs, links, kind);
    } catch (...) {
        KeptInputs::Process().Wrote(path, target, {});
        // A failed save leaves no new file behind either: the file it made, known by the
        // stamp the guard took when it made it (a file put in its place meanwhile stays).
        if (made) (void)win::GuardedRemove(path, win::WriteProof::MadeHere(*made));
        throw;
    }
    KeptInputs::Process().Wrote(path, target, before);
    return target;
}

void ItemStore::WriteItem(const std::string& path, int target, const std::string& name,
                          const std::string& trimmed, const std::function<std::string()>& docText,
                          const std::vector<db::Value>& summary, const Blobs& blobs,
                          const std::vector<LinkRows>& links, SaveKind kind) {
    db::Database& d = *db_;
    Attached file(d, path, cat_, staged_);
    // Data file and index row change together or not at all: one savepoint spans both files.
    db::SqlSavepoint sp(d, "m44itemsave");
    const CacheHeldForSave cache(d);
    file.Prepare(cat_);
    const std::string t = "main." + Quote(cat_.indexTable);
    {
        // Jet compares text without regard to case; trailing blanks do not make a new name.
        db::SqlStatement q(d, "SELECT nIndex FROM " + t +
                                  " WHERE rtrim(szName) = ? COLLATE NOCASE AND nIndex <> ?");
        q.Bind(1, db::Value(trimmed)).Bind(2, db::Value(target));
        if (q.Step())
            Raise(errItemNameConflict,
                  "The name \"" + trimmed + "\" is already used by another item of this kind.",
                  cat_.className);
    }
    {
        // A text that is not UTF-8 cannot be written as JSON: the save is refused, not the
        // program ended.
        std::string text;
        try {
            text = docText();
        } catch (const nlohmann::json::type_error&) {
            Raise(errInvalidPropertyValue,
                  "The item \"" + trimmed + "\" holds a text that is not valid UTF-8.",
                  cat_.className);
        }
        if (kind != SaveKind::Results || !RecordWrittenInPlace(d, target, name, text)) {
            db::SqlStatement w(d, std::string("INSERT OR REPLACE INTO ") + kAlias +
                                      ".M44Items (nIndex, szName, doc) VALUES (?, ?, ?)");
            w.Bind(1, db::Value(target)).Bind(2, db::Value(name)).Bind(3, db::Value(text));
            w.Step();
        }
    }
    if (!blobs.empty()) {
        // Only the blocks given are replaced; the item's other blocks stay as stored.
        if (!HasBlobTable(d))
            db::ExecSql(d,
                        std::string("CREATE TABLE IF NOT EXISTS ") + kAlias +
                            ".M44Blobs (nIndex INTEGER NOT NULL, part TEXT NOT NULL, data BLOB NOT "
                            "NULL, PRIMARY KEY (nIndex, part))");
        if (!HasSumTable(d))
            db::ExecSql(d, std::string("CREATE TABLE IF NOT EXISTS ") + kAlias + "." + kSumTable +
                               " (nIndex INTEGER NOT NULL, part TEXT NOT NULL, sum BLOB NOT NULL, "
                               "PRIMARY KEY (nIndex, part)) WITHOUT ROWID");
        db::SqlStatement putSum(d, std::string("INSERT OR REPLACE INTO ") + kAlias + "." +
                                       kSumTable + " (nIndex, part, sum) VALUES (?, ?, ?)");
        db::SqlStatement w(d, std::string("INSERT OR REPLACE INTO ") + kAlias +
                                  ".M44Blobs (nIndex, part, data) VALUES (?, ?, ?)");
        db::SqlStatement sized(d, std::string("INSERT OR REPLACE INTO ") + kAlias +
                                      ".M44Blobs (nIndex, part, data) VALUES (?, ?, zeroblob(?))");
        db::SqlStatement row(d, std::string("SELECT rowid FROM ") + kAlias +
                                    ".M44Blobs WHERE nIndex = ? AND part = ?");
        // The length of a block held as a blob (the only form a save writes), none otherwise;
        // and its sum.
        db::SqlStatement stored(
            d, std::string("SELECT b.rowid, CASE WHEN typeof(b.data) = 'blob' THEN "
                           "length(b.data) END, s.sum FROM ") +
                   kAlias + ".M44Blobs b LEFT JOIN " + kAlias + "." + kSumTable +
                   " s ON s.nIndex = b.nIndex AND s.part = b.part WHERE b.nIndex = ? AND "
                   "b.part = ?");
        for (const BlobPart& b : blobs) {
            // A block of the size already stored (the next year of the same outputs) is
            // written over where it is, and only where it differs: no row to free and make
            // again, no pages to clear first, no page of unchanged values journaled.
            const long size = static_cast<long>(b.bytes.size() + b.tail.size());
            stored.Bind(1, db::Value(target)).Bind(2, db::Value(b.name));
            const bool found = stored.Step();
            const bool sameSize = found && !stored.IsNull(1) && stored.Int(1) == size;
            const std::int64_t storedRow = sameSize ? stored.Int(0) : 0;
            const std::string storedSum = found ? stored.Blob(2) : std::string();
            stored.Reset();
            // The block's sum, taken in the pass that compares or writes its bytes; written
            // only when it changed (an unchanged block writes no page).
            BlockSum sum;
            auto keepSum = [&] {
                const std::string now = sum.Stored();
                if (now == storedSum) return;
                putSum.Bind(1, db::Value(target)).Bind(2, db::Value(b.name)).BindBlob(3, now);
                putSum.Step();
                putSum.Reset();
            };
            if (sameSize) {
                db::SqlBlob blob(d, kAlias, "M44Blobs", "data", storedRow, true);
                WriteChangedInPlace(blob, {b.bytes, b.tail}, &sum);
                keepSum();
                continue;
            }
            sum.Add(b.bytes.data(), b.bytes.size());
            sum.Add(b.tail.data(), b.tail.size());
            keepSum();
            if (b.tail.empty()) {
                // The caller's bytes outlive the statement: no copy of a large block.
                w.Bind(1, db::Value(target)).Bind(2, db::Value(b.name)).BindBlobRef(3, b.bytes);
                w.Step();
                w.Reset();
                continue;
            }
            // Made at its size, then written in place from the caller's memory.
            sized.Bind(1, db::Value(target)).Bind(2, db::Value(b.name)).Bind(3, db::Value(size));
            sized.Step();
            sized.Reset();
            row.Bind(1, db::Value(target)).Bind(2, db::Value(b.name));
            if (!row.Step()) Raise(errDbCorrupt, "A result block was not stored.", cat_.className);
            const std::int64_t rowid = row.Int(0);
            row.Reset();
            db::SqlBlob blob(d, kAlias, "M44Blobs", "data", rowid, true);
            blob.Write(0, b.bytes);
            blob.Write(b.bytes.size(), b.tail);
        }
    }
    if (hook_) hook_(SaveStage::DataRowWritten);
    // Results of an item whose index row is there commit their data file alone, and the row's
    // new flags follow in a commit of the index database of their own: two one-file commits,
    // where one commit of both files takes a super-journal and about ten syncs. It is safe in
    // that order: a run stores results only of an item its row marks due, and the row keeps
    // saying so until the second commit, so a save cut off between the two leaves the item
    // due and the next run calculates it again, never calculated results it does not hold.
    // (Links a results save finds changed, which its inputs did not, are written with the
    // data file, as one commit of both.)
    WriteLinks(d, target, links);
    const bool rowHolds = IndexRowHolds(target, name, summary);
    if (kind == SaveKind::Results && !rowHolds && IndexRowNamed(target, name)) {
        if (hook_) hook_(SaveStage::IndexRowWritten);
        if (hook_) hook_(SaveStage::BeforeCommit);
        sp.Release();
        db::SqlSavepoint row(d, "m44itemrow");
        WriteIndexRow(target, name, summary);
        row.Release();
        return;
    }
    if (!rowHolds) WriteIndexRow(target, name, summary);
    // Results follow their inputs: whoever saved the item (editor, bulk tool, import,
    // converter), what was calculated from it is out of date from this commit on; an item
    // written back as it was loaded changed nothing they were calculated from.
    if (kind == SaveKind::Inputs) MarkDependentsChanged(d, cat_, target);
    if (kind == SaveKind::SimulationInputs)
        MarkDependentsChanged(d, cat_, target, LinkMark::Simulation);
    if (hook_) hook_(SaveStage::IndexRowWritten);
    if (hook_) hook_(SaveStage::BeforeCommit);
    sp.Release();
}

bool ItemStore::IndexRowNamed(int target, const std::string& name) {
    db::SqlStatement q(*db_, "SELECT 1 FROM main." + Quote(cat_.indexTable) +
                                 " WHERE nIndex = ? AND szName IS ? COLLATE BINARY");
    q.Bind(1, db::Value(target)).Bind(2, db::Value(name));
    return q.Step();
}

void ItemStore::WriteIndexRow(int target, const std::string& name,
                              const std::vector<db::Value>& summary) {
    db::Database& d = *db_;
    const std::string t = "main." + Quote(cat_.indexTable);
    {
        std::string set = "szName = ?";
        for (const IndexColumn& c : cat_.columns) set += ", " + Quote(c.name) + " = ?";
        db::SqlStatement u(d, "UPDATE " + t + " SET " + set + " WHERE nIndex = ?");
        int p = 1;
        u.Bind(p++, db::Value(name));
        for (const auto& v : summary) u.Bind(p++, v);
        u.Bind(p, db::Value(target));
        u.Step();
        if (u.Changes() == 0) {
            std::string cols = "nIndex, szName", marks = "?, ?";
            for (const IndexColumn& c : cat_.columns) {
                cols += ", " + Quote(c.name);
                marks += ", ?";
            }
            db::SqlStatement ins(d, "INSERT INTO " + t + " (" + cols + ") VALUES (" + marks + ")");
            ins.Bind(1, db::Value(target));
            ins.Bind(2, db::Value(name));
            p = 3;
            for (const auto& v : summary) ins.Bind(p++, v);
            ins.Step();
        }
    }
}

bool ItemStore::IndexRowHolds(int target, const std::string& name,
                              const std::vector<db::Value>& summary) {
    // Compared as the table's columns would take the values (their affinity applied), so
    // "holds" means an update would store the same row. A row that holds them is not written:
    // an update, even of equal values, makes the save a transaction of two files, whose
    // commit costs a super-journal and syncs of both.
    // Texts compare exactly, whatever collation the table declares: a name whose case
    // changed is written.
    std::string where = "nIndex = ? AND szName IS ? COLLATE BINARY";
    for (const IndexColumn& c : cat_.columns)
        where += " AND " + Quote(c.name) + " IS ? COLLATE BINARY";
    db::SqlStatement q(*db_, "SELECT 1 FROM main." + Quote(cat_.indexTable) + " WHERE " + where);
    int p = 1;
    q.Bind(p++, db::Value(target));
    q.Bind(p++, db::Value(name));
    for (const auto& v : summary) q.Bind(p++, v);
    return q.Step();
}

std::vector<db::Value> ItemStore::IndexFlags(int index, const std::vector<const char*>& fields) {
    std::vector<db::Value> out(fields.size());
    db::Database& d = *db_;
    std::vector<std::string> have;
    {
        db::SqlStatement info(d, "PRAGMA main.table_info(" + Quote(cat_.indexTable) + ")");
        while (info.Step()) have.push_back(info.Text(1));
    }
    std::string cols;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (std::any_of(have.begin(), have.end(),
                        [&](const std::string& h) { return TextEquals(h, fields[i]); })) {
            cols += (cols.empty() ? "" : ", ") + Quote(fields[i]);
            at.push_back(i);
        }
    if (cols.empty()) return out;
    db::SqlStatement q(
        d, "SELECT " + cols + " FROM main." + Quote(cat_.indexTable) + " WHERE nIndex = ?");
    q.Bind(1, db::Value(index));
    if (!q.Step()) return out;
    for (std::size_t k = 0; k < at.size(); ++k)
        if (!q.IsNull(static_cast<int>(k))) out[at[k]] = db::Value(q.Int(static_cast<int>(k)) != 0);
    return out;
}

bool ItemStore::Delete(const std::string& dataFile, int index) {
    db::Database& d = *db_;
    EnsureIndexTable();
    std::error_code ec;
    const bool haveFile = !dataFile.empty() && std::filesystem::is_regular_file(dataFile, ec);
    std::optional<Attached> file;
    if (haveFile) file.emplace(d, dataFile, cat_);
    // Whatever becomes of the delete, the item is read again by the next key that reads it.
    struct Forget {
        const std::string& path;
        int index;
        KeptStamp before;
        ~Forget() { KeptInputs::Process().Wrote(path, index, before); }
    } forget{dataFile, index, StampOfFile(dataFile)};
    db::SqlSavepoint sp(d, "m44itemsave");
    // What used the item is found through the link rows, so before they go.
    MarkDependentsChanged(d, cat_, index);
    long removed = 0;
    if (file && !file->Empty()) {
        db::SqlStatement del(d,
                             std::string("DELETE FROM ") + kAlias + ".M44Items WHERE nIndex = ?");
        del.Bind(1, db::Value(index));
        del.Step();
        removed += del.Changes();
        if (HasBlobTable(d)) {
            db::SqlStatement b(d,
                               std::string("DELETE FROM ") + kAlias + ".M44Blobs WHERE nIndex = ?");
            b.Bind(1, db::Value(index));
            b.Step();
        }
        if (HasSumTable(d)) {
            db::SqlStatement b(
                d, std::string("DELETE FROM ") + kAlias + "." + kSumTable + " WHERE nIndex = ?");
            b.Bind(1, db::Value(index));
            b.Step();
        }
    }
    {
        db::SqlStatement del(d, "DELETE FROM main." + Quote(cat_.indexTable) + " WHERE nIndex = ?");
        del.Bind(1, db::Value(index));
        del.Step();
        removed += del.Changes();
    }
    DeleteLinks(d, cat_.category, index);
    sp.Release();
    return removed > 0;
}

bool StoredBlocksWhole(db::Database& d, const std::string& schema) {
    if (!HasTable(d, schema, kSumTable) || !HasTable(d, schema, "M44Blobs")) return true;
    db::SqlStatement q(d, "SELECT b.rowid, s.sum FROM " + schema + ".M44Blobs b JOIN " + schema +
                              "." + kSumTable +
                              " s ON s.nIndex = b.nIndex AND s.part = b.part ORDER BY b.rowid");
    while (q.Step()) {
        db::SqlBlob blob(d, schema, "M44Blobs", "data", q.Int(0));
        if (!SummedRead(blob, true).Holds(q.Blob(1))) return false;
    }
    return true;
}

}  // namespace m44::items
