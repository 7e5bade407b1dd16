// The three item routines behind the main window's open, duplicate and delete commands.
#include "app/core/ItemCommands.h"

#include <cmath>
#include <filesystem>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/core/ItemUsers.h"
#include "app/core/ProjectView.h"
#include "app/input/StatusText.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UiHost.h"
#include "platform/items/InputDataObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

// Pictures the editors take as their icon; 0 none.
int IconOf(const std::string& prefix) {
    static const std::pair<const char*, int> icons[] = {{"Spac", 3},  {"Door", 12}, {"Shad", 13},
                                                        {"Wind", 11}, {"Roof", 10}, {"Wall", 9},
                                                        {"Sche", 8}};
    for (const auto& [p, i] : icons)
        if (prefix == p) return i;
    return 0;
}

IItemEditor* EditorFor(AppState& s, const std::string& prefix) {
    auto it = s.plugins.editors.find(prefix);
    return it == s.plugins.editors.end() || !it->second ? nullptr : it->second();
}

bool IsOneOf(const std::string& prefix, std::initializer_list<const char*> list) {
    for (const char* p : list)
        if (prefix == p) return true;
    return false;
}

}  // namespace

void OpenCategoryItem(AppState& s, const std::string& key, bool isNew) {
    try {
        long index = KeyIndex(key);
        std::string prefix = key.substr(0, 4);
        if (prefix == "Weat") {
            // Modal; closed without cancel, the weather view shows the new cities.
            if (s.plugins.weatherEditor && s.mainWindow) {
                if (s.plugins.weatherEditor(*s.mainWindow)) RefreshAfterEdit(s, 2, 0);
            } else {
                ShowNotAvailable(s.host, KindOfPrefix(prefix));
            }
            return;
        }
        if (!IsOneOf(prefix, {"Spac", "Door", "Shad", "Wind", "Roof", "Wall", "Sche", "Syst",
                              "Plan", "Buil", "Fuel", "Elec", "Boil", "Chil", "ClgT"})) {
            ShowFeatureUnavailable(s.host);
            return;
        }
        IItemEditor* ed = EditorFor(s, prefix);
        if (!ed) {
            ShowNotAvailable(s.host, KindOfPrefix(prefix));
            return;
        }
        if (prefix == "Elec") ed->SetFormType(0);
        if (prefix == "Fuel") ed->SetFormType(1);
        ed->SetParentForm(s.mainWindow);
        if (int icon = IconOf(prefix)) ed->SetIcon(icon);
        ed->Edit(isNew ? 0 : index, nullptr);
    } catch (const RuntimeError&) {
        // Opening an editor ends silently on an error; the editor shows its own failures.
    }
}

void DuplicateItem(AppState& s, const forms::ListItem& row) {
    try {
        const std::string key = row.Key();
        auto index = static_cast<std::int16_t>(KeyIndex(key));
        std::string prefix = key.substr(0, 4);
        if (!IsOneOf(prefix, {"Spac", "Door", "Shad", "Wind", "Roof", "Wall", "Plan", "Buil",
                              "Sche", "Syst", "Fuel", "Elec", "Boil", "Chil", "ClgT"})) {
            s.host.MsgBox("no clone for this object yet", vbOKOnly);
            return;
        }
        IItemEditor* ed = EditorFor(s, prefix);
        if (!ed) {
            ShowNotAvailable(s.host, KindOfPrefix(prefix));
            return;
        }
        int category = CategoryOfPrefix(prefix);
        auto obj = MakeDataObject(s, category);
        if (!LoadItem(*obj, category, index)) {
            s.host.MsgBox("Error loading object to copy, abort!", vbOKOnly);
            CloseObjectDatabase(*obj);
            return;
        }
        ed->SetParentForm(s.mainWindow);
        auto copy = CopyItem(*obj, category, index);
        // The copy keeps the open database; the editor closes it.
        obj->SetDatabase(nullptr);
        obj.reset();
        if (!copy) return;
        ed->Edit(0, std::move(copy));
    } catch (const RuntimeError&) {
        // Duplicating ends silently on an error; the load failure itself was told above.
    }
}

bool DeleteItem(AppState& s, const forms::ListItem& row) {
    bool result = false;
    try {
        const std::string key = row.Key();
        auto index = static_cast<std::int16_t>(KeyIndex(key));
        std::string prefix = key.substr(0, 4);
        if (!IsOneOf(prefix, {"Spac", "Door", "Shad", "Wind", "Roof", "Wall", "Sche", "Syst",
                              "Plan", "Buil", "Fuel", "Elec", "Boil", "Chil", "ClgT"})) {
            s.host.MsgBox("No delete for this yet", vbOKOnly);
            return false;
        }
        int category = CategoryOfPrefix(prefix);
        // An item still pointing at the deleted item would meet a missing item later (in
        // loads, sizing, simulations and reports); the user decides with their names in front of
        // him.
        const std::vector<ItemUsers> users = FindItemUsers(s, category, index);
        if (!users.empty() && s.host.MsgBox(UseQuestion(Trim(row.Text()), users),
                                            vbQuestion | vbYesNo, kAppTitle) != vbYes)
            return false;
        auto obj = MakeDataObject(s, category);
        // (An air system's design results go with it, by the item's own delete.)
        result = obj->Delete(index);
        CloseObjectDatabase(*obj);
    } catch (const RuntimeError&) {
        // A failed delete leaves the result False; the data object reported it through OnError.
    }
    return result;
}

}  // namespace m44::qzt

namespace m44::qzt {

void MarkItemSaved(AppState& s) {
    s.PDS().AppDirty(true);
    s.input.SetStatusText(app::kStatusReady);
}

void RefreshAfterEdit(AppState& s, int category, int savedIndex) {
    if (!s.mainForm) return;
    forms::ListView& list = s.mainForm->ItemList();
    FillListView(s, list, category);
    if (category == 2) {
        // The weather view's one row has no index in its key.
        if (list.Count() > 0) list.SetSelectedItem(&list.Item(1));
    } else if (const CategoryRow* r = FindCategory(category)) {
        SelectListItem(list, r->prefix, savedIndex);
    }
    RebuildProjectTree(s, s.mainForm->CategoryTree());
}

}  // namespace m44::qzt
