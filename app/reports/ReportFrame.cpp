// The section defaults and the page header and footer of the report runs.
#include "app/reports/ReportFrame.h"

#include <string>

#include "app/core/AppState.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Format.h"
#include "project_services/clsProject.h"
#include "project_services/clsProjectDataServer.h"

namespace m44::qzt {

using report::Missing;

// The title, project, company and program names handed to BeginSection are what WritePageFrame
// later reads back through CurrentSection(), so a section has to be begun here before its page
// frame is written.
void BeginReportSection(report::ReportDocument& d, AppState& s, const std::string& file,
                        const std::string& title) {
    auto& pds = s.PDS();
    bool ok = false;
    d.BeginSection(file, pds.Project()->WorkingJobPath(), title, pds.Project()->JobName(),
                   pds.CompanyName(), pds.AppName(), pds.AppVersion(), 1, ok);
    SetReportDefaults(d);
}

std::size_t ConnectReportMargins(report::ReportDocument& d) {
    // The handler fills the six references in the order left, top, right, bottom, header, footer.
    // It captures nothing, so it does not depend on the caller's lifetime.
    return d.OnSetMargins.Connect([](float& l, float& t, float& r, float& b, float& h, float& f) {
        l = 0.5f;
        t = 1.0f;
        r = 0.5f;
        b = 0.5f;
        h = 0.25f;
        f = 0.25f;
    });
}

void SetReportDefaults(report::ReportDocument& d) {
    long zero = 0;
    // The reset comes before the font calls, so Arial 8 is what remains in force afterwards.
    d.ResetFormatting(zero);
    d.SetFontName("Arial");
    d.SetFontSize(8);
}

void WritePageFrame(report::ReportDocument& d, Date now, bool labelNames) {
    // The section pointer is dereferenced unchecked: a section must be current when this is
    // called.
    const report::ReportSection& s = *d.CurrentSection();
    // A project "Tower" prints as "Project Name: Tower" with labels and as "Tower" without.
    const std::string project = labelNames ? "Project Name: " : "";
    const std::string prepared = labelNames ? "Prepared by: " : "";
    d.SetFlowMode(0);
    d.EditHeader(true, -1);
    d.AddParagraph(s.Title(), Missing, 12.0, 0xFF0000L, 2, Missing, 1, 208, -1);
    d.AddParagraph(project + s.ProjectName(), Missing, 8.0, Missing, 0, Missing, 1024, 192, 0);
    // Date and time both come from the one `now`, so the two header lines belong to the same
    // moment.
    d.AddParagraph(Format(now, "MM/DD/YYYY"), Missing, 8.0, Missing, 0, Missing, 2, 192, -1);
    d.AddParagraph(prepared + s.PreparedBy(), Missing, 8.0, Missing, 0, Missing, 1024, 192, 0);
    d.AddParagraph(Format(now, "HH:MMAMPM"), Missing, 8.0, Missing, 0, Missing, 2, 224, 0);
    d.EditHeader(false, -1);
    d.SetFlowMode(0);
    d.EditFooter(true, -1);
    d.AddParagraph(s.ProgramName() + " v." + s.ProgramVersion(), Missing, 8.0, Missing, 0, Missing,
                   1024, 16, 0);
    // The words keep their blanks: "Page 1 of 3", not "Page1of3".
    d.AddParagraph("Page ", Missing, 8.0, Missing, 0, Missing, 2, 0x80000000L, 0);
    d.ExecCommand(740, 1);
    // Page number and page count are inserted by commands between the literal pieces, so the call
    // order is the reading order of the footer line.
    d.ExecCommand(report::kCmdPageNumber, 1);
    d.ExecCommand(740, 1);
    d.SetFontName(std::string(d.FontName()));
    d.AddParagraph(" of ", Missing, 8.0, Missing, 0, Missing, -1, 0x80000000L, 0);
    d.ExecCommand(740, 1);
    d.ExecCommand(report::kCmdPageCount, 1);
    d.ExecCommand(740, 1);
    d.AddParagraph("", Missing, 8.0, Missing, 0, Missing, -1, 0x80000000L, 0);
    d.EditFooter(false, -1);
}

}  // namespace m44::qzt
