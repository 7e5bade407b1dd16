// Which commands of the main window are enabled and shown: the toolbar and the clock on
// every timer tick, the Edit menu when it opens, the Reports menu after hits, the pop-up.
#include <ctime>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/ProjectView.h"
#include "app/main/frmMain.h"
#include "platform/runtime/Error.h"

namespace m44::qzt {

using namespace forms;

// Derives the state of the main window's commands from the category in view, the rows selected in
// the list, and the last row, node and control clicked. The toolbar is polled on each timer tick,
// while the Edit and Reports menus are worked out from scratch when needed. ListHit and TreeHit
// record the click before they call the Reports and pop-up code, because both read it back through
// LastHitObject. For the pop-up, a rule picked by tree node and row yields 17 numbers, which a
// second method turns into visible, enabled and caption settings.
int frmMain::SelectedCount() const {
    int n = 0;
    for (const auto& item : ListView1.Items())
        if (item->Selected()) ++n;
    return n;
}

// SelectedItem is the list's current row, which may have been deselected since; its Selected flag
// is not tested here. No current row gives false.
bool frmMain::NewRowChosen() const {
    ListItem* sel = ListView1.SelectedItem();
    return sel && IsNewRowKey(sel->Key());
}

void frmMain::TimerTick() {
    try {
        const int selected = SelectedCount();
        const bool newRow = NewRowChosen();
        const int c = GetCurrentCategory(ListView1);
        auto enable = [this](const char* key, bool v) {
            for (const auto& b : ToolBar1.Buttons())
                if (b.Key == key) {
                    // Writes only on a difference, so a tick that changes nothing makes no toolbar
                    // call. A key with no button falls out of the loop and is ignored.
                    if (b.Enabled != v) ToolBar1.SetButtonEnabled(key, v);
                    return;
                }
        };
        auto enabled = [this](const char* key) {
            for (const auto& b : ToolBar1.Buttons())
                if (b.Key == key) return b.Enabled;
            return false;
        };
        // Fewer than two rows means at most the new-item row is there, and with no row hit either
        // there is nothing to act on. Categories 1 and 7 list groups, not items: opening one of
        // their rows moves to that group's tree node.
        if ((ListView1.Count() < 2 && !LastHitItem()) || c == 7 || c == 1) {
            for (const char* k : {"Delete", "Duplicate", "Replace", "Rotate"}) enable(k, false);
        } else {
            ListItem* sel = ListView1.SelectedItem();
            // The current row counts only if it is still selected and is not row 1, the new-item
            // row. After a tree click no selected row is needed, since Delete, Replace and Rotate
            // then gather the rows after the first themselves.
            if ((sel && sel->Selected() && sel->Index() > 1) || LastHitObject() == &TreeView1) {
                enable("Delete", true);
                enable("Replace", c == 3);
                enable("Rotate", c == 3);
            } else {
                enable("Delete", false);
                enable("Replace", false);
                enable("Rotate", false);
            }
            if (c != 2) enable("Duplicate", selected == 1 && LastHitObject() == &ListView1);
        }
        // The report buttons follow the Reports menu's own rule, so that a button and its
        // menu entry are never one enabled and the other not.
        const bool reportable = !(LastHitObject() == &ListView1 && newRow);
        const bool items = c != 1 && c != 7;
        enable("Inputs", items && reportable);
        enable("Design", c >= 4 && c <= 6 && reportable);
        enable("Simulation", c >= 4 && c <= 6 && reportable && QZTMode() != 0);
        if (QZTMode() == 0) enable("Simulation", false);
        (void)enabled;
    } catch (const RuntimeError&) {
        // Menu availability is cosmetic: a missing entry leaves the others as they are.
    }
    // The clock: hours and minutes on the 12-hour clock, written when the minute changes.
    std::time_t now = std::time(nullptr);
    // The clock stands outside the try above, so a toolbar failure does not stop it. In the C
    // locale 00:05 reads "12:05 AM" and 13:07 reads "01:07 PM".
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%I:%M %p", &local);
    std::string text = buf;
    if (text != lastClock_) {
        try {
            StatusBar1.SetPanelText(4, text);
        } catch (const RuntimeError&) {
            // The clock panel is cosmetic; a missing status bar leaves it out.
        }
        // Remembered even when the write failed, so a missing panel is tried once per new text and
        // not on each tick.
        lastClock_ = text;
    }
}

void frmMain::EditMenuOpened() {
    try {
        // All five start disabled, so an early return below leaves the commands it did not reach
        // greyed.
        for (const char* n : {"mnuEditDelete", "mnuEditDuplicate", "mnuEditReplace",
                              "mnuEditRotate", "mnuEditInvert"})
            Find(n)->SetEnabled(false);
        const int c = GetCurrentCategory(ListView1);
        if (c == 7 || c == 1) return;
        // The commands act on the selection: with nothing selected none of them applies
        // (the row clicked last may since have been deselected).
        const int selected = SelectedCount();
        if (selected == 0) return;
        Find("mnuEditInvert")->SetEnabled(true);
        // NodeClick clears the last hit row, so after a move in the tree Invert is the most on
        // offer until a row is hit or a selection command sets one.
        if (!LastHitItem()) return;
        ListItem* sel = ListView1.SelectedItem();
        // Example: in category 3 with rows 2 to 4 selected and row 4 current, Delete, Replace,
        // Rotate and Invert are on; Duplicate stays off because selected is 3.
        if (sel && sel->Selected() && sel->Index() > 1) {
            Find("mnuEditDelete")->SetEnabled(true);
            if (c == 3) {
                Find("mnuEditReplace")->SetEnabled(true);
                Find("mnuEditRotate")->SetEnabled(true);
            }
        }
        if (c == 2) return;
        // The new-item row counts here too: with row 1 current, EditDuplicate opens a new item
        // instead of copying one.
        if (selected == 1) Find("mnuEditDuplicate")->SetEnabled(true);
    } catch (const RuntimeError&) {
        // Menu availability is cosmetic: a missing entry leaves the others as they are.
    }
}

void frmMain::UpdateReportMenus() {
    try {
        // The new-item row has no item to report on, so it blocks the reports, but only when the
        // list was clicked last. After a tree click the current row does not matter.
        const bool enabled = !(LastHitObject() == &ListView1 && NewRowChosen());
        // The controls are all looked up before one is changed, so a lookup that throws leaves the
        // menu as it was.
        Control* design = Find("mnuReportDesign");
        Control* sim = Find("mnuReportSimulation");
        Control* in0 = Find("mnuReportInput", 0);
        Control* in1 = Find("mnuReportInput", 1);
        Control* vp = Find("mnuReportInputVP");
        // This is also the final state for categories 1 and 7: both input entries visible but
        // greyed, the VP entry hidden.
        design->SetEnabled(false);
        sim->SetEnabled(false);
        in0->SetEnabled(false);
        in0->SetVisible(true);
        in1->SetEnabled(false);
        in1->SetVisible(true);
        vp->SetEnabled(false);
        vp->SetVisible(false);
        const int c = GetCurrentCategory(ListView1);
        if (c == 1 || c == 7) return;
        if (c == 2) {
            vp->SetVisible(true);
            vp->SetEnabled(enabled);
            in0->SetVisible(false);
            in1->SetVisible(false);
            return;
        }
        in0->SetVisible(true);
        in0->SetEnabled(enabled);
        in1->SetVisible(true);
        in1->SetEnabled(enabled);
        if (c >= 4 && c <= 6) {
            design->SetEnabled(enabled);
            if (QZTMode() != 0) sim->SetEnabled(enabled);
        }
    } catch (const RuntimeError&) {
        // Menu availability is cosmetic: a missing entry leaves the others as they are.
    }
}

// Must run before PopupMenu shows the menu, as PopupHandling does. In the tables 0 hides an entry,
// 2 shows it greyed and another value shows it enabled; for a separator any nonzero value just
// shows it. Position 0 also picks the caption, 4 for New and 8 for Duplicate.
void frmMain::BuildPopupMenuState() {
    const int selected = SelectedCount();
    // D and P grey Duplicate and Properties when more than one row is selected; E greys
    // category-wide commands when the list has no row beyond the first. Example: two rows selected
    // under node "Spac" give D = 2 and P = 2, while Delete at position 5 stays 1.
    const int D = selected <= 1 ? 8 : 2, P = selected <= 1 ? 1 : 2,
              E = ListView1.Count() > 1 ? 1 : 2;
    const bool on = QZTMode() != 0;
    Node* node = LastHitNode();
    // Without a node nk is empty and equals none of the keys tested below.
    const std::string nk = node ? node->Key() : std::string();
    static const std::vector<std::string> lib = {"Sche", "Wall", "Wind", "Roof", "Door", "Shad",
                                                 "Elec", "Fuel", "Boil", "Chil", "ClgT"};
    auto isLib = [](const std::string& k) {
        return std::find(lib.begin(), lib.end(), k) != lib.end();
    };
    using S = std::array<int, 17>;
    // Stays empty when no rule matches, and the menu then keeps its previous state. S{} differs:
    // it holds 17 zeros and hides the entries.
    std::optional<S> st;
    if (LastHitObject() == &ListView1) {
        ListItem* hit = LastHitItem();
        const std::string word =
            hit && hit->Key().size() > 4 ? hit->Key().substr(4, 4) : std::string();
        if (NewRowChosen())
            st = S{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
        else if (nk == "Proj") {
            if (word == "Weat")
                st = S{0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2};
            else if (word == "Spac")
                st = S{2, 2, 0, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};
            else if (word == "Syst" || word == "Plan")
                st = S{2, 2, 0, 0, 0, 2, 2, 2, 2, 0, 2, 2, on ? 2 : 0, 0, 0, 0, 0};
            else if (word == "Buil")
                st = S{2, 2, 0, 0, 0, 2, 2, 2, 2, 0, 2, 0, 2, 0, 0, 0, 0};
            else if (word == "Libr")
                st = S{};
        } else if (nk == "Weat")
            st = S{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
        else if (nk == "Spac")
            st = S{D, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, P};
        else if (nk == "Syst")
            st = S{D, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, on ? 1 : 0, 1, 1, 1, P};
        else if (nk == "Plan")
            st = S{D, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, on ? 1 : 0, 1, 0, 0, P};
        else if (nk == "Buil")
            st = S{D, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, P};
        else if (nk == "Libr" && isLib(word))
            st = S{4, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        else if (isLib(nk))
            st = S{D, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, P};
    } else {
        if (nk == "Proj")
            st = S{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        else if (nk == "Weat") {
            st = S{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
            Find("mnuReportInputVP")->SetCaption("Print / View Weather Data");
            Find("mnuPopPrint", 2)->SetCaption("Print / View Weather Data");
        } else if (nk == "Spac")
            st = S{4, 1, 0, E, E, E, 1, E, E, 0, 0, 0, 0, 0, 0, 0, 0};
        else if (nk == "Syst" || nk == "Plan")
            st = S{4, 1, 0, 0, 0, E, 1, E, E, 0, 1, E, on ? E : 0, 0, 0, 0, 0};
        else if (nk == "Buil")
            st = S{4, 1, 0, 0, 0, E, 1, E, E, 0, 1, 0, E, 0, 0, 0, 0};
        else if (nk == "Libr")
            st = S{};
        else if (isLib(nk))
            st = S{4, 1, 0, 0, 0, E, 1, E, E, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    if (st) ApplyPopupMenuState(*st);
}

void frmMain::ApplyPopupMenuState(const std::array<int, 17>& s) {
    // Properties is shown first and gets its real state from position 16, last in the loop below,
    // so one entry stays visible while the others are being hidden.
    Find("mnuPopProperties")->SetVisible(true);
    Control* first = Find("mnuPopNew");
    first->SetVisible(s[0] != 0);
    // Only 4 and 8 set a caption; a 2 greys the entry under the caption it already has.
    if (s[0] == 4) first->SetCaption("New");
    if (s[0] == 8) first->SetCaption("Duplicate");
    first->SetEnabled(s[0] != 2);
    Find("mnuPopBar1")->SetVisible(s[1] != 0);
    const std::pair<int, Control*> items[] = {
        {2, Find("mnuPopFind")},       {3, Find("mnuPopReplace")},  {4, Find("mnuPopRotate")},
        {5, Find("mnuPopDelete")},     {7, Find("mnuPopPrint", 0)}, {8, Find("mnuPopPrint", 1)},
        {9, Find("mnuPopPrint", 2)},   {11, Find("mnuPopDesign")},  {12, Find("mnuPopSimulation")},
        {16, Find("mnuPopProperties")}};
    for (const auto& [pos, c] : items) {
        c->SetVisible(s[pos] != 0);
        c->SetEnabled(s[pos] != 2);
    }
    Find("mnuPopBar2")->SetVisible(s[6] != 0);
    Find("mnuPopBar3")->SetVisible(s[10] != 0);
    Find("mnuPopBar5")->SetVisible(s[15] != 0);
}

}  // namespace m44::qzt
