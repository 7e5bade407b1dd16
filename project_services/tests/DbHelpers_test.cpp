// The library's tolerant database helpers: structure lookups, the empty values of field
// types, field values with Null replaced, and SQL literal values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "platform/db/Engine.h"
#include "platform/db/Schema.h"
#include "platform/db/Types.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/modProject.h"

namespace m44::ps {
namespace {

namespace fs = std::filesystem;

class DbHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = db::CreateDatabase(dir_ + "/Project.mdb");
        db_->Execute(
            "CREATE TABLE TagIndex (lTagId COUNTER PRIMARY KEY, sTagName TEXT(50), "
            "sStrict TEXT(10) NOT NULL, dWhen DATETIME, nCount LONG, fValue DOUBLE, "
            "bFlag BIT, cMoney CURRENCY)",
            db::dbFailOnError);
        db_->Execute("CREATE INDEX ByName ON TagIndex (sTagName)", db::dbFailOnError);
        db_->Execute("CREATE TABLE TagData (lIndex COUNTER PRIMARY KEY, lTagId LONG)",
                     db::dbFailOnError);
        auto rel = db_->CreateRelation("TagIndexTagData", "TagIndex", "TagData",
                                       db::dbRelationDeleteCascade);
        auto f = rel->CreateField("lTagId");
        f->SetForeignName("lTagId");
        rel->Fields().Append(f);
        db_->Relations().Append(rel);
        db_->TableDefs().Refresh();
    }
    void TearDown() override {
        if (db_) db_->Close();
        db_.reset();
    }
    m44::testing::TempDir temp_;
    std::string dir_ = temp_.Str();
    DbPtr db_;
};

TEST_F(DbHelpers, StructureLookupsAreTolerantAndIgnoreCase) {
    auto td = db_->TableDefs().Ptr("TagIndex");
    ASSERT_TRUE(td);
    struct Case {
        const char* what;
        bool got, expected;
    };
    const Case cases[] = {
        {"field", DoesFieldExist(td, "sTagName"), true},
        {"field other case", DoesFieldExist(td, "STAGNAME"), true},
        {"missing field", DoesFieldExist(td, "sNothing"), false},
        {"field of no table", DoesFieldExist(nullptr, "sTagName"), false},
        {"index", DoesIndexExist(td, "ByName"), true},
        {"missing index", DoesIndexExist(td, "ByNothing"), false},
        {"index of no table", DoesIndexExist(nullptr, "ByName"), false},
        {"relation", DoesRelationExist(db_, "tagindextagdata"), true},
        {"missing relation", DoesRelationExist(db_, "Other"), false},
        {"relation of no database", DoesRelationExist(nullptr, "TagIndexTagData"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(FieldTypes, EmptyValueOfEachType) {
    struct Case {
        long type;
        db::Value expected;  // Null: the value is left as it was
    };
    const Case cases[] = {
        {1, db::Value(false)}, {10, db::Value(" ")}, {12, db::Value(" ")}, {18, db::Value(" ")},
        {2, db::Value(0)},     {4, db::Value(0)},    {8, db::Value(0)},    {9, db::Value(0)},
        {11, db::Value(0)},    {15, db::Value(0)},   {17, db::Value(0)},   {19, db::Value(0)},
        {23, db::Value(0)},    {13, db::Value()},    {14, db::Value()},    {24, db::Value()},
        {0, db::Value()},
    };
    for (const Case& c : cases) {
        db::Value v("keep");
        EXPECT_TRUE(DefaultValueForType(c.type, v));
        if (c.expected.IsNull())
            EXPECT_EQ(v.AsText(), "keep") << c.type;
        else {
            EXPECT_EQ(v.GetKind(), c.expected.GetKind()) << c.type;
            EXPECT_EQ(v.AsText(), c.expected.AsText()) << c.type;
        }
    }
}

TEST(FieldTypes, SqlLiteralValues) {
    struct Case {
        long type;
        db::Value in;
        std::string expected;
    };
    const Case cases[] = {
        {1, db::Value(true), "True"},
        {1, db::Value(-1), "True"},
        {1, db::Value("true"), "True"},
        {1, db::Value(1), "False"},
        {1, db::Value(false), "False"},
        {1, db::Value(), "False"},
        {4, db::Value("abc"), "0"},
        {4, db::Value(12), "12"},
        {7, db::Value("2.5"), "2.5"},
        {7, db::Value(), "0"},
        {10, db::Value("O'Brien"), "'O''Brien'"},
        {10, db::Value("a''b"), "'a''b'"},
        {12, db::Value(), "' '"},
        {18, db::Value("x"), "'x'"},
        {17, db::Value(5), "0"},
        {22, db::Value(5), "0"},
        {23, db::Value(5), "0"},
        {3, db::Value(7), "7"},
        {6, db::Value("keep"), "keep"},
    };
    for (const Case& c : cases) {
        db::Value v = c.in;
        EXPECT_TRUE(SqlValuePrep(c.type, v));
        EXPECT_EQ(v.AsText(), c.expected) << "type " << c.type;
    }
    // A date field always gets the current date and time, whatever it was given.
    for (db::Value in : {db::Value(), db::Value("1999-01-01"), db::Value(3)}) {
        SqlValuePrep(8, in);
        EXPECT_TRUE(
            std::regex_match(in.AsText(), std::regex(R"(#\d{4}-\d\d-\d\d \d\d:\d\d:\d\d#)")))
            << in.AsText();
        EXPECT_EQ(in.AsText().find("1999"), std::string::npos);
    }
}

TEST_F(DbHelpers, FieldValuesWithNullReplaced) {
    auto td = db_->TableDefs().Ptr("TagIndex");
    td->Fields().Item("sTagName").SetAllowZeroLength(true);
    td->Fields().Item("sStrict").SetAllowZeroLength(false);
    db_->Execute("INSERT INTO TagIndex (sStrict) VALUES ('x')", db::dbFailOnError);
    auto rs = db_->OpenRecordset("SELECT * FROM TagIndex", db::dbOpenDynaset);
    ASSERT_FALSE(rs->Eof());
    rs->Edit();
    rs->Set("sStrict", db::Value());  // Null in the edit buffer only
    struct Case {
        const char* field;
        db::Value expected;  // Null: the value stays Null
    };
    const Case cases[] = {
        {"sTagName", db::Value("")}, {"sStrict", db::Value(" ")}, {"nCount", db::Value(0)},
        {"fValue", db::Value(0)},    {"bFlag", db::Value(false)}, {"dWhen", db::Value()},
        {"cMoney", db::Value()},
    };
    for (const Case& c : cases) {
        db::Value v = GetFieldValue(rs->Fields(c.field));
        EXPECT_EQ(v.IsNull(), c.expected.IsNull()) << c.field;
        if (!c.expected.IsNull()) {
            EXPECT_EQ(v.AsText(), c.expected.AsText()) << c.field;
        }
    }
    rs->CancelUpdate();
    rs->Close();
}

}  // namespace
}  // namespace m44::ps
