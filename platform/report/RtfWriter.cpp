// The rich-text writer of report sections.
#include "platform/report/RtfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <variant>

#include "platform/report/GraphData.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Error.h"

namespace m44::report {

namespace {

int Twips(double inches) { return static_cast<int>(std::lround(inches * 1440.0)); }

// Decodes one UTF-8 character at `i`; a malformed byte stands for itself in code page 1252.
unsigned DecodeUtf8(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return b;
    }
    unsigned cp = b & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

namespace {

// Appends `text` escaped; the writer's inner loop, so no temporary strings.
void AppendEscaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (c < 0x20) {
                // Other control characters have no place in the text.
            } else {
                out += static_cast<char>(c);
            }
            continue;
        }
        std::string rest(text.substr(i, 4));
        std::size_t used = 0;
        unsigned cp = DecodeUtf8(rest, used);
        i += used;
        if (cp > 0xFFFF) cp = '?';  // outside the basic plane: no RTF 1.x form
        int signedCp = cp > 32767 ? static_cast<int>(cp) - 65536 : static_cast<int>(cp);
        char buf[32];
        if (cp >= 0xA0 && cp <= 0xFF)
            std::snprintf(buf, sizeof buf, "\\u%d\\'%02x", signedCp, cp);
        else
            std::snprintf(buf, sizeof buf, "\\u%d?", signedCp);
        out += buf;
    }
}

void AppendInt(std::string& out, long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

}  // namespace

std::string RtfEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    AppendEscaped(out, text);
    return out;
}

namespace {

class Writer {
  public:
    Writer(const ReportSection& s, IPictureRenderer* r) : s_(s), renderer_(r) {}

    // The font and colour tables are known only once the body is written, so the head is
    // made last; the two stay apart so that a file can take them without joining them.
    void Write(std::string& head, std::string& body) {
        const SectionContent& c = s_.Content();
        body.clear();
        // One allocation for the body: growing it piecemeal copied a large section several
        // times over and touched fresh pages at every step.
        const std::size_t wanted = EstimateBody(c);
        if (wanted > body.capacity()) body.reserve(wanted);
        body += SectionStart(c, 1, 0, false);
        const auto& blocks = c.body;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            bool keepNext = b.keepWithNext || (b.keepGroup != 0 && i + 1 < blocks.size() &&
                                               blocks[i + 1].keepGroup == b.keepGroup);
            bool keep = b.keepGroup != 0;
            if (auto* p = std::get_if<Paragraph>(&b.content)) {
                body += Para(*p, keep, keepNext, false, c.page.TextWidth());
            } else if (auto* t = std::get_if<Table>(&b.content)) {
                TableRtf(body, *t, keepNext);
            } else if (auto* pic = std::get_if<Picture>(&b.content)) {
                body += PictureRtf(*pic, keepNext);
            } else if (auto* br = std::get_if<Break>(&b.content)) {
                body += br->kind == BreakKind::Page ? "\\page\n" : "\\column\n";
            } else if (auto* col = std::get_if<Columns>(&b.content)) {
                body += "\\sect" + SectionStart(c, col->count, col->spacingTwips, true);
            }
        }
        std::string& out = head;
        out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (const auto& [name, index] : fonts_)
            out += "{\\f" + std::to_string(index) + "\\fswiss\\fcharset0 " + RtfEscape(name) + ";}";
        out += "}\n{\\colortbl;";
        for (BgrColor col : colors_) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", RedOf(col), GreenOf(col),
                          BlueOf(col));
            out += buf;
        }
        out += "}\n";
        const PageSetup& pg = c.page;
        out += "\\paperw" + std::to_string(Twips(pg.PaperWidth())) + "\\paperh" +
               std::to_string(Twips(pg.PaperHeight())) + Margins(pg, false);
        if (pg.landscape) out += "\\landscape";
        out += '\n';
        body += "}\n";
    }

  private:
    // An upper guess of the body's size in bytes: a table cell's definition and paragraph
    // take about 150 bytes besides its text; pictures are added when they are rendered.
    static std::size_t EstimateBody(const SectionContent& c) {
        std::size_t n = 4096;
        for (const Block& b : c.body) {
            if (const auto* t = std::get_if<Table>(&b.content)) {
                for (const auto& row : t->rows) {
                    n += 96;
                    for (const auto& cell : row.cells) n += 160 + cell.text.size();
                }
            } else {
                n += 512;
            }
        }
        return n;
    }

    std::string Margins(const PageSetup& pg, bool sectionLevel) const {
        const PageMargins& m = pg.margins;
        std::string pre = sectionLevel ? "\\marglsxn" : "\\margl";
        std::string out = pre + std::to_string(Twips(m.left));
        out += (sectionLevel ? "\\margrsxn" : "\\margr") + std::to_string(Twips(m.right));
        out += (sectionLevel ? "\\margtsxn" : "\\margt") + std::to_string(Twips(m.top));
        out += (sectionLevel ? "\\margbsxn" : "\\margb") + std::to_string(Twips(m.bottom));
        if (sectionLevel) {
            out += "\\headery" + std::to_string(Twips(m.header));
            out += "\\footery" + std::to_string(Twips(m.footer));
        }
        return out;
    }

    // Section formatting, repeated with its header and footer at every column change.
    std::string SectionStart(const SectionContent& c, int columns, double spacingTwips,
                             bool continuous) {
        const PageSetup& pg = c.page;
        std::string out = "\\sectd";
        if (continuous) out += "\\sbknone";
        out += "\\pgwsxn" + std::to_string(Twips(pg.PaperWidth())) + "\\pghsxn" +
               std::to_string(Twips(pg.PaperHeight())) + Margins(pg, true);
        if (pg.landscape) out += "\\lndscpsxn";
        out += "\\cols" + std::to_string(columns);
        if (columns > 1) out += "\\colsx" + std::to_string(static_cast<int>(spacingTwips));
        out += "\n";
        if (!c.header.empty()) {
            out += "{\\header ";
            for (const auto& p : c.header) out += Para(p, false, false, false, pg.TextWidth());
            out += "}\n";
        }
        if (!c.footer.empty()) {
            out += "{\\footer ";
            for (const auto& p : c.footer) out += Para(p, false, false, false, pg.TextWidth());
            out += "}\n";
        }
        return out;
    }

    int FontIndex(const std::string& name) {
        auto it = fonts_.find(name);
        if (it != fonts_.end()) return it->second;
        int index = static_cast<int>(fonts_.size());
        fonts_[name] = index;
        return index;
    }

    int ColorIndex(BgrColor c) {
        for (std::size_t i = 0; i < colors_.size(); ++i)
            if (colors_[i] == c) return static_cast<int>(i) + 1;
        colors_.push_back(c);
        return static_cast<int>(colors_.size());
    }

    // The control words of a character format; the last one is kept, as cells repeat it.
    const std::string& CharFmt(const CharFormat& f) {
        if (hasLastFormat_ && f == lastFormat_) return lastFormatText_;
        lastFormat_ = f;
        hasLastFormat_ = true;
        lastFormatText_ = MakeCharFmt(f);
        return lastFormatText_;
    }

    std::string MakeCharFmt(const CharFormat& f) {
        std::string out = "\\f" + std::to_string(FontIndex(f.font)) + "\\fs" +
                          std::to_string(static_cast<int>(std::lround(f.size * 2))) + "\\cf" +
                          std::to_string(ColorIndex(f.color));
        out += f.bold ? "\\b" : "\\b0";
        out += f.italic ? "\\i" : "\\i0";
        return out + " ";
    }

    std::string RunText(const Run& r) {
        switch (r.kind) {
            case RunKind::Text:
                return "{" + CharFmt(r.format) + RtfEscape(r.text) + "}";
            case RunKind::LineBreak:
                return "\\line ";
            case RunKind::PageNumber:
                return "{" + CharFmt(r.format) + "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}";
            case RunKind::PageCount:
                return "{" + CharFmt(r.format) + "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}}";
        }
        return {};
    }

    static const char* AlignCode(Align a) {
        switch (a) {
            case Align::Centre:
                return "\\qc";
            case Align::Right:
                return "\\qr";
            default:
                return "\\ql";
        }
    }

    std::string Para(const Paragraph& p, bool keep, bool keepNext, bool inTable, double textWidth) {
        std::string out = "\\pard\\plain";
        if (inTable) out += "\\intbl";
        bool multi = p.segments.size() > 1;
        out += multi ? "\\ql" : AlignCode(p.align());
        if (p.leftIndent > 0) out += "\\li" + std::to_string(Twips(p.leftIndent));
        if (keep) out += "\\keep";
        if (keepNext) out += "\\keepn";
        for (const auto& t : p.tabs)
            out += std::string(t.right ? "\\tqr" : "") + "\\tx" + std::to_string(Twips(t.position));
        if (multi) {
            // The line's later parts stand at a centre and a right stop.
            out += "\\tqc\\tx" + std::to_string(Twips(textWidth / 2));
            out += "\\tqr\\tx" + std::to_string(Twips(textWidth));
        }
        out += " ";
        bool first = true;
        for (const auto& seg : p.segments) {
            if (multi && !first && seg.align != Align::Left) out += "\\tab ";
            first = false;
            for (const auto& r : seg.runs) out += RunText(r);
        }
        return out + (inTable ? "" : "\\par\n");
    }

    void TableRtf(std::string& out, const Table& t, bool keepNext) {
        // Only the heading rows at the top of a table repeat in a word processor.
        bool leading = true;
        static const char* edges[4] = {"\\clbrdrl\\brdrs\\brdrw10", "\\clbrdrt\\brdrs\\brdrw10",
                                       "\\clbrdrr\\brdrs\\brdrw10", "\\clbrdrb\\brdrs\\brdrw10"};
        for (const auto& row : t.rows) {
            leading = leading && row.header;
            out += "\\trowd\\trgaph58\\trleft";
            AppendInt(out, Twips(t.leftIndent));
            out += "\\trkeep";
            if (leading) out += "\\trhdr";
            if (row.height > 0) {
                out += "\\trrh";
                AppendInt(out, Twips(row.height));
            }
            double edge = t.leftIndent;
            for (const auto& cell : row.cells) {
                if (cell.shade) {
                    out += "\\clcbpat";
                    AppendInt(out, ColorIndex(*cell.shade));
                }
                if (cell.verticalAlign == 1) out += "\\clvertalc";
                if (cell.verticalAlign == 2) out += "\\clvertalb";
                for (int e = 0; e < 4; ++e)
                    if (cell.borders[e]) out += edges[e];
                edge += cell.width;
                out += "\\cellx";
                AppendInt(out, Twips(edge));
            }
            out += '\n';
            for (const auto& cell : row.cells) {
                out += "\\pard\\plain\\intbl";
                out += AlignCode(cell.align);
                if (keepNext) out += "\\keepn";
                if (cell.indent > 0) {
                    out += "\\li";
                    AppendInt(out, Twips(cell.indent));
                }
                out += " {";
                out += CharFmt(cell.format);
                // CR LF (or a lone CR or LF) in a cell is a line break.
                std::string_view text = cell.text;
                std::size_t start = 0;
                for (std::size_t i = 0; i <= text.size(); ++i) {
                    bool end = i == text.size();
                    if (!end && text[i] != '\r' && text[i] != '\n') continue;
                    AppendEscaped(out, text.substr(start, i - start));
                    if (end) break;
                    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                    out += "\\line ";
                    start = i + 1;
                }
                out += "}\\cell\n";
            }
            out += "\\row\n";
        }
    }

    std::string PictureRtf(const Picture& pic, bool keepNext) {
        if (!pic.graph) return {};
        if (!renderer_) Raise(errInvalidProcCall, "No renderer for the section's pictures");
        std::string png = renderer_->RenderPng(*pic.graph, kRtfPictureDpi);
        if (png.size() < 24 || png.compare(1, 3, "PNG") != 0)
            Raise(errInvalidProcCall, "The graph could not be rendered as a picture");
        // Pixel size from the PNG header (IHDR width and height, big-endian).
        auto be32 = [&](std::size_t at) {
            return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
                   (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
                   (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
                   static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
        };
        unsigned wpx = be32(16), hpx = be32(20);
        std::string out = "\\pard\\plain";
        out += AlignCode(AlignOf(pic.code, Align::Centre));
        if (keepNext) out += "\\keepn";
        out += " {\\pict\\pngblip\\picw" + std::to_string(wpx) + "\\pich" + std::to_string(hpx) +
               "\\picwgoal" + std::to_string(Twips(pic.graph->WidthIn())) + "\\pichgoal" +
               std::to_string(Twips(pic.graph->HeightIn())) + "\n";
        static const char* hex = "0123456789abcdef";
        std::size_t col = 0;
        out.reserve(out.size() + png.size() * 2 + png.size() / 64 + 16);
        for (char ch : png) {
            auto b = static_cast<unsigned char>(ch);
            out += hex[b >> 4];
            out += hex[b & 15];
            if (++col == 64) {
                out += '\n';
                col = 0;
            }
        }
        return out + "}\\par\n";
    }

    const ReportSection& s_;
    IPictureRenderer* renderer_;
    std::map<std::string, int> fonts_;
    std::vector<BgrColor> colors_;
    CharFormat lastFormat_;
    bool hasLastFormat_ = false;
    std::string lastFormatText_;
};

}  // namespace

void WriteRtf(const ReportSection& section, IPictureRenderer* renderer, std::string& head,
              std::string& body) {
    Writer(section, renderer).Write(head, body);
}

std::string WriteRtf(const ReportSection& section, IPictureRenderer* renderer) {
    std::string head, body;
    WriteRtf(section, renderer, head, body);
    std::string out;
    out.reserve(head.size() + body.size());
    out += head;
    out += body;
    return out;
}

}  // namespace m44::report
