// Path texts: Windows paths made native, joining helpers, lookups without regard to case.
#include "platform/win/WinPath.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/Wildcard.h"

namespace m44::win {
namespace {

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// Splits on '/' and resolves "." and ".." lexically; ".." never climbs above the start.
std::vector<std::string> NormalComponents(std::string_view rest, bool keepLeadingDotDot) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = rest.find('/', i);
        if (j == std::string_view::npos) j = rest.size();
        std::string_view c = rest.substr(i, j - i);
        if (c.empty() || c == ".") {
        } else if (c == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (keepLeadingDotDot) {
                parts.emplace_back("..");
            }
        } else {
            parts.emplace_back(c);
        }
        i = j + 1;
    }
    return parts;
}

std::string JoinUnder(std::string root, const std::vector<std::string>& parts, size_t from) {
    for (size_t k = from; k < parts.size(); ++k) root = CombinePath(root, parts[k]);
    return root;
}

bool Exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

}  // namespace

std::string InstallRoot() {
    std::string root = EnvOrEmpty("M44K_ROOT");
    if (!root.empty()) return RemoveSeparator(root);
    return CombinePath(HomeFolder(), "M44-K");
}

std::string DriveRoot(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    if (letter < 'A' || letter > 'Z') return {};
    std::string var = "M44K_DRIVE_";
    var += letter;
    std::string mapped = EnvOrEmpty(var.c_str());
    if (!mapped.empty()) return RemoveSeparator(mapped);
    if (letter == 'C') return RemoveSeparator(HomeFolder());
    return {};
}

bool IsWindowsPath(std::string_view text) noexcept {
    text = TrimSet(text, kBlanksAndTabs);
    if (text.find('\\') != std::string_view::npos) return true;
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

std::string ToNativePath(std::string_view text) {
    text = TrimSet(text, kBlanksAndTabs);
    if (!IsWindowsPath(text)) return ResolveNoCase(text);

    std::string s(text);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    if (s.size() >= 2 && s[0] == '/' && s[1] == '/') {
        Raise(errPathNotFound, {}, "ToNativePath");  // network share: no mapping here
    }
    char drive = 0;
    std::string_view rest = s;
    if (s.size() >= 2 && s[1] == ':') {
        drive = s[0];
        rest = rest.substr(2);
    } else if (!s.empty() && s[0] == '/') {
        drive = 'C';  // root of the current drive; C: is the only drive we run on
    }
    if (drive == 0) {
        // A relative Windows path: relative to the current folder, as written.
        std::vector<std::string> parts = NormalComponents(rest, true);
        std::string out;
        for (const auto& p : parts) out = out.empty() ? p : CombinePath(out, p);
        return ResolveNoCase(out.empty() ? "." : out);
    }
    std::vector<std::string> parts = NormalComponents(rest, false);
    std::string native;
    if (!parts.empty() && TextEquals(parts[0], "M44-K")) {
        native = JoinUnder(InstallRoot(), parts, 1);
    } else {
        std::string root = DriveRoot(drive);
        if (root.empty()) Raise(errPathNotFound, {}, "ToNativePath");
        native = JoinUnder(root, parts, 0);
    }
    // A folder written with its trailing backslash keeps a trailing slash.
    if (s.back() == '/') native = AddSeparator(native);
    return ResolveNoCase(native);
}

std::string ResolveNoCase(std::string_view nativePath) {
    std::string path(nativePath);
    if (path.empty() || Exists(path)) return path;
    bool absolute = path[0] == '/';
    std::string out = absolute ? "/" : "";
    size_t i = absolute ? 1 : 0;
    bool missing = false;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string comp = path.substr(i, j - i);
        if (!comp.empty()) {
            std::string folder = out.empty() ? "." : out;
            if (!missing && comp != "." && comp != ".." && !Exists(CombinePath(folder, comp))) {
                if (auto real = FindFileNoCase(folder, comp)) {
                    comp = *real;
                } else {
                    missing = true;
                }
            }
            out = out.empty() ? comp : (out == "/" ? "/" + comp : out + "/" + comp);
        }
        i = j + 1;
    }
    if (path.size() > 1 && path.back() == '/') out = AddSeparator(out);
    return out;
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::string base = folder.empty() ? "." : folder;
    if (Exists(CombinePath(base, name))) return std::string(name);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(base.c_str()), closedir);
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* e = readdir(dir.get())) {
        std::string_view n = e->d_name;
        if (TextEquals(n, name) && (!best || n < *best)) best = std::string(n);
    }
    return best;
}

std::string CombinePath(std::string_view folder, std::string_view part) {
    while (!part.empty() && part.front() == '/') part.remove_prefix(1);
    if (folder.empty()) return std::string(part);
    std::string out(folder);
    if (part.empty()) return out;
    if (out.back() != '/') out += '/';
    out += part;
    return out;
}

std::string AddSeparator(std::string_view path) {
    if (path.empty()) return {};
    std::string out(path);
    if (out.back() != '/') out += '/';
    return out;
}

std::string RemoveSeparator(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::string LastComponent(std::string_view path) {
    std::string p = RemoveSeparator(path);
    if (p == "/") return p;
    size_t k = p.rfind('/');
    return k == std::string::npos ? p : p.substr(k + 1);
}

std::string ParentFolder(std::string_view path) {
    std::string p = RemoveSeparator(path);
    if (p == "/") return {};
    size_t k = p.rfind('/');
    if (k == std::string::npos) return {};
    if (k == 0) return "/";
    return p.substr(0, k);
}

}  // namespace m44::win
