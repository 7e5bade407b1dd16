// Tables and grids: cell storage, rows formed from the flowing cells, and the finished
// table handed to the document.
#include "platform/report/ReportTable.h"

#include <cmath>
#include <cstdio>

#include "platform/report/ReportDocument.h"
#include "platform/runtime/Error.h"

namespace m44::report {

namespace {

void CheckRange(int i, int count, const char* what) {
    if (i < 1 || i > count)
        Raise(errSubscript, std::string(what) + " " + std::to_string(i) + " is out of range");
}

}  // namespace

// ---- borders ----

ReportCellBorder& ReportCellBorders::Item(int which) {
    CheckRange(which, 4, "Border item");
    return edges_[which - 1];
}
const ReportCellBorder& ReportCellBorders::Item(int which) const {
    CheckRange(which, 4, "Border item");
    return edges_[which - 1];
}
void ReportCellBorders::SetLineStyle(long v) {
    for (auto& e : edges_) e.SetLineStyle(v);
}
long ReportCellBorders::LineStyle() const {
    for (const auto& e : edges_)
        if (e.LineStyle() != edges_[0].LineStyle()) return 0;
    return edges_[0].LineStyle();
}

// ---- flowing table ----

long ReportTableCell::Boxed() const {
    for (int i = 1; i <= 4; ++i)
        if (!borders_.Item(i).Drawn()) return 0;
    return 1;
}
void ReportTableCell::SetBoxed(long v) { borders_.SetLineStyle(v ? -1 : 0); }

ReportTableCell& ReportTable::AddCell() { return cells_.emplace_back(); }

void ReportTable::AddCells(int count, const std::vector<std::string>& values, long& result) {
    if (count < 0) Raise(errInvalidProcCall, "Invalid cell count");
    for (int i = 0; i < count; ++i) {
        auto& c = cells_.emplace_back();
        if (i < static_cast<int>(values.size())) c.text_ = values[i];
    }
    result = count;
}

void ReportTable::AddCells(int count) {
    long ignored = 0;
    AddCells(count, {}, ignored);
}

ReportTableCell& ReportTable::Cell(int index) {
    CheckRange(index, CellCount(), "Cell");
    return cells_[index - 1];
}

void ReportTable::MarkCell(ReportTableCell& cell) { cell.marked_ = true; }

namespace {

CharFormat CellFormat(const CharFormat& base, bool bold, bool emphasis, BgrColor color,
                      const std::optional<double>& size) {
    CharFormat f = base;
    f.bold = bold;
    f.italic = emphasis;
    f.color = color;
    if (size && *size > 0) f.size = *size;
    return f;
}

void CopyBorders(const ReportCellBorders& from, TableCell& to) {
    for (int i = 0; i < 4; ++i) to.borders[i] = from.Item(i + 1).Drawn();
}

}  // namespace

Table ReportTable::Build(const CharFormat& base) const {
    // Rows and their cells are counted first so that each is allocated once: reports build
    // thousands of tables, and growing every row cell by cell was a good part of their time.
    std::vector<std::size_t> perRow;
    for (const auto& c : cells_) {
        if (perRow.empty() || c.startsRow_) perRow.push_back(0);
        ++perRow.back();
    }
    Table t;
    t.leftIndent = leftIndent_;
    t.rows.reserve(perRow.size());
    for (const auto& c : cells_) {
        if (t.rows.empty() || c.startsRow_) {
            t.rows.emplace_back();
            t.rows.back().cells.reserve(perRow[t.rows.size() - 1]);
        }
        TableRow& row = t.rows.back();
        TableCell cell;
        cell.text = c.text_;
        cell.width = c.width_;
        cell.align = AlignOf(c.alignment_, Align::Left);
        cell.indent = c.indent_;
        cell.format = CellFormat(base, c.bold_, c.emphasis_, c.textColor_, c.fontSize_);
        cell.shade = c.shade_;
        cell.textEffect = c.textEffect_;
        CopyBorders(c.borders_, cell);
        row.cells.push_back(std::move(cell));
        row.height = std::max(row.height, c.height_);
        if (c.marked_) row.header = true;
    }
    return t;
}

void ReportTable::WriteTo(ReportDocument& document, bool& ok) {
    ok = false;
    document.AppendTable(Build(document.CurrentFormat()));
    ok = true;
}

void ReportTable::WriteTo(ReportDocument& document) {
    bool ok = false;
    WriteTo(document, ok);
}

// ---- grid ----

void ReportGridCell::SetText(double v) {
    // General form: up to 15 significant digits, no trailing zeros.
    if (!std::isfinite(v)) Raise(errInvalidPropertyValue, "Invalid number");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    text_ = buf;
}

ReportGridCell& ReportGridRowCells::Item(int column) {
    CheckRange(column, Count(), "Column");
    return *cells_[column - 1];
}

ReportGridRow& ReportGridRows::Item(int row) {
    CheckRange(row, Count(), "Row");
    return rows_[row - 1];
}

void ReportGridRows::SetHeight(double inches) {
    height_ = inches;
    for (auto& r : rows_) r.height_ = inches;
}

ReportGridColumn& ReportGridColumns::Item(int column) {
    CheckRange(column, Count(), "Column");
    return columns_[column - 1];
}

ReportGrid::ReportGrid(ReportDocument& document, int rows, int columns)
    : document_(document), columnCount_(columns) {
    if (rows < 1 || columns < 1) Raise(errInvalidProcCall, "A grid needs rows and columns");
    double width = document.PageWidth() / columns;
    for (int c = 0; c < columns; ++c) columns_.columns_.emplace_back().SetWidth(width);
    for (int r = 0; r < rows; ++r) {
        auto& row = rows_.rows_.emplace_back();
        for (int c = 0; c < columns; ++c) {
            cells_.push_back(ReportGridCell());
            row.cells_.cells_.push_back(&cells_.back());
        }
    }
}

ReportGridCell& ReportGrid::Cell(int row, int column) {
    CheckRange(row, rows_.Count(), "Row");
    CheckRange(column, columnCount_, "Column");
    return cells_[static_cast<std::size_t>(row - 1) * columnCount_ + (column - 1)];
}

Table ReportGrid::Build(const CharFormat& base) const {
    Table t;
    t.leftIndent = leftIndent_;
    t.layoutMode = layoutMode_;
    t.rows.reserve(rows_.rows_.size());
    for (const auto& r : rows_.rows_) {
        TableRow row;
        row.cells.reserve(static_cast<std::size_t>(columnCount_));
        row.height = r.height_;
        row.header = r.header_;
        row.rowFlag = r.rowFlag_;
        row.rowOption = r.rowOption_;
        for (int c = 0; c < columnCount_; ++c) {
            const ReportGridCell& g = *r.cells_.cells_[c];
            TableCell cell;
            cell.text = g.text_;
            cell.width = columns_.columns_[c].Width();
            cell.align = AlignOf(g.alignment_, Align::Left);
            cell.verticalAlign = static_cast<int>(g.verticalAlignment_);
            cell.format = CellFormat(base, g.bold_, g.emphasis_, g.textColor_, g.fontSize_);
            cell.shade = g.shade_;
            cell.shadeLevel = g.shadeLevel_;
            cell.textEffect = g.textEffect_;
            CopyBorders(g.borders_, cell);
            row.cells.push_back(std::move(cell));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

void ReportGrid::Commit(bool& ok) {
    ok = false;
    document_.AppendTable(Build(document_.CurrentFormat()));
    ok = true;
}

void ReportGrid::Commit() {
    bool ok = false;
    Commit(ok);
}

}  // namespace m44::report
