// Fills the building entries of the report driver's builder table.
#include "app/reports/building/RegisterBuilding.h"

#include "app/reports/CIDOReport.h"
#include "app/reports/building/CBldgReports.h"

namespace m44::qzt {

void RegisterBuildingReports(ReportDriverServices& services) {
    services.builders.entries["BuildingInput"] = BuildBuildingInput;
    services.builders.entries["BuildingSimulation"] = BuildBuildingSimulation;
}

}  // namespace m44::qzt
