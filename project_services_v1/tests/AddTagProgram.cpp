// Test set-up tool: adds a tag-supporting program ("TGA10", equipment tags, 300 data
// definitions) to an installed root, so that an outside client test can run a second
// program against the same catalogue. Usage: kvz11_add_tag_program <root>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/runtime/Error.h"

namespace {

constexpr int kDefinitions = 300;  // lTagId, lOrder and the columns F1 .. F298

void Run(const std::string& root) {
    namespace db = m44::db;
    const std::string code = root + "/TGA10/Code";
    std::filesystem::create_directories(code);
    {
        auto cfg = db::OpenDatabase(root + "/M44xycfg.mdb", true, false);
        cfg->Execute("INSERT INTO Installed VALUES ('TGA10', 'Equipment Tags', 1.0, 6)",
                     db::dbFailOnError);
        cfg->Execute(
            "INSERT INTO DataSpecification (sPdsg, sFileName, bRequiredFlag, bVerifyFlag, "
            "bArchiveFlag, bEraseFlag, nCreateMethod, sSourceFileName) VALUES "
            "('TGA10', 'TGA10Tag.mdb', -1, -1, -1, -1, 1, 'TGA10TAG.RO')",
            db::dbFailOnError);
        cfg->Execute("INSERT INTO ProgSpecification VALUES ('TGA10', 'TGA10TAG.RO')",
                     db::dbFailOnError);
        cfg->Close();
    }
    std::string columns;
    for (int i = 1; i <= kDefinitions - 2; ++i) columns += ", F" + std::to_string(i) + " LONG";
    auto tagDb = db::CreateDatabase(code + "/TGA10TAG.RO");
    tagDb->Execute(
        "CREATE TABLE TagData (lTagId COUNTER PRIMARY KEY, TagName TEXT(100), lOrder LONG" +
            columns + ")",
        db::dbFailOnError);
    tagDb->Close();
    auto app = db::CreateDatabase(code + "/TGA10App.mdb");
    app->Execute(
        "CREATE TABLE DataDef (TableName TEXT(50), FieldName TEXT(50), FriendlyName TEXT(50), "
        "ExternalName TEXT(50), [Min] TEXT(20), [Max] TEXT(20), [Default] TEXT(50), UserDefault "
        "TEXT(50), [Format] TEXT(20), FormatMetric TEXT(20), Unit LONG, DisplayNever LONG, "
        "[User-Defined] TEXT(10), GroupID TEXT(10))",
        db::dbFailOnError);
    app->Execute("CREATE INDEX TableField ON DataDef (TableName, FieldName)", db::dbFailOnError);
    auto define = [&](const std::string& field, const std::string& def) {
        app->Execute(
            "INSERT INTO DataDef (TableName, FieldName, FriendlyName, [Default], Unit, "
            "DisplayNever) VALUES ('TagData', ?, ?, ?, 0, 0)",
            {db::Value(field), db::Value(field), db::Value(def)}, db::dbFailOnError);
    };
    define("lTagId", "");
    define("lOrder", "0");
    for (int i = 1; i <= kDefinitions - 2; ++i) define("F" + std::to_string(i), std::to_string(i));
    app->Close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kvz11_add_tag_program <installed root>\n";
        return 2;
    }
    try {
        Run(argv[1]);
    } catch (const m44::RuntimeError& e) {
        std::cerr << e.Number() << ": " << e.Description() << "\n";
        return 1;
    }
    return 0;
}
