// A SQLite file's B-trees read straight from its bytes: the pages a table's rows lie on, so
// that a reader who stepped the rows of a table once can tell, by comparing those pages with
// the ones it saw then, that the rows are the same without stepping them again. Equal bytes of
// every page a tree reaches (its interior, leaf and overflow pages), under the same page
// layout and text encoding, are the same rows whatever else of the file changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace m44::db {

class Database;

// The whole main file of `db`'s connection, read through that connection's own file handle
// (a descriptor of its own, once closed, would drop every lock the process holds on the file).
// Call it inside a read transaction that has read the file, so that no other program commits
// between these bytes and the rows the connection steps. Empty when the file keeps a
// write-ahead log (whose pages the file does not hold yet) or cannot be read.
std::string MainFileBytes(Database& db);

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

  private:
    bool AppendOverflow(std::uint32_t first, std::uint64_t bytes, std::string& out);
    bool Take(std::uint32_t page);  // in the file and not reached before
    std::string_view file_;
    std::uint32_t pageSize_ = 0, usable_ = 0, pages_ = 0;
    std::vector<bool> seen_;
};

}  // namespace m44::db
