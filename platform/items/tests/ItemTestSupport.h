// Test support: a temporary project folder with an index database, snapshots of SQLite
// files read through a connection of their own, and the error a step raises.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/items/HourlySeries.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/runtime/tests/RaisesError.h"

namespace m44::items::testing {

// Runs a setting its record may refuse (error 380 for a value the record's type does not
// take): a test walking a domain of kinds keeps what each record accepts.
template <class F>
void SetIfTaken(F&& set) {
    try {
        set();
    } catch (const RuntimeError&) {
    }
}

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

// Sets `outputs` to `series` series of a year whose every value tells its series s, hour h
// (from 0) and `seed`: seed + s + 0.001 (h mod 997).
inline void FillDistinctHours(HourlySeries& outputs, int series, float seed) {
    outputs.SetCount(series);
    for (int s = 1; s <= series; ++s) {
        float* v = outputs.Item(s).Data();
        for (int h = 0; h < HourlySeries::kHours; ++h)
            v[h] = seed + static_cast<float>(s) + 0.001f * static_cast<float>(h % 997);
    }
}

// Every row of `table` in the file, as text (see DumpTable).
inline constexpr auto& Dump = db::testing::DumpTable;

// The number of the runtime error a step raises; 0 when it raises none.
using m44::testing::RaisedNumber;

// A step and the number of the runtime error it must raise (0 for none); `what` names it in
// a failure.
struct RaiseCase {
    const char* what;
    std::function<void()> act;
    long error;
};
// Runs each step and expects its error.
inline void ExpectRaises(std::initializer_list<RaiseCase> cases) {
    for (const RaiseCase& c : cases) EXPECT_EQ(RaisedNumber(c.act), c.error) << c.what;
}

}  // namespace m44::items::testing
