// What the mouse and keys do in the main window's tree and list, and the item commands:
// open, new, duplicate within the item limits, select, replace, rotate, properties, delete.
#include <cmath>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/ItemCommands.h"
#include "app/core/ProjectView.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "app/main/frmMain.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/ResultFlags.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace forms;

namespace {

// Characters 5 to 8 of a grouping view's row key: "ProjSpaces" gives "Spac".
std::string RowWord(const std::string& key) {
    return key.size() > 4 ? key.substr(4, 4) : std::string();
}

}  // namespace

void frmMain::ShowLimitMessage(long limit) {
    s_.host.MsgBox(
        "The limit of " + std::to_string(limit) + " objects of this type has been reached.",
        vbExclamation | vbOKOnly, kAppTitle);
}

void frmMain::ListMouseUp(int button, float x, float y) {
    try {
        // The row under the mouse, which need not be the selected one (a right click does not
        // select).
        ListHit(button, ListView1.HitTest(x, y));
    } catch (const RuntimeError&) {
        // A click that finds no row does nothing; the mouse handlers end silently.
    }
}

void frmMain::ListHit(int button, ListItem* hit) {
    try {
        LastHitItem(hit);
        if (!hit) return;
        m_nLastButton = button;
        if (GetCurrentCategory(ListView1) == 1)
            for (const auto& item : ListView1.Items())
                if (item.get() != hit && item->Selected()) item->SetSelected(false);
        LastHitObject(&ListView1);
        if (button == 2) PopupHandling();
        UpdateReportMenus();
    } catch (const RuntimeError&) {
        // A click on a vanished row does nothing; the mouse handlers end silently.
    }
}

void frmMain::TreeMouseUp(int button, float x, float y) {
    try {
        TreeHit(button, TreeView1.HitTest(x, y));
    } catch (const RuntimeError&) {
        // A click that finds no node does nothing; the mouse handlers end silently.
    }
}

void frmMain::TreeHit(int button, Node* node) {
    try {
        LastHitObject(&TreeView1);
        if (!node) return;
        LastHitNode(node);
        if (button == 2) PopupHandling();
        UpdateReportMenus();
    } catch (const RuntimeError&) {
        // A click on a vanished node does nothing; the mouse handlers end silently.
    }
}

void frmMain::PopupHandling() {
    BuildPopupMenuState();
    m_bPopupActive = true;
    try {
        PopupMenu(static_cast<Menu&>(*Find("mnuPop")));
    } catch (...) {
        m_bPopupActive = false;
        throw;
    }
    m_bPopupActive = false;
    if (m_nPendingReport == 101) {
        int mode = 1;
        RunReport(mode, PreviewInputData, ShowLogo);
    }
    m_nPendingReport = 0;
}

void frmMain::NodeClick(Node& node) {
    try {
        if (node.Key() == lastClickedNodeKey_ && s_.EventsEnabled()) return;
        LastHitNode(&node);
        lastClickedNodeKey_ = node.Key();
        LastHitItem(nullptr);
        int c = CategoryOfPrefix(std::string_view(node.Key()).substr(0, 4));
        if (c == 0) return;
        FillListView(s_, ListView1, c);
    } catch (const RuntimeError&) {
        // A failed fill leaves the rows added so far; the node click ends silently.
    }
}

Node* frmMain::GetTreeviewNode(int category) {
    try {
        bool on = QZTMode() != 0;
        if (category == 1) return &TreeView1.Item(1);
        if (category >= 2 && category <= 6) return &TreeView1.Item(category);
        if (category >= 7 && category <= 13) return &TreeView1.Item(on ? category : category - 1);
        if (category >= 14 && category <= 18) return &TreeView1.Item(category);
    } catch (const RuntimeError&) {
        // A tree with fewer nodes than categories has no node to give: nullptr below.
    }
    return nullptr;
}

long frmMain::CheckObjectLimit() {
    try {
        int c = GetCurrentCategory(ListView1);
        long limit = c == 3 ? 2500 : c == 4 ? 250 : c == 5 ? 100 : 0;
        if (limit == 0) return 0;
        return CountIndexRows(s_, c) >= limit ? limit : 0;
    } catch (const RuntimeError&) {
        return 0;
    }
}

bool frmMain::GetStatusList(std::vector<long>& codes) {
    codes.clear();
    const int c = GetCurrentCategory(ListView1);
    if (!items::FindResultKind(c)) return false;
    // Each stage as the main window reads it, two bits a stage: done (8 simulation, 2 design)
    // and marked changed (4, 1).
    auto bits = [](items::StageState st, long done, long changed) {
        using enum items::StageState;
        return (st == Current || st == Invalidated ? done : 0) +
               (st == Invalidated || st == UnrecordedChanged ? changed : 0);
    };
    std::shared_ptr<db::Database> d;
    try {
        d = db::OpenDatabase(s_.paths.g_szIndexDb, false, true);
        // The current category and those whose results it depends on.
        for (const items::ResultKind& k : items::ResultKinds()) {
            auto rs = d->OpenRecordset(GetIndexTableName(s_, k.category), db::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext()) {
                auto state = [&](const items::ResultStage& st) {
                    return items::StateOf(rs->Get(st.doneField), rs->Get(st.changedField));
                };
                long code = bits(state(k.simulation), 8, 4);
                if (k.hasDesign) code += bits(state(k.design), 2, 1);
                codes.push_back(code);
            }
            rs->Close();
            if (k.category == c) break;
        }
        d->Close();
        return true;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, {}, vbExclamation, "GetStatusList");
        if (d && d->IsOpen()) d->Close();
        codes.clear();
        return false;
    }
}

void frmMain::OpenCommand() {
    try {
        ListItem* row = LastHitItem();
        if (!row || m_nLastButton == 2) return;
        const std::string key = row->Key();
        int c = GetCurrentCategory(ListView1);
        if (c == 1 || c == 7) {
            const std::string word = RowWord(key);
            for (Node* n : TreeView1.AllNodes())
                if (n->Key() == word) {
                    TreeView1.SetSelectedItem(n);
                    NodeClick(*n);
                    return;
                }
            return;
        }
        if (IsNewRowKey(key)) {
            if (long n = CheckObjectLimit()) {
                ShowLimitMessage(n);
                return;
            }
            OpenCategoryItem(s_, key, true);
            return;
        }
        OpenCategoryItem(s_, key, false);
    } catch (const RuntimeError&) {
        s_.host.Screen().SetMousePointer(vbDefault);
    }
}

void frmMain::EditDuplicate() {
    long n = CheckObjectLimit();
    if (n) {
        ShowLimitMessage(n);
        return;
    }
    try {
        ListItem* sel = ListView1.SelectedItem();
        if (sel && sel->Index() < 2)
            OpenCommand();
        else
            PopupDuplicate();
    } catch (const RuntimeError&) {
        // The double click's open or duplicate ends silently; each reports its own failures.
    }
}

void frmMain::PopupDuplicate() {
    try {
        if (long n = CheckObjectLimit()) {
            ShowLimitMessage(n);
            return;
        }
        if (LastHitObject() == &TreeView1) {
            Node* node = TreeView1.SelectedItem();
            if (node && IsCategoryNode(s_, TreeView1, node))
                OpenCategoryItem(s_, node->Key(), true);
            return;
        }
        if (LastHitObject() == &ListView1) {
            ListItem* row = ListView1.SelectedItem();
            if (!row) return;
            const std::string& key = row->Key();
            if (key.rfind("Proj", 0) == 0 || key.rfind("Libr", 0) == 0) {
                int c = CategoryOfViewWord(key.substr(4));
                if (c) OpenCategoryItem(s_, FindCategory(c)->prefix, true);
                return;
            }
            DuplicateItem(s_, *row);
        }
    } catch (const RuntimeError&) {
        // The pop-up duplicate ends silently; the item routines report their own failures.
    }
}

void frmMain::SelectAll() {
    try {
        bool first = true;
        for (const auto& item : ListView1.Items()) {
            if (IsNewRowKey(item->Key())) continue;
            if (first) {
                // Making it the selected row selects it alone: the rows selected before it
                // (the new-item row) are selected again.
                std::vector<ListItem*> before = ListView1.SelectedItems();
                ListView1.SetSelectedItem(item.get());
                for (ListItem* other : before) other->SetSelected(true);
                LastHitItem(item.get());
                first = false;
            }
            item->SetSelected(true);
        }
    } catch (const RuntimeError&) {
        // Select All ends silently with the rows selected so far.
    }
}

void frmMain::InvertSelection() {
    bool first = true;
    std::vector<ListItem*> toSelect;
    for (const auto& item : ListView1.Items()) {
        try {
            if (item->Selected())
                item->SetSelected(false);
            else if (!IsNewRowKey(item->Key()))
                toSelect.push_back(item.get());
        } catch (const RuntimeError&) {
            // A row that cannot be read is left as it is; Invert Selection goes on with the rest.
        }
    }
    for (ListItem* item : toSelect) {
        try {
            if (first) {
                // Nothing is selected yet, so making it the selected row loses no other.
                ListView1.SetSelectedItem(item);
                LastHitItem(item);
                first = false;
            }
            item->SetSelected(true);
        } catch (const RuntimeError&) {
            // A row that cannot be selected is skipped; Invert Selection goes on with the rest.
        }
    }
}

void frmMain::ReplaceCommand() {
    if (LastHitObject() == &TreeView1)
        for (const auto& item : ListView1.Items())
            if (item->Index() > 1) item->SetSelected(true);
    std::vector<std::int16_t> indexes;
    for (const auto& item : ListView1.Items()) {
        if (!item->Selected()) continue;
        const std::string rest = item->Key().size() > 4 ? item->Key().substr(4) : std::string();
        if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
        indexes.push_back(static_cast<std::int16_t>(std::stol(rest)));
    }
    if (indexes.empty()) {
        s_.host.MsgBox("No Spaces selected for replace.", vbInformation, kAppTitle);
        return;
    }
    if (!s_.plugins.replaceTool) {
        ShowNotAvailable(s_.host, "replace tool");
        return;
    }
    s_.plugins.replaceTool(*this, indexes);
}

void frmMain::RotateCommand() {
    if (LastHitObject() == &TreeView1)
        for (const auto& item : ListView1.Items())
            if (item->Index() > 1) item->SetSelected(true);
    if (!s_.plugins.rotateTool) {
        ShowNotAvailable(s_.host, "rotate tool");
        return;
    }
    s_.plugins.rotateTool(*this, ListView1);
}

void frmMain::PropertiesCommand() {
    try {
        if (LastHitObject() == &ListView1) {
            m_nLastButton = 1;
            OpenCommand();
        } else if (LastHitObject() == &TreeView1) {
            Node* n = LastHitNode();
            if (!n) return;
            if (n->Key() == "Proj")
                ProjectPropertiesCommand();
            else if (n->Key() == "Weat")
                OpenCategoryItem(s_, "Weather", false);
        }
    } catch (const RuntimeError&) {
        // Properties ends silently; the editors and dialogs report their own failures.
    }
}

void frmMain::DeleteCommand() {
    try {
        if (LastHitObject() == &ListView1) {
            int c = GetCurrentCategory(ListView1);
            if (c == 1 || c == 7) {
                DeleteCategoryRows();
                return;
            }
            long n = 0;
            for (const auto& item : ListView1.Items())
                if (item->Index() > 1 && item->Selected()) ++n;
            std::string question;
            ListItem* focused = ListView1.SelectedItem();
            if (n == 1 && focused)
                question = "Delete " + Trim(focused->Text()) + "?";
            else
                question = "You have selected " + std::to_string(n) + " items. Delete them all?";
            if (s_.host.MsgBox(question, vbQuestion | vbYesNo, kAppTitle) != vbYes) return;
            MousePointerScope wait(s_.host.Screen());
            std::vector<std::string> keys;
            for (const auto& item : ListView1.Items())
                if (item->Index() > 1 && item->Selected()) keys.push_back(item->Key());
            for (const std::string& k : keys)
                if (ListItem* row = ListView1.FindKey(k)) DeleteItem(s_, *row);
            FillListView(s_, ListView1, GetCurrentCategory(ListView1));
            s_.PDS().AppDirty(true);
            return;
        }
        if (LastHitObject() != &TreeView1) return;
        Node* node = TreeView1.SelectedItem();
        if (!node) return;
        if (node->Index() == 1) {
            s_.host.MsgBox(
                "To delete the project, please use the Delete option on the Project Menu.",
                vbOKOnly, kAppTitle);
            return;
        }
        if (ListView1.Count() > 1) {
            if (s_.host.MsgBox("You have defined " + std::to_string(ListView1.Count() - 1) + " " +
                                   node->Text() + ".\r\nDo you want to delete them all?",
                               vbQuestion | vbYesNo, kAppTitle) != vbYes)
                return;
            MousePointerScope wait(s_.host.Screen());
            std::vector<std::string> keys;
            for (const auto& item : ListView1.Items())
                if (item->Index() > 1) keys.push_back(item->Key());
            for (const std::string& k : keys)
                if (ListItem* row = ListView1.FindKey(k)) DeleteItem(s_, *row);
            FillListView(s_, ListView1, GetCurrentCategory(ListView1));
            s_.PDS().AppDirty(true);
        } else {
            s_.host.MsgBox("No " + node->Text() + " to delete.", vbOKOnly, kAppTitle);
        }
    } catch (const RuntimeError&) {
        // Delete ends silently with the items deleted so far; each delete reported its failure.
    }
}

void frmMain::DeleteCategoryRows() {
    ListItem* row = ListView1.SelectedItem();
    if (!row) return;
    long n = static_cast<long>(std::nearbyint(app::ParseNumber(row->SubItems(1))));
    if (n == 0) {
        s_.host.MsgBox("Nothing to delete", vbOKOnly, kAppTitle);
        return;
    }
    const std::string word = row->Key().substr(4);
    if (s_.host.MsgBox(
            "You have defined " + std::to_string(n) + " " + word + ".\r\nDelete them all?", vbYesNo,
            kAppTitle) != vbYes)
        return;
    std::string rememberedKey =
        TreeView1.SelectedItem() ? TreeView1.SelectedItem()->Key() : std::string();
    if (word == "Weather") {
        s_.host.MsgBox("Can't delete Weather!", vbOKOnly, kAppTitle);
        return;
    }
    int c = CategoryOfViewWord(word);
    Node* categoryNode = GetTreeviewNode(c);
    if (!categoryNode) return;
    NodeClick(*categoryNode);
    {
        MousePointerScope wait(s_.host.Screen());
        s_.host.DoEvents();
        std::vector<std::string> keys;
        for (const auto& item : ListView1.Items())
            if (item->Index() > 1) keys.push_back(item->Key());
        for (const std::string& k : keys)
            if (ListItem* r = ListView1.FindKey(k)) DeleteItem(s_, *r);
    }
    if (Node* back = TreeView1.FindKey(rememberedKey)) NodeClick(*back);
    s_.PDS().AppDirty(true);
}

}  // namespace m44::qzt
