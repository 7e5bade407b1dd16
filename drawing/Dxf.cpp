// The DXF rewrite job: its change lists, the change-configuration reader and the
// byte-level rewrite of an ASCII DXF drawing (layer colours, layer filtering, texts).
#include "drawing/Dxf.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "platform/profile/AtomicFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::drawing {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsBlankByte(unsigned char b) { return b == ' ' || b == '\r' || b == '\n'; }

std::string TrimSpaces(std::string_view s) { return m44::Trim(s); }

// Colour text of a configuration or a drawing: a 32-bit number, then 16 bits (13 for no
// number, 6 beyond the range).
std::int16_t ColourFromText(std::string_view text) {
    return m44::CInt(static_cast<double>(m44::CLng(text)));
}

[[noreturn]] void RefuseLayout(const std::string& what) {
    m44::Raise(kErrDrawingLayout, "The drawing cannot be rewritten: " + what, "CDxf");
}

}  // namespace

CDxf::CDxf() {
    ClearLayersToChange();
    ClearTextToChange();
    tCrLf_ = BuildSkipTable(kCrLf);
    tLayer_ = BuildSkipTable("LAYER");
    t62_ = BuildSkipTable("62");
    t0_ = BuildSkipTable("0");
    tText_ = BuildSkipTable("TEXT");
}

void CDxf::AddLayerToChange(const std::string& slayer, std::optional<double> nColor) {
    if (TrimSpaces(slayer).empty()) return;
    const std::int16_t colour = nColor ? m44::CInt(*nColor) : std::int16_t{999};
    if (LayerCount > 0) {
        m_saLayers.emplace_back();
        m_naColors.emplace_back();
    }
    m_saLayers.back() = slayer;
    m_naColors.back() = colour;
    LayerCount = m44::CInt(static_cast<double>(m_saLayers.size()));
}

namespace {
// Two arrays handed over together must cover the same indexes; the message names both
// arrays' bounds.
void RequireSameBounds(const std::string& first, long firstLower, long firstUpper,
                       const std::string& second, long secondLower, long secondUpper) {
    if (firstLower == secondLower && firstUpper == secondUpper) return;
    m44::Raise(m44::errInvalidProcCall,
               "Array bounds do not match\r\n\r\n" + first + " array is bound from " +
                   std::to_string(firstLower) + " to " + std::to_string(firstUpper) + "\r\n" +
                   second + " array is bound from " + std::to_string(secondLower) + " to " +
                   std::to_string(secondUpper),
               "CDxf");
}
}  // namespace

void CDxf::AddAllLayersToChange(const std::vector<std::string>& saLayersIn, long layersLower,
                                const std::vector<double>* naColorsIn, long colorsLower) {
    const long layersUpper = layersLower + static_cast<long>(saLayersIn.size()) - 1;
    if (naColorsIn) {
        const long colorsUpper = colorsLower + static_cast<long>(naColorsIn->size()) - 1;
        RequireSameBounds("Layers", layersLower, layersUpper, "Colors", colorsLower, colorsUpper);
    }
    for (long i = layersLower; i <= layersUpper; ++i) {
        m44::CInt(static_cast<double>(i));  // the 16-bit counter of the loop
        const auto k = static_cast<std::size_t>(i - layersLower);
        if (naColorsIn)
            AddLayerToChange(saLayersIn[k], (*naColorsIn)[k]);
        else
            AddLayerToChange(saLayersIn[k]);
    }
}

void CDxf::ClearLayersToChange() {
    m_saLayers.assign(1, "");
    m_naColors.assign(1, 0);
    LayerCount = 0;
}

void CDxf::AddTextToChange(const std::string& sSearch, const std::string& sReplace) {
    if (TrimSpaces(sSearch).empty() || TrimSpaces(sReplace).empty()) return;
    if (m_colReplace.count(m44::UCase(sSearch))) return;
    if (TextCount > 0) {
        m_saSearch.emplace_back();
        m_saReplace.emplace_back();
    }
    m_saSearch.back() = sSearch;
    m_saReplace.back() = sReplace;
    m_colReplace.emplace(m44::UCase(sSearch), m_saSearch.size() - 1);
    TextCount = m44::CInt(static_cast<double>(m_saSearch.size()));
}

void CDxf::AddAllTextToChange(const std::vector<std::string>& saSearch, long searchLower,
                              const std::vector<std::string>& saReplace, long replaceLower) {
    const long searchUpper = searchLower + static_cast<long>(saSearch.size()) - 1;
    const long replaceUpper = replaceLower + static_cast<long>(saReplace.size()) - 1;
    RequireSameBounds("Search", searchLower, searchUpper, "Replacment", replaceLower, replaceUpper);
    for (long i = searchLower; i <= searchUpper; ++i) {
        m44::CInt(static_cast<double>(i));
        const auto k = static_cast<std::size_t>(i - searchLower);
        AddTextToChange(saSearch[k], saReplace[k]);
    }
}

void CDxf::ClearTextToChange() {
    m_colReplace.clear();
    m_saSearch.assign(1, "");
    m_saReplace.assign(1, "");
    TextCount = 0;
}

const std::string* CDxf::FindReplacement(std::string_view value) const {
    const auto it = m_colReplace.find(m44::UCase(value));
    return it == m_colReplace.end() ? nullptr : &m_saReplace[it->second];
}

// ---- change-configuration file ----------------------------------------------------

namespace {

// Calls `onLine(lineStart, cr)` for every CR LF-terminated line from `first` whose CR LF
// lies at or before `limit`; a line without CR LF ends the section.
template <class F>
void ForEachLine(const ByteBuffer& buf, const SkipTable& crlf, long first, long limit, F&& onLine) {
    long start = first;
    while (start >= 1 && start <= limit) {
        const long cr = buf.FindBytes(kCrLf, crlf, start, limit);
        if (cr == 0) return;
        onLine(start, cr);
        start = cr + 2;
    }
}

// Position of the first `sep` in the line when the line is non-blank before it (0 when
// the line has none); `nonBlank` tells whether any non-blank byte came before it (or in
// the whole line when there is no separator).
long SeparatorOf(const ByteBuffer& buf, long start, long cr, unsigned char sep, bool& nonBlank) {
    nonBlank = false;
    for (long p = start; p <= cr + 1; ++p) {
        const unsigned char b = buf.At(p);
        if (b == sep) return p;
        if (!IsBlankByte(b)) nonBlank = true;
    }
    return 0;
}

}  // namespace

void CDxf::ReadChangeConfig(std::string_view bytes) {
    const ByteBuffer buf(bytes);
    const long L = buf.Length();
    auto find = [&](std::string_view header) {
        return buf.FindBytes(header, BuildSkipTable(header), 1, L);
    };
    const long posConfig = find("[CONFIG]");
    const long posLayers = find("[LAYERS]");
    const long posReplace = find("[REPLACE]");

    // A section runs to the next header that is present, or to the end of the file; a
    // missing header is an empty section.
    auto sectionEnd = [&](long from, std::initializer_list<long> nextHeaders) {
        long end = L;
        for (long h : nextHeaders)
            if (h > from && h < end) end = h;
        return end;
    };

    if (posConfig > 0) {
        ForEachLine(buf, tCrLf_, posConfig + 10, sectionEnd(posConfig, {posLayers, posReplace}),
                    [&](long start, long cr) {
                        bool nonBlank = false;
                        const long eq = SeparatorOf(buf, start, cr, '=', nonBlank);
                        if (eq == 0 || !nonBlank) return;
                        const std::string_view key = buf.Slice(start, eq - 1);
                        const std::string value(buf.Slice(eq + 1, cr - 1));
                        if (key == "DxfIn")
                            DxfInputFile = value;
                        else if (key == "DxfOut")
                            DxfOutputFile = value;
                        else if (key == "LayerAction")
                            LayerAction = ColourFromText(value);
                    });
    }

    ClearLayersToChange();
    if (posLayers > 0) {
        ForEachLine(buf, tCrLf_, posLayers + 10, sectionEnd(posLayers, {posConfig, posReplace}),
                    [&](long start, long cr) {
                        bool nonBlank = false;
                        const long comma = SeparatorOf(buf, start, cr, ',', nonBlank);
                        if (!nonBlank) return;
                        std::string name;
                        std::int16_t colour = 999;
                        if (comma > 0) {
                            name = buf.Slice(start, comma - 1);
                            colour = ColourFromText(buf.Slice(comma + 1, cr - 1));
                        } else {
                            name = buf.Slice(start, cr - 1);
                        }
                        if (LayerCount > 0) {
                            m_saLayers.emplace_back();
                            m_naColors.emplace_back();
                        }
                        m_saLayers.back() = name;
                        m_naColors.back() = colour;
                        LayerCount = m44::CInt(static_cast<double>(m_saLayers.size()));
                    });
    }

    if (posReplace == 0) {
        TextCount = 0;
        return;
    }
    ClearTextToChange();
    ForEachLine(buf, tCrLf_, posReplace + 11, sectionEnd(posReplace, {posConfig, posLayers}),
                [&](long start, long cr) {
                    bool nonBlank = false;
                    const long eq = SeparatorOf(buf, start, cr, '=', nonBlank);
                    if (eq == 0 || !nonBlank) return;
                    const std::string search(buf.Slice(start, eq - 1));
                    const std::string replace(buf.Slice(eq + 1, cr - 1));
                    if (TrimSpaces(search).empty() || m_colReplace.count(m44::UCase(search)))
                        return;
                    if (TextCount > 0) {
                        m_saSearch.emplace_back();
                        m_saReplace.emplace_back();
                    }
                    m_saSearch.back() = search;
                    m_saReplace.back() = replace;
                    m_colReplace.emplace(m44::UCase(search), m_saSearch.size() - 1);
                    TextCount = m44::CInt(static_cast<double>(m_saSearch.size()));
                });
}

// ---- the rewrite ------------------------------------------------------------------

// One run of the engine over one input buffer. Positions are 1-based; every step checks
// the layout it relies on where it meets it and stops with a named error otherwise.
class DxfRun {
  public:
    // `writable` is the input's own buffer when the run may recolour it in place (the
    // filtering run); the recolouring run reads `input` only.
    DxfRun(CDxf& job, std::string_view input, std::string* writable)
        : job_(job), in_(writable), buf_(input), L_(buf_.Length()) {
        // The list names as they are compared, trimmed and upper-cased once per run.
        for (std::int16_t i = 0;
             i < job.LayerCount && i < static_cast<std::int16_t>(job.m_saLayers.size()); ++i)
            listNames_.push_back(
                m44::UCase(m44::Trim(job.m_saLayers[static_cast<std::size_t>(i)])));
    }

    std::string Run();

  private:
    struct Line {
        long start = 0;  // first byte
        long cr = 0;     // its CR
        std::string_view Text(const ByteBuffer& b) const { return b.Slice(start, cr - 1); }
        long Next() const { return cr + 2; }
    };

    // The line that starts at `start`; raises when it has no CR LF.
    Line LineAt(long start, const char* what) const {
        if (start < 1 || start > L_) RefuseLayout(std::string("the drawing ends before ") + what);
        const long cr = buf_.FindBytes(kCrLf, job_.tCrLf_, start, L_);
        if (cr == 0) RefuseLayout(std::string("no CR LF line end after ") + what);
        return {start, cr};
    }
    // The line before the line that starts at `start`.
    Line LineBefore(long start) const {
        const long cr = buf_.FindBytesBack(start);
        if (cr == 0) return {};
        const long prev = buf_.FindBytesBack(cr);
        return {prev == 0 ? 1 : prev + 2, cr};
    }
    // The line, without the blanks around it, is `code` (compared in place: this runs
    // for every group of the drawing).
    bool IsCode(const Line& line, std::string_view code) const {
        std::string_view t = line.Text(buf_);
        const std::size_t first = t.find_first_not_of(' ');
        if (first == std::string_view::npos) return code.empty();
        return t.substr(first, t.find_last_not_of(' ') - first + 1) == code;
    }

    void Copy(long from, long to) {
        if (to >= from) out_.append(buf_.Slice(from, to));
    }
    bool IsListed(std::string_view upperName) const;
    const std::int16_t* ListColour(std::string_view upperName) const;
    void OverwriteColour(const Line& value, std::int16_t colour);
    long FindLayerEntry(long cursor);
    // The name line of the layer entry whose LAYER line is at `hit`: group 2 must follow it
    // at once (later drawings put handles there, which a run does not handle).
    Line LayerNameLine(long hit) const;
    // Finds the ENTITIES section from `from` on and sets where its records start.
    void FindEntities(long from);
    void FindLandmarks();
    void Recolour();
    void ReplaceTexts(long from);
    void Filter();
    // Walks code/value pairs from the code line at `start` to the next code 0; returns the
    // start of that code line, or 0 when the drawing ends first.
    long NextRecord(long start, long bound) const;

    CDxf& job_;
    std::string* in_;
    ByteBuffer buf_;
    long L_;
    std::string out_;
    long copyPos_ = 1;
    long countLineStart_ = 0;
    long countLineCr_ = 0;
    std::vector<std::string> listNames_;

    // What the list says about one layer name as the drawing spells it; entities repeat
    // their layers, so each spelling is compared with the list once.
    struct LayerDecision {
        bool listed = false;
        const std::int16_t* colour = nullptr;
    };
    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const {
            return std::hash<std::string_view>{}(v);
        }
    };
    const LayerDecision& Decide(std::string_view name) {
        auto it = decisions_.find(name);
        if (it == decisions_.end())
            it = decisions_
                     .emplace(std::string(name), LayerDecision{IsListed(name), ListColour(name)})
                     .first;
        return it->second;
    }
    std::unordered_map<std::string, LayerDecision, ViewHash, std::equal_to<>> decisions_;
};

// Layer names compare without regard to case with the trimmed list names.
bool DxfRun::IsListed(std::string_view name) const {
    for (const std::string& listed : listNames_)
        if (m44::TextEquals(listed, name)) return true;
    return false;
}

const std::int16_t* DxfRun::ListColour(std::string_view name) const {
    const std::int16_t* found = nullptr;
    for (std::size_t k = 0; k < listNames_.size(); ++k)
        if (job_.m_naColors[k] != 999 && m44::TextEquals(listNames_[k], name))
            found = &job_.m_naColors[k];
    return found;
}

void DxfRun::OverwriteColour(const Line& value, std::int16_t colour) {
    const std::string text = std::to_string(colour);
    const long width = value.cr - value.start;
    if (static_cast<long>(text.size()) > width)
        m44::Raise(m44::errInvalidProcCall,
                   "The colour " + text + " is longer than the colour value it replaces", "CDxf");
    const std::string padded =
        std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
    in_->replace(static_cast<std::size_t>(value.start - 1), padded.size(), padded);
}

long DxfRun::NextRecord(long start, long bound) const {
    long p = start;
    while (p >= 1 && p <= L_ && (bound == 0 || p <= bound)) {
        const long cr = buf_.FindBytes(kCrLf, job_.tCrLf_, p, L_);
        if (cr == 0) return 0;
        if (IsCode({p, cr}, "0")) return p;
        const long valueCr = buf_.FindBytes(kCrLf, job_.tCrLf_, cr + 2, L_);
        if (valueCr == 0) return 0;
        p = valueCr + 2;
    }
    return 0;
}

// The next LAYER entry of the table at or after `cursor`: its "LAYER" type line must be a
// whole line after a group 0 line, and lie inside the table.
long DxfRun::FindLayerEntry(long cursor) {
    long from = cursor;
    for (;;) {
        const long hit = buf_.FindBytes("LAYER", job_.tLayer_, from, job_.m_lLayerTableEnd);
        if (hit == 0)
            RefuseLayout("the LAYER table announces " + std::to_string(job_.m_lLayerEntries) +
                         " entries but holds fewer");
        if (buf_.At(hit - 1) == '\n' && buf_.At(hit + 5) == '\r' && IsCode(LineBefore(hit), "0"))
            return hit;
        from = hit + 1;
    }
}

void DxfRun::FindLandmarks() {
    const long endsec = buf_.FindBytes("ENDSEC", BuildSkipTable("ENDSEC"), 1, L_);
    if (endsec == 0) RefuseLayout("no ENDSEC");
    const long layer = buf_.FindBytes("LAYER", job_.tLayer_, endsec, L_);
    if (layer == 0) RefuseLayout("no LAYER table after the first section");
    if (buf_.At(layer - 1) != '\n' || buf_.At(layer + 5) != '\r' || !IsCode(LineBefore(layer), "2"))
        RefuseLayout("the first LAYER after the first ENDSEC is not the name of the LAYER table");
    job_.m_lLayerTablePos = layer + 7;
    const Line code = LineAt(job_.m_lLayerTablePos, "the LAYER table's name");
    if (!IsCode(code, "70"))
        RefuseLayout(
            "no group 70 entry count right after the LAYER table's name (handles and "
            "subclass markers of R13 and later drawings are not supported)");
    const Line count = LineAt(code.Next(), "the LAYER table's group 70");
    countLineStart_ = count.start;
    countLineCr_ = count.cr;
    if (!m44::IsNumeric(count.Text(buf_)))
        m44::Raise(m44::errTypeMismatch, "The LAYER table's entry count is not a number", "CDxf");
    job_.m_lLayerEntries = m44::CLng(count.Text(buf_));
    if (job_.m_lLayerEntries < 0) RefuseLayout("the LAYER table's entry count is negative");
    job_.m_lLayerTableEnd = buf_.FindBytes("ENDTAB", BuildSkipTable("ENDTAB"), count.cr, L_);
    if (job_.m_lLayerTableEnd == 0) RefuseLayout("no ENDTAB after the LAYER table");
    if (!IsCode(LineBefore(job_.m_lLayerTableEnd), "0"))
        RefuseLayout("the ENDTAB of the LAYER table does not follow a group 0 line");
}

std::string DxfRun::Run() {
    FindLandmarks();
    if (job_.LayerAction == 1 || job_.LayerAction == 2)
        Recolour();
    else
        Filter();
    return std::move(out_);
}

void DxfRun::Recolour() {
    const bool hide = job_.LayerAction == 2;
    // Room for the signs, the texts' growth counted once per list entry and a little more,
    // so that repeated replacements seldom move the whole output.
    std::size_t growth = 0;
    for (std::int16_t i = 0; i < job_.TextCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (job_.m_saReplace[k].size() > job_.m_saSearch[k].size())
            growth += job_.m_saReplace[k].size() - job_.m_saSearch[k].size();
    }
    // The entry count is the file's own word: no more entries than the file has bytes are
    // counted, so a count the table cannot hold asks for no memory it never fills.
    const auto entries =
        std::min(static_cast<std::size_t>(job_.m_lLayerEntries), static_cast<std::size_t>(L_));
    out_.reserve(static_cast<std::size_t>(L_) + 3 * entries + growth +
                 static_cast<std::size_t>(L_) / 64);
    long cursor = job_.m_lLayerTablePos;
    for (long k = 0; k < job_.m_lLayerEntries; ++k) {
        const long hit = FindLayerEntry(cursor);
        const Line nameLine = LayerNameLine(hit);
        const std::string name = m44::UCase(nameLine.Text(buf_));
        // The entry's groups up to its colour; the next record first means no colour.
        long p = nameLine.Next();
        Line value;
        for (;;) {
            const Line codeLine = LineAt(p, "a layer entry's groups");
            if (IsCode(codeLine, "0") || p > job_.m_lLayerTableEnd)
                RefuseLayout("layer entry " + std::string(nameLine.Text(buf_)) +
                             " has no group 62");
            value = LineAt(codeLine.Next(), "a group code");
            if (IsCode(codeLine, "62")) break;
            p = value.Next();
        }
        const std::string colourText = m44::Trim(value.Text(buf_));
        if (!m44::IsNumeric(colourText))
            m44::Raise(
                m44::errTypeMismatch,
                "The colour of layer " + std::string(nameLine.Text(buf_)) + " is not a number",
                "CDxf");
        long colour = std::labs(static_cast<long>(m44::CLng(colourText)));
        bool listed = false;
        for (std::size_t j = 0; j < listNames_.size(); ++j) {
            if (listNames_[j] != name) continue;
            listed = true;
            if (job_.m_naColors[j] != 999)
                colour = std::labs(static_cast<long>(job_.m_naColors[j]));
        }
        const bool negative = listed == hide;
        Copy(copyPos_, value.start - 1);
        out_ += std::to_string(negative ? -colour : colour);
        copyPos_ = cursor = value.cr;
    }
    if (job_.TextCount > 0)
        ReplaceTexts(copyPos_);
    else
        Copy(copyPos_, L_);
}

DxfRun::Line DxfRun::LayerNameLine(long hit) const {
    const Line group2 = LineAt(hit + 7, "a layer entry");
    if (!IsCode(group2, "2"))
        RefuseLayout(
            "no group 2 right after a layer entry's LAYER line (handles and subclass "
            "markers of R13 and later drawings are not supported)");
    return LineAt(group2.Next(), "a layer entry's group 2");
}

void DxfRun::FindEntities(long from) {
    const long entities = buf_.FindBytes("ENTITIES", BuildSkipTable("ENTITIES"), from, L_);
    if (entities == 0) RefuseLayout("no ENTITIES section");
    job_.m_lEntitiesPos = entities + 10;
}

void DxfRun::ReplaceTexts(long from) {
    FindEntities(from);
    long search = job_.m_lEntitiesPos;
    for (;;) {
        const long t = buf_.FindBytes("TEXT", job_.tText_, search, L_);
        if (t == 0) break;
        search = t + 4;
        if (!IsCode(LineBefore(t), "0")) continue;
        const Line typeLine = LineAt(t, "an entity type");
        long p = typeLine.Next();
        while (p <= L_) {
            const long codeCr = buf_.FindBytes(kCrLf, job_.tCrLf_, p, L_);
            if (codeCr == 0) break;
            const Line codeLine{p, codeCr};
            // The next record ends the entity: a text without group 1 changes nothing.
            if (IsCode(codeLine, "0")) break;
            const long valueCr = buf_.FindBytes(kCrLf, job_.tCrLf_, codeLine.Next(), L_);
            if (valueCr == 0) break;
            const Line value{codeLine.Next(), valueCr};
            if (IsCode(codeLine, "1")) {
                if (const std::string* repl = job_.FindReplacement(value.Text(buf_))) {
                    Copy(copyPos_, value.start - 1);
                    out_ += *repl;
                    copyPos_ = value.cr;
                }
                break;
            }
            p = value.Next();
        }
    }
    Copy(copyPos_, L_);
}

void DxfRun::Filter() {
    const bool keep = job_.LayerAction == 3;
    out_.reserve(static_cast<std::size_t>(L_) + 1000);
    long cursor = job_.m_lLayerTablePos;
    std::size_t countAt = std::string::npos;
    long kept = 0;
    for (long k = 0; k < job_.m_lLayerEntries; ++k) {
        const long hit = FindLayerEntry(cursor);
        const Line zeroLine = LineBefore(hit);
        const Line nameLine = LayerNameLine(hit);
        const std::string name = m44::UCase(nameLine.Text(buf_));
        long p = nameLine.Next();
        bool hasColour = false;
        long next = 0;
        while (next == 0) {
            const Line codeLine = LineAt(p, "a layer entry's groups");
            if (p > job_.m_lLayerTableEnd) RefuseLayout("the LAYER table ends inside an entry");
            if (IsCode(codeLine, "0")) {
                next = p;
                break;
            }
            const Line value = LineAt(codeLine.Next(), "a group code");
            if (!hasColour && IsCode(codeLine, "62")) {
                hasColour = true;
                if (const std::int16_t* c = ListColour(name)) OverwriteColour(value, *c);
            }
            p = value.Next();
        }
        if (!hasColour)
            RefuseLayout("layer entry " + std::string(nameLine.Text(buf_)) + " has no group 62");
        if (k == 0) {
            Copy(1, countLineStart_ - 1);
            countAt = out_.size();
            if (zeroLine.start < countLineCr_ + 2)
                RefuseLayout("the first layer entry does not follow the LAYER table's count");
        }
        if (IsListed(name) == keep) {
            Copy(zeroLine.start, next - 1);
            ++kept;
        }
        cursor = nameLine.cr;
    }
    const Line endtabZero = LineBefore(job_.m_lLayerTableEnd);
    if (countAt == std::string::npos) {
        // No entries: the table head is copied as it is up to its count.
        Copy(1, countLineStart_ - 1);
        countAt = out_.size();
    }
    // The count line tells how many entries the table now holds.
    out_.insert(countAt, std::to_string(kept) + "\r\n");

    FindEntities(endtabZero.start);
    Copy(endtabZero.start, job_.m_lEntitiesPos - 1);

    long record = NextRecord(job_.m_lEntitiesPos, 0);
    if (record == 0) RefuseLayout("the ENTITIES section holds no record");
    for (;;) {
        const Line zero = LineAt(record, "an entity");
        const Line type = LineAt(zero.Next(), "an entity's group 0");
        if (type.Text(buf_) == "ENDSEC") break;
        std::string_view layer;
        bool hasLayer = false, hasColour = false;
        long p = type.Next();
        long next = 0;
        long textValueStart = 0, textValueCr = 0;
        while (true) {
            const long codeCr = buf_.FindBytes(kCrLf, job_.tCrLf_, p, L_);
            if (codeCr == 0) RefuseLayout("the ENTITIES section is not closed by ENDSEC");
            const Line codeLine{p, codeCr};
            if (IsCode(codeLine, "0")) {
                next = p;
                break;
            }
            const Line value = LineAt(codeLine.Next(), "a group code");
            if (!(hasLayer && hasColour)) {
                if (IsCode(codeLine, "8")) {
                    layer = value.Text(buf_);
                    hasLayer = true;
                } else if (IsCode(codeLine, "62")) {
                    hasColour = true;
                    if (const std::int16_t* c = Decide(layer).colour) OverwriteColour(value, *c);
                }
            }
            if (textValueStart == 0 && IsCode(codeLine, "1")) {
                textValueStart = value.start;
                textValueCr = value.cr;
            }
            p = value.Next();
        }
        if (Decide(layer).listed == keep) {
            const std::string* repl = nullptr;
            if (job_.TextCount > 0 && type.Text(buf_) == "TEXT" && textValueStart != 0)
                repl = job_.FindReplacement(buf_.Slice(textValueStart, textValueCr - 1));
            if (repl) {
                Copy(zero.start, textValueStart - 1);
                out_ += *repl;
                Copy(textValueCr, next - 1);
            } else {
                Copy(zero.start, next - 1);
            }
        }
        record = next;
    }
    out_ += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// ---- checks before any work, and the job's entry points ---------------------------

namespace {

// Refuses what is no ASCII DXF drawing, or one cut short, before anything is done.
void CheckDrawing(std::string_view in) {
    if (in.size() > kMaxDrawingBytes)
        RefuseLayout("the drawing is larger than " +
                     std::to_string(kMaxDrawingBytes / (1024 * 1024)) + " MB");
    if (in.substr(0, 18) == "AutoCAD Binary DXF")
        RefuseLayout("binary DXF drawings are not supported");
    // The first group: code 0 (or a 999 comment) on the first line.
    const std::size_t firstEnd = in.find('\n');
    std::string first(in.substr(0, firstEnd == std::string_view::npos ? in.size() : firstEnd));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    first = m44::Trim(first);
    if (first != "0" && first != "999") RefuseLayout("the file is no ASCII DXF drawing");
    // The last group: code 0 and EOF, followed only by line ends (and an old end-of-file mark).
    std::size_t end = in.size();
    while (end > 0 && (in[end - 1] == '\r' || in[end - 1] == '\n' || in[end - 1] == ' ' ||
                       in[end - 1] == '\x1a'))
        --end;
    const std::string_view body = in.substr(0, end);
    const std::size_t lastStart = body.rfind('\n');
    const std::string last =
        m44::Trim(body.substr(lastStart == std::string_view::npos ? 0 : lastStart + 1));
    bool ok = last == "EOF" && lastStart != std::string_view::npos;
    if (ok) {
        std::string_view before = body.substr(0, lastStart);
        if (!before.empty() && before.back() == '\r') before.remove_suffix(1);
        const std::size_t prevStart = before.rfind('\n');
        ok = m44::Trim(before.substr(prevStart == std::string_view::npos ? 0 : prevStart + 1)) ==
             "0";
    }
    if (!ok) RefuseLayout("the drawing does not end with the EOF group (cut short)");
}

// The rewrite finds lines by CR LF only.
void CheckLineEnds(std::string_view in) {
    const char* const begin = in.data();
    const char* const end = begin + in.size();
    for (const char* p = begin; p < end; ++p) {
        const char c = *p;
        if (c != '\r' && c != '\n') continue;
        if (c == '\r' && p + 1 < end && p[1] == '\n') {
            ++p;
            continue;
        }
        RefuseLayout("line ends are not CR LF at byte " + std::to_string(p - begin + 1));
    }
}

}  // namespace

std::string CDxf::RewriteDrawing(std::string_view input) {
    CheckDrawing(input);
    if (LayerCount == 0 && TextCount == 0) return std::string(input);
    if (LayerAction < 1 || LayerAction > 4)
        m44::Raise(m44::errInvalidProcCall,
                   "LayerAction " + std::to_string(LayerAction) + " is not 1 to 4", "CDxf");
    CheckLineEnds(input);
    if (LayerAction == 1 || LayerAction == 2) return DxfRun(*this, input, nullptr).Run();
    std::string buffer(input);  // the filtering run recolours kept records in place
    return DxfRun(*this, buffer, &buffer).Run();
}

void CDxf::MakeNewDXF() {
    if (!DxfConfigFile.empty()) {
        std::string bytes;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(DxfConfigFile, ec))
            m44::Raise(m44::errFileNotFound,
                       "Change-configuration file " + DxfConfigFile + " not found", "CDxf");
        if (profile::ReadWholeFile(DxfConfigFile, bytes))
            m44::Raise(m44::errPermissionDenied,
                       "Change-configuration file " + DxfConfigFile + " cannot be read", "CDxf");
        ReadChangeConfig(bytes);
    }
    if (m44::Trim(DxfInputFile).empty() || m44::Trim(DxfOutputFile).empty()) return;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(DxfInputFile, ec))
        m44::Raise(m44::errFileNotFound, "Drawing " + DxfInputFile + " not found", "CDxf");
    const auto size = std::filesystem::file_size(DxfInputFile, ec);
    if (!ec && size > kMaxDrawingBytes)
        RefuseLayout("the drawing is larger than " +
                     std::to_string(kMaxDrawingBytes / (1024 * 1024)) + " MB");
    std::string input;
    if (profile::ReadWholeFile(DxfInputFile, input))
        m44::Raise(m44::errPermissionDenied, "Drawing " + DxfInputFile + " cannot be read", "CDxf");
    const std::string output = RewriteDrawing(input);
    // Written beside the output and renamed over it only when complete: a failure keeps
    // the older output, and an output naming the input replaces it only at the end.
    if (const std::error_code wec = profile::WriteFileAtomically(DxfOutputFile, output))
        m44::Raise(wec == std::errc::no_such_file_or_directory ? m44::errPathNotFound
                                                               : m44::errPermissionDenied,
                   "Drawing " + DxfOutputFile + " cannot be written: " + wec.message(), "CDxf");
}

}  // namespace m44::drawing
