// Which list item or tree node lies under a point: the layout the model gives its items when
// no real widget is there to ask (headless runs and tests), and the hit tests over it.
#include <algorithm>

#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"

namespace m44::forms {

TwipsRect ListView::ItemBounds(const ListItem& item) const {
    const int i = IndexOf(item);  // 1-based, 0 when not ours
    if (i < 1 || i > Count() || items_[static_cast<size_t>(i - 1)].get() != &item) return {};
    if (View() == lvwIcon) {
        const int perRow = std::max(1, Width() / kIconCell);
        return {((i - 1) % perRow) * kIconCell, ((i - 1) / perRow) * kIconCell, kIconCell,
                kIconCell};
    }
    int top = 0, width = Width();
    if (View() == lvwReport) {
        if (!HideColumnHeaders()) top = kHeaderHeight;
        if (ColumnCount() > 0) {
            width = 0;
            for (const auto& c : columns_) width += c.Width;
        }
    }
    return {0, top + (i - 1) * kRowHeight, width, kRowHeight};
}

ListItem* ListView::HitTest(float x, float y) const {
    if (viewHitTest_)
        if (auto hit = viewHitTest_(x, y)) return *hit;
    return LayoutHitTest(x, y);
}

ListItem* ListView::LayoutHitTest(float x, float y) const {
    if (x < 0 || y < 0) return nullptr;
    // Rows and cells are regular: compute the candidate instead of walking every item.
    int i = 0;
    if (View() == lvwIcon) {
        const int perRow = std::max(1, Width() / kIconCell);
        const int col = static_cast<int>(x) / kIconCell;
        if (col >= perRow) return nullptr;
        i = static_cast<int>(y) / kIconCell * perRow + col + 1;
    } else {
        const float top = View() == lvwReport && !HideColumnHeaders() ? kHeaderHeight : 0;
        if (y < top) return nullptr;
        i = static_cast<int>((y - top) / kRowHeight) + 1;
    }
    if (i < 1 || i > Count()) return nullptr;
    ListItem* item = items_[static_cast<size_t>(i - 1)].get();
    return ItemBounds(*item).Contains(x, y) ? item : nullptr;
}

std::vector<const Node*> TreeView::ShownNodes() const {
    std::vector<const Node*> out;
    std::vector<const Node*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        if (n->Expanded())
            for (auto it = n->ChildNodes().rbegin(); it != n->ChildNodes().rend(); ++it)
                stack.push_back(*it);
    }
    return out;
}

TwipsRect TreeView::NodeBounds(const Node& node) const {
    if (&node.Tree() != this) return {};
    const auto shown = ShownNodes();
    const auto it = std::find(shown.begin(), shown.end(), &node);
    if (it == shown.end()) return {};
    return {0, static_cast<int>(it - shown.begin()) * kRowHeight, Width(), kRowHeight};
}

Node* TreeView::HitTest(float x, float y) const {
    if (viewHitTest_)
        if (auto hit = viewHitTest_(x, y)) return *hit;
    return LayoutHitTest(x, y);
}

Node* TreeView::LayoutHitTest(float x, float y) const {
    if (x < 0 || y < 0 || x >= static_cast<float>(Width())) return nullptr;
    const auto shown = ShownNodes();
    const auto row = static_cast<size_t>(y / kRowHeight);
    return row < shown.size() ? const_cast<Node*>(shown[row]) : nullptr;
}

}  // namespace m44::forms
