// The ListView: items with keys, icons and sub-items, shown as icons, small icons, a list
// or a report with column headers; optionally sorted by a column.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Lists.h"

namespace m44::forms {

class ImageList;
class ListView;

inline constexpr int lvwIcon = 0;
inline constexpr int lvwSmallIcon = 1;
inline constexpr int lvwList = 2;
inline constexpr int lvwReport = 3;
inline constexpr int lvwAscending = 0;
inline constexpr int lvwDescending = 1;
inline constexpr int lvwColumnLeft = 0;
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;

struct ColumnHeader {
    std::string Key;
    std::string Text;
    int Width = 1440;  // twips
    int Alignment = lvwColumnLeft;
    std::string Tag;
    int Index = 0;  // 1-based
};

class ListItem {
  public:
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void SetText(std::string v);
    // Sub-items are numbered from 1 (column 2 of the report); unset ones read "".
    std::string SubItems(int i) const;
    void SetSubItems(int i, std::string v);
    const ImageRef& Icon() const { return icon_; }
    void SetIcon(ImageRef v);
    const ImageRef& SmallIcon() const { return smallIcon_; }
    void SetSmallIcon(ImageRef v);
    bool Selected() const { return selected_; }
    void SetSelected(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Ghosted() const { return ghosted_; }
    void SetGhosted(bool v);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string v) { tag_ = std::move(v); }
    int Index() const;  // 1-based, in display order
    void EnsureVisible() {}
    // The text of column `c` (0 = Text, k = SubItems(k)).
    std::string ColumnText(int c) const { return c == 0 ? text_ : SubItems(c); }
    // Unique to this item among every item made in the process.
    std::uint64_t Serial() const { return serial_; }

  private:
    friend class ListView;
    ListView* view_ = nullptr;
    std::uint64_t serial_ = 0;
    std::string key_, text_, tag_;
    std::vector<std::string> subItems_;
    ImageRef icon_, smallIcon_;
    bool selected_ = false;
    bool checked_ = false;
    bool ghosted_ = false;
};

class ListView : public ControlT<ListView> {
  public:
    explicit ListView(std::string name) : ControlT(std::move(name)) {
        SetBackColor(vbWindowBackground);
        SetForeColor(vbWindowText);
    }
    ListView(const ListView&) = delete;
    const char* TypeName() const override { return "ListView"; }
    bool CanFocus() const override { return true; }

    int View() const { return view_; }
    ListView& View(int v) {
        view_ = v;
        NotifyChanged();
        return *this;
    }

    // ColumnHeaders
    ColumnHeader& AddColumn(std::string key, std::string text, int width = 1440,
                            int alignment = lvwColumnLeft, int index = -1);
    void RemoveColumn(int index);
    void ClearColumns();
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    ColumnHeader& Column(int index);  // 1-based
    const std::vector<ColumnHeader>& Columns() const { return columns_; }

    // ListItems. A duplicate non-empty key raises 35602.
    ListItem& Add(std::string key, std::string text, ImageRef icon = {}, ImageRef smallIcon = {},
                  int index = -1);
    void Remove(int index);
    void Remove(const std::string& key);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    ListItem& Item(int index) const;  // 1-based
    ListItem& Item(const std::string& key) const;
    ListItem* FindKey(const std::string& key) const;
    // Whether `item` is one of this list's items now and the one that was given `serial`. A
    // pointer kept from before a Clear or Remove may be asked about safely: the address is
    // compared first, and the serial tells a new item from a dropped one at the same address.
    bool Holds(const ListItem* item, std::uint64_t serial) const;
    // The first item whose text (or sub-item `column`) starts with `text`, case ignored.
    ListItem* FindItem(const std::string& text, int column = 0) const;
    const std::vector<std::unique_ptr<ListItem>>& Items() const { return items_; }

    // Sorting applies at once and to every item added afterwards.
    bool Sorted() const { return sorted_; }
    ListView& Sorted(bool v);
    int SortKey() const { return sortKey_; }  // 0 = text, k = sub-item k
    ListView& SortKey(int v);
    int SortOrder() const { return sortOrder_; }
    ListView& SortOrder(int v);

    bool MultiSelect() const { return multiSelect_; }
    ListView& MultiSelect(bool v) {
        multiSelect_ = v;
        return *this;
    }
    bool FullRowSelect() const { return fullRowSelect_; }
    ListView& FullRowSelect(bool v) {
        fullRowSelect_ = v;
        NotifyChanged();
        return *this;
    }
    bool GridLines() const { return gridLines_; }
    ListView& GridLines(bool v) {
        gridLines_ = v;
        NotifyChanged();
        return *this;
    }
    bool HideColumnHeaders() const { return hideColumnHeaders_; }
    ListView& HideColumnHeaders(bool v) {
        hideColumnHeaders_ = v;
        NotifyChanged();
        return *this;
    }
    bool CheckBoxes() const { return checkBoxes_; }
    ListView& CheckBoxes(bool v) {
        checkBoxes_ = v;
        NotifyChanged();
        return *this;
    }
    int LabelEdit() const { return labelEdit_; }
    ListView& LabelEdit(int v) {
        labelEdit_ = v;
        return *this;
    }
    ImageList* Icons() const { return icons_; }
    ListView& Icons(ImageList& il) {
        icons_ = &il;
        NotifyChanged();
        return *this;
    }
    ImageList* SmallIcons() const { return smallIcons_; }
    ListView& SmallIcons(ImageList& il) {
        smallIcons_ = &il;
        NotifyChanged();
        return *this;
    }

    // The selected item is the row last made so (SetSelectedItem, a click) while it stays
    // selected, else the first selected row. Setting it selects that row alone; a row's
    // SetSelected(true) adds it to the selection of a multi-select list and leaves the
    // selected item as it was (a single-select list selects that row alone).
    ListItem* SelectedItem() const;
    void SetSelectedItem(ListItem* item);
    std::vector<ListItem*> SelectedItems() const;

    // The item at (x, y) twips from the control's top left, nullptr when none is there. A
    // shown view answers from the real widget (scrolling included); headless, the model's
    // own layout (ItemBounds) answers.
    ListItem* HitTest(float x, float y) const;
    // Where the model lays out an item, unscrolled: rows of kRowHeight in the report view
    // (below a header of kHeaderHeight unless the headers are hidden; as wide as the
    // columns), in the list and small-icon views (one column as wide as the control);
    // in the icon view cells of kIconCell square, left to right, wrapping at the control's
    // width. Empty for an item of another list.
    TwipsRect ItemBounds(const ListItem& item) const;
    static constexpr int kRowHeight = 255;
    static constexpr int kHeaderHeight = 300;
    static constexpr int kIconCell = 1215;
    // Internal: the shown view's own hit test; it answers nothing (nullopt) while no widget
    // is there, and the layout answers instead.
    void SetViewHitTest(std::function<std::optional<ListItem*>(float, float)> f) {
        viewHitTest_ = std::move(f);
    }

    Event<ListItem&> OnItemClick;
    Event<ListItem&> OnItemCheck;
    Event<ColumnHeader&> OnColumnClick;
    Event<bool&, std::string&> OnAfterLabelEdit;

    // The user clicked an item: selection (Ctrl toggles in multi-select), ItemClick, Click.
    bool UserClickItem(ListItem& item, int shift = 0);
    // The user moved the highlight to the item with a key (an arrow, Home, End, a page key),
    // `shift` the keys held. A list of several choices takes them as the common control does:
    // a plain move selects the row alone and anchors there, Shift selects the rows from the
    // anchor to it (Ctrl+Shift adds them to the rows selected), Ctrl alone leaves the
    // selection and the selected item as they are. A list of one choice selects the row.
    // No ItemClick.
    bool UserKeyMove(ListItem& item, int shift = 0);
    // A double click selects the item, then DblClick.
    bool UserDblClickItem(ListItem& item);
    bool UserClickColumn(int index);
    bool UserCheckItem(ListItem& item, bool checked);

    // Whether a typed search is under way (a space then types into it).
    bool Searching() const { return search_.Active(KeyTimeOf(*this)); }

    // Internal.
    void ItemChanged(ListItem& item, bool sortColumnChanged);
    int IndexOf(const ListItem& item) const;

  protected:
    // Typed text searches the items' texts in the order the list shows them, as every list
    // searches (ListSearch): the item found is chosen as a click on it chooses it.
    void AcceptChar(int keyAscii) override;

  private:
    void Resort();
    // The rows selected after a click or key move to `item` with `shift` held (ExtendedClick).
    void ExtendTo(ListItem& item, int shift);
    ListSearch search_;
    std::function<std::optional<ListItem*>(float, float)> viewHitTest_;
    ListItem* LayoutHitTest(float x, float y) const;
    std::vector<ColumnHeader> columns_;
    std::vector<std::unique_ptr<ListItem>> items_;
    ListItem* current_ = nullptr;  // the selected item; one of items_ or nullptr
    int view_ = lvwIcon;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = lvwAscending;
    bool multiSelect_ = false;
    int anchor_ = -1;  // the row a Shift click extends from
    bool fullRowSelect_ = false;
    bool gridLines_ = false;
    bool hideColumnHeaders_ = false;
    bool checkBoxes_ = false;
    int labelEdit_ = 0;
    ImageList* icons_ = nullptr;
    ImageList* smallIcons_ = nullptr;
};

}  // namespace m44::forms
