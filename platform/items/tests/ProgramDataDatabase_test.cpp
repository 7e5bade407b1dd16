// The program data database's plant fluid tables: written from their readable source, an
// older database without them found incomplete, a damaged source refused with the previous
// file left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "platform/db/testing/SqlFiles.h"
#include "platform/items/CityDatabase.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const char* kHeader = "table,lID,sName,temperature_F,fDensity_lb_ft3,fSpecHeat_btu_lbF\n";

// The file change counter SQLite keeps in a database's header (bytes 24-27): one more at
// every commit that wrote the file.
std::uint32_t ChangeCounter(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[28] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return 0;
    return std::uint32_t{head[24]} << 24 | std::uint32_t{head[25]} << 16 |
           std::uint32_t{head[26]} << 8 | std::uint32_t{head[27]};
}

// The installation's databases built whole under a fresh name are written in two commits
// whatever their rows: the new file's own tables, then every row in one transaction (a
// commit a statement waited on the disk two hundred times for the program data alone).
TEST(ProgramDataDatabase, InstalledDatabasesAreBuiltInOneTransaction) {
    struct Case {
        const char* file;
        std::function<void(const std::string& folder)> build;
        const char* count;  // a query of the rows the build wrote
        long atLeast;
    };
    const Case cases[] = {
        {"QZT42DAT.MDB",
         [](const std::string& folder) {
             BuildProgramDataDatabase(folder + "/QZT42DAT.MDB",
                                      M44_ITEMS_DATA_DIR "/fluid_properties.csv");
         },
         "SELECT (SELECT COUNT(*) FROM OutFlags) + (SELECT COUNT(*) FROM ListChillerTypes)", 100},
        {kCityDatabaseName,
         [](const std::string& folder) { BuildCityDatabase(M44_ITEMS_DATA_DIR, folder); },
         "SELECT COUNT(*) FROM Profiles", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m44::testing::TempDir dir;
        c.build(dir.Str());
        const std::string path = dir.Str() + "/" + c.file;
        EXPECT_GE(std::stol(db::testing::QueryText(path, c.count)), c.atLeast);
        EXPECT_LE(ChangeCounter(path), 2u);
        EXPECT_GE(ChangeCounter(path), 1u);
    }
}

TEST(ProgramDataDatabase, FluidTablesComeFromTheirSource) {
    m44::testing::TempDir dir;
    const std::string db = dir.Str() + "/QZT42DAT.MDB", csv = dir.Str() + "/fluids.csv";
    BuildProgramDataDatabase(db);
    EXPECT_FALSE(ProgramDataDatabaseComplete(db)) << "an older database lacks the fluids";
    Write(csv, std::string(kHeader) +
                   "Clg,1,Fresh Water,44,62.423,1.0035\n"
                   "Clg,2,Brine,30,70.5,0.8\nHtg,1,Fresh Water,140,61.379,"
                   "0.9996\n");
    BuildProgramDataDatabase(db, csv);
    EXPECT_TRUE(ProgramDataDatabaseComplete(db));
    EXPECT_EQ(db::testing::QueryText(db, "SELECT COUNT(*) FROM FluidProperties_Clg"), "2");
    EXPECT_EQ(db::testing::QueryText(db, "SELECT sName FROM FluidProperties_Clg WHERE lID=2"),
              "Brine");
    EXPECT_EQ(db::testing::QueryText(db, "SELECT fSpecHeat FROM FluidProperties_Htg"), "0.9996");
    EXPECT_FALSE(ProgramDataDatabaseComplete(dir.Str() + "/missing.MDB"));
}

// The installed table's glycol rows against the published glycol property table (density
// kg/m3 and specific heat J/kg.K at 5 C for cooling, 60 C for heating), converted with
// 1 lb/ft3 = 16.018463 kg/m3 and 1 Btu/lb.F = 4186.8 J/kg.K.
TEST(ProgramDataDatabase, InstalledGlycolsMatchThePublishedTable) {
    m44::testing::TempDir dir;
    const std::string db = dir.Str() + "/QZT42DAT.MDB";
    BuildProgramDataDatabase(db, M44_ITEMS_DATA_DIR "/fluid_properties.csv");
    struct Case {
        const char* table;
        const char* name;
        double kgPerM3, jPerKgK;
    };
    for (const Case& c : {Case{"Clg", "Ethylene Glycol 30%", 1050, 3603},
                          Case{"Clg", "Propylene Glycol 20%", 1024, 3940},
                          Case{"Clg", "Ethylene Glycol 50%", 1079, 3223},
                          Case{"Htg", "Ethylene Glycol 40%", 1040, 3602},
                          Case{"Htg", "Propylene Glycol 50%", 1017, 3686},
                          Case{"Htg", "Propylene Glycol 20%", 999.3, 4060}}) {
        const std::string where =
            std::string(" FROM FluidProperties_") + c.table + " WHERE sName='" + c.name + "'";
        ASSERT_EQ(db::testing::QueryText(db, "SELECT COUNT(*)" + where), "1") << c.name;
        EXPECT_NEAR(std::stod(db::testing::QueryText(db, "SELECT fDensity" + where)),
                    c.kgPerM3 / 16.018463, 0.0006)
            << c.table << " " << c.name;
        EXPECT_NEAR(std::stod(db::testing::QueryText(db, "SELECT fSpecHeat" + where)),
                    c.jPerKgK / 4186.8, 0.00006)
            << c.table << " " << c.name;
    }
    // Water stays the first entry of both lists, which new plants show.
    for (const char* table : {"Clg", "Htg"})
        EXPECT_EQ(db::testing::QueryText(db, std::string("SELECT sName FROM FluidProperties_") +
                                                 table + " WHERE lID=1"),
                  "Fresh Water");
}

TEST(ProgramDataDatabase, DamagedFluidSourceKeepsThePreviousFile) {
    m44::testing::TempDir dir;
    const std::string db = dir.Str() + "/QZT42DAT.MDB", csv = dir.Str() + "/fluids.csv";
    Write(csv, std::string(kHeader) + "Clg,1,Fresh Water,44,62.4,1.0\n");
    BuildProgramDataDatabase(db, csv);
    for (const char* row : {"Clg,1,Water,44,62.4x,1.0\n", "Clg,1,Water\n", "Ice,1,W,1,1,1\n"}) {
        Write(csv, std::string(kHeader) + row);
        EXPECT_THROW(BuildProgramDataDatabase(db, csv), RuntimeError) << row;
        EXPECT_EQ(db::testing::QueryText(db, "SELECT sName FROM FluidProperties_Clg"),
                  "Fresh Water")
            << row;
    }
}

}  // namespace
}  // namespace m44::items
