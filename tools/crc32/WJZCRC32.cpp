// CRC-32 of a whole file: the library WJZCRC32, exported with C linkage.
#include "tools/crc32/WJZCRC32.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/win/VersionNote.h"

M44_VERSION_NOTE(1, 0, 0, 1);

namespace {

// Entry i is the register after eight reflected shift steps of i (polynomial 0xEDB88320),
// computed by the compiler, so the library holds it as a constant.
struct Table {
    std::uint32_t v[256];
    constexpr Table() : v() {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i;
            for (int k = 0; k < 8; ++k) r = (r & 1u) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
            v[i] = r;
        }
    }
};
constexpr Table kTable;
static_assert(kTable.v[1] == 0x77073096u && kTable.v[255] == 0x2D02EF8Du);

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t CRC32File(const char* path,
                                                                         std::int32_t* crc,
                                                                         std::int32_t* count) {
    *count = 0;
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return -1;
    // A folder opens for reading on Linux but is no file: it is refused like any path that
    // cannot be opened, so the caller's CRC stays as it was.
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return -1;
    }
    std::uint32_t reg = 0xFFFFFFFFu;
    std::uint32_t n = 0;  // wraps past 2 GiB, where the signed count has no meaning
    unsigned char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < got; ++i) reg = kTable.v[(reg ^ buf[i]) & 0xFFu] ^ (reg >> 8);
        n += static_cast<std::uint32_t>(got);
    }
    *count = std::ferror(f) ? -1 : static_cast<std::int32_t>(n);
    std::fclose(f);
    *crc = static_cast<std::int32_t>(reg ^ 0xFFFFFFFFu);
    return 0;
}
