// The content of a report section as the writers and the page layout read it: paragraphs,
// tables, pictures, breaks and column changes, with the page header and footer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace m44::report {

class GraphPicture;

// Colours are the classic Long &HBBGGRR: &HFF0000 is blue, 255 red.
using BgrColor = long;
inline constexpr BgrColor kBlack = 0x000000;
inline constexpr BgrColor kWhite = 0xFFFFFF;
inline constexpr int RedOf(BgrColor c) { return static_cast<int>(c & 0xFF); }
inline constexpr int GreenOf(BgrColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int BlueOf(BgrColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// An argument the caller may leave out; left out keeps the current value.
template <class T>
using Opt = std::optional<T>;
inline constexpr std::nullopt_t Missing = std::nullopt;

struct CharFormat {
    std::string font = "Arial";
    double size = 10;  // points
    BgrColor color = kBlack;
    bool bold = false;
    bool italic = false;  // the cells' Emphasis
    bool operator==(const CharFormat&) const = default;
};

// Alignment codes of paragraphs and cells: 1024 left, 1 centre, 2 right, -1 unchanged.
enum class Align { Left, Centre, Right };
inline constexpr int kAlignLeft = 1024;
inline constexpr int kAlignCentre = 1;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignUnchanged = -1;
// The alignment of a code; -1 and unknown codes give `current`.
Align AlignOf(long code, Align current);

enum class RunKind { Text, PageNumber, PageCount, LineBreak };
struct Run {
    RunKind kind = RunKind::Text;
    std::string text;  // UTF-8; '\t' moves to the next tab stop
    CharFormat format;
};

// Part of a line set with one alignment: a paragraph added with last 0 keeps its line
// open, and a following paragraph of another alignment continues the same line at that
// alignment (left text, then right-aligned text on the same line).
struct Segment {
    Align align = Align::Left;
    std::vector<Run> runs;
};

struct TabStop {
    double position = 0;  // inches from the left margin
    bool right = false;   // right-aligned stop; otherwise left
    bool operator==(const TabStop&) const = default;
};

struct Paragraph {
    std::vector<Segment> segments;  // at least one
    std::vector<TabStop> tabs;
    double leftIndent = 0;  // inches
    // Codes kept as given; their rendering is in the module README.
    long kind = 0;
    std::optional<double> sixth;
    long flags = 0;
    Align align() const { return segments.empty() ? Align::Left : segments.front().align; }
    // The plain text of the paragraph, fields as {PAGE} and {NUMPAGES}.
    std::string Text() const;
};

// Cell edges in the order of the border item numbers 1 to 4.
enum Edge { kEdgeLeft = 0, kEdgeTop = 1, kEdgeRight = 2, kEdgeBottom = 3 };

struct TableCell {
    std::string text;  // CR LF or LF ends a line inside the cell
    double width = 1;  // inches
    Align align = Align::Left;
    int verticalAlign = 0;  // 0 top, 1 centre, 2 bottom
    double indent = 0;      // inches, left indent of the text
    CharFormat format;
    std::optional<BgrColor> shade;  // background
    bool borders[4] = {false, false, false, false};
    // Kept codes.
    long textEffect = 0;
    long shadeLevel = 0;
};

struct TableRow {
    std::vector<TableCell> cells;
    double height = 0;    // inches, the least height (0: as the text needs)
    bool header = false;  // repeated at the top of each page the table continues on
    bool rowFlag = false;
    long rowOption = 0;
    double Width() const;
};

struct Table {
    std::vector<TableRow> rows;
    double leftIndent = 0;  // inches
    long layoutMode = 0;
};

struct Picture {
    std::shared_ptr<const GraphPicture> graph;
    long code = 1;
    bool flag = true;
    double WidthIn() const;
    double HeightIn() const;
};

enum class BreakKind { Page, Column };
struct Break {
    BreakKind kind = BreakKind::Page;
};

// Text from here on is set in `count` columns `spacing` twips apart.
struct Columns {
    int count = 1;
    double spacingTwips = 0;
};

using BlockContent = std::variant<Paragraph, Table, Picture, Break, Columns>;

struct Block {
    BlockContent content;
    // Block flag &H4000: blocks of one keep group stand on one page when they fit.
    int keepGroup = 0;
    // Block flag &H8000: the block stays on the page of what follows it.
    bool keepWithNext = false;
};

struct PageMargins {
    double left = 1, top = 1, right = 1, bottom = 1, header = 0.5, footer = 0.5;  // inches
};

inline constexpr double kLetterWidthIn = 8.5;
inline constexpr double kLetterHeightIn = 11;

struct PageSetup {
    bool landscape = false;
    PageMargins margins;
    double PaperWidth() const { return landscape ? kLetterHeightIn : kLetterWidthIn; }
    double PaperHeight() const { return landscape ? kLetterWidthIn : kLetterHeightIn; }
    // The width between the left and right margins.
    double TextWidth() const { return PaperWidth() - margins.left - margins.right; }
};

struct SectionContent {
    PageSetup page;
    std::vector<Block> body;
    std::vector<Paragraph> header;
    std::vector<Paragraph> footer;
};

}  // namespace m44::report
