// Writes a report section as rich text (RTF 1.x) that word processors open: Letter paper,
// the section's margins and orientation, page header and footer with page-number and
// page-count fields, tables with per-row cell widths, borders and shading, breaks,
// columns, tabs, and graphs as PNG pictures of at least 150 dpi.
#pragma once

#include <string>

namespace m44::report {

class IPictureRenderer;
class ReportSection;

inline constexpr int kRtfPictureDpi = 150;

// The section as RTF text. Pictures need `renderer`; a section with a picture and no
// renderer raises an error rather than leaving the graph out.
std::string WriteRtf(const ReportSection& section, IPictureRenderer* renderer);

// The same text in two parts, `head` then `body`, for writers that need not join them;
// `body` keeps its capacity, so a caller writing many sections may reuse it.
void WriteRtf(const ReportSection& section, IPictureRenderer* renderer, std::string& head,
              std::string& body);

// Text as RTF: control characters escaped, characters beyond ASCII as \uN with a code
// page 1252 fallback ("°F" becomes \u176\'b0F).
std::string RtfEscape(const std::string& utf8);

}  // namespace m44::report
