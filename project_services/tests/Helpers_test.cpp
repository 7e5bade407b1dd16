// The library's small shared rules: message pieces, SQL text values, flags, name rules,
// the project object's properties and the recently used list.
#include <gtest/gtest.h>

#include "platform/forms/testing/FormTestHost.h"
#include "project_services/NameRules.h"
#include "project_services/clsMRUJobs.h"
#include "project_services/clsProject.h"
#include "project_services/modProject.h"

namespace m44::ps {
namespace {

// Each helper runs once, while the table is being built, and the loop below only compares the
// stored strings, so a failure prints both texts but not which call made them.
TEST(MessagePieces, TextsAsTheMessagesUseThem) {
    struct Case {
        std::string got, expected;
    };
    // SqlFixQuotes takes a pair of quotes as one already doubled, so "O''Brien" is unchanged, four
    // quotes become two, and a second pass over its own result adds nothing. ZeroPad also cuts,
    // keeping the last digits (12345 at width 3 gives "345"), whereas FileSectionName pads to two
    // digits but leaves 100 whole. StripNull's input is given its length of 7, because a plain
    // literal would end at the embedded null.
    const Case cases[] = {
        {NewLines(0), "\r"},
        {NewLines(2), "\r\n\n"},
        {NewLines(-3), "\r"},
        {SingleQuote(""), ""},
        {SingleQuote("'"), "'"},
        {SingleQuote(" O'Brien "), "'O'Brien'"},
        {DoubleQuote("C:\\x y"), "\"C:\\x y\""},
        {SqlFixQuotes("O'Brien"), "O''Brien"},
        {SqlFixQuotes("O''Brien"), "O''Brien"},
        {SqlFixQuotes("a''''b"), "a''b"},
        {SqlFixQuotes(SqlFixQuotes("x'y")), "x''y"},
        {ZeroPad(7, 3), "007"},
        {ZeroPad(12345, 3), "345"},
        {StripNull(std::string(" ab\0cd ", 7)), "ab"},
        {BoolToText(true), "-1"},
        {BoolToText(false), "0"},
        {FileSectionName("QZT42", 1), "QZT42 File 01"},
        {FileSectionName("XXXYY", 100), "XXXYY File 100"},
        {SupportContactText(), "Please contact Wejzon Support for assistance."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // The first element fixes the pair type, which lets the rest be plain braces. Text counts as a
    // number: "0.4" comes out as zero and so false, "2.6" as true, and a word such as "yes" is
    // false.
    for (auto [text, value] : {std::pair{"-1", true},
                               {" 1 ", true},
                               {"yes", false},
                               {"0", false},
                               {"", false},
                               {"0.4", false},
                               {"2.6", true}})
        EXPECT_EQ(TextToBool(text), value) << text;
    EXPECT_TRUE(SameText(" abc ", "ABC"));
    EXPECT_FALSE(SameText("abc", "abd"));
}

TEST(ErrorBox, ShowsTextThenPendingErrorAndClearsIt) {
    forms::testing::FormTestHost ui;
    LibraryState st(ui.Host());
    ShowErrorMessage(st, "", 16, "Nothing()");  // nothing pending: no box
    EXPECT_TRUE(ui.Boxes().History().empty());
    // The trapped error stays pending in the state until a box shows it.
    st.Trapped(RuntimeError(53, "File not found"));
    ui.Boxes().Expect("Could not go on.\r\n\nFile not found", vbOK);
    ShowErrorMessage(st, "Could not go on.", 16, "");
    // An empty title argument falls back to this one.
    EXPECT_EQ(ui.Boxes().History().back().title, "Error Message");
    EXPECT_EQ(st.err.Number, 0);
    // With no text and the trapped error already cleared, the box is built from sysCode alone,
    // which must then be reset as well, or the next call would report it again.
    st.sysCode = 2;
    ui.Boxes().Expect("Error 2  -  ", vbOK);
    ShowErrorMessage(st, "", 48, "T");
    EXPECT_EQ(st.sysCode, 0);
}

struct NameCase {
    int rule;  // 0 short, 1 long (max 20), 2 project chars (max 10), 3 project name
    const char* name;
    const char* message;  // nullptr: accepted
};

class NameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRules, AcceptOrExplain) {
    forms::testing::FormTestHost ui;
    LibraryState st(ui.Host());
    // This limit is what rules 2 and 3 are run under: "ten chars!" has exactly 10 characters and
    // passes, "eleven char" has 11 and is refused.
    st.giProjectNameLength = 10;
    const NameCase& c = GetParam();
    // The answer has to be queued before the validator runs, since the validator opens its box
    // during the call.
    if (c.message) ui.Boxes().Expect(c.message, vbOK);
    bool ok = c.rule == 0   ? ValidateShortFileName(st, c.name)
              : c.rule == 1 ? ValidateLongFileName(st, c.name, 20)
              : c.rule == 2 ? ValidCharsInProjectName(st, c.name, 0)
                            : ValidateProjectName(st, c.name);
    EXPECT_EQ(ok, c.message == nullptr);
}

// Some rows pin the order of checks: "abcdefghi.b.c" has both a nine-letter stem and two periods,
// and the periods are what gets reported. Rule 3 ignores case and outer blanks when it refuses
// "untitled", yet accepts a name of blanks that rule 2 calls too short. Tests are named by index
// because GoogleTest allows only letters, digits and underscores there, so inserting a row renames
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Rules, NameRules,
    ::testing::Values(
        NameCase{0, "a.b.c", "Cannot have multiple periods in a name."},
        NameCase{0, "abcdefghi.b.c", "Cannot have multiple periods in a name."},
        NameCase{0, "abcdefghi", "This name is too long."},
        NameCase{0, ".abc", "Period is out of place."},
        NameCase{0, "abc.defg", "Too many characters after the period."},
        NameCase{0, "abc.", "Period cannot be last character in name."},
        NameCase{0, "ab c",
                 "Spaces are invalid in file and folder names on the drive you have selected."},
        NameCase{0, "ab+c", "(+)  is not a valid character."}, NameCase{0, "o'k&x.dat", nullptr},
        NameCase{0, "lower.txt", nullptr}, NameCase{1, "", "Please enter a longer name."},
        NameCase{1, "  leading", nullptr},
        NameCase{1, "endsdot.", "cannot begin or end with a period(.)."},
        NameCase{1, "abcdefghijklmnopqrstu", "The name is too long."},
        NameCase{1, "a:b", "The following are invalid characters:  '<>:/|\\\""},
        NameCase{2, "   ", "The project name is too short."}, NameCase{2, "ten chars!", nullptr},
        NameCase{2, "eleven char", "The project name is too long."},
        NameCase{2, ".hidden", "A project name cannot begin with a period."},
        NameCase{2, "a'b&c", "cannot be used in a project name:  ('&)"},
        NameCase{3, "", "Invalid project name."},
        NameCase{3, " untitled ", "Invalid project name.  [ untitled ]"},
        NameCase{3, "   ", nullptr}, NameCase{3, "Office", nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ProjectObject, PropertiesAreTrimmedAndTheContactTypeHasItsPlaceholder) {
    forms::testing::FormTestHost ui;
    LibraryState st(ui.Host());
    clsProject p(st);
    EXPECT_EQ(p.JobName(), "Untitled");
    EXPECT_FALSE(p.JobDate().empty());
    // A blank name is stored as empty; it does not bring back "Untitled".
    p.JobName("   ");
    EXPECT_EQ(p.JobName(), "");
    p.JobNumber("  12 ");
    EXPECT_EQ(p.JobNumber(), "12");
    p.ContactType("   ");
    EXPECT_EQ(p.ContactType(), "(none)");
    p.ContactType(" Owner ");
    EXPECT_EQ(p.ContactType(), " Owner ") << "kept as given";
    // The file name is joined straight onto the trimmed folder, so the closing slash has to come
    // from the caller.
    p.SetJobPath(" /x/y/ ");
    EXPECT_EQ(p.ProjectDbPath(), "/x/y/Project.mdb");
    p.SetJobPath("  ");
    EXPECT_EQ(p.JobPath(), "");
    EXPECT_EQ(p.ProjectDbPath(), "/x/y/Project.mdb") << "a blank folder leaves the database path";
    p.SetJobPath("/x/z/");
    EXPECT_EQ(p.LockFilePath("QZT42"), "/x/z/~QZT42.PLF");
    EXPECT_FALSE(p.ProjectDirty()) << "setting properties does not mark the project";
}

TEST(ProjectObject, LockNeedsAnExistingFolder) {
    forms::testing::FormTestHost ui;
    LibraryState st(ui.Host());
    clsProject p(st);
    // A new project has no folder yet, which is reported differently from a folder that is set but
    // absent from the disk.
    ui.Boxes().Expect("Project folder not specified.", vbOK);
    EXPECT_FALSE(p.LockProjectApp("QZT42"));
    p.SetJobPath("/no/such/project/folder");
    ui.Boxes().Expect("Project folder not found.", vbOK);
    EXPECT_FALSE(p.LockProjectApp("QZT42"));
}

TEST(RecentProjects, CapacityOrderAndLookup) {
    clsMRUJobs list;
    EXPECT_EQ(list.Size(), 4);
    EXPECT_EQ(clsMRUJobs::MinSize(), 1);
    EXPECT_EQ(clsMRUJobs::MaxSize(), 10);
    // Values just outside the range 1 to 10 are ignored, not clamped: the size stays 4.
    for (int v : {11, 0}) {
        list.Size(v);
        EXPECT_EQ(list.Size(), 4);
    }
    list.Size(6);
    EXPECT_EQ(list.Size(), 6);
    // Back to four places, so that the fifth Add below pushes out "A", the oldest.
    list.Size(4);
    long id = 1;
    for (const char* n : {"A", "B", "C", "D", "E"})
        list.Add(std::make_shared<clsMRUJob>(id++, n, "QZT42"), true);
    auto names = [&] {
        std::string s;
        for (const auto& j : list) s += j->JobName();
        return s;
    };
    EXPECT_EQ(names(), "EDCB");
    // Names match without regard to case, and the new entry replaces the old one: the list now
    // shows "b", not "B", and still holds four.
    list.Add(std::make_shared<clsMRUJob>(2, "b", "QZT42"), true);
    EXPECT_EQ(names(), "bEDC") << "a name already listed moves to the front";
    // Positions count from 1, so 2 is "E" in "bEDC"; a string argument looks up by name, and a
    // position past the end gives null.
    EXPECT_EQ(list.Item(2)->JobName(), "E");
    EXPECT_EQ(list.Item("B")->JobID(), 2);
    EXPECT_EQ(list.Item(9), nullptr);
    EXPECT_TRUE(list.Remove("e"));
    EXPECT_FALSE(list.Remove("zz"));
    EXPECT_EQ(list.Count(), 3);
}

}  // namespace
}  // namespace m44::ps
