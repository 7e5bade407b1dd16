// Fuzz target: the rollback journal found beside a database the program opens (the catalogue,
// the settings, a project's database, index or item file), judged before the program reads
// the database and played back through SQLite when it is the database's own. The input is the
// journal; the database beside it is a sound one made once for the run. Whatever the journal
// holds, a journal SQLite would leave alone (its header never written) leaves both files as
// they were and the database opens; a refused one leaves both files as they were; one played
// leaves no journal, and a database that reads whole, or both files put back as they were.
// Each journal is judged a second time beside the database cut shorter than its header.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/LibraryState.h"
#include "project_services/modProject.h"

namespace {

namespace fs = std::filesystem;

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) __builtin_trap();
}

// The statements that make the database beside every input: the same each run, so that a
// journal of a cut write of it (a seed) fits it.
void MakeDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) __builtin_trap();
    Exec(db,
         "PRAGMA page_size = 4096; PRAGMA journal_mode = DELETE; CREATE TABLE Job (nJobID "
         "INTEGER PRIMARY KEY, sJobName TEXT, bData BLOB); WITH RECURSIVE n(i) AS (SELECT 1 "
         "UNION ALL SELECT i + 1 FROM n WHERE i < 12) INSERT INTO Job SELECT i, 'Project ' || i, "
         "zeroblob(3000) FROM n");
    sqlite3_close(db);
}

std::string Base() {
    static const std::string bytes = [] {
        const std::string path = (m44::fuzz::Scratch() / "base.db").string();
        MakeDatabase(path);
        std::string b = m44::testing::ReadBytes(path);
        fs::remove(path);
        return b;
    }();
    return bytes;
}

// The journal of the last commit through the "keep-journal" file system, as it stood when
// SQLite removed it.
std::string g_keptJournal;
sqlite3_vfs g_keepJournal;
sqlite3_vfs* g_plain = nullptr;

int KeepJournalAtDelete(sqlite3_vfs*, const char* name, int sync) {
    if (std::string_view(name).ends_with("-journal")) g_keptJournal = m44::testing::ReadBytes(name);
    return g_plain->xDelete(g_plain, name, sync);
}

// The journal of a VACUUM of the database to 8,192-byte pages: its records are of the
// 4,096-byte pages it had, which SQLite plays at that size.
std::string JournalOfAPageSizeChange(const std::string& db) {
    g_plain = sqlite3_vfs_find(nullptr);
    g_keepJournal = *g_plain;
    g_keepJournal.zName = "keep-journal";
    g_keepJournal.xDelete = KeepJournalAtDelete;
    if (sqlite3_vfs_register(&g_keepJournal, 0) != SQLITE_OK) __builtin_trap();
    m44::testing::WriteBytes(db, Base());
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE, "keep-journal") != SQLITE_OK)
        __builtin_trap();
    Exec(c, "PRAGMA page_size = 8192; VACUUM");
    sqlite3_close(c);
    sqlite3_vfs_unregister(&g_keepJournal);
    return g_keptJournal;
}

// `journal` with the name of a super-journal at its end, as SQLite writes the journal of one
// database of a transaction over several: the lock page's number, the name, its length, its
// checksum (the sum of its bytes), the journal's magic.
std::string WithSuperJournalName(std::string journal, const std::string& super) {
    journal.resize((journal.size() + 511) / 512 * 512, '\0');
    auto put32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) journal.push_back(static_cast<char>((v >> s) & 0xff));
    };
    put32(0x40000000u / 4096 + 1);
    journal += super;
    std::uint32_t sum = 0;
    for (const char c : super) sum += static_cast<std::uint32_t>(c);
    put32(static_cast<std::uint32_t>(super.size()));
    put32(sum);
    journal += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return journal;
}

// With M44_FUZZ_WRITE_SEEDS set to a folder, journals of a write of the database cut short
// are written there: one as SQLite leaves it after its first sync (the records and a whole
// header), the same with its header not yet written, one of the database changed since, the
// same with the name of a super-journal that is gone, and one of a VACUUM to another page
// size killed as its journal was removed.
void WriteSeeds() {
    static const bool done = [] {
        const char* folder = std::getenv("M44_FUZZ_WRITE_SEEDS");
        if (!folder) return true;
        const fs::path dir = m44::fuzz::Scratch() / "seeds";
        fs::create_directories(dir);
        auto cut = [&](const std::string& before, const char* name) {
            const std::string db = (dir / name).string();
            m44::testing::WriteBytes(db, Base());
            sqlite3* c = nullptr;
            if (sqlite3_open(db.c_str(), &c) != SQLITE_OK) __builtin_trap();
            if (!before.empty()) Exec(c, before.c_str());
            Exec(c,
                 "PRAGMA cache_size = 1; BEGIN IMMEDIATE; UPDATE Job SET bData = "
                 "randomblob(3000); DELETE FROM Job WHERE nJobID > 6");
            if (sqlite3_db_cacheflush(c) != SQLITE_OK) __builtin_trap();
            // The journal as the cut write leaves it, taken before the connection ends it.
            std::string journal = m44::testing::ReadBytes(db + "-journal");
            Exec(c, "ROLLBACK");
            sqlite3_close(c);
            return journal;
        };
        const std::string own = cut("", "own.db");
        m44::testing::WriteBytes(fs::path(folder) / "own_journal", own);
        std::string zeroed = own;
        std::fill(zeroed.begin(), zeroed.begin() + 12, '\0');
        m44::testing::WriteBytes(fs::path(folder) / "header_not_written", zeroed);
        m44::testing::WriteBytes(fs::path(folder) / "cut_to_27", own.substr(0, 27));
        m44::testing::WriteBytes(fs::path(folder) / "another_databases",
                                 cut("INSERT INTO Job VALUES (99, 'Later', NULL)", "other.db"));
        m44::testing::WriteBytes(
            fs::path(folder) / "super_journal_gone",
            WithSuperJournalName(cut("INSERT INTO Job VALUES (99, 'Later', NULL)", "super.db"),
                                 "/nonexistent-m44-folder/P.mdb-mj0123ABCD"));
        m44::testing::WriteBytes(fs::path(folder) / "page_size_change",
                                 JournalOfAPageSizeChange((dir / "vacuum.db").string()));
        return true;
    }();
    (void)done;
}

// Whether `path` holds `bytes`. Its size is looked at first: a journal played back sets the
// database to the size the journal records, which may be any number of pages (SQLite extends
// the file, sparse, to that size), so it is read only when it may be the same.
bool SameBytes(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return !ec && size == bytes.size() && m44::testing::ReadBytes(path) == bytes;
}

bool NoAside(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with(".~m44aside-")) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteSeeds();
    static auto* host = new m44::forms::UiHost(*new m44::fuzz::QuietBoxes);
    static auto* st = [] {
        auto* s = new m44::ps::LibraryState(*host);
        // Nothing else holds the files: short lock retries.
        s->retry.window = std::chrono::milliseconds(20);
        s->retry.pause = std::chrono::milliseconds(5);
        return s;
    }();
    const fs::path folder = m44::fuzz::Scratch() / "db";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string db = (folder / "P.mdb").string(), journal = db + "-journal";
    const std::string bytes(m44::fuzz::AsText(data, size));
    m44::testing::WriteBytes(db, Base());
    m44::testing::WriteBytes(journal, bytes);
    const m44::ps::JournalVerdict verdict = m44::ps::JudgeJournal(db, journal);
    // SQLite's first rule: an empty journal, or one whose first byte is zero, is not hot.
    if ((size == 0) != (verdict == m44::ps::JournalVerdict::None)) __builtin_trap();
    if (size > 0 && data[0] == 0 && verdict != m44::ps::JournalVerdict::NotHot) __builtin_trap();
    st->ClearError();
    const bool opened = m44::ps::RollBackHotJournal(*st, db);
    const bool asBefore = SameBytes(db, Base()) && SameBytes(journal, bytes);
    switch (verdict) {
        case m44::ps::JournalVerdict::None:
        case m44::ps::JournalVerdict::NotHot:
            if (!opened || !asBefore) __builtin_trap();
            break;
        case m44::ps::JournalVerdict::Foreign:
            if (opened || !asBefore) __builtin_trap();
            break;
        case m44::ps::JournalVerdict::Hot:
            if (opened ? fs::exists(journal) : !asBefore) __builtin_trap();
            break;
    }
    if (!NoAside(folder)) __builtin_trap();
    // The same journal beside the database cut shorter than its 100-byte header: SQLite
    // counts any bytes as a page and takes a journal with a first byte up, so no header is
    // there to call it another database's; played, the files are set aside first.
    if (size > 0 && data[0] != 0) {
        const std::string cut = Base().substr(0, 1 + size % 99);
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        m44::testing::WriteBytes(db, cut);
        m44::testing::WriteBytes(journal, bytes);
        if (m44::ps::JudgeJournal(db, journal) == m44::ps::JournalVerdict::Foreign)
            __builtin_trap();
        st->ClearError();
        if (m44::ps::RollBackHotJournal(*st, db)
                ? fs::exists(journal)
                : !(SameBytes(db, cut) && SameBytes(journal, bytes)))
            __builtin_trap();
        if (!NoAside(folder)) __builtin_trap();
    }
    return 0;
}
