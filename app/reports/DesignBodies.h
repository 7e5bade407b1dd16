// The bodies of the air-system design reports. The design run owns the order, the sections
// and the graph loops; each body writes at the insertion point of the section the run opened,
// reading the loaded system, its design results and the options through the report class.
#pragma once

#include <functional>

namespace m44::qzt {

class CSysReports;

// One entry per design report. An empty entry leaves its section holding one red paragraph
// that says the report is not available in this version.
struct DesignBodies {
    std::function<void(CSysReports&)> systemSizingSummary;  // "SSS"
    std::function<void(CSysReports&)> zoneSizingSummary;    // "ZSS"
    std::function<void(CSysReports&)> ventilationSummary;   // "VSZ"
    std::function<void(CSysReports&)> systemLoadSummary;    // "ADLS"
    std::function<void(CSysReports&)> zoneLoadSummary;      // "ZDLS"
    std::function<void(CSysReports&)> spaceLoadSummary;     // "SDLS"
    std::function<void(CSysReports&)> hourlySystemLoads;    // "HA"
    std::function<void(CSysReports&)> hourlyZoneLoads;      // "HZ"
    // "PS-T": sets `written` when it wrote the tables of the asked condition.
    std::function<void(CSysReports&, bool& written, bool heating)> systemPsychrometrics;
    // The graph bodies draw one graph and leave it in the viewer's picture slot; the run
    // inserts it. Months run 1..12, zones from 1.
    std::function<void(CSysReports&, int month)> hourlySystemGraph;          // "HA-G"
    std::function<void(CSysReports&, int zone, int month)> hourlyZoneGraph;  // "HZ-G"
    std::function<void(CSysReports&, int month, int hour)> psychroChart;     // "PS-G"
};

}  // namespace m44::qzt
