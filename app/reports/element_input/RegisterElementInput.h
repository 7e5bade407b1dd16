// Plugs the element input reports into the report driver's builder table.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

// Fills the keys "SpaceInput", "ScheduleInput", "WallInput", "RoofInput", "WindowInput",
// "DoorInput" and "ShadeInput".
void RegisterElementInputReports(ReportDriverServices& services);

}  // namespace m44::qzt
