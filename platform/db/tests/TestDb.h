// Test support: small fixture databases, and the shared temporary folder.
#pragma once

#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/runtime/tests/RaisesError.h"

namespace m44::db::testing {

using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;

// The number of the RuntimeError a step raises, 0 when none.
using m44::testing::RaisedNumber;

// A catalogue-like fixture: Job(lJobID AutoNumber key, sJobName Text 50, bActive,
// dCreated, fBudget), JobUsage(lJobID, sPdsg) and MRUJobNames(lJobID, sPdsg, nOrder).
//   Job: 1 Alpha (active, 2002-01-30 08:00, 1500.5), 2 Beta (inactive, 2001-12-31),
//        3 gamma (active, 2003-06-15 12:30, Null), 4 Delta 100% (inactive, Null, 0)
//   JobUsage: (1,ABC01) (2,ABC01) (3,XYZ02)    MRUJobNames: (2,ABC01,1) (1,ABC01,2)
std::shared_ptr<Database> MakeCatalogue(const std::string& path);

}  // namespace m44::db::testing
