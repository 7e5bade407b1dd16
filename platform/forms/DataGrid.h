// The data grid in its unbound modes: the form supplies cells through per-cell read and
// write events, through row buffers, or lets the grid store them; per-cell styles come
// from FetchCellStyle. Edits follow the classic sequence BeforeColEdit, ColEdit,
// BeforeColUpdate (Cancel restores the previous value), AfterColUpdate, AfterColEdit,
// and the changed row is written when the current row moves or on Update.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace m44::forms {

// A row's bookmark; nullopt is the classic Null (before the first or after the last row).
using Bookmark = std::optional<std::string>;

inline constexpr int dbgBound = 0;
inline constexpr int dbgUnbound = 1;    // row buffers
inline constexpr int dbgUnboundEx = 2;  // row buffers, extended
inline constexpr int dbgUnboundAp = 3;  // per-cell read and write (application mode)
inline constexpr int dbgUnboundSt = 4;  // the grid stores the cells itself

struct GridColumn {
    std::string Caption;
    std::string DataField;
    std::string NumberFormat;
    int Width = 1000;  // twips
    int Alignment = 0;
    bool Locked = false;
    bool Visible = true;
    bool FetchStyle = false;  // ask FetchCellStyle for this column's cells
    bool Button = false;
    // The texts a cell of this column is chosen from (a drop-down list in the cell); empty
    // for a column whose cells are typed. The choice reaches the form as a typed text does.
    std::vector<std::string> ValueItems;
    int DividerStyle = 0;
    Color BackColor = vbWindowBackground;
    Color ForeColor = vbWindowText;
};

struct CellStyle {
    Color BackColor = vbWindowBackground;
    Color ForeColor = vbWindowText;
    bool Bold = false;
    bool Italic = false;
    int Alignment = 0;
    bool Locked = false;  // the cell refuses edits
};

// Rows exchanged with the form in row-buffer mode.
class RowBuffer {
  public:
    RowBuffer(int rows, int columns) : rowCount_(rows), columns_(columns) {
        values_.resize(static_cast<size_t>(rows) * columns);
        bookmarks_.resize(rows);
    }
    // Requested rows on entry; the form sets how many it filled.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n) { rowCount_ = n < 0 ? 0 : (n > Capacity() ? Capacity() : n); }
    int ColumnCount() const { return columns_; }
    int Capacity() const { return static_cast<int>(bookmarks_.size()); }
    // A cell; in a write buffer only the changed cells hold a value.
    std::optional<std::string>& Value(int row, int column);
    const std::optional<std::string>& Value(int row, int column) const;
    Bookmark& RowBookmark(int row);

  private:
    int rowCount_;
    int columns_;
    std::vector<std::optional<std::string>> values_;
    std::vector<Bookmark> bookmarks_;
};

class DataGrid : public ControlT<DataGrid> {
  public:
    explicit DataGrid(std::string name) : ControlT(std::move(name)) {
        SetBackColor(vbWindowBackground);
        SetForeColor(vbWindowText);
    }
    const char* TypeName() const override { return "DataGrid"; }
    bool CanFocus() const override { return true; }

    int DataMode() const { return dataMode_; }
    DataGrid& DataMode(int v) {
        dataMode_ = v;
        NotifyChanged();
        return *this;
    }

    GridColumn& AddColumn(std::string caption, int width = 1000, int index = -1);
    void RemoveColumn(int index);
    void ClearColumns();
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn& Column(int index);  // 0-based; error 6147-like 381 outside
    const std::vector<GridColumn>& Columns() const { return columns_; }
    void ColumnsChanged() { NotifyChanged(); }

    // The number of rows the form offers (unbound modes).
    long ApproxCount() const { return rowCount_; }
    DataGrid& ApproxCount(long n);
    bool AllowUpdate() const { return allowUpdate_; }
    DataGrid& AllowUpdate(bool v) {
        allowUpdate_ = v;
        NotifyChanged();
        return *this;
    }
    int RowHeight() const { return rowHeight_; }  // twips
    DataGrid& RowHeight(int v) {
        rowHeight_ = v;
        NotifyChanged();
        return *this;
    }
    int HeaderHeight() const { return headerHeight_; }  // twips
    DataGrid& HeaderHeight(int v) {
        headerHeight_ = v;
        NotifyChanged();
        return *this;
    }
    int MarqueeStyle() const { return marqueeStyle_; }
    DataGrid& MarqueeStyle(int v) {
        marqueeStyle_ = v;
        NotifyChanged();
        return *this;
    }
    bool RecordSelectors() const { return recordSelectors_; }
    DataGrid& RecordSelectors(bool v) {
        recordSelectors_ = v;
        NotifyChanged();
        return *this;
    }

    // Storage mode: the grid's own cells.
    void SetStoredCell(long row, int column, std::string value);
    std::string StoredCell(long row, int column) const;

    // ---- current cell and scrolling (Row is relative to the first visible row) ----
    int Row() const { return currentRow_ < 0 ? -1 : static_cast<int>(currentRow_ - firstRow_); }
    // Moves the current row (writes a changed row first); RowColChange when it moves.
    void SetRow(int visibleRow);
    int Col() const { return currentCol_; }
    void SetCol(int column);
    long AbsoluteRow() const { return currentRow_; }
    long FirstRow() const { return firstRow_; }
    void SetFirstRow(long row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c) {
        leftCol_ = c;
        NotifyChanged();
    }
    int VisibleRows() const;
    int VisibleCols() const;
    // Top of a visible row in twips from the grid's top, or -1 when it is not shown.
    int RowTop(int visibleRow) const;
    // Left of a column in twips from the grid's left, or -1 when it is scrolled away.
    int ColumnLeft(int column) const;
    Bookmark CurrentBookmark() const {
        return currentRow_ < 0 ? Bookmark{} : RowBookmark(currentRow_);
    }
    Bookmark RowBookmark(long row) const;
    // The row of a bookmark, or -1.
    long RowOfBookmark(const Bookmark& bm) const;
    bool EditActive() const { return editActive_; }

    // ---- cells ----
    // The text a cell shows: a pending edit first, else read from the form (or storage).
    std::string CellText(long row, int column) const;
    // The classic Column.Text of the current row, read and written from code; a write
    // marks the row changed (it is written with the row).
    std::string ColumnText(int column) const;
    void SetColumnText(int column, std::string value);
    // The style of a cell: the column's colours, then FetchCellStyle for FetchStyle columns.
    CellStyle CellStyleOf(long row, int column) const;
    // Writes the changed row now (BeforeUpdate may cancel). Returns false when cancelled or
    // when the form refused the write (it hands back a Null bookmark).
    bool Update();
    bool LastWriteFailed() const { return lastWriteFailed_; }
    // Throws away the changes of the current row.
    void CancelUpdate() {
        pending_.clear();
        NotifyChanged();
    }
    bool RowChanged() const { return !pending_.empty(); }
    // Re-reads every cell (the view repaints from the form's data).
    void ReBind() { NotifyChanged(); }
    void RefreshGrid() { NotifyChanged(); }

    // ---- events ----
    Event<const Bookmark&, int, std::string&> OnClassicRead;     // bookmark, column, value
    Event<Bookmark&, int, const std::string&> OnClassicWrite;    // bookmark (Null = failed)
    Event<RowBuffer&, const Bookmark&, bool> OnUnboundReadData;  // buffer, start, read prior
    Event<RowBuffer&, Bookmark&> OnUnboundWriteData;             // buffer, write location
    Event<const Bookmark&, long, Bookmark&, long&> OnUnboundGetRelativeBookmark;
    Event<int, int, const Bookmark&, int, CellStyle&> OnFetchCellStyle;  // condition, split,
                                                                         // bookmark, col, style
    Event<int, int, int&> OnBeforeColEdit;                               // column, key, Cancel
    Event<int> OnColEdit;                                                // column
    Event<int, std::string&, int&> OnBeforeColUpdate;                    // column, OldValue, Cancel
    Event<int> OnAfterColUpdate;
    Event<int> OnAfterColEdit;
    Event<int&> OnBeforeUpdate;  // Cancel
    Event<> OnAfterUpdate;
    Event<const Bookmark&, int> OnRowColChange;  // LastRow, LastCol
    Event<> OnScroll;

    // ---- user input ----
    // Clicks a cell (absolute row): the current cell moves there.
    bool UserSelectCell(long row, int column);
    // The user scrolled the rows (scroll bar or wheel): `row` is now the first one shown.
    // Raises Scroll when it moved.
    void UserScroll(long row);
    // Types `text` into a cell and leaves it: the whole edit sequence. Returns true when
    // the value was accepted; false when locked, cancelled or refused.
    bool UserEditCell(long row, int column, const std::string& text);

  private:
    bool MoveTo(long row, int column);
    void ScrollIntoView(long row);
    std::string ReadCell(long row, int column) const;
    bool WriteRow();
    std::vector<GridColumn> columns_;
    std::map<std::pair<long, int>, std::string> stored_;
    std::map<int, std::string> pending_;  // changed cells of the current row
    int dataMode_ = dbgUnboundAp;
    long rowCount_ = 0;
    bool allowUpdate_ = true;
    int rowHeight_ = 225;
    int headerHeight_ = 285;
    int marqueeStyle_ = 2;
    bool recordSelectors_ = true;
    long currentRow_ = -1;
    int currentCol_ = 0;
    long firstRow_ = 0;
    int leftCol_ = 0;
    bool editActive_ = false;
    bool writing_ = false;
    bool lastWriteFailed_ = false;
};

// The classic Str form of a row number as bookmarks use it: a blank before a non-negative.
std::string StrBookmark(long row);

}  // namespace m44::forms
