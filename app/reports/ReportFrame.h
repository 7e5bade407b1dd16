// What the air-system, plant and building report runs write around every section: the
// document's defaults at its start, and the page header and footer at its end.
#pragma once

#include <cstddef>
#include <string>

#include "platform/runtime/DateTime.h"

namespace m44::report {
class ReportDocument;
}

namespace m44::qzt {

struct AppState;

// Begins section `file` titled `title` in the project's working folder, with the project,
// company and program names its page frame shows, and sets the defaults below.
void BeginReportSection(report::ReportDocument& d, AppState& s, const std::string& file,
                        const std::string& title);

// Formatting reset, Arial 8.
void SetReportDefaults(report::ReportDocument& d);

// Answers the document's margin question with the reports' page margins (inches: left 0.5,
// top 1, right 0.5, bottom 0.5, header and footer 0.25); returns the handler's link.
std::size_t ConnectReportMargins(report::ReportDocument& d);

// The current section's page header (its title in blue; the project name with the date and
// the preparer with the time, at `now`) and footer (program and version; "Page n of m").
// Every report run writes its page frame here, the driver's own reports included.
// With `labelNames` the names carry their labels ("Project Name: ", "Prepared by: "), as
// the air-system reports show them; the plant and building reports show the bare names.
void WritePageFrame(report::ReportDocument& d, Date now, bool labelNames);

}  // namespace m44::qzt
