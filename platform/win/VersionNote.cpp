// Finds the version note in an ELF file by its section name and reads its four numbers.
#include "platform/win/VersionNote.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <limits>

namespace m44::win {
namespace {

using Reader = std::function<std::optional<std::string>(std::uint64_t, std::uint64_t)>;

// Limits that keep a hostile header from making us read or loop without end.
constexpr std::uint64_t kMaxSections = 65535;
constexpr std::uint64_t kMaxSectionNames = 1 << 20;  // bytes of the section name table
constexpr std::uint64_t kMaxNoteSection = 1 << 16;

struct Elf {
    bool is64 = false;
    bool little = true;
};

std::uint64_t Get(const std::string& b, size_t at, int width, bool little) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) {
        const auto byte = static_cast<unsigned char>(b[at + (little ? i : width - 1 - i)]);
        v |= static_cast<std::uint64_t>(byte) << (8 * i);
    }
    return v;
}

struct Section {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

std::optional<Section> ReadSection(const Reader& read, const Elf& e, std::uint64_t tableOffset,
                                   std::uint64_t entrySize, std::uint64_t index) {
    if (index > (std::numeric_limits<std::uint64_t>::max() - tableOffset) / entrySize)
        return std::nullopt;
    auto b = read(tableOffset + index * entrySize, entrySize);
    if (!b || b->size() < entrySize) return std::nullopt;
    Section s;
    s.name = static_cast<std::uint32_t>(Get(*b, 0, 4, e.little));
    s.type = static_cast<std::uint32_t>(Get(*b, 4, 4, e.little));
    if (e.is64) {
        s.offset = Get(*b, 24, 8, e.little);
        s.size = Get(*b, 32, 8, e.little);
    } else {
        s.offset = Get(*b, 16, 4, e.little);
        s.size = Get(*b, 20, 4, e.little);
    }
    return s;
}

// The version of the first note in `bytes` with our owner name and type.
std::string VersionFromNotes(const std::string& bytes, bool little) {
    size_t at = 0;
    auto align4 = [](std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; };
    while (bytes.size() - at >= 12) {
        const std::uint64_t namesz = Get(bytes, at, 4, little);
        const std::uint64_t descsz = Get(bytes, at + 4, 4, little);
        const std::uint64_t type = Get(bytes, at + 8, 4, little);
        const std::uint64_t rest = bytes.size() - at - 12;
        if (align4(namesz) > rest || align4(descsz) > rest - align4(namesz)) return {};
        const size_t nameAt = at + 12;
        const size_t descAt = nameAt + align4(namesz);
        if (type == kVersionNoteType && namesz == sizeof(kVersionNoteName) &&
            std::memcmp(bytes.data() + nameAt, kVersionNoteName, sizeof(kVersionNoteName)) == 0 &&
            descsz == 16) {
            std::string text;
            for (int i = 0; i < 4; ++i) {
                if (i) text += '.';
                text += std::to_string(Get(bytes, descAt + 4 * i, 4, little));
            }
            return text;
        }
        at = descAt + align4(descsz);
    }
    return {};
}

}  // namespace

std::string ParseElfVersionNote(const Reader& read) {
    auto ident = read(0, 16);
    if (!ident || ident->size() < 16 ||
        ident->compare(0, 4,
                       "\x7f"
                       "ELF") != 0)
        return {};
    Elf e;
    const int cls = static_cast<unsigned char>((*ident)[4]);
    const int data = static_cast<unsigned char>((*ident)[5]);
    if ((cls != 1 && cls != 2) || (data != 1 && data != 2)) return {};
    e.is64 = cls == 2;
    e.little = data == 1;
    const std::uint64_t headerSize = e.is64 ? 64 : 52;
    auto h = read(0, headerSize);
    if (!h || h->size() < headerSize) return {};
    std::uint64_t shoff, shentsize, shnum, shstrndx;
    if (e.is64) {
        shoff = Get(*h, 40, 8, e.little);
        shentsize = Get(*h, 58, 2, e.little);
        shnum = Get(*h, 60, 2, e.little);
        shstrndx = Get(*h, 62, 2, e.little);
    } else {
        shoff = Get(*h, 32, 4, e.little);
        shentsize = Get(*h, 46, 2, e.little);
        shnum = Get(*h, 48, 2, e.little);
        shstrndx = Get(*h, 50, 2, e.little);
    }
    const std::uint64_t minEntry = e.is64 ? 64 : 40;
    if (shoff == 0 || shentsize < minEntry || shnum == 0 || shnum > kMaxSections ||
        shstrndx >= shnum)
        return {};
    auto names = ReadSection(read, e, shoff, shentsize, shstrndx);
    if (!names || names->size > kMaxSectionNames) return {};
    auto table = read(names->offset, names->size);
    if (!table || table->size() < names->size) return {};
    const std::string wanted(kVersionNoteSection);
    for (std::uint64_t i = 0; i < shnum; ++i) {
        auto s = ReadSection(read, e, shoff, shentsize, i);
        if (!s) return {};
        if (s->name >= table->size()) continue;
        const char* n = table->data() + s->name;
        const size_t maxLen = table->size() - s->name;
        if (strnlen(n, maxLen) != wanted.size() ||
            wanted.compare(0, wanted.size(), n, wanted.size()))
            continue;
        if (s->size > kMaxNoteSection) return {};
        auto bytes = read(s->offset, s->size);
        if (!bytes || bytes->size() < s->size) return {};
        std::string v = VersionFromNotes(*bytes, e.little);
        if (!v.empty()) return v;
    }
    return {};
}

std::string ParseElfVersionNoteBytes(std::string_view bytes) {
    return ParseElfVersionNote(
        [bytes](std::uint64_t off, std::uint64_t len) -> std::optional<std::string> {
            if (off > bytes.size() || len > bytes.size() - off) return std::nullopt;
            return std::string(bytes.substr(off, len));
        });
}

std::string ReadFileVersionNote(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string v = ParseElfVersionNote(
        [fd](std::uint64_t off, std::uint64_t len) -> std::optional<std::string> {
            if (off > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return {};
            std::string b(len, '\0');
            size_t got = 0;
            while (got < len) {
                const ssize_t n = ::pread(fd, b.data() + got, len - got, off + got);
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            if (got < len) return std::nullopt;
            return b;
        });
    ::close(fd);
    return v;
}

bool IsElfFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char magic[4] = {};
    const bool elf = ::pread(fd, magic, 4, 0) == 4 && std::memcmp(magic,
                                                                  "\x7f"
                                                                  "ELF",
                                                                  4) == 0;
    ::close(fd);
    return elf;
}

}  // namespace m44::win
