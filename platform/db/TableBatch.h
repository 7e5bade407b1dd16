// Tables made one after another into one new database, each filled as it is made.
#pragma once

#include <memory>

namespace m44::db {

class Database;
namespace detail {
class Connection;
}

// While the batch lives, a table appended to TableDefs makes its own triggers only, so that
// its rows are checked as ever without every other table's triggers being made again; Finish
// makes the whole set once, so the file ends with the same schema as when each table made
// them all. A database with relations makes them all at every table, as without a batch.
// Ended without Finish (the build failed, its transaction to be undone), the triggers stay as
// made, enforcing the same rules in another order.
class TableBatch {
  public:
    explicit TableBatch(Database& db);
    ~TableBatch();
    TableBatch(const TableBatch&) = delete;
    TableBatch& operator=(const TableBatch&) = delete;
    void Finish();

  private:
    std::shared_ptr<detail::Connection> conn_;
    bool open_ = true;
};

}  // namespace m44::db
