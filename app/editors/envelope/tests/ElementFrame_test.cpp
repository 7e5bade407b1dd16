// The frame the element editors share, driven through the door editor: the editor protocol,
// failed saves and the give-up, Cancel and the close box, a load failure, and the outcome
// told to the space editor through its done-callbacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/core/ItemObjects.h"
#include "app/editors/envelope/frmAssembly.h"
#include "app/editors/envelope/frmDoor.h"
#include "app/editors/envelope/frmShade.h"
#include "app/editors/envelope/frmWindow.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/editors/schedule/frmSchedule.h"
#include "app/editors/space/frmSpace.h"
#include "platform/items/DoorData.h"
#include "platform/items/SpaceData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
using items::DoorData;

// An editor opener that records the done-callbacks it receives.
class RecordingOpener : public forms::Form, public IChildEditorCallbacks {
  public:
    explicit RecordingOpener(forms::UiHost& host) : Form(host, "frmOpener") {}
    void ScheduleDone(const std::string& name, bool cancel) override {
        calls.push_back("Schedule:" + name + (cancel ? ":cancel" : ""));
    }
    void WindowDone(const std::string& name, std::int16_t i) override { Record("Window", name, i); }
    void ShadeDone(const std::string& name, std::int16_t i) override { Record("Shade", name, i); }
    void WallDone(const std::string& name, std::int16_t i) override { Record("Wall", name, i); }
    void DoorDone(const std::string& name, std::int16_t i) override { Record("Door", name, i); }
    void RoofDone(const std::string& name, std::int16_t i) override { Record("Roof", name, i); }
    std::vector<std::string> calls;

  private:
    void Record(const char* kind, const std::string& name, std::int16_t index) {
        calls.push_back(std::string(kind) + ":" + name + ":" + std::to_string(index));
    }
};
}  // namespace

class ElementFrameTest : public EnvelopeTest {
  protected:
    frmDoor& Door() const { return Editor<frmDoor>("Door"); }
    FormDriver E() const { return Ed<frmDoor>("Door"); }
    frmSpace& OpenSpace() {
        OpenFromList("Spac", "SpaceNew");
        auto* slot = dynamic_cast<SpaceEditorSlot*>(state->plugins.editors.at("Spac")());
        return *slot->Current();
    }
};

TEST_F(ElementFrameTest, FailedSavesKeepTheEditorOpenAndTheThirtiethGivesUp) {
    Start();
    AddItem(12, "Oak");
    OpenFromList("Door", "DoorNew");
    FormDriver e = E();
    e.EnterText("txtName", "Oak");
    // Refused presses do not count.
    e.EnterText("txtOpaqueUValue", "9");
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    EXPECT_EQ(Door().SaveAttempts(), 0);
    e.EnterText("txtOpaqueUValue", "0.5");
    for (int attempt = 1; attempt < 30; ++attempt) {
        Boxes().Expect(
            "Could not save the Door.\r\nThe most likely reason for this type of failure is a "
            "name conflict with an existing door. Try changing its name.");
        e.Click("cmdOK");
        ASSERT_TRUE(Door().IsLoaded()) << attempt;
    }
    Boxes().Expect("Giving up on saving this Door");
    e.Click("cmdOK");
    EXPECT_FALSE(Door().IsLoaded());
    EXPECT_EQ(Door().SaveAttempts(), 30);
    EXPECT_FALSE(state->PDS().AppDirty()) << "giving up marks nothing modified";
    EXPECT_EQ(ListKeys().size(), 2u) << "the new row and the one door";
    EXPECT_EQ(Main().ListView1.SelectedItem(), nullptr) << "an unsaved door has no row";
}

// Giving up after 29 failed saves, kind by kind: nothing is stored, and only walls and roofs,
// whose edits stand in the item already, mark the project modified.
TEST_F(ElementFrameTest, EveryKindGivesUpAtTheThirtiethSaveAndOnlyAssembliesMarkTheProject) {
    struct Case {
        const char* prefix;
        int category;
        const char* newKey;
        const char* nameBox;
        std::string failure;  // the context of the save-failure box, both its lines
        const char* giveUp;
        bool marksModified;
        std::function<ElementEditor&()> editor;
    };
    const auto box = [](const char* kind, const char* lower) {
        return std::string("Could not save the ") + kind +
               ".\r\nThe most likely reason for this type of failure is a name conflict with an "
               "existing " +
               lower + ". Try changing its name.";
    };
    const Case cases[] = {
        {"Door", 12, "DoorNew", "txtName", box("Door", "door"), "Giving up on saving this Door",
         false, [this]() -> ElementEditor& { return Editor<frmDoor>("Door"); }},
        {"Shad", 13, "ShadeNew", "txtName", box("Shading Geometry", "shading geometry"),
         "Giving up on saving this Shade", false,
         [this]() -> ElementEditor& { return Editor<frmShade>("Shad"); }},
        {"Wind", 11, "WindowNew", "txtName", box("Window", "window"),
         "Giving up on saving this Window", false,
         [this]() -> ElementEditor& { return Editor<frmWindow>("Wind"); }},
        {"Sche", 8, "ScheduleNew", "txtName", box("Schedule", "schedule"),
         "Giving up on saving this schedule", false,
         [this]() -> ElementEditor& { return Editor<frmSchedule>("Sche"); }},
        {"Wall", 9, "WallNew", "cboWallAssemblyName", box("Wall", "wall"),
         "Giving up on saving this wall", true,
         [this]() -> ElementEditor& { return Editor<frmWall>("Wall"); }},
        {"Roof", 10, "RoofNew", "cboRoofAssemblyName", box("Roof", "roof"),
         "Giving up on saving this Roof", true,
         [this]() -> ElementEditor& { return Editor<frmRoof>("Roof"); }},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // A stored item of the kind whose name the new one takes: every save is refused.
        AddItem(c.category, "Taken");
        state->PDS().AppDirty(false);
        OpenFromList(c.prefix, c.newKey);
        ElementEditor& ed = c.editor();
        FormDriver e(ed);
        e.EnterText(c.nameBox, "Taken");
        e.Focus(c.nameBox == std::string("txtName") ? "cmdHelp" : "txtAbsorptivity");
        for (int attempt = 1; attempt < 30; ++attempt) {
            Boxes().Expect(c.failure);
            e.Click("cmdOK");
            ASSERT_TRUE(ed.IsLoaded()) << attempt;
        }
        // The whole box: the common error report around the editor's two lines.
        const std::string shown = Boxes().History().back().prompt;
        const std::string head = "The following error condition occurred:\r\n" + c.failure +
                                 "\r\n\r\nError Details: \r\nNumber: 3022\r\nDescription: "
                                 "The name \"Taken\" is already used by another item of this "
                                 "kind.\r\n\r\nError Source Details:\r\nLibrary: ";
        EXPECT_EQ(shown.substr(0, head.size()), head);
        EXPECT_EQ(shown.substr(shown.size() - 16), "\r\nMethod: Save()") << shown;
        EXPECT_FALSE(state->PDS().AppDirty()) << "a refused save changes nothing";
        Boxes().Expect(c.giveUp);
        e.Click("cmdOK");
        EXPECT_TRUE(Boxes().AllShown());
        EXPECT_FALSE(c.editor().IsLoaded());
        EXPECT_EQ(c.editor().SaveAttempts(), 30);
        EXPECT_EQ(state->PDS().AppDirty(), c.marksModified);
        EXPECT_EQ(ListKeys().size(), 2u) << "the new row and the one stored item";
    }
}

TEST_F(ElementFrameTest, CancelAndTheCloseBoxLeaveTheFilesByteIdentical) {
    Start();
    const std::int16_t index = AddItem(12, "Oak");
    const std::string dor = Bytes(state->paths.g_szDoorFile);
    const std::string inx = Bytes(state->paths.g_szIndexDb);
    for (bool closeBox : {false, true}) {
        OpenFromList("Door", "Door" + std::to_string(index));
        FormDriver e = E();
        e.EnterText("txtName", "Changed");
        e.EnterText("txtGrossArea", "99");
        if (closeBox)
            e.Close();
        else
            e.Click("cmdCancel");
        EXPECT_FALSE(Door().IsLoaded());
        EXPECT_EQ(Door().Cancelled(), !closeBox);
        EXPECT_TRUE(Main().Enabled());
        EXPECT_EQ(Bytes(state->paths.g_szDoorFile), dor);
        EXPECT_EQ(Bytes(state->paths.g_szIndexDb), inx);
    }
}

TEST_F(ElementFrameTest, TheProtocolKeepsItsIndexAndUsesAPreparedObject) {
    Start();
    const std::int16_t oak = AddItem(12, "Oak");
    const std::int16_t ash = AddItem(12, "Ash");
    frmDoor ed(*state);
    ed.DataIndex(oak);
    ed.DataIndex(-4);
    EXPECT_EQ(ed.DataIndex(), oak) << "a negative index is ignored";
    // A prepared object wins over the index; its database is closed with the editor.
    auto obj = qzt::MakeDataObject(*state, 12);
    ASSERT_TRUE(obj->Load(ash));
    ed.SetParentForm(&Main());
    ed.Edit(oak, std::move(obj));
    EXPECT_EQ(ed.Caption(), "Door Properties - [Ash]");
    EXPECT_EQ(ed.DataIndex(), oak);
    FormDriver(ed).Click("cmdCancel");
    EXPECT_EQ(ed.DataObject()->Database(), nullptr);
}

TEST_F(ElementFrameTest, ALoadFailureClosesTheEditorAndTellsAnEditorOpenerItWasCancelled) {
    Start();
    RecordingOpener opener(ui->Host());
    opener.Show();
    // The data object reports the missing item through its error event first.
    Boxes().Expect("Description: Item 77 was not found.");
    Boxes().Expect("Failed to load the Door");
    frmDoor ed(*state);
    ed.SetParentForm(&opener);
    ed.Edit(77, nullptr);
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_TRUE(opener.Enabled());
    EXPECT_EQ(opener.calls, std::vector<std::string>{"Door::0"});
}

TEST_F(ElementFrameTest, AnEditorOpenerHearsOfStoredItemsOnly) {
    Start();
    AddItem(12, "Oak");
    RecordingOpener opener(ui->Host());
    opener.Show();
    auto open = [&] {
        state->plugins.editors.at("Door")()->SetParentForm(&opener);
        state->plugins.editors.at("Door")()->Edit(0, nullptr);
        return E();
    };
    open().Close();
    // Giving up after 29 failed saves is no outcome either.
    FormDriver e = open();
    e.EnterText("txtName", "Oak");
    for (int attempt = 1; attempt < 30; ++attempt) {
        Boxes().Expect("Could not save the Door.");
        e.Click("cmdOK");
    }
    Boxes().Expect("Giving up on saving this Door");
    e.Click("cmdOK");
    open().Click("cmdCancel");
    FormDriver last = open();
    last.EnterText("txtName", "Pine");
    last.Click("cmdOK");
    const std::int16_t pine = Door().DataObject()->Index();
    EXPECT_EQ(opener.calls, (std::vector<std::string>{"Door::0", "Door::0", "Door::0",
                                                      "Door:Pine:" + std::to_string(pine)}));
}

TEST_F(ElementFrameTest, ADoorMadeFromTheSpaceEditorGoesIntoItsRow) {
    Start();
    const std::int16_t oak = AddItem(12, "Oak");
    frmSpace& space = OpenSpace();
    FormDriver s(space);
    s.SelectTab("SSTab1", 2);
    s.Select("cmbExposure", "N", 1);
    s.Select("cmbExposure", "E", 2);
    s.Select("cmbExposure", "S", 3);
    s.Select("cmbDoorType", "Oak");
    ASSERT_EQ(space.WorkingCopy().WallExposure(3).DoorType(), oak);

    // Cancel and the close box put the row's choice back and store nothing.
    for (bool closeBox : {false, true}) {
        s.Select("cmbDoorType", "<create new door>");
        ASSERT_TRUE(Door().IsLoaded());
        EXPECT_FALSE(space.Enabled());
        EXPECT_EQ(Door().Owner(), &space);
        E().EnterText("txtName", "Not kept");
        if (closeBox)
            E().Close();
        else
            E().Click("cmdCancel");
        EXPECT_TRUE(space.Enabled());
        EXPECT_EQ(s.Text("cmbDoorType"), "Oak") << closeBox;
        EXPECT_EQ(space.WorkingCopy().WallExposure(3).DoorType(), oak);
    }

    s.Select("cmbDoorType", "<create new door>");
    E().EnterText("txtName", "Glazed");
    E().EnterText("txtGlassArea", "6");
    E().Click("cmdOK");
    const std::int16_t glazed = Door().DataObject()->Index();
    EXPECT_NE(glazed, oak);
    EXPECT_EQ(space.WorkingCopy().WallExposure(3).DoorType(), glazed);
    EXPECT_EQ(s.Text("cmbDoorType"), "Glazed");
    EXPECT_EQ(space.CurrentWallRow(), 3);
    s.Click("cmdCancel");
}

TEST_F(ElementFrameTest, HelpOpensTheEditorsPage) {
    Start();
    std::vector<std::string> opened;
    state->openHelpPage = [&](const std::string& page) {
        opened.push_back(page);
        return true;
    };
    const std::string pages = state->programFolder + "/QZT42";
    std::filesystem::create_directories(pages);
    for (const char* context : {"106000", "107000", "102000"})
        std::ofstream(pages + "/" + context + ".html") << "<html>" << context << "</html>";
    OpenFromList("Door", "DoorNew");
    E().Click("cmdHelp");
    E().Click("cmdCancel");
    OpenFromList("Shad", "ShadeNew");
    Ed<frmShade>("Shad").Click("cmdHelp");
    Ed<frmShade>("Shad").Click("cmdCancel");
    OpenFromList("Sche", "ScheduleNew");
    Ed<frmSchedule>("Sche").Click("cmdHelp");
    Ed<frmSchedule>("Sche").SelectTab("SSTab1", 2);
    EXPECT_EQ(Editor<frmSchedule>("Sche").SSTab1->HelpContextID(), 102300);
    Ed<frmSchedule>("Sche").Click("cmdCancel");
    EXPECT_EQ(opened, (std::vector<std::string>{pages + "/106000.html", pages + "/107000.html",
                                                pages + "/102000.html"}));
}

}  // namespace m44::editors::testing
