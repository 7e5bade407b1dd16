// Air systems, plants and buildings numbered 100 and above are saved with the project and
// read back after it is opened again, as those numbered below 100 are.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace m44::qzt::testing
