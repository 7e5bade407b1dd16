// Test support: the catalogue fixture.
#include "platform/db/tests/TestDb.h"

#include "platform/db/Engine.h"

namespace m44::db::testing {

std::shared_ptr<Database> MakeCatalogue(const std::string& path) {
    auto db = CreateDatabase(path);
    auto job = db->CreateTableDef("Job");
    auto id = job->CreateField("lJobID", dbLong);
    id->SetAttributes(id->Attributes() | dbAutoIncrField);
    job->Fields().Append(id);
    job->Fields().Append(job->CreateField("sJobName", dbText, 50));
    job->Fields().Append(job->CreateField("bActive", dbBoolean));
    job->Fields().Append(job->CreateField("dCreated", dbDate));
    job->Fields().Append(job->CreateField("fBudget", dbDouble));
    auto pk = job->CreateIndex("PrimaryKey");
    pk->SetPrimary(true);
    pk->Fields().Append(pk->CreateField("lJobID"));
    job->Indexes().Append(pk);
    db->TableDefs().Append(job);

    auto usage = db->CreateTableDef("JobUsage");
    usage->Fields().Append(usage->CreateField("lJobID", dbLong));
    usage->Fields().Append(usage->CreateField("sPdsg", dbText, 5));
    db->TableDefs().Append(usage);

    auto mru = db->CreateTableDef("MRUJobNames");
    mru->Fields().Append(mru->CreateField("lJobID", dbLong));
    mru->Fields().Append(mru->CreateField("sPdsg", dbText, 5));
    mru->Fields().Append(mru->CreateField("nOrder", dbInteger));
    db->TableDefs().Append(mru);

    db->Execute(
        "INSERT INTO Job (sJobName, bActive, dCreated, fBudget) VALUES "
        "('Alpha', True, #2002-01-30 08:00:00#, 1500.5), ('Beta', False, #12/31/2001#, 20), "
        "('gamma', True, #2003-06-15 12:30:00#, Null), ('Delta 100%', False, Null, 0)",
        dbFailOnError);
    db->Execute("INSERT INTO JobUsage VALUES (1, 'ABC01'), (2, 'ABC01'), (3, 'XYZ02')",
                dbFailOnError);
    db->Execute("INSERT INTO MRUJobNames VALUES (2, 'ABC01', 1), (1, 'ABC01', 2)", dbFailOnError);
    return db;
}

}  // namespace m44::db::testing
