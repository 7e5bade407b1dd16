// The order Tab moves the focus in: by what holds what and where it stands, never by the
// number a control was declared with. A container's controls follow one another in reading
// order (rows from the top, each row from the left) in the container's own place, so that
// a page's inputs are reached together; the window's buttons (the row or column of its
// default and cancel buttons) come after every page; a checklist column is one stop. Frames
// laid over one another at one place read from where their shown controls begin.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/forms/Buttons.h"
#include "platform/forms/ChecklistControls.h"
#include "platform/forms/Form.h"

namespace m44::forms {

namespace {

using Group = std::pair<const Control*, int>;  // a container and its tab (-1 none)

Group GroupOf(const Control& c) { return {c.Container(), c.Container() ? c.ContainerTab() : -1}; }

// Where a control stands for the reading order, in its container's coordinates.
struct Place {
    int left = 0, top = 0, height = 0;
};
using Places = std::map<const Control*, Place>;

// Rows from the top: a control joins the row its first control starts while it starts above
// the middle of the lower of the two; each row from the left.
std::vector<const Control*> InReadingOrder(std::vector<const Control*> sibs, const Places& at) {
    auto place = [&at](const Control* c) {
        const auto it = at.find(c);
        return it != at.end() ? it->second : Place{c->Left(), c->Top(), c->Height()};
    };
    std::stable_sort(sibs.begin(), sibs.end(), [&](const Control* a, const Control* b) {
        return place(a).top < place(b).top;
    });
    for (std::size_t start = 0; start < sibs.size();) {
        const Place first = place(sibs[start]);
        std::size_t end = start + 1;
        while (end < sibs.size() &&
               place(sibs[end]).top <
                   first.top + std::min(first.height, place(sibs[end]).height) / 2)
            ++end;
        std::stable_sort(
            sibs.begin() + static_cast<std::ptrdiff_t>(start),
            sibs.begin() + static_cast<std::ptrdiff_t>(end),
            [&](const Control* a, const Control* b) { return place(a).left < place(b).left; });
        start = end;
    }
    return sibs;
}

// Containers laid over one another at one place, each showing part of what stands there (the
// profiles' frame and the grid's frame of a tab that shows both): each reads from where its
// shown controls begin, not from the place they share, which says nothing of which the user
// reads first.
Places SharedPlaces(const std::vector<const Control*>& sibs,
                    const std::map<const Control*, std::vector<const Control*>>& shownIn) {
    Places out;
    for (const Control* c : sibs) {
        const auto held = shownIn.find(c);
        if (held == shownIn.end() || held->second.empty()) continue;
        const bool shared = std::any_of(sibs.begin(), sibs.end(), [c](const Control* o) {
            return o != c && o->Left() == c->Left() && o->Top() == c->Top();
        });
        if (!shared) continue;
        int left = held->second.front()->Left(), top = held->second.front()->Top();
        int bottom = top;
        for (const Control* k : held->second) {
            left = std::min(left, k->Left());
            top = std::min(top, k->Top());
            bottom = std::max(bottom, k->Top() + k->Height());
        }
        out[c] = Place{c->Left() + left, c->Top() + top, bottom - top};
    }
    return out;
}

// The window's own buttons: command buttons directly on the form in the row or the column
// of its default or cancel button.
bool IsWindowButton(const Control& c, const std::vector<const Control*>& topLevel) {
    if (c.Container() || !dynamic_cast<const CommandButton*>(&c)) return false;
    return std::any_of(topLevel.begin(), topLevel.end(), [&c](const Control* o) {
        const auto* b = dynamic_cast<const CommandButton*>(o);
        return b && (b->Default() || b->Cancel()) && (o->Top() == c.Top() || o->Left() == c.Left());
    });
}

}  // namespace

bool Form::SameChecklistColumn(const Control& a, const Control& b) {
    return dynamic_cast<const ChecklistEntry*>(&a) && dynamic_cast<const ChecklistEntry*>(&b) &&
           GroupOf(a) == GroupOf(b) && a.Left() == b.Left();
}

std::vector<Control*> Form::ReadingOrder(std::vector<Control*> controls) const {
    // Every shown control's place among its container's shown controls.
    std::map<Group, std::vector<const Control*>> groups;
    std::map<const Control*, std::vector<const Control*>> shownIn;
    for (const Control* c : order_)
        if (c->IsShown()) {
            groups[GroupOf(*c)].push_back(c);
            if (c->Container()) shownIn[c->Container()].push_back(c);
        }
    std::map<const Control*, int> rank;
    for (auto& [group, sibs] : groups) {
        const std::vector<const Control*> sorted =
            InReadingOrder(sibs, SharedPlaces(sibs, shownIn));
        int r = 0;
        for (const Control* c : sorted)
            if (group.first || !IsWindowButton(*c, sorted)) rank.emplace(c, r++);
        // At the top, the window's buttons after the rest.
        if (!group.first)
            for (const Control* c : sorted)
                if (IsWindowButton(*c, sorted)) rank.emplace(c, r++);
    }
    // A checklist column stands where its top entry stands.
    auto placeOf = [&](const Control* c) {
        int r = rank.count(c) ? rank.at(c) : 0;
        if (dynamic_cast<const ChecklistEntry*>(c))
            for (const auto& [o, k] : rank)
                if (k < r && SameChecklistColumn(*o, *c)) r = k;
        return r;
    };
    // The places from the outermost container in: the key to sort by.
    auto keyOf = [&](const Control* c) {
        std::vector<int> key;
        for (const Control* p = c; p; p = p->Container()) key.push_back(placeOf(p));
        std::reverse(key.begin(), key.end());
        // A container before what it holds; TabIndex only between controls of one place.
        key.push_back(-1);
        key.push_back(c->TabIndex());
        return key;
    };
    std::vector<std::pair<std::vector<int>, Control*>> keyed;
    keyed.reserve(controls.size());
    for (Control* c : controls) keyed.emplace_back(keyOf(c), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) controls[i] = keyed[i].second;
    // A run of one control array's elements in one container, nothing else among them, is a
    // list of like items: it goes in the list's order (an enlarged profile moved above its
    // neighbours stays between them).
    auto sameList = [](const Control* a, const Control* b) {
        return a->Index() >= 0 && b->Index() >= 0 && a->Name() == b->Name() &&
               GroupOf(*a) == GroupOf(*b);
    };
    for (std::size_t start = 0; start < controls.size();) {
        std::size_t end = start + 1;
        while (end < controls.size() && sameList(controls[start], controls[end])) ++end;
        std::stable_sort(
            controls.begin() + static_cast<std::ptrdiff_t>(start),
            controls.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Control* a, const Control* b) { return a->Index() < b->Index(); });
        start = end;
    }
    return controls;
}

Control* Form::ColumnStop(const Control& entry) const {
    auto reachable = [&entry](const Control* o) {
        return o && o->IsShown() && o->IsUsable() && o->TabStop() && SameChecklistColumn(*o, entry);
    };
    // The entry with the focus, else the one that had it last (its panel is the one shown),
    // else the top one.
    if (reachable(active_)) return active_;
    for (Control* o : lastEntries_)
        if (reachable(o)) return o;
    Control* top = nullptr;
    for (Control* o : order_)
        if (reachable(o) && (!top || o->Top() < top->Top())) top = o;
    return top;
}

std::vector<Control*> Form::TabOrder() const {
    std::vector<Control*> out;
    for (Control* c : order_) {
        if (!c->CanFocus() || !c->TabStop() || !c->IsShown() || !c->IsUsable()) continue;
        // One entry of a checklist column takes Tab; the arrow keys move within the column.
        if (dynamic_cast<ChecklistEntry*>(c) && c != ColumnStop(*c)) continue;
        out.push_back(c);
    }
    return ReadingOrder(std::move(out));
}

}  // namespace m44::forms
