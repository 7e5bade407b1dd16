// An item file cut short (a copy that ran out of room, a disk error) or missing is found when
// the project is opened, for every kind of item: the project is refused with the file named,
// no file of it changes, and the project that was open stays open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/core/ItemObjects.h"
#include "app/testing/MainFixture.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/InputDataObject.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;
using forms::testing::FormDriver;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string()] = ReadAll(e.path());
    return files;
}

class DamagedItemFiles : public MainWindowTest {};

TEST_F(DamagedItemFiles, ATruncatedItemFileOfEachKindIsRefusedAtOpen) {
    const char* const kinds[] = {"SPC", "WAL", "ROF", "WIN", "DOR", "SHD", "SCH", "BLR",
                                 "CHL", "TWR", "ERT", "FRT", "A01", "P01", "B01"};
    Start();
    // An item file of some size of every kind, as a project with items has.
    const std::string work = state->PDS().Project()->WorkingJobPath();
    for (const char* k : kinds) {
        const std::string file = work + "/QZT42" + k + ".DAT";
        db::testing::ExecSql(file, "CREATE TABLE Filler (nIndex INTEGER, sJson TEXT)");
        for (int i = 0; i < 30; ++i)
            db::testing::ExecSql(file, "INSERT INTO Filler VALUES (" + std::to_string(i) + ", '" +
                                           std::string(900, 'x') + "')");
    }
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    for (const char* k : kinds) {
        SCOPED_TRACE(k);
        const fs::path damaged = folder / (std::string("QZT42") + k + ".DAT");
        const std::string whole = ReadAll(damaged);
        ASSERT_GT(whole.size(), 16384u);
        fs::resize_file(damaged, whole.size() / 2);
        const auto before = Snapshot(folder);

        Boxes().Expect("Project 'Items' cannot be opened.  One or more data files is damaged.",
                       vbOK);
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
        Boxes().VerifyAllShown();
        ASSERT_FALSE(Boxes().History().empty());
        EXPECT_NE(Boxes().History().back().prompt.find("[" + damaged.string() + "]"),
                  std::string::npos)
            << Boxes().History().back().prompt;
        EXPECT_EQ(Main().Caption(), "QZT42 - [Other]") << "the open project stays";
        EXPECT_TRUE(Snapshot(folder) == before) << "a file of the refused project changed";
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << whole;
    }
}

// An item file that the index lists and the folder lacks (lost by a copy, deleted by hand)
// is refused like a damaged one, named; a project whose items all have their files opens,
// though its systems have no design results yet (results, not items, are not asked for).
TEST_F(DamagedItemFiles, AMissingItemFileOfEachKindIsRefusedAtOpen) {
    Start();
    // One item of every kind, saved through the item layer as the editors save them.
    const int categories[] = {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int c : categories) {
        auto o = MakeDataObject(*state, c);
        ASSERT_TRUE(o && o->New()) << c;
        o->SetName("Item " + std::to_string(c));
        ASSERT_TRUE(SaveItem(*o, c)) << c;
        CloseObjectDatabase(*o);
    }
    SaveProjectAs("Items");
    const fs::path folder = state->PDS().Project()->JobPath();
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    const char* const kinds[] = {"SPC", "WAL", "ROF", "WIN", "DOR", "SHD", "SCH", "BLR",
                                 "CHL", "TWR", "ERT", "FRT", "A01", "P01", "B01"};
    const fs::path aside = folder.parent_path() / "aside.DAT";
    for (const char* k : kinds) {
        SCOPED_TRACE(k);
        const fs::path missing = folder / (std::string("QZT42") + k + ".DAT");
        ASSERT_TRUE(fs::exists(missing));
        fs::rename(missing, aside);
        const auto before = Snapshot(folder);

        Boxes().Expect("Project 'Items' cannot be opened.  One or more data files is missing.",
                       vbOK);
        Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
        Boxes().VerifyAllShown();
        ASSERT_FALSE(Boxes().History().empty());
        EXPECT_NE(Boxes().History().back().prompt.find("[" + missing.string() + "]"),
                  std::string::npos)
            << Boxes().History().back().prompt;
        EXPECT_EQ(Main().Caption(), "QZT42 - [Other]") << "the open project stays";
        EXPECT_TRUE(Snapshot(folder) == before) << "a file of the refused project changed";
        fs::rename(aside, missing);
    }
    // Whole again, the project opens without a word, its system not sized.
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Items"));
    EXPECT_EQ(Main().Caption(), "QZT42 - [Items]");
}

}  // namespace
}  // namespace m44::qzt::testing
