// Plugs the sizing summaries into the driver's table of design report bodies.
#include "app/reports/sizing/RegisterSizing.h"

#include "app/reports/CIDOReport.h"
#include "app/reports/DesignBodies.h"
#include "app/reports/sizing/SizingSummaries.h"

namespace m44::qzt {

void RegisterSizingReports(ReportDriverServices& services) {
    services.designBodies.systemSizingSummary = &MakeSystemSizingSummary;
    services.designBodies.zoneSizingSummary = &MakeZoneSizingSummary;
    services.designBodies.ventilationSummary = &MakeVentilationSummary;
}

}  // namespace m44::qzt
