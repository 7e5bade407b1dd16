// Reading the verifier's file list: sections, selection and key values.
#include "tools/verifier/FileList.h"

#include <cstdio>

#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"

namespace m44::tools::verifier {
namespace {

constexpr size_t kKeyBuffer = 254;  // characters with the terminating NUL

std::string ReadKey(const std::string& section, const char* key, const std::string& listPath) {
    std::string v = profile::GetPrivateProfileString(section, key, "", listPath, kKeyBuffer);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

std::string GroupThousands(unsigned long long n) {
    std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::vector<std::string> ScanSectionTexts(std::string_view bytes) {
    std::vector<std::string> sections;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\r', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (at < bytes.size() && end < bytes.size() && bytes[at] == '\n') ++at;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            sections.emplace_back(line.substr(1, line.size() - 2));
    }
    return sections;
}

ListEntry SplitSection(Tokenizer& tokens, const std::string& sectionText) {
    ListEntry e;
    e.sectionText = sectionText;
    e.name = tokens.NextToken(sectionText, ":");
    e.platformList = tokens.NextToken("", "");
    return e;
}

bool IsSelected(const ListEntry& entry, std::string_view os) {
    if (Trim(entry.platformList).empty()) return true;
    return UCase(entry.platformList).find(UCase(os)) != std::string::npos;
}

std::string GetListCRC(const std::string& s, const std::string& p) { return ReadKey(s, "CRC", p); }
std::string GetListVersion(const std::string& s, const std::string& p) {
    return ReadKey(s, "VERSION", p);
}
std::string GetListCLSID(const std::string& s, const std::string& p) {
    return ReadKey(s, "CLSID", p);
}
std::string GetListCLSIDVer(const std::string& s, const std::string& p) {
    return ReadKey(s, "CLSIDVer", p);
}

std::string GetListSize(const std::string& s, const std::string& p) {
    const std::string v = ReadKey(s, "Size", p);
    const std::string t = Trim(v);
    if (t.empty()) return {};
    if (t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos) return v;
    const unsigned long long n = std::stoull(t);
    if (n > 2147483647ULL) return v;
    return GroupThousands(n);
}

bool CrcMatches(std::string_view expected, std::uint32_t computed) {
    std::string t = Trim(expected);
    if (t.empty() || t.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const size_t first = t.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : t.substr(first);
    if (significant.size() > 8) return false;
    return std::stoul(significant, nullptr, 16) == computed;
}

std::string CrcText(std::uint32_t crc) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", crc);
    return buf;
}

std::string FormatCurrentSize(std::int32_t count) {
    if (count == 0) return {};
    if (count < 0)
        return "-" +
               GroupThousands(static_cast<unsigned long long>(-static_cast<long long>(count)));
    return GroupThousands(static_cast<unsigned long long>(count));
}

}  // namespace m44::tools::verifier
