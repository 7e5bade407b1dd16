// The shared tag code on the paths both libraries take: a new tag's row and its default
// batches stand or fall together.
#include <gtest/gtest.h>

#include "platform/db/Engine.h"
#include "project_services/tags/clsTagServices.h"
#include "project_services/tests/TagFixture.h"

namespace m44::ps1 {
namespace {

class TagTransaction : public ps::testing::TagFixture {
  protected:
    // Adds `count` long columns F1.. to the work copy's tag table and their definitions,
    // each defaulting to 7.
    void AddDefinitions(int count) {
        tags->CloseTagDatabase();
        for (int i = 1; i <= count; ++i) {
            const std::string field = "F" + std::to_string(i);
            Sql(WorkTagDb(), "ALTER TABLE TagData ADD COLUMN " + field + " LONG");
            Define(field);
        }
    }
    void Define(const std::string& field) {
        pds->AppDB()->Execute(
            "INSERT INTO DataDef (TableName, FieldName, [Default], DisplayNever) VALUES "
            "('TagData', ?, '7', 0)",
            {db::Value(field)}, db::dbFailOnError);
    }
};

TEST_F(TagTransaction, FailedDefaultBatchLeavesNoRow) {
    AddDefinitions(130);  // with the six of the fixture: two batches of definitions
    std::string type = "TagData", name = "Complete";
    ps::RsPtr rs;
    ASSERT_EQ(tags->NewTag(type, name, rs, false), ps::RETURN_OK);
    EXPECT_EQ(
        Query(WorkTagDb(), "SELECT F1 || '|' || F130 FROM TagData WHERE TagName = 'Complete'"),
        "7|7");
    // A definition in the second batch names a column the table lacks: that batch fails.
    tags->CloseTagDatabase();
    rs.reset();
    Define("Ghost");
    name = "Broken";
    EXPECT_EQ(tags->NewTag(type, name, rs, false), ps::RETURN_ERROR);
    tags->CloseTagDatabase();
    rs.reset();
    EXPECT_EQ(Query(WorkTagDb(), "SELECT COUNT(*) FROM TagData WHERE TagName = 'Broken'"), "0")
        << "the row goes with its defaults";
    EXPECT_EQ(Query(WorkTagDb(), "SELECT COUNT(*) FROM TagData WHERE TagName = 'Complete'"), "1");
}

TEST_F(TagTransaction, ThreeHundredDefaultsGoInBatchesOf125) {
    // Only F1..F300 are defined, so every statement sets exactly its batch's columns.
    pds->AppDB()->Execute("DELETE FROM DataDef WHERE TableName = 'TagData'", db::dbFailOnError);
    AddDefinitions(300);
    // Each UPDATE of the new row logs how many defined columns it changed.
    std::string changed;
    for (int i = 1; i <= 300; ++i)
        changed += (i > 1 ? " + " : "") + std::string("(NEW.F") + std::to_string(i) +
                   " IS NOT OLD.F" + std::to_string(i) + ")";
    Sql(WorkTagDb(), "CREATE TABLE StatementLog (nSeq INTEGER PRIMARY KEY, nChanged INTEGER)");
    Sql(WorkTagDb(),
        "CREATE TRIGGER LogUpdate AFTER UPDATE ON TagData BEGIN INSERT INTO "
        "StatementLog (nChanged) VALUES (" +
            changed + "); END");
    std::string type = "TagData", name = "Batched";
    ps::RsPtr rs;
    ASSERT_EQ(tags->NewTag(type, name, rs, false), ps::RETURN_OK);
    tags->CloseTagDatabase();
    rs.reset();
    EXPECT_EQ(Query(WorkTagDb(),
                    "SELECT group_concat(nChanged, '/') FROM (SELECT nChanged FROM "
                    "StatementLog ORDER BY nSeq)"),
              "125/125/50");
    EXPECT_EQ(Query(WorkTagDb(), "SELECT F1 || '|' || F300 FROM TagData WHERE TagName = 'Batched'"),
              "7|7");
}

}  // namespace
}  // namespace m44::ps1
