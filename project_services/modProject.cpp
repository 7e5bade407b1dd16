// Shared procedures of the library: the common error box, message pieces, SQL value
// helpers and database access.
#include "project_services/modProject.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/db/OpenRetry.h"
#include "platform/db/Schema.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileOps.h"
#include "platform/win/WinPath.h"

namespace m44::ps {

std::string SupportContactText() { return "Please contact Wejzon Support for assistance."; }

std::string NewLines(int n) {
    std::string s = "\r";
    for (int i = 0; i < n; ++i) s += '\n';
    return s;
}

std::string Bracket(std::string_view s) { return "[" + std::string(s) + "]"; }
std::string Parenthesize(std::string_view s) { return "(" + std::string(s) + ")"; }

static std::string Enclose(std::string_view s, char q) {
    std::string t = Trim(s);
    if (t.empty()) return t;
    if (t.front() != q) t.insert(t.begin(), q);
    if (t.back() != q) t += q;
    return t;
}
std::string SingleQuote(std::string_view s) { return Enclose(s, '\''); }
std::string DoubleQuote(std::string_view s) { return Enclose(s, '"'); }

bool SameText(std::string_view a, std::string_view b) {
    return TextEquals(TrimSet(a, " "), TrimSet(b, " "));
}

std::string StripNull(std::string_view s) {
    std::string t = Trim(s);
    auto p = t.find('\0');
    if (p != std::string::npos) t.resize(p);
    return t;
}

std::string ZeroPad(long value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) return std::string(width - s.size(), '0') + s;
    return s.substr(s.size() - width);
}

std::string BoolToText(bool b) { return b ? "-1" : "0"; }

int UnitOfMeasureFromText(std::string_view s) {
    std::string t = Trim(s);
    if (t.empty()) return nENGLISH;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (end == t.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return nENGLISH;
    return static_cast<int>(v);
}

bool TextToBool(std::string_view s) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    // The words of the classic conversion, as the older library writes its flags.
    if (TextEquals(t, "True")) return true;
    if (TextEquals(t, "False")) return false;
    const std::optional<double> d = FiniteDecimal(t);
    return d && std::nearbyint(*d) != 0.0;
}

std::string SqlFixQuotes(std::string_view s) {
    std::string out;
    bool lastQuote = false;
    for (char c : s) {
        if (c == '\'') {
            if (lastQuote) continue;
            out += "''";
            lastQuote = true;
        } else {
            out += c;
            lastQuote = false;
        }
    }
    return out;
}

std::string FileSectionName(const std::string& pdsg, size_t n) {
    std::string num = std::to_string(n);
    if (num.size() < 2) num.insert(num.begin(), '0');
    return pdsg + " File " + num;
}

std::string ApiErrorText(long code) {
    if (code == 0) return {};
    const char* text = std::strerror(static_cast<int>(code));
    if (!text || !*text) return {};
    return "Error " + std::to_string(code) + "  -  " + text + "\r\n";
}

void ShowErrorMessage(LibraryState& st, const std::string& text, int flags,
                      const std::string& title) {
    SetPointer(st, forms::vbDefault);
    std::string desc;
    if (st.err.Number != 0)
        desc = st.err.Description;
    else if (st.sysCode != 0)
        desc = ApiErrorText(st.sysCode);
    std::string msg;
    if (!text.empty() && !desc.empty())
        msg = text + NewLines(2) + desc;
    else if (text.empty())
        msg = desc;
    else
        msg = text;
    if (msg.empty()) return;
    st.host->MsgBox(msg, flags, title.empty() ? "Error Message" : title);
    st.ClearError();
}

void SetPointer(LibraryState& st, int pointer) { st.host->Screen().SetMousePointer(pointer); }
int Pointer(LibraryState& st) { return st.host->Screen().MousePointer(); }

HourglassScope::HourglassScope(LibraryState& st) : st_(st), saved_(Pointer(st)) {
    if (saved_ != forms::vbHourglass) SetPointer(st, forms::vbHourglass);
}
HourglassScope::~HourglassScope() { SetPointer(st_, saved_); }

namespace {
std::uint32_t BigEndian(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

bool PowerOfTwoIn(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

// Whether `first`, a record of the first page that SQLite would play, is the database's
// first page as it was before the change. Only the bytes no change of a database alters are
// compared: the format's name (0-15) and the reserved space and payload fractions (20-23).
// The page size (16-17) is the journal's own after a VACUUM to another size, and the write and
// read versions (18-19) are WAL's after a switch out of WAL mode; what tells another
// database's journal is its change counter, which must be the database's own or one before
// it (a write counts up once).
bool FirstPageFits(const unsigned char* first, const unsigned char* db) {
    if (std::memcmp(first, db, 16) != 0 || std::memcmp(first + 20, db + 20, 4) != 0) return false;
    const std::uint32_t was = BigEndian(first + 24, 4), now = BigEndian(db + 24, 4);
    return now == was || now == was + 1;
}

const unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// The super-journal named at the end of the journal of one database of a transaction over
// several, read as SQLite reads it: the last 16 bytes are the name's length, its checksum (the
// sum of its bytes, as the platform's char) and the journal's magic, the name just before
// them. Empty when no name is there, or its length or checksum does not hold.
std::string SuperJournalName(std::ifstream& j, std::uint64_t size) {
    constexpr std::uint32_t kLongestPath = 512;  // SQLite's longest path name on POSIX
    if (size < 16) return {};
    unsigned char tail[16] = {};
    j.clear();
    j.seekg(static_cast<std::streamoff>(size - 16));
    if (!j.read(reinterpret_cast<char*>(tail), 16)) return {};
    const std::uint32_t len = BigEndian(tail, 4);
    if (len == 0 || len >= kLongestPath + 1 || len > size - 16 ||
        std::memcmp(tail + 8, kJournalMagic, 8) != 0)
        return {};
    std::string name(len, '\0');
    j.clear();
    j.seekg(static_cast<std::streamoff>(size - 16 - len));
    if (!j.read(name.data(), len)) return {};
    std::uint32_t sum = BigEndian(tail + 4, 4);
    for (const char c : name) sum -= static_cast<std::uint32_t>(c);
    if (sum != 0) return {};
    return name.substr(0, name.find('\0'));  // SQLite reads the name as a C string
}

// Whether SQLite counts `path` as there: anything it can look up, but an empty plain file.
bool SqliteFindsFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return false;
    return !fs::is_regular_file(st) || fs::file_size(path, ec) > 0;
}
}  // namespace

// SQLite writes a journal's header with its magic and record count zero, syncs the records
// and only then writes them, before any page of the database: a journal whose first byte is
// zero holds nothing the database needs, and SQLite never plays it. One with another first
// byte it takes up at the next writable open. It first reads the super-journal name at its
// end: a journal of a transaction over several databases whose super-journal is gone is of a
// transaction that was committed, and SQLite drops it unplayed. Otherwise it reads the
// journal as far as it is well-formed: a header of the journal's magic and of sound page and
// sector sizes, then records of a page number, the page (at the journal's page size, which
// SQLite adopts) and its checksum, segment by segment. What it would play is what is judged;
// a journal too short or too damaged for a header it drops unplayed.
JournalVerdict JudgeJournal(const std::string& database, const std::string& journal) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto kind = fs::symlink_status(journal, ec).type();
    if (ec || kind == fs::file_type::not_found) return JournalVerdict::None;
    // A link or a folder under the journal's name is no journal of the database: SQLite
    // would follow or refuse it.
    if (kind != fs::file_type::regular) return JournalVerdict::Foreign;
    const std::uint64_t size = fs::file_size(journal, ec);
    if (ec || size == 0) return JournalVerdict::None;
    std::ifstream j(journal, std::ios::binary);
    char first = 0;
    if (!j.read(&first, 1)) return JournalVerdict::Foreign;
    if (first == 0) return JournalVerdict::NotHot;
    unsigned char db[100] = {};
    if (fs::file_size(database, ec) == 0 && !ec) return JournalVerdict::Hot;  // dropped
    const std::string super = SuperJournalName(j, size);
    if (!super.empty() && !SqliteFindsFile(super)) return JournalVerdict::Hot;  // dropped
    std::ifstream d(database, std::ios::binary);
    if (!d.is_open()) return JournalVerdict::Foreign;
    // A database cut shorter than its header reads as no database at all, and SQLite plays
    // the journal beside it (a file of one byte it counts as empty, and drops the journal):
    // with no header left to tell whose the journal is, it is played with both files set
    // aside, and they are put back as they were when the result does not read whole.
    if (!d.read(reinterpret_cast<char*>(db), sizeof db)) return JournalVerdict::Hot;
    auto header = [&](std::uint64_t at, unsigned char(&h)[28]) {
        j.clear();
        j.seekg(static_cast<std::streamoff>(at));
        return at + 28 <= size && j.read(reinterpret_cast<char*>(h), 28) &&
               std::memcmp(h, kJournalMagic, 8) == 0;
    };
    unsigned char h[28] = {};
    if (!header(0, h)) return JournalVerdict::Hot;  // no header: dropped unplayed
    const std::uint32_t sector = BigEndian(h + 20, 4), page = BigEndian(h + 24, 4);
    if (!PowerOfTwoIn(page, 512, 65536) || !PowerOfTwoIn(sector, 32, 65536))
        return JournalVerdict::Hot;  // a header cut short in its write: dropped unplayed
    const std::uint64_t step = 8ull + page;
    const std::uint32_t lockPage = 0x40000000u / page + 1;
    std::vector<unsigned char> rec(step);
    std::uint32_t pages = 0;  // the database's size before the change: SQLite plays no page past it
    for (std::uint64_t at = 0; at < size;) {
        if (at > 0 && !header(at, h)) break;
        if (at == 0) pages = BigEndian(h + 16, 4);
        const std::uint32_t init = BigEndian(h + 12, 4);
        std::uint64_t records = BigEndian(h + 8, 4);
        std::uint64_t off = at + sector;
        if (records == 0xFFFFFFFFu) records = off < size ? (size - off) / step : 0;
        for (std::uint64_t i = 0; i < records; ++i, off += step) {
            j.clear();
            j.seekg(static_cast<std::streamoff>(off));
            if (!j.read(reinterpret_cast<char*>(rec.data()), static_cast<std::streamsize>(step)))
                return JournalVerdict::Hot;
            const std::uint32_t pgno = BigEndian(rec.data(), 4);
            if (pgno == 0 || pgno == lockPage) return JournalVerdict::Hot;
            std::uint32_t sum = init;
            for (std::uint32_t k = page - 200; k > 0 && k < page; k -= 200) sum += rec[4 + k];
            // A record whose checksum fails ends what SQLite plays.
            if (sum != BigEndian(rec.data() + 4 + page, 4)) return JournalVerdict::Hot;
            if (pgno == 1 && pages >= 1)
                return FirstPageFits(rec.data() + 4, db) ? JournalVerdict::Hot
                                                         : JournalVerdict::Foreign;
        }
        // The next segment's header starts at the next sector.
        at = (off + sector - 1) / sector * sector;
    }
    return JournalVerdict::Hot;
}

namespace {
// Reads the database through a writable connection, which makes SQLite undo what its journal
// records, then checks what it reads. True when the database reads whole.
bool ReadAfterRollBack(LibraryState& st, const std::string& real) {
    ErrObject err;
    DbPtr rw = db::OpenDatabaseWithRetry(real, false, false, st.host->Boxes(), err, st.variant.name,
                                         st.retry);
    bool read = false;
    if (rw) {
        try {
            auto rs =
                rw->OpenRecordset("SELECT COUNT(*) AS n FROM sqlite_master", db::dbOpenSnapshot);
            rs->Close();
            auto check = rw->OpenRecordset("PRAGMA quick_check", db::dbOpenSnapshot);
            read = !check->Eof() && check->Fields(0L).Value().AsText() == "ok";
            check->Close();
        } catch (const RuntimeError&) {
            // Told by the caller with the journal's name.
        }
        try {
            rw->Close();
        } catch (const RuntimeError&) {
        }
    }
    return read;
}
}  // namespace

bool RollBackHotJournal(LibraryState& st, const std::string& file) {
    const std::string real = win::ResolveNoCase(Trim(file));
    const std::string journal = real + "-journal";
    if (real.empty()) return true;
    switch (JudgeJournal(real, journal)) {
        case JournalVerdict::None:
        // SQLite reads the database as it stands beside such a journal, and its next write
        // of the database takes the file over: it is left where it is, as SQLite leaves it
        // (removed now, it could be the journal another connection has just begun).
        case JournalVerdict::NotHot:
            return true;
        case JournalVerdict::Hot:
            break;
        // A journal of another database is never played into this one: both stay as they are.
        case JournalVerdict::Foreign:
            st.host->MsgBox(
                "The following database has a journal beside it that is not of a change to it:" +
                    NewLines(1) + Bracket(real) + NewLines(1) +
                    "Played back, it would damage the database, so it was not.  Both files are "
                    "kept as they are; the journal is:" +
                    NewLines(1) + Bracket(journal) + NewLines(1) +
                    "Move the journal out of the folder (keep it: it may belong to another "
                    "database), then open the project again.",
                16, "Database Recovery");
            st.err.Number = errPermissionDenied;
            return false;
    }
    // Both files are kept aside before the journal is played, so that a rollback whose
    // result does not read whole is taken back and the files are as they were.
    const std::string folder = win::ParentFolder(real), name = win::LastComponent(real);
    const std::string asideDb = ".~m44aside-" + name, asideJournal = asideDb + "-journal";
    std::optional<win::FileStamp> dbStamp, journalStamp;
    try {
        win::CopyFile(real, win::CombinePath(folder, asideDb), true);
        win::CopyFile(journal, win::CombinePath(folder, asideJournal), true);
        dbStamp = win::StampOfFile(win::CombinePath(folder, asideDb));
        journalStamp = win::StampOfFile(win::CombinePath(folder, asideJournal));
    } catch (const RuntimeError&) {
        // No room for the copies: the journal is not played (told below).
    }
    win::GuardedFolder dir(folder);
    auto dropAside = [&] {
        if (dbStamp) (void)dir.Remove(asideDb, win::WriteProof::SameFile(*dbStamp));
        if (journalStamp) (void)dir.Remove(asideJournal, win::WriteProof::SameFile(*journalStamp));
    };
    const bool kept = dbStamp && journalStamp;
    // Read, the database is whole: the journal is gone, or belongs to another connection's
    // write still under way.
    if (kept && ReadAfterRollBack(st, real)) {
        dropAside();
        return true;
    }
    // Both files are put back as they were; only then does the box say so.
    bool restored =
        kept && dir.Replace(asideDb, name, win::WriteProof::SameFile(*dbStamp)).done &&
        dir.Replace(asideJournal, name + "-journal", win::WriteProof::SameFile(*journalStamp)).done;
    if (!restored) dropAside();
    if (restored || !kept) {
        st.host->MsgBox(
            "A change to the following database was cut short and could not be undone:" +
                NewLines(1) + Bracket(real) + NewLines(1) +
                "Its journal of the unfinished change is kept beside it:" + NewLines(1) +
                Bracket(journal) + NewLines(1) +
                "Give your user write access to the folder and the files, then try "
                "again; neither file has been changed.",
            16, "Database Recovery");
    } else {
        st.host->MsgBox(
            "A change to the following database was cut short and could not be undone:" +
                NewLines(1) + Bracket(real) + NewLines(1) +
                "Its journal was played back and the database does not read whole; the two "
                "files could not be put back as they were." +
                NewLines(1) + SupportContactText(),
            16, "Database Recovery");
    }
    st.err.Number = errPermissionDenied;
    return false;
}

bool OpenDatabaseRetry(LibraryState& st, DbPtr& db, const std::string& file, bool exclusive,
                       bool readOnly) {
    db.reset();
    st.ClearError();
    // A read-only connection cannot undo a cut-short write, and refuses the file meanwhile; a
    // writable one would have SQLite play any journal beside it, another database's too. Both
    // open the file only once its journal was judged.
    if (!RollBackHotJournal(st, file)) return false;
    ErrObject err;
    db = db::OpenDatabaseWithRetry(file, exclusive, readOnly, st.host->Boxes(), err,
                                   st.variant.name, st.retry);
    if (!db) {
        st.err = err;
        if (st.err.Number == 0) st.err.Number = errDbFileNotFound;
        return false;
    }
    return true;
}

int OpenDbAndRecordset(LibraryState& st, DbPtr& db, RsPtr& rs, const std::string& file,
                       const std::string& source, int type, bool exclusive, bool readOnly,
                       const Params& params) {
    CloseRecordset(rs);
    CloseDatabase(db);
    std::string msg;
    if (Trim(file).empty())
        msg = "Error; cannot access database.  Name of database file was not provided.";
    else if (Trim(source).empty())
        msg = "Error; cannot create recordset object.  Source or SQL statement was not provided.";
    if (!msg.empty()) {
        ShowErrorMessage(st, msg, 48, "Error Accessing Database");
        return -1;
    }
    if (!OpenDatabaseRetry(st, db, file, exclusive, readOnly)) return -1;
    if (!CreateRecordset(st, db, rs, source, type, params)) return -1;
    return rs ? 0 : -1;
}

bool CreateRecordset(LibraryState& st, const DbPtr& db, RsPtr& rs, const std::string& source,
                     int type, const Params& params) {
    CloseRecordset(rs);
    if (!db) return false;
    if (Trim(source).empty()) {
        ShowErrorMessage(
            st, "Error; cannot create recordset object.  [sSource] argument was not provided.", 48,
            "Error Accessing Database");
        return false;
    }
    try {
        rs = db->OpenRecordset(source, type, 0, params);
        return rs != nullptr;
    } catch (const RuntimeError& e) {
        st.Trapped(e);
        rs.reset();
        ShowErrorMessage(st, "", 48, "Error Accessing Database");
        return false;
    }
}

bool CheckDatabaseValid(LibraryState& st, const DbPtr& db, bool show) {
    if (db && db->IsOpen() && !db->Name().empty()) return true;
    if (show) {
        st.Trapped(RuntimeError(errObjectVariableNotSet,
                                DefaultErrorDescription(errObjectVariableNotSet)));
        ShowErrorMessage(st, "", 16, "Error Accessing Database");
    }
    return false;
}

bool CheckRecordsetValid(LibraryState& st, const RsPtr& rs, bool show) {
    if (rs && rs->IsOpen() && !rs->Name().empty()) return true;
    if (show) {
        st.Trapped(RuntimeError(errObjectVariableNotSet,
                                DefaultErrorDescription(errObjectVariableNotSet)));
        ShowErrorMessage(st, "", 16, "Error Accessing Database");
    }
    return false;
}

void CloseDatabase(DbPtr& db) {
    if (db) {
        try {
            db->Close();
        } catch (const RuntimeError&) {
            // Closing is best effort: the handle is released below whatever Close says.
        }
    }
    db.reset();
}

void CloseRecordset(RsPtr& rs) {
    if (rs) {
        try {
            rs->Close();
        } catch (const RuntimeError&) {
            // Closing is best effort: the handle is released below whatever Close says.
        }
    }
    rs.reset();
}

bool DoesTableExist(LibraryState& st, const DbPtr& db, const std::string& table) {
    if (!CheckDatabaseValid(st, db, false)) {
        ShowErrorMessage(
            st,
            Parenthesize(table) +
                "\r\n\r\nCould not verify table existence because database was not specified.",
            16, "Error Accessing Database");
        return false;
    }
    try {
        db->TableDefs().Refresh();
        return db->TableDefs().Find(table) != nullptr;
    } catch (const RuntimeError& e) {
        st.Trapped(e);
        ShowErrorMessage(st, "", 16, "Error Accessing Database");
        return false;
    }
}

db::Value GetFieldValue(db::Field& field) {
    try {
        db::Value v = field.Value();
        switch (field.Type()) {
            case db::dbText:
            case db::dbMemo:
            case 18: {
                std::string t = v.IsNull() ? std::string() : Trim(v.AsText());
                if (!t.empty()) return db::Value(t);
                return db::Value(field.AllowZeroLength() ? std::string() : std::string(" "));
            }
            case db::dbInteger:
            case db::dbLong:
            case db::dbSingle:
            case db::dbDouble:
                return v.IsNull() ? db::Value(0) : v;
            case db::dbBoolean:
                return v.IsNull() ? db::Value(false) : v;
            case db::dbCurrency:
            case db::dbDate:
            case 22:
            case db::dbByte:
            case db::dbLongBinary:
            case db::dbGUID:
                return v;
            default:
                return db::Value();
        }
    } catch (const RuntimeError&) {
        return db::Value();
    }
}

bool DoesFieldExist(const std::shared_ptr<db::TableDef>& td, const std::string& field) {
    try {
        return td && !Trim(td->Fields().Item(field).Name()).empty();
    } catch (const RuntimeError&) {
        return false;
    }
}

bool DoesIndexExist(const std::shared_ptr<db::TableDef>& td, const std::string& index) {
    try {
        return td && !Trim(td->Indexes().Item(index).Name()).empty();
    } catch (const RuntimeError&) {
        return false;
    }
}

bool DoesRelationExist(const DbPtr& db, const std::string& relation) {
    try {
        return db && !Trim(db->Relations().Item(relation).Name()).empty();
    } catch (const RuntimeError&) {
        return false;
    }
}

bool DefaultValueForType(long type, db::Value& value) {
    switch (type) {
        case db::dbBoolean:
            value = db::Value(false);
            break;
        case db::dbText:
        case db::dbMemo:
        case 18:
            value = db::Value(std::string(" "));
            break;
        default:
            if ((type >= 2 && type <= 9) || type == 11 || (type >= 15 && type <= 17) ||
                (type >= 19 && type <= 23))
                value = db::Value(0);
            break;
    }
    return true;
}

bool SqlValuePrep(long type, db::Value& value) {
    try {
        if (value.IsNull()) DefaultValueForType(type, value);
        switch (type) {
            case db::dbBoolean: {
                // Equal to True: the Boolean True, the number -1 or the word True.
                bool isTrue = false;
                try {
                    if (value.GetKind() == db::Value::Kind::Boolean)
                        isTrue = value.AsBool();
                    else if (value.GetKind() == db::Value::Kind::Text &&
                             SameText(value.AsText(), "True"))
                        isTrue = true;
                    else if (value.IsNumeric())
                        isTrue = value.AsDouble() == -1.0;
                } catch (const RuntimeError&) {
                    // A value of no Boolean kind reads as False, the default above.
                }
                value = db::Value(std::string(isTrue ? "True" : "False"));
                break;
            }
            case db::dbLong:
            case db::dbDouble:
                if (!value.IsNumeric()) value = db::Value(0);
                break;
            case db::dbDate:
                value = db::Value("#" + Format(Now(), "yyyy-mm-dd hh:mm:ss") + "#");
                break;
            case db::dbText:
            case db::dbMemo:
            case 18:
                value = db::Value("'" + SqlFixQuotes(value.AsText()) + "'");
                break;
            case 17:
            case 22:
            case 23:
                value = db::Value(0);
                break;
            default:
                break;
        }
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

std::string FieldText(const RsPtr& rs, const std::string& name) {
    db::Value v = GetFieldValue(rs->Fields(name));
    return v.IsNull() ? std::string() : v.AsText();
}

long FieldLong(const RsPtr& rs, const std::string& name) {
    db::Value v = GetFieldValue(rs->Fields(name));
    return v.IsNull() ? 0 : v.AsLong();
}

}  // namespace m44::ps
