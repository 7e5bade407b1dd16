// The link tables of the project index database: which items an item refers to, one row per
// reference, written by the item's own save so the simulation checks can trust them.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace m44::db {
class Database;
}

namespace m44::items {

struct CategoryInfo;

// A link table: the referring item's category and field, the referred item's category and
// field ("System_Space_Links": System_ID of an air system, Space_ID of a space).
struct LinkTableDef {
    const char* table;
    int ownerCategory;
    const char* ownerField;
    int otherCategory;
    const char* otherField;
};

std::span<const LinkTableDef> LinkTableDefs();

// The references of one item in one of its link tables (indexes of the referred items; those
// below 1 are no reference).
struct LinkRows {
    const char* table;
    std::vector<long> others;
};

// Creates the link tables a project does not have yet (empty), and the indexes by owner and by
// referred item of those that lack them.
void EnsureLinkTables(db::Database& database);

// True when the project holds every link table; an older project holds none and gets them
// built from its items.
bool HasLinkTables(db::Database& database);

// An item that refers to another through a link table.
struct LinkReferrer {
    int category;
    long index;
};
// Every item that refers to item `index` of `category`, by referring category and index, each
// once. A project without link tables has none.
std::vector<LinkReferrer> FindReferrers(db::Database& database, int category, long index);

// Inside the save's transaction: the item's rows of each table in `links` become exactly the
// references given.
void WriteLinks(db::Database& database, long owner, const std::vector<LinkRows>& links);

// Inside an input save's or a delete's transaction (a delete calls it before its link rows go):
// marks changed, in their index rows, every air system, plant and building whose results
// depend on item `index` of `cat`, following the link tables upward (elements and schedules
// to spaces, spaces to systems, systems to plants and buildings, plants and rates to
// buildings; the weather to every system, and the simulation weather to every plant and
// building). The item's own row is left to its own save. Rows already marked are not written.
void MarkDependentsChanged(db::Database& database, const CategoryInfo& cat, long index);

// Inside the delete's transaction: every row naming item `index` of `category`, as the
// referring or the referred item, goes with it.
void DeleteLinks(db::Database& database, int category, long index);

}  // namespace m44::items
