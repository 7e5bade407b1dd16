// The report document: sections, the insertion point and its formatting state, and the
// section files.
#include "platform/report/ReportDocument.h"

#include <algorithm>

#include "platform/profile/AtomicFile.h"
#include "platform/report/Editor.h"
#include "platform/report/RtfWriter.h"
#include "platform/runtime/Error.h"
#include "platform/win/SafePath.h"

namespace m44::report {

Align AlignOf(long code, Align current) {
    switch (code) {
        case kAlignLeft:
            return Align::Left;
        case kAlignCentre:
            return Align::Centre;
        case kAlignRight:
            return Align::Right;
        default:
            return current;
    }
}

std::string Paragraph::Text() const {
    std::string out;
    for (const auto& seg : segments)
        for (const auto& r : seg.runs) switch (r.kind) {
                case RunKind::Text:
                    out += r.text;
                    break;
                case RunKind::PageNumber:
                    out += "{PAGE}";
                    break;
                case RunKind::PageCount:
                    out += "{NUMPAGES}";
                    break;
                case RunKind::LineBreak:
                    out += "\n";
                    break;
            }
    return out;
}

double TableRow::Width() const {
    double w = 0;
    for (const auto& c : cells) w += c.width;
    return w;
}

double Picture::WidthIn() const { return graph ? graph->WidthIn() : 0; }
double Picture::HeightIn() const { return graph ? graph->HeightIn() : 0; }

std::string ReportSection::Path() const { return win::SafeJoin(folder_, fileName_); }

ReportDocument::ReportDocument() = default;

ReportDocument::~ReportDocument() {
    if (editor_) {
        if (editor_->Document() == this) editor_->AttachDocument(nullptr);
        for (const auto& s : sections_)
            if (editor_->Shown() == s.get()) editor_->Show(nullptr);
    }
}

bool ReportDocument::AttachWindow(EditorWindow* editor, forms::Form* owner) {
    if (!editor) return false;
    if (editor_ && editor_ != editor && editor_->Document() == this)
        editor_->AttachDocument(nullptr);
    editor_ = editor;
    owner_ = owner;
    editor_->AttachDocument(this);
    return true;
}

void ReportDocument::Reset() {
    if (editor_)
        for (const auto& s : sections_)
            if (editor_->Shown() == s.get()) editor_->Show(nullptr);
    sections_.clear();
    current_ = nullptr;
    lineOpen_ = false;
    target_ = Target::Body;
    blockStart_ = 0;
}

ReportSection& ReportDocument::Section(int index) const {
    if (index < 1 || index > Count())
        Raise(errSubscript, "Section " + std::to_string(index) + " does not exist");
    return *sections_[index - 1];
}

ReportSection& ReportDocument::Open(const char* what) {
    if (!current_ || current_->ended_)
        Raise(errObjectVariableNotSet, std::string(what) + ": no section is open");
    return *current_;
}

void ReportDocument::BeginSection(const std::string& fileName, const std::string& folder,
                                  const std::string& title, const std::string& projectName,
                                  const std::string& preparedBy, const std::string& programName,
                                  const std::string& programVersion, long /*flag*/, bool& ok) {
    ok = false;
    auto s = std::make_unique<ReportSection>();
    s->fileName_ = fileName;
    s->folder_ = folder;
    s->title_ = title;
    s->projectName_ = projectName;
    s->preparedBy_ = preparedBy;
    s->programName_ = programName;
    s->programVersion_ = programVersion;
    s->index_ = Count() + 1;
    float m[6] = {1, 1, 1, 1, 0.5f, 0.5f};
    OnSetMargins(m[0], m[1], m[2], m[3], m[4], m[5]);
    for (float v : m)
        if (!(v >= 0 && v < 5)) Raise(errInvalidPropertyValue, "Invalid page margin");
    s->content_.page.margins = {m[0], m[1], m[2], m[3], m[4], m[5]};
    current_ = s.get();
    sections_.push_back(std::move(s));
    lineOpen_ = false;
    target_ = Target::Body;
    blockStart_ = 0;
    ok = true;
    OnBeginDocument();
}

void ReportDocument::EndSection(bool /*flag*/, long /*reserved*/) {
    ReportSection& s = Open("EndSection");
    CloseLine();
    target_ = Target::Body;
    s.ended_ = true;
    WriteFile(s, s.Path(), false);
    OnEndDocument();
}

void ReportDocument::WriteFile(ReportSection& s, const std::string& path, bool durable) const {
    std::string head, body;
    WriteRtf(s, renderer_.get(), head, body);
    std::error_code ec = profile::WriteFileAtomically(
        path, {head, body},
        durable ? profile::Durability::Flushed : profile::Durability::Unflushed);
    if (ec) {
        long number = errPathFileAccess;
        if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system)
            number = errPermissionDenied;
        else if (ec == std::errc::no_such_file_or_directory)
            number = errPathNotFound;
        else if (ec == std::errc::no_space_on_device)
            number = errDiskFull;
        Raise(number, "Cannot write the report file " + path + ": " + ec.message());
    }
    s.written_ = win::StampOfFile(path);
}

void ReportDocument::LoadSection(int index, bool& ok) {
    ok = false;
    if (index < 1 || index > Count()) return;
    current_ = sections_[index - 1].get();
    if (editor_) editor_->Show(current_);
    ok = true;
    OnAfterLoad(current_->FileName());
}

void ReportDocument::SaveSection(int index, long /*reserved*/, bool& ok) {
    ok = false;
    ReportSection& s = Section(index);
    WriteFile(s, s.Path(), true);
    ok = true;
}

bool ReportDocument::PrintSection(long /*reserved*/) {
    return editor_ && editor_->Print2(0, -1, 0, 1, 1);
}

void ReportDocument::SetZoom(int percent) {
    zoom_ = percent;
    if (editor_) editor_->SetZoom(percent);
}

long ReportDocument::Orientation() const {
    return current_ && current_->content_.page.landscape ? 2 : 1;
}

void ReportDocument::SetOrientation(long v) {
    Open("Orientation").content_.page.landscape = v == 2;
}

void ReportDocument::SetFontSize(double v) {
    if (!(v > 0 && v < 1000)) Raise(errInvalidPropertyValue, "Invalid font size");
    format_.size = v;
}

void ReportDocument::ResetFormatting(long& value) {
    format_ = CharFormat{};
    tabs_.clear();
    value = 0;
}

void ReportDocument::Repaginate(bool /*flag*/) {
    if (editor_ && current_ && editor_->Shown() == current_) editor_->Repaginate(1);
}

std::vector<Paragraph>* ReportDocument::TargetParagraphs() {
    switch (target_) {
        case Target::Header:
            return &current_->content_.header;
        case Target::Footer:
            return &current_->content_.footer;
        default:
            return nullptr;
    }
}

void ReportDocument::CloseLine() { lineOpen_ = false; }

Paragraph& ReportDocument::NewParagraph(Align align, long kind, Opt<double> sixth, long flags) {
    Paragraph p;
    p.segments.push_back(Segment{align, {}});
    p.tabs = tabs_;
    p.kind = kind;
    p.sixth = sixth;
    p.flags = flags;
    if (auto* list = TargetParagraphs()) {
        list->push_back(std::move(p));
        return list->back();
    }
    current_->content_.body.push_back(Block{std::move(p)});
    return std::get<Paragraph>(current_->content_.body.back().content);
}

namespace {

Paragraph* LastParagraph(SectionContent& c, bool header, bool footer) {
    if (header) return c.header.empty() ? nullptr : &c.header.back();
    if (footer) return c.footer.empty() ? nullptr : &c.footer.back();
    if (c.body.empty()) return nullptr;
    return std::get_if<Paragraph>(&c.body.back().content);
}

// Splits text at CR LF, LF or CR into runs with line breaks between them.
void AppendText(Segment& seg, const std::string& text, const CharFormat& f) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) seg.runs.push_back(Run{RunKind::Text, text.substr(start, i - start), f});
        if (end) break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        seg.runs.push_back(Run{RunKind::LineBreak, {}, f});
        start = i + 1;
    }
}

}  // namespace

void ReportDocument::AddParagraph(const std::string& text, Opt<std::string> fontName,
                                  Opt<double> size, Opt<long> color, long kind, Opt<double> sixth,
                                  long alignment, long flags, long last) {
    ReportSection& s = Open("AddParagraph");
    CharFormat f = format_;
    if (fontName) f.font = *fontName;
    if (size) {
        if (!(*size > 0 && *size < 1000)) Raise(errInvalidPropertyValue, "Invalid font size");
        f.size = *size;
    }
    if (color) f.color = *color;
    f.bold = kind == 2;
    Paragraph* p = nullptr;
    if (lineOpen_)
        p = LastParagraph(s.content_, target_ == Target::Header, target_ == Target::Footer);
    if (!p) {
        p = &NewParagraph(AlignOf(alignment, Align::Left), kind, sixth, flags);
    } else {
        Align a = AlignOf(alignment, p->segments.back().align);
        if (a != p->segments.back().align) p->segments.push_back(Segment{a, {}});
    }
    AppendText(p->segments.back(), text, f);
    lineOpen_ = last == 0;
}

void ReportDocument::AddDataLine(const std::string& label, const std::string& value,
                                 Opt<std::string> unit, Opt<double> a4, Opt<double> /*a5*/,
                                 Opt<double> /*a6*/, Opt<double> a7, Opt<double> /*a8*/,
                                 Opt<double> /*a9*/, Opt<double> /*a10*/, Opt<double> /*a11*/,
                                 Opt<double> /*a12*/, Opt<double> /*a13*/, Opt<double> a14,
                                 Opt<double> a15, Opt<double> a16, Opt<double> a17,
                                 Opt<double> /*a18*/) {
    Open("AddDataLine");
    CloseLine();
    CharFormat f = format_;
    if (a14) f.color = static_cast<BgrColor>(*a14);
    double at = a7.value_or(4.0);
    if (!(at > 0 && at < 20)) at = 4.0;
    Paragraph& p = NewParagraph(Align::Left, static_cast<long>(a15.value_or(0)), a16,
                                static_cast<long>(a17.value_or(0)));
    p.tabs = {TabStop{at, false}};
    std::string text = label + "\t" + value;
    if (unit && !unit->empty()) text += " " + *unit;
    AppendText(p.segments.back(), text, f);
    (void)a4;
}

void ReportDocument::AddBlankLines(int count) {
    Open("AddBlankLines");
    CloseLine();
    for (int i = 0; i < count; ++i) {
        Paragraph& p = NewParagraph(Align::Left, 0, Missing, 0);
        p.segments.back().runs.push_back(Run{RunKind::Text, {}, format_});
    }
}

void ReportDocument::BeginBlock() {
    ReportSection& s = Open("BeginBlock");
    CloseLine();
    blockStart_ = s.content_.body.size();
}

void ReportDocument::SetBlockFlags(long flags, bool on) {
    ReportSection& s = Open("SetBlockFlags");
    CloseLine();
    auto& body = s.content_.body;
    if (on && blockStart_ < body.size()) {
        if (flags & kBlockKeepTogether) {
            int group = ++keepGroups_;
            for (std::size_t i = blockStart_; i < body.size(); ++i) body[i].keepGroup = group;
        }
        if (flags & kBlockKeepWithNext) body.back().keepWithNext = true;
    }
    blockStart_ = body.size();
}

void ReportDocument::SetTab(long kind, double position, bool /*on*/) {
    double inches = position / kEditorUnitsPerInch;
    std::erase_if(tabs_, [&](const TabStop& t) { return t.position == inches; });
    tabs_.push_back({inches, kind == 1});
    std::sort(tabs_.begin(), tabs_.end(),
              [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
}

void ReportDocument::ClearTabs() { tabs_.clear(); }

void ReportDocument::InsertBreak(long kind) {
    ReportSection& s = Open("InsertBreak");
    if (kind == kBreakPage) {
        CloseLine();
        if (target_ == Target::Body) AppendBlock(Break{BreakKind::Page});
        return;
    }
    if (kind == kBreakLine && lineOpen_) {
        Paragraph* p =
            LastParagraph(s.content_, target_ == Target::Header, target_ == Target::Footer);
        if (p) {
            p->segments.back().runs.push_back(Run{RunKind::LineBreak, {}, format_});
            return;
        }
    }
    // A paragraph break, or a line break with no line open: the next text starts a new
    // line; with nothing open an empty line stands for it.
    if (!lineOpen_) AddBlankLines(1);
    CloseLine();
}

void ReportDocument::ExecCommand(long code, long /*arg*/) {
    ReportSection& s = Open("ExecCommand");
    commandLog_.push_back(code);
    if (code != kCmdPageNumber && code != kCmdPageCount) return;
    Paragraph* p =
        lineOpen_ ? LastParagraph(s.content_, target_ == Target::Header, target_ == Target::Footer)
                  : nullptr;
    if (!p) p = &NewParagraph(Align::Left, 0, Missing, 0);
    p->segments.back().runs.push_back(
        Run{code == kCmdPageNumber ? RunKind::PageNumber : RunKind::PageCount, {}, format_});
    lineOpen_ = true;
}

void ReportDocument::InsertPicture(const StdPicture& picture, const void* nothing, long code,
                                   bool flag) {
    bool ok = false;
    InsertPicture(picture, nothing, code, flag, ok);
}

void ReportDocument::InsertPicture(const StdPicture& picture, const void* /*nothing*/, long code,
                                   bool flag, bool& ok) {
    ok = false;
    Open("InsertPicture");
    if (!picture) Raise(errInvalidPropertyValue, "No picture to insert");
    CloseLine();
    AppendBlock(Picture{picture, code, flag});
    ok = true;
}

std::unique_ptr<ReportGrid> ReportDocument::AddGrid(int rows, int columns) {
    Open("AddGrid");
    return std::make_unique<ReportGrid>(*this, rows, columns);
}

void ReportDocument::AppendTable(Table table) {
    Open("WriteTo");
    CloseLine();
    AppendBlock(std::move(table));
}

void ReportDocument::AppendBlock(BlockContent content) {
    if (target_ != Target::Body)
        Raise(errInvalidProcCall, "Tables, pictures and breaks belong in the body");
    current_->content_.body.push_back(Block{std::move(content)});
}

void ReportDocument::EditHeader(bool on, long /*reserved*/) {
    Open("EditHeader");
    CloseLine();
    target_ = on ? Target::Header : Target::Body;
}

void ReportDocument::EditFooter(bool on, long /*reserved*/) {
    Open("EditFooter");
    CloseLine();
    target_ = on ? Target::Footer : Target::Body;
}

void ReportDocument::SetColumns(int count, double spacingTwips, bool /*on*/) {
    Open("SetColumns");
    if (count < 1 || count > 4) Raise(errInvalidPropertyValue, "Invalid column count");
    CloseLine();
    AppendBlock(Columns{count, spacingTwips});
}

void ReportDocument::ColumnBreak() {
    Open("ColumnBreak");
    CloseLine();
    AppendBlock(Break{BreakKind::Column});
}

double ReportDocument::PageWidth() const {
    if (current_) return current_->content_.page.TextWidth();
    PageSetup p;
    p.margins = {0.5, 1.0, 0.5, 0.5, 0.25, 0.25};
    return p.TextWidth();
}

void ReportDocument::GetPageWidth(double& width) const { width = PageWidth(); }

}  // namespace m44::report
