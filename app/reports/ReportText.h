// Shared pieces of the report builders: the red paragraphs that stand in for what a builder
// could not show, and the paragraph and line forms of the input data blocks.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

// What every report prints where a figure has nothing behind it (a result not given, an
// extreme of no hours): never a stored sentinel.
inline constexpr std::string_view kNoValue = "-";

// 255: red, as every builder's in-section messages are.
inline constexpr report::BgrColor kMessageRed = 255;

// A weather's place as the reports name it, "City, Location", from the names that are set:
// a project whose city was never chosen names none (not a lone comma).
inline std::string CityAndLocation(const std::string& city, const std::string& location) {
    auto trim = [](const std::string& t) {
        // Blanks, and the NULs an empty fixed-width field may read back as.
        static const std::string blank(" \t\0", 3);
        const auto first = t.find_first_not_of(blank);
        if (first == std::string::npos) return std::string();
        return t.substr(first, t.find_last_not_of(blank) - first + 1);
    };
    // One blank between words, however the name was kept.
    const std::string c = CollapseBlanks(trim(city)), l = CollapseBlanks(trim(location));
    return c.empty() ? l : l.empty() ? c : c + ", " + l;
}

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

// The paragraph and line forms of the input data blocks (equipment, utility rates): a green
// item title, a blue heading, a data line, and the end of a block.
struct BlockWriter {
    report::ReportDocument& d;
    void Title(const std::string& text) {
        d.AddParagraph(text, report::Missing, 8.0, 0x8000L, 2, report::Missing, -1, 32, -1);
    }
    void Heading(const std::string& text, long last = -1) {
        d.AddParagraph(text, report::Missing, 8.0, 0xFF0000L, 2, report::Missing, -1, 0x80000000L,
                       last);
    }
    void Line(const std::string& label, const std::string& value, const std::string& unit = {},
              double last = -1.0) {
        d.AddDataLine(label, value, unit, -1.0, 1.0, 1.0, report::Missing, report::Missing,
                      report::Missing, report::Missing, 0.0, report::Missing, report::Missing,
                      report::Missing, 2.0, 4.0, static_cast<double>(0x80000000L), last);
    }
    // A blank line; what follows starts a block of its own that keeps with the next.
    void Break() {
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        d.BeginBlock();
    }
    // A blank line ends the block, kept on one page.
    void Close() {
        d.AddBlankLines(1);
        d.SetBlockFlags(0x4000, true);
    }
    void EndTable(report::ReportTable& t) {
        t.FinishTable(false);
        bool ok = false;
        t.WriteTo(d, ok);
    }
};

}  // namespace m44::qzt
