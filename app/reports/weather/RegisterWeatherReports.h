// Plugs the weather reports into the report driver's builder table.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

// Fills the key "Weather".
void RegisterWeatherReports(ReportDriverServices& services);

}  // namespace m44::qzt
