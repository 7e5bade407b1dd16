// Registers the psychrometric design reports ("PS-T" tables, "PS-G" chart) with the driver.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

void RegisterPsychroReports(ReportDriverServices& services);

}  // namespace m44::qzt
