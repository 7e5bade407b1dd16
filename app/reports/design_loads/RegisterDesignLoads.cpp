// The design load bodies in the report driver's table.
#include "app/reports/design_loads/RegisterDesignLoads.h"

#include "app/reports/CIDOReport.h"
#include "app/reports/DesignBodies.h"
#include "app/reports/design_loads/LoadSummaries.h"

namespace m44::qzt {

void RegisterDesignLoadsReports(ReportDriverServices& services) {
    DesignBodies& b = services.designBodies;
    b.systemLoadSummary = designloads::MakeSystemLoadSummary;
    b.zoneLoadSummary = designloads::MakeZoneLoadSummary;
    b.spaceLoadSummary = designloads::MakeSpaceLoadSummary;
    b.hourlySystemLoads = designloads::MakeHourlySystemLoads;
    b.hourlyZoneLoads = designloads::MakeHourlyZoneLoads;
    b.hourlySystemGraph = designloads::DrawHourlySystemGraph;
    b.hourlyZoneGraph = designloads::DrawHourlyZoneGraph;
}

}  // namespace m44::qzt
