// Recordsets: navigation and counts, AutoNumbers given at AddNew, editing and deleting,
// Seek on a table's index, Find with criteria, bookmarks and the read-only types.
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include "platform/db/Engine.h"
#include "platform/db/tests/TestDb.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

class RecordsetTest : public ::testing::Test {
  protected:
    void SetUp() override { db_ = testing::MakeCatalogue(dir_.File("Catalogue.mdb")); }

    std::vector<std::string> Names(Recordset& rs) {
        std::vector<std::string> out;
        if (rs.RecordCount() == 0) return out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out.push_back(rs.Get("sJobName").AsText());
        return out;
    }

    testing::TempDir dir_;
    std::shared_ptr<Database> db_;
};

TEST_F(RecordsetTest, NavigationFollowsBofAndEof) {
    auto rs = db_->OpenRecordset("SELECT * FROM Job ORDER BY lJobID");
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->RecordCount(), 4);
    struct Step {
        const char* action;
        long position;  // AbsolutePosition after the step; -1 none
        bool bof, eof;
        long error;
    } steps[] = {
        {"next", 1, false, false, 0},
        {"last", 3, false, false, 0},
        {"next", -1, false, true, 0},
        {"next", -1, false, true, errDbNoCurrentRecord},
        {"prev", 3, false, false, 0},
        {"move-2", 1, false, false, 0},
        {"first", 0, false, false, 0},
        {"prev", -1, true, false, 0},
        {"prev", -1, true, false, errDbNoCurrentRecord},
        {"next", 0, false, false, 0},
        {"move9", -1, false, true, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.action);
        const std::string a = s.action;
        EXPECT_EQ(RaisedNumber([&] {
                      if (a == "next")
                          rs->MoveNext();
                      else if (a == "prev")
                          rs->MovePrevious();
                      else if (a == "first")
                          rs->MoveFirst();
                      else if (a == "last")
                          rs->MoveLast();
                      else
                          rs->Move(std::stol(a.substr(4)));
                  }),
                  s.error);
        EXPECT_EQ(rs->AbsolutePosition(), s.position);
        EXPECT_EQ(rs->Bof(), s.bof);
        EXPECT_EQ(rs->Eof(), s.eof);
    }
    EXPECT_EQ(RaisedNumber([&] { rs->Get("sJobName"); }), errDbNoCurrentRecord);

    auto none = db_->OpenRecordset("SELECT * FROM Job WHERE lJobID = 99");
    EXPECT_TRUE(none->Bof());
    EXPECT_TRUE(none->Eof());
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_EQ(RaisedNumber([&] { none->MoveFirst(); }), errDbNoCurrentRecord);
}

TEST_F(RecordsetTest, FieldsByNameOrPositionHoldTypedNullAwareValues) {
    auto rs = db_->OpenRecordset("SELECT * FROM Job WHERE lJobID = 3");
    EXPECT_EQ(rs->Fields().Count(), 5);
    EXPECT_EQ(rs->Fields(1).Name(), "sJobName");
    EXPECT_EQ(rs->Fields(0L).Value().GetKind(), Value::Kind::Long);
    EXPECT_EQ(rs->Fields("BACTIVE").Value().GetKind(), Value::Kind::Boolean);
    EXPECT_TRUE(rs->Get("bActive").AsBool());
    EXPECT_TRUE(rs->Get("bActive") == Value(-1));  // code that compares with -1 still works
    EXPECT_EQ(rs->Get("dCreated").AsDate().ToIso(), "2003-06-15 12:30:00");
    EXPECT_TRUE(rs->Get("fBudget").IsNull());
    EXPECT_EQ(rs->Fields("fBudget").Type(), dbDouble);
    EXPECT_EQ(rs->Fields("dCreated").Type(), dbDate);
    EXPECT_EQ(rs->Fields("sJobName").SourceTable(), "Job");
    auto computed = db_->OpenRecordset(
        "SELECT COUNT(*) AS n, MAX(fBudget) * 2 AS x, MIN(sJobName) AS t, MAX(lJobID) / 0 AS z "
        "FROM Job");
    struct Case {
        const char* field;
        int type;
    } types[] = {{"n", dbLong}, {"x", dbDouble}, {"t", dbText}, {"z", dbText}};
    for (const auto& c : types) EXPECT_EQ(computed->Fields(c.field).Type(), c.type) << c.field;
    EXPECT_EQ(computed->Get("n").AsLong(), 4);
    EXPECT_EQ(RaisedNumber([&] { rs->Fields("nope"); }), errDbNotACollectionItem);
    EXPECT_EQ(RaisedNumber([&] { rs->Fields(5); }), errDbNotACollectionItem);
}

TEST_F(RecordsetTest, AutoNumberIsKnownAtAddNewAndStoredByUpdate) {
    auto rs = db_->OpenRecordset("SELECT * FROM Job");
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), dbEditAdd);
    const long first = rs->Get("lJobID").AsLong();
    EXPECT_EQ(first, 5);  // after the four rows of the fixture
    EXPECT_EQ(RaisedNumber([&] { rs->Set("lJobID", 77); }), 3164);
    rs->Set("sJobName", "Epsilon");
    rs->Update();
    rs->AddNew();
    const long second = rs->Get("lJobID").AsLong();
    EXPECT_NE(second, first);
    rs->Set("sJobName", "Zeta");
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Get("sJobName").AsText(), "Zeta");
    EXPECT_EQ(rs->Get("lJobID").AsLong(), second);
    EXPECT_EQ(rs->RecordCount(), 6);

    auto check = db_->OpenRecordset("SELECT lJobID FROM Job WHERE sJobName = 'Epsilon'");
    EXPECT_EQ(check->Get("lJobID").AsLong(), first);
    // A cancelled AddNew uses up its number, as Jet's does; the next row gets a new one.
    rs->AddNew();
    const long cancelled = rs->Get("lJobID").AsLong();
    rs->CancelUpdate();
    db_->Execute("INSERT INTO Job (sJobName) VALUES ('Eta')", dbFailOnError);
    auto eta = db_->OpenRecordset("SELECT lJobID FROM Job WHERE sJobName = 'Eta'");
    EXPECT_GT(eta->Get("lJobID").AsLong(), cancelled);
}

TEST_F(RecordsetTest, EditUpdateDeleteAndTheirMisuse) {
    auto rs = db_->OpenRecordset("SELECT * FROM Job WHERE bActive = True ORDER BY lJobID");
    EXPECT_EQ(RaisedNumber([&] { rs->Set("sJobName", "x"); }), errDbUpdateWithoutAddNewOrEdit);
    EXPECT_EQ(RaisedNumber([&] { rs->Update(); }), errDbUpdateWithoutAddNewOrEdit);
    rs->Edit();
    rs->Set("sJobName", "Alpha 2");
    rs->Set("fBudget", "12.25");  // text that reads as a number is converted
    EXPECT_EQ(rs->Get("sJobName").AsText(), "Alpha 2");
    rs->Update();
    EXPECT_EQ(rs->Get("fBudget").AsDouble(), 12.25);
    rs->Edit();
    rs->Set("sJobName", "discarded");
    rs->MoveNext();  // moving away drops the edit
    rs->MovePrevious();
    EXPECT_EQ(rs->Get("sJobName").AsText(), "Alpha 2");
    EXPECT_EQ(RaisedNumber([&] {
                  rs->Edit();
                  rs->Set("fBudget", "lots");
              }),
              errDbDataTypeConversion);
    rs->CancelUpdate();

    // A row deleted by another user cannot be saved.
    rs->Edit();
    db_->Execute("DELETE FROM Job WHERE sJobName = 'Alpha 2'", dbFailOnError);
    rs->Set("sJobName", "lost");
    EXPECT_EQ(RaisedNumber([&] { rs->Update(); }), errDbRecordIsDeleted);
    rs->CancelUpdate();

    rs->MoveNext();
    rs->Delete();
    EXPECT_EQ(RaisedNumber([&] { rs->Get("sJobName"); }), errDbRecordIsDeleted);
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    rs->Requery();
    EXPECT_TRUE(Names(*rs).empty());

    for (int type : {dbOpenSnapshot, dbOpenForwardOnly}) {
        auto ro = db_->OpenRecordset("SELECT * FROM Job", type);
        EXPECT_FALSE(ro->Updatable());
        EXPECT_EQ(RaisedNumber([&] { ro->Edit(); }), errDbNotUpdatable);
        EXPECT_EQ(RaisedNumber([&] { ro->AddNew(); }), errDbNotUpdatable);
    }
    auto fwd = db_->OpenRecordset("SELECT * FROM Job", dbOpenForwardOnly);
    fwd->MoveNext();
    EXPECT_EQ(RaisedNumber([&] { fwd->MovePrevious(); }), errDbInvalidOperation);
    auto counted = db_->OpenRecordset("SELECT COUNT(*) AS n FROM Job", dbOpenDynaset);
    EXPECT_FALSE(counted->Updatable());
    EXPECT_EQ(RaisedNumber([&] { db_->OpenRecordset("SELECT * FROM Job", dbOpenTable); }),
              errDbInvalidOperation);
}

TEST_F(RecordsetTest, SeekOnATableIndex) {
    TableDef& usage = db_->TableDefs()("JobUsage");
    auto ix = usage.CreateIndex("PdsgJob");
    ix->Fields().Append(ix->CreateField("sPdsg"));
    ix->Fields().Append(ix->CreateField("lJobID"));
    usage.Indexes().Append(ix);

    auto rs = db_->OpenRecordset("JobUsage");  // a table-type recordset
    EXPECT_EQ(rs->Type(), dbOpenTable);
    EXPECT_EQ(RaisedNumber([&] { rs->Seek("=", {Value("ABC01")}); }), 3019);
    EXPECT_EQ(RaisedNumber([&] { rs->SetIndex("NoSuchIndex"); }), errDbNoIndex);
    rs->SetIndex("pdsgjob");
    struct Case {
        const char* op;
        std::vector<Value> keys;
        bool match;
        const char* pdsg;
        long job;
    } cases[] = {
        {"=", {Value("abc01")}, true, "ABC01", 1},
        {"=", {Value("ABC01"), Value(2)}, true, "ABC01", 2},
        {"=", {Value("ABC01"), Value(3)}, false, "", 0},
        {">=", {Value("ABC01"), Value(2)}, true, "ABC01", 2},
        {">", {Value("ABC01"), Value(2)}, true, "XYZ02", 3},
        {">", {Value("XYZ02")}, false, "", 0},
        {"<", {Value("XYZ02")}, true, "ABC01", 2},
        {"<=", {Value("ABC01"), Value(1)}, true, "ABC01", 1},
        {"<", {Value("ABC01")}, false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.keys[0].AsText());
        rs->Seek(c.op, c.keys);
        EXPECT_EQ(rs->NoMatch(), !c.match);
        if (c.match) {
            EXPECT_EQ(rs->Get("sPdsg").AsText(), c.pdsg);
            EXPECT_EQ(rs->Get("lJobID").AsLong(), c.job);
        } else {
            EXPECT_EQ(RaisedNumber([&] { rs->Get("sPdsg"); }), errDbNoCurrentRecord);
        }
    }
    // A row added through the recordset takes its place in the index order.
    rs->AddNew();
    rs->Set("lJobID", 4);
    rs->Set("sPdsg", "ABC01");
    rs->Update();
    rs->Seek(">", {Value("ABC01"), Value(3)});
    EXPECT_EQ(rs->Get("lJobID").AsLong(), 4);
}

TEST_F(RecordsetTest, FindWalksTheRowsThatMeetTheCriteria) {
    auto rs = db_->OpenRecordset("SELECT * FROM Job ORDER BY lJobID");
    struct Step {
        const char* method;
        const char* criteria;
        bool match;
        long job;  // current row afterwards
    } steps[] = {
        {"first", "nIndex_does_not_matter = 1 OR lJobID = 3", false, 1},
        {"first", "lJobID = 3", true, 3},
        {"first", "bActive = True", true, 1},
        {"next", "bActive = True", true, 3},
        {"next", "bActive = True", false, 3},
        {"last", "sJobName Like '*a'", true, 3},
        {"previous", "sJobName Like '*A'", true, 2},
        {"first", "sJobName = 'BETA' AND dCreated < #2002-01-01#", true, 2},
        {"first", "Job.fBudget > 100", true, 1},
        {"first", "fBudget Is Null", true, 3},
        {"last", "sJobName = 'nobody'", false, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.method) + ": " + s.criteria);
        const std::string m = s.method;
        const long err = RaisedNumber([&] {
            if (m == "first")
                rs->FindFirst(s.criteria);
            else if (m == "next")
                rs->FindNext(s.criteria);
            else if (m == "last")
                rs->FindLast(s.criteria);
            else
                rs->FindPrevious(s.criteria);
        });
        if (std::string(s.criteria).find("does_not") != std::string::npos) {
            EXPECT_EQ(err, errDbTooFewParameters);  // an unknown name is Jet's missing parameter
            continue;
        }
        EXPECT_EQ(err, 0);
        EXPECT_EQ(rs->NoMatch(), !s.match);
        EXPECT_EQ(rs->Get("lJobID").AsLong(), s.job);
    }
}

TEST_F(RecordsetTest, ObjectsKeptLongerThanTheirOwnersFailCleanly) {
    auto rs = db_->OpenRecordset("Job");
    std::shared_ptr<Field> kept = rs->Fields().Ptr("sJobName");
    EXPECT_EQ(kept->Value().AsText(), "Alpha");
    rs.reset();
    EXPECT_EQ(RaisedNumber([&] { kept->Value(); }), errDbInvalidOperation);
    std::shared_ptr<TableDef> td = db_->TableDefs().Ptr("Job");
    db_.reset();
    EXPECT_EQ(RaisedNumber([&] { td->OpenRecordset(); }), errDbObjectInvalid);
}

TEST_F(RecordsetTest, ClosedRecordsetsAndDatabasesRefuseWork) {
    auto rs = db_->OpenRecordset("Job");
    auto other = db_->OpenRecordset("JobUsage");
    EXPECT_EQ(rs->Name(), "Job");
    rs->Close();
    EXPECT_EQ(RaisedNumber([&] { rs->MoveNext(); }), errDbObjectInvalid);
    EXPECT_EQ(RaisedNumber([&] { rs->Name(); }), errDbObjectInvalid);
    EXPECT_FALSE(db_->Name().empty());
    db_->Close();
    EXPECT_EQ(RaisedNumber([&] { db_->Name(); }), errDbObjectInvalid);
    EXPECT_EQ(RaisedNumber([&] { other->Get("sPdsg"); }), errDbObjectInvalid);
    EXPECT_EQ(RaisedNumber([&] { db_->OpenRecordset("Job"); }), errDbObjectInvalid);
}

}  // namespace
}  // namespace m44::db
