// Fuzz target: a SQLite file's B-trees walked straight from its bytes (the header, every kind
// of tree page, the cells' varints and their overflow chains), as the record of the project
// index walks them to tell which tables' pages changed. The input is the whole file; every
// tree the first pages could root is walked, each on its own and all in one reading.
#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/db/FilePages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    m44::db::FilePages all(file);
    (void)all.Layout();
    if (!all.Sound()) return 0;
    const std::uint32_t roots = static_cast<std::uint32_t>(std::min<std::size_t>(size / 512, 64));
    std::string out;
    for (std::uint32_t root = 0; root <= roots + 1; ++root) {
        m44::db::FilePages one(file);
        out.clear();
        (void)one.AppendTree(root, out);
        (void)all.AppendTree(root, out);
    }
    return 0;
}
