// Opening, duplicating and deleting one item from the main window's list.
#pragma once

#include <string>

namespace m44::forms {
class ListItem;
}

namespace m44::qzt {

struct AppState;

// Opens the editor of the item of `key`, or of a new item of the key's category.
void OpenCategoryItem(AppState& s, const std::string& key, bool isNew);
// Opens the editor on a copy of the row's item, as a new item.
void DuplicateItem(AppState& s, const forms::ListItem& row);
// Deletes the row's item; asks first when other items still use it. The data object's result.
bool DeleteItem(AppState& s, const forms::ListItem& row);

}  // namespace m44::qzt

namespace m44::qzt {

// What an item editor does after a successful save: the project's data changed, and the
// status bar goes back to "Ready".
void MarkItemSaved(AppState& s);
// What an editor opened from the main window does when it closes after a save: the list
// shows its category again with the saved item selected, and the tree is rebuilt.
void RefreshAfterEdit(AppState& s, int category, int savedIndex);

}  // namespace m44::qzt
