// The TreeView: nodes with unique keys, texts and images, in parent/child order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace m44::forms {

class ImageList;
class TreeView;

inline constexpr int tvwFirst = 0;
inline constexpr int tvwLast = 1;
inline constexpr int tvwNext = 2;
inline constexpr int tvwPrevious = 3;
inline constexpr int tvwChild = 4;

class Node {
  public:
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void SetText(std::string v);
    const ImageRef& Image() const { return image_; }
    void SetImage(ImageRef v);
    const ImageRef& SelectedImage() const { return selectedImage_; }
    void SetSelectedImage(ImageRef v);
    const ImageRef& ExpandedImage() const { return expandedImage_; }
    void SetExpandedImage(ImageRef v);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string v) { tag_ = std::move(v); }
    bool Bold() const { return bold_; }
    void SetBold(bool v);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color v);
    bool Expanded() const { return expanded_; }
    // Expanding from code does not raise Expand (the classic control raises it only for
    // the user); it does show the change.
    void SetExpanded(bool v);
    bool Selected() const;
    void SetSelected(bool v);
    Node* Parent() const { return parent_; }
    Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
    int Children() const { return static_cast<int>(children_.size()); }
    const std::vector<Node*>& ChildNodes() const { return children_; }
    Node* Next() const;
    Node* Previous() const;
    Node* FirstSibling() const;
    Node* LastSibling() const;
    Node* Root() const;
    int Index() const;  // 1-based position in the Nodes collection
    // The texts from the root, joined by the tree's path separator.
    std::string FullPath() const;
    void EnsureVisible();
    TreeView& Tree() const { return *tree_; }

    // Unique to this node among every node made in the process.
    std::uint64_t Serial() const { return serial_; }

  private:
    friend class TreeView;
    TreeView* tree_ = nullptr;
    std::uint64_t serial_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::string key_, text_, tag_;
    ImageRef image_, selectedImage_, expandedImage_;
    bool bold_ = false;
    bool expanded_ = false;
    Color foreColor_ = vbWindowText;
};

class TreeView : public ControlT<TreeView> {
  public:
    explicit TreeView(std::string name) : ControlT(std::move(name)) {
        SetBackColor(vbWindowBackground);
        SetForeColor(vbWindowText);
    }
    TreeView(const TreeView&) = delete;
    const char* TypeName() const override { return "TreeView"; }
    bool CanFocus() const override { return true; }

    // Nodes.Add(relative, relationship, key, text, image, selectedImage). An empty
    // relative adds a root. A duplicate key raises 35602; an unknown relative 35601.
    Node& Add(const std::string& relativeKey, int relationship, std::string key, std::string text,
              ImageRef image = {}, ImageRef selectedImage = {});
    Node& AddRoot(std::string key, std::string text, ImageRef image = {},
                  ImageRef selectedImage = {}) {
        return Add({}, tvwLast, std::move(key), std::move(text), std::move(image),
                   std::move(selectedImage));
    }
    Node& AddChild(const std::string& parentKey, std::string key, std::string text,
                   ImageRef image = {}, ImageRef selectedImage = {}) {
        return Add(parentKey, tvwChild, std::move(key), std::move(text), std::move(image),
                   std::move(selectedImage));
    }
    // Removes a node with its descendants.
    void Remove(const std::string& key);
    void Remove(Node& node);
    void Clear();
    int Count() const { return static_cast<int>(nodes_.size()); }
    Node& Item(const std::string& key) const;  // error 35601 when absent
    Node& Item(int index) const;               // 1-based; error 35600 when out of range
    Node* FindKey(const std::string& key) const;
    // Whether `n` is one of this tree's nodes now and the one that was given `serial`. A
    // pointer kept from before a Clear or Remove may be asked about safely: the address is
    // compared first, and the serial tells a new node from a dropped one at the same address.
    bool Holds(const Node* n, std::uint64_t serial) const;
    const std::vector<Node*>& Roots() const { return roots_; }
    // Every node in collection order.
    std::vector<Node*> AllNodes() const;

    Node* SelectedItem() const { return selected_; }
    void SetSelectedItem(Node* n);
    ImageList* ImageListRef() const { return imageList_; }
    TreeView& UseImageList(forms::ImageList& il) {
        imageList_ = &il;
        NotifyChanged();
        return *this;
    }
    int LineStyle() const { return lineStyle_; }
    TreeView& LineStyle(int v) {
        lineStyle_ = v;
        NotifyChanged();
        return *this;
    }
    int Style() const { return style_; }
    TreeView& Style(int v) {
        style_ = v;
        NotifyChanged();
        return *this;
    }
    bool HideSelection() const { return hideSelection_; }
    TreeView& HideSelection(bool v) {
        hideSelection_ = v;
        return *this;
    }
    int LabelEdit() const { return labelEdit_; }  // 0 automatic, 1 manual
    TreeView& LabelEdit(int v) {
        labelEdit_ = v;
        return *this;
    }
    bool Sorted() const { return sorted_; }
    TreeView& Sorted(bool v) {
        sorted_ = v;
        return *this;
    }
    const std::string& PathSeparator() const { return pathSeparator_; }
    TreeView& PathSeparator(std::string v) {
        pathSeparator_ = std::move(v);
        return *this;
    }

    // The node at (x, y) twips from the control's top left, nullptr when none is there. A
    // shown view answers from the real widget; headless, the model's layout (NodeBounds).
    Node* HitTest(float x, float y) const;
    // Where the model lays out a node, unscrolled: the shown nodes (roots and the children
    // of expanded nodes, depth first) one under the other in rows of kRowHeight, each as wide
    // as the control. Empty for a node inside a collapsed one or of another tree.
    TwipsRect NodeBounds(const Node& node) const;
    static constexpr int kRowHeight = 255;
    // Internal: the shown view's own hit test; it answers nothing (nullopt) while no widget
    // is there, and the layout answers instead.
    void SetViewHitTest(std::function<std::optional<Node*>(float, float)> f) {
        viewHitTest_ = std::move(f);
    }

    Event<Node&> OnNodeClick;
    Event<Node&> OnExpand;
    Event<Node&> OnCollapse;
    Event<bool&> OnBeforeLabelEdit;               // Cancel
    Event<bool&, std::string&> OnAfterLabelEdit;  // Cancel, NewString

    // The user clicked a node: selection moves there, then NodeClick.
    bool UserClickNode(Node& n);
    // The user opened or closed a node: Expand/Collapse.
    bool UserToggleNode(Node& n);
    bool UserDblClickNode(Node& n);
    // The user renamed a node in place; AfterLabelEdit may cancel or change the text.
    bool UserEditLabel(Node& n, std::string text);

    // Internal: nodes report visible changes.
    void NodeChanged() { NotifyChanged(); }

  private:
    void Detach(Node& n);
    // The shown nodes in display order.
    std::vector<const Node*> ShownNodes() const;
    std::function<std::optional<Node*>(float, float)> viewHitTest_;
    Node* LayoutHitTest(float x, float y) const;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> roots_;
    Node* selected_ = nullptr;
    forms::ImageList* imageList_ = nullptr;
    int lineStyle_ = 0;
    int style_ = 7;
    bool hideSelection_ = true;
    int labelEdit_ = 0;
    bool sorted_ = false;
    std::string pathSeparator_ = "\\";
};

}  // namespace m44::forms
