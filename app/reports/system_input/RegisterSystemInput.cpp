// Registration of the air-system input data report.
#include "app/reports/system_input/RegisterSystemInput.h"

#include "app/reports/CIDOReport.h"
#include "app/reports/system_input/InputReport.h"

namespace m44::qzt {

void RegisterSystemInputReports(ReportDriverServices& services) {
    services.builders.entries["AirSystemInput"] = [](ReportBuildRequest& r) {
        return BuildAirSystemInput(r);
    };
}

}  // namespace m44::qzt
