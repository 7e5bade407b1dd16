// The program data database of an installation: table OutFlags, the label and unit codes of
// every hourly simulation output, written from the output table; and the plant fluids.
#pragma once

#include <string>

namespace m44::items {

// The program data database's file name for a program designation ("QZT42DAT.MDB").
std::string ProgramDataDatabaseName(const std::string& designation);

// Writes the database `path` with table OutFlags (nOutflag, szColumnLabel, nMonthUnits,
// nHourUnits), one row per output id. It is built beside the target and renamed over it when
// complete, so a failure leaves the previous file as it was. With `fluidCsv` (the readable
// fluid table: table, lID, sName, temperature_F, fDensity_lb_ft3, fSpecHeat_btu_lbF) it
// also writes FluidProperties_Clg and FluidProperties_Htg (lID, sName, fDensity, fSpecHeat).
void BuildProgramDataDatabase(const std::string& path, const std::string& fluidCsv = {});

// True when the database at `path` opens and holds every table the program reads from it
// (one written by an earlier version lacks the fluid tables and is built again).
bool ProgramDataDatabaseComplete(const std::string& path);

}  // namespace m44::items
