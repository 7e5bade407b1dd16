// The input data reports of spaces, schedules, walls, roofs, windows, doors and external
// shades: each writes one section of the driver's document, one block per selected item in
// name order.
#pragma once

namespace m44::qzt {

class CIDOReport;

void pDoorConstructions(CIDOReport& r);
void pScheduleInputData(CIDOReport& r);
void pWallConstructions(CIDOReport& r);
void pRoofConstructions(CIDOReport& r);
void pWindowConstructions(CIDOReport& r);
void pShadeGeometries(CIDOReport& r);

}  // namespace m44::qzt
