// Plain SQL beside the DAO objects: statements with blob columns, attached files, savepoints
// over a database and its attached file, and new files made with their tables.
#include "platform/db/PlainSql.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/Schema.h"
#include "platform/db/tests/TestDb.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

class PlainSqlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = CreateDatabase(File("Main.mdb"));
        ExecSql(*db_, "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, data BLOB)");
    }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    // Rows of `table` (qualified by an attached alias where needed).
    long Count(const std::string& table) {
        SqlStatement q(*db_, "SELECT count(*) FROM " + table);
        q.Step();
        return static_cast<long>(q.Int(0));
    }

    m44::testing::TempDir dir_;
    std::shared_ptr<Database> db_;
};

TEST_F(PlainSqlTest, BlobsTextAndNumbersComeBackAsStored) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", std::string()},
        {"zero bytes inside", std::string("a\0b\0\0c", 6)},
        {"every byte value", everyByte},
        {"4 MiB", std::string(4u << 20, '\x5a')},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        {
            std::string bytes = c.bytes;
            SqlStatement w(*db_, "INSERT INTO t (id, name, data) VALUES (?, ?, ?)");
            w.Bind(1, Value(id)).Bind(2, Value("O'Brien \"x\"")).BindBlob(3, bytes);
            bytes.assign(bytes.size(), '?');  // bound bytes are a copy
            EXPECT_FALSE(w.Step());
            EXPECT_EQ(w.Changes(), 1);
        }
        SqlStatement r(*db_, "SELECT id, name, data, typeof(data) FROM t WHERE id = ?");
        r.Bind(1, Value(id));
        ASSERT_TRUE(r.Step());
        EXPECT_EQ(r.Int(0), id);
        EXPECT_EQ(r.Text(1), "O'Brien \"x\"");
        EXPECT_FALSE(r.IsNull(2));
        EXPECT_EQ(r.Text(3), "blob");
        EXPECT_EQ(r.Blob(2), c.bytes);
        EXPECT_FALSE(r.Step());
    }
}

TEST_F(PlainSqlTest, NullsResetAndChangedRows) {
    SqlStatement w(*db_, "INSERT INTO t (id, name) VALUES (?, ?)");
    for (int id : {1, 2, 3}) {
        w.Bind(1, Value(id)).Bind(2, id == 2 ? Value() : Value("n" + std::to_string(id)));
        w.Step();
        w.Reset();
    }
    SqlStatement r(*db_, "SELECT name, data FROM t WHERE id = 2");
    ASSERT_TRUE(r.Step());
    EXPECT_TRUE(r.IsNull(0));
    EXPECT_EQ(r.Text(0), "");
    EXPECT_TRUE(r.IsNull(1));
    EXPECT_EQ(r.Blob(1), "");
    SqlStatement u(*db_, "UPDATE t SET name = 'x' WHERE id >= ?");
    u.Bind(1, Value(2));
    u.Step();
    EXPECT_EQ(u.Changes(), 2);
}

TEST_F(PlainSqlTest, BadSqlAndAClosedDatabaseRaise) {
    EXPECT_EQ(RaisedNumber([&] { SqlStatement(*db_, "SELECT * FROM nowhere"); }),
              errDbNoSuchTableOrQuery);
    EXPECT_EQ(RaisedNumber([&] { SqlStatement(*db_, "SELECT 1; DROP TABLE t"); }), 3142);
    EXPECT_EQ(RaisedNumber([&] {
                  SqlStatement w(*db_, "INSERT INTO t (id) VALUES (1)");
                  w.Step();
                  SqlStatement again(*db_, "INSERT INTO t (id) VALUES (1)");
                  again.Step();
              }),
              errDbDuplicateKey);
    db_->Close();
    EXPECT_EQ(RaisedNumber([&] { SqlStatement(*db_, "SELECT 1"); }), errDbObjectInvalid);
    EXPECT_EQ(RaisedNumber([&] { ExecSql(*db_, "CREATE TABLE u (x)"); }), errDbObjectInvalid);
}

TEST_F(PlainSqlTest, TablesChangedByPlainSqlAreReadAgainByTheDaoObjects) {
    auto td = db_->TableDefs().Ptr("t");
    ASSERT_TRUE(td);
    ASSERT_EQ(td->Fields().Count(), 3);
    ExecSql(*db_, "ALTER TABLE t ADD COLUMN extra " + SqlDeclaredType(dbLong));
    EXPECT_EQ(td->Fields().Count(), 4);
    EXPECT_EQ(td->Fields()["extra"].Type(), dbLong);
    ExecSql(*db_, "CREATE TABLE " + QuoteSqlName("odd \"name\"") + " (x " +
                      SqlDeclaredType(dbText, 20) + ")");
    ASSERT_NE(db_->TableDefs().Find("odd \"name\""), nullptr);
    EXPECT_EQ(db_->TableDefs()["odd \"name\""].Fields()["x"].Size(), 20);
}

TEST_F(PlainSqlTest, AnAttachedFileIsReachableUnderItsAliasUntilDetached) {
    CreateSqlFile(File("data.dat"),
                  {{"CREATE TABLE d (x)", {}}, {"INSERT INTO d VALUES (?)", {Value(7)}}});
    {
        AttachedFile f(*db_, File("data.dat"), "side");
        EXPECT_TRUE(f.IsAttached());
        EXPECT_EQ(Count("side.d"), 1);
    }
    EXPECT_EQ(RaisedNumber([&] { Count("side.d"); }), errDbNoSuchTableOrQuery);
    // A detach refused while a statement reads the file leaves the alias behind; the next
    // attach under it clears it without a word.
    std::optional<SqlStatement> reader;
    {
        AttachedFile f(*db_, File("data.dat"), "side");
        reader.emplace(*db_, "SELECT x FROM side.d");
        ASSERT_TRUE(reader->Step());
    }
    reader.reset();
    EXPECT_EQ(Count("side.d"), 1);
    CreateSqlFile(File("other.dat"), {{"CREATE TABLE o (y)", {}}});
    AttachedFile again(*db_, File("other.dat"), "side");
    EXPECT_EQ(Count("side.o"), 0);
    EXPECT_EQ(RaisedNumber([&] { Count("side.d"); }), errDbNoSuchTableOrQuery);
}

// A file kept attached serves the next attach of the same name only while the name still
// names that file: every way the file under the name can change between two loads, and the
// answer each must read.
TEST_F(PlainSqlTest, AKeptAttachmentServesOnlyTheFileStillUnderItsName) {
    namespace fs = std::filesystem;
    const std::string path = File("kept.dat");
    auto make = [&](const std::string& at, int value) {
        std::error_code ec;
        fs::remove(at, ec);
        CreateSqlFile(at,
                      {{"CREATE TABLE d (x)", {}}, {"INSERT INTO d VALUES (?)", {Value(value)}}});
    };
    auto read = [&](const std::string& alias) {
        SqlStatement q(*db_, "SELECT max(x) FROM " + alias + ".d");
        q.Step();
        return static_cast<long>(q.Int(0));
    };
    const struct {
        const char* what;
        std::function<void()> change;
        long expected;
    } cases[] = {
        {"unchanged", [] {}, 1},
        {"written in place by another connection",
         [&] {
             auto other = OpenDatabase(path, false, false);
             ExecSql(*other, "INSERT INTO d VALUES (2)");
         },
         2},
        {"replaced by a rename",
         [&] { make(File("new.dat"), 3), fs::rename(File("new.dat"), path); }, 3},
        {"removed and made again", [&] { make(path, 4); }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make(path, 1);
        {
            AttachedFile first(*db_, path, "side", true);
            EXPECT_EQ(read("side"), 1);
        }
        // Kept: still reachable after its object ended.
        EXPECT_EQ(read("side"), 1);
        c.change();
        AttachedFile again(*db_, path, "side", true);
        EXPECT_TRUE(again.IsAttached());
        EXPECT_EQ(read("side"), c.expected);
        again.Detach();
        EXPECT_EQ(RaisedNumber([&] { read("side"); }), errDbNoSuchTableOrQuery);
    }
    // Another file under the alias, or an attach that does not keep, takes the alias over;
    // the one that does not keep leaves nothing attached.
    make(path, 1);
    make(File("other.dat"), 9);
    { AttachedFile kept(*db_, path, "side", true); }
    {
        AttachedFile other(*db_, File("other.dat"), "side", true);
        EXPECT_EQ(read("side"), 9);
    }
    {
        AttachedFile once(*db_, path, "side");
        EXPECT_EQ(read("side"), 1);
    }
    EXPECT_EQ(RaisedNumber([&] { read("side"); }), errDbNoSuchTableOrQuery);
}

// A statement of the same text is prepared once a connection and kept between its uses: a
// use takes none of the last use's values, and a kept statement, even one left in the
// middle of its rows, holds no lock that another connection or a close would meet.
TEST_F(PlainSqlTest, AStatementRunAgainTakesNothingFromItsLastRun) {
    for (int i = 1; i <= 3; ++i) {
        SqlStatement ins(*db_, "INSERT INTO t (id, name) VALUES (?, ?)");
        if (i < 3) ins.Bind(1, Value(i)).Bind(2, Value(std::string("row")));
        EXPECT_FALSE(ins.Step());
    }
    EXPECT_EQ(Count("t WHERE name IS NULL"), 1);  // the third run bound nothing
    {
        SqlStatement q(*db_, "SELECT id FROM t ORDER BY id");
        ASSERT_TRUE(q.Step());  // left with rows to come
    }
    {
        SqlStatement q(*db_, "SELECT id FROM t ORDER BY id");
        ASSERT_TRUE(q.Step());
        EXPECT_EQ(q.Int(0), 1);  // from the first row again
    }
    auto other = OpenDatabase(File("Main.mdb"), false, false, {}, 0);
    ExecSql(*other, "INSERT INTO t (id, name) VALUES (10, 'other')");
    other->Close();
    db_->Close();
    auto alone = OpenDatabase(File("Main.mdb"), true, false, {}, 0);
    ExecSql(*alone, "DELETE FROM t");
    SqlStatement count(*alone, "SELECT count(*) FROM t");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 0);
}

// The statements a connection keeps prepared are those it used last: statements that are
// used once and never again (as many as a run's first steps prepare) do not hold the room
// against the few the run then repeats, and a statement compiled again or taken from the
// room reads what it reads when compiled fresh.
TEST_F(PlainSqlTest, TheStatementsUsedLastStayPreparedNotTheFirst) {
    ExecSql(*db_, "INSERT INTO t (id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    auto sum = [&](const std::string& sql) {
        SqlStatement q(*db_, sql);
        EXPECT_TRUE(q.Step()) << sql;
        return q.Int(0);
    };
    auto once = [](int k) { return "SELECT sum(id) + " + std::to_string(k) + " FROM t"; };
    // First steps: many statements, each used once.
    for (int k = 0; k < 100; ++k) EXPECT_EQ(sum(once(k)), 6 + k);
    // Then a few repeated in turn, a statement of its own passing between the rounds.
    const std::vector<std::string> repeated = {"SELECT count(*) FROM t", "SELECT max(id) FROM t",
                                               "SELECT min(id) FROM t",
                                               "SELECT count(*) FROM t WHERE name = 'b'"};
    const std::int64_t answers[] = {3, 3, 1, 1};
    const long before = SqlStatementsPrepared(*db_);
    const int rounds = 20;
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < repeated.size(); ++i)
            EXPECT_EQ(sum(repeated[i]), answers[i]) << repeated[i] << " round " << r;
        EXPECT_EQ(sum(once(1000 + r)), 1006 + r);
    }
    // Each repeated statement compiled once, each passing one once.
    EXPECT_EQ(SqlStatementsPrepared(*db_) - before, static_cast<long>(repeated.size()) + rounds);
    // Two uses of one text at the same time each have a statement of their own.
    {
        SqlStatement a(*db_, repeated[1]), b(*db_, repeated[1]);
        ASSERT_TRUE(a.Step());
        ASSERT_TRUE(b.Step());
        EXPECT_EQ(a.Int(0), 3);
        EXPECT_EQ(b.Int(0), 3);
    }
    EXPECT_EQ(sum(repeated[1]), 3);
}

TEST_F(PlainSqlTest, InTransactionSeesDaoTransactionsAndSavepoints) {
    EXPECT_FALSE(db_->InTransaction());
    db_->BeginTrans();
    EXPECT_TRUE(db_->InTransaction());
    db_->Rollback();
    EXPECT_FALSE(db_->InTransaction());
    {
        SqlSavepoint sp(*db_, "save");
        EXPECT_TRUE(db_->InTransaction());
        sp.Release();
        EXPECT_FALSE(db_->InTransaction());
    }
}

TEST_F(PlainSqlTest, ASavepointKeepsOrUndoesBothFilesTogether) {
    CreateSqlFile(File("data.dat"), {{"CREATE TABLE d (x)", {}}});
    AttachedFile f(*db_, File("data.dat"), "side");
    auto writeBoth = [&] {
        SqlStatement(*db_, "INSERT INTO side.d VALUES (1)").Step();
        SqlStatement(*db_, "INSERT INTO t (name) VALUES ('one')").Step();
    };
    {
        SqlSavepoint sp(*db_, "save");
        writeBoth();
        EXPECT_EQ(Count("side.d"), 1);
    }  // not released: undone in both files
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Count("side.d"), 0);
    EXPECT_EQ(Count("main.t"), 0);
    {
        SqlSavepoint sp(*db_, "save");
        writeBoth();
        sp.Release();
    }
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Count("side.d"), 1);
    EXPECT_EQ(Count("main.t"), 1);
    // The commit reached the files: a connection of its own sees both rows.
    f.Detach();
    db_->Close();
    db_ = OpenDatabase(File("Main.mdb"));
    EXPECT_EQ(Count("t"), 1);
    AttachedFile g(*db_, File("data.dat"), "side");
    EXPECT_EQ(Count("side.d"), 1);
}

TEST_F(PlainSqlTest, CreateSqlFileMakesANewFileOrNone) {
    CreateSqlFile(File("new.dat"), {{"CREATE TABLE k (key TEXT, value TEXT)", {}},
                                    {"INSERT INTO k VALUES ('kind', ?)", {Value("a'b")}}});
    {
        AttachedFile f(*db_, File("new.dat"), "n");
        SqlStatement q(*db_, "SELECT value FROM n.k WHERE key = 'kind'");
        ASSERT_TRUE(q.Step());
        EXPECT_EQ(q.Text(0), "a'b");
    }
    // An existing file is neither written into nor removed.
    const std::string before = m44::testing::ReadBytes(File("new.dat"));
    EXPECT_EQ(RaisedNumber([&] {
                  CreateSqlFile(File("new.dat"), {{"CREATE TABLE z (x)", {}}});
              }),
              errDbAlreadyExists);
    EXPECT_EQ(m44::testing::ReadBytes(File("new.dat")), before);
    // A failing setup leaves no file behind.
    EXPECT_EQ(RaisedNumber([&] {
                  CreateSqlFile(File("bad.dat"), {{"CREATE TABLE z (x)", {}},
                                                  {"INSERT INTO nowhere VALUES (1)", {}}});
              }),
              errDbNoSuchTableOrQuery);
    EXPECT_FALSE(std::filesystem::exists(File("bad.dat")));
    EXPECT_EQ(RaisedNumber([&] { CreateSqlFile(File("no/such/folder.dat"), {}); }),
              errDbInvalidPath);
}

// A value stepped is quoted as SQLite's quote() quotes it, whatever its type: the literal
// keeps the type and reads back as the same value. Each row is a value in a column of no
// type; quote() of the same column is the reference.
TEST_F(PlainSqlTest, AValueIsQuotedAsSqliteQuotesIt) {
    ExecSql(*db_, "CREATE TABLE v (x)");
    const char* literals[] = {"NULL",
                              "0",
                              "-1",
                              "9223372036854775807",
                              "-9223372036854775808",
                              "42",
                              "0.0",
                              "-0.0",
                              "150.0",
                              "0.1",
                              "0.1 + 0.2",
                              "1.0 / 3.0",
                              "1e300",
                              "-2.5e-300",
                              "123456789012345.6",
                              "4.9e-324",
                              "1e15",
                              "'plain'",
                              "'it''s'",
                              "''''",
                              "''",
                              "'caf\xc3\xa9'",
                              "'a' || char(0) || 'b'",
                              "X''",
                              "X'00FFab10'",
                              "'12'",
                              "' 7 '"};
    for (const char* l : literals) ExecSql(*db_, std::string("INSERT INTO v VALUES (") + l + ")");
    SqlStatement q(*db_, "SELECT x, quote(x) FROM v ORDER BY rowid");
    int rows = 0;
    while (q.Step()) {
        SCOPED_TRACE(literals[rows]);
        std::string quoted = "|";
        q.AppendQuoted(0, quoted);
        EXPECT_EQ(quoted, "|" + q.Text(1));
        ++rows;
    }
    EXPECT_EQ(rows, static_cast<int>(std::size(literals)));
}

}  // namespace
}  // namespace m44::db
