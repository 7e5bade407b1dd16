// Rotation of spaces: the exposure arithmetic against hand-worked compass steps, and the
// dialog over saved spaces of a project (rows turned, horizontal and unused rows kept,
// zero steps writing nothing).
#include <gtest/gtest.h>

#include "app/bulk/RegisterBulkTools.h"
#include "app/bulk/frmRotate.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Engine.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Orbasc.h"
#include "platform/items/SpaceData.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

TEST(RotateExposure, SixteenthsOfATurnClockwise) {
    // Exposure 1 is north, each step 22.5 degrees clockwise: four steps are a right angle.
    struct Case {
        int exposure, steps, expected;
    } cases[] = {{1, 4, 5}, {15, 4, 3}, {16, 1, 1}, {9, 8, 1}, {13, 15, 12}, {16, 15, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(bulk::RotateExposure(static_cast<std::int16_t>(c.exposure), c.steps), c.expected)
            << c.exposure << " + " << c.steps;
}

TEST(Orbasc, KeysAndMouseSetTheSteps) {
    // The needle wraps both ways; a click straight east of the centre is 4 steps, south 8,
    // west-north-west (292.5 degrees) 13.
    forms::Orbasc o("Orbasc1");
    o.Move(0, 0, 1600, 1600);
    o.Value(15);
    o.Value(o.Value() + 1);
    EXPECT_EQ(o.Value(), 0);
    o.Value(-1);
    EXPECT_EQ(o.Value(), 15);
    EXPECT_EQ(forms::Orbasc::StepAt(1600, 800, 1600, 1600), 4);
    EXPECT_EQ(forms::Orbasc::StepAt(800, 1600, 1600, 1600), 8);
    // 292.5 degrees: dx = -sin(67.5), dy = cos(67.5) scaled
    EXPECT_EQ(forms::Orbasc::StepAt(800 - 739.1f, 800 - 306.2f, 1600, 1600), 13);
}

class Rotate : public MainWindowTest {
  protected:
    // Saves a space with wall exposures `walls` (rows 1..) and roof exposures `roofs`.
    std::int16_t AddSpace(const std::string& name, std::vector<int> walls, std::vector<int> roofs) {
        items::SpaceData s;
        s.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        s.SetDataFile(state->paths.g_szSpaceFile);
        s.New();
        s.SetName(name);
        for (size_t i = 0; i < walls.size(); ++i)
            s.WallExposure(static_cast<int>(i + 1))
                .SetExposure(static_cast<std::int16_t>(walls[i]));
        for (size_t i = 0; i < roofs.size(); ++i)
            s.RoofExposure(static_cast<int>(i + 1))
                .SetExposure(static_cast<std::int16_t>(roofs[i]));
        EXPECT_TRUE(s.Save());
        const std::int16_t index = s.Index();
        s.Database()->Close();
        return index;
    }
    items::SpaceData Read(std::int16_t index) {
        items::SpaceData s;
        s.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        s.SetDataFile(state->paths.g_szSpaceFile);
        EXPECT_TRUE(s.Load(index));
        s.Database()->Close();
        return s;
    }
    // Shows the space list and selects the rows of `indexes`.
    void SelectSpaces(std::initializer_list<std::int16_t> indexes) {
        FormDriver d(Main());
        d.ClickNode("TreeView1", "Spac");
        // A click in the list (not on the tree, which would select every row) first.
        d.ClickItem("ListView1", "Spac" + std::to_string(*indexes.begin()));
        for (auto i : indexes) {
            forms::ListItem* item = Main().ListView1.FindKey("Spac" + std::to_string(i));
            ASSERT_NE(item, nullptr);
            item->SetSelected(true);
        }
    }
};

TEST_F(Rotate, TurnsUsedRowsOfTheSelectedSpaces) {
    Start();
    bulk::RegisterBulkTools(*state);
    const auto a = AddSpace("Office A", {1, 15, 16, 0}, {17, 4, 0});
    const auto b = AddSpace("Office B", {9, 13}, {16});
    const auto c = AddSpace("Left Alone", {1}, {});

    // Zero steps: the message, nothing written, the project not marked changed.
    SelectSpaces({a, b});
    state->PDS().AppDirty(false);
    ui->OnModal("frmRotate", [](FormDriver& dlg) { dlg.Click("cmdOK"); });
    Boxes().Expect("Rotation angle is zero: no action taken.", vbOK);
    Driver().ChooseMenu("mnuEditRotate");
    EXPECT_FALSE(state->PDS().AppDirty());
    EXPECT_EQ(Read(a).WallExposure(1).Exposure(), 1);

    // Four steps by the arrow key: a right angle.
    SelectSpaces({a, b});
    ui->OnModal("frmRotate", [](FormDriver& dlg) {
        EXPECT_EQ(dlg.form().Caption(), "Rotate data in \"Office A\", \"Office B\"");
        EXPECT_EQ(dlg.Caption("Label1"), "Rotating 2 Spaces.");
        for (int i = 0; i < 4; ++i) dlg.KeyCode("Orbasc1", 39);
        dlg.Click("cmdOK");
    });
    // Walls: 3 of A, 2 of B; roofs: one of A (17 stays), one of B.
    Boxes().Expect("Rotation performed on 5 wall exposures\r\nand 2 roof exposures.", vbOK);
    Driver().ChooseMenu("mnuEditRotate");
    EXPECT_TRUE(state->PDS().AppDirty());

    const auto ra = Read(a), rb = Read(b), rc = Read(c);
    EXPECT_EQ(ra.WallExposure(1).Exposure(), 5);
    EXPECT_EQ(ra.WallExposure(2).Exposure(), 3);
    EXPECT_EQ(ra.WallExposure(3).Exposure(), 4);
    EXPECT_EQ(ra.WallExposure(4).Exposure(), 0);
    EXPECT_EQ(ra.RoofExposure(1).Exposure(), 17);
    EXPECT_EQ(ra.RoofExposure(2).Exposure(), 8);
    EXPECT_EQ(ra.RoofExposure(3).Exposure(), 0);
    EXPECT_EQ(rb.WallExposure(1).Exposure(), 13);
    EXPECT_EQ(rb.WallExposure(2).Exposure(), 1);
    EXPECT_EQ(rb.RoofExposure(1).Exposure(), 4);
    EXPECT_EQ(rc.WallExposure(1).Exposure(), 1) << "a space not selected is not turned";
}

TEST_F(Rotate, TheNewItemRowNeverCounts) {
    Start();
    bulk::RegisterBulkTools(*state);
    const auto a = AddSpace("Only", {2}, {});
    SelectSpaces({a});
    Main().ListView1.Item(1).SetSelected(true);  // the new-item row
    ui->OnModal("frmRotate", [](FormDriver& dlg) {
        EXPECT_EQ(dlg.Caption("Label1"), "Rotating 1 Spaces.");
        dlg.Click("cmdCancel");
    });
    Driver().ChooseMenu("mnuEditRotate");
    EXPECT_EQ(Read(a).WallExposure(1).Exposure(), 2);
}

TEST_F(Rotate, ASpaceThatCannotBeReadOrSavedIsNamedAndTheOthersTurn) {
    Start();
    bulk::RegisterBulkTools(*state);
    const auto a = AddSpace("Turned", {1}, {});
    const auto b = AddSpace("Refused", {2}, {});
    const auto c = AddSpace("Vanished", {3}, {});
    SelectSpaces({a, b, c});
    // The data file refuses the second space's record; the third's record is gone from it, so
    // only the list still knows it.
    Sql(state->paths.g_szSpaceFile,
        "CREATE TRIGGER refuse BEFORE INSERT ON M44Items WHEN NEW.nIndex = " + std::to_string(b) +
            " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Sql(state->paths.g_szSpaceFile, "DELETE FROM M44Items WHERE nIndex = " + std::to_string(c));
    ui->OnModal("frmRotate", [](FormDriver& dlg) {
        dlg.KeyCode("Orbasc1", 39);
        dlg.Click("cmdOK");
    });
    Boxes().Expect(
        "Error saving space Refused\r\nError loading space Vanished\r\n"
        "Rotation performed on 1 wall exposures\r\nand 0 roof exposures.",
        vbOK);
    Driver().ChooseMenu("mnuEditRotate");
    EXPECT_EQ(Boxes().History().back().prompt,
              "Error saving space Refused\r\nError loading space Vanished\r\n"
              "Rotation performed on 1 wall exposures\r\nand 0 roof exposures.");
    EXPECT_TRUE(state->PDS().AppDirty());
    EXPECT_EQ(Read(a).WallExposure(1).Exposure(), 2);
    EXPECT_EQ(Read(b).WallExposure(1).Exposure(), 2) << "the refused space is as stored";
}

}  // namespace m44::qzt::testing
