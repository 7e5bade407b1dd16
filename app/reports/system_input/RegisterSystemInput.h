// Registers the air-system input data report in the report driver's builder table.
#pragma once

namespace m44::qzt {

struct ReportDriverServices;

void RegisterSystemInputReports(ReportDriverServices& services);

}  // namespace m44::qzt
