// The use check before a delete: the items that still refer to an item, read from the
// project's link tables.
#include "app/core/ItemUsers.h"

#include <algorithm>
#include <functional>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/LinkTables.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

// Trimmed names of items `indexes` of `category`, in the order of their names.
std::vector<std::string> NamesByName(db::Database& d, int category,
                                     const std::vector<long>& indexes) {
    std::vector<std::pair<std::string, long>> named;
    const CategoryRow* row = FindCategory(category);
    if (row == nullptr || indexes.empty()) return {};
    db::SqlStatement q(d,
                       std::string("SELECT szName FROM ") + row->indexTable + " WHERE nIndex = ?");
    for (long i : indexes) {
        q.Bind(1, db::Value(i));
        // A link row without its item (a row left by an older program) names nobody.
        if (q.Step()) named.emplace_back(Trim(q.Text(0)), i);
        q.Reset();
    }
    std::sort(named.begin(), named.end());
    std::vector<std::string> names;
    for (auto& [name, index] : named) names.push_back(std::move(name));
    return names;
}

const char* KindWord(int category, bool plural) {
    switch (category) {
        case 3:
            return plural ? "spaces" : "space";
        case 4:
            return plural ? "air systems" : "air system";
        case 5:
            return plural ? "plants" : "plant";
        case 6:
            return plural ? "buildings" : "building";
        case 17:
            return plural ? "electric rates" : "electric rate";
        case 18:
            return plural ? "fuel rates" : "fuel rate";
        default:
            return plural ? "items" : "item";
    }
}

}  // namespace

std::vector<ItemUsers> FindItemUsers(AppState& s, int category, std::int16_t index) {
    std::vector<ItemUsers> out;
    if (index <= 0) return out;
    auto d = db::OpenDatabase(s.paths.g_szIndexDb);
    try {
        // The link tables hold what every item refers to, written by its own save; the
        // referrers come grouped by category, in the order of the categories.
        const auto referrers = items::FindReferrers(*d, category, index);
        for (std::size_t i = 0; i < referrers.size();) {
            const int referring = referrers[i].category;
            std::vector<long> indexes;
            for (; i < referrers.size() && referrers[i].category == referring; ++i)
                indexes.push_back(referrers[i].index);
            ItemUsers u{referring, NamesByName(*d, referring, indexes)};
            if (!u.names.empty()) out.push_back(std::move(u));
        }
    } catch (...) {
        d->Close();
        throw;
    }
    d->Close();
    return out;
}

std::string UseQuestion(const std::string& itemName, const std::vector<ItemUsers>& users) {
    std::string text = "'" + itemName + "' is used by ";
    for (std::size_t g = 0; g < users.size(); ++g) {
        const auto& names = users[g].names;
        if (g) text += g + 1 == users.size() ? " and " : ", ";
        text += std::to_string(names.size()) + " " +
                KindWord(users[g].category, names.size() != 1) + " (";
        for (std::size_t i = 0; i < names.size() && i < 10; ++i) text += (i ? ", " : "") + names[i];
        if (names.size() > 10) text += ", ...";
        text += ")";
    }
    // One user is "That air system will refer", more are "Those air systems".
    std::size_t count = 0;
    for (const auto& g : users) count += g.names.size();
    const bool one = count == 1;
    const bool oneKind = users.size() == 1;
    text += std::string(".\r\n") + (one ? "That " : "Those ") +
            (oneKind ? KindWord(users[0].category, !one) : "items") +
            " will refer to an item that no longer exists.  Delete it anyway?";
    return text;
}

}  // namespace m44::qzt
