// The walk every editor's limit walk is: for each box (or grid column) the user can type in
// now, the rows of its editor's table of limits that name it, those of them that hold the item
// it edits now, and the fault the box shows against them; the air-system and plant walks add
// how a box tells its bounds and how a row's bounds are matched.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace m44::editors::testing {

template <class Row>
class BoxLimitWalk {
  public:
    // One line per box and tag whose limits are not the table's, with the first page seen.
    std::vector<std::string> Faults() const {
        std::vector<std::string> out;
        for (const auto& [box, fault] : faults_) out.push_back(box + ": " + fault);
        return out;
    }
    int Checked() const { return checked_; }
    // Whether a box the user can type where none of its rows holds is a fault.
    void ShownWhereHeld(bool on) { shownWhereHeld_ = on; }

  protected:
    // The rows box `key` is judged by: those of `rows` that `holds` says hold the item now, or
    // every row where none does (`held` tells which). A box no row names, or one the user can
    // type where no row holds, is a fault; no row then for the first.
    std::vector<const Row*> RowsToJudge(const std::string& key, const std::vector<const Row*>& rows,
                                        const std::function<bool(const Row&)>& holds,
                                        const std::string& where, bool& held) {
        if (rows.empty()) {
            Fault(key, "no row of the table (" + where + ")");
            held = false;
            return {};
        }
        std::vector<const Row*> holding;
        for (const Row* r : rows)
            if (holds(*r)) holding.push_back(r);
        held = !holding.empty();
        if (!held && shownWhereHeld_) Fault(key + " typed", "no row holds it here (" + where + ")");
        return held ? holding : rows;
    }
    // A fault of `key`; the first seen is kept.
    void Fault(const std::string& key, const std::string& fault) { faults_.emplace(key, fault); }
    void Count() { ++checked_; }

  private:
    std::map<std::string, std::string> faults_;
    int checked_ = 0;
    bool shownWhereHeld_ = true;
};

}  // namespace m44::editors::testing
