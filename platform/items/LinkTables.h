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

// What a change of a referred item makes of the item that refers to it.
enum class LinkMark {
    // Nothing of its own (a space, a rate has no results): the change passes on to whatever
    // refers to the referring item, as a change of it would.
    PassOn,
    // Its simulation is out of date (for a building: its results).
    Simulation,
    // Its design is out of date, and so the simulation after it.
    Design,
};

// A link table: the referring item's category and field, the referred item's category and
// field ("System_Space_Links": System_ID of an air system, Space_ID of a space), and what a
// change of the referred item marks in the referring one. A referred system or plant whose
// own results went out of date passes on its mark, at most `marks`: a plant is designed
// from its systems' designs and simulated from their simulations; a building, which has
// results of one kind, is out of date whenever anything it holds is.
struct LinkTableDef {
    const char* table;
    int ownerCategory;
    const char* ownerField;
    int otherCategory;
    const char* otherField;
    LinkMark marks;
};

std::span<const LinkTableDef> LinkTableDefs();
// The categories that own a link table (whose items refer to others), ascending, each once.
std::vector<int> ReferringCategories();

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

// The categories whose items refer to others, in the order a change travels through them
// (spaces and rates, then systems, plants and buildings): every link table's referred
// category comes before its referring one or refers to nothing.
std::span<const int> PropagationOrder();

// An edit of any item of a category (the weather halves) marks every item of another.
struct EveryItemMark {
    const char* sourceIndexTable;  // the edited half's index table
    int category;
    LinkMark marks;
};
std::span<const EveryItemMark> EveryItemMarks();

// Inside an input save's or a delete's transaction (a delete calls it before its link rows go):
// marks changed, in their index rows, every air system, plant and building whose results
// depend on item `index` of `cat`: the weather halves' marks first, then each category of
// `PropagationOrder` in turn takes the marks of the items it refers to through its link
// tables. The item's own row is left to its own save. Rows already marked are not written.
// `reach` is what the edit makes of the item itself: passed on whole, or (an edit no design
// reads) its simulation only, which is then all it makes of what uses the item.
void MarkDependentsChanged(db::Database& database, const CategoryInfo& cat, long index,
                           LinkMark reach = LinkMark::PassOn);

// Inside the delete's transaction: every row naming item `index` of `category`, as the
// referring or the referred item, goes with it.
void DeleteLinks(db::Database& database, int category, long index);

}  // namespace m44::items
