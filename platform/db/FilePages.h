// A SQLite file's B-trees read straight from its bytes: the pages a table's rows lie on, so
// that a reader who stepped the rows of a table once can tell, by comparing those pages with
// the ones it saw then, that the rows are the same without stepping them again. Equal bytes of
// every page a tree reaches (its interior, leaf and overflow pages), under the same page
// layout and text encoding, are the same rows whatever else of the file changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace m44::db {

class Database;

// The whole main file of `db`'s connection, read through that connection's own file handle
// (a descriptor of its own, once closed, would drop every lock the process holds on the file).
// Call it inside a read transaction that has read the file, so that no other program commits
// between these bytes and the rows the connection steps. Empty when the file keeps a
// write-ahead log (whose pages the file does not hold yet) or cannot be read. The bytes are
// read into storage that is not cleared first: the file is a megabyte and more.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};
FileBytes MainFileBytes(Database& db);

// One page of a B-tree as a walk reaches it, with what a reader of its rows takes from it.
struct TreePage {
    std::uint32_t number = 0;
    // A page of a table keyed by row number (interior or leaf), not of an index or of a table
    // keyed without one.
    bool table = false;
    bool leaf = false;
    // A table leaf's cells' row numbers, in the order of its cells.
    std::vector<std::int64_t> rowids;
    // The overflow pages of the page's cells, each chain whole, in the order of its cells.
    std::vector<std::uint32_t> overflow;
    // An index page's cells' records (of a table keyed without a row number, its rows), each
    // that lies whole on the page, in the order of its cells; `spilled` when a cell's record
    // runs onto overflow pages.
    std::vector<std::string_view> records;
    bool spilled = false;
};

// The values of a record of the format (its header of serial types, then the values) when
// every one is a whole number and the values fill the record exactly: appended to `out`.
// False for a value of any other type or a record that does not hold together.
bool WholeNumberRecord(std::string_view record, std::vector<std::int64_t>& out);

class FilePages {
  public:
    // Over the bytes of a whole database file, which must outlive this object.
    explicit FilePages(std::string_view file);

    // The bytes begin with a SQLite header of a page size the format allows, in rollback-
    // journal mode, and hold whole pages.
    bool Sound() const { return pageSize_ != 0; }
    // What a reader of the rows takes from the header besides the pages: the page size, the
    // bytes reserved at each page's end, the schema format and the text encoding.
    std::string Layout() const;

    // Appends every page of the B-tree rooted at page `root` to `out`, in the order a walk
    // from the root reaches them, each overflow chain after the page of its cell. False (and
    // `out` of any content) when the tree does not lie within the file as the format lays one
    // out: a page beyond the file or reached twice in this object's walks, a page of another
    // kind than its parent's, a cell beyond its page.
    bool AppendTree(std::uint32_t root, std::string& out);
    // The same walk, each page handed to `visit` as it is reached (its bytes by Page), its
    // children still to walk. False as AppendTree's, or when `visit` answers false; the pages
    // of a walk that failed count as not reached. The page given is the walk's own, rewritten
    // for the next one.
    bool WalkTree(std::uint32_t root, const std::function<bool(const TreePage&)>& visit);
    // Page `root` lies in the file and is a page of a table keyed by row number; of an index
    // (or of a table keyed without one).
    bool IsTableTree(std::uint32_t root) const;
    bool IsIndexTree(std::uint32_t root) const;
    // The bytes of page `number`, which a walk has reached.
    std::string_view Page(std::uint32_t number) const {
        return file_.substr(std::size_t(number - 1) * pageSize_, pageSize_);
    }

  private:
    bool Overflow(std::uint32_t first, std::uint64_t bytes, std::vector<std::uint32_t>& out);
    bool Walk(std::uint32_t root, const std::function<bool(const TreePage&)>& visit);
    bool Take(std::uint32_t page);  // in the file and not reached before
    std::string_view file_;
    std::uint32_t pageSize_ = 0, usable_ = 0, pages_ = 0;
    std::vector<bool> seen_;
    std::vector<std::uint32_t> taken_;  // by the walk under way
};

}  // namespace m44::db
