// The tag-supporting program of the tag tests.
#include "project_services/tests/TagFixture.h"

#include <filesystem>

#include "platform/db/Engine.h"

namespace m44::ps::testing {

void TagFixture::SetUp() {
    InstalledRoot::SetUp();
    const std::string cfg = root + "/M44xycfg.mdb", code = root + "/TGA10/Code";
    Sql(cfg, "INSERT INTO Installed VALUES ('TGA10', 'Equipment Tags', 1.0, 6)");
    Sql(cfg,
        "INSERT INTO DataSpecification (sPdsg, sFileName, bRequiredFlag, bVerifyFlag, "
        "bArchiveFlag, bEraseFlag, nCreateMethod, sSourceFileName) VALUES "
        "('TGA10', 'TGA10Tag.mdb', -1, -1, -1, -1, 1, 'TGA10TAG.RO')");
    Sql(cfg, "INSERT INTO ProgSpecification VALUES ('TGA10', 'TGA10TAG.RO')");
    std::filesystem::create_directories(code);
    {
        auto t = db::CreateDatabase(code + "/TGA10TAG.RO");
        t->Execute(
            "CREATE TABLE TagData (lTagId COUNTER PRIMARY KEY, TagName TEXT(100), lOrder LONG, "
            "Capacity DOUBLE, Model TEXT(50), Installed DATETIME, Note TEXT(50))",
            db::dbFailOnError);
        t->Close();
        auto a = db::CreateDatabase(code + "/TGA10App.mdb");
        a->Execute(
            "CREATE TABLE DataDef (TableName TEXT(50), FieldName TEXT(50), FriendlyName "
            "TEXT(50), ExternalName TEXT(50), [Min] TEXT(20), [Max] TEXT(20), [Default] "
            "TEXT(50), UserDefault TEXT(50), [Format] TEXT(20), FormatMetric TEXT(20), Unit "
            "LONG, DisplayNever LONG, [User-Defined] TEXT(10), GroupID TEXT(10))",
            db::dbFailOnError);
        a->Execute("CREATE INDEX TableField ON DataDef (TableName, FieldName)", db::dbFailOnError);
        struct Row {
            const char *field, *friendly, *min, *def;
            long unit;
        };
        for (const Row& r :
             {Row{"lTagId", "Id", "", "", 0}, Row{"lOrder", "Order", "", "0", 0},
              Row{"Capacity", "Cooling capacity", "0", "12.5", 7},
              Row{"Model", "Model", "", "AHU-1", 0}, Row{"Installed", "Installed on", "", "", 0},
              Row{"Note", "Note", "", "new", 0}})
            a->Execute(
                "INSERT INTO DataDef (TableName, FieldName, FriendlyName, [Min], [Default], Unit, "
                "DisplayNever) VALUES ('TagData', ?, ?, ?, ?, ?, 0)",
                {db::Value(r.field), db::Value(r.friendly), db::Value(r.min), db::Value(r.def),
                 db::Value(r.unit)},
                db::dbFailOnError);
        a->Close();
    }
    BeforeStart();
    pds = std::make_unique<clsProjectDataServer>(*st);
    auto services = std::make_unique<clsTagServices>(*pds);
    tags = services.get();
    pds->SetTagServices(std::move(services));
    ASSERT_EQ(pds->PDSInitialize(code, "TGA10", ""), RETURN_OK);
}

std::string TagFixture::TagNames() {
    return Query(WorkTagDb(),
                 "SELECT group_concat(TagName, '|') FROM (SELECT TagName FROM TagData ORDER BY "
                 "lOrder, lTagId)");
}

void TagFixture::SaveAs(const std::string& name) {
    ui->OnModal("frmSaveProjectAs", [name](forms::testing::FormDriver& d) {
        d.EnterText("txtName", name);
        d.Click("cmdOk");
    });
    ASSERT_EQ(pds->ProjectSave(), RETURN_OK);
}

}  // namespace m44::ps::testing
