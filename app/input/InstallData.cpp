// The installation databases of the input services, built from CSV source tables.
#include "app/input/InstallData.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Schema.h"
#include "platform/items/StagedDatabase.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::app {

namespace fs = std::filesystem;

std::vector<std::vector<std::string>> ReadCsvTable(const std::string& path) {
    return ReadCsvFile(path);
}

namespace {

struct Column {
    std::string name;
    int type;
};

db::Value Convert(const std::string& text, int type, const CsvPlace& where) {
    if (type == db::dbText || type == db::dbMemo) return db::Value(text);
    if (Trim(text).empty()) return db::Value();
    if (type == db::dbBoolean) return db::Value(UCase(Trim(text)) == "TRUE");
    if (type == db::dbLong) return db::Value(static_cast<int>(CsvLong(text, where)));
    return db::Value(CsvNumber(text, where));
}

// Creates `table` with `columns` and fills it from the CSV file's rows, matching columns
// by their header names.
void LoadTable(db::Database& d, const std::string& table, const std::vector<Column>& columns,
               const std::string& csvPath,
               const std::function<void(db::TableDef&)>& addIndexes = {}) {
    auto td = d.CreateTableDef(table);
    for (const Column& c : columns) {
        auto f = td->CreateField(c.name, c.type, c.type == db::dbText ? 255 : 0);
        if (c.type == db::dbText || c.type == db::dbMemo) f->SetAllowZeroLength(true);
        td->Fields().Append(f);
    }
    if (addIndexes) addIndexes(*td);
    d.TableDefs().Append(td);

    const auto rows = ReadCsvTable(csvPath);
    if (rows.empty()) Raise(errDbInvalidArgument, csvPath + " has no header line");
    std::vector<int> where;  // CSV column of each table column
    for (const Column& c : columns) {
        int found = -1;
        for (std::size_t i = 0; i < rows[0].size(); ++i)
            if (UCase(Trim(rows[0][i])) == UCase(c.name)) found = static_cast<int>(i);
        if (found < 0) Raise(errDbInvalidArgument, csvPath + " lacks the column " + c.name);
        where.push_back(found);
    }
    std::string sql = "INSERT INTO " + table + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + columns[i].name;
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    // One transaction for the whole table: a commit per row would wait on the disk each time.
    d.BeginTrans();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<db::Value> values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::size_t at = static_cast<std::size_t>(where[i]);
            values.push_back(Convert(at < rows[r].size() ? rows[r][at] : std::string(),
                                     columns[i].type, {csvPath, r + 1, columns[i].name}));
        }
        d.Execute(sql, values, db::dbFailOnError);
    }
    d.CommitTrans();
}

void AddIndex(db::TableDef& td, const std::string& name, const std::vector<std::string>& fields,
              bool primary) {
    auto ix = td.CreateIndex(name);
    for (const auto& f : fields) ix->Fields().Append(ix->CreateField(f));
    if (primary) ix->SetPrimary(true);
    td.Indexes().Append(ix);
}

// Builds a database under a fresh name and moves it into place when complete.
void BuildFile(const fs::path& target, const std::function<void(db::Database&)>& fill) {
    items::BuildDatabaseFile(target.string(), fill, "BuildInstallData");
}

}  // namespace

void BuildInstallData(const std::string& sourceFolder, const std::string& programFolder,
                      const std::string& designation) {
    const fs::path src(sourceFolder), dst(programFolder);
    fs::create_directories(dst);

    BuildFile(dst / "Resource.mdb", [&](db::Database& d) {
        const auto langs = ReadCsvTable((src / "Languages.csv").string());
        LoadTable(d, "Languages",
                  {{"Language", db::dbText},
                   {"FieldName", db::dbText},
                   {"FontName", db::dbText},
                   {"FontSize", db::dbSingle},
                   {"TextBoxHeight", db::dbLong}},
                  (src / "Languages.csv").string());
        // One text column per language, named by its FieldName.
        std::vector<Column> cols = {{"FormName", db::dbText},    {"ObjectName", db::dbText},
                                    {"ObjIndex", db::dbText},    {"PropertyName", db::dbText},
                                    {"Metric", db::dbBoolean},   {"ResourceID", db::dbLong},
                                    {"Disabled", db::dbBoolean}, {"Unit", db::dbLong}};
        // LoadTable above has checked the header and its FieldName column.
        std::size_t fieldCol = 0;
        for (std::size_t i = 0; i < langs[0].size(); ++i)
            if (UCase(Trim(langs[0][i])) == "FIELDNAME") fieldCol = i;
        for (std::size_t r = 1; r < langs.size(); ++r) {
            const std::string name = fieldCol < langs[r].size() ? Trim(langs[r][fieldCol]) : "";
            if (name.empty())
                Raise(errDbInvalidArgument, (src / "Languages.csv").string() + " line " +
                                                std::to_string(r + 1) +
                                                ", column FieldName: no language field name");
            cols.push_back({name, db::dbMemo});
        }
        LoadTable(
            d, "Translations", cols, (src / "Translations.csv").string(), [](db::TableDef& td) {
                AddIndex(td, "PrimaryKey",
                         {"FormName", "ObjectName", "ObjIndex", "PropertyName", "Metric"}, true);
                AddIndex(td, "ResourceID", {"ResourceID"}, false);
            });
    });

    BuildFile(dst / (designation + "VNT.MDB"), [&](db::Database& d) {
        LoadTable(d, "SpaceUsage",
                  {{"SpaceUsageID", db::dbLong},
                   {"SpaceUsage", db::dbText},
                   {"VentCodeID", db::dbLong},
                   {"UnitsSystemID", db::dbLong},
                   {"OAReq1", db::dbDouble},
                   {"OAReq1Units", db::dbLong},
                   {"OAReq2", db::dbDouble},
                   {"OAReq2Units", db::dbLong}},
                  (src / "SpaceUsage.csv").string());
    });
}

}  // namespace m44::app
