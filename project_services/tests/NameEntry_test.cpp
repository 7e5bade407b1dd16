// The name entry dialog: folder names checked against the volume's rules, and tag names
// checked through the tag services (refused, duplicate, overwrite question).
#include <set>

#include "platform/runtime/Strings.h"
#include "project_services/dialogs/frmNew.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

// Tags of one type, held in memory; names are refused when empty or "Untitled".
class MemoryTags : public ITagServices {
  public:
    explicit MemoryTags(LibraryState& st) : st_(st) {}
    // Like the other simple overrides, this reports success or does nothing, so the outcome rests
    // on ValidateTagName and DoesTagExist.
    bool ResetTagType(std::string&) override { return true; }
    bool CheckRenameDuplicateTags(const std::string&) override { return true; }
    void ClearTagCollections() override {}
    void CloseTagDatabase() override {}
    void NewFirstTag(const std::string&) override {}
    bool IndexTags(clsProject&) override { return true; }
    // Shows the refusal itself, so a caller that gets false need not add a box. Blanks and case
    // are ignored: " untitled " is refused too.
    bool ValidateTagName(const std::string& name) override {
        if (!Trim(name).empty() && !TextEquals(Trim(name), "Untitled")) return true;
        st_.host->MsgBox("Invalid tag name.", vbExclamation, "Tag Name");
        return false;
    }
    bool DoesTagExist(const std::string& name) override {
        // A scan and not a lookup in the set, because the set compares case exactly while "ahu-1"
        // has to match "AHU-1".
        for (const auto& t : names)
            if (TextEquals(t, name)) return true;
        return false;
    }
    std::set<std::string> names{"AHU-1"};

  private:
    LibraryState& st_;
};

struct TagCase {
    const char* name;
    bool allowOverwrite;
    const char* typed;
    const char* box;  // nullptr: none
    // Used only when a box is expected; for NewName the vbOK merely fills the place.
    MsgBoxResult answer;
    bool accepted;
    // Kept apart from accepted, because a name can be turned down with the dialog open (No) or
    // closed (Cancel).
    bool stillOpen;
};

class TagNameEntry : public InstalledRoot, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagNameEntry, AcceptsRefusesOrAsks) {
    const TagCase& c = GetParam();
    clsProjectDataServer& s = StartServer();
    // Ownership of the tags passes to the server, which the dialog is given further down.
    s.SetTagServices(std::make_unique<MemoryTags>(*st));
    frmNew dlg(ui->Host(), *st);
    dlg.Load();
    dlg.Mode(3);
    dlg.DataServer(&s);
    dlg.AllowOverwrite(c.allowOverwrite);
    dlg.LabelName("Enter Tag Name:");
    if (c.box) ui->Boxes().Expect(c.box, c.answer);
    ui->OnModal("frmNew", [&](FormDriver& d) {
        EXPECT_EQ(d.Caption("lblName"), "Enter Tag Name:");
        d.EnterText("txtName", c.typed);
        d.Click("cmdOk");
        EXPECT_EQ(d.form().Visible(), c.stillOpen);
        // The modal Show returns only once the dialog is closed, so a case that leaves it open has
        // to cancel it.
        if (c.stillOpen) d.Click("cmdCancel");
    });
    dlg.Show(forms::vbModal);
    EXPECT_EQ(dlg.OKButtonPressed(), c.accepted);
    // The typed text does not leak out of a refused entry: OverwriteNo typed AHU-1 and still ends
    // with an empty name.
    EXPECT_EQ(dlg.SelectedName(), c.accepted ? Trim(c.typed) : std::string());
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagNameEntry,
    ::testing::Values(
        TagCase{"NewName", false, "AHU-2", nullptr, vbOK, true, false},
        TagCase{"Blank", false, "   ", "Invalid tag name.", vbOK, false, true},
        TagCase{"Duplicate", false, "ahu-1", "A Tag with this name already exists:  [ahu-1]", vbOK,
                false, true},
        TagCase{"OverwriteYes", true, "AHU-1", "OK to Overwrite AHU-1?", vbYes, true, false},
        TagCase{"OverwriteNo", true, "AHU-1", "OK to Overwrite AHU-1?", vbNo, false, true},
        TagCase{"OverwriteCancel", true, "AHU-1", "OK to Overwrite AHU-1?", vbCancel, false,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledRoot, FolderNameEntry) {
    StartServer();
    frmNew dlg(ui->Host(), *st);
    dlg.Load();
    dlg.Mode(2);
    dlg.ParentFolder(root);
    // One box for two clicks on OK: "Bad." is refused with the dialog left open, and the long name
    // with spaces then passes without a message.
    ui->Boxes().Expect("cannot begin or end with a period(.).", vbOK);
    ui->OnModal("frmNew", [](FormDriver& d) {
        EXPECT_FALSE(d.Enabled("cmdOk")) << "nothing typed yet";
        d.EnterText("txtName", "Bad.");
        d.Click("cmdOk");
        d.EnterText("txtName", "A long folder name");
        d.Click("cmdOk");
    });
    dlg.Show(forms::vbModal);
    EXPECT_TRUE(dlg.OKButtonPressed());
    EXPECT_EQ(dlg.SelectedName(), "A long folder name");
}

}  // namespace
}  // namespace m44::ps::testing
