// The space editor's OK over the rules its fields declare: each ranged box of every tab and
// floor type, given a value beyond its range, refuses OK without a beep; the editor stays
// open on that box's tab with the box focused, red and carrying its own message, and nothing
// is saved. With every box good again OK saves.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/editors/tests/SpaceEditorFixture.h"
#include "app/input/RangeTag.h"
#include "platform/forms/Containers.h"
#include "platform/forms/TextControls.h"
#include "platform/items/SpaceData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;

// The tab of the tabbed dialog a control lies on (through the frames of the tab).
int TabOf(const forms::Control& c) {
    for (const forms::Control* k = &c; k->Container(); k = k->Container())
        if (dynamic_cast<const forms::TabbedDialog*>(k->Container())) return k->ContainerTab();
    return -1;
}

std::string Fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

struct Refusal {
    std::string typed;
    std::string message;  // the start of the box's tool tip once refused
};

// A value the box's range tag refuses, and the message the box then carries.
std::optional<Refusal> BeyondRange(const forms::TextBox& box) {
    const std::string range(app::RangePart(box.Tag()));
    const auto comma = range.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto max = app::ReadTypedNumber(range.substr(comma + 1));
    if (max) return Refusal{Fixed(*max * 2 + 10), "Value too high (max. " + Fixed(*max) + ")"};
    const auto min = app::ReadTypedNumber(range.substr(0, comma));
    if (min) return Refusal{Fixed(*min - 1), "Value too low (min. " + Fixed(*min) + ")"};
    return std::nullopt;
}
}  // namespace

TEST_F(SpaceEditorTest, EachRangedBoxRefusedOnOkTakesTheUserToItAndSavesNothing) {
    Start();
    AddSchedule("Office hours", 0);
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Office 1");
    e.EnterText("txtFloorArea", "1000");
    for (int t = 1; t <= 6; ++t) e.SelectTab("SSTab1", t);
    e.SelectTab("SSTab1", 1);
    for (const char* c : {"cmbOverheadSchedule", "cmbTaskSchedule", "cmbElecEqptSchedule",
                          "cmbSchedule", "cmbMiscSensibleSchedule", "cmbMiscLatentSchedule"})
        e.Select(c, "Office hours");
    const std::string before = Bytes(state->paths.g_szSpaceFile);

    std::set<const forms::Control*> tried;
    std::set<int> tabs;
    for (int floorType = 2; floorType <= 4; ++floorType) {
        e.SelectTab("SSTab1", 5);
        e.Check("optFloorType", true, floorType);
        const std::vector<forms::Form::FieldRule> rules = ed.Rules();
        for (const forms::Form::FieldRule& r : rules) {
            auto* box = dynamic_cast<forms::TextBox*>(r.field);
            if (!box || tried.count(box) || (r.applies && !r.applies())) continue;
            const auto refusal = BeyondRange(*box);
            if (!refusal || !box->Enabled()) continue;
            tried.insert(box);
            const int tab = TabOf(*box);
            tabs.insert(tab);
            SCOPED_TRACE(box->Name() + "(" + std::to_string(box->Index()) + ") on tab " +
                         std::to_string(tab) + ": " + refusal->typed);
            ASSERT_GE(tab, 0);
            const std::string good = box->Text();
            e.SelectTab("SSTab1", tab);
            e.EnterText(box->Name(), refusal->typed, box->Index());
            // The user goes on to another tab before pressing OK.
            e.SelectTab("SSTab1", tab == 0 ? 6 : 0);
            e.Focus("cmdOK");
            const int beeps = ui->Backend().Beeps();
            Boxes().Expect(kSpaceValidationErrors);
            e.Click("cmdOK");
            ASSERT_TRUE(ed.IsLoaded()) << "OK took a value beyond the range";
            EXPECT_EQ(ed.SaveAttempts(), 0);
            EXPECT_EQ(ui->Backend().Beeps(), beeps) << "the OK pass beeped";
            EXPECT_EQ(ed.SSTab1->Tab(), tab);
            EXPECT_EQ(ed.ActiveControl(), box) << "the focus is on " << e.Focused();
            EXPECT_TRUE(e.IsRed(box->Name(), box->Index()));
            EXPECT_EQ(box->ToolTipText().rfind(refusal->message, 0), 0u) << box->ToolTipText();
            EXPECT_EQ(box->SelLength(), static_cast<int>(box->Text().size()));
            e.EnterText(box->Name(), good, box->Index());
            e.SelectTab("SSTab1", 0);
        }
    }
    // General, Internals, Infiltration, Floors and Partitions hold ranged boxes.
    EXPECT_EQ(tabs, (std::set<int>{0, 1, 4, 5, 6}));
    EXPECT_GE(tried.size(), 40u);
    EXPECT_EQ(Bytes(state->paths.g_szSpaceFile), before) << "a refused OK saved";

    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded()) << "every box good again, OK saves";
    auto stored = Stored(ed.DataObject()->Index());
    EXPECT_EQ(stored->Name(), "Office 1");
    EXPECT_EQ(stored->Floor().FloorType(), m44::FloorType::SlabBelowGrade);
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// The named rule sets a reader of the space editor's validation finds: the outdoor-air
// requirements judge both boxes (each in its own unit) and mark each refused one, the second
// even when the first fails; the internal loads judge their boxes and schedules; each tab's
// set judges only its own tab and keeps its result.
TEST_F(SpaceEditorTest, TheNamedRuleSetsJudgeTheirOwnFields) {
    Start();
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Office 1");
    EXPECT_TRUE(ed.ValidateOaRequirements());
    e.EnterText("txtOAReq1", "99999");
    e.EnterText("txtOAReq2", "99999");
    EXPECT_FALSE(ed.ValidateOaRequirements());
    EXPECT_EQ(ed.txtOAReq1->BackColor(), forms::vbRed);
    EXPECT_EQ(ed.txtOAReq2->BackColor(), forms::vbRed);
    EXPECT_FALSE(ed.ValidateSpaceTab(0));
    EXPECT_TRUE(ed.TabInvalid());
    // Tab 1 was never filled: nothing to check there yet.
    EXPECT_TRUE(ed.ValidateSpaceTab(1));
    EXPECT_FALSE(ed.TabInvalid());
    EXPECT_TRUE(ed.ValidateInternals());
    e.SelectTab("SSTab1", 1);
    e.EnterText("txtOverheadWatt", "-5");
    EXPECT_FALSE(ed.ValidateInternals());
    EXPECT_FALSE(ed.ValidateSpaceTab(1));
    // OK judges the tabs in order: the General tab's refusal comes first.
    Boxes().AcceptUnscripted(true);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SSTab1->Tab(), 0);
    EXPECT_EQ(ed.ActiveControl(), ed.txtOAReq1);
    e.Click("cmdCancel");
}

}  // namespace m44::editors::testing
