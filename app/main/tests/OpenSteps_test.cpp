// The steps a project open runs on the work copy: building the paths changes nothing, and a
// step that fails tells the user which step and which file instead of passing in silence.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/core/AppState.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/IndexMarker.h"
#include "platform/items/LinkTables.h"
#include "platform/win/WinPath.h"

namespace m44::qzt::testing {

namespace {

std::set<std::string> Tables(const std::string& path) {
    std::set<std::string> names;
    auto d = db::OpenDatabase(path, false, true);
    {
        db::SqlStatement q(*d, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (q.Step()) names.insert(q.Text(0));
    }
    d->Close();
    return names;
}

}  // namespace

class OpenStepsTest : public MainWindowTest {};

// The paths come from the project's work folder and program folder as they always did, and
// building them leaves the index as it is (a project without link tables keeps lacking them
// until the open's own conversion step runs).
TEST_F(OpenStepsTest, BuildingThePathsOnlyBuildsThePaths) {
    Start();
    const std::string index = state->paths.g_szIndexDb;
    {
        auto d = db::OpenDatabase(index);
        for (const auto& l : items::LinkTableDefs())
            db::ExecSql(*d, std::string("DROP TABLE ") + l.table);
        d->Close();
    }
    const auto before = Tables(index);
    BuildDataFilePaths(*state);
    EXPECT_EQ(Tables(index), before);

    auto& pds = state->PDS();
    const std::string work = pds.Project()->WorkingJobPath(), program = pds.AppExePath();
    const std::string g = pds.Pdsg();
    const DataFilePaths& p = state->paths;
    EXPECT_EQ(p.g_szIndexDb, win::CombinePath(work, g + "INX.MDB"));
    EXPECT_EQ(p.g_szProgramDataDb, win::CombinePath(program, g + "DAT.MDB"));
    EXPECT_EQ(p.g_szRunErrorDb, win::CombinePath(program, "RPTERR42.MDB"));
    EXPECT_EQ(p.g_szSpaceFile, win::CombinePath(work, g + "SPC.DAT"));
    EXPECT_EQ(p.g_szSystemFolder, work);
    EXPECT_EQ(p.g_szSystemFilePrefix, g + "A");
    EXPECT_EQ(p.g_szPlantFirstFile, g + "P00.DAT");
    EXPECT_EQ(p.g_szProgramFolder, program);
    EXPECT_EQ(state->input.g_szIndexDb, p.g_szIndexDb);

    EXPECT_EQ(PrepareOpenedProject(*state), 0);
    EXPECT_TRUE(items::HasLinkTables(*db::OpenDatabase(index, false, true)));
}

// An index held by another program (opened exclusively) makes every step fail; each one says
// so, naming itself and the file, and the open goes on to the next.
TEST_F(OpenStepsTest, EveryStepThatFailsIsShownNamingItselfAndTheFile) {
    Start();
    struct Case {
        const char* step;
        std::function<bool(AppState&)> run;
    };
    const Case cases[] = {
        {"reading of the schedule types", ReloadScheduleTypes},
        {"conversion to link tables", ConvertLinkTables},
        {"marking of its index", MarkProjectIndex},
        {"leaving out of items never saved with it", LeaveOutUnsavedItemsStep},
        {"reset of air systems sized without results",
         [](AppState& s) { return ResetSizingStep(s); }},
        {"reset of simulations not proved by their inputs",
         [](AppState& s) { return ResetSimulationStep(s); }},
    };
    const std::string index = state->paths.g_szIndexDb;
    // A working index from an earlier version: no marker, so that marking it is due.
    {
        auto d = db::OpenDatabase(index);
        db::ExecSql(*d, "DROP TABLE IF EXISTS " + std::string(items::kIndexMarkerTable));
        d->Close();
    }
    Boxes().AcceptUnscripted(true);
    auto holder = db::OpenDatabase(index, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const auto shown = Boxes().History().size();
        EXPECT_FALSE(c.run(*state));
        ASSERT_EQ(Boxes().History().size(), shown + 1);
        const std::string& text = Boxes().History().back().prompt;
        EXPECT_NE(text.find(c.step), std::string::npos) << text;
        EXPECT_NE(text.find(index), std::string::npos) << text;
    }
    const auto shown = Boxes().History().size();
    EXPECT_EQ(PrepareOpenedProject(*state), static_cast<int>(std::size(cases)));
    EXPECT_EQ(Boxes().History().size(), shown + std::size(cases));
    holder->Close();
    EXPECT_EQ(PrepareOpenedProject(*state), 0) << "the index free again: every step completes";
}

}  // namespace m44::qzt::testing
