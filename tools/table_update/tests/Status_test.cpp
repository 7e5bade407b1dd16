// WJZDBU10 on update files of the edge cases: repeated ADDs, gaps in the row sections,
// actions in any case, value kinds and quotes, rows that match nothing, and a failing
// statement that must leave the table as it was.
#include "tools/table_update/Status.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/win/Process.h"
#include "tools/installer_common/tests/ToolTesting.h"

namespace m44::tools::dbupdate {
namespace {

// Runs the updater against a temporary Access database and compares the whole table, read back as
// text, with the expected rows. SetUp leaves one Items row, "Kept" with count 1, so a test sees
// both what was added and what was left alone. A typical test writes an update file, scripts the
// message boxes it expects, calls Run and then reads Rows. Boxes must be scripted before the run
// that shows them.
class TableUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto d = db::CreateDatabase(database);
        d->Execute(
            "CREATE TABLE Items (sName TEXT(255), nCount LONG, bFlag BIT, dWhen DATETIME, "
            "fSize DOUBLE)");
        d->Execute("INSERT INTO Items (sName, nCount) VALUES ('Kept', 1)");
        d->Close();
    }
    void WriteUpdate(const std::string& action, const std::string& rows,
                     const std::string& table = "Items") {
        WriteBytes(update, "[Table Data]\r\nDatabasePath=" + database + "\r\nTableName=" + table +
                               "\r\nAction=" + action + "\r\n" + rows);
    }
    // Returns one string per row, fields joined with "|" and a Null written as "-", so a field
    // that was never set can be told from one holding text. The sort on name and count gives the
    // fixed order that the indexed checks rely on.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        auto d = db::OpenDatabase(database, false, true);
        auto rs = d->OpenRecordset(
            "SELECT sName, nCount, bFlag, dWhen, fSize FROM Items ORDER BY sName, nCount",
            db::dbOpenSnapshot);
        while (!rs->Eof()) {
            std::string row;
            for (long i = 0; i < 5; ++i) {
                const db::Value v = rs->Fields(i).Value();
                row += (i ? "|" : "") + (v.IsNull() ? std::string("-") : v.AsText());
            }
            out.push_back(row);
            rs->MoveNext();
        }
        rs->Close();
        d->Close();
        return out;
    }
    // Builds a new TableUpdate for each call, so two runs in one test share only the update file
    // and the database.
    bool Run() { return TableUpdate(ui.Host(), update).UpdateTable(); }

    // Must stay declared ahead of the two paths, whose initializers call dir.path().
    TempDir dir;
    std::string database = (dir.path() / "target.mdb").string();
    std::string update = (dir.path() / "update.ini").string();
    forms::testing::FormTestHost ui;
};

// The field name SNAME finds the column sName, so case in the file does not matter. The two new
// rows and "Kept" make three, and sorting puts Coil first and Fan second.
TEST_F(TableUpdateTest, AddTwiceAddsEachRowOnce) {
    WriteUpdate("add",
                "[Data 1]\r\nSNAME=Fan\r\nnCount=2\r\nbFlag=True\r\ndWhen=#2026-12-17#\r\n"
                "fSize=1.5\r\n[Data 2]\r\nsName=Coil\r\nnCount=Null\r\nfSize=-2.5e1\r\n");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[0], "Coil|-|-|-|-25");
    // "Fan|2|True" is exactly ten characters; the comparison stops there so that the test does not
    // depend on how a date is written as text.
    EXPECT_EQ(Rows()[1].substr(0, 10), "Fan|2|True");
    EXPECT_NE(Rows()[1].find("1.5"), std::string::npos);
    ASSERT_TRUE(Run());  // a re-run replaces the rows instead of duplicating them
    EXPECT_EQ(Rows().size(), 3u) << ::testing::PrintToString(Rows());
    // An ADD that finds no older row to remove stays silent, unlike the Delete action, which
    // reports it.
    EXPECT_TRUE(ui.Boxes().History().empty());
}

// Sections are looked up by number from 1 upward and the first missing number ends the run, so
// "Data 3" is not reached without a "Data 2". An update without any row still counts as a success.
TEST_F(TableUpdateTest, RowSectionsStopAtTheFirstGap) {
    WriteUpdate("ADD", "[Data 1]\r\nsName=One\r\n[Data 3]\r\nsName=Three\r\n");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Kept|1|-|-|-", "One|-|-|-|-"}));
    WriteUpdate("ADD", "[Data 2]\r\nsName=Two\r\n");  // no "Data 1": nothing at all
    ASSERT_TRUE(Run());
    EXPECT_EQ(Rows().size(), 2u);
}

// The row names the existing "Kept", so a delete would remove it and an add would blank its count;
// either would show. "ADDX" proves that the action is compared whole, not by its beginning.
TEST_F(TableUpdateTest, OtherOrEmptyActionChangesNothing) {
    for (const char* action : {"", "UPDATE", "ADDX"}) {
        WriteUpdate(action, "[Data 1]\r\nsName=Kept\r\n");
        ASSERT_TRUE(Run());
        EXPECT_EQ(Rows(), std::vector<std::string>{"Kept|1|-|-|-"});
    }
    EXPECT_TRUE(ui.Boxes().History().empty());
}

// A delete that matches nothing shows a box but neither stops the run nor makes it fail. The
// second section also shows that "KEPT" equals the stored "Kept", text being compared without
// regard to case.
TEST_F(TableUpdateTest, DeleteGoesOnPastRowsThatMatchNothing) {
    WriteUpdate("Delete",
                "[Data 1]\r\nsName=Missing\r\n[Data 2]\r\nsname=KEPT\r\nnCount=1\r\n"
                "[Data 3]\r\nnCount=Null\r\n");
    ui.Boxes()
        .Expect(
            "The following query deleted no records.\r\rDELETE FROM [Items] WHERE [sName] = "
            "'Missing'")
        .Expect("DELETE FROM [Items] WHERE [nCount] = Null");  // Null matches no row
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TableUpdateTest, QuotesAndLongValues) {
    WriteUpdate("ADD", "[Data 1]\r\nsName=O''Brien's \"best\" " + std::string(300, 'x') + "\r\n");
    ui.Boxes().Expect("The double quote character");
    ASSERT_TRUE(Run());
    // In the file the part before the x's takes 18 characters, as its apostrophe is doubled, so
    // 236 x's fit into the 254 characters kept. The pair then becomes one apostrophe, which leaves
    // 253 stored. Double quotes arrive as single ones, after the message.
    const std::string stored = "O'Brien's 'best' " + std::string(254 - 18, 'x');
    EXPECT_EQ(Rows()[1], stored + "|-|-|-|-");
}

// The first row is valid and the second is not, so finding only "Kept" afterwards shows that the
// run is kept or dropped as a whole. The message quotes a DELETE because an ADD removes equal rows
// before inserting.
TEST_F(TableUpdateTest, FailingStatementLeavesTheTableAsItWas) {
    WriteUpdate("ADD", "[Data 1]\r\nsName=Good\r\n[Data 2]\r\nsName=Bad\r\nnCount=12 rows\r\n");
    ui.Boxes().Expect(
        "The following error was caused by this SQL statement: \rDELETE FROM [Items] WHERE "
        "[sName] = 'Bad' AND [nCount] = 12 rows\r3075: ");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Rows(), std::vector<std::string>{"Kept|1|-|-|-"});
}

TEST_F(TableUpdateTest, ReplacingRowsWorksUnderAUniqueIndex) {
    {
        auto d = db::OpenDatabase(database);
        d->Execute("CREATE UNIQUE INDEX ixName ON Items (sName)");
        d->Close();
    }
    // Each row replaces its equal, so the index never sees a second copy.
    WriteUpdate("ADD",
                "[Data 1]\r\nsName=Twin\r\n[Data 2]\r\nsName=Other\r\n[Data 3]\r\nsName=Kept\r\n");
    ASSERT_TRUE(Run());  // Data 3 replaces the existing "Kept" row
    // The section for "Kept" gives only sName, so the old row matched on the name alone although
    // its count was 1. The new row holds just the fields given, hence the Null count.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Kept|-|-|-|-", "Other|-|-|-|-", "Twin|-|-|-|-"}));
}

// No update file exists until the first WriteUpdate, which is what the first run reports. The
// single check at the end covers all four failed runs.
TEST_F(TableUpdateTest, MissingFileTableOrFieldEndsWithAMessage) {
    ui.Boxes().Expect("Unable to update database. The following file was not found: [" + update +
                      "]");
    EXPECT_FALSE(Run());
    WriteUpdate("ADD", "[Data 1]\r\nsName=X\r\n", "NoSuchTable");
    ui.Boxes().Expect("Error 3078: ");
    EXPECT_FALSE(Run());
    WriteUpdate("ADD", "[Data 1]\r\nsName=X\r\nsColour=Red\r\n");
    ui.Boxes().Expect("Error 3265: Item not found in this collection: sColour");
    EXPECT_FALSE(Run());
    // The table name is looked up as a whole, so SQL text inside it is simply a table that does
    // not exist.
    WriteUpdate("ADD", "[Data 1]\r\nsName=X; DROP TABLE Items\r\n", "Items; DROP TABLE Items");
    ui.Boxes().Expect("Error 3078: ");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Rows(), std::vector<std::string>{"Kept|1|-|-|-"});
}

TEST_F(TableUpdateTest, ValueLiteralsByFieldType) {
    forms::UiHost& h = ui.Host();
    EXPECT_TRUE(FieldValue(h, db::dbLong, "Null").IsNull());
    EXPECT_EQ(FieldValue(h, db::dbText, "Null").AsText(), "Null");  // text stays text
    EXPECT_EQ(FieldValue(h, db::dbDouble, "-1.25E2").AsDouble(), -125.0);
    EXPECT_EQ(FieldValue(h, db::dbBoolean, "false").AsBool(), false);
    EXPECT_EQ(FieldValue(h, db::dbBoolean, "-1").AsBool(), true);
    // Text that other parsers might take is refused here: a decimal comma, a date without its "#"
    // marks, and "inf".
    for (auto [type, text] : std::vector<std::pair<int, const char*>>{{db::dbLong, ""},
                                                                      {db::dbLong, "1,5"},
                                                                      {db::dbDate, "2026-12-17"},
                                                                      {db::dbDouble, "inf"}}) {
        try {
            FieldValue(h, type, text);
            ADD_FAILURE() << text << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 3075) << text;
        }
    }
}

TEST_F(TableUpdateTest, WindowShowsItsStatusAndCloses) {
    WriteUpdate("ADD", "[Data 1]\r\nsName=Fan\r\n");
    StatusForm form(ui.Host(), update);
    std::vector<std::string> shown;
    // Connected before Show, because the first activation runs the whole update and closes the
    // window; by the time Show returns there are no more changes to record.
    form.Label1.OnChange.Connect([&] { shown.push_back(form.Label1.Caption()); });
    form.Show();
    EXPECT_TRUE(form.succeeded);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(shown, (std::vector<std::string>{"Generating Update Parameters",
                                               "Deleting old records from the Items table.",
                                               "Adding New Records to the Items table."}));
}

// Starts the built program as its own process, so the command line and the exit status are tested
// too. After the failing run the count is still two, "Kept" and the "Fan" of the first run.
TEST_F(TableUpdateTest, ProgramWithoutADisplayTellsByItsExitStatus) {
    NoDisplay noDisplay;
    WriteUpdate("ADD", "[Data 1]\r\nsName=Fan\r\n");
    EXPECT_EQ(win::RunAndWait({M44_WJZDBU10, update}, {}), 0);
    EXPECT_EQ(Rows().size(), 2u);
    WriteUpdate("ADD", "[Data 1]\r\nnCount=x\r\n");
    EXPECT_EQ(win::RunAndWait({M44_WJZDBU10, update}, {}), 1);
    EXPECT_EQ(Rows().size(), 2u);
}

}  // namespace
}  // namespace m44::tools::dbupdate
