// The unbound data grid: reading cells from the form, the edit sequence, row writes and
// per-cell styles.
#include "platform/forms/DataGrid.h"

#include <algorithm>
#include <cstdlib>

#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"

namespace m44::forms {

std::string StrBookmark(long row) { return (row >= 0 ? " " : "") + std::to_string(row); }

std::optional<std::string>& RowBuffer::Value(int row, int column) {
    if (row < 0 || row >= Capacity() || column < 0 || column >= columns_) Raise(errSubscript);
    return values_[static_cast<size_t>(row) * columns_ + column];
}
const std::optional<std::string>& RowBuffer::Value(int row, int column) const {
    if (row < 0 || row >= Capacity() || column < 0 || column >= columns_) Raise(errSubscript);
    return values_[static_cast<size_t>(row) * columns_ + column];
}
Bookmark& RowBuffer::RowBookmark(int row) {
    if (row < 0 || row >= Capacity()) Raise(errSubscript);
    return bookmarks_[row];
}

// ---- columns ----

GridColumn& DataGrid::AddColumn(std::string caption, int width, int index) {
    const int n = ColumnCount();
    if (index == -1) index = n;
    if (index < 0 || index > n) Raise(errInvalidPropertyArrayIndex, {}, Name() + ".Columns");
    GridColumn c;
    c.Caption = std::move(caption);
    c.Width = width;
    columns_.insert(columns_.begin() + index, std::move(c));
    NotifyChanged();
    return columns_[index];
}

void DataGrid::RemoveColumn(int index) {
    Column(index);
    columns_.erase(columns_.begin() + index);
    pending_.clear();
    if (currentCol_ >= ColumnCount()) currentCol_ = std::max(0, ColumnCount() - 1);
    NotifyChanged();
}

void DataGrid::ClearColumns() {
    columns_.clear();
    pending_.clear();
    currentCol_ = 0;
    NotifyChanged();
}

GridColumn& DataGrid::Column(int index) {
    if (index < 0 || index >= ColumnCount())
        Raise(errInvalidPropertyArrayIndex, "Invalid column index", Name() + ".Columns");
    return columns_[index];
}

DataGrid& DataGrid::ApproxCount(long n) {
    if (n < 0) Raise(errInvalidPropertyValue);
    rowCount_ = n;
    if (currentRow_ >= n) {
        pending_.clear();
        currentRow_ = n - 1;
    }
    if (firstRow_ >= n) firstRow_ = std::max(0L, n - 1);
    NotifyChanged();
    return *this;
}

void DataGrid::SetStoredCell(long row, int column, std::string value) {
    stored_[{row, column}] = std::move(value);
    NotifyChanged();
}

std::string DataGrid::StoredCell(long row, int column) const {
    auto it = stored_.find({row, column});
    return it == stored_.end() ? std::string() : it->second;
}

// ---- geometry ----

int DataGrid::VisibleRows() const {
    const int usable = Height() - headerHeight_;
    return usable <= 0 || rowHeight_ <= 0 ? 0 : usable / rowHeight_;
}

int DataGrid::VisibleCols() const {
    int x = 0, n = 0;
    for (int c = leftCol_; c < ColumnCount(); ++c) {
        if (!columns_[c].Visible) continue;
        if (x >= Width()) break;
        x += columns_[c].Width;
        ++n;
    }
    return n;
}

int DataGrid::RowTop(int visibleRow) const {
    if (visibleRow < 0 || visibleRow >= VisibleRows()) return -1;
    return headerHeight_ + visibleRow * rowHeight_;
}

int DataGrid::ColumnLeft(int column) const {
    if (column < leftCol_ || column >= ColumnCount()) return -1;
    int x = 0;
    for (int c = leftCol_; c < column; ++c)
        if (columns_[c].Visible) x += columns_[c].Width;
    return x;
}

void DataGrid::SetFirstRow(long row) {
    if (row < 0 || (row >= rowCount_ && rowCount_ > 0)) Raise(errInvalidPropertyValue);
    firstRow_ = row;
    NotifyChanged();
}

void DataGrid::UserScroll(long row) {
    row = std::clamp<long>(row, 0, std::max<long>(0, rowCount_ - 1));
    if (row == firstRow_) return;
    // The view already shows it: no redraw asked, only the event.
    firstRow_ = row;
    OnScroll();
}

void DataGrid::ScrollIntoView(long row) {
    const int vis = std::max(1, VisibleRows());
    if (row < firstRow_)
        firstRow_ = row;
    else if (row >= firstRow_ + vis)
        firstRow_ = row - vis + 1;
}

// ---- bookmarks ----

Bookmark DataGrid::RowBookmark(long row) const {
    if (row < 0 || row >= rowCount_) return std::nullopt;
    if (OnUnboundGetRelativeBookmark.Connected()) {
        Bookmark result;
        long position = 0;
        const_cast<DataGrid*>(this)->OnUnboundGetRelativeBookmark(std::nullopt, row + 1, result,
                                                                  position);
        return result;
    }
    return StrBookmark(row);
}

long DataGrid::RowOfBookmark(const Bookmark& bm) const {
    if (!bm) return -1;
    if (!OnUnboundGetRelativeBookmark.Connected()) {
        // The grid's own bookmarks are row numbers: read them back without a search.
        char* end = nullptr;
        const long r = std::strtol(bm->c_str(), &end, 10);
        return (end && *end == '\0' && r >= 0 && r < rowCount_ && StrBookmark(r) == *bm) ? r : -1;
    }
    for (long r = 0; r < rowCount_; ++r)
        if (RowBookmark(r) == bm) return r;
    return -1;
}

// ---- cells ----

std::string DataGrid::ReadCell(long row, int column) const {
    if (row < 0 || row >= rowCount_ || column < 0 || column >= ColumnCount()) return {};
    auto* self = const_cast<DataGrid*>(this);
    switch (dataMode_) {
        case dbgUnboundSt:
            return StoredCell(row, column);
        case dbgUnbound:
        case dbgUnboundEx: {
            RowBuffer rb(1, ColumnCount());
            self->OnUnboundReadData(rb, row == 0 ? Bookmark{} : RowBookmark(row - 1), false);
            if (rb.RowCount() < 1) return {};
            return rb.Value(0, column).value_or("");
        }
        default: {
            std::string value;
            self->OnClassicRead(RowBookmark(row), column, value);
            return value;
        }
    }
}

std::string DataGrid::CellText(long row, int column) const {
    if (row == currentRow_) {
        auto it = pending_.find(column);
        if (it != pending_.end()) return it->second;
    }
    return ReadCell(row, column);
}

std::string DataGrid::ColumnText(int column) const {
    if (column < 0 || column >= ColumnCount()) Raise(errInvalidPropertyArrayIndex);
    return currentRow_ < 0 ? std::string() : CellText(currentRow_, column);
}

void DataGrid::SetColumnText(int column, std::string value) {
    if (column < 0 || column >= ColumnCount()) Raise(errInvalidPropertyArrayIndex);
    if (currentRow_ < 0) Raise(errDbNoCurrentRecord, "No current record.", Name());
    pending_[column] = std::move(value);
    NotifyChanged();
}

CellStyle DataGrid::CellStyleOf(long row, int column) const {
    CellStyle style;
    if (column < 0 || column >= ColumnCount()) return style;
    style.BackColor = columns_[column].BackColor;
    style.ForeColor = columns_[column].ForeColor;
    style.Alignment = columns_[column].Alignment;
    style.Locked = columns_[column].Locked;
    if (columns_[column].FetchStyle)
        const_cast<DataGrid*>(this)->OnFetchCellStyle(0, 0, RowBookmark(row), column, style);
    return style;
}

bool DataGrid::WriteRow() {
    if (pending_.empty() || currentRow_ < 0 || writing_) return true;
    int cancel = 0;
    OnBeforeUpdate(cancel);
    if (cancel) return false;
    writing_ = true;
    auto changed = std::move(pending_);
    pending_.clear();
    const long row = currentRow_;
    bool stored = true;
    switch (dataMode_) {
        case dbgUnboundSt:
            for (auto& [col, v] : changed) stored_[{row, col}] = v;
            break;
        case dbgUnbound:
        case dbgUnboundEx: {
            RowBuffer rb(1, ColumnCount());
            for (auto& [col, v] : changed) rb.Value(0, col) = v;
            Bookmark where = RowBookmark(row);
            rb.RowBookmark(0) = where;
            OnUnboundWriteData(rb, where);
            stored = where.has_value();
            break;
        }
        default:
            for (auto& [col, v] : changed) {
                Bookmark bm = RowBookmark(row);
                OnClassicWrite(bm, col, v);
                stored = stored && bm.has_value();
            }
            break;
    }
    writing_ = false;
    // A Null bookmark back from the form means it could not store the row: the grid then
    // shows the form's data as it is, rather than a value that was never kept.
    NotifyChanged();
    lastWriteFailed_ = !stored;
    if (stored) OnAfterUpdate();
    return stored;
}

bool DataGrid::Update() { return WriteRow(); }

bool DataGrid::MoveTo(long row, int column) {
    if (row < 0 || row >= rowCount_ || column < 0 || column >= ColumnCount()) return false;
    if (row == currentRow_ && column == currentCol_) return true;
    const Bookmark lastRow = CurrentBookmark();
    const int lastCol = currentCol_;
    if (row != currentRow_ && !WriteRow()) return false;
    currentRow_ = row;
    currentCol_ = column;
    ScrollIntoView(row);
    NotifyChanged();
    OnRowColChange(lastRow, lastCol);
    return true;
}

void DataGrid::SetRow(int visibleRow) {
    const long row = firstRow_ + visibleRow;
    if (visibleRow < 0 || row >= rowCount_) Raise(errInvalidPropertyValue, {}, Name() + ".Row");
    MoveTo(row, currentCol_ < ColumnCount() ? currentCol_ : 0);
}

void DataGrid::SetCol(int column) {
    if (column < 0 || column >= ColumnCount()) Raise(errInvalidPropertyValue, {}, Name() + ".Col");
    if (currentRow_ < 0) {
        currentCol_ = column;
        return;
    }
    MoveTo(currentRow_, column);
}

bool DataGrid::UserSelectCell(long row, int column) {
    if (!IsUsable()) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    return MoveTo(row, column);
}

bool DataGrid::UserEditCell(long row, int column, const std::string& text) {
    if (!UserSelectCell(row, column)) return false;
    const GridColumn& col = columns_[column];
    if (!allowUpdate_ || col.Locked || !col.Visible || CellStyleOf(row, column).Locked)
        return false;
    int cancel = 0;
    OnBeforeColEdit(column, 0, cancel);
    if (cancel) return false;
    editActive_ = true;
    OnColEdit(column);
    const bool hadPending = pending_.count(column) != 0;
    std::string oldValue = CellText(row, column);
    pending_[column] = text;  // the column's Text reads the new value while it is checked
    cancel = 0;
    OnBeforeColUpdate(column, oldValue, cancel);
    const bool accepted = cancel == 0;
    if (!accepted) {
        if (hadPending || oldValue != ReadCell(row, column))
            pending_[column] = oldValue;
        else
            pending_.erase(column);
    } else {
        OnAfterColUpdate(column);
    }
    editActive_ = false;
    NotifyChanged();
    OnAfterColEdit(column);
    return accepted;
}

}  // namespace m44::forms
