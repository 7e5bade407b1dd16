// The schema walk that brings an older project database up to date, written the way the
// application code uses the object model: look up tables, fields, indexes and relations
// by name, add what is missing, rebuild the key and the relation, drop old links, and
// stamp the version row.
#include <gtest/gtest.h>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/tests/TestDb.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

bool HasTable(Database& db, const std::string& name) {
    return RaisedNumber([&] { db.TableDefs()(name).Name(); }) == 0;
}

// An older project database: a version row, a TagData table keyed on other fields and
// without lIndex, a relation between other tables and a link to an old tag file.
void MakeOldProject(const std::string& path, const std::string& tagFile) {
    auto tags = CreateDatabase(tagFile);
    tags->Execute("CREATE TABLE TagData (x INTEGER)");
    tags->Close();

    auto db = CreateDatabase(path);
    db->Execute(
        "CREATE TABLE Version (sVersion VARCHAR(10), vReleaseDate DATETIME, mNotes VARCHAR(50))");
    db->Execute("INSERT INTO Version VALUES ('1.2.0', #1999-05-01#, 'old')");
    auto data = db->CreateTableDef("TagData");
    data->Fields().Append(data->CreateField("lTagId", dbLong));
    data->Fields().Append(data->CreateField("sKey", dbText, 50));
    auto key = data->CreateIndex("PrimaryKey");
    key->SetPrimary(true);
    key->Fields().Append(key->CreateField("sKey"));
    data->Indexes().Append(key);
    db->TableDefs().Append(data);
    db->Execute("INSERT INTO TagData (lTagId, sKey) VALUES (1, 'a'), (1, 'b')");
    for (const char* name : {"A", "B"}) {
        auto t = db->CreateTableDef(name);
        t->Fields().Append(t->CreateField("id", dbLong));
        db->TableDefs().Append(t);
    }
    auto rel = db->CreateRelation("AB", "A", "B", 0);
    auto f = rel->CreateField("id");
    f->SetForeignName("id");
    rel->Fields().Append(f);
    db->Relations().Append(rel);
    auto link = db->CreateTableDef("ABC01_TagData");
    link->SetConnect(";DATABASE=" + tagFile + ";");
    link->SetSourceTableName("TagData");
    db->TableDefs().Append(link);
}

void Upgrade(Database& db) {
    // TagIndex: created when missing, with its AutoNumber key.
    if (!HasTable(db, "TagIndex")) {
        auto td = db.CreateTableDef("TagIndex");
        auto id = td->CreateField("lTagId", dbLong);
        id->SetAttributes(id->Attributes() | dbAutoIncrField);
        td->Fields().Append(id);
        auto name = td->CreateField("sTagName", dbText, 50);
        name->SetAllowZeroLength(true);
        td->Fields().Append(name);
        auto pk = td->CreateIndex("PrimaryKey");
        pk->SetPrimary(true);
        pk->Fields().Append(pk->CreateField("lTagId"));
        td->Indexes().Append(pk);
        db.TableDefs().Append(td);
    }
    // TagData: add lIndex, and move the key onto it.
    TableDef& data = db.TableDefs()("TagData");
    if (!data.Fields().Find("lIndex")) {
        auto ix = data.CreateField("lIndex", dbLong);
        ix->SetAttributes(ix->Attributes() | dbAutoIncrField);
        data.Fields().Append(ix);
    }
    if (!data.Fields().Find("sValue"))
        data.Fields().Append(data.CreateField("sValue", dbText, 255));
    data.Fields()("sValue").SetAllowZeroLength(true);
    data.Fields().Refresh();
    if (Index* pk = data.Indexes().Find("PrimaryKey"); pk && pk->Fields().Count() > 0) {
        if (RaisedNumber([&] { pk->Fields()("lIndex").Name(); }) != 0)
            data.Indexes().Delete("PrimaryKey");
    }
    data.Indexes().Refresh();
    if (!data.Indexes().Find("PrimaryKey")) {
        auto pk = data.CreateIndex("PrimaryKey");
        pk->SetPrimary(true);
        pk->Fields().Append(pk->CreateField("lIndex"));
        data.Indexes().Append(pk);
    }
    // Relations: every one removed, then the cascade relation made.
    while (db.Relations().Count() > 0) db.Relations().Delete(db.Relations()(0L).Name());
    auto rel = db.CreateRelation("TagIndexTagData", "TagIndex", "TagData", dbRelationDeleteCascade);
    auto f = rel->CreateField("lTagId");
    f->SetForeignName("lTagId");
    rel->Fields().Append(f);
    db.Relations().Append(rel);
    // Links to old tag files go.
    std::vector<std::string> doomed;
    for (const auto& td : db.TableDefs())
        if ((td->Attributes() & dbAttachedTable) &&
            td->Name().find("_TagData") != std::string::npos)
            doomed.push_back(td->Name());
    for (const auto& name : doomed) db.TableDefs().Delete(name);
}

TEST(UpgradeTest, AnOlderProjectDatabaseIsBroughtUpToDate) {
    testing::TempDir dir;
    const std::string path = dir.File("Project.mdb");
    MakeOldProject(path, dir.File("Tags.mdb"));

    {
        auto db = OpenDatabase(path, true, false);
        auto version = db->OpenRecordset("SELECT * FROM Version", dbOpenDynaset);
        ASSERT_FALSE(version->Eof());
        EXPECT_EQ(version->Get("sVersion").AsText(), "1.2.0");
        // The rows of TagData have no TagIndex rows: the enforced relation is refused.
        EXPECT_EQ(RaisedNumber([&] { Upgrade(*db); }), errDbRelatedRecordRequired);
        db->Execute("INSERT INTO TagIndex (sTagName) VALUES ('first')", dbFailOnError);
        Upgrade(*db);
        version->Edit();
        version->Set("sVersion", "1.3.0");
        version->Set("vReleaseDate", Date::FromParts(2002, 1, 30));
        version->Set("mNotes", "Structure Changed");
        version->Update();
    }

    auto db = OpenDatabase(path, true, false);
    auto v = db->OpenRecordset("SELECT * FROM Version");
    EXPECT_EQ(v->Get("sVersion").AsText(), "1.3.0");
    EXPECT_EQ(v->Get("vReleaseDate").AsDate().ToIso(), "2002-01-30 00:00:00");
    ASSERT_EQ(db->Relations().Count(), 1);
    EXPECT_EQ(db->Relations()(0L).Name(), "TagIndexTagData");
    EXPECT_EQ(db->TableDefs().Find("ABC01_TagData"), nullptr);
    TableDef& data = db->TableDefs()("TagData");
    ASSERT_EQ(data.Indexes()("PrimaryKey").Fields().Count(), 1);
    EXPECT_EQ(data.Indexes()("PrimaryKey").Fields()(0L).Name(), "lIndex");
    EXPECT_EQ(data.Fields()("lTagId").Type(), dbLong);  // existing fields keep their type
    EXPECT_EQ(data.Fields()("sKey").Size(), 50);
    EXPECT_EQ(data.RecordCount(), 2);
    // Two TagIndex rows added one after the other differ; deleting one takes its data.
    auto rs = db->OpenRecordset("SELECT * FROM TagIndex");
    rs->AddNew();
    const long second = rs->Get("lTagId").AsLong();
    rs->Set("sTagName", "");
    rs->Update();
    EXPECT_NE(second, 1);
    db->Execute("INSERT INTO TagData (lTagId, sKey, sValue) VALUES (?, 'k', '')", {Value(second)},
                dbFailOnError);
    db->Execute("DELETE * FROM TagIndex WHERE lTagId = 1", dbFailOnError);
    EXPECT_EQ(data.RecordCount(), 1);
    // Running the walk again changes nothing.
    Upgrade(*db);
    EXPECT_EQ(db->Relations().Count(), 1);
    EXPECT_EQ(data.RecordCount(), 1);
}

}  // namespace
}  // namespace m44::db
