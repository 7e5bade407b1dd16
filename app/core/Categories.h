// Item categories of the main window: numbers, key prefixes, index tables, new-item rows,
// and the key helpers that tell a list's category and an item row's index.
#pragma once

#include <string>
#include <string_view>

namespace m44::forms {
class ListView;
}

namespace m44::qzt {

// One category: number (also its picture), key prefix, index table, new-item row and the
// texts of its tree node and of its row in the project or library view.
struct CategoryRow {
    int category;
    const char* prefix;
    const char* indexTable;  // "" for the grouping views
    const char* newKey;      // "" when the category has no new-item row
    const char* newText;
    const char* nodeText;
    const char* viewWord;  // the word after "Proj"/"Libr" in the grouping views' row keys
    bool qztModeOnly;
};

inline constexpr int kFirstCategory = 1;
inline constexpr int kLastCategory = 18;

// The row of category `c` (1 to 18), nullptr outside.
const CategoryRow* FindCategory(int c);
// The category whose prefix is exactly `prefix` (case matters), 0 when none.
int CategoryOfPrefix(std::string_view prefix);
// The category named by a grouping view's row word ("Spaces", "ClgTwrs"), 0 when none.
int CategoryOfViewWord(std::string_view word);

// The item index written after the four-letter prefix of a key ("Spac12" gives 12,
// "SpaceNew" 0, "Door3,0" 3).
long KeyIndex(const std::string& key);
// True for the key of a new-item row.
bool IsNewRowKey(const std::string& key);

}  // namespace m44::qzt
