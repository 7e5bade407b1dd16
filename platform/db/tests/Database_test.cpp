// Statements with bound parameters, and transactions.
#include <gtest/gtest.h>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/tests/TestDb.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

// Runs parameterised statements, nested and workspace-wide transactions and read-only opens
// against a catalogue built anew for each test. The expected counts rest on the rows MakeCatalogue
// plants, four in Job and three in JobUsage, so a change there shifts the numbers here. Tests that
// open the file in another way close db_ first. dir_ is declared before db_, so the database
// reference is released before the directory object is destroyed.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override { db_ = testing::MakeCatalogue(dir_.File("Catalogue.mdb")); }
    long Count(const std::string& sql) {
        return db_->OpenRecordset(sql, dbOpenSnapshot)->RecordCount();
    }

    testing::TempDir dir_;
    std::shared_ptr<Database> db_;
};

TEST_F(DatabaseTest, HostileTextInParametersStaysData) {
    const char* names[] = {
        "O'Brien's Office", "x'; DROP TABLE Job; --",
        "' OR '1'='1",      "[Job]! #2002-01-01# & True * ?",
        "\"quoted\"",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        db_->Execute("INSERT INTO Job (sJobName, bActive) VALUES (?, ?)",
                     {Value(name), Value(true)}, dbFailOnError);
        EXPECT_EQ(db_->RecordsAffected(), 1);
        auto rs = db_->OpenRecordset("SELECT * FROM Job WHERE sJobName = ?", dbOpenDynaset, 0,
                                     {Value(name)});
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Get("sJobName").AsText(), name);
        EXPECT_TRUE(rs->Get("bActive").AsBool());
        // The parameter matches as text only: the injected clause selects nothing more.
        EXPECT_EQ(Count("SELECT * FROM Job"), 5);
        // Deleting through the same parameter brings Job back to four rows, so the count of 5
        // above holds for each name in turn.
        db_->Execute("DELETE * FROM Job WHERE sJobName = ?", {Value(name)}, dbFailOnError);
        EXPECT_EQ(db_->RecordsAffected(), 1);
    }
    EXPECT_EQ(Count("SELECT * FROM Job"), 4);
    // A Like pattern given as a parameter uses Jet's wildcards too.
    auto like = db_->OpenRecordset("SELECT * FROM Job WHERE sJobName Like ?", dbOpenSnapshot, 0,
                                   {Value("*ph*")});
    // Of the four job names only Alpha contains "ph".
    EXPECT_EQ(like->RecordCount(), 1);
    EXPECT_EQ(
        RaisedNumber([&] { db_->Execute("DELETE FROM Job WHERE lJobID = ?", {}, dbFailOnError); }),
        errDbTooFewParameters);
    // Execute takes action statements only; a query that returns rows raises an error even without
    // dbFailOnError.
    EXPECT_EQ(RaisedNumber([&] { db_->Execute("SELECT * FROM Job"); }), 3065);
    // A second statement is refused, not dropped: nothing of either runs.
    EXPECT_EQ(RaisedNumber([&] { db_->Execute("DELETE FROM JobUsage; DROP TABLE Job"); }), 3142);
    EXPECT_EQ(RaisedNumber([&] { db_->OpenRecordset("SELECT * FROM Job; DELETE FROM Job"); }),
              3142);
    EXPECT_EQ(Count("SELECT * FROM JobUsage"), 3);
    EXPECT_EQ(Count("SELECT * FROM Job"), 4);
}

TEST_F(DatabaseTest, RollbackLeavesTheDataAsItWas) {
    const long before = Count("SELECT * FROM Job");
    db_->BeginTrans();
    db_->Execute("DELETE * FROM Job WHERE bActive = True", dbFailOnError);
    auto rs = db_->OpenRecordset("SELECT * FROM Job");
    rs->AddNew();
    rs->Set("sJobName", "temporary");
    rs->Update();
    db_->Execute("UPDATE JobUsage SET sPdsg = 'ZZZ99'", dbFailOnError);
    // Two active jobs deleted and one added: 4 - 2 + 1 = 3. The count runs on the same connection,
    // so it sees the uncommitted work.
    EXPECT_EQ(Count("SELECT * FROM Job"), before - 1);
    db_->Rollback();
    EXPECT_EQ(Count("SELECT * FROM Job"), before);
    EXPECT_EQ(Count("SELECT * FROM JobUsage WHERE sPdsg = 'ZZZ99'"), 0);
    EXPECT_EQ(Count("SELECT * FROM Job WHERE sJobName = 'temporary'"), 0);

    // Nested: the inner rollback undoes only its own work; the outer commit keeps the rest.
    db_->BeginTrans();
    db_->Execute("DELETE * FROM JobUsage WHERE lJobID = 1", dbFailOnError);
    db_->BeginTrans();
    db_->Execute("DELETE * FROM JobUsage", dbFailOnError);
    db_->Rollback();
    db_->CommitTrans();
    // The outer delete removed one of three rows. The inner one emptied the table, but its
    // rollback returns to the outer state, not to the start.
    EXPECT_EQ(Count("SELECT * FROM JobUsage"), 2);
    // Both levels have ended, so a further commit finds no transaction to close.
    EXPECT_EQ(RaisedNumber([&] { db_->CommitTrans(); }), 3034);

    // Closing with an open transaction keeps nothing of it.
    db_->BeginTrans();
    db_->Execute("DELETE * FROM Job", dbFailOnError);
    db_->Close();
    db_ = OpenDatabase(dir_.File("Catalogue.mdb"));
    EXPECT_EQ(Count("SELECT * FROM Job"), before);
}

TEST_F(DatabaseTest, WorkspaceTransactionsSpanItsDatabases) {
    DBEngine engine;
    db_->Close();
    auto a = engine.OpenDatabase(dir_.File("Catalogue.mdb"));
    auto b = engine.CreateDatabase(dir_.File("Other.mdb"));
    // T is created before BeginTrans, so the rollback below takes away its row but not the table.
    b->Execute("CREATE TABLE T (x INTEGER)");
    EXPECT_EQ(engine.Workspaces(0).DatabaseCount(), 2);
    engine.BeginTrans();
    a->Execute("DELETE * FROM Job", dbFailOnError);
    b->Execute("INSERT INTO T VALUES (1)", dbFailOnError);
    // One rollback on the engine must undo the delete in one file and the insert in the other.
    engine.Rollback();
    EXPECT_EQ(a->OpenRecordset("Job")->RecordCount(), 4);
    EXPECT_EQ(b->OpenRecordset("T")->RecordCount(), 0);
    // Workspaces count from 0, and this engine has only the first.
    EXPECT_EQ(RaisedNumber([&] { engine.Workspaces(1); }), errDbNotACollectionItem);
}

TEST_F(DatabaseTest, ReadOnlyDatabasesRefuseWrites) {
    db_->Close();
    auto ro = OpenDatabase(dir_.File("Catalogue.mdb"), false, true);
    EXPECT_FALSE(ro->Updatable());
    // The refusal is raised although dbFailOnError is not given.
    EXPECT_EQ(RaisedNumber([&] { ro->Execute("DELETE FROM Job"); }), errDbNotUpdatable);
    auto rs = ro->OpenRecordset("SELECT * FROM Job");
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(RaisedNumber([&] { rs->Edit(); }), errDbNotUpdatable);
}

}  // namespace
}  // namespace m44::db
