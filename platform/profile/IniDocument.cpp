// Parsing, querying and editing an INI file held line by line.
#include "platform/profile/IniDocument.h"

#include "platform/profile/ValueCodec.h"
#include "platform/runtime/Strings.h"

namespace m44::profile {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

bool IsValidSectionName(std::string_view name) {
    const auto t = TrimSet(name, kBlanksAndTabs);
    return !t.empty() && t.size() == name.size() && !HasLineBreakOrNul(name) &&
           name.find(']') == std::string_view::npos;
}

bool IsValidKeyName(std::string_view name) {
    const auto t = TrimSet(name, kBlanksAndTabs);
    return !t.empty() && t.size() == name.size() && !HasLineBreakOrNul(name) &&
           name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';';
}

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument doc;
    if (bytes.starts_with(kUtf8Bom)) {
        doc.bom_ = kUtf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    const auto firstBreak = bytes.find_first_of("\r\n");
    if (firstBreak != std::string_view::npos) {
        if (bytes[firstBreak] == '\n')
            doc.eol_ = "\n";
        else if (firstBreak + 1 < bytes.size() && bytes[firstBreak + 1] == '\n')
            doc.eol_ = "\r\n";
        else
            doc.eol_ = "\r";
    }
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        auto brk = bytes.find_first_of("\r\n", pos);
        if (brk == std::string_view::npos) brk = bytes.size();
        Line line;
        line.text = std::string(bytes.substr(pos, brk - pos));
        const auto t = TrimSet(line.text, kBlanksAndTabs);
        if (!t.empty() && t.front() == '[') {
            line.kind = Kind::Section;
            auto close = t.find(']');
            line.name = std::string(TrimSet(
                t.substr(1, close == std::string_view::npos ? t.npos : close - 1), kBlanksAndTabs));
        } else if (!t.empty() && t.front() != ';') {
            const auto eq = t.find('=');
            if (eq != std::string_view::npos) {
                line.kind = Kind::Key;
                line.name = std::string(TrimSet(t.substr(0, eq), kBlanksAndTabs));
                line.value = std::string(TrimSet(t.substr(eq + 1), kBlanksAndTabs));
            }
        }
        doc.lines_.push_back(std::move(line));
        // "\r\n" is one line end, and so are a lone "\r" and a lone "\n".
        pos = brk;
        if (pos < bytes.size())
            pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
    }
    return doc;
}

std::string IniDocument::Serialize() const {
    std::string out = bom_;
    for (const auto& l : lines_) {
        out += l.text;
        out += eol_;
    }
    return out;
}

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const {
    const auto want = TrimSet(section, kBlanksAndTabs);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section || !TextEquals(lines_[i].name, want)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const auto& l : lines_)
        if (l.kind == Kind::Section) names.push_back(l.name);
    return names;
}

bool IniDocument::HasSection(std::string_view section) const {
    return FindSection(section).has_value();
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (auto r = FindSection(section))
        for (std::size_t i = r->header + 1; i < r->end; ++i)
            if (lines_[i].kind == Kind::Key) names.push_back(lines_[i].name);
    return names;
}

std::vector<ProfileEntry> IniDocument::Section(std::string_view section) const {
    std::vector<ProfileEntry> entries;
    if (auto r = FindSection(section))
        for (std::size_t i = r->header + 1; i < r->end; ++i)
            if (lines_[i].kind == Kind::Key)
                entries.push_back({lines_[i].name, DecodeProfileValue(lines_[i].value)});
    return entries;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    const auto r = FindSection(section);
    if (!r) return std::nullopt;
    const auto want = TrimSet(key, kBlanksAndTabs);
    for (std::size_t i = r->header + 1; i < r->end; ++i)
        if (lines_[i].kind == Kind::Key && TextEquals(lines_[i].name, want))
            return DecodeProfileValue(lines_[i].value);
    return std::nullopt;
}

IniDocument::Line IniDocument::MakeKeyLine(std::string_view key, std::string_view value) {
    Line l;
    l.kind = Kind::Key;
    l.name = std::string(key);
    // Blanks around a value do not survive a read, so none are written.
    l.value = EncodeProfileValue(TrimSet(value, kBlanksAndTabs));
    l.text = l.name + "=" + l.value;
    return l;
}

std::size_t IniDocument::LastKeyOrHeader(const Range& r) const {
    std::size_t last = r.header;
    for (std::size_t i = r.header + 1; i < r.end; ++i)
        if (lines_[i].kind == Kind::Key) last = i;
    return last;
}

std::size_t IniDocument::AppendSection(std::string_view section) {
    if (!lines_.empty() && !TrimSet(lines_.back().text, kBlanksAndTabs).empty())
        lines_.push_back(Line{});
    Line h;
    h.kind = Kind::Section;
    h.name = std::string(section);
    h.text = "[" + h.name + "]";
    lines_.push_back(std::move(h));
    return lines_.size() - 1;
}

std::error_code IniDocument::Set(std::string_view section, std::string_view key,
                                 std::string_view value) {
    if (!IsValidSectionName(TrimSet(section, kBlanksAndTabs)) ||
        !IsValidKeyName(TrimSet(key, kBlanksAndTabs)))
        return std::make_error_code(std::errc::invalid_argument);
    section = TrimSet(section, kBlanksAndTabs);
    key = TrimSet(key, kBlanksAndTabs);
    auto r = FindSection(section);
    if (!r) {
        AppendSection(section);
        lines_.push_back(MakeKeyLine(key, value));
        return {};
    }
    for (std::size_t i = r->header + 1; i < r->end; ++i) {
        if (lines_[i].kind == Kind::Key && TextEquals(lines_[i].name, key)) {
            lines_[i] = MakeKeyLine(lines_[i].name, value);  // keeps the key's own spelling
            return {};
        }
    }
    const auto at = LastKeyOrHeader(*r) + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), MakeKeyLine(key, value));
    return {};
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    const auto r = FindSection(section);
    if (!r) return false;
    const auto want = TrimSet(key, kBlanksAndTabs);
    bool removed = false;
    for (std::size_t i = r->end; i-- > r->header + 1;) {
        if (lines_[i].kind == Kind::Key && TextEquals(lines_[i].name, want)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

bool IniDocument::DeleteSection(std::string_view section) {
    const auto r = FindSection(section);
    if (!r) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(r->end));
    return true;
}

std::error_code IniDocument::ReplaceSection(std::string_view section,
                                            const std::vector<ProfileEntry>& entries) {
    if (!IsValidSectionName(TrimSet(section, kBlanksAndTabs)))
        return std::make_error_code(std::errc::invalid_argument);
    for (const auto& e : entries)
        if (!IsValidKeyName(TrimSet(e.key, kBlanksAndTabs)))
            return std::make_error_code(std::errc::invalid_argument);
    section = TrimSet(section, kBlanksAndTabs);
    std::vector<Line> body;
    body.reserve(entries.size());
    for (const auto& e : entries)
        body.push_back(MakeKeyLine(TrimSet(e.key, kBlanksAndTabs), e.value));

    std::size_t at;
    if (auto r = FindSection(section)) {
        // Blank lines that separate this section from the next one stay.
        std::size_t bodyEnd = r->end;
        while (bodyEnd > r->header + 1 && TrimSet(lines_[bodyEnd - 1].text, kBlanksAndTabs).empty())
            --bodyEnd;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r->header + 1),
                     lines_.begin() + static_cast<std::ptrdiff_t>(bodyEnd));
        at = r->header + 1;
    } else {
        at = AppendSection(section) + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), body.begin(), body.end());
    return {};
}

}  // namespace m44::profile
