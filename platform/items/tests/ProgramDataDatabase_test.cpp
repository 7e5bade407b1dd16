// The program data database's plant fluid tables: written from their readable source, an
// older database without them found incomplete, a damaged source refused with the previous
// file left as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/db/testing/SqlFiles.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::items {
namespace {

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const char* kHeader = "table,lID,sName,temperature_F,fDensity_lb_ft3,fSpecHeat_btu_lbF\n";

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
