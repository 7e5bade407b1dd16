// Fills the building entries of the report driver's builder table.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

// "BuildingInput" (input data, modes 1 and 2) and "BuildingSimulation" (mode 3).
void RegisterBuildingReports(ReportDriverServices& services);

}  // namespace m44::qzt
