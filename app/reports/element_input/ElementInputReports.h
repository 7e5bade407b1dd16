// The input data reports of spaces, schedules, walls, roofs, windows, doors and external
// shades: each writes one section of the driver's document, one block per selected item in
// name order.
#pragma once

#include <string>

namespace m44::items {
class SpaceData;
}

namespace m44::qzt {

class CIDOReport;

void pDoorConstructions(CIDOReport& r);
void pScheduleInputData(CIDOReport& r);
void pWallConstructions(CIDOReport& r);
void pRoofConstructions(CIDOReport& r);
void pWindowConstructions(CIDOReport& r);
void pShadeGeometries(CIDOReport& r);
void pSpaceInputData(CIDOReport& r);

// The name of the space's usage in the program's ventilation database: "User-Defined" for
// none, empty when the database or its row cannot be read.
std::string LookupSpaceUsageText(CIDOReport& r, const items::SpaceData& space);

}  // namespace m44::qzt
