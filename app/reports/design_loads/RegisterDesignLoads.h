// Registers the design load summaries and the hourly design-day reports with the report driver.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

// Fills the driver's design bodies "ADLS", "ZDLS", "SDLS", "HA", "HZ", "HA-G" and "HZ-G".
void RegisterDesignLoadsReports(ReportDriverServices& services);

}  // namespace m44::qzt
