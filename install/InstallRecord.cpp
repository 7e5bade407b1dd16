// The installation's record of the files it built.
#include "install/InstallRecord.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace m44::install {

namespace {

constexpr std::string_view kHeading = "M44 installation record 1";
constexpr std::int64_t kNanos = 1000000000;

// A path below the root: plain parts joined by '/', printable, nothing leading out.
bool IsRecordPath(std::string_view path) {
    if (path.empty() || path.size() > 4096 || path.front() == '/' || path.back() == '/')
        return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F) return false;
    for (size_t at = 0; at <= path.size();) {
        const size_t slash = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, slash - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = slash + 1;
    }
    return true;
}

// Takes one number and the space after it from the front of `line`.
template <class T>
bool TakeNumber(std::string_view& line, T& value) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0) return false;
    const std::string_view digits = line.substr(0, space);
    if (digits.front() == '+') return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    line.remove_prefix(space + 1);
    return true;
}

}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> BirthOf(const std::string& path) {
    struct statx stx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_BTIME, &stx) != 0 ||
        !(stx.stx_mask & STATX_BTIME) || !S_ISREG(stx.stx_mode))
        return std::nullopt;
    return std::pair<std::int64_t, std::int64_t>{stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec};
}

std::string InstallRecordText(const InstallRecord& record) {
    std::string text(kHeading);
    text += '\n';
    for (const auto& [path, f] : record.built) {
        const win::FileStamp& s = f.stamp;
        text += std::to_string(s.device) + ' ' + std::to_string(s.inode) + ' ' +
                std::to_string(s.size) + ' ' + std::to_string(s.mtimeSec) + ' ' +
                std::to_string(s.mtimeNsec) + ' ' + std::to_string(f.bornSec) + ' ' +
                std::to_string(f.bornNsec) + ' ' + path + '\n';
    }
    return text;
}

bool ParseInstallRecord(std::string_view text, InstallRecord& out) {
    out = InstallRecord();
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        // A record cut short is no record: its last line would prove a file it may not name.
        if (nl == std::string_view::npos) return false;
        lines.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    if (lines.empty() || lines.front() != kHeading) return false;
    InstallRecord record;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        BuiltFile f;
        win::FileStamp& s = f.stamp;
        if (!TakeNumber(line, s.device) || !TakeNumber(line, s.inode) ||
            !TakeNumber(line, s.size) || !TakeNumber(line, s.mtimeSec) ||
            !TakeNumber(line, s.mtimeNsec) || !TakeNumber(line, f.bornSec) ||
            !TakeNumber(line, f.bornNsec) || s.size < 0 || s.mtimeNsec < 0 ||
            s.mtimeNsec >= kNanos || f.bornNsec < 0 || f.bornNsec >= kNanos ||
            !IsRecordPath(line) || !record.built.emplace(std::string(line), f).second)
            return false;
    }
    out = std::move(record);
    return true;
}

}  // namespace m44::install
