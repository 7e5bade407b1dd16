// The element input reports in the report driver's builder table.
#include "app/reports/element_input/RegisterElementInput.h"

#include "app/reports/CIDOReport.h"
#include "app/reports/element_input/ElementInputReports.h"

namespace m44::qzt {

namespace {

ReportBuilder Builder(void (*build)(CIDOReport&)) {
    return [build](ReportBuildRequest& request) {
        build(request.driver);
        return true;
    };
}

}  // namespace

void RegisterElementInputReports(ReportDriverServices& services) {
    auto& e = services.builders.entries;
    e["SpaceInput"] = Builder(pSpaceInputData);
    e["ScheduleInput"] = Builder(pScheduleInputData);
    e["WallInput"] = Builder(pWallConstructions);
    e["RoofInput"] = Builder(pRoofConstructions);
    e["WindowInput"] = Builder(pWindowConstructions);
    e["DoorInput"] = Builder(pDoorConstructions);
    e["ShadeInput"] = Builder(pShadeGeometries);
}

}  // namespace m44::qzt
