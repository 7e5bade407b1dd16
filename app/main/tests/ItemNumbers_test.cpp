// Air systems, plants and buildings numbered 100 and above are saved with the project and
// read back after it is opened again, as those numbered below 100 are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/ItemObjects.h"
#include "app/testing/MainFixture.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/Categories.h"
#include "platform/items/InputDataObject.h"

namespace m44::qzt::testing {
namespace {

class ItemNumbers : public MainWindowTest {};

TEST_F(ItemNumbers, ItemsNumberedAboveNinetyNineAreSavedWithTheProject) {
    Start();
    struct Made {
        int category;
        int index;
        std::string name;
    };
    std::vector<Made> made;
    const std::string index = state->paths.g_szIndexDb;
    for (int c : {4, 5, 6}) {
        const std::string table = items::Category(c).indexTable;
        for (int n : {99, 100, 250}) {
            // A new item is numbered one above the highest: a stand-in row numbered just
            // below makes it `n` (as items made and deleted before would).
            const bool standIn = n != 100;
            if (standIn)
                db::testing::ExecSql(index, "INSERT INTO " + table + " (nIndex, szName) VALUES (" +
                                                std::to_string(n - 1) + ", 'stand-in')");
            auto o = MakeDataObject(*state, c);
            ASSERT_TRUE(o && o->New());
            const std::string name = "Item " + std::to_string(c) + "-" + std::to_string(n);
            o->SetName(name);
            ASSERT_TRUE(SaveItem(*o, c)) << name;
            EXPECT_EQ(o->Index(), n);
            CloseObjectDatabase(*o);
            if (standIn)
                db::testing::ExecSql(index, "DELETE FROM " + table + " WHERE szName = 'stand-in'");
            made.push_back({c, n, name});
        }
    }
    SaveProjectAs("Numbers");
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Numbers"));
    ASSERT_EQ(Main().Caption(), "QZT42 - [Numbers]");

    for (const Made& m : made) {
        SCOPED_TRACE(m.name);
        auto o = MakeDataObject(*state, m.category);
        ASSERT_TRUE(o);
        EXPECT_TRUE(LoadItem(*o, m.category, static_cast<std::int16_t>(m.index)))
            << "not saved with the project";
        EXPECT_EQ(o->Name().substr(0, m.name.size()), m.name);
        CloseObjectDatabase(*o);
    }
}

// A project saved by an earlier version with an air system numbered 100 or above lists the
// system in its index without its file (that version named the file outside the project's
// file list): it opens without the system, the user told which, rather than not at all; the
// systems below 100 stay.
TEST_F(ItemNumbers, AnItemAboveNinetyNineWhoseFileWasNeverSavedIsLeftOut) {
    Start();
    const std::string index = state->paths.g_szIndexDb;
    auto kept = MakeDataObject(*state, 4);
    ASSERT_TRUE(kept && kept->New());
    kept->SetName("Kept System");
    ASSERT_TRUE(SaveItem(*kept, 4));
    CloseObjectDatabase(*kept);
    db::testing::ExecSql(index, "INSERT INTO AirSystemIndex (nIndex, szName) VALUES (99, 's')");
    auto high = MakeDataObject(*state, 4);
    ASSERT_TRUE(high && high->New());
    high->SetName("Unsaved System");
    ASSERT_TRUE(SaveItem(*high, 4));
    ASSERT_EQ(high->Index(), 100);
    CloseObjectDatabase(*high);
    db::testing::ExecSql(index, "DELETE FROM AirSystemIndex WHERE nIndex = 99");
    SaveProjectAs("Older");
    const std::filesystem::path folder = state->PDS().Project()->JobPath();
    // As the earlier version left the project: the index row, no file.
    std::filesystem::remove(folder / "QZT42AA0.DAT");
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Other");

    Boxes().Expect("The data of the following items was never saved with the project", vbOK);
    Driver().ChooseMenu("mnuRecentProject", RecentEntry("Older"));
    Boxes().VerifyAllShown();
    ASSERT_EQ(Main().Caption(), "QZT42 - [Older]");
    ASSERT_FALSE(Boxes().History().empty());
    EXPECT_NE(Boxes().History().back().prompt.find("Unsaved System (100)"), std::string::npos)
        << Boxes().History().back().prompt;
    EXPECT_EQ(db::testing::QueryText(state->paths.g_szIndexDb,
                                     "SELECT group_concat(nIndex) FROM AirSystemIndex"),
              "1");
}

}  // namespace
}  // namespace m44::qzt::testing
