// The category tree and the item list of the main window: building and rebuilding the
// tree, filling the list for a category with its columns and summary fields.
#pragma once

#include <memory>
#include <string>

namespace m44::forms {
class ListView;
class TreeView;
class Node;
}  // namespace m44::forms
namespace m44::db {
class Recordset;
}

namespace m44::qzt {

struct AppState;

// The index table of a category; "" for 7; other values show the programmer-error box.
std::string GetIndexTableName(AppState& s, int category);
// New-row key and text, index table and key prefix of a category.
void GetNewItemKeys(AppState& s, int category, std::string& newKey, std::string& newText,
                    std::string& indexTable, std::string& prefix);
// The category the list shows: 1 when empty, 0 when the first key has no known prefix.
int GetCurrentCategory(const forms::ListView& list);
// Selects the row whose key is prefix + index and deselects every other row.
void SelectListItem(forms::ListView& list, const std::string& prefix, int index);

void BuildProjectTree(AppState& s, forms::TreeView& tree);
void RebuildProjectTree(AppState& s, forms::TreeView& tree);
void FillListView(AppState& s, forms::ListView& list, int category);
void SetListColumns(AppState& s, forms::ListView& list, int category);
// The further columns of row `row` from the current record, or of every row for 1, 2, 7.
void FillListRows(AppState& s, forms::ListView& list, db::Recordset* rs, int row, int category);
bool IsCategoryNode(AppState& s, forms::TreeView& tree, forms::Node* node);

// Number of rows of a category's index table in the project index database.
long CountIndexRows(AppState& s, int category);

}  // namespace m44::qzt
