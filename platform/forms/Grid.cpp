// The plain grid's model: cells, fixed parts, sizes and the current cell.
#include "platform/forms/Grid.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Error.h"

namespace m44::forms {
namespace {

constexpr int kDefaultColWidth = 960;  // twips
constexpr int kDefaultRowHeight = 240;

TextMeasurer& Measurer() {
    static TextMeasurer m;
    return m;
}

// Characters, not bytes: UTF-8 continuation bytes take no width of their own.
int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

int TextWidthTwips(const Font& font, std::string_view text) {
    if (Measurer()) return Measurer()(font, text);
    // An average character is about 0.6 em (exactly so for Courier); bold runs a little wider.
    const double em = font.Size * 20.0;  // twips per em (20 twips per point)
    return static_cast<int>(std::lround(CodePoints(text) * em * (font.Bold ? 0.62 : 0.6)));
}

int TextHeightTwips(const Font& font) {
    return static_cast<int>(std::lround(font.Size * 20.0 * 1.2));
}

void SetTextMeasurer(TextMeasurer measurer) { Measurer() = std::move(measurer); }

Grid::Grid(std::string name) : ControlT(std::move(name)) {
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
    Reshape();
}

void Grid::Reshape() {
    cells_.resize(rows_);
    for (auto& r : cells_) r.resize(cols_);
    colWidth_.resize(cols_, kDefaultColWidth);
    colAlign_.resize(cols_, flexAlignLeft);
    rowHeight_.resize(rows_, kDefaultRowHeight);
    row_ = std::min(row_, rows_ - 1);
    col_ = std::min(col_, cols_ - 1);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows_ - 1));
    NotifyChanged();
}

Grid& Grid::Rows(int n) {
    if (n < 1 || n < fixedRows_ || n > 32767) Raise(errInvalidPropertyValue, {}, "Grid.Rows");
    rows_ = n;
    Reshape();
    return *this;
}

Grid& Grid::Cols(int n) {
    if (n < 1 || n < fixedCols_ || n > 32767) Raise(errInvalidPropertyValue, {}, "Grid.Cols");
    cols_ = n;
    Reshape();
    return *this;
}

Grid& Grid::FixedRows(int n) {
    // At least one scrollable row must stay, as the classic grid insists.
    if (n < 0 || n >= rows_) Raise(errInvalidPropertyValue, {}, "Grid.FixedRows");
    fixedRows_ = n;
    Reshape();
    return *this;
}

Grid& Grid::FixedCols(int n) {
    if (n < 0 || n >= cols_) Raise(errInvalidPropertyValue, {}, "Grid.FixedCols");
    fixedCols_ = n;
    Reshape();
    return *this;
}

void Grid::Check(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) Raise(errSubscript, {}, "Grid");
}

void Grid::SetRow(int r) {
    Check(r, 0);
    row_ = r;
}

void Grid::SetCol(int c) {
    Check(0, c);
    col_ = c;
}

const std::string& Grid::Text() const { return TextMatrix(row_, col_); }
void Grid::SetText(std::string text) { SetTextMatrix(row_, col_, std::move(text)); }

const std::string& Grid::TextMatrix(int row, int col) const {
    Check(row, col);
    return cells_[row][col];
}

void Grid::SetTextMatrix(int row, int col, std::string text) {
    Check(row, col);
    cells_[row][col] = std::move(text);
    NotifyChanged();
}

int Grid::ColWidth(int col) const {
    Check(0, col);
    return colWidth_[col];
}

void Grid::SetColWidth(int col, int twips) {
    Check(0, col);
    if (twips < 0) Raise(errInvalidPropertyValue, {}, "Grid.ColWidth");
    colWidth_[col] = twips;
    NotifyChanged();
}

int Grid::ColAlignment(int col) const {
    Check(0, col);
    return colAlign_[col];
}

void Grid::SetColAlignment(int col, int alignment) {
    Check(0, col);
    if (alignment < 0 || alignment > 2) Raise(errInvalidPropertyValue, {}, "Grid.ColAlignment");
    colAlign_[col] = alignment;
    NotifyChanged();
}

int Grid::RowHeight(int row) const {
    Check(row, 0);
    return rowHeight_[row];
}

void Grid::SetRowHeight(int row, int twips) {
    Check(row, 0);
    if (twips < 0) Raise(errInvalidPropertyValue, {}, "Grid.RowHeight");
    rowHeight_[row] = twips;
    NotifyChanged();
}

void Grid::SetTopRow(int row) {
    if (row < fixedRows_ || row >= rows_) Raise(errInvalidPropertyValue, {}, "Grid.TopRow");
    topRow_ = row;
    NotifyChanged();
}

}  // namespace m44::forms
