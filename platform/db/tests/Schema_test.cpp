// Table definitions, fields, indexes and relations: what is stored comes back the same
// after the file is closed and opened again, names match without regard to case, and the
// rules Jet enforces (sizes, empty text, keys, related rows) hold for every kind of write.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableBatch.h"
#include "platform/db/tests/TestDb.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

struct FieldCase {
    const char* name;
    int type;
    long size;  // 0: the type's default
    long expectedSize;
    bool autoNumber;
    bool allowZeroLength;
    bool required;
    const char* defaultValue;
};

const FieldCase kFields[] = {
    {"lIndex", dbLong, 0, 4, true, false, false, ""},
    {"bFlag", dbBoolean, 0, 1, false, false, false, ""},
    {"yByte", dbByte, 0, 1, false, false, false, ""},
    {"nCount", dbInteger, 0, 2, false, false, true, "0"},
    {"mCost", dbCurrency, 0, 8, false, false, false, ""},
    {"fRatio", dbSingle, 0, 4, false, false, false, ""},
    {"dValue", dbDouble, 0, 8, false, false, false, "1.5"},
    {"tWhen", dbDate, 0, 8, false, false, false, ""},
    {"sCode", dbText, 5, 5, false, false, false, ""},
    {"sName", dbText, 255, 255, false, true, false, "\"none\""},
    {"sShort", dbText, 0, 50, false, false, false, ""},
    {"oBlob", dbLongBinary, 0, 0, false, false, false, ""},
    {"mNotes", dbMemo, 0, 0, false, true, false, ""},
};

std::shared_ptr<Database> MakeTable(const std::string& path) {
    auto db = CreateDatabase(path);
    auto td = db->CreateTableDef("Sample");
    for (const auto& s : kFields) {
        auto f = td->CreateField(s.name, s.type, s.size);
        if (s.autoNumber) f->SetAttributes(f->Attributes() | dbAutoIncrField);
        f->SetAllowZeroLength(s.allowZeroLength);
        f->SetRequired(s.required);
        f->SetDefaultValue(s.defaultValue);
        td->Fields().Append(f);
    }
    auto pk = td->CreateIndex("PrimaryKey");
    pk->SetPrimary(true);
    pk->Fields().Append(pk->CreateField("lIndex"));
    td->Indexes().Append(pk);
    auto byName = td->CreateIndex("CodeName");
    byName->Fields().Append(byName->CreateField("sCode"));
    auto desc = byName->CreateField("sName");
    desc->SetAttributes(1);  // descending
    byName->Fields().Append(desc);
    td->Indexes().Append(byName);
    db->TableDefs().Append(td);
    return db;
}

TEST(SchemaTest, FieldsAndIndexesSurviveClosingAndReopening) {
    testing::TempDir dir;
    MakeTable(dir.File("s.mdb"))->Close();
    auto db = OpenDatabase(dir.File("s.mdb"));
    TableDef& td = db->TableDefs()("SAMPLE");
    ASSERT_EQ(td.Fields().Count(), static_cast<long>(std::size(kFields)));
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const FieldCase& s = kFields[i];
        SCOPED_TRACE(s.name);
        Field& f = td.Fields()(i);
        EXPECT_EQ(f.Name(), s.name);
        EXPECT_EQ(f.Type(), s.type);
        EXPECT_EQ(f.Size(), s.expectedSize);
        EXPECT_EQ((f.Attributes() & dbAutoIncrField) != 0, s.autoNumber);
        EXPECT_EQ(f.AllowZeroLength(), s.allowZeroLength);
        EXPECT_EQ(f.Required(), s.required);
        EXPECT_EQ(f.DefaultValue(), s.defaultValue);
        EXPECT_EQ(f.OrdinalPosition(), static_cast<int>(i));
    }
    ASSERT_EQ(td.Indexes().Count(), 2);
    Index& pk = td.Indexes()("primarykey");
    EXPECT_TRUE(pk.Primary());
    EXPECT_TRUE(pk.Unique());
    ASSERT_EQ(pk.Fields().Count(), 1);
    EXPECT_EQ(pk.Fields()(0L).Name(), "lIndex");
    Index& cn = td.Indexes()("CodeName");
    EXPECT_FALSE(cn.Primary());
    EXPECT_FALSE(cn.Unique());
    ASSERT_EQ(cn.Fields().Count(), 2);
    EXPECT_EQ(cn.Fields()(1).Name(), "sName");
    EXPECT_EQ(cn.Fields()(1).Attributes() & 1, 1);

    // A recordset's fields carry the same facts.
    auto rs = db->OpenRecordset("SELECT * FROM sample");
    EXPECT_EQ(rs->Fields("SCODE").Type(), dbText);
    EXPECT_EQ(rs->Fields("scode").Size(), 5);
    EXPECT_TRUE(rs->Fields("sName").AllowZeroLength());
}

TEST(SchemaTest, NamesMatchWithoutRegardToCase) {
    testing::TempDir dir;
    auto db = MakeTable(dir.File("s.mdb"));
    for (const char* table : {"Sample", "SAMPLE", "sample", "sAmPlE"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(db->TableDefs()(table).Name(), "Sample");
        EXPECT_EQ(db->TableDefs()(table).Fields()("SCODE").Name(), "sCode");
        EXPECT_EQ(db->OpenRecordset(table)->Fields("LINDEX").Name(), "lIndex");
    }
    EXPECT_EQ(RaisedNumber([&] { db->TableDefs()("Samples"); }), errDbNotACollectionItem);
    EXPECT_EQ(RaisedNumber([&] { db->TableDefs()("Sample").Fields()("sCod"); }),
              errDbNotACollectionItem);
    // System tables are listed as such and cannot be dropped.
    EXPECT_EQ(db->TableDefs()("MSysM44Fields").Attributes() & dbSystemObject, dbSystemObject);
    EXPECT_EQ(RaisedNumber([&] { db->TableDefs().Delete("MSysM44Fields"); }),
              errDbInvalidOperation);
    auto dup = db->CreateTableDef("SAMPLE");
    dup->Fields().Append(dup->CreateField("x", dbLong));
    EXPECT_EQ(RaisedNumber([&] { db->TableDefs().Append(dup); }), errDbTableExists);
}

TEST(SchemaTest, StoredRulesHoldForStatementsAndRecordsets) {
    testing::TempDir dir;
    auto db = MakeTable(dir.File("s.mdb"));
    struct Case {
        const char* sql;
        long error;
    } cases[] = {
        {"INSERT INTO Sample (sCode) VALUES ('ABCDE')", 0},
        {"INSERT INTO Sample (sCode) VALUES ('ABCDEF')", errDbFieldTooSmall},
        {"INSERT INTO Sample (sCode) VALUES ('')", errDbZeroLengthString},
        {"INSERT INTO Sample (sName) VALUES ('')", 0},  // zero length allowed there
        {"INSERT INTO Sample (nCount) VALUES (Null)", errDbRequiredNull},
        {"INSERT INTO Sample (lIndex, sCode) VALUES (1, 'dup')", errDbDuplicateKey},
        {"UPDATE Sample SET sCode = 'TOOLONG' WHERE lIndex = 1", errDbFieldTooSmall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(RaisedNumber([&] { db->Execute(c.sql, dbFailOnError); }), c.error);
    }
    auto rs = db->OpenRecordset("Sample", dbOpenDynaset);
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    EXPECT_EQ(rs->Get("lIndex").AsLong(), 1);
    EXPECT_EQ(rs->Get("nCount").AsLong(), 0);      // column default
    EXPECT_EQ(rs->Get("dValue").AsDouble(), 1.5);  // column default
    EXPECT_EQ(rs->Get("sName").AsText(), "none");
    rs->Edit();
    EXPECT_EQ(RaisedNumber([&] { rs->Set("sCode", "123456"); }), errDbFieldTooSmall);
    rs->Set("sCode", "");
    EXPECT_EQ(RaisedNumber([&] { rs->Update(); }), errDbZeroLengthString);
    rs->CancelUpdate();
    EXPECT_EQ(db->OpenRecordset("SELECT sCode FROM Sample WHERE lIndex = 1")->Get("sCode").AsText(),
              "ABCDE");
}

TEST(SchemaTest, AnExistingTableGainsFieldsAndLoosensEmptyText) {
    testing::TempDir dir;
    auto db = MakeTable(dir.File("s.mdb"));
    db->Execute("INSERT INTO Sample (sCode) VALUES ('A')", dbFailOnError);
    db->Execute("INSERT INTO Sample (sCode) VALUES ('B')", dbFailOnError);
    TableDef& td = db->TableDefs()("Sample");
    td.Fields().Append(td.CreateField("sExtra", dbText, 10));
    auto counter = td.CreateField("lSerial", dbLong);
    counter->SetAttributes(counter->Attributes() | dbAutoIncrField);
    td.Fields().Append(counter);
    EXPECT_EQ(RaisedNumber([&] { db->Execute("UPDATE Sample SET sExtra = ''", dbFailOnError); }),
              errDbZeroLengthString);
    td.Fields()("sExtra").SetAllowZeroLength(true);
    db->Execute("UPDATE Sample SET sExtra = ''", dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 2);
    // Made strict again: rows that already hold empty text can still be edited elsewhere,
    // but no new empty text gets in.
    td.Fields()("sExtra").SetAllowZeroLength(false);
    db->Execute("UPDATE Sample SET sCode = 'Z' WHERE sCode = 'B'", dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(RaisedNumber([&] {
                  db->Execute("UPDATE Sample SET sExtra = '' WHERE sCode = 'Z'", dbFailOnError);
              }),
              0);  // unchanged value: no new empty text
    EXPECT_EQ(RaisedNumber([&] {
                  db->Execute("INSERT INTO Sample (sCode, sExtra) VALUES ('N', '')", dbFailOnError);
              }),
              errDbZeroLengthString);
    td.Fields()("sExtra").SetAllowZeroLength(true);
    // Existing rows were numbered; new ones continue the count.
    db->Execute("INSERT INTO Sample (sCode) VALUES ('C')", dbFailOnError);
    auto rs = db->OpenRecordset("SELECT lSerial FROM Sample ORDER BY lSerial");
    std::vector<long> serials;
    for (; !rs->Eof(); rs->MoveNext()) serials.push_back(rs->Get("lSerial").AsLong());
    EXPECT_EQ(serials, (std::vector<long>{1, 2, 3}));

    db->Close();
    db = OpenDatabase(dir.File("s.mdb"));
    Field& extra = db->TableDefs()("sample").Fields()("SEXTRA");
    EXPECT_EQ(extra.Size(), 10);
    EXPECT_TRUE(extra.AllowZeroLength());
    EXPECT_EQ(RaisedNumber([&] { db->TableDefs()("Sample").Fields()("sExtra").SetSize(20); }),
              errDbInvalidOperation);
    // An index can be dropped and made again on other fields.
    TableDef& t2 = db->TableDefs()("Sample");
    t2.Indexes().Delete("PrimaryKey");
    db->Execute("INSERT INTO Sample (lIndex, sCode) VALUES (1, 'dup')",
                dbFailOnError);  // no key now
    auto pk = t2.CreateIndex("PrimaryKey");
    pk->SetPrimary(true);
    pk->Fields().Append(pk->CreateField("lIndex"));
    EXPECT_EQ(RaisedNumber([&] { t2.Indexes().Append(pk); }), errDbDuplicateKey);
    EXPECT_EQ(t2.Indexes().Find("PrimaryKey"), nullptr);
}

class RelationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = CreateDatabase(dir_.File("Project.mdb"));
        auto index = db_->CreateTableDef("TagIndex");
        auto id = index->CreateField("lTagId", dbLong);
        id->SetAttributes(id->Attributes() | dbAutoIncrField);
        index->Fields().Append(id);
        index->Fields().Append(index->CreateField("sTagName", dbText, 50));
        auto pk = index->CreateIndex("PrimaryKey");
        pk->SetPrimary(true);
        pk->Fields().Append(pk->CreateField("lTagId"));
        index->Indexes().Append(pk);
        db_->TableDefs().Append(index);

        auto data = db_->CreateTableDef("TagData");
        auto ix = data->CreateField("lIndex", dbLong);
        ix->SetAttributes(ix->Attributes() | dbAutoIncrField);
        data->Fields().Append(ix);
        data->Fields().Append(data->CreateField("lTagId", dbLong));
        data->Fields().Append(data->CreateField("sKey", dbText, 50));
        db_->TableDefs().Append(data);

        db_->Execute("INSERT INTO TagIndex (sTagName) VALUES ('one'), ('two')", dbFailOnError);
        db_->Execute("INSERT INTO TagData (lTagId, sKey) VALUES (1, 'a'), (1, 'b'), (2, 'c')",
                     dbFailOnError);
    }

    std::shared_ptr<Relation> Cascade() {
        auto rel =
            db_->CreateRelation("TagIndexTagData", "TagIndex", "TagData", dbRelationDeleteCascade);
        auto f = rel->CreateField("lTagId");
        f->SetForeignName("lTagId");
        rel->Fields().Append(f);
        return rel;
    }

    long Rows(const std::string& table) { return db_->TableDefs()(table).RecordCount(); }

    testing::TempDir dir_;
    std::shared_ptr<Database> db_;
};

TEST_F(RelationTest, CascadeDeleteRemovesTheRelatedRowsAndRelationsPersist) {
    db_->Relations().Append(Cascade());
    db_->Close();
    db_ = OpenDatabase(dir_.File("Project.mdb"));
    ASSERT_EQ(db_->Relations().Count(), 1);
    Relation& r = db_->Relations()("tagindextagdata");
    EXPECT_EQ(r.Table(), "TagIndex");
    EXPECT_EQ(r.ForeignTable(), "TagData");
    EXPECT_EQ(r.Attributes(), dbRelationDeleteCascade);
    EXPECT_EQ(r.Fields()(0L).ForeignName(), "lTagId");

    db_->Execute("DELETE * FROM TagIndex WHERE lTagId = 1", dbFailOnError);
    EXPECT_EQ(db_->RecordsAffected(), 1);
    EXPECT_EQ(Rows("TagData"), 1);
    // A row without its TagIndex row is refused; changing a key that has rows is refused.
    EXPECT_EQ(RaisedNumber([&] {
                  db_->Execute("INSERT INTO TagData (lTagId, sKey) VALUES (9, 'x')", dbFailOnError);
              }),
              errDbRelatedRecordRequired);
    EXPECT_EQ(RaisedNumber([&] {
                  db_->Execute("UPDATE TagIndex SET lTagId = 7 WHERE lTagId = 2", dbFailOnError);
              }),
              errDbRelatedRecordsExist);
    // Deleting through a recordset cascades too.
    auto rs = db_->OpenRecordset("SELECT * FROM TagIndex WHERE lTagId = 2");
    rs->Delete();
    EXPECT_EQ(Rows("TagData"), 0);
    EXPECT_EQ(RaisedNumber([&] { db_->TableDefs().Delete("TagData"); }), 3303);
    db_->Relations().Delete("TagIndexTagData");
    EXPECT_EQ(db_->Relations().Count(), 0);
    db_->Execute("INSERT INTO TagData (lTagId, sKey) VALUES (9, 'x')",
                 dbFailOnError);  // no longer enforced
}

TEST_F(RelationTest, OrphanRowsStopTheRelationAndLeaveNoTrace) {
    db_->Execute("INSERT INTO TagData (lTagId, sKey) VALUES (5, 'orphan')", dbFailOnError);
    EXPECT_EQ(RaisedNumber([&] { db_->Relations().Append(Cascade()); }),
              errDbRelatedRecordRequired);
    EXPECT_EQ(db_->Relations().Count(), 0);
    db_->Execute("DELETE FROM TagIndex", dbFailOnError);
    EXPECT_EQ(Rows("TagData"), 4);  // nothing cascades without the relation
}

TEST_F(RelationTest, LinkedTablesAreListedAndDroppedWithoutTouchingTheirSource) {
    const std::string other = dir_.File("Tags.mdb");
    {
        auto tags = CreateDatabase(other);
        auto td = tags->CreateTableDef("TagData");
        td->Fields().Append(td->CreateField("sKey", dbText, 20));
        tags->TableDefs().Append(td);
        tags->Execute("INSERT INTO TagData VALUES ('linked')", dbFailOnError);
    }
    auto link = db_->CreateTableDef("ABC01_TagData");
    link->SetConnect(";DATABASE=" + other + ";");
    link->SetSourceTableName("TagData");
    db_->TableDefs().Append(link);

    db_->Close();
    db_ = OpenDatabase(dir_.File("Project.mdb"));
    TableDef& td = db_->TableDefs()("abc01_tagdata");
    EXPECT_EQ(td.Attributes() & dbAttachedTable, dbAttachedTable);
    EXPECT_EQ(td.SourceTableName(), "TagData");
    EXPECT_EQ(td.Connect(), ";DATABASE=" + other + ";");
    EXPECT_EQ(td.Fields()(0L).Name(), "sKey");
    auto rs = db_->OpenRecordset("SELECT * FROM ABC01_TagData");
    EXPECT_EQ(rs->Get("sKey").AsText(), "linked");
    rs->Edit();  // rows of a linked table are written to its own file
    rs->Set("sKey", "changed");
    rs->Update();
    db_->Execute("INSERT INTO ABC01_TagData (sKey) VALUES (?)", {Value("added")}, dbFailOnError);
    EXPECT_EQ(db_->TableDefs()("TagData").Attributes() & dbAttachedTable, 0);

    auto bad = db_->CreateTableDef("Broken_TagData");
    bad->SetConnect(";DATABASE=" + other + ";");
    bad->SetSourceTableName("NoSuchTable");
    EXPECT_EQ(RaisedNumber([&] { db_->TableDefs().Append(bad); }), errDbObjectNotFound);
    EXPECT_EQ(db_->TableDefs().Find("Broken_TagData"), nullptr);

    db_->TableDefs().Delete("ABC01_TagData");
    EXPECT_EQ(db_->TableDefs().Find("ABC01_TagData"), nullptr);
    auto source = OpenDatabase(other);
    EXPECT_EQ(source->TableDefs()("TagData").RecordCount(), 2);
    EXPECT_EQ(source->OpenRecordset("SELECT * FROM TagData WHERE sKey = 'CHANGED'")->RecordCount(),
              1);
}

}  // namespace
}  // namespace m44::db

namespace m44::db {
namespace {

TEST(SchemaTest, TablesMadeByPlainSqlFollowTheSameRules) {
    testing::TempDir dir;
    auto db = CreateDatabase(dir.File("plain.mdb"));
    db->Execute(
        "CREATE TABLE [Plain] (lID COUNTER PRIMARY KEY, sName TEXT(10) NOT NULL, mNote MEMO, "
        "bOn YESNO DEFAULT True, yB BYTE, cAmt CURRENCY, dWhen DATETIME, oData LONGBINARY, "
        "fX SINGLE, sCode CHAR(3), CONSTRAINT uName UNIQUE (sName))",
        dbFailOnError);
    db->Execute("CREATE TABLE Other (lKey AUTOINCREMENT(100, 5), sTag VARCHAR(4))", dbFailOnError);
    struct Case {
        const char* table;
        const char* field;
        int type;
        long size;
        bool autoNumber;
        bool required;
    } cases[] = {
        {"plain", "lID", dbLong, 4, true, false},
        {"plain", "sName", dbText, 10, false, true},
        {"plain", "mNote", dbMemo, 0, false, false},
        {"plain", "bOn", dbBoolean, 1, false, false},
        {"plain", "yB", dbByte, 1, false, false},
        {"plain", "cAmt", dbCurrency, 8, false, false},
        {"plain", "dWhen", dbDate, 8, false, false},
        {"plain", "oData", dbLongBinary, 0, false, false},
        {"plain", "fX", dbSingle, 4, false, false},
        {"plain", "sCode", dbText, 3, false, false},
        {"other", "lKey", dbLong, 4, true, false},
        {"other", "sTag", dbText, 4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        Field& f = db->TableDefs()(c.table).Fields()(c.field);
        EXPECT_EQ(f.Type(), c.type);
        EXPECT_EQ(f.Size(), c.size);
        EXPECT_EQ((f.Attributes() & dbAutoIncrField) != 0, c.autoNumber);
        EXPECT_EQ(f.Required(), c.required);
    }
    db->Execute("INSERT INTO Plain (sName) VALUES ('ABC'), ('Def')", dbFailOnError);
    db->Execute("INSERT INTO Other (sTag) VALUES ('x')", dbFailOnError);
    struct Rule {
        const char* sql;
        long error;
    } rules[] = {
        {"INSERT INTO Plain (sName) VALUES ('ABCDEFGHIJK')", errDbFieldTooSmall},
        {"INSERT INTO Plain (sName) VALUES ('abc')", errDbDuplicateKey},  // unique without case
        {"INSERT INTO Plain (sName, sCode) VALUES ('G', 'LONG')", errDbFieldTooSmall},
        {"INSERT INTO Plain (mNote) VALUES ('no name')", errDbRequiredNull},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.sql);
        EXPECT_EQ(RaisedNumber([&] { db->Execute(r.sql, dbFailOnError); }), r.error);
    }
    auto rs = db->OpenRecordset("SELECT * FROM Plain WHERE sName = 'def'");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Get("lID").AsLong(), 2);
    EXPECT_TRUE(rs->Get("bOn").AsBool());
    rs->AddNew();
    EXPECT_EQ(rs->Get("lID").AsLong(), 3);
    rs->CancelUpdate();

    db->Execute("ALTER TABLE Plain ADD COLUMN sMore VARCHAR(5)", dbFailOnError);
    EXPECT_EQ(db->TableDefs()("Plain").Fields()("sMore").Size(), 5);
    EXPECT_EQ(
        RaisedNumber([&] { db->Execute("UPDATE Plain SET sMore = 'sixsix'", dbFailOnError); }),
        errDbFieldTooSmall);
    EXPECT_EQ(db->OpenRecordset("SELECT * FROM Plain WHERE sMore Is Null AND sName = 'ABC'")
                  ->RecordCount(),
              1);

    db->Execute("DROP TABLE Plain", dbFailOnError);
    EXPECT_EQ(db->TableDefs().Find("Plain"), nullptr);
    EXPECT_EQ(
        db->OpenRecordset("SELECT * FROM MSysM44Fields WHERE TableName = 'Plain'")->RecordCount(),
        0);
    // The table can be made again with other columns; nothing of the old one remains.
    db->Execute("CREATE TABLE Plain (sName VARCHAR(2))", dbFailOnError);
    db->Execute("INSERT INTO Plain VALUES ('ab')", dbFailOnError);
}

}  // namespace
}  // namespace m44::db

namespace m44::db {
namespace {

// What a build of tables one after another leaves: the schema in its stored order, each
// table's rows, and the outcome of every rule tried on each table as soon as it was made.
struct BuildResult {
    std::vector<std::string> schema, rows;
    std::vector<long> outcomes, expected;
};

// Table Tk holds the first k + 1 sample fields (an AutoNumber key first), keyed when k is
// even; each is filled at once by recordset and tried with every rule its fields carry. With
// `related`, an enforced relation from T0 to T2 joins them after T2, so the later tables are
// made in a database with relations.
BuildResult BuildTables(const std::string& path, bool related, bool batched, bool finish = true) {
    BuildResult out;
    auto db = CreateDatabase(path);
    db->BeginTrans();
    {
        std::optional<TableBatch> batch;
        if (batched) batch.emplace(*db);
        for (size_t k = 0; k < std::size(kFields); ++k) {
            const std::string name = "T" + std::to_string(k);
            auto td = db->CreateTableDef(name);
            for (size_t i = 0; i <= k; ++i) {
                const FieldCase& s = kFields[i];
                auto f = td->CreateField(s.name, s.type, s.size);
                if (s.autoNumber) f->SetAttributes(f->Attributes() | dbAutoIncrField);
                f->SetAllowZeroLength(s.allowZeroLength);
                f->SetRequired(s.required);
                f->SetDefaultValue(s.defaultValue);
                td->Fields().Append(f);
            }
            if (k % 2 == 0) {
                auto pk = td->CreateIndex("PrimaryKey");
                pk->SetPrimary(true);
                pk->Fields().Append(pk->CreateField("lIndex"));
                td->Indexes().Append(pk);
            }
            db->TableDefs().Append(td);
            auto rs = db->OpenRecordset(name, dbOpenDynaset);
            for (int r = 0; r < 2; ++r) {
                rs->AddNew();
                rs->Update();
            }
            rs->Close();
            for (size_t i = 0; i <= k; ++i) {
                const FieldCase& s = kFields[i];
                auto tryInsert = [&](const std::string& value, long error) {
                    out.outcomes.push_back(RaisedNumber([&] {
                        db->Execute(
                            "INSERT INTO " + name + " (" + s.name + ") VALUES (" + value + ")",
                            dbFailOnError);
                    }));
                    out.expected.push_back(error);
                };
                if (s.type == dbText && s.expectedSize > 0)
                    tryInsert("'" + std::string(s.expectedSize + 1, 'x') + "'", errDbFieldTooSmall);
                if ((s.type == dbText || s.type == dbMemo) && !s.allowZeroLength)
                    tryInsert("''", errDbZeroLengthString);
                if (s.required) tryInsert("Null", errDbRequiredNull);
            }
            if (related && k == 2) {
                auto rel = db->CreateRelation("T0T2", "T0", "T2", 0);
                auto f = rel->CreateField("lIndex");
                f->SetForeignName("lIndex");
                rel->Fields().Append(f);
                db->Relations().Append(rel);
                out.outcomes.push_back(RaisedNumber(
                    [&] { db->Execute("INSERT INTO T2 (lIndex) VALUES (7)", dbFailOnError); }));
                out.expected.push_back(errDbRelatedRecordRequired);
            }
        }
        if (batch && finish) batch->Finish();
    }
    db->CommitTrans();
    {
        SqlStatement q(*db,
                       "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, '') "
                       "FROM sqlite_master ORDER BY rowid");
        while (q.Step()) out.schema.push_back(q.Text(0));
    }
    for (size_t k = 0; k < std::size(kFields); ++k) {
        std::string columns;
        for (size_t i = 0; i <= k; ++i)
            columns += (i ? " || '|' || quote(" : "quote(") + std::string(kFields[i].name) + ")";
        SqlStatement q(*db,
                       "SELECT " + columns + " FROM T" + std::to_string(k) + " ORDER BY rowid");
        while (q.Step()) out.rows.push_back("T" + std::to_string(k) + ": " + q.Text(0));
    }
    for (const char* meta : {"MSysM44Fields", "MSysM44Indexes", "MSysM44Relations"}) {
        SqlStatement q(*db, std::string("SELECT * FROM ") + meta + " ORDER BY rowid");
        long n = 0;
        while (q.Step())
            out.rows.push_back(std::string(meta) + " " + std::to_string(++n) + ": " + q.Text(0) +
                               "|" + q.Text(1) + "|" + q.Text(2));
    }
    db->Close();
    return out;
}

TEST(TableBatchTest, TablesMadeInABatchCheckTheirRowsAndEndWithTheSameSchemaAndRows) {
    for (const bool related : {false, true}) {
        SCOPED_TRACE(related ? "with a relation" : "without relations");
        testing::TempDir dir;
        const BuildResult single = BuildTables(dir.File("single.mdb"), related, false);
        const BuildResult batched = BuildTables(dir.File("batched.mdb"), related, true);
        EXPECT_EQ(single.outcomes, single.expected);
        EXPECT_EQ(batched.outcomes, batched.expected) << "every rule holds while the batch is open";
        EXPECT_EQ(batched.schema, single.schema);
        EXPECT_EQ(batched.rows, single.rows);
        long triggers = 0;
        for (const auto& line : single.schema) triggers += line.starts_with("trigger ");
        EXPECT_GT(triggers, static_cast<long>(std::size(kFields)));
    }
}

TEST(TableBatchTest, ABatchEndedWithoutFinishingLeavesEveryRuleInForce) {
    testing::TempDir dir;
    const BuildResult unfinished = BuildTables(dir.File("unfinished.mdb"), false, true, false);
    EXPECT_EQ(unfinished.outcomes, unfinished.expected);
    auto db = OpenDatabase(dir.File("unfinished.mdb"));
    const std::string last = "T" + std::to_string(std::size(kFields) - 1);
    EXPECT_EQ(RaisedNumber([&] {
                  db->Execute("INSERT INTO " + last + " (sCode) VALUES ('ABCDEF')", dbFailOnError);
              }),
              errDbFieldTooSmall);
    EXPECT_EQ(RaisedNumber([&] {
                  db->Execute("INSERT INTO " + last + " (nCount) VALUES (Null)", dbFailOnError);
              }),
              errDbRequiredNull);
    db->Execute("INSERT INTO " + last + " (sCode) VALUES ('ok')", dbFailOnError);
    EXPECT_EQ(db->OpenRecordset("SELECT lIndex FROM " + last + " WHERE sCode = 'ok'")
                  ->Get("lIndex")
                  .AsLong(),
              3);
}

// A table keyed without a rowid (made by plain SQL) is read by every kind of recordset, by
// name or by query with or without parameters, in its key order; it cannot be edited through
// one, there being no row number to find its rows by.
TEST(SchemaTest, ATableWithoutRowidIsReadByRecordsets) {
    testing::TempDir dir;
    auto db = CreateDatabase(dir.File("keyed.mdb"));
    ExecSql(*db,
            "CREATE TABLE Keyed (A INTEGER NOT NULL, B INTEGER NOT NULL, PRIMARY KEY (A, B)) "
            "WITHOUT ROWID");
    ExecSql(*db, "INSERT INTO Keyed VALUES (2, 1), (1, 9), (1, 3)");
    struct Case {
        const char* source;
        std::vector<Value> params;
        std::vector<long> a, b;
    };
    const Case cases[] = {
        {"Keyed", {}, {1, 1, 2}, {3, 9, 1}},
        {"SELECT * FROM Keyed", {}, {1, 1, 2}, {3, 9, 1}},
        {"SELECT * FROM Keyed WHERE A = ? AND B = ?", {Value(1L), Value(9L)}, {1}, {9}},
        {"SELECT B FROM Keyed WHERE A = 2", {}, {}, {1}},
    };
    for (const Case& c : cases) {
        for (const int type : {dbOpenDynaset, dbOpenSnapshot}) {
            SCOPED_TRACE(std::string(c.source) +
                         (type == dbOpenDynaset ? " dynaset" : " snapshot"));
            auto rs = db->OpenRecordset(c.source, type, 0, c.params);
            std::vector<long> a, b;
            for (; !rs->Eof(); rs->MoveNext()) {
                if (!c.a.empty()) a.push_back(rs->Get("A").AsLong());
                b.push_back(rs->Get("B").AsLong());
            }
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
            EXPECT_FALSE(rs->Updatable());
            rs->Close();
        }
    }
    EXPECT_NE(RaisedNumber([&] { db->OpenRecordset("SELECT nothing FROM Keyed"); }), 0);
}

}  // namespace
}  // namespace m44::db
