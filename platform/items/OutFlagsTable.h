// The program data database of an installation: table OutFlags, the label and unit codes of
// every hourly simulation output, written from the output table.
#pragma once

#include <string>

namespace m44::items {

// The program data database's file name for a program designation ("QZT42DAT.MDB").
std::string ProgramDataDatabaseName(const std::string& designation);

// Writes the database `path` with table OutFlags (nOutflag, szColumnLabel, nMonthUnits,
// nHourUnits), one row per output id. It is built beside the target and renamed over it when
// complete, so a failure leaves the previous file as it was.
void BuildProgramDataDatabase(const std::string& path);

}  // namespace m44::items
