// Plugs the sizing summaries into the driver's table of design report bodies.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

// Fills `systemSizingSummary`, `zoneSizingSummary` and `ventilationSummary`.
void RegisterSizingReports(ReportDriverServices& services);

}  // namespace m44::qzt
