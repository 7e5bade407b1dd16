// A SQLite file's B-trees read from its bytes (the file format's own layout: the header, the
// four kinds of B-tree page, the cells' varints and their overflow chains).
#include "platform/db/FilePages.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/detail/Connection.h"

namespace m44::db {

namespace {

std::uint32_t Big(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

// A varint of the format at `p`, no further than `end`: its value and its length, 0 when it
// runs past `end`.
int LongVarint(const unsigned char* p, const unsigned char* end, std::uint64_t& v) {
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end) return 0;
        if (i == 8) {
            v = v << 8 | p[i];
            return 9;
        }
        v = v << 7 | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) return i + 1;
    }
    return 0;
}

// Most of a page's varints (its cells' sizes, small row numbers) are of one byte.
inline int Varint(const unsigned char* p, const unsigned char* end, std::uint64_t& v) {
    if (p < end && !(*p & 0x80)) {
        v = *p;
        return 1;
    }
    return LongVarint(p, end, v);
}

constexpr unsigned char kIndexInterior = 2, kTableInterior = 5, kIndexLeaf = 10, kTableLeaf = 13;

}  // namespace

FileBytes MainFileBytes(Database& db) {
    sqlite3* h = detail::DatabaseAccess::Of(db)->Handle();
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return {};
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < 100 || size > 0x7fffffff)
        return {};
    FileBytes bytes{std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)),
                    static_cast<std::size_t>(size)};
    // One read of the whole file: SQLite's handle reads at an offset, without moving a
    // position another reader depends on.
    if (file->pMethods->xRead(file, bytes.data.get(), static_cast<int>(size), 0) != SQLITE_OK)
        return {};
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data.get());
    if (head[18] != 1 || head[19] != 1) return {};  // 2: a write-ahead log
    return bytes;
}

FilePages::FilePages(std::string_view file) : file_(file) {
    if (file.size() < 100 || std::memcmp(file.data(), "SQLite format 3", 16) != 0) return;
    const auto* head = reinterpret_cast<const unsigned char*>(file.data());
    std::uint32_t size = Big(head + 16, 2);
    if (size == 1) size = 65536;
    if (size < 512 || (size & (size - 1)) != 0 || head[18] != 1 || head[19] != 1) return;
    if (file.size() % size != 0 || size <= head[20] || size - head[20] < 480) return;
    std::uint64_t pages = file.size() / size;
    // The header's page count stands for the file's when it was written with it; pages
    // beyond it are not the database's.
    const std::uint32_t counted = Big(head + 28, 4);
    if (counted != 0 && Big(head + 24, 4) == Big(head + 92, 4) && counted < pages) pages = counted;
    if (pages > 0xffffffffu) return;
    pageSize_ = size;
    usable_ = size - head[20];
    pages_ = static_cast<std::uint32_t>(pages);
    seen_.assign(pages_ + 1, false);
}

std::string FilePages::Layout() const {
    std::string out;
    if (!Sound()) return out;
    out.append(file_.data() + 16, 2);  // page size
    out.append(file_.data() + 20, 1);  // reserved bytes
    out.append(file_.data() + 44, 4);  // schema format
    out.append(file_.data() + 56, 4);  // text encoding
    return out;
}

bool FilePages::IsTableTree(std::uint32_t root) const {
    if (root < 2 || root > pages_) return false;
    const unsigned char kind = static_cast<unsigned char>(Page(root)[0]);
    return kind == kTableInterior || kind == kTableLeaf;
}

bool FilePages::IsIndexTree(std::uint32_t root) const {
    if (root < 2 || root > pages_) return false;
    const unsigned char kind = static_cast<unsigned char>(Page(root)[0]);
    return kind == kIndexInterior || kind == kIndexLeaf;
}

bool WholeNumberRecord(std::string_view record, std::vector<std::int64_t>& out) {
    const auto* at = reinterpret_cast<const unsigned char*>(record.data());
    const unsigned char* end = at + record.size();
    std::uint64_t header = 0;
    const int n = Varint(at, end, header);
    if (n == 0 || header < std::uint64_t(n) || header > record.size()) return false;
    const unsigned char* type = at + n;
    const unsigned char* types = at + header;  // where the types end and the values begin
    const unsigned char* value = types;
    while (type < types) {
        std::uint64_t t = 0;
        const int m = Varint(type, types, t);
        if (m == 0) return false;
        type += m;
        // The bytes of each whole number's type: 1, 2, 3, 4, 6 and 8, big-endian and signed;
        // 8 and 9 the constants 0 and 1, of no bytes.
        static constexpr int kBytes[] = {0, 1, 2, 3, 4, 6, 8};
        if (t == 8 || t == 9) {
            out.push_back(static_cast<std::int64_t>(t - 8));
            continue;
        }
        if (t < 1 || t > 6) return false;
        const int bytes = kBytes[t];
        if (end - value < bytes) return false;
        std::uint64_t v = value[0] & 0x80 ? ~std::uint64_t(0) : 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | value[i];
        value += bytes;
        out.push_back(static_cast<std::int64_t>(v));
    }
    return value == end;
}

bool FilePages::Take(std::uint32_t page) {
    if (page < 1 || page > pages_ || seen_[page]) return false;
    seen_[page] = true;
    taken_.push_back(page);
    return true;
}

bool FilePages::Overflow(std::uint32_t first, std::uint64_t bytes,
                         std::vector<std::uint32_t>& out) {
    std::uint32_t page = first;
    const std::uint64_t room = usable_ - 4;
    while (bytes > 0) {
        if (!Take(page)) return false;
        out.push_back(page);
        bytes -= bytes < room ? bytes : room;
        page = Big(reinterpret_cast<const unsigned char*>(Page(page).data()), 4);
    }
    return true;
}

bool FilePages::AppendTree(std::uint32_t root, std::string& out) {
    return WalkTree(root, [&](const TreePage& p) {
        out.append(Page(p.number));
        for (const std::uint32_t o : p.overflow) out.append(Page(o));
        return true;
    });
}

bool FilePages::WalkTree(std::uint32_t root, const std::function<bool(const TreePage&)>& visit) {
    taken_.clear();
    if (Walk(root, visit)) return true;
    // The pages of a walk that failed are not reached: another walk of the same tree (of its
    // bytes, after a reader who could not take its rows) meets them as this one did.
    for (const std::uint32_t page : taken_) seen_[page] = false;
    return false;
}

bool FilePages::Walk(std::uint32_t root, const std::function<bool(const TreePage&)>& visit) {
    if (!Sound()) return false;
    // The pages still to walk, each with the kind its parent's says it must be (0: any).
    struct Pending {
        std::uint32_t page;
        unsigned char family;  // 0 either, 1 a table tree, 2 an index tree
    };
    std::vector<Pending> todo{{root, 0}};
    TreePage seen;
    const std::uint64_t U = usable_;
    while (!todo.empty()) {
        const Pending p = todo.back();
        todo.pop_back();
        if (p.page == 1 || !Take(p.page)) return false;  // page 1 roots the schema alone
        const auto* page = reinterpret_cast<const unsigned char*>(Page(p.page).data());
        const unsigned char* end = page + U;
        const unsigned char kind = page[0];
        const bool table = kind == kTableInterior || kind == kTableLeaf;
        const bool interior = kind == kTableInterior || kind == kIndexInterior;
        if (!table && kind != kIndexInterior && kind != kIndexLeaf) return false;
        if (p.family != 0 && p.family != (table ? 1 : 2)) return false;
        const unsigned char family = table ? 1 : 2;
        const std::uint32_t header = interior ? 12 : 8;
        const std::uint32_t cells = Big(page + 3, 2);
        if (header + 2 * std::uint64_t(cells) > U) return false;
        seen.number = p.page;
        seen.table = table;
        seen.leaf = !interior;
        seen.rowids.clear();
        seen.overflow.clear();
        seen.records.clear();
        seen.spilled = false;
        if (interior) todo.push_back({Big(page + 8, 4), family});
        // The largest payload a cell keeps on its page, and the least it keeps when it
        // overflows.
        const std::uint64_t most = table ? U - 35 : (U - 12) * 64 / 255 - 23;
        const std::uint64_t least = (U - 12) * 32 / 255 - 23;
        for (std::uint32_t c = 0; c < cells; ++c) {
            const std::uint32_t at = Big(page + header + 2 * c, 2);
            if (at < header + 2 * cells || at >= U) return false;
            const unsigned char* cell = page + at;
            if (interior) {
                if (cell + 4 > end) return false;
                todo.push_back({Big(cell, 4), family});
                cell += 4;
                if (table) continue;  // a rowid alone
            }
            std::uint64_t payload = 0, rowid = 0;
            int n = Varint(cell, end, payload);
            if (n == 0) return false;
            cell += n;
            if (table) {
                n = Varint(cell, end, rowid);
                if (n == 0) return false;
                cell += n;
                seen.rowids.push_back(static_cast<std::int64_t>(rowid));
            }
            if (payload <= most) {
                if (payload > std::uint64_t(end - cell)) return false;
                if (!table)
                    seen.records.emplace_back(reinterpret_cast<const char*>(cell),
                                              static_cast<std::size_t>(payload));
                continue;
            }
            seen.spilled = true;
            const std::uint64_t spill = least + (payload - least) % (U - 4);
            const std::uint64_t local = spill <= most ? spill : least;
            if (local + 4 > std::uint64_t(end - cell)) return false;
            if (!Overflow(Big(cell + local, 4), payload - local, seen.overflow)) return false;
        }
        if (!visit(seen)) return false;
    }
    return true;
}

}  // namespace m44::db
