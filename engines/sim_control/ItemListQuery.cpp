// The select query over an item list's numbers, bound as parameters.
#include "engines/sim_control/ItemListQuery.h"

namespace m44::simcontrol {

BoundQuery BuildSelectSql(const std::string& table, const std::string& keyField,
                          const CItemList& list, const std::string& joiner, bool allFields) {
    BoundQuery q;
    q.sql = std::string("SELECT ") + (allFields ? "*" : keyField) + " FROM " + table + " WHERE ";
    if (list.Count() == 0) {
        q.sql += "1 = 0";
        return q;
    }
    for (long i = 1; i <= list.Count(); ++i) {
        if (i > 1) q.sql += joiner;
        q.sql += keyField + " = ?";
        q.params.emplace_back(list.Item(i));
    }
    return q;
}

}  // namespace m44::simcontrol
