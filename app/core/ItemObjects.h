// The item data objects as the main program uses them: a configured object of a category
// for one operation, load, copy, save and delete by category.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace m44::items {
class InputDataObject;
}

namespace m44::qzt {

struct AppState;

// A fresh object of `category`, configured on the project's files, with the index database
// opened on g_szIndexDb. Null for categories without an item object (1, 2, 7).
std::unique_ptr<items::InputDataObject> MakeDataObject(AppState& s, int category);
// Load as the duplicate command does it (air systems with all parts but bit 0).
bool LoadItem(items::InputDataObject& obj, int category, std::int16_t index);
// The loaded item `index` as a new unsaved item; null when it cannot be read.
std::unique_ptr<items::InputDataObject> CopyItem(items::InputDataObject& obj, int category,
                                                 std::int16_t index);
bool SaveItem(items::InputDataObject& obj, int category);
// Gives the object's database back and closes it.
void CloseObjectDatabase(items::InputDataObject& obj);

// A project saved before the link tables were kept gets them built from its items, in one
// transaction; a project that has them gains only their indexes if it lacks them; one that has
// no index database yet is left alone. An item
// that cannot be read refers to nothing. Raises the database's error (nothing is kept then,
// so the next open tries again).
void EnsureProjectLinks(AppState& s);

}  // namespace m44::qzt
