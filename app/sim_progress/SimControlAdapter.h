// Simulation control as the report run sees it: each report run's controller is the real
// CSimControl, showing its progress through the host's progress window.
#pragma once

#include <memory>

#include "app/reports/SimControlSeam.h"
#include "engines/sim_control/CSimControl.h"

namespace m44::qzt {

// The controller of the report driver, over `host` (DesktopSimHost in the program).
std::unique_ptr<ISimControl> MakeSimControl(simcontrol::SimHost host);

}  // namespace m44::qzt
