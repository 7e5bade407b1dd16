// The installer programs' shared modules: file tests, extensions, placeholder replacement in
// INI files, section reading with its buffer limits, quotes, the error box and database
// versions.
#include "tools/installer_common/InstallerModules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/Engine.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/profile/ProfileFile.h"
#include "tools/installer_common/tests/ToolTesting.h"

namespace m44::tools {
namespace {

TEST(Utilfuncs, FileTestsAndExtensions) {
    TempDir dir;
    const std::string f = (dir.path() / "Setup.Exe").string();
    WriteBytes(f, "x");
    EXPECT_TRUE(Utilfuncs::FileExists(f));
    EXPECT_TRUE(Utilfuncs::FileExists((dir.path() / "SETUP.EXE").string()));  // any case
    EXPECT_TRUE(Utilfuncs::FileExists(dir.path().string()));                  // a folder
    EXPECT_FALSE(Utilfuncs::FileExists((dir.path() / "Setup.Ex?").string()));
    EXPECT_FALSE(Utilfuncs::FileExists((dir.path() / "*").string()));
    EXPECT_FALSE(Utilfuncs::FileExists((dir.path() / "none").string()));
    EXPECT_FALSE(Utilfuncs::FileExists(""));

    // No separator is looked at, only the last dot: in "/a/b.d/file" that dot sits in a folder
    // name, so the result is "d/file".
    const std::pair<const char*, const char*> ext[] = {
        {"/a/b.c/Setup.Exe", "Exe"}, {"/a/name.", ""}, {"/a/name", ""},
        {"/a/b.d/file", "d/file"},   {"x.mdb", "mdb"},
    };
    for (auto [path, e] : ext) EXPECT_EQ(Utilfuncs::GetFileExtension(path), e) << path;

    // Both halves come back unsigned: the high half of 0xFFFF0001 is 0xFFFF, which must read as
    // 65535 and not -1, and 0x0002FFFE splits into 2 and 65534.
    EXPECT_EQ(Utilfuncs::HiWord(0xFFFF0001u), 65535u);
    EXPECT_EQ(Utilfuncs::LoWord(0x0002FFFEu), 65534u);
    EXPECT_EQ(Utilfuncs::HiWord(0x0002FFFEu), 2u);
}

// The first case inserts a text that itself contains the placeholder; a search that started over
// from the front would find it again and not end. In "aaa" the first two letters become "b" and
// the one left over is too short to match, hence "ba".
TEST(Utilfuncs, ReplaceAllGoesOnBehindEachReplacement) {
    const struct {
        const char *text, *placeholder, *replacement, *expected;
    } cases[] = {
        {"%P%\\a;%P%", "%P%", "x%P%y", "x%P%y\\a;x%P%y"},
        {"abc", "", "zz", "abc"},
        {"aaa", "aa", "b", "ba"},
        {"no match", "%P%", "x", "no match"},
        {"%p%", "%P%", "x", "%p%"},  // case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utilfuncs::ReplaceAll(c.text, c.placeholder, c.replacement), c.expected);
}

// The starting order is the %MAINDIR% key, /fixed.exe, other. The renamed key goes behind the two,
// and then "other", whose value alone changes, is expected behind it: a rewritten value moves its
// entry as well. Only /fixed.exe keeps its place, so it comes first.
TEST(Utilfuncs, ReplaceInIniFileMovesRewrittenKeysToTheEnd) {
    TempDir dir;
    const std::string f = (dir.path() / "req.ini").string();
    WriteBytes(f,
               "[General]\r\nMainDir=/opt/m44\r\n[Required Versions]\r\n%MAINDIR%\\a.exe=1.0\r\n"
               "/fixed.exe=2.0\r\nother=%MAINDIR%%MAINDIR%\r\n");
    EXPECT_TRUE(Utilfuncs::ReplaceInIniFile(f, "%MAINDIR%", "/opt/m44"));
    std::vector<KeyValuePair> p;
    ASSERT_TRUE(INIFuncs::GetSectionPairs(p, f, "required versions"));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].Key, "/fixed.exe");
    EXPECT_EQ(p[1].Key, "/opt/m44\\a.exe");
    EXPECT_EQ(p[1].Value, "1.0");
    EXPECT_EQ(p[2].Key, "other");
    EXPECT_EQ(p[2].Value, "/opt/m44/opt/m44");
}

TEST(INIFuncs, SectionsAndTheirBufferLimits) {
    TempDir dir;
    const std::string f = (dir.path() / "u.ini").string();
    std::string text = "[Data 1]\r\nsName=" + std::string(300, 'v') + "\r\n[Long]\r\n";
    // 40 names of 29 characters: 1,200 characters with their NULs. The 1,024-character
    // buffer keeps 1,022 of them: 34 whole names (1,020), then 2 characters of the 35th.
    for (int i = 0; i < 40; ++i) {
        char key[40];
        std::snprintf(key, sizeof key, "k%028d", i);
        text += std::string(key) + "=value\r\n";
    }
    WriteBytes(f, text);
    std::vector<KeyValuePair> p;
    ASSERT_TRUE(INIFuncs::GetDataSection(p, f, "DATA 1"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Value, std::string(254, 'v'));  // cut to 254 characters
    ASSERT_TRUE(INIFuncs::GetDataSection(p, f, "Long"));
    ASSERT_EQ(p.size(), 35u);
    EXPECT_EQ(p[33].Value, "value");
    // The cut 35th name is looked up as it stands; no key is called "k0", so its value is empty.
    EXPECT_EQ(p[34].Key, "k0");
    EXPECT_EQ(p[34].Value, "");
    // GetSectionPairs is not held to the 1,024 characters and returns all 40 keys.
    ASSERT_TRUE(INIFuncs::GetSectionPairs(p, f, "Long"));
    EXPECT_EQ(p.size(), 40u);
    EXPECT_FALSE(INIFuncs::GetDataSection(p, f, "Data 2"));
    // A missing section replaces the 40 earlier pairs with one empty entry, so a caller has to go
    // by the return value, not by the size of the list.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].Key.empty());
    std::vector<std::string> names;
    ASSERT_TRUE(INIFuncs::GetSectionNames(names, f));
    EXPECT_EQ(names, (std::vector<std::string>{"Data 1", "Long"}));
    EXPECT_FALSE(INIFuncs::GetSectionNames(names, (dir.path() / "none.ini").string()));
}

TEST(WJZDataUtils, CheckQuotes) {
    forms::testing::FormTestHost ui;
    EXPECT_EQ(WJZDataUtils::CheckQuotes(ui.Host(), "plain text"), "plain text");
    EXPECT_EQ(WJZDataUtils::CheckQuotes(ui.Host(), "O''Brien"), "O'Brien");
    ui.Boxes().Expect(
        "The double quote character (\") cannot be used in this text,  \rand has been changed to "
        "single quotes ('):\r\r12\" duct\r\rwas changed to\r\r12' duct");
    EXPECT_EQ(WJZDataUtils::CheckQuotes(ui.Host(), "12\" duct"), "12' duct");
    // The double quote is changed first, giving a''b, and the run is then collapsed to a'b; the
    // opposite order would leave two quotes.
    ui.Boxes().Expect("was changed to");
    EXPECT_EQ(WJZDataUtils::CheckQuotes(ui.Host(), "a'\"b"), "a'b");
}

TEST(ErrorFuncs, RetryOnlyForErrorsAUserCanPutRight) {
    forms::testing::FormTestHost ui;
    ErrObject e;
    e.Number = 53;
    e.Description = "File not found";
    e.Source = "VerChk ";
    ui.Boxes().Expect(
        "VerChk : File not found (Error 53)\rYou may correct the problem and then press Retry, or "
        "press Cancel to exit this program",
        vbRetry);
    EXPECT_EQ(ErrorFuncs::HandleError(ui.Host(), e), vbRetry);
    EXPECT_EQ(ui.Boxes().History().back().buttons, vbRetryCancel);
    EXPECT_EQ(ui.Boxes().History().back().title, "VerChk ");
    // Description and source stay as they were, so the number alone decides that Retry is no
    // longer offered.
    e.Number = 100000;
    ui.Boxes().Expect("(Error 100000)\rThis program is unable to continue, and will exit.");
    ErrorFuncs::HandleError(ui.Host(), e);
    EXPECT_EQ(ui.Boxes().History().back().buttons, vbOKOnly);
}

TEST(WJZDataUtils, DatabaseVersion) {
    TempDir dir;
    forms::testing::FormTestHost ui;
    // Builds a database whose Version table has one row for each value, with nullptr stored as
    // Null. It is closed before the path is returned, so GetDatabaseVersion opens the file itself.
    auto make = [&](const std::string& name, const std::vector<const char*>& values) {
        const std::string path = (dir.path() / name).string();
        auto d = db::CreateDatabase(path);
        d->Execute("CREATE TABLE Version (sVersion TEXT(20))");
        for (const char* v : values)
            d->Execute("INSERT INTO Version (sVersion) VALUES (?)",
                       {v ? db::Value(std::string(v)) : db::Value(db::Null{})});
        d->Close();
        return path;
    };
    // The blanks around the value are kept: blankness is tested, but the text is not trimmed.
    EXPECT_EQ(WJZDataUtils::GetDatabaseVersion(ui.Host(), make("one.mdb", {" 4.2 "})), " 4.2 ");
    // Of the two rows only the one with a set value counts, so this is a single version and not an
    // error.
    EXPECT_EQ(WJZDataUtils::GetDatabaseVersion(ui.Host(), make("null.mdb", {nullptr, "4.3"})),
              "4.3");
    const std::string two = make("two.mdb", {"1", "2"});
    try {
        WJZDataUtils::GetDatabaseVersion(ui.Host(), two);
        ADD_FAILURE() << "two rows accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), kVersionCheckError);
        EXPECT_EQ(e.Source(), "VerChk ");
        EXPECT_EQ(e.Description(), "Table " + two + " contained 2 rows");
    }
    // Three blanks are a set value, so the row count passes and the separate check for a blank
    // value raises.
    const std::string blank = make("blank.mdb", {"   "});
    try {
        WJZDataUtils::GetDatabaseVersion(ui.Host(), blank);
        ADD_FAILURE() << "blank accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Description(), "Table " + blank + ".sVersion is empty");
    }
    EXPECT_EQ(WJZDataUtils::GetDatabaseVersion(ui.Host(), (dir.path() / "none.mdb").string()), "");
    // Bytes that are no database lead to a message and empty text, not to an exception as with the
    // bad tables above.
    const std::string junk = (dir.path() / "junk.mdb").string();
    WriteBytes(junk, std::string(2048, 'j'));
    ui.Boxes().Expect("error: 3343:");
    EXPECT_EQ(WJZDataUtils::GetDatabaseVersion(ui.Host(), junk), "");
    EXPECT_NE(ui.Boxes().History().back().prompt.find("Set db = OpenDatabase(" + junk +
                                                      ", OPEN_SHARED, OPEN_READONLY)"),
              std::string::npos);
}

TEST(CloseOnExit, ClosesOnEveryWayOutOfTheScope) {
    TempDir dir;
    auto d = db::CreateDatabase((dir.path() / "a.mdb").string());
    { CloseOnExit closer(d); }
    EXPECT_FALSE(d->IsOpen());
    // Opened again, as the first closer has closed the database; the second round leaves the scope
    // by an exception.
    d = db::OpenDatabase((dir.path() / "a.mdb").string());
    try {
        // The closer is inside the try block, so its destructor runs while the exception unwinds,
        // before the handler is entered.
        CloseOnExit closer(d);
        Raise(errInvalidProcCall, "the reading failed");
    } catch (const RuntimeError&) {
    }
    EXPECT_FALSE(d->IsOpen());
}

// A window of its own for the one-moment set-up: a frame, its label and the timer.
class OneMoment : public forms::Form {
  public:
    explicit OneMoment(forms::UiHost& host)
        : Form(host, "OneMoment"),
          Frame1(Add<forms::Frame>("Frame1", 360, 360, 4000, 735)),
          Label1(Add<forms::Label>("Label1", 240, 360, 3600, 255)),
          Timer1(Add<forms::Timer>("Timer1", 0, 0, 0, 0)) {
        ClientSize(5000, 1500);
    }
    forms::Frame& Frame1;
    forms::Label& Label1;
    forms::Timer& Timer1;
};

TEST(OneMomentWindow, WorksOnceOnTheFirstActivationCentredThenUnloads) {
    forms::testing::FormTestHost ui;
    OneMoment form(ui.Host());
    int runs = 0;
    // Filled in while the work runs, as the window is unloaded by the time Show returns; -1 marks
    // a position that was not taken.
    int leftWhileWorking = -1, topWhileWorking = -1;
    MakeOneMomentWindow(form, form.Frame1, form.Label1, form.Timer1, 250, [&] {
        ++runs;
        EXPECT_TRUE(form.IsLoaded());
        leftWhileWorking = form.Left();
        topWhileWorking = form.Top();
        form.RaiseActivate();  // activated again while it works: the work does not start over
        // Runs the timer through one tick, which the last check below relies on; the headless host
        // moves its clock on by the 250 ms instead of waiting.
        WaitForTick(ui.Host(), form.Timer1);
    });
    EXPECT_EQ(runs, 0);  // nothing runs before the window is shown
    // Show covers the whole cycle here: activation, the work and the unload are over when it
    // returns.
    form.Show();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(form.IsLoaded());
    const forms::ScreenObject& screen = ui.Host().Screen();
    EXPECT_EQ(leftWhileWorking, (screen.Width() - form.Width()) / 2);
    EXPECT_EQ(topWhileWorking, (screen.Height() - form.Height()) / 2);
    EXPECT_TRUE(form.Label1.Font().Bold);
    EXPECT_EQ(form.Label1.Alignment(), 2);
    EXPECT_EQ(form.Timer1.Interval(), 250);
    EXPECT_FALSE(form.Timer1.Enabled());  // the tick switched it off again
}

}  // namespace
}  // namespace m44::tools
