// Writes table OutFlags of the program data database from the output table.
#include "platform/items/OutFlagsTable.h"

#include <filesystem>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/StagedDatabase.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"

namespace m44::items {

// The suffix is joined directly to the designation, with no separator and no folder: "ABC" gives
// "ABCDAT.MDB".
std::string ProgramDataDatabaseName(const std::string& designation) {
    return designation + "DAT.MDB";
}

namespace {

// Both tables are created before the CSV is read, so each exists even when no row names it. One
// CSV fills the two, its first column choosing the table row by row; the first bad row raises and
// ends the fill.
void WriteFluidTables(db::Database& d, const std::string& csvPath) {
    for (const char* suffix : {"_Clg", "_Htg"})
        d.Execute(std::string("CREATE TABLE FluidProperties") + suffix +
                      " (lID INTEGER PRIMARY KEY, sName TEXT, fDensity REAL, fSpecHeat REAL)",
                  db::dbFailOnError);
    const CsvRows rows = ReadCsvFile(csvPath);
    // The emptiness test must come first, since rows[0] does not exist for an empty file. Only the
    // header's width is checked, not its column names, so the columns are taken by position.
    if (rows.empty() || rows[0].size() < 6)
        Raise(errInvalidProcCall, csvPath + ": no fluid table header", "WriteFluidTables");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (r.size() < 6)
            Raise(errInvalidProcCall, csvPath + " line " + std::to_string(i + 1) + ": short row",
                  "WriteFluidTables");
        // The match is exact, including case. It must precede the INSERT, because the value
        // becomes part of the table name, which cannot be a bound parameter.
        const std::string& table = r[0];
        if (table != "Clg" && table != "Htg")
            Raise(errInvalidProcCall,
                  csvPath + " line " + std::to_string(i + 1) + ": table is Clg or Htg",
                  "WriteFluidTables");
        const auto place = [&](const char* col) { return CsvPlace{csvPath, i + 1, col}; };
        // Column r[3] is not stored. lID is the primary key of each table separately, so Clg and
        // Htg may both use an id, but neither may repeat one.
        d.Execute("INSERT INTO FluidProperties_" + table +
                      " (lID, sName, fDensity, fSpecHeat) VALUES (?, ?, ?, ?)",
                  {db::Value(CsvLong(r[1], place("lID"))), db::Value(r[2]),
                   db::Value(CsvNumber(r[4], place("fDensity_lb_ft3"))),
                   db::Value(CsvNumber(r[5], place("fSpecHeat_btu_lbF")))},
                  db::dbFailOnError);
    }
}

}  // namespace

// Complete means that all four tables can be opened; their rows and columns are not examined, so
// an empty table passes.
bool ProgramDataDatabaseComplete(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a missing path or a folder gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    try {
        auto d = db::OpenDatabase(path, false, true);
        bool complete = true;
        for (const char* table :
             {"OutFlags", "FluidProperties_Clg", "FluidProperties_Htg", "ListChillerTypes"}) {
            // Caught per table, so that a missing one does not jump past the Close below.
            try {
                d->OpenRecordset(std::string("SELECT * FROM ") + table, db::dbOpenSnapshot)
                    ->Close();
            } catch (const RuntimeError&) {
                complete = false;
            }
        }
        d->Close();
        return complete;
    } catch (const RuntimeError&) {
        // A file that does not open as a database counts as incomplete; exceptions of other types
        // still reach the caller.
        return false;
    }
}

namespace {

// The chiller types the chiller editor offers. Cycle 2 is the absorber/condenser water
// cycle; condenser 1 outdoor air, 2 water; energy 1 electric, 2 fuel, 3 steam.
void WriteChillerTypes(db::Database& d) {
    // The rows below are filled by position, so the field order matters: {8, ..., 2, 2, 2} is
    // absorber cycle, water condenser, fuel.
    struct Row {
        long id;
        const char* name;
        long cycle, condenser, energy;
    };
    static constexpr Row kRows[] = {
        {1, "Water-Cooled Centrifugal", 1, 2, 1},
        {2, "Water-Cooled Rotary Screw", 1, 2, 1},
        {3, "Water-Cooled Packaged Screw", 1, 2, 1},
        {4, "Water-Cooled Packaged Reciprocating", 1, 2, 1},
        {5, "Water-Cooled Packaged Scroll", 1, 2, 1},
        {6, "Water-Cooled Single-Effect Steam Absorption", 2, 2, 3},
        {7, "Water-Cooled Double-Effect Steam Absorption", 2, 2, 3},
        {8, "Water-Cooled Direct-Fired Absorption", 2, 2, 2},
        {9, "Water-Cooled Engine Chiller", 1, 2, 2},
        {10, "Air-Cooled Packaged Screw", 1, 1, 1},
        {11, "Air-Cooled Packaged Reciprocating", 1, 1, 1},
        {12, "Air-Cooled Packaged Scroll", 1, 1, 1},
    };
    d.Execute(
        "CREATE TABLE ListChillerTypes (lID INTEGER PRIMARY KEY, sName TEXT, nCycleType "
        "INTEGER, nCondenserType INTEGER, nEnergySource INTEGER)",
        db::dbFailOnError);
    for (const Row& r : kRows)
        d.Execute(
            "INSERT INTO ListChillerTypes (lID, sName, nCycleType, nCondenserType, "
            "nEnergySource) VALUES (?, ?, ?, ?, ?)",
            {db::Value(r.id), db::Value(std::string(r.name)), db::Value(r.cycle),
             db::Value(r.condenser), db::Value(r.energy)},
            db::dbFailOnError);
}

}  // namespace

// An empty `fluidCsv` leaves out both fluid tables, and ProgramDataDatabaseComplete then returns
// false for the result.
void BuildProgramDataDatabase(const std::string& path, const std::string& fluidCsv) {
    BuildDatabaseFile(
        path,
        [&](db::Database& d) {
            d.Execute(
                "CREATE TABLE OutFlags (nOutflag INTEGER PRIMARY KEY, szColumnLabel TEXT, "
                "nMonthUnits INTEGER, nHourUnits INTEGER)",
                db::dbFailOnError);
            // The definition's id becomes the primary key, so two definitions in OutputTable must
            // not share one.
            for (const OutputDefinition& r : OutputTable())
                d.Execute(
                    "INSERT INTO OutFlags (nOutflag, szColumnLabel, nMonthUnits, "
                    "nHourUnits) VALUES (?, ?, ?, ?)",
                    {db::Value(r.id), db::Value(std::string(r.label)), db::Value(r.monthUnits),
                     db::Value(r.hourUnits)},
                    db::dbFailOnError);
            WriteChillerTypes(d);
            if (!fluidCsv.empty()) WriteFluidTables(d, fluidCsv);
        },
        "BuildProgramDataDatabase");
}

}  // namespace m44::items
