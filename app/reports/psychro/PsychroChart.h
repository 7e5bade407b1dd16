// The psychrometric chart ("PS-G"): relative-humidity curves at the site's pressure and the
// system's state points at one design hour as a numbered chain joined by process lines, drawn
// on the viewer's x-y chart and left in its picture slot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/reports/psychro/PsychroCommon.h"
#include "platform/report/GraphData.h"

namespace m44::items {
class AirSystemData;
}
namespace m44::report {
class Pesgo;
}

namespace m44::qzt {

// Draws the chart of `month` (0 the heating design) and `hour` and puts it in the viewer's
// picture slot, 9 x 6 in. The slot is emptied first; a chart that cannot be drawn (no
// results for that hour, unreadable design weather, values off the chart's range, a failed
// step) leaves it empty and writes one red paragraph saying why. True when it drew.
bool MakePsychroChart(CSysReports& r, long month, long hour);

// The largest and smallest dry bulb (F) of the state points with more than 1 cfm; none when
// no state point qualifies.
std::optional<double> MaxStateDryBulb(const PsychroRecord& record);
std::optional<double> MinStateDryBulb(const PsychroRecord& record);
// The largest humidity ratio of all state points, whatever their airflow.
double MaxStateHumidity(const PsychroRecord& record);

// Axis limits from the state points: dry bulb F and the humidity ratio at the top.
struct PsychroAxes {
    double xmin = 30, xmax = 100, humidityLimit = 0.02;
};
// xmax: the largest dry bulb + 5 above 95, else 100; xmin: the smallest - 5 below 35, else 30;
// the humidity limit the next multiple of 0.005 above the largest humidity, at least 0.02.
PsychroAxes AxesFor(std::optional<double> maxDb, std::optional<double> minDb, double maxSh);

// One step of the chain of state points: a numbered point (with its process line back to
// `far` when `line`) or a line alone. Coordinates are stored values: dry bulb F, lb/lb.
struct ChainStep {
    bool point = true;
    std::string label;  // ". Room Air"
    double db = 0, sh = 0;
    bool line = false;
    double farDb = 0, farSh = 0;
    report::BgrColor color = 0xFF0000;
    long style = 0;
};
// The chain of the record's state points in the order the air passes the components.
// Reads of the air system that fail reach the caller.
std::vector<ChainStep> PsychroChain(const PsychroRecord& record, const items::AirSystemData& air);

// Adds the chain's markers, legend entries and process lines to the chart.
void PlotPsychroPoints(report::Pesgo& graph, CSysReports& r, const PsychroRecord& record);

}  // namespace m44::qzt
