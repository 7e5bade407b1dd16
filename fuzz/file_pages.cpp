// Fuzz target: a SQLite file's B-trees walked straight from its bytes (the header, every kind
// of tree page, the cells' varints, their row numbers and their overflow chains), as the
// record of the project index walks them to tell which tables' pages, and which leaves of a
// table keyed by row number, changed. The input is the whole file; every tree the first pages
// could root is walked, each on its own and all in one reading, and page by page: the pages a
// walk hands over are the pages the whole tree's bytes are made of, in the same order, and
// every record an index page holds is read as whole numbers where it is of them alone.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/db/FilePages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    m44::db::FilePages all(file);
    (void)all.Layout();
    if (!all.Sound()) return 0;
    const std::uint32_t roots = static_cast<std::uint32_t>(std::min<std::size_t>(size / 512, 64));
    std::string out, walked;
    std::vector<std::int64_t> values;
    for (std::uint32_t root = 0; root <= roots + 1; ++root) {
        m44::db::FilePages one(file), paged(file);
        out.clear();
        walked.clear();
        const bool whole = one.AppendTree(root, out);
        const bool table = paged.IsTableTree(root);
        const bool stepped = paged.WalkTree(root, [&](const m44::db::TreePage& p) {
            walked.append(paged.Page(p.number));
            for (const std::uint32_t o : p.overflow) walked.append(paged.Page(o));
            // Row numbers are a table leaf's alone, one a cell; records an index page's.
            if (!p.rowids.empty() && !(p.table && p.leaf)) std::abort();
            if (p.table && (!table || !p.records.empty())) std::abort();
            for (const std::string_view r : p.records) {
                values.clear();
                // Each value takes a byte of the record at least: its type.
                if (m44::db::WholeNumberRecord(r, values) && values.size() > r.size()) std::abort();
            }
            return true;
        });
        if (whole != stepped || (whole && out != walked)) std::abort();
        // A walk that failed leaves its pages unreached: the same walk fails the same way.
        if (!stepped) {
            walked.clear();
            if (paged.AppendTree(root, walked)) std::abort();
        }
        (void)all.AppendTree(root, out);
    }
    return 0;
}
