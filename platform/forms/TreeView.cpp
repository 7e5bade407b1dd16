// TreeView nodes: keyed collection, parent/child structure, selection and user events.
#include "platform/forms/TreeView.h"

#include <algorithm>
#include <atomic>

#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

// ---- Node ----

void Node::SetText(std::string v) {
    text_ = std::move(v);
    tree_->NodeChanged();
}
void Node::SetImage(ImageRef v) {
    image_ = std::move(v);
    tree_->NodeChanged();
}
void Node::SetSelectedImage(ImageRef v) {
    selectedImage_ = std::move(v);
    tree_->NodeChanged();
}
void Node::SetExpandedImage(ImageRef v) {
    expandedImage_ = std::move(v);
    tree_->NodeChanged();
}
void Node::SetBold(bool v) {
    bold_ = v;
    tree_->NodeChanged();
}
void Node::SetForeColor(Color v) {
    foreColor_ = v;
    tree_->NodeChanged();
}
void Node::SetExpanded(bool v) {
    if (expanded_ == v) return;
    expanded_ = v;
    tree_->NodeChanged();
}
bool Node::Selected() const { return tree_->SelectedItem() == this; }
void Node::SetSelected(bool v) {
    if (v)
        tree_->SetSelectedItem(this);
    else if (Selected())
        tree_->SetSelectedItem(nullptr);
}

namespace {
const std::vector<Node*>& SiblingsOf(const Node& n, const std::vector<Node*>& roots) {
    return n.Parent() ? n.Parent()->ChildNodes() : roots;
}
}  // namespace

Node* Node::Next() const {
    const auto& s = SiblingsOf(*this, tree_->Roots());
    auto it = std::find(s.begin(), s.end(), this);
    return (it != s.end() && it + 1 != s.end()) ? *(it + 1) : nullptr;
}
Node* Node::Previous() const {
    const auto& s = SiblingsOf(*this, tree_->Roots());
    auto it = std::find(s.begin(), s.end(), this);
    return (it != s.end() && it != s.begin()) ? *(it - 1) : nullptr;
}
Node* Node::FirstSibling() const {
    const auto& s = SiblingsOf(*this, tree_->Roots());
    return s.empty() ? nullptr : s.front();
}
Node* Node::LastSibling() const {
    const auto& s = SiblingsOf(*this, tree_->Roots());
    return s.empty() ? nullptr : s.back();
}
Node* Node::Root() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n);
}
int Node::Index() const {
    auto all = tree_->AllNodes();
    auto it = std::find(all.begin(), all.end(), this);
    return static_cast<int>(it - all.begin()) + 1;
}
std::string Node::FullPath() const {
    std::string path = text_;
    for (const Node* p = parent_; p; p = p->parent_)
        path = p->text_ + tree_->PathSeparator() + path;
    return path;
}
void Node::EnsureVisible() {
    for (Node* p = parent_; p; p = p->parent_) p->expanded_ = true;
    tree_->NodeChanged();
}

// ---- TreeView ----

Node* TreeView::FindKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& n : nodes_)
        if (TextEquals(n->key_, key)) return n.get();
    return nullptr;
}

bool TreeView::Holds(const Node* n, std::uint64_t serial) const {
    if (!n) return false;
    for (const auto& own : nodes_)
        if (own.get() == n) return own->serial_ == serial;
    return false;
}

Node& TreeView::Item(const std::string& key) const {
    Node* n = FindKey(key);
    if (!n) Raise(errElementNotFound, "Element not found", Name() + ".Nodes");
    return *n;
}

Node& TreeView::Item(int index) const {
    if (index < 1 || index > Count()) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    return *nodes_[index - 1];
}

std::vector<Node*> TreeView::AllNodes() const {
    std::vector<Node*> out;
    out.reserve(nodes_.size());
    for (const auto& n : nodes_) out.push_back(n.get());
    return out;
}

Node& TreeView::Add(const std::string& relativeKey, int relationship, std::string key,
                    std::string text, ImageRef image, ImageRef selectedImage) {
    if (!key.empty() && FindKey(key))
        Raise(errKeyNotUnique, "Key is not unique in collection", Name() + ".Nodes");
    auto owned = std::make_unique<Node>();
    Node& n = *owned;
    static std::atomic<std::uint64_t> serials{0};
    n.serial_ = ++serials;
    n.tree_ = this;
    n.key_ = std::move(key);
    n.text_ = std::move(text);
    n.image_ = std::move(image);
    n.selectedImage_ = std::move(selectedImage);
    if (relativeKey.empty()) {
        if (relationship == tvwFirst)
            roots_.insert(roots_.begin(), &n);
        else
            roots_.push_back(&n);
    } else {
        Node& rel = Item(relativeKey);
        if (relationship == tvwChild) {
            n.parent_ = &rel;
            rel.children_.push_back(&n);
        } else {
            n.parent_ = rel.parent_;
            auto& sib = rel.parent_ ? rel.parent_->children_ : roots_;
            auto at = std::find(sib.begin(), sib.end(), &rel);
            switch (relationship) {
                case tvwFirst:
                    sib.insert(sib.begin(), &n);
                    break;
                case tvwNext:
                    sib.insert(at + 1, &n);
                    break;
                case tvwPrevious:
                    sib.insert(at, &n);
                    break;
                default:
                    sib.push_back(&n);
                    break;
            }
        }
    }
    nodes_.push_back(std::move(owned));
    NotifyChanged();
    return n;
}

void TreeView::Detach(Node& n) {
    auto& sib = n.parent_ ? n.parent_->children_ : roots_;
    std::erase(sib, &n);
}

void TreeView::Remove(const std::string& key) { Remove(Item(key)); }

void TreeView::Remove(Node& node) {
    std::vector<Node*> doomed{&node};
    for (size_t i = 0; i < doomed.size(); ++i)
        for (Node* c : doomed[i]->children_) doomed.push_back(c);
    Detach(node);
    for (Node* d : doomed)
        if (selected_ == d) selected_ = nullptr;
    std::erase_if(nodes_, [&](const std::unique_ptr<Node>& p) {
        return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
    });
    NotifyChanged();
}

void TreeView::Clear() {
    roots_.clear();
    nodes_.clear();
    selected_ = nullptr;
    NotifyChanged();
}

void TreeView::SetSelectedItem(Node* n) {
    if (n && &n->Tree() != this) Raise(errInvalidPropertyValue);
    if (selected_ == n) return;
    selected_ = n;
    NotifyChanged();
}

bool TreeView::UserClickNode(Node& n) {
    if (!IsUsable() || &n.Tree() != this) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    SetSelectedItem(&n);
    OnNodeClick(n);
    OnClick();
    return true;
}

bool TreeView::UserDblClickNode(Node& n) {
    if (!UserClickNode(n)) return false;
    OnDblClick();
    return true;
}

bool TreeView::UserToggleNode(Node& n) {
    if (!IsUsable() || &n.Tree() != this) return false;
    if (n.expanded_) {
        n.expanded_ = false;
        NotifyChanged();
        OnCollapse(n);
    } else {
        n.expanded_ = true;
        NotifyChanged();
        OnExpand(n);  // handlers often fill the children now
    }
    return true;
}

bool TreeView::UserEditLabel(Node& n, std::string text) {
    if (!IsUsable() || &n.Tree() != this) return false;
    bool cancel = false;
    OnBeforeLabelEdit(cancel);
    if (cancel) return false;
    OnAfterLabelEdit(cancel, text);
    if (cancel) return false;
    n.SetText(std::move(text));
    return true;
}

}  // namespace m44::forms
