// System and file information for the verifier, from Linux's own sources.
#include "tools/verifier/SysInfo.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/utsname.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/runtime/Strings.h"
#include "platform/win/VersionNote.h"

namespace m44::tools::verifier {
namespace {

// os-release is a few hundred bytes; anything past 64 KiB is not read.
std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buf[4096];
    while (in && text.size() < 65536) {
        in.read(buf, sizeof buf);
        text.append(buf, static_cast<size_t>(in.gcount()));
    }
    return text;
}

}  // namespace

std::string OsReleaseName(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, 5) != "NAME=") continue;
        std::string_view v = line.substr(5);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        std::string out;
        for (char c : v)
            if (static_cast<unsigned char>(c) >= 32) out += c;
        return out;
    }
    return {};
}

std::string OSDescriptionFrom(std::string_view osReleaseText, std::string_view kernelRelease) {
    std::string name = OsReleaseName(osReleaseText);
    if (name.empty()) name = std::string(kernelRelease);
    if (name.empty()) return "Unknown";
    return "Linux " + name;
}

std::string GetOSDescription() {
    std::string text = ReadText("/etc/os-release");
    if (text.empty()) text = ReadText("/usr/lib/os-release");
    utsname u{};
    std::string kernel = ::uname(&u) == 0 ? u.release : "";
    return OSDescriptionFrom(text, kernel);
}

std::string GetFileVersion(const std::string& path) {
    if (path.empty()) return {};
    return win::ReadFileVersionNote(path);
}

std::string GetModulePath(std::string_view name) {
    struct Search {
        std::string_view name;
        std::string found;
    } search{name, {}};
    if (name.empty()) return {};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            if (!info->dlpi_name || !*info->dlpi_name) return 0;  // the program itself
            std::string_view path(info->dlpi_name);
            const size_t slash = path.rfind('/');
            const std::string_view base =
                slash == std::string_view::npos ? path : path.substr(slash + 1);
            if (TextEquals(base, s->name)) {
                s->found = std::string(path);
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

std::string SystemErrorText(int code) {
    if (code == 0) return {};
    return std::strerror(code);
}

std::string Tokenizer::NextToken(std::string_view text, std::string_view delimiter) {
    const std::string trimmed = Trim(text);
    if (!trimmed.empty()) rest_ = trimmed;
    const std::string delim = Trim(delimiter);
    std::string token;
    const size_t at = delim.empty() ? std::string::npos : rest_.find(delim);
    if (at == std::string::npos) {
        token = std::move(rest_);
        rest_.clear();
    } else {
        token = rest_.substr(0, at);
        rest_ = rest_.substr(at + delim.size());
    }
    size_t b = 0;
    while (b < token.size() && (token[b] == '\'' || token[b] == '"')) ++b;
    token.erase(0, b);
    while (!token.empty() && (token.back() == '\'' || token.back() == '"')) token.pop_back();
    while (!token.empty() && static_cast<unsigned char>(token.back()) < 32) token.pop_back();
    return token;
}

}  // namespace m44::tools::verifier
