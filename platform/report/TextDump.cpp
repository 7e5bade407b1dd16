// The text dump of sections and graphs.
#include "platform/report/TextDump.h"

#include <cstdio>
#include <sstream>
#include <variant>

#include "platform/report/GraphData.h"
#include "platform/report/ReportDocument.h"

namespace m44::report {

namespace {

std::string Num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Hex(BgrColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%06lX", static_cast<unsigned long>(c) & 0xFFFFFFul);
    return buf;
}

const char* AlignName(Align a) {
    switch (a) {
        case Align::Centre:
            return "centre";
        case Align::Right:
            return "right";
        default:
            return "left";
    }
}

std::string Format(const CharFormat& f) {
    std::string out = "[" + f.font + " " + Num(f.size);
    if (f.bold) out += " b";
    if (f.italic) out += " i";
    if (f.color != kBlack) out += " " + Hex(f.color);
    return out + "]";
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string DumpParagraph(const Paragraph& p) {
    std::string out = "P " + std::string(AlignName(p.align()));
    if (!p.tabs.empty()) {
        out += " tabs";
        for (const auto& t : p.tabs) out += " " + Num(t.position) + (t.right ? "R" : "L");
    }
    out += ":";
    const CharFormat* last = nullptr;
    bool firstSeg = true;
    for (const auto& seg : p.segments) {
        if (!firstSeg) out += " |" + std::string(AlignName(seg.align)) + "|";
        firstSeg = false;
        for (const auto& r : seg.runs) {
            if (r.kind == RunKind::LineBreak) {
                out += "\\n";
                continue;
            }
            if (!last || !(*last == r.format)) out += " " + Format(r.format);
            last = &r.format;
            if (r.kind == RunKind::PageNumber) out += "{PAGE}";
            if (r.kind == RunKind::PageCount) out += "{NUMPAGES}";
            if (r.kind == RunKind::Text) out += Escape(r.text);
        }
    }
    return out;
}

namespace {

std::string DumpCell(const TableCell& c) {
    std::string out = Num(c.width) + " " + AlignName(c.align)[0] + " \"" + Escape(c.text) + "\"";
    if (c.format.bold) out += " b";
    if (c.format.italic) out += " i";
    if (c.format.color != kBlack) out += " " + Hex(c.format.color);
    if (c.shade) out += " shade=" + Hex(*c.shade);
    std::string edges;
    static const char names[4] = {'L', 'T', 'R', 'B'};
    for (int e = 0; e < 4; ++e)
        if (c.borders[e]) edges += names[e];
    if (!edges.empty()) out += " " + edges;
    return out;
}

}  // namespace

std::string DumpSection(const ReportSection& s) {
    std::ostringstream o;
    const SectionContent& c = s.Content();
    const PageMargins& m = c.page.margins;
    o << "SECTION " << s.Index() << " \"" << s.FileName() << "\" \"" << s.Title() << "\" "
      << (c.page.landscape ? "landscape" : "portrait") << " margins " << Num(m.left) << " "
      << Num(m.top) << " " << Num(m.right) << " " << Num(m.bottom) << " " << Num(m.header) << " "
      << Num(m.footer) << "\n";
    o << "HEADER\n";
    for (const auto& p : c.header) o << "  " << DumpParagraph(p) << "\n";
    o << "FOOTER\n";
    for (const auto& p : c.footer) o << "  " << DumpParagraph(p) << "\n";
    o << "BODY\n";
    for (const auto& b : c.body) {
        std::string keep;
        if (b.keepGroup) keep += "{keep" + std::to_string(b.keepGroup) + "}";
        if (b.keepWithNext) keep += "{next}";
        std::string pre = "  " + keep;
        if (auto* p = std::get_if<Paragraph>(&b.content)) {
            o << pre << DumpParagraph(*p) << "\n";
        } else if (auto* t = std::get_if<Table>(&b.content)) {
            o << pre << "TABLE indent " << Num(t->leftIndent) << "\n";
            for (const auto& row : t->rows) {
                o << "    ROW";
                if (row.header) o << " header";
                if (row.height > 0) o << " h" << Num(row.height);
                o << ":";
                for (const auto& cell : row.cells) o << " [" << DumpCell(cell) << "]";
                o << "\n";
            }
        } else if (auto* pic = std::get_if<Picture>(&b.content)) {
            o << pre << "PICTURE code " << pic->code;
            if (pic->graph) {
                o << " " << Num(pic->graph->WidthIn()) << "x" << Num(pic->graph->HeightIn())
                  << " in\n";
                std::istringstream g(DumpGraph(*pic->graph));
                for (std::string line; std::getline(g, line);) o << "    " << line << "\n";
            } else {
                o << "\n";
            }
        } else if (auto* br = std::get_if<Break>(&b.content)) {
            o << pre << (br->kind == BreakKind::Page ? "PAGE BREAK" : "COLUMN BREAK") << "\n";
        } else if (auto* col = std::get_if<Columns>(&b.content)) {
            o << pre << "COLUMNS " << col->count << " spacing " << Num(col->spacingTwips) << "\n";
        }
    }
    return o.str();
}

std::string DumpGraph(const GraphPicture& picture) {
    std::ostringstream o;
    auto settings = [&](const NumberedSettings& s) {
        if (s.Plain().empty() && s.Indexed().empty()) return;
        o << "settings:";
        for (const auto& [id, v] : s.Plain()) o << " " << id << "=" << Num(v);
        for (const auto& [key, v] : s.Indexed())
            o << " " << key.first << "(" << key.second << ")=" << Num(v);
        o << "\n";
    };
    if (auto* g = std::get_if<LineGraphData>(&picture.Content())) {
        o << "Pego \"" << g->title << "\" \"" << g->subtitle << "\"\n";
        o << "x \"" << g->xAxisTitle << "\" y \"" << g->yAxisTitle << "\" scale mode "
          << g->yScaleMode << " " << Num(g->yScaleMin) << ".." << Num(g->yScaleMax) << " missing "
          << Num(g->missingValue) << " back " << Hex(g->backColor) << "\n";
        o << "points " << g->pointCount << ":";
        for (const auto& n : g->pointNames) o << " " << (n.empty() ? "''" : n);
        o << "\n";
        for (int s = 0; s < g->seriesCount; ++s) {
            o << "series " << s << " \"" << g->seriesNames[s] << "\" " << Hex(g->seriesColors[s])
              << " style " << g->seriesLineStyles[s] << ":";
            for (float v : g->values[s]) o << " " << Num(v);
            o << "\n";
        }
        settings(g->settings);
    } else if (auto* x = std::get_if<XYChartData>(&picture.Content())) {
        o << "Pesgo \"" << x->title << "\" \"" << x->subtitle << "\"\n";
        for (std::size_t i = 0; i < x->titleLines.size(); ++i)
            o << "title line " << i << " \"" << x->titleLines[i] << "\"\n";
        o << "x \"" << x->xAxisTitle << "\" " << Num(x->xScaleMin) << ".." << Num(x->xScaleMax)
          << " y " << Num(x->yScaleMin) << ".." << Num(x->yScaleMax) << " right y \""
          << x->rightYAxisTitle << "\" " << Num(x->rightYScaleMin) << ".." << Num(x->rightYScaleMax)
          << " right subsets " << x->rightAxisSubsetCount << "\n";
        for (int s = 0; s < x->subsetCount; ++s) {
            o << "subset " << s << " " << Hex(x->subsetColors[s]) << " style "
              << x->subsetLineStyles[s] << ":";
            for (int p = 0; p < x->pointCount; ++p)
                if (x->pointSet[s][p])
                    o << " (" << Num(x->xValues[s][p]) << "," << Num(x->yValues[s][p]) << ")";
            o << "\n";
        }
        for (const auto& [i, a] : x->annotations)
            o << "annotation " << i << " type " << a.type << " at (" << Num(a.x) << "," << Num(a.y)
              << ") \"" << a.text << "\"\n";
        settings(x->settings);
    } else if (auto* pie = std::get_if<PieChartData>(&picture.Content())) {
        o << "Pepco \"" << pie->title << "\" \"" << pie->subtitle << "\"\n";
        for (int s = 0; s < pie->seriesCount; ++s) {
            o << "series " << s << " \"" << pie->seriesNames[s] << "\":";
            for (int k = 0; k < pie->sliceCount; ++k)
                o << " \"" << pie->sliceLabels[k] << "\"=" << Num(pie->sliceValues[s][k]);
            o << "\n";
        }
        settings(pie->settings);
    }
    return o.str();
}

}  // namespace m44::report
