// The older library's tag index: rows inserted or updated by their identity, the tag table
// linked into the project database, the index run first in a save and its failure failing
// the save.
#include <gtest/gtest.h>

#include <filesystem>

#include "project_services/tags/clsTagServices.h"
#include "project_services/tests/TagFixture.h"
#include "project_services_v1/OlderLibrary.h"

namespace m44::ps1 {
namespace {

namespace fs = std::filesystem;

class OlderTagIndex : public ps::testing::TagFixture {
  protected:
    void BeforeStart() override { st->variant = OlderLibraryVariant(units, *st); }

    std::string SaveAsDepot() {
        std::string folder = root + "/Projects/Depot", name = "Depot";
        fs::create_directories(folder);
        EXPECT_EQ(pds->ProjectSaveAs(folder, name), ps::RETURN_OK);
        return folder;
    }
    std::string Index(const std::string& folder) {
        return Query(folder + "/Project.mdb",
                     "SELECT group_concat(sApp || sAppVer || ':' || TableName || ':' || lLocalID "
                     "|| ':' || sTagName, '|') FROM (SELECT * FROM TagIndex WHERE sApp = 'TGA' "
                     "ORDER BY lLocalID)");
    }
    std::string Links(const std::string& folder) {
        return Query(folder + "/Project.mdb",
                     "SELECT group_concat(Name || ' ' || Connect || ' ' || SourceTable, '|') "
                     "FROM MSysM44Links");
    }
    long NewTag(const std::string& wanted) {
        std::string type = "TagData", name = wanted;
        ps::RsPtr rs;
        return tags->NewTag(type, name, rs, false);
    }

    UnitConversionTable units;
};

TEST_F(OlderTagIndex, RowsAndLinkFollowTheTags) {
    ASSERT_EQ(NewTag("AHU 1"), ps::RETURN_OK);
    ASSERT_EQ(NewTag("AHU 2"), ps::RETURN_OK);
    const std::string folder = SaveAsDepot();
    // The first save of a new folder indexes nothing: the project was not yet registered.
    EXPECT_EQ(Index(folder), "");
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
    const std::string link =
        "TGA10_TagData ;DATABASE=" + pds->Project()->JobPath() + "/TGA10Tag.mdb; TagData";
    EXPECT_EQ(Links(folder), link);
    const std::string ids = Query(WorkTagDb(),
                                  "SELECT group_concat(lTagId || ':' || TagName, '|') FROM "
                                  "(SELECT * FROM TagData ORDER BY lTagId)");
    ASSERT_EQ(ids, "1:Untitled1|2:AHU 1|3:AHU 2");
    EXPECT_EQ(Index(folder),
              "TGA10:TagData:1:Untitled1|TGA10:TagData:2:AHU 1|TGA10:TagData:3:AHU 2");

    // A second save adds no row and no second link.
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
    EXPECT_EQ(Index(folder),
              "TGA10:TagData:1:Untitled1|TGA10:TagData:2:AHU 1|TGA10:TagData:3:AHU 2");
    EXPECT_EQ(Links(folder), link);

    // A renamed tag updates its row; a deleted tag's row stays.
    std::string type = "TagData", from = "AHU 1", to = "AHU 9", gone = "AHU 2";
    ps::RsPtr rs;
    ASSERT_EQ(tags->RenameTag(type, from, to, rs), ps::RETURN_OK);
    ASSERT_EQ(tags->DeleteTag(type, gone, false), ps::RETURN_OK);
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
    EXPECT_EQ(Index(folder),
              "TGA10:TagData:1:Untitled1|TGA10:TagData:2:AHU 9|TGA10:TagData:3:AHU 2");
}

TEST_F(OlderTagIndex, StaleLinkIsReplacedNotAppended) {
    const std::string folder = SaveAsDepot();
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
    // The project database of a project copied from elsewhere links the old folder's file.
    Sql(folder + "/Project.mdb",
        "UPDATE MSysM44Links SET Connect = ';DATABASE=/elsewhere/Depot/TGA10Tag.mdb;' WHERE "
        "Name = 'TGA10_TagData'");
    pds->Project()->ProjectDirty(true);
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
    EXPECT_EQ(Links(folder),
              "TGA10_TagData ;DATABASE=" + pds->Project()->JobPath() + "/TGA10Tag.mdb; TagData");
    EXPECT_FALSE(pds->Project()->ProjectDirty());
    // Saving on works.
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
}

TEST_F(OlderTagIndex, FailedIndexFailsTheSaveBeforeAnyFileIsCopied) {
    const std::string folder = SaveAsDepot();
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
    // A table of the link's name that is no link cannot be replaced.
    Sql(folder + "/Project.mdb",
        "DELETE FROM MSysM44Links; CREATE TABLE TGA10_TagData (lTagId INTEGER)");
    ASSERT_EQ(NewTag("AHU 5"), ps::RETURN_OK);
    const std::string saved = Query(folder + "/TGA10Tag.mdb", "SELECT COUNT(*) FROM TagData");
    ui->Boxes().Expect("Table 'TGA10_TagData' already exists.");
    EXPECT_EQ(pds->ProjectSave(), ps::RETURN_ERROR);
    EXPECT_TRUE(pds->Project()->ProjectDirty()) << "the project stays modified";
    EXPECT_EQ(Query(folder + "/TGA10Tag.mdb", "SELECT COUNT(*) FROM TagData"), saved)
        << "the tag database was not copied into the project folder";
}

TEST_F(OlderTagIndex, TagTypeWithoutDefinitionsIndexesNothing) {
    const std::string folder = SaveAsDepot();
    pds->AppDB()->Execute("DELETE FROM DataDef", db::dbFailOnError);
    ASSERT_EQ(pds->ProjectSave(), ps::RETURN_OK);
    EXPECT_EQ(Index(folder), "");
    EXPECT_EQ(Links(folder), "");
}

}  // namespace
}  // namespace m44::ps1
