// The wait box: owner disabled while it shows, the one-second close, a fresh box each load.
#include "app/input/Popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input/tests/TestServices.h"

namespace m44::app {
namespace {

using testing::InputFixture;

TEST(Popup, ShowsForItsOwnerAndGivesItBack) {
    struct Case {
        bool immediately;
        std::int64_t waitedMs;
    };
    for (const Case c : {Case{false, 1000}, Case{true, 0}}) {
        SCOPED_TRACE(c.immediately);
        InputFixture f;
        forms::Form owner(f.ui.Host(), "frmMain");
        owner.Show();
        frmPopup& box = f.s.Popup();
        box.Text("Saving the assembly...");
        box.PopUp(&owner);
        EXPECT_TRUE(box.IsLoaded());
        EXPECT_EQ(box.lblText().Caption(), "Saving the assembly...");
        EXPECT_FALSE(owner.Enabled());
        EXPECT_EQ(owner.MousePointer(), forms::vbHourglass);

        // Text written while the box shows changes nothing until it is shown again.
        box.Text("Other");
        EXPECT_EQ(box.lblText().Caption(), "Saving the assembly...");
        box.pbBar().Value(40);

        bool ownerDisabledDuringWait = false;
        const auto start = f.ui.Host().NowMs();
        f.ui.Host().Post([&] { ownerDisabledDuringWait = !owner.Enabled(); });
        box.CloseUp(c.immediately);
        EXPECT_EQ(f.ui.Host().NowMs() - start, c.waitedMs);
        EXPECT_EQ(ownerDisabledDuringWait, !c.immediately);
        EXPECT_TRUE(owner.Enabled());
        EXPECT_EQ(owner.MousePointer(), forms::vbDefault);
        EXPECT_FALSE(box.IsLoaded());
        EXPECT_EQ(box.pbBar().Value(), 0);  // loaded again: a fresh bar
        EXPECT_EQ(box.pbBar().Max(), 100);
    }
}

TEST(Popup, CloseWithoutOwnerOnlyUnloads) {
    InputFixture f;
    frmPopup& box = f.s.Popup();
    box.Window();
    box.CloseUp(true);
    EXPECT_FALSE(box.IsLoaded());
    EXPECT_EQ(box.Owner(), nullptr);
}

// The host's boxes as the user meets them: what each said, whether the wait box stood on the
// screen meanwhile, and the answer given.
class SeenBoxes : public IMessageBoxService {
  public:
    explicit SeenBoxes(const frmPopup& box) : box_(box) {}
    struct Seen {
        std::string prompt;
        bool overTheWaitBox;
    };
    std::vector<Seen> seen;
    MsgBoxResult answer = vbOK;

    MsgBoxResult MsgBox(const std::string& prompt, int, const std::string&) override {
        seen.push_back({prompt, box_.IsShown()});
        return answer;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string&,
                                        const std::string&) override {
        seen.push_back({prompt, box_.IsShown()});
        return std::string("typed");
    }

  private:
    const frmPopup& box_;
};

// Every button set with every icon: a box that only tells waits, in its order, until the wait
// box is closed; one that asks is asked at once with the wait box hidden, which comes back.
TEST(Popup, NoBoxStandsOverTheWaitBox) {
    const int icons[] = {0, vbCritical, vbQuestion, vbExclamation, vbInformation};
    for (int set = vbOKOnly; set <= vbRetryCancel; ++set)
        for (const int icon : icons) {
            SCOPED_TRACE("buttons " + std::to_string(set) + " icon " + std::to_string(icon));
            InputFixture f;
            forms::Form owner(f.ui.Host(), "frmMain");
            owner.Show();
            frmPopup& box = f.s.Popup();
            SeenBoxes boxes(box);
            boxes.answer = vbNo;
            f.ui.Host().SetBoxes(boxes);
            box.PopUp(&owner);
            EXPECT_EQ(f.ui.Host().MsgBox("first note", vbOKOnly | vbInformation), vbOK);
            const MsgBoxResult got = f.ui.Host().MsgBox("the box", set | icon);
            const bool asks = set != vbOKOnly;
            EXPECT_EQ(got, asks ? vbNo : vbOK);
            if (asks) {
                ASSERT_EQ(boxes.seen.size(), 2u) << "a question is asked at once";
                EXPECT_EQ(boxes.seen[0].prompt, "first note") << "what was told comes first";
                EXPECT_TRUE(box.IsShown()) << "the wait box is back after the answer";
            } else {
                EXPECT_TRUE(boxes.seen.empty()) << "told while the wait box is up";
            }
            f.ui.Host().MsgBox("last note");
            box.CloseUp(true);
            ASSERT_EQ(boxes.seen.size(), 3u);
            EXPECT_EQ(boxes.seen[0].prompt, "first note");
            EXPECT_EQ(boxes.seen[1].prompt, "the box");
            EXPECT_EQ(boxes.seen[2].prompt, "last note");
            for (const auto& b : boxes.seen)
                EXPECT_FALSE(b.overTheWaitBox) << b.prompt << " stood over the wait box";
            EXPECT_TRUE(owner.Enabled());
            // The host has its own boxes again: a box now is shown at once.
            f.ui.Host().MsgBox("after");
            EXPECT_EQ(boxes.seen.size(), 4u);
        }
}

TEST(Popup, AnInputBoxIsAskedWithTheWaitBoxHidden) {
    InputFixture f;
    frmPopup& box = f.s.Popup();
    SeenBoxes boxes(box);
    f.ui.Host().SetBoxes(boxes);
    box.PopUp(nullptr);
    f.ui.Host().MsgBox("told");
    EXPECT_EQ(f.ui.Host().Boxes().InputBox("name?").value_or(""), "typed");
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[1].prompt, "name?");
    EXPECT_FALSE(boxes.seen[0].overTheWaitBox || boxes.seen[1].overTheWaitBox);
    EXPECT_TRUE(box.IsShown());
    box.CloseUp(true);
    EXPECT_EQ(boxes.seen.size(), 2u);
}

// A box the program never closed still says what it held back when it goes.
TEST(Popup, WhatWasHeldBackIsSaidWhenTheBoxGoes) {
    forms::testing::FormTestHost ui;
    StatusTextLog status;
    auto s = std::make_unique<InputServices>(ui.Host(), &status);
    SeenBoxes boxes(s->Popup());
    ui.Host().SetBoxes(boxes);
    s->Popup().PopUp(nullptr);
    ui.Host().MsgBox("held");
    EXPECT_TRUE(boxes.seen.empty());
    s.reset();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].prompt, "held");
    EXPECT_EQ(&ui.Host().Boxes(), &boxes) << "the host has its own boxes back";
}

}  // namespace
}  // namespace m44::app
