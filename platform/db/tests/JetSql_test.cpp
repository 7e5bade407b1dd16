// Jet SQL as the code writes it, run on a small catalogue: each statement must give the
// rows Jet would give.
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/tests/TestDb.h"
#include "platform/runtime/DateTime.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

// Sends Jet SQL to a real database and compares row counts, first-row fields and error numbers,
// mostly through tables of cases. SetUp builds the catalogue anew for each fixture test, and the
// two query helpers open a snapshot on every call, so they see what earlier statements of the test
// changed. The plan tests at the end call PlanSelect directly and need no database. A new case
// goes into the matching table; its numbers depend on the rows MakeCatalogue plants.
class JetSqlTest : public ::testing::Test {
  protected:
    void SetUp() override { db_ = testing::MakeCatalogue(dir_.File("Catalogue.mdb")); }

    // Rows of the query, and the text of `field` in its first row.
    long Count(const std::string& sql) {
        return db_->OpenRecordset(sql, dbOpenSnapshot)->RecordCount();
    }
    Value First(const std::string& sql, const std::string& field) {
        // Reads the record a newly opened recordset stands on, so the query has to give at least
        // one row.
        auto rs = db_->OpenRecordset(sql, dbOpenSnapshot);
        return rs->Get(field);
    }

    testing::TempDir dir_;
    std::shared_ptr<Database> db_;
};

// Many cases turn on a difference between Jet and SQLite. Text compares without regard to case, so
// "ALPHA" finds Alpha, and True equals -1. The & operator binds more loosely than a minus sign:
// for job 2, Beta, then UCase(Mid("Beta", 2)) = "ETA", then -20 give "BetaETA-20". A date literal
// without a time means midnight, so a job created at 8:00 that day meets the >= test and not the <
// test.
TEST_F(JetSqlTest, SelectsGiveJetsRows) {
    struct Case {
        const char* sql;
        long rows;
        const char* field;  // optional: a field of the first row
        const char* text;
    } cases[] = {
        {"SELECT * FROM [Job] WHERE [Job].[lJobID] = 2", 1, "sJobName", "Beta"},
        {"SELECT * FROM Job WHERE Job!lJobID = 3", 1, "sJobName", "gamma"},
        {"select SJOBNAME from JOB where LJOBID = 1", 1, "sJobName", "Alpha"},
        {"SELECT *  FROM Job WHERE lJobID IN (SELECT lJobID FROM JobUsage WHERE sPdsg = 'abc01') "
         "ORDER BY sJobName",
         2, "sJobName", "Alpha"},
        {"SELECT COUNT(*) AS NumProjects FROM Job WHERE lJobID IN  (SELECT lJobID FROM JobUsage "
         "WHERE sPdsg = 'ABC01')",
         1, "NumProjects", "2"},
        {"SELECT * FROM Job WHERE bActive = True ORDER BY lJobID", 2, "sJobName", "Alpha"},
        {"SELECT * FROM Job WHERE bActive = -1 ORDER BY lJobID DESC", 2, "sJobName", "gamma"},
        {"SELECT * FROM Job WHERE bActive = False", 2, nullptr, nullptr},
        {"SELECT * FROM Job WHERE dCreated >= #2002-01-30# ORDER BY dCreated", 2, "sJobName",
         "Alpha"},
        {"SELECT * FROM Job WHERE dCreated < #01/30/2002#", 1, "sJobName", "Beta"},
        {"SELECT * FROM Job WHERE dCreated = #1/30/2002 8:00 AM#", 1, "sJobName", "Alpha"},
        {"SELECT TOP 2 * FROM Job ORDER BY sJobName DESC", 2, "sJobName", "gamma"},
        {"SELECT * FROM Job WHERE sJobName = \"ALPHA\"", 1, "sJobName", "Alpha"},
        {"SELECT * FROM Job WHERE sJobName Like 'g*'", 1, "sJobName", "gamma"},
        {"SELECT * FROM Job WHERE sJobName Like 'B?TA'", 1, "sJobName", "Beta"},
        {"SELECT * FROM Job WHERE sJobName Like '*100%'", 1, "sJobName", "Delta 100%"},
        {"SELECT * FROM Job WHERE sJobName Like '*a_*'", 0, nullptr, nullptr},  // _ is no wildcard
        {"SELECT * FROM Job WHERE sJobName NOT Like '*A'", 1, "sJobName", "Delta 100%"},
        {"SELECT DISTINCT sPdsg FROM JobUsage", 2, nullptr, nullptr},
        {"SELECT DISTINCTROW sPdsg FROM JobUsage", 2, nullptr, nullptr},
        {"SELECT sJobName & '-' & lJobID AS Caption FROM Job WHERE lJobID = 1", 1, "Caption",
         "Alpha-1"},
        {"SELECT sJobName & ' (' & fBudget & ')' AS Caption FROM Job WHERE lJobID = 3", 1,
         "Caption", "gamma ()"},  // Null joins as empty text
        {"SELECT Job.sJobName&UCase(Mid(Job.sJobName, 2))&-fBudget AS x FROM Job WHERE lJobID = 2",
         1, "x", "BetaETA-20"},
        {"SELECT fBudget & '' AS x FROM Job WHERE lJobID = 1", 1, "x", "1500.5"},
        {"SELECT IIf(bActive, 'on', 'off') AS State FROM Job WHERE lJobID = 2", 1, "State", "off"},
        {"SELECT UCase(sJobName) AS x FROM Job WHERE lJobID = 3", 1, "x", "GAMMA"},
        {"SELECT LCase(sJobName) AS x FROM Job WHERE lJobID = 1", 1, "x", "alpha"},
        {"SELECT Len(sJobName) AS x FROM Job WHERE lJobID = 4", 1, "x", "10"},
        {"SELECT Mid(sJobName, 2, 3) AS x FROM Job WHERE lJobID = 1", 1, "x", "lph"},
        {"SELECT Mid(sJobName, 3) AS x FROM Job WHERE lJobID = 1", 1, "x", "pha"},
        {"SELECT Left(sJobName, 2) & Right(sJobName, 2) AS x FROM Job WHERE lJobID = 2", 1, "x",
         "Beta"},
        {"SELECT Trim('  pad  ') AS x FROM Job WHERE lJobID = 1", 1, "x", "pad"},
        {"SELECT Val(' 12.5 kW') AS x FROM Job WHERE lJobID = 1", 1, "x", "12.5"},
        // The classic Val reads neither C hexadecimal nor "nan": their leading digits only.
        {"SELECT Val('0x10') AS x FROM Job WHERE lJobID = 1", 1, "x", "0"},
        {"SELECT Val('nan') AS x FROM Job WHERE lJobID = 1", 1, "x", "0"},
        {"SELECT Val('&H10') AS x FROM Job WHERE lJobID = 1", 1, "x", "16"},
        {"SELECT Nz(fBudget, -5) AS x FROM Job WHERE lJobID = 3", 1, "x", "-5"},
        {"SELECT 7 Mod 3 AS x FROM Job WHERE lJobID = 1", 1, "x", "1"},
        {"SELECT MRUJobNames.*, Job.sJobName FROM MRUJobNames INNER JOIN Job ON MRUJobNames.lJobID "
         "= Job.lJobID WHERE MRUJobNames.sPdsg = 'ABC01' ORDER BY MRUJobNames.nOrder",
         2, "sJobName", "Beta"},
        {"SELECT Job.sJobName FROM (Job INNER JOIN JobUsage ON Job.lJobID = JobUsage.lJobID) LEFT "
         "JOIN MRUJobNames ON JobUsage.lJobID = MRUJobNames.lJobID WHERE MRUJobNames.lJobID Is "
         "Null",
         1, "sJobName", "gamma"},
        {"SELECT 'it''s [not] a #name# & True' AS x FROM Job WHERE lJobID = 1", 1, "x",
         "it's [not] a #name# & True"},
        {"SELECT Count(*) AS n FROM Job;", 1, "n", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each statement runs once for the count and once more for the field, which is harmless
        // because the table holds only selects.
        EXPECT_EQ(Count(c.sql), c.rows);
        // Cases without a field check the count alone, among them those that give no row to read.
        // Numbers are compared in their text form, such as "1500.5".
        if (c.field) {
            EXPECT_EQ(First(c.sql, c.field).AsText(), c.text);
        }
    }
}

// The cases run in order on one database, so each count depends on those before it, and a new case
// may change the numbers of later ones.
TEST_F(JetSqlTest, ActionStatementsReportTheRowsTheyTouched) {
    struct Case {
        const char* sql;
        long affected;
    } cases[] = {
        {"DELETE * FROM JobUsage WHERE lJobID = 3", 1},
        {"DELETE JobUsage.* FROM JobUsage WHERE sPdsg = 'nothing'", 0},
        {"UPDATE Job SET bActive = True WHERE bActive = False", 2},
        {"INSERT INTO JobUsage (lJobID, sPdsg) VALUES (4, 'ABC01')", 1},
        {"DELETE FROM MRUJobNames", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        db_->Execute(c.sql, dbFailOnError);
        // The second case touches no row and must report 0, not the 1 left from the case before.
        EXPECT_EQ(db_->RecordsAffected(), c.affected);
    }
    // Two jobs were active at the start and the update switched the other two on, which makes 4.
    EXPECT_EQ(Count("SELECT * FROM Job WHERE bActive = True"), 4);
}

// At each range's edge the largest value converts and the next one raises the overflow
// error: never a wrapped or undefined result.
TEST_F(JetSqlTest, ConversionsBeyondTheirRangeRaiseOverflow) {
    // Takes the number as text, so that the digits reach the SQL exactly as written and are not
    // first rounded by a C++ conversion. The pointer is kept in the returned function and refers
    // to a literal, which lives as long as the program.
    const auto clng = [&](const char* x) {
        return [this, x] {
            (void)First(std::string("SELECT CLng(") + x + ") AS n FROM Job WHERE lJobID = 1", "n")
                .AsDouble();
        };
    };
    // Currency counts ten-thousandths in a signed 64-bit integer. At this size doubles lie 0.125
    // apart, so the edge cases are neighbours. 922337203685477.625 times 10000 rounds, as a
    // double, to 2^63, which is one too many; the same number with a minus sign gives -2^63, which
    // still fits.
    const auto currency = [](double amount) {
        return [amount] { (void)CoerceToFieldType(Value(amount), dbCurrency); };
    };
    // Adding 0 days leaves the date unchanged, so an error can come only from the range check and
    // not from the addition.
    const auto dateAdd = [](double serial) {
        return [serial] { (void)m44::DateAdd("d", 0, m44::Date{serial}); };
    };
    // Tests the check on the way into a date column, through a bound parameter. The fraction of a
    // serial counts forward from its day even below zero, so noon on 0100-01-01 is -657434.5 and
    // still in range.
    const auto dateColumn = [this](double serial) {
        return [this, serial] {
            db_->Execute("UPDATE Job SET dCreated = ? WHERE lJobID = 1", {Value(Date{serial})},
                         dbFailOnError);
        };
    };
    // An error of 0 means that the action must raise nothing. CLng rounds halves to the even
    // neighbour: 2147483647.5 becomes 2147483648, one above the largest Long, while -2147483648.5
    // becomes -2147483648, the smallest, and is accepted. -2147483648.6 rounds to -2147483649 and
    // overflows.
    struct Case {
        const char* what;
        std::function<void()> act;
        long error;
    } cases[] = {
        {"CLng largest (rounds down)", clng("2147483647.4"), 0},
        {"CLng rounding to 2^31", clng("2147483647.5"), errOverflow},
        {"CLng smallest (half to even)", clng("-2147483648.5"), 0},
        {"CLng below the range", clng("-2147483648.6"), errOverflow},
        {"CLng beyond 2^63", clng("1e19"), errOverflow},
        {"currency largest", currency(922337203685477.5), 0},
        {"currency next double", currency(922337203685477.625), errOverflow},
        {"currency smallest", currency(-922337203685477.625), 0},
        {"currency below", currency(-922337203685477.75), errOverflow},
        {"currency infinite", currency(HUGE_VAL), errOverflow},
        {"DateAdd from 9999-12-31", dateAdd(2958465.0), 0},
        {"DateAdd from the day after", dateAdd(2958466.0), errOverflow},
        {"DateAdd from 0100-01-01", dateAdd(-657434.0), 0},
        {"DateAdd from the day before", dateAdd(-657435.0), errOverflow},
        {"DateAdd from 1e300", dateAdd(1e300), errOverflow},
        {"date column 9999-12-31 12:00", dateColumn(2958465.5), 0},
        {"date column the day after", dateColumn(2958466.0), errOverflow},
        {"date column 0100-01-01 12:00", dateColumn(-657434.5), 0},
        {"date column the day before", dateColumn(-657435.0), errOverflow},
        {"date column 1e20", dateColumn(1e20), errOverflow},
    };
    for (const Case& c : cases) EXPECT_EQ(RaisedNumber(c.act), c.error) << c.what;
}

// A name that matches no field is taken for a parameter without a value, as in Jet, so the unknown
// field gives errDbTooFewParameters and not a syntax error. An impossible date such as
// #31/31/2002# is a syntax error, because it fails as a literal before any row is read.
TEST_F(JetSqlTest, UnreadableTextGivesJetsErrors) {
    struct Case {
        const char* sql;
        long error;
    } cases[] = {
        {"SELECT * FROM Job WHERE sJobName = 'open", errDbSyntax},
        {"SELECT * FROM [Job WHERE 1", errDbSyntax},
        {"SELECT * FROM Job WHERE dCreated = #31/31/2002#", errDbSyntax},
        {"SELECT TOP 10 PERCENT * FROM Job", errDbSyntax},
        {"SELECT * FROM NoSuchTable", errDbNoSuchTableOrQuery},
        {"SELECT sNoSuchField FROM Job", errDbTooFewParameters},
        {"SELECT * FORM Job", errDbSyntax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(RaisedNumber([&] { db_->OpenRecordset(c.sql); }), c.error);
    }
}

// A select can be edited when each of its rows stands for one row of one table. A subquery in the
// WHERE clause only filters, so Job stays the base there, while joins, DISTINCT, grouping and
// aggregates lose that link. The base is the table's own name: Job and not the alias j, and Tag
// Table without its brackets.
TEST(JetSqlPlanTest, OnlySingleTableSelectsAreUpdatable) {
    struct Case {
        const char* sql;
        const char* base;  // empty: read-only
    } cases[] = {
        {"SELECT * FROM Job WHERE lJobID = 1", "Job"},
        {"SELECT * FROM [Tag Table] ORDER BY lOrder", "Tag Table"},
        {"SELECT sJobName FROM Job AS j WHERE j.lJobID = 1", "Job"},
        {"SELECT * FROM Job WHERE lJobID IN (SELECT lJobID FROM JobUsage)", "Job"},
        {"SELECT COUNT(*) AS n FROM Job", ""},
        {"SELECT DISTINCT sPdsg FROM JobUsage", ""},
        {"SELECT * FROM Job, JobUsage", ""},
        {"SELECT * FROM Job INNER JOIN JobUsage ON Job.lJobID = JobUsage.lJobID", ""},
        {"SELECT sPdsg FROM JobUsage GROUP BY sPdsg", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const SelectPlan plan = PlanSelect(c.sql);
        EXPECT_EQ(plan.baseTable, c.base);
        // The two results must agree: SQL for the row ids exists exactly when a base table is
        // named.
        EXPECT_EQ(plan.rowidSql.empty(), std::string(c.base).empty());
    }
}

// Text of nothing but spaces, tabs and line breaks counts as an empty statement and gets the same
// error as any other unreadable text.
TEST(JetSqlPlanTest, EmptyStatementIsRefusedAsInvalid) {
    for (const char* sql : {"", " ", " \t\r\n "})
        EXPECT_EQ(RaisedNumber([&] { (void)PlanSelect(sql); }), errDbSyntax) << '"' << sql << '"';
}

}  // namespace
}  // namespace m44::db
