// The psychrometric design bodies in the driver's table of design report bodies.
#include "app/reports/psychro/RegisterPsychro.h"

#include "app/reports/CIDOReport.h"
#include "app/reports/psychro/PsychroChart.h"
#include "app/reports/psychro/PsychroTables.h"

namespace m44::qzt {

void RegisterPsychroReports(ReportDriverServices& services) {
    services.designBodies.systemPsychrometrics = [](CSysReports& r, bool& written, bool heating) {
        MakeSystemPsychrometrics(r, written, heating);
    };
    // The chart leaves its picture in the viewer's picture slot only when it drew it; a chart
    // it cannot draw leaves the slot empty and one red paragraph saying why.
    services.designBodies.psychroChart = [](CSysReports& r, int month, int hour) {
        MakePsychroChart(r, month, hour);
    };
}

}  // namespace m44::qzt
