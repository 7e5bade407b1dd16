// Shared pieces of the report builders: the red paragraphs that stand in for what a builder
// could not show.
#pragma once

#include <string>

#include "platform/report/ReportDocument.h"

namespace m44::qzt {

// 255: red, as every builder's in-section messages are.
inline constexpr report::BgrColor kMessageRed = 255;

// A red line saying that the item of this block could not be loaded (so its block shows no
// data that belongs to another item).
inline void WriteNotLoaded(report::ReportDocument& d, const std::string& kind) {
    d.AddParagraph("The data of this " + kind + " could not be loaded.", report::Missing, 8.0,
                   kMessageRed, 0, report::Missing, -1, 0, -1);
}

// A red paragraph saying that a report body is missing from this version.
inline void WriteNotAvailable(report::ReportDocument& d, const std::string& reportName) {
    d.AddParagraph("The " + reportName + " report is not available in this version.",
                   report::Missing, 8.0, kMessageRed, 0, report::Missing, -1, 0, -1);
}

}  // namespace m44::qzt
