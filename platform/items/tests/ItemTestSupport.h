// Test support: a temporary project folder with an index database, snapshots of SQLite
// files read through a connection of their own, and the error a step raises.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/runtime/tests/RaisesError.h"

namespace m44::items::testing {

class TempProject {
  public:
    TempProject() : db_(db::CreateDatabase(Path("QZT42INX.MDB"))) {}
    ~TempProject() {
        if (db_ && db_->IsOpen()) db_->Close();
    }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    const std::filesystem::path& Dir() const { return dir_.path(); }
    const std::shared_ptr<db::Database>& Db() const { return db_; }
    // An item object of a category file: this project's index and the file `name` in it.
    template <class Item>
    void Bind(Item& o, const std::string& name) const {
        o.SetDatabase(db_);
        o.SetDataFile(Path(name));
    }

  private:
    m44::testing::TempDir dir_;  // declared first: outlives the database
    std::shared_ptr<db::Database> db_;
};

// Every row of `table` in the file, as text (see DumpTable).
inline constexpr auto& Dump = db::testing::DumpTable;

// The number of the runtime error a step raises; 0 when it raises none.
using m44::testing::RaisedNumber;

}  // namespace m44::items::testing
